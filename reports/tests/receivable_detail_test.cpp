#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QTreeWidget>

#include "output/excel_export_window.h"
#include "output/output.h"

#include "property/office_building_tree.h"
#include "reports/charge_item_tree.h"
#include "reports/receivable_detail.h"
#include "reports/receivable_detail_window.h"
#include "reports/report_common.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

using namespace reports;
using namespace report_fixture;

namespace {

QString m(const std::optional<Money>& v) { return v ? v->toString2() : QString("—"); }

// Two contracts: HT1 of office 01 with units in two buildings, HT2 of office
// 02; a 6 % rate for rent at office 01 only; rows on and beyond both bounds,
// paid, unpaid and settled; an owner's row without contract.
class ReceivableDetail : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    office(db, "02", "晴廊广场");
    a = building(db, "01", "A", "中心A座");
    b = building(db, "01", "B", "中心B座");
    c = building(db, "02", "C", "广场C座");
    contract(db, "HT1", "甲公司", "01", {unit(db, a, "101"), unit(db, b, "201")});
    contract(db, "HT2", "乙公司", "02", {unit(db, c, "301")});
    item(db, "01", "租金", "租金类");
    item(db, "02", "物业费", "物业类");
    rateTable(db);
    rate(db, "01", "01", "6");
    const QDateTime paid(QDate(2024, 2, 5), QTime(10, 0));
    receivable(db, "HT1", "01", "202312", "1000", paid, "943.40");  // before the range
    receivable(db, "HT1", "01", "202401", "1060", paid, "1000");    // first month, paid
    receivable(db, "HT1", "01", "202403", "1060");                  // last month, open
    receivable(db, "HT1", "01", "202404", "999");                   // after the range
    receivable(db, "HT1", "02", "202402", "500", QVariant(), QVariant(), paid);  // settled, not paid
    receivable(db, "HT1", "02", "202402", "300.5", paid, "300.5");
    receivable(db, "HT2", "01", "202402", "2000", paid, "1886.79");
    receivable(db, "HT2", "01", "202403", "2000");
    receivable(db, QVariant(), "01", "202402", "777");  // an owner's row
  }
  应收明细条件 all() const {
    return {{QString::number(a), QString::number(b), QString::number(c)}, {"01", "02"}, "202401", "202403"};
  }
  TestDatabase t;
  qint64 a = 0, b = 0, c = 0;
};

}  // namespace

TEST(VatShare, AmountTimesRateOverOnePlusRateToFen) {
  struct Case { const char* amount; const char* rate; const char* share; };
  for (const Case& k : {Case{"100", "6", "5.66"}, Case{"33.33", "13", "3.83"}, Case{"-100", "6", "-5.66"},
                        Case{"0.05", "6", "0.00"}, Case{"2120", "6", "120.00"}, Case{"1000", "0", "0.00"},
                        Case{"106.0050", "6", "6.00"}})
    EXPECT_EQ(含税价税额(Money::parseOrZero(k.amount), Money::parseOrZero(k.rate)).toString2(), k.share)
        << k.amount << " at " << k.rate;
}

TEST_F(ReceivableDetail, HandWorkedRowsAndTotals) {
  const auto rows = 统计应收明细(t.db(), all());
  ASSERT_EQ(rows.size(), 2u);  // HT1 once though two of its buildings are ticked; no owner row
  const 应收明细行& h1 = rows[0];
  EXPECT_EQ(h1.合同编号, "HT1");
  EXPECT_EQ(h1.面积.toString2(), "100.50");
  EXPECT_EQ(m(h1.应收[0]), "2120.00");
  EXPECT_EQ(m(h1.税额[0]), "120.00");
  EXPECT_EQ(m(h1.应收[1]), "800.50");
  EXPECT_EQ(m(h1.税额[1]), "—");  // no rate for the item at this office
  EXPECT_EQ(h1.应收合计.toString2(), "2920.50");
  EXPECT_EQ(h1.应收合计税额.toString2(), "120.00");
  EXPECT_EQ(h1.已收合计.toString2(), "1360.50");
  EXPECT_EQ(h1.已收合计税额.toString2(), "60.00");
  EXPECT_EQ(h1.欠收合计.toString2(), "1560.00");  // the settled row is still outstanding
  const 应收明细行& h2 = rows[1];
  EXPECT_EQ(m(h2.应收[0]), "4000.00");
  EXPECT_EQ(m(h2.税额[0]), "—");  // office 02 has no rate
  EXPECT_EQ(m(h2.应收[1]), "—");
  EXPECT_EQ(h2.已收合计税额.toString2(), "113.21");
  EXPECT_EQ(h2.欠收合计.toString2(), "2000.00");

  const 应收明细合计 total = 合计应收明细(rows, 2);
  EXPECT_EQ(total.面积.toString2(), "201.00");
  EXPECT_EQ(total.应收[0].toString2(), "6120.00");
  EXPECT_EQ(total.税额[0].toString2(), "120.00");
  EXPECT_EQ(total.应收[1].toString2(), "800.50");
  EXPECT_EQ(total.应收合计.toString2(), "6920.50");
  EXPECT_EQ(total.已收合计.toString2(), "3360.50");
  EXPECT_EQ(total.已收合计税额.toString2(), "173.21");
  EXPECT_EQ(total.欠收合计.toString2(), "3560.00");
}

