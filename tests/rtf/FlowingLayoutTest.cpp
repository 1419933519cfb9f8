// The flowing-text layout from intermediate files written here: kept and
// dropped items, line groups, sections of columns, and malformed pages.

#include <gtest/gtest.h>

#include <chrono>

#include "rtf/RtfDocument.h"
#include "rtf/RtfFlowingText.h"
#include "rtf/RtfFont.h"
#include "rtf/RtfLayout.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfSection.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

int Count(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

struct XmlText {
  int top, left, width, height;
  std::string text;
  int direction = 1;
};

std::string PageXml(const std::vector<XmlText> &items, int rotation = 0) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
      "<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">\n"
      "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" "
      "protation=\"" + std::to_string(rotation) + "\">\n"
      "\t<fontspec id=\"0\" size=\"10\" family=\"Times-Roman\" alternate=\"\" color=\"#000000\">\n"
      "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">\n";
  for (const XmlText &t : items) {
    xml += "<text top=\"" + std::to_string(t.top) + "\" left=\"" + std::to_string(t.left) + "\" width=\"" +
           std::to_string(t.width) + "\" height=\"" + std::to_string(t.height) + "\" font=\"0\" direction=\"" +
           std::to_string(t.direction) + "\" toc=\"0\" Angle=\"0\">\n";
    xml += "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" "
           "cLeading=\"+0000.00\">" + t.text + "\n</text>\n";
  }
  xml += "</page>\n</pdf2xml>\n";
  return xml;
}

class FlowingLayout : public ::testing::Test {
protected:
  // Reads the page in flowing mode; the page stays for inspection.
  CRtfPage *Read(const std::vector<XmlText> &items, int rotation = 0) {
    WriteFile(m_dir.File("page.xml"), PageXml(items, rotation));
    m_doc = CRtfDocument::CreateFromXml(m_dir.File("page.xml"));
    if (!m_doc) return nullptr;
    m_doc->SetLayoutMode(kLayoutFlowing);
    m_doc->ReadPage(1);
    return m_doc->CurrentPage();
  }
  std::string Text() { return m_doc->PageText(1 | 2); }

  ScratchDir m_dir;
  std::unique_ptr<CRtfDocument> m_doc;
};

// A two-column body under a title, with a footer across the page.
std::vector<XmlText> TwoColumnPage() {
  std::vector<XmlText> items{{100, 300, 300, 24, "Title of the paper"}};
  for (int i = 0; i < 5; ++i) {
    items.push_back({200 + 18 * i, 75, 380, 15, "left" + std::to_string(i)});
    items.push_back({201 + 18 * i, 480, 380, 15, "right" + std::to_string(i)});
  }
  items.push_back({1100, 440, 60, 15, "page 7"});  // across both columns
  return items;
}

TEST_F(FlowingLayout, TwoColumnBodyBecomesAColumnSection) {
  CRtfPage *page = Read(TwoColumnPage());
  ASSERT_TRUE(page);
  TRtfFlowingText &flow = page->m_flowingText;
  ASSERT_EQ(flow.Count(), 3);  // title, two columns, footer
  auto *node = flow.Head();
  EXPECT_EQ(node->m_pData->m_columns.Count(), 1);
  EXPECT_EQ(node->m_pNext->m_pData->m_columns.Count(), 2);
  EXPECT_EQ(node->m_pNext->m_pData->m_columns.First()->m_items.Count(), 5);
  EXPECT_EQ(FlowLayoutSummary(*page), 1);

  std::string rtf = Text();
  EXPECT_NE(rtf.find("\\cols2\\colno1\\colw"), std::string::npos);
  // Reading order: the whole left column, then the right one, then the footer.
  size_t lastLeft = rtf.find("{left4}"), firstRight = rtf.find("{right0}"), footer = rtf.find("{page 7}");
  ASSERT_NE(footer, std::string::npos);
  EXPECT_LT(lastLeft, firstRight);
  EXPECT_LT(firstRight, footer);
  EXPECT_EQ(Count(rtf, "\\pard\\sect\\sectd\\sbknone"), 2);
  // Lines of the last column may run into the margin instead of wrapping;
  // lines of the first one stop at the next column.
  EXPECT_NE(rtf.find("\\ri0\\sl-368\\slmult0 \\fs20\\cf0\\f0\\charscalex100 {left0}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\ri-12545\\sl-382\\slmult0 \\fs20\\cf0\\f0\\charscalex100 {right0}"), std::string::npos);
  // Column widths fill the width between the margins: 918 - 50 - 10 units.
  std::string defs = rtf.substr(rtf.find("\\cols2"));
  int w1 = std::stoi(defs.substr(defs.find("\\colw") + 5));
  int w2 = std::stoi(defs.substr(defs.find("\\colw", defs.find("\\colno2")) + 5));
  EXPECT_NEAR(w1 + w2, Twips(858), 2);
}

