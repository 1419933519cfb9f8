#pragma once
// The graphics filter of one page: reads the page PostScript back, cuts every
// recorded picture out into a PostScript file of its own, rasterises it with
// Ghostscript and completes the picture object with its image file.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "rtf/RtfShpObject.h"

// What the filter needs of the conversion job.
struct TGraphicsJob {
  const std::atomic<int32_t> *pStop = nullptr;  // stop flag of the run, or none
  int32_t nLayoutMode = 0;                       // 4: image files go under the output folder
  std::string strOutputDir;
  std::string strBaseName;
  int32_t nRotation = 0;                         // page rotation given to the pictures
  bool bNoImages = false;                        // pictures are not rasterised
  std::function<void(const char *)> showMessage; // progress texts
  std::string strPrologPath;                     // "starttext.ps"; empty: looked up
};

// The job of g_pCurConvertDoc, or a job with defaults when there is none.
TGraphicsJob CurrentGraphicsJob();

constexpr int kFilterOk = 0;
constexpr int kFilterRotatedPicture = 81;
constexpr int kGraphicsOnlyMode = 4;

// The six numbers of a placement or image matrix.
struct TMatrix6 {
  double m[6] = {0, 0, 0, 0, 0, 0};
};
// Reads up to six numbers from "[a b c d e f]" (brackets optional).
TMatrix6 ParseMatrixText(const std::string &text);

// Orientation code of a picture from the signs of its placement a, b, c, d.
int32_t PlacementCode(const TMatrix6 &placement);

// How the cut-out picture file draws its image: the page size and the
// transformation of the unit square.
struct TImageTransform {
  double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  double pageWidth = 0, pageHeight = 0;
};
constexpr double kMaxPictureSamples = 4096.0 * 4096.0;
TImageTransform ImageTransformFor(const TMatrix6 &placement, int width, int height);

// The text inserted before the marker lines of the final picture file.
struct TMarkerInserts {
  std::string pageSize, orientation, imageMatrix;
};
TMarkerInserts MarkerInsertsFor(int32_t code, const TImageTransform &t, int width);

class CGraphicsFilter {
public:
  CGraphicsFilter(const std::string &psPath, int page, const std::string &imageDevice, const TGraphicsJob &job);
  ~CGraphicsFilter();

  void Attach(TPageGraphics *graphics) { m_pGraphics = graphics; }
  // Returns 0, or 81 when a picture is placed rotated (it is left without image).
  int Run(int flag);

  const std::string &ImageFolder() const { return m_strImageFolder; }

private:
  struct TFoundImage {
    TMatrix6 placement;
    std::string firstLine;  // the line after the mark, where the image starts
  };
  bool FindImage(int32_t number, TFoundImage &found);
  bool ReadLine(std::string &line);
  void KeepDefinition(const std::string &firstLine);
  bool WriteImageFile(const CRtfImage &picture, const TFoundImage &found, const std::string &newPath);
  bool WriteFinalFile(const std::string &newPath, const std::string &finalPath, int32_t code,
                      const TImageTransform &transform);
  bool RasterisePicture(CRtfImage &picture, const TFoundImage &found, int flag);
  bool StopRequested() const { return m_job.pStop && m_job.pStop->load() != 0; }

  std::string m_strPsPath;
  int m_nPage;
  std::string m_strDevice;
  std::string m_strProgram;  // Ghostscript
  TGraphicsJob m_job;
  std::string m_strImageFolder;
  TPageGraphics *m_pGraphics = nullptr;
  FILE *m_pPs = nullptr;
  int m_nPicture = 0;
  int m_nWidth = 0, m_nHeight = 0;  // of the image being copied
  std::string m_strDefinitions;     // colour spaces the page defines in userdict
  static constexpr size_t kMaxDefinitionBytes = 1 << 20;
};
