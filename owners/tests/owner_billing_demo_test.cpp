// Owner billing on the demo data: YZ0001's per-area standards of A1-102
// (120 m²) and A1-201 (150.3 m²) show each precision with each rounding
// rule, and the rows billed for a month carry the amounts of the rounding
// table, worked by hand from price × area.
#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>

#include "common/session.h"
#include "demo/demo_data.h"
#include "owners/owner_billing.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace owners;

namespace {

TEST(DemoOwnerBilling, PricesFitTheColumnAndBillAsTheRoundingTableSays) {
  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(demo::loadIfEmpty(db));
  数据库连接 = db;

  // Every stored owner price has at most the four decimals of the price
  // column, so what is billed is the price as entered.
  Query p = db.query("SELECT ID, JE FROM WYDJ");
  int prices = 0;
  while (p.next()) {
    ++prices;
    const QString text = p.value("JE").toString();
    const qsizetype point = text.indexOf('.');
    QString decimals = point < 0 ? QString() : text.mid(point + 1);
    while (decimals.endsWith('0')) decimals.chop(1);
    EXPECT_LE(decimals.size(), 4) << "WYDJ " << p.integer("ID") << ": " << text.toStdString();
  }
  EXPECT_GT(prices, 0);

  std::vector<选定产业> holdings;
  for (const char* room : {"102", "201"}) {
    Query h = db.query(
        "SELECT a.ZH_ID, p.面积 FROM 业主表 a INNER JOIN 室表 s ON a.S_ID = s.S_ID INNER JOIN 楼表 b ON s.L_ID = b.L_ID "
        "INNER JOIN 业主产业 p ON p.S_ID = a.S_ID AND p.业主编号 = a.业主编号 "
        "WHERE b.楼编号 = 'A1' AND s.室 = ? AND a.业主编号 = 'YZ0001'",
        {QString(room)});
    ASSERT_TRUE(h.next()) << room;
    选定产业 one;
    one.ZH_ID = h.integer("ZH_ID");
    one.业主编号 = "YZ0001";
    one.面积 = h.money("面积");
    one.业主 = QString("A1-") + room;
    holdings.push_back(one);
  }
  EXPECT_EQ(holdings[0].面积.toPlainString(), "120");
  EXPECT_EQ(holdings[1].面积.toPlainString(), "150.3");

  // A month after the standards start (January 2026) that nothing has
  // billed or closed yet.
  const int month = std::max(202601, 年月数(Clock::today().addMonths(2).toString("yyyyMM")));
  const QStringList items = {"02", "03", "05", "09", "10"};
  const std::vector<应收标准> standards = 读取应收标准(db, holdings, items, month, month);
  const 应收生成结果 r = 生成业主应收(db, standards, month, month);

  struct Case {
    const char* unit;
    const char* item;
    const char* price;
    const char* rule;  // 精度 and 取舍
    const char* amount;
  } cases[] = {
      {"A1-102", "02", "13.37", "元 四舍五入", "1604.00"},   // 1604.4
      {"A1-102", "09", "1.234", "元 余数进位", "149.00"},    // 148.08
      {"A1-102", "05", "0.987", "元 余数舍去", "118.00"},    // 118.44
      {"A1-102", "03", "2.3456", "角 四舍五入", "281.50"},   // 281.472
      {"A1-201", "02", "12.3456", "角 余数进位", "1855.60"},  // 1855.54368: 1855.54 carries
      {"A1-201", "09", "1.2345", "角 余数舍去", "185.50"},   // 185.54535
      {"A1-201", "05", "0.1234", "分 四舍五入", "18.55"},    // 18.54702
      {"A1-201", "03", "2.3456", "分 余数进位", "352.55"},   // 352.54368: 352.544 carries
      {"A1-201", "10", "0.5679", "分 余数舍去", "85.35"},    // 85.35537
  };
  ASSERT_EQ(r.行.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.item);
    const auto row = std::find_if(r.行.begin(), r.行.end(),
                                  [&](const 应收生成行& g) { return g.业主 == c.unit && g.DH == c.item; });
    ASSERT_NE(row, r.行.end());
    EXPECT_EQ(row->JE.toPlainString(), c.price);
    EXPECT_TRUE(row->说明.contains(QString(" 精度：") + QString(c.rule).section(' ', 0, 0)));
    EXPECT_TRUE(row->说明.endsWith("[" + QString(c.rule).section(' ', 1, 1) + "]"));
    EXPECT_EQ(row->金额.toString2(), c.amount);
    // The stored row carries the same amount.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT ZJ_JE FROM WYZJ WHERE ZH_ID = ? AND ZJ_LX = ? AND ZJ_CNY = ?",
                                           {row->ZH_ID, QString(c.item), 年月文本(month)}))
                  .toString2(),
              c.amount);
  }
  数据库连接 = Database();
}

}  // namespace
