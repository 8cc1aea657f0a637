// The cashier's road to the end: ticked rows become receipt lines with their
// VAT, the receipt panel offers the department's books and free numbers,
// "收款确定" records the collection by its roads, and scan-to-pay talks to a
// fake service.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

#include "collection/collection.h"
#include "collection/front_desk_window.h"
#include "collection/tests/posting_fixture.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"
#include "toolkit/settings/settings.h"

namespace {

class FrontDeskCollect : public posting_fixture::FrontDeskWindowFixture {
 protected:
  void SetUp() override {
    FrontDeskWindowFixture::SetUp();
    const QString m0 = Clock::today().toString("yyyyMM");
    const QString m1 = Clock::today().addMonths(-1).toString("yyyyMM");
    const QString m2 = Clock::today().addMonths(-2).toString("yyyyMM");
    rent[0] = row("合同编号", "HT1", "01", m2, "1000.00");
    rent[1] = row("合同编号", "HT1", "01", m1, "1000.00");
    rent[2] = row("合同编号", "HT1", "01", m0, "1000.00");
    fee = row("合同编号", "HT1", "02", m0, "500.00");
    parking[0] = row("合同编号", "HT1", "06", m1, "120.00");
    parking[1] = row("合同编号", "HT1", "06", m0, "80.00");
  }
  void tick(qint64 id) {
    const int r = gridRow(id);
    ASSERT_GT(r, 0) << id;
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1->setCol(2);
    w->MSFlexGrid1_Click();
  }
  QStringList line(int k) {
    QStringList out;
    for (int c : {0, 1, 3, 4, 5, 6, 7, 8, 15}) out << w->MSFlexGrid2->TextMatrix(k, c);
    return out;
  }
  // Receipt type 03, recorded without printing, book RK1.
  void chooseBook(const QString& book) {
    w->Command27_Click();
    w->Option2[1]->setChecked(true);  // 下一步 opens on 全电发票: back to paper
    w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
    w->Check6->setChecked(true);
    w->Combo5->setCurrentIndex(w->Combo5->findText(book, Qt::MatchStartsWith));
  }
  QString month(int offset) const { return Clock::today().addMonths(offset).toString("yyyyMM"); }
  // The scan panel open for the first rent row paid by WeChat; the service
  // reports it paid under `order` after `delayMs`.
  void openScanPanelPaidLater(FakeHttpServer& server, const QString& order, int delayMs) {
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('扫码支付接口URL', ?)", {server.url("/pay")});
    server.respond(
        "/pay", {.body = (R"({"status":100,"content":{"shddh":"SH1","jysj":"2026-02-10 09:30:00","jyddh":")" + order +
                          R"(","ssje":"1000.00","openid":"o1"}})")
                             .toUtf8(),
                 .delayMs = delayMs});
    open();
    tick(rent[0]);
    w->Command27_Click();
    w->Combo1->setCurrentIndex(w->Combo1->findText("微信支付"));
    w->Command10_Click();
  }

  qint64 rent[3] = {}, fee = 0, parking[2] = {};
};

TEST_F(FrontDeskCollect, TickedRowsBecomeReceiptLinesWithTheirVat) {
  open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 7);
  for (qint64 id : {rent[0], rent[1], rent[2], fee, parking[0], parking[1]}) tick(id);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  const QString range = month(-2) + "-" + month(0);
  EXPECT_EQ(line(1), QStringList({"租金  ", range, "3", "1000.00", "3000.00", "0.09", "247.71", "", "2752.29"}));
  EXPECT_EQ(line(2), QStringList({"物业管理费  ", month(0), "1", "500.00", "500.00", "0.06", "28.30", "", "471.70"}));
  // 停车费 is merged: one line whatever the amounts, its row count in column 8;
  // office 01 has no settings for it, so rate 0 and no tax codes.
  EXPECT_EQ(line(3), QStringList({"停车费  ", month(-1) + "-" + month(0), "1", "200.00", "200.00", "0.00", "0.00", "2",
                                  "200.00"}));
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 12), "");
  EXPECT_EQ(w->Text1[0]->text(), "3700.00");
  EXPECT_EQ(w->Text1[1]->text(), "3700.00");
  EXPECT_EQ(w->Text1[3]->text(), "276.01");
  EXPECT_EQ(w->Text1[2]->text(), "3423.99");
  tick(rent[1]);  // unticked: the line goes down by one
  EXPECT_EQ(line(1).mid(0, 7),
            QStringList({"租金  ", month(-2) + "," + month(0), "2", "1000.00", "2000.00", "0.09", "165.14"}));
  tick(parking[0]);
  tick(parking[1]);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
}

