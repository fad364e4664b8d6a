#include "platform/ui/ScreenCentre.h"

#include "platform/WindowFit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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

void FitDialogToScreen(QDialog& dialog, QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window manager's frame is not known before the dialog is shown:
    // room is left for a title bar and borders of common size.
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);
    dialog.resize(dialog.sizeHint().expandedTo(dialog.size()).boundedTo(room));
    QTimer::singleShot(0, &dialog, [&dialog] { CentreOnScreen(dialog); });
}
