#pragma once
// Reads the intermediate file back, line by line, one page at a time. It relies
// on the writer's line layout (one start tag per line, one data run per line),
// not on an XML parser, and is tolerant: malformed lines are skipped, and a
// truncated file gives failure results.

#include <cstdio>
#include <memory>
#include <string>

class CRtfDocument;
class CRtfPage;

struct TDocumentInfo {
  std::string m_strAuthor, m_strKeywords, m_strDate, m_strSubject;
};

class CRtfXmlParse {
public:
  // Opens the file and reads the document head.
  explicit CRtfXmlParse(const std::string &xmlPath);
  virtual ~CRtfXmlParse();
  CRtfXmlParse(const CRtfXmlParse &) = delete;
  CRtfXmlParse &operator=(const CRtfXmlParse &) = delete;

  bool IsOpen() const { return m_bOpened; }
  const std::string &Path() const { return m_strPath; }
  const TDocumentInfo *Info() const { return m_pInfo.get(); }

  // Scans the whole file for font specifications; false when the file has no
  // end line or the font table refuses a font.
  bool ReadFonts(CRtfDocument &doc);
  void CopyInfo(CRtfDocument &doc) const;
  // Reads page `page` into the document's current page; pages must be asked
  // for in increasing order. False at the end of the file.
  bool ReadPage(CRtfDocument &doc, int page);

private:
  bool ReadLine(std::string &line);
  void PutBack();
  void Rewind();
  void ReadHead();
  bool ReadFontSpec(CRtfDocument &doc, const std::string &line);
  bool ReadPageHead(CRtfPage &page, const std::string &line);
  void ReadMargins(CRtfPage &page, const std::string &line);
  void ReadTextItem(CRtfDocument &doc, CRtfPage &page, const std::string &line);

  std::FILE *m_pFile = nullptr;
  long m_nLineStart = 0;
  bool m_bOpened = false;
  std::string m_strPath;
  int m_nLastPage = 0;
  std::unique_ptr<TDocumentInfo> m_pInfo;
};
