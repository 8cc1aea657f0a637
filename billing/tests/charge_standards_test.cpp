// The charge standards of a contract item: the editor's check, the save
// with its overlap refusal (also between two workstations), the item totals
// agreeing with the generated rows, the deletion of a segment with open rows
// only, and the hand corrections, deletion and due months of its rows.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMutex>
#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "tests/support/books_check.h"
#include "billing/charge_standards.h"
#include "billing/receivable_generation.h"
#include "billing/receivable_rules.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"

using namespace billing;

namespace {

// A monthly fixed segment of 5000 from 2024-01-01 to 2024-12-31.
时段录入 录入(const QString& from = "2024-01-01", const QString& to = "2024-12-31") {
  时段录入 in;
  in.起始日期 = from;
  in.终止日期 = to;
  in.收费标准 = "5000";
  in.计费间隔 = "1";
  in.计费日期 = "1";
  in.账期 = "10";
  // The boxes hold text, so amounts, counts and dates go in as strings for 检查时段录入 to parse. The
  // item box carries code and name with a blank between them, which the check stores apart as "01"
  // and "租金".
  in.收费项目 = "01 租金";
  return in;
}

// Each test gets its own TestDatabase with the one contract H1. The contract row has to be there
// before a segment is saved, since 保存时段 answers 合同不存在 without it.
class ChargeStandards : public ::testing::Test {
 protected:
  void SetUp() override { t.db().exec("INSERT INTO 合同信息 (合同编号) VALUES ('H1')"); }

  // Takes an entry through the same two steps as the editor, check then store. An id of 0 inserts
  // a new segment and another id changes that row; the check is told which of the two it is. A
  // refusal is recorded as a non-fatal failure, so callers that go on to use the ID assert that it
  // is not 0.
  qint64 save(const 时段录入& in, qint64 id = 0) {
    const 时段检查结果 c = 检查时段录入(in, "H1", id == 0);
    EXPECT_TRUE(c.值) << c.消息.toStdString();
    if (!c.值) return 0;
    const 时段保存结果 r = 保存时段(t.db(), *c.值, id);
    EXPECT_EQ(r.结果, 时段保存结果::已保存) << r.说明.toStdString();
    return r.ID;
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return dbvalue::integer(t.db().scalar(sql, p)); }

