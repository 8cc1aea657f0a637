// The grid of the list and report windows, with the API the windows call:
// row 0 (and further fixed rows) is the heading, TextMatrix(r, c) reads and
// writes any cell, Rows/Cols size the grid, ColWidth is in twips
// (1 px = 15 twips), RowData keeps a number per row.
//
// Fixed rows stay at the top when the body scrolls down, fixed columns stay at
// the left when it scrolls sideways: three frozen views share the grid's model
// and selection and lie over the viewport (heading band, left band, corner).
//
// Merging: with MergeCells other than flexMergeNever, equal non-empty texts of
// neighbouring cells are shown as one cell, horizontally along the rows marked
// with setMergeRow and vertically down the columns marked with setMergeCol.
// Fixed and scrolling cells never merge with each other. In the restricting
// modes a cell merges with the one below only where the nearest marked column
// to its left is merged between the same two rows (restrict columns), and with
// the one to its right only where the nearest marked row above is merged
// between the same two columns (restrict rows); flexMergeRestrictAll does both.
// Where a horizontal and a vertical run meet, the horizontal run wins.
//
// Numbers are never cut: a column widens to the widest text of digits and
// number signs (amounts, counts, codes, dates) that any of its cells holds, as
// soon as the cell is set, and setColWidth never makes it narrower than that.
// Any other text that does not fit its cell is shown with its beginning and
// "…", so a cut text never reads as another text.
//
// The keyboard: the grid is one Tab stop (Tab and Shift+Tab go on to the
// next / previous control, they do not walk the cells); the arrows move the
// current cell. In a grid whose click ticks a row, setSpaceTicks(col) makes
// Space do what a click on the row's tick does: col becomes the current
// column and the grid's Click follows (after KeyPress, which may swallow the
// key), so a column whose click opens something else is never reached by Space.
//
// Redraw: setRedraw(false) suspends painting and the recomputing of merges
// until setRedraw(true); long fills should run between the two.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QTableWidget>
#include <vector>

class FlexGridFrozenView;

class FlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  // Alternate row colours of the lists: RGB(255,254,249) and &HE0E0E0.
  static const QColor kStripeA;
  static const QColor kStripeB;
  static const QColor kFixedBack;
  static constexpr int kTwipsPerPixel = 15;

  enum MergeMode {
    flexMergeNever = 0,
    flexMergeFree = 1,
    flexMergeRestrictRows = 2,
    flexMergeRestrictColumns = 3,
    flexMergeRestrictAll = 4,
  };
  // Cell alignments with the classic numbers (horizontal * 3 + vertical).
  // flexAlignGeneral puts numeric text at the right and other text at the left.
  enum Align {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
  };

  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;
  // Room for every visible column at its width (the first size of a window
  // gives its grids their headings' widths).
  QSize sizeHint() const override;

  // ---- size -------------------------------------------------------------
  int Rows() const { return rowCount(); }
  void setRows(int n);
  int Cols() const { return columnCount(); }
  void setCols(int n);
  int FixedRows() const { return fixedRows_; }
  void setFixedRows(int n);  // clamped to Rows
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int n);  // clamped to Cols

  // ---- texts ------------------------------------------------------------
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  // The current cell's text.
  QString Text() const { return TextMatrix(Row(), Col()); }
  void setText(const QString& text) { setTextMatrix(Row(), Col(), text); }
  // Fills a whole row from the first column on.
  void setRowTexts(int row, const QStringList& texts);
  QStringList RowTexts(int row) const;
  // Fills a whole column from row 0 on.
  void setColTexts(int col, const QStringList& texts);
  QStringList ColTexts(int col) const;
  // A cell's text as the grid paints it at the cell's present width: the whole
  // text when it fits, else its beginning and "…"; empty for a hidden cell.
  QString ShownText(int row, int col) const;
  // Inserts a row at index (appends when index is -1 or Rows) and returns its
  // index; rows at and below index move down together with their RowData.
  // An index outside 0..Rows inserts nothing and returns -1.
  int AddItem(const QStringList& texts, int index = -1);
  // Removes one row (fixed or not); false when row is out of range.
  bool RemoveItem(int row);
  // Empties the text and picture of every cell, headings included; rows,
  // columns, RowData and cell colours stay.
  void Clear();
  // Removes every non-fixed row.
  void clearRows();
  // Headings, column alignments and widths in the classic notation:
  // "<序 |^选择|>金额   " — '|' separates columns, a leading '<' '^' '>' sets
  // the column's alignment (left, centre, right), the text (blanks included)
  // is row 0's heading and sets the column width. A part after ';' gives the
  // texts of column 0, row by row. Cols becomes the number of headings.
  QString FormatString() const { return formatString_; }
  void setFormatString(const QString& format);

  // ---- geometry (twips) -------------------------------------------------
  // Column width in twips; 0 hides the column (key columns keep their text).
  // Column -1 sets every column.
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  // Row height in twips; 0 hides the row. Row -1 sets every row and the
  // height of rows added later.
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);
  // Left edge of a column / top edge of a row relative to the grid, as shown
  // now (scrolling and the frozen fixed area taken into account).
  int ColPos(int col) const;
  int RowPos(int row) const;
  // The current cell (its merged range when merged) relative to the grid.
  int CellLeft() const { return cellRect(Row(), Col()).x() * kTwipsPerPixel; }
  int CellTop() const { return cellRect(Row(), Col()).y() * kTwipsPerPixel; }
  int CellWidth() const { return cellRect(Row(), Col()).width() * kTwipsPerPixel; }
  int CellHeight() const { return cellRect(Row(), Col()).height() * kTwipsPerPixel; }
  // Pixel rectangle of a cell as shown, in the grid widget's coordinates; a
  // merged cell gives the rectangle of its whole range. An editor, list or
  // button laid over a cell is placed with it (map it to the editor's parent
  // with mapTo). Null for a cell outside the grid.
  QRect cellRect(int row, int col) const;
  // The same in the viewport's coordinates.
  QRect viewportCellRect(int row, int col) const;

  // ---- scrolling --------------------------------------------------------
  // First non-fixed row shown below the fixed rows; setting it scrolls.
  int TopRow() const;
  void setTopRow(int row);
  // First non-fixed column shown right of the fixed columns.
  int LeftCol() const;
  void setLeftCol(int col);
  // Whether any part of the row / column is shown in the visible area.
  bool RowIsVisible(int row) const;
  bool ColIsVisible(int col) const;

  // ---- current cell and selection ----------------------------------------
  // Setting Row or Col from code does not scroll and collapses the selection
  // to the current cell (RowSel = Row, ColSel = Col).
  int Row() const;
  void setRow(int r);
  int Col() const;
  void setCol(int c);
  int RowSel() const { return rowSel_; }
  void setRowSel(int r);
  int ColSel() const { return colSel_; }
  void setColSel(int c);

  // ---- alignment --------------------------------------------------------
  // Alignment of a column's non-fixed cells (default flexAlignGeneral).
  Align ColAlignment(int col) const;
  void setColAlignment(int col, Align a);
  void setColAlignment(int col, Qt::Alignment a);
  // Alignment of a column's fixed cells (default flexAlignCenterCenter).
  Align FixedAlignment(int col) const;
  void setFixedAlignment(int col, Align a);

  // ---- cell formatting: current cell -------------------------------------
  // A cell without a colour of its own reads as the grid's colour for it
  // (kFixedBack for fixed cells, the base colour for the others).
  QColor CellBackColor() const { return CellBackColor(Row(), Col()); }
  void setCellBackColor(const QColor& c) { setCellBackColor(Row(), Col(), c); }
  QColor CellForeColor() const { return CellForeColor(Row(), Col()); }
  void setCellForeColor(const QColor& c) { setCellForeColor(Row(), Col(), c); }
  bool CellFontBold() const { return CellFontBold(Row(), Col()); }
  void setCellFontBold(bool b) { setCellFontBold(Row(), Col(), b); }
  // The cell's own alignment, else its column's (fixed or not).
  Align CellAlignment() const { return CellAlignment(Row(), Col()); }
  void setCellAlignment(Align a) { setCellAlignment(Row(), Col(), a); }
  QPixmap CellPicture() const { return CellPicture(Row(), Col()); }
  void setCellPicture(const QPixmap& p) { setCellPicture(Row(), Col(), p); }
  Align CellPictureAlignment() const { return CellPictureAlignment(Row(), Col()); }
  void setCellPictureAlignment(Align a) { setCellPictureAlignment(Row(), Col(), a); }

  // ---- cell formatting: any cell ----------------------------------------
  // An invalid colour gives the cell back the grid's colour.
  QColor CellBackColor(int row, int col) const;
  void setCellBackColor(int row, int col, const QColor& c);
  QColor CellForeColor(int row, int col) const;
  void setCellForeColor(int row, int col, const QColor& c);
  bool CellFontBold(int row, int col) const;
  void setCellFontBold(int row, int col, bool bold);
  Align CellAlignment(int row, int col) const;
  void setCellAlignment(int row, int col, Align a);
  // A null pixmap removes the picture. The picture read back shares the
  // pixmap that was set (same cacheKey()), so windows can tell which of
  // their images a cell shows.
  QPixmap CellPicture(int row, int col) const;
  void setCellPicture(int row, int col, const QPixmap& p);
  // Default flexAlignLeftCenter.
  Align CellPictureAlignment(int row, int col) const;
  void setCellPictureAlignment(int row, int col, Align a);
  // Colours the cells of a row from fromCol (default: the first non-fixed
  // column) to the last column.
  void setRowBackColor(int row, const QColor& c, int fromCol = -1);
  // A small drawn tick box, ticked or not, for grids that show a tick
  // picture in a column.
  static QPixmap tickBox(bool ticked);

  // ---- row data ---------------------------------------------------------
  qint64 RowData(int row) const;
  void setRowData(int row, qint64 value);

  // ---- merging ----------------------------------------------------------
  MergeMode MergeCells() const { return mergeMode_; }
  void setMergeCells(MergeMode m);
  bool MergeRow(int row) const;
  void setMergeRow(int row, bool on);
  bool MergeCol(int col) const;
  void setMergeCol(int col, bool on);
  // The merged range that holds the cell, in cells (x = column, y = row,
  // width = columns, height = rows); 1 x 1 for a cell that is not merged.
  QRect MergedRange(int row, int col) const;

  // ---- redraw -----------------------------------------------------------
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);

  // ---- keyboard ---------------------------------------------------------
  // The column a Space on the current row clicks (the tick column); -1 (the
  // default) leaves Space to the grid's KeyPress alone.
  int SpaceTicks() const { return spaceTickCol_; }
  void setSpaceTicks(int col) { spaceTickCol_ = col; }

  // Colours the non-fixed rows alternately with the two list colours.
  void stripe();

  // The frozen views over the fixed area (heading band, left band, corner);
  // hidden when there are no fixed rows / columns.
  QTableView* frozenRowsView() const;
  QTableView* frozenColsView() const;
  QTableView* frozenCornerView() const;

 Q_SIGNALS:
  // A mouse click anywhere on the grid (after Row/Col have followed it).
  void Click();
  void DblClick();
  // The current cell changed (by mouse, keyboard or code).
  void EnterCell();
  void RowColChange();
  // A character key: keyAscii is the character code (13 Enter, 27 Esc,
  // 8 Backspace); a handler that sets it to 0 swallows the key.
  void KeyPress(int& keyAscii);
  // The grid scrolled (either direction).
  void Scroll();
  void LostFocus();

 protected:
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  friend class FlexGridFrozenView;
  friend class FlexGridDelegate;

  bool validCell(int row, int col) const {
    return row >= 0 && col >= 0 && row < rowCount() && col < columnCount();
  }
  bool isFixedCell(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
  QTableWidgetItem* item_(int row, int col);
  void setCurrent(int row, int col);
  void applySelection();
  void markMergesDirty();
  void flushMerges() const;
  void recomputeMerges();
  void syncSections();
  void syncColumn(int col);
  void syncRow(int row);
  void layoutFrozen();
  int fixedHeight() const;
  int fixedWidth() const;
  int contentX(int col) const;
  int contentY(int row) const;
  void frozenClick(QTableView* view, QMouseEvent* e, bool isDouble);
  Align resolvedAlignment(int row, int col) const;
  // Widths that the numbers of each column need (pixels), kept as cells are set.
  int numberWidth(int row, int col) const;
  void noteTexts(const QModelIndex& topLeft, const QModelIndex& bottomRight);
  void rescanNumberWidths();
  int numberFit(int col);
  void applyNumberFit(int col);

  int spaceTickCol_ = -1;
  int fixedRows_ = 1;
  int fixedCols_ = 0;
  int rowSel_ = -1;
  int colSel_ = -1;
  bool redraw_ = true;
  bool programmaticMove_ = false;
  bool selectionDirty_ = false;
  bool afterDoubleClick_ = false;
  bool pressInside_ = false;
  mutable bool mergesDirty_ = false;
  bool mergeFlushQueued_ = false;
  MergeMode mergeMode_ = flexMergeNever;
  QString formatString_;
  QHash<int, Align> colAlign_;
  QHash<int, Align> fixedAlign_;
  QSet<int> mergeRows_;
  QSet<int> mergeCols_;
  // Merged ranges and, per cell (row * Cols + col), the index of its range.
  std::vector<QRect> spans_;
  std::vector<int> spanOf_;
  std::vector<int> numberFit_;
  bool numberFitStale_ = true;
  qreal widestNumberChar_ = 0;
  qreal widestBoldNumberChar_ = 0;
  FlexGridFrozenView* top_ = nullptr;
  FlexGridFrozenView* left_ = nullptr;
  FlexGridFrozenView* corner_ = nullptr;
};
