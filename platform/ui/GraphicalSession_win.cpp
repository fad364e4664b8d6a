#include "platform/ui/GraphicalSession.h"

namespace GraphicalSession {

// A Windows program always starts on the desktop of the session that
// started it.
QString Missing() { return {}; }

}
