/*
 * Reduces words to plain text so they can be measured with a platform font at a pixel size. An
 * item's font size is then lowered until its words fit the width of its box. Items own their
 * merged items, and each word added to an item takes the item's font, size and colour.
 */
#include "rtf/RtfText.h"

#include <cstring>

#include "platform/Fonts.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfFont.h"
#include "rtf/RtfFormat.h"
#include "rtf/RtfPage.h"

namespace {

// A wide character escape and its "X" become one character of similar width
// for the 8-bit measuring function.
std::string ReduceUnicodeEscapes(const std::string &text, int fontSize) {
  const size_t escLen = std::strlen(kUnicodeEscape);
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t a = text.find(kUnicodeEscape, pos);
    if (a == std::string::npos) break;
    out.append(text, pos, a - pos);
    size_t afterEsc = a + escLen;
    size_t x = text.find('X', afterEsc);
    if (x == std::string::npos) {
      // Without an X, the rest of the text from the escape on is copied unchanged.
      pos = a;
      break;
    }
    // An X more than five characters past the escape is not paired with it: the escape text is
    // kept, and scanning resumes at that X.
    if (x > afterEsc + 5) {
      out.append(text, a, x - a);
      pos = x;
    } else {
      out += fontSize > 10 ? 's' : ' ';
      pos = x + 1;
    }
  }
  out.append(text, pos, std::string::npos);
  return out;
}

// Keeps the visible text of every complete link marker.
std::string ReduceLinkMarkers(const std::string &text) {
  const std::string open = kLinkOpen, sep = kLinkSeparator, close = kLinkClose;
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t a = text.find(open, pos);
    if (a == std::string::npos) break;
    size_t s = text.find(sep, a + open.size());
    size_t c = s == std::string::npos ? s : text.find(close, s + sep.size());
    // A marker that lacks its separator or its close ends the scan and the rest is kept; any close
    // markers left over are then removed.
    if (c == std::string::npos) break;
    out.append(text, pos, a - pos);
    out.append(text, s + sep.size(), c - s - sep.size());
    pos = c + close.size();
  }
  out.append(text, pos, std::string::npos);
  ReplaceAll(out, close, "");
  return out;
}

}  // namespace

const std::string &TRtfWord::PlainText(int fontSize) {
  // The result is computed once, with the font size of the first call; an empty result is
  // recomputed on every call.
  if (m_strPlainText.empty())
    m_strPlainText = ReduceLinkMarkers(ReduceUnicodeEscapes(m_strText, fontSize));
  return m_strPlainText;
}

void TRtfWord::Measure(int fontSize, const std::string &face, int &width, int &height) {
  // Sizes of 12 and above are measured one larger, and pixels are rounded to nearest at 96 per 72:
  // 10 gives (960 + 36) / 72 = 13.
  int size = fontSize >= 12 ? fontSize + 1 : fontSize;
  int pixels = (size * 96 + 36) / 72;  // multiply-divide, rounded
  if (!MeasureAnsiText(face, pixels, m_nStyle & kStyleBold, m_nStyle & kStyleItalic,
                       PlainText(fontSize), width, height))
    width = height = 0;
}

CRtfXmlText::~CRtfXmlText() {
  // Merged items are owned and are deleted together with the item.
  if (m_pMerged) m_pMerged->DeleteAll();
}

void CRtfXmlText::AddWord(TRtfWord *word) {
  m_words.Append(word);
  word->m_nFontNumber = m_nFontNumber;
  word->m_nFontSize = m_nFontSize;
  word->m_nColorIndex = m_nColorIndex;
  word->m_pOwner = this;
}

DebugRtfXmlTextList &CRtfXmlText::MergedItems() {
  if (!m_pMerged) m_pMerged = std::make_unique<DebugRtfXmlTextList>();
  return *m_pMerged;
}

CRtfDocument *CRtfXmlText::Document() const { return m_pPage ? m_pPage->m_pDocument : nullptr; }

int CRtfXmlText::FitFontSize(const CRtfDocument &doc) {
  TRtfFontData<> *entry = doc.FontTable().EntryForNumber(m_nFontNumber);
  if (!entry) return 0;
  int size = m_nFontSize;
  while (true) {
    int sumWidth = 0;
    for (TRtfWord *word : m_words) {
      int w = 0, h = 0;
      word->Measure(size, entry->m_strName, w, h);
      sumWidth += w;
    }
    // The size drops one step at a time until the summed widths fit; from 8 in a box that is too
    // narrow, 7 fails and 6 is the last size measured.
    if (size < 7 || m_rcBox.Width() >= sumWidth) break;
    --size;
  }
  for (TRtfWord *word : m_words) word->m_nFontSize = static_cast<uint16_t>(size);
  return size;
}
