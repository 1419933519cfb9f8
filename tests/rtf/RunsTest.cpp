/*
 * Checks how words become RTF runs: the full form, the short form with only the font, the escaping
 * of text, and underlines taken from thin rules drawn under items. The full form writes size,
 * raise, colour, font, scale and style toggles around the braced text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rtf/RtfRuns.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

struct RunCase {
  const char *text;
  uint8_t style;
  uint16_t size;
  int colour, font, scale;
  int8_t raise;
  const char *expected;
};

TEST(Runs, FullRunFormatting) {
  // Sizes are written in half points, so 10 gives fs20. A raised run of size 9 comes out as fs23
  // in every case here, and up holds the raise halved toward zero: 3 gives 1, -4 gives -2, 1 gives
  // 0. Style keywords open after the scale and each is closed after the text. Escaped braces and
  // unicode escapes pass through unchanged, a lone backslash is doubled, and empty text writes
  // nothing at all.
  const RunCase cases[] = {
      {"a", 0, 10, 0, 0, 100, 0, "\\fs20\\cf0\\f0\\charscalex100 {a}"},
      {"text", 0, 12, 1, 3, 100, 0, "\\fs24\\cf1\\f3\\charscalex100 {text}"},
      {"text", kStyleBold | kStyleUnderline, 12, 1, 3, 100, 0,
       "\\fs24\\cf1\\f3\\charscalex100\\b \\ul {text}\\b0 \\ul0 "},
      {"x", kStyleBold | kStyleItalic, 10, 0, 0, 100, 0, "\\fs20\\cf0\\f0\\charscalex100\\b \\i {x}\\b0 \\i0 "},
      {"s", kStyleShadow, 10, 0, 0, 100, 0, "\\fs20\\cf0\\f0\\charscalex100\\shad {s}\\shad0 "},
      {"w", 0, 10, 0, 0, 150, 0, "\\fs20\\cf0\\f0\\charscalex150 {w}"},
      {"2", 0, 9, 0, 0, 100, 3, "\\fs23\\up1\\cf0\\f0\\charscalex100 {2}"},
      {"2", 0, 9, 0, 0, 100, -4, "\\fs23\\up-2\\cf0\\f0\\charscalex100 {2}"},
      {"2", 0, 9, 0, 0, 100, 1, "\\fs23\\up0\\cf0\\f0\\charscalex100 {2}"},
      {"a\\{b\\}", 0, 10, 0, 0, 100, 0, "\\fs20\\cf0\\f0\\charscalex100 {a\\{b\\}}"},
      {"c:\\path", 0, 10, 0, 0, 100, 0, "\\fs20\\cf0\\f0\\charscalex100 {c:\\\\path}"},
      {"\\uc1\\u8364X", 0, 10, 0, 0, 100, 0, "\\fs20\\cf0\\f0\\charscalex100 {\\uc1\\u8364X}"},
      {"", kStyleBold, 10, 0, 0, 100, 0, ""},
  };
  for (const RunCase &c : cases) {
    TRtfWord word;
    word.SetText(c.text);
    word.m_nStyle = c.style;
    word.m_nFontSize = c.size;
    word.m_nColorIndex = c.colour;
    word.m_nFontNumber = c.font;
    word.m_nHorzScale = static_cast<uint8_t>(c.scale);
    EXPECT_EQ(WriteRun(word, c.raise), c.expected) << "text " << c.text;
  }
}

TEST(Runs, ShortRunsAndSentences) {
  CRtfSentence sentence;
  sentence.Append(MakeWord("one "));
  sentence.Append(MakeWord(""));
  sentence.Append(MakeWord("two\\x"));
  sentence.First()->m_nFontNumber = 2;
  // The empty word is left out of both forms, and GetPlainText joins the texts without escaping.
  EXPECT_EQ(WriteShortRuns(sentence), "\\f2 {one }\\f0 {two\\\\x}");
  EXPECT_EQ(WriteRuns(sentence, 0),
            "\\fs20\\cf0\\f2\\charscalex100 {one }\\fs20\\cf0\\f0\\charscalex100 {two\\\\x}");
  EXPECT_EQ(GetPlainText(sentence), "one two\\x");
  CRtfSentence empty;
  EXPECT_EQ(WriteRuns(empty, 0), "");
}

TEST(Runs, BackslashBeforeBraceStaysLiteral) {
  // A document backslash before an escaped brace: literal backslash, then the brace.
  EXPECT_EQ(EscapeRunText("\\\\{"), "\\\\\\{");
}

TEST(Runs, ThinRuleUnderTextUnderlinesTheItem) {
  std::unique_ptr<CRtfXmlText> item(MakeItem(CRect(100, 100, 300, 120), {"under", "lined"}));
  // Only a rule one unit high that lies within the item's lower part and spans its width counts. A
  // match marks every word of the item as underlined.
  EXPECT_FALSE(UnderlineFromRule(*item, CRect(100, 110, 300, 112)));  // two units high
  EXPECT_TRUE(UnderlineFromRule(*item, CRect(100, 118, 300, 119)));
  for (TRtfWord *w : item->m_words) EXPECT_TRUE(w->m_nStyle & kStyleUnderline);
  EXPECT_EQ(WriteRun(*item->m_words.First(), 0), "\\fs20\\cf0\\f0\\charscalex100\\ul {under}\\ul0 ");

  std::unique_ptr<CRtfXmlText> other(MakeItem(CRect(100, 100, 300, 120), {"x"}));
  EXPECT_FALSE(UnderlineFromRule(*other, CRect(150, 118, 250, 119)));  // shorter than the item by 100
  EXPECT_FALSE(UnderlineFromRule(*other, CRect(100, 130, 300, 131)));  // below the item
  EXPECT_FALSE(other->m_words.First()->m_nStyle & kStyleUnderline);
}

TEST(Runs, RuleOverMergedItemUnderlinesIt) {
  std::unique_ptr<CRtfXmlText> item(MakeItem(CRect(100, 100, 200, 120), {"first"}));
  item->m_rcLayout = CRect(100, 100, 400, 120);
  CRtfXmlText *merged = MakeItem(CRect(250, 100, 400, 120), {"second"});
  item->MergedItems().Append(merged);
  // The main layout spans both boxes, but the rule lies under the merged item's box only, so only
  // the merged item's words get the underline.
  EXPECT_TRUE(UnderlineFromRule(*item, CRect(250, 118, 400, 119)));
  EXPECT_FALSE(item->m_words.First()->m_nStyle & kStyleUnderline);
  EXPECT_TRUE(merged->m_words.First()->m_nStyle & kStyleUnderline);
}

}  // namespace
