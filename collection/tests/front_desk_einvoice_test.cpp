// The fully digital e-invoice road of the front desk against a stand-in
// e-invoice service: the number, the recording, the request, its repetition,
// the write-off, the special lines and the previews.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>

#include "collection/tests/posting_fixture.h"
#include "common/session.h"
#include "common/tests/caption_fit.h"
#include "invoicing/einvoice_preview.h"
#include "invoicing/invoicing.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/settings/settings.h"
#include "toolkit/clock/clock.h"

namespace {

const QString kAsk = "不要关闭画面！请点击【全电票重新请求】按钮！";
// A daily collection ends with the push of its receipt (office 01 pushes).
const QString kPushed = "收款数据推送成功！\r\n收款处理完成！";

class EInvoiceRoad : public posting_fixture::FrontDeskWindowFixture {
 protected:
  void SetUp() override {
    FrontDeskWindowFixture::SetUp();
    Database& db = t.db();
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('PC', 'PC小票', 0)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('QD', '全电发票', 0)");
    db.exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票客户ID', 'CID-7')");
    fresh();
    rent[0] = row("合同编号", "HT1", "01", month(-2), "1000.00");
    rent[1] = row("合同编号", "HT1", "01", month(-1), "1000.00");
    fee = row("合同编号", "HT1", "02", month(0), "530.00");
    invoicing::register_windows(windowRegistry());
  }
  void TearDown() override {
    for (const QString& f : QDir(settings::dataDir()).entryList({"获取PC小票失败*.Log", "全电发票请求失败*.Log"}))
      QFile::remove(QDir(settings::dataDir()).filePath(f));
    FrontDeskWindowFixture::TearDown();
  }
  static QString month(int offset) { return Clock::today().addMonths(offset).toString("yyyyMM"); }
  void tick(qint64 id) {
    const int r = gridRow(id);
    ASSERT_GT(r, 0) << id;
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1->setCol(3);
    w->MSFlexGrid1_Click();
  }
  // The collection of the two rents and the fee, on the receipt panel, with
  // the buyer of an ordinary e-invoice.
  void collect(std::initializer_list<qint64> ids) {
    open();
    for (qint64 id : ids) tick(id);
    w->Command27_Click();
    w->Text5[0]->setText(" 星河公司\r\n");
    w->Text5[1]->setText("TAX1");
    w->Text1[4]->setText("13900000000");
    w->Option6->setChecked(true);
    w->Command1->setEnabled(false);  // as the posting does before it calls
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return t.db().scalar(sql, p).toLongLong(); }
  // A new stand-in service on the addresses of the settings.
  void fresh() {
    srv = std::make_unique<FakeHttpServer>();
    platform = std::make_unique<FakeHttpServer>();
    for (int i = 0; i < 4; ++i) platform->respond("/push", {.body = "200"});
    t.db().exec("DELETE FROM 系统设置表 WHERE 名称 IN ('获取PC小票接口', '全电发票PC开票接口', 'TORVANE推送中间接口')");
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {platform->url("/push")});
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('获取PC小票接口', ?)", {srv->url("/no")});
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票PC开票接口', ?)", {srv->url("/inv")});
  }
  qint64 written() {
    return count("SELECT COUNT(*) FROM 票据") - 4 + count("SELECT COUNT(*) FROM 票据开票数据") +
           count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL") + count("SELECT COUNT(*) FROM 票据建筑服务") +
           count("SELECT COUNT(*) FROM 票据入库单 WHERE 入库单编号 = 'PC小票'");
  }
  int requests(const QString& path) {
    int n = 0;
    for (const auto& r : srv->requests()) n += r.path == path ? 1 : 0;
    return n;
  }
  std::unique_ptr<FakeHttpServer> srv, platform;
  FakeHttpServer& server() { return *srv; }
  qint64 rent[2] = {}, fee = 0;
};

}  // namespace

// Each outcome of the number request and the e-invoice request: what is
// recorded, which buttons are on, what the cashier is told.
TEST_F(EInvoiceRoad, EachPointOfTheRoad) {
  struct Case {
    const char* name;
    int numberStatus;
    QByteArray numberReply;
    QByteArray requestReply;
    QStringList boxes;
    bool result, recorded, retry;
  };
  const QString ok = R"({"code":0,"msg":"开票成功"})";
  const Case cases[] = {
      {"accepted", 200, R"({"code":0,"orderNum":"PC001"})", ok.toUtf8(), {"全电发票请求成功：\r\n" + ok, kPushed}, true, true,
       false},
      {"number empty", 200, "", "", {"获取PC小票接口返回空值，请重新开具全电发票！"}, false, false, false},
      {"number refused, a colon and zero inside",
       200,
       R"({"code":3,"msg":"额度不足:0"})",
       "",
       {QString::fromUtf8("获取PC小票接口返回：{\"code\":3,\"msg\":\"额度不足:0\"}\r\n\r\n获取PC小票失败(查看日志)，请重新开具全电发票！")},
       false,
       false,
       false},
      {"number accepted without a number",
       200,
       R"({"code":0})",
       "",
       {"获取PC小票接口返回：{\"code\":0}\r\n\r\n获取PC小票失败(查看日志)，请重新开具全电发票！"},
       false,
       false,
       false},
      {"request refused",
       200,
       R"({"code":0,"orderNum":"PC002"})",
       R"({"code":7,"msg":"税号错误:0"})",
       {QString::fromUtf8("全电发票请求失败：\r\n{\"code\":7,\"msg\":\"税号错误:0\"}\r\n") + kAsk},
       false,
       true,
       true},
      {"request empty", 200, R"({"code":0,"orderNum":"PC003"})", "", {"全电发票请求报文返回空值！\r\n" + kAsk}, false,
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.db().exec("DELETE FROM 票据 WHERE 入库单编号 = 'PC小票'");
    t.db().exec("DELETE FROM 票据开票数据");
    t.db().exec("DELETE FROM 票据入库单 WHERE 入库单编号 = 'PC小票'");
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL, 收款方式 = NULL");
    delete w;
    w = nullptr;
    fresh();
    server().respond("/no", {.status = c.numberStatus, .body = c.numberReply});
    server().respond("/inv", {.body = c.requestReply});
    collect({rent[0], rent[1], fee});
    MsgBoxScript boxes;
    for (const QString& b : c.boxes) boxes.expect(b, vbOK, "系统提示");
    EXPECT_EQ(w->全电发票处理(), c.result);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(requests("/no"), 1);
    EXPECT_EQ(requests("/inv"), c.recorded ? 1 : 0);  // never a request without its receipt
    EXPECT_EQ(w->Command39->isEnabled(), c.retry);
    EXPECT_EQ(w->Command1->isEnabled(), !c.recorded);
    if (!c.recorded) {
      EXPECT_EQ(written(), 0);
      EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
      continue;
    }
    const QString number = w->全电票据编号;
    EXPECT_TRUE(number.startsWith("PC00"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据入库单 WHERE 入库单编号 = 'PC小票' AND 票据类型编号 = 'PC'"), 1);
    Query q = t.db().query("SELECT * FROM 票据 WHERE 入库单编号 = 'PC小票' AND 票据编号 = ?", {number});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text("付款人"), "星河公司");
    EXPECT_EQ(q.text("合同编号"), "HT1");
    EXPECT_EQ(q.text("发票代码"), "02");
    EXPECT_EQ(q.text("PDFURL"), "单位");
    EXPECT_TRUE(q.isNull("SPURL"));
    EXPECT_TRUE(q.isNull("邮箱地址"));
    EXPECT_EQ(q.text("手机号码"), "13900000000");
    EXPECT_EQ(q.text("管理处"), "01");
    EXPECT_EQ(q.text("开票部门编号"), "D01");
    EXPECT_EQ(q.money("金额"), Money::parseOrZero("2530"));
    EXPECT_EQ(q.integer("无需打印票据"), 0);
    EXPECT_EQ(q.date("收款日期"), Clock::today());
    const qint64 id = q.value("ID").toLongLong();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 入库单编号 = 'PC小票' AND 非日常 = 0", {id}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = ? AND 票据入库单编号 = 'PC小票' AND ZJ_SKRQ IS NOT NULL",
                    {number}),
              3);
    const auto& sent = server().requests().back();
    EXPECT_EQ(sent.header("content-type"), "application/json");
    EXPECT_EQ(QString::fromUtf8(sent.body),
              R"({"orderNum":")" + number + R"(","title":"星河公司","nsrsbh":"TAX1","cid":"CID-7","fplxdm":"02","type":"2","sydw":"1"})");
    EXPECT_EQ(QString::fromUtf8(server().requests().front().body), "cid=CID-7");
    // After success the panel is cleared and the rows leave the list.
    EXPECT_EQ(w->MSFlexGrid2->Rows(), c.result ? 1 : 3);
    // The recorded rows leave the list, also while the request still fails.
    EXPECT_LT(gridRow(rent[0]), 0);
    EXPECT_LT(gridRow(fee), 0);
    // Only an accepted e-invoice is pushed, and it names the PC receipt.
    ASSERT_EQ(platform->requests().size(), c.result ? 1u : 0u);
    if (c.result) { EXPECT_TRUE(QString::fromUtf8(platform->requests().front().body).contains("\"billId\"")); }
  }
}

