#include <ctime>
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/grid_fit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <cmath>
#include <QHeaderView>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "tests/support/screenshot.h"

namespace {

void fill(FlexGrid& g, const std::vector<QStringList>& rows) {
  g.setRows(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) g.setRowTexts(r, rows[size_t(r)]);
}

// Vertical merging fixture: column 0 changes from A to B between rows 3 and 4,
// column 1 repeats "2" across that break.
void verticalFixture(FlexGrid& g) {
  g.setCols(4);
  fill(g, {{"区域", "楼", "房", "金额"},
           {"A", "1", "x", "10"},
           {"A", "1", "x", "10"},
           {"A", "2", "x", "10"},
           {"B", "2", "x", "20"},
           {"B", "2", "y", "20"}});
  g.setFixedRows(1);
  for (int c : {0, 1, 2}) g.setMergeCol(c, true);
}

// Horizontal merging fixture: rows 1 and 2 are marked.
void horizontalFixture(FlexGrid& g) {
  g.setCols(4);
  fill(g, {{"h0", "h1", "h2", "h3"}, {"P", "P", "Q", "Q"}, {"P", "P", "P", "Q"}});
  g.setFixedRows(1);
  g.setMergeRow(1, true);
  g.setMergeRow(2, true);
}

QRect cells(int col, int row, int cols, int rows) { return QRect(col, row, cols, rows); }

void sendMouse(QWidget* w, QEvent::Type type, QPoint pos) {
  QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void click(QWidget* w, QPoint pos) {
  sendMouse(w, QEvent::MouseButtonPress, pos);
  sendMouse(w, QEvent::MouseButtonRelease, pos);
}

}  // namespace

TEST(FlexGridMerge, EachModeGivesTheClassicRanges) {
  struct Case {
    const char* name;
    bool vertical;
    FlexGrid::MergeMode mode;
    int row, col;
    QRect expected;
  };
  const Case cases[] = {
      {"never", true, FlexGrid::flexMergeNever, 1, 0, cells(0, 1, 1, 1)},
      {"free col 0 A", true, FlexGrid::flexMergeFree, 2, 0, cells(0, 1, 1, 3)},
      {"free col 0 B", true, FlexGrid::flexMergeFree, 5, 0, cells(0, 4, 1, 2)},
      {"free col 1 crosses the break", true, FlexGrid::flexMergeFree, 4, 1, cells(1, 3, 1, 3)},
      {"free col 2", true, FlexGrid::flexMergeFree, 1, 2, cells(2, 1, 1, 4)},
      {"free unmarked col 3", true, FlexGrid::flexMergeFree, 1, 3, cells(3, 1, 1, 1)},
      {"restrict cols: col 0", true, FlexGrid::flexMergeRestrictColumns, 3, 0, cells(0, 1, 1, 3)},
      {"restrict cols: col 1 before break", true, FlexGrid::flexMergeRestrictColumns, 1, 1,
       cells(1, 1, 1, 2)},
      {"restrict cols: col 1 row 3 alone", true, FlexGrid::flexMergeRestrictColumns, 3, 1,
       cells(1, 3, 1, 1)},
      {"restrict cols: col 1 after break", true, FlexGrid::flexMergeRestrictColumns, 5, 1,
       cells(1, 4, 1, 2)},
      {"restrict cols: col 2 follows col 1", true, FlexGrid::flexMergeRestrictColumns, 2, 2,
       cells(2, 1, 1, 2)},
      {"restrict cols: col 2 row 3 alone", true, FlexGrid::flexMergeRestrictColumns, 3, 2,
       cells(2, 3, 1, 1)},
      {"restrict rows leaves columns free", true, FlexGrid::flexMergeRestrictRows, 4, 1,
       cells(1, 3, 1, 3)},
      {"restrict all: col 1 after break", true, FlexGrid::flexMergeRestrictAll, 4, 1,
       cells(1, 4, 1, 2)},
      {"free row 1 left", false, FlexGrid::flexMergeFree, 1, 1, cells(0, 1, 2, 1)},
      {"free row 1 right", false, FlexGrid::flexMergeFree, 1, 3, cells(2, 1, 2, 1)},
      {"free row 2", false, FlexGrid::flexMergeFree, 2, 2, cells(0, 2, 3, 1)},
      {"restrict rows: row 2 cut under row 1's break", false, FlexGrid::flexMergeRestrictRows, 2,
       0, cells(0, 2, 2, 1)},
      {"restrict rows: row 2 col 2 alone", false, FlexGrid::flexMergeRestrictRows, 2, 2,
       cells(2, 2, 1, 1)},
      {"restrict cols leaves rows free", false, FlexGrid::flexMergeRestrictColumns, 2, 1,
       cells(0, 2, 3, 1)},
      {"restrict all: row 2 col 2 alone", false, FlexGrid::flexMergeRestrictAll, 2, 2,
       cells(2, 2, 1, 1)},
      {"heading row unmarked", false, FlexGrid::flexMergeFree, 0, 0, cells(0, 0, 1, 1)},
  };
  for (const Case& c : cases) {
    FlexGrid g;
    if (c.vertical) verticalFixture(g);
    else horizontalFixture(g);
    g.setMergeCells(c.mode);
    EXPECT_EQ(g.MergedRange(c.row, c.col), c.expected) << c.name;
    // The view shows the same span.
    const QRect e = c.expected;
    EXPECT_EQ(g.rowSpan(e.y(), e.x()), e.height()) << c.name;
    EXPECT_EQ(g.columnSpan(e.y(), e.x()), e.width()) << c.name;
  }
}

TEST(FlexGridMerge, FixedAndScrollingCellsAndEmptyCellsNeverMerge) {
  FlexGrid g;
  g.setCols(3);
  fill(g, {{"序", "序", "区域"}, {"序", "序", "A"}, {"", "", "A"}, {"", "", "A"}});
  g.setFixedRows(1);
  g.setFixedCols(1);
  g.setMergeCells(FlexGrid::flexMergeFree);
  for (int c = 0; c < 3; ++c) g.setMergeCol(c, true);
  for (int r = 0; r < 4; ++r) g.setMergeRow(r, true);
  EXPECT_EQ(g.MergedRange(0, 0), cells(0, 0, 1, 1));  // fixed row 0 / scrolling row 1
  EXPECT_EQ(g.MergedRange(0, 1), cells(1, 0, 1, 1));  // fixed column 0 / scrolling column 1
  EXPECT_EQ(g.MergedRange(2, 1), cells(1, 2, 1, 1));  // empty texts
  EXPECT_EQ(g.MergedRange(3, 2), cells(2, 1, 1, 3));
}

TEST(FlexGridMerge, ARowTakenOffTakesItsMergeMark) {
  // A list cut back to its heading and filled again, longer: the old totals
  // row's place holds an ordinary row now and joins no equal neighbours.
  FlexGrid g;
  horizontalFixture(g);
  g.setMergeCells(FlexGrid::flexMergeFree);
  EXPECT_EQ(g.MergedRange(2, 0), cells(0, 2, 3, 1));
  g.setRows(1);
  fill(g, {{"h0", "h1", "h2", "h3"}, {"P", "P", "Q", "Q"}, {"P", "P", "P", "Q"}});
  EXPECT_FALSE(g.MergeRow(2));
  EXPECT_EQ(g.MergedRange(2, 0), cells(0, 2, 1, 1));
  // Marked again, it merges again; a mark set ahead of the rows stays.
  g.setMergeRow(2, true);
  g.setMergeRow(7, true);
  EXPECT_EQ(g.MergedRange(2, 0), cells(0, 2, 3, 1));
  g.setRows(8);
  EXPECT_TRUE(g.MergeRow(7));
}

TEST(FlexGridMerge, HeadingMergesReachTheFrozenViews) {
  FlexGrid g;
  g.setCols(4);
  fill(g, {{"序号", "本期", "本期", "备注"}, {"序号", "甲", "乙", "丙"}, {"1", "2", "3", "4"}});
  g.setFixedRows(2);
  g.setFixedCols(1);
  g.setMergeCells(FlexGrid::flexMergeFree);
  g.setMergeRow(0, true);
  g.setMergeCol(0, true);
  EXPECT_EQ(g.MergedRange(0, 2), cells(1, 0, 2, 1));
  EXPECT_EQ(g.MergedRange(1, 0), cells(0, 0, 1, 2));
  EXPECT_EQ(g.frozenRowsView()->columnSpan(0, 1), 2);
  EXPECT_EQ(g.frozenCornerView()->rowSpan(0, 0), 2);
}

TEST(FlexGridMerge, TextChangesRecomputeAndRedrawOffDefersTheViewsSpans) {
  FlexGrid g;
  verticalFixture(g);
  g.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  EXPECT_EQ(g.MergedRange(1, 0), cells(0, 1, 1, 3));

  g.setTextMatrix(3, 0, "B");  // A A B B B
  EXPECT_EQ(g.MergedRange(1, 0), cells(0, 1, 1, 2));
  EXPECT_EQ(g.MergedRange(4, 0), cells(0, 3, 1, 3));

  g.setRedraw(false);
  g.setTextMatrix(2, 0, "B");  // A B B B B
  QApplication::processEvents();
  EXPECT_EQ(g.rowSpan(1, 0), 2) << "spans stay as they were while redraw is off";
  g.setRedraw(true);
  EXPECT_EQ(g.rowSpan(1, 0), 1);
  EXPECT_EQ(g.rowSpan(2, 0), 4);

  g.RemoveItem(1);  // B B B B
  EXPECT_EQ(g.MergedRange(1, 0), cells(0, 1, 1, 4));
  g.setMergeCells(FlexGrid::flexMergeNever);
  EXPECT_EQ(g.MergedRange(1, 0), cells(0, 1, 1, 1));
  EXPECT_EQ(g.rowSpan(1, 0), 1);
}

TEST(FlexGridView, FrozenHeadingAndColumnStayWhileTheBodyScrolls) {
  FlexGrid g;
  g.setCols(12);
  g.setRows(60);
  g.setFixedRows(1);
  g.setFixedCols(1);
  for (int c = 0; c < 12; ++c) {
    g.setColWidth(c, 1500);
    g.setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
  }
  for (int r = 1; r < 60; ++r) g.setTextMatrix(r, 0, QString::number(r));
  g.resize(420, 260);
  g.show();
  QApplication::processEvents();

  const QPoint vp = g.viewport()->pos();
  const int rh = g.rowHeight(0);
  EXPECT_EQ(g.TopRow(), 1);
  EXPECT_EQ(g.LeftCol(), 1);
  g.setTopRow(30);
  g.setLeftCol(5);
  EXPECT_EQ(g.TopRow(), 30);
  EXPECT_EQ(g.LeftCol(), 5);
  EXPECT_EQ(g.cellRect(30, 5).topLeft(), vp + QPoint(100, rh));

  // The heading band: on top, at the viewport's top edge, one row high, and
  // showing row 0 scrolled sideways with the body.
  QTableView* top = g.frozenRowsView();
  ASSERT_TRUE(top->isVisible());
  EXPECT_EQ(top->geometry(), QRect(vp, QSize(g.viewport()->width(), rh)));
  EXPECT_EQ(top->indexAt(QPoint(150, 2)), g.model()->index(0, 5));
  EXPECT_EQ(g.cellRect(0, 5).y(), vp.y());
  // The left band shows column 0 of the rows the body shows.
  QTableView* left = g.frozenColsView();
  ASSERT_TRUE(left->isVisible());
  EXPECT_EQ(left->width(), 100);
  EXPECT_EQ(left->indexAt(QPoint(2, rh + 2)), g.model()->index(30, 0));
  EXPECT_EQ(g.cellRect(30, 0).topLeft(), vp + QPoint(0, rh));
  // A taller body row is as tall in the left band.
  g.setRowHeight(31, 600);
  EXPECT_EQ(left->rowHeight(31), 40);
  EXPECT_EQ(left->indexAt(QPoint(2, rh + g.rowHeight(30) + 39)), g.model()->index(31, 0));
  EXPECT_EQ(left->indexAt(QPoint(2, rh + g.rowHeight(30) + 41)), g.model()->index(32, 0));
  EXPECT_TRUE(g.frozenCornerView()->isVisible());
  EXPECT_EQ(g.frozenCornerView()->indexAt(QPoint(2, 2)), g.model()->index(0, 0));

  EXPECT_TRUE(g.RowIsVisible(0));
  EXPECT_FALSE(g.RowIsVisible(29));
  EXPECT_TRUE(g.RowIsVisible(30));
  EXPECT_FALSE(g.RowIsVisible(59));
  EXPECT_FALSE(g.ColIsVisible(4));
  EXPECT_TRUE(g.ColIsVisible(0));

  // Moving the cursor up from the top row brings that row out from under the heading.
  g.setRow(30);
  g.setCol(5);
  EXPECT_EQ(g.TopRow(), 30) << "setting Row from code does not scroll";
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(&g, &up);
  EXPECT_EQ(g.Row(), 29);
  EXPECT_EQ(g.TopRow(), 29);
  // ...and the cursor never enters the fixed row.
  g.setTopRow(1);
  g.setRow(1);
  QApplication::sendEvent(&g, &up);
  EXPECT_EQ(g.Row(), 1);

  // Without fixed rows the heading band goes away.
  g.setFixedRows(0);
  EXPECT_FALSE(top->isVisible());
}

TEST(FlexGridView, CellRectPlacesAnEditorOverACell) {
  QWidget host;
  host.resize(400, 300);
  FlexGrid g(&host);
  g.move(10, 10);
  g.setCols(4);
  g.setRows(40);
  for (int c = 0; c < 4; ++c) g.setColWidth(c, 1200);  // 80 px
  g.setRowHeight(-1, 300);                             // 20 px
  g.resize(300, 200);
  host.show();
  QApplication::processEvents();
  const QPoint vp = g.viewport()->pos();

  EXPECT_EQ(g.cellRect(2, 1), QRect(vp + QPoint(80, 40), QSize(80, 20)));
  EXPECT_EQ(g.viewportCellRect(2, 1), QRect(QPoint(80, 40), QSize(80, 20)));
  g.setRow(2);
  g.setCol(1);
  EXPECT_EQ(g.CellLeft(), (vp.x() + 80) * 15);
  EXPECT_EQ(g.CellTop(), (vp.y() + 40) * 15);
  EXPECT_EQ(g.CellWidth(), 1200);
  EXPECT_EQ(g.CellHeight(), 300);
  EXPECT_EQ(g.ColPos(2), (vp.x() + 160) * 15);
  EXPECT_EQ(g.RowPos(3), (vp.y() + 60) * 15);

  // A merged cell gives the rectangle of its whole range.
  for (int r = 5; r <= 7; ++r) g.setTextMatrix(r, 2, "同");
  g.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  g.setMergeCol(2, true);
  EXPECT_EQ(g.cellRect(6, 2), QRect(vp + QPoint(160, 100), QSize(80, 60)));

  // After scrolling the rectangle follows the cell; an editor placed with it
  // sits exactly over the cell.
  g.setTopRow(5);
  const QRect r = g.cellRect(6, 1);
  EXPECT_EQ(r, QRect(vp + QPoint(80, 20 + 20), QSize(80, 20)));
  QLineEdit editor(&host);
  editor.setGeometry(QRect(g.mapTo(&host, r.topLeft()), r.size()));
  EXPECT_EQ(g.viewport()->childAt(g.viewport()->mapFrom(&host, editor.geometry().center())),
            nullptr);
  EXPECT_EQ(g.indexAt(g.viewport()->mapFrom(&host, editor.geometry().center())),
            g.model()->index(6, 1));
  EXPECT_TRUE(g.cellRect(99, 0).isNull());
}

TEST(FlexGridCells, FormattingRoundTrips) {
  FlexGrid g;
  g.setCols(4);
  g.setRows(4);
  g.setFixedCols(1);
  // Defaults.
  EXPECT_EQ(g.CellBackColor(0, 2), FlexGrid::kFixedBack);
  EXPECT_EQ(g.CellBackColor(2, 0), FlexGrid::kFixedBack);
  EXPECT_EQ(g.CellBackColor(2, 2), g.palette().color(QPalette::Base));
  EXPECT_FALSE(g.CellFontBold(2, 2));
  EXPECT_EQ(g.CellAlignment(2, 2), FlexGrid::flexAlignGeneral);
  EXPECT_EQ(g.CellAlignment(0, 2), FlexGrid::flexAlignCenterCenter);
  EXPECT_TRUE(g.CellPicture(2, 2).isNull());

  // Through the current cell.
  g.setRow(2);
  g.setCol(3);
  g.setCellBackColor(QColor(192, 192, 255));
  g.setCellForeColor(Qt::red);
  g.setCellFontBold(true);
  g.setCellAlignment(FlexGrid::flexAlignRightCenter);
  g.setCellPicture(FlexGrid::tickBox(true));
  g.setCellPictureAlignment(FlexGrid::flexAlignCenterCenter);
  EXPECT_EQ(g.CellBackColor(2, 3), QColor(192, 192, 255));
  EXPECT_EQ(g.CellForeColor(2, 3), QColor(Qt::red));
  EXPECT_TRUE(g.CellFontBold(2, 3));
  EXPECT_EQ(g.CellAlignment(2, 3), FlexGrid::flexAlignRightCenter);
  EXPECT_EQ(g.CellPicture(2, 3).cacheKey(), FlexGrid::tickBox(true).cacheKey());
  EXPECT_NE(g.CellPicture(2, 3).cacheKey(), FlexGrid::tickBox(false).cacheKey());
  EXPECT_EQ(g.CellPictureAlignment(2, 3), FlexGrid::flexAlignCenterCenter);
  // Nothing leaked into the neighbours.
  EXPECT_EQ(g.CellBackColor(2, 2), g.palette().color(QPalette::Base));
  EXPECT_FALSE(g.CellFontBold(1, 3));
  EXPECT_TRUE(g.CellPicture(3, 3).isNull());

  // By explicit cell, and back to the defaults.
  g.setCellBackColor(2, 3, QColor());
  g.setCellFontBold(2, 3, false);
  g.setCellPicture(2, 3, QPixmap());
  EXPECT_EQ(g.CellBackColor(), g.palette().color(QPalette::Base));
  EXPECT_FALSE(g.CellFontBold());
  EXPECT_TRUE(g.CellPicture().isNull());

  // Column and fixed alignments.
  g.setColAlignment(2, FlexGrid::flexAlignLeftCenter);
  g.setFixedAlignment(2, FlexGrid::flexAlignGeneral);
  EXPECT_EQ(g.CellAlignment(3, 2), FlexGrid::flexAlignLeftCenter);
  EXPECT_EQ(g.CellAlignment(0, 2), FlexGrid::flexAlignGeneral);
  EXPECT_EQ(g.FixedAlignment(1), FlexGrid::flexAlignCenterCenter);
  g.setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(g.ColAlignment(1), FlexGrid::flexAlignRightCenter);

  // A whole row's colour: the fixed column keeps its own.
  g.setRowBackColor(1, FlexGrid::kStripeB);
  EXPECT_EQ(g.CellBackColor(1, 0), FlexGrid::kFixedBack);
  for (int c = 1; c < 4; ++c) EXPECT_EQ(g.CellBackColor(1, c), FlexGrid::kStripeB);
}

TEST(FlexGridCells, HiddenKeyColumnKeepsItsText) {
  FlexGrid g;
  g.setCols(4);
  fill(g, {{"编号", "名称", "金额", "ID"}, {"1", "甲", "5.00", "9001"}});
  g.setColWidth(3, 0);
  EXPECT_EQ(g.ColWidth(3), 0);
  EXPECT_TRUE(g.isColumnHidden(3));
  EXPECT_TRUE(g.frozenRowsView()->isColumnHidden(3)) << "the heading band hides it too";
  EXPECT_EQ(g.TextMatrix(1, 3), "9001");
  EXPECT_EQ(g.cellRect(1, 3).width(), 0);
  g.setTextMatrix(1, 3, "9002");
  EXPECT_EQ(g.RowTexts(1), QStringList({"1", "甲", "5.00", "9002"}));
  EXPECT_EQ(g.ColTexts(3), QStringList({"ID", "9002"}));
  g.setColWidth(3, 900);
  EXPECT_EQ(g.ColWidth(3), 900);
  EXPECT_FALSE(g.frozenRowsView()->isColumnHidden(3));
  EXPECT_EQ(g.frozenRowsView()->columnWidth(3), 60);
}

TEST(FlexGridRows, AddItemAtIndexAndRemoveItemKeepRowData) {
  FlexGrid g;
  g.setCols(2);
  g.setRows(1);
  for (int i = 1; i <= 3; ++i) g.setRowData(g.AddItem({QString::number(i), "行"}), i * 100);
  EXPECT_EQ(g.AddItem({"new", "插入"}, 2), 2);
  EXPECT_EQ(g.ColTexts(0), QStringList({"", "1", "new", "2", "3"}));
  EXPECT_EQ(g.RowData(1), 100);
  EXPECT_EQ(g.RowData(2), 0);
  EXPECT_EQ(g.RowData(3), 200);
  EXPECT_EQ(g.RowData(4), 300);

  EXPECT_TRUE(g.RemoveItem(1));
  EXPECT_EQ(g.ColTexts(0), QStringList({"", "new", "2", "3"}));
  EXPECT_EQ(g.RowData(2), 200);
  EXPECT_EQ(g.RowData(3), 300);
  EXPECT_FALSE(g.RemoveItem(4));
  EXPECT_FALSE(g.RemoveItem(-1));
  EXPECT_EQ(g.AddItem({"x"}, 9), -1);
  EXPECT_EQ(g.Rows(), 4);

  g.setTextMatrix(0, 0, "编号");
  g.setCellPicture(1, 1, FlexGrid::tickBox(false));
  g.Clear();
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(0, 0), "");
  EXPECT_EQ(g.TextMatrix(2, 0), "");
  EXPECT_TRUE(g.CellPicture(1, 1).isNull());
  EXPECT_EQ(g.RowData(3), 300);
  g.clearRows();
  EXPECT_EQ(g.Rows(), 1);
}

