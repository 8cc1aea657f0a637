// Large-owner collection: the payer's open rows, the matching of one paid
// amount to them, and the recording of the receipt with its postings.
#include <gtest/gtest.h>

#include <QMutex>
#include <algorithm>
#include <functional>

#include "tests/support/books_check.h"
#include "collection/large_owner.h"
#include "common/session.h"
#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

using namespace collection;

namespace {

Money m(const char* s) { return *Money::parse(s); }

大业主应收行 row(qint64 id, const char* month, const char* amount, bool ticked = true) {
  大业主应收行 r;
  r.ZJ_ID = id;
  r.应收年月 = month;
  r.金额 = m(amount);
  r.勾选 = ticked;
  r.ZJ_LX = "02";
  return r;
}

struct Expected {
  qint64 id;
  const char* 收款金额;
  const char* 调整额;
  const char* 收入;
  bool 拆分 = false;
};

struct MatchCase {
  const char* name;
  std::vector<大业主应收行> list;
  不符处理方式 how;
  const char* amount;
  const char* rate;
  std::vector<Expected> expected;
};

// Five rows over three months in list order, as a lessee's list shows them.
std::vector<大业主应收行> fiveRows() {
  return {row(1, "202401", "1000"), row(2, "202402", "1000"), row(3, "202401", "500"), row(4, "202403", "1000"),
          row(5, "202402", "300")};
}
std::vector<大业主应收行> threeThousands() {
  return {row(1, "202401", "1000"), row(2, "202402", "1000"), row(3, "202403", "1000")};
}
std::vector<大业主应收行> tenHundreds() {
  std::vector<大业主应收行> out;
  for (int i = 1; i <= 10; ++i) out.push_back(row(i, "202401", "100"));
  return out;
}

class Matching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matching, SettlesTheRowsWithExactAmounts) {
  const MatchCase& c = GetParam();
  const Money amount = m(c.amount), rate = m(c.rate);
  const Money lineTax = 含税额(amount, rate);
  const 匹配结果 r = 匹配应收(c.list, c.how, amount, lineTax, rate);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  ASSERT_EQ(r.行.size(), c.expected.size());
  Money collected, income, corrections;
  for (size_t i = 0; i < r.行.size(); ++i) {
    const 匹配应收信息& e = r.行[i];
    const Expected& x = c.expected[i];
    EXPECT_EQ(e.ZJ_ID, x.id) << i;
    EXPECT_EQ(e.收款金额, m(x.收款金额)) << i << " " << e.收款金额.toString2().toStdString();
    EXPECT_EQ(e.调整额, m(x.调整额)) << i << " " << e.调整额.toString2().toStdString();
    EXPECT_EQ(e.收入, m(x.收入)) << i << " " << e.收入.toString2().toStdString();
    EXPECT_EQ(e.拆分, x.拆分) << i;
    collected += e.收款金额;
    income += e.收入;
    if (!e.拆分) corrections += e.调整额;
  }
  // What the receipt collects, less its VAT, is the net income of the rows
  // and their paid corrections.
  EXPECT_EQ(collected + corrections, amount);
  EXPECT_EQ(income + corrections, amount - lineTax);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Matching,
    ::testing::Values(
        // Whole months from the oldest; row 2 passes the amount and is split.
        // Row taxes 56.60 + 28.30 + 28.30 fall 0.01 short of the line's
        // 113.21: the middle element (row 3) takes it.
        MatchCase{"AutoSplitsTheBoundaryRow", fiveRows(), 不符处理方式::自动匹配, "2000", "0.06",
                  {{1, "1000", "0", "943.40"}, {3, "500", "0", "471.69"}, {2, "500", "500", "471.70", true}}},
        MatchCase{"AutoAmountEqualToTheList", fiveRows(), 不符处理方式::自动匹配, "3800", "0.06",
                  {{1, "1000", "0", "943.40"},
                   {3, "500", "0", "471.70"},
                   {2, "1000", "0", "943.39"},
                   {5, "300", "0", "283.02"},
                   {4, "1000", "0", "943.40"}}},
        // Reached at the end of 202401: that month is the boundary, nothing split.
        MatchCase{"AutoBoundaryAtTheEndOfAMonth", fiveRows(), 不符处理方式::自动匹配, "1500", "0.06",
                  {{1, "1000", "0", "943.39"}, {3, "500", "0", "471.70"}}},
        // Reached exactly on row 2 inside 202402: row 5 is taken and split
        // at 0.00, its whole amount staying open.
        MatchCase{"AutoReachedInsideAMonthSplitsTheNextRowAtZero", fiveRows(), 不符处理方式::自动匹配, "2500", "0.06",
                  {{1, "1000", "0", "943.40"},
                   {3, "500", "0", "471.70"},
                   {2, "1000", "0", "943.39"},
                   {5, "0", "300", "0", true}}},
        // No amount: the oldest month's first row is split at 0.00.
        MatchCase{"AutoWithoutAnAmountSplitsTheFirstRowAtZero", fiveRows(), 不符处理方式::自动匹配, "0", "0.06",
                  {{1, "0", "1000", "0", true}}},
        // A negative amount is reached at once too: the oldest month's first
        // row collects it and keeps the rest, more than it was, open.
        MatchCase{"AutoWithANegativeAmountSplitsTheFirstRow", fiveRows(), 不符处理方式::自动匹配, "-100", "0.06",
                  {{1, "-100", "1100", "-94.34", true}}},
        // The oldest month first whatever the list's order: 202312 before
        // 202401 before 202402; 202401's row is split.
        MatchCase{"AutoTakesTheMonthsInCalendarOrder",
                  {row(1, "202402", "1000"), row(2, "202312", "400"), row(3, "202401", "1000")},
                  不符处理方式::自动匹配, "900", "0",
                  {{2, "400", "0", "400"}, {3, "500", "500", "500", true}}},
        // Proportion: each −333.33, the rest −0.01 on element 0.
        MatchCase{"ProportionalCorrection", threeThousands(), 不符处理方式::平均修正, "2000", "0.06",
                  {{1, "1000", "-333.34", "962.26"}, {2, "1000", "-333.33", "962.27"}, {3, "1000", "-333.33", "962.26"}}},
        MatchCase{"ProportionalWithEqualAmounts", threeThousands(), 不符处理方式::平均修正, "3000", "0.06",
                  {{1, "1000", "0", "943.40"}, {2, "1000", "0", "943.39"}, {3, "1000", "0", "943.40"}}},
        MatchCase{"CorrectionOnOneRow", threeThousands(), 不符处理方式::局部调整, "2500", "0.06",
                  {{1, "1000", "-500", "971.70"}, {2, "1000", "0", "943.39"}, {3, "1000", "0", "943.40"}}},
        // Ten elements: the difference lands on element 3.
        MatchCase{"CorrectionOnTheFourthOfTen", tenHundreds(), 不符处理方式::局部调整, "990", "0",
                  {{1, "100", "0", "100"}, {2, "100", "0", "100"}, {3, "100", "0", "100"}, {4, "100", "-10", "100"},
                   {5, "100", "0", "100"}, {6, "100", "0", "100"}, {7, "100", "0", "100"}, {8, "100", "0", "100"},
                   {9, "100", "0", "100"}, {10, "100", "0", "100"}}},
        // 1.5 %: row taxes at the exact rate (14.78 each) differ from the
        // line's 44.33 by one cent only.
        MatchCase{"ListAmountAtOneAndAHalfPercent", threeThousands(), 不符处理方式::按清单金额, "3000", "0.015",
                  {{1, "1000", "0", "985.22"}, {2, "1000", "0", "985.23"}, {3, "1000", "0", "985.22"}}},
        // Unticked rows are left out of the ticked ways.
        MatchCase{"ListAmountSkipsUntickedRows",
                  {row(1, "202401", "1000"), row(2, "202402", "700", false), row(3, "202403", "300")},
                  不符处理方式::按清单金额, "1300", "0.06", {{1, "1000", "0", "943.40"}, {3, "300", "0", "283.02"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The proportion is taken of the ticked total as the list shows it, to the
// fen: 9000.0050 shows as 9000.01. Over the unrounded total the rows would
// take −2666.68 and −1333.33 instead.
TEST(Matching, ProportionIsOfTheTickedTotalAsShown) {
  const std::vector<大业主应收行> list{row(1, "202401", "6000.005"), row(2, "202402", "3000")};
  const Money amount = m("5000"), rate = m("0.06");
  const 匹配结果 r = 匹配应收(list, 不符处理方式::平均修正, amount, 含税额(amount, rate), rate);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  ASSERT_EQ(r.行.size(), 2u);
  EXPECT_EQ(r.行[0].调整额, m("-2666.67")) << r.行[0].调整额.toString2().toStdString();
  EXPECT_EQ(r.行[1].调整额, m("-1333.34")) << r.行[1].调整额.toString2().toStdString();
  EXPECT_EQ(r.行[0].收款金额, m("6000.005"));
  EXPECT_EQ(r.行[1].收款金额, m("3000"));
}

struct RefusalCase {
  const char* name;
  std::vector<大业主应收行> list;
  不符处理方式 how;
  const char* amount;
  const char* message;
};

class MatchingRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MatchingRefusal, RefusesWithAMessage) {
  const RefusalCase& c = GetParam();
  const 匹配结果 r = 匹配应收(c.list, c.how, m(c.amount), 含税额(m(c.amount), m("0.06")), m("0.06"));
  EXPECT_FALSE(r.成功);
  EXPECT_TRUE(r.行.empty());
  EXPECT_TRUE(r.消息.startsWith(QString::fromUtf8(c.message))) << r.消息.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingRefusal,
    ::testing::Values(
        RefusalCase{"ListBelowTheAmount", fiveRows(), 不符处理方式::自动匹配, "3800.01", "应收列表金额合计小于票据金额，"},
        RefusalCase{"NothingTicked", {row(1, "202401", "1000", false)}, 不符处理方式::按清单金额, "1000",
                    "您还没有勾选应收数据"},
        RefusalCase{"NothingTickedForOneRowCorrection", {}, 不符处理方式::局部调整, "1000", "您还没有勾选应收数据"},
        RefusalCase{"ProportionOfAZeroTotal", {row(1, "202401", "0"), row(2, "202402", "0")}, 不符处理方式::平均修正,
                    "100", "所勾选应收金额合计为0"},
        RefusalCase{"AutoOnAnEmptyList", {}, 不符处理方式::自动匹配, "0", "您还没有勾选应收数据"},
        RefusalCase{"AutoOnAnEmptyListWithANegativeAmount", {}, 不符处理方式::自动匹配, "-5", "您还没有勾选应收数据"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonthGroups, FindsTheGroupOfAMonthOrAppendsOne) {
  std::vector<月份分组信息> groups{{"202401", Money::fromInt(1500), 2, "1|3"}, {"202402", Money::fromInt(1300), 2, "2|5"}};
  EXPECT_EQ(查找分组月份(groups, "202402"), 1);
  EXPECT_EQ(groups.size(), 2u);
  EXPECT_EQ(查找分组月份(groups, "202403"), 2);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[2].月份, "");
  EXPECT_TRUE(groups[2].金额.isZero());
  EXPECT_EQ(groups[2].行号列表, "");
}

TEST(MonthGroups, TheNextMonthIsTheSmallestGreaterText) {
  const std::vector<月份分组信息> groups{{"202402", {}, 1, "1"}, {"202312", {}, 1, "2"}, {"202401", {}, 1, "3"}};
  EXPECT_EQ(查找最小月份(groups, ""), "202312");
  EXPECT_EQ(查找最小月份(groups, "202312"), "202401");
  EXPECT_EQ(查找最小月份(groups, "202401"), "202402");
  EXPECT_EQ(查找最小月份(groups, "202402"), "");
  EXPECT_EQ(查找最小月份(groups, "202313"), "202401");  // by the texts, not by calendar
}

TEST(AmountGroups, FindsTheFirstEqualAmountOrAppendsAGroup) {
  const auto m = [](const char* t) { return Money::parseOrZero(t); };
  struct Case {
    const char* amount;
    int index;
    size_t size;  // the list's size afterwards
  };
  for (const Case& c : {Case{"100", 0, 3}, Case{"50.5", 1, 3}, Case{"50.50", 1, 3}, Case{"70", 3, 4}, Case{"0", 3, 4},
                        Case{"-100", 3, 4}}) {
    SCOPED_TRACE(c.amount);
    std::vector<金额分组信息> groups{{m("100"), 2, "a"}, {m("50.50"), 1, "b"}, {m("100"), 1, "c"}};
    EXPECT_EQ(查找分组金额(groups, m(c.amount)), c.index);
    ASSERT_EQ(groups.size(), c.size);
    EXPECT_EQ(groups[2].文本, "c");
    if (c.size == 4) {
      EXPECT_TRUE(groups[3].金额.isZero());
      EXPECT_TRUE(groups[3].文本.isEmpty());
    }
  }
  // The list as the matching resets it: one empty group, found by 0.
  std::vector<金额分组信息> reset(1);
  EXPECT_EQ(查找分组金额(reset, Money()), 0);
  EXPECT_EQ(reset.size(), 1u);
  std::vector<金额分组信息> none;
  EXPECT_EQ(查找分组金额(none, m("1")), 0);
  EXPECT_EQ(none.size(), 1u);
}

TEST(LargeOwnerLine, TheLineOfTheTickedTotal) {
  struct Case {
    const char* total;
    const char* percent;
    const char* tax;
    const char* net;
    const char* rate;
    const char* unitNet;  // six decimals
  };
  for (const Case& c : std::vector<Case>{{"10000.00", "6", "566.04", "9433.96", "0.06", "9433.962264"},
                                         {"3000.00", "1.5", "44.33", "2955.67", "0.015", "2955.665025"},
                                         {"2000", "6", "113.21", "1886.79", "0.06", "1886.792453"},
                                         {"1234.56", "0", "0", "1234.56", "0", "1234.560000"}}) {
    收费项目税控信息 item;
    item.DH = "02";
    item.XM = "物业管理费";
    item.对应科目 = "6002";
    item.应税科目 = "222102";
    item.税率 = m(c.percent);
    const 过账开票行 l = 大业主开票行(m(c.total), item);
    EXPECT_EQ(l.项目, "物业管理费");
    EXPECT_EQ(*l.金额, m(c.total)) << c.total;
    EXPECT_EQ(*l.单价, m(c.total)) << c.total;
    EXPECT_EQ(*l.数量, m("1"));
    EXPECT_EQ(l.税率, m(c.rate)) << c.percent;
    EXPECT_EQ(l.税额, m(c.tax)) << c.total;
    EXPECT_EQ(l.不含税金额, m(c.net)) << c.total;
    EXPECT_EQ(l.不含税单价, c.unitNet) << c.total;
    EXPECT_EQ(l.科目代号, "6002");
    EXPECT_EQ(l.收费项目代号, "02");
    EXPECT_EQ(l.应税科目, "222102");
    EXPECT_TRUE(l.日常);
  }
}

// ---- the list and the recording, on a small office -----------------------------------

class LargeOwner : public ::testing::Test {
 protected:
  TestDatabase t;
  qint64 楼A = 0, 楼B = 0, 合同ID = 0, 王五ZH = 0, 票号1 = 0;

  void TearDown() override { 数据库连接 = Database(); }
  void SetUp() override {
    Database& db = t.db();
    数据库连接 = db;
    登录测试用户("收银员");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01')");
    db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('02', '物业管理费', '6002')");
    db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('01', '租金', '6001')");
    楼A = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'A', '晴廊路88号', 'A座')", {}, "L_ID");
    楼B = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'B', '晴廊路88号', 'B座')", {}, "L_ID");
    const qint64 a1 = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {楼A}, "S_ID");
    const qint64 b1 = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '201')", {楼B}, "S_ID");
    const qint64 a2 = db.insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, '102', '甲')", {楼A}, "S_ID");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    合同ID = db.insert(
        "INSERT INTO 合同信息 (合同编号, 对方单位, 座落, 合同类型, 流转结束日期, 流转通过) "
        "VALUES ('HT1', '星河公司', '101/201', '01', '2025-01-01 00:00:00', 1)",
        {}, "ID");
    for (qint64 s : {a1, b1}) db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {合同ID, s});
    db.exec("INSERT INTO 业主信息 (业主编号, 业主姓名) VALUES ('Y1', '王五')");
    王五ZH = db.insert("INSERT INTO 业主表 (S_ID, 业主编号, 姓名) VALUES (?, 'Y1', '王五')", {a2}, "ZH_ID");
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK1', '03')");
    票号1 = db.insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK1', '0001')", {}, "ID");
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期) VALUES ('RK1', '0002', '2026-01-02 00:00:00')");
  }

  qint64 contractRow(const char* month, const char* amount, const char* item = "02") {
    return t.db().insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES ('HT1', ?, ?, ?, '1')",
                         {QString(item), QString(month), QString(amount)}, "ZJ_ID");
  }
  qint64 ownerRow(const char* month, const char* amount) {
    return t.db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES (?, '02', ?, ?, '1')",
                         {王五ZH, QString(month), QString(amount)}, "ZJ_ID");
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return t.db().scalar(sql, p).toLongLong(); }

  大业主清单条件 lessee() {
    大业主清单条件 k;
    k.管理处 = "01";
    k.类型 = 大业主类型::租赁户;
    k.收费项目 = "02";
    return k;
  }

  大业主收款记录 record(const std::vector<匹配应收信息>& rows, const Money& amount) {
    大业主收款记录 c;
    c.部门编号 = "D01";
    c.管理处 = "01";
    c.收款日期 = QDate(2026, 2, 10);
    c.开票日期 = c.收款日期;
    c.收款方式 = "转账";
    c.当前姓名 = " 张明 ";
    c.入库单编号 = "RK1";
    c.票据编号 = "0001";
    c.付款人 = "星河公司";
    c.开票人 = "张明";
    c.收款人 = "赵敏";
    c.金额 = amount;
    c.税额 = 含税额(amount, m("0.06"));
    过账开票行 l;
    l.项目 = "物业管理费";
    l.摘要 = "2025.01-2025.03";
    l.金额 = amount;
    l.税率 = m("0.06");
    l.税额 = c.税额;
    l.收费项目代号 = "02";
    l.日常 = true;
    c.行 = {l};
    c.应收 = rows;
    return c;
  }
};

