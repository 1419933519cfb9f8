/*
 * Opens the stored address on a left-button release inside the label, then emits Opened with that
 * address.
 */
#include "ui/HyperLink.h"

#include <QDesktopServices>
#include <QMouseEvent>

CHyperLink::CHyperLink(const QString &text, const QUrl &target, QWidget *parent)
    : CFontStatic(text, parent), m_target(target) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(target.toString());
}

void CHyperLink::mouseReleaseEvent(QMouseEvent *event) {
  // A release outside the label, as after dragging off it, goes to CFontStatic instead.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    QDesktopServices::openUrl(m_target);
    emit Opened(m_target);
    return;
  }
  CFontStatic::mouseReleaseEvent(event);
}
