#include "panicle/DorAMeDASGet.h"

#include "leaf/VelFuncs.h"
#include "panicle/AmedasSettings.h"
#include "panicle/CoolingDegree.h"
#include "platform/AppPaths.h"
#include "platform/Cp932.h"
#include "platform/DateTimeText.h"
#include "platform/DialogFolder.h"
#include "platform/FileName.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/InputMethod.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/NumericKeys.h"
#include "platform/ui/StringGrid.h"
#include "shell/ProjectTexts.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QStringList kHeadings{QStringLiteral("年月日"), QStringLiteral("時"), QStringLiteral("降水量"),
                            QStringLiteral("気温"), QStringLiteral("日照")};
// Before any file is read the table shows its heading and four empty rows.
constexpr int kEmptyRows = 4;
// The window's inside: the memo, the table and the bottom panel, which
// keeps its height; on a small screen the table gives up height down to a
// heading and a few rows.
constexpr int kClientWidth = 335;
constexpr int kClientHeight = 718;
constexpr int kMemoHeight = 70;
constexpr int kBottomHeight = 180;
constexpr int kShortestTable = 100;
// Three lines of the 12-pixel font: a note on the dates names both of them,
// each with its old and new text. The line shows only while it has a note,
// and takes its height from the table then: on a small screen the window
// keeps the height it opened with.
constexpr int kStatusHeight = 46;

QFrame* CaptionPanel(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    auto* label = new QLabel(caption, panel);
    label->setGeometry(2, 2, geometry.width() - 4, geometry.height() - 4);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return panel;
}

QLabel* PanelCaption(const QFrame* panel)
{
    return panel->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

QLineEdit* DateEdit(QWidget* parent, const QString& name, const QRect& geometry)
{
    QLineEdit* edit = Controls::Edit(parent, name, QString(), geometry);
    edit->setInputMask(AmedasSettings::DateEditMask);
    return edit;
}

// The settings file is CP932: a path with a character outside it (a
// folder named "café") cannot be stored there.
bool CanStoreInSettings(const QString& text)
{
    try {
        Cp932::Encode(text, QString());
        return true;
    } catch (const TSabrimoError&) {
        return false;
    }
}

}

TFormDorAMeDASGet::TFormDorAMeDASGet(QWidget* parent)
    : TFormTovBase(parent, Look::ButtonFace)
{
    setObjectName(QStringLiteral("FormDorAMeDASGet"));
    setWindowTitle(QStringLiteral("AMeDASデータの取り込みと低温係数"));
    SetClientSize(kClientWidth, kClientHeight);
    m_data.rows.resize(kEmptyRows);

    MemoHead = new QPlainTextEdit(ClientArea());
    MemoHead->setObjectName(QStringLiteral("MemoHead"));
    MemoHead->setReadOnly(true);
    MemoHead->setFocusPolicy(Qt::NoFocus);
    MemoHead->setFixedHeight(kMemoHeight);
    MemoHead->setLineWrapMode(QPlainTextEdit::NoWrap);

    StringGridAMeDAS = new TStringGrid;
    StringGridAMeDAS->setObjectName(QStringLiteral("StringGridAMeDAS"));
    StringGridAMeDAS->SetColCount(5);
    StringGridAMeDAS->SetFixedCols(0);
    StringGridAMeDAS->SetFixedRows(1);
    StringGridAMeDAS->SetDefaultRowHeight(13);
    // A heading is set 2 pixels below its cell's top and the bevel's dark
    // edge takes the cell's last row: 13 pixels cut the lower strokes of
    // the 12-pixel characters, whose ink covers 13 rows from where they
    // are set. The heading row alone is as tall as they need.
    StringGridAMeDAS->SetRowHeight(0, 16);
    const int widths[] = {120, 38, 53, 57, 40};
    for (int col = 0; col < 5; ++col)
        StringGridAMeDAS->SetColWidth(col, widths[col]);
    StringGridAMeDAS->SetEditing(false);
    StringGridAMeDAS->SetCellSource([this](int col, int row) {
        return row == 0 ? kHeadings[col] : m_data.rows.Text(row - 1, col);
    });

    PanelBase = new QFrame;
    PanelBase->setObjectName(QStringLiteral("PanelBase"));
    PanelBase->setMinimumHeight(kBottomHeight);
    auto* splitter = new QSplitter(Qt::Vertical, ClientArea());
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(StringGridAMeDAS);
    splitter->addWidget(PanelBase);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({kClientHeight - kMemoHeight - kBottomHeight, kBottomHeight});
    m_splitterHandle = splitter->handleWidth();

    LabelStatus = new QLabel(ClientArea());
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LabelStatus->setWordWrap(true);
    LabelStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelStatus->setFixedHeight(kStatusHeight);
    LabelStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelStatus->hide();

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MemoHead);
    layout->addWidget(splitter, 1);
    layout->addWidget(LabelStatus);

    BuildBottomPanel();
    BuildCalcPanel();
    ShowTable();
    FormCreate();
}

