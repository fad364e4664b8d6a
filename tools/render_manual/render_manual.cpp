// render_manual INPUT.md PICTURE_FOLDER OUTPUT.pdf
//
// Sets a Markdown manual as an A4 PDF in the IPA fonts the program itself
// uses, so the Japanese text prints with real glyphs on any machine that
// builds SABRIMO. Body text in IPAPGothic, code and tables of keys in the
// fixed-pitch IPAGothic; pictures, whose relative paths are taken from
// PICTURE_FOLDER, at most as wide as the text; page numbers at the foot of
// each page.

#include "ManualLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "render_manual: %s\n", qPrintable(message));
    return 1;
}

}

int main(int argc, char* argv[])
{
    // Nothing is shown: the PDF writer needs fonts only, no display. The
    // document's lengths are in 1/96 inch whatever screen the platform has.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4)
        return Fail(QStringLiteral("usage: render_manual INPUT.md PICTURE_FOLDER OUTPUT.pdf"));
    const QString input = args.at(1);
    const QString pictureFolder = args.at(2);
    const QString output = args.at(3);

    const QStringList families = QFontDatabase::families();
    for (const QString& family : {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}) {
        if (!families.contains(family))
            return Fail(QStringLiteral("font %1 not found (Debian package fonts-ipafont-gothic)").arg(family));
    }

    QFile source(input);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("%1: %2").arg(input, source.errorString()));
    QTextDocument document;
    if (const QString error = ManualLayout::Build(document, QString::fromUtf8(source.readAll()), pictureFolder);
        !error.isEmpty())
        return Fail(error);

    // Written to a temporary file first: a failed run leaves no half PDF
    // for the help menu to offer.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("%1: %2").arg(output, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(300);
        writer.setTitle(QFileInfo(output).completeBaseName());
        writer.setCreator(QStringLiteral("SABRIMO render_manual"));
        ManualLayout::Paginate(document, writer);
        ManualLayout::Print(document, writer);
    }
    if (!file.commit())
        return Fail(QStringLiteral("%1: %2").arg(output, file.errorString()));
    return 0;
}
