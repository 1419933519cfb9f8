/*
 * Reads back the page PostScript the graphics device wrote, finds each recorded picture by the
 * numbered mark the device put before it, and copies that image's lines into a standalone file.
 * The file is built from the "starttext.ps" prolog, the page setup, the userdict colour spaces
 * collected on the way, the image and the trailer. Run walks the attached page graphics in order,
 * and FindImage only reads forward, so a mark passed over is not found again. A second pass
 * inserts page size, orientation and matrix lines before marker lines, Ghostscript rasterises that
 * file, and the picture object receives its image file, matrix, page, rotation, placement code and
 * position. m_nWidth and m_nHeight carry the image size from the copy to the transform.
 */
#include "graphics/GraphicsFilter.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

#include "driver/ConvertDoc.h"
#include "graphics/Ghostscript.h"
#include "graphics/GraphicsPSOutputDev.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

// A copied picture counts as an image only when one of its lines contains one of these names;
// otherwise WriteImageFile returns false and nothing is rasterised.
const char *const kImageKeywords[] = {"/DeviceRGB",  "/CIEBasedABC", "/DeviceGray", "/DeviceBasedA",
                                      "/CIEBasedDEF", "/CIEBasedDEFG", "/DeviceCMYK", "/ImageType"};

// Appended after the prolog copy. Its final "q" is matched by the "Q" at the start of kTrailer, so
// the image is drawn inside a save of its own.
const char kPageSetup[] =
    "\n%%EndSetup\n%%Page: 1 1\n%%BeginPageSetup\n%%PageOrientation: Portrait\npdfStartPage\n%%EndPageSetup\n"
    "[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 g\n0 G\nq";
// Compared against whole lines: it ends an image's run of lines.
const char kEndOfData[] = "%-EOD-";
// Closes the save opened by kPageSetup, shows the page and ends the document.
const char kTrailer[] =
    "\n%-EOD-\nQ\n[1 0 0 1 0 0] Tm\n0 0 Td\n300.75 466.5 Td\n0 g\n0 Tc\n-0.1875 Tw\n/F10_0 9.75 Tf\nshowpage\n"
    "%%PageTrailer\npdfEndPage\n%%Trailer\nend\n%%DocumentSuppliedResources:\n%%EOF\n";
// WriteFinalFile puts the matching TMarkerInserts text before any line of the cut-out file that
// contains one of these tags. kOrientationTag also matches the orientation line of kPageSetup.
const char kPageSizeTag[] = "%%PageSizeTag";
const char kOrientationTag[] = "%%PageOrientation:";
const char kImageMatrixTag[] = "%%ImageMatrixTag1";

