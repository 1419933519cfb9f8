#include "rtf/RtfPageGraphics.h"

#include "rtf/RtfPage.h"
#include "rtf/RtfShapes.h"
#include "rtf/RtfShpObject.h"

bool TakePageGraphic(CRtfPage &page, CRtfShpObject &object) { return TakeShapeForPage(page, object); }

std::string WritePageGraphic(CRtfPage &page, CRtfShpObject &object) { return WriteShapeForPage(page, object); }
