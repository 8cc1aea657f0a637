#include "invoicing/register.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "common/session.h"
#include "invoicing/register_detail.h"
#include "invoicing/register_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/mouse.h"
#include "tests/support/user.h"

using namespace invoicing;

namespace {

struct RegisterFixture : ::testing::Test {
  TestDatabase t;
  Database& db() { return t.db(); }

  void type(const QString& code, const QString& name, bool fixed = false, int face = 0, bool tax = false,
            const QString& cat = "收据") {
    db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 税控, 类别) VALUES (?, ?, ?, ?, ?, ?)",
              {code, name, fixed ? 1 : 0, face, tax ? 1 : 0, cat});
  }
  // A book of the given type issued to a department.
  void book(const QString& dept, const QString& bookNo, const QString& typeCode) {
    db().exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {bookNo, typeCode});
    const QString issue = "L" + bookNo;
    db().exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {issue, dept});
    db().exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES (?, ?)", {issue, bookNo});
  }
  void receipt(const QString& bookNo, const QString& no, const QString& dept, const char* issued = nullptr,
               const char* paid = nullptr) {
    db().exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期) VALUES (?, ?, ?, ?, ?)",
              {bookNo, no, dept, issued ? QVariant(issued) : QVariant(), paid ? QVariant(paid) : QVariant()});
  }
};

QStringList bookNumbers(const std::vector<票据簿信息>& l) {
  QStringList out;
  for (const 票据簿信息& e : l) out << e.入库单编号;
  return out;
}

}  // namespace

TEST(RegisterState, FirstMatchingRuleGivesTheState) {
  struct Case {
    std::optional<QString> voucher;
    bool written, voided, issued, paid, exchanged;
    const char* state;
  };
  const Case cases[] = {
      {QString("SK-7"), false, true, true, true, false, "已生成凭证[SK-7]"},
      {QString("SK-7"), true, true, true, true, true, "已生成凭证[SK-7] 换票"},
      {std::nullopt, true, true, true, true, false, "已核销"},
      {std::nullopt, false, true, true, true, false, "已作废"},
      {std::nullopt, false, true, false, false, false, "已作废"},
      {std::nullopt, false, false, false, false, false, "未使用"},
      {std::nullopt, false, false, false, true, false, "未使用"},
      {std::nullopt, false, false, true, false, false, "预开"},
      {std::nullopt, false, false, true, true, false, "已使用"},
      {std::nullopt, false, false, true, true, true, "已使用 换票"},
      {std::nullopt, false, false, true, false, true, "预开 换票"},
  };
  for (const Case& c : cases) {
    票据状态字段 f;
    f.收款凭证编号 = c.voucher;
    f.已核销 = c.written;
    f.已作废 = c.voided;
    f.已开票 = c.issued;
    f.已收款 = c.paid;
    f.已换票 = c.exchanged;
    EXPECT_EQ(票据号状态(f), QString(c.state));
  }
}

TEST(RegisterState, GroupsAndTheirCaption) {
  struct Case {
    int entries, groups;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{500, 1}, Case{501, 2}, Case{1000, 2}, Case{1001, 3}})
    EXPECT_EQ(票据簿组数(c.entries), c.groups) << c.entries;
  EXPECT_EQ(票据簿组标题(2, 3), "第 002 组 共 003 组");
  EXPECT_EQ(票据簿组标题(1, 1), "第 001 组 共 001 组");
  EXPECT_EQ(所在组(500), 1);
  EXPECT_EQ(所在组(501), 2);
  EXPECT_EQ(条目票据簿编号("B01【收据】"), "B01");
  EXPECT_EQ(条目票据编号("0001 (已使用 换票)"), "0001");
}

TEST_F(RegisterFixture, BooksOfTheDepartmentInLoadingOrder) {
  type("SJ", "收据");
  type("ZP", "增值税专用发票", false, 0, true, "发票");
  type("DE", "定额票", true, 10);
  type("PC", "PC小票", false, 0, false, "电子");
  type("QD", "全电发票", false, 0, false, "电子");
  book("D01", "B10", "SJ");
  book("D01", "B9", "SJ");
  book("D01", "Z1", "ZP");
  book("D02", "S1", "DE");   // shared with D01 below
  book("D03", "X1", "SJ");   // another department's book
  db().exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('D02', 'D01')");
  db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D09', '停车收据', 'TC', 1)");
  book("D01", "T1", "TC");
  db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '押金条', 'YJ', 0)");
  db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D02', '别部格式', 'BB', 0)");

  const std::vector<票据簿信息> l = 读取票据簿(db(), "D01");
  // By the length of the type name, the name, the length of the book number, the number.
  EXPECT_EQ(bookNumbers(l), QStringList({"B9", "B10", "S1", "T1", "Z1", "YJ", "PC小票", "全电发票"}));
  for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].序号, int(i) + 1);
  EXPECT_TRUE(l[2].定额);
  EXPECT_EQ(l[2].面值, Money::fromInt(10));
  EXPECT_EQ(面值文本(l[2], 票据簿条目文本(l[2])), "面值：【定额票】 10 元");
  EXPECT_EQ(面值文本(l[1], 票据簿条目文本(l[1])), "面值：");
  EXPECT_EQ(l[3].类别, "自定义");
  EXPECT_EQ(l[3].票据类型, "停车收据");
  EXPECT_TRUE(l[4].税控);
  EXPECT_EQ(l[5].类别, "自定义");
  EXPECT_EQ(票据簿条目文本(l[6]), "PC小票【PC小票】");
  EXPECT_TRUE(读取票据簿(db(), "D77").size() == 2) << "only the two virtual books";
}

