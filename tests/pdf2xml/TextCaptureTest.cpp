// The text of real pages as it appears in the intermediate file: positions,
// escapes, data tags, directions, fonts and the merging of runs.

#include <gtest/gtest.h>

#include <fstream>

#include "ReadingStageHelper.h"

using namespace kavi_test;

namespace {

// A font whose codes stand for the given Unicode values, for characters a
// standard encoding cannot reach. Mapping lines are "<code> <unicode>".
void AddMappedFont(TestPdf &pdf, const std::string &name, const std::string &baseFont,
                   const std::vector<std::string> &mappings) {
  // One-byte codes 00 to FF form the code space. The count written before beginbfchar must equal
  // the number of mapping lines.
  std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                     "1 begincodespacerange <00> <FF> endcodespacerange\n" +
                     std::to_string(mappings.size()) + " beginbfchar\n";
  for (const std::string &m : mappings) cmap += m + "\n";
  cmap += "endbfchar endcmap CMapName currentdict /CMapResource defineresource pop end end";
  // The CMap is its own stream object that the font refers to by number. Codes still go through
  // WinAnsiEncoding; the CMap only sets the Unicode values they report.
  int cmapObj = pdf.AddObject("<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream");
  pdf.AddFont(name, "<< /Type /Font /Subtype /Type1 /BaseFont /" + baseFont +
                        " /Encoding /WinAnsiEncoding /ToUnicode " + std::to_string(cmapObj) + " 0 R >>");
}

// A Type 3 font with glyphs "a" (code 97) and "m" (code 109).
void AddType3Font(TestPdf &pdf, const std::string &name, const std::string &fontMatrix, int widthOfM,
                  const char *nameOfM = "m") {
  // One procedure, a filled 500 by 500 square declared with d1 and a width of 1000, serves both
  // glyphs.
  const std::string proc = "1000 0 0 0 500 500 d1 0 0 500 500 re f";
  int glyph = pdf.AddObject("<< /Length " + std::to_string(proc.size()) + " >>\nstream\n" + proc + "\nendstream");
  // The widths run from FirstChar 97 to LastChar 109, 13 entries: 500 for a, eleven zeros for
  // codes 98 to 108, then widthOfM for code 109.
  std::string widths = "500";
  for (int code = 98; code < 109; ++code) widths += " 0";
  widths += " " + std::to_string(widthOfM);
  std::string g = std::to_string(glyph) + " 0 R";
  // nameOfM lets a case give code 109 a name other than m, so the font then has no glyph called m.
  pdf.AddFont(name, "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix " + fontMatrix +
                        " /CharProcs << /a " + g + " /" + nameOfM + " " + g +
                        " >> /Encoding << /Type /Encoding /Differences [97 /a 109 /" + nameOfM +
                        "] >> /FirstChar 97 /LastChar 109 /Widths [" + widths + "] /Resources << >> >>");
}

std::string Attr(const std::string &line, const std::string &name) {
  size_t at = line.find(" " + name + "=\"");
  if (at == std::string::npos) return "<none>";
  at += name.size() + 3;
  return line.substr(at, line.find('"', at) - at);
}

class TextCapture : public ::testing::Test {
protected:
  // Each test gets its own folder, and SetUp stops the test if the folder cannot be made.
  void SetUp() override {
    m_dir = MakeTempDir("text");
    ASSERT_FALSE(m_dir.empty());
  }

  // Tests that read several documents pass distinct names so their PDF and XML files in the shared
  // folder do not overwrite each other. An empty result is reported but still returned.
  std::string Read(const TestPdf &pdf, const std::string &name = "doc") {
    std::string path = m_dir + "/" + name + ".pdf";
    pdf.Write(path);
    std::string xml = ReadToXml(path, m_dir + "/" + name);
    EXPECT_FALSE(xml.empty());
    return xml;
  }

