// The receipt printer window: what each caller receives, printing,
// reprinting and voiding, with the 票据 row and its lines after each step.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QTemporaryDir>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QPrinter>

#include "common/print_output.h"
#include "common/program_exit.h"
#include "common/session.h"
#include "receipts/receipt_printer_window.h"
#include "toolkit/ui/flex_grid.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/pdf_output.h"
#include "tests/support/test_database.h"
#include "tests/support/user.h"
#include "toolkit/print/output_chooser.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/clock/clock.h"

using namespace receipts;

namespace {

票据格式 layout(const QString& name, bool books, int itemLines = 3) {
  票据格式 f;
  f.部门编号 = "D01";
  f.格式名称 = name;
  f.高 = 100;
  f.宽 = 200;
  f.编号字 = books ? "QLDJ" : "QLSJ";
  f.票据管理 = books;
  f.份数 = books ? 20 : 0;
  f.线 = {{0, 10, 30, 190, 30, 2}};
  f.文字 = {{0, "收款收据", 80, 8, "黑体", 14, true}};
  for (int i = 1; i <= itemLines; ++i) {
    f.内容.push_back({0, "项目", 12, 32.0 + 8 * i, 50, i, "宋体", 9, false});
    f.内容.push_back({0, "金额", 150, 32.0 + 8 * i, 30, i, "宋体", 9, false});
  }
  f.内容.push_back({0, "付款人", 30, 20, 80, 1, "宋体", 9, false});
  f.内容.push_back({0, "票据编号", 150, 20, 40, 1, "宋体", 9, false});
  f.内容.push_back({0, "合计金额", 150, 80, 30, 1, "宋体", 9, false});
  return f;
}

前台收款数据 desk(const QString& name, int lines) {
  前台收款数据 d;
  d.票据类型 = name;
  d.收款方式 = "现金";
  d.收款日期 = QDate(2026, 3, 5);
  d.付款人 = "星河咖啡";
  d.ZH_ID = "21";
  d.开票人 = "王出纳";
  for (int i = 0; i < lines; ++i)
    d.行.push_back({{"物业费", "202603", "月", "1", "500", "500", "0.06", "28.30", "", "5001", "01", "物业服务"}, true});
  return d;
}

class ReceiptPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    清空会话();
    当前部门编号 = "D01";
    当前姓名 = "王出纳";
    当前工号 = "1002";
    数据库连接 = db;
    for (const char* name : {"frm前台收款处理", "frm内部凭证换税控发票处理", "frm大业主收款处理"}) {
      auto* w = new QWidget;
      for (const char* b : {"Command16", "Command5", "Command1"}) (new QPushButton(w))->setObjectName(b);
      callers[name] = w;
    }
    票据格式 a = layout("自编收据", false), b = layout("登记收据", true);
    保存格式(db, a);
    保存格式(db, b);
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B01', 'QLDJ')");
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D01')");
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B01')");
    for (const char* n : {"0001", "0002", "0003"})
      db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B01', ?)", {QString(n)});
  }
  void TearDown() override {
    for (auto& [name, w] : callers) delete w;
    数据库连接 = Database();
    连接字符串.clear();
    清空会话();
  }
  QPushButton* button(const QString& window, const QString& name) {
    return callers[window]->findChild<QPushButton*>(name);
  }
  // A printer opened by `tag` on the front desk's data, with its output kept.
  std::unique_ptr<frm自定义票据打印> open(const QString& tag, const 前台收款数据& d, const QString& filter = {}) {
    auto w = std::make_unique<frm自定义票据打印>();
    w->Tag = tag;
    w->setProperty("票据过滤", filter);
    w->setProperty("格式部门", "D01");
    w->查找窗口 = [this](const QString& name) -> QWidget* { return callers.count(name) ? callers[name] : nullptr; };
    w->前台数据来源 = [d] { return std::optional<前台收款数据>(d); };
    w->打印输出 = [this](const 票据页& page) {
      RecordingCanvas c;
      打印票据页(c, page);
      printed.push_back(c.texts());
      return true;
    };
    w->激活();
    return w;
  }
  int count(const QString& sql, const QVariantList& p = {}) { return int(db.scalar(sql, p).toLongLong()); }

  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  Database& db = t.db();
  std::map<QString, QWidget*> callers;
  std::vector<QStringList> printed;
};

}  // namespace

