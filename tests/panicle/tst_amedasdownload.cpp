/*
 * Checks the weather-file reader and the cooling-degree calculation against real downloads and
 * small hand-written files. Each test reads a file through AmedasReader into a TAmedasData, then
 * compares its memo lines, its rows flattened by RowText, or the days and totals that
 * CoolingDegree::Calculate derives from them. Hand-written cases are encoded, written into a
 * temporary folder and read back from there, so they take the same path as a downloaded file.
 * Error cases expect a TSabrimoError and compare its message with the text the reader or the
 * calculation exposes.
 */
#include "panicle/AmedasReader.h"
#include "panicle/CoolingDegree.h"
#include "platform/Cp932.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Real downloads of the weather agency's page; see SOURCES.md beside them.
const QString kReal = QStringLiteral(SABRIMO_FIXTURES "/amedas-real/");
// The two Asahikawa files hold the same readings, one with date and hour in one column and one
// with them split into four columns; several tests expect both to give identical days.
const QString kCombined = kReal + QStringLiteral("asahikawa_hourly_temp-snow_2020-10-01_to_2021-05-02_cp932.csv");
const QString kSplit = kReal + QStringLiteral("asahikawa_hourly_temp-snow_split-date-cols_2020-10-01_to_2021-05-01h24_cp932.csv");
// One day of many elements, where temperature and precipitation must be found among many columns.
const QString kHaneda = kReal + QStringLiteral("haneda_hourly_multi-element_2020-01-01_utf8.csv");

// Flattens a row into its items joined by '|', so that one string compares a whole row; in the
// expectations the items run date, hour, precipitation, temperature and a last item that these
// files leave empty.
QString RowText(const TWeatherRow& row)
{
    return QStringList(row.begin(), row.end()).join(u'|');
}

// An error the reader throws is not caught here, so it reaches Qt Test and fails the test that
// called Read.
TAmedasData Read(const QString& path)
{
    TAmedasData data;
    AmedasReader::ReadFile(path, data);
    return data;
}

// Writes `text` into a file of the folder in the given encoding.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    // The bytes are written as given, with no encoding step here, so each caller chooses CP932,
    // UTF-8 or a byte-order mark itself.
    const QString path = folder.filePath(name);
    TextFile::WriteBytesAtomically(path, bytes);
    return path;
}

// Ten days of Asahikawa from 2020/10/01, summed from the combined file's
// readings by hand: the 12:00 reading of the first day is missing.
const QStringList kTenDays{
    QStringLiteral("2020/10/01 307.6/23 13.7"),  QStringLiteral("2020/10/02 359.1/24 15.12"),
    QStringLiteral("2020/10/03 401.1/24 17.15"), QStringLiteral("2020/10/04 357.8/24 15.20"),
    QStringLiteral("2020/10/05 332.0/24 14.26"), QStringLiteral("2020/10/06 297.4/24 12.34"),
    QStringLiteral("2020/10/07 293.7/24 12.42"), QStringLiteral("2020/10/08 253.0/24 11.51"),
    QStringLiteral("2020/10/09 227.6/24  9.62"), QStringLiteral("2020/10/10 220.5/24  9.73"),
};

}

