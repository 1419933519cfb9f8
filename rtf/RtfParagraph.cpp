#include "rtf/RtfParagraph.h"

#include <cstdint>

#include "rtf/RtfFormat.h"
#include "rtf/RtfLinks.h"
#include "rtf/RtfRuns.h"
#include "rtf/RtfText.h"

namespace {

// Frames are made a little larger than the text's box so that the word
// processor's own font metrics do not wrap or clip the line.
constexpr double kFrameGrowth = 1.15;

unsigned FrameLength(int units) {
  return static_cast<unsigned>(static_cast<double>(static_cast<uint32_t>(units)) * kFrameGrowth *
                               kTwipsPerUnit);
}

// Text reaching past the left or top page edge is placed at the edge.
unsigned FramePosition(int units) { return units > 0 ? static_cast<unsigned>(Twips(units)) : 0u; }

std::string OneFrame(CRtfXmlText &item) {
  const CRect &box = item.m_rcBox;
  std::string body = WriteRuns(item.m_words, 0);
  return Format("\\pard \\pvpg\\phpg\\posx%u\\posy%u\\absw%u\\absh%u\\nowrap %s\\par",
                FramePosition(box.left), FramePosition(box.top),
                FrameLength(box.Width()), FrameLength(box.Height()), body.c_str());
}

}  // namespace

std::string WriteFrame(CRtfXmlText &item) {
  std::string out = ResolveLinks(OneFrame(item), item);
  if (item.HasMergedItems())
    for (CRtfXmlText *merged : item.MergedItems()) out += ResolveLinks(OneFrame(*merged), item);
  return out;
}

std::string WriteStyledParagraph(CRtfXmlText &item) {
  std::string body = WriteRuns(item.m_words, 0);
  if (item.HasMergedItems())
    for (CRtfXmlText *merged : item.MergedItems()) body += WriteRuns(merged->m_words, 0);
  return Format("\\pard %s\\par", ResolveLinks(body, item).c_str());
}

std::string WritePlainParagraph(CRtfXmlText &item) {
  std::string body = WriteShortRuns(item.m_words);
  if (item.HasMergedItems())
    for (CRtfXmlText *merged : item.MergedItems()) body += WriteShortRuns(merged->m_words);
  return Format("\\pard %s\\par", StripLinks(body).c_str());
}