TEST_F(ReceiptPrinter, CallerProtocolAsATable) {
  struct Case {
    QString tag, window, button;
    bool print;        // print and confirm, else leave with 退出
    QString expected;  // the result button's Tag afterwards ("stale" kept)
  } cases[] = {
      {"前台收款", "frm前台收款处理", "Command16", true, "QLSJ,00000001"},
      {"前台收款", "frm前台收款处理", "Command16", false, ""},
      {"内换票处理", "frm内部凭证换税控发票处理", "Command5", false, ""},
      {"大业主收款", "frm大业主收款处理", "Command1", false, "stale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag.toStdString());
    button(c.window, c.button)->setProperty("Tag", "stale");
    MsgBoxScript boxes;
    // The large-owner window's entries are the category code and the name.
    auto w = open(c.tag, desk(c.tag == "大业主收款" ? "QLSJ 自编收据" : "自编收据", 1));
    if (c.tag == "前台收款") { EXPECT_TRUE(w->Command1->isEnabled()); }
    if (c.print) {
      boxes.expect("是否正常打印票据了？", vbYes);
      w->Command1_Click();
    } else {
      w->Command2_Click();
    }
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(button(c.window, c.button)->property("Tag").toString(), c.expected);
  }
  // An unknown caller gets an empty page and cannot print.
  auto w = open("装修处理", desk("自编收据", 1));
  EXPECT_TRUE(w->页.框.empty());
  EXPECT_FALSE(w->Command1->isEnabled());
}

// The large-owner window names the layout by the second word of its entry:
// an entry of one word names none, of three words the middle one.
TEST_F(ReceiptPrinter, TheLargeOwnerEntryNamesTheLayoutByItsSecondWord) {
  struct Case {
    const char* entry;
    bool found;
  } cases[] = {{"QLSJ 自编收据", true}, {"自编收据", false}, {"QLSJ 自编收据 另", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    MsgBoxScript boxes;
    if (!c.found) boxes.expect("没有找到自定义票据格式设置");
    auto w = open("大业主收款", desk(c.entry, 1));
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(w->格式已载入, c.found);
    EXPECT_EQ(w->Command1->isEnabled(), c.found);
  }
}

// Without a book filter the layout is looked up among the department's own
// layouts; with one by its name alone, whichever department keeps it.
TEST_F(ReceiptPrinter, TheBookFilterLooksTheLayoutUpByItsNameAlone) {
  票据格式 other = layout("外部门收据", true, 2);
  other.部门编号 = "D02";
  other.宽 = 150;
  保存格式(db, other);
  票据格式 twin = layout("自编收据", false, 1);
  twin.部门编号 = "D02";
  twin.宽 = 120;
  保存格式(db, twin);
  // A name both departments use, the other department's stored first.
  票据格式 shared = layout("共用收据", true, 1);
  shared.部门编号 = "D02";
  shared.宽 = 110;
  保存格式(db, shared);
  shared = layout("共用收据", true, 1);
  shared.宽 = 180;
  保存格式(db, shared);
  struct Case {
    const char* name;
    const char* filter;
    bool found;
    double width;
  } cases[] = {{"外部门收据", "", false, 0},
               {"外部门收据", "QLDJ 外部门收据", true, 150},
               {"自编收据", "", true, 200},
               {"共用收据", "QLDJ 共用收据", true, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.filter);
    MsgBoxScript boxes;
    if (!c.found) boxes.expect("没有找到自定义票据格式设置");
    auto w = open("前台收款", desk(c.name, 1), c.filter);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(w->格式已载入, c.found);
    if (c.found) { EXPECT_DOUBLE_EQ(w->页.宽, c.width); }
  }
}

// A renovation receipt: the layout named in the button bar's Tag, every box
// empty, 打印 enabled; a confirmed print is recorded and leaves the window
// open, handing nothing back.
TEST_F(ReceiptPrinter, TheRenovationRoadShowsTheNamedLayoutEmptyAndStaysOpen) {
  auto w = std::make_unique<frm自定义票据打印>();
  w->Tag = "装修登记";
  w->Picture3->setProperty("Tag", "自编收据");
  w->打印输出 = [](const 票据页&) { return true; };
  w->激活();
  ASSERT_FALSE(w->页.框.empty());
  for (const 页面框& b : w->页.框) EXPECT_TRUE(b.文本.isEmpty()) << b.标签.toStdString();
  ASSERT_TRUE(w->Command1->isEnabled());
  w->show();
  MsgBoxScript boxes;
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(w->isVisible());
  Query q = db.query("SELECT 票据编号, 金额, 收款方式, 开票日期 FROM 票据 WHERE 入库单编号 = 'QLSJ'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("票据编号"), "00000001");
  EXPECT_EQ(q.money("金额"), Money());
  EXPECT_EQ(q.text("收款方式"), "现金");
  EXPECT_EQ(q.date("开票日期"), Clock::today());
  // A layout that is not found: the message, and nothing can be printed.
  auto missing = std::make_unique<frm自定义票据打印>();
  missing->Tag = "装修登记";
  missing->Picture3->setProperty("Tag", "别的收据");
  boxes.expect(k未找到格式);
  missing->激活();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(missing->Command1->isEnabled());
}

// A receipt exchanged by row: the row named by the preview area's Tag holds
// the layout in column 0 and the lines side by side, eight columns each from
// column 9, up to the first empty item; the result goes to the caller's
// Command4.
TEST_F(ReceiptPrinter, TheRowExchangeRoadTakesTheLinesSideBySide) {
  QWidget caller;
  auto* grid = new FlexGrid(&caller);
  grid->setObjectName("MSFlexGrid3");
  grid->setCols(41);
  grid->setRows(3);
  grid->setTextMatrix(2, 0, "自编收据");
  const QStringList first{"物业费", "202603", "月", "1", "500", "500.00"},
      second{"水费", "202603", "吨", "10", "3.5", "35"};
  for (int k = 0; k < 6; ++k) {
    grid->setTextMatrix(2, 9 + k, first[k]);
    grid->setTextMatrix(2, 17 + k, second[k]);
  }
  grid->setTextMatrix(2, 33, "电费");  // after the empty item at 25: not a line
  auto* payer = new QLineEdit(&caller);
  payer->setObjectName("Text3(6)");
  payer->setText("星河咖啡");
  auto* result = new QPushButton(&caller);
  result->setObjectName("Command4");
  auto w = std::make_unique<frm自定义票据打印>();
  w->Tag = "调换票处理";
  w->调换票窗口 = &caller;
  w->Picture1->setProperty("Tag", "2.5");  // halves to even: row 2
  w->打印输出 = [](const 票据页&) { return true; };
  w->激活();
  ASSERT_TRUE(w->Command1->isEnabled());
  EXPECT_EQ(票据字段文本(w->页, "付款人"), std::optional<QString>("星河咖啡"));
  EXPECT_EQ(票据字段文本(w->页, "合计金额"), std::optional<QString>("535.00"));
  QStringList amounts;
  for (const 页面框& b : w->页.框)
    if (b.族 == 字段族::金额 && !b.文本.isEmpty()) amounts << b.文本;
  EXPECT_EQ(amounts, QStringList({"500.00", "35"}));
  MsgBoxScript boxes;
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(result->property("Tag").toString(), "QLSJ,00000001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'QLSJ' AND 非日常 = 1"), 2);
}

TEST_F(ReceiptPrinter, SelfNumberedPrintFailedThenReprintedAndConfirmed) {
  MsgBoxScript boxes;
  auto w = open("前台收款", desk("自编收据", 2));
  boxes.expect("是否正常打印票据了？", vbNo).expect("请确认打印机处于正常,然后按[重新打印]按钮");
  w->Command1_Click();
  EXPECT_EQ(w->Command1->text(), "重新打印");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLSJ'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'QLSJ'"), 2);
  EXPECT_EQ(button("frm前台收款处理", "Command16")->property("Tag").toString(), "");
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
  // One row, one set of lines, the same number on both sheets.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLSJ'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 2);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_TRUE(printed[0].contains("00000001"));
  EXPECT_EQ(printed[0], printed[1]);
  EXPECT_EQ(button("frm前台收款处理", "Command16")->property("Tag").toString(), "QLSJ,00000001");
  Query q = db.query("SELECT 金额, ZH_ID, 付款人, 开票日期 FROM 票据 WHERE 入库单编号 = 'QLSJ'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("金额"), Money::fromInt(1000));
  EXPECT_EQ(q.integer("ZH_ID"), 21);
  EXPECT_EQ(q.text("付款人"), "星河咖啡");
  EXPECT_EQ(q.date("开票日期"), QDate(2026, 3, 5));
}

TEST_F(ReceiptPrinter, SelfNumberedPrintGivenUpIsVoidedOnLeaving) {
  MsgBoxScript boxes;
  auto w = open("前台收款", desk("自编收据", 1));
  boxes.expect("是否正常打印票据了？", vbNo).expect("请确认打印机处于正常,然后按[重新打印]按钮");
  w->Command1_Click();
  const QString ask = "确认不再重新打印票据？\r\n如果您选择[是]，系统将自动作废该票据";
  boxes.expect(ask, vbNo);
  w->Command2_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 作废日期 IS NOT NULL"), 0);
  boxes.expect(ask, vbYes);
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  Query q = db.query("SELECT 作废原因, 作废人, 作废日期 FROM 票据 WHERE 入库单编号 = 'QLSJ'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("作废原因"), "打印失败");
  EXPECT_EQ(q.text("作废人"), "王出纳");
  EXPECT_EQ(q.date("作废日期"), Clock::today());
  EXPECT_EQ(button("frm前台收款处理", "Command16")->property("Tag").toString(), "");
}

TEST_F(ReceiptPrinter, BookModeFailedPrintVoidChooseAnotherAndConfirm) {
  MsgBoxScript boxes;
  auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  EXPECT_FALSE(w->Command1->isEnabled());  // waits for a confirmed number
  ASSERT_EQ(w->Combo1->count(), 1);
  EXPECT_EQ(w->Combo1->itemText(0), "B01 登记收据");
  ASSERT_EQ(w->Combo2->count(), 3);
  w->Command5_Click();
  ASSERT_TRUE(w->Command1->isEnabled());
  boxes.expect("是否正常打印票据了？", vbNo)
      .expect("请确认打印机处于正常，并处理作废的票据后，根据打印机上的票据编号选择票据，然后进行打印");
  w->Command1_Click();
  EXPECT_FALSE(w->Command1->isEnabled());
  // The spoilt number is filled and has its line; it stays chosen in the
  // panel, to be voided there.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001'"), 1);
  ASSERT_EQ(w->Combo2->count(), 3);
  EXPECT_EQ(w->Combo2->currentText(), "0001");
  EXPECT_TRUE(w->Command6->isVisibleTo(w.get()));
  ASSERT_TRUE(w->Command6->isEnabled());
  boxes.expect("确认要作废0001 这张单据", vbYes);
  w->Command6_Click();
  ASSERT_EQ(w->Combo2->count(), 2);
  EXPECT_EQ(w->Combo2->currentText(), "0002");
  EXPECT_EQ(db.scalar("SELECT 作废原因 FROM 票据 WHERE 票据编号 = '0001'").toString(), "打印错误");
  EXPECT_EQ(db.scalar("SELECT 作废人 FROM 票据 WHERE 票据编号 = '0001'").toString(), "1002");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001'"), 1);
  // Void 0002 (the paper jammed it too), then print on 0003.
  boxes.expect("确认要作废0002 这张单据", vbYes);
  w->Command6_Click();
  ASSERT_EQ(w->Combo2->count(), 1);
  EXPECT_EQ(db.scalar("SELECT 作废原因 FROM 票据 WHERE 票据编号 = '0002'").toString(), "打印错误");
  EXPECT_EQ(db.scalar("SELECT 作废人 FROM 票据 WHERE 票据编号 = '0002'").toString(), "1002");
  w->Command5_Click();
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(button("frm前台收款处理", "Command16")->property("Tag").toString(), "B01,0003");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0003' AND 入库单编号 = 'B01'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0003' AND 开票日期 IS NOT NULL"), 1);
}

// A book whose numbers are all issued or voided is still listed; choosing it
// leaves the number list empty and 作废票据 disabled, and choosing a book
// with free numbers again picks its first one and enables it.
TEST_F(ReceiptPrinter, ABookWithoutFreeNumbersIsListedWithAnEmptyNumberList) {
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B02', 'QLDJ')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B02')");
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期) VALUES ('B02', '0101', ?)", {QDate(2027, 3, 1)});
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 作废日期) VALUES ('B02', '0102', ?)", {QDate(2027, 3, 2)});
  MsgBoxScript boxes;
  auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  w->show();
  user::click(w->Command4);  // 票据选择 opens the book panel
  ASSERT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(1), "B02 登记收据");
  EXPECT_EQ(w->Combo2->count(), 3);
  EXPECT_TRUE(w->Command6->isEnabled());
  user::choose(w->Combo1, "B02");
  EXPECT_EQ(w->Combo2->count(), 0);
  EXPECT_FALSE(w->Command6->isEnabled());
  user::choose(w->Combo1, "B01");
  ASSERT_EQ(w->Combo2->count(), 3);
  EXPECT_EQ(w->Combo2->currentText(), "0001");
  EXPECT_TRUE(w->Command6->isEnabled());
  EXPECT_TRUE(boxes.done());
}

