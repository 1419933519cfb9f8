// Drawings and rotated-text shapes are written into the first-page header of
// their page's section, where LibreOffice draws them behind the text; pictures
// stay in the page's text.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "platform/Process.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfShpObject.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

// Three letter-size pages (918 x 1188 units) of upright text; page 2 also
// holds a label turned to run downward (a rotated-text shape).
const char *kThreePages =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">\n"
    "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" protation=\"0\">\n"
    "\t<fontspec id=\"0\" size=\"12\" family=\"Times New Roman\" alternate=\"\" color=\"#000000\">\n"
    "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">\n"
    "<text top=\"100\" left=\"50\" width=\"500\" height=\"20\" font=\"0\" direction=\"1\" toc=\"0\" Angle=\"0\">\n"
    "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" "
    "cLeading=\"+0000.00\">WWWW MMMM WWWW MMMM WWWW MMMM WWWW MMMM\n"
    "</text>\n"
    "</page>\n"
    "<page pnumber=\"2\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" protation=\"0\">\n"
    "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">\n"
    "<text top=\"100\" left=\"50\" width=\"500\" height=\"20\" font=\"0\" direction=\"1\" toc=\"0\" Angle=\"0\">\n"
    "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" "
    "cLeading=\"+0000.00\">second page text\n"
    "</text>\n"
    "<text top=\"600\" left=\"850\" width=\"20\" height=\"200\" font=\"0\" direction=\"3\" toc=\"0\" Angle=\"0\">\n"
    "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" "
    "cLeading=\"+0000.00\">label\n"
    "</text>\n"
    "<page pnumber=\"3\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" protation=\"0\">\n"
    "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">\n"
    "<text top=\"100\" left=\"50\" width=\"500\" height=\"20\" font=\"0\" direction=\"1\" toc=\"0\" Angle=\"0\">\n"
    "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" "
    "cLeading=\"+0000.00\">WWWW MMMM WWWW MMMM WWWW MMMM WWWW MMMM\n"
    "</text>\n"
    "</page>\n"
    "</pdf2xml>\n";

// A mid-grey box over the first line of a page: x 30..420, y 90..138 units
// (20..280 by 60..92 points).
const char *kGreyBox = "[1.5 0 0 1.5 0 0] cm\n0.5 g\n20 700 260 32 re\nf\n";

// Converts the three pages in flowing mode; page `boxPage` gets the grey box.
std::string WriteThreePages(const ScratchDir &dir, const std::string &rtf, int boxPage) {
  WriteFile(dir.File("three.xml"), kThreePages);
  auto doc = CRtfDocument::CreateFromXml(dir.File("three.xml"));
  if (!doc) return "no document";
  doc->SetOutputPath(rtf);
  if (!doc->OpenOutput()) return "no output";
  doc->SetLayoutMode(kLayoutFlowing);
  TPageGraphics graphics;
  auto box = std::make_unique<CRtfLine>();
  box->m_strDrawing = kGreyBox;
  graphics.push_back(std::move(box));
  for (int page = 1; page <= 3; ++page) {
    doc->ReadPage(page);
    if (page == boxPage) doc->AddPageGraphics(graphics);
    doc->WritePage((page == 1 ? 1 : 0) | (page == 3 ? 2 : 0));
  }
  doc.reset();
  return ReadFile(rtf);
}

bool StartsAt(const std::string &text, size_t at, const std::string &what) {
  return at != std::string::npos && text.compare(at, what.size(), what) == 0;
}

size_t Count(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BehindTextHeader, ShapesGoIntoTheFirstPageHeaderOfTheirPage) {
  ScratchDir dir;
  std::string rtf = WriteThreePages(dir, dir.File("three.rtf"), 1);
  const std::string header1 = "\\titlepg\\headery0{\\headerf\\pard\\plain\\sl-20\\slmult0\\fs2 \r\n{\\shp{\\*\\shpinst";
  const std::string followHeader = "\\par}{\\header\\pard\\plain\\sl-20\\slmult0\\fs2 \\par}";
  size_t first = rtf.find(header1), paper = rtf.find("\\paperw12545");
  ASSERT_NE(first, std::string::npos) << rtf;
  // Page 1: the header with the box, then the paper setup and the text.
  EXPECT_NE(rtf.find(followHeader + "\\paperw12545\\paperh16235"), std::string::npos) << rtf;
  EXPECT_LT(first, paper);
  EXPECT_NE(rtf.find("\\shpfhdr1\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid"), std::string::npos);
  EXPECT_EQ(rtf.find("\\shpfhdr0"), std::string::npos);
  EXPECT_NE(rtf.find("{\\sp{\\sn fBehindDocument}{\\sv 1}}", first), std::string::npos);

  // Page 2 has no drawing but its rotated label: a header of its own, after
  // the page break and before its section setup, and no shape in its text.
  size_t page2 = rtf.find("\\pard\\sect\\sectd\\sbkpage");
  ASSERT_NE(page2, std::string::npos);
  EXPECT_TRUE(StartsAt(rtf, page2, "\\pard\\sect\\sectd\\sbkpage\\titlepg\\headery0{\\headerf\\pard"))
      << rtf.substr(page2);
  EXPECT_NE(rtf.find("{\\sp{\\sn shapeType}{\\sv 136}}", page2), std::string::npos);
  size_t page2Text = rtf.find("\\pgwsxn", page2);
  EXPECT_NE(rtf.find(followHeader + "\\pgwsxn12545", page2), std::string::npos) << rtf.substr(page2);
  EXPECT_EQ(rtf.find("{\\shp", page2Text), std::string::npos);
  // Page 3 has no shape: its own header is not written.
  EXPECT_EQ(Count(rtf, "{\\headerf"), 2u);
  EXPECT_EQ(rtf.back(), '}');
}

