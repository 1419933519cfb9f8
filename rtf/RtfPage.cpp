/*
 * Holds a page's geometry, its text lists and the graphic objects it took. Keeping and filing text
 * items is passed to the layout functions, and taking and writing graphics to the page graphics
 * functions. The two text lists are always created together on first use.
 */
#include "rtf/RtfPage.h"

#include <algorithm>

#include "rtf/RtfLayout.h"
#include "rtf/RtfPageGraphics.h"
#include "rtf/RtfSection.h"

CRtfPage::CRtfPage(int pageNumber, CRtfDocument *doc) : m_nPageNumber(pageNumber), m_pDocument(doc) {}

CRtfPage::~CRtfPage() {
  // The page deletes the items of its flowing text and of both lists; the graphic objects are only
  // referenced.
  m_flowingText.DeleteAll();
  if (m_pFirstList) m_pFirstList->DeleteAll();
  if (m_pSecondList) m_pSecondList->DeleteAll();
}

void CRtfPage::SetRect(int left, int top, int width, int height) {
  m_rcPage.left = left;
  m_rcPage.top = top;
  // The sum is taken in long long so that left plus width cannot overflow int; for example, left
  // 100 and width 3000 give right 2375.
  m_rcPage.right = static_cast<int>(std::min<long long>(static_cast<long long>(left) + width, kMaxPageExtent));
  m_rcPage.bottom = static_cast<int>(std::min<long long>(static_cast<long long>(top) + height, kMaxPageExtent));
}

void CRtfPage::SetMargins(int left, int top, int right, int bottom) {
  // The unsigned cast turns negative values into large ones, so -3 becomes 50 while 30 stays 30.
  auto cap = [](int v) { return static_cast<unsigned>(v) > 50u ? 50 : v; };
  m_rcMargin = CRect(cap(left), cap(top), cap(right), cap(bottom));
}

void CRtfPage::SetRotation(int rotation) {
  m_nRotation = (rotation == 90 || rotation == 180 || rotation == 270) ? rotation : 0;
}

void CRtfPage::CreateTextLists() {
  // Checking the first list alone is enough, because both lists are made here at the same time.
  if (m_pFirstList) return;
  m_pFirstList = std::make_unique<DebugRtfXmlTextList>();
  m_pSecondList = std::make_unique<DebugRtfXmlTextList>();
}

DebugRtfXmlTextList &CRtfPage::FirstList() {
  CreateTextLists();
  return *m_pFirstList;
}

DebugRtfXmlTextList &CRtfPage::SecondList() {
  CreateTextLists();
  return *m_pSecondList;
}

bool CRtfPage::OfferItem(CRtfXmlText &item) { return LayoutOfferItem(*this, item); }

bool CRtfPage::FileItem(CRtfXmlText *item) { return LayoutFileItem(*this, item); }

void CRtfPage::AddGraphics(TPageGraphics &graphics) {
  for (auto &object : graphics)
    if (object && TakePageGraphic(*this, *object)) m_graphicObjects.push_back(object.get());
}

std::string CRtfPage::WriteGraphics() {
  std::string out;
  for (CRtfShpObject *object : m_graphicObjects) out += WritePageGraphic(*this, *object);
  return out;
}