TEST_F(RegisterFixture, NumbersOfABookWithTheirStates) {
  type("SJ", "收据");
  book("D01", "B1", "SJ");
  receipt("B1", "0003", "D01", "2026-03-01 00:00:00", "2026-03-01 00:00:00");
  receipt("B1", "0001", "D01", "2026-03-01 00:00:00");
  receipt("B1", "0002", "D01");
  receipt("B1", "0004", "D02", "2026-03-01 00:00:00", "2026-03-01 00:00:00");  // another department
  db().exec("UPDATE 票据 SET 内换日期 = '2026-03-02 00:00:00' WHERE 票据编号 = '0003'");
  EXPECT_EQ(读取票据号列表(db(), "B1", "D01", false), QStringList({"0001 (预开)", "0002 (未使用)", "0003 (已使用 换票)"}));
  EXPECT_EQ(读取票据号列表(db(), "B1", "D01", true), QStringList({"0001 (预开)", "0003 (已使用 换票)"}));
  receipt("B2", "0003", "D01", "2026-03-01 00:00:00");
  EXPECT_EQ(定位票据簿(db(), "D01", "0003").size(), 2);
  EXPECT_TRUE(定位票据簿(db(), "D02", "0003").isEmpty());
}

// The window on a department with 501 books: two groups, paging, the locator.
struct RegisterWindow : RegisterFixture {
  std::unique_ptr<Frm票据查询New> w;
  void SetUp() override {
    登录测试用户();
    数据库连接 = db();
    type("SJ", "收据");
    type("ZP", "专用发票", false, 0, true);
    db().begin();
    for (int i = 1; i <= 500; ++i) book("D01", QString("B%1").arg(i, 4, 10, QChar('0')), "SJ");
    db().commit();
    book("D01", "Z0001", "ZP");  // the 501st entry: a longer type name sorts last
    receipt("B0001", "0001", "D01", "2026-03-01 00:00:00", "2026-03-01 00:00:00");
    receipt("B0001", "0002", "D01");
    receipt("Z0001", "0002", "D01", "2026-03-05 00:00:00");
    w = std::make_unique<Frm票据查询New>();
    w->Form_Load();
    w->Combo4_Tag = "D01";
    w->Check1->setChecked(true);
    w->Form_Activate();
  }
  void TearDown() override {
    w.reset();
    数据库连接 = Database();
  }
  QStringList numbers() const {
    QStringList out;
    for (int i = 0; i < w->List1->count(); ++i) out << w->List1->item(i)->text();
    return out;
  }
};

TEST_F(RegisterWindow, PagesThroughGroupsOf500Books) {
  EXPECT_EQ(w->Combo4->count(), 500);
  EXPECT_EQ(w->Label19->text(), "第 001 组 共 002 组");
  EXPECT_EQ(w->Combo4->currentText(), "B0001【收据】");
  EXPECT_EQ(numbers(), QStringList({"0001 (已使用)"}));  // Check1: issued numbers only
  w->Check1->setChecked(false);
  EXPECT_EQ(numbers(), QStringList({"0001 (已使用)", "0002 (未使用)"}));
  struct Step {
    int button;
    const char* caption;
    int count;
  };
  const Step steps[] = {{1, "第 001 组 共 002 组", 500}, {2, "第 002 组 共 002 组", 1}, {2, "第 002 组 共 002 组", 1},
                        {0, "第 001 组 共 002 组", 500}, {3, "第 002 组 共 002 组", 1}, {1, "第 001 组 共 002 组", 500}};
  for (const Step& s : steps) {
    w->Image2_Click(s.button);
    EXPECT_EQ(w->Label19->text(), s.caption) << s.button;
    EXPECT_EQ(w->Combo4->count(), s.count) << s.button;
    EXPECT_EQ(w->Combo4->currentIndex(), 0);
  }
  // The tax-control book hides voiding and reopening only until its first
  // number is shown: a number without lines shows voiding, not reopening.
  w->Image2_Click(3);
  EXPECT_EQ(w->Combo4->currentText(), "Z0001【专用发票】");
  ASSERT_NE(w->List1->currentItem(), nullptr);
  EXPECT_FALSE(w->Command1->isHidden());
  EXPECT_TRUE(w->Command3->isHidden());
}

