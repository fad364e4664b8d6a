/*
 * Draws a check box with its caption on the left and its indicator at the right edge, and makes a
 * click anywhere on the widget count.
 */
#include "platform/ui/CaptionLeftCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

TCaptionLeftCheckBox::TCaptionLeftCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
}

void TCaptionLeftCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int indicatorHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    QStyleOptionButton box = option;
    // The indicator sits against the right edge, centred vertically.
    box.rect = QRect(width() - indicator, (height() - indicatorHeight) / 2, indicator, indicatorHeight);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
    // The caption wraps within the width left after the indicator and a 4-pixel gap.
    const QRect textRect(0, 0, width() - indicator - 4, height());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame surrounds the drawn text only, not the whole widget.
        focus.rect = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool TCaptionLeftCheckBox::hitButton(const QPoint& pos) const
{
    // A click on the caption or the gap toggles the box, not only a click on the indicator.
    return rect().contains(pos);
}
