#!/usr/bin/env bash
# Builds and plays the game: in a window when a display is there, otherwise a headless run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
# Only the game: tests and benchmarks are built by tools/test.sh.
cmake --build build -j "$(nproc)" --target beehive
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/beehive "$@"
else
  echo "No display found: running headless for 10 seconds (state in build/headless-state.json)."
  exec ./build/beehive --headless --seconds 10 --dump-state build/headless-state.json "$@"
fi
