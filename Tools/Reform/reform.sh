#!/usr/bin/env bash
# Re-writes shipped levels in the form the game's saves write (same values): numbers as
# the floats the game reads, sections given as 0 spelt out as a save of the started
# level writes them. Needs build/test/test_game; run from anywhere:
#   Tools/Reform/reform.sh 2_1_Level [TutorialLevel ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
g++ -std=c++17 -O1 -ISource -I/usr/include/jsoncpp Tools/Reform/ReformLevel.cpp \
    Source/Platform/System/JsonText.cpp \
    Source/Platform/System/BoundedFile.cpp Source/Platform/System/FileReplace.cpp -ljsoncpp -o "$tool/reform"
for level in "$@"; do
  mkdir -p "$tool/saved"
  PLIM_KEEP_SAVED_LEVELS="$tool/saved" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
    xvfb-run -a -s "-screen 0 1920x1080x24" build/test/test_game \
    --gtest_filter="ShippedLevels/SavedLevel.*/${level//_/x}" > "$tool/log" || true
  if [ ! -f "$tool/saved/$level.json" ]; then
    echo "No save of $level was made; see:"; cat "$tool/log"; exit 1
  fi
  "$tool/reform" --settings-from "$tool/saved/$level.json" "Resources/JSON/Demos/$level.json"
done
