#include "invoicing/einvoice_preview.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "common/amount_in_words.h"
#include "invoicing/invoicing.h"
#include "tests/support/test_database.h"
#include "tests/support/user.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/window_registry.h"

using namespace invoicing;

namespace {

预览输入 sample(预览种类 kind) {
  预览输入 in;
  in.种类 = kind;
  in.普票 = true;
  in.购方类别 = "个人";
  in.购方名称 = "李四";
  in.购方税号 = "TAX9";
  in.开票日期 = QDate(2026, 3, 9);
  in.价税合计 = "1090";
  in.收入合计 = "1000";
  in.税额合计 = "90";
  in.收款人 = "张明";
  in.销方 = {"晴廊商业", "9133", "王开", "销方开户银行：工行；银行账号：6222；\r\n", "晴廊路88号A座"};
  in.行 = {{"租金", "202601-202603", "月", "3", "0.09", "90.00", "333.3333333333", "1000.00"}};
  return in;
}

}  // namespace

TEST(EInvoicePreview, RateTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.09", "9%"},
      {"0.015", "1.5%"},
      {"0.13", "13%"},
      {"0", "0%"},
      {"0.00", "0%"},
      {"", "0%"},
      {"0.0525", "5.25%"},
      // Past the four decimals of an amount, and only the leading number.
      {"0.123456", "12.3456%"},
      {"0.00005", "0.005%"},
      {"0.06abc", "6%"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(税率文本(in), out) << in;
}

TEST(EInvoicePreview, GeneralSheet) {
  预览输入 in = sample(预览种类::普通);
  in.行.push_back({});  // row 2 empty on the front desk
  in.行.push_back({"物业费", "202601", "月", "1", "0.06", "6.00", "94.3396226415", "94.34"});
  in.备注 = "   ";
  const 预览内容 c = 开票预览内容(in);
  EXPECT_EQ(c.文本[0], "电子发票(普通发票)");
  EXPECT_EQ(c.文本[1], "2026年03月09日");
  EXPECT_EQ(c.文本[2], "李四(个人)");
  EXPECT_EQ(c.文本[3], "TAX9");
  EXPECT_EQ(c.文本[4], "晴廊商业");
  EXPECT_EQ(c.文本[5], "9133");
  EXPECT_EQ(c.文本[9], "王开");
  EXPECT_EQ(c.文本[6], 金额大写("1090"));
  EXPECT_EQ(c.文本[7], "￥1090.00");
  ASSERT_EQ(c.表格.size(), 9u);
  EXPECT_EQ(c.表格[0].join("|"), "项目名称|规格型号|单位|数量|单价|金额|税率/征收率|税额|");
  EXPECT_EQ(c.表格[1].join("|"), "租金||月|3|333.3333333333|1000.00|9%|90.00|");
  EXPECT_EQ(c.表格[2].join("|"), "||||||||");
  EXPECT_EQ(c.表格[3].join("|"), "物业费||月|1|94.3396226415|94.34|6%|6.00|");
  EXPECT_EQ(c.表格[8].join("|"), "合计|||||1000.00||90.00|");
  // A remark of blanks only adds nothing.
  EXPECT_EQ(c.文本[8], "销方开户银行：工行；银行账号：6222；\r\n租金：202601-202603；物业费：202601；\r\n收款人：张明；\r\n");
}

TEST(EInvoicePreview, LeaseSheet) {
  预览输入 in = sample(预览种类::租赁);
  in.普票 = false;
  in.事业单位 = true;
  in.租赁起 = QDate(2026, 1, 1);
  in.租赁止 = QDate(2026, 3, 31);
  in.备注 = "押一付三";
  in.销方.开户行文本.clear();
  const 预览内容 c = 开票预览内容(in);
  EXPECT_EQ(c.文本[0], "电子发票(专用发票)");
  EXPECT_EQ(c.文本[2], "李四");
  EXPECT_EQ(c.表格[0].join("|"), "项目名称|产权证书/不动产权证号|面积单位|数量|单价|金额|税率/征收率|税额|");
  EXPECT_EQ(c.表格[1].join("|"), "租金|无|无|3|333.3333333333|1000.00|9%|90.00|");
  EXPECT_EQ(c.表格[8][5], "1000.00");
  EXPECT_EQ(c.文本[8], "不动产地址：晴廊路88号A座； 租赁期起止：2026-01-01 2026-03-31； 跨地(市)标志：否；\r\n"
                       "押一付三；\r\n收款人：张明；\r\n");
}

TEST(EInvoicePreview, ConstructionSheet) {
  预览输入 in = sample(预览种类::建筑);
  in.建筑服务发生地 = "晴廊市西区";
  in.建筑项目名称 = "外立面改造";
  in.跨地市 = true;
  预览内容 c = 开票预览内容(in);
  ASSERT_EQ(c.表格.size(), 5u);
  EXPECT_EQ(c.表格[0].join("|"), "项目名称|建筑服务发生地|建筑项目名称|金额|税率/征收率|税额|");
  EXPECT_EQ(c.表格[1].join("|"), "租金|晴廊市西区|外立面改造|1000.00|9%|90.00|");
  EXPECT_EQ(c.表格[4].join("|"), "合计|||1000.00||90.00|");
  EXPECT_EQ(c.文本[8], "土地增值税项目编号：- ；  跨地（市）标志：是  ；\r\n销方开户银行：工行；银行账号：6222；\r\n"
                       "收款人：张明；\r\n");
  in.土地增值税项目编号 = "TD-1";
  in.跨地市 = false;
  c = 开票预览内容(in);
  EXPECT_TRUE(c.文本[8].startsWith("土地增值税项目编号：TD-1 ；  跨地（市）标志：否  ；\r\n")) << c.文本[8].toStdString();
}

TEST(EInvoicePreview, SellerReadForTheOffice) {
  TestDatabase t;
  Database& db = t.db();
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 开户银行, 不动产地址, 不动产详细地址) VALUES ('01', 'a', '工行城东 6222', "
          "'晴廊路', '88号')");
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 开户银行, 不动产地址) VALUES ('02', 'b', NULL, '晴廊路9号')");
  db.exec("INSERT INTO bwqd_invoice_config (glc, xsfmc, nsrsbh, kpy) VALUES ('01', '旧名', 'OLD', '旧人')");
  db.exec("INSERT INTO bwqd_invoice_config (glc, xsfmc, nsrsbh, kpy) VALUES ('01', '晴廊商业', '9133', NULL)");
  销方信息 s = 读取销方信息(db, "01");
  EXPECT_EQ(s.名称, "晴廊商业");  // the last row read wins
  EXPECT_EQ(s.税号, "9133");
  EXPECT_EQ(s.开票人, "");
  EXPECT_EQ(s.开户行文本, "");  // read by the second procedure
  读取销方开户行及不动产地址(db, "01", s);
  EXPECT_EQ(s.名称, "晴廊商业");
  EXPECT_EQ(s.开户行文本, "销方开户银行：工行城东；银行账号：6222；\r\n");
  EXPECT_EQ(s.不动产地址, "晴廊路88号");
  s = 读取销方信息(db, "02");
  EXPECT_EQ(s.名称, "");
  读取销方开户行及不动产地址(db, "02", s);
  EXPECT_EQ(s.开户行文本, "");
  EXPECT_EQ(s.不动产地址, "晴廊路9号");
  // Each blank separates a part: with two blanks the second part is empty.
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 开户银行) VALUES ('03', 'c', '农行  6228')");
  读取销方开户行及不动产地址(db, "03", s);
  EXPECT_EQ(s.开户行文本, "销方开户银行：农行；银行账号：；\r\n");
  EXPECT_EQ(s.不动产地址, "");  // emptied at the start of the read
}

