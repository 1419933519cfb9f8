#pragma once
// The library's PostScript device, extended to record every stroke, fill and
// image of the page as a graphic object in g_pageGraphics while it writes them.

#include <PSOutputDev.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "graphics/DrawingText.h"

// Owns the output file; a base listed before PSOutputDev, so the file is still
// open while the library's destructor writes the trailer.
class CPSFileHolder {
protected:
  explicit CPSFileHolder(const std::string &path);
  ~CPSFileHolder();
  static void WriteToFile(void *stream, const char *data, size_t len);
  FILE *m_pFile = nullptr;
};

// Each image the device writes is preceded by a comment line
//   %KaviImage <picture number from 0> [a b c d e f]
// naming the picture and its placement in the file's coordinates, so that the
// graphics filter finds exactly the image it is looking for.
constexpr const char *kImageMark = "%KaviImage ";

class CGraphicsPSOutputDev : private CPSFileHolder, public PSOutputDev {
public:
  // Writes page `page` of `doc` to `psPath` on a paper of the page's size, at
  // level 2, never rasterising, with text left out. `scale` is dpi / 72 of the
  // display call; the recorded matrices are in that device space.
  CGraphicsPSOutputDev(const std::string &psPath, PDFDoc *doc, int page, int paperWidth, int paperHeight,
                       double scale);
  ~CGraphicsPSOutputDev() override;

  bool isOk() override { return m_pFile && PSOutputDev::isOk(); }

  void startPage(int pageNum, GfxState *state, XRef *xref) override;
  void endPage() override;
  void stroke(GfxState *state) override;
  void fill(GfxState *state) override;
  void eoFill(GfxState *state) override;
  void clip(GfxState *state) override;
  void eoClip(GfxState *state) override;
  void drawImageMask(GfxState *state, Object *ref, Stream *str, int width, int height, bool invert,
                     bool interpolate, bool inlineImg) override;
  void drawImage(GfxState *state, Object *ref, Stream *str, int width, int height, GfxImageColorMap *colorMap,
                 bool interpolate, const int *maskColors, bool inlineImg) override;
  void drawMaskedImage(GfxState *state, Object *ref, Stream *str, int width, int height,
                       GfxImageColorMap *colorMap, bool interpolate, Stream *maskStr, int maskWidth,
                       int maskHeight, bool maskInvert, bool maskInterpolate) override;

private:
  void RecordDrawing(GfxState *state, const char *paintLine, bool withClips);
  void RecordPicture(GfxState *state, int width, int height, const std::string &setupText);
  std::string ClipText(int width, int height) const;

  ColourLevel m_level = ColourLevel::Level2;
  double m_dScale;
  bool m_bInPage = false;  // Type 3 glyph procedures are replayed outside the page
  int32_t m_nObjects = 0, m_nDrawings = 0, m_nPictures = 0;
  std::string m_strClip, m_strEoClip;      // path texts of the last clips of the page
  double m_dClipA = 0, m_dClipD = 0;       // CTM a and d when they were set
  double m_dEoClipA = 0, m_dEoClipD = 0;
};
