/*
 * Wraps the system folder dialog titled Browse, starting at the given folder and listing
 * directories only.
 */
#include "ui/FolderPicker.h"

#include <QFileDialog>

QString PickFolder(QWidget *parent, const QString &start) {
  return QFileDialog::getExistingDirectory(parent, QStringLiteral("Browse"), start,
                                           QFileDialog::ShowDirsOnly);
}
