// Generating a segment's receivable rows from the stored segment: the rows
// written, regeneration over open rows only, refusal when a row was
// collected or put on a receipt or when the rows changed since their
// deletion was pushed, and two workstations generating one segment at once.
#include <gtest/gtest.h>

#include <QMutex>
#include <set>

#include "tests/support/books_check.h"
#include "billing/receivable_generation.h"
#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"

using namespace billing;

namespace {

class ReceivableGeneration : public ::testing::Test {
 protected:
  // A per-day segment of 30.00 from 2023-01-15 to 2023-06-14, quarterly on
  // the 15th with a first month of its own, February waiving 10 days.
  qint64 segment(const QString& contract = "H1") {
    return t.db().insert(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
        "按抄见数, 单价, 固定金额, 说明, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立) VALUES "
        "(?, '01', '租金', '2023-01-15 00:00:00', '2023-06-14 00:00:00', 1, 0, 0, 0, 0, 30, '按天', '2', '10', 3, 15, "
        "10, 0.5, 1)",
        {contract}, "ID");
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return dbvalue::integer(t.db().scalar(sql, p)); }

  TestDatabase t;
};

TEST_F(ReceivableGeneration, TheRowsOfTheStoredSegment) {
  const qint64 id = segment();
  const 生成结果 r = 生成应收帐(t.db(), id, Money(), 2);
  ASSERT_EQ(r.状态, 生成状态::已生成);
  ASSERT_EQ(r.行.size(), 3u);
  EXPECT_EQ(r.合计, *Money::parse("4230"));
  Query q = t.db().query(
      "SELECT ZJ_ID, 收费时段ID, ZJ_LX, 合同编号, ZJ_CNY, 日期, 帐期, 收滞纳金费率, 实耗数, 单价, ZJ_JE, 日期范围, 费用说明, "
      "ZJ_SKRQ, ZJ_NY FROM WYZJ ORDER BY ZJ_ID");
  QStringList months, ranges, amounts;
  while (q.next()) {
    EXPECT_EQ(q.integer("收费时段ID"), id);
    EXPECT_EQ(q.text("ZJ_LX"), QString("01"));
    EXPECT_EQ(q.text("合同编号"), QString("H1"));
    EXPECT_EQ(q.integer("帐期"), 10);
    EXPECT_EQ(q.money("收滞纳金费率"), *Money::parse("0.5"));
    EXPECT_EQ(q.money("单价"), *Money::parse("30"));
    EXPECT_TRUE(q.isNull("ZJ_SKRQ"));
    EXPECT_TRUE(q.isNull("ZJ_NY"));
    months << q.text("ZJ_CNY");
    ranges << q.text("日期范围");
    amounts << q.money("ZJ_JE").toString2();
  }
  EXPECT_EQ(months, QStringList({"202301", "202302", "202305"}));
  EXPECT_EQ(ranges, QStringList({"从2023-01-15至2023-02-14止", "从2023-02-15至2023-05-14止", "从2023-05-15至2023-06-14止"}));
  EXPECT_EQ(amounts, QStringList({"930.00", "2370.00", "930.00"}));
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 费用说明 FROM WYZJ WHERE ZJ_CNY = '202302'")), QString("30.00×79 按天"));
  EXPECT_EQ(r.行[1].ZJ_ID, count("SELECT ZJ_ID FROM WYZJ WHERE ZJ_CNY = '202302'"));
}

TEST_F(ReceivableGeneration, RegenerationReplacesOpenRowsOnly) {
  const qint64 id = segment();
  const qint64 other = segment("H2");
  ASSERT_EQ(生成应收帐(t.db(), other, Money(), 2).状态, 生成状态::已生成);
  const 生成结果 first = 生成应收帐(t.db(), id, Money(), 2);
  t.db().exec("UPDATE 合同收费标准设置 SET 固定金额 = 40 WHERE ID = ?", {id});
  const 生成结果 again = 生成应收帐(t.db(), id, Money(), 2, 时段应收ID(t.db(), id));
  ASSERT_EQ(again.状态, 生成状态::已生成);
  EXPECT_EQ(again.删除ID.size(), 3u);
  EXPECT_EQ(again.合计, *Money::parse("5640"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?", {id}), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?", {other}), 3);  // another segment's rows stay
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ?", {first.行[0].ZJ_ID}), 0);

  // A row collected, settled, adjusted or put on a receipt stops it; nothing
  // is deleted or written.
  for (const char* mark : {"ZJ_SKRQ = '2023-02-01 00:00:00'", "发票号码 = '00000012'", "ZJ_JZRQ = '2023-06-30 00:00:00'",
                           "ZJ_TZRQ = '2023-06-30 00:00:00'"}) {
    const std::vector<qint64> before = 时段应收ID(t.db(), id);
    t.db().exec(QString("UPDATE WYZJ SET %1 WHERE ZJ_ID = ?").arg(mark), {before[1]});
    const 生成结果 refused = 生成应收帐(t.db(), id, Money(), 2);
    EXPECT_EQ(refused.状态, 生成状态::已有收款) << mark;
    EXPECT_EQ(时段应收ID(t.db(), id), before) << mark;
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, ZJ_JZRQ = NULL, ZJ_TZRQ = NULL WHERE ZJ_ID = ?",
                {before[1]});
  }
}

