// The conversion run over real PDFs, with the real reading stage, RTF writer and word processor.

#include <ErrorCodes.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "driver/ConvertDoc.h"
#include "driver/ConvertPara.h"
#include "driver/ConvertRun.h"
#include "platform/FileSystem.h"
#include "tests/common/Fixtures.h"

using namespace kavi_test;

namespace {

// Records every status text and progress value sent to the panel. onStatus lets a test act at the
// moment a given status arrives.
struct Recorder : CConvertPanelLink {
  std::vector<std::string> statuses;
  std::vector<int> progress;
  std::function<void(const char *)> onStatus;
  void SetProgressPos(int percent) override { progress.push_back(percent); }
  void SetStatusText(const char *text) override {
    statuses.push_back(text);
    if (onStatus) onStatus(text);
  }
};

class ConvertRunTest : public ::testing::Test {
protected:
  // TMPDIR points at a work folder so that the job's temporary files land inside the test's
  // folders. The global settings are reset to defaults with layout mode 1, and status and progress
  // go to the recorder.
  void SetUp() override {
    setenv("TMPDIR", work.path().c_str(), 1);
    g_para.SetDefaultSettings();
    g_para.m_nLayoutMode = 1;
    g_para.m_pPanel = &recorder;
    hooks.message = [this](const std::string &t) { messages.push_back(t); };
    // Every replace question is recorded and answered with replaceAnswer, which tests may change
    // between runs.
    hooks.confirmReplace = [this](const std::string &q) {
      questions.push_back(q);
      return replaceAnswer;
    };
    hooks.runEnded = [this] { ++runEnded; };
    hooks.fileDone = [this](const std::string &, int r) { results.push_back(r); };
  }
  // The global panel pointer is cleared because the recorder dies with the fixture. The
  // environment variables are removed so that later tests see the default word processor and
  // temporary folder.
  void TearDown() override {
    g_para.m_pPanel = nullptr;
    unsetenv("TMPDIR");
    unsetenv("KAVI_SOFFICE");
  }
  // An empty range selects the whole document. doc chooses a .doc target instead of .rtf. The run
  // executes on the test thread, so every hook has fired by the time Run returns.
  void Run(std::vector<RunEntry> entries, bool doc = false, const std::string &range = "") {
    ASSERT_TRUE(FillRunSelection(range.empty(), range, doc, out.path(), state, hooks));
    ConvertThreadProc(entries, state, hooks);
  }
  // Uses EXPECT rather than ASSERT, because an ASSERT cannot return early from a function that
  // returns a value.
  std::string Pdf(const std::string &name, int pages) {
    std::string path = in / name;
    EXPECT_TRUE(MakePdf(path, TextPagesPostScript(pages)));
    return path;
  }

  TempFolder in, out, work;
  Recorder recorder;
  RunHooks hooks;
  RunState state;
  std::vector<std::string> messages, questions;
  std::vector<int> results;
  bool replaceAnswer = true;
  int runEnded = 0;
};

}  // namespace

TEST_F(ConvertRunTest, ConvertsEveryPageAndListsTheFile) {
  // Only the last extension is replaced, so "report.v2.pdf" gives "report.v2.rtf".
  std::string pdf = Pdf("report.v2.pdf", 3);
  Run({{pdf, ""}});
  EXPECT_EQ(results, std::vector<int>{kConvertOk});
  EXPECT_EQ(state.m_listDone, std::vector<std::string>{"report.v2.rtf"});
  std::string rtf = ReadText(out / "report.v2.rtf");
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  for (const char *page : {"Page 1 of", "Page 2 of", "Page 3 of"}) EXPECT_NE(rtf.find(page), std::string::npos) << page;
  EXPECT_EQ(recorder.statuses.front(), "Reading text content from pdf started.");
  EXPECT_EQ(recorder.statuses.back(), "Ready");
  EXPECT_EQ(recorder.progress.back(), 100);
  for (int p : recorder.progress) EXPECT_TRUE(p >= 0 && p <= 100);
  EXPECT_EQ(runEnded, 1);
  // The job's work folder is gone once the file is done.
  EXPECT_FALSE(FileExists(g_para.m_strSlot[kSlotTempDir]));
}

TEST_F(ConvertRunTest, PageListConvertsOnlyTheListedPages) {
  std::string pdf = Pdf("doc.pdf", 4);
  // Page 3 is listed twice in "3,2,3".
  Run({{pdf, ""}}, false, "3,2,3");
  std::string rtf = ReadText(out / "doc.rtf");
  EXPECT_EQ(rtf.find("Page 1 of"), std::string::npos);
  EXPECT_NE(rtf.find("Page 2 of"), std::string::npos);
  EXPECT_NE(rtf.find("Page 3 of"), std::string::npos);
  EXPECT_EQ(rtf.find("Page 4 of"), std::string::npos);
  // The first and last positions of page 3's text are equal, so that page is written only once.
  EXPECT_EQ(rtf.find("Page 3 of"), rtf.rfind("Page 3 of"));
}

TEST_F(ConvertRunTest, FailedFilesAreReportedAndNotListed) {
  std::string damaged = in / "broken.pdf";
  MakeDamagedPdf(damaged);
  std::string locked = in / "locked.pdf";
  ASSERT_TRUE(MakeEncryptedPdf(locked, "owner-pw", "user-pw"));
  // The second entry supplies a wrong password, "not-it".
  Run({{damaged, ""}, {locked, "not-it"}});
  EXPECT_EQ(results, (std::vector<int>{kConvertCannotOpen, kConvertCannotOpen}));
  EXPECT_TRUE(state.m_listDone.empty());
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Cannot convert " + damaged + ": the file is damaged or is not a PDF document.");
  EXPECT_EQ(messages[1], "Cannot convert " + locked + ": the password is wrong or missing.");
  // The status text is compared exactly as the program spells it.
  EXPECT_EQ(recorder.statuses.back(), "Stoped");
  EXPECT_FALSE(FileExists(out / "broken.rtf"));
}

