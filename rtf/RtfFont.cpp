/*
 * Builds the RTF font table and colour table. Each font specification added is either matched to
 * an earlier font of the same name or given a table entry that takes the installed face or its
 * font-map substitute; when neither exists it falls back to the default entry 0. Entries whose
 * faces compare equal without case are shared, so entry numbers stay dense. Colours are found or
 * appended by their RGB value, with entry 0 black.
 */
#include "rtf/RtfFont.h"

#include <cstdlib>
#include <strings.h>

#include "platform/Fonts.h"
#include "rtf/RtfFontMap.h"

template <>
bool TRtfFontData<>::Init(const std::string &name, bool *substituted) {
  if (substituted) *substituted = false;
  if (name.empty()) return false;
  if (IsFontFaceInstalled(name)) {
    m_strName = name;
    return true;
  }
  std::string substitute = FontMapSubstitute(name);
  // A substitute is used only when it is itself installed; it is not looked up in the map again.
  if (substitute.empty() || !IsFontFaceInstalled(substitute)) return false;
  m_strName = substitute;
  if (substituted) *substituted = true;
  return true;
}

bool CRtfFont::SetName(const std::string &name) {
  std::string cleaned = name;
  size_t plus = cleaned.find('+');
  // Only text after the first '+' is kept, so "ABCDEF+Arial" becomes "Arial".
  if (plus != std::string::npos) cleaned.erase(0, plus + 1);
  for (char &c : cleaned)
    if (c == ',') c = '-';
  m_strName = cleaned;
  return !m_strName.empty();
}

void CRtfFont::SetSize(int size) {
  // Only the low 16 bits count: 0x10000 gives 0 and so the default size 10, while 0x1000C gives
  // 12.
  uint16_t low = static_cast<uint16_t>(size & 0xFFFF);
  if (low != 0) {
    m_nSize = low;
    m_bSizeDefaulted = 0;
  } else {
    m_nSize = 10;
    m_bSizeDefaulted = 1;
  }
}

CRtfColorTable::CRtfColorTable() { Append(new RtfColorData(0, 0, 0)); }

CRtfColorTable::~CRtfColorTable() { DeleteAll(); }

RtfColorData *CRtfColorTable::ColorForValue(const std::string &value) {
  std::string hex;
  for (char c : value)
    if (c != '"' && c != '#') hex += c;
  // Quotes and '#' are dropped wherever they appear, so "\"#ff8000\"" gives ff8000, which becomes
  // 255, 128, 0.
  if (hex.size() != 6) return nullptr;
  auto component = [&](size_t at) {
    return static_cast<uint8_t>(std::strtol(hex.substr(at, 2).c_str(), nullptr, 16));
  };
  uint8_t r = component(0), g = component(2), b = component(4);
  for (RtfColorData *color : *this)
    if (color->m_nRed == r && color->m_nGreen == g && color->m_nBlue == b) return color;
  auto *color = new RtfColorData(r, g, b);
  // Black from the constructor keeps index 0, so the first new colour gets index 1.
  color->m_nIndex = Count();
  Append(color);
  return color;
}

RtfColorData *CRtfColorTable::ColorAt(int index) const {
  for (RtfColorData *color : *this)
    if (color->m_nIndex == index) return color;
  return nullptr;
}

CRtfFontTable::CRtfFontTable() {
  // The default entry exists even when its face is missing (it stays unnamed).
  auto *entry = new TRtfFontData<>();
  entry->m_nNumber = 0;
  entry->Init(kDefaultFontName);
  m_entries.Append(entry);
}

CRtfFontTable::~CRtfFontTable() {
  m_fonts.DeleteAll();
  m_entries.DeleteAll();
}

TRtfFontData<> *CRtfFontTable::AddFont(CRtfFont *font) {
  TRtfFontData<> *found = nullptr;
  for (CRtfFont *earlier : m_fonts)
    if (earlier->m_strName == font->m_strName) {
      found = earlier->m_pEntry;
      break;
    }
  m_fonts.Append(font);
  // A repeated name shares the earlier font's entry, but the font is still appended above, so
  // FontForId finds it by its own number.
  if (found) return font->m_pEntry = found;

  auto *entry = new TRtfFontData<>();
  bool ok = entry->Init(font->m_strName);
  if (!ok && !font->m_strAlternate.empty()) ok = entry->Init(font->m_strAlternate);
  if (!ok) {
    delete entry;
    return font->m_pEntry = m_entries.First();
  }
  // Two names that resolve to one face (through a substitute or a difference in case) share one
  // entry, so entry numbers run from 0 to n-1 without gaps.
  for (TRtfFontData<> *existing : m_entries)
    if (strcasecmp(existing->m_strName.c_str(), entry->m_strName.c_str()) == 0) {
      delete entry;
      return font->m_pEntry = existing;
    }
  entry->m_nNumber = m_entries.Count();
  m_entries.Append(entry);
  return font->m_pEntry = entry;
}

CRtfFont *CRtfFontTable::FontForId(int id) const {
  for (CRtfFont *font : m_fonts)
    if (font->m_nNumber == id) return font;
  return nullptr;
}

int CRtfFontTable::NumberForId(int id) const {
  CRtfFont *font = FontForId(id);
  // 0, the default entry's number, is returned when the id is unknown or the font has no entry.
  return font && font->m_pEntry ? font->m_pEntry->m_nNumber : 0;
}

TRtfFontData<> *CRtfFontTable::EntryForNumber(int number) const {
  for (TRtfFontData<> *entry : m_entries)
    if (entry->m_nNumber == number) return entry;
  return nullptr;
}

void CmykToRgb(double c, double m, double y, double k, uint8_t &r, uint8_t &g, uint8_t &b) {
  auto channel = [k](double x) {
    // Each channel is 255·(1−(k+x(1−k))) rounded half up; for example c=0.5 and k=0.2 give 255·0.4
    // = 102.
    return static_cast<uint8_t>(static_cast<int>(255.0 * (1.0 - (k + x * (1.0 - k))) + 0.5));
  };
  r = channel(c);
  g = channel(m);
  b = channel(y);
}