// A contract's VAT total adds its items' shares before rounding: two
// shares of 5.6655 each show 5.67, and together 11.33, not 11.34.
TEST_F(ReceivableDetail, TheVatTotalRoundsTheSumOfTheShares) {
  Database& db = t.db();
  rate(db, "01", "02", "6");
  contract(db, "HT3", "丙公司", "01", {unit(db, a, "102")});
  receivable(db, "HT3", "01", "202402", "100.09");
  receivable(db, "HT3", "02", "202402", "100.09");
  const auto rows = 统计应收明细(db, all());
  ASSERT_EQ(rows.size(), 3u);
  const 应收明细行& h3 = rows[2];
  ASSERT_EQ(h3.合同编号, "HT3");
  EXPECT_EQ(m(h3.税额[0]), "5.67");
  EXPECT_EQ(m(h3.税额[1]), "5.67");
  EXPECT_EQ(h3.应收合计税额.toString2(), "11.33");
  // HT1 now has a rate for both items: 120.00 + 800.50 × 6 ÷ 106 = 165.31.
  EXPECT_EQ(rows[0].应收合计税额.toString2(), "165.31");
  // The total row adds the shown contract totals.
  const 应收明细合计 total = 合计应收明细(rows, 2);
  EXPECT_EQ(total.应收合计税额.toString2(), "176.64");
}

// A contract's receivable and collected totals add its items' amounts as
// stored and round the sum once: two items of 100.005 each show 100.01 in
// their cells and 200.01 (not 200.02) together.
TEST_F(ReceivableDetail, ContractTotalsRoundTheSumOfTheAmountsOnce) {
  Database& db = t.db();
  contract(db, "HT3", "丙公司", "01", {unit(db, a, "102")});
  const QDateTime paid(QDate(2024, 2, 5), QTime(10, 0));
  receivable(db, "HT3", "01", "202402", "100.005", paid, "100");
  receivable(db, "HT3", "02", "202402", "100.005", paid, "100");
  const auto rows = 统计应收明细(db, all());
  ASSERT_EQ(rows.size(), 3u);
  const 应收明细行& h3 = rows[2];
  ASSERT_EQ(h3.合同编号, "HT3");
  EXPECT_EQ(m(h3.应收[0]), "100.01");
  EXPECT_EQ(m(h3.应收[1]), "100.01");
  EXPECT_EQ(h3.应收合计.toString2(), "200.01");
  EXPECT_EQ(h3.已收合计.toString2(), "200.01");
  EXPECT_EQ(h3.已收合计税额.toString2(), "0.01");  // 0.005 twice
  EXPECT_EQ(h3.欠收合计.toString2(), "0.00");
}

TEST_F(ReceivableDetail, DrillDownSumsToTheOutstandingAmount) {
  const auto rows = 统计应收明细(t.db(), all());
  for (const 应收明细行& r : rows) {
    Money sum;
    for (const 欠费明细行& d : 欠费明细统计(t.db(), r.合同编号, {"01", "02"}, "202401", "202403")) {
      EXPECT_EQ(d.合同编号, r.合同编号);
      sum += d.金额;
    }
    EXPECT_EQ(sum, r.欠收合计) << r.合同编号.toStdString();
  }
  const auto open = 欠费明细统计(t.db(), "HT1", {"01", "02"}, "202401", "202403");
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].项目名称 + open[0].年月 + open[0].金额.toString2(), "租金2024031060.00");
  EXPECT_EQ(open[1].项目名称 + open[1].年月 + open[1].金额.toString2(), "物业费202402500.00");
  EXPECT_TRUE(欠费明细统计(t.db(), "合计", {"01"}, "202401", "202403").empty());
}

