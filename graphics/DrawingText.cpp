/*
 * Writes the library's graphics state, colours and paths as PDF content-stream operators, one
 * operator per line. FormatStateLines emits the matrix, dash, flatness, join, cap, miter limit,
 * width and both colours, in that order. FormatPath emits either one re rectangle or m, l, c and h
 * lines for each subpath. The colour level decides whether a colour is written as grey, CMYK, a
 * separation with the custom operator, or RGB.
 */
#include "graphics/DrawingText.h"

#include <GfxState.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

std::string Printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char *format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n < 0) return std::string();
  // Output longer than 511 characters is cut to the buffer, and a format error gives an empty
  // string.
  return std::string(buf, std::min<size_t>(n, sizeof buf - 1));
}

bool IsSeparable(ColourLevel level) {
  return level == ColourLevel::Level1Sep || level == ColourLevel::Level2Sep || level == ColourLevel::Level3Sep;
}

struct TColourOps {
  const char *grey, *cmyk, *rgb, *custom;
};
// Fill operators are lowercase and stroke operators are uppercase.
const TColourOps kFillOps = {"g", "k", "rg", "ck"};
const TColourOps kStrokeOps = {"G", "K", "RG", "CK"};

std::string CmykLine(const GfxCMYK &c, const TColourOps &ops) {
  return Printf("%g %g %g %g %s\n", colToDbl(c.c), colToDbl(c.m), colToDbl(c.y), colToDbl(c.k), ops.cmyk);
}

std::string ColourLine(GfxColorSpace *space, const GfxColor *colour, ColourLevel level, const TColourOps &ops) {
  if (!space || !colour) return std::string();
  if (level == ColourLevel::Level1) {
    GfxGray grey;
    space->getGray(colour, &grey);
    return Printf("%g %s\n", colToDbl(grey), ops.grey);
  }
  // Level 1 separation always writes CMYK, even for separation spaces.
  if (level == ColourLevel::Level1Sep) {
    GfxCMYK cmyk;
    space->getCMYK(colour, &cmyk);
    return CmykLine(cmyk, ops);
  }
  if (IsSeparable(level)) {
    GfxCMYK cmyk;
    if (space->getMode() == csSeparation) {
      auto *separation = static_cast<GfxSeparationColorSpace *>(space);
      GfxColor full;
      full.c[0] = gfxColorComp1;
      // The full-tint colour gives the separation's CMYK equivalent, which is written after the
      // actual tint and before the name and the custom operator.
      separation->getCMYK(&full, &cmyk);
      const GooString *name = separation->getName();
      return Printf("%g %g %g %g %g (%s) %s\n", colToDbl(colour->c[0]), colToDbl(cmyk.c), colToDbl(cmyk.m),
                    colToDbl(cmyk.y), colToDbl(cmyk.k), name ? name->c_str() : "", ops.custom);
    }
    space->getCMYK(colour, &cmyk);
    return CmykLine(cmyk, ops);
  }
  if (space->getMode() == csDeviceCMYK) {
    GfxCMYK cmyk;
    space->getCMYK(colour, &cmyk);
    return CmykLine(cmyk, ops);
  }
  GfxRGB rgb;
  space->getRGB(colour, &rgb);
  // Equal components collapse to grey: RGB 0.5 0.5 0.5 becomes "0.5 g" for a fill.
  if (rgb.r == rgb.g && rgb.g == rgb.b) return Printf("%g %s\n", colToDbl(rgb.r), ops.grey);
  return Printf("%g %g %g %s\n", colToDbl(rgb.r), colToDbl(rgb.g), colToDbl(rgb.b), ops.rgb);
}

