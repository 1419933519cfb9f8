#pragma once
// A label with its own font and colour, drawn on a transparent background and
// wrapped at word breaks. With the drag option a press on it moves the window.

#include <QColor>
#include <QLabel>

class CFontStatic : public QLabel {
  Q_OBJECT
public:
  // Option bits of SetFont.
  enum Options {
    kBold = 1,
    kItalic = 2,
    kUnderline = 4,
    kStrikeOut = 8,
    kAntialias = 16,
    kCenter = 32,
    kRight = 128
  };

  explicit CFontStatic(QWidget *parent = nullptr);
  CFontStatic(const QString &text, QWidget *parent = nullptr);

  // Face, character cell height in pixels, colour and option bits.
  void SetFont(const QString &face, int height, const QColor &colour, int options = 0);
  void SetDragsWindow(bool drags) { m_bDrag = drags; }
  QColor TextColour() const { return m_clrText; }

protected:
  void mousePressEvent(QMouseEvent *event) override;

private:
  QColor m_clrText = Qt::black;
  bool m_bDrag = false;
};