TEST_F(FlowingLayout, NumberedHeadingInAColumnKeepsTheColumns) {
  std::vector<XmlText> items = TwoColumnPage();
  items.pop_back();
  // "2 Heading" in the right column, 16 units between number and title (4 blanks).
  items.push_back({291, 75, 380, 15, "left5"});
  items.push_back({292, 480, 9, 15, "2"});
  items.push_back({292, 505, 120, 15, "Heading"});
  items.push_back({309, 75, 380, 15, "left6"});
  items.push_back({310, 480, 380, 15, "right6"});
  CRtfPage *page = Read(items);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->m_flowingText.Count(), 2);
  EXPECT_EQ(page->m_flowingText.Last()->m_columns.Count(), 2);
  std::string rtf = Text();
  EXPECT_NE(rtf.find("{2}{    }\\fs20\\cf0\\f0\\charscalex100 {Heading}"), std::string::npos) << rtf;
}

TEST_F(FlowingLayout, TableRowInsideAColumnStaysInThatColumn) {
  std::vector<XmlText> items = TwoColumnPage();
  items.pop_back();
  // A row of two cells in the right column, level with a left-column line
  // (1 unit above the bottom of the section so far).
  items.push_back({287, 75, 380, 15, "left5"});
  items.push_back({287, 480, 40, 15, "cellA"});
  items.push_back({287, 700, 60, 15, "cellB"});
  CRtfPage *page = Read(items);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->m_flowingText.Count(), 2);
  std::string rtf = Text();
  size_t a = rtf.find("{cellA}"), b = rtf.find("{cellB}");
  ASSERT_NE(b, std::string::npos);
  EXPECT_EQ(rtf.substr(a, b - a).find("\\par"), std::string::npos) << "one paragraph";
  EXPECT_NE(rtf.substr(a, b - a).find("{  "), std::string::npos) << "a gap group between the cells";
}

TEST_F(FlowingLayout, PiecesOfALineCloserThanTheirHeightAreOneParagraph) {
  // A line in two pieces under a full-width line: close pieces (a wide gap in
  // a code line, or a label) are one paragraph of the full-width section;
  // pieces further apart than their height (and than a label's 30 units)
  // start a section of two columns, whose first column would wrap the line.
  struct Case {
    int secondLeft, height;
    std::string first;
    int sections, columnsOfLast;
  } cases[] = {
      {425, 19, "<p class=cv321>", 1, 1},  // gap 10, height 19: a code line
      {430, 15, "<p class=cv321>", 1, 1},  // gap equal to the height
      {431, 15, "<p class=cv321>", 2, 2},  // gap 16 > height 15: two columns
      {440, 15, "1.2", 1, 1},              // a label, 25 units before its text
      {450, 15, "1.2", 2, 2},              // a label, but 35 units away
  };
  for (const Case &c : cases) {
    CRtfPage *page = Read({{100, 75, 700, c.height, "full width line"},
                           {130, 162, 253, c.height, c.first},
                           {130, c.secondLeft, 200, c.height, "tail"}});
    ASSERT_TRUE(page);
    SCOPED_TRACE(c.first + " at gap " + std::to_string(c.secondLeft - 415));
    ASSERT_EQ(page->m_flowingText.Count(), c.sections);
    EXPECT_EQ(page->m_flowingText.Last()->m_columns.Count(), c.columnsOfLast);
    if (c.columnsOfLast == 1) {
      std::string rtf = Text();
      size_t a = rtf.find(c.first.substr(0, 3)), b = rtf.find("{tail}");
      ASSERT_NE(b, std::string::npos);
      EXPECT_EQ(rtf.substr(a, b - a).find("\\par"), std::string::npos) << "one paragraph";
    }
  }
}