TEST(FlexGridRows, WritesOutsideTheGridAreErrors) {
  FlexGrid g;
  g.setCols(2);
  g.setRows(2);
  EXPECT_THROW(g.setTextMatrix(2, 0, "x"), std::out_of_range);
  EXPECT_THROW(g.setTextMatrix(0, -1, "x"), std::out_of_range);
  EXPECT_THROW(g.setRow(5), std::out_of_range);
  EXPECT_THROW(g.setCellBackColor(1, 2, Qt::red), std::out_of_range);
  EXPECT_THROW(g.setRowData(3, 1), std::out_of_range);
  EXPECT_EQ(g.TextMatrix(7, 7), "");
}

TEST(FlexGridRows, SelectionRangeAndCurrentCell) {
  FlexGrid g;
  g.setCols(5);
  g.setRows(6);
  g.setSelectionBehavior(QAbstractItemView::SelectItems);
  g.setRow(2);
  g.setCol(1);
  EXPECT_EQ(g.RowSel(), 2);
  EXPECT_EQ(g.ColSel(), 1);
  g.setRowSel(4);
  g.setColSel(3);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), 9);
  EXPECT_TRUE(g.selectionModel()->isSelected(g.model()->index(4, 3)));
  EXPECT_FALSE(g.selectionModel()->isSelected(g.model()->index(5, 3)));
  g.setRow(3);  // collapses the range
  EXPECT_EQ(g.RowSel(), 3);
  EXPECT_EQ(g.ColSel(), 1);
  EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), 1);
  EXPECT_EQ(g.Text(), "");
  g.setText("当前");
  EXPECT_EQ(g.TextMatrix(3, 1), "当前");
}

