// Drawings and pictures as RTF shapes.
#include <gtest/gtest.h>

#include "rtf/RtfPage.h"
#include "rtf/RtfShapes.h"
#include "rtf/RtfShpObject.h"
#include "tests/common/Fixtures.h"

using namespace kavi_test;

namespace {

class RtfShapesTest : public ::testing::Test {
protected:
  // Every test draws on a 612 by 792 page.
  RtfShapesTest() : page(1, nullptr) { page.SetRect(0, 0, 612, 792); }

  // Builds a drawing from its text and returns its shapes.
  std::string Shapes(const std::string &text, CRtfLine *keep = nullptr) {
    // Without keep, a throwaway line is used; passing keep lets a test read the box, rotation and
    // paint operator afterwards.
    CRtfLine local;
    CRtfLine &line = keep ? *keep : local;
    line.m_strDrawing = text;
    line.BuildShapes(&page);
    return line.m_strShapes;
  }

  CRtfPage page;
};

std::string Prop(const std::string &shapes, const std::string &name) {
  std::string key = "{\\sn " + name + "}{\\sv ";
  size_t at = shapes.find(key);
  if (at == std::string::npos) return "<none>";
  at += key.size();
  return shapes.substr(at, shapes.find('}', at) - at);
}

// Colours pack red + green·256 + blue·65536. Grey 0.5 gives 127 per channel (127·65793 = 8355711),
// while RgbColour's 0.5 gives 128. Cyan 1 leaves red at 0 and green and blue at 255.
TEST(ShapeColours, OperatorsGiveRtfColourNumbers) {
  EXPECT_EQ(GreyColour(0.5), 8355711);
  EXPECT_EQ(GreyColour(1), 16777215);
  EXPECT_EQ(GreyColour(0), 0);
  EXPECT_EQ(RgbColour(0, 0, 1), 16711680);
  EXPECT_EQ(RgbColour(1, 0.5, 0), 255 + 128 * 256);
  EXPECT_EQ(CmykColour(0, 0, 0, 1), 0);
  EXPECT_EQ(CmykColour(1, 0, 0, 0), 255 * 256 + 255 * 65536);
}

TEST_F(RtfShapesTest, StateLinesSetWidthColoursAndDashing) {
  std::string shapes = Shapes("[1.5 0 0 1.5 0 0] cm\n[3 2] 0 d\n0 i\n2 w\n0.5 g\n0 0 1 RG\n10 10 m\n100 10 l\nS\n");
  // 25400 is 2 × 12700, from the "2 w" width before the 1.5 scale.
  EXPECT_EQ(Prop(shapes, "lineWidth"), "25400");
  EXPECT_EQ(Prop(shapes, "lineColor"), "16711680");
  EXPECT_EQ(Prop(shapes, "lineDashing"), "6");
  EXPECT_EQ(Prop(shapes, "fFilled"), "0");
  EXPECT_EQ(Prop(shapes, "fillColor"), "<none>");
  // The vertices are scaled: the 90-unit stroke becomes 135 units, written as 1844 twips.
  EXPECT_EQ(Prop(shapes, "pVerticies"), "8;2;(0,0);(1844,0);");
  // In a stroke, fLine 1 is written directly before lineColor.
  EXPECT_NE(shapes.find("{\\sp{\\sn fLine}{\\sv 1}}{\\sp{\\sn lineColor}{\\sv 16711680}}"), std::string::npos);
  // An empty dash array gives dashing 0.
  EXPECT_EQ(Prop(Shapes("[] 0 d\n0 0 m\n5 5 l\nS\n"), "lineDashing"), "0");
}

TEST_F(RtfShapesTest, FillsAndTheirSpecialCases) {
  std::string fill = Shapes("[1.5 0 0 1.5 0 0] cm\n0.5 g\n0 0 100 50 re\nf\n");
  EXPECT_EQ(Prop(fill, "fFilled"), "1");
  EXPECT_EQ(Prop(fill, "fillColor"), "8355711");
  EXPECT_EQ(Prop(fill, "lineWidth"), "<none>");
  // A plain fill turns the outline off and writes lineColor 0.
  EXPECT_NE(fill.find("{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn lineColor}{\\sv 0}}"), std::string::npos);

  // A white even-odd fill produces nothing; white with "f" does.
  EXPECT_EQ(Shapes("1 g\n0 0 100 50 re\nf*\n"), "");
  EXPECT_NE(Shapes("1 g\n0 0 100 50 re\nf\n"), "");

  // "Sf" fills.
  std::string sf = Shapes("0 0 1 rg\n0 0 m\n10 0 l\n10 10 l\nSf\n");
  EXPECT_EQ(Prop(sf, "fFilled"), "1");
  EXPECT_EQ(Prop(sf, "fillColor"), "16711680");
  EXPECT_NE(sf.find("{\\sp{\\sn fLine}{\\sv 0}}"), std::string::npos);

  // A thin rectangle is drawn as a line in the fill colour.
  std::string thin = Shapes("0.5 g\n0 0 100 1 re\nf\n");
  // A rectangle 1 unit high is drawn as a line in the fill colour.
  EXPECT_NE(thin.find("{\\sp{\\sn fLine}{\\sv 1}}{\\sp{\\sn lineColor}{\\sv 8355711}}"), std::string::npos);
}

// The clip rectangle before "W" yields no shape, so the two stroked subpaths give exactly two
// shapes. The last one, at y 20 scaled by 1.5, sets top 792 - 30 and right 15.
TEST_F(RtfShapesTest, ClipPathsAreDroppedAndSubpathsBecomeShapes) {
  CRtfLine line;
  std::string shapes = Shapes("0 0 600 700 re\nW\n[1.5 0 0 1.5 0 0] cm\n0 G\n0 0 m\n10 0 l\n0 20 m\n10 20 l\nS\n",
                              &line);
  size_t count = 0;
  for (size_t at = shapes.find("{\\shp{"); at != std::string::npos; at = shapes.find("{\\shp{", at + 1)) ++count;
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(line.m_strPaintOp, "S");
  // The last subpath's box, in page units.
  EXPECT_EQ(line.m_nTop, 792 - 30);
  EXPECT_EQ(line.m_nRight, 15);
  EXPECT_NE(shapes.find("\\shpz0"), std::string::npos);
}

// A line with no drawing text, or with no page, builds nothing, and the page height stays at its
// default. A page with an empty rectangle still builds and falls back to 612 by 792.
TEST_F(RtfShapesTest, DrawingsWithoutTextOrPageBuildNothing) {
  CRtfLine line;
  EXPECT_FALSE(line.BuildShapes(&page));
  line.m_strDrawing = "0 0 m\n1 1 l\nS\n";
  EXPECT_FALSE(line.BuildShapes(nullptr));
  EXPECT_EQ(line.m_nPageHeight, 792);
  CRtfPage empty(1, nullptr);
  empty.SetRect(0, 0, 0, 0);
  EXPECT_TRUE(line.BuildShapes(&empty));
  EXPECT_EQ(line.m_nPageWidth, 612);
  EXPECT_EQ(line.m_nPageHeight, 792);
  line.ClearShapes();
  EXPECT_TRUE(line.m_strShapes.empty());
  EXPECT_TRUE(line.m_strDrawing.empty());
}

// Each case pairs a matrix with the rotation the line takes from it; only the four shown matrices
// are covered.
TEST_F(RtfShapesTest, RotationComesFromTheMatrix) {
  struct Case {
    const char *cm;
    int rotation;
  } cases[] = {{"[0 1.5 1.5 0 0 0] cm", 90}, {"[0 1.5 0 0 0 0] cm", 270}, {"[0 0 0 1.5 0 0] cm", 180},
               {"[1.5 0 0 1.5 0 0] cm", 0}};
  for (const Case &c : cases) {
    CRtfLine line;
    Shapes(std::string(c.cm) + "\n0 0 m\n10 10 l\nS\n", &line);
    EXPECT_EQ(line.m_nRotation, c.rotation) << c.cm;
  }
}

// The picture's 200 by 100 matrix is placed at (50,600). Its left edge is 50 units, written as
// 683. Its top is 792 - 600 - 100 = 92 units, written as 1257, and its bottom is 192 units,
// written as 2623. absh and absw carry the page's 792 and 612 in twips, and \shpz3 comes from
// m_nSeq.
TEST_F(RtfShapesTest, PictureShapeAtItsPlace) {
  TempFolder dir;
  WriteText(dir / "imagefile1.jpeg", std::string("\xFF\xD8\xFF\xD9", 4));
  CRtfImage image;
  ASSERT_TRUE(image.SetImageFile(dir / "imagefile1.jpeg", false));
  const float abcd[4] = {200, 0, 0, 100};
  image.SetMatrix(abcd);
  image.SetPlacement(2);
  image.SetX(50);
  image.SetY(600);
  image.m_nSeq = 3;
  std::string rtf = image.WritePicture(&page);
  EXPECT_NE(rtf.find("\\shpleft683\\shptop1257\\shpright3416\\shpbottom2623\n"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\shpz3\\shpbxpage"), std::string::npos);
  EXPECT_NE(rtf.find("\\absh10823\\absw8363{\\sp{\\sn shapeType}{\\sv 75}}"), std::string::npos);
  // The image bytes appear as uppercase hex inside \pict.
  EXPECT_NE(rtf.find("{\\pict\n\\jpegblip\nFFD8FFD9}\n}}}}"), std::string::npos);
  EXPECT_EQ(rtf.rfind("{\\shp\n{\\*\\shpinst\n", 0), 0u);

  // The usual upright placement (code 5) puts the top at the picture's top too.
  image.SetPlacement(5);
  EXPECT_NE(image.WritePicture(&page).find("\\shptop1257"), std::string::npos);
}

// A picture with no file, an empty file or no page writes an empty string.
TEST_F(RtfShapesTest, PicturesWithoutImageWriteNothing) {
  TempFolder dir;
  CRtfImage none;
  EXPECT_EQ(none.WritePicture(&page), "");
  WriteText(dir / "empty.jpeg", "");
  CRtfImage empty;
  ASSERT_TRUE(empty.SetImageFile(dir / "empty.jpeg", false));
  EXPECT_EQ(empty.WritePicture(&page), "");
  EXPECT_EQ(empty.WritePicture(nullptr), "");
}

// The child process runs the drawing in a fresh process, so the first shape id written is 2028 and
// NextShapeId then returns 2029. The child's exit code carries the result back.
TEST(ShapeIds, TheFirstShapeOfTheProgramIs2028) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a fresh process, the first drawing written carries \shplid2028.
  EXPECT_EXIT(
      {
        CRtfPage page(1, nullptr);
        page.SetRect(0, 0, 612, 792);
        CRtfLine line;
        line.m_strDrawing = "0 0 m\n10 10 l\nS\n";
        line.BuildShapes(&page);
        std::exit(line.m_strShapes.find("\\shplid2028\\") != std::string::npos &&
                          NextShapeId() == 2029
                      ? 0
                      : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
