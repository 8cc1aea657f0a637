// Owner receivables from owner charge standards, the difference row, owner
// notices and the lines of a notice.
#include <gtest/gtest.h>

#include <mutex>

#include "tests/support/books_check.h"
#include "common/amount_in_words.h"
#include "owners/owner_billing.h"
#include "owners/tests/owner_fixture.h"
#include "tests/support/concurrent.h"

using namespace owners;
using owner_fixture::day;

namespace {

Money M(const char* s) { return *Money::parse(s); }

TEST(OwnerBillingRounding, PrecisionAndRuleTable) {
  struct Case {
    const char* x;
    const char* 精度;
    const char* rounded;    // 四舍五入
    const char* carried;    // 余数进位
    const char* truncated;  // 余数舍去
  } cases[] = {
      {"100.2", "元", "100", "101", "100"},        {"100.5", "元", "101", "101", "100"},
      {"100.2", "角", "100.2", "100.2", "100.2"},   {"100.2", "分", "100.2", "100.2", "100.2"},
      {"12.34", "元", "12", "13", "12"},            {"12.34", "角", "12.3", "12.4", "12.3"},
      {"12.34", "分", "12.34", "12.34", "12.34"},   {"12.3456", "元", "12", "13", "12"},
      {"12.3456", "角", "12.3", "12.4", "12.3"},    {"12.3456", "分", "12.35", "12.35", "12.34"},
      {"12.3401", "角", "12.3", "12.4", "12.3"},    {"12.3401", "分", "12.34", "12.34", "12.34"},
      {"123.45", "元", "123", "124", "123"},        {"123.45", "角", "123.5", "123.5", "123.4"},
      {"123.45", "分", "123.45", "123.45", "123.45"}, {"123.4", "元", "123", "124", "123"},
      {"123.4", "角", "123.4", "123.4", "123.4"},   {"123", "元", "123", "123", "123"},
  };
  for (const Case& c : cases) {
    const char* rules[] = {"四舍五入", "余数进位", "余数舍去"};
    const char* want[] = {c.rounded, c.carried, c.truncated};
    for (int i = 0; i < 3; ++i) {
      const 取整结果 r = 按精度取舍(M(c.x), c.精度, rules[i]);
      EXPECT_EQ(r.金额, M(want[i])) << c.x << " " << c.精度 << " " << rules[i];
      EXPECT_EQ(r.说明, QString("%1 精度：%2 [%3]").arg(c.x, c.精度, rules[i]));
    }
  }
}

TEST(OwnerBillingRounding, UnknownPrecisionOrRuleKeepsTwoDecimals) {
  EXPECT_EQ(按精度取舍(M("12.3456"), "毛", "四舍五入").金额, M("12.35"));
  EXPECT_EQ(按精度取舍(M("12.3456"), "毛", "四舍五入").说明, "12.3456");
  EXPECT_EQ(按精度取舍(M("12.3456"), "", "").说明, "12.3456");
  const 取整结果 r = 按精度取舍(M("12.3456"), "元", "随便");
  EXPECT_EQ(r.金额, M("12.35"));
  EXPECT_EQ(r.说明, "12.3456 精度：元");
  // A negative amount floors downwards.
  EXPECT_EQ(按精度取舍(M("-12.34"), "角", "余数舍去").金额, M("-12.4"));
}

// The difference row rounds the product to two decimals before keeping it to
// 元 or 角, and keeps 分 at the two-decimal amount whatever the rule.
TEST(OwnerBillingRounding, TheDifferenceRowKeepsTheTwoDecimalAmountToItsPrecision) {
  struct Case {
    const char* 单价;
    const char* 面积;
    const char* 精度;
    const char* rounded;    // 四舍五入
    const char* carried;    // 余数进位
    const char* truncated;  // 余数舍去
  } cases[] = {
      {"1", "123.45", "元", "123", "124", "123"},
      {"1", "123.4", "元", "123", "124", "123"},
      {"1", "123", "元", "123", "123", "123"},
      {"1", "123.45", "角", "123.5", "123.5", "123.4"},
      {"1", "123.4", "角", "123.4", "123.4", "123.4"},
      // 123.495 is 123.50 at two decimals: 124 under 四舍五入; 122.996 is 123.00,
      // nothing left to carry or drop.
      {"1", "123.495", "元", "124", "124", "123"},
      {"1", "122.996", "元", "123", "123", "123"},
      {"1", "12.345", "角", "12.4", "12.4", "12.3"},
      // 分 keeps 单价 × 面积 at two decimals under each rule.
      {"1", "12.3441", "分", "12.34", "12.34", "12.34"},
      {"1", "12.3456", "分", "12.35", "12.35", "12.35"},
      {"4.05", "30.5", "角", "123.5", "123.6", "123.5"},
  };
  for (const Case& c : cases) {
    const char* rules[] = {"四舍五入", "余数进位", "余数舍去"};
    const char* want[] = {c.rounded, c.carried, c.truncated};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(业主差额金额(M(c.单价), M(c.面积), c.精度, rules[i]), M(want[i]))
          << c.单价 << "×" << c.面积 << " " << c.精度 << " " << rules[i];
  }
  EXPECT_EQ(业主差额金额(M("1"), M("12.3456"), "毛", "四舍五入"), M("12.35"));
  EXPECT_EQ(业主差额金额(M("1"), M("12.3456"), "元", "随便"), M("12.35"));
}

TEST(OwnerBillingRounding, APerAreaAmountIsWorkedFromTheExactProduct) {
  struct Case {
    const char* price;
    const char* area;
    const char* 精度;
    const char* 取舍;
    const char* amount;
    const char* note;
  } cases[] = {
      // Every decimal of the product is shown, none is lost before rounding.
      {"12.3456", "150.3", "分", "四舍五入", "1855.54", "1855.54368 精度：分 [四舍五入]"},
      {"12.3456", "150.3", "", "", "1855.54", "1855.54368"},
      {"2.0099", "0.5", "分", "四舍五入", "1.00", "1.00495 精度：分 [四舍五入]"},
      {"2.0099", "0.5", "分", "余数进位", "1.01", "1.00495 精度：分 [余数进位]"},
      {"2.0099", "0.5", "角", "余数舍去", "1.00", "1.00495 精度：角 [余数舍去]"},
      {"-2.0099", "0.5", "角", "余数舍去", "-1.10", "-1.00495 精度：角 [余数舍去]"},
      {"1.5", "2", "元", "四舍五入", "3.00", "3 精度：元 [四舍五入]"},
      // More than 15 significant digits: the 16th rounds the text and the amount.
      {"123456789.1234", "1.0001", "", "", "123469134.80", "123469134.802312"},
      {"123456789.1234", "1.0011", "", "", "123592591.59", "123592591.591436"},
  };
  for (const Case& c : cases) {
    const 取整结果 r = 按精度取舍(M(c.price), M(c.area), c.精度, c.取舍);
    EXPECT_EQ(r.金额, M(c.amount)) << c.price << " × " << c.area;
    EXPECT_EQ(r.说明, c.note) << c.price << " × " << c.area;
  }
}

TEST(OwnerBillingMonths, RangeChecksInOrder) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {"20241", "202402", "起止年月非法"},        {"202401", "2024021", "起止年月非法"},
      {"2024a1", "202402", "起止年月非法"},       {"２０２４０１", "202402", "起止年月非法"},
      {"+20401", "202402", "起止年月非法"},       {"199912", "202402", "起止年份不能小于2000年"},
      {"202413", "202402", "月份非法"},           {"202400", "202402", "月份非法"},
      {"199913", "202402", "起止年份不能小于2000年"}, {"202401", "202402", ""},
      {"202402", "202011", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(年月范围问题(c.from, c.to), QString(c.message)) << c.from << " " << c.to;
  EXPECT_EQ(下一月(202012), 202101);
  EXPECT_EQ(下一月(202011), 202012);
}

class OwnerBilling : public owner_fixture::OwnerFixture {
 protected:
  void SetUp() override {
    OwnerFixture::SetUp();
    Database& db = t.db();
    for (const char* i : {"01", "02", "03"})
      db.exec("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES (?, ?, ?)",
              {QString(i), QString("项目") + i, QString(i) == QString("03") ? "其他" : "物业费"});
    owner("Y1", "甲");
    owner("Y2", "乙");
    holding("Y1", 室A101, "30.5", QDate(2019, 1, 1));
    holding("Y2", 室A102, "42", QDate(2019, 1, 1));
    zh1 = account("Y1", 室A101);
    zh2 = account("Y2", 室A102);
  }
  qint64 standard(qint64 zh, const QString& dh, const QString& je, bool perArea, const QDate& from,
                  const QDate& until = {}, const QString& 精度 = "分", const QString& 取舍 = "四舍五入",
                  const QString& dept = "D01", const QString& note = "") {
    return t.db().insert(
        "INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 终止日期, 备注) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {zh, day(from), dh, je, perArea ? QVariant("单价*建筑面积") : QVariant(QMetaType::fromType<QString>()), 精度,
         取舍, dept, day(until), note},
        "ID");
  }
  std::vector<选定产业> holdings() {
    return {{zh1, "Y1", M("30.5"), "A101  Y1 甲"}, {zh2, "Y2", M("42"), "A102  Y2 乙"}};
  }
  应收生成结果 generate(const QString& from, const QString& to, const QStringList& items = {"01", "02"}) {
    const int a = 年月数(from), b = 年月数(to);
    const auto s = 读取应收标准(t.db(), holdings(), items, std::min(a, b), std::max(a, b));
    return 生成业主应收(t.db(), s, a, b);
  }
  QStringList months(qint64 zh, const QString& dh) {
    QStringList out;
    Query q = t.db().query("SELECT ZJ_CNY FROM WYZJ WHERE ZH_ID = ? AND ZJ_LX = ? ORDER BY ZJ_CNY, ZJ_ID", {zh, dh});
    while (q.next()) out << q.text(0);
    return out;
  }
  qint64 zh1 = 0, zh2 = 0;
};

