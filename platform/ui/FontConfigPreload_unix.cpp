/*
 * Runs FcInit on its own thread from construction until Wait joins it.
 */
#include "platform/ui/FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

TFontConfigPreload::TFontConfigPreload()
    : m_loader([] { FcInit(); })
{
}

TFontConfigPreload::~TFontConfigPreload()
{
    Wait();
}

void TFontConfigPreload::Wait()
{
    // After the first join the thread is no longer joinable, so later calls and the destructor
    // return at once.
    if (m_loader.joinable())
        m_loader.join();
}
