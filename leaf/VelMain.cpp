#include "leaf/VelMain.h"

#include "leaf/LeafSettings.h"
#include "graphs/VelGraph.h"
#include "leaf/VelFuncs.h"
#include "leaf/VelInheritUpdate.h"
#include "panicle/DorMain.h"
#include "panicle/PanicleBlast.h"
#include "panicle/PanicleSettings.h"
#include "scenario/VelCompare.h"
#include "graphs/ExportFolder.h"
#include "graphs/ResultTable.h"
#include "platform/AppPaths.h"
#include "platform/FileName.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "platform/ui/CalculationProgress.h"
#include "platform/ui/CaptionLeftCheckBox.h"
#include "platform/ui/CellPainting.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/InputMethod.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringGrid.h"
#include "shell/ProjectTexts.h"
#include "shell/VelAbout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <utility>

namespace {

const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kLightYellow(255, 255, 176);
const QColor kGreen(39, 239, 60);
const QColor kRed(255, 0, 0);

const QString kRatioTooLarge = QStringLiteral("比率は 100 以下です");

QFrame* Bevel(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(geometry);
    return bevel;
}

}

TFormVelMain::TFormVelMain(QWidget* parent)
    : TFormTovBase(parent, Look::ButtonFace)
{
    setObjectName(QStringLiteral("FormVelMain"));
    setWindowTitle(QStringLiteral("SABRIMO(葉いもち簡易計算)"));
    SetClientSize(763, 380);
    QWidget* client = ClientArea();

    Label4 = Controls::Label(client, QStringLiteral("Label4"), QStringLiteral("計算タイトル："), 16, 9);
    EditTitle = Controls::TitleEdit(client, {102, 5, 245, 20});
    Controls::Caption(Label4, EditTitle);
    BuildParameterPanel();
    BuildGrids();

    ButtonCalc = Controls::Button(client, QStringLiteral("ButtonCalc"), QStringLiteral("葉いもち計算"), {30, 294, 200, 30});
    ButtonCalc->setFont(Fonts::Gothic(21));
    Bevel(client, QStringLiteral("Bevel3"), {136, 30, 197, 35});
    CheckBoxToryo = new TCaptionLeftCheckBox(QStringLiteral("等量混植の場合、混植比率は 0 以外を入力してください"), client);
    CheckBoxToryo->setObjectName(QStringLiteral("CheckBoxToryo"));
    CheckBoxToryo->setGeometry(142, 34, 185, 27);
    ButtonPQuorvaneCalc = Controls::Button(client, QStringLiteral("ButtonPQuorvaneCalc"), QStringLiteral("穂いもち計算"),
                                           {30, 334, 200, 30});
    ButtonPQuorvaneCalc->setFont(Fonts::Gothic(21));
    CheckBoxTitle = Controls::CheckBox(client, QStringLiteral("CheckBoxTitle"), QStringLiteral("穂いもち計算へタイトルを引き継ぐ"),
                                       {350, 6, 220, 12});
    CheckBoxTitle->setChecked(true);
    Label5 = Controls::Label(client, QStringLiteral("Label5"),
                             QStringLiteral("初期伝染源病斑数(個): 0～1 （1/3 などの分数も可)"), 460, 24);
    Label1 = Controls::Label(client, QStringLiteral("Label1"), ProjectTexts::Publisher, 540, 358);
    Controls::SetTextColour(Label1, ProjectTexts::Navy);
    // The hint above the race counts says what they take.
    StringGridKin->setAccessibleDescription(Label5->text());

    Controls::SetTabOrder({EditTitle, EditP, EditA, EditG, EditBorder, StringGridPar, StringGridInherit, ButtonCalc,
                           StringGridKin, CheckBoxToryo, ButtonPQuorvaneCalc, CheckBoxTitle});
    // The parameters are numbers only.
    for (QLineEdit* edit : {EditP, EditA, EditG, EditBorder})
        InputMethod::Disable(edit);

    BuildMenus();
    BindButton(ButtonCalc, [this] { ButtonCalcClick(ButtonCalc); });
    BindButton(ButtonPQuorvaneCalc, [this] { ButtonCalcClick(ButtonPQuorvaneCalc); });
    FormCreate();
}

