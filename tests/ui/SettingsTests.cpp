// The settings dialog and the stored settings as the convert panel uses them.

#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ConvertDlg.h"
#include "ui/SettingDlg.h"
#include "ui/Settings.h"

namespace {

// The stored key names, in the same order as the values that Store writes and Shown reads.
const char *const kNames[] = {"DocFormat", "AutoOpen", "Language", "LogDir", "Layout", "ImageFilter", "Preserve"};

// Reads every key in kNames order. An absent key reads as '<missing>', so it cannot be mistaken
// for an empty value.
std::vector<std::string> StoredValues() {
  CSettingsStore store(kSettingsKey);
  std::vector<std::string> values;
  for (const char *name : kNames) values.push_back(store.Get(name).value_or("<missing>"));
  return values;
}

// Writes values[i] under kNames[i]; a shorter vector leaves the later keys untouched.
void Store(const std::vector<std::string> &values) {
  CSettingsStore store(kSettingsKey);
  for (size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(store.Set(kNames[i], values[i]));
}

void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

// Collects what the dialog shows, in kNames order, for direct comparison with stored values.
std::vector<std::string> Shown(const CSettingDlg &dialog) {
  return {dialog.m_cmbDocFormat->currentText().toStdString(), dialog.m_cmbAutoOpen->currentText().toStdString(),
          dialog.m_cmbLanguage->currentText().toStdString(),  dialog.m_editLogDir->text().toStdString(),
          dialog.m_cmbLayout->currentText().toStdString(),    dialog.m_cmbImageFilter->currentText().toStdString(),
          dialog.m_cmbPreserve->currentText().toStdString()};
}

}  // namespace

using SettingsTest = UiTest;

// With nothing stored, opening the dialog shows the defaults but writes nothing: the settings key
// still does not exist.
TEST_F(SettingsTest, WithoutStoredSettingsTheDialogShowsTheDefaults) {
  CSettingDlg dialog;
  // The default log folder is the program folder with a trailing '/'.
  const std::vector<std::string> expected{"doc", "Yes", "English", ProgramFolder() + "/", "Flowing Text", "No", "Yes"};
  EXPECT_EQ(Shown(dialog), expected);
  EXPECT_FALSE(CSettingsStore(kSettingsKey).KeyExists());
}

// Stored values load into the controls, and OK writes every shown text back. So the stored layout
// 'FLOWING' becomes 'Flowing Text', and Preserve takes the changed 'Yes'.
TEST_F(SettingsTest, OkStoresTheShownValuesAndSetsTheRecord) {
  Store({"rtf", "No", "English", "/data/logs", "FLOWING", "Yes", "No"});
  CSettingDlg dialog;
  EXPECT_EQ(Shown(dialog), (std::vector<std::string>{"rtf", "No", "English", "/data/logs", "Flowing Text", "Yes", "No"}));
  dialog.m_cmbPreserve->setCurrentText("Yes");
  Click(dialog.m_btnOk);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const std::vector<std::string> stored{"rtf", "No", "English", "/data/logs", "Flowing Text", "Yes", "Yes"};
  EXPECT_EQ(StoredValues(), stored);
  EXPECT_EQ(g_para.m_strLayout, "Flowing Text");
  EXPECT_EQ(g_para.m_strDocFormat, "rtf");
  EXPECT_EQ(g_para.m_strLogDir, "/data/logs");
  // AutoOpen 'No' becomes 0 in the record.
  EXPECT_EQ(g_para.m_bAutoOpen, 0);
}

// Default only changes what is shown. Cancel and close both keep the stored values, and OK after
// Default stores them.
TEST_F(SettingsTest, DefaultThenCancelChangesNothingDefaultThenOkStoresDefaults) {
  const std::vector<std::string> before{"rtf", "No", "English", "/x", "Plain", "Yes", "No"};
  Store(before);
  {
    CSettingDlg dialog;
    Click(dialog.m_btnDefault);
    // Default keeps the stored format ('rtf') while the other choices return to their defaults.
    EXPECT_EQ(Shown(dialog),
              (std::vector<std::string>{"rtf", "Yes", "English", ProgramFolder() + "/", "Flowing Text", "No", "Yes"}));
    Click(dialog.m_btnCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_EQ(StoredValues(), before);
  EXPECT_EQ(g_para.m_strDocFormat, "doc");  // the record keeps the application default
  {
    CSettingDlg dialog;
    Click(dialog.m_btnDefault);
    Click(dialog.m_btnClose);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_EQ(StoredValues(), before);
  {
    CSettingDlg dialog;
    Click(dialog.m_btnDefault);
    Click(dialog.m_btnOk);
  }
  EXPECT_EQ(StoredValues(),
            (std::vector<std::string>{"rtf", "Yes", "English", ProgramFolder() + "/", "Flowing Text", "No", "Yes"}));
}

// The picked folder goes into the edit exactly as returned, with no trailing '/' added.
TEST_F(SettingsTest, BrowseSetsTheLogFolderUnchanged) {
  CSettingDlg dialog;
  dialog.m_fnPickFolder = [](QWidget *, const QString &) { return QStringLiteral("/srv/logs"); };
  Click(dialog.m_btnBrowse);
  EXPECT_EQ(dialog.m_editLogDir->text(), "/srv/logs");
}

// Apart from having no settings at all, only the exact text 'doc' selects the .doc radio; an empty
// value and 'DOC' select RTF.
TEST_F(SettingsTest, PanelFollowsStoredDocFormat) {
  struct Case {
    const char *stored;  // nullptr: no settings at all
    bool docSelected;
  };
  const Case cases[] = {{nullptr, true}, {"doc", true}, {"rtf", false}, {"", false}, {"DOC", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    // Removing the settings file gives each case a fresh start within the same test.
    QFile::remove(QString::fromStdString(CSettingsStore(kSettingsKey).FilePath()));
    if (c.stored) ASSERT_TRUE(CSettingsStore(kSettingsKey).Set("DocFormat", c.stored));
    CConvertDlg panel;
    EXPECT_EQ(panel.m_radDoc->isChecked(), c.docSelected);
    EXPECT_EQ(panel.m_radRtf->isChecked(), !c.docSelected);
  }
}

// Building the panel loads AutoOpen into the record. Each format click stores the choice and sets
// the record's format flags at once.
TEST_F(SettingsTest, PanelStoresTheChosenFormatAndLoadsAutoOpen) {
  ASSERT_TRUE(CSettingsStore(kSettingsKey).Set("AutoOpen", "No"));
  CConvertDlg panel;
  EXPECT_EQ(g_para.m_bAutoOpen, 0);
  Click(panel.m_radRtf);
  EXPECT_EQ(CSettingsStore(kSettingsKey).Get("DocFormat"), "rtf");
  EXPECT_EQ(g_para.m_strDocFormat, "rtf");
  EXPECT_EQ(g_para.m_bDocTarget, 0);
  Click(panel.m_radDoc);
  EXPECT_EQ(CSettingsStore(kSettingsKey).Get("DocFormat"), "doc");
  EXPECT_EQ(g_para.m_bDocOut, 1);
}

// OK in the settings dialog moves the panel's radio to the chosen format and applies auto-open.
// Cancel leaves the radio as it was.
TEST_F(SettingsTest, PanelSettingButtonAppliesTheDialogAfterOk) {
  CConvertDlg panel;
  ASSERT_TRUE(panel.m_radDoc->isChecked());
  WhenModal<CSettingDlg>([](CSettingDlg *dialog, ModalSeen &) {
    dialog->m_cmbDocFormat->setCurrentText("rtf");
    dialog->m_cmbAutoOpen->setCurrentText("No");
    Click(dialog->m_btnOk);
  });
  Click(panel.m_btnSetting);
  EXPECT_TRUE(panel.m_radRtf->isChecked());
  EXPECT_EQ(g_para.m_bAutoOpen, 0);

  WhenModal<CSettingDlg>([](CSettingDlg *dialog, ModalSeen &) {
    dialog->m_cmbDocFormat->setCurrentText("doc");
    Click(dialog->m_btnCancel);
  });
  Click(panel.m_btnSetting);
  EXPECT_TRUE(panel.m_radRtf->isChecked());
}