TEST(BehindTextHeader, PageWithoutShapesAfterAHeaderKeepsItsBodyAtTheTopMargin) {
  ScratchDir dir;
  auto doc = CRtfDocument::CreateFromXml(TestData("pages-1-2-4.xml"));
  ASSERT_TRUE(doc);
  doc->SetOutputPath(dir.File("out.rtf"));
  ASSERT_TRUE(doc->OpenOutput());
  doc->SetLayoutMode(kLayoutStyled);
  TPageGraphics graphics;
  auto box = std::make_unique<CRtfLine>();
  box->m_strDrawing = kGreyBox;
  graphics.push_back(std::move(box));
  for (int page = 1; page <= 4; ++page) {
    doc->ReadPage(page);
    if (page == 2) doc->AddPageGraphics(graphics);
    doc->WritePage((page == 1 ? 1 : 0) | (page == 4 ? 2 : 0));
  }
  doc.reset();
  std::string rtf = ReadFile(dir.File("out.rtf"));
  const std::string pageBreak = "\\pard\\sect\\sectd\\sbkpage";
  size_t page2 = rtf.find(pageBreak), page3 = rtf.find(pageBreak, page2 + 1), page4 = rtf.find(pageBreak, page3 + 1);
  ASSERT_NE(page4, std::string::npos) << rtf;
  // Page 1, before any shape, has no header; page 2 has the box's header.
  EXPECT_EQ(rtf.substr(0, page2).find("\\header"), std::string::npos);
  EXPECT_TRUE(StartsAt(rtf, page2, pageBreak + "\\titlepg\\headery0{\\headerf")) << rtf.substr(page2);
  // Page 3 is missing: its page break alone. Page 4 inherits the empty running
  // header, which is set at the top edge so that the text starts at the margin.
  EXPECT_EQ(page4, page3 + pageBreak.size());
  EXPECT_TRUE(StartsAt(rtf, page4, pageBreak + "\\headery0\\pgwsxn")) << rtf.substr(page4);
  EXPECT_EQ(Count(rtf, "{\\shp"), 1u);
}

// Grey pixels and dark (text) pixels inside a rectangle of a PGM page.
struct TInk {
  int nGrey = 0, nDark = 0;
};

TInk InkIn(const std::string &pgm, int left, int top, int right, int bottom) {
  TInk ink;
  int width = 0, height = 0, maxValue = 0, used = 0;
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &width, &height, &maxValue, &used) != 3) return ink;
  size_t data = static_cast<size_t>(used) + 1;
  if (pgm.size() < data + static_cast<size_t>(width) * height) return ink;
  for (int y = top; y < bottom && y < height; ++y)
    for (int x = left; x < right && x < width; ++x) {
      auto v = static_cast<unsigned char>(pgm[data + static_cast<size_t>(y) * width + x]);
      if (v > 100 && v < 160) ++ink.nGrey;
      else if (v < 60) ++ink.nDark;
    }
  return ink;
}

TEST(BehindTextHeader, LibreOfficeDrawsTheBoxBehindTheTextOnItsPageOnly) {
  if (!ProgramAvailable("soffice") || !ProgramAvailable("pdftoppm")) GTEST_SKIP() << "soffice or pdftoppm missing";
  ScratchDir dir;
  std::string rtf = dir.File("three.rtf");
  // Page 2: in the body, LibreOffice would draw the box over the text there.
  ASSERT_EQ(WriteThreePages(dir, rtf, 2).rfind("{\\rtf", 0), 0u);
  ProcessOptions options;
  options.timeoutSeconds = 240;
  RunProcess({"soffice", "-env:UserInstallation=file://" + dir.File("profile"), "--headless", "--convert-to", "pdf",
              "--outdir", dir.Path(), rtf},
             options);
  // Without anti-aliasing, text is black on white: grey pixels are the box's.
  ProcessResult pages = RunProcess(
      {"pdftoppm", "-r", "72", "-gray", "-aa", "no", "-aaVector", "no", dir.File("three.pdf"), dir.File("page")},
      options);
  ASSERT_EQ(pages.exitCode, 0) << "no PDF from LibreOffice";
  // 72 dpi: one pixel per point. The box spans 20..280 x 60..92.
  TInk box = InkIn(ReadFile(dir.File("page-2.pgm")), 20, 60, 280, 92);
  EXPECT_GT(box.nGrey, 260 * 32 / 2) << "the box is not in place";
  EXPECT_GT(box.nDark, 20) << "the box hides the text";
  TInk next = InkIn(ReadFile(dir.File("page-3.pgm")), 0, 0, 612, 792);
  EXPECT_EQ(next.nGrey, 0) << "the box is repeated on the next page";
}

}  // namespace
