// The receipts-and-refunds detail: receipt lines with the refunds of their
// receipt and item, rows collected without a receipt grouped with their
// refunds apart, identical lines once, the total row; and the window on the
// demo data.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <map>

#include "app/catalog.h"
#include "common/session.h"
#include "demo/demo_data.h"
#include "reports/collection/refund_detail_report.h"
#include "reports/charge_item_tree.h"
#include "reports/collection/refund_detail_window.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::collection;
using namespace report_fixture;

namespace {

// Leaves out the heading row and column 0, the line number, so cell n of the joined text is grid
// column n + 1 when n counts from 0. The refund, grid column 9, closes the string and has no bar
// after it.
QStringList gridRows(const FlexGrid& g) {
  QStringList out;
  for (int r = 1; r < g.Rows(); ++r) {
    QStringList cells;
    for (int c = 1; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
    out << cells.join("|");
  }
  return out;
}

// Seeds one office whose January 2024 figures the tests trace by hand: collected 120 + 60 + 100 +
// 1000 = 1280, refunded 60 + 500 = 560. A change to a seeded amount moves the totals in several
// tests. The fixed clock is declared ahead of the database, so it is constructed before it and
// destroyed after it.
class RefundDetail : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    // The same D01 stands in the receipt's 开票部门编号 below; the receipt itself carries no office
    // code.
    db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'D01' WHERE GYD_DH = '01'");
    // For two items the display name differs from XM. The conditions choose by display name (物业费),
    // while the expected rows show XM (物业管理费).
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 显示名称) VALUES ('01', '租金', '租赁', '租金'), "
            "('02', '物业管理费', '物业', '物业费'), ('03', '空调费', '物业', '能耗费')");
    const qint64 b = building(db, "01", "A", "晴廊路1号");
    contract(db, "HT1", "星河公司", "01", {unit(db, b, "101")});
    // Receipt RK/0001: rent and two identical fee lines.
    const qint64 id = db.insert(
        "INSERT INTO 票据 (入库单编号, 票据编号, 付款人, 收款日期, 收款人, 收款方式, 开票部门编号) "
        "VALUES ('RK', '0001', '星河公司', '2024-01-10 00:00:00', '李华', '现金', 'D01')",
        {}, "ID");
    // The two fee lines agree in item, summary, amount and code, so the report lists them once and
    // the total takes 100 for them, not 200.
    for (const char* line : {"'租金', '202401,', 1000, '01'", "'物业管理费', '202401,', 100, '02'",
                             "'物业管理费', '202401,', 100, '02'"})
      db.exec(QString("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 金额, 收费项目代号) "
                      "VALUES (?, 'RK', '0001', ") + line + ")",
              {id});
    // Rent rows on that receipt: two refunded paid in the period, one
    // refunded but paid before it.
    for (const char* row : {"300, '2024-01-10 00:00:00', '2024-01-20 00:00:00'",
                            "200, '2024-01-10 00:00:00', '2024-02-05 00:00:00'",
                            "50, '2023-12-20 00:00:00', '2024-01-12 00:00:00'"})
      db.exec(QString("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 票据入库单编号, 发票号码, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ) "
                      "VALUES ('HT1', '01', '202401', 'RK', '0001', ") + row + ")");
    // Collected without a receipt: three months of fees on one day, one of
    // them refunded later.
    for (const char* row : {"'202401', 60, NULL", "'202402', 60, NULL", "'202403', 60, '2024-01-25 00:00:00'"})
      db.exec(QString("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_TKRQ, ZJ_SKRQ, 收款人, 收款方式) "
                      "VALUES ('HT1', '02', ") + row + ", '2024-01-15 00:00:00', '李华', '现金')");
  }
  // Both days belong to January 2024, and they select by collection date. The refund of 200 dated
  // 2024-02-05 therefore counts, and the 50 collected on 2023-12-20 does not, though it was
  // refunded in January: 300 + 200 = 500 on the rent line.
  收退款条件 conditions() const {
    return {"01", QDate(2024, 1, 1), QDate(2024, 1, 31), {"租金", "物业费"}, {"现金"}};
  }
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
};