TEST_F(LargeOwner, LesseeOverTwoBuildingsListsEachOpenRowOnce) {
  const qint64 r1 = contractRow("202501", "1000");
  const qint64 r2 = contractRow("202502", "1200.5");
  contractRow("202503", "900", "01");  // another item
  // A row settled or adjusted is no longer open, as one paid or on a
  // receipt is not.
  const qint64 settled = contractRow("202504", "800");
  t.db().exec("UPDATE WYZJ SET ZJ_JZRQ = '2025-05-01 00:00:00' WHERE ZJ_ID = ?", {settled});
  const qint64 adjusted = contractRow("202505", "600");
  t.db().exec("UPDATE WYZJ SET ZJ_TZRQ = '2025-06-01 00:00:00' WHERE ZJ_ID = ?", {adjusted});
  const qint64 onReceipt = contractRow("202506", "800");
  t.db().exec("UPDATE WYZJ SET 发票号码 = 'X1' WHERE ZJ_ID = ?", {onReceipt});
  const qint64 paid = contractRow("202507", "800");
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2025-08-01 00:00:00' WHERE ZJ_ID = ?", {paid});
  const qint64 later = contractRow("202712", "700");
  const auto list = 大业主应收清单(t.db(), lessee(), "202602");
  std::vector<qint64> ids;
  for (const 大业主应收行& r : list) ids.push_back(r.ZJ_ID);
  EXPECT_EQ(ids, (std::vector<qint64>{r1, r2, later}));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].地址, "晴廊路88号A座101/201");
  EXPECT_EQ(list[1].金额, m("1200.5"));
  EXPECT_EQ(list[0].合同编号, "HT1");
  EXPECT_EQ(list[0].名称, "星河公司");
  EXPECT_EQ(list[0].项目名称, "物业管理费");
  EXPECT_TRUE(list[0].已到期 && list[0].勾选);
  EXPECT_FALSE(list[2].已到期);
  EXPECT_TRUE(list[2].勾选);
}

