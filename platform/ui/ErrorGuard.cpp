#include "platform/ui/ErrorGuard.h"

#include "platform/SabrimoError.h"
#include "platform/ui/MessageBoxes.h"

#include <exception>
#include <new>

namespace ErrorGuard {

void ShowCurrentException(QWidget* parent)
{
    QString text;
    try {
        throw;
    } catch (const TSabrimoError& error) {
        text = error.Message();
    } catch (const std::bad_alloc&) {
        text = PlatformMessages::OutOfMemory;
    } catch (const std::exception& error) {
        text = QString::fromLocal8Bit(error.what());
    } catch (...) {
        text = QStringLiteral("予期しないエラーが発生しました");
    }
    MessageBoxes::ShowError(parent, TSabrimoError(text).BoxText());
}

}
