/*
 * Declares the about box, a skinned dialog that keeps its labels, link and buttons as public
 * members.
 */
#pragma once
// The about box.

#include "ui/SkinDialog.h"

class CFontStatic;
class CHoverButton;
class CHyperLink;

class CAboutDlg : public CSkinDialog {
  Q_OBJECT
public:
  explicit CAboutDlg(QWidget *parent = nullptr);

  CFontStatic *m_lblTitle;
  CFontStatic *m_lblProduct;
  CFontStatic *m_lblNotice1;
  CFontStatic *m_lblNotice2;
  CHyperLink *m_linkWebsite;
  CHoverButton *m_btnOk;
  CHoverButton *m_btnClose;
};
