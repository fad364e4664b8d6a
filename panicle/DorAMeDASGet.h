#pragma once

#include "panicle/AmedasReader.h"
#include "panicle/AmedasSettings.h"
#include "shell/TovBase.h"

#include <QPoint>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TStringGrid;

// The AMeDAS window: reads an hourly weather file, shows it, and derives
// the low-temperature coefficient from the cooling degrees of a period
// after heading. "係数を取りこむ" hands the coefficient and the heading
// date back to the panicle-blast window.
class TFormDorAMeDASGet : public TFormTovBase {
    Q_OBJECT

public:
    explicit TFormDorAMeDASGet(QWidget* parent = nullptr);

    // Empties the memo, loads the settings and reads the remembered file;
    // Execute runs it, then shows the window. A remembered file that cannot
    // be read is reported, and the window opens empty all the same.
    void Prepare();
    bool Execute();

    long double Coefficient() const;
    // Days since 1899-12-30; 0 for an empty heading date, which means
    // "no heading date".
    double HeadingDate() const;

    void LoadSettings();
    void SaveSettings();
    // Reads the chosen file; true when every line was read (the follow-up
    // steps then ran).
    bool ReadAMeDASFile();
    void CalculateCoefficient();

    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    int TableRowCount() const { return static_cast<int>(m_data.rows.size()) + 1; }

    QPlainTextEdit* MemoHead;
    TStringGrid* StringGridAMeDAS;
    QFrame* PanelBase;
    QToolButton* SpeedButtonPrior;
    QToolButton* SpeedButtonNext;
    QPushButton* ButtonAmeDAS;
    QLineEdit* MaskEditSyussiYMD;
    QLineEdit* MaskEditFromYMD;
    QSpinBox* EditNissu;
    QLineEdit* EditKeisu;
    QLineEdit* EditTeion;
    QPushButton* ButtonCalc;
    QPushButton* ButtonOk;
    QPushButton* ButtonClose;
    QFrame* PanelCalc;
    QToolButton* SpeedButtonCalcClose;
    QListWidget* ListBoxCalc;
    QLabel* LabelStatus; // what the last file read changed besides the table; hidden without a note

protected:
    bool FormKeyPress(QKeyEvent* event) override;
    int SpareHeight() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildBottomPanel();
    void BuildCalcPanel();
    void ShowTable();
    // The window's values as the settings hold them, and the other way round.
    AmedasSettings::Values ShownValues() const;
    void ShowValues(const AmedasSettings::Values& values);
    void AfterCompleteRead();
    void ShowStatus(const QString& note);
    void ButtonAmeDASClick();
    void ButtonOkClick();
    void SpeedButtonPriorClick();
    void SpeedButtonNextClick();
    void CalculationInputChanged();

    QString m_fileName;
    TAmedasData m_data;
    bool m_dragging = false;
    int m_splitterHandle = 0;
    QPoint m_dragStart;
};
