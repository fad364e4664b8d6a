// Developer entry point: the AMeDAS window on its own, with the settings
// and files beside this executable, as the panicle-blast window opens it.
#include "panicle/DorAMeDASGet.h"

#include "platform/DateTimeText.h"
#include "platform/ExtendedMath.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/QtTranslation.h"
#include "platform/ui/ScreenCentre.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    ExtendedMath::RequireExtendedPrecision();
    QApplication app(argc, argv);
    QApplication::setApplicationName(MessageBoxes::ApplicationTitle);
    QtTranslation::InstallJapanese();
    KeepDialogsOnScreen();
    TFormDorAMeDASGet window;
    if (!window.Execute())
        return 0;
    QTextStream out(stdout);
    ErrorGuard::Run(&window, [&] {
        out << "coefficient " << static_cast<double>(window.Coefficient()) << '\n'
            << "heading " << DateTimeText::Format(window.HeadingDate()) << '\n';
    });
    return 0;
}