TEST_F(FlowingLayout, RowOfBlocksSetApartStartsANewSection) {
  // Three blocks of two lines side by side (an author list), then a second
  // row of three blocks: set apart by half a line or more it is a section of
  // its own, read after the first row; closer, the rows continue the columns.
  struct Case {
    int secondRowTop;
    int sections;
  } cases[] = {{140, 2}, {132, 2}, {131, 1}, {128, 1}};  // lines end at 126, half a line is 6
  for (const Case &c : cases) {
    std::vector<XmlText> items;
    for (int row = 0; row < 2; ++row)
      for (int line = 0; line < 2; ++line)
        for (int block = 0; block < 3; ++block)
          items.push_back({(row ? c.secondRowTop : 100) + 14 * line, 100 + 250 * block, 150, 12,
                           "r" + std::to_string(row) + "b" + std::to_string(block) + "l" + std::to_string(line)});
    CRtfPage *page = Read(items);
    ASSERT_TRUE(page);
    SCOPED_TRACE("second row at " + std::to_string(c.secondRowTop));
    ASSERT_EQ(page->m_flowingText.Count(), c.sections);
    EXPECT_EQ(page->m_flowingText.Last()->m_columns.Count(), 3);
    std::string rtf = Text();
    size_t firstRowEnd = rtf.find("{r0b2l1}"), secondRowStart = rtf.find("{r1b0l0}");
    ASSERT_NE(secondRowStart, std::string::npos);
    EXPECT_EQ(firstRowEnd < secondRowStart, c.sections == 2);
  }
}

TEST_F(FlowingLayout, ColumnThatStartedIndentedTakesLinesFurtherLeft) {
  // The right column's first line is indented (a continued entry); its next
  // lines start 20 units further left, still right of the left column's text.
  CRtfPage *page = Read({{100, 75, 380, 15, "left0"},
                         {100, 500, 360, 15, "right0"},
                         {118, 75, 380, 15, "left1"},
                         {118, 480, 380, 15, "right1"},
                         {136, 480, 380, 15, "right2"}});
  ASSERT_TRUE(page);
  ASSERT_EQ(page->m_flowingText.Count(), 1);
  CRtfSection *section = page->m_flowingText.First();
  ASSERT_EQ(section->m_columns.Count(), 2);
  EXPECT_EQ(section->m_columns.Last()->m_items.Count(), 3);
  EXPECT_EQ(section->m_columns.Last()->m_rc.left, 480);
}

TEST_F(FlowingLayout, BodyUnderAHeaderWithPageNumberIsNotPutInANarrowColumn) {
  // The header makes two columns ending at 850; lines reaching 855 would wrap there.
  CRtfPage *page = Read({{60, 75, 125, 15, "Chapter 2"},
                         {60, 850, 10, 15, "5"},
                         {100, 75, 780, 15, "body line one"},
                         {118, 75, 780, 15, "body line two"}});
  ASSERT_TRUE(page);
  ASSERT_EQ(page->m_flowingText.Count(), 2);
  EXPECT_EQ(page->m_flowingText.Last()->m_columns.Count(), 1);
  EXPECT_EQ(page->m_flowingText.Last()->m_columns.First()->m_items.Count(), 2);
}

TEST_F(FlowingLayout, RotatedPageFlowsItsOwnDirectionAndKeepsTheOther) {
  CRtfPage *page = Read({{100, 75, 200, 15, "reads upright", 4}, {300, 75, 200, 15, "turned", 1}}, 90);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->FirstList().Count(), 1);
  EXPECT_EQ(page->SecondList().Count(), 1);
  std::string rtf = Text();
  EXPECT_NE(rtf.find("\\pard\\li341\\ri0"), std::string::npos) << rtf;  // 25 units right of the margin
  EXPECT_NE(rtf.find("{\\sv turned}"), std::string::npos) << rtf;
}

