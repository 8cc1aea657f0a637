// The analysis of the month's app readings (previous reading per binding and
// per meter, the same month last year, the twelve-month average (the
// consumption from the same month last year up to the month itself, over 12
// whatever months hold a reading), which bindings and meters are
// listed) and the import of the accepted rows (what is written and kept, the
// refusals, all or nothing, two workstations at once).
#include <gtest/gtest.h>

#include <QMutex>
#include <functional>

#include "tests/support/books_check.h"
#include "energy/tests/app_reading_fixture.h"
#include "tests/support/concurrent.h"

using namespace energy;

namespace {

class AppReadingAnalysis : public AppReadingFixture {};

}  // namespace

TEST_F(AppReadingAnalysis, TenantRowsCarryTheirReferences) {
  // An older binding of E1 (contract HT-00, ended) holds last year's March
  // and a later reading that must not become HT-01's previous reading.
  const qint64 c0 = contract("HT-00", "旧租户");
  link(c0, u101);
  const qint64 b0 = binding("E1", u101, "HT-00", "2024-12-31", "202401");
  stored("E1", "202402", "100", "999", b1, "HT-01");   // 13 months back: outside the twelve
  stored("E1", "202403", "130", "30", b0, "HT-00");    // same month last year, other binding
  stored("E1", "202406", "170", "40", b1, "HT-01");
  stored("E1", "202412", "220", "50", b1, "HT-01");
  stored("E1", "202501", "500", "60", b1, "HT-01");
  stored("E1", "202502", "9999", "1000", b0, "HT-00");
  stored("E1", "202503", "777", "777", b1, "HT-01");  // typed by hand this month: in the average too
  const qint64 e1 = app("E1", "2025-03-10", "512.34");
  const qint64 e2 = app("E2", "2025-03-12", "80.25");
  app("E1", "2025-02-27", "490");                   // another month
  app("E1", "2025-03-05", "505", {}, "01", true);   // imported already
  app("E1", "2025-03-06", "506", {}, "02");         // another office

  const auto rows = 租户表抄见数分析(db, pick());
  ASSERT_EQ(rows.size(), 2u);
  const 抄见分析行& r1 = rows[0];
  EXPECT_EQ(r1.记录.抄见数ID, e1);
  EXPECT_EQ(r1.记录.设置ID, b1);
  EXPECT_EQ(r1.表具文本, "E1【咖啡店】");
  EXPECT_EQ(r1.表具属性, "商铺用电");
  EXPECT_EQ(r1.租户地址, "晴廊路8号A座101");
  EXPECT_EQ(r1.租户名称, "晴廊咖啡");
  ASSERT_TRUE(r1.记录.上月抄见数.has_value());
  EXPECT_EQ(r1.记录.上月抄见数->toPlainString(), "500");
  EXPECT_EQ(r1.记录.耗量.toPlainString(), "12.34");  // exact, from the unrounded reading
  EXPECT_EQ(读数文本(r1.记录.耗量), "12.3");
  EXPECT_EQ(r1.上年同期耗量.toPlainString(), "30");
  ASSERT_TRUE(r1.平均耗量.has_value());
  EXPECT_EQ(r1.平均耗量->toPlainString(), "77.3");  // (40 + 50 + 60 + 777) / 12 = 77.25
  ASSERT_TRUE(r1.差异率.has_value());
  EXPECT_EQ(r1.差异率->toString2(), "10.00");
  EXPECT_EQ(r1.记录.单价.toPlainString(), "1.23");
  EXPECT_EQ(r1.记录.年月, "202503");
  EXPECT_EQ(r1.记录.抄表人, "抄表员王");
  EXPECT_FALSE(r1.标记.同期值比较);
  EXPECT_FALSE(r1.标记.平均值比较);
  EXPECT_FALSE(r1.标记.耗量正常);

  const 抄见分析行& r2 = rows[1];
  EXPECT_EQ(r2.记录.抄见数ID, e2);
  EXPECT_EQ(r2.表具文本, "E2");
  EXPECT_FALSE(r2.记录.上月抄见数.has_value());
  EXPECT_EQ(r2.记录.耗量.toPlainString(), "160.5");  // 80.25 × 2, nothing stored before
  EXPECT_TRUE(r2.上年同期耗量.isZero());
  EXPECT_FALSE(r2.平均耗量.has_value());
  EXPECT_EQ(r2.记录.附加费率.toPlainString(), "0.1");
  EXPECT_EQ(r2.记录.附加费项目ID, "10");
  EXPECT_EQ(r2.记录.单价.toPlainString(), "2");
  EXPECT_TRUE(r2.标记.同期值比较 && r2.标记.平均值比较 && r2.标记.耗量正常);
}

