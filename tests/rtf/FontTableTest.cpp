/*
 * Checks the font helpers and the tables the RTF writer builds from them: whether a face counts as
 * installed, text measuring, fitting a font size to a box, the font table's numbering, font name
 * cleaning, the family lookup table, the colour table and the font map file. Several expectations,
 * such as installed faces and measured widths, hold only with the fonts of the test machine. The
 * font map test changes process-wide state (an environment variable, a global key and a cached
 * folder) and restores it at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "driver/ConvertPara.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfFamilyTable.h"
#include "rtf/RtfFont.h"
#include "rtf/RtfFontMap.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

// Builds a font on the heap for AddFont; the test keeps no other pointer to it, and `id` is the
// number NumberForId and FontForId look it up by later.
CRtfFont *NewFont(int id, const std::string &name, int size = 12) {
  auto *f = new CRtfFont();
  f->m_nNumber = id;
  f->SetName(name);
  f->SetSize(size);
  return f;
}

// Faces served by a metric-compatible substitute count as installed, but one only a generic
// fallback would serve does not; an empty name is never installed.
TEST(Fonts, InstalledFacesIncludeMetricCompatibleSubstitutes) {
  EXPECT_TRUE(IsFontFaceInstalled("Liberation Serif"));
  EXPECT_TRUE(IsFontFaceInstalled("Times New Roman"));  // served by Liberation Serif
  EXPECT_TRUE(IsFontFaceInstalled("Arial"));
  EXPECT_TRUE(IsFontFaceInstalled("Courier New"));
  EXPECT_FALSE(IsFontFaceInstalled("Wingdings"));  // only a generic fallback exists
  EXPECT_FALSE(IsFontFaceInstalled("No Such Face Anywhere"));
  EXPECT_FALSE(IsFontFaceInstalled(""));
}

// The exact 83 by 19 size at size 16 depends on the installed Times New Roman substitute; the bold
// case only has to come out wider than the regular one.
TEST(Fonts, MeasuresLikeTheDisplayTextExtent) {
  int w = 0, h = 0;
  ASSERT_TRUE(MeasureAnsiText("Times New Roman", 16, false, false, "Hello, World", w, h));
  EXPECT_EQ(w, 83);  // per-glyph hinted advances, no kerning
  EXPECT_EQ(h, 19);
  int bw = 0, bh = 0;
  ASSERT_TRUE(MeasureAnsiText("Times New Roman", 16, true, false, "Hello, World", bw, bh));
  EXPECT_GT(bw, w);
}

// The plain text of an escaped character depends on the size argument (10 gives a blank, 11 gives
// "s"), and a link measures exactly as its visible text.
TEST(Fonts, WordMeasureUsesSubstitutesAndVisibleLinkText) {
  TRtfWord escape;
  escape.SetText("\\uc1\\u8364X");
  EXPECT_EQ(escape.PlainText(10), " ");
  TRtfWord escape11;
  escape11.SetText("\\uc1\\u8364X");
  EXPECT_EQ(escape11.PlainText(11), "s");
  TRtfWord link;
  link.SetText("<#dsAnchor#http://x~dsAnchor#>visible</~dsAnchor#>");
  EXPECT_EQ(link.PlainText(10), "visible");
  TRtfWord plain;
  plain.SetText("visible");
  int w1, h1, w2, h2;
  link.Measure(12, "Arial", w1, h1);
  plain.Measure(12, "Arial", w2, h2);
  EXPECT_GT(w1, 0);
  EXPECT_EQ(w1, w2);
}

// A box 5 units wide never holds the words, so fitting stops at 6, and that size is written back
// into the first word as well.
TEST(Fonts, FitFontSizeShrinksUntilTheWordsFit) {
  CRtfDocument doc;
  std::unique_ptr<CRtfXmlText> fits(MakeItem(CRect(0, 0, 1000, 20), {"short"}, 12));
  EXPECT_EQ(fits->FitFontSize(doc), 12);
  std::unique_ptr<CRtfXmlText> never(MakeItem(CRect(0, 0, 5, 20), {"a long line of text"}, 12));
  EXPECT_EQ(never->FitFontSize(doc), 6);
  EXPECT_EQ(never->m_words.First()->m_nFontSize, 6);
}

// Number 0 is Times New Roman from the start; each new installed family gets the next number,
// while another size or another letter case of a known family reuses its entry, so six fonts give
// three entries. An id that was never added gives number 0 and no font.
TEST(FontTable, NumbersFontsInOrderOfFirstUseAndSharesEntries) {
  CRtfFontTable table;
  EXPECT_EQ(table.EntryForNumber(0)->m_strName, "Times New Roman");
  EXPECT_EQ(table.AddFont(NewFont(0, "Arial", 12))->m_nNumber, 1);
  EXPECT_EQ(table.AddFont(NewFont(1, "Arial", 9))->m_nNumber, 1);             // same family, other size
  EXPECT_EQ(table.AddFont(NewFont(2, "Liberation Serif"))->m_nNumber, 2);
  EXPECT_EQ(table.AddFont(NewFont(3, "LIBERATION SERIF"))->m_nNumber, 2);     // case only differs
  EXPECT_EQ(table.AddFont(NewFont(4, "Wingdings"))->m_nNumber, 0);            // not installed, no map
  EXPECT_EQ(table.AddFont(NewFont(5, "Times New Roman"))->m_nNumber, 0);
  EXPECT_EQ(table.Entries().Count(), 3);
  EXPECT_EQ(table.NumberForId(3), 2);
  EXPECT_EQ(table.NumberForId(99), 0);
  EXPECT_EQ(table.FontForId(99), nullptr);
}

// SetName drops the prefix up to '+' and turns the comma into a hyphen, and fails when nothing is
// left after the prefix; a size of 0x10000 falls back to 10 and sets the defaulted flag, which a
// real size clears again.
TEST(FontTable, NameCleaningAndSizeDefault) {
  CRtfFont f;
  EXPECT_TRUE(f.SetName("ABCDEF+Arial,Bold"));
  EXPECT_EQ(f.m_strName, "Arial-Bold");
  EXPECT_FALSE(f.SetName("ABCDEF+"));
  f.SetSize(0x10000);
  EXPECT_EQ(f.m_nSize, 10);
  EXPECT_EQ(f.m_bSizeDefaulted, 1);
  f.SetSize(9);
  EXPECT_EQ(f.m_nSize, 9);
  EXPECT_EQ(f.m_bSizeDefaulted, 0);
}

// The table's first key is empty and lookups scan from its end, so "xFooBar" reaches the later key
// FooBar before Foo, while "Foo-Bold" contains only Foo; names with no known key fall back to
// Times New Roman.
TEST(FamilyTable, ScansFromTheEndForTheFirstKeyInside) {
  const TFamilyTable &table = FamilyTable();
  ASSERT_GT(table.size(), 1000u) << "font-families.tsv was not found beside the tests";
  EXPECT_EQ(table.front().first, "");
  EXPECT_EQ(LookupFamily(table, "ABCDEF+Arial,Bold"), "Arial");
  EXPECT_EQ(LookupFamily(table, "ArialMT"), "Arial");
  EXPECT_EQ(LookupFamily(table, "Arial-BoldMT"), "Arial");
  EXPECT_EQ(LookupFamily(table, "ArialNarrow-Bold"), "Arial Narrow");
  EXPECT_EQ(LookupFamily(table, "TimesNewRomanPSMT"), "Times New Roman");
  EXPECT_EQ(LookupFamily(table, "CourierNewPSMT"), "Courier New");
  EXPECT_EQ(LookupFamily(table, "Courier"), "Courier New");
  EXPECT_EQ(LookupFamily(table, "Helvetica-Bold"), "Arial");
  EXPECT_EQ(LookupFamily(table, "XYZABC+CMTT10"), "Courier New");
  EXPECT_EQ(LookupFamily(table, "LiberationSans-Bold"), "Liberation Sans");
  EXPECT_EQ(LookupFamily(table, "QqqUnknownFont"), "Times New Roman");
  EXPECT_EQ(LookupFamily(table, ""), "");
  TFamilyTable parsed = ParseFamilyTable("# comment\nFoo\tFoo Family\nFooBar\tFoo Bar\n");
  EXPECT_EQ(LookupFamily(parsed, "xFooBar"), "Foo Bar");
  EXPECT_EQ(LookupFamily(parsed, "Foo-Bold"), "Foo Family");
}

// The table starts with one entry, index 0, which "#000000" resolves to; quotes and letter case do
// not matter, so red is added once at index 1, while the three-digit form and an empty value give
// null. With black at 0.5, 255 times 0.5 is 127.5, written as 128.
TEST(ColorTable, HexValuesAndSharedEntries) {
  CRtfColorTable colours;
  ASSERT_EQ(colours.Count(), 1);
  RtfColorData *red = colours.ColorForValue("\"#ff0000\"");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->m_nRed, 255);
  EXPECT_EQ(red->m_nGreen, 0);
  EXPECT_EQ(red->m_nIndex, 1);
  EXPECT_EQ(colours.ColorForValue("#FF0000"), red);
  EXPECT_EQ(colours.ColorForValue("#000000")->m_nIndex, 0);
  EXPECT_EQ(colours.ColorForValue("#fff"), nullptr);
  EXPECT_EQ(colours.ColorForValue(""), nullptr);
  uint8_t r, g, b;
  CmykToRgb(0, 1, 1, 0, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
  CmykToRgb(0, 0, 0, 0.5, r, g, b);
  EXPECT_EQ(r, 128);
}

// Every line whose key equals the name adds its value in file order (Bar, then Baz), FooBar is not
// a match for Foo, and an empty value or a missing file gives an empty result.
TEST(FontMap, JoinsMatchingLinesAndSubstitutesInstalledFaces) {
  ScratchDir dir;
  WriteFile(dir.File("xml2rtffont.map"),
            "Foo=Bar\nFooBar=X\nFoo=Baz\nEmpty=\nWingdings=  DejaVu Sans \nGhost=No Such Face\n");
  EXPECT_EQ(LookupFontMapFile(dir.File("xml2rtffont.map"), "Foo"), "BarBaz");
  EXPECT_EQ(LookupFontMapFile(dir.File("xml2rtffont.map"), "Empty"), "");
  EXPECT_EQ(LookupFontMapFile(dir.File("missing.map"), "Foo"), "");

  // The settings store is placed under the scratch folder, and ResetFontMapFolder must run after
  // the key is set so the map folder is looked up again; the trimmed substitute is used only when
  // installed, so Ghost fails.
  setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
  g_strFontMapKey = "SOFTWARE\\KaviRtfTest";
  ASSERT_TRUE(CSettingsStore(g_strFontMapKey).Set("DLL_FONT", dir.Path()));
  ResetFontMapFolder();
  TRtfFontData<> entry;
  bool substituted = false;
  EXPECT_TRUE(entry.Init("Wingdings", &substituted));
  EXPECT_TRUE(substituted);
  EXPECT_EQ(entry.m_strName, "DejaVu Sans");
  TRtfFontData<> ghost;
  EXPECT_FALSE(ghost.Init("Ghost", &substituted));  // substitute not installed
  EXPECT_FALSE(substituted);
  EXPECT_TRUE(ghost.m_strName.empty());
  // Clears the key and the cached folder so later tests do not read this scratch map.
  g_strFontMapKey.clear();
  ResetFontMapFolder();
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
