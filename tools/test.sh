#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the sanitizer build, then bounded fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# Each phase header shows the seconds spent so far, to keep an eye on CI time.
phase() { echo "== $* (at ${SECONDS}s)"; }

phase "build (Release)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build -j "$jobs"
phase "tests"
ctest --test-dir build --output-on-failure -j "$jobs"

phase "build (address and undefined-behaviour sanitizers)"
# Line tables are enough for the sanitizers' stack traces and build much faster than full debug info.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DBEEHIVE_SANITIZE=ON -DBEEHIVE_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
phase "tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

if [ -f fuzz/run.sh ]; then
  phase "fuzzing (bounded)"
  bash fuzz/run.sh
fi
phase "done"