TEST_F(AppReadingAnalysis, WhichBindingsAreListed) {
  // January looks back to January of the year before.
  stored("E1", "202401", "100", "10", b1, "HT-01");
  stored("E1", "202412", "300", "20", b1, "HT-01");
  app("E1", "2025-01-20", "330");
  // E2's binding ends within January: not listed; E3's ends later: listed
  // as stopped; E4's starts in February: not listed.
  db.exec("UPDATE 单元表具设置 SET 终止日期 = '2025-01-15 00:00:00' WHERE 设置ID = ?", {b2});
  app("E2", "2025-01-20", "50");
  meter("E3", 2, "P1", "01", "电表", true, "书吧");
  meter("E4", 2, "P1");
  db.exec("UPDATE 电表设置 SET 属性 = '0002' WHERE 电表编号 IN ('E3', 'E4')");
  const qint64 u103 = unit(B, "103");
  link(c1, u103);
  binding("E3", u103, "HT-01", "2025-02-10");
  binding("E4", u103, "HT-01", {}, "202502");
  app("E3", "2025-01-21", "70");
  app("E4", "2025-01-21", "80");
  // A unit in a building of office 02 is not listed, whatever office the
  // app row names.
  meter("E5", 2, "P1");
  db.exec("UPDATE 电表设置 SET 属性 = '0002' WHERE 电表编号 = 'E5'");
  const qint64 other = building("02", "D座");
  const qint64 u201 = unit(other, "201");
  link(c1, u201);
  binding("E5", u201, "HT-01");
  app("E5", "2025-01-22", "90");
  // Two readings of E1 in the month give two rows.
  app("E1", "2025-01-28", "331");

  const auto rows = 租户表抄见数分析(db, pick("202501"));
  QStringList meters;
  for (const auto& r : rows) meters << r.表具文本;
  EXPECT_EQ(meters, QStringList({"E1【咖啡店】", "E1【咖啡店】", "E3【书吧(表具已停用)】"}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].上年同期耗量.toPlainString(), "10");
  EXPECT_EQ(rows[0].平均耗量->toPlainString(), "2.5");  // (10 + 20) / 12, January last year included
  EXPECT_EQ(rows[0].记录.上月抄见数->toPlainString(), "300");
  EXPECT_EQ(rows[0].记录.耗量.toPlainString(), "30");
  EXPECT_EQ(rows[1].记录.耗量.toPlainString(), "31");
  EXPECT_TRUE(rows[0].标记.重复抄表 && rows[1].标记.重复抄表);
  EXPECT_FALSE(rows[0].标记.耗量正常);
  EXPECT_FALSE(rows[2].标记.重复抄表);
  EXPECT_EQ(rows[2].租户地址, "晴廊路8号B座103");

  // Nothing of the month left: no rows.
  EXPECT_TRUE(租户表抄见数分析(db, pick("202502")).empty());
}

