#include "platform/ui/GraphicalSession.h"

namespace GraphicalSession {

// Qt's X and Wayland platforms need the display the session names; the
// others that QT_QPA_PLATFORM may name (offscreen, vnc, ...) are Qt's to
// try. With none named, Qt takes whichever of the two the session has.
QString Missing()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(u':', 0, 0);
    const bool x = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool reachable = platform.isEmpty()                ? x || wayland
        : platform == QLatin1String("xcb")                   ? x
        : platform.startsWith(QLatin1String("wayland"))      ? wayland
                                                             : true;
    if (reachable)
        return {};
    return QStringLiteral("画面に接続できません。グラフィカルなセッションがありません (DISPLAY も WAYLAND_DISPLAY も"
                          "設定されていません)。デスクトップの端末から起動してください。");
}

}
