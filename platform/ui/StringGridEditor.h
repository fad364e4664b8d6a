#pragma once

#include <QLineEdit>

// A string grid's in-place editor: a line edit that leaves cell moves to
// the grid and the keys the window acts on (Enter, Tab, Esc when it stays
// up) to the window.
class TStringGridEditor final : public QLineEdit {
public:
    // What the editor leaves to its grid.
    class Grid {
    public:
        // Moves the current cell for a move key.
        virtual bool Navigate(const QKeyEvent* event) = 0;
        // Whether the editor stays on the current cell; Esc then belongs
        // to the window instead of ending the edit.
        virtual bool EditorAlwaysShown() const = 0;
        virtual void HideEditor() = 0;
        // Tab and Shift+Tab, from the grid's own place in the tab order.
        virtual bool FocusNextPrevFromGrid(bool next) = 0;
        // The current cell is drawn as focused while the editor has the focus.
        virtual void EditorFocusChanged() = 0;

    protected:
        ~Grid() = default;
    };

    TStringGridEditor(Grid* grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab leave from the grid's own place in the window's
    // tab order, wherever the editor happens to sit in the focus chain.
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool AtStart() const;
    bool AtEnd() const;

    Grid* m_grid;
};
