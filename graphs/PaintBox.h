#pragma once

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <functional>

// A plain drawing surface that hands its paint requests, with a painter
// in its own font, to its owner.
class TPaintBox : public QWidget {
public:
    TPaintBox(QWidget* parent, std::function<void(QPainter&)> onPaint)
        : QWidget(parent)
        , m_onPaint(std::move(onPaint))
    {
        // Tab or a click gives it the keyboard, so that the menu key then
        // opens its own menu where a window shows two graphs.
        setFocusPolicy(Qt::StrongFocus);
    }

    // What the paint area shows now, drawn anew by the same function at
    // the area's current size on a white ground, with `ratio` image pixels
    // to each pixel of the area: devicePixelRatioF() gives the pixels the
    // screen shows, so a HiDPI screen's picture is as sharp as its graph.
    QImage Picture(qreal ratio) const
    {
        QImage image(size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font());
        m_onPaint(painter);
        return image;
    }

    // The menu of a right click or the menu key; the paint area does not own it.
    void SetContextMenu(QMenu* menu) { m_menu = menu; }

    // Opens the menu as a key does: over the middle of the area, its first
    // item chosen, so that the arrows, Enter and Esc work at once. The menu
    // only pops up, so the event loop goes on.
    void PopupMenuFromKeyboard()
    {
        if (!m_menu || m_menu->actions().isEmpty())
            return;
        m_menu->popup(mapToGlobal(rect().center()));
        m_menu->setActiveAction(m_menu->actions().first());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        m_onPaint(painter);
        // The screen shows which graph has the keyboard; a picture of the
        // graph does not.
        if (hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = rect().adjusted(1, 1, -1, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }

    // A click opens the menu where the mouse is, a key over the area.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!m_menu) {
            event->ignore();
            return;
        }
        if (event->reason() == QContextMenuEvent::Mouse)
            m_menu->popup(event->globalPos());
        else
            PopupMenuFromKeyboard();
    }

    // The frame that shows the keyboard comes and goes with it.
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    std::function<void(QPainter&)> m_onPaint;
    QPointer<QMenu> m_menu;
};