  TestDatabase t;
};

TEST(ChargeStandardCheck, RefusesInTheOrderTheBoxesAreSeen) {
  struct Case {
    const char* name;
    std::function<void(时段录入&)> edit;
    QString message, focus;
  };
  // Each case spoils one thing in an otherwise valid entry, so message and focus come from that
  // check alone. An interval of "0" counts as missing, while "0.5" is a number but below one month
  // and gets its own message. The waiver checks name no box to focus.
  const std::vector<Case> cases = {
      {"no start", [](时段录入& i) { i.起始日期 = "2024-02-30"; }, "请输入时段开始日期！", "Text4(0)"},
      {"no end", [](时段录入& i) { i.终止日期 = ""; }, "请输入时段结束日期！", "Text4(1)"},
      {"no interval", [](时段录入& i) { i.计费间隔 = "0"; }, "请输入计费间隔月份数！", "Text5(1)"},
      {"no billing day", [](时段录入& i) { i.计费日期 = "x"; }, "请输入计费间隔日期！", "Text5(2)"},
      {"no standard", [](时段录入& i) { i.收费标准 = ""; }, "请输入收费标准！", "Text1(0)"},
      {"area without price",
       [](时段录入& i) {
         // 录入() fills only the fixed amount, so with the fixed price switched off the entry has no
         // unit price, and charging by area refuses that.
         i.按固定价格 = false;
         i.数量 = 时段录入::面积;
       },
       "单价不能为0！", "Text3(0)"},
      {"surcharge without rate",
       [](时段录入& i) {
         // Readings accept a missing unit price, so this entry gets past the price check that
         // stops the area case and reaches the surcharge check, where an item without a rate is
         // refused.
         i.按固定价格 = false;
         i.数量 = 时段录入::抄见数;
         i.附加费项目 = "02 管理费";
       },
       "请输入附加费率！", "Text3(2)"},
      {"month 13", [](时段录入& i) { i.减免月份 = "3,13"; i.减免天数 = "1,1"; }, "减免的月份不会大于12，请核对！", ""},
      {"february 29", [](时段录入& i) { i.减免月份 = "2"; i.减免天数 = "29"; }, "二月减免天数不可能>28天", ""},
      {"april 31", [](时段录入& i) { i.减免月份 = "4"; i.减免天数 = "31"; }, "小月减免天数不可能>30天", ""},
      {"huge day entry", [](时段录入& i) { i.减免月份 = "1"; i.减免天数 = "99999999"; }, "大月减免天数不可能>31天", ""},
      {"half a month", [](时段录入& i) { i.计费间隔 = "0.5"; }, "计费间隔至少为1个月！", "Text5(1)"},
      {"no term", [](时段录入& i) { i.账期 = ""; }, "账期不能为0！", "Text5(3)"},
      {"no item", [](时段录入& i) { i.收费项目 = ""; }, "请先选择收费项目！", ""},
  };
  for (const Case& c : cases) {
    时段录入 in = 录入();
    c.edit(in);
    const 时段检查结果 r = 检查时段录入(in, "H1", true);
    EXPECT_FALSE(r.值) << c.name;
    EXPECT_EQ(r.消息, c.message) << c.name;
    EXPECT_EQ(r.焦点, c.focus) << c.name;
  }
  // The reading mode takes a zero price.
  时段录入 reading = 录入();
  reading.按固定价格 = false;
  reading.数量 = 时段录入::抄见数;
  const 时段检查结果 r = 检查时段录入(reading, "H1", true);
  ASSERT_TRUE(r.值) << r.消息.toStdString();
  EXPECT_TRUE(r.值->按抄见数);
  EXPECT_TRUE(r.值->单价.isZero());
  // The box still holds 5000 from 录入(), but the amount of a way of charging that was not chosen is
  // stored as zero.
  EXPECT_TRUE(r.值->固定金额.isZero());
}

TEST(ChargeStandardCheck, WaivedMonthsAndDaysArePairedAndTrimmed) {
  时段录入 in = 录入();
  // Outer blanks and the trailing comma go before the entries are counted: " 3,4, " becomes "3,4"
  // and "10,0," becomes "10,0", two months against two day counts. The trimmed texts come back in
  // the result as well as in the value to be stored.
  in.减免月份 = " 3,4, ";
  in.减免天数 = "10,0,";
  时段检查结果 r = 检查时段录入(in, "H1", true);
  ASSERT_TRUE(r.值);
  EXPECT_EQ(r.减免月份, "3,4");
  EXPECT_EQ(r.减免天数, "10,0");
  EXPECT_EQ(r.值->减免月份, "3,4");

  // One day count now stands against two months. The months box keeps its text from above, so only
  // the pairing can fail here.
  in.减免天数 = "10";
  r = 检查时段录入(in, "H1", true);
  EXPECT_TRUE(r.消息.startsWith("对应每个减免月份的减免天数设置有误，请核对！\n【提示】"));
  EXPECT_EQ(r.按钮, vbOKOnly);
  EXPECT_EQ(r.标题, "");
  in.减免天数 = "";
  EXPECT_TRUE(检查时段录入(in, "H1", true).消息.startsWith("必须输入对应每个减免月份的减免天数"));
  in.减免月份 = "";
  in.减免天数 = "5";
  EXPECT_TRUE(检查时段录入(in, "H1", true).消息.startsWith("您没有指定减免月份，请核对！\n"));

  // A box of blanks or a lone comma is not empty, but trimmed it holds no
  // entry: the counts then differ and nothing is stored.
  struct Case { const char *months, *days, *shownMonths, *shownDays; };
  // The trimmed texts are handed back even when the check refuses.
  for (const Case& c : {Case{"3", "  ", "3", ""}, Case{"3", ",", "3", ""}, Case{"  ", "5", "", "5"},
                        Case{" , ", "5,", "", "5"}}) {
    in.减免月份 = c.months;
    in.减免天数 = c.days;
    r = 检查时段录入(in, "H1", true);
    EXPECT_FALSE(r.值) << c.months << "|" << c.days;
    EXPECT_TRUE(r.消息.startsWith("对应每个减免月份的减免天数设置有误，请核对！\n【提示】")) << c.months << "|" << c.days;
    EXPECT_EQ(r.减免月份, c.shownMonths);
    EXPECT_EQ(r.减免天数, c.shownDays);
  }
}

TEST(ChargeStandardCheck, StoredValuesFollowTheEditor) {
  时段录入 in = 录入();
  in.滞纳金费率 = "";
  in.打印起始月份 = "202401";
  in.首月独立 = true;
  in.按天计费 = true;
  in.收费标准 = "12.345";
  const 时段检查结果 r = 检查时段录入(in, "H1", true);
  ASSERT_TRUE(r.值);
  EXPECT_EQ(r.值->滞纳金费率.toInt(), 1);  // an empty late-fee box stores 1
  EXPECT_EQ(r.值->收费项目代号, "01");
  EXPECT_EQ(r.值->收费项目名称, "租金");
  EXPECT_EQ(r.值->固定金额, *Money::parse("12.345"));
  EXPECT_TRUE(r.值->按天计费);
  // The fixed price is left on by 录入(), so the per-day flag turns the way of charging into a fixed
  // amount per day, not one by area or quantity.
  EXPECT_EQ(r.值->类别(), 收费方式类别::固定按天);
}

// Only the ten checks of the editor refuse: what they let through is stored
// as typed, even where the generation will later refuse to walk it.
TEST_F(ChargeStandards, WhatTheChecksLetThroughIsStored) {
  struct Case {
    const char* name;
    std::function<void(时段录入&)> edit;
    std::function<void(const 时段设置&)> check;
  };
  const std::vector<Case> cases = {
      {"start after end", [](时段录入& i) { i.起始日期 = "2025-01-01"; },
       [](const 时段设置& s) {
         EXPECT_EQ(s.起始日期, QDate(2025, 1, 1));
         EXPECT_EQ(s.终止日期, QDate(2024, 12, 31));
       }},
      {"billing day 32", [](时段录入& i) { i.计费日期 = "32"; }, [](const 时段设置& s) { EXPECT_EQ(s.计费日期, 32); }},
      {"interval of 200 months", [](时段录入& i) { i.计费间隔 = "200"; },
       [](const 时段设置& s) { EXPECT_EQ(s.计费间隔, 200); }},
      {"month 0 and a repeated month",
       [](时段录入& i) {
         // Month 0 is neither above 12 nor subject to a day limit, so 40 days pass with it. Month
         // 3 may appear twice because entries are checked one by one and not against each other.
         i.减免月份 = "0,3,3";
         i.减免天数 = "40,1,2";
       },
       [](const 时段设置& s) {
         EXPECT_EQ(s.减免月份, "0,3,3");
         EXPECT_EQ(s.减免天数, "40,1,2");
       }},
      {"print start month not YYYYMM", [](时段录入& i) { i.打印起始月份 = "2024-1"; },
       [](const 时段设置& s) { EXPECT_EQ(s.通知单打印起始月份, "2024-1"); }},
      {"a unit typed with blanks",
       [](时段录入& i) {
         i.按固定价格 = false;
         i.数量 = 时段录入::抄见数;
         i.计量单位 = " 吨 ";
       },
       [](const 时段设置& s) { EXPECT_EQ(s.计量单位, " 吨 "); }},
  };
  for (const Case& c : cases) {
    // Most cases keep the dates of 2024 for the same item, so a segment left from the round before
    // would have the next one refused as overlapping.
    t.db().exec("DELETE FROM 合同收费标准设置");
    时段录入 in = 录入();
    c.edit(in);
    const qint64 id = save(in);
    ASSERT_NE(id, 0) << c.name;
    const std::optional<时段设置> s = 读取时段设置(t.db(), id);
    ASSERT_TRUE(s) << c.name;
    // The check runs inside a lambda, where a failure would show only the lambda's own line; the
    // trace adds the name of the case.
    SCOPED_TRACE(c.name);
    c.check(*s);
  }
}

TEST(ChargeStandardCheck, MonthLengths) {
  struct Case { int month, year, days; };
  for (const Case& c : {Case{2, 2024, 29}, Case{2, 2023, 28}, Case{2, 1900, 29}, Case{13, 2024, 0}, Case{4, 2024, 30},
                        Case{12, 2024, 31}})
    EXPECT_EQ(减免天数计算(c.month, c.year), c.days) << c.month << "/" << c.year;
  struct Legal { int month, days; bool ok; };
  // This rule takes no year, so February ends at 28 even for a leap year. Months outside 1 to 12
  // pass with whatever days they carry; the editor refuses a month above 12 by a message of its
  // own.
  for (const Legal& c : {Legal{13, 99, true}, Legal{0, 40, true}, Legal{1, 31, true}, Legal{2, 28, true},
                         Legal{2, 29, false}, Legal{6, 31, false}, Legal{7, 32, false}})
    EXPECT_EQ(减免天数合法(c.month, c.days), c.ok) << c.month << "/" << c.days;
}

TEST_F(ChargeStandards, SavingTwiceInsertsOnceThenUpdatesTheSameRow) {
  const qint64 id = save(录入());
  ASSERT_NE(id, 0);
  时段录入 changed = 录入();
  changed.收费标准 = "6000";
  EXPECT_EQ(save(changed, id), id);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置"), 1);
  const std::optional<时段设置> s = 读取时段设置(t.db(), id);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->固定金额, Money::fromInt(6000));
  EXPECT_EQ(s->收费项目代号, "01");
  // The cells in order start with the row number, the two dates, the way of charging and its
  // amount with three decimals; interval and term carry their units. The last cell is the
  // segment's ID, which ties a listed line back to its stored row.
  const QStringList cells = 时段列表行(*s, 1);
  EXPECT_EQ(cells, QStringList({"1", "2024-01-01", "2024-12-31", "每月按固定标准收费", "6000.000", "", "", "1月", "1",
                                "10天", "1", "", "", "否", QString::number(id)}));
}

