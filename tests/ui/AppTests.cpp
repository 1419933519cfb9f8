// The program as a whole: one copy at a time.

#include <QLockFile>
#include <QProcess>

#include "tests/ui/UiTestSupport.h"
#include "ui/App.h"
#include "ui/ConvertDlg.h"
#include "ui/MainDlg.h"

using AppTest = UiTest;

TEST_F(AppTest, SecondStartEndsAtOnceWithExitCodeZero) {
  const QString program = QStringLiteral(KAVI_BIN_DIR "/kavi-pdf2word-gui");
  if (!QFile::exists(program)) GTEST_SKIP() << "program not built: " << program.toStdString();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", m_dir.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  const QByteArray oldRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
  const QString lockPath = CKaviVURErOzevApp::InstanceLockPath();
  if (oldRuntimeDir.isEmpty()) {
    qunsetenv("XDG_RUNTIME_DIR");
  } else {
    qputenv("XDG_RUNTIME_DIR", oldRuntimeDir);
  }

  // This process stands for the first copy.
  ASSERT_TRUE(lockPath.startsWith(m_dir.path()));
  QLockFile first(lockPath);
  ASSERT_TRUE(first.tryLock(0));
  QProcess second;
  second.setProcessEnvironment(env);
  second.start(program, {});
  ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy kept running";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  first.unlock();

  // Without another copy the program stays up until it is closed.
  QProcess only;
  only.setProcessEnvironment(env);
  only.start(program, {});
  ASSERT_TRUE(only.waitForStarted(10000));
  EXPECT_FALSE(only.waitForFinished(2500)) << "the program ended on its own";
  only.kill();
  only.waitForFinished(5000);

  // The lock left by a copy that was killed does not keep the program from starting.
  QProcess after;
  after.setProcessEnvironment(env);
  after.start(program, {});
  ASSERT_TRUE(after.waitForStarted(10000));
  EXPECT_FALSE(after.waitForFinished(2500)) << "a stale lock ended the program";
  after.kill();
  after.waitForFinished(5000);
}

TEST_F(AppTest, MainWindowStaysOpenWhileARunIsInProgress) {
  CKaviVURErOzevDlg window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.Panel()->m_bBusy = 1;  // as during a run

  auto told = AnswerSkinMessage(IDOK_YES);
  QTest::mouseClick(window.m_btnClose, Qt::LeftButton, {}, window.m_btnClose->rect().center());
  EXPECT_EQ(told->text, "Conversion is in progress, please wait for a moment.");
  EXPECT_TRUE(window.isVisible());

  // Closing from the window system asks first; No keeps the window.
  auto asked = AnswerSkinMessage(IDNO_RESULT);
  window.close();
  EXPECT_EQ(asked->text, " Are you sure you want to stop the conversion? ");
  EXPECT_TRUE(window.isVisible());

  // Escape never closes the program.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());

  window.Panel()->m_bBusy = 0;
  QTest::mouseClick(window.m_btnClose, Qt::LeftButton, {}, window.m_btnClose->rect().center());
  EXPECT_FALSE(window.isVisible());
}