TEST(EInvoicePreview, SheetWindowShowsTheContentAndHidesTheLastColumn) {
  for (预览种类 kind : {预览种类::普通, 预览种类::租赁, 预览种类::建筑}) {
    Frm开票预览 w(kind);
    const 预览内容 c = 开票预览内容(sample(kind));
    w.显示内容(c);
    w.Form_Load();
    const int rows = kind == 预览种类::建筑 ? 5 : 9, cols = kind == 预览种类::建筑 ? 7 : 9;
    ASSERT_EQ(w.MSFlexGrid2->Rows(), rows);
    ASSERT_EQ(w.MSFlexGrid2->Cols(), cols);
    EXPECT_EQ(w.MSFlexGrid2->ColWidth(cols - 1), 0);
    EXPECT_EQ(w.MSFlexGrid2->FixedAlignment(1), FlexGrid::flexAlignCenterCenter);
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < cols; ++k) EXPECT_EQ(w.MSFlexGrid2->TextMatrix(r, k), c.表格[size_t(r)][k]) << r << "," << k;
    // A box of several lines shows each CR LF as one line break.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w.文本(i), QString(c.文本[size_t(i)]).replace("\r\n", "\n")) << i;
    EXPECT_TRUE(w.文本(8).contains("\n收款人：张明；"));
    EXPECT_EQ(w.windowTitle(), "开票预览");
    // The fixed picture stands on the sheet.
    QLabel* image = w.Picture1->findChild<QLabel*>("Image1");
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_TRUE(w.Picture1->geometry().contains(image->geometry().translated(w.Picture1->pos())));
    // The seven frame lines lie on the sheet around its blocks.
    for (int i = 1; i <= 7; ++i) {
      QFrame* line = w.Picture1->findChild<QFrame*>(QString("Shape%1").arg(i));
      ASSERT_TRUE(line) << i;
      EXPECT_TRUE(QRect(QPoint(), w.Picture1->size()).contains(line->geometry())) << i;
    }
    EXPECT_TRUE(w.Picture1->findChild<QFrame*>("Shape3")->geometry().contains(w.MSFlexGrid2->geometry()));
    EXPECT_EQ(w.Label1_7 ? w.Label1_7->text() : QString(),
              kind == 预览种类::租赁 ? "不动产经营租赁服务" : kind == 预览种类::建筑 ? "建筑服务" : "");
  }
}

