/*
 * Builds the skinned message box with one or two answer buttons and a close button, each ending
 * the dialog with its own result code. SkinMessageBox runs it modally over the active window.
 * SystemMessageBox shows the standard Qt information box instead.
 */
#include "ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/FontStatic.h"
#include "ui/HoverButton.h"
#include "ui/SkinImages.h"

namespace {
// Position of the single OK button; with two buttons, Yes and No sit 55 pixels to either side, at
// x 90 and x 200.
const QPoint kOkPos(145, 126);
const int kTwoButtonShift = 55;
}  // namespace

CMessageBox::CMessageBox(const QString &text, bool twoButtons, QWidget *parent)
    : CSkinDialog(IDB_MESSAGE_BG, parent), m_bTwoButtons(twoButtons) {
  setWindowTitle(kProductName);
  setWindowFlag(Qt::Tool, true);

  m_lblCaption = new CFontStatic(kProductName, this);
  m_lblCaption->SetFont(kFaceTahoma, 16, kTitleColour, CFontStatic::kAntialias);
  m_lblCaption->setGeometry(46, 8, 280, 24);
  m_lblCaption->SetDragsWindow(true);

  m_lblMessage = new CFontStatic(text, this);
  m_lblMessage->SetFont(kFaceTahoma, 15, QColor(40, 40, 40), CFontStatic::kAntialias);
  m_lblMessage->setGeometry(66, 52, 298, 62);

  m_btnOk = new CHoverButton(this);
  m_btnNo = new CHoverButton(this);
  // The No button is created in both modes but shown only when there are two buttons.
  m_btnClose = new CHoverButton(this);
  m_btnClose->LoadImage(IDP_DIALOG_CLOSE);
  m_btnClose->setToolTip(QStringLiteral("Close"));
  m_btnClose->move(width() - 32, 9);
  m_btnOk->move(kOkPos);
  if (twoButtons) {
    m_btnOk->LoadImage(IDP_YES);
    m_btnOk->setText(QStringLiteral("Yes"));
    m_btnNo->LoadImage(IDP_NO);
    m_btnNo->setText(QStringLiteral("No"));
    m_btnOk->move(kOkPos.x() - kTwoButtonShift, kOkPos.y());
    m_btnNo->move(kOkPos.x() + kTwoButtonShift, kOkPos.y());
    m_btnNo->show();
  } else {
    m_btnOk->LoadImage(IDP_OK);
    m_btnOk->setText(QStringLiteral("OK"));
    m_btnNo->hide();
  }
  // Each button ends exec() with its code, which SkinMessageBox passes through unchanged.
  connect(m_btnOk, &QAbstractButton::clicked, this, [this] { done(IDOK_YES); });
  connect(m_btnNo, &QAbstractButton::clicked, this, [this] { done(IDNO_RESULT); });
  connect(m_btnClose, &QAbstractButton::clicked, this, [this] { done(IDCLOSE_RESULT); });
}

QString CMessageBox::Text() const { return m_lblMessage->text(); }

int SkinMessageBox(const char *text, int style) {
  CMessageBox box(QString::fromUtf8(text), style != 0, QApplication::activeWindow());
  // Escape rejects the dialog, so exec() returns 0, which is mapped below to the close code.
  const int result = box.exec();
  // Escape and closing through the window system count as the close button.
  return result == IDOK_YES || result == IDNO_RESULT ? result : IDCLOSE_RESULT;
}

void SystemMessageBox(const QString &text) {
  QMessageBox::information(QApplication::activeWindow(), kProductName, text);
}
