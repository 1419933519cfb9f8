#pragma once
// The document's font table (the RTF font entries and every font specification
// of the intermediate file) and its colour table.

#include <cstdint>
#include <string>

#include "rtf/RtfList.h"

// The face written for fonts that are neither installed nor mapped.
inline constexpr const char *kDefaultFontName = "Times New Roman";

template <class T = void>
class TRtfFontBase {
public:
  virtual ~TRtfFontBase() = default;
  std::string m_strName;
  int m_nNumber = 0;
};

// One entry of the RTF font table.
template <class T = void>
class TRtfFontData : public TRtfFontBase<T> {
public:
  ~TRtfFontData() override = default;
  // Takes the name when the face is installed, else the font map's installed
  // substitute (setting *substituted); false leaves the entry unnamed.
  virtual bool Init(const std::string &name, bool *substituted = nullptr);
};

class RtfColorData {
public:
  RtfColorData(uint8_t r, uint8_t g, uint8_t b) : m_nRed(r), m_nGreen(g), m_nBlue(b) {}
  virtual ~RtfColorData() = default;
  uint8_t m_nRed, m_nGreen, m_nBlue;
  int m_nIndex = 0;
};

// One font specification of the intermediate file.
class CRtfFont : public TRtfFontBase<> {
public:
  // Drops a subset prefix up to "+" and turns "," into "-"; false when empty.
  bool SetName(const std::string &name);
  // 0 (in the low 16 bits) stands for "no size": 10 is used and the flag is set.
  void SetSize(int size);

  TRtfFontData<> *m_pEntry = nullptr;
  RtfColorData *m_pColor = nullptr;
  uint16_t m_nSize = 10;
  std::string m_strAlternate;
  uint8_t m_bSizeDefaulted = 0;
};

// Colours in index order; entry 0 is black. Owns its entries.
class CRtfColorTable : public TSafeList<RtfColorData> {
public:
  CRtfColorTable();
  ~CRtfColorTable() override;
  // The entry for a "color" attribute ("#rrggbb"), added when new; null when
  // the value is not six hexadecimal digits.
  RtfColorData *ColorForValue(const std::string &value);
  RtfColorData *ColorAt(int index) const;
};

class CRtfFontTable {
public:
  CRtfFontTable();
  ~CRtfFontTable();
  CRtfFontTable(const CRtfFontTable &) = delete;
  CRtfFontTable &operator=(const CRtfFontTable &) = delete;

  // Takes ownership of the font; returns the entry that represents it (the
  // default entry when its face is neither installed nor mapped).
  TRtfFontData<> *AddFont(CRtfFont *font);
  int NumberForId(int id) const;
  CRtfFont *FontForId(int id) const;
  TRtfFontData<> *EntryForNumber(int number) const;

  const TSafeList<TRtfFontData<>> &Entries() const { return m_entries; }
  const TSafeList<CRtfFont> &Fonts() const { return m_fonts; }

private:
  TSafeList<TRtfFontData<>> m_entries;
  TSafeList<CRtfFont> m_fonts;
};

// CMYK (0..1) to RGB (0..255).
void CmykToRgb(double c, double m, double y, double k, uint8_t &r, uint8_t &g, uint8_t &b);
