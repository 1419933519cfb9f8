/*
 * Converts intermediate XML files to RTF through CRtfDocument and checks the written text in each
 * layout mode, the page breaks and section setup of later pages, font family keywords, an output
 * that cannot be created and the layout mode codes. Convert follows the order the document needs:
 * create it from XML, set and open the output, choose the mode, then read and write each page. It
 * destroys the document before reading the file back.
 */
#include <gtest/gtest.h>

#include "driver/ConvertPara.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfPage.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

// Expected start of the file written from one-page.xml: font table, colour table, document
// information and view settings.
const char *kHeader =
    "{\\rtf\\ansi\\deff0\\ansicpg1252\r\n"
    "{\\fonttbl\r\n{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
    "{\\info{\\author John}{\\operator kw}}\r\n"
    "\\jexpand\\viewkind1\\viewscale100\r\n";

std::string Convert(const std::string &xml, const std::string &rtf, uint8_t mode, int pages) {
  auto doc = CRtfDocument::CreateFromXml(xml);
  if (!doc) return "no document";
  g_para.m_strSlot[kSlotRtfPath] = rtf;
  doc->SetOutputPath(rtf);
  if (!doc->OpenOutput()) return "no output";
  doc->SetLayoutMode(mode);
  for (int page = 1; page <= pages; ++page) {
    doc->ReadPage(page);
    // Flag 1 marks the first page and 2 the last; a one-page document passes 3.
    doc->WritePage((page == 1 ? 1 : 0) | (page == pages ? 2 : 0));
  }
  doc.reset();
  return ReadFile(rtf);
}

TEST(Document, OnePageInFramesIsHeaderPaperSetupFramesAndClose) {
  ScratchDir dir;
  std::string rtf = Convert(TestData("one-page.xml"), dir.File("out.rtf"), kLayoutFrames, 1);
  // Frames mode places each text at an absolute page position, turns the link into a HYPERLINK
  // field and escapes braces in the text.
  std::string expected = std::string(kHeader) +
      "\\paperw12545\\paperh16235\\margl683\\margr136\\margt683\\margb136\r\n"
      "\\pard \\pvpg\\phpg\\posx1475\\posy1475\\absw3143\\absh314\\nowrap "
      "\\fs24\\cf1\\f1\\charscalex100\\b {Tom & Jerry}\\b0 \\par"
      "\\pard \\pvpg\\phpg\\posx1366\\posy2049\\absw4714\\absh235\\nowrap "
      "\\fs20\\cf0\\f0\\charscalex100 {see {\\field{\\*\\fldinst{HYPERLINK \"http://example.com/\"}}"
      "{\\fldrslt {here}}} a\\{b\\}}\\par"
      "\\pard\\plain\\sl-20\\slmult0\\fs2\\par"  // anchor paragraph of the frames
      "}";
  EXPECT_EQ(rtf, expected);
}

TEST(Document, StyledAndPlainModes) {
  ScratchDir dir;
  std::string styled = Convert(TestData("one-page.xml"), dir.File("s.rtf"), kLayoutStyled, 1);
  EXPECT_NE(styled.find("\\margb136\r\n\\pard \\fs24\\cf1\\f1\\charscalex100\\b {Tom & Jerry}\\b0 \\par\\pard "),
            std::string::npos);
  std::string plain = Convert(TestData("one-page.xml"), dir.File("p.rtf"), kLayoutPlain, 1);
  // Plain mode keeps only the font and the words; the link becomes its shown text.
  EXPECT_NE(plain.find("\\pard \\f0 {see here a\\{b\\}}\\par}"), std::string::npos);
}

TEST(Document, LaterPagesGetPageBreakAndSectionSetup) {
  ScratchDir dir;
  std::string rtf = Convert(TestData("pages-1-2-4.xml"), dir.File("out.rtf"), kLayoutStyled, 4);
  // The first page sets the document's paper and margins; later pages set theirs per section with
  // the sxn keywords.
  EXPECT_NE(rtf.find("\\paperw32458\\paperh32458\\margl683\\margr683\\margt683\\margb136\r\n\\pard "),
            std::string::npos);
  EXPECT_NE(rtf.find("\\par\\pard\\sect\\sectd\\sbkpage\\pgwsxn12545\\pghsxn16235\\marglsxn683"
                     "\\margrsxn136\\margtsxn683\\margbsxn136\\pard \\fs24"),
            std::string::npos);
  // Page 3 is missing: only its page break is written.
  EXPECT_NE(rtf.find("{page two}\\par\\pard\\sect\\sectd\\sbkpage\\pard\\sect\\sectd\\sbkpage\\pgwsxn"),
            std::string::npos);
  EXPECT_EQ(rtf.back(), '}');
  // Only the first page written sets the paper.
  EXPECT_EQ(rtf.find("\\paperw", rtf.find("\\paperw") + 1), std::string::npos);
}

TEST(Document, HeaderWithoutInformationAndUnknownFamilies) {
  ScratchDir dir;
  WriteFile(dir.File("x.xml"),
            "<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">\n"
            "<page pnumber=\"1\">\n"
            "\t<fontspec id=\"0\" size=\"10\" family=\"LiberationSans-Bold\" color=\"#000000\">\n"
            "</page>\n</pdf2xml>\n");
  std::string rtf = Convert(dir.File("x.xml"), dir.File("x.rtf"), kLayoutFrames, 1);
  EXPECT_EQ(rtf.find("{\\info"), std::string::npos);
  // A face without a family keyword: the blank follows the number directly.
  EXPECT_NE(rtf.find("{\\f1 Liberation Sans;}"), std::string::npos);
  // A page without content writes no page setup.
  EXPECT_EQ(rtf.find("\\paperw"), std::string::npos);
  // The last 26 characters are the view settings line and the closing brace: 10 + 13 + 2 + 1.
  EXPECT_EQ(rtf.substr(rtf.size() - 26), "\\viewkind1\\viewscale100\r\n}");
}

TEST(Document, FamilyKeywordsAreWholeNameMatches) {
  CRtfDocument doc;
  CRtfFile file(&doc);
  // Case does not matter, since WINGDINGS 2 matches, but the whole name must: a trailing blank
  // gives no keyword, and so does an unlisted name.
  EXPECT_EQ(file.FamilyKeyword("Arial"), "\\fswiss");
  EXPECT_EQ(file.FamilyKeyword("WINGDINGS 2"), "\\ftech");
  EXPECT_EQ(file.FamilyKeyword("Arial Narrow "), "");
  EXPECT_EQ(file.FamilyKeyword("Courier New"), "");
}

TEST(Document, OutputThatCannotBeCreatedFails) {
  auto doc = CRtfDocument::CreateFromXml(TestData("one-page.xml"));
  ASSERT_TRUE(doc);
  doc->SetOutputPath("/nonexistent-folder/x.rtf");
  EXPECT_FALSE(doc->OpenOutput());
  // Pages can still be read and written; nothing goes anywhere.
  EXPECT_TRUE(doc->ReadPage(1));
  // 3 marks this page as both the first and the last.
  EXPECT_TRUE(doc->WritePage(3));
}

TEST(Document, LayoutModeCodes) {
  CRtfDocument doc;
  // A new document writes to local.rtf until SetOutputPath is called.
  EXPECT_EQ(doc.OutputPath(), "local.rtf");
  for (int code : {0, 1, 2, 3, 4, 255}) {
    doc.SetLayoutMode(static_cast<uint8_t>(code));
    // Codes 0 to 3 are kept; any larger code falls back to 0.
    EXPECT_EQ(doc.LayoutMode(), code <= 3 ? code : 0);
  }
}

}  // namespace
