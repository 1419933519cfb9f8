#pragma once
// The flowing text of a page ("Flowing Text" layout mode): the page's items
// ordered and grouped into sections of columns, written as indented paragraphs.

#include <string>

#include "rtf/RtfList.h"

class CRtfPage;
class CRtfSection;
class CRtfXmlText;

// The sections of one page, in order; owns them.
class TRtfFlowingText : public TSafeList<CRtfSection> {
public:
  ~TRtfFlowingText() override;
  // Appends the RTF of the sections to `out`.
  void Write(std::string &out, CRtfPage &page, bool lastPage);
};

// Orders the page's items for the flow and builds its sections.
bool OrderPageForFlow(CRtfPage &page);
// Layout summary of the page: bit 0 several sections, bit 1 first section with
// several columns, bit 2 last section with several columns.
uint8_t FlowLayoutSummary(const CRtfPage &page);
// An item that the layout set apart from the flow (written after the page content).
std::string WriteSetApartItem(CRtfXmlText &item);
