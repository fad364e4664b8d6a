/*
 * Drives the window that imports an hourly weather file and computes the cooling coefficient,
 * checking what it shows, which buttons it enables and what it writes to sabrimo.ini. Each test
 * builds a ProgramFolder, often through Fixture, which writes a twelve-day file and settings that
 * name it. It then constructs TFormDorAMeDASGet and calls Prepare, after which the fields show the
 * stored settings and the remembered file. OpenAnswer answers the open-file dialog, FifoFeeder
 * supplies a named pipe that a wrong read cannot hang on, and HeadingInk isolates the drawn
 * heading text. MessageRecorder keeps the messages shown so their texts can be compared.
 */
#include "MessageRecorder.h"
#include "TextInk.h"
#include "WindowTestSupport.h"
#include "panicle/CoolingDegree.h"
#include "panicle/DorAMeDASGet.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/ui/FileDialogs.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An hourly file in the older layout: a title line, a heading line and
// `days` days of `temperature` from `first`, hours 1 to 24, each line
// led by the station number; CP932 with CR LF.
QByteArray HourlyFile(const QDate& first, int days, const char* temperature)
{
    // The title line ends up in MemoHead and the heading line names the columns; the data lines
    // follow with CR LF endings.
    QString text = QStringLiteral("テスト\r\n47401,年月日,時,降水量(mm),気温(℃),日照時間(時間)\r\n");
    for (int day = 0; day < days; ++day) {
        const QString date = first.addDays(day).toString(QStringLiteral("yyyy/MM/dd"));
        // Hours 1 to 24, so day d of the file fills grid rows 24d + 1 to 24d + 24 under the
        // heading row.
        for (int hour = 1; hour <= 24; ++hour)
            text += QStringLiteral("47401,%1,%2,0.0,%3,0.0\r\n").arg(date).arg(hour).arg(QLatin1String(temperature));
    }
    return Cp932::Encode(text, QString());
}

// Answers the open-file dialog with `chosen` while it lives, and keeps what was asked.
class OpenAnswer {
public:
    explicit OpenAnswer(QString chosen)
        : m_chosen(std::move(chosen))
    {
        // Keeps the handler it replaces so the destructor can put it back; the new one records
        // each suggested path and answers with the chosen path.
        m_previous = FileDialogs::SetOpenHandler([this](const FileDialogs::OpenRequest& request) {
            asked.append(request.suggestedPath);
            return m_chosen;
        });
    }
    ~OpenAnswer() { FileDialogs::SetOpenHandler(m_previous); }
    // Not copyable: the installed handler captures this, so a copy would leave it pointing at the
    // original object.
    OpenAnswer(const OpenAnswer&) = delete;
    OpenAnswer& operator=(const OpenAnswer&) = delete;

    QStringList asked;

private:
    QString m_chosen;
    FileDialogs::OpenHandler m_previous;
};

// A named pipe that, for a few seconds, hands `bytes` to the first reader
// that opens it: a window that reads the pipe gets a whole weather file
// instead of hanging, and a window that refuses it leaves the writer to
// give up.
class FifoFeeder {
public:
    FifoFeeder(const QString& path, QByteArray bytes)
        : m_path(QFile::encodeName(path))
    {
        // If the pipe cannot be made, made stays false and no writer starts; callers check made
        // first.
        if (mkfifo(m_path.constData(), 0600) != 0)
            return;
        made = true;
        // The writer runs on its own thread so the window, on the test thread, can open and read
        // the pipe meanwhile.
        m_writer = std::thread([this, bytes = std::move(bytes)] {
            for (int tries = 0; tries < 300 && !m_stop; ++tries) {
                // A non-blocking open fails at once while no reader has the pipe open, so the loop
                // polls: 300 tries 10 ms apart, about three seconds, ending early once m_stop is
                // set.
                const int fd = open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd < 0) {
                    usleep(10000); // no reader yet
                    continue;
                }
                const char* data = bytes.constData();
                qsizetype left = bytes.size();
                // Clears O_NONBLOCK once a reader is there, so each write waits for the reader
                // instead of failing when the pipe buffer is full.
                fcntl(fd, F_SETFL, 0);
                while (left > 0) {
                    const ssize_t written = write(fd, data, static_cast<size_t>(left));
                    // A failed or zero-length write, such as after the reader closed, ends the
                    // feeding.
                    if (written <= 0)
                        break;
                    data += written;
                    left -= written;
                }
                close(fd);
                // Feeds one reader at most.
                return;
            }
        });
    }
    ~FifoFeeder()
    {
        // Set first so a writer still polling stops within one try, then joined before the members
        // it uses are destroyed.
        m_stop = true;
        if (m_writer.joinable())
            m_writer.join();
    }

    bool made = false;

private:
    QByteArray m_path;
    // Atomic because the test thread writes it while the writer thread reads it.
    std::atomic<bool> m_stop = false;
    std::thread m_writer;
};

// The ink of the table's headings, in viewport coordinates.
QList<QPoint> HeadingInk(TStringGrid& grid)
{
    const QImage drawn = GrabGrid(grid);
    const QPalette palette = grid.palette();
    QPalette blank = palette;
    // Drawing again with a transparent WindowText removes the text alone, so the points
    // InkDifference reports between the two grabs are its ink.
    blank.setColor(QPalette::WindowText, Qt::transparent);
    grid.setPalette(blank);
    const QList<QPoint> ink = InkDifference(drawn, GrabGrid(grid));
    // Restored so later grabs see the grid as it was.
    grid.setPalette(palette);
    QList<QPoint> headings;
    for (const QPoint& p : ink) {
        // Only points inside a row-0 cell are kept, dropping the ink of any data rows.
        for (int col = 0; col < grid.ColCount(); ++col) {
            if (grid.CellRect(col, 0).contains(p))
                headings.append(p);
        }
    }
    return headings;
}

