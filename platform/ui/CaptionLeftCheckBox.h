#pragma once

#include <QCheckBox>

// A check box with its caption on the left, wrapped over as many lines as
// the control's width needs, and the box at the right edge.
class TCaptionLeftCheckBox : public QCheckBox {
    Q_OBJECT

public:
    TCaptionLeftCheckBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
