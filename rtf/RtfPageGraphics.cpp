#include "rtf/RtfPageGraphics.h"

#include "rtf/RtfPage.h"
#include "rtf/RtfShpObject.h"

// Interim bodies until the shape writer provides them: objects are kept, and
// a drawing writes the shapes it already holds.
bool TakePageGraphic(CRtfPage &page, CRtfShpObject &object) { return true; }

std::string WritePageGraphic(CRtfPage &page, CRtfShpObject &object) {
  if (object.m_nKind == kShapeDrawing) return static_cast<CRtfLine &>(object).m_strShapes;
  return std::string();
}
