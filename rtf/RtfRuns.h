#pragma once
// Words as RTF character runs.

#include <cstdint>
#include <string>

#include "rtf/RtfRect.h"
#include "rtf/RtfText.h"

// Makes the document's backslashes literal while keeping the escapes that the
// reading stage wrote (\{ \} and \uc1\u).
std::string EscapeRunText(const std::string &text);

// The full run: size, raise, colour, font, scale, style switches and text;
// empty for an empty word.
std::string WriteRun(const TRtfWord &word, int8_t raise);
// Font and text only.
std::string WriteShortRun(const TRtfWord &word);
std::string WriteRuns(const CRtfSentence &sentence, int8_t raise);
std::string WriteShortRuns(const CRtfSentence &sentence);
// The stored word texts, unchanged, back to back.
std::string GetPlainText(const CRtfSentence &sentence);

// Underlines the words of the item (or of its merged items) that a thin rule
// lies under; true when any word was marked.
bool UnderlineFromRule(CRtfXmlText &item, const CRect &rule);
