// The older unit-price window: one bill per master meter and month, its
// calculated price by the calculation mode or the average mode, the save
// with the contract-fee coefficient and, in the average mode, the bindings.
#include <QApplication>
#include <QKeyEvent>
#include <QMutex>

#include "common/session.h"
#include "tests/support/books_check.h"
#include "energy/energy.h"
#include "energy/single_bill_price_window.h"
#include "energy/tests/electricity_price_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

using namespace energy;

namespace {

void type(QLineEdit* box, const QString& text) {
  box->clear();
  box->insert(text);
}

class SingleBill : public PriceFixture {
 protected:
  void SetUp() override {
    PriceFixture::SetUp();
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm电费单价测算")) energy::register_windows(reg);
    meter("K", 1);
    db.exec("UPDATE 电表设置 SET 分时电表 = 1, 单价测算 = 1 WHERE 电表编号 = 'K'");
    // Units 1 and 2 current under M (unit 1 linked twice and bound twice),
    // unit 3's binding ended before the month.
    u1 = unit(A, "101");
    u2 = unit(A, "102");
    u3 = unit(A, "103");
    db.exec("UPDATE 室表 SET 建筑面积 = 100 WHERE S_ID = ?", {u1});
    db.exec("UPDATE 室表 SET 建筑面积 = 300 WHERE S_ID = ?", {u2});
    db.exec("UPDATE 室表 SET 建筑面积 = 1000 WHERE S_ID = ?", {u3});
    const qint64 c1 = contract("HT-1", "甲"), c2 = contract("HT-2", "乙");
    link(c1, u1);
    link(c2, u1);
    link(c1, u2);
    link(c1, u3);
    b1 = binding("M-1", u1, "HT-1");
    b2 = binding("M-2", u1, "HT-1");
    b3 = binding("M-2", u2, "HT-1");
    b4 = binding("M-1", u3, "HT-1", "2024-01-31");
    db.exec("INSERT INTO 分时电表信息 (总表编号, 年月, 基本电费单价, 峰时电费单价, 平时电费单价, 谷时电费单价, 损耗率, "
            "财务补贴折扣) VALUES ('M', '202402', 30, 0.965, 0.612, 0.298, 3, -2)");
  }
  void TearDown() override {
    windowRegistry().closeAll();
    PriceFixture::TearDown();
  }
  frm电费单价测算* open() {
    auto* w = dynamic_cast<frm电费单价测算*>(windowRegistry().get("frm电费单价测算"));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    w->Text1->setText("202403");
    user::choose(w->Combo1, "01 晴廊中心");
    return w;
  }
  void fill(frm电费单价测算* w) {
    type(w->线框[0][0], "400");
    type(w->线框[0][1], "30");
    type(w->线框[1][0], "1000");
    type(w->线框[2][0], "2000");
    type(w->线框[3][0], "1000");
    type(w->txtLV, "35");
  }
  qint64 u1 = 0, u2 = 0, u3 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0;
};

}  // namespace

