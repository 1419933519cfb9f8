// Graphic objects of a page: creation into the page list and the hex text of
// a picture's image file.
#include <gtest/gtest.h>

#include "rtf/RtfShpObject.h"
#include "tests/common/Fixtures.h"

namespace {

class ShpObjectTest : public ::testing::Test {
protected:
  // g_pageGraphics is global, so it is emptied after each test to keep created objects from
  // reaching other tests.
  void TearDown() override { g_pageGraphics.clear(); }
};

TEST_F(ShpObjectTest, CreatedObjectsAreAppendedWithTheirNumbersAndDefaults) {
  // Emptied again first in case an earlier test elsewhere left objects behind.
  g_pageGraphics.clear();
  ASSERT_TRUE(CRtfLine::Create("0 0 m\n1 1 l\nS", 0, 0));
  ASSERT_TRUE(CRtfImage::Create("[1 0 0 1 0 0]", "setup", "clip", 1, 0));
  // Each successful Create appends one object, in call order.
  ASSERT_EQ(g_pageGraphics.size(), 2u);

  auto &line = static_cast<CRtfLine &>(*g_pageGraphics[0]);
  EXPECT_EQ(line.m_nKind, kShapeDrawing);
  EXPECT_EQ(line.m_strDrawing, "0 0 m\n1 1 l\nS");
  // A new drawing starts on a 612 by 792 page, and its four box edges sum to zero.
  EXPECT_EQ(line.m_nPageWidth, 612);
  EXPECT_EQ(line.m_nPageHeight, 792);
  EXPECT_EQ(line.m_nLeft + line.m_nTop + line.m_nRight + line.m_nBottom, 0);

  auto &image = static_cast<CRtfImage &>(*g_pageGraphics[1]);
  EXPECT_EQ(image.m_nKind, kShapePicture);
  // The last two Create arguments, 1 and 0, appear here as m_nSeq and m_nKindSeq.
  EXPECT_EQ(image.m_nSeq, 1);
  EXPECT_EQ(image.m_nKindSeq, 0);
  EXPECT_EQ(image.GetTag1(), "[1 0 0 1 0 0]");
  EXPECT_EQ(image.GetTag2(), "setup");
  EXPECT_EQ(image.GetTag3(), "clip");
  EXPECT_EQ(image.m_nPlacement, 0);
  EXPECT_TRUE(image.m_strImageFile.empty());
}

TEST_F(ShpObjectTest, SetMatrixStoresFourNumbersAndRefusesNone) {
  CRtfImage image;
  const float abcd[4] = {200, 0, 0, 100};
  EXPECT_TRUE(image.SetMatrix(abcd));
  EXPECT_EQ(image.m_fA, 200);
  EXPECT_EQ(image.m_fD, 100);
  // A null matrix is refused and leaves the stored values as they were.
  EXPECT_FALSE(image.SetMatrix(nullptr));
  EXPECT_EQ(image.m_fA, 200);
}

// The hex file sits beside the image, with the ".jpeg" extension replaced by ".txt". It holds two
// uppercase digits per byte; an empty image gives an empty file, and 17 bytes give 34 digits with
// no separators.
TEST_F(ShpObjectTest, HexFileHoldsUppercaseDigitsOfEveryByte) {
  kavi_test::TempFolder dir;
  struct Case {
    std::string bytes, hex;
  } cases[] = {
      {std::string("\x00\xAB\x10", 3), "00AB10"},
      {"", ""},
      // More than one 16-byte piece, with no separators between pieces.
      {std::string(17, '\xFF'), std::string(34, 'F')},
  };
  int n = 0;
  for (const Case &c : cases) {
    std::string jpeg = dir / ("image" + std::to_string(n++) + ".jpeg");
    kavi_test::WriteText(jpeg, c.bytes);
    CRtfImage image;
    ASSERT_TRUE(image.SetImageFile(jpeg, false));
    EXPECT_EQ(image.m_strHexFile, jpeg.substr(0, jpeg.size() - 5) + ".txt");
    EXPECT_EQ(kavi_test::ReadText(image.m_strHexFile), c.hex);
  }
}

TEST_F(ShpObjectTest, HexFileFailures) {
  kavi_test::TempFolder dir;
  CRtfImage image;
  // An empty path fails, and so does a name without a dot, because no hex path can be derived from
  // it.
  EXPECT_FALSE(image.SetImageFile("", false));
  // No dot in the name: no hex file path.
  std::string noDot = dir / "imagefile";
  kavi_test::WriteText(noDot, "x");
  EXPECT_FALSE(image.SetImageFile(noDot, false));
  EXPECT_TRUE(image.m_strHexFile.empty());
  // Missing image file.
  EXPECT_FALSE(image.SetImageFile(dir / "missing.jpeg", false));
  EXPECT_TRUE(image.m_strHexFile.empty());
  // With the no-conversion flag only the path is kept.
  EXPECT_TRUE(image.SetImageFile(dir / "missing.jpeg", true));
  EXPECT_EQ(image.m_strImageFile, dir / "missing.jpeg");
  EXPECT_TRUE(image.m_strHexFile.empty());
}

}  // namespace