TEST_F(AppReadingAnalysis, UpperMetersByOfficeAndNumber) {
  db.exec("UPDATE 电表设置 SET 倍率 = 80 WHERE 电表编号 = 'P1'");
  stored("P1", "202502", "1234.5678", "100", 0, {}, "1.23456");
  stored("P1", "202403", "900", "70");
  app("P1", "2025-03-03", "1300");
  // K1: read by the app only in another month: listed without a reading.
  meter("K1", 1, {}, "01", "电表", false, "旧表");
  db.exec("UPDATE 电表设置 SET 停用日期 = '2025-06-30 00:00:00', 倍率 = 2 WHERE 电表编号 = 'K1'");
  stored("K1", "202501", "40", "5");
  app("K1", "2025-02-03", "45");
  meter("G1", 1);  // never read by the app: not listed
  meter("F1", 1);  // installed after the month: not listed
  db.exec("UPDATE 电表设置 SET 安装日期 = '2025-04-01 00:00:00' WHERE 电表编号 = 'F1'");
  app("F1", "2025-03-03", "10");
  app("E1", "2025-03-03", "10");  // a tenant meter that is no master meter

  const auto rows = 上级表抄见数分析(db, pick());
  ASSERT_EQ(rows.size(), 2u);
  const 抄见分析行& k = rows[0];
  EXPECT_EQ(k.表具文本, "K1【旧表(表具已停用)】");
  EXPECT_EQ(k.记录.抄见数ID, 0);
  EXPECT_FALSE(k.记录.抄见数.has_value());
  EXPECT_EQ(k.记录.耗量.toPlainString(), "-80");  // minus the previous reading times the multiplier
  const 抄见分析行& p = rows[1];
  EXPECT_EQ(p.表具文本, "P1");
  EXPECT_EQ(p.表具属性, "总表");
  EXPECT_EQ(p.记录.上月抄见数->toPlainString(), "1234.5678");  // not cut to a whole number
  EXPECT_EQ(p.记录.耗量.toPlainString(), "5234.576");        // (1300 − 1234.5678) × 80
  EXPECT_EQ(p.记录.单价.toPlainString(), "1.23");
  EXPECT_EQ(p.上年同期耗量.toPlainString(), "70");
  EXPECT_EQ(p.平均耗量->toPlainString(), "14.2");  // (70 + 100) / 12
  EXPECT_EQ(p.记录.设置ID, 0);
  EXPECT_TRUE(p.记录.合同编号.isEmpty());
}

// --- import ---------------------------------------------------------------

namespace {

std::vector<抄见导入行> asImport(const std::vector<抄见分析行>& rows) {
  std::vector<抄见导入行> out;
  for (const auto& r : rows) out.push_back({r.记录, r.标记.耗量正常, false});
  return out;
}

}  // namespace

TEST_F(AppReadingAnalysis, WhichRowsAreTaken) {
  stored("E1", "202502", "500", "60", b1, "HT-01");
  app("E1", "2025-03-10", "512.5");
  const std::vector<抄见分析行> analysed = 租户表抄见数分析(db, pick());
  ASSERT_EQ(analysed.size(), 1u);
  struct Case {
    bool normal, confirmed, zeroUse, written;
  } cases[] = {
      {false, true, false, true},  {true, false, false, true}, {true, true, false, true},
      {false, false, false, false}, {true, true, true, false},
  };
  for (const Case& c : cases) {
    db.exec("UPDATE 能耗APP抄见数 SET 核对日期 = NULL, 核对人 = NULL");
    db.exec("DELETE FROM 单元抄表信息 WHERE 年月 = '202503'");
    抄见导入行 row{analysed[0].记录, c.normal, c.confirmed};
    if (c.zeroUse) row.记录.耗量 = Money();
    const 抄见导入结果 res = 导入APP抄见数(db, {row}, true, "张明");
    const std::string what = std::to_string(c.normal) + std::to_string(c.confirmed) + std::to_string(c.zeroUse);
    ASSERT_TRUE(res.成功) << res.消息.toStdString() << what;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = '202503'"), c.written ? 1 : 0) << what;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE 核对日期 IS NOT NULL AND 核对人 = '张明'"), 1) << what;
  }
}

