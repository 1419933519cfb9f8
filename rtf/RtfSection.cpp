#include "rtf/RtfSection.h"

#include <algorithm>
#include <vector>

#include "rtf/RtfFlowingText.h"
#include "rtf/RtfFormat.h"
#include "rtf/RtfPage.h"

namespace {

// Blank paragraphs fill vertical gaps in steps of this many units.
constexpr int kSpacingStep = 16;

std::string SpacingParagraph(int indent) {
  return Format("\\pard\\li%d\\ri0\\sl-%d\\slmult0 %s\\par", Twips(indent), Twips(kSpacingStep), "\\fs18\\cf0");
}

}  // namespace

CRtfSection::CRtfSection(int columns) {
  for (int i = 0; i < columns; ++i) m_columns.Append(new CRtfParagraphs());
}

CRtfSection::CRtfSection(const DebugRtfXmlTextList &items) {
  for (CRtfXmlText *item : items) {
    auto *column = new CRtfParagraphs();
    column->m_items.Append(item);
    column->m_rc = item->m_rcLayout;
    m_columns.Append(column);
    m_rc = CRect::Union(m_rc, item->m_rcLayout);
  }
}

CRtfSection::~CRtfSection() { m_columns.DeleteAll(); }

void CRtfSection::PrepareColumns() {
  const int n = m_columns.Count();
  CRtfParagraphs *previous = nullptr;
  int i = 0;
  for (CRtfParagraphs *column : m_columns) {
    ++i;
    column->m_rc.top = m_rc.top;
    column->m_rc.bottom = m_rc.bottom;
    if (n == 1) {
      column->m_rc.left = m_rc.left;
      column->m_rc.right = m_rc.right;
      break;
    }
    if (i == 1) column->m_rc.left = m_rc.left;
    else previous->m_rc.right = column->m_rc.left;
    if (i == n) column->m_rc.right = m_rc.right;
    previous = column;
  }
}

std::string CRtfSection::WriteColumnDefinitions() const {
  const int n = m_columns.Count();
  if (n < 2) return std::string();
  std::string out = Format("\\cols%u", static_cast<unsigned>(n));
  unsigned i = 0;
  for (CRtfParagraphs *column : m_columns) {
    ++i;
    unsigned width = static_cast<unsigned>(std::max(0, Twips(column->m_rc.Width())));
    out += static_cast<int>(i) < n ? Format("\\colno%u\\colw%u\\colsr-0", i, width) : Format("\\colno%u\\colw%u", i, width);
  }
  return out;
}

std::string CRtfSection::WriteSection(CRtfPage &page) {
  PrepareColumns();
  if (m_columns.Count() == 1) return WriteColumn(*m_columns.First(), page, page.m_rcPage.Width());
  std::string out = WriteColumnDefinitions();
  bool first = true;
  auto *node = m_columns.Head();
  for (; node; node = node->m_pNext) {
    if (!first) out += "\\column";
    first = false;
    // The last column may run on into the margin. The others stop at the
    // next column: lines running on into the space between two columns join
    // them for a reader, which then reads across the columns.
    int overhang = node->m_pNext ? 0 : page.m_rcPage.Width();
    out += WriteColumn(*node->m_pData, page, overhang);
  }
  return out;
}

std::string WriteColumn(CRtfParagraphs &column, CRtfPage &page, int overhang) {
  TFlowPosition pos{column.m_rc.left, column.m_rc.top};
  // Lines may run on past the column's edge rather than wrap: the word
  // processor's substituted fonts and the blanks that stand for gaps often
  // set a line a little wider than the PDF did, and a wrapped line pushes all
  // the text below it down, and the page onto the next one.
  pos.overhang = overhang;
  std::string out;
  for (CRtfXmlText *item : column.m_items) {
    item->m_pPage = &page;
    out += WriteItemParagraph(*item, pos, page);
  }
  return out;
}

std::string WriteItemParagraph(CRtfXmlText &item, TFlowPosition &pos, CRtfPage &page) {
  (void)page;
  const CRect &box = item.m_rcLayout;
  std::string out;
  const int gap = box.top - pos.y;
  const int spacers = gap > kSpacingStep ? gap / kSpacingStep : 0;
  if (spacers > 0) {
    const std::string spacer = SpacingParagraph(box.left < pos.x ? 1 : box.left - pos.x);
    out.reserve(spacer.size() * spacers);
    for (int k = 0; k < spacers; ++k) out += spacer;
  }
  item.m_nStartY = pos.y + kSpacingStep * spacers;
  // An item that lies above the running position (overlapping the line
  // before it) still gets a line of its own: the running position must
  // follow what the word processor lays out, so it never moves up.
  const int height = std::max(1, box.bottom - item.m_nStartY);
  pos.y = item.m_nStartY + height;
  const int indent = std::max(0, box.left - pos.x);

  std::string body = WriteItem(item, pos);
  if (body.empty()) return out;
  if (item.m_nLayoutFlags & kItemWrittenAsTable)
    out += Format("{\\trowd\\trleft%u\\trkeep\\trftsWidth1\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3 %s\\row}",
                  static_cast<unsigned>(Twips(indent)), body.c_str());
  else
    out += Format("\\pard\\li%d\\ri%d\\sl-%d\\slmult0 %s\\par", Twips(indent), -Twips(pos.overhang), Twips(height),
                  body.c_str());
  return out;
}
