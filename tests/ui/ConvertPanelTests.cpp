// The convert panel: adding files (with passwords), the start checks, and runs
// on the worker thread with replace questions, stops and the finish dialog.

#include <QFileInfo>
#include <QStandardPaths>
#include <QLineEdit>
#include <QListWidget>

#include "tests/ui/UiTestSupport.h"
#include "ui/BmpProgCtrl.h"
#include "ui/ConvertDlg.h"
#include "ui/EditEx.h"
#include "ui/EnableEdit.h"
#include "ui/EnterPassWordDlg.h"
#include "ui/FinishDlg.h"
#include "ui/HoverButton.h"
#include "ui/ListCtrlEx.h"
#include "ui/MessageBox.h"

namespace {

// Clicks at the button's centre so that the press and release land inside it.
void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

// PDF fixtures shared by the tests of this file.
class PanelTest : public UiTest {
protected:
  // Runs once for the whole suite and puts every fixture in one temporary folder shared through
  // s_dir. The fixtures are a two-page PDF, a three-page one locked with an owner and a user
  // password, a forty-page one long enough to stop mid-run, and a text file that is not a PDF.
  static void SetUpTestSuite() {
    s_dir = new QTemporaryDir;
    ASSERT_TRUE(MakePdf(Fixture("two.pdf"), 2));
    ASSERT_TRUE(MakePdf(Fixture("locked.pdf"), 3, "owner-pw", "user-pw"));
    ASSERT_TRUE(MakePdf(Fixture("long.pdf"), 40));
    QFile text(Fixture("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a pdf");
  }
  // Deleting the QTemporaryDir removes the folder and the fixtures in it.
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  static QString Fixture(const QString &name) { return s_dir->filePath(name); }

  void SetUp() override {
    UiTest::SetUp();
    // Auto open is on for every test, so a finished run shows the finish dialog. The test that
    // needs it off turns it off itself.
    g_para.m_bAutoOpen = 1;
  }

  // Copies a fixture into the test's own folder (the output folder of its runs).
  QString Copy(const QString &fixture, const QString &name) {
    // A failed copy marks the test failed, but the target path is still returned.
    const QString target = Path(name);
    EXPECT_TRUE(QFile::copy(Fixture(fixture), target));
    return target;
  }

  static QTemporaryDir *s_dir;
};
QTemporaryDir *PanelTest::s_dir = nullptr;

}  // namespace

TEST_F(PanelTest, SizeTextGroupsDigitsByThree) {
  // Digits are grouped in threes from the right with commas, and the unit is always Byte, even for
  // a million bytes.
  const std::pair<long long, const char *> cases[] = {
      {0, "0 Byte"}, {999, "999 Byte"}, {1000, "1,000 Byte"}, {1234567, "1,234,567 Byte"}, {1000000, "1,000,000 Byte"}};
  for (const auto &[bytes, text] : cases) EXPECT_EQ(CConvertDlg::SizeText(bytes), text);
}

TEST_F(PanelTest, InitialState) {
  CConvertDlg panel;
  EXPECT_EQ(panel.m_editPageRange->text(), "e.g.(1,3,5,7-10)");
  EXPECT_FALSE(panel.m_editPageRange->isEnabled());
  EXPECT_TRUE(panel.m_radAllPages->isChecked());
  EXPECT_TRUE(panel.m_radDoc->isChecked());
  EXPECT_EQ(panel.m_editStatus->text(), "Ready");
  EXPECT_FALSE(panel.m_btnRemove->isEnabled());
  EXPECT_FALSE(panel.m_btnRemoveAll->isEnabled());
  EXPECT_FALSE(panel.m_btnConvert->isEnabled());
  // Choosing page numbers enables the range field. Going back to all pages disables it and puts
  // the example text back over whatever was typed.
  Click(panel.m_radPageNumber);
  EXPECT_TRUE(panel.m_editPageRange->isEnabled());
  panel.m_editPageRange->setText("1-2");
  Click(panel.m_radAllPages);
  EXPECT_FALSE(panel.m_editPageRange->isEnabled());
  EXPECT_EQ(panel.m_editPageRange->text(), "e.g.(1,3,5,7-10)");
}

TEST_F(PanelTest, AddingFilesThroughTheOpenDialog) {
  CConvertDlg panel;
  // The file picker is replaced by a function that returns a fixed list, so no real dialog opens.
  panel.m_fnPickFiles = [](QWidget *) { return QStringList{Fixture("two.pdf")}; };
  Click(panel.m_btnAddFiles);
  ASSERT_EQ(panel.m_listFiles->rowCount(), 1);
  EXPECT_EQ(panel.m_listFiles->PathAt(0), Fixture("two.pdf"));
  EXPECT_EQ(panel.m_listFiles->item(0, 1)->text(), CConvertDlg::SizeText(QFileInfo(Fixture("two.pdf")).size()));
  EXPECT_EQ(panel.m_listFiles->item(0, 2)->text(), "2");
  // Passwords run in parallel with the rows; a file that isn't locked has an empty one.
  EXPECT_EQ(panel.m_arrPasswords, std::vector<std::string>{""});
  // The output folder becomes the folder of the added file, with a trailing slash.
  EXPECT_EQ(panel.m_editOutDir->text(), s_dir->path() + "/");
  EXPECT_TRUE(panel.m_btnRemoveAll->isEnabled());
  EXPECT_TRUE(panel.m_btnConvert->isEnabled());

  // The same file again: told, list unchanged; the next file is still taken.
  auto duplicate = AnswerSkinMessage(IDOK_YES);
  bool wrongTried = false;
  // The inner handler is registered from inside the outer one, so it waits for the prompt that
  // appears after the wrong password, not the first one.
  WhenModal<CEnterPassWordDlg>([&](CEnterPassWordDlg *prompt, ModalSeen &seen) {
    seen.text = prompt->m_lblPrompt->text();
    // A wrong password asks again; the owner password opens the file.
    QTest::keyClicks(prompt->m_editPassword, "wrong");
    Click(prompt->m_btnOk);
    WhenModal<CEnterPassWordDlg>([&](CEnterPassWordDlg *again, ModalSeen &) {
      wrongTried = true;
      QTest::keyClicks(again->m_editPassword, "owner-pw");
      Click(again->m_btnOk);
    });
  });
  panel.AddChosenFiles({Fixture("two.pdf"), Fixture("locked.pdf")});
  // Message texts are compared exactly, leading spaces included.
  EXPECT_EQ(duplicate->text, "             Convert PDF file existing.");
  EXPECT_TRUE(wrongTried);
  ASSERT_EQ(panel.m_listFiles->rowCount(), 2);
  EXPECT_EQ(panel.m_listFiles->item(1, 2)->text(), "3");
  // The owner password is what gets stored for the locked file.
  EXPECT_EQ(panel.m_arrPasswords, (std::vector<std::string>{"", "owner-pw"}));

  // An unsupported file and a missing one stop the adding.
  struct Case {
    QString first;
    const char *message;
  };
  const Case cases[] = {{Fixture("notes.txt"), "        File format not supported!"},
                        {Fixture("missing.pdf"), "                  File not existed!"}};
  for (const Case &c : cases) {
    auto told = AnswerSkinMessage(IDOK_YES);
    // The bad file comes first in each call, so long.pdf after it must not be added either; the
    // row count stays at two.
    panel.AddChosenFiles({c.first, Fixture("long.pdf")});
    EXPECT_EQ(told->text, c.message);
    EXPECT_EQ(panel.m_listFiles->rowCount(), 2);
  }

  // Removing keeps rows and passwords together.
  panel.m_listFiles->selectRow(0);
  EXPECT_TRUE(panel.m_btnRemove->isEnabled());
  // Removing row 0 also drops its password, which leaves the locked file's owner password, and
  // Remove is disabled again afterwards.
  Click(panel.m_btnRemove);
  ASSERT_EQ(panel.m_listFiles->rowCount(), 1);
  EXPECT_EQ(panel.m_listFiles->PathAt(0), Fixture("locked.pdf"));
  EXPECT_EQ(panel.m_arrPasswords, std::vector<std::string>{"owner-pw"});
  EXPECT_FALSE(panel.m_btnRemove->isEnabled());
  Click(panel.m_btnRemoveAll);
  EXPECT_EQ(panel.m_listFiles->rowCount(), 0);
  EXPECT_TRUE(panel.m_arrPasswords.empty());
  EXPECT_FALSE(panel.m_btnConvert->isEnabled());
}

TEST_F(PanelTest, CancelledPasswordPromptAddsNothing) {
  CConvertDlg panel;
  auto prompt = WhenModal<CEnterPassWordDlg>([](CEnterPassWordDlg *dialog, ModalSeen &seen) {
    seen.text = dialog->m_lblPrompt->text();
    // Cancelling the prompt ends the whole add, so two.pdf after the locked file is not added
    // either.
    Click(dialog->m_btnCancel);
  });
  panel.AddChosenFiles({Fixture("locked.pdf"), Fixture("two.pdf")});
  EXPECT_TRUE(prompt->text.contains("\"locked.pdf\""));
  EXPECT_EQ(panel.m_listFiles->rowCount(), 0);
  EXPECT_TRUE(panel.m_arrPasswords.empty());
}

TEST_F(PanelTest, DroppedFiles) {
  CConvertDlg panel;
  panel.AddChosenFiles({Fixture("two.pdf")});
  panel.m_editOutDir->clear();
  panel.m_editStatus->setText("something");
  // A duplicate is skipped silently; an unsupported file is told and skipped.
  auto told = AcceptSystemMessage();
  // Dropped files report through the system message box, whose wording differs from that of the
  // add button.
  panel.OnDropFiles({Fixture("two.pdf"), Fixture("notes.txt"), Fixture("long.pdf")});
  EXPECT_EQ(told->text, "File format not support!");
  ASSERT_EQ(panel.m_listFiles->rowCount(), 2);
  EXPECT_EQ(panel.m_listFiles->PathAt(1), Fixture("long.pdf"));
  // The status set before the drop returns to Ready only after a while, so it is polled for up to
  // five seconds. The cleared output field is filled from the dropped files.
  ASSERT_TRUE(WaitFor([&] { return panel.m_editStatus->text() == "Ready"; }, 5000));
  EXPECT_EQ(panel.m_editOutDir->text(), s_dir->path() + "/");

  // A folder ends the drop.
  panel.OnDropFiles({s_dir->path(), Fixture("locked.pdf")});
  // The locked file after the folder is not added.
  EXPECT_EQ(panel.m_listFiles->rowCount(), 2);

  // While the panel is busy, any drop is refused with a message.
  panel.m_bBusy = 1;
  auto busy = AcceptSystemMessage();
  panel.OnDropFiles({Fixture("locked.pdf")});
  EXPECT_EQ(busy->text, "Working now,Hold for a moment!");
  panel.m_bBusy = 0;
}

TEST_F(PanelTest, StartChecks) {
  CConvertDlg panel;
  struct Case {
    std::function<void()> prepare;
    const char *message;
  };
  // The cases run in order on the same panel, and each builds on the state the one before left.
  // For example, the file added in the third case is still listed in the fourth.
  const Case cases[] = {
      {[&] { panel.m_radPageNumber->click(); panel.m_editPageRange->clear(); }, "        Please input a page number!"},
      {[&] { panel.m_radAllPages->click(); }, "No PDF File"},
      {[&] { panel.AddChosenFiles({Fixture("two.pdf")}); panel.m_editOutDir->setText(Path("nowhere")); },
       "The output path is not existed, please input a valid path!"},
      {[&] { panel.m_editOutDir->setText(m_dir.path()); panel.m_radPageNumber->click(); panel.m_editPageRange->setText("10-7"); },
       "             Page number error!"},
  };
  for (const Case &c : cases) {
    c.prepare();
    auto told = AnswerSkinMessage(IDOK_YES);
    // The convert button is enabled by hand, so the click reaches the checks even with no file
    // listed.
    panel.m_btnConvert->setEnabled(true);
    Click(panel.m_btnConvert);
    EXPECT_EQ(told->text, c.message);
    // A failed check starts neither the run nor the worker thread.
    EXPECT_FALSE(panel.IsBusy());
    EXPECT_FALSE(panel.IsWorkerAlive());
  }
}

TEST_F(PanelTest, DeclinedReplaceSkipsTheFileAndShowsNoFinishDialog) {
  QFile existing(Path("two.rtf"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("keep me");
  existing.close();

  CConvertDlg panel;
  // Output goes next to an existing two.rtf that holds known bytes. Answering No to the replace
  // question skips the only file.
  panel.m_radRtf->click();
  panel.AddChosenFiles({Fixture("two.pdf")});
  panel.m_editOutDir->setText(m_dir.path());
  auto question = AnswerSkinMessage(IDNO_RESULT);
  Click(panel.m_btnConvert);
  // The run is already busy when the click returns: Convert has turned into Stop and adding is
  // disabled until the run ends.
  EXPECT_TRUE(panel.IsBusy());
  EXPECT_EQ(panel.m_btnConvert->text(), "Stop");
  EXPECT_FALSE(panel.m_btnAddFiles->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return !panel.IsBusy(); }));
  // The output folder was given without a slash, and the question still names the full path with
  // one.
  EXPECT_EQ(question->text, Path("two.rtf") + " already exists. Do you want to replace it?");
  EXPECT_EQ(panel.m_editStatus->text(), "Stoped");
  EXPECT_EQ(panel.m_listFiles->rowCount(), 0);
  EXPECT_EQ(panel.m_btnConvert->text(), "Convert");
  EXPECT_FALSE(panel.m_btnConvert->isEnabled());
  EXPECT_TRUE(panel.m_btnAddFiles->isEnabled());
  // Skipping every file ends the run like a stop: status Stoped, list emptied, and no finish
  // dialog within 1.5 seconds.
  EXPECT_TRUE(NoModalWithin(1500));
  EXPECT_TRUE(WaitFor([&] { return !panel.IsWorkerAlive(); }));
  existing.open(QIODevice::ReadOnly);
  EXPECT_EQ(existing.readAll(), "keep me");
}

TEST_F(PanelTest, RunToRtfProducesTheFileAndShowsItInTheFinishDialog) {
  CConvertDlg panel;
  panel.m_radRtf->click();
  panel.AddChosenFiles({Fixture("two.pdf")});
  panel.m_editOutDir->setText(m_dir.path() + "/");
  QStringList listed;
  QString folder;
  auto finish = WhenModal<CFinishDlg>([&](CFinishDlg *dialog, ModalSeen &) {
    for (int i = 0; i < dialog->m_listFiles->count(); ++i) listed << dialog->m_listFiles->item(i)->text();
    folder = QString::fromStdString(dialog->m_strDoneDir);
    Click(dialog->m_btnClose);
  });
  Click(panel.m_btnConvert);
  // Conversion runs on the worker thread, so the test waits up to three minutes for the finish
  // dialog handler to have run.
  ASSERT_TRUE(WaitFor([&] { return finish->seen; }, 180000));
  EXPECT_EQ(listed, QStringList{"two.rtf"});
  EXPECT_EQ(folder, m_dir.path() + "/");
  EXPECT_EQ(panel.m_editStatus->text(), "Ready");
  EXPECT_FALSE(panel.m_progress->IsFillShown());
  QFile rtf(Path("two.rtf"));
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
  const QByteArray content = rtf.readAll();
  // The output must start as an RTF document; if it doesn't, the head of the file is printed.
  EXPECT_TRUE(content.startsWith("{\\rtf")) << content.left(300).toStdString();
  EXPECT_TRUE(content.contains("quick")) << content.left(2000).toStdString();
  EXPECT_TRUE(WaitFor([&] { return !panel.IsWorkerAlive(); }));
}

TEST_F(PanelTest, StopDeclinedHoldsTheWorkerThenTheRunFinishes) {
  CConvertDlg panel;
  panel.m_radRtf->click();
  panel.AddChosenFiles({Fixture("long.pdf")});
  panel.m_editOutDir->setText(m_dir.path());
  Click(panel.m_btnConvert);
  // The stop is tried only once the worker has reported a started page, so the run is truly under
  // way.
  ASSERT_TRUE(WaitFor([&] { return panel.m_editStatus->text().contains("page started"); }, 120000));

  QString statusWhileAsked, statusAfterWait;
  auto question = WhenModal<CMessageBox>([&](CMessageBox *box, ModalSeen &seen) {
    seen.text = box->Text();
    statusWhileAsked = panel.m_editStatus->text();
    QTest::qWait(1500);  // the worker must not get past its next report meanwhile
    statusAfterWait = panel.m_editStatus->text();
    Click(box->m_btnNo);
  });
  auto finish = WhenModal<CFinishDlg>([](CFinishDlg *dialog, ModalSeen &seen) {
    seen.text = dialog->m_listFiles->item(0)->text();
    dialog->reject();
  });
  Click(panel.m_btnConvert);
  EXPECT_EQ(question->text, "Are you sure you want to stop the conversion? ");
  // Equal texts show that the worker made no report while the question was open.
  EXPECT_EQ(statusWhileAsked, statusAfterWait);
  // Declining keeps the run going; it later finishes, and its finish dialog lists long.rtf.
  EXPECT_EQ(panel.m_btnConvert->text(), "Stop");
  ASSERT_TRUE(WaitFor([&] { return finish->seen; }, 300000));
  EXPECT_EQ(finish->text, "long.rtf");
}

TEST_F(PanelTest, StopConfirmedEndsTheRunWithoutFinishDialog) {
  CConvertDlg panel;
  panel.m_radRtf->click();
  panel.AddChosenFiles({Fixture("long.pdf"), Fixture("two.pdf")});
  panel.m_editOutDir->setText(m_dir.path());
  Click(panel.m_btnConvert);
  ASSERT_TRUE(WaitFor([&] { return panel.m_editStatus->text().contains("page started"); }, 120000));
  // Yes to the stop question ends the run in the panel at once, before the worker thread itself
  // has ended.
  auto question = AnswerSkinMessage(IDOK_YES);
  Click(panel.m_btnConvert);
  ASSERT_TRUE(question->seen);
  EXPECT_FALSE(panel.IsBusy());
  // The global running flag is already 0 when the click returns.
  EXPECT_EQ(g_para.m_bRunning, 0);
  EXPECT_EQ(panel.m_editStatus->text(), "Stoped");
  EXPECT_EQ(panel.m_listFiles->rowCount(), 0);
  EXPECT_FALSE(panel.m_btnConvert->isEnabled());
  EXPECT_FALSE(panel.m_progress->IsFillShown());
  // The worker may take up to two minutes to end, and the status must still read Stoped after it
  // does.
  ASSERT_TRUE(WaitFor([&] { return !panel.IsWorkerAlive(); }, 120000));
  EXPECT_EQ(panel.m_editStatus->text(), "Stoped");
  EXPECT_TRUE(NoModalWithin(1500));
  // The second file was never started; the first holds the pages done.
  EXPECT_FALSE(QFile::exists(Path("two.rtf")));
  EXPECT_TRUE(QFile::exists(Path("long.rtf")));

  // A new run starts cleanly after the stop.
  panel.AddChosenFiles({Fixture("two.pdf")});
  // The stop emptied the list, so the file is added again for the new run.
  panel.m_editOutDir->setText(m_dir.path());
  auto finish = WhenModal<CFinishDlg>([](CFinishDlg *dialog, ModalSeen &seen) {
    // Joins the first name and the count, so one check shows that the new run lists only its own
    // file.
    seen.text = dialog->m_listFiles->item(0)->text() + "|" + QString::number(dialog->m_listFiles->count());
    dialog->reject();
  });
  Click(panel.m_btnConvert);
  ASSERT_TRUE(WaitFor([&] { return finish->seen; }, 180000));
  EXPECT_EQ(finish->text, "two.rtf|1");
}

TEST_F(PanelTest, WithoutAutoOpenASuccessMessageIsShown) {
  // Set both before and after constructing the panel, so 0 is in effect for the run whatever
  // construction does with it.
  g_para.m_bAutoOpen = 0;
  CConvertDlg panel;
  g_para.m_bAutoOpen = 0;
  panel.m_radRtf->click();
  panel.AddChosenFiles({Fixture("two.pdf")});
  panel.m_editOutDir->setText(m_dir.path());
  auto told = AnswerSkinMessage(IDOK_YES);
  Click(panel.m_btnConvert);
  // With auto open off, the run ends in a success message instead of the finish dialog.
  ASSERT_TRUE(WaitFor([&] { return told->seen; }, 180000));
  EXPECT_EQ(told->text, "        File(s) converted successfully.");
}

TEST_F(PanelTest, RunToDocListsTheWordDocument) {
  // The .doc output needs LibreOffice's soffice; without it the test is skipped.
  if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
  CConvertDlg panel;
  panel.m_radDoc->click();
  panel.AddChosenFiles({Fixture("two.pdf")});
  panel.m_editOutDir->setText(m_dir.path());
  auto finish = WhenModal<CFinishDlg>([](CFinishDlg *dialog, ModalSeen &seen) {
    seen.text = dialog->m_listFiles->item(0)->text();
    dialog->reject();
  });
  Click(panel.m_btnConvert);
  ASSERT_TRUE(WaitFor([&] { return finish->seen; }, 300000));
  EXPECT_EQ(finish->text, "two.doc");
  // Only the .doc is left; no .rtf of the same name remains in the output folder.
  EXPECT_TRUE(QFile::exists(Path("two.doc")));
  EXPECT_FALSE(QFile::exists(Path("two.rtf")));
}