TEST(FlexGridRows, FormatStringSetsHeadingsAlignmentsAndWidths) {
  FlexGrid g;
  g.setFormatString("<序 |^选择|>金额        ||");
  EXPECT_EQ(g.Cols(), 5);
  EXPECT_EQ(g.RowTexts(0), QStringList({"序 ", "选择", "金额        ", "", ""}));
  EXPECT_EQ(g.ColAlignment(0), FlexGrid::flexAlignLeftCenter);
  EXPECT_EQ(g.ColAlignment(1), FlexGrid::flexAlignCenterCenter);
  EXPECT_EQ(g.ColAlignment(2), FlexGrid::flexAlignRightCenter);
  EXPECT_EQ(g.ColAlignment(3), FlexGrid::flexAlignGeneral);
  EXPECT_GT(g.ColWidth(2), g.ColWidth(1));
  EXPECT_GT(g.ColWidth(1), g.ColWidth(3));
  EXPECT_GT(g.ColWidth(3), 0);
  EXPECT_EQ(g.FormatString(), "<序 |^选择|>金额        ||");

  g.setFormatString("|甲|乙;|一|二");
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.ColTexts(0), QStringList({"", "一", "二"}));
}

TEST(FlexGridEvents, ClickDblClickEnterCellKeyPressScrollLostFocus) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(40);
  g.setFixedCols(1);
  g.resize(300, 200);
  g.show();
  QApplication::processEvents();
  int clicks = 0, dbl = 0, enter = 0, change = 0, scrolls = 0;
  std::vector<int> keys;
  QObject::connect(&g, &FlexGrid::Click, [&] { ++clicks; });
  QObject::connect(&g, &FlexGrid::DblClick, [&] { ++dbl; });
  QObject::connect(&g, &FlexGrid::EnterCell, [&] { ++enter; });
  QObject::connect(&g, &FlexGrid::RowColChange, [&] { ++change; });
  QObject::connect(&g, &FlexGrid::Scroll, [&] { ++scrolls; });
  QObject::connect(&g, &FlexGrid::KeyPress, [&](int& k) {
    keys.push_back(k);
    if (k == 13) k = 0;
  });

  // A click on a body cell makes it current before Click is sent.
  int rowAtClick = -1;
  QObject::connect(&g, &FlexGrid::Click, [&] { rowAtClick = g.Row(); });
  const QRect cell = g.viewportCellRect(3, 2);
  click(g.viewport(), cell.center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rowAtClick, 3);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_GE(enter, 1);
  EXPECT_EQ(enter, change);

  // Double click: Click, DblClick, and no second Click.
  sendMouse(g.viewport(), QEvent::MouseButtonPress, cell.center());
  sendMouse(g.viewport(), QEvent::MouseButtonRelease, cell.center());
  sendMouse(g.viewport(), QEvent::MouseButtonDblClick, cell.center());
  sendMouse(g.viewport(), QEvent::MouseButtonRelease, cell.center());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(dbl, 1);

  // A click on the frozen fixed column of row 5 makes row 5 current.
  QTableView* left = g.frozenColsView();
  click(left->viewport(), g.viewportCellRect(5, 0).center());
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.Col(), 2);
  // A click on the heading leaves the current cell alone.
  click(g.frozenRowsView()->viewport(), g.viewportCellRect(0, 1).center());
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(g.Row(), 5);

  // Keys: Enter swallowed by the handler, a letter passed on.
  QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(&g, &enterKey);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(&g, &letter);
  EXPECT_EQ(keys, std::vector<int>({13, 'a'}));

  g.setTopRow(20);
  EXPECT_GE(scrolls, 1);

  int lost = 0;
  QObject::connect(&g, &FlexGrid::LostFocus, [&] { ++lost; });
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(&g, &out);
  EXPECT_EQ(lost, 1);
}

