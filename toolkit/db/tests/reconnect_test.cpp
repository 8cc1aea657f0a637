// A connection to a PostgreSQL server that restarts or cuts it: reopened
// with its settings before the next statement, one clear error for the
// statement that failed, no statement of a lost transaction run outside it,
// and a COMMIT whose answer was lost settled by asking the server.
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <atomic>
#include <optional>
#include <thread>

#include "tests/support/throwaway_postgres.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/database.h"

namespace {

class OwnServer : public OwnPostgresTest {
 protected:
  OwnServer() : OwnPostgresTest("werk") {}
  void SetUp() override {
    OwnPostgresTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db.exec("DROP TABLE IF EXISTS 行表");
    db.exec("CREATE TABLE 行表 (k INT PRIMARY KEY, v TEXT)");
  }
  int rows(const QString& where = "1 = 1") { return int(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 行表 WHERE " + where))); }

  // Expects `fn` to fail as a statement on a connection found lost.
  template <class F>
  void expectLost(F&& fn, const QString& text = kConnectionReopenedText) {
    try {
      fn();
      ADD_FAILURE() << "the statement ran on a lost connection";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.isConnectionLost()) << e.what();
      EXPECT_FALSE(e.isOutcomeUnknown());
      EXPECT_EQ(e.description(), text);
    }
  }
};

TEST_F(OwnServer, ARestartReopensTheSameConnectionWithItsOwnSettings) {
  for (const QString mode : {"fast", "immediate"}) {
    SCOPED_TRACE(mode.toStdString());
    db.setStatementTimeout(7);
    db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {1, mode});
    const int before = backend();
    {
      // A result read across the restart, and a kept prepared statement.
      Query held = db.query("SELECT k FROM 行表 WHERE k >= ?", {0});
      ASSERT_TRUE(held.next());
      const int reopened = db.reopenCount();
      ASSERT_TRUE(server->restart(mode));
      // Between transactions the lost connection is noticed before the next
      // statement, and the statement runs on the connection reopened.
      db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {2, mode});
      EXPECT_EQ(db.reopenCount(), reopened + 1);
      // The result of the old connection is gone, and says so.
      EXPECT_THROW(held.next(), DbError);
      // The same connection object, reopened: no new login.
      EXPECT_TRUE(db.isOpen());
      EXPECT_NE(backend(), before);
      EXPECT_EQ(db.scalar("SHOW statement_timeout").toString(), "7s");
      EXPECT_EQ(db.scalar("SHOW lock_timeout").toString(), "7s");
      EXPECT_EQ(db.scalar("SELECT current_schema()").toString(), "werk");
      // The old result is let go inside a transaction on the new
      // connection: it must not touch it (a DEALLOCATE of a statement the new
      // connection never had would abort the transaction).
      Transaction tx(db);
      db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {3, mode});
      held = Query(db.query("SELECT k FROM 行表 WHERE k = ?", {3}));
      db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {4, mode});
      tx.commit();
    }
    EXPECT_EQ(rows(), 4);
    // The statements kept before the restart were let go; the cache works on.
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 行表 WHERE k >= ?", {2})), 3);
    db.exec("DELETE FROM 行表");
  }
}

TEST_F(OwnServer, ALossInsideATransactionEndsItAndNothingOfItRunsOutside) {
  {
    Transaction tx(db);
    db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {10, QString("a")});
    ASSERT_TRUE(server->restart("immediate"));
    expectLost([&] { db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {11, QString("b")}); });
    // The transaction is gone with the connection: what follows in it is
    // refused, never run on the new connection on its own.
    expectLost([&] { db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {12, QString("c")}); });
    expectLost([&] { tx.commit(); });
  }
  EXPECT_EQ(rows(), 0);
  // The next save works on the same connection.
  {
    Transaction tx(db);
    db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {13, QString("d")});
    tx.commit();
  }
  EXPECT_EQ(rows("k = 13"), 1);
}

