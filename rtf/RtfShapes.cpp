/*
 * Turns a page's recorded graphic objects into RTF shapes placed behind the text. For a drawing,
 * the PostScript lines are read one at a time into a graphics state: the matrix, colours, line
 * width, dashing and the collected path lines. ConvertSubpath then turns each subpath into
 * freeform geometry, and each piece becomes one shape. A picture becomes a single shape that
 * embeds the hex text of its image file. Before a thin rule is kept, TakeShapeForPage tests it
 * against the page's items, and it can turn into underlining instead.
 */
#include "rtf/RtfShapes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "driver/ConvertDoc.h"
#include "graphics/ClassicNumbers.h"
#include "graphics/PathGeometry.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfRuns.h"
#include "rtf/RtfShpObject.h"

namespace {

// NextShapeId increments this before each use, so ids stay unique across every page the process
// writes.
int32_t g_nShapeId = 2027;

// The RTF colour number with all three components at 255 (255 + 255 * 256 + 255 * 65536).
constexpr int32_t kWhite = 16777215;

// Maps a 0..1 component to 0..255, rounded to nearest: 0.5 gives 127.5 + 0.5, which truncates to
// 128.
int32_t Component(double x) { return static_cast<int32_t>(x * 255 + 0.5); }

// Numbers of a line, before its operator.
std::vector<double> Operands(const std::string &line) {
  std::vector<double> numbers;
  std::istringstream words(line);
  std::string word;
  std::vector<std::string> tokens;
  while (words >> word) tokens.push_back(word);
  // Every token except the last one (the operator) is parsed; a token strtod cannot read, such as
  // "[3", counts as 0.
  for (size_t i = 0; i + 1 < tokens.size(); ++i) numbers.push_back(strtod(tokens[i].c_str(), nullptr));
  return numbers;
}

bool NoImages() {
  return g_pCurConvertDoc && g_pCurConvertDoc->m_pPara && g_pCurConvertDoc->m_pPara->m_bNoImages;
}

int32_t PageTwips(double units) { return UnitsToTwips(static_cast<int32_t>(units + 0.5)); }

// The graphics state of one drawing's interpretation.
struct TShapeState {
  // The matrix a b c d e f keeps these start values until a cm line replaces them; a short cm
  // replaces only the leading entries.
  double m[6] = {1.5, 0, 0, 1.5, 0, 0};
  int32_t nFill = 0, nStroke = 0;
  int32_t nLineWidth = 0;  // EMU
  int32_t nDashing = 0;
  std::string strPath;
};

void ApplyMatrix(const std::string &line, TShapeState &state, CRtfLine &drawing) {
  std::string text = line;
  // Expects "[a b c d e f] cm": everything from the last ']' is cut, then the first character,
  // leaving only the numbers.
  size_t bracket = text.rfind(']');
  if (bracket != std::string::npos) text.erase(bracket);
  if (!text.empty()) text.erase(0, 1);
  std::istringstream in(text);
  for (int i = 0; i < 6 && (in >> state.m[i]); ++i) {}
  double a = state.m[0], b = state.m[1], c = state.m[2], d = state.m[3];
  // The tests run in order and a later match overrides an earlier one: a = b = c = d = 0 sets 90,
  // then 180, and ends at 270.
  if (a == 0 && d == 0 && c >= 0) drawing.m_nRotation = 90;
  if (a == 0 && b == 0 && c == 0) drawing.m_nRotation = 180;
  if (a == 0 && d == 0 && c == 0) drawing.m_nRotation = 270;
}

void ApplyDash(const std::string &line, TShapeState &state) {
  std::string text;
  for (char ch : line)
    if (ch != '[' && ch != ']') text += ch;
  // Brackets are removed and the operator letter dropped, so "[3 2] 0 d" reads 3 and gives
  // dashing, while "[] 0 d" reads the phase 0 and gives a solid line.
  if (!text.empty()) text.pop_back();
  std::istringstream in(text);
  double first = 0;
  in >> first;
  state.nDashing = first == 0 ? 0 : 6;
}

void Interpret(const std::string &rawLine, TShapeState &state, CRtfLine &drawing) {
  size_t start = rawLine.find_first_not_of(' ');
  if (start == std::string::npos) return;
  // Leading blanks are stripped, and the operator is the last blank-separated word.
  std::string line = rawLine.substr(start);
  size_t blank = line.rfind(' ');
  std::string op = blank == std::string::npos ? line : line.substr(blank + 1);
  std::vector<double> v = Operands(line);
  if (op == "cm") {
    ApplyMatrix(line, state, drawing);
  } else if (op == "w") {
    if (v.empty()) return;
    // Under a 90 or 270 degree rotation the scale is taken from b instead of a. Example: width 1
    // with a = 1.5 gives 1 * 1.5 * 2 / 3 * 12700 = 12700 EMU.
    double m = (drawing.m_nRotation == 90 || drawing.m_nRotation == 270) ? state.m[1] : state.m[0];
    state.nLineWidth = static_cast<int32_t>(v.back() * std::fabs(m) * 2 / 3 * 12700 + 0.5);
  } else if (op == "d") {
    ApplyDash(line, state);
  } else if (op == "g" || op == "G") {
    // Lower-case operators set the fill and upper-case ones the stroke; the trailing operands are
    // used.
    if (v.empty()) return;
    (op == "g" ? state.nFill : state.nStroke) = GreyColour(v.back());
  } else if (op == "rg" || op == "RG") {
    if (v.size() < 3) return;
    (op == "rg" ? state.nFill : state.nStroke) = RgbColour(v[v.size() - 3], v[v.size() - 2], v.back());
  } else if (op == "k" || op == "K") {
    if (v.size() < 4) return;
    size_t n = v.size();
    (op == "k" ? state.nFill : state.nStroke) = CmykColour(v[n - 4], v[n - 3], v[n - 2], v[n - 1]);
  } else if (op == "m" || op == "l" || op == "c" || op == "re" || op == "h") {
    // Path lines are kept verbatim for ConvertSubpath, since BuildShapes takes the paint operator
    // from the last line.
    state.strPath += line + "\n";
  } else if (op == "W" || op == "W*") {
    // Drawings are not clipped: the clip path before this is dropped.
    state.strPath.clear();
  }
}

// Each call takes a new shape id; the z order is the object's sequence number. fLine is on for
// stroked paths and for geometry drawn as a line, which uses the fill colour as its line colour.
std::string ShapeText(const TSubpathGeometry &g, const CRtfLine &drawing, const TShapeState &state, bool strokes,
                      bool fills) {
  char head[1024];
  snprintf(head, sizeof head,
           "\n{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpfhdr0\\shpwr3\\shpwrk0"
           "\\shpfblwtxt1\\shplid%d\\shpz%d\\shpbxpage\\shpbypage\n{\\sp{\\sn shapeType}{\\sv 0}}\n"
           "{\\sp{\\sn fFlipH}{\\sv 0}}\n{\\sp{\\sn fFlipV}{\\sv 0}}\n{\\sp{\\sn rotation}{\\sv 0}}\n"
           "{\\sp{\\sn geoRight}{\\sv %d}}\n{\\sp{\\sn geoBottom}{\\sv %d}}\n{\\sp{\\sn shapePath}{\\sv 4}}\n",
           g.nLeft, g.nTop, g.nRight, g.nBottom, NextShapeId(), drawing.m_nSeq, g.nRight - g.nLeft,
           g.nBottom - g.nTop);
  std::string shape = head;
  shape += "{\\sp{\\sn pVerticies}{\\sv " + g.strVertices + "}}\n";
  shape += "{\\sp{\\sn pSegmentInfo}{\\sv " + g.strSegments + "}}\n";
  char tail[512];
  snprintf(tail, sizeof tail, "{\\sp{\\sn fFillOK}{\\sv 1}}\n{\\sp{\\sn fFilled}{\\sv %d}}", fills ? 1 : 0);
  shape += tail;
  if (fills) {
    snprintf(tail, sizeof tail, "\n{\\sp{\\sn fillColor}{\\sv %d}}", state.nFill);
    shape += tail;
  }
  if (strokes) {
    snprintf(tail, sizeof tail,
             "\n{\\sp{\\sn lineWidth}{\\sv %d}}\n{\\sp{\\sn lineColor}{\\sv %d}}\n{\\sp{\\sn lineDashing}{\\sv %d}}",
             state.nLineWidth, state.nStroke, state.nDashing);
    shape += tail;
  }
  int line = 0, lineColour = 0;
  if (g.bDrawAsLine) {
    line = 1;
    lineColour = state.nFill;
  } else if (strokes) {
    line = 1;
    lineColour = state.nStroke;
  }
  snprintf(tail, sizeof tail,
           "\n{\\sp{\\sn fLine}{\\sv %d}}{\\sp{\\sn lineColor}{\\sv %d}}\n{\\sp{\\sn lineType}{\\sv 0}}\n"
           "{\\sp{\\sn fArrowheadsOK}{\\sv 0}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n"
           "{\\sp{\\sn fLayoutInCell}{\\sv 1}}}}",
           line, lineColour);
  shape += tail;
  return shape;
}

// A file that cannot be read yields an empty string.
std::string ReadWholeFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

int32_t NextShapeId() { return ++g_nShapeId; }

// Levels 1 and 0 map directly; any other level gives n = level * 255, truncated, repeated in all
// three components by 65793 = 1 + 256 + 65536, so 0.5 gives 127 * 65793.
int32_t GreyColour(double level) {
  if (level == 1) return kWhite;
  if (level == 0) return 0;
  int32_t n = static_cast<int32_t>(level * 255) % 256;
  return n * 65793;
}

int32_t RgbColour(double r, double g, double b) { return Component(r) + Component(g) * 256 + Component(b) * 65536; }

int32_t CmykColour(double c, double m, double y, double k) {
  // Each component is 1 - (x * (1 - k) + k), scaled and rounded: with k = 0, c = 1 gives 0 and c =
  // 0 gives 255.
  auto part = [k](double x) { return static_cast<int32_t>((1 - (x * (1 - k) + k)) * 255 + 0.5); };
  return part(c) + part(m) * 256 + part(y) * 65536;
}

bool CRtfLine::BuildShapes(const CRtfPage *page) {
  if (!page || m_strDrawing.empty()) return false;
  CClassicNumbers classicNumbers;
  int width = page->m_rcPage.Width(), height = page->m_rcPage.Height();
  m_nPageWidth = width ? width : 612;
  m_nPageHeight = height ? height : 792;

  // The final character is dropped so the last line is the paint operator: a stroke only for
  // exactly "S", a fill whenever it contains 'f'.
  std::string text = m_strDrawing.substr(0, m_strDrawing.size() - 1);
  size_t lastBreak = text.rfind('\n');
  m_strPaintOp = lastBreak == std::string::npos ? text : text.substr(lastBreak + 1);
  bool strokes = m_strPaintOp == "S";
  bool fills = m_strPaintOp.find('f') != std::string::npos;

  TShapeState state;
  m_nRotation = 0;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) Interpret(line, state, *this);

