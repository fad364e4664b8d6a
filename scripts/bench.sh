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
#   4. the weather-file reader and graph painting benchmarks;
#   5. "sabrimo-calc coefficient" on the ten-year hourly download, beside
#      the in-process read of that file (bench_amedas ReadFile/1) plus the
#      Qt Core start-and-exit floor;
#   6. growth: "sabrimo-calc leaf" at 10^3, 10^5 and 10^6 generations, and
#      the comparison of 10, 100 and 1,000 scenarios (sabrimo-calc leaf
#      --scenario and the comparison window), each with its time and peak
#      memory and what one more generation or scenario adds to them.
# The goals: the start window's whole run at most 1.15 x the empty dialog,
# sabrimo-calc leaf at most 1.2 x the Qt Core floor, the read of the
# ten-year download at most 2 x the bare read-decode-split pass.
# Medians throughout. Environment: SABRIMO_BENCH_BUILD (build folder,
# default build/), RUNS (hyperfine runs per command, default 40), ROUNDS
# (the runs are split into this many hyperfine calls that alternate the
# program and its baseline, so that a change of load on a shared machine
# falls on both; default 8), REPS (Google Benchmark repetitions, default 10),
# GROWTH_RUNS (hyperfine runs per size in part 6, default 3).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SABRIMO_BENCH_BUILD:-$root/build}"
runs="${RUNS:-40}"
rounds="${ROUNDS:-8}"
reps="${REPS:-10}"
growth_runs="${GROWTH_RUNS:-3}"
# The goals, as ratios to each figure's floor.
startup_goal=1.15
calc_goal=1.2
read_goal=2.0
per_round=$(((runs + rounds - 1) / rounds))

packages=(cmake g++ make pkg-config qt6-base-dev libfontconfig-dev fonts-ipafont-gothic libbenchmark-dev
          hyperfine xvfb libxcb-damage0-dev time)
"$root/scripts/install-missing.sh" "${packages[@]}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSABRIMO_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target sabrimo sabrimo-calc bench_amedas bench_paint bench_leaf_graph \
    bench_scenario_compare write_full_table empty_dialog core_only launch_until_shown write_weather_file

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# Qt's runtime folder, as a desktop session has one.
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# median FILE: the median of the numbers in FILE, one a line.
median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# versus NAME VALUE BASELINE_NAME BASELINE TARGET_FACTOR: one line with the ratio.
versus() {
    awk -v n="$1" -v v="$2" -v bn="$3" -v b="$4" -v t="$5" 'BEGIN {
        r = v / b
        printf "  %s %.1f ms = %.2f x %s %.1f ms (target at most %.2f x): %s\n", n, v, r, bn, b, t, (r <= t) ? "met" : "MISSED"
    }'
}

# alternate PREFIX NAME_A COMMAND_A NAME_B COMMAND_B: ROUNDS hyperfine calls
# of both commands; every run's time (ms) goes to PREFIX.NAME.
alternate() {
    local prefix="$1" a="$2" command_a="$3" b="$4" command_b="$5"
    : >"$prefix.$a"
    : >"$prefix.$b"
    for _ in $(seq "$rounds"); do
        hyperfine -N --style none --warmup 1 --runs "$per_round" --export-json "$prefix.json" \
            -n "$a" "$command_a" -n "$b" "$command_b"
        # hyperfine's JSON lists each command's "times" (seconds), one a line.
        awk -v prefix="$prefix" '
            /"command":/ { split($0, part, "\""); name = part[4] }
            /"times":/ { times = 1; next }
            times && /\]/ { times = 0 }
            times { gsub(/[ ,]/, ""); printf "%.3f\n", $0 * 1000 >> (prefix "." name) }
        ' "$prefix.json"
    done
}

# summary FILE: "median M ms (min … max ms, N runs)".
summary() {
    echo "median $(median "$1") ms ($(sort -g "$1" | head -1) … $(sort -g "$1" | tail -1) ms, $(wc -l <"$1") runs)"
}

echo
echo "== 1. Start-up: launch to the first window drawn (Xvfb, $((rounds * per_round)) runs each in $rounds alternating rounds) =="
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
launcher="$build/bench/launch_until_shown"
export LAUNCH_UNTIL_SHOWN_LOG="$work/launch.log"
alternate "$work/startup" sabrimo "$launcher $build/app/sabrimo" empty_dialog "$launcher $build/bench/empty_dialog"
# The launcher's own clock, without ending the program: launch to mapped
# and to drawn (the log holds the warm-up runs too).
for name in sabrimo empty_dialog; do
    grep "^$name " "$work/launch.log" | awk '{ print $2 }' >"$work/$name.mapped"
    grep "^$name " "$work/launch.log" | awk '{ print $3 }' >"$work/$name.painted"
