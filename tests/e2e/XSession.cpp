/*
 * Runs a private Xvfb server and drives the windows on it through the xdotool, xprop and import
 * command-line tools. Start must succeed first: it launches the server, reads back its display
 * number and, when a panel height is set, publishes the free work area. Environment points every
 * later tool call, and any program started with it, at that display. Each action goes through Run,
 * which on failure stores a reason in m_error through Fail and returns false, so callers stop at
 * the first false. WaitForWindow polls until exactly one window with the caption holds still, and
 * the destructor stops the server.
 */
#include "XSession.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

namespace {

// Each tool gets this long to start and again this long to finish.
constexpr int kToolTimeoutMs = 15000;
// The server gets this long to start and, separately, to print its display number.
constexpr int kServerStartMs = 20000;
// Pause between reads of the server's output and between window searches.
constexpr int kPollMs = 100;

// xdotool matches captions as POSIX extended regular expressions.
QString ExactCaption(const QString& caption)
{
    // Anchors the caption and escapes every extended-regex metacharacter, so that "a.b (1)"
    // becomes "^a\.b \(1\)$" and matches only that caption, not a longer one that contains it.
    static const QString special = QStringLiteral("\\^$.|?*+()[]{}");
    QString pattern = QStringLiteral("^");
    for (const QChar c : caption) {
        if (special.contains(c))
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'$';
}

QStringList Lines(const QByteArray& output)
{
    // Empty lines are dropped, so a trailing newline or empty output gives no entries.
    return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
}

}

TXSession::~TXSession()
{
    // A server that never started or has already ended is left alone; otherwise it is asked to end
    // and killed if it is still running after five seconds.
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QStringList TXSession::MissingTools()
{
    // Names the tools this session calls that are not found on PATH; an empty list means all four
    // are there.
    QStringList missing;
    for (const QString& tool :
         {QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("import"), QStringLiteral("xprop")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing.append(tool);
    }
    return missing;
}

bool TXSession::Start()
{
    const QString screen = qEnvironmentVariable("SABRIMO_E2E_SCREEN", QStringLiteral("1600x1200"));
    // A text without "x" or with non-numeric parts gives a zero side, which isEmpty rejects:
    // "1600" becomes 1600 x 0.
    m_screenSize = QSize(screen.section(u'x', 0, 0).toInt(), screen.section(u'x', 1, 1).toInt());
    const QSize& size = m_screenSize;
    if (size.isEmpty())
        return Fail(QStringLiteral("SABRIMO_E2E_SCREEN is no size: ") + screen);
    // An unset variable reads as 0, meaning no panel; with 40 on the 1600x1200 default, the free
    // area is 0,40 and 1600 x 1160.
    const int panel = qEnvironmentVariableIntValue("SABRIMO_E2E_PANEL");
    m_freeArea = QRect(0, panel, size.width(), size.height() - panel);
    // With -displayfd the server takes the first free display itself and
    // writes its number once it accepts connections.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(kServerStartMs))
        return Fail(QStringLiteral("Xvfb did not start: ") + m_server.errorString());
    QElapsedTimer timer;
    timer.start();
    QByteArray number;
    // The number may arrive in pieces, so output is gathered until its newline, failing once the
    // server exits or kServerStartMs has passed.
    while (!number.endsWith('\n')) {
        if (timer.elapsed() > kServerStartMs || m_server.state() == QProcess::NotRunning)
            return Fail(QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError()));
        m_server.waitForReadyRead(kPollMs);
        number += m_server.readAllStandardOutput();
    }
    bool ok = false;
    // For example, "1\n" trims to 1 and gives the display ":1".
    const int display = number.trimmed().toInt(&ok);
    if (!ok)
        return Fail(QStringLiteral("Xvfb wrote no display number: ") + QString::fromLatin1(number));
    m_display = QStringLiteral(":%1").arg(display);
    // Without a panel, no property is set and the free area is the whole screen.
    if (panel == 0)
        return true;
    // What a desktop with a panel tells its programs: the free area, set
    // on the root window before any program starts.
    return Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_WORKAREA"),
                                         QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"),
                                         QStringLiteral("%1, %2, %3, %4")
                                             .arg(m_freeArea.x())
                                             .arg(m_freeArea.y())
                                             .arg(m_freeArea.width())
                                             .arg(m_freeArea.height())});
}

