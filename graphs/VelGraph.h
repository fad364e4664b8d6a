#pragma once

#include "graphs/GraphWindow.h"

class QWidget;

// The leaf-blast graph window: the selected record's lesion counts over
// the generations.
class TFormVelGraph : public TGraphWindow {
    Q_OBJECT

public:
    explicit TFormVelGraph(QWidget* parent = nullptr);

    QWidget* PaintBox1;

protected:
    void TabControlKeitoChange() override;
};