// A flag kept NULL (written by hand outside the editor) sets no way of
// charging: a row whose set flags do not name one keeps the way and the
// amount cells empty; a set flag still names its way.
TEST_F(ChargeStandards, ASegmentWhoseFlagsNameNoWayListsNoWayAndNoAmount) {
  struct Case {
    const char* name;
    QVariant 按抄见数, 按面积, 按数量;
    QString way, amount;
  };
  const QVariant null;
  // The unit price of 2.5 and the fixed amount of 5000 are both stored in each row, so the amount
  // cell also shows which of the two the flags select: 2.500 for readings or quantity, 5000.000
  // only when all three flags are stored as 0.
  const std::vector<Case> cases = {
      {"all clear", 0, 0, 0, "每月按固定标准收费", "5000.000"},
      {"quantity NULL", 0, 0, null, "", ""},
      {"all NULL", null, null, null, "", ""},
      {"readings set, area NULL", 1, null, 0, "按抄见数×单价收费", "2.500"},
      {"quantity set, readings NULL", null, 0, 1, "按实际发生数×单价收费", "2.500"},
  };
  for (const Case& c : cases) {
    t.db().exec("DELETE FROM 合同收费标准设置");
    t.db().exec(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按抄见数, "
        "按面积, 按数量, 单价, 固定金额, 计费间隔, 计费日期, 账期) VALUES ('H1', '01', '租金', '2024-01-01', "
        "'2024-12-31', 0, ?, ?, ?, 2.5, 5000, 1, 1, 10)",
        {c.按抄见数, c.按面积, c.按数量});
    const std::vector<时段设置> list = 读取项目时段(t.db(), "H1", "01");
    ASSERT_EQ(list.size(), 1u) << c.name;
    const QStringList cells = 时段列表行(list.front(), 1);
    EXPECT_EQ(cells[3], c.way) << c.name;
    EXPECT_EQ(cells[4], c.amount) << c.name;
    EXPECT_EQ(cells[1], "2024-01-01") << c.name;
  }
}

