/*
 * Finds a font's substitute in the map file of the folder that the settings name. The folder is
 * read under a mutex and cached until it is reset.
 */
#include "rtf/RtfFontMap.h"

#include <fstream>
#include <mutex>

#include "driver/ConvertPara.h"
#include "platform/SettingsStore.h"
#include "rtf/RtfFormat.h"

namespace {

std::mutex g_mapMutex;
std::string g_strMapFolder;  // kept once read non-empty

std::string MapFolder() {
  std::lock_guard<std::mutex> lock(g_mapMutex);
  // An empty folder is read again on every call, so a value set later is still found; a non-empty
  // one is kept until ResetFontMapFolder.
  if (g_strMapFolder.empty() && !g_strFontMapKey.empty()) {
    std::optional<std::string> folder = CSettingsStore(g_strFontMapKey).Get("DLL_FONT");
    // The registry value this stands for holds at most 260 bytes.
    if (folder && folder->size() < 260) g_strMapFolder = *folder;
  }
  return g_strMapFolder;
}

}  // namespace

std::string LookupFontMapFile(const std::string &mapPath, const std::string &name) {
  std::ifstream in(mapPath);
  if (!in) return std::string();
  std::string prefix = name + "=";
  std::string joined, line;
  while (std::getline(in, line)) {
    // Several lines for one name are concatenated with no separator, so a Windows '\r' must be
    // dropped first.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, prefix.size(), prefix) == 0) joined += line.substr(prefix.size());
  }
  return Trim(joined);
}

std::string FontMapSubstitute(const std::string &name) {
  std::string folder = MapFolder();
  if (folder.empty()) return std::string();
  return LookupFontMapFile(folder + "/" + kFontMapFileName, name);
}

void ResetFontMapFolder() {
  std::lock_guard<std::mutex> lock(g_mapMutex);
  g_strMapFolder.clear();
}