TEST_F(FlowingLayout, OneColumnPageHasSummaryZeroAndJoinsTouchingPieces) {
  CRtfPage *page = Read({{100, 75, 200, 15, "Hello"}, {100, 280, 100, 15, "world"}, {130, 75, 400, 15, "next"}});
  ASSERT_TRUE(page);
  EXPECT_EQ(FlowLayoutSummary(*page), 0);
  ASSERT_EQ(page->FirstList().Count(), 2);  // "world" joined to "Hello"
  CRtfXmlText *first = page->m_pOrderedItems->First();
  ASSERT_TRUE(first->HasMergedItems());
  EXPECT_EQ(first->m_rcLayout, CRect(75, 100, 380, 115));
  std::string rtf = Text();
  EXPECT_NE(rtf.find("{Hello}{ }\\fs20\\cf0\\f0\\charscalex100 {world}\\par"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\cols"), std::string::npos);
  EXPECT_EQ(rtf.substr(rtf.size() - 4), "\\par");
}

TEST_F(FlowingLayout, KernedPiecesStayOnOneLine) {
  // "T" reaches under the centre of "r": a kerned pair, not two lines.
  CRtfPage *page = Read({{94, 81, 250, 10, "Conference"}, {94, 781, 7, 10, "T"}, {94, 786, 52, 10, "rovato"}});
  ASSERT_TRUE(page);
  std::string rtf = Text();
  EXPECT_NE(rtf.find("{T}\\fs20\\cf0\\f0\\charscalex100 {rovato}"), std::string::npos) << rtf;
}

TEST_F(FlowingLayout, TextDrawnTwiceOrHiddenIsNotKept) {
  CRtfPage *page = Read({{100, 75, 200, 15, "twice"},
                         {100, 75, 200, 15, "twice"},
                         {101, 80, 180, 14, "hidden"},
                         {300, 75, 200, 15, "kept"}});
  ASSERT_TRUE(page);
  std::string rtf = Text();
  EXPECT_EQ(Count(rtf, "{twice}"), 1);
  EXPECT_EQ(rtf.find("{hidden}"), std::string::npos);
  EXPECT_NE(rtf.find("{kept}"), std::string::npos);
}

TEST_F(FlowingLayout, ItemsAreOrderedByTopEvenWhenDrawnLast) {
  CRtfPage *page = Read({{400, 75, 200, 15, "third"}, {100, 75, 200, 15, "first"}, {250, 75, 200, 15, "second"}});
  ASSERT_TRUE(page);
  std::string rtf = Text();
  EXPECT_LT(rtf.find("{first}"), rtf.find("{second}"));
  EXPECT_LT(rtf.find("{second}"), rtf.find("{third}"));
}

TEST_F(FlowingLayout, TurnedTextIsSetApartAndWrittenAsShape) {
  CRtfPage *page = Read({{100, 75, 200, 15, "upright"}, {200, 30, 12, 100, "sideways", 3}});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->SecondList().Count(), 1);
  std::string rtf = Text();
  size_t shape = rtf.find("{\\sp{\\sn gtextUNICODE}{\\sv sideways}}");
  EXPECT_NE(shape, std::string::npos) << rtf;
  // Behind the text: in the page's first-page header, before the page's text.
  EXPECT_LT(rtf.find("{\\headerf"), shape);
  EXPECT_LT(shape, rtf.find("{upright}"));
}

TEST_F(FlowingLayout, MalformedPageEndsWithItsTextKept) {
  std::vector<XmlText> items{
      {-10, -40, 100, 15, "above"},       // partly outside, top left
      {2000, 75, 100, 15, "below"},       // below the page: dropped
      {300, 75, 0, 0, "empty"},           // zero-size box
      {320, 75, 100, 0, "flat"},          // zero height
      {300, -2000000000, 1000, 15, "far"},  // far left of the page
      {-2000000000, 75, 100, 15, "far"},    // far above
      {300, -1000000000, 2000000000, 15, "far"},  // wider than any page
  };
  for (int i = 0; i < 3000; ++i)
    items.push_back({400 + (i / 60) * 3, 75 + (i % 60) * 13, 2, 2, "x"});
  auto start = std::chrono::steady_clock::now();
  CRtfPage *page = Read(items);
  ASSERT_TRUE(page);
  std::string rtf = Text();
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NE(rtf.find("{above}"), std::string::npos);
  EXPECT_NE(rtf.find("{flat}"), std::string::npos);
  EXPECT_EQ(rtf.find("{below}"), std::string::npos);
  EXPECT_EQ(rtf.find("{far}"), std::string::npos);
  EXPECT_GE(Count(rtf, "{x}"), 3000);
  EXPECT_EQ(rtf.find("\\sl--"), std::string::npos);
  // A line of 60 pieces is one paragraph, not 60 columns.
  EXPECT_EQ(rtf.find("\\cols60"), std::string::npos);
  RecordProperty("seconds", std::to_string(seconds));
}

TEST(FlowingRepair, ZeroWidthBoxKeepsItsLeftEdge) {
  CRtfDocument doc;
  CRtfFont *font = new CRtfFont();
  font->SetName("Times-Roman");
  doc.FontTable().AddFont(font);
  CRtfXmlText *item = MakeItem({100, 50, 100, 50}, {"Some words"}, 12);
  item->m_pFontTable = &doc.FontTable();
  item->m_nFontNumber = doc.FontTable().NumberForId(0);
  RepairBox(*item);
  EXPECT_EQ(item->m_rcBox.left, 100);
  EXPECT_GT(item->m_rcBox.Width(), 40);
  EXPECT_GT(item->m_rcBox.Height(), 5);
  delete item;
}

}  // namespace
