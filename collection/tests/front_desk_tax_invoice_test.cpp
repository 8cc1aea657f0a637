// 票据打印 with a VAT invoice type: the front desk fills the tax-control
// window, which issues and prints on the simulator, and the collection is
// recorded on the invoice the window reports.
#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

#include "collection/front_desk_window.h"
#include "collection/tests/other_charges_line.h"
#include "collection/tests/posting_fixture.h"
#include "collection/tests/tax_print_boxes.h"
#include "invoicing/invoicing.h"
#include "invoicing/register_window.h"
#include "invoicing/tax_invoice_window.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "toolkit/taxclient/simulated_tax_client.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

const QString CRLF = "\r\n";

class FrontDeskTaxInvoice : public posting_fixture::FrontDeskWindowFixture {
 protected:
  void SetUp() override {
    FrontDeskWindowFixture::SetUp();
    if (!windowRegistry().has(k百旺增值税发票打印窗口)) invoicing::register_windows(windowRegistry());
    sim = std::make_shared<taxclient::SimulatedTaxClient>();
    taxclient::install(sim);
    Database& db = t.db();
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('05', '增值税普通发票', 0)");
    book("ZP1", "05", "LY1", "D01", {}, {});
    for (const char* n : {"00000001", "00000002"}) number("ZP1", n);
    db.exec("INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称) "
            "VALUES ('kp.example.cn', '8001', '91440300QL', '晴廊物业')");
    db.exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 管理处代号, 税控钥匙标识, 税控钥匙密码, 营业地址及电话, "
            "开户银行及账号) VALUES ('D01', '商管一部', '01', '661100000001', '88888888', '晴廊路88号', '招商银行 6225')");
    fee = row("合同编号", "HT1", "02", Clock::today().toString("yyyyMM"), "500.00");
  }
  void TearDown() override {
    taxclient::install(nullptr);
    FrontDeskWindowFixture::TearDown();
  }
  void prepare() {
    open();
    const int r = gridRow(fee);
    ASSERT_GT(r, 0);
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1->setCol(2);
    w->MSFlexGrid1_Click();
    w->Command27_Click();
    w->Option2[1]->setChecked(true);  // 下一步 opens on 全电发票: back to paper
    w->Combo2->setCurrentIndex(w->Combo2->findText("05 增值税普通发票"));
    w->Check6->setChecked(false);
    w->Combo5->setCurrentIndex(w->Combo5->findText("ZP1", Qt::MatchStartsWith));
    w->DTPicker2->setDate(w->DTPicker1->date());
    w->Text5[0]->setText("星河公司");
    hookTaxWindow();
  }
  // The modal window is driven here: activation, then what `drive` does.
  void hookTaxWindow() {
    w->显示增值税发票窗口 = [this](ChildWindow* cw) {
      shown = dynamic_cast<frm百旺增值税发票打印*>(cw);
      ASSERT_NE(shown, nullptr);
      handedOver = {shown->Text1[0]->text(), shown->Text1_Tag[0], shown->Text1[8]->text(), shown->MSFlexGrid3_Tag,
                    shown->MSFlexGrid2->TextMatrix(1, 0), shown->MSFlexGrid2->TextMatrix(1, 8),
                    shown->MSFlexGrid2->TextMatrix(8, 0), shown->MSFlexGrid2->TextMatrix(8, 5),
                    shown->MSFlexGrid2->TextMatrix(8, 7)};
      shown->查找窗口 = [this](const QString& name) -> QWidget* { return name == "frm前台收款处理" ? w : nullptr; };
      shown->Form_Activate();
      if (drive) drive(shown);
      if (!shown.isNull()) shown->closeWindow();
    };
  }
  static void confirmPrint(MsgBoxScript& boxes, const QString& number) { tax_print_boxes::确认打印(boxes, number); }
  // 收款确定 → 是: the first invoice is issued, printed and confirmed, and the
  // collection is recorded for an office that does not push.
  void expectPrintedWithoutPush(MsgBoxScript& boxes) {
    boxes.expect("是否要开始打印票据？", vbYes);
    confirmPrint(boxes, "00000001");
    tax_print_boxes::确认打印正确(boxes);
    drive = [](frm百旺增值税发票打印* tw) { tw->Command2_Click(); };
    boxes.expect("收款处理完成！" + CRLF + "增值税发票打印完成！");
  }

  std::shared_ptr<taxclient::SimulatedTaxClient> sim;
  qint64 fee = 0;
  QPointer<frm百旺增值税发票打印> shown;
  QStringList handedOver;
  std::function<void(frm百旺增值税发票打印*)> drive;
};

}  // namespace

