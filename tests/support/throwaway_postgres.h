// A PostgreSQL server of a test's own, in a temporary folder, that the test
// may stop, restart and cut connections of (the shared test server cannot be
// restarted while other tests run on it). Unix socket only, no fsync.
// Run as root, the server runs as the "postgres" user.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <thread>

#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"

class ThrowawayPostgres {
 public:
  // Creates and starts the server; available() is false (and why() says
  // why) when no PostgreSQL binaries are found or the server does not start.
  ThrowawayPostgres();
  ~ThrowawayPostgres();
  ThrowawayPostgres(const ThrowawayPostgres&) = delete;
  ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

  bool available() const { return running_; }
  const QString& why() const { return why_; }
  ConnectionSpec connection() const;

  // pg_ctl restart with the given shutdown mode ("fast", "immediate").
  bool restart(const QString& mode);
  bool stop(const QString& mode);
  bool start();

  // Runs one statement on a short connection of its own through libpq, so
  // from any thread; the number of rows it returned, -1 on failure.
  int execute(const QString& sql) const;
  // Runs `sql` every 10 ms until it returns a row; false after timeoutMs.
  bool executeUntilRow(const QString& sql, int timeoutMs) const;

  // Losing the answer to a COMMIT that has landed: holdCommits() makes
  // every COMMIT, once committed, wait for a standby that never comes
  // (synchronous_standby_names); true once a probe commit is seen waiting
  // and `session` (a connection to this server) sees the setting.
  // cutOnceCommitted(pid) then waits (up to 10 s) for session `pid`'s COMMIT
  // to be waiting so, ends the session and lets commits go again; true when
  // it cut. releaseCommits() lets commits go without cutting.
  bool holdCommits(const Database& session);
  bool cutOnceCommitted(int pid);
  void releaseCommits();
  bool commitsHeld() const { return held_; }

 private:
  bool pgctl(const QStringList& args, int timeoutMs = 30000);
  bool run(const QString& program, const QStringList& args, int timeoutMs);

  QString bin_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString data_;
  bool asPostgres_ = false;
  bool running_ = false;
  std::atomic<bool> held_{false};
  QString why_;
};

// Tests on a throwaway server: one server per test suite, and a connection
// `db` to it working in the schema given, opened for each test; with
// `tables`, the schema is made afresh with those tables for each test.
// Skipped where no server can be had.
class OwnPostgresTest : public ::testing::Test {
 protected:
  explicit OwnPostgresTest(QString schema, const Schema& (*tables)() = nullptr)
      : schema_(std::move(schema)), tables_(tables) {}
  static void SetUpTestSuite() { server = new ThrowawayPostgres; }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override;
  // Waits for `cutter`, and lets commits go again when the test held them.
  void TearDown() override;
  int backend() { return int(dbvalue::integer(db.scalar("SELECT pg_backend_pid()"))); }

  static ThrowawayPostgres* server;
  Database db;
  std::thread cutter;  // a thread of the test's that cuts the session meanwhile

 private:
  QString schema_;
  const Schema& (*tables_)();
};