TEST_F(OwnServer, AConnectionThatCannotBeReopenedSaysSoAndIsTriedAgainLater) {
  // The reconnection's pauses (0.2, 0.5, 1, 2, 4 s) stop within the
  // statement time-out.
  db.setStatementTimeout(2);
  const int pid = backend();
  ASSERT_TRUE(server->stop("fast"));
  QElapsedTimer waited;
  waited.start();
  try {
    db.scalar("SELECT COUNT(*) FROM 行表");
    ADD_FAILURE() << "a statement ran without a server";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isConnectionLost());
    // The program's own words, once: the driver's account is for the log.
    EXPECT_EQ(e.description(), kReopenFailedText) << e.what();
  }
  EXPECT_GE(waited.elapsed(), 1500);  // asked again after 0.2, 0.5 and 1 s
  EXPECT_LT(waited.elapsed(), 3000);  // and not past the time-out
  // Still no server: the next statement tries again and fails the same way.
  EXPECT_THROW(db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {1, QString("x")}), DbError);
  ASSERT_TRUE(server->start());
  // Back: the next statement reopens first and runs.
  db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {1, QString("x")});
  EXPECT_EQ(rows(), 1);
  EXPECT_NE(backend(), pid);
}

TEST_F(OwnServer, ATerminatedSessionIsReopenedAndTheNextStatementWorks) {
  // Ended while a statement runs: that statement fails once, clearly.
  const int pid = backend();
  std::thread cut([pid] {
    if (server->executeUntilRow(QString("SELECT 1 FROM pg_stat_activity WHERE pid = %1 AND wait_event = 'PgSleep'").arg(pid), 10000))
      server->execute(QString("SELECT pg_terminate_backend(%1)").arg(pid));
  });
  expectLost([&] { db.exec("SELECT pg_sleep(5)"); });
  cut.join();
  db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {1, QString("x")});
  EXPECT_EQ(rows(), 1);
  // Ended while idle: the next statement runs on the reopened connection.
  const int second = backend();
  ASSERT_EQ(server->execute(QString("SELECT pg_terminate_backend(%1)").arg(second)), 1);
  ASSERT_TRUE(server->executeUntilRow(
      QString("SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = %1)").arg(second), 10000));
  // The server's goodbye reaches this side's socket a moment after the
  // session is gone from the server's list (on a busy machine, later still).
  QThread::msleep(300);
  db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {2, QString("y")});
  EXPECT_EQ(rows(), 2);
  EXPECT_NE(backend(), second);
}

// A numbered save right after the server went down: whether the server is
// already back (pg_ctl restart -m immediate waits for that) or still starting
// for a moment, the save reconnects and lands without telling the user of
// anything.
TEST_F(OwnServer, ASaveRightAfterAnImmediateRestartLandsWithoutAMessage) {
  struct Case {
    const char* name;
    int downMs;  // -1: pg_ctl restart; else stopped, started again after this long
  };
  for (const Case c : {Case{"restart", -1}, Case{"back after 0.4 s", 400}, Case{"back after 1.5 s", 1500}}) {
    SCOPED_TRACE(c.name);
    const int pid = backend();
    const int reopened = db.reopenCount();
    std::thread back;
    if (c.downMs < 0) {
      ASSERT_TRUE(server->restart("immediate"));
    } else {
      ASSERT_TRUE(server->stop("immediate"));
      back = std::thread([ms = c.downMs] {
        QThread::msleep(ms);
        server->start();
      });
    }
    const int k = 100 + db.reopenCount();
    try {
      NumberedTransaction tx(db);
      tx.describe("收款", "票据【B1】00000070", "已开票据查询");
      db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {k, QString(c.name)});
      tx.commit();
      EXPECT_FALSE(tx.recovered());
    } catch (const DbError& e) {
      ADD_FAILURE() << "the save after the restart failed: " << e.what();
    }
    if (back.joinable()) back.join();
    EXPECT_EQ(db.reopenCount(), reopened + 1);
    EXPECT_NE(backend(), pid);
    EXPECT_EQ(rows(QString("k = %1").arg(k)), 1);
  }
}

// ---- a COMMIT whose answer is lost ------------------------------------------

