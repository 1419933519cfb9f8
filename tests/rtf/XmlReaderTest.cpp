/*
 * Reads the intermediate XML through CRtfDocument and CRtfXmlParse. It checks the head information
 * and the font and colour tables, page boxes and margins, and items with their words and
 * attributes. It also checks the page order rules and that damaged files are rejected.
 */
#include <gtest/gtest.h>

#include "rtf/RtfDocument.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfRuns.h"
#include "rtf/RtfXmlParse.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

std::string ItemTexts(CRtfPage &page) {
  std::string out;
  // A page without text lists gives an empty string before FirstList is reached. Otherwise each
  // item of the first list adds its plain text in brackets.
  if (!page.HasTextLists()) return out;
  for (CRtfXmlText *item : page.FirstList()) out += "[" + GetPlainText(item->m_words) + "]";
  return out;
}

TEST(XmlReader, HeadFontsAndInformation) {
  auto doc = CRtfDocument::CreateFromXml(TestData("one-page.xml"));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->m_strAuthor, "John");  // values keep their first word
  EXPECT_EQ(doc->m_strKeywords, "kw");
  EXPECT_EQ(doc->m_strDate, "2007-12-31T23:59:59+00:00");
  EXPECT_EQ(doc->m_strSubject, "");
  EXPECT_EQ(doc->FontTable().NumberForId(0), 1);  // ABCDEF+Arial,Bold is Arial
  EXPECT_EQ(doc->FontTable().EntryForNumber(1)->m_strName, "Arial");
  EXPECT_EQ(doc->FontTable().NumberForId(1), 0);  // Times-Roman is the default face
  EXPECT_EQ(doc->ColorTable().Count(), 2);
  EXPECT_EQ(doc->LinkBase(), TestData("one-page.xml"));
}

TEST(XmlReader, RunsDecodeEntitiesEscapeBracesAndTakeTheFont) {
  auto doc = CRtfDocument::CreateFromXml(TestData("one-page.xml"));
  ASSERT_TRUE(doc);
  ASSERT_TRUE(doc->ReadPage(1));
  CRtfPage *page = doc->CurrentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_rcPage, CRect(0, 0, 918, 1188));
  EXPECT_EQ(page->m_rcMargin, CRect(50, 50, 10, 10));
  // Entities are decoded, anchors stay in the word text as written, and braces come back escaped.
  EXPECT_EQ(ItemTexts(*page), "[Tom & Jerry][see <#dsAnchor#http://example.com/~dsAnchor#>here</~dsAnchor#> a\\{b\\}]");
  CRtfXmlText *first = page->FirstList().First();
  EXPECT_EQ(first->m_rcBox, CRect(108, 108, 308, 128));
  EXPECT_EQ(first->m_nFontSize, 12);
  EXPECT_EQ(first->m_nColorIndex, 1);
  TRtfWord *word = first->m_words.First();
  EXPECT_EQ(word->m_nFontNumber, 1);
  EXPECT_EQ(word->m_nStyle, 1);
  EXPECT_EQ(word->m_nHorzScale, 100);
  EXPECT_EQ(first->m_pPage, page);
}

TEST(XmlReader, PageLimitsMissingPagesAndUnrecognisedLines) {
  auto doc = CRtfDocument::CreateFromXml(TestData("pages-1-2-4.xml"));
  ASSERT_TRUE(doc);
  doc->SetLayoutMode(kLayoutFrames);
  ASSERT_TRUE(doc->ReadPage(1));
  EXPECT_EQ(doc->CurrentPage()->m_rcPage, CRect(0, 0, 2375, 2375));
  EXPECT_EQ(doc->CurrentPage()->m_rcMargin, CRect(50, 50, 50, 10));  // -5 and 2^32-5 become 50
  EXPECT_EQ(ItemTexts(*doc->CurrentPage()), "[page one]");
  doc->WritePage(1);

  ASSERT_TRUE(doc->ReadPage(2));
  // The indented text line is not an element; the item of blank runs is dropped.
  EXPECT_EQ(ItemTexts(*doc->CurrentPage()), "[page two]");
  doc->WritePage(0);

  // Page 3 is absent from the file, yet ReadPage still succeeds and gives a page without text
  // lists.
  ASSERT_TRUE(doc->ReadPage(3));
  EXPECT_FALSE(doc->CurrentPage()->HasTextLists());
  doc->WritePage(0);
  ASSERT_TRUE(doc->ReadPage(4));
  EXPECT_EQ(ItemTexts(*doc->CurrentPage()), "[page four]");
}