  std::string m_dir;
};

// The left edge is 72 × 1.5 = 108. The baseline 720 lies 72 points below the 792-point top, which
// is 108 pixels; subtracting the 12.924 pixel ascent gives 95. The fontspec size is floor(0.7 ×
// 18) = 12.
TEST_F(TextCapture, OneLineOfTextGivesTheDocumentedLines) {
  TestPdf pdf;
  pdf.AddPage("BT /F1 12 Tf 1 0 0 1 72 720 Tm (A&B) Tj ET");
  std::string xml = Read(pdf);
  // Helvetica: ascent 0.718, descent -0.207, A/&/B 0.667 em each, at 18 pixels.
  EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                 "<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">\n"
                 "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" "
                 "protation=\"0\">\n"
                 "\t<fontspec id=\"0\" size=\"12\" family=\"Helvetica\" alternate=\"\" color=\"#000000\">\n"
                 "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">\n"
                 "<text top=\"95\" left=\"108\" width=\"37\" height=\"17\" font=\"0\" direction=\"1\" toc=\"0\" "
                 "Angle=\"0\">\n"
                 "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" "
                 "cLeading=\"+0000.00\">A&amp;B\n"
                 "</text>\n"
                 "</page>\n"
                 "</pdf2xml>\n");
}

TEST_F(TextCapture, CharactersAreEscapedMappedOrDropped) {
  TestPdf pdf;
  AddMappedFont(pdf, "M1", "Helvetica",
                {"<61> <20AC>", "<62> <00C5>", "<63> <00AD>", "<64> <00A0>", "<65> <0100>", "<66> <0009>",
                 "<67> <005C>", "<68> <007B>", "<69> <2019>", "<6A> <0101>", "<6B> <00660069>"});
  pdf.AddPage("BT /F1 12 Tf 72 720 Td (a<b & \"c\") Tj ET\n"
              "BT /M1 12 Tf 72 600 Td (abcdefghijk) Tj ET\n"
              "BT /F1 12 Tf 72 500 Td (\\305\\200) Tj ET");
  std::vector<TextElement> elements = TextElements(Read(pdf), 1);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(DataContent(elements[0].data), "a&lt;b &amp; &quot;c&quot;");
  // euro, A-ring, soft hyphen (dropped), no-break space (blank), U+0100 and
  // tab (dropped), backslash and brace as they are, U+2019 and U+0101 as an escape, a two-letter ligature
  EXPECT_EQ(DataContent(elements[1].data), "\\uc1\\u8364X\xc5 \\{\\uc1\\u8217X\\uc1\\u257Xfi");
  // Octal 305 is byte 0xC5, written as is. Octal 200 is byte 0x80, which WinAnsiEncoding maps to
  // the euro sign, code point 8364.
  EXPECT_EQ(DataContent(elements[2].data), "\xc5\\uc1\\u8364X");
}

TEST_F(TextCapture, DataTagCarriesTheTextState) {
  TestPdf pdf;
  // q and Q restore the text state, so the second string does not inherit 2 Tc, 5 Tw, 150 Tz, 3 Ts
  // or 14 TL. Each value appears multiplied by 1000, and 150 Tz appears as hScal 150.
  pdf.AddPage("q BT /F1 12 Tf 72 720 Td 2 Tc 5 Tw 150 Tz 3 Ts 14 TL (S) Tj ET Q\n"
              "BT /F2 12 Tf 72 600 Td -0.0125 Tc (T) Tj ET\n"
              "BT /F3 12 Tf 72 500 Td (U) Tj ET");
  std::vector<TextElement> elements = TextElements(Read(pdf), 1);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].data, "<data cSpace=\"+2000.00\" wSpace=\"+5000.00\" hScal=\"150\" style=\"0\" "
                              "cRise=\"+3000.00\" cLeading=\"+14000.00\">S");
  EXPECT_EQ(elements[1].data, "<data cSpace=\"-012.50\" wSpace=\"+0000.00\" hScal=\"100\" style=\"1\" "
                              "cRise=\"+0000.00\" cLeading=\"+0000.00\">T");
  // F2 is Helvetica-Bold, so the second element has style 1.
  EXPECT_EQ(Attr(elements[2].data, "style"), "2"); // Times-Italic
}

