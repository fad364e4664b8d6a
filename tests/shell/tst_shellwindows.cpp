#include "MessageRecorder.h"
#include "shell/VelAbout.h"
#include "shell/VelStart.h"
#include "shell/VerDisp.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

class MailRecorder : public QObject {
    Q_OBJECT

public:
    MailRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open"); }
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
    void mailWithoutProgramIsReported();
};

void TestShellWindows::programCarriesItsVersion()
{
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
    QCOMPARE(start.focusWidget(), start.ButtonStart);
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
    QTest::mouseClick(about.Label3, Qt::LeftButton, {}, QPoint(300, 40));
    QCOMPARE(mail.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:sabrimo@example.org"))});
    QVERIFY(about.isVisible());
    QTest::keyClick(about.Button1, Qt::Key_Return);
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
    QTest::mouseClick(about.Label3, Qt::LeftButton, {}, QPoint(300, 40));
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("メールを作成するプログラムが見つかりません（宛先 sabrimo@example.org）.")});
    QVERIFY(about.isVisible());
}

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
