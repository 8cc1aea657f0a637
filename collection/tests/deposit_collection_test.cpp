// Deposit collection in the deposit window: ticks build the receipt lines,
// 收款确定 with 无需打印票据 records rows, lines and receipt in one go (or the
// rows alone with "不记录票据信息"), and every refusal leaves nothing behind;
// two workstations collecting one deposit or one number get one collection.
#include <QLabel>
#include <QMutex>
#include <QRegularExpression>

#include "tests/support/books_check.h"
#include "collection/deposit_collection.h"
#include "collection/tests/deposit_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "toolkit/clock/clock.h"

using namespace collection;
using deposit_fixture::DepositFixture;

namespace {

class DepositCollection : public DepositFixture {
 protected:
  void SetUp() override {
    DepositFixture::SetUp();
    jan = deposit("HT1", "31", "202601", "1000.00");
    feb = deposit("HT1", "31", "202602", "1000.00");
    fit = deposit("HT0", "32", "202601", "300.50");
  }
  // A direct collection of the three rows on YJ1 0001, as the window builds it.
  押金收款 collection() {
    押金收款 s;
    s.部门编号 = "D01";
    s.收款日期 = QDate(2026, 3, 5);
    s.开票日期 = s.收款日期;
    s.收款方式 = "转账";
    s.当前姓名 = "张明 ";
    s.开票人 = "张明";
    s.收款人 = "张明";
    s.付款人 = "星河公司";
    s.入库单编号 = "YJ1";
    s.票据编号 = "0001";
    s.票据ID = receipt["0001"];
    s.应收 = {jan, feb, fit};
    押金票据明细(s.行, {jan, "租赁押金", "202601", "1000.00", "2241", "31"}, true, 0);
    押金票据明细(s.行, {feb, "租赁押金", "202602", "1000.00", "2241", "31"}, true, 0);
    押金票据明细(s.行, {fit, "装修押金", "202601", "300.50", "2242", "32"}, true, 0);
    s.合计 = Money::parseOrZero("2300.50");
    return s;
  }
  qint64 paid() { return count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"); }
  bool receiptFree(const QString& no) {
    return count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'YJ1' AND 票据编号 = ? AND 开票日期 IS NULL", {no}) == 1;
  }
  const QDateTime now{QDate(2026, 3, 5), QTime(9, 30)};
  qint64 jan = 0, feb = 0, fit = 0;
};

}  // namespace

TEST_F(DepositCollection, ADirectCollectionRecordsRowsLinesAndReceiptTogether) {
  const 过账结果 r = 记录押金收款(t.db(), collection(), now);
  ASSERT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
  EXPECT_EQ(r.应收行数, 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 收款方式 = '转账' AND 收款人 = '张明' "
                  "AND 发票号码 = '0001' AND 票据入库单编号 = 'YJ1'"),
            3);
  Query h = t.db().query("SELECT 开票部门编号, 付款人, 金额, 无需打印票据, 预开, 收款方式, 合同编号, 开票日期 FROM 票据 "
                         "WHERE 入库单编号 = 'YJ1' AND 票据编号 = '0001'");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.text("开票部门编号"), "D01");
  EXPECT_EQ(h.text("付款人"), "星河公司");
  EXPECT_EQ(h.money("金额").toString2(), "2300.50");
  EXPECT_EQ(h.integer("无需打印票据"), 1);
  EXPECT_EQ(h.integer("预开"), 0);
  // Recorded by hand, the receipt names the payer but links no contract.
  EXPECT_TRUE(h.isNull("合同编号"));
  EXPECT_EQ(h.date("开票日期"), QDate(2026, 3, 5));
  Query l = t.db().query("SELECT 项目, 摘要, 数量, 单价, 金额, 科目代号, 收费项目代号, 非日常, 票据ID, 单位 FROM 票据开票数据 "
                         "WHERE 入库单编号 = 'YJ1' AND 票据编号 = '0001' ORDER BY ID");
  QStringList lines;
  while (l.next())
    lines << QStringList{l.text("项目"), l.text("摘要"), l.money("数量").toString2(), l.money("单价").toString2(),
                         l.money("金额").toString2(), l.text("科目代号"), l.text("收费项目代号"),
                         QString::number(l.integer("非日常")), QString::number(l.integer("票据ID") == receipt["0001"]),
                         l.isNull("单位") ? "null" : l.text("单位")}
                 .join("|");
  EXPECT_EQ(lines, (QStringList{"租赁押金|202601,202602|2.00|1000.00|2000.00|2241|31|0|1|null",
                                "装修押金|202601|1.00|300.50|300.50|2242|32|0|1|null"}));
}

