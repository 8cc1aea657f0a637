// Offices, a contract type, a building with units and the session of a clerk
// for the tests of the customer register.
#pragma once

#include <gtest/gtest.h>

#include "common/session.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

// Gives each test its own database with a logged-in test user. Offices 01 and 02 are marked 商用物业
// and 03 is not; all three belong to department D01 and have 中台数据推送 off. Offices 01 and 02 have
// one building with one unit each, whose keys are kept for addContract.
class CustomerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    登录测试用户("经理");
    数据库连接 = db;
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('01', '晴廊中心', 1, 0)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('02', '晴廊广场', 1, 0)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('03', '晴廊公寓', 0, 0)");
    for (const char* o : {"01", "02", "03"})
      db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', ?)", {QString(o)});
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('02', '服务合同')");
    // Buildings come before units, since a unit row stores the generated key of its building.
    楼01 = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'A1')", {}, "L_ID");
    楼02 = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('02', 'B1')", {}, "L_ID");
    室01 = db.insert("INSERT INTO 室表 (L_ID) VALUES (?)", {楼01}, "S_ID");
    室02 = db.insert("INSERT INTO 室表 (L_ID) VALUES (?)", {楼02}, "S_ID");
  }
  // Empties the global before the member t is destroyed.
  void TearDown() override { 数据库连接 = Database(); }

  // Inserts the row directly, past the numbering and cleaning of 新增客户. Without a serial the column
  // is NULL, as for a customer with a typed number.
  qint64 addCustomer(const QString& number, const QString& name, const QString& office = "01",
                     const QString& kind = "单位", const QVariant& serial = QVariant()) {
    return t.db().insert(
        "INSERT INTO 客户信息 (客户编号, 客户名称, 区域, 客户类别, 合同, 流水号) VALUES (?, ?, ?, ?, 0, ?)",
        {number, name, office, kind, serial.isValid() ? serial : QVariant(QMetaType::fromType<qlonglong>())});
  }
  // A contract of the customer with one unit; approved and current unless
  // told otherwise.
  qint64 addContract(const QString& number, const QString& customer, qint64 unit, const QString& type = "01",
                     bool ended = false, bool approved = true, bool flowEnded = true) {
    // The contract row names no office; it belongs to one through its unit and the unit's
    // building. With flowEnded false both the end date and the result of the approval stay NULL,
    // whatever approved says. 对方单位 starts as 旧名, so a rename can be told from an untouched row.
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 客户编号, 合同类型, 合同名称, 对方单位, 合同中止日期, 流转结束日期, 流转通过) "
        "VALUES (?, ?, ?, ?, '旧名', ?, ?, ?)",
        {number, customer, type, "合同" + number,
         ended ? QVariant("2025-01-31 00:00:00") : QVariant(QMetaType::fromType<QString>()),
         flowEnded ? QVariant("2024-01-01 00:00:00") : QVariant(QMetaType::fromType<QString>()),
         flowEnded ? QVariant(approved ? 1 : 0) : QVariant(QMetaType::fromType<int>())});
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, unit});
    return id;
  }
  // Reads any single integer, such as a MAX or a serial, not just a COUNT.
  qint64 count(const QString& sql, const QVariantList& params = {}) {
    return dbvalue::integer(t.db().scalar(sql, params));
  }

  TestDatabase t;
  qint64 楼01 = 0, 楼02 = 0, 室01 = 0, 室02 = 0;
};
