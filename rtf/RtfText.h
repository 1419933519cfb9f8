#pragma once
// Text items of a page (one "text" element of the intermediate file each) and
// their words (one "data" run each). Lengths are in the file's pixel units
// (108 per inch, y downwards); RTF lengths are twips, see Twips().

#include <cstdint>
#include <memory>
#include <string>

#include "rtf/RtfList.h"

class CRtfXmlText;
class CRtfPage;
class CRtfDocument;
class CRtfColorTable;
class CRtfFontTable;

// File units to twips: the factor is 13.6666, applied as written, truncated.
inline constexpr double kTwipsPerUnit = 13.6666;
inline int Twips(double units) { return static_cast<int>(units * kTwipsPerUnit); }

// Text markers that the reading stage puts around the text of a link.
inline constexpr const char *kLinkOpen = "<#dsAnchor#";      // then the target
inline constexpr const char *kLinkSeparator = "~dsAnchor#>"; // then the link text
inline constexpr const char *kLinkClose = "</~dsAnchor#>";
inline constexpr const char *kUnicodeEscape = "\\uc1\\u";    // then the code and "X"

class TRtfWord {
public:
  TRtfWord() = default;
  virtual ~TRtfWord() = default;

  void SetText(const std::string &text) {
    m_strText = text;
    m_strPlainText.clear();
  }
  // The text as the measuring function sees it: escapes replaced by a
  // character of similar width, link markers reduced to the visible text.
  const std::string &PlainText(int fontSize);
  // Width and height in screen pixels; 0 by 0 when the face cannot be loaded.
  void Measure(int fontSize, const std::string &face, int &width, int &height);

  int m_nColorIndex = 0;
  float m_fRise = 0;
  float m_fLeading = 0;
  int m_nFontNumber = 0;
  int16_t m_nCharSpacing = 0;
  int16_t m_nWordSpacing = 0;
  uint8_t m_nHorzScale = 100;
  uint8_t m_nStyle = 0;  // bit 0 bold, bit 1 italic, bit 2 underline, bit 6 shadow
  uint16_t m_nFontSize = 10;
  std::string m_strText;       // braces escaped, wide characters as \uc1\uNNNNX
  std::string m_strPlainText;  // cache of PlainText()
  void *m_pOwner = nullptr;
};

// The words of a text item, in line order; owns them.
class CRtfSentence : public TSafeList<TRtfWord> {
public:
  ~CRtfSentence() override { DeleteAll(); }
};

// A list of text items; does not own them.
class DebugRtfXmlTextList : public TSafeList<CRtfXmlText> {};

// Style bits of a word.
enum WordStyle : uint8_t { kStyleBold = 1, kStyleItalic = 2, kStyleUnderline = 4, kStyleShadow = 64 };

// Layout flag bits of a text item.
enum ItemLayoutFlag : uint32_t {
  kItemTakenByOrdering = 4,
  kItemPlacedLeftToRight = 8,
  kItemInLineGroup = 64,
  kItemSuperSub = 128,
  kItemWrittenAsTable = 256,
};

class CRtfXmlText {
public:
  CRtfXmlText() = default;
  virtual ~CRtfXmlText();
  CRtfXmlText(const CRtfXmlText &) = delete;
  CRtfXmlText &operator=(const CRtfXmlText &) = delete;

  // Appends a word; it takes the item's font, size and colour.
  void AddWord(TRtfWord *word);
  // The items joined to this one on its line (created at the first join); owned.
  DebugRtfXmlTextList &MergedItems();
  bool HasMergedItems() const { return m_pMerged && !m_pMerged->IsEmpty(); }
  DebugRtfXmlTextList *MergedItemsOrNull() const { return m_pMerged.get(); }
  // Shrinks the font size until the words fit the box width (at least down to 6);
  // stores it in every word and returns it; 0 when the font is not in the table.
  int FitFontSize(const CRtfDocument &doc);
  // The document of the item's page, or null.
  CRtfDocument *Document() const;

  CRect m_rcBox;
  CRtfPage *m_pPage = nullptr;
  int m_nDirection = 0;  // 0, 90, 180 or 270
  uint8_t m_nToc = 0;
  CRtfSentence m_words;
  int m_nFontNumber = 0;
  int m_nColorIndex = 0;
  uint16_t m_nFontSize = 10;
  CRect m_rcLayout;          // set by the layout when the item is filed
  uint32_t m_nLayoutFlags = 0;
  void *m_pLayoutRef1 = nullptr;  // free for the layout
  void *m_pLayoutRef2 = nullptr;
  int m_nStartY = 0;         // paragraph start line of the flowing-text writer
  int m_nAngle = 0;
  CRtfColorTable *m_pColorTable = nullptr;
  CRtfFontTable *m_pFontTable = nullptr;

private:
  std::unique_ptr<DebugRtfXmlTextList> m_pMerged;
};

// A group of items with a rectangle: a column of a section or a row of a table.
class CRtfParagraphs {
public:
  virtual ~CRtfParagraphs() = default;
  DebugRtfXmlTextList m_items;
  CRect m_rc;
};