TEST_F(AppReadingAnalysis, ImportWritesTheMonthRowsAndKeepsWhatItDoesNotOwn) {
  stored("E1", "202502", "500", "60", b1, "HT-01");
  // E1 has its March row already (typed by hand, apportioned, not billed,
  // with a photo); E2 has none.
  const qint64 kept = stored("E1", "202503", "501", "1", b1, "HT-01");
  db.exec("UPDATE 单元抄表信息 SET 应收 = 99.5, 附加金额 = 3, 分摊 = 1, 单据生成 = 0, 本月谷时抄见数 = 7, 抄表图片 = ? "
          "WHERE ID = ?",
          {QByteArray("old"), kept});
  const qint64 e1 = app("E1", "2025-03-10", "512.3456", QByteArray("new-photo"));
  const qint64 e2 = app("E2", "2025-03-12", "80.25");
  const QDateTime at(QDate(2025, 3, 31), QTime(17, 5, 0));
  std::vector<抄见导入行> rows = asImport(租户表抄见数分析(db, pick()));
  ASSERT_EQ(rows.size(), 2u);
  for (auto& r : rows) r.检查确认 = true;
  const 抄见导入结果 res = 导入APP抄见数(db, rows, true, "张明", at);
  ASSERT_TRUE(res.成功) << res.消息.toStdString();
  EXPECT_EQ(res.写入, 2);
  EXPECT_EQ(res.核对, 2);

  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = '202503' AND 表具编号 = 'E1'"), 1);
  const QVariantList k{kept};
  EXPECT_EQ(number("SELECT 本月抄见数 FROM 单元抄表信息 WHERE ID = ?", k), "512.3456");
  EXPECT_EQ(number("SELECT 上月抄见数 FROM 单元抄表信息 WHERE ID = ?", k), "500");
  EXPECT_EQ(number("SELECT 耗量 FROM 单元抄表信息 WHERE ID = ?", k), "12.3456");
  EXPECT_EQ(number("SELECT 应收 FROM 单元抄表信息 WHERE ID = ?", k), "99.5");
  EXPECT_EQ(number("SELECT 附加金额 FROM 单元抄表信息 WHERE ID = ?", k), "3");
  EXPECT_EQ(number("SELECT 分摊 FROM 单元抄表信息 WHERE ID = ?", k), "1");
  EXPECT_EQ(number("SELECT 单据生成 FROM 单元抄表信息 WHERE ID = ?", k), "0");
  EXPECT_EQ(number("SELECT 本月谷时抄见数 FROM 单元抄表信息 WHERE ID = ?", k), "7");
  EXPECT_EQ(number("SELECT 单价 FROM 单元抄表信息 WHERE ID = ?", k), "1.23");
  EXPECT_EQ(text("SELECT 抄表人 FROM 单元抄表信息 WHERE ID = ?", k), "抄表员王");
  EXPECT_EQ(db.scalar("SELECT 抄表图片 FROM 单元抄表信息 WHERE ID = ?", k).toByteArray(), QByteArray("new-photo"));

  const QVariantList e2Key{b2};
  EXPECT_EQ(text("SELECT 合同编号 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = '202503'", e2Key), "HT-02");
  EXPECT_EQ(number("SELECT 耗量 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = '202503'", e2Key), "160.5");
  EXPECT_EQ(number("SELECT 上月抄见数 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = '202503'", e2Key), "");
  EXPECT_EQ(number("SELECT 附加费率 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = '202503'", e2Key), "0.1");
  EXPECT_EQ(text("SELECT 附加收费项目 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = '202503'", e2Key), "10");
  EXPECT_EQ(text("SELECT 收费项目 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = '202503'", e2Key), "04");
  EXPECT_TRUE(db.scalar("SELECT 抄表图片 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = '202503'", e2Key).isNull());
  EXPECT_TRUE(db.scalar("SELECT 应收 FROM 单元抄表信息 WHERE 设置ID = ? AND 年月 = '202503'", e2Key).isNull());

  for (qint64 id : {e1, e2}) {
    EXPECT_EQ(text("SELECT 核对人 FROM 能耗APP抄见数 WHERE ID = ?", {id}), "张明");
    EXPECT_EQ(text("SELECT 核对日期 FROM 能耗APP抄见数 WHERE ID = ?", {id}).left(19), "2025-03-31 17:05:00");
  }
  // Read again, the month has nothing left to list.
  EXPECT_TRUE(租户表抄见数分析(db, pick()).empty());
}

