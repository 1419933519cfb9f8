/*
 * Builds the font records of the text capture: each HtmlFont turns fixed-point components into
 * byte colours and takes its bold and italic flags from words in its name. HtmlFontList keeps one
 * record per fully equal font, so a record's index is the id in the tag that FontSpec writes.
 */
#include "pdf2xml/HtmlFonts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

const char *const g_szHtmlDefaultFamily = "Times New Roman";

namespace {

// The library's own fixed-point component to byte conversion.
int ComponentToByte(int comp) { return static_cast<int>((255LL * comp + 32768) / 65536); }

// Families that Word knows under another name; matched byte for byte.
const char *MappedFamily(const std::string &name) {
  static const struct {
    const char *key;
    const char *family;
  } kFamilies[] = {
      {"symbolmt", "Symbol"},
      {"wingdings", "Wingdings"},
      {"wingdings3", "Wingdings 3"},
      {"wingdings2", "Wingdings 2"},
  };
  // Whole-name, case-sensitive comparison, so 'SymbolMT' does not match 'symbolmt'.
  for (const auto &entry : kFamilies)
    if (name == entry.key) return entry.family;
  return nullptr;
}

} // namespace

std::string HtmlFontRgb::ToHex() const {
  char buf[16];
  // Each component is masked to its low byte, so exactly two hex digits are written for each.
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r & 0xff, g & 0xff, b & 0xff);
  return buf;
}

HtmlFont::HtmlFont(const char *name, int size, int red, int green, int blue) : m_nSize(size) {
  m_color = {ComponentToByte(red), ComponentToByte(green), ComponentToByte(blue)};
  if (name) {
    m_bHasName = true;
    m_strName = name;
    std::string lower = m_strName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Case-insensitive substring tests: 'Arial-BlackItalic' is both bold and italic.
    m_bBold = lower.find("bold") != std::string::npos || lower.find("black") != std::string::npos;
    m_bItalic = lower.find("italic") != std::string::npos || lower.find("oblique") != std::string::npos;
  }
}

bool HtmlFont::IsEqual(const HtmlFont &other) const {
  return m_nSize == other.m_nSize && m_nPos == other.m_nPos && m_bBold == other.m_bBold &&
         m_bItalic == other.m_bItalic && m_bHasName == other.m_bHasName &&
         m_strName == other.m_strName && m_color == other.m_color;
}

std::string HtmlFont::getFontName() const { return m_bHasName ? m_strName : g_szHtmlDefaultFamily; }

unsigned HtmlFont::StyleCode() const { return m_bBold ? 1 : (m_bItalic ? 2 : 0); }

int HtmlFontList::AddFont(const HtmlFont &font) {
  // Equality includes colour and position, so the same face in two colours gets two ids.
  for (size_t i = 0; i < m_fonts.size(); ++i)
    if (m_fonts[i].IsEqual(font)) return static_cast<int>(i);
  m_fonts.push_back(font);
  return static_cast<int>(m_fonts.size()) - 1;
}

std::string HtmlFontList::FontSpec(int index) const {
  const HtmlFont &font = m_fonts[index];
  std::string family = font.getFontName();
  // The mapped family is used only in the tag and the stored name is unchanged; the alternate
  // attribute is always written empty.
  if (const char *mapped = MappedFamily(family)) family = mapped;
  std::string tag = "<fontspec id=\"" + std::to_string(index);
  tag += "\" size=\"" + std::to_string(font.getSize());
  tag += "\" family=\"" + family;
  tag += "\" alternate=\"";
  tag += "\" color=\"" + font.getColor().ToHex();
  tag += "\">";
  return tag;
}
