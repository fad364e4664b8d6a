#include "app/BatchCalc.h"
#include "platform/AppPaths.h"
#include "platform/SabrimoError.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    // The first start makes the user's data folder as the windows do; a
    // table that could not be copied is said, and the run goes on without it.
    try {
        AppPaths::PrepareFileFolder();
    } catch (const TSabrimoError& error) {
        err << "sabrimo-calc: " << error.BoxText() << '\n';
    }
    const int status = RunBatch(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
