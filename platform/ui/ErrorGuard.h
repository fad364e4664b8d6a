#pragma once

#include <QWidget>

#include <utility>

// Runs an event handler's body so that no exception crosses Qt's own code:
// an error is shown in the general error box and the handler ends there.
// Returns false when the body failed.
namespace ErrorGuard {

void ShowCurrentException(QWidget* parent);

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

}
