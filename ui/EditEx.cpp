#include "ui/EditEx.h"

#include <QKeyEvent>
#include <QMouseEvent>

CEditEx::CEditEx(QWidget *parent) : QLineEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  // Dropped text would bypass the key filter.
  setAcceptDrops(false);
}

bool CEditEx::AcceptsChar(QChar ch, const QString &before) {
  if (ch.isDigit() && ch.unicode() < 128) return true;
  if (ch != u',' && ch != u'-') return false;
  if (before.isEmpty()) return false;
  const QChar last = before.back();
  if (last == u',' || last == u'-') return false;
  if (ch == u'-') {
    // One "-" per group; a group runs from the last ",".
    const QString group = before.mid(before.lastIndexOf(u',') + 1);
    if (group.contains(u'-')) return false;
  }
  return true;
}

void CEditEx::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
      QLineEdit::keyPressEvent(event);
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (text.isEmpty()) {
    // Cursor movement and the like type nothing.
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Everything that types, pastes or cuts goes through the filter; a paste
  // shortcut carries a control character and is refused with the others.
  if (text.size() != 1 || !AcceptsChar(text.front(), this->text().left(cursorPosition()))) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CEditEx::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}
