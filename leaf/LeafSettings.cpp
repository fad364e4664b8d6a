/*
 * Maps the main window's settings section to and from window values and leaf-blast inputs. Read
 * lays the stored keys over a Values, and rebuilds the race and ratio grid cells from their comma
 * text only when that text is not empty. Entries and Write turn the values back into key entries,
 * with the grids joined as comma text. ReadInputs chains Designed, Read and Inputs, so any key
 * left out keeps its design value.
 */
#include "leaf/LeafSettings.h"

#include "leaf/CommaText.h"
#include "platform/IniFile.h"

namespace LeafSettings {
namespace {

const QString kTitle = QStringLiteral("Title");
const QString kP = QStringLiteral("P");
const QString kA = QStringLiteral("A");
const QString kBorder = QStringLiteral("Border");
const QString kRaceCounts = QStringLiteral("kin");
const QString kRatios = QStringLiteral("par");

QStringList GridCells(int count, const QString& heading, const QString& stored)
{
    // Every cell starts empty, with the heading in cell 0; the stored items are loaded over them.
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

void Read(const TIniFile& settings, Values& values)
{
    values.P = settings.ReadString(Section, kP, values.P);
    values.A = settings.ReadString(Section, kA, values.A);
    values.Border = settings.ReadString(Section, kBorder, values.Border);
    // The key is read with an empty fallback, so a missing or empty key keeps the cells `values`
    // already holds.
    if (const QString kin = settings.ReadString(Section, kRaceCounts, QString()); !kin.isEmpty())
        values.raceCells = RaceCells(kin);
    if (const QString par = settings.ReadString(Section, kRatios, QString()); !par.isEmpty())
        values.ratioCells = RatioCells(par);
    values.title = settings.ReadString(Section, kTitle, values.title);
}

QList<TIniEntry> Entries(const Values& values)
{
    return {{Section, kTitle, values.title},
            {Section, kP, values.P},
            {Section, kA, values.A},
            {Section, kBorder, values.Border},
            {Section, kRaceCounts, CommaText::Join(values.raceCells)},
            {Section, kRatios, CommaText::Join(values.ratioCells)}};
}

void Write(TIniFile& settings, const QString& title, const QStringList& raceCells, const QStringList& ratioCells)
{
    // Only the two grids and the title are written here; P, A and Border are not saved by this
    // call.
    settings.Write({{Section, kRaceCounts, CommaText::Join(raceCells)},
                    {Section, kRatios, CommaText::Join(ratioCells)},
                    {Section, kTitle, title}});
}

Values Designed()
{
    Values values;
    // Empty stored text gives grids that hold only their heading cell.
    values.raceCells = RaceCells(QString());
    values.ratioCells = RatioCells(QString());
    return values;
}

LeafBlastInputs Inputs(const Values& values, const TInheritTable& table)
{
    LeafBlastInputs inputs;
    inputs.table = table;
    inputs.P = values.P;
    inputs.A = values.A;
    inputs.Border = values.Border;
    inputs.raceCounts = values.raceCells;
    inputs.ratios = values.ratioCells;
    return inputs;
}

LeafBlastInputs ReadInputs(const TIniFile& settings, const TInheritTable& table)
{
    // The design values go in first, so that each key Read does not find keeps its design value.
    Values values = Designed();
    Read(settings, values);
    return Inputs(values, table);
}

}
