#!/usr/bin/env python3
"""Fidelity of the flowing-text conversion as the word processor shows it.

For each PDF (a subset of its first pages): convert it to RTF with
kavi-pdf2word, let LibreOffice print the RTF as PDF, and compare with the
original. The peer is LibreOffice's own PDF import into Writer, printed the
same way. Measures:
  recall, precision  words of the original found in the output and the other
                     way round (pdftotext words, compared as multisets)
  order              longest common subsequence of the two word sequences,
                     over the original's word count
  layout             per page, ink of both pages rasterised at the same size,
                     blurred a little; sum(min)/sum(max), pages by number
  pages/s            our conversion alone (wall clock)
Standard library only.
"""
import argparse
import collections
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CLASSES = {
    "p01": ["single column"], "p02": ["two columns"], "p03": ["single column", "tables"],
    "p04": ["graphics"], "p05": ["single column"], "p06": ["tables"], "p07": ["tables"],
}
RASTER = 160  # longest side of the rasterised pages, pixels
BLUR = 2      # box blur radius, pixels


def run(cmd, timeout=600, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout, **kw)


def find_binary():
    for cand in sorted(glob.glob(os.path.join(ROOT, "build*", "bin", "kavi-pdf2word")), key=os.path.getmtime,
                       reverse=True):
        return cand
    return shutil.which("kavi-pdf2word")


def page_count(pdf):
    out = run(["pdfinfo", pdf]).stdout.decode("latin-1")
    m = re.search(r"^Pages:\s+(\d+)", out, re.M)
    return int(m.group(1)) if m else 0


def subset(pdf, pages, work):
    """The first `pages` pages of the PDF as a PDF of their own (same content streams)."""
    n = min(pages, page_count(pdf))
    if n <= 0:
        return None, 0
    base = os.path.splitext(os.path.basename(pdf))[0]
    d = tempfile.mkdtemp(dir=work)
    if run(["pdfseparate", "-f", "1", "-l", str(n), pdf, os.path.join(d, "p%d.pdf")]).returncode:
        return None, 0
    out = os.path.join(work, base + ".pdf")
    parts = [os.path.join(d, "p%d.pdf" % i) for i in range(1, n + 1)]
    if n == 1:
        shutil.copy(parts[0], out)
    elif run(["pdfunite"] + parts + [out]).returncode:
        return None, 0
    shutil.rmtree(d, ignore_errors=True)
    return out, n


def soffice_to_pdf(inputs, outdir, profile, import_filter=None):
    """One soffice call for all inputs (its start-up dominates)."""
    if not inputs:
        return
    os.makedirs(outdir, exist_ok=True)
    cmd = ["soffice", "-env:UserInstallation=file://" + profile, "--headless"]
    if import_filter:
        cmd += ["--infilter=" + import_filter]
    cmd += ["--convert-to", "pdf:writer_pdf_Export", "--outdir", outdir] + inputs
    run(cmd, timeout=1800)


# ---- words ----

def words_of(pdf):
    """Words per page: pdftotext, NFKC, surrounding punctuation dropped."""
    text = run(["pdftotext", "-enc", "UTF-8", pdf, "-"]).stdout.decode("utf-8", "replace")
    pages = []
    for page in text.split("\f"):
        ws = []
        for w in unicodedata.normalize("NFKC", page).split():
            w = w.strip(".,;:!?()[]{}\"'`\u2018\u2019\u201c\u201d")
            if w:
                ws.append(w)
        pages.append(ws)
    while pages and not pages[-1]:
        pages.pop()
    return pages


def lcs_length(a, b):
    """Bit-parallel LCS (Hyyrö) with Python integers as bit vectors."""
    if not a or not b:
        return 0
    masks = collections.defaultdict(int)
    for i, x in enumerate(a):
        masks[x] |= 1 << i
    full = (1 << len(a)) - 1
    v = full
    for y in b:
        m = masks.get(y, 0)
        u = v & m
        v = ((v + u) | (v - u)) & full
    return len(a) - bin(v).count("1")


