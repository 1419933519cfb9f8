/*
 * Writes turned text as a text-effect shape behind the document text. WriteRotatedText takes the
 * rectangle from RotatedTextRect (or the plain box), the text from ShapePlainText, font and fill
 * from the document's tables and the angle from ShapeRotation. It then numbers the shape from a
 * counter shared by the whole process.
 */
#include "rtf/RtfRotatedText.h"

#include <atomic>

#include "rtf/RtfDocument.h"
#include "rtf/RtfFont.h"
#include "rtf/RtfFormat.h"
#include "rtf/RtfLinks.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfText.h"

namespace {

// Atomic, so ids stay distinct even when incremented from several threads; the first id is 1.
std::atomic<int> g_nRotatedTextShapeId{0};

CRect BoxTwips(const CRect &b) { return CRect(Twips(b.left), Twips(b.top), Twips(b.right), Twips(b.bottom)); }

// Appends one character of the document text (code page 1252) as shape text.
void AppendPlainChar(std::string &out, unsigned char c) {
  static const unsigned short kCp1252High[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Backslash and braces get an escaping backslash, and control characters below 0x20 are dropped.
  if (c < 0x80) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    if (c >= 0x20) out += static_cast<char>(c);
    return;
  }
  unsigned code = c < 0xA0 ? kCp1252High[c - 0x80] : c;
  out += Format("\\u%d?", code > 32767 ? static_cast<int>(code) - 65536 : static_cast<int>(code));
}

// The stored word text: "\{", "\}" are escaped braces and "\uc1\uNNNNX" a
// wide character; everything else is literal.
void AppendWordText(std::string &out, const std::string &text) {
  const std::string esc = kUnicodeEscape;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, esc.size(), esc) == 0) {
      size_t p = i + esc.size();
      size_t q = p;
      if (q < text.size() && text[q] == '-') ++q;
      while (q < text.size() && text[q] >= '0' && text[q] <= '9') ++q;
      if (q > p && q < text.size() && q - p <= 6) {
        long code = std::stol(text.substr(p, q - p));
        if (code > 32767) code -= 65536;
        out += Format("\\u%ld?", code);
        i = q + 1;  // the replacement character
        continue;
      }
    }
    // Escaped braces pass through unchanged; any other backslash reaches AppendPlainChar and is
    // escaped there.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '{' || text[i + 1] == '}')) {
      out += '\\';
      out += text[i + 1];
      i += 2;
      continue;
    }
    AppendPlainChar(out, static_cast<unsigned char>(text[i]));
    ++i;
  }
}

}  // namespace

int NextRotatedTextShapeId() { return ++g_nRotatedTextShapeId; }

long ShapeRotation(int angleDegrees) {
  // Turns the angle the other way and folds it into -180..180. For example, 90 gives 270 and then
  // -90, i.e. -5898240; 30 gives -30.
  long a = (360L - angleDegrees) % 360L;
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a * 65536L;
}

CRect RotatedTextRect(const CRtfXmlText &item) {
  const CRtfPage *page = item.m_pPage;
  // There is no shape without a page or on a rotated page. By direction, 90 gets none, 270 keeps
  // its box, and any other is widened below.
  if (!page || page->m_nRotation == 90 || page->m_nRotation == 180 || page->m_nRotation == 270) return CRect();
  const CRect &b = item.m_rcBox;
  if (item.m_nDirection == 90) return CRect();
  if (item.m_nDirection == 270) return BoxTwips(b);
  const int w = b.Width(), h = b.Height();
  // The shape is 2.5 box widths wide and ends at the box's left edge less the left margin. For
  // example, left 100, width 20 and margin 10 span 40 to 90 units before conversion to twips.
  const int left = Twips(static_cast<int>(b.left - 2.5 * w - page->m_rcMargin.left));
  const int top = Twips(b.top);
  return CRect(left, top, left + Twips(2.5 * w), top + Twips(h));
}

std::string ShapePlainText(const CRtfXmlText &item) {
  std::string words;
  for (TRtfWord *word : item.m_words) words += word->m_strText;
  std::string visible = StripLinks(words);
  std::string out;
  AppendWordText(out, visible);
  return out;
}

