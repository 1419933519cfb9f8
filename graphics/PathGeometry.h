#pragma once
// Turns the path lines of a recorded drawing into the geometry of one RTF
// freeform shape per subpath: vertex list, segment list and bounding box.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CRtfLine;

// Page units (108 per inch) to twips; the product is truncated.
constexpr double kShapeTwipsPerUnit = 13.6666;
inline int32_t UnitsToTwips(int32_t units) { return static_cast<int32_t>(units * kShapeTwipsPerUnit); }

struct TSubpathGeometry {
  std::string strVertices;   // "8;n;(x,y);..."
  std::string strSegments;   // "2;count;16384;..."
  int32_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;  // twips
  bool bDrawAsLine = false;  // a rectangle operand thinner than 2 units
  size_t nNextLine = 0;      // line where the next subpath begins; 0 when used up
};

// Converts the subpath of `pathText` that starts at line `startLine`.
// `matrix` is [a b c d e f] of the drawing; the drawing gives the rotation and
// page height and receives the subpath's bounding box in page units.
// Returns false when the subpath has no points (nothing to draw); nNextLine is
// still set so that the caller can go on.
bool ConvertSubpath(const std::string &pathText, const double matrix[6], const std::string &paintOp,
                    CRtfLine &drawing, size_t startLine, TSubpathGeometry &out);

// The same on a path already split into lines (no line breaks), for callers
// that walk a long path subpath by subpath.
std::vector<std::string> SplitPathLines(const std::string &text);
bool ConvertSubpath(const std::vector<std::string> &lines, const double matrix[6], const std::string &paintOp,
                    CRtfLine &drawing, size_t startLine, TSubpathGeometry &out);
