#include "pdf2xml/HtmlTextPage.h"

#include <algorithm>
#include <cmath>

#include <GfxFont.h>
#include <GfxState.h>

#include "pdf2xml/HtmlXmlText.h"

int HtmlDirectionCode(const GfxState *state, Unicode u) {
  if (u >= 0x0590 && u <= 0x05ff) return kDirRightToLeft;
  if (!state) return kDirLeftToRight;

  const double *tm = state->getTextMat();
  auto significant = [](double v) { return std::fabs(v) < 0.001 ? 0.0 : v; };
  double a = significant(tm[0]), b = significant(tm[1]), c = significant(tm[2]), d = significant(tm[3]);
  int dir = kDirLeftToRight;
  if (b > 0 && c < 0)
    dir = kDirUp;
  else if (b < 0 && c > 0)
    dir = kDirDown;
  else if (a < 0 && d < 0)
    dir = kDirRightToLeft;

  // A page turned by the transformation alone still reads upward.
  const double *ctm = state->getCTM();
  if (dir == kDirLeftToRight && ctm[0] == 0 && ctm[3] == 0 && ctm[1] < 0 && ctm[2] < 0) dir = kDirUp;
  return dir;
}

void HtmlTextRun::AddChar(const GfxState *state, double x, double w, Unicode u) {
  if (direction == kDirNone) direction = HtmlDirectionCode(state, u);
  // Most runs are a word or a line: start with room for 16 characters,
  // then grow geometrically so that one endless string stays linear.
  if (text.capacity() == 0) {
    text.reserve(16);
    xRight.reserve(16);
  }
  text.push_back(u);
  xRight.push_back(x + w);
  if (text.size() == 1) xMin = x;
  xMax = x + w;
}

void HtmlTextPage::StartPage(const GfxState *state) {
  m_pCurRun.reset();
  // The run storage keeps its capacity: bounded by the largest page, and
  // not handed back to the system and faulted in again for every page.
  m_runs.clear();
  m_nFontMarker = m_fonts.Size();
  m_links.Clear();
  m_nPageWidth = state ? HtmlTrunc(state->getPageWidth()) : 0;
  m_nPageHeight = state ? HtmlTrunc(state->getPageHeight()) : 0;
  m_nRotation = state ? state->getRotate() : 0;
  m_nPageTop = m_nPageLeft = 0;
}

namespace {

// Type 3 glyph spaces are arbitrary: scale by the width of "m" (0.6 em in
// a regular text font) and by the font matrix's aspect.
double Type3FontSize(GfxFont *font, double size) {
  auto *font8 = static_cast<Gfx8BitFont *>(font);
  for (int code = 0; code < 256; ++code) {
    const char *name = font8->getCharName(code);
    if (name && std::string_view(name) == "m") {
      double width = font8->getWidth(static_cast<unsigned char>(code));
      if (width != 0) size *= width / 0.6;
      break;
    }
  }
  const double *fm = font->getFontMatrix();
  if (fm[0] != 0) size *= std::fabs(fm[3] / fm[0]);
  return size;
}

} // namespace

void HtmlTextPage::UpdateFont(GfxState *state) {
  m_dFontSize = state->getTransformedFontSize();
  const std::shared_ptr<GfxFont> &font = state->getFont();
  if (font && font->getType() == fontType3) m_dFontSize = Type3FontSize(font.get(), m_dFontSize);
}

void HtmlTextPage::NewRun(GfxState *state) {
  auto run = std::make_unique<HtmlTextRun>();
  const double fs = m_dFontSize;
  run->cSpace = state->getCharSpace();
  run->wSpace = state->getWordSpace();
  run->hScal = state->getHorizScaling();
  run->cLeading = state->getLeading();
  run->cRise = state->getRise();

  double x, y;
  state->transform(state->getCurX(), state->getCurY(), &x, &y);
  const std::shared_ptr<GfxFont> &font = state->getFont();
  if (font) {
    // The size operand of Tf; when the text matrix carries the size the
    // operand is 1 or less and the rendered size stands in.
    int size = HtmlTrunc(std::ceil(state->getFontSize()));
    if (size <= 1) size = HtmlTrunc(std::floor(0.7 * fs));
    run->yMin = y - font->getAscent() * fs;
    run->yMax = y - font->getDescent() * fs;
    const std::optional<std::string> &name = font->getName();
    GfxRGB rgb;
    state->getFillRGB(&rgb);
    run->fontId = FontId(name ? name->c_str() : g_szHtmlDefaultFamily, size, rgb);
  } else {
    run->yMin = y - 0.95 * fs;
    run->yMax = y + 0.35 * fs;
    run->fontId = 0;
  }
  if (run->yMin == run->yMax) {
    run->yMin = y;
    run->yMax = y + 1;
  }
  m_pCurRun = std::move(run);
}

int HtmlTextPage::FontId(const char *name, int size, const GfxRGB &rgb) {
  LastFont &last = m_lastFont;
  if (last.id >= 0 && last.size == size && last.r == rgb.r && last.g == rgb.g && last.b == rgb.b && last.name == name)
    return last.id;
  last = {name, size, rgb.r, rgb.g, rgb.b, m_fonts.AddFont(HtmlFont(name, size, rgb.r, rgb.g, rgb.b))};
  return last.id;
}

void HtmlTextPage::BeginString(GfxState *state) { NewRun(state); }

void HtmlTextPage::AddChar(GfxState *state, double x, double y, double dx, double dy, const Unicode *u, int uLen) {
  if ((state->getRender() & 3) == 3) return; // invisible text
  if (uLen <= 0 || !u) return;               // nothing to write for it

  double x1, y1;
  state->transform(x, y, &x1, &y1);

  int dir = HtmlDirectionCode(state, u[0]);
  if (!m_pCurRun) NewRun(state);
  HtmlTextRun *run = m_pCurRun.get();
  const bool gap = run->Length() > 0 && std::fabs(x1 - run->xRight.back()) > 0.1 * (run->yMax - run->yMin);
  if (dir != run->direction || gap) {
    EndString();
    NewRun(state);
    run = m_pCurRun.get();
  }

  // The character spacing is not part of the glyph's width.
  double csx, csy;
  state->textTransformDelta(state->getCharSpace() * state->getHorizScaling(), 0, &csx, &csy);
  double w, h;
  state->transformDelta(dx - csx, dy - csy, &w, &h);
  w /= uLen;
  h /= uLen;
  for (int i = 0; i < uLen; ++i) run->AddChar(state, x1 + i * w, w, u[i]);
}

void HtmlTextPage::EndString() {
  if (!m_pCurRun) return;
  std::unique_ptr<HtmlTextRun> run = std::move(m_pCurRun);
  if (run->Length() == 0) return;
  // Right-to-left text is drawn in visual order; store it in reading order.
  if (run->direction == kDirRightToLeft && run->Length() > 1) std::reverse(run->text.begin(), run->text.end());
  m_runs.push_back(std::move(*run));
}
