// Time and memory of the flowing-text layout on malformed pages: thousands
// of tiny items in a grid, the same item drawn over and over, a single line
// of thousands of pieces, and boxes outside the page. Writes each page as an
// intermediate file, reads it in the flowing mode and writes its RTF.
//
//   kavi_bench_malformed [ITEMS]   (default 20000)

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "rtf/RtfDocument.h"

namespace {

void WriteItem(std::ofstream &out, long top, long left, long width, long height, const char *text) {
  out << "<text top=\"" << top << "\" left=\"" << left << "\" width=\"" << width << "\" height=\"" << height
      << "\" font=\"0\" direction=\"1\" toc=\"0\" Angle=\"0\">\n"
      << "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" "
         "cLeading=\"+0000.00\">"
      << text << "\n</text>\n";
}

void WritePage(const std::string &path, int items, const std::function<void(std::ofstream &, int)> &item) {
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">\n"
         "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" "
         "protation=\"0\">\n\t<fontspec id=\"0\" size=\"10\" family=\"Times-Roman\" alternate=\"\" color=\"#000000\">\n"
         "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">\n";
  for (int i = 0; i < items; ++i) item(out, i);
  out << "</page>\n</pdf2xml>\n";
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Measure(const char *name, const std::string &path) {
  auto start = std::chrono::steady_clock::now();
  auto doc = CRtfDocument::CreateFromXml(path);
  size_t bytes = 0;
  if (doc) {
    doc->SetLayoutMode(kLayoutFlowing);
    doc->ReadPage(1);
    bytes = doc->PageText(3).size();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-28s %8.3f s  %9zu RTF bytes  peak %ld KB\n", name, seconds, bytes, PeakKb());
}

}  // namespace

int main(int argc, char **argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
  const std::string path = "/tmp/kavi-bench-malformed.xml";
  std::printf("%d items per page\n", n);

  WritePage(path, n, [](std::ofstream &o, int i) { WriteItem(o, 60 + (i / 200) * 3 % 1100, 60 + (i % 200) * 4, 2, 2, "x"); });
  Measure("grid of tiny items", path);
  WritePage(path, n, [](std::ofstream &o, int) { WriteItem(o, 300, 100, 200, 15, "again"); });
  Measure("one item drawn again", path);
  WritePage(path, n, [](std::ofstream &o, int i) { WriteItem(o, 300, 60 + (2 * i) % 840, 2, 15, "p"); });
  Measure("one line of pieces", path);
  WritePage(path, n, [](std::ofstream &o, int i) {
    WriteItem(o, (i % 2 ? -1 : 1) * 1000000L * i, (i % 3 ? -1 : 1) * 1000000L * i, i % 5, i % 7, "far");
  });
  Measure("outside and zero boxes", path);
  std::remove(path.c_str());
  return 0;
}
