/*
 * Works out where a window goes on the free area and how its client area shrinks and scrolls to
 * fit it. Placed only clips and centres the window. FitClient first gives up spare height, then
 * settles the scroll bars over two rounds and widens the view for them, as far as the room allows.
 */
#include "platform/WindowFit.h"

#include <algorithm>

namespace WindowFit {

QRect Placed(const QSize& outer, const QRect& available)
{
    QRect placed(QPoint(0, 0), outer.boundedTo(available.size()));
    placed.moveCenter(available.center());
    return placed;
}

TClientFit FitClient(const QSize& client, int menuHeight, const QMargins& frame, const QRect& available,
                     int spareHeight, int scrollBarExtent)
{
    // The room is kept at least 1×1, even when the frame and menu take more than the area has.
    const QSize room = QSize(available.width() - frame.left() - frame.right(),
                             available.height() - frame.top() - frame.bottom() - menuHeight)
                           .expandedTo(QSize(1, 1));
    TClientFit fit;
    const int excess = std::max(0, client.height() - room.height());
    // A negative spare counts as none. For example, a client 800 high with room for 600 and a
    // spare of 150 gives an excess of 200, so the height becomes 650.
    fit.clientHeight = client.height() - std::min(excess, std::max(0, spareHeight));
    QSize view(client.width(), fit.clientHeight);
    bool across = view.width() > room.width();
    bool down = view.height() > room.height();
    // A bar across takes height, which may bring the bar down and the
    // other way round.
    for (int pass = 0; pass < 2; ++pass) {
        across = across || view.width() + (down ? scrollBarExtent : 0) > room.width();
        down = down || view.height() + (across ? scrollBarExtent : 0) > room.height();
    }
    if (down)
        view.rwidth() += scrollBarExtent;
    if (across)
        view.rheight() += scrollBarExtent;
    fit.view = view.boundedTo(room);
    fit.scrolls = across || down;
    return fit;
}

}
