/*
 * Editor window for the line/race table: a grid sized to the table, a menu to save and close or to
 * exit, and grid callbacks. Edits go to m_table first, and ShowTable then copies the cells that
 * differ back into the grid and marks the window modified. Clicks toggle cells through the
 * selection callback, and typed names arrive through the edit-text callback. Cell painting colours
 * separators grey and body marks by value, using ShownCell, which the main window also uses.
 * CopyToGrid reloads the file and copies the editor grid's layout and cells into another grid.
 */
#include "leaf/VelInheritUpdate.h"

#include "platform/AppPaths.h"
#include "platform/TextFile.h"
#include "platform/ui/CellPainting.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/InputMethod.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const QColor kSeparatorGrey(128, 128, 128);
const QColor kNotInfected(176, 176, 176);
const QColor kInfected(255, 255, 176);

}

TFormVelInheritUpdate::TFormVelInheritUpdate(QWidget* parent)
    : TFormTovBase(parent), m_path(AppPaths::InheritFile())
{
    setObjectName(QStringLiteral("FormVelInheritUpdate"));
    setWindowTitle(QStringLiteral("同質遺伝子系統といもち病菌レースの設定"));
    SetClientSize(530, 390);

    StringGridInherit = new TStringGrid(ClientArea());
    StringGridInherit->setObjectName(QStringLiteral("StringGridInherit"));
    StringGridInherit->setGeometry(0, 0, 530, 390);
    // No fixed rows or columns, so the name cells in row 0 and column 0 can be edited.
    StringGridInherit->SetFixedCols(0);
    StringGridInherit->SetFixedRows(0);
    StringGridInherit->SetColCount(TInheritTable::ColCount);
    StringGridInherit->SetRowCount(TInheritTable::RowCount);
    StringGridInherit->SetDefaultColWidth(55);
    StringGridInherit->SetDefaultRowHeight(20);
    StringGridInherit->SetColor(Qt::white);
    StringGridInherit->SetGridLines(TStringGrid::GridLines::Both);
    StringGridInherit->SetEditing(true);
    InputMethod::StartDirectOnFocus(StringGridInherit);
    // The names are typed in, yet head the marks; the grid is the window.
    StringGridInherit->SetHeaders(2, 2);
    StringGridInherit->setAccessibleName(windowTitle());

    MenuFile = MenuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuSave = MenuFile->addAction(QStringLiteral("保存して終了(&S)"));
    MenuSave->setObjectName(QStringLiteral("MenuSave"));
    MenuSave->setShortcut(Qt::Key_F3);
    MenuFile->addSeparator()->setObjectName(QStringLiteral("MenuSep"));
    MenuExit = MenuFile->addAction(QStringLiteral("終了(&X)"));
    MenuExit->setObjectName(QStringLiteral("MenuExit"));
    MenuExit->setShortcut(Qt::Key_F9);
    BindAction(MenuSave, [this] { OwnMenuSaveClick(); });
    BindAction(MenuExit, [this] { OwnMenuExitClick(); });

    // Esc asks the save question as the close box does; an Esc in a name
    // being typed ends the typing first.
    SetEscapeCloses(true);
    FormCreate();
    StringGridInherit->SetOnSelectCell(Guarded([this](int col, int row) { return StringGridInheritSelectCell(col, row); }));
    StringGridInherit->SetOnSetEditText(
        Guarded([this](int col, int row, const QString& text) { StringGridInheritSetEditText(col, row, text); }));
    StringGridInherit->SetOnDrawCell([this](QPainter& painter, int col, int row, const QRect& rect,
                                            TStringGrid::DrawState) {
        StringGridInheritDrawCell(painter, col, row, rect);
    });
    StringGridInherit->SetOnShownText(
        [this](int col, int row) { return ShownCell(StringGridInherit->Cell(col, row), col, row); });
    // Starts on the first line-name cell, which the selection rule allows.
    StringGridInherit->SelectCell(0, 2);
    // Column 1 and row 1 are the separators, drawn as narrow strips.
    StringGridInherit->SetColWidth(1, 2);
    StringGridInherit->SetRowHeight(1, 2);
}

void TFormVelInheritUpdate::LoadTable()
{
    // The grid is refreshed only when the load returns true; otherwise it keeps what it showed.
    if (m_table.LoadFile(m_path))
        ShowTable();
}