// The deletion pushed to the platform named the rows the list showed: when
// they changed meanwhile, nothing is written.
TEST_F(ReceivableGeneration, RowsChangedSinceTheirDeletionWasPushedAreNotReplaced) {
  const qint64 id = segment();
  ASSERT_EQ(生成应收帐(t.db(), id, Money(), 2).状态, 生成状态::已生成);
  const std::vector<qint64> pushed = 时段应收ID(t.db(), id);
  t.db().exec("INSERT INTO WYZJ (收费时段ID, 合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, 'H1', '01', '202307', 1)", {id});
  EXPECT_EQ(生成应收帐(t.db(), id, Money(), 2, pushed).状态, 生成状态::应收已变);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?", {id}), 4);

  // The list showed no rows, and another workstation generated them since.
  const qint64 fresh = segment("H2");
  ASSERT_EQ(生成应收帐(t.db(), fresh, Money(), 2).状态, 生成状态::已生成);
  const std::vector<qint64> theirs = 时段应收ID(t.db(), fresh);
  EXPECT_EQ(生成应收帐(t.db(), fresh, Money(), 2, std::vector<qint64>{}).状态, 生成状态::应收已变);
  EXPECT_EQ(时段应收ID(t.db(), fresh), theirs);
}

// A segment changed so that it gives no rows any more (every month waived):
// generating it again deletes its open rows and writes none.
TEST_F(ReceivableGeneration, RegeneratingASegmentThatGivesNoRowsDeletesItsRows) {
  const qint64 id = segment();
  const std::vector<qint64> earlier = [&] {
    std::vector<qint64> keys;
    for (const 生成行& g : 生成应收帐(t.db(), id, Money(), 2).行) keys.push_back(g.ZJ_ID);
    return keys;
  }();
  ASSERT_EQ(earlier.size(), 3u);
  t.db().exec("UPDATE 合同收费标准设置 SET 减免月份 = '1,2,3,4,5,6', 减免天数 = '0,0,0,0,0,0' WHERE ID = ?", {id});
  const 生成结果 r = 生成应收帐(t.db(), id, Money(), 2);
  EXPECT_EQ(r.状态, 生成状态::已生成);
  EXPECT_EQ(r.删除ID, earlier);
  EXPECT_TRUE(r.行.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?", {id}), 0);
}

TEST_F(ReceivableGeneration, AMissingOrUnusableSegmentWritesNothing) {
  EXPECT_EQ(生成应收帐(t.db(), 999, Money(), 2).状态, 生成状态::时段不存在);
  const qint64 id = segment();
  t.db().exec("UPDATE 合同收费标准设置 SET 计费间隔 = 0 WHERE ID = ?", {id});
  const 生成结果 r = 生成应收帐(t.db(), id, Money(), 2);
  EXPECT_EQ(r.状态, 生成状态::时段无效);
  EXPECT_EQ(r.问题, 时段问题::计费间隔无效);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
}

// A segment that ends before it starts has no interval to bill: it is
// generated without rows, first month on its own or not, and a
// regeneration takes its earlier rows away.
TEST_F(ReceivableGeneration, ASegmentEndingBeforeItStartsIsGeneratedWithoutRows) {
  for (int firstOnItsOwn : {1, 0}) {
    SCOPED_TRACE(firstOnItsOwn);
    const qint64 id = segment();
    t.db().exec("UPDATE 合同收费标准设置 SET 首月独立 = ? WHERE ID = ?", {firstOnItsOwn, id});
    const std::vector<qint64> earlier = [&] {
      std::vector<qint64> keys;
      for (const 生成行& g : 生成应收帐(t.db(), id, Money(), 2).行) keys.push_back(g.ZJ_ID);
      return keys;
    }();
    ASSERT_FALSE(earlier.empty());
    t.db().exec("UPDATE 合同收费标准设置 SET 终止日期 = '2022-12-31 00:00:00' WHERE ID = ?", {id});
    const 生成结果 r = 生成应收帐(t.db(), id, Money(), 2, earlier);
    EXPECT_EQ(r.状态, 生成状态::已生成);
    EXPECT_EQ(r.删除ID, earlier);
    EXPECT_TRUE(r.行.empty());
    EXPECT_EQ(r.合计, Money());
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?", {id}), 0);
  }
}

// A segment of more rows than one insert statement carries, priced and
// unpriced: every key handed back is the key of the row of that period.
TEST_F(ReceivableGeneration, EveryKeyIsTheKeyOfItsPeriod) {
  struct Case {
    const char* name;
    int 按天计费, 按抄见数;
  };
  for (const Case& c : {Case{"fixed per interval", 0, 0}, Case{"fixed per day", 1, 0}, Case{"by meter reading", 0, 1}}) {
    SCOPED_TRACE(c.name);
    t.db().exec("DELETE FROM WYZJ");
    // Fifty years, monthly on the 1st: 600 rows.
    const qint64 id = t.db().insert(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
        "按抄见数, 单价, 固定金额, 说明, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立) VALUES "
        "('H9', '01', '租金', '2000-01-01 00:00:00', '2049-12-31 00:00:00', ?, 0, 0, ?, 0, 7, '', 1, 1, 10, 0, 0)",
        {c.按天计费, c.按抄见数}, "ID");
    const 生成结果 r = 生成应收帐(t.db(), id, Money(), 2);
    ASSERT_EQ(r.状态, 生成状态::已生成);
    ASSERT_EQ(r.行.size(), 600u);
    std::set<qint64> keys;
    for (size_t i = 0; i < r.行.size(); ++i) {
      const 生成行& g = r.行[i];
      keys.insert(g.ZJ_ID);
      EXPECT_EQ(g.行.收费年月, QString("%1%2").arg(2000 + i / 12).arg(i % 12 + 1, 2, 10, QChar('0')));
      Query q = t.db().query("SELECT 收费时段ID, ZJ_CNY, 日期, 日期范围, 实耗数 FROM WYZJ WHERE ZJ_ID = ?", {g.ZJ_ID});
      ASSERT_TRUE(q.next()) << g.ZJ_ID;
      EXPECT_EQ(q.integer("收费时段ID"), id);
      EXPECT_EQ(q.text("ZJ_CNY"), g.行.收费年月);
      EXPECT_EQ(q.date("日期"), g.行.区间.起);
      if (c.按抄见数) {
        EXPECT_TRUE(q.isNull("日期范围"));
      } else {
        EXPECT_EQ(q.text("日期范围"), g.行.日期范围);
        EXPECT_EQ(q.integer("实耗数"), g.行.区间.计费天数);
      }
    }
    EXPECT_EQ(keys.size(), 600u);
  }
}

// The batch generation writes what one generation per segment writes, and
// gives each segment the result that one would: fresh segments of every
// kind of charge, one regenerated over open rows, one with a collected row,
// one unusable, one missing and one given twice.
TEST(ReceivableBatchGeneration, WritesTheRowsAndResultsOfOneGenerationEach) {
  struct Prepared {
    std::vector<std::pair<qint64, Money>> list;
    std::vector<qint64> earlier;  // the regenerated segment's rows before
  };
  const auto prepare = [](const Database& db) {
    Prepared p;
    const auto add = [&](const QString& contract, const QString& columns) {
      return db.insert(
          "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
          "按抄见数, 单价, 固定金额, 说明, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立) VALUES (?, " +
              columns + ")",
          {contract}, "ID");
    };
    const QString perDay = "'01', '租金', '2023-01-15 00:00:00', '2023-06-14 00:00:00', 1, 0, 0, 0, 0, 30, '按天', '2', "
                           "'10', 3, 15, 10, 0.5, 1";
    const qint64 daily = add("H1", perDay);
    const qint64 monthly = add("H2", "'02', '管理费', '2024-01-01 00:00:00', '2024-12-31 00:00:00', 0, 0, 0, 0, 0, 7.5, "
                                     "'', '', '', 1, 1, 10, 0, 0");
    const qint64 byArea = add("H3", "'03', '物业费', '2024-02-10 00:00:00', '2024-09-30 00:00:00', 1, 0, 1, 0, 3.3, 0, "
                                    "'', '', '', 2, 10, 5, 0, 1");
    const qint64 byMeter = add("H4", "'04', '电费', '2024-01-01 00:00:00', '2024-06-30 00:00:00', 0, 0, 0, 1, 0, 0, '', "
                                     "'', '', 1, 1, 10, 0, 0");
    const qint64 regenerated = add("H5", perDay), collected = add("H6", perDay), unusable = add("H7", perDay);
    db.exec("UPDATE 合同收费标准设置 SET 计费间隔 = 0 WHERE ID = ?", {unusable});
    if (生成应收帐(db, regenerated, Money(), 2).状态 != 生成状态::已生成 ||
        生成应收帐(db, collected, Money(), 2).状态 != 生成状态::已生成)
      ADD_FAILURE() << "earlier rows not generated";
    db.exec("UPDATE 合同收费标准设置 SET 固定金额 = 40 WHERE ID = ?", {regenerated});
    p.earlier = 时段应收ID(db, regenerated);
    db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2023-02-01 00:00:00' WHERE ZJ_ID = ?", {时段应收ID(db, collected)[1]});
    p.list = {{daily, Money()},      {monthly, Money()}, {byArea, *Money::parse("88.5")}, {byMeter, Money()},
              {regenerated, Money()}, {collected, Money()}, {unusable, Money()},          {9999, Money()},
              {monthly, Money()}};
    return p;
  };
  const auto rows = [](const Database& db) {
    QStringList out;
    Query q = db.query(
        "SELECT 合同编号, ZJ_LX, ZJ_CNY, 日期, 帐期, 收滞纳金费率, 实耗数, 单价, ZJ_JE, 日期范围, 费用说明, ZJ_SKRQ "
        "FROM WYZJ ORDER BY 合同编号, ZJ_CNY, 日期, ZJ_ID");
    while (q.next()) {
      QStringList row;
      for (int c = 0; c < 12; ++c) row << (q.value(c).isNull() ? QString("∅") : dbvalue::text(q.value(c)));
      out << row.join("|");
    }
    return out;
  };

  TestDatabase one, batch;
  const Prepared a = prepare(one.db()), b = prepare(batch.db());
  std::vector<生成结果> expected;
  for (const auto& [id, area] : a.list) expected.push_back(生成应收帐(one.db(), id, area, 2));
  const std::vector<生成结果> got = 批量生成应收帐(batch.db(), b.list, 2);

  EXPECT_EQ(rows(batch.db()), rows(one.db()));
  EXPECT_EQ(rows(batch.db()).size(), rows(one.db()).size());
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].状态, expected[i].状态);
    EXPECT_EQ(got[i].问题, expected[i].问题);
    EXPECT_EQ(got[i].合计, expected[i].合计);
    EXPECT_EQ(got[i].删除ID.size(), expected[i].删除ID.size());
    ASSERT_EQ(got[i].行.size(), expected[i].行.size());
    for (size_t k = 0; k < got[i].行.size(); ++k) {
      EXPECT_EQ(got[i].行[k].行.收费年月, expected[i].行[k].行.收费年月);
      EXPECT_EQ(got[i].行[k].行.金额, expected[i].行[k].行.金额);
    }
  }
  for (size_t i : {0, 1, 2, 3, 4, 8}) {
    EXPECT_EQ(got[i].状态, 生成状态::已生成) << i;
    EXPECT_FALSE(got[i].行.empty()) << i;
  }
  EXPECT_EQ(got[4].删除ID, b.earlier);
  EXPECT_EQ(got[5].状态, 生成状态::已有收款);
  EXPECT_EQ(got[6].状态, 生成状态::时段无效);
  EXPECT_EQ(got[7].状态, 生成状态::时段不存在);
  // Every key handed back is the key of its own row; the segment given
  // twice ends with one set of rows, the second's.
  for (size_t i : {0, 2, 3, 4, 8}) {
    for (const 生成行& g : got[i].行) {
      Query q = batch.db().query("SELECT 收费时段ID, ZJ_CNY, 日期 FROM WYZJ WHERE ZJ_ID = ?", {g.ZJ_ID});
      ASSERT_TRUE(q.next()) << i << " " << g.ZJ_ID;
      EXPECT_EQ(q.integer("收费时段ID"), b.list[i].first);
      EXPECT_EQ(q.text("ZJ_CNY"), g.行.收费年月);
      EXPECT_EQ(q.date("日期"), g.行.区间.起);
    }
  }
  for (const 生成行& g : got[1].行)
    EXPECT_FALSE(batch.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {g.ZJ_ID}));
  EXPECT_EQ(got[8].删除ID.size(), got[1].行.size());
}

