#include "invoicing/tax_invoice_window.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <cstring>

#include "invoicing/invoicing_context.h"
#include "invoicing/key_secret.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/taxclient/simulated_tax_client.h"
#include "toolkit/clock/clock.h"

namespace {

const QString CRLF = "\r\n";

class TaxInvoiceWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    登录测试用户();
    数据库连接 = t.db();
    fill();
    caller = std::make_unique<QWidget>();
    (new QPushButton(caller.get()))->setObjectName("Command16");
  }
  // The settings, a key for office 01 and a book of three paper invoices
  // issued to D01; a fresh simulator.
  void fill() {
    for (const char* table : {"开票服务器及纳税人设置", "开票部门对应税控钥匙设置", "票据入库单", "票据领用记录", "票据领用清单", "票据",
                              "发票请求流水号", "发票抬头库"})
      db().exec(QString("DELETE FROM ") + table);
    sim = std::make_shared<taxclient::SimulatedTaxClient>();
    taxclient::install(sim);
    db().exec("INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, 纳税人银行账号) "
              "VALUES ('kp.example.cn', '8001', '91440300QL', '晴廊物业', '总部地址', '总部银行')");
    db().exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 管理处代号, 税控钥匙标识, 税控钥匙密码, 营业地址及电话, "
              "开户银行及账号, 开票机器地点, 打印上边距, 打印左边距) VALUES ('D01', '商管一部', '01', '661100000001', '88888888', "
              "'深圳南山 0755-1', '招商银行 6225', '一楼前台', '3', NULL)");
    db().exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('PP01', 'PT')");
    db().exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D01')");
    db().exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'PP01')");
    for (const char* n : {"00000001", "00000002", "00000003"})
      db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('PP01', ?)", {QString(n)});
  }
  void TearDown() override {
    taxclient::install(nullptr);
    数据库连接 = Database();
    清空会话();
  }
  const Database& db() { return t.db(); }
  qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }
  QString result() { return caller->findChild<QPushButton*>("Command16")->property("Tag").toString(); }
  qint64 receiptId(const QString& number) {
    return db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = ?", {number}).toLongLong();
  }

  // The window as the front desk fills it: one line, the total in row 8.
  std::unique_ptr<frm百旺增值税发票打印> open(bool activate = true) {
    auto w = std::make_unique<frm百旺增值税发票打印>();
    w->查找窗口 = [this](const QString& name) -> QWidget* { return name == "frm前台收款处理" ? caller.get() : nullptr; };
    w->开票人配置路径 = dir.filePath("开票人配置.ini");
    w->默认打印机 = [] { return QString("前台打印机"); };
    w->Form_Load();
    w->Text1[0]->setText("增值税普通发票");
    w->Text1_Tag[0] = "PT";
    w->Text1[3]->setText("2026-03-05");
    w->Text1[4]->setText("李收");
    w->Text1[6]->setText("王开");
    w->Text1[8]->setText("106.00");
    w->Text1[9]->setText("正数票开具");
    w->MSFlexGrid1->setColTexts(2, {"星河咖啡", "91440300XH", "", "工行 9"});
    w->MSFlexGrid2->setRowTexts(1, {"物业费", "202603", "月", "1", "100.00", "100.00", "0.06", "6.00", "304080101"});
    w->MSFlexGrid2->setTextMatrix(8, 0, "合计");
    w->MSFlexGrid2->setTextMatrix(8, 5, "100.00");
    w->MSFlexGrid2->setTextMatrix(8, 7, "6.00");
    w->MSFlexGrid3_Tag = "01";
    w->Tag = "前台收款";
    closed = false;
    QObject::connect(w.get(), &ChildWindow::closed, [this] { closed = true; });
    if (activate) w->Form_Activate();
    return w;
  }
  // Answers the questions of 发票打印 up to the request.
  static void confirmPrint(MsgBoxScript& boxes, const QString& number = "00000001") {
    boxes.expect("请检查打印机是否已连接，并且电源已打开！", vbOK, "系统提示")
        .expect("请检查当前打印的发票" + CRLF + "【代码：144031900111 ， 号码：" + number + "】" + CRLF +
                    "是否与打印机中的第一张发票号码一致？",
                vbYes)
        .expect("您确定要打印发票吗？", vbYes);
  }
  static QString printQuestion() {
    return "请检查发票打印是否正确？" + CRLF + "如果正确，程序将继续做票据最终处理！" + CRLF +
           "如果不正确，请选择【发票重打】或者【发票作废】操作！";
  }
  static QString voidAsked() {
    return "【发票作废】说明：" + CRLF + "发票作废是指在【发票打印】过程中出现卡纸等故障，" + CRLF +
           "导致当前发票号码的纸质发票打印作废！" + CRLF + "这种情况下可以使用【发票作废】，否则使用【发票重打】！" + CRLF + CRLF +
           "您确定要作废当前发票吗？";
  }
  static QString printFailed(const QString& number) {
    return "发票打印报文返回错误信息：" + CRLF + "【打印机未就绪，打印失败】" + CRLF + CRLF + "发票【" + number + "】打印失败！" +
           CRLF + "请选择【发票重打】或者【发票作废】操作！";
  }
  QStringList businessIds() {
    QStringList ids;
    for (const QString& r : sim->requests()) ids << r.section("business id=\"", 1).left(5);
    return ids;
  }

  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase t;
  QTemporaryDir dir;
  std::shared_ptr<taxclient::SimulatedTaxClient> sim;
  std::unique_ptr<QWidget> caller;
  bool closed = false;
};

}  // namespace

