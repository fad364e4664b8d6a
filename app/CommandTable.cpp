/*
 * Reads a command line by a command table and derives, from the same table, option labels, help
 * paragraphs and usage forms. Parse hands the table's options to QCommandLineParser and turns its
 * failure into a Japanese message by walking the arguments again. It keys values by each option's
 * last name and returns early for an option answered alone. It then checks the mode, the single
 * argument, each option's modes, the required options and the exclusions, throwing TSabrimoError
 * at the first mistake.
 */
#include "app/CommandTable.h"

#include "platform/SabrimoError.h"

#include <QCommandLineParser>

#include <algorithm>

namespace CommandTable {

namespace {

QString Shown(const TOption& option)
{
    return Dashed(option.names.last());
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
    // The walk follows the parser's rules: "--" ends the options, and a lone "-" or a plain word
    // is positional.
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
            // A value that is not attached takes the next argument, which ++i skips. If no
            // argument is left, the value is missing.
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
            // In "-hv", h has more after it. For an option taking a value, that rest (or else the
            // next argument) is its value, so the walk leaves this argument.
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
    // Only options actually given are checked. The parser knows only the table's options, so Find
    // finds every name it returns.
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
        // An option is required only in its own modes. The message names the mode, or the program
        // when there are no modes.
        if (option.required && forMode && !parsed.IsSet(option.names.last()))
            throw TSabrimoError(QStringLiteral("%1 には %2 が必要です")
                                    .arg(parsed.mode.isEmpty() ? command.program : parsed.mode, Label(option)));
    }
    for (const TOption& option : command.options) {
        // Exclusions are stored by long name, matching the keys of values. A pair given together
        // is reported from whichever option comes first in the table.
        if (!parsed.IsSet(option.names.last()))
            continue;
        for (const QString& excluded : option.excludes) {
            if (parsed.IsSet(excluded))
                throw TSabrimoError(QStringLiteral("%1 は %2 と一緒には使えません").arg(Shown(option), Dashed(excluded)));
        }
    }
}

}

QString Dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

const TOption* Find(const TCommand& command, const QString& name)
{
    // Returns the first option with the name among any of its names, so a name in two options
    // finds the earlier one.
    for (const TOption& option : command.options) {
        if (option.names.contains(name))
            return &option;
    }
    return nullptr;
}

TParsed Parse(const TCommand& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    for (const TOption& option : command.options)
        parser.addOption(QCommandLineOption(option.names, option.help, option.valueName));
    // The parser takes the first entry as the program's name, so the program is put before the
    // arguments.
    if (!parser.parse(QStringList{command.program} + arguments))
        throw TSabrimoError(ParseMistake(command, arguments));

    TParsed parsed;
    for (const TOption& option : command.options) {
        const QString name = option.names.last();
        if (!parser.isSet(name))
            continue;
        // Values are keyed by the last name, whichever name was typed. A switch gets one empty
        // value so that IsSet still finds it.
        parsed.values.insert(name, option.valueName.isEmpty() ? QStringList{QString()} : parser.values(name));
        // Of several options answered alone, the first in the table wins.
        if (option.alone && parsed.alone.isEmpty())
            parsed.alone = name;
    }
    // An option answered alone is returned before any mode, argument or table check, so "--help"
    // works without a mode.
    if (!parsed.alone.isEmpty())
        return parsed;

    QStringList positional = parser.positionalArguments();
    if (!command.modes.empty()) {
        QStringList modes = ModeNames(command);
        // The mode must be the first positional. With modes a, b and c the message reads "a、b か c
        // を指定してください".
        if (positional.isEmpty() || !modes.contains(positional.first())) {
            const QString last = modes.takeLast();
            throw TSabrimoError(QStringLiteral("%1 か %2 を指定してください").arg(modes.join(u'、'), last));
        }
        parsed.mode = positional.takeFirst();
    }
    // What is left after the mode is the one argument; a second one is named in the error.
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

// A form that differs from an earlier one by its mode only is one form for
// both modes, written where the later one comes.
std::vector<TForm> Forms(const TCommand& command)
{
    std::vector<TForm> forms;
    // A new form equal to an earlier one in every token after the mode takes both modes, the
    // earlier first, and replaces it at the end of the list. TToken equality compares option
    // pointers, so the forms must point at the same table entries.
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
    // A program without modes runs the loop once with an empty mode, whose token prints nothing.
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
                    // Without a lead, every option that excludes others is left out. With a lead,
                    // only the options the lead excludes are left out.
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
        // The plain form comes first, then one form for each excluding option, with that option in
        // the lead place.
        add(form(nullptr));
        for (const TOption* option : options) {
            if (!option->excludes.isEmpty())
                add(form(option));
        }
    }
    // Options answered alone get their own forms after all modes, each with an empty mode token.
    for (const TOption& option : command.options) {
        if (option.alone)
            forms.push_back({{{}, {{}, &option}}});
    }
    return forms;
}

}