struct Fixture {
    explicit Fixture(const QString& settings)
    {
        // Twelve days of 18.5 from August 1 2008, 288 data rows, named under [Files] so Prepare
        // reads them at once.
        folder.Write(QStringLiteral("data.csv"), HourlyFile(QDate(2008, 8, 1), 12, "18.5"));
        // `settings` is appended as raw text, so callers pass whole sections with CR LF endings.
        folder.Write(QStringLiteral("sabrimo.ini"),
                     Cp932::Encode(QStringLiteral("[Files]\r\nAMeDAS=") + folder.Path(QStringLiteral("data.csv"))
                                       + QStringLiteral("\r\n") + settings,
                                   QString()));
    }
    ProgramFolder folder;
};

}

class TestDorAMeDASGet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithoutFile();
    void unreadableSettingsGiveDesignTexts();
    void strayByteInSettingsIsNamed();
    void readsRememberedFile();
    void calculatesTheCoefficient();
    void readsAgencyDownload();
    void spinnerDisablesTaking();
    void rememberedCoefficientEnablesTaking();
    void takingSavesSettings();
    void blankDatesSurviveTheSettings();
    void closingSavesNothing();
    void dayButtons();
    void unreadableRememberedFileStillOpens();
    void factorKeyFilter();
    void storedPeriodOutsideRange_data();
    void storedPeriodOutsideRange();
    void notRegularFileRefused_data();
    void notRegularFileRefused();
    void periodWithoutReadings();
    void readingAnotherFileDisablesTaking_data();
    void readingAnotherFileDisablesTaking();
    void anotherFileRefillsDates_data();
    void anotherFileRefillsDates();
    void calculationInputsDisableTaking_data();
    void calculationInputsDisableTaking();
    void clearedHeadingDate_data();
    void clearedHeadingDate();
    void fileNameSettingsCannotHold();
    void headingsShowWhole();
    void coefficientCaptionShowsWhole();
};

void TestDorAMeDASGet::opensWithoutFile()
{
    ProgramFolder folder;
    TFormDorAMeDASGet window;
    // Without a settings file the window keeps its design state.
    window.Prepare();
    QCOMPARE(window.windowTitle(), QStringLiteral("AMeDASデータの取り込みと低温係数"));
    // Five rows with no file, the count a refused pipe or device also leaves, while a file with
    // too few fields leaves only the heading row.
    QCOMPARE(window.StringGridAMeDAS->RowCount(), 5);
    QCOMPARE(window.StringGridAMeDAS->Cell(3, 0), QStringLiteral("気温"));
    QCOMPARE(window.MaskEditSyussiYMD->displayText(), QStringLiteral("    /  /  "));
    QCOMPARE(window.EditNissu->value(), 10);
    QCOMPARE(window.EditKeisu->text(), QStringLiteral("0.01"));
    QCOMPARE(window.EditTeion->text(), QStringLiteral("1"));
    // With no data there is nothing to calculate and no coefficient to take.
    QVERIFY(!window.ButtonCalc->isEnabled());
    QVERIFY(!window.ButtonOk->isEnabled());
    QVERIFY(!window.PanelCalc->isVisible());
}

void TestDorAMeDASGet::readsRememberedFile()
{
    Fixture fixture{QString()};
    TFormDorAMeDASGet window;
    window.Prepare();
    // Every data line is a row, the last one included; nothing else.
    QCOMPARE(window.StringGridAMeDAS->RowCount(), 12 * 24 + 1);
    // The last data row, hour 24 of August 12, is table row 288 because the heading takes row 0.
    QCOMPARE(window.StringGridAMeDAS->Cell(0, 12 * 24), QStringLiteral("2008/08/12"));
    QCOMPARE(window.StringGridAMeDAS->Cell(1, 12 * 24), QStringLiteral("24"));
    // The title line of the file, without its heading line.
    QCOMPARE(window.MemoHead->toPlainText(), QStringLiteral("テスト"));
    // Heading defaults to ten days before the end of the data, and the period starts there.
    QCOMPARE(window.MaskEditSyussiYMD->displayText(), QStringLiteral("2008/08/03"));
    // Table row 289 − 10 × 24 = 49 is the first row of August 3; the period's first day copies the
    // heading date.
    QCOMPARE(window.MaskEditFromYMD->displayText(), QStringLiteral("2008/08/03"));
    QVERIFY(window.ButtonCalc->isEnabled());
    // A file alone enables the calculation; taking needs a coefficient.
    QVERIFY(!window.ButtonOk->isEnabled());
}