// The book list is the user's department's: a caller collecting for another
// department's layout still gets the books issued to (or shared with) the
// user's department, not that department's.
TEST_F(ReceiptPrinter, TheBooksListedAreThoseOfTheUsersDepartment) {
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B09', 'QLDJ')");
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L2', 'D02')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L2', 'B09')");
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B09', '0901')");
  当前部门编号 = "D02";
  MsgBoxScript boxes;
  auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");  // the layout of D01
  w->show();
  user::click(w->Command4);
  ASSERT_EQ(w->Combo1->count(), 1);
  EXPECT_EQ(w->Combo1->itemText(0), "B09 登记收据");
  ASSERT_EQ(w->Combo2->count(), 1);
  EXPECT_EQ(w->Combo2->currentText(), "0901");
  EXPECT_TRUE(boxes.done());
}

// The paper came out blank and still shows the spoilt number: chosen again
// and confirmed, the next print records the same number once more, with one
// set of lines, and hands it back.
TEST_F(ReceiptPrinter, BookModeFailedPrintReprintedOnTheSameNumber) {
  MsgBoxScript boxes;
  auto w = open("前台收款", desk("登记收据", 2), "QLDJ 登记收据");
  w->Command5_Click();
  boxes.expect("是否正常打印票据了？", vbNo)
      .expect("请确认打印机处于正常，并处理作废的票据后，根据打印机上的票据编号选择票据，然后进行打印");
  w->Command1_Click();
  ASSERT_EQ(w->Combo2->currentText(), "0001");
  w->Command5_Click();
  ASSERT_TRUE(w->Command1->isEnabled());
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(button("frm前台收款处理", "Command16")->property("Tag").toString(), "B01,0001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001' AND 入库单编号 = 'B01'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 1);
  EXPECT_EQ(printed.size(), 2u);
}

// Two spoilt prints on two numbers, then the first number chosen again: it
// is printed on once more and handed back; the second keeps its filled row.
TEST_F(ReceiptPrinter, BookModeEarlierSpoiltNumberChosenAgainIsPrintedOn) {
  MsgBoxScript boxes;
  auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  const QString spoilt = "请确认打印机处于正常，并处理作废的票据后，根据打印机上的票据编号选择票据，然后进行打印";
  w->Command5->click();
  boxes.expect("是否正常打印票据了？", vbNo).expect(spoilt);
  w->Command1->click();
  ASSERT_TRUE(w->Command6->isEnabled());
  w->Combo2->setCurrentIndex(w->Combo2->findText("0002"));
  w->Command5->click();
  boxes.expect("是否正常打印票据了？", vbNo).expect(spoilt);
  w->Command1->click();
  w->Combo2->setCurrentIndex(w->Combo2->findText("0001"));
  w->Command5->click();
  ASSERT_TRUE(w->Command1->isEnabled());
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command1->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(button("frm前台收款处理", "Command16")->property("Tag").toString(), "B01,0001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0002'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL AND 作废日期 IS NULL"), 2);
  EXPECT_EQ(printed.size(), 3u);
}

