// Writing one captured page: font specifications, margin and text elements.

#include <charconv>
#include <climits>
#include <cstdio>

#include "pdf2xml/HtmlTextPage.h"
#include "pdf2xml/HtmlXmlText.h"

namespace {

// Consecutive runs merged into one text element.
class TextElementBuilder {
public:
  // Appends to out, held by reference along with links, so both must outlive the builder. m_pFirst
  // points into the page's run list, which must not change while an element is open.
  TextElementBuilder(const HtmlLinkList &links, std::string &out) : m_links(links), m_out(out) {}

  // Starts a new element at run, taking its top, left, height and font from it. The data tag is
  // copied because the reference DataTagCache hands out is rewritten on the next differing run. A
  // run inside a link begins the content with that link's start marker.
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
    // All tests use rounded pixels, and the run must start at Left()+Width(), which includes the
    // +1. For an element from 100.2 to 149.6, Width is 49+1=50, so the next run's xMin must round
    // to 150. The sum is taken in long long so a saturated width cannot overflow.
    return dataTag == prevDataTag && HtmlRound(run.yMin) == Top() && run.fontId == m_pFirst->fontId &&
           HtmlRound(run.yMax - run.yMin) == Height() &&
           HtmlRound(run.xMin) == static_cast<long long>(Left()) + Width();
  }

  // Extends the right edge. Once a linked element meets an unlinked run, the link is closed and
  // m_nLink set to -1, so the end marker is written at most once.
  void Join(const HtmlTextRun &run) {
    m_dRight = run.xMax;
    if (m_nLink >= 0 && run.link < 0) {
      m_strContent += g_szHtmlLinkEnd;
      m_nLink = -1;
    }
    m_strContent += run.converted;
  }

  // Every attribute comes from the first run except Width, which also uses the right edge of the
  // last joined run.
  void Close() {
    if (m_nLink >= 0) m_strContent += g_szHtmlLinkEnd;
    m_nLink = -1;
    // Plain decimal integers: the same bytes as "%d", without printf's cost
    // on pages of thousands of elements.
    m_out += "<text top=\"";
    AppendInt(Top());
    m_out += "\" left=\"";
    AppendInt(Left());
    m_out += "\" width=\"";
    AppendInt(Width());
    m_out += "\" height=\"";
    AppendInt(Height());
    m_out += "\" font=\"";
    AppendInt(m_pFirst->fontId);
    m_out += "\" direction=\"";
    AppendInt(m_pFirst->direction);
    m_out += "\" toc=\"0\" Angle=\"0\">\n";
    m_out += m_strDataTag;
    m_out += m_strContent;
    m_out += "\n</text>\n";
  }

private:
  // Sixteen bytes hold the decimal text of any int, sign included.
  void AppendInt(int value) {
    char buf[16];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, result.ptr);
  }

  int Top() const { return HtmlRound(m_pFirst->yMin); }
  int Left() const { return HtmlRound(m_pFirst->xMin); }
  int Height() const { return HtmlRound(m_pFirst->yMax - m_pFirst->yMin); }
  int Width() const {
    int span = HtmlRound(m_dRight - m_pFirst->xMin);
    return span == INT_MAX ? span : span + 1; // absurd coordinates stay in range
  }

  const HtmlLinkList &m_links;
  std::string &m_out;
  const HtmlTextRun *m_pFirst = nullptr;
  double m_dRight = 0;
  std::string m_strDataTag;
  std::string m_strContent;
  int m_nLink = -1;
};

// Neighbouring runs nearly always share their text state: print a data tag
// only when the state differs from the previous run's.
class DataTagCache {
public:
  // Rebuilds the tag only when some field of the key differs from the previous call's. The
  // returned reference stays valid until a later call rebuilds it.
  const std::string &TagFor(const HtmlTextRun &run, unsigned style) {
    const Key key{run.cSpace, run.wSpace, run.hScal, run.cRise, run.cLeading, style};
    if (!m_bValid || !(key == m_key)) {
      m_strTag = HtmlDataTag(run, style);
      m_key = key;
      m_bValid = true;
    }
    return m_strTag;
  }

private:
  struct Key {
    double cSpace, wSpace, hScal, cRise, cLeading;
    unsigned style;
    bool operator==(const Key &) const = default;
  };
  Key m_key{};
  bool m_bValid = false;
  std::string m_strTag;
};

} // namespace

// Fills converted and link, which Open and Join read, so it runs first in DumpBody.
void HtmlTextPage::PrepareRuns(const UnicodeMap *textMap) {
  for (HtmlTextRun &run : m_runs) {
    run.converted = HtmlConvertText(run.text.data(), run.Length(), textMap);
    run.link = m_links.FindLink(run.xMin, run.yMin, run.xMax, run.yMax);
  }
}

void HtmlTextPage::DumpBody(FILE *file, const UnicodeMap *textMap) {
  PrepareRuns(textMap);
  // Only fonts added since m_nFontMarker, set at page start or by the previous dump, are written,
  // so each specification appears once in the output.
  for (int i = m_nFontMarker; i < m_fonts.Size(); ++i) {
    std::string line = "\t" + m_fonts.FontSpec(i) + "\n";
    std::fputs(line.c_str(), file);
  }
  m_nFontMarker = m_fonts.Size();
  // A page without runs gets its font lines but no margin or text elements.
  if (m_runs.empty()) return;

  auto styleOf = [this](const HtmlTextRun &run) {
    // A font id outside the list gets style 0.
    return run.fontId < m_fonts.Size() ? m_fonts.Get(run.fontId).StyleCode() : 0u;
  };

  // The member buffer keeps its capacity from page to page. Elements are collected here rather
  // than written at once because the margin line, which must come first, depends on extremes known
  // only after the last run.
  std::string &elements = m_strElements;
  elements.clear();
  TextElementBuilder element(m_links, elements);
  const HtmlTextRun &first = m_runs.front();
  // Seeded from the first run so the min and max start from real coordinates rather than zero.
  HtmlPageExtremes ext{first.xMin, first.yMin, first.xMax, first.yMax};
  DataTagCache tags;
  std::string prevDataTag;
  for (size_t i = 0; i < m_runs.size(); ++i) {
    const HtmlTextRun &run = m_runs[i];
    const std::string &dataTag = tags.TagFor(run, styleOf(run));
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
    // Copied, since the next TagFor call may overwrite the string dataTag refers to.
    prevDataTag = dataTag;
  }
  // The last element is still open after the loop.
  element.Close();

  std::fputs(HtmlMarginLine(ext, m_nPageWidth, m_nPageHeight).c_str(), file);
  std::fwrite(elements.data(), 1, elements.size(), file);
}