TEST_F(RegisterWindow, LocatorWalksTheMatchesAcrossGroups) {
  MsgBoxScript boxes;
  boxes.expect("票据定位结束！", vbOK, "系统提示");
  boxes.expect("不存在所定位的票据编号！", vbOK, "系统提示");
  w->Text1->setText("0002");
  w->Command5_Click();
  // The database gives the matches in its own order; each click shows the next one.
  const QStringList books = w->定位票据簿;
  ASSERT_EQ(books.size(), 2);
  EXPECT_TRUE(books.contains("B0001") && books.contains("Z0001"));
  EXPECT_EQ(w->Command5->text(), "下一个");
  for (int k = 0; k < 2; ++k) {
    if (k == 1) w->Command5_Click();
    const bool first = books[k] == "B0001";
    EXPECT_EQ(w->Label19->text(), first ? "第 001 组 共 002 组" : "第 002 组 共 002 组");
    EXPECT_EQ(条目票据簿编号(w->Combo4->currentText()), books[k]);
    // The number is chosen only where it is listed: Check1 hides the unused
    // 0002 of B0001, whose first number stays chosen.
    ASSERT_NE(w->List1->currentItem(), nullptr) << k;
    EXPECT_EQ(w->List1->currentItem()->text(), first ? "0001 (已使用)" : "0002 (预开)");
  }
  w->Command5_Click();
  EXPECT_EQ(w->Command5->text(), "查询");
  EXPECT_TRUE(w->Text1->text().isEmpty());
  w->Text1->setText("9999");
  w->Command5_Click();
  EXPECT_EQ(w->Command5->text(), "查询");
  EXPECT_TRUE(w->Text1->text().isEmpty());
  EXPECT_TRUE(boxes.done());
}

// The pager goes on from the group the locator showed: "上一页" after a number
// found in group 3 shows group 2.
TEST_F(RegisterWindow, PagingGoesOnFromTheLocatedGroup) {
  db().begin();
  for (int i = 501; i <= 1000; ++i) book("D01", QString("B%1").arg(i, 4, 10, QChar('0')), "SJ");
  db().commit();
  receipt("Z0001", "0003", "D01", "2026-03-06 00:00:00");
  w->show();  // shown, the window is activated and reads the books again
  QApplication::processEvents();
  ASSERT_EQ(w->Label19->text(), "第 001 组 共 003 组");
  user::type(w->Text1, "0003");
  user::click(w->Command5);
  EXPECT_EQ(w->Label19->text(), "第 003 组 共 003 组");
  EXPECT_EQ(w->Combo4->currentText(), "Z0001【专用发票】");
  user::click(w->Image2[1]);
  EXPECT_EQ(w->Label19->text(), "第 002 组 共 003 组");
  EXPECT_EQ(w->Combo4->currentText(), "B0501【收据】");
}

