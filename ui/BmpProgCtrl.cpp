/*
 * Draws a progress bar from two skin images. Each setter stores its value and schedules a repaint,
 * and FillWidth turns position over range into the pixel width that paintEvent clips the filled
 * image to.
 */
#include "ui/BmpProgCtrl.h"

#include <QPainter>
#include <algorithm>

#include "ui/SkinImages.h"

CBmpProgCtrl::CBmpProgCtrl(QWidget *parent) : QWidget(parent) {}

void CBmpProgCtrl::SetBitmaps(int emptyId, int fillId) {
  m_imgEmpty = SkinImage(emptyId);
  m_imgFill = SkinImage(fillId);
  update();
}

void CBmpProgCtrl::SetRange(int range) {
  m_nRange = range;
  update();
}

void CBmpProgCtrl::SetPos(int pos) {
  m_nPos = pos;
  update();
}

void CBmpProgCtrl::ShowFill(bool show) {
  m_bShowFill = show;
  update();
}

int CBmpProgCtrl::FillWidth() const {
  if (m_nRange <= 0) return 0;
  // The 64-bit product avoids overflow: 388 wide at 50 of 100 gives 194, and results outside
  // 0..width are clamped.
  const long long w = static_cast<long long>(width()) * m_nPos / m_nRange;
  return static_cast<int>(std::clamp<long long>(w, 0, width()));
}

void CBmpProgCtrl::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!m_imgEmpty.isNull()) painter.drawImage(rect(), m_imgEmpty);
  if (!m_bShowFill || m_imgFill.isNull()) return;
  const int fill = FillWidth();
  if (fill <= 0) return;
  // The filled bitmap is stretched over the whole control; only its left part shows.
  painter.setClipRect(QRect(0, 0, fill, height()));
  painter.drawImage(rect(), m_imgFill);
}
