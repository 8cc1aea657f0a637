// A month closed on another workstation (or by a tool outside the program)
// while a collection is being recorded: the collection is refused, or the
// closing waits until it has landed; never a collection in a month closed
// before it committed.
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <memory>

#include "collection/posting.h"
#include "collection/tests/one_row_collection.h"
#include "collection/tests/posting_fixture.h"
#include "tests/support/books_check.h"

using namespace collection;
using posting_fixture::PostingFixture;

namespace {

const char* kClosing = "INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2026-02-28 00:00:00')";

class ClosingMeanwhile : public PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    rent = row("合同编号", "HT1", "01", "202602", "1000.00");
  }

  // Receipt RK1 0001 for the February rent, collected on 2026-02-10.
  收款记录 collection() { return one_row_collection::收款(rent, "RK1", "0001", Money::fromInt(1000)); }

  // A workstation of its own, on a thread of its own: runs `job` on its own
  // connection, after telling its server session's id (0 on SQLite).
  struct Workstation {
    std::unique_ptr<QThread> thread;
    std::atomic<int> pid{-1};
    std::atomic<bool> done{false};
    QString error;
  };
  void start(Workstation& w, std::function<void(const Database&)> job) {
    w.thread.reset(QThread::create([this, &w, job = std::move(job)] {
      QString error;
      Database db = Database::open(t.connection(), &error);
      try {
        if (!db.isOpen()) throw std::runtime_error(error.toStdString());
        w.pid = db.engine() == Engine::Postgres ? int(db.scalar("SELECT pg_backend_pid()").toLongLong()) : 0;
        job(db);
      } catch (const std::exception& e) {
        w.error = QString::fromUtf8(e.what());
        w.pid = 0;
      }
      w.done = true;
    }));
    w.thread->start();
    QElapsedTimer clock;
    clock.start();
    while (w.pid < 0 && clock.elapsed() < 10000) QThread::msleep(5);
  }
  // Whether the workstation's session is waiting for a lock another holds;
  // waits for it up to `ms`. On SQLite, where the engine does not tell, it
  // gives the workstation that long to get there and says true.
  bool waitsForALock(const Workstation& w, int ms = 5000) {
    if (t.engine() != Engine::Postgres) {
      QThread::msleep(400);
      return !w.done;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && !w.done) {
      if (t.db().exists("SELECT 1 FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'", {w.pid.load()}))
        return true;
      QThread::msleep(10);
    }
    return false;
  }

  bool collected() { return count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL", {rent}); }
  bool receiptTaken() {
    return count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 开票日期 IS NOT NULL");
  }

  qint64 rent = 0;
  const QDateTime now{QDate(2026, 2, 10), QTime(9, 30)};
};

// The closing is written and not yet committed when the collection begins;
// it commits while the collection waits. The collection sees it, and
// nothing of the collection is written.
TEST_F(ClosingMeanwhile, AClosingThatCommitsWhileTheCollectionBeginsRefusesIt) {
  Database closer = t.openSecond();
  auto closing = std::make_unique<Transaction>(closer);
  closer.exec(kClosing);
  Workstation desk;
  过账结果 result;
  start(desk, [&](const Database& db) { result = 记录收款(db, collection(), now); });
  // PostgreSQL: the collection waits for the closing's rows before it asks
  // (a plain read would not see them and go on). SQLite: its write
  // transaction waits for the closer's.
  const bool waited = waitsForALock(desk);
  closing->commit();
  closing.reset();
  desk.thread->wait();
  ASSERT_TRUE(desk.error.isEmpty()) << desk.error.toStdString();
  EXPECT_TRUE(waited) << "the collection did not wait for the closing being written";
  EXPECT_EQ(result.状态, 过账状态::已封帐) << result.消息.toStdString();
  EXPECT_EQ(result.消息, "该月已封帐,不能收款！");
  EXPECT_FALSE(collected());
  EXPECT_FALSE(receiptTaken());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  EXPECT_BOOKS_BALANCE(t.db());
}

// The collection has asked and goes on writing (held up here at its
// receivable row, which a third session keeps); a closing entered now, as
// a tool outside the program would enter it, waits until the collection
// has committed, so the collection lands in a month still open.
TEST_F(ClosingMeanwhile, AClosingEnteredWhileTheCollectionWritesWaitsForIt) {
  if (t.engine() != Engine::Postgres)
    GTEST_SKIP() << "SQLite: a write transaction holds the database from its first statement, so no closing is "
                    "entered while a collection is recorded (the test above shows the closing waited for)";
  Database holder = t.openSecond();
  auto holding = std::make_unique<Transaction>(holder);
  holder.exec("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ? FOR UPDATE", {rent});
  Workstation desk;
  过账结果 result;
  start(desk, [&](const Database& db) { result = 记录收款(db, collection(), now); });
  ASSERT_TRUE(waitsForALock(desk)) << "the collection did not reach its receivable row";
  Workstation tool;
  std::atomic<bool> closed{false};
  start(tool, [&](const Database& db) {
    db.exec(kClosing);
    closed = true;
  });
  const bool toolWaited = waitsForALock(tool);
  const bool closedBeforeTheCollection = closed && !desk.done;
  holding.reset();  // rolls back: the row is free again
  desk.thread->wait();
  tool.thread->wait();
  ASSERT_TRUE(desk.error.isEmpty()) << desk.error.toStdString();
  ASSERT_TRUE(tool.error.isEmpty()) << tool.error.toStdString();
  EXPECT_TRUE(toolWaited) << "the closing did not wait for the collection";
  EXPECT_FALSE(closedBeforeTheCollection) << "the month was closed while the collection went on";
  EXPECT_EQ(result.状态, 过账状态::已记录) << result.消息.toStdString();
  EXPECT_TRUE(collected());
  EXPECT_TRUE(closed);
  EXPECT_BOOKS_BALANCE(t.db());
  // After both, the month is closed for the next collection.
  const qint64 next = row("合同编号", "HT1", "02", "202602", "500.00");
  收款记录 c;
  c.部门编号 = "D01";
  c.收款日期 = QDate(2026, 2, 11);
  c.收款方式 = "现金";
  c.当前姓名 = "张明";
  c.应收 = {next};
  EXPECT_EQ(记录收款(t.db(), c, now).状态, 过账状态::已封帐);
}

}  // namespace
