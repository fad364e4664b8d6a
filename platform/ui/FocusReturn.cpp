/*
 * Puts a window back in front together with a chosen or remembered focus control. TScope records
 * both when it is made and restores them through Activate when it is destroyed.
 */
#include "platform/ui/FocusReturn.h"

namespace FocusReturn {

void Activate(QWidget* window, QWidget* focus)
{
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
    // A stale choice falls back to the window's own last focused control; that may be null, and
    // then only the window is activated.
    if (!focus || focus->window() != window || !focus->isVisible() || !focus->isEnabled())
        focus = window->focusWidget();
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

TScope::TScope(QWidget* widget)
    : m_window(widget ? widget->window() : nullptr), m_focus(m_window ? m_window->focusWidget() : nullptr)
{
}

TScope::~TScope()
{
    Activate(m_window, m_focus);
}

}
