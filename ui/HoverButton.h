#pragma once
// A push button drawn from one image of three equal-width frames side by side:
// normal, disabled, hovered-or-pressed. The button takes the size of a frame and
// the shape of its visible (non-transparent) pixels. The caption is drawn over
// the frame so that one face serves several buttons.

#include <QAbstractButton>
#include <QColor>
#include <QImage>

class CHoverButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit CHoverButton(QWidget *parent = nullptr);

  // Loads the three-frame image; a missing image leaves the button without one.
  bool LoadImage(int imageId);
  int ImageId() const { return m_nImageId; }
  // Caption colours per frame (normal, disabled, hovered-or-pressed).
  void SetTextColours(const QColor &normal, const QColor &disabled, const QColor &hover);
  bool IsHovered() const { return m_bHover; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  bool hitButton(const QPoint &pos) const override;

private:
  int CurrentFrame() const;

  QImage m_imgFrames;
  int m_nImageId = 0;
  QSize m_sizeFrame;
  bool m_bHover = false;
  QColor m_clrText[3];
};
