/*
 * Locates the running program and its data files, and splits slash-separated paths into folder,
 * name and base name.
 */
#include "platform/Paths.h"

#include <unistd.h>

#include <climits>

#include "platform/FileSystem.h"

#ifndef KAVI_DATA_DIR
// Used when the build defines no data folder; FindDataFile looks here second.
#define KAVI_DATA_DIR "/usr/local/share/kavi-pdf2word"
#endif

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  // readlink adds no terminator, so the length it returns bounds the string.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  return FolderOf(std::string(buffer, static_cast<size_t>(n)));
}

std::string FindDataFile(const std::string &name) {
  std::string beside = ProgramFolder() + "/" + name;
  if (FileExists(beside)) return beside;
  std::string installed = std::string(KAVI_DATA_DIR) + "/" + name;
  if (FileExists(installed)) return installed;
  return beside;
}

std::string FolderOf(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a" gives "/", a name with no slash gives ".", and "/x/y/z" gives "/x/y".
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FileNameOf(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string BaseNameOf(const std::string &path) {
  // The name is taken first, so a dot in a folder name never cuts the path.
  std::string name = FileNameOf(path);
  size_t dot = name.rfind('.');
  // A name whose only dot is its first character yields an empty string.
  return dot == std::string::npos ? name : name.substr(0, dot);
}
