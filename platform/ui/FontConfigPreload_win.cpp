#include "platform/ui/FontConfigPreload.h"

// Windows keeps its fonts loaded for every program: there is nothing to
// read ahead.
TFontConfigPreload::TFontConfigPreload() = default;

TFontConfigPreload::~TFontConfigPreload() = default;

void TFontConfigPreload::Wait() {}
