// A small estate for the report tests: offices, buildings, units, lease
// contracts with their units, charge items and receivable rows.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include "toolkit/db/database.h"

namespace report_fixture {

inline void office(Database& db, const QString& code, const QString& name, const QString& dept = "D01") {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES (?, ?, 1)", {code, name});
  if (!dept.isEmpty())
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES (?, ?)", {dept, code});
}

// A building of the office, in the scope of employee 1001.
inline qint64 building(Database& db, const QString& office, const QString& number, const QString& address) {
  const qint64 id = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES (?, ?, ?)", {office, number, address},
                              "L_ID");
  db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {id});
  return id;
}

inline qint64 unit(Database& db, qint64 building, const QString& room, const QString& level = "1") {
  return db.insert("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, ?, ?)", {building, room, level}, "S_ID");
}

inline qint64 contract(Database& db, const QString& number, const QString& customer, const QString& office,
                       const std::vector<qint64>& units, const QVariant& start = QVariant(),
                       const QVariant& end = QVariant(), const QVariant& terminated = QVariant()) {
  const qint64 id = db.insert(
      "INSERT INTO 合同信息 (合同编号, 对方单位, 座落, 面积, 区域代号, 起租日期, 终止日期, 合同中止日期) "
      "VALUES (?, ?, ?, '100.5', ?, ?, ?, ?)",
      {number, customer, customer + "座落", office, start, end, terminated});
  for (qint64 u : units) db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, u});
  return id;
}

inline void item(Database& db, const QString& code, const QString& name, const QString& category) {
  db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, ?)", {code, name, category});
}

// A receivable row; `paid` sets 收入 at 100/106 of the amount as the
// collection would (tax 6 %).
inline void receivable(Database& db, const QVariant& contract, const QString& item, const QString& month,
                       const QString& amount, const QVariant& paid = QVariant(), const QVariant& income = QVariant(),
                       const QVariant& settled = QVariant()) {
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收入, ZJ_JZRQ) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {contract, item, month, amount, paid, income, settled});
}

// The invoice settings of the tax-control disk, emptied for the fixture's own rates.
inline void rateTable(Database& db) {
  db.exec("DELETE FROM 税控盘收费项目设置");
}

inline void rate(Database& db, const QString& office, const QString& item, const QString& percent) {
  db.exec("INSERT INTO 税控盘收费项目设置 (DH, 管理处, 税率) VALUES (?, ?, ?)", {item, office, percent});
}

}  // namespace report_fixture
