// The small dialogs and skinned controls: message box, password prompt, finish
// dialog, page-range edit, status line, hover button and progress bar.

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include "platform/Paths.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/BmpProgCtrl.h"
#include "ui/EditEx.h"
#include "ui/EnableEdit.h"
#include "ui/EnterPassWordDlg.h"
#include "ui/FinishDlg.h"
#include "ui/HoverButton.h"
#include "ui/MessageBox.h"
#include "ui/SkinImages.h"

using DialogTest = UiTest;

// Each case arms WhenModal before calling SkinMessageBox, and the box's modal loop then runs the
// answerer's polling timer. The answerer records the button layout, checks the caption and the
// first button's text, and clicks the button that yields the expected result.
TEST_F(DialogTest, MessageBoxFormsAndResults) {
  struct Case {
    int style;
    int answer;
    bool twoButtons;
  };
  // Styles 4, 68 and 1 expect the Yes/No form and style 0 the single OK form. The last case closes
  // a single-button box instead of answering it.
  const Case cases[] = {{0, IDOK_YES, false}, {4, IDOK_YES, true}, {68, IDNO_RESULT, true},
                        {1, IDCLOSE_RESULT, true}, {0, IDCLOSE_RESULT, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.style);
    // Both flags start opposite to the expected value, so a case whose answerer never ran fails
    // the checks below.
    bool twoButtons = !c.twoButtons;
    bool noVisible = !c.twoButtons;
    WhenModal<CMessageBox>([&](CMessageBox *box, ModalSeen &) {
      twoButtons = box->IsTwoButton();
      noVisible = box->m_btnNo->isVisible();
      EXPECT_EQ(box->m_lblCaption->text(), "Kavi PDF To Word");
      EXPECT_EQ(box->m_btnOk->text(), c.twoButtons ? "Yes" : "OK");
      // OK/Yes gives IDOK_YES, No gives IDNO_RESULT, and anything else is answered with the close
      // button.
      CHoverButton *button = c.answer == IDOK_YES ? box->m_btnOk : c.answer == IDNO_RESULT ? box->m_btnNo : box->m_btnClose;
      QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    });
    // Returns only after the answerer's click has ended the modal box.
    EXPECT_EQ(SkinMessageBox("Message text", c.style), c.answer);
    EXPECT_EQ(twoButtons, c.twoButtons);
    EXPECT_EQ(noVisible, c.twoButtons);
  }
}

TEST_F(DialogTest, MessageBoxYesStandsLeftOfNo) {
  // Same text in both forms; the layout differs by whether No is shown.
  CMessageBox one("text", false), two("text", true);
  // The lone OK button sits 55 pixels further right than Yes does in the two-button form.
  EXPECT_EQ(one.m_btnOk->x() - two.m_btnOk->x(), 55);
  // No lies wholly to the right of Yes, without overlapping it.
  EXPECT_GT(two.m_btnNo->x(), two.m_btnOk->x() + two.m_btnOk->width());
}

TEST_F(DialogTest, PasswordPromptNamesTheFileAndReturnsTheTypedPassword) {
  CEnterPassWordDlg prompt;
  prompt.SetFileName("report.pdf");
  // SetFileName puts the name, in quotes, into the fixed prompt text.
  EXPECT_EQ(prompt.m_lblPrompt->text(),
            "The program has detected that File \"report.pdf\"  is password protected. "
            "Please enter the password for the conversion.");
  // A zero-delay timer queues the typing and the OK click, so they run inside exec's event loop
  // rather than before it starts.
  QTimer::singleShot(0, [&] {
    QTest::keyClicks(prompt.m_editPassword, "s3cret");
    QTest::mouseClick(prompt.m_btnOk, Qt::LeftButton, {}, prompt.m_btnOk->rect().center());
  });
  EXPECT_EQ(prompt.exec(), QDialog::Accepted);
  EXPECT_EQ(prompt.Password(), "s3cret");
  // Password echo mode keeps the typed characters from showing.
  EXPECT_EQ(prompt.m_editPassword->echoMode(), QLineEdit::Password);

  // Cancel and the close button both reject, and Password then stays empty even though text was
  // typed.
  for (bool viaClose : {false, true}) {
    CEnterPassWordDlg other;
    QTimer::singleShot(0, [&] {
      QTest::keyClicks(other.m_editPassword, "typed");
      CHoverButton *b = viaClose ? other.m_btnClose : other.m_btnCancel;
      QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    });
    EXPECT_EQ(other.exec(), QDialog::Rejected);
    EXPECT_TRUE(other.Password().isEmpty());
  }
}