// The remark, the tax number, the account, the mobile number and the e-mail
// address of an e-invoice: line breaks and outer blanks go; an empty box is
// NULL, a box of blanks only an empty text.
TEST_F(EInvoiceRoad, TheRemarkIsNullOnlyForAnEmptyBox) {
  struct Case {
    const char* typed;
    std::optional<QString> stored;
  };
  const Case cases[] = {{"", std::nullopt}, {"   ", QString("")}, {" 三月\r\n租金 ", QString("三月租金")}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString number = QString("PC09%1").arg(n++);
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL, 收款方式 = NULL");
    delete w;
    w = nullptr;
    fresh();
    server().respond("/no", {.body = ("{\"code\":0,\"orderNum\":\"" + number + "\"}").toUtf8()});
    server().respond("/inv", {.body = R"({"code":0,"msg":"开票成功"})"});
    collect({fee});
    w->Text5[4]->setText(QString::fromUtf8(c.typed));
    w->Text5[1]->setText(QString::fromUtf8(c.typed));
    w->Text5[3]->setText(QString::fromUtf8(c.typed));
    w->Text1[4]->setText(QString::fromUtf8(c.typed));
    w->Text1[5]->setText(QString::fromUtf8(c.typed));
    MsgBoxScript boxes;
    boxes.expect(QString("全电发票请求成功：\r\n") + R"({"code":0,"msg":"开票成功"})", vbOK, "系统提示");
    boxes.expect(kPushed, vbOK, "系统提示");
    EXPECT_TRUE(w->全电发票处理());
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    Query q = t.db().query(
        "SELECT 备注, 税号, 账号, 手机号码, 邮箱地址 FROM 票据 WHERE 入库单编号 = 'PC小票' AND 票据编号 = ?", {number});
    ASSERT_TRUE(q.next());
    for (const char* column : {"备注", "税号", "账号", "手机号码", "邮箱地址"}) {
      EXPECT_EQ(q.isNull(column), !c.stored.has_value()) << column;
      if (c.stored) { EXPECT_EQ(q.text(column), *c.stored) << column; }
    }
  }
}

// An e-invoice issued before the money comes: marked 预开, with no
// collection date, payee or payment method; without the tick, today and the
// two lists' texts.
TEST_F(EInvoiceRoad, AnInvoiceIssuedInAdvanceHasNoCollectionDatePayeeOrMethod) {
  int n = 0;
  for (const bool advance : {true, false}) {
    SCOPED_TRACE(advance ? "预开" : "collected");
    const QString number = QString("PC08%1").arg(n++);
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL, 收款方式 = NULL");
    delete w;
    w = nullptr;
    fresh();
    server().respond("/no", {.body = ("{\"code\":0,\"orderNum\":\"" + number + "\"}").toUtf8()});
    server().respond("/inv", {.body = R"({"code":0,"msg":"开票成功"})"});
    collect({fee});
    if (w->Check2->isChecked() != advance) user::click(w->Check2);
    ASSERT_FALSE(w->Combo7->currentText().isEmpty());
    ASSERT_FALSE(w->Combo1->currentText().isEmpty());
    const QString payee = w->Combo7->currentText(), method = w->Combo1->currentText();
    MsgBoxScript boxes;
    boxes.expect(QString("全电发票请求成功：\r\n") + R"({"code":0,"msg":"开票成功"})", vbOK, "系统提示");
    boxes.expect(kPushed, vbOK, "系统提示");
    EXPECT_TRUE(w->全电发票处理());
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    Query q = t.db().query("SELECT 预开, 收款日期, 收款人, 收款方式 FROM 票据 WHERE 入库单编号 = 'PC小票' AND 票据编号 = ?",
                           {number});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer("预开"), advance ? 1 : 0);
    if (advance) {
      for (const char* column : {"收款日期", "收款人", "收款方式"}) EXPECT_TRUE(q.isNull(column)) << column;
    } else {
      EXPECT_EQ(q.date("收款日期"), Clock::today());
      EXPECT_EQ(q.text("收款人"), payee);
      EXPECT_EQ(q.text("收款方式"), method);
    }
  }
}

TEST_F(EInvoiceRoad, RowsCollectedMeanwhileRecordNothingAndSendNoRequest) {
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC010"})"});
  server().respond("/inv", {.body = R"({"code":0})"});
  collect({rent[0], fee});
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-01-05 00:00:00', 收款方式 = '现金' WHERE ZJ_ID = ?", {fee});
  MsgBoxScript boxes;
  boxes.expect("所选应收中有已被收款或已变动的数据，本次收款未记录，请重新选择收款对象刷新应收列表！\r\n"
               "PC小票【PC010】未开具全电发票，请重新开具全电发票！",
               vbOK, "系统提示");
  EXPECT_FALSE(w->全电发票处理());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(requests("/inv"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'PC小票'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据入库单 WHERE 入库单编号 = 'PC小票'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL"), 0);
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Command39->isEnabled());
}

