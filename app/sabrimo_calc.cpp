#include "app/BatchCalc.h"
#include "platform/CommandLine.h"
#include "platform/ExtendedMath.h"
#include "platform/SabrimoError.h"
#include "platform/StandardStreams.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <new>

int main(int argc, char* argv[])
{
    ExtendedMath::RequireExtendedPrecision();
    PrepareStandardStreams();
    try {
        QCoreApplication app(argc, argv);
        // Unbuffered, so that every failed write shows in write() itself.
        QFile out;
        out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::Utf8);
        // Names as the bytes they are (FileName), not as Qt decodes them.
        return RunBatch(CommandLineArguments(argc, argv), out, err);
    } catch (const std::bad_alloc&) {
        // Qt itself could not start; what it took is freed by now.
        const QString message = QStringLiteral("sabrimo-calc: ") + TSabrimoError(PlatformMessages::OutOfMemory).BoxText();
        std::fputs(message.toUtf8().append('\n').constData(), stderr);
        return 1;
    }
}
