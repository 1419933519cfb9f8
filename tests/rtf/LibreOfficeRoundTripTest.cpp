// The RTF of every layout mode opens in LibreOffice and keeps its words when
// converted to PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/Process.h"
#include "rtf/RtfDocument.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

// Splits on any whitespace, so words on separate lines or pages compare alike.
std::vector<std::string> Words(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Returns false only when the XML does not parse or the output cannot be opened; pages 1 to 4 are
// each read and written, with flag 1 on the first page and flag 2 on the last.
bool WriteRtf(const std::string &xml, const std::string &rtf, uint8_t mode) {
  auto doc = CRtfDocument::CreateFromXml(xml);
  if (!doc) return false;
  doc->SetOutputPath(rtf);
  if (!doc->OpenOutput()) return false;
  doc->SetLayoutMode(mode);
  for (int page = 1; page <= 4; ++page) {
    doc->ReadPage(page);
    doc->WritePage((page == 1 ? 1 : 0) | (page == 4 ? 2 : 0));
  }
  return true;
}

// All four RTF files go to one soffice run with a private profile in the scratch folder, which is
// why one 240-second timeout covers them all.
TEST(LibreOfficeRoundTrip, EveryModeKeepsTheWords) {
  if (!ProgramAvailable("soffice") || !ProgramAvailable("pdftotext")) GTEST_SKIP() << "soffice or pdftotext missing";
  ScratchDir dir;
  const char *modes[] = {"flowing", "frames", "styled", "plain"};
  std::vector<std::string> argv = {"soffice", "-env:UserInstallation=file://" + dir.File("profile"),
                                   "--headless", "--convert-to", "pdf", "--outdir", dir.Path()};
  for (uint8_t mode = 0; mode < 4; ++mode) {
    std::string rtf = dir.File(std::string(modes[mode]) + ".rtf");
    ASSERT_TRUE(WriteRtf(TestData("pages-1-2-4.xml"), rtf, mode));
    argv.push_back(rtf);
  }
  ProcessOptions options;
  options.timeoutSeconds = 240;
  ProcessResult soffice = RunProcess(argv, options);
  ASSERT_TRUE(soffice.started);
  ASSERT_FALSE(soffice.timedOut);
  for (const char *mode : modes) {
    std::string pdf = dir.File(std::string(mode) + ".pdf");
    ProcessOptions capture;
    capture.captureOutput = true;
    ProcessResult text = RunProcess({"pdftotext", pdf, "-"}, capture);
    ASSERT_EQ(text.exitCode, 0) << mode << ": no PDF from LibreOffice";
    std::vector<std::string> words = Words(text.output);
    for (const char *expected : {"page", "one", "two", "four"})
      EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << mode << " lost " << expected;
    // Exactly three "page" words: one for each page with text, so nothing was written twice or
    // lost.
    EXPECT_EQ(std::count(words.begin(), words.end(), "page"), 3) << mode;
    // Each text stays on its own page (page 3 of the source is missing, so empty).
    const std::pair<int, const char *> pages[] = {{1, "one"}, {2, "two"}, {4, "four"}};
    // Extracts one page at a time, so a word moved to another page fails here even when the whole
    // document still holds it.
    for (const auto &[page, word] : pages) {
      std::string n = std::to_string(page);
      ProcessResult one = RunProcess({"pdftotext", "-f", n, "-l", n, pdf, "-"}, capture);
      EXPECT_NE(one.output.find(word), std::string::npos) << mode << ": page " << page;
    }
  }
}

}  // namespace
