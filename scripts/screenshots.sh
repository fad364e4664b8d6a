#!/usr/bin/env bash
# Takes the README's pictures of every window: starts the built program on a
# private X server (Xvfb) with a small example of three lines and two races
# beside it, walks through the windows with xdotool and saves one PNG per
# window, cropped to it, into docs/.
#
#   scripts/screenshots.sh [BUILD_DIR]      (default: build)
#
# Needs the Debian packages xvfb, xdotool and imagemagick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
docs="$root/docs"
for tool in Xvfb xdotool import iconv; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$build/app/sabrimo" ] || { echo "screenshots.sh: no $build/app/sabrimo; build first" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The program keeps its files beside itself: a copy of it works in $work.
cp "$build/app/sabrimo" "$work/sabrimo"
cp "$root/examples/sabrimo.ini" "$work/sabrimo.ini"
# The table, one comma-separated line per table column: line names, the
# separator column, then each race's name and which line it infects.
{
    printf ',,系統A,系統B,系統C%s\r\n' "$(printf ',%.0s' {1..28})"
    printf '%s\r\n' "$(printf ',%.0s' {1..32})"
    printf 'レース1,,1,0,0%s\r\n' "$(printf ',%.0s' {1..28})"
    printf 'レース2,,0,1,0%s\r\n' "$(printf ',%.0s' {1..28})"
} | iconv -f UTF-8 -t CP932 >"$work/Inherit.txt"

# Twenty days of hourly readings in the older layout: the heading of names,
# then "47401,yyyy/mm/dd,h,precipitation,temperature,sunshine", the heading
# and every line led by the station number, with a cool spell
# in the second half of the month.
weather="$work/amedas-2008-08.csv"
{
    printf 'ＡＭｅＤＡＳ 時別値 (例)\r\n'
    printf '47401,年月日,時,降水量(mm),気温(℃),日照時間(時間)\r\n'
    for day in $(seq 1 20); do
        for hour in $(seq 1 24); do
            tenths=$(( 215 - (day > 10 ? (day - 10) * 6 : 0) + (hour > 12 ? 24 - hour : hour) * 3 ))
            printf '47401,2008/08/%02d,%d,%s,%d.%d,%s\r\n' "$day" "$hour" \
                "$([ $((day % 4)) = 0 ] && echo 1.5 || echo 0.0)" $((tenths / 10)) $((tenths % 10)) \
                "$([ "$hour" -ge 6 ] && [ "$hour" -le 18 ] && echo 0.6 || echo 0.0)"
        done
    done
} | iconv -f UTF-8 -t CP932 >"$weather"

# The example's settings with the three lines' ratios, both races'
# lesions, a title and the weather file the AMeDAS window opens with.
iconv -f CP932 -t UTF-8 "$root/examples/sabrimo.ini" | sed \
    -e 's/^kin=.*/kin=初期伝染源病斑数(個),,1,0.5/' \
    -e 's/^par=.*/par=混植比率(%),,40,30,30/' \
    -e 's/^Title=.*/Title=例 (3 系統 40:30:30, 2 レース)/' |
    { cat; printf '\r\n[Files]\r\nAMeDAS=%s\r\n' "$weather"; } |
    iconv -f UTF-8 -t CP932 >"$work/sabrimo.ini"

# The server takes the first free display and writes its number when ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    grep -q . "$work/display" && break
    sleep 0.1
done
grep -q . "$work/display" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")" QT_QPA_PLATFORM=xcb
(cd "$work" && exec ./sabrimo) 2>"$work/program.log" &
program_pid=$!

# Waits for the visible window with exactly this caption (an extended
# regular expression) and prints its id.
window() {
    local id
    for _ in $(seq 200); do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then
            sleep 0.3 # its first paint
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "screenshots.sh: no window \"$1\"" >&2
    exit 1
}
gone() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    echo "screenshots.sh: window $1 stays" >&2
    exit 1
}
click() { xdotool mousemove --window "$1" --sync "$2" "$3" click 1; }
shoot() {
    xdotool mousemove --sync 1279 1023
    sleep 0.2
    mkdir -p "$docs"
    import -window "$1" "png:$docs/$2"
    echo "docs/$2"
}
menubar() { echo $(( $(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p') - $2 )); }
# Opens the File menu (at the bar's left) and presses keys in it.
file_menu() {
    click "$1" 24 $(( $(menubar "$1" "$2") / 2 ))
    sleep 0.5
    xdotool key "${@:3}"
}
# The bottom panel of the AMeDAS window keeps its 180 pixels.
panel_top() { echo $(( $(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p') - 180 )); }

start="$(window 'SABRIMO \(ver\.[0-9.]+\)')"
shoot "$start" start.png
click "$start" 77 72

main="$(window 'SABRIMO\(葉いもち簡易計算\)')"
mb="$(menubar "$main" 380)"
shoot "$main" main.png

file_menu "$main" 380 Down Return
editor="$(window '同質遺伝子系統といもち病菌レースの設定')"
shoot "$editor" table-editor.png
file_menu "$editor" 390 x
gone "$editor"

click "$main" 130 $((294 + 15 + mb))
leaf_graph="$(window 'SABRIMO\(葉いもち簡易計算\) 計算結果グラフ')"
shoot "$leaf_graph" leaf-graph.png
xdotool windowfocus --sync "$leaf_graph" key Escape
gone "$leaf_graph"

click "$main" 130 $((334 + 15 + mb))
panicle="$(window 'SABRIMO\(穂いもち簡易計算\)')"
pmb="$(menubar "$panicle" 476)"
shoot "$panicle" panicle.png

click "$panicle" 204 $((40 + 297 + pmb))
amedas="$(window 'AMeDASデータの取り込みと低温係数')"
top="$(panel_top "$amedas")"
click "$amedas" 56 $((top + 154))
sleep 0.3
shoot "$amedas" amedas.png
click "$amedas" 174 $((top + 154))
gone "$amedas"

click "$panicle" 187 $((366 + 17 + pmb))
panicle_graph="$(window 'SABRIMO\(穂いもち簡易計算\) 計算結果グラフ')"
shoot "$panicle_graph" panicle-graph.png
xdotool windowfocus --sync "$panicle_graph" key Escape
gone "$panicle_graph"

file_menu "$panicle" 476 x
gone "$panicle"
file_menu "$main" 380 x
wait "$program_pid"
program_pid=""
