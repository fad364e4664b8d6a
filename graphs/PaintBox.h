#pragma once

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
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
        // A click gives it the keyboard, so that the menu key then opens
        // its context menu.
        setFocusPolicy(Qt::ClickFocus);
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

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        m_onPaint(painter);
    }

    // The menu key opens the menu over the middle of the area, a click where
    // the mouse is. The menu only pops up, so the event loop goes on.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!m_menu) {
            event->ignore();
            return;
        }
        m_menu->popup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                  : mapToGlobal(rect().center()));
    }

private:
    std::function<void(QPainter&)> m_onPaint;
    QPointer<QMenu> m_menu;
};
