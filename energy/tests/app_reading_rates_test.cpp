// Deviation rates: the offices listed for a department and kind, one row per
// office and kind (insert, then update of that row), rates of 0 refused, the
// save of all rows as one unit, and the workbook read back.
#include <gtest/gtest.h>

#include <vector>

#include <QDir>
#include <QMutex>
#include <QTemporaryDir>

#include "tests/support/books_check.h"
#include "energy/app_reading_rates.h"
#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"
#include "toolkit/office/sheet_reader.h"

using namespace energy;

namespace {

class Rates : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES "
            "('10', '晴廊十号', 1, 'D01'), ('02', '晴廊广场', 1, 'D01'), ('01', '晴廊中心', 1, 'D01'), "
            "('03', '晴廊公寓', 0, 'D01'), ('04', '晴廊北区', 1, 'D02')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES "
            "('05', '晴廊旧楼', 1, 'D01', '2023-12-31 00:00:00')");
  }
  std::vector<差异率行> list(const QString& kind = "电表") { return 读取差异率(db, kind, "D01"); }
  int rateRows() { return db.scalar("SELECT COUNT(*) FROM 能耗差异率设置").toInt(); }
  void refuseInsertOf(const QString& office) {
    if (db.engine() == Engine::SQLite) {
      db.exec("CREATE TRIGGER 拒绝差异率 BEFORE INSERT ON 能耗差异率设置 WHEN NEW.管理处ID = '" + office +
              "' BEGIN SELECT RAISE(ABORT, '拒绝'); END");
    } else {
      db.exec("CREATE FUNCTION 拒绝差异率() RETURNS trigger AS $$ BEGIN IF NEW.管理处ID = '" + office +
              "' THEN RAISE EXCEPTION '拒绝'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
      db.exec("CREATE TRIGGER 拒绝差异率 BEFORE INSERT ON 能耗差异率设置 FOR EACH ROW EXECUTE FUNCTION 拒绝差异率()");
    }
  }
  void allowInserts() {
    if (db.engine() == Engine::SQLite) {
      db.exec("DROP TRIGGER 拒绝差异率");
    } else {
      db.exec("DROP TRIGGER 拒绝差异率 ON 能耗差异率设置");
      db.exec("DROP FUNCTION 拒绝差异率()");
    }
  }
  TestDatabase tdb;
  Database db = tdb.db();
};

}  // namespace

TEST_F(Rates, ListsTheCurrentCommercialOfficesOfTheDepartmentWithTheirRateOfTheKind) {
  db.exec("INSERT INTO 能耗差异率设置 (管理处ID, 管理处, 对应部门代号, 表具种类, 差异率) VALUES "
          "('02', '晴廊广场', 'D01', '电表', 7.5), ('02', '晴廊广场', 'D01', '水表', 20), "
          "('04', '晴廊北区', 'D02', '电表', 9)");
  const auto rows = list();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].列表文本(), "01 晴廊中心");
  EXPECT_EQ(rows[1].列表文本(), "02 晴廊广场");
  EXPECT_EQ(rows[2].列表文本(), "10 晴廊十号");
  EXPECT_EQ(rows[0].差异率, "");
  EXPECT_EQ(rows[0].ID, 0);
  EXPECT_EQ(rows[1].差异率, "7.50");
  EXPECT_NE(rows[1].ID, 0);
  EXPECT_EQ(list("水表")[1].差异率, "20.00");
  EXPECT_EQ(list("燃气表")[1].差异率, "");
  EXPECT_EQ(*差异率值(db, "02", "电表"), Money::parse("7.5").value());
  EXPECT_FALSE(差异率值(db, "01", "电表").has_value());
}