TEST_F(FrontDeskTaxInvoice, IssuePrintAndRecordTheCollection) {
  prepare();
  w->中台推送开关 = false;  // the office does not push here
  MsgBoxScript boxes;
  expectPrintedWithoutPush(boxes);
  w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // 500.00 with 6 % VAT: 28.30 tax, 471.70 net.
  EXPECT_EQ(handedOver,
            QStringList({"增值税普通发票", "05", "500.00", "01", "物业管理费  ", "304060", "合计", "471.70", "28.30"}));
  ASSERT_EQ(sim->issued().size(), 1u);
  EXPECT_EQ(sim->issued()[0].buyerName, "星河公司");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001' AND 开票日期 IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 发票号码 = '00000001' AND 票据入库单编号 = 'ZP1' "
                  "AND ZJ_SKRQ IS NOT NULL",
                  {fee}),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号 WHERE 发票号码 = '00000001' AND 入库单编号 = 'ZP1'"), 1);
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_EQ(gridRow(fee), -1);
}

// An other-charges invoice: the line typed goes to the tax-control window,
// the invoice is recorded with it and no receivable, and the mode is left
// without asking to save the line a second time.
TEST_F(FrontDeskTaxInvoice, AnOtherChargesInvoiceIsRecordedWithItsLineAndTheModeLeft) {
  open();
  w->中台推送开关 = false;
  w->Command27_Click();
  w->Option2[1]->setChecked(true);
  w->Combo2->setCurrentIndex(w->Combo2->findText("05 增值税普通发票"));
  w->Check6->setChecked(false);
  w->DTPicker2->setDate(w->DTPicker1->date());
  user::click(w->Command4);
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  w->Text5[0]->setText("星河公司");
  FlexGrid* g = w->MSFlexGrid2;
  other_charges::输入行(w, 1, "X02", "2", "53");
  ASSERT_EQ(w->Text1[1]->text(), "106.00");
  user::click(w->Check6);
  user::click(w->Check6);
  ASSERT_TRUE(w->Command16->isEnabled());
  hookTaxWindow();
  drive = [](frm百旺增值税发票打印* tw) { tw->Command2_Click(); };
  const qint64 unpaid = count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NULL");
  MsgBoxScript boxes;
  confirmPrint(boxes, "00000001");
  tax_print_boxes::确认打印正确(boxes);
  boxes.expect("收款处理完成！" + CRLF + "增值税发票打印完成！");
  user::click(w->Command16);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // 106.00 with 6 % VAT: 6.00 tax.
  Query q = t.db().query(
      "SELECT b.金额, b.税额, b.付款人, k.收费项目代号, k.金额 AS 行金额 FROM 票据 b "
      "INNER JOIN 票据开票数据 k ON k.票据ID = b.ID WHERE b.入库单编号 = 'ZP1' AND b.票据编号 = '00000001' "
      "AND b.开票日期 IS NOT NULL");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromVariant(q.value("金额")).toString2(), "106.00");
  EXPECT_EQ(Money::fromVariant(q.value("税额")).toString2(), "6.00");
  EXPECT_EQ(q.text("付款人"), "星河公司");
  EXPECT_EQ(q.text("收费项目代号"), "02");
  EXPECT_FALSE(q.next());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NULL"), unpaid);
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_FALSE(w->Command16->isEnabled());
}

