#pragma once
// Starting programs with an argument vector (never through a shell) and waiting for them.

#include <string>
#include <vector>

struct ProcessOptions {
  std::string workDir;                 // empty: the current folder
  std::vector<std::string> extraEnv;   // "NAME=value" entries added to the environment
  int timeoutSeconds = 0;              // 0: wait without limit; otherwise killed when it passes
  bool captureOutput = false;          // collect stdout and stderr into ProcessResult::output
  bool quiet = true;                   // when not capturing: discard stdout and stderr
};

struct ProcessResult {
  bool started = false;   // false when the program could not be run (not installed, ...)
  bool timedOut = false;
  int exitCode = -1;      // exit status, or -1 when killed by a signal
  std::string output;
};

ProcessResult RunProcess(const std::vector<std::string> &argv, const ProcessOptions &options = {});
// True when `program` names an executable file, directly or through $PATH.
bool ProgramAvailable(const std::string &program);
