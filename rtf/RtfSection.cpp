#include "rtf/RtfSection.h"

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
