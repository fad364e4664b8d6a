#pragma once

#include "panicle/PanicleBlast.h"

#include "platform/IniFile.h"

#include <QList>
#include <QString>

// The panicle-blast window's settings section "P-QUORVANE": the window and
// the batch calculator read it through here.
namespace PanicleSettings {

inline const QString Section = QStringLiteral("P-QUORVANE");

// What the section holds, as the window's edits show it.
struct Values {
    PanicleTexts params;
    QString threshold = QStringLiteral("69.43"); // 閾値, drawn on the graph
    QString title;
    double headingDate = 0.0;                   // the graph's first day; 0: none
};

// The stored values over `values`: a missing key keeps what `values` holds.
// Throws TSabrimoError naming the file when it cannot be read.
void Read(const TIniFile& settings, Values& values);

// The parameter keys "K", "a", "b", "Day_Max", "Day_Interval", "h", "j",
// "m", "n" with their texts, in this order, and the heading date's key
// "SyuseiDate" with a date's text.
QList<TIniEntry> ParameterEntries(const PanicleTexts& params);
TIniEntry HeadingDateEntry(const QString& text);
// The threshold's key "EIL" and the window's title "Title" with their texts.
TIniEntry ThresholdEntry(const QString& text);
TIniEntry TitleEntry(const QString& text);

// What the window keeps after a calculation: the title, the
// low-temperature coefficient's text and the heading date, in one save.
void Write(TIniFile& settings, const QString& title, const QString& n, double headingDate);

}
