// An exchange whose COMMIT landed on the server while its answer was lost
// with the connection: it is reported as recorded, on the number stored.
#include <gtest/gtest.h>

#include <thread>

#include "invoicing/exchange.h"
#include "tests/support/test_database.h"
#include "tests/support/throwaway_postgres.h"

using namespace exchange;

namespace {

// Uses a PostgreSQL server of its own because the test holds commits and cuts a connection.
class ExchangeOnOwnServer : public OwnPostgresTest {
 protected:
  ExchangeOnOwnServer() : OwnPostgresTest("huan", &TestDatabase::fullSchema) {}
};

TEST_F(ExchangeOnOwnServer, AnExchangeWhoseCommitAnswerIsLostIsReportedRecorded) {
  // Receipt SJ1 0002 of D01, exchanged for the free invoice FP1 0102.
  db.exec(
      "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 管理处, 收款方式) "
      "VALUES ('SJ1', '0002', 'D01', '2026-03-01 10:00:00', '甲公司', '01', '现金')");
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('FP1', '0102')");
  换票记录 r;
  r.来源 = 新票来源::选定号码;
  r.入库单编号 = "FP1";
  r.票据编号 = "0102";
  r.人 = {"D01", "张三", "现金", QDate(2026, 3, 10), true};
  r.付款人 = "甲公司";
  新票行 l;
  l.项目 = "物业费";
  l.摘要 = "202603";
  l.数量 = Money::fromInt(1);
  // The price includes tax: 1060 is 1000 net plus 60 at 6 %.
  l.单价 = l.金额 = Money::fromInt(1060);
  l.税率 = *Money::parse("0.06");
  l.税额 = Money::fromInt(60);
  l.不含税金额 = Money::fromInt(1000);
  l.收费项目代号 = "01";
  r.行 = {l};
  票据键 original;
  original.入库单编号 = "SJ1";
  original.票据编号 = "0002";
  r.原票 = {{original, false}};

  // The hold must stand before the exchange starts, or its COMMIT could be answered before the
  // cut.
  ASSERT_TRUE(server->holdCommits(db));
  const int pid = backend();
  bool cut = false;
  // The cut runs on its own thread because 记录换票 blocks in its COMMIT meanwhile.
  cutter = std::thread([pid, &cut] { cut = server->cutOnceCommitted(pid); });
  const 记录结果 done = 记录换票(db, r);
  // The join comes before cut is read, since the other thread writes that plain bool.
  cutter.join();
  ASSERT_TRUE(cut) << "the COMMIT was not cut";
  // A different backend shows that the session really was replaced.
  EXPECT_NE(backend(), pid);

  EXPECT_EQ(done.状态, 记录状态::已记录) << done.消息.toStdString();
  EXPECT_EQ(done.入库单编号, "FP1");
  EXPECT_EQ(done.票据编号, "0102");
  Query q = db.query("SELECT ID, 金额, 开票日期 FROM 票据 WHERE 入库单编号 = 'FP1' AND 票据编号 = '0102'");
  ASSERT_TRUE(q.next());
  // The ID returned must be that of the stored row, though the COMMIT's own answer never arrived.
  EXPECT_EQ(q.integer("ID"), done.ID);
  EXPECT_EQ(q.money("金额"), Money::fromInt(1060));
  EXPECT_FALSE(q.isNull("开票日期"));
  EXPECT_TRUE(db.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = 'SJ1' AND 票据编号 = '0002' AND 内换票据编号 = '0102'"));
  EXPECT_TRUE(db.exists("SELECT 1 FROM 票据开票数据 WHERE 票据ID = ?", {done.ID}));
}

}  // namespace
