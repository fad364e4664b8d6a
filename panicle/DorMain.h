#pragma once

#include "leaf/LeafBlast.h"
#include "panicle/PanicleBlast.h"
#include "shell/TovBase.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TIniFile;

// The panicle-blast window: the field's lesion figure from the leaf-blast
// result, the panicle-blast parameters, the low-temperature coefficient
// (typed or taken from the AMeDAS window) and the calculate button.
class TFormDorMain : public TFormTovBase {
    Q_OBJECT

public:
    explicit TFormDorMain(QWidget* parent = nullptr);

    void LoadSettings();
    void SaveSettings();
    void SetTitle(const QString& title);
    // Sets the low-temperature switch, as a click on it would.
    void SetLowTemperature(bool on);
    // Keeps the list (not owned) and shows the total's rounded figure;
    // Execute runs it, then shows the window modally.
    void Prepare(TResultList* list);
    void Execute(TResultList* list);

    // The parameter texts as the edits hold them now.
    PanicleTexts Texts() const;
    double HeadingDate() const { return m_headingDate; }

    QLabel* Label4;
    QLineEdit* EditTitle;
    QFrame* PanelParams;
    QLineEdit* EditK;
    QLineEdit* Edita;
    QLineEdit* Editb;
    QLineEdit* EditMax;
    QLineEdit* EditInt;
    QLineEdit* EditEIL;
    QLineEdit* EditZ;
    QLineEdit* Edith;
    QLineEdit* Editj;
    QLineEdit* Editm;
    QCheckBox* CheckBoxn;
    QToolButton* SpeedButtonAmeDAS;
    QLineEdit* Editn;
    QPushButton* ButtonCalc;
    QLabel* Label1;
    QMenu* MenuFile;
    QAction* MenuExit;

protected:
    bool FormKeyPress(QKeyEvent* event) override;

private:
    void ShowSettings(const TIniFile& settings);
    void CheckBoxnClick();
    void SpeedButtonAmeDASClick();
    void ButtonCalcClick();
    bool IsDecimalEdit(const QWidget* widget) const;

    TResultList* m_list = nullptr;
    double m_headingDate = 0.0; // 0: no heading date
};
