// The program as a whole: one copy at a time.

#include <QLockFile>
#include <QProcess>

#include "tests/ui/UiTestSupport.h"
#include "ui/App.h"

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
}