// Cuts the session of `db` while its COMMIT waits on the server, from
// another thread: `waitEvent` names what the COMMIT waits on; `cut` is run
// on the server then.
class CommitCut : public OwnServer {
 protected:
  void SetUp() override {
    OwnServer::SetUp();
    if (IsSkipped()) return;
    // A deferred check that takes its time at COMMIT.
    db.exec("CREATE OR REPLACE FUNCTION 慢检查() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN PERFORM pg_sleep(5); RETURN NULL; END $$");
    db.exec("CREATE CONSTRAINT TRIGGER 慢 AFTER INSERT ON 行表 DEFERRABLE INITIALLY DEFERRED "
            "FOR EACH ROW EXECUTE FUNCTION 慢检查()");
  }
  void cutWhile(const QString& waitEvent, std::function<void()> cut) {
    const int pid = backend();
    cutter = std::thread([=] {
      const bool waiting = server->executeUntilRow(
          QString("SELECT 1 FROM pg_stat_activity WHERE pid = %1 AND wait_event = '%2'").arg(pid).arg(waitEvent), 10000);
      if (waiting) cut();
    });
  }
  // Makes every COMMIT wait, once committed, for a standby that never comes.
  bool commitsWaitForAStandby() { return server->holdCommits(db); }
  void terminate() {
    const int pid = backend();
    cutWhile("PgSleep", [pid] { server->execute(QString("SELECT pg_terminate_backend(%1)").arg(pid)); });
  }
};

// A COMMIT that has committed and then waits for a standby that never
// comes: cut now, it has landed. Every save settles it, a numbered one and
// a plain one (a generation, an exchange) alike.
TEST_F(CommitCut, CommittedOnTheServerAlthoughTheAnswerWasLost) {
  db.exec("DROP TRIGGER 慢 ON 行表");
  for (const bool numbered : {true, false}) {
    SCOPED_TRACE(numbered ? "numbered" : "plain");
    db.exec("DELETE FROM 行表");
    ASSERT_TRUE(commitsWaitForAStandby());
    const int pid = backend();
    std::optional<Transaction> plain;
    std::optional<NumberedTransaction> document;
    Transaction& tx = numbered ? static_cast<Transaction&>(document.emplace(db)) : plain.emplace(db);
    if (numbered) tx.describe("收款", "票据【B1】00000061", "已开票据查询");
    db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {1, QString("landed")});
    db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {2, QString("landed")});
    cutter = std::thread([pid] { server->cutOnceCommitted(pid); });
    EXPECT_NO_THROW(tx.commit());
    EXPECT_TRUE(tx.recovered());
    cutter.join();
    EXPECT_NE(backend(), pid);
    EXPECT_EQ(rows("v = 'landed'"), 2);
  }
}

TEST_F(CommitCut, RolledBackOnTheServerIsReportedNotRecorded) {
  NumberedTransaction tx(db);
  tx.describe("收款", "票据【B1】00000062", "已开票据查询");
  db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {1, QString("lost")});
  terminate();
  try {
    tx.commit();
    ADD_FAILURE() << "a cut COMMIT reported as landed";
  } catch (const DbError& e) {
    // Known: not committed. The connection works again.
    EXPECT_TRUE(e.isConnectionLost());
    EXPECT_FALSE(e.isOutcomeUnknown());
    EXPECT_EQ(e.description(), kConnectionReopenedText);
  }
  EXPECT_FALSE(tx.recovered());
  EXPECT_EQ(rows(), 0);
}

