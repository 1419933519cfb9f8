#pragma once
// DOC output: the word processor (LibreOffice Writer, headless) opens the RTF
// and saves it in the Word 97 format.

#include <string>

// Per-thread guard standing for the component-model initialisation of the worker thread.
class CRtf2Doc {
public:
  CRtf2Doc() = default;
  virtual ~CRtf2Doc() = default;
};

// 1 when the document was converted, 0 when the word processor cannot be started
// or the conversion failed (the reason goes to *reason when given).
int Rtf2DocConvert(const char *rtfPath, const char *docPath, std::string *reason = nullptr);
