#include "platform/ui/StringGridEditor.h"

#include <QKeyEvent>

namespace {

// Left and right edges only count as edges when no modifier asks the
// editor for a selection or word move.
bool PlainKey(const QKeyEvent* event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Everything selected counts as being at either end, so that a freshly
// shown editor lets the arrows move on at once.
bool AllSelected(const QLineEdit& edit)
{
    return edit.hasSelectedText() && edit.selectedText() == edit.text();
}

} // namespace

TStringGridEditor::TStringGridEditor(Grid* grid, QWidget* parent)
    : QLineEdit(parent), m_grid(grid)
{
}

bool TStringGridEditor::AtStart() const
{
    return AllSelected(*this) || (!hasSelectedText() && cursorPosition() == 0);
}

bool TStringGridEditor::AtEnd() const
{
    return AllSelected(*this) || (!hasSelectedText() && cursorPosition() == text().size());
}

bool TStringGridEditor::focusNextPrevChild(bool next)
{
    return m_grid->FocusNextPrevFromGrid(next);
}

void TStringGridEditor::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_grid->EditorFocusChanged();
}

void TStringGridEditor::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_grid->EditorFocusChanged();
}

void TStringGridEditor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // The windows take Enter as "next field" and Tab for the focus chain.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        event->ignore();
        return;
    case Qt::Key_Escape:
        if (m_grid->EditorAlwaysShown()) {
            event->ignore();
        } else {
            m_grid->HideEditor();
            event->accept();
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (PlainKey(event)) {
            m_grid->Navigate(event);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (PlainKey(event) && (event->key() == Qt::Key_Left ? AtStart() : AtEnd())) {
            m_grid->Navigate(event);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}
