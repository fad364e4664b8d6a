#pragma once

#include <QSysInfo>
#include <QTest>

// A case made with Linux's own means (a POSIX shell's pipes and process
// substitution, /dev/full, resource limits, desktop tools faked on PATH),
// or one whose pixels are those of Linux's font rasteriser: skipped, with
// its reason, where the tests run on Windows (under wine).
#define SABRIMO_LINUX_ONLY_CASE(reason)                                                                    \
    do {                                                                                                  \
        if (QSysInfo::productType() == QLatin1String("windows"))                                          \
            QSKIP(reason);                                                                                \
    } while (false)
