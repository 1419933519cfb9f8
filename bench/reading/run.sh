#!/usr/bin/env bash
# Times the reading stage (PDF to intermediate XML) against pdftotext of the
# same Poppler on the corpus, and reports the peak memory of both on a short
# and on a long document (one corpus file repeated to 200+ pages).
#
#   bench/reading/run.sh [PDF...]        (default: the corpus files)
#
# Environment: BUILD_DIR (default <repo>/build-bench), CORPUS
# (default /work/shared/corpus), RUNS (timed runs per file, default 5).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build-bench}"
corpus="${CORPUS:-/work/shared/corpus}"
runs="${RUNS:-5}"
bench="$build/bin/kavi_bench_reading"
work="${TMPDIR:-/tmp}/kavi-bench-reading"
mkdir -p "$work"

if [ ! -x /usr/bin/time ]; then "$root/scripts/install-deps.sh"; fi
if [ ! -x "$bench" ]; then
  cmake -S "$root" -B "$build" -DKAVI_BUILD_UI=OFF -DKAVI_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target kavi_bench_reading -j2 >/dev/null
fi

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  [ -d "$corpus" ] || { echo "no corpus at $corpus; give PDF files" >&2; exit 2; }
  for f in "$corpus"/*.pdf; do
    case "$f" in *encrypted*) continue ;; esac # pdftotext would need its password too
    files+=("$f")
  done
fi

calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# CPU time (user + system) in seconds of one run of a command: on a shared
# machine it varies far less than the wall-clock time.
cpu_time() {
  /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -1 | awk '{printf "%.3f", $1 + $2}'
}

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Peak resident memory in KiB of one run.
peak_kib() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}

# The long document repeats the first file until it has 200 pages or more.
short="${files[0]}"
short_pages=$(pdfinfo "$short" | awk '/^Pages:/ {print $2}')
copies=$(( (200 + short_pages - 1) / short_pages ))
long="$work/long-$(basename "$short" .pdf)-x$copies.pdf"
if [ ! -s "$long" ]; then
  inputs=()
  for _ in $(seq "$copies"); do inputs+=("$short"); done
  gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="$long" "${inputs[@]}" >/dev/null
fi
long_pages=$(pdfinfo "$long" | awk '/^Pages:/ {print $2}')

echo "== CPU seconds per file (median of $runs runs, one process per run) =="
printf '%-40s %6s %10s %10s %7s\n' file pages reading pdftotext ratio
total_reading=0
total_pdftotext=0
for f in "${files[@]}" "$long"; do
  pages=$(pdfinfo "$f" 2>/dev/null | awk '/^Pages:/ {print $2}')
  # Alternate the two programs so that both see the same machine load.
  reads=()
  txts=()
  for _ in $(seq "$runs"); do
    reads+=("$(cpu_time "$bench" -o "$work/xml" "$f")")
    txts+=("$(cpu_time pdftotext -q "$f" "$work/out.txt")")
  done
  t_read=$(median "${reads[@]}")
  t_txt=$(median "${txts[@]}")
  total_reading=$(calc "$total_reading + $t_read")
  total_pdftotext=$(calc "$total_pdftotext + $t_txt")
  printf '%-40s %6s %10.3f %10.3f %7.2f\n' "$(basename "$f")" "$pages" "$t_read" "$t_txt" \
    "$(calc "$t_read / $t_txt")"
done
printf '%-40s %6s %10.3f %10.3f %7.2f\n' total "" "$total_reading" "$total_pdftotext" \
  "$(calc "$total_reading / $total_pdftotext")"

echo
echo "== peak memory (KiB) =="
printf '%-40s %6s %10s %10s\n' file pages reading pdftotext
for f in "$short" "$long"; do
  printf '%-40s %6s %10s %10s\n' "$(basename "$f")" "$(pdfinfo "$f" | awk '/^Pages:/ {print $2}')" \
    "$(peak_kib "$bench" -o "$work/xml" "$f")" "$(peak_kib pdftotext -q "$f" "$work/out.txt")"
done
echo "(long document: $(basename "$short") repeated $copies times, $long_pages pages)"
