#include "platform/ui/NumericKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QValidator>

namespace NumericKeys {
namespace {

// The characters an edit change inserted, with the cursor standing after
// them as every insertion leaves it: what follows the cursor is the old
// text's end, what precedes the insertion is the old text's start.
QString InsertedText(const QString& before, const QString& after, int cursor)
{
    const qsizetype tail = after.size() - cursor;
    const qsizetype limit = qMin<qsizetype>(cursor, before.size() - tail);
    qsizetype head = 0;
    while (head < limit && before[head] == after[head])
        ++head;
    return after.mid(head, cursor - head);
}

class TInsertionGuard : public QValidator {
public:
    TInsertionGuard(QLineEdit* edit, bool decimal)
        : QValidator(edit), m_edit(edit), m_decimal(decimal)
    {
        Remember(edit->text());
        connect(edit, &QLineEdit::textChanged, this, &TInsertionGuard::Remember);
    }

    State validate(QString& input, int& pos) const override
    {
        // Only a change the user makes leaves the edit modified; a text set
        // by the program clears the mark (and the undo history with it).
        if (!m_edit->isModified() || m_held.contains(input))
            return Acceptable;
        const QString inserted = InsertedText(m_current, input, pos);
        for (const QChar c : inserted) {
            if (!Admits(c, m_decimal))
                return Invalid;
        }
        return Acceptable;
    }

private:
    void Remember(const QString& text)
    {
        if (!m_edit->isModified())
            m_held.clear();
        m_held.insert(text);
        m_current = text;
    }

    QLineEdit* m_edit;
    bool m_decimal;
    QString m_current;
    QSet<QString> m_held;
};

}

bool Admits(QChar c, bool decimal)
{
    return (c >= u'0' && c <= u'9') || (decimal && c == u'.');
}

bool Accepts(const QKeyEvent* event, bool decimal)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false;
    default:
        break;
    }
    // Ctrl with Alt is AltGr on Windows, which types characters.
    const Qt::KeyboardModifiers held = event->modifiers();
    if ((held & (Qt::ControlModifier | Qt::MetaModifier)) && !(held & Qt::AltModifier))
        return true;
    const QString text = event->text();
    if (text.isEmpty())
        return true;
    const QChar c = text.front();
    return c == u'\b' || Admits(c, decimal);
}

void GuardInsertions(QLineEdit* edit, bool decimal)
{
    edit->setValidator(new TInsertionGuard(edit, decimal));
}

}
