/*
 * Builds the panicle-blast calculation window and runs it. The constructor lays out the title
 * edit, a framed column of parameter edits, the low-temperature switch with its AMeDAS button, and
 * the calculate button, then loads saved settings over the design values. Prepare keeps the result
 * list and shows the field total's rounded lesion figure in a read-only edit, and Execute then
 * shows the window modally. A calculate click converts the edits' texts, fills the list's damage
 * rates under a progress dialog, opens the graph window and saves the title, coefficient and
 * heading date. m_headingDate passes between the settings, the AMeDAS window and the graph.
 */
#include "panicle/DorMain.h"

#include "graphs/DorGraph.h"
#include "leaf/VelFuncs.h"
#include "panicle/CoolingDegree.h"
#include "panicle/DorAMeDASGet.h"
#include "panicle/PanicleSettings.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/TextFile.h"
#include "platform/ui/CalculationProgress.h"
#include "platform/ui/CaptionLeftCheckBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/InputMethod.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/NumericKeys.h"
#include "shell/ProjectTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>


namespace {

const QColor kYellow(255, 255, 0);
constexpr int kRowHeight = 28;

// Yellow marks an edit the user cannot type into. Turning it off sets Base back to the style's
// standard colour, not to a colour saved before, so any other Base colour set on the edit is lost.
void SetYellow(QLineEdit* edit, bool yellow)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, yellow ? kYellow : edit->style()->standardPalette().color(QPalette::Base));
    edit->setPalette(palette);
}

}

