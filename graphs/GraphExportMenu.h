#pragma once

#include "graphs/ResultTable.h"

#include <QMenu>

#include <functional>

class QAction;
class TPaintBox;

// What the menu of one paint area reads from its window when an item is
// chosen.
struct TGraphExportSource {
    QString Kind;                     // the blast the window calculates, which names the files
    std::function<QString()> Title;   // the calculation title
    std::function<QString()> Caption; // the selected tab's caption
    std::function<TResultTable()> Table;
};

// The context menu of a result graph's paint area: the graph as drawn now
// and the values of every record of the list, each onto the clipboard or
// into a file, and the graph onto paper. Saves go through FileDialogs and write atomically; a failure
// shows the error box and leaves an existing file whole.
class TGraphExportMenu : public QMenu {
    Q_OBJECT

public:
    TGraphExportMenu(TPaintBox* box, TGraphExportSource source);

    QAction* ActionCopyGraph;
    QAction* ActionSaveGraph;
    QAction* ActionCopyValues;
    QAction* ActionSaveCsv;
    QAction* ActionPrint;

private:
    // The graph as the screen shows it, at the screen's pixel ratio, with
    // the calculation title, the record's name and the program in its text
    // (which a PNG keeps).
    QImage Picture() const;
    void CopyGraph();
    void SaveGraph();
    void CopyValues();
    void SaveCsv();
    // The graph on one page through the print dialog, with the title and
    // the record's name above it; nothing on cancel.
    void Print();
    // Asks for the file, suggesting the name ExportFileName makes of
    // `nameParts` in the folder of the last save (ExportFolder), writes
    // what `bytes` gives and remembers the folder; nothing on cancel.
    void Save(const QString& caption, const QStringList& nameParts, const QString& extension, const QString& filter,
              const std::function<QByteArray()>& bytes);

    TPaintBox* m_box;
    TGraphExportSource m_source;
};
