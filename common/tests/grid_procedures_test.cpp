/*
 * Checks helpers for column fitting, row striping, wheel scrolling and removal of ticked rows by
 * running them on real FlexGrid objects and reading the grid back. The fitting tests compare
 * column widths with a width worked out separately from the window's font metrics. The wheel tests
 * send events straight to a grid that is first hooked and then registered in the global 滚轮网格; both
 * steps are needed before a notch moves one row, and both are undone before the grid dies.
 */
#include <QApplication>
#include <QFontMetricsF>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

#include "common/grid_procedures.h"
#include "toolkit/db/database.h"

namespace {

// The width the grid keeps for the text's width plus 90 twips (the grid
// holds whole pixels of 15 twips).
int fitted(const QWidget& window, const QString& text) {
  // The expected width goes through a grid of its own so that it is rounded to whole pixels just
  // as the fitted column was. A text 50 pixels wide gives 50 * 15 + 90 = 840 twips, which is 56
  // pixels.
  FlexGrid probe;
  probe.setCols(1);
  probe.setColWidth(0, int(std::lround(QFontMetricsF(window.font()).horizontalAdvance(text) * 15 + 90)));
  return probe.ColWidth(0);
}

// Column 0: texts of different widths, the widest in a body row; column 1:
// general fixed alignment; column 2: all empty; column 3: the heading is the
// widest text.
void fillFittingGrid(FlexGrid& g) {
  g.setCols(4);
  g.setRows(4);
  for (int c = 0; c < 4; ++c) g.setColWidth(c, 1230);
  g.setRowTexts(0, {"编号", "说明", "", "很长很长的标题文字"});
  g.setRowTexts(1, {"甲", "一段很长的说明文字不参与", "", "1"});
  g.setRowTexts(2, {"甲乙丙丁戊己庚", "短", "", "22"});
  g.setRowTexts(3, {"12", "", "", ""});
  g.setFixedAlignment(1, FlexGrid::flexAlignGeneral);
}

}  // namespace

TEST(ColumnFitting, WidestTextPlus90AndTheGeneralAlignedColumn) {
  QWidget window;
  QFont font = window.font();
  font.setPointSize(12);
  window.setFont(font);

  struct Case {
    const char* name;
    void (*fit)(FlexGrid&, const QWidget&);
    // Width expected in column 1: 自动列宽 leaves the starting 1230, while 自动列宽2 sets it to 0. The
    // long text in that column must not be measured in either case.
    int generalColumn;
  };
  const Case cases[] = {{"自动列宽", &自动列宽, 1230}, {"自动列宽2", &自动列宽2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FlexGrid g;
    fillFittingGrid(g);
    k.fit(g, window);
    EXPECT_EQ(g.ColWidth(0), fitted(window, "甲乙丙丁戊己庚"));
    EXPECT_EQ(g.ColWidth(1), k.generalColumn);
    EXPECT_EQ(g.ColWidth(2), 90) << "an all-empty column";
    EXPECT_EQ(g.ColWidth(3), fitted(window, "很长很长的标题文字")) << "headings count";
  }
}

TEST(ColumnFitting, MeasuresInTheWindowsFont) {
  QWidget small, large;
  QFont f = small.font();
  f.setPointSize(8);
  small.setFont(f);
  f.setPointSize(20);
  large.setFont(f);
  FlexGrid a, b;
  fillFittingGrid(a);
  fillFittingGrid(b);
  自动列宽(a, small);
  自动列宽(b, large);
  EXPECT_GT(b.ColWidth(0), a.ColWidth(0) + 500);
}

TEST(ColumnFitting, GridWithoutRows) {
  QWidget window;
  FlexGrid g;
  g.setCols(3);
  g.setRows(0);
  for (int c = 0; c < 3; ++c) g.setColWidth(c, 1500 + 15 * c);
  自动列宽(g, window);
  EXPECT_EQ(g.ColWidth(0), 1500);
  EXPECT_EQ(g.ColWidth(1), 1515);
  EXPECT_EQ(g.ColWidth(2), 1530);
  // Without a row to measure, 自动列宽 keeps the old widths, but 自动列宽2 still brings the columns to 0.
  自动列宽2(g, window);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g.ColWidth(c), 0) << c;
}