TEST_F(AppReadingAnalysis, UpperImportAddsARowWithoutTenantColumnsAndKeepsAPhoto) {
  stored("P1", "202502", "1000", "100", 0, {}, "0.9");
  const qint64 found = stored("P1", "202503", "1001", "1");
  db.exec("UPDATE 单元抄表信息 SET 抄表图片 = ?, 固定补贴金额 = 5, 收费项目 = '04' WHERE ID = ?", {QByteArray("dial"), found});
  app("P1", "2025-03-03", "1100");
  meter("K1", 1);
  stored("K1", "202502", "10", "1");
  app("K1", "2025-03-03", "12");
  std::vector<抄见导入行> rows = asImport(上级表抄见数分析(db, pick()));
  ASSERT_EQ(rows.size(), 2u);
  for (auto& r : rows) r.检查确认 = true;
  const 抄见导入结果 res = 导入APP抄见数(db, rows, false, "张明");
  ASSERT_TRUE(res.成功) << res.消息.toStdString();
  EXPECT_EQ(db.scalar("SELECT 抄表图片 FROM 单元抄表信息 WHERE ID = ?", {found}).toByteArray(), QByteArray("dial"));
  EXPECT_EQ(number("SELECT 固定补贴金额 FROM 单元抄表信息 WHERE ID = ?", {found}), "5");
  EXPECT_EQ(number("SELECT 耗量 FROM 单元抄表信息 WHERE ID = ?", {found}), "100");
  EXPECT_EQ(number("SELECT 单价 FROM 单元抄表信息 WHERE ID = ?", {found}), "0.9");
  const QString added = "FROM 单元抄表信息 WHERE 表具编号 = 'K1' AND 年月 = '202503'";
  EXPECT_EQ(count("SELECT COUNT(*) " + added), 1);
  EXPECT_EQ(count("SELECT COUNT(*) " + added +
                  " AND 合同编号 IS NULL AND 设置ID IS NULL AND 固定补贴金额 IS NULL AND 附加费率 IS NULL AND 收费项目 IS NULL "
                  "AND 附加收费项目 IS NULL AND 管理处 = '01' AND 表具种类 = '电表'"),
            1);
  EXPECT_EQ(number("SELECT 耗量 " + added), "2");
}

TEST_F(AppReadingAnalysis, RefusedImportsWriteAndStampNothing) {
  struct Case {
    const char* name;
    std::function<void(std::vector<抄见导入行>&)> prepare;
    QString message;
    int row;
  };
  const std::vector<Case> cases = {
      {"billed month row",
       [this](std::vector<抄见导入行>&) {
         const qint64 id = stored("E2", "202503", "70", "10", b2, "HT-02");
         db.exec("UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE ID = ?", {id});
       },
       "第2行表具E2的202503抄表数据已生成应收,不能再导入!", 2},
      {"no app reading", [](std::vector<抄见导入行>& rows) { rows[1].记录.抄见数ID = 0; },
       "第2行表具E2没有APP抄见数,不能导入!", 2},
  };
  for (const Case& c : cases) {
    db.exec("DELETE FROM 单元抄表信息");
    db.exec("DELETE FROM 能耗APP抄见数");
    app("E1", "2025-03-10", "512.5");
    app("E2", "2025-03-12", "80.25");
    std::vector<抄见导入行> rows = asImport(租户表抄见数分析(db, pick()));
    ASSERT_EQ(rows.size(), 2u) << c.name;
    for (auto& r : rows) r.检查确认 = true;
    c.prepare(rows);
    const qint64 before = count("SELECT COUNT(*) FROM 单元抄表信息");
    const 抄见导入结果 res = 导入APP抄见数(db, rows, true, "张明");
    EXPECT_FALSE(res.成功) << c.name;
    EXPECT_EQ(res.消息, c.message) << c.name;
    EXPECT_EQ(res.行号, c.row) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), before) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'E1'"), 0) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE 核对日期 IS NOT NULL"), 0) << c.name;
  }
}