TEST_F(TextCapture, DirectionFollowsTheTextMatrix) {
  TestPdf pdf;
  pdf.AddPage("BT /F1 12 Tf 1 0 0 1 72 720 Tm (ABC) Tj ET\n"
              "BT /F1 12 Tf 0 1 -1 0 300 300 Tm (ABC) Tj ET\n"
              "BT /F1 12 Tf 0 -1 1 0 400 500 Tm (ABC) Tj ET\n"
              "BT /F1 12 Tf -1 0 0 -1 500 200 Tm (ABC) Tj ET");
  std::vector<TextElement> elements = TextElements(Read(pdf), 1);
  ASSERT_EQ(elements.size(), 4u);
  // The expected codes are: the identity matrix gives 1, a quarter turn counterclockwise gives 4,
  // a quarter turn clockwise gives 3, and a half turn gives 2.
  const char *directions[] = {"1", "4", "3", "2"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Attr(elements[i].tag, "direction"), directions[i]) << i;
  // Upside-down text is stored in reading order.
  EXPECT_EQ(DataContent(elements[0].data), "ABC");
  EXPECT_EQ(DataContent(elements[1].data), "ABC");
  EXPECT_EQ(DataContent(elements[3].data), "CBA");
}

TEST_F(TextCapture, HebrewRunsAreReversedAndSplitFromLatin) {
  TestPdf pdf;
  // Codes A, B and C map to 0x5D0, 0x5D1 and 0x5D2, that is 1488, 1489 and 1490.
  AddMappedFont(pdf, "H1", "Helvetica", {"<41> <05D0>", "<42> <05D1>", "<43> <05D2>"});
  pdf.AddPage("BT /H1 12 Tf 72 720 Td (ABC) Tj ET\n"
              "BT /H1 12 Tf 72 600 Td (ABxyC) Tj ET");
  std::vector<TextElement> elements = TextElements(Read(pdf), 1);
  // The first string gives one reversed element. The second splits into three: the Hebrew AB
  // reversed, the Latin xy with direction 1, and the single Hebrew C.
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(DataContent(elements[0].data), "\\uc1\\u1490X\\uc1\\u1489X\\uc1\\u1488X");
  EXPECT_EQ(Attr(elements[0].tag, "direction"), "2");
  EXPECT_EQ(DataContent(elements[1].data), "\\uc1\\u1489X\\uc1\\u1488X");
  EXPECT_EQ(DataContent(elements[2].data), "xy");
  EXPECT_EQ(Attr(elements[2].tag, "direction"), "1");
  EXPECT_EQ(DataContent(elements[3].data), "\\uc1\\u1490X");
}

TEST_F(TextCapture, TouchingRunsWithEqualStateMergeIntoOneElement) {
  // "AB" in Helvetica 12 ends 24.012 pixels after its start at 108: the
  // written element covers 108..132 (width 25), so a run that starts at
  // pixel 133 continues it.
  struct Case {
    const char *second;
    std::vector<std::string> contents;
  } cases[] = {
      {"BT /F1 12 Tf 88.667 720 Td (CD) Tj ET", {"ABCD"}},
      {"BT /F1 12 Tf 89.333 720 Td (CD) Tj ET", {"AB", "CD"}},         // one pixel further
      {"BT /F1 12 Tf 88.000 720 Td (CD) Tj ET", {"AB", "CD"}},         // where the glyphs end
      {"BT /F1 12 Tf 88.667 720 Td 0.5 Tc (CD) Tj ET", {"AB", "CD"}},  // other spacing
      {"BT /F2 12 Tf 88.667 720 Td (CD) Tj ET", {"AB", "CD"}},         // other font
      {"BT /F1 12 Tf 88.667 721 Td (CD) Tj ET", {"AB", "CD"}},         // other line
  };
  int n = 0;
  for (const Case &c : cases) {
    TestPdf pdf;
    // Each case gets its own file name so runs in the shared folder do not overwrite each other.
    // 88.667 × 1.5 = 133 pixels, 89.333 gives 134, and 88 gives 132.
    pdf.AddPage(std::string("BT /F1 12 Tf 72 720 Td (AB) Tj ET\n") + c.second);
    std::vector<TextElement> elements = TextElements(Read(pdf, "merge" + std::to_string(n++)), 1);
    std::vector<std::string> contents;
    for (const TextElement &e : elements) contents.push_back(DataContent(e.data));
    EXPECT_EQ(contents, c.contents) << c.second;
    if (c.contents.size() == 1) {
      EXPECT_EQ(Attr(elements[0].tag, "left"), "108");
      EXPECT_EQ(Attr(elements[0].tag, "width"), "52"); // 133 + 2 x 12.996 - 108, plus 1
    }
  }
}

