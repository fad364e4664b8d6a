#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message box of the program goes through Show, so that tests can
// read what would be shown and give the answer instead of a user.
namespace MessageBoxes {

enum class Kind { Error, Confirm, Question };
enum class Answer { Ok, Yes, No, Cancel };

struct Request {
    Kind kind = Kind::Error;
    QString caption;
    QString text;
    QWidget* parent = nullptr;
};

using Handler = std::function<Answer(const Request&)>;

Answer Show(const Request& request);

// Replaces the handler (an empty one restores the real boxes) and returns
// the one that was in place.
Handler SetHandler(Handler handler);

inline const QString ApplicationTitle = QStringLiteral("SABRIMO(QUORVANE簡易版)");

// The general error box: the application title, an error icon, OK.
void ShowError(QWidget* parent, const QString& text);

// "データを保存して終了しますか？" with Yes (the default), No and Cancel.
Answer ConfirmSave(QWidget* parent);

// A question with Yes and No, No the default (and Esc); true for Yes.
bool AskYesNo(QWidget* parent, const QString& text);

}