TEST_F(FrontDeskTaxInvoice, CancelledWindowRecordsNothingAndVoidAsksForANewCollection) {
  prepare();
  MsgBoxScript boxes;
  drive = nullptr;  // closed without printing
  boxes.expect("是否要开始打印票据？", vbYes);
  boxes.expect("您取消了增值税发票打印操作！");
  w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
  // The daily collection is printed again through 收款确定.
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND ZJ_ID = ?", {fee}), 0);

  // Print fails, the cashier voids: nothing is recorded, 收款确定 again.
  sim->setPrintingFails(true);
  const QString shownNo = "【代码：144031900111 ， 号码：00000001】";
  boxes.expect("是否要开始打印票据？", vbYes);
  confirmPrint(boxes, "00000001");
  boxes.expect("发票打印报文返回错误信息：" + CRLF + "【打印机未就绪，打印失败】" + CRLF + CRLF + "发票【00000001】打印失败！" + CRLF +
               "请选择【发票重打】或者【发票作废】操作！");
  boxes.expect("【发票作废】说明：" + CRLF + "发票作废是指在【发票打印】过程中出现卡纸等故障，" + CRLF +
                   "导致当前发票号码的纸质发票打印作废！" + CRLF + "这种情况下可以使用【发票作废】，否则使用【发票重打】！" + CRLF +
                   CRLF + "您确定要作废当前发票吗？",
               vbYes)
      .expect("当前已开具发票：" + CRLF + shownNo + CRLF + CRLF + "您确定要作废当前已开具的发票吗？", vbYes)
      .expect("当前已开具发票：" + CRLF + shownNo + "已作废成功！");
  drive = [&](frm百旺增值税发票打印* tw) {
    tw->Command2_Click();
    tw->Command8_Click();
  };
  boxes.expect("本次票据打印失败，请重新做【收款确定】操作！", vbOK, "系统提示");
  w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(sim->issued()[0].voided);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND ZJ_ID = ?", {fee}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '00000001' AND 作废原因 = '纸质发票打印作废'"), 1);
}

// The model column (规格型号) gets the summary with its runs of months
// shortened to fit the invoice's 40 bytes, not its first printed line.
TEST_F(FrontDeskTaxInvoice, ALongMonthListIsHandedOverWithItsRunsShortened) {
  prepare();
  w->MSFlexGrid2->setTextMatrix(1, 1, "202301,202302,202303,202305,202306,202307,202308,202309,202310,202311");
  QString model;
  drive = [&](frm百旺增值税发票打印* tw) { model = tw->MSFlexGrid2->TextMatrix(1, 1); };
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据？", vbYes);
  boxes.expect("您取消了增值税发票打印操作！");
  w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(model, "202301-03,202305-11");
}

TEST_F(FrontDeskTaxInvoice, ChecksBeforeTheWindow) {
  prepare();
  MsgBoxScript boxes;
  w->Text5[0]->setText("  ");
  boxes.expect("是否要开始打印票据？", vbYes);
  boxes.expect("增值税普通发票必须填写购货人名称！", vbOK, "系统提示");
  w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
  w->Text5[0]->setText("星河公司");
  w->MSFlexGrid2->setTextMatrix(1, 12, "");
  boxes.expect("是否要开始打印票据？", vbYes);
  boxes.expect("项目【" + w->MSFlexGrid2->TextMatrix(1, 0) + "】税控商品编码没有设置！" + CRLF + "请点击【开票项目设置】按钮进行设置！",
               vbOK, "系统提示");
  w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(shown.isNull());
  EXPECT_TRUE(sim->requests().isEmpty());
}

// The settings table is asked for before the lines; without it nothing is
// handed over.
TEST_F(FrontDeskTaxInvoice, WithoutTheSettingsTableNothingIsHandedOver) {
  prepare();
  w->MSFlexGrid2->setTextMatrix(1, 12, "");
  t.db().exec("DROP TABLE 开票服务器及纳税人设置");
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据？", vbYes);
  boxes.expect("开票服务器及纳税人信息没有设置！" + CRLF + "请先去进行【开票服务器及纳税人设置】！", vbOK, "系统提示");
  w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(shown.isNull());
  EXPECT_TRUE(sim->requests().isEmpty());
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL", {fee}).toInt(), 0);
}

// After the invoice is posted the payer's node is clicked again: a receivable
// added meanwhile is listed; with no node selected the receipt panel closes
// and the list is not read again.
class FrontDeskTaxInvoiceReread : public FrontDeskTaxInvoice, public ::testing::WithParamInterface<bool> {};

