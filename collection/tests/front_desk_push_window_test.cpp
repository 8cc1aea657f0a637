// After a receipt is recorded the front desk pushes the collected rows to
// the middle platform when the office takes part, tells the cashier the
// outcome and offers 数据重新推送 after a failure.
#include <QJsonObject>
#include <functional>
#include <QPointer>
#include <QTimer>

#include "collection/tests/posting_fixture.h"
#include "platform/tests/push_test_support.h"
#include "receipts/receipts.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "toolkit/clock/clock.h"

namespace {

const QString CRLF = "\r\n";
const QString T = "系统提示";

class FrontDeskPushWindow : public posting_fixture::FrontDeskWindowFixture {
 protected:
  void SetUp() override {
    FrontDeskWindowFixture::SetUp();
    push_test::clearPushLogs();
    fee = row("合同编号", "HT1", "02", Clock::today().toString("yyyyMM"), "500.00");
  }
  void TearDown() override {
    push_test::clearPushLogs();
    FrontDeskWindowFixture::TearDown();
  }
  void setEndpoint(const QString& path) {
    t.db().exec("DELETE FROM 系统设置表");
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {server.url(path)});
  }
  // The fee ticked and recorded without printing on RK1 0001.
  void collect(MsgBoxScript& boxes, const QString& finalText) {
    const int r = gridRow(fee);
    ASSERT_GT(r, 0);
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1->setCol(2);
    w->MSFlexGrid1_Click();
    w->Command27_Click();
    w->Option2[1]->setChecked(true);  // 下一步 opens on 全电发票: back to paper
    w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
    w->Check6->setChecked(true);
    w->Combo5->setCurrentIndex(w->Combo5->findText("RK1", Qt::MatchStartsWith));
    w->DTPicker2->setDate(w->DTPicker1->date());
    boxes.expect("您确定不需要打印发票吗？", vbYes);
    boxes.expect(finalText, vbOK, T);
    w->Command1_Click();
  }

  FakeHttpServer server;
  qint64 fee = 0;
};

}  // namespace

TEST_F(FrontDeskPushWindow, TheRecordedCollectionIsPushedWhenTheOfficeTakesPart) {
  struct Case {
    const char* name;
    bool officePushes;
    const char* endpoint;  // nullptr: no setting row
    FakeHttpServer::Response reply;
    QStringList boxes;     // after 您确定不需要打印发票吗？
    int requests;
    bool retryOffered;
    bool unreachable = false;  // the platform's port takes no connection
  };
  const Case cases[] = {
      {"accepted", true, "/ok", {.status = 200, .body = R"({"code":"200"})"}, {"收款数据推送成功！" + CRLF + "收款处理完成！"}, 1,
       false},
      {"refused", true, "/no", {.status = 200, .body = "error 2000"}, {"收款数据推送失败，请重新推送！" + CRLF + "收款处理完成！"},
       1, true},
      {"no endpoint", true, nullptr, {}, {"没有配置TORVANE数据推送接口地址！", "收款数据推送失败，请重新推送！" + CRLF + "收款处理完成！"},
       0, true},
      {"office without push", false, "/ok", {.status = 200, .body = "200"}, {"不开具票据收款处理完成！"}, 0, false},
      // No reply at all: the sender's error first, with the application's title.
      {"platform unreachable", true, "/down", {}, {"收款数据推送失败，请重新推送！" + CRLF + "收款处理完成！"}, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.db().exec("DELETE FROM 系统设置表");
    if (c.unreachable) {
      t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)",
                  {QString("http://127.0.0.1:%1%2").arg(FakeHttpServer::unusedPort()).arg(c.endpoint)});
    } else if (c.endpoint) {
      setEndpoint(c.endpoint);
      server.respond(c.endpoint, c.reply);
    }
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收款方式 = NULL WHERE ZJ_ID = ?", {fee});
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 无需打印票据 = NULL WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
    t.db().exec("DELETE FROM 票据开票数据");
    t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = ? WHERE GYD_DH = '01'", {c.officePushes ? 1 : 0});
    delete w;
    w = nullptr;
    open();
    const size_t before = server.requests().size();
    MsgBoxScript boxes;
    boxes.expect("您确定不需要打印发票吗？", vbYes);
    for (int i = 0; i + 1 < c.boxes.size(); ++i) boxes.expect(c.boxes[i], vbOK, T);
    const int r = gridRow(fee);
    ASSERT_GT(r, 0);
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1->setCol(2);
    w->MSFlexGrid1_Click();
    w->Command27_Click();
    w->Option2[1]->setChecked(true);  // 下一步 opens on 全电发票: back to paper
    w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
    w->Check6->setChecked(true);
    w->Combo5->setCurrentIndex(w->Combo5->findText("RK1", Qt::MatchStartsWith));
    w->DTPicker2->setDate(w->DTPicker1->date());
    if (c.unreachable) boxes.expectStartingWith("连接被拒绝", vbOK, msgbox::applicationTitle());
    boxes.expect(c.boxes.back(), vbOK, T);
    w->Command1_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    // The collection is recorded whatever the push did.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 发票号码 = '0001' AND 票据入库单编号 = 'RK1'", {fee}), 1);
    ASSERT_EQ(server.requests().size(), before + size_t(c.requests));
    if (c.requests) {
      const QJsonArray objects = push_test::bodyObjects(server.requests().back().body);
      ASSERT_EQ(objects.size(), 1);
      EXPECT_EQ(objects[0].toObject().value("billId").toString(), QString::number(fee));
      EXPECT_EQ(objects[0].toObject().value("money").toString(), "500.00");
    }
    EXPECT_EQ(w->Command17->isEnabled(), c.retryOffered);
    // A failed push stops 收款确定 until the cashier chooses again.
    EXPECT_EQ(w->Command1->isEnabled(), !c.retryOffered);
    EXPECT_EQ(w->推送入库单编号, "RK1");
    EXPECT_EQ(w->推送发票号码, "0001");
  }
}

