#pragma once
// Value formatting of the intermediate XML: rounding, escapes of the text
// content, and the data, margin and text tags.

#include <string>

#include <CharTypes.h>

class UnicodeMap;
struct HtmlTextRun;

// Adds 0.5 and truncates toward zero, saturating outside the int range.
int HtmlRound(double value);
// Truncates toward zero, saturating outside the int range.
int HtmlTrunc(double value);

// One run's characters as XML content: entity escapes, Latin1 bytes through
// the library's text map, and "\uc1\u<n>X" above U+0100.
std::string HtmlConvertText(const Unicode *text, int length, const UnicodeMap *textMap);

// "<data cSpace=... cLeading=...>" of a run with the given style code.
std::string HtmlDataTag(const HtmlTextRun &run, unsigned style);

struct HtmlPageExtremes {
  double xMin, yMin, xMax, yMax;
};
// "<margin ...>\n" for the page's text extremes.
std::string HtmlMarginLine(const HtmlPageExtremes &ext, int pageWidth, int pageHeight);
