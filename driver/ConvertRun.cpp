/*
 * Prepares the shared parameter record for a run, then converts each listed PDF in turn on the
 * worker thread. FillRunSelection writes the page selection, target format and output folder into
 * g_para, so it must run before ConvertThreadProc. For each entry the thread confirms any
 * replacement, keeps the old target aside and calls Pdf2Word. On success it may turn the RTF into
 * a DOC and records the produced name in RunState; failures go to the hooks and the log.
 */
#include "driver/ConvertRun.h"

#include <ErrorCodes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "driver/ConvertDoc.h"
#include "driver/ConvertPara.h"
#include "driver/Log.h"
#include "driver/Rtf2Doc.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace {

// Empty pieces between adjacent separators are kept, as in "a,,b". A trailing separator adds no
// empty last piece, because std::getline stops at the end of the stream.
std::vector<std::string> Split(const std::string &text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

void Tell(const RunHooks &hooks, const std::string &text) {
  if (hooks.message) hooks.message(text);
}

// Plain words for a failed file.
std::string FailureReason(int result, int openError) {
  switch (result) {
    case kConvertCannotOpen:
      // With errNone the open succeeded, so this 49 is the case where no RTF document came from
      // the XML.
      if (openError != errNone) return PdfOpenFailure(openError);
      return "the text of the document could not be read";
    case kConvertCannotWrite: return "the output file cannot be written";
    case kConvertPageFailed: return "a page could not be converted";
    default: return "the conversion failed";
  }
}

// While a file is converted, an existing target it replaces is kept aside, so
// that a failed conversion never costs the user the file they had.
class ReplacedTarget {
public:
  explicit ReplacedTarget(const std::string &target)
      : m_target(target), m_backup(FolderOf(target) + "/." + FileNameOf(target) + ".kavi-replaced") {
    // The target is renamed to a hidden file beside it. m_kept stays false when there was no
    // target or the rename failed, and then nothing is restored later.
    m_kept = FileExists(target) && std::rename(target.c_str(), m_backup.c_str()) == 0;
  }
  void Commit() {
    if (m_kept) std::remove(m_backup.c_str());
    m_kept = false;
  }
  ~ReplacedTarget() {
    // Without Commit, the backup goes back under the target name only when no new target was
    // written; if one exists, the backup is deleted.
    if (m_kept && !FileExists(m_target)) std::rename(m_backup.c_str(), m_target.c_str());
    else if (m_kept) std::remove(m_backup.c_str());
  }

private:
  std::string m_target, m_backup;
  bool m_kept = false;
};

std::string WithSeparator(const std::string &folder) {
  return (!folder.empty() && folder.back() == '/') ? folder : folder + "/";
}

void AddDone(RunState &state, const std::string &name) {
  if (std::find(state.m_listDone.begin(), state.m_listDone.end(), name) == state.m_listDone.end())
    state.m_listDone.push_back(name);
}

// Turns the finished RTF into the DOC target; the RTF is removed only once the DOC exists.
std::string ConvertToDoc(const RunHooks &hooks) {
  const std::string rtfPath = g_para.m_strSlot[kSlotRtfPath];
  const std::string base = g_para.m_strSlot[kSlotBaseName];
  const std::string docPath = g_para.m_strSlot[kSlotOutputDir] + "/" + base + ".doc";
  std::string reason;
  // On failure the RTF stays and its name is returned, so the run still lists a produced file.
  if (Rtf2DocConvert(rtfPath.c_str(), docPath.c_str(), &reason)) {
    std::remove(rtfPath.c_str());
    return base + "." + g_para.m_strDocFormat;
  }
  Tell(hooks, reason);
  g_log.Log(LOG_ERROR, "%s", reason.c_str());
  return base + ".rtf";
}

}  // namespace

std::string PdfOpenFailure(int openError) {
  if (openError == errEncrypted) return "the password is wrong or missing";
  if (openError == errOpenFile) return "the file cannot be opened";
  return "the file is damaged or is not a PDF document";
}

