#pragma once

#include <thread>

// Loads the system's font configuration on a thread of its own while the
// application connects to the display. The first window's text needs it,
// and reading its files takes about as long as the connection, so done side
// by side the first window is on the screen sooner. Wait() (or the
// destructor) must return before anything sets text.
class TFontConfigPreload {
public:
    TFontConfigPreload();
    ~TFontConfigPreload();

    TFontConfigPreload(const TFontConfigPreload&) = delete;
    TFontConfigPreload& operator=(const TFontConfigPreload&) = delete;

    void Wait();

private:
    std::thread m_loader;
};
