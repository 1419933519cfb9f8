#pragma once
// Link markers in finished RTF text, turned into HYPERLINK fields or into the
// link text alone.

#include <string>

class CRtfXmlText;

// Targets that start with `linkBase` (the intermediate file's path, which the
// reading stage puts before internal destinations) lose that prefix; a link
// whose target is then empty keeps only its text.
std::string ResolveLinks(const std::string &rtf, const std::string &linkBase);
// The same, with the link base of the item's document.
std::string ResolveLinks(const std::string &rtf, const CRtfXmlText &item);
std::string StripLinks(const std::string &rtf);
