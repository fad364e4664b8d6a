#pragma once

#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

class QAbstractButton;
class QAction;

// The edge of every event handler: its body runs so that no exception
// crosses Qt's own code; an error is shown in the general error box and
// the handler ends there. Handlers are bound through Bind and Guarded, so
// none can be connected without the guard.
namespace ErrorGuard {

void ShowCurrentException(QWidget* parent);

// Runs `body` under the guard; returns false when it failed.
template <typename Body>
bool Run(QWidget* parent, Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        ShowCurrentException(parent);
        return false;
    }
}

// A button's click, or an action's trigger, runs `handler` under the guard;
// the error box belongs to `parent`.
void Bind(QAbstractButton* button, QWidget* parent, std::function<void()> handler);
void Bind(QAction* action, QWidget* parent, std::function<void()> handler);

// A callback (a grid's cell hooks) whose body runs under the guard; a body
// that fails answers a default value (false for "may this cell be selected").
template <typename Body>
auto Guarded(QWidget* parent, Body body)
{
    return [parent, body = std::move(body)](auto&&... arguments) {
        using Result = decltype(body(arguments...));
        if constexpr (std::is_void_v<Result>) {
            Run(parent, [&] { body(arguments...); });
        } else {
            Result result{};
            Run(parent, [&] { result = body(arguments...); });
            return result;
        }
    };
}

}