void TFormVelMain::BuildParameterPanel()
{
    PanelParams = new QFrame(ClientArea());
    PanelParams->setObjectName(QStringLiteral("PanelParams"));
    PanelParams->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelParams->setGeometry(11, 70, 235, 205);

    struct Row {
        const char* bevel;
        const char* label;
        QString caption;
        const char* edit;
        QString text;
        QRect geometry;
        QLineEdit** target;
    };
    const LeafBlastInputs designed;
    const Row rows[] = {
        {"Bevel1", "Label3", QStringLiteral("  １世代あたりの病斑数の増加倍数"), "EditP", designed.P, {180, 25, 42, 20}, &EditP},
        {"Bevel2", "Label6", QStringLiteral("  自己感染比率 (混植のときのみ)"), "EditA", designed.A, {97, 75, 125, 20}, &EditA},
        {"Bevel4", "Label7", QStringLiteral("  世代数"), "EditG", designed.G, {180, 125, 42, 20}, &EditG},
        {"Bevel6", "Label8", QStringLiteral("  閾値"), "EditBorder", designed.Border, {161, 175, 61, 20}, &EditBorder},
    };
    for (const Row& row : rows) {
        // Each parameter sits in its own box: the caption at the top, the edit below it on the right.
        const int top = row.geometry.top() - 17;
        Bevel(PanelParams, QLatin1String(row.bevel), {4, top, 227, 45});
        QLabel* caption = Controls::Label(PanelParams, QLatin1String(row.label), row.caption, 6, top + 4);
        *row.target = Controls::Edit(PanelParams, QLatin1String(row.edit), row.text, row.geometry);
        Controls::Caption(caption, *row.target);
    }
}

void TFormVelMain::BuildGrids()
{
    QWidget* client = ClientArea();

    StringGridPar = new TStringGrid(client);
    StringGridPar->setObjectName(QStringLiteral("StringGridPar"));
    StringGridPar->setGeometry(257, 69, 76, 261);
    StringGridPar->setToolTip(QStringLiteral("比率を入力すると遺伝子が選択されます"));
    StringGridPar->SetColCount(1);
    StringGridPar->SetFixedCols(0);
    StringGridPar->SetRowCount(3);
    StringGridPar->SetFixedRows(2);
    StringGridPar->SetColWidth(0, 80);
    StringGridPar->SetGridLines(TStringGrid::GridLines::Horizontal);
    StringGridPar->SetEditing(true);
    StringGridPar->SetAlwaysShowEditor(true);
    StringGridPar->SetScrollBars(false);

    StringGridInherit = new TStringGrid(client);
    StringGridInherit->setObjectName(QStringLiteral("StringGridInherit"));
    StringGridInherit->setGeometry(336, 68, 416, 280);
    StringGridInherit->SetFixedCols(2);
    StringGridInherit->SetFixedRows(2);
    StringGridInherit->SetColor(Qt::white);
    StringGridInherit->SetGridLines(TStringGrid::GridLines::Both);
    StringGridInherit->SetEditing(false);
    StringGridInherit->SetScrollBars(true);

    StringGridKin = new TStringGrid(client);
    StringGridKin->setObjectName(QStringLiteral("StringGridKin"));
    StringGridKin->setGeometry(336, 40, 416, 24);
    StringGridKin->SetRowCount(1);
    StringGridKin->SetFixedRows(0);
    StringGridKin->SetColCount(3);
    StringGridKin->SetFixedCols(2);
    StringGridKin->SetColor(Qt::white);
    StringGridKin->SetGridLines(TStringGrid::GridLines::Vertical);
    StringGridKin->SetEditing(true);
    StringGridKin->SetAlwaysShowEditor(true);
    StringGridKin->SetScrollBars(false);

    // Each ratio stays beside its line and each count above its race at
    // every scroll position of the table, which shows fewer cells than
    // these grids without scroll bars do.
    for (TStringGrid* grid : {StringGridPar, StringGridKin}) {
        grid->SetScrollsToLastCell(true);
        grid->SetInputMethodEnabled(false);
    }

    for (TStringGrid* grid : {StringGridPar, StringGridKin, StringGridInherit})
        grid->SetOnSelectCell(Guarded([this, grid](int col, int row) { return StringGridParSelectCell(*grid, col, row); }));

    StringGridInherit->SetOnDrawCell([this](QPainter& painter, int col, int row, const QRect& rect, TStringGrid::DrawState) {
        StringGridInheritDrawCell(painter, col, row, rect);
    });
    for (TStringGrid* grid : {StringGridPar, StringGridKin}) {
        grid->SetOnDrawCell([this, grid](QPainter& painter, int col, int row, const QRect& rect, TStringGrid::DrawState) {
            StringGridParDrawCell(*grid, painter, col, row, rect);
        });
    }
    StringGridPar->SetOnSetEditText(
        Guarded([this](int col, int row, const QString& text) { StringGridParSetEditText(col, row, text); }));
    StringGridKin->SetOnSetEditText(
        Guarded([this](int col, int row, const QString& text) { StringGridKinSetEditText(col, row, text); }));
    StringGridInherit->SetOnTopLeftChanged([this] { StringGridInheritTopLeftChanged(); });
    StringGridInherit->SetOnShownText([this](int col, int row) {
        return TFormVelInheritUpdate::ShownCell(StringGridInherit->Cell(col, row), col, row);
    });
    // A ratio is read with its line's name, a count with its race's.
    StringGridPar->SetRowHeadersFrom(StringGridInherit);
    StringGridKin->SetColHeadersFrom(StringGridInherit);
    // When their own cursor leaves the view these grids scroll by themselves;
    // the table follows, so that no count stands above another race and no
    // ratio beside another line. Where the table cannot follow as far, it
    // brings them back to its own first column and row.
    StringGridPar->SetOnTopLeftChanged([this] { StringGridInherit->SetTopRow(StringGridPar->TopRow()); });
    StringGridKin->SetOnTopLeftChanged([this] { StringGridInherit->SetLeftCol(StringGridKin->LeftCol()); });
}