// A folder in the settings file's place: the box names it, the window
// opens with its design texts, and taking a coefficient cannot replace it.
void TestDorAMeDASGet::unreadableSettingsGiveDesignTexts()
{
    MessageRecorder messages;
    ProgramFolder folder;
    const QString settings = folder.Path(QStringLiteral("sabrimo.ini"));
    // A folder under the settings file's name, so reading it fails and writing over it must fail
    // too.
    QVERIFY(QDir().mkdir(settings));
    TFormDorAMeDASGet window;
    window.Prepare();
    // Exactly one message, which must name the path with native separators.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.front().text.contains(QDir::toNativeSeparators(settings)),
             qPrintable(messages.shown.front().text));
    QCOMPARE(window.EditNissu->value(), 10);
    QCOMPARE(window.EditTeion->text(), QStringLiteral("1"));
    QCOMPARE(window.MaskEditSyussiYMD->displayText(), QStringLiteral("    /  /  "));
    // Saving throws instead of replacing the folder, which the next line checks is still there.
    QVERIFY_THROWS_EXCEPTION(TSabrimoError, window.SaveSettings());
    QVERIFY(QFileInfo(settings).isDir());
}

// A byte that is not CP932 is named with its line, as the other windows
// name it, and the values around it are read.
void TestDorAMeDASGet::strayByteInSettingsIsNamed()
{
    MessageRecorder messages;
    ProgramFolder folder;
    // The period length 12 is on the second line and the stray bytes on the third; the message
    // names the third line while the value before it is still read.
    folder.Write(QStringLiteral("sabrimo.ini"), Cp932::Encode(QStringLiteral("[Params]\r\n低温計算期間=12\r\n"), QString())
                                                    + "; \x81\x7f\r\n");
    TFormDorAMeDASGet window;
    window.Prepare();
    QCOMPARE(window.EditNissu->value(), 12);
    // One message only, naming the file, the line and the replacement character shown in the stray
    // byte's place.
    QCOMPARE(messages.Texts(),
             QStringList{QStringLiteral("ファイル %1 の 3 行目に Shift-JIS (CP932) ではないバイトがあります。"
                                            "その文字は「%2」と表示し、保存するときは「〓」にします。")
                             .arg(QDir::toNativeSeparators(folder.Path(QStringLiteral("sabrimo.ini"))))
                             .arg(QChar(QChar::ReplacementCharacter))});
}

void TestDorAMeDASGet::calculatesTheCoefficient()
{
    MessageRecorder messages;
    // Only the period's first day is stored; length 10 and factor 0.01 are the design values.
    Fixture fixture(QStringLiteral("[Params]\r\n計算開始日=2008/08/01\r\n"));
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    window.ButtonCalc->click();
    // No message may be shown; on failure the recorded texts are printed.
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QVERIFY(window.PanelCalc->isVisible());
    QCOMPARE(window.ListBoxCalc->count(), 10);
    // The same lines Calculate gives for ten days of 18.5: each adds 1.
    QCOMPARE(window.ListBoxCalc->item(0)->text(), QStringLiteral("2008/08/01 444.0/24 19.1"));
    QCOMPARE(window.ListBoxCalc->item(9)->text(), QStringLiteral("2008/08/10 444.0/24 19.10"));
    // The coefficient edit shows 1 + 0.01 × 10.
    QCOMPARE(window.EditTeion->text(), QStringLiteral("1.1"));
    QVERIFY(window.ButtonOk->isEnabled());
    QTest::mouseClick(window.SpeedButtonCalcClose, Qt::LeftButton);
    QVERIFY(!window.PanelCalc->isVisible());
    // Closing the panel hides the list but keeps its lines.
    QCOMPARE(window.ListBoxCalc->count(), 10);
}

// A real download of the weather agency's page, remembered from an
// earlier use: its hours fill the table and a period gets its coefficient
// from the readings that exist.
void TestDorAMeDASGet::readsAgencyDownload()
{
    MessageRecorder messages;
    ProgramFolder folder;
    const QString download =
        QStringLiteral(SABRIMO_FIXTURES "/amedas-real/asahikawa_hourly_temp-snow_2020-10-01_to_2021-05-02_cp932.csv");
    // Settings remember the download and a period start of 2020/10/01.
    folder.Write(QStringLiteral("sabrimo.ini"),
                 Cp932::Encode(QStringLiteral("[Files]\r\nAMeDAS=%1\r\n[Params]\r\n計算開始日=2020/10/01\r\n").arg(download),
                               QString()));
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    // 5112 data rows, 213 days of 24 hours.
    QCOMPARE(window.StringGridAMeDAS->RowCount(), 5112 + 1);
    QCOMPARE(window.StringGridAMeDAS->Cell(0, 1), QStringLiteral("2020/10/01"));
    QCOMPARE(window.StringGridAMeDAS->Cell(1, 1), QStringLiteral("1"));
    QCOMPARE(window.StringGridAMeDAS->Cell(3, 1), QStringLiteral("12.1"));
    // Column 3 holds the temperature; row 12 has none.
    QCOMPARE(window.StringGridAMeDAS->Cell(3, 12), QString());
    QCOMPARE(window.StringGridAMeDAS->Cell(1, 24), QStringLiteral("24"));
    // MemoHead holds the text above the data, starting with the download time line.
    QVERIFY(window.MemoHead->toPlainText().startsWith(QStringLiteral("ダウンロードした時刻：2021/07/08 17:16:38")));
    window.ButtonCalc->click();
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(window.ListBoxCalc->count(), 10);
    // 23 readings for 24 rows, since row 12 has no temperature; 307.6 / 23 ≈ 13.4 rounds to 13 and
    // adds 7.
    QCOMPARE(window.ListBoxCalc->item(0)->text(), QStringLiteral("2020/10/01 307.6/23 13.7"));
    // 220.5 / 24 ≈ 9.19 rounds to 9; the running total after ten days is 73.
    QCOMPARE(window.ListBoxCalc->item(9)->text(), QStringLiteral("2020/10/10 220.5/24  9.73"));
    // 1 + 0.01 × 73 = 1.73.
    QCOMPARE(window.EditTeion->text(), QStringLiteral("1.73"));
}

