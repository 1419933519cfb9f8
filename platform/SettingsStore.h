#pragma once
// Settings kept per key path, standing for the registry: one INI-style file per
// key under $XDG_CONFIG_HOME (or ~/.config)/kavi-pdf2word, e.g. the key
// "SOFTWARE\ZAVIdiraze2" lives in ".../kavi-pdf2word/SOFTWARE/ZAVIdiraze2.ini".

#include <map>
#include <optional>
#include <string>

class CSettingsStore {
public:
  explicit CSettingsStore(const std::string &keyPath);

  // True when the key's file exists.
  bool KeyExists() const;
  std::optional<std::string> Get(const std::string &name) const;
  // Writes the value, creating the key's file and folders; false when it cannot be written.
  bool Set(const std::string &name, const std::string &value);
  const std::string &FilePath() const { return m_strFile; }

  // Folder holding all keys; honours $XDG_CONFIG_HOME.
  static std::string RootFolder();

private:
  std::map<std::string, std::string> Load() const;
  bool Save(const std::map<std::string, std::string> &values) const;

  std::string m_strFile;
};
