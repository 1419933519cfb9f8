// Time per picture of the graphics filter (cut-out file + Ghostscript), over
// the corpus pages with pictures, against the bare start of Ghostscript.
// Usage: kavi_bench_graphics [corpus folder] [work folder]
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <goo/GooString.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/Ghostscript.h"
#include "graphics/GraphicsFilter.h"
#include "graphics/GraphicsPSOutputDev.h"
#include "rtf/RtfShpObject.h"

#ifdef KAVI_HAVE_GSAPI
#include <ghostscript/iapi.h>
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sorts a copy of the samples and takes the middle one for an odd count or the mean of the two
// middle ones for an even count, e.g. {4,1,3,2} becomes {1,2,3,4} and gives (2+3)/2 = 2.5; an
// empty list gives 0, so the report still prints when nothing was measured.
static double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// CPU time of this process and its ended children, in milliseconds.
static double CpuMs() {
  double total = 0;
  // RUSAGE_CHILDREN counts only children that have ended and been waited for, so a Ghostscript run
  // shows up in the total once it has returned.
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage u{};
    getrusage(who, &u);
    // Seconds become milliseconds by multiplying by 1e3, and microseconds by dividing by 1e3; user
    // and system time are added together.
    total += (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
  }
  return total;
}

// Wall-clock milliseconds from a to b, as a fraction.
static double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

int main(int argc, char **argv) {
  std::string corpus = argc > 1 ? argv[1] : "/work/shared/corpus";
  std::string work = argc > 2 ? argv[2] : (fs::temp_directory_path() / "kavi-bench-graphics").string();
  fs::create_directories(work);
  // The PDF library's global parameters are set up once, before any document is opened.
  globalParams = std::make_unique<GlobalParams>();
  const char *files[] = {"p02-acm-sigconf-2col.pdf", "p04-prawn-graphics.pdf", "p05-erlang-observer-fop.pdf",
                         "p07-abyssinica-libreoffice.pdf"};
  std::vector<double> perPicture, cpuPerPicture, recordPerPage;
  int pictures = 0, drawings = 0;
  for (const char *file : files) {
    std::string path = corpus + "/" + file;
    // Corpus files that are absent or do not open are skipped; when none remain, no picture is
    // counted and the exit status is 1.
    if (!fs::exists(path)) continue;
    PDFDoc doc(std::make_unique<GooString>(path));
    if (!doc.isOk()) continue;
    for (int page = 1; page <= doc.getNumPages(); ++page) {
      // g_pageGraphics is the shared list that the device fills while the page is drawn; clearing
      // it first makes the counts below belong to this page alone.
      g_pageGraphics.clear();
      std::string ps = work + "/page.ps";
      auto t0 = Clock::now();
      {
        CGraphicsPSOutputDev device(ps, &doc, page, (int)doc.getPageMediaWidth(page),
                                    (int)doc.getPageMediaHeight(page), 1.5);
        // 108 dpi is 72 times the 1.5 scale given to the device.
        doc.displayPage(&device, page, 108, 108, 0, false, true, false);
      }
      auto t1 = Clock::now();
      recordPerPage.push_back(Ms(t0, t1));
      int n = 0;
      // The conditional picks which counter to increment: pictures go to n, every other object to
      // drawings.
      for (auto &o : g_pageGraphics) (o->m_nKind == kShapePicture ? n : drawings)++;
      // Pages without pictures still add a recording time but are never filtered.
      if (n == 0) continue;
      double cpu0 = CpuMs();
      CGraphicsFilter filter(ps, page, "jpeg", TGraphicsJob());
      filter.Attach(&g_pageGraphics);
      filter.Run(0);
      auto t2 = Clock::now();
      double cpu = CpuMs() - cpu0;
      // Each picture gets an equal share of its page's time, e.g. 3 pictures filtered in 90 ms add
      // three 30 ms samples, so pages weigh by their picture count in the median.
      for (int i = 0; i < n; ++i) {
        perPicture.push_back(Ms(t1, t2) / n);
        cpuPerPicture.push_back(cpu / n);
      }
      pictures += n;
    }
  }
  g_pageGraphics.clear();

  // Ghostscript's own start and end on an empty page, for comparison.
  std::string empty = work + "/empty.ps";
  // A minimal PostScript page, so these runs measure only Ghostscript's own start and end.
  std::ofstream(empty) << "%!PS\nshowpage\n";
  std::vector<double> bare, bareCpu;
  for (int i = 0; i < 10; ++i) {
    auto t0 = Clock::now();
    double cpu0 = CpuMs();
    RunGhostscript(GhostscriptProgram(), "jpeg", work + "/empty.jpeg", empty);
    bare.push_back(Ms(t0, Clock::now()));
    bareCpu.push_back(CpuMs() - cpu0);
  }
#ifdef KAVI_HAVE_GSAPI
  // The same run through Ghostscript's library interface, one instance per run.
  std::vector<double> api, apiCpu;
  for (int i = 0; i < 10; ++i) {
    auto t0 = Clock::now();
    double cpu0 = CpuMs();
    void *instance = nullptr;
    // The instance is created and deleted inside the timed span, so the library's start-up is
    // counted like a process start; a failed creation still records its short time.
    if (gsapi_new_instance(&instance, nullptr) == 0) {
      std::string out = "-sOutputFile=" + work + "/api.jpeg";
      const char *args[] = {"gs", "-dSAFER", "-sDEVICE=jpeg", "-dBATCH", "-dNOPROMPT", "-dNOPAUSE",
                            out.c_str(), "-q", empty.c_str()};
      gsapi_set_arg_encoding(instance, GS_ARG_ENCODING_UTF8);
      // The count 9 must match the number of entries in args.
      gsapi_init_with_args(instance, 9, const_cast<char **>(args));
      gsapi_exit(instance);
      gsapi_delete_instance(instance);
    }
    api.push_back(Ms(t0, Clock::now()));
    apiCpu.push_back(CpuMs() - cpu0);
  }
#endif
  printf("pictures %d, drawings %d, pages %zu\n", pictures, drawings, recordPerPage.size());
  printf("median per picture (cut-out + gs): %.1f ms wall, %.1f ms CPU\n", Median(perPicture),
         Median(cpuPerPicture));
  printf("median page recording (PostScript + objects): %.1f ms\n", Median(recordPerPage));
  printf("median bare gs start on an empty page: %.1f ms wall, %.1f ms CPU\n", Median(bare), Median(bareCpu));
#ifdef KAVI_HAVE_GSAPI
  printf("median libgs run on an empty page: %.1f ms wall, %.1f ms CPU\n", Median(api), Median(apiCpu));
#endif
  fs::remove_all(work);
  // Exit status 1 means no picture was found to measure.
  return pictures > 0 ? 0 : 1;
}
