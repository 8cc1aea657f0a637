#include "toolkit/ui/flex_grid.h"

#include <QHeaderView>

const QColor FlexGrid::kStripeA = QColor(255, 254, 249);
const QColor FlexGrid::kStripeB = QColor(0xE0, 0xE0, 0xE0);
const QColor FlexGrid::kFixedBack = QColor(0xD4, 0xD0, 0xC8);

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setRowCount(2);
  setColumnCount(2);
  styleFixed();
}

void FlexGrid::setRows(int n) {
  const int old = rowCount();
  setRowCount(std::max(n, 0));
  if (n > old) styleFixed();
}

void FlexGrid::setCols(int n) {
  const int old = columnCount();
  setColumnCount(std::max(n, 0));
  if (n > old) styleFixed();
}

void FlexGrid::setFixedRows(int n) { fixedRows_ = std::max(n, 0); styleFixed(); }
void FlexGrid::setFixedCols(int n) { fixedCols_ = std::max(n, 0); styleFixed(); }

QTableWidgetItem* FlexGrid::item_(int row, int col) {
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    if (row < fixedRows_ || col < fixedCols_) {
      it->setBackground(kFixedBack);
      it->setTextAlignment(Qt::AlignCenter);
    } else if (colAlign_.contains(col)) {
      it->setTextAlignment(colAlign_.value(col));
    } else {
      it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    setItem(row, col, it);
  }
  return it;
}

void FlexGrid::styleFixed() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if ((r < fixedRows_ || c < fixedCols_)) {
        QTableWidgetItem* it = item_(r, c);
        it->setBackground(kFixedBack);
        it->setTextAlignment(Qt::AlignCenter);
        it->setFlags(it->flags() & ~Qt::ItemIsSelectable);
      }
}

QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
  item_(row, col)->setText(text);
}

void FlexGrid::setRowTexts(int row, const QStringList& texts) {
  for (int c = 0; c < texts.size() && c < columnCount(); ++c) setTextMatrix(row, c, texts[c]);
}

int FlexGrid::AddItem(const QStringList& texts) {
  const int r = rowCount();
  setRowCount(r + 1);
  setRowTexts(r, texts);
  return r;
}

int FlexGrid::ColWidth(int col) const {
  return isColumnHidden(col) ? 0 : columnWidth(col) * kTwipsPerPixel;
}

void FlexGrid::setColWidth(int col, int twips) {
  if (col < 0 || col >= columnCount()) return;
  if (twips <= 0) {
    setColumnHidden(col, true);
  } else {
    setColumnHidden(col, false);
    setColumnWidth(col, std::max(1, twips / kTwipsPerPixel));
  }
}

qint64 FlexGrid::RowData(int row) const {
  const QTableWidgetItem* it = item(row, 0);
  return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

void FlexGrid::setRowData(int row, qint64 value) {
  if (row < 0 || row >= rowCount() || columnCount() == 0) return;
  item_(row, 0)->setData(Qt::UserRole, value);
}

void FlexGrid::setRow(int r) { setCurrentCell(r, std::max(currentColumn(), 0)); }
void FlexGrid::setCol(int c) { setCurrentCell(std::max(currentRow(), 0), c); }

void FlexGrid::setColAlignment(int col, Qt::Alignment a) {
  colAlign_.insert(col, a);
  for (int r = fixedRows_; r < rowCount(); ++r)
    if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(a);
}

void FlexGrid::clearRows() { setRowCount(fixedRows_); }

void FlexGrid::stripe() {
  for (int r = fixedRows_; r < rowCount(); ++r) {
    const QColor& c = ((r - fixedRows_) % 2 == 0) ? kStripeA : kStripeB;
    for (int col = fixedCols_; col < columnCount(); ++col) item_(r, col)->setBackground(c);
  }
}