void TestDorAMeDASGet::spinnerDisablesTaking()
{
    Fixture fixture{QString()};
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    window.ButtonCalc->click();
    QVERIFY(window.ButtonOk->isEnabled());
    // A new length leaves the shown coefficient computed for other inputs, so taking is disabled
    // until the next calculation.
    window.EditNissu->stepUp();
    QCOMPARE(window.EditNissu->value(), 11);
    QVERIFY(!window.ButtonOk->isEnabled());
    window.ButtonCalc->click();
    QVERIFY(window.ButtonOk->isEnabled());
}

void TestDorAMeDASGet::rememberedCoefficientEnablesTaking()
{
    // A stored coefficient alone enables taking, with no calculation.
    Fixture fixture(QStringLiteral("[Params]\r\n低温係数=1.07\r\n"));
    TFormDorAMeDASGet window;
    window.Prepare();
    QVERIFY(window.ButtonOk->isEnabled());
    // Coefficient() returns the stored value, the one that would be taken.
    QCOMPARE(static_cast<double>(window.Coefficient()), 1.07);
}

void TestDorAMeDASGet::takingSavesSettings()
{
    // Stored without zero padding; the mask shows it padded.
    Fixture fixture(QStringLiteral("[Params]\r\n出穂日=2008/8/2\r\n"));
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    QCOMPARE(window.MaskEditSyussiYMD->displayText(), QStringLiteral("2008/08/02"));
    window.ButtonCalc->click();
    // Taking writes the settings and closes the window with mrOk.
    window.ButtonOk->click();
    QCOMPARE(window.result(), int(mrOk));
    const TIniFile settings(fixture.folder.Path(QStringLiteral("sabrimo.ini")));
    QCOMPARE(settings.ReadString(QStringLiteral("Params"), QStringLiteral("出穂日"), QString()), QStringLiteral("2008/08/02"));
    // No first day was stored; it followed the heading date and is saved as shown.
    QCOMPARE(settings.ReadString(QStringLiteral("Params"), QStringLiteral("計算開始日"), QString()), QStringLiteral("2008/08/02"));
    QCOMPARE(settings.ReadInteger(QStringLiteral("Params"), QStringLiteral("低温計算期間"), 0), 10);
    QCOMPARE(settings.ReadString(QStringLiteral("Params"), QStringLiteral("低温係数"), QString()), QStringLiteral("1.1"));
    // HeadingDate is the day count from 1899/12/30, as a double.
    QCOMPARE(window.HeadingDate(), double(QDate(1899, 12, 30).daysTo(QDate(2008, 8, 2))));
}

void TestDorAMeDASGet::blankDatesSurviveTheSettings()
{
    ProgramFolder folder;
    {
        TFormDorAMeDASGet window;
        window.Prepare();
        window.show();
        // Saved with both date masks blank.
        window.SaveSettings();
    }
    TFormDorAMeDASGet reopened;
    reopened.Prepare();
    // The blank mask text comes back blank, neither refused nor replaced by a default date.
    QCOMPARE(reopened.MaskEditSyussiYMD->displayText(), QStringLiteral("    /  /  "));
    QCOMPARE(reopened.MaskEditFromYMD->displayText(), QStringLiteral("    /  /  "));
}

void TestDorAMeDASGet::closingSavesNothing()
{
    Fixture fixture{QString()};
    // Kept byte for byte to show nothing is written.
    const QByteArray before = fixture.folder.Read(QStringLiteral("sabrimo.ini"));
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    window.ButtonCalc->click();
    // Escape in an edit closes the window as a cancel, even after a calculation enabled taking.
    QTest::keyClick(window.EditKeisu, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(mrCancel));
    QCOMPARE(fixture.folder.Read(QStringLiteral("sabrimo.ini")), before);
}

void TestDorAMeDASGet::dayButtons()
{
    Fixture fixture{QString()};
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TStringGrid& grid = *window.StringGridAMeDAS;
    QCOMPARE(grid.TopRow(), 1);
    window.SpeedButtonPrior->click(); // the previous day would start at row 1: nothing
    QCOMPARE(grid.TopRow(), 1);
    // From August 1 the next day begins at row 25, the first row of August 2.
    window.SpeedButtonNext->click();
    QCOMPARE(grid.TopRow(), 25);
    QCOMPARE(grid.Cell(0, grid.TopRow()), QStringLiteral("2008/08/02"));
    window.SpeedButtonNext->click();
    QCOMPARE(grid.TopRow(), 49);
    // From day 3 the prior day is day 2 at row 25, as PriorDayRow gives.
    window.SpeedButtonPrior->click();
    QCOMPARE(grid.TopRow(), 25);
}

void TestDorAMeDASGet::unreadableRememberedFileStillOpens()
{
    ProgramFolder folder;
    // Three fields only, fewer than the window needs.
    folder.Write(QStringLiteral("bad.csv"), "2008/08/01,1,0.0\r\n");
    folder.Write(QStringLiteral("sabrimo.ini"), "[Files]\r\nAMeDAS=" + folder.Path(QStringLiteral("bad.csv")).toLocal8Bit() + "\r\n");
    MessageRecorder messages;
    TFormDorAMeDASGet window;
    window.Prepare();
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("指定されたAMeDASデータは項目数が少ないため使用できません.")});
    // The grid keeps only its heading row and the calculation stays disabled.
    QCOMPARE(window.StringGridAMeDAS->RowCount(), 1);
    QVERIFY(!window.ButtonCalc->isEnabled());
}

