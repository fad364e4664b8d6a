/*
 * Returns the Unix wording of two help sentences as fixed text: the windows need X11 or Wayland,
 * and inputs may come from pipes.
 */
#include "platform/SystemTexts.h"

namespace SystemTexts {

QString WindowSession()
{
    return QStringLiteral("ウィンドウにはグラフィカルなセッション (X11 か Wayland) が必要です。--help と --version は画面がなくても"
                          "答えます。Qt 自身の -platform などのオプションはとりません。代わりに QT_QPA_PLATFORM などの環境変数を"
                          "使います。同じ計算をウィンドウなしで行うには sabrimo-calc を使います。");
}

QString InputStreams()
{
    return QStringLiteral("各入力ファイルは一度だけ読むので、パイプやプロセス置換 (--amedas /dev/stdin、--ini <(...)) も使えます。");
}

}
