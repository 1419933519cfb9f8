/*
 * Implements the text capture device that writes the intermediate XML file. The constructor opens
 * '<base>.xml' and writes the declaration and root tag. Each page then runs startPage, the font,
 * string and character callbacks that HtmlTextPage gathers, and endPage, which adds the link
 * rectangles and dumps the page body. The destructor writes the closing root tag, so the file is
 * complete only once the device is destroyed.
 */
#include "pdf2xml/HtmlOutputDev.h"

#include <Annot.h>
#include <Catalog.h>
#include <Error.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <Link.h>
#include <PDFDoc.h>

#include "pdf2xml/HtmlLinks.h"
#include "pdf2xml/HtmlTextPage.h"

int g_nXmlFirstPage = 1;
int g_nXmlLastPage = 1;
bool g_bXmlRawOrder = true;
char g_szXmlImageType[16] = "jpeg";
void (*g_pfnXmlDiagnostic)(const char *text) = nullptr;

namespace {

// The XML declaration names the text encoding the way XML readers know it.
std::string XmlEncodingName(const std::string &textEncoding) {
  // Only 'Latin1' is renamed; any other encoding name passes through unchanged.
  return textEncoding == "Latin1" ? "ISO-8859-1" : textEncoding;
}

std::string TextEncodingName() { return globalParams ? globalParams->getTextEncodingName() : "Latin1"; }

const UnicodeMap *TextEncodingMap() { return globalParams ? globalParams->getTextEncoding() : nullptr; }

} // namespace

HtmlOutputDev::HtmlOutputDev(const char *fileBase, const char *title, const char *author, const char *keywords,
                             const char *subject, const char *date, const char *extension, bool rawOrder,
                             int firstPage, bool outline)
    : m_pPages(std::make_unique<HtmlTextPage>(rawOrder)), m_bRawOrder(rawOrder), m_bDoOutline(outline),
      m_strFileBase(fileBase ? fileBase : ""), m_strTitle(title ? title : "") {
  const std::pair<const char *, const char *> items[] = {
      {"author", author}, {"keywords", keywords}, {"date", date}, {"subject", subject}};
  // The order here sets the attribute order of the root tag: author, keywords, date, subject.
  for (const auto &[name, value] : items)
    if (value) m_docInfo.emplace_back(name, value);

  std::string fileName = m_strFileBase + ".xml";
  m_pPageFile = std::fopen(fileName.c_str(), "w");
  // On failure m_bOk stays false and no head is written; page calls still collect text but write
  // nothing, since they check m_pPageFile.
  if (!m_pPageFile) {
    error(errIO, -1, "Couldn't open html file '{0:s}'", fileName.c_str());
    return;
  }
  // Pages are written in large pieces; fewer, larger writes.
  std::setvbuf(m_pPageFile, nullptr, _IOFBF, 1 << 16);
  WriteHead();
  m_bOk = true;
}

HtmlOutputDev::~HtmlOutputDev() {
  if (m_pPageFile) {
    std::fputs("</pdf2xml>\n", m_pPageFile);
    std::fclose(m_pPageFile);
  }
}

void HtmlOutputDev::WriteHead() {
  std::fprintf(m_pPageFile, "<?xml version=\"1.0\" encoding=\"%s\"?>\n", XmlEncodingName(TextEncodingName()).c_str());
  // Values go out as they are: the reader takes them from the line, not
  // through an XML parser.
  std::string root = "<pdf2xml";
  for (const auto &[name, value] : m_docInfo) root += " " + name + "=\"" + value + "\"";
  root += ">\n";
  std::fputs(root.c_str(), m_pPageFile);
}

bool HtmlOutputDev::isOk() { return m_bOk; }

int HtmlOutputDev::DevType() { return kHtmlDevType; }

void HtmlOutputDev::startPage(int pageNum, GfxState *state, XRef *xref) {
  m_nPageNum = pageNum;
  // The page state is started before the header is written, because the header takes the height,
  // width and rotation from HtmlTextPage.
  m_pPages->StartPage(state);
  if (m_pPageFile)
    std::fprintf(m_pPageFile,
                 "<page pnumber=\"%u\" pposition=\"absolute\" ptop=\"%u\" pleft=\"%u\" pheight=\"%u\" "
                 "pwidth=\"%u\" protation=\"%u\">\n",
                 static_cast<unsigned>(pageNum), 0u, 0u, static_cast<unsigned>(m_pPages->getPageHeight()),
                 static_cast<unsigned>(m_pPages->getPageWidth()), static_cast<unsigned>(m_pPages->getRotation()));
}