// The interval and the billing day show what is stored, a 0 too (a billing
// day typed as 0.4 passes the check and is stored as 0); only NULL leaves
// the cell empty.
TEST_F(ChargeStandards, IntervalAndBillingDayCellsShowAStoredZero) {
  struct Case {
    const char* name;
    QVariant 计费间隔, 计费日期;
    QString interval, day;
  };
  // A default QVariant is bound as SQL NULL, which is what sets this case apart from a stored 0.
  const QVariant null;
  const std::vector<Case> cases = {
      {"both 0", 0, 0, "0月", "0"},
      {"both NULL", null, null, "", ""},
      {"set", 3, 15, "3月", "15"},
  };
  for (const Case& c : cases) {
    t.db().exec("DELETE FROM 合同收费标准设置");
    t.db().exec(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 单价, 固定金额, "
        "计费间隔, 计费日期, 账期) VALUES ('H1', '01', '租金', '2024-01-01', '2024-12-31', 0, 5000, ?, ?, 10)",
        {c.计费间隔, c.计费日期});
    const std::vector<时段设置> list = 读取项目时段(t.db(), "H1", "01");
    ASSERT_EQ(list.size(), 1u) << c.name;
    const QStringList cells = 时段列表行(list.front(), 1);
    EXPECT_EQ(cells[7], c.interval) << c.name;
    EXPECT_EQ(cells[8], c.day) << c.name;
  }
  // Through the editor's check and save.
  时段录入 in = 录入();
  in.计费日期 = "0.4";
  // The last row of the loop covers the same year for the same item and would make this save an
  // overlap.
  t.db().exec("DELETE FROM 合同收费标准设置");
  const qint64 id = save(in);
  ASSERT_NE(id, 0);
  const std::optional<时段设置> s = 读取时段设置(t.db(), id);
  ASSERT_TRUE(s);
  EXPECT_EQ(时段列表行(*s, 1)[8], "0");
}

TEST_F(ChargeStandards, OverlappingSegmentsOfOneItemAreRefused) {
  ASSERT_NE(save(录入("2024-01-01", "2024-06-30")), 0);
  struct Case { const char* from; const char* to; bool saved; };
  // Both end days belong to a segment, so sharing the single day 2024-06-30 or 2024-01-01 is
  // already an overlap, while starting on 2024-07-01 is not. The two ranges that are saved come
  // last; until then only the first segment is stored, so the refusal message can name its dates.
  for (const Case& c : {Case{"2024-06-30", "2024-12-31", false}, Case{"2023-01-01", "2024-01-01", false},
                        Case{"2024-02-01", "2024-03-01", false}, Case{"2023-01-01", "2025-01-01", false},
                        Case{"2024-07-01", "2024-12-31", true}, Case{"2023-01-01", "2023-12-31", true}}) {
    const 时段检查结果 r = 检查时段录入(录入(c.from, c.to), "H1", true);
    ASSERT_TRUE(r.值);
    const 时段保存结果 s = 保存时段(t.db(), *r.值, 0);
    EXPECT_EQ(s.结果 == 时段保存结果::已保存, c.saved) << c.from << " " << c.to;
    if (!c.saved) { EXPECT_EQ(s.说明, "该时段与已设置的时段（从2024-01-01至2024-06-30）重叠，请核对！"); }
  }
  // Another item may run over the same days; the segment itself is no overlap.
  时段录入 other = 录入("2024-01-01", "2024-06-30");
  other.收费项目 = "02 管理费";
  EXPECT_NE(save(other), 0);
  const qint64 first = dbvalue::integer(
      t.db().scalar("SELECT ID FROM 合同收费标准设置 WHERE 收费项目代号 = '01' AND 起始日期 < ?", {QDate(2024, 1, 2)}));
  EXPECT_EQ(save(录入("2024-01-01", "2024-05-31"), first), first);
  // Stretching it over the next segment is refused.
  const 时段检查结果 r = 检查时段录入(录入("2024-01-01", "2024-07-01"), "H1", false);
  // The next segment starts on 2024-07-01, so ending on that day overlaps it by one day.
  EXPECT_EQ(保存时段(t.db(), *r.值, first).结果, 时段保存结果::时段重叠);
  // The same range would also overlap stored segments, yet the answer is that the segment does not
  // exist: the row to be changed is looked for before its dates are compared.
  EXPECT_EQ(保存时段(t.db(), *r.值, 999999).结果, 时段保存结果::时段不存在);
}

