/*
 * Checks two things about graph labels. First, the advance table for the unantialiased graph font
 * reports which texts it covers, and for those it gives the same width as QFontMetrics. Second,
 * when PaintGraph draws a label tens of thousands of pixels wide, the pixels it leaves are exactly
 * those of the whole text drawn in one call with the same font settings. The pixel case runs only
 * on Linux.
 */
#include "LinuxOnlyCase.h"
#include "graphs/GraphPainter.h"
#include "graphs/LabelAdvances.h"

#include "platform/ui/Fonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// A number as long as the value labels of lesion counts near the top of
// the extended range.
QString LongNumber()
{
    // The minus sign, 4000 digits and ".05" make 4004 characters. The digit formula mixes i and
    // i/13, so all ten digits appear in no short repeating order.
    QString text = QStringLiteral("-");
    for (int i = 0; i < 4000; ++i)
        text += QChar(u'0' + (i * 7 + i / 13) % 10);
    return text + QStringLiteral(".05");
}

// The graph font as the painter sets it: no antialiasing.
QFont GraphFont()
{
    QFont font = Fonts::PGothic(12);
    // The table lookup and the reference drawing both use this same unantialiased font, so any
    // difference in width or pixels comes from the code under test.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}

class TestLabelAdvances : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void widthIsTheEnginesWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("covered");
        QTest::newRow("zero") << QStringLiteral("0.00") << true;
        QTest::newRow("negative") << QStringLiteral("-21.13") << true;
        QTest::newRow("all characters") << QStringLiteral("9876543210.-") << true;
        QTest::newRow("thousands of digits") << LongNumber() << true;
        // These rows expect texts with a slash or CJK characters to be outside the table's
        // coverage, while the empty text counts as covered.
        QTest::newRow("day label") << QStringLiteral("8/15") << false;
        QTest::newRow("axis title") << QStringLiteral("世代") << false;
        QTest::newRow("empty") << QString() << true;
    }

    void widthIsTheEnginesWidth()
    {
        QFETCH(QString, text);
        QFETCH(bool, covered);
        QImage image(10, 10, QImage::Format_RGB32);
        const TLabelAdvances& advances = TLabelAdvances::For(GraphFont(), &image);
        QCOMPARE(advances.Covers(text), covered);
        // Widths are compared only for covered text; nothing is asserted about the width of other
        // text.
        if (covered)
            QCOMPARE(advances.Width(text), QFontMetrics(GraphFont(), &image).horizontalAdvance(text));
    }

    // A long label is set only where it crosses the paint area; the pixels
    // must be those of the whole text set in one piece.
    void cutLabelKeepsItsPixels_data()
    {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<bool>("visible");
        // Each row places the label's left edge so that a different part of it crosses the
        // 400-pixel image; the last row puts the whole label left of it.
        QTest::newRow("right end over the area") << QPoint(95 - 30000, 40) << true;
        QTest::newRow("middle over the area") << QPoint(-15000, 40) << true;
        QTest::newRow("left end over the area") << QPoint(250, 40) << true;
        QTest::newRow("wholly left of the area") << QPoint(-40000, 40) << false;
    }

    void cutLabelKeepsItsPixels()
    {
        SABRIMO_LINUX_ONLY_CASE("its pixels are those of Linux font rendering, which wine does not reproduce");
        QFETCH(QPoint, topLeft);
        QFETCH(bool, visible);
        const QSize size(400, 100);
        const QString text = LongNumber();

        QImage cut(size, QImage::Format_RGB32);
        {
            QPainter painter(&cut);
            painter.setFont(Fonts::PGothic(12));
            PaintGraph(
                [&](const TGraphTextMetrics&) {
                    TGraphGeometry g;
                    g.Labels.push_back({text, topLeft});
                    return g;
                },
                painter, size);
        }

        QImage whole(size, QImage::Format_RGB32);
        // The cut image is never filled, so the equality below also requires PaintGraph to paint
        // its whole area white, as this reference is.
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            painter.setFont(GraphFont());
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setPen(Qt::black);
            // drawText takes the baseline, so the ascent is added to turn the label's top-left
            // into its baseline point.
            painter.drawText(topLeft + QPoint(0, painter.fontMetrics().ascent()), text);
        }
        QCOMPARE(cut, whole);
        QImage blank(size, QImage::Format_RGB32);
        blank.fill(Qt::white);
        // An image that differs from a blank page shows that some ink landed; only the row wholly
        // left of the area expects none.
        QCOMPARE(cut != blank, visible);
    }
};

QTEST_MAIN(TestLabelAdvances)
#include "tst_labeladvances.moc"
