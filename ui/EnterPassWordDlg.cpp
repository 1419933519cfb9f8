/*
 * A skinned dialog that shows a file name in its prompt and returns the password typed for it.
 * SetFileName fills the prompt before the dialog is shown. OK or Return in the edit copy the text
 * into m_strPassword and accept. Cancel and the close button reject and leave the stored password
 * untouched.
 */
#include "ui/EnterPassWordDlg.h"

#include "ui/FontStatic.h"
#include "ui/HoverButton.h"
#include "ui/SkinImages.h"
#include "ui/UiText.h"

CEnterPassWordDlg::CEnterPassWordDlg(QWidget *parent) : CSkinDialog(IDB_PASSWORD_BG, parent) {
  setWindowTitle(kProductName);

  m_lblTitle = new CFontStatic(kProductName, this);
  m_lblTitle->SetFont(kFaceTahoma, 16, kTitleColour, CFontStatic::kAntialias);
  m_lblTitle->setGeometry(46, 8, 300, 24);
  m_lblTitle->SetDragsWindow(true);

  m_lblPrompt = new CFontStatic(this);
  m_lblPrompt->SetFont(kFaceTahoma, 15, QColor(40, 40, 40), CFontStatic::kAntialias);
  m_lblPrompt->setGeometry(86, 52, 316, 70);

  m_lblEnter = new CFontStatic(QStringLiteral("Enter password:"), this);
  m_lblEnter->SetFont(kFaceTahoma, 15, kPanelLabelColour, CFontStatic::kAntialias);
  m_lblEnter->setGeometry(86, 134, 120, 24);

  m_editPassword = new QLineEdit(this);
  m_editPassword->setEchoMode(QLineEdit::Password);
  m_editPassword->setGeometry(206, 134, 196, 24);

  m_btnOk = new CHoverButton(this);
  m_btnOk->LoadImage(IDP_OK);
  m_btnOk->setText(QStringLiteral("OK"));
  m_btnOk->move(112, 182);
  m_btnCancel = new CHoverButton(this);
  m_btnCancel->LoadImage(IDP_CANCEL);
  m_btnCancel->setText(QStringLiteral("Cancel"));
  m_btnCancel->move(218, 182);
  m_btnClose = new CHoverButton(this);
  m_btnClose->LoadImage(IDP_DIALOG_CLOSE);
  m_btnClose->setToolTip(QStringLiteral("Close"));
  // The base CSkinDialog is fully built by now, so width() is its current width and the button
  // sits 32 px in from the right edge.
  m_btnClose->move(width() - 32, 9);

  connect(m_btnOk, &QAbstractButton::clicked, this, &CEnterPassWordDlg::OnOK);
  // Return takes the same path as OK, so the text is stored before accept.
  connect(m_editPassword, &QLineEdit::returnPressed, this, &CEnterPassWordDlg::OnOK);
  connect(m_btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
  connect(m_btnClose, &QAbstractButton::clicked, this, &QDialog::reject);
  // Gives the edit focus so the user can type at once.
  m_editPassword->setFocus();
}

QString CEnterPassWordDlg::PromptText(const QString &fileName) {
  return QStringLiteral("The program has detected that File \"%1\"  is password protected. "
                        "Please enter the password for the conversion.")
      .arg(fileName);
}

void CEnterPassWordDlg::SetFileName(const QString &fileName) {
  m_strFileName = fileName;
  m_lblPrompt->setText(PromptText(fileName));
}

void CEnterPassWordDlg::OnOK() {
  // The text is copied only here, so a dialog that was never accepted gives an empty Password().
  m_strPassword = m_editPassword->text();
  accept();
}
