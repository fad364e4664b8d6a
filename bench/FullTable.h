#pragma once

#include "leaf/CommaText.h"
#include "leaf/InheritTable.h"
#include "leaf/LeafSettings.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QStringList>

// The largest case the main window and the batch calculator take: every
// table row a line (31) and every table column a race (40). Each race
// infects about a fifth of the lines and every line takes part, so the
// calculation and the graph window get all 31 line records.
namespace FullTable {

constexpr int Lines = TInheritTable::RowCount - 2;
constexpr int Races = TInheritTable::ColCount - 2;

// Writes "Inherit.txt" and "sabrimo.ini" (CP932) into `folder`: ratios of
// 4 % for the first 7 lines and 3 % for the other 24 (exactly 100 %),
// initial lesions 0.1 to 1.
inline void Write(const QString& folder)
{
    TInheritTable table;
    for (int line = 0; line < Lines; ++line)
        table.SetCell(0, line + 2, QStringLiteral("系統%1").arg(line + 1, 2, 10, QLatin1Char('0')));
    for (int race = 0; race < Races; ++race) {
        table.SetCell(race + 2, 0, QStringLiteral("レース%1").arg(race + 1, 2, 10, QLatin1Char('0')));
        for (int line = 0; line < Lines; ++line) {
            const bool infects = (line * 7 + race) % 5 == 0;
            table.SetCell(race + 2, line + 2, infects ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    const QDir dir(folder);
    table.SaveFile(dir.filePath(QStringLiteral("Inherit.txt")));

    QStringList ratios{LeafSettings::RatioHeading, QString()};
    for (int line = 0; line < Lines; ++line)
        ratios.append(line < 7 ? QStringLiteral("4") : QStringLiteral("3"));
    QStringList counts{LeafSettings::RaceHeading, QString()};
    for (int race = 0; race < Races; ++race)
        counts.append(QString::number((race % 10 + 1) / 10.0));
    TIniFile settings(dir.filePath(QStringLiteral("sabrimo.ini")));
    const QString& section = LeafSettings::Section;
    settings.WriteString(section, QStringLiteral("P"), QStringLiteral("10"));
    settings.WriteString(section, QStringLiteral("A"), QStringLiteral("0.65"));
    settings.WriteString(section, QStringLiteral("Border"), QStringLiteral("68.65625"));
    settings.WriteString(section, QStringLiteral("kin"), CommaText::Join(counts));
    settings.WriteString(section, QStringLiteral("par"), CommaText::Join(ratios));
    settings.WriteString(section, QStringLiteral("Title"), QStringLiteral("全 31 系統・40 レース"));
}

}