void TestDorAMeDASGet::factorKeyFilter()
{
    ProgramFolder folder;
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.EditKeisu->setFocus();
    window.EditKeisu->clear();
    // Only digits and the point get through: the minus, comma, 'a' and 'e' are dropped, leaving
    // 002.5.
    QTest::keyClicks(window.EditKeisu, QStringLiteral("-0,0a2.5e"));
    QCOMPARE(window.EditKeisu->text(), QStringLiteral("002.5"));
    QTest::keyClick(window.EditKeisu, Qt::Key_Backspace);
    QCOMPARE(window.EditKeisu->text(), QStringLiteral("002."));
    // Return moves focus on: to the calculate button when it is enabled, otherwise to the close
    // button; with no data here it is the close button.
    QTest::keyClick(window.EditKeisu, Qt::Key_Return);
    QCOMPARE(window.focusWidget(), window.ButtonCalc->isEnabled() ? static_cast<QWidget*>(window.ButtonCalc)
                                                                  : static_cast<QWidget*>(window.ButtonClose));
}

void TestDorAMeDASGet::storedPeriodOutsideRange_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("shown");
    // Below the range a stored length shows as 10, above it 40, and text that is no number as 10.
    QTest::newRow("below") << QByteArray("3") << 10;
    QTest::newRow("above") << QByteArray("99") << 40;
    QTest::newRow("inside") << QByteArray("25") << 25;
    QTest::newRow("not a number") << QByteArray("x") << 10;
}

void TestDorAMeDASGet::storedPeriodOutsideRange()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, shown);
    ProgramFolder folder;
    // The key is written as raw bytes rather than through Cp932::Encode.
    folder.Write(QStringLiteral("sabrimo.ini"), "[Params]\r\n\x92\xe1\x89\xb7\x8c\x76\x8e\x5a\x8a\xfa\x8a\xd4=" + stored + "\r\n");
    TFormDorAMeDASGet window;
    window.Prepare();
    QCOMPARE(window.EditNissu->value(), shown);
}

void TestDorAMeDASGet::notRegularFileRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("pipe chosen in the dialog") << "pipe" << false;
    QTest::newRow("pipe remembered") << "pipe" << true;
    QTest::newRow("device chosen in the dialog") << "/dev/null" << false;
    QTest::newRow("device remembered") << "/dev/null" << true;
}

void TestDorAMeDASGet::notRegularFileRefused()
{
    QFETCH(QString, kind);
    QFETCH(bool, remembered);
    Fixture fixture{QString()};
    const QString pipe = fixture.folder.Path(QStringLiteral("pipe.csv"));
    const QString path = kind == u"pipe" ? pipe : kind;
    // Two days from 2009, so rows read from the pipe would stand out from the 2008 fixture data; a
    // window that wrongly read it would get data instead of blocking.
    FifoFeeder feeder(pipe, HourlyFile(QDate(2009, 8, 1), 2, "18.5"));
    QVERIFY(feeder.made);
    if (remembered)
        fixture.folder.Write(QStringLiteral("sabrimo.ini"),
                             QStringLiteral("[Files]\r\nAMeDAS=%1\r\n").arg(path).toUtf8());
    const QString message = QStringLiteral("'%1' は通常のファイルではないため、AMeDASデータとして読み込めません.").arg(path);

    MessageRecorder messages;
    TFormDorAMeDASGet window;
    window.Prepare();
    if (remembered) {
        QCOMPARE(messages.Texts(), QStringList{message});
        // A refused remembered file leaves the same five-row grid as no file.
        QCOMPARE(window.StringGridAMeDAS->RowCount(), 5);
        QVERIFY(!window.ButtonCalc->isEnabled());
        return;
    }
    QVERIFY(messages.shown.isEmpty());
    // The fixture file read at Prepare.
    const QString before = window.FileName();
    window.show();
    OpenAnswer answer(path);
    // The dialog answers with the pipe or device, and the window must refuse it.
    window.ButtonAmeDAS->click();
    QCOMPARE(messages.Texts(), QStringList{message});
    // The file read before stays, and so does its name.
    QCOMPARE(window.FileName(), before);
    // Still the 2008 fixture data.
    QCOMPARE(window.StringGridAMeDAS->Cell(0, 1), QStringLiteral("2008/08/01"));
}

// The stored period starts after the data ends: no coefficient, and the
// remembered one may not be taken for it.
void TestDorAMeDASGet::periodWithoutReadings()
{
    MessageRecorder messages;
    // The period starts September 1, after the data end on August 12; the stored 1.07 enables
    // taking at first.
    Fixture fixture(QStringLiteral("[Params]\r\n計算開始日=2008/09/01\r\n低温係数=1.07\r\n"));
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    QVERIFY(window.ButtonOk->isEnabled());
    window.ButtonCalc->click();
    // The calculation's message with a full stop added.
    QCOMPARE(messages.Texts(), QStringList{CoolingDegree::NoTemperatures + u'.'});
    QVERIFY(!window.ButtonOk->isEnabled());
    // The stored value stays shown, though it may no longer be taken.
    QCOMPARE(window.EditTeion->text(), QStringLiteral("1.07"));
    // The message alone, as sabrimo-calc gives it: no day list.
    QCOMPARE(window.ListBoxCalc->count(), 0);
    QVERIFY(!window.PanelCalc->isVisible());
}

