#pragma once
// The PostScript texts recorded for a page's drawings and pictures: graphics
// state lines, colour lines and path lines, one operator per line.

#include <string>

class GfxState;
class GfxPath;

// How colours are written; the device passes the level it was created with.
enum class ColourLevel { Level1, Level1Sep, Level2, Level2Sep, Level3, Level3Sep };

// "[a b c d e f]" with each number divided by `scale` (1 gives the matrix as is).
std::string FormatMatrix(const double *m, double scale = 1.0);
// The lines "cm", "d", "i", "j", "J", "M", "w" and the fill and stroke colour lines.
std::string FormatStateLines(GfxState *state, ColourLevel level);
std::string FormatFillColour(GfxState *state, ColourLevel level);
std::string FormatStrokeColour(GfxState *state, ColourLevel level);
// The path as "re" for an axis-parallel rectangle, otherwise as m/l/c/h lines.
std::string FormatPath(const GfxPath *path);
