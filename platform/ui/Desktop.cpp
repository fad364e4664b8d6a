/*
 * Builds a mailto URL from the address and hands it to the desktop, which picks the mail program.
 */
#include "platform/ui/Desktop.h"

#include "platform/SabrimoError.h"

#include <QDesktopServices>
#include <QUrl>

namespace Desktop {

void OpenMail(const QString& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    if (!QDesktopServices::openUrl(url))
        throw TSabrimoError(QStringLiteral("メールを作成するプログラムが見つかりません（宛先 %1）").arg(address));
}

}