def text_scores(orig_pages, out_pages):
    a = [w for p in orig_pages for w in p]
    b = [w for p in out_pages for w in p]
    ca, cb = collections.Counter(a), collections.Counter(b)
    common = sum((ca & cb).values())
    recall = common / len(a) if a else 1.0
    precision = common / len(b) if b else (1.0 if not a else 0.0)
    order = lcs_length(a, b) / len(a) if a else 1.0
    return recall, precision, order


def per_page_scores(orig_pages, out_pages):
    """Recall and order of each original page against the output page of the same number."""
    scores = []
    for i, a in enumerate(orig_pages):
        b = out_pages[i] if i < len(out_pages) else []
        common = sum((collections.Counter(a) & collections.Counter(b)).values())
        n = len(a)
        scores.append((common / n if n else 1.0, lcs_length(a, b) / n if n else 1.0, n))
    return scores


# ---- layout ----

def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = []
    pos = 0
    while len(parts) < 4:
        m = re.compile(rb"\s*(#[^\n]*\n\s*)*(\S+)").match(data, pos)
        parts.append(m.group(2))
        pos = m.end()
    w, h = int(parts[1]), int(parts[2])
    pixels = data[pos + 1:pos + 1 + w * h]
    return w, h, pixels


def rasterise(pdf, outdir):
    os.makedirs(outdir, exist_ok=True)
    run(["pdftoppm", "-gray", "-scale-to", str(RASTER), pdf, os.path.join(outdir, "pg")])
    files = sorted(glob.glob(os.path.join(outdir, "pg*.pgm")), key=lambda p: int(re.findall(r"(\d+)\.pgm$", p)[0]))
    return files