  std::vector<std::string> pathLines = SplitPathLines(state.strPath);
  std::string shapes;
  size_t start = 0;
  for (;;) {
    TSubpathGeometry g;
    // The loop stops when nNextLine is zero or does not move forward, so it cannot revisit the
    // same lines.
    if (ConvertSubpath(pathLines, state.m, m_strPaintOp, *this, start, g)) {
      // A white even-odd fill is the page background: nothing is drawn.
      if (state.nFill == kWhite && m_strPaintOp == "f*") {
        // Shapes already built for earlier subpaths are discarded as well, so BuildShapes returns
        // false.
        shapes.clear();
        break;
      }
      shapes += ShapeText(g, *this, state, strokes, fills);
    }
    if (g.nNextLine == 0 || g.nNextLine <= start) break;
    start = g.nNextLine;
  }
  m_strShapes = shapes;
  return !m_strShapes.empty();
}

// With the drawing text emptied, a later BuildShapes returns false at once.
void CRtfLine::ClearShapes() {
  m_strShapes.clear();
  m_strDrawing.clear();
}

std::string CRtfImage::WritePicture(const CRtfPage *page) const {
  if (NoImages() || !page || m_strHexFile.empty()) return std::string();
  double pageHeight = static_cast<unsigned>(page->m_rcPage.Height());
  double pageWidth = static_cast<unsigned>(page->m_rcPage.Width());
  double a = m_fA, b = m_fB, c = m_fC, d = m_fD;
  double x = m_dX;
  // The top is measured down from the page height, since y counts up from the page bottom.
  double top = std::fabs(pageHeight - m_dY);
  // The size comes from the matrix: width |a| + |b|, height |d|, or |c| + |d| when |d| is below
  // one unit.
  double w = std::fabs(a) + std::fabs(b);
  double h = std::fabs(d);
  if (static_cast<int>(h) == 0) h = std::fabs(c) + std::fabs(d);
  // Placements 3 and 4 swap width and height; placement 4 also moves the box left and up by its
  // size.
  if (m_nPlacement == 3 || m_nPlacement == 4) std::swap(w, h);
  if (m_nPlacement == 4) {
    x -= w;
    top -= h;
  } else if (m_nPlacement == 5) {
    if (h < 0) h = std::fabs(h);
    else top -= h;
  }
  // For placement 2 with an upright, unrotated matrix, h is positive here, so the top moves up by
  // the height.
  if (b == 0 && c == 0 && d > 0 && m_nPlacement == 2) {
    if (h <= 0) h = std::fabs(h);
    else top -= h;
  }
  if (h < 0) h = std::fabs(h);

  std::string hex = ReadWholeFile(m_strHexFile);
  // Without the hex text written by SetImageFile, nothing is written.
  if (hex.empty()) return std::string();
  char head[768];
  snprintf(head, sizeof head,
           "{\\shp\n{\\*\\shpinst\n\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\n"
           "\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid%d\\shpz%d\\shpbxpage\\shpbypage\n"
           "\\absh%d\\absw%d{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn fFlipH}{\\sv 0}}\n"
           "{\\sp{\\sn fFlipV}{\\sv 0}}\n{\\sp{\\sn pibFlags}{\\sv 2}}\n{\\sp{\\sn fLine}{\\sv 0}}"
           "{\\sp{\\sn fEditedWrap}{\\sv 0}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n{\\sp{\\sn pib}{\\sv {\\pict\n",
           PageTwips(x), PageTwips(top), PageTwips(w + x), PageTwips(h + top), NextShapeId(), m_nSeq,
           UnitsToTwips(static_cast<int32_t>(pageHeight)), UnitsToTwips(static_cast<int32_t>(pageWidth)));
  return head + std::string("\\jpegblip\n") + hex + "}\n}}}}";
}

