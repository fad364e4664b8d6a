#!/bin/sh
# The README's package command and an end-to-end walk, each started with an
# empty environment, as cron, ssh, a container or a fresh root shell start
# them: no locale, no HOME, nothing of the caller's.
#
#   no_locale.sh BUILD_DIR E2E_WALK_PROGRAM
set -eu
build=$1 walk=$2
# The sanitizer build's settings (its leak suppressions) are the build's,
# not the caller's: they stay.
bare() {
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${ASAN_OPTIONS+"ASAN_OPTIONS=$ASAN_OPTIONS"} ${LSAN_OPTIONS+"LSAN_OPTIONS=$LSAN_OPTIONS"} \
        ${UBSAN_OPTIONS+"UBSAN_OPTIONS=$UBSAN_OPTIONS"} "$@"
}

rm -f "$build"/sabrimo_*.deb
bare cmake --build "$build" --target package
set -- "$build"/sabrimo_*.deb
[ -f "$1" ] || { echo "no package in $build" >&2; exit 1; }
# The manual's Japanese file name is what a package packed without a UTF-8
# locale lost.
listing=$(dpkg-deb --contents "$1")
case "$listing" in
    *'/SABRIMOマニュアル.pdf'*) ;;
    *) echo "the package lacks the manual:" >&2; echo "$listing" >&2; exit 1 ;;
esac

bare "$walk" keyboardWalk
