#pragma once

class QWidget;

// Puts a window, frame included, in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);