// A number reopened after an earlier issue keeps that payer details;
// recorded by hand for the deposit, it names none of them.
TEST_F(DepositCollection, AReopenedNumberLosesTheEarlierPayersLinksAndDetails) {
  t.db().exec("UPDATE 票据 SET 合同编号 = 'HT9', ZH_ID = 7, DJ_ID = 8, CW_ID = 9, 税号 = '91310000X', 地址 = '旧地址', "
              "账号 = '6222', 备注 = '旧备注', 税额 = 12.5 WHERE 入库单编号 = 'YJ1' AND 票据编号 = '0001'");
  const 过账结果 r = 记录押金收款(t.db(), collection(), now);
  ASSERT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
  Query h = t.db().query("SELECT 合同编号, ZH_ID, DJ_ID, CW_ID, 税号, 地址, 账号, 备注, 税额, 付款人 FROM 票据 "
                         "WHERE 入库单编号 = 'YJ1' AND 票据编号 = '0001'");
  ASSERT_TRUE(h.next());
  for (const char* column : {"合同编号", "ZH_ID", "DJ_ID", "CW_ID", "税号", "地址", "账号", "备注"})
    EXPECT_TRUE(h.isNull(column)) << column << " = " << h.text(column).toStdString();
  EXPECT_EQ(h.money("税额").toString2(), "0.00");
  EXPECT_EQ(h.text("付款人"), "星河公司");
}