// Another print's number stays refused: a second window cannot fill the
// number the first one recorded.
TEST_F(ReceiptPrinter, BookModeNumberRecordedByAnotherPrintIsRefused) {
  MsgBoxScript boxes;
  auto first = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  auto second = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  ASSERT_EQ(second->Combo2->currentText(), "0001");
  first->Command5_Click();
  boxes.expect("是否正常打印票据了？", vbNo)
      .expect("请确认打印机处于正常，并处理作废的票据后，根据打印机上的票据编号选择票据，然后进行打印");
  first->Command1_Click();
  second->Command5_Click();
  boxes.expect("票据编号0001已被使用或作废，请重新选择票据编号");
  second->Command1_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(button("frm前台收款处理", "Command16")->property("Tag").toString(), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001'"), 1);
}

TEST_F(ReceiptPrinter, AVoidWhileTheServerIsUnreachableTellsTheCashierToNoteTheNumberAndEnds) {
  struct Case {
    const char* name;
    int backAt;  // the re-open that brings the server back; 0: it stays away
    int reopens, exits;
    bool voided;
  };
  const std::vector<Case> cases = {
      {"the server stays away", 0, 2, 1, false},
      {"the server is back at the first re-open", 1, 1, 0, true},
      {"the server is back at the second re-open", 2, 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("UPDATE 票据 SET 作废日期 = NULL, 作废原因 = NULL, 作废人 = NULL");
    数据库连接 = db;
    auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
    ASSERT_EQ(w->Combo2->count(), 3);
    int reopens = 0, exits = 0;
    w->重新连接 = [&] {
      if (++reopens == c.backAt) 数据库连接 = db;
    };
    设置程序退出处理([&] { ++exits; });
    数据库连接 = Database();  // the connection is gone
    MsgBoxScript boxes;
    boxes.expect("确认要作废0001 这张单据", vbYes);
    if (!c.voided)
      boxes.expect("由于无法登录服务器，收款数据将不能保存。\n请记住本票据的编号，等本系统恢复运行后作废该票据，切记！", vbOK)
          .expect("【提醒】本系统将自动退出！等服务器或网络正常后再使用本系统。", vbOK);
    w->Command6_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    设置程序退出处理(nullptr);
    EXPECT_EQ(reopens, c.reopens);
    EXPECT_EQ(exits, c.exits);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 作废日期 IS NOT NULL"), c.voided ? 1 : 0);
    if (c.voided) {
      EXPECT_EQ(w->Combo2->count(), 2);
    }
  }
}

// Without a stand-in, a void after a lost connection opens the process-wide
// connection again from the stored connection string: the second try voids
// the number, nothing is said, and statements no longer have a time-out.
TEST_F(ReceiptPrinter, AVoidAfterALostConnectionOpensTheConnectionAgainAndVoids) {
  auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  ASSERT_EQ(w->Combo2->count(), 3);
  连接字符串 = t.connectionString();
  int exits = 0;
  设置程序退出处理([&] { ++exits; });
  数据库连接 = Database();  // the connection is gone
  MsgBoxScript boxes;
  boxes.expect("确认要作废0001 这张单据", vbYes);
  w->Command6_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  设置程序退出处理(nullptr);
  EXPECT_EQ(exits, 0);
  ASSERT_TRUE(数据库连接.isOpen());
  EXPECT_EQ(数据库连接.statementTimeout(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0001' AND 作废原因 = '打印错误'"), 1);
  EXPECT_EQ(w->Combo2->count(), 2);
}

// A re-open that cannot reach the database says why each time; after the
// third try the cashier is told to note the number and the program ends.
TEST_F(ReceiptPrinter, AVoidWhoseReopenFailsSaysWhyAndEndsAfterTheThirdTry) {
  auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  ASSERT_EQ(w->Combo2->count(), 3);
  连接字符串 = "Provider=PostgreSQL;Data Source='127.0.0.1:1'";
  int exits = 0;
  设置程序退出处理([&] { ++exits; });
  数据库连接 = Database();
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  boxes.expect("确认要作废0001 这张单据", vbYes);
  w->Command6_Click();
  设置程序退出处理(nullptr);
  EXPECT_EQ(exits, 1);
  const QStringList texts = boxes.texts();
  ASSERT_EQ(texts.size(), 5) << texts.join("|").toStdString();
  // Two failed re-opens, each with its description and no title of its own.
  for (size_t i : {1u, 2u}) {
    EXPECT_FALSE(texts[int(i)].isEmpty());
    EXPECT_FALSE(texts[int(i)].startsWith("由于无法登录服务器"));
    EXPECT_EQ(boxes.calls()[i].icon(), 0);
    EXPECT_EQ(boxes.calls()[i].title, boxes.calls()[3].title);
  }
  EXPECT_TRUE(texts[3].startsWith("由于无法登录服务器"));
  EXPECT_TRUE(texts[4].startsWith("【提醒】本系统将自动退出"));
  EXPECT_FALSE(数据库连接.isOpen());
  数据库连接 = db;
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 作废日期 IS NOT NULL"), 0);
}

TEST_F(ReceiptPrinter, AVoidRefusedByTheDatabaseShowsItsDescriptionAndKeepsTheNumber) {
  if (TestDatabase::postgres()) GTEST_SKIP() << "uses a connection-local SQLite trigger";
  auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  ASSERT_EQ(w->Combo2->count(), 3);
  db.exec("CREATE TEMP TRIGGER 拒作废 BEFORE UPDATE ON 票据 BEGIN SELECT RAISE(ABORT, '作废被拒绝'); END");
  MsgBoxScript boxes;
  boxes.expect("确认要作废0001 这张单据", vbYes).expect("作废被拒绝", vbOK);
  w->Command6_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  db.exec("DROP TRIGGER 拒作废");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 作废日期 IS NOT NULL"), 0);
  EXPECT_EQ(w->Combo2->count(), 3);
}

// The numbers of a book chosen in the panel are read before the list is
// emptied: a read that fails says why and leaves the numbers shown.
TEST_F(ReceiptPrinter, AFailedNumberReadKeepsTheNumbersShown) {
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B02', 'QLDJ')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B02')");
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B02', '0101')");
  auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  w->show();
  user::click(w->Command4);
  ASSERT_EQ(w->Combo1->count(), 2);
  ASSERT_EQ(w->Combo2->count(), 3);
  MsgBoxScript boxes;
  // The next read of the numbers finds no such column.
  db.exec("ALTER TABLE 票据 RENAME COLUMN 作废日期 TO 作废日期旧");
  boxes.expectStartingWith("", vbOK);
  user::choose(w->Combo1, "B02");
  db.exec("ALTER TABLE 票据 RENAME COLUMN 作废日期旧 TO 作废日期");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w->Combo2->count(), 3);
  EXPECT_EQ(w->Combo2->itemText(0), "0001");
  // Read again, the chosen book's numbers replace them.
  user::choose(w->Combo1, "B02");
  ASSERT_EQ(w->Combo2->count(), 1);
  EXPECT_EQ(w->Combo2->itemText(0), "0101");
}

TEST_F(ReceiptPrinter, ANumberVoidedMeanwhileKeepsItsVoidAndLeavesTheList) {
  auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
  ASSERT_EQ(w->Combo2->count(), 3);
  db.exec("UPDATE 票据 SET 作废日期 = '2027-03-30', 作废原因 = '撕毁', 作废人 = '0009' WHERE 票据编号 = '0001'");
  MsgBoxScript boxes;
  boxes.expect("确认要作废0001 这张单据", vbYes);
  w->Command6_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(db.scalar("SELECT 作废原因 FROM 票据 WHERE 票据编号 = '0001'").toString(), "撕毁");
  EXPECT_EQ(db.scalar("SELECT 作废人 FROM 票据 WHERE 票据编号 = '0001'").toString(), "0009");
  EXPECT_EQ(w->Combo2->count(), 2);
}

TEST_F(ReceiptPrinter, RefusalsLeavePrintDisabled) {
  {
    MsgBoxScript boxes;
    boxes.expect(k行数不足);
    auto w = open("前台收款", desk("自编收据", 4));
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(boxes.done());
  }
  {
    MsgBoxScript boxes;
    boxes.expect(k未找到格式);
    auto w = open("前台收款", desk("别的收据", 1));
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(w->页.框.empty());
  }
  {
    MsgBoxScript boxes;
    boxes.expect(k行数不足);
    auto w = open("前台收款", desk("登记收据", 4), "QLDJ 登记收据");
    w->Command5_Click();
    EXPECT_FALSE(w->Command1->isEnabled());  // also after 确定
    EXPECT_TRUE(boxes.done());
  }
  {
    MsgBoxScript boxes;
    auto w = open("前台收款", desk("登记收据", 1), "QLDJ 登记收据");
    while (w->Combo2->count() > 0) w->Combo2->removeItem(0);
    boxes.expect("请确定票据编号");
    w->Command5_Click();
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(boxes.done());
  }
}

// The page is placed when the window shows: centred where it fits, at the
// edge with the bar from 0 where it does not, the bar reaching as far as the
// page is wider than the area; a resize moves neither.
TEST_F(ReceiptPrinter, ThePageKeepsItsPlaceWhenTheWindowIsResized) {
  票据格式 wide = layout("宽收据", false);
  wide.宽 = 400;
  保存格式(db, wide);
  struct Case {
    const char* name;
    bool fits;
  } cases[] = {{"自编收据", true}, {"宽收据", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = open("前台收款", desk(c.name, 1));
    w->resize(1000, 560);
    w->show();
    QApplication::processEvents();
    // 合计金额 is right-aligned by the loader, on screen as on paper.
    auto* total = w->Picture2->findChild<QLineEdit*>("Text1(合计金额)");
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->alignment() & Qt::AlignRight);
    auto* payer = w->Picture2->findChild<QLineEdit*>("Text1(付款人)");
    ASSERT_NE(payer, nullptr);
    EXPECT_TRUE(payer->alignment() & Qt::AlignLeft);
    const int inner = w->Picture1->width() - 2 * w->Picture1->frameWidth();
    const int page = w->Picture2->width();
    if (c.fits) {
      EXPECT_EQ(w->Picture2->x(), (inner - page) / 2);
      EXPECT_FALSE(w->Picture1->horizontalScrollBar()->isEnabled());
      EXPECT_EQ(w->Picture1->horizontalScrollBar()->maximum(), 0);
    } else {
      EXPECT_EQ(w->Picture2->x(), 0);
      EXPECT_TRUE(w->Picture1->horizontalScrollBar()->isEnabled());
      // As far as the page is wider than the area's inner width.
      EXPECT_EQ(w->Picture1->horizontalScrollBar()->maximum(), page - inner);
      EXPECT_EQ(w->Picture1->horizontalScrollBar()->value(), 0);
    }
    const QPoint at = w->Picture2->mapTo(w->Picture1->viewport(), QPoint(0, 0));
    w->resize(1200, 600);
    QApplication::processEvents();
    EXPECT_EQ(w->Picture2->mapTo(w->Picture1->viewport(), QPoint(0, 0)), at);
  }
}

TEST(ReceiptPreviewPage, ThePaperIsWhiteInsideTheDarkScrollArea) {
  QScrollArea area;
  area.setBackgroundRole(QPalette::Dark);
  auto* page = new 票据预览页;
  page->resize(200, 100);
  area.setWidget(page);
  const QImage img = page->grab().toImage();
  EXPECT_EQ(QColor(img.pixel(100, 50)), QColor(Qt::white));
}

// On a workstation without a printer the receipt goes to a PDF file through
// the output chooser, and the receipt is recorded on its number.
TEST_F(ReceiptPrinter, WithoutAPrinterTheReceiptIsWrittenToPdf) {
  QTemporaryDir dir;
  PdfWithoutPrinter pdf(dir.filePath("票据.pdf"));
  auto w = std::make_unique<frm自定义票据打印>();
  w->Tag = "前台收款";
  w->setProperty("格式部门", "D01");
  w->查找窗口 = [this](const QString& name) -> QWidget* { return callers.count(name) ? callers[name] : nullptr; };
  const 前台收款数据 d = desk("自编收据", 2);
  w->前台数据来源 = [d] { return std::optional<前台收款数据>(d); };
  w->激活();
  ASSERT_TRUE(w->Command1->isEnabled());
  MsgBoxScript boxes;
  boxes.expect("是否正常打印票据了？", vbYes);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(pdf.asked.size(), 1u);
  EXPECT_TRUE(pdf.asked[0].printers.isEmpty());
  EXPECT_EQ(pdf.asked[0].suggestedFile, "票据00000001.pdf");
  const QByteArray bytes = pdf.written();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(pdfPageCount(bytes), 1);
  EXPECT_EQ(button("frm前台收款处理", "Command16")->property("Tag").toString(), "QLSJ,00000001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'QLSJ' AND 票据编号 = '00000001'"), 1);
}

// On the printer the receipt goes out as 选择打印机 set the printer up: the
// print asks no print dialog of its own before the question whether the
// receipt came out.
TEST_F(ReceiptPrinter, ThePrinterRoadPrintsWithoutAPrintDialog) {
  QTemporaryDir dir;
  const QString file = dir.filePath("printer.pdf");
  // Everything set up here is put back however the test ends.
  struct Restore {
    ~Restore() {
      print_output::setDialogRunner(nullptr);
      print_output::currentPrinter().setOutputFormat(QPrinter::NativeFormat);
      output_chooser::setResponder(nullptr);
      output_chooser::setPrinterLookup(nullptr);
    }
  } restore;
  output_chooser::setPrinterLookup([] { return QStringList{"前台打印机"}; });
  output_chooser::setResponder([](const output_chooser::Request&) { return output_chooser::Output::Printer; });
  QPrinter& printer = print_output::currentPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  int dialogs = 0;
  print_output::setDialogRunner([&](QDialog&) {
    ++dialogs;
    return int(QDialog::Rejected);
  });
  // A confirmed print closes the window, which then goes.
  QPointer<frm自定义票据打印> w = new frm自定义票据打印;
  w->Tag = "前台收款";
  w->setProperty("格式部门", "D01");
  w->查找窗口 = [this](const QString& name) -> QWidget* { return callers.count(name) ? callers[name] : nullptr; };
  const 前台收款数据 d = desk("自编收据", 2);
  w->前台数据来源 = [d] { return std::optional<前台收款数据>(d); };
  w->激活();
  w->show();
  QApplication::processEvents();
  MsgBoxScript boxes;
  boxes.expect("是否正常打印票据了？", vbYes);
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(dialogs, 0);
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdfPageCount(out.readAll()), 1);
  EXPECT_EQ(button("frm前台收款处理", "Command16")->property("Tag").toString(), "QLSJ,00000001");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete w.data();
}