// Rows of several leases: by building address, then location, then month,
// whatever order they were written in.
TEST_F(LargeOwner, LesseeRowsComeByAddressLocationAndMonth) {
  Database& db = t.db();
  auto lease = [&](const char* no, const char* place, qint64 building) {
    const qint64 unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, QString(place)}, "S_ID");
    const qint64 id = db.insert(
        "INSERT INTO 合同信息 (合同编号, 对方单位, 座落, 合同类型, 流转结束日期, 流转通过) "
        "VALUES (?, '星河公司', ?, '01', '2025-01-01 00:00:00', 1)",
        {QString(no), QString(place)}, "ID");
    db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
  };
  lease("HT2", "201", 楼B);
  lease("HT3", "100", 楼A);
  auto rowOf = [&](const char* no, const char* month) {
    return db.insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '02', ?, 10)",
                     {QString(no), QString(month)}, "ZJ_ID");
  };
  const qint64 b2 = rowOf("HT2", "202502"), b1 = rowOf("HT2", "202501");
  const qint64 h2 = rowOf("HT1", "202502"), h1 = rowOf("HT1", "202501");
  const qint64 c2 = rowOf("HT3", "202502"), c1 = rowOf("HT3", "202501");
  std::vector<qint64> ids;
  QStringList places;
  for (const 大业主应收行& r : 大业主应收清单(db, lessee(), "202602")) {
    ids.push_back(r.ZJ_ID);
    places << r.地址;
  }
  EXPECT_EQ(ids, (std::vector<qint64>{c1, c2, h1, h2, b1, b2}));
  EXPECT_EQ(places, QStringList({"晴廊路88号A座100", "晴廊路88号A座100", "晴廊路88号A座101/201",
                                 "晴廊路88号A座101/201", "晴廊路88号B座201", "晴廊路88号B座201"}));
}

