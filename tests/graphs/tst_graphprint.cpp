#include "GraphExportFixture.h"
#include "GraphPixels.h"
#include "MessageRecorder.h"

#include "graphs/GraphPrint.h"
#include "platform/ui/PrintDialog.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// Stands in for the user at the print dialog while it lives: records the
// parents it was asked for and prints into the PDF file `answer`, or
// cancels when that is empty.
class PrintRecorder {
public:
    explicit PrintRecorder(QString answer)
        : m_answer(std::move(answer))
    {
        m_previous = PrintDialog::SetHandler([this](QPrinter& printer, QWidget* parent) {
            parents.append(parent);
            if (m_answer.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_answer);
            return true;
        });
    }
    ~PrintRecorder() { PrintDialog::SetHandler(m_previous); }
    PrintRecorder(const PrintRecorder&) = delete;
    PrintRecorder& operator=(const PrintRecorder&) = delete;

    QList<QWidget*> parents;

private:
    QString m_answer;
    PrintDialog::Handler m_previous;
};

// How often a PDF's object dictionaries match `pattern` (the dictionaries
// are plain text; only the streams are compressed).
int Count(const QByteArray& pdf, const QString& pattern)
{
    const QString text = QString::fromLatin1(pdf);
    int count = 0;
    for (auto match = QRegularExpression(pattern).globalMatch(text); match.hasNext(); match.next())
        ++count;
    return count;
}

// Whether any pixel of `image` within `rect` is dark, as text is.
bool HasInk(const QImage& image, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

}

class TestGraphPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_home.Use()); }
    void cleanupTestCase() { AppPaths::SetProgramFolder(QString()); }

    // The graph goes to the dialog's PDF file on one page, drawn finer than
    // the screen in its own proportions and kept without lossy compression,
    // with text and the title for the document.
    void printsOnePage_data()
    {
        QTest::addColumn<QString>("area");
        QTest::newRow("leaf window") << QStringLiteral("PaintBox1");
        QTest::newRow("panicle window, rate graph") << QStringLiteral("PaintBoxP");
    }
    void printsOnePage()
    {
        QFETCH(QString, area);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("graph.pdf"));
        MessageRecorder messages;
        PrintRecorder printing(path);
        Graph graph(area, QStringLiteral("Trial 1"));
        QVERIFY(QTest::qWaitForWindowExposed(graph.window.get()));
        graph.menu->ActionPrint->trigger();
        QCOMPARE(printing.parents, QList<QWidget*>{graph.window.get()});
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));

        const QByteArray pdf = ReadAll(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(Count(pdf, QStringLiteral("/Type\\s*/Page(?![A-Za-z])")), 1);
        QCOMPARE(Count(pdf, QStringLiteral("/Subtype\\s*/Image")), 1);
        QCOMPARE(Count(pdf, QStringLiteral("/DCTDecode")), 0);
        QVERIFY(Count(pdf, QStringLiteral("/Type\\s*/Font")) > 0);
        // The document's title, in UTF-16 behind its byte-order mark.
        QByteArray title("/Title (\xFE\xFF");
        for (const QChar c : QStringLiteral("Trial 1"))
            title += QByteArray(1, static_cast<char>(c.unicode() >> 8)) + QByteArray(1, static_cast<char>(c.unicode() & 0xff));
        QVERIFY(pdf.contains(title + ')'));
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("/Width (\\d+)\\s*/Height (\\d+)")).match(QString::fromLatin1(pdf));
        QVERIFY(size.hasMatch());
        const qint64 width = size.captured(1).toLongLong();
        const qint64 height = size.captured(2).toLongLong();
        QVERIFY2(width > graph.box->width(), qPrintable(size.captured()));
        // Both sides scaled alike, up to the rounding of each.
        QVERIFY2(qAbs(width * graph.box->height() - height * graph.box->width())
                     <= graph.box->width() + graph.box->height(),
                 qPrintable(size.captured()));
    }

    // A cancelled dialog prints nothing; a file that cannot be written
    // shows the file's error and leaves nothing behind.
    void cancelOrFailurePrintsNothing_data()
    {
        QTest::addColumn<QString>("answer"); // relative to the test folder; empty to cancel
        QTest::newRow("cancel") << QString();
        QTest::newRow("missing folder") << QStringLiteral("gone/graph.pdf");
    }
    void cancelOrFailurePrintsNothing()
    {
        QFETCH(QString, answer);
        QTemporaryDir dir;
        const QString path = answer.isEmpty() ? QString() : dir.filePath(answer);
        MessageRecorder messages;
        PrintRecorder printing(path);
        Graph graph(QStringLiteral("PaintBoxEasy"), QStringLiteral("試験区1"));
        graph.menu->ActionPrint->trigger();
        QCOMPARE(printing.parents.size(), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        if (path.isEmpty()) {
            QVERIFY(messages.shown.isEmpty());
        } else {
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY2(messages.shown[0].text.startsWith(
                         QStringLiteral("ファイル %1 に書き込めません。").arg(QDir::toNativeSeparators(path))),
                     qPrintable(messages.shown[0].text));
        }
    }

    // The page: the title and the record's name at the top, then the graph
    // as large as the rest holds, in its proportions, centred across, with
    // the threshold drawn in it.
    void pageLayout_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::newRow("portrait") << QSize(900, 1300);
        QTest::newRow("landscape") << QSize(1400, 500);
    }
    void pageLayout()
    {
        QFETCH(QSize, page);
        Graph graph(QStringLiteral("PaintBoxP"), QStringLiteral("試験区1"));
        QVERIFY(QTest::qWaitForWindowExposed(graph.window.get()));
        QImage image(page, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QRect place = PaintGraphPage(painter, image.rect(), *graph.box, graph.window->Title(), QStringLiteral("合計"));
        painter.end();

        const QSize box = graph.box->size();
        QVERIFY(place.top() > 0);
        QVERIFY(HasInk(image, QRect(0, 0, page.width(), place.top())));
        QVERIFY(place.width() == page.width() || place.bottom() == page.height() - 1);
        QVERIFY(qAbs(place.left() - (page.width() - place.right() - 1)) <= 1);
        QVERIFY(qAbs(place.width() * box.height() - place.height() * box.width()) <= box.width() + box.height());
        QVERIFY(!RedRows(image.copy(place)).isEmpty());
    }

    // Nothing to print into (no room below the text, no graph) places nothing.
    void graphPlaceOnPage_data()
    {
        QTest::addColumn<QRect>("page");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QSize>("graph");
        QTest::addColumn<QRect>("place");
        QTest::newRow("wide graph, tall page") << QRect(10, 20, 400, 1000) << 100 << QSize(200, 100)
                                               << QRect(10, 120, 400, 200);
        QTest::newRow("tall graph, wide page") << QRect(0, 0, 1000, 300) << 100 << QSize(100, 200)
                                               << QRect(450, 100, 100, 200);
        QTest::newRow("no room below the text") << QRect(0, 0, 400, 100) << 100 << QSize(200, 100)
                                                << QRect(0, 100, 0, 0);
        QTest::newRow("no graph") << QRect(0, 0, 400, 400) << 100 << QSize(0, 100) << QRect(0, 100, 0, 0);
    }
    void graphPlaceOnPage()
    {
        QFETCH(QRect, page);
        QFETCH(int, textHeight);
        QFETCH(QSize, graph);
        QFETCH(QRect, place);
        QCOMPARE(GraphPlaceOnPage(page, textHeight, graph), place);
    }

private:
    PrivateHome m_home;
};

QTEST_MAIN(TestGraphPrint)
#include "tst_graphprint.moc"
