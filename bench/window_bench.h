// The window benchmarks' side: the session a window reads (user 1001 of
// department D01), message boxes answered and kept (a window step that
// shows one measured something else), and the shared estate made ready for
// the windows when QL_BENCH_ESTATE=1: its contracts lease contracts that
// were approved and took effect (those the estate ended, ended too), its
// offices those of department D01, and user 1001's building scope the
// buildings of office E01.
#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "bench/bench_statistics.h"
#include "bench/estate.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/msgbox.h"

inline const QString kBenchUser = QStringLiteral("1001"), kBenchDepartment = QStringLiteral("D01");

// The session of user 1001 on the database; boxes are answered OK and kept.
inline QStringList& benchWindowBoxes() {
  static QStringList boxes;
  return boxes;
}
inline void benchWindowSession(const Database& db) {
  数据库连接 = db;
  // The session's connection goes with the application, before the program's
  // statics: let go after Qt's connection registry, it would crash the exit
  // and lose the benchmark's printed results.
  static const bool once = [] {
    qAddPostRoutine([] { 数据库连接 = Database(); });
    return true;
  }();
  (void)once;
  当前工号 = kBenchUser;
  当前部门编号 = kBenchDepartment;
  专项审核权限 = false;
  msgbox::setResponder([](const MsgBoxCall& c) {
    benchWindowBoxes() << c.text;
    return vbOK;
  });
}

// Marks the benchmark failed when a box was shown since the last call.
inline void benchNoBoxes(benchmark::State& state) {
  if (benchWindowBoxes().isEmpty()) return;
  static std::string text;
  text = "a message box was shown: " + benchWindowBoxes().join(" / ").toStdString();
  benchWindowBoxes().clear();
  state.SkipWithError(text.c_str());
}

// Reads every row and column of a query, as a list does; the number of rows.
inline qint64 benchDrain(Query q) {
  qint64 n = 0;
  while (q.next()) {
    for (int c = 0; c < q.columnCount(); ++c) benchmark::DoNotOptimize(q.value(c));
    ++n;
  }
  return n;
}

// The bare reads of a window's office list for user 1001: the department's
// commercial offices and the offices granted to the user. Returns the
// number of the department's offices.
inline qint64 benchBareOfficeList(const Database& db) {
  const qint64 offices = benchDrain(db.query(
      "SELECT s.GYD_DH, s.GYD_Name FROM 设置管理处 s INNER JOIN 职能部门对应管理项目设置 f ON f.管理处代号 = s.GYD_DH "
      "WHERE f.职能部门编号 = ? AND f.终止日期 IS NULL AND s.商用物业 = 1",
      {kBenchDepartment}));
  benchDrain(db.query("SELECT a.部门代号, a.部门名称, s.GYD_DH, s.GYD_Name, s.商用物业, s.GYD_DZ, s.GYD_TEL FROM 授权部门 a "
                      "INNER JOIN 设置管理处 s ON a.部门代号 = s.对应部门代号 WHERE a.工号 = ? AND a.应用名称 = 'dede' AND "
                      "s.终止日期 IS NULL",
                      {kBenchUser}));
  return offices;
}

// Makes the estate written into db ready for the windows (once per program).
inline void prepareEstateForWindows(const Database& db, const BenchEstate& e) {
  const auto ts = [&](const char* day) { return benchDateTime(db.engine(), QString("'%1 00:00:00'").arg(day)); };
  Transaction tx(db);
  db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('E1', '租赁合同')");
  db.exec("UPDATE 合同信息 SET 合同类型 = 'E1', 提交日期 = " + ts("2023-03-01") + ", 流转结束日期 = " + ts("2023-04-01") +
          ", 流转通过 = 1, 合同签订日期 = " + ts("2023-04-15") + ", 合同生效日期 = " + ts("2023-05-01") +
          ", 起租日期 = " + ts("2023-05-01") + ", 终止日期 = " + ts("2026-04-30") +
          ", 合同中止日期 = CASE WHEN 合同状态 = '已中止' THEN " + ts("2024-06-30") +
          " END WHERE 合同编号 LIKE 'ES%'");
  for (const QString& office : e.offices) {
    db.exec("UPDATE 设置管理处 SET 对应部门代号 = ? WHERE GYD_DH = ?", {kBenchDepartment, office});
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES (?, ?)", {kBenchDepartment, office});
  }
  db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) SELECT ?, L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY L_ID",
          {kBenchUser, e.offices[0]});
  tx.commit();
  benchAnalyze(db);
}
