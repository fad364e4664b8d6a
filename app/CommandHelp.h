#pragma once

#include "app/CommandTable.h"

// The texts a program prints about its command line, made from its table.
namespace CommandTable {

// "使い方: ..." with one line for each form of the command line, and the
// pointer to --help, as written after a mistake.
QString UsageText(const TCommand& command);
// The usage, the description, the modes, the argument, the options and
// the exit status, lines no wider than 80 columns, as --help prints it.
QString HelpText(const TCommand& command);
// "sabrimo-calc (SABRIMO) 2.1.3.0": the file version of the running
// executable, the version the windows' captions show.
QString VersionText(const TCommand& command);
// `text` in lines of at most `width` columns, a wide (Japanese) character
// counting two; lines break at spaces and between Japanese characters,
// never before a closing mark such as "、" or after an opening one.
QStringList Wrap(const QString& text, int width);
int DisplayWidth(const QString& text);

}
