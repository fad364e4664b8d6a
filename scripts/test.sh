#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest, then
# the whole suite again in a sanitizer build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/utf8-locale.sh"
# Every tool a test calls: the X servers and what drives and photographs
# them (xvfb-run needs xauth, which xvfb only recommends), the screen
# reader's side of accessibility (a session bus, the AT-SPI registry and
# its Python binding), the checkers of the desktop entry, the MIME type,
# the manual pages and the package.
"$root/scripts/prepare.sh" locales xvfb xauth xdotool x11-utils imagemagick openbox \
    dbus-daemon at-spi2-core python3-pyatspi desktop-file-utils shared-mime-info groff-base man-db lintian appstream
# The number parsers are checked under a locale whose decimal mark is a comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"
# The same suite once more, built with AddressSanitizer and UBSan.
"$root/scripts/sanitize.sh"
# The Windows build, cross-built here and tested under wine.
"$root/scripts/windows.sh" --test