TEST_F(DepositCollection, WithoutReceiptInformationTheRowsGetNoBookOrNumber) {
  押金收款 s = collection();
  s.入库单编号.clear();
  s.票据编号.clear();
  s.票据ID = 0;
  s.行.clear();
  const 过账结果 r = 记录押金收款(t.db(), s, now);
  ASSERT_EQ(r.状态, 过账状态::已记录) << r.消息.toStdString();
  EXPECT_EQ(paid(), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL OR 票据入库单编号 IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  EXPECT_TRUE(receiptFree("0001"));
}

// Each refusal leaves every row open and the number free.
TEST_F(DepositCollection, ARefusalAtAnyStepLeavesNothing) {
  struct Case {
    const char* name;
    std::function<void(押金收款&)> change;
    std::function<void()> before;
    过账状态 expected;
  };
  const std::vector<Case> cases = {
      {"a row collected meanwhile", nullptr,
       [&] { t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-01 00:00:00' WHERE ZJ_ID = ?", {fit}); },
       过账状态::应收已变},
      {"a row refunded meanwhile", nullptr,
       [&] { t.db().exec("UPDATE WYZJ SET ZJ_JZRQ = '2026-03-01 00:00:00' WHERE ZJ_ID = ?", {feb}); },
       过账状态::应收已变},
      {"the number issued meanwhile", nullptr,
       [&] { t.db().exec("UPDATE 票据 SET 开票日期 = '2026-03-01 00:00:00' WHERE ID = ?", {receipt["0001"]}); },
       过账状态::票据号已使用},
      {"the number voided meanwhile", nullptr,
       [&] { t.db().exec("UPDATE 票据 SET 作废日期 = '2026-03-01 00:00:00' WHERE ID = ?", {receipt["0001"]}); },
       过账状态::票据号已使用},
      {"a number not in the book", [](押金收款& s) { s.票据编号 = "0099"; }, nullptr, 过账状态::票据号不存在},
      {"a closed month", nullptr,
       [&] { t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2026-03-05 00:00:00')"); },
       过账状态::已封帐},
      {"a ticked row without its line", [](押金收款& s) { s.行.pop_back(); }, nullptr, 过账状态::无应收},
      {"nothing ticked", [](押金收款& s) { s.应收.clear(); }, nullptr, 过账状态::无应收},
  };
  for (const Case& c : cases) {
    t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, ZJ_JZRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL");
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 作废日期 = NULL");
    t.db().exec("DELETE FROM 封帐");
    if (c.before) c.before();
    const qint64 paidBefore = paid();
    押金收款 s = collection();
    if (c.change) c.change(s);
    const 过账结果 r = 记录押金收款(t.db(), s, now);
    EXPECT_EQ(r.状态, c.expected) << c.name;
    EXPECT_FALSE(r.消息.isEmpty()) << c.name;
    EXPECT_EQ(paid(), paidBefore) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL"), 0) << c.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0) << c.name;
  }
  // A closing the day before the collection does not stop it.
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, ZJ_JZRQ = NULL");
  t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 作废日期 = NULL");
  t.db().exec("DELETE FROM 封帐");
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2026-03-04 00:00:00')");
  EXPECT_EQ(记录押金收款(t.db(), collection(), now).状态, 过账状态::已记录);
}

// Two workstations collect the same deposit on different numbers, or
// different deposits on the same number: one collection lands whole.
TEST_F(DepositCollection, TwoWorkstationsCollectingOneDepositOrOneNumber) {
  for (const bool sameNumber : {false, true}) {
    for (int round = 0; round < 4; ++round) {
      t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收入 = NULL");
      t.db().exec("UPDATE 票据 SET 开票日期 = NULL, 收款日期 = NULL");
      t.db().exec("DELETE FROM 票据开票数据");
      QMutex lock;
      int recorded = 0;
      const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
        押金收款 s = collection();
        if (sameNumber) {
          // A takes January, B February, both on 0001.
          s.应收 = {side == "A" ? jan : feb};
          s.行.clear();
          押金票据明细(s.行, {s.应收[0], "租赁押金", side == "A" ? "202601" : "202602", "1000.00", "2241", "31"}, true, 0);
          s.合计 = Money::parseOrZero("1000.00");
        } else if (side == "B") {
          s.票据编号 = "0002";
          s.票据ID = receipt["0002"];
        }
        const 过账结果 r = 记录押金收款(db, s, now);
        QMutexLocker l(&lock);
        if (r.状态 == 过账状态::已记录) ++recorded;
      });
      ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
      EXPECT_EQ(recorded, 1) << sameNumber << round;
      EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 1) << sameNumber << round;
      EXPECT_EQ(paid(), sameNumber ? 1 : 3) << sameNumber << round;
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 发票号码 IS NULL"), 0);
    }
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(DepositCollection, TheWindowTicksBuildLinesAndCollectDirectly) {
  frm押金处理* w = openContract();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  chooseType(w, "YJ 收据");
  tick(w, jan);
  tick(w, fit, 6);  // the 拆分 column toggles the row too
  tick(w, feb);
  EXPECT_EQ(w->Text1[0]->text(), "2300.50");
  EXPECT_EQ(w->Text1[1]->text(), "2300.50");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "202601,202602");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 3), "2");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 0).trimmed(), "装修押金");
  tick(w, feb);  // untick
  EXPECT_EQ(w->Text1[0]->text(), "1300.50");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "202601");
  tick(w, feb);

  MsgBoxScript boxes;
  boxes.expect("请选择票据", vbNo, msgbox::applicationTitle());
  w->Check6->setChecked(true);
  user::click(w->Command1);
  EXPECT_EQ(paid(), 0);
  user::choose(w->Combo5, w->Combo5->itemText(0), Qt::MatchExactly);
  ASSERT_EQ(w->Combo8->currentText(), "0001");
  boxes.expect("收款记录处理完成！", vbOK, msgbox::applicationTitle());
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND ZJ_SKRQ IS NOT NULL"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001'"), 2);
  // The receipt is issued to the customer by name; it links no contract.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 开票日期 IS NOT NULL AND 合同编号 IS NULL"), 1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->Text1[0]->text(), "0");
  EXPECT_EQ(w->Combo8->currentText(), "0002");
  EXPECT_EQ(w->panelText(6), "");  // the receipt recorded: the status text is cleared
}

// The line limit goes by the type's place in the list: the first entry takes
// three lines, any other four, whatever the types' own tax-control flags.
TEST_F(DepositCollection, AFailedBookOrNumberReadIsSaidAndLeavesTheListEmpty) {
  frm押金处理* w = openContract();
  chooseType(w, "YJ 收据");
  {
    // The books: the error number, a blank and the description, titled with
    // the program's name.
    const 表暂时不可读 gone(t.db(), "票据领用清单");
    MsgBoxScript boxes;
    boxes.expectStartingWith("", vbOK, 程序名());
    w->Check6->setChecked(true);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(boxes.calls().back().text.contains(" ")) << boxes.calls().back().text.toStdString();
    EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
    EXPECT_EQ(w->Combo5->count(), 0);
  }
  w->Check6->setChecked(false);
  w->Check6->setChecked(true);
  ASSERT_GT(w->Combo5->count(), 0);
  {
    // The numbers: the description alone, in a plain box.
    const 表暂时不可读 gone(t.db(), "票据");
    MsgBoxScript boxes;
    boxes.expectStartingWith("");
    user::choose(w->Combo5, w->Combo5->itemText(0), Qt::MatchExactly);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(boxes.calls().back().text.contains("票据")) << boxes.calls().back().text.toStdString();
    EXPECT_EQ(boxes.calls().back().icon(), 0);
    EXPECT_EQ(w->Combo8->count(), 0);
  }
}

