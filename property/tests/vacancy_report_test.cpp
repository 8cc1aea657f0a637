/*
 * Checks which units the vacancy report lists for a fixed day, how it fills the detail columns,
 * and the limit day in the subtitle of the export. The fixture prepares two offices with one
 * building each; the tests add units, contracts and holdings dated relative to D, and listed()
 * shortens the report rows to text that can be compared at once.
 */
#include <gtest/gtest.h>

#include "property/tests/unit_fixture.h"
#include "property/vacancy_report.h"
#include "tests/support/test_database.h"

using namespace property;
using namespace unit_fixture;

namespace {

class VacancyReport : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '晴廊中心', 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('02', '晴廊广场', 1)");
    a = building(db, "01", "A1", "晴廊路88号");
    c = building(db, "02", "C1", "广场路1号");
    customer(db, "K1", "晴廊贸易");
    owner(db, "Y1", "业主甲");
  }
  // The unit starts a year before D, so it already exists on the day of the report.
  qint32 add(qint32 building, const QString& room, const QString& area = "10") {
    return unit(t.db(), building, room, "1", area, QVariant(D.addYears(-1)));
  }
  // A contract ending on `end` (none: open) with one line from a year back.
  void let(qint32 u, const QVariant& end, const QVariant& lineEnd = {}) {
    // Static, so the contract numbers keep rising and do not repeat within a test that adds
    // several contracts.
    static int serial = 0;
    const qint64 id = t.db().insert("INSERT INTO 合同信息 (合同编号, 客户编号, 终止日期) VALUES (?, 'K1', ?)",
                                    {QString("HT-%1").arg(++serial), end});
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)",
                {id, u, QVariant(D.addYears(-1)), lineEnd});
  }
  // A vacant unit reads "101√", one whose contract is ending "104@0715" with month and day of that
  // end. The order of the report is kept.
  QStringList listed(int days, const QStringList& offices = {"01"}) {
    QStringList out;
    for (const 空置单元行& r : 读取空置单元明细(t.db(), offices, D, days, {}))
      out << r.室 + (r.空置() ? "√" : "@" + r.合同到期日期.toString("MMdd"));
    return out;
  }
  TestDatabase t;
  qint32 a = 0, c = 0;
  const QDate D = QDate(2025, 6, 15);
};

}  // namespace

TEST_F(VacancyReport, VacantAndExpiringUnitsOncePerUnit) {
  add(a, "101");                                         // vacant
  let(add(a, "102"), QVariant(D.addYears(1)));           // let, ends late: not listed
  holding(t.db(), add(a, "103"), "Y1");                  // owned, no contract: not listed
  const qint32 expiring = add(a, "104");
  let(expiring, QVariant(D.addDays(30)));                // ends on the limit: warned
  let(add(a, "105"), QVariant());                        // no contract end: never listed
  const qint32 ownedExpiring = add(a, "106");
  holding(t.db(), ownedExpiring, "Y1");
  let(ownedExpiring, QVariant(D.addDays(3)));            // owned and ending: warned
  const qint32 two = add(a, "107");
  let(two, QVariant(D.addDays(20)));                     // two current lines: once, the first end
  let(two, QVariant(D.addDays(10)));
  const qint32 endedLine = add(a, "108");
  let(endedLine, QVariant(D.addDays(5)), QVariant(D));   // the line ended on D: vacant
  add(c, "201");                                         // another office

  // The limit day counts: D plus 30 days is 15 July, so 104 is listed. 107 shows 25 June, the
  // earlier of its two ends, and 108 is vacant although its contract runs five more days.
  EXPECT_EQ(listed(30), QStringList({"101√", "104@0715", "106@0618", "107@0625", "108√"}));
  EXPECT_EQ(listed(0), QStringList({"101√", "108√"}));
  // The five units above plus 201 of the second office.
  EXPECT_EQ(listed(30, {"01", "02"}).size(), 6);
  // A negative number of days drops the warnings only; vacant units stay listed.
  EXPECT_EQ(listed(-1000), QStringList({"101√", "108√"}));

  // A contract line without a start day never holds its unit.
  const qint32 undated = add(a, "109");
  let(undated, QVariant(D.addYears(1)));
  // let() fills in a start day, so it is cleared afterwards. The contract still runs for a year,
  // yet 109 is listed as vacant.
  t.db().exec("UPDATE 合同单元信息 SET 起始日期 = NULL WHERE 单元ID = ?", {undated});
  EXPECT_EQ(listed(0), QStringList({"101√", "108√", "109√"}));
}

TEST_F(VacancyReport, DetailColumnsInTheOrderOfTheNames) {
  const qint32 u = add(a, "101", "85.5");
  t.db().exec("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, '朝向', '南')", {u});
  t.db().exec("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, '层高', '3.6米')", {u});
  t.db().exec("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, '层高', '4.2米')", {u});
  add(a, "102");
  const auto rows = 读取空置单元明细(t.db(), {"01"}, D, 0, {"层高", "网络", "朝向"});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Gyd_name, "晴廊中心");
  EXPECT_EQ(rows[0].DZ, "晴廊路88号");
  EXPECT_EQ(rows[0].建筑面积.toPlainString(), "85.5");
  // The cells follow the names asked for, not the stored rows. 层高 is stored twice and the later
  // entry wins; 网络 has no entry and gives an empty cell.
  EXPECT_EQ(rows[0].明细, QStringList({"4.2米", "", "南"}));
  EXPECT_EQ(rows[1].明细, QStringList({"", "", ""}));
}

// The text is read as a number of days from its start, and a fraction is rounded: "2.6天" becomes 3
// and leads from the 15th to the 18th. Empty text counts as 0, and a negative number goes back.
TEST(VacancyReportTitle, TheLimitDayOfTheExport) {
  const QDate D(2025, 6, 15);
  EXPECT_EQ(空置表副标题(D, "30"), "统计截止日期:2025年07月15");
  EXPECT_EQ(空置表副标题(D, ""), "统计截止日期:2025年06月15");
  EXPECT_EQ(空置表副标题(D, "2.6天"), "统计截止日期:2025年06月18");
  EXPECT_EQ(空置表副标题(D, "-1"), "统计截止日期:2025年06月14");
}
