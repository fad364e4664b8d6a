#pragma once

#include "shell/TovBase.h"

class QLabel;
class QPushButton;

// The about window: name, file version, where the program comes from, and
// a paragraph that starts a mail to the contact address when clicked.
class TFormVelAbout : public TFormTovBase {
    Q_OBJECT

public:
    explicit TFormVelAbout(QWidget* parent = nullptr);

    // Fills the version label; Execute runs it, then shows the window.
    void Prepare();
    bool Execute();

    QLabel* Label6;
    QLabel* LabelVer;
    QLabel* Label3;
    QLabel* Label5;
    QPushButton* Button1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Label3Click();
};
