#include <QCoreApplication>

// A Qt Core program of this build that starts and ends at once: the floor
// that the whole-process time of sabrimo-calc is held to.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return 0;
}
