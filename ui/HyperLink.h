#pragma once
// A label that opens its web address when clicked, with a hand cursor.

#include <QUrl>

#include "ui/FontStatic.h"

class CHyperLink : public CFontStatic {
  Q_OBJECT
public:
  CHyperLink(const QString &text, const QUrl &target, QWidget *parent = nullptr);
  QUrl Target() const { return m_target; }

signals:
  void Opened(const QUrl &target);

protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QUrl m_target;
};