void TestDorAMeDASGet::readingAnotherFileDisablesTaking_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("calculate");
    QTest::newRow("after a calculation") << QString() << true;
    QTest::newRow("with a remembered coefficient") << QStringLiteral("[Params]\r\n低温係数=1.07\r\n") << false;
}

void TestDorAMeDASGet::readingAnotherFileDisablesTaking()
{
    QFETCH(QString, settings);
    QFETCH(bool, calculate);
    MessageRecorder messages;
    Fixture fixture(settings);
    fixture.folder.Write(QStringLiteral("other.csv"), HourlyFile(QDate(2009, 8, 1), 12, "15.0"));
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    if (calculate)
        window.ButtonCalc->click();
    QVERIFY(window.ButtonOk->isEnabled());

    OpenAnswer answer(fixture.folder.Path(QStringLiteral("other.csv")));
    window.ButtonAmeDAS->click();
    // The dialog is offered the current file's path as its suggestion.
    QCOMPARE(answer.asked, QStringList{fixture.folder.Path(QStringLiteral("data.csv"))});
    QCOMPARE(window.StringGridAMeDAS->Cell(0, 1), QStringLiteral("2009/08/01"));
    // The new rows leave the earlier coefficient computed for other data, so taking is disabled.
    QVERIFY(!window.ButtonOk->isEnabled());
    // The day list counted from the rows read before goes with them.
    QVERIFY(!window.PanelCalc->isVisible());
    QCOMPARE(window.ListBoxCalc->count(), 0);
    QVERIFY(window.ButtonCalc->isEnabled());
    // Each day of 15.0 adds 20 − 15 = 5, so ten days give 50 and 1 + 0.01 × 50 = 1.5.
    window.MaskEditFromYMD->setText(QStringLiteral("2009/08/01"));
    window.ButtonCalc->click();
    QVERIFY(window.ButtonOk->isEnabled());
    QCOMPARE(window.EditTeion->text(), QStringLiteral("1.5"));
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
}

// The dates shown belong to the file read before: those that the new
// data do not hold are filled as the first reading of the new file fills
// them, and the status line says what changed.
void TestDorAMeDASGet::anotherFileRefillsDates_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("status");
    // Opening of the status line; （空欄） in it marks a date left blank.
    const QString note = QStringLiteral("データにない日付を初期値にしました: ");
    const QString dates = QStringLiteral("[Params]\r\n出穂日=2008/08/03\r\n計算開始日=2008/08/04\r\n");
    // Ten days before the end of twelve days from 2009/08/01.
    QTest::newRow("both dates of the year before")
        << dates << QDate(2009, 8, 1) << 12 << "2009/08/03" << "2009/08/03"
        << note + QStringLiteral("出穂日 2008/08/03→2009/08/03、計算開始日 2008/08/04→2009/08/03");
    // Data from July 25 for 20 days reach August 13, so both stored dates exist and nothing
    // changes.
    QTest::newRow("both dates inside the new data")
        << dates << QDate(2008, 7, 25) << 20 << "2008/08/03" << "2008/08/04" << QString();
    // The heading date August 10 lies in data from August 5 to 16 and stays; the first day, August
    // 1, does not, and takes the heading date shown.
    QTest::newRow("first day alone outside")
        << QStringLiteral("[Params]\r\n出穂日=2008/08/10\r\n計算開始日=2008/08/01\r\n") << QDate(2008, 8, 5) << 12
        << "2008/08/10" << "2008/08/10" << note + QStringLiteral("計算開始日 2008/08/01→2008/08/10");
    // Five days hold no ten-day period: a first reading proposes nothing.
    QTest::newRow("new data too short for a heading date")
        << dates << QDate(2009, 8, 1) << 5 << "    /  /  " << "    /  /  "
        << note + QStringLiteral("出穂日 2008/08/03→（空欄）、計算開始日 2008/08/04→（空欄）");
}

void TestDorAMeDASGet::anotherFileRefillsDates()
{
    QFETCH(QString, settings);
    QFETCH(QDate, first);
    QFETCH(int, days);
    QFETCH(QString, heading);
    QFETCH(QString, from);
    QFETCH(QString, status);
    MessageRecorder messages;
    Fixture fixture(settings);
    // The other file has 15.0 at every hour.
    fixture.folder.Write(QStringLiteral("other.csv"), HourlyFile(first, days, "15.0"));
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    // No note before any file is chosen.
    QCOMPARE(window.LabelStatus->text(), QString());
    OpenAnswer answer(fixture.folder.Path(QStringLiteral("other.csv")));
    QTest::mouseClick(window.ButtonAmeDAS, Qt::LeftButton);
    QCOMPARE(window.StringGridAMeDAS->Cell(0, 1), first.toString(QStringLiteral("yyyy/MM/dd")));
    QCOMPARE(window.MaskEditSyussiYMD->displayText(), heading);
    QCOMPARE(window.MaskEditFromYMD->displayText(), from);
    QCOMPARE(window.LabelStatus->text(), status);
    // The label is shown only when it has text.
    QCOMPARE(window.LabelStatus->isVisible(), !status.isEmpty());
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    if (!status.isEmpty()) {
        // A date typed over the refilled one makes the note stale.
        window.MaskEditSyussiYMD->setFocus();
        QTest::keyClick(window.MaskEditSyussiYMD, Qt::Key_End);
        // Deleting the last digit changes the heading date, which hides the note.
        QTest::keyClick(window.MaskEditSyussiYMD, Qt::Key_Backspace);
        QVERIFY(!window.LabelStatus->isVisible());
        // Puts the refilled date back before reading the file again.
        window.MaskEditSyussiYMD->setText(heading);
        // Reading the same file again says nothing: its data hold the dates shown.
        OpenAnswer again(fixture.folder.Path(QStringLiteral("other.csv")));
        window.ButtonAmeDAS->click();
        QCOMPARE(window.LabelStatus->text(), QString());
        QVERIFY(!window.LabelStatus->isVisible());
    }
}

