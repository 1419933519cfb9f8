/*
 * Drives one conversion of a PDF file. The constructor copies the source into a per-process work
 * folder and fills the path slots in para->m_strSlot that every later step reads, so it must run
 * first. ReadTextToXml then writes the text of each page into an intermediate XML file through
 * HtmlOutputDev, and ConvertText builds the RTF from that XML page by page, optionally adding the
 * pictures collected in g_pageGraphics for each page. Each step opens the PDF itself and releases
 * it before returning. Pdf2Word chooses the steps by layout mode, and PdfPageCount uses a lighter
 * constructor that opens the file where it lies.
 */
#include "driver/ConvertDoc.h"

#include <Catalog.h>
#include <GlobalParams.h>
#include <Object.h>
#include <PDFDoc.h>
#include <goo/GooString.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/PageGraphicsPass.h"
#include "pdf2xml/HtmlOutputDev.h"
#include "driver/Log.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/WorkFolder.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfShpObject.h"

namespace {

// 72 times the 1.5 scale, the same scale kept in m_dScale.
constexpr double kReadingDpi = 72 * 1.5;

// Fills two %s places; the result is cut off at 1023 characters.
std::string Format(const char *format, const std::string &a, const std::string &b) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, format, a.c_str(), b.c_str());
  return buffer;
}

// The reading stage's diagnostics belong in the log, not on the user's screen.
void LogXmlDiagnostic(const char *text) { g_log.Write("%s", text); }

void SetUpGlobalParams() {
  globalParams->setErrQuiet(false);
  globalParams->setTextEncoding("Latin1");
}

// A missing information string becomes empty.
std::string CopyOr(const std::unique_ptr<std::string> &s) { return s ? *s : std::string(); }

}  // namespace

// The work folder is named, cleaned and then created, and its slot is written before anything
// builds a path from it.
CConvertDoc::CConvertDoc(CConvertPara *para, const char *ownerPassword)
    : m_pPara(para), m_pszOwnerPassword(ownerPassword) {
  // A private work folder per process: runs in parallel never share it.
  RemoveStaleWorkFolders();
  m_strTempDir = ProcessWorkFolder();
  para->m_strSlot[kSlotTempDir] = m_strTempDir;
  CleanTempDir();
  MakeFolders(m_strTempDir, 0700);

  m_strBaseName = BaseNameOf(para->m_strSlot[kSlotSource]);
  para->m_strSlot[kSlotBaseName] = m_strBaseName;
  std::string &outDir = para->m_strSlot[kSlotOutputDir];
  // Drops one trailing slash but keeps a lone "/", so paths built as outDir + "/" + name get no
  // doubled slash.
  if (outDir.size() > 1 && outDir.back() == '/') outDir.pop_back();

  // The PDF is later opened from this copy; OpenPdf builds the same path.
  CopyFileReplacing(para->m_strSlot[kSlotSource], Format("%s/%s.pdf", m_strTempDir, m_strBaseName));
  para->m_strSlot[kSlotXmlPath] = Format("%s/%s.xml", m_strTempDir, m_strBaseName);
  para->m_strSlot[kSlotRtfPath] = Format("%s/%s.rtf", outDir, m_strBaseName);

  m_dScale = 1.5;
  g_pCurConvertDoc = this;
  g_strFontMapKey = para->m_strSlot[kSlotFontMapKey];
}

// OpenPdf rebuilds the path from this folder and base name; with m_pPara null the destructor keeps
// and deletes nothing.
CConvertDoc::CConvertDoc(PageCountJob, const char *pdfPath, const char *ownerPassword)
    : m_pszOwnerPassword(ownerPassword) {
  // The page-count job opens the file itself: no work folder, nothing copied.
  m_strTempDir = FolderOf(pdfPath);
  m_strBaseName = BaseNameOf(pdfPath);
  m_dScale = 1.5;
  g_pCurConvertDoc = this;
  g_strFontMapKey.clear();
}

// The document is released first, and the XML is kept before CleanTempDir deletes the folder that
// holds it.
CConvertDoc::~CConvertDoc() {
  m_pPdfDoc.reset();
  if (m_pPara && !m_pPara->m_strKeepIntermediateDir.empty()) KeepIntermediate();
  if (m_pPara) CleanTempDir();
  if (g_pCurConvertDoc == this) g_pCurConvertDoc = nullptr;
}

