// The command line, run as a real program.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "tests/common/Fixtures.h"

using namespace kavi_test;

namespace {

// The exit code and captured output of one run of the converter.
struct CliRun {
  int status;
  std::string output;
};

// Runs the built binary from KAVI_BIN_DIR with the given arguments, capturing its output, with a
// limit of 300 seconds.
CliRun RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), std::string(KAVI_BIN_DIR) + "/kavi-pdf2word");
  ProcessOptions options;
  options.captureOutput = true;
  options.timeoutSeconds = 300;
  ProcessResult r = RunProcess(args, options);
  return {r.exitCode, r.output};
}

bool Has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// Each test gets a fresh temporary folder holding a three-page sample.pdf. SetUp fails the test if
// Ghostscript cannot make it.
class CommandLineTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(MakePdf(pdf, TextPagesPostScript(3))); }
  TempFolder tmp;
  std::string pdf = tmp / "sample.pdf";
};

}  // namespace

TEST_F(CommandLineTest, BadUsageExitsWithTwo) {
  // The first expected message keeps its leading spaces, because Has matches the text exactly.
  struct Case { std::vector<std::string> args; const char *says; } cases[] = {
      {{"--pages", "10-7", pdf}, "             Page number error!"},
      {{tmp / "missing.pdf"}, "missing.pdf: no such file."},
      {{"--frobnicate", pdf}, "unknown option: --frobnicate"},
      {{"-l", "columns", pdf}, "unknown layout: columns"},
      {{"-f", "odt", pdf}, "unknown format: odt"},
      {{}, "no PDF file given"},
  };
  for (const auto &c : cases) {
    CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_TRUE(Has(run.output, c.says)) << run.output;
  }
  // None of the bad invocations may leave an output file next to the input.
  EXPECT_FALSE(FileExists(tmp / "sample.rtf"));
}

TEST_F(CommandLineTest, ConvertsIntoTheOutputFolderAndKeepsTheIntermediateFile) {
  TempFolder out;
  CliRun run = RunCli({"-o", out.path(), "--keep-intermediate", out / "xml", "-p", "2-3", pdf});
  EXPECT_EQ(run.status, 0) << run.output;
  std::string rtf = ReadText(out / "sample.rtf");
  EXPECT_TRUE(Has(rtf, "Page 3 of"));
  EXPECT_FALSE(Has(rtf, "Page 1 of"));
  std::string xml = ReadText(out / "xml/sample.xml");
  // An rfind starting at position 0 tests whether the file begins with the XML declaration.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u);
  EXPECT_TRUE(Has(xml, "<page pnumber=\"3\""));
  // With -p 2-3, the run reports two pages, not three.
  EXPECT_TRUE(Has(run.output, "Conversion of <2> page started."));
}

TEST_F(CommandLineTest, ExistingOutputIsReplacedOnlyWhenAllowed) {
  WriteText(tmp / "sample.rtf", "old");
  // Without a terminal, the replace question is answered no. The run still exits with 0 and keeps
  // the old file.
  CliRun refused = RunCli({pdf});  // no terminal to ask on: refused
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(Has(refused.output, "already exists; not replaced (use --yes to replace it)."));
  EXPECT_EQ(ReadText(tmp / "sample.rtf"), "old");
  // -n refuses the replacement, and -y -q replaces the file quietly.
  EXPECT_EQ(RunCli({"-n", pdf}).status, 0);
  EXPECT_EQ(ReadText(tmp / "sample.rtf"), "old");
  EXPECT_EQ(RunCli({"-y", "-q", pdf}).status, 0);
  EXPECT_TRUE(Has(ReadText(tmp / "sample.rtf"), "Page 1 of"));
}

TEST_F(CommandLineTest, FailuresNameTheFileAndTheReason) {
  std::string locked = tmp / "locked.pdf";
  ASSERT_TRUE(MakeEncryptedPdf(locked, "owner-pw", "user-pw"));
  std::string damaged = tmp / "damaged.pdf";
  MakeDamagedPdf(damaged);

  CliRun noPassword = RunCli({locked});
  EXPECT_EQ(noPassword.status, 1);
  EXPECT_TRUE(Has(noPassword.output, "cannot convert " + locked + ": the password is wrong or missing."));

  // The damaged file comes first: the run exits with 1, yet the good file after it is still
  // converted.
  CliRun broken = RunCli({damaged, pdf});
  EXPECT_EQ(broken.status, 1);
  EXPECT_TRUE(Has(broken.output, "cannot convert " + damaged + ": the file is damaged or is not a PDF document."));
  EXPECT_TRUE(FileExists(tmp / "sample.rtf"));  // the good file is still converted

  CliRun unwritable = RunCli({"-o", tmp / "no/such/folder", "-y", pdf});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_TRUE(Has(unwritable.output, "is not writable."));
}

TEST_F(CommandLineTest, PasswordFileOpensTheEncryptedFile) {
  std::string locked = tmp / "locked.pdf";
  ASSERT_TRUE(MakeEncryptedPdf(locked, "owner-pw", "user-pw"));
  WriteText(tmp / "pw.txt", "owner-pw\n");
  // --page-count prints "path: count" for each file, and the password file also opens the
  // encrypted one.
  CliRun count = RunCli({"--page-count", "--password-file", tmp / "pw.txt", locked, pdf});
  EXPECT_EQ(count.status, 0);
  EXPECT_TRUE(Has(count.output, locked + ": 2\n"));
  EXPECT_TRUE(Has(count.output, pdf + ": 3\n"));

  CliRun run = RunCli({"--password-file", tmp / "pw.txt", locked});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Has(ReadText(tmp / "locked.rtf"), "Page 2 of"));
  // The password read from the file must never appear in the output.
  EXPECT_FALSE(Has(run.output, "owner-pw"));
}

TEST_F(CommandLineTest, AsksForThePasswordOnATerminalWithoutEcho) {
  // script(1) gives the program a pseudo-terminal, so the interactive prompt path is used.
  if (!ProgramAvailable("script")) GTEST_SKIP() << "script(1) is needed for a terminal";
  std::string locked = tmp / "locked.pdf";
  ASSERT_TRUE(MakeEncryptedPdf(locked, "owner-pw", "user-pw"));
  // script(1) gives the program a terminal; the password is typed once the prompt is up.
  std::string command = std::string(KAVI_BIN_DIR) + "/kavi-pdf2word " + locked;
  ProcessOptions options;
  options.captureOutput = true;
  options.timeoutSeconds = 120;
  ProcessResult r = RunProcess(
      {"sh", "-c", "(sleep 2; printf 'owner-pw\\n') | script -qec \"$0\" /dev/null", command}, options);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r.output, "Password for " + locked + ": "));
  // The password must not be echoed back to the terminal.
  EXPECT_FALSE(Has(r.output, "owner-pw"));
  EXPECT_TRUE(Has(ReadText(tmp / "locked.rtf"), "Page 2 of"));
}
