/*
 * Converts the text of a recorded path, one operator per line, into RTF freeform geometry one
 * subpath at a time. ConvertSubpath feeds the m, l, c, re and h lines from a start line to a
 * CSubpathBuilder, which maps each point through the drawing's matrix into page space with y
 * measured down from the page height. Emit then writes the vertex and segment strings, stores the
 * bounding box in the drawing and reports where the next subpath starts, so callers loop until
 * nNextLine comes back 0.
 */
#include "graphics/PathGeometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "rtf/RtfShpObject.h"

namespace {

// Compared exactly, with no tolerance, so closing checks only see points that are bit-identical.
struct TPoint {
  double x, y;
  bool operator==(const TPoint &o) const { return x == o.x && y == o.y; }
};

}  // namespace

// Splits on '\n' only; two breaks in a row give an empty line, while a trailing break adds no
// final empty line.
std::vector<std::string> SplitPathLines(const std::string &text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

namespace {

// Splits a path line into its operands and its operator (the last word).
void SplitOperator(const std::string &line, std::vector<double> &operands, std::string &op) {
  std::istringstream words(line);
  std::vector<std::string> tokens;
  std::string word;
  while (words >> word) tokens.push_back(word);
  operands.clear();
  op.clear();
  if (tokens.empty()) return;
  op = tokens.back();
  for (size_t i = 0; i + 1 < tokens.size(); ++i) operands.push_back(strtod(tokens[i].c_str(), nullptr));
}

class CSubpathBuilder {
public:
  CSubpathBuilder(const double m[6], CRtfLine &drawing)
      : m_a(m[0]), m_b(m[1]), m_c(m[2]), m_d(m[3]), m_e(m[4]), m_f(m[5]), m_drawing(drawing),
        m_dPageHeight(static_cast<uint32_t>(drawing.m_nPageHeight)) {}

  TPoint ToPage(double x, double y) const {
    // Applies the affine matrix and flips y: with a=d=1, b=c=e=f=0 and page height 1000, the point
    // (10,20) becomes (10,980).
    return {m_a * x + m_c * y + m_e, m_dPageHeight - (m_b * x + m_d * y + m_f)};
  }

  void AddPoints(const std::vector<double> &operands) {
    // Operands are taken in pairs and an odd trailing one is ignored, so 'm' and 'l' each add one
    // point.
    for (size_t i = 0; i + 1 < operands.size(); i += 2) m_points.push_back(ToPage(operands[i], operands[i + 1]));
  }

  // A cubic Bezier from the last point through the operands, as 20 points.
  void AddCurve(const std::vector<double> &operands) {
    if (m_points.empty() || operands.size() < 6) return;
    TPoint p0 = m_points.back();
    TPoint p1 = ToPage(operands[0], operands[1]);
    TPoint p2 = ToPage(operands[2], operands[3]);
    TPoint p3 = ToPage(operands[4], operands[5]);
    // t runs from 0.05 to about 1.0 in 20 steps, so p0 is not repeated and the last sample lands
    // on p3 up to the rounding of the summed t.
    double t = 0.05;
    for (int i = 0; i < 20; ++i, t += 0.05) {
      double s = 1 - t;
      double k0 = s * s * s, k1 = 3 * s * s * t, k2 = 3 * s * t * t, k3 = t * t * t;
      m_points.push_back({k0 * p0.x + k1 * p1.x + k2 * p2.x + k3 * p3.x,
                          k0 * p0.y + k1 * p1.y + k2 * p2.y + k3 * p3.y});
    }
  }

  void AddRectangle(const std::vector<double> &operands) {
    if (operands.size() < 4) return;
    double x = operands[0], y = operands[1], w = operands[2], h = operands[3];
    // A negative width or height moves the origin to the opposite edge: x=10, w=-4 becomes x=6,
    // w=4.
    if (w < 0) { x += w; w = std::fabs(w); }
    if (h < 0) { y += h; h = std::fabs(h); }
    double left, top, ww, hh;
    bool thin;
    // Each rotation picks its own corner, and 90 and 270 take the width from |c|*h and the height
    // from |b|*w, because the matrix then maps the rectangle's height onto x and its width onto y.
    switch (m_drawing.m_nRotation) {
      case 90:
        left = m_a * x + m_c * y + m_e;
        top = m_dPageHeight - (m_b * x + m_d * y + m_f);
        ww = std::fabs(m_c) * h;
        hh = std::fabs(m_b) * w;
        thin = ww <= 2 || hh <= 2;
        break;
      case 180:
        ww = std::fabs(m_a) * w;
        hh = std::fabs(m_d) * h;
        left = m_a * x + m_c * y + m_e - ww;
        top = m_dPageHeight - (m_b * x + m_d * y + m_f);
        thin = ww <= 2 || hh <= 2;
        break;
      case 270:
        ww = std::fabs(m_c) * h;
        hh = std::fabs(m_b) * w;
        left = m_a * x + m_c * y + m_e - ww;
        top = m_dPageHeight - (m_b * x + m_d * y + m_f) - hh;
        thin = ww <= 2 || hh <= 2;
        break;
      default: {
        ww = m_a * w;
        hh = std::fabs(m_d) * h;
        left = m_a * x + m_c * y + m_e;
        double yy = std::fabs(m_b) * x + m_d * y + m_f;
        top = m_d < 0 ? m_dPageHeight - yy : m_dPageHeight - (yy + hh);
        // Here a zero extent does not count as thin; only a nonzero extent below 2 units marks the
        // shape as a line.
        thin = (ww != 0 && ww < 2) || (hh != 0 && hh < 2);
        break;
      }
    }
    if (thin) m_bDrawAsLine = true;
    m_points.push_back({left, top});
    m_points.push_back({left, top + hh});
    m_points.push_back({left + ww, top + hh});
    m_points.push_back({left + ww, top});
    m_points.push_back({left, top});
  }

  // Closes the point list back to its first point; the first point is
  // appended twice, as the shape's closing segment expects.
  void CloseToFirst() {
    if (m_points.empty()) return;
    TPoint first = m_points.front();
    TPoint formerLast = m_points.back();
    if (first == formerLast) return;
    m_points.push_back(first);
    if (first == formerLast) return;
    m_points.push_back(first);
  }

  bool HasPoints() const { return !m_points.empty(); }

  bool Emit(const std::string &paintOp, TSubpathGeometry &out) {
    if (m_points.empty()) return false;
    // Only a stroke ('S') leaves an open subpath open; any other paint operator closes it back to
    // its first point.
    if (paintOp != "S") CloseToFirst();
    size_t n = m_points.size();
    bool closed = m_points.front() == m_points.back();

    std::string entries;
    // One entry per vertex, the last without its ';1', then a close entry when closed and an end
    // entry. count covers every field after it, 16384 included: n=3 open gives
    // 16384;45824;1;45824;1;45824;32768, seven fields, 2*3+1.
    for (size_t i = 0; i + 1 < n; ++i) entries += "45824;1;";
    entries += "45824;";
    if (closed) entries += "24577;";
    entries += "32768";
    size_t count = 2 * n + 1 + (closed ? 1 : 0);
    out.strSegments = "2;" + std::to_string(count) + ";16384;" + entries;

    double minX = m_points[0].x, maxX = minX, minY = m_points[0].y, maxY = minY;
    for (const TPoint &p : m_points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    out.strVertices = "8;" + std::to_string(n) + ";";
    char buf[64];
    for (const TPoint &p : m_points) {
      snprintf(buf, sizeof buf, "(%d,%d);", UnitsToTwips(static_cast<int32_t>(p.x - minX + 0.5)),
               UnitsToTwips(static_cast<int32_t>(p.y - minY + 0.5)));
      out.strVertices += buf;
    }
    // The drawing gets the box in page units, rounded by adding 0.5 and truncating; out gets the
    // same box in twips.
    m_drawing.m_nLeft = static_cast<int32_t>(minX + 0.5);
    m_drawing.m_nTop = static_cast<int32_t>(minY + 0.5);
    m_drawing.m_nRight = static_cast<int32_t>(maxX + 0.5);
    m_drawing.m_nBottom = static_cast<int32_t>(maxY + 0.5);
    out.nLeft = UnitsToTwips(m_drawing.m_nLeft);
    out.nTop = UnitsToTwips(m_drawing.m_nTop);
    out.nRight = UnitsToTwips(m_drawing.m_nRight);
    out.nBottom = UnitsToTwips(m_drawing.m_nBottom);
    out.bDrawAsLine = m_bDrawAsLine;
    return true;
  }

private:
  double m_a, m_b, m_c, m_d, m_e, m_f;
  CRtfLine &m_drawing;
  double m_dPageHeight;
  std::vector<TPoint> m_points;
  bool m_bDrawAsLine = false;
};

}  // namespace

bool ConvertSubpath(const std::string &pathText, const double matrix[6], const std::string &paintOp,
                    CRtfLine &drawing, size_t startLine, TSubpathGeometry &out) {
  return ConvertSubpath(SplitPathLines(pathText), matrix, paintOp, drawing, startLine, out);
}

bool ConvertSubpath(const std::vector<std::string> &lines, const double matrix[6], const std::string &paintOp,
                    CRtfLine &drawing, size_t startLine, TSubpathGeometry &out) {
  out = TSubpathGeometry();
  CSubpathBuilder builder(matrix, drawing);
  std::vector<double> operands;
  std::string op;
  // closed is true only right after an 'h', so an 'm' directly after a closepath joins the same
  // builder instead of starting a new subpath.
  bool closed = false;
  for (size_t i = startLine; i < lines.size(); ++i) {
    SplitOperator(lines[i], operands, op);
    if (op == "m" || op == "l" || op == "c") {
      // A second 'm' ends the current subpath and is not consumed, so nNextLine points at it and
      // the next call starts there.
      if (op == "m" && builder.HasPoints() && !closed) {
        out.nNextLine = i;
        return builder.Emit(paintOp, out);
      }
      if (op == "c")
        builder.AddCurve(operands);
      else
        builder.AddPoints(operands);
    } else if (op == "re") {
      builder.AddRectangle(operands);
    } else if (op == "h") {
      builder.CloseToFirst();
      closed = true;
      // A stroked subpath ends at its 'h', with nNextLine 0 when the 'h' is the last line; other
      // paint operators keep reading past it.
      if (paintOp == "S") {
        out.nNextLine = i + 1 < lines.size() ? i + 1 : 0;
        return builder.Emit(paintOp, out);
      }
      continue;
    }
    closed = false;
  }
  out.nNextLine = 0;
  return builder.Emit(paintOp, out);
}