TEST_F(EInvoiceRoad, RepeatedRequestAloneWithTheReceiptUnchanged) {
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC020"})"});
  server().respond("/inv", {.body = R"({"code":9,"msg":"busy"})"});
  server().respond("/inv", {.body = R"({"code":9,"msg":"busy"})"});
  server().respond("/inv", {.body = R"({"code":0,"msg":"ok"})"});
  collect({rent[0], rent[1]});
  MsgBoxScript boxes;
  boxes.expect("全电发票请求失败：\r\n{\"code\":9,\"msg\":\"busy\"}\r\n" + kAsk, vbOK, "系统提示");
  ASSERT_FALSE(w->全电发票处理());
  ASSERT_TRUE(w->Command39->isEnabled());
  EXPECT_FALSE(w->Command7->isEnabled());
  // The two recorded rents are off the list before the request succeeds.
  EXPECT_LT(gridRow(rent[0]), 0);
  EXPECT_LT(gridRow(rent[1]), 0);
  EXPECT_GT(gridRow(fee), 0);
  // The recorded receipt is named for the push before its request succeeds.
  EXPECT_EQ(w->推送入库单编号, "PC小票");
  EXPECT_EQ(w->推送发票号码, "PC020");
  auto snapshot = [&] {
    Query q = t.db().query("SELECT ID, 付款人, 金额, 开票日期 FROM 票据 WHERE 入库单编号 = 'PC小票'");
    QStringList out;
    while (q.next()) out << q.text(0) + "|" + q.text(1) + "|" + q.text(2) + "|" + q.text(3);
    return out;
  };
  const QStringList before = snapshot();
  ASSERT_EQ(before.size(), 1);
  // The cashier closes the panel, corrects the buyer and asks again.
  // Closing it gives up the lines, the buyer and the totals on screen; the
  // recorded receipt is what is asked for again.
  w->Image4_Click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->日常收费处理中);
  for (int i = 0; i <= 3; ++i) {
    EXPECT_EQ(w->Text5[size_t(i)]->text(), "") << i;
    EXPECT_EQ(w->Text1[size_t(i)]->text(), "") << i;
  }
  w->Text5[0]->setText("星河公司（总部）");
  w->Option7->setChecked(true);
  boxes.expect("全电发票请求失败：\r\n{\"code\":9,\"msg\":\"busy\"}\r\n" + kAsk, vbOK, "系统提示");
  w->Command39_Click();
  EXPECT_TRUE(w->Command39->isEnabled());
  EXPECT_TRUE(platform->requests().empty());  // nothing pushed while the request fails
  boxes.expect("全电发票请求成功：\r\n{\"code\":0,\"msg\":\"ok\"}", vbOK, "系统提示").expect(kPushed, vbOK, "系统提示");
  w->Command39_Click();
  // The repeated request's success pushes the collection it recorded.
  ASSERT_EQ(platform->requests().size(), 1u);
  EXPECT_EQ(w->推送入库单编号, "PC小票");
  EXPECT_EQ(w->推送发票号码, "PC020");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Command39->isEnabled());
  EXPECT_EQ(requests("/no"), 1);
  EXPECT_EQ(requests("/inv"), 3);
  const QString last = QString::fromUtf8(server().requests().back().body);
  EXPECT_TRUE(last.contains(R"("orderNum":"PC020","title":"星河公司（总部）")")) << last.toStdString();
  EXPECT_TRUE(last.contains(R"("fplxdm":"01")"));
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 1);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->Text1[1]->text(), "0");
  EXPECT_LT(gridRow(rent[0]), 0);
  EXPECT_GT(gridRow(fee), 0);
}

TEST_F(EInvoiceRoad, LeaseLineGetsItsPanelPeriodAndLoneLineCheck) {
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC030"})"});
  server().respond("/inv", {.body = R"({"code":0})"});
  collect({rent[0], rent[1]});
  // The rent item carries the code 06: the daily lease panel, over the
  // chosen months.
  ASSERT_FALSE(w->Picture15->isHidden());
  EXPECT_TRUE(w->Picture13->isHidden());
  EXPECT_TRUE(w->Picture16->isHidden());
  const QDate first = QDate::fromString(month(-2) + "01", "yyyyMMdd");
  EXPECT_EQ(w->DTPicker5->date(), first);
  EXPECT_EQ(w->DTPicker6->date(), first.addMonths(2).addDays(-1));
  EXPECT_TRUE(w->特定约束06检查());
  saveScreenshot(w, "front_desk_einvoice_lease");
  MsgBoxScript boxes;
  boxes.expect("全电发票请求成功：\r\n{\"code\":0}", vbOK, "系统提示").expect(kPushed, vbOK, "系统提示");
  // The receipt names the department of the office its rows belong to (D01),
  // whatever the user's own department, as every receipt of the front desk.
  当前部门编号 = "D07";
  ASSERT_TRUE(w->全电发票处理());
  EXPECT_EQ(t.db().scalar("SELECT 不动产租赁起止日期 FROM 票据 WHERE 票据编号 = 'PC030'").toString(),
            first.toString("yyyy-MM-dd") + " " + first.addMonths(2).addDays(-1).toString("yyyy-MM-dd"));
  EXPECT_EQ(t.db().scalar("SELECT 开票部门编号 FROM 票据 WHERE 票据编号 = 'PC030'").toString(), "D01");
  当前部门编号 = "D01";
  // With a second line the check fails and hides the kind panel.
  delete w;
  w = nullptr;
  collect({row("合同编号", "HT1", "01", month(-6), "1000.00"), fee});
  EXPECT_FALSE(w->Picture15->isHidden());
  EXPECT_FALSE(w->特定约束06检查());
  EXPECT_TRUE(w->Picture12->isHidden());
  EXPECT_TRUE(w->特定约束03检查());
}

TEST_F(EInvoiceRoad, ConstructionLineRecordsItsRowOnce) {
  t.db().exec("UPDATE 税控盘收费项目设置 SET 特定约束类型代码 = '03' WHERE DH = '02'");
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC040"})"});
  server().respond("/inv", {.body = R"({"code":0})"});
  collect({fee});
  ASSERT_FALSE(w->Picture16->isHidden());
  EXPECT_TRUE(w->Picture15->isHidden());
  w->Text16[0]->setText(" TD 01 ");
  w->Text16[1]->setText(" 晴廊市\r\n西区 ");
  w->Text16[3]->setText("外立面");
  w->Check10->setChecked(true);
  saveScreenshot(w, "front_desk_einvoice_construction");
  MsgBoxScript boxes;
  boxes.expect("全电发票请求成功：\r\n{\"code\":0}", vbOK, "系统提示").expect(kPushed, vbOK, "系统提示");
  ASSERT_TRUE(w->全电发票处理());
  Query q = t.db().query("SELECT * FROM 票据建筑服务 WHERE 票据编号 = 'PC040'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("入库单编号"), "PC小票");
  EXPECT_EQ(q.text("土地增值税项目编号"), "TD01");
  EXPECT_EQ(q.text("建筑服务发生地"), "晴廊市西区");
  EXPECT_TRUE(q.isNull("详细地址"));
  EXPECT_EQ(q.text("建筑项目名称"), "外立面");
  EXPECT_EQ(q.text("跨地市标志"), "Y");
  EXPECT_EQ(w->Text16[1]->text(), "晴廊市西区");
  // Two 03 lines fail the lone-line check and change no panel.
  delete w;
  w = nullptr;
  collect({row("合同编号", "HT1", "02", month(-1), "100.00")});
  ASSERT_FALSE(w->Picture16->isHidden());
  w->MSFlexGrid2->setRows(3);
  w->MSFlexGrid2->setTextMatrix(2, 0, "物业管理费");
  w->MSFlexGrid2->setTextMatrix(2, 16, "03");
  const bool panel = w->Picture16->isHidden();
  EXPECT_FALSE(w->特定约束03检查());
  EXPECT_EQ(w->Picture16->isHidden(), panel);
}

