#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One run of sabrimo-calc (SABRIMO_CALC): its exit status (-1 when it did
// not end by itself within 30 seconds) and what it wrote.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

inline Run Calc(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(SABRIMO_CALC), arguments);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