// The server goes down while the COMMIT waits and is back 3 s later, within
// the reconnection's seconds: the save is settled by asking the server, as
// landed or as not recorded, never "cannot tell".
TEST_F(CommitCut, ACommitCutWhileTheServerIsDownForThreeSecondsIsSettled) {
  for (const bool landed : {true, false}) {
    SCOPED_TRACE(landed ? "committed before the cut" : "cut before committing");
    db.exec("DELETE FROM 行表");
    if (landed) {
      db.exec("ALTER TABLE 行表 DISABLE TRIGGER 慢");
      // The COMMIT has committed and written its record, and waits for a
      // standby that never comes.
      ASSERT_TRUE(commitsWaitForAStandby());
    } else {
      db.exec("ALTER TABLE 行表 ENABLE TRIGGER 慢");
    }
    const int pid = backend();
    std::atomic<qint64> upAtMs{0};
    QElapsedTimer clock;
    clock.start();
    NumberedTransaction tx(db);
    tx.describe("收款", "票据【B1】00000064", "已开票据查询");
    db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {1, QString("cut")});
    cutter = std::thread([&, pid] {
      const QString waitEvent = landed ? "SyncRep" : "PgSleep";
      if (!server->executeUntilRow(
              QString("SELECT 1 FROM pg_stat_activity WHERE pid = %1 AND wait_event = '%2'").arg(pid).arg(waitEvent), 10000))
        return;
      if (landed) server->execute("ALTER SYSTEM RESET synchronous_standby_names");
      server->stop("immediate");
      QThread::msleep(3000);
      server->start();
      upAtMs = clock.elapsed();
    });
    bool recorded = false, unknown = false;
    try {
      tx.commit();
      recorded = true;
      EXPECT_TRUE(tx.recovered());
    } catch (const DbError& e) {
      unknown = e.isOutcomeUnknown();
      EXPECT_TRUE(e.isConnectionLost()) << e.what();
      EXPECT_EQ(e.description(), kConnectionReopenedText) << e.what();
    }
    const qint64 answeredAtMs = clock.elapsed();
    cutter.join();
    EXPECT_FALSE(unknown) << "a COMMIT the server could tell about was reported as unknown";
    EXPECT_EQ(recorded, landed);
    // Settled once the server was back, not before.
    EXPECT_GE(answeredAtMs, upAtMs.load() - 1000);
    EXPECT_EQ(rows("v = 'cut'"), landed ? 1 : 0);
  }
}

TEST_F(CommitCut, NobodyToAskIsAnUnknownOutcomeThatNamesTheDocument) {
  // The server stays away longer than the reconnection's seconds.
  db.setStatementTimeout(2);
  NumberedTransaction tx(db);
  tx.describe("收款", "票据【B1】00000063", "已开票据查询");
  db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {1, QString("maybe")});
  const int pid = backend();
  cutWhile("PgSleep", [] { server->stop("immediate"); });
  try {
    tx.commit();
    ADD_FAILURE() << "a COMMIT without answer reported as landed";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isOutcomeUnknown());
    EXPECT_EQ(e.description(), NumberedTransaction::unknownText("收款", "票据【B1】00000063", "已开票据查询"));
    EXPECT_TRUE(e.description().contains("已开票据查询")) << e.what();
    EXPECT_TRUE(e.description().contains("票据【B1】00000063")) << e.what();
  }
  cutter.join();
  ASSERT_TRUE(server->start());
  // The same session goes on once the server is back.
  EXPECT_NE(backend(), pid);
  EXPECT_EQ(rows(), 0);
}

// ---- an error after the rows -------------------------------------------------

// PostgreSQL sends the rows an INSERT … RETURNING gives before the INSERT,
// outside a transaction, has committed: a key that arrived counts for
// nothing when the session ends before the commit. Each way the session
// ends while the commit waits in the deferred check: the insert is a lost
// connection, not a key of a row that is not there.
TEST_F(CommitCut, AnInsertWhoseSessionEndsAfterItsKeyArrivedIsALostConnectionNotAKey) {
  struct Case {
    const char* name;
    std::function<void(int pid)> end;
  };
  const Case cases[] = {
      {"immediate restart", [](int) { server->restart("immediate"); }},
      {"fast restart", [](int) { server->restart("fast"); }},
      {"session ended", [](int pid) { server->execute(QString("SELECT pg_terminate_backend(%1)").arg(pid)); }},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++k;
    const int pid = backend();
    const int reopened = db.reopenCount();
    cutWhile("PgSleep", [pid, end = c.end] { end(pid); });
    expectLost([&] { db.insert("INSERT INTO 行表 (k, v) VALUES (?, ?)", {k, QString(c.name)}, "k"); });
    cutter.join();
    EXPECT_EQ(db.reopenCount(), reopened + 1);
    EXPECT_EQ(rows(QString("k = %1").arg(k)), 0);
  }
  // The kept insert works on the reopened connection.
  db.exec("DROP TRIGGER 慢 ON 行表");
  EXPECT_EQ(db.insert("INSERT INTO 行表 (k, v) VALUES (?, ?)", {10, QString("after")}, "k"), 10);
  EXPECT_EQ(rows(), 1);
}