// A user password is passed only when its slot is non-empty; the returned document is not yet
// checked with isOk.
std::unique_ptr<PDFDoc> CConvertDoc::OpenPdf(const char *ownerPassword) {
  if (!globalParams) return nullptr;
  m_pPdfDoc.reset();
  std::string fileName = Format("%s/%s.pdf", m_strTempDir, m_strBaseName);
  std::optional<GooString> userPassword, ownerPw;
  if (m_pPara && !m_pPara->m_strSlot[kSlotUserPassword].empty())
    userPassword = GooString(m_pPara->m_strSlot[kSlotUserPassword]);
  if (ownerPassword) ownerPw = GooString(ownerPassword);
  return std::make_unique<PDFDoc>(std::make_unique<GooString>(fileName), ownerPw, userPassword);
}

// On a failed open the library's error code is kept in m_nOpenError and m_pPdfDoc is left null.
bool CConvertDoc::OpenValidPdf() {
  m_pPdfDoc = OpenPdf(m_pszOwnerPassword);
  if (m_pPdfDoc && !m_pPdfDoc->isOk()) {
    m_nOpenError = m_pPdfDoc->getErrorCode();
    m_pPdfDoc.reset();
  }
  return m_pPdfDoc != nullptr;
}

void CConvertDoc::ReleasePdf() { m_pPdfDoc.reset(); }

// Returns 0 when the library is not set up or no document was made, -1 when the file did not open
// (with m_nOpenError set), otherwise the page count.
int CConvertDoc::GetPageCount() {
  if (!globalParams) return 0;
  SetUpGlobalParams();
  m_pPdfDoc = OpenPdf(m_pszOwnerPassword);
  if (!m_pPdfDoc) return 0;
  int count = -1;
  if (m_pPdfDoc->isOk()) count = m_pPdfDoc->getNumPages();
  else m_nOpenError = m_pPdfDoc->getErrorCode();
  m_dScale = 1.5;
  m_pPdfDoc.reset();
  return count;
}

// The first two arguments are not used: every page is read.
int CConvertDoc::ReadTextToXml(int, int, const char *imageType) {
  m_pPara->ShowMessage("Reading text content from pdf started.");
  g_pfnXmlDiagnostic = LogXmlDiagnostic;
  g_nXmlFirstPage = 1;
  g_nXmlLastPage = 1;
  std::snprintf(g_szXmlImageType, sizeof g_szXmlImageType, "%s", imageType);
  SetUpGlobalParams();
  if (!OpenValidPdf()) return kConvertCannotOpen;

  std::unique_ptr<std::string> title, author, keywords, subject, date;
  Object info = m_pPdfDoc->getDocInfo();
  if (info.isDict()) {
    Dict *dict = info.getDict();
    title = GetInfoString(dict, "Title");
    author = GetInfoString(dict, "Author");
    keywords = GetInfoString(dict, "Keywords");
    subject = GetInfoString(dict, "Subject");
    date = GetInfoDate(dict, "ModDate");
    // The modification date is preferred; the creation date is the fallback.
    if (!date) date = GetInfoDate(dict, "CreationDate");
  }

  char extension[16] = "png";
  // The first name found anywhere in imageType wins, e.g. "jpeg" selects jpeg; with no match the
  // extension stays png.
  for (const char *candidate : {"png", "jpeg", "bmp", "pcx", "tiff", "pbm"}) {
    if (std::strstr(imageType, candidate)) {
      std::snprintf(extension, sizeof extension, "%s", candidate);
      break;
    }
  }

  Object *outline = m_pPdfDoc->getCatalog()->getOutline();
  bool hasOutline = outline && outline->isDict();
  std::string fileBase = Format("%s/%s", m_strTempDir, m_strBaseName);
  auto writer = std::make_unique<HtmlOutputDev>(
      fileBase.c_str(), CopyOr(title).c_str(), CopyOr(author).c_str(), CopyOr(keywords).c_str(),
      CopyOr(subject).c_str(), CopyOr(date).c_str(), extension, true, 1, hasOutline);
  if (writer->isOk()) {
    int pages = m_pPdfDoc->getNumPages();
    g_nXmlLastPage = pages;
    // The end page becomes the document's page count, whatever the caller set.
    m_pPara->m_nEndPage = pages;
    m_dScale = 1.5;
    writer->SetLinkSource(m_pPdfDoc.get());
    // Page by page, so that a stop request is honoured during a long reading stage too.
    for (int page = 1; page <= pages && !m_pPara->m_bStop; ++page)
      m_pPdfDoc->displayPage(writer.get(), page, kReadingDpi, kReadingDpi, 0, true, true, true);
  }
  writer.reset();
  ReleasePdf();
  return kConvertOk;
}

