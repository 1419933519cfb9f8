/*
 * Builds the RTF file from the intermediate XML. CreateFromXml reads the fonts and the document
 * information, and OpenOutput creates the CRtfFile and writes the header from the font and colour
 * tables. Then, page by page, ReadPage fills the current page and AddPageGraphics adds to it.
 * WritePage composes the page through PageText, writes it, and drops the page. Without OpenOutput,
 * pages are composed but nothing is written. The file's written-page flag decides between
 * document-level and section-level page settings, and between adding a page break or not.
 */
#include "rtf/RtfDocument.h"

#include <algorithm>
#include <cctype>

#include "driver/ConvertDoc.h"
#include "driver/ConvertPara.h"
#include "rtf/RtfFlowingText.h"
#include "rtf/RtfFormat.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfPageGraphics.h"
#include "rtf/RtfParagraph.h"
#include "rtf/RtfXmlParse.h"

namespace {

constexpr const char *kPageBreak = "\\pard\\sect\\sectd\\sbkpage";
// Frames need an ordinary paragraph of their own page to anchor to: without
// it LibreOffice (our word processor for the DOC step) anchors them to the next
// page's first paragraph and draws them there. This one is one twip high.
constexpr const char *kFrameAnchorParagraph = "\\pard\\plain\\sl-20\\slmult0\\fs2\\par";

// The RTF path of the running conversion.
std::string OutputPathOfJob() {
  // Falls back to g_para when there is no current job or it has no record.
  const CConvertPara *para = g_pCurConvertDoc && g_pCurConvertDoc->m_pPara ? g_pCurConvertDoc->m_pPara : &g_para;
  return para->m_strSlot[kSlotRtfPath];
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

// ---- CRtfFile ----

CRtfFile::CRtfFile(CRtfDocument *doc) : m_pDocument(doc) {
  // Keys are lower case and compared whole after lowering, so "Arial Bold" gets no keyword.
  m_familyKeywords = {
      {"times new roman", "\\froman"}, {"palatino", "\\froman"},   {"symbol", "\\ftech"},
      {"wingdings", "\\ftech"},        {"wingdings 2", "\\ftech"}, {"wingdings 3", "\\ftech"},
      {"old english", "\\fdecor"},     {"itc zapf", "\\fdecor"},   {"zapf itc", "\\fdecor"},
      {"courier", "\\fmodern"},        {"pica", "\\fmodern"},      {"serif", "\\fserif"},
      {"helvetica", "\\fswiss"},       {"arial", "\\fswiss"},      {"trebuchetms", "\\fswiss"},
      {"cursive", "\\fscript"},        {"miriam", "\\fbidi"},
  };
}

CRtfFile::~CRtfFile() {
  if (!m_pFile) return;
  if (m_bOpened) Write("}");
  std::fclose(m_pFile);
}

bool CRtfFile::Open(const std::string &path) {
  // Refuses a second Open and an empty path.
  if (m_pFile || path.empty()) return false;
  m_pFile = std::fopen(path.c_str(), "wb");
  m_bOpened = m_pFile != nullptr;
  return m_bOpened;
}

bool CRtfFile::Write(const std::string &text) {
  if (!m_pFile) return false;
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // "a\nb" becomes "a\r\nb".
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return std::fwrite(bytes.data(), 1, bytes.size(), m_pFile) == bytes.size();
}

std::string CRtfFile::FamilyKeyword(const std::string &fontName) const {
  auto it = m_familyKeywords.find(Lower(fontName));
  return it == m_familyKeywords.end() ? std::string() : it->second;
}

std::string CRtfFile::HeaderText() const {
  const CRtfDocument &doc = *m_pDocument;
  // Font 0 is the default font; code page 1252.
  std::string h = Format("{\\rtf\\ansi\\deff%u\\ansicpg%u\n", 0u, 1252u);
  h += "{\\fonttbl\n";
  for (const TRtfFontData<> *entry : doc.FontTable().Entries())
    h += Format("{\\f%u%s %s;", static_cast<unsigned>(entry->m_nNumber),
                FamilyKeyword(entry->m_strName).c_str(), entry->m_strName.c_str()) + "}";
  h += "}\n";
  h += "{\\colortbl";
  for (const RtfColorData *c : doc.ColorTable())
    h += Format("\\red%u\\green%u\\blue%u;", unsigned(c->m_nRed), unsigned(c->m_nGreen), unsigned(c->m_nBlue));
  h += "}\n";
  std::string info;
  if (!doc.m_strAuthor.empty()) info += "{\\author " + doc.m_strAuthor + "}";
  if (!doc.m_strSubject.empty()) info += "{\\subject " + doc.m_strSubject + "}";
  if (!doc.m_strKeywords.empty()) info += "{\\operator " + doc.m_strKeywords + "}";
  // The info group appears only when at least one of its fields is set; m_strDate is not written.
  if (!info.empty()) h += "{\\info" + info + "}\n";
  h += "\\jexpand\\viewkind1\\viewscale100\n";
  return h;
}

bool CRtfFile::WriteHeader() {
  m_bHeaderWritten = Write(HeaderText()) ? 1 : 0;
  return m_bHeaderWritten;
}

// ---- CRtfDocument ----

CRtfDocument::CRtfDocument() : m_strOutputPath("local.rtf") {}

CRtfDocument::CRtfDocument(std::unique_ptr<CRtfXmlParse> reader)
    : m_pReader(std::move(reader)), m_strOutputPath(OutputPathOfJob()) {}

CRtfDocument::~CRtfDocument() {
  // The file goes last: its destructor writes the closing brace and closes it.
  m_pCurPage.reset();
  m_pReader.reset();
  m_pFile.reset();
}

std::unique_ptr<CRtfDocument> CRtfDocument::CreateFromXml(const std::string &xmlPath) {
  // Null on an empty path, an XML file that cannot be opened, or a failed font read.
  if (xmlPath.empty()) return nullptr;
  auto reader = std::make_unique<CRtfXmlParse>(xmlPath);
  if (!reader->IsOpen()) return nullptr;
  std::unique_ptr<CRtfDocument> doc(new CRtfDocument(std::move(reader)));
  if (!doc->m_pReader->ReadFonts(*doc)) return nullptr;
  doc->m_pReader->CopyInfo(*doc);
  return doc;
}

void CRtfDocument::SetInfo(const TDocumentInfo &info) {
  m_strAuthor = info.m_strAuthor;
  m_strKeywords = info.m_strKeywords;
  m_strDate = info.m_strDate;
  m_strSubject = info.m_strSubject;
}

std::string CRtfDocument::LinkBase() const { return m_pReader ? m_pReader->Path() : std::string(); }

bool CRtfDocument::OpenOutput() {
  if (!m_pFile) {
    m_pFile = std::make_unique<CRtfFile>(this);
    if (!m_pFile->Open(m_strOutputPath) || !m_pFile->WriteHeader()) {
      m_pFile.reset();
      return false;
    }
  }
  // Later calls only report the state of the file already open.
  return m_pFile->m_bOpened && m_pFile->m_bHeaderWritten;
}

void CRtfDocument::SetLayoutMode(uint8_t mode) {
  // Any other value, such as 7, selects flowing text.
  m_nLayoutMode = (mode == kLayoutFrames || mode == kLayoutStyled || mode == kLayoutPlain) ? mode : uint8_t(kLayoutFlowing);
}

bool CRtfDocument::ReadPage(int page) {
  if (!m_pReader) return true;
  // A page object is made only when none is pending; WritePage releases it.
  if (!m_pCurPage) m_pCurPage = std::make_unique<CRtfPage>(page, this);
  // A page missing from the file or with damaged lines is written with what was read.
  m_pReader->ReadPage(*this, page);
  m_nPageNumber = page;
  // In flowing mode the items are ordered into sections as soon as the page is read.
  if (m_nLayoutMode == kLayoutFlowing) OrderPageForFlow(*m_pCurPage);
  return true;
}

void CRtfDocument::AddPageGraphics(TPageGraphics &graphics) {
  if (m_pCurPage) m_pCurPage->AddGraphics(graphics);
}

std::string CRtfDocument::PageSetup(const CRtfPage &page) const {
  const CRect &r = page.m_rcPage, &m = page.m_rcMargin;
  // Before any page is written, the sizes go to the document; afterwards they go to each new
  // section.
  if (!PageWritten())
    return Format("\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%u\\margb%u\n", Twips(r.Width()),
                  Twips(r.Height()), Twips(m.left), Twips(m.right), unsigned(Twips(m.top)),
                  unsigned(Twips(m.bottom)));
  return Format("\\pgwsxn%u\\pghsxn%u\\marglsxn%u\\margrsxn%u\\margtsxn%u\\margbsxn%u", unsigned(Twips(r.Width())),
                unsigned(Twips(r.Height())), unsigned(Twips(m.left)), unsigned(Twips(m.right)),
                unsigned(Twips(m.top)), unsigned(Twips(m.bottom)));
}

std::string CRtfDocument::PageContent(CRtfPage &page, bool lastPage) {
  std::string content;
  switch (m_nLayoutMode) {
    case kLayoutFrames:
    case kLayoutStyled:
    case kLayoutPlain:
      // In these modes a page without text lists gives no content.
      if (!page.HasTextLists()) break;
      for (CRtfXmlText *item : page.FirstList()) {
        if (m_nLayoutMode == kLayoutFrames) content += WriteFrame(*item);
        else if (m_nLayoutMode == kLayoutStyled) content += WriteStyledParagraph(*item);
        else content += WritePlainParagraph(*item);
      }
      if (m_nLayoutMode == kLayoutFrames && !content.empty()) content += kFrameAnchorParagraph;
      break;
    default: {
      page.m_flowingText.Write(content, page, lastPage);
      const std::string end = " \\par";
      // On the last page a trailing " \par" is cut from the flowing text.
      if (lastPage && content.size() >= end.size() && content.compare(content.size() - end.size(), end.size(), end) == 0)
        content.erase(content.size() - end.size());
      break;
    }
  }
  return content;
}

std::string CRtfDocument::PageText(int flags) {
  if (!m_pCurPage) return std::string();
  CRtfPage &page = *m_pCurPage;
  const bool lastPage = (flags & 2) != 0;
  // Set before composing, since the flowing writer reads it for its section breaks.
  page.m_bFirstPage = PageWritten() ? 0 : 1;
  std::string out;
  // The break is added only between pages: never before the first page written, nor when flag 1
  // starts a range.
  if (PageWritten() && !(flags & 1)) out = kPageBreak;
  TPageGraphicsText graphics = WritePageGraphicsByPlace(page);
  std::string content = PageContent(page, lastPage);
  std::string setApart;  // rotated-text shapes
  if (page.HasTextLists())
    for (CRtfXmlText *item : page.SecondList()) setApart += WriteSetApartItem(*item);
  // Pictures stay in the text. Drawings and rotated-text shapes go into the
  // section's header, the one place where LibreOffice draws such shapes
  // behind the text instead of over it.
  const std::string behindText = graphics.strDrawings + setApart;
  std::string header = BehindTextHeader(behindText);
  // A page without its own drawings reuses the placement of the drawings header written earlier.
  if (header.empty() && m_bDrawingsHeaderWritten) header = InheritedHeaderPlacement();
  // An empty page adds at most the page break: no header, setup or content.
  if (!graphics.strPictures.empty() || !behindText.empty() || !content.empty())
    out += header + graphics.strPictures + PageSetup(page) + content;
  if (!behindText.empty()) m_bDrawingsHeaderWritten = 1;
  return out;
}

bool CRtfDocument::WritePage(int flags) {
  if (!m_pCurPage) return true;
  std::string out = PageText(flags);
  if (m_pFile) {
    if (!out.empty()) m_pFile->Write(out);
    // The page counts as written even when empty, so the next page gets a break and section
    // settings.
    m_pFile->m_bPageWritten = 1;
  }
  // The page's rectangle and flow summary stay for the next page before it is released.
  m_rcPrevPage = m_pCurPage->m_rcPage;
  m_nPrevPageFlags = FlowLayoutSummary(*m_pCurPage);
  m_pCurPage.reset();
  return true;
}
