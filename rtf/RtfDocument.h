#pragma once
// The RTF document built from the intermediate XML, page by page.
// (Interface used by the driver; the class grows its model members here.)

#include <cstdint>
#include <memory>
#include <string>

#include "rtf/RtfShpObject.h"

class CRtfDocument {
public:
  // Reads the head and the font specifications of the XML; null when the file
  // cannot be read.
  static std::unique_ptr<CRtfDocument> CreateFromXml(const std::string &xmlPath);
  virtual ~CRtfDocument();

  // Creates the RTF file named by slot 5 of the current job's record and writes the header.
  bool OpenOutput();
  void SetLayoutMode(uint8_t mode);
  bool ReadPage(int page);
  void AddPageGraphics(TPageGraphics &graphics);
  // flags: 1 first page of the range, 2 last page of the range.
  bool WritePage(int flags);
};
