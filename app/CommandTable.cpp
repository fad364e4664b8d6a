#include "app/CommandTable.h"

#include "platform/SabrimoError.h"
#include "shell/VerDisp.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>

namespace CommandTable {

namespace {

constexpr int kHelpWidth = 80;
const QString kUsagePrefix = QStringLiteral("使い方: ");

QString Dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString Shown(const TOption& option)
{
    return Dashed(option.names.last());
}

const TOption* Find(const TCommand& command, const QString& name)
{
    for (const TOption& option : command.options) {
        if (option.names.contains(name))
            return &option;
    }
    return nullptr;
}

QStringList ModeNames(const TCommand& command)
{
    QStringList names;
    for (const TItem& mode : command.modes)
        names.append(mode.name);
    return names;
}

// QCommandLineParser fails on an unknown option, on a value given to a
// switch (--equal=on) and on an option that needs a value when it is the
// last argument, and says which in English only. The same walk over the
// arguments finds the mistake to name.
QString ParseMistake(const TCommand& command, const QStringList& arguments)
{
    const auto unknown = [](const QString& argument) { return QStringLiteral("不明な引数です: %1").arg(argument); };
    const auto noValue = [](const TOption& option, const QString& argument) {
        return QStringLiteral("%1 は値をとりません: %2").arg(Shown(option), argument);
    };
    const auto needsValue = [](const QString& argument) { return QStringLiteral("%1 には値が必要です").arg(argument); };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(u'-') || argument.size() == 1)
            continue;
        if (argument.startsWith(QLatin1String("--"))) {
            const QString name = argument.mid(2).section(u'=', 0, 0);
            const TOption* option = Find(command, name);
            if (!option)
                return unknown(QStringLiteral("--") + name);
            const bool valueAttached = argument.contains(u'=');
            if (option->valueName.isEmpty() && valueAttached)
                return noValue(*option, argument);
            if (!option->valueName.isEmpty() && !valueAttached && ++i == arguments.size())
                return needsValue(argument);
            continue;
        }
        // Short options, one letter each, run together ("-hv"); one that
        // takes a value takes the rest of the argument, or the next one.
        for (qsizetype at = 1; at < argument.size(); ++at) {
            const TOption* option = Find(command, argument.mid(at, 1));
            if (!option)
                return unknown(argument);
            const bool more = at + 1 < argument.size();
            if (!option->valueName.isEmpty()) {
                if (!more && ++i == arguments.size())
                    return needsValue(argument);
                break;
            }
            if (more && argument[at + 1] == u'=')
                return noValue(*option, argument);
        }
    }
    return QStringLiteral("引数を読めません: %1").arg(arguments.join(u' '));
}

void CheckModes(const TCommand& command, const QCommandLineParser& parser, const TParsed& parsed)
{
    if (command.modes.empty())
        return;
    for (const QString& name : parser.optionNames()) {
        const TOption& option = *Find(command, name);
        if (!option.modes.isEmpty() && !option.modes.contains(parsed.mode))
            throw TSabrimoError(QStringLiteral("%1 は %2 でのみ使えます").arg(Shown(option), option.modes.join(QStringLiteral(" か "))));
    }
}

void CheckRequiredAndExcluded(const TCommand& command, const TParsed& parsed)
{
    for (const TOption& option : command.options) {
        const bool forMode = option.modes.isEmpty() || option.modes.contains(parsed.mode);
        if (option.required && forMode && !parsed.IsSet(option.names.last()))
            throw TSabrimoError(QStringLiteral("%1 には %2 が必要です")
                                    .arg(parsed.mode.isEmpty() ? command.program : parsed.mode, Label(option)));
    }
    for (const TOption& option : command.options) {
        if (!parsed.IsSet(option.names.last()))
            continue;
        for (const QString& excluded : option.excludes) {
            if (parsed.IsSet(excluded))
                throw TSabrimoError(QStringLiteral("%1 は %2 と一緒には使えません").arg(Shown(option), Dashed(excluded)));
        }
    }
}

// One piece of a form of the command line: a mode, an option or the
// argument, bracketed when it may be left out.
struct TToken {
    QStringList modes{};
    const TOption* option = nullptr;
    QString argument{};
    bool optional = false;