done
echo "  whole run (hyperfine), sabrimo:      $(summary "$work/startup.sabrimo")"
echo "  whole run (hyperfine), empty dialog: $(summary "$work/startup.empty_dialog")"
echo "  launch to drawn, sabrimo:            $(summary "$work/sabrimo.painted")"
echo "  launch to drawn, empty dialog:       $(summary "$work/empty_dialog.painted")"
echo "  launch to mapped: sabrimo median $(median "$work/sabrimo.mapped") ms, empty dialog $(median "$work/empty_dialog.mapped") ms"
echo "Medians:"
versus "sabrimo whole run" "$(median "$work/startup.sabrimo")" "empty dialog" "$(median "$work/startup.empty_dialog")" "$startup_goal"
versus "sabrimo launch-to-drawn" "$(median "$work/sabrimo.painted")" "empty dialog" "$(median "$work/empty_dialog.painted")" "$startup_goal"
kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
unset DISPLAY LAUNCH_UNTIL_SHOWN_LOG

echo
echo "== シナリオを比較... on ten full tables to both graphs painted (offscreen, target < 100 ms) =="
"$build/bench/bench_scenario_compare" --benchmark_filter='^MenuToComparison/TenFullTables/' \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true

echo
echo "== 2. Click on 葉いもち計算 to the leaf-blast graph painted (offscreen, $reps repetitions) =="
"$build/bench/bench_leaf_graph" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/click.csv" --benchmark_out_format=csv | grep -v -E '_(mean|stddev|cv) '
click_median() {
    awk -F, -v n="\"ClickToGraph/$1/manual_time_median\"" '$1 == n { print $3 }' "$work/click.csv"
}
echo "Medians:"
awk -v f="$(click_median FullTable)" -v e="$(click_median WorkedExample)" 'BEGIN {
    printf "  full table %.2f ms (target under 50 ms: %s), worked example %.2f ms\n", f, (f < 50) ? "met" : "MISSED", e
}'

echo
echo "== 3. sabrimo-calc leaf on the full table ($((rounds * per_round)) runs each in $rounds alternating rounds) =="
"$build/bench/write_full_table" "$work/full"
calc="$build/app/sabrimo-calc leaf --ini $work/full/sabrimo.ini --table $work/full/Inherit.txt"
$calc >"$work/full.csv"
echo "  sabrimo-calc leaf writes $(($(wc -l <"$work/full.csv") - 1)) values of $(cut -d, -f1 "$work/full.csv" | sed 1d | sort -u | wc -l) records"
alternate "$work/calc" sabrimo-calc "$calc" core_only "$build/bench/core_only"
echo "  sabrimo-calc leaf:      $(summary "$work/calc.sabrimo-calc")"
echo "  Qt Core start-and-exit: $(summary "$work/calc.core_only")"
echo "Medians:"
versus "sabrimo-calc leaf" "$(median "$work/calc.sabrimo-calc")" "Qt Core start-and-exit" "$(median "$work/calc.core_only")" "$calc_goal"

echo
echo "== 4. Weather-file reader and graph painting ($reps repetitions) =="
"$build/bench/bench_amedas" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/amedas.csv" --benchmark_out_format=csv | grep -v -E '_(mean|stddev|cv) '
"$build/bench/bench_paint" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    | grep -v -E '_(mean|stddev|cv) '
amedas_median() {
    awk -F, -v n="\"$1_median\"" '$1 == n { print $3 }' "$work/amedas.csv"
}
echo "Medians (the reader against the bare pass of reading, decoding and splitting the same file):"
versus "ReadFile/1 (ten-year download)" "$(amedas_median ReadFile/1)" "ReadDecodeSplit/1" "$(amedas_median ReadDecodeSplit/1)" "$read_goal"
versus "ReadFile/0 (older layout)" "$(amedas_median ReadFile/0)" "ReadDecodeSplit/0" "$(amedas_median ReadDecodeSplit/0)" "$read_goal"

echo
echo "== 5. sabrimo-calc coefficient on the ten-year hourly download ($((rounds * per_round)) runs each in $rounds alternating rounds) =="
"$build/bench/write_weather_file" "$work/ten-years.csv"
coefficient="$build/app/sabrimo-calc coefficient --amedas $work/ten-years.csv --ini $root/tests/fixtures/amedas/no-params.ini"
echo "  sabrimo-calc coefficient writes $(($($coefficient | wc -l) - 1)) days and the coefficient $($coefficient | tail -1)"
alternate "$work/coefficient" sabrimo-calc "$coefficient" core_only "$build/bench/core_only"
"$build/bench/bench_amedas" --benchmark_filter='^ReadFile/1$' --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_out="$work/read.csv" --benchmark_out_format=csv >/dev/null
read_ms=$(awk -F, '$1 == "\"ReadFile/1_median\"" { print $3 }' "$work/read.csv")
echo "  sabrimo-calc coefficient: $(summary "$work/coefficient.sabrimo-calc")"
echo "  Qt Core start-and-exit:   $(summary "$work/coefficient.core_only")"
echo "  in-process read (bench_amedas ReadFile/1, median of $reps): $read_ms ms"
echo "Medians:"
floor=$(median "$work/coefficient.core_only")
versus "sabrimo-calc coefficient" "$(median "$work/coefficient.sabrimo-calc")" "read + floor" \
    "$(awk -v r="$read_ms" -v f="$floor" 'BEGIN { print r + f }')" 1.5

