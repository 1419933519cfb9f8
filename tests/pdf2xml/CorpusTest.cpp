// Real documents: every page is written with its size and rotation, every
// font once, and every text element in its three-line form.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>

#include <PDFDoc.h>

#include "ReadingStageHelper.h"

using namespace kavi_test;

namespace {

// The corpus test is skipped when this directory does not exist.
const char kCorpus[] = "/work/shared/corpus";

struct PageFacts {
  int width, height, rotation;
};

// Reads each page's media size scaled by 1.5 and truncated to int, swapping width and height for
// 90 and 270 rotations. Returns an empty list when the document cannot be opened, which the caller
// rejects.
std::vector<PageFacts> ExpectedPages(const std::string &path, const char *owner) {
  SetUpGlobalParams();
  std::optional<GooString> password;
  // The owner password is passed only when one is given.
  if (owner) password = GooString(owner);
  PDFDoc doc(std::make_unique<GooString>(path), password);
  std::vector<PageFacts> pages;
  if (!doc.isOk()) return pages;
  for (int p = 1; p <= doc.getNumPages(); ++p) {
    int rotation = doc.getPageRotate(p);
    double w = doc.getPageMediaWidth(p) * 1.5, h = doc.getPageMediaHeight(p) * 1.5;
    if (rotation == 90 || rotation == 270) std::swap(w, h);
    pages.push_back({static_cast<int>(w), static_cast<int>(h), rotation});
  }
  return pages;
}

// Checks the whole file line by line; returns a description of the first
// fault, or "".
std::string CheckFile(const std::string &xml, const std::vector<PageFacts> &pages) {
  // The patterns are static, so they are compiled once for all files.
  static const std::regex pageLine(
      R"re(<page pnumber="(\d+)" pposition="absolute" ptop="0" pleft="0" pheight="(\d+)" pwidth="(\d+)" protation="(\d+)">)re");
  static const std::regex fontLine(
      R"re(\t<fontspec id="(\d+)" size="-?\d+" family="[^"]*" alternate="" color="#[0-9a-f]{6}">)re");
  static const std::regex marginLine(R"re(<margin mleft="\d{4}" mtop="\d{4}" mbottom="\d{4}" mright="\d{4,10}">)re");
  static const std::regex textLine(
      R"re(<text top="-?\d+" left="-?\d+" width="-?\d+" height="-?\d+" font="(\d+)" direction="[1-4]" toc="0" Angle="0">)re");
  static const std::regex dataTag(
      R"re(<data cSpace="[+-]\d{3,}\.\d\d" wSpace="[+-]\d{4,}\.\d\d" hScal="\d{3,}" style="[012]" cRise="[+-]\d{4,}\.\d\d" cLeading="[+-]\d{4,}\.\d\d">)re");

  // The file must start with the XML declaration and the pdf2xml start tag, end with the closing
  // tag, and finish with a line feed.
  std::vector<std::string> lines = SplitLines(xml);
  if (lines.size() < 3 || lines[0] != "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" ||
      lines[1].rfind("<pdf2xml", 0) != 0 || lines.back() != "</pdf2xml>")
    return "head or end";
  if (xml.back() != '\n') return "no final line feed";

  int page = 0, fonts = 0;
  std::smatch m;
  // Only the lines between the head and the closing tag are checked.
  for (size_t i = 2; i + 1 < lines.size(); ++i) {
    const std::string &line = lines[i];
    std::string where = "line " + std::to_string(i + 1) + ": ";
    if (std::regex_match(line, m, pageLine)) {
      // Pages must be numbered 1, 2, 3 and so on, and never exceed the count found by
      // ExpectedPages.
      if (std::stoi(m[1]) != ++page || page > static_cast<int>(pages.size())) return where + "page number";
      const PageFacts &f = pages[page - 1];
      if (std::stoi(m[2]) != f.height || std::stoi(m[3]) != f.width || std::stoi(m[4]) != f.rotation)
        return where + "page size or rotation";
    } else if (std::regex_match(line, m, fontLine)) {
      // Font ids must appear as 0, 1, 2 and so on; fonts also counts the ids written so far.
      if (std::stoi(m[1]) != fonts++) return where + "font id out of order";
    } else if (std::regex_match(line, marginLine) || line == "</page>") {
    } else if (std::regex_match(line, m, textLine)) {
      // A text element may use only a font already specified above it.
      if (std::stoi(m[1]) >= fonts) return where + "font used before its specification";
      // The data line may be split by line feeds inside the text.
      size_t end = i + 1;
      while (end < lines.size() && lines[end] != "</text>") ++end;
      // Fails when no closing "</text>" follows, or when the next line is not a data line.
      if (end == lines.size() || lines[i + 1].compare(0, 6, "<data ") != 0) return where + "text element";
      std::string data = lines[i + 1];
      std::string tag = data.substr(0, data.find('>') + 1);
      if (!std::regex_match(tag, dataTag)) return where + "data tag " + tag;
      std::string content;
      // The data lines are joined, so an anchor split by a line feed is still counted.
      for (size_t k = i + 1; k < end; ++k) content += lines[k];
      size_t starts = 0, ends = 0;
      for (size_t at = 0; (at = content.find("<#dsAnchor#", at)) != std::string::npos; ++at) ++starts;
      for (size_t at = 0; (at = content.find("</~dsAnchor#>", at)) != std::string::npos; ++at) ++ends;
      // Each element may hold at most one anchor, and every start needs its end.
      if (starts > 1 || starts != ends) return where + "anchor markers";
      // Jumps to the "</text>" line; the loop's increment then moves past it.
      i = end;
    } else {
      return where + "unexpected: " + line.substr(0, 120);
    }
  }
  // Every expected page must have been written.
  return page == static_cast<int>(pages.size()) ? "" : "page count " + std::to_string(page);
}

TEST(Corpus, EveryDocumentGivesAWellFormedFile) {
  if (!std::filesystem::is_directory(kCorpus)) GTEST_SKIP() << "no corpus";
  std::string dir = MakeTempDir("corpus");
  int checked = 0;
  for (const auto &entry : std::filesystem::directory_iterator(kCorpus)) {
    if (entry.path().extension() != ".pdf") continue;
    std::string name = entry.path().stem().string();
    // Documents whose names contain "encrypted" are opened with the owner password.
    const char *owner = name.find("encrypted") != std::string::npos ? "eval-owner" : nullptr;
    SCOPED_TRACE(name);
    std::vector<PageFacts> pages = ExpectedPages(entry.path().string(), owner);
    ASSERT_FALSE(pages.empty());
    // The third argument, true, turns on link markers, as withLinks does in the link tests.
    std::string xml = ReadToXml(entry.path().string(), dir + "/" + name, true, owner);
    EXPECT_EQ(CheckFile(xml, pages), "");
    // Every document must yield at least one text element.
    EXPECT_NE(xml.find("<text "), std::string::npos);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

} // namespace