TEST_F(FrontDeskCollect, ALineBeyondTheRangeOfAmountsIsReportedAndTheTickUndone) {
  // Two rows of the merged item whose sum no amount can hold.
  const qint64 big[2] = {row("合同编号", "HT1", "06", month(-3), "500000000000000.00"),
                         row("合同编号", "HT1", "06", month(-4), "500000000000000.00")};
  open();
  tick(rent[0]);
  tick(big[0]);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  const QStringList lineBefore = line(2);
  EXPECT_EQ(lineBefore[4], "500000000000000.00");
  const QString total = w->Text1[0]->text(), lines = w->Text1[1]->text();
  EXPECT_EQ(total, "500000000001000.00");

  MsgBoxScript boxes;
  boxes.expect("发票项目建立出错！\n金额超出可表示的范围", vbOK, "系统提示");
  tick(big[1]);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->已勾选(gridRow(big[1])));
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(line(2), lineBefore);
  EXPECT_EQ(w->Text1[0]->text(), total);
  EXPECT_EQ(w->Text1[1]->text(), lines);
  for (int k = 1; k < w->MSFlexGrid2->Rows(); ++k) EXPECT_FALSE(line(k)[4].startsWith("-")) << k;

  // The rows that fit still tick and untick as before.
  tick(big[0]);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  tick(big[1]);
  EXPECT_TRUE(w->已勾选(gridRow(big[1])));
  EXPECT_EQ(line(2)[4], "500000000000000.00");
}

TEST_F(FrontDeskCollect, ReceiptPanelOffersTheDepartmentsBooksAndFreeNumbers) {
  open();
  tick(fee);
  chooseBook("RK1");
  QStringList books;
  for (int i = 0; i < w->Combo5->count(); ++i) books << w->Combo5->itemText(i);
  EXPECT_EQ(books, QStringList({"RK1 收据", "RK9 收据"}));
  ASSERT_EQ(w->Combo8->count(), 1);
  EXPECT_EQ(w->Combo8->currentText(), "0001");
  EXPECT_FALSE(w->Label1_25->isHidden());
  EXPECT_EQ(w->Label1_25->text(), "【注】未设置票据打印软件，只能用无需打印票据模式处理。");
  // "不记录票据信息" ticks and locks 无需打印票据 and empties the lists.
  w->Combo2->setCurrentIndex(w->Combo2->count() - 1);
  EXPECT_TRUE(w->Check6->isChecked());
  EXPECT_FALSE(w->Check6->isEnabled());
  EXPECT_EQ(w->Combo5->count(), 0);
  EXPECT_FALSE(w->Combo8->isEnabled());
  saveScreenshot(w, "front_desk_receipt_panel");
}

