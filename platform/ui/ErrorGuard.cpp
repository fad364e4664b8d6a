/*
 * Ties button clicks and action triggers to handlers that run through Run. Any exception a handler
 * throws therefore ends in the error box owned by `parent`.
 */
#include "platform/ui/ErrorGuard.h"

#include "platform/SabrimoError.h"
#include "platform/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QAction>

namespace ErrorGuard {

void ShowCurrentException(QWidget* parent)
{
    MessageBoxes::ShowError(parent, CurrentErrorText());
}

void Bind(QAbstractButton* button, QWidget* parent, std::function<void()> handler)
{
    // With `parent` as the connection's context, the connection is dropped when the parent is
    // destroyed, so the lambda never runs against a deleted parent.
    QObject::connect(button, &QAbstractButton::clicked, parent,
                     [parent, handler = std::move(handler)] { Run(parent, handler); });
}

void Bind(QAction* action, QWidget* parent, std::function<void()> handler)
{
    QObject::connect(action, &QAction::triggered, parent,
                     [parent, handler = std::move(handler)] { Run(parent, handler); });
}

}
