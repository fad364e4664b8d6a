#pragma once

#include "leaf/InheritTable.h"
#include "shell/TovBase.h"

class QAction;
class QMenu;
class TStringGrid;

// The line/race table editor. Only names can be typed; a click on a body
// cell toggles it between "0" and "1". The table lives in "Inherit.txt"
// beside the program.
class TFormVelInheritUpdate : public TFormTovBase {
    Q_OBJECT

public:
    explicit TFormVelInheritUpdate(QWidget* parent = nullptr);

    // Loads the table file; Execute runs it, says what ReadingNotice says,
    // then shows the window and returns true when the table was saved.
    void LoadTable();
    bool Execute();
    // Copies the table file into another grid with the editor's sizes.
    void CopyToGrid(TStringGrid& target);
    // What a cell of the table shows, here and in the main window: a body
    // cell's "1" as "Ｓ" (susceptible) and its "0" as "－"; any other text
    // as it is.
    static QString ShownCell(const QString& text, int col, int row);

    const QString& TablePath() const { return m_path; }
    // The first line of the table file last loaded with bytes that are not
    // CP932, or 0.
    int MalformedLine() const { return m_table.MalformedLine(); }
    // What loading the table file has to tell (read as UTF-8, or a line
    // that is not CP932), or empty.
    QString ReadingNotice() const { return m_table.ReadingNotice(m_path); }

    TStringGrid* StringGridInherit;
    QMenu* MenuFile;
    QAction* MenuSave;
    QAction* MenuExit;

protected:
    void SaveData() override;

private:
    void ShowTable();
    bool StringGridInheritSelectCell(int col, int row);
    void StringGridInheritSetEditText(int col, int row, const QString& text);
    void StringGridInheritDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void OwnMenuSaveClick();
    void OwnMenuExitClick();

    TInheritTable m_table;
    QString m_path;
};