TEST_F(TaxInvoiceWindow, IssuePrintConfirmHandsTheResultBack) {
  IniFile names(dir.filePath("开票人配置.ini"));
  names.setValue("开票人", "收款人", "");
  names.setValue("开票人", "开票人", "赵开");
  ASSERT_TRUE(names.save());
  MsgBoxScript boxes;
  auto w = open();
  EXPECT_EQ(w->Text1[1]->text(), "144031900111");
  EXPECT_EQ(w->Text1[2]->text(), "00000001");
  EXPECT_EQ(w->Text1[4]->text(), "661100000001李收");  // key in front of the caller's payee
  EXPECT_EQ(w->Text1[6]->text(), "赵开");
  EXPECT_EQ(w->MSFlexGrid3->ColTexts(2), QStringList({"晴廊物业", "91440300QL", "深圳南山 0755-1", "招商银行 6225"}));
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  confirmPrint(boxes);
  boxes.expect(printQuestion(), vbYes);
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(closed);
  EXPECT_EQ(result(), "PP01,00000001," + QString::number(receiptId("00000001")) + ",打印成功");
  EXPECT_EQ(businessIds(), QStringList({"20001", "10004", "20001", "20003", "10008", "20004"}));
  EXPECT_TRUE(sim->requests()[3].contains("<top>3</top>") && sim->requests()[3].contains("<left>0</left>"));
  EXPECT_TRUE(sim->requests()[4].contains("<skr>661100000001李收</skr>"));
  ASSERT_EQ(sim->issued().size(), 1u);
  EXPECT_EQ(sim->issued()[0].prints, 1);
  Query q = db().query("SELECT * FROM 发票请求流水号");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("发票请求流水号"), "D01" + QString::number(Clock::today().year()) + "00000001");
  EXPECT_EQ(q.text("发票号码"), "00000001");
  EXPECT_EQ(q.text("入库单编号"), "PP01");
  // The day of the issue, not the moment (the clock says 09:00).
  EXPECT_EQ(dbvalue::dateTime(q.value("发票请求日期")).toString(Qt::ISODate), "2027-02-01T00:00:00");
  EXPECT_EQ(q.money("合计金额"), Money::parseOrZero("100.00"));
  EXPECT_EQ(q.money("合计税额"), Money::parseOrZero("6.00"));
  EXPECT_TRUE(q.isNull("购方地址电话"));
  EXPECT_TRUE(q.isNull("原发票代码"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票抬头库 WHERE 纳税人识别号 = '91440300XH' AND 纳税人名称 = '星河咖啡'"), 1);
  // The caller records the receipt: the window leaves 票据 as it was.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 0);
}

TEST_F(TaxInvoiceWindow, ActivationRefusals) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QStringList messages;
  } cases[] = {
      {"no key row", [this] { db().exec("DELETE FROM 开票部门对应税控钥匙设置"); },
       {"开票部门【商管一部】" + CRLF + "对应的税控钥匙没有设置！" + CRLF + "请与系统管理员联系！"}},
      {"no bank line", [this] { db().exec("UPDATE 开票部门对应税控钥匙设置 SET 开户银行及账号 = NULL"); },
       {"开票部门的营业地址或开户银行信息没有设置！"}},
      {"parameters refused", [this] { sim->failNext("税控服务器连接失败", "20001"); },
       {"参数设置报文返回错误信息：" + CRLF + "【税控服务器连接失败】",
        "获取税控服务器信息失败！" + CRLF + "请检查是否插入税控钥匙！" + CRLF + "税控钥匙标识是【661100000001】"}},
      {"client not callable", [this] { sim->failNextCall("动态库无法调用"); },
       {"错误代码：53 错误描述：动态库无法调用",
        "获取税控服务器信息失败！" + CRLF + "请检查是否插入税控钥匙！" + CRLF + "税控钥匙标识是【661100000001】"}},
      {"no blank invoice", [this] { sim->setStock("661100000001", "007", {"144031900111", 1, 0}); },
       {"查询当前未开票号报文返回错误信息：" + CRLF + "【当前无可用空白发票，请先领购发票】" + CRLF + CRLF +
        "请关闭发票打印画面，重新调用打印画面！"}},
      // The message text is shown up to a mark of its own.
      {"mark in the message", [this] { sim->failNext("当前无可用空白发票【卷1】", "10004"); },
       {"查询当前未开票号报文返回错误信息：" + CRLF + "【当前无可用空白发票】" + CRLF + CRLF +
        "请关闭发票打印画面，重新调用打印画面！"}},
      {"not-successful in words", [this] { sim->answerNotSuccessfulNext("10004"); },
       {"查询当前未开票号报文返回错误信息：" + CRLF + "【操作不成功】" + CRLF + CRLF + "请关闭发票打印画面，重新调用打印画面！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    MsgBoxScript boxes;
    for (const QString& m : c.messages) boxes.expect(m, vbOK, "系统提示");
    auto w = open();
    EXPECT_TRUE(boxes.done());
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command8->isEnabled());
    EXPECT_EQ(w->Text1[2]->text(), "");
    // Closing hands nothing back.
    w->Command1_Click();
    EXPECT_TRUE(closed);
    EXPECT_EQ(result(), "");
    caller->findChild<QPushButton*>("Command16")->setProperty("Tag", QString());
    fill();
  }
}

