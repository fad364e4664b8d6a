#pragma once

#include <QPointer>
#include <QWidget>

// Gives the keyboard back to the window beneath when a window above it
// (a message box, a dialog window) closes. Left to itself, a window manager
// may give the focus to no window at all when the upper window goes away in
// answer to a click, and every key is then lost until the user clicks.
namespace FocusReturn {

// Makes `window` the active window again, with the control that last had
// its focus; `focus`, when given and still a shown, enabled control of
// that window, gets the focus instead. Nothing happens for a window that
// is hidden.
void Activate(QWidget* window, QWidget* focus = nullptr);

// Remembers the window of `widget` and its focused control while it lives,
// and gives them back when it ends.
class TScope {
public:
    explicit TScope(QWidget* widget);
    ~TScope();
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

}
