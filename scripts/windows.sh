#!/usr/bin/env bash
# The Windows x86-64 build, made on this Debian machine: installs what is
# missing, builds Qt for Windows from Debian's source once per machine
# (scripts/windows-qt.sh, cached outside the checkout), cross-builds
# SABRIMO into build-windows/ with the build-time tools of the Linux build
# in build/, and makes the installer and the zip in build-windows/.
#
#   scripts/windows.sh          build and package
#   scripts/windows.sh --test   the same, then every Windows test under wine
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/utf8-locale.sh"

run_tests=false
case "${1-}" in
    --test) run_tests=true ;;
    "") ;;
    *) echo "usage: scripts/windows.sh [--test]" >&2; exit 2 ;;
esac

# The cross compiler, wine to test under, NSIS and zip to package, Debian's
# IPA fonts and Qt translation to ship, and for the walk of the windows an
# X server with a window manager and the tools that drive and photograph it.
"$root/scripts/install-missing.sh" g++-mingw-w64-x86-64-posix ninja-build wine wine64 nsis zip \
    icoutils fonts-ipafont-gothic qt6-translations-l10n xvfb xauth xdotool x11-utils imagemagick openbox
qt_prefix="$("$root/scripts/windows-qt.sh" | tail -n1)"

# The Linux build's tools write the version block, the manual and the
# icons, and its sabrimo-calc is what the Windows one is compared with.
"$root/scripts/prepare.sh" --target make_version_block --target render_manual --target render_icon \
    --target sabrimo-calc

build="$root/build-windows"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DQT_HOST_PATH=/usr \
    -DSABRIMO_HOST_BUILD="$root/build"
cmake --build "$build" -j"$(nproc)"
cmake --build "$build" --target windows-packages

if $run_tests; then
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
fi
