#!/usr/bin/env bash
# Installs what is missing, builds, and starts SABRIMO.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Only the program, which brings the manual its help menu opens (cmake/Manual.cmake).
"$root/scripts/prepare.sh" --target sabrimo
# A first start gets the example table; the user's own table is never replaced.
[ -e "$root/build/app/Inherit.txt" ] || cp "$root/examples/Inherit.txt" "$root/build/app/Inherit.txt"
exec "$root/build/app/sabrimo"
