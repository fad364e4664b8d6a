#include "panicle/PanicleSettings.h"

#include "platform/IniFile.h"

namespace PanicleSettings {

PanicleTexts ReadTexts(const TIniFile& settings)
{
    PanicleTexts texts;
    const auto read = [&](const char* key, QString& text) {
        text = settings.ReadString(Section, QLatin1String(key), text);
    };
    read("K", texts.K);
    read("a", texts.a);
    read("b", texts.b);
    read("Day_Max", texts.dayMax);
    read("Day_Interval", texts.dayInterval);
    read("h", texts.h);
    read("j", texts.j);
    read("m", texts.m);
    read("n", texts.n);
    return texts;
}

}