// A client whose every answer is a refusal without a message text.
class NoMessageClient : public taxclient::TaxControlClient {
 public:
  QByteArray postAndReceive(const QByteArray&) override {
    return taxclient::toGbk(
        "<?xml version=\"1.0\" encoding=\"gbk\"?><business><body><returncode>1</returncode></body></business>");
  }
};

TEST_F(TaxInvoiceWindow, ARefusedParameterMessageWithoutItsTextIsAnError) {
  taxclient::install(std::make_shared<NoMessageClient>());
  MsgBoxScript boxes;
  boxes.expect("错误代码：9 错误描述：下标越界", vbOK, "系统提示")
      .expect("获取税控服务器信息失败！" + CRLF + "请检查是否插入税控钥匙！" + CRLF + "税控钥匙标识是【661100000001】",
              vbOK, "系统提示");
  auto w = open();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_FALSE(w->Command8->isEnabled());
}

TEST_F(TaxInvoiceWindow, PaperNotInStockSendsNoIssue) {
  db().exec("DELETE FROM 票据领用清单");
  MsgBoxScript boxes;
  auto w = open();
  boxes.expect("发票号码【00000001】" + CRLF + "未做票据入库及领用处理！" + CRLF + "请先进行发票入库及领用操作！");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(businessIds().contains("10008"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号"), 0);
}

TEST_F(TaxInvoiceWindow, RefusedIssueRemovesItsRequestAndMayBeRepeated) {
  MsgBoxScript boxes;
  auto w = open();
  sim->answerNotSuccessfulNext("10008");
  confirmPrint(boxes);
  boxes.expect("发票开具报文返回错误信息：" + CRLF + "【操作不成功】" + CRLF + CRLF + "发票【00000001】开具失败！", vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(sim->issued().empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号"), 0);
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_FALSE(closed);
  EXPECT_EQ(result(), "");
  // Again: the same serial text, now issued.
  confirmPrint(boxes);
  boxes.expect(printQuestion(), vbYes);
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号 WHERE 发票号码 = '00000001'"), 1);
  EXPECT_TRUE(result().endsWith(",打印成功"));
}

// A close after a successful issue must not lose the invoice: it is handed
// back with the issued number, so the caller records it.
TEST_F(TaxInvoiceWindow, CloseAfterIssueHandsTheIssuedInvoiceBack) {
  MsgBoxScript boxes;
  auto w = open();
  sim->setPrintingFails(true);
  confirmPrint(boxes);
  boxes.expect(printFailed("00000001"), vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_TRUE(w->Command8->isEnabled());
  const QString ask = "发票【代码：144031900111 ， 号码：00000001】已经开具，尚未确认打印！" + CRLF +
                      "关闭画面将按已开具发票完成本次收款；如纸质发票已损坏，请先选择【发票作废】。" + CRLF + CRLF + "您确定要关闭吗？";
  boxes.expect(ask, vbNo, "系统提示");
  w->Command1_Click();
  EXPECT_FALSE(closed);
  EXPECT_EQ(result(), "");
  boxes.expect(ask, vbYes, "系统提示");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(closed);
  EXPECT_EQ(result(), "PP01,00000001," + QString::number(receiptId("00000001")) + ",已开具");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号 WHERE 发票号码 = '00000001' AND 入库单编号 = 'PP01'"), 1);
}

// Another workstation used the key between the query and the issue: the
// result carries the number the client issued, not the one first shown.
TEST_F(TaxInvoiceWindow, ResultCarriesTheIssuedNumber) {
  MsgBoxScript boxes;
  auto w = open();
  sim->setStock("661100000001", "007", {"144031900111", 2, 10});
  confirmPrint(boxes);
  boxes.expect("税控系统实际开具的发票为【代码：144031900111 ， 号码：00000002】，" + CRLF + "请按此号码核对打印机中的纸质发票！",
               vbOK, "系统提示");
  boxes.expect(printQuestion(), vbYes);
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(result(), "PP01,00000002," + QString::number(receiptId("00000002")) + ",打印成功");
}

// The request is sent with the lines the grid holds, none included; only a
// grid without its "合计" row has no totals to send.
TEST_F(TaxInvoiceWindow, IssueWithoutLinesIsSentAndWithoutTotalsRowRefused) {
  MsgBoxScript boxes;
  auto w = open();
  w->MSFlexGrid2->setRowTexts(1, {"", "", "", "", "", "", "", "", ""});
  w->MSFlexGrid2->setTextMatrix(8, 0, "");
  confirmPrint(boxes);
  boxes.expect("发票明细没有合计行，不能开具发票！", vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(businessIds().contains("10008"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号"), 0);

  w->MSFlexGrid2->setTextMatrix(8, 0, "合计");
  confirmPrint(boxes);
  // The client is the one that answers an invoice without lines.
  boxes.expect("发票开具报文返回错误信息：" + CRLF + "【没有商品明细】" + CRLF + CRLF + "发票【00000001】开具失败！",
               vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  ASSERT_TRUE(businessIds().contains("10008"));
  const QString request = sim->requests()[size_t(businessIds().indexOf("10008"))];
  EXPECT_TRUE(request.contains("  <fyxm count = \"0\">\r\n  </fyxm>")) << request.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号"), 0);
  EXPECT_TRUE(w->Command2->isEnabled());
}

// The issue message lists the lines above the totals row, numbered from 1,
// and takes its totals from the totals row wherever the caller wrote it: row
// 8 from the front desk, row 6 from the exchange and large-owner windows.
TEST_F(TaxInvoiceWindow, TheIssueTakesItsTotalsFromTheRowThatReadsTotal) {
  for (const int totals : {8, 6}) {
    SCOPED_TRACE(totals);
    fill();
    MsgBoxScript boxes;
    auto w = open();
    w->MSFlexGrid2->setRowTexts(2, {"水费", "202603", "吨", "10", "3.00", "30.00", "0.09", "2.70", "301"});
    w->MSFlexGrid2->setRowTexts(3, {"电费", "202603", "度", "100", "1.70", "170.00", "0.13", "22.10", "302"});
    w->MSFlexGrid2->setRowTexts(8, {"", "", "", "", "", "", "", "", ""});
    w->MSFlexGrid2->setRowTexts(totals, {"合计", "", "", "", "", "300.00", "", "30.80", ""});
    w->show();
    confirmPrint(boxes);
    boxes.expect(printQuestion(), vbYes);
    user::click(w->Command2);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    // The confirmed invoice closes the window, which then goes by itself.
    ASSERT_TRUE(closed);
    w.release();
    ASSERT_TRUE(businessIds().contains("10008"));
    const QString request = sim->requests()[size_t(businessIds().indexOf("10008"))];
    EXPECT_TRUE(request.contains("  <fyxm count = \"3\">\r\n    <group xh = \"1\">\r\n      <fphxz>0</fphxz>\r\n"
                                 "      <spmc>物业费</spmc>"))
        << request.toStdString();
    EXPECT_TRUE(request.contains("    <group xh = \"2\">\r\n      <fphxz>0</fphxz>\r\n      <spmc>水费</spmc>"));
    EXPECT_TRUE(request.contains("    <group xh = \"3\">\r\n      <fphxz>0</fphxz>\r\n      <spmc>电费</spmc>"));
    EXPECT_FALSE(request.contains("<group xh = \"4\">"));
    EXPECT_TRUE(request.contains("  </fyxm>\r\n  <hjje>300.00</hjje>\r\n  <hjse>30.80</hjse>\r\n  <jshj>106.00</jshj>"))
        << request.toStdString();
  }
}

TEST_F(TaxInvoiceWindow, ReprintAfterFailureThenConfirm) {
  MsgBoxScript boxes;
  auto w = open();
  sim->setPrintingFails(true);
  confirmPrint(boxes);
  boxes.expect(printFailed("00000001"));
  w->Command2_Click();
  const QString reprint = "【发票重打】说明：" + CRLF + "重新打印发票是指在【发票打印】过程中出现打印机等故障" + CRLF +
                          "但是与发票号码对应的纸质发票是完好的，" + CRLF +
                          "这种情况下可以使用【发票重打】，否则使用【发票作废】！" + CRLF + CRLF + "您确定要重新打印发票吗？";
  boxes.expect(reprint, vbYes).expect(printFailed("00000001"));
  w->Command3_Click();
  EXPECT_TRUE(w->Command3->isEnabled());
  sim->setPrintingFails(false);
  boxes.expect(reprint, vbYes).expect(printQuestion(), vbNo);
  w->Command3_Click();
  EXPECT_TRUE(w->Command8->isEnabled());
  EXPECT_FALSE(closed);
  boxes.expect(reprint, vbYes).expect(printQuestion(), vbYes);
  w->Command3_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(closed);
  EXPECT_EQ(result(), "PP01,00000001," + QString::number(receiptId("00000001")) + ",打印成功");
  EXPECT_EQ(sim->issued()[0].prints, 2);
}

// The client voided the invoice but the database could not record it: the
// cashier is told, and 发票作废 only retries the record.
TEST_F(TaxInvoiceWindow, VoidWhoseRecordFailsIsReportedAndRetried) {
  MsgBoxScript boxes;
  auto w = open();
  sim->setPrintingFails(true);
  confirmPrint(boxes);
  boxes.expect(printFailed("00000001"));
  w->Command2_Click();
  const QString shown = "【代码：144031900111 ， 号码：00000001】";
  boxes.expect(voidAsked(), vbYes)
      .expect("当前已开具发票：" + CRLF + shown + CRLF + CRLF + "您确定要作废当前已开具的发票吗？", vbYes)
      .expect("当前已开具发票：" + CRLF + shown + "已作废成功！");
  boxes.allowUnexpected();
  数据库连接 = Database();  // the database is out of reach
  w->Command8_Click();
  数据库连接 = t.db();
  ASSERT_EQ(boxes.calls().size(), 4u + 3u + 1u);
  EXPECT_TRUE(boxes.calls().back().text.contains("作废记录保存失败"));
  EXPECT_TRUE(sim->issued()[0].voided);
  EXPECT_FALSE(closed);
  EXPECT_EQ(result(), "");
  EXPECT_TRUE(w->Command8->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  // Retry: no second void is sent, the record lands, the result says 发票作废.
  const int sent = sim->requests().size();
  w->Command8_Click();
  EXPECT_EQ(sim->requests().size(), sent);
  EXPECT_TRUE(closed);
  EXPECT_EQ(result(), "PP01,00000001," + QString::number(receiptId("00000001")) + ",发票作废");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '00000001' AND 作废人 = '王开' AND 作废原因 = '纸质发票打印作废'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号 WHERE 作废人 = '王开' AND 发票作废日期 IS NOT NULL"), 1);
  // Both rows carry the day of the void, not the moment (the clock says 09:00).
  const QDateTime day(QDate(2027, 2, 1), QTime(0, 0));
  EXPECT_EQ(dbvalue::dateTime(db().scalar("SELECT 作废日期 FROM 票据 WHERE 票据编号 = '00000001'")), day);
  EXPECT_EQ(dbvalue::dateTime(db().scalar("SELECT 发票作废日期 FROM 发票请求流水号 WHERE 作废人 = '王开'")), day);
}

TEST_F(TaxInvoiceWindow, FailedVoidLeavesOnlyVoidEnabled) {
  MsgBoxScript boxes;
  auto w = open();
  sim->setPrintingFails(true);
  confirmPrint(boxes);
  boxes.expect(printFailed("00000001"));
  w->Command2_Click();
  // No to the first question: nothing happens.
  boxes.expect(voidAsked(), vbNo);
  w->Command8_Click();
  EXPECT_TRUE(w->Command3->isEnabled());
  const QString shown = "【代码：144031900111 ， 号码：00000001】";
  sim->failNext("作废失败", "10009");
  boxes.expect(voidAsked(), vbYes)
      .expect("当前已开具发票：" + CRLF + shown + CRLF + CRLF + "您确定要作废当前已开具的发票吗？", vbYes)
      .expect("发票作废报文返回错误信息：" + CRLF + "【作废失败】" + CRLF + CRLF + "当前已开具发票：" + CRLF + shown + "作废失败！" +
              CRLF + "请重新操作！");
  w->Command8_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(sim->issued()[0].voided);
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_TRUE(w->Command8->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 作废日期 IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 发票请求流水号 WHERE 发票作废日期 IS NOT NULL"), 0);
}

TEST_F(TaxInvoiceWindow, BuyerGridEditingAndMarginPanel) {
  MsgBoxScript boxes;
  auto w = open();
  w->MSFlexGrid1->setRow(0);
  w->MSFlexGrid1->setCol(2);
  w->MSFlexGrid1_Click();
  EXPECT_FALSE(w->Text5->isHidden());
  w->Text5->setText("新名称");
  w->Text5_KeyPress(13);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(0, 2), "新名称");
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);
  EXPECT_EQ(w->Text5->text(), "91440300XH");
  w->Text5->setText("not confirmed");  // no Enter: not written
  w->MSFlexGrid1->setRow(3);
  w->MSFlexGrid1_Click();
  w->Text5_KeyPress(13);
  EXPECT_TRUE(w->Text5->isHidden());
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "91440300XH");

  // The boxes keep what is typed, however long.
  const QString longName = QString("长").repeated(260);
  w->MSFlexGrid1->setRow(0);
  w->MSFlexGrid1_Click();
  w->Text5->setText(longName);
  w->Text5_KeyPress(13);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(0, 2), longName);
  w->Text5->hide();
  for (int i : {4, 5, 6, 7}) {
    w->Text1[size_t(i)]->setText(longName);
    EXPECT_EQ(w->Text1[size_t(i)]->text(), longName) << i;
  }

  w->Command5_Click();
  EXPECT_FALSE(w->Picture3->isHidden());
  EXPECT_FALSE(w->Picture1->isEnabled());
  EXPECT_EQ(w->Text2->text(), "前台打印机");
  EXPECT_EQ(w->Text4[0]->text(), "商管一部");
  EXPECT_EQ(w->Text4[1]->text(), "一楼前台");
  EXPECT_EQ(w->Text3[0]->text(), "3");
  EXPECT_EQ(w->Text3[1]->text(), "");
  // Letters are refused, also those a number parser would take for one.
  for (const char* letters : {"1a", "nan", "inf", "-Infinity"}) {
    w->Text3[1]->setText(letters);
    boxes.expect("必须输入数字！", vbOK, "系统提示");
    w->Command6_Click();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 打印机名称 IS NOT NULL"), 0);
  w->Text3[0]->setText(" ");
  w->Text3[1]->setText("-1.5");
  boxes.expect("打印页边距设置已保存！", vbOK, "系统提示");
  w->Command6_Click();
  EXPECT_TRUE(boxes.done());
  Query q = db().query("SELECT 打印机名称, 打印上边距, 打印左边距 FROM 开票部门对应税控钥匙设置");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("打印机名称"), "前台打印机");
  EXPECT_TRUE(q.isNull("打印上边距"));
  EXPECT_EQ(q.text("打印左边距"), "-1.5");
  w->Command7_Click();
  EXPECT_TRUE(w->Picture3->isHidden());
  EXPECT_TRUE(w->Picture1->isEnabled());
}

// Enter writes the editor's text into the cell it lies over: a click on
// another column of the buyer grid leaves the editor where it was, and Enter
// then still fills that cell and walks on from its row.
TEST_F(TaxInvoiceWindow, EnterFillsTheCellUnderTheBuyerEditor) {
  MsgBoxScript boxes;
  auto w = open();
  w->show();
  QApplication::processEvents();
  user::clickCell(w->MSFlexGrid1, 1, 2);
  ASSERT_TRUE(w->Text5->isVisible());
  user::type(w->Text5, "91440300NEW");
  user::clickCell(w->MSFlexGrid1, 3, 1);
  ASSERT_TRUE(w->Text5->isVisible());
  // Back into the editor (clicked, as typing into a box starts).
  {
    user::Acting a;
    w->Text5->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
  }
  ASSERT_EQ(QApplication::focusWidget(), w->Text5);
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "91440300NEW");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 1), "开户行及账号");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 2), "工行 9");
  // On to the next row's value.
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  EXPECT_EQ(w->MSFlexGrid1->Col(), 2);
  EXPECT_TRUE(w->Text5->isVisible());
  EXPECT_EQ(w->Text5->text(), "");
  EXPECT_TRUE(boxes.done());
}

// The invoice panel keeps its size and stands centred in the window, also
// when the window is smaller than the panel (it then reaches past the edges).
TEST_F(TaxInvoiceWindow, ThePanelStaysCentredAtItsOwnSize) {
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  auto w = open(false);
  const QSize panel = w->Picture1->size();
  ASSERT_GT(panel.width(), 200);
  ASSERT_GT(panel.height(), 200);
  for (const QSize& inner : {QSize(panel.width() + 400, panel.height() + 300), QSize(300, 200)}) {
    w->body()->resize(inner);
    w->Form_Resize();
    EXPECT_EQ(w->Picture1->size(), panel);
    EXPECT_EQ(w->Picture1->pos(), QPoint((inner.width() - panel.width()) / 2, (inner.height() - panel.height()) / 2))
        << inner.width();
  }
}

// The office key read takes the office's current row, its password in clear;
// an office whose row is deleted, or that has none, leaves the key as it was.
TEST_F(TaxInvoiceWindow, OfficeKeyReadTakesTheCurrentRowOnly) {
  db().exec("DELETE FROM 开票管理处对应税控钥匙设置");
  const QString protectedPw = invoicing::保护税控钥匙密码("office-pw").value_or(QString());
  ASSERT_FALSE(protectedPw.isEmpty());
  db().exec(
      "INSERT INTO 开票管理处对应税控钥匙设置 (管理处代号, 管理处名称, 税控钥匙标识, 税控钥匙密码, 删除日期) "
      "VALUES ('02', '晴廊二处', 'OLDKEY', 'old', '2026-01-01 00:00:00')");
  db().exec(
      "INSERT INTO 开票管理处对应税控钥匙设置 (管理处代号, 管理处名称, 税控钥匙标识, 税控钥匙密码) "
      "VALUES ('01', '晴廊一处', '669900000001', ?)",
      {protectedPw});
  MsgBoxScript boxes;
  auto w = open(false);
  w->状态.钥匙标识 = "before";
  w->状态.钥匙密码 = "before-pw";
  EXPECT_FALSE(w->读取管理处税控钥匙("02"));
  EXPECT_FALSE(w->读取管理处税控钥匙("03"));
  EXPECT_EQ(w->状态.钥匙标识, "before");
  EXPECT_EQ(w->状态.钥匙密码, "before-pw");
  EXPECT_TRUE(w->读取管理处税控钥匙("01"));
  EXPECT_EQ(w->状态.钥匙标识, "669900000001");
  EXPECT_EQ(w->状态.钥匙密码, "office-pw");
  EXPECT_TRUE(boxes.done());
}

TEST_F(TaxInvoiceWindow, MachineKeyReadTakesTheCurrentRowOfThisDisk) {
  const QString protectedPw = invoicing::保护税控钥匙密码("machine-pw").value_or(QString());
  ASSERT_FALSE(protectedPw.isEmpty());
  db().exec("UPDATE 开票部门对应税控钥匙设置 SET 开票机器硬盘ID = 'OTHERDISK'");
  auto key = [&](const char* id, const char* office, const char* disk, QVariant deleted) {
    db().exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 管理处代号, 税控钥匙标识, 税控钥匙密码, 开票机器硬盘ID, 删除日期) "
              "VALUES ('D01', ?, ?, ?, ?, ?)",
              {QString(office), QString(id), protectedPw, QString(disk), deleted});
  };
  key("DELETEDKEY", "01", "SN-0001", "2026-01-01 00:00:00");
  key("OFFICE02KEY", "02", "SN-0001", {});
  key("MACHINEKEY", "01", "SN-0001", {});
  invoicing::硬盘识别数据 record{};
  record.fill(' ');
  std::memcpy(record.data() + 20, "SN-0001", 7);
  invoicing::设置硬盘识别读取器([&](int drive) -> std::optional<invoicing::硬盘识别数据> {
    if (drive == 0) return record;
    return std::nullopt;
  });
  MsgBoxScript boxes;
  auto w = open(false);
  w->状态.钥匙标识 = "before";
  EXPECT_TRUE(w->读取本机税控钥匙());
  EXPECT_EQ(w->状态.钥匙标识, "MACHINEKEY");
  EXPECT_EQ(w->状态.钥匙密码, "machine-pw");
  EXPECT_EQ(w->GetHDlist(), "硬盘物理系列号:SN-0001");
  // Another office, or a disk bound to no current key: no key, the state kept.
  w->MSFlexGrid3_Tag = "03";
  w->状态.钥匙标识 = "before";
  EXPECT_FALSE(w->读取本机税控钥匙());
  EXPECT_EQ(w->状态.钥匙标识, "before");
  w->MSFlexGrid3_Tag = "01";
  invoicing::设置硬盘识别读取器([](int) -> std::optional<invoicing::硬盘识别数据> { return std::nullopt; });
  EXPECT_FALSE(w->读取本机税控钥匙());
  EXPECT_EQ(w->GetHDlist(), "读取错误");
  EXPECT_EQ(w->硬盘识别, invoicing::硬盘识别数据{});
  EXPECT_TRUE(boxes.done());
  invoicing::设置硬盘识别读取器({});
}