TEST_F(TextCapture, GapsWithinAStringStartNewRuns) {
  TestPdf pdf;
  // A kerning gap of 0.2 em (3.6 pixels) is more than a tenth of the run
  // height (1.665 pixels); 0.05 em (0.9 pixels) is not.
  pdf.AddPage("BT /F1 12 Tf 72 720 Td [(AB) -200 (CD)] TJ ET\n"
              "BT /F1 12 Tf 72 600 Td [(AB) -50 (CD)] TJ ET\n"
              "BT /F1 12 Tf 72 500 Td 14 TL (AB) Tj T* (CD) Tj ET");
  std::vector<TextElement> elements = TextElements(Read(pdf), 1);
  std::vector<std::string> contents;
  for (const TextElement &e : elements) contents.push_back(DataContent(e.data));
  // T* moves down 14 points to a new line, so the last line splits into two runs even though its
  // state is unchanged.
  EXPECT_EQ(contents, (std::vector<std::string>{"AB", "CD", "ABCD", "AB", "CD"}));
}

TEST_F(TextCapture, PagesWithoutVisibleTextHaveNoMarginOrText) {
  TestPdf pdf;
  pdf.AddPage("0 0 100 100 re f");
  pdf.AddPage("BT /F2 12 Tf 3 Tr 72 720 Td (hidden) Tj ET\nBT /F1 12 Tf 7 Tr 72 700 Td (clip) Tj ET");
  pdf.AddPage("BT /F1 12 Tf 72 720 Td () Tj ET");
  std::string xml = Read(pdf);
  // An empty body means no fontspec, margin or text lines at all for a page that holds only a
  // filled rectangle.
  EXPECT_TRUE(PageBody(xml, 1).empty());
  // Invisible strings still enter their fonts.
  EXPECT_EQ(PageBody(xml, 2),
            (std::vector<std::string>{
                "\t<fontspec id=\"0\" size=\"12\" family=\"Helvetica-Bold\" alternate=\"\" color=\"#000000\">",
                "\t<fontspec id=\"1\" size=\"12\" family=\"Helvetica\" alternate=\"\" color=\"#000000\">"}));
  // An empty string draws nothing and adds no font line.
  EXPECT_TRUE(PageBody(xml, 3).empty());
}