TEST_F(ReceivableDetail, ItemsOfTheSameNameKeepTheirOwnColumns) {
  item(t.db(), "03", "租金", "其他类");
  receivable(t.db(), "HT1", "03", "202402", "50");
  应收明细条件 c = all();
  c.项目代号 = {"01", "02", "03"};
  const auto rows = 统计应收明细(t.db(), c);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(m(rows[0].应收[0]), "2120.00");
  EXPECT_EQ(m(rows[0].应收[2]), "50.00");
  EXPECT_EQ(rows[0].应收合计.toString2(), "2970.50");
}

TEST_F(ReceivableDetail, ScopeBuildingsAndMonthsBound) {
  应收明细条件 c = all();
  c.楼宇 = {QString::number(b)};  // HT1 through its second building only
  auto rows = 统计应收明细(t.db(), c);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].合同编号, "HT1");
  c.楼宇.clear();
  EXPECT_TRUE(统计应收明细(t.db(), c).empty());
  c = all();
  c.起始年月 = "202404";
  c.截止年月 = "202401";
  EXPECT_TRUE(统计应收明细(t.db(), c).empty());
  c = all();
  c.楼宇 = {"1) OR (1=1"};  // not an id: no building at all
  EXPECT_TRUE(统计应收明细(t.db(), c).empty());
}

TEST_F(ReceivableDetail, WindowShowsRowsTotalAndDrillDown) {
  登录测试用户();
  数据库连接 = t.db();
  frm应收明细 w;
  // The trees fill under the hourglass, and the pointer is normal again after.
  std::vector<Qt::CursorShape> during;
  QObject::connect(w.TreeView1->model(), &QAbstractItemModel::rowsInserted, [&] {
    during.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
  });
  w.Form_Load();
  ASSERT_FALSE(during.empty());
  for (Qt::CursorShape shape : during) EXPECT_EQ(shape, Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Both month pickers drop down a calendar.
  EXPECT_TRUE(w.DTPicker1->calendarPopup());
  EXPECT_TRUE(w.DTPicker2->calendarPopup());
  // The empty run: nothing ticked.
  {
    MsgBoxScript boxes;
    boxes.expect("请选择统计区域！", vbOK, "提示");
    w.cmdTJ_Click();
    w.Command2_Click(1);
    EXPECT_TRUE(boxes.done());
    EXPECT_FALSE(w.Picture3->isVisible());
  }
  w.Check2->setChecked(true);
  w.Check3->setChecked(true);
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 3, 1));
  w.统计();
  FlexGrid* g = w.MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 4);  // heading, HT1, HT2, total
  ASSERT_EQ(g->Cols(), 5 + 2 * 2 + 6);
  // Columns in tree order: category 物业类 comes before 租金类.
  EXPECT_EQ(g->TextMatrix(0, 5), "物业费");
  EXPECT_EQ(g->TextMatrix(0, 6), "物业费税额");
  EXPECT_EQ(g->TextMatrix(1, 7), "2120.00");
  EXPECT_EQ(g->TextMatrix(1, 8), "120.00");
  EXPECT_EQ(g->TextMatrix(1, 1), "HT1");
  EXPECT_EQ(g->TextMatrix(1, 13), "1560.00");
  EXPECT_EQ(g->TextMatrix(3, 1), "合计");
  // Every total cell is the sum of the rows above it.
  for (int col = 4; col < g->Cols() - 1; ++col) {
    Money sum;
    for (int r = 1; r <= 2; ++r) sum += Money::parseOrZero(g->TextMatrix(r, col));
    EXPECT_EQ(Money::parseOrZero(g->TextMatrix(3, col)), sum) << col;
  }
  // The total row is plain number text without fixed decimals, and its
  // drill-down column reads 0.
  EXPECT_EQ(g->TextMatrix(3, 5 + 2 * 2), "6920.5");    // 应收合计
  EXPECT_EQ(g->TextMatrix(3, 5 + 2 * 2 + 4), "3560");  // 欠收合计
  EXPECT_EQ(g->TextMatrix(3, g->Cols() - 1), "0");
  EXPECT_EQ(g->TextMatrix(1, g->Cols() - 1), "");
  EXPECT_TRUE(w.panelText(6).startsWith("统计完成！耗时"));
  // "…" on HT1's row lists its open rows; their total is its 欠收合计.
  g->setRow(1);
  g->setCol(g->Cols() - 1);
  w.MSFlexGrid1_Click();
  EXPECT_FALSE(w.Command1->isHidden());
  w.Command1_Click();
  ASSERT_EQ(w.mxGrid->Rows(), 4);
  EXPECT_EQ(w.mxGrid->TextMatrix(3, 1), "合计");
  EXPECT_EQ(w.mxGrid->TextMatrix(3, 5), g->TextMatrix(1, 13));
  w.Command5_Click();
  EXPECT_TRUE(w.Picture4->isHidden());
  数据库连接 = Database();
}

