// The graphics pass over the corpus documents with pictures: every picture
// the PDF draws is recorded once and rasterised to a JPEG.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "graphics/PageGraphicsPass.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace kavi_test;

namespace {

const char kCorpus[] = "/work/shared/corpus";

// Pictures per page and their samples, as `pdfimages -list` reports them.
struct PagePictures {
  size_t count;
  int width, height;
};
struct CorpusDocument {
  const char *file;
  std::map<int, PagePictures> pages;
};

const CorpusDocument kDocuments[] = {
    {"p02-acm-sigconf-2col.pdf", {{1, {1, 2048, 510}}, {4, {1, 410, 322}}}},
    {"p04-prawn-graphics.pdf", {{16, {32, 463, 461}}}},
    {"p05-erlang-observer-fop.pdf", {{1, {1, 156, 137}}, {19, {1, 508, 464}}, {20, {1, 508, 464}}}},
    {"p07-abyssinica-libreoffice.pdf", {{3, {1, 662, 508}}, {4, {1, 395, 590}}, {5, {1, 615, 178}}}},
};

TEST(CorpusGraphics, EveryPictureIsRecordedOnceAndRasterised) {
  for (const CorpusDocument &d : kDocuments) {
    std::string path = std::string(kCorpus) + "/" + d.file;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "corpus not available";
    auto doc = OpenPdf(path);
    ASSERT_TRUE(doc) << d.file;
    TempFolder dir;
    for (int page = 1; page <= doc->getNumPages(); ++page) {
      g_pageGraphics.clear();
      int result = RunPageGraphicsPass(*doc, page, 1.5, dir / "page.ps", "jpeg");
      EXPECT_EQ(result, 0) << d.file << " page " << page;
      auto pictures = ObjectsOfKind<CRtfImage>(kShapePicture);
      auto expected = d.pages.find(page);
      PagePictures want = expected == d.pages.end() ? PagePictures{0, 0, 0} : expected->second;
      EXPECT_EQ(pictures.size(), want.count) << d.file << " page " << page;
      for (CRtfImage *picture : pictures) {
        // One point per sample: the JPEG has the image's own size.
        auto size = JpegSize(ReadText(picture->m_strImageFile));
        EXPECT_EQ(size, std::make_pair(want.width, want.height))
            << d.file << " page " << page << " picture " << picture->m_nKindSeq;
        EXPECT_FALSE(ReadText(picture->m_strHexFile).empty()) << d.file << " page " << page;
      }
    }
    g_pageGraphics.clear();
  }
}

}  // namespace