// Each sheet's grid takes its columns' widths and cell alignments from its
// format string (the trailing blanks widen a column) and centres its headings.
TEST(EInvoicePreview, TheGridKeepsItsFormatWidthsAndAlignments) {
  struct Case {
    预览种类 kind;
    int centred, right;  // a column centred and one right-aligned by its mark
  } cases[] = {{预览种类::普通, 2, 3}, {预览种类::租赁, 2, 5}, {预览种类::建筑, -1, 3}};
  for (const Case& k : cases) {
    Frm开票预览 w(k.kind);
    w.Form_Load();
    w.显示内容(开票预览内容(sample(k.kind)));
    FlexGrid design;
    design.setFont(w.MSFlexGrid2->font());
    design.setFormatString(预览表格格式(k.kind));
    FlexGrid* g = w.MSFlexGrid2;
    ASSERT_EQ(g->Cols(), design.Cols());
    for (int c = 0; c + 1 < g->Cols(); ++c) {
      // At least the designed width (a number never shows cut).
      EXPECT_GE(g->ColWidth(c), design.ColWidth(c)) << 预览窗口名(k.kind).toStdString() << " col " << c;
      EXPECT_EQ(g->FixedAlignment(c), FlexGrid::flexAlignCenterCenter);
    }
    // The item column keeps its designed width: a text never widens it.
    EXPECT_EQ(g->ColWidth(0), design.ColWidth(0));
    EXPECT_EQ(g->ColWidth(g->Cols() - 1), 0);
    EXPECT_EQ(g->ColAlignment(0), FlexGrid::flexAlignLeftCenter);
    if (k.centred >= 0) {
      EXPECT_EQ(g->ColAlignment(k.centred), FlexGrid::flexAlignCenterCenter);
    }
    EXPECT_EQ(g->ColAlignment(k.right), FlexGrid::flexAlignRightCenter);
  }
}

// A sheet closed with 关闭 is gone: the next preview loads a fresh window,
// and nothing of the earlier sheet (boxes, what was typed into them, lines)
// is left on it.
TEST(EInvoicePreview, APreviewAfterClosingTheFirstStartsFromAFreshSheet) {
  if (!windowRegistry().has(预览窗口名(预览种类::普通))) invoicing::register_windows(windowRegistry());
  const QString name = 预览窗口名(预览种类::普通);
  预览输入 two = sample(预览种类::普通);
  two.行.push_back({"物业费", "202601", "月", "1", "0.06", "6.00", "100", "100.00"});
  auto* first = dynamic_cast<Frm开票预览*>(windowRegistry().get(name));
  ASSERT_NE(first, nullptr);
  first->显示内容(开票预览内容(two));
  ASSERT_EQ(windowRegistry().show(first, OpenHow::Front), first);
  ASSERT_EQ(first->MSFlexGrid2->TextMatrix(2, 0), "物业费");
  // The boxes take typing; what is typed stays on this sheet.
  user::type(first->Text1[0], "改过的类型");
  EXPECT_EQ(first->文本(0), "改过的类型");
  user::type(first->Text1多行[8], "改过的备注");
  EXPECT_EQ(first->文本(8), "改过的备注");
  QPointer<Frm开票预览> gone(first);
  user::click(first->Command1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  EXPECT_EQ(windowRegistry().instance(name), nullptr);
  auto* second = dynamic_cast<Frm开票预览*>(windowRegistry().get(name));
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(windowRegistry().show(second, OpenHow::Front), second);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(second->文本(i), "") << i;
  for (int r = 1; r < second->MSFlexGrid2->Rows(); ++r)
    for (int c = 0; c < second->MSFlexGrid2->Cols(); ++c)
      EXPECT_EQ(second->MSFlexGrid2->TextMatrix(r, c), "") << r << "," << c;
  EXPECT_EQ(second->MSFlexGrid2->ColWidth(second->MSFlexGrid2->Cols() - 1), 0);
  windowRegistry().closeAll();
}
