/*
 * Turns words into RTF runs and marks underlining from thin rules. A full run sets size, colour,
 * font and scaling, opens the word's styles, writes the escaped text in a group and closes the
 * styles; a short run writes only the font and text.
 */
#include "rtf/RtfRuns.h"

#include <cstdlib>

#include "rtf/RtfFormat.h"

namespace {

std::string StyleOpening(uint8_t style) {
  std::string s;
  if (style & kStyleBold) s += "\\b ";
  if (style & kStyleItalic) s += "\\i ";
  if (style & kStyleUnderline) s += "\\ul ";
  if (style & kStyleShadow) s += "\\shad ";
  // Trimmed so that the run's format string supplies the space; bold and italic give "\b \i".
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string StyleClosing(uint8_t style) {
  std::string s;
  if (style & kStyleBold) s += "\\b0 ";
  if (style & kStyleItalic) s += "\\i0 ";
  if (style & kStyleUnderline) s += "\\ul0 ";
  if (style & kStyleShadow) s += "\\shad0 ";
  return s;
}

bool SetUnderline(CRtfXmlText &item) {
  for (TRtfWord *word : item.m_words) word->m_nStyle |= kStyleUnderline;
  return !item.m_words.IsEmpty();
}

bool UnderlineMergedItems(CRtfXmlText &item, const CRect &rule) {
  if (!item.HasMergedItems() || rule.IsEmpty()) return false;
  bool marked = false;
  for (CRtfXmlText *merged : item.MergedItems()) {
    CRect k = CRect::Intersection(merged->m_rcBox, rule);
    if (k.IsEmpty()) continue;
    // A merged item is underlined when the rule covers its width to within 50 units. The walk
    // stops at the first item whose box holds the overlap's right-bottom corner, where the rule
    // ends inside it.
    if (std::abs(merged->m_rcBox.Width() - k.Width()) <= 50 && SetUnderline(*merged)) marked = true;
    if (merged->m_rcBox.Contains(k.right, k.bottom)) break;
  }
  return marked;
}

}  // namespace

std::string EscapeRunText(const std::string &text) {
  std::string s = text;
  // Every backslash is doubled, then the stored escaped braces and the wide-character escape are
  // restored. So "a\b" becomes "a\\b" while "\{" stays as it is.
  ReplaceAll(s, "\\", "\\\\");
  ReplaceAll(s, "\\\\{", "\\{");
  ReplaceAll(s, "\\\\}", "\\}");
  ReplaceAll(s, "\\\\uc1\\\\u", "\\uc1\\u");
  return s;
}

std::string WriteRun(const TRtfWord &word, int8_t raise) {
  if (word.m_strText.empty()) return std::string();
  std::string text = EscapeRunText(word.m_strText);
  std::string open = StyleOpening(word.m_nStyle), close = StyleClosing(word.m_nStyle);
  unsigned colour = static_cast<unsigned>(word.m_nColorIndex);
  unsigned font = static_cast<unsigned>(word.m_nFontNumber);
  if (raise == 0)
    return Format("\\fs%u\\cf%u\\f%u\\charscalex%u%s {%s}%s", word.m_nFontSize * 2u, colour, font,
                  unsigned(word.m_nHorzScale), open.c_str(), text.c_str(), close.c_str());
  return Format("\\fs%u\\up%d\\cf%u\\f%u\\charscalex%u%s {%s}%s", word.m_nFontSize * 2u + 5u, raise / 2,
                colour, font, unsigned(word.m_nHorzScale), open.c_str(), text.c_str(), close.c_str());
}

std::string WriteShortRun(const TRtfWord &word) {
  if (word.m_strText.empty()) return std::string();
  return Format("\\f%u {%s}", static_cast<unsigned>(word.m_nFontNumber),
                EscapeRunText(word.m_strText).c_str());
}

std::string WriteRuns(const CRtfSentence &sentence, int8_t raise) {
  std::string out;
  for (TRtfWord *word : sentence) out += WriteRun(*word, raise);
  return out;
}

std::string WriteShortRuns(const CRtfSentence &sentence) {
  std::string out;
  for (TRtfWord *word : sentence) out += WriteShortRun(*word);
  return out;
}

std::string GetPlainText(const CRtfSentence &sentence) {
  std::string out;
  for (TRtfWord *word : sentence) out += word->m_strText;
  return out;
}

bool UnderlineFromRule(CRtfXmlText &item, const CRect &rule) {
  // Only rules under 2 units tall count. Their overlap with the layout box must start at the
  // rule's top and reach within 5 units of both its ends.
  if (rule.Height() >= 2) return false;
  CRect i = CRect::Intersection(item.m_rcLayout, rule);
  if (i.IsEmpty() || std::abs(i.left - rule.left) > 5 || std::abs(i.right - rule.right) > 5 ||
      i.top != rule.top)
    return false;
  CRect j = CRect::Intersection(item.m_rcBox, rule);
  // A rule that misses the item's own box can still lie under its merged items.
  if (j.IsEmpty()) return UnderlineMergedItems(item, rule);
  bool marked = false;
  if (std::abs(item.m_rcBox.Width() - j.Width()) <= 50) marked = SetUnderline(item);
  // Merged items are tried too, unless the rule ends inside the item's box.
  if (!item.m_rcBox.Contains(i.right, i.bottom) && UnderlineMergedItems(item, rule)) marked = true;
  return marked;
}
