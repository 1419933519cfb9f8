#pragma once
// Asks for the password of a protected PDF.

#include <QLineEdit>
#include <QString>

#include "ui/SkinDialog.h"

class CFontStatic;
class CHoverButton;

class CEnterPassWordDlg : public CSkinDialog {
  Q_OBJECT
public:
  explicit CEnterPassWordDlg(QWidget *parent = nullptr);

  // The file name shown in the prompt; set before the dialog is shown.
  void SetFileName(const QString &fileName);
  // The password typed when OK was pressed.
  QString Password() const { return m_strPassword; }

  // The prompt for a file name, as the label shows it.
  static QString PromptText(const QString &fileName);

  CFontStatic *m_lblTitle;    // 1043
  CFontStatic *m_lblPrompt;   // 1042
  CFontStatic *m_lblEnter;    // 1056
  QLineEdit *m_editPassword;  // 1014
  CHoverButton *m_btnOk;      // 1
  CHoverButton *m_btnCancel;  // 2
  CHoverButton *m_btnClose;   // 1044

private:
  void OnOK();

  QString m_strFileName;
  QString m_strPassword;
};
