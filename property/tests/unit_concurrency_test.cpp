// Two workstations doing the same change to units or to a building scope at
// the same moment, each on its own connection: one result, a clear refusal
// for the other, and the rows counted afterwards.
#include <gtest/gtest.h>

#include <QMutex>
#include <QThread>
#include <functional>
#include <latch>
#include <memory>

#include "property/building_scope.h"
#include "property/tests/unit_fixture.h"
#include "property/unit_records.h"
#include "property/unit_split_merge.h"
#include "tests/support/test_database.h"

using namespace property;
using namespace unit_fixture;

namespace {

constexpr int kRounds = 12;

// What one workstation's attempt ended in.
enum class Outcome { Done, Refused, Failed };

struct Result {
  Outcome outcome = Outcome::Failed;
  单元写入拒绝::原因 why = 单元写入拒绝::编号已存在;
  QString error;
};

// Runs `work` on two connections of their own at once (both start together
// once connected) and returns what each attempt ended in.
std::array<Result, 2> atOnce(const TestDatabase& t, const std::function<void(Database&, int)>& work) {
  const ConnectionSpec target = t.connection();
  std::array<Result, 2> results;
  std::latch ready(2);
  auto worker = [&](int i) {
    QString err;
    Database db = Database::open(target, &err);
    ready.arrive_and_wait();
    Result& r = results[size_t(i)];
    try {
      if (!db.isOpen()) throw std::runtime_error(err.toStdString());
      work(db, i);
      r.outcome = Outcome::Done;
    } catch (const 单元写入拒绝& e) {
      r.outcome = Outcome::Refused;
      r.why = e.why();
    } catch (const DbError& e) {
      r.error = e.description();
    } catch (const std::exception& e) {
      r.error = QString::fromUtf8(e.what());
    }
  };
  std::unique_ptr<QThread> a(QThread::create(worker, 0));
  std::unique_ptr<QThread> b(QThread::create(worker, 1));
  a->start();
  b->start();
  a->wait();
  b->wait();
  return results;
}

// One attempt done and the other refused for the given reason; never an
// engine error.
void expectOneDoneOneRefused(const std::array<Result, 2>& r, 单元写入拒绝::原因 why, int round) {
  for (const Result& x : r) EXPECT_TRUE(x.error.isEmpty()) << "round " << round << ": " << x.error.toStdString();
  const int done = int(r[0].outcome == Outcome::Done) + int(r[1].outcome == Outcome::Done);
  const int refused = int(r[0].outcome == Outcome::Refused) + int(r[1].outcome == Outcome::Refused);
  EXPECT_EQ(done, 1) << "round " << round;
  EXPECT_EQ(refused, 1) << "round " << round;
  for (const Result& x : r)
    if (x.outcome == Outcome::Refused) { EXPECT_EQ(x.why, why) << "round " << round; }
}

qint64 count(Database& db, const QString& sql, const QVariantList& p = {}) {
  return dbvalue::integer(db.scalar(sql, p));
}

}  // namespace

TEST(UnitConcurrency, TwoWorkstationsAddingTheSameNumberGetOneCurrentUnit) {
  TestDatabase t;
  const qint32 b = building(t.db(), "01", "A1", "一号楼");
  for (int round = 0; round < kRounds; ++round) {
    const QString number = QString("C%1").arg(round);
    const auto r = atOnce(t, [&](Database& db, int) {
      单元输入 u;
      u.L_ID = b;
      u.室 = number;
      u.层次 = "1";
      u.建筑面积 = Money::fromInt(50);
      u.设置日期 = QDate(2024, 1, 1);
      u.状态 = "可出租";
      新增单元(db, u);
    });
    expectOneDoneOneRefused(r, 单元写入拒绝::编号已存在, round);
    EXPECT_EQ(count(t.db(), "SELECT COUNT(*) FROM 室表 WHERE L_ID = ? AND 室 = ? AND 结束日期 IS NULL", {b, number}), 1);
  }
  // Every unit written has exactly its one status row: the refused save left nothing.
  EXPECT_EQ(count(t.db(), "SELECT COUNT(*) FROM 单元出租状态"), kRounds);
}

