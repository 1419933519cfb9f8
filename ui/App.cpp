/*
 * Starts the program: sets up the application object and icon, reads an optional screenshot
 * switch, and keeps one running copy through a lock file. It then resets the parameter record,
 * opens the log and runs the main window until it closes. With the screenshot switch the lock is
 * skipped, and a timer opens the requested window over the main one. That window is saved as a PNG
 * with pixels outside its shape transparent, and the main window ends with an exit code telling
 * whether the picture was written.
 */
#include "ui/App.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QImage>
#include <QLockFile>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "driver/ConvertPara.h"
#include "driver/Log.h"
#include "ui/AboutDlg.h"
#include "ui/ConvertDlg.h"
#include "ui/EnterPassWordDlg.h"
#include "ui/MessageBox.h"
#include "ui/FinishDlg.h"
#include "ui/MainDlg.h"
#include "ui/SettingDlg.h"
#include "ui/SkinImages.h"

namespace {

// The hidden switch that opens one window for the README's pictures:
// --screenshot=<main|settings|finish|about|password|message>:<png path> [PDF files for the main window]
const QString kShotSwitch = QStringLiteral("--screenshot=");

// An unknown name leaves the main window as the target. For 'finish', each given file becomes a
// '.rtf' entry under the home folder.
void TakeScreenshot(CKaviVURErOzevDlg *mainWindow, const QString &what, const QString &path,
                    const QStringList &files) {
  std::unique_ptr<QWidget> dialog;
  QWidget *target = mainWindow;
  if (what == QLatin1String("main")) {
    if (!files.isEmpty()) mainWindow->Panel()->AddChosenFiles(files);
  } else if (what == QLatin1String("settings")) {
    dialog = std::make_unique<CSettingDlg>(mainWindow);
  } else if (what == QLatin1String("finish")) {
    auto finish = std::make_unique<CFinishDlg>(mainWindow);
    finish->m_strDoneDir = QDir::homePath().toStdString();
    for (const QString &file : files) finish->m_listDone.push_back(QFileInfo(file).completeBaseName().toStdString() + ".rtf");
    dialog = std::move(finish);
  } else if (what == QLatin1String("about")) {
    dialog = std::make_unique<CAboutDlg>(mainWindow);
  } else if (what == QLatin1String("password")) {
    auto prompt = std::make_unique<CEnterPassWordDlg>(mainWindow);
    prompt->SetFileName(QStringLiteral("Annual Report 2026.pdf"));
    dialog = std::move(prompt);
  } else if (what == QLatin1String("message")) {
    dialog = std::make_unique<CMessageBox>(QStringLiteral("Are you sure you want to stop the conversion? "), true,
                                           mainWindow);
  }
  if (dialog) {
    dialog->show();
    target = dialog.get();
  }
  // The 400 ms delay gives the window time to paint before it is grabbed. done ends the main
  // window's exec, whose result Run returns.
  QTimer::singleShot(400, target, [target, path, mainWindow] {
    const bool saved = SaveWindowShot(target, path);
    mainWindow->done(saved ? 0 : 1);  // 1: the picture could not be written
  });
  // Releasing keeps the dialog alive after this function returns, so the timer can still grab it;
  // deletion is left to its closing.
  if (dialog) dialog.release()->setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace

// Grabs the window as 32-bit ARGB so pixels can be made transparent. With an empty mask the whole
// grab is kept; otherwise each pixel outside the mask is cleared.
bool SaveWindowShot(QWidget *window, const QString &path) {
  QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QRegion shape = window->mask();
  if (!shape.isEmpty()) {
    for (int y = 0; y < shot.height(); ++y) {
      QRgb *row = reinterpret_cast<QRgb *>(shot.scanLine(y));
      for (int x = 0; x < shot.width(); ++x) {
        if (!shape.contains(QPoint(x, y))) row[x] = qRgba(0, 0, 0, 0);
      }
    }
  }
  return shot.save(path, "PNG");
}

QString CKaviVURErOzevApp::InstanceLockPath() {
  // Falls back to the temp folder when no runtime location is known.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("KaviVURErOzev.lock"));
}

int CKaviVURErOzevApp::Run(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kavi PDF To Word"));
  QApplication::setDesktopFileName(QStringLiteral("kavi-pdf2word"));
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(SkinImage(IDI_MAINFRAME))));

  QString shotWhat, shotPath;
  QStringList shotFiles;
  const QStringList args = QApplication::arguments();
  // After --screenshot=what:path, later arguments are taken as files and made absolute; arguments
  // before the switch are ignored. The path is everything after the first colon, so it may contain
  // colons itself.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i].startsWith(kShotSwitch)) {
      const QString request = args[i].mid(kShotSwitch.size());
      shotWhat = request.section(u':', 0, 0);
      shotPath = request.section(u':', 1);
    } else if (!shotWhat.isEmpty()) {
      shotFiles << QFileInfo(args[i]).absoluteFilePath();
    }
  }

  // One copy at a time: a second start ends at once. A lock left by a copy
  // that crashed is taken over.
  QLockFile instanceLock(InstanceLockPath());
  instanceLock.setStaleLockTime(0);
  // tryLock(0) does not wait. A screenshot run skips the lock, so it can run beside a normal copy.
  if (shotWhat.isEmpty() && !instanceLock.tryLock(0)) return 0;

  g_para.SetDefaultSettings();
  g_para.m_nFlags = 0;
  g_log.Open(DefaultLogPath());
  g_log.Log(LOG_CRITCAL, "Begin rocord log ...");

  CKaviVURErOzevDlg mainWindow;
  if (!shotWhat.isEmpty()) {
    // Runs 300 ms after the main window's event loop starts.
    QTimer::singleShot(300, &mainWindow, [&] { TakeScreenshot(&mainWindow, shotWhat, shotPath, shotFiles); });
  }
  const int result = mainWindow.exec();
  // A screenshot run reports whether its picture was saved.
  return shotWhat.isEmpty() ? 0 : result;
}
