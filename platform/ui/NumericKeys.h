#pragma once

class QKeyEvent;

// The key filter of the numeric edits: backspace and the digits pass, the
// decimal point only where decimals are allowed, and every other typed
// character is discarded. Keys that type nothing (arrows, Delete) pass, and
// so do Tab, Shift+Tab and Esc: they belong to the window (focus moves, the
// cancel button), never to the text.
namespace NumericKeys {

bool Accepts(const QKeyEvent* event, bool decimal);

}