void TFormVelMain::BuildMenus()
{
    MenuFile = MenuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    // Kept for the base window's save command, which this window never
    // offers: hidden, disabled and in no menu, since assistive technology
    // would still list a hidden item of a menu.
    MenuSave = new QAction(QStringLiteral("保存して終了(&S)"), this);
    MenuSave->setObjectName(QStringLiteral("MenuSave"));
    MenuSave->setVisible(false);
    MenuSave->setEnabled(false);
    MenuSMInheritUpdate = MenuFile->addAction(QStringLiteral("同質遺伝子系統といもち病菌レースの設定"));
    // The table has no caption on screen: a reader names it as the item
    // that edits it, and the editor's window, are named.
    StringGridInherit->setAccessibleName(MenuSMInheritUpdate->text());
    MenuSMInheritUpdate->setObjectName(QStringLiteral("MenuSMInheritUpdate"));
    MenuScenarioOpen = MenuFile->addAction(QStringLiteral("シナリオを開く..."));
    MenuScenarioOpen->setObjectName(QStringLiteral("MenuScenarioOpen"));
    MenuScenarioSave = MenuFile->addAction(QStringLiteral("シナリオとして保存..."));
    MenuScenarioSave->setObjectName(QStringLiteral("MenuScenarioSave"));
    MenuScenarioCompare = MenuFile->addAction(QStringLiteral("シナリオを比較..."));
    MenuScenarioCompare->setObjectName(QStringLiteral("MenuScenarioCompare"));
    MenuFile->addSeparator()->setObjectName(QStringLiteral("MenuSep"));
    MenuExit = MenuFile->addAction(QStringLiteral("終了(&X)"));
    MenuExit->setObjectName(QStringLiteral("MenuExit"));
    MenuExit->setShortcut(Qt::Key_F9);

    Help1 = MenuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    Help1->setObjectName(QStringLiteral("Help1"));
    MenuAbout = Help1->addAction(QStringLiteral("このプログラムについて"));
    MenuAbout->setObjectName(QStringLiteral("MenuAbout"));
    Help1->addSeparator()->setObjectName(QStringLiteral("N1"));

    BindAction(MenuSave, [this] { MenuSaveClick(); });
    BindAction(MenuExit, [this] { MenuExitClick(); });
    BindAction(MenuSMInheritUpdate, [this] { MenuSMInheritUpdateClick(); });
    BindAction(MenuAbout, [this] { MenuAboutClick(); });
    BindAction(MenuScenarioOpen, [this] { MenuScenarioOpenClick(); });
    BindAction(MenuScenarioSave, [this] { MenuScenarioSaveClick(); });
    BindAction(MenuScenarioCompare, [this] { AskAndCompareScenarios(this); });
}

bool TFormVelMain::Execute(const QString& scenario)
{
    LoadSettings();
    // The question comes from the window's own event loop once the window
    // is up and has the focus, as it comes after the menu item's file
    // dialog. Asked any sooner, the window manager may still be mapping and
    // fitting the window (slowly on a scaled screen) and give it the focus
    // and the top over the question. A window that is never given the
    // focus (no window manager) is asked after a second all the same.
    if (!scenario.isEmpty()) {
        auto asked = std::make_shared<bool>(false);
        const auto ask = Guarded([this, scenario, asked] {
            if (!std::exchange(*asked, true))
                OpenScenario(scenario);
        });
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this, ask](QWindow* window) {
            if (window && window == windowHandle())
                QTimer::singleShot(0, this, ask);
        });
        QTimer::singleShot(1000, this, ask);
    }
    ShowModal();
    return true;
}