echo
echo "== 6. Growth: time (median of $growth_runs runs) and peak memory by size =="
# A run that grows without bound stops at 4 GiB of address space instead
# of pressing the machine.
ulimit -v $((4 << 20))
# peak_kb COMMAND...: the peak resident memory of one run, in KB.
peak_kb() {
    /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>"$work/peak.err" \
        || { echo "failed: $* ($(tail -1 "$work/peak.err"))" >&2; return 1; }
    tail -1 "$work/peak"
}
# median_ms COMMAND: the median of GROWTH_RUNS whole runs (hyperfine), in ms.
median_ms() {
    hyperfine -N --style none --runs "$growth_runs" --export-json "$work/growth.json" "$1" >/dev/null
    awk '/"median":/ { gsub(/[ ,]/, ""); split($0, part, ":"); printf "%.1f\n", part[2] * 1000; exit }' "$work/growth.json"
}
# growth UNIT SIZE MS KB: one size's line; from the second size on, also
# what each unit beyond the first size added to the time and the peak, so
# that linear growth shows as the same figures on every line.
growth() {
    awk -v unit="$1" -v n="$2" -v ms="$3" -v kb="$4" -v file="$work/growth.first" 'BEGIN {
        if ((getline first < file) <= 0) {
            printf "  %8d %-11s %10.1f ms, peak %8d KB\n", n, unit, ms, kb
            print n, ms, kb > file
            exit
        }
        split(first, f, " ")
        d = n - f[1]
        printf "  %8d %-11s %10.1f ms, peak %8d KB; each one more: %.3f ms, %.2f KB\n", n, unit, ms, kb, (ms - f[2]) / d, (kb - f[3]) / d
    }'
}

# Two lines (the example files) with P = 1 and A = 1, so that a million
# generations stay finite.
mkdir -p "$work/grow"
cp "$root/examples/Inherit.txt" "$work/grow/Inherit.txt"
sed -e 's/^P=[0-9.]*/P=1/' -e 's/^A=[0-9.]*/A=1/' "$root/examples/sabrimo.ini" >"$work/grow/sabrimo.ini"
echo "sabrimo-calc leaf on two lines:"
rm -f "$work/growth.first"
for generations in 1000 100000 1000000; do
    leaf="$build/app/sabrimo-calc leaf --ini $work/grow/sabrimo.ini --table $work/grow/Inherit.txt --generations $generations"
    growth generations "$generations" "$(median_ms "$leaf")" "$(peak_kb $leaf)"
done

# Copies of one scenario of the full table: every scenario is the same work.
"$build/app/sabrimo-calc" save-scenario --out "$work/scenario.sabrimo" \
    --ini "$work/full/sabrimo.ini" --table "$work/full/Inherit.txt"
mkdir -p "$work/scenarios"
echo "sabrimo-calc leaf --scenario ... (the full table each):"
rm -f "$work/growth.first"
for count in 10 100 1000; do
    scenarios=""
    for i in $(seq "$count"); do
        [ -e "$work/scenarios/$i.sabrimo" ] || cp "$work/scenario.sabrimo" "$work/scenarios/$i.sabrimo"
        scenarios="$scenarios --scenario $work/scenarios/$i.sabrimo"
    done
    compare="$build/app/sabrimo-calc leaf$scenarios"
    growth scenarios "$count" "$(median_ms "$compare")" "$(peak_kb $compare)"
done

echo "シナリオを比較... to both graphs painted (offscreen, in-process; the full table each):"
rm -f "$work/growth.first"
for count in 10 100 1000; do
    peak=$(peak_kb "$build/bench/bench_scenario_compare" --benchmark_filter="^MenuToComparison/FullTables/$count/" \
        --benchmark_repetitions="$growth_runs" --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/compare.csv" --benchmark_out_format=csv)
    # The median row; a single repetition has only the run's own row.
    ms=$(awk -F, -v n="\"MenuToComparison/FullTables/$count/manual_time" '
        $1 == n "_median\"" { median = $3 } $1 == n "\"" { single = $3 }
        END { print (median != "") ? median : single }' "$work/compare.csv")
    growth scenarios "$count" "$ms" "$peak"
done
