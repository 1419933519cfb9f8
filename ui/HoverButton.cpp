/*
 * Slices a skin image into three frames, sizes and shapes the button to the first frame, and
 * repaints on hover and state changes. LoadImage sets the frame size and the mask that sizeHint,
 * paintEvent and hitButton rely on. enterEvent and leaveEvent flip the hover flag that
 * CurrentFrame reads to pick both the frame and the caption colour.
 */
#include "ui/HoverButton.h"

#include <QPainter>

#include "ui/SkinImages.h"

CHoverButton::CHoverButton(QWidget *parent) : QAbstractButton(parent) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  SetTextColours(QColor(44, 62, 80), QColor(168, 168, 168), QColor(24, 76, 116));
}

bool CHoverButton::LoadImage(int imageId) {
  m_nImageId = imageId;
  const QImage image = SkinImage(imageId);
  // An image under 3 pixels wide would make each frame 0 wide, so the old frames and mask are
  // dropped and only the caption is drawn.
  if (image.isNull() || image.width() < 3) {
    m_imgFrames = QImage();
    clearMask();
    update();
    return false;
  }
  m_imgFrames = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Example: a 270 by 28 image gives 90 by 28 frames, and the hovered frame starts at x = 180.
  m_sizeFrame = QSize(image.width() / 3, image.height());
  setFixedSize(m_sizeFrame);
  // The mask comes from the normal frame only; a fully transparent frame gives an empty region and
  // leaves the button unmasked.
  const QRegion shape = RegionFromAlpha(m_imgFrames.copy(QRect(QPoint(0, 0), m_sizeFrame)));
  if (!shape.isEmpty()) setMask(shape);
  update();
  return true;
}

void CHoverButton::SetTextColours(const QColor &normal, const QColor &disabled, const QColor &hover) {
  m_clrText[0] = normal;
  m_clrText[1] = disabled;
  m_clrText[2] = hover;
  update();
}

QSize CHoverButton::sizeHint() const {
  return m_imgFrames.isNull() ? QSize(90, 28) : m_sizeFrame;
}

int CHoverButton::CurrentFrame() const {
  // Disabled is checked first, so a disabled button never shows the hover frame.
  if (!isEnabled()) return 1;
  if (m_bHover || isDown()) return 2;
  return 0;
}

void CHoverButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const int frame = CurrentFrame();
  if (!m_imgFrames.isNull()) {
    // Premultiplied source over what lies beneath: the parent's background shows
    // through the transparent and half-transparent pixels.
    painter.drawImage(QPoint(0, 0), m_imgFrames,
                      QRect(QPoint(frame * m_sizeFrame.width(), 0), m_sizeFrame));
  }
  if (text().isEmpty()) return;
  QFont font = this->font();
  font.setFamily(QStringLiteral("Tahoma"));
  // Faces 36 pixels or taller get a 16-pixel bold caption; shorter ones get a 12-pixel regular
  // caption.
  font.setPixelSize(height() >= 36 ? 16 : 12);
  font.setBold(height() >= 36);
  painter.setFont(font);
  // Coloured faces (convert, stop) carry white captions.
  painter.setPen(m_clrText[frame]);
  painter.drawText(rect().adjusted(0, 0, 0, -1), Qt::AlignCenter, text());
}

void CHoverButton::enterEvent(QEnterEvent *event) {
  m_bHover = true;
  update();
  QAbstractButton::enterEvent(event);
}

void CHoverButton::leaveEvent(QEvent *event) {
  m_bHover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

bool CHoverButton::hitButton(const QPoint &pos) const {
  // With a mask, clicks on transparent pixels outside it do not press the button.
  return mask().isEmpty() ? rect().contains(pos) : mask().contains(pos);
}