TEST_F(TextCapture, FontsAreListedOnceOnThePageOfFirstUse) {
  TestPdf pdf;
  pdf.AddPage("BT /F1 12 Tf 72 720 Td (a) Tj ET");
  // F1 in black is already id 0 from page 1. F2, F1 in red (1 0 0 rg) and F1 in gray (0.5 g) are
  // new records.
  pdf.AddPage("BT /F1 12 Tf 72 720 Td (a) Tj /F2 12 Tf (b) Tj 1 0 0 rg /F1 12 Tf (c) Tj 0.5 g (d) Tj ET");
  pdf.AddPage("BT /F4 1 Tf 12 0 0 12 72 720 Tm (e) Tj /F4 10.2 Tf 1 0 0 1 72 600 Tm (f) Tj ET");
  pdf.AddPage("BT /F1 12 Tf 72 720 Td (g) Tj /F2 12 Tf (h) Tj ET");
  std::string xml = Read(pdf);
  auto fontLines = [&](int page) {
    std::vector<std::string> lines;
    for (const std::string &line : PageBody(xml, page))
      if (line.rfind("\t<fontspec", 0) == 0) lines.push_back(line);
    return lines;
  };
  auto spec = [](int id, int size, const char *family, const char *color) {
    return "\t<fontspec id=\"" + std::to_string(id) + "\" size=\"" + std::to_string(size) + "\" family=\"" +
           family + "\" alternate=\"\" color=\"" + color + "\">";
  };
  EXPECT_EQ(fontLines(1), (std::vector<std::string>{spec(0, 12, "Helvetica", "#000000")}));
  EXPECT_EQ(fontLines(2), (std::vector<std::string>{spec(1, 12, "Helvetica-Bold", "#000000"),
                                                    spec(2, 12, "Helvetica", "#ff0000"),
                                                    spec(3, 12, "Helvetica", "#808080")}));
  // Size 1 scaled by the text matrix to 18 pixels: floor(0.7 x 18); 10.2 rounds up.
  EXPECT_EQ(fontLines(3), (std::vector<std::string>{spec(4, 12, "Helvetica-Oblique", "#000000"),
                                                    spec(5, 11, "Helvetica-Oblique", "#000000")}));
  // Page 4 uses only records that already exist, so it lists no fonts.
  EXPECT_TRUE(fontLines(4).empty());
  std::vector<TextElement> page2 = TextElements(xml, 2);
  ASSERT_EQ(page2.size(), 4u);
  const char *ids[] = {"0", "1", "2", "3"};
  // Text keeps pointing at the id given on the font's first page, so page 2's black F1 text still
  // refers to 0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Attr(page2[i].tag, "font"), ids[i]);
}

TEST_F(TextCapture, Type3FontSizeFollowsTheWidthOfMAndTheFontMatrix) {
  struct Case {
    const char *matrix;
    int widthOfM;
    const char *nameOfM;
    const char *height; // 1.3 em (Type 3 ascent 0.95, descent -0.35)
  } cases[] = {
      {"[0.001 0 0 0.001 0 0]", 600, "m", "23"},  // 18 pixels
      {"[0.001 0 0 0.001 0 0]", 1200, "m", "47"}, // twice as wide: 36 pixels
      {"[0.001 0 0 0.002 0 0]", 600, "m", "47"},  // twice as tall
      {"[0.001 0 0 0.001 0 0]", 1200, "n", "23"}, // no glyph named m
  };
  // Worked numbers: width 600 at a 0.001 matrix gives 18 pixels, and 1.3 × 18 = 23.4 is written as
  // 23. Doubling the width or the vertical scale gives 36 pixels, and 46.8 is written as 47.
  // Without an m glyph the height stays 23.
  int n = 0;
  for (const Case &c : cases) {
    TestPdf pdf;
    AddType3Font(pdf, "T3", c.matrix, c.widthOfM, c.nameOfM);
    pdf.AddPage("BT /T3 12 Tf 72 720 Td (aaa) Tj ET");
    std::string xml = Read(pdf, "t3-" + std::to_string(n++));
    std::vector<TextElement> elements = TextElements(xml, 1);
    ASSERT_EQ(elements.size(), 1u) << c.matrix;
    EXPECT_EQ(Attr(elements[0].tag, "height"), c.height) << c.matrix << " " << c.widthOfM;
    EXPECT_EQ(DataContent(elements[0].data), "aaa");
    // A Type 3 font has no base font name here, so the family falls back to Times New Roman, and
    // the fontspec size stays 12 in every case.
    EXPECT_EQ(PageBody(xml, 1)[0],
              "\t<fontspec id=\"0\" size=\"12\" family=\"Times New Roman\" alternate=\"\" color=\"#000000\">");
  }
}