// Five points, first equal to last, with sides parallel to the axes.
bool IsRectangle(const GfxSubpath *sub) {
  if (sub->getNumPoints() != 5) return false;
  for (int i = 0; i < 5; ++i)
    if (sub->getCurve(i)) return false;
  // The first and last points must coincide; a path collapsed to one point also passes.
  if (sub->getX(0) != sub->getX(4) || sub->getY(0) != sub->getY(4)) return false;
  for (int i = 0; i < 4; ++i) {
    bool vertical = sub->getX(i) == sub->getX(i + 1);
    bool horizontal = sub->getY(i) == sub->getY(i + 1);
    if (!vertical && !horizontal) return false;
  }
  return true;
}

std::string SubpathLines(const GfxSubpath *sub) {
  std::string text = Printf("%g %g m\n", sub->getX(0), sub->getY(0));
  int n = sub->getNumPoints();
  for (int i = 1; i < n;) {
    // A curve point needs two more points after it; otherwise it is written as a line.
    if (sub->getCurve(i) && i + 2 < n) {
      text += Printf("%g %g %g %g %g %g c\n", sub->getX(i), sub->getY(i), sub->getX(i + 1), sub->getY(i + 1),
                     sub->getX(i + 2), sub->getY(i + 2));
      i += 3;
    } else {
      text += Printf("%g %g l\n", sub->getX(i), sub->getY(i));
      ++i;
    }
  }
  if (sub->isClosed()) text += "h\n";
  return text;
}

}  // namespace

std::string FormatMatrix(const double *m, double scale) {
  // All six entries, translation included, are divided by scale.
  return Printf("[%g %g %g %g %g %g]", m[0] / scale, m[1] / scale, m[2] / scale, m[3] / scale, m[4] / scale,
                m[5] / scale);
}

std::string FormatFillColour(GfxState *state, ColourLevel level) {
  return ColourLine(state->getFillColorSpace(), state->getFillColor(), level, kFillOps);
}

std::string FormatStrokeColour(GfxState *state, ColourLevel level) {
  return ColourLine(state->getStrokeColorSpace(), state->getStrokeColor(), level, kStrokeOps);
}

std::string FormatStateLines(GfxState *state, ColourLevel level) {
  std::string text = FormatMatrix(state->getCTM()) + " cm\n";
  double phase = 0;
  const std::vector<double> &dash = state->getLineDash(&phase);
  text += "[";
  // A dash of 3 2 with phase 0 gives "[3 2] 0 d", and an empty array gives "[] 0 d" for a solid
  // line.
  for (size_t i = 0; i < dash.size(); ++i) text += Printf(i ? " %g" : "%g", dash[i]);
  text += Printf("] %g d\n", phase);
  text += Printf("%d i\n", state->getFlatness());
  text += Printf("%d j\n", state->getLineJoin());
  text += Printf("%d J\n", state->getLineCap());
  text += Printf("%g M\n", state->getMiterLimit());
  text += Printf("%g w\n", state->getLineWidth());
  text += FormatFillColour(state, level);
  text += FormatStrokeColour(state, level);
  return text;
}

std::string FormatPath(const GfxPath *path) {
  if (!path) return std::string();
  int count = path->getNumSubpaths();
  if (count == 1 && IsRectangle(path->getSubpath(0))) {
    const GfxSubpath *sub = path->getSubpath(0);
    double x0 = sub->getX(0), y0 = sub->getY(0), x1 = x0, y1 = y0;
    // Points 1 to 3 suffice because point 4 repeats point 0. The points (10,20), (40,20), (40,70),
    // (10,70) give "10 20 30 50 re".
    for (int i = 1; i < 4; ++i) {
      x0 = std::min(x0, sub->getX(i));
      x1 = std::max(x1, sub->getX(i));
      y0 = std::min(y0, sub->getY(i));
      y1 = std::max(y1, sub->getY(i));
    }
    return Printf("%g %g %g %g re\n", x0, y0, x1 - x0, y1 - y0);
  }
  std::string text;
  for (int i = 0; i < count; ++i) {
    const GfxSubpath *sub = path->getSubpath(i);
    // Empty subpaths are skipped because SubpathLines always reads point 0.
    if (sub->getNumPoints() > 0) text += SubpathLines(sub);
  }
  return text;
}
