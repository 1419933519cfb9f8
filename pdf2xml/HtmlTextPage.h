#pragma once
// The page model of the capture device: text runs of the current page, the
// document-wide font list and the page's links.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <CharTypes.h>

#include "pdf2xml/HtmlFonts.h"
#include "pdf2xml/HtmlLinks.h"

class GfxState;
struct GfxRGB;
class UnicodeMap;

// Direction codes of the XML text element.
enum HtmlDirection { kDirNone = 0, kDirLeftToRight = 1, kDirRightToLeft = 2, kDirDown = 3, kDirUp = 4 };

// Direction of one character under the state's text and transformation matrices.
int HtmlDirectionCode(const GfxState *state, Unicode u);

struct HtmlTextRun {
  double xMin = 0, xMax = 0; // left edge of the first character, right edge of the last
  double yMin = 0, yMax = 0; // top and bottom, fixed at creation
  std::vector<Unicode> text;
  std::vector<double> xRight; // right edge of each character, parallel to text
  int fontId = 0;
  int direction = kDirNone;
  double cSpace = 0, wSpace = 0, hScal = 0, cRise = 0, cLeading = 0;
  int angle = 0;
  std::string converted; // XML content, made at page end
  int link = -1;         // index in the page's link list

  void AddChar(const GfxState *state, double x, double w, Unicode u);
  int Length() const { return static_cast<int>(text.size()); }
};

class HtmlTextPage {
public:
  explicit HtmlTextPage(bool rawOrder) : m_bRawOrder(rawOrder) {}
  virtual ~HtmlTextPage() = default;

  // Forgets the previous page's runs and links and takes the new page's size.
  void StartPage(const GfxState *state);
  void UpdateFont(GfxState *state);
  void BeginString(GfxState *state);
  void AddChar(GfxState *state, double x, double y, double dx, double dy, const Unicode *u, int uLen);
  void EndString();
  void AddLink(const HtmlLink &link) { m_links.AddLink(link); }

  // Writes the new font specifications, the margin and the text elements.
  void DumpBody(FILE *file, const UnicodeMap *textMap);

  int getPageWidth() const { return m_nPageWidth; }
  int getPageHeight() const { return m_nPageHeight; }
  int getRotation() const { return m_nRotation; }

private:
  void NewRun(GfxState *state);
  int FontId(const char *name, int size, const GfxRGB &rgb);
  // Converts every run's text and matches it to the page's links.
  void PrepareRuns(const UnicodeMap *textMap);

  double m_dFontSize = 0;
  bool m_bRawOrder; // runs stay in drawing order (the only order written)
  std::unique_ptr<HtmlTextRun> m_pCurRun; // not yet in the run list
  std::vector<HtmlTextRun> m_runs;  // drawing order
  HtmlFontList m_fonts;             // whole document
  int m_nFontMarker = 0;            // first font entered on this page
  // The font of the previous run: most runs repeat it.
  struct LastFont {
    std::string name;
    int size = 0, r = -1, g = -1, b = -1;
    int id = -1;
  } m_lastFont;
  HtmlLinkList m_links;
  std::string m_strElements; // text elements of the page, reused across pages
  int m_nPageWidth = 0, m_nPageHeight = 0;
  int m_nPageTop = 0, m_nPageLeft = 0;
  int m_nRotation = 0;
};