TEST(UnitConcurrency, TwoWorkstationsSplittingTheSameUnitSplitItOnce) {
  TestDatabase t;
  Database& db0 = t.db();
  const qint32 b = building(db0, "01", "A1", "一号楼");
  owner(db0, "Y1", "业主甲");
  for (int round = 0; round < kRounds; ++round) {
    const QString old = QString("S%1").arg(round);
    const qint32 id = unit(db0, b, old, "3", "100");
    holding(db0, id, "Y1", none(), "100");
    const auto r = atOnce(t, [&](Database& db, int i) {
      单元拆分 s;
      s.楼域 = b;
      s.旧单元ID = id;
      s.旧室 = old;
      s.业主编号 = "Y1";
      s.层次 = "3";
      s.拆分日期 = today();
      // Each workstation names its own new units.
      s.新单元 = {{old + QString("-%1A").arg(i), Money::fromInt(50)}, {old + QString("-%1B").arg(i), Money::fromInt(50)}};
      执行单元拆分(db, s);
    });
    expectOneDoneOneRefused(r, 单元写入拒绝::单元已变更, round);
    const QString like = old + "-%";
    EXPECT_EQ(count(db0, "SELECT COUNT(*) FROM 室表 WHERE 室 LIKE ? AND 结束日期 IS NULL", {like}), 2);
    EXPECT_EQ(Money::fromVariant(db0.scalar("SELECT SUM(建筑面积) FROM 室表 WHERE 室 LIKE ? AND 结束日期 IS NULL", {like})),
              Money::fromInt(100));
    EXPECT_EQ(count(db0, "SELECT COUNT(*) FROM 业主产业 WHERE 中止日期 IS NULL AND 备注 = ?", {"拆分自 " + old}), 2);
  }
}

TEST(UnitConcurrency, TwoWorkstationsMergingTheSameUnitsMergeThemOnce) {
  TestDatabase t;
  Database& db0 = t.db();
  const qint32 b = building(db0, "01", "A1", "一号楼");
  for (int round = 0; round < kRounds; ++round) {
    const QString n1 = QString("M%1a").arg(round), n2 = QString("M%1b").arg(round);
    const qint32 u1 = unit(db0, b, n1, "1", "30");
    const qint32 u2 = unit(db0, b, n2, "1", "20");
    const auto r = atOnce(t, [&](Database& db, int i) {
      单元合并 m;
      m.楼域 = b;
      m.新室 = QString("M%1-%2").arg(round).arg(i);
      m.面积 = Money::fromInt(50);
      m.合并日期 = today();
      m.旧单元 = {{u1, n1}, {u2, n2}};
      m.今天 = today();
      执行单元合并(db, m);
    });
    expectOneDoneOneRefused(r, 单元写入拒绝::单元已变更, round);
    EXPECT_EQ(count(db0, "SELECT COUNT(*) FROM 室表 WHERE 室 IN (?, ?) AND 结束日期 IS NULL",
                    {QString("M%1-0").arg(round), QString("M%1-1").arg(round)}),
              1);
    EXPECT_EQ(count(db0, "SELECT COUNT(*) FROM 室表 WHERE S_ID IN (?, ?) AND 结束日期 IS NULL", {u1, u2}), 0);
  }
}

TEST(ScopeConcurrency, TwoWorkstationsSavingTheSameScopeStoreEachBuildingOnce) {
  TestDatabase t;
  Database& db0 = t.db();
  std::vector<楼域勾选> ticks;
  for (int i = 1; i <= 6; ++i) {
    const qint32 b = building(db0, "01", QString("A%1").arg(i), QString("中心路%1号").arg(i));
    ticks.push_back({b, "01", "晴廊中心", QString("中心路%1号").arg(i)});
  }
  for (int round = 0; round < kRounds; ++round) {
    db0.exec("DELETE FROM 楼域范围设置");
    QStringList errors;
    QMutex lock;
    const auto r = atOnce(t, [&](Database& db, int) {
      try {
        保存员工楼域范围(db, "1002", "李华", ticks, QDate(2024, 1, 1));
      } catch (const DbError& e) {
        QMutexLocker l(&lock);
        errors << e.description();
        throw;
      }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    for (const Result& x : r) EXPECT_EQ(x.outcome, Outcome::Done) << "round " << round << ": " << x.error.toStdString();
    EXPECT_EQ(count(db0, "SELECT COUNT(*) FROM 楼域范围设置 WHERE 工号 = '1002'"), qint64(ticks.size())) << round;
    EXPECT_EQ(count(db0, "SELECT COUNT(DISTINCT L_ID) FROM 楼域范围设置 WHERE 工号 = '1002'"), qint64(ticks.size()));
  }
}
