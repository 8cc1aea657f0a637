// Rows of the property register for the map, split and merge tests.
#pragma once

#include <QDate>
#include <QVariant>

#include "toolkit/db/database.h"
#include "toolkit/clock/clock.h"

namespace unit_fixture {

// Writes test rows straight into the register tables with plain SQL, each helper filling one kind
// of record with just the columns it takes. Dates are offsets from the clock's current day, so a
// test that fixes the clock must do so before adding rows. Buildings come first, since a unit
// needs the id its building returned, and statuses, holdings and contract lines need the unit's id
// in turn. A scoped guard at the end makes writes to a chosen table fail.
inline QDate today() { return Clock::today(); }
inline QVariant day(int offset) { return QVariant(today().addDays(offset)); }
inline QVariant none() { return QVariant(); }

// An office; served tells whether department D01 (the test clerk's) works
// on it.
inline void office(Database& db, const QString& code, const QString& name, bool commercial = true,
                   bool served = true) {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES (?, ?, ?)", {code, name, commercial ? 1 : 0});
  if (served) db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', ?)", {code});
}

// A row of 业主属性 or 客户属性 with its colour number.
inline void attribute(Database& db, const QString& table, const QString& code, const QString& name, qint64 colour) {
  // The table name is joined into the SQL because a placeholder can bind values but not
  // identifiers.
  db.exec("INSERT INTO " + table + " (编号, 性质, 颜色) VALUES (?, ?, ?)", {code, name, colour});
}

inline qint32 building(Database& db, const QString& office, const QString& number, const QString& address,
                       const QVariant& start = {}, const QVariant& end = {}) {
  return qint32(db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 开始日期, 终止日期) VALUES (?, ?, ?, ?, ?)",
                          {office, number, address, start, end}, "L_ID"));
}

// Returns the generated S_ID for the rows that refer to this unit. Dates left out are stored as
// NULL, which leaves the unit without a start, end or renovation day.
inline qint32 unit(Database& db, qint32 building, const QString& number, const QVariant& floor, const QString& area,
                   const QVariant& start = {}, const QVariant& end = {}, const QVariant& renovation = {}) {
  return qint32(db.insert(
      "INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 结束日期, 装修日期) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {building, number, floor, area, start, end, renovation}, "S_ID"));
}

// The default start is worked out at each call: with the clock at 2027-03-31, day(-30) gives
// 2027-03-01.
inline void status(Database& db, qint32 unit, const QString& state, const QVariant& from = day(-30),
                   const QVariant& to = {}) {
  db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES (?, ?, ?, ?)", {unit, from, to, state});
}

inline void owner(Database& db, const QString& code, const QString& name, const QString& attribute = {}) {
  // An empty attribute is stored as NULL, not as empty text.
  db.exec("INSERT INTO 业主信息 (业主编号, 业主姓名, 业主属性) VALUES (?, ?, ?)",
          {code, name, attribute.isEmpty() ? QVariant() : QVariant(attribute)});
}

inline void holding(Database& db, qint32 unit, const QString& owner, const QVariant& end = {},
                    const QString& area = "0") {
  db.exec("INSERT INTO 业主产业 (S_ID, 业主编号, 起始日期, 中止日期, 面积) VALUES (?, ?, ?, ?, ?)",
          {unit, owner, day(-100), end, area});
}

inline void customer(Database& db, const QString& code, const QString& name) {
  db.exec("INSERT INTO 客户信息 (客户编号, 客户名称) VALUES (?, ?)", {code, name});
}

// A contract of the customer with one line for the unit.
inline void tenant(Database& db, qint32 unit, const QString& customer, const QVariant& from = day(-10),
                   const QVariant& to = {}) {
  // Counts across calls so that two contracts on one unit get different numbers, such as HT5-1 and
  // then HT5-2 for unit 5.
  static int serial = 0;
  const qint64 contract = db.insert("INSERT INTO 合同信息 (合同编号, 客户编号) VALUES (?, ?)",
                                    {QString("HT%1-%2").arg(unit).arg(++serial), customer});
  db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)",
          {contract, unit, from, to});
}

inline void scope(Database& db, const QString& user, qint32 building) {
  db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES (?, ?)", {user, building});
}

// Makes every insert into a table fail until it goes out of scope.
class FailingInserts {
 public:
  // The trigger name is fixed, so two of these must not be alive on the same table at once.
  FailingInserts(Database& db, const QString& table) : db_(db), table_(table) {
    if (db.engine() == Engine::SQLite) {
      db.exec("CREATE TRIGGER fail_inserts BEFORE INSERT ON " + table + " BEGIN SELECT RAISE(ABORT, '拒绝写入'); END");
    } else {
      // A PostgreSQL trigger can only call a function, so the function has to exist first.
      db.exec("CREATE OR REPLACE FUNCTION fail_inserts() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '拒绝写入'; END $$ "
              "LANGUAGE plpgsql");
      db.exec("CREATE TRIGGER fail_inserts BEFORE INSERT ON " + table + " FOR EACH ROW EXECUTE FUNCTION fail_inserts()");
    }
  }
  ~FailingInserts() {
    if (db_.engine() == Engine::SQLite) {
      db_.exec("DROP TRIGGER fail_inserts");
    } else {
      // The trigger depends on the function, and PostgreSQL refuses to drop the function while the
      // trigger remains.
      db_.exec("DROP TRIGGER fail_inserts ON " + table_);
      db_.exec("DROP FUNCTION fail_inserts()");
    }
  }

 private:
  // Held by reference for the destructor, so the database must outlive this object.
  Database& db_;
  QString table_;
};

}  // namespace unit_fixture
