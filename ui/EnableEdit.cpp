/*
 * A read-only line edit that takes no focus, has no context menu, refuses drops and swallows key,
 * press, double-click and move events, so only code can change its text.
 */
#include "ui/EnableEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

CEnableEdit::CEnableEdit(QWidget *parent) : QLineEdit(parent) {
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
}

// Accepting without calling the base blocks typing, cursor movement and drag selection alike.
void CEnableEdit::keyPressEvent(QKeyEvent *event) { event->accept(); }
void CEnableEdit::mousePressEvent(QMouseEvent *event) { event->accept(); }
void CEnableEdit::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }
void CEnableEdit::mouseMoveEvent(QMouseEvent *event) { event->accept(); }
