// The demo's renovations: 张明 sees the tenant's and the owner's in progress
// and the one finished within the last month, each with its units, and the
// units of the open ones are marked as under renovation.
#include <QImage>
#include <gtest/gtest.h>

#include "app/catalog.h"
#include "property/property_common.h"
#include "renovation/fee_books.h"
#include "renovation/registration_records.h"
#include "renovation/violation_attachments.h"
#include "renovation/violations.h"
#include "toolkit/money/money.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

TEST(RenovationDemo, RegistrationsUnitsAndMarks) {
  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(catalog::loadDemo(db));
  const QDate today = Clock::today();
  const auto nodes = 读取登记树(db, "01", property::楼域范围列表(db, "1001"),
                                property::日期文本(today.addMonths(-1)), property::日期文本(today));
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_TRUE(nodes[0].key.startsWith("K"));  // registered earlier
  EXPECT_TRUE(nodes[1].key.startsWith("Y"));
  EXPECT_TRUE(nodes[2].key.startsWith("J"));
  for (const 登记节点& n : nodes) {
    const auto units = 读取登记单元(db, n.ID);
    ASSERT_FALSE(units.empty()) << n.text.toStdString();
    for (const 单元行& u : units) {
      EXPECT_EQ(u.完工日期.isValid(), n.结束) << n.text.toStdString();
      // Open units carry the registration date as their renovation mark.
      const QVariant mark = db.scalar("SELECT 装修日期 FROM 室表 WHERE S_ID = ?", {u.单元ID});
      if (!n.结束) {
        EXPECT_EQ(dbvalue::date(mark), n.登记日期) << u.单元号.toStdString();
      }
    }
    // Every payer exists: the contract or the owner the registration names.
    const auto r = 读取登记(db, n.ID);
    ASSERT_TRUE(r);
    const qint64 payer = db.scalar("SELECT ZH_ID FROM 装修登记 WHERE ID = ?", {n.ID}).toLongLong();
    EXPECT_TRUE(r->业主 ? db.exists("SELECT 1 FROM 业主信息 WHERE 业主ID = ?", {payer})
                        : db.exists("SELECT 1 FROM 合同信息 WHERE ID = ?", {payer}));
  }
  const auto files = 读取附件(db, nodes[1].ID);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(db.scalar("SELECT 内容 FROM 装修附件情况 WHERE ID = ?", {files[0].ID}).toByteArray().startsWith("装修须知"));
  // Fees on the demo book: each stored line's receipt is issued for its
  // amount; the owner's deposit was refunded through a claim with its voucher.
  for (const 登记节点& n : {nodes[0], nodes[1]}) {
    const auto fees = 读取收款行(db, n.ID);
    ASSERT_EQ(fees.size(), 1u) << n.text.toStdString();
    const Money issued = Money::fromVariant(db.scalar(
        "SELECT 金额 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NOT NULL",
        {fees[0].票据入库单编号, fees[0].票据编号}));
    EXPECT_EQ(fees[0].金额, issued);
    EXPECT_EQ(fees[0].处理结束, n.业主);
  }
  const QString voucher =
      db.scalar("SELECT 退款支付凭证编号 FROM 装修收款 WHERE 处理结束 = 1").toString();
  EXPECT_TRUE(voucher.startsWith("TK-" + QString::number(today.addDays(-3).year())));
  EXPECT_TRUE(db.exists("SELECT 1 FROM 报销单表 c INNER JOIN 报销单明细 d ON d.报销单ID = c.报销单ID "
                        "WHERE c.凭证编号 = ? AND c.报销单类型 = '装修退款' AND c.审批通过 = 1", {voucher}));
  EXPECT_EQ(空白票据号(db, "ZX2026-01").size(), 3u);
  // Violations of the tenant's renovation in each state, and the kinds offered.
  const auto found = 读取违章(db, nodes[0].ID);
  ASSERT_EQ(found.size(), 3u);
  QStringList states;
  for (const 违章记录& v : found) states << 违章状态文本(v, today).文本;
  EXPECT_EQ(states, (QStringList{"此违章尚未处理，至今已近4天",
                                 "此违章已经在" + property::日期文本(today.addDays(-2)) + "上报上级处理，处理还未结束，至今已经9天",
                                 "此违章已经在" + property::日期文本(today.addDays(-10)) + "处理结束"}));
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 编辑列表信息 WHERE Index_Text = '装修违章性质'").toInt(), 4);
  // The deposit item's account has a name for the refund voucher.
  EXPECT_TRUE(db.exists("SELECT 1 FROM SetupSFXM s INNER JOIN 财务科目 k ON k.科目代号 = s.对应科目 "
                        "WHERE s.收费类别 = '装修收费'"));
  // The submitted violation comes with its photo, a picture that loads.
  const auto photos = 读取违章附件(db, found[1].ID);
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_TRUE(photos[0].图片);
  EXPECT_FALSE(QImage::fromData(db.scalar("SELECT 附件 FROM 装修违章记录附件 WHERE ID = ?", {photos[0].ID}).toByteArray()).isNull());
}
