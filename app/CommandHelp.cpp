/*
 * Builds the usage, help and version texts from a command table, laid out for an 80-column
 * terminal. The table's forms become usage lines through TokenText and FormLines. The help adds
 * wrapped description paragraphs and name lists whose texts share one column. DisplayWidth and
 * Wrap measure and break text with wide characters counting two columns, so Japanese text lines
 * up.
 */
#include "app/CommandHelp.h"

#include "shell/VerDisp.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>

namespace CommandTable {

namespace {

constexpr int kHelpWidth = 80;
const QString kUsagePrefix = QStringLiteral("使い方: ");

// With allNames, every name is joined by "|"; otherwise only the last name is used. The value name
// follows, so names {"h","help"} with allNames give "-h|--help".
QString OptionText(const TOption& option, bool allNames)
{
    QStringList names;
    for (const QString& name : allNames ? option.names : QStringList{option.names.last()})
        names.append(Dashed(name));
    const QString text = names.join(u'|');
    return option.valueName.isEmpty() ? text : text + u' ' + option.valueName;
}

QString TokenText(const TToken& token)
{
    if (!token.argument.isEmpty())
        return QStringLiteral("[%1]").arg(token.argument);
    // A mode token shows its modes joined by "|". It is empty for a program without modes, and
    // FormLines then skips it.
    if (!token.option)
        return token.modes.join(u'|');
    const QString text = OptionText(*token.option, token.option->alone);
    const QString once = token.optional ? QStringLiteral("[%1]").arg(text) : text;
    // A repeatable option with value V reads "--x V [--x V ...]".
    return token.option->repeatable ? QStringLiteral("%1 [%2 ...]").arg(once, text) : once;
}

QStringList FormLines(const TCommand& command, const TForm& form, const QString& prefix)
{
    // Continuation lines start under the first token: the prefix's width 8, plus 7 for "sabrimo",
    // plus 1 gives an indent of 16 spaces.
    const QString indent(DisplayWidth(prefix) + DisplayWidth(command.program) + 1, u' ');
    QStringList lines{prefix + command.program};
    for (const TToken& token : form.tokens) {
        const QString text = TokenText(token);
        if (text.isEmpty())
            continue;
        // A token that would pass 80 columns starts a new indented line; tokens themselves are
        // never split.
        if (DisplayWidth(lines.last()) + 1 + DisplayWidth(text) > kHelpWidth)
            lines.append(indent + text);
        else
            lines.last() += u' ' + text;
    }
    return lines;
}

QStringList FormsText(const TCommand& command)
{
    QStringList lines;
    for (const TForm& form : Forms(command)) {
        // Later forms get blanks as wide as the prefix, so all forms line up under the first.
        const QString prefix = lines.isEmpty() ? kUsagePrefix : QString(DisplayWidth(kUsagePrefix), u' ');
        lines += FormLines(command, form, prefix);
    }
    return lines;
}

// The lines of a list of names and texts, the texts in one column.
QStringList Listed(const std::vector<TItem>& items, int column)
{
    QStringList lines;
    for (const TItem& item : items) {
        QString line = QStringLiteral("  ") + item.name;
        // Texts get the columns left after the text column: with column 14 that is 80 - 14 = 66.
        // An empty text yields no lines, so the name stands alone.
        const QStringList text = Wrap(item.text, kHelpWidth - column);
        if (text.isEmpty())
            lines.append(line);
        for (const QString& part : text) {
            // On the first line the padding follows the name. On later lines the line has been
            // cleared, so the padding is the whole column.
            line += QString(column - DisplayWidth(line), u' ') + part;
            lines.append(line);
            line.clear();
        }
    }
    return lines;
}

// A UTF-16 code unit in these ranges counts two columns; any other counts one.
bool IsWide(char16_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}

// No line begins with a closing mark or a small kana, none ends with an
// opening mark.
const QString kNoBreakBefore = QStringLiteral("、。，．）」』】〕・：；！？ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ),.;:!?]");
const QString kNoBreakAfter = QStringLiteral("（「『【〔([");

}

QString UsageText(const TCommand& command)
{
    QStringList lines = FormsText(command);
    // The pointer to the help is added only when the table has an option named "help".
    if (const TOption* help = Find(command, QStringLiteral("help")))
        lines.append(QStringLiteral("詳しくは「%1 %2」を見てください。").arg(command.program, Dashed(help->names.last())));
    return lines.join(u'\n');
}

QString HelpText(const TCommand& command)
{
    std::vector<TItem> options;
    for (const TOption& option : command.options)
        options.push_back({Label(option), FullHelp(option)});
    std::vector<TItem> argument;
    if (!command.argument.name.isEmpty())
        argument.push_back(command.argument);
    // One column for the texts of every list, after the longest name.
    int column = 0;
    // Each text starts after an indent of 2, the name and a gap of 2, so a longest name of 10
    // columns puts every text at column 14.
    for (const auto* items : std::initializer_list<const std::vector<TItem>*>{&command.modes, &argument, &options,
                                                                            &command.exitStatus}) {
        for (const TItem& item : *items)
            column = std::max(column, 2 + DisplayWidth(item.name) + 2);
    }

    QStringList lines = FormsText(command);
    for (const QString& paragraph : command.description) {
        lines.append(QString());
        lines += Wrap(paragraph, kHelpWidth);
    }
    const auto section = [&](const QString& heading, const std::vector<TItem>& items) {
        if (items.empty())
            return;
        lines.append(QString());
        lines.append(heading);
        lines += Listed(items, column);
    };
    section(QStringLiteral("モード:"), command.modes);
    section(QStringLiteral("引数:"), argument);
    section(QStringLiteral("オプション:"), options);
    section(QStringLiteral("終了コード:"), command.exitStatus);
    return lines.join(u'\n') + u'\n';
}

QString VersionText(const TCommand& command)
{
    return QStringLiteral("%1 (SABRIMO) %2")
        .arg(command.program, TVerDisp::GetFileVersion(QCoreApplication::applicationFilePath()));
}

int DisplayWidth(const QString& text)
{
    int width = 0;
    for (const QChar c : text)
        width += IsWide(c.unicode()) ? 2 : 1;
    return width;
}

QStringList Wrap(const QString& text, int width)
{
    // The pieces between which a line may break, each with whether a space
    // stood before it.
    struct Piece {
        QString text;
        bool spaceBefore = false;
    };
    std::vector<Piece> pieces;
    Piece current;
    // Ends the current piece and drops it when empty, as happens after two spaces. It then records
    // for the next piece whether a space came between them.
    const auto close = [&pieces, &current](bool spaceAfter) {
        if (!current.text.isEmpty())
            pieces.push_back(std::move(current));
        current = Piece{};
        current.spaceBefore = spaceAfter;
    };
    for (const QChar c : text) {
        if (c == u' ') {
            close(true);
            continue;
        }
        if (!current.text.isEmpty()) {
            const QChar previous = current.text.back();
            // A break is allowed when either character is wide, unless the next one is a closing
            // mark or the previous one an opening mark: "あい。" gives the pieces "あ" and "い。".
            if ((IsWide(previous.unicode()) || IsWide(c.unicode())) && !kNoBreakBefore.contains(c)
                && !kNoBreakAfter.contains(previous))
                close(false);
        }
        current.text += c;
    }
    close(false);

    QStringList lines;
    QString line;
    int lineWidth = 0;
    for (const Piece& piece : pieces) {
        const int pieceWidth = DisplayWidth(piece.text);
        // A space is put back only where the text had one, and never at a line's start; wide
        // pieces join without one.
        const int gap = !line.isEmpty() && piece.spaceBefore ? 1 : 0;
        // With width 4, "ab cd" gives 2 + 1 + 2 = 5 > 4, so "cd" starts a new line. A piece wider
        // than the width fills a line alone, unsplit.
        if (!line.isEmpty() && lineWidth + gap + pieceWidth > width) {
            lines.append(line);
            line = piece.text;
            lineWidth = pieceWidth;
        } else {
            line += QString(gap, u' ') + piece.text;
            lineWidth += gap + pieceWidth;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

}
