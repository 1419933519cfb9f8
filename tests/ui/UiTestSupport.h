#pragma once
// Helpers of the desktop program's tests: the application object, a private
// settings folder, PDF fixtures made with Ghostscript, and answering modal dialogs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "driver/ConvertPara.h"
#include "ui/FontStatic.h"
#include "ui/HoverButton.h"
#include "ui/MessageBox.h"

inline QApplication &TestApp() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char *argv[] = {name, nullptr};
  static QApplication *app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Each test gets its own settings folder and a fresh parameter record.
class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    TestApp();
    ASSERT_TRUE(m_dir.isValid());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
    g_para.SetDefaultSettings();
    g_para.m_bStop = 0;
    g_para.m_bRunning = 0;
    g_para.m_pPanel = nullptr;
  }
  QString Path(const QString &name) const { return m_dir.filePath(name); }

  QTemporaryDir m_dir;
};

// Makes a PDF of `pages` pages of text with gs; with passwords it is encrypted.
inline bool MakePdf(const QString &path, int pages, const QString &ownerPassword = QString(),
                    const QString &userPassword = QString()) {
  const QString ps = path + ".ps";
  QFile file(ps);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray program =
      "%!PS\n/Helvetica findfont 13 scalefont setfont\n"
      "1 1 " + QByteArray::number(pages) + " {\n"
      "  /n exch def\n"
      "  72 740 moveto (Page ) show n 10 string cvs show\n"
      "  0 1 30 { /i exch def 72 700 i 20 mul sub moveto\n"
      "    (The quick brown fox jumps over the lazy dog, line ) show i 10 string cvs show } for\n"
      "  showpage\n} for\n";
  file.write(program);
  file.close();
  QStringList args{"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", "-sOutputFile=" + path};
  if (!ownerPassword.isEmpty()) args << "-sOwnerPassword=" + ownerPassword;
  if (!userPassword.isEmpty()) args << "-sUserPassword=" + userPassword;
  args << ps;
  const int rc = QProcess::execute("gs", args);
  QFile::remove(ps);
  return rc == 0 && QFile::exists(path);
}

// Waits (serving events) until `done` holds or the time is up.
inline bool WaitFor(const std::function<bool()> &done, int timeoutMs = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(10);
  }
  return true;
}

// What a modal answerer saw.
struct ModalSeen {
  bool seen = false;
  QString text;
};

// When a modal dialog of type T becomes active, `act` runs on it once.
template <class T>
std::shared_ptr<ModalSeen> WhenModal(std::function<void(T *, ModalSeen &)> act, int timeoutMs = 120000) {
  auto seen = std::make_shared<ModalSeen>();
  auto *timer = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, seen, clock, act, timeoutMs] {
    T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      timer->stop();
      timer->deleteLater();
      seen->seen = true;
      act(dialog, *seen);
    } else if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
  return seen;
}

// Answers the next system message box with its first button, keeping its text.
inline std::shared_ptr<ModalSeen> AcceptSystemMessage() {
  return WhenModal<QMessageBox>([](QMessageBox *box, ModalSeen &seen) {
    seen.text = box->text();
    box->buttons().first()->click();
  });
}

// True when no modal dialog shows up within `ms`.
inline bool NoModalWithin(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    if (QApplication::activeModalWidget()) return false;
    QTest::qWait(10);
  }
  return true;
}

// Answers the next skinned message box: 6 with OK/Yes, 7 with No, 8 with close.
inline std::shared_ptr<ModalSeen> AnswerSkinMessage(int answer) {
  return WhenModal<CMessageBox>([answer](CMessageBox *box, ModalSeen &seen) {
    seen.text = box->Text();
    CHoverButton *button = answer == IDOK_YES ? box->m_btnOk : answer == IDNO_RESULT ? box->m_btnNo : box->m_btnClose;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  });
}
