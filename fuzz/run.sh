#!/usr/bin/env bash
# Builds the save-file loader fuzz target with clang's libFuzzer and runs it for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEEHIVE_FUZZ=ON \
  -DBEEHIVE_TESTS=OFF -DBEEHIVE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_save_loader -j "$(nproc)"

# Work on a copy of the seeds, so the tree's golden files never change.
corpus=build-fuzz/fuzz_save_loader_corpus
mkdir -p "$corpus"
cp tests/data/persistence/golden/*.save "$corpus"/

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz_save_loader -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/save_keys.dict -print_final_stats=1 "$corpus"
