/*
 * Passes a page's graphic objects to the shape code and assembles the section text that puts
 * drawings behind the body. The drawings' shapes, marked as header shapes, go into a first-page
 * header beside an empty regular header.
 */
#include "rtf/RtfPageGraphics.h"

#include "rtf/RtfPage.h"
#include "rtf/RtfShapes.h"
#include "rtf/RtfShpObject.h"

namespace {

// A one-point paragraph: a header holding only shapes takes next to no room.
constexpr const char *kHeaderParagraph = "\\pard\\plain\\sl-20\\slmult0\\fs2 ";

// The shapes, those of drawings marked as header shapes.
std::string AsHeaderShapes(std::string shapes) {
  const std::string body = "\\shpfhdr0", header = "\\shpfhdr1";
  // Searching resumes after the replaced text, so a replacement is never scanned again.
  for (size_t at = shapes.find(body); at != std::string::npos; at = shapes.find(body, at + header.size()))
    shapes.replace(at, body.size(), header);
  return shapes;
}

}  // namespace

bool TakePageGraphic(CRtfPage &page, CRtfShpObject &object) { return TakeShapeForPage(page, object); }

std::string WritePageGraphic(CRtfPage &page, CRtfShpObject &object) { return WriteShapeForPage(page, object); }

TPageGraphicsText WritePageGraphicsByPlace(CRtfPage &page) {
  TPageGraphicsText text;
  for (CRtfShpObject *object : page.m_graphicObjects) {
    std::string rtf = WritePageGraphic(page, *object);
    (object->m_nKind == kShapeDrawing ? text.strDrawings : text.strPictures) += rtf;
  }
  return text;
}

std::string BehindTextHeader(const std::string &shapes) {
  if (shapes.empty()) return std::string();
  return std::string("\\titlepg\\headery0{\\headerf") + kHeaderParagraph + AsHeaderShapes(shapes) +
         "\\par}{\\header" + kHeaderParagraph + "\\par}";
}

std::string InheritedHeaderPlacement() { return "\\headery0"; }
