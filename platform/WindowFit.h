#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where windows go on a screen's free area (the screen less its panels).
// Every size here is a window's or its inside's in the screen's pixels.
namespace WindowFit {

// The outer rectangle (frame included) of a window of outer size `outer`:
// no larger than the area, and centred in it.
QRect Placed(const QSize& outer, const QRect& available);

// How a window of fixed inside size fits: its client area (`client`, below
// a menu bar `menuHeight` high, inside `frame`) gives up height first, as
// much as `spareHeight` allows, then shows what still does not fit through
// scroll bars in a view no larger than what the area leaves. A scroll bar
// (`scrollBarExtent` wide) widens the view across it, as far as there is
// room, so that it covers none of the client area.
struct TClientFit {
    int clientHeight = 0; // the client area's new height
    QSize view;           // the part of it shown at once
    bool scrolls = false; // the view is smaller than the client area
};
TClientFit FitClient(const QSize& client, int menuHeight, const QMargins& frame, const QRect& available,
                     int spareHeight, int scrollBarExtent);

}