// The detail view and the operations as the cashier meets them.
struct RegisterDetail : RegisterFixture {
  std::unique_ptr<Frm票据查询New> w;
  QStringList opened;
  void SetUp() override {
    登录测试用户();
    数据库连接 = db();
    db().exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金'), ('银行转账')");
    db().exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明'), ('1002', '李华')");
    db().exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 工号) VALUES ('P2', '收银员', 'D01', '1002'), "
              "('P1', '经理', 'D01', '1001')");
    type("FP", "手工发票");
    type("SK", "专用发票", false, 0, true);
    type("PC", "PC小票");
    type("QD", "全电发票");
    book("D01", "B1", "FP");
    book("D01", "S1", "SK");
    receipt("B1", "0001", "D01", "2026-12-01 00:00:00");  // pre-issued
    receipt("B1", "0002", "D01", "2026-12-01 00:00:00", "2026-12-02 00:00:00");
    db().exec("UPDATE 票据 SET 金额 = 80, 付款人 = '刘洋', 无需打印票据 = 1, 预开 = 1 WHERE 票据编号 = '0001'");
    db().exec("UPDATE 票据 SET 收款人 = '张明', 收款方式 = '银行转账' WHERE 票据编号 = '0002'");
    for (const char* n : {"0001", "0002"})
      db().exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 数量, 单价, 金额, 税率, 税额) "
                "SELECT ID, 入库单编号, 票据编号, '停车费', '12月', NULL, 80, 80, 0.06, 4.53 FROM 票据 WHERE 票据编号 = ?",
                {QString(n)});
    db().exec("INSERT INTO WYZJ (GYD, ZJ_LX, ZJ_CNY, ZJ_JE, 票据入库单编号, 发票号码) VALUES ('01', '09', '202612', 80, 'B1', '0001')");
    receipt("S1", "0001", "D01", "2026-12-01 00:00:00", "2026-12-01 00:00:00");
    db().exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额) SELECT ID, 入库单编号, 票据编号, '租金', 10 "
              "FROM 票据 WHERE 入库单编号 = 'S1'");
    receipt("全电发票", "E1", "D01", "2026-12-01 00:00:00", "2026-12-01 00:00:00");
    db().exec("UPDATE 票据 SET SPURL = 'https://e.example/sp.pdf' WHERE 入库单编号 = '全电发票'");
    db().exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额) SELECT ID, 入库单编号, 票据编号, '物业费', 10 "
              "FROM 票据 WHERE 入库单编号 = '全电发票'");
    Frm票据查询New::打开链接 = [this](const QString& a) { opened << a; };
    w = std::make_unique<Frm票据查询New>();
    w->Form_Load();
    w->Combo4_Tag = "D01";
    w->Form_Activate();
  }
  void TearDown() override {
    w.reset();
    数据库连接 = Database();
  }
  void choose(const QString& bookPrefix, int row) {
    for (int i = 0; i < w->Combo4->count(); ++i)
      if (w->Combo4->itemText(i).startsWith(bookPrefix)) w->Combo4->setCurrentIndex(i);
    w->List1->setCurrentRow(row);
    w->List1_Click();
  }
};

TEST_F(RegisterDetail, ShowsTheReceiptAndTheButtonsItsStateAllows) {
  EXPECT_EQ(w->Combo3->currentText(), "张明");  // the user holds a post of the department
  EXPECT_EQ(w->Combo3->count(), 2);
  choose("B1", 0);
  ASSERT_NE(w->List1->currentItem(), nullptr);
  EXPECT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  EXPECT_EQ(w->Text3[0]->text(), "刘洋");
  EXPECT_EQ(w->Text3[1]->text(), "2026-12-01");
  EXPECT_EQ(w->Text3[3]->text(), "80.00");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "0");  // null quantity
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 6), "0.06");
  EXPECT_EQ(w->Label5->text(), "当前收款方式： ");
  EXPECT_EQ(w->Combo2->currentIndex(), -1);
  EXPECT_TRUE(w->Combo2->isEnabled());
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Command1->isEnabled());
  choose("B1", 1);
  EXPECT_EQ(w->Text3[9]->text(), "2026-12-02");
  EXPECT_EQ(w->Text3[10]->text(), "张明");
  EXPECT_EQ(w->Combo2->currentText(), "银行转账");
  EXPECT_FALSE(w->Combo2->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  // A tax-control book hides voiding and reopening while it is chosen; a
  // number shown brings voiding back by its state (a used invoice: enabled).
  choose("S1", 0);
  EXPECT_EQ(w->List1->currentItem()->text(), "0001 (已使用)");
  EXPECT_FALSE(w->Command1->isHidden());
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(w->Command3->isHidden());  // printed, not a no-print receipt
  EXPECT_TRUE(w->Command3->isEnabled());
  // An e-invoice: its download address opens, falling back on SPURL.
  choose("全电发票", 0);
  EXPECT_FALSE(w->Command1->isEnabled());
  ASSERT_TRUE(w->Command14->isEnabled());
  w->Command14->click();
  EXPECT_EQ(opened, QStringList({"https://e.example/sp.pdf"}));
  MsgBoxScript boxes;
  boxes.expect("无发票下载地址！", vbOK, "系统提示");
  db().exec("UPDATE 票据 SET SPURL = 'file:///bin/sh' WHERE 入库单编号 = '全电发票'");
  w->Command14->click();
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(boxes.done());
}

// The payee is matched with the blanks around both names removed; a number
// without a receipt leaves the reissue button and the receipt it acts on as
// the last PC receipt shown set them.
// A click on the number already chosen loads its view again: a payment
// method picked for a pre-issued invoice and not collected goes back to none.
TEST_F(RegisterDetail, ClickingTheChosenNumberLoadsItsViewAgain) {
  w->show();
  QApplication::processEvents();
  user::choose(w->Combo4, "B1");
  ASSERT_EQ(w->List1->currentRow(), 0);
  ASSERT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  ASSERT_EQ(w->Combo2->currentIndex(), -1);
  user::choose(w->Combo2, "现金");
  ASSERT_EQ(w->Combo2->currentText(), "现金");
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Combo2->currentIndex(), -1);
  EXPECT_TRUE(w->Combo2->isEnabled());
  EXPECT_EQ(w->Text3[0]->text(), "刘洋");
  // Another number shows its own receipt.
  user::clickRow(w->List1, 1);
  EXPECT_EQ(w->Combo2->currentText(), "银行转账");
  EXPECT_FALSE(w->Combo2->isEnabled());
}