TEST_F(SingleBill, ModeTwoPriceAndTheCoefficientOverDistinctCurrentUnits) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "K [使用中]");
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->labShow->text(), "计契约电费测算");
  // No bill in March: the prices and rates of February are proposed.
  EXPECT_EQ(w->线框[1][1]->text(), "0.9650");
  EXPECT_EQ(w->线框[1][0]->text(), "");
  EXPECT_EQ(w->Text3->text(), "3");
  fill(w);
  // The price typed after the usage: the plain product; the usage typed
  // after the price: two decimals.
  EXPECT_EQ(w->线框[0][2]->text(), "12000");
  EXPECT_EQ(w->线框[1][2]->text(), "965.00");
  EXPECT_EQ(w->Label3->text(), "4000");
  w->comSum_Click();
  // (12000 + 965 + 1224 + 298 + 35) / 4000 × 1.03
  EXPECT_EQ(w->labCS->text(), "3.7394");
  boxes.expect("保存成功！");
  w->comOK_Click();
  Query q = db.query("SELECT * FROM 分时电表信息 WHERE 总表编号 = 'M' AND 年月 = '202403'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("契约电费分摊系数"), Money::fromInt(30));  // 12000 / (100 + 300)
  EXPECT_EQ(w->labQYFY->text(), "30");
  EXPECT_EQ(q.money("测算单价"), Money::fromRaw(37394));
  EXPECT_TRUE(q.isNull("当月平均单价"));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 5), q.text("ID"));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 2), "3.7394");
  EXPECT_FALSE(q.next());
  // Outside the average mode the bindings keep their price.
  EXPECT_EQ(price(b1), Money::fromRaw(12345));
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(SingleBill, AverageModePricesTheCurrentBindingsInTheSameTransaction) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  fill(w);
  w->Check1->setChecked(true);
  EXPECT_TRUE(w->comAvgSum->isEnabled());
  w->comAvgSum_Click();
  // S = 14522, subsidy −2 % = −290.44; 14231.56 / 4000; × 1.03
  EXPECT_EQ(w->Txtavg->text(), "3.5579");
  EXPECT_EQ(w->labCS->text(), "3.6646");
  boxes.expect("保存成功！", vbOK, "系统提示");
  w->comOK_Click();
  // The average mode works the coefficient out all the same.
  EXPECT_EQ(w->labQYFY->text(), "30");
  for (qint64 b : {b1, b2, b3}) EXPECT_EQ(price(b), Money::fromRaw(36646));
  EXPECT_EQ(price(b4), Money::fromRaw(12345));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 当月平均单价 = 3.5579"), 1);

  // Saved again: the same row, and the update's message.
  type(w->Text3, "4");
  w->comSum_Click();
  EXPECT_EQ(w->labCS->text(), "3.7002");
  boxes.expect("保存成功!", vbOK, msgbox::applicationTitle());
  w->comOK_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202403' AND 测算单价 = 3.7002"), 1);
  EXPECT_EQ(price(b1), Money::fromRaw(37002));

  // The bill vanished meanwhile: nothing is said and no bill is written,
  // while the bindings take the price all the same.
  db.exec("DELETE FROM 分时电表信息 WHERE 年月 = '202403'");
  type(w->Text3, "5");
  w->comSum_Click();
  EXPECT_EQ(w->labCS->text(), "3.7358");
  w->comOK_Click();
  for (qint64 b : {b1, b2, b3}) EXPECT_EQ(price(b), Money::fromRaw(37358));
  EXPECT_EQ(price(b4), Money::fromRaw(12345));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202403'"), 0);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(SingleBill, RefusalsWithoutDivisionByZero) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  boxes.expect("单价未测算,请先测算在保存!", vbOK, msgbox::applicationTitle());
  w->comOK_Click();
  for (int line = 1; line < 4; ++line) type(w->线框[size_t(line)][0], "0");
  w->Check1->setChecked(true);
  // A usage of 0 is a division by zero: the run-time error's number and
  // text, under the program's name; the prices stay as they were.
  type(w->Txtavg, "1.2000");
  type(w->labCS, "1.2360");
  boxes.expect("11除数为零", vbOK, 程序名());
  w->comAvgSum_Click();
  EXPECT_EQ(w->Txtavg->text(), "1.2000");
  EXPECT_EQ(w->labCS->text(), "1.2360");
  w->Check1->setChecked(false);
  type(w->线框[0][2], "500");
  boxes.expect("11除数为零", vbOK, 程序名());
  w->comSum_Click();
  EXPECT_EQ(w->labCS->text(), "1.2360");
  w->labCS->clear();
  // Units without area: the coefficient divides by zero and no bill is
  // written.
  db.exec("UPDATE 室表 SET 建筑面积 = 0");
  fill(w);
  w->comSum_Click();
  boxes.expect("11除数为零", vbOK, 程序名());
  w->comOK_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202403'"), 0);
  // Mode 1 leaves out the base fee and the loss rate.
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  fill(w);
  for (int line = 1; line < 4; ++line) type(w->线框[size_t(line)][1], "0.5");
  type(w->Text3, "10");
  w->comSum_Click();
  EXPECT_EQ(w->labCS->text(), "0.5088");  // (500 + 1000 + 500 + 35) / 4000
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The contract-fee button: usage × price of the base line as plain number
// text, refused while either box is empty.
TEST(ContractFeeAmount, UsageTimesPriceOrTheRefusalOfAnEmptyBox) {
  struct Case {
    const char *usage, *price, *message, *amount;
  };
  const Case cases[] = {
      {"1200", "0.8", "", "960"},
      {"1500", "0.6625", "", "993.75"},
      {"33", "0.0333", "", "1.0989"},
      {"0", "0.8", "", "0"},
      {"", "0.8", "请填写实耗数(千瓦时)！", ""},
      // Blanks are text: they read as 0, and only an empty box is refused.
      {"  ", "0.8", "", "0"},
      {"  ", "", "请填写单价！", ""},
      {"1200", " ", "", "0"},
      {"1200", "", "请填写单价！", ""},
  };
  for (const Case& c : cases) {
    energy::单账单 b;
    b.线[0][0] = c.usage;
    b.线[0][1] = c.price;
    b.线[1][0] = "999";  // the periods play no part
    const energy::契约电费结果 r = energy::契约电费金额(b);
    EXPECT_EQ(r.消息, QString(c.message)) << c.usage << " " << c.price;
    EXPECT_EQ(r.金额, QString(c.amount)) << c.usage << " " << c.price;
  }
}

