#pragma once
// A section of the flowing text of a page: an area with its columns.

#include "rtf/RtfList.h"
#include "rtf/RtfText.h"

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

  CRect m_rc;
  TSafeList<CRtfParagraphs> m_columns;  // owned
};
