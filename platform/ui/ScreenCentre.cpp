#include "platform/ui/ScreenCentre.h"

#include "platform/WindowFit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        const QRect available = screen->availableGeometry();
        const QSize outer = window.frameGeometry().size();
        const QRect placed = WindowFit::Placed(outer, available);
        if (placed.size() != outer)
            window.resize(window.size() - (outer - placed.size()));
        // A window that cannot be made that small (its least size is larger)
        // starts at the area's edge, so that its title bar stays reachable.
        const QSize kept = window.frameGeometry().size();
        window.move(kept.width() > available.width() ? available.left() : placed.left(),
                    kept.height() > available.height() ? available.top() : placed.top());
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
}

namespace {

class TDialogKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow()) {
                // After the dialog has laid itself out and is on the screen.
                QTimer::singleShot(0, dialog, [dialog] {
                    const QScreen* screen = dialog->screen();
                    if (screen && !screen->availableGeometry().contains(dialog->frameGeometry()))
                        CentreOnScreen(*dialog);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}

void KeepDialogsOnScreen()
{
    QCoreApplication::instance()->installEventFilter(new TDialogKeeper(QCoreApplication::instance()));
}
