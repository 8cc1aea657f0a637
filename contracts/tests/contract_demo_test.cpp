// The demo clerk finds contracts of office 01 in every status, a contract
// holding a unit given back and one still let, and a draft with a file.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/catalog.h"
#include "common/session.h"
#include "contracts/contract_register.h"
#include "contracts/contract_window.h"
#include "contracts/contracts.h"
#include "contracts/renewal_takeover.h"
#include "demo/demo_data.h"
#include "property/property.h"
#include "property/status_map.h"
#include "property/unit_list_window.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

TEST(ContractDemo, TheClerkSeesContractsInEveryStatus) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();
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

// On the demo a clerk of office 01 enters a new contract: a customer of the
// office, the vacant unit picked on the unit map, the lease term, 确定.
TEST(ContractDemo, ANewContractCanBeEnteredOnVacantUnits) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();
  WindowRegistry& registry = windowRegistry();
  if (!registry.has("Frm合同信息")) contracts::register_windows(registry);
  if (!registry.has("frm房源一览表")) property::register_windows(registry);
  {
    auto* w = dynamic_cast<Frm合同信息*>(registry.open("Frm合同信息"));
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < w->Combo1->count(); ++i)
      if (w->Combo1->itemText(i).startsWith("01 ")) w->Combo1->setCurrentIndex(i);
    w->Option2[2]->setChecked(true);
    const int drafts = w->TreeView1->topLevelItemCount();
    w->Command1->click();
    w->Check1->setChecked(true);
    w->Text1[0]->setText("房屋租赁合同");
    const QDate start = Clock::today().addDays(7);
    w->Text1[6]->setText(start.toString("yyyy-MM-dd"));
    w->Text1[7]->setText(start.addYears(2).addDays(-1).toString("yyyy-MM-dd"));
    w->Command16->click();
    ASSERT_GT(w->MSFlexGrid3->Rows(), 1);
    w->MSFlexGrid3->setRow(1);
    w->MSFlexGrid3_Click();
    w->Command24->click();
    ASSERT_FALSE(w->Text1[2]->text().isEmpty());

    w->Command5->click();
    w->Command21->click();
    auto* map = dynamic_cast<frm房源一览表*>(registry.instance("frm房源一览表"));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->选择模式());
    FlexGrid* g = map->MSFlexGrid1;
    // The first vacant unit of the map: no contract holds it from the lease
    // start on (A座202, or the unit of the terminated HT2026-0481).
    for (int r = 0; r < g->Rows() && map->选择数() < 1; ++r)
      for (int c = 0; c < g->Cols() && map->选择数() < 1; ++c) {
        if (g->TextMatrix(r, c).isEmpty() || g->CellBackColor(r, c) == property::状态图::标题颜色()) continue;
        g->setRow(r);
        g->setCol(c);
        map->MSFlexGrid1_Click();  // a let unit takes no marker
      }
    ASSERT_EQ(map->选择数(), 1) << "no vacant unit on the demo map";
    map->Command2_Click();
    ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
    EXPECT_TRUE(QStringList({"202", "303"}).contains(w->MSFlexGrid2->TextMatrix(1, 2))) << w->MSFlexGrid2->TextMatrix(1, 2).toStdString();
    w->Command22->click();
    MsgBoxScript boxes;  // any box fails the test
    w->Command2->click();
    EXPECT_EQ(w->Label1[18]->text(), "未提交");
    EXPECT_TRUE(w->Text1[1]->text().startsWith("HT" + Clock::today().toString("yyyyMM") + "-"));
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), drafts + 1);
    const qint64 id = w->Text1_1_Tag.toLongLong();
    EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id})), 1);
    registry.closeAll();
  }
  数据库连接 = Database();
}

}  // namespace

