#pragma once
// The page-range edit: accepts digits, "," and "-" in the shape of a page list
// such as 1,3,5,7-10, and backspace; no context menu.

#include <QLineEdit>

class CEditEx : public QLineEdit {
  Q_OBJECT
public:
  explicit CEditEx(QWidget *parent = nullptr);

  // Whether `ch` may be typed with `before` being the text left of the cursor.
  static bool AcceptsChar(QChar ch, const QString &before);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
};