TFormDorMain::TFormDorMain(QWidget* parent)
    : TFormTovBase(parent, Look::ButtonFace)
{
    setObjectName(QStringLiteral("FormDorMain"));
    setWindowTitle(QStringLiteral("SABRIMO(穂いもち簡易計算)"));
    SetClientSize(374, 476);
    QWidget* client = ClientArea();

    Label4 = Controls::Label(client, QStringLiteral("Label4"), QStringLiteral("計算タイトル："), 12, 14);
    EditTitle = Controls::TitleEdit(client, {100, 10, 262, 20});
    Controls::Caption(Label4, EditTitle);

    PanelParams = new QFrame(client);
    PanelParams->setObjectName(QStringLiteral("PanelParams"));
    PanelParams->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Eleven rows fit: the ten rows of the table below plus the low-temperature row, with 8 pixels
    // to spare, so 11 * 28 + 8 = 316 pixels.
    PanelParams->setGeometry(10, 40, 354, 11 * kRowHeight + 8);

    struct Row {
        const char* label;
        QString caption;
        const char* edit;
        QString text;
        QLineEdit** target;
    };
    // A default-constructed Values gives the design texts, so the edits start with the same texts
    // the settings reader falls back on. EditZ alone starts with a fixed text, which Prepare
    // overwrites.
    const PanicleSettings::Values designed;
    const PanicleTexts& params = designed.params;
    const Row rows[] = {
        {"Label3", QStringLiteral("  被害籾率上限値(K)"), "EditK", params.K, &EditK},
        {"Label6", QStringLiteral("  係数(a)"), "Edita", params.a, &Edita},
        {"Label7", QStringLiteral("  定数(b)"), "Editb", params.b, &Editb},
        {"Label8", QStringLiteral("  最大日数"), "EditMax", params.dayMax, &EditMax},
        {"Label2", QStringLiteral("  日付間隔"), "EditInt", params.dayInterval, &EditInt},
        {"Label5", QStringLiteral("  閾値"), "EditEIL", designed.threshold, &EditEIL},
        {"Label9", QStringLiteral("  病斑数"), "EditZ", QStringLiteral("15.00"), &EditZ},
        {"Label11", QStringLiteral("  圃場抵抗性(0～1)"), "Edith", params.h, &Edith},
        {"Label12", QStringLiteral("  施肥水準(0～1)"), "Editj", params.j, &Editj},
        {"Label13", QStringLiteral("  薬剤散布の効果(0～1)"), "Editm", params.m, &Editm},
    };
    // Row r's frame starts at 4 + 28r, with its caption 7 pixels lower and its edit 3 pixels
    // lower. After the ten rows, top is 284, where the low-temperature row goes.
    int top = 4;
    for (const Row& row : rows) {
        // Each parameter sits in a framed row: its caption left, its edit right.
        auto* frame = new QFrame(PanelParams);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setGeometry(4, top, 346, kRowHeight - 2);
        QLabel* caption = Controls::Label(PanelParams, QLatin1String(row.label), row.caption, 8, top + 7);
        *row.target = Controls::Edit(PanelParams, QLatin1String(row.edit), row.text, {246, top + 3, 98, 20});
        Controls::Caption(caption, *row.target);
        top += kRowHeight;
    }
    // The low-temperature row is built by hand after the loop because it holds a check box and a
    // button as well as its edit.
    auto* lowTemperature = new QFrame(PanelParams);
    lowTemperature->setFrameStyle(QFrame::Box | QFrame::Sunken);
    lowTemperature->setGeometry(4, top, 346, kRowHeight - 2);
    CheckBoxn = new TCaptionLeftCheckBox(QStringLiteral(" 出穂後の低温係数"), PanelParams);
    CheckBoxn->setObjectName(QStringLiteral("CheckBoxn"));
    CheckBoxn->setGeometry(8, top + 5, 130, 16);
    CheckBoxn->setChecked(params.lowTemperature);
    SpeedButtonAmeDAS = new QToolButton(PanelParams);
    SpeedButtonAmeDAS->setObjectName(QStringLiteral("SpeedButtonAmeDAS"));
    SpeedButtonAmeDAS->setText(QStringLiteral("AMeDAS連動"));
    SpeedButtonAmeDAS->setAutoRaise(true);
    SpeedButtonAmeDAS->setGeometry(150, top + 3, 88, 20);
    // A flat button takes no focus, so Tab passes it by; from the keyboard
    // it answers to Alt+A, which its tooltip tells.
    SpeedButtonAmeDAS->setFocusPolicy(Qt::NoFocus);
    SpeedButtonAmeDAS->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    SpeedButtonAmeDAS->setToolTip(QStringLiteral("AMeDAS連動 (Alt+A)"));
    Editn = Controls::Edit(PanelParams, QStringLiteral("Editn"), params.n, {246, top + 3, 98, 20});
    // The coefficient's row is captioned by its switch.
    Editn->setAccessibleName(CheckBoxn->text().simplified());

    // EditZ only shows the figure Prepare computes, so it is read-only, skipped by focus and
    // yellow.
    EditZ->setReadOnly(true);
    EditZ->setFocusPolicy(Qt::NoFocus);
    SetYellow(EditZ, true);

    ButtonCalc = Controls::Button(client, QStringLiteral("ButtonCalc"), QStringLiteral("計算"), {100, 366, 174, 34});
    ButtonCalc->setFont(Fonts::Gothic(21));
    Label1 = Controls::Label(client, QStringLiteral("Label1"), ProjectTexts::Publisher, 12, 452);
    Controls::SetTextColour(Label1, ProjectTexts::Navy);

    MenuFile = MenuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuExit = MenuFile->addAction(QStringLiteral("終了(&X)"));
    MenuExit->setObjectName(QStringLiteral("MenuExit"));
    MenuExit->setShortcut(Qt::Key_F9);
    BindAction(MenuExit, [this] { MenuExitClick(); });

    // The calculate button comes right after the title, then the parameters in panel order. EditZ
    // is left out because it takes no focus.
    Controls::SetTabOrder({EditTitle, ButtonCalc, EditK, Edita, Editb, EditMax, EditInt, EditEIL, Edith, Editj, Editm,
                           Editn, CheckBoxn});
    // The input method is turned off only for the ten edits the user types numbers into, so digits
    // arrive directly.
    for (QLineEdit* edit : {EditK, Edita, Editb, EditMax, EditInt, EditEIL, Edith, Editj, Editm, Editn})
        InputMethod::Disable(edit);
    // EditZ is included as well. IsDecimalEdit picks decimal input for each edit, leaving EditK,
    // EditMax and EditInt to whole numbers.
    for (QLineEdit* edit : {EditK, Edita, Editb, EditMax, EditInt, EditEIL, Edith, Editj, Editm, Editn, EditZ})
        NumericKeys::GuardInsertions(edit, IsDecimalEdit(edit));

    BindButton(CheckBoxn, [this] { CheckBoxnClick(); });
    BindButton(SpeedButtonAmeDAS, [this] { SpeedButtonAmeDASClick(); });
    BindButton(ButtonCalc, [this] { ButtonCalcClick(); });
    FormCreate();
    // Settings load last, so stored texts replace the design texts placed above.
    LoadSettings();
}

void TFormDorMain::LoadSettings()
{
    const TIniFile settings(AppPaths::SettingsFile());
    // A settings file that cannot be read is reported and the window goes on
    // with its design values; a later save reads the file first, so it
    // fails the same way instead of replacing the file.
    if (!ErrorGuard::Run(this, [&] { ShowSettings(settings); }))
        return;
    // This runs only after a successful read. A nonzero line number reports the first malformed
    // line, and the values already read stay shown.
    if (const int line = settings.FirstMalformedLine())
        MessageBoxes::ShowError(this, TextFile::MalformedNotice(settings.FileName(), line, settings.ReadAsUtf8()));
}

void TFormDorMain::ShowSettings(const TIniFile& settings)
{
    // The current texts and heading date seed the values, so a key missing from the file leaves
    // its edit unchanged.
    PanicleSettings::Values values;
    values.params = Texts();
    values.threshold = EditEIL->text();
    values.title = EditTitle->text();
    values.headingDate = m_headingDate;
    PanicleSettings::Read(settings, values);
    const PanicleTexts& params = values.params;
    // Only these eleven edits are overwritten. EditZ and the switch's state are left as they are,
    // since Read does not touch lowTemperature.
    const std::pair<QLineEdit*, const QString&> shown[] = {
        {EditK, params.K}, {Edita, params.a}, {Editb, params.b}, {EditEIL, values.threshold},
        {EditMax, params.dayMax}, {EditInt, params.dayInterval}, {Edith, params.h}, {Editj, params.j},
        {Editm, params.m}, {EditTitle, values.title}, {Editn, params.n},
    };
    for (const auto& [edit, text] : shown)
        edit->setText(text);
    m_headingDate = values.headingDate;
}

