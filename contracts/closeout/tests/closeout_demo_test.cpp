// The close-out windows on the demo data: the terminated contract settles
// into a back-charge and a refund, and of the two leases only the one
// collected to the cent can be renewed.
#include <gtest/gtest.h>

#include "common/session.h"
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

}  // namespace
