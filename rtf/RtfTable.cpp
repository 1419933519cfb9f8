/*
 * Decides whether an item with merged items forms a label beside stacked lines, and writes such a
 * group as two cells. CRtfCell splits the group into a key item, the one with the shortest box,
 * and rows built from the other items in order. WriteCells shrinks the key's font to fit its box
 * and then writes the key cell and the rows cell, ordered by where the key lies. Cell widths and
 * exact line heights are taken from the boxes and measured from a given origin.
 */
#include "rtf/RtfTable.h"

#include <algorithm>

#include "rtf/RtfDocument.h"
#include "rtf/RtfFormat.h"
#include "rtf/RtfRuns.h"

namespace {

int CentreX(const CRect &r) { return (r.left + r.right) / 2; }

// Half-open test: the centre must lie right of range.left and at or left of range.right.
bool CentreWithin(const CRect &box, const CRect &range) {
  int x = CentreX(box);
  return range.left < x && x <= range.right;
}

// Exact line heights are never below one unit.
int LineTwips(int units) { return Twips(std::max(1, units)); }

std::string CellParagraph(int heightUnits, const std::string &content) {
  return Format("\\pard\\li0\\ri0\\sl-%d\\widctlpar\\intbl %s", LineTwips(heightUnits), content.c_str());
}

std::string CellDefinition(int widthUnits, int rightUnits) {
  return Format("\\clvertalt\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrnone\\cltxlrtb"
                "\\clNoWrap\\clftsWidth3\\clwWidth%u\\clpadt0\\clpadr0\\clpadft3\\clpadfr3\\cellx%u",
                static_cast<unsigned>(std::max(0, Twips(widthUnits))),
                static_cast<unsigned>(std::max(0, Twips(rightUnits))));
}

}  // namespace

// Begins with the item itself and takes each merged item whose height is at most the current key's
// height, so among equal heights the last one wins.
CRtfXmlText *FindKeyItem(const CRtfXmlText &item) {
  const CRtfXmlText *key = &item;
  if (DebugRtfXmlTextList *merged = item.MergedItemsOrNull())
    for (CRtfXmlText *m : *merged)
      if (m->m_rcBox.Height() <= key->m_rcBox.Height()) key = m;
  return const_cast<CRtfXmlText *>(key);
}

bool IsTable(const CRtfXmlText &item) {
  DebugRtfXmlTextList *merged = item.MergedItemsOrNull();
  if (!merged || merged->Count() < 2) return false;
  const CRtfXmlText *key = FindKeyItem(item);
  CRect r;
  // The reference box is the key's box when the key is a merged item, otherwise the first merged
  // box; any wider non-key merged box then replaces it.
  if (key != &item) r = key->m_rcBox;
  if (r.IsEmpty()) r = merged->First()->m_rcBox;
  for (CRtfXmlText *m : *merged)
    if (m != key && m->m_rcBox.Width() > r.Width()) r = m->m_rcBox;
  // Two non-key items whose centres lie inside the reference box are enough; the item itself
  // counts only when it is not the key.
  int count = 0;
  if (key != &item && CentreWithin(item.m_rcBox, r)) ++count;
  for (CRtfXmlText *m : *merged) {
    if (m == key || !CentreWithin(m->m_rcBox, r)) continue;
    if (++count >= 2) return true;
  }
  return false;
}

bool AddIfFits(CRtfParagraphs &row, CRtfXmlText &item) {
  const int b = row.m_rc.bottom;
  // Example: with a row bottom of 100, a box from 90 to 105 (5 below, 10 above) joins the row,
  // while a box from 95 to 110 (10 below, 5 above) starts a new row.
  if (item.m_rcBox.bottom - b >= b - item.m_rcBox.top) return false;
  row.m_items.Append(&item);
  row.m_rc = CRect::Union(row.m_rc, item.m_rcBox);
  return true;
}

CRtfCell::CRtfCell(CRtfXmlText &item, int originX) : m_nStartY(item.m_nStartY), m_nOriginX(originX) {
  DebugRtfXmlTextList *merged = item.MergedItemsOrNull();
  // With fewer than two merged items no key is set, and WriteCells returns empty.
  if (!merged || merged->Count() < 2) return;
  m_items.Append(&item);
  for (CRtfXmlText *m : *merged) m_items.Append(m);
  m_pKey = FindKeyItem(item);
  // The stacked lines are the merged items; the item under test, when it is
  // not the key, is one of them too (it is counted as a line by the test),
  // so that its words are not lost.
  for (CRtfXmlText *m : m_items) {
    if (m == m_pKey) continue;
    CRtfParagraphs *last = m_rows.Last();
    if (!last || !AddIfFits(*last, *m)) {
      auto *row = new CRtfParagraphs();
      row->m_items.Append(m);
      row->m_rc = m->m_rcLayout;
      m_rows.Append(row);
    }
    m_rcRows = CRect::Union(m_rcRows, m->m_rcBox);
  }
}

CRtfCell::~CRtfCell() { m_rows.DeleteAll(); }

std::string CRtfCell::WriteCells() {
  if (!m_pKey || m_rows.IsEmpty()) return std::string();
  CRtfXmlText &key = *m_pKey;
  // The key's words are shrunk to fit its box before they are written.
  if (CRtfDocument *doc = key.Document()) key.FitFontSize(*doc);
  const CRect &kb = key.m_rcBox;

  enum { kFirst, kLast, kNone } placement;
  // The key goes first when it starts at or left of the rows, last when it starts at or past their
  // right edge, and is left out otherwise.
  if (kb.left <= m_rcRows.left) placement = kFirst;
  else if (kb.left >= m_rcRows.right) placement = kLast;
  else placement = kNone;
  if (placement == kLast) m_rcRows.right = kb.left - m_rcRows.left + 10;

  // Cell boundaries are measured from the left edge of the column.
  std::string keyCell = CellDefinition(kb.Width(), kb.right - m_nOriginX) + " " +
                        CellParagraph(kb.bottom - m_nStartY, WriteRuns(key.m_words, 0)) + "\\cell";

  std::string rowsContent;
  // Each row's line height is its distance from the previous row's bottom, and the first is
  // measured from the item's start: a start of 100 with row bottoms 112 and 124 gives heights 12
  // and 12.
  int previousBottom = m_nStartY;
  for (CRtfParagraphs *row : m_rows) {
    std::string runs;
    for (CRtfXmlText *m : row->m_items) runs += WriteRuns(m->m_words, 0);
    if (!rowsContent.empty()) rowsContent += "\\par";
    rowsContent += CellParagraph(row->m_rc.bottom - previousBottom, runs);
    previousBottom = row->m_rc.bottom;
  }
  std::string rowsCell = CellDefinition(m_rcRows.Width() + 10, m_rcRows.right - m_nOriginX) + " " + rowsContent + "\\cell";

  if (placement == kFirst) return keyCell + rowsCell;
  if (placement == kLast) return rowsCell + keyCell;
  return rowsCell;
}
