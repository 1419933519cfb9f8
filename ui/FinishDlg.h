#pragma once
// Lists the files a run produced and opens them or their folder.

#include <QListWidget>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "ui/SkinDialog.h"

class CFontStatic;
class CHoverButton;

class CFinishDlg : public CSkinDialog {
  Q_OBJECT
public:
  explicit CFinishDlg(QWidget *parent = nullptr);

  // Filled by the convert panel and the run before the dialog is shown.
  std::string m_strDoneDir;
  std::vector<std::string> m_listDone;

  // Opens a file or folder with the desktop; replaceable for tests.
  std::function<bool(const QUrl &)> m_fnOpenUrl;
  // Shows a file selected in the file manager; false when no file manager answers.
  std::function<bool(const QString &path)> m_fnShowInFolder;

  CFontStatic *m_lblTitle;        // 1043
  CFontStatic *m_lblDone;         // 1027
  QListWidget *m_listFiles;       // 1024
  CHoverButton *m_btnOpenFile;    // 1025
  CHoverButton *m_btnOpenFolder;  // 1026
  CHoverButton *m_btnClose;       // 2

  // Fills the list from m_listDone; called when the dialog is shown.
  void Populate();
  void OnOpenFile();
  void OnOpenFolder();

protected:
  void showEvent(QShowEvent *event) override;

private:
  QString PathOf(const QString &name) const;
};

// Asks the file manager over D-Bus to show the file selected in its folder.
bool ShowFileInFileManager(const QString &path);
