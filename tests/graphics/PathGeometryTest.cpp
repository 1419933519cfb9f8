// Path lines of a drawing to freeform shape geometry.
#include <gtest/gtest.h>

#include "graphics/PathGeometry.h"
#include "rtf/RtfShpObject.h"

namespace {

const double kIdentity[6] = {1, 0, 0, 1, 0, 0};

// The y axis is flipped against the page height: the start point (0,0) becomes page point (0,792).
// Vertices are given in twips relative to the box's top-left corner. With the box top at 742, the
// start point lies 50 units down and is written as (0,683). The point x = 100 is written as 1366.
TEST(PathGeometry, ClosedStrokedTriangleRepeatsTheFirstPoint) {
  CRtfLine line;
  line.m_nPageHeight = 792;
  TSubpathGeometry g;
  ASSERT_TRUE(ConvertSubpath("0 0 m\n100 0 l\n100 50 l\nh\n", kIdentity, "S", line, 0, g));
  // (0,792) (100,792) (100,742) then the first point twice.
  EXPECT_EQ(g.strVertices, "8;5;(0,683);(1366,683);(1366,0);(0,683);(0,683);");
  // The segment list is compared as a whole string; the closed triangle and the filled path below
  // share the value 24577.
  EXPECT_EQ(g.strSegments, "2;12;16384;45824;1;45824;1;45824;1;45824;1;45824;24577;32768");
  // A zero here means no further subpath follows in the drawing text.
  EXPECT_EQ(g.nNextLine, 0u);
  EXPECT_FALSE(g.bDrawAsLine);
  // The drawing rectangle in page units, the returned box in twips.
  EXPECT_EQ(line.m_nLeft, 0);
  EXPECT_EQ(line.m_nTop, 742);
  EXPECT_EQ(line.m_nRight, 100);
  EXPECT_EQ(line.m_nBottom, 792);
  // The box edges scale by the same factor as the vertices: 100 units give 1366 and 792 units give
  // 10823.
  EXPECT_EQ(g.nLeft, 0);
  EXPECT_EQ(g.nTop, UnitsToTwips(742));
  EXPECT_EQ(g.nRight, 1366);
  EXPECT_EQ(g.nBottom, 10823);
}

// No page height is set here, so the default line's height applies; a later test shows that
// default is 792. Without "h" or a fill, the two points are written once each, and the 10-unit
// length becomes 136 twips.
TEST(PathGeometry, OpenStrokeIsNotClosed) {
  CRtfLine line;
  TSubpathGeometry g;
  ASSERT_TRUE(ConvertSubpath("10 10 m\n20 10 l\n", kIdentity, "S", line, 0, g));
  EXPECT_EQ(g.strVertices, "8;2;(0,0);(136,0);");
  EXPECT_EQ(g.strSegments, "2;5;16384;45824;1;45824;32768");
}

TEST(PathGeometry, TwoMovesGiveTwoSubpathsAndTheLastOneSetsTheRectangle) {
  CRtfLine line;
  TSubpathGeometry g;
  const std::string path = "0 0 m\n10 0 l\n0 100 m\n0 300 l\n";
  ASSERT_TRUE(ConvertSubpath(path, kIdentity, "S", line, 0, g));
  EXPECT_EQ(g.nNextLine, 2u);
  EXPECT_EQ(line.m_nTop, 792);
  ASSERT_TRUE(ConvertSubpath(path, kIdentity, "S", line, g.nNextLine, g));
  EXPECT_EQ(g.nNextLine, 0u);
  EXPECT_EQ(line.m_nTop, 492);
  EXPECT_EQ(line.m_nBottom, 692);
}

// A fill closes the path without "h": three points give five vertices. The 1.5 scale makes x 100
// into 150 and the top 1188 - 150 = 1038.
TEST(PathGeometry, FilledPathIsClosedAndMatrixIsApplied) {
  CRtfLine line;
  line.m_nPageHeight = 1188;
  const double scale[6] = {1.5, 0, 0, 1.5, 0, 0};
  TSubpathGeometry g;
  ASSERT_TRUE(ConvertSubpath("0 0 m\n100 0 l\n100 100 l\n", scale, "f", line, 0, g));
  EXPECT_EQ(g.strVertices.rfind("8;5;", 0), 0u);
  EXPECT_NE(g.strSegments.find("24577"), std::string::npos);
  EXPECT_EQ(line.m_nRight, 150);
  EXPECT_EQ(line.m_nTop, 1038);
}

// The curve is split into twenty points after the start point, which gives a count of 21. Its
// highest point at t = 0.5 is 0.375·100 + 0.375·100 = 75.
TEST(PathGeometry, CurveBecomesTwentyPoints) {
  CRtfLine line;
  TSubpathGeometry g;
  ASSERT_TRUE(ConvertSubpath("0 0 m\n0 100 100 100 100 0 c\n", kIdentity, "S", line, 0, g));
  EXPECT_EQ(g.strVertices.rfind("8;21;", 0), 0u);
  EXPECT_EQ(line.m_nRight, 100);
  EXPECT_EQ(line.m_nTop, 792 - 75);  // the curve's top at t = 0.5
  // A curve without a start point adds nothing.
  EXPECT_FALSE(ConvertSubpath("0 100 100 100 100 0 c\n", kIdentity, "S", line, 0, g));
}

// Each case gives "x y w h re", the matrix a b c d, the rotation, whether the shape must be drawn
// as a line, and the expected box in page units. The 1.5-high rectangle counts as thin, while the
// 30-high one does not. Negative width and height give the same box as the positive ones. d = -1
// moves y 20..50 to page y 812..842.
TEST(PathGeometry, RectanglesAndTheDrawAsLineMark) {
  struct Case {
    const char *path;
    double a, b, c, d;
    int rotation;
    bool thin;
    int left, top, right, bottom;
  } cases[] = {
      {"10 20 100 1.5 re", 1, 0, 0, 1, 0, true, 10, 771, 110, 772},
      {"10 20 100 30 re", 1, 0, 0, 1, 0, false, 10, 742, 110, 772},
      {"110 50 -100 -30 re", 1, 0, 0, 1, 0, false, 10, 742, 110, 772},
      {"10 20 100 30 re", 1, 0, 0, -1, 0, false, 10, 812, 110, 842},
      {"10 20 100 2 re", 0, 1, 1, 0, 90, true, 20, 782, 22, 882},
  };
  for (const Case &c : cases) {
    CRtfLine line;
    // The rotation is set before conversion because it changes the resulting box.
    line.m_nRotation = c.rotation;
    const double m[6] = {c.a, c.b, c.c, c.d, 0, 0};
    TSubpathGeometry g;
    ASSERT_TRUE(ConvertSubpath(c.path, m, "f", line, 0, g)) << c.path;
    EXPECT_EQ(g.bDrawAsLine, c.thin) << c.path;
    EXPECT_EQ(g.strVertices.rfind("8;5;", 0), 0u) << c.path;
    EXPECT_EQ(line.m_nLeft, c.left) << c.path;
    EXPECT_EQ(line.m_nTop, c.top) << c.path;
    EXPECT_EQ(line.m_nRight, c.right) << c.path;
    EXPECT_EQ(line.m_nBottom, c.bottom) << c.path;
  }
}

TEST(PathGeometry, NothingToDraw) {
  CRtfLine line;
  TSubpathGeometry g;
  EXPECT_FALSE(ConvertSubpath("", kIdentity, "S", line, 0, g));
  EXPECT_FALSE(ConvertSubpath("1 0 0 1 0 0 cm\n0 w\n", kIdentity, "f", line, 0, g));
  EXPECT_EQ(g.nNextLine, 0u);
  EXPECT_FALSE(ConvertSubpath("0 0 m\n", kIdentity, "S", line, 5, g));
}

}  // namespace
