#!/usr/bin/env bash
# Installs the Debian packages that are missing (and only those), then
# configures and builds SABRIMO into build/: the whole tree, or only the
# targets named with --target. Extra package names may be given as
# arguments. Meant to be sourced or run as root on Debian 12.
#
#   scripts/prepare.sh [--target TARGET]... [PACKAGE]...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/utf8-locale.sh"

packages=(cmake g++ make qt6-base-dev qt6-svg-dev qt6-translations-l10n libfontconfig-dev fonts-ipafont-gothic libbenchmark-dev)
targets=()
while (($#)); do
    case "$1" in
        --target) targets+=(--target "$2"); shift 2 ;;
        *) packages+=("$1"); shift ;;
    esac
done
"$root/scripts/install-missing.sh" "${packages[@]}"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$(nproc)" "${targets[@]}"