TEST_F(ConvertRunTest, EncryptedFileOpensWithItsOwnerPassword) {
  std::string locked = in / "locked.pdf";
  ASSERT_TRUE(MakeEncryptedPdf(locked, "owner-pw", "user-pw"));
  int openError = 0;
  // Without a password, opening fails with errEncrypted and the page count is -1.
  EXPECT_EQ(PdfPageCount(locked.c_str(), nullptr, &openError), -1);
  EXPECT_EQ(openError, errEncrypted);
  EXPECT_EQ(PdfPageCount(locked.c_str(), "owner-pw"), 2);
  Run({{locked, "owner-pw"}});
  EXPECT_EQ(state.m_listDone, std::vector<std::string>{"locked.rtf"});
  EXPECT_NE(ReadText(out / "locked.rtf").find("Page 2 of"), std::string::npos);
}

TEST_F(ConvertRunTest, DeclinedReplaceSkipsAndFailedReplaceKeepsTheOldFile) {
  std::string pdf = Pdf("same.pdf", 1);
  WriteText(out / "same.rtf", "the user's file");
  replaceAnswer = false;
  Run({{pdf, ""}});
  ASSERT_EQ(questions.size(), 1u);
  // The question names the full output path.
  EXPECT_EQ(questions[0], out / "same.rtf" + " already exists. Do you want to replace it?");
  EXPECT_TRUE(state.m_listDone.empty());
  EXPECT_EQ(recorder.statuses.back(), "Stoped");
  EXPECT_EQ(ReadText(out / "same.rtf"), "the user's file");

  // Replacing with a conversion that fails leaves the user's file as it was.
  std::string damaged = in / "other/same.pdf";
  MakeFolders(in / "other");
  MakeDamagedPdf(damaged);
  replaceAnswer = true;
  Run({{damaged, ""}});
  EXPECT_EQ(ReadText(out / "same.rtf"), "the user's file");
}

TEST_F(ConvertRunTest, SameBaseNameTwiceIsListedOnce) {
  MakeFolders(in / "a");
  MakeFolders(in / "b");
  std::string first = in / "a/twin.pdf", second = in / "b/twin.pdf";
  ASSERT_TRUE(MakePdf(first, TextPagesPostScript(1)));
  ASSERT_TRUE(MakePdf(second, TextPagesPostScript(2)));
  Run({{first, ""}, {second, ""}});
  // Only the second file finds an existing output, so only one question is asked. Because the
  // answer is yes, the two-page version replaces the first.
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(state.m_listDone, std::vector<std::string>{"twin.rtf"});
  EXPECT_NE(ReadText(out / "twin.rtf").find("Page 2 of"), std::string::npos);
}

TEST_F(ConvertRunTest, StopFinishesThePageAndEndsTheRun) {
  std::string pdf = Pdf("long.pdf", 4);
  std::string next = Pdf("next.pdf", 1);
  recorder.onStatus = [](const char *text) {
    // The stop flag is raised when the status for page 2 arrives.
    if (std::string(text) == "Conversion of <2> page started.") g_para.m_bStop = 1;
  };
  Run({{pdf, ""}, {next, ""}});
  std::string rtf = ReadText(out / "long.rtf");
  // The page in progress is finished and page 3 is not started.
  EXPECT_NE(rtf.find("Page 2 of"), std::string::npos);
  EXPECT_EQ(rtf.find("Page 3 of"), std::string::npos);
  EXPECT_EQ(rtf.back(), '}');  // closed normally
  EXPECT_FALSE(FileExists(out / "next.rtf"));
  // A stopped run does not call the run-ended hook, and the second file is never converted.
  EXPECT_EQ(runEnded, 0);
  // g_para is global, so the flag must be cleared for later tests.
  g_para.m_bStop = 0;
}

TEST_F(ConvertRunTest, DocTargetIsMadeByTheWordProcessor) {
  std::string pdf = Pdf("letter.pdf", 1);
  Run({{pdf, ""}}, true);
  EXPECT_EQ(state.m_listDone, std::vector<std::string>{"letter.doc"});
  std::string doc = ReadText(out / "letter.doc");
  ASSERT_GE(doc.size(), 8u);
  EXPECT_EQ(doc.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));  // Word 97 container
  // The intermediate .rtf is not left in the output folder.
  EXPECT_FALSE(FileExists(out / "letter.rtf"));
}

TEST_F(ConvertRunTest, MissingWordProcessorKeepsTheRtf) {
  // KAVI_SOFFICE names a program that does not exist, so the word processor cannot be started.
  setenv("KAVI_SOFFICE", "kavi-no-word-processor", 1);
  std::string pdf = Pdf("memo.pdf", 1);
  Run({{pdf, ""}}, true);
  EXPECT_EQ(messages, std::vector<std::string>{"Please install LibreOffice Writer first!"});
  // The .rtf is kept and listed in place of the .doc.
  EXPECT_EQ(state.m_listDone, std::vector<std::string>{"memo.rtf"});
  EXPECT_TRUE(FileExists(out / "memo.rtf"));
}

TEST_F(ConvertRunTest, LayoutModeOutsideTheKnownOnesProducesNothing) {
  std::string pdf = Pdf("odd.pdf", 1);
  g_para.m_nLayoutMode = 7;
  Run({{pdf, ""}});
  EXPECT_FALSE(FileExists(out / "odd.rtf"));
  // The file's result is still kConvertOk although no output file exists.
  EXPECT_EQ(results, std::vector<int>{kConvertOk});
}
