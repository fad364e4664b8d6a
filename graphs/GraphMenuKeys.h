#pragma once

#include <QObject>

#include <vector>

class QWidget;
class TPaintBox;

// The menu key and Shift+F10 anywhere in a graph window open the graph
// menu of the paint area that has the keyboard, else of the window's first
// graph, with no click first. The menu then answers the arrows, Enter and
// Esc, which closes the menu alone.
class TGraphMenuKeys : public QObject {
    Q_OBJECT

public:
    explicit TGraphMenuKeys(QWidget* window);

    // Graphs in the order of the window, the first one the default.
    void Add(TPaintBox* box);

private:
    void Open();

    std::vector<TPaintBox*> m_boxes;
};
