#pragma once

#include <QPainter>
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
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        m_onPaint(painter);
    }

private:
    std::function<void(QPainter&)> m_onPaint;
};