TEST_F(EInvoiceRoad, WriteOffOfAnEInvoiceIssuedElsewhere) {
  collect({rent[0], fee});
  w->Text17[0]->setText("全电发票");
  w->Text17[1]->setText(" 2400 0009 ");
  w->Text17[2]->setText(" https://einv.example.com/d/2400 0009.pdf ");
  w->DTPicker2->setDate(QDate(2026, 1, 20));
  w->Option6->setChecked(false);
  w->Option7->setChecked(true);
  // The buyer's tax number and account as typed: an empty box is an empty text.
  w->Text5[1]->setText("");
  w->Text5[2]->setText(" 晴廊路1号 ");
  w->Text5[3]->setText("");
  当前部门编号 = "D07";  // the user's own department; the rows are office 01's (D01)
  ASSERT_TRUE(w->全电发票销账处理());
  Query q = t.db().query("SELECT * FROM 票据 WHERE 入库单编号 = '全电发票' AND 票据编号 = '24000009'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("开票部门编号"), "D01");
  当前部门编号 = "D01";
  for (const char* column : {"税号", "账号"}) {
    EXPECT_FALSE(q.isNull(column)) << column;
    EXPECT_EQ(q.text(column), "") << column;
  }
  EXPECT_EQ(q.text("地址"), " 晴廊路1号 ");
  EXPECT_EQ(q.date("开票日期"), QDate(2026, 1, 20));
  EXPECT_EQ(q.text("发票代码"), "01");
  EXPECT_EQ(q.text("发票流水号"), "人工全电发票销账");
  EXPECT_EQ(q.text("PDFURL"), "https://einv.example.com/d/24000009.pdf");
  EXPECT_EQ(q.text("SPURL"), "https://einv.example.com/d/24000009.pdf");
  EXPECT_EQ(q.integer("无需打印票据"), 1);
  EXPECT_EQ(q.integer("预开"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据入库单 WHERE 入库单编号 = '全电发票' AND 票据类型编号 = 'QD'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '24000009' AND 票据入库单编号 = '全电发票'"), 2);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_LT(gridRow(fee), 0);
  // A type name the receipt types do not know writes nothing.
  delete w;
  w = nullptr;
  const qint64 other = row("合同编号", "HT1", "02", month(-3), "10.00");
  collect({other});
  w->Text17[0]->setText("未知发票");
  w->Text17[1]->setText("1");
  MsgBoxScript boxes;
  boxes.expect("票据类型表中无【未知发票】，请先去设置！", vbOK, "系统提示");
  EXPECT_FALSE(w->全电发票销账处理());
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = '未知发票'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 发票号码 IS NULL", {other}), 1);
}

// Values taken as typed: an empty box is an empty text on the write-off,
// and the e-invoice's buyer name and address, cleaned, are texts too.
TEST_F(EInvoiceRoad, EmptyBoxesTakenAsTypedAreEmptyTexts) {
  collect({fee});
  w->Text17[0]->setText("全电发票");
  w->Text17[1]->setText("2400 0010");
  w->Text5[0]->clear();
  w->Text5[2]->clear();
  w->Text5[1]->clear();
  w->Text5[3]->clear();
  w->Combo6->setCurrentIndex(-1);
  w->Combo7->setCurrentIndex(-1);
  w->Combo1->setCurrentIndex(-1);
  ASSERT_TRUE(w->全电发票销账处理());
  Query q = t.db().query("SELECT * FROM 票据 WHERE 入库单编号 = '全电发票' AND 票据编号 = '24000010'");
  ASSERT_TRUE(q.next());
  for (const char* column : {"付款人", "地址", "税号", "账号", "开票人", "收款人", "收款方式"}) {
    EXPECT_FALSE(q.isNull(column)) << column;
    EXPECT_EQ(q.text(column), "") << column;
  }
  EXPECT_TRUE(q.isNull("PDFURL"));
  // The e-invoice: the drawer, payee and method lists without an entry.
  delete w;
  w = nullptr;
  fresh();
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC095"})"});
  server().respond("/inv", {.body = R"({"code":0,"msg":"开票成功"})"});
  collect({rent[0]});
  w->Text5[2]->clear();
  w->Combo6->setCurrentIndex(-1);
  w->Combo7->setCurrentIndex(-1);
  w->Combo1->setCurrentIndex(-1);
  MsgBoxScript boxes;
  boxes.expect(QString("全电发票请求成功：\r\n") + R"({"code":0,"msg":"开票成功"})", vbOK, "系统提示");
  boxes.expect(kPushed, vbOK, "系统提示");
  EXPECT_TRUE(w->全电发票处理());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query e = t.db().query("SELECT * FROM 票据 WHERE 入库单编号 = 'PC小票' AND 票据编号 = 'PC095'");
  ASSERT_TRUE(e.next());
  for (const char* column : {"地址", "开票人", "收款人", "收款方式"}) {
    EXPECT_FALSE(e.isNull(column)) << column;
    EXPECT_EQ(e.text(column), "") << column;
  }
}

TEST_F(EInvoiceRoad, PreviewChecksAndTheSheetChosen) {
  t.db().exec("INSERT INTO bwqd_invoice_config (glc, xsfmc, nsrsbh, kpy) VALUES ('01', '晴廊商业', '9133', '王开')");
  collect({rent[0]});
  w->Option2[0]->setChecked(true);
  ChildWindow* shown = nullptr;
  w->显示开票预览 = [&](ChildWindow* sheet) { shown = sheet; };
  MsgBoxScript boxes;
  struct Check {
    std::function<void()> setUp;
    QString message, title;
    QWidget* focus;
  };
  const std::vector<Check> checks = {
      {[&] { w->Option7->setChecked(true); w->Text5[0]->setText(" "); }, "全电专票必须填写购货人名称！", "系统提示", w->Text5[0]},
      {[&] { w->Text5[0]->setText("星河"); w->Text5[1]->clear(); }, "全电专票必须填写购货人纳税识别号！", "系统提示", w->Text5[1]},
      {[&] { w->Text5[1]->setText("T"); w->Text5[2]->clear(); }, "全电专票必须填写购货人地址电话！", "系统提示", w->Text5[2]},
      {[&] { w->Text5[2]->setText("A"); w->Text5[3]->setText("  "); }, "全电专票必须填写购货人银行及账号！", "系统提示", w->Text5[3]},
      {[&] { w->Option6->setChecked(true); w->Text5[0]->clear(); }, "全电普票必须填写购货人名称！", "系统提示", w->Text5[0]},
  };
  for (const Check& c : checks) {
    c.setUp();
    boxes.expect(c.message, vbOK, c.title);
    w->Command40_Click();
    EXPECT_TRUE(boxes.done()) << c.message.toStdString();
    EXPECT_EQ(w->focusWidget(), c.focus) << c.message.toStdString();
  }
  EXPECT_EQ(shown, nullptr);
  // 普票 with only a name passes; the lease panel is visible: the lease sheet.
  w->Text5[0]->setText("星河公司");
  w->Combo11->setCurrentText("个人");
  w->Check9->setChecked(false);
  w->Command40_Click();
  ASSERT_NE(shown, nullptr);
  auto* sheet = dynamic_cast<Frm开票预览*>(shown);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->windowName(), "frm开票预览_租赁");
  EXPECT_EQ(sheet->文本(0), "电子发票(普通发票)");
  EXPECT_EQ(sheet->文本(2), "星河公司(个人)");
  EXPECT_EQ(sheet->文本(4), "晴廊商业");
  EXPECT_EQ(sheet->MSFlexGrid2->TextMatrix(1, 0), "租金  ");
  EXPECT_EQ(sheet->MSFlexGrid2->TextMatrix(1, 1), "无");
  EXPECT_EQ(sheet->MSFlexGrid2->TextMatrix(1, 6), "9%");
  EXPECT_TRUE(sheet->文本(8).contains("租赁期起止：" + w->DTPicker5->date().toString("yyyy-MM-dd")));
  sheet->Form_Load();
  sheet->show();
  QApplication::processEvents();
  saveScreenshot(sheet, "einvoice_preview_lease");
  sheet->closeWindow();
  // A lease line with a second line stops.
  w->MSFlexGrid2->setRows(3);
  w->MSFlexGrid2->setTextMatrix(2, 0, "其他");
  boxes.expect("租赁服务项目只允许开具一行！", vbOK, "系统示");
  w->Command40_Click();
  // 纸质发票: nothing at all.
  w->Option2[1]->setChecked(true);
  w->Command40_Click();
  w->Option2[0]->setChecked(true);
  w->MSFlexGrid2->setRows(1);
  boxes.expect("无开票信息！", vbOK, "系统提示");
  w->Command40_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// Settings missing or a service unreachable: nothing is sent that cannot
// complete, nothing is written, the starting button comes back.
TEST_F(EInvoiceRoad, SettingsAndTransportFailures) {
  const char* const kNumber = R"({"code":0,"orderNum":"PC090"})";
  struct Case {
    const char* name;
    const char* sql;  // run on the settings before the call
    int numberStatus;
    const char* numberBody;
    QString lastBox;
    int numberRequests;
  };
  const Case cases[] = {
      {"no number address", "DELETE FROM 系统设置表 WHERE 名称 = '获取PC小票接口'", 200, kNumber,
       "没有配置获取PC小票接口地址，请联系管理员！", 0},
      {"no client id row", "DELETE FROM 系统设置表 WHERE 名称 = '全电发票客户ID'", 200, kNumber,
       "没有配置全电发票客户ID，请联系管理员！", 0},
      // The status is not looked at: a refusal with any status is logged as one.
      {"number service refuses with 500", "", 500, R"({"code":5})",
       QString("获取PC小票接口返回：{\"code\":5}\r\n\r\n获取PC小票失败(查看日志)，请重新开具全电发票！"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete w;
    w = nullptr;
    fresh();
    t.db().exec("DELETE FROM 系统设置表 WHERE 名称 = '全电发票客户ID'");
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票客户ID', 'CID-7')");
    if (*c.sql) t.db().exec(c.sql);
    server().respond("/no", {.status = c.numberStatus, .body = c.numberBody});
    server().respond("/inv", {.body = R"({"code":0})"});
    collect({rent[0]});
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    EXPECT_FALSE(w->全电发票处理());
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(boxes.texts().last(), c.lastBox);
    EXPECT_EQ(requests("/no"), c.numberRequests);
    EXPECT_EQ(requests("/inv"), 0);
    EXPECT_EQ(written(), 0);
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command39->isEnabled());
  }
}

// The request's address is read when the request goes out: without it the
// number is still asked for and the receipt recorded, and the request is
// repeated with 全电票重新请求 once the address is set.
TEST_F(EInvoiceRoad, AMissingRequestAddressStopsOnlyTheRequest) {
  for (const char* sql : {"UPDATE 系统设置表 SET 值 = '' WHERE 名称 = '全电发票PC开票接口'",
                          "DELETE FROM 系统设置表 WHERE 名称 = '全电发票PC开票接口'"}) {
    SCOPED_TRACE(sql);
    t.db().exec("DELETE FROM 票据 WHERE 入库单编号 = 'PC小票'");
    t.db().exec("DELETE FROM 票据开票数据");
    t.db().exec("DELETE FROM 票据入库单 WHERE 入库单编号 = 'PC小票'");
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL, 收款方式 = NULL");
    delete w;
    w = nullptr;
    fresh();
    t.db().exec(sql);
    server().respond("/no", {.body = R"({"code":0,"orderNum":"PC095"})"});
    server().respond("/inv", {.body = R"({"code":0})"});
    collect({rent[0]});
    MsgBoxScript boxes;
    boxes.expect("没有配置全电发票PC开票接口地址，请联系管理员！", vbOK, "系统提示");
    EXPECT_FALSE(w->全电发票处理());
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(requests("/no"), 1);
    EXPECT_EQ(requests("/inv"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'PC小票' AND 票据编号 = 'PC095'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = 'PC095'"), 1);
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command7->isEnabled());
    ASSERT_TRUE(w->Command39->isEnabled());
    t.db().exec("DELETE FROM 系统设置表 WHERE 名称 = '全电发票PC开票接口'");
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票PC开票接口', ?)", {srv->url("/inv")});
    boxes.allowUnexpected();
    w->Command39_Click();
    EXPECT_EQ(requests("/inv"), 1);
    EXPECT_FALSE(w->Command39->isEnabled());
    EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
    EXPECT_EQ(requests("/no"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'PC小票'"), 1);
  }
}

// Only the replies' texts decide: a number and an acceptance that come with an
// error status still record the receipt and complete the e-invoice.
TEST_F(EInvoiceRoad, TheReplyTextDecidesWhateverItsStatus) {
  server().respond("/no", {.status = 503, .body = R"({"code":0,"orderNum":"PC091"})"});
  server().respond("/inv", {.status = 500, .body = R"({"code":0})"});
  collect({rent[0]});
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  EXPECT_TRUE(w->全电发票处理());
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'PC小票' AND 票据编号 = 'PC091'").toInt(), 1);
  EXPECT_EQ(requests("/inv"), 1);
  EXPECT_FALSE(w->Command39->isEnabled());
}

// A service that takes no connection: the sender's error is shown first, in
// a box with the application's title, then the road's own message; nothing
// is recorded before the number came, and a receipt recorded before the
// request failed waits for 全电票重新请求.
TEST_F(EInvoiceRoad, AnUnreachableServiceShowsTheSendersErrorFirst) {
  const QString dead = QString("http://127.0.0.1:%1/x").arg(FakeHttpServer::unusedPort());
  t.db().exec("UPDATE 系统设置表 SET 值 = ? WHERE 名称 = '获取PC小票接口'", {dead});
  collect({rent[0]});
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("连接被拒绝", vbOK, msgbox::applicationTitle())
        .expect("获取PC小票接口返回空值，请重新开具全电发票！", vbOK, "系统提示");
    EXPECT_FALSE(w->全电发票处理());
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(written(), 0);
  EXPECT_TRUE(w->Command1->isEnabled());

  delete w;
  w = nullptr;
  fresh();
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC081"})"});
  t.db().exec("UPDATE 系统设置表 SET 值 = ? WHERE 名称 = '全电发票PC开票接口'", {dead});
  collect({rent[0]});
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("连接被拒绝", vbOK, msgbox::applicationTitle())
        .expect("全电发票请求报文返回空值！\r\n" + kAsk, vbOK, "系统提示");
    EXPECT_FALSE(w->全电发票处理());
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = 'PC081'"), 1);
  EXPECT_TRUE(w->Command39->isEnabled());
}

// An address the client refuses: the sender shows its error, and the front
// desk does not show it a second time before the road's own message.
TEST_F(EInvoiceRoad, ARefusedAddressIsShownOnceNotTwice) {
  using namespace front_desk_user;
  t.db().exec("UPDATE 系统设置表 SET 值 = 'ftp://127.0.0.1/no' WHERE 名称 = '获取PC小票接口'");
  openByHand();
  tickByHand(fee);
  click(w->Command27);
  click(w->Option6);  // 普票
  type(w->Text5[0], "星河公司");
  type(w->Text5[1], "TAX1");
  type(w->Text1[4], "13900000000");
  MsgBoxScript boxes;
  boxes.expect("您确定要开具“全电发票普票”吗？", vbYes, "系统提示")
      .expect("地址无效：ftp://127.0.0.1/no", vbOK, msgbox::applicationTitle())
      .expect("获取PC小票接口返回空值，请重新开具全电发票！", vbOK, "系统提示");
  click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(boxes.calls().size(), 3u) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(boxes.calls()[1].buttons, vbOKOnly);
  EXPECT_EQ(written(), 0);
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(EInvoiceRoad, NullClientIdIsReportedAndTheHeldIdSent) {
  t.db().exec("UPDATE 系统设置表 SET 值 = NULL WHERE 名称 = '全电发票客户ID'");
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC091"})"});
  server().respond("/inv", {.body = R"({"code":0})"});
  collect({rent[0]});
  MsgBoxScript boxes;
  boxes.expect("湛岚坪全电发票客户ID没有设置，联系管理员！", vbOK, "系统提示")
      .expect("全电发票请求成功：\r\n{\"code\":0}", vbOK, "系统提示")
      .expect(kPushed, vbOK, "系统提示");
  EXPECT_TRUE(w->全电发票处理());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(QString::fromUtf8(server().requests().front().body), "cid=");
  EXPECT_TRUE(QString::fromUtf8(server().requests().back().body).contains(R"("cid":"")"));
}

// The other-charges receipt saved as an e-invoice: hand lines only, no
// receivable touched; a refused request keeps 票据数据保存 off.
TEST_F(EInvoiceRoad, OtherChargesReceiptAsAnEInvoice) {
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC100"})"});
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC101"})"});
  server().respond("/inv", {.body = R"({"code":4,"msg":"no"})"});
  server().respond("/inv", {.body = R"({"code":0})"});
  open();
  const int listed = w->MSFlexGrid1->Rows();
  w->Command27_Click();
  w->Command4_Click();
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  auto line = [&](const QString& key, const QString& quantity, const QString& price) {
    FlexGrid* g = w->MSFlexGrid2;
    g->setRow(g->Rows() - 1);
    g->setCol(0);
    w->MSFlexGrid2_Click();
    ASSERT_TRUE(w->Command8->isVisible());
    w->Command8_Click();
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(w->TreeView3); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toString() == key) found = *it;
    ASSERT_NE(found, nullptr);
    w->TreeView3_NodeClick(found);
    for (const auto& [col, text] : {std::pair{3, quantity}, std::pair{4, price}}) {
      g->setCol(col);
      w->MSFlexGrid2_Click();
      w->Text4->setText(text);
      w->Text4_KeyEnter();
    }
  };
  line("X02", "2", "50");
  w->Option2[0]->setChecked(true);
  w->Option6->setChecked(true);
  w->Text5[0]->setText("临时客户");
  w->Text1[5]->setText("buyer@example.com");
  MsgBoxScript boxes;
  boxes.expect("您确定要开具“全电发票普票”吗？", vbYes, "系统提示")
      .expect("全电发票请求失败：\r\n{\"code\":4,\"msg\":\"no\"}\r\n" + kAsk, vbOK, "系统提示");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Command7->isEnabled());  // no second receipt for the same charges
  EXPECT_TRUE(w->Command39->isEnabled());
  boxes.expect("全电发票请求成功：\r\n{\"code\":0}", vbOK, "系统提示");
  w->Command39_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(requests("/no"), 1);
  Query q = t.db().query("SELECT ID, 邮箱地址, 金额 FROM 票据 WHERE 入库单编号 = 'PC小票' AND 票据编号 = 'PC100'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("邮箱地址"), "buyer@example.com");
  EXPECT_EQ(q.money("金额"), Money::parseOrZero("100"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 非日常 = 1", {q.value("ID")}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL"), 0);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), listed);
}