TEST_F(OwnerBilling, ReversedRangeOverYearEndBillsEachMonthOnce) {
  standard(zh1, "01", "100", false, QDate(2020, 1, 1));
  const 应收生成结果 r = generate("202102", "202011");
  EXPECT_EQ(months(zh1, "01"), QStringList({"202011", "202012", "202101", "202102"}));
  ASSERT_EQ(r.行.size(), 4u);
  EXPECT_EQ(r.行[0].金额, M("100"));
  EXPECT_EQ(r.行[0].说明, "");
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 业主编号 FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY = '202012'", {zh1})), "Y1");
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 收费部门 FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY = '202012'", {zh1})), "D01");
}

TEST_F(OwnerBilling, StandardBoundsAndPerAreaAmounts) {
  // Ends on some day of June: billed up to May. Starts on 30 June: June in full.
  standard(zh1, "01", "100", false, QDate(2020, 1, 1), QDate(2020, 6, 15));
  standard(zh2, "02", "2.5", true, QDate(2020, 6, 30), {}, "角", "余数进位", "");
  const 应收生成结果 r = generate("202004", "202007");
  EXPECT_EQ(months(zh1, "01"), QStringList({"202004", "202005"}));
  EXPECT_EQ(months(zh2, "02"), QStringList({"202006", "202007"}));
  // 2.5 × 42 = 105: nothing to carry.
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY = '202006'", {zh2})),
            M("105"));
  EXPECT_TRUE(t.db().scalar("SELECT 收费部门 FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY = '202006'", {zh2}).isNull());
  bool seen = false;
  for (const 应收生成行& row : r.行)
    if (row.ZH_ID == zh2) {
      EXPECT_EQ(row.说明, "105 精度：角 [余数进位]");
      seen = true;
    }
  EXPECT_TRUE(seen);
}

