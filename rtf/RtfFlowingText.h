#pragma once
// The flowing text of a page ("Flowing Text" layout mode): the page's items
// ordered and grouped into sections of columns, written as indented paragraphs.

#include <cstdint>
#include <string>

#include "rtf/RtfList.h"

class CRtfPage;
class CRtfSection;
class CRtfXmlText;
struct TFlowPosition;

// The sections of one page, in order; owns them.
class TRtfFlowingText : public TSafeList<CRtfSection> {
public:
  ~TRtfFlowingText() override;
  // Appends the RTF of the sections to `out`, with a section break between them.
  void Write(std::string &out, CRtfPage &page, bool lastPage);
};

// Orders the page's items for the flow and builds its sections.
bool OrderPageForFlow(CRtfPage &page);
// Layout summary of the page: bit 0 several sections, bit 1 first section with
// several columns, bit 2 last section with several columns.
uint8_t FlowLayoutSummary(const CRtfPage &page);
// An item that the layout set apart from the flow (written after the page content).
std::string WriteSetApartItem(CRtfXmlText &item);

// One item of a column: flowing runs, or a text shape for text of another
// reading direction than the page's.
std::string WriteItem(CRtfXmlText &item, TFlowPosition &pos);
// The runs of the item and its merged items left to right, with superscripts,
// subscripts and blanks for horizontal gaps; a two-cell table when the item is
// a label beside stacked lines. `originX` is the column's left edge.
// Blanks beside Ethiopic syllables are widened (see WidenBlanksBesideEthiopic).
std::string WriteFlowingItem(CRtfXmlText &item, int originX = 0);
std::string WriteFlowingPieces(CRtfXmlText &item, int originX);
// Widens each text blank next to an Ethiopic syllable in written runs by
// 0.15 em of its run's size (a group with \expndtw): the blank of Abyssinica
// SIL is narrow beside its glyphs, and the syllables of a glyph table set
// apart by single blanks run together when the printed page is read as text.
std::string WidenBlanksBesideEthiopic(const std::string &rtf);
// 1 when `piece` is a superscript of `previous`, 2 a subscript, else 0.
int SuperSubRelation(const CRtfXmlText &piece, const CRtfXmlText &previous);
// Blanks that stand for the horizontal gap between the two; 0 for no gap.
int GapBlanks(const CRtfXmlText &piece, const CRtfXmlText &previous);
