#!/usr/bin/env bash
# sabrimo-calc.exe under wine writes the same bytes as the Linux
# sabrimo-calc: every calculation on the fixtures, then a table of
# generated cases whose parameters run over the ranges users type.
#
#   same_output.sh LINUX_CALC WINE_RUN WINDOWS_CALC FIXTURES
set -euo pipefail
linux_calc="$1" wine_run="$2" windows_calc="$3" fixtures="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
compared=0
failed=0

# Runs one case on both and compares standard output, standard error and
# the exit status.
same() {
    local name="$1"
    shift
    local linux_status=0 windows_status=0
    (cd "$work" && "$linux_calc" "$@") >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
    (cd "$work" && "$wine_run" "$windows_calc" "$@") >"$work/windows.out" 2>"$work/windows.err" || windows_status=$?
    compared=$((compared + 1))
    if ! cmp -s "$work/linux.out" "$work/windows.out" || [ "$linux_status" != "$windows_status" ]; then
        failed=$((failed + 1))
        echo "FAIL: $name ($*): status $linux_status on Linux, $windows_status on Windows"
        diff <(od -c "$work/linux.out") <(od -c "$work/windows.out") | head -20 || true
    elif [ "$linux_status" != 0 ] && ! cmp -s "$work/linux.err" "$work/windows.err"; then
        # The same refusal, in the same words (file names aside, which
        # each system writes its own way).
        if ! diff <(sed 's/ [^ ]*[\\/][^ ]*//g' "$work/linux.err") <(sed 's/ [^ ]*[\\/][^ ]*//g' "$work/windows.err") >/dev/null; then
            failed=$((failed + 1))
            echo "FAIL: $name ($*): different messages"
            diff "$work/linux.err" "$work/windows.err" | head -10 || true
        fi
    fi
    if [ "$linux_status" = 0 ] && [ ! -s "$work/linux.out" ]; then
        failed=$((failed + 1))
        echo "FAIL: $name ($*): no output to compare"
    fi
}

calc="$fixtures/calc"
table="$calc/worked-example.txt"
for ini in "$calc"/*.ini; do
    for tbl in "$calc"/*.txt; do
        for mode in leaf panicle; do
            same "$(basename "$ini") $(basename "$tbl")" "$mode" --ini "$ini" --table "$tbl"
        done
    done
    same "$(basename "$ini") equal" leaf --ini "$ini" --table "$table" --equal
    same "$(basename "$ini") low temperature" panicle --ini "$ini" --table "$table" --lowtemp on
    same "$(basename "$ini") excel" panicle --ini "$ini" --table "$table" --excel --generations 7
done
for ini in "$fixtures"/amedas/*.ini; do
    for csv in "$fixtures"/amedas/*.csv "$fixtures"/amedas-real/*.csv; do
        same "coefficient $(basename "$ini") $(basename "$csv")" coefficient --amedas "$csv" --ini "$ini"
    done
done
same "coefficient factor" coefficient --amedas "$fixtures/amedas/morioka-2008-08.csv" \
    --ini "$fixtures/amedas/dates.ini" --from 2008/08/03 --days 9 --factor 0.0123456789

# Generated cases: P, A, K, a, b and h..n over wide ranges, with the
# generation count and the day list varied; the seed fixes the table.
RANDOM=20081
for case in $(seq 1 60); do
    ini="$work/case-$case.ini"
    printf '[SABRIMO]\r\nP=%d.%03d\r\nA=0.%03d\r\nBorder=%d.%d\r\nkin=初期伝染源病斑数(個),,%d\r\npar=混植比率(%%),,%d,%d\r\n' \
        $((RANDOM % 40 + 1)) $((RANDOM % 1000)) $((RANDOM % 1000)) $((RANDOM % 100)) $((RANDOM % 10)) \
        $((RANDOM % 9 + 1)) $((case % 100)) $((100 - case % 100)) >"$ini.utf8"
    printf '[P-QUORVANE]\r\nK=%d.%d\r\na=0.0000%d\r\nb=0.%d\r\nDay_Max=%d\r\nDay_Interval=%d\r\nh=0.%d\r\nj=%d.%d\r\nm=1\r\nn=0.%02d\r\n' \
        $((RANDOM % 100)) $((RANDOM % 10)) $((RANDOM % 99 + 1)) $((RANDOM % 99 + 1)) $((RANDOM % 60 + 1)) \
        $((RANDOM % 7 + 1)) $((RANDOM % 10)) $((RANDOM % 3)) $((RANDOM % 10)) $((RANDOM % 100)) >>"$ini.utf8"
    iconv -f UTF-8 -t CP932 "$ini.utf8" >"$ini"
    generations=$((RANDOM % 30 + 1))
    same "generated case $case" leaf --ini "$ini" --table "$table" --generations "$generations"
    same "generated case $case" panicle --ini "$ini" --table "$table" --generations "$generations"
done

echo "$((compared - failed)) passed, $failed failed"
[ "$failed" = 0 ]
