#pragma once
// One run of the intermediate-file reader and the page writer over arbitrary
// bytes: the file is written to a scratch path, read as a document and every
// page in its range is read and written in each layout mode. Damaged input
// must give failure results, never a crash, a hang or unbounded memory.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "rtf/RtfDocument.h"

inline void RunReaderOnce(const uint8_t *data, size_t size, const std::string &scratchXml,
                          const std::string &scratchRtf) {
  if (std::FILE *f = std::fopen(scratchXml.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return;
  }
  for (uint8_t mode = 0; mode < 4; ++mode) {
    std::unique_ptr<CRtfDocument> doc = CRtfDocument::CreateFromXml(scratchXml);
    if (!doc) return;
    doc->SetOutputPath(scratchRtf);
    doc->OpenOutput();
    doc->SetLayoutMode(mode);
    for (int page = 1; page <= 4; ++page) {
      doc->ReadPage(page);
      doc->WritePage((page == 1 ? 1 : 0) | (page == 4 ? 2 : 0));
    }
  }
}
