// A small organisation in a fresh database, with the settings store pointing
// the login at it.
#pragma once

#include <gtest/gtest.h>

#include "app/catalog.h"
#include "app/connection.h"
#include "app/login.h"
#include "app/passwords.h"
#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "toolkit/settings/settings.h"

// Gives each test its own database, settings and empty session, and replaces the exit and
// main-window handlers with counters, so a test can check what a login led to without a real
// window opening or the process ending. The staff rows cover the login's cases: several posts, an
// ended post, a leaver, a plain-text password and a post without a category.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<TestDatabase>();
    Database& db = db_->db();
    const ConnectionSpec& target = db_->connection();
    // Removed before the new values are set, so no setting from an earlier test remains.
    QFile::remove(settings::storePath());
    settings::set("DBConfig", "Driver", target.engine == Engine::Postgres ? "postgres" : "sqlite");
    settings::set("DBConfig", "Svr", target.server);
    settings::set("DBConfig", "UID", target.user);
    settings::set("DBConfig", "PWD", target.password);
    settings::set("DBConfig", "DBname", target.database);
    settings::set("DBConfig", "Schema", target.schema);
    设置连接后处理([](Database& d) { catalog::prepareDatabase(d); });
    设置程序名("qinglang");
    exits_ = 0;
    mainShown_ = 0;
    app::setExitHandler([this] { ++exits_; });
    app::setShowMainWindow([this] { ++mainShown_; });
    清空会话();
    数据库连接 = db;

    // 1000 iterations instead of the default 200000 make a hash 200 times cheaper, which counts
    // because four are made for each test. verify takes the count from the stored text, so these
    // log in like any other.
    const QString fast1001 = passwords::hash("1001", 1000);
    db.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', '经营部门')");
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('D01', '商管一部', '01')");
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('D02', '财务部', '01')");
    db.exec("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('01', '管理岗')");
    db.exec("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('02', '操作岗')");
    // P9 names category 99, which has no row above; the schema must accept such a row.
    for (const auto& p : std::vector<QStringList>{{"P1", "经理", "D01", "01"}, {"P2", "收银员", "D01", "02"},
                                                  {"P3", "会计", "D02", "02"}, {"P9", "孤岗", "D01", "99"}})
      db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES (?, ?, ?, ?)",
              {p[0], p[1], p[2], p[3]});
    db.exec("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('1001', '张明', ?)", {fast1001});
    db.exec("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('1002', '李华', ?)", {passwords::hash("1002", 1000)});
    db.exec("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('1003', '王芳', ?)", {passwords::hash("1003", 1000)});
    // An older tool stored this password as plain text.
    db.exec("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('1004', '赵强', 'old-secret')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名, 帐号密码, 离职日期) VALUES ('1005', '钱进', ?, '2024-01-01 00:00:00')",
            {passwords::hash("1005", 1000)});
    // main is stored as given for 0 and 1, while 2 stands for NULL; without left, 离岗日期 is NULL and
    // the post is still held. So assign("1001", "P3", 2) stores NULL in both columns.
    auto assign = [&](const char* emp, const char* post, int main, const char* left = nullptr) {
      db.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES (?, ?, ?, ?)",
              {QString(emp), QString(post), main == 2 ? QVariant() : QVariant(main),
               left ? QVariant(QString(left)) : QVariant()});
    };
    assign("1001", "P1", 1);
    assign("1001", "P3", 2);  // main-post flag NULL: listed as 兼职
    assign("1002", "P2", 1);
    assign("1003", "P2", 1, "2023-01-01 00:00:00");  // ended
    assign("1004", "P2", 0);
    assign("1005", "P2", 1);  // left the firm
    assign("1003", "P9", 1);  // post whose category row is missing
  }

  void TearDown() override {
    // TearDown runs before the members are destroyed, so the session lets go of its connection
    // while db_ still exists.
    数据库连接 = Database();
    清空会话();
    // Both handlers capture this and would point to a destroyed fixture if they stayed set.
    app::setExitHandler(nullptr);
    app::setShowMainWindow(nullptr);
  }

  std::unique_ptr<TestDatabase> db_;
  int exits_ = 0;
  int mainShown_ = 0;
};