TEST(FlexGridRedraw, LongFillWithRedrawOffIsFast) {
  FlexGrid g;
  g.setCols(15);
  g.setRows(1);
  g.setFixedCols(1);
  g.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  g.setMergeCol(1, true);
  g.setMergeCol(2, true);
  g.resize(800, 600);
  g.show();
  QApplication::processEvents();

  // The processor time this program spends, not the wall clock: other work
  // on a shared machine must not make the fill look slow.
  const std::clock_t started = std::clock();
  g.setRedraw(false);
  for (int i = 0; i < 5000; ++i) {
    const int r = g.Rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, QString::number(r));
    g.setTextMatrix(r, 1, QStringLiteral("管理处%1").arg(i / 100));
    g.setTextMatrix(r, 2, QStringLiteral("合同%1").arg(i / 10));
    for (int c = 3; c < 15; ++c) g.setTextMatrix(r, c, QString::number(i * c) + ".00");
    g.setRowData(r, i);
  }
  g.setRow(g.Rows() - 1);
  g.setCol(14);
  g.setFixedRows(1);
  g.setRowHeight(-1, 300);
  g.stripe();
  g.setRedraw(true);
  QApplication::processEvents();
  const qint64 ms = qint64(std::clock() - started) * 1000 / CLOCKS_PER_SEC;
  EXPECT_LT(ms, 2000) << "fill took " << ms << " ms of processor time";
  std::cout << "5000 x 15 fill with redraw off: " << ms << " ms\n";

  EXPECT_EQ(g.Rows(), 5001);
  EXPECT_EQ(g.RowData(5000), 4999);
  EXPECT_EQ(g.MergedRange(150, 1), cells(1, 101, 1, 100));
  EXPECT_EQ(g.MergedRange(105, 2), cells(2, 101, 1, 10));
  EXPECT_EQ(g.MergedRange(100, 2), cells(2, 91, 1, 10)) << "cut where column 1 breaks";
}

