/*
 * A subclass of the library's PostScript output device. It writes the page to a file through
 * CPSFileHolder and records an object for each stroke, fill, clip and image call before passing
 * the call on. Drawings become CRtfLine objects holding state, path and paint lines. Pictures
 * become CRtfImage objects, and a numbered mark line is written to the file just before the
 * library writes the image; the graphics filter later searches for that mark. The latest clip and
 * eoClip paths are added to later drawings and pictures. Recording happens only between startPage
 * and endPage, with m_nObjects counting all objects and m_nDrawings and m_nPictures counting each
 * kind.
 */
#include "graphics/GraphicsPSOutputDev.h"

#include <GfxState.h>

#include "rtf/RtfShpObject.h"

// A failed open leaves m_pFile null, and all writes are then dropped.
CPSFileHolder::CPSFileHolder(const std::string &path) : m_pFile(fopen(path.c_str(), "wb")) {}

CPSFileHolder::~CPSFileHolder() {
  if (m_pFile) fclose(m_pFile);
}

// Output callback for the library: `stream` is the holder passed in the constructor.
void CPSFileHolder::WriteToFile(void *stream, const char *data, size_t len) {
  auto *holder = static_cast<CPSFileHolder *>(stream);
  if (holder->m_pFile) fwrite(data, 1, len, holder->m_pFile);
}

namespace {
std::vector<int> OnePage(int page) { return std::vector<int>{page}; }
char g_psTitle[] = "";
}  // namespace

// Converts one page in PostScript mode at level 2 and never rasterises. A scale of zero or below
// becomes 1. setDisplayText(false) keeps text out of the output.
CGraphicsPSOutputDev::CGraphicsPSOutputDev(const std::string &psPath, PDFDoc *doc, int page, int paperWidth,
                                           int paperHeight, double scale)
    : CPSFileHolder(psPath),
      PSOutputDev(&CPSFileHolder::WriteToFile, static_cast<CPSFileHolder *>(this), g_psTitle, doc, OnePage(page),
                  psModePS, paperWidth, paperHeight, false, true, 0, 0, 0, 0, psNeverRasterize, false, nullptr,
                  nullptr, psLevel2),
      m_dScale(scale > 0 ? scale : 1.0) {
  setDisplayText(false);
}

CGraphicsPSOutputDev::~CGraphicsPSOutputDev() = default;

void CGraphicsPSOutputDev::startPage(int pageNum, GfxState *state, XRef *xref) {
  m_bInPage = true;
  PSOutputDev::startPage(pageNum, state, xref);
}

void CGraphicsPSOutputDev::endPage() {
  PSOutputDev::endPage();
  m_bInPage = false;
}

// The clip lines come first, then the state, the path and the paint operator, one object per paint
// call. eoFill records without clips.
void CGraphicsPSOutputDev::RecordDrawing(GfxState *state, const char *paintLine, bool withClips) {
  if (!m_bInPage) return;
  std::string text;
  if (withClips) {
    if (!m_strClip.empty()) text += m_strClip + "W\n";
    if (!m_strEoClip.empty()) text += m_strEoClip + "W*\n";
  }
  text += FormatStateLines(state, m_level);
  text += FormatPath(state->getPath());
  text += paintLine;
  CRtfLine::Create(text, m_nObjects++, m_nDrawings++);
}

void CGraphicsPSOutputDev::stroke(GfxState *state) {
  RecordDrawing(state, "S\n", true);
  PSOutputDev::stroke(state);
}

void CGraphicsPSOutputDev::fill(GfxState *state) {
  RecordDrawing(state, "f\n", true);
  PSOutputDev::fill(state);
}

void CGraphicsPSOutputDev::eoFill(GfxState *state) {
  RecordDrawing(state, "f*\n", false);
  PSOutputDev::eoFill(state);
}

void CGraphicsPSOutputDev::clip(GfxState *state) {
  if (m_bInPage) {
    // Each clip replaces the previous one and keeps a and d of the CTM for ClipText; nothing here
    // clears it.
    m_strClip = FormatPath(state->getPath());
    m_dClipA = state->getCTM()[0];
    m_dClipD = state->getCTM()[3];
  }
  PSOutputDev::clip(state);
}

void CGraphicsPSOutputDev::eoClip(GfxState *state) {
  if (m_bInPage) {
    m_strEoClip = FormatPath(state->getPath());
    m_dEoClipA = state->getCTM()[0];
    m_dEoClipD = state->getCTM()[3];
  }
  PSOutputDev::eoClip(state);
}

// Example: clip a=2, d=-2 for a 100×50 image gives "2 -2 100 50 ctm\n", then the path, then "W\n".
std::string CGraphicsPSOutputDev::ClipText(int width, int height) const {
  std::string text;
  char line[128];
  if (!m_strClip.empty()) {
    snprintf(line, sizeof line, "%g %g %d %d ctm\n", m_dClipA, m_dClipD, width, height);
    text += line + m_strClip + "W\n";
  }
  if (!m_strEoClip.empty()) {
    snprintf(line, sizeof line, "%g %g %d %d ctm\n", m_dEoClipA, m_dEoClipD, width, height);
    text += line + m_strEoClip + "W*\n";
  }
  return text;
}

// Records the picture and writes its mark into the file just before the
// library writes the image itself.
void CGraphicsPSOutputDev::RecordPicture(GfxState *state, int width, int height, const std::string &setupText) {
  if (!m_bInPage) return;
  // The number is taken before the increment so that the mark matches the picture's sequence
  // number. The object keeps the unscaled CTM, while the mark's matrix is divided by m_dScale:
  // with scale 2, [200 0 0 100 50 60] becomes [100 0 0 50 25 30].
  int32_t number = m_nPictures;
  CRtfImage::Create(FormatMatrix(state->getCTM()), setupText, ClipText(width, height), m_nObjects++,
                    m_nPictures++);
  if (m_pFile) {
    std::string mark = std::string(kImageMark) + std::to_string(number) + " " +
                       FormatMatrix(state->getCTM(), m_dScale) + "\n";
    fwrite(mark.data(), 1, mark.size(), m_pFile);
  }
}

void CGraphicsPSOutputDev::drawImageMask(GfxState *state, Object *ref, Stream *str, int width, int height,
                                         bool invert, bool interpolate, bool inlineImg) {
  // A mask paints in the fill colour, which the library sets before the
  // placement; the cut-out picture needs it again.
  GfxRGB rgb;
  // colToDbl turns each fill component into a value from 0 to 1 for the "sc" line.
  state->getFillRGB(&rgb);
  char setup[160];
  snprintf(setup, sizeof setup, "/DeviceRGB {} cs\n[%g %g %g] sc\n", colToDbl(rgb.r), colToDbl(rgb.g),
           colToDbl(rgb.b));
  RecordPicture(state, width, height, setup);
  PSOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void CGraphicsPSOutputDev::drawImage(GfxState *state, Object *ref, Stream *str, int width, int height,
                                     GfxImageColorMap *colorMap, bool interpolate, const int *maskColors,
                                     bool inlineImg) {
  RecordPicture(state, width, height, std::string());
  PSOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

void CGraphicsPSOutputDev::drawMaskedImage(GfxState *state, Object *ref, Stream *str, int width, int height,
                                           GfxImageColorMap *colorMap, bool interpolate, Stream *maskStr,
                                           int maskWidth, int maskHeight, bool maskInvert,
                                           bool maskInterpolate) {
  RecordPicture(state, width, height, std::string());
  PSOutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                               maskHeight, maskInvert, maskInterpolate);
}
