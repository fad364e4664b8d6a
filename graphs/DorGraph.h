#pragma once

#include "graphs/GraphWindow.h"

class QSplitter;
class QWidget;

// The panicle-blast graph window: the selected record's leaf-blast graph on
// the left and its damaged-grain rates on the right.
class TFormDorGraph : public TGraphWindow {
    Q_OBJECT

public:
    explicit TFormDorGraph(QWidget* parent = nullptr);

    void SetThreshold(long double threshold);
    void SetStartDate(double startDate); // a date serial, 0 for day numbers

    QSplitter* Splitter1;
    QWidget* PaintBoxEasy;
    QWidget* PaintBoxP;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void TabControlKeitoChange() override;

private:
    long double Threshold = 0;
    double StartDate = 0;
};
