// A small meter register: offices 01 and 02, kinds 电表 and 水表, and
// helpers that add meters and attributes directly.
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <optional>

#include "common/session.h"
#include "energy/meter_register.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

// The bytes of a small PNG picture of one colour, for a kind's picture.
inline QByteArray 单色图片(QColor colour) {
  QImage image(8, 6, QImage::Format_RGB32);
  // A new QImage starts with uninitialised pixels; the fill is what makes the bytes the same on
  // each call.
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// SetUp must run before a derived fixture adds its own rows, since it logs the test user in and
// inserts the offices and kinds that the helpers' defaults name.
class MeterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = db;
    登录测试用户();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '晴廊中心', 1), ('02', '晴廊广场', 1), "
            "('03', '晴廊公寓', 0)");
    // Office 03 is linked to D01 like the other two, so its 商用物业 of 0 is what sets it apart.
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01'), ('D01', '02'), "
            "('D01', '03')");
    db.exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('电表'), ('水表')");
  }
  void TearDown() override {
    // The global handle is replaced while t still exists, so it does not outlive the test's
    // database.
    数据库连接 = Database();
    清空会话();
  }
  void meter(const QString& no, std::optional<int> level, const QString& parent = {}, const QString& office = "01",
             const QString& kind = "电表", bool inUse = true, const QString& name = {}) {
    // No level, parent or name is stored as a typed NULL, not as 0 or an empty text. The attribute
    // code is fixed at '0001', but its row in 表具属性设置 comes only from attribute().
    db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表, 状态, 器具名称, 属性, 初始数, 谷时初始数, 倍率) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, '0001', 0, 0, 1)",
            {no, office, kind, level ? QVariant(*level) : QVariant(QMetaType::fromType<int>()),
             parent.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(parent), inUse ? 1 : 0,
             name.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(name)});
  }
  void attribute(const QString& no, qint64 serial, const QString& kind, const QString& name, bool tenants = false) {
    db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES (?, ?, ?, ?, ?)",
            {no, name, tenants ? 1 : 0, serial, kind});
  }
  // An unknown meter and a meter with a NULL level both give nullopt.
  std::optional<int> level(const QString& no) {
    Query q = db.query("SELECT 类型 FROM 电表设置 WHERE 电表编号 = ?", {no});
    if (!q.next() || q.isNull("类型")) return std::nullopt;
    return int(q.integer("类型"));
  }
  QString parentOf(const QString& no) {
    return dbvalue::text(db.scalar("SELECT 对应总表 FROM 电表设置 WHERE 电表编号 = ?", {no}));
  }
  qint64 count(const QString& sql, const QVariantList& params = {}) { return dbvalue::integer(db.scalar(sql, params)); }

  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  // Members are built in the order declared: the clock is fixed before the database is created,
  // and db can refer into t only once t exists.
  TestDatabase t;
  Database& db = t.db();
};
