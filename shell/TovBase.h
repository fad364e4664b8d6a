#pragma once

#include "platform/ui/ErrorGuard.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QAction;
class QMenuBar;
class QPushButton;
class QScrollArea;

// Modal results as the windows report them.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// The base of every dialog window: the button rule at creation, Enter
// moving on like Tab, and the close check that offers to save changes.
// Controls are placed on ClientArea() at pixel positions, below the menu
// bar when the window has one. On a screen whose free area is smaller than
// the window, the client area gives up what height it can spare and shows
// the rest through scroll bars.
class TFormTovBase : public QDialog {
    Q_OBJECT

public:
    // Silver with the 16-pixel font as the base is designed, or the
    // button face with the 12-pixel font that most windows use.
    enum class Look { Silver, ButtonFace };

    explicit TFormTovBase(QWidget* parent = nullptr, Look look = Look::Silver);
    ~TFormTovBase() override;

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    QWidget* ClientArea() const { return m_client; }
    void SetClientSize(int width, int height);
    QMenuBar* MenuBar();

    // Closes the window with the given result, through the close check.
    void SetModalResult(int result);
    // Shows the window modally and returns its modal result.
    int ShowModal();

    // A push button that closes the window with `result`, or any button
    // (push, flat or check box) that runs `onClick`; the button rule counts
    // both as "does something". Handlers bound here, through BindAction and
    // through Guarded run under the error guard.
    void SetButtonModalResult(QPushButton* button, int result);
    void BindButton(QAbstractButton* button, std::function<void()> onClick);
    void BindAction(QAction* action, std::function<void()> onTrigger);
    // A grid callback under the error guard; a failed body answers a
    // default value.
    template <typename Body>
    auto Guarded(Body body)
    {
        return ErrorGuard::Guarded(this, std::move(body));
    }

    // Esc closes nothing by default, so that an Esc meant for an edit never
    // closes a window full of them; a window that says so takes Esc as its
    // close box, save question included.
    void SetEscapeCloses(bool closes) { m_escapeCloses = closes; }

    // Moves the focus to the next (or previous) control in the tab order,
    // as Tab does; a grid's in-place editor counts as its grid.
    void FocusNextControl(bool forward = true);

    void done(int result) override;
    void reject() override;

protected:
    virtual void SaveData() {}
    virtual void BeforeCloseQuery() {}
    // How many pixels of its height the client area can do without on a
    // small screen; none by default.
    virtual int SpareHeight() const { return 0; }

    // The creation step: disables enabled push buttons that would do
    // nothing. Windows call it once their controls exist.
    void FormCreate();
    // Sees every key pressed in the window before the focused control;
    // returns true when the key is consumed.
    virtual bool FormKeyPress(QKeyEvent* event);

    void MenuExitClick();
    void MenuSaveClick();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool CloseQuery(int pendingResult, int& finalResult);
    // Fits the window to its screen's free area, frame included, and puts it
    // in the middle of that area.
    void FitToScreen();

    QWidget* m_client;
    QSize m_designedClient;
    QScrollArea* m_scroller = nullptr;
    bool m_frameFitted = false;
    QMenuBar* m_menuBar = nullptr;
    bool m_modified = false;
    bool m_escapeCloses = false;
};
