#include "platform/AppPaths.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FontConfigPreload.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/QtTranslation.h"
#include "platform/ui/ScreenCentre.h"
#include "shell/VelStart.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    TFontConfigPreload fonts;
    QApplication app(argc, argv);
    fonts.Wait();
    QApplication::setApplicationName(MessageBoxes::ApplicationTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/sabrimo.png")));
    QtTranslation::InstallJapanese();
    KeepDialogsOnScreen();
    // A failed copy of the example table is shown; the windows then start
    // without a table, as they do wherever none is kept.
    ErrorGuard::Run(nullptr, AppPaths::PrepareFileFolder);
    TFormVelStart start;
    start.show();
    return QApplication::exec();
}
