#pragma once
// One page being read, laid out and written. The page owns its text items;
// its graphic objects belong to the driver's page graphics list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rtf/RtfFlowingText.h"
#include "rtf/RtfShpObject.h"
#include "rtf/RtfText.h"

// Pages never reach beyond this many units to the right or to the bottom.
inline constexpr int kMaxPageExtent = 2375;

class CRtfPage {
public:
  CRtfPage(int pageNumber, CRtfDocument *doc);
  virtual ~CRtfPage();
  CRtfPage(const CRtfPage &) = delete;
  CRtfPage &operator=(const CRtfPage &) = delete;

  // Page head values; right and bottom are capped.
  void SetRect(int left, int top, int width, int height);
  // Each margin is capped at 50 (negative values too).
  void SetMargins(int left, int top, int right, int bottom);
  // 90, 180 and 270 are kept, anything else is 0.
  void SetRotation(int rotation);

  // The layout's decision whether a new item is kept (text drawn twice or
  // hidden under other text is not).
  bool OfferItem(CRtfXmlText &item);
  // Files a kept item into the text lists; the page owns it when this
  // returns true.
  bool FileItem(CRtfXmlText *item);

  bool HasTextLists() const { return m_pFirstList != nullptr; }
  DebugRtfXmlTextList &FirstList();   // the page's text items
  DebugRtfXmlTextList &SecondList();  // the items set apart from the flow

  // Keeps references to the objects of the driver's list that the page takes.
  void AddGraphics(TPageGraphics &graphics);
  // The RTF of the page's pictures and shapes, in order.
  std::string WriteGraphics();

  int m_nPageNumber;
  CRect m_rcPage{0, 0, 612, 792};
  CRect m_rcMargin;
  int m_nRotation = 0;
  CRtfDocument *m_pDocument;
  uint8_t m_bFirstPage = 0;
  uint8_t m_nLayoutFlag = 0;
  TRtfFlowingText m_flowingText;
  std::vector<CRtfShpObject *> m_graphicObjects;
  std::unique_ptr<DebugRtfXmlTextList> m_pOrderedItems;

private:
  void CreateTextLists();
  std::unique_ptr<DebugRtfXmlTextList> m_pFirstList, m_pSecondList;
};
