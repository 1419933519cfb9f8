#include "rtf/RtfLayout.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "rtf/RtfFlowingText.h"
#include "rtf/RtfFont.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfSection.h"

namespace {

long long Area(const CRect &r) { return static_cast<long long>(r.Width()) * r.Height(); }

// A page with more items than this is not searched for doubly drawn text:
// the comparison of every pair would make such pages (thousands of tiny
// items) take too long, and keeping an item never loses text.
constexpr int kMaxComparedItems = 4000;

bool Test(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

// ---- Keeping an item ----

// Compares a new item with one kept item of the same direction: 1 keep the
// new item, 0 drop it, -1 undecided (compare with the next one).
int CompareWithKept(CRtfXmlText &n, CRtfXmlText &f) {
  CRect t = CRect::Intersection(n.m_rcBox, f.m_rcBox);
  if (!t.IsEmpty() && (t == n.m_rcBox || t == f.m_rcBox)) {
    RepairBox(n);
    RepairBox(f);
    t = CRect::Intersection(n.m_rcBox, f.m_rcBox);
    if (!t.IsEmpty() && (t == n.m_rcBox || t == f.m_rcBox)) return 0;
  }
  if (!t.IsEmpty() && Area(n.m_rcBox) > 0 &&
      static_cast<double>(Area(t)) / static_cast<double>(Area(n.m_rcBox)) > 0.55) {
    RepairBox(n);
    RepairBox(f);
    t = CRect::Intersection(n.m_rcBox, f.m_rcBox);
    if (!t.IsEmpty() && Area(n.m_rcBox) > 0 &&
        static_cast<double>(Area(t)) / static_cast<double>(Area(n.m_rcBox)) > 0.55)
      return 0;
  }
  if (t.IsEmpty()) return -1;
  if (f.m_rcBox.right == n.m_rcBox.right) return 1;
  if (f.m_rcBox.right < n.m_rcBox.right) {
    float share = Area(n.m_rcBox) > 0 ? static_cast<float>(static_cast<double>(Area(t)) /
                                                           static_cast<double>(Area(n.m_rcBox)))
                                      : 0.0f;
    if (share > 0.6f) {
      int fh = f.m_rcLayout.Height();
      return fh > 0 && static_cast<double>(t.Height()) / fh < 0.2 ? 1 : 0;
    }
    return 1;
  }
  return -1;
}

// ---- Ordering ----

// Unsigned comparison of tops, as the ordering has always done it: text
// above the page edge goes last.
unsigned TopKey(const CRtfXmlText *item) { return static_cast<unsigned>(item->m_rcBox.top); }

// ---- Line groups ----

struct Mid {
  int x, y;
};
Mid Centre(const CRect &r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Whether v cannot share a line with the candidate w.
bool Conflicts(const CRect &v, const CRect &w) {
  Mid mv = Centre(v), mw = Centre(w);
  // One piece over the other's centre is a stack of two lines, unless they
  // share the line: then it is a kerned pair ("T" and "r" of "Trovato").
  int overlap = std::min(v.bottom, w.bottom) - std::max(v.top, w.top);
  int lower = std::min(v.Height(), w.Height());
  int across = std::min(v.right, w.right) - std::max(v.left, w.left);
  int narrower = std::min(v.Width(), w.Width());
  bool sameLine = lower > 0 && static_cast<float>(overlap) / static_cast<float>(lower) >= 0.6f &&
                  2 * across <= narrower;
  if (!sameLine && w.left <= mv.x && mv.x <= w.right) return true;
  if (!sameLine && v.left <= mw.x && mw.x <= v.right) return true;
  if (mv.y < w.top && v.bottom < w.bottom) return true;
  if (mv.y > w.bottom && w.top < v.top) return true;
  bool apart = v.right < w.left || w.right < v.left;
  if (w.top <= mv.y && mv.y <= w.bottom && apart && w.Height() > 0 &&
      static_cast<double>(w.bottom - v.top) / w.Height() < 0.1)
    return true;
  return false;
}

// Whether two pieces a small distance apart overlap enough vertically to be
// one line.
bool OverlapEnoughToJoin(const CRect &i, const CRect &l) {
  if (l.Height() <= 0) return true;
  if (i.top < l.top) return static_cast<float>(i.bottom - l.top) / static_cast<float>(l.Height()) >= 0.6f;
  if (l.top < i.top) return static_cast<float>(l.bottom - i.top) / static_cast<float>(l.Height()) >= 0.6f;
  return true;
}

void JoinInto(CRtfXmlText &host, CRtfXmlText &piece) {
  DebugRtfXmlTextList &merged = host.MergedItems();
  merged.Append(&piece);
  if (DebugRtfXmlTextList *own = piece.MergedItemsOrNull()) {
    for (CRtfXmlText *m : *own) merged.Append(m);
    own->RemoveAll();
  }
  host.m_rcLayout = CRect::Union(host.m_rcLayout, piece.m_rcLayout);
  piece.m_pLayoutRef1 = &host;  // joined: leaves the page's list
}

// ---- Sections ----

// The horizontal range that column i takes when the columns tile the text area.
void ColumnRange(const std::vector<CRtfParagraphs *> &cols, size_t i, const CRect &textArea, int &left,
                 int &right) {
  left = i == 0 ? std::min(textArea.left, cols[0]->m_rc.left) : cols[i]->m_rc.left;
  right = i + 1 == cols.size() ? std::max(textArea.right, cols[i]->m_rc.right) : cols[i + 1]->m_rc.left;
}

// Share of the item's width inside [left, right].
double HorizontalShare(const CRect &box, int left, int right) {
  if (box.Width() <= 0) return box.left >= left && box.left <= right ? 1.0 : 0.0;
  int overlap = std::min(box.right, right) - std::max(box.left, left);
  return overlap <= 0 ? 0.0 : static_cast<double>(overlap) / box.Width();
}

// An item belongs to a column when it starts inside the column (3 units of
// slack), lies almost wholly (95 %) within it and does not reach into the
// next column by more than the slack.
constexpr int kColumnSlack = 3;
constexpr double kColumnShare = 0.95;
// Two items of a column are on one line when they overlap vertically by at
// least this share of the lower one's height.
constexpr double kSameLineShare = 0.2;
// More pieces than this on one line are not made into columns.
constexpr int kMaxColumns = 12;

int ColumnFor(const CRect &box, const std::vector<CRtfParagraphs *> &cols, const CRect &textArea) {
  for (size_t i = 0; i < cols.size(); ++i) {
    int left, right;
    ColumnRange(cols, i, textArea, left, right);
    // An item reaching into the next column would wrap there.
    bool lastColumn = i + 1 == cols.size();
    if (box.left >= left - kColumnSlack && HorizontalShare(box, left, right) >= kColumnShare &&
        (lastColumn || box.right <= right + kColumnSlack))
      return static_cast<int>(i);
  }
  // A column whose first items were indented (a continued index entry, a
  // centred heading) may start further left, down to the right edge of the
  // text of the column before it.
  for (size_t i = 1; i < cols.size(); ++i) {
    int left, right;
    ColumnRange(cols, i, textArea, left, right);
    bool lastColumn = i + 1 == cols.size();
    if (box.left < left && box.left > cols[i - 1]->m_rc.right && (lastColumn || box.right <= right + kColumnSlack))
      return static_cast<int>(i);
  }
  return -1;
}

bool SameLine(const CRect &a, const CRect &b) {
  int overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  int h = std::min(a.Height(), b.Height());
  return overlap > 0 && h > 0 && static_cast<double>(overlap) / h >= kSameLineShare;
}

// Pieces of one line further apart than this are not one paragraph (they
// are the lines of two columns, or cells of a table).
constexpr int kJoinGap = 30;

int HorizontalGap(const CRect &a, const CRect &b) { return std::max(a.left, b.left) - std::min(a.right, b.right); }

bool StartsNewSection(const CRtfSection &last, const DebugRtfXmlTextList &group) {
  if (last.m_columns.Count() >= group.Count()) return false;
  for (CRtfXmlText *item : group) {
    if (item->m_rcLayout.top < last.m_rc.bottom) return false;
    if (item->m_rcLayout.left > last.m_rc.right) return false;
  }
  const CRect &first = group.First()->m_rcLayout;
  return first.left <= last.m_rc.right && first.right >= last.m_rc.left;
}

// A group that puts one item into each of three or more columns, each
// item set apart from the text above it in its column by at least half its
// height, starts a new row of blocks (the next row of an author list, a
// table's next group of rows): the blocks above are read before it.
constexpr int kMinBlockColumns = 3;
constexpr double kBlockGapPerHeight = 0.5;

bool StartsARowOfBlocks(const std::vector<CRtfParagraphs *> &cols, const DebugRtfXmlTextList &group,
                        const std::vector<int> &target) {
  if (static_cast<int>(cols.size()) < kMinBlockColumns || group.Count() != static_cast<int>(cols.size())) return false;
  std::vector<bool> taken(cols.size(), false);
  size_t j = 0;
  for (CRtfXmlText *item : group) {
    int c = target[j++];
    if (taken[c]) return false;
    taken[c] = true;
    const CRtfXmlText *above = cols[c]->m_items.Last();
    if (!above) return false;
    const CRect &box = item->m_rcLayout;
    if (box.top - above->m_rcLayout.bottom < kBlockGapPerHeight * box.Height()) return false;
  }
  return true;
}

// Puts every item of the group into a column of the section; false (and
// nothing changed) when an item does not belong to any column.
bool MergeIntoSection(CRtfSection &section, DebugRtfXmlTextList &group, const CRect &textArea) {
  std::vector<CRtfParagraphs *> cols;
  for (CRtfParagraphs *c : section.m_columns) cols.push_back(c);
  if (cols.empty()) return false;
  std::vector<int> target;
  for (CRtfXmlText *item : group) {
    int c = ColumnFor(item->m_rcLayout, cols, textArea);
    if (c < 0) return false;
    target.push_back(c);
  }
  if (StartsARowOfBlocks(cols, group, target)) return false;
  // In a single column, pieces of the group must be close enough to be one
  // line (the group runs left to right, so neighbours are enough); far apart
  // they are columns or cells, and start a section of their own. Within a
  // column of several, they are one line of that column (a table row or an
  // equation with its number), which keeps the page's columns whole.
  const bool multiColumn = cols.size() > 1;
  std::vector<const CRtfXmlText *> lastInColumn(cols.size(), nullptr);
  size_t j = 0;
  for (CRtfXmlText *item : group) {
    const CRtfXmlText *&previous = lastInColumn[target[j++]];
    if (previous && !multiColumn && HorizontalGap(previous->m_rcLayout, item->m_rcLayout) > kJoinGap) return false;
    previous = item;
  }
  size_t k = 0;
  for (CRtfXmlText *item : group) {
    CRtfParagraphs &col = *cols[target[k++]];
    CRtfXmlText *last = col.m_items.Last();
    if (last && SameLine(last->m_rcLayout, item->m_rcLayout) &&
        (multiColumn || HorizontalGap(last->m_rcLayout, item->m_rcLayout) <= kJoinGap)) {
      // Pieces of one line in one column become one paragraph.
      JoinInto(*last, *item);
    } else {
      col.m_items.Append(item);
    }
    col.m_rc = CRect::Union(col.m_rc, item->m_rcLayout);
    section.m_rc = CRect::Union(section.m_rc, item->m_rcLayout);
  }
  return true;
}

// A label: a section number, a bullet or a list number ("2.1", "-", "iv)").
constexpr size_t kMaxLabelLength = 4;

size_t VisibleLength(const CRtfXmlText &item) {
  size_t n = 0;
  auto count = [&n](const CRtfXmlText &i) {
    for (TRtfWord *w : i.m_words)
      for (char c : w->PlainText(i.m_nFontSize)) n += c != ' ';
  };
  count(item);
  if (DebugRtfXmlTextList *merged = item.MergedItemsOrNull())
    for (CRtfXmlText *m : *merged) count(*m);
  return n;
}

// Pieces of one line no further apart than their height are one paragraph:
// such a gap is a wide word space or a tab stop of a code line, not the
// gutter between columns (more than twice the line height in the corpus).
constexpr double kCloseGapPerHeight = 1.0;

bool CloseOnOneLine(const CRtfXmlText &first, const CRtfXmlText &next) {
  const CRect &a = first.m_rcLayout, &b = next.m_rcLayout;
  int overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  int lower = std::min(a.Height(), b.Height());
  if (overlap <= 0 || 2 * overlap < lower || b.left < a.right) return false;
  int gap = b.left - a.right;
  if (gap > kJoinGap) return false;
  return VisibleLength(first) <= kMaxLabelLength || gap <= kCloseGapPerHeight * lower;
}

// A label and the text that follows it on its line are one paragraph, not
// two columns: otherwise every numbered heading or list item in a column
// would cut the page's columns into sections. So are other pieces of a line
// that lie close together: as two columns, the first one would wrap at the
// second (a code line cut at a wide gap), pushing the page onto the next.
void JoinCloseNeighbours(DebugRtfXmlTextList &group) {
  for (auto *node = group.Head(); node && node->m_pNext;) {
    CRtfXmlText &first = *node->m_pData, &next = *node->m_pNext->m_pData;
    if (CloseOnOneLine(first, next)) {
      JoinInto(first, next);
      group.RemoveNode(node->m_pNext);
      continue;
    }
    node = node->m_pNext;
  }
}

}  // namespace

void RepairBox(CRtfXmlText &item) {
  if (!item.m_pFontTable) return;
  TRtfFontData<> *entry = item.m_pFontTable->EntryForNumber(item.m_nFontNumber);
  if (!entry) return;
  int sumWidth = 0, maxHeight = 0;
  for (TRtfWord *word : item.m_words) {
    int w = 0, h = 0;
    word->Measure(item.m_nFontSize, entry->m_strName, w, h);
    sumWidth += w;
    maxHeight = std::max(maxHeight, h);
  }
  CRect &box = item.m_rcBox;
  if (sumWidth < box.Width()) {
    if (box.Height() == 0) box.top = box.bottom - maxHeight;
    else box.bottom = box.top + maxHeight;
  } else if (box.Width() == 0) {
    box.right = box.left + sumWidth;  // text starts where its first glyph is
    box.bottom = box.top + maxHeight;
  }
}

// Whether the box lies wholly outside the page (or is larger than any page,
// which no real text is): such text is not visible and is not kept.
bool OutsidePage(const CRect &box, const CRtfPage &page) {
  const long long w = static_cast<long long>(box.right) - box.left, h = static_cast<long long>(box.bottom) - box.top;
  if (w < 0 || h < 0 || w > 2 * kMaxPageExtent || h > 2 * kMaxPageExtent) return true;
  return box.right < page.m_rcPage.left || box.bottom < page.m_rcPage.top || box.left > page.m_rcPage.right ||
         box.top > page.m_rcPage.bottom;
}

bool LayoutOfferItem(CRtfPage &page, CRtfXmlText &n) {
  if (OutsidePage(n.m_rcBox, page)) return false;
  if (n.m_rcBox.Height() == 0) RepairBox(n);
  if (n.m_rcBox.Width() == 0) return true;
  auto beyondPage = [&] { return n.m_rcBox.bottom > page.m_rcPage.Height() || n.m_rcBox.right > page.m_rcPage.Width(); };
  if (beyondPage()) {
    RepairBox(n);
    if (beyondPage()) return false;
  }
  if (!page.HasTextLists() || page.FirstList().Count() > kMaxComparedItems) return true;
  for (CRtfXmlText *f : page.FirstList()) {
    if (f->m_nDirection != n.m_nDirection) continue;
    int decision = CompareWithKept(n, *f);
    if (decision >= 0) return decision == 1;
  }
  return true;
}

bool LayoutFileItem(CRtfPage &page, CRtfXmlText *item) {
  // The intermediate file gives every box in the frame of the displayed page,
  // which is also the frame of the RTF page (its size is the displayed one),
  // so a rotated page needs no transformation of the boxes.
  bool ownDirection = page.m_nRotation == 0 ? item->m_nDirection == 0 : item->m_nDirection == page.m_nRotation;
  if (!ownDirection) {
    item->m_pPage = &page;
    page.SecondList().Append(item);
    return true;
  }
  if (page.m_nRotation == 0 && item->m_rcBox.Width() < 2) return false;
  item->m_rcLayout = item->m_rcBox;
  page.FirstList().Append(item);
  return true;
}

void OrderItemsByTop(DebugRtfXmlTextList &items, DebugRtfXmlTextList &ordered) {
  // Equivalent to repeated selection of the lowest item, each put at the head:
  // smallest top first; among equal tops the later item first (at top 0 the
  // earlier one, since a recorded top of 0 gives way to any item).
  struct Entry {
    CRtfXmlText *item;
    size_t index;
  };
  std::vector<Entry> entries;
  size_t index = 0;
  for (CRtfXmlText *item : items) {
    if (!Test(item->m_nLayoutFlags, kItemTakenByOrdering)) entries.push_back({item, index});
    ++index;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
    unsigned ta = TopKey(a.item), tb = TopKey(b.item);
    if (ta != tb) return ta < tb;
    return ta == 0 ? a.index < b.index : a.index > b.index;
  });
  for (const Entry &e : entries) {
    e.item->m_nLayoutFlags |= kItemTakenByOrdering;
    ordered.Append(e.item);
  }
}

void TakeLineGroup(DebugRtfXmlTextList &ordered, DebugRtfXmlTextList::Node *&pos, DebugRtfXmlTextList &group,
                   DebugRtfXmlTextList *pageItems) {
  (void)pageItems;
  using Node = DebugRtfXmlTextList::Node;
  // 1. Candidates: a run of items that can share one line.
  std::vector<Node *> candidates;
  while (pos) {
    Node *node = pos;
    CRtfXmlText *v = node->m_pData;
    if (Test(v->m_nLayoutFlags, kItemInLineGroup)) {
      pos = pos->m_pNext;
      continue;
    }
    if (candidates.empty()) {
      candidates.push_back(node);
      v->m_nLayoutFlags |= kItemInLineGroup;
      pos = pos->m_pNext;
      continue;
    }
    const CRect &h = candidates.front()->m_pData->m_rcLayout;
    CRect &vb = v->m_rcLayout;
    if (vb.top >= h.bottom) break;
    int overlap = h.bottom - vb.top;
    if (overlap > 0 && vb.Height() > 0 && static_cast<double>(overlap) / vb.Height() <= 0.1) {
      int height = vb.Height();
      vb.top = h.bottom;
      vb.bottom = vb.top + height;
    }
    bool conflict = false;
    for (Node *w : candidates)
      if (Conflicts(vb, w->m_pData->m_rcLayout)) {
        conflict = true;
        break;
      }
    if (conflict) break;
    candidates.push_back(node);
    v->m_nLayoutFlags |= kItemInLineGroup;
    pos = pos->m_pNext;
  }

  // 2. Left to right, ties in candidate order.
  std::vector<Node *> line;
  for (Node *c : candidates) {
    auto at = std::find_if(line.begin(), line.end(),
                           [&](Node *n) { return n->m_pData->m_rcLayout.left > c->m_pData->m_rcLayout.left; });
    line.insert(at, c);
  }

  // 3. Touching pieces are joined to the first of them.
  Node *host = nullptr;
  for (Node *l : line) {
    if (!host) {
      host = l;
      group.Append(l->m_pData);
      continue;
    }
    CRtfXmlText &i = *host->m_pData, &piece = *l->m_pData;
    if (std::abs(i.m_rcLayout.right - piece.m_rcLayout.left) < 10) {
      if (OverlapEnoughToJoin(i.m_rcLayout, piece.m_rcLayout)) {
        JoinInto(i, piece);
        ordered.RemoveNode(l);
      } else {
        group.Append(&piece);
      }
      continue;
    }
    host = l;
    group.Append(&piece);
  }
}

void AddLineGroup(TRtfFlowingText &flow, DebugRtfXmlTextList &group, const CRect &textArea) {
  if (group.IsEmpty()) return;
  JoinCloseNeighbours(group);
  if (group.Count() > kMaxColumns) {
    // Too many pieces to be columns (word processors allow a few dozen, and
    // narrow columns wrap every word): the line becomes one paragraph.
    CRtfXmlText *host = group.First();
    for (auto *node = group.Head()->m_pNext; node; node = node->m_pNext) JoinInto(*host, *node->m_pData);
    group.RemoveAll();
    group.Append(host);
  }
  CRtfSection *last = flow.Last();
  if (!last || StartsNewSection(*last, group) || !MergeIntoSection(*last, group, textArea))
    flow.Append(new CRtfSection(group));
}
