// Runs the reading stage (PDF to intermediate XML) over the given PDFs the
// way the conversion driver does, and prints the time taken per file.
//
//   kavi_bench_reading [-o DIR] [-p OWNER_PASSWORD] [-n REPEAT] [-L] FILE.pdf...
//
// -L leaves out the link annotations (to see what reading them costs).
//
// The XML files go to DIR (default: a fresh folder under the temp folder,
// removed at the end).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <GlobalParams.h>
#include <PDFDoc.h>

#include "pdf2xml/HtmlOutputDev.h"

namespace {

struct Options {
  std::string outDir;
  std::optional<GooString> owner;
  int repeat = 1;
  bool links = true;
  std::vector<std::string> files;
};

bool ParseArgs(int argc, char **argv, Options &opt) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "-o") && i + 1 < argc)
      opt.outDir = argv[++i];
    else if (!std::strcmp(argv[i], "-p") && i + 1 < argc)
      opt.owner = GooString(argv[++i]);
    else if (!std::strcmp(argv[i], "-n") && i + 1 < argc)
      opt.repeat = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "-L"))
      opt.links = false;
    else if (argv[i][0] == '-')
      return false;
    else
      opt.files.push_back(argv[i]);
  }
  return !opt.files.empty();
}

// Returns the page count, or -1 when the document or the device failed.
int ReadOne(const std::string &pdfPath, const std::string &fileBase, const Options &opt) {
  PDFDoc doc(std::make_unique<GooString>(pdfPath), opt.owner);
  if (!doc.isOk()) return -1;
  HtmlOutputDev dev(fileBase.c_str(), "", "", "", "", "", "jpeg", true, 1, false);
  if (!dev.isOk()) return -1;
  if (opt.links) dev.SetLinkSource(&doc);
  int pages = doc.getNumPages();
  g_nXmlFirstPage = 1;
  g_nXmlLastPage = pages;
  doc.displayPages(&dev, 1, pages, 108, 108, 0, true, true, true);
  return pages;
}

} // namespace

int main(int argc, char **argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    std::fprintf(stderr, "usage: %s [-o DIR] [-p OWNER_PASSWORD] [-n REPEAT] [-L] FILE.pdf...\n", argv[0]);
    return 2;
  }
  globalParams = std::make_unique<GlobalParams>();
  globalParams->setErrQuiet(true);
  globalParams->setTextEncoding("Latin1");

  bool ownDir = opt.outDir.empty();
  if (ownDir) {
    opt.outDir = (std::filesystem::temp_directory_path() / ("kavi-bench-reading-" + std::to_string(getpid()))).string();
  }
  std::filesystem::create_directories(opt.outDir);

  // The link diagnostics of the device go to standard output; keep the
  // figures on standard error so they stay readable.
  int failures = 0;
  double total = 0;
  for (const std::string &file : opt.files) {
    std::string base = opt.outDir + "/" + std::filesystem::path(file).stem().string();
    for (int r = 0; r < opt.repeat; ++r) {
      auto start = std::chrono::steady_clock::now();
      int pages = ReadOne(file, base, opt);
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      total += seconds;
      if (pages < 0) ++failures;
      std::fprintf(stderr, "%s\tpages=%d\tseconds=%.3f\n", file.c_str(), pages, seconds);
    }
  }
  std::fprintf(stderr, "total\tseconds=%.3f\n", total);
  if (ownDir) std::filesystem::remove_all(opt.outDir);
  return failures ? 1 : 0;
}
