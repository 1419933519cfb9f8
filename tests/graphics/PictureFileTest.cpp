// How a cut-out picture file places its image: orientation codes, the image
// transformation and the lines inserted before the marker lines.
#include <gtest/gtest.h>

#include "graphics/GraphicsFilter.h"

namespace {

// Builds a TMatrix6 in a b c d e f order; the translation defaults to zero, since only the signs
// of a to d matter in these tests.
TMatrix6 M(double a, double b, double c, double d, double e = 0, double f = 0) {
  TMatrix6 m;
  double v[6] = {a, b, c, d, e, f};
  for (int i = 0; i < 6; ++i) m.m[i] = v[i];
  return m;
}

// With a and d zero, the signs of b and c give 3, 4 or 7. A positive diagonal with zero b and c
// gives 5. A negative diagonal entry, or an off-diagonal value next to a non-zero diagonal, gives
// 2.
TEST(PictureFile, PlacementCodesFollowTheSignsOfTheMatrix) {
  struct Case {
    TMatrix6 m;
    int code;
  } cases[] = {
      {M(0, -50, 50, 0), 3},  {M(0, 50, -50, 0), 4},  {M(0, 50, 50, 0), 7},
      {M(0, 50, 50, 1), 2},   {M(120, 0, 0, 80), 5},   {M(120, 0, 0, -80), 2},
      {M(-120, 0, 0, 80), 2}, {M(120, 1, 0, 80), 2},
  };
  for (const Case &c : cases) EXPECT_EQ(PlacementCode(c.m), c.code) << c.m.m[0] << " " << c.m.m[1];
}

// Numbers missing from the text stay zero, so text with no numbers gives an all-zero matrix.
TEST(PictureFile, ParseMatrixTextReadsUpToSixNumbers) {
  TMatrix6 m = ParseMatrixText("[180 0 0 120 56.7 602.289]");
  EXPECT_EQ(m.m[0], 180);
  EXPECT_EQ(m.m[5], 602.289);
  TMatrix6 shortText = ParseMatrixText("[1 2");
  EXPECT_EQ(shortText.m[1], 2);
  EXPECT_EQ(shortText.m[2], 0);
  EXPECT_EQ(ParseMatrixText("garbage").m[0], 0);
}

// For an upright 120 by 80 image, the page size equals the matrix scale.
TEST(PictureFile, InsertsForEachOrientationCode) {
  TImageTransform upright = ImageTransformFor(M(120, 0, 0, 80), 120, 80);
  EXPECT_EQ(upright.pageWidth, 120);
  EXPECT_EQ(upright.pageHeight, 80);
  struct Case {
    int code;
    const char *pageSize, *orientation, *matrix;
  } cases[] = {
      {5, "120 80 false pdfSetup\n", "", "[120 0 -0 80 0 0] cm\n"},
      {2, "120 80 false pdfSetup\n", "", "[120 0 -0 80 0 0] cm\n"},
      {3, "80 120 false pdfSetup\n", "", "[0 -120 80 0 0 120] cm\n"},
      {7, "120 80 false pdfSetup\n", "90 rotate\n 0 -120 translate", "[0 -120 80 0 0 120] cm\n"},
  };
  for (const Case &c : cases) {
    TMarkerInserts inserts = MarkerInsertsFor(c.code, upright, 120);
    EXPECT_EQ(inserts.pageSize, c.pageSize) << c.code;
    EXPECT_EQ(inserts.orientation, c.orientation) << c.code;
    EXPECT_EQ(inserts.imageMatrix, c.matrix) << c.code;
  }
  // A quarter turn to the left: a page of the turned size, and the unit square
  // turned and moved back onto it.
  TImageTransform turned = ImageTransformFor(M(0, 50, -50, 0), 120, 80);
  // This matrix maps (x,y) to (80 - 80y, 120x), so (0,0) goes to (80,0) and (1,1) goes to (0,120),
  // inside the 80 by 120 page.
  TMarkerInserts inserts = MarkerInsertsFor(4, turned, 120);
  EXPECT_EQ(inserts.pageSize, "80 120 false pdfSetup\n");
  EXPECT_EQ(inserts.imageMatrix, "[0 120 -80 0 80 0] cm\n");
}

// A 40000 by 20000 image is shrunk so that its page area stays within kMaxPictureSamples (with a
// small float margin). The 2:1 ratio is kept, and a and d equal the page size so the image fills
// the page.
TEST(PictureFile, HugeImagesAreDrawnOnABoundedPage) {
  TImageTransform t = ImageTransformFor(M(100, 0, 0, 100), 40000, 20000);
  EXPECT_LE(t.pageWidth * t.pageHeight, kMaxPictureSamples * 1.0001);
  EXPECT_NEAR(t.pageWidth / t.pageHeight, 2.0, 1e-9);
  EXPECT_EQ(t.a, t.pageWidth);
  EXPECT_EQ(t.d, t.pageHeight);
}

}  // namespace
