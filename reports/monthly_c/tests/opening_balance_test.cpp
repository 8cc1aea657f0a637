#include <gtest/gtest.h>

#include "reports/monthly_c/report_c.h"
#include "reports/monthly_c/tests/fixture.h"
#include "reports/tests/report_fixture.h"

using namespace reports::monthly_c;
using namespace monthly_c_test;

namespace {

// Office 01 (a line before the run) with one account in 中山路12弄3号101室;
// office 02 (no line) with one account in a building whose road is unknown.
class MonthlyCOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    report_fixture::office(db, "01", "晴廊中心");
    report_fixture::office(db, "02", "晴廊广场");
    report_fixture::item(db, "01", "管理费", "物业");
    report_fixture::item(db, "02", "租金", "租赁");
    b1 = db.insert("INSERT INTO 楼表 (管理处, 路, 弄, 号) VALUES ('01', '中山路', '12', '3')", {}, "L_ID");
    const qint64 b2 = db.insert("INSERT INTO 楼表 (管理处, 弄) VALUES ('02', '5')", {}, "L_ID");
    u1 = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {b1}, "S_ID");
    u2 = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '201')", {b2}, "S_ID");
    a1 = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '甲')", {u1}, "ZH_ID");
    a2 = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '乙')", {u2}, "ZH_ID");
    // received last December, in the month, in February, after the month, undated
    const qint64 q1 = item(a1, "01", "1000");
    receipt(q1, "100", day("2025-12-10"));
    receipt(q1, "200", day("2026-06-05"));
    receipt(q1, "50", day("2026-02-01"));
    receipt(q1, "70", day("2026-07-02"));
    receipt(q1, "30", QVariant());
    receipt(item(a1, "01", "300"), "300", day("2025-06-01"));  // paid before the year
    receipt(item(a1, "02", "999"), "9", day("2026-06-01"));   // another charge item
    item(a2, "01", "500");
    receipt(item(a2, "01", "100"), "20", day("2026-06-01"));
  }
  qint64 item(qint64 account, const QString& lx, const QString& amount, const QString& nature = "ZZ") {
    return t.db().insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES (?, ?, ?, ?)",
                         {account, amount, lx, nature}, "QC_ID");
  }
  void receipt(qint64 qc, const QString& amount, const QVariant& when) {
    t.db().exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, ?, ?)", {qc, amount, when});
  }
  TestDatabase t;
  qint64 b1 = 0, u1 = 0, u2 = 0, a1 = 0, a2 = 0;
  报表范围 byOffice{报表分组::管理处, {"01", "02"}, {"01"}, {}};
};

// Into a line the receivables filled, and into a line of its own; the
// derived columns include the opening figures.
TEST_F(MonthlyCOpening, AddedIntoOldAndNewLinesWithDerivedColumns) {
  报表表格 grid;
  const int l1 = grid.添加("01", "01 晴廊中心");
  累加应收(grid.行(l1), {"202606", Money::fromInt(1130), Money::fromInt(1000), "", "", "", "202606", ""}, june());
  期初统计(t.db(), byOffice, june(), grid);
  ASSERT_EQ(grid.行数(), 2);
  const std::vector<std::pair<int, const char*>> old = {
      {5, "900.00"},   {6, "2030.00"},  {9, "200.00"},   {12, "1330.00"}, {17, "250.00"},  {28, "1250.00"},
      {29, "130.00"},  {30, "1380.00"}, {32, "200.00"},  {33, "130.00"},  {21, "27.78%"},  {26, "650.00"}};
  for (const auto& [c, text] : old) EXPECT_EQ(grid.行(0).文本(c), QString::fromUtf8(text)) << "[" << c << "]";
  const 报表行& b = grid.行(1);
  EXPECT_EQ(b.键, "02");
  EXPECT_EQ(b.名称, "02 晴廊广场");
  const std::vector<std::pair<int, const char*>> added = {{2, ""},       {5, "600.00"}, {6, "600.00"}, {9, "20.00"},
                                                          {12, "20.00"}, {17, "20.00"}, {28, "20.00"}, {30, "20.00"},
                                                          {32, "20.00"}, {33, ""},      {21, "3.33%"}, {27, "580.00"}};
  for (const auto& [c, text] : added) EXPECT_EQ(b.文本(c), QString::fromUtf8(text)) << "[" << c << "]";
  const 报表行 total = 合计行(grid);
  EXPECT_EQ(total.文本(5), "1500.00");
  EXPECT_EQ(total.文本(28), "1270.00");
}

