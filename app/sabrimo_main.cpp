#include "platform/ui/FontConfigPreload.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/VelStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    TFontConfigPreload fonts;
    QApplication app(argc, argv);
    fonts.Wait();
    QApplication::setApplicationName(MessageBoxes::ApplicationTitle);
    TFormVelStart start;
    start.show();
    return QApplication::exec();
}
