#include "platform/SystemTexts.h"

namespace SystemTexts {

// sabrimo.exe is a window program: what it writes is seen where its output
// goes to a file or another program, not in the console that started it.
QString WindowSession()
{
    return QStringLiteral("--help と --version はウィンドウを開かずに答えます。コンソールには表示されないので、出力をファイルに"
                          "向けて読みます (sabrimo.exe --help > help.txt)。Qt 自身の -platform などのオプションはとりません。"
                          "同じ計算をウィンドウなしで行うには sabrimo-calc を使います。");
}

QString InputStreams()
{
    return QStringLiteral("各入力ファイルは一度だけ読みます。");
}

}
