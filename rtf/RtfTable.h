#pragma once
// Two-cell tables of the flowing text: a short item (a number, a bullet, a
// label) beside a stack of lines becomes one cell, the lines the other, so
// that the lines keep their common left edge beside the label.

#include <string>

#include "rtf/RtfList.h"
#include "rtf/RtfText.h"

// Whether the item and its merged items form a label beside stacked lines.
bool IsTable(const CRtfXmlText &item);

class CRtfCell {
public:
  // Builds the table of the item (its key and the rows of the merged items);
  // `originX` is the left edge that cell boundaries are measured from.
  CRtfCell(CRtfXmlText &item, int originX);
  virtual ~CRtfCell();
  CRtfCell(const CRtfCell &) = delete;
  CRtfCell &operator=(const CRtfCell &) = delete;

  int RowCount() const { return m_rows.Count(); }
  // The RTF of the cells, without the row wrapper.
  std::string WriteCells();

  DebugRtfXmlTextList m_items;
  CRtfXmlText *m_pKey = nullptr;
  TSafeList<CRtfParagraphs> m_rows;  // owned
  CRect m_rcRows;
  int m_nStartY = 0;
  int m_nOriginX = 0;
};

// Adds the item to the row unless at least half of it lies below the row.
bool AddIfFits(CRtfParagraphs &row, CRtfXmlText &item);
// The item of the group with the smallest box height (the last of equals).
CRtfXmlText *FindKeyItem(const CRtfXmlText &item);