// Two workstations saving a new bill for the same meter and month at once:
// each adds its bill, and the two take different numbers of the month.
TEST_F(SingleBill, TwoWorkstationsAddingTheMonthsBillAtOnceStoreBothNumberedApart) {
  单账单 b;
  for (int line = 1; line < 4; ++line) b.线[size_t(line)] = {"1000", "1", "1000.00"};
  b.损耗率 = "3";
  b.当月测算单价 = "1.0300";
  for (int round = 0; round < 4; ++round) {
    db.exec("DELETE FROM 分时电表信息 WHERE 年月 = '202403'");
    QMutex lock;
    int saved = 0;
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& c, const QString& side) {
      const 单账单保存结果 r = 保存单账单(c, "K", "202403", 0, b, 1, side);
      QMutexLocker l(&lock);
      if (r.成功) ++saved;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(saved, 2) << round;
    EXPECT_EQ(count("SELECT COUNT(DISTINCT 电费账单序号) FROM 分时电表信息 WHERE 总表编号 = 'K' AND 年月 = '202403'"),
              2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202403'"), 2);
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

// The amount that follows a typed price keeps every decimal of the product.
TEST(SingleBillAmount, APriceTypedGivesThePlainProduct) {
  struct Case {
    const char *usage, *price, *amount;
  };
  const Case cases[] = {
      {"100", "0.56789", "56.789"}, {"", "0.965", "0"},    {"1.5", "0.56789", "0.851835"},
      {"12a", "0.5", "6"},          {"-20", "0.25", "-5"}, {"400", "30", "12000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(单账单单价金额(c.usage, c.price), QString(c.amount)) << c.usage << " × " << c.price;
}

// The box's reactions as a user types: the usage after the price rounds to
// two decimals; the average-mode tick switches the base line's boxes in any
// mode; Enter moves on from a period's usage or price.
TEST_F(SingleBill, TypingFollowsTheAmountsTheTickAndEnter) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  w->MSFlexGrid1->setRow(2);  // mode 2
  w->MSFlexGrid1_Click();
  // February's prices proposed with no usage: the amounts read "0".
  EXPECT_EQ(w->线框[1][2]->text(), "0");
  EXPECT_EQ(w->Label2->text(), "0");
  type(w->线框[2][1], "0.56789");
  type(w->线框[2][0], "100");
  EXPECT_EQ(w->线框[2][2]->text(), "56.79");
  type(w->线框[2][1], "0.56789");
  EXPECT_EQ(w->线框[2][2]->text(), "56.789");
  EXPECT_FALSE(w->线框[0][0]->isReadOnly());
  w->Check1->setChecked(true);
  w->Check1->setChecked(false);
  for (QLineEdit* e : w->线框[0]) EXPECT_TRUE(e->isReadOnly());
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 4),
            QString::number(count("SELECT DB_ID FROM 电表设置 WHERE 电表编号 = 'M'")));
  auto enter = [](QWidget* box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
  };
  w->线框[1][0]->setFocus();
  enter(w->线框[1][0]);
  EXPECT_EQ(w->focusWidget(), w->线框[1][1]);  // 峰时 单价
  enter(w->线框[1][1]);
  EXPECT_EQ(w->focusWidget(), w->线框[3][0]);  // 谷时 千瓦时
  enter(w->线框[0][0]);                        // a base-line box: Enter stays
  EXPECT_EQ(w->focusWidget(), w->线框[3][0]);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// A box whose text is no number is refused on save, though the price was
// worked out from its leading number; a base line not filled in full stores
// 0 whatever its boxes hold.
TEST_F(SingleBill, ABoxThatIsNoNumberRefusesTheSave) {
  单账单 b;
  for (int line = 1; line < 4; ++line) b.线[size_t(line)] = {"1000", "1", "1000.00"};
  b.线[2][0] = "1000a";
  b.损耗率 = "3";
  b.当月测算单价 = "1.0300";
  单账单保存结果 r = 保存单账单(db, "K", "202403", 0, b, 1, "1001");
  EXPECT_FALSE(r.成功);
  EXPECT_TRUE(r.错误);
  EXPECT_EQ(r.消息, "“1000a”不是数字，不能存入电费账单");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202403'"), 0);
  b.线[2][0] = "1,000";
  EXPECT_EQ(保存单账单(db, "K", "202403", 0, b, 1, "1001").消息, "“1,000”不是数字，不能存入电费账单");
  // Blanks are no number either: only an empty box stands for 0 or NULL.
  b.线[2][0] = "  ";
  EXPECT_EQ(保存单账单(db, "K", "202403", 0, b, 1, "1001").消息, "“  ”不是数字，不能存入电费账单");
  b.线[2][0] = "1000";
  b.损耗率 = " ";
  EXPECT_EQ(保存单账单(db, "K", "202403", 0, b, 1, "1001").消息, "“ ”不是数字，不能存入电费账单");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202403'"), 0);
  b.损耗率 = "3";
  b.线[2][0] = " 1000 ";
  b.线[0] = {"12a", "", ""};
  r = 保存单账单(db, "K", "202403", 0, b, 1, "1001");
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.系数, "0");  // mode 1: the reset value
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202403' AND 平时电费千瓦时 = 1000 AND 基本电费千瓦时 = 0"),
      1);
}

// The boxes count with every decimal they show: a price of five decimals
// gives the amount of the usage typed after it, and amounts of six decimals
// add up in 金额小计 and in the price.
TEST_F(SingleBill, BoxesCountWithEveryDecimalTheyShow) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  w->MSFlexGrid1->setRow(1);  // K, mode 1
  w->MSFlexGrid1_Click();
  type(w->线框[1][1], "0.56789");
  type(w->线框[1][0], "1000");
  EXPECT_EQ(w->线框[1][2]->text(), "567.89");
  type(w->线框[1][1], "0.56789");
  EXPECT_EQ(w->线框[1][2]->text(), "567.89");
  type(w->线框[2][0], "1.5");
  type(w->线框[2][1], "0.56789");
  EXPECT_EQ(w->线框[2][2]->text(), "0.851835");
  type(w->线框[3][0], "2");
  type(w->线框[3][1], "0.00005");
  EXPECT_EQ(w->线框[3][2]->text(), "0.0001");
  EXPECT_EQ(w->Label2->text(), "568.741935");  // 567.89 + 0.851835 + 0.0001
  EXPECT_EQ(w->Label3->text(), "1003.5");
  type(w->txtLV, "0");
  w->comSum_Click();
  // 568.741935 / 1003.5 = 0.566758...
  EXPECT_EQ(w->labCS->text(), "0.5668");
  // Usages and amounts below the fourth decimal still count.
  for (int line = 1; line < 4; ++line) type(w->线框[size_t(line)][0], "0.0001");
  EXPECT_EQ(w->Label3->text(), "0.0003");
  for (int line = 1; line < 4; ++line) type(w->线框[size_t(line)][2], "0.00004");
  EXPECT_EQ(w->Label2->text(), "0.00012");
  w->comSum_Click();
  EXPECT_EQ(w->labCS->text(), "0.4000");  // 0.00012 / 0.0003
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The month is the one in the box at the time: the bill view proposes the
// latest bill up to it, and a new bill is saved under its text as typed.
TEST_F(SingleBill, TheMonthInTheBoxIsTheMonthOfTheViewAndTheSave) {
  db.exec("INSERT INTO 分时电表信息 (总表编号, 年月, 基本电费单价, 峰时电费单价, 平时电费单价, 谷时电费单价, 损耗率, "
          "财务补贴折扣) VALUES ('M', '202404', 31, 1.111, 0.7, 0.3, 4, 0)");
  MsgBoxScript boxes;
  frm电费单价测算* w = open();  // March listed
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->线框[1][1]->text(), "0.9650");  // February's
  // April typed without listing again: April's prices are proposed.
  w->Text1->setText("202404");
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->线框[1][1]->text(), "1.1110");
  EXPECT_EQ(w->Text3->text(), "4");
  fill(w);
  w->comSum_Click();
  // The new bill goes under April, the month typed.
  boxes.expect("保存成功！", vbOK, "系统提示");
  w->comOK_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M' AND 年月 = '202404'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M' AND 年月 = '202403'"), 0);
  // A second save updates that bill, whatever the box holds now.
  w->Text1->setText("2024");
  boxes.expect("保存成功!", vbOK, msgbox::applicationTitle());
  w->comOK_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M'"), 3);
  // The save does not check the month: a new bill takes the text as typed.
  w->MSFlexGrid1->setRow(3);  // N, no bill
  w->MSFlexGrid1_Click();
  fill(w);
  for (int line = 1; line < 4; ++line) type(w->线框[size_t(line)][1], "0.5");
  w->comSum_Click();
  ASSERT_FALSE(w->labCS->text().isEmpty());
  boxes.expect("保存成功！", vbOK, "系统提示");
  w->comOK_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'N' AND 年月 = '2024'"), 1);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 5), db.scalar("SELECT ID FROM 分时电表信息 WHERE 总表编号 = 'N'").toString());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The save's checks: the title 系统提示 and no icon; the average mode's