// On the demo the clerk submits the draft HT2025-0004: it goes to the manager
// of 商管一部 first, along the lease contracts' approval path, and its trail
// shows the step waiting for him; the contract in approval shows its first
// step answered and the second waiting.
namespace {
TEST(ContractDemo, ADraftIsSubmittedAlongTheApprovalPath) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();
  {
    Frm合同信息 w;
    w.Form_Load();
    for (int i = 0; i < w.Combo1->count(); ++i)
      if (w.Combo1->itemText(i).startsWith("01 ")) w.Combo1->setCurrentIndex(i);
    const auto pick = [&](const QString& number) {
      for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i)
        if (w.TreeView1->topLevelItem(i)->text(0).startsWith(number + " "))
          return w.TreeView1_NodeClick(w.TreeView1->topLevelItem(i));
      FAIL() << "not listed: " << number.toStdString();
    };
    w.Option2[3]->setChecked(true);  // 审批中
    pick("HT2025-0005");
    w.Command9->click();
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 5), QString("同意"));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 1), QString("财务部 会计"));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 5), QString(""));

    w.Option2[2]->setChecked(true);  // 新合同
    pick("HT2025-0004");
    MsgBoxScript boxes;
    boxes.expect("您确定要提交当前合同吗？", vbYes);
    boxes.expect("当前合同提交完成！", vbOK);
    w.Command9->click();
    EXPECT_TRUE(boxes.done());
    w.Command9->click();
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 1), QString("商管一部 部门经理"));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 2), QString("张明"));
    EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = 'HT2025-0004'")),
              QString("审批中"));
  }
  数据库连接 = Database();
}
}  // namespace

// The demo holds a contract signed as the renewal of one in effect; putting
// it into effect hands over the old contract's meters with their latest
// readings, its deposit and the deposit's receipt, and leaves its rent (the
// rows generated for its segment when the demo is loaded).
namespace {
TEST(ContractDemo, TheDemoRenewalHasMetersAndADepositToHandOver) {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  Query q = db.query("SELECT 合同编号, 续签原合同编号, 起租日期 FROM 合同信息 WHERE 续签原合同编号 IS NOT NULL AND "
                     "合同生效日期 IS NULL");
  ASSERT_TRUE(q.next());
  const contracts::续签继承录入 in{q.text("续签原合同编号"), q.text("合同编号"), q.date("起租日期"), "D01", "1001"};
  EXPECT_FALSE(q.next());
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = ?", {in.原合同编号})),
            contracts::合同状态::履行中);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 对应续约合同编号 FROM 合同信息 WHERE 合同编号 = ?", {in.原合同编号})),
            in.续签合同编号);
  const qint64 rent = dbvalue::integer(
      db.scalar("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '01'", {in.原合同编号}));
  ASSERT_GT(rent, 0);

  const contracts::续签继承结果 r = contracts::续签合同继承处理(db, in);
  EXPECT_EQ(r.状态, contracts::续签继承状态::已继承);
  EXPECT_EQ(r.复制表具数, 2);
  EXPECT_EQ(r.移交押金应收数, 1);
  EXPECT_EQ(r.移交押金票据数, 1);
  // Each copy starts from its meter's latest reading under the old contract.
  Query c = db.query(
      "SELECT n.表具编号, n.起始抄见数, n.起始年月, (SELECT MAX(r.本月抄见数) FROM 单元抄表信息 r WHERE "
      "r.表具编号 = n.表具编号 AND r.合同编号 = ? AND r.年月 = (SELECT MAX(r2.年月) FROM 单元抄表信息 r2 WHERE "
      "r2.表具编号 = n.表具编号 AND r2.合同编号 = ?)) AS 最近 FROM 单元表具设置 n WHERE n.合同编号 = ?",
      {in.原合同编号, in.原合同编号, in.续签合同编号});
  int copies = 0;
  while (c.next()) {
    ++copies;
    EXPECT_FALSE(c.isNull("最近")) << c.text("表具编号").toStdString();
    EXPECT_EQ(c.money("起始抄见数"), c.money("最近").rounded(2)) << c.text("表具编号").toStdString();
    EXPECT_EQ(c.text("起始年月"), in.起租日期.toString("yyyyMM"));
  }
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '01'",
                                       {in.原合同编号})),
            rent);
}
}  // namespace
