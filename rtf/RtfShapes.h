#pragma once
// Pictures and vector drawings of a page as RTF shapes behind the text.

#include <cstdint>
#include <string>

class CRtfPage;
class CRtfShpObject;

// The process-wide \shplid counter of picture and drawing shapes: the first
// shape written gets 2028.
int32_t NextShapeId();

// RTF colour numbers (R + G * 256 + B * 65536) of the colour operators.
int32_t GreyColour(double level);
int32_t RgbColour(double r, double g, double b);
int32_t CmykColour(double c, double m, double y, double k);

// Whether the page keeps a graphic object handed to it: a drawing is built
// into shapes first; a thin rule under text becomes underlining instead.
bool TakeShapeForPage(CRtfPage &page, CRtfShpObject &object);
// The RTF of a kept object: the picture shape or the drawing's shapes.
std::string WriteShapeForPage(const CRtfPage &page, CRtfShpObject &object);
