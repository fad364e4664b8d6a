#!/usr/bin/env bash
# Installs what is missing, builds, and starts SABRIMO.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/utf8-locale.sh"
# The windows need a graphical session; say so before a long build, not after.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it from a desktop's terminal, or over 'ssh -X'; scripts/prepare.sh only builds." >&2
    exit 1
fi
# A desktop login sets XDG_RUNTIME_DIR; a bare root shell (su, a console, a
# container) does not, and Qt then warns on every start and makes one
# itself. The same private folder, made here once, keeps the start quiet.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi
# Only the program, which brings the manual its help menu opens (cmake/Manual.cmake).
"$root/scripts/prepare.sh" --target sabrimo
# The program's first start copies the example files beside it (platform/AppPaths).
exec "$root/build/app/sabrimo"
