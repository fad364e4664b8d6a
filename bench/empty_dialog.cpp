#include <QApplication>
#include <QDialog>

// The least a Qt Widgets program of this build does before its first window
// is on the screen: the floor that the start-up time of sabrimo is held to.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.show();
    return QApplication::exec();
}
