#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
Tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPLIM_BUILD_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/plim