// After a calculation, a change of the period (its first day or its
// length, by arrow or typed) or of the factor makes the coefficient shown
// one of other inputs: it is not taken until "計算" again. The heading date
// is handed over beside the coefficient and does not enter it.
void TestDorAMeDASGet::calculationInputsDisableTaking_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed"); // empty: the up arrow
    QTest::addColumn<bool>("stale");
    // The up arrow makes the length 11.
    QTest::newRow("length by arrow") << "EditNissu" << QString() << true;
    QTest::newRow("length typed") << "EditNissu" << "12" << true;
    // Typed into the mask from its start; the mask supplies the slashes.
    QTest::newRow("first day typed") << "MaskEditFromYMD" << "20080804" << true;
    QTest::newRow("factor typed") << "EditKeisu" << "0.02" << true;
    // The heading date is not an input of the calculation, so taking stays enabled and the
    // coefficient is unchanged.
    QTest::newRow("heading date typed") << "MaskEditSyussiYMD" << "20080804" << false;
}

void TestDorAMeDASGet::calculationInputsDisableTaking()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(bool, stale);
    MessageRecorder messages;
    Fixture fixture(QStringLiteral("[Params]\r\n計算開始日=2008/08/01\r\n"));
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.ButtonCalc, Qt::LeftButton);
    QVERIFY(window.ButtonOk->isEnabled());

    auto* field = window.findChild<QWidget*>(edit);
    QVERIFY(field);
    field->setFocus();
    if (typed.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Up);
    } else {
        // A masked line edit is overwritten from its start; one without a mask is cleared so the
        // typed text replaces the old.
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->home(false);
            if (line->inputMask().isEmpty())
                line->clear();
        } else {
            // In the spinner, selecting all lets the typed digits replace the value.
            qobject_cast<QSpinBox*>(field)->selectAll();
        }
        QTest::keyClicks(field, typed);
    }
    // Taking stays enabled only when the change leaves the calculation's inputs alone.
    QCOMPARE(window.ButtonOk->isEnabled(), !stale);
    // After recalculating, 11 or 12 days give 1.11 or 1.12, a start on August 4 leaves nine days
    // with readings, 1.09, and factor 0.02 gives 1.2.
    const QString shown = window.EditTeion->text();
    // Space on the button runs the calculation like a click.
    QTest::keyClick(window.ButtonCalc, Qt::Key_Space);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QVERIFY(window.ButtonOk->isEnabled());
    // Each change of the inputs gives another coefficient (1.1 before).
    QCOMPARE(window.EditTeion->text() != shown, stale);
}

// An empty heading date taken with the coefficient means "no heading
// date"; a date half typed is still refused.
void TestDorAMeDASGet::clearedHeadingDate_data()
{
    QTest::addColumn<QString>("typed"); // after the field is emptied
    QTest::addColumn<double>("heading");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("refused");
    // Emptied: the blank mask is saved and HeadingDate gives 0.
    QTest::newRow("emptied") << QString() << 0.0 << "    /  /  " << QString();
    QTest::newRow("another date") << "20080802" << double(QDate(1899, 12, 30).daysTo(QDate(2008, 8, 2))) << "2008/08/02"
                                  << QString();
    // Half typed: taking still succeeds and the settings keep the partial text; only HeadingDate
    // refuses it.
    QTest::newRow("half typed") << "200808" << 0.0 << "2008/08/  " << "'2008/08/  ' は日付ではありません";
}

void TestDorAMeDASGet::clearedHeadingDate()
{
    QFETCH(QString, typed);
    QFETCH(double, heading);
    QFETCH(QString, stored);
    QFETCH(QString, refused);
    MessageRecorder messages;
    Fixture fixture{QString()};
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The default heading date for the fixture's twelve days.
    QCOMPARE(window.MaskEditSyussiYMD->displayText(), QStringLiteral("2008/08/03"));
    window.MaskEditSyussiYMD->setFocus();
    window.MaskEditSyussiYMD->selectAll();
    // Deleting the whole selection empties the mask before typing.
    QTest::keyClick(window.MaskEditSyussiYMD, Qt::Key_Delete);
    QTest::keyClick(window.MaskEditSyussiYMD, Qt::Key_Home);
    QTest::keyClicks(window.MaskEditSyussiYMD, typed);
    window.ButtonCalc->click();
    QTest::mouseClick(window.ButtonOk, Qt::LeftButton);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(window.result(), int(mrOk));
    const TIniFile settings(fixture.folder.Path(QStringLiteral("sabrimo.ini")));
    // The heading date as saved, read back through AmedasSettings.
    QCOMPARE(AmedasSettings::Read(settings).headingDate, stored);
    if (refused.isEmpty()) {
        QCOMPARE(window.HeadingDate(), heading);
        return;
    }
    try {
        window.HeadingDate();
        QFAIL("a half-typed heading date was taken");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), refused);
    }
}