// The listed opening balances of a cell add up to its opening part.
TEST_F(MonthlyCOpening, DetailListsWhatTheCellHolds) {
  报表表格 grid;
  期初统计(t.db(), byOffice, june(), grid);
  const struct {
    const char* key;
    int column;
    std::vector<const char*> amounts;
  } cases[] = {
      {"01", 5, {"900"}},  {"01", 9, {"200"}},  {"01", 17, {"250"}}, {"01", 28, {"250"}},
      {"01", 6, {}},       {"01", 12, {}},      {"02", 5, {"500", "100"}}, {"02", 9, {"20"}},
  };
  for (const auto& c : cases) {
    Money total = Money::fromInt(1);
    const auto lines = reports::monthly_c::期初详细(t.db(), byOffice, june(), c.key, c.column, {"ZZ"}, &total);
    ASSERT_EQ(lines.size(), c.amounts.size()) << c.key << " [" << c.column << "]";
    Money sum;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].金额, *Money::parse(c.amounts[i])) << c.key << " [" << c.column << "] " << i;
      EXPECT_EQ(lines[i].项目, "01 管理费");
      sum += lines[i].金额;
    }
    EXPECT_EQ(total, Money::fromInt(1) + sum);
    if (!lines.empty()) {
      EXPECT_EQ(sum, grid.行(grid.查找(c.key)).金额(c.column)) << c.key << " [" << c.column << "]";
    }
  }
  Money total;
  EXPECT_EQ(reports::monthly_c::期初详细(t.db(), byOffice, june(), "01", 5, {"ZZ"}, &total)[0].地址,
            "中山路12弄3号101室");
}

// A line no receivable reached: the opening figures fill their six cells and
// the derived ones they reach; [33] holds none of them and stays empty, and
// [28] of a line that was there is written only for items received in the
// year. By unit a unit's items go into its first line.
TEST_F(MonthlyCOpening, ByUnitIntoTheUnitsFirstLineAndOnlyTheirOwnCells) {
  const QString k1 = QString::number(u1), k2 = QString::number(u2);
  // January: nothing of either unit was received in the year so far.
  const 报表月份 january = *报表月份::of("202601");
  报表表格 grid;
  grid.添加(k2 + "/5", "乙 一");
  grid.添加(k2 + "/6", "乙 二");
  期初统计(t.db(), {报表分组::单元, {"01", "02"}, {"01"}, {k1, k2}}, january, grid);
  ASSERT_EQ(grid.行数(), 3);
  const struct {
    int line;
    std::vector<std::pair<int, const char*>> cells;
  } cases[] = {
      // the unit's first line, there before: [28] not written
      {0,
       {{5, "600.00"},
        {6, "600.00"},
        {9, "0.00"},
        {12, "0.00"},
        {17, "0.00"},
        {28, ""},
        {30, ""},
        {33, ""},
        {23, "0.00%"},
        {27, "600.00"}}},
      // the unit's second line: untouched
      {1, {{5, ""}, {6, ""}, {28, ""}, {19, ""}, {27, ""}}},
      // a unit without a line gets one: [28] written, [33] not
      {2, {{5, "900.00"}, {6, "900.00"}, {28, "0.00"}, {30, "0.00"}, {32, "0.00"}, {33, ""}, {2, ""}}},
  };
  for (const auto& c : cases)
    for (const auto& [col, text] : c.cells)
      EXPECT_EQ(grid.行(c.line).文本(col), QString::fromUtf8(text)) << c.line << " [" << col << "]";
  EXPECT_EQ(grid.行(2).键, k1);
  EXPECT_EQ(grid.行(2).名称, "中山路12弄3号101室");
}

// A line added for a building or unit is named by its address, and has no
// name when its building has no road; by office it keeps the office's name.
TEST_F(MonthlyCOpening, AddedLineOfABuildingWithoutRoadHasNoName) {
  const QString b2 = t.db().scalar("SELECT L_ID FROM 楼表 WHERE 管理处 = '02'").toString();
  const QString k1 = QString::number(u1), k2 = QString::number(u2);
  const struct {
    报表分组 grouping;
    QStringList places;
    QString withRoad, withoutRoad;
    const char* name;
  } cases[] = {
      {报表分组::楼, {QString::number(b1), b2}, QString::number(b1), b2, "中山路12弄3号"},
      {报表分组::单元, {k1, k2}, k1, k2, "中山路12弄3号101室"},
  };
  for (const auto& c : cases) {
    报表表格 grid;
    期初统计(t.db(), {c.grouping, {"01", "02"}, {"01"}, c.places}, june(), grid);
    ASSERT_EQ(grid.行数(), 2);
    const int with = grid.查找(c.withRoad), without = grid.查找(c.withoutRoad);
    ASSERT_GE(with, 0);
    ASSERT_GE(without, 0);
    EXPECT_EQ(grid.行(with).名称, QString::fromUtf8(c.name));
    EXPECT_EQ(grid.行(without).名称, "");
    EXPECT_EQ(grid.行(without).文本(5), "600.00");
  }
}

