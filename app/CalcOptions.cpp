/*
 * Builds sabrimo-calc's command line from two tables: the modes, each an enum value with its name
 * and help, and the option entries, each a CommandTable option paired with a function that checks
 * and stores its value in TCalcOptions. Command() assembles both tables once, with the exit
 * statuses, files and examples, into one static description used for parsing and help. Parse hands
 * the arguments to CommandTable::Parse, returns at once for an answer such as help or version, and
 * otherwise maps the mode name back to its TCalcMode. It then sets the file and generation
 * defaults and applies every value given, entry by entry; a bad value throws TSabrimoError.
 */
#include "app/CalcOptions.h"

#include "app/ProgramFiles.h"

#include "leaf/LeafBlast.h"
#include "leaf/VelFuncs.h"
#include "panicle/AmedasSettings.h"
#include "platform/AppPaths.h"
#include "platform/NumberParse.h"
#include "platform/SabrimoError.h"
#include "platform/SystemTexts.h"

namespace CalcOptions {

namespace {

using CommandTable::TItem;
using CommandTable::TOption;

// Mode names as typed on the command line: Parse compares parsed.mode with them, and the entries'
// .modes lists use them to say in which modes an option may appear.
const QString kLeaf = QStringLiteral("leaf");
const QString kPanicle = QStringLiteral("panicle");
const QString kSaveScenario = QStringLiteral("save-scenario");
const QString kCoefficient = QStringLiteral("coefficient");

// One row serves both the help text (item) and Parse's lookup from name to enum (mode).
struct TMode {
    TCalcMode mode;
    TItem item;
};

const std::vector<TMode>& Modes()
{
    // Built on the first call and kept; MakeCommand and Parse read the same vector.
    static const std::vector<TMode> modes{
        {TCalcMode::Leaf, {kLeaf, QStringLiteral("葉いもち計算。CSV の列は record,series,generation,value で、series は Lesions "
                                                 "(系統の抵抗性を考えた病斑数) か LesionsNoResistance (抵抗性を考えない病斑数)。")}},
        {TCalcMode::Panicle, {kPanicle, QStringLiteral("葉いもち計算に続けて穂いもち計算。CSV の列は record,step,day,damage_rate "
                                                       "(被害籾率)。")}},
        {TCalcMode::SaveScenario,
         {kSaveScenario, QStringLiteral("設定ファイルと系統・レース表を、世代数・等量混植・低温係数の使用とともに"
                                        "シナリオファイル (--out) に書きます。")}},
        {TCalcMode::Coefficient,
         {kCoefficient, QStringLiteral("低温係数の計算。1 日 1 行 (日付 気温の合計/読み取り数 平均気温.低温積算値)、"
                                       "最後の行に係数 c = k × 低温積算値 + 1。")}},
    };
    return modes;
}

// Stores (and checks) one value of an option; a switch's value is empty.
using Apply = void (*)(TCalcOptions& options, const QString& value);

// An entry whose apply is null only answers (help, version); Parse skips it when storing values.
struct TEntry {
    TOption option;
    Apply apply;
};

// The text is refused when reading it with second argument 0 and with 1 gives different numbers;
// only the check is made here, and the caller stores the text itself.
void CheckGenerations(const QString& value)
{
    // The same reading as the window's edit, but a text that is not a
    // whole number is a mistake on the command line.
    if (ParseWholeNumber(value, 0) != ParseWholeNumber(value, 1))
        throw TSabrimoError(QStringLiteral("--generations は整数です: %1").arg(value));
}

// Same two-reading test as CheckGenerations, plus a range check; unlike it, the number is returned
// and stored.
int CheckedDays(const QString& value)
{
    // The window's period spinner goes from 10 to 40 days.
    const std::int32_t count = ParseWholeNumber(value, 0);
    // Both bounds are inclusive: MinDays and MaxDays themselves are accepted.
    if (count != ParseWholeNumber(value, 1) || count < AmedasSettings::MinDays || count > AmedasSettings::MaxDays)
        throw TSabrimoError(QStringLiteral("--days は %1 から %2 までの整数です: %3")
                                .arg(AmedasSettings::MinDays)
                                .arg(AmedasSettings::MaxDays)
                                .arg(value));
    return count;
}

const std::vector<TEntry>& Entries()
{
    // The modes that read the settings file and the table; coefficient is left out, so these
    // options are refused there.
    static const QStringList blast{kLeaf, kPanicle, kSaveScenario};
    // Help texts are composed once, on the first call, including the user folder shown and the
    // default generation count from LeafBlastInputs.
    static const std::vector<TEntry> entries{
        {{.names = {QStringLiteral("ini")},
          .valueName = QStringLiteral("FILE"),
          .help = QStringLiteral("設定ファイル、Shift-JIS (CP932) (既定: プログラムのフォルダの sabrimo.ini。そのフォルダに書き込めない"
                                 "ときは ")
              + AppPaths::UserFileFolderShown()
              + QStringLiteral(" の sabrimo.ini)。[SABRIMO] の P, A, "
                                 "Border, kin, par と [P-QUORVANE] の K, a, b, Day_Max, Day_Interval, h, j, m, n を読みます。"
                                 "ない項目は画面の初期値です。coefficient では [Params] の 出穂日, 計算開始日, 低温計算期間 を"
                                 "読みます。")},
         [](TCalcOptions& options, const QString& value) {
             // explicitIni records that the path was named rather than defaulted; the batch run
             // passes it on as `named` and leaves the data folder alone only when every file it
             // reads was named.
             options.ini = value;
             options.explicitIni = true;
         }},
        {{.names = {QStringLiteral("table")},
          .valueName = QStringLiteral("FILE"),
          .help = QStringLiteral("系統・レース表、Shift-JIS (CP932) (既定: 設定ファイルと同じフォルダの Inherit.txt)。"),
          .modes = blast},
         [](TCalcOptions& options, const QString& value) {
             // As for --ini: explicitTable is false whenever the default table is used.
             options.table = value;
             options.explicitTable = true;
         }},
        // A scenario brings its own files and switches: the options that
        // give them otherwise cannot go with it.
        {{.names = {QStringLiteral("scenario")},
          .valueName = QStringLiteral("FILE"),
          .help = QStringLiteral("シナリオファイル (*.sabrimo) から計算します。各シナリオをそれ自身の世代数・等量混植・低温係数の"
                                 "使用で計算して、先頭に列 scenario (タイトル、空欄ならファイル名) を加えた 1 つの CSV にします。"),
          .modes = {kLeaf, kPanicle},
          .repeatable = true,
          .excludes = {QStringLiteral("ini"), QStringLiteral("table"), QStringLiteral("generations"), QStringLiteral("equal"),
                       QStringLiteral("lowtemp")}},
         [](TCalcOptions& options, const QString& value) { options.scenarios.append(value); }},
        {{.names = {QStringLiteral("out")},
          .valueName = QStringLiteral("FILE"),
          .help = QStringLiteral("書き出すシナリオファイル。"),
          .modes = {kSaveScenario},
          .required = true},
         [](TCalcOptions& options, const QString& value) { options.out = value; }},
        {{.names = {QStringLiteral("generations")},
          .valueName = QStringLiteral("N"),
          .help = QStringLiteral("世代数 (既定: %1)。").arg(LeafBlastInputs().G),
          .modes = blast},
         [](TCalcOptions& options, const QString& value) {
             // Checked before storing, so a refused value never reaches the options; the count
             // stays text here.
             CheckGenerations(value);
             options.generations = value;
         }},
        {{.names = {QStringLiteral("equal")},
          .help = QStringLiteral("等量混植: 混植比率の合計が 100 でなくても計算します。"),
          .modes = blast},
         [](TCalcOptions& options, const QString&) { options.equal = true; }},
        {{.names = {QStringLiteral("lowtemp")},
          .valueName = QStringLiteral("on|off"),
          .help = QStringLiteral("穂いもち計算で出穂後の低温係数 n を使うか (既定: on)。off では n = 1。"),
          .modes = {kPanicle, kSaveScenario}},
         [](TCalcOptions& options, const QString& value) {
             // Only the exact lower-case texts are accepted; anything else, including an empty
             // value, is a usage mistake.
             if (value != QLatin1String("on") && value != QLatin1String("off"))
                 throw TSabrimoError(QStringLiteral("--lowtemp は on か off です: %1").arg(value));
             options.lowTemperature = value == QLatin1String("on");
         }},
        {{.names = {QStringLiteral("excel")},
          .help = QStringLiteral("表計算ソフト (Excel) で開く CSV を書きます: 先頭に UTF-8 の BOM、行末は CR LF で、グラフの"
                                 "ウィンドウの「CSVで保存...」と同じ形式です。既定の CSV は BOM なしの UTF-8、行末 LF で、R や"
                                 "スクリプト向けです。"),
          .modes = {kLeaf, kPanicle}},
         [](TCalcOptions& options, const QString&) { options.spreadsheet = true; }},
        {{.names = {QStringLiteral("amedas")},
          .valueName = QStringLiteral("FILE"),
          .help = QStringLiteral("読むアメダス時別値ファイル。画面と同じく、UTF-8 (BOM の有無を問わず) または Shift-JIS (CP932) "
                                 "として読みます。"),
          .modes = {kCoefficient},
          .required = true},
         [](TCalcOptions& options, const QString& value) { options.amedas = value; }},
        {{.names = {QStringLiteral("from")},
          .valueName = QStringLiteral("YYYY/MM/DD"),
          .help = QStringLiteral("計算開始日 (既定: 設定の計算開始日。空欄なら出穂日。出穂日も日付でなければ、データの終わり"
                                 "から低温計算期間の日数だけさかのぼった日)。"),
          .modes = {kCoefficient}},
         [](TCalcOptions& options, const QString& value) { options.from = value; }},
        {{.names = {QStringLiteral("days")},
          .valueName = QStringLiteral("N"),
          .help = QStringLiteral("低温計算期間、%1 から %2 日 (既定: 設定の低温計算期間、なければ %1)。")
                      .arg(AmedasSettings::MinDays)
                      .arg(AmedasSettings::MaxDays),
          .modes = {kCoefficient}},
         [](TCalcOptions& options, const QString& value) { options.days = CheckedDays(value); }},
        {{.names = {QStringLiteral("factor")},
          .valueName = QStringLiteral("K"),
          .help = QStringLiteral("係数 k (既定: %1。数値でなければ %1)。").arg(TCalcOptions().factor),
          .modes = {kCoefficient}},
         [](TCalcOptions& options, const QString& value) {
             // The window's edit takes no minus sign: a negative k would make
             // c fall below 1 and even below 0, which no weather can give.
             if (ParseNumber(value, 0) < 0)
                 throw TSabrimoError(QStringLiteral("--factor は 0 以上の数です: %1").arg(value));
             // Kept as the text given; the only refusal is a reading below 0.
             options.factor = value;
         }},
        {{.names = {QStringLiteral("h"), QStringLiteral("help")},
          .help = QStringLiteral("この説明を表示して終了します。"),
          .alone = true},
         nullptr},
        {{.names = {QStringLiteral("version")},
          .help = QStringLiteral("プログラムのバージョンを表示して終了します。"),
          .alone = true},
         nullptr},
    };
    return entries;
}

// Modes and options appear in the command in the order of their tables, which is also the order of
// the help.
CommandTable::TCommand MakeCommand()
{
    CommandTable::TCommand command;
    command.program = QStringLiteral("sabrimo-calc");
    command.summary = QStringLiteral("SABRIMO の葉いもち・穂いもち計算と低温係数をファイルから一括計算する");
    command.description = {
        QStringLiteral("SABRIMO の葉いもち・穂いもち計算を、ウィンドウと同じ設定ファイルと系統・レース表から行い、CSV (UTF-8) で"
                       "標準出力に書きます。数値は有効数字 21 桁です。低温係数の計算は、アメダスの時別値ファイルから、AMeDAS の"
                       "ウィンドウと同じ日ごとの一覧と係数を書きます。"),
        QStringLiteral("計算がすべて済むまで何も書かないので、失敗した実行が表の途中までを残すことはありません。Excel で開く CSV には "
                       "--excel を付けます。"),
        QStringLiteral("値をとるオプションは --ini FILE とも --ini=FILE とも書けます。") + SystemTexts::InputStreams(),
    };
    for (const TMode& mode : Modes())
        command.modes.push_back(mode.item);
    for (const TEntry& entry : Entries())
        command.options.push_back(entry.option);
    command.exitStatus = {
        {QStringLiteral("0"), QStringLiteral("成功。")},
        {QStringLiteral("1"), QStringLiteral("計算またはファイルのエラー。書き切れなかった出力 (ディスクが一杯、閉じた標準出力、"
                                             "ファイルサイズの上限)、メモリ不足、計算期間に気温のない気象ファイルも 1 です。"
                                             "エラーは標準エラー出力に書きます。")},
        {QStringLiteral("2"), QStringLiteral("使い方の誤り (不明なオプション、値のないオプション、モードに合わないオプションなど)。")},
    };
    command.files = ProgramFiles::Files();
    command.examples = {
        {QStringLiteral("sabrimo-calc leaf > 結果.csv"),
         QStringLiteral("今の設定ファイルと系統・レース表で葉いもちを計算し、結果を 結果.csv に書きます。")},
        {QStringLiteral("sabrimo-calc panicle --excel > 穂いもち.csv"),
         QStringLiteral("穂いもちの結果を、Excel でそのまま開ける CSV (BOM 付きの UTF-8、行末 CR LF) に書きます。")},
        {QStringLiteral("sabrimo-calc panicle --scenario 区1.sabrimo --scenario 区2.sabrimo > 比較.csv"),
         QStringLiteral("2 つのシナリオを、それぞれ自身の設定で計算して 1 つの CSV にします。")},
        {QStringLiteral("sabrimo-calc coefficient --amedas 盛岡.csv --from=2008/08/01 --days 20"),
         QStringLiteral("アメダスの時別値ファイルから、2008 年 8 月 1 日から 20 日間の低温係数を計算します。")},
    };
    command.seeAlso = {QStringLiteral("sabrimo(1)")};
    return command;
}

}

// Built once on first use; later calls, from Parse and from the help and usage texts, share the
// same object.
const CommandTable::TCommand& Command()
{
    static const CommandTable::TCommand command = MakeCommand();
    return command;
}

// Usage mistakes found by CommandTable::Parse and value checks in the apply functions both reach
// the caller as TSabrimoError.
TCalcOptions Parse(const QStringList& arguments)
{
    const CommandTable::TParsed parsed = CommandTable::Parse(Command(), arguments);
    TCalcOptions options;
    // `alone` names the help or version option when one was given; it is empty otherwise.
    options.answer = parsed.alone;
    if (!options.answer.isEmpty())
        return options;
    for (const TMode& mode : Modes()) {
        // No break is needed: each mode name appears once, and an unmatched name leaves the
        // default, Leaf.
        if (mode.item.name == parsed.mode)
            options.mode = mode.mode;
    }
    // Defaults are set before the entries run, so a named --ini or --table replaces them while the
    // explicit flags stay false otherwise.
    options.ini = AppPaths::SettingsFile();
    options.table = AppPaths::InheritFile();
    // The default count is stored as text, like a value from --generations.
    options.generations = LeafBlastInputs().G;
    for (const TEntry& entry : Entries()) {
        // Values are looked up by the option's last name, so the help entry is found under "help",
        // not "h"; a repeatable option such as --scenario is applied once per value, in the order
        // given.
        for (const QString& value : parsed.values.value(entry.option.names.last())) {
            // Entries with no apply are skipped here; their answer was already returned above.
            if (entry.apply)
                entry.apply(options, value);
        }
    }
    return options;
}

}
