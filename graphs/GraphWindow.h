#pragma once

#include "graphs/ResultTable.h"
#include "graphs/ScreenFittedDialog.h"
#include "leaf/LeafBlast.h"

#include <QString>

#include <functional>

class QLabel;
class QTabBar;
class TGraphMenuKeys;
class TPaintBox;

// What both result graph windows share: the title panel, one tab per
// record of a result list (the field total first) and the graph area below
// them. The window only refers to the list, which the caller owns and keeps
// alive while it is open.
class TGraphWindow : public TScreenFittedDialog {
    Q_OBJECT

public:
    // The window opens `width` × 480 pixels large, frame included. The
    // files its graphs export are named after `exportKind`, the blast the
    // window calculates ("葉いもち", "穂いもち").
    TGraphWindow(const QString& name, const QString& caption, const QString& exportKind, int width, QWidget* parent);

    // What a graph's exported files are named after: the blast it shows.
    static inline const QString LeafKind = QStringLiteral("葉いもち");
    static inline const QString PanicleKind = QStringLiteral("穂いもち");

    // The whole title is kept (the export names its files after it); the
    // title panel shows as much of it as fits.
    void SetTitle(const QString& title);
    const QString& Title() const { return m_title; }
    void SetResultList(TResultList* list);
    // Shows the title panel only for a title with more than characters of
    // code 0-32 and selects the first tab; ShowGraph runs it, then the
    // window modally.
    void Prepare();
    void ShowGraph();

    QLabel* PanelTitle;
    QTabBar* TabControlKeito;

protected:
    // The graphs of the selected tab go below the tab strip.
    void SetGraphArea(QWidget* area);
    const TBlastCount* SelectedRecord() const;
    // Gives the paint area the menu that copies and saves its graph and the
    // table that `table` makes of the whole result list, its files named
    // after `kind` (the window's own where it is empty). The menu key opens
    // the menu of the first area given unless another has the keyboard.
    void AddExportMenu(TPaintBox* box, std::function<TResultTable(const TResultList&)> table,
                       const QString& kind = QString());
    // The selected record changed: the graphs are drawn anew.
    virtual void TabControlKeitoChange() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTitle();

    TResultList* m_resultList = nullptr;
    QString m_exportKind;
    QString m_title;
    TGraphMenuKeys* m_menuKeys;
};