TEST_F(OwnerBilling, RerunFillsOnlyTheGapsAndTwoStandardsGiveTwoRows) {
  standard(zh1, "01", "100", false, QDate(2020, 1, 1));
  standard(zh1, "02", "10", false, QDate(2020, 1, 1));
  standard(zh1, "02", "5", false, QDate(2020, 1, 1));
  EXPECT_EQ(generate("202001", "202003").行.size(), 9u);
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2020-02-10 00:00:00' WHERE ZJ_CNY = '202002'");
  t.db().exec("DELETE FROM WYZJ WHERE ZJ_LX = '01' AND ZJ_CNY = '202003'");
  const 应收生成结果 again = generate("202001", "202003");
  ASSERT_EQ(again.行.size(), 1u);
  EXPECT_EQ(again.行[0].年月, "202003");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 9);
  EXPECT_TRUE(generate("202001", "202003").行.empty());
}

TEST_F(OwnerBilling, AClosedMonthIsBilledAsAnyOther) {
  standard(zh1, "01", "100", false, QDate(2020, 1, 1));
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2020-02-29 00:00:00')");
  EXPECT_EQ(generate("202002", "202004").行.size(), 3u);
  EXPECT_EQ(months(zh1, "01"), QStringList({"202002", "202003", "202004"}));
}