bool TFormVelInheritUpdate::Execute()
{
    LoadTable();
    // The notice is shown before the window opens, so the user reads it before editing.
    if (const QString notice = ReadingNotice(); !notice.isEmpty())
        MessageBoxes::ShowError(this, notice);
    // Only OwnMenuSaveClick sets mrOk, and only after a save that went through.
    return ShowModal() == mrOk;
}

void TFormVelInheritUpdate::CopyToGrid(TStringGrid& target)
{
    LoadTable();
    const TStringGrid& source = *StringGridInherit;
    // The sizes are copied first, so that every cell copied below exists in the target.
    target.SetColCount(source.ColCount());
    target.SetRowCount(source.RowCount());
    target.SetDefaultColWidth(source.DefaultColWidth());
    target.SetDefaultRowHeight(source.DefaultRowHeight());
    for (int col = 0; col < source.ColCount(); ++col)
        target.SetColWidth(col, source.ColWidth(col));
    for (int row = 0; row < source.RowCount(); ++row)
        target.SetRowHeight(row, source.RowHeight(row));
    for (int col = 0; col < source.ColCount(); ++col) {
        for (int row = 0; row < source.RowCount(); ++row)
            target.SetCell(col, row, source.Cell(col, row));
    }
}

QString TFormVelInheritUpdate::ShownCell(const QString& text, int col, int row)
{
    // Heading and separator cells pass through unchanged; only body cells map "0" and "1".
    if (col < 2 || row < 2)
        return text;
    if (text == QLatin1String("0"))
        return QStringLiteral("－");
    if (text == QLatin1String("1"))
        return QStringLiteral("Ｓ");
    return text;
}

void TFormVelInheritUpdate::SaveData()
{
    m_table.SaveFile(m_path);
}

// The grid shows the table; the editing rules work on the table and the
// grid is refreshed from it afterwards.
void TFormVelInheritUpdate::ShowTable()
{
    for (int col = 0; col < TInheritTable::ColCount; ++col) {
        for (int row = 0; row < TInheritTable::RowCount; ++row) {
            // Only cells that differ are written, so unchanged cells are left as they are.
            if (StringGridInherit->Cell(col, row) != m_table.Cell(col, row))
                StringGridInherit->SetCell(col, row, m_table.Cell(col, row));
        }
    }
    // Only ever raises the window's modified flag; it is cleared only by the exit command.
    if (m_table.Modified())
        SetModified(true);
}

bool TFormVelInheritUpdate::StringGridInheritSelectCell(int col, int row)
{
    // Only names can be typed: the cursor goes to line and race names only,
    // and a click on a body cell toggles it in place.
    const bool allowed = (col == 0 && row >= 2) || (row == 0 && col >= 2);
    // Every cell outside the top-left 2 × 2 corner goes to ToggleCell, names too. Example: (3, 4)
    // is toggled and the cursor stays put; (0, 5) is passed on and the cursor moves there.
    if (col >= 2 || row >= 2) {
        m_table.ToggleCell(col, row);
        ShowTable();
    }
    return allowed;
}

void TFormVelInheritUpdate::StringGridInheritSetEditText(int col, int row, const QString& text)
{
    // Every typed text is stored, but only a name edit tells the table and refreshes the grid.
    m_table.SetCell(col, row, text);
    if (col == 0 || row == 0) {
        m_table.HeaderChanged(col, row);
        ShowTable();
    }
}

void TFormVelInheritUpdate::StringGridInheritDrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const bool name = (col == 0 && row >= 2) || (row == 0 && col >= 2);
    // Name cells are not painted here.
    if (name)
        return;
    const QString& text = StringGridInherit->Cell(col, row);
    // The corner and separators are grey, with any text they hold centred.
    if (col <= 1 || row <= 1) {
        CellPainting::Fill(painter, rect, kSeparatorGrey);
        CellPainting::CentredText(painter, rect, text);
    } else if (text.isEmpty()) {
        CellPainting::Fill(painter, rect, Qt::white);
    } else if (text == QLatin1String("0") || text == QLatin1String("1")) {
        CellPainting::Fill(painter, rect, text == QLatin1String("0") ? kNotInfected : kInfected);
        CellPainting::CentredText(painter, rect, ShownCell(text, col, row));
    }
}

void TFormVelInheritUpdate::OwnMenuSaveClick()
{
    if (ErrorGuard::Run(this, [this] { SaveData(); }))
        SetModalResult(mrOk);
}

void TFormVelInheritUpdate::OwnMenuExitClick()
{
    // Both the window's and the table's modified flags are cleared before the cancel result is
    // set.
    SetModified(false);
    m_table.SetModified(false);
    SetModalResult(mrCancel);
}
