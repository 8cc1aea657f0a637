#include <gtest/gtest.h>

#include "property/tests/unit_fixture.h"
#include "property/unit_contract.h"
#include "tests/support/test_database.h"

using namespace property;
using namespace unit_fixture;

namespace {

class UnitContract : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    b = building(db, "01", "A1", "晴廊路88号");
    u = unit(db, b, "101", "1", "50");
    customer(db, "K1", "晴廊贸易");
    db.exec("UPDATE 客户信息 SET 备注 = '长期客户' WHERE 客户编号 = 'K1'");
    db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('01', '租金')");
    db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('02', '物业费')");
  }
  // A contract with one line for the unit from `from` to `to`.
  void contract(const QString& number, const QVariant& from, const QVariant& to) {
    Database& db = t.db();
    const qint64 id = db.insert(
        "INSERT INTO 合同信息 (合同编号, 合同名称, 客户编号, 起租日期, 终止日期) VALUES (?, ?, 'K1', ?, ?)",
        {number, "租赁" + number, from, QVariant(D.addYears(2))});
    db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)", {id, u, from, to});
  }
  void standard(const QString& contract, const QString& item, const QVariant& from, const QVariant& to,
                const QVariant& price, const QVariant& amount) {
    t.db().exec(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 终止日期, 单价, 固定金额) VALUES (?, ?, ?, ?, ?, ?)",
        {contract, item, from, to, price, amount});
  }
  QString shown() {
    const auto c = 读取单元合同(t.db(), u, D);
    return c ? c->合同编号 : QString();
  }
  TestDatabase t;
  qint32 b = 0, u = 0;
  const QDate D = QDate(2025, 6, 15);
};

}  // namespace

TEST_F(UnitContract, TheLineCurrentAtTheDateIsChosen) {
  struct Row { const char* number; int from, to; bool open; };
  struct Case { const char* what; std::vector<Row> lines; const char* expected; };
  const Case cases[] = {
      {"none", {}, ""},
      {"ended the day before", {{"HT-A", -100, -1, false}}, ""},
      {"ends on the date", {{"HT-B", -100, 0, false}}, "HT-B"},
      {"starts later", {{"HT-C", 1, 0, true}}, "HT-C"},
      {"started wins over starting later", {{"HT-J", 5, 0, true}, {"HT-K", -5, 0, true}, {"HT-L", 2, 0, true}}, "HT-K"},
      {"two starting later: the first to start", {{"HT-M", 9, 0, true}, {"HT-N", 3, 0, true}}, "HT-N"},
      {"open line", {{"HT-D", -30, 0, true}}, "HT-D"},
      {"two current: the later start",
       {{"HT-E", -200, 0, true}, {"HT-F", -20, 0, true}, {"HT-G", -90, 0, true}},
       "HT-F"},
      {"two current with one start: the later line", {{"HT-H", -20, 0, true}, {"HT-I", -20, 0, true}}, "HT-I"},
  };
  for (const Case& c : cases) {
    t.db().exec("DELETE FROM 合同单元信息");
    t.db().exec("DELETE FROM 合同信息");
    for (const Row& r : c.lines)
      contract(r.number, QVariant(D.addDays(r.from)), r.open ? QVariant() : QVariant(D.addDays(r.to)));
    EXPECT_EQ(shown(), QString::fromUtf8(c.expected)) << c.what;
  }
}

TEST_F(UnitContract, ContractFieldsAndTheCustomersRemark) {
  contract("HT-1", QVariant(QDate(2025, 1, 1)), QVariant());
  const auto c = 读取单元合同(t.db(), u, D);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->合同名称, "租赁HT-1");
  EXPECT_EQ(c->合同起始日期, QDate(2025, 1, 1));
  EXPECT_EQ(c->合同终止日期, D.addYears(2));
  EXPECT_EQ(c->备注, "长期客户");
  // A contract whose customer is not in the customer register holds no line
  // that the panel shows.
  t.db().exec("UPDATE 合同信息 SET 客户编号 = 'K9'");
  EXPECT_FALSE(读取单元合同(t.db(), u, D));
}

TEST_F(UnitContract, ChargesWithAnAmountOnlyByItemAndStart) {
  standard("HT-1", "02", QVariant(QDate(2025, 1, 1)), QVariant(QDate(2025, 12, 31)), "3.5", "1200");
  standard("HT-1", "01", QVariant(QDate(2026, 1, 1)), QVariant(), QVariant(), "5200");
  standard("HT-1", "01", QVariant(QDate(2025, 1, 1)), QVariant(QDate(2025, 12, 31)), "80", "5000");
  standard("HT-1", "02", QVariant(QDate(2026, 1, 1)), QVariant(QDate(2026, 12, 31)), "3.5", "0");
  standard("HT-2", "01", QVariant(QDate(2025, 1, 1)), QVariant(QDate(2025, 12, 31)), "1", "9999");
  standard("", "01", QVariant(QDate(2025, 1, 1)), QVariant(QDate(2025, 12, 31)), "1", "777");
  const auto rows = 读取收费标准(t.db(), "HT-1");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].项目名称, "租金");
  EXPECT_EQ(rows[0].收费时段, "2025/01/01至2025/12/31");
  EXPECT_EQ(rows[0].单价.toString2(), "80.00");
  EXPECT_EQ(rows[1].收费时段, "");  // no end date
  EXPECT_FALSE(rows[1].有单价);
  EXPECT_EQ(rows[1].固定金额.toString2(), "5200.00");
  EXPECT_EQ(rows[2].项目名称, "物业费");
  // No contract: the standards stored without a contract number.
  const auto none = 读取收费标准(t.db(), "");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].固定金额.toString2(), "777.00");
}
