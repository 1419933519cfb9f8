// Writing one captured page: font specifications, margin and text elements.

#include <cstdio>

#include "pdf2xml/HtmlTextPage.h"
#include "pdf2xml/HtmlXmlText.h"

namespace {

// Consecutive runs merged into one text element.
class TextElementBuilder {
public:
  TextElementBuilder(const HtmlLinkList &links, std::string &out) : m_links(links), m_out(out) {}

  void Open(const HtmlTextRun &run, const std::string &dataTag) {
    m_pFirst = &run;
    m_dRight = run.xMax;
    m_strDataTag = dataTag;
    m_nLink = run.link;
    m_strContent.clear();
    if (m_nLink >= 0) m_strContent += m_links.getLink(m_nLink).StartMarker();
    m_strContent += run.converted;
  }

  // A run continues the element when it carries the same text state,
  // font and height on the same line and starts where the element ends.
  bool Accepts(const HtmlTextRun &run, const std::string &dataTag, const std::string &prevDataTag) const {
    return dataTag == prevDataTag && HtmlRound(run.yMin) == Top() && run.fontId == m_pFirst->fontId &&
           HtmlRound(run.yMax - run.yMin) == Height() && HtmlRound(run.xMin) == Left() + Width();
  }

  void Join(const HtmlTextRun &run) {
    m_dRight = run.xMax;
    if (m_nLink >= 0 && run.link < 0) {
      m_strContent += g_szHtmlLinkEnd;
      m_nLink = -1;
    }
    m_strContent += run.converted;
  }

  void Close() {
    if (m_nLink >= 0) m_strContent += g_szHtmlLinkEnd;
    m_nLink = -1;
    char buf[256];
    int n = std::snprintf(buf, sizeof buf, "<text top=\"%d\" left=\"%d\" ", Top(), Left());
    n += std::snprintf(buf + n, sizeof buf - n, "width=\"%d\" height=\"%d\" ", Width(), Height());
    std::snprintf(buf + n, sizeof buf - n, "font=\"%d\" direction=\"%d\" toc=\"%d\" Angle=\"%d\">\n",
                  m_pFirst->fontId, m_pFirst->direction, 0, 0);
    m_out += buf;
    m_out += m_strDataTag;
    m_out += m_strContent;
    m_out += "\n</text>\n";
  }

private:
  int Top() const { return HtmlRound(m_pFirst->yMin); }
  int Left() const { return HtmlRound(m_pFirst->xMin); }
  int Height() const { return HtmlRound(m_pFirst->yMax - m_pFirst->yMin); }
  int Width() const { return HtmlRound(m_dRight - m_pFirst->xMin) + 1; }

  const HtmlLinkList &m_links;
  std::string &m_out;
  const HtmlTextRun *m_pFirst = nullptr;
  double m_dRight = 0;
  std::string m_strDataTag;
  std::string m_strContent;
  int m_nLink = -1;
};

} // namespace

void HtmlTextPage::PrepareRuns(const UnicodeMap *textMap) {
  for (HtmlTextRun &run : m_runs) {
    run.converted = HtmlConvertText(run.text.data(), run.Length(), textMap);
    run.link = m_links.FindLink(run.xMin, run.yMin, run.xMax, run.yMax);
  }
}

void HtmlTextPage::DumpBody(FILE *file, const UnicodeMap *textMap) {
  PrepareRuns(textMap);
  for (int i = m_nFontMarker; i < m_fonts.Size(); ++i) {
    std::string line = "\t" + m_fonts.FontSpec(i) + "\n";
    std::fputs(line.c_str(), file);
  }
  m_nFontMarker = m_fonts.Size();
  if (m_runs.empty()) return;

  auto styleOf = [this](const HtmlTextRun &run) {
    return run.fontId < m_fonts.Size() ? m_fonts.Get(run.fontId).StyleCode() : 0u;
  };

  std::string elements;
  TextElementBuilder element(m_links, elements);
  const HtmlTextRun &first = m_runs.front();
  HtmlPageExtremes ext{first.xMin, first.yMin, first.xMax, first.yMax};
  std::string prevDataTag;
  for (size_t i = 0; i < m_runs.size(); ++i) {
    const HtmlTextRun &run = m_runs[i];
    std::string dataTag = HtmlDataTag(run, styleOf(run));
    if (i == 0) {
      element.Open(run, dataTag);
    } else if (element.Accepts(run, dataTag, prevDataTag)) {
      element.Join(run);
    } else {
      element.Close();
      element.Open(run, dataTag);
    }
    ext.xMin = std::min(ext.xMin, run.xMin);
    ext.yMin = std::min(ext.yMin, run.yMin);
    ext.xMax = std::max(ext.xMax, run.xMax);
    ext.yMax = std::max(ext.yMax, run.yMax);
    prevDataTag = std::move(dataTag);
  }
  element.Close();

  std::fputs(HtmlMarginLine(ext, m_nPageWidth, m_nPageHeight).c_str(), file);
  std::fwrite(elements.data(), 1, elements.size(), file);
}
