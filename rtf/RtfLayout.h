#pragma once
// Line and paragraph layout of one page: which text items are kept, how
// they are filed, ordered, joined into lines and grouped into sections of
// columns for the flowing text. See FLOWING-LAYOUT.md beside this file.

#include "rtf/RtfText.h"

class CRtfPage;
class CRtfSection;
class TRtfFlowingText;

// Fixes a box of zero height or width from the measured words of the item
// (their summed width and greatest height); a box of zero width keeps its
// left edge. Nothing changes when the item's font is not in the font table.
void RepairBox(CRtfXmlText &item);

// Whether the page keeps a newly read item (text drawn twice at almost the
// same place, or hidden under other text, is not kept).
bool LayoutOfferItem(CRtfPage &page, CRtfXmlText &item);
// Files a kept item into the page's text lists; true when the page took it.
bool LayoutFileItem(CRtfPage &page, CRtfXmlText *item);

// The page's items by top edge (smallest first), marking each as taken.
void OrderItemsByTop(DebugRtfXmlTextList &items, DebugRtfXmlTextList &ordered);
// Takes the next line group from the ordered items, starting at `pos` (moved
// on). Touching pieces are joined into their first item's merged items and
// leave both lists. Returns an empty group when the list is used up.
void TakeLineGroup(DebugRtfXmlTextList &ordered, DebugRtfXmlTextList::Node *&pos,
                   DebugRtfXmlTextList &group, DebugRtfXmlTextList *pageItems);
// Adds one line group to the page's sections: into the columns of the last
// section, or as a new section.
void AddLineGroup(TRtfFlowingText &flow, DebugRtfXmlTextList &group, const CRect &textArea);