QProcessEnvironment TXSession::Environment() const
{
    // Starts from the caller's environment so that PATH and the rest still reach the tools.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // The ui tests run offscreen; this program must reach the X server.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The caller's Wayland display and X authority file are dropped as well, so the tools connect
    // to this server alone.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    // xdotool converts the Japanese captions it looks for through the
    // locale's character set, which is ASCII where none is set (a bare root
    // shell): the program and the tools run under C.UTF-8, whatever the
    // caller's locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    return environment;
}

bool TXSession::Fail(const QString& reason)
{
    // Overwrites any earlier reason and returns false, so a caller can end with return Fail(...).
    m_error = reason;
    return false;
}

bool TXSession::Run(const QString& tool, const QStringList& arguments, QByteArray* output)
{
    // Starting and finishing each get kToolTimeoutMs; a tool that hangs is killed and reaped
    // before the failure is reported.
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(tool, arguments);
    const QString call = tool + u' ' + arguments.join(u' ');
    if (!process.waitForStarted(kToolTimeoutMs))
        return Fail(call + QStringLiteral(": ") + process.errorString());
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return Fail(call + QStringLiteral(": no answer within %1 s").arg(kToolTimeoutMs / 1000));
    }
    // Standard output is taken before the status is checked, so even a failed run fills it.
    if (output)
        *output = process.readAllStandardOutput();
    // xdotool search ends with 1 when it finds nothing, which is an answer.
    const bool emptySearch = tool == QLatin1String("xdotool") && arguments.value(0) == QLatin1String("search")
        && process.exitCode() == 1;
    // A crash or any nonzero status fails with the call, its status and its standard error, except
    // for the empty search above.
    if (process.exitStatus() != QProcess::NormalExit || (process.exitCode() != 0 && !emptySearch))
        return Fail(call + QStringLiteral(": status %1, ").arg(process.exitCode())
                    + QString::fromLocal8Bit(process.readAllStandardError()));
    return true;
}

QStringList TXSession::Windows(const QString& caption)
{
    QByteArray output;
    // Returns the ids of visible windows whose caption is exactly caption; a failed search also
    // gives an empty list, with the reason in m_error.
    if (!Run(QStringLiteral("xdotool"),
             {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), ExactCaption(caption)},
             &output))
        return {};
    return Lines(output);
}

QStringList TXSession::ClassWindows(const QString& className)
{
    QByteArray output;
    // The same search as Windows, but matching the class name instead of the caption.
    if (!Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--classname"), ExactCaption(className)},
             &output))
        return {};
    return Lines(output);
}

bool TXSession::Geometry(const QString& id, QRect& geometry)
{
    QByteArray output;
    if (!Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, &output))
        return false;
    // Width and height start at -1, so output that lacks them fails; X and Y default to 0.
    int x = 0, y = 0, width = -1, height = -1;
    for (const QString& line : Lines(output)) {
        const QString key = line.section(u'=', 0, 0);
        // Everything after the first "=" is the value: "WIDTH=800" gives 800.
        const int value = line.section(u'=', 1).toInt();
        if (key == QLatin1String("X"))
            x = value;
        else if (key == QLatin1String("Y"))
            y = value;
        else if (key == QLatin1String("WIDTH"))
            width = value;
        else if (key == QLatin1String("HEIGHT"))
            height = value;
    }
    if (width < 0 || height < 0)
        return Fail(QStringLiteral("no geometry for window ") + id);
    geometry = QRect(x, y, width, height);
    return true;
}