TEST_F(OwnerBilling, TwoWorkstationsAtOnceBillEachMonthOnce) {
  for (const char* dh : {"01", "02"}) standard(zh1, dh, "100", false, QDate(2020, 1, 1));
  standard(zh2, "01", "3", true, QDate(2020, 1, 1));
  const auto s = 读取应收标准(t.db(), holdings(), {"01", "02"}, 202001, 202012);
  std::mutex lock;
  size_t made = 0;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    const 应收生成结果 r = 生成业主应收(db, s, 202001, 202012);
    std::lock_guard g(lock);
    made += r.行.size();
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(made, 36u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 36);
  EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ GROUP BY ZH_ID, ZJ_LX, ZJ_CNY "
                  "HAVING COUNT(*) > 1) d"),
            0);
  EXPECT_BOOKS_BALANCE(t.db());
}

// ---- difference row ----------------------------------------------------------------

TEST_F(OwnerBilling, DifferenceRowAgainstWhatIsBilled) {
  standard(zh1, "01", "4", true, QDate(2020, 1, 1), {}, "元", "四舍五入", "D01", "物业");
  // Another owner's standard of the same item never bills Y1.
  standard(zh2, "01", "1000", false, QDate(2020, 1, 1));
  const auto s = 读取应收标准(t.db(), holdings(), {"01"}, 202003, 202003);
  struct Case {
    const char* billed;  // nullptr: nothing billed
    const char* diff;    // nullptr: no row
    const char* note;
  } cases[] = {
      {nullptr, "122", "物业"},  // 4 × 30.5 = 122
      {"100", "22", "物业补差额"},
      {"140", "-18", "物业补差额"},
      {"122", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    t.db().exec("DELETE FROM WYZJ");
    if (c.billed)
      t.db().exec("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('Y1', '01', '202003', ?)",
                  {QString(c.billed)});
    const 差额结果 r = 生成差额应收(t.db(), s, {"01"}, 202003, "Y1");
    if (!c.diff) {
      EXPECT_TRUE(r.行.empty());
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 1);
      continue;
    }
    ASSERT_EQ(r.行.size(), 1u) << c.diff;
    Query q = t.db().query("SELECT ZJ_JE, 费用说明, 单价, 实耗数, ZH_ID, ZJ_DX FROM WYZJ WHERE ZJ_ID = ?", {r.行[0].ZJ_ID});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.money("ZJ_JE"), M(c.diff));
    EXPECT_EQ(q.text("费用说明"), c.note);
    EXPECT_EQ(q.money("单价"), M("4"));
    EXPECT_EQ(q.money("实耗数"), M("30.5"));
    EXPECT_TRUE(q.isNull("ZH_ID"));
    EXPECT_FALSE(q.text("ZJ_DX").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 业主编号 = 'Y1'"), c.billed ? 2 : 1);
  }
}

