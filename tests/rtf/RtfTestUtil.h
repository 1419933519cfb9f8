/*
 * Test helpers: a scratch folder with a unique name that is removed with all its content on
 * destruction, whole-file reading and writing, the path of a test data file, and text items built
 * in memory with the word defaults the reader uses.
 */
#pragma once
// Helpers of the RTF tests: scratch folders and hand-built text items.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "rtf/RtfText.h"

class ScratchDir {
public:
  // Uses the preferred root only when it names an existing folder, else the system temporary
  // folder. mkdtemp replaces the XXXXXX with a unique suffix and creates the folder; if it fails,
  // the path stays empty and the destructor removes nothing.
  explicit ScratchDir(const std::string &preferredRoot = std::string()) {
    std::error_code ec;
    std::filesystem::path root = !preferredRoot.empty() && std::filesystem::is_directory(preferredRoot, ec)
                                     ? std::filesystem::path(preferredRoot)
                                     : std::filesystem::temp_directory_path();
    std::string tmpl = (root / "kavi-rtf-test-XXXXXX").string();
    m_path = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  std::string File(const std::string &name) const { return m_path + "/" + name; }
  const std::string &Path() const { return m_path; }

private:
  std::string m_path;
};

inline std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string TestData(const std::string &name) { return std::string(KAVI_TEST_DATA) + "/rtf/" + name; }

// A word as the reader makes it: size 10, colour 0, font 0, scale 100.
inline TRtfWord *MakeWord(const std::string &text, uint8_t style = 0, uint16_t size = 10) {
  auto *w = new TRtfWord();
  w->SetText(text);
  w->m_nStyle = style;
  w->m_nFontSize = size;
  return w;
}

// An item with the given box and one word per text.
inline CRtfXmlText *MakeItem(CRect box, std::initializer_list<const char *> words, uint16_t size = 10) {
  // The item is allocated on the heap and handed to the caller. Box and layout start equal, and
  // each word gets the item's font size.
  auto *item = new CRtfXmlText();
  item->m_rcBox = box;
  item->m_rcLayout = box;
  item->m_nFontSize = size;
  for (const char *w : words) item->AddWord(MakeWord(w, 0, size));
  return item;
}
