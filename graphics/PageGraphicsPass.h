#pragma once
// The graphics pass of one page: the page is written as PostScript while its
// drawings and pictures are recorded into g_pageGraphics, then every picture is
// cut out and rasterised by Ghostscript.

#include <string>

class PDFDoc;

// Writes page `page` of `doc` to `psPath` (text left out) at 72 x scale dpi,
// recording its graphic objects, then runs the graphics filter on the file.
// Returns 0, or the filter's nonzero result.
int RunPageGraphicsPass(PDFDoc &doc, int page, double scale, const std::string &psPath,
                        const std::string &imageDevice);