TEST_F(EInvoiceRoad, ConstructionPreviewNeedsItsPlaceAndProject) {
  t.db().exec("UPDATE 税控盘收费项目设置 SET 特定约束类型代码 = '03' WHERE DH = '02'");
  collect({fee});
  ASSERT_FALSE(w->Picture16->isHidden());
  // Choosing 全电发票 again runs only the lease set-up, which hides the
  // construction panel; going on to the receipt panel again shows it.
  w->Option2[1]->setChecked(true);
  w->Option2[0]->setChecked(true);
  EXPECT_TRUE(w->Picture16->isHidden());
  w->Command27_Click();
  ASSERT_FALSE(w->Picture16->isHidden());
  ChildWindow* shown = nullptr;
  w->显示开票预览 = [&](ChildWindow* sheet) { shown = sheet; };
  MsgBoxScript boxes;
  boxes.expect("建筑服务发生地必须输入！", vbOK, "系统提示");
  w->Command40_Click();
  EXPECT_EQ(w->focusWidget(), w->Text16[1]);
  w->Text16[1]->setText("晴廊市");
  boxes.expect("建筑项目名称必须输入！", vbOK, "系统提示");
  w->Command40_Click();
  EXPECT_EQ(w->focusWidget(), w->Text16[3]);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(shown, nullptr);
  w->Text16[3]->setText("外立面");
  w->Command40_Click();
  auto* sheet = dynamic_cast<Frm开票预览*>(shown);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->windowName(), "frm开票预览_建筑");
  EXPECT_EQ(sheet->MSFlexGrid2->Rows(), 5);
  EXPECT_EQ(sheet->MSFlexGrid2->TextMatrix(1, 1), "晴廊市");
  EXPECT_EQ(sheet->MSFlexGrid2->TextMatrix(1, 2), "外立面");
  EXPECT_EQ(sheet->MSFlexGrid2->TextMatrix(4, 0), "合计");
  sheet->closeWindow();
  // Without a special line the general sheet is shown; nothing is written.
  w->Picture16->hide();
  w->Command40_Click();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(dynamic_cast<Frm开票预览*>(shown)->windowName(), "frm开票预览");
  // The remark's model text (规格型号) is the line's summary as the invoice
  // carries it: a wide month list in runs written with their last two digits.
  FlexGrid* lines = w->MSFlexGrid2;
  lines->setTextMatrix(1, 1, "202301,202302,202303,202304,202305,202306,202307,202308,202310");
  shown = nullptr;
  w->Command40_Click();
  auto* general = dynamic_cast<Frm开票预览*>(shown);
  ASSERT_NE(general, nullptr);
  EXPECT_TRUE(general->文本(8).contains(lines->TextMatrix(1, 0).trimmed() + "：202301-08,202310；"))
      << general->文本(8).toStdString();
  EXPECT_EQ(written(), 0);
}

