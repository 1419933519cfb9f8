/*
 * Lays out seven labelled setting controls with Browse, Default, OK, Cancel and close buttons, and
 * moves values between the controls and m_texts. The constructor fills m_texts from the store or
 * from a fixed list and shows it. OK copies the controls back, applies them to g_para and stores
 * them. Cancel and close reject without touching g_para or the store. Combo values are matched by
 * prefix, so a text only needs to begin like an item.
 */
#include "ui/SettingDlg.h"

#include "ui/FolderPicker.h"
#include "ui/FontStatic.h"
#include "ui/HoverButton.h"
#include "ui/SkinImages.h"
#include "ui/UiText.h"

namespace {

QComboBox *MakeCombo(QWidget *parent, const QStringList &items) {
  auto *combo = new QComboBox(parent);
  combo->addItems(items);
  return combo;
}

// Takes the visible item text, so a saved layout reads "Flowing Text" rather than a short code.
std::string SelectedText(const QComboBox *combo) { return combo->currentText().toStdString(); }

}  // namespace

CSettingDlg::CSettingDlg(QWidget *parent) : CSkinDialog(IDB_SETTING_BG, parent) {
  setWindowTitle(QStringLiteral("Settings"));
  // Defaults to the real folder picker; a test may replace it after construction.
  m_fnPickFolder = PickFolder;

  m_lblTitle = new CFontStatic(QStringLiteral("Settings"), this);
  m_lblTitle->SetFont(kFaceTahoma, 16, kTitleColour, CFontStatic::kAntialias);
  m_lblTitle->setGeometry(46, 8, 300, 24);
  m_lblTitle->SetDragsWindow(true);

  m_cmbDocFormat = MakeCombo(this, {QStringLiteral("rtf"), QStringLiteral("doc")});
  m_cmbAutoOpen = MakeCombo(this, {QStringLiteral("Yes"), QStringLiteral("No")});
  m_cmbLanguage = MakeCombo(this, {QStringLiteral("English")});
  m_editLogDir = new QLineEdit(this);
  m_cmbLayout = MakeCombo(this, {QStringLiteral("Flowing Text"), QStringLiteral("Text in Texts"),
                                 QStringLiteral("Text with Styles"), QStringLiteral("Plain Text")});
  m_cmbImageFilter = MakeCombo(this, {QStringLiteral("Yes"), QStringLiteral("No")});
  m_cmbPreserve = MakeCombo(this, {QStringLiteral("Yes"), QStringLiteral("No")});

  // Rows sit 38 pixels apart, with each control at x 226 and 186 wide, so their right edges meet
  // at 412.
  AddRow(66, QStringLiteral("Output File Format"), m_cmbDocFormat);
  AddRow(104, QStringLiteral("Open Document After Conversion"), m_cmbAutoOpen);
  AddRow(142, QStringLiteral("User Interface Language"), m_cmbLanguage);
  AddRow(180, QStringLiteral("Log File Folder"), m_editLogDir);
  AddRow(218, QStringLiteral("Options"), m_cmbLayout);
  AddRow(256, QStringLiteral("Discard Images"), m_cmbImageFilter);
  AddRow(294, QStringLiteral("Keep Character Spacing"), m_cmbPreserve);
  m_btnBrowse = new CHoverButton(this);
  m_btnBrowse->LoadImage(IDP_BROWSE);
  m_btnBrowse->setText(QStringLiteral("Browse"));
  // Browse's right edge lines up with the combos at 412. The log edit fills the space up to 6
  // pixels left of it: for example, a 70-wide Browse at x 342 leaves a 110-wide edit.
  m_btnBrowse->move(412 - m_btnBrowse->width(), 179);
  m_editLogDir->setGeometry(226, 180, m_btnBrowse->x() - 6 - 226, 26);

  m_btnDefault = new CHoverButton(this);
  m_btnDefault->LoadImage(IDP_DEFAULT);
  m_btnDefault->setText(QStringLiteral("Default"));
  m_btnDefault->move(20, 352);
  m_btnOk = new CHoverButton(this);
  m_btnOk->LoadImage(IDP_OK);
  m_btnOk->setText(QStringLiteral("OK"));
  m_btnOk->move(234, 352);
  m_btnCancel = new CHoverButton(this);
  m_btnCancel->LoadImage(IDP_CANCEL);
  m_btnCancel->setText(QStringLiteral("Cancel"));
  m_btnCancel->move(332, 352);
  m_btnClose = new CHoverButton(this);
  m_btnClose->LoadImage(IDP_DIALOG_CLOSE);
  m_btnClose->setToolTip(QStringLiteral("Close"));
  m_btnClose->move(width() - 32, 9);

  connect(m_btnDefault, &QAbstractButton::clicked, this, &CSettingDlg::OnDefault);
  connect(m_btnBrowse, &QAbstractButton::clicked, this, &CSettingDlg::OnBrowse);
  connect(m_btnOk, &QAbstractButton::clicked, this, &CSettingDlg::OnOK);
  connect(m_btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
  connect(m_btnClose, &QAbstractButton::clicked, this, &QDialog::reject);

  // Opening: first items ("No" for Discard Images), the program folder as log
  // folder; then the stored values, or the application defaults when none are stored.
  m_cmbImageFilter->setCurrentIndex(1);
  m_editLogDir->setText(QString::fromStdString(DefaultLogDir()));
  TextsFromControls();
  SettingsTexts stored;
  if (ReadStoredSettings(stored)) {
    m_texts = stored;
  } else {
    // Only the log folder read above survives in this branch; the other six values come from the
    // list below.
    const std::string logDir = m_texts.logDir;
    // "FLOWING" still selects "Flowing Text" because ControlsFromTexts matches by prefix, ignoring
    // case.
    m_texts = {"doc", "Yes", "English", logDir, "FLOWING", "No", "Yes"};
  }
  ControlsFromTexts();
}

void CSettingDlg::AddRow(int y, const QString &label, QWidget *control) {
  auto *caption = new CFontStatic(label, this);
  caption->SetFont(kFaceTahoma, 14, kPanelLabelColour, CFontStatic::kAntialias);
  caption->setGeometry(28, y, 196, 26);
  control->setGeometry(226, y, 186, 26);
}

void CSettingDlg::SelectByPrefix(QComboBox *combo, const std::string &text) {
  const QString wanted = QString::fromStdString(text);
  // The first match wins; when no item matches, the combo keeps whatever it showed before.
  for (int i = 0; i < combo->count(); ++i) {
    if (combo->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
      combo->setCurrentIndex(i);
      return;
    }
  }
}

void CSettingDlg::ControlsFromTexts() {
  SelectByPrefix(m_cmbDocFormat, m_texts.docFormat);
  SelectByPrefix(m_cmbAutoOpen, m_texts.autoOpen);
  SelectByPrefix(m_cmbLanguage, m_texts.language);
  // The log folder is shown exactly as stored, without checking that it exists.
  m_editLogDir->setText(QString::fromStdString(m_texts.logDir));
  SelectByPrefix(m_cmbLayout, m_texts.layout);
  SelectByPrefix(m_cmbImageFilter, m_texts.imageFilter);
  SelectByPrefix(m_cmbPreserve, m_texts.preserve);
}

void CSettingDlg::TextsFromControls() {
  m_texts.docFormat = SelectedText(m_cmbDocFormat);
  m_texts.autoOpen = SelectedText(m_cmbAutoOpen);
  m_texts.language = SelectedText(m_cmbLanguage);
  m_texts.logDir = m_editLogDir->text().toStdString();
  m_texts.layout = SelectedText(m_cmbLayout);
  m_texts.imageFilter = SelectedText(m_cmbImageFilter);
  m_texts.preserve = SelectedText(m_cmbPreserve);
}

void CSettingDlg::OnDefault() {
  // Resets the controls only; m_texts, g_para and the store change only if OK follows. The first
  // items are rtf, Yes, English and Flowing Text.
  m_cmbDocFormat->setCurrentIndex(0);
  m_cmbAutoOpen->setCurrentIndex(0);
  m_cmbLanguage->setCurrentIndex(0);
  m_cmbLayout->setCurrentIndex(0);
  SelectByPrefix(m_cmbImageFilter, "No");
  SelectByPrefix(m_cmbPreserve, "Yes");
  m_editLogDir->setText(QString::fromStdString(DefaultLogDir()));
}

void CSettingDlg::OnBrowse() {
  const QString folder = m_fnPickFolder(this, m_editLogDir->text());
  if (!folder.isEmpty()) m_editLogDir->setText(folder);
}

void CSettingDlg::OnOK() {
  // Reading the controls first makes m_texts match what is shown. Copying into g_para before
  // storing means the run uses the new values whatever StoreSettings returns.
  TextsFromControls();
  CopySettingsToPara(m_texts);
  // A settings file that cannot be written keeps the values in memory only.
  StoreSettings(m_texts);
  // accept() ends exec() with Accepted, so the caller can tell OK from Cancel and close.
  accept();
}
