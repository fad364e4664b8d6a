#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UBSan) into
# build-fuzz/ and runs them: scripts/fuzz.sh [TARGET...] with RUNS inputs
# each (default 1000000), one target after another, or for at most
# FUZZ_SECONDS seconds each when that is set. The seeds are
# fuzz/corpus/<target>/ and the test fixture folders fuzz/targets.cmake
# names for the target (longer files are cut to -max_len). New inputs go to
# build-fuzz/corpus/<target>/, a crashing input to build-fuzz/artifacts/
# <target>/; copy what found a fault to fuzz/regression/<target>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"
runs="${RUNS:-1000000}"

# clang, and libFuzzer with the sanitizer runtimes (compiler-rt).
packages=(cmake make clang libclang-rt-14-dev qt6-base-dev libfontconfig-dev)
"$root/scripts/install-missing.sh" "${packages[@]}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSABRIMO_FUZZ=ON -DSABRIMO_BENCHMARKS=OFF -DBUILD_TESTING=OFF
cmake --build "$build" --target fuzz_all -j"$(nproc)"

# The targets and the test fixture folders that seed each, from fuzz/targets.cmake.
declare -A fixtures=()
all=()
while read -r name folders; do
    all+=("$name")
    fixtures[$name]="$folders"
done < <(cmake -P "$root/fuzz/targets.cmake")
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")
# The readers take files: keep them in memory where there is a tmpfs.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
# Two frames of the stack kept per allocation (a third faster than the
# default 30); replay a crashing input for the full stacks.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:malloc_context_size=2"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=()
for target in "${targets[@]}"; do
    [[ -v fixtures[$target] ]] || { echo "fuzz.sh: no fuzz target $target (fuzz/targets.cmake)" >&2; exit 1; }
    work="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    mkdir -p "$work" "$artifacts"
    seeds=("$root/fuzz/corpus/$target")
    for folder in ${fixtures[$target]}; do seeds+=("$root/$folder"); done
    # A weather file's seed is a month of hourly lines; the other files are short.
    case "$target" in AmedasReader) max_len=12288 ;; *) max_len=4096 ;; esac
    echo "== $target: $runs inputs"
    "$build/fuzz/fuzz_$target" -runs="$runs" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        ${FUZZ_SECONDS:+-max_total_time="$FUZZ_SECONDS"} -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "${seeds[@]}" \
        || failed+=("$target")
done
if ((${#failed[@]})); then
    echo "Findings (see build-fuzz/artifacts/): ${failed[*]}"
    exit 1
fi