TEST_F(RegisterDetail, PayeeMatchedTrimmedAndTheReissueKeptAcrossANumberWithoutReceipt) {
  db().exec("UPDATE 员工档案 SET 姓名 = '李华 ' WHERE 工号 = '1002'");
  db().exec("UPDATE 票据 SET 收款人 = '李华' WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'");
  receipt("PC小票", "P1", "D01", "2026-12-01 00:00:00", "2026-12-01 00:00:00");
  db().exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额) SELECT ID, 入库单编号, 票据编号, '停车费', 5 "
            "FROM 票据 WHERE 入库单编号 = 'PC小票'");
  receipt("PC小票", "P2", "D01");  // never issued: no lines
  w = std::make_unique<Frm票据查询New>();  // the payee list is read at the first activation
  w->Form_Load();
  w->Combo4_Tag = "D01";
  w->show();
  QApplication::processEvents();
  choose("B1", 1);
  EXPECT_EQ(w->Text3[10]->text(), "李华");
  EXPECT_EQ(w->Combo3->currentText(), "李华 ");
  EXPECT_FALSE(w->Combo3->isEnabled());
  choose("PC小票", 0);
  ASSERT_EQ(w->List1->currentItem()->text(), "P1 (已使用)");
  EXPECT_TRUE(w->Command13->isEnabled());
  choose("PC小票", 1);
  ASSERT_EQ(w->List1->currentItem()->text(), "P2 (未使用)");
  EXPECT_TRUE(w->Command13->isEnabled());
  EXPECT_EQ(w->补开入库单编号, "PC小票");
  EXPECT_EQ(w->补开票据编号, "P1");
  EXPECT_TRUE(w->Text3[0]->text().isEmpty());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  // The reissue names the receipt it acts on.
  MsgBoxScript boxes;
  boxes.expect("您确定要为\r\n【PC小票 P1】\r\n补开全电发票吗？", vbNo, "系统提示");
  user::click(w->Command13);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST(RegisterDetailLines, SummaryLinesOfAColumn) {
  struct Case {
    int w, c, lines;
  } cases[] = {{1000, 2100, 2}, {2100, 2100, 2}, {4200, 2100, 3}, {4201, 2100, 4}};
  for (const Case& k : cases) EXPECT_EQ(invoicing::摘要行数(k.w, k.c), k.lines) << k.w << " in " << k.c;
}

TEST_F(RegisterDetail, LineColumnsGrowToTheirCellsAndALongSummaryWraps) {
  const QString summary = "2026年1月至2026年12月物业管理费,停车费,水电分摊,公共区域能耗分摊,垃圾清运费";
  db().exec("UPDATE 票据开票数据 SET 摘要 = ?, 单价 = 123456789.5, 金额 = 123456789.5, 科目代号 = '510101010101' "
            "WHERE 票据编号 = '0002'",
            {summary});
  choose("B1", 1);
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  const QFontMetrics fm(g->font());
  for (int col : {4, 5, 9}) {
    const QString text = g->TextMatrix(1, col);
    EXPECT_GE(g->ColWidth(col), fm.horizontalAdvance(text) * FlexGrid::kTwipsPerPixel + 90) << col << " " << text.toStdString();
  }
  EXPECT_EQ(g->ColWidth(1), 2100);  // the summary keeps its width
  EXPECT_EQ(g->TextMatrix(1, 1), QString(summary).replace(',', "，"));
  // The row takes at least its lines of the text's line height, and half a line more.
  const int lineHeight = fm.height() * FlexGrid::kTwipsPerPixel;
  const int width = fm.horizontalAdvance(g->TextMatrix(1, 1)) * FlexGrid::kTwipsPerPixel + 90;
  const int lines = invoicing::摘要行数(width, 2100);
  EXPECT_GE(lines, 3);
  EXPECT_GE(g->RowHeight(1), lines * lineHeight + lineHeight / 2 - FlexGrid::kTwipsPerPixel);
  // A short summary keeps its commas; the column never narrows again.
  const int amountWidth = g->ColWidth(5);
  db().exec("UPDATE 票据开票数据 SET 摘要 = '1,2', 金额 = 1 WHERE 票据编号 = '0002'");
  choose("B1", 1);
  EXPECT_EQ(g->TextMatrix(1, 1), "1,2");
  EXPECT_EQ(g->ColWidth(5), amountWidth);
}

