/*
 * Lists the files a run produced and lets the user open one or show it in the file manager.
 * showEvent rebuilds the list from m_listDone on every show, selects the first row and makes sure
 * m_strDoneDir ends in a slash, so PathOf can join folder and name by plain concatenation. Opening
 * goes through m_fnOpenUrl and showing goes through m_fnShowInFolder. Both are function members
 * set here to desktop services.
 */
#include "ui/FinishDlg.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>

#include "ui/FontStatic.h"
#include "ui/HoverButton.h"
#include "ui/SkinImages.h"
#include "ui/UiText.h"

CFinishDlg::CFinishDlg(QWidget *parent) : CSkinDialog(IDB_FINISH_BG, parent) {
  setWindowTitle(kProductName);
  // Wraps openUrl so the member keeps the bool result.
  m_fnOpenUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
  m_fnShowInFolder = ShowFileInFileManager;

  m_lblTitle = new CFontStatic(kProductName, this);
  m_lblTitle->SetFont(kFaceTahoma, 16, kTitleColour, CFontStatic::kAntialias);
  m_lblTitle->setGeometry(46, 8, 300, 24);
  m_lblTitle->SetDragsWindow(true);

  m_lblDone = new CFontStatic(this);
  m_lblDone->SetFont(kFaceTahoma, 18, kPanelLabelColour, CFontStatic::kAntialias | CFontStatic::kBold);
  m_lblDone->setGeometry(54, 54, 320, 26);

  m_listFiles = new QListWidget(this);
  m_listFiles->setGeometry(20, 92, 360, 156);
  m_listFiles->setSpacing(2);

  m_btnOpenFile = new CHoverButton(this);
  m_btnOpenFile->LoadImage(IDP_OPEN_FILE);
  m_btnOpenFile->setText(QStringLiteral("Open File"));
  m_btnOpenFile->move(20, 270);
  m_btnOpenFolder = new CHoverButton(this);
  m_btnOpenFolder->LoadImage(IDP_OPEN_FOLDER);
  m_btnOpenFolder->setText(QStringLiteral("Open Folder"));
  m_btnOpenFolder->move(140, 270);
  m_btnClose = new CHoverButton(this);
  m_btnClose->LoadImage(IDP_CANCEL);
  m_btnClose->setText(QStringLiteral("Close"));
  m_btnClose->move(290, 270);

  connect(m_btnOpenFile, &QAbstractButton::clicked, this, &CFinishDlg::OnOpenFile);
  connect(m_btnOpenFolder, &QAbstractButton::clicked, this, &CFinishDlg::OnOpenFolder);
  connect(m_btnClose, &QAbstractButton::clicked, this, &QDialog::reject);
  connect(m_listFiles, &QListWidget::itemDoubleClicked, this, &CFinishDlg::OnOpenFile);
}

void CFinishDlg::showEvent(QShowEvent *event) {
  // Filling before the base show means a reused dialog shows the current names, not those of an
  // earlier run.
  Populate();
  CSkinDialog::showEvent(event);
}

void CFinishDlg::Populate() {
  m_listFiles->clear();
  for (const std::string &name : m_listDone) m_listFiles->addItem(QString::fromStdString(name));
  if (m_listFiles->count() > 0) m_listFiles->setCurrentRow(0);
  m_lblDone->setText(QStringLiteral("Conversion Completes!"));
  // Adds the slash only once, so "/out" becomes "/out/" and PathOf("a.doc") gives "/out/a.doc"; an
  // empty folder becomes "/".
  if (m_strDoneDir.empty() || m_strDoneDir.back() != '/') m_strDoneDir += '/';
}

QString CFinishDlg::PathOf(const QString &name) const {
  return QString::fromStdString(m_strDoneDir) + name;
}

void CFinishDlg::OnOpenFile() {
  const QListWidgetItem *item = m_listFiles->currentItem();
  // A current item that the user has deselected counts as no choice.
  if (!item || !item->isSelected()) {
    QMessageBox::critical(this, QStringLiteral("ERROR"), QStringLiteral("Please choose one file !"));
    return;
  }
  m_fnOpenUrl(QUrl::fromLocalFile(PathOf(item->text())));
}

void CFinishDlg::OnOpenFolder() {
  const QList<QListWidgetItem *> selected = m_listFiles->selectedItems();
  // With nothing selected the first row is used; with an empty list item is null and only the
  // folder is opened.
  const QListWidgetItem *item = selected.isEmpty() ? m_listFiles->item(0) : selected.first();
  const QString folder = QString::fromStdString(m_strDoneDir);
  if (item) {
    const QString path = PathOf(item->text());
    // Opening the folder is the fallback when the file is missing or the file manager call fails.
    if (QFileInfo::exists(path) && m_fnShowInFolder(path)) return;
  }
  m_fnOpenUrl(QUrl::fromLocalFile(folder));
}

bool ShowFileInFileManager(const QString &path) {
  // Calls ShowItems on the freedesktop FileManager1 service over the session bus, passing one file
  // URL and an empty second argument.
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
  // Blocks for up to 2000 ms; an error reply, a missing service or a timeout all give false.
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
  return reply.type() == QDBusMessage::ReplyMessage;
}
