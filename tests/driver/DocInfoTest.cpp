/*
 * Checks the text and date helpers. PdfTextToLatin1 turns PDF text strings into Latin-1 under the
 * global text-encoding setting, and FormatPdfDate rewrites PDF dates but returns text that is not
 * a date as given.
 */
#include <GlobalParams.h>
#include <gtest/gtest.h>

#include "driver/DocInfo.h"

TEST(DocInfo, TextStringsAreDecodedToLatin1) {
  globalParams = std::make_unique<GlobalParams>();
  globalParams->setTextEncoding("Latin1");
  const std::string utf16 = std::string("\xFE\xFF\x00H\x00\xE9\x4E\x2D\x20\x19\x00s", 12);
  EXPECT_EQ(PdfTextToLatin1(utf16), "H\xE9's");  // U+4E2D dropped, U+2019 as an apostrophe
  EXPECT_EQ(PdfTextToLatin1("Hand Title \xE9t\xE9"), "Hand Title \xE9t\xE9");
  // An embedded NUL byte is dropped and the text after it is kept.
  EXPECT_EQ(PdfTextToLatin1(std::string("a\0b", 3)), "ab");
  EXPECT_EQ(PdfTextToLatin1("\x8Dquoted\x8E \x93"), "\"quoted\" fi");  // PDFDocEncoding quotes, ligature
  globalParams.reset();
}

TEST(DocInfo, DatesAreRewrittenOrPassedThrough) {
  EXPECT_EQ(FormatPdfDate("D:20240102030405+01'00'"), "2024-01-02T03:04:05+00:00");
  EXPECT_EQ(FormatPdfDate("20231231235959Z"), "2023-12-31T23:59:59+00:00");
  // A year alone comes back without its D: prefix.
  EXPECT_EQ(FormatPdfDate("D:2024"), "2024");
  EXPECT_EQ(FormatPdfDate("yesterday"), "yesterday");
}
