/*
 * Converts an RTF file to Word 97 DOC by running the word processor headless in a throwaway
 * folder, then copying its result to the requested path.
 */
#include "driver/Rtf2Doc.h"

#include <cstdio>
#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/WorkFolder.h"

namespace {

constexpr int kWordProcessorTimeoutSeconds = 300;

std::string WordProcessorProgram() {
  // The KAVI_SOFFICE environment variable, when set and non-empty, replaces the program name.
  const char *program = std::getenv("KAVI_SOFFICE");
  return (program && *program) ? program : "soffice";
}

void SetReason(std::string *reason, const std::string &text) {
  if (reason) *reason = text;
}

}  // namespace

int Rtf2DocConvert(const char *rtfPath, const char *docPath, std::string *reason) {
  const std::string program = WordProcessorProgram();
  if (!ProgramAvailable(program)) {
    SetReason(reason, "Please install LibreOffice Writer first!");
    return 0;
  }
  // A private profile and output folder per call: a word processor the user has
  // open, or another conversion, never shares them.
  const std::string folder = ProcessWorkFolder() + "-doc";
  // Leftovers from an earlier call are removed first, so an old output file cannot pass as this
  // call's result.
  DeleteFolderTree(folder);
  const std::string outDir = folder + "/out";
  MakeFolders(outDir, 0700);

  ProcessOptions options;
  options.timeoutSeconds = kWordProcessorTimeoutSeconds;
  options.captureOutput = true;
  ProcessResult run = RunProcess({program, "-env:UserInstallation=file://" + folder + "/profile", "--headless",
                                  "--norestore", "--convert-to", "doc:MS Word 97", "--outdir", outDir, rtfPath},
                                 options);
  const std::string produced = outDir + "/" + BaseNameOf(rtfPath) + ".doc";
  std::string content;
  // Success needs the process to have started without timing out, a non-empty file named after the
  // RTF in the output folder, and a copy of it to docPath.
  bool ok = run.started && !run.timedOut && ReadWholeFile(produced, content) && !content.empty() &&
            CopyFileReplacing(produced, docPath);
  DeleteFolderTree(folder);
  if (!run.started) SetReason(reason, "Please install LibreOffice Writer first!");
  else if (!ok) SetReason(reason, std::string("The word processor could not save ") + docPath + ".");
  return ok ? 1 : 0;
}