// The books offered follow the sharing rows as read: a department named by
// two rows brings its books twice. Ticking 无需打印票据
// again lists the books anew and leaves the numbers offered as they were;
// a number list that cannot be read also leaves them.
TEST_F(FrontDeskCollect, BooksFollowTheSharingRowsAndAFailedReadKeepsTheNumbersOffered) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('D09', 'D01')");
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字) VALUES ('D01', '03 自制收据', 'ZZ')");
  openByHand();
  tickByHand(fee);
  click(w->Command27);
  click(w->Option2[1]);
  choose(w->Combo2, "03 收据");
  click(w->Check6);
  ASSERT_TRUE(w->Check6->isChecked());
  EXPECT_EQ(offered(w->Combo5), QStringList({"RK1 收据", "RK9 收据", "RK9 收据"}));
  EXPECT_EQ(w->Combo5->currentIndex(), -1);
  choose(w->Combo5, "RK1");
  ASSERT_EQ(offered(w->Combo8), QStringList({"0001"}));
  click(w->Check6);
  click(w->Check6);
  EXPECT_EQ(w->Combo5->currentIndex(), -1);
  EXPECT_EQ(w->Combo5->count(), 3);
  EXPECT_EQ(offered(w->Combo8), QStringList({"0001"})) << "a new book list leaves the numbers as they were";
  EXPECT_EQ(w->Combo8->currentText(), "0001");

  t.db().exec("ALTER TABLE 票据 RENAME TO 票据_暂存");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    choose(w->Combo5, "RK9");
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join("|").toStdString();
  }
  t.db().exec("ALTER TABLE 票据_暂存 RENAME TO 票据");
  EXPECT_EQ(offered(w->Combo8), QStringList({"0001"})) << "a failed read leaves the numbers offered";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A custom format offers no books, also when its name begins as a type.
  choose(w->Combo2, "03 自制收据");
  EXPECT_FALSE(w->Check6->isChecked());
  click(w->Check6);
  EXPECT_EQ(w->Combo5->count(), 0);
}

// Another office's fixed-value books: those read before a failure stay
// listed, and the failure is reported with its number and description.
TEST_F(FrontDeskCollect, FixedValueBooksReadBeforeAFailureStayListed) {
  using namespace front_desk_user;
  openByHand();
  choose(w->Combo3, "02 ");
  t.db().exec("ALTER TABLE 票据共用设置 RENAME TO 票据共用设置_暂存");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    choose(w->Combo3, "01 ");
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_TRUE(boxes.texts().join("|").contains("票据共用设置")) << boxes.texts().join("|").toStdString();
  }
  t.db().exec("ALTER TABLE 票据共用设置_暂存 RENAME TO 票据共用设置");
  EXPECT_EQ(offered(w->Combo4), QStringList({"DE1 定额票"}));
  EXPECT_EQ(w->Combo4->currentIndex(), -1);
}

TEST_F(FrontDeskCollect, ConfirmingARecordedReceiptPostsRowsWritesTheReceiptAndClearsTheList) {
  open();
  tick(rent[0]);
  tick(rent[1]);
  tick(fee);
  chooseBook("RK1");
  w->DTPicker2->setDate(w->DTPicker1->date());
  w->中台推送开关 = false;  // the office does not push here
  MsgBoxScript boxes;
  boxes.expect("您确定不需要打印发票吗？", vbYes).expect("不开具票据收款处理完成！");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND 票据入库单编号 = 'RK1' AND ZJ_SKRQ IS NOT NULL"),
            3);
  EXPECT_EQ(t.db().scalar("SELECT 收入 FROM WYZJ WHERE ZJ_ID = ?", {fee}).toString().toDouble(), 471.70);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001'"), 2);
  EXPECT_EQ(t.db().scalar("SELECT 合同编号 FROM 票据 WHERE 票据编号 = '0001' AND 入库单编号 = 'RK1'").toString(), "HT1");
  // The collected rows left the list, the rest is renumbered.
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 0), "1");
  EXPECT_EQ(gridRow(rent[0]), -1);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->Text1[0]->text(), "0");
  EXPECT_EQ(w->Combo8->count(), 0);
}

