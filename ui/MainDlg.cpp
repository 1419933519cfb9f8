/*
 * Builds the main window: a draggable title label, the title band's buttons laid out from the
 * right edge, and the convert panel at a fixed spot. The close button, the title band menu and the
 * window system all check the panel's IsBusy first. closeEvent stops the panel's work before the
 * window goes. Settings is hidden but still wired to OnSettings.
 */
#include "ui/MainDlg.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>

#include "platform/Paths.h"
#include "ui/AboutDlg.h"
#include "ui/ConvertDlg.h"
#include "ui/FontStatic.h"
#include "ui/HoverButton.h"
#include "ui/MessageBox.h"
#include "ui/SkinImages.h"
#include "ui/UiText.h"

namespace {
// Rectangle of the hidden placeholder over which the panel is placed.
const QPoint kPanelPos(10, 46);
}  // namespace

CKaviVURErOzevDlg::CKaviVURErOzevDlg(QWidget *parent) : CSkinDialog(IDB_MAIN_BG, parent) {
  setWindowTitle(kProductName);
  setWindowIcon(QIcon(QPixmap::fromImage(SkinImage(IDI_MAINFRAME))));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);

  m_lblTitle = new CFontStatic(kProductName, this);
  m_lblTitle->SetFont(kFaceTahoma, 16, kTitleColour, CFontStatic::kAntialias | CFontStatic::kBold);
  m_lblTitle->setGeometry(46, 8, 260, 24);
  m_lblTitle->SetDragsWindow(true);

  // Each button takes its size from its skin image, so the layout below reads the widths only
  // after this call.
  auto button = [this](int image, const QString &text, const QString &tip) {
    auto *b = new CHoverButton(this);
    b->LoadImage(image);
    b->setText(text);
    b->setToolTip(tip);
    return b;
  };
  m_btnClose = button(IDP_MAIN_CLOSE, QString(), QStringLiteral("Close"));
  m_btnMinimise = button(IDP_MINIMISE, QString(), QStringLiteral("Minimize"));
  m_btnHelp = button(IDP_HELP, QStringLiteral("Help"), QStringLiteral("Help"));
  m_btnAbout = button(IDP_ABOUT, QStringLiteral("About"), QStringLiteral("About"));
  m_btnWebsite = button(IDP_WEBSITE, QStringLiteral("Website"), QStringLiteral("Website"));
  for (CHoverButton *link : {m_btnHelp, m_btnAbout, m_btnWebsite}) {
    link->SetTextColours(QColor(35, 105, 156), QColor(170, 170, 170), QColor(24, 76, 116));
  }
  m_btnSettings = button(IDP_SETTING, QStringLiteral("Settings"), QString());
  m_btnSettings->hide();

  // Layout runs right to left with 4-pixel gaps: close, then minimise, then 14 more pixels before
  // the links. Help is placed first, so from left to right the links read Website, About, Help.
  int x = width() - 12 - m_btnClose->width();
  m_btnClose->move(x, 9);
  x -= 4 + m_btnMinimise->width();
  m_btnMinimise->move(x, 9);
  x -= 14;
  for (CHoverButton *link : {m_btnHelp, m_btnAbout, m_btnWebsite}) {
    x -= link->width();
    link->move(x, 9);
    x -= 4;
  }

  m_pPanel = new CConvertDlg(this);
  m_pPanel->move(kPanelPos);

  connect(m_btnClose, &QAbstractButton::clicked, this, &CKaviVURErOzevDlg::OnCloseButton);
  connect(m_btnMinimise, &QAbstractButton::clicked, this, &QWidget::showMinimized);
  connect(m_btnHelp, &QAbstractButton::clicked, this, &CKaviVURErOzevDlg::OnHelp);
  connect(m_btnAbout, &QAbstractButton::clicked, this, &CKaviVURErOzevDlg::OnAbout);
  connect(m_btnWebsite, &QAbstractButton::clicked, this, &CKaviVURErOzevDlg::OnWebsite);
  connect(m_btnSettings, &QAbstractButton::clicked, this, &CKaviVURErOzevDlg::OnSettings);
}

void CKaviVURErOzevDlg::OnHelp() {
  // The path that FindDataFile returns for the help file name is opened as a local file with the
  // desktop's default handler.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(FindDataFile(kHelpFileName))));
}

void CKaviVURErOzevDlg::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

void CKaviVURErOzevDlg::OnWebsite() { QDesktopServices::openUrl(QUrl(kWebsiteUrl)); }

void CKaviVURErOzevDlg::OnSettings() {
  // No settings dialog opens while a run is active; the plain system box says why.
  if (m_pPanel->IsBusy()) {
    SystemMessageBox(QStringLiteral("Working now, hold for a moment!"));
    return;
  }
  m_pPanel->OnSetting();
}

void CKaviVURErOzevDlg::OnCloseButton() {
  // During a run this button never reaches close(), so only closes from the window system or the
  // menu get the stop question in closeEvent.
  if (m_pPanel->IsBusy()) {
    SkinMessageBox("Conversion is in progress, please wait for a moment.", 0);
    return;
  }
  close();
}

void CKaviVURErOzevDlg::closeEvent(QCloseEvent *event) {
  if (m_pPanel->IsBusy()) {
    // Closing from the window system or the task bar during a run.
    if (SkinMessageBox(" Are you sure you want to stop the conversion? ", 1) != IDOK_YES) {
      // Reached for any answer but Yes, including the box's close button.
      event->ignore();
      return;
    }
  }
  // The worker must not outlive the window whose controls it reports to.
  m_pPanel->StopAndWait();
  CSkinDialog::closeEvent(event);
}

void CKaviVURErOzevDlg::keyPressEvent(QKeyEvent *event) {
  // Enter and Escape never close the program.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Accepting here keeps QDialog from treating Escape as reject and Enter as a click on the
    // default button.
    event->accept();
    return;
  }
  CSkinDialog::keyPressEvent(event);
}

void CKaviVURErOzevDlg::contextMenuEvent(QContextMenuEvent *event) {
  // The title band's menu stands for the window menu.
  if (event->pos().y() >= 40) {
    CSkinDialog::contextMenuEvent(event);
    return;
  }
  // Clicks in the top 40 pixels get this menu. Its Close goes through closeEvent, so the busy
  // question still applies.
  QMenu menu(this);
  menu.addAction(QStringLiteral("Minimize"), this, &QWidget::showMinimized);
  menu.addAction(QStringLiteral("Close"), this, &QWidget::close);
  menu.addSeparator();
  menu.addAction(QStringLiteral("About Kavi PDF To Word"), this, &CKaviVURErOzevDlg::OnAbout);
  menu.exec(event->globalPos());
}