    bool operator==(const TToken&) const = default;
};

struct TForm {
    std::vector<TToken> tokens;
};

// The forms of the command line: for each mode, its options without those
// that exclude others, then with each of those in place of what it
// excludes; then each option answered alone. A form that differs from an
// earlier one by its mode only is one form for both modes, written where
// the later one comes.
std::vector<TForm> Forms(const TCommand& command)
{
    std::vector<TForm> forms;
    const auto add = [&forms](TForm form) {
        for (auto earlier = forms.begin(); earlier != forms.end(); ++earlier) {
            if (std::equal(earlier->tokens.begin() + 1, earlier->tokens.end(), form.tokens.begin() + 1,
                           form.tokens.end())) {
                form.tokens.front().modes = earlier->tokens.front().modes + form.tokens.front().modes;
                forms.erase(earlier);
                break;
            }
        }
        forms.push_back(std::move(form));
    };
    const QStringList modes = command.modes.empty() ? QStringList{QString()} : ModeNames(command);
    for (const QString& mode : modes) {
        std::vector<const TOption*> options;
        for (const TOption& option : command.options) {
            if (!option.alone && (option.modes.isEmpty() || option.modes.contains(mode)))
                options.push_back(&option);
        }
        const auto form = [&](const TOption* lead) {
            TForm made;
            made.tokens.push_back({mode.isEmpty() ? QStringList{} : QStringList{mode}});
            if (lead)
                made.tokens.push_back({{}, lead});
            for (const bool required : {true, false}) {
                for (const TOption* option : options) {
                    const bool excluded = lead ? lead->excludes.contains(option->names.last())
                                               : !option->excludes.isEmpty();
                    if (option != lead && !excluded && option->required == required)
                        made.tokens.push_back({{}, option, {}, !required});
                }
            }
            if (!command.argument.name.isEmpty())
                made.tokens.push_back({{}, nullptr, command.argument.name, true});
            return made;
        };
        add(form(nullptr));
        for (const TOption* option : options) {
            if (!option->excludes.isEmpty())
                add(form(option));
        }
    }
    for (const TOption& option : command.options) {
        if (option.alone)
            forms.push_back({{{}, {{}, &option}}});
    }
    return forms;
}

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
    if (!token.option)
        return token.modes.join(u'|');
    const QString text = OptionText(*token.option, token.option->alone);
    const QString once = token.optional ? QStringLiteral("[%1]").arg(text) : text;
    return token.option->repeatable ? QStringLiteral("%1 [%2 ...]").arg(once, text) : once;
}

QStringList FormLines(const TCommand& command, const TForm& form, const QString& prefix)
{
    const QString indent(DisplayWidth(prefix) + DisplayWidth(command.program) + 1, u' ');
    QStringList lines{prefix + command.program};
    for (const TToken& token : form.tokens) {
        const QString text = TokenText(token);
        if (text.isEmpty())
            continue;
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
        const QStringList text = Wrap(item.text, kHelpWidth - column);
        if (text.isEmpty())
            lines.append(line);
        for (const QString& part : text) {
            line += QString(column - DisplayWidth(line), u' ') + part;
            lines.append(line);
            line.clear();
        }
    }
    return lines;
}

