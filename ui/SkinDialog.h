#pragma once
// A window shaped from its background bitmap: magenta pixels are outside the
// window, the bitmap is its background, and the top band drags it.

#include <QDialog>
#include <QImage>

class CSkinDialog : public QDialog {
  Q_OBJECT
public:
  // Height of the band at the top that moves the window like a title bar.
  static constexpr int kDragBand = 26;

  CSkinDialog(int backgroundId, QWidget *parent = nullptr);

  const QImage &Background() const { return m_imgBackground; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void ApplyShape();

  QImage m_imgBackground;
  bool m_bDragging = false;
  QPoint m_ptDragOffset;
};

// Moves the top-level window of `widget` with the mouse, as a title bar does.
// Returns true when the window system took over the move.
bool StartWindowDrag(QWidget *widget);
