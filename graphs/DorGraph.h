#pragma once

#include "leaf/LeafBlast.h"

#include <QDialog>
#include <QString>

class QLabel;
class QSplitter;
class QTabBar;
class QWidget;

// The panicle-blast graph window: one tab per record of a result list, the
// field total first; the selected record's leaf-blast graph on the left and
// its damaged-grain rates on the right. It only refers to the list, which
// the caller owns and keeps alive while it is open.
class TFormDorGraph : public QDialog {
    Q_OBJECT

public:
    explicit TFormDorGraph(QWidget* parent = nullptr);

    void SetThreshold(long double threshold);
    void SetStartDate(double startDate); // a date serial, 0 for day numbers
    void SetTitle(const QString& title);
    void SetResultList(TResultList* list);
    // Shows the title panel only for a title with more than characters of
    // code 0-32 and selects the first tab; ShowGraph runs it, then the
    // window modally.
    void Prepare();
    void ShowGraph();

    QLabel* PanelTitle;
    QTabBar* TabControlKeito;
    QSplitter* Splitter1;
    QWidget* PaintBoxEasy;
    QWidget* PaintBoxP;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TBlastCount* SelectedRecord() const;
    void PaintBoxEasyPaint(QPainter& painter);
    void PaintBoxPPaint(QPainter& painter);
    void TabControlKeitoChange();

    TResultList* ResultList = nullptr;
    QString Title;
    long double Threshold = 0;
    double StartDate = 0;
};
