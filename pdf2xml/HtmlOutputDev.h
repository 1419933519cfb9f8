#pragma once
// Text capture device: collects the positioned text runs of every page and
// writes the intermediate XML file.

#include <OutputDev.h>

class Catalog;
class AnnotLink;

// Process-wide settings of the XML writer, set by the reading stage.
extern int g_nXmlFirstPage;
extern int g_nXmlLastPage;
extern bool g_bXmlRawOrder;
extern char g_szXmlImageType[16];

class HtmlOutputDev : public OutputDev {
public:
  HtmlOutputDev(const char *fileBase, const char *title, const char *author, const char *keywords,
                const char *subject, const char *date, const char *extension, bool rawOrder,
                int firstPage, bool outline);
  ~HtmlOutputDev() override;

  virtual bool isOk();
  virtual int DevType();
  virtual void drawLink(AnnotLink *link, Catalog *catalog);
};
