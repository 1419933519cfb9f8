#pragma once
// Document-information texts: PDF text strings decoded to the Latin1 text encoding.

#include <string>

// A PDF text string (UTF-16BE with a byte-order mark, or PDFDocEncoding bytes)
// as Latin1 bytes; characters Latin1 lacks are dropped.
std::string PdfTextToLatin1(const std::string &raw);
// A PDF date "D:YYYYMMDDHHmmSS..." as "%Y-%m-%dT%H:%M:%S+00:00"; with fewer than six
// numbers the text after "D:" is returned unchanged.
std::string FormatPdfDate(const std::string &text);