TEST_F(RefundDetail, LinesCarryTheirRefundsAndRowsWithoutReceiptAreGrouped) {
  FlexGrid g;
  g.setFormatString(收退款网格格式());
  填充收退款网格(g, 收退款明细统计(t.db(), conditions()));
  // Rows without a receipt come first, with their months as a range. 202401 and 202402 join into
  // one line of 120, while the refunded 202403 keeps a line of its own, with 60 both collected and
  // refunded. Receipt lines show their summary in the brackets instead.
  EXPECT_EQ(gridRows(g), QStringList({
                             "||晴廊路1号101室 星河公司|物业管理费|[202401-202402]|120.00|2024-01-15|李华|0.00",
                             "||晴廊路1号101室 星河公司|物业管理费|[202403-202403]|60.00|2024-01-15|李华|60.00",
                             "RK|0001|星河公司|物业管理费|[202401,]|100.00|2024-01-10|李华|0.00",
                             "RK|0001|星河公司|租金|[202401,]|1000.00|2024-01-10|李华|500.00",
                             "合计|||||1280.00|||560.00",
                         }));
  // Column 0 is checked apart because gridRows skips it: the lines are numbered from 1 and the
  // total row has no number.
  EXPECT_EQ(g.TextMatrix(1, 0), "1");
  EXPECT_EQ(g.TextMatrix(4, 0), "4");
  EXPECT_EQ(g.TextMatrix(5, 0), "");
}

// Rows without a receipt come through contracts and parking registrations,
// those billed to an owner included; a parking space's rows are not listed.
// A summary of no length shows its brackets.
TEST_F(RefundDetail, RegistrationsCountWhoeverIsBilledAndSpacesDoNot) {
  Database& db = t.db();
  // The third argument names the key column whose new value is returned; it differs between
  // tables, here 登记ID and elsewhere ID.
  const qint64 reg = db.insert("INSERT INTO 车位申请登记表 (管理处, 车主姓名) VALUES ('01', '周车主')", {}, "登记ID");
  db.exec(
      "INSERT INTO WYZJ (DJ_ID, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款人, 收款方式) "
      "VALUES (?, 5, '02', '202401', 40, '2024-01-16 00:00:00', '李华', '现金')",
      {reg});
  const qint64 space = db.insert("INSERT INTO 车位说明表 (管理处, 车位编号) VALUES ('01', 'P1')", {}, "ID");
  // The charge row's CW_ID takes the key of this ownership row, not that of the space, so the 30
  // hangs on the owner 孙产权.
  const qint64 own = db.insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '孙产权')", {space}, "ID");
  db.exec(
      "INSERT INTO WYZJ (CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款人, 收款方式) "
      "VALUES (?, '02', '202401', 30, '2024-01-16 00:00:00', '李华', '现金')",
      {own});
  // Code 01 is the rent, so just the rent line loses its summary; the fee lines keep theirs.
  db.exec("UPDATE 票据开票数据 SET 摘要 = '' WHERE 收费项目代号 = '01'");
  FlexGrid g;
  g.setFormatString(收退款网格格式());
  填充收退款网格(g, 收退款明细统计(db, conditions()));
  const QStringList rows = gridRows(g);
  EXPECT_TRUE(rows.contains("||周车主|物业管理费|[202401-202401]|40.00|2024-01-16|李华|0.00"))
      << rows.join("\n").toStdString();
  EXPECT_TRUE(rows.contains("RK|0001|星河公司|租金|[]|1000.00|2024-01-10|李华|500.00"))
      << rows.join("\n").toStdString();
  // The owner's name must be missing from each row, and the total below confirms it by amount:
  // 1280 + 40 = 1320, without the 30 of the parking space.
  for (const QString& r : rows) EXPECT_FALSE(r.contains("孙产权")) << r.toStdString();
  EXPECT_EQ(rows.last(), "合计|||||1320.00|||560.00");
}

TEST_F(RefundDetail, ItemsAreChosenByDisplayNameAndAnEmptyResultHasNoTotal) {
  收退款条件 c = conditions();
  c.显示名称 = {"租金"};
  FlexGrid g;
  g.setFormatString(收退款网格格式());
  填充收退款网格(g, 收退款明细统计(t.db(), c));
  // Heading, rent line and total make three rows. The count is asserted first because the next
  // line reads a cell of row 1.
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(1, 4), "租金");
  // 能耗费 is a configured item with no rows in the data. The same grid is filled again, so the count
  // of 1 also shows that the earlier rows and their total are gone.
  c.显示名称 = {"能耗费"};
  填充收退款网格(g, 收退款明细统计(t.db(), c));
  EXPECT_EQ(g.Rows(), 1);
  // Starts again from the full conditions, so that the payment method alone accounts for the empty
  // result.
  c = conditions();
  c.收款方式 = {"微信支付"};
  填充收退款网格(g, 收退款明细统计(t.db(), c));
  EXPECT_EQ(g.Rows(), 1);
}