bool ParsePageRange(const std::string &text, const std::function<void(const std::string &)> &message) {
  std::fill(std::begin(g_para.m_nPageList), std::end(g_para.m_nPageList), 0);
  int count = 0;
  for (const std::string &token : Split(text, ',')) {
    if (count >= kPageListSize) break;
    if (token.empty()) continue;
    size_t dash = token.find('-');
    if (dash == std::string::npos) {
      g_para.m_nPageList[count++] = std::atoi(token.c_str());
      continue;
    }
    std::vector<std::string> ends = Split(token, '-');
    long first = std::atol(token.substr(0, dash).c_str());
    // A token with nothing after the dash, as in "7-", gives last 0, which fails the check below.
    long last = ends.size() > 1 ? std::atol(ends[1].c_str()) : 0;
    // "1,3,5,7-10" fills 1, 3, 5, 7, 8, 9, 10 and count ends at 7. "5-3" reports the error and
    // returns false, leaving the earlier pages in the zeroed list.
    if (last < first) {
      if (message) message("             Page number error!");
      return false;
    }
    // Pages beyond the hundredth entry are dropped without a message.
    for (long page = first; page <= last && count < kPageListSize; ++page)
      g_para.m_nPageList[count++] = static_cast<int32_t>(page);
  }
  return true;
}

bool FillRunSelection(bool allPages, const std::string &pageRange, bool docTarget,
                      const std::string &outputDir, RunState &state, const RunHooks &hooks) {
  if (allPages) {
    g_para.m_strPageSel = "Yes";
    g_para.m_nFlags |= kFlagAllPages;
    g_para.m_nStartPage = g_para.m_nEndPage = 1;
  } else {
    g_para.m_strPageSel = pageRange;
    if (!ParsePageRange(pageRange, hooks.message)) return false;
    // Clears the low four flag bits, kFlagAllPages among them, so the page list decides which
    // pages are converted.
    g_para.m_nFlags &= ~0xF;
    g_para.m_nStartPage = g_para.m_nEndPage = 1;
  }
  g_para.m_bDocOut = g_para.m_bDocTarget = docTarget ? 1 : 0;
  g_para.m_strDocFormat = docTarget ? "doc" : "rtf";
  g_para.m_strSlot[kSlotOutputDir] = outputDir;
  g_para.m_strSlot[kSlotImageDevice] = "jpeg";
  g_para.m_bRunning = 1;
  state.m_strDoneDir = outputDir;
  return true;
}

int ConvertThreadProc(const std::vector<RunEntry> &entries, RunState &state, const RunHooks &hooks) {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  CRtf2Doc componentModel;
  g_para.m_bStop = 0;

  for (const RunEntry &entry : entries) {
    const std::string base = BaseNameOf(entry.sourcePath);
    const std::string target =
        WithSeparator(state.m_strDoneDir) + base + (g_para.m_bDocTarget ? ".doc" : ".rtf");
    // An existing target is replaced only when the hook exists and agrees; otherwise the file is
    // skipped without calling fileDone.
    if (FileExists(target)) {
      char question[2048];
      std::snprintf(question, sizeof question, "%s already exists. Do you want to replace it?", target.c_str());
      if (!hooks.confirmReplace || !hooks.confirmReplace(question)) continue;
    }
    ReplacedTarget replaced(target);
    g_para.m_strSlot[kSlotSource] = entry.sourcePath;
    // Each file starts from the run's page selection; the driver rewrites the end page.
    int32_t startPage = g_para.m_nStartPage, endPage = g_para.m_nEndPage;

    g_log.Log(LOG_INFO, "Begin call Pdf2Word function.");
    int openError = 0;
    int result = Pdf2Word(&g_para, entry.password.empty() ? nullptr : entry.password.c_str(), &openError);
    g_log.Log(LOG_INFO, "End call Pdf2Word function.");
    // Restored after the call because the driver rewrites the end page, so the next file starts
    // from the run's own selection.
    g_para.m_nStartPage = startPage;
    g_para.m_nEndPage = endPage;

    // A stop request ends the thread at once, before fileDone, the final message and runEnded.
    if (g_para.m_bStop) return 0;
    if (hooks.fileDone) hooks.fileDone(entry.sourcePath, result);
    if (result != kConvertOk) {
      std::string text = "Cannot convert " + entry.sourcePath + ": " + FailureReason(result, openError) + ".";
      Tell(hooks, text);
      g_log.Log(LOG_ERROR, "%s", text.c_str());
      continue;
    }
    std::string name = base + "." + g_para.m_strDocFormat;
    // With layout mode 4 no word-processor step runs, and the name keeps the run's format
    // extension.
    if (g_para.m_bDocTarget && g_para.m_nLayoutMode != 4) name = ConvertToDoc(hooks);
    // Commit runs even when the DOC step failed, since the RTF then counts as the produced file.
    replaced.Commit();
    AddDone(state, name);
  }

  g_para.ShowMessage(state.m_listDone.empty() ? "Stoped" : "Ready");
  g_para.SetProgress(100);
  g_para.m_bRunning = 0;
  if (hooks.runEnded) hooks.runEnded();
  return 0;
}
