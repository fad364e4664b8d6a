/*
 * Builds the about window on TFormTovBase at fixed pixel positions: the title, a version label,
 * the clickable paragraph, the credit and a close button. Execute fills the version from the
 * running executable through Prepare, then shows the window modally. A click on the paragraph is
 * caught by this window's event filter rather than by the label, and opens a mail to the contact
 * address under the error guard.
 */
#include "shell/VelAbout.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Fonts.h"
#include "shell/ProjectTexts.h"
#include "shell/VerDisp.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

TFormVelAbout::TFormVelAbout(QWidget* parent)
    : TFormTovBase(parent, Look::ButtonFace)
{
    setObjectName(QStringLiteral("FormVelAbout"));
    setWindowTitle(QStringLiteral("SABRIMO"));
    SetClientSize(508, 173);

    Label6 = Controls::Label(ClientArea(), QStringLiteral("Label6"), QStringLiteral("SABRIMO(簡易版QUORVANE)"), 36, 14);
    Label6->setFont(Fonts::Gothic(16, true));
    Label6->adjustSize();
    LabelVer = Controls::Label(ClientArea(), QStringLiteral("LabelVer"), QStringLiteral("ver."), 360, 32);

    Label3 = new QLabel(ProjectTexts::AboutParagraph, ClientArea());
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(59, 55, 384, 55);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setCursor(Qt::PointingHandCursor);
    Controls::SetTextColour(Label3, ProjectTexts::Navy);
    // The window filters the label's events, because a QLabel has no click signal of its own.
    Label3->installEventFilter(this);

    Label5 = new QLabel(ProjectTexts::Credit, ClientArea());
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(233, 120, 216, 12);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Button1 = Controls::Button(ClientArea(), QStringLiteral("Button1"), QStringLiteral("閉じる"), {79, 120, 75, 25});
    // The button closes with mrCancel, so Execute returns false when it is used.
    SetButtonModalResult(Button1, mrCancel);
    SetEscapeCloses(true);
    // Called after the button gets its modal result, so the button rule keeps it enabled.
    FormCreate();
}

void TFormVelAbout::Prepare()
{
    LabelVer->setText(QStringLiteral("ver. ") + TVerDisp::GetFileVersion(QCoreApplication::applicationFilePath()));
    LabelVer->adjustSize();
    Button1->setFocus();
}

bool TFormVelAbout::Execute()
{
    Prepare();
    return ShowModal() == mrOk;
}

bool TFormVelAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts as a click; returning true keeps the release from reaching
    // the label.
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ErrorGuard::Run(this, [this] { Label3Click(); });
        return true;
    }
    return TFormTovBase::eventFilter(watched, event);
}

void TFormVelAbout::Label3Click()
{
    Desktop::OpenMail(ProjectTexts::ContactAddress());
}