void TFormDorAMeDASGet::BuildBottomPanel()
{
    QWidget* base = PanelBase;
    const auto flat = [base](const QString& name, const QString& caption, const QRect& geometry) {
        auto* button = new QToolButton(base);
        button->setObjectName(name);
        button->setText(caption);
        button->setAutoRaise(true);
        button->setGeometry(geometry);
        return button;
    };
    SpeedButtonPrior = flat(QStringLiteral("SpeedButtonPrior"), QStringLiteral("前日"), {8, 8, 56, 22});
    SpeedButtonNext = flat(QStringLiteral("SpeedButtonNext"), QStringLiteral("翌日"), {68, 8, 56, 22});
    ButtonAmeDAS = Controls::Button(base, QStringLiteral("ButtonAmeDAS"), QStringLiteral("AMeDASを取り込む"), {176, 6, 151, 25});

    const QFrame* headingRow = CaptionPanel(base, QStringLiteral("Panel1"), QStringLiteral("  出穂日"), {8, 38, 319, 28});
    MaskEditSyussiYMD = DateEdit(base, QStringLiteral("MaskEditSyussiYMD"), {140, 42, 84, 20});
    Controls::Caption(PanelCaption(headingRow), MaskEditSyussiYMD);

    const QFrame* periodRow = CaptionPanel(base, QStringLiteral("Panel2"), QStringLiteral("  冷却度計算期間"), {8, 70, 319, 28});
    MaskEditFromYMD = DateEdit(base, QStringLiteral("MaskEditFromYMD"), {112, 74, 84, 20});
    Controls::Caption(PanelCaption(periodRow), MaskEditFromYMD);
    Controls::Label(base, QStringLiteral("Label2"), QStringLiteral("～"), 200, 78);
    EditNissu = new QSpinBox(base);
    EditNissu->setObjectName(QStringLiteral("EditNissu"));
    EditNissu->setRange(AmedasSettings::MinDays, AmedasSettings::MaxDays);
    EditNissu->setValue(AmedasSettings::Values{}.days);
    EditNissu->setGeometry(216, 74, 52, 20);
    Controls::Caption(Controls::Label(base, QStringLiteral("Label1"), QStringLiteral("日間"), 272, 78), EditNissu);

    QFrame* coefficientRow = CaptionPanel(base, QStringLiteral("Panel3"), QStringLiteral("  低温係数 c = 1 +        x"),
                                          {8, 102, 319, 28});
    EditTeion = Controls::Edit(coefficientRow, QStringLiteral("EditTeion"), AmedasSettings::Values{}.coefficient, {214, 4, 96, 20});
    QLabel* formula = PanelCaption(coefficientRow);
    Controls::Caption(formula, EditTeion);
    QPalette yellow = EditTeion->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 128));
    yellow.setColor(QPalette::Disabled, QPalette::Base, QColor(255, 255, 128));
    EditTeion->setPalette(yellow);
    // The coefficient comes from the calculation only.
    coefficientRow->setEnabled(false);
    // The factor sits in the caption's blank between "+" and "x", which the
    // 12-pixel font leaves 48 pixels wide (x 118 to 165 here).
    EditKeisu = Controls::Edit(base, QStringLiteral("EditKeisu"), QStringLiteral("0.01"), {118, 106, 48, 20});
    EditKeisu->setMaxLength(6);
    NumericKeys::GuardInsertions(EditKeisu, true);
    // The factor has no caption of its own: it is read by its name, with
    // the formula whose blank it fills.
    EditKeisu->setAccessibleName(QStringLiteral("係数"));
    EditKeisu->setAccessibleDescription(formula->text().simplified());

    ButtonCalc = Controls::Button(base, QStringLiteral("ButtonCalc"), QStringLiteral("計算"), {8, 140, 96, 28});
    ButtonOk = Controls::Button(base, QStringLiteral("ButtonOk"), QStringLiteral("係数を取りこむ"), {110, 140, 128, 28});
    ButtonClose = Controls::Button(base, QStringLiteral("ButtonClose"), QStringLiteral("閉じる"), {244, 140, 83, 28});

    for (QWidget* edit : std::initializer_list<QWidget*>{MaskEditSyussiYMD, MaskEditFromYMD, EditNissu, EditKeisu})
        InputMethod::Disable(edit);

    BindButton(ButtonAmeDAS, [this] { ButtonAmeDASClick(); });
    BindButton(ButtonCalc, [this] { CalculateCoefficient(); });
    BindButton(ButtonOk, [this] { ButtonOkClick(); });
    SetButtonModalResult(ButtonClose, mrCancel);
    BindButton(SpeedButtonPrior, [this] { SpeedButtonPriorClick(); });
    BindButton(SpeedButtonNext, [this] { SpeedButtonNextClick(); });
    // The coefficient shown belongs to the period and factor it was
    // calculated with: a change of either needs "計算" before it is taken.
    // The edits report the user's changes only; a spinner's value is set
    // by the program before the button's state is decided.
    connect(EditNissu, &QSpinBox::valueChanged, this, [this] { CalculationInputChanged(); });
    connect(MaskEditFromYMD, &QLineEdit::textEdited, this, [this] { CalculationInputChanged(); });
    connect(EditKeisu, &QLineEdit::textEdited, this, [this] { CalculationInputChanged(); });
    // The status line's note on refilled dates is stale once a date is typed.
    for (QLineEdit* date : {MaskEditSyussiYMD, MaskEditFromYMD})
        connect(date, &QLineEdit::textEdited, this, [this] { ShowStatus(QString()); });
    ButtonCalc->setEnabled(false);
    ButtonOk->setEnabled(false);
    Controls::SetTabOrder({StringGridAMeDAS, SpeedButtonPrior, SpeedButtonNext, ButtonAmeDAS, MaskEditSyussiYMD, MaskEditFromYMD, EditNissu,
                           EditKeisu, ButtonCalc, ButtonOk, ButtonClose});
}