TEST_F(FrontDeskPushWindow, RetryPushesTheSameReceiptAgainUntilItIsAccepted) {
  setEndpoint("/p");
  // Refused twice, then accepted.
  server.respond("/p", {.status = 200, .body = "refused"});
  server.respond("/p", {.status = 200, .body = "refused"});
  server.respond("/p", {.status = 200, .body = R"({"result":"success"})"});
  open();
  MsgBoxScript boxes;
  collect(boxes, "收款数据推送失败，请重新推送！" + CRLF + "收款处理完成！");
  ASSERT_TRUE(w->Command17->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
  // Still refused: stays offered.
  boxes.expect("收款数据重新推送失败，请重新推送！", vbOK, T);
  w->Command17_Click();
  EXPECT_TRUE(w->Command17->isEnabled());
  boxes.expect("收款数据重新推送成功！", vbOK, T);
  w->Command17_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Command17->isEnabled());
  ASSERT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(server.requests()[1].body, server.requests()[2].body);
  EXPECT_FALSE(push_test::pushLogs().isEmpty());
  // The next receipt empties the keys; a retry then has nothing to push.
  w->Command27_Click();
  EXPECT_FALSE(w->Command17->isEnabled());
  boxes.expect("无票据编号，不能推送收款数据！", vbOK, T);
  w->Command17_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(FrontDeskPushWindow, ParkingCustomersAndMissingNumbersAreNeverPushed) {
  setEndpoint("/p");
  server.respond("/p", {.status = 200, .body = "200"});
  open();
  MsgBoxScript boxes;
  // 收款确定 tells the outcome first, a printed receipt the completion first.
  using 方式 = Frm前台收款处理::推送提示方式;
  boxes.expect("无票据编号，不推送收款数据！" + CRLF + "收款处理完成！", vbOK, T);
  w->收款后推送("", "");
  boxes.expect("收款处理完成！" + CRLF + "无票据编号，不推送收款数据！", vbOK, T);
  w->收款后推送("", "", 方式::票据打印);
  w->Option3[1]->setChecked(true);
  // 收款确定 disables the retry; a printed receipt leaves it as it was.
  w->Command17->setEnabled(true);
  boxes.expect("客户停车收费不推送收款数据！" + CRLF + "收款处理完成！", vbOK, T);
  w->收款后推送("RK1", "0001");
  EXPECT_FALSE(w->Command17->isEnabled());
  w->Command17->setEnabled(true);
  boxes.expect("收款处理完成！" + CRLF + "客户停车收费不推送收款数据！", vbOK, T);
  w->收款后推送("RK1", "0001", 方式::票据打印);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(w->Command17->isEnabled());
}

namespace {

// Stands in for the custom receipt printer: it "prints" at once and hands
// back a format prefix and number, as a format that keeps no books does.
class PrintingStandIn : public ChildWindow {
 public:
  PrintingStandIn(QPointer<QPushButton> resultButton, QString result, std::function<void()> meanwhile = {})
      : ChildWindow("frm自定义票据打印"), button_(resultButton), result_(std::move(result)),
        meanwhile_(std::move(meanwhile)) {}
  void Form_Load() override {
    if (meanwhile_) meanwhile_();
    if (button_) button_->setProperty("Tag", result_);
    QTimer::singleShot(0, this, [this] { closeWindow(); });
  }

 private:
  QPointer<QPushButton> button_;
  QString result_;
  std::function<void()> meanwhile_;
};

}  // namespace

TEST_F(FrontDeskPushWindow, ACustomReceiptIsPushedOnceRecorded) {
  setEndpoint("/p");
  server.respond("/p", {.status = 200, .body = "200"});
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '晴廊收据', 'QL', 0)");
  open();
  // The registry outlives the test: the stand-in holds the button weakly, and
  // the real printer window is registered again when the test ends.
  QPointer<QPushButton> button(w->Command16);
  windowRegistry().add("frm自定义票据打印", [button] { return new PrintingStandIn(button, "QL,QL000007"); });
  struct RealPrinterBack {
    ~RealPrinterBack() { receipts::register_windows(windowRegistry()); }
  } realPrinterBack;
  const int r = gridRow(fee);
  ASSERT_GT(r, 0);
  w->MSFlexGrid1->setRow(r);
  w->MSFlexGrid1->setCol(2);
  w->MSFlexGrid1_Click();
  w->Command27_Click();
  w->Option2[1]->setChecked(true);  // 下一步 opens on 全电发票: back to paper
  w->Combo2->setCurrentIndex(w->Combo2->findText("晴廊收据"));
  ASSERT_EQ(w->Combo2->currentData().toInt(), 2);
  w->DTPicker2->setDate(w->DTPicker1->date());
  w->Check6->setChecked(false);
  // 收款确定 with a receipt to print hands over to 票据打印.
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据？", vbYes);
  boxes.expect("收款处理完成！" + CRLF + "收款数据推送成功！", vbOK, T);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 票据入库单编号 = 'QL' AND 发票号码 = 'QL000007'", {fee}), 1);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(push_test::bodyObjects(server.requests()[0].body)[0].toObject().value("billId").toString(),
            QString::number(fee));
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_EQ(w->推送发票号码, "QL000007");
}

