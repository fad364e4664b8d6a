#pragma once

#include "shell/TovBase.h"

class QLabel;
class QPushButton;

// The small window shown at start: the program's name and version and the
// button that opens the leaf-blast main window.
class TFormVelStart : public TFormTovBase {
    Q_OBJECT

public:
    explicit TFormVelStart(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label3;
    QPushButton* ButtonStart;

private:
    void ButtonStartClick();
};