// A lessee's address is the building's address directly followed by the
// contract's location as written, brackets and all; without a location it
// is the building's address alone.
TEST_F(LargeOwner, LesseeAddressIsTheBuildingFollowedByTheLocation) {
  Database& db = t.db();
  const struct {
    const char* place;  // nullptr: no location
    const char* shown;
  } cases[] = {{"[晴廊路88号A座]301", "晴廊路88号A座[晴廊路88号A座]301"},
               {"[晴廊路88号B座]201", "晴廊路88号A座[晴廊路88号B座]201"},
               {"301", "晴廊路88号A座301"},
               {nullptr, "晴廊路88号A座"}};
  for (const auto& c : cases) {
    db.exec("UPDATE 合同信息 SET 座落 = ? WHERE ID = ?",
            {c.place ? QVariant(QString::fromUtf8(c.place)) : QVariant(QMetaType::fromType<QString>()), 合同ID});
    db.exec("DELETE FROM WYZJ");
    contractRow("202501", "1000");
    const auto list = 大业主应收清单(db, lessee(), "202602");
    ASSERT_EQ(list.size(), 1u) << (c.place ? c.place : "null");
    EXPECT_EQ(list[0].地址, QString::fromUtf8(c.shown)) << (c.place ? c.place : "null");
  }
}

