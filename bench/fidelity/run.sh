#!/bin/sh
# Fidelity of the default (flowing text) conversion, measured through the
# word processor: PDF -> RTF -> LibreOffice -> PDF, compared with the original,
# side by side with LibreOffice's own PDF import as the peer.
#
#   bench/fidelity/run.sh [--pages N] [--no-peer] [--per-page] [--bin PATH] [--keep DIR] [PDF...]
#
# Default: the corpus in /work/shared/corpus (or $KAVI_CORPUS), first 3 pages
# of each document. Needs soffice, pdftotext, pdftoppm, pdfseparate, pdfunite.
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/fidelity.py" "$@"