// A contract deleted meanwhile on another workstation takes no segment, new
// or changed: nothing is written.
TEST_F(ChargeStandards, ASegmentOfAContractNoLongerStoredIsNotSaved) {
  const qint64 id = save(录入("2024-01-01", "2024-06-30"));
  ASSERT_NE(id, 0);
  t.db().exec("DELETE FROM 合同信息 WHERE 合同编号 = 'H1'");
  // Target 0 tries an insert and id tries a change of the stored row; both must be refused.
  for (qint64 target : {qint64(0), id}) {
    const 时段检查结果 c = 检查时段录入(录入("2024-07-01", "2024-12-31"), "H1", target == 0);
    ASSERT_TRUE(c.值);
    const 时段保存结果 r = 保存时段(t.db(), *c.值, target);
    EXPECT_EQ(r.结果, 时段保存结果::合同不存在) << target;
    EXPECT_EQ(r.说明, "该合同已不存在，不能保存收费时段！");
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置"), 1);
  // The stored segment ends on 2024-06-30. Had the refused change been written, its end would have
  // moved to 2024-12-31 and been counted here.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置 WHERE 终止日期 > ?", {QDate(2024, 7, 1)}), 0);
}

// Two workstations saving overlapping segments of one item at once: one of
// them lands each round, never both.
TEST_F(ChargeStandards, TwoWorkstationsSavingOverlappingSegmentsLandOne) {
  constexpr int kRounds = 16;
  std::atomic<int> saved{0}, refused{0};
  // One counter for each round, so a side that is already waiting at the next round does not
  // disturb the count of the current one.
  std::array<std::atomic<int>, kRounds> arrived{};
  // Holds a side until both have arrived at the round, so that the two saves start close together
  // and really compete. The wait ends after five seconds, so a side that stopped early cannot hang
  // the test.
  auto meet = [&](int round) {
    arrived[size_t(round)]++;
    QElapsedTimer clock;
    clock.start();
    while (arrived[size_t(round)].load() < 2 && clock.elapsed() < 5000) std::this_thread::yield();
  };
  QStringList errors;
  QMutex lock;
  errors << 同时运行(t.connection(), {"a", "b"}, [&](const Database& db, const QString& side) {
    for (int i = 0; i < kRounds; ++i) {
      meet(i);
      // Each round has a calendar month to itself, from 2024-01 to 2025-04. In round 13 side a
      // saves 2025-02-01 to 2025-02-16 and side b 2025-02-11 to 2025-02-26: they overlap each
      // other but stay inside February, so no round can refuse a segment of another.
      const QDate month(2024 + i / 12, i % 12 + 1, 1);
      const QDate start = side == "a" ? month : month.addDays(10);
      const 时段检查结果 c =
          检查时段录入(录入(start.toString("yyyy-MM-dd"), start.addDays(15).toString("yyyy-MM-dd")), "H1", true);
      // A database error, such as a deadlock reported to one side, counts neither as saved nor as
      // refused. It is collected under the lock, because both threads append to the list, and
      // fails the test at the end.
      try {
        const 时段保存结果 r = 保存时段(db, *c.值, 0);
        (r.结果 == 时段保存结果::已保存 ? saved : refused)++;
      } catch (const DbError& e) {
        QMutexLocker l(&lock);
        errors << e.description();
      }
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(saved.load(), kRounds);
  EXPECT_EQ(refused.load(), kRounds);
  // Joining on a.ID < b.ID takes each pair once and never a row with itself. Two ranges overlap
  // when each starts no later than the other ends.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置 a INNER JOIN 合同收费标准设置 b ON a.合同编号 = b.合同编号 "
                  "AND a.收费项目代号 = b.收费项目代号 AND a.ID < b.ID WHERE a.起始日期 <= b.终止日期 AND b.起始日期 <= a.终止日期"),
            0);
  EXPECT_BOOKS_BALANCE(t.db());
}

// The item total is the generator's sum, so the list check agrees with
// correctly generated rows: free months, billing days and first months.
TEST_F(ChargeStandards, ItemTotalsAndTheListCheckAgreeWithTheGeneratedRows) {
  struct Case { const char* name; std::function<void(时段录入&)> edit; const char* total; };
  // The first case touches ten months, March to December, and a waiver of 0 days frees all of
  // July: nine times 5000 is 45000. The second runs 151 days (17 + 28 + 31 + 30 + 31 + 14), less
  // 10 waived in February: 141 times 30 is 4230. The third is twelve times 5000; billing on the
  // 15th does not change the sum.
  const std::vector<Case> cases = {
      {"whole free month", [](时段录入& i) { i.起始日期 = "2023-03-20"; i.终止日期 = "2023-12-31"; i.减免月份 = "7";
                                             i.减免天数 = "0"; }, "45000.00"},
      {"per day, first month, quarterly", [](时段录入& i) {
         i.起始日期 = "2023-01-15"; i.终止日期 = "2023-06-14"; i.收费标准 = "30"; i.按天计费 = true; i.计费间隔 = "3";
         i.计费日期 = "15"; i.首月独立 = true; i.减免月份 = "2"; i.减免天数 = "10"; }, "4230.00"},
      {"billing day 15", [](时段录入& i) { i.计费日期 = "15"; i.起始日期 = "2022-01-01"; i.终止日期 = "2022-12-31"; },
       "60000.00"},
  };
  for (const Case& c : cases) {
    // The ranges of the first two cases overlap for the same item, so both the segment and its
    // rows must go before the next round.
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 合同收费标准设置");
    时段录入 in = 录入();
    c.edit(in);
    const qint64 id = save(in);
    const std::vector<时段设置> list = 读取项目时段(t.db(), "H1", "01");
    ASSERT_EQ(list.size(), 1u) << c.name;
    const 项目合计 total = 项目时段合计(list, Money(), 2);
    EXPECT_EQ(total.金额.toString2(), c.total) << c.name;
    // The days are those of the calendar with both ends counted, and waived days stay in: the
    // second case gives 150 + 1 = 151, although only 141 are charged.
    EXPECT_EQ(total.天数, int(list[0].起始日期.daysTo(list[0].终止日期)) + 1) << c.name;
    ASSERT_EQ(生成应收帐(t.db(), id, Money(), 2).状态, 生成状态::已生成) << c.name;
    std::vector<应收列表行> rows = 读取时段应收(t.db(), id);
    应收核对结果 check = 核对应收(rows, total.金额);
    EXPECT_TRUE(check.相符) << c.name << " " << check.合计.toString2().toStdString();
    // A changed row is flagged.
    t.db().exec("UPDATE WYZJ SET ZJ_JE = ZJ_JE + 1 WHERE ZJ_ID = ?", {rows.front().ZJ_ID});
    // The rows were read before the update, so they have to be read again for the check to see the
    // changed amount.
    rows = 读取时段应收(t.db(), id);
    EXPECT_FALSE(核对应收(rows, total.金额).相符) << c.name;
  }
}

TEST_F(ChargeStandards, ListCellsOfAReceivableRow) {
  const qint64 id = save(录入());
  const qint64 zj = t.db().insert(
      "INSERT INTO WYZJ (收费时段ID, 合同编号, ZJ_CNY, ZJ_NY, 日期范围, ZJ_JE, 单价, 实耗数, 费用说明, ZJ_SKRQ) VALUES "
      "(?, 'H1', '202403', '202402', '从2024-03-01至2024-03-31止', 100.006, 5000, 31, '每月5000', ?)",
      {id, QDate(2024, 3, 5)}, "ZJ_ID");
  // This row is inserted second but has the earlier billing month, and its amount stays NULL. It
  // shows both the order of the listing and the empty amount cell.
  t.db().insert("INSERT INTO WYZJ (收费时段ID, 合同编号, ZJ_CNY) VALUES (?, 'H1', '202401')", {id}, "ZJ_ID");
  const std::vector<应收列表行> rows = 读取时段应收(t.db(), id);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ZJ_CNY, "202401");  // by billing month
  EXPECT_EQ(应收列表单元(rows[0], 1)[4], "");  // no amount, empty cell
  EXPECT_EQ(应收列表单元(rows[1], 2),
            QStringList({"2", "2024-02", "2024-03", "从2024-03-01至2024-03-31止", "100.006", "5000.0000", "31",
                         "每月5000", "2024-03-05", "", "", "", "", QString::number(zj)}));
  // The cell shows the stored 100.006 with three decimals, while the check compares sums rounded
  // to two, so 100.01 agrees. The row without an amount adds nothing.
  EXPECT_EQ(核对应收(rows, *Money::parse("100.01")).合计.toString2(), "100.01");
  EXPECT_TRUE(核对应收(rows, *Money::parse("100.01")).相符);
}

// A segment goes with its rows only while every row is still open.
TEST_F(ChargeStandards, DeletingASegmentTakesItsOpenRowsOrNothing) {
  for (const char* closing : {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ", "发票号码", ""}) {
    t.db().exec("DELETE FROM WYZJ");
    t.db().exec("DELETE FROM 合同收费标准设置");
    const qint64 id = save(录入());
    ASSERT_EQ(生成应收帐(t.db(), id, Money(), 0).状态, 生成状态::已生成);
    // A column name cannot be bound as a parameter, so it is joined into the statement; the value
    // is bound, as text for the receipt number and as a date for the other columns. When no column
    // is named, all twelve rows stay open and the deletion goes through.
    const QString column = QString::fromUtf8(closing);
    if (!column.isEmpty())
      t.db().exec("UPDATE WYZJ SET " + column + " = ? WHERE ZJ_CNY = '202406'",
                  {column == "发票号码" ? QVariant("0001") : QVariant(QDate(2024, 6, 5))});
    const 时段删除结果 r = 删除时段(t.db(), id);
    if (column.isEmpty()) {
      EXPECT_EQ(r.结果, 时段删除结果::已删除);
      EXPECT_EQ(r.删除应收, 12);
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
      EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置"), 0);
    } else {
      EXPECT_EQ(r.结果, 时段删除结果::已有收款) << closing;
      // Only the row of 202406 is closed, but the other eleven stay as well: the deletion takes
      // everything or nothing.
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 12) << closing;
      EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置"), 1) << closing;
    }
  }
  EXPECT_EQ(删除时段(t.db(), 424242).结果, 时段删除结果::时段不存在);
}

TEST(ReceivableEditCheck, FirstFailingRowAndReason) {
  const 应收编辑行 good{1, 0, "2024-03", "从2024-03-01至2024-03-31止", "100", "100", "1", "说明", "", "", ""};
  struct Case { std::function<void(应收编辑行&)> edit; QString message; };
  // A month that does not have the form YYYY-MM, such as "2024-1" or "2024003", gets a different
  // message from one in that form whose number is out of range, such as "2024-13". The amount
  // "1e5" is refused although it could be read as a number with an exponent.
  const std::vector<Case> cases = {
      {[](应收编辑行& r) { r.单价 = ""; }, "第3行数据不完整，请核对！"},
      {[](应收编辑行& r) { r.收费年月 = ""; }, "第3行数据不完整，请核对！"},
      {[](应收编辑行& r) { r.收费年月 = "2024-13"; }, "第3行收费月份有误（YYYYMM），请核对！"},
      {[](应收编辑行& r) { r.收费年月 = "2024-00"; }, "第3行收费月份有误（YYYYMM），请核对！"},
      {[](应收编辑行& r) { r.收费年月 = "2024-1"; }, "第3行收费月份有误（YYYY-MM），请核对！"},
      {[](应收编辑行& r) { r.收费年月 = "2024003"; }, "第3行收费月份有误（YYYY-MM），请核对！"},
      {[](应收编辑行& r) { r.收费日期 = "2024-02-30"; }, "第3行收款日期不正确，请核对！"},
      {[](应收编辑行& r) { r.收费金额 = "1e5"; }, "第3行收费金额有误，请核对！"},
      {[](应收编辑行& r) { r.说明 = ""; }, "第3行数据不完整，请核对！"},
  };
  for (const Case& c : cases) {
    应收编辑行 bad = good;
    // The bad row is second in the list but carries the number 3, and the message says 3: it
    // quotes the row's own number, not its position.
    bad.序 = 3;
    c.edit(bad);
    EXPECT_EQ(检查应收编辑({good, bad}), c.message);
  }
  EXPECT_EQ(检查应收编辑({good}), "");
  // Only the month's last two characters are read, as the number they begin
  // with; the year is not checked.
  for (const char* month : {"abcd-03", "2024- 3", "2024-1a", "2024-12"}) {
    应收编辑行 row = good;
    row.收费年月 = month;
    EXPECT_EQ(检查应收编辑({row}), "") << month;
  }
  // None of these endings gives a month from 1 to 12: "a1" does not begin with a number, ".5" is
  // below 1 and 13 is above 12.
  for (const char* month : {"2024-a1", "2024-.5", "2024-13"}) {
    应收编辑行 row = good;
    row.收费年月 = month;
    EXPECT_EQ(检查应收编辑({row}), "第1行收费月份有误（YYYYMM），请核对！") << month;
  }
}

// Adds to H1 a stored segment for 2024 and its generated rows, twelve open ones of 5000 with the
// billing months 202401 to 202412. The base SetUp must run first, because the segment can only be
// saved once its contract exists.
class ReceivableEdits : public ChargeStandards {
 protected:
  void SetUp() override {
    ChargeStandards::SetUp();
    id = save(录入());
    生成应收帐(t.db(), id, Money(), 0);
    segment = *读取时段设置(t.db(), id);
  }
  // Finds a row by its billing month alone, which is enough while the table holds one row for each
  // month.
  qint64 row(const char* month) {
    return dbvalue::integer(t.db().scalar("SELECT ZJ_ID FROM WYZJ WHERE ZJ_CNY = ?", {QString(month)}));
  }
  // Builds the edited form of a stored row: the ID tells the save which row to change, and the
  // month is put into the YYYY-MM form that the edit check demands. The remaining texts are
  // fillers that pass the check.
  应收编辑行 edit(const char* month, const char* amount) {
    return {1, row(month), 年月显示(month), "从至止", amount, "5000", "30", "改", "", "", ""};
  }
  qint64 id = 0;
  时段设置 segment;
};

TEST_F(ReceivableEdits, StoredRowsChangeWhileOpenAndNewRowsJoinTheSegment) {
  // An ID of 0 marks a row that is not stored yet, so the save inserts it and gives it the
  // segment's ID, contract and item code.
  应收编辑行 added{2, 0, "2025-01", "从2025-01-01至2025-01-31止", "123.456", "123.456", "1", "补收", "", "", ""};
  const 应收保存结果 r = 保存应收编辑(t.db(), "D01", segment, {edit("202403", "4999.5"), added}, "15", "0.5");
  ASSERT_EQ(r.结果, 应收保存结果::已保存) << r.说明.toStdString();
  // One ID comes back for each row passed in, in the same order: the changed row keeps its own and
  // the added row gets a new one.
  ASSERT_EQ(r.新ID.size(), 2u);
  EXPECT_EQ(r.新ID[0], row("202403"));
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_CNY = '202403'")).toString2(), "4999.50");
  Query q = t.db().query("SELECT 收费时段ID, ZJ_LX, 合同编号, ZJ_JE, 帐期, 收滞纳金费率 FROM WYZJ WHERE ZJ_ID = ?", {r.新ID[1]});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("收费时段ID"), id);
  EXPECT_EQ(q.text("ZJ_LX"), "01");
  // Typed as 123.456, the amount is rounded to two decimals when it is stored.
  EXPECT_EQ(q.money("ZJ_JE").toPlainString(), "123.46");
  EXPECT_EQ(q.integer("帐期"), 15);
  EXPECT_EQ(q.money("收滞纳金费率"), *Money::parse("0.5"));
}

