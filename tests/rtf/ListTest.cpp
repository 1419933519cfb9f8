/*
 * Checks the list templates. TSafeList holds pointers to elements that the caller owns, and a node
 * cursor walks it: Next and Previous return the element and move the cursor. After inserts and
 * removals the test compares head, tail, count and both walk directions. TRectList keeps its own
 * copies of the rectangles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rtf/RtfList.h"

namespace {

std::vector<int> Values(const TSafeList<int> &list) {
  std::vector<int> out;
  // Next returns the element at the cursor and moves the cursor on, so the loop ends when the
  // cursor becomes null.
  for (auto *node = list.Head(); node;) out.push_back(*list.Next(node));
  return out;
}

TEST(SafeList, InsertAtBothEndsAndInTheMiddle) {
  int a = 1, b = 2, c = 3, d = 4, e = 5;
  TSafeList<int> list;
  auto *nb = list.Append(&b);
  list.InsertBefore(nb, &a);      // before the head: new head
  auto *nd = list.InsertAfter(nb, &d);  // after the tail: new tail
  list.InsertBefore(nd, &c);
  list.InsertAfter(list.Tail(), &e);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(*list.First(), 1);
  EXPECT_EQ(*list.Last(), 5);
  EXPECT_EQ(list.Count(), 5);
  // Walking back from the tail.
  std::vector<int> back;
  for (auto *node = list.Tail(); node;) back.push_back(*list.Previous(node));
  EXPECT_EQ(back, (std::vector<int>{5, 4, 3, 2, 1}));
  list.Remove(&a);
  list.Remove(&e);
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 4}));
}

TEST(SafeList, RemoveAllKeepsElementsAndEmptyListWalksNothing) {
  auto *owned = new int(7);
  {
    TSafeList<int> list;
    list.Append(owned);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    auto *node = list.Head();
    EXPECT_EQ(list.Next(node), nullptr);
  }
  EXPECT_EQ(*owned, 7);  // still alive after the list is gone
  delete owned;
}

TEST(SafeList, RectListCopiesRectangles) {
  TRectList rects;
  CRect r(1, 2, 3, 4);
  rects.Append(r);
  r.left = 9;
  EXPECT_EQ(rects.First()->left, 1);
}

}  // namespace