TEST_F(DialogTest, FinishDialogListsFilesAndOpensThemInTheOutputFolder) {
  const QString folder = m_dir.path();  // no trailing separator
  // Only b.rtf exists at first, so the missing-file branch can be tried on a.rtf below.
  QFile(folder + "/b.rtf").open(QIODevice::WriteOnly);
  CFinishDlg finish;
  finish.m_strDoneDir = folder.toStdString();
  finish.m_listDone = {"a.rtf", "b.rtf"};
  QList<QUrl> opened;
  QStringList shown;
  // Both hooks record their argument and report success instead of starting a desktop program.
  finish.m_fnOpenUrl = [&](const QUrl &url) {
    opened << url;
    return true;
  };
  finish.m_fnShowInFolder = [&](const QString &path) {
    shown << path;
    return true;
  };
  // Showing fills the list from m_listDone and selects the first row.
  finish.show();
  ASSERT_EQ(finish.m_listFiles->count(), 2);
  EXPECT_EQ(finish.m_listFiles->item(1)->text(), "b.rtf");
  EXPECT_EQ(finish.m_listFiles->currentRow(), 0);
  EXPECT_EQ(finish.m_lblDone->text(), "Conversion Completes!");

  finish.m_listFiles->setCurrentRow(1);
  // Open File joins the selected name to m_strDoneDir with '/' and passes it to m_fnOpenUrl as a
  // local file URL.
  QTest::mouseClick(finish.m_btnOpenFile, Qt::LeftButton, {}, finish.m_btnOpenFile->rect().center());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].toLocalFile(), folder + "/b.rtf");

  // For an existing file, Open Folder goes through m_fnShowInFolder with the full path, not
  // through m_fnOpenUrl.
  QTest::mouseClick(finish.m_btnOpenFolder, Qt::LeftButton, {}, finish.m_btnOpenFolder->rect().center());
  EXPECT_EQ(shown, QStringList{folder + "/b.rtf"});

  // A file that is not there: the folder itself is opened.
  finish.m_listFiles->setCurrentRow(0);
  // a.rtf does not exist yet, so the URL opened is the folder with a trailing '/'.
  QTest::mouseClick(finish.m_btnOpenFolder, Qt::LeftButton, {}, finish.m_btnOpenFolder->rect().center());
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[1].toLocalFile(), folder + "/");

  // Nothing selected: Open Folder takes the first name.
  finish.m_listFiles->clearSelection();
  // Creating a.rtf now lets the first-name fallback reach m_fnShowInFolder.
  QFile(folder + "/a.rtf").open(QIODevice::WriteOnly);
  QTest::mouseClick(finish.m_btnOpenFolder, Qt::LeftButton, {}, finish.m_btnOpenFolder->rect().center());
  EXPECT_EQ(shown.last(), folder + "/a.rtf");

  // No selection: an error box, nothing opened.
  finish.m_listFiles->clearSelection();
  // The answerer joins the title and text, so one comparison checks both.
  auto seen = WhenModal<QMessageBox>([](QMessageBox *box, ModalSeen &s) {
    s.text = box->windowTitle() + "|" + box->text();
    box->buttons().first()->click();
  });
  QTest::mouseClick(finish.m_btnOpenFile, Qt::LeftButton, {}, finish.m_btnOpenFile->rect().center());
  EXPECT_EQ(seen->text, "ERROR|Please choose one file !");
  // Still two: the error box took the place of any opening.
  EXPECT_EQ(opened.size(), 2);
}

