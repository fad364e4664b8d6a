#pragma once

#include "leaf/LeafSettings.h"
#include "scenario/Scenario.h"

#include <QDir>
#include <QTemporaryDir>

// The worked example as two scenario files: A, two lines at 50 % each and
// one race at 1 to which only line 1 is susceptible (titled); B, one line
// at 100 % against the same race (untitled, so named by its file).
struct CompareFixture {
    static TScenario A()
    {
        TScenario scenario;
        scenario.leaf.title = QStringLiteral("混植 2 系統");
        scenario.leaf.raceCells = LeafSettings::RaceCells(QStringLiteral("初期伝染源病斑数(個),,1"));
        scenario.leaf.ratioCells = LeafSettings::RatioCells(QStringLiteral("混植比率(%),,50,50"));
        scenario.tableLines = {QStringLiteral(",,系統1,系統2"), QStringLiteral(",,,"), QStringLiteral("レース1,,1,0")};
        return scenario;
    }

    static TScenario B()
    {
        TScenario scenario;
        scenario.leaf.raceCells = LeafSettings::RaceCells(QStringLiteral("初期伝染源病斑数(個),,1"));
        scenario.leaf.ratioCells = LeafSettings::RatioCells(QStringLiteral("混植比率(%),,100"));
        scenario.tableLines = {QStringLiteral(",,系統1"), QStringLiteral(",,"), QStringLiteral("レース1,,1")};
        return scenario;
    }

    // Ratios that do not add up to 100: the calculation refuses it.
    static TScenario Broken()
    {
        TScenario scenario = A();
        scenario.leaf.title.clear();
        scenario.leaf.ratioCells = LeafSettings::RatioCells(QStringLiteral("混植比率(%),,60,30"));
        return scenario;
    }

    QString Write(const QString& name, const TScenario& scenario) const
    {
        const QString path = QDir(dir.path()).filePath(name);
        Scenario::Write(path, scenario);
        return path;
    }

    QTemporaryDir dir;
};
