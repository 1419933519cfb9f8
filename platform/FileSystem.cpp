/*
 * Thin wrappers over std::filesystem and file streams that report failure as false instead of
 * throwing. Each filesystem call takes an error_code, and the stream helpers read or write whole
 * files in binary mode.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

bool FileExists(const std::string &path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IsDirectory(const std::string &path) {
  std::error_code ec;
  // Because symlink_status is used, a symbolic link to a folder does not count as a folder.
  return fs::is_directory(fs::symlink_status(path, ec));
}

bool DeleteFolderTree(const std::string &folder) {
  std::error_code ec;
  // symlink_status: a link given as the folder is removed itself, not its target.
  auto status = fs::symlink_status(folder, ec);
  // A folder that is absent, or whose status cannot be read, counts as already deleted.
  if (ec || !fs::exists(status)) return true;
  // remove_all removes symbolic links without following them.
  fs::remove_all(folder, ec);
  return !ec && !fs::exists(fs::symlink_status(folder, ec));
}

bool MakeFolders(const std::string &folder, unsigned mode) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  if (ec) return false;
  // The mode is applied to the last folder only, after creation, and chmod is not narrowed by the
  // umask as the creation is. Parent folders keep the default mode, and a folder that already
  // existed keeps its mode.
  chmod(folder.c_str(), mode);
  return true;
}

bool CopyFileReplacing(const std::string &from, const std::string &to) {
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool ReadWholeFile(const std::string &path, std::string &content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  content = buffer.str();
  return true;
}

bool WriteWholeFile(const std::string &path, const std::string &content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << content;
  // Success means the stream was still good after flushing.
  return static_cast<bool>(out.flush());
}