// The same insert cut once it has committed, its answer lost: settled by
// asking the server, it gives its key, and the row is there once.
TEST_F(CommitCut, AnInsertCutOnceCommittedGivesItsKey) {
  db.exec("DROP TRIGGER 慢 ON 行表");
  ASSERT_TRUE(commitsWaitForAStandby());
  const int pid = backend();
  cutter = std::thread([pid] { server->cutOnceCommitted(pid); });
  qint64 key = 0;
  EXPECT_NO_THROW(key = db.insert("INSERT INTO 行表 (k, v) VALUES (?, ?)", {7, QString("landed")}, "k"));
  cutter.join();
  EXPECT_EQ(key, 7);
  EXPECT_NE(backend(), pid);
  EXPECT_EQ(rows("v = 'landed'"), 1);
}

// A write refused by its deferred check after its keys arrived, outside a
// transaction: an error, whichever way the keys are read, and the
// connection (with its kept statements) works on.
TEST_F(OwnServer, AWriteRefusedAtItsCommitAfterItsKeysArrivedIsAnErrorNotAKey) {
  db.exec(
      "CREATE OR REPLACE FUNCTION 提交检查() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF NEW.v = 'refused' THEN RAISE EXCEPTION 'refused at commit' USING ERRCODE = '23514'; END IF; "
      "RETURN NULL; END $$");
  db.exec(
      "CREATE CONSTRAINT TRIGGER 提交 AFTER INSERT ON 行表 DEFERRABLE INITIALLY DEFERRED "
      "FOR EACH ROW EXECUTE FUNCTION 提交检查()");
  const std::pair<const char*, std::function<void()>> writes[] = {
      {"insert",
       [&] {
         db.insert("INSERT INTO 行表 (k, v) VALUES (?, ?)", {1, QString("refused")}, "k");
       }},
      {"keys of several rows",
       [&] {
         insertRowsReturningKeys(db, "行表", {"k", "v"}, {{2, QString("fine")}, {3, QString("refused")}}, "k", {0});
       }},
      {"rows read to their end",
       [&] {
         Query q = db.query("INSERT INTO 行表 (k, v) VALUES (?, ?) RETURNING k", {4, QString("refused")});
         while (q.next()) {
         }
       }},
  };
  auto prepared = [&] { return int(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM pg_prepared_statements"))); };
  const int before = prepared();
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    for (int run = 0; run < 2; ++run) {  // twice: nothing of the first failure is left to the second
      try {
        write();
        ADD_FAILURE() << "keys of rows the commit refused";
      } catch (const DbError& e) {
        EXPECT_FALSE(e.isConnectionLost()) << e.what();
        EXPECT_EQ(e.nativeCode(), "23514") << e.what();
      }
      EXPECT_EQ(rows(), 0);
    }
  }
  EXPECT_EQ(db.insert("INSERT INTO 行表 (k, v) VALUES (?, ?)", {5, QString("fine")}, "k"), 5);
  EXPECT_EQ(rows(), 1);
  // The failed statements were freed; the last insert is kept for reuse.
  EXPECT_EQ(prepared(), before + 1);
}

// A read that the server ends with an error after its first rows is an
// error, not a shorter list, in a transaction too (which is then let go, and
// the connection works on).
TEST_F(OwnServer, AReadCutShortByAnErrorIsAnErrorNotAShorterList) {
  const QString cutShort = "SELECT g, 10 / (3 - g) FROM generate_series(1, 5) AS g";
  for (const bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction);
    std::optional<Transaction> tx;
    if (inTransaction) tx.emplace(db);
    Query q = db.query(cutShort);
    int read = 0;
    try {
      while (q.next()) ++read;
      ADD_FAILURE() << read << " rows read without an error";
    } catch (const DbError& e) {
      EXPECT_FALSE(e.isConnectionLost()) << e.what();
      EXPECT_EQ(e.nativeCode(), "22012") << e.what();
    }
    EXPECT_EQ(read, 2);
    tx.reset();
    db.exec("INSERT INTO 行表 (k, v) VALUES (?, ?)", {inTransaction ? 2 : 1, QString("after")});
  }
  EXPECT_EQ(rows(), 2);
}

}  // namespace
