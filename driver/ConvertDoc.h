#pragma once
// One conversion job: the work folder, the private copy of the PDF, the open
// document, and the order in which the stages run.

#include <cstdint>
#include <memory>
#include <string>

#include "driver/ConvertPara.h"

class PDFDoc;
class Dict;

// Results of the conversion stages.
enum ConvertResult {
  kConvertOk = 0,
  kConvertCannotOpen = 49,    // PDF cannot be opened, or no RTF document from the XML
  kConvertCannotWrite = 50,   // RTF output file cannot be opened
  kConvertPageFailed = 51     // a page cannot be read or written
};

// Position flags handed to the RTF document's page writer.
enum PagePosition { kFirstPageOfRange = 1, kLastPageOfRange = 2 };

class CConvertDoc {
public:
  struct PageCountJob {};

  CConvertDoc(CConvertPara *para, const char *ownerPassword);
  CConvertDoc(PageCountJob, const char *pdfPath, const char *ownerPassword);
  virtual ~CConvertDoc();

  CConvertDoc(const CConvertDoc &) = delete;
  CConvertDoc &operator=(const CConvertDoc &) = delete;

  std::unique_ptr<PDFDoc> OpenPdf(const char *ownerPassword);
  int GetPageCount();
  int ReadTextToXml(int firstPage, int lastPage, const char *imageType);
  int ConvertFlowingText();
  int ConvertStyledText();
  int ConvertGraphicsOnly();
  int FilterPageGraphics(int page, const char *imageDevice);
  bool IsPageSelected(int page) const;
  void CleanTempDir();

  CConvertPara *m_pPara = nullptr;
  double m_dScale = 1.5;
  std::unique_ptr<PDFDoc> m_pPdfDoc;
  std::string m_strTempDir;
  std::string m_strBaseName;
  int32_t m_nRotation = 0;
  const char *m_pszOwnerPassword = nullptr;
  int m_nOpenError = 0;  // the library's error code of the last failed open (errEncrypted, ...)

private:
  int ConvertText(bool withGraphics);
  bool IsPageToConvert(int page) const;
  int PagePositionFlags(int page) const;
  void ReportPageStart(int page);
  bool OpenValidPdf();
  void KeepIntermediate();
  void ReleasePdf();
};

// Entry points for the user interface and the command line.
// Returns the result of the stages (0, 49, 50 or 51); *openError receives the
// library's error code when the PDF could not be opened.
int Pdf2Word(CConvertPara *para, const char *ownerPassword, int *openError = nullptr);
// Page count; -1 when the document is not valid (wrong or missing password,
// damaged file), with the library's error code in *openError; 0 when the library fails.
int PdfPageCount(const char *pdfPath, const char *ownerPassword, int *openError = nullptr);

// Deletes every graphic object of the current page.
void ClearPageGraphics();
// Reads one string entry of the document information, decoded to Latin1.
std::unique_ptr<std::string> GetInfoString(Dict *info, const char *key);
// Reads a date entry and rewrites it as "%Y-%m-%dT%H:%M:%S+00:00".
std::unique_ptr<std::string> GetInfoDate(Dict *info, const char *key);
