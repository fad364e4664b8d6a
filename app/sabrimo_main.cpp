#include "app/CommandHelp.h"
#include "app/ProgramOptions.h"
#include "platform/AppPaths.h"
#include "platform/CommandLine.h"
#include "platform/ExtendedMath.h"
#include "platform/SabrimoError.h"
#include "platform/StandardStreams.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FontConfigPreload.h"
#include "platform/ui/GraphicalSession.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/QtTranslation.h"
#include "platform/ui/ScreenCentre.h"
#include "shell/VelStart.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// --help, --version and mistakes on the command line are answered before
// the application connects to a display, so they need none. Returns the
// exit status when the program ends here.
std::optional<int> AnswerCommandLine(int argc, char* argv[], TProgramArguments& arguments)
{
    const QStringList given = CommandLineArguments(argc, argv);
    QString mistake;
    try {
        arguments = ProgramOptions::Parse(given);
        if (arguments.answer.isEmpty())
            return std::nullopt;
    } catch (const TSabrimoError& error) {
        mistake = error.Message();
    }
    // The version is the one in the executable's file, which the core
    // application finds.
    QCoreApplication core(argc, argv);
    const CommandTable::TCommand& command = ProgramOptions::Command();
    if (!mistake.isEmpty()) {
        QTextStream err(stderr);
        err << command.program << ": " << mistake << '\n' << CommandTable::UsageText(command) << '\n';
        return 2;
    }
    QTextStream out(stdout);
    out << (arguments.answer == QLatin1String("help") ? CommandTable::HelpText(command)
                                                      : CommandTable::VersionText(command) + u'\n');
    out.flush();
    return out.status() == QTextStream::Ok ? 0 : 1;
}

}

int main(int argc, char* argv[])
{
    ExtendedMath::RequireExtendedPrecision();
    PrepareStandardStreams();
    TProgramArguments arguments;
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, arguments))
        return *status;

    if (const QString missing = GraphicalSession::Missing(); !missing.isEmpty()) {
        std::fputs((QStringLiteral("sabrimo: ") + missing + u'\n').toUtf8().constData(), stderr);
        return 1;
    }
    TFontConfigPreload fonts;
    // The arguments are the program's own: Qt is given none to take as its
    // options (-platform, -style, ...), not even a file named like one.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(MessageBoxes::ApplicationTitle);
    // Decoding the icon and loading the translation set no text, so they
    // too go on while the font configuration loads.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/sabrimo.png")));
    QtTranslation::InstallJapanese();
    KeepDialogsOnScreen();
    fonts.Wait();
    // A folder for the files that cannot be made, or that is not the user's
    // alone, ends the program once its box is closed: the windows would
    // read another user's settings, or keep none. A failed copy of the
    // example files is shown; the windows then start without them, as they
    // do wherever none are kept.
    QString notCopied;
    if (!ErrorGuard::Run(nullptr, [&notCopied] { notCopied = AppPaths::PrepareFileFolder(); }))
        return 1;
    if (!notCopied.isEmpty())
        MessageBoxes::ShowError(nullptr, TSabrimoError(notCopied).BoxText());
    // A scenario opened from a file manager goes straight to the main window.
    if (!arguments.scenario.isEmpty())
        return RunWithScenario(QFileInfo(arguments.scenario).absoluteFilePath());
    TFormVelStart start;
    start.show();
    return QApplication::exec();
}