// put the focus into the box concerned.
TEST_F(SingleBill, TheSavesChecksShowNoIcon) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  user::clickCell(w->MSFlexGrid1, 2, 1);  // M, mode 2
  const auto clear = [](QLineEdit* e) {
    user::type(e, "");
    user::press(Qt::Key_Delete);
  };
  const std::pair<QLineEdit*, QString> typed[] = {{w->线框[0][0], "400"}, {w->线框[0][1], "30"},
                                                  {w->线框[1][0], "1000"}, {w->线框[2][0], "2000"},
                                                  {w->线框[3][0], "1000"}, {w->txtLV, "35"}};
  for (const auto& [box, text] : typed) user::type(box, text);
  user::click(w->Check1);
  user::click(w->comAvgSum);
  ASSERT_FALSE(w->labCS->text().isEmpty());
  clear(w->Text3);
  boxes.expect("请填写损耗率！", vbOK, "系统提示");
  user::click(w->comOK);
  EXPECT_EQ(QApplication::focusWidget(), w->Text3);
  user::type(w->Text3, "3");
  clear(w->Txtavg);
  boxes.expect("你勾选了平均单价测算，请先进行平均单价测算！", vbOK, "系统提示");
  user::click(w->comOK);
  EXPECT_EQ(QApplication::focusWidget(), w->Txtavg);
  user::click(w->Check1);
  clear(w->线框[2][0]);
  boxes.expect("请填写实耗数(千瓦时)!", vbOK, "系统提示");
  user::click(w->comOK);
  user::type(w->线框[2][0], "2000");
  clear(w->线框[2][1]);
  boxes.expect("请填写单价!", vbOK, "系统提示");
  user::click(w->comOK);
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(boxes.calls().size(), 4u);
  for (const MsgBoxCall& c : boxes.calls()) EXPECT_EQ(c.icon(), 0) << c.text.toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 年月 = '202403'"), 0);
}

