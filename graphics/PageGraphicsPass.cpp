/*
 * Runs the graphics pass of one page in two steps: a scoped PostScript device writes the page
 * while recording its graphic objects, and only after that device is destroyed, completing the
 * file, does the filter attached to g_pageGraphics run on it.
 */
#include "graphics/PageGraphicsPass.h"

#include <PDFDoc.h>

#include <memory>

#include "graphics/ClassicNumbers.h"
#include "graphics/GraphicsFilter.h"
#include "graphics/GraphicsPSOutputDev.h"
#include "rtf/RtfShpObject.h"

int RunPageGraphicsPass(PDFDoc &doc, int page, double scale, const std::string &psPath,
                        const std::string &imageDevice) {
  CClassicNumbers classicNumbers;
  // A bad document or page number returns kFilterOk without writing a file or running the filter.
  if (!doc.isOk() || page < 1 || page > doc.getNumPages() || !doc.getPage(page)) return kFilterOk;
  int paperWidth = static_cast<int>(doc.getPageMediaWidth(page));
  int paperHeight = static_cast<int>(doc.getPageMediaHeight(page));
  {
    auto device = std::make_unique<CGraphicsPSOutputDev>(psPath, &doc, page, paperWidth, paperHeight, scale);
    if (device->isOk())
      doc.displayPage(device.get(), page, 72 * scale, 72 * 1.5, 0, false, true, false);
  }  // deleting the device completes the file
  CGraphicsFilter filter(psPath, page, imageDevice, CurrentGraphicsJob());
  filter.Attach(&g_pageGraphics);
  return filter.Run(0);
}