TEST_F(TextCapture, PageSizeComesFromTheMediaBoxAndRotation) {
  TestPdf pdf;
  pdf.AddPage("BT /F1 12 Tf 72 720 Td (a) Tj ET", "/CropBox [100 100 300 300]");
  pdf.AddPage("BT /F1 12 Tf 72 500 Td (a) Tj ET", "/Rotate 90");
  pdf.AddPage("BT /F1 12 Tf 72 500 Td (ab) Tj ET", "/Rotate 270", "[0 0 595.5 842.3]");
  std::string xml = Read(pdf);
  std::vector<std::string> pages;
  for (const std::string &line : SplitLines(xml))
    if (line.rfind("<page ", 0) == 0) pages.push_back(line);
  ASSERT_EQ(pages.size(), 3u);
  auto pageLine = [](int n, int height, int width, int rotation) {
    return "<page pnumber=\"" + std::to_string(n) + "\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"" +
           std::to_string(height) + "\" pwidth=\"" + std::to_string(width) + "\" protation=\"" +
           std::to_string(rotation) + "\">";
  };
  // The crop box does not change page 1, which keeps its 612 by 792 point media box size.
  EXPECT_EQ(pages[0], pageLine(1, 1188, 918, 0));
  EXPECT_EQ(pages[1], pageLine(2, 918, 1188, 90));
  // 595.5 × 1.5 = 893.25 and 842.3 × 1.5 = 1263.45, written as 893 and 1263, with height and width
  // swapped by the 270 degree rotation.
  EXPECT_EQ(pages[2], pageLine(3, 893, 1263, 270));
  // A page turned a quarter left by the transformation alone reads upward.
  std::vector<TextElement> turned = TextElements(xml, 3);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(Attr(turned[0].tag, "direction"), "4");
}

TEST_F(TextCapture, TextPastTheRightEdgeWrapsTheRightMargin) {
  TestPdf pdf;
  // Courier 12: one glyph is 10.8 pixels; "M" ends at 930 on a 918 pixel page.
  pdf.AddPage("BT /F6 12 Tf 612.8 720 Td (M) Tj ET");
  std::vector<std::string> body = PageBody(Read(pdf), 1);
  ASSERT_GE(body.size(), 2u);
  // body[0] is the fontspec line, so the margin line comes second.
  EXPECT_EQ(body[1], "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0010\" mright=\"4294967293\">");
}

} // namespace

namespace {

TEST_F(TextCapture, DamagedContentStillGivesAWellFormedFile) {
  TestPdf pdf;
  pdf.AddPage("BT /F1 12 Tf 72 720 Td (open string");                      // cut off
  // huge is a 1 followed by 30 zeros, far beyond the int range, used as the font size and the
  // matrix entries.
  const std::string huge = "1" + std::string(30, '0');
  pdf.AddPage("BT /F1 " + huge + " Tf " + huge + " 0 0 " + huge + " -" + huge + " " + huge + " Tm (huge) Tj ET");
  // Combines an unknown font name, stray operands before Q, unbalanced Q and ET operators, and a
  // Tj outside any text object.
  pdf.AddPage("BT /Nofont 12 Tf 72 720 Td (x) Tj ET q 1 0 0 Q Q Q ET ET (y) Tj");
  pdf.AddPage("BT /F1 12 Tf 72 720 Td (fine) Tj ET");
  std::string xml = Read(pdf);
  std::vector<std::string> lines = SplitLines(xml);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "</pdf2xml>");
  int pages = 0;
  for (const std::string &line : lines) pages += line.rfind("<page ", 0) == 0;
  // Every page still gets its page line, including the three damaged ones.
  EXPECT_EQ(pages, 4);
  std::vector<TextElement> last = TextElements(xml, 4);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(DataContent(last[0].data), "fine");
}

TEST_F(TextCapture, TruncatedFileIsReadAsFarAsItGoes) {
  TestPdf pdf;
  pdf.AddPage("BT /F1 12 Tf 72 720 Td (kept) Tj ET");
  std::string bytes = pdf.Build();
  std::string path = m_dir + "/cut.pdf";
  // Only the first two thirds of the bytes are written, so startxref and the end-of-file marker
  // are gone.
  std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() * 2 / 3);
  // Either the library rebuilds the document or refuses it; never a crash
  // or a half-written file.
  std::string xml = ReadToXml(path, m_dir + "/cut");
  // An empty result means the library refused the file, which is accepted here.
  if (!xml.empty()) {
    EXPECT_EQ(SplitLines(xml).back(), "</pdf2xml>");
  }
}

} // namespace
