// Collections while the shared server restarts under them: every outcome the
// cashier is told matches what the database holds, and the session goes on
// without a new login. The month check with the connection gone is an error,
// never "该月已封帐".
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <atomic>
#include <iostream>
#include <thread>

#include "collection/posting.h"
#include "collection/tests/one_row_collection.h"
#include "common/month_closing_check.h"
#include "tests/support/test_database.h"
#include "tests/support/throwaway_postgres.h"

using namespace collection;

namespace {

class CollectionsOnOwnServer : public OwnPostgresTest {
 protected:
  CollectionsOnOwnServer() : OwnPostgresTest("shou", &TestDatabase::fullSchema) {}

  // An open receivable and a free receipt number for collection `i`.
  std::pair<qint64, QString> prepare(int i) {
    const QString number = QString::number(i).rightJustified(8, '0');
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {number});
    return {插入测试应收行(db, "202601"), number};
  }
  收款记录 collection(qint64 row, const QString& number) {
    return one_row_collection::收款(row, "B1", number, Money::fromInt(100));
  }
  // Whether collection (row, number) is in the database, whole: the receipt
  // issued and the row paid on it; or not at all.
  enum class Held { Whole, None, Part };
  Held held(qint64 row, const QString& number) {
    const bool issued = db.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = ? AND 开票日期 IS NOT NULL", {number});
    const bool lines = db.exists("SELECT 1 FROM 票据开票数据 WHERE 入库单编号 = 'B1' AND 票据编号 = ?", {number});
    const bool paid = db.exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL AND 发票号码 = ?", {row, number});
    if (issued && lines && paid) return Held::Whole;
    if (!issued && !lines && !paid) return Held::None;
    return Held::Part;
  }
};

TEST_F(CollectionsOnOwnServer, RestartsDuringALoopOfCollectionsLeaveEveryReportTrue) {
  const QDateTime now(QDate(2026, 2, 10), QTime(9, 0));
  struct Attempt {
    qint64 row;
    QString number;
    过账结果 result;
  };
  std::vector<Attempt> attempts;
  int i = 0;
  int lostSeen = 0;  // statements that met a lost connection, set-up included
  for (const QString mode : {"fast", "immediate"}) {
    SCOPED_TRACE(mode.toStdString());
    // The restart comes from outside, at a moment the loop does not choose.
    const int reopened = db.reopenCount();
    std::atomic<bool> restarted{false};
    std::thread restart([&] {
      QThread::msleep(150);
      server->restart(mode);
      restarted = true;
    });
    int afterwards = 0;
    QElapsedTimer clock;
    clock.start();
    while ((!restarted || afterwards < 10) && clock.elapsed() < 20000) {
      const bool back = restarted;
      auto [row, number] = [&] {
        // Setting up the next collection may meet the restart too.
        for (;;) {
          try {
            return prepare(++i);
          } catch (const DbError& e) {
            EXPECT_TRUE(e.isConnectionLost()) << e.what();
            ++lostSeen;
            QThread::msleep(20);
          }
        }
      }();
      const 过账结果 r = 记录收款(db, collection(row, number), now);
      attempts.push_back({row, number, r});
      if (r.状态 != 过账状态::已记录) ++lostSeen;
      if (back && r.状态 == 过账状态::已记录) ++afterwards;
      if (r.状态 != 过账状态::已记录) QThread::msleep(20);  // the cashier reads the message
    }
    restart.join();
    EXPECT_GE(afterwards, 10) << "collections stopped working after the restart";
    // The restart did meet the session: in a statement, or found before
    // the next one and reopened at once.
    EXPECT_GT(db.reopenCount(), reopened);
  }
  int recorded = 0, refused = 0, unknown = 0;
  for (const Attempt& a : attempts) {
    SCOPED_TRACE((a.number + " " + a.result.消息).toStdString());
    const Held h = held(a.row, a.number);
    EXPECT_NE(h, Held::Part);
    switch (a.result.状态) {
      case 过账状态::已记录:
        ++recorded;
        EXPECT_EQ(h, Held::Whole);
        break;
      case 过账状态::结果不明:
        ++unknown;
        EXPECT_TRUE(a.result.消息.contains("已开票据查询"));
        break;
      case 过账状态::数据库错误:
        ++refused;
        EXPECT_EQ(h, Held::None);
        EXPECT_TRUE(a.result.消息.contains("与数据库服务器的连接")) << a.result.消息.toStdString();
        break;
      default:
        // Never "该月已封帐" or another refusal for a lost connection.
        ADD_FAILURE() << "unexpected outcome " << int(a.result.状态) << ", collection held " << int(h);
    }
  }
  EXPECT_LE(unknown, 2);
  EXPECT_LE(unknown, lostSeen);
  // The next collection on the same session works.
  auto [row, number] = prepare(++i);
  const 过账结果 last = 记录收款(db, collection(row, number), now);
  EXPECT_EQ(last.状态, 过账状态::已记录) << last.消息.toStdString();
  EXPECT_TRUE(last.消息.isEmpty());
  EXPECT_EQ(held(row, number), Held::Whole);
  std::cout << recorded << " recorded, " << refused << " refused, " << unknown << " unknown\n";
}

