#pragma once

class QWidget;

namespace InputMethod {

// Typing starts in direct input when the widget takes the focus: the input
// method is closed and told to prefer Latin input, but the user can still
// switch it on to type Japanese (line names, titles).
void StartDirectOnFocus(QWidget* widget);

// For a control that takes numbers or dates only: no input method at all.
// The widget answers that it takes no input-method input, whatever it
// would say itself (a line edit says yes again whenever it turns writable),
// and a composition that arrives all the same is dropped.
void Disable(QWidget* widget);

}
