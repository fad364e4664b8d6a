/*
 * Lists the settings file, the race table file and the scenario files that both programs' manual
 * pages describe, as name-and-text items.
 */
#pragma once

#include "app/CommandTable.h"

#include <vector>

// The files both programs work with, as their manual pages list them.
namespace ProgramFiles {

// Returns a new vector on each call, so a program can append its own entries, as ProgramOptions
// does with its PDF entry.
inline std::vector<CommandTable::TItem> Files()
{
    return {
        {QStringLiteral("sabrimo.ini"),
         QStringLiteral("設定ファイル (INI、Shift-JIS (CP932))。ウィンドウと sabrimo-calc が同じファイルを使います。プログラムのフォルダ"
                        "に書き込めるとき (フォルダへのインストール、ビルドしたフォルダ) はそのフォルダに、書き込めないとき (パッケージ"
                        "のように root だけが書けるフォルダ) は $XDG_DATA_HOME/sabrimo (既定 ~/.local/share/sabrimo、本人だけが"
                        "読めるフォルダ) に置きます。最初の起動で、プログラムのフォルダの examples/ にある例がそこにコピーされます。")},
        {QStringLiteral("Inherit.txt"),
         QStringLiteral("系統・レース表 (Shift-JIS (CP932)、表の 1 列をカンマ区切りの 1 行に): どのレースがどの系統に感染するか。"
                        "sabrimo.ini と同じフォルダに置きます。")},
        {QStringLiteral("*.sabrimo"),
         QStringLiteral("シナリオファイル (CP932 の INI テキスト): 1 つの混植の入力、穂いもちのパラメータと系統・レース表。")},
    };
}

}
