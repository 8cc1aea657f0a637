// The grid of the list and report windows, with the API the windows call:
// row 0 (and further fixed rows) is the heading, TextMatrix(r, c) reads and
// writes any cell, Rows/Cols size the grid, ColWidth is in twips
// (1 px = 15 twips), RowData keeps a number per row.
#pragma once

#include <QColor>
#include <QTableWidget>

class FlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  // Alternate row colours of the lists: RGB(255,254,249) and &HE0E0E0.
  static const QColor kStripeA;
  static const QColor kStripeB;
  static const QColor kFixedBack;
  static constexpr int kTwipsPerPixel = 15;

  explicit FlexGrid(QWidget* parent = nullptr);

  int Rows() const { return rowCount(); }
  void setRows(int n);
  int Cols() const { return columnCount(); }
  void setCols(int n);
  int FixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  // Fills a whole row from the first column on.
  void setRowTexts(int row, const QStringList& texts);
  // Appends a row and returns its index.
  int AddItem(const QStringList& texts);

  // Column width in twips; 0 hides the column (key columns).
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);

  qint64 RowData(int row) const;
  void setRowData(int row, qint64 value);

  // The current cell (Row, Col) as the windows read it.
  int Row() const { return currentRow(); }
  void setRow(int r);
  int Col() const { return currentColumn(); }
  void setCol(int c);

  // Alignment of a column's cells (Qt::Alignment).
  void setColAlignment(int col, Qt::Alignment a);

  // Removes every non-fixed row.
  void clearRows();
  // Colours the non-fixed rows alternately with the two list colours.
  void stripe();

 private:
  QTableWidgetItem* item_(int row, int col);
  void styleFixed();
  int fixedRows_ = 1;
  int fixedCols_ = 0;
  QHash<int, Qt::Alignment> colAlign_;
};
