// The windows and sabrimo-calc read the settings file through the same
// readers; these tests hold them to it: for one file, the batch
// calculator's output is what the window computes from the texts it shows.

#include "CalcRun.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "leaf/InheritTable.h"
#include "leaf/VelMain.h"
#include "panicle/AmedasSettings.h"
#include "panicle/DorAMeDASGet.h"
#include "panicle/DorMain.h"
#include "platform/Cp932.h"
#include "platform/DateTimeText.h"
#include "platform/NumberText.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// `days` days of hourly readings from 2008/08/01 in the older layout, the
// temperature falling by a degree a day from 24.
QByteArray WeatherFile(int days)
{
    QString text = QStringLiteral("テスト\r\n47401,年月日,時,降水量(mm),気温(℃),日照時間(時間)\r\n");
    for (int day = 0; day < days; ++day) {
        const QString date = QDate(2008, 8, 1).addDays(day).toString(QStringLiteral("yyyy/MM/dd"));
        for (int hour = 1; hour <= 24; ++hour)
            text += QStringLiteral("47401,%1,%2,0.0,%3,0.0\r\n").arg(date).arg(hour).arg(24 - day);
    }
    return Cp932::Encode(text, QString());
}

// A mixture of three lines under two races, with settings off the design
// values in both sections, keys missing and a title the panicle window
// does not take.
const QByteArray kTable = Cp932::Encode(QStringLiteral(",,系統A,系統B,系統C\n,,,,\nレース1,,1,0,1\nレース2,,0,1,1\n"),
                                        QString());
const QByteArray kSettings = Cp932::Encode(QStringLiteral("[SABRIMO]\nP=12\nA=0.5\nkin=初期伝染源病斑数(個),,0.5,1/3\n"
                                                          "par=混植比率(%),,60,30,10\nTitle=比較\n"
                                                          "[P-QUORVANE]\nK=80\na=0.00003\nDay_Max=30\nDay_Interval=5\n"
                                                          "h=0.8\nn=1.2\nSyuseiDate=2008/08/20\n"),
                                           QString());

// How a test writes a text into a file: as the program does, or as a
// spreadsheet or editor saves UTF-8, with or without the byte-order mark.
enum class TSaved { Cp932, Utf8WithMark, Utf8 };

QByteArray Saved(const QString& text, TSaved saved)
{
    if (saved == TSaved::Cp932)
        return Cp932::Encode(text, QString());
    return (saved == TSaved::Utf8WithMark ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

// What the main window and the table editor make of a table and settings
// file: the boxes on opening, the table as shown, the editor's boxes, and
// both files once the editor has saved the table and the window its
// settings.
struct TWindowRead {
    QStringList opening;
    QStringList shown;
    QStringList editing;
    QByteArray savedTable;
    QByteArray savedSettings;
};

TWindowRead ReadInWindows(const QByteArray& table, const QByteArray& settings, const QString& folderPath = QString())
{
    TWindowRead read;
    ProgramFolder folder;
    folder.Write(QStringLiteral("Inherit.txt"), table);
    folder.Write(QStringLiteral("sabrimo.ini"), settings);
    MessageRecorder boxes;
    TFormVelMain main;
    main.LoadSettings();
    read.opening = boxes.Texts();
    // The files' names in this folder, so that two folders compare.
    const QString here = QDir::toNativeSeparators(folder.Path(QString()));
    for (QString& text : read.opening)
        text.replace(here, folderPath);
    for (int col = 0; col < main.StringGridInherit->ColCount(); ++col) {
        for (int row = 0; row < main.StringGridInherit->RowCount(); ++row)
            read.shown.append(main.StringGridInherit->Cell(col, row));
    }
    for (int col = 0; col < main.StringGridKin->ColCount(); ++col)
        read.shown.append(main.StringGridKin->Cell(col, 0));
    for (int row = 0; row < main.StringGridPar->RowCount(); ++row)
        read.shown.append(main.StringGridPar->Cell(0, row));
    read.shown.append(main.EditTitle->text());

    boxes.shown.clear();
    QTimer::singleShot(0, [] {
        QWidget* editor = QApplication::activeModalWidget();
        QVERIFY(editor);
        editor->findChild<QAction*>(QStringLiteral("MenuSave"))->trigger();
    });
    main.MenuSMInheritUpdate->trigger();
    main.SaveSettings();
    read.editing = boxes.Texts();
    for (QString& text : read.editing)
        text.replace(here, folderPath);
    read.savedTable = folder.Read(QStringLiteral("Inherit.txt"));
    read.savedSettings = folder.Read(QStringLiteral("sabrimo.ini"));
    return read;
}

}

Q_DECLARE_METATYPE(TSaved)

class TestSettingsReaders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dateEditTextIsWhatTheEditShows_data();
    void dateEditTextIsWhatTheEditShows();
    void leafAndPanicleMatchTheWindows_data();
    void leafAndPanicleMatchTheWindows();
    void coefficientMatchesTheWindow_data();
    void coefficientMatchesTheWindow();
    void utf8FilesReadAsTheirCp932Twins_data();
    void utf8FilesReadAsTheirCp932Twins();
};

