// The graphics pass on PDFs drawn by Ghostscript: recording while the page is
// written as PostScript, cutting out and rasterising the pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/GraphicsFilter.h"
#include "graphics/GraphicsPSOutputDev.h"
#include "graphics/PageGraphicsPass.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace kavi_test;

namespace {

class PageGraphicsPassTest : public ::testing::Test {
protected:
  void SetUp() override { g_pageGraphics.clear(); }
  void TearDown() override { g_pageGraphics.clear(); }

  // Writes the page and records its graphics, without running the filter.
  void RecordPage(PDFDoc &doc, int page, const std::string &psPath) {
    CGraphicsPSOutputDev device(psPath, &doc, page, 300, 300, 1.5);
    ASSERT_TRUE(device.isOk());
    doc.displayPage(&device, page, 108, 108, 0, false, true, false);
  }

  TempFolder dir;
};

TEST_F(PageGraphicsPassTest, RecordsDrawingsAndRasterisesThePicture) {
  std::string pdf = dir / "page.pdf";
  ASSERT_TRUE(MakeGraphicsPdf(pdf, {RuleBoxImagePage("100 120 translate 80 40 scale")}));
  auto doc = OpenPdf(pdf);
  ASSERT_TRUE(doc);
  std::string ps = dir / "page.ps";
  ASSERT_EQ(RunPageGraphicsPass(*doc, 1, 1.5, ps, "jpeg"), 0);

  auto drawings = ObjectsOfKind<CRtfLine>(kShapeDrawing);
  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  ASSERT_EQ(drawings.size(), 2u);
  ASSERT_EQ(pictures.size(), 1u);
  // Painting order: box, rule, picture.
  EXPECT_EQ(drawings[0]->m_nSeq, 0);
  EXPECT_EQ(drawings[1]->m_nSeq, 1);
  EXPECT_EQ(drawings[1]->m_nKindSeq, 1);
  EXPECT_EQ(pictures[0]->m_nSeq, 2);
  EXPECT_EQ(pictures[0]->m_nKindSeq, 0);

  const std::string &box = drawings[0]->m_strDrawing;
  EXPECT_NE(box.find(" cm\n[] 0 d\n"), std::string::npos) << box;
  EXPECT_NE(box.find("0 0 1 rg\n"), std::string::npos) << box;
  EXPECT_NE(box.find(" re\nf\n"), std::string::npos) << box;
  const std::string &rule = drawings[1]->m_strDrawing;
  // Setting the grey stroke leaves the blue fill colour.
  EXPECT_NE(rule.find("0 0 1 rg\n0 G\n"), std::string::npos) << rule;
  EXPECT_NE(rule.find(" m\n"), std::string::npos) << rule;
  EXPECT_EQ(rule.substr(rule.size() - 2), "S\n") << rule;

  CRtfImage &picture = *pictures[0];
  // Matrices are recorded at 108 dots per inch.
  EXPECT_EQ(picture.GetTag1(), "[120 0 0 60 150 180]");
  EXPECT_EQ(picture.m_nPage, 1);
  EXPECT_EQ(picture.m_nPlacement, 5);
  EXPECT_EQ(picture.m_fA, 120);
  EXPECT_EQ(picture.m_fD, 60);
  EXPECT_EQ(picture.m_dX, 150);
  EXPECT_EQ(picture.m_dY, 180);
  EXPECT_EQ(picture.m_strImageFile, dir / "page-1/imagefile1.jpeg");
  std::string jpeg = ReadText(picture.m_strImageFile);
  EXPECT_EQ(JpegSize(jpeg), std::make_pair(8, 4));
  EXPECT_EQ(picture.m_strHexFile, dir / "page-1/imagefile1.txt");
  EXPECT_EQ(ReadText(picture.m_strHexFile).size(), 2 * jpeg.size());
  // Only the image file and its hex text stay in the picture folder.
  int files = 0;
  for (auto &entry : std::filesystem::directory_iterator(dir / "page-1")) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(PageGraphicsPassTest, TheMarkNamesEachPictureBeforeItsImage) {
  std::string pdf = dir / "two.pdf";
  std::string page = RuleBoxImagePage("100 120 translate 80 40 scale") + "gsave 10 200 translate 16 8 scale\n" +
                     MarkedImagePostScript() + "grestore\n";
  ASSERT_TRUE(MakeGraphicsPdf(pdf, {page}));
  auto doc = OpenPdf(pdf);
  ASSERT_TRUE(doc);
  std::string ps = dir / "two.ps";
  RecordPage(*doc, 1, ps);
  std::string text = ReadText(ps);
  size_t first = text.find("%KaviImage 0 [80 0 0 40 100 120]\n");
  size_t second = text.find("%KaviImage 1 [16 0 0 8 10 200]\n");
  ASSERT_NE(first, std::string::npos) << text.substr(text.find("%%EndPageSetup"));
  ASSERT_NE(second, std::string::npos);
  // Each mark comes before its own image data and after the previous one's.
  size_t firstData = text.find("%-EOD-", first);
  EXPECT_LT(firstData, second);
  EXPECT_NE(text.find("%-EOD-", second), std::string::npos);
  // No text drawing is written.
  EXPECT_EQ(text.find(" Tj\n", text.find("%%EndPageSetup")), std::string::npos);
}

// The picture's samples come out the way the page shows them.
TEST_F(PageGraphicsPassTest, PicturesKeepTheirOrientation) {
  struct Case {
    const char *placement;
    int width, height;
    char topLeft, bottomRight;
  } cases[] = {
      {"100 120 translate 80 40 scale", 8, 4, 'r', 'g'},
      // Drawn upside down on the page: the red sample is at the bottom left.
      {"100 160 translate 80 -40 scale", 8, 4, 'b', 'b'},
  };
  for (const Case &c : cases) {
    g_pageGraphics.clear();
    std::string pdf = dir / "orient.pdf";
    ASSERT_TRUE(MakeGraphicsPdf(pdf, {RuleBoxImagePage(c.placement)}));
    auto doc = OpenPdf(pdf);
    ASSERT_TRUE(doc);
    ASSERT_EQ(RunPageGraphicsPass(*doc, 1, 1.5, dir / "orient.ps", "ppm"), 0);
    auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
    ASSERT_EQ(pictures.size(), 1u);
    Ppm ppm = ReadPpm(ReadText(pictures[0]->m_strImageFile));
    ASSERT_EQ(ppm.width, c.width) << c.placement;
    ASSERT_EQ(ppm.height, c.height) << c.placement;
    EXPECT_EQ(ppm.At(0, 0), c.topLeft) << c.placement;
    EXPECT_EQ(ppm.At(ppm.width - 1, ppm.height - 1), c.bottomRight) << c.placement;
    if (c.topLeft == 'b') {
      EXPECT_EQ(ppm.At(0, ppm.height - 1), 'r');
      EXPECT_EQ(ppm.At(ppm.width - 1, 0), 'g');
    }
  }
}

TEST_F(PageGraphicsPassTest, ARotatedPictureIsLeftOutAndReported) {
  std::string pdf = dir / "turned.pdf";
  std::string page = RuleBoxImagePage("200 100 translate 90 rotate 80 40 scale") +
                     "gsave 10 200 translate 16 8 scale\n" + MarkedImagePostScript() + "grestore\n";
  ASSERT_TRUE(MakeGraphicsPdf(pdf, {page}));
  auto doc = OpenPdf(pdf);
  ASSERT_TRUE(doc);
  EXPECT_EQ(RunPageGraphicsPass(*doc, 1, 1.5, dir / "turned.ps", "jpeg"), kFilterRotatedPicture);
  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_TRUE(pictures[0]->m_strImageFile.empty());
  EXPECT_EQ(pictures[0]->m_nPlacement, 0);
  // The picture after it is still made.
  EXPECT_EQ(JpegSize(ReadText(pictures[1]->m_strImageFile)), std::make_pair(8, 4));
}

// A picture placed a quarter turn to the left comes out turned on a page of
// its turned size.
TEST_F(PageGraphicsPassTest, QuarterTurnTransformTurnsThePicture) {
  std::string pdf = dir / "quarter.pdf";
  ASSERT_TRUE(MakeGraphicsPdf(pdf, {RuleBoxImagePage("200 100 translate 90 rotate 80 40 scale")}));
  auto doc = OpenPdf(pdf);
  ASSERT_TRUE(doc);
  std::string ps = dir / "quarter.ps";
  RecordPage(*doc, 1, ps);
  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  ASSERT_EQ(pictures.size(), 1u);
  // The page filter leaves turned pictures out; the picture file itself is
  // made from the placement in the mark, so pretend the picture is upright.
  pictures[0]->m_strTag1 = "[0 0 0 0 0 0]";
  TGraphicsJob job;
  CGraphicsFilter filter(ps, 1, "ppm", job);
  filter.Attach(&g_pageGraphics);
  ASSERT_EQ(filter.Run(0), 0);
  EXPECT_EQ(pictures[0]->m_nPlacement, 4);
  Ppm ppm = ReadPpm(ReadText(pictures[0]->m_strImageFile));
  ASSERT_EQ(ppm.width, 4);
  ASSERT_EQ(ppm.height, 8);
  // Turned left: the first sample goes to the bottom left, the last to the top right.
  EXPECT_EQ(ppm.At(0, 7), 'r');
  EXPECT_EQ(ppm.At(3, 0), 'g');
  EXPECT_EQ(ppm.At(0, 0), 'b');
}

}  // namespace

namespace {

// The device defines ICC-based colour spaces by name on the page; the cut-out
// picture must carry the definition, or its samples lose their colours.
TEST_F(PageGraphicsPassTest, PicturesInNamedColourSpacesKeepTheirColours) {
  const std::string profilePath = "/usr/share/color/icc/ghostscript/srgb.icc";
  std::string profile = ReadText(profilePath);
  if (profile.empty()) GTEST_SKIP() << "no sRGB profile at " << profilePath;
  // 4 x 2 indexed samples: red first, green last, blue between.
  std::string samples = std::string("\x00\x02\x02\x02\x02\x02\x02\x01", 8);
  std::string pdf = BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 5 0 R"
      " /Resources << /XObject << /Im1 4 0 R >> /ColorSpace << /CS0 [/ICCBased 6 0 R] >> >> >>",
      PdfStream("/Type /XObject /Subtype /Image /Width 4 /Height 2 /BitsPerComponent 8"
             " /ColorSpace [/Indexed [/ICCBased 6 0 R] 2 <ff0000 00ff00 0000ff>]",
             samples),
      // A fill in the profile's space first: the image then names the space.
      PdfStream("", "/CS0 cs 0 0 1 sc 10 10 20 20 re f q 80 0 0 40 100 100 cm /Im1 Do Q"),
      PdfStream("/N 3", profile),
  });
  WriteText(dir / "icc.pdf", pdf);
  auto doc = OpenPdf(dir / "icc.pdf");
  ASSERT_TRUE(doc);
  ASSERT_EQ(RunPageGraphicsPass(*doc, 1, 1.5, dir / "icc.ps", "ppm"), 0);
  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  ASSERT_EQ(pictures.size(), 1u);
  Ppm ppm = ReadPpm(ReadText(pictures[0]->m_strImageFile));
  ASSERT_EQ(ppm.width, 4);
  ASSERT_EQ(ppm.height, 2);
  EXPECT_EQ(ppm.At(0, 0), 'r');
  EXPECT_EQ(ppm.At(1, 0), 'b');
  EXPECT_EQ(ppm.At(3, 1), 'g');
}

}  // namespace