// Text for roff: backslashes and minus signs escaped, a control character
// at the start of a line made plain.
QString Roff(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\\', QLatin1String("\\e"));
    escaped.replace(u'-', QLatin1String("\\-"));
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

TParsed Parse(const TCommand& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    for (const TOption& option : command.options)
        parser.addOption(QCommandLineOption(option.names, option.help, option.valueName));
    if (!parser.parse(QStringList{command.program} + arguments))
        throw TSabrimoError(ParseMistake(command, arguments));

    TParsed parsed;
    for (const TOption& option : command.options) {
        const QString name = option.names.last();
        if (!parser.isSet(name))
            continue;
        parsed.values.insert(name, option.valueName.isEmpty() ? QStringList{QString()} : parser.values(name));
        if (option.alone && parsed.alone.isEmpty())
            parsed.alone = name;
    }
    if (!parsed.alone.isEmpty())
        return parsed;

    QStringList positional = parser.positionalArguments();
    if (!command.modes.empty()) {
        QStringList modes = ModeNames(command);
        if (positional.isEmpty() || !modes.contains(positional.first())) {
            const QString last = modes.takeLast();
            throw TSabrimoError(QStringLiteral("%1 か %2 を指定してください").arg(modes.join(u'、'), last));
        }
        parsed.mode = positional.takeFirst();
    }
    if (!positional.isEmpty()) {
        if (command.argument.name.isEmpty())
            throw TSabrimoError(QStringLiteral("不明な引数です: %1").arg(positional.first()));
        if (positional.size() > 1)
            throw TSabrimoError(QStringLiteral("%1 は 1 つだけ指定できます: %2").arg(command.argument.name, positional[1]));
        parsed.argument = positional.first();
    }
    CheckModes(command, parser, parsed);
    CheckRequiredAndExcluded(command, parsed);
    return parsed;
}

QString Label(const TOption& option)
{
    QStringList names;
    for (const QString& name : option.names)
        names.append(Dashed(name));
    const QString text = names.join(QStringLiteral(", "));
    return option.valueName.isEmpty() ? text : text + u' ' + option.valueName;
}

QString FullHelp(const TOption& option)
{
    QString text = option.help;
    if (option.repeatable)
        text += QStringLiteral("何度でも指定できます。");
    if (!option.modes.isEmpty())
        text += (option.required ? QStringLiteral("%1 で使い、必須です。") : QStringLiteral("%1 で使えます。"))
                    .arg(option.modes.join(u'、'));
    else if (option.required)
        text += QStringLiteral("必須です。");
    if (!option.excludes.isEmpty()) {
        QStringList excluded;
        for (const QString& name : option.excludes)
            excluded.append(Dashed(name));
        text += QStringLiteral("%1 とは一緒に使えません。").arg(excluded.join(QStringLiteral(", ")));
    }
    return text;
}

QString UsageText(const TCommand& command)
{
    QStringList lines = FormsText(command);
    if (const TOption* help = Find(command, QStringLiteral("help")))
        lines.append(QStringLiteral("詳しくは「%1 %2」を見てください。").arg(command.program, Shown(*help)));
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
        page.append(QStringLiteral(".SY ") + Roff(command.program));
        for (const TToken& token : form.tokens) {
            if (const QString text = RoffToken(token); !text.isEmpty())
                page.append(text);
        }
        page.append(QStringLiteral(".YS"));
    }
    page.append(QStringLiteral(".SH 説明"));
    for (const QString& paragraph : command.description) {
        if (&paragraph != &command.description.first())
            page.append(QStringLiteral(".PP"));
        page.append(Roff(paragraph));
    }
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
    page.append(QStringLiteral(".SH オプション"));
    for (const TOption& option : command.options)
        page += QStringList{QStringLiteral(".TP"), RoffOption(option, true, QStringLiteral(", ")), Roff(FullHelp(option))};
    section(QStringLiteral("終了ステータス"), command.exitStatus, Bold);
    section(QStringLiteral("ファイル"), command.files, Italic);
    if (!command.examples.empty()) {
        page.append(QStringLiteral(".SH 例"));
        for (const TItem& example : command.examples) {
            page += QStringList{QStringLiteral(".PP"),           Roff(example.text), QStringLiteral(".PP"),
                                QStringLiteral(".RS 4"),         QStringLiteral(".EX"), Roff(example.name),
                                QStringLiteral(".EE"),           QStringLiteral(".RE")};
        }
    }
    if (!command.seeAlso.isEmpty()) {
        page.append(QStringLiteral(".SH 関連項目"));
        for (const QString& reference : command.seeAlso) {
            const QString name = reference.section(u'(', 0, 0);
            const QString section = u'(' + reference.section(u'(', 1);
            page.append(QStringLiteral(".BR %1 %2%3")
                            .arg(Roff(name), section, &reference == &command.seeAlso.last() ? QString() : QStringLiteral(" ,")));
        }
    }
    return page.join(u'\n') + u'\n';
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
        const int gap = !line.isEmpty() && piece.spaceBefore ? 1 : 0;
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
