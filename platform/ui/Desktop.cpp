#include "platform/ui/Desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace Desktop {

void OpenDocument(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void OpenMail(const QString& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QDesktopServices::openUrl(url);
}

}
