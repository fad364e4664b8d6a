#include "platform/Cp932.h"
#include "platform/SabrimoError.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// The program's own table against Qt's windows-31j converter, which it
// read and wrote CP932 with before and which the table was made from:
// every code reads and every character is written as it was. The
// converter is ICU's, so this runs only where Qt has ICU.
namespace {

constexpr const char* kCodec = "windows-31j";

bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrailByte(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

QString CodePoints(const QString& text)
{
    QStringList points;
    for (const QChar character : text)
        points.append(QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    return points.join(u' ');
}

// How the program read CP932 through the converter: ASCII bytes as
// themselves (the converter swaps 0x1A, 0x1C and 0x7F), each well-formed
// code as the converter reads it, any other byte as U+FFFD.
QString ConverterReading(const QByteArray& bytes, bool* malformed)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        qsizetype width = 1;
        if (b < 0x80) {
            text += QChar(b);
        } else if ((b >= 0xA1 && b <= 0xDF)
                   || (IsLeadByte(b) && i + 1 < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[i + 1])))) {
            width = b >= 0xA1 && b <= 0xDF ? 1 : 2;
            QStringDecoder converter(kCodec);
            text += converter.decode(bytes.mid(i, width));
        } else {
            text += QChar::ReplacementCharacter;
        }
        i += width;
    }
    *malformed = text.contains(QChar::ReplacementCharacter);
    return text;
}

}

class TestCp932Icu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyCodeReadsAsTheConverterReadsIt();
    void everyCharacterIsWrittenAsTheConverterWritesIt();
};

void TestCp932Icu::initTestCase()
{
    QVERIFY2(QStringDecoder(kCodec).isValid() && QStringEncoder(kCodec).isValid(),
             "this Qt has no windows-31j converter: it is built without ICU");
}

// Every single byte, and every pair of a byte that may start a code with a
// byte that may end one, well-formed or not.
void TestCp932Icu::everyCodeReadsAsTheConverterReadsIt()
{
    QList<QByteArray> inputs;
    for (int byte = 0; byte <= 0xFF; ++byte)
        inputs.append(QByteArray(1, char(byte)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            inputs.append(QByteArray(1, char(lead)) + char(trail));
    }
    QStringList differences;
    const Cp932::TLineDecoder lines;
    for (const QByteArray& bytes : inputs) {
        bool expectedMalformed = false;
        const QString expected = ConverterReading(bytes, &expectedMalformed);
        bool malformed = !expectedMalformed;
        const QString text = Cp932::Decode(bytes, &malformed);
        if (text != expected || malformed != expectedMalformed || lines.Decode(bytes) != expected
            || Cp932::IsWellFormed(bytes) == expectedMalformed) {
            const auto reading = [](const QString& read, bool bad) {
                return CodePoints(read) + (bad ? QStringLiteral(" (malformed)") : QString());
            };
            differences.append(QStringLiteral("%1: %2 instead of %3")
                                   .arg(Hex(bytes), reading(text, malformed), reading(expected, expectedMalformed)));
        }
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(u'\n')));
}

// Every character of the Basic Multilingual Plane but the surrogates, which
// the converter silently dropped at the end of a text.
void TestCp932Icu::everyCharacterIsWrittenAsTheConverterWritesIt()
{
    QStringList differences;
    for (int code = 0; code <= 0xFFFF; ++code) {
        const QChar character(code);
        if (character.isSurrogate())
            continue;
        // U+FFFD is written as the geta mark.
        QStringEncoder converter(kCodec);
        QByteArray expected = converter.encode(QString(code == 0xFFFD ? QChar(0x3013) : character));
        const bool storable = !converter.hasError();
        // The converter swaps 0x1A, 0x1C and 0x7F; the program wrote them
        // back as themselves.
        if (expected == "\x7f")
            expected = "\x1a";
        else if (expected == "\x1a")
            expected = "\x1c";
        else if (expected == "\x1c")
            expected = "\x7f";
        QString outcome;
        try {
            const QByteArray bytes = Cp932::Encode(QString(character), QStringLiteral("x"));
            if (!storable || bytes != expected)
                outcome = Hex(bytes);
        } catch (const TSabrimoError& error) {
            if (storable || !error.Message().contains(QStringLiteral("'%1'").arg(character)))
                outcome = error.Message();
        }
        if (!outcome.isNull()) {
            differences.append(QStringLiteral("U+%1: %2 instead of %3")
                                   .arg(code, 4, 16, QLatin1Char('0'))
                                   .arg(outcome, storable ? Hex(expected) : QStringLiteral("an error")));
        }
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(u'\n')));
}

QTEST_GUILESS_MAIN(TestCp932Icu)
#include "tst_cp932_icu.moc"
