#pragma once
// Graphic objects of a page: pictures (kind 1) and vector drawings (kind 2),
// recorded by the PostScript pass and written by the shape writer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum ShapeKind { kShapePicture = 1, kShapeDrawing = 2 };

class CRtfShpObject {
public:
  explicit CRtfShpObject(int32_t kind) : m_nKind(kind) {}
  virtual ~CRtfShpObject() = default;

  int32_t m_nKind;
  int32_t m_nRotation = 0;
  int32_t m_nSeq = 0;       // position among all graphic objects of the page
  int32_t m_nKindSeq = 0;   // position among the objects of its own kind
};

class CRtfPage;

class CRtfLine : public CRtfShpObject {
public:
  CRtfLine() : CRtfShpObject(kShapeDrawing) {}
  // Appends a new drawing to g_pageGraphics.
  static bool Create(const std::string &drawingText, int32_t seq, int32_t kindSeq);

  // Interprets the drawing text into freeform shapes on `page` (its size and
  // coordinates); true when there are shapes. (rtf/RtfShapes.cpp)
  bool BuildShapes(const CRtfPage *page);
  // Forgets the shapes and the drawing text (the drawing became underlining).
  void ClearShapes();

  int32_t m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;  // drawing rectangle
  std::string m_strDrawing;   // PostScript text, one operator per line
  std::string m_strShapes;    // RTF of the drawing's shapes
  std::string m_strPaintOp;   // last line of the drawing text
  int32_t m_nPageWidth = 612;
  int32_t m_nPageHeight = 792;
};

class CRtfImage : public CRtfShpObject {
public:
  CRtfImage() : CRtfShpObject(kShapePicture) {}
  // Appends a new picture to g_pageGraphics.
  static bool Create(const std::string &tag1, const std::string &tag2, const std::string &tag3,
                     int32_t seq, int32_t kindSeq);

  // The picture shape on `page`; empty when there is nothing to write. (rtf/RtfShapes.cpp)
  std::string WritePicture(const CRtfPage *page) const;

  bool SetMatrix(const float *abcd);  // four floats, or null
  bool SetImageFile(const std::string &imagePath, bool noConversion);
  const std::string &GetTag1() const { return m_strTag1; }
  const std::string &GetTag2() const { return m_strTag2; }
  const std::string &GetTag3() const { return m_strTag3; }
  void SetPageNumber(int32_t page) { m_nPage = page; }
  void SetPlacement(int32_t code) { m_nPlacement = code; }
  void SetRotation(int32_t degrees) { m_nRotation = degrees; }
  void SetX(double x) { m_dX = x; }
  void SetY(double y) { m_dY = y; }

  double m_dX = 0, m_dY = 0;
  float m_fA = 0, m_fB = 0, m_fC = 0, m_fD = 0;
  int32_t m_nPage = 0;
  int32_t m_nPlacement = 0;
  std::string m_strTag1, m_strTag2, m_strTag3;
  std::string m_strImageFile;
  std::string m_strHexFile;
};

// The graphic objects of the current page; the list owns them.
using TPageGraphics = std::vector<std::unique_ptr<CRtfShpObject>>;
extern TPageGraphics g_pageGraphics;