TEST(RowStriping, FiveRowsOneFixedRow) {
  QWidget window;
  FlexGrid* g = new FlexGrid(&window);
  g->setCols(3);
  g->setRows(2);
  g->setFixedCols(1);
  g->hide();
  const qint16 rows = 5;
  网格隔行着色(*g, rows);
  EXPECT_EQ(g->Rows(), 5);
  for (int r = 1; r < 5; ++r)
    for (int c = 1; c < 3; ++c)
      EXPECT_EQ(g->CellBackColor(r, c), r % 2 ? QColor(255, 254, 249) : QColor(224, 224, 224)) << r << "," << c;
  EXPECT_EQ(g->CellBackColor(2, 0), FlexGrid::kFixedBack) << "fixed columns keep their colour";
  EXPECT_EQ(g->CellBackColor(0, 1), FlexGrid::kFixedBack) << "fixed rows keep their colour";
  EXPECT_EQ(g->Row(), 4);
  EXPECT_EQ(g->Col(), 2);
  EXPECT_EQ(g->ColSel(), 1);
  EXPECT_FALSE(g->isHidden()) << "the grid is shown again after colouring, also when it was hidden";
}

// The grid is hidden while its cells are coloured and shown once afterwards.
TEST(RowStriping, HidesTheGridWhileColouring) {
  struct Events : QObject {
    QStringList seen;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide) seen << "hide";
      if (e->type() == QEvent::Show) seen << "show";
      return false;
    }
  } events;
  QWidget window;
  FlexGrid* g = new FlexGrid(&window);
  g->setCols(2);
  window.show();
  // The first show must be delivered before the filter goes in, otherwise it would be recorded
  // ahead of the pair under test.
  QApplication::processEvents();
  g->installEventFilter(&events);
  const qint16 rows = 3;
  网格隔行着色(*g, rows);
  EXPECT_EQ(events.seen, QStringList({"hide", "show"}));
  EXPECT_TRUE(g->isVisible());
  EXPECT_EQ(g->CellBackColor(2, 1), QColor(224, 224, 224));
  g->removeEventFilter(&events);
}

TEST(RowStriping, OnlyFixedRowsAndErrors) {
  QWidget window;
  FlexGrid* g = new FlexGrid(&window);
  g->setCols(2);
  g->setRows(4);
  g->setRowBackColor(2, Qt::red);
  g->setRow(2);
  g->setCol(1);
  const qint16 rows = 1;
  // Asking for 1 row cuts the grid from 4 rows to the heading alone, so the current row 2 no
  // longer exists and falls back to 0.
  网格隔行着色(*g, rows);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->Row(), 0) << "the current cell follows the removed rows only";
  EXPECT_FALSE(g->isHidden());
  const qint16 negative = -1;
  EXPECT_THROW(网格隔行着色(*g, negative), std::invalid_argument);
}

namespace {

// Sends one wheel event synchronously, so the grid has scrolled by the time this returns. Angle
// deltas count eighths of a degree: 120 is one ordinary notch up, -120 one down. A sideways turn
// puts the amount in x and leaves y at 0.
void wheel(QWidget* target, int delta, bool sideways = false) {
  const QPointF pos(20, 40);
  QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), sideways ? QPoint(delta, 0) : QPoint(0, delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target, &e);
}

struct WheelGrid {
  QWidget window;
  FlexGrid* g = new FlexGrid(&window);
  explicit WheelGrid(int rows) {
    g->setCols(3);
    g->setRows(rows);
    for (int r = 1; r < rows; ++r) g->setTextMatrix(r, 0, QString::number(r));
    window.resize(300, 200);
    g->setGeometry(0, 0, 300, 200);
    window.show();
    QApplication::processEvents();
  }
  ~WheelGrid() {
    // The destructor body runs before the window deletes the grid, so the hook and the global
    // pointer are cleared while the grid is still alive. Left set, 滚轮网格 would point to a deleted
    // grid in the next test.
    解除滚轮(g);
    滚轮网格 = nullptr;
  }
};

}  // namespace

