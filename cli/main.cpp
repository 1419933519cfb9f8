// kavi-pdf2word: the command-line front end over the conversion run.

#include <Error.h>
#include <ErrorCodes.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "cli/Options.h"
#include "cli/Terminal.h"
#include "driver/ConvertDoc.h"
#include "driver/ConvertPara.h"
#include "driver/ConvertRun.h"
#include "driver/Log.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace {

// The same exit codes the usage text lists.
constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2;

// The PDF library's own complaints about a file go to the log; the user gets one
// plain message per failed file instead.
void LogLibraryError(ErrorCategory, Goffset, const char *message) { g_log.Log(LOG_WARNING, "%s", message); }

void Complain(const std::string &text) { fprintf(stderr, "kavi-pdf2word: %s\n", text.c_str()); }

// Only the first line is the password, without a trailing carriage return; an empty first line
// still counts as a given, empty password.
std::optional<std::string> ReadPasswordFile(const std::string &path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Finds the password that opens the file, asking on the terminal when one is
// needed and none was given. Empty optional (after saying why) when it cannot be opened.
std::optional<std::string> PasswordThatOpens(const std::string &file, const std::optional<std::string> &given) {
  // The first try uses the given password, or none at all; a prompt follows only when none was
  // given and the library reports errEncrypted, so a wrong password from the file is never
  // retried.
  int openError = 0;
  std::string password = given.value_or("");
  int pages = PdfPageCount(file.c_str(), given ? password.c_str() : nullptr, &openError);
  if (pages == -1 && openError == errEncrypted && !given) {
    if (auto typed = PromptPassword("Password for " + file + ": ")) {
      password = *typed;
      pages = PdfPageCount(file.c_str(), password.c_str(), &openError);
    }
  }
  // A page count above zero means the file opened; the password returned may be empty, meaning
  // none was needed.
  if (pages > 0) return password;
  Complain("cannot convert " + file + ": " +
           (pages == 0 ? std::string("the PDF library could not be started") : PdfOpenFailure(openError)) + ".");
  return std::nullopt;
}

bool WritableFolder(const std::string &folder) { return IsDirectory(folder) && access(folder.c_str(), W_OK) == 0; }

int PrintPageCounts(const CliOptions &o, const std::optional<std::string> &password) {
  int status = kExitOk;
  for (const auto &file : o.files) {
    int openError = 0;
    // The same password is used for every file, and nothing is asked.
    int pages = PdfPageCount(file.c_str(), password ? password->c_str() : nullptr, &openError);
    if (pages > 0) {
      printf("%s: %d\n", file.c_str(), pages);
    } else {
      Complain("cannot read " + file + ": " + PdfOpenFailure(openError) + ".");
      status = kExitFailed;
    }
  }
  return status;
}

RunHooks MakeHooks(const CliOptions &o, bool &failed) {
  RunHooks hooks;
  hooks.message = [](const std::string &text) { fprintf(stderr, "%s\n", text.c_str()); };
  // Always replaces; Ask asks only when a terminal is there; otherwise the file is kept and the
  // text of the question up to " already exists" names it in the message, with a hint when the
  // policy was Ask.
  hooks.confirmReplace = [&o](const std::string &question) {
    if (o.replace == ReplacePolicy::Always) return true;
    if (o.replace == ReplacePolicy::Ask && HaveTerminal()) return AskYesNo(question);
    Complain(question.substr(0, question.find(" already exists")) + " already exists; not replaced" +
             (o.replace == ReplacePolicy::Ask ? " (use --yes to replace it)." : "."));
    return false;
  };
  // Any result other than kConvertOk marks the whole run as failed through the flag captured by
  // reference.
  hooks.fileDone = [&failed](const std::string &, int result) {
    if (result != kConvertOk) failed = true;
  };
  return hooks;
}

int ConvertFiles(const CliOptions &o, const std::optional<std::string> &password) {
  bool failed = false;
  CliProgress progress(o.quiet);
  // The progress object lives on this stack, so the global pointer to it is cleared again before
  // returning.
  g_para.m_pPanel = &progress;
  g_para.m_nLayoutMode = o.layoutMode;
  g_para.m_strKeepIntermediateDir = o.keepIntermediateDir;
  RunHooks hooks = MakeHooks(o, failed);

  for (const auto &file : o.files) {
    auto filePassword = PasswordThatOpens(file, password);
    // A file that cannot be opened is skipped and only changes the exit status to 1.
    if (!filePassword) { failed = true; continue; }
    std::string outDir = o.outputDir.empty() ? FolderOf(file) : o.outputDir;
    if (!WritableFolder(outDir)) {
      Complain("cannot convert " + file + ": the output folder " + outDir + " is not writable.");
      failed = true;
      continue;
    }
    RunState state;
    // A failed page selection ends the whole run with the usage status, leaving later files
    // unconverted.
    if (!FillRunSelection(o.pageRange.empty(), o.pageRange, o.docFormat, outDir, state, hooks)) return kExitUsage;
    progress.StartFile(file);
    // One file per call, so progress starts and ends around each file.
    ConvertThreadProc({RunEntry{file, *filePassword}}, state, hooks);
    progress.EndFile();
    if (!o.quiet)
      for (const auto &name : state.m_listDone) fprintf(stderr, "Wrote %s/%s\n", outDir.c_str(), name.c_str());
  }
  g_para.m_pPanel = nullptr;
  return failed ? kExitFailed : kExitOk;
}

}  // namespace

int main(int argc, char **argv) {
  ParseOutcome parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    Complain(parsed.error);
    fprintf(stderr, "Try 'kavi-pdf2word --help'.\n");
    return kExitUsage;
  }
  const CliOptions &o = *parsed.options;
  if (o.showHelp) { fputs(UsageText(), stdout); return kExitOk; }
  if (o.showVersion) { printf("kavi-pdf2word 1.0.0\n"); return kExitOk; }

  std::optional<std::string> password;
  // The assignment inside the condition stores the password; a file that cannot be opened is a
  // usage error.
  if (!o.passwordFile.empty() && !(password = ReadPasswordFile(o.passwordFile))) {
    Complain("cannot read the password file " + o.passwordFile + ".");
    return kExitUsage;
  }
  for (const auto &file : o.files) {
    // Every file is checked before any work starts; one missing file stops the run.
    if (!FileExists(file) || IsDirectory(file)) {
      Complain(file + ": no such file.");
      return kExitUsage;
    }
  }
  // A bad page range is bad usage: say so before any work starts.
  if (!o.pageRange.empty() && !ParsePageRange(o.pageRange, [](const std::string &t) { fprintf(stderr, "%s\n", t.c_str()); }))
    return kExitUsage;

  // Settings, log and the library error callback are set before the page-count path too, so
  // library complaints while counting also go to the log.
  g_para.SetDefaultSettings();
  g_log.Open(DefaultLogPath());
  g_log.Log(LOG_CRITCAL, "Begin rocord log ...");
  setErrorCallback(LogLibraryError);
  if (o.pageCount) return PrintPageCounts(o, password);
  g_log.Log(LOG_INFO, "Start convert thread...");
  return ConvertFiles(o, password);
}
