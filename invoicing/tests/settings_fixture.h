// A small organisation for the invoicing settings windows: departments
// D01 商管一部 (top), D02 财务部 (top, name with a line break), D011 招商组
// under D01, D09 旧组 whose only parent link has ended, D08 撤销部 (ended);
// offices 01 and 02 (commercial), 03 (not commercial), 04 (ended); the
// signed-in clerk 1001 of D01.
#pragma once

#include <gtest/gtest.h>

#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& d = db();
    auto dept = [&](const char* code, const QString& name, const char* parent, QVariant ended = {},
                    QVariant linkEnded = {}) {
      d.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 终止日期) VALUES (?, ?, ?)",
             {QString(code), name, ended});
      if (parent)
        d.exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 终止日期) VALUES (?, ?, ?)",
               {QString(code), QString(parent), linkEnded});
    };
    dept("D01", "商管一部", nullptr);
    dept("D02", "财务\r\n部", nullptr);
    dept("D011", "招商组", "D01");
    dept("D09", "旧组", "D01", {}, "2022-01-01 00:00:00");
    dept("D08", "撤销部", nullptr, "2022-01-01 00:00:00");
    auto office = [&](const char* code, const char* name, int commercial, QVariant ended = {}) {
      d.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES (?, ?, ?, 'D01', ?)",
             {QString(code), QString(name), commercial, ended});
    };
    office("02", "晴廊广场", 1);
    office("01", "晴廊中心", 1);
    office("03", "晴廊公寓", 0);
    office("04", "旧项目", 1, "2021-01-01 00:00:00");
    数据库连接 = d;
    登录测试用户();
  }
  void TearDown() override {
    数据库连接 = Database();
    清空会话();
  }
  Database& db() { return t_.db(); }
  QString one(const QString& sql, const QVariantList& p = {}) { return dbvalue::text(db().scalar(sql, p)); }

  TestDatabase t_;
};