// A row collected (or settled, adjusted, put on a receipt) since the
// listing keeps its payment: the whole save is refused.
TEST_F(ReceivableEdits, ARowTakenSinceTheListingRefusesTheWholeSave) {
  for (const char* closing : {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ", "发票号码"}) {
    const QString column = QString::fromUtf8(closing);
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, ZJ_JZRQ = NULL, ZJ_TZRQ = NULL, 发票号码 = NULL");
    t.db().exec("UPDATE WYZJ SET " + column + " = ? WHERE ZJ_CNY = '202405'",
                {column == "发票号码" ? QVariant("0001") : QVariant(QDate(2024, 6, 5))});
    应收编辑行 second = edit("202405", "1");
    second.序 = 2;
    const 应收保存结果 r = 保存应收编辑(t.db(), "D01", segment, {edit("202404", "1"), second}, "10", "1");
    EXPECT_EQ(r.结果, 应收保存结果::已收款或已删除) << closing;
    EXPECT_EQ(r.说明, "第2行应收帐已经收款或已被删除，不能修改！");
    // The first row, 202404, is open and could have been changed to 1 by itself. All twelve
    // amounts still at 5000 show that its change was undone or never made.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_JE = 5000"), 12) << closing;
  }
}

TEST_F(ReceivableEdits, AClosedMonthRefusesTheSave) {
  // A closing date in the middle of March closes the whole month and those before it, so rows of
  // 2024-03 and 2024-02 are refused, while 2024-04 remains open.
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', ?)", {QDate(2024, 3, 15)});
  应收编辑行 added{1, 0, "2024-03", "从至止", "1", "1", "1", "补", "", "", ""};
  应收保存结果 r = 保存应收编辑(t.db(), "D01", segment, {added}, "10", "1");
  EXPECT_EQ(r.结果, 应收保存结果::月份已封帐);
  r = 保存应收编辑(t.db(), "D01", segment, {edit("202402", "1")}, "10", "1");
  EXPECT_EQ(r.结果, 应收保存结果::月份已封帐);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 12);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_JE = 5000"), 12);
  // The next month is open, and another department's closing counts not.
  added.收费年月 = "2024-04";
  EXPECT_EQ(保存应收编辑(t.db(), "D01", segment, {added}, "10", "1").结果, 应收保存结果::已保存);
  EXPECT_TRUE(月份已封帐(t.db(), "D01", "202403"));
  EXPECT_FALSE(月份已封帐(t.db(), "D02", "202403"));
}

