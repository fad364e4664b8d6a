#include "platform/ui/PrintDialog.h"

#include "platform/ui/ScreenCentre.h"

#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace PrintDialog {
namespace {

Handler& CurrentHandler()
{
    static Handler handler;
    return handler;
}

// The system's dialog, which also offers a PDF file where no printer is
// set up. The whole page is printed, so there are no pages to choose.
bool ShowReal(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    FitDialogToScreen(dialog, parent);
    return dialog.exec() == QDialog::Accepted;
}

}

bool Ask(QPrinter& printer, QWidget* parent)
{
    const Handler& handler = CurrentHandler();
    return handler ? handler(printer, parent) : ShowReal(printer, parent);
}

Handler SetHandler(Handler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

}
