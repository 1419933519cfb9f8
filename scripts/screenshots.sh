#!/usr/bin/env bash
# Saves pictures of the desktop program's main window, settings dialog and finish
# dialog to docs/screenshots/*.png, running the program under a virtual X server.
#
# Usage: scripts/screenshots.sh [build folder]   (default: build)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
program="$build/bin/kavi-pdf2word-gui"
out="$root/docs/screenshots"
[ -x "$program" ] || { echo "no $program; build the target kavi-pdf2word-gui first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/config" "$work/Documents"

# Sample documents for the file list.
make_pdf() {  # name pages
  local ps="$work/page.ps"
  cat >"$ps" <<PS
%!PS
/Helvetica findfont 14 scalefont setfont
1 1 $2 { /n exch def 72 720 moveto (Sample page ) show n 10 string cvs show showpage } for
PS
  gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="$work/Documents/$1" "$ps"
}
make_pdf "Annual Report 2026.pdf" 24
make_pdf "Product Brochure.pdf" 6
make_pdf "Meeting Minutes.pdf" 3
docs=("$work/Documents/Annual Report 2026.pdf" "$work/Documents/Product Brochure.pdf" "$work/Documents/Meeting Minutes.pdf")

for what in main settings finish; do
  XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    "$program" "--screenshot=$what:$out/$what.png" "${docs[@]}"
  echo "wrote $out/$what.png"
done
