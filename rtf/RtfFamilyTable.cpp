/*
 * Builds the family table from tab-separated "key family" lines, loads the program's table once,
 * and looks a font name up by scanning for contained keys from the last entry back. The first
 * entry has an empty key, which every string contains. So with that entry, a non-empty value that
 * no other key matches gets the default family.
 */
#include "rtf/RtfFamilyTable.h"

#include <sstream>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "rtf/RtfFont.h"

TFamilyTable ParseFamilyTable(const std::string &text) {
  TFamilyTable table;
  table.emplace_back("", kDefaultFontName);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Strips the CR of CRLF lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t tab = line.find('\t');
    // Lines without a key (the default entry, comments) add nothing.
    if (tab == std::string::npos || tab == 0 || line[0] == '#') continue;
    // The family is everything after the first tab.
    table.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return table;
}

const TFamilyTable &FamilyTable() {
  static const TFamilyTable table = [] {
    std::string text;
    // A static local is built once; if the file yields no text, only the default entry remains.
    ReadWholeFile(FindDataFile(kFamilyTableFile), text);
    return ParseFamilyTable(text);
  }();
  return table;
}

std::string LookupFamily(const TFamilyTable &table, const std::string &value) {
  if (value.empty()) return value;
  // Later entries win: with keys "Arial" and then "ArialNarrow", the value "ArialNarrow-Bold"
  // meets "ArialNarrow" first.
  for (auto it = table.rbegin(); it != table.rend(); ++it)
    if (value.find(it->first) != std::string::npos) return it->second;
  return value;
}