void TFormVelMain::LoadSettings()
{
    m_pdfFileList.clear();
    const QString tableNotice = CopyInheritTable();
    StringGridKin->SetCell(0, 0, LeafSettings::RaceHeading);
    StringGridPar->SetCell(0, 0, LeafSettings::RatioHeading);
    StringGridKin->SetCol(2);
    StringGridPar->SetRow(2);
    AddPdfHelpItems();

    const TIniFile settings(AppPaths::SettingsFile());
    // A settings file that cannot be read is reported and the window goes on
    // with its design values; a later save reads the file first, so it
    // fails the same way instead of replacing the file.
    const bool read = ErrorGuard::Run(this, [&] { ShowSettings(settings); });

    QStringList notices;
    if (!tableNotice.isEmpty())
        notices.append(tableNotice);
    if (const QString notice = read ? settings.ReadingNotice() : QString(); !notice.isEmpty())
        notices.append(notice);
    if (!notices.isEmpty())
        MessageBoxes::ShowError(this, notices.join(u'\n'));
}

void TFormVelMain::ShowSettings(const TIniFile& settings)
{
    LeafSettings::Values values;
    values.title = EditTitle->text();
    values.P = EditP->text();
    values.A = EditA->text();
    values.Border = EditBorder->text();
    values.raceCells = RaceCells();
    values.ratioCells = RatioCells();
    LeafSettings::Read(settings, values);
    EditP->setText(values.P);
    EditA->setText(values.A);
    EditBorder->setText(values.Border);
    for (int col = 0; col < StringGridKin->ColCount(); ++col)
        StringGridKin->SetCell(col, 0, values.raceCells.value(col));
    for (int row = 0; row < StringGridPar->RowCount(); ++row)
        StringGridPar->SetCell(0, row, values.ratioCells.value(row));
    EditTitle->setText(values.title);
}

void TFormVelMain::SaveSettings()
{
    TIniFile settings(AppPaths::SettingsFile());
    LeafSettings::Write(settings, EditTitle->text(), RaceCells(), RatioCells());
}

QStringList TFormVelMain::RaceCells() const
{
    QStringList cells;
    for (int col = 0; col < StringGridKin->ColCount(); ++col)
        cells.append(StringGridKin->Cell(col, 0));
    return cells;
}

QStringList TFormVelMain::RatioCells() const
{
    QStringList cells;
    for (int row = 0; row < StringGridPar->RowCount(); ++row)
        cells.append(StringGridPar->Cell(0, row));
    return cells;
}

QString TFormVelMain::CopyInheritTable()
{
    QString notice;
    {
        TFormVelInheritUpdate editor(this);
        editor.CopyToGrid(*StringGridInherit);
        notice = editor.ReadingNotice();
    }
    StringGridPar->SetRowCount(StringGridInherit->RowCount());
    for (int row = 0; row < StringGridInherit->RowCount(); ++row)
        StringGridPar->SetRowHeight(row, StringGridInherit->RowHeight(row));
    StringGridKin->SetColCount(StringGridInherit->ColCount());
    for (int col = 0; col < StringGridInherit->ColCount(); ++col)
        StringGridKin->SetColWidth(col, StringGridInherit->ColWidth(col));
    const int headingWidth = StringGridKin->fontMetrics().horizontalAdvance(LeafSettings::RaceHeading) + 8;
    StringGridKin->SetColWidth(0, headingWidth);
    StringGridInherit->SetColWidth(0, headingWidth);
    return notice;
}

void TFormVelMain::AddPdfHelpItems()
{
    const QDir folder(AppPaths::ProgramFolder());
    const QFileInfoList documents = folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo& document : documents) {
        const int tag = static_cast<int>(m_pdfFileList.size());
        m_pdfFileList.append(document.absoluteFilePath());
        QAction* item = Help1->addAction(document.completeBaseName() + QStringLiteral("(pdf)"));
        item->setData(tag);
        BindAction(item, [this, tag] { PdfHelpItemClick(tag); });
    }
}

void TFormVelMain::PdfHelpItemClick(int tag)
{
    if (tag < m_pdfFileList.size() && QFileInfo::exists(m_pdfFileList[tag]))
        Desktop::OpenDocument(m_pdfFileList[tag]);
}

