#pragma once
// The user's lasting choices, kept as seven text values under one settings key.

#include <string>

// Key of the program's settings (the same path on every platform).
inline const char *const kSettingsKey = "SOFTWARE\\ZAVIdiraze2";

// The seven settings texts, by value name.
struct SettingsTexts {
  std::string docFormat;
  std::string autoOpen;
  std::string language;
  std::string logDir;
  std::string layout;
  std::string imageFilter;
  std::string preserve;
};

// The program folder with a trailing separator, default of LogDir.
std::string DefaultLogDir();

// Reads the seven values into g_para's settings texts (a missing value gives an
// empty text). False when the key does not exist; the texts stay then.
bool LoadSettingsIntoPara();
// Stores DocFormat ("rtf" or "doc"), creating the key when missing.
bool StoreDocFormat(const std::string &docFormat);
// Reads the seven stored values; false when the key does not exist.
bool ReadStoredSettings(SettingsTexts &texts);
// Writes the seven values, creating the key when missing.
bool StoreSettings(const SettingsTexts &texts);
// Copies texts into g_para's settings texts and sets its auto-open flag.
void CopySettingsToPara(const SettingsTexts &texts);
