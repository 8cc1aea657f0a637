// The customers of the demo data as the customer window shows them to the
// demo manager.
#include <QApplication>
#include <gtest/gtest.h>

#include "common/session.h"
#include "customers/customer_window.h"
#include "demo/demo_data.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"

namespace {

// Each test gets its own demo database, a logged-in test user and a shown window, then picks an
// office, finds a grid row, opens it and compares the fields.
class DemoCustomers : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed load ends SetUp here and skips the test body; TearDown still runs, where resetting
    // an empty w does nothing.
    ASSERT_TRUE(demo::loadIfEmpty(t.db()));
    登录测试用户();
    数据库连接 = t.db();
    w = std::make_unique<frm客户信息>();
    w->resize(1280, 690);
    w->Form_Load();
    // Qt reports isVisible() as false for a child of a window that is not shown, so the frame
    // checks need this.
    w->show();
  }
  void TearDown() override {
    // The window goes before the global connection is replaced; t itself is destroyed only after
    // TearDown.
    w.reset();
    数据库连接 = Database();
    清空会话();
  }
  // The list row of a customer number, or -1.
  int rowOf(const QString& number) const {
    // Row 0 is skipped as the heading, so a hit is at least 1 and the tests can assert a row above
    // 0.
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
      if (w->MSFlexGrid1->TextMatrix(r, 1) == number) return r;
    return -1;
  }
  // The space after the code keeps "01" from matching an entry such as "010 ..."; without a match
  // the selection stays as it was.
  void chooseOffice(const QString& code) {
    for (int i = 0; i < w->Combo5->count(); ++i)
      if (w->Combo5->itemText(i).startsWith(code + " ")) w->Combo5->setCurrentIndex(i);
  }
  void load(int row) {
    w->MSFlexGrid1->setRow(row);
    w->MSFlexGrid1_DblClick();
  }

  TestDatabase t;
  std::unique_ptr<frm客户信息> w;
};

}  // namespace

TEST_F(DemoCustomers, TheTenantCompanyOpensAsACompanyWithItsRunningContract) {
  chooseOffice("01");
  const int row = rowOf("SY0001");
  ASSERT_GT(row, 0);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 3), "单位");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 8), "有合同");
  load(row);
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_TRUE(w->Frame1->isVisible());
  EXPECT_FALSE(w->Frame3->isVisible());
  EXPECT_EQ(w->Text20->text(), "SY0001");
  EXPECT_EQ(w->Text1->text(), "晴廊贸易有限公司");
  EXPECT_EQ(w->Text11->text(), "刘洋");
  // Customers of the office without a running lease contract show none.
  const int other = rowOf("KH2025-000001");
  ASSERT_GT(other, 0);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(other, 8), "");
  // Its attribute is one of the list's.
  load(other);
  EXPECT_EQ(w->Combo3->currentText(), "S-0001 普通客户");
}

TEST_F(DemoCustomers, TheTenantPersonOpensAsAPersonWithItsRunningContract) {
  chooseOffice("02");
  const int row = rowOf("SY0002");
  ASSERT_GT(row, 0);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 3), "个人");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(row, 8), "有合同");
  load(row);
  EXPECT_TRUE(w->Option1[1]->isChecked());
  EXPECT_TRUE(w->Frame3->isVisible());
  EXPECT_EQ(w->Text14->text(), "王小明");
}

TEST_F(DemoCustomers, EveryDemoCustomerOpensInTheFrameOfItsCategory) {
  // Every stored category is one the window knows.
  EXPECT_EQ(dbvalue::integer(
                t.db().scalar("SELECT COUNT(*) FROM 客户信息 WHERE 客户类别 IS NULL OR 客户类别 NOT IN ('单位', '个人')")),
            0);
  for (const QString& office : {QString("01"), QString("02")}) {
    chooseOffice(office);
    // A grid with only its heading would let the loop pass without checking a customer.
    ASSERT_GT(w->MSFlexGrid1->Rows(), 1) << office.toStdString();
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r) {
      const bool company = w->MSFlexGrid1->TextMatrix(r, 3) == "单位";
      load(r);
      EXPECT_EQ(w->Option1[0]->isChecked(), company) << w->MSFlexGrid1->TextMatrix(r, 1).toStdString();
      EXPECT_EQ((company ? w->Text1 : w->Text14)->text(), w->MSFlexGrid1->TextMatrix(r, 2));
    }
  }
}
