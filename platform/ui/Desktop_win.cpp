#include "platform/ui/Desktop.h"

#include "platform/SabrimoError.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>
#include <shellapi.h>

namespace Desktop {

// The shell opens the file with the program registered for its type, as
// a double click in Explorer does; it answers 32 or less when it cannot.
void OpenDocument(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile())
        throw TSabrimoError(QStringLiteral("ファイル %1 がありません").arg(shown));
    const std::wstring file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32)
        throw TSabrimoError(QStringLiteral("ファイル %1 を開くプログラムが見つかりません").arg(shown));
}

}
