// A small meter tree for the energy charts: offices 01 and 02, kind 电表
// with the attributes 0001 照明, 0002 空调 (tenants' meters) and 0003 插座,
// and helpers that add meters and readings directly.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>

#include "common/session.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

// Chooses an item of a combo's list, as a click in its drop-down does.
inline void chooseItem(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  box->setCurrentIndex(i);
  Q_EMIT box->activated(i);
}

class EnergyChartFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = db;
    登录测试用户();
    添加测试管理处(db);
    db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'D01'");  // the charts list the department's own offices
    db.exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('电表'), ('水表')");
    attribute("0001", "照明", false);
    attribute("0002", "空调", true);
    attribute("0003", "插座", false);
    attribute("0004", "用水", false, "水表");
  }
  void TearDown() override {
    数据库连接 = Database();
    清空会话();
  }
  void attribute(const QString& no, const QString& name, bool tenants, const QString& kind = "电表") {
    db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES (?, ?, ?, ?, ?)",
            {no, name, tenants ? 1 : 0, no.toInt(), kind});
  }
  void meter(const QString& no, int level, const QString& parent, const QString& attr, bool inUse = true,
             const QString& name = {}, const QString& office = "01") {
    auto nullText = QVariant(QMetaType::fromType<QString>());
    db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表, 状态, 器具名称, 属性) VALUES (?, ?, '电表', ?, ?, ?, ?, ?)",
            {no, office, level, parent.isEmpty() ? nullText : QVariant(parent), inUse ? 1 : 0,
             name.isEmpty() ? nullText : QVariant(name), attr.isEmpty() ? nullText : QVariant(attr)});
  }
  // A reading; an empty text stores null.
  void reading(const QString& no, const QString& month, const QString& normal, const QString& valley = {},
               const QString& office = "01") {
    auto value = [](const QString& t) { return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t); };
    db.exec("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 耗量, 谷时耗量) VALUES (?, ?, '电表', ?, ?, ?)",
            {office, month, no, value(normal), value(valley)});
  }
  // The share fixture: master M 1000; S1 照明 300 + valley 100, S2 空调 450,
  // S3 without attribute 50; T under S1 80; 0003 unread. March 2024.
  void shareTree() {
    meter("M", 1, {}, "0001");
    meter("S1", 2, "M", "0001");
    meter("S2", 2, "M", "0002");
    meter("S3", 2, "M", {});
    meter("T", 3, "S1", "0003");
    reading("M", "202403", "1000");
    reading("S1", "202403", "300", "100");
    reading("S2", "202403", "450");
    reading("S3", "202403", "50");
    reading("T", "202403", "80");
  }

  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  Database& db = t.db();
};
