// The demo's vouchers and refund claims, as the print windows show them.
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "tests/support/test_database.h"
#include "vouchers/voucher_print_payment.h"
#include "vouchers/voucher_print_request.h"
#include "vouchers/voucher_print_sheet.h"

using namespace vouchers;

TEST(VoucherPrintDemo, VouchersAndClaimsToPrint) {
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  const QString income = db.scalar("SELECT ID FROM 收入凭证 WHERE 流水号 = 901").toString();
  const QString transfer = db.scalar("SELECT ID FROM 收入凭证 WHERE 流水号 = 902").toString();
  const auto lines = 读取凭证打印行(db, income);
  EXPECT_EQ(lines.size(), 44u);
  EXPECT_EQ(凭证页数(int(lines.size()), 30), 2);
  Money debit, credit;
  for (const auto& l : lines) {
    debit += l.借方;
    credit += l.贷方;
  }
  // Credit lines only, as the save writes them, adding up to the header and
  // to the receipt the voucher stamps.
  EXPECT_TRUE(debit.isZero());
  EXPECT_EQ(credit, Money::fromVariant(db.scalar("SELECT 金额 FROM 收入凭证 WHERE 流水号 = 901")));
  EXPECT_EQ(credit, Money::fromVariant(
                        db.scalar("SELECT SUM(p.金额) FROM 票据 p INNER JOIN 收入凭证 v ON v.凭证编号 = p.收款凭证编号 "
                                  "WHERE v.流水号 = 901")));
  EXPECT_EQ(读取凭证打印行(db, transfer).size(), 4u);

  const auto claimOf = [&](int serial) {
    return db.scalar("SELECT 报销单ID FROM 报销单表 WHERE 流水号 = ? AND 报销费用类别 = '结账退款'", {serial}).toLongLong();
  };
  const auto cash = 读取付款凭证(db, claimOf(1));
  const auto bank = 读取付款凭证(db, claimOf(2));
  ASSERT_TRUE(cash && bank);
  EXPECT_EQ(cash->付款方式, "现金");
  EXPECT_EQ(cash->张数(), 1);
  EXPECT_EQ(cash->附件张数, "3");
  EXPECT_EQ(bank->张数(), 2);  // nine lines, one on an account missing from the chart
  EXPECT_EQ(bank->审批.size(), 4u);  // the open step is not on the voucher
  EXPECT_TRUE(std::find(bank->审批.begin(), bank->审批.end(), std::make_pair(QString("财务部"), QString())) !=
              bank->审批.end());  // nobody held 出纳 that day

  const 付款申请书 s = 构建付款申请书(db, claimOf(2), 3.7);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.审批.size(), 5u);
  EXPECT_EQ(s.页数, 1);
}
