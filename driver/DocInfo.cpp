/*
 * Turns document-information entries into Latin1 text. A raw PDF string is decoded to code points,
 * each code point is mapped to bytes, and date entries are then reformatted. GetInfoString and
 * GetInfoDate return null when the dictionary is absent or the entry is missing or not a string.
 */
#include "driver/DocInfo.h"

#include "driver/ConvertDoc.h"

#include <PDFDoc.h>
#include <GlobalParams.h>
#include <Object.h>
#include <PDFDocEncoding.h>
#include <UnicodeMap.h>
#include <goo/GooString.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

std::vector<Unicode> DecodeTextString(const std::string &raw) {
  std::vector<Unicode> out;
  // A leading FE FF byte-order mark selects UTF-16BE; any other text is read as PDFDocEncoding
  // bytes.
  bool utf16be = raw.size() >= 2 && static_cast<unsigned char>(raw[0]) == 0xFE &&
                 static_cast<unsigned char>(raw[1]) == 0xFF;
  if (utf16be) {
    // An odd last byte is dropped.
    for (size_t i = 2; i + 1 < raw.size(); i += 2) {
      Unicode u = (static_cast<unsigned char>(raw[i]) << 8) | static_cast<unsigned char>(raw[i + 1]);
      if (u >= 0xD800 && u <= 0xDBFF && i + 3 < raw.size()) {
        Unicode low = (static_cast<unsigned char>(raw[i + 2]) << 8) | static_cast<unsigned char>(raw[i + 3]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high half without
          // a valid low half is kept as it is.
          u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      out.push_back(u);
    }
  } else {
    for (unsigned char c : raw) out.push_back(pdfDocEncoding[c]);
  }
  return out;
}

// Latin1 bytes of one character: the library's text encoding when it is set up,
// otherwise the identity below 256.
void AppendLatin1(Unicode u, std::string &out) {
  const UnicodeMap *map = globalParams ? globalParams->getTextEncoding() : nullptr;
  if (map) {
    char buffer[8];
    int n = map->mapUnicode(u, buffer, sizeof buffer);
    // A character the map cannot encode yields no bytes and is dropped.
    out.append(buffer, static_cast<size_t>(n > 0 ? n : 0));
  } else if (u >= 0x20 && u < 0x100 && !(u >= 0x7F && u < 0xA0)) {
    out.push_back(static_cast<char>(u));
  }
}

}  // namespace

std::string PdfTextToLatin1(const std::string &raw) {
  std::string out;
  for (Unicode u : DecodeTextString(raw)) {
    if (u == 0) continue;  // a NUL would cut the text short further on
    AppendLatin1(u, out);
  }
  return out;
}

std::string FormatPdfDate(const std::string &text) {
  std::string s = text.compare(0, 2, "D:") == 0 ? text.substr(2) : text;
  int year, month, day, hour, minute, second;
  if (std::sscanf(s.c_str(), "%4d%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute, &second) != 6)
    return s;
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // tm_isdst -1 lets mktime decide daylight saving while it normalises the fields. Any zone offset
  // after the seconds is ignored, and "+00:00" is fixed text.
  t.tm_wday = t.tm_yday = t.tm_isdst = -1;
  mktime(&t);
  char buffer[256];
  if (strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S+00:00", &t) == 0) return s;
  return buffer;
}

std::unique_ptr<std::string> GetInfoString(Dict *info, const char *key) {
  if (!info) return nullptr;
  Object obj = info->lookup(key);
  if (!obj.isString()) return nullptr;
  return std::make_unique<std::string>(PdfTextToLatin1(obj.getString()->toStr()));
}

std::unique_ptr<std::string> GetInfoDate(Dict *info, const char *key) {
  if (!info) return nullptr;
  Object obj = info->lookup(key);
  if (!obj.isString()) return nullptr;
  return std::make_unique<std::string>(FormatPdfDate(PdfTextToLatin1(obj.getString()->toStr())));
}
