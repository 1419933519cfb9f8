/*
 * Checks the three ways a text item becomes an RTF paragraph: a frame placed on the page, a styled
 * paragraph with full run formatting, and a plain paragraph with only font switches. In each mode
 * the merged items follow the main item.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rtf/RtfParagraph.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

TEST(Paragraphs, FrameIsPlacedAndSizedInTwips) {
  std::unique_ptr<CRtfXmlText> item(MakeItem(CRect(100, 50, 300, 70), {"Hello"}));
  EXPECT_EQ(WriteFrame(*item),
            "\\pard \\pvpg\\phpg\\posx1366\\posy683\\absw3143\\absh314\\nowrap "
            "\\fs20\\cf0\\f0\\charscalex100 {Hello}\\par");
  // Width and position scale differently: a width of 100 gives absw1571, while the left edge of
  // 100 above gives posx1366.
  std::unique_ptr<CRtfXmlText> wide(MakeItem(CRect(0, 0, 100, 10), {"w"}));
  EXPECT_NE(WriteFrame(*wide).find("\\absw1571\\"), std::string::npos);
}

TEST(Paragraphs, EmptyItemsStillGiveTheirParagraph) {
  std::unique_ptr<CRtfXmlText> item(MakeItem(CRect(0, 0, 10, 10), {""}));
  EXPECT_EQ(WriteStyledParagraph(*item), "\\pard \\par");
  EXPECT_EQ(WritePlainParagraph(*item), "\\pard \\par");
  // With no text the frame keeps its placement keywords but writes no run. The 10 by 10 box still
  // gives absw157 and absh157.
  EXPECT_EQ(WriteFrame(*item), "\\pard \\pvpg\\phpg\\posx0\\posy0\\absw157\\absh157\\nowrap \\par");
}

TEST(Paragraphs, MergedItemsAndLinksPerMode) {
  std::unique_ptr<CRtfXmlText> item(MakeItem(CRect(10, 10, 50, 20), {"a "}));
  item->MergedItems().Append(MakeItem(CRect(60, 10, 90, 20), {"<#dsAnchor#http://x~dsAnchor#>link</~dsAnchor#>"}));
  item->MergedItems().Append(MakeItem(CRect(100, 10, 120, 20), {" z"}));

  std::string frames = WriteFrame(*item);
  size_t count = 0;
  // Counts the paragraph starts. In frame mode each merged item is a frame of its own, so the main
  // item and its two merged items give three.
  for (size_t p = frames.find("\\pard "); p != std::string::npos; p = frames.find("\\pard ", p + 1)) ++count;
  EXPECT_EQ(count, 3u);
  EXPECT_NE(frames.find("\\posx819\\"), std::string::npos);  // the first merged item at its own place
  EXPECT_NE(frames.find("HYPERLINK \"http://x\""), std::string::npos);

  EXPECT_EQ(WriteStyledParagraph(*item),
            "\\pard \\fs20\\cf0\\f0\\charscalex100 {a }\\fs20\\cf0\\f0\\charscalex100 "
            "{{\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt {link}}}}\\fs20\\cf0\\f0\\charscalex100 { z}\\par");
  EXPECT_EQ(WritePlainParagraph(*item), "\\pard \\f0 {a }\\f0 {link}\\f0 { z}\\par");
}

}  // namespace
