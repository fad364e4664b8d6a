#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// A window as the X server shows it.
struct TXWindow {
    QString id;
    QRect geometry; // on the screen; there is no window manager, so no frame
};

// A private X server (Xvfb) and the tools that act on it as a user does:
// xdotool for the window list, the pointer and the keyboard, ImageMagick's
// import for screenshots, xprop for the desktop's free area. Every call is
// bounded in time; a call that fails returns false (or an empty result)
// and leaves the reason in Error().
//
// The screen is 1600 x 1200, or as SABRIMO_E2E_SCREEN says ("1366x768");
// SABRIMO_E2E_PANEL reserves that many pixels at the top for a panel, as a
// desktop's work area (_NET_WORKAREA) tells programs. Every window found
// must lie inside the free area.
class TXSession {
public:

    TXSession() = default;
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    // The programs this needs that are not on the PATH.
    static QStringList MissingTools();

    // Starts the server on the first free display and waits until it is ready.
    bool Start();
    const QString& Display() const { return m_display; }
    // The screen less the panel.
    const QRect& FreeArea() const { return m_freeArea; }
    // The environment for a program to be shown on this server.
    QProcessEnvironment Environment() const;

    // Visible windows whose caption is exactly `caption`.
    QStringList Windows(const QString& caption);
    // Visible windows of an X class name (popup menus have no caption).
    QStringList ClassWindows(const QString& className);
    bool Geometry(const QString& id, QRect& geometry);

    // Polls until one visible window has the caption and has kept its
    // geometry over two polls. Each poll first asks `Watch`, which names a
    // reason to stop waiting (an error box, the program gone) or returns an
    // empty text.
    bool WaitForWindow(const QString& caption, TXWindow& window, int timeoutMs = 20000);
    bool WaitUntilGone(const TXWindow& window, int timeoutMs = 20000);

    // A left click at a point of the window (window coordinates).
    bool Click(const TXWindow& window, const QPoint& at);
    bool Focus(const TXWindow& window);
    bool Type(const QString& text);
    // `times` presses of the key, in one call.
    bool Key(const QString& key, int times = 1);
    // Off every window, so that no tooltip opens over one.
    bool MovePointerAway();
    // The window's pixels as the screen shows them; a null image on failure.
    QImage Shot(const TXWindow& window);

    const QString& Error() const { return m_error; }

    std::function<QString()> Watch;

private:
    bool Run(const QString& tool, const QStringList& arguments, QByteArray* output = nullptr);
    bool Fail(const QString& reason);

    QProcess m_server;
    QString m_display;
    QSize m_screenSize;
    QRect m_freeArea;
    QString m_error;
};
