// Writers of the flowing text: item paragraphs with spacing, columns,
// superscripts, subscripts, gap blanks, two-cell tables and text shapes.

#include <gtest/gtest.h>

#include <regex>

#include "platform/Fonts.h"
#include "platform/Process.h"
#include "rtf/RtfFlowingText.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfRotatedText.h"
#include "rtf/RtfSection.h"
#include "rtf/RtfTable.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

int Count(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

class FlowingWriter : public ::testing::Test {
protected:
  CRtfPage m_page{1, nullptr};
  // Items made here belong to the page's first list, which deletes them.
  CRtfXmlText *Item(CRect box, std::initializer_list<const char *> words, uint16_t size = 10) {
    CRtfXmlText *item = MakeItem(box, words, size);
    item->m_pPage = &m_page;
    m_page.FirstList().Append(item);
    return item;
  }
  // A piece joined to `host` (owned by the host).
  CRtfXmlText *Piece(CRtfXmlText *host, CRect box, std::initializer_list<const char *> words, uint16_t size = 10) {
    CRtfXmlText *item = MakeItem(box, words, size);
    item->m_pPage = &m_page;
    host->MergedItems().Append(item);
    return item;
  }
};

TEST_F(FlowingWriter, ItemParagraphSpacingIndentAndHeight) {
  struct Case {
    CRect box;
    int y;
    int spacers;
    const char *paragraph;
  } cases[] = {
      // 40 below the running y: two spacing paragraphs, the item starts 32 lower.
      {{150, 140, 400, 160}, 100, 2, "\\pard\\li683\\ri0\\sl-382\\slmult0 "},
      // 16 below: no spacing paragraph; the height runs from y.
      {{150, 116, 400, 136}, 100, 0, "\\pard\\li683\\ri0\\sl-491\\slmult0 "},
      // Left of the column: indent 0 (spacers use an indent of 1 unit).
      {{90, 140, 400, 160}, 100, 2, "\\pard\\li0\\ri0\\sl-382\\slmult0 "},
  };
  for (const Case &c : cases) {
    CRtfXmlText *item = Item(c.box, {"text"});
    TFlowPosition pos{100, c.y};
    std::string rtf = WriteItemParagraph(*item, pos, m_page);
    SCOPED_TRACE(rtf);
    EXPECT_EQ(Count(rtf, "\\sl-218\\slmult0 \\fs18\\cf0\\par"), c.spacers);
    if (c.spacers) EXPECT_NE(rtf.find(c.box.left < 100 ? "\\pard\\li13\\ri0\\sl-218" : "\\pard\\li683\\ri0\\sl-218"),
                             std::string::npos);
    EXPECT_NE(rtf.find(std::string(c.paragraph) + "\\fs20\\cf0\\f0\\charscalex100 {text}\\par"), std::string::npos);
    EXPECT_EQ(item->m_nStartY, c.y + 16 * c.spacers);
    EXPECT_EQ(pos.y, c.box.bottom);
  }
}

TEST_F(FlowingWriter, ItemAboveTheRunningLineNeverMovesItUp) {
  CRtfXmlText *item = Item({150, 80, 400, 95}, {"overlap"});
  TFlowPosition pos{100, 100};
  std::string rtf = WriteItemParagraph(*item, pos, m_page);
  EXPECT_NE(rtf.find("\\sl-13\\slmult0 "), std::string::npos) << rtf;  // one unit, never \sl--
  EXPECT_EQ(rtf.find("\\sl--"), std::string::npos);
  EXPECT_EQ(pos.y, 101);
}

TEST_F(FlowingWriter, ItemWithoutTextLeavesOnlyItsSpacing) {
  CRtfXmlText *item = Item({150, 140, 400, 160}, {""});
  TFlowPosition pos{100, 100};
  std::string rtf = WriteItemParagraph(*item, pos, m_page);
  EXPECT_EQ(Count(rtf, "\\pard"), 2);
  EXPECT_EQ(pos.y, 160);
}

TEST_F(FlowingWriter, SectionColumnsAndDefinitions) {
  DebugRtfXmlTextList items;
  items.Append(Item({100, 100, 300, 120}, {"left"}));
  items.Append(Item({400, 100, 700, 120}, {"right"}));
  CRtfSection two(items);
  two.m_rc = CRect(50, 50, 900, 120);
  std::string rtf = two.WriteSection(m_page);
  // Columns tile the section: 50..400 and 400..900.
  EXPECT_EQ(rtf.rfind("\\cols2\\colno1\\colw4783\\colsr-0\\colno2\\colw6833", 0), 0u) << rtf;
  EXPECT_EQ(Count(rtf, "\\column"), 1);
  EXPECT_LT(rtf.find("{left}"), rtf.find("\\column"));
  EXPECT_GT(rtf.find("{right}"), rtf.find("\\column"));

  DebugRtfXmlTextList one;
  one.Append(Item({100, 200, 300, 220}, {"alone"}));
  CRtfSection single(one);
  single.m_rc = CRect(50, 120, 900, 220);
  std::string rtf1 = single.WriteSection(m_page);
  EXPECT_EQ(rtf1.find("\\cols"), std::string::npos);
  EXPECT_NE(rtf1.find("{alone}"), std::string::npos);
}

TEST_F(FlowingWriter, PiecesAreWrittenLeftToRightWithGapBlanks) {
  CRtfXmlText *item = Item({200, 100, 250, 120}, {"B"});
  Piece(item, {300, 100, 350, 120}, {"C"});
  Piece(item, {100, 100, 150, 120}, {"A"});
  std::string rtf = WriteFlowingItem(*item);
  size_t a = rtf.find("{A}"), b = rtf.find("{B}"), c = rtf.find("{C}");
  ASSERT_NE(c, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  // 50 units at size 10: ceil(2 * 50 / 10) = 10 blanks.
  EXPECT_EQ(Count(rtf, "{          }"), 2) << rtf;
}

TEST_F(FlowingWriter, BlanksBesideEthiopicSyllablesAreWidened) {
  // The pieces of a glyph table row as the reader gives them: each carries
  // the blank before its syllable and touches the piece before it.
  CRtfXmlText *item = Item({54, 133, 89, 157}, {"\\uc1\\u4760X \\uc1\\u4761X"}, 12);
  Piece(item, {88, 133, 110, 157}, {" \\uc1\\u4762X"}, 12);
  std::string rtf = WriteFlowingItem(*item);
  // 0.15 em of 12 points: 36 twips more for each of the two blanks.
  EXPECT_EQ(Count(rtf, "{\\expndtw36  }"), 2) << rtf;
  EXPECT_EQ(rtf.find("X \\uc1"), std::string::npos) << rtf;
  struct Case {
    const char *rtf;
    const char *widened;
  } cases[] = {
      {"\\fs20 {a \\uc1\\u4760X}", "\\fs20 {a \\uc1\\u4760X}"},       // after a Latin letter, not at the run's start
      {"\\fs20 { \\uc1\\u4760X}", "\\fs20 {{\\expndtw30  }\\uc1\\u4760X}"},
      {"\\fs20 {\\uc1\\u1055X \\uc1\\u1056X}", "\\fs20 {\\uc1\\u1055X \\uc1\\u1056X}"},  // Cyrillic keeps its blank
      {"\\fs20 {\\\\u4760X a}", "\\fs20 {\\\\u4760X a}"},           // an escaped backslash, then text
      {"\\b \\uc1\\u4760X", "\\b \\uc1\\u4760X"},                     // the delimiter of a control word
  };
  for (const Case &c : cases) EXPECT_EQ(WidenBlanksBesideEthiopic(c.rtf), c.widened) << c.rtf;
}

// Read back from LibreOffice's print, syllables set apart by single blanks
// in Abyssinica SIL ran together into one word.
TEST_F(FlowingWriter, EthiopicGlyphTableReadsAsSeparateSyllablesInTheWordProcessor) {
  if (!ProgramAvailable("soffice") || !ProgramAvailable("pdftotext")) GTEST_SKIP() << "soffice or pdftotext missing";
  if (!IsFontFaceInstalled("Abyssinica SIL")) GTEST_SKIP() << "Abyssinica SIL not installed";
  CRtfXmlText *item = Item({54, 133, 89, 157}, {"\\uc1\\u4760X \\uc1\\u4761X"}, 12);
  Piece(item, {88, 133, 110, 157}, {" \\uc1\\u4762X"}, 12);
  Piece(item, {109, 133, 130, 157}, {" \\uc1\\u4763X"}, 12);
  ScratchDir dir;
  WriteFile(dir.File("glyphs.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Abyssinica SIL;}}\\pard " +
                                        WriteFlowingItem(*item) + "\\par}");
  ProcessOptions options;
  options.timeoutSeconds = 240;
  ProcessResult soffice = RunProcess({"soffice", "-env:UserInstallation=file://" + dir.File("profile"), "--headless",
                                      "--convert-to", "pdf", "--outdir", dir.Path(), dir.File("glyphs.rtf")},
                                     options);
  ASSERT_TRUE(soffice.started);
  ProcessOptions capture;
  capture.captureOutput = true;
  ProcessResult text = RunProcess({"pdftotext", "-enc", "UTF-8", dir.File("glyphs.pdf"), "-"}, capture);
  ASSERT_EQ(text.exitCode, 0) << "no PDF from LibreOffice";
  EXPECT_NE(text.output.find("\u1298 \u1299 \u129a \u129b"), std::string::npos) << text.output;
}

TEST_F(FlowingWriter, SuperscriptSubscriptAndGaps) {
  CRtfXmlText base = {};
  base.m_rcBox = CRect(50, 100, 100, 130);
  base.m_nFontSize = 10;
  struct Case {
    CRect box;
    const char *text;
    int relation;
    int blanks;
  } cases[] = {
      {{101, 95, 106, 105}, "2", 1, 1},      // raised, starts 1 unit after
      {{101, 125, 106, 135}, "2", 2, 1},     // lowered
      {{105, 95, 110, 105}, "2", 0, 1},      // 5 units away: a gap, not a superscript
      {{101, 95, 130, 105}, "abcd", 0, 1},   // too long to be a superscript
      {{101, 110, 106, 120}, "2", 0, 1},     // within the line: neither
      {{90, 100, 130, 130}, "x", 0, 0},      // overlapping: no gap
  };
  for (const Case &c : cases) {
    CRtfXmlText *piece = MakeItem(c.box, {c.text});
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SuperSubRelation(*piece, base), c.relation);
    EXPECT_EQ(GapBlanks(*piece, base), c.blanks);
    delete piece;
  }
  // A linked footnote number counts as its visible text only.
  CRtfXmlText *linked = MakeItem({101, 95, 106, 105}, {"<#dsAnchor#http://x/~dsAnchor#>3</~dsAnchor#>"});
  EXPECT_EQ(SuperSubRelation(*linked, base), 1);
  delete linked;
}

TEST_F(FlowingWriter, SuperscriptIsRaisedAndEnlargedAndKeepsTheWordSpaceAfterIt) {
  CRtfXmlText *item = Item({50, 100, 100, 130}, {"x"});
  Piece(item, {101, 95, 106, 105}, {"2"}, 7);
  Piece(item, {140, 100, 180, 130}, {"y"});
  Piece(item, {180, 100, 200, 130}, {"z"});
  std::string rtf = WriteFlowingItem(*item);
  EXPECT_NE(rtf.find("{\\super \\fs19\\up12\\cf0\\f0\\charscalex100 {2}}"), std::string::npos) << rtf;
  // The gap after the superscript is a word space, in blanks of the
  // superscript's size (34 units at size 7: 10 blanks); touching pieces get none.
  EXPECT_NE(rtf.find("{2}}{          }\\fs20"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{y}\\fs20\\cf0\\f0\\charscalex100 {z}"), std::string::npos) << rtf;
}

TEST_F(FlowingWriter, LabelBesideStackedLinesIsATwoCellTable) {
  CRtfXmlText *label = Item({100, 100, 112, 110}, {"1."});
  Piece(label, {130, 100, 400, 115}, {"first line"});
  Piece(label, {130, 117, 380, 132}, {"second line"});
  Piece(label, {130, 134, 390, 149}, {"third line"});
  ASSERT_TRUE(IsTable(*label));
  label->m_nStartY = 100;
  CRtfCell table(*label, 50);
  EXPECT_EQ(table.RowCount(), 3);
  std::string cells = table.WriteCells();
  // Label cell first, then the rows; each cell has its own boundary.
  EXPECT_EQ(Count(cells, "\\cellx"), 2);
  EXPECT_LT(cells.find("{1.}"), cells.find("{first line}"));
  EXPECT_EQ(Count(cells, "\\intbl"), 4);
  EXPECT_NE(cells.find("\\cellx847 "), std::string::npos) << cells;  // (112 - 50) twips

  // Written through the item paragraph: a table row, flag set.
  TFlowPosition pos{50, 100};
  std::string rtf = WriteItemParagraph(*label, pos, m_page);
  EXPECT_EQ(rtf.rfind("{\\trowd\\trleft683\\trkeep", 0), 0u) << rtf;
  EXPECT_NE(label->m_nLayoutFlags & kItemWrittenAsTable, 0u);
  EXPECT_EQ(rtf.substr(rtf.size() - 5), "\\row}");
}

TEST_F(FlowingWriter, TableTestAndRowsEdgeCases) {
  // One merged item is never a table.
  CRtfXmlText *one = Item({100, 100, 112, 110}, {"1."});
  Piece(one, {130, 100, 400, 115}, {"line"});
  EXPECT_FALSE(IsTable(*one));

  // Lines overlapping by more than half end in one row: not written as a table.
  CRtfXmlText *same = Item({100, 100, 112, 110}, {"*"});
  Piece(same, {130, 100, 400, 115}, {"a"});
  Piece(same, {140, 104, 380, 116}, {"b"});
  ASSERT_TRUE(IsTable(*same));
  CRtfCell oneRow(*same, 0);
  EXPECT_EQ(oneRow.RowCount(), 1);
  std::string flowing = WriteFlowingItem(*same);
  EXPECT_EQ(same->m_nLayoutFlags & kItemWrittenAsTable, 0u);
  EXPECT_NE(flowing.find("{*}"), std::string::npos);

  // A key inside the rows' range: no key cell.
  CRtfXmlText *inside = Item({130, 90, 400, 105}, {"top line"});
  Piece(inside, {200, 107, 210, 115}, {"k"});
  Piece(inside, {130, 120, 400, 135}, {"next"});
  Piece(inside, {130, 140, 400, 155}, {"last"});
  ASSERT_TRUE(IsTable(*inside));
  CRtfCell noKey(*inside, 0);
  std::string cells = noKey.WriteCells();
  EXPECT_EQ(Count(cells, "\\cell"), Count(cells, "\\cellx") * 2);  // one \cellx per \cell
  EXPECT_EQ(Count(cells, "\\cellx"), 1);
  EXPECT_EQ(cells.find("{k}"), std::string::npos);
  // The item under test is one of the stacked lines and keeps its words.
  EXPECT_NE(cells.find("{top line}"), std::string::npos) << cells;
}

TEST_F(FlowingWriter, RotatedTextShape) {
  CRtfXmlText *item = Item({100, 200, 112, 300}, {"caf\xe9 \\uc1\\u8364X"});
  item->m_nDirection = 270;
  CRect rc = RotatedTextRect(*item);
  EXPECT_EQ(rc, CRect(1366, 2733, 1530, 4099));
  std::string shape = WriteRotatedText(*item);
  EXPECT_NE(shape.find("\\shpleft1366\\shptop2733\\shpright1530\\shpbottom4099"), std::string::npos);
  EXPECT_NE(shape.find("{\\sp{\\sn shapeType}{\\sv 136}}"), std::string::npos);
  EXPECT_NE(shape.find("{\\sp{\\sn rotation}{\\sv 0}}"), std::string::npos);
  EXPECT_NE(shape.find("{\\sp{\\sn gtextUNICODE}{\\sv caf\\u233? \\u8364?}}"), std::string::npos) << shape;
  EXPECT_EQ(shape.find("23592960"), std::string::npos);

  // Shape ids count up by one per text shape.
  std::smatch m1, m2;
  std::string second = WriteRotatedText(*item);
  ASSERT_TRUE(std::regex_search(shape, m1, std::regex("\\\\shplid(\\d+)")));
  ASSERT_TRUE(std::regex_search(second, m2, std::regex("\\\\shplid(\\d+)")));
  EXPECT_EQ(std::stoi(m2[1]), std::stoi(m1[1]) + 1);
  EXPECT_GE(std::stoi(m1[1]), 1);

  // Angles are written within -180..180 degrees.
  EXPECT_EQ(ShapeRotation(0), 0);
  EXPECT_EQ(ShapeRotation(90), 270L * 65536 - 360L * 65536);
  EXPECT_EQ(ShapeRotation(270), 90L * 65536);
}

TEST_F(FlowingWriter, FormOfTheItemDependsOnPageRotation) {
  CRtfXmlText *upright = Item({100, 100, 200, 120}, {"upright"});
  CRtfXmlText *turned = Item({100, 200, 112, 300}, {"turned"});
  turned->m_nDirection = 270;
  TFlowPosition pos;
  EXPECT_EQ(WriteItem(*upright, pos).find("\\shp"), std::string::npos);
  EXPECT_NE(WriteItem(*turned, pos).find("\\shp"), std::string::npos);
  // On a page turned by 90 degrees, direction 0 is turned text; it keeps its
  // box as a shape rather than being dropped.
  m_page.SetRotation(90);
  std::string rtf = WriteItem(*upright, pos);
  EXPECT_NE(rtf.find("\\shpleft1366\\shptop1366\\shpright2733\\shpbottom1639"), std::string::npos) << rtf;
  CRtfXmlText orphan;
  EXPECT_EQ(WriteItem(orphan, pos), "");
}

}  // namespace