// A weather file in a folder whose name CP932 cannot store: the
// coefficient and the heading date are taken all the same, every other key
// is saved, and the name is not remembered.
void TestDorAMeDASGet::fileNameSettingsCannotHold()
{
    ProgramFolder folder;
    // 'é' has no CP932 form, so this path cannot be written to the settings.
    QVERIFY(QDir(folder.Path(QString())).mkdir(QStringLiteral("café")));
    const QString data = folder.Path(QStringLiteral("café/data.csv"));
    folder.Write(QStringLiteral("café/data.csv"), HourlyFile(QDate(2008, 8, 1), 12, "18.5"));
    folder.Write(QStringLiteral("sabrimo.ini"),
                 Cp932::Encode(QStringLiteral("[Files]\r\nAMeDAS=old.csv\r\n[Params]\r\n出穂日=2007/08/01\r\n"), QString()));
    MessageRecorder messages;
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    OpenAnswer answer(data);
    window.ButtonAmeDAS->click();
    window.MaskEditSyussiYMD->setText(QStringLiteral("2008/08/02"));
    window.MaskEditFromYMD->setText(QStringLiteral("2008/08/02"));
    window.ButtonCalc->click();
    window.ButtonOk->click();

    QCOMPARE(window.result(), int(mrOk));
    // One message, naming the path, saying it could not be recorded and ending that the data are
    // taken all the same.
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown[0].text.contains(data) && messages.shown[0].text.contains(QStringLiteral("記録できませんでした"))
                 && messages.shown[0].text.endsWith(QStringLiteral("取りこみます.")),
             qPrintable(messages.shown[0].text));
    QCOMPARE(CoolingDegree::CoefficientText(window.Coefficient()), QStringLiteral("1.1"));
    QCOMPARE(window.HeadingDate(), double(QDate(1899, 12, 30).daysTo(QDate(2008, 8, 2))));
    const TIniFile settings(folder.Path(QStringLiteral("sabrimo.ini")));
    // The default '?' is not returned: the key is present and empty, so the old name is dropped
    // rather than kept.
    QCOMPARE(settings.ReadString(QStringLiteral("Files"), QStringLiteral("AMeDAS"), QStringLiteral("?")), QString());
    QCOMPARE(settings.ReadString(QStringLiteral("Params"), QStringLiteral("出穂日"), QString()), QStringLiteral("2008/08/02"));
    QCOMPARE(settings.ReadString(QStringLiteral("Params"), QStringLiteral("計算開始日"), QString()), QStringLiteral("2008/08/02"));
    QCOMPARE(settings.ReadString(QStringLiteral("Params"), QStringLiteral("低温係数"), QString()), QStringLiteral("1.1"));
}

// The headings over the 13-pixel rows show whole: each is set from its
// cell's top, and holds the same ink as in a heading row far taller than
// its font needs.
void TestDorAMeDASGet::headingsShowWhole()
{
    ProgramFolder folder;
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TStringGrid& grid = *window.StringGridAMeDAS;
    // Data rows are 13 pixels high.
    QCOMPARE(grid.RowHeight(1), 13);
    const QList<QPoint> shown = HeadingInk(grid);
    QVERIFY(!shown.isEmpty());
    // Row 0 made far taller than its font needs: if the headings were centred or had been cut,
    // their ink would move or grow.
    grid.SetRowHeight(0, 40);
    QCOMPARE(HeadingInk(grid), shown);
}

// The coefficient row's caption "  低温係数 c = 1 +        x" shows whole:
// the factor edit over its blank and the coefficient edit at its right
// cover none of its ink.
void TestDorAMeDASGet::coefficientCaptionShowsWhole()
{
    ProgramFolder folder;
    TFormDorAMeDASGet window;
    window.Prepare();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* base = window.PanelBase;
    // The caption is the label inside the frame named Panel3.
    auto* caption = base->findChild<QFrame*>(QStringLiteral("Panel3"))->findChild<QLabel*>();
    QVERIFY(caption);
    // Rectangles taken in the base panel's coordinates before the edits are hidden.
    const QList<QRect> edits{QRect(window.EditKeisu->mapTo(base, QPoint()), window.EditKeisu->size()),
                             QRect(window.EditTeion->mapTo(base, QPoint()), window.EditTeion->size())};
    // Hidden so both grabs hold the caption without the edits and the difference is its ink alone.
    window.EditKeisu->hide();
    window.EditTeion->hide();
    const QImage drawn = base->grab().toImage();
    const QString text = caption->text();
    caption->clear();
    const QList<QPoint> ink = InkDifference(drawn, base->grab().toImage());
    caption->setText(text);
    QVERIFY(!ink.isEmpty());
    for (const QPoint& p : ink) {
        for (const QRect& edit : edits)
            QVERIFY2(!edit.contains(p), qPrintable(QStringLiteral("ink at (%1, %2) under an edit").arg(p.x()).arg(p.y())));
    }
}

// Builds a QApplication, which these tests need since they create widgets.
QTEST_MAIN(TestDorAMeDASGet)
#include "tst_doramedasget.moc"
