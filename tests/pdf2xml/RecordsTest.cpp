// Font records, link rectangles and the value formatting of the
// intermediate file, checked without a document.

#include <gtest/gtest.h>

#include <GlobalParams.h>

#include "ReadingStageHelper.h"
#include "pdf2xml/HtmlFonts.h"
#include "pdf2xml/HtmlLinks.h"
#include "pdf2xml/HtmlTextPage.h"
#include "pdf2xml/HtmlXmlText.h"

namespace {

// The expected values show style 1 for bold (also when italic), 2 for italic alone, and 0
// otherwise. Black counts as bold and Oblique as italic. A null name gives neither flag.
TEST(HtmlFontRecord, StyleFlagsComeFromTheName) {
  struct Case {
    const char *name;
    bool bold, italic;
    unsigned style;
  } cases[] = {
      {"Arial-BoldMT", true, false, 1},       {"Helvetica-Black", true, false, 1},
      {"Times-Italic", false, true, 2},       {"Times-Oblique", false, true, 2},
      {"Arial-BoldItalicMT", true, true, 1},  {"ABCDEF+CMBX12", false, false, 0},
      {"Helvetica", false, false, 0},         {nullptr, false, false, 0},
  };
  for (const Case &c : cases) {
    HtmlFont font(c.name, 12, 0, 0, 0);
    // A null name cannot be streamed, so the trace uses a placeholder label instead.
    SCOPED_TRACE(c.name ? c.name : "(no name)");
    EXPECT_EQ(font.isBold(), c.bold);
    EXPECT_EQ(font.isItalic(), c.italic);
    EXPECT_EQ(font.StyleCode(), c.style);
  }
}

// Components run from 0 to 65536. The expectations match scaling by 255/65536 with rounding: 32768
// gives 127.5, written as 80, and 6553 gives 25.5, written as 19.
TEST(HtmlFontRecord, ColourComponentsBecomeBytes) {
  EXPECT_EQ(HtmlFont("F", 12, 65536, 0, 0).getColor().ToHex(), "#ff0000");
  EXPECT_EQ(HtmlFont("F", 12, 32768, 32768, 32768).getColor().ToHex(), "#808080");
  EXPECT_EQ(HtmlFont("F", 12, 52428, 6553, 13107).getColor().ToHex(), "#cc1933");
}

// Ids are handed out in order of first insertion, and a record equal in name, size and colour gets
// its existing id back. The lower-case name counts as different, so there are four records in all.
TEST(HtmlFontList, EqualRecordsShareOneId) {
  HtmlFontList list;
  EXPECT_EQ(list.AddFont(HtmlFont("Arial-BoldMT", 12, 0, 0, 0)), 0);
  EXPECT_EQ(list.AddFont(HtmlFont("Arial-BoldMT", 12, 65536, 0, 0)), 1); // red
  EXPECT_EQ(list.AddFont(HtmlFont("Arial-BoldMT", 11, 0, 0, 0)), 2);
  EXPECT_EQ(list.AddFont(HtmlFont("arial-boldmt", 12, 0, 0, 0)), 3);
  EXPECT_EQ(list.AddFont(HtmlFont("Arial-BoldMT", 12, 0, 0, 0)), 0);
  EXPECT_EQ(list.AddFont(HtmlFont("Arial-BoldMT", 12, 65536, 0, 0)), 1);
  EXPECT_EQ(list.Size(), 4);
}

// The lower-case keys symbolmt and wingdings2 get mapped families while SymbolMT keeps its own
// name, so only an exact key matches. A null name is listed as Times New Roman. Colour 0, 0, 65536
// is written as #0000ff.
TEST(HtmlFontList, FontSpecMapsOnlyExactFamilyKeys) {
  struct Case {
    const char *name;
    const char *family;
  } cases[] = {
      {"symbolmt", "Symbol"},   {"SymbolMT", "SymbolMT"},       {"wingdings", "Wingdings"},
      {"Wingdings", "Wingdings"}, {"wingdings2", "Wingdings 2"}, {"wingdings3", "Wingdings 3"},
      {nullptr, "Times New Roman"},
  };
  HtmlFontList list;
  for (const Case &c : cases) {
    int id = list.AddFont(HtmlFont(c.name, 9, 0, 0, 65536));
    EXPECT_EQ(list.FontSpec(id), "<fontspec id=\"" + std::to_string(id) + "\" size=\"9\" family=\"" + c.family +
                                     "\" alternate=\"\" color=\"#0000ff\">");
  }
}

TEST(HtmlLinkRecord, RunMiddleMustLieBelowTopAndUpToBottom) {
  HtmlLink link(100, 50, 10, 20, "x"); // corners in any order
  EXPECT_EQ(link.Xmin, 10);
  EXPECT_EQ(link.Ymin, 20);
  EXPECT_EQ(link.Xmax, 100);
  EXPECT_EQ(link.Ymax, 50);
  // The link spans x 10 to 100 and y 20 to 50. A run counts as inside when its vertical middle is
  // above 20 and at most 50, and it overlaps the link horizontally by more than a touching edge.
  // For example, y 10 to 30 has its middle at 20 and fails.
  struct Case {
    double xMin, yMin, xMax, yMax;
    bool inside;
  } cases[] = {
      {20, 10, 30, 30, false},  // middle 20 = top edge
      {20, 40, 30, 60, true},   // middle 50 = bottom edge
      {20, 41, 30, 61, false},  // middle below the bottom
      {0, 20, 10, 40, false},   // touches the left edge only
      {100, 20, 120, 40, false}, // touches the right edge only
      {0, 20, 10.5, 40, true},
  };
  // The streamed yMin identifies which case failed.
  for (const Case &c : cases) EXPECT_EQ(link.Contains(c.xMin, c.yMin, c.xMax, c.yMax), c.inside) << c.yMin;
}

// Links are checked in insertion order. The run 10 to 20 lies in both links, so index 0 is
// returned. A run that no link contains gives -1.
TEST(HtmlLinkList, FirstContainingLinkWins) {
  HtmlLinkList list;
  list.AddLink(HtmlLink(0, 0, 50, 50, "first"));
  list.AddLink(HtmlLink(0, 0, 100, 100, "second"));
  EXPECT_EQ(list.FindLink(10, 10, 20, 20), 0);
  EXPECT_EQ(list.FindLink(60, 60, 70, 70), 1);
  EXPECT_EQ(list.FindLink(200, 200, 210, 210), -1);
  EXPECT_EQ(list.getLink(1).StartMarker(), "<#dsAnchor#second~dsAnchor#>");
}

TEST(XmlText, CharactersAreEscapedAndMappedToLatin1) {
  kavi_test::SetUpGlobalParams();
  const UnicodeMap *map = globalParams->getTextEncoding();
  struct Case {
    std::vector<Unicode> text;
    std::string written;
  } cases[] = {
      {{'a', '<', 'b', ' ', '&', ' ', '"', 'c', '"', '>'}, "a&lt;b &amp; &quot;c&quot;&gt;"},
      {{0x20ac}, "\\uc1\\u8364X"},
      {{0xc5, 0xff, 0xa1}, "\xc5\xff\xa1"},
      {{0xa0}, " "},
      {{0xad, 0x100, 0x09, 0x01, 0x7f, 0x9f}, ""},
      {{'\n', '\f', '\r'}, "\n\f\r"},
      {{'\\', '{', '}'}, "\\{}"},
      {{0x101, 0x5d0}, "\\uc1\\u257X\\uc1\\u1488X"},
      {{0x1d70b}, "\\uc1\\u55349X\\uc1\\u57099X"},  // beyond 16 bits: the two UTF-16 halves
  };
  for (const Case &c : cases) {
    // Each case runs first with the map loaded by the global parameters.
    EXPECT_EQ(HtmlConvertText(c.text.data(), static_cast<int>(c.text.size()), map), c.written);
    // Without a loaded map the same Latin1 table applies.
    EXPECT_EQ(HtmlConvertText(c.text.data(), static_cast<int>(c.text.size()), nullptr), c.written);
  }
}

// Adding 0.5 to -0.7 gives -0.2, which truncates to 0; -1.7 gives -1.2, which truncates to -1.
// Values beyond the int range clamp to INT_MAX and INT_MIN.
TEST(XmlText, RoundingAddsHalfAndTruncatesTowardZero) {
  EXPECT_EQ(HtmlRound(-0.7), 0);
  EXPECT_EQ(HtmlRound(-1.7), -1);
  EXPECT_EQ(HtmlRound(2.5), 3);
  EXPECT_EQ(HtmlRound(2.49), 2);
  EXPECT_EQ(HtmlRound(1e300), INT_MAX);
  EXPECT_EQ(HtmlRound(-1e300), INT_MIN);
}

TEST(XmlText, DataTagPrintsTheTextStateWithSignsAndWidths) {
  HtmlTextRun run;
  run.hScal = 1.0;
  // Spacing, rise and leading are printed multiplied by 1000 with a sign and two decimals, and
  // hScal as a three-digit percentage.
  EXPECT_EQ(HtmlDataTag(run, 0), "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" "
                                 "cRise=\"+0000.00\" cLeading=\"+0000.00\">");
  run.cSpace = -0.0125;
  run.wSpace = 1.2345;
  run.hScal = 0.5;
  run.cRise = 3;
  run.cLeading = 14;
  // For example, -0.0125 × 1000 gives -012.50, 1.2345 gives +1234.50, and 14 gives +14000.00,
  // which is wider than the padded field. hScal 0.5 gives 050.
  EXPECT_EQ(HtmlDataTag(run, 2), "<data cSpace=\"-012.50\" wSpace=\"+1234.50\" hScal=\"050\" style=\"2\" "
                                 "cRise=\"+3000.00\" cLeading=\"+14000.00\">");
  run = HtmlTextRun();
  run.hScal = -1.0; // a negative scaling wraps in the unsigned field
  // -1.0 scaled to -100 and read as unsigned 32 bits is 4294967296 - 100 = 4294967196.
  EXPECT_NE(HtmlDataTag(run, 1).find("hScal=\"4294967196\" style=\"1\""), std::string::npos);
  run.cSpace = 1e200; // absurd values widen the field instead of being cut
  std::string wide = HtmlDataTag(run, 0);
  EXPECT_GT(wide.size(), 200u);
  EXPECT_EQ(wide.back(), '>');
}

TEST(XmlText, MarginLineCapsAndWraps) {
  struct Case {
    HtmlPageExtremes ext;
    const char *line;
  } cases[] = {
      // far from every edge: capped at 50 and 10
      {{108, 95, 500, 800}, "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">\n"},
      // near edges: rounded left/top, halved right/bottom
      {{30.4, 30.6, 890, 1160}, "<margin mleft=\"0030\" mtop=\"0031\" mbottom=\"0006\" mright=\"0006\">\n"},
      // left of and above the page
      {{-5, -0.2, 500, 800}, "<margin mleft=\"0000\" mtop=\"0000\" mbottom=\"0010\" mright=\"0010\">\n"},
      // past the right and bottom edges: the right margin wraps, the bottom stops at 0
      {{108, 95, 930, 1200}, "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0000\" mright=\"4294967293\">\n"},
  };
  // The page is 918 by 1188 pixels. 4294967293 is 2^32 - 3, a negative right margin printed as
  // unsigned. Each expected line includes its trailing line feed.
  for (const Case &c : cases) EXPECT_EQ(HtmlMarginLine(c.ext, 918, 1188), c.line);
}

} // namespace
