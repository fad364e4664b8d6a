#pragma once

#include <QByteArray>
#include <QString>

// The version texts of an executable, as the start and about windows show
// them, read from the version block the build stored in the file.
class TVerDisp {
public:
    QString ProductName;
    QString LegalCopyright;
    QString CompanyName;
    QString InternalName;
    QString FileVersion;
    QString ProductVersion;
    QString FileName;

    // Fills the six texts from FileName's block. False, with the texts left
    // as they were, when the file cannot be read or carries no block (an
    // empty one counts as none).
    bool ReadVersion();

    // The text stored under key in the string table of the block's first
    // translation; empty when there is no translation or no such text.
    static QString QueryVersionValue(const QByteArray& block, const QString& key);

    // "Not Found" when the file has no block; otherwise its FileVersion,
    // even an empty one.
    static QString GetFileVersion(const QString& fileName);
};
