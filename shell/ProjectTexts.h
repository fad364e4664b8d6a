#pragma once

#include <QColor>
#include <QString>

// Texts and looks shared by the windows. The program names the project
// that makes it, no other organisation.
namespace ProjectTexts {

inline const QString Publisher = QStringLiteral("SABRIMO 開発プロジェクト");
inline const QString AboutParagraph = QStringLiteral(
    "このプログラムは、同質遺伝子系統を混植した圃場のいもち病の発生を試算するために、"
    "SABRIMO 開発プロジェクトが作成しました。ここをクリックすると連絡先へのメールを作成します。");
inline const QString Credit = QStringLiteral("2026年12月 SABRIMO 開発プロジェクト");

// The contact address is a setting of the build.
QString ContactAddress();

// The program's name and the version the build gives it (the project's
// version, which the version block of the executable holds too), as
// "SABRIMO 2.1.3.0".
QString ProgramNameAndVersion();

// The face colour of buttons, which most windows take as background.
inline const QColor ButtonFace = QColor(240, 240, 240);
inline const QColor Navy = QColor(0, 0, 128);

}
