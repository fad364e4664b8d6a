/*
 * Two event filters, each parented to its widget and so deleted with it. One resets the input
 * method whenever the widget gains focus. The other drops compositions and makes every
 * input-method query answer "not enabled".
 */
#include "platform/ui/InputMethod.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QObject>
#include <QWidget>

namespace InputMethod {
namespace {

class DirectInputOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            QGuiApplication::inputMethod()->reset();
        // The base filter returns false, so the focus event still reaches the widget.
        return QObject::eventFilter(watched, event);
    }
};

class NoInputMethod : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::InputMethod:
            // Returning true swallows the composition before the widget sees it.
            return true;
        case QEvent::InputMethodQuery: {
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            // A query that does not ask about ImEnabled goes on to the widget untouched.
            if (!(query->queries() & Qt::ImEnabled))
                break;
            // The other questions of the same query are the widget's own.
            const Qt::InputMethodQueries rest = query->queries() & ~Qt::ImEnabled;
            if (rest) {
                QInputMethodQueryEvent inner(rest);
                // This inner query passes through this same filter again, but it lacks ImEnabled,
                // so it is handed on to the widget.
                QCoreApplication::sendEvent(watched, &inner);
                // Walks every bit of an unsigned until the shift pushes it out. Each question the
                // widget was asked gets its answer copied into the outer query.
                for (unsigned bit = 1; bit != 0; bit <<= 1) {
                    if (rest & bit)
                        query->setValue(Qt::InputMethodQuery(bit), inner.value(Qt::InputMethodQuery(bit)));
                }
            }
            query->setValue(Qt::ImEnabled, false);
            query->accept();
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}

void StartDirectOnFocus(QWidget* widget)
{
    // ImhPreferLatin is added to the widget's existing hints rather than replacing them.
    widget->setInputMethodHints(widget->inputMethodHints() | Qt::ImhPreferLatin);
    widget->installEventFilter(new DirectInputOnFocus(widget));
}

void Disable(QWidget* widget)
{
    // The attribute alone does not hold, since a line edit turns it back on; the filter below
    // enforces the answer.
    widget->setAttribute(Qt::WA_InputMethodEnabled, false);
    widget->setInputMethodHints(widget->inputMethodHints() | Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    widget->installEventFilter(new NoInputMethod(widget));
}

}
