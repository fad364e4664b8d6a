#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <initializer_list>

class QCheckBox;
class QColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls placed at fixed pixel positions, named as the windows' code
// knows them (tests find them by these names).
namespace Controls {

// A label sized to its text, its top-left corner at (x, y).
QLabel* Label(QWidget* parent, const QString& name, const QString& text, int x, int y);
QLineEdit* Edit(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
// The calculation title "EditTitle": kept whole however long, and typed
// in Japanese as often as not, so the input method starts with it.
QLineEdit* TitleEdit(QWidget* parent, const QRect& geometry);
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
// The order in which Tab (and Enter) visit the controls.
void SetTabOrder(std::initializer_list<QWidget*> widgets);
// Names a field for assistive technology by the label that captions it:
// the caption without the blanks that place it on screen, and the label
// as the field's buddy, which relates the two where they are siblings.
// No caption has a mnemonic, so the keys stay as they are.
void Caption(QLabel* label, QWidget* field);

QCheckBox* CheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);

// A window's (or panel's) background, and a label's text colour.
void SetWindowColour(QWidget* widget, const QColor& colour);
void SetTextColour(QWidget* widget, const QColor& colour);

}