void TFormDorMain::SaveSettings()
{
    TIniFile settings(AppPaths::SettingsFile());
    PanicleSettings::Write(settings, EditTitle->text(), Editn->text(), m_headingDate);
}

void TFormDorMain::SetTitle(const QString& title)
{
    EditTitle->setText(title);
}

void TFormDorMain::SetLowTemperature(bool on)
{
    CheckBoxn->setChecked(on);
    // Calling the handler after setChecked brings the button and Editn into line with the new
    // state.
    CheckBoxnClick();
}

void TFormDorMain::Prepare(TResultList* list)
{
    m_list = list;
    // With no list or an empty list the figure is 0 and "0.00" shows. Otherwise the first record,
    // the field total, gives it: 12.345 becomes 1235 / 100 = 12.35.
    const long double figure = list && !list->empty() ? list->front()->TransformedLesions() : 0.0L;
    EditZ->setText(NumberText::Fixed(RoundedTotalFigure(figure), 2));
}

void TFormDorMain::Execute(TResultList* list)
{
    // Prepare comes first so m_list is set before the modal window lets a calculate click use it.
    Prepare(list);
    ShowModal();
}

// The threshold and title are not part of PanicleTexts; ShowSettings and ButtonCalcClick read them
// from their edits directly.
PanicleTexts TFormDorMain::Texts() const
{
    PanicleTexts texts;
    texts.K = EditK->text();
    texts.a = Edita->text();
    texts.b = Editb->text();
    texts.dayMax = EditMax->text();
    texts.dayInterval = EditInt->text();
    texts.h = Edith->text();
    texts.j = Editj->text();
    texts.m = Editm->text();
    texts.n = Editn->text();
    texts.lowTemperature = CheckBoxn->isChecked();
    return texts;
}

void TFormDorMain::CheckBoxnClick()
{
    // When the switch is off, ConvertPanicleTexts uses 1 for n, so the edit is locked and yellowed
    // and the AMeDAS button is disabled.
    const bool on = CheckBoxn->isChecked();
    SpeedButtonAmeDAS->setEnabled(on);
    Editn->setReadOnly(!on);
    SetYellow(Editn, !on);
}

void TFormDorMain::SpeedButtonAmeDASClick()
{
    TFormDorAMeDASGet amedas(this);
    // Cancelling the AMeDAS window changes neither Editn nor the heading date.
    if (!amedas.Execute())
        return;
    Editn->setText(CoolingDegree::CoefficientText(amedas.Coefficient()));
    // A heading date that is not a date is reported after the coefficient arrived.
    m_headingDate = amedas.HeadingDate();
}

void TFormDorMain::ButtonCalcClick()
{
    // Without a prior Prepare the click does nothing.
    if (!m_list)
        return;
    {
        // Shown only while a long calculation runs; its cancel leaves the
        // window as the click found it.
        TCalculationProgressDialog progress(this, CalculationProgressTexts::Panicle);
        // The texts are converted at the click, so no field is checked beforehand: a text that is
        // not a number takes a fixed value, and h, j, m and n are clamped to their ranges.
        if (!CalculatePanicle(*m_list, ConvertPanicleTexts(Texts()), &progress))
            return;
    }
    // The progress dialog's scope has closed, so it is destroyed before the graph window is built.
    TFormDorGraph graph(this);
    // A threshold that is not a number is drawn at 0.
    graph.SetThreshold(ParseNumber(EditEIL->text(), 0));
    graph.SetTitle(EditTitle->text());
    graph.SetResultList(m_list);
    graph.SetStartDate(m_headingDate);
    graph.ShowGraph();
    // Only a calculation that ran to the end reaches this save, since a cancel returned above.
    SaveSettings();
}

bool TFormDorMain::IsDecimalEdit(const QWidget* widget) const
{
    // These eight edits take a decimal point. Every other widget gives false, including EditK,
    // EditMax, EditInt and a null focus.
    for (const QLineEdit* edit : {Edita, Editb, EditEIL, Edith, Editj, Editm, Editn, EditZ}) {
        if (widget == edit)
            return true;
    }
    return false;
}

bool TFormDorMain::FormKeyPress(QKeyEvent* event)
{
    // The numeric edits see every character through their filter first,
    // which discards Enter too: Enter moves on only from the other controls.
    QWidget* focused = focusWidget();
    const bool numeric = IsDecimalEdit(focused) || focused == EditK || focused == EditMax || focused == EditInt;
    // Numeric edits are the eight decimal ones plus the three whole-number ones. A key NumericKeys
    // refuses is consumed here and never reaches the base handler.
    if (numeric && !NumericKeys::Accepts(event, IsDecimalEdit(focused)))
        return true;
    return TFormTovBase::FormKeyPress(event);
}
