#!/usr/bin/env bash
# The Windows program's real windows under wine, in a private X server with
# a window manager, driven from the keyboard as a user drives them: the
# start window's caption with the version from the program's resource,
# 開始, the main window, 葉いもち計算 and its graph window, Esc, and F9 to
# end. The program runs from a copy of the program folder (the zip's
# contents), so it keeps its files beside itself; a picture of the screen
# is kept at every step.
#
#   walk_under_wine.sh PROGRAM_FOLDER VERSION PICTURES_FOLDER
set -euo pipefail
stage="$1" version="$2" pictures="$3"
if [ -z "${SABRIMO_WALK_SCREEN-}" ]; then
    export SABRIMO_WALK_SCREEN=1
    exec xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" "$@"
fi
work="$(mktemp -d)"
openbox_pid=""
program_pid=""
finish() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAIL: $*"
    picture failure
    exit 1
}
picture() { import -window root "$pictures/$1.png" 2>/dev/null || true; }
mkdir -p "$pictures"

# A prefix of the walk's own, which sees this display from its first start.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
openbox >/dev/null 2>&1 &
openbox_pid=$!
wineboot --init >/dev/null 2>&1
wineserver --wait
cp -r "$stage" "$work/SABRIMO"

# The window whose caption is exactly $1; its id on standard output.
wait_for_window() {
    local pattern
    pattern="^$(printf '%s' "$1" | sed 's/[][().*^$+?{}|\\]/\\&/g')\$"
    for _ in $(seq 1 240); do
        local id
        id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.25
    done
    return 1
}
wait_until_gone() {
    for _ in $(seq 1 120); do
        xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.25
    done
    return 1
}
key() { xdotool key --delay 80 "$@"; sleep 0.3; }
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; sleep 0.3; }

(cd "$work/SABRIMO" && exec wine ./sabrimo.exe) >"$work/program.log" 2>&1 &
program_pid=$!

start_caption="SABRIMO (ver.$version)"
start="$(wait_for_window "$start_caption")" || fail "no start window \"$start_caption\" (found: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
picture start
focus "$start"
key Return

main="$(wait_for_window "SABRIMO(葉いもち簡易計算)")" || fail "開始 opened no main window"
sleep 1
picture main
# From the title, seven Tabs reach 葉いもち計算 (P, A, G, the threshold,
# the ratios, the table, the race grid lie between), which Enter presses.
focus "$main"
key Tab Tab Tab Tab Tab Tab Tab
key Return
graph="$(wait_for_window "SABRIMO(葉いもち簡易計算) 計算結果グラフ")" || fail "葉いもち計算 opened no graph window"
sleep 1
picture leaf-graph
focus "$graph"
key Escape
wait_until_gone "$graph" || fail "Esc did not close the graph window"

# F9 ends the program from the main window.
focus "$main"
key F9
for _ in $(seq 1 80); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.25
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "F9 did not end the program"
fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
[ -f "$work/SABRIMO/sabrimo.ini" ] && [ -f "$work/SABRIMO/Inherit.txt" ] \
    || fail "the first start did not copy the examples beside the program"
echo "the walk passed"
