/*
 * Builds the right-click menu of a graph's paint box, with actions to copy or save the graph as a
 * picture, copy or save its values, and print it. The title, caption, file-name kind and values
 * table all come from the TGraphExportSource given at construction; the menu only turns them into
 * clipboard data, files or a printout. Both saves go through Save, which suggests a name in the
 * remembered export folder, writes the chosen file and only then remembers its folder.
 */
#include "graphs/GraphExportMenu.h"

#include "graphs/ExportFolder.h"
#include "graphs/GraphPrint.h"
#include "graphs/PaintBox.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PrintDialog.h"
#include "shell/ProjectTexts.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>

TGraphExportMenu::TGraphExportMenu(TPaintBox* box, TGraphExportSource source)
    : QMenu(box)
    , m_box(box)
    , m_source(std::move(source))
{
    setObjectName(QStringLiteral("GraphExportMenu"));
    const auto add = [this](const QString& name, const QString& text, void (TGraphExportMenu::*slot)()) {
        QAction* action = addAction(text);
        action->setObjectName(name);
        // Each slot runs inside ErrorGuard::Run with the box's window, so an error a slot throws
        // reaches that guard.
        connect(action, &QAction::triggered, this, [this, slot] { ErrorGuard::Run(m_box->window(), [&] { (this->*slot)(); }); });
        return action;
    };
    ActionCopyGraph = add(QStringLiteral("ActionCopyGraph"), QStringLiteral("グラフをコピー"), &TGraphExportMenu::CopyGraph);
    ActionSaveGraph = add(QStringLiteral("ActionSaveGraph"), QStringLiteral("グラフを保存..."), &TGraphExportMenu::SaveGraph);
    ActionCopyValues = add(QStringLiteral("ActionCopyValues"), QStringLiteral("数値をコピー"), &TGraphExportMenu::CopyValues);
    ActionSaveCsv = add(QStringLiteral("ActionSaveCsv"), QStringLiteral("CSVで保存..."), &TGraphExportMenu::SaveCsv);
    ActionPrint = add(QStringLiteral("ActionPrint"), QStringLiteral("印刷..."), &TGraphExportMenu::Print);
    // The menu was built with the box as its Qt parent, so it is deleted along with the box.
    box->SetContextMenu(this);
}

QImage TGraphExportMenu::Picture() const
{
    // The picture is rendered at the screen's device pixel ratio, so a copy taken on a
    // high-density screen keeps its detail. The texts set below travel with the image as metadata.
    QImage picture = m_box->Picture(m_box->devicePixelRatioF());
    picture.setText(QStringLiteral("Title"), m_source.Title());
    picture.setText(QStringLiteral("Description"), m_source.Caption());
    picture.setText(QStringLiteral("Software"), ProjectTexts::ProgramNameAndVersion());
    return picture;
}

void TGraphExportMenu::CopyGraph()
{
    QGuiApplication::clipboard()->setImage(Picture());
}

void TGraphExportMenu::SaveGraph()
{
    // The picture is taken before the dialog opens, so it shows the graph as it was when the
    // action was chosen; the lambda encodes it only once a path has been picked.
    const QImage picture = Picture();
    // A picture shows one record; the values hold every record of the window.
    Save(QStringLiteral("グラフを保存"), {m_source.Title(), m_source.Kind, m_source.Caption()}, QStringLiteral("png"),
         QStringLiteral("PNG 画像 (*.png)"), [&picture] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG"))
            throw TSabrimoError(QStringLiteral("グラフを PNG 画像にできません"));
        return bytes;
    });
}

void TGraphExportMenu::CopyValues()
{
    QGuiApplication::clipboard()->setText(TabSeparatedText(m_source.Table()));
}

void TGraphExportMenu::SaveCsv()
{
    Save(QStringLiteral("CSVで保存"), {m_source.Title(), m_source.Kind}, QStringLiteral("csv"),
         QStringLiteral("CSV ファイル (*.csv)"), [this] { return CsvBytes(m_source.Table()); });
}

void TGraphExportMenu::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog offers the document's name as the name of a PDF file
    // in the home folder: the name a picture of the graph would get.
    printer.setDocName(
        QFileInfo(ExportFileName({m_source.Title(), m_source.Kind, m_source.Caption()}, QStringLiteral("pdf")))
            .completeBaseName());
    printer.setCreator(ProjectTexts::ProgramNameAndVersion());
    // If the dialog is cancelled, nothing is printed.
    if (!PrintDialog::Ask(printer, m_box->window()))
        return;
    PrintGraph(printer, *m_box, m_source.Title(), m_source.Caption());
}

void TGraphExportMenu::Save(const QString& caption, const QStringList& nameParts, const QString& extension,
                            const QString& filter, const std::function<QByteArray()>& bytes)
{
    TIniFile settings(AppPaths::SettingsFile());
    // The file name is built from the same parts as the document name used for printing, inside
    // whichever folder Suggested gives.
    const QString suggested = QDir(ExportFolder::Suggested(settings)).filePath(ExportFileName(nameParts, extension));
    const QString path = FileDialogs::SaveFileName(m_box->window(), caption, suggested, filter);
    // An empty path means the dialog was cancelled: nothing is written and no folder is
    // remembered.
    if (path.isEmpty())
        return;
    // The bytes are produced only here, after a path was chosen; if this throws, the folder is not
    // remembered.
    TextFile::WriteBytesAtomically(path, bytes());
    // The file is saved whatever becomes of the settings: a folder that
    // cannot be remembered is told as that, not as a failed save.
    try {
        // A false return, meaning a folder the settings cannot hold, is not reported: the file was
        // saved and the folder remembered earlier stays.
        ExportFolder::Remember(settings, QFileInfo(path).absolutePath());
    } catch (const TSabrimoError& error) {
        MessageBoxes::ShowError(m_box->window(),
                                TSabrimoError(QStringLiteral("ファイル %1 は保存しました。ただし保存先のフォルダを"
                                                             "設定ファイルに記録できなかったため、次の保存はこのフォルダから"
                                                             "始まりません。\n%2")
                                                  .arg(QDir::toNativeSeparators(path), error.Message()))
                                    .BoxText());
    }
}
