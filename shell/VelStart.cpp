#include "shell/VelStart.h"

#include "leaf/VelMain.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ProjectTexts.h"
#include "shell/VerDisp.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

TFormVelStart::TFormVelStart(QWidget* parent)
    : TFormTovBase(parent, Look::ButtonFace)
{
    setObjectName(QStringLiteral("FormVelStart"));
    SetClientSize(370, 103);

    ButtonStart = Controls::Button(ClientArea(), QStringLiteral("ButtonStart"), QStringLiteral("開始"), {40, 60, 75, 25});
    Label1 = new QLabel(MessageBoxes::ApplicationTitle, ClientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Fonts::Gothic(21));
    Label1->adjustSize();
    Label1->move(30, 20);
    Label3 = Controls::Label(ClientArea(), QStringLiteral("Label3"), ProjectTexts::Publisher, 130, 69);
    BindButton(ButtonStart, [this] { ButtonStartClick(); });

    FormCreate();
    setWindowTitle(QStringLiteral("%1 (ver.%2)")
                       .arg(QStringLiteral("SABRIMO"),
                            TVerDisp::GetFileVersion(QCoreApplication::applicationFilePath())));
    ButtonStart->setFocus();
}

namespace {

// The main window, freed when it closes and also when an error ended it.
bool RunMainWindow(QWidget* owner, const QString& scenario)
{
    TFormVelMain main(owner);
    return ErrorGuard::Run(owner, [&] { main.Execute(scenario); });
}

}

void TFormVelStart::ButtonStartClick()
{
    hide();
    const bool worked = RunMainWindow(this, QString());
    // The start window is never shown again: the program ends here, with
    // status 1 when the main window could not be opened.
    QCoreApplication::exit(worked ? 0 : 1);
}

int RunWithScenario(const QString& path)
{
    return RunMainWindow(nullptr, path) ? 0 : 1;
}
