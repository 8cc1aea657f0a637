// Department D01 with two commercial offices (01, 02) and D02 with office
// 03; contract HT1 in office 01 and HT2 in office 02; HT3 lies in a
// building of office 03 by its first unit and in office 01 by its second,
// so it belongs to D02. Items 01 租金, 02 物业费 and 03 租金 (two items of
// one name).
#pragma once

#include <QDateTime>

#include "reports/tests/report_fixture.h"
#include "toolkit/db/database.h"

namespace assessment_fixture {

inline void office(Database& db, const QString& code, const QString& name, const QString& department,
                   int commercial = 1) {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, ?, ?)",
          {code, name, commercial, department});
}

inline QString at(int y, int m, int d, int hour = 0) {
  return QDateTime(QDate(y, m, d), QTime(hour, 0)).toString("yyyy-MM-dd HH:mm:ss");
}

inline void 建立(Database& db) {
  using namespace report_fixture;
  db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D01', '商管一部')");
  db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D02', '商管二部')");
  db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D03', '后勤部')");
  db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 终止日期) VALUES ('D04', '旧部门', '2020-01-01 00:00:00')");
  office(db, "01", "晴廊中心", "D01");
  office(db, "02", "晴廊广场", "D01");
  office(db, "03", "晴廊东区", "D02");
  office(db, "04", "晴廊公寓", "D03", 0);
  office(db, "05", "旧中心", "D04");
  const qint64 a = building(db, "01", "A", "A座"), b = building(db, "02", "B", "B座"), c = building(db, "03", "C", "C座");
  const qint64 c1 = unit(db, c, "101");  // lower id than a1: HT3 belongs to office 03
  const qint64 a1 = unit(db, a, "101"), b1 = unit(db, b, "101"), a2 = unit(db, a, "102");
  contract(db, "HT1", "甲公司", "01", {a1});
  contract(db, "HT2", "乙公司", "02", {b1});
  contract(db, "HT3", "丙公司", "01", {a2, c1});
  contract(db, "HT4", "丁公司", "01", {});  // no unit: counted nowhere
  item(db, "01", "租金", "日常收费");
  item(db, "02", "物业费", "日常收费");
  item(db, "03", "租金", "日常收费");
}

}  // namespace assessment_fixture
