#include "graphs/DorGraph.h"

#include "graphs/LeafGraphPainter.h"
#include "graphs/PaintBox.h"
#include "graphs/PanicleGraphPainter.h"
#include "leaf/InheritTable.h"
#include "platform/ui/Fonts.h"
#include "shell/ProjectTexts.h"

#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

TFormDorGraph::TFormDorGraph(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDorGraph"));
    setWindowTitle(QStringLiteral("SABRIMO(穂いもち簡易計算) 計算結果グラフ"));
    setSizeGripEnabled(true);
    resize(1004, 480);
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

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: rgb(128, 128, 0); }"));

    PaintBoxEasy = new TPaintBox(Splitter1, [this](QPainter& painter) { PaintBoxEasyPaint(painter); });
    PaintBoxEasy->setObjectName(QStringLiteral("PaintBoxEasy"));
    PaintBoxP = new TPaintBox(Splitter1, [this](QPainter& painter) { PaintBoxPPaint(painter); });
    PaintBoxP->setObjectName(QStringLiteral("PaintBoxP"));
    Splitter1->addWidget(PaintBoxEasy);
    Splitter1->addWidget(PaintBoxP);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({475, 1004 - 475 - 3});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTitle);
    layout->addWidget(TabControlKeito);
    layout->addWidget(Splitter1, 1);
}

void TFormDorGraph::SetThreshold(long double threshold)
{
    Threshold = threshold;
}

void TFormDorGraph::SetStartDate(double startDate)
{
    StartDate = startDate;
}

void TFormDorGraph::SetTitle(const QString& title)
{
    Title = title;
    PanelTitle->setText(title);
}

void TFormDorGraph::SetResultList(TResultList* list)
{
    ResultList = list;
    while (TabControlKeito->count() > 0)
        TabControlKeito->removeTab(TabControlKeito->count() - 1);
    if (!list)
        return;
    for (const auto& record : *list)
        TabControlKeito->addTab(record->Name);
}

void TFormDorGraph::Prepare()
{
    PanelTitle->setVisible(!TInheritTable::IsBlank(Title));
    if (TabControlKeito->count() > 0)
        TabControlKeito->setCurrentIndex(0);
}

void TFormDorGraph::ShowGraph()
{
    Prepare();
    exec();
}

void TFormDorGraph::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

const TBlastCount* TFormDorGraph::SelectedRecord() const
{
    const int index = TabControlKeito->currentIndex();
    if (index < 0 || !ResultList || index >= static_cast<int>(ResultList->size()))
        return nullptr;
    return (*ResultList)[static_cast<std::size_t>(index)].get();
}

void TFormDorGraph::PaintBoxEasyPaint(QPainter& painter)
{
    if (const TBlastCount* record = SelectedRecord())
        PaintLeafGraph(*record, painter, PaintBoxEasy->size());
}

void TFormDorGraph::PaintBoxPPaint(QPainter& painter)
{
    if (const TBlastCount* record = SelectedRecord())
        PaintPanicleGraph(*record, Threshold, StartDate, painter, PaintBoxP->size());
}

void TFormDorGraph::TabControlKeitoChange()
{
    PaintBoxEasy->update();
    PaintBoxP->update();
}