TEST_F(LargeOwner, ConditionsOfTheList) {
  contractRow("202501", "1000");
  contractRow("202603", "1000");
  ownerRow("202501", "300");
  ownerRow("202612", "300");
  struct Case {
    const char* name;
    std::function<void(大业主清单条件&)> set;
    size_t rows;
    size_t ticked;
  };
  const std::vector<Case> cases{
      {"lessee", [](auto&) {}, 2, 2},
      {"only due rows ticked", [](auto& k) { k.仅勾选已到期 = true; }, 2, 1},
      {"cut-off month", [](auto& k) { k.截止年月 = "202602"; }, 1, 1},
      {"lessee name", [](auto& k) { k.名称 = "星河"; }, 2, 2},
      {"other lessee name", [](auto& k) { k.名称 = "月亮"; }, 0, 0},
      {"other nature", [](auto& k) { k.房屋性质 = "2"; }, 0, 0},
      {"owner", [](auto& k) { k.类型 = 大业主类型::业主; }, 2, 2},
      {"owner name", [](auto& k) { k.类型 = 大业主类型::业主; k.名称 = "王"; }, 2, 2},
      {"other owner name", [](auto& k) { k.类型 = 大业主类型::业主; k.名称 = "李"; }, 0, 0},
      {"other office", [](auto& k) { k.管理处 = "02"; }, 0, 0},
  };
  for (const Case& c : cases) {
    大业主清单条件 k = lessee();
    c.set(k);
    const auto list = 大业主应收清单(t.db(), k, "202602");
    EXPECT_EQ(list.size(), c.rows) << c.name;
    EXPECT_EQ(size_t(std::count_if(list.begin(), list.end(), [](auto& r) { return r.勾选; })), c.ticked) << c.name;
  }
  大业主清单条件 k = lessee();
  k.类型 = 大业主类型::业主;
  const auto owners = 大业主应收清单(t.db(), k, "202602");
  ASSERT_FALSE(owners.empty());
  EXPECT_EQ(owners[0].地址, "晴廊路88号A座102甲");
  EXPECT_EQ(owners[0].ZH_ID, QString::number(王五ZH));
  EXPECT_TRUE(owners[0].合同编号.isEmpty());
}

