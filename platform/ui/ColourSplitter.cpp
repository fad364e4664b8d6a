#include "platform/ui/ColourSplitter.h"

#include <QPainter>
#include <QSplitterHandle>

namespace {

class TColourHandle : public QSplitterHandle {
public:
    TColourHandle(Qt::Orientation orientation, QSplitter* parent, const QColor& colour)
        : QSplitterHandle(orientation, parent)
        , m_colour(colour)
    {
    }

protected:
    // A handle narrower than the grab area keeps its extra pixels as
    // margins, transparent to the eye: only the contents are the bar.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(contentsRect(), m_colour); }

private:
    QColor m_colour;
};

}

TColourSplitter::TColourSplitter(Qt::Orientation orientation, const QColor& colour, QWidget* parent)
    : QSplitter(orientation, parent)
    , m_colour(colour)
{
}

QSplitterHandle* TColourSplitter::createHandle()
{
    return new TColourHandle(orientation(), this, m_colour);
}
