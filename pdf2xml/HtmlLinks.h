#pragma once
// Link rectangles of a page and the anchor markers put around linked text.

#include <string>
#include <vector>

class HtmlLink {
public:
  // Corners in output pixels, in any order; the rectangle is normalised.
  HtmlLink(double x1, double y1, double x2, double y2, std::string destination);
  virtual ~HtmlLink() = default;

  // True when the run box lies inside: its vertical middle within
  // (Ymin, Ymax] and the horizontal extents overlapping.
  bool Contains(double xMin, double yMin, double xMax, double yMax) const;
  const std::string &getDest() const { return m_strDest; }
  // "<#dsAnchor#" destination "~dsAnchor#>".
  std::string StartMarker() const;

  double Xmin, Ymin, Xmax, Ymax;

private:
  std::string m_strDest;
};

extern const char *const g_szHtmlLinkEnd; // "</~dsAnchor#>"

class HtmlLinkList {
public:
  void AddLink(const HtmlLink &link) { m_links.push_back(link); }
  // Index of the first link that contains the box, or -1.
  int FindLink(double xMin, double yMin, double xMax, double yMax) const;
  const HtmlLink &getLink(int index) const { return m_links[index]; }
  int Size() const { return static_cast<int>(m_links.size()); }
  void Clear() { m_links.clear(); }

private:
  std::vector<HtmlLink> m_links;
};
