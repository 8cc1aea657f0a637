// A new office's first month on the shipped program, end to end, as the demo
// users do it through the windows: a lease entered on a vacant unit, its
// approval by both posts of the path, signing, its charge standards and
// receivables, the cashier's collections, the income voucher, the reports,
// the payment notice and the month's closing. After each step the database
// is checked; the figures are the hand sums of the rules, written here.
#include <QFile>
#include <QMdiArea>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QMdiSubWindow>

#include "collection/front_desk_window.h"
#include "contracts/approval_inbox_window.h"
#include "invoicing/tax_invoice_window.h"
#include "notices/payment_notice_window.h"
#include "billing/charge_standard_window.h"
#include "contracts/contract_window.h"
#include "contracts/tests/contract_fixture.h"
#include "month/tests/month_session.h"
#include "tests/support/books_check.h"
#include "tests/support/user.h"
#include "property/unit_list_window.h"
#include "toolkit/print/output_chooser.h"
#include "toolkit/ui/file_dialog.h"
#include "reports/collection/collection_summary_window.h"
#include "reports/collection/daily_report_window.h"
#include "reports/monthly/monthly_matrix.h"
#include "reports/monthly/monthly_report_window.h"
#include "vouchers/income_voucher_window.h"
#include "tests/support/fixed_clock.h"
#include "toolkit/clock/clock.h"

// Amounts in failure messages.
void PrintTo(const Money& m, std::ostream* os) { *os << m.toString4().toStdString(); }

namespace {

using month::Workstation;

// The lease of the month: 晴廊星辰贸易有限公司 takes 晴廊路88号A座 202 (72 m²)
// from the 15th of this month for 365 days.
const QString k客户 = "KH2025-000001";
const QString k客户名称 = "晴廊星辰贸易有限公司";
const QString k楼编号 = "A1";
const QString k室 = "202";

QDate 起租日期() {
  const QDate t = Clock::today();
  return QDate(t.year(), t.month(), 15);
}
QDate 终止日期() { return 起租日期().addDays(364); }

qint64 count(Database& db, const QString& sql, const QVariantList& params = {}) {
  return dbvalue::integer(db.scalar(sql, params));
}

int findRow(const FlexGrid& g, int col, const QString& text) {
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, col).trimmed() == text) return r;
  return -1;
}
Money cell(const FlexGrid& g, int r, int c) { return Money::parse(g.TextMatrix(r, c).trimmed()).value_or(Money()); }

QMdiSubWindow* activeSub() { return app::mainWindow()->mdiArea()->activeSubWindow(); }

// The month runs on a fixed day: a Monday that is a 1st (yesterday's
// receipts are last month's), a 31st, a leap day and a year's end.
class FirstMonth : public ::testing::TestWithParam<QDate> {
 protected:
  FixedClock clock{GetParam()};
  Workstation ws;
  QString contract;  // the number the save gave
};

INSTANTIATE_TEST_SUITE_P(OnTheDay, FirstMonth,
                         ::testing::Values(QDate(2027, 2, 1), QDate(2027, 3, 31), QDate(2028, 2, 29),
                                           QDate(2027, 12, 31)),
                         [](const ::testing::TestParamInfo<QDate>& day) {
                           return day.param.toString("yyyyMMdd").toStdString();
                         });

