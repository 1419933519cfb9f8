#include "rtf/RtfFlowingText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

#include "rtf/RtfFormat.h"
#include "rtf/RtfLayout.h"
#include "rtf/RtfLinks.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfRotatedText.h"
#include "rtf/RtfRuns.h"
#include "rtf/RtfSection.h"
#include "rtf/RtfTable.h"

namespace {

constexpr const char *kSectionBreak = "\\pard\\sect\\sectd\\sbknone";

bool IsTurned(int angle) { return angle == 90 || angle == 180 || angle == 270; }

// The area between the page's left and right margins. Sections span it, so
// that their columns fill the text width as the word processor lays them out.
CRect TextArea(const CRtfPage &page) {
  return CRect(page.m_rcPage.left + page.m_rcMargin.left, page.m_rcPage.top,
               page.m_rcPage.right - page.m_rcMargin.right, page.m_rcPage.bottom);
}

std::string SectionBreak(const CRtfPage &page) {
  if (page.m_bFirstPage) return kSectionBreak;
  return Format("%s\\pgwsxn%u\\pghsxn%u\\marglsxn%u\\margrsxn%u", kSectionBreak,
                unsigned(Twips(page.m_rcPage.Width())), unsigned(Twips(page.m_rcPage.Height())),
                unsigned(Twips(page.m_rcMargin.left)), unsigned(Twips(page.m_rcMargin.right)));
}

// Removes the items joined into others from a list (they now belong to the
// item they were joined to).
void DropJoinedItems(DebugRtfXmlTextList &list) {
  for (auto *node = list.Head(); node;) {
    auto *next = node->m_pNext;
    if (node->m_pData->m_pLayoutRef1) list.RemoveNode(node);
    node = next;
  }
}

// The visible text of a piece: the link text alone when it carries a link.
std::string VisibleText(const CRtfXmlText &item) {
  std::string text = GetPlainText(item.m_words);
  size_t sep = text.find(kLinkSeparator);
  if (text.find(kLinkOpen) != std::string::npos && sep != std::string::npos) {
    size_t start = sep + std::string(kLinkSeparator).size();
    size_t close = text.find(kLinkClose, start);
    return text.substr(start, close == std::string::npos ? std::string::npos : close - start);
  }
  return text;
}

// The item and its merged items, left to right: the merged items by left
// edge (unsigned, ties in list order), the item after every piece that does
// not start right of it.
std::vector<CRtfXmlText *> PiecesLeftToRight(CRtfXmlText &item) {
  std::vector<CRtfXmlText *> pieces;
  for (CRtfXmlText *m : item.MergedItems()) pieces.push_back(m);
  std::stable_sort(pieces.begin(), pieces.end(), [](const CRtfXmlText *a, const CRtfXmlText *b) {
    return static_cast<unsigned>(a->m_rcBox.left) < static_cast<unsigned>(b->m_rcBox.left);
  });
  for (CRtfXmlText *p : pieces) p->m_nLayoutFlags |= kItemPlacedLeftToRight;
  auto at = std::find_if(pieces.begin(), pieces.end(),
                         [&](const CRtfXmlText *p) { return p->m_rcBox.left > item.m_rcBox.left; });
  pieces.insert(at, &item);
  return pieces;
}

}  // namespace

TRtfFlowingText::~TRtfFlowingText() { DeleteAll(); }

void TRtfFlowingText::Write(std::string &out, CRtfPage &page, bool lastPage) {
  (void)lastPage;
  const CRect area = TextArea(page);
  CRtfSection *previous = nullptr;
  for (CRtfSection *section : *this) {
    if (!previous) {
      section->m_rc.top = page.m_rcMargin.top;
      if (section->m_rc.bottom == 0) section->m_rc.bottom = page.m_rcPage.Height() - page.m_rcMargin.top;
    } else {
      section->m_rc.top = previous->m_rc.bottom;
    }
    section->m_rc.left = std::min(area.left, section->m_rc.left);
    section->m_rc.right = std::max(area.right, section->m_rc.right);
    previous = section;
  }
  const std::string sectionBreak = SectionBreak(page);
  std::string text;
  for (CRtfSection *section : *this) {
    text += section->WriteSection(page);
    text += sectionBreak;
  }
  if (text.size() >= sectionBreak.size() &&
      text.compare(text.size() - sectionBreak.size(), sectionBreak.size(), sectionBreak) == 0)
    text.erase(text.size() - sectionBreak.size());
  out += text;
}

