// The close-out windows on the demo data: the terminated contract settles
// into a back-charge and a refund, and of the two leases only the one
// collected to the cent can be renewed.
#include <gtest/gtest.h>

#include "billing/receivable_generation.h"
#include "common/session.h"
#include "contracts/closeout/closeout.h"
#include "contracts/closeout/renewal.h"
#include "contracts/closeout/renewal_window.h"
#include "contracts/closeout/settlement_window.h"
#include "demo/demo_data.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace {

QTreeWidgetItem* node(QTreeWidget* tree, const QString& contract) {
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->text(0).startsWith(contract + " ")) return tree->topLevelItem(i);
  return nullptr;
}

TEST(CloseoutDemo, TheDemoContractsSettleAndRenew) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();

  frm合同中止结账处理 s;
  s.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
  s.Form_Load();
  s.Combo1->setCurrentIndex(s.Combo1->findText("01 晴廊中心"));
  QTreeWidgetItem* terminated = node(s.TreeView1, "HT2026-0481");
  ASSERT_NE(terminated, nullptr);
  s.TreeView1_NodeClick(terminated);
  EXPECT_EQ(s.Text2[2]->text(), "6222 0001 4800 0481");
  s.Command1_Click();
  ASSERT_EQ(s.MSFlexGrid2->Rows(), 4);
  EXPECT_EQ(s.MSFlexGrid2->ColTexts(7).mid(1), (QStringList{"补收", "退款", "补收"}));
  EXPECT_EQ(s.MSFlexGrid2->TextMatrix(3, 6), "40.00");  // 181 days × 0.50 × 80 m², 7200.00 collected

  // The shop rented at 200 a m² a month on 40 m²: counted in calendar
  // months (billing on the 1st), the whole segment and up to the termination.
  QTreeWidgetItem* shop = node(s.TreeView1, "HT2025-0103");
  ASSERT_NE(shop, nullptr);
  s.TreeView1_NodeClick(shop);
  const auto months = [](const QDate& a, const QDate& b) { return 12 * (b.year() - a.year()) + b.month() - a.month() + 1; };
  const QDate start = QDate::fromString(s.Text1[2]->text(), "yyyy-MM-dd");
  const QDate stop = QDate::fromString(s.Text1[3]->text(), "yyyy-MM-dd");
  const QDate end = QDate::fromString(s.MSFlexGrid1->TextMatrix(1, 2).section(" 至 ", 1), "yyyy-MM-dd");
  ASSERT_EQ(s.MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(s.MSFlexGrid1->TextMatrix(1, 6), Money::fromInt(8000LL * months(start, end)).toString2());
  s.Command1_Click();
  ASSERT_EQ(s.MSFlexGrid2->Rows(), 2);
  const Money due = Money::fromInt(8000LL * months(start, stop));
  EXPECT_EQ(s.MSFlexGrid2->TextMatrix(1, 3), due.toString2());
  EXPECT_EQ(s.MSFlexGrid2->TextMatrix(1, 5), "72000.00");  // the rows carry their segment
  EXPECT_EQ(s.MSFlexGrid2->TextMatrix(1, 6), (due - Money::fromInt(72000)).toString2());
  EXPECT_EQ(s.MSFlexGrid2->TextMatrix(1, 7), "补收");

  s.TreeView1_NodeClick(terminated);
  s.Command1_Click();
  s.Combo2->setCurrentIndex(s.Combo2->findText("03 收据"));
  s.Check6->setChecked(true);
  EXPECT_GE(s.Combo5->findText("SJ2026-48 收据"), 0);
  s.resize(1400, 800);
  saveScreenshot(&s, "settlement_demo");

  frm合同续签处理 r;
  r.Form_Load();
  r.Combo1->setCurrentIndex(r.Combo1->findText("01 晴廊中心"));
  for (const auto& [contract, decision] : {std::pair{"HT2026-0482", "√"}, {"HT2026-0483", "补收"}}) {
    SCOPED_TRACE(contract);
    QTreeWidgetItem* lease = node(r.TreeView1, contract);
    ASSERT_NE(lease, nullptr);
    r.TreeView1_NodeClick(lease);
    r.Command1_Click();
    ASSERT_EQ(r.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(r.MSFlexGrid2->TextMatrix(1, 3), "36600.00");
    EXPECT_EQ(r.MSFlexGrid2->TextMatrix(1, 7), decision);
  }
  // The lease collected to the cent renews under the office's tolerance.
  r.TreeView1_NodeClick(node(r.TreeView1, "HT2026-0482"));
  r.Command1_Click();
  const QDate leaseEnd = QDate::fromString(r.Text1[3]->text(), "yyyy-MM-dd");
  for (auto [i, text] : {std::pair{0, QString("HT2027-0482")}, {1, leaseEnd.addDays(1).toString("yyyy-MM-dd")},
                         {2, leaseEnd.addYears(1).toString("yyyy-MM-dd")}, {3, QString("36600")}})
    r.Text4[size_t(i)]->setText(text);
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要为合同\n【HT2026-0482 晴廊云帆软件有限公司】\n做续签处理吗？", vbYes);
    boxes.expect("您确定设置原合同\n实际中止日期是【" + r.DTPicker1->date().toString("yyyy-MM-dd") + "】吗？", vbYes);
    boxes.expect("续签合同处理成功，请核对！");
    r.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 对应续约合同编号 FROM 合同信息 WHERE 合同编号 = 'HT2026-0482'")),
            "HT2027-0482");
  数据库连接 = Database();
}

