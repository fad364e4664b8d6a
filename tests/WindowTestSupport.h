#pragma once

#include "platform/AppPaths.h"
#include "platform/ui/StringGrid.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The program's folder for one test: its settings and table files live in
// a temporary folder that is removed afterwards.
class ProgramFolder {
public:
    ProgramFolder() { AppPaths::SetProgramFolder(m_dir.path()); }
    ~ProgramFolder() { AppPaths::SetProgramFolder(QString()); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

inline void ClickCell(TStringGrid& grid, int col, int row)
{
    const QRect rect = grid.CellRect(col, row);
    QVERIFY2(!rect.isEmpty(), "the cell is not in view");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
}

// The grid as drawn now, in viewport coordinates.
inline QImage GrabGrid(TStringGrid& grid)
{
    return grid.viewport()->grab().toImage();
}
