#include "shell/TovBase.h"

#include "platform/WindowFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringGrid.h"
#include "shell/ProjectTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <QVBoxLayout>

namespace {

const char* const kModalResult = "sabrimoModalResult";
const char* const kHasClickHandler = "sabrimoHasClickHandler";

// The grid whose in-place editor `widget` is, if it is one.
TStringGrid* GridOfEditor(QWidget* widget)
{
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto* grid = qobject_cast<TStringGrid*>(parent))
            return grid->Editor() == widget ? grid : nullptr;
    }
    return nullptr;
}

// A push button or a flat one, as opposed to a check box.
QAbstractButton* PushButton(QWidget* widget)
{
    if (auto* push = qobject_cast<QPushButton*>(widget))
        return push;
    return qobject_cast<QToolButton*>(widget);
}

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}

TFormTovBase::TFormTovBase(QWidget* parent, Look look)
    : QDialog(parent), m_client(new QWidget(this))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    const bool buttonFace = look == Look::ButtonFace;
    Controls::SetWindowColour(this, buttonFace ? ProjectTexts::ButtonFace : QColor(192, 192, 192));
    setAutoFillBackground(true);
    setFont(Fonts::Gothic(buttonFace ? 12 : 16));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_client);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    qApp->installEventFilter(this);
}

TFormTovBase::~TFormTovBase()
{
    qApp->removeEventFilter(this);
}

void TFormTovBase::SetClientSize(int width, int height)
{
    m_designedClient = QSize(width, height);
    m_client->setFixedSize(m_designedClient);
}

void TFormTovBase::FitToScreen()
{
    const QScreen* screen = this->screen();
    if (!screen || m_designedClient.isEmpty())
        return;
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Margins worked out while the window manager is still framing the
    // window can come out negative: they count as none until it is done.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        frame = QMargins();
    const int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    const WindowFit::TClientFit fit =
        WindowFit::FitClient(m_designedClient, menuHeight, frame, screen->availableGeometry(), SpareHeight(),
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    m_client->setFixedSize(m_designedClient.width(), fit.clientHeight);
    if (fit.scrolls && !m_scroller) {
        m_scroller = new QScrollArea(this);
        m_scroller->setObjectName(QStringLiteral("ClientScroller"));
        m_scroller->setFrameShape(QFrame::NoFrame);
        m_scroller->setFocusPolicy(Qt::NoFocus);
        delete layout()->replaceWidget(m_client, m_scroller);
        m_scroller->setWidget(m_client);
    }
    if (m_scroller)
        m_scroller->setFixedSize(fit.view);
    layout()->activate();
    const QRect outer = WindowFit::Placed(size().grownBy(frame), screen->availableGeometry());
    move(outer.topLeft());
}

QMenuBar* TFormTovBase::MenuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        layout()->setMenuBar(m_menuBar);
    }
    return m_menuBar;
}

void TFormTovBase::SetModalResult(int result)
{
    done(result);
}

int TFormTovBase::ShowModal()
{
    return exec();
}

void TFormTovBase::SetButtonModalResult(QPushButton* button, int result)
{
    button->setProperty(kModalResult, result);
    connect(button, &QPushButton::clicked, this, [this, result] { SetModalResult(result); });
}

void TFormTovBase::BindButton(QAbstractButton* button, std::function<void()> onClick)
{
    button->setProperty(kHasClickHandler, true);
    ErrorGuard::Bind(button, this, std::move(onClick));
}

void TFormTovBase::BindAction(QAction* action, std::function<void()> onTrigger)
{
    ErrorGuard::Bind(action, this, std::move(onTrigger));
}

void TFormTovBase::FormCreate()
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (!button->isEnabled() || button->window() != this)
            continue;
        const bool doesSomething = button->property(kHasClickHandler).toBool()
            || button->property(kModalResult).toInt() != mrNone;
        button->setEnabled(doesSomething);
    }
}

