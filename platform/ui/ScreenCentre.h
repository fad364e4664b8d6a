#pragma once

class QDialog;
class QMargins;
class QWidget;

// Puts a window, frame included, in the middle of its screen's free area;
// a window larger than that area is made as large as the area.
void CentreOnScreen(QWidget& window);

// Takes the window's size as its outer one: the inside gives `frame` to
// the frame, and the framed window, no larger than the screen's free area,
// goes to the middle of it. The frame is the window system's; the widget
// may not have taken it in yet, so its own frame geometry cannot be asked.
void FitFrameCentred(QWidget& window, const QMargins& frame);

// Sizes a dialog of Qt's own (a file or print dialog, whose size Qt
// chooses) to fit the screen of `parent` before it is shown, leaving room
// for a frame; where it then lands off the area, KeepDialogsOnScreen
// brings it back.
void FitDialogToScreen(QDialog& dialog, QWidget* parent);

// From now on, every dialog that opens larger than its screen's free area
// (those Qt opens by itself, such as the printer's properties) is made as
// large as the area and centred in it; a dialog that fits is left as it is.
void KeepDialogsOnScreen();
