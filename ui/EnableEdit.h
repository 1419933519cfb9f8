#pragma once
// The status line: shows text, ignores typing and clicks.

#include <QLineEdit>

class CEnableEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit CEnableEdit(QWidget *parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
};