bool TXSession::WaitForWindow(const QString& caption, TXWindow& window, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    TXWindow last;
    for (;;) {
        // Watch, when set, is asked first on each round; any reason it gives ends the wait at
        // once.
        if (Watch) {
            const QString reason = Watch();
            if (!reason.isEmpty())
                return Fail(QStringLiteral("waiting for \"%1\": %2").arg(caption, reason));
        }
        const QStringList found = Windows(caption);
        // Two windows with the same caption fail at once instead of waiting for one to close.
        if (found.size() > 1)
            return Fail(QStringLiteral("%1 windows \"%2\"").arg(found.size()).arg(caption));
        if (found.size() == 1) {
            TXWindow now{found.first(), {}};
            // A window that went away between the two questions is looked for again.
            if (Geometry(now.id, now.geometry)) {
                // A window is taken only when two polls, kPollMs apart, give the same id and
                // geometry, so one that is still being placed or resized is not taken yet.
                if (now.id == last.id && now.geometry == last.geometry) {
                    if (!m_freeArea.contains(now.geometry))
                        return Fail(QStringLiteral("\"%1\" at %2, %3, %4 x %5 is not inside the free area")
                                        .arg(caption)
                                        .arg(now.geometry.x())
                                        .arg(now.geometry.y())
                                        .arg(now.geometry.width())
                                        .arg(now.geometry.height()));
                    window = now;
                    return true;
                }
                last = now;
            }
        }
        // The timeout is checked after a search, so even a timeoutMs of 0 looks once.
        if (timer.elapsed() > timeoutMs)
            return Fail(QStringLiteral("no window \"%1\" within %2 s").arg(caption).arg(timeoutMs / 1000));
        QThread::msleep(kPollMs);
    }
}

bool TXSession::WaitUntilGone(const TXWindow& window, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QByteArray output;
        // Lists every visible window by matching any caption, and ends when the id is no longer
        // among them; a failed search ends the wait with false.
        if (!Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral(".*")},
                 &output))
            return false;
        if (!Lines(output).contains(window.id))
            return true;
        if (timer.elapsed() > timeoutMs)
            return Fail(QStringLiteral("window %1 still shown after %2 s").arg(window.id).arg(timeoutMs / 1000));
        QThread::msleep(kPollMs);
    }
}

bool TXSession::Click(const TXWindow& window, const QPoint& at)
{
    // The point is relative to the window's top-left corner; --sync waits for the pointer to
    // arrive before the left button is clicked.
    return Run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), window.id, QStringLiteral("--sync"),
                QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool TXSession::Focus(const TXWindow& window)
{
    // Waits until the window has the focus, so that later Type and Key calls reach it.
    return Run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.id});
}

bool TXSession::Type(const QString& text)
{
    // The text goes to whichever window has the focus, with 40 ms between keystrokes.
    return Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

bool TXSession::Key(const QString& key, int times)
{
    QStringList arguments{QStringLiteral("key")};
    // All presses go in one call: Key("Tab", 3) runs "xdotool key Tab Tab Tab".
    for (int i = 0; i < times; ++i)
        arguments.append(key);
    return Run(QStringLiteral("xdotool"), arguments);
}

bool TXSession::MovePointerAway()
{
    // "--sync" waits for the pointer to move, which it never does when it
    // is in the corner already (a walk without clicks leaves it there).
    QByteArray location;
    if (!Run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation"), QStringLiteral("--shell")}, &location))
        return false;
    // The bottom-right pixel; on the default screen, location begins "X=1599\nY=1199\n".
    const QByteArray corner = "X=" + QByteArray::number(m_screenSize.width() - 1) + "\nY=" + QByteArray::number(m_screenSize.height() - 1) + '\n';
    if (location.startsWith(corner))
        return true;
    return Run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(m_screenSize.width() - 1),
                QString::number(m_screenSize.height() - 1)});
}

QImage TXSession::Shot(const TXWindow& window)
{
    QByteArray png;
    // import writes the window's picture as PNG to standard output.
    if (!Run(QStringLiteral("import"), {QStringLiteral("-window"), window.id, QStringLiteral("png:-")}, &png))
        return {};
    QImage image = QImage::fromData(png, "PNG");
    // A picture that cannot be decoded stores a reason but still returns the null image, so
    // callers check isNull.
    if (image.isNull())
        Fail(QStringLiteral("import gave no picture of window ") + window.id);
    // Converting to one pixel format lets shots be compared regardless of the format the PNG was
    // decoded in.
    return image.convertToFormat(QImage::Format_RGB32);
}
