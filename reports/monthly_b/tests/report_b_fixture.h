// One estate for the report B statement, run and window tests, report month
// March 2024:
//   office 01 晴廊中心: buildings 中山路1号 (units 101, 102) and 中山路3号
//     (unit 201); contracts HT1 on 101, HT2 on 101+102 (101 is the first
//     unit of both), HT3 on 201; owner accounts in 101 and 201; committees
//     东街坊 (both buildings) and 西街坊 (中山路3号 only); two garages with
//     registrations (one without space) and an owned space.
//   office 02 晴廊广场: building 淮海路8号, unit 301, contract HT4, garage G1.
// Every amount is chosen so a line's figures can be worked out by hand.
#pragma once

#include <QDateTime>

#include "reports/monthly_b/report_queries.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/test_database.h"

namespace report_b_fixture {

inline QVariant day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

struct Ids {
  qint64 b1 = 0, b2 = 0, b3 = 0;
  qint64 u101 = 0, u102 = 0, u201 = 0, u301 = 0;
  qint64 ht1 = 0, ht2 = 0, ht3 = 0, ht4 = 0;
  qint64 a101 = 0, a201 = 0;
  qint64 east = 0, west = 0;
  qint64 garageA = 0, garageB = 0, garageG = 0;
  qint64 reg1 = 0, reg2 = 0, reg3 = 0;
  qint64 owned = 0;
};

// Selections of March 2024: daily charges (office 01, items 01 and 02 unless
// said otherwise) and parking fees of office 01.
namespace mb = reports::monthly_b;

inline mb::报表选择 daily(std::optional<mb::报表分组> g, QStringList offices = {"01"},
                        QStringList items = {"01", "02"}) {
  mb::报表选择 s;
  s.管理处 = offices;
  s.收费项目 = items;
  s.统计年月 = "202403";
  s.种类 = mb::收费种类::日常;
  s.日常分组 = g;
  return s;
}

inline mb::报表选择 parking(mb::停车分组 g, mb::统计方式 way, QStringList garages = {}) {
  mb::报表选择 s;
  s.管理处 = {"01"};
  s.收费项目 = {"06"};
  s.统计年月 = "202403";
  s.种类 = mb::收费种类::停车;
  s.车位分组 = g;
  s.方式 = way;
  s.车库 = garages;
  return s;
}

// A receivable row; the key column (合同编号, Zh_ID, DJ_ID or CW_ID) names
// the payer.
inline void 应收(Database& db, const QString& keyColumn, const QVariant& key, const QString& item,
                 const QString& month, const QString& amount, const QVariant& paid = {},
                 const QString& nature = "ZZ") {
  db.exec(QString("INSERT INTO WYZJ (%1, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, FWXZ_DH) VALUES (?, ?, ?, ?, ?, ?)")
              .arg(keyColumn),
          {key, item, month, amount, paid, nature});
}

inline Ids 建立(Database& db) {
  using namespace report_fixture;
  Ids i;
  office(db, "01", "晴廊中心");
  office(db, "02", "晴廊广场");
  item(db, "01", "管理费", "物业");
  item(db, "02", "租金", "租赁");
  item(db, "06", "停车费", "停车");
  db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('SY', '商业')");
  db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('ZZ', '住宅')");
  i.b1 = db.insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '中山路', '1号')", {}, "L_ID");
  i.b2 = db.insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '中山路', '3号')", {}, "L_ID");
  i.b3 = db.insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('02', '淮海路', '8号')", {}, "L_ID");
  i.u101 = unit(db, i.b1, "101");
  i.u102 = unit(db, i.b1, "102");
  i.u201 = unit(db, i.b2, "201");
  i.u301 = unit(db, i.b3, "301");
  i.ht1 = contract(db, "HT1", "甲公司", "01", {i.u101});
  i.ht2 = contract(db, "HT2", "乙公司", "01", {i.u101, i.u102});
  i.ht3 = contract(db, "HT3", "丙公司", "01", {i.u201});
  i.ht4 = contract(db, "HT4", "丁公司", "02", {i.u301});
  i.a101 = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '业主甲')", {i.u101}, "ZH_ID");
  i.a201 = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '业主丙')", {i.u201}, "ZH_ID");
  i.east = db.insert("INSERT INTO YWH (YWH_MC, GYD_DH) VALUES ('东街坊', '01')", {}, "YWH_ID");
  i.west = db.insert("INSERT INTO YWH (YWH_MC, GYD_DH) VALUES ('西街坊', '01')", {}, "YWH_ID");
  db.exec("INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES (?, ?)", {i.east, i.b1});
  db.exec("INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES (?, ?)", {i.east, i.b2});
  db.exec("INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES (?, ?)", {i.west, i.b2});

  // Contract rows, report month 202403.
  应收(db, "合同编号", "HT1", "01", "202403", "100");                        // [2]
  应收(db, "合同编号", "HT1", "02", "202402", "40", day(2024, 3, 5));        // [8]
  应收(db, "合同编号", "HT2", "01", "202403", "200", {}, "SY");              // [2]
  应收(db, "合同编号", "HT3", "01", "202312", "30");                         // [5] old arrears
  应收(db, "合同编号", "HT4", "01", "202403", "7");                          // office 02
  // Owner rows (committees).
  应收(db, "Zh_ID", i.a101, "01", "202403", "11");
  应收(db, "Zh_ID", i.a201, "01", "202403", "13", day(2024, 3, 9));          // [2], [7]
  // The opening item of the account in 201: 60 open, 10 received in March.
  const qint64 qc = db.insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES (?, '60', '01', 'ZZ')",
                              {i.a201}, "QC_ID");
  db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, '10', ?)", {qc, day(2024, 3, 20)});

  // Parking.
  auto garage = [&](const QString& office, const QString& number, const QString& name) {
    return db.insert("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES (?, ?, ?)", {office, number, name}, "ID");
  };
  i.garageA = garage("01", "A", "东库");
  i.garageB = garage("01", "B", "西库");
  i.garageG = garage("02", "G1", "南库");
  auto registration = [&](const QString& office, const QString& g, const QVariant& space, const QVariant& address,
                          const QVariant& owner, const QVariant& plate) {
    return db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 地址, 车主姓名, 牌照号) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {office, g, space, address, owner, plate}, "登记ID");
  };
  i.reg1 = registration("01", "A", "A-01", "中山路1号101室", "王一", "沪A1");
  i.reg2 = registration("01", "A", {}, {}, "李二", {});  // no fixed space
  i.reg3 = registration("01", "B", "B-07", {}, {}, "沪B7");
  const qint64 space = db.insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', 'B', 'B-09')",
                                 {}, "ID");
  i.owned = db.insert("INSERT INTO 车位产权 (车位ID, 产权人, 车牌号) VALUES (?, '赵九', '沪C9')", {space}, "ID");
  应收(db, "DJ_ID", i.reg1, "06", "202403", "300", day(2024, 3, 2));  // [2], [7]
  应收(db, "DJ_ID", i.reg2, "06", "202403", "150");                   // [2]
  应收(db, "DJ_ID", i.reg3, "06", "202402", "120");                   // [4]
  应收(db, "CW_ID", i.owned, "06", "202403", "80");                   // [2]
  return i;
}

}  // namespace report_b_fixture
