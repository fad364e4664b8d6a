#pragma once

#include <QString>

// The sentences of the programs' help that differ between the systems.
namespace SystemTexts {

// What the windows need, and how sabrimo's own options relate to Qt's.
QString WindowSession();
// How an input file may be given other than as a file on disk.
QString InputStreams();

}
