/*
 * Builds a read-only three-column table that rows are appended to. It returns selected rows sorted
 * and turns drops of local files into the FilesDropped signal.
 */
#include "ui/ListCtrlEx.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

CListCtrlEx::CListCtrlEx(QWidget *parent) : QTableWidget(0, 3, parent) {
  setHorizontalHeaderLabels({QStringLiteral("PDF File"), QStringLiteral("File Size"), QStringLiteral("Pages")});
  const int widths[] = {200, 120, 100};
  for (int c = 0; c < 3; ++c) {
    setColumnWidth(c, widths[c]);
    horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
  }
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(22);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  // Long paths lose their start rather than their end, so the file name stays visible.
  setTextElideMode(Qt::ElideLeft);
  setWordWrap(false);
  setAcceptDrops(true);
  // Drops only: items cannot be dragged out of the table or moved within it.
  setDragDropMode(QAbstractItemView::DropOnly);
}

int CListCtrlEx::AddRow(const QString &path, const QString &sizeText, int pages) {
  const int row = rowCount();
  insertRow(row);
  const QString texts[] = {path, sizeText, QString::number(pages)};
  for (int c = 0; c < 3; ++c) {
    auto *item = new QTableWidgetItem(texts[c]);
    item->setTextAlignment(Qt::AlignCenter);
    // The path cell may be elided, so its tooltip carries the full path.
    if (c == kColPath) item->setToolTip(path);
    setItem(row, c, item);
  }
  return row;
}

QString CListCtrlEx::PathAt(int row) const {
  const QTableWidgetItem *cell = item(row, kColPath);
  // A row with no path item gives an empty text.
  return cell ? cell->text() : QString();
}

QList<int> CListCtrlEx::SelectedRows() const {
  QList<int> rows;
  for (const QModelIndex &index : selectionModel()->selectedRows()) rows.append(index.row());
  // Selection order follows the user's clicks, so the rows are sorted before they are returned.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void CListCtrlEx::dragEnterEvent(QDragEnterEvent *event) {
  // Both the enter and the move handler must accept, or the drop is refused before dropEvent runs.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CListCtrlEx::dragMoveEvent(QDragMoveEvent *event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CListCtrlEx::dropEvent(QDropEvent *event) {
  QStringList paths;
  for (const QUrl &url : event->mimeData()->urls()) {
    // Web addresses and other non-file addresses are skipped.
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  }
  event->acceptProposedAction();
  // The drop is accepted even when no local path remained, but the signal is sent only with at
  // least one path.
  if (!paths.isEmpty()) emit FilesDropped(paths);
}