bool TakeShapeForPage(CRtfPage &page, CRtfShpObject &object) {
  // Pictures are kept as they are, and any kind other than a picture or a drawing is refused.
  if (object.m_nKind != kShapeDrawing) return object.m_nKind == kShapePicture;
  auto &drawing = static_cast<CRtfLine &>(object);
  if (!drawing.BuildShapes(&page)) return false;
  int ruleHeight = drawing.m_nBottom - drawing.m_nTop;
  // Only rules of height 0 or 1 are tested; a height-0 rule is widened one unit upward so its
  // rectangle is not empty.
  if ((ruleHeight == 0 || ruleHeight == 1) && page.m_pOrderedItems && page.m_pOrderedItems->Count() > 0) {
    CRect rule(drawing.m_nLeft, drawing.m_nTop - (ruleHeight == 0 ? 1 : 0), drawing.m_nRight, drawing.m_nBottom);
    for (CRtfXmlText *item : *page.m_pOrderedItems) {
      if (item->m_rcLayout.bottom < rule.top) continue;
      // The first item that takes the underline ends the search, and the drawing is emptied and
      // refused so the rule is not also drawn.
      if (UnderlineFromRule(*item, rule)) {
        drawing.ClearShapes();
        return false;
      }
    }
  }
  return true;
}

std::string WriteShapeForPage(const CRtfPage &page, CRtfShpObject &object) {
  if (object.m_nKind == kShapePicture) return static_cast<CRtfImage &>(object).WritePicture(&page);
  if (object.m_nKind == kShapeDrawing) return static_cast<CRtfLine &>(object).m_strShapes;
  return std::string();
}
