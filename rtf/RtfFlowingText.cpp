#include "rtf/RtfFlowingText.h"

#include "rtf/RtfPage.h"
#include "rtf/RtfParagraph.h"
#include "rtf/RtfSection.h"

// The flowing-text layout is built on these entry points. Until the line and
// column layout is in place, the page's items are written as positioned frames,
// as in the "Text in Texts" mode, so that no text is lost.

TRtfFlowingText::~TRtfFlowingText() { DeleteAll(); }

void TRtfFlowingText::Write(std::string &out, CRtfPage &page, bool lastPage) {
  if (!page.HasTextLists()) return;
  for (CRtfXmlText *item : page.FirstList()) out += WriteFrame(*item);
}

bool OrderPageForFlow(CRtfPage &page) { return true; }

uint8_t FlowLayoutSummary(const CRtfPage &page) {
  uint8_t summary = 0;
  const TRtfFlowingText &flow = page.m_flowingText;
  if (flow.Count() > 1) summary |= 1;
  if (flow.First() && flow.First()->m_columns.Count() > 1) summary |= 2;
  if (flow.Last() && flow.Last()->m_columns.Count() > 1) summary |= 4;
  return summary;
}

std::string WriteSetApartItem(CRtfXmlText &item) { return WriteFrame(item); }