TEST_F(Rates, ASecondSaveUpdatesTheRowOfTheOfficeAndKind) {
  auto rows = list();
  rows[0].差异率 = "7.5";
  auto r = 保存差异率(db, rows[0], "电表", "1001");
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.消息, "【01 晴廊中心】能耗差异率已保存!");
  EXPECT_EQ(rows[0].差异率, "7.50");
  const qint64 id = rows[0].ID;
  ASSERT_NE(id, 0);
  db.exec("UPDATE 设置管理处 SET GYD_Name = '晴廊新中心', 对应部门代号 = 'D01' WHERE GYD_DH = '01'");

  // Saved again from a list read before the first save (row data 0): the
  // same row is updated, no second row added.
  auto stale = list();
  stale[0].ID = 0;
  stale[0].差异率 = "12";
  ASSERT_TRUE(保存差异率(db, stale[0], "电表", "1002").成功);
  EXPECT_EQ(stale[0].ID, id);
  EXPECT_EQ(rateRows(), 1);
  Query q = db.query("SELECT 管理处, 表具种类, 差异率, CzyDH, Updatedate FROM 能耗差异率设置 WHERE ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("管理处"), "晴廊中心");
  EXPECT_EQ(q.text("表具种类"), "电表");
  EXPECT_EQ(q.money("差异率"), Money::fromInt(12));
  EXPECT_EQ(q.text("CzyDH"), "1002");
  EXPECT_TRUE(q.dateTime("Updatedate").isValid());
  // Another kind is another row (listed for it, the office has none yet).
  stale[0].ID = 0;
  stale[0].差异率 = "3";
  ASSERT_TRUE(保存差异率(db, stale[0], "水表", "1002").成功);
  EXPECT_NE(stale[0].ID, id);
  EXPECT_EQ(rateRows(), 2);
}

// An office listed with an empty name and department code (a department
// whose offices carry an empty code) gets a rate row with those empty texts,
// not NULLs.
TEST_F(Rates, AnEmptyNameAndDepartmentCodeAreStoredAsEmptyText) {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('20', '', 1, ''), ('21', '', 1, '')");
  auto rows = 读取差异率(db, "电表", "");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].部门代号, "");
  // One row on its own, then both with the save of all rows.
  rows[0].差异率 = "5";
  ASSERT_TRUE(保存差异率(db, rows[0], "电表", "1001").成功);
  rows[1].差异率 = "6";
  ASSERT_TRUE(全部保存差异率(db, rows, "电表", "1001").成功);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 能耗差异率设置 WHERE 对应部门代号 = '' AND 管理处 = ''").toInt(), 2);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 能耗差异率设置 WHERE 对应部门代号 IS NULL OR 管理处 IS NULL").toInt(), 0);
}

// A row saved on its own updates the rate row it was listed with; one that
// vanished since the list was read fails and is not made again, while
// saving all rows makes it again.
TEST_F(Rates, AVanishedRateRowFailsItsOwnSaveButNotSavingAll) {
  auto rows = list();
  rows[0].差异率 = "7.5";
  ASSERT_TRUE(保存差异率(db, rows[0], "电表", "1001").成功);
  db.exec("DELETE FROM 能耗差异率设置");
  rows[0].差异率 = "8";
  const auto r = 保存差异率(db, rows[0], "电表", "1001");
  EXPECT_FALSE(r.成功);
  EXPECT_TRUE(r.消息.startsWith("错误码: 3021 错误描述: ")) << r.消息.toStdString();
  EXPECT_EQ(r.行, -1);
  EXPECT_EQ(rateRows(), 0);
  for (auto& row : rows) row.差异率 = "8";
  ASSERT_TRUE(全部保存差异率(db, rows, "电表", "1001").成功);
  EXPECT_EQ(rateRows(), int(rows.size()));
  EXPECT_EQ(*差异率值(db, rows[0].管理处ID, "电表"), Money::fromInt(8));
}

TEST_F(Rates, ARateOfZeroIsNeverSaved) {
  for (const char* typed : {"", "0", "0.00", "0.004", "abc"}) {
    auto rows = list();
    rows[1].差异率 = typed;
    const auto r = 保存差异率(db, rows[1], "电表", "1001");
    EXPECT_FALSE(r.成功) << typed;
    EXPECT_EQ(r.消息, "【02 晴廊广场】能耗差异率不能为 0 !") << typed;
    EXPECT_EQ(rows[1].ID, 0);
  }
  EXPECT_EQ(rateRows(), 0);
}

