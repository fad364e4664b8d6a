#include "platform/ui/ScreenCentre.h"

#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void FitFrameCentred(QWidget& window, const QMargins& frame)
{
    QRect outer(QPoint(0, 0), window.size());
    if (const QScreen* screen = window.screen())
        outer.moveCenter(screen->availableGeometry().center());
    window.setGeometry(outer.marginsRemoved(frame));
}