def ink(path, size):
    """Ink amount per pixel (0..1), resampled to `size` by nearest pixel, box blurred."""
    w, h, px = read_pgm(path)
    W, H = size
    grid = [[(255 - px[min(h - 1, y * h // H) * w + min(w - 1, x * w // W)]) / 255.0 for x in range(W)]
            for y in range(H)]
    return blur(grid, W, H)


def blur(grid, W, H):
    r = BLUR
    rows = []
    for row in grid:
        acc = [0.0]
        for v in row:
            acc.append(acc[-1] + v)
        rows.append([(acc[min(W, x + r + 1)] - acc[max(0, x - r)]) for x in range(W)])
    out = [[0.0] * W for _ in range(H)]
    for x in range(W):
        acc = [0.0]
        for y in range(H):
            acc.append(acc[-1] + rows[y][x])
        for y in range(H):
            out[y][x] = acc[min(H, y + r + 1)] - acc[max(0, y - r)]
    return out


def layout_score(orig_files, out_files):
    scores = []
    for i, of in enumerate(orig_files):
        if i >= len(out_files):
            scores.append(0.0)
            continue
        w, h, _ = read_pgm(of)
        a, b = ink(of, (w, h)), ink(out_files[i], (w, h))
        lo = hi = 0.0
        for ra, rb in zip(a, b):
            for x, y in zip(ra, rb):
                lo += min(x, y)
                hi += max(x, y)
        scores.append(lo / hi if hi else 1.0)
    return sum(scores) / len(scores) if scores else 0.0


# ---- driver ----

def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("pdfs", nargs="*")
    ap.add_argument("--pages", type=int, default=3, help="first pages of each PDF (default 3)")
    ap.add_argument("--no-peer", action="store_true", help="skip LibreOffice's own PDF import")
    ap.add_argument("--bin", default=None, help="kavi-pdf2word to measure")
    ap.add_argument("--keep", default=None, help="keep the work folder here")
    ap.add_argument("--per-page", action="store_true",
                    help="also print recall and order of each page (pages by number)")
    args = ap.parse_args()

    binary = args.bin or find_binary()
    if not binary:
        sys.exit("kavi-pdf2word not found: build it or pass --bin")
    corpus = os.environ.get("KAVI_CORPUS", "/work/shared/corpus")
    pdfs = args.pdfs or sorted(p for p in glob.glob(os.path.join(corpus, "*.pdf")) if "encrypted" not in p)
    if not pdfs:
        sys.exit("no PDF to measure")

    work = args.keep or tempfile.mkdtemp(prefix="kavi-fidelity-")
    os.makedirs(work, exist_ok=True)
    src, ours, peer = (os.path.join(work, d) for d in ("src", "ours", "peer"))
    for d in (src, ours, peer):
        os.makedirs(d, exist_ok=True)

    docs = []
    for pdf in pdfs:
        sub, n = subset(pdf, args.pages, src)
        if sub:
            docs.append((sub, n))
        else:
            print("skipped (cannot split):", pdf, file=sys.stderr)

    # Our conversion, timed alone.
    total_time, total_pages, rtfs = 0.0, 0, []
    for sub, n in docs:
        t0 = time.monotonic()
        r = run([binary, "-y", "-q", "-o", ours, sub])
        total_time += time.monotonic() - t0
        total_pages += n
        rtf = os.path.join(ours, os.path.splitext(os.path.basename(sub))[0] + ".rtf")
        if r.returncode or not os.path.exists(rtf):
            print("conversion failed:", sub, r.stderr.decode("latin-1")[-300:], file=sys.stderr)
        else:
            rtfs.append(rtf)
    soffice_to_pdf(rtfs, os.path.join(ours, "pdf"), os.path.join(work, "profile-ours"))
    if not args.no_peer:
        soffice_to_pdf([s for s, _ in docs], os.path.join(peer, "pdf"), os.path.join(work, "profile-peer"),
                       "writer_pdf_import")

    rows = []
    for sub, n in docs:
        base = os.path.splitext(os.path.basename(sub))[0]
        orig_words = words_of(sub)
        orig_ras = rasterise(sub, os.path.join(work, "ras", base, "orig"))
        row = {"doc": base, "pages": n}
        for who, folder in (("ours", ours), ("peer", peer)):
            out = os.path.join(folder, "pdf", base + ".pdf")
            if who == "peer" and args.no_peer:
                continue
            if not os.path.exists(out):
                row[who] = None
                continue
            rec, prec, order = text_scores(orig_words, words_of(out))
            lay = layout_score(orig_ras, rasterise(out, os.path.join(work, "ras", base, who)))
            row[who] = (rec, prec, order, lay, page_count(out))
            if args.per_page:
                row[who + "-pages"] = per_page_scores(orig_words, words_of(out))
        rows.append(row)

    fmt = "{:<32} {:>3}  {:>33}  {:>33}"
    print(fmt.format("document", "pp", "ours: recall prec order layout pp", "peer: recall prec order layout pp"))

    def cell(v):
        if v is None:
            return "failed"
        return "{:.3f} {:.3f} {:.3f} {:.3f} {:>3}".format(*v)

    for row in rows:
        print(fmt.format(row["doc"][:32], row["pages"], cell(row.get("ours")),
                         cell(row.get("peer")) if not args.no_peer else "-"))
        for i, scores in enumerate(row.get("ours-pages", [])):
            peer_scores = row.get("peer-pages", [])
            other = "  peer: {:.3f} {:.3f}".format(*peer_scores[i]) if i < len(peer_scores) else ""
            print("    page {:>3}  ours: recall {:.3f} order {:.3f} words {:>5}{}".format(
                i + 1, scores[0], scores[1], scores[2], other))
    print()
    by_class = collections.defaultdict(list)
    for row in rows:
        for c in CLASSES.get(row["doc"][:3], ["other"]):
            by_class[c].append(row)
    print("{:<16} {:>33}  {:>33}".format("class (mean)", "ours: recall prec order layout", "peer: recall prec order layout"))
    for c, rs in sorted(by_class.items()):
        line = []
        for who in ("ours", "peer"):
            vals = [r[who] for r in rs if r.get(who)]
            if not vals:
                line.append("-")
                continue
            line.append(" ".join("{:.3f}".format(sum(v[k] for v in vals) / len(vals)) for k in range(4)))
        print("{:<16} {:>33}  {:>33}".format(c, line[0], line[1]))
    print()
    if total_time > 0:
        print("our conversion: {} pages in {:.2f} s, {:.1f} pages/s".format(total_pages, total_time,
                                                                       total_pages / total_time))
    print("work folder:", work)
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