// A pre-issued receipt asks for no payment method and takes no date order;
// it is recorded as pre-issued with no payment, and its rows get the
// receipt but no paid date.
TEST_F(FrontDeskCollect, APreIssuedReceiptNeedsNoMethodNorDateOrderAndRecordsNoPayment) {
  open();
  tick(fee);
  chooseBook("RK1");
  w->Check2->setChecked(true);
  w->Combo1->setCurrentIndex(-1);
  w->DTPicker2->setDate(w->DTPicker1->date().addDays(3));
  w->中台推送开关 = false;
  MsgBoxScript boxes;
  boxes.expect("您确定不需要打印发票吗？", vbYes).expect("不开具票据收款处理完成！");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query h = t.db().query(
      "SELECT 预开, 收款日期, 收款人, 收款方式, 开票日期 FROM 票据 WHERE 票据编号 = '0001' AND 入库单编号 = 'RK1'");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.integer("预开"), 1);
  EXPECT_TRUE(h.isNull("收款日期"));
  EXPECT_TRUE(h.isNull("收款人"));
  EXPECT_TRUE(h.isNull("收款方式"));
  EXPECT_EQ(h.date("开票日期"), Clock::today().addDays(3));
  Query r = t.db().query("SELECT ZJ_SKRQ, 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {fee});
  ASSERT_TRUE(r.next());
  EXPECT_TRUE(r.isNull("ZJ_SKRQ"));
  EXPECT_EQ(r.text("发票号码"), "0001");
}

TEST_F(FrontDeskCollect, ACellTheSplitCannotReadStopsTheCollectionBeforeAnythingIsPosted) {
  struct Case {
    const char* name;
    int grid;  // 2: the lines' grid, 1: the rows' grid
    int col;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"empty VAT cell", 2, 7, ""},
      {"empty rate cell", 2, 6, ""},
      {"VAT cell not a number", 2, 7, "约28"},
      {"row amount not a number", 1, 4, "八十"},  // on the merged line, which finds its rows by name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete w;
    w = nullptr;
    open();
    for (qint64 id : {rent[0], rent[1], parking[0], parking[1]}) tick(id);
    chooseBook("RK1");
    w->DTPicker2->setDate(w->DTPicker1->date());
    w->中台推送开关 = false;
    if (c.grid == 2) w->MSFlexGrid2->setTextMatrix(1, c.col, c.text);
    else w->MSFlexGrid1->setTextMatrix(gridRow(parking[1]), c.col, c.text);
    MsgBoxScript boxes;
    boxes.expect("您确定不需要打印发票吗？", vbYes).expect("税额分摊出错！\n错误代码：13错误描述：类型不匹配");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL OR 发票号码 IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL AND 票据编号 = '0001'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
    EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);  // the lines stay for the cashier to mend
  }
}

// A row ticked while no receipt was being recorded has no receipt line: a
// receipt confirmed later stops before anything is posted.
TEST_F(FrontDeskCollect, ATickedRowWithoutItsReceiptLineStopsTheCollection) {
  open();
  w->Combo2->setCurrentIndex(w->Combo2->count() - 1);  // 不记录票据信息
  tick(rent[0]);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 1);
  chooseBook("RK1");
  tick(fee);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  w->DTPicker2->setDate(w->DTPicker1->date());
  w->中台推送开关 = false;
  MsgBoxScript boxes;
  boxes.expect("您确定不需要打印发票吗？", vbYes).expect("票据记录与所选择收费项目不符，请核对！", vbOK, "系统提示");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_FALSE(boxes.calls().empty());
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL OR 发票号码 IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL AND 票据编号 = '0001'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  EXPECT_GT(gridRow(rent[0]), 0);
  EXPECT_GT(gridRow(fee), 0);
}