TEST(FlexGridLook, FrozenHeadingsMergesAndColoursAsDrawn) {
  FlexGrid g;
  g.setCols(5);
  g.setRows(2);
  g.setFixedRows(2);
  g.setFixedCols(1);
  g.setRowTexts(0, {"序号", "本期实收", "本期实收", "欠收金额", "选择"});
  g.setRowTexts(1, {"序号", "租金", "管理费", "欠收金额", "选择"});
  const QStringList areas = {"一区", "一区", "一区", "二区", "二区", "三区"};
  for (int i = 0; i < areas.size(); ++i) {
    const int r = g.AddItem({QString::number(i + 1), areas[i], QString::number(1000 + i) + ".00",
                             i % 2 ? "0.00" : "120.50"});
    g.setCellPicture(r, 4, FlexGrid::tickBox(i % 2 == 0));
    g.setCellPictureAlignment(r, 4, FlexGrid::flexAlignCenterCenter);
  }
  g.setTextMatrix(3, 3, "√");
  g.setColAlignment(3, FlexGrid::flexAlignRightCenter);
  for (int c = 0; c < 5; ++c) g.setColWidth(c, c == 0 ? 600 : 1300);
  g.stripe();
  g.setCellBackColor(5, 2, QColor(192, 192, 255));
  g.setCellFontBold(5, 2, true);
  g.setMergeCells(FlexGrid::flexMergeFree);
  g.setMergeRow(0, true);
  g.setMergeCol(0, true);
  g.setMergeCol(1, true);
  g.setMergeCol(3, true);
  g.setMergeCol(4, true);
  g.resize(460, 130);  // shorter than its rows, so it scrolls
  g.show();
  QApplication::processEvents();
  g.setTopRow(3);
  QApplication::processEvents();
  saveScreenshot(&g, "flex_grid_merged_frozen");
  EXPECT_EQ(g.MergedRange(0, 2), cells(1, 0, 2, 1));
  EXPECT_EQ(g.MergedRange(1, 0), cells(0, 0, 1, 2));
  // What is drawn: after scrolling, the two heading rows still sit on top and
  // the first row shown below them is row 3; the coloured cell shows its colour.
  EXPECT_EQ(g.TopRow(), 3);
  const QImage shown = g.grab().toImage();
  const QRect heading = g.cellRect(1, 2);
  const QRect firstShown = g.cellRect(3, 2);
  ASSERT_TRUE(heading.isValid() && firstShown.isValid());
  EXPECT_EQ(firstShown.top(), heading.bottom() + 1);
  EXPECT_EQ(shown.pixelColor(heading.topLeft() + QPoint(2, 2)), FlexGrid::kFixedBack);
  const QRect coloured = g.cellRect(5, 2);
  EXPECT_EQ(shown.pixelColor(coloured.topLeft() + QPoint(2, 2)), QColor(192, 192, 255));
  EXPECT_EQ(shown.pixelColor(firstShown.topLeft() + QPoint(2, 2)), FlexGrid::kStripeB);
}

