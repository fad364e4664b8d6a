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

// The program's work without the start window, for a scenario file given
// on the command line: the leaf-blast main window at once, with the
// scenario's question over it. Returns the exit status, as the start
// button ends the program: 1 when the main window could not be opened.
int RunWithScenario(const QString& path);
