/*
 * Runs an external program with posix_spawnp and waits for it. RunProcess checks that the program
 * can be found, then sets up the child's standard streams, working folder, process group and
 * environment. It hands the pid and the read end of any output pipe to WaitForChild, which
 * collects output, enforces the time limit and fills in the exit code. ProgramAvailable does the
 * PATH search up front, so a missing program returns before any spawn is tried.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

extern char **environ;

namespace {

std::vector<std::string> BuildEnvironment(const std::vector<std::string> &extra) {
  std::vector<std::string> env;
  for (char **e = environ; e && *e; ++e) {
    std::string entry = *e;
    // An environ entry whose name matches an extra entry's name is dropped, and the extras are
    // appended after the rest. So LANG=C in environ and LANG=en in extra yield only LANG=en,
    // placed at the end.
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto &x : extra)
      if (x.substr(0, x.find('=')) == name) replaced = true;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::vector<char *> PointerArray(std::vector<std::string> &strings) {
  std::vector<char *> out;
  // The pointers point into the strings' buffers, so the strings must outlive the array and stay
  // unchanged; the trailing null ends the list for the spawn call.
  for (auto &s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Reads what the child writes and waits for it, killing its process group when
// the time limit passes.
void WaitForChild(pid_t pid, int outFd, const ProcessOptions &options, ProcessResult &result) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);
  int status = 0;
  bool exited = false;
  while (!exited) {
    if (outFd >= 0) {
      pollfd pfd{outFd, POLLIN, 0};
      // Waits at most 50 ms for output. A read returning 0 means every writer has closed the pipe,
      // so the pipe is closed and the loop falls back to 10 ms sleeps.
      if (poll(&pfd, 1, 50) > 0) {
        char buffer[4096];
        ssize_t n = read(outFd, buffer, sizeof buffer);
        if (n > 0) result.output.append(buffer, static_cast<size_t>(n));
        else if (n == 0) { close(outFd); outFd = -1; }
      }
    } else {
      usleep(10000);
    }
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) exited = true;
    else if (done < 0) break;
    if (!exited && options.timeoutSeconds > 0 && Clock::now() > deadline) {
      // The negative pid names the child's process group, set up at spawn, so its children die as
      // well; the blocking waitpid then reaps the child.
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.timedOut = true;
      exited = true;
    }
  }
  if (outFd >= 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(outFd, buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
    close(outFd);
  }
  // The result is -1 when the child ended by a signal, including the timeout's SIGKILL, or could
  // not be waited for.
  result.exitCode = (exited && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string> &argv, const ProcessOptions &options) {
  ProcessResult result;
  // result.started is only set true after a successful spawn.
  if (argv.empty() || !ProgramAvailable(argv[0])) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  int pipeFds[2] = {-1, -1};
  // If pipe2 fails, capture falls back to the quiet setting or to inherited streams. The pipe ends
  // close on exec, while the dup2 copies on stdout and stderr do not, so only those copies keep
  // the child's write side open.
  if (options.captureOutput && pipe2(pipeFds, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  } else if (options.quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (!options.workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workDir.c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Own process group, so that a timeout kills the program's children too.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // A group id of 0 makes the child's group id equal to its pid, which the kill in WaitForChild
  // relies on.
  posix_spawnattr_setpgroup(&attr, 0);

  std::vector<std::string> args = argv;
  std::vector<std::string> env = BuildEnvironment(options.extraEnv);
  std::vector<char *> argPtrs = PointerArray(args);
  std::vector<char *> envPtrs = PointerArray(env);

  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argPtrs[0], &actions, &attr, argPtrs.data(), envPtrs.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The parent's write end must be closed, or read would never see end of file.
  if (pipeFds[1] >= 0) close(pipeFds[1]);
  if (rc != 0) {
    if (pipeFds[0] >= 0) close(pipeFds[0]);
    return result;
  }
  result.started = true;
  WaitForChild(pid, pipeFds[0], options, result);
  return result;
}

bool ProgramAvailable(const std::string &program) {
  if (program.empty()) return false;
  // A path with a slash is only checked for execute permission.
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char *path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // An empty PATH element means the current folder, and the loop's <= also visits the empty
    // element after a trailing colon.
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + program;
    struct stat st;
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}
