#pragma once
// Font records of the capture device: each distinct (name, size, style,
// colour) is stored once per document; its index is the font id of the XML.

#include <string>
#include <vector>

// The family written for a font that has no name.
extern const char *const g_szHtmlDefaultFamily;

struct HtmlFontRgb {
  int r = 0;
  int g = 0;
  int b = 0;

  bool operator==(const HtmlFontRgb &other) const = default;
  // "#rrggbb" in lower-case hexadecimal.
  std::string ToHex() const;
};

class HtmlFont {
public:
  // red, green and blue are the library's fixed-point components (0..65536).
  HtmlFont(const char *name, int size, int red, int green, int blue);
  virtual ~HtmlFont() = default;

  bool IsEqual(const HtmlFont &other) const;
  bool isBold() const { return m_bBold; }
  bool isItalic() const { return m_bItalic; }
  int getSize() const { return m_nSize; }
  const HtmlFontRgb &getColor() const { return m_color; }
  // The font's name, or the default family when it has none.
  std::string getFontName() const;
  // Style code of the data tag: 1 bold, else 2 italic, else 0.
  unsigned StyleCode() const;

private:
  int m_nSize;
  int m_nLineSize = -1;
  bool m_bItalic = false;
  bool m_bBold = false;
  int m_nPos = 0;
  bool m_bHasName = false;
  std::string m_strName;
  HtmlFontRgb m_color;
};

class HtmlFontList {
public:
  // Index of the first equal record; appends the record when there is none.
  int AddFont(const HtmlFont &font);
  const HtmlFont &Get(int index) const { return m_fonts[index]; }
  int Size() const { return static_cast<int>(m_fonts.size()); }
  // The tag of a font specification line (without the tab and line feed).
  std::string FontSpec(int index) const;

private:
  std::vector<HtmlFont> m_fonts;
};
