#include "platform/ui/InputMethod.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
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
        return QObject::eventFilter(watched, event);
    }
};

}

void StartDirectOnFocus(QWidget* widget)
{
    widget->setInputMethodHints(widget->inputMethodHints() | Qt::ImhPreferLatin);
    widget->installEventFilter(new DirectInputOnFocus(widget));
}

}
