#include "platform/ui/ScreenCentre.h"

#include "platform/WindowFit.h"

#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        const QSize outer = window.frameGeometry().size();
        const QRect placed = WindowFit::Placed(outer, screen->availableGeometry());
        if (placed.size() != outer)
            window.resize(window.size() - (outer - placed.size()));
        window.move(placed.topLeft());
    }
}

void FitFrameCentred(QWidget& window, const QMargins& frame)
{
    QRect outer(QPoint(0, 0), window.size());
    if (const QScreen* screen = window.screen())
        outer = WindowFit::Placed(outer.size(), screen->availableGeometry());
    window.setGeometry(outer.marginsRemoved(frame));
}