TEST_F(DepositCollection, TheLineLimitFollowsTheTypesPlaceInTheList) {
  t.db().exec("UPDATE 票据类型 SET 税控 = 1 - 税控");
  std::vector<qint64> rows;
  for (const char* amount : {"1.00", "2.00", "3.00", "4.00", "5.00"})
    rows.push_back(deposit("HT1", "31", "202601", amount));
  struct Case {
    QString type;
    int accepted;
    QString refusal;
  };
  const Case cases[] = {{"SK 增值税普通发票", 3, "税控发票只能输入3个收费项目"}, {"YJ 收据", 4, "只能输入4个收费项目"}};
  for (const Case& c : cases) {
    frm押金处理* w = openContract();
    chooseType(w, c.type);
    for (int i = 0; i < c.accepted; ++i) tick(w, rows[size_t(i)]);
    MsgBoxScript boxes;
    boxes.expect(c.refusal, vbOK, msgbox::applicationTitle());
    tick(w, rows[size_t(c.accepted)]);
    EXPECT_TRUE(boxes.done()) << c.type.toStdString();
    EXPECT_EQ(w->MSFlexGrid2->Rows(), c.accepted + 1) << c.type.toStdString();
    EXPECT_FALSE(w->已勾选(w->MSFlexGrid1, gridRow(w, rows[size_t(c.accepted)])));
    w->closeWindow();
  }
}

TEST_F(DepositCollection, TheWindowRefusesBeforeWritingAndRemovesOnlyCollectedRows) {
  frm押金处理* w = openContract();
  chooseType(w, "不记录票据信息");
  MsgBoxScript boxes;
  // Ticked and unticked again: "0.00" passes the first check, the empty
  // selection stops the collection.
  tick(w, fit);
  tick(w, fit);
  EXPECT_EQ(w->Text1[0]->text(), "0.00");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  boxes.expect("您没有选择任何应收，不需要做收费！");
  user::click(w->Command1);
  // The walk over the three rows was told before the empty selection stopped it.
  EXPECT_EQ(w->panelText(6), "正在执行收款处理,请稍候...  第3张");
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', ?)", {deposit_fixture::day(Clock::today())});
  tick(w, fit);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);  // no lines without a receipt
  boxes.expect("该月已封帐,不能收款!", vbNo, msgbox::applicationTitle());
  user::click(w->Command1);
  EXPECT_EQ(paid(), 0);
  t.db().exec("DELETE FROM 封帐");
  w->Check6->setChecked(true);
  user::click(w->Command1);  // no message, rows collected without a receipt
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 发票号码 IS NULL AND 票据入库单编号 IS NULL"), 1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 0), "1");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 0), "2");
  EXPECT_EQ(gridRow(w, fit), -1);
  // Collected without a receipt: the status text stays.
  EXPECT_EQ(w->panelText(6), "正在执行收款处理,请稍候...  第3张");
}

// A database error of 收款确定: the month-closing read gives the error's
// number, a blank and its description under the program's name; nothing is
// written and the ticks stay, so the same collection goes through after.
TEST_F(DepositCollection, ADatabaseErrorOfTheCollectionIsSaidWithItsNumber) {
  frm押金处理* w = openContract();
  chooseType(w, "不记录票据信息");
  tick(w, fit);
  user::click(w->Check6);
  {
    const 表暂时不可读 gone(t.db(), "封帐");
    MsgBoxScript boxes;
    boxes.expectStartingWith("", vbOK, 程序名());
    user::click(w->Command1);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    const QString text = boxes.calls().back().text;
    EXPECT_TRUE(QRegularExpression("^\\d+ \\S").match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.contains("封帐")) << text.toStdString();
    EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  }
  EXPECT_EQ(paid(), 0);
  EXPECT_TRUE(w->已勾选(w->MSFlexGrid1, gridRow(w, fit)));
  user::click(w->Command1);
  EXPECT_EQ(paid(), 1);
}