void HtmlOutputDev::endPage() {
  m_pPages->EndString(); // a string left open by a broken content stream
  // Links are added before the body is dumped, so they are in the page when its text is written.
  DeliverLinks();
  if (m_pPageFile) m_pPages->DumpBody(m_pPageFile, TextEncodingMap());
  // The page's size stays available to getPageWidth and getPageHeight after the page ends.
  m_nLastPageWidth = m_pPages->getPageWidth();
  m_nLastPageHeight = m_pPages->getPageHeight();
  if (m_pPageFile) std::fputs("</page>\n", m_pPageFile);
}

void HtmlOutputDev::updateFont(GfxState *state) { m_pPages->UpdateFont(state); }

void HtmlOutputDev::beginString(GfxState *state, const GooString *s) { m_pPages->BeginString(state); }

void HtmlOutputDev::endString(GfxState *state) { m_pPages->EndString(); }

void HtmlOutputDev::drawChar(GfxState *state, double x, double y, double dx, double dy, double originX,
                             double originY, CharCode code, int nBytes, const Unicode *u, int uLen) {
  m_pPages->AddChar(state, x, y, dx, dy, u, uLen);
}

void HtmlOutputDev::DeliverLinks() {
  // Without a link document, or with a page number that document lacks, no links are added.
  if (!m_pLinkDoc || m_nPageNum < 1 || m_nPageNum > m_pLinkDoc->getNumPages()) return;
  std::unique_ptr<Links> links = m_pLinkDoc->getLinks(m_nPageNum);
  if (!links) return;
  for (AnnotLink *link : links->getLinks()) drawLink(link, m_pLinkDoc->getCatalog());
}

void HtmlOutputDev::drawLink(AnnotLink *link, Catalog *catalog) {
  if (!link) return;
  double x1, y1, x2, y2;
  link->getRect(&x1, &y1, &x2, &y2);
  int dx1, dy1, dx2, dy2;
  cvtUserToDev(x1, y1, &dx1, &dy1);
  cvtUserToDev(x2, y2, &dx2, &dy2);
  // Corners become integer device pixels; HtmlLink sorts them, so passing dy2 before dy1 gives the
  // same rectangle.
  m_pPages->AddLink(HtmlLink(dx1, dy2, dx2, dy1, LinkDestination(link, catalog)));
}

namespace {

void Diagnose(const std::string &text) {
  if (g_pfnXmlDiagnostic) g_pfnXmlDiagnostic(text.c_str());
}

int DestinationPage(const LinkDest *dest, Catalog *catalog) {
  // A page reference is resolved through the catalog and gives 0 without one; otherwise the
  // destination carries its own page number.
  if (dest->isPageRef()) return catalog ? catalog->findPage(dest->getPageRef()) : 0;
  return dest->getPageNum();
}

} // namespace

std::string HtmlOutputDev::LinkDestination(AnnotLink *link, Catalog *catalog) const {
  LinkAction *action = link->getAction();
  if (!action) return "";
  switch (action->getKind()) {
  case actionGoTo: {
    auto *goTo = static_cast<LinkGoTo *>(action);
    std::unique_ptr<LinkDest> named;
    const LinkDest *dest = goTo->getDest();
    // A named destination is looked up in the catalog and kept alive in named until its page has
    // been read.
    if (!dest && goTo->getNamedDest() && catalog) {
      named = catalog->findDest(goTo->getNamedDest());
      dest = named.get();
    }
    if (!dest) return "";
    int page = DestinationPage(dest, catalog);
    Diagnose(" link to page " + std::to_string(page) + " ");
    // Only the part after the last '/' of the file base is used, so base 'out/doc' and page 5 give
    // 'doc.xml#5'.
    size_t slash = m_strFileBase.rfind('/');
    std::string fileName = slash == std::string::npos ? m_strFileBase : m_strFileBase.substr(slash + 1);
    return fileName + ".xml#" + std::to_string(page);
  }
  case actionGoToR: {
    auto *goToR = static_cast<LinkGoToR *>(action);
    const LinkDest *dest = goToR->getDest();
    // A page reference or a missing destination counts as page 1; the page goes only to the
    // diagnostic, and only the file name is returned.
    int page = dest && !dest->isPageRef() ? dest->getPageNum() : 1;
    std::string fileName = goToR->getFileName() ? goToR->getFileName()->toStr() : "";
    Diagnose(" link to page " + std::to_string(page) + " ");
    Diagnose("filename " + fileName + "\n");
    return fileName;
  }
  case actionURI:
    return static_cast<LinkURI *>(action)->getURI();
  default: // launch and the rest carry no destination the reader can use
    return "";
  }
}
