#!/usr/bin/env python3
"""Generates rtf/data/font-families.tsv, the family table of the RTF writer.

The table maps font names as PDF files carry them (PostScript names, display
names, subset names such as ABCDEF+Arial,Bold) to the family names that word
processors know. The reader scans it from the last line to the first and takes
the first key that occurs in a font's name, so the lines are sorted by key
length: longer, more specific keys are found before the shorter ones they
contain. The reader adds the first entry itself (empty key: Times New Roman).

Sources, later ones winning for equal keys:
  1. the installed fonts, from fontconfig (fc-list): PostScript name and full
     name of every face mapped to its family;
  2. the common Windows and Mac fonts under their PostScript and TrueType
     names ("ArialMT", "Arial-BoldMT", "Arial,Bold", "TimesNewRomanPSMT", ...);
  3. the standard PDF fonts and the TeX fonts mapped to the families word
     processors have for them.

Usage: scripts/gen-font-families.py [output path]
"""
import subprocess
import sys
from pathlib import Path

STYLES = ["", "-Regular", "-Roman", "-Bold", "-Italic", "-Oblique", "-BoldItalic", "-BoldOblique",
          ",Bold", ",Italic", ",BoldItalic", "-Light", "-Medium", "-Semibold", "-Black"]
MT_STYLES = ["MT", "-BoldMT", "-ItalicMT", "-BoldItalicMT"]

# Windows and Mac families: (PostScript base names, family name).
SYSTEM_FAMILIES = [
    (["Arial", "ArialMT"], "Arial"),
    (["ArialNarrow", "Arial-Narrow"], "Arial Narrow"),
    (["ArialBlack", "Arial-Black"], "Arial Black"),
    (["ArialUnicodeMS"], "Arial Unicode MS"),
    (["ArialRoundedMTBold"], "Arial Rounded MT Bold"),
    (["TimesNewRoman", "TimesNewRomanPS", "TimesNewRomanPSMT", "Times New Roman"], "Times New Roman"),
    (["CourierNew", "CourierNewPS", "CourierNewPSMT"], "Courier New"),
    (["Calibri"], "Calibri"), (["Cambria"], "Cambria"), (["CambriaMath", "Cambria-Math"], "Cambria Math"),
    (["Candara"], "Candara"), (["Consolas"], "Consolas"), (["Constantia"], "Constantia"),
    (["Corbel"], "Corbel"), (["Georgia"], "Georgia"), (["Verdana"], "Verdana"),
    (["Tahoma"], "Tahoma"), (["TrebuchetMS", "Trebuchet"], "Trebuchet MS"),
    (["ComicSansMS"], "Comic Sans MS"), (["Impact"], "Impact"),
    (["LucidaConsole"], "Lucida Console"), (["LucidaSansUnicode"], "Lucida Sans Unicode"),
    (["LucidaSans"], "Lucida Sans"), (["LucidaGrande"], "Lucida Grande"),
    (["PalatinoLinotype"], "Palatino Linotype"), (["BookAntiqua"], "Book Antiqua"),
    (["BookmanOldStyle"], "Bookman Old Style"), (["CenturyGothic"], "Century Gothic"),
    (["CenturySchoolbook"], "Century Schoolbook"), (["Garamond"], "Garamond"),
    (["FranklinGothic"], "Franklin Gothic Medium"), (["SegoeUI"], "Segoe UI"),
    (["SegoePrint"], "Segoe Print"), (["SegoeScript"], "Segoe Script"),
    (["MicrosoftSansSerif"], "Microsoft Sans Serif"), (["MSSansSerif"], "MS Sans Serif"),
    (["MSSerif"], "MS Serif"), (["MSMincho"], "MS Mincho"), (["MSGothic"], "MS Gothic"),
    (["MSPMincho"], "MS PMincho"), (["MSPGothic"], "MS PGothic"), (["SimSun"], "SimSun"),
    (["SimHei"], "SimHei"), (["MingLiU"], "MingLiU"), (["Batang"], "Batang"), (["Gulim"], "Gulim"),
    (["MalgunGothic"], "Malgun Gothic"), (["Mangal"], "Mangal"), (["Gautami"], "Gautami"),
    (["Webdings"], "Webdings"), (["Wingdings", "Wingdings-Regular"], "Wingdings"),
    (["Wingdings2"], "Wingdings 2"), (["Wingdings3"], "Wingdings 3"),
    (["Symbol", "SymbolMT"], "Symbol"), (["MonotypeCorsiva"], "Monotype Corsiva"),
    (["CopperplateGothic"], "Copperplate Gothic Bold"), (["Perpetua"], "Perpetua"),
    (["Rockwell"], "Rockwell"), (["GillSans", "GillSansMT"], "Gill Sans MT"),
    (["TwCenMT"], "Tw Cen MT"), (["Haettenschweiler"], "Haettenschweiler"),
    (["HelveticaNeue"], "Helvetica Neue"), (["Geneva"], "Geneva"), (["Monaco"], "Monaco"),
    (["Menlo"], "Menlo"), (["Optima"], "Optima"), (["Futura"], "Futura"),
    (["Baskerville"], "Baskerville"), (["Didot"], "Didot"), (["Chalkboard"], "Chalkboard"),
    (["AmericanTypewriter"], "American Typewriter"), (["Avenir"], "Avenir"),
    (["AvenirNext"], "Avenir Next"), (["HoeflerText"], "Hoefler Text"), (["Cochin"], "Cochin"),
    (["MarkerFelt"], "Marker Felt"), (["SanFrancisco", "SFProText", "SFProDisplay"], "San Francisco"),
    (["MyriadPro"], "Myriad Pro"), (["MinionPro"], "Minion Pro"), (["Myriad"], "Myriad"),
    (["Minion"], "Minion"), (["FrutigerLTStd", "Frutiger"], "Frutiger"), (["Univers"], "Univers"),
    (["ZurichBT"], "Zurich BT"), (["DutchBT"], "Dutch BT"), (["SwissBT"], "Swiss BT"),
    (["OldEnglishTextMT", "OldEnglish"], "Old English Text MT"),
    (["Aachen-Bold"], "Aachen Bold"), (["ZapfChancery"], "ITC Zapf Chancery"),
    (["ZapfDingbats"], "Wingdings"), (["Dingbats"], "Wingdings"),
    (["Palatino"], "Palatino"), (["Bookman"], "Bookman Old Style"),
    (["NewCenturySchlbk"], "Century Schoolbook"), (["AvantGarde"], "Century Gothic"),
]

