#pragma once

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

// The batch calculator: the leaf-blast or panicle-blast calculation from
// the same settings and table files the windows use, written as CSV.
// `arguments` excludes the program name; the CSV goes to `out` as UTF-8.
// Returns the exit status: 0, 1 for a calculation or file error, for lack
// of memory and for output that could not be written whole, 2 for bad usage.
int RunBatch(const QStringList& arguments, QIODevice& out, QTextStream& err);
