#!/usr/bin/env bash
# Word retention of the RTF writer end to end: each PDF is converted in each
# layout mode, LibreOffice turns the RTF back into PDF, and the words that
# pdftotext finds in it are compared with those of the original.
# Usage: tests/rtf/measure-word-retention.sh BUILD_DIR OUT_DIR PDF...
set -u
build=$1 out=$2; shift 2
bin="$build/bin/kavi-pdf2word"
modes=${MODES:-"frames styled plain flowing"}
mkdir -p "$out"
profile="$out/lo-profile-$$"
for mode in $modes; do
  mkdir -p "$out/$mode"
  for pdf in "$@"; do
    "$bin" -l "$mode" -o "$out/$mode" "$pdf" > "$out/$mode/$(basename "$pdf" .pdf).log" 2>&1 ||
      echo "conversion failed: $mode $pdf" >&2
  done
  ls "$out/$mode"/*.rtf > /dev/null 2>&1 &&
    soffice -env:UserInstallation="file://$profile" --headless --convert-to pdf \
      --outdir "$out/$mode/pdf" "$out/$mode"/*.rtf > /dev/null 2>&1
done
printf '%-34s' file; for mode in $modes; do printf '%10s' "$mode"; done; echo
for pdf in "$@"; do
  name=$(basename "$pdf" .pdf)
  printf '%-34s' "$name"
  pdftotext -enc UTF-8 "$pdf" - 2>/dev/null | tr -s '[:space:]' '\n' | sed '/^$/d' | sort > "$out/$name.words"
  for mode in $modes; do
    back="$out/$mode/pdf/$name.pdf"
    if [ ! -f "$back" ]; then printf '%10s' "-"; continue; fi
    pdftotext -enc UTF-8 "$back" - 2>/dev/null | tr -s '[:space:]' '\n' | sed '/^$/d' | sort > "$out/$mode/$name.words"
    total=$(wc -l < "$out/$name.words")
    kept=$(comm -12 "$out/$name.words" "$out/$mode/$name.words" | wc -l)
    awk -v k="$kept" -v t="$total" 'BEGIN { printf "%9.2f%%", t ? 100 * k / t : 0 }'
  done
  echo
done