// Two workstations generate the same segment at the same moment: one
// follows the other, and the segment ends with exactly one set of rows.
TEST_F(ReceivableGeneration, TwoWorkstationsGeneratingOneSegmentAtOnce) {
  constexpr int kSegments = 8;
  std::vector<qint64> ids;
  for (int i = 0; i < kSegments; ++i) ids.push_back(segment(QString("H%1").arg(i)));
  QMutex lock;
  QStringList errors;
  errors << 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    for (qint64 id : ids) {
      const 生成结果 r = 生成应收帐(db, id, Money(), 2);
      if (r.状态 != 生成状态::已生成) {
        QMutexLocker l(&lock);
        errors << QString("segment %1: state %2").arg(id).arg(int(r.状态));
      }
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  for (qint64 id : ids) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?", {id}), 3) << id;
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ZJ_CNY) FROM WYZJ WHERE 收费时段ID = ?", {id}), 3) << id;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

// A batch regenerates segments while the desk collects one of their open rows
// on another workstation: a collected row is never deleted (the batch leaves
// that segment's rows or undoes itself whole), and every segment ends with one
// row a month.
TEST_F(ReceivableGeneration, ABatchNeverDeletesARowTheDeskCollectsMeanwhile) {
  constexpr int kSegments = 8;
  std::vector<std::pair<qint64, Money>> list;
  std::vector<qint64> second;  // the row the desk collects, one a segment
  for (int i = 0; i < kSegments; ++i) {
    const qint64 id = segment(QString("H%1").arg(i));
    ASSERT_EQ(生成应收帐(t.db(), id, Money(), 2).状态, 生成状态::已生成);
    list.push_back({id, Money()});
    second.push_back(时段应收ID(t.db(), id)[1]);
  }
  QMutex lock;
  QStringList errors;
  std::vector<qint64> collected;
  errors << 同时运行(t.connection(), {"batch", "desk"}, [&](const Database& db, const QString& side) {
    if (side == "batch") {
      try {
        批量生成应收帐(db, list, 2);
      } catch (const DbError&) {
        // Undone whole: a row it meant to delete was collected meanwhile.
      }
      return;
    }
    for (qint64 row : second) {
      if (db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-03-01 00:00:00', 收款人 = '李华', 收款方式 = '现金' "
                  "WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL", {row}) == 1) {
        QMutexLocker l(&lock);
        collected.push_back(row);
      }
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  for (qint64 row : collected)
    EXPECT_TRUE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL", {row})) << row;
  for (const auto& [id, area] : list) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?", {id}), 3) << id;
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ZJ_CNY) FROM WYZJ WHERE 收费时段ID = ?", {id}), 3) << id;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

}  // namespace
