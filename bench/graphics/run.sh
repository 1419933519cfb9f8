#!/bin/sh
# Builds and runs the graphics benchmark: time per picture over the corpus.
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$here/build}
cmake --build "$build" --target kavi_bench_graphics -j2
"$build/bin/kavi_bench_graphics" "${1:-/work/shared/corpus}"
