#!/usr/bin/env bash
# Takes the README's pictures of every window: runs the end-to-end
# calculation walk (tests/e2e/tst_e2e_walk.cpp), which drives the built
# program on a private X server (Xvfb) through the worked example and, with
# SABRIMO_SCREENSHOTS set, saves one PNG per window, cropped to it; they
# replace those in docs/ once the whole walk has passed.
#
#   scripts/screenshots.sh [BUILD_DIR]      (default: build)
#
# Needs the Debian packages xvfb, xdotool and imagemagick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cmake --build "$build" --target tst_e2e_walk

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A walk that cannot run (a tool missing) is skipped, which is no success here.
(cd "$work" && SABRIMO_SCREENSHOTS="$work/docs" "$build/tests/tst_e2e_walk" calculationWalk scenarioWalk) | tee "$work/walk.log"
if grep -q '^SKIP' "$work/walk.log" || ! compgen -G "$work/docs/*.png" >/dev/null; then
    echo "screenshots.sh: the walk took no pictures" >&2
    exit 1
fi
mkdir -p "$root/docs"
for picture in "$work"/docs/*.png; do
    cp "$picture" "$root/docs/"
    echo "docs/$(basename "$picture")"
done