bool OrderPageForFlow(CRtfPage &page) {
  TRtfFlowingText &flow = page.m_flowingText;
  if (page.HasTextLists()) {
    auto ordered = std::make_unique<DebugRtfXmlTextList>();
    OrderItemsByTop(page.FirstList(), *ordered);
    const CRect area = TextArea(page);
    DebugRtfXmlTextList::Node *pos = ordered->Head();
    while (pos) {
      DebugRtfXmlTextList group;
      TakeLineGroup(*ordered, pos, group, &page.FirstList());
      AddLineGroup(flow, group, area);
    }
    DropJoinedItems(page.FirstList());
    DropJoinedItems(*ordered);
    page.m_pOrderedItems = std::move(ordered);
  }
  if (flow.IsEmpty()) flow.Append(new CRtfSection(1));
  return true;
}

uint8_t FlowLayoutSummary(const CRtfPage &page) {
  uint8_t summary = 0;
  const TRtfFlowingText &flow = page.m_flowingText;
  if (flow.Count() > 1) summary |= 1;
  if (flow.First() && flow.First()->m_columns.Count() > 1) summary |= 2;
  if (flow.Last() && flow.Last()->m_columns.Count() > 1) summary |= 4;
  return summary;
}

std::string WriteSetApartItem(CRtfXmlText &item) {
  TFlowPosition pos;
  return WriteItem(item, pos);
}

std::string WriteItem(CRtfXmlText &item, TFlowPosition &pos) {
  if (!item.m_pPage) return std::string();
  const int r = item.m_pPage->m_nRotation, d = item.m_nDirection;
  const bool rotated = IsTurned(r) ? d != r : IsTurned(d);
  return rotated ? WriteRotatedText(item) : WriteFlowingItem(item, pos.x);
}

int SuperSubRelation(const CRtfXmlText &piece, const CRtfXmlText &previous) {
  if (VisibleText(piece).size() > 3) return 0;
  const CRect &p = piece.m_rcBox, &q = previous.m_rcBox;
  if (p.left - q.right >= 3) return 0;
  const int m = (q.top + q.bottom) / 2, t = q.Height() / 3;
  const int dB = p.bottom - q.bottom, dT = q.top - p.top;
  if (dB < 0 && dT >= 0 && dT <= t && std::abs(m - p.bottom) <= t) return 1;
  if (dT < 0 && dB >= 0 && dB <= t && std::abs(p.top - m) <= t) return 2;
  return 0;
}

int GapBlanks(const CRtfXmlText &piece, const CRtfXmlText &previous) {
  const int gap = piece.m_rcBox.left - previous.m_rcBox.right;
  if (gap <= 0) return 0;
  const int s = previous.m_nFontSize > 0 ? previous.m_nFontSize : 10;
  return (s + 2 * gap - 1) / s;
}

