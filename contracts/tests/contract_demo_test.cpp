// The demo clerk finds contracts of office 01 in every status, a contract
// holding a unit given back and one still let, and a draft with a file.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/session.h"
#include "contracts/contract_window.h"
#include "demo/demo_data.h"
#include "tests/support/test_database.h"

namespace {

TEST(ContractDemo, TheClerkSeesContractsInEveryStatus) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  清空会话();
  当前工号 = "1001";
  当前姓名 = "张明";
  当前部门编号 = "D01";
  当前部门名称 = "商管一部";
  当前岗位名称 = "部门经理";
  专项审核权限 = false;
  {
    Frm合同信息 w;
    w.Form_Load();
    int office = -1;
    for (int i = 0; i < w.Combo1->count(); ++i)
      if (w.Combo1->itemText(i).startsWith("01 ")) office = i;
    ASSERT_GE(office, 0);
    w.Combo1->setCurrentIndex(office);
    for (int o = 0; o < contracts::状态选项数; ++o) {
      w.Option2[size_t(o)]->setChecked(true);
      EXPECT_GT(w.TreeView1->topLevelItemCount(), 0) << contracts::状态选项标题(contracts::状态选项(o)).toStdString();
    }
    QTreeWidgetItem* withUnits = nullptr;
    QTreeWidgetItem* draft = nullptr;
    for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i) {
      QTreeWidgetItem* n = w.TreeView1->topLevelItem(i);
      if (n->text(0).startsWith("HT2025-0009 ")) withUnits = n;
      if (n->text(0).startsWith("HT2025-0004 ")) draft = n;
    }
    ASSERT_TRUE(withUnits && draft);
    w.TreeView1_NodeClick(withUnits);
    // The unit given back last month is still listed beside the one let.
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 3);
    EXPECT_EQ(w.Label1[18]->text(), QString("履行中"));
    w.TreeView1_NodeClick(draft);
    EXPECT_EQ(w.文件附件数, 1);
    EXPECT_EQ(w.Label3[0]->text(), QString("租赁意向书.txt"));
    EXPECT_TRUE(w.Command11->isEnabled());
  }
  数据库连接 = Database();
}

}  // namespace
