// Two offices with buildings and units, and helpers that store owners,
// holdings, accounts, receivable rows and lease lines for the owner tests.
#pragma once

#include <gtest/gtest.h>

#include <QDate>

#include "common/session.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/clock/clock.h"

namespace owner_fixture {

// An invalid date becomes a null parameter typed as text, so an open end date is stored as NULL
// and not as empty text.
inline QVariant day(const QDate& d) {
  return d.isValid() ? QVariant(dbvalue::stored(d)) : QVariant(QMetaType::fromType<QString>());
}

class OwnerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    // The program-wide connection points at this test's database until TearDown replaces it with
    // an empty one, which happens before t is destroyed.
    数据库连接 = db;
    登录测试用户();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '晴廊中心', 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('02', '晴廊广场', 1)");
    for (const char* o : {"01", "02"})
      db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', ?)", {QString(o)});
    // Only building A has a 字1, so its address reads 晴廊路88号A座 in the holdings list while B's stays
    // 晴廊路90号.
    楼A = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'A', '晴廊路88号', 'A座')", {}, "L_ID");
    楼B = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'B', '晴廊路90号')", {}, "L_ID");
    室A101 = unit(楼A, "101", "30.5");
    室A102 = unit(楼A, "102", "42");
    室A1001 = unit(楼A, "1001", "");
    室B101 = unit(楼B, "101", "25");
  }
  void TearDown() override { 数据库连接 = Database(); }

  // Returns the new S_ID. An empty area is stored as NULL, as for 室A1001.
  qint64 unit(qint64 building, const QString& room, const QString& area) {
    return t.db().insert("INSERT INTO 室表 (L_ID, 室, 建筑面积) VALUES (?, ?, ?)",
                         {building, room, area.isEmpty() ? QVariant() : QVariant(area)}, "S_ID");
  }
  // Serial 0 is what a typed code gets; pass a serial to make the row look automatically numbered.
  qint64 owner(const QString& code, const QString& name, const QString& office = "01", int serial = 0) {
    return t.db().insert("INSERT INTO 业主信息 (区域, 业主编号, 流水号, 业主姓名, 联系人) VALUES (?, ?, ?, ?, '联系人')",
                         {office, code, serial, name}, "业主ID");
  }
  // A holding from `from` until `until` (invalid: open) with its account.
  qint64 holding(const QString& code, qint64 unit, const QString& area, const QDate& from, const QDate& until = {},
                 const QString& account = "新进户") {
    const qint64 id = t.db().insert(
        "INSERT INTO 业主产业 (业主编号, S_ID, 面积, 起始日期, 中止日期) VALUES (?, ?, ?, ?, ?)",
        {code, unit, area, day(from), day(until)});
    // The account's 姓名 is the owner code, not the name, so tests can tell whether a reported
    // holder came from the account ("Y-2") or from the owner row ("乙").
    t.db().exec("INSERT INTO 业主表 (S_ID, 姓名, 业主编号, 说明) VALUES (?, ?, ?, ?)",
                {unit, code, code, account});
    return id;
  }
  // Meant for an owner with one account on the unit: nothing in the query chooses between several.
  qint64 account(const QString& code, qint64 unit) {
    return dbvalue::integer(
        t.db().scalar("SELECT ZH_ID FROM 业主表 WHERE 业主编号 = ? AND S_ID = ?", {code, unit}));
  }
  // A lease line of a tenant over the unit.
  void tenant(const QString& name, qint64 unit, const QDate& from, const QDate& until = {}) {
    // The counter keeps customer and contract codes apart within a test: K1 with HTK1, then K2
    // with HTK2.
    const QString code = "K" + QString::number(++tenants_);
    t.db().exec("INSERT INTO 客户信息 (客户编号, 区域, 客户名称) VALUES (?, '01', ?)", {code, name});
    const qint64 c = t.db().insert("INSERT INTO 合同信息 (合同编号, 区域代号, 客户编号, 合同状态) VALUES (?, '01', ?, '履行中')",
                                   {"HT" + code, code});
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)",
                {c, unit, day(from), day(until)});
  }
  void status(qint64 unit, const QString& s, const QDate& from) {
    t.db().exec("INSERT INTO 单元出租状态 (单元ID, 状态, 设置日期) VALUES (?, ?, ?)", {unit, s, day(from)});
  }
  qint64 count(const QString& sql, const QVariantList& params = {}) {
    return dbvalue::integer(t.db().scalar(sql, params));
  }

  // The tests run on a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase t;
  // Members are initialised in the order declared, so this must stay below fixedDay_ to read
  // 2027-02-01 and not the real date.
  const QDate today = Clock::today();
  qint64 楼A = 0, 楼B = 0;
  qint64 室A101 = 0, 室A102 = 0, 室A1001 = 0, 室B101 = 0;
  int tenants_ = 0;
};

}  // namespace owner_fixture
