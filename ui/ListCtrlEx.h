#pragma once
// The file list: three centred columns, full-row selection, grid lines, and
// files dropped on it handed to the panel.

#include <QStringList>
#include <QTableWidget>

class CListCtrlEx : public QTableWidget {
  Q_OBJECT
public:
  enum Column { kColPath = 0, kColSize = 1, kColPages = 2 };

  explicit CListCtrlEx(QWidget *parent = nullptr);

  // Appends a row (path, size text, page count) and returns its index.
  int AddRow(const QString &path, const QString &sizeText, int pages);
  QString PathAt(int row) const;
  // Rows with a selected cell, in ascending order.
  QList<int> SelectedRows() const;

signals:
  // Local paths dropped on the list, in order.
  void FilesDropped(const QStringList &paths);

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
};