TEST_P(FrontDeskTaxInvoiceReread, AfterThePostingThePayersReceivablesAreReadAgain) {
  const bool selected = GetParam();
  prepare();
  w->中台推送开关 = false;
  QTreeWidgetItem* contract = nullptr;
  for (QTreeWidgetItem* n : w->节点顺序(w->TreeView4))
    if (n->data(0, Qt::UserRole).toString().startsWith("HHT1L")) contract = n;
  ASSERT_NE(contract, nullptr);
  w->TreeView4->clearSelection();
  if (selected) w->TreeView4->setCurrentItem(contract);
  const qint64 later = row("合同编号", "HT1", "02", Clock::today().addMonths(1).toString("yyyyMM"), "300.00");
  MsgBoxScript boxes;
  expectPrintedWithoutPush(boxes);
  w->Command1->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(gridRow(fee), -1);
  EXPECT_EQ(gridRow(later) > 0, selected);
  EXPECT_FALSE(w->Picture4->isVisible());
  EXPECT_TRUE(w->Command4->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(NodeSelectedOrNot, FrontDeskTaxInvoiceReread, ::testing::Bool());

// A result without its book is still looked up in the receipt stock first.
TEST_F(FrontDeskTaxInvoice, AResultWithoutItsBookIsRefusedAsNotInTheStock) {
  prepare();
  drive = [&](frm百旺增值税发票打印*) { w->Command16->setProperty("Tag", QString(",00000001,1,打印成功")); };
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据？", vbYes);
  boxes.expect("打印的发票未做票据入库及领用处理！" + CRLF + "请先去做发票入库及领用操作！", vbOK, "系统提示");
  w->Command1->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL", {fee}), 0);
}

namespace {

// The office pushes to a fake platform; the invoice is issued and printed.
class FrontDeskTaxInvoicePush : public FrontDeskTaxInvoice {
 protected:
  // Prints with the fee collected by another workstation meanwhile or not;
  // the boxes shown, joined by "|".
  QString print(bool collectedElsewhere, const std::function<void()>& afterIssue = {}) {
    server.respond("/push", {.status = 200, .body = R"({"code":"200"})"});
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {server.url("/push")});
    prepare();
    EXPECT_TRUE(w->中台推送开关);
    if (collectedElsewhere)
      t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-01-05 00:00:00', 发票号码 = 'X9', 票据入库单编号 = 'RKX' WHERE ZJ_ID = ?",
                  {fee});
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    drive = [&](frm百旺增值税发票打印* tw) {
      tw->Command2_Click();
      if (afterIssue) afterIssue();
    };
    boxes.expect("是否要开始打印票据？", vbYes);
    confirmPrint(boxes, "00000001");
    boxes.expect("请检查发票打印是否正确？" + CRLF + "如果正确，程序将继续做票据最终处理！" + CRLF +
                     "如果不正确，请选择【发票重打】或者【发票作废】操作！",
                 vbYes);
    w->Command1->click();  // 收款确定 → 是否要开始打印票据？ → 是
    return boxes.texts().join("|");
  }
  FakeHttpServer server;
};

}  // namespace

TEST_F(FrontDeskTaxInvoicePush, PrintedAndPostedInvoiceIsPushed) {
  const QString shown = print(false);
  EXPECT_TRUE(shown.endsWith("收款处理完成！" + CRLF + "收款数据推送成功！")) << shown.toStdString();
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(QString::fromUtf8(server.requests()[0].body).contains("\"billId\":\"" + QString::number(fee) + "\""));
  EXPECT_EQ(w->推送入库单编号, "ZP1");
  EXPECT_EQ(w->推送发票号码, "00000001");
  EXPECT_FALSE(w->Command17->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 发票号码 = '00000001'", {fee}), 1);
}

TEST_F(FrontDeskTaxInvoicePush, RefusedPostingIsReportedAndNothingIsWrittenOrPushed) {
  const QString shown = print(true);
  EXPECT_FALSE(shown.contains("收款处理完成！")) << shown.toStdString();
  // The refusal is the last box: nothing is said after it.
  EXPECT_TRUE(shown.endsWith("|所选应收中有已被收款或已变动的数据，本次收款未记录，请重新选择收款对象刷新应收列表！"))
      << shown.toStdString();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 发票号码 = 'X9'", {fee}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '00000001'"), 0);
  EXPECT_EQ(w->推送发票号码, "");
}