// Each line written becomes the grid's current row: after the view of a
// receipt with three lines, its last line is current.
TEST_F(RegisterDetail, TheLastLineWrittenIsTheCurrentRow) {
  for (const char* item : {"水费", "电费"})
    db().exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额) SELECT ID, 入库单编号, 票据编号, ?, 5 "
              "FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'",
              {QString::fromUtf8(item)});
  choose("B1", 1);
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->TextMatrix(g->Row(), 0), "电费");
  // The next receipt, of one line, has that line current.
  choose("B1", 0);
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->Row(), 1);
}

TEST_F(RegisterDetail, CollectingAPreIssuedInvoiceFromTheWindow) {
  choose("B1", 0);
  ASSERT_NE(w->List1->currentItem(), nullptr);
  MsgBoxScript boxes;
  const QString today = w->DTPicker1->date().toString("yyyy-MM-dd");
  boxes.expect("您确定要为预开票据\r\n【0001】做收款确认吗？\r\n收款日期为：" + today, vbYes, "系统提示");
  boxes.expect("预开票据【0001】收款处理完毕！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->List1->currentItem()->text(), "0001 (已使用)");
  // Only the payee is required: no method chosen writes an empty one.
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 收款方式 = '' AND 收款人 = '张明'").toInt(), 1);
}

// A user who holds no post of the department finds no payee chosen: the
// collection asks first, then wants a payee and writes nothing.
TEST_F(RegisterDetail, ACollectionWithoutPayeeIsRefusedAfterTheQuestion) {
  当前姓名 = "王五";
  w = std::make_unique<Frm票据查询New>();
  w->Form_Load();
  w->Combo4_Tag = "D01";
  w->Form_Activate();
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
  choose("B1", 0);
  ASSERT_NE(w->List1->currentItem(), nullptr);
  MsgBoxScript boxes;
  const QString today = w->DTPicker1->date().toString("yyyy-MM-dd");
  boxes.expect("您确定要为预开票据\r\n【0001】做收款确认吗？\r\n收款日期为：" + today, vbYes, "系统提示");
  boxes.expect("请选择收款人！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 0);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001' AND (收款人 IS NOT NULL OR "
                        "收款日期 IS NOT NULL)")
                .toInt(),
            0);
}

// A collection in a closed month is refused under the program's own title.
TEST_F(RegisterDetail, ACollectionInAClosedMonthIsRefused) {
  db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2026-12-10 00:00:00')");
  choose("B1", 0);
  ASSERT_NE(w->List1->currentItem(), nullptr);
  w->DTPicker1->setDate(QDate(2026, 12, 10));
  w->Combo2->setCurrentIndex(0);
  MsgBoxScript boxes;
  boxes.expect("您确定要为预开票据\r\n【0001】做收款确认吗？\r\n收款日期为：2026-12-10", vbYes, "系统提示");
  boxes.expect("该月已封帐,不能收款!", vbOK, "晴廊商管");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 0);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001' AND 收款日期 IS NOT NULL")
                .toInt(),
            0);
}

// A statement the database refuses ends the operation in its own box: a
// collection's without an icon under the program's title, a void's with the
// information icon under the program's name; nothing is written.
TEST_F(RegisterDetail, AFailingOperationShowsItsOwnBoxAndWritesNothing) {
  db().exec("DROP TABLE 合同收款记录");  // voiding clears it last
  choose("B1", 1);
  ASSERT_EQ(w->List1->currentItem()->text(), "0002 (已使用)");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要作废【0002 (已使用)】这张票据吗？", vbYes, "系统提示");
    boxes.expectStartingWith("", vbOK, 程序名());
    ASSERT_TRUE(w->Command1->isEnabled());
    w->Command1->click();
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(boxes.calls().back().buttons & vbInformation, vbInformation);
  }
  EXPECT_EQ(w->List1->currentItem()->text(), "0002 (已使用)");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 作废日期 IS NOT NULL").toInt(), 0);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001'").toInt(), 1);

  db().exec("DROP TABLE WYZJ");  // the collection pays the receivable rows
  choose("B1", 0);
  ASSERT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  w->Combo2->setCurrentIndex(0);
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("您确定要为预开票据", vbYes, "系统提示");
    boxes.expectStartingWith("", vbOK, "晴廊商管");
    ASSERT_TRUE(w->Command2->isEnabled());
    w->Command2->click();
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(boxes.calls().back().buttons, vbOKOnly);
  }
  EXPECT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'B1' AND 收款日期 IS NOT NULL").toInt(), 1);
}