TEST(XmlReader, ReadingPastTheLastPageFails) {
  auto doc = CRtfDocument::CreateFromXml(TestData("pages-1-2-4.xml"));
  ASSERT_TRUE(doc);
  ASSERT_TRUE(doc->ReadPage(1));  // makes the current page
  // A second reader on the same file works directly on the document. It may skip ahead to page 4,
  // but after that both a page past the end and an earlier page fail.
  CRtfXmlParse reader(TestData("pages-1-2-4.xml"));
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_TRUE(reader.ReadPage(*doc, 4));
  EXPECT_FALSE(reader.ReadPage(*doc, 5));
  EXPECT_FALSE(reader.ReadPage(*doc, 1));  // pages are read in increasing order only
}

TEST(XmlReader, DamagedFilesGiveNoDocument) {
  ScratchDir dir;
  // Each of these inputs gives a null document: an empty path, a missing file, a file without its
  // end line, and an empty file.
  EXPECT_FALSE(CRtfDocument::CreateFromXml(""));
  EXPECT_FALSE(CRtfDocument::CreateFromXml(dir.File("missing.xml")));
  EXPECT_FALSE(CRtfDocument::CreateFromXml(TestData("truncated.xml")));  // no end line
  WriteFile(dir.File("empty.xml"), "");
  EXPECT_FALSE(CRtfDocument::CreateFromXml(dir.File("empty.xml")));
  // A minimal file without any page is a valid, empty document.
  WriteFile(dir.File("nopage.xml"), "<pdf2xml>\n</pdf2xml>\n");
  auto doc = CRtfDocument::CreateFromXml(dir.File("nopage.xml"));
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->m_strAuthor.empty());
}

TEST(XmlReader, TextClosedByPageEndAndUnclosedText) {
  ScratchDir dir;
  WriteFile(dir.File("x.xml"),
            "<pdf2xml>\n<page pnumber=\"1\" pheight=\"100\" pwidth=\"100\">\n"
            "<text top=\"1\" left=\"1\" width=\"50\" height=\"9\" font=\"7\" direction=\"3\">\n"
            "<data hScal=\"150\" style=\"2\" cSpace=\"-012.50\">a &amp;lt; b\n"
            "</page>\n"
            "<page pnumber=\"2\">\n<text top=\"1\" left=\"1\" width=\"50\" height=\"9\">\n"
            "<data>never closed\n</pdf2xml>\n");
  auto doc = CRtfDocument::CreateFromXml(dir.File("x.xml"));
  ASSERT_TRUE(doc);
  ASSERT_TRUE(doc->ReadPage(1));
  CRtfPage *page = doc->CurrentPage();
  // Direction code 3 is 270 degrees: the item is set apart from the flow.
  ASSERT_TRUE(page->HasTextLists());
  // Items with direction 270 go to the second list rather than the first.
  ASSERT_EQ(page->SecondList().Count(), 1);
  CRtfXmlText *item = page->SecondList().First();
  EXPECT_EQ(item->m_nDirection, 270);
  EXPECT_EQ(item->m_nFontSize, 10);  // unknown font id
  TRtfWord *word = item->m_words.First();
  // The text shows two rounds of decoding: &amp;lt; ends as <. The character spacing -012.50 is
  // read as -12, with the leading zero and the fraction dropped.
  EXPECT_EQ(word->m_strText, "a < b");
  EXPECT_EQ(word->m_nHorzScale, 150);
  EXPECT_EQ(word->m_nStyle, 2);
  EXPECT_EQ(word->m_nCharSpacing, -12);
  doc->WritePage(0);
  // The end line closes the text (and is consumed), so the item is kept.
  doc->ReadPage(2);
  // Page 2 has no size attributes and its data line runs straight into the end line, yet its text
  // is read.
  EXPECT_EQ(ItemTexts(*doc->CurrentPage()), "[never closed]");
}

}  // namespace
