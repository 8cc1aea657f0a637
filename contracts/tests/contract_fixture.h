// Offices, buildings in and out of the clerk's building scope, contract
// types, and contracts in each stage of their life, for the contract tests.
#pragma once

#include <gtest/gtest.h>

#include <QDate>

#include <QApplication>
#include <QTreeWidget>

#include "common/session.h"
#include "contracts/contract_window.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/clock/clock.h"

namespace contract_fixture {

// The lifecycle columns of a contract, as the stage it has reached sets them.
struct Stage {
  const char* 状态;
  bool 提交 = false, 流转结束 = false;
  int 流转通过 = -1;  // -1: null
  bool 签订 = false, 生效 = false, 中止 = false, 作废 = false;
};

inline const Stage 未提交{"未提交"};
inline const Stage 审批中{"审批中", true};
inline const Stage 审批通过{"审批通过", true, true, 1};
inline const Stage 审批不通过{"审批不通过", true, true, 0};
inline const Stage 签约完成{"签约完成", true, true, 1, true};
inline const Stage 履行中{"履行中", true, true, 1, true, true};
inline const Stage 中止提交{"中止提交", true, true, 1, true, true, true};
inline const Stage 已中止{"已中止", true, true, 1, true, true, true};

inline QVariant day(const QDate& d) {
  return d.isValid() ? QVariant(d.toString("yyyy-MM-dd 00:00:00")) : QVariant(QMetaType::fromType<QString>());
}
inline QVariant dayIf(bool set, int offset = -10) {
  return day(set ? Clock::today().addDays(offset) : QDate());
}

class ContractFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    数据库连接 = db;
    登录测试用户("经理");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('01', '晴廊中心', 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('02', '晴廊广场', 1)");
    for (const char* o : {"01", "02"})
      db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', ?)", {QString(o)});
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('02', '服务合同')");
    楼A = building("01", "A", "晴廊路88号", "A座");
    楼B = building("01", "B", "晴廊路90号", "");
    楼C = building("02", "C", "广场路1号", "");
    for (qint64 l : {楼A, 楼C})
      db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {l});
    室A101 = unit(楼A, "101", "30.5");
    室A102 = unit(楼A, "102", "42");
    室A103 = unit(楼A, "103", QString());
    室B101 = unit(楼B, "101", "25");
    室C101 = unit(楼C, "101", "18");
  }
  void TearDown() override { 数据库连接 = Database(); }

  qint64 building(const QString& office, const QString& no, const QString& a1, const QString& a2) {
    return t.db().insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES (?, ?, ?, ?)",
                         {office, no, a1, a2.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(a2)},
                         "L_ID");
  }
  qint64 unit(qint64 building, const QString& room, const QString& area) {
    return t.db().insert("INSERT INTO 室表 (L_ID, 室, 建筑面积) VALUES (?, ?, ?)",
                         {building, room, area.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(area)},
                         "S_ID");
  }
  // A contract of the stage with the units given; returns its ID.
  qint64 contract(const QString& number, const Stage& s, const std::vector<qint64>& units,
                  const QString& office = "01", const QString& type = "01") {
    const QDate today = Clock::today();
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 面积, 合同金额, "
        "起租日期, 终止日期, 合同状态, 提交日期, 流转结束日期, 流转通过, 合同签订日期, 合同生效日期, 合同中止日期, "
        "作废日期) VALUES (?, ?, ?, '房屋租赁合同', ?, 'K1', '晴廊路88号A座', 72.5, 12000.5, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)",
        {number, office, type, "租户" + number, day(today.addDays(-100)), day(today.addDays(265)), QString(s.状态),
         dayIf(s.提交, -60), dayIf(s.流转结束, -50),
         s.流转通过 < 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(s.流转通过), dayIf(s.签订, -40),
         dayIf(s.生效, -30), dayIf(s.中止, -5), dayIf(s.作废, -3)});
    for (qint64 u : units)
      t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)",
                  {id, u, day(today.addDays(-100))});
    return id;
  }
  qint64 count(const QString& sql, const QVariantList& params = {}) {
    return dbvalue::integer(t.db().scalar(sql, params));
  }

  // The tests run on a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  qint64 楼A = 0, 楼B = 0, 楼C = 0;
  qint64 室A101 = 0, 室A102 = 0, 室A103 = 0, 室B101 = 0, 室C101 = 0;
};

// A termination memo of the contract as the window would write it, for the
// office 01 and the clerk 张明 (1001).
inline contracts::中止签报录入 中止录入(const QString& number, const QString& reason, const QString& tenant,
                                 const QString& department) {
  contracts::中止签报录入 r;
  r.合同名称 = "房屋租赁合同";
  r.合同编号 = number;
  r.对方单位 = tenant;
  r.中止日期 = "2024-03-31";
  r.中止原因 = reason;
  r.管理处代号 = "01";
  r.部门编号 = department;
  r.拟稿人 = "张明";
  r.用户代号 = "1001";
  return r;
}

// The contracts the window lists, as their nodes read.
inline QStringList 列出的合同(const Frm合同信息& w) {
  QStringList out;
  for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i) out << w.TreeView1->topLevelItem(i)->text(0);
  return out;
}

// Clicks the listed contract with that number, as the clerk does; false
// when the list does not hold it.
inline bool 点选合同(Frm合同信息& w, const QString& number) {
  for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i)
    if (w.TreeView1->topLevelItem(i)->text(0).startsWith(number + " ")) {
      w.TreeView1_NodeClick(w.TreeView1->topLevelItem(i));
      QApplication::processEvents();
      return true;
    }
  return false;
}

}  // namespace contract_fixture