// 收款确定 in the daily mode with 全电发票 chosen: each check stops the road
// before anything is asked of the service; a complete collection is issued,
// recorded and pushed.
TEST_F(EInvoiceRoad, DailyCollectionConfirmedAsAnEInvoice) {
  struct Case {
    const char* name;
    std::function<void(Frm前台收款处理*)> change;
    QString message;
  };
  const Case refusals[] = {
      {"receipt type", [](Frm前台收款处理* f) { f->Combo2->setCurrentIndex(f->Combo2->findText("03 收据")); },
       "票据类型请选择“全电发票”！"},
      {"no phone or mail", [](Frm前台收款处理* f) { f->Text1[4]->setText("  "); }, "请输入手机号码或电子信箱地址！"},
      {"mail without @", [](Frm前台收款处理* f) { f->Text1[5]->setText("a.b"); }, "请输入合法电子信箱地址！"},
      {"special invoice without tax number",
       [](Frm前台收款处理* f) {
         f->Option7->setChecked(true);
         f->Text5[1]->clear();
       },
       "全电专票必须填写购货人纳税识别号！"},
  };
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC101"})"});
  server().respond("/inv", {.body = R"({"code":0})"});
  auto prepare = [&] {
    delete w;
    w = nullptr;
    collect({rent[0], rent[1]});
    w->Option2[0]->setChecked(true);
    w->Option6->setChecked(true);
    w->Combo1->setCurrentIndex(0);
    w->Command1->setEnabled(true);
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.name);
    prepare();
    c.change(w);
    MsgBoxScript boxes;
    boxes.expect(c.message, vbOK, "系统提示");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(server().requests().empty());
    EXPECT_EQ(written(), 0);
  }
  prepare();
  ASSERT_TRUE(w->Combo2->currentText().contains("全电发票")) << w->Combo2->currentText().toStdString();
  MsgBoxScript boxes;
  boxes.expect("您确定要开具“全电发票普票”吗？", vbYes, "系统提示")
      .expect("全电发票请求成功：\r\n{\"code\":0}", vbOK, "系统提示")
      .expect(kPushed, vbOK, "系统提示");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = 'PC101' AND ZJ_SKRQ IS NOT NULL"), 2);
  EXPECT_EQ(platform->requests().size(), 1u);
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
}

