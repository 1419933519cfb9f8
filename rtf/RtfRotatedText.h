#pragma once
// Text whose reading direction differs from the page's, written as a
// text-effect shape (shape type 136) behind the document text.

#include <string>

#include "rtf/RtfRect.h"

class CRtfXmlText;

// The shape's rectangle in twips; empty when the item gets no shape of its
// own direction (see WriteRotatedText for the fallback).
CRect RotatedTextRect(const CRtfXmlText &item);
// The shape, links resolved; empty when the item has no box or no text.
std::string WriteRotatedText(CRtfXmlText &item);
// The shape's text as plain text: run formatting dropped, link markers
// reduced to their text, characters above 127 as \u escapes.
std::string ShapePlainText(const CRtfXmlText &item);
// An angle in 16.16 fixed-point degrees within -180 to 180 degrees.
long ShapeRotation(int angleDegrees);
// Ids of the text shapes (\shplid), counted from 1 for the process.
int NextRotatedTextShapeId();