TEST_F(FrontDeskCollect, ANumberTakenMeanwhileIsRefusedAndTheListRefreshed) {
  open();
  tick(fee);
  chooseBook("RK1");
  t.db().exec("UPDATE 票据 SET 开票日期 = '2026-01-03 00:00:00' WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  MsgBoxScript boxes;
  boxes.expect("您确定不需要打印发票吗？", vbYes)
      .expect("票据号码【0001】已被使用或作废，本次收款未记录，请重新选择票据号码！");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  EXPECT_EQ(w->Combo8->count(), 0);
  EXPECT_GT(gridRow(fee), 0);
}

TEST_F(FrontDeskCollect, ACollectionWithoutReceiptAndTheChecksBeforeIt) {
  open();
  MsgBoxScript boxes;
  boxes.expect("没有选择任何收费项目，请至少选择一个收费项目！");
  w->Command1_Click();
  tick(parking[0]);
  w->Combo2->setCurrentIndex(w->Combo2->count() - 1);
  // The closing day itself is closed.
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', ?)", {front_desk_fixture::day(Clock::today())});
  boxes.expect("该月已封帐,不能收款！");
  w->Command1_Click();
  // Closed up to the day before (in the same month): today is still open.
  t.db().exec("UPDATE 封帐 SET 封帐日期 = ?", {front_desk_fixture::day(Clock::today().addDays(-1))});
  w->DTPicker2->setDate(Clock::today().addDays(1));
  w->DTPicker1->setEnabled(true);
  boxes.expect("收款日期不得早于开票日期！");
  w->Command1_Click();
  w->DTPicker2->setDate(Clock::today());
  boxes.expect("您确定要不记录票据信息吗？", vbYes).expect("不记录票据信息收款处理完成！", vbOK, "提醒");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q = t.db().query("SELECT ZJ_SKRQ, 收款方式, 收款人, 收入, 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {parking[0]});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.date("ZJ_SKRQ"), Clock::today());
  EXPECT_EQ(q.text("收款方式"), w->Combo1->currentText());
  EXPECT_EQ(q.text("收款人"), 当前姓名.trimmed());
  EXPECT_TRUE(q.money("收入").isZero());
  EXPECT_TRUE(q.isNull("发票号码"));
  EXPECT_FALSE(w->Picture4->isVisible());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 1);
}

// A total of 0.00 stops 收款确定 only while nothing is ticked: a ticked row
// of amount 0 is collected like any other.
TEST_F(FrontDeskCollect, AZeroTotalIsRefusedOnlyWithNoRowTicked) {
  const qint64 zero = row("合同编号", "HT1", "02", month(-1), "0.00");
  open();
  tick(fee);
  tick(fee);  // taken back: the total reads 0.00 with nothing ticked
  ASSERT_EQ(w->Text1[0]->text(), "0.00");
  w->Combo2->setCurrentIndex(w->Combo2->count() - 1);
  MsgBoxScript boxes;
  boxes.expect("没有选择任何收费项目，请至少选择一个收费项目！");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();

  tick(zero);
  ASSERT_EQ(w->Text1[0]->text(), "0.00");
  w->Combo2->setCurrentIndex(w->Combo2->count() - 1);
  boxes.expect("您确定要不记录票据信息吗？", vbYes).expect("不记录票据信息收款处理完成！", vbOK, "提醒");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q = t.db().query("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {zero});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.date("ZJ_SKRQ"), Clock::today());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 1);
}

// 收款确定 for a printed receipt takes 开具其他收费项目票据 away before it
// asks, whatever the answer.
TEST_F(FrontDeskCollect, ThePrintedReceiptRoadTakesTheOtherChargesButtonAwayFirst) {
  open();
  tick(fee);
  w->Command27_Click();
  w->Option2[1]->setChecked(true);  // 下一步 opens on 全电发票: back to paper
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  w->Check6->setChecked(false);
  w->DTPicker2->setDate(w->DTPicker1->date());
  ASSERT_TRUE(w->Command4->isEnabled());
  MsgBoxScript boxes;
  boxes.expect("是否要开始打印票据？", vbNo);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 0);
}

// 不记录票据信息 locks 无需打印票据 and takes away the other-charges receipt
// and the added lines; another receipt type gives them back.
TEST_F(FrontDeskCollect, NoReceiptTypeLocksTheReceiptButtons) {
  open();
  tick(fee);
  w->Command27_Click();
  ASSERT_TRUE(w->Command2->isEnabled());
  w->Combo2->setCurrentIndex(w->Combo2->count() - 1);
  EXPECT_TRUE(w->Check6->isChecked());
  EXPECT_FALSE(w->Check6->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  EXPECT_FALSE(w->Check6->isChecked());
  EXPECT_TRUE(w->Check6->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_TRUE(w->Command2->isEnabled());
}

// ---- scan-to-pay ------------------------------------------------------------------------

TEST_F(FrontDeskCollect, ScanToPayRepliesAndTimeOut) {
  FakeHttpServer server;
  t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('扫码支付接口URL', ?)", {server.url("/pay")});
  const QByteArray content =
      R"("content":{"shddh":"SH1","jysj":"2026-02-10 09:30:00","jyddh":"JY1","ssje":"1000.00","openid":"o1"})";
  struct Case {
    const char* name;
    FakeHttpServer::Response reply;
    QStringList boxes;
    bool recorded;
    bool panelOpen;
  };
  const std::vector<Case> cases = {
      {"status 1001 is not paid", {.body = "{\"status\":1001," + content + "}"}, {}, false, true},
      {"status 102", {.body = "{\"status\":102," + content + "}"}, {"支付失败，请改用现金支付方式"}, false, true},
      {"status 103",
       {.body = "{\"status\":103," + content + "}"},
       {"支付失败，请正确扫码，或改用现金支付方式"},
       false,
       true},
      {"no content", {.body = R"({"status":100,"msg":"ok"})"}, {"支付失败，请改用现金支付方式"}, false, true},
      {"broken answer",
       {.body = "{\"status\":100," + content + "}", .cutBodyAt = 5},
       {"*", "支付失败，可能是服务器没有工作，请改用现金支付方式"},
       false,
       true},
      {"status 100",
       {.body = "{\"status\":100," + content + "}"},
       {"支付成功，请按[收费确定]按钮，完成票据处理"},
       true,
       false},
  };
  for (const Case& c : cases) server.respond("/pay", c.reply);
  open();
  tick(rent[0]);
  w->Command27_Click();
  w->Combo1->setCurrentIndex(w->Combo1->findText("微信支付"));
  EXPECT_TRUE(w->Command10->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
  size_t sent = 0;
  for (const Case& c : cases) {
    w->Command10_Click();
    // The cover lies over the whole window.
    EXPECT_EQ(w->Picture7->geometry(), w->Picture7->parentWidget()->rect()) << c.name;
    EXPECT_EQ(w->Text12[1]->text(), "1000.00") << c.name;
    w->Text12[0]->setText("1345678901234");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->提交扫码支付(w->Text12[0]->text());
    ASSERT_EQ(server.requests().size(), ++sent) << c.name;
    // The goods are named by the first receipt line's item, which names it
    // as the receivables list shows it (the name and two blanks).
    EXPECT_EQ(QString::fromUtf8(server.requests().back().body),
              QString("type=1&money=1000.00&txm=1345678901234&glc=01&spxq=租金  "))
        << c.name;
    const QStringList texts = boxes.texts();
    ASSERT_EQ(texts.size(), c.boxes.size()) << c.name << ": " << texts.join("|").toStdString();
    for (int i = 0; i < texts.size(); ++i)
      if (c.boxes[i] != "*") { EXPECT_EQ(texts[i], c.boxes[i]) << c.name; }
    EXPECT_EQ(count("SELECT COUNT(*) FROM 微信交易记录"), c.recorded ? 1 : 0) << c.name;
    EXPECT_EQ(w->Picture7->isVisible(), c.panelOpen) << c.name;
    EXPECT_EQ(w->Command1->isEnabled(), c.recorded) << c.name;
  }
  EXPECT_EQ(t.db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {rent[0]}).toString(), "JY1");
  EXPECT_TRUE(t.db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {rent[1]}).isNull());
}

// The payment service is waited for beyond the time-out other requests keep:
// a payment given up on could still go through, and the payer pay again.
TEST_F(FrontDeskCollect, ScanToPayWaitsForTheServiceBeyondTheRequestTimeOut) {
  FakeHttpServer server;
  settings::set("Http", "TimeoutSeconds", "1");
  openScanPanelPaidLater(server, "JY2", 2500);
  MsgBoxScript boxes;
  boxes.expect("支付成功，请按[收费确定]按钮，完成票据处理");
  w->提交扫码支付("1345678901234");
  settings::set("Http", "TimeoutSeconds", "");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 微信交易记录 WHERE 交易单号 = 'JY2'"), 1);
  EXPECT_FALSE(w->Picture7->isVisible());
}

// The cashier closes the window while the service has not answered yet: the
// payment it then reports is still recorded, and nothing breaks.
TEST_F(FrontDeskCollect, ScanToPayAnsweredAfterTheWindowClosedIsStillRecorded) {
  FakeHttpServer server;
  openScanPanelPaidLater(server, "JY3", 800);
  const QPointer<Frm前台收款处理> window(w);
  QTimer::singleShot(200, w, [&] {
    w->Command19_Click();
    w->close();
  });
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w->提交扫码支付("1345678901234");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (!window) w = nullptr;  // closed windows delete themselves
  EXPECT_EQ(count("SELECT COUNT(*) FROM 微信交易记录 WHERE 交易单号 = 'JY3'"), 1);
  EXPECT_EQ(t.db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {rent[0]}).toString(), "JY3");
}

// The scan field and the amount box keep what is typed into them however
// long it is: a long payment code and a long amount go to the service whole.
TEST_F(FrontDeskCollect, ScanToPaySendsALongCodeAndAmountWhole) {
  using namespace front_desk_user;
  FakeHttpServer server;
  t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('扫码支付接口URL', ?)", {server.url("/pay")});
  server.respond("/pay", {.body = R"({"status":102,"content":{"jyddh":"JY9"}})"});
  openByHand();
  tickByHand(rent[0]);
  click(w->Command27);
  choose(w->Combo1, "微信支付");
  click(w->Command10);
  ASSERT_TRUE(w->Picture7->isVisible());
  const QString amount = "000000000000001000.00";  // 21 characters
  const QString code = QString("1345678901").repeated(7);  // 70 digits
  type(w->Text12[1], amount);
  EXPECT_EQ(w->Text12[1]->text(), amount);
  type(w->Text12[0], code);
  EXPECT_EQ(w->Text12[0]->text(), code);
  MsgBoxScript boxes;
  boxes.expect("支付失败，请改用现金支付方式");
  user::press(Qt::Key_Return, "\r");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(QString::fromUtf8(server.requests().back().body),
            "type=1&money=" + amount + "&txm=" + code + "&glc=01&spxq=租金  ");
}

TEST_F(FrontDeskCollect, ScanToPaySendsNoTypedAmountThatWouldBreakTheForm) {
  FakeHttpServer server;
  t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('扫码支付接口URL', ?)", {server.url("/pay")});
  open();
  tick(rent[0]);
  w->Command27_Click();
  w->Combo1->setCurrentIndex(w->Combo1->findText("微信支付"));
  w->Command10_Click();
  w->Text12[1]->setText("1&money=1");
  MsgBoxScript boxes;
  boxes.expect("支付金额必须是大于0的金额（最多两位小数）！");
  w->提交扫码支付("1345678901234");
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(server.requests().empty());
}

}  // namespace