// A key read that fails says why and counts as no key: the seller grid's
// address and bank rows get the (empty) lines of no key row, not the
// taxpayer's.
TEST_F(TaxInvoiceWindow, AFailedKeyReadCountsAsNoKeyAndEmptiesTheSellerLines) {
  MsgBoxScript boxes;
  auto w = open(false);
  {
    const 表暂时不可读 gone(db(), "开票部门对应税控钥匙设置");
    boxes.expectStartingWith("错误代码：", vbOK, "系统提示");
    boxes.expect("开票部门【商管一部】" + CRLF + "对应的税控钥匙没有设置！" + CRLF + "请与系统管理员联系！", vbOK,
                 "系统提示");
    w->Form_Activate();
  }
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->MSFlexGrid3->ColTexts(2), QStringList({"晴廊物业", "91440300QL", "", ""}));
  EXPECT_FALSE(w->Command2->isEnabled());
}

// The margin panel shows the printer's name alone when the system gives it
// with its driver and port.
TEST_F(TaxInvoiceWindow, TheMarginPanelNamesTheDefaultPrinterAlone) {
  for (const auto& [entry, name] : std::initializer_list<std::pair<const char*, const char*>>{
           {" 前台打印机,winspool,Ne00: ", "前台打印机"}, {"前台打印机", "前台打印机"}, {"", ""}}) {
    SCOPED_TRACE(entry);
    MsgBoxScript boxes;
    auto w = open();
    w->默认打印机 = [e = QString(entry)] { return e; };
    w->Command5_Click();
    EXPECT_EQ(w->Text2->text(), name);
  }
}

