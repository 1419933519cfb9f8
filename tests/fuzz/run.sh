#!/usr/bin/env bash
# Builds the libFuzzer target of the intermediate-file reader with clang in its
# own build folder and runs it for a fixed time over the seed corpus.
# Usage: tests/fuzz/run.sh [SECONDS] (default 30); KAVI_FUZZ_BUILD names the folder.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${KAVI_FUZZ_BUILD:-$top/build-fuzz}"
seconds="${1:-30}"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DKAVI_BUILD_UI=OFF -DKAVI_BUILD_FUZZ=ON \
  -DKAVI_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" --target rtf_reader_fuzzer -j"$(nproc)"
ctest --test-dir "$build" -R '^rtf_reader_fuzz$' --output-on-failure