bool CConvertDoc::IsPageSelected(int page) const {
  // Linear search of the selected page list.
  return std::find(std::begin(m_pPara->m_nPageList), std::end(m_pPara->m_nPageList), page) !=
         std::end(m_pPara->m_nPageList);
}

bool CConvertDoc::IsPageToConvert(int page) const {
  return (m_pPara->m_nFlags & kFlagAllPages) || IsPageSelected(page);
}

int CConvertDoc::PagePositionFlags(int page) const {
  int flags = 0;
  // A one-page range gets both flags on the same page.
  if (page == m_pPara->m_nStartPage) flags |= kFirstPageOfRange;
  if (page == m_pPara->m_nEndPage) flags |= kLastPageOfRange;
  return flags;
}

void CConvertDoc::ReportPageStart(int page) {
  char message[64];
  std::snprintf(message, sizeof message, "Conversion of <%u> page started.", static_cast<unsigned>(page));
  m_pPara->ShowMessage(message);
  // Share of the page range done before this page: rises with the pages, stays in 0-100.
  int span = std::max(1, m_pPara->m_nEndPage - m_pPara->m_nStartPage + 1);
  int percent = (page - m_pPara->m_nStartPage) * 100 / span;
  m_pPara->SetProgress(std::clamp(percent, 0, 100));
}

int CConvertDoc::ConvertText(bool withGraphics) {
  if (withGraphics) ClearPageGraphics();
  if (!OpenValidPdf()) return kConvertCannotOpen;
  // The XML written by ReadTextToXml is the input here; the PDF stays open for the graphics pass.
  auto rtf = CRtfDocument::CreateFromXml(m_pPara->m_strSlot[kSlotXmlPath]);
  if (!rtf) {
    ReleasePdf();
    return kConvertCannotOpen;
  }
  if (!rtf->OpenOutput()) {
    rtf.reset();
    ReleasePdf();
    return kConvertCannotWrite;
  }
  rtf->SetLayoutMode(static_cast<uint8_t>(m_pPara->m_nLayoutMode));

  const std::string &outDir = m_pPara->m_strSlot[kSlotOutputDir];
  std::string target = outDir + "/" + m_pPara->m_strSlot[kSlotBaseName] + (m_pPara->m_bDocOut ? ".doc" : ".rtf");
  m_pPara->OnFileStart(m_pPara->m_strSlot[kSlotSource], target);

  int result = kConvertOk;
  // The loop counter is the shared m_nCurPage field, so the current page stays visible in the
  // parameters.
  for (m_pPara->m_nCurPage = m_pPara->m_nStartPage;
       !m_pPara->m_bStop && m_pPara->m_nCurPage <= m_pPara->m_nEndPage; ++m_pPara->m_nCurPage) {
    int page = m_pPara->m_nCurPage;
    if (IsPageToConvert(page)) {
      ReportPageStart(page);
      if (withGraphics) {
        m_nRotation = 0;
        // Per page the order is: filter graphics, read the XML page, attach the graphics, write
        // the page.
        FilterPageGraphics(page, m_pPara->m_strSlot[kSlotImageDevice].c_str());
      }
      // A page that cannot be read ends the conversion at once; a failed write only breaks out of
      // the loop and falls through to the shared cleanup.
      if (!rtf->ReadPage(page)) {
        rtf.reset();
        ReleasePdf();
        if (withGraphics) ClearPageGraphics();
        return kConvertPageFailed;
      }
      if (withGraphics) rtf->AddPageGraphics(g_pageGraphics);
      if (!rtf->WritePage(PagePositionFlags(page))) {
        result = kConvertPageFailed;
        break;
      }
    }
    // Graphics are cleared after every page, selected or not, and once more after the loop for the
    // exits by stop or break.
    if (withGraphics) ClearPageGraphics();
  }
  if (withGraphics) ClearPageGraphics();
  rtf.reset();
  ReleasePdf();
  return result;
}