// The window and its arrears panel place their parts by the twips of their
// resize steps: title and grid across less 20 twips (1 px), the grid down
// to the button strip, 退出 120 twips (8 px) from the strip's right edge and
// each button 20 twips (1 px) left of the next; in the panel the grid as
// wide as the title (panel less 10 twips), the strip under it, 退出 60 twips
// (4 px) from its right edge.
TEST_F(ReceivableDetail, WindowPartsFollowTheResizeSteps) {
  登录测试用户();
  数据库连接 = t.db();
  frm应收明细 w;
  w.Form_Load();
  w.show();
  for (const QSize size : {QSize(900, 600), QSize(1200, 700)}) {
    w.resize(size);
    QApplication::processEvents();
    const QWidget* b = w.MSFlexGrid1->parentWidget();
    EXPECT_EQ(w.Label5->width(), b->width() - 1);
    EXPECT_EQ(w.MSFlexGrid1->width(), b->width() - 1);
    EXPECT_EQ(w.MSFlexGrid1->y(), w.Label5->height());
    EXPECT_EQ(w.MSFlexGrid1->height(), b->height() - w.Picture1->height() - w.Label5->height());
    EXPECT_EQ(w.Picture1->geometry().bottom(), b->height() - 1);
    EXPECT_EQ(w.cmdExit->geometry().right() + 1, w.Picture1->width() - 8);
    EXPECT_EQ(w.cmdExcel->geometry().right() + 1, w.cmdExit->x() - 1);
    EXPECT_EQ(w.cmdTJ->geometry().right() + 1, w.cmdExcel->x() - 1);

    w.MSFlexGrid1->setCol(w.MSFlexGrid1->Cols() - 1);
    w.Picture4->setGeometry(b->rect());
    w.Picture4->show();
    QApplication::processEvents();
    EXPECT_EQ(w.Picture4->size(), b->size());
    EXPECT_EQ(w.Label7->width(), w.Picture4->width());  // less 10 twips: 0 px
    EXPECT_EQ(w.mxGrid->width(), w.Label7->width());
    EXPECT_EQ(w.mxGrid->height(), w.Picture4->height() - w.Label7->height() - w.Picture5->height() - 3);
    EXPECT_EQ(w.Picture5->y(), w.mxGrid->y() + w.mxGrid->height());
    EXPECT_EQ(w.Picture5->width(), w.Picture4->width() - 1);
    EXPECT_EQ(w.Command5->geometry().right() + 1, w.Picture5->width() - 4);
    EXPECT_EQ(w.Command4->geometry().right() + 1, w.Command5->x() - 1);
    w.Picture4->hide();
  }
  数据库连接 = Database();
}

