// A generation whose COMMIT landed on the server while its answer was lost
// with the connection: it is reported as generated, with the rows that are
// stored (so the window pushes them), never as a failure to try again.
#include <gtest/gtest.h>

#include <thread>

#include "billing/receivable_generation.h"
#include "tests/support/test_database.h"
#include "tests/support/throwaway_postgres.h"

using namespace billing;

namespace {

class GenerationOnOwnServer : public OwnPostgresTest {
 protected:
  GenerationOnOwnServer() : OwnPostgresTest("sheng", &TestDatabase::fullSchema) {}
  // A per-day segment of 30.00 from 2023-01-15 to 2023-06-14, quarterly on
  // the 15th with a first month of its own, February waiving 10 days.
  qint64 segment() {
    return db.insert(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, "
        "按数量, 按面积, 按抄见数, 单价, 固定金额, 说明, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, "
        "首月独立) VALUES ('H1', '01', '租金', '2023-01-15 00:00:00', '2023-06-14 00:00:00', 1, 0, 0, 0, 0, 30, "
        "'按天', '2', '10', 3, 15, 10, 0.5, 1)",
        {}, "ID");
  }
};

TEST_F(GenerationOnOwnServer, ARegenerationWhoseCommitAnswerIsLostIsReportedWithItsRows) {
  const qint64 id = segment();
  const 生成结果 first = 生成应收帐(db, id, Money(), 2);
  ASSERT_EQ(first.状态, 生成状态::已生成);
  ASSERT_EQ(first.行.size(), 3u);
  const std::vector<qint64> pushed = 时段应收ID(db, id);
  db.exec("UPDATE 合同收费标准设置 SET 固定金额 = 40 WHERE ID = ?", {id});

  ASSERT_TRUE(server->holdCommits(db));
  const int pid = backend();
  bool cut = false;
  cutter = std::thread([pid, &cut] { cut = server->cutOnceCommitted(pid); });
  生成结果 r;
  try {
    r = 生成应收帐(db, id, Money(), 2, pushed);
  } catch (const DbError& e) {
    FAIL() << "a generation that landed was reported as failed: " << e.what();
  }
  cutter.join();
  ASSERT_TRUE(cut) << "the COMMIT was not cut";
  EXPECT_NE(backend(), pid);  // the session went on, reopened

  EXPECT_EQ(r.状态, 生成状态::已生成);
  EXPECT_EQ(r.删除ID, pushed);
  EXPECT_EQ(r.合计, Money::fromInt(5640));
  // What it reports is what is stored: the new rows, the old ones gone.
  std::vector<qint64> reported;
  for (const 生成行& g : r.行) reported.push_back(g.ZJ_ID);
  EXPECT_EQ(时段应收ID(db, id), reported);
  for (qint64 old : pushed) EXPECT_FALSE(db.exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {old})) << old;
  Query sum = db.query("SELECT SUM(ZJ_JE) AS s FROM WYZJ WHERE 收费时段ID = ?", {id});
  ASSERT_TRUE(sum.next());
  EXPECT_EQ(sum.money("s"), Money::fromInt(5640));
}

}  // namespace