// Each slot ending in _data fills rows that the slot of the same name without the suffix fetches
// with QFETCH and runs once per row.
class TestAmedasDownload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void realFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstMidnight");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("memo");

        const QStringList asahikawaMemo{
            QStringLiteral("ダウンロードした時刻：2021/07/08 17:16:38"), QString(),
            QStringLiteral(",旭川,旭川,旭川,旭川,旭川,旭川,旭川"),
            QStringLiteral("年月日時,気温(℃),気温(℃),気温(℃),積雪(cm),積雪(cm),積雪(cm),積雪(cm)"),
            QStringLiteral(",,品質情報,均質番号,,現象なし情報,品質情報,均質番号")};
        // 5112 rows are 213 days of 24 hours; row 23 is still the first day, at hour 24, not the
        // first hour of the next day.
        QTest::newRow("combined date and hour, CP932, LF")
            << kCombined << 5112 << QStringLiteral("2020/10/01|1||12.1|") << QStringLiteral("2020/10/01|24||12.4|")
            << QStringLiteral("2021/05/01|24||2.7|") << asahikawaMemo;
        QTest::newRow("split date columns, CP932, CRLF")
            << kSplit << 5112 << QStringLiteral("2020/10/01|1||12.1|") << QStringLiteral("2020/10/01|24||12.4|")
            << QStringLiteral("2021/05/01|24||2.7|")
            << QStringList{QStringLiteral("ダウンロードした時刻：2021/07/08 17:17:01"), QString(),
                           QStringLiteral(",,,,旭川,旭川,旭川,旭川,旭川"),
                           QStringLiteral("年,月,日,時,気温(℃),気温(℃),積雪(cm),積雪(cm),積雪(cm)"),
                           QStringLiteral(",,,,,品質情報,,現象なし情報,品質情報")};
        // A single day, so the last row and the first day's 24th hour are the same row.
        QTest::newRow("many elements with a sub-item row, UTF-8")
            << kHaneda << 24 << QStringLiteral("2020/01/01|1|0.0|4.6|") << QStringLiteral("2020/01/01|24|0.0|6.0|")
            << QStringLiteral("2020/01/01|24|0.0|6.0|")
            << QStringList{QStringLiteral("ダウンロードした時刻：2026/05/04 12:44:59"), QString()};
    }

    void realFiles()
    {
        QFETCH(QString, path);
        QFETCH(int, rows);
        QFETCH(QString, first);
        QFETCH(QString, firstMidnight);
        QFETCH(QString, last);
        QFETCH(QStringList, memo);

        const TAmedasData data = Read(path);
        // Files in the current download layout must set this flag, so that an empty temperature
        // counts as missing; olderLayoutKeepsItsRule shows the older layout leaving it false.
        QVERIFY(data.missingTemperaturesEmpty);
        QCOMPARE(data.rows.size(), rows);
        QCOMPARE(RowText(data.rows.first()), first);
        QCOMPARE(RowText(data.rows[23]), firstMidnight);
        QCOMPARE(RowText(data.rows.last()), last);
        // Only the leading memo lines are compared, since the reader can append notes of its own
        // after them.
        QCOMPARE(data.memo.mid(0, memo.size()), memo);
        // Every day reads hours 1 to 24.
        for (int i = 0; i < data.rows.size(); ++i)
            QCOMPARE(data.rows[i][wcHour], QString::number(i % 24 + 1));
    }

    void haneda()
    {
        const TAmedasData data = Read(kHaneda);
        // All six lines before the first hour are memo lines, the sub-item row included.
        QCOMPARE(data.memo.size(), 6);
        // memo[4] is the sub-item row, recognised by the wind-direction word, and memo[5] the
        // attribute row naming the quality and homogeneity items.
        QVERIFY(data.memo[4].contains(QStringLiteral("風向")));
        QVERIFY(data.memo[5].startsWith(QStringLiteral(",,品質情報,均質番号")));
        // Temperature and precipitation from their own columns among 35;
        // sunshine was not observed there and stays as written, empty.
        QCOMPARE(RowText(data.rows[11]), QStringLiteral("2020/01/01|12|0.0|7.5|"));
    }

    void missingReadingIsNotCounted()
    {
        const TAmedasData data = Read(kCombined);
        // Hour 12 of the first day has no temperature, so its row keeps only the date and the
        // hour.
        QCOMPARE(RowText(data.rows[11]), QStringLiteral("2020/10/01|12|||"));
        // One day from the first date must give exactly the first line of kTenDays, whose count of
        // 23 shows that the empty reading was left out rather than counted as zero.
        const TCoolingResult one = CoolingDegree::Calculate(data, QStringLiteral("2020/10/01"), 1, QStringLiteral("0.01"));
        QCOMPARE(one.days, QStringList{kTenDays.first()});
    }

    void sameDaysFromBothLayouts()
    {
        // Ten days from the same first date in both layouts; both must match kTenDays line for
        // line.
        const TCoolingResult combined =
            CoolingDegree::Calculate(Read(kCombined), QStringLiteral("2020/10/01"), 10, QStringLiteral("0.01"));
        const TCoolingResult split =
            CoolingDegree::Calculate(Read(kSplit), QStringLiteral("2020/10/01"), 10, QStringLiteral("0.01"));
        QCOMPARE(combined.days, kTenDays);
        QCOMPARE(split.days, kTenDays);
        // The total is checked for the combined file only; the split file must still give the same
        // coefficient text.
        QCOMPARE(combined.total, 73);
        QCOMPARE(CoolingDegree::CoefficientText(combined.coefficient), QStringLiteral("1.73"));
        QCOMPARE(CoolingDegree::CoefficientText(split.coefficient), QStringLiteral("1.73"));
    }

    // Two stations side by side, each with wind (direction as a sub-item)
    // before temperature; the second station must not leak in, and
    // readings of quality 0 or 1 are missing whatever the value says.
    void severalStations()
    {
        // Header lines: download time, blank, station names, element headings, a sub-item row for
        // wind direction, and an attribute row; Sapporo spans six columns and Asahikawa three.
        const QString text = QStringLiteral(
            "ダウンロードした時刻：2024/01/01 00:00:00\r\n"
            "\r\n"
            ",札幌,札幌,札幌,札幌,札幌,札幌,旭川,旭川,旭川\r\n"
            "年月日時,風速(m/s),風速(m/s),風速(m/s),気温(℃),気温(℃),気温(℃),降水量(mm),気温(℃),気温(℃)\r\n"
            ",,風向,風向,,,,,,\r\n"
            ",,,品質情報,,品質情報,均質番号,,,品質情報\r\n"
            "2008/8/5 1:00:00,3.0,北,8,19.5,8,1,1.5,11.0,8\r\n"
            "2008/8/5 2:00:00,3.0,北,8,///,1,1,0.0,11.0,8\r\n"
            "2008/8/5 3:00:00,3.0,北,8,20.0,0,1,0.0,11.0,8\r\n"
            "2008/8/6 0:00:00,3.0,北,8,18.5,5,1,0.0,11.0,8\r\n");
        QTemporaryDir folder;
        const TAmedasData data = Read(WriteFile(folder, QStringLiteral("two.csv"), Cp932::Encode(text, QString())));
        QCOMPARE(data.rows.size(), 4);
        // Hour 1 keeps Sapporo's 19.5, while Asahikawa's 1.5 and 11.0 never appear, since only the
        // first station is read.
        QCOMPARE(RowText(data.rows[0]), QStringLiteral("2008/08/05|1||19.5|"));
        // Hour 2 holds "///" with quality 1 and hour 3 holds 20.0 with quality 0; both come out
        // empty, so the quality decides, not the value.
        QCOMPARE(RowText(data.rows[1]), QStringLiteral("2008/08/05|2|||"));
        QCOMPARE(RowText(data.rows[2]), QStringLiteral("2008/08/05|3|||"));
        // 0:00 of the next day becomes hour 24 of the day before, keeping its quality-5 reading.
        QCOMPARE(RowText(data.rows[3]), QStringLiteral("2008/08/05|24||18.5|"));
        // Six header lines plus one note that names the station read and the one left out.
        QCOMPARE(data.memo.size(), 7);
        QCOMPARE(data.memo.last(), QStringLiteral("複数の地点のうち、最初の地点「札幌」を読み込みました（ほかに 旭川）"));
        const TCoolingResult day = CoolingDegree::Calculate(data, QStringLiteral("2008/08/05"), 1, QStringLiteral("0.01"));
        // Only 19.5 and 18.5 count for the day: a sum of 38.0 over 2 readings.
        QCOMPARE(day.days, QStringList{QStringLiteral("2008/08/05  38.0/ 2 19.1")});
    }

    // A rain gauge listed first has no temperature: the first station that
    // has one is read (not a later one that has more), its own
    // precipitation with it, and the memo says which.
    // With no station that has one, the first is read and nothing counts.
    void stationWithTemperature_data()
    {
        QTest::addColumn<QString>("stations");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("note");
        // After the date-hour column come two precipitation, two temperature, then one
        // precipitation and one temperature column; the station row of each case decides which
        // station owns which columns.
        const QString heading = QStringLiteral("年月日時,降水量(mm),降水量(mm),気温(℃),気温(℃),降水量(mm),気温(℃)");
        const QString line = QStringLiteral("2008/8/5 1:00:00,9.5,8,3.0,8,1.5,19.5");
        // The rain gauge owns columns 1–2, Sapporo 3–4 and Asahikawa 5–6; Sapporo is read, so the
        // temperature is 3.0, and the precipitation is empty because Sapporo has no column for it.
        QTest::newRow("first station without temperature")
            << QStringLiteral(",雨量計,雨量計,札幌,札幌,旭川,旭川") << heading << line << QStringLiteral("2008/08/05|1||3.0|")
            << QStringLiteral("複数の地点のうち、最初の地点「雨量計」には気温がないため、気温のある最初の地点「札幌」を"
                              "読み込みました（ほかに 雨量計、旭川）");
        // Sapporo owns columns 1–4, so its own 9.5 and 3.0 are read, and Asahikawa's 1.5 and 19.5
        // are not.
        QTest::newRow("first station with temperature")
            << QStringLiteral(",札幌,札幌,札幌,札幌,旭川,旭川") << heading << line << QStringLiteral("2008/08/05|1|9.5|3.0|")
            << QStringLiteral("複数の地点のうち、最初の地点「札幌」を読み込みました（ほかに 旭川）");
        // With no temperature anywhere, the first station's 9.5 is read, its second column taken
        // as quality, and the temperature item stays empty.
        QTest::newRow("no station with temperature")
            << QStringLiteral(",雨量計,雨量計,札幌") << QStringLiteral("年月日時,降水量(mm),降水量(mm),降水量(mm)")
            << QStringLiteral("2008/8/5 1:00:00,9.5,8,1.5") << QStringLiteral("2008/08/05|1|9.5||")
            << QStringLiteral("複数の地点のうち、最初の地点「雨量計」を読み込みました（ほかに 札幌）");
    }

    void stationWithTemperature()
    {
        QFETCH(QString, stations);
        QFETCH(QString, heading);
        QFETCH(QString, line);
        QFETCH(QString, row);
        QFETCH(QString, note);
        // The second column of each element is the first one's quality
        // only where the attribute row says so.
        const QString text = QStringLiteral("ダウンロードした時刻：2024/01/01 00:00:00\r\n\r\n") + stations + QStringLiteral("\r\n")
            + heading + QStringLiteral("\r\n,,品質情報,,品質情報,,\r\n") + line + QStringLiteral("\r\n");
        // QTemporaryDir removes the folder and its file when it goes out of scope at the end of
        // the test.
        QTemporaryDir folder;
        const TAmedasData data = Read(WriteFile(folder, QStringLiteral("stations.csv"), Cp932::Encode(text, QString())));
        QCOMPARE(data.rows.size(), 1);
        QCOMPARE(RowText(data.rows[0]), row);
        QCOMPARE(data.memo.last(), note);
    }

    void tooFewItems()
    {
        // The attribute row gives temperature a quality column, so the second hourly line, which
        // stops after the value, is one item short.
        const QString text = QStringLiteral(
            "\r\n,旭川,旭川\r\n年月日時,気温(℃),気温(℃)\r\n,,品質情報\r\n2020/10/1 1:00:00,12.1,8\r\n2020/10/1 2:00:00,12.1\r\n");
        QTemporaryDir folder;
        TAmedasData data;
        try {
            AmedasReader::ReadFile(WriteFile(folder, QStringLiteral("short.csv"), Cp932::Encode(text, QString())), data);
            QFAIL("a line without the quality item was read");
        } catch (const TSabrimoError& error) {
            QCOMPARE(error.Message(), AmedasReader::TooFewItems);
        }
        // The first line is still in the table after the throw: rows are added as they are read,
        // and the error does not remove them.
        QCOMPARE(data.rows.size(), 1);
    }

    // The same download in both encodings, with and without a byte-order
    // mark, gives the same table.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // LF line ends here, unlike the CRLF of the other hand-written files.
        const QString text = QStringLiteral(
            "ダウンロードした時刻：2024/01/01 00:00:00\n\n,旭川,旭川\n年月日時,気温(℃),気温(℃)\n,,品質情報\n"
            "2020/10/1 1:00:00,12.1,8\n");
        QTest::newRow("CP932") << Cp932::Encode(text, QString());
        QTest::newRow("UTF-8") << text.toUtf8();
        // The three leading bytes are the UTF-8 byte-order mark, which must not become part of the
        // first memo line.
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }

    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const TAmedasData data = Read(WriteFile(folder, QStringLiteral("file.csv"), bytes));
        QCOMPARE(data.memo.first(), QStringLiteral("ダウンロードした時刻：2024/01/01 00:00:00"));
        QCOMPARE(data.rows.size(), 1);
        QCOMPARE(RowText(data.rows[0]), QStringLiteral("2020/10/01|1||12.1|"));
    }

    void decodeUtf8OrCp932_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Each row pairs bytes with the text they must decode to: valid UTF-8 is read as UTF-8,
        // anything else as CP932.
        QTest::newRow("ASCII") << QByteArray("2008/08/05,1") << QStringLiteral("2008/08/05,1");
        QTest::newRow("UTF-8") << QByteArray("\xE6\xB0\x97\xE6\xB8\xA9") << QStringLiteral("気温");
        QTest::newRow("UTF-8, mark dropped") << QByteArray("\xEF\xBB\xBF\xE6\xB0\x97") << QStringLiteral("気");
        QTest::newRow("CP932") << QByteArray("\x8B\x43\x89\xB7") << QStringLiteral("気温");
        QTest::newRow("CP932 half-width kana") << QByteArray("\xB1\xD2\xC0\xDE\xBD") << QStringLiteral("ｱﾒﾀﾞｽ");
    }

    void decodeUtf8OrCp932()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Cp932::DecodeUtf8OrCp932(bytes), text);
    }

    // Byte sequences that UTF-8 does not allow are read as CP932.
    void notUtf8IsCp932_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row is invalid UTF-8 in a different way; the expected text is not written out but
        // is whatever Cp932::Decode makes of the same bytes.
        QTest::newRow("sequence cut off at the end") << QByteArray("\x8B\x43\xE6\xB0");
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF\x8B\x43");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("lone continuation byte") << QByteArray("\x81\x40");
    }

    void notUtf8IsCp932()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(Cp932::DecodeUtf8OrCp932(bytes), Cp932::Decode(bytes));
        // Qt's own UTF-8 decoding accepts these bytes by putting replacement characters in, so
        // this proves DecodeUtf8OrCp932 did not keep that result.
        QVERIFY(Cp932::DecodeUtf8OrCp932(bytes) != QString::fromUtf8(bytes));
    }

    // A spreadsheet that saved the download again writes "1:00" for "1:00:00".
    void hourForms_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("row");
        // A whole hour in h:mm:ss or h:mm form becomes its bare number; any other text stays in
        // the hour item as written.
        QTest::newRow("h:mm:ss") << "1:00:00" << "2020/10/01|1||12.1|";
        QTest::newRow("h:mm") << "1:00" << "2020/10/01|1||12.1|";
        QTest::newRow("hh:mm") << "13:00" << "2020/10/01|13||12.1|";
        // Midnight, as 0:00 or 0:00:00, moves to hour 24 of the previous day, while 24:00 stays
        // hour 24 of its own day.
        QTest::newRow("midnight as h:mm") << "0:00" << "2020/09/30|24||12.1|";
        QTest::newRow("24:00") << "24:00" << "2020/10/01|24||12.1|";
        // Even when the hour is kept as written, the date is still padded to its full form.
        QTest::newRow("not a whole hour") << "1:30" << "2020/10/01|1:30||12.1|";
        QTest::newRow("seconds not zero") << "1:00:30" << "2020/10/01|1:00:30||12.1|";
        QTest::newRow("four parts") << "1:00:00:00" << "2020/10/01|1:00:00:00||12.1|";
        QTest::newRow("hh:mm:ss") << "23:00:00" << "2020/10/01|23||12.1|";
        QTest::newRow("midnight as h:mm:ss") << "0:00:00" << "2020/09/30|24||12.1|";
        QTest::newRow("hour 25") << "25:00:00" << "2020/10/01|25:00:00||12.1|";
        QTest::newRow("three-digit hour") << "100:00:00" << "2020/10/01|100:00:00||12.1|";
        QTest::newRow("no hour digits") << ":00:00" << "2020/10/01|:00:00||12.1|";
        QTest::newRow("letter for the hour") << "x:00:00" << "2020/10/01|x:00:00||12.1|";
        QTest::newRow("a colon for the hour") << "1::00:00" << "2020/10/01|1::00:00||12.1|";
        // Leading blanks and tabs and a trailing ideographic space are trimmed before the hour is
        // read.
        QTest::newRow("two blanks before") << " 2:00:00" << "2020/10/01|2||12.1|";
        QTest::newRow("ideographic blank after") << QStringLiteral("3:00:00\u3000") << "2020/10/01|3||12.1|";
        QTest::newRow("tab before") << "\t4:00" << "2020/10/01|4||12.1|";
    }

    void hourForms()
    {
        QFETCH(QString, time);
        QFETCH(QString, row);
        // One quality-8 temperature line whose time comes from the row; every case must give
        // exactly one row.
        const QString text = QStringLiteral("\r\n,旭川,旭川\r\n年月日時,気温(℃),気温(℃)\r\n,,品質情報\r\n2020/10/1 %1,12.1,8\r\n").arg(time);
        QTemporaryDir folder;
        const TAmedasData data = Read(WriteFile(folder, QStringLiteral("hours.csv"), Cp932::Encode(text, QString())));
        QCOMPARE(data.rows.size(), 1);
        QCOMPARE(RowText(data.rows[0]), row);
    }

    // A date that is no date keeps its text and its hour as written, in
    // both layouts, and the valid line after it is read as usual.
    void datesThatAreNoDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        // Both templates fill %1 with the first data line and follow it with a valid hour-2 line,
        // which must read the same whatever came before it.
        const QString combined = QStringLiteral("\r\n,旭川,旭川\r\n年月日時,気温(℃),気温(℃)\r\n,,品質情報\r\n%1,12.1,8\r\n"
                                                "2020/10/1 2:00:00,12.3,8\r\n");
        const QString split = QStringLiteral("\r\n,,,,旭川,旭川\r\n年,月,日,時,気温(℃),気温(℃)\r\n,,,,,品質情報\r\n"
                                             "%1,12.1,8\r\n2020,10,1,2,12.3,8\r\n");
        const QString next = QStringLiteral("2020/10/01|2||12.3|");
        QTest::newRow("month 13") << combined.arg(QStringLiteral("2020/13/1 1:00:00"))
                                  << QStringList{QStringLiteral("2020/13/1|1:00:00||12.1|"), next};
        QTest::newRow("midnight of 30 February")
            << combined.arg(QStringLiteral("2020/2/30 0:00:00")) << QStringList{QStringLiteral("2020/2/30|0:00:00||12.1|"), next};
        QTest::newRow("no date at all")
            << combined.arg(QStringLiteral("2020 1:00:00")) << QStringList{QStringLiteral("2020|1:00:00||12.1|"), next};
        QTest::newRow("split columns, 30 February")
            << split.arg(QStringLiteral("2020,2,30,5")) << QStringList{QStringLiteral("2020/2/30|5||12.1|"), next};
        // A three-digit year is still taken as a date: the year is padded to four digits and
        // midnight moves back one day to hour 24.
        QTest::newRow("year of three digits") << combined.arg(QStringLiteral("999/1/2 0:00:00"))
                                              << QStringList{QStringLiteral("0999/01/01|24||12.1|"), next};
        // A five-digit year stays as written, yet the whole hour is still reduced to its number.
        QTest::newRow("year of five digits") << combined.arg(QStringLiteral("10000/12/31 5:00:00"))
                                             << QStringList{QStringLiteral("10000/12/31|5||12.1|"), next};
        QTest::newRow("split columns, day 0")
            << split.arg(QStringLiteral("2020,10,0,0")) << QStringList{QStringLiteral("2020/10/0|0||12.1|"), next};
    }

    void datesThatAreNoDate()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QTemporaryDir folder;
        const TAmedasData data = Read(WriteFile(folder, QStringLiteral("dates.csv"), Cp932::Encode(text, QString())));
        QStringList read;
        for (const TWeatherRow& row : data.rows)
            read.append(RowText(row));
        QCOMPARE(read, rows);
    }

    // The real download with its times saved again as "h:mm" gives the same days.
    void spreadsheetSavedDownload()
    {
        QByteArray bytes = TextFile::ReadBytes(kCombined);
        // Only ":00:00" followed by a comma is cut, which is the time at the end of the first
        // column; the other items keep their text.
        bytes.replace(":00:00,", ":00,");
        QTemporaryDir folder;
        const TCoolingResult result = CoolingDegree::Calculate(Read(WriteFile(folder, QStringLiteral("resaved.csv"), bytes)),
                                                               QStringLiteral("2020/10/01"), 10, QStringLiteral("0.01"));
        QCOMPARE(result.days, kTenDays);
    }

    // Files in which no temperature counts for a day of the period give no
    // coefficient, in either layout.
    void periodWithoutReadings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fromDate");
        // Header of a current download with one station and a temperature with its quality column;
        // the rows below add data lines to it.
        const QString download = QStringLiteral("ダウンロードした時刻：2024/01/01 00:00:00\r\n\r\n,旭川,旭川\r\n"
                                                "年月日時,気温(℃),気温(℃)\r\n,,品質情報\r\n");
        QTest::newRow("download without hourly lines") << download << "2020/10/01";
        // Quality 1, and an empty value with quality 0, both count as missing, so the day is left
        // without readings.
        QTest::newRow("download, every reading missing")
            << download + QStringLiteral("2020/10/1 1:00:00,12.1,1\r\n2020/10/1 2:00:00,,0\r\n") << "2020/10/01";
        QTest::newRow("download, readings on other days")
            << download + QStringLiteral("2020/10/1 1:00:00,12.1,8\r\n") << "2020/10/05";
        // A daily download has dates without hours and daily means instead of hourly temperatures,
        // so no hourly reading is found.
        QTest::newRow("daily download")
            << QStringLiteral("ダウンロードした時刻：2024/01/01 00:00:00\r\n\r\n,旭川,旭川,旭川,旭川,旭川,旭川\r\n"
                              "年月日,平均気温(℃),平均気温(℃),平均気温(℃),降水量の合計(mm),降水量の合計(mm),降水量の合計(mm)\r\n"
                              ",,品質情報,均質番号,,品質情報,均質番号\r\n"
                              "2020/10/1,12.1,8,1,0.0,8,1\r\n2020/10/2,13.4,8,1,0.0,8,1\r\n2020/10/3,11.0,8,1,0.0,8,1\r\n")
            << "2020/10/01";
        const QString older = QStringLiteral("テスト\r\n47401,年月日,時,降水量(mm),気温(℃),日照時間(時間)\r\n");
        QTest::newRow("older layout without data lines") << older << "2008/08/01";
        // In the older layout an hour written as a time yields no reading that the calculation
        // counts.
        QTest::newRow("older layout, hours written as times")
            << older + QStringLiteral("47401,2008/08/01,1:00,0.0,18.5,0.0\r\n47401,2008/08/01,2:00,0.0,18.5,0.0\r\n")
            << "2008/08/01";
        QTest::newRow("older layout, readings on other days")
            << older + QStringLiteral("47401,2008/08/01,1,0.0,18.5,0.0\r\n47401,2008/08/01,2,0.0,18.5,0.0\r\n")
            << "2008/09/01";
    }

    void periodWithoutReadings()
    {
        QFETCH(QString, text);
        QFETCH(QString, fromDate);
        QTemporaryDir folder;
        const TAmedasData data = Read(WriteFile(folder, QStringLiteral("empty.csv"), Cp932::Encode(text, QString())));
        // Calculate must throw for every row; reaching QFAIL means a coefficient was made from no
        // reading.
        try {
            CoolingDegree::Calculate(data, fromDate, 10, QStringLiteral("0.01"));
            QFAIL("a coefficient came from no reading");
        } catch (const TSabrimoError& error) {
            QCOMPARE(error.Message(), CoolingDegree::NoTemperatures);
        }
    }

    // An older-layout file keeps its rule: an empty temperature is not a
    // number and stops the calculation.
    void olderLayoutKeepsItsRule()
    {
        TAmedasData data;
        // ReadLines takes the lines directly, with no file and no decoding; the second line's
        // temperature item is empty.
        AmedasReader::ReadLines({QStringLiteral("47401,年月日,時,降水量,気温,日照時間"), QStringLiteral("47401,2008/08/05,1,0,,0")},
                                data);
        // With the flag false the calculation parses the empty text as a number, and the message
        // compared below is that parse error.
        QVERIFY(!data.missingTemperaturesEmpty);
        try {
            CoolingDegree::Calculate(data, QStringLiteral("2008/08/05"), 10, QStringLiteral("0.01"));
            QFAIL("an empty temperature was counted");
        } catch (const TSabrimoError& error) {
            QCOMPARE(error.Message(), QStringLiteral("'' は浮動小数点数ではありません"));
        }
    }
};

// QTEST_MAIN builds the application and runs every slot; the moc include supplies the meta-object
// code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_MAIN(TestAmedasDownload)
#include "tst_amedasdownload.moc"
