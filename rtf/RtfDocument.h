#pragma once
// The RTF document built from the intermediate XML, page by page.

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "rtf/RtfFont.h"
#include "rtf/RtfShpObject.h"

class CRtfPage;
class CRtfXmlParse;
class CRtfDocument;
struct TDocumentInfo;

// Layout modes of the text.
enum LayoutMode : uint8_t {
  kLayoutFlowing = 0,  // "Flowing Text"
  kLayoutFrames = 1,   // "Text in Texts"
  kLayoutStyled = 2,   // "Text with Styles"
  kLayoutPlain = 3     // "Plain Text"
};

// The RTF output file. Line feeds are written as CR LF, the line end of the
// RTF files this program has always written.
class CRtfFile {
public:
  explicit CRtfFile(CRtfDocument *doc);
  virtual ~CRtfFile();  // writes the closing brace when the file was opened
  CRtfFile(const CRtfFile &) = delete;
  CRtfFile &operator=(const CRtfFile &) = delete;

  bool Open(const std::string &path);
  bool Write(const std::string &text);
  bool WriteHeader();
  // The header text: font and colour tables, document information, view settings.
  std::string HeaderText() const;
  // "\froman", "\fswiss", ... for a face name; empty when the face is not known.
  std::string FamilyKeyword(const std::string &fontName) const;

  uint8_t m_bHeaderWritten = 0;
  CRtfDocument *m_pDocument;
  uint8_t m_bPageWritten = 0;
  uint8_t m_bOpened = 0;
  std::FILE *m_pFile = nullptr;
  std::map<std::string, std::string> m_familyKeywords;
};

class CRtfDocument {
public:
  // Reads the head and the font specifications of the XML; null when the file
  // cannot be read.
  static std::unique_ptr<CRtfDocument> CreateFromXml(const std::string &xmlPath);
  // A document without a reader (its output is "local.rtf" unless set).
  CRtfDocument();
  virtual ~CRtfDocument();
  CRtfDocument(const CRtfDocument &) = delete;
  CRtfDocument &operator=(const CRtfDocument &) = delete;

  // Creates the RTF file named by slot 5 of the current job's record and writes the header.
  bool OpenOutput();
  void SetLayoutMode(uint8_t mode);
  bool ReadPage(int page);
  void AddPageGraphics(TPageGraphics &graphics);
  // flags: 1 first page of the range, 2 last page of the range.
  bool WritePage(int flags);

  // The RTF of the current page (the text WritePage writes); the page stays.
  std::string PageText(int flags);
  void SetOutputPath(const std::string &path) { m_strOutputPath = path; }
  const std::string &OutputPath() const { return m_strOutputPath; }
  void SetInfo(const TDocumentInfo &info);
  uint8_t LayoutMode() const { return m_nLayoutMode; }

  CRtfPage *CurrentPage() const { return m_pCurPage.get(); }
  CRtfFontTable &FontTable() { return m_fontTable; }
  const CRtfFontTable &FontTable() const { return m_fontTable; }
  CRtfColorTable &ColorTable() { return m_colorTable; }
  const CRtfColorTable &ColorTable() const { return m_colorTable; }
  // Internal link targets start with this (the intermediate file's path).
  std::string LinkBase() const;
  // Whether a page has been written to the output file.
  bool PageWritten() const { return m_pFile && m_pFile->m_bPageWritten; }

  std::string m_strAuthor, m_strKeywords, m_strDate, m_strSubject;
  int m_nPageNumber = 0;
  CRect m_rcPrevPage;
  uint8_t m_nPrevPageFlags = 0;

private:
  explicit CRtfDocument(std::unique_ptr<CRtfXmlParse> reader);
  std::string PageSetup(const CRtfPage &page) const;
  std::string PageContent(CRtfPage &page, bool lastPage);

  std::unique_ptr<CRtfPage> m_pCurPage;
  std::unique_ptr<CRtfXmlParse> m_pReader;
  std::unique_ptr<CRtfFile> m_pFile;
  CRtfColorTable m_colorTable;
  CRtfFontTable m_fontTable;
  std::string m_strOutputPath;
  uint8_t m_nLayoutMode = kLayoutFlowing;
  // A section header holding drawings has been written: later pages inherit it.
  uint8_t m_bDrawingsHeaderWritten = 0;
};
