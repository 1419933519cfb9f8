/*
 * Sets plain-text, word-wrapping defaults and turns a face, a cell height and option bits into a
 * font, a text colour and an alignment. A press on the label can start a window drag instead of
 * reaching QLabel.
 */
#include "ui/FontStatic.h"

#include <QMouseEvent>

#include "ui/SkinDialog.h"

CFontStatic::CFontStatic(QWidget *parent) : CFontStatic(QString(), parent) {}

CFontStatic::CFontStatic(const QString &text, QWidget *parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAutoFillBackground(false);
  SetFont(QStringLiteral("MS Sans Serif"), 8, Qt::black, 0);
}

void CFontStatic::SetFont(const QString &face, int height, const QColor &colour, int options) {
  // Pixel size example: height 16 gives 16*85/100 = 13 pixels; height 1 gives 0, which the floor
  // of 1 keeps valid.
  QFont font(face);
  // The height names the character cell; the em of the face is about 85 % of it.
  font.setPixelSize(std::max(1, height * 85 / 100));
  font.setBold(options & kBold);
  font.setItalic(options & kItalic);
  font.setUnderline(options & kUnderline);
  font.setStrikeOut(options & kStrikeOut);
  font.setStyleStrategy((options & kAntialias) ? QFont::PreferAntialias : QFont::PreferDefault);
  setFont(font);
  m_clrText = colour;
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  setPalette(palette);
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (options & kCenter) horizontal = Qt::AlignHCenter;
  // Checked after centring, so when both bits are set the text is right-aligned.
  if (options & kRight) horizontal = Qt::AlignRight;
  setAlignment(horizontal | Qt::AlignVCenter);
}

void CFontStatic::mousePressEvent(QMouseEvent *event) {
  // The press is consumed only for a left press on a drag-enabled label when StartWindowDrag
  // returns true; any other press reaches QLabel.
  if (m_bDrag && event->button() == Qt::LeftButton && StartWindowDrag(this)) return;
  QLabel::mousePressEvent(event);
}
