/*
 * Builds the about box on its skin background. Anti-aliased labels and a link sit at fixed pixel
 * positions. An OK button accepts the dialog and a close button rejects it.
 */
#include "ui/AboutDlg.h"

#include "ui/FontStatic.h"
#include "ui/HoverButton.h"
#include "ui/HyperLink.h"
#include "ui/SkinImages.h"
#include "ui/UiText.h"

CAboutDlg::CAboutDlg(QWidget *parent) : CSkinDialog(IDB_ABOUT_BG, parent) {
  setWindowTitle(QStringLiteral("About Kavi PDF To Word"));

  m_lblTitle = new CFontStatic(QStringLiteral("About Kavi PDF To Word"), this);
  m_lblTitle->SetFont(kFaceTahoma, 16, kTitleColour, CFontStatic::kAntialias);
  m_lblTitle->setGeometry(46, 8, 300, 24);
  // Dragging the title label moves the whole window.
  m_lblTitle->SetDragsWindow(true);

  m_lblProduct = new CFontStatic(QStringLiteral("Kavi PDF To Word 4.0"), this);
  m_lblProduct->SetFont(kFaceTahoma, 24, kPanelLabelColour, CFontStatic::kAntialias | CFontStatic::kBold);
  m_lblProduct->setGeometry(120, 64, 270, 34);

  m_lblNotice1 = new CFontStatic(
      QStringLiteral("Turns PDF documents into editable RTF and Word documents."), this);
  m_lblNotice1->SetFont(kFaceTahoma, 13, QColor(70, 70, 70), CFontStatic::kAntialias);
  m_lblNotice1->setGeometry(120, 102, 262, 36);

  m_lblNotice2 = new CFontStatic(
      QStringLiteral("Free software, provided as is, without warranty of any kind."), this);
  m_lblNotice2->SetFont(kFaceTahoma, 16, QColor(70, 70, 70), CFontStatic::kAntialias);
  m_lblNotice2->setGeometry(24, 160, 352, 44);

  m_linkWebsite = new CHyperLink(kWebsiteUrl, QUrl(kWebsiteUrl), this);
  m_linkWebsite->SetFont(kFaceTahoma, 15, QColor(35, 105, 156), CFontStatic::kAntialias | CFontStatic::kUnderline);
  m_linkWebsite->setGeometry(24, 212, 352, 22);

  m_btnOk = new CHoverButton(this);
  m_btnOk->LoadImage(IDP_OK);
  m_btnOk->setText(QStringLiteral("OK"));
  // Placed from the dialog's current size: 20 pixels in from the right edge and 18 up from the
  // bottom.
  m_btnOk->move(width() - m_btnOk->width() - 20, height() - m_btnOk->height() - 18);
  m_btnClose = new CHoverButton(this);
  m_btnClose->LoadImage(IDP_DIALOG_CLOSE);
  m_btnClose->setToolTip(QStringLiteral("Close"));
  // The close button's left edge stands 32 pixels in from the dialog's right edge, 9 pixels from
  // the top.
  m_btnClose->move(width() - 32, 9);
  connect(m_btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
  connect(m_btnClose, &QAbstractButton::clicked, this, &QDialog::reject);
}