void TestSettingsReaders::dateEditTextIsWhatTheEditShows_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing") << "" << "    /  /  ";
    QTest::newRow("blank date as stored") << "/  /" << "    /  /  ";
    QTest::newRow("date") << "2008/08/11" << "2008/08/11";
    QTest::newRow("date without zeros") << "2008/8/1" << "2008/08/01";
    QTest::newRow("date and time") << "2008/08/11 12:00" << "2008/08/11";
    QTest::newRow("digits only") << "20080811" << "2008/08/11";
    QTest::newRow("dashes") << "2008-08-11" << "2008/08/11";
    QTest::newRow("day missing") << "2008/08/" << "2008/08/  ";
    QTest::newRow("month missing") << "2008/  /11" << "2008/  /11";
    QTest::newRow("short month") << "2008/8 /11" << "2008/8 /11";
    QTest::newRow("slash skips") << "12/3" << "12  /3 /  ";
    QTest::newRow("year missing") << "/08/11" << "    /08/11";
    QTest::newRow("letters dropped") << "a2b0/0c8" << "20  /08/  ";
    QTest::newRow("too long") << "2008/08/11/12" << "2008/08/11";
    QTest::newRow("blank between digits") << "1 2" << "12  /  /  ";
    QTest::newRow("words") << "未定" << "    /  /  ";
    QTest::newRow("full-width digits") << "２００８/０８/１１" << "２００８/０８/１１";
    QTest::newRow("vulgar fraction") << "½" << "½   /  /  ";
}

void TestSettingsReaders::dateEditTextIsWhatTheEditShows()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QLineEdit edit;
    edit.setInputMask(AmedasSettings::DateEditMask);
    const QString text = AmedasSettings::DateEditText(stored);
    edit.setText(text);
    // The edit keeps what the reader gives, and for a text that is no
    // date, the reader gives what the edit makes of the stored text.
    QCOMPARE(edit.displayText(), text);
    if (!DateTimeText::TryParse(stored)) {
        edit.setText(stored);
        QCOMPARE(text, edit.displayText());
    }
    QCOMPARE(text, shown);
}

void TestSettingsReaders::leafAndPanicleMatchTheWindows_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("settings off the design") << kSettings;
    QTest::newRow("design values, no panicle section")
        << Cp932::Encode(QStringLiteral("[SABRIMO]\nkin=初期伝染源病斑数(個),,1,1\npar=混植比率(%),,50,25,25\n"), QString());
    QTest::newRow("ratios short of 100")
        << Cp932::Encode(QStringLiteral("[SABRIMO]\nkin=初期伝染源病斑数(個),,1\npar=混植比率(%),,60,30\n"), QString());
}