// A profile key reads as its value without surrounding blanks; a missing
// key, section or file as the empty text.
TEST_F(TaxInvoiceWindow, ProfileKeysReadAsTheirValues) {
  const QString file = dir.filePath("names.ini");
  IniFile ini(file);
  ini.setValue("开票人", "收款人", " 李收 ");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(invoicing::读取配置项(file, "开票人", "收款人"), "李收");
  EXPECT_EQ(invoicing::读取配置项(file, "开票人", "复核人"), "");
  EXPECT_EQ(invoicing::读取配置项(file, "别的", "收款人"), "");
  EXPECT_EQ(invoicing::读取配置项(dir.filePath("none.ini"), "开票人", "收款人"), "");
}

// A password that cannot be read back on this workstation is sent empty:
// the client refuses it, the window adds no refusal of its own.
TEST_F(TaxInvoiceWindow, AnUnreadablePasswordIsSentEmptyAndTheClientRefusesIt) {
  db().exec("UPDATE 开票部门对应税控钥匙设置 SET 税控钥匙密码 = 'enc1:AAAA'");
  MsgBoxScript boxes;
  boxes.expect("参数设置报文返回错误信息：" + CRLF + "【税控钥匙密码错误】", vbOK, "系统提示");
  boxes.expect("获取税控服务器信息失败！" + CRLF + "请检查是否插入税控钥匙！" + CRLF + "税控钥匙标识是【661100000001】",
               vbOK, "系统提示");
  auto w = open();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(businessIds().contains("20001"));
  EXPECT_FALSE(w->Command2->isEnabled());
}

