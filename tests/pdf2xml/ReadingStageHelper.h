#pragma once
// Test helpers: small PDFs written by hand, and the reading stage run the
// way the conversion driver runs it.

#include <string>
#include <vector>

namespace kavi_test {

// Creates the library's global parameters as the driver sets them.
void SetUpGlobalParams();

// A minimal PDF with correct cross references. Objects 1 and 2 are the
// catalog and the page tree; fonts F1..F7 are standard fonts.
class TestPdf {
public:
  TestPdf();
  // Adds an object and returns its number.
  int AddObject(const std::string &body);
  // Number of objects so far: the next object gets this number plus one,
  // and a page added next gets this number plus two.
  int ObjectCount() const { return static_cast<int>(m_objects.size()); }
  // Adds a page with the content stream; extra is put into the page dictionary.
  int AddPage(const std::string &content, const std::string &extra = "",
              const std::string &mediaBox = "[0 0 612 792]");
  void SetInfo(const std::string &dict) { m_info = dict; }
  void SetCatalogExtra(const std::string &extra) { m_catalogExtra = extra; }
  // Adds a font object and makes it available as /<name> on every page.
  void AddFont(const std::string &name, const std::string &fontDict);
  std::string Build() const;
  void Write(const std::string &path) const;

private:
  std::vector<std::string> m_objects; // object n is m_objects[n - 1]
  std::vector<int> m_pages;
  std::vector<std::pair<std::string, int>> m_fonts;
  std::string m_info;
  std::string m_catalogExtra;
};

// A fresh, empty folder for one test.
std::string MakeTempDir(const std::string &tag);

// Runs the reading stage on the PDF into "<dir>/<base>.xml" and returns the
// file's bytes; "" when the document or the device failed.
std::string ReadToXml(const std::string &pdfPath, const std::string &fileBase, bool withLinks = true,
                      const char *ownerPassword = nullptr);

// The lines of a file, each without its line feed.
std::vector<std::string> SplitLines(const std::string &text);

// The lines of page n (1-based) between its start line and "</page>".
std::vector<std::string> PageBody(const std::string &xml, int page);

// The lines of the text elements of a page grouped by element: each entry
// holds the text tag line and the data line.
struct TextElement {
  std::string tag;
  std::string data;
};
std::vector<TextElement> TextElements(const std::string &xml, int page);

// The content after the data tag of a data line.
std::string DataContent(const std::string &dataLine);

// Runs gs to turn a PostScript program into a PDF; false when gs fails.
bool PsToPdf(const std::string &ps, const std::string &pdfPath);

std::string ReadFile(const std::string &path);

} // namespace kavi_test