// A database error while the collection of an issued invoice is recorded is
// said by its number and description; nothing is written or pushed.
TEST_F(FrontDeskTaxInvoicePush, ADatabaseErrorAfterTheInvoiceIsSaidByItsNumberAndDescription) {
  const QString shown = print(false, [this] { t.db().exec("DROP TABLE 票据开票数据"); });
  const QStringList boxes = shown.split('|');
  const qsizetype at = boxes.indexOf(QRegularExpression("^错误代码：-?\\d+ 错误描述：.*票据开票数据.*",
                                                        QRegularExpression::DotMatchesEverythingOption));
  ASSERT_GE(at, 0) << shown.toStdString();
  EXPECT_EQ(at, boxes.size() - 1) << shown.toStdString();  // nothing is said after it
  EXPECT_FALSE(shown.contains("收款处理完成！")) << shown.toStdString();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL", {fee}), 1);
}

// A VAT invoice issued and printed through the tax-control window is no
// receipt written by hand: the register does not offer 票据重开 for it, and
// its number is never offered as free again, while the unused number of the
// book still is.
TEST_F(FrontDeskTaxInvoice, AnIssuedInvoiceIsNeitherReopenedNorOfferedFree) {
  using namespace front_desk_user;
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 0 WHERE GYD_DH = '01'");
  const qint64 next = row("合同编号", "HT1", "02", Clock::today().addMonths(-1).toString("yyyyMM"), "300.00");
  // A tax-control window closed by an earlier test goes, as the program's
  // event loop would let it go: this collection opens a fresh one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  openByHand();
  hookTaxWindow();
  auto numbersOnHand = [&]() -> QStringList {
    click(w->Option2[1]);  // 下一步 opens on 全电发票: back to paper
    choose(w->Combo2, "05 增值税普通发票");
    if (!w->Check6->isChecked()) click(w->Check6);
    choose(w->Combo5, "ZP1");
    QStringList numbers = offered(w->Combo8);
    click(w->Check6);  // back to printing
    return numbers;
  };
  tickByHand(fee);
  click(w->Command27);
  ASSERT_TRUE(reachable(w->Picture4));
  EXPECT_EQ(numbersOnHand(), QStringList({"00000001", "00000002"}));
  type(w->Text5[0], "星河公司");
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据？", vbYes);
  confirmPrint(boxes, "00000001");
  tax_print_boxes::确认打印正确(boxes);
  boxes.expect("收款处理完成！" + CRLF + "增值税发票打印完成！");
  drive = [&](frm百旺增值税发票打印* tw) {
    tw->show();
    click(tw->Command2);  // 发票打印
  };
  click(w->Command1);
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(sim->issued().size(), 1u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001' AND 开票日期 IS NOT NULL "
                  "AND COALESCE(无需打印票据, 0) = 0"),
            1);

  // The payer's receivables were read again and the receipt panel closed:
  // the next collection on the road without printing opens it again.
  tickByHand(next);
  click(w->Command27);

  // 已开票据查询: the invoice is used, and 票据重开 is not offered.
  bool looked = false;
  int waits = 0;
  std::function<void()> look = [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* reg = dynamic_cast<Frm票据查询New*>(top);
      if (!reg || !reg->isVisible()) continue;
      // The register lists its books once it is active.
      if (reg->Combo4->count() == 0 && ++waits < 100) {
        QTimer::singleShot(10, look);
        return;
      }
      looked = true;
      choose(reg->Combo4, "ZP1");
      int at = -1;
      for (int i = 0; i < reg->List1->count(); ++i)
        if (reg->List1->item(i)->text().startsWith("00000001")) at = i;
      clickRow(reg->List1, at);
      EXPECT_EQ(reg->List1->item(at)->text(), "00000001 (已使用)");
      EXPECT_EQ(reg->Text3[0]->text(), "星河公司");
      EXPECT_FALSE(reg->Command3->isVisible()) << "票据重开 offered for a printed tax invoice";
      reg->closeWindow();
      return;
    }
  };
  QTimer::singleShot(0, look);
  click(w->Command3);
  ASSERT_TRUE(looked);

  // That collection offers only the number never issued.
  EXPECT_EQ(numbersOnHand(), QStringList({"00000002"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 发票号码 = '00000001' AND ZJ_SKRQ IS NOT NULL", {fee}), 1);
}
