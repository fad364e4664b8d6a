#include "platform/ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <string_view>

namespace QtTranslation {
namespace {

// Texts of Qt's own dialogs that its Japanese translation leaves in
// English: the file dialog's type column and the print dialog's options.
class TMissingTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        struct Text {
            const char* context;
            const char* source;
            const char* disambiguation;
            const char* japanese;
        };
        static const Text texts[] = {
            {"QAbstractFileIconProvider", "Folder", "All other platforms", "フォルダー"},
            {"QAbstractFileIconProvider", "Drive", nullptr, "ドライブ"},
            {"QPrintPropertiesWidget", "Advanced", nullptr, "詳細設定"},
            {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.", nullptr,
             "いくつかのオプションが競合しています。修正してください。"},
            {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "両面印刷"},
            {"QPrintSettingsOutput", "Long side binding", nullptr, "長辺とじ"},
            {"QPrintSettingsOutput", "Short side binding", nullptr, "短辺とじ"},
            {"QPrintSettingsOutput", "Off", nullptr, "しない"},
            {"QPrintSettingsOutput", "Pages", nullptr, "ページ"},
            {"QPrintSettingsOutput",
             "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
             "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
             nullptr, "ページか範囲をコンマで区切って指定します。範囲はハイフンでつないだ 2 つの数です。例: 3,5-7,9 は 3, 5, 6, 7, 9 ページを印刷します。"},
        };
        const auto same = [](const char* a, const char* b) { return (a ? a : "") == std::string_view(b ? b : ""); };
        for (const Text& text : texts) {
            if (same(context, text.context) && same(source, text.source)
                && (!text.disambiguation || same(disambiguation, text.disambiguation)))
                return QString::fromUtf8(text.japanese);
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

}

QString DefaultFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstallJapanese(const QString& folder)
{
    // The translators live as long as the application that uses them.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Asked before the translation, as the translator installed last is.
    QCoreApplication::installTranslator(new TMissingTexts(QCoreApplication::instance()));
    // Sizes, dates and file types in the file dialogs follow the locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    return true;
}

}