TEST_F(ReceivableEdits, OneOpenRowIsDeleted) {
  EXPECT_EQ(删除应收(t.db(), "D01", id, row("202401")), 应收删除结果::已删除);
  for (const char* closing : {"ZJ_SKRQ", "ZJ_JZRQ", "ZJ_TZRQ", "发票号码"}) {
    const QString column = QString::fromUtf8(closing);
    // Reopens all rows, so that in each round just one column closes the row of 202402.
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, ZJ_JZRQ = NULL, ZJ_TZRQ = NULL, 发票号码 = NULL");
    t.db().exec("UPDATE WYZJ SET " + column + " = ? WHERE ZJ_CNY = '202402'",
                {column == "发票号码" ? QVariant("0001") : QVariant(QDate(2024, 6, 5))});
    EXPECT_EQ(删除应收(t.db(), "D01", id, row("202402")), 应收删除结果::已收款) << closing;
  }
  EXPECT_EQ(删除应收(t.db(), "D01", id + 1, row("202403")), 应收删除结果::不存在);  // not this segment's row
  EXPECT_EQ(删除应收(t.db(), "D01", id, 987654), 应收删除结果::不存在);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 11);
  // A row of a month closed for the department stays; another
  // department's closing does not count.
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, ZJ_JZRQ = NULL, ZJ_TZRQ = NULL, 发票号码 = NULL");
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', ?)", {QDate(2024, 3, 1)});
  const qint64 closed = row("202402");
  EXPECT_EQ(删除应收(t.db(), "D01", id, closed), 应收删除结果::已封帐);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ?", {closed}), 1);
  EXPECT_EQ(删除应收(t.db(), "D01", id, row("202404")), 应收删除结果::已删除);
  EXPECT_EQ(删除应收(t.db(), "D02", id, closed), 应收删除结果::已删除);
  // Eleven rows were left above; the one of 202404 and then the one of 202402, deleted for D02,
  // leave nine.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 9);
}

