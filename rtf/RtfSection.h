#pragma once
// A section of the flowing text of a page: an area with its columns, written
// as RTF columns of indented paragraphs with exact line heights.

#include <string>

#include "rtf/RtfList.h"
#include "rtf/RtfText.h"

class CRtfDocument;
class CRtfPage;

// The running position while a column is written: x is the column's left
// edge, y the bottom of what has been written so far.
struct TFlowPosition {
  int x = 0;
  int y = 0;
  int overhang = 0;  // how far lines may reach past the column's right edge
};

class CRtfSection {
public:
  // A section of `columns` empty columns; its rectangle is set when it is written.
  explicit CRtfSection(int columns);
  // One column per item, each with the item's layout box; the section's
  // rectangle is the union of those boxes.
  explicit CRtfSection(const DebugRtfXmlTextList &items);
  virtual ~CRtfSection();
  CRtfSection(const CRtfSection &) = delete;
  CRtfSection &operator=(const CRtfSection &) = delete;

  // Columns take the section's height and tile its width.
  void PrepareColumns();
  // "\cols" with the columns' widths; empty for a single column.
  std::string WriteColumnDefinitions() const;
  // The columns and their contents.
  std::string WriteSection(CRtfPage &page);

  CRect m_rc;
  TSafeList<CRtfParagraphs> m_columns;  // owned
};

// The items of one column, top to bottom.
// `overhang`: how far (units) lines may run on past the column's right edge.
std::string WriteColumn(CRtfParagraphs &column, CRtfPage &page, int overhang = 0);
// One item as a paragraph of its exact height (or a table row), preceded by
// blank paragraphs for the vertical gap above it.
std::string WriteItemParagraph(CRtfXmlText &item, TFlowPosition &pos, CRtfPage &page);