void TestSettingsReaders::leafAndPanicleMatchTheWindows()
{
    QFETCH(QByteArray, settings);
    ProgramFolder folder;
    folder.Write(QStringLiteral("Inherit.txt"), kTable);
    folder.Write(QStringLiteral("sabrimo.ini"), settings);
    const QStringList files{QStringLiteral("--ini"), folder.Path(QStringLiteral("sabrimo.ini")), QStringLiteral("--table"),
                            folder.Path(QStringLiteral("Inherit.txt"))};

    MessageRecorder boxes;
    TFormVelMain main;
    main.LoadSettings();
    LeafBlastInputs inputs = main.Inputs();
    // Where the window's inputs fail, the batch calculator must fail the same way.
    TResultList list;
    QString windowError;
    try {
        CalculateLeafBlast(inputs, list);
    } catch (const TSabrimoError& error) {
        windowError = error.BoxText();
    }
    RemoveUnnamedRecords(list);

    const Run leaf = Calc(QStringList{QStringLiteral("leaf")} + files);
    if (!windowError.isEmpty()) {
        QCOMPARE(leaf.status, 1);
        QCOMPARE(leaf.err, QStringLiteral("sabrimo-calc: %1\n").arg(windowError));
        QCOMPARE(boxes.Texts(), QStringList{});
        return;
    }
    QCOMPARE(leaf.status, 0);
    QString expected = QStringLiteral("record,series,generation,value\n");
    for (const auto& record : list) {
        for (int g = 0; g < record->GenerationCount; ++g)
            expected += QStringLiteral("%1,Lesions,%2,%3\n")
                            .arg(record->Name)
                            .arg(g)
                            .arg(NumberText::FullPrecision(record->GetLesions(g)));
        for (int g = 0; g < record->GenerationCount; ++g)
            expected += QStringLiteral("%1,LesionsNoResistance,%2,%3\n")
                            .arg(record->Name)
                            .arg(g)
                            .arg(NumberText::FullPrecision(record->GetLesionsNoResistance(g)));
    }
    QCOMPARE(leaf.out, expected);

    TFormDorMain panicle;
    panicle.Prepare(&list);
    CalculatePanicle(list, ConvertPanicleTexts(panicle.Texts()));
    const Run run = Calc(QStringList{QStringLiteral("panicle")} + files);
    QCOMPARE(run.status, 0);
    expected = QStringLiteral("record,step,day,damage_rate\n");
    for (const auto& record : list) {
        for (int t = 0; t < record->DayCount(); ++t)
            expected += QStringLiteral("%1,%2,%3,%4\n")
                            .arg(record->Name)
                            .arg(t)
                            .arg(qint64{t} * record->DayInterval())
                            .arg(NumberText::FullPrecision(record->GetDamageRate(t)));
    }
    QCOMPARE(run.out, expected);
    QCOMPARE(boxes.Texts(), QStringList{});
}

void TestSettingsReaders::coefficientMatchesTheWindow_data()
{
    QTest::addColumn<QString>("params");
    QTest::newRow("nothing stored") << "";
    QTest::newRow("heading date typed as digits") << "出穂日=20080811\n";
    QTest::newRow("first day blank") << "出穂日=2008/08/05\n計算開始日=/  /\n低温計算期間=12\n";
    QTest::newRow("first day half typed") << "出穂日=2008/08/05\n計算開始日=2008/08/1\n";
    QTest::newRow("period beyond the spinner") << "低温計算期間=99\n";
    QTest::newRow("heading date of words") << "出穂日=未定\n低温計算期間=3\n";
}