TEST_F(OwnerBilling, DifferenceRowOfFixedStandardHasNoQuantityAndIgnoresClosing) {
  standard(zh1, "02", "88.8", false, QDate(2020, 1, 1), {}, "分", "四舍五入", "D01", "");
  const auto s = 读取应收标准(t.db(), holdings(), {"02"}, 202003, 202003);
  const 差额结果 r = 生成差额应收(t.db(), s, {"02"}, 202003, "Y1");
  ASSERT_EQ(r.行.size(), 1u);
  EXPECT_TRUE(t.db().scalar("SELECT 实耗数 FROM WYZJ").isNull());
  EXPECT_TRUE(t.db().scalar("SELECT 费用说明 FROM WYZJ").isNull());
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 收费部门 FROM WYZJ")), "D01");
  // A standard without a billing department gives its row an empty one.
  standard(zh1, "03", "20", false, QDate(2020, 1, 1), {}, "分", "四舍五入", "", "");
  const auto s3 = 读取应收标准(t.db(), holdings(), {"03"}, 202003, 202003);
  ASSERT_EQ(生成差额应收(t.db(), s3, {"03"}, 202003, "Y1").行.size(), 1u);
  const QVariant dept = t.db().scalar("SELECT 收费部门 FROM WYZJ WHERE ZJ_LX = '03'");
  EXPECT_FALSE(dept.isNull());
  EXPECT_EQ(dept.toString(), "");
  // So does one whose billing department is not set at all.
  standard(zh1, "04", "20", false, QDate(2020, 1, 1), {}, "分", "四舍五入", "", "");
  t.db().exec("UPDATE WYDJ SET 收费部门 = NULL WHERE DH = '04'");
  const auto s4 = 读取应收标准(t.db(), holdings(), {"04"}, 202003, 202003);
  ASSERT_EQ(生成差额应收(t.db(), s4, {"04"}, 202003, "Y1").行.size(), 1u);
  const QVariant none = t.db().scalar("SELECT 收费部门 FROM WYZJ WHERE ZJ_LX = '04'");
  EXPECT_FALSE(none.isNull());
  EXPECT_EQ(none.toString(), "");
  t.db().exec("DELETE FROM WYZJ");
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2020-03-01 00:00:00')");
  // A closed month is billed all the same.
  EXPECT_EQ(生成差额应收(t.db(), s, {"02"}, 202003, "Y1").行.size(), 1u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 1);
}

// ---- the list ----------------------------------------------------------------------

TEST_F(OwnerBilling, ListShowsEveryStateAndSwapsABackwardRange) {
  for (const char* m : {"202001", "202002", "202003"})
    t.db().exec("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门, ZJ_SKRQ) VALUES ('Y1', '01', ?, 10, 'D09', ?)",
                {QString(m), QString(m) == QString("202002") ? QVariant("2020-02-03 00:00:00") : QVariant()});
  t.db().exec("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('Y2', '01', '202002', 5)");
  t.db().exec("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('Y1', '03', '202002', 5)");
  const auto forward = 列出业主应收(t.db(), {"Y1"}, {"01", "02"}, "202001", "202002");
  const auto backward = 列出业主应收(t.db(), {"Y1"}, {"01", "02"}, "202002", "202001");
  ASSERT_EQ(forward.size(), 2u);
  ASSERT_EQ(backward.size(), 2u);
  EXPECT_EQ(forward[1].ZJ_CNY, "202002");
  EXPECT_EQ(backward[1].ZJ_ID, forward[1].ZJ_ID);
  EXPECT_EQ(数字文本(forward[0].ZJ_JE), "10");
  EXPECT_EQ(数字文本(forward[0].单价), "");
}

// ---- notices -----------------------------------------------------------------------

class OwnerNotices : public OwnerBilling {
 protected:
  qint64 row(const QString& owner, const QString& dh, const QString& month, const QString& je,
             const QString& dept = "D01", bool paid = false) {
    return t.db().insert(
        "INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?, ?)",
        {owner, dh, month, je, dept, paid ? QVariant("2024-03-02 00:00:00") : QVariant(QMetaType::fromType<QString>())},
        "ZJ_ID");
  }
  QVariant stamp(qint64 id) { return t.db().scalar("SELECT 收费通知ID FROM WYZJ WHERE ZJ_ID = ?", {id}); }
};