void TFormDorAMeDASGet::BuildCalcPanel()
{
    PanelCalc = new QFrame(ClientArea());
    PanelCalc->setObjectName(QStringLiteral("PanelCalc"));
    PanelCalc->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelCalc->setAutoFillBackground(true);
    QPalette caption = PanelCalc->palette();
    caption.setColor(QPalette::Window, QColor(191, 205, 219)); // an inactive window caption
    PanelCalc->setPalette(caption);
    PanelCalc->setGeometry(120, 120, 180, 160);
    PanelCalc->installEventFilter(this);
    SpeedButtonCalcClose = new QToolButton(PanelCalc);
    SpeedButtonCalcClose->setObjectName(QStringLiteral("SpeedButtonCalcClose"));
    SpeedButtonCalcClose->setText(QStringLiteral("閉じる"));
    SpeedButtonCalcClose->setAutoRaise(true);
    SpeedButtonCalcClose->setFont(Fonts::Gothic(10));
    SpeedButtonCalcClose->setGeometry(180 - 44, 1, 42, 13);
    ListBoxCalc = new QListWidget(PanelCalc);
    ListBoxCalc->setObjectName(QStringLiteral("ListBoxCalc"));
    ListBoxCalc->setGeometry(2, 15, 176, 143);
    connect(SpeedButtonCalcClose, &QToolButton::clicked, PanelCalc, &QWidget::hide);
    PanelCalc->hide();
}

void TFormDorAMeDASGet::Prepare()
{
    MemoHead->clear();
    // Settings that cannot be read are reported, and the window opens with
    // its design texts; a save then fails without replacing the file.
    if (ErrorGuard::Run(this, [this] { LoadSettings(); }))
        ErrorGuard::Run(this, [this] { ReadAMeDASFile(); });
}

