#include "graphs/GraphWindow.h"

#include "graphs/GraphExportMenu.h"
#include "graphs/GraphMenuKeys.h"
#include "graphs/PaintBox.h"
#include "leaf/InheritTable.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "shell/ProjectTexts.h"

#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr int TabStripHeight = 20;

// Tabs as tall as their strip. The style pads a 16-pixel caption into a
// 29-pixel tab and centres the caption in it, so the 20-pixel strip would
// cut the caption's lower part; centred in 20 pixels it shows whole.
class TTabStrip : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override { return {QTabBar::tabSizeHint(index).width(), TabStripHeight}; }
};

}

TGraphWindow::TGraphWindow(const QString& name, const QString& caption, const QString& exportKind, int width,
                           QWidget* parent)
    : TScreenFittedDialog(parent)
    , m_exportKind(exportKind)
{
    m_menuKeys = new TGraphMenuKeys(this);
    setObjectName(name);
    setWindowTitle(caption);
    setSizeGripEnabled(true);
    resize(width, 480);
    Controls::SetWindowColour(this, ProjectTexts::ButtonFace);
    setFont(Fonts::PGothic(12));

    PanelTitle = new QLabel(this);
    PanelTitle->setObjectName(QStringLiteral("PanelTitle"));
    PanelTitle->setFixedHeight(23);
    PanelTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelTitle->setAlignment(Qt::AlignCenter);
    // The label shows as much of the title as its width holds: a long title
    // must not widen the window beyond the screen.
    PanelTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    PanelTitle->installEventFilter(this);

    TabControlKeito = new TTabStrip(this);
    TabControlKeito->setObjectName(QStringLiteral("TabControlKeito"));
    TabControlKeito->setFont(Fonts::PGothic(16));
    TabControlKeito->setFixedHeight(TabStripHeight);
    TabControlKeito->setExpanding(false);
    TabControlKeito->setDrawBase(false);
    connect(TabControlKeito, &QTabBar::currentChanged, this, [this] { TabControlKeitoChange(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTitle);
    layout->addWidget(TabControlKeito);
}

void TGraphWindow::SetGraphArea(QWidget* area)
{
    static_cast<QVBoxLayout*>(layout())->addWidget(area, 1);
}

void TGraphWindow::SetTitle(const QString& title)
{
    m_title = title;
    ShowTitle();
}

void TGraphWindow::ShowTitle()
{
    const int width = PanelTitle->contentsRect().width();
    // No character is narrower than a pixel, so a title longer than the
    // width in pixels is cut before it is measured: a title of millions of
    // characters then costs no layout of all of them.
    QString shown = m_title.size() > width ? m_title.left(width) + QChar(0x2026) : m_title;
    PanelTitle->setText(PanelTitle->fontMetrics().elidedText(shown, Qt::ElideRight, width));
}

bool TGraphWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PanelTitle && event->type() == QEvent::Resize)
        ShowTitle();
    return TScreenFittedDialog::eventFilter(watched, event);
}

void TGraphWindow::SetResultList(TResultList* list)
{
    m_resultList = list;
    while (TabControlKeito->count() > 0)
        TabControlKeito->removeTab(TabControlKeito->count() - 1);
    if (!list)
        return;
    for (const auto& record : *list)
        TabControlKeito->addTab(record->Name);
}

void TGraphWindow::Prepare()
{
    PanelTitle->setVisible(!TInheritTable::IsBlank(m_title));
    if (TabControlKeito->count() > 0)
        TabControlKeito->setCurrentIndex(0);
}

void TGraphWindow::ShowGraph()
{
    Prepare();
    exec();
}

const TBlastCount* TGraphWindow::SelectedRecord() const
{
    const int index = TabControlKeito->currentIndex();
    if (index < 0 || !m_resultList || index >= static_cast<int>(m_resultList->size()))
        return nullptr;
    return (*m_resultList)[static_cast<std::size_t>(index)].get();
}

void TGraphWindow::AddExportMenu(TPaintBox* box, std::function<TResultTable(const TResultList&)> table,
                                 const QString& kind)
{
    new TGraphExportMenu(box, {kind.isEmpty() ? m_exportKind : kind,
                               [this] { return m_title; },
                               [this] { return TabControlKeito->tabText(TabControlKeito->currentIndex()); },
                               [this, table = std::move(table)] {
                                   static const TResultList none;
                                   return table(m_resultList ? *m_resultList : none);
                               }});
    m_menuKeys->Add(box);
}
