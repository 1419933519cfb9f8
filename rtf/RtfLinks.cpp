/*
 * Rewrites link markers in finished RTF: Resolve walks each open-close marker pair, keeps the text
 * between pairs and passes each pair's target and text to LinkReplacement. ResolveLinks asks for
 * HYPERLINK fields, and StripLinks asks for the text alone.
 */
#include "rtf/RtfLinks.h"

#include <cstring>

#include "rtf/RtfDocument.h"
#include "rtf/RtfFormat.h"
#include "rtf/RtfText.h"

namespace {

enum class LinkForm { Field, Text };

// Leftover marker pieces are cut from the target before the prefix test. With base "a.pdf", the
// target "a.pdf#p2" becomes "#p2", and a target equal to the base leaves only the text.
std::string LinkReplacement(std::string target, const std::string &text, const std::string &base,
                            LinkForm form) {
  if (form == LinkForm::Text) return text;
  ReplaceAll(target, kLinkOpen, "");
  ReplaceAll(target, kLinkSeparator, "");
  if (!base.empty() && target.compare(0, base.size(), base) == 0) target.erase(0, base.size());
  if (target.empty()) return text;
  return Format("{\\field{\\*\\fldinst{HYPERLINK \"%s\"}}{\\fldrslt {%s}}}", target.c_str(), text.c_str());
}

std::string Resolve(const std::string &input, const std::string &base, LinkForm form) {
  if (input.empty()) return input;
  const size_t openLen = std::strlen(kLinkOpen), sepLen = std::strlen(kLinkSeparator),
               closeLen = std::strlen(kLinkClose);
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t open = input.find(kLinkOpen, pos);
    if (open == std::string::npos) break;
    // An open marker with no close marker after it ends the scan, and the tail is added below.
    size_t close = input.find(kLinkClose, open + openLen);
    if (close == std::string::npos) break;
    out.append(input, pos, open - pos);
    size_t sep = input.find(kLinkSeparator, open + openLen);
    // A link without its separator is dropped with its text.
    if (sep != std::string::npos && sep < close) {
      std::string target = input.substr(open + openLen, sep - open - openLen);
      std::string text = input.substr(sep + sepLen, close - sep - sepLen);
      out += LinkReplacement(target, text, base, form);
    }
    pos = close + closeLen;
  }
  // An empty out means no pair wrote anything, so the input is kept whole; stray close markers are
  // removed in both cases.
  if (out.empty())
    out = input;
  else
    out.append(input, pos, std::string::npos);
  ReplaceAll(out, kLinkClose, "");
  return out;
}

}  // namespace

std::string ResolveLinks(const std::string &rtf, const std::string &linkBase) {
  return Resolve(rtf, linkBase, LinkForm::Field);
}

std::string ResolveLinks(const std::string &rtf, const CRtfXmlText &item) {
  CRtfDocument *doc = item.Document();
  // Without a document the base is empty, so no prefix is cut.
  return Resolve(rtf, doc ? doc->LinkBase() : std::string(), LinkForm::Field);
}

std::string StripLinks(const std::string &rtf) { return Resolve(rtf, std::string(), LinkForm::Text); }
