#pragma once

#include "app/CommandTable.h"

#include <QString>
#include <QStringList>

#include <optional>

enum class TCalcMode { Leaf, Panicle, SaveScenario, Coefficient };

// What one run of sabrimo-calc is asked to do.
struct TCalcOptions {
    // "help" or "version" when either was given: nothing else is read.
    QString answer;
    TCalcMode mode = TCalcMode::Leaf;
    QString ini;
    QString table;
    bool explicitIni = false;
    bool explicitTable = false;
    QString generations;
    bool equal = false;
    bool lowTemperature = true;
    // The CSV as spreadsheets read it (a byte-order mark, CR LF).
    bool spreadsheet = false;
    QString amedas;
    std::optional<QString> from;
    std::optional<int> days;
    QString factor = QStringLiteral("0.01");
    QStringList scenarios;
    QString out;
};

namespace CalcOptions {

// sabrimo-calc's command line: its modes and options, their help, and the
// texts of its manual page.
const CommandTable::TCommand& Command();

// The options of a run; the settings and the table default to the
// programs' shared files. Throws TSabrimoError with the mistake.
TCalcOptions Parse(const QStringList& arguments);

}
