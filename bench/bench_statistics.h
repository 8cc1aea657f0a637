// The planner statistics the benchmarks run under. SQLite plans from
// sqlite_stat1 once ANALYZE (or PRAGMA optimize) has written it, and the
// program itself never writes it, so a user's database usually has none: on
// the estate every SQLite benchmark program runs its benchmarks twice, once
// without sqlite_stat1 and once after ANALYZE (runBenchmarks in
// bench_main.h), each row of results named by its state. PostgreSQL keeps
// its statistics itself (autovacuum): there the fixtures are analysed and
// the benchmarks run once.
#pragma once

#include <QStringList>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/db/database.h"

enum class BenchStatistics { Analyzed, None };

// The state the fixtures are to be in now.
inline BenchStatistics& benchStatisticsState() {
  static BenchStatistics s = BenchStatistics::Analyzed;
  return s;
}

// The name part that tells the two rows of a benchmark apart.
inline std::string benchStatisticsSuffix(BenchStatistics s) {
  return s == BenchStatistics::None ? "/no_stat1" : "/analyzed";
}

namespace bench_detail {
// The fixtures' databases, which live to the end of the program.
inline std::vector<const Database*>& analysedDatabases() {
  static std::vector<const Database*> list;
  return list;
}

inline void applyStatistics(const Database& db, BenchStatistics s) {
  if (db.engine() == Engine::SQLite && s == BenchStatistics::None) {
    // A connection that drops the tables itself keeps planning from the
    // statistics it had read (after an ANALYZE of its own, as the estate
    // builder runs), however often it prepares a statement again. Dropped
    // through a second connection, they change the schema under the first,
    // which reads it afresh, without statistics, at its next statement; its
    // kept statements are prepared again.
    QString error;
    Database other = Database::open(db.connection(), &error);
    if (!other.isOpen()) throw std::runtime_error(("SQLite: " + error).toStdString());
    other.exec("DROP TABLE IF EXISTS sqlite_stat1");
    other.exec("DROP TABLE IF EXISTS sqlite_stat4");
    other.close();
    db.scalar("SELECT COUNT(*) FROM sqlite_master");
  } else if (db.engine() == Engine::Postgres) {
    // A bare ANALYZE reads every schema of the shared server (and waits for
    // their locks): the fixture's own tables only, as long as it takes.
    QStringList tables;
    Query q = db.query("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename");
    while (q.next()) tables << "\"" + q.text(0) + "\"";
    StatementTimeoutLift lift(db);
    if (!tables.isEmpty()) db.exec("ANALYZE " + tables.join(", "));
  } else {
    db.exec("ANALYZE");
  }
}
}  // namespace bench_detail

// Puts a fixture's database (one that lives to the end of the program) in
// the current state once its rows are written: analysed, or on SQLite
// without statistics in the first of the two runs. A fixture calls it where
// it would run ANALYZE.
inline void benchAnalyze(const Database& db) {
  auto& list = bench_detail::analysedDatabases();
  bool known = false;
  for (const Database* d : list) known = known || d == &db;
  if (!known) list.push_back(&db);
  bench_detail::applyStatistics(db, benchStatisticsState());
}

// Moves every fixture's database seen so far to state `s`; fixtures made
// later take it as they are made.
inline void benchSetStatistics(BenchStatistics s) {
  benchStatisticsState() = s;
  for (const Database* db : bench_detail::analysedDatabases()) bench_detail::applyStatistics(*db, s);
}
