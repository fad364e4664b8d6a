/*
 * Routes every box through Show, which either calls the handler a test has installed or builds a
 * real QMessageBox. The three request kinds differ only in their icon and buttons and in the
 * default and escape choices.
 */
#include "platform/ui/MessageBoxes.h"

#include "platform/ui/FocusReturn.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace MessageBoxes {
namespace {

Answer ShowReal(const Request& request)
{
    // Whatever closes the box, the keyboard goes back to where it was.
    const FocusReturn::TScope back(request.parent ? request.parent : QApplication::activeWindow());
    QMessageBox box(request.parent);
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    if (request.kind == Kind::Error) {
        box.setIcon(QMessageBox::Critical);
        box.addButton(QMessageBox::Ok);
        box.exec();
        // An error box offers only OK, so its answer is always Ok, however it was closed.
        return Answer::Ok;
    }
    box.setIcon(QMessageBox::Question);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    if (request.kind == Kind::Question) {
        // Enter and Esc both choose No.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        // Any close other than a click on Yes counts as No.
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // The Cancel button also takes Esc and the window's close.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    // Anything other than a click on Yes or No, such as Esc, gives Cancel.
    return Answer::Cancel;
}

Handler& CurrentHandler()
{
    // The handler starts out empty, so real boxes are shown until a test sets one.
    static Handler handler;
    return handler;
}

}

Answer Show(const Request& request)
{
    const Handler& handler = CurrentHandler();
    return handler ? handler(request) : ShowReal(request);
}

Handler SetHandler(Handler handler)
{
    // The old handler is handed back so that a test can put it in place again when it finishes.
    return std::exchange(CurrentHandler(), std::move(handler));
}

void ShowError(QWidget* parent, const QString& text)
{
    Show({Kind::Error, ApplicationTitle, text, parent});
}

bool AskYesNo(QWidget* parent, const QString& text)
{
    return Show({Kind::Question, QStringLiteral("確認"), text, parent}) == Answer::Yes;
}

Answer ConfirmSave(QWidget* parent)
{
    return Show({Kind::Confirm, QStringLiteral("確認"), QStringLiteral("データを保存して終了しますか？"), parent});
}

}