// ---- a wait the cashier can see ---------------------------------------------------------

// Another workstation holds the rows: "收款确定" waits for it until the
// time-out, and meanwhile the cashier sees the busy pointer, with the
// question just answered gone from the screen. The window's thread is
// blocked in the statement, so what the cashier sees is looked at from a
// thread of its own.
TEST_F(FrontDeskCollect, AWaitForAnotherWorkstationsLockShowsTheBusyPointerWithTheQuestionGone) {
  open();
  tick(fee);
  chooseBook("RK1");
  w->DTPicker2->setDate(w->DTPicker1->date());
  w->中台推送开关 = false;
  t.db().setStatementTimeout(2);
  Database other = t.openSecond();
  Transaction held(other);
  other.exec("UPDATE WYZJ SET 收入 = 收入 WHERE ZJ_ID = ?", {fee});

  busy::install();
  // Real boxes, answered by a click on their first button, as a cashier would.
  ASSERT_FALSE(msgbox::hasResponder());
  const msgbox::Responder fallback = msgbox::defaultResponder();
  msgbox::setDefaultResponder(nullptr);
  QStringList answered;
  std::atomic<int> visibleBoxes{0};
  struct BoxWatch : QObject {
    std::atomic<int>* visible;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (qobject_cast<QMessageBox*>(o) && o->isWidgetType()) {
        if (e->type() == QEvent::Show) ++*visible;
        if (e->type() == QEvent::Hide) --*visible;
      }
      return false;
    }
  } watch;
  watch.visible = &visibleBoxes;
  qApp->installEventFilter(&watch);
  QTimer clicker;
  clicker.setInterval(30);
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    answered << box->text();
    box->buttons().constFirst()->click();
  });
  clicker.start();

  // What the cashier sees once the save has been waiting for a while.
  std::atomic<bool> sampled{false};
  std::atomic<int> shape{-1};
  std::atomic<int> boxesDuringWait{-1};
  std::atomic<bool> clickDone{false};
  std::thread look([&] {
    QThread::msleep(900);  // the question is answered within 0.1 s; the wait lasts 2 s
    if (clickDone) return;
    const QCursor* c = QApplication::overrideCursor();
    shape = c ? int(c->shape()) : -1;
    boxesDuringWait = visibleBoxes.load();
    sampled = true;
  });
  QElapsedTimer clock;
  clock.start();
  w->Command1->click();
  clickDone = true;
  look.join();
  clicker.stop();
  qApp->removeEventFilter(&watch);
  msgbox::setDefaultResponder(fallback);
  held.commit();

  ASSERT_EQ(answered.size(), 2) << answered.join("|").toStdString();
  EXPECT_EQ(answered[0], "您确定不需要打印发票吗？");
  EXPECT_TRUE(answered[1].startsWith("收款未记录：数据库操作超时（超过 2 秒）")) << answered[1].toStdString();
  EXPECT_GE(clock.elapsed(), 1900);  // it did wait for the lock
  ASSERT_TRUE(sampled);
  EXPECT_EQ(shape.load(), int(Qt::WaitCursor));
  EXPECT_EQ(boxesDuringWait.load(), 0);
  // Nothing was written, and the pointer comes down once the window is idle.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 0);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  busy::uninstall();
}

