#!/usr/bin/env bash
# Builds the program and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (GCC) into build-asan/, or the folder given as
# the argument (relative to the repository's root), and runs the whole test
# suite there. Any sanitizer report, a leak included, fails its test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/utf8-locale.sh"
build="${1:-build-asan}"
[[ "$build" == /* ]] || build="$root/$build"

sanitizers="-fsanitize=address,undefined"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSABRIMO_BENCHMARKS=OFF \
    -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_CXX_FLAGS="$sanitizers -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers"
cmake --build "$build" -j"$(nproc)"

# Leaks are suppressed only inside system libraries (see sanitize.supp).
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
