#include "graphs/GraphMenuKeys.h"

#include "graphs/PaintBox.h"

#include <QKeySequence>
#include <QShortcut>

TGraphMenuKeys::TGraphMenuKeys(QWidget* window)
    : QObject(window)
{
    // As shortcuts, the keys reach the window whichever control has the
    // keyboard (the tab strip, when the window opens).
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QShortcut(key, window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &TGraphMenuKeys::Open);
    }
}

void TGraphMenuKeys::Add(TPaintBox* box)
{
    m_boxes.push_back(box);
}

void TGraphMenuKeys::Open()
{
    if (m_boxes.empty())
        return;
    TPaintBox* chosen = m_boxes.front();
    for (TPaintBox* box : m_boxes) {
        if (box->hasFocus())
            chosen = box;
    }
    chosen->PopupMenuFromKeyboard();
}