// The collection date of a pre-issued receipt is typed like any date: a
// click on the box and the digits of the day; the collection takes that day.
TEST_F(RegisterDetail, ThePreIssuedCollectionDateTakesTypedDigits) {
  w->resize(1200, 700);
  w->show();
  QApplication::setActiveWindow(w.get());
  QApplication::processEvents();
  choose("B1", 0);
  ASSERT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  // A click on the year, then the digits of the day.
  auto* text = w->DTPicker1->findChild<QLineEdit*>();
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(user::reachable(w->DTPicker1));
  w->DTPicker1->setFocus(Qt::MouseFocusReason);  // what the platform's press does before the box sees it
  sendClick(text, QPoint(4 + QFontMetrics(text->font()).horizontalAdvance("2"), text->height() / 2));
  ASSERT_EQ(QApplication::focusWidget(), w->DTPicker1) << user::nameOf(QApplication::focusWidget());
  for (QChar digit : QString("20261203")) user::press(Qt::Key_0 + (digit.unicode() - '0'), QString(digit));
  EXPECT_EQ(w->DTPicker1->date(), QDate(2026, 12, 3)) << w->DTPicker1->text().toStdString();
  user::choose(w->Combo2, "现金");
  MsgBoxScript boxes;
  boxes.expect("您确定要为预开票据\r\n【0001】做收款确认吗？\r\n收款日期为：2026-12-03", vbYes, "系统提示");
  boxes.expect("预开票据【0001】收款处理完毕！", vbOK, "系统提示");
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q = db().query("SELECT 收款日期 FROM 票据 WHERE 票据编号 = '0001' AND 入库单编号 = 'B1'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.date("收款日期"), QDate(2026, 12, 3));
}

// 更改收款方式 opens its box centred in the window, at the window's own size
// and maximised on the screens offices have; it locks the list, the detail and
// the button bar until 关闭.
TEST_F(RegisterDetail, TheMethodChangeBoxOpensCentred) {
  for (const QSize size : {QSize(960, 620), QSize(1366, 700), QSize(1024, 700)}) {
    w->resize(size);
    w->show();
    QApplication::processEvents();
    choose("B1", 1);
    ASSERT_EQ(w->List1->currentItem()->text(), "0002 (已使用)");
    QApplication::processEvents();  // the window settles at the size its shown buttons need
    user::click(w->Command6);
    ASSERT_TRUE(w->Frame1->isVisible());
    const QPoint centre = w->Frame1->mapTo(w.get(), w->Frame1->rect().center());
    EXPECT_LE(std::abs(centre.x() - w->rect().center().x()), 1) << size.width() << "×" << size.height();
    EXPECT_LE(std::abs(centre.y() - w->rect().center().y()), 1) << size.width() << "×" << size.height();
    EXPECT_FALSE(w->List1->isEnabled());
    EXPECT_FALSE(w->Picture1->isEnabled());
    EXPECT_FALSE(w->Picture3->isEnabled());
    user::click(w->Command8);
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_TRUE(w->List1->isEnabled());
    EXPECT_TRUE(w->Picture3->isEnabled());
  }
}

TEST_F(RegisterDetail, AReceiptWhoseTaxIsOnAVoucherIsNotReopened) {
  db().exec("UPDATE 票据 SET 税额凭证编号 = 'V1' WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'");
  choose("B1", 0);
  ASSERT_NE(w->List1->currentItem(), nullptr);
  ASSERT_TRUE(!w->Command3->isHidden() && w->Command3->isEnabled());
  MsgBoxScript boxes;
  boxes.expect("票据编号【0001】\r\n您确定要重开这张票据吗？", vbYes, "系统提示");
  boxes.expect("票据已生成凭证，不能重开！", vbOK, "系统提示");
  w->Command3->click();
  boxes.expect("您确定要作废【0001 (预开)】这张票据吗？", vbYes, "系统提示");
  boxes.expect("票据已生成凭证，不能作废！", vbOK, "系统提示");
  w->Command1->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 入库单编号 = 'B1' AND 开票日期 IS NOT NULL "
                        "AND 作废日期 IS NULL").toInt(),
            1);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001'").toInt(), 1);
}