TEST_F(RefundDetail, AMissingAmountShowsAnEmptyCellAndCountsNothing) {
  // The receipt line stays in place with a null amount, and its refunds are still found. The
  // collected total falls by the 1000 of rent to 120 + 60 + 100 = 280, while the refunded total
  // remains 560.
  t.db().exec("UPDATE 票据开票数据 SET 金额 = NULL WHERE 项目 = '租金'");
  FlexGrid g;
  g.setFormatString(收退款网格格式());
  填充收退款网格(g, 收退款明细统计(t.db(), conditions()));
  const QStringList rows = gridRows(g);
  // Stops the test before rows[3] and rows[4] are read from a shorter list.
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[3], "RK|0001|星河公司|租金|[202401,]||2024-01-10|李华|500.00");
  EXPECT_EQ(rows[4], "合计|||||280.00|||560.00");
}

TEST_F(RefundDetail, ACategoryWithAnItemWithoutDisplayNameOffersNoItems) {
  // 物业 already holds two items with display names, 物业费 and 能耗费. The one null name added here is
  // enough to leave the category without children.
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 显示名称) VALUES ('04', '水费', '物业', NULL)");
  QTreeWidget tree;
  reports::填充显示名称树(&tree, t.db());
  std::map<QString, QStringList> shown;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    QTreeWidgetItem* c = tree.topLevelItem(i);
    QStringList names;
    for (int k = 0; k < c->childCount(); ++k) names << c->child(k)->text(0);
    shown[c->text(0)] = names;
  }
  EXPECT_EQ(shown["租赁"], QStringList({"租金"}));
  // Categories and names carry the daily report tree's two pictures.
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    QTreeWidgetItem* c = tree.topLevelItem(i);
    EXPECT_FALSE(c->icon(0).isNull()) << i;
    for (int k = 0; k < c->childCount(); ++k) EXPECT_FALSE(c->child(k)->icon(0).isNull()) << i << "," << k;
  }
  // The category must exist before its list is read: operator[] on the map would insert an empty
  // list for a missing key, and the check for emptiness would pass without any 物业 node.
  ASSERT_TRUE(shown.count("物业"));
  EXPECT_TRUE(shown["物业"].isEmpty()) << shown["物业"].join(",").toStdString();
}

// The report's checks in their order, each leaving the list as it stood: a
// start after the end before the items, no item ticked; and with no payment
// method at all the run stops at the method list, before any statement.
TEST_F(RefundDetail, TheWindowsChecksComeInOrderAndKeepTheList) {
  Database& db = t.db();
  db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
  catalog::registerWindows();
  登录测试用户();
  数据库连接 = db;
  // Used twice, because closeAll ends the first window and its pointer must not be used
  // afterwards. The cast gives null for a missing window or one of another type, which the
  // assertions after each call catch.
  auto open = [] {
    auto* w = dynamic_cast<frm收退款明细统计*>(windowRegistry().get("frm收退款明细统计"));
    if (w) windowRegistry().show(w, OpenHow::Front);
    return w;
  };
  auto* w = open();
  ASSERT_NE(w, nullptr);
  // The entry is found by its leading office code, so the test does not depend on the text that
  // follows it.
  w->Combo1->setCurrentIndex(w->Combo1->findText("01", Qt::MatchStartsWith));
  ASSERT_EQ(w->Combo2->currentText(), "选择全部");
  w->DTPicker1->setDate(QDate(2024, 1, 1));
  w->DTPicker2->setDate(QDate(2024, 1, 31));
  // Ticking Check2 selects the charge items and clearing it deselects them, which the later steps
  // rely on. 能耗费 is selected too but has no rows, so the total stays at 1280.
  w->Check2->setChecked(true);
  w->Command1[0]->click();
  // Kept as the reference for the refused runs below, which must leave exactly these rows in the
  // grid.
  const QStringList shown = gridRows(*w->MSFlexGrid1);
  ASSERT_EQ(shown.size(), 5);
  ASSERT_EQ(shown.last(), "合计|||||1280.00|||560.00");
  {
    // Two conditions are broken at once: no item is ticked, and the start of 1 February lies after
    // the end of 31 January. Only the date message is scripted, which proves that the dates are
    // checked first.
    w->Check2->setChecked(false);
    w->DTPicker1->setDate(QDate(2024, 2, 1));
    MsgBoxScript boxes;
    boxes.expect("收款日期起始日期不能大于终止日期，请重新选择！", vbOK, 程序名());
    w->Command1[0]->click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(gridRows(*w->MSFlexGrid1), shown);
  }
  {
    // Repairs the dates and leaves the items unticked, so the run gets as far as the item check.
    w->DTPicker1->setDate(QDate(2024, 1, 1));
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    w->Command1[0]->click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(gridRows(*w->MSFlexGrid1), shown);
  }
  windowRegistry().closeAll();
  // The table is emptied between closing and reopening, so the new window builds its method list
  // without any stored method. The one entry counted below does not come from the table.
  db.exec("DELETE FROM 收款方式列表");
  w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Combo2->count(), 1);
  w->Combo1->setCurrentIndex(w->Combo1->findText("01", Qt::MatchStartsWith));
  w->DTPicker1->setDate(QDate(2024, 1, 1));
  w->DTPicker2->setDate(QDate(2024, 1, 31));
  // With valid dates and ticked items the two earlier checks pass, and the run reaches the payment
  // methods.
  w->Check2->setChecked(true);
  {
    MsgBoxScript boxes;
    // Only the beginning of the message is compared, so its remaining text may change without
    // failing the test.
    boxes.expectStartingWith("9", vbOK, 程序名());
    w->Command1[0]->click();
    EXPECT_TRUE(boxes.done());
  }
  // The new window's grid holds just its heading, so the stopped run wrote no rows.
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  windowRegistry().closeAll();
  // The global connection outlives the test, so it is reset here, after the windows have been
  // closed and before the test's own database is destroyed.
  数据库连接 = Database();
}

