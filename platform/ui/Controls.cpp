/*
 * Builds named controls at fixed positions, each owned by its parent widget. It also sets Tab
 * order, accessible names and palette colours on widgets that already exist. Every Edit, Button
 * and CheckBox goes through Placed, which sets the object name and the geometry in one step.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/InputMethod.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace Controls {

QLabel* Label(QWidget* parent, const QString& name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // The label is sized to its text first, so the later move only sets the corner and leaves the
    // size alone.
    label->adjustSize();
    label->move(x, y);
    return label;
}

namespace {

template <typename Widget>
Widget* Placed(Widget* widget, const QString& name, const QRect& geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

}

QLineEdit* Edit(QWidget* parent, const QString& name, const QString& text, const QRect& geometry)
{
    return Placed(new QLineEdit(text, parent), name, geometry);
}

QLineEdit* TitleEdit(QWidget* parent, const QRect& geometry)
{
    QLineEdit* edit = Edit(parent, QStringLiteral("EditTitle"), QString(), geometry);
    // The line edit would cut the title at 32,767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    // Within this file only the title edit gets the input-method behaviour; Edit itself leaves the
    // input method as it is.
    InputMethod::StartDirectOnFocus(edit);
    return edit;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = Placed(new QPushButton(caption, parent), name, geometry);
    // No window has a default button: Enter belongs to the focus moves.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* CheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    return Placed(new QCheckBox(caption, parent), name, geometry);
}

}

void Controls::SetTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    // Links each widget to the next one: {a, b, c} gives a→b and b→c. A list of one widget, or of
    // none, changes nothing.
    for (QWidget* widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void Controls::Caption(QLabel* label, QWidget* field)
{
    // simplified() trims the ends and turns each inner run of blanks into one space, so "開始  日" is
    // read out as "開始 日".
    field->setAccessibleName(label->text().simplified());
    label->setBuddy(field);
}

void Controls::SetWindowColour(QWidget* widget, const QColor& colour)
{
    // The palette is copied and only one role is changed, so the widget's other colours stay as
    // they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void Controls::SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}
