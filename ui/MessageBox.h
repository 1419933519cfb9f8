#pragma once
// The skinned message box and the plain system message box.

#include <QString>

#include "ui/SkinDialog.h"
#include "ui/UiText.h"

class CFontStatic;
class CHoverButton;

class CMessageBox : public CSkinDialog {
  Q_OBJECT
public:
  CMessageBox(const QString &text, bool twoButtons, QWidget *parent = nullptr);

  QString Text() const;
  bool IsTwoButton() const { return m_bTwoButtons; }

  CFontStatic *m_lblCaption;  // 1043
  CFontStatic *m_lblMessage;  // 1045
  CHoverButton *m_btnOk;      // 1: "OK", or "Yes"
  CHoverButton *m_btnNo;      // 1054: "No"
  CHoverButton *m_btnClose;   // 1044

private:
  bool m_bTwoButtons;
};

// Shows the skinned message box: style 0 one OK button, any other style Yes and
// No. Returns 6 for OK or Yes, 7 for No, 8 for the close button.
int SkinMessageBox(const char *text, int style);

// The window system's own message box with the program's name as caption.
void SystemMessageBox(const QString &text);