// 收款确定 in the write-off mode: the number must be plain ASCII digits and
// new; a good one records the receipt for the ticked rows.
TEST_F(EInvoiceRoad, DailyWriteOffChecksTheNumber) {
  const std::pair<const char*, const char*> bad[] = {
      {"12a4", "全电发票号码必须是纯数字字符！"},
      {"12.4", "全电发票号码必须是不含点字符的纯数字！"},
      {"１２３", "全电发票号码必须是纯数字字符！"},
      {"1e2.5", "全电发票号码必须是纯数字字符！"},
      {"+", "全电发票号码必须是纯数字字符！"},
      // Not a number at all comes first, a point in a number second: a
      // signed number reads as a number.
      {"1.2a", "全电发票号码必须是纯数字字符！"},
      {"1.2.3", "全电发票号码必须是纯数字字符！"},
      {"123.", "全电发票号码必须是不含点字符的纯数字！"},
      {"-12.5", "全电发票号码必须是不含点字符的纯数字！"},
  };
  auto writeOff = [this](qint64 row, const QString& typed) {
    delete w;
    w = nullptr;
    collect({row});
    w->Combo1->setCurrentIndex(0);
    w->Option2[1]->setChecked(true);  // the write-off is a paper choice
    w->Check8->setChecked(true);
    w->Text17[1]->setText(typed);
  };
  for (const auto& [number, message] : bad) {
    SCOPED_TRACE(number);
    writeOff(rent[0], number);
    MsgBoxScript boxes;
    boxes.expect(message, vbOK, "系统提示");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(written(), 0);
  }
  // Blanks and line breaks are cleaned off; a number with a sign reads as a
  // number and holds no point: both are taken.
  struct Good {
    qint64 row;
    const char* typed;
    QString stored;
  };
  for (const Good& g : {Good{rent[0], " 2462\r\n0001 ", "24620001"}, Good{rent[1], "+24620002", "+24620002"}}) {
    SCOPED_TRACE(g.typed);
    writeOff(g.row, g.typed);
    MsgBoxScript boxes;
    boxes.expect("发票代码【全电发票】\r\n发票号码【" + g.stored + "】\r\n\r\n您确定要全电发票销账吗？", vbYes)
        .expect("已开全电发票销账成功！", vbOK, "系统提示");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = ? AND ZJ_SKRQ IS NOT NULL", {g.stored}), 1);
    EXPECT_FALSE(w->Check8->isChecked());
    EXPECT_TRUE(server().requests().empty());
  }
}

// 下一步 again leaves the write-off of an e-invoice issued elsewhere, and lets
// go of the resend button and of the receipt last pushed.
TEST_F(EInvoiceRoad, NextStepLeavesTheWriteOff) {
  collect({rent[0]});
  ASSERT_TRUE(w->Check8->isEnabled());
  w->Option2[1]->setChecked(true);
  w->Check8->setChecked(true);
  ASSERT_TRUE(w->Picture14->isVisible());
  w->Command17->setEnabled(true);
  w->推送入库单编号 = "PC小票";
  w->推送发票号码 = "PC029";
  w->Command27_Click();
  EXPECT_FALSE(w->Check8->isChecked());
  EXPECT_FALSE(w->Picture14->isVisible());
  EXPECT_TRUE(w->Picture4->isVisible());
  EXPECT_FALSE(w->Command17->isEnabled());
  EXPECT_TRUE(w->推送入库单编号.isEmpty());
  EXPECT_TRUE(w->推送发票号码.isEmpty());
}

// ---- the invoice kind in the receipt panel, chosen by the cashier -----------------------------