// The 收 column shows the pictures of the window's two hidden holders: every
// listed row Image1's empty box, a ticked row Image2's ticked box, and an
// untick gives the row Image1's picture back.
TEST_F(FrontDeskCollect, TheTickColumnShowsThePicturesOfTheTwoHiddenHolders) {
  openByHand();
  auto* empty = w->findChild<QLabel*>("Image1");
  auto* ticked = w->findChild<QLabel*>("Image2");
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(ticked, nullptr);
  EXPECT_TRUE(empty->isHidden());
  EXPECT_TRUE(ticked->isHidden());
  ASSERT_FALSE(empty->pixmap().isNull());
  ASSERT_FALSE(ticked->pixmap().isNull());
  EXPECT_NE(empty->pixmap().cacheKey(), ticked->pixmap().cacheKey());
  const auto shows = [&](int r) { return w->MSFlexGrid1->CellPicture(r, 1).cacheKey(); };
  ASSERT_GT(w->MSFlexGrid1->Rows(), 2);
  for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r) EXPECT_EQ(shows(r), empty->pixmap().cacheKey()) << r;
  tickByHand(fee);
  EXPECT_EQ(shows(gridRow(fee)), ticked->pixmap().cacheKey());
  EXPECT_EQ(shows(gridRow(rent[2])), empty->pixmap().cacheKey());
  EXPECT_EQ(w->Text1[0]->text(), "500.00");
  tickByHand(fee);
  EXPECT_EQ(shows(gridRow(fee)), empty->pixmap().cacheKey());
  EXPECT_EQ(w->Text1[0]->text(), "0.00");
}
