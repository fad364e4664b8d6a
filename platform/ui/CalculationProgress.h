#pragma once

#include "platform/CalculationProgress.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a calculation started from a window: a modal dialog
// with the progress and a キャンセル button, which shows itself only once
// the calculation looks to take longer than about half a second, so that
// a quick one shows nothing. Before the dialog is shown no event is
// handled, so the window cannot be used while it calculates; while it is
// shown, the dialog keeps the program painted and takes the cancel by
// mouse or keyboard. Lives for one calculation.
class TCalculationProgressDialog : public TCalculationProgress {
public:
    static constexpr int ShowAfterMilliseconds = 500;

    TCalculationProgressDialog(QWidget* parent, const QString& label);
    ~TCalculationProgressDialog() override;
    TCalculationProgressDialog(const TCalculationProgressDialog&) = delete;
    TCalculationProgressDialog& operator=(const TCalculationProgressDialog&) = delete;

    bool Report(std::int64_t done, std::int64_t total) override;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

namespace CalculationProgressTexts {
inline const QString Leaf = QStringLiteral("葉いもちを計算しています...");
inline const QString Panicle = QStringLiteral("穂いもちを計算しています...");
inline const QString Scenarios = QStringLiteral("シナリオを計算しています...");
inline const QString Cancel = QStringLiteral("キャンセル");
}