// The split row keeps the collected part; its remainder stays open on the
// same contract. A paid correction is a row of the receipt on the contract.
TEST_F(LargeOwner, PostingWritesTheCorrectionRowsWithThePayerKeys) {
  const qint64 r1 = contractRow("202501", "1000");
  const qint64 r2 = contractRow("202502", "1000");
  contractRow("202503", "1000");
  const auto list = 大业主应收清单(t.db(), lessee(), "202602");
  const Money amount = m("1600");
  const 匹配结果 mr = 匹配应收(list, 不符处理方式::自动匹配, amount, 含税额(amount, m("0.06")), m("0.06"));
  ASSERT_TRUE(mr.成功);
  const 过账结果 r = 大业主收款过账(t.db(), record(mr.行, amount), QDate(2026, 2, 11));
  ASSERT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
  EXPECT_EQ(r.应收行数, 2);
  Query q = t.db().query("SELECT ZJ_JE, 发票号码, 票据入库单编号, 收款人, 收款方式, 收入 FROM WYZJ WHERE ZJ_ID = ?", {r2});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("ZJ_JE"), m("600"));
  EXPECT_EQ(q.text("发票号码"), "0001");
  EXPECT_EQ(q.text("收款人"), "张明");
  EXPECT_EQ(q.money("收入"), mr.行[1].收入);
  Query rest = t.db().query(
      "SELECT 合同编号, ZH_ID, ZJ_JE, 收入, ZJ_SKRQ, 发票号码, ZJ_CNY FROM WYZJ WHERE 备注 = ?",
      {QString(大业主调整备注)});
  ASSERT_TRUE(rest.next());
  EXPECT_EQ(rest.text("合同编号"), "HT1");
  EXPECT_TRUE(rest.isNull("ZH_ID"));
  EXPECT_EQ(rest.money("ZJ_JE"), m("400"));
  EXPECT_EQ(rest.money("收入"), Money());
  EXPECT_TRUE(rest.isNull("ZJ_SKRQ"));
  EXPECT_TRUE(rest.isNull("发票号码"));
  EXPECT_EQ(rest.text("ZJ_CNY"), "202502");
  EXPECT_FALSE(rest.next());
  // The remainder is open again for the next collection.
  const auto after = 大业主应收清单(t.db(), lessee(), "202602");
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].金额, m("400"));
  // The receipt and its line.
  Query h = t.db().query("SELECT 金额, 付款人, 收款人, 开票部门编号 FROM 票据 WHERE ID = ?", {票号1});
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.money("金额"), amount);
  EXPECT_EQ(h.text("收款人"), "赵敏");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {票号1}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL", {r1}), 1);
}

