#pragma once
// Display font services: which font faces are installed, and how wide a text is
// on the screen (96 dots per inch), the way a display text-extent function answers.

#include <string>

// True when fontconfig lists the family, or resolves it to a metric-compatible
// substitute that is installed (Arial -> Liberation Sans): word processors then
// show the document with the same metrics under the name it carries.
// An empty name is never installed.
bool IsFontFaceInstalled(const std::string &face);

// Width and height in pixels of an 8-bit (code page 1252) text drawn in `face`
// with a character height of `pixelHeight` pixels, bold and italic as asked:
// the sum of the hinted glyph advances (no kerning) and the font's line height
// (Windows ascent plus descent, each rounded up). False when no face can be loaded.
bool MeasureAnsiText(const std::string &face, int pixelHeight, bool bold, bool italic,
                     const std::string &text, int &width, int &height);