// A group whose name lacks a part (an office, a nature or an item without
// its name) gets a line without a name; with its name the line is named.
TEST_F(MonthlyCOpening, AddedLineOfAGroupWithoutItsNameHasNoName) {
  Database& db = t.db();
  db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('ZZ', NULL)");
  db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('SY', '商业')");
  item(a1, "01", "40", "SY");
  const struct {
    const char* name;
    报表分组 grouping;
    const char* unnamed;  // key of the group without its name
    const char* named;
    const char* text;
  } cases[] = {
      {"by office", 报表分组::管理处, "02", "01", "01 晴廊中心"},
      {"by nature", 报表分组::性质, "ZZ", "SY", "[SY] 商业"},
      {"by item", 报表分组::项目, "02", "01", "[01] 管理费"},
  };
  db.exec("UPDATE 设置管理处 SET GYD_Name = NULL WHERE GYD_DH = '02'");
  db.exec("UPDATE SetupSFXM SET XM = NULL WHERE DH = '02'");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    报表表格 grid;
    期初统计(db, {c.grouping, {"01", "02"}, {"01", "02"}, {}}, june(), grid);
    const int unnamed = grid.查找(c.unnamed), named = grid.查找(c.named);
    ASSERT_GE(unnamed, 0);
    ASSERT_GE(named, 0);
    EXPECT_EQ(grid.行(unnamed).名称, "");
    EXPECT_NE(grid.行(unnamed).文本(5), "");
    EXPECT_EQ(grid.行(named).名称, QString::fromUtf8(c.text));
  }
}

// The house natures of the run bound a cell's list, not the cell; the key
// names the line's part of the scope by the grouping.
TEST_F(MonthlyCOpening, DetailByGroupingAndHouseNatures) {
  item(a1, "01", "40", "SY");
  报表表格 grid;
  期初统计(t.db(), byOffice, june(), grid);
  EXPECT_EQ(grid.行(grid.查找("01")).文本(5), "940.00");
  const QString k2 = QString::number(u2);
  const struct {
    const char* name;
    报表分组 grouping;
    QString key;
    int column;
    QStringList natures;
    std::vector<const char*> amounts;
    const char* firstPlace;
  } cases[] = {
      {"office, one nature", 报表分组::管理处, "01", 5, {"ZZ"}, {"900"}, "中山路12弄3号101室"},
      {"office, both natures", 报表分组::管理处, "01", 5, {"ZZ", "SY"}, {"900", "40"}, "中山路12弄3号101室"},
      {"office, no nature", 报表分组::管理处, "01", 5, {}, {}, ""},
      {"by nature", 报表分组::性质, "SY", 5, {"ZZ", "SY"}, {"40"}, "中山路12弄3号101室"},
      {"by item, every office",
       报表分组::项目,
       "01",
       5,
       {"ZZ", "SY"},
       {"900", "40", "500", "100"},
       "中山路12弄3号101室"},
      {"by building", 报表分组::楼, QString::number(b1), 9, {"ZZ"}, {"200"}, "中山路12弄3号101室"},
      {"by unit, no road: no address", 报表分组::单元, k2, 9, {"ZZ"}, {"20"}, ""},
      {"by unit, the year", 报表分组::单元, k2, 28, {"ZZ"}, {"20"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Money total;
    const auto lines = reports::monthly_c::期初详细(t.db(), {c.grouping, {"01", "02"}, {"01"}, {}}, june(), c.key,
                                                    c.column, c.natures, &total);
    ASSERT_EQ(lines.size(), c.amounts.size());
    Money sum;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].金额, *Money::parse(c.amounts[i])) << i;
      sum += lines[i].金额;
    }
    EXPECT_EQ(total, sum);
    if (!lines.empty()) {
      EXPECT_EQ(lines[0].地址, QString::fromUtf8(c.firstPlace));
    }
  }
}

// A report month in January: the month's and the year's receipts agree.
TEST_F(MonthlyCOpening, JanuaryMonthAndYearAgree) {
  t.db().exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) SELECT MIN(QC_ID), 40, ? FROM WYZQ", {day("2026-01-20")});
  报表表格 grid;
  期初统计(t.db(), byOffice, *报表月份::of("202601"), grid);
  EXPECT_EQ(grid.行(grid.查找("01")).文本(9), "40.00");
  EXPECT_EQ(grid.行(grid.查找("01")).文本(17), "40.00");
  EXPECT_EQ(grid.行(grid.查找("01")).文本(5), "900.00");
}

}  // namespace
