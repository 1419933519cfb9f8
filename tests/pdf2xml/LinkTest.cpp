// Link annotations of a page become anchor markers around the linked text.

#include <gtest/gtest.h>

#include "ReadingStageHelper.h"

using namespace kavi_test;

namespace {

std::string LinkAnnot(const std::string &rect, const std::string &action) {
  return "<< /Type /Annot /Subtype /Link /Rect " + rect + " /Border [0 0 0] " + action + " >>";
}

std::string Ref(int obj) { return std::to_string(obj) + " 0 R"; }

std::vector<std::string> Contents(const std::string &xml, int page) {
  std::vector<std::string> contents;
  for (const TextElement &e : TextElements(xml, page)) contents.push_back(DataContent(e.data));
  return contents;
}

// One page of text lines 30 points apart from y = 720 down, each drawn as
// one string, with the link annotations in the given order; the page
// object numbers are known before the links are added.
struct LinkedPdf {
  TestPdf pdf;
  int page1 = 0, page2 = 0;

  LinkedPdf(const std::vector<std::string> &lines, const std::vector<std::string> &annots) {
    int n = pdf.ObjectCount();
    page1 = n + 2;
    page2 = n + 4;
    std::string refs = "/Annots [";
    for (size_t i = 0; i < annots.size(); ++i) refs += Ref(n + 5 + static_cast<int>(i)) + " ";
    refs += "]";
    std::string content = "BT /F1 12 Tf 72 720 Td 30 TL";
    for (const std::string &line : lines) content += " (" + line + ") Tj T*";
    content += " ET";
    pdf.AddPage(content, refs);
    pdf.AddPage("BT /F1 12 Tf 72 720 Td (two) Tj ET");
    for (const std::string &annot : annots) pdf.AddObject(annot);
  }
};

class Links : public ::testing::Test {
protected:
  void SetUp() override { m_dir = MakeTempDir("links"); }

  std::string Read(const TestPdf &pdf, bool withLinks = true) {
    std::string path = m_dir + "/report.pdf";
    pdf.Write(path);
    return ReadToXml(path, m_dir + "/report", withLinks);
  }

  std::string m_dir;
};

TEST_F(Links, EachActionGivesItsDestination) {
  int page2 = TestPdf().ObjectCount() + 4;
  LinkedPdf doc({"AB CD", "EF", "GH", "IJ", "KL", "MN", "OP"},
                {
                    LinkAnnot("[70 715 200 730]", "/A << /S /URI /URI (http://example.org/a?b=1&c) >>"),
                    LinkAnnot("[70 685 200 700]", "/A << /S /GoTo /D [" + Ref(page2) + " /Fit] >>"),
                    LinkAnnot("[70 655 200 670]", "/A << /S /GoTo /D (sec2) >>"),
                    LinkAnnot("[70 625 200 640]", "/A << /S /Launch /F (notes.txt) >>"),
                    LinkAnnot("[70 595 200 610]", "/A << /S /GoToR /F (other.pdf) /D [4 /Fit] >>"),
                    LinkAnnot("[70 565 200 580]", "/Dest [" + Ref(page2) + " /XYZ 0 0 0]"),
                });
  doc.pdf.SetCatalogExtra("/Dests << /sec2 [" + Ref(page2) + " /Fit] >>");
  ASSERT_EQ(doc.page2, page2);
  EXPECT_EQ(Contents(Read(doc.pdf), 1),
            (std::vector<std::string>{
                "<#dsAnchor#http://example.org/a?b=1&c~dsAnchor#>AB CD</~dsAnchor#>",
                "<#dsAnchor#report.xml#2~dsAnchor#>EF</~dsAnchor#>",
                "<#dsAnchor#report.xml#2~dsAnchor#>GH</~dsAnchor#>",
                "<#dsAnchor#~dsAnchor#>IJ</~dsAnchor#>",
                "<#dsAnchor#other.pdf~dsAnchor#>KL</~dsAnchor#>",
                "<#dsAnchor#report.xml#2~dsAnchor#>MN</~dsAnchor#>",
                "OP",
            }));
}

TEST_F(Links, WithoutALinkSourceNoMarkersAreWritten) {
  LinkedPdf doc({"AB"}, {LinkAnnot("[70 715 200 730]", "/A << /S /URI /URI (http://x/) >>")});
  EXPECT_EQ(Contents(Read(doc.pdf, false), 1), (std::vector<std::string>{"AB"}));
}

TEST_F(Links, FirstOfOverlappingLinksWins) {
  // Line 1 (y 720) lies in both links; its run spans pixels 95.1..111.7,
  // middle 103.4. Line 2 (y 690) reaches only the second link.
  LinkedPdf doc({"AB", "CD"}, {
                                  LinkAnnot("[70 705 200 740]", "/A << /S /URI /URI (first) >>"),
                                  LinkAnnot("[70 670 200 740]", "/A << /S /URI /URI (second) >>"),
                              });
  EXPECT_EQ(Contents(Read(doc.pdf), 1), (std::vector<std::string>{"<#dsAnchor#first~dsAnchor#>AB</~dsAnchor#>",
                                                                    "<#dsAnchor#second~dsAnchor#>CD</~dsAnchor#>"}));
}

TEST_F(Links, MarkersInAMergedElement) {
  // "AB" then "CD" starting where the written element of "AB" ends: one
  // element. A link over "AB" only closes before "CD"; a link over "CD"
  // only is not marked inside an element that started without it.
  auto page = [](const std::string &rect) {
    TestPdf pdf;
    int n = pdf.ObjectCount();
    pdf.AddPage("BT /F1 12 Tf 72 720 Td (AB) Tj ET BT /F1 12 Tf 88.667 720 Td (CD) Tj ET",
                "/Annots [" + Ref(n + 3) + "]");
    pdf.AddObject(LinkAnnot(rect, "/A << /S /URI /URI (u) >>"));
    return pdf;
  };
  EXPECT_EQ(Contents(Read(page("[70 715 86 730]")), 1),
            (std::vector<std::string>{"<#dsAnchor#u~dsAnchor#>AB</~dsAnchor#>CD"}));
  EXPECT_EQ(Contents(Read(page("[90 715 120 730]")), 1), (std::vector<std::string>{"ABCD"}));
  EXPECT_EQ(Contents(Read(page("[70 715 120 730]")), 1),
            (std::vector<std::string>{"<#dsAnchor#u~dsAnchor#>ABCD</~dsAnchor#>"}));
}

TEST_F(Links, LinksDoNotCarryOverToTheNextPage) {
  LinkedPdf doc({"AB"}, {LinkAnnot("[70 700 200 740]", "/A << /S /URI /URI (u) >>")});
  std::string xml = Read(doc.pdf);
  EXPECT_EQ(Contents(xml, 1), (std::vector<std::string>{"<#dsAnchor#u~dsAnchor#>AB</~dsAnchor#>"}));
  EXPECT_EQ(Contents(xml, 2), (std::vector<std::string>{"two"})); // same place on page 2
}

} // namespace
