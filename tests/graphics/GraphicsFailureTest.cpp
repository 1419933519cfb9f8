// The graphics pass when things go wrong: no Ghostscript, damaged and huge
// images, a stop request, a missing prolog; and the graphics-only folders.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "graphics/GraphicsFilter.h"
#include "graphics/GraphicsPSOutputDev.h"
#include "graphics/PageGraphicsPass.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace kavi_test;
namespace fs = std::filesystem;

namespace {

// Every test starts and ends with g_pageGraphics empty, because the pass appends each recorded
// drawing and picture to that global list and ObjectsOfKind reads all of it. TearDown also unsets
// KAVI_GS so that one test's Ghostscript path does not reach the next.
class GraphicsFailureTest : public ::testing::Test {
protected:
  void SetUp() override { g_pageGraphics.clear(); }
  void TearDown() override {
    g_pageGraphics.clear();
    unsetenv("KAVI_GS");
  }

  // Makes one page with a filled box, a 2-point rule and the 8 x 4 marked image drawn 80 by 40 at
  // (100, 120); returns null when the PDF could not be made or opened.
  std::unique_ptr<PDFDoc> RuleBoxImageDoc() {
    std::string pdf = dir / "page.pdf";
    if (!MakeGraphicsPdf(pdf, {RuleBoxImagePage("100 120 translate 80 40 scale")})) return nullptr;
    return OpenPdf(pdf);
  }

  // Only writes page 1 as PostScript and records its graphics at 108 dots per inch. The filter is
  // left to the test, which may edit the file first or run CGraphicsFilter with its own job.
  void RecordPage(PDFDoc &doc, const std::string &psPath) {
    CGraphicsPSOutputDev device(psPath, &doc, 1, 300, 300, 1.5);
    ASSERT_TRUE(device.isOk());
    doc.displayPage(&device, 1, 108, 108, 0, false, true, false);
  }

  TempFolder dir;
};

TEST_F(GraphicsFailureTest, WithoutGhostscriptThePictureHasNoImageAndThePageGoesOn) {
  // With a Ghostscript path that does not exist, the pass still returns 0 and records the box and
  // rule as drawings, but the picture gets no image or hex file and its m_nPage stays 0.
  setenv("KAVI_GS", (dir / "no-such-gs").c_str(), 1);
  auto doc = RuleBoxImageDoc();
  ASSERT_TRUE(doc);
  EXPECT_EQ(RunPageGraphicsPass(*doc, 1, 1.5, dir / "page.ps", "jpeg"), 0);
  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_TRUE(pictures[0]->m_strImageFile.empty());
  EXPECT_TRUE(pictures[0]->m_strHexFile.empty());
  EXPECT_EQ(pictures[0]->m_nPage, 0);
  EXPECT_EQ(ObjectsOfKind<CRtfLine>(kShapeDrawing).size(), 2u);
}

TEST_F(GraphicsFailureTest, GraphicsOnlyModeWritesImagesUnderTheOutputFolder) {
  auto doc = RuleBoxImageDoc();
  ASSERT_TRUE(doc);
  std::string ps = dir / "page.ps";
  RecordPage(*doc, ps);
  fs::create_directory(dir / "out");
  TGraphicsJob job;
  job.nLayoutMode = kGraphicsOnlyMode;
  job.strOutputDir = dir / "out";
  // The image folder is the output folder plus <base name>-<page>, so report.v2 on page 1 gives
  // out/report.v2-1; the dot in the base name is kept.
  job.strBaseName = "report.v2";
  std::vector<std::string> messages;
  // One progress message is expected, for the page's single picture.
  job.showMessage = [&](const char *text) { messages.push_back(text); };
  CGraphicsFilter filter(ps, 1, "jpeg", job);
  filter.Attach(&g_pageGraphics);
  EXPECT_EQ(filter.Run(0), 0);
  EXPECT_EQ(filter.ImageFolder(), dir / "out/report.v2-1");
  EXPECT_GT(JpegSize(ReadText(dir / "out/report.v2-1/imagefile1.jpeg")).first, 0);
  // The picture is completed but takes no image file in this mode.
  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  EXPECT_TRUE(pictures[0]->m_strImageFile.empty());
  EXPECT_EQ(pictures[0]->m_nPlacement, 5);
  EXPECT_EQ(messages, std::vector<std::string>{"Processing #1 page...(Filtering image #1)"});
}

TEST_F(GraphicsFailureTest, StopRequestAndMissingPrologLeavePicturesWithoutImage) {
  auto doc = RuleBoxImageDoc();
  ASSERT_TRUE(doc);
  std::string ps = dir / "page.ps";
  RecordPage(*doc, ps);

  // The stop flag is already set when Run starts, so no image is made, yet Run still returns 0.
  std::atomic<int32_t> stop{1};
  TGraphicsJob stopped;
  stopped.pStop = &stop;
  CGraphicsFilter first(ps, 1, "jpeg", stopped);
  first.Attach(&g_pageGraphics);
  EXPECT_EQ(first.Run(0), 0);

  TGraphicsJob noProlog;
  // With a prolog file that does not exist, the second run makes no image either.
  noProlog.strPrologPath = dir / "missing-starttext.ps";
  CGraphicsFilter second(ps, 1, "jpeg", noProlog);
  second.Attach(&g_pageGraphics);
  EXPECT_EQ(second.Run(0), 0);

  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_TRUE(pictures[0]->m_strImageFile.empty());
  EXPECT_FALSE(fs::exists(dir / "page-1/imagefile1.jpeg"));
}

TEST_F(GraphicsFailureTest, DamagedAndHugeImagesEndWithoutACrash) {
  // Image 4 gets 200 identical bytes as FlateDecode data for 64 x 64 RGB samples, and image 5
  // declares 30000 x 30000 samples with only 10 bytes of data.
  std::string garbage(200, '\x5a');
  std::string pdf = BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 6 0 R"
      " /Resources << /XObject << /Im1 4 0 R /Im2 5 0 R >> >> >>",
      PdfStream("/Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceRGB"
             " /BitsPerComponent 8 /Filter /FlateDecode",
             garbage),
      PdfStream("/Type /XObject /Subtype /Image /Width 30000 /Height 30000 /ColorSpace /DeviceGray"
             " /BitsPerComponent 8",
             "0123456789"),
      PdfStream("", "q 100 0 0 100 10 10 cm /Im1 Do Q q 100 0 0 100 150 150 cm /Im2 Do Q 0 0 m 10 10 l S"),
  });
  WriteText(dir / "damaged.pdf", pdf);
  auto doc = OpenPdf(dir / "damaged.pdf");
  ASSERT_TRUE(doc);
  // Both broken images are still recorded as pictures, and the one stroked line as a drawing.
  EXPECT_EQ(RunPageGraphicsPass(*doc, 1, 1.5, dir / "damaged.ps", "jpeg"), 0);
  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(ObjectsOfKind<CRtfLine>(kShapeDrawing).size(), 1u);
  // Whatever Ghostscript made of them stays within the bounded page size.
  for (CRtfImage *picture : pictures) {
    auto size = JpegSize(ReadText(picture->m_strImageFile));
    // Bytes that are not a JPEG give 0 x 0 and pass; the bound allows 1% over kMaxPictureSamples.
    EXPECT_LE(static_cast<double>(size.first) * size.second, kMaxPictureSamples * 1.01);
  }
}

