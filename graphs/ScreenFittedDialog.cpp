#include "graphs/ScreenFittedDialog.h"

#include "platform/ui/ScreenCentre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

TScreenFittedDialog::TScreenFittedDialog(QWidget* parent)
    : QDialog(parent)
{
}

bool TScreenFittedDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && (event->type() == QEvent::Expose || event->type() == QEvent::Move)
        && windowHandle()->isExposed())
        FitToFrame();
    return QDialog::eventFilter(watched, event);
}

void TScreenFittedDialog::FitToFrame()
{
    // Margins worked out while the window manager is still sizing its
    // frame can come out negative: they wait for the next expose or move.
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return;
    windowHandle()->removeEventFilter(this);
    m_frameFitted = true;
    if (!frame.isNull())
        FitFrameCentred(*this, frame);
}

void TScreenFittedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    // The size the window opens with is its outer one, frame included, but
    // the window system tells the frame only once the window is on the
    // screen: it opens with that size inside and gives the frame's pixels
    // back from the inside once it is exposed (FitToFrame). Where nothing
    // frames it (no window manager) the inside keeps the whole size; so it
    // does offscreen, where no window system runs but the platform still
    // reports a two-pixel frame of its own.
    if (!m_frameFitted && QGuiApplication::platformName() != QLatin1String("offscreen"))
        windowHandle()->installEventFilter(this);
}
