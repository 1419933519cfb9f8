#pragma once
// Text capture device: collects the positioned text runs of every page and
// writes the intermediate XML file.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <OutputDev.h>

class Catalog;
class AnnotLink;
class PDFDoc;
class HtmlTextPage;

// Process-wide settings of the XML writer, set by the reading stage.
extern int g_nXmlFirstPage;
extern int g_nXmlLastPage;
extern bool g_bXmlRawOrder;
extern char g_szXmlImageType[16];
// Where the writer's diagnostics go (the destinations of go-to links); null: nowhere.
// Standard output is never used, so that it stays clean for the program's own output.
extern void (*g_pfnXmlDiagnostic)(const char *text);

// The kind code DevType reports for this device.
constexpr int kHtmlDevType = 1234;

class HtmlOutputDev : public OutputDev {
public:
  // Opens "<fileBase>.xml" and writes its head. Null information values are
  // left out of the root tag; the driver passes "" for missing ones.
  HtmlOutputDev(const char *fileBase, const char *title, const char *author, const char *keywords,
                const char *subject, const char *date, const char *extension, bool rawOrder,
                int firstPage, bool outline);
  ~HtmlOutputDev() override;

  // The library's page display never reports links to the device; with a
  // document given here, each page's link annotations are read at its end.
  void SetLinkSource(PDFDoc *doc) { m_pLinkDoc = doc; }

  bool upsideDown() override { return true; }
  bool useDrawChar() override { return true; }
  bool useTilingPatternFill() override { return false; }
  bool useShadedFills(int type) override { return false; }
  bool useDrawForm() override { return false; }
  bool interpretType3Chars() override { return false; }
  bool needNonText() override { return false; }

  void startPage(int pageNum, GfxState *state, XRef *xref) override;
  void endPage() override;
  void updateFont(GfxState *state) override;
  void beginString(GfxState *state, const GooString *s) override;
  void endString(GfxState *state) override;
  void drawChar(GfxState *state, double x, double y, double dx, double dy, double originX, double originY,
                CharCode code, int nBytes, const Unicode *u, int uLen) override;

  virtual bool isOk();
  virtual int DevType();
  virtual void drawLink(AnnotLink *link, Catalog *catalog);

  int getPageWidth() const { return m_nLastPageWidth; }
  int getPageHeight() const { return m_nLastPageHeight; }

private:
  void WriteHead();
  void DeliverLinks();
  std::string LinkDestination(AnnotLink *link, Catalog *catalog) const;

  FILE *m_pPageFile = nullptr;
  std::unique_ptr<HtmlTextPage> m_pPages;
  bool m_bRawOrder;
  bool m_bDoOutline;
  bool m_bOk = false;
  bool m_bDumpJPEG = true;
  int m_nPageNum = 0;
  int m_nLastPageWidth = 0;
  int m_nLastPageHeight = 0;
  std::string m_strFileBase;
  std::string m_strTitle;
  std::vector<std::pair<std::string, std::string>> m_docInfo; // name, value
  PDFDoc *m_pLinkDoc = nullptr;
};
