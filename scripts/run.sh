#!/usr/bin/env bash
# Installs what is missing, builds, and runs SABRIMO's batch calculator on
# the shipped example mixture (two lines at 50 %, one race).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/prepare.sh"
calc=("$root/build/app/sabrimo-calc" --ini "$root/examples/sabrimo.ini" --table "$root/examples/Inherit.txt")
echo "== 葉いもち (leaf blast) =="
"${calc[@]}" leaf
echo "== 穂いもち (panicle blast) =="
"${calc[@]}" panicle
