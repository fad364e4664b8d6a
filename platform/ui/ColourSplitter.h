#pragma once

#include <QColor>
#include <QSplitter>

// A splitter whose handles are plain bars of one colour. A style sheet
// could colour them too, but it hands every widget inside the splitter to
// the style-sheet style, which resolves their fonts anew and gives them
// the application's font instead of their window's.
class TColourSplitter : public QSplitter {
public:
    TColourSplitter(Qt::Orientation orientation, const QColor& colour, QWidget* parent);

protected:
    QSplitterHandle* createHandle() override;

private:
    QColor m_colour;
};
