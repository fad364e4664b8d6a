/*
 * Turns the build's contact and version settings into the program's texts.
 */
#include "shell/ProjectTexts.h"

namespace ProjectTexts {

QString ContactAddress()
{
    return QStringLiteral(SABRIMO_CONTACT_ADDRESS);
}

QString ProgramNameAndVersion()
{
    return QStringLiteral("SABRIMO " SABRIMO_VERSION);
}

}
