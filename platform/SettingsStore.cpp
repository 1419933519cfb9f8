/*
 * Maps a key path to one INI-style file under the settings root and keeps name=value pairs in it.
 * The file path is fixed when the object is built. Get and Set each read the whole file again
 * through Load. Set writes the whole map back through Save, so comment and section lines are
 * replaced by one "[Settings]" line.
 */
#include "platform/SettingsStore.h"

#include <cstdlib>
#include <fstream>

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace {

// Key paths use "\" between their parts; each part becomes a folder, the last a file.
// Parts that could climb out of the settings folder are dropped.
std::string KeyToRelativePath(const std::string &keyPath) {
  std::string rel;
  size_t start = 0;
  // Both "\" and "/" split parts, and "<=" lets the text after the last separator count. For
  // example, "SOFTWARE\..\Z" gives "SOFTWARE", ".." and "Z", and the ".." is dropped, leaving
  // "SOFTWARE/Z".
  while (start <= keyPath.size()) {
    size_t end = keyPath.find_first_of("\\/", start);
    if (end == std::string::npos) end = keyPath.size();
    std::string part = keyPath.substr(start, end - start);
    if (!part.empty() && part != "." && part != "..") rel += (rel.empty() ? "" : "/") + part;
    start = end + 1;
  }
  // An empty key, or one made only of dropped parts, maps to "default.ini".
  return rel.empty() ? "default" : rel;
}

std::string Trim(const std::string &s) {
  size_t b = s.find_first_not_of(" \t\r");
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

}  // namespace

CSettingsStore::CSettingsStore(const std::string &keyPath)
    : m_strFile(RootFolder() + "/" + KeyToRelativePath(keyPath) + ".ini") {}

std::string CSettingsStore::RootFolder() {
  const char *xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // An empty XDG_CONFIG_HOME counts as unset; without HOME the base is relative to the current
  // folder.
  if (xdg && *xdg) base = xdg;
  else {
    const char *home = std::getenv("HOME");
    base = std::string(home ? home : ".") + "/.config";
  }
  return base + "/kavi-pdf2word";
}

bool CSettingsStore::KeyExists() const { return FileExists(m_strFile); }

std::map<std::string, std::string> CSettingsStore::Load() const {
  std::map<std::string, std::string> values;
  std::ifstream in(m_strFile);
  std::string line;
  // A missing file reads as an empty map.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first "=" splits, so values may hold "=", and a repeated name keeps its last value.
    values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return values;
}

bool CSettingsStore::Save(const std::map<std::string, std::string> &values) const {
  // Folders are created with mode 0700.
  if (!MakeFolders(FolderOf(m_strFile), 0700)) return false;
  std::string text = "[Settings]\n";
  for (const auto &[name, value] : values) text += name + "=" + value + "\n";
  // Write beside and rename, so a crash never leaves a half-written key.
  std::string temp = m_strFile + ".new";
  if (!WriteWholeFile(temp, text)) return false;
  return std::rename(temp.c_str(), m_strFile.c_str()) == 0;
}

std::optional<std::string> CSettingsStore::Get(const std::string &name) const {
  auto values = Load();
  auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool CSettingsStore::Set(const std::string &name, const std::string &value) {
  // Line breaks would split the entry; names cannot hold "=".
  if (name.empty() || name.find_first_of("=\r\n") != std::string::npos ||
      value.find_first_of("\r\n") != std::string::npos)
    return false;
  // Read, change, write back: the other names in the file are kept.
  auto values = Load();
  values[name] = value;
  return Save(values);
}
