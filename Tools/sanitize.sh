#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/sanitize and runs the tests; extra arguments go to ctest (e.g. -R Blob). The
# benchmarks are left out (PLIM_SANITIZE_EXCLUDE, a ctest label regex, says otherwise).
# Any report (a leak, a bad access, undefined behaviour) fails the test it happens in.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIM_BUILD_TESTS=ON -DPLIM_SANITIZE=ON \
  "${launcher[@]}"
cmake --build build/sanitize -j"${PLIM_JOBS:-$(nproc)}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/Tools/sanitizer/lsan.supp:print_suppressions=0:exitcode=23"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=23"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir build/sanitize --output-on-failure -j"${PLIM_JOBS:-$(nproc)}" -LE "${PLIM_SANITIZE_EXCLUDE:-benchmark}" "$@"