// Each case types into a fresh edit; the expected text shows which keys the filter dropped.
TEST_F(DialogTest, PageRangeEditAcceptsOnlyPageLists) {
  struct Case {
    const char *typed;
    const char *result;
  };
  // A separator may not start the text or follow another separator, so ',1', '-5', '1,,2', '1,-2'
  // and '1-,2' each lose a key. A group holds one '-', so in '1-2-3' the second dash is dropped
  // and '1-23' remains. Letters, spaces and dots are never taken.
  const Case cases[] = {
      {"1,3,5,7-10", "1,3,5,7-10"}, {",1", "1"},       {"-5", "5"},       {"1,,2", "1,2"},
      {"1--2", "1-2"},              {"1-2-3", "1-23"}, {"1,-2", "1,2"},   {"1-,2", "1-2"},
      {"1a b.2", "12"},             {"4-6,7-9", "4-6,7-9"},
  };
  for (const Case &c : cases) {
    CEditEx edit;
    QTest::keyClicks(&edit, c.typed);
    EXPECT_EQ(edit.text(), c.result) << c.typed;
  }
  // Backspace takes the group's "-" away, so a new one may be typed.
  CEditEx edit;
  QTest::keyClicks(&edit, "3-");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, "-4");
  EXPECT_EQ(edit.text(), "3-4");
  // Text typed in the middle is judged by what stands left of the cursor.
  QTest::keyClick(&edit, Qt::Key_Home);
  // Nothing stands left of the cursor, so a leading ',' is refused and the text stays '3-4'.
  QTest::keyClicks(&edit, ",");
  EXPECT_EQ(edit.text(), "3-4");
  // A paste would bypass the filter.
  QApplication::clipboard()->setText("abc");
  // Ctrl+V changes nothing, and with no context menu there is no menu paste either.
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "3-4");
  EXPECT_EQ(edit.contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(DialogTest, StatusLineIgnoresTyping) {
  CEnableEdit status;
  status.setText("Ready");
  // Neither typed characters nor Backspace change text that was set by setText.
  QTest::keyClicks(&status, "xyz");
  QTest::keyClick(&status, Qt::Key_Backspace);
  EXPECT_EQ(status.text(), "Ready");
}

// The skin image holds three frames side by side, so a loaded button is one third of the image
// wide and as tall as the image.
TEST_F(DialogTest, HoverButtonTakesFrameSizeAndShapeAndShowsState) {
  const QImage image = SkinImage(IDP_OK);
  ASSERT_FALSE(image.isNull());
  CHoverButton button;
  ASSERT_TRUE(button.LoadImage(IDP_OK));
  EXPECT_EQ(button.size(), QSize(image.width() / 3, image.height()));
  // Transparent corners are outside the button, the middle inside.
  EXPECT_FALSE(button.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(button.mask().contains(button.rect().center()));

  // LoadImage returns false for this id, and no mask is set.
  CHoverButton missing;
  EXPECT_FALSE(missing.LoadImage(9999));
  EXPECT_TRUE(missing.mask().isEmpty());
}

// Every window background has magenta at its top-left pixel. RegionFromKeyColour leaves pixels of
// that colour out of the shape, while the centre stays in.
TEST_F(DialogTest, WindowShapesLeaveTheMagentaOutside) {
  for (int id : {IDB_MAIN_BG, IDB_SETTING_BG, IDB_FINISH_BG, IDB_MESSAGE_BG, IDB_PASSWORD_BG, IDB_ABOUT_BG}) {
    const QImage background = SkinImage(id);
    ASSERT_FALSE(background.isNull()) << id;
    const QRegion shape = RegionFromKeyColour(background);
    EXPECT_EQ(background.pixel(0, 0), qRgb(255, 0, 255)) << id;
    EXPECT_FALSE(shape.contains(QPoint(0, 0))) << id;
    EXPECT_TRUE(shape.contains(QPoint(background.width() / 2, background.height() / 2))) << id;
  }
  // A skinned dialog takes its background's size and a mask without the magenta corner.
  CMessageBox box("text", false);
  EXPECT_EQ(box.size(), SkinImage(IDB_MESSAGE_BG).size());
  EXPECT_FALSE(box.mask().contains(QPoint(0, 0)));
}

// Position and range both default to 1. With a width of 200: range 100 and position 25 give
// 200*25/100 = 50. Position 250 gives 500, clamped to 200. Range 0 gives 0.
TEST_F(DialogTest, ProgressBarFillFollowsPosition) {
  CBmpProgCtrl bar;
  bar.resize(200, 12);
  EXPECT_EQ(bar.Pos(), 1);
  EXPECT_EQ(bar.Range(), 1);
  bar.SetRange(100);
  bar.SetPos(25);
  EXPECT_EQ(bar.FillWidth(), 50);
  bar.SetPos(250);
  EXPECT_EQ(bar.FillWidth(), 200);
  bar.SetRange(0);
  EXPECT_EQ(bar.FillWidth(), 0);
}
