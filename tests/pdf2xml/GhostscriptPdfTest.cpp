// A document written by Ghostscript from PostScript: standard fonts, turned
// text and a link made with pdfmark, read through the whole stage.

#include <gtest/gtest.h>

#include "ReadingStageHelper.h"

using namespace kavi_test;

namespace {

// Page 1 holds text with characters that need escaping, a bold line, a word turned 90 degrees, and
// a link over the first line made with pdfmark. Page 2 holds one line.
const char kProgram[] = R"PS(%!PS
<< /PageSize [612 792] >> setpagedevice
/Helvetica findfont 12 scalefont setfont
72 720 moveto (Fish & <Chips>) show
/Helvetica-Bold findfont 12 scalefont setfont
72 690 moveto (Bold "words") show
gsave 300 400 translate 90 rotate 0 0 moveto /Helvetica findfont 12 scalefont setfont (Upward) show grestore
[ /Rect [70 710 200 735] /Border [0 0 0] /Action << /Subtype /URI /URI (http://example.org/) >>
  /Subtype /Link /ANN pdfmark
showpage
/Times-Roman findfont 10 scalefont setfont
72 720 moveto (Second page) show
showpage
)PS";

TEST(GhostscriptPdf, TextDirectionsAndLinksSurviveTheRoundTrip) {
  std::string dir = MakeTempDir("gs");
  std::string pdf = dir + "/gsdoc.pdf";
  // The test is skipped when Ghostscript cannot make the file.
  if (!PsToPdf(kProgram, pdf)) GTEST_SKIP() << "gs could not make the fixture";
  std::string xml = ReadToXml(pdf, dir + "/gsdoc");
  ASSERT_FALSE(xml.empty());

  std::vector<TextElement> page1 = TextElements(xml, 1);
  std::string all;
  bool sawUpward = false;
  for (const TextElement &e : page1) {
    all += DataContent(e.data) + "|";
    // Text turned a quarter turn upward must be written with direction 4.
    if (DataContent(e.data) == "Upward") {
      sawUpward = true;
      EXPECT_NE(e.tag.find("direction=\"4\""), std::string::npos) << e.tag;
    }
  }
  EXPECT_TRUE(sawUpward) << all;
  // The link must wrap the first line, with &, < and > written as entities inside the markers.
  EXPECT_NE(all.find("<#dsAnchor#http://example.org/~dsAnchor#>Fish &amp; &lt;Chips&gt;</~dsAnchor#>"),
            std::string::npos)
      << all;
  // Double quotes must be written as &quot;.
  EXPECT_NE(all.find("Bold &quot;words&quot;"), std::string::npos) << all;
  // Bold text has its style in the data tag.
  for (const TextElement &e : page1) {
    // An element starting with "Bold" must carry style 1 in its data tag.
    if (DataContent(e.data).find("Bold") == 0) {
      EXPECT_NE(e.data.find("style=\"1\""), std::string::npos) << e.data;
    }
  }

  std::vector<TextElement> page2 = TextElements(xml, 2);
  // The second page must give exactly one element.
  ASSERT_EQ(page2.size(), 1u);
  EXPECT_EQ(DataContent(page2[0].data), "Second page");
}

} // namespace
