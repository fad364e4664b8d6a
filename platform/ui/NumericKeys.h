#pragma once

class QChar;
class QKeyEvent;
class QLineEdit;

// The key filter of the numeric edits: backspace and the digits pass, the
// decimal point only where decimals are allowed, and every other typed
// character is discarded. Keys that type nothing (arrows, Delete) pass, and
// so do Tab, Shift+Tab and Esc: they belong to the window (focus moves, the
// cancel button), never to the text. Enter is discarded. Keys held with
// Ctrl are the edit's own editing keys (select all, copy, cut, paste, undo)
// and pass; what they insert is judged by the edit's guard below.
namespace NumericKeys {

// A character that a numeric edit takes in.
bool Admits(QChar c, bool decimal);

bool Accepts(const QKeyEvent* event, bool decimal);

// Judges every insertion into the edit that no key filter sees: a paste
// (Ctrl+V, Shift+Insert, the right-click menu, the middle button) or a
// drop. Only the inserted characters are judged, and an insertion holding
// any character the edit does not take is refused whole, so that "-0.5"
// or "1e-5" never turns into another number. The edit's undo history stays
// whole. Text the program puts in (settings read as they stand) is never
// judged, and neither is a return to a text the edit has already held
// (undo, redo).
void GuardInsertions(QLineEdit* edit, bool decimal);

}