// Ticked receivables get a fully digital e-invoice chosen where the cashier
// sees the choice: in the receipt panel, beside the payment method.
TEST_F(EInvoiceRoad, TickedRowsGetTheEInvoiceChosenInTheReceiptPanel) {
  using namespace front_desk_user;
  const QString ok = R"({"code":0,"msg":"开票成功"})";
  server().respond("/no", {.body = R"({"code":0,"orderNum":"PC030"})"});
  server().respond("/inv", {.body = ok.toUtf8()});
  openByHand();
  tickByHand(fee);
  click(w->Command27);
  EXPECT_TRUE(w->Picture4->isAncestorOf(w->Option2[0]));
  EXPECT_FALSE(w->Picture1->isAncestorOf(w->Option2[0]));
  // 下一步 opens the receipt panel on the e-invoice, 专票, nothing to print.
  EXPECT_TRUE(w->Option2[0]->isChecked());
  EXPECT_TRUE(w->Combo2->currentText().contains("全电发票"));
  EXPECT_TRUE(w->Option7->isChecked());
  EXPECT_FALSE(w->Check6->isChecked());
  EXPECT_FALSE(w->Check6->isEnabled());
  click(w->Option6);  // 普票
  type(w->Text5[0], "星河公司");
  type(w->Text5[1], "TAX1");
  type(w->Text1[4], "13900000000");
  MsgBoxScript boxes;
  boxes.expect("您确定要开具“全电发票普票”吗？", vbYes, "系统提示")
      .expect("全电发票请求成功：\r\n" + ok, vbOK, "系统提示")
      .expect(kPushed, vbOK, "系统提示");
  click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'PC小票' AND 票据编号 = 'PC030' AND 发票代码 = '02' "
                  "AND 合同编号 = 'HT1' AND 开票日期 IS NOT NULL"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = 'PC小票' AND 发票号码 = 'PC030' AND ZJ_SKRQ IS NOT NULL "
                  "AND ZJ_ID = ?",
                  {fee}),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (?, ?) AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL",
                  {rent[0], rent[1]}),
            2);
  EXPECT_EQ(requests("/inv"), 1);
  EXPECT_EQ(gridRow(fee), -1);
}

// The invoice kind stays as chosen when the other-charges mode starts and
// ends, a click on the kind already chosen keeps it, and choosing the kind
// leaves 普票/专票 as they were.
TEST_F(EInvoiceRoad, TheInvoiceKindStaysAsChosenAcrossTheOtherChargesMode) {
  using namespace front_desk_user;
  openByHand();
  tickByHand(fee);
  click(w->Command27);
  ASSERT_TRUE(w->Option2[0]->isChecked());
  ASSERT_TRUE(w->Option7->isChecked());
  click(w->Option2[0]);
  EXPECT_TRUE(w->Option2[0]->isChecked());
  EXPECT_TRUE(w->Option7->isChecked());
  MsgBoxScript boxes;
  boxes.expect("您正在处理日常收费，是否要终止日常收费处理？", vbYes);
  click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  EXPECT_TRUE(w->Option2[0]->isChecked());
  click(w->Option2[1]);
  EXPECT_TRUE(w->Option2[1]->isChecked());
  EXPECT_TRUE(w->Option7->isChecked());
  click(w->Command4);
  ASSERT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_TRUE(w->Option2[1]->isChecked());
}

// The e-invoice chosen for an other-charges receipt stays with it: the
// ordinary 03 收据 collection that follows is recorded, not refused with
// "票据类型请选择“全电发票”！".
TEST_F(EInvoiceRoad, AReceiptCollectionAfterTheOtherChargesPanelIsRecorded) {
  using namespace front_desk_user;
  openByHand();
  click(w->Command27);
  click(w->Command4);  // 开具其他收费项目票据
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  click(w->Option2[0]);
  ASSERT_TRUE(w->Option2[0]->isChecked());
  click(w->Command4);  // 取消其他收费项目票据, no line filled in
  ASSERT_EQ(w->Command4->text(), "开具其他收费项目票据");

  tickByHand(fee);
  click(w->Command27);
  EXPECT_TRUE(w->Option2[0]->isChecked());  // 下一步 chooses the e-invoice afresh
  ASSERT_TRUE(reachable(w->Option2[1]));
  click(w->Option2[1]);
  EXPECT_TRUE(w->Check6->isEnabled());
  choose(w->Combo2, "03 收据");
  click(w->Check6);  // 无需打印票据
  choose(w->Combo5, "RK1");
  choose(w->Combo8, "0001");
  MsgBoxScript boxes;
  boxes.expect("您确定不需要打印发票吗？", vbYes).expect(kPushed, vbOK, "系统提示");
  click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 票据入库单编号 = 'RK1' AND 发票号码 = '0001' "
                  "AND ZJ_SKRQ IS NOT NULL",
                  {fee}),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 开票日期 IS NOT NULL "
                  "AND 无需打印票据 = 1"),
            1);
  EXPECT_EQ(requests("/no") + requests("/inv"), 0);
}

// The invoice kinds and the write-off box sit in the receipt panel with room
// for their captions, over no other control, on a small screen and a large.
TEST_F(EInvoiceRoad, TheReceiptPanelHoldsTheInvoiceKindsWhereTheyCanBeRead) {
  using namespace front_desk_user;
  for (const QSize size : {QSize(1024, 700), QSize(1366, 720), QSize(1600, 940)}) {
    SCOPED_TRACE(QString("%1×%2").arg(size.width()).arg(size.height()).toStdString());
    delete w;
    w = nullptr;
    openByHand();
    w->resize(size);
    QApplication::processEvents();
    tickByHand(fee);
    click(w->Command27);
    QWidget* panel = w->Picture4;
    auto placed = [&](QWidget* c) { return QRect(c->mapTo(panel, QPoint(0, 0)), c->size()); };
    std::vector<QWidget*> mine{w->Option2[0], w->Option2[1], w->Picture12, w->Option6, w->Option7, w->Check8};
    for (QWidget* c : mine) {
      ASSERT_TRUE(reachable(c));
      EXPECT_TRUE(panel->rect().contains(placed(c))) << c->objectName().toStdString();
      QString text;
      int room = 0, need = 0;
      if (caption_fit::captionRoom(c, &text, &room, &need)) {
        EXPECT_LE(need, room) << c->objectName().toStdString();
      }
    }
    for (QWidget* c : mine) {
      if (c == w->Option6 || c == w->Option7) continue;  // inside Picture12
      for (QWidget* s : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (s == c || !s->isVisible() || s->objectName().isEmpty()) continue;
        EXPECT_FALSE(placed(c).intersects(placed(s))) << c->objectName().toStdString() << " over " << s->objectName().toStdString();
      }
    }
    saveScreenshot(w, QString("front_desk_receipt_panel_%1").arg(size.width()));
    // Ticked (on paper), the write-off box opens over the address row and
    // over nothing else.
    click(w->Option2[1]);
    click(w->Check8);
    ASSERT_TRUE(reachable(w->Picture14));
    saveScreenshot(w, QString("front_desk_receipt_panel_writeoff_%1").arg(size.width()));
    ASSERT_TRUE(reachable(w->Text17[1]));
    EXPECT_TRUE(panel->rect().contains(placed(w->Picture14)));
    QWidget* addressRow[] = {w->Text5[2], panel->findChild<QWidget*>("Label7(13)")};
    for (QWidget* a : addressRow) {
      ASSERT_NE(a, nullptr);
      EXPECT_TRUE(placed(w->Picture14).intersects(placed(a))) << a->objectName().toStdString();
    }
    for (QWidget* s : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (s != w->Picture14 && s->isVisible() && !s->objectName().isEmpty() && s != addressRow[0] &&
          s != addressRow[1]) {
        EXPECT_FALSE(placed(w->Picture14).intersects(placed(s))) << s->objectName().toStdString();
      }
    click(w->Check8);
    EXPECT_FALSE(w->Picture14->isVisible());
  }
}
