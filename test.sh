#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Tests that open a
# window run inside a virtual X server with Mesa's software OpenGL.
set -euo pipefail
cd "$(dirname "$0")"
Tools/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIM_BUILD_TESTS=ON
cmake --build build/test -j"$(nproc)"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir build/test --output-on-failure -j"$(nproc)" "$@"
