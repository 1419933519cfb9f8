#pragma once
// Fixtures of the graphics tests: small PDFs drawn by Ghostscript, and readers
// for the image files the filter makes.

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <goo/GooString.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "rtf/RtfShpObject.h"
#include "tests/common/Fixtures.h"

namespace kavi_test {

// An 8 x 4 RGB image, blue with a red first (top-left) sample and a green last one.
inline std::string MarkedImagePostScript() {
  std::string hex = "ff0000";
  for (int i = 1; i < 31; ++i) hex += "0000ff";
  hex += "00ff00";
  std::string wrapped;
  for (size_t i = 0; i < hex.size(); i += 60) wrapped += hex.substr(i, 60) + "\n";
  return "8 4 8 [8 0 0 -4 0 4]\n<" + wrapped + "> false 3 colorimage\n";
}

// A 300 x 300 page with a filled box, a 2-point rule and the marked image
// placed by `placement` (PostScript that sets the image's unit square).
inline std::string RuleBoxImagePage(const std::string &placement) {
  return "<< /PageSize [300 300] >> setpagedevice\n"
         "0 0 1 setrgbcolor 20 20 50 30 rectfill\n"
         "2 setlinewidth 0 setgray newpath 20 250 moveto 180 250 lineto stroke\n"
         "gsave " + placement + "\n" + MarkedImagePostScript() + "grestore\n";
}

inline bool MakeGraphicsPdf(const std::string &pdfPath, const std::vector<std::string> &pages) {
  std::string ps = "%!PS\n";
  for (const std::string &page : pages) ps += page + "showpage\n";
  return MakePdf(pdfPath, ps,
                 {"-dAutoFilterColorImages=false", "-dColorImageFilter=/FlateEncode",
                  "-dDownsampleColorImages=false"});
}

inline std::unique_ptr<PDFDoc> OpenPdf(const std::string &path) {
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  auto doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(path));
  return doc->isOk() ? std::move(doc) : nullptr;
}

template <class T>
std::vector<T *> ObjectsOfKind(int kind) {
  std::vector<T *> out;
  for (auto &object : g_pageGraphics)
    if (object->m_nKind == kind) out.push_back(static_cast<T *>(object.get()));
  return out;
}

// Width and height from a JPEG's frame header; 0, 0 when there is none.
inline std::pair<int, int> JpegSize(const std::string &bytes) {
  if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xD8)
    return {0, 0};
  size_t i = 2;
  while (i + 9 < bytes.size()) {
    if (static_cast<uint8_t>(bytes[i]) != 0xFF) return {0, 0};
    uint8_t marker = static_cast<uint8_t>(bytes[i + 1]);
    size_t length = (static_cast<uint8_t>(bytes[i + 2]) << 8) | static_cast<uint8_t>(bytes[i + 3]);
    if (marker >= 0xC0 && marker <= 0xC2) {
      int h = (static_cast<uint8_t>(bytes[i + 5]) << 8) | static_cast<uint8_t>(bytes[i + 6]);
      int w = (static_cast<uint8_t>(bytes[i + 7]) << 8) | static_cast<uint8_t>(bytes[i + 8]);
      return {w, h};
    }
    i += 2 + length;
  }
  return {0, 0};
}

// An ASCII ("P3") PPM image as rows of RGB triples.
struct Ppm {
  int width = 0, height = 0;
  std::vector<int> rgb;
  // 'r', 'g', 'b' for a clearly red, green or blue pixel, '?' otherwise.
  char At(int x, int y) const {
    const int *p = &rgb[3 * (y * width + x)];
    if (p[0] > 180 && p[1] < 80 && p[2] < 80) return 'r';
    if (p[1] > 180 && p[0] < 80 && p[2] < 80) return 'g';
    if (p[2] > 180 && p[0] < 80 && p[1] < 80) return 'b';
    return '?';
  }
};

inline Ppm ReadPpm(const std::string &text) {
  std::string clean;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.empty() || line[0] != '#') clean += line + "\n";
  std::istringstream in(clean);
  Ppm ppm;
  std::string magic;
  int maxValue = 0;
  in >> magic >> ppm.width >> ppm.height >> maxValue;
  if (magic != "P3") return Ppm();
  int v;
  while (in >> v) ppm.rgb.push_back(v);
  if (ppm.rgb.size() != static_cast<size_t>(3 * ppm.width * ppm.height)) return Ppm();
  return ppm;
}

// A PDF written object by object, with a correct cross-reference table.
inline std::string BuildPdf(const std::vector<std::string> &objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char line[32];
  for (size_t offset : offsets) {
    snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

inline std::string PdfStream(const std::string &dict, const std::string &data) {
  return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

}  // namespace kavi_test
