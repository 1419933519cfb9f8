#pragma once
// The family table: PostScript and display names of fonts mapped to the family
// names that word processors know. It is read from "font-families.tsv" (one
// "key<TAB>family" pair per line) beside the program or in its data folder.

#include <string>
#include <utility>
#include <vector>

inline constexpr const char *kFamilyTableFile = "font-families.tsv";

using TFamilyTable = std::vector<std::pair<std::string, std::string>>;

// Parses the file's text; the first entry is always ("", "Times New Roman").
TFamilyTable ParseFamilyTable(const std::string &text);
// The table of the program, loaded once.
const TFamilyTable &FamilyTable();
// Scans the table from its last entry to its first; the first key found inside
// the value gives the family. An empty value stays empty.
std::string LookupFamily(const TFamilyTable &table, const std::string &value);
