#pragma once
// The user's font substitution map: "xml2rtffont.map" in the folder that the
// settings value "DLL_FONT" names, lines of the form name=substitute.

#include <string>

inline constexpr const char *kFontMapFileName = "xml2rtffont.map";

// The substitute for a font name, empty when there is none.
std::string FontMapSubstitute(const std::string &name);
// The same lookup in a given map file: every line starting with "name=" adds
// the rest of its line; the joined text is trimmed.
std::string LookupFontMapFile(const std::string &mapPath, const std::string &name);
// Forgets the folder read from the settings (tests change the settings).
void ResetFontMapFolder();
