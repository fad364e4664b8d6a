#include "leaf/LeafSettings.h"

#include "leaf/CommaText.h"
#include "platform/IniFile.h"

namespace LeafSettings {
namespace {

QStringList GridCells(int count, const QString& heading, const QString& stored)
{
    QStringList cells(count);
    cells[0] = heading;
    if (!stored.isEmpty())
        CommaText::LoadInto(cells, CommaText::Split(stored));
    return cells;
}

}

QStringList RatioCells(const QString& par)
{
    return GridCells(TInheritTable::RowCount, RatioHeading, par);
}

QStringList RaceCells(const QString& kin)
{
    return GridCells(TInheritTable::ColCount, RaceHeading, kin);
}

LeafBlastInputs ReadInputs(const TIniFile& settings, const TInheritTable& table)
{
    LeafBlastInputs inputs;
    inputs.table = table;
    inputs.P = settings.ReadString(Section, QStringLiteral("P"), inputs.P);
    inputs.A = settings.ReadString(Section, QStringLiteral("A"), inputs.A);
    inputs.Border = settings.ReadString(Section, QStringLiteral("Border"), inputs.Border);
    inputs.raceCounts = RaceCells(settings.ReadString(Section, QStringLiteral("kin"), QString()));
    inputs.ratios = RatioCells(settings.ReadString(Section, QStringLiteral("par"), QString()));
    return inputs;
}

}
