#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Shared by the fuzz entry points. A reader's TSabrimoError is an expected
// outcome and is caught by each entry point; a broken property stops the run
// through FUZZ_CHECK, so libFuzzer (or the replay program) reports the input.

#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (false)

namespace FuzzSupport {

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The readers of outside files take a path: each input is written to one
// file of a folder that lives as long as the process.
inline QString WriteInput(const QString& name, const QByteArray& bytes)
{
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(dir.errorString()));
        std::abort();
    }
    const QString path = dir.filePath(name);
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file || std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file)
                     != static_cast<std::size_t>(bytes.size())
        || std::fclose(file) != 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

inline QString TempPath(const QString& name)
{
    const QString first = WriteInput(name, QByteArray());
    QFile::remove(first);
    return first;
}

}
