/*
 * Moves the seven settings texts between the settings store, the dialog's SettingsTexts and the
 * global g_para. One table of value names and member pointers drives both reading and writing, so
 * both handle the same values in the same order.
 */
#include "ui/Settings.h"

#include "driver/ConvertPara.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace {

struct ValueField {
  const char *name;
  std::string SettingsTexts::*field;
};

// The read and write loops follow this table, while CopySettingsToPara lists the members by hand.
const ValueField kValues[] = {
    {"DocFormat", &SettingsTexts::docFormat},     {"AutoOpen", &SettingsTexts::autoOpen},
    {"Language", &SettingsTexts::language},       {"LogDir", &SettingsTexts::logDir},
    {"Layout", &SettingsTexts::layout},           {"ImageFilter", &SettingsTexts::imageFilter},
    {"Preserve", &SettingsTexts::preserve},
};

}  // namespace

std::string DefaultLogDir() { return ProgramFolder() + "/"; }

bool ReadStoredSettings(SettingsTexts &texts) {
  CSettingsStore store(kSettingsKey);
  if (!store.KeyExists()) return false;
  for (const ValueField &value : kValues) texts.*value.field = store.Get(value.name).value_or("");
  return true;
}

bool StoreSettings(const SettingsTexts &texts) {
  CSettingsStore store(kSettingsKey);
  bool stored = true;
  // Set is called before the &&, so every value is attempted even after an earlier one fails.
  for (const ValueField &value : kValues) stored = store.Set(value.name, texts.*value.field) && stored;
  return stored;
}

void CopySettingsToPara(const SettingsTexts &texts) {
  g_para.m_strDocFormat = texts.docFormat;
  g_para.m_strAutoOpen = texts.autoOpen;
  g_para.m_strLanguage = texts.language;
  g_para.m_strLogDir = texts.logDir;
  g_para.m_strLayout = texts.layout;
  g_para.m_strImageFilter = texts.imageFilter;
  g_para.m_strPreserve = texts.preserve;
  // Only the exact text "Yes" sets the flag; "yes" or any other text clears it.
  g_para.m_bAutoOpen = texts.autoOpen == "Yes" ? 1 : 0;
}

bool LoadSettingsIntoPara() {
  SettingsTexts texts;
  if (!ReadStoredSettings(texts)) return false;
  CopySettingsToPara(texts);
  return true;
}

bool StoreDocFormat(const std::string &docFormat) {
  return CSettingsStore(kSettingsKey).Set("DocFormat", docFormat);
}