// A collection and a deletion of one row at once: the row ends up either
// collected or deleted, never deleted after its collection.
TEST_F(ReceivableEdits, DeletingWhileAnotherWorkstationCollects) {
  std::atomic<int> collected{0}, deleted{0};
  const QStringList errors = 同时运行(t.connection(), {"collect", "delete"}, [&](const Database& db, const QString& side) {
    // Both sides go through the months in the same order, which makes them likely to meet at the
    // same row.
    for (int m = 1; m <= 12; ++m) {
      // Each side looks the row up for itself. If the other has deleted it by then, the update or
      // the deletion finds no row and is not counted. The collection repeats the condition that
      // the row is still open inside its UPDATE, so the test and the write are one step.
      const qint64 zj = dbvalue::integer(db.scalar("SELECT ZJ_ID FROM WYZJ WHERE ZJ_CNY = ?", {QString("2024%1").arg(m, 2, 10, QChar('0'))}));
      if (side == "collect")
        // Collected as the front desk collects without a receipt.
        collected += db.exec("UPDATE WYZJ SET ZJ_SKRQ = ?, 收款人 = '张明', 收款方式 = '现金', 收入 = 0 WHERE ZJ_ID = ? AND " +
                                 应收未收条件(),
                             {QDate(2024, 7, 1), zj});
      else if (删除应收(db, "D01", id, zj) == 应收删除结果::已删除) ++deleted;
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // Each row is won by exactly one side, so the two counts add up to the twelve months.
  EXPECT_EQ(collected.load() + deleted.load(), 12);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 12 - deleted.load());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), collected.load());
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST(DueMonths, RunsOfRowsShareAMonth) {
  struct Case { const char* from; int k, rows; QStringList months; };
  // A month is shared by k rows and then moves on by k months, over the year's end too: from
  // 202411 with k = 3, three rows keep 202411 and the fourth gets 202502. With k = 0 the month
  // does not move.
  for (const Case& c : {Case{"202401", 3, 7, {"202401", "202401", "202401", "202404", "202404", "202404", "202407"}},
                        Case{"202411", 3, 4, {"202411", "202411", "202411", "202502"}},
                        Case{"202411", 1, 3, {"202411", "202412", "202501"}},
                        Case{"202403", 0, 3, {"202403", "202403", "202403"}},
                        // A negative step is never greater than the counter: each row one month back.
                        Case{"202402", -1, 3, {"202401", "202312", "202311"}}}) {
    const std::vector<QString> got = 应收年月序列(c.from, c.k, c.rows);
    EXPECT_EQ(QStringList(got.begin(), got.end()), c.months) << c.from << " " << c.k;
  }
}

TEST_F(ReceivableEdits, DueMonthsAreWrittenFromTheChosenRowDown) {
  std::vector<qint64> ids;
  for (const char* m : {"202410", "202411", "202412"}) ids.push_back(row(m));
  ids.push_back(0);  // a row added by hand and not stored
  // IDs and months are paired by position. The sequence is 202501, 202501, 202503, 202503, so the
  // row of 202412, third in the list, gets 202503, and the fourth month falls on ID 0, where no
  // stored row changes.
  写入应收年月(t.db(), ids, 应收年月序列("202501", 2, 4));
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT ZJ_NY FROM WYZJ WHERE ZJ_CNY = '202412'")), "202503");
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT ZJ_NY FROM WYZJ WHERE ZJ_CNY = '202410'")), "202501");
  // The generated rows have no due month yet, so only the three written here are counted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_NY IS NOT NULL"), 3);
}

}  // namespace