TEST_F(OwnerNotices, GathersExactlyTheOpenRowsOfDepartmentMonthAndItems) {
  const qint64 a = row("Y1", "01", "202403", "100.25");
  const qint64 b = row("Y1", "02", "202403", "20");
  const qint64 paid = row("Y1", "01", "202403", "7", "D01", true);
  const qint64 noticed = row("Y1", "01", "202403", "8");
  t.db().exec("UPDATE WYZJ SET 收费通知ID = 999 WHERE ZJ_ID = ?", {noticed});
  const qint64 otherDept = row("Y1", "01", "202403", "9", "D02");
  const qint64 otherMonth = row("Y1", "01", "202402", "10");
  const qint64 otherItem = row("Y1", "03", "202403", "11");
  const qint64 otherOwner = row("Y2", "01", "202403", "12");
  const QStringList codes = 通知项目代号(t.db(), {"物业费"}, true);
  EXPECT_EQ(codes, QStringList({"01", "02"}));
  const 通知生成结果 r = 生成业主通知单(t.db(), "D01", "202403", codes, {"Y1"}, "业主通知单");
  ASSERT_EQ(r.通知单.size(), 1u);
  const 业主通知单& n = r.通知单[0];
  EXPECT_EQ(n.本月应收, M("120.25"));
  Query q = t.db().query("SELECT 本月应收, 合计金额, 大写, 格式, 单据年月, 业主编号 FROM 收费通知单信息 WHERE ID = ?", {n.ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("本月应收"), M("120.25"));
  EXPECT_EQ(q.money("合计金额"), M("120.25"));
  EXPECT_EQ(q.text("格式"), "业主通知单");
  EXPECT_EQ(q.text("单据年月"), "202403");
  EXPECT_FALSE(q.text("大写").isEmpty());
  EXPECT_EQ(dbvalue::integer(stamp(a)), n.ID);
  EXPECT_EQ(dbvalue::integer(stamp(b)), n.ID);
  for (qint64 id : {paid, otherDept, otherMonth, otherItem, otherOwner}) EXPECT_TRUE(stamp(id).isNull()) << id;
  EXPECT_EQ(dbvalue::integer(stamp(noticed)), 999);
  // A rerun finds nothing left.
  EXPECT_TRUE(生成业主通知单(t.db(), "D01", "202403", codes, {"Y1"}, "业主通知单").通知单.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  // By item entries only the code before the blank counts.
  EXPECT_EQ(通知项目代号(t.db(), {"03 项目03"}, false), QStringList({"03"}));
}

// An owner whose open rows carry no amount gets a notice without one (not 0);
// an empty amount beside a set one adds nothing.
TEST_F(OwnerNotices, ANoticeOverEmptyAmountsStoresNoAmount) {
  const qint64 a = row("Y1", "01", "202403", QString());
  const qint64 b = row("Y2", "01", "202403", QString());
  row("Y2", "02", "202403", "30.5");
  const 通知生成结果 r = 生成业主通知单(t.db(), "D01", "202403", {"01", "02"}, {"Y1", "Y2"}, "F");
  ASSERT_EQ(r.通知单.size(), 2u);
  for (const 业主通知单& n : r.通知单) {
    Query q = t.db().query("SELECT 本月应收, 合计金额, 大写 FROM 收费通知单信息 WHERE ID = ?", {n.ID});
    ASSERT_TRUE(q.next());
    if (n.业主编号 == "Y1") {
      EXPECT_TRUE(q.isNull("本月应收"));
      EXPECT_TRUE(q.isNull("合计金额"));
      EXPECT_EQ(q.text("大写"), 金额大写Var(QVariant()));
      EXPECT_EQ(n.本月应收文本(), "");
      EXPECT_EQ(dbvalue::integer(stamp(a)), n.ID);
    } else {
      EXPECT_EQ(q.money("本月应收"), M("30.5"));
      EXPECT_EQ(q.money("合计金额"), M("30.5"));
      EXPECT_EQ(n.本月应收文本(), "30.5");
      EXPECT_EQ(dbvalue::integer(stamp(b)), n.ID);
    }
  }
}

TEST_F(OwnerNotices, AFailureLeavesNothingAndAClosedMonthIsNoticedAsAnyOther) {
  const qint64 a = row("Y1", "01", "202403", "100");
  const qint64 b = row("Y2", "01", "202403", "50");
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2024-03-31 00:00:00')");

  // The second owner's stamp fails: the first notice and stamp go too.
  if (t.engine() == Engine::SQLite) {
    t.db().exec("CREATE TEMP TRIGGER 拒绝 BEFORE UPDATE OF 收费通知ID ON WYZJ WHEN NEW.业主编号 = 'Y2' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  } else {
    t.db().exec("CREATE OR REPLACE FUNCTION 拒绝() RETURNS trigger AS $$ BEGIN "
                "IF NEW.业主编号 = 'Y2' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    t.db().exec("CREATE TRIGGER 拒绝 BEFORE UPDATE ON WYZJ FOR EACH ROW EXECUTE FUNCTION 拒绝()");
  }
  EXPECT_THROW(生成业主通知单(t.db(), "D01", "202403", {"01"}, {"Y1", "Y2"}, "F"), DbError);
  if (t.engine() == Engine::SQLite) {
    t.db().exec("DROP TRIGGER 拒绝");
  } else {
    t.db().exec("DROP TRIGGER 拒绝 ON WYZJ");
    t.db().exec("DROP FUNCTION 拒绝()");
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
  EXPECT_TRUE(stamp(a).isNull());
  EXPECT_TRUE(stamp(b).isNull());
  EXPECT_EQ(生成业主通知单(t.db(), "D01", "202403", {"01"}, {"Y1", "Y2"}, "F").通知单.size(), 2u);
}

TEST_F(OwnerNotices, TwoWorkstationsAtOnceMakeOneNoticePerOwner) {
  for (int i = 0; i < 20; ++i) row(i % 2 ? "Y1" : "Y2", "01", "202403", "10");
  std::mutex lock;
  int made = 0;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    const 通知生成结果 r = 生成业主通知单(db, "D01", "202403", {"01"}, {"Y1", "Y2"}, "F");
    std::lock_guard g(lock);
    made += int(r.通知单.size());
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NULL"), 0);
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT SUM(本月应收) FROM 收费通知单信息")), M("200"));
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(OwnerNotices, SearchListsByOwnerWithAreaAndExactFormat) {
  row("Y1", "01", "202403", "100");
  row("Y2", "01", "202403", "50");
  生成业主通知单(t.db(), "D01", "202403", {"01"}, {"Y1", "Y2"}, "格式甲");
  const auto found = 检索业主通知单(t.db(), {"Y2", "Y1"}, "202403", "格式甲");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].业主编号, "Y1");
  EXPECT_EQ(found[0].业主名称, "甲");
  EXPECT_DOUBLE_EQ(found[0].面积, 30.5);
  EXPECT_EQ(found[1].本月应收, M("50"));
  EXPECT_TRUE(检索业主通知单(t.db(), {"Y1"}, "202403", "格式乙").empty());
  EXPECT_TRUE(检索业主通知单(t.db(), {"Y1"}, "2024-03", "格式甲").empty());
}

TEST_F(OwnerNotices, NoticeLinesAndTotal) {
  const qint64 a = row("Y1", "02", "202403", "1234.5");
  const qint64 b = row("Y1", "01", "202402", "100");
  const qint64 orphan = row("Y1", "ZZ", "202403", "1");
  for (qint64 id : {a, b}) t.db().exec("UPDATE WYZJ SET 收费通知ID = 77, 单价 = 2.5 WHERE ZJ_ID = ?", {id});
  t.db().exec("UPDATE WYZJ SET 收费通知ID = 78 WHERE ZJ_ID = ?", {orphan});
  const 通知数据 lines = 读取业主通知数据(t.db(), 77, false);
  ASSERT_EQ(lines.明细.size(), 2u);
  EXPECT_EQ(lines.明细[0].ZJ_LX, "01");
  EXPECT_EQ(lines.明细[0].XM, "项目01");
  EXPECT_EQ(lines.明细[1].ZJ_JE, M("1234.5"));
  EXPECT_EQ(lines.HJJE, "1334.50");
  const 通知数据 groups = 读取业主通知数据(t.db(), 77, true);
  ASSERT_EQ(groups.合计.size(), 1u);
  EXPECT_EQ(groups.合计[0].显示名称, "物业费");
  EXPECT_EQ(groups.合计[0].项目应收年月, "202402-202403");
  EXPECT_EQ(groups.合计[0].ZJ_JE, M("1334.5"));
  // One month only, and no month at all.
  t.db().exec("UPDATE WYZJ SET ZJ_CNY = '202403' WHERE ZJ_ID = ?", {b});
  EXPECT_EQ(读取业主通知数据(t.db(), 77, true).合计[0].项目应收年月, "202403");
  t.db().exec("UPDATE WYZJ SET ZJ_CNY = NULL WHERE 收费通知ID = 77");
  EXPECT_EQ(读取业主通知数据(t.db(), 77, true).合计[0].项目应收年月, "-");
  // A row whose item is unknown is no line; a notice without rows keeps one empty line.
  const 通知数据 none = 读取业主通知数据(t.db(), 79, false);
  ASSERT_EQ(none.明细.size(), 1u);
  EXPECT_TRUE(none.明细[0].XM.isEmpty());
  EXPECT_EQ(none.HJJE, "");
  EXPECT_EQ(读取业主通知数据(t.db(), 78, false).明细[0].ZJ_LX, "");
}

}  // namespace
