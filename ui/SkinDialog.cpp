/*
 * Shows a frameless dialog sized to a background image and masked so key-colour pixels fall
 * outside the window. Resizing reapplies the mask. A left press in the top band asks the window
 * system to move the window; otherwise the dialog follows the mouse itself until release.
 */
#include "ui/SkinDialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "ui/SkinImages.h"

CSkinDialog::CSkinDialog(int backgroundId, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_imgBackground(SkinImage(backgroundId)) {
  if (!m_imgBackground.isNull()) setFixedSize(m_imgBackground.size());
  setAttribute(Qt::WA_TranslucentBackground, false);
  ApplyShape();
}

void CSkinDialog::ApplyShape() {
  const QRegion shape = RegionFromKeyColour(m_imgBackground);
  // An empty region, from a null image, leaves the window unmasked rather than invisible.
  if (!shape.isEmpty()) setMask(shape);
}

void CSkinDialog::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (m_imgBackground.isNull()) {
    // With no image, a flat panel grey is painted instead.
    painter.fillRect(rect(), QColor(241, 241, 241));
    return;
  }
  painter.drawImage(rect(), m_imgBackground);
}

void CSkinDialog::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  ApplyShape();
}

bool StartWindowDrag(QWidget *widget) {
  QWindow *handle = widget->window()->windowHandle();
  return handle && handle->startSystemMove();
}

void CSkinDialog::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && event->position().y() < kDragBand) {
    if (StartWindowDrag(this)) return;
    // Window systems without a system move: follow the mouse ourselves.
    m_bDragging = true;
    // Pressing at global (500,300) on a frame at (400,250) stores (100,50), keeping that grip
    // point under the cursor.
    m_ptDragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    return;
  }
  QDialog::mousePressEvent(event);
}

void CSkinDialog::mouseMoveEvent(QMouseEvent *event) {
  if (m_bDragging) {
    move(event->globalPosition().toPoint() - m_ptDragOffset);
    return;
  }
  QDialog::mouseMoveEvent(event);
}

void CSkinDialog::mouseReleaseEvent(QMouseEvent *event) {
  // Any button release ends a manual drag.
  m_bDragging = false;
  QDialog::mouseReleaseEvent(event);
}