// A meter without a calculation mode: its list cell stays empty, and 测算单价
// and 保存 end in the run-time error of a value that is no number.
TEST_F(SingleBill, AMeterWithoutACalculationModeIsAnErrorOfTheCalculation) {
  db.exec("UPDATE 电表设置 SET 单价测算 = NULL WHERE 电表编号 = 'N'");
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(3, 3), "N");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 6), "");
  w->MSFlexGrid1->setRow(3);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->labShow->text(), "");
  fill(w);
  for (int line = 1; line < 4; ++line) type(w->线框[size_t(line)][1], "0.5");
  boxes.expect("13类型不匹配", vbOK, 程序名());
  w->comSum_Click();
  EXPECT_EQ(w->labCS->text(), "");
  type(w->labCS, "0.5000");
  boxes.expect("13类型不匹配", vbOK, 程序名());
  w->comOK_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'N'"), 0);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// An opening whose office list cannot be read shows the error and the
// procedure's name; the window opens with what was set up before it.
TEST_F(SingleBill, AFailedOpeningShowsTheErrorAndOpensTheWindow) {
  db.exec("ALTER TABLE 职能部门对应管理项目设置 RENAME TO 职能部门对应管理项目设置_off");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  auto* w = dynamic_cast<frm电费单价测算*>(windowRegistry().get("frm电费单价测算"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  db.exec("ALTER TABLE 职能部门对应管理项目设置_off RENAME TO 职能部门对应管理项目设置");
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.endsWith(" Form_Load")) << boxes.calls()[0].text.toStdString();
  EXPECT_EQ(windowRegistry().instance("frm电费单价测算"), w);
  EXPECT_EQ(w->Text1->text(), Clock::today().toString("yyyyMM"));
  EXPECT_EQ(w->Combo1->count(), 0);
  EXPECT_FALSE(w->Frame1->isEnabled());
  EXPECT_FALSE(w->comOK->isEnabled());
}

// Choosing the office lists its meters, also when it is the office already
// chosen: a meter installed meanwhile then shows.
TEST_F(SingleBill, ChoosingTheSameOfficeAgainListsAgain) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  meter("P", 1);
  db.exec("UPDATE 电表设置 SET 分时电表 = 1, 单价测算 = 1 WHERE 电表编号 = 'P'");
  user::choose(w->Combo1, "01 晴廊中心");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 5);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(4, 3), "P");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The window has no layout of its own: resized, its controls keep their
