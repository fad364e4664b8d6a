#pragma once

#include <QStringList>
#include <QTextStream>

// The batch calculator: the leaf-blast or panicle-blast calculation from
// the same settings and table files the windows use, written as CSV.
// `arguments` excludes the program name. Returns the exit status: 0, 1 for
// a calculation or file error, 2 for bad usage.
int RunBatch(const QStringList& arguments, QTextStream& out, QTextStream& err);
