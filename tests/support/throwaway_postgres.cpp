/*
 * Sets up a private PostgreSQL server in a temporary folder and drives it through two channels:
 * pg_ctl processes for its life cycle, short libpq connections for SQL. The constructor finds the
 * binaries, prepares the folder, runs initdb and starts the server; the destructor stops it.
 * Holding commits runs in pairs: holdCommits() first, then cutOnceCommitted() or releaseCommits(),
 * with held_ recording that a release is still due. The fixture's SetUp() and TearDown() wrap this
 * around each test.
 */
#include "tests/support/throwaway_postgres.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kPort = 5432;  // only names the socket in the server's own folder
}

// Each step that fails sets why_ and returns with running_ still false, which is what available()
// reports.
ThrowawayPostgres::ThrowawayPostgres() {
  const QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  // Walks the names from the last back, so of 14 and 16 it tries 16 first; a folder without pg_ctl
  // is passed over.
  for (auto it = versions.rbegin(); it != versions.rend() && bin_.isEmpty(); ++it)
    if (QFileInfo::exists("/usr/lib/postgresql/" + *it + "/bin/pg_ctl")) bin_ = "/usr/lib/postgresql/" + *it + "/bin";
  if (bin_.isEmpty()) {
    why_ = "no PostgreSQL server binaries";
    return;
  }
  dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/ql_pgown_XXXXXX");
  if (!dir_->isValid()) {
    why_ = "no temporary folder";
    return;
  }
  const QByteArray path = dir_->path().toLocal8Bit();
  ::chmod(path.constData(), 0755);
  // initdb refuses to run as root.
  if (::geteuid() == 0) {
    const passwd* pw = ::getpwnam("postgres");
    if (!pw) {
      why_ = "running as root without a postgres user";
      return;
    }
    // Has to precede initdb, which then runs as postgres and creates its data folder inside this
    // one.
    if (::chown(path.constData(), pw->pw_uid, pw->pw_gid) != 0) {
      why_ = "cannot hand the folder to the postgres user";
      return;
    }
    asPostgres_ = true;
  }
  // Stays empty on the early returns above; the destructor takes a non-empty data_ to mean there
  // may be a server to stop.
  data_ = dir_->path() + "/data";
  if (!run(bin_ + "/initdb", {"-D", data_, "-N", "-A", "trust", "-E", "UTF8", "--locale=C.UTF-8", "-U", "postgres"}, 60000)) {
    why_ = "initdb failed";
    return;
  }
  running_ = start();
  if (!running_) why_ = "the server did not start";
}

// This body runs before the members are destroyed, so the server is stopped while dir_ still holds
// its files. Immediate mode skips the shutdown checkpoint, which data about to be deleted does not
// need.
ThrowawayPostgres::~ThrowawayPostgres() {
  if (!data_.isEmpty()) pgctl({"stop", "-m", "immediate"}, 15000);
}

ConnectionSpec ThrowawayPostgres::connection() const {
  ConnectionSpec c;
  c.engine = Engine::Postgres;
  c.server = dir_ ? dir_->path() + ":" + QString::number(kPort) : QString();
  c.user = "postgres";
  c.database = "postgres";
  return c;
}

bool ThrowawayPostgres::run(const QString& program, const QStringList& args, int timeoutMs) {
  QProcess p;
  if (asPostgres_) p.start("runuser", QStringList{"-u", "postgres", "--", program} + args);
  else p.start(program, args);
  // False also when the program could not be started, so a missing binary and a timeout both end
  // here.
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(2000);
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// With -w, pg_ctl returns once the server is up or down, so a true result means the change has
// taken place.
bool ThrowawayPostgres::pgctl(const QStringList& args, int timeoutMs) {
  return run(bin_ + "/pg_ctl", QStringList{"-D", data_, "-w"} + args, timeoutMs);
}

// The socket lies in this server's own folder and TCP is off, so several servers can share one
// port number. running_ is left alone here and in stop(): available() keeps telling how
// construction went.
bool ThrowawayPostgres::start() {
  const QString options = QString("-k %1 -p %2 -c listen_addresses='' -c fsync=off -c full_page_writes=off")
                              .arg(dir_->path())
                              .arg(kPort);
  return pgctl({"-l", dir_->path() + "/server.log", "-o", options, "start"});
}

bool ThrowawayPostgres::stop(const QString& mode) { return pgctl({"stop", "-m", mode}); }

bool ThrowawayPostgres::restart(const QString& mode) {
  const QString options = QString("-k %1 -p %2 -c listen_addresses='' -c fsync=off -c full_page_writes=off")
                              .arg(dir_->path())
                              .arg(kPort);
  return pgctl({"restart", "-m", mode, "-l", dir_->path() + "/server.log", "-o", options});
}

int ThrowawayPostgres::execute(const QString& sql) const {
  const QByteArray info = QString("host=%1 port=%2 user=postgres dbname=postgres connect_timeout=5")
                              .arg(dir_->path())
                              .arg(kPort)
                              .toUtf8();
  PGconn* c = PQconnectdb(info.constData());
  int rows = -1;
  if (PQstatus(c) == CONNECTION_OK) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const ExecStatusType st = PQresultStatus(r);
    // A SELECT that finds nothing and a command without a result set both give 0; -1 is left for
    // failures.
    if (st == PGRES_TUPLES_OK) rows = PQntuples(r);
    else if (st == PGRES_COMMAND_OK) rows = 0;
    PQclear(r);
  }
  PQfinish(c);
  return rows;
}

