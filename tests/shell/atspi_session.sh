#!/bin/sh
# Runs "$@" with a desktop's accessibility stack of its own: a private X
# server (Xvfb), a session bus and the AT-SPI bus and registry, as a
# screen reader finds them; everything started here is stopped on exit.
set -eu

work=$(mktemp -d)
pids=""
cleanup() {
    # The AT-SPI launcher stops its own bus and registry as it ends.
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The first free display, as Xvfb itself tells it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids="$pids $!"
tries=0
while [ ! -s "$work/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=4 4>"$work/dbus.pid")
export DBUS_SESSION_BUS_ADDRESS
pids="$pids $(cat "$work/dbus.pid")"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids="$pids $!"

"$@"