TEST(GridFit, ColumnsWidenToTheirLongestTextAndNeverNarrow) {
  FlexGrid g;
  g.setFormatString("<序|<室号   |>面积   ");
  g.setColWidth(0, 3000);
  g.AddItem({"1", "晴廊路88号A座 101", "64.25"});
  g.AddItem({"2", "短", ""});
  const int wide = g.ColWidth(0);
  const int before = g.ColWidth(1);
  g.setColWidth(2, 0);
  widenColumnsToText(g);
  EXPECT_EQ(g.ColWidth(0), wide);  // already wide enough: kept
  const int text = g.fontMetrics().horizontalAdvance("晴廊路88号A座 101");
  EXPECT_GT(g.ColWidth(1), before);
  EXPECT_GT(g.ColWidth(1) / 15, text);  // the text and its padding fit
  EXPECT_EQ(g.ColWidth(2), 0);          // a hidden column stays hidden
}

namespace {

// Pixels a cell's text needs as the grid paints it: the text, the padding on
// both sides and the grid line.
int roomFor(const FlexGrid& g, const QString& text, bool bold = false) {
  QFont f = g.font();
  f.setBold(bold);
  return int(std::ceil(QFontMetricsF(f).horizontalAdvance(text))) + 2 * 3 + 1;
}

QImage cellImage(FlexGrid& g, int row, int col) {
  QApplication::processEvents();
  return g.grab(g.cellRect(row, col)).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// A right-aligned amount in a column as narrow as its heading (the summary
// report's fault: 4242000.00 read as 242000.00): the column widens to the
// number as the cell is set, so the whole number is shown.
TEST(FlexGridNumbers, ANumberWidensItsColumnAsItIsSet) {
  const std::vector<QString> numbers = {"4242000.00", "4,242,000,000.00", "-123456789012.34", "12.5%",
                                        "2026-01-01",  "00000001",          "2026-01-01 10:00:00"};
  for (const QString& n : numbers) {
    SCOPED_TRACE(n.toStdString());
    FlexGrid g;
    g.setFormatString("<项目|>额");
    g.setRows(3);
    const int heading = g.ColWidth(1);
    g.setTextMatrix(1, 0, "物业费");
    g.setTextMatrix(1, 1, n);
    ASSERT_GT(roomFor(g, n), heading / 15) << "the fixture's heading must be narrower than the number";
    EXPECT_GE(g.ColWidth(1) / 15, roomFor(g, n));
    EXPECT_EQ(g.ShownText(1, 1), n);
    // A smaller number later keeps the width; a Part's width set afterwards
    // does not cut the number either.
    g.setTextMatrix(2, 1, "1.00");
    g.setColWidth(1, 600);
    EXPECT_GE(g.ColWidth(1) / 15, roomFor(g, n));
    EXPECT_EQ(g.ShownText(1, 1), n);
    EXPECT_EQ(g.ShownText(2, 1), "1.00");
  }
}

// A list's key column narrowed to 1 twip (less than a pixel) shows nothing,
// as one of width 0: the numbers it holds do not widen it back into view,
// neither when it is narrowed nor when later rows are written into it.
TEST(FlexGridCells, AKeyColumnOfOneTwipStaysHiddenWhateverNumbersItHolds) {
  FlexGrid g;
  g.setFormatString("<项目|>金额|");
  g.setRows(1);
  g.AddItem({"停车费", "300", "424242424242"});
  g.setColWidth(2, 1);
  EXPECT_EQ(g.ColWidth(2), 0);
  EXPECT_TRUE(g.isColumnHidden(2));
  EXPECT_TRUE(g.frozenRowsView()->isColumnHidden(2));
  g.AddItem({"停车费", "1200.5", "8888888888888888"});
  g.setTextMatrix(1, 2, "99999999999999999");
  EXPECT_EQ(g.ColWidth(2), 0);
  EXPECT_EQ(g.cellRect(1, 2).width(), 0);
  EXPECT_EQ(g.TextMatrix(2, 2), "8888888888888888");
  g.setColWidth(2, 14);
  EXPECT_EQ(g.ColWidth(2), 0) << "still under a pixel";
  g.setColWidth(2, 15);  // a pixel: shown, with room for its numbers
  EXPECT_FALSE(g.isColumnHidden(2));
  EXPECT_GE(g.ColWidth(2) / 15, roomFor(g, "99999999999999999"));
}

TEST(FlexGridNumbers, BoldTotalsHiddenColumnsAndRefills) {
  FlexGrid g;
  g.setFormatString("<项目|>金额|>键");
  g.setColWidth(2, 0);
  g.AddItem({"物业费", "888888888888.00", "424242424242"});
  g.AddItem({"合计", "888888888888.00", ""});
  g.setCellFontBold(2, 1, true);
  EXPECT_GE(g.ColWidth(1) / 15, roomFor(g, "888888888888.00", true));
  EXPECT_EQ(g.ShownText(2, 1), "888888888888.00");
  EXPECT_EQ(g.ColWidth(2), 0) << "a hidden key column stays hidden";
  EXPECT_EQ(g.ShownText(1, 2), "");
  g.setColWidth(2, 300);  // shown again: it has room for its number
  EXPECT_GE(g.ColWidth(2) / 15, roomFor(g, "424242424242"));

  // Emptied and refilled with small numbers, the grid measures them again: a
  // narrow width set now is kept where the numbers fit it.
  g.setRows(1);
  g.AddItem({"物业费", "5.00", "1"});
  g.setColWidth(1, 600);
  EXPECT_EQ(g.ColWidth(1), 600);
  // Rows removed one by one: the remaining numbers still decide.
  g.AddItem({"停车费", "77777777.00", "2"});
  g.RemoveItem(2);
  g.setColWidth(1, 600);
  EXPECT_EQ(g.ColWidth(1), 600);
}

// Text that cannot fit (not a number, so the column keeps the window's
// width) shows its beginning and "…", never its end alone; the painted cell
// is the painting of exactly that shown text.
TEST(FlexGridNumbers, TextThatDoesNotFitShowsItsBeginningAndAnEllipsis) {
  const QString text = "合计 4242000.00 元";
  auto make = [](FlexGrid& g, const QString& cell) {
    g.setFormatString("<项目|>金额");
    g.setRows(3);
    g.setColWidth(1, 900);
    g.setTextMatrix(2, 1, cell);
    g.resize(300, 120);
    g.show();
  };
  FlexGrid cut;
  make(cut, text);
  EXPECT_EQ(cut.ColWidth(1), 900);
  const QString shown = cut.ShownText(2, 1);
  ASSERT_NE(shown, text);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(text.startsWith(shown.chopped(1))) << shown.toStdString();
  EXPECT_GT(shown.size(), 1);

  FlexGrid reference;
  make(reference, shown);
  ASSERT_EQ(reference.ShownText(2, 1), shown);
  EXPECT_EQ(cellImage(cut, 2, 1), cellImage(reference, 2, 1))
      << "the cell paints its shown text, not the end of its whole text";
}

// A column made narrow behind the grid's back (Qt's own call) still never
// shows the end of a number alone.
TEST(FlexGridNumbers, ANarrowedNumberColumnElidesInsteadOfCutting) {
  FlexGrid g;
  g.setFormatString("<项目|>金额");
  g.setRows(3);
  g.setTextMatrix(2, 1, "4242000.00");
  g.setColumnWidth(1, 50);
  g.resize(300, 120);
  g.show();
  const QString shown = g.ShownText(2, 1);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith("4")) << shown.toStdString();
  FlexGrid reference;
  reference.setFormatString("<项目|>金额");
  reference.setRows(3);
  reference.setTextMatrix(2, 1, shown);
  reference.setColumnWidth(1, 50);
  reference.resize(300, 120);
  reference.show();
  EXPECT_EQ(cellImage(g, 2, 1), cellImage(reference, 2, 1));
}
