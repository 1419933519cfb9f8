#pragma once
// A conversion run: a list of PDF files converted one after another on a worker thread.

#include <functional>
#include <string>
#include <vector>

struct RunEntry {
  std::string sourcePath;
  std::string password;  // owner password that opened the PDF; empty when none was needed
};

// Hooks supplied by the user interface; called on the worker thread.
struct RunHooks {
  std::function<bool(const std::string &text)> confirmReplace;  // true: replace
  std::function<void(const std::string &text)> message;
  std::function<void()> runEnded;
  // Called after each file with the driver's result (0 success; 49, 50, 51 failures).
  std::function<void(const std::string &source, int result)> fileDone;
};

struct RunState {
  std::vector<std::string> m_listDone;  // names of the produced files, without duplicates
  std::string m_strDoneDir;             // output folder of the run
};

// Plain words for why a PDF could not be opened, from the library's error code.
std::string PdfOpenFailure(int openError);

// Fills g_para.m_nPageList from a page-range text such as "1,3,5,7-10".
// False after reporting "             Page number error!" through `message`.
bool ParsePageRange(const std::string &text, const std::function<void(const std::string &)> &message);

// Sets the page selection, target format, output folder and image device of g_para
// before a run (allPages ignores pageRange). False on a page-number error.
bool FillRunSelection(bool allPages, const std::string &pageRange, bool docTarget,
                      const std::string &outputDir, RunState &state, const RunHooks &hooks);

// The body of the worker thread.
int ConvertThreadProc(const std::vector<RunEntry> &entries, RunState &state, const RunHooks &hooks);