// A custom receipt printed whose collection is then refused (the row was
// collected on another workstation meanwhile): 票据打印 is off all the same,
// so the receivables are not printed on a second receipt, and the list is
// read again.
TEST_F(FrontDeskPushWindow, ACustomReceiptWhoseCollectionIsRefusedStillEndsThePrint) {
  setEndpoint("/p");
  server.respond("/p", {.status = 200, .body = "200"});
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '晴廊收据', 'QL', 0)");
  const qint64 other = row("合同编号", "HT1", "01", Clock::today().toString("yyyyMM"), "300.00");
  openByHand();
  QPointer<QPushButton> button(w->Command16);
  Database* db = &t.db();
  const qint64 collected = fee;
  windowRegistry().add("frm自定义票据打印", [button, db, collected] {
    return new PrintingStandIn(button, "QL,QL000008", [db, collected] {
      db->exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-01-05 00:00:00', 收款方式 = '现金' WHERE ZJ_ID = ?", {collected});
    });
  });
  struct RealPrinterBack {
    ~RealPrinterBack() { receipts::register_windows(windowRegistry()); }
  } realPrinterBack;
  const int r = gridRow(fee);
  ASSERT_GT(r, 0);
  ASSERT_GT(gridRow(other), 0);
  user::clickCell(w->MSFlexGrid1, r, 2);
  user::click(w->Command27);
  user::click(w->Option2[1]);
  user::choose(w->Combo2, "晴廊收据");
  user::type(w->DTPicker2, w->DTPicker1->date());
  if (w->Check6->isChecked()) user::click(w->Check6);
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据？", vbYes);
  boxes.expect("所选应收中有已被收款或已变动的数据，本次收款未记录，请重新选择收款对象刷新应收列表！", vbOK, T);
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = 'QL000008'"), 0);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(w->Command16->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());
  // Read again: the row collected elsewhere has left the list, the other stays.
  EXPECT_LT(gridRow(fee), 0);
  EXPECT_GT(gridRow(other), 0);
}
