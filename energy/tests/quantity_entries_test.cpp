// Used quantities: the amounts at each precision, the grid of a month, the
// save, the billing into receivables with the surcharge, the deletion with
// its receivable, and two workstations billing the same entries.
#include <QMutex>

#include "tests/support/books_check.h"
#include "common/amount_in_words.h"
#include "energy/quantity_entries.h"
#include "energy/tests/quantity_fixture.h"
#include "tests/support/concurrent.h"

using namespace energy;
namespace Q = 数量列;

namespace {

class Quantities : public QuantityFixture {};

}  // namespace

TEST(QuantityAmounts, RoundedOnceAtThePrecision) {
  struct Case {
    const char* quantity;
    const char* price;
    const char* rate;  // "" for no surcharge
    int decimals;
    const char* amount;
    const char* surcharge;
  } cases[] = {
      {"2.5", "1", "", 0, "3", ""},
      {"2.5", "1", "", 1, "2.5", ""},
      {"2.5", "1", "", 2, "2.50", ""},
      {"2.5", "1", "10", 0, "3", "0"},          // 3 × 10 % = 0.3 at 元
      {"4.115", "3", "", 2, "12.35", ""},       // 12.345 to the 分
      {"0.333", "3", "", 2, "1.00", ""},        // 0.999
      {"1", "1.005", "", 2, "1.01", ""},        // half away from zero, from the exact product
      {"3", "1.5", "12.5", 2, "4.50", "0.56"},  // 0.5625
      {"", "2", "", 2, "0.00", ""},
      // 分 in this window: three decimals.
      {"2.5", "1", "", 3, "2.500", ""},
      {"4.115", "3", "", 3, "12.345", ""},
      {"3", "1.5", "12.5", 3, "4.500", "0.563"},  // 0.5625
      // A rate with three decimals: 1000 × 0.125 % is 1.25, not 1000 × 0.0013.
      {"1000", "1", "0.125", 3, "1000.000", "1.250"},
      {"1000", "1", "0.125", 1, "1000.0", "1.3"},  // 1.25 to the 角
  };
  for (const Case& c : cases) {
    数量行 r;
    r[Q::使用数] = c.quantity;
    r[Q::单价] = c.price;
    if (*c.rate) {
      r[Q::附加费项目] = "代收电费附加";
      r[Q::附加费费率] = c.rate;
    }
    数量录入重算(r, c.decimals);
    EXPECT_EQ(r[Q::应收金额], c.amount) << c.quantity << " × " << c.price << " @" << c.decimals;
    EXPECT_EQ(r[Q::附加费], c.surcharge) << c.quantity << " × " << c.price << " @" << c.decimals;
  }
}