bool ThrowawayPostgres::executeUntilRow(const QString& sql, int timeoutMs) const {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    // A failed attempt (-1) is retried like an empty result, so polling can go on while the server
    // is restarting.
    if (execute(sql) > 0) return true;
    QThread::msleep(10);
  }
  return false;
}

bool ThrowawayPostgres::holdCommits(const Database& session) {
  // Created before the setting changes, or this statement's own commit could be left waiting.
  if (execute("CREATE TABLE IF NOT EXISTS public.探测 (x INT)") != 0) return false;
  // Set before the first change, so that TearDown() releases the commits even if a later step
  // fails.
  held_ = true;
  if (execute("ALTER SYSTEM SET synchronous_standby_names = 'nobody'") != 0) return false;
  if (execute("SELECT pg_reload_conf()") != 1) return false;
  // The setting takes effect for commits once the checkpointer has read it,
  // a moment after the sessions do: a probe commit that is still waiting
  // after 0.3 s (then cancelled) shows when.
  const QByteArray info =
      QString("host=%1 port=%2 user=postgres dbname=postgres").arg(dir_->path()).arg(kPort).toUtf8();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 10000) {
    PGconn* probe = PQconnectdb(info.constData());
    bool waited = false;
    // Sent without waiting for the answer; a blocking PQexec would hang on the very commit it is
    // meant to observe.
    if (PQstatus(probe) == CONNECTION_OK && PQsendQuery(probe, "INSERT INTO public.探测 VALUES (1)")) {
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 300 && PQconsumeInput(probe) && PQisBusy(probe)) QThread::msleep(5);
      waited = PQisBusy(probe);
      if (waited) {
        PGcancel* cancel = PQgetCancel(probe);
        char why[256];
        // Ends the wait, not the commit: the row stays. Without it, the loop that drains the
        // results would block.
        PQcancel(cancel, why, sizeof why);
        PQfreeCancel(cancel);
      }
      while (PGresult* r = PQgetResult(probe)) PQclear(r);
    }
    PQfinish(probe);
    // Each server process reloads the configuration on its own, so the probe's wait does not prove
    // that `session` has the setting too.
    if (waited && session.scalar("SHOW synchronous_standby_names").toString() == "nobody") return true;
    QThread::msleep(20);
  }
  return false;
}

bool ThrowawayPostgres::cutOnceCommitted(int pid) {
  // A session in the SyncRep wait has already committed locally and owes only the answer, so
  // ending it now loses the reply but keeps the data.
  const bool waiting = executeUntilRow(
      QString("SELECT 1 FROM pg_stat_activity WHERE pid = %1 AND wait_event = 'SyncRep'").arg(pid), 10000);
  if (waiting) execute(QString("SELECT pg_terminate_backend(%1)").arg(pid));
  // Done on a timeout as well, so a false result leaves no commits held.
  releaseCommits();
  return waiting;
}

void ThrowawayPostgres::releaseCommits() {
  execute("ALTER SYSTEM RESET synchronous_standby_names");
  execute("SELECT pg_reload_conf()");
  held_ = false;
}

ThrowawayPostgres* OwnPostgresTest::server = nullptr;

void OwnPostgresTest::SetUp() {
  if (!server->available()) GTEST_SKIP() << server->why().toStdString();
  ConnectionSpec c = server->connection();
  c.schema = schema_;
  QString error;
  db = Database::open(c, &error);
  ASSERT_TRUE(db.isOpen()) << error.toStdString();
  if (!tables_) return;
  // The server outlives the single test, so the schema may still hold what an earlier one left.
  db.exec("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
  db.exec("CREATE SCHEMA " + schema_);
  QStringList problems;
  tables_().ensure(db, &problems);
  ASSERT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
}

void OwnPostgresTest::TearDown() {
  // Joined first because the thread may still be using the server and changing held_; destroying a
  // joinable std::thread would also end the program.
  if (cutter.joinable()) cutter.join();
  if (server && server->available() && server->commitsHeld()) server->releaseCommits();
}