// Both 输出 buttons hand their grid to the export dialog modally, every
// column offered ticked, with the titles and the months of the pickers.
TEST_F(ReceivableDetail, ExportsGoToTheDialogModally) {
  登录测试用户();
  数据库连接 = t.db();
  if (!windowRegistry().has("frmToExcel")) output::register_windows(windowRegistry());
  frm应收明细 w;
  w.Form_Load();
  w.Check2->setChecked(true);
  w.Check3->setChecked(true);
  w.DTPicker1->setDate(QDate(2024, 1, 1));
  w.DTPicker2->setDate(QDate(2024, 3, 1));
  w.统计();
  struct Seen {
    bool modal = false;
    QString title, sheet, tag, ticks;
    const FlexGrid* grid = nullptr;
  };
  auto look = [](Seen& seen) {
    QTimer::singleShot(0, [&seen] {
      auto* x = dynamic_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
      if (!x) return;
      seen.modal = QApplication::activeModalWidget() != nullptr;
      seen.title = x->Text1[1]->text();
      seen.sheet = x->Text1[2]->text();
      seen.tag = x->Tag;
      seen.grid = x->Grid;
      for (int c = 0; c < x->Grid1->Cols(); ++c) seen.ticks += x->Grid1->TextMatrix(1, c);
      x->close();
    });
  };
  Seen report;
  look(report);
  w.cmdExcel->click();
  EXPECT_TRUE(report.modal);
  EXPECT_EQ(report.title, "应收款明细表");
  EXPECT_EQ(report.sheet, "应收明细");
  EXPECT_EQ(report.tag, "统计年月：202401--202403");
  EXPECT_EQ(report.grid, w.MSFlexGrid1);
  EXPECT_EQ(report.ticks, QString(w.MSFlexGrid1->Cols(), QChar(u'√')));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed dialog goes
  Seen arrears;
  look(arrears);
  w.Command4->click();
  EXPECT_TRUE(arrears.modal);
  EXPECT_EQ(arrears.title, "应收款欠费明细表");
  EXPECT_EQ(arrears.sheet, "应收款欠费明细表");
  EXPECT_EQ(arrears.tag, "统计年月：202401-202403");
  EXPECT_EQ(arrears.grid, w.mxGrid);
  windowRegistry().closeAll();
  数据库连接 = Database();
}

TEST(ChargeItemTree, TheTreeOfItemsInUseLeavesEndedItemsOutAndSortsCodesByLength) {
  TestDatabase t;
  Database& db = t.db();
  item(db, "9", "九号", "甲类");
  item(db, "10", "十号", "甲类");
  item(db, "2", "乙一", "乙类");
  // An ended item is not offered, nor is a category whose items all ended.
  db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 终止日期) VALUES ('5', '旧项目', '甲类', '2020-01-01 00:00:00'), "
          "('6', '旧类项目', '丁类', '2020-01-01 00:00:00')");
  QTreeWidget tree;
  QCheckBox all;
  填充现行收费项目树(&tree, db);
  连接收费项目树(&tree, &all);
  QStringList keys;
  for (QTreeWidgetItem* n : property::全部节点(&tree)) keys << property::节点键(n);
  EXPECT_EQ(keys.join(","), "L乙类,X2,L甲类,X9,X10");
  property::查找节点(&tree, "L甲类")->setCheckState(0, Qt::Checked);
  EXPECT_EQ(读取勾选收费项目(&tree).代号.join(","), "9,10");
}

TEST(ChargeItemTree, FillTickAndCollect) {
  TestDatabase t;
  Database& db = t.db();
  item(db, "9", "九号", "甲类");
  item(db, "10", "十号", "甲类");
  item(db, "2", "乙一", "乙类");
  item(db, "3", "租金", "乙类");
  item(db, "4", "租金", "丙类");
  db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 终止日期) VALUES ('5', '旧项目', '丙类', '2020-01-01 00:00:00')");
  QTreeWidget tree;
  QCheckBox all;
  填充收费项目树(&tree, db);
  连接收费项目树(&tree, &all);
  ASSERT_EQ(tree.topLevelItemCount(), 3);
  QStringList keys;
  for (QTreeWidgetItem* n : property::全部节点(&tree)) keys << property::节点键(n);
  // Categories in text order, codes as text within each: "10" before "9".
  EXPECT_EQ(keys.join(","), "S丙类,X4,X5,S乙类,X2,X3,S甲类,X10,X9");
  EXPECT_TRUE(读取勾选收费项目(&tree).isEmpty());

  // A ticked category passes its tick to its items; unticking items later
  // leaves the category ticked and only the others counted.
  QTreeWidgetItem* jia = property::查找节点(&tree, "S甲类");
  jia->setCheckState(0, Qt::Checked);
  EXPECT_EQ(读取勾选收费项目(&tree).代号.join(","), "10,9");
  property::查找节点(&tree, "X10")->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(读取勾选收费项目(&tree).代号.join(","), "9");
  EXPECT_EQ(jia->checkState(0), Qt::Checked);

  // 全选 and back.
  all.setChecked(true);
  勾选收费项目 r = 读取勾选收费项目(&tree);
  EXPECT_EQ(r.代号.join(","), "4,5,2,3,10,9");
  EXPECT_EQ(r.名称.count("租金"), 2);  // the same name twice, once per item
  all.setChecked(false);
  EXPECT_TRUE(读取勾选收费项目(&tree).isEmpty());
  for (QTreeWidgetItem* n : property::全部节点(&tree)) EXPECT_EQ(n->checkState(0), Qt::Unchecked);

  // Items without a category, or with an empty one, are still listed
  // under a node of their own.
  db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('7', '无类项目', NULL)");
  db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('8', '空类项目', '')");
  填充收费项目树(&tree, db);
  int items = 0;
  for (QTreeWidgetItem* n : property::全部节点(&tree))
    if (property::节点键(n).startsWith('X')) ++items;
  EXPECT_EQ(items, 8);
  for (const char* key : {"X7", "X8"}) {
    QTreeWidgetItem* n = property::查找节点(&tree, key);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->parent(), nullptr);
    EXPECT_EQ(n->parent()->childCount(), 1) << key;
  }
  // The missing category comes first, then the empty one, on each engine.
  ASSERT_EQ(tree.topLevelItemCount(), 5);
  ASSERT_EQ(tree.topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(property::节点键(tree.topLevelItem(0)->child(0)), "X7");
  ASSERT_EQ(tree.topLevelItem(1)->childCount(), 1);
  EXPECT_EQ(property::节点键(tree.topLevelItem(1)->child(0)), "X8");
  EXPECT_EQ(tree.topLevelItem(2)->text(0), "丙类");
}

