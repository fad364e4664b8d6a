#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs them, printing
# each figure beside its baseline from the same run:
#   1. sabrimo from launch to its start window drawn (under Xvfb), beside
#      an empty Qt dialog of the same build: whole runs timed by hyperfine;
#   2. a click on "葉いもち計算" with the full 31-line, 40-race table until
#      the graph window has painted its graph, beside the worked example
#      (Google Benchmark, offscreen, in-process);
#   3. "sabrimo-calc leaf" on the full table, beside a Qt Core program that
#      only starts and exits (hyperfine);
#   4. the weather-file reader and graph painting benchmarks.
# Medians throughout. Environment: SABRIMO_BENCH_BUILD (build folder,
# default build/), RUNS (hyperfine runs per command, default 40), REPS
# (Google Benchmark repetitions, default 10).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SABRIMO_BENCH_BUILD:-$root/build}"
runs="${RUNS:-40}"
reps="${REPS:-10}"

packages=(cmake g++ make pkg-config qt6-base-dev fonts-ipafont-gothic libbenchmark-dev
          hyperfine xvfb libxcb-damage0-dev)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSABRIMO_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target sabrimo sabrimo-calc bench_amedas bench_paint bench_leaf_graph \
    write_full_table empty_dialog core_only launch_until_shown

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# median FILE: the median of the numbers in FILE, one a line.
median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# versus NAME VALUE BASELINE_NAME BASELINE TARGET_FACTOR: one line with the ratio.
versus() {
    awk -v n="$1" -v v="$2" -v bn="$3" -v b="$4" -v t="$5" 'BEGIN {
        r = v / b
        printf "  %s %.1f ms = %.2f x %s %.1f ms (target at most %.1f x): %s\n", n, v, r, bn, b, t, (r <= t) ? "met" : "MISSED"
    }'
}

# hyperfine_medians CSV: "name median_ms" per command, from hyperfine's CSV export (seconds).
hyperfine_medians() {
    awk -F, 'NR > 1 { printf "%s %.2f\n", $1, $4 * 1000 }' "$1"
}

echo
echo "== 1. Start-up: launch to the first window drawn (Xvfb, $runs runs each) =="
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
# Qt's runtime folder, as a desktop session has one.
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
launcher="$build/bench/launch_until_shown"
export LAUNCH_UNTIL_SHOWN_LOG="$work/launch.log"
hyperfine -N --style basic --warmup 3 --runs "$runs" --export-csv "$work/startup.csv" \
    -n sabrimo "$launcher $build/app/sabrimo" \
    -n empty_dialog "$launcher $build/bench/empty_dialog"
# The launcher's own clock, without ending the program: launch to drawn.
# The log holds the warm-up runs too; they are left out.
for name in sabrimo empty_dialog; do
    grep "^$name " "$work/launch.log" | tail -n "$runs" | awk '{ print $2 }' >"$work/$name.mapped"
    grep "^$name " "$work/launch.log" | tail -n "$runs" | awk '{ print $3 }' >"$work/$name.painted"
done
read -r _ startup_app < <(hyperfine_medians "$work/startup.csv" | grep '^sabrimo ')
read -r _ startup_floor < <(hyperfine_medians "$work/startup.csv" | grep '^empty_dialog ')
echo "Medians:"
versus "sabrimo whole run" "$startup_app" "empty dialog" "$startup_floor" 1.5
versus "sabrimo launch-to-drawn" "$(median "$work/sabrimo.painted")" "empty dialog" "$(median "$work/empty_dialog.painted")" 1.5
echo "  (launch-to-mapped: sabrimo $(median "$work/sabrimo.mapped") ms, empty dialog $(median "$work/empty_dialog.mapped") ms)"
kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
unset DISPLAY LAUNCH_UNTIL_SHOWN_LOG XDG_RUNTIME_DIR

echo
echo "== 2. Click on 葉いもち計算 to the leaf-blast graph painted (offscreen, $reps repetitions) =="
"$build/bench/bench_leaf_graph" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/click.csv" --benchmark_out_format=csv | grep -v -E '_(mean|stddev|cv) '
click_median() {
    awk -F, -v n="\"ClickToGraph/$1/manual_time_median\"" '$1 == n { print $3 }' "$work/click.csv"
}
click_full="$(click_median FullTable)"
click_example="$(click_median WorkedExample)"
echo "Medians:"
awk -v f="$click_full" -v e="$click_example" 'BEGIN {
    printf "  full table %.2f ms (target under 50 ms: %s), worked example %.2f ms\n", f, (f < 50) ? "met" : "MISSED", e
}'

echo
echo "== 3. sabrimo-calc leaf on the full table ($runs runs each) =="
"$build/bench/write_full_table" "$work/full"
calc="$build/app/sabrimo-calc leaf --ini $work/full/sabrimo.ini --table $work/full/Inherit.txt"
$calc >"$work/full.csv"
echo "sabrimo-calc leaf writes $(($(wc -l <"$work/full.csv") - 1)) values of $(cut -d, -f1 "$work/full.csv" | sed 1d | sort -u | wc -l) records"
hyperfine -N --style basic --warmup 5 --runs "$runs" --export-csv "$work/calc.csv" \
    -n sabrimo-calc "$calc" -n core_only "$build/bench/core_only"
read -r _ calc_app < <(hyperfine_medians "$work/calc.csv" | grep '^sabrimo-calc ')
read -r _ calc_floor < <(hyperfine_medians "$work/calc.csv" | grep '^core_only ')
echo "Medians:"
versus "sabrimo-calc leaf" "$calc_app" "Qt Core start-and-exit" "$calc_floor" 1.5

echo
echo "== 4. Weather-file reader and graph painting ($reps repetitions) =="
for bench in bench_amedas bench_paint; do
    "$build/bench/$bench" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
        | grep -v -E '_(mean|stddev|cv) '
done