// The label names the printer in use: "所选打印机：" when the window is
// loaded, "选择打印机：" after 选择打印机, also when the choice was cancelled,
// which leaves the printer as it was.
TEST_F(ReceiptPrinter, ThePrinterLabelAfterLoadingAndAfterACancelledChoice) {
  struct Restore {
    ~Restore() { print_output::setDialogRunner(nullptr); }
  } restore;
  auto w = std::make_unique<frm自定义票据打印>();
  w->Tag = "前台收款";
  w->setProperty("格式部门", "D01");
  w->查找窗口 = [this](const QString& name) -> QWidget* { return callers.count(name) ? callers[name] : nullptr; };
  const 前台收款数据 d = desk("自编收据", 1);
  w->前台数据来源 = [d] { return std::optional<前台收款数据>(d); };
  w->Form_Load();  // as the window registry loads it
  const QString before = print_output::currentPrinter().printerName();
  EXPECT_EQ(w->Label2->text(), "所选打印机：" + before);
  EXPECT_TRUE(w->Command1->isEnabled());
  int dialogs = 0;
  print_output::setDialogRunner([&](QDialog&) {
    ++dialogs;
    return int(QDialog::Rejected);
  });
  w->show();
  QApplication::processEvents();
  user::click(w->Command3);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(print_output::currentPrinter().printerName(), before);
  EXPECT_EQ(w->Label2->text(), "选择打印机：" + before);
}