// places and sizes.
TEST_F(SingleBill, ResizingTheWindowMovesNoControl) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  QApplication::processEvents();
  const QRect list = w->MSFlexGrid1->geometry(), frame = w->Frame1->geometry(), save = w->comOK->geometry();
  w->resize(w->width() + 200, w->height() + 150);
  QApplication::processEvents();
  EXPECT_EQ(w->MSFlexGrid1->geometry(), list);
  EXPECT_EQ(w->Frame1->geometry(), frame);
  EXPECT_EQ(w->comOK->geometry(), save);
  EXPECT_TRUE(boxes.done());
}

// A meter list whose read fails says so and takes the hourglass back: the
// pointer does not stay busy over the window.
TEST_F(SingleBill, AFailedListingTakesTheHourglassBack) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  db.exec("ALTER TABLE 电表设置 RENAME TO 电表设置_off");
  boxes.allowUnexpected();
  user::click(w->Command1);
  db.exec("ALTER TABLE 电表设置_off RENAME TO 电表设置");
  ASSERT_EQ(boxes.calls().size(), 1u);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The window goes on: the next listing works.
  user::click(w->Command1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 4);
}

// The list holds a row per bill of the month; a stopped meter is listed with
// its status and shown with the bill frame disabled, a meter of mode 0 with
// its buttons and base line disabled; a meter without any bill keeps the
// rates shown before; the three rate boxes take only their own keys.
TEST_F(SingleBill, TheBillViewFollowsEachMeterAndTheRateBoxesTakeOnlyTheirKeys) {
  meter("S", 1);
  db.exec("UPDATE 电表设置 SET 分时电表 = 1, 单价测算 = 0, 状态 = 0, 安装日期 = '2024-02-10 00:00:00' "
          "WHERE 电表编号 = 'S'");
  db.exec("INSERT INTO 分时电表信息 (总表编号, 年月, 电费账单序号, 测算单价, 损耗率) VALUES "
          "('N', '202403', 1, 0.81, 4), ('N', '202403', 2, 0.92, 5)");
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 6);  // K, M, N twice, S
  EXPECT_EQ(g->TextMatrix(3, 3), "N");
  EXPECT_EQ(g->TextMatrix(4, 3), "N");
  EXPECT_EQ(QStringList({g->TextMatrix(3, 2), g->TextMatrix(4, 2)}), QStringList({"0.81", "0.92"}));
  EXPECT_NE(g->TextMatrix(3, 5), g->TextMatrix(4, 5));
  EXPECT_EQ(g->TextMatrix(5, 1), "S [已停用]");

  user::clickCell(g, 2, 1);  // M: February's rates proposed
  EXPECT_EQ(w->Text3->text(), "3");
  struct Case {
    QLineEdit* box;
    QString typed, kept;
  } cases[] = {{w->Text3, "1.2.5a-", "1.25-"}, {w->Text2, "-3.5.1x", "-3.51"}, {w->Txtavg, "-0.5.5", "0.55"}};
  for (const Case& c : cases) {
    user::type(c.box, c.typed);
    EXPECT_EQ(c.box->text(), c.kept) << c.box->objectName().toStdString();
  }
  user::acting([&] { w->Text3->setFocus(Qt::MouseFocusReason); });
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(QApplication::focusWidget(), w->Text2);
  user::acting([&] { w->Text2->setFocus(Qt::MouseFocusReason); });
  user::press(Qt::Key_Return, "\r");  // 财务补贴折扣 takes no Enter
  EXPECT_EQ(w->Text2->text(), "-3.51");

  user::clickCell(g, 5, 1);  // S: stopped, mode 0, no bill at all
  EXPECT_FALSE(w->Frame1->isEnabled());
  EXPECT_EQ(w->labShow->text(), "");
  EXPECT_FALSE(w->comOK->isEnabled());
  EXPECT_FALSE(w->comSum->isEnabled());
  EXPECT_FALSE(w->txtLV->isEnabled());
  for (QLineEdit* e : w->线框[0]) EXPECT_FALSE(e->isEnabled());
  EXPECT_EQ(w->Text3->text(), "1.25-");
  EXPECT_EQ(w->Text2->text(), "-3.51");

  user::clickCell(g, 4, 1);  // N's second bill
  EXPECT_TRUE(w->Frame1->isEnabled());
  EXPECT_EQ(w->labCS->text(), "0.9200");
  EXPECT_EQ(w->Text3->text(), "5");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// Only a click in the meter list shows a bill: Enter in the list leaves
// what was typed into the boxes.
TEST_F(SingleBill, EnterInTheMeterListKeepsWhatWasTyped) {
  MsgBoxScript boxes;
  frm电费单价测算* w = open();
  FlexGrid* g = w->MSFlexGrid1;
  user::clickCell(g, 2, 1);  // M: February's rates proposed, no usage
  ASSERT_EQ(w->线框[1][0]->text(), "");
  user::type(w->线框[1][0], "1234");
  ASSERT_EQ(w->线框[1][0]->text(), "1234");
  user::acting([&] { g->setFocus(Qt::MouseFocusReason); });
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(w->线框[1][0]->text(), "1234");
  EXPECT_EQ(w->线框[1][2]->text(), "1190.81");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}