TEST_F(Quantities, GridListsTheSegmentsBilledByQuantityThatCoverTheMonth) {
  contract("HT-Q3", "晴廊花店", true, "2024-02-10");
  contract("HT-Q4", "晴廊书吧");
  contract("HT-Q5", "晴廊画廊");
  contract("HT-Q6", "晴廊茶馆");
  db.exec("UPDATE 合同信息 SET 区域代号 = '01' WHERE 合同编号 IN ('HT-Q3', 'HT-Q4', 'HT-Q5', 'HT-Q6')");
  segment("HT-Q3", "05", "2024-03-31", "2024-03-31", "3");  // starts and ends in the month: listed
  segment("HT-Q4", "05", "2024-01-01", "", "3");            // no end: not listed
  segment("HT-Q5", "05", "2024-01-01", "2024-12-31", "3", {}, {}, 0);  // not by quantity
  segment("HT-Q6", "04", "2024-01-01", "2024-12-31", "3");  // another item
  segment("HT-Q2", "05", "2024-03-01", "2024-03-31", "2.5");  // a second segment in the month
  // By quantity, but also by reading or by area, or with either flag unset
  // (null): not listed.
  contract("HT-Q7", "晴廊琴行");
  db.exec("UPDATE 合同信息 SET 区域代号 = '01' WHERE 合同编号 = 'HT-Q7'");
  for (const char* flags : {"按抄见数 = 1", "按面积 = 1", "按抄见数 = NULL", "按面积 = NULL"}) {
    segment("HT-Q7", "05", "2024-01-01", "2024-12-31", "3");
    db.exec(QString("UPDATE 合同收费标准设置 SET ") + flags +
            " WHERE 合同编号 = 'HT-Q7' AND ID = (SELECT MAX(ID) FROM 合同收费标准设置)");
  }
  std::vector<数量行> rows = grid();
  QStringList listed;
  for (const 数量行& r : rows) listed << r[Q::合同编号];
  EXPECT_EQ(listed, QStringList({"HT-Q1", "HT-Q2", "HT-Q2", "HT-Q3"}));
  EXPECT_EQ(rows[3][Q::客户], "晴廊花店 *已中止*");
  EXPECT_EQ(rows[0][Q::附加费项目], "代收电费附加");
  EXPECT_EQ(rows[0][Q::附加费费率], "10");
  EXPECT_EQ(rows[0][Q::单价], "1");
  EXPECT_EQ(grid("202501").size(), 0u);
  数量选择 s = sel();
  s.除去中止 = true;
  EXPECT_EQ(读取数量表(db, s, items()).size(), 3u);

  // A stored entry shows on both rows of its contract.
  enter(rows, "HT-Q2", "3");
  ASSERT_TRUE(保存数量(db, sel(), items(), rows).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息 WHERE 合同编号 = 'HT-Q2'"), 1);
  rows = grid();
  EXPECT_EQ(rows[1][Q::条目ID], rows[2][Q::条目ID]);
  EXPECT_EQ(rows[2][Q::使用数], "3.000");
  EXPECT_EQ(rows[2][Q::应收金额], "7.500");
  EXPECT_EQ(rows[2][Q::输入日期], "2024-03-20");
}

TEST_F(Quantities, SaveStoresCompleteRowsAndUpdatesThemLater) {
  std::vector<数量行> rows = grid();
  row(rows, "HT-Q1")[Q::使用数] = "5";  // no date, no amount: not stored
  enter(rows, "HT-Q2", "4");
  操作结果 r = 保存数量(db, sel(), items(), rows);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.写入, 1);
  EXPECT_TRUE(row(rows, "HT-Q1")[Q::条目ID].isEmpty());
  const QString id = row(rows, "HT-Q2")[Q::条目ID];
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(amount("SELECT 应收 FROM 使用数量信息 WHERE ID = ?", {id}), "10.00");

  // A second save updates the entry it made.
  enter(rows, "HT-Q2", "6");
  ASSERT_TRUE(保存数量(db, sel(), items(), rows).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息"), 1);
  EXPECT_EQ(amount("SELECT 应收 FROM 使用数量信息 WHERE ID = ?", {id}), "15.00");

  // The surcharge item is stored by its code and shows by name again.
  enter(rows, "HT-Q1", "40");
  ASSERT_TRUE(保存数量(db, sel(), items(), rows).成功);
  EXPECT_EQ(text("SELECT 附加费收费项目代号 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), "10");
  EXPECT_EQ(amount("SELECT 附加费 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), "4.00");
  std::vector<数量行> again = grid();
  EXPECT_EQ(row(again, "HT-Q1")[Q::附加费项目], "代收电费附加");
}

// A surcharge named by an item the list does not hold: its rate and amount
// are stored, its item code is not set (an update keeps the one stored).
TEST_F(Quantities, ASurchargeItemTheListLacksStoresItsRateAndAmountOnly) {
  std::vector<数量行> rows = grid();
  数量行& q1 = row(rows, "HT-Q1");
  q1[Q::附加费项目] = "不在列表中";
  enter(rows, "HT-Q1", "40");
  ASSERT_EQ(q1[Q::附加费], "4.00");
  ASSERT_TRUE(保存数量(db, sel(), items(), rows).成功);
  const QString entry = "FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'";
  EXPECT_TRUE(db.scalar("SELECT 附加费收费项目代号 " + entry).isNull());
  EXPECT_EQ(amount("SELECT 附加费费率 " + entry), "10.00");
  EXPECT_EQ(amount("SELECT 附加费 " + entry), "4.00");
  db.exec("UPDATE 使用数量信息 SET 附加费收费项目代号 = '10'");
  enter(rows, "HT-Q1", "50");
  ASSERT_TRUE(保存数量(db, sel(), items(), rows).成功);
  EXPECT_EQ(text("SELECT 附加费收费项目代号 " + entry), "10");
  EXPECT_EQ(amount("SELECT 附加费 " + entry), "5.00");
}

TEST_F(Quantities, SaveChecksEveryRowFirstAndNamesTheBadOnes) {
  std::vector<数量行> rows = saved();
  const QString before = amount("SELECT 应收 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'");
  enter(rows, "HT-Q1", "50");
  row(rows, "HT-Q2")[Q::输入日期] = "2024-02-30";
  const 操作结果 r = 保存数量(db, sel(), items(), rows);
  EXPECT_FALSE(r.成功);
  EXPECT_EQ(r.行, std::vector<int>{2});
  EXPECT_EQ(r.消息, "出现一个错误：(13)类型不匹配");
  EXPECT_EQ(amount("SELECT 应收 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), before);
}

// A selection under which entries could not be found again refuses only a
// save that would write: a grid with nothing to write saves, writing
// nothing, whatever the month box or the item list holds.
TEST_F(Quantities, ASaveWithNothingToWriteSucceedsUnderAnySelection) {
  const 数量选择 noMonth{"01", "05", "2024", false}, noItem{"01", "", "202403", false};
  for (const 数量选择& s : {noMonth, noItem}) {
    std::vector<数量行> none;
    const 操作结果 empty = 保存数量(db, s, items(), none);
    EXPECT_TRUE(empty.成功) << s.月份.toStdString() << empty.消息.toStdString();
    EXPECT_EQ(empty.写入, 0);

    // A quantity typed but no amount worked out (Enter never pressed): the
    // row is not one to store.
    std::vector<数量行> typed = grid();
    row(typed, "HT-Q1")[Q::使用数] = "8";
    row(typed, "HT-Q1")[Q::输入日期] = "2024-03-20";
    EXPECT_TRUE(保存数量(db, s, items(), typed).成功) << s.月份.toStdString();

    // A complete new row would be stored under that selection: refused.
    std::vector<数量行> entered = grid();
    enter(entered, "HT-Q1", "8");
    const 操作结果 r = 保存数量(db, s, items(), entered);
    EXPECT_FALSE(r.成功) << s.月份.toStdString();
    EXPECT_EQ(r.消息, "请选择区域、数量项目并输入正确的年月（yyyymm）！");
    EXPECT_TRUE(row(entered, "HT-Q1")[Q::条目ID].isEmpty());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息"), 0);
}

// Billing under a selection whose receivables could not be found again is
// refused only while the grid has a saved, unbilled entry: a grid with none
// (no rows, rows never saved, rows all billed) bills nothing and succeeds,
// every row told, whatever the month box or the item list holds.
TEST_F(Quantities, BillingWithNothingToBillSucceedsUnderAnySelection) {
  std::vector<数量行> typed = grid();
  enter(typed, "HT-Q2", "8");
  ASSERT_TRUE(row(typed, "HT-Q2")[Q::条目ID].isEmpty());
  std::vector<数量行> billed = saved();
  ASSERT_TRUE(生成数量应收(db, sel(), items(), billed).成功);
  for (数量行& r : billed) r[Q::单据生成] = 已生成标记;
  const int receivables = count("SELECT COUNT(*) FROM WYZJ");
  ASSERT_GT(receivables, 0);
  const 数量选择 noMonth{"01", "05", "2024", false}, noItem{"01", "", "202403", false};
  const std::vector<数量行> none;
  const std::vector<数量行>* grids[] = {&none, &typed, &billed};
  for (const 数量选择& s : {noMonth, noItem})
    for (const std::vector<数量行>* rows : grids) {
      std::vector<int> heard;
      const 生成结果 r = 生成数量应收(db, s, items(), *rows, [&](int row) { heard.push_back(row); });
      EXPECT_TRUE(r.成功) << s.月份.toStdString() << " " << rows->size() << " " << r.消息.toStdString();
      EXPECT_TRUE(r.消息.isEmpty()) << r.消息.toStdString();
      EXPECT_TRUE(r.新应收.empty());
      EXPECT_EQ(heard.size(), rows->size());
    }
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), receivables);

  // A saved entry not yet billed under such a selection: refused, nothing
  // written.
  std::vector<数量行> open = billed;
  row(open, "HT-Q1")[Q::单据生成].clear();
  for (const 数量选择& s : {noMonth, noItem}) {
    const 生成结果 r = 生成数量应收(db, s, items(), open);
    EXPECT_FALSE(r.成功) << s.月份.toStdString();
    EXPECT_EQ(r.消息, "请选择区域、数量项目并输入正确的年月（yyyymm）！");
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), receivables);
}

// A new row is stored with the number its quantity begins with, 0 for an
// empty one; a stored row whose quantity is emptied stops the save.
TEST_F(Quantities, ANewRowWithoutAQuantityIsStoredWithNone) {
  std::vector<数量行> rows = grid();
  enter(rows, "HT-Q1", "");
  ASSERT_FALSE(row(rows, "HT-Q1")[Q::应收金额].isEmpty());
  const 操作结果 r = 保存数量(db, sel(), items(), rows);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(amount("SELECT 数量 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), "0.00");
  ASSERT_FALSE(row(rows, "HT-Q1")[Q::条目ID].isEmpty());
  enter(rows, "HT-Q1", "7");
  ASSERT_TRUE(保存数量(db, sel(), items(), rows).成功);
  row(rows, "HT-Q1")[Q::使用数] = "";
  const 操作结果 stored = 保存数量(db, sel(), items(), rows);
  EXPECT_FALSE(stored.成功);
  EXPECT_EQ(stored.消息, "出现一个错误：(13)类型不匹配");
  EXPECT_EQ(amount("SELECT 数量 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), "7.00");
}

// A row that names a surcharge item needs a rate and a surcharge that are
// numbers, as it needs a unit price: an empty one stops the save.
TEST_F(Quantities, ANamedSurchargeWithoutARateStopsTheSave) {
  for (const int cell : {int(Q::附加费费率), int(Q::附加费)}) {
    std::vector<数量行> rows = grid();
    enter(rows, "HT-Q1", "40");
    ASSERT_EQ(row(rows, "HT-Q1")[Q::附加费项目], "代收电费附加");
    row(rows, "HT-Q1")[size_t(cell)] = "";
    const 操作结果 r = 保存数量(db, sel(), items(), rows);
    EXPECT_FALSE(r.成功) << cell;
    EXPECT_EQ(r.消息, "出现一个错误：(13)类型不匹配");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息"), 0) << cell;
  }
}

TEST_F(Quantities, ABilledEntryIsNeverChangedBySaving) {
  std::vector<数量行> rows = saved();
  ASSERT_TRUE(生成数量应收(db, sel(), items(), rows).成功);
  // A stale grid (billed elsewhere, not marked here) saves over nothing.
  enter(rows, "HT-Q1", "99");
  ASSERT_TRUE(保存数量(db, sel(), items(), rows).成功);
  EXPECT_EQ(amount("SELECT 应收 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), "40.00");
}

TEST_F(Quantities, BillingWritesTheStoredAmountsAndTheSurcharge) {
  std::vector<数量行> rows = saved("12.345");
  std::vector<int> heard;
  const 生成结果 r = 生成数量应收(db, sel(), items(), rows, [&](int row) { heard.push_back(row); });
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.已生成行, std::vector<int>({1, 2}));
  // Every grid row is told, billed or passed over, in grid order.
  std::vector<int> all(rows.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = int(i) + 1;
  EXPECT_EQ(heard, all);
  ASSERT_EQ(r.新应收.size(), 2u);
  Query q = db.query("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {r.新应收[0]});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("ZJ_LX"), "05");
  EXPECT_EQ(q.text("ZJ_CNY"), "202403");
  EXPECT_EQ(q.text("合同编号"), "HT-Q1");
  EXPECT_EQ(q.money("ZJ_JE").toPlainString(), "12.35");  // to the 分
  EXPECT_EQ(q.money("实耗数").toPlainString(), "12.345");
  EXPECT_EQ(q.date("抄表日期"), QDate(2024, 3, 20));
  ASSERT_FALSE(金额大写Var("12.35").isEmpty());
  EXPECT_EQ(q.text("ZJ_DX"), 金额大写Var("12.35"));
  EXPECT_EQ(count("SELECT 单据ID FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), r.新应收[0]);
  Query s = db.query("SELECT ZJ_JE, ZJ_BZ FROM WYZJ WHERE ZJ_LX = '10'");
  ASSERT_TRUE(s.next());
  EXPECT_EQ(s.money("ZJ_JE").toString2(), "1.24");
  EXPECT_EQ(s.text("ZJ_BZ"), "[附加费费率][备注：10]");
  EXPECT_FALSE(s.next());

  // A second run bills nothing again.
  const 生成结果 again = 生成数量应收(db, sel(), items(), grid());
  EXPECT_TRUE(again.成功);
  EXPECT_TRUE(again.新应收.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 3);
}

// An amount that spells nothing is stored with the word NULL, on the
// item's row and on the surcharge's.
TEST_F(Quantities, AZeroAmountIsSpeltAsTheWordNull) {
  std::vector<数量行> rows = saved("0", "0");
  ASSERT_TRUE(生成数量应收(db, sel(), items(), rows).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '05'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_DX = 'NULL'"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_DX IS NULL"), 0);
}

// The run bills what the grid shows of the saved rows: a quantity changed
// since the save goes in as shown, a row without a saved entry is passed over,
// a billed row too; a closed month is billed all the same.
TEST_F(Quantities, BillingTakesTheGridsValuesOfSavedRows) {
  std::vector<数量行> rows = saved();
  enter(rows, "HT-Q2", "8");
  数量行 typed = row(rows, "HT-Q1");
  typed[Q::条目ID].clear();
  rows.push_back(typed);
  数量行 billed = row(rows, "HT-Q1");
  billed[Q::单据生成] = 已生成标记;
  rows.insert(rows.begin(), billed);
  db.exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202403')");
  const 生成结果 r = 生成数量应收(db, sel(), items(), rows);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.已生成行, std::vector<int>({2, 3}));
  EXPECT_EQ(amount("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '05' AND 合同编号 = 'HT-Q2'"), "20.00");
  EXPECT_EQ(amount("SELECT 实耗数 FROM WYZJ WHERE ZJ_LX = '05' AND 合同编号 = 'HT-Q2'"), "8.00");
  EXPECT_EQ(amount("SELECT 应收 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q2'"), "7.50");  // as saved
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '05'"), 2);
}

// The surcharge item is the one the grid row names in the item list; a name
// the list does not have takes the surcharge item found last in the run.
// Two grid rows of one entry bill it once.
TEST_F(Quantities, TheSurchargeItemByItsNameAndTheSecondRowOfAnEntryPassedOver) {
  std::vector<数量行> rows = saved();
  数量行& q2 = row(rows, "HT-Q2");
  q2[Q::附加费项目] = "不在列表中";
  q2[Q::附加费] = "0.50";
  rows.push_back(row(rows, "HT-Q1"));
  const 生成结果 r = 生成数量应收(db, sel(), items(), rows);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.已生成行, std::vector<int>({1, 2}));
  EXPECT_EQ(amount("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '10' AND 合同编号 = 'HT-Q1'"), "4.00");
  EXPECT_EQ(amount("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '10' AND 合同编号 = 'HT-Q2'"), "0.50");
  // HT-Q2's entry has no rate.
  EXPECT_EQ(text("SELECT ZJ_BZ FROM WYZJ WHERE ZJ_LX = '10' AND 合同编号 = 'HT-Q2'"), "[附加费费率][备注：]");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 4);
}

// A cell that is no number stops the run, and nothing of it is kept.
TEST_F(Quantities, AValueThatIsNoNumberStopsTheRunWithNothingBilled) {
  std::vector<数量行> rows = saved();
  row(rows, "HT-Q2")[Q::单价] = "两元";
  const 生成结果 r = 生成数量应收(db, sel(), items(), rows);
  EXPECT_FALSE(r.成功);
  EXPECT_TRUE(r.错误);
  EXPECT_EQ(r.消息, "出现一个错误：(13)类型不匹配");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息 WHERE COALESCE(单据生成, 0) = 1"), 0);
}

TEST_F(Quantities, AContractBilledElsewhereIsPassedOver) {
  std::vector<数量行> rows = saved();
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_CNY, ZJ_LX, ZJ_JE) VALUES ('HT-Q1', '202403', '05', 99)");
  const 生成结果 r = 生成数量应收(db, sel(), items(), rows);
  ASSERT_TRUE(r.成功);
  EXPECT_EQ(r.已生成行, std::vector<int>{2});
  EXPECT_EQ(count("SELECT COALESCE(单据生成, 0) FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'HT-Q1'"), 1);  // and no surcharge row
}

// A surcharge row of the contract, month and item that is there already is
// left as it is, by the billing and by the deletion of the entry.
TEST_F(Quantities, AnExistingSurchargeRowIsLeftAsItIs) {
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_CNY, ZJ_LX, ZJ_JE) VALUES ('HT-Q1', '202403', '10', 1)");
  std::vector<数量行> rows = saved();
  ASSERT_TRUE(生成数量应收(db, sel(), items(), rows).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10'"), 1);
  EXPECT_EQ(amount("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '10'"), "1.00");
  const 操作结果 d = 删除数量(db, sel(), row(rows, "HT-Q1")[Q::条目ID].toLongLong());
  ASSERT_TRUE(d.成功) << d.消息.toStdString();
  EXPECT_EQ(amount("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '10'"), "1.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '05' AND 合同编号 = 'HT-Q1'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), 0);
}

TEST_F(Quantities, DeletionOnlyOfOpenReceivablesInOpenMonths) {
  struct Case {
    const char* name;
    const char* closing;     // 封帐 row "office|month", "" for none
    const char* receivable;  // SET clause for the billed row, "" to leave it open
    bool deleted;
  } cases[] = {
      {"open", "", "", true},
      {"paid", "", "ZJ_SKRQ = '2024-03-28 00:00:00'", false},
      {"settled", "", "ZJ_JZRQ = '2024-03-28 00:00:00'", false},
      // On a pre-issued receipt, its payment not yet confirmed: unpaid, but
      // the receipt's line would be left without its receivable.
      {"pre-issued receipt", "", "发票号码 = 'R0001', 票据入库单编号 = 'B1'", false},
      {"closed month", "01|202403", "", false},
      {"other month closed", "01|202402", "", true},
      {"other office closed", "02|202403", "", true},
  };
  for (const Case& c : cases) {
    db.exec("DELETE FROM WYZJ");
    db.exec("DELETE FROM 使用数量信息");
    db.exec("DELETE FROM 封帐");
    std::vector<数量行> rows = saved();
    ASSERT_TRUE(生成数量应收(db, sel(), items(), rows).成功);
    const qint64 id = row(rows, "HT-Q1")[Q::条目ID].toLongLong();
    if (*c.receivable)
      db.exec(QString("UPDATE WYZJ SET ") + c.receivable + " WHERE ZJ_LX = '05' AND 合同编号 = 'HT-Q1'");
    if (*c.closing) {
      const QStringList p = QString(c.closing).split('|');
      db.exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES (?, ?)", {p[0], p[1]});
    }
    const 操作结果 d = 删除数量(db, sel(), id);
    EXPECT_EQ(d.成功, c.deleted) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息 WHERE ID = ?", {id}), c.deleted ? 0 : 1) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '05' AND 合同编号 = 'HT-Q1'"), c.deleted ? 0 : 1) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10'"), 1) << c.name;  // the surcharge stays
    // The other contract's entry and receivable stay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'HT-Q2'"), 1) << c.name;
  }
}

TEST_F(Quantities, AnUnbilledEntryIsDeletedAlone) {
  std::vector<数量行> rows = saved();
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_CNY, ZJ_LX, ZJ_JE) VALUES ('HT-Q2', '202403', '10', 1)");
  ASSERT_TRUE(删除数量(db, sel(), row(rows, "HT-Q2")[Q::条目ID].toLongLong()).成功);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 1);
}

TEST_F(Quantities, TwoWorkstationsBillEachEntryOnce) {
  std::vector<数量行> rows = saved();
  QMutex lock;
  std::vector<qint64> made;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& other, const QString&) {
    const 生成结果 r = 生成数量应收(other, sel(), items(), rows);
    QMutexLocker l(&lock);
    made.insert(made.end(), r.新应收.begin(), r.新应收.end());
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '05'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '10'"), 1);
  EXPECT_EQ(amount("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '10'"), "4.00");
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 单据ID) FROM 使用数量信息 WHERE 单据生成 = 1"), 2);
  EXPECT_BOOKS_BALANCE(t.db());
}

// Two workstations entering the same contract's quantity for the month at
// once: one entry, holding one of the two quantities, and no error on
// either side.
TEST_F(Quantities, TwoWorkstationsEnteringTheSameQuantityAtOnceKeepOneEntry) {
  for (int round = 0; round < 4; ++round) {
    db.exec("DELETE FROM 使用数量信息");
    std::vector<数量行> a = grid(), b = a;
    enter(a, "HT-Q2", "4");
    enter(b, "HT-Q2", "6");
    QMutex lock;
    int saved = 0;
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& other, const QString& side) {
      std::vector<数量行>& rows = side == "A" ? a : b;
      const 操作结果 r = 保存数量(other, sel(), items(), rows);
      QMutexLocker l(&lock);
      if (r.成功 && r.写入 == 1) ++saved;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(saved, 2) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息 WHERE 合同编号 = 'HT-Q2'"), 1) << round;
    const QString stored = amount("SELECT 应收 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q2'");
    EXPECT_TRUE(stored == "10.00" || stored == "15.00") << stored.toStdString();
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

// The month buttons step the month text on its characters, with no check;
// the fill reads the year and the month as numbers, so "202413" lists the
// segments covering January 2025 and "20a403" lists nothing.
TEST(QuantityMonths, TheButtonsStepTheTextAsItStands) {
  const struct {
    QString month;
    int delta;
    QString result;
  } cases[] = {
      {"202412", 1, "202501"}, {"202401", -1, "202312"}, {"202403", 1, "202404"},   {"202403", -1, "202402"},
      {"202413", 1, "202414"}, {"2024ab", 1, "202401"},  {"2024ab", -1, "2024-01"}, {"abcd12", 1, "000101"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(数量月份移动(c.month, c.delta), c.result) << c.month.toStdString() << " " << c.delta;
}

TEST_F(Quantities, AMonthBeyondTwelveReachesIntoTheNextYear) {
  segment("HT-Q2", "05", "2025-01-01", "2025-01-31", "2.5");
  std::vector<数量行> rows = grid("202413");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][Q::合同编号], "HT-Q2");
  EXPECT_TRUE(grid("20a403").empty());
}

// The save writes the grid under the item and month chosen, whether an
// office is still chosen or not (a refused office choice clears it).
TEST_F(Quantities, TheSaveNeedsNoOfficeChosen) {
  std::vector<数量行> rows = grid();
  enter(rows, "HT-Q2", "4");
  数量选择 noOffice = sel();
  noOffice.管理处.clear();
  const 操作结果 r = 保存数量(db, noOffice, items(), rows);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息 WHERE 合同编号 = 'HT-Q2' AND 应收年月 = '202403'"), 1);
}

TEST_F(Quantities, DeletionNeedsNoOfficeChosen) {
  std::vector<数量行> rows = saved();
  ASSERT_TRUE(生成数量应收(db, sel(), items(), rows).成功);
  数量选择 noOffice = sel();
  noOffice.管理处.clear();
  // A closing of another office does not close the month for no office.
  db.exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202403')");
  const qint64 id = row(rows, "HT-Q1")[Q::条目ID].toLongLong();
  const 操作结果 d = 删除数量(db, noOffice, id);
  ASSERT_TRUE(d.成功) << d.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息 WHERE ID = ?", {id}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '05' AND 合同编号 = 'HT-Q1'"), 0);
}
