#pragma once
// The folder picker of "Browse": file-system folders only.

#include <QString>

class QWidget;

// The chosen folder, or an empty text when the picker was cancelled.
QString PickFolder(QWidget *parent, const QString &start);
