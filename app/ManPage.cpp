/*
 * Writes a section-1 manual page in roff from a command table. The page holds the header and groff
 * settings, the name, and a synopsis from the same forms the usage uses. It goes on with the
 * description, the lists of modes, argument, options, exit status and files, then the examples and
 * references. Every text from the table passes through Roff, and Bold and Italic wrap the escaped
 * text in font changes.
 */
#include "app/ManPage.h"

namespace CommandTable {

namespace {

// Text for roff: backslashes and minus signs escaped, a control character
// at the start of a line made plain.
QString Roff(const QString& text)
{
    QString escaped = text;
    // Backslashes are escaped first; if the minus signs were done first, the backslash of each
    // "\-" would be escaped again.
    escaped.replace(u'\\', QLatin1String("\\e"));
    escaped.replace(u'-', QLatin1String("\\-"));
    // roff reads a line starting with "." or "'" as a request; "\&" in front makes it plain text.
    if (escaped.startsWith(u'.') || escaped.startsWith(u'\''))
        escaped.prepend(QLatin1String("\\&"));
    return escaped;
}

QString Bold(const QString& text)
{
    return QStringLiteral("\\fB%1\\fR").arg(Roff(text));
}

QString Italic(const QString& text)
{
    return QStringLiteral("\\fI%1\\fR").arg(Roff(text));
}

// Like the usage's option text, but with the names in bold and the value name in italic, joined by
// the given separator.
QString RoffOption(const TOption& option, bool allNames, const QString& separator)
{
    QStringList names;
    for (const QString& name : allNames ? option.names : QStringList{option.names.last()})
        names.append(Bold(Dashed(name)));
    const QString text = names.join(separator);
    return option.valueName.isEmpty() ? text : text + u' ' + Italic(option.valueName);
}

QString RoffToken(const TToken& token)
{
    if (!token.argument.isEmpty())
        return QStringLiteral("[%1]").arg(Italic(token.argument));
    if (!token.option) {
        QStringList modes;
        for (const QString& mode : token.modes)
            modes.append(Bold(mode));
        return modes.join(u'|');
    }
    const QString text = RoffOption(*token.option, token.option->alone, QStringLiteral("|"));
    const QString once = token.optional ? QStringLiteral("[%1]").arg(text) : text;
    return token.option->repeatable ? QStringLiteral("%1 [%2 ...]").arg(once, text) : once;
}

}

QString ManPage(const TCommand& command, const QString& version, const QString& date)
{
    QStringList page{
        QStringLiteral(".\\\" -*- coding: UTF-8 -*-"),
        QStringLiteral(".\\\" Made from the command table of %1 when the program is built.").arg(command.program),
        // groff breaks lines between Japanese characters with its Japanese
        // character classes only.
        QStringLiteral(".if \\n(.g .mso ja.tmac"),
        QStringLiteral(".TH %1 1 \"%2\" \"SABRIMO %3\" \"SABRIMO\"").arg(Roff(command.program.toUpper()), date, version),
        // Japanese text has few spaces to stretch, and the name of an
        // option is never to be split.
        QStringLiteral(".ad l"),
        QStringLiteral(".nh"),
        QStringLiteral(".nr HY 0"),
        QStringLiteral(".SH 名前"),
        QStringLiteral("%1 \\- %2").arg(Roff(command.program), Roff(command.summary)),
        QStringLiteral(".SH 書式"),
    };
    for (const TForm& form : Forms(command)) {
        // Each form is one .SY block with each token on its own line; empty mode tokens are left
        // out.
        page.append(QStringLiteral(".SY ") + Roff(command.program));
        for (const TToken& token : form.tokens) {
            if (const QString text = RoffToken(token); !text.isEmpty())
                page.append(text);
        }
        page.append(QStringLiteral(".YS"));
    }
    page.append(QStringLiteral(".SH 説明"));
    for (const QString& paragraph : command.description) {
        // Paragraphs after the first are parted by .PP; the first follows the heading directly.
        if (&paragraph != &command.description.first())
            page.append(QStringLiteral(".PP"));
        page.append(Roff(paragraph));
    }
    // Each item becomes a tagged paragraph, its name set by the given Bold or Italic.
    const auto section = [&page](const QString& heading, const std::vector<TItem>& items, QString (*name)(const QString&)) {
        if (items.empty())
            return;
        page.append(QStringLiteral(".SH ") + heading);
        for (const TItem& item : items)
            page += QStringList{QStringLiteral(".TP"), name(item.name), Roff(item.text)};
    };
    section(QStringLiteral("モード"), command.modes, Bold);
    if (!command.argument.name.isEmpty())
        section(QStringLiteral("引数"), {command.argument}, Italic);
    // The options heading is written even for a table without options.
    page.append(QStringLiteral(".SH オプション"));
    for (const TOption& option : command.options)
        page += QStringList{QStringLiteral(".TP"), RoffOption(option, true, QStringLiteral(", ")), Roff(FullHelp(option))};
    section(QStringLiteral("終了ステータス"), command.exitStatus, Bold);
    section(QStringLiteral("ファイル"), command.files, Italic);
    if (!command.examples.empty()) {
        page.append(QStringLiteral(".SH 例"));
        for (const TItem& example : command.examples) {
            // Each example is its explanation, followed by the command in an example block
            // indented by 4.
            page += QStringList{QStringLiteral(".PP"),           Roff(example.text), QStringLiteral(".PP"),
                                QStringLiteral(".RS 4"),         QStringLiteral(".EX"), Roff(example.name),
                                QStringLiteral(".EE"),           QStringLiteral(".RE")};
        }
    }
    if (!command.seeAlso.isEmpty()) {
        page.append(QStringLiteral(".SH 関連項目"));
        for (const QString& reference : command.seeAlso) {
            // A reference such as "sabrimo-calc(1)" splits into the bold name "sabrimo-calc" and
            // the roman "(1)", with " ," after every reference but the last.
            const QString name = reference.section(u'(', 0, 0);
            const QString section = u'(' + reference.section(u'(', 1);
            page.append(QStringLiteral(".BR %1 %2%3")
                            .arg(Roff(name), section, &reference == &command.seeAlso.last() ? QString() : QStringLiteral(" ,")));
        }
    }
    return page.join(u'\n') + u'\n';
}

}
