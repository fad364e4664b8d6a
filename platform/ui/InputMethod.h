#pragma once

class QWidget;

// Typing starts in direct input when the widget takes the focus: the input
// method is closed and told to prefer Latin input, but the user can still
// switch it on to type Japanese (line names, titles).
namespace InputMethod {

void StartDirectOnFocus(QWidget* widget);

}
