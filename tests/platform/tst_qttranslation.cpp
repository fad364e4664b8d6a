// Qt's own dialogs and menus speak Japanese once the translation is
// installed, and the program still runs where it is missing.

#include "platform/ui/QtTranslation.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A text as the user reads it: without the accelerator mark "(&O)" or
// "&", and without the shortcut after a tab.
QString Shown(QString text)
{
    text = text.section(u'\t', 0, 0);
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)|&"));
    return text.remove(accelerator);
}

bool HasLatinLetters(const QString& text)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return latin.match(text).hasMatch();
}

// The texts and tooltips of the buttons and the labels of a file dialog that asks where to
// save, drawn by Qt itself (as on a desktop without a platform dialog).
QStringList SaveDialogTexts()
{
    QTemporaryDir folder;
    QFileDialog dialog(nullptr, QStringLiteral("グラフを保存"), folder.path(), QStringLiteral("PNG 画像 (*.png)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        for (const QString& text : {button->text(), button->toolTip()}) {
            if (!text.isEmpty())
                texts.append(Shown(text));
        }
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.append(Shown(label->text()));
    }
    return texts;
}

// Every text of the print dialog, its hidden options included.
QStringList PrintDialogTexts()
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    QStringList texts;
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text() << button->toolTip();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << group->title();
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        }
    }
    texts.removeAll(QString());
    for (QString& text : texts)
        text = Shown(text);
    return texts;
}

QStringList EditMenuTexts()
{
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(Shown(action->text()));
    }
    return texts;
}

}

class TestQtTranslation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingTranslationLeavesQtTexts();
    void dialogsAndMenusAreJapanese();
};

void TestQtTranslation::missingTranslationLeavesQtTexts()
{
    QTemporaryDir empty;
    QVERIFY(!QtTranslation::InstallJapanese(empty.path()));
    QVERIFY(EditMenuTexts().contains(QStringLiteral("Undo")));
}

void TestQtTranslation::dialogsAndMenusAreJapanese()
{
    QVERIFY2(QtTranslation::InstallJapanese(), qPrintable(QtTranslation::DefaultFolder()));
    const QStringList texts = SaveDialogTexts() + EditMenuTexts();
    QVERIFY(texts.size() > 10);
    for (const QString& text : texts)
        QVERIFY2(!HasLatinLetters(text), qPrintable(text));
    for (const QString& text : PrintDialogTexts()) {
        // Printer and page names are names, not texts of the program.
        QString words = text;
        words.remove(QStringLiteral("PDF")).remove(QStringLiteral("CUPS"));
        QVERIFY2(!HasLatinLetters(words), qPrintable(text));
    }
    // The file dialog's type of a folder.
    QVERIFY(!HasLatinLetters(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms")));
    // The question before an existing file is replaced.
    const QString question = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
    QVERIFY2(!HasLatinLetters(question.arg(QString())), qPrintable(question));
}

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
