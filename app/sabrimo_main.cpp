#include "shell/VelStart.h"

#include "platform/ui/MessageBoxes.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(MessageBoxes::ApplicationTitle);
    TFormVelStart start;
    start.show();
    return QApplication::exec();
}
