#pragma once
// How a page takes and writes its graphic objects (pictures and drawings).

#include <string>

class CRtfPage;
class CRtfShpObject;

// Called for each object handed to the page, in painting order: builds a
// drawing's shapes, turns rules under text into underlining. False: the page
// does not keep the object.
bool TakePageGraphic(CRtfPage &page, CRtfShpObject &object);
// The RTF of one kept object (a picture shape, or a drawing's shapes).
std::string WritePageGraphic(CRtfPage &page, CRtfShpObject &object);

// The page's graphics by where they go: pictures into the page's text, the
// drawings' shapes into the header of the page's section (see below).
struct TPageGraphicsText {
  std::string strPictures;
  std::string strDrawings;
};
TPageGraphicsText WritePageGraphicsByPlace(CRtfPage &page);

// Section text that puts shapes (drawings, rotated text) behind the page's
// text. LibreOffice draws such shapes anchored in body text over the text,
// whatever their behind-text flag says; anchored in a header they go behind
// it (pictures go behind the text wherever they are anchored). The header is
// the section's first-page header (\titlepg), so that text running over onto
// a further page does not repeat the shapes there; it sits at the top edge
// (\headery0) with a one-point paragraph, so that the body still starts at the
// top margin. Empty when there are no shapes.
std::string BehindTextHeader(const std::string &shapes);
// Section text for a page without drawings after one with them: a page
// inherits the last header written, and that empty header would otherwise
// stand at the default distance from the edge and push the body down.
std::string InheritedHeaderPlacement();