void TestSettingsReaders::coefficientMatchesTheWindow()
{
    QFETCH(QString, params);
    ProgramFolder folder;
    const QString weather = folder.Path(QStringLiteral("hourly.csv"));
    folder.Write(QStringLiteral("hourly.csv"), WeatherFile(30));
    folder.Write(QStringLiteral("sabrimo.ini"),
                 Cp932::Encode(QStringLiteral("[Files]\nAMeDAS=%1\n[Params]\n%2").arg(weather, params), QString()));

    MessageRecorder boxes;
    TFormDorAMeDASGet window;
    window.Prepare();
    QVERIFY(window.ButtonCalc->isEnabled());
    window.ButtonCalc->click();
    QStringList shown;
    for (int i = 0; i < window.ListBoxCalc->count(); ++i)
        shown.append(window.ListBoxCalc->item(i)->text());

    const Run run = Calc({QStringLiteral("coefficient"), QStringLiteral("--amedas"), weather, QStringLiteral("--ini"),
                          folder.Path(QStringLiteral("sabrimo.ini"))});
    if (!boxes.Texts().isEmpty()) {
        QCOMPARE(run.status, 1);
        // The window quotes its date edit left blank; the command line, which
        // shows none, says that no first day was given and how to give one.
        if (boxes.Texts() == QStringList{QStringLiteral("'%1' は日付ではありません.").arg(AmedasSettings::BlankDate)}) {
            QVERIFY2(run.err.startsWith(QStringLiteral("sabrimo-calc: 計算開始日がありません。")), qPrintable(run.err));
            QVERIFY2(run.err.contains(QStringLiteral("--from YYYY/MM/DD で指定してください")), qPrintable(run.err));
            return;
        }
        QCOMPARE(run.err, QStringLiteral("sabrimo-calc: %1\n").arg(boxes.Texts().join(u'\n')));
        return;
    }
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, shown.join(u'\n') + u'\n' + window.EditTeion->text() + u'\n');
}

void TestSettingsReaders::utf8FilesReadAsTheirCp932Twins_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<TSaved>("tableSaved");
    QTest::addColumn<TSaved>("settingsSaved");

    // A spreadsheet's "CSV UTF-8": the mark and CR LF.
    const QString table = Cp932::Decode(kTable).replace(u'\n', QStringLiteral("\r\n"));
    // UTF-8 that CP932 cannot read ("ひとめぼれ," ends in 0x8C before the comma).
    const QString notCp932 = QStringLiteral(",,ひとめぼれ,コシヒカリ,あきたこまち\n,,,,\nレース1,,1,0,1\nレース2,,0,1,1\n");
    QTest::newRow("table with the mark") << table << TSaved::Utf8WithMark << TSaved::Cp932;
    QTest::newRow("table without the mark, not CP932") << notCp932 << TSaved::Utf8 << TSaved::Cp932;
    QTest::newRow("settings with the mark") << table << TSaved::Cp932 << TSaved::Utf8WithMark;
    QTest::newRow("both") << notCp932 << TSaved::Utf8 << TSaved::Utf8WithMark;
}

// A table or settings file that another program saved as UTF-8 shows in
// the windows what its CP932 twin shows, one box names each such file once,
// and the next saves write the twin's CP932 files.
void TestSettingsReaders::utf8FilesReadAsTheirCp932Twins()
{
    QFETCH(QString, table);
    QFETCH(TSaved, tableSaved);
    QFETCH(TSaved, settingsSaved);
    const QString settings = Cp932::Decode(kSettings);

    const QString folder = QStringLiteral("<folder>");
    const TWindowRead twin = ReadInWindows(Saved(table, TSaved::Cp932), kSettings, folder);
    QCOMPARE(twin.opening, QStringList{});
    QCOMPARE(twin.editing, QStringList{});
    QVERIFY(twin.shown.contains(QStringLiteral("レース2")));

    const TWindowRead read = ReadInWindows(Saved(table, tableSaved), Saved(settings, settingsSaved), folder);
    QStringList notices;
    const QString tableNotice = TextFile::Utf8Notice(folder + QDir::separator() + QStringLiteral("Inherit.txt"));
    if (tableSaved != TSaved::Cp932)
        notices.append(tableNotice);
    if (settingsSaved != TSaved::Cp932)
        notices.append(TextFile::Utf8Notice(folder + QDir::separator() + QStringLiteral("sabrimo.ini")));
    QCOMPARE(read.opening, QStringList{notices.join(u'\n')});
    QCOMPARE(read.shown, twin.shown);
    QCOMPARE(read.editing, tableSaved != TSaved::Cp932 ? QStringList{tableNotice} : QStringList{});
    QCOMPARE(read.savedTable, twin.savedTable);
    QCOMPARE(read.savedSettings, twin.savedSettings);
}

QTEST_MAIN(TestSettingsReaders)
#include "tst_settingsreaders.moc"