// The drill-down as the user reaches it: "…" over the 明细 cell of a
// contract lists its open rows with their total; on the total row it finds
// no contract "合计" and shows the heading row alone; with no item ticked it
// says so and the panel keeps the list it showed.
TEST_F(ReceivableDetail, DrillDownOnTheTotalRowAndWithoutItems) {
  const FixedClock day(QDate(2024, 3, 15));  // both pickers on 2024年03月
  登录测试用户();
  数据库连接 = t.db();
  frm应收明细 w;
  w.Form_Load();
  w.resize(1200, 800);
  w.show();
  QApplication::processEvents();
  user::click(w.cmdTJ);
  user::click(w.Check2);
  user::click(w.Check3);
  user::click(w.Command2[1]);
  FlexGrid* g = w.MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 4);
  const int last = g->Cols() - 1;
  // Another column hides the button again.
  user::clickCell(g, 1, last);
  EXPECT_TRUE(w.Command1->isVisible());
  user::clickCell(g, 1, 2);
  EXPECT_FALSE(w.Command1->isVisible());
  user::clickCell(g, 1, last);
  user::click(w.Command1);
  EXPECT_FALSE(w.Command1->isVisible());
  ASSERT_TRUE(w.Picture4->isVisible());
  ASSERT_EQ(w.mxGrid->Rows(), 3);  // heading, HT1's open row of 202403, total
  EXPECT_EQ(w.mxGrid->TextMatrix(1, 1), "HT1");
  EXPECT_EQ(w.mxGrid->TextMatrix(1, 4), "202403");
  EXPECT_EQ(w.mxGrid->TextMatrix(1, 5), "1060.00");
  EXPECT_EQ(w.mxGrid->TextMatrix(2, 1), "合计");
  EXPECT_EQ(w.mxGrid->TextMatrix(2, 5), g->TextMatrix(1, last - 1));
  EXPECT_TRUE(w.panelText(6).startsWith("统计完成！耗时"));
  user::click(w.Command5);
  EXPECT_FALSE(w.Picture4->isVisible());

  user::clickCell(g, 3, last);
  user::click(w.Command1);
  ASSERT_TRUE(w.Picture4->isVisible());
  EXPECT_EQ(w.mxGrid->Rows(), 1);
  user::click(w.Command5);

  // No item ticked: the message, and the panel with its list as it was.
  user::clickCell(g, 1, last);
  user::click(w.Command1);
  ASSERT_EQ(w.mxGrid->Rows(), 3);
  user::click(w.Command5);
  user::click(w.cmdTJ);
  user::click(w.Check3);
  user::click(w.Command2[2]);
  user::clickCell(g, 2, last);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    user::click(w.Command1);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w.Picture4->isVisible());
  ASSERT_EQ(w.mxGrid->Rows(), 3);
  EXPECT_EQ(w.mxGrid->TextMatrix(1, 1), "HT1");
  数据库连接 = Database();
}
