#pragma once

#include <functional>

class QPrinter;
class QWidget;

// Every print dialog of the program goes through Ask, so that tests can
// answer it (with a PDF file for the printer, say) instead of a user.
namespace PrintDialog {

// Sets `printer` up as the user chose it; false when the user cancelled.
using Handler = std::function<bool(QPrinter& printer, QWidget* parent)>;

bool Ask(QPrinter& printer, QWidget* parent);

// Replaces the handler (an empty one restores the real dialog) and returns
// the one that was in place.
Handler SetHandler(Handler handler);

}