void TFormTovBase::FocusNextControl(bool forward)
{
    QWidget* start = focusWidget();
    if (TStringGrid* grid = GridOfEditor(start))
        start = grid;
    if (!start)
        start = this;
    QWidget* candidate = start;
    for (;;) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate)
            return;
        if (candidate == start) {
            // Round to where it started: a grid that is the window's only
            // control takes the focus back from its editor, ending the edit.
            if (start != focusWidget())
                start->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        // A part of a compound control (the spinner's text) hands the focus
        // to its proxy and is passed over, as Tab passes it over; a grid's
        // editor is no tab stop, so the grid stands for it.
        if (candidate->window() == this && candidate != this && candidate->isVisibleTo(this) && candidate->isEnabled()
            && (candidate->focusPolicy() & Qt::TabFocus) && !candidate->focusProxy()) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool TFormTovBase::FormKeyPress(QKeyEvent* event)
{
    if (!IsEnter(event))
        return false;
    // Enter never reaches the control: a grid moves to its next cell, any
    // other control hands the focus on as Tab would.
    auto* grid = qobject_cast<TStringGrid*>(focusWidget());
    if (!grid) {
        FocusNextControl();
        return true;
    }
    if (grid->Col() < grid->ColCount() - 1) {
        grid->SelectCell(grid->Col() + 1, grid->Row());
    } else if (grid->Row() < grid->RowCount() - 1) {
        // Two moves, each checked by the grid's selection rule on its own.
        grid->SetCol(grid->FixedCols());
        grid->SetRow(grid->Row() + 1);
    } else {
        FocusNextControl();
    }
    return true;
}

bool TFormTovBase::eventFilter(QObject* watched, QEvent* event)
{
    // The window system tells the frame only once the window is on the
    // screen: the window is fitted again, once, when it does.
    if (!m_frameFitted && watched == windowHandle() && (event->type() == QEvent::Expose || event->type() == QEvent::Move)
        && windowHandle()->isExposed()) {
        const QMargins frame = windowHandle()->frameMargins();
        if (frame.left() > 0 || frame.top() > 0) {
            m_frameFitted = true;
            FitToScreen();
        }
    }
    // A control that takes the focus in a scrolled client area is scrolled
    // into view.
    if (m_scroller && event->type() == QEvent::FocusIn && watched->isWidgetType()
        && m_client->isAncestorOf(static_cast<QWidget*>(watched)))
        m_scroller->ensureWidgetVisible(static_cast<QWidget*>(watched));
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget->window() == this && widget == focusWidget()) {
            // A focused push button, flat ones included, is pressed by Enter
            // (and Space) before any key handling of the window.
            if (auto* button = PushButton(widget)) {
                if (!IsEnter(key))
                    return false;
                button->click();
                return true;
            }
            bool consumed = false;
            ErrorGuard::Run(this, [&] { consumed = FormKeyPress(key); });
            return consumed;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormTovBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FitToScreen();
}

void TFormTovBase::keyPressEvent(QKeyEvent* event)
{
    // These windows have no cancel button bound to Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (m_escapeCloses)
            close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormTovBase::MenuExitClick()
{
    SetModalResult(mrNo);
}

void TFormTovBase::MenuSaveClick()
{
    SetModalResult(mrOk);
}

bool TFormTovBase::CloseQuery(int pendingResult, int& finalResult)
{
    finalResult = pendingResult;
    BeforeCloseQuery();
    if (!m_modified || pendingResult == mrOk || pendingResult == mrYes || pendingResult == mrNo)
        return true;
    switch (MessageBoxes::ConfirmSave(this)) {
    case MessageBoxes::Answer::Yes:
        // A failed save keeps the window open with its changes.
        if (!ErrorGuard::Run(this, [this] { SaveData(); }))
            return false;
        finalResult = mrOk;
        return true;
    case MessageBoxes::Answer::No:
        return true;
    default:
        return false;
    }
}

void TFormTovBase::done(int result)
{
    int finalResult = result;
    bool mayClose = false;
    ErrorGuard::Run(this, [&] { mayClose = CloseQuery(result, finalResult); });
    if (mayClose) {
        const bool shown = isVisible();
        QDialog::done(finalResult);
        // The window beneath takes the keyboard back, whatever closed this one.
        if (shown && parentWidget())
            FocusReturn::Activate(parentWidget()->window());
    } else {
        setResult(mrNone);
    }
}

void TFormTovBase::reject()
{
    done(mrCancel);
}