// A new receipt line is the receipt grid's current one; a direct collection
// has taken the collected rows off the list by the time it says it is done.
TEST_F(DepositCollection, ANewLineIsCurrentAndCollectedRowsAreGoneBeforeTheMessage) {
  frm押金处理* w = openContract();
  chooseType(w, "YJ 收据");
  tick(w, jan);
  tick(w, fit);
  EXPECT_EQ(w->MSFlexGrid2->Row(), 2);
  tick(w, feb);  // merged into the first line: no new line
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
  user::click(w->Check6);
  user::choose(w->Combo5, w->Combo5->itemText(0), Qt::MatchExactly);
  ASSERT_EQ(w->Combo8->currentText(), "0001");
  int rowsShown = -1;
  QStringList texts;
  msgbox::setResponder([&](const MsgBoxCall& c) {
    texts << c.text;
    if (c.text == "收款记录处理完成！") rowsShown = w->MSFlexGrid1->Rows();
    return vbOK;
  });
  user::click(w->Command1);
  msgbox::setResponder(nullptr);
  EXPECT_EQ(texts, QStringList{"收款记录处理完成！"});
  EXPECT_EQ(rowsShown, 1);
  EXPECT_EQ(paid(), 3);
}

// The deposit grid's 收 column shows the pictures of the window's two hidden
// holders: listed rows Image1's empty box, a row ticked by the user's click
// Image2's ticked box; the tick is read from that picture.
TEST_F(DepositCollection, TheTickColumnShowsThePicturesOfTheTwoHiddenHolders) {
  frm押金处理* w = openContract();
  auto* empty = w->findChild<QLabel*>("Image1");
  auto* ticked = w->findChild<QLabel*>("Image2");
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(ticked, nullptr);
  EXPECT_TRUE(empty->isHidden());
  EXPECT_TRUE(ticked->isHidden());
  ASSERT_NE(empty->pixmap().cacheKey(), ticked->pixmap().cacheKey());
  chooseType(w, "不记录票据信息");
  const auto shows = [&](qint64 id) { return w->MSFlexGrid1->CellPicture(gridRow(w, id), 1).cacheKey(); };
  ASSERT_GT(gridRow(w, jan), 0);
  ASSERT_GT(gridRow(w, feb), 0);
  EXPECT_EQ(shows(jan), empty->pixmap().cacheKey());
  EXPECT_EQ(shows(feb), empty->pixmap().cacheKey());
  w->show();
  user::clickCell(w->MSFlexGrid1, gridRow(w, feb), 2);
  EXPECT_EQ(shows(feb), ticked->pixmap().cacheKey());
  EXPECT_EQ(shows(jan), empty->pixmap().cacheKey());
  EXPECT_TRUE(w->已勾选(w->MSFlexGrid1, gridRow(w, feb)));
  EXPECT_FALSE(w->已勾选(w->MSFlexGrid1, gridRow(w, jan)));
  user::clickCell(w->MSFlexGrid1, gridRow(w, feb), 2);
  EXPECT_EQ(shows(feb), empty->pixmap().cacheKey());
  EXPECT_FALSE(w->已勾选(w->MSFlexGrid1, gridRow(w, feb)));
}

// The collected rows' updatedate takes the day alone, and only with 无需打印
// 票据 ticked: a collection left for the print leaves it as it was.
TEST_F(DepositCollection, UpdateDateIsTheDayAloneAndOnlyWithNoPrintNeeded) {
  FixedClock at(QDateTime(QDate(2028, 2, 29), QTime(15, 42, 7)));
  const auto state = [this](qint64 id) {
    Query q = t.db().query("SELECT ZJ_SKRQ, updatedate, 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {id});
    EXPECT_TRUE(q.next());
    return QStringList{q.isNull("ZJ_SKRQ") ? "open" : "paid",
                       q.isNull("updatedate") ? "null" : dbvalue::dateTime(q.value("updatedate")).toString("yyyy-MM-dd hh:mm:ss"),
                       q.text("发票号码")}
        .join("|")
        .toStdString();
  };
  frm押金处理* w = openContract();
  MsgBoxScript boxes;

  // Not to be printed, on a receipt.
  chooseType(w, "YJ 收据");
  tick(w, jan);
  w->Check6->setChecked(true);
  user::choose(w->Combo5, w->Combo5->itemText(0), Qt::MatchExactly);
  boxes.expect("收款记录处理完成！", vbOK, msgbox::applicationTitle());
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(state(jan), "paid|2028-02-29 00:00:00|0001");

  // Not to be printed, without receipt information.
  chooseType(w, "不记录票据信息");
  tick(w, feb);
  user::click(w->Command1);
  EXPECT_EQ(state(feb), "paid|2028-02-29 00:00:00|");

  // Left for the print, without receipt information: updatedate stays.
  w->Check6->setChecked(false);
  tick(w, fit);
  boxes.expect("收款记录处理完成！是否要开始打印票据", vbNo, msgbox::applicationTitle());
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(state(fit), "paid|null|");
}
