// A deterministic mutation loop over the seed files of the reader: the same
// harness as the libFuzzer target, so that every build checks that damaged
// intermediate files give failure results and never crash or hang.
#include <gtest/gtest.h>

#include <random>

#include "tests/fuzz/ReaderHarness.h"
#include "tests/rtf/RtfTestUtil.h"

namespace {

const char *const kTokens[] = {
    "<page pnumber=\"2\" pheight=\"99999\" pwidth=\"-4\">", "</page>", "</pdf2xml>", "</text>",
    "<text top=\"-5\" left=\"2147483647\" width=\"-9\" height=\"9\" font=\"0\" direction=\"2\">",
    "<data hScal=\"-1\" style=\"255\" cRise=\"+99999999999\">", "<fontspec id=\"0\" family=\"\" color=\"#zz\">",
    "<margin mleft=\"-1\" mright=\"99999999999\">", "<#dsAnchor#", "~dsAnchor#>", "</~dsAnchor#>",
    "\\uc1\\u", "X", "{", "}", "\\", "&amp;", "quot;", "=", "\"", ">", " ", "\n", "\r\n", std::string(1, '\0').c_str(),
};

std::string Mutate(std::string s, std::mt19937 &rng) {
  auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  int steps = 1 + static_cast<int>(pick(4));
  for (int i = 0; i < steps; ++i) {
    size_t at = pick(s.size() + 1);
    switch (pick(6)) {
      case 0: if (!s.empty()) s[pick(s.size())] = static_cast<char>(pick(256)); break;
      case 1: s.erase(at, pick(64)); break;
      case 2: s.insert(at, kTokens[pick(sizeof kTokens / sizeof *kTokens)]); break;
      case 3: s.insert(at, s.substr(pick(s.size() + 1), pick(200))); break;
      case 4: s.resize(at); break;
      default: s.insert(at, std::string(pick(3000), static_cast<char>('a' + pick(26)))); break;
    }
  }
  return s;
}

TEST(ReaderMutation, DamagedFilesNeverCrash) {
  ScratchDir dir("/dev/shm");  // many small files: keep them in memory when possible
  std::vector<std::string> seeds;
  for (const char *name : {"one-page.xml", "pages-1-2-4.xml", "truncated.xml"}) seeds.push_back(ReadFile(TestData(name)));
  std::mt19937 rng(20261215);
  int documents = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string input = Mutate(seeds[i % seeds.size()], rng);
    RunReaderOnce(reinterpret_cast<const uint8_t *>(input.data()), input.size(), dir.File("m.xml"),
                  dir.File("m.rtf"));
    if (CRtfDocument::CreateFromXml(dir.File("m.xml"))) ++documents;
  }
  // The loop reached the page reader, not only the rejection of the head.
  EXPECT_GT(documents, 100);
}

}  // namespace
