#include "pdf2xml/HtmlXmlText.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include <UnicodeMap.h>

#include "pdf2xml/HtmlTextPage.h"

int HtmlTrunc(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int HtmlRound(double value) { return HtmlTrunc(value + 0.5); }

namespace {

// The Latin1 table, used only when the library has no text map loaded.
int Latin1Fallback(Unicode u, char *buf) {
  if (u == 0xa0) {
    buf[0] = ' ';
    return 1;
  }
  bool mapped = (u >= 0x20 && u <= 0x7e) || (u >= 0xa1 && u <= 0xff && u != 0xad) || u == '\n' ||
                u == '\f' || u == '\r';
  if (!mapped) return 0;
  buf[0] = static_cast<char>(u);
  return 1;
}

} // namespace

std::string HtmlConvertText(const Unicode *text, int length, const UnicodeMap *textMap) {
  std::string out;
  out.reserve(static_cast<size_t>(length));
  char buf[32];
  for (int i = 0; i < length; ++i) {
    Unicode u = text[i];
    switch (u) {
    case '"': out += "&quot;"; continue;
    case '&': out += "&amp;"; continue;
    case '<': out += "&lt;"; continue;
    case '>': out += "&gt;"; continue;
    default: break;
    }
    if (u <= 256) {
      int n = textMap ? textMap->mapUnicode(u, buf, sizeof buf) : Latin1Fallback(u, buf);
      out.append(buf, static_cast<size_t>(n));
    } else if (u <= 0xFFFF) {
      std::snprintf(buf, sizeof buf, "\\uc1\\u%uX", static_cast<unsigned>(u));
      out += buf;
    } else {
      // RTF's \u takes 16 bits: characters beyond them travel as their two UTF-16 halves.
      unsigned v = static_cast<unsigned>(u) - 0x10000;
      std::snprintf(buf, sizeof buf, "\\uc1\\u%uX", 0xD800 + (v >> 10));
      out += buf;
      std::snprintf(buf, sizeof buf, "\\uc1\\u%uX", 0xDC00 + (v & 0x3FF));
      out += buf;
    }
  }
  return out;
}

std::string HtmlDataTag(const HtmlTextRun &run, unsigned style) {
  static const char kFormat[] = "<data cSpace=\"%+07.2f\" wSpace=\"%+08.2f\" hScal=\"%03u\" style=\"%01u\" "
                                "cRise=\"%+08.2f\" cLeading=\"%+08.2f\">";
  const double cSpace = run.cSpace * 1000, wSpace = run.wSpace * 1000;
  const double cRise = run.cRise * 1000, cLeading = run.cLeading * 1000;
  const unsigned hScal = static_cast<unsigned>(HtmlTrunc(run.hScal * 100));
  // Huge spacing values print hundreds of digits: size the text first.
  int size = std::snprintf(nullptr, 0, kFormat, cSpace, wSpace, hScal, style, cRise, cLeading);
  std::string tag(static_cast<size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(tag.data(), tag.size() + 1, kFormat, cSpace, wSpace, hScal, style, cRise, cLeading);
  return tag;
}

namespace {

// Left and top margins are capped at 50 pixels; nothing left of or above
// the page counts as a margin.
unsigned CappedMargin(double edge) {
  double capped = edge > 50 ? 50 : edge;
  return capped <= 0 ? 0u : static_cast<unsigned>(HtmlRound(capped));
}

} // namespace

std::string HtmlMarginLine(const HtmlPageExtremes &ext, int pageWidth, int pageHeight) {
  unsigned left = CappedMargin(ext.xMin);
  unsigned top = CappedMargin(ext.yMin);

  // The right margin keeps its sign: text past the right edge wraps around
  // in the unsigned field, which the reader expects.
  double e = (pageWidth - (ext.xMax + 1)) / 2;
  double right = e > 20 ? 10 : e * 0.5;

  int f = HtmlTrunc((pageHeight - (ext.yMax + 1)) / 2);
  double bottom = f > 20 ? 10 : f * 0.5;
  if (bottom <= 0) bottom = 0;

  // Unsigned conversions never print a sign, so no plus flag is needed.
  char buf[160];
  std::snprintf(buf, sizeof buf, "<margin mleft=\"%04u\" mtop=\"%04u\" mbottom=\"%04u\" mright=\"%04u\">\n", left,
                top, static_cast<unsigned>(HtmlTrunc(bottom)), static_cast<unsigned>(HtmlTrunc(right)));
  return buf;
}
