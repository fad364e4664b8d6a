#include "platform/ui/NumericKeys.h"

#include <QKeyEvent>

namespace NumericKeys {

bool Accepts(const QKeyEvent* event, bool decimal)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return true;
    const QChar c = text.front();
    return c == u'\b' || (c >= u'0' && c <= u'9') || (decimal && c == u'.');
}

}
