#pragma once
// The item writers of the "Text in Texts", "Text with Styles" and "Plain Text"
// layout modes.

#include <string>

class CRtfXmlText;

// One page-anchored frame per item and per merged item, sized to the box.
std::string WriteFrame(CRtfXmlText &item);
// One paragraph with the full runs of the item and its merged items, links as fields.
std::string WriteStyledParagraph(CRtfXmlText &item);
// One paragraph with fonts and texts only, links reduced to their text.
std::string WritePlainParagraph(CRtfXmlText &item);