// Every demo segment the generator prices, billed by the generator and
// collected in full: settled to its own end it owes nothing and is owed
// nothing, and the renewal reconciliation finds it balanced. The demo's
// quarterly 物业管理费 of HT2025-0001 is due its 20 quarters.
TEST(CloseoutDemo, EveryGeneratedAndCollectedDemoSegmentSettlesAtItsEndWithoutDifference) {
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(demo::loadIfEmpty(db));
  std::vector<QString> contracts;
  for (Query q = db.query("SELECT DISTINCT 合同编号 FROM 合同收费标准设置 ORDER BY 合同编号"); q.next();)
    contracts.push_back(q.text(0));
  int settled = 0;
  bool quarterly = false;
  for (const QString& contract : contracts) {
    const std::optional<closeout::结账合同> c = closeout::读取结账合同(db, contract);
    if (!c) continue;
    for (const billing::收费时段& s : closeout::读取结账时段(db, contract)) {
      if (!billing::计价(s.类别()) || billing::检查时段(s) != billing::时段问题::无) continue;
      SCOPED_TRACE(::testing::Message() << contract.toStdString() << " " << s.收费项目名称.toStdString() << " "
                                        << s.起始日期.toString("yyyy-MM-dd").toStdString());
      db.exec("DELETE FROM WYZJ WHERE 收费时段ID = ?", {s.ID});
      const billing::生成结果 g = billing::生成应收帐(db, s.ID, c->面积, 2);
      ASSERT_EQ(g.状态, billing::生成状态::已生成);
      db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2025-01-05 00:00:00' WHERE 收费时段ID = ?", {s.ID});
      const closeout::结账计算结果 r = closeout::结账计算(db, {s}, s.终止日期, c->面积);
      ASSERT_EQ(r.行.size(), 1u) << r.问题.toStdString();
      EXPECT_EQ(r.行[0].生成应收, g.合计);
      EXPECT_EQ(r.行[0].实收, g.合计);
      EXPECT_EQ(r.行[0].差额().toString2(), "0.00");
      const closeout::核对结果 check = closeout::数据核对(db, {s}, c->面积);
      ASSERT_EQ(check.行.size(), 1u);
      EXPECT_EQ(check.行[0].处理(Money()), "√");
      if (contract == "HT2025-0001" && s.计费间隔 == 3) {
        quarterly = true;
        EXPECT_EQ(g.行.size(), 20u);
        EXPECT_EQ(r.行[0].应收.toString2(), "40000.00");
      }
      ++settled;
    }
  }
  EXPECT_TRUE(quarterly);
  EXPECT_GE(settled, 10);
}

}  // namespace