std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf cuts results longer than 255 characters to fit the buffer; the attribute lets the
// compiler check the arguments against the format.
std::string Format(const char *format, ...) {
  char buf[256];
  va_list args;
  va_start(args, format);
  vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

bool HasImageKeyword(const std::string &line) {
  for (const char *keyword : kImageKeywords)
    if (line.find(keyword) != std::string::npos) return true;
  return false;
}

// rfind starting at position 0 tests only for a match at the start.
bool StartsWith(const std::string &text, const char *prefix) { return text.rfind(prefix, 0) == 0; }

// Reads one line without its line end; false at the end of the file.
bool ReadLineFrom(FILE *file, std::string &line) {
  line.clear();
  int ch;
  bool any = false;
  while ((ch = getc_unlocked(file)) != EOF) {
    any = true;
    if (ch == '\n') break;
    line += static_cast<char>(ch);
  }
  // Dropping a trailing CR makes CRLF files give the same lines as LF files.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // `any` tells an empty line from the end of the file: a lone "\n" gives an empty line and true,
  // while end of file gives false.
  return any;
}

int CeilInt(double v) { return static_cast<int>(std::ceil(v)); }

// Closes files on every early return; the writers release the pointer and call fclose themselves
// so that a failed close is seen.
struct FileCloser {
  void operator()(FILE *f) const { if (f) fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

}  // namespace

// pStop and showMessage refer to the document's parameters, so the job must not be used after they
// are gone. strPrologPath stays empty, so Run looks it up.
TGraphicsJob CurrentGraphicsJob() {
  TGraphicsJob job;
  CConvertDoc *doc = g_pCurConvertDoc;
  if (!doc) return job;
  job.strBaseName = doc->m_strBaseName;
  job.nRotation = doc->m_nRotation;
  if (CConvertPara *para = doc->m_pPara) {
    job.pStop = &para->m_bStop;
    job.nLayoutMode = para->m_nLayoutMode;
    job.strOutputDir = para->m_strSlot[kSlotOutputDir];
    job.bNoImages = para->m_bNoImages != 0;
    job.showMessage = [para](const char *text) { para->ShowMessage(text); };
  }
  return job;
}

// Brackets are dropped and at most six numbers are read; reading stops at the first non-number,
// and the remaining entries stay zero. Example: "[1 0 0 -1 10 20]" gives {1,0,0,-1,10,20}, while
// "[2 3]" gives {2,3,0,0,0,0}.
TMatrix6 ParseMatrixText(const std::string &text) {
  std::string numbers;
  for (char ch : text)
    if (ch != '[' && ch != ']') numbers += ch;
  TMatrix6 matrix;
  std::istringstream in(numbers);
  for (int i = 0; i < 6 && (in >> matrix.m[i]); ++i) {}
  return matrix;
}

// The tests run in order and the first match wins. Examples: a=0, b=-1, c=1 gives 3 whatever d is;
// a=0, b=1, c=1, d=0 gives 7; a=1, b=0, c=0, d=1 gives 5. Everything else, such as a=1, d=-1,
// gives 2.
int32_t PlacementCode(const TMatrix6 &p) {
  double a = p.m[0], b = p.m[1], c = p.m[2], d = p.m[3];
  if (a == 0 && b < 0 && c > 0) return 3;
  if (a == 0 && b > 0 && c < 0) return 4;
  if (a == 0 && b > 0 && c > 0 && d == 0) return 7;
  if (a > 0 && b == 0 && c == 0 && d > 0) return 5;
  return 2;
}

// Example: a 200×100 image with quarterTurn gives b=200, c=-100, e=100 on a page 100 wide and 200
// tall. Otherwise it gives a=200, d=100 on a page 200×100.
TImageTransform ImageTransformFor(const TMatrix6 &p, int width, int height) {
  TImageTransform t;
  bool quarterTurn = p.m[0] == 0 && p.m[3] == 0 && p.m[1] > 0 && p.m[2] < 0;
  if (quarterTurn) {
    // Turned a quarter to the left: the image's columns run up the page and
    // its rows from right to left, on a page H wide and W tall.
    t.b = width;
    t.c = -height;
    t.e = height;
    t.pageWidth = height;
    t.pageHeight = width;
  } else {
    t.a = width;
    t.c = -0.0;
    t.d = height;
    t.pageWidth = width;
    t.pageHeight = height;
  }
  // One point per sample, except for huge images: those are drawn smaller so
  // that rasterising stays bounded in time and memory.
  double samples = static_cast<double>(width) * height;
  // Example: an 8192×8192 image is four times the limit, so k=0.5 and every value is halved,
  // giving a 4096×4096 page. A zero width or height yields zero samples, and nothing is scaled.
  if (samples > kMaxPictureSamples) {
    double k = std::sqrt(kMaxPictureSamples / samples);
    for (double *v : {&t.a, &t.b, &t.c, &t.d, &t.e, &t.f, &t.pageWidth, &t.pageHeight}) *v *= k;
  }
  return t;
}

// Codes 5 and 2 share the default branch. The orientation text is empty except for code 7, whose
// translate uses the unscaled `width`. Example: code 4 with the quarter-turned 200×100 transform
// gives "100 200 false pdfSetup" and "[0 200 -100 0 100 0] cm".
TMarkerInserts MarkerInsertsFor(int32_t code, const TImageTransform &t, int width) {
  TMarkerInserts inserts;
  int w = CeilInt(t.pageWidth), h = CeilInt(t.pageHeight);
  switch (code) {
    case 3:
      inserts.pageSize = Format("%d %d false pdfSetup\n", h, w);
      inserts.imageMatrix = Format("[0 -%g %g 0 0 %g] cm\n", t.a, t.d, t.a);
      break;
    case 4:
      inserts.pageSize = Format("%d %d false pdfSetup\n", w, h);
      inserts.imageMatrix = Format("[0 %g %g 0 %g 0] cm\n", t.b, t.c, t.e);
      break;
    case 7:
      inserts.pageSize = Format("%d %d false pdfSetup\n", std::abs(w), std::abs(h));
      inserts.orientation = Format("90 rotate\n 0 -%d translate", width);
      inserts.imageMatrix = Format("[0 -%g %g 0 0 %g] cm\n", t.a, t.d, std::fabs(t.a));
      break;
    default:
      inserts.pageSize = Format("%d %d false pdfSetup\n", w, h);
      inserts.imageMatrix = Format("[%g %g %g %g %g %g] cm\n", t.a, t.b, t.c, t.d, t.e, t.f);
      break;
  }
  return inserts;
}

// Example: "/tmp/doc.ps" on page 3 gives "/tmp/doc-3". In "/tmp/v1.2/page" the dot comes before
// the last slash, so nothing is cut and the result is "/tmp/v1.2/page-3".
CGraphicsFilter::CGraphicsFilter(const std::string &psPath, int page, const std::string &imageDevice,
                                 const TGraphicsJob &job)
    : m_strPsPath(psPath), m_nPage(page), m_strDevice(imageDevice), m_job(job) {
  if (m_job.nLayoutMode == kGraphicsOnlyMode) {
    m_strImageFolder = Format("%s/%s-%d", m_job.strOutputDir.c_str(), m_job.strBaseName.c_str(), page);
  } else {
    std::string stem = psPath;
    size_t dot = stem.rfind('.');
    size_t slash = stem.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) stem.erase(dot);
    m_strImageFolder = stem + "-" + std::to_string(page);
  }
}

CGraphicsFilter::~CGraphicsFilter() {
  if (m_pPs) fclose(m_pPs);
}

bool CGraphicsFilter::ReadLine(std::string &line) { return ReadLineFrom(m_pPs, line); }

// Finds the image the device marked with `number`, from the current read
// position: the image is the run of lines from the one after the mark up to
// its end-of-data line. False when the file ends first, or when the mark is
// followed at once by the next mark or an end of data (the read position is
// then left at that mark). Colour spaces that the device defines in userdict
// on the way are kept for the picture files.
bool CGraphicsFilter::FindImage(int32_t number, TFoundImage &found) {
  std::string line;
  for (;;) {
    if (!ReadLine(line)) return false;
    if (StartsWith(line, "userdict /")) {
      KeepDefinition(line);
      continue;
    }
    if (!StartsWith(line, kImageMark)) continue;
    char *rest = nullptr;
    // strtol leaves `rest` just after the number, at the placement matrix the device wrote on the
    // mark line.
    long seen = strtol(line.c_str() + strlen(kImageMark), &rest, 10);
    if (seen != number) continue;
    found.placement = ParseMatrixText(rest ? rest : "");
    // The position after the mark line is saved so that a mark found straight away can be given
    // back to the next search.
    off_t next = ftello(m_pPs);
    if (!ReadLine(found.firstLine)) return false;
    if (found.firstLine == kEndOfData) return false;
    if (StartsWith(found.firstLine, kImageMark)) {
      fseeko(m_pPs, next, SEEK_SET);
      return false;
    }
    return true;
  }
}

// A "userdict /Name [ ... ] put" definition, possibly over many lines.
void CGraphicsFilter::KeepDefinition(const std::string &firstLine) {
  // True when the last non-space characters of the line are "put".
  auto ends = [](const std::string &l) {
    size_t end = l.find_last_not_of(' ');
    return end != std::string::npos && end >= 2 && l.compare(end - 2, 3, "put") == 0;
  };
  auto isUndef = [](const std::string &l) { return l.size() >= 5 && l.compare(l.size() - 5, 5, "undef") == 0; };
  // Definitions that end in "undef" are not kept.
  if (isUndef(firstLine)) return;
  std::string block = firstLine + "\n";
  std::string line = firstLine;
  while (!ends(line) && ReadLine(line)) block += line + "\n";
  // A block that would take the total past 1 MiB is dropped as a whole; a later, smaller block may
  // still fit.
  if (m_strDefinitions.size() + block.size() <= kMaxDefinitionBytes) m_strDefinitions += block;
}

bool CGraphicsFilter::WriteImageFile(const CRtfImage &picture, const TFoundImage &found,
                                     const std::string &newPath) {
  std::error_code error;
  // The prolog copy starts the file. Owner read and write are added so that the append below works
  // even when the prolog itself is read-only.
  fs::copy_file(m_job.strPrologPath, newPath, fs::copy_options::overwrite_existing, error);
  if (error) return false;
  fs::permissions(newPath, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  FilePtr out(fopen(newPath.c_str(), "ab"));
  if (!out) return false;
  fputs(kPageSetup, out.get());
  fputc('\n', out.get());
  fputs(m_strDefinitions.c_str(), out.get());
  fputs(picture.GetTag2().c_str(), out.get());
  fputs(kImageMatrixTag, out.get());
  fputc('\n', out.get());

  // When the first line already holds "/ImageType", a dictionary opening is written before it.
  if (found.firstLine.find("/ImageType") != std::string::npos) fputs("<<\n", out.get());
  std::string line = found.firstLine;
  bool more = true;
  bool image = false;
  off_t lineStart = 0;
  while (more && line != kEndOfData) {
    // lineStart is where the current line began; seeking back there lets FindImage read this mark
    // for the next picture.
    if (StartsWith(line, kImageMark)) {  // no end of data: leave the next picture's mark to it
      fseeko(m_pPs, lineStart, SEEK_SET);
      break;
    }
    image = image || HasImageKeyword(line);
    size_t at;
    // The number right after "/Width" (6 characters) or "/Height" (7 characters) is read; a later
    // match overwrites an earlier one.
    if ((at = line.find("/Width")) != std::string::npos) m_nWidth = atoi(line.c_str() + at + 6);
    if ((at = line.find("/Height")) != std::string::npos) m_nHeight = atoi(line.c_str() + at + 7);
    if ((at = line.find("/ImageMatrix")) != std::string::npos) {
      std::string matrixText = line.substr(at + 12);
      size_t first = matrixText.find_first_not_of(' ');
      matrixText = first == std::string::npos ? std::string() : matrixText.substr(first);
      // Example: "[100 0 0 -50 0 50]" becomes "[100 0 0 50 0 0]": d becomes its absolute value and
      // f becomes 0, with every entry cut to an int.
      if (found.placement.m[3] < 0) {
        // The picture is placed upside down: draw the rows the other way.
        TMatrix6 im = ParseMatrixText(matrixText);
        line = Format("/ImageMatrix [%d %d %d %d %d %d]", static_cast<int>(im.m[0]), static_cast<int>(im.m[1]),
                      static_cast<int>(im.m[2]), std::abs(static_cast<int>(im.m[3])),
                      static_cast<int>(im.m[4]), 0);
      } else {
        line = "/ImageMatrix " + matrixText;
      }
    }
    fputs(line.c_str(), out.get());
    fputc('\n', out.get());
    lineStart = ftello(m_pPs);
    more = ReadLine(line);
  }
  fputs(kTrailer, out.get());
  // True only when the close succeeded and at least one line carried an image keyword.
  return fclose(out.release()) == 0 && image;
}

bool CGraphicsFilter::WriteFinalFile(const std::string &newPath, const std::string &finalPath, int32_t code,
                                     const TImageTransform &transform) {
  FilePtr in(fopen(newPath.c_str(), "rb"));
  if (!in) return false;
  FilePtr out(fopen(finalPath.c_str(), "wb"));
  if (!out) return false;
  // m_nWidth is the unscaled width from the copy and is used only by the code 7 translate.
  TMarkerInserts inserts = MarkerInsertsFor(code, transform, m_nWidth);
  std::string line;
  while (ReadLineFrom(in.get(), line)) {
    if (line.find(kPageSizeTag) != std::string::npos) fputs(inserts.pageSize.c_str(), out.get());
    if (line.find(kOrientationTag) != std::string::npos) fputs(inserts.orientation.c_str(), out.get());
    if (line.find(kImageMatrixTag) != std::string::npos) fputs(inserts.imageMatrix.c_str(), out.get());
    fputs(line.c_str(), out.get());
    fputc('\n', out.get());
  }
  return fclose(out.release()) == 0;
}

// Cuts picture number m_nPicture out into its own file and rasterises it.
// True when the image file exists (or, without rasterising, is named).
bool CGraphicsFilter::RasterisePicture(CRtfImage &picture, const TFoundImage &found, int flag) {
  // The file names carry the picture's count, so each picture on a page gets its own files in the
  // folder.
  std::string newPath = Format("%s/newfile%d.ps", m_strImageFolder.c_str(), m_nPicture);
  std::string finalPath = Format("%s/finalfile%d.ps", m_strImageFolder.c_str(), m_nPicture);
  std::string imagePath = m_strImageFolder + "/imagefile" + std::to_string(m_nPicture) + "." +
                          ImageExtensionForDevice(m_strDevice);
  bool written = WriteImageFile(picture, found, newPath);
  // Must come after WriteImageFile, which sets m_nWidth and m_nHeight.
  TImageTransform transform = ImageTransformFor(found.placement, m_nWidth, m_nHeight);
  int32_t code = PlacementCode(found.placement);
  written = written && WriteFinalFile(newPath, finalPath, code, transform);

  bool made = false;
  if (written) {
    if (m_job.showMessage)
      m_job.showMessage(Format("Processing #%d page...(Filtering image #%d)", m_nPage, m_nPicture).c_str());
    if (m_job.bNoImages) {
      made = true;
    } else {
      std::error_code error;
      // The old image is removed first so that a file left by an earlier run is not taken as
      // success.
      fs::remove(imagePath, error);
      made = RunGhostscript(m_strProgram, m_strDevice, imagePath, finalPath) && fs::is_regular_file(imagePath, error) &&
             fs::file_size(imagePath, error) > 0;
    }
  }
  std::error_code error;
  // The two intermediate files are removed whether or not rasterising succeeded.
  fs::remove(finalPath, error);
  fs::remove(newPath, error);
  if (!made) return false;

  if (m_job.nLayoutMode != kGraphicsOnlyMode) picture.SetImageFile(imagePath, flag != 0);
  TMatrix6 matrix = ParseMatrixText(picture.GetTag1());
  float abcd[4] = {static_cast<float>(matrix.m[0]), static_cast<float>(matrix.m[1]),
                   static_cast<float>(matrix.m[2]), static_cast<float>(matrix.m[3])};
  picture.SetMatrix(abcd);
  picture.SetPageNumber(m_nPage);
  picture.SetRotation(m_job.nRotation);
  picture.SetPlacement(code);
  // Example: a tag1 of "[200 0 0 100 50 60]" with an untransformed e and f of 0 gives X 50 and Y
  // 60. A negative a leaves the position unset.
  if (matrix.m[0] >= 0) {
    picture.SetX(matrix.m[4] - transform.e);
    picture.SetY(matrix.m[5] + transform.f);
  }
  return true;
}

int CGraphicsFilter::Run(int flag) {
  if (!m_pGraphics || m_pGraphics->empty()) return kFilterOk;
  m_pPs = fopen(m_strPsPath.c_str(), "rb");
  if (!m_pPs) return kFilterOk;
  // The prolog is looked up once and kept in m_job for every picture.
  if (m_job.strPrologPath.empty()) m_job.strPrologPath = FindDataFile("starttext.ps");
  std::error_code error;
  // Without a prolog nothing is cut out, and the page still returns kFilterOk.
  if (m_job.strPrologPath.empty() || !fs::is_regular_file(m_job.strPrologPath, error)) return kFilterOk;
  fs::create_directories(m_strImageFolder, error);
  m_strProgram = GhostscriptProgram();

  int result = kFilterOk;
  for (auto &object : *m_pGraphics) {
    if (StopRequested()) break;
    if (!object || object->m_nKind != kShapePicture) continue;
    auto &picture = static_cast<CRtfImage &>(*object);
    TFoundImage found;
    // At the end of the file no later mark can be found, so the loop stops; otherwise only this
    // picture is skipped.
    if (!FindImage(picture.m_nKindSeq, found)) {
      if (feof(m_pPs)) break;
      continue;
    }
    // A picture placed at an angle cannot be placed on the RTF page: it
    // stays without image, and the page reports it.
    if (ParseMatrixText(picture.GetTag1()).m[1] != 0) {
      result = kFilterRotatedPicture;
      continue;
    }
    ++m_nPicture;
    // Cleared so that a copy without "/Width" or "/Height" does not reuse the previous picture's
    // size.
    m_nWidth = m_nHeight = 0;
    // The result is not used: a picture that fails is simply left without an image file.
    RasterisePicture(picture, found, flag);
  }
  fclose(m_pPs);
  m_pPs = nullptr;
  return result;
}
