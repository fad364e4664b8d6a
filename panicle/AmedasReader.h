#pragma once

#include "panicle/WeatherTable.h"
#include "platform/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a weather file gives: the memo lines (titles, station, notes) and
// one row per hourly data line, in file order.
struct TAmedasData {
    QStringList memo;
    TWeatherTable rows;
    // Set for a download of the weather agency's page, where a reading that
    // is missing is written empty: such a temperature is not counted. In the
    // older layout every temperature must be a number.
    bool missingTemperaturesEmpty = false;
};

namespace AmedasReader {

inline const QString TooFewItems = QStringLiteral("指定されたAMeDASデータは項目数が少ないため使用できません");

// Reads decoded lines into `data` (emptied first). A header or data line
// with too few items throws TooFewItems; `data` then holds what was read
// before that line.
void ReadLines(const QStringList& lines, TAmedasData& data);

// A weather file: the weather agency's ten-year hourly download of one
// station is about 66 MB; 512 MiB admits a file of several stations over
// ten years. Its text ends at the first NUL character.
inline const TextFile::TFileKind File{QStringLiteral("AMeDASデータ"), qint64{512} << 20, true};

// The same for a file in CP932 or UTF-8 (see Cp932::DecodeUtf8OrCp932),
// in the older layout or as the weather agency's download page writes it
// (AmedasDownload); a file that cannot be read, is larger than File's cap
// or is no regular file throws the file error. A NUL character ends the text.
void ReadFile(const QString& path, TAmedasData& data);
// The same for the whole contents of a file already read (a stream); the
// bytes are let go of as soon as they are decoded.
void ReadBytes(QByteArray bytes, TAmedasData& data);

}
