#!/bin/sh
# Runs a command on the X server of $DISPLAY under openbox, so that its
# windows get frames as on a desktop; ends with the command's status.
ready=$(mktemp -d) || exit 1
openbox --sm-disable --startup "touch $ready/up" &
wm=$!
tries=0
while [ ! -e "$ready/up" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$wm" 2>/dev/null; then
        echo "openbox did not start" >&2
        kill "$wm" 2>/dev/null
        rm -rf "$ready"
        exit 1
    fi
    sleep 0.1
done
"$@"
status=$?
kill "$wm"
wait "$wm" 2>/dev/null
rm -rf "$ready"
exit "$status"