// With no settled row there is nothing to post: the cashier is told to void
// a receipt already printed, and neither the receipt nor a row is touched.
TEST_F(LargeOwner, PostingWithNoSettledRowWritesNothing) {
  const qint64 r1 = contractRow("202501", "1000");
  const 过账结果 r = 大业主收款过账(t.db(), record({}, m("1000")), QDate(2026, 2, 11));
  EXPECT_EQ(r.状态, 过账状态::无应收);
  EXPECT_EQ(r.消息, "税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND 开票日期 IS NULL", {票号1}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL", {r1}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 备注 = ?", {QString(大业主调整备注)}), 0);
}

TEST_F(LargeOwner, PaidCorrectionOfAnOwnerKeepsTheOwnerUnit) {
  ownerRow("202501", "1000");
  ownerRow("202502", "1000");
  大业主清单条件 k = lessee();
  k.类型 = 大业主类型::业主;
  const auto list = 大业主应收清单(t.db(), k, "202602");
  const Money amount = m("1500");
  const 匹配结果 mr = 匹配应收(list, 不符处理方式::局部调整, amount, 含税额(amount, m("0.06")), m("0.06"));
  ASSERT_TRUE(mr.成功);
  ASSERT_EQ(大业主收款过账(t.db(), record(mr.行, amount), QDate(2026, 2, 11)).状态, 过账状态::已记录);
  Query q = t.db().query("SELECT ZH_ID, 合同编号, ZJ_JE, 收入, 发票号码, 收款人 FROM WYZJ WHERE 备注 = ?",
                         {QString(大业主调整备注)});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("ZH_ID"), 王五ZH);
  EXPECT_TRUE(q.isNull("合同编号"));
  EXPECT_EQ(q.money("ZJ_JE"), m("-500"));
  EXPECT_EQ(q.money("收入"), m("-500"));
  EXPECT_EQ(q.text("发票号码"), "0001");
  EXPECT_EQ(q.text("收款人"), "张明");
  // Everything the receipt collected adds up to its amount.
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 发票号码 = '0001'")), amount);
}

