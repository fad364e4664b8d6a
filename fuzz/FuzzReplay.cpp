// Replays saved inputs through one fuzz entry point without libFuzzer, for
// the ordinary build's regression tests: every file in the folders (or
// files) named on the command line, or else in the folders the build names
// in SABRIMO_FUZZ_INPUTS (separated by "|"). A crash or a broken
// property ends the program; a run that finds no input at all fails too, so
// a moved folder cannot pass unnoticed.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

QStringList InputFiles(const QString& place)
{
    if (QFileInfo(place).isFile())
        return {place};
    QStringList files;
    QDirIterator it(place, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    std::sort(files.begin(), files.end());
    return files;
}

}

int main(int argc, char** argv)
{
    QStringList places;
    for (int i = 1; i < argc; ++i)
        places.append(QFile::decodeName(argv[i]));
#ifdef SABRIMO_FUZZ_INPUTS
    if (places.isEmpty())
        places = QStringLiteral(SABRIMO_FUZZ_INPUTS).split(u'|');
#endif
    // Every input is found, by its full name, before the first one runs: a
    // target may change the current folder (the command line's does).
    QStringList names;
    for (const QString& place : places) {
        for (const QString& name : InputFiles(place))
            names.append(QFileInfo(name).absoluteFilePath());
    }
    int replayed = 0;
    for (const QString& name : names) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // A buffer of exactly the input's size, so that a read past its end
        // is caught by AddressSanitizer as under libFuzzer.
        const auto copy = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(bytes.size()));
        std::copy(bytes.cbegin(), bytes.cend(), copy.get());
        std::fprintf(stderr, "%s\n", qPrintable(name));
        LLVMFuzzerTestOneInput(copy.get(), static_cast<std::size_t>(bytes.size()));
        ++replayed;
    }
    std::printf("replayed %d inputs from %s\n", replayed, qPrintable(places.join(QStringLiteral(", "))));
    return replayed > 0 ? 0 : 1;
}