TEST_F(AppReadingAnalysis, AFailureAtTheLastRowChangesNeitherTable) {
  app("E1", "2025-03-10", "512.5");
  app("E2", "2025-03-12", "80.25");
  std::vector<抄见导入行> rows = asImport(租户表抄见数分析(db, pick()));
  ASSERT_EQ(rows.size(), 2u);
  for (auto& r : rows) r.检查确认 = true;
  // Both readings were taken by one reader: an index refusing a second row
  // of the same reader makes the last insert fail.
  db.exec("CREATE UNIQUE INDEX ix_test_one_reader ON 单元抄表信息 (抄表人)");
  EXPECT_THROW(导入APP抄见数(db, rows, true, "张明"), DbError);
  db.exec("DROP INDEX ix_test_one_reader");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE 核对日期 IS NOT NULL OR 核对人 IS NOT NULL"), 0);
}

TEST_F(AppReadingAnalysis, TwoWorkstationsImportingAtOnceWriteEachMonthRowOnce) {
  stored("E1", "202502", "500", "60", b1, "HT-01");
  app("E1", "2025-03-10", "512.5");
  app("E2", "2025-03-12", "80.25");
  std::vector<抄见导入行> rows = asImport(租户表抄见数分析(db, pick()));
  ASSERT_EQ(rows.size(), 2u);
  for (auto& r : rows) r.检查确认 = true;
  for (int round = 0; round < 3; ++round) {
    db.exec("DELETE FROM 单元抄表信息 WHERE 年月 = '202503'");
    db.exec("UPDATE 能耗APP抄见数 SET 核对日期 = NULL, 核对人 = NULL");
    QMutex lock;
    int done = 0;
    const QStringList errors = 同时运行(t.connection(), {"甲", "乙"}, [&](const Database& c, const QString& side) {
      const 抄见导入结果 r = 导入APP抄见数(c, rows, true, side);
      QMutexLocker l(&lock);
      if (r.成功) ++done;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // The later import finds the rows the earlier one added and writes the
    // same readings into them; every reading carries one stamp.
    EXPECT_EQ(done, 2) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = '202503'"), 2) << round;
    EXPECT_EQ(number("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 年月 = '202503' AND 设置ID = ?", {b1}), "512.5")
        << round;
    EXPECT_EQ(count("SELECT COUNT(DISTINCT 核对人) FROM 能耗APP抄见数"), 1) << round;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE 核对日期 IS NULL"), 0) << round;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(AppReadingAnalysis, AConsumptionShownAsZeroIsNotTakenButStamped) {
  stored("E1", "202502", "500", "60", b1, "HT-01");
  stored("E2", "202502", "80", "10", b2, "HT-02");
  app("E1", "2025-03-10", "500.04");  // 0.04, shown 0.0
  app("E2", "2025-03-12", "80.03");   // 0.03 × 2 = 0.06, shown 0.1
  std::vector<抄见导入行> rows = asImport(租户表抄见数分析(db, pick()));
  ASSERT_EQ(rows.size(), 2u);
  for (auto& r : rows) r.检查确认 = true;
  const 抄见导入结果 res = 导入APP抄见数(db, rows, true, "张明");
  ASSERT_TRUE(res.成功) << res.消息.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = '202503' AND 表具编号 = 'E1'"), 0);
  EXPECT_EQ(number("SELECT 耗量 FROM 单元抄表信息 WHERE 年月 = '202503' AND 表具编号 = 'E2'"), "0.06");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE 核对人 = '张明'"), 2);
}

TEST_F(AppReadingAnalysis, AReadingOfAMeterOfTwoBindingsIsStampedOnce) {
  const qint64 u103 = unit(B, "103");
  link(c1, u103);
  const qint64 second = binding("E1", u103, "HT-01");
  const qint64 e1 = app("E1", "2025-03-10", "512.5");
  std::vector<抄见导入行> rows = asImport(租户表抄见数分析(db, pick()));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].记录.抄见数ID, e1);
  EXPECT_EQ(rows[1].记录.抄见数ID, e1);
  for (auto& r : rows) r.检查确认 = true;
  const 抄见导入结果 res = 导入APP抄见数(db, rows, true, "张明");
  ASSERT_TRUE(res.成功) << res.消息.toStdString();
  EXPECT_EQ(res.写入, 2);
  EXPECT_EQ(res.核对, 1);
  for (qint64 b : {b1, second})
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = '202503' AND 设置ID = ?", {b}), 1) << b;
}

TEST(AppReadingText, ReadingsAndConsumptionsShowOneDecimal) {
  const struct {
    const char* value;
    const char* shown;
  } cases[] = {{"0", "0.0"},    {"1234.56", "1234.6"}, {"12.34", "12.3"},
               {"0.05", "0.1"}, {"-6", "-6.0"},        {"-2.25", "-2.3"}};
  for (const auto& c : cases) EXPECT_EQ(读数文本(*Money::parse(c.value)), c.shown) << c.value;
}

TEST_F(AppReadingAnalysis, ChecksCompareTheFiguresAsShown) {
  // 512.34 − 500 = 12.34 exactly, shown 12.3 like last year's 12.34: equal
  // as the grid shows them, so the comparison passes whatever the rate.
  stored("E1", "202403", "100", "12.34", b1, "HT-01");
  stored("E1", "202502", "500", "60", b1, "HT-01");
  app("E1", "2025-03-10", "512.34");
  app("E2", "2025-03-12", "80");
  const auto rows = 租户表抄见数分析(db, pick());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].记录.耗量.toPlainString(), "12.34");
  EXPECT_TRUE(rows[0].上年同期有值);
  EXPECT_TRUE(rows[0].标记.同期值比较);
  EXPECT_FALSE(rows[0].标记.平均值比较);  // (12.34 + 60) / 12 = 6.0
  EXPECT_FALSE(rows[0].标记.耗量正常);
  EXPECT_FALSE(rows[1].上年同期有值);
}

TEST_F(AppReadingAnalysis, TwoTakenReadingsOfOneMeterLeaveTheLaterOne) {
  stored("E1", "202502", "500", "60", b1, "HT-01");
  const qint64 first = app("E1", "2025-03-10", "512.5");
  const qint64 second = app("E1", "2025-03-20", "520");
  std::vector<抄见导入行> rows = asImport(租户表抄见数分析(db, pick()));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].记录.抄见数ID, first);
  EXPECT_EQ(rows[1].记录.抄见数ID, second);
  for (auto& r : rows) r.检查确认 = true;
  const 抄见导入结果 res = 导入APP抄见数(db, rows, true, "张明");
  ASSERT_TRUE(res.成功) << res.消息.toStdString();
  const QString month = "FROM 单元抄表信息 WHERE 表具编号 = 'E1' AND 年月 = '202503'";
  EXPECT_EQ(count("SELECT COUNT(*) " + month), 1);
  EXPECT_EQ(number("SELECT 本月抄见数 " + month), "520");
  EXPECT_EQ(number("SELECT 耗量 " + month), "20");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE 核对人 = '张明' AND ID IN (?, ?)", {first, second}), 2);
}
