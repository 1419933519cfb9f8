#pragma once
// The program's start: one copy at a time, settings defaults, the log, and the
// main window run until it closes.

#include <QString>

class QWidget;

class CKaviVURErOzevApp {
public:
  // Runs the program; returns its exit code.
  int Run(int argc, char **argv);

  // Name of the single-instance lock ("KaviVURErOzev").
  static QString InstanceLockPath();
};

// Saves an image of `window` with everything outside its shape transparent.
bool SaveWindowShot(QWidget *window, const QString &path);