// The texts of the screen are written as texts: a payment method, payer,
// issuer or collector not given is stored empty, and a correction row takes
// the row's house nature as the list carried it (empty for a row without).
TEST_F(LargeOwner, TextsNotGivenAreWrittenEmptyNotNull) {
  const qint64 r1 =
      t.db().insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT1', '02', '202501', 1000)", {}, "ZJ_ID");
  const auto list = 大业主应收清单(t.db(), lessee(), "202602");
  ASSERT_EQ(list.size(), 1u);
  const Money amount = m("900");
  const 匹配结果 mr = 匹配应收(list, 不符处理方式::局部调整, amount, 含税额(amount, m("0.06")), m("0.06"));
  ASSERT_TRUE(mr.成功);
  大业主收款记录 c = record(mr.行, amount);
  c.收款方式 = QString();
  c.付款人 = QString();
  c.开票人 = QString();
  c.收款人 = QString();
  ASSERT_EQ(大业主收款过账(t.db(), c, QDate(2026, 2, 11)).状态, 过账状态::已记录);
  Query h = t.db().query("SELECT 付款人, 开票人, 收款人, 收款方式 FROM 票据 WHERE ID = ?", {票号1});
  ASSERT_TRUE(h.next());
  for (const char* col : {"付款人", "开票人", "收款人", "收款方式"}) {
    EXPECT_FALSE(h.isNull(col)) << col;
    EXPECT_EQ(h.text(col), "") << col;
  }
  Query paid = t.db().query("SELECT 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {r1});
  ASSERT_TRUE(paid.next());
  EXPECT_FALSE(paid.isNull("收款方式"));
  Query fix = t.db().query("SELECT FWXZ_DH, 收款方式, ZJ_JE FROM WYZJ WHERE 备注 = ?", {QString(大业主调整备注)});
  ASSERT_TRUE(fix.next());
  EXPECT_EQ(fix.money("ZJ_JE"), m("-100"));
  EXPECT_FALSE(fix.isNull("FWXZ_DH"));
  EXPECT_EQ(fix.text("FWXZ_DH"), "");
  EXPECT_FALSE(fix.isNull("收款方式"));
}

// A refusal inside the saving transaction leaves nothing written: neither the
// receipt, nor its lines, nor any posting.
TEST_F(LargeOwner, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    std::function<void(大业主收款记录&, qint64 row)> before;
    过账状态 status;
    const char* check;  // what 大业主收款预检 says
  };
  const std::vector<Case> cases{
      {"number taken meanwhile",
       [this](auto&, qint64) { t.db().exec("UPDATE 票据 SET 开票日期 = '2026-02-01 00:00:00' WHERE ID = ?", {票号1}); },
       过账状态::票据号已使用, "票据号码【0001】"},
      {"number voided",
       [this](auto&, qint64) { t.db().exec("UPDATE 票据 SET 作废日期 = '2026-02-01 00:00:00' WHERE ID = ?", {票号1}); },
       过账状态::票据号已使用, "票据号码【0001】"},
      {"row collected meanwhile",
       [this](auto&, qint64 row) {
         t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-02-01 00:00:00' WHERE ZJ_ID = ?", {row});
       },
       过账状态::应收已变, "所选应收中有已被收款"},
      {"row adjusted meanwhile",
       [this](auto&, qint64 row) { t.db().exec("UPDATE WYZJ SET ZJ_TZRQ = '2026-02-01 00:00:00' WHERE ZJ_ID = ?", {row}); },
       过账状态::应收已变, "所选应收中有已被收款"},
      {"row put on a receipt meanwhile",
       [this](auto&, qint64 row) { t.db().exec("UPDATE WYZJ SET 发票号码 = 'X9' WHERE ZJ_ID = ?", {row}); },
       过账状态::应收已变, "所选应收中有已被收款"},
      {"closed month",
       [this](auto&, qint64) {
         t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2026-02-28 00:00:00')");
       },
       过账状态::已封帐, "该月已封帐"},
      {"no settled row", [](auto& c, qint64) { c.应收.clear(); }, 过账状态::无应收, "您还没有勾选应收数据"},
  };
  for (const Case& c : cases) {
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 封帐");
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 作废日期 = NULL WHERE ID = ?", {票号1});
    contractRow("202501", "1000");
    const qint64 second = contractRow("202502", "1000");
    const auto list = 大业主应收清单(t.db(), lessee(), "202602");
    const Money amount = m("1500");
    const 匹配结果 mr = 匹配应收(list, 不符处理方式::自动匹配, amount, 含税额(amount, m("0.06")), m("0.06"));
    ASSERT_TRUE(mr.成功) << c.name;
    大业主收款记录 rec = record(mr.行, amount);
    c.before(rec, second);
    EXPECT_TRUE(大业主收款预检(t.db(), rec).startsWith(QString::fromUtf8(c.check)))
        << c.name << " " << 大业主收款预检(t.db(), rec).toStdString();
    const 过账结果 r = 大业主收款过账(t.db(), rec, QDate(2026, 2, 11));
    EXPECT_EQ(r.状态, c.status) << c.name << " " << r.消息.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001'"), 0) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 备注 = ?", {QString(大业主调整备注)}), 0) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND 付款人 IS NOT NULL", {票号1}), 0) << c.name;
  }
}

TEST_F(LargeOwner, PrecheckPassesASoundCollection) {
  contractRow("202501", "1000");
  const auto list = 大业主应收清单(t.db(), lessee(), "202602");
  const 匹配结果 mr = 匹配应收(list, 不符处理方式::按清单金额, m("1000"), 含税额(m("1000"), m("0.06")), m("0.06"));
  ASSERT_TRUE(mr.成功);
  EXPECT_EQ(大业主收款预检(t.db(), record(mr.行, m("1000"))), QString());
}

// Two workstations collect the same rows on different numbers at once: one
// collection is recorded, the other writes nothing, its number stays free.
TEST_F(LargeOwner, TwoWorkstationsCollectingTheSameRows) {
  const qint64 second = t.db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK1', '0003')", {}, "ID");
  for (int round = 0; round < 4; ++round) {
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 票据开票数据");
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 付款人 = NULL WHERE ID IN (?, ?)", {票号1, second});
    contractRow("202501", "1000");
    contractRow("202502", "1000");
    const auto list = 大业主应收清单(t.db(), lessee(), "202602");
    const Money amount = m("1500");
    const 匹配结果 mr = 匹配应收(list, 不符处理方式::自动匹配, amount, 含税额(amount, m("0.06")), m("0.06"));
    ASSERT_TRUE(mr.成功);
    QMutex lock;
    int recorded = 0, refused = 0;
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
      大业主收款记录 rec = record(mr.行, amount);
      rec.票据编号 = side == "A" ? "0001" : "0003";
      const 过账结果 r = 大业主收款过账(db, rec, QDate(2026, 2, 11));
      QMutexLocker l(&lock);
      if (r.状态 == 过账状态::已记录) ++recorded;
      else if (r.状态 == 过账状态::应收已变) ++refused;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(recorded, 1) << round;
    EXPECT_EQ(refused, 1) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL AND ID IN (?, ?)", {票号1, second}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 1) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 备注 = ?", {QString(大业主调整备注)}), 1) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 2) << round;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

}  // namespace
