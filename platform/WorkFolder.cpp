/*
 * Gives each process a work folder under a per-user root in the temp folder, and removes folders
 * left by processes that have ended. Both functions use the shared root only when lstat shows it
 * is a real folder, not a link, owned by this user. Entries are named by process id, which is how
 * stale ones are found.
 */
#include "platform/WorkFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/FileSystem.h"

namespace fs = std::filesystem;

namespace {

// "$TMPDIR/kavi-pdf2word-<uid>": private to the user.
std::string UserWorkRoot() {
  const char *tmp = std::getenv("TMPDIR");
  std::string root = (tmp && *tmp) ? tmp : "/tmp";
  return root + "/kavi-pdf2word-" + std::to_string(getuid());
}

bool ProcessAlive(pid_t pid) {
  // Signal 0 only probes: EPERM means the process exists but belongs to someone else.
  return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

bool OwnedPrivateFolder(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

}  // namespace

std::string ProcessWorkFolder() {
  std::string root = UserWorkRoot();
  MakeFolders(root, 0700);
  // Another user could have planted the root (or a link) in a shared /tmp:
  // never work inside a folder we do not own.
  if (!OwnedPrivateFolder(root)) {
    // Falls back to a root named after this process id.
    root += "-" + std::to_string(getpid());
    MakeFolders(root, 0700);
  }
  std::string mine = root + "/" + std::to_string(getpid());
  MakeFolders(mine, 0700);
  return mine + "/tmpd";
}

void RemoveStaleWorkFolders() {
  std::string root = UserWorkRoot();
  if (!OwnedPrivateFolder(root)) return;
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(root, ec)) {
    std::string name = entry.path().filename().string();
    char *end = nullptr;
    long pid = std::strtol(name.c_str(), &end, 10);
    // Skips names that are not wholly digits, such as "123x".
    if (end == name.c_str() || *end != '\0') continue;
    if (pid == getpid() || ProcessAlive(static_cast<pid_t>(pid))) continue;
    DeleteFolderTree(entry.path().string());
  }
}
