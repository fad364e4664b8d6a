#pragma once

class QKeyEvent;

// The key filter of the numeric edits: backspace and the digits pass, the
// decimal point only where decimals are allowed, and every other typed
// character is discarded. Keys that type nothing (arrows, Delete) pass.
namespace NumericKeys {

bool Accepts(const QKeyEvent* event, bool decimal);

}
