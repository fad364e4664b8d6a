#pragma once

#include "panicle/AmedasReader.h"

#include <QStringView>

#include <vector>

// Hourly files as the Japan Meteorological Agency's page of past weather
// data ("過去の気象データ・ダウンロード") writes them: the download time, an
// empty line and the station row first, then a heading row that begins
// with "年月日時" (one date-and-hour column) or "年,月,日,時" (four
// columns), the element names in it, an optional sub-item row and a row of
// attributes ("品質情報", "均質番号", "現象なし情報"); then one line per hour.
namespace AmedasDownload {

// True for the heading row of such a download.
bool IsHeadingRow(QStringView line);

// Reads the download whose heading row is lines[headingRow] into `data`
// (emptied first): every header line into the memo, and per hourly line the
// date as yyyy/mm/dd, the hour 1 to 24 (midnight is hour 24 of the day it
// closes) and the precipitation, temperature and sunshine of the first
// station that has a temperature column (the first station when none has)
// as written; with several stations the memo names the one read. A temperature that is missing (empty, or of quality
// 1 or 0) is left empty, and data.missingTemperaturesEmpty is set. A line
// with too few items throws AmedasReader::TooFewItems.
void Read(const std::vector<QStringView>& lines, qsizetype headingRow, TAmedasData& data);

}