TEST(WheelScrolling, OneRowPerNotch) {
  WheelGrid w(60);
  FlexGrid* g = w.g;
  挂接滚轮(g);
  滚轮网格 = g;
  ASSERT_EQ(g->TopRow(), 1);
  wheel(g->viewport(), 120);
  EXPECT_EQ(g->TopRow(), 1) << "up while the first body row is shown";
  wheel(g->viewport(), -120);
  EXPECT_EQ(g->TopRow(), 2);
  wheel(g->viewport(), -360);
  EXPECT_EQ(g->TopRow(), 3) << "one row whatever the amount";
  wheel(g->viewport(), 120);
  EXPECT_EQ(g->TopRow(), 2);
  // The frozen heading band passes its wheel on to the grid.
  wheel(g->frozenRowsView()->viewport(), -120);
  EXPECT_EQ(g->TopRow(), 3);

  // Down to the end: the grid stops at its last position.
  for (int i = 0; i < 80; ++i) wheel(g->viewport(), -120);
  const int bottom = g->TopRow();
  EXPECT_GT(bottom, 40);
  EXPECT_TRUE(g->RowIsVisible(59));
  wheel(g->viewport(), -120);
  EXPECT_EQ(g->TopRow(), bottom);
}

TEST(WheelScrolling, UnhookedOrUnregisteredGridScrollsItsOwnWay) {
  WheelGrid w(60);
  FlexGrid* g = w.g;
  挂接滚轮(g);
  // Hooked, but no grid registered yet: the grid's own handling.
  wheel(g->viewport(), -120);
  // The top row started at 1, so the difference is the number of rows the grid moves by itself for
  // one notch.
  const int own = g->TopRow() - 1;
  EXPECT_EQ(own, QApplication::wheelScrollLines());
  // With a system setting of one line per notch the two ways of scrolling would look the same, and
  // the checks below could not tell them apart.
  ASSERT_NE(own, 1);
  滚轮网格 = g;
  g->setTopRow(1);
  wheel(g->viewport(), -120);
  EXPECT_EQ(g->TopRow(), 2);
  // Sideways wheels are left to the grid.
  wheel(g->viewport(), -120, true);
  EXPECT_EQ(g->TopRow(), 2);
  解除滚轮(g);
  wheel(g->viewport(), -120);
  EXPECT_EQ(g->TopRow(), 2 + own);
}

TEST(WheelScrolling, HalvesOfAMessageValue) {
  struct Case {
    qint32 value;
    int high;
    int low;
  };
  // The halves are signed 16-bit numbers. 0xFF880008 splits into 0xFF88, which is 65416 - 65536 =
  // -120, and 0x0008, which is 8.
  for (const Case& c : {Case{0x00780000, 120, 0}, Case{qint32(0xFF880008), -120, 8}, Case{0x7FFF7FFF, 32767, 32767},
                        Case{qint32(0x80000000), -32768, 0}, Case{-1 & ~0xFFFF, -1, 0}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(高位字(c.value), c.high);
    EXPECT_EQ(低位字(c.value), c.low);
  }
  // A lower half of 32768 or more does not fit a 16-bit integer.
  for (const qint32 v : {qint32(0x00008000), qint32(0xFF88FFFF), qint32(-1)}) {
    SCOPED_TRACE(v);
    EXPECT_THROW(低位字(v), DbError);
  }
}

TEST(TickedRows, RemovedAndTheRestNumberedAgain) {
  struct Case {
    QList<bool> ticks;  // body rows 1.. in order
    QStringList left;   // column 1 of the rows left
  } const cases[] = {
      {{false, true, false, true}, {"a", "c"}},
      {{true, true, false, false}, {"c", "d"}},  // adjacent ticked rows both go
      {{false, false, false, false}, {"a", "b", "c", "d"}},
      {{true, true, true, true}, {}},  // the heading row stays alone
      {{}, {}},                        // a grid without body rows
  };
  for (const Case& c : cases) {
    FlexGrid g;
    g.setCols(3);
    g.setRows(1 + int(c.ticks.size()));
    g.setRowTexts(0, {"序", "项目", "勾"});
    // Column 0 starts as "x" in every body row, so the numbers found later can only come from the
    // call, even when no row is removed.
    for (int r = 1; r < g.Rows(); ++r)
      g.setRowTexts(r, {"x", QString(QChar('a' + r - 1)), c.ticks[r - 1] ? "1" : ""});
    // With rows 2 and 4 ticked, "b" and "d" go, and "a" and "c" remain as rows 1 and 2. The
    // predicate reads the grid at the moment it is called, so it must be given a row number that
    // is valid just then.
    删除勾选行(g, [&g](int r) { return g.TextMatrix(r, 2) == "1"; });
    QStringList left;
    for (int r = 1; r < g.Rows(); ++r) {
      EXPECT_EQ(g.TextMatrix(r, 0), QString::number(r));
      left << g.TextMatrix(r, 1);
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(g.TextMatrix(0, 1), "项目");
  }
}
