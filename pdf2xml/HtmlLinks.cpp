/*
 * Keeps a page's link rectangles and gives a text run the first link whose rectangle contains it.
 */
#include "pdf2xml/HtmlLinks.h"

#include <algorithm>
#include <utility>

const char *const g_szHtmlLinkEnd = "</~dsAnchor#>";

HtmlLink::HtmlLink(double x1, double y1, double x2, double y2, std::string destination)
    : Xmin(std::min(x1, x2)), Ymin(std::min(y1, y2)), Xmax(std::max(x1, x2)), Ymax(std::max(y1, y2)),
      m_strDest(std::move(destination)) {}

bool HtmlLink::Contains(double xMin, double yMin, double xMax, double yMax) const {
  double y = (yMin + yMax) / 2;
  // The middle is exclusive at Ymin and inclusive at Ymax: for stacked links spanning 0..10 and
  // 10..20, a run centred at 10 goes to the first.
  return y <= Ymax && y > Ymin && Xmax > xMin && Xmin < xMax;
}

std::string HtmlLink::StartMarker() const { return "<#dsAnchor#" + m_strDest + "~dsAnchor#>"; }

int HtmlLinkList::FindLink(double xMin, double yMin, double xMax, double yMax) const {
  for (size_t i = 0; i < m_links.size(); ++i)
    if (m_links[i].Contains(xMin, yMin, xMax, yMax)) return static_cast<int>(i);
  return -1;
}