std::string WriteRotatedText(CRtfXmlText &item) {
  CRect rc = RotatedTextRect(item);
  // Text that has no shape of its own direction (text running upward, or
  // turned on a rotated page) keeps its box, so that it is not lost.
  if (rc.IsEmpty() && item.m_pPage && !item.m_rcBox.IsEmpty()) rc = BoxTwips(item.m_rcBox);
  if (rc.IsEmpty()) return std::string();
  std::string text = ShapePlainText(item);
  if (text.empty()) return std::string();

  std::string fontName = kDefaultFontName;
  unsigned long fill = 0;
  if (CRtfDocument *doc = item.Document()) {
    // Without a document, a font entry or a colour, the default font name and a fill of 0 are
    // written.
    if (TRtfFontData<> *entry = doc->FontTable().EntryForNumber(item.m_nFontNumber)) fontName = entry->m_strName;
    if (RtfColorData *c = doc->ColorTable().ColorAt(item.m_nColorIndex))
      fill = c->m_nRed + 256UL * c->m_nGreen + 65536UL * c->m_nBlue;
  }
  const long rotation = ShapeRotation(item.m_nAngle);
  // Within -180..180 degrees: 360 degrees in 16.16 overflows some readers.
  std::string rotationProperty = Format("\n{\\sp{\\sn rotation}{\\sv %ld}}", rotation);
  const int id = NextRotatedTextShapeId();
  std::string shape = Format(
      "\n{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpbxpage\\shpbypage\\shpwr3"
      "\\shpfblwtxt1\\shpz0\\shplid%d\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n{\\sp{\\sn shapeType}{\\sv 136}}"
      "\n{\\sp{\\sn fFlipH}{\\sv 0}}\n{\\sp{\\sn fFlipV}{\\sv 0}}%s\n{\\sp{\\sn gtextUNICODE}{\\sv %s}}"
      "\n{\\sp{\\sn gtextFont}{\\sv %s}}\n{\\sp{\\sn fGtext}{\\sv 1}}\n{\\sp{\\sn gtextFVertical}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFKern}{\\sv 1}}\n{\\sp{\\sn gtextFTight}{\\sv 0}}\n{\\sp{\\sn gtextFStretch}{\\sv 1}}"
      "\n{\\sp{\\sn gtextFShrinkFit}{\\sv 0}}\n{\\sp{\\sn gtextFBestFit}{\\sv 0}}\n{\\sp{\\sn gtextFNormalize}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFDxMeasure}{\\sv 0}}\n{\\sp{\\sn gtextFBold}{\\sv 0}}\n{\\sp{\\sn gtextFItalic}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFUnderline}{\\sv 0}}\n{\\sp{\\sn gtextFShadow}{\\sv 0}}\n{\\sp{\\sn gtextFSmallcaps}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFStrikethrough}{\\sv 0}}\n{\\sp{\\sn fColumnLineOK}{\\sv 0}}\n{\\sp{\\sn fillColor}{\\sv %lu}}"
      "\n{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}\n{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}\n{\\sp{\\sn fFilled}{\\sv 1}}"
      "\n{\\sp{\\sn fHitTestFill}{\\sv 1}}\n{\\sp{\\sn fillShape}{\\sv 1}}\n{\\sp{\\sn fillUseRect}{\\sv 0}}"
      "\n{\\sp{\\sn fLineUseShapeAnchor}{\\sv 0}}\n{\\sp{\\sn fLine}{\\sv 0}}\n{\\sp{\\sn shadowColor}{\\sv 8816262}}"
      "\n{\\sp{\\sn fShadow}{\\sv 0}}\n{\\sp{\\sn fshadowObscured}{\\sv 0}}\n{\\sp{\\sn fc3DConstrainRotation}{\\sv 1}}"
      "\n{\\sp{\\sn fc3DRotationCenterAuto}{\\sv 1}}\n{\\sp{\\sn fAllowOverlap}{\\sv 1}}}}\n",
      rc.left, rc.top, rc.right, rc.bottom, id, rotationProperty.c_str(), text.c_str(), fontName.c_str(), fill);
  return ResolveLinks(shape, item);
}
