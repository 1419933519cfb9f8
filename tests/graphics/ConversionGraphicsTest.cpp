// Graphics through a whole conversion: pictures and drawings reach the RTF,
// rules under text become underlining, and the graphics-only mode writes its
// image files under the output folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "driver/ConvertDoc.h"
#include "driver/ConvertPara.h"
#include "driver/ConvertRun.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace kavi_test;

namespace {

int Count(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ConversionGraphicsTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("TMPDIR", work.path().c_str(), 1);
    g_para.SetDefaultSettings();
    hooks.confirmReplace = [](const std::string &) { return true; };
  }
  void TearDown() override {
    g_para.m_nLayoutMode = 0;
    unsetenv("TMPDIR");
  }
  void Convert(const std::string &pdf, int mode) {
    g_para.m_nLayoutMode = mode;
    RunState state;
    ASSERT_TRUE(FillRunSelection(true, "", false, out.path(), state, hooks));
    ConvertThreadProc({RunEntry{pdf, ""}}, state, hooks);
  }

  // A plain line, an underlined line (a thin rule under it), a filled box and a picture.
  std::string Page() {
    return "<< /PageSize [612 792] >> setpagedevice\n"
           "/Times-Roman findfont 12 scalefont setfont\n"
           "72 700 moveto (Plain words on the first line.) show\n"
           "72 680 moveto (An underlined line) show currentpoint pop /x1 exch def\n"
           "0.5 setlinewidth newpath 72 678 moveto x1 678 lineto stroke\n"
           "0 0 1 setrgbcolor 72 500 100 50 rectfill\n"
           "gsave 300 400 translate 80 40 scale\n" +
           MarkedImagePostScript() + "grestore\n";
  }

  TempFolder in, out, work;
  RunHooks hooks;
};

TEST_F(ConversionGraphicsTest, FlowingTextCarriesPicturesShapesAndUnderlining) {
  std::string pdf = in / "mixed.pdf";
  ASSERT_TRUE(MakeGraphicsPdf(pdf, {Page()}));
  Convert(pdf, 0);
  std::string rtf = ReadText(out / "mixed.rtf");
  ASSERT_FALSE(rtf.empty());
  EXPECT_EQ(Count(rtf, "\\jpegblip"), 1);
  // The box is a freeform shape; the rule is not drawn but underlines its word.
  EXPECT_EQ(Count(rtf, "{\\sn shapeType}{\\sv 0}"), 1) << rtf;
  EXPECT_NE(rtf.find("{\\sn fillColor}{\\sv 16711680}"), std::string::npos);
  size_t underline = rtf.find("\\ul ");
  ASSERT_NE(underline, std::string::npos);
  size_t word = rtf.find("An underlined line", underline);
  ASSERT_NE(word, std::string::npos);
  EXPECT_EQ(rtf.find("\\ul0", underline), rtf.find("\\ul0", word)) << "the underline ends after the word";
  EXPECT_EQ(rtf.find("\\ul ", word), std::string::npos);
  EXPECT_EQ(rtf.find("Plain words", underline), std::string::npos) << "the plain line is not underlined";
}

TEST_F(ConversionGraphicsTest, GraphicsOnlyModeWritesImagesUnderTheOutputFolder) {
  std::string pdf = in / "pictures.pdf";
  ASSERT_TRUE(MakeGraphicsPdf(pdf, {Page(), Page()}));
  Convert(pdf, 4);
  for (int page : {1, 2}) {
    std::string folder = out / ("pictures-" + std::to_string(page));
    EXPECT_EQ(JpegSize(ReadText(folder + "/imagefile1.jpeg")), std::make_pair(8, 4)) << folder;
    EXPECT_FALSE(std::filesystem::exists(folder + "/imagefile1.txt"));
  }
  EXPECT_FALSE(std::filesystem::exists(out / "pictures.rtf"));
}

}  // namespace