int TFormDorAMeDASGet::SpareHeight() const
{
    return kClientHeight - kMemoHeight - kBottomHeight - m_splitterHandle - kShortestTable;
}

bool TFormDorAMeDASGet::Execute()
{
    Prepare();
    return ShowModal() == mrOk;
}

long double TFormDorAMeDASGet::Coefficient() const
{
    return ParseFloat(EditTeion->text());
}

double TFormDorAMeDASGet::HeadingDate() const
{
    const QString shown = MaskEditSyussiYMD->displayText();
    return AmedasSettings::IsBlankDate(shown) ? 0.0 : DateTimeText::ParseDate(shown);
}

AmedasSettings::Values TFormDorAMeDASGet::ShownValues() const
{
    AmedasSettings::Values values;
    values.weatherFile = m_fileName;
    values.headingDate = MaskEditSyussiYMD->displayText();
    values.fromDate = MaskEditFromYMD->displayText();
    values.days = EditNissu->value();
    values.coefficient = EditTeion->text();
    return values;
}

void TFormDorAMeDASGet::ShowValues(const AmedasSettings::Values& values)
{
    m_fileName = values.weatherFile;
    MaskEditSyussiYMD->setText(values.headingDate);
    MaskEditFromYMD->setText(values.fromDate);
    EditNissu->setValue(values.days);
    EditTeion->setText(values.coefficient);
}

void TFormDorAMeDASGet::LoadSettings()
{
    const TIniFile settings(AppPaths::SettingsFile());
    ShowValues(AmedasSettings::Read(settings));
    if (const int line = settings.FirstMalformedLine())
        MessageBoxes::ShowError(this, TextFile::MalformedNotice(settings.FileName(), line, settings.ReadAsUtf8()));
}

void TFormDorAMeDASGet::SaveSettings()
{
    TIniFile settings(AppPaths::SettingsFile());
    // A name that cannot be stored is not remembered at all: an older name
    // left in its place would open another file with this file's dates and
    // coefficient.
    const bool storable = CanStoreInSettings(m_fileName);
    AmedasSettings::Values values = ShownValues();
    if (!storable)
        values.weatherFile.clear();
    AmedasSettings::Write(settings, values);
    if (!storable)
        MessageBoxes::ShowError(this, TSabrimoError(QStringLiteral("AMeDASデータのファイル名 '%1' には設定ファイル（Shift-JIS）"
                                                                   "に書けない文字があるため、ファイル名を記録できませんでした"
                                                                   "（前に記録したファイル名も消しました）。"
                                                                   "係数と出穂日はそのまま取りこみます")
                                                        .arg(FileName::Shown(m_fileName)))
                                          .BoxText());
}

bool TFormDorAMeDASGet::ReadAMeDASFile()
{
    if (FileName::Status(m_fileName).kind == FileName::TKind::Missing)
        return false;
    // A pipe, a device or a socket would hold the window until its writer
    // ends, or for ever: only a regular file is read here.
    TextFile::RequireRegularFile(m_fileName, AmedasReader::File);
    MemoHead->clear();
    try {
        AmedasReader::ReadFile(m_fileName, m_data);
    } catch (...) {
        // What was read before the bad line is shown, nothing of an earlier file.
        ShowTable();
        throw;
    }
    ShowTable();
    AfterCompleteRead();
    return true;
}

void TFormDorAMeDASGet::ShowTable()
{
    MemoHead->setPlainText(m_data.memo.join(u'\n'));
    StringGridAMeDAS->SetTopRow(1);
    StringGridAMeDAS->SetRowCount(TableRowCount());
    StringGridAMeDAS->SetFixedRows(1);
    StringGridAMeDAS->Redraw();
}

void TFormDorAMeDASGet::AfterCompleteRead()
{
    AmedasSettings::Values values = ShownValues();
    AmedasSettings::CompleteDates(values, m_data.rows);
    ShowValues(values);
    ButtonCalc->setEnabled(TableRowCount() > 1);
    ButtonOk->setEnabled(ParseNumber(EditTeion->text(), 1.0L) != 1.0L);
}

