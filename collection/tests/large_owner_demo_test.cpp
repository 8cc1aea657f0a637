// The demo's large payers as a newcomer sees them in 大额收款处理: the lessee's
// two leases (one over two buildings) list each open row once, the owner's
// rent at 9 % makes the receipt line's VAT, and a collection recorded on the
// demo's receipt book posts the ticked rows.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "collection/collection.h"
#include "collection/large_owner_window.h"
#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/window_registry.h"

namespace {

const QString CRLF = "\r\n";

class LargeOwnerDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(catalog::loadDemo(t.db()));
    数据库连接 = t.db();
    登录测试用户();
    if (!windowRegistry().has("frm大业主收款处理")) collection::register_windows(windowRegistry());
    w = dynamic_cast<frm大业主收款处理*>(windowRegistry().get("frm大业主收款处理"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 860);
    windowRegistry().show(w, OpenHow::Front);
    w->Combo3->setCurrentIndex(w->Combo3->findText("02 晴廊广场"));
    ASSERT_TRUE(w->Command2->isEnabled());
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  void list(bool lessee, const QString& name, const QString& item) {
    w->Command2_Click();
    w->Option3[lessee ? 0 : 1]->setChecked(true);
    w->Check1[0]->setChecked(true);
    w->Text2[0]->setText(name);
    w->Text2[3]->setText(item);
    w->Check1[2]->setChecked(false);
    w->Command12_Click();
  }
  TestDatabase t;
  frm大业主收款处理* w = nullptr;
};

TEST_F(LargeOwnerDemo, TheLesseesRowsComeOnceEach) {
  list(true, "金座", "02 物业管理费");
  const qint64 open = t.db()
                          .scalar("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 IN ('HT2025-5001', 'HT2025-5002') AND ZJ_LX = '02' "
                                  "AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL")
                          .toLongLong();
  ASSERT_GT(open, 0);
  EXPECT_EQ(w->MSFlexGrid1->Rows() - 1, open);
  QSet<qint64> ids;
  for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r) ids.insert(w->MSFlexGrid1->TextMatrix(r, 12).toLongLong());
  EXPECT_EQ(ids.size(), open);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "金座贸易有限公司");
  saveScreenshot(w, "large_owner_list");
}

TEST_F(LargeOwnerDemo, TheOwnersRentIsRecordedOnTheDemoBook) {
  list(false, "金座", "01 租金");
  ASSERT_GT(w->MSFlexGrid1->Rows(), 1);
  // Only the first unit's oldest row ticked.
  for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
    if (w->已勾选(r)) {
      w->MSFlexGrid1->setRow(r);
      w->MSFlexGrid1_Click();
    }
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  const QString amount = w->Label1[2]->text();
  EXPECT_EQ(amount, "2000.00");
  w->Command17_Click();
  FlexGrid* g = w->MSFlexGrid2;
  EXPECT_EQ(g->TextMatrix(1, 6), "0.09");
  EXPECT_EQ(g->TextMatrix(1, 7), "165.14");  // 2000 × 0.09 / 1.09
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  w->Check6->setChecked(true);
  w->Combo5->setCurrentIndex(w->Combo5->findText("DY2026-01", Qt::MatchStartsWith));
  ASSERT_EQ(w->Combo8->currentText(), "00005001");
  saveScreenshot(w, "large_owner_receipt");
  const qint64 id = w->MSFlexGrid1->TextMatrix(1, 12).toLongLong();
  MsgBoxScript boxes;
  w->Command1_Click();
  boxes.expect("【提醒】" + CRLF + "是否已经导出清单，如果没有导出，建议导出清单 " + CRLF + CRLF + "是否继续？", vbYes)
      .expect("您确定要无需打印发票吗？", vbYes)
      .expect("收款记录处理完成！", vbOK, "系统提示");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(t.db()
                .scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 发票号码 = '00005001' AND 票据入库单编号 = 'DY2026-01' "
                        "AND 收入 = 1834.86",
                        {id})
                .toLongLong(),
            1);
}

}  // namespace