// Another workstation holds the month table while the session is ended
// from the server: the statement waiting for it meets the lost connection.
TEST_F(CollectionsOnOwnServer, TheMonthCheckWithTheConnectionGoneIsAnErrorNotClosed) {
  ConnectionSpec c = server->connection();
  c.schema = "shou";
  QString error;
  Database other = Database::open(c, &error);
  ASSERT_TRUE(other.isOpen()) << error.toStdString();
  auto cutWhileWaiting = [&](const std::function<void()>& statement) {
    Transaction holding(other);
    other.exec("LOCK TABLE 封帐 IN ACCESS EXCLUSIVE MODE");
    const int pid = backend();
    std::thread cut([pid] {
      if (server->executeUntilRow(
              QString("SELECT 1 FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'").arg(pid), 10000))
        server->execute(QString("SELECT pg_terminate_backend(%1)").arg(pid));
    });
    statement();
    cut.join();
  };
  cutWhileWaiting([&] {
    try {
      封帐日期检查(db, "D01", QDate(2026, 2, 10));
      ADD_FAILURE() << "the check answered on a lost connection";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.isConnectionLost());
      EXPECT_EQ(e.description(), kConnectionReopenedText);
    }
  });
  EXPECT_TRUE(封帐日期检查(db, "D01", QDate(2026, 2, 10)));

  // A collection that meets the lost connection at its month check says so.
  auto [row, number] = prepare(1);
  cutWhileWaiting([&, row = row, number = number] {
    const 过账结果 r = 记录收款(db, collection(row, number), QDateTime(QDate(2026, 2, 10), QTime(9, 0)));
    EXPECT_EQ(r.状态, 过账状态::数据库错误);
    EXPECT_EQ(r.消息, "收款未记录：" + kConnectionReopenedText);
  });
  EXPECT_EQ(held(row, number), Held::None);
}

// The server restarted between two collections, and is still starting for
// a moment when the next one begins: that collection waits for it and is
// recorded, with nothing to tell the cashier.
TEST_F(CollectionsOnOwnServer, ACollectionRightAfterAnImmediateRestartIsRecordedWithoutAMessage) {
  const QDateTime now(QDate(2026, 2, 10), QTime(9, 0));
  for (const int downMs : {-1, 400}) {
    SCOPED_TRACE(downMs);
    auto [row, number] = prepare(10 + downMs);
    const int pid = backend();
    std::thread back;
    if (downMs < 0) {
      ASSERT_TRUE(server->restart("immediate"));
    } else {
      ASSERT_TRUE(server->stop("immediate"));
      back = std::thread([downMs] {
        QThread::msleep(downMs);
        server->start();
      });
    }
    const 过账结果 r = 记录收款(db, collection(row, number), now);
    if (back.joinable()) back.join();
    EXPECT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
    EXPECT_TRUE(r.消息.isEmpty()) << r.消息.toStdString();
    EXPECT_EQ(held(row, number), Held::Whole);
    EXPECT_NE(backend(), pid);
  }
}

}  // namespace