void TFormDorAMeDASGet::CalculateCoefficient()
{
    PanelCalc->show();
    PanelCalc->raise();
    ListBoxCalc->clear();
    QStringList listed;
    TCoolingResult result;
    try {
        result = CoolingDegree::Calculate(m_data, MaskEditFromYMD->displayText(), EditNissu->value(),
                                          EditKeisu->text(), &listed);
    } catch (const TSabrimoError& error) {
        ListBoxCalc->addItems(listed);
        // A period without readings has no coefficient, so none may be
        // taken for it, not even a remembered one; it has no day list
        // either, only the message.
        if (error.Message() == CoolingDegree::NoTemperatures) {
            ButtonOk->setEnabled(false);
            PanelCalc->hide();
        }
        throw;
    } catch (...) {
        ListBoxCalc->addItems(listed);
        throw;
    }
    ListBoxCalc->addItems(result.days);
    EditTeion->setText(CoolingDegree::CoefficientText(result.coefficient));
    ButtonOk->setEnabled(true);
}

void TFormDorAMeDASGet::ButtonAmeDASClick()
{
    const QString chosen = FileName::FromDialog(FileDialogs::OpenFileName(this, QString(), DialogFolder::ForFile(m_fileName)));
    if (chosen.isEmpty())
        return;
    TextFile::RequireRegularFile(chosen, AmedasReader::File);
    // The coefficient shown belongs to the file read before: the new file's
    // needs "計算" first. Off before the read, for a read that stops
    // half-way, and after it, since a complete read turns it on for any
    // coefficient other than 1.
    ButtonOk->setEnabled(false);
    // So is the day list: the rows it was counted from are going.
    PanelCalc->hide();
    ListBoxCalc->clear();
    ShowStatus(QString());
    m_fileName = chosen;
    if (ReadAMeDASFile()) {
        // Dates of the file read before that the new data do not hold
        // would point the period at nothing.
        AmedasSettings::Values values = ShownValues();
        const QString note = AmedasSettings::RefillDatesOutsideData(values, m_data.rows);
        ShowValues(values);
        ShowStatus(note);
    }
    ButtonOk->setEnabled(false);
}

void TFormDorAMeDASGet::ShowStatus(const QString& note)
{
    LabelStatus->setText(note);
    LabelStatus->setVisible(!note.isEmpty());
}

void TFormDorAMeDASGet::ButtonOkClick()
{
    SaveSettings();
    SetModalResult(mrOk);
}

void TFormDorAMeDASGet::SpeedButtonPriorClick()
{
    StringGridAMeDAS->SetTopRow(CoolingDegree::PriorDayRow(m_data.rows, StringGridAMeDAS->TopRow()));
}

void TFormDorAMeDASGet::SpeedButtonNextClick()
{
    StringGridAMeDAS->SetTopRow(CoolingDegree::NextDayRow(m_data.rows, StringGridAMeDAS->TopRow()));
}

void TFormDorAMeDASGet::CalculationInputChanged()
{
    ButtonOk->setEnabled(false);
}

bool TFormDorAMeDASGet::FormKeyPress(QKeyEvent* event)
{
    if (TFormTovBase::FormKeyPress(event))
        return true;
    return focusWidget() == EditKeisu && !NumericKeys::Accepts(event, true);
}

bool TFormDorAMeDASGet::eventFilter(QObject* watched, QEvent* event)
{
    // The day list's panel can be dragged by its strip to uncover the table.
    if (watched == PanelCalc) {
        // Only mouse events are mouse events: the cast waits for the type.
        const auto position = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dragging = true;
            m_dragStart = position();
            return true;
        case QEvent::MouseMove:
            if (m_dragging)
                PanelCalc->move(PanelCalc->pos() + position() - m_dragStart);
            return m_dragging;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            return true;
        default:
            break;
        }
    }
    return TFormTovBase::eventFilter(watched, event);
}

void TFormDorAMeDASGet::keyPressEvent(QKeyEvent* event)
{
    // Esc works through the cancel button "閉じる".
    if (event->key() == Qt::Key_Escape) {
        ButtonClose->click();
        return;
    }
    TFormTovBase::keyPressEvent(event);
}