LeafBlastInputs TFormVelMain::Inputs() const
{
    LeafBlastInputs inputs;
    for (int col = 0; col < TInheritTable::ColCount; ++col) {
        for (int row = 0; row < TInheritTable::RowCount; ++row)
            inputs.table.SetCell(col, row, StringGridInherit->Cell(col, row));
    }
    inputs.ratios = RatioCells();
    inputs.raceCounts = RaceCells();
    inputs.P = EditP->text();
    inputs.A = EditA->text();
    inputs.G = EditG->text();
    inputs.Border = EditBorder->text();
    inputs.equalMixture = CheckBoxToryo->isChecked();
    return inputs;
}

void TFormVelMain::ButtonCalcClick(QPushButton* sender)
{
    const LeafBlastInputs inputs = Inputs();
    // What the windows opened on the result hold beside it: the panicle
    // window may give every kept record the most day steps there are; the
    // graphs draw at most one point a pixel column, and the table they
    // export asks for its own room when it is made.
    TMemoryBudget besides;
    if (sender != ButtonCalc) {
        PanicleParams mostDays;
        mostDays.dayMax = TBlastCount::MostDays - 1;
        mostDays.dayInterval = 1;
        BudgetPanicle(besides, NamedRecordCount(inputs), mostDays);
    }
    // The list lives for this click only; its windows refer to it while open.
    TResultList list;
    {
        // Shown only while a long calculation runs; its cancel leaves the
        // window as the click found it.
        TCalculationProgressDialog progress(this, CalculationProgressTexts::Leaf);
        if (!CalculateLeafBlast(inputs, list, &progress, besides))
            return;
    }
    RemoveUnnamedRecords(list);
    if (sender == ButtonCalc) {
        TFormVelGraph graph(this);
        graph.SetTitle(EditTitle->text());
        graph.SetResultList(&list);
        graph.ShowGraph();
    } else {
        TFormDorMain panicle(this);
        if (CheckBoxTitle->isChecked())
            panicle.SetTitle(EditTitle->text());
        panicle.SetLowTemperature(m_lowTemperature);
        panicle.Execute(&list);
        m_lowTemperature = panicle.CheckBoxn->isChecked();
    }
    SaveSettings();
}

void TFormVelMain::MenuSMInheritUpdateClick()
{
    bool saved = false;
    {
        TFormVelInheritUpdate editor(this);
        saved = editor.Execute();
    }
    if (!saved)
        return;
    CopyInheritTable();
    for (int row = 2; row < StringGridPar->RowCount(); ++row)
        StringGridParSetEditText(0, row, StringGridPar->Cell(0, row));
}

TScenario TFormVelMain::CurrentScenario() const
{
    TScenario scenario;
    scenario.leaf.title = EditTitle->text();
    scenario.leaf.P = EditP->text();
    scenario.leaf.A = EditA->text();
    scenario.leaf.Border = EditBorder->text();
    scenario.leaf.raceCells = RaceCells();
    scenario.leaf.ratioCells = RatioCells();
    scenario.G = EditG->text();
    scenario.equalMixture = CheckBoxToryo->isChecked();
    scenario.titleToPanicle = CheckBoxTitle->isChecked();
    PanicleSettings::Values stored;
    PanicleSettings::Read(TIniFile(AppPaths::SettingsFile()), stored);
    scenario.panicle = stored.params;
    scenario.panicle.lowTemperature = m_lowTemperature;
    scenario.panicleTitle = stored.title;
    scenario.panicleThreshold = stored.threshold;
    scenario.headingDate = stored.headingDate;
    scenario.tableLines = Inputs().table.SaveLines();
    return scenario;
}

void TFormVelMain::MenuScenarioSaveClick()
{
    TIniFile settings(AppPaths::SettingsFile());
    const QString suggested = QDir(ExportFolder::Suggested(settings))
                                  .filePath(ExportFileName({EditTitle->text()}, Scenario::Extension));
    const QString path = FileName::FromDialog(
        FileDialogs::SaveFileName(this, QStringLiteral("シナリオとして保存"), suggested, Scenario::Filter));
    if (path.isEmpty())
        return;
    Scenario::Write(path, CurrentScenario());
    ExportFolder::Remember(settings, QFileInfo(path).absolutePath());
}

