#include "app/BatchCalc.h"
#include "platform/SabrimoError.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <new>

namespace {

// A standard descriptor that was closed (`>&-`) would be handed to the
// next file opened, and the output written into that file. It is held by
// /dev/null opened for reading, so that a write to it fails, as a write to
// a closed descriptor does.
void HoldClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1)
            continue;
        const int held = open("/dev/null", O_RDONLY | O_NOCTTY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

}

int main(int argc, char* argv[])
{
    // A write beyond the file-size limit (`ulimit -f`) then fails with EFBIG
    // and is reported as lost output, instead of the signal ending the
    // process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    HoldClosedStandardDescriptors();
    try {
        QCoreApplication app(argc, argv);
        // Unbuffered, so that every failed write shows in write() itself.
        QFile out;
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        return RunBatch(app.arguments().mid(1), out, err);
    } catch (const std::bad_alloc&) {
        // Qt itself could not start; what it took is freed by now.
        const QString message = QStringLiteral("sabrimo-calc: ") + TSabrimoError(PlatformMessages::OutOfMemory).BoxText();
        std::fputs(message.toUtf8().append('\n').constData(), stderr);
        return 1;
    }
}
