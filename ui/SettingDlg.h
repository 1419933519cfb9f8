#pragma once
// Shows and edits the stored settings.

#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "ui/Settings.h"
#include "ui/SkinDialog.h"

class CFontStatic;
class CHoverButton;

class CSettingDlg : public CSkinDialog {
  Q_OBJECT
public:
  explicit CSettingDlg(QWidget *parent = nullptr);

  // The dialog's seven texts, exchanged with the controls.
  SettingsTexts m_texts;
  // Chooses a folder for "Browse"; an empty result keeps the edit. Replaceable for tests.
  std::function<QString(QWidget *parent, const QString &start)> m_fnPickFolder;

  CFontStatic *m_lblTitle;     // 1043
  QComboBox *m_cmbDocFormat;   // 1030
  QComboBox *m_cmbAutoOpen;    // 1031
  QComboBox *m_cmbLanguage;    // 1032
  QLineEdit *m_editLogDir;     // 1015
  CHoverButton *m_btnBrowse;   // 1010
  QComboBox *m_cmbLayout;      // 1033
  QComboBox *m_cmbImageFilter; // 1034
  QComboBox *m_cmbPreserve;    // 1035
  CHoverButton *m_btnDefault;  // 1029
  CHoverButton *m_btnOk;       // 1
  CHoverButton *m_btnCancel;   // 2
  CHoverButton *m_btnClose;    // 1044

  void OnDefault();
  void OnBrowse();
  void OnOK();

  // Selects the first item that begins with `text`, ignoring case.
  static void SelectByPrefix(QComboBox *combo, const std::string &text);

private:
  void AddRow(int y, const QString &label, QWidget *control);
  void ControlsFromTexts();
  void TextsFromControls();
};