# The standard PDF fonts and the TeX fonts: (key, family).
STANDARD_NAMES = [
    ("Times", "Times New Roman"), ("Times-Roman", "Times New Roman"), ("Times-Bold", "Times New Roman"),
    ("Times-Italic", "Times New Roman"), ("Times-BoldItalic", "Times New Roman"),
    ("Helvetica", "Arial"), ("Helvetica-Bold", "Arial"), ("Helvetica-Oblique", "Arial"),
    ("Helvetica-BoldOblique", "Arial"), ("Helvetica-Narrow", "Arial Narrow"),
    ("Courier", "Courier New"), ("Courier-Bold", "Courier New"), ("Courier-Oblique", "Courier New"),
    ("Courier-BoldOblique", "Courier New"), ("Symbol", "Symbol"), ("ZapfDingbats", "Wingdings"),
    # URW clones of the standard fonts, as TeX and Ghostscript embed them.
    ("NimbusRomNo9L", "Times New Roman"), ("NimbusSanL", "Arial"), ("NimbusMonL", "Courier New"),
    ("URWPalladioL", "Palatino Linotype"), ("URWBookmanL", "Bookman Old Style"),
    ("URWGothicL", "Century Gothic"), ("CenturySchL", "Century Schoolbook"),
    ("StandardSymL", "Symbol"), ("Dingbats", "Wingdings"),
    ("TeXGyreTermes", "Times New Roman"), ("TeXGyreHeros", "Arial"), ("TeXGyreCursor", "Courier New"),
    ("TeXGyrePagella", "Palatino Linotype"), ("TeXGyreBonum", "Bookman Old Style"),
    ("TeXGyreSchola", "Century Schoolbook"), ("TeXGyreAdventor", "Century Gothic"),
    # Computer Modern and Latin Modern: the typewriter and sans faces keep their look.
    ("CMTT", "Courier New"), ("CMSLTT", "Courier New"), ("CMITT", "Courier New"), ("CMVTT", "Courier New"),
    ("SFTT", "Courier New"), ("LMMono", "Courier New"), ("LMTypewriter", "Courier New"),
    ("CMSS", "Arial"), ("SFSS", "Arial"), ("LMSans", "Arial"), ("CMR", "Times New Roman"),
    ("CMBX", "Times New Roman"), ("CMTI", "Times New Roman"), ("SFRM", "Times New Roman"),
    ("LMRoman", "Times New Roman"), ("Inconsolata", "Courier New"), ("BeraMono", "Courier New"),
    ("BeraSans", "Arial"), ("BeraSerif", "Times New Roman"),
]


def installed_fonts():
    """(key, family) pairs of the installed faces."""
    fmt = "%{postscriptname}\t%{family[0]}\t%{fullname[0]}\n"
    out = subprocess.run(["fc-list", "--format", fmt], capture_output=True, text=True, check=True).stdout
    pairs = []
    for line in sorted(set(out.splitlines())):
        parts = line.split("\t")
        if len(parts) != 3 or not parts[1]:
            continue
        ps, family, full = parts
        for key in (ps, full, full.replace(" ", ""), family.replace(" ", "")):
            pairs.append((key, family))
    return pairs


def system_fonts():
    pairs = []
    for bases, family in SYSTEM_FAMILIES:
        for base in bases:
            for style in STYLES + MT_STYLES:
                pairs.append((base + style, family))
    return pairs


def build_table():
    table = {}
    for key, family in installed_fonts() + system_fonts() + STANDARD_NAMES:
        key = key.strip()
        # Very short keys would match inside unrelated names and subset prefixes.
        if len(key) < 3 or "\t" in key or "\t" in family:
            continue
        table[key] = family
    return sorted(table.items(), key=lambda kv: (len(kv[0]), kv[0]))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "rtf/data/font-families.tsv"
    rows = build_table()
    with open(out, "w", encoding="latin-1", newline="\n") as f:
        f.write("# Font name key<TAB>family, generated by scripts/gen-font-families.py.\n")
        f.write("# Scanned from the last line up: longer keys win over the keys they contain.\n")
        for key, family in rows:
            f.write(f"{key}\t{family}\n")
    print(f"{out}: {len(rows)} entries")


if __name__ == "__main__":
    main()
