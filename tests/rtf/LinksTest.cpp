#include <gtest/gtest.h>

#include "rtf/RtfLinks.h"

namespace {

const std::string kSee = "see <#dsAnchor#T~dsAnchor#>here</~dsAnchor#> now";

TEST(Links, FieldAndPlainForms) {
  EXPECT_EQ(ResolveLinks(kSee, ""), "see {\\field{\\*\\fldinst{HYPERLINK \"T\"}}{\\fldrslt {here}}} now");
  EXPECT_EQ(StripLinks(kSee), "see here now");
}

TEST(Links, LinkBaseIsCutFromInternalTargets) {
  const std::string base = "/tmp/job/doc.xml";
  EXPECT_EQ(ResolveLinks("a<#dsAnchor#" + base + "~dsAnchor#>b</~dsAnchor#>", base), "ab");
  EXPECT_EQ(ResolveLinks("a<#dsAnchor#" + base + "#3~dsAnchor#>b</~dsAnchor#>", base),
            "a{\\field{\\*\\fldinst{HYPERLINK \"#3\"}}{\\fldrslt {b}}}");
}

TEST(Links, MalformedAndMultipleMarkers) {
  struct Case {
    std::string in, field, plain;
  } cases[] = {
      {"no markers \\par", "no markers \\par", "no markers \\par"},
      {"", "", ""},
      // Two links, the text between them stays.
      {"<#dsAnchor#A~dsAnchor#>1</~dsAnchor#> mid <#dsAnchor#B~dsAnchor#>2</~dsAnchor#>!",
       "{\\field{\\*\\fldinst{HYPERLINK \"A\"}}{\\fldrslt {1}}} mid {\\field{\\*\\fldinst{HYPERLINK \"B\"}}{\\fldrslt {2}}}!",
       "1 mid 2!"},
      // Without separator the link is dropped with its text.
      {"x<#dsAnchor#lost</~dsAnchor#>y", "xy", "xy"},
      // An unterminated marker after a complete link stays as it stood.
      {"a<#dsAnchor#T~dsAnchor#>b</~dsAnchor#>c<#dsAnchor#U~dsAnchor#>d",
       "a{\\field{\\*\\fldinst{HYPERLINK \"T\"}}{\\fldrslt {b}}}c<#dsAnchor#U~dsAnchor#>d", "abc<#dsAnchor#U~dsAnchor#>d"},
      // Stray closing markers are deleted.
      {"a</~dsAnchor#>b", "ab", "ab"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ResolveLinks(c.in, ""), c.field) << c.in;
    EXPECT_EQ(StripLinks(c.in), c.plain) << c.in;
  }
}

}  // namespace