// Stands outside the fixture because loadIfEmpty needs a database without the seeded office. It
// checks chosen rows and the agreement of the totals rather than a full listing, so the demo data
// may grow.
TEST(RefundDetailWindow, OnTheDemoDataListsTheOfficesMonth) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  catalog::registerWindows();
  登录测试用户();
  数据库连接 = t.db();
  ASSERT_TRUE(windowRegistry().has("frm收退款明细统计"));
  auto* w = dynamic_cast<frm收退款明细统计*>(windowRegistry().get("frm收退款明细统计"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  EXPECT_EQ(w->windowTitle(), "收退款明细统计");
  ASSERT_GT(w->Combo1->count(), 0);
  w->Combo1->setCurrentIndex(w->Combo1->findText("01", Qt::MatchStartsWith));
  const QDate today = Clock::today();
  // Both end days count, so the span covers 31 days: 2028-01-30 to 2028-02-29 on the fixed day.
  w->DTPicker1->setDate(today.addDays(-30));
  w->DTPicker2->setDate(today);
  {
    // Nothing has been ticked yet, so this first run must end at the item message; the script is
    // set up before the call that raises it.
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!");
    w->Command1_Click(0);
    EXPECT_TRUE(boxes.done());
  }
  w->Check2->setChecked(true);
  w->Command1_Click(0);
  const FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_GT(g.Rows(), 2);
  const QStringList rows = gridRows(g);
  auto has = [&](const QString& needle) {
    return std::any_of(rows.begin(), rows.end(), [&](const QString& r) { return r.contains(needle); });
  };
  EXPECT_TRUE(has("SJ2026-RB|00000101|晴廊味道餐饮管理有限公司|租金|"));
  // The bars on both sides make the needle match a whole cell rather than part of a longer number.
  EXPECT_FALSE(has("|00000103|"));  // returned
  // The refunded 空调费 row, collected on its receipt, is listed with it.
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString& r) {
    // The bar after 200.00 rules out the refund, which ends the string, so this matches the
    // collected amount. The refund is covered by the lower bound of 200 on the refunded sum.
    return r.startsWith("SJ2023-HIST|") && r.contains("|空调费|") && r.contains("|200.00|");
  })) << rows.join("\n").toStdString();
  const int last = g.Rows() - 1;
  EXPECT_EQ(g.TextMatrix(last, 1), "合计");
  Money collected, refunded;
  // Stops before the total row, which would otherwise be added to itself. Columns 6 and 9 hold the
  // collected and refunded amounts, and the expected totals are built from the cells as shown.
  for (int r = 1; r < last; ++r) {
    collected += Money::parseOrZero(g.TextMatrix(r, 6));
    refunded += Money::parseOrZero(g.TextMatrix(r, 9));
  }
  EXPECT_EQ(g.TextMatrix(last, 6), collected.toString2());
  EXPECT_EQ(g.TextMatrix(last, 9), refunded.toString2());
  EXPECT_GE(refunded, Money::fromInt(200));
  windowRegistry().closeAll();
  数据库连接 = Database();
}

}  // namespace
