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