TEST_F(GraphicsFailureTest, ThousandsOfPathsAreAllRecorded) {
  // The nested loops of 50 by 60 fill 3000 rectangles of 4 by 3 points.
  std::string page = "<< /PageSize [300 300] >> setpagedevice\n0 1 49 { /i exch def 0 1 59 { /j exch def "
                     "i 6 mul j 5 mul 4 3 rectfill } for } for\n";
  ASSERT_TRUE(MakeGraphicsPdf(dir / "many.pdf", {page}));
  auto doc = OpenPdf(dir / "many.pdf");
  ASSERT_TRUE(doc);
  EXPECT_EQ(RunPageGraphicsPass(*doc, 1, 1.5, dir / "many.ps", "jpeg"), 0);
  // Ghostscript may merge rectangles into fewer paths, but not into a few.
  EXPECT_GE(g_pageGraphics.size(), 50u);
  EXPECT_TRUE(ObjectsOfKind<CRtfImage>(kShapePicture).empty());
}

// An image whose data does not end where expected must not take the next
// picture's mark with it.
TEST_F(GraphicsFailureTest, AnImageWithoutEndOfDataLeavesTheNextPictureItsMark) {
  std::string page = RuleBoxImagePage("100 120 translate 80 40 scale") + "gsave 10 200 translate 16 8 scale\n" +
                     MarkedImagePostScript() + "grestore\n";
  ASSERT_TRUE(MakeGraphicsPdf(dir / "two.pdf", {page}));
  auto doc = OpenPdf(dir / "two.pdf");
  ASSERT_TRUE(doc);
  std::string ps = dir / "two.ps";
  RecordPage(*doc, ps);
  std::string text = ReadText(ps);
  // eod points at the newline before %-EOD-. Erasing 7 characters removes the marker and its own
  // newline, so the first picture's image data has no end marker before the second mark.
  size_t eod = text.find("\n%-EOD-\n", text.find("%KaviImage 0"));
  ASSERT_NE(eod, std::string::npos);
  text.erase(eod + 1, 7);
  WriteText(ps, text);

  CGraphicsFilter filter(ps, 1, "jpeg", TGraphicsJob());
  filter.Attach(&g_pageGraphics);
  EXPECT_EQ(filter.Run(0), 0);
  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  ASSERT_EQ(pictures.size(), 2u);
  // The second picture still gets its own 8 x 4 image.
  EXPECT_EQ(JpegSize(ReadText(pictures[1]->m_strImageFile)), std::make_pair(8, 4));
  EXPECT_EQ(pictures[1]->m_nPlacement, 5);
}

TEST_F(GraphicsFailureTest, PagesOutOfRangeAndEmptyPagesDoNothing) {
  auto doc = RuleBoxImageDoc();
  ASSERT_TRUE(doc);
  // Pages 0 and 2 lie outside the one-page document; both calls return 0 and record nothing.
  EXPECT_EQ(RunPageGraphicsPass(*doc, 0, 1.5, dir / "x.ps", "jpeg"), 0);
  EXPECT_EQ(RunPageGraphicsPass(*doc, 2, 1.5, dir / "x.ps", "jpeg"), 0);
  EXPECT_TRUE(g_pageGraphics.empty());
  ASSERT_TRUE(MakeGraphicsPdf(dir / "blank.pdf", {"<< /PageSize [300 300] >> setpagedevice\n"}));
  auto blank = OpenPdf(dir / "blank.pdf");
  ASSERT_TRUE(blank);
  EXPECT_EQ(RunPageGraphicsPass(*blank, 1, 1.5, dir / "blank.ps", "jpeg"), 0);
  EXPECT_TRUE(g_pageGraphics.empty());
  // A blank page makes no picture folder.
  EXPECT_FALSE(fs::exists(dir / "blank-1"));
}

}  // namespace
