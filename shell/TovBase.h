#pragma once

#include <QDialog>

#include <functional>

class QMenuBar;
class QPushButton;

// Modal results as the windows report them.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// The base of every dialog window: the button rule at creation, Enter
// moving on like Tab, and the close check that offers to save changes.
// Controls are placed on ClientArea() at pixel positions, below the menu
// bar when the window has one.
class TFormTovBase : public QDialog {
    Q_OBJECT

public:
    explicit TFormTovBase(QWidget* parent = nullptr);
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

    // A push button that closes the window with `result`, or that runs
    // `onClick`; the button rule counts both as "does something".
    void SetButtonModalResult(QPushButton* button, int result);
    void BindButton(QPushButton* button, std::function<void()> onClick);

    // Moves the focus to the next (or previous) control in the tab order,
    // as Tab does; a grid's in-place editor counts as its grid.
    void FocusNextControl(bool forward = true);

    void done(int result) override;
    void reject() override;

protected:
    virtual void SaveData() {}
    virtual void BeforeCloseQuery() {}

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

    QWidget* m_client;
    QMenuBar* m_menuBar = nullptr;
    bool m_modified = false;
};
