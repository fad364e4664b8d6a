#!/usr/bin/env bash
# Installs the Debian packages that are missing (and only those), then
# configures and builds SABRIMO into build/. Extra package names may be
# given as arguments. Meant to be sourced or run as root on Debian 12.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(cmake g++ make qt6-base-dev libfontconfig-dev fonts-ipafont-gothic libbenchmark-dev "$@")
"$root/scripts/install-missing.sh" "${packages[@]}"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$(nproc)"
