#pragma once

#include <QString>

namespace GraphicalSession {

// Why the windows cannot open here, or empty when they may: said in
// Japanese before Qt tries, which would end the program with an English
// message and an abort where there is no display to connect to.
QString Missing();

}
