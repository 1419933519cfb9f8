/*
 * Checks ParsePageRange, which fills the global g_para.m_nPageList from comma-separated pages and
 * low-high ranges and reports errors through an optional callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "driver/ConvertPara.h"
#include "driver/ConvertRun.h"

namespace {
std::vector<int> SelectedPages() {
  std::vector<int> pages;
  for (int p : g_para.m_nPageList)
    if (p != 0) pages.push_back(p);
  return pages;
}
}  // namespace

TEST(ParsePageRange, FillsThePageList) {
  // Empty and non-numeric items are skipped, a second dash ends the range at its first upper
  // bound, and repeats are kept; none of these cases reports a message.
  struct Case { const char *text; std::vector<int> pages; } cases[] = {
      {"1,3,5,7-10", {1, 3, 5, 7, 8, 9, 10}},
      {"7-7", {7}},
      {"3,,5", {3, 5}},
      {"4-6-9", {4, 5, 6}},
      {"2,2", {2, 2}},
      {"x,4", {4}},
  };
  for (const auto &c : cases) {
    std::string said;
    EXPECT_TRUE(ParsePageRange(c.text, [&](const std::string &t) { said = t; })) << c.text;
    EXPECT_EQ(SelectedPages(), c.pages) << c.text;
    EXPECT_EQ(said, "");
  }
}

// Only the first 100 pages of 1-200 are stored.
TEST(ParsePageRange, StopsAtOneHundredEntries) {
  ASSERT_TRUE(ParsePageRange("1-200", nullptr));
  EXPECT_EQ(g_para.m_nPageList[0], 1);
  EXPECT_EQ(g_para.m_nPageList[99], 100);
  ASSERT_TRUE(ParsePageRange("1-2000000000", nullptr));  // ends at once, no long loop
  EXPECT_EQ(g_para.m_nPageList[99], 100);
}

TEST(ParsePageRange, DescendingRangeIsAnError) {
  std::string said;
  EXPECT_FALSE(ParsePageRange("10-7", [&](const std::string &t) { said = t; }));
  EXPECT_EQ(said, "             Page number error!");
}
