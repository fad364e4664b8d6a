#pragma once

#include "leaf/LeafBlast.h"
#include "scenario/Scenario.h"
#include "shell/TovBase.h"

#include <QStringList>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TIniFile;
class TStringGrid;

// The leaf-blast main window: the title, the model parameters, the mixing
// ratio of each line and the initial lesions of each race, beside a
// read-only view of the line/race table.
class TFormVelMain : public TFormTovBase {
    Q_OBJECT

public:
    explicit TFormVelMain(QWidget* parent = nullptr);

    // LoadSettings, then the window shown modally; with a scenario file,
    // OpenScenario over the window once it is shown.
    bool Execute(const QString& scenario = QString());
    // What "シナリオを開く..." does once its file is chosen: the scenario's
    // question, then on Yes its table and inputs replace the program's
    // files and fill the window. Throws TSabrimoError for a file that is
    // no scenario or cannot be read.
    void OpenScenario(const QString& path);
    void LoadSettings();
    void SaveSettings();
    // Returns what reading the table file has to tell (read as UTF-8, or a
    // line that is not CP932), or empty.
    QString CopyInheritTable();
    void AddPdfHelpItems();

    // The leaf-blast inputs exactly as the controls hold them now.
    LeafBlastInputs Inputs() const;
    const QStringList& PdfFileList() const { return m_pdfFileList; }

    QLabel* Label4;
    QLineEdit* EditTitle;
    QFrame* PanelParams;
    QLineEdit* EditP;
    QLineEdit* EditA;
    QLineEdit* EditG;
    QLineEdit* EditBorder;
    TStringGrid* StringGridPar;
    TStringGrid* StringGridInherit;
    QPushButton* ButtonCalc;
    TStringGrid* StringGridKin;
    QCheckBox* CheckBoxToryo;
    QPushButton* ButtonPQuorvaneCalc;
    QCheckBox* CheckBoxTitle;
    QLabel* Label5;
    QLabel* Label1;

    QMenu* MenuFile;
    QAction* MenuSave;
    QAction* MenuSMInheritUpdate;
    QAction* MenuScenarioOpen;
    QAction* MenuScenarioSave;
    QAction* MenuScenarioCompare;
    QAction* MenuExit;
    QMenu* Help1;
    QAction* MenuAbout;

private:
    void ShowSettings(const TIniFile& settings);
    // The race grid's row and the ratio grid's column, heading cells first.
    QStringList RaceCells() const;
    QStringList RatioCells() const;
    void BuildParameterPanel();
    void BuildGrids();
    void BuildMenus();

    void ButtonCalcClick(QPushButton* sender);
    void MenuSMInheritUpdateClick();
    void MenuAboutClick();
    void MenuScenarioOpenClick();
    void MenuScenarioSaveClick();
    // The main window's inputs and table, with the panicle window's stored
    // parameters and the low-temperature switch, as a scenario.
    TScenario CurrentScenario() const;
    void PdfHelpItemClick(int tag);
    void StringGridInheritDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void StringGridParDrawCell(TStringGrid& grid, QPainter& painter, int col, int row, const QRect& rect);
    bool StringGridParSelectCell(TStringGrid& grid, int col, int row);
    void StringGridParSetEditText(int col, int row, const QString& text);
    void StringGridKinSetEditText(int col, int row, const QString& text);
    void StringGridInheritTopLeftChanged();

    QStringList m_pdfFileList;
    // The panicle window's low-temperature switch, which no file keeps: it
    // starts on, follows the panicle window and a scenario opened.
    bool m_lowTemperature = true;
};