// Reopening and voiding from the window: a reopened number leaves the list,
// which is then without selection, the detail boxes are emptied and the
// collection inputs lose their choice; once the last number has left,
// voiding, collection and reopening are off. A voided number reads
// "(已作废)" and its three buttons are off.
TEST_F(RegisterDetail, ReopeningAndVoidingFromTheWindow) {
  db().exec("UPDATE 票据 SET 无需打印票据 = 1 WHERE 入库单编号 = 'B1'");
  w->resize(1200, 700);
  w->show();
  w->activateWindow();
  // The activation reads the books again: let it run before a number is chosen.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), w.get());
  choose("B1", 1);
  ASSERT_EQ(w->List1->currentItem()->text(), "0002 (已使用)");
  ASSERT_GE(w->Combo3->currentIndex(), 0);
  {
    MsgBoxScript boxes;
    boxes.expect("票据编号【0002】\r\n您确定要重开这张票据吗？", vbYes, "系统提示");
    boxes.expect("票据重开处理成功！", vbOK, "系统提示");
    user::click(w->Command3);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(w->List1->count(), 1);
  EXPECT_EQ(w->List1->item(0)->text(), "0001 (预开)");
  EXPECT_EQ(w->List1->currentRow(), -1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  for (QLineEdit* t : w->Text3) EXPECT_TRUE(t->text().isEmpty()) << t->objectName().toStdString();
  EXPECT_EQ(w->Combo2->currentIndex(), -1);
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
  EXPECT_TRUE(w->Command1->isEnabled());  // a number is still listed
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0002' AND 开票日期 IS NULL").toInt(), 1);

  choose("B1", 0);
  ASSERT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  {
    MsgBoxScript boxes;
    boxes.expect("票据编号【0001】\r\n您确定要重开这张票据吗？", vbYes, "系统提示");
    boxes.expect("票据重开处理成功！", vbOK, "系统提示");
    user::click(w->Command3);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(w->List1->count(), 0);
  for (QPushButton* p : {w->Command1, w->Command2, w->Command3}) EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();

  // The reopened numbers left the department with their issue. A free number
  // of the department: ticked, only issued numbers are listed; unticked, it
  // is back at once, and it is voided.
  db().exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号) VALUES ('B1', '0003', 'D01')");
  ASSERT_FALSE(w->Check1->isChecked());
  user::click(w->Check1);
  EXPECT_EQ(w->List1->count(), 0);
  user::click(w->Check1);
  ASSERT_EQ(w->List1->count(), 1);
  ASSERT_EQ(w->List1->currentItem()->text(), "0003 (未使用)");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要作废【0003 (未使用)】这张票据吗？", vbYes, "系统提示");
    boxes.expect("票据作废处理成功！", vbOK, "系统提示");
    user::click(w->Command1);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(w->List1->currentItem()->text(), "0003 (已作废)");
  for (QPushButton* p : {w->Command1, w->Command2, w->Command3}) EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
  // The reason box kept the empty reason of the last receipt shown: stored as null.
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0003' AND 作废日期 IS NOT NULL "
                        "AND 作废原因 IS NULL AND 作废人 = ?", {当前姓名}).toInt(),
            1);
}

// 更改收款方式 lists every method once however often its box is opened; "确定"
// asks first (No keeps the box open and writes nothing), then writes the
// receipt and its receivable rows, closes the box and unlocks the window.
// Enter in an empty locator box does nothing.
TEST_F(RegisterDetail, TheMethodChangeFromItsBox) {
  w->resize(1200, 700);
  w->show();
  w->activateWindow();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  {
    MsgBoxScript boxes;  // no box
    w->Text1->setFocus(Qt::MouseFocusReason);  // the click gives the box the focus
    sendClick(w->Text1, w->Text1->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), w->Text1);
    user::press(Qt::Key_Return);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(w->Command5->text(), "查询");
  }
  choose("B1", 0);
  ASSERT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  user::click(w->Command6);
  user::click(w->Command8);
  user::click(w->Command6);
  ASSERT_EQ(w->Combo5->count(), 2);
  EXPECT_EQ(w->Combo5->currentText(), "现金");
  EXPECT_EQ(w->Label4->text(), "0001");
  user::choose(w->Combo5, "银行转账");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要修改收款方式吗？", vbNo, "系统提示");
    user::click(w->Command7);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w->Frame1->isVisible());
  EXPECT_FALSE(w->List1->isEnabled());
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 收款方式 = '银行转账'").toInt(), 1);  // 0002 only
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要修改收款方式吗？", vbYes, "系统提示");
    boxes.expect("收款方式修改成功！", vbOK, "系统提示");
    user::click(w->Command7);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_FALSE(w->Frame1->isVisible());
  for (QWidget* x : std::initializer_list<QWidget*>{w->List1, w->Picture1, w->Picture3}) EXPECT_TRUE(x->isEnabled());
  EXPECT_EQ(w->List1->currentItem()->text(), "0001 (预开)");  // the item stays as it was
  EXPECT_EQ(db().scalar("SELECT 收款方式 FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'").toString(), "银行转账");
  EXPECT_EQ(db().scalar("SELECT 收款方式 FROM WYZJ WHERE 票据入库单编号 = 'B1' AND 发票号码 = '0001'").toString(), "银行转账");
}
