#include "platform/ui/CalculationProgress.h"

#include "platform/ui/MessageBoxes.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

// Fine enough that the bar moves at every pixel of its width.
constexpr int kRange = 1000;
// Room for the icon and the buttons of a title bar.
constexpr int kTitleBarButtons = 160;

}

TCalculationProgressDialog::TCalculationProgressDialog(QWidget* parent, const QString& label)
    : m_dialog(std::make_unique<QProgressDialog>(label, CalculationProgressTexts::Cancel, 0, kRange, parent))
{
    m_dialog->setObjectName(QStringLiteral("CalculationProgress"));
    m_dialog->setWindowTitle(MessageBoxes::ApplicationTitle);
    // Wide enough for the title beside the title bar's buttons, which Qt's
    // narrow default cut to "SABRI…".
    m_dialog->setMinimumWidth(m_dialog->fontMetrics().horizontalAdvance(MessageBoxes::ApplicationTitle) + kTitleBarButtons);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(ShowAfterMilliseconds);
    // Esc only hides a dialog, which would leave the calculation running
    // unseen: it cancels, as the button does.
    QObject::connect(m_dialog.get(), &QDialog::rejected, m_dialog.get(), &QProgressDialog::cancel);
    // The clock of the half second starts with the calculation.
    m_dialog->setValue(0);
}

TCalculationProgressDialog::~TCalculationProgressDialog() = default;

bool TCalculationProgressDialog::Report(std::int64_t done, std::int64_t total)
{
    if (total <= 0)
        return true;
    const int value = static_cast<int>(done * kRange / total);
    // The last step would reset the dialog, which then could no longer
    // tell a cancel made with it.
    if (value != m_dialog->value() && value < kRange)
        m_dialog->setValue(value);
    if (m_dialog->isVisible())
        QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}