TEST_F(Rates, SavingAllIsOneUnit) {
  auto rows = list();
  rows[0].差异率 = "5";
  rows[1].差异率 = "6";
  rows[2].差异率 = "0";
  auto r = 全部保存差异率(db, rows, "电表", "1001");
  EXPECT_FALSE(r.成功);
  EXPECT_EQ(r.行, 2);
  EXPECT_EQ(r.消息, "【10 晴廊十号】能耗差异率不能为 0 !");
  EXPECT_EQ(rateRows(), 0);

  // The database refuses the last row: the rows before it are not kept.
  rows[2].差异率 = "8";
  refuseInsertOf("10");
  r = 全部保存差异率(db, rows, "电表", "1001");
  allowInserts();
  EXPECT_FALSE(r.成功);
  EXPECT_TRUE(r.消息.startsWith("错误码: ")) << r.消息.toStdString();
  EXPECT_EQ(rateRows(), 0);
  EXPECT_EQ(rows[0].ID, 0);

  // The progress bar moves on once per office row.
  std::vector<int> steps;
  r = 全部保存差异率(db, rows, "电表", "1001", [&steps](int n) { steps.push_back(n); });
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(r.消息, "全部管理处的能耗差异率已保存!");
  EXPECT_EQ(rateRows(), 3);
  const auto again = list();
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(again[i].ID, rows[i].ID);
    EXPECT_EQ(again[i].差异率, rows[i].差异率);
  }
  EXPECT_EQ(again[2].差异率, "8.00");
  // All saved again: the same rows are updated.
  rows[1].差异率 = "9.25";
  ASSERT_TRUE(全部保存差异率(db, rows, "电表", "1001").成功);
  EXPECT_EQ(rateRows(), 3);
  EXPECT_EQ(list()[1].差异率, "9.25");
}

TEST_F(Rates, WorkbookReadsBack) {
  auto rows = list();
  rows[0].差异率 = "5";
  rows[2].差异率 = "12.5";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkdir("a.b");
  QString error, written;
  std::vector<int> steps;
  ASSERT_TRUE(导出差异率(rows, "电表", 2024, {600, 9000, 1100, 1400}, dir.filePath("a.b/年度电表.xls"), &error,
                         &written, [&steps](int n) { steps.push_back(n); }))
      << error.toStdString();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(written, dir.filePath("a.b/年度电表.xlsx"));
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(written, &error)) << error.toStdString();
  const office::ReadSheet& s = reader.sheet(0);
  EXPECT_EQ(s.text(0, 0), "年度 电表");
  EXPECT_EQ(s.text(1, 0), " 考核项目: 电表");
  EXPECT_EQ(s.text(2, 0), " 考评年度: 2024年");
  EXPECT_EQ(s.text(3, 1), "管理处");
  EXPECT_EQ(s.text(3, 3), "能耗差异率%");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.number(4 + i, 0), i + 1);
    EXPECT_EQ(s.text(4 + i, 1), rows[size_t(i)].列表文本());
    EXPECT_EQ(s.text(4 + i, 2), "电表");
  }
  EXPECT_EQ(s.text(4, 3), "5.00");
  EXPECT_EQ(s.text(5, 3), "");
  EXPECT_EQ(s.number(6, 3), 12.5);
  // A name without extension is used whole.
  ASSERT_TRUE(导出差异率(rows, "电表", 2024, {600, 9000, 1100, 1400}, dir.filePath("rates"), &error, &written));
  EXPECT_EQ(written, dir.filePath("rates.xlsx"));
}

TEST_F(Rates, TwoWorkstationsSavingTheSameOfficeKeepOneRow) {
  const auto rows = list();
  for (int round = 0; round < 5; ++round) {
    db.exec("DELETE FROM 能耗差异率设置");
    QMutex lock;
    QStringList failed;
    const QStringList errors = 同时运行(tdb.connection(), {"甲", "乙"}, [&](const Database& c, const QString& side) {
      差异率行 r = rows[0];
      r.差异率 = side == "甲" ? "4" : "6";
      const auto res = 保存差异率(c, r, "电表", side);
      if (!res.成功) {
        QMutexLocker l(&lock);
        failed << res.消息;
      }
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_TRUE(failed.isEmpty()) << failed.join("; ").toStdString();
    EXPECT_EQ(rateRows(), 1);
  }
  EXPECT_BOOKS_BALANCE(tdb.db());
}
