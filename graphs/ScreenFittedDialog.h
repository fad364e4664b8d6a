#pragma once

#include <QDialog>

// A dialog whose opening size is its outer one, frame included, and which
// opens in the middle of its screen's free area, no larger than that.
class TScreenFittedDialog : public QDialog {
    Q_OBJECT

public:
    explicit TScreenFittedDialog(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitToFrame();

    bool m_frameFitted = false;
};
