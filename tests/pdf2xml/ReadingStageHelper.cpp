/*
 * Builds small PDF files in memory for tests, runs the reading stage over them, and picks pages
 * and text elements out of the resulting XML line by line. TestPdf keeps object bodies in
 * numbering order and reserves objects 1 and 2 for the catalog and page tree, which Build fills in
 * only at the end, so pages and fonts can be added in any order. ReadToXml sets up the library's
 * global parameters, renders every page through HtmlOutputDev, and reads the XML file back only
 * after the device has been destroyed. Folders made by MakeTempDir are recorded in a file-scope
 * list and removed when the program exits.
 */
#include "ReadingStageHelper.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <GlobalParams.h>
#include <PDFDoc.h>

#include "pdf2xml/HtmlOutputDev.h"

namespace kavi_test {

// Creates the global parameters only once per process, so repeated calls reuse them, but error
// reporting and the Latin1 text encoding are set again on each call.
void SetUpGlobalParams() {
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  globalParams->setErrQuiet(false);
  globalParams->setTextEncoding("Latin1");
}

// Both slots are reserved before anything else, so the seven standard fonts take objects 3 to 9
// and become F1 to F7, and a test's first own object is number 10.
TestPdf::TestPdf() {
  m_objects.push_back(""); // catalog, made in Build
  m_objects.push_back(""); // page tree, made in Build
  const char *standard[] = {"Helvetica", "Helvetica-Bold", "Times-Italic", "Helvetica-Oblique",
                            "Helvetica-BoldOblique", "Courier", "Times-Roman"};
  for (int i = 0; i < 7; ++i)
    AddFont("F" + std::to_string(i + 1), std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + standard[i] +
                                             " /Encoding /WinAnsiEncoding >>");
}

// The number is the vector size after the push, which keeps object n at index n - 1; with the two
// reserved slots and seven fonts, the next call returns 10.
int TestPdf::AddObject(const std::string &body) {
  m_objects.push_back(body);
  return static_cast<int>(m_objects.size());
}

// Fonts are not referenced from any page; Build lists them in the page tree's resources, which
// every page inherits through /Parent.
void TestPdf::AddFont(const std::string &name, const std::string &fontDict) {
  m_fonts.emplace_back(name, AddObject(fontDict));
}

// The stream is stored before the page, so a page always gets the number right after its content.
// /Length counts the content bytes only, without the line feeds that surround it.
int TestPdf::AddPage(const std::string &content, const std::string &extra, const std::string &mediaBox) {
  int stream = AddObject("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                         "\nendstream");
  int page = AddObject("<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox + " /Contents " +
                       std::to_string(stream) + " 0 R " + extra + " >>");
  m_pages.push_back(page);
  return page;
}

// Works on a copy of the object list, so Build stays const and can be called more than once with
// the same result.
std::string TestPdf::Build() const {
  std::string fonts = "<< ";
  for (const auto &[name, obj] : m_fonts) fonts += "/" + name + " " + std::to_string(obj) + " 0 R ";
  fonts += ">>";
  std::string kids;
  for (int page : m_pages) kids += std::to_string(page) + " 0 R ";

  std::vector<std::string> objects = m_objects;
  // The catalog and page tree are filled in only here, once all pages and fonts are known.
  objects[0] = "<< /Type /Catalog /Pages 2 0 R " + m_catalogExtra + " >>";
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(m_pages.size()) +
               " /Resources << /Font " + fonts + " >> >>";
  int infoObj = 0;
  // When an info dictionary is set, it becomes the last object and the trailer points to it; an
  // empty string means no /Info entry.
  if (!m_info.empty()) {
    objects.push_back(m_info);
    infoObj = static_cast<int>(objects.size());
  }

  std::string out = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // Each object's byte offset is recorded before the object is appended, because the
    // cross-reference table needs these exact positions.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  size_t xref = out.size();
  // The table starts at object 0, the free list head, so it has one entry more than there are
  // objects, and /Size in the trailer matches that count.
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char entry[32];
  for (size_t off : offsets) {
    // Each entry is exactly 20 bytes: a 10-digit zero-padded offset, a space, generation 00000, a
    // space, n, a space and a line feed. For example, offset 15 gives 0000000015 00000 n.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", off);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R ";
  if (infoObj) out += "/Info " + std::to_string(infoObj) + " 0 R ";
  // startxref holds the offset of the xref keyword that was recorded before the table was written.
  out += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

void TestPdf::Write(const std::string &path) const {
  // Binary mode keeps the offsets computed in Build valid on platforms that translate line feeds.
  std::ofstream(path, std::ios::binary) << Build();
}

namespace {

// Folders made by the tests, removed when the test program ends.
struct TempDirs {
  std::vector<std::string> paths;
  // Runs during static destruction after the tests have finished; removal errors go into the error
  // code and are ignored.
  ~TempDirs() {
    std::error_code ec;
    for (const std::string &path : paths) std::filesystem::remove_all(path, ec);
  }
};

TempDirs g_tempDirs;

} // namespace

std::string MakeTempDir(const std::string &tag) {
  // mkdtemp replaces the six trailing X characters with a unique suffix and creates the folder.
  std::string pattern = (std::filesystem::temp_directory_path() / ("kavi-pdf2xml-" + tag + "-XXXXXX")).string();
  // mkdtemp writes into its argument, so the pattern is copied into a writable buffer ending in a
  // nul byte.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char *dir = mkdtemp(buf.data());
  // An empty string reports failure; the test fixture asserts on it.
  if (!dir) return "";
  g_tempDirs.paths.push_back(dir);
  return dir;
}

// A file that cannot be opened yields an empty string, because nothing is read into the stream.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ReadToXml(const std::string &pdfPath, const std::string &fileBase, bool withLinks,
                      const char *ownerPassword) {
  SetUpGlobalParams();
  std::optional<GooString> owner;
  // The owner password is passed only when one is given; otherwise the optional stays empty.
  if (ownerPassword) owner = GooString(ownerPassword);
  auto doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(pdfPath), owner);
  // A document the library refuses gives an empty result, which tests treat as failure or refusal.
  if (!doc->isOk()) return "";
  auto dev = std::make_unique<HtmlOutputDev>(fileBase.c_str(), "", "", "", "", "", "jpeg", true, 1, false);
  // Link extraction needs the document, so it is attached only when withLinks is set.
  if (withLinks) dev->SetLinkSource(doc.get());
  if (!dev->isOk()) return "";
  // At 108 DPI points are scaled by 1.5, so a 612 by 792 point media box becomes the 918 by 1188
  // pixel page the tests expect.
  int pages = doc->getNumPages();
  // The page range globals are set to cover the whole document before rendering.
  g_nXmlFirstPage = 1;
  g_nXmlLastPage = pages;
  // Media box, cropping and printing on, as the conversion driver does.
  doc->displayPages(dev.get(), 1, pages, 108, 108, 0, true, true, true);
  // The device is destroyed before its XML file is read, so the file is read only once the device
  // is finished with it.
  dev.reset();
  std::fflush(stdout);
  return ReadFile(fileBase + ".xml");
}

// Splits on line feeds only. Empty lines inside the text are kept, a final line feed adds no empty
// last line, and empty input gives no lines.
std::vector<std::string> SplitLines(const std::string &text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Skips lines up to the first one starting with the page's start tag, then collects lines until an
// exact </page>. The closing quote in the prefix keeps page 1 from matching page 10. A missing
// page gives an empty list.
std::vector<std::string> PageBody(const std::string &xml, int page) {
  std::vector<std::string> body;
  std::string start = "<page pnumber=\"" + std::to_string(page) + "\"";
  bool inside = false;
  for (const std::string &line : SplitLines(xml)) {
    if (!inside) {
      inside = line.rfind(start, 0) == 0;
      continue;
    }
    if (line == "</page>") break;
    body.push_back(line);
  }
  return body;
}

// Pairs each line starting with "<text " with the line after it; a tag on the last body line has
// no partner and is skipped.
std::vector<TextElement> TextElements(const std::string &xml, int page) {
  std::vector<TextElement> elements;
  std::vector<std::string> body = PageBody(xml, page);
  for (size_t i = 0; i + 1 < body.size(); ++i)
    if (body[i].rfind("<text ", 0) == 0) elements.push_back({body[i], body[i + 1]});
  return elements;
}

// Returns everything after the first quote followed by ">". For example, a data line ending in
// cLeading="+0000.00">A&amp;B gives A&amp;B; a line without that pair gives an empty string.
std::string DataContent(const std::string &dataLine) {
  size_t end = dataLine.find("\">");
  return end == std::string::npos ? "" : dataLine.substr(end + 2);
}

bool PsToPdf(const std::string &ps, const std::string &pdfPath) {
  // The PostScript is written next to the target as <pdfPath>.ps and then converted by a gs child
  // process.
  std::string psPath = pdfPath + ".ps";
  std::ofstream(psPath, std::ios::binary) << ps;
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    std::string out = "-sOutputFile=" + pdfPath;
    execlp("gs", "gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", out.c_str(), psPath.c_str(),
           static_cast<char *>(nullptr));
    // Reached only when gs could not be started. _exit skips the child's copy of the static
    // destructors, which would otherwise delete the test folders, and 127 marks a command that
    // could not run.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Success needs a normal exit with status 0 and an output file that exists.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(pdfPath);
}

} // namespace kavi_test