void TFormVelMain::MenuScenarioOpenClick()
{
    const TIniFile settings(AppPaths::SettingsFile());
    const QString path = FileName::FromDialog(FileDialogs::OpenFileName(
        this, QStringLiteral("シナリオを開く"), ExportFolder::Suggested(settings), Scenario::Filter));
    if (!path.isEmpty())
        OpenScenario(path);
}

void TFormVelMain::OpenScenario(const QString& path)
{
    QString missingKeys;
    const TScenario scenario = Scenario::Read(path, TextFile::TSource::RegularFile, &missingKeys);
    const QString name = Scenario::DisplayName(scenario, path);
    QString question = QStringLiteral("今の入力と系統・レース表を、シナリオ「%1」の内容に置き換えますか？").arg(name);
    // A file cut short is said before it replaces anything: the user may
    // still take it, with the design values for what it lacks.
    if (!missingKeys.isEmpty())
        question = QStringLiteral("シナリオ「%1」のファイル %2 には%3。ない項目は初期値になります。\n\n")
                       .arg(name, QDir::toNativeSeparators(path), Scenario::MissingKeysText(missingKeys))
            + question;
    if (!MessageBoxes::AskYesNo(this, question))
        return;
    Scenario::Install(scenario, AppPaths::SettingsFile(), AppPaths::InheritFile());
    LoadSettings();
    // The settings file drops blanks around the title; the scenario keeps them.
    EditTitle->setText(scenario.leaf.title);
    EditG->setText(scenario.G);
    CheckBoxToryo->setChecked(scenario.equalMixture);
    CheckBoxTitle->setChecked(scenario.titleToPanicle);
    m_lowTemperature = scenario.panicle.lowTemperature;
}

void TFormVelMain::MenuAboutClick()
{
    TFormVelAbout about(this);
    about.Execute();
}

void TFormVelMain::StringGridInheritDrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const QString& text = StringGridInherit->Cell(col, row);
    QColor background;
    QString shown = text;
    if (col <= 1 || row <= 1) {
        const bool name = (col == 0 && row >= 2) || (row == 0 && col >= 2);
        if (name)
            return;
        background = kGrey;
    } else if (text == QLatin1String("0") || text == QLatin1String("1")) {
        // A line that takes part in the mixture shows its cells green.
        const bool inMixture = ParseNumber(StringGridPar->Cell(0, row), 0.0L) > 0.0L;
        background = inMixture ? kGreen : kLightYellow;
        shown = TFormVelInheritUpdate::ShownCell(text, col, row);
    } else {
        return;
    }
    // A race with an entry in the race grid has its column outlined in red.
    if (!TInheritTable::IsBlank(StringGridKin->Cell(col, 0)))
        CellPainting::FillOutlined(painter, rect, background, kRed);
    else
        CellPainting::Fill(painter, rect, background);
    CellPainting::CentredText(painter, rect, shown);
}

void TFormVelMain::StringGridParDrawCell(TStringGrid& grid, QPainter& painter, int col, int row, const QRect& rect)
{
    const bool separator = (&grid == StringGridPar) ? (col == 0 && row == 1) : (col == 1 && row == 0);
    QColor background;
    if (col == 0 && row == 0)
        background = kSilver;
    else if (separator)
        background = kGrey;
    else
        return;
    CellPainting::Fill(painter, rect, background);
    CellPainting::CentredText(painter, rect, grid.Cell(col, row));
}

bool TFormVelMain::StringGridParSelectCell(TStringGrid& grid, int col, int row)
{
    // The ratio and race cursors go only to lines and races the table names;
    // a cell holding the single blank of an empty loaded item counts as named.
    if (&grid == StringGridPar)
        return col == 0 && row >= 2 && !StringGridInherit->Cell(0, row).isEmpty();
    if (&grid == StringGridKin)
        return row == 0 && col >= 2 && !StringGridInherit->Cell(col, 0).isEmpty();
    // A click on the table moves the ratio cursor to that line instead.
    StringGridPar->SetRow(row);
    return false;
}

void TFormVelMain::StringGridParSetEditText(int, int, const QString& text)
{
    if (ParseNumber(text, 0.0L) > 100.0L)
        throw TSabrimoError(kRatioTooLarge);
    StringGridInherit->Redraw();
}

void TFormVelMain::StringGridKinSetEditText(int col, int, const QString&)
{
    if (col >= 2)
        StringGridInherit->Redraw();
}

void TFormVelMain::StringGridInheritTopLeftChanged()
{
    StringGridPar->SetTopRow(StringGridInherit->TopRow());
    StringGridKin->SetLeftCol(StringGridInherit->LeftCol());
}
