#pragma once
// The main window: the skinned frame with its title band buttons, hosting the
// convert panel.

#include "ui/SkinDialog.h"

class CConvertDlg;
class CFontStatic;
class CHoverButton;

class CKaviVURErOzevDlg : public CSkinDialog {
  Q_OBJECT
public:
  explicit CKaviVURErOzevDlg(QWidget *parent = nullptr);

  CConvertDlg *Panel() const { return m_pPanel; }

  void OnHelp();
  void OnAbout();
  void OnWebsite();
  void OnCloseButton();
  void OnSettings();

  CFontStatic *m_lblTitle;       // 1043
  CHoverButton *m_btnClose;      // 1044
  CHoverButton *m_btnMinimise;   // 1045
  CHoverButton *m_btnHelp;       // 1022
  CHoverButton *m_btnAbout;      // 1023
  CHoverButton *m_btnWebsite;    // 1047
  CHoverButton *m_btnSettings;   // 1021, hidden

protected:
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

private:
  CConvertDlg *m_pPanel;
};

// Name of the help page beside the program or in its data folder.
inline const char *const kHelpFileName = "Kavi PDF To Word - Help.html";
