// A small organisation for the grant tests:
//
//   D1 总部            top level
//     D11 招商部
//     D12 运营部
//       D121 运营一组
//   D2 财务部          top level, name stored with a line break
//   D3 旧部门          its only parent row has ended: not in the trees
//   D4 已撤销          ended department
//
// Employees: 101 张三 (post in D11), 102 张三 (post in D2), 99 王五 (post in
// D12 and a second post in D121), 1000 李四 (own post set but no current
// assignment), 103 赵六 (left the firm), 104 孙七 (no own post).
#pragma once

#include <gtest/gtest.h>

#include "common/session.h"
#include "tests/support/test_database.h"

class OrganisationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& d = db();
    d.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', '经营部门')");
    d.exec("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('01', '管理岗')");
    auto dept = [&](const char* code, const QString& name, const char* parent, QVariant ended = {},
                    QVariant parentEnded = {}) {
      d.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号, 终止日期) VALUES (?, ?, '01', ?)",
             {QString(code), name, ended});
      d.exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期, 终止日期) "
             "VALUES (?, ?, '2020-01-01 00:00:00', ?)",
             {QString(code), QString(parent), parentEnded});
    };
    dept("D1", "总部", "");
    dept("D11", "招商部", "D1");
    dept("D12", "运营部", "D1");
    dept("D121", "运营一组", "D12");
    dept("D2", "财务\r\n部", "");
    dept("D3", "旧部门", "D1", {}, "2022-01-01 00:00:00");
    dept("D4", "已撤销", "", "2022-01-01 00:00:00");
    auto post = [&](const char* code, const char* name, const char* deptCode, const char* holder) {
      d.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号, 工号) VALUES (?, ?, ?, '01', ?)",
             {QString(code), QString(name), QString(deptCode), QString(holder)});
    };
    post("P11", "招商经理", "D11", "101");
    post("P2", "会计", "D2", "102");
    post("P12", "运营经理", "D12", "99");
    post("P121", "组长", "D121", "99");
    post("P13", "运营专员", "D12", "1000");
    post("P14", "前台", "D12", "103");
    auto employee = [&](const char* code, const char* name, QVariant ownPost, QVariant left = {}) {
      d.exec("INSERT INTO 员工档案 (工号, 姓名, 岗位编号, 离职日期) VALUES (?, ?, ?, ?)",
             {QString(code), QString(name), ownPost, left});
    };
    employee("101", "张三", "P11");
    employee("102", "张三", "P2");
    employee("99", "王五", "P12");
    employee("1000", "李四", "P13");
    employee("103", "赵六", "P14", "2023-06-30 00:00:00");
    employee("104", "孙七", {});
    auto assign = [&](const char* emp, const char* postCode, QVariant left = {}) {
      d.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 入岗日期, 离岗日期) "
             "VALUES (?, ?, 1, '2020-01-01 00:00:00', ?)",
             {QString(emp), QString(postCode), left});
    };
    assign("101", "P11");
    assign("102", "P2");
    assign("99", "P12");
    assign("99", "P121");
    assign("1000", "P13", "2023-01-01 00:00:00");  // ended: no current post
    数据库连接 = d;
    当前工号 = "8001";
    当前姓名 = "管理员";
    当前部门名称 = "总部";
    当前岗位名称 = "系统管理";
  }
  void TearDown() override {
    数据库连接 = Database();
    清空会话();
  }
  Database& db() { return t_.db(); }
  QStringList grants(const QString& where = "1 = 1") {
    QStringList out;
    Query q = db().query("SELECT 工号, 部门代号, 应用编号 FROM 授权部门 WHERE " + where + " ORDER BY 工号, 部门代号");
    while (q.next()) out << q.text("工号") + "/" + q.text("部门代号") + "/" + q.text("应用编号");
    return out;
  }

  TestDatabase t_;
};
