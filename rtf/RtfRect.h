#pragma once
// Integer rectangles of the document model (left, top, right, bottom; y downwards).

#include <algorithm>

struct CRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  CRect() = default;
  CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const CRect &o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  // Right and bottom edges are outside the rectangle.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }

  // Empty (all zero) when the two do not overlap.
  static CRect Intersection(const CRect &a, const CRect &b) {
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    return r.IsEmpty() ? CRect() : r;
  }
  // An empty rectangle does not widen the other one.
  static CRect Union(const CRect &a, const CRect &b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
  }
};
