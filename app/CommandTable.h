#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// A program's command line as one table: its parser, its usage and help
// texts and its manual page are all made from it, so that an option is
// written once and no text can disagree with what is parsed.
namespace CommandTable {

struct TOption {
    // A name of one letter is a short option ("-h"); the last name is the
    // one messages and the tables go by.
    QStringList names{};
    // "FILE"; empty for a switch. The value follows as the next argument
    // or after "=" (--ini=FILE).
    QString valueName{};
    // One paragraph; the facts below are added to it in the texts.
    QString help{};
    // The modes it goes with; empty: every mode.
    QStringList modes{};
    bool required = false;   // in each of its modes
    bool repeatable = false; // each value counts, not only the last
    // --help and --version: answered on their own, before any mode.
    bool alone = false;
    // The long names of the options it cannot go with.
    QStringList excludes{};
};

// A mode, an argument, an exit status, a file, an example: a name and
// what it means.
struct TItem {
    QString name{};
    QString text{};
};

struct TCommand {
    QString program;
    // The manual page's one line: what the program is, for man -k.
    QString summary;
    QStringList description; // paragraphs
    // The first argument names one of the modes, if there are any.
    std::vector<TItem> modes;
    // The one argument that may follow (the mode); no name: none.
    TItem argument;
    std::vector<TOption> options;
    std::vector<TItem> exitStatus;
    std::vector<TItem> files;
    std::vector<TItem> examples; // the command line and what it does
    QStringList seeAlso;         // other manual pages, as "sabrimo(1)"
};

struct TParsed {
    // The long name of the option given that is answered alone
    // ("help", "version"), or empty.
    QString alone;
    QString mode;
    QString argument;
    // The values given, by the option's long name; a switch given has one
    // empty value.
    QHash<QString, QStringList> values;

    bool IsSet(const QString& name) const { return values.contains(name); }
};

// Reads the arguments (without the program's name) through
// QCommandLineParser: the options of the table, the mode, the argument,
// the modes each option goes with, the required options and the
// exclusions. Throws TSabrimoError with the mistake, in Japanese.
TParsed Parse(const TCommand& command, const QStringList& arguments);

// "--ini", "-h": a name as it is written on the command line.
QString Dashed(const QString& name);
// The option going by `name`, or none.
const TOption* Find(const TCommand& command, const QString& name);
// As the option is shown: "--ini FILE", "-h, --help".
QString Label(const TOption& option);
// The option's paragraph with the table's facts about it: how often it
// may be given, its modes, where it is required, what it excludes.
QString FullHelp(const TOption& option);

// One piece of a form of the command line: a mode, an option or the
// argument, bracketed when it may be left out.
struct TToken {
    QStringList modes{};
    const TOption* option = nullptr;
    QString argument{};
    bool optional = false;

    bool operator==(const TToken&) const = default;
};

// A form of the command line, as the usage and the manual page's synopsis
// write it: its mode first (none for a program without modes).
struct TForm {
    std::vector<TToken> tokens;
};

// The forms of the command line: for each mode, its options without those
// that exclude others, then with each of those in place of what it
// excludes; then each option that is answered alone.
std::vector<TForm> Forms(const TCommand& command);

}
