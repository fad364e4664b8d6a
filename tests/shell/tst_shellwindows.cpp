/*
 * Checks the shell windows' titles, client sizes, focus and close results, the about window's mail
 * link with and without a handler for mailto, and that Esc leaves the two editing windows open.
 * Each test shows its window and waits until it is exposed before sending keys or clicks. A
 * MessageRecorder, where one is created, collects the message boxes shown, so that a test can
 * assert that none appeared or which texts did. MailRecorder replaces the desktop mail program for
 * the one test that needs a working link.
 */
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "leaf/VelMain.h"
#include "panicle/DorMain.h"
#include "shell/VelAbout.h"
#include "shell/VelStart.h"
#include "shell/VerDisp.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Stands in for the desktop mail program: while an instance lives, mailto links opened through
// QDesktopServices reach Open and are collected in opened, and no program is launched.
class MailRecorder : public QObject {
    Q_OBJECT

public:
    // setUrlHandler invokes the slot by its name, so Open must stay a slot with this exact name
    // and a QUrl argument.
    MailRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open"); }
    // Unregistering on destruction leaves no mailto handler for later tests, which
    // mailWithoutProgramIsReported relies on.
    ~MailRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    QList<QUrl> opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened.append(url); }
};

}

class TestShellWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programCarriesItsVersion();
    void startWindow();
    void aboutWindow();
    void aboutClosesLikeItsCloseBox_data();
    void aboutClosesLikeItsCloseBox();
    void mailWithoutProgramIsReported();
    void escapeKeepsTheEditingWindowsOpen_data();
    void escapeKeepsTheEditingWindowsOpen();
};

void TestShellWindows::programCarriesItsVersion()
{
    // The macro names the program file produced by the build, whose embedded version block must
    // read back as 2.1.3.0.
    QCOMPARE(TVerDisp::GetFileVersion(QStringLiteral(SABRIMO_PROGRAM)), QStringLiteral("2.1.3.0"));
}

void TestShellWindows::startWindow()
{
    TFormVelStart start;
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    // The test program itself carries no version block.
    QCOMPARE(start.windowTitle(), QStringLiteral("SABRIMO (ver.Not Found)"));
    QCOMPARE(start.ClientArea()->size(), QSize(370, 103));
    QCOMPARE(start.Label1->text(), QStringLiteral("SABRIMO(QUORVANE簡易版)"));
    QCOMPARE(start.Label1->font().pixelSize(), 21);
    QCOMPARE(start.ButtonStart->geometry(), QRect(40, 60, 75, 25));
    QVERIFY(start.ButtonStart->isEnabled());
    // The start button must hold the focus as soon as the window is shown.
    QCOMPARE(start.focusWidget(), start.ButtonStart);
    // Created only now, so that it checks that closing the window shows no message box, and
    // ignores anything shown while the window was being set up.
    MessageRecorder messages;
    start.close();
    QVERIFY(!start.isVisible());
    QVERIFY(messages.shown.isEmpty());
}

void TestShellWindows::aboutWindow()
{
    MessageRecorder messages;
    MailRecorder mail;
    TFormVelAbout about;
    about.Prepare();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowTitle(), QStringLiteral("SABRIMO"));
    QCOMPARE(about.ClientArea()->size(), QSize(508, 173));
    QCOMPARE(about.LabelVer->text(), QStringLiteral("ver. Not Found"));
    QVERIFY(about.Label6->font().bold());
    // A click inside the label follows the mail link. With the recorder registered, exactly one
    // mailto URL arrives, and the window stays open.
    QTest::mouseClick(about.Label3, Qt::LeftButton, {}, QPoint(300, 40));
    QCOMPARE(mail.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:sabrimo@example.org"))});
    QVERIFY(about.isVisible());
    // Return on the focused Button1 closes the window with mrCancel, the same result that the
    // close box gives.
    QTest::keyClick(about.Button1, Qt::Key_Return);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(mrCancel));
    QVERIFY(messages.shown.isEmpty());
}

void TestShellWindows::aboutClosesLikeItsCloseBox_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "close box";
    QTest::newRow("button clicked") << "click";
}

void TestShellWindows::aboutClosesLikeItsCloseBox()
{
    QFETCH(QString, way);
    MessageRecorder messages;
    TFormVelAbout about;
    about.Prepare();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The focus is checked first so that the Esc row's key goes to Button1. All three ways must
    // end hidden, with mrCancel and no message box.
    QCOMPARE(about.focusWidget(), about.Button1);
    if (way == QLatin1String("Esc"))
        QTest::keyClick(about.Button1, Qt::Key_Escape);
    else if (way == QLatin1String("close box"))
        about.close();
    else
        QTest::mouseClick(about.Button1, Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(mrCancel));
    QVERIFY(messages.shown.isEmpty());
}

// Offscreen no program opens mail, as on a desktop without one.
void TestShellWindows::mailWithoutProgramIsReported()
{
    MessageRecorder messages;
    TFormVelAbout about;
    about.Prepare();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // No MailRecorder exists here, so opening the link fails. The window reports this in one
    // message box that names the recipient, and it stays open.
    QTest::mouseClick(about.Label3, Qt::LeftButton, {}, QPoint(300, 40));
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("メールを作成するプログラムが見つかりません（宛先 sabrimo@example.org）.")});
    QVERIFY(about.isVisible());
}

void TestShellWindows::escapeKeepsTheEditingWindowsOpen_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("leaf-blast main window") << "main";
    QTest::newRow("panicle-blast window") << "panicle";
}

// An Esc meant for an edit never closes a window full of them.
void TestShellWindows::escapeKeepsTheEditingWindowsOpen()
{
    QFETCH(QString, window);
    ProgramFolder folder;
    MessageRecorder messages;
    std::unique_ptr<TFormTovBase> shown;
    QLineEdit* edit = nullptr;
    // Only the window type and its edit differ between rows; both are held as TFormTovBase so the
    // same checks apply.
    if (window == QLatin1String("main")) {
        auto main = std::make_unique<TFormVelMain>();
        edit = main->EditTitle;
        shown = std::move(main);
    } else {
        auto panicle = std::make_unique<TFormDorMain>();
        edit = panicle->EditMax;
        shown = std::move(panicle);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    edit->setFocus();
    // The first Esc goes to the focused edit, the second to the window itself. Neither may close
    // it, so the result stays mrNone.
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(shown.get(), Qt::Key_Escape);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->result(), int(mrNone));
    QVERIFY(messages.shown.isEmpty());
}

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
