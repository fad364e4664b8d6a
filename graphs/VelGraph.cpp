#include "graphs/VelGraph.h"

#include "graphs/LeafGraphPainter.h"
#include "graphs/PaintBox.h"
#include "leaf/InheritTable.h"
#include "platform/ui/Fonts.h"
#include "shell/ProjectTexts.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

TFormVelGraph::TFormVelGraph(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVelGraph"));
    setWindowTitle(QStringLiteral("SABRIMO(葉いもち簡易計算) 計算結果グラフ"));
    setSizeGripEnabled(true);
    resize(696, 480);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ProjectTexts::ButtonFace);
    setPalette(palette);
    setFont(Fonts::PGothic(12));

    PanelTitle = new QLabel(this);
    PanelTitle->setObjectName(QStringLiteral("PanelTitle"));
    PanelTitle->setFixedHeight(23);
    PanelTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelTitle->setAlignment(Qt::AlignCenter);

    TabControlKeito = new QTabBar(this);
    TabControlKeito->setObjectName(QStringLiteral("TabControlKeito"));
    TabControlKeito->setFont(Fonts::PGothic(16));
    TabControlKeito->setFixedHeight(20);
    TabControlKeito->setExpanding(false);
    TabControlKeito->setDrawBase(false);
    connect(TabControlKeito, &QTabBar::currentChanged, this, [this] { TabControlKeitoChange(); });

    PaintBox1 = new TPaintBox(this, [this](QPainter& painter) { PaintBox1Paint(painter); });
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTitle);
    layout->addWidget(TabControlKeito);
    layout->addWidget(PaintBox1, 1);
}

void TFormVelGraph::SetTitle(const QString& title)
{
    Title = title;
    PanelTitle->setText(title);
}

void TFormVelGraph::SetResultList(TResultList* list)
{
    ResultList = list;
    while (TabControlKeito->count() > 0)
        TabControlKeito->removeTab(TabControlKeito->count() - 1);
    if (!list)
        return;
    for (const auto& record : *list)
        TabControlKeito->addTab(record->Name);
}

void TFormVelGraph::Prepare()
{
    PanelTitle->setVisible(!TInheritTable::IsBlank(Title));
    if (TabControlKeito->count() > 0)
        TabControlKeito->setCurrentIndex(0);
}

void TFormVelGraph::ShowGraph()
{
    Prepare();
    exec();
}

void TFormVelGraph::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFormVelGraph::PaintBox1Paint(QPainter& painter)
{
    const int index = TabControlKeito->currentIndex();
    if (index < 0 || !ResultList || index >= static_cast<int>(ResultList->size()))
        return;
    PaintLeafGraph(*(*ResultList)[static_cast<std::size_t>(index)], painter, PaintBox1->size());
}

void TFormVelGraph::TabControlKeitoChange()
{
    PaintBox1->update();
}