namespace {

// A stencil mask paints in the fill colour set before it.
TEST_F(PageGraphicsPassTest, ImageMasksPaintInTheirFillColour) {
  std::string page = "<< /PageSize [300 300] >> setpagedevice\n"
                     "1 0 0 setrgbcolor gsave 100 120 translate 80 40 scale\n"
                     "8 4 true [8 0 0 -4 0 4] <ff00ff00> imagemask grestore\n";
  ASSERT_TRUE(MakeGraphicsPdf(dir / "mask.pdf", {page}));
  auto doc = OpenPdf(dir / "mask.pdf");
  ASSERT_TRUE(doc);
  ASSERT_EQ(RunPageGraphicsPass(*doc, 1, 1.5, dir / "mask.ps", "ppm"), 0);
  auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->GetTag2(), "/DeviceRGB {} cs\n[1 0 0] sc\n");
  Ppm ppm = ReadPpm(ReadText(pictures[0]->m_strImageFile));
  ASSERT_EQ(ppm.width, 8);
  ASSERT_EQ(ppm.height, 4);
  EXPECT_EQ(ppm.At(0, 0), 'r');
  EXPECT_EQ(ppm.At(7, 2), 'r');
  EXPECT_EQ(ppm.At(3, 1), '?');  // unpainted: white
}

}  // namespace