int CConvertDoc::ConvertFlowingText() { return ConvertText(true); }

int CConvertDoc::ConvertStyledText() { return ConvertText(false); }

int CConvertDoc::ConvertGraphicsOnly() {
  // Counting pages opens and releases the document once before it is opened again for filtering.
  m_pPara->m_nEndPage = GetPageCount();
  ClearPageGraphics();
  if (!OpenValidPdf()) return kConvertCannotOpen;
  m_pPara->OnFileStart(m_pPara->m_strSlot[kSlotSource], m_pPara->m_strSlot[kSlotOutputDir]);
  // Only the last selected page's filter result is returned.
  int result = 0;
  for (int page = m_pPara->m_nStartPage; !m_pPara->m_bStop && page <= m_pPara->m_nEndPage; ++page) {
    m_pPara->m_nCurPage = page;
    if (IsPageToConvert(page)) {
      ReportPageStart(page);
      result = FilterPageGraphics(page, m_pPara->m_strSlot[kSlotImageDevice].c_str());
      if (result != 0) m_pPara->ShowMessage("Found problem while filtering graphics for the page.");
    }
    ClearPageGraphics();
  }
  ClearPageGraphics();
  ReleasePdf();
  return result;
}

int CConvertDoc::FilterPageGraphics(int page, const char *imageDevice) {
  if (!m_pPdfDoc) return kConvertCannotOpen;
  std::string psPath = Format("%s/%s.ps", m_strTempDir, m_strBaseName);
  // The same PostScript path in the work folder is reused for every page.
  return RunPageGraphicsPass(*m_pPdfDoc, page, m_dScale, psPath, imageDevice ? imageDevice : "jpeg");
}

void CConvertDoc::KeepIntermediate() {
  const std::string &xml = m_pPara->m_strSlot[kSlotXmlPath];
  if (FileExists(xml) && MakeFolders(m_pPara->m_strKeepIntermediateDir))
    CopyFileReplacing(xml, m_pPara->m_strKeepIntermediateDir + "/" + FileNameOf(xml));
}

void CConvertDoc::CleanTempDir() {
  // Deletes the folder only when its path contains "tmpd"; any other path is left in place.
  if (m_strTempDir.find("tmpd") != std::string::npos) DeleteFolderTree(m_strTempDir);
}

void ClearPageGraphics() { g_pageGraphics.clear(); }

namespace {

// The library's global parameters live for one entry call.
struct GlobalParamsScope {
  // Each entry call gets fresh global parameters and ends with none, so parameters set by a caller
  // do not survive.
  GlobalParamsScope() {
    globalParams.reset();
    globalParams = std::make_unique<GlobalParams>();
  }
  ~GlobalParamsScope() { globalParams.reset(); }
};

}  // namespace

int Pdf2Word(CConvertPara *para, const char *ownerPassword, int *openError) {
  // Declared before the scope, the job is destroyed after the global parameters are reset; each
  // step has already released its document by then.
  CConvertDoc job(para, ownerPassword);
  GlobalParamsScope params;
  int result = kConvertOk;
  // Modes 0 and 1 convert flowing text, 2 and 3 styled text, 4 only graphics; any other mode does
  // nothing and returns kConvertOk.
  switch (para->m_nLayoutMode) {
    case 0:
    case 1:
      result = job.ReadTextToXml(para->m_nStartPage, para->m_nEndPage, "jpeg");
      if (result == kConvertOk) result = job.ConvertFlowingText();
      break;
    case 2:
    case 3:
      result = job.ReadTextToXml(para->m_nStartPage, para->m_nEndPage, "jpeg");
      if (result == kConvertOk) result = job.ConvertStyledText();
      break;
    case 4:
      result = job.ConvertGraphicsOnly();
      break;
    default:
      break;
  }
  if (openError) *openError = job.m_nOpenError;
  return result;
}

int PdfPageCount(const char *pdfPath, const char *ownerPassword, int *openError) {
  CConvertDoc job(CConvertDoc::PageCountJob{}, pdfPath, ownerPassword);
  // Parameters are created only when absent but are reset afterwards in every case.
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  int count = job.GetPageCount();
  globalParams.reset();
  if (openError) *openError = job.m_nOpenError;
  return count;
}