// The department's key for an office: a deleted row is found like a current
// one (a current one first), its password read in clear whether protected or
// stored plainly earlier, and a Null address or bank line is the empty text.
TEST(DepartmentKeyRead, FindsDeletedRowsAndReadsNullLinesAsEmpty) {
  TestDatabase t;
  Database& db = t.db();
  const QString protectedPw = invoicing::保护税控钥匙密码("dept-pw").value_or(QString());
  ASSERT_FALSE(protectedPw.isEmpty());
  auto key = [&](const char* dept, const char* office, const char* id, const QString& pw, QVariant address,
                 QVariant deleted) {
    db.exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 管理处代号, 税控钥匙标识, 税控钥匙密码, 营业地址及电话, "
            "开户银行及账号, 删除日期) VALUES (?, ?, ?, ?, ?, '银行 123', ?)",
            {QString(dept), QString(office), QString(id), pw, address, deleted});
  };
  key("D01", "01", "DELETEDONLY", "plain-pw", QVariant(), "2026-01-01 00:00:00");
  key("D01", "02", "OLD", protectedPw, "旧址", "2026-01-01 00:00:00");
  key("D01", "02", "CURRENT", protectedPw, "新址", QVariant());
  key("D02", "03", "OTHERDEPT", protectedPw, "他址", QVariant());

  const invoicing::部门税控钥匙 onlyDeleted = invoicing::读取开票部门税控钥匙(db, "D01", "01");
  EXPECT_TRUE(onlyDeleted.有);
  EXPECT_EQ(onlyDeleted.钥匙标识, "DELETEDONLY");
  EXPECT_EQ(onlyDeleted.钥匙密码, "plain-pw");
  EXPECT_EQ(onlyDeleted.营业地址及电话, "");
  EXPECT_EQ(onlyDeleted.开户银行及账号, "银行 123");

  const invoicing::部门税控钥匙 both = invoicing::读取开票部门税控钥匙(db, "D01", "02");
  EXPECT_TRUE(both.有);
  EXPECT_EQ(both.钥匙标识, "CURRENT");
  EXPECT_EQ(both.钥匙密码, "dept-pw");
  EXPECT_EQ(both.营业地址及电话, "新址");

  // Another department's key for the office is not this department's.
  EXPECT_FALSE(invoicing::读取开票部门税控钥匙(db, "D01", "03").有);
  EXPECT_FALSE(invoicing::读取开票部门税控钥匙(db, "D02", "01").有);
}
