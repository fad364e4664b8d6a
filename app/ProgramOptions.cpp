/*
 * Defines the window program's command table and reads its arguments through it. MakeCommand fills
 * the table, Command keeps the single built copy, and Parse keeps only the parts of the result
 * this program uses.
 */
#include "app/ProgramOptions.h"

#include "app/ProgramFiles.h"
#include "platform/SystemTexts.h"

namespace ProgramOptions {

namespace {

CommandTable::TCommand MakeCommand()
{
    CommandTable::TCommand command;
    command.program = QStringLiteral("sabrimo");
    command.summary = QStringLiteral("同質遺伝子系統を混植した圃場のいもち病 (葉いもち・穂いもち) を試算するウィンドウ");
    command.description = {
        QStringLiteral("SABRIMO は、いもち病の抵抗性遺伝子だけが異なる同質遺伝子系統を混ぜて植えた圃場 (マルチライン) で、"
                       "葉いもちの病斑が感染世代ごとにどう増えるかと、出穂後の穂いもちによる被害籾率を日ごとに試算します。"),
        QStringLiteral("引数がなければ開始のウィンドウを表示し、「開始」で葉いもちのメインウィンドウを開きます。系統・レース表の"
                       "編集、シナリオ、穂いもち計算と AMeDAS のウィンドウ、グラフはメインウィンドウから開きます。メインウィンドウを"
                       "閉じるとプログラムは終わります。"),
        SystemTexts::WindowSession(),
    };
    // The one optional FILE; a second positional argument makes Parse throw.
    command.argument = {
        QStringLiteral("FILE"),
        QStringLiteral("開くシナリオファイル (*.sabrimo)。開始のウィンドウを出さずにメインウィンドウを開き、ファイルメニューの"
                       "「シナリオを開く...」と同じく、今の入力と系統・レース表をシナリオの内容に置き換えるかを尋ねます。「はい」で"
                       "置き換え、「いいえ」では今のままです。読めないファイルはエラーのメッセージボックスで知らせます。ファイル"
                       "マネージャーでシナリオを開いたときも同じです。"),
    };
    // Both options are answered alone, so either one makes Parse return before the argument is
    // checked.
    command.options = {
        {.names = {QStringLiteral("h"), QStringLiteral("help")},
         .help = QStringLiteral("この説明を表示して終了します。"),
         .alone = true},
        {.names = {QStringLiteral("version")},
         .help = QStringLiteral("プログラムのバージョンを表示して終了します。"),
         .alone = true},
    };
    command.exitStatus = {
        {QStringLiteral("0"), QStringLiteral("メインウィンドウ (か開始のウィンドウ) を閉じて終わりました。")},
        {QStringLiteral("1"), QStringLiteral("メインウィンドウを開けませんでした (エラーのメッセージボックスで知らせます)。"
                                             "グラフィカルなセッションがないときは、そう書いて終わります。")},
        {QStringLiteral("2"), QStringLiteral("使い方の誤り (不明なオプション、2 つ以上のファイル)。ウィンドウは開きません。")},
    };
    // The shared list is copied in, then this program adds its PDF entry.
    command.files = ProgramFiles::Files();
    command.files.push_back({QStringLiteral("*.pdf"),
                             QStringLiteral("プログラムのフォルダにある PDF (SABRIMOマニュアル.pdf など) は、メインウィンドウの"
                                            "ヘルプメニューに並びます。")});
    command.examples = {
        {QStringLiteral("sabrimo 試験区1.sabrimo"),
         QStringLiteral("メインウィンドウを開き、シナリオ 試験区1.sabrimo の内容に置き換えるかを尋ねます。")},
    };
    command.seeAlso = {QStringLiteral("sabrimo-calc(1)")};
    return command;
}

}

const CommandTable::TCommand& Command()
{
    // Built on the first call only. Every call returns the same table, so pointers into its
    // options stay valid.
    static const CommandTable::TCommand command = MakeCommand();
    return command;
}

TProgramArguments Parse(const QStringList& arguments)
{
    // Errors pass up as TSabrimoError. With no modes the mode is always empty, so only the option
    // answered alone and the argument are kept.
    const CommandTable::TParsed parsed = CommandTable::Parse(Command(), arguments);
    return {parsed.alone, parsed.argument};
}

}
