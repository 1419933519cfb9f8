/*
 * Creates pictures and drawings into the shared list g_pageGraphics, which owns them. A picture
 * then gets its matrix and its image file. The image bytes are copied beside the image as a hex
 * text file, and WritePicture later reads that file to embed the picture.
 */
#include "rtf/RtfShpObject.h"

#include <cstdio>
#include <memory>

TPageGraphics g_pageGraphics;

bool CRtfLine::Create(const std::string &drawingText, int32_t seq, int32_t kindSeq) {
  auto line = std::make_unique<CRtfLine>();
  line->m_strDrawing = drawingText;
  line->m_nSeq = seq;
  line->m_nKindSeq = kindSeq;
  // This always succeeds, and the list takes ownership of the new object.
  g_pageGraphics.push_back(std::move(line));
  return true;
}

bool CRtfImage::Create(const std::string &tag1, const std::string &tag2, const std::string &tag3,
                       int32_t seq, int32_t kindSeq) {
  auto image = std::make_unique<CRtfImage>();
  image->m_strTag1 = tag1;
  image->m_strTag2 = tag2;
  image->m_strTag3 = tag3;
  image->m_nSeq = seq;
  image->m_nKindSeq = kindSeq;
  g_pageGraphics.push_back(std::move(image));
  return true;
}

bool CRtfImage::SetMatrix(const float *abcd) {
  if (!abcd) return false;
  m_fA = abcd[0];
  m_fB = abcd[1];
  m_fC = abcd[2];
  m_fD = abcd[3];
  return true;
}

namespace {

struct FileCloser {
  void operator()(FILE *f) const { if (f) fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Writes the bytes of `source` as uppercase hexadecimal text into `target`,
// 16 bytes (32 digits) per write, without separators or line breaks.
bool CopyAsHex(FILE *source, FILE *target) {
  static const char kDigits[] = "0123456789ABCDEF";
  unsigned char piece[16];
  char text[32];
  size_t got;
  while ((got = fread(piece, 1, sizeof piece, source)) > 0) {
    for (size_t i = 0; i < got; ++i) {
      text[2 * i] = kDigits[piece[i] >> 4];
      text[2 * i + 1] = kDigits[piece[i] & 0x0F];
    }
    if (fwrite(text, 1, 2 * got, target) != 2 * got) return false;
  }
  return !ferror(source);
}

}  // namespace

// With noConversion set, only the image path is stored and no hex file is set. Example:
// "img/a.jpg" gives "img/a.txt", and a path with no dot after its last slash fails.
bool CRtfImage::SetImageFile(const std::string &imagePath, bool noConversion) {
  if (imagePath.empty()) return false;
  m_strImageFile = imagePath;
  if (noConversion) return true;

  // The hex text sits beside the image: same name up to the last dot, ".txt".
  size_t dot = imagePath.rfind('.');
  size_t slash = imagePath.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string hexPath = imagePath.substr(0, dot) + ".txt";

  FilePtr source(fopen(imagePath.c_str(), "rb"));
  if (!source) return false;
  FilePtr target(fopen(hexPath.c_str(), "wb"));
  if (!target) return false;
  bool copied = CopyAsHex(source.get(), target.get());
  // The target is released so its closer does not close it a second time; a failed fclose counts
  // as a failed copy, and m_strHexFile is then left unset.
  if (fclose(target.release()) != 0) copied = false;
  if (!copied) return false;
  m_strHexFile = hexPath;
  return true;
}
