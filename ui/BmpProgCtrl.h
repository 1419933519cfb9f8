#pragma once
// The progress bar drawn from two bitmaps: the empty bar over the whole control,
// and the left part of the filled bar for the position reached.

#include <QImage>
#include <QWidget>

class CBmpProgCtrl : public QWidget {
  Q_OBJECT
public:
  explicit CBmpProgCtrl(QWidget *parent = nullptr);

  void SetBitmaps(int emptyId, int fillId);
  void SetRange(int range);
  void SetPos(int pos);
  void ShowFill(bool show);

  int Pos() const { return m_nPos; }
  int Range() const { return m_nRange; }
  bool IsFillShown() const { return m_bShowFill; }
  // Width of the filled part for the current position.
  int FillWidth() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QImage m_imgEmpty;
  QImage m_imgFill;
  int m_nPos = 1;
  int m_nRange = 1;
  bool m_bShowFill = false;
};