TEST_P(FirstMonth, ANewOfficeGoesThroughItsFirstMonth) {
  MsgBoxScript boxes;
  // Every step through what the user reaches: shown, enabled controls,
  // clicks and keys.
  user::OnlyUser onlyUser;
  using user::click;
  using user::choose;
  using user::type;
  auto tickBox = [](QAbstractButton* b, bool on) {
    if (b->isChecked() != on) user::click(b);
    EXPECT_EQ(b->isChecked(), on) << user::nameOf(b);
  };
  // The contract list's node of a contract, clicked.
  auto clickContract = [](Frm合同信息& w, const QString& number) {
    for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i)
      if (w.TreeView1->topLevelItem(i)->text(0).startsWith(number + " ")) {
        user::clickNode(w.TreeView1, w.TreeView1->topLevelItem(i));
        return true;
      }
    return false;
  };
  // The customer picked in the contract's customer panel.
  auto pickCustomer = [&](Frm合同信息& w, const QString& number) {
    click(w.Command16);  // 选择客户
    const int r = findRow(*w.MSFlexGrid3, 1, number);
    ASSERT_GT(r, 0) << number.toStdString();
    user::clickCell(w.MSFlexGrid3, r, 2);
    click(w.Command24);  // 确定
  };
  // 租赁单元信息 → 单元选择: the map opens in pick mode at the lease's start;
  // 202 of 晴廊路88号A座 is clicked and 房源选择确定 pressed. Returns whether
  // the map took the unit.
  qint64 unit = 0;
  auto pickUnitOnMap = [&](Frm合同信息& w) {
    click(w.Command5);   // 租赁单元信息
    click(w.Command21);  // 单元选择
    auto* map = dynamic_cast<frm房源一览表*>(windowRegistry().instance("frm房源一览表"));
    EXPECT_NE(map, nullptr);
    if (!map) return false;
    EXPECT_EQ(map->地图日期(), QDate::fromString(w.Text1[6]->text(), "yyyy-MM-dd")) << "the map is dated at the start";
    FlexGrid* g = map->MSFlexGrid1;
    int row = -1, col = -1;
    for (int r = g->FixedRows(); r < g->Rows() && row < 0; ++r)
      for (int c = 0; c < g->Cols() && row < 0; ++c)
        if (g->TextMatrix(r, c) == k室 && g->RowData(r) != 0) row = r, col = c;
    EXPECT_GT(row, 0) << "202 is not on the map";
    if (row < 0) return false;
    user::clickCell(g, row, col);
    const bool taken = map->选择数() == 1 && map->所选单元.size() > 1 && map->所选单元[1].单元ID == unit;
    click(map->Command2);  // 房源选择确定
    EXPECT_EQ(activeSub() ? activeSub()->widget() : nullptr, &w) << "the contract window is in front again";
    return taken;
  };

  // 1. The manager enters the lease and picks the unit on the unit map.
  ws.login("1001", "商管一部");
  Database& db = ws.db();
  unit = count(db,
                            "SELECT s.S_ID FROM 室表 s INNER JOIN 楼表 l ON l.L_ID = s.L_ID WHERE l.楼编号 = ? AND s.室 = ? "
                            "AND s.结束日期 IS NULL",
                            {k楼编号, k室});
  ASSERT_GT(unit, 0);
  auto* w = ws.open<Frm合同信息>("合同信息处理", "Frm合同信息");
  ASSERT_NE(w, nullptr);
  choose(w->Combo1, "01");
  click(w->Command1);  // 新增
  tickBox(w->Check1, true);  // 采用自动编号
  type(w->Text1[0], "房屋租赁合同");
  pickCustomer(*w, k客户);
  EXPECT_EQ(w->Text1[2]->text(), k客户名称);
  type(w->Text1[6], 起租日期().toString("yyyy-MM-dd"));
  type(w->Text1[7], 终止日期().toString("yyyy-MM-dd"));
  EXPECT_EQ(w->Label1[17]->text(), "共承租 365 天");
  type(w->Text1[5], "60000");
  EXPECT_TRUE(pickUnitOnMap(*w));
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 4), QString::number(unit));
  click(w->Command22);  // 关闭
  click(w->Command2);   // 确定
  contract = w->Text1[1]->text();
  ASSERT_EQ(count(db, "SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = ? AND 客户编号 = ? AND 合同状态 = '未提交'",
                  {contract, k客户}),
            1)
      << contract.toStdString() << " " << boxes.texts().join("|").toStdString();
  Query units = db.query(
      "SELECT u.单元ID, u.起始日期, u.终止日期 FROM 合同单元信息 u INNER JOIN 合同信息 c ON c.ID = u.合同ID "
      "WHERE c.合同编号 = ?",
      {contract});
  ASSERT_TRUE(units.next());
  EXPECT_EQ(units.integer("单元ID"), unit);
  EXPECT_FALSE(units.next());

  // 2. The unit is now held from the 15th on. Under 新合同 the new lease's
  //    term can be typed; a lease from next month finds the unit let on the
  //    map, one from the 1st of this month picks it and is refused at 确定.
  //    Nothing is written.
  const qint64 contracts = count(db, "SELECT COUNT(*) FROM 合同信息");
  click(w->Option2[2]);  // 新合同
  ASSERT_TRUE(clickContract(*w, contract));
  click(w->Command1);  // 新增
  tickBox(w->Check1, true);
  type(w->Text1[0], "房屋租赁合同");
  pickCustomer(*w, "KH2025-000002");
  const QDate first(起租日期().year(), 起租日期().month(), 1);
  type(w->Text1[6], first.addMonths(1).toString("yyyy-MM-dd"));
  type(w->Text1[7], first.addMonths(6).toString("yyyy-MM-dd"));
  type(w->Text1[5], "1000");
  EXPECT_FALSE(pickUnitOnMap(*w)) << "the map offers a unit let from next month";
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  click(w->Command22);  // 关闭
  boxes.expect("请选择承租单元！", vbOK, "系统提示");
  click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  type(w->Text1[6], first.toString("yyyy-MM-dd"));
  EXPECT_TRUE(pickUnitOnMap(*w)) << "the map does not offer the unit vacant on the 1st";
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  click(w->Command22);
  boxes.expectStartingWith("您所选择的租赁单元中存在已经被租赁掉的单元，请核对！");
  click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 合同信息"), contracts);
  click(w->Command1);  // 取消

  // 3. Submitted along the approval path: 商管一部 部门经理, then 财务部 会计.
  ASSERT_TRUE(clickContract(*w, contract)) << contract.toStdString();
  boxes.expect("您确定要提交当前合同吗？", vbYes, "系统提示");
  boxes.expect("当前合同提交完成！", vbOK, "系统提示");
  click(w->Command9);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->Command9->text(), "流转信息") << "the submission changes the button's caption";
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = ?", {contract})), "审批中");
  auto approve = [&](const QString& post) {
    ws.login("1001", post);
    auto* inbox = ws.open<Frm合同会签>("合同审批处理", "Frm合同会签");
    ASSERT_NE(inbox, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(inbox->focusWidget() && !user::readOnly(inbox->focusWidget()))
        << "the inbox opens on " << user::nameOf(inbox->focusWidget());
    QTreeWidgetItem* node = inbox->节点("H" + contract);
    ASSERT_NE(node, nullptr) << "not waiting for " << post.toStdString();
    user::clickNode(inbox->TreeView1, node);
    type(inbox->Text1_10, "同意");
    boxes.expect("确定要审批通过该合同吗？", vbYes, "系统提示");
    click(inbox->Command2);
    EXPECT_EQ(inbox->节点("H" + contract), nullptr);
  };
  approve("商管一部");
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = ?", {contract})), "审批中");
  approve("财务部");
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = ?", {contract})), "审批通过");
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = ? AND 同意 = 1 AND 日期 IS NOT NULL", {contract}), 2);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = ? AND 流转通过 = 1", {contract}), 1);

  // 4. Signed with 签定即生效, the date picked with the calendar button
  //    (Enter on the calendar takes its day, as a double-click does).
  ws.login("1001", "商管一部");
  w = ws.open<Frm合同信息>("合同信息处理", "Frm合同信息");
  ASSERT_NE(w, nullptr);
  choose(w->Combo1, "01");
  click(w->Option2[4]);  // 待签约
  ASSERT_TRUE(clickContract(*w, contract));
  ASSERT_TRUE(w->Command18->isEnabled());
  EXPECT_TRUE(w->Check2->isChecked());
  click(w->Command15);
  ASSERT_TRUE(w->MonthView1->isVisible());
  EXPECT_EQ(w->MonthView1->selectedDate(), Clock::today());
  {
    user::Acting a;
    w->MonthView1->setFocus(Qt::MouseFocusReason);
  }
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(w->Text1[11]->text(), Clock::today().toString("yyyy-MM-dd"));
  type(w->Text1[16], "QL-ZL-2026-101");
  boxes.expect("您确定要签订当前合同并且立即生效吗？", vbYes, "系统提示");
  boxes.expect("当前合同签订成功，并且立即生效！", vbOK, "系统提示");
  click(w->Command18);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = ?", {contract})), "履行中");

  // 5. Charge standards: rent 5000.00 a month from the 15th, and the property
  //    fee at 0.50 a m² a day over 72 m², the first month on its own.
  click(w->Command7);  // 租赁费用设置
  auto* cs = dynamic_cast<frm收费标准设置*>(windowRegistry().instance("frm收费标准设置"));
  ASSERT_NE(cs, nullptr);
  auto item = [&](const QString& name) { choose(cs->Combo3, name, Qt::MatchEndsWith); };
  auto generate = [&] {
    boxes.expect("您确定要生成应收账吗？", vbYes);
    boxes.expect("应收账生成完毕！", vbOK);
    click(cs->Command6);
    EXPECT_TRUE(boxes.done());
  };
  item(" 租金");
  type(cs->Text4[0], 起租日期().toString("yyyy-MM-dd"));
  type(cs->Text4[1], 终止日期().toString("yyyy-MM-dd"));
  click(cs->Option1[0]);
  type(cs->Text1[0], "5000");
  type(cs->Text5[1], "1");
  type(cs->Text5[2], "15");
  type(cs->Text5[3], "10");
  click(cs->Command4);  // 存盘[S]
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  generate();
  click(cs->Command9);  // 应收核对
  EXPECT_EQ(cs->Label4[0]->text(), "生成了[012]份应收帐");
  EXPECT_EQ(cs->Label4[1]->text(), "总金额:60000.00");

  item(" 物业管理费");
  type(cs->Text4[0], 起租日期().toString("yyyy-MM-dd"));
  type(cs->Text4[1], 终止日期().toString("yyyy-MM-dd"));
  click(cs->Option1[1]);
  click(cs->Option3);
  tickBox(cs->Check1, true);
  type(cs->Text3[0], "0.5");
  choose(cs->Combo1, "平方米", Qt::MatchExactly);
  tickBox(cs->Check3, true);
  type(cs->Text5[1], "1");
  type(cs->Text5[2], "1");
  type(cs->Text5[3], "10");
  click(cs->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  generate();
  click(cs->Command9);
  EXPECT_EQ(cs->Label4[1]->text(), "总金额:13140.00");

  // The rows, against the hand sums: rent once a month from the 15th; the
  // property fee by the days of each calendar month, 36.00 a day.
  {
    Query q = db.query("SELECT ZJ_CNY, ZJ_JE, 收费时段ID FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = ? ORDER BY ZJ_CNY",
                       {contract, QString("01")});
    int n = 0;
    for (; q.next(); ++n) {
      EXPECT_EQ(q.text("ZJ_CNY"), 起租日期().addMonths(n).toString("yyyyMM"));
      EXPECT_EQ(q.money("ZJ_JE"), Money::fromInt(5000));
      EXPECT_GT(q.integer("收费时段ID"), 0);
    }
    EXPECT_EQ(n, 12);
  }
  {
    Query q = db.query("SELECT ZJ_CNY, ZJ_JE FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = ? ORDER BY ZJ_CNY",
                       {contract, QString("02")});
    Money total;
    int n = 0;
    for (QDate first(起租日期().year(), 起租日期().month(), 1); first <= 终止日期(); first = first.addMonths(1), ++n) {
      const QDate from = std::max(first, 起租日期());
      const QDate to = std::min(first.addMonths(1).addDays(-1), 终止日期());
      const Money expected = Money::fromInt(36 * (from.daysTo(to) + 1));
      ASSERT_TRUE(q.next()) << first.toString("yyyyMM").toStdString();
      EXPECT_EQ(q.text("ZJ_CNY"), first.toString("yyyyMM"));
      EXPECT_EQ(q.money("ZJ_JE"), expected) << first.toString("yyyyMM").toStdString();
      total += q.money("ZJ_JE");
    }
    EXPECT_FALSE(q.next());
    EXPECT_EQ(n, 13);
    EXPECT_EQ(total, Money::fromInt(13140));
  }

  // 6. The cashier finds the lease in office 01's contract tree.
  ws.login("1002");
  auto* fd = ws.open<Frm前台收款处理>("日常收款处理", "frm前台收款处理");
  ASSERT_NE(fd, nullptr);
  choose(fd->Combo3, "01 ");
  auto clickPayer = [&] {
    QTreeWidgetItem* payer = nullptr;
    for (QTreeWidgetItem* n : fd->节点顺序(fd->TreeView4))
      if (n->data(0, Qt::UserRole).toString().startsWith("H" + contract + "L")) payer = n;
    ASSERT_NE(payer, nullptr) << "the lease is not in the cashier's tree";
    user::clickNode(fd->TreeView4, payer);
  };
  clickPayer();
  auto rowOf = [&](const QString& item, const QDate& month) {
    const qint64 id = count(db, "SELECT ZJ_ID FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = ? AND ZJ_CNY = ?",
                            {contract, item, month.toString("yyyyMM")});
    for (int r = 1; r < fd->MSFlexGrid1->Rows(); ++r)
      if (fd->MSFlexGrid1->TextMatrix(r, 10).toLongLong() == id) return r;
    return -1;
  };
  auto tick = [&](const QString& item, const QDate& month) {
    const int r = rowOf(item, month);
    ASSERT_GT(r, 0) << item.toStdString() << " " << month.toString("yyyyMM").toStdString();
    user::clickCell(fd->MSFlexGrid1, r, 2);
  };
  // The receipt panel's date is the collection's.
  auto sameReceiptDate = [&] {
    if (fd->DTPicker2->date() != fd->DTPicker1->date()) type(fd->DTPicker2, fd->DTPicker1->date());
  };

  // 7a. The first month's property fee counts its days from the 15th (612.00
  //     in a month of 31 days); the second month's goes on a 收据 without
  //     printing.
  tick("02", 起租日期());
  EXPECT_EQ(fd->Text1[0]->text(), Money::fromInt(36 * (起租日期().daysInMonth() - 14)).toString2());
  tick("02", 起租日期());
  tick("02", 起租日期().addMonths(1));
  EXPECT_EQ(fd->Text1[0]->text(), Money::fromInt(36 * 起租日期().addMonths(1).daysInMonth()).toString2());
  click(fd->Command27);  // 下一步    票据信息
  click(fd->Option2[1]);  // it opens on 全电发票: 纸质发票
  choose(fd->Combo2, "03 收据", Qt::MatchExactly);
  tickBox(fd->Check6, true);
  ASSERT_GT(fd->Combo5->count(), 0);
  choose(fd->Combo5, fd->Combo5->itemText(0), Qt::MatchExactly);
  ASSERT_GT(fd->Combo8->count(), 0);
  const QString book1 = fd->Combo5->currentText().section(' ', 0, 0), number1 = fd->Combo8->currentText();
  sameReceiptDate();
  boxes.expect("您确定不需要打印发票吗？", vbYes).expect("不开具票据收款处理完成！");
  click(fd->Command1);  // 收款确定
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND 票据入库单编号 = ? AND 发票号码 = ? AND ZJ_SKRQ IS NOT NULL",
                  {contract, book1, number1}),
            1);

  // 7b. The first two months' rent on a VAT invoice, issued and printed
  //     through the tax-control window on the simulator.
  tick("01", 起租日期());
  tick("01", 起租日期().addMonths(1));
  EXPECT_EQ(fd->Text1[0]->text(), "10000.00");
  click(fd->Command27);
  click(fd->Option2[1]);  // it opens on 全电发票: 纸质发票
  // The VAT type has its printing program: the note shown before stays as
  // it was (a note is only ever replaced by another).
  const QString note = fd->Label1_25->text();
  choose(fd->Combo2, "01 增值税普通发票", Qt::MatchExactly);
  tickBox(fd->Check6, false);
  EXPECT_EQ(fd->Label1_25->text(), note);
  sameReceiptDate();
  bool issued = false;
  fd->显示增值税发票窗口 = [&](ChildWindow* cw) {
    auto* tw = dynamic_cast<frm百旺增值税发票打印*>(cw);
    ASSERT_NE(tw, nullptr);
    // The window as it opens and activates, its 发票打印 pressed, then
    // closed by its close box.
    user::acting([&] {
      tw->show();
      tw->Form_Activate();
    });
    QPointer<frm百旺增值税发票打印> open(tw);
    click(tw->Command2);  // 发票打印
    issued = true;
    if (open && open->isVisible()) user::acting([&] { open->closeWindow(); });
  };
  boxes.expect("是否要开始打印票据？", vbYes)
      .expect("请检查打印机是否已连接，并且电源已打开！")
      .expectStartingWith("请检查当前打印的发票", vbYes)
      .expect("您确定要打印发票吗？", vbYes)
      .expectStartingWith("请检查发票打印是否正确？", vbYes)
      .expect("收款处理完成！\r\n增值税发票打印完成！");
  click(fd->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(issued);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '01' AND ZJ_SKRQ IS NOT NULL "
                      "AND 发票号码 IS NOT NULL",
                  {contract}),
            2);

  // 8. The manager takes the income vouchers: every receipt a voucher stamps
  //    is carried whole, net income and VAT, less the refunds and exchanges
  //    it takes, and every stamped receipt is backed by its lines.
  ws.login("1001", "商管一部");
  auto* iv = ws.open<frm收入凭证>("收入凭证获取", "frm收入凭证");
  ASSERT_NE(iv, nullptr);
  choose(iv->ImageCombo1, iv->ImageCombo1->itemText(iv->ImageCombo1->count() - 1), Qt::MatchExactly);  // 全部无手续费方式
  auto takeVoucher = [&](const QDate& cutoff) {
    type(iv->DTPicker1, cutoff);
    click(iv->Command2);  // 获取数据
    EXPECT_TRUE(iv->Command3->isEnabled()) << boxes.texts().join("|").toStdString();
    if (!iv->Command3->isEnabled()) return QString();
    click(iv->Command3);  // 确定
    // The voucher just saved, as the sheet's heading names it (number-page).
    const QString v = iv->Label5[0]->text().section('-', 0, 0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 收入凭证 WHERE 凭证编号 = ? AND 收款部门编号 = 'D01'", {v}), 1)
        << v.toStdString();
    const QVariantList key{v};
    const Money credit = Money::fromVariant(db.scalar(
        "SELECT SUM(d.贷方金额) FROM 收入凭证明细 d INNER JOIN 收入凭证 x ON x.ID = d.凭证ID WHERE x.凭证编号 = ?", key));
    const Money debit = Money::fromVariant(db.scalar(
        "SELECT SUM(d.借方金额) FROM 收入凭证明细 d INNER JOIN 收入凭证 x ON x.ID = d.凭证ID WHERE x.凭证编号 = ?", key));
    auto stamped = [&](const QString& what, const QString& stamp) {
      return Money::fromVariant(db.scalar("SELECT SUM(" + what + ") FROM 票据开票数据 d INNER JOIN 票据 p ON p.ID = d.票据ID "
                                          "WHERE p." + stamp + " = ?",
                                          key));
    };
    const Money carried = stamped("d.金额 - COALESCE(d.税额, 0)", "收款凭证编号") +
                          stamped("COALESCE(d.税额, 0)", "税额凭证编号") - stamped("d.金额", "退票凭证编号") -
                          stamped("d.金额", "内换凭证编号");
    EXPECT_EQ(credit - debit, carried) << "every stamped receipt's money is on voucher " << v.toStdString();
    EXPECT_EQ(count(db,
                    "SELECT COUNT(*) FROM 票据 p WHERE (p.收款凭证编号 = ? OR p.税额凭证编号 = ?) AND p.金额 <> "
                    "(SELECT SUM(d.金额) FROM 票据开票数据 d WHERE d.票据ID = p.ID)",
                    {v, v}),
              0)
        << "a stamped receipt is backed by its lines";
    return v;
  };
  // The receipts the office brings in from before, up to yesterday; then
  // the day's voucher.
  ASSERT_FALSE(takeVoucher(Clock::today().addDays(-1)).isEmpty());
  const QString voucher = takeVoucher(Clock::today());
  ASSERT_FALSE(voucher.isEmpty());
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 票据 WHERE 合同编号 = ? AND 税额凭证编号 = ?", {contract, voucher}), 2);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 票据 WHERE 合同编号 = ? AND 收款凭证编号 = ?", {contract, voucher}), 2);

  // 9. The reports show the day's collections; their totals are the sums of
  //    the rows and of the receipts.
  const QString today = dbvalue::stored(Clock::today());
  const QString tomorrow = dbvalue::stored(Clock::today().addDays(1));
  // The lines of 商管一部's receipts collected today that still stand, and
  // the rows of office 01 collected today without a receipt.
  const Money linesToday = Money::fromVariant(db.scalar(
      "SELECT SUM(d.金额) FROM 票据开票数据 d INNER JOIN 票据 p ON p.ID = d.票据ID WHERE p.开票部门编号 = 'D01' "
      "AND p.收款日期 >= ? AND p.收款日期 < ? AND p.作废日期 IS NULL AND p.退票日期 IS NULL",
      {today, tomorrow}));
  const Money rowsToday = Money::fromVariant(db.scalar(
      "SELECT SUM(w.ZJ_JE) FROM WYZJ w WHERE w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND (w.发票号码 IS NULL OR w.发票号码 = '') "
      "AND (w.票据入库单编号 IS NULL OR w.票据入库单编号 = '') AND w.合同编号 IN (SELECT c.合同编号 FROM 合同信息 c "
      "INNER JOIN 合同单元信息 u ON u.合同ID = c.ID INNER JOIN 室表 s ON s.S_ID = u.单元ID INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
      "WHERE l.管理处 = '01' AND u.单元ID = (SELECT MIN(u2.单元ID) FROM 合同单元信息 u2 WHERE u2.合同ID = c.ID))",
      {today, tomorrow}));
  {
    auto* daily = ws.open<frm收款日报表>("实收明细统计", "frm收款日报表");
    ASSERT_NE(daily, nullptr);
    choose(daily->Combo1, "01 ");
    type(daily->DTPicker1, Clock::today());
    type(daily->DTPicker2, Clock::today());
    tickBox(daily->Check2, true);
    click(daily->Command1[0]);
    const int subtotal = findRow(*daily->MSFlexGrid1, 3, "收款小计：");
    ASSERT_GT(subtotal, 0);
    EXPECT_EQ(cell(*daily->MSFlexGrid1, subtotal, 6), linesToday + rowsToday);
    Money shown;
    for (int r = 1; r < subtotal; ++r) shown += cell(*daily->MSFlexGrid1, r, 6);
    EXPECT_EQ(cell(*daily->MSFlexGrid1, subtotal, 6), shown);
  }
  {
    // Office 01 alone: every receipt of its department and its own rows.
    const Money taxToday = Money::fromVariant(db.scalar(
        "SELECT SUM(d.税额) FROM 票据开票数据 d INNER JOIN 票据 p ON p.ID = d.票据ID WHERE p.开票部门编号 = 'D01' "
        "AND p.收款日期 >= ? AND p.收款日期 < ? AND p.作废日期 IS NULL AND p.退票日期 IS NULL",
        {today, tomorrow}));
    auto* summary = ws.open<frm收款汇总表>("收款汇总表", "frm收款汇总表");
    ASSERT_NE(summary, nullptr);
    for (int i = 0; i < summary->List1->count(); ++i)
      if (summary->List1->item(i)->isSelected() != summary->List1->item(i)->text().startsWith("01"))
        user::clickRow(summary->List1, i);  // a click picks or drops an office
    for (int i = 0; i < summary->List1->count(); ++i)
      EXPECT_EQ(summary->List1->item(i)->isSelected(), summary->List1->item(i)->text().startsWith("01")) << i;
    tickBox(summary->Check2, true);
    type(summary->DTPicker1, Clock::today());
    type(summary->DTPicker2, Clock::today());
    click(summary->Command1[0]);
    const int total = findRow(*summary->MSFlexGrid1, 1, "合计");
    ASSERT_GT(total, 0);
    EXPECT_EQ(cell(*summary->MSFlexGrid1, total, 4), linesToday + rowsToday);
    // Rows paid without a receipt: their amount less their income (none
    // when no income was recorded).
    const Money rowTaxToday = Money::fromVariant(db.scalar(
        "SELECT SUM(w.ZJ_JE - COALESCE(w.收入, w.ZJ_JE)) FROM WYZJ w WHERE w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? "
        "AND (w.发票号码 IS NULL OR w.发票号码 = '') AND (w.票据入库单编号 IS NULL OR w.票据入库单编号 = '') "
        "AND w.合同编号 IN (SELECT c.合同编号 FROM 合同信息 c INNER JOIN 合同单元信息 u ON u.合同ID = c.ID "
        "INNER JOIN 室表 s ON s.S_ID = u.单元ID INNER JOIN 楼表 l ON l.L_ID = s.L_ID WHERE l.管理处 = '01' "
        "AND u.单元ID = (SELECT MIN(u2.单元ID) FROM 合同单元信息 u2 WHERE u2.合同ID = c.ID))",
        {today, tomorrow}));
    EXPECT_EQ(cell(*summary->MSFlexGrid1, total, 5), taxToday + rowTaxToday);
    Money amount, tax;
    for (int r = 1; r < total; ++r)
      if (summary->MSFlexGrid1->TextMatrix(r, 7) == "明细") {
        amount += cell(*summary->MSFlexGrid1, r, 4);
        tax += cell(*summary->MSFlexGrid1, r, 5);
        EXPECT_EQ(cell(*summary->MSFlexGrid1, r, 5), cell(*summary->MSFlexGrid1, r, 4) - cell(*summary->MSFlexGrid1, r, 6));
      }
    EXPECT_EQ(amount, cell(*summary->MSFlexGrid1, total, 4));
    EXPECT_EQ(tax, cell(*summary->MSFlexGrid1, total, 5));
  }

  {
    // The monthly arrears report of office 01 for this month, 租金 and
    // 物业管理费: the month's receivable and its collections in the month.
    const QDate m0(Clock::today().year(), Clock::today().month(), 1);
    const QVariant next = dbvalue::stored(m0.addMonths(1)), first = dbvalue::stored(m0);
    const QString scope =
        "FROM WYZJ w WHERE w.ZJ_CNY = ? AND w.ZJ_LX IN ('01', '02') AND w.合同编号 IN (SELECT c.合同编号 FROM 合同信息 c "
        "INNER JOIN 合同单元信息 u ON u.合同ID = c.ID INNER JOIN 室表 s ON s.S_ID = u.单元ID INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
        "WHERE l.管理处 = '01' AND u.单元ID = (SELECT MIN(u2.单元ID) FROM 合同单元信息 u2 WHERE u2.合同ID = c.ID)) ";
    const QString month = m0.toString("yyyyMM");
    const Money receivable = Money::fromVariant(db.scalar(
        "SELECT SUM(w.ZJ_JE) " + scope +
            "AND (w.ZJ_BDRQ IS NULL OR w.ZJ_BDRQ < ?) AND (w.ZJ_JZRQ IS NULL OR w.ZJ_JZRQ >= ? OR w.ZJ_TZRQ >= ?)",
        {month, next, next, next}));
    const Money collected = Money::fromVariant(
        db.scalar("SELECT SUM(w.ZJ_JE) " + scope + "AND w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ?", {month, first, next}));
    auto* mr = ws.open<Frm月报表New>("月报表", "Frm月报表New");
    ASSERT_NE(mr, nullptr);
    type(mr->txtNY[0], month);
    type(mr->txtNY[1], month);
    user::clickTab(mr->SSTab1, 2);  // 按管理项目统计
    for (int i = 0; i < mr->List3->count(); ++i) {
      const QString t = mr->List3->item(i)->text();
      user::tickRow(mr->List3, i, t.startsWith("01 ") || t.startsWith("02 "));
    }
    for (int i = 0; i < mr->List1->count(); ++i)
      user::tickRow(mr->List1, i, mr->List1->item(i)->text().startsWith("01 "));
    click(mr->cmd统计);
    const int row = findRow(*mr->MSFlexGrid1, reports::monthly::年月, month);
    ASSERT_GT(row, 0);
    EXPECT_EQ(cell(*mr->MSFlexGrid1, row, reports::monthly::当月应收), receivable);
    EXPECT_EQ(cell(*mr->MSFlexGrid1, row, reports::monthly::收当月), collected);
    EXPECT_GE(collected, Money::fromInt(5000 + 612)) << "the day's collections of this month's rows";
  }

  // 10. The lease's payment notice, written to a PDF file on a workstation
  //     without a printer; the rows it sums carry it.
  {
    QTemporaryDir dir;
    const QString file = dir.filePath("通知单.pdf");
    int offered = 0;
    output_chooser::setPrinterLookup([] { return QStringList{}; });
    output_chooser::setResponder([&](const output_chooser::Request& r) {
      ++offered;
      EXPECT_TRUE(r.printers.isEmpty());
      return output_chooser::Output::PdfFile;
    });
    filedialog::setRunner([&](const filedialog::Request&) { return file; });
    auto* nw = ws.open<frm付款通知单打印>("付款通知单打印", "frm付款通知单打印");
    ASSERT_NE(nw, nullptr);
    choose(nw->Combo2, "01 ");
    choose(nw->Combo1, "租赁通知单", Qt::MatchExactly);
    type(nw->Text5[0], Clock::today().toString("yyyyMM"));
    click(nw->Command4);  // 合同筛选
    QTreeWidgetItem* node = nullptr;
    for (int p = 1; p <= nw->tree1_.count(); ++p)
      if (通知树::key(nw->tree1_.node(p)).startsWith("H" + contract + "@")) node = nw->tree1_.node(p);
    ASSERT_NE(node, nullptr) << "the lease is not offered for a notice";
    user::tickNode(node->treeWidget(), node);
    ASSERT_EQ(node->checkState(0), Qt::Checked);
    const qint64 before = count(db, "SELECT COALESCE(MAX(ID), 0) FROM 收费通知单信息");
    boxes.expect("您确定要生成付款通知单吗？", vbYes, "系统提示");
    boxes.expect("付款通知单生成完毕！", vbOK, "系统提示");
    click(nw->Command2);  // 通知单生成
    EXPECT_TRUE(boxes.done());
    const qint64 notice = count(db, "SELECT ID FROM 收费通知单信息 WHERE ID > ? AND 合同编号 = ?", {before, contract});
    ASSERT_GT(notice, 0);
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 合计金额 FROM 收费通知单信息 WHERE ID = ?", {notice})),
              Money::fromVariant(db.scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费通知ID = ?", {notice})));
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID = ? AND 合同编号 = ? AND ZJ_SKRQ IS NULL",
                    {notice, contract}),
              0);
    // The building's list holds the notice; print the list to the PDF file.
    user::clickTab(nw->TabStrip1, 0);  // 通知单
    for (int i = 0; i < nw->Combo3->count() && findRow(*nw->MSFlexGrid1, 2, k客户名称) < 0; ++i)
      choose(nw->Combo3, nw->Combo3->itemText(i), Qt::MatchExactly);
    ASSERT_GT(findRow(*nw->MSFlexGrid1, 2, k客户名称), 0);
    click(nw->Command3);  // 打印
    EXPECT_EQ(offered, 1);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GE(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
    output_chooser::setResponder(nullptr);
    output_chooser::setPrinterLookup(nullptr);
    filedialog::setRunner(nullptr);
  }

  // The books of the lease: every receipt's lines add up to it, every paid
  // row carries its receipt, collector and net income, and a receipt's VAT
  // is what its rows' amounts exceed their income by.
  {
    struct Receipt { QVariant id, book, number; Money amount, tax; };
    std::vector<Receipt> receipts;
    for (Query q = db.query("SELECT ID, 金额, 税额, 入库单编号, 票据编号 FROM 票据 WHERE 合同编号 = ?", {contract}); q.next();)
      receipts.push_back({q.value("ID"), q.value("入库单编号"), q.value("票据编号"), q.money("金额"), q.money("税额")});
    EXPECT_EQ(receipts.size(), 2u);
    for (const Receipt& r : receipts) {
      EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(金额) FROM 票据开票数据 WHERE 票据ID = ?", {r.id})), r.amount);
      EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(税额) FROM 票据开票数据 WHERE 票据ID = ?", {r.id})), r.tax);
      const QVariantList number{contract, r.book, r.number};
      const QString rows = "FROM WYZJ WHERE 合同编号 = ? AND 票据入库单编号 = ? AND 发票号码 = ?";
      EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(ZJ_JE) " + rows, number)), r.amount);
      EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(ZJ_JE - 收入) " + rows, number)), r.tax);
    }
    EXPECT_EQ(count(db,
                    "SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_SKRQ IS NOT NULL AND (收入 IS NULL OR 收款人 IS NULL "
                    "OR 收款人 = '' OR 发票号码 IS NULL OR 票据入库单编号 IS NULL)",
                    {contract}),
              0);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND ZJ_SKRQ IS NOT NULL", {contract}), 3);
  }
  // No unit is let twice over the same days.
  EXPECT_EQ(count(db,
                  "SELECT COUNT(*) FROM 合同单元信息 a INNER JOIN 合同单元信息 b ON b.单元ID = a.单元ID AND b.合同ID > a.合同ID "
                  "INNER JOIN 合同信息 ca ON ca.ID = a.合同ID INNER JOIN 合同信息 cb ON cb.ID = b.合同ID "
                  "WHERE ca.合同编号 = ? OR cb.合同编号 = ? "
                  "AND (a.终止日期 IS NULL OR a.终止日期 > b.起始日期) AND (b.终止日期 IS NULL OR b.终止日期 > a.起始日期)",
                  {contract, contract}),
            0);

  // 11. The month is closed for 商管一部: a collection and a receivable
  //     change dated in it are refused, nothing written.
  user::acting([&] {  // the administrator's closing, written from another workstation
  db.exec("INSERT INTO 封帐 (职能部门代号, 封帐日期, 封帐年月, 管理处) VALUES ('D01', ?, ?, '01')",
          {dbvalue::stored(QDate(Clock::today().year(), Clock::today().month(), 1).addMonths(1).addDays(-1)),
           Clock::today().toString("yyyyMM")});
  });
  const qint64 paidBefore = count(db, "SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL");
  const qint64 receiptsBefore = count(db, "SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL");
  ws.login("1002");
  fd = ws.open<Frm前台收款处理>("日常收款处理", "frm前台收款处理");
  ASSERT_NE(fd, nullptr);
  choose(fd->Combo3, "01 ");
  clickPayer();
  tick("02", 起租日期());
  click(fd->Command27);
  click(fd->Option2[1]);  // it opens on 全电发票: 纸质发票
  choose(fd->Combo2, "03 收据", Qt::MatchExactly);
  tickBox(fd->Check6, true);
  choose(fd->Combo5, fd->Combo5->itemText(0), Qt::MatchExactly);
  sameReceiptDate();
  boxes.expect("该月已封帐,不能收款！");
  click(fd->Command1);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), paidBefore);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), receiptsBefore);

  ws.login("1001", "商管一部");
  w = ws.open<Frm合同信息>("合同信息处理", "Frm合同信息");
  ASSERT_NE(w, nullptr);
  choose(w->Combo1, "01");
  click(w->Option2[0]);  // 履行中
  ASSERT_TRUE(clickContract(*w, contract));
  ASSERT_EQ(w->Text1[1]->text(), contract);
  click(w->Command7);
  cs = dynamic_cast<frm收费标准设置*>(windowRegistry().instance("frm收费标准设置"));
  ASSERT_NE(cs, nullptr);
  item(" 物业管理费");
  const Money before = Money::fromVariant(
      db.scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '02'", {contract}));
  bool refused = false;
  for (int r = 1; r < cs->MSFlexGrid2->Rows() && !refused; ++r)
    if (cs->MSFlexGrid2->TextMatrix(r, 2) == Clock::today().toString("yyyy-MM")) {
      boxes.expect("该月已封帐,不能做任何处理!", vbOK, "提醒");
      user::clickCell(cs->MSFlexGrid2, r, 4);
      refused = true;
    }
  EXPECT_TRUE(refused);
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(cs->Text7->isVisible());
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 合同编号 = ? AND ZJ_LX = '02'", {contract})),
            before);
  EXPECT_BOOKS_BALANCE(db);
  std::cerr << boxes.texts().join("\n").toStdString() << "\n";
}

}  // namespace
