#include "ui/SkinImages.h"

#include <QBitmap>
#include <QString>

namespace {
const QRgb kKeyColour = qRgb(255, 0, 255);
}

QImage SkinImage(int id) {
  // The artwork lives in the library's resources; make sure they are registered
  // even when the library is linked statically.
  static const bool registered = [] {
    Q_INIT_RESOURCE(kavi_ui_art);
    return true;
  }();
  (void)registered;
  return QImage(QStringLiteral(":/art/%1.png").arg(id));
}

QRegion RegionFromKeyColour(const QImage &background) {
  if (background.isNull()) return {};
  const QImage rgb = background.convertToFormat(QImage::Format_RGB32);
  return QRegion(QBitmap::fromImage(rgb.createMaskFromColor(kKeyColour, Qt::MaskInColor)));
}

QRegion RegionFromAlpha(const QImage &frame) {
  if (frame.isNull()) return {};
  const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
  QRegion region;
  // Each row's runs of visible pixels become one-pixel-high rectangles.
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
    int x = 0;
    while (x < argb.width()) {
      while (x < argb.width() && qAlpha(row[x]) == 0) ++x;
      const int start = x;
      while (x < argb.width() && qAlpha(row[x]) != 0) ++x;
      if (x > start) region += QRect(start, y, x - start, 1);
    }
  }
  return region;
}