namespace {

// Extra width of a blank beside Ethiopic syllables, in thousandths of the
// font size: 0.15 em brings the blank of Abyssinica SIL (0.32 em with the
// glyphs' side bearings) to the 0.45 em gap of the original glyph tables,
// which the text extraction of the printed page reads as a word break.
constexpr long kEthiopicBlankExtraPerMille = 150;

bool IsEthiopic(long code) {
  return (code >= 0x1200 && code <= 0x139F) || (code >= 0x2D80 && code <= 0x2DDF) ||
         (code >= 0xAB00 && code <= 0xAB2F);
}

// The character of the \uN escape starting at `at` ("\uc1\uN" or "\uN"), or -1.
long EscapedCodeAt(const std::string &rtf, size_t at) {
  if (rtf.compare(at, 4, "\\uc1") == 0) at += 4;
  if (rtf.compare(at, 2, "\\u") != 0 || at + 2 >= rtf.size() || !std::isdigit(static_cast<unsigned char>(rtf[at + 2])))
    return -1;
  return std::strtol(rtf.c_str() + at + 2, nullptr, 10);
}

// The character of the \uNX escape (N digits, X its one fallback character)
// ending just before `end`, or -1.
long EscapedCodeBefore(const std::string &rtf, size_t end) {
  if (end < 4) return -1;
  size_t k = end - 1;  // the fallback character
  size_t digits = k;
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(rtf[digits - 1]))) --digits;
  if (digits == k || digits < 2 || rtf.compare(digits - 2, 2, "\\u") != 0) return -1;
  if (digits >= 3 && rtf[digits - 3] == '\\') return -1;  // an escaped backslash, then text
  return std::strtol(rtf.c_str() + digits, nullptr, 10);
}

}  // namespace

std::string WidenBlanksBesideEthiopic(const std::string &rtf) {
  std::string out;
  out.reserve(rtf.size());
  long halfPoints = 24;  // the size of the run being written (\fsN)
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf.compare(i, 3, "\\fs") == 0 && i + 3 < rtf.size() &&
        std::isdigit(static_cast<unsigned char>(rtf[i + 3])) && (i == 0 || rtf[i - 1] != '\\'))
      halfPoints = std::strtol(rtf.c_str() + i + 3, nullptr, 10);
    if (rtf[i] != ' ') {
      out += rtf[i];
      continue;
    }
    // Only blanks that are text: after an escape's fallback character or at
    // the start of a run group, never the delimiter of a control word.
    const bool afterGlyph = IsEthiopic(EscapedCodeBefore(rtf, i));
    const bool beforeGlyph = i > 0 && rtf[i - 1] == '{' && IsEthiopic(EscapedCodeAt(rtf, i + 1));
    if (afterGlyph || beforeGlyph)
      out += Format("{\\expndtw%ld  }", halfPoints * kEthiopicBlankExtraPerMille * 10 / 1000);
    else
      out += ' ';
  }
  return out;
}

std::string WriteFlowingItem(CRtfXmlText &item, int originX) {
  return WidenBlanksBesideEthiopic(WriteFlowingPieces(item, originX));
}

std::string WriteFlowingPieces(CRtfXmlText &item, int originX) {
  if (!item.HasMergedItems()) return ResolveLinks(WriteRuns(item.m_words, 0), item);
  if (IsTable(item)) {
    CRtfCell table(item, originX);
    if (table.RowCount() > 1) {
      std::string cells = table.WriteCells();
      item.m_nLayoutFlags |= kItemWrittenAsTable;
      return ResolveLinks(cells, item);
    }
  }
  std::string out;
  const CRtfXmlText *previous = nullptr;
  for (CRtfXmlText *piece : PiecesLeftToRight(item)) {
    if (!previous) {
      out += WriteRuns(piece->m_words, 0);
    } else if (int relation = SuperSubRelation(*piece, *previous)) {
      if (relation == 1) {
        auto raise = static_cast<int8_t>(previous->m_rcBox.bottom - piece->m_rcBox.bottom - 1);
        out += "{\\super " + WriteRuns(piece->m_words, raise) + "}";
      } else {
        out += "{\\sub " + WriteRuns(piece->m_words, 0) + "}";
      }
      piece->m_nLayoutFlags |= kItemSuperSub;
    } else {
      // A gap after a superscript or subscript is a word space too ("x\u00b2 is",
      // "TeX document"): leaving it out would run the two words together.
      int blanks = GapBlanks(*piece, *previous);
      if (blanks > 0) out += "{" + std::string(static_cast<size_t>(blanks), ' ') + "}";
      out += WriteRuns(piece->m_words, 0);
    }
    previous = piece;
  }
  return ResolveLinks(out, item);
}
