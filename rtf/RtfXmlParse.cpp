/*
 * Reads the intermediate file back line by line, without an XML parser, into a CRtfDocument. The
 * constructor opens the file, and ReadHead takes the author, keywords, date and subject from the
 * "<pdf2xml" line, stopping in front of the first page. ReadFonts rewinds, fills the document's
 * font table from every "<fontspec" line, and rewinds again. ReadPage then reads one requested
 * page at a time into the document's current page: its head, its margins, and its text items with
 * their "data" runs. The calls share the file position, the start offset of the last line read
 * (which PutBack returns to) and the number of the last page head read.
 */
#include "rtf/RtfXmlParse.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "rtf/RtfDocument.h"
#include "rtf/RtfFamilyTable.h"
#include "rtf/RtfFont.h"
#include "rtf/RtfFormat.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfText.h"

namespace {

// Longer lines are cut: no line of the writer comes near this, and memory
// stays bounded on damaged files.
constexpr size_t kMaxLineLength = 1 << 20;

// Attribute keys by id; "Angle=" (text lines) and "cSpace=" (data lines) share 30.
enum AttrId {
  // The ids are the second values of kAttrKeys; callers switch on them, so a new key needs a
  // matching entry in both places.
  kAttrAuthor = 3, kAttrKeywords = 4, kAttrDate = 5, kAttrSubject = 6,
  kAttrPageNumber = 7, kAttrPageTop = 9, kAttrPageLeft = 10, kAttrPageHeight = 11,
  kAttrPageWidth = 12, kAttrRotation = 13, kAttrId = 14, kAttrSize = 15, kAttrFamily = 16,
  kAttrAlternate = 17, kAttrColor = 18, kAttrMarginLeft = 19, kAttrMarginTop = 20,
  kAttrMarginBottom = 21, kAttrMarginRight = 22, kAttrTop = 23, kAttrLeft = 24, kAttrWidth = 25,
  kAttrHeight = 26, kAttrFont = 27, kAttrDirection = 28, kAttrToc = 29, kAttrAngleOrCharSpace = 30,
  kAttrWordSpace = 31, kAttrHorzScale = 32, kAttrStyle = 33, kAttrRise = 34, kAttrLeading = 35,
};

// Each key includes its "=" and must match at the start of a space-separated token,
// case-sensitively. So "top=" does not match "ptop=..." or "mtop=...", and "Angle=" and "cSpace="
// both give id 30.
const std::pair<const char *, int> kAttrKeys[] = {
    {"version=", 1},    {"encoding=", 2}, {"author=", 3},   {"keywords=", 4},  {"date=", 5},
    {"subject=", 6},    {"pnumber=", 7},  {"pposition=", 8}, {"ptop=", 9},     {"pleft=", 10},
    {"pheight=", 11},   {"pwidth=", 12},  {"protation=", 13}, {"id=", 14},     {"size=", 15},
    {"family=", 16},    {"alternate=", 17}, {"color=", 18},  {"mleft=", 19},   {"mtop=", 20},
    {"mbottom=", 21},   {"mright=", 22},  {"top=", 23},     {"left=", 24},     {"width=", 25},
    {"height=", 26},    {"font=", 27},    {"direction=", 28}, {"toc=", 29},    {"Angle=", 30},
    {"cSpace=", 30},    {"wSpace=", 31},  {"hScal=", 32},   {"style=", 33},    {"cRise=", 34},
    {"cLeading=", 35},
};

struct TAttr {
  int id;
  std::string value;
};

// A prefix longer than the string does not match, because compare then sees unequal lengths.
bool StartsWith(const std::string &s, const char *prefix) {
  return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// An element's start: its text at position 0 and a ">" after it.
bool IsElement(const std::string &line, const char *name) {
  // The name must be at column 0, so an indented line fails; ReadFonts trims its lines for this
  // reason. The ">" may be anywhere on the line.
  size_t gt = line.find('>');
  return StartsWith(line, name) && gt != std::string::npos && gt > 0;
}

// The recognised attributes of a line, in line order.
std::vector<TAttr> Attributes(const std::string &line) {
  std::vector<TAttr> attrs;
  size_t pos = 0;
  // Tokens are split on spaces only, so a quoted value that contains a space is cut. For example,
  // author="A B" gives "A", and the token B" matches no key and is dropped. The element name
  // token, such as "<text", also matches no key.
  while (pos < line.size()) {
    size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    std::string token = line.substr(start, end - start);
    pos = end;
    for (const auto &[key, id] : kAttrKeys) {
      if (!StartsWith(token, key)) continue;
      std::string value;
      // The value is everything after the key's "=" with every quote and ">" removed, so
      // top="120"> gives "120".
      for (char c : token.substr(token.find('=') + 1))
        if (c != '"' && c != '>') value += c;
      attrs.push_back({id, value});
      break;
    }
  }
  return attrs;
}

// Decimal conversion as a 32-bit long: leading blanks, sign, digits; the
// first other character ends it.
int ToInt(const std::string &value) {
  // strtoll stops at the first character that is not a digit, and text with no digits gives 0. For
  // example, "12.5" gives 12, "-7x" gives -7 and "" gives 0. Results outside the int range are
  // clamped to INT_MAX or INT_MIN.
  errno = 0;
  long long v = std::strtoll(value.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Codes other than 2, 3 and 4 give 0.
int Direction(int code) {
  switch (code) {
    case 2: return 180;
    case 3: return 270;
    case 4: return 90;
    default: return 0;
  }
}

// Replaces the entity forms the writer uses, then puts a backslash before each brace, so that
// "{x}" becomes "\{x\}" and cannot open or close an RTF group.
std::string DecodeRunText(std::string text) {
  ReplaceAll(text, "&amp;", "&");
  ReplaceAll(text, "&quot;", "\"");
  ReplaceAll(text, "quot;", "\"");
  ReplaceAll(text, "&lt;", "<");
  ReplaceAll(text, "&gt;", ">");
  ReplaceAll(text, "{", "\\{");
  ReplaceAll(text, "}", "\\}");
  return text;
}

// head is the "<data ...>" part of the line, up to and including the first ">". Id 30 here means
// character spacing. Casts to the narrow fields keep the low bits, so hScal="300" gives
// m_nHorzScale 44.
TRtfWord *NewWord(const std::string &head, const std::string &text) {
  auto *word = new TRtfWord();
  word->SetText(text);
  for (const TAttr &a : Attributes(head)) {
    int v = ToInt(a.value);
    switch (a.id) {
      case kAttrAngleOrCharSpace: word->m_nCharSpacing = static_cast<int16_t>(v); break;
      case kAttrWordSpace: word->m_nWordSpacing = static_cast<int16_t>(v); break;
      case kAttrHorzScale: word->m_nHorzScale = static_cast<uint8_t>(v); break;
      case kAttrStyle: word->m_nStyle = static_cast<uint8_t>(v); break;
      case kAttrRise: word->m_fRise = static_cast<float>(v); break;
      case kAttrLeading: word->m_fLeading = static_cast<float>(v); break;
      default: break;
    }
  }
  return word;
}

}  // namespace

// The head is read only when the file opened. Otherwise IsOpen() is false and Info() stays null.
CRtfXmlParse::CRtfXmlParse(const std::string &xmlPath) : m_strPath(xmlPath) {
  m_pFile = std::fopen(xmlPath.c_str(), "r");
  m_bOpened = m_pFile != nullptr;
  if (m_bOpened) ReadHead();
}

CRtfXmlParse::~CRtfXmlParse() {
  if (m_pFile) std::fclose(m_pFile);
}

// Records the line's start offset for PutBack, then reads in 4096-byte chunks until a newline.
// Anything past kMaxLineLength is read but dropped. Trailing CR and LF are removed. The result is
// false only when nothing at all was read (end of file); a blank line gives true and an empty
// string.
bool CRtfXmlParse::ReadLine(std::string &line) {
  line.clear();
  if (!m_pFile) return false;
  m_nLineStart = std::ftell(m_pFile);
  char buf[4096];
  bool any = false;
  while (std::fgets(buf, sizeof buf, m_pFile)) {
    any = true;
    size_t n = std::char_traits<char>::length(buf);
    bool endOfLine = n > 0 && buf[n - 1] == '\n';
    if (line.size() < kMaxLineLength) line.append(buf, std::min(n, kMaxLineLength - line.size()));
    if (endOfLine) break;
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return any;
}

// Steps back only to the start of the most recent line, so only one line can be un-read.
void CRtfXmlParse::PutBack() {
  if (m_pFile) std::fseek(m_pFile, m_nLineStart, SEEK_SET);
}

void CRtfXmlParse::Rewind() {
  if (m_pFile) std::fseek(m_pFile, 0, SEEK_SET);
}

// The "<page" or "</pdf2xml>" line that stops this loop is put back, so that page reading sees it.
// If several "<pdf2xml" lines come first, the last one wins. Without one, m_pInfo stays null and
// CopyInfo does nothing.
void CRtfXmlParse::ReadHead() {
  std::string line;
  while (ReadLine(line)) {
    if (line.empty()) continue;
    if (StartsWith(line, "<page") || StartsWith(line, "</pdf2xml>")) {
      PutBack();
      return;
    }
    if (!IsElement(line, "<pdf2xml")) continue;
    m_pInfo = std::make_unique<TDocumentInfo>();
    for (const TAttr &a : Attributes(line)) {
      switch (a.id) {
        case kAttrAuthor: m_pInfo->m_strAuthor = a.value; break;
        case kAttrKeywords: m_pInfo->m_strKeywords = a.value; break;
        case kAttrDate: m_pInfo->m_strDate = a.value; break;
        case kAttrSubject: m_pInfo->m_strSubject = a.value; break;
        default: break;
      }
    }
  }
}

// The whole file is scanned from the start, and the position is at the start again on both
// returns, so ReadPage searches for its page from the first line. The result is true only if the
// "</pdf2xml>" line is reached and the font table accepts every font before it.
bool CRtfXmlParse::ReadFonts(CRtfDocument &doc) {
  Rewind();
  std::string line;
  while (ReadLine(line)) {
    if (line.empty()) continue;
    if (StartsWith(line, "</pdf2xml>")) {
      Rewind();
      return true;
    }
    std::string trimmed = Trim(line);
    if (IsElement(trimmed, "<fontspec") && !ReadFontSpec(doc, trimmed)) return false;
  }
  Rewind();
  return false;
}

// Attributes that are absent leave the new font's defaults. The family value goes through the
// family table to become a face name.
bool CRtfXmlParse::ReadFontSpec(CRtfDocument &doc, const std::string &line) {
  auto font = std::make_unique<CRtfFont>();
  for (const TAttr &a : Attributes(line)) {
    switch (a.id) {
      case kAttrId: font->m_nNumber = ToInt(a.value); break;
      case kAttrSize: font->SetSize(ToInt(a.value)); break;
      case kAttrFamily: font->SetName(LookupFamily(FamilyTable(), a.value)); break;
      case kAttrAlternate: font->m_strAlternate = a.value; break;
      case kAttrColor: font->m_pColor = doc.ColorTable().ColorForValue(a.value); break;
      default: break;
    }
  }
  // The table owns every font it is given.
  return doc.FontTable().AddFont(font.release()) != nullptr;
}

void CRtfXmlParse::CopyInfo(CRtfDocument &doc) const {
  if (m_pInfo) doc.SetInfo(*m_pInfo);
}

// Lines are skipped until the head of the requested page. For example, asked for page 2, the
// parser ignores page 1's text lines (inside is false), and page 1's "</page>" is passed over
// because the page has not been reached and m_nLastPage is below 2. If the file jumps from page 1
// to page 3, the "<page" line of page 3 is put back and the result is true with page 2 left empty.
// The result is false only when the file ends without a closing line.
bool CRtfXmlParse::ReadPage(CRtfDocument &doc, int pageNumber) {
  CRtfPage *page = doc.CurrentPage();
  bool inside = false, reached = false;
  std::string line;
  while (ReadLine(line)) {
    if (line.empty()) continue;
    if (StartsWith(line, "</page>") || StartsWith(line, "</pdf2xml>")) {
      if (!reached && m_nLastPage < pageNumber) continue;
      // The end line is put back so that a later call reads it again, skips it and then gets false
      // at the end of the file.
      if (StartsWith(line, "</pdf2xml>")) PutBack();
      return true;
    }
    if (IsElement(line, "<page")) {
      int number = 0;
      for (const TAttr &a : Attributes(line))
        if (a.id == kAttrPageNumber) number = ToInt(a.value);
      if (number < pageNumber) continue;
      reached = true;
      if (number > pageNumber) {
        PutBack();
        return true;
      }
      if (!page || !ReadPageHead(*page, line)) return false;
      // inside is set from the number that ReadPageHead just recorded, which comes from the same
      // "pnumber" attribute.
      inside = m_nLastPage == pageNumber;
      continue;
    }
    // Margin and text lines are taken only within the requested page and only when there is a
    // current page.
    if (!inside || !page) continue;
    if (IsElement(line, "<margin"))
      ReadMargins(*page, line);
    else if (IsElement(line, "<text"))
      ReadTextItem(doc, *page, line);
  }
  return false;
}

// Starts from the page's current rectangle, so attributes that are missing keep their old values.
// SetRect is given left, top, width and height. The result is always true.
bool CRtfXmlParse::ReadPageHead(CRtfPage &page, const std::string &line) {
  int top = page.m_rcPage.top, left = page.m_rcPage.left;
  int width = page.m_rcPage.Width(), height = page.m_rcPage.Height();
  for (const TAttr &a : Attributes(line)) {
    int v = ToInt(a.value);
    switch (a.id) {
      case kAttrPageNumber: m_nLastPage = v; break;
      case kAttrPageTop: top = v; break;
      case kAttrPageLeft: left = v; break;
      case kAttrPageHeight: height = v; break;
      case kAttrPageWidth: width = v; break;
      case kAttrRotation: page.SetRotation(v); break;
      default: break;
    }
  }
  page.SetRect(left, top, width, height);
  return true;
}

// Starts from the current margins, so margins that are missing stay as they were. Note the
// argument order of SetMargins: left, top, right, bottom.
void CRtfXmlParse::ReadMargins(CRtfPage &page, const std::string &line) {
  CRect m = page.m_rcMargin;
  for (const TAttr &a : Attributes(line)) {
    int v = ToInt(a.value);
    switch (a.id) {
      case kAttrMarginLeft: m.left = v; break;
      case kAttrMarginTop: m.top = v; break;
      case kAttrMarginBottom: m.bottom = v; break;
      case kAttrMarginRight: m.right = v; break;
      default: break;
    }
  }
  page.SetMargins(m.left, m.top, m.right, m.bottom);
}

// Width and height are added to the left and top already read, so those attributes must come
// before width and height on the line. For example, top=100 left=50 width=200 height=12 gives the
// box (50,100)-(250,112). If width came first, left would still be 0 when right is computed.
void CRtfXmlParse::ReadTextItem(CRtfDocument &doc, CRtfPage &page, const std::string &line) {
  auto item = std::make_unique<CRtfXmlText>();
  item->m_pColorTable = &doc.ColorTable();
  item->m_pFontTable = &doc.FontTable();
  for (const TAttr &a : Attributes(line)) {
    int v = ToInt(a.value);
    switch (a.id) {
      case kAttrTop: item->m_rcBox.top = v; break;
      case kAttrLeft: item->m_rcBox.left = v; break;
      case kAttrWidth: item->m_rcBox.right = static_cast<int>(static_cast<long long>(item->m_rcBox.left) + v); break;
      case kAttrHeight: item->m_rcBox.bottom = static_cast<int>(static_cast<long long>(item->m_rcBox.top) + v); break;
      case kAttrFont: {
        const CRtfFont *font = doc.FontTable().FontForId(v);
        item->m_nFontNumber = doc.FontTable().NumberForId(v);
        // Size 10 is used when the font id is unknown or its size is 0. Colour index 0 is used
        // when the font has no colour.
        item->m_nFontSize = font && font->m_nSize ? font->m_nSize : 10;
        item->m_nColorIndex = font && font->m_pColor ? font->m_pColor->m_nIndex : 0;
        break;
      }
      case kAttrDirection: item->m_nDirection = Direction(v); break;
      case kAttrToc: item->m_nToc = static_cast<uint8_t>(v); break;
      case kAttrAngleOrCharSpace: item->m_nAngle = v; break;
      default: break;
    }
  }

  // The runs, up to the element's end line (consumed).
  std::string allText, runLine;
  // Reading stops at the first closing line, which is consumed. A "</page>" or "</pdf2xml>" line
  // also counts as a closing line here.
  bool closed = false;
  while (ReadLine(runLine)) {
    if (StartsWith(runLine, "</text>") || StartsWith(runLine, "</page>") ||
        StartsWith(runLine, "</pdf2xml>")) {
      closed = true;
      break;
    }
    size_t gt = runLine.find('>');
    if (!StartsWith(runLine, "<data") || gt == std::string::npos || gt < 1) continue;
    // The run's text is everything after the first ">" on the line. An empty run becomes one
    // space, so it still gives a word.
    std::string text = runLine.substr(gt + 1);
    if (text.empty()) text = " ";
    allText += text;
    item->AddWord(NewWord(runLine.substr(0, gt + 1), DecodeRunText(text)));
  }
  // The item is discarded if the file ended before a closing line, if every run is blank (allText
  // collects the raw texts for this test), or if no words were added.
  if (!closed || Trim(allText).empty() || item->m_words.IsEmpty()) return;
  if (!page.OfferItem(*item)) return;
  item->m_pPage = &page;
  // The page takes ownership only when FileItem succeeds. Otherwise the unique_ptr deletes the
  // item on return. m_pPage is set before filing, so FileItem can see the item's page.
  if (page.FileItem(item.get())) item.release();
}
