#pragma once

#include "leaf/LeafBlast.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTabBar;
class QWidget;

// The leaf-blast graph window: one tab per record of a result list, the
// field total first, and the selected record drawn below. It only refers
// to the list, which the caller owns and keeps alive while it is open.
class TFormVelGraph : public QDialog {
    Q_OBJECT

public:
    explicit TFormVelGraph(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    void SetResultList(TResultList* list);
    // Shows the title panel only for a title with more than characters of
    // code 0-32 and selects the first tab; ShowGraph runs it, then the
    // window modally.
    void Prepare();
    void ShowGraph();

    QLabel* PanelTitle;
    QTabBar* TabControlKeito;
    QWidget* PaintBox1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PaintBox1Paint(QPainter& painter);
    void TabControlKeitoChange();

    TResultList* ResultList = nullptr;
    QString Title;
};
