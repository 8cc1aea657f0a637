#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFontMetrics>
#include <QTimer>
#include <memory>

#include "app/catalog.h"
#include "output/excel_export_window.h"
#include "output/output.h"
#include "tests/support/books_check.h"
#include "reports/charge_item_tree.h"
#include "reports/reminders/contract_expiry.h"
#include "reports/reminders/contract_expiry_window.h"
#include "reports/reminders/overdue_receivables.h"
#include "reports/reminders/overdue_receivables_window.h"
#include "reports/reminders/reminder_settings.h"
#include "reports/reminders/reminder_settings_window.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/window_registry.h"

using namespace reports;
using namespace report_fixture;

namespace {
// What a list hands to the grid-to-Excel dialog when its button is pressed:
// read from the dialog while it is open, then the dialog is closed.
struct Excel交接 {
  bool modal = false;
  QString title, sheet, tag;
  const FlexGrid* grid = nullptr;
  QStringList headings, ticks;
};
Excel交接 按下输出(QPushButton* button) {
  if (!windowRegistry().has("frmToExcel")) output::register_windows(windowRegistry());
  Excel交接 got;
  QTimer::singleShot(0, [&] {
    auto* x = dynamic_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
    if (!x) return;
    got.modal = QApplication::activeModalWidget() != nullptr;
    got.title = x->Text1[1]->text();
    got.sheet = x->Text1[2]->text();
    got.tag = x->Tag;
    got.grid = x->Grid;
    for (int c = 0; c < x->Grid1->Cols(); ++c) {
      got.headings << x->Grid1->TextMatrix(0, c);
      got.ticks << x->Grid1->TextMatrix(1, c);
    }
    x->close();
  });
  user::click(button);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed dialog goes
  return got;
}
// The cells of a grid's data rows that carry the shade, as "row,col".
QStringList 阴影格(const FlexGrid& g, int rows) {
  QStringList out;
  for (int r = 1; r <= rows; ++r)
    for (int c = 0; c < g.Cols(); ++c)
      if (g.CellBackColor(r, c) == QColor(0xE0, 0xE0, 0xE0)) out << QString("%1,%2").arg(r).arg(c);
  return out;
}
QStringList 偶数行自(int rows, int fromCol, int cols) {
  QStringList out;
  for (int r = 2; r <= rows; r += 2)
    for (int c = fromCol; c < cols; ++c) out << QString("%1,%2").arg(r).arg(c);
  return out;
}
}  // namespace

TEST(ReminderSwitches, InsertThenUpdateOneRowAndSaveTheLeadingNumber) {
  TestDatabase t;
  登录测试用户();
  当前岗位代号 = "P1";
  数据库连接 = t.db();
  Frm合同提醒设置 w;
  w.Form_Load();
  EXPECT_EQ(w.Text1->text(), "0");
  EXPECT_FALSE(w.Check3->isChecked());
  {
    MsgBoxScript boxes;
    boxes.expect("保存成功!", vbOK, "提示").expect("修改成功!", vbOK, "提示");
    w.Text1->setText("15");
    w.Check3->setChecked(true);
    w.Command1_Click();
    w.Text1->setText("30");
    w.Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 合同提醒设置").toInt(), 1);
  const auto saved = 读取合同提醒设置(t.db(), "D01", "P1");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->提前天数, Money::fromInt(30));
  EXPECT_TRUE(saved->启用提醒);
  // The days box is free text: the number at its start is saved, decimals
  // included, 0 when it does not begin with one, and no text is refused.
  w.Text1->setText("12345678");
  EXPECT_EQ(w.Text1->text(), "12345678");
  const std::pair<QString, QString> typed[] = {
      {"15天", "15"},   {"", "0"},   {"天15", "0"}, {"-3", "-3"}, {" 7", "7"},        {"1.5", "1.5"},
      {"2.5天", "2.5"}, {"3.", "3"}, {"+4", "4"},   {".5", "0.5"}, {"-.25天", "-0.25"}, {".", "0"}, {"-", "0"},
      {"12345", "12345"}, {"12345678901天", "12345678901"}};
  for (const auto& [text, days] : typed) {
    MsgBoxScript boxes;
    boxes.expect("修改成功!", vbOK, "提示");
    w.Text1->setText(text);
    w.Command1_Click();
    EXPECT_TRUE(boxes.done()) << text.toStdString();
    EXPECT_EQ(读取合同提醒设置(t.db(), "D01", "P1")->提前天数.toPlainString(), days) << text.toStdString();
  }
  // A number beyond what the days column holds is an overflow: the save
  // stops in the error box and the stored days stay as they were.
  {
    MsgBoxScript boxes;
    boxes.expect("溢出", vbOK, "提示");
    w.show();
    user::type(w.Text1, "99999999999999999999");
    user::click(w.Command1);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(读取合同提醒设置(t.db(), "D01", "P1")->提前天数.toPlainString(), "12345678901");
  }
  // The box shows the stored number as it stands.
  {
    MsgBoxScript boxes;
    boxes.expect("修改成功!", vbOK, "提示");
    w.Text1->setText("1.5");
    w.Command1_Click();
  }
  Frm合同提醒设置 reopened;
  reopened.Form_Load();
  EXPECT_EQ(reopened.Text1->text(), "1.5");
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 合同提醒设置").toInt(), 1);
  {
    MsgBoxScript boxes;
    boxes.expect("保存成功!", vbOK, "提示").expect("修改成功!", vbOK, "提示");
    w.Check1->setChecked(true);
    w.Command3_Click();
    w.Check1->setChecked(false);
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(读取欠费提醒设置(t.db(), "D01", "P1"), std::optional<bool>(false));
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 欠费提醒设置").toInt(), 1);
  // A NULL days value stops the loading at the contract row: the days box
  // stays empty and neither switch is ticked, though both rows say yes.
  t.db().exec("UPDATE 合同提醒设置 SET 提前天数 = NULL, 启用提醒 = 1");
  t.db().exec("UPDATE 欠费提醒设置 SET 启用提醒 = 1");
  Frm合同提醒设置 again;
  {
    MsgBoxScript boxes;
    boxes.expect("94 无效使用 Null", vbOK, 程序名());
    again.Form_Load();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(again.Text1->text(), "");
  EXPECT_FALSE(again.Check3->isChecked());
  EXPECT_FALSE(again.Check1->isChecked());
  数据库连接 = Database();
}

// Two workstations save the switches of the same post at once, again and
// again on an empty table: the one-statement upsert leaves exactly one row
// holding one side's values, and neither side sees an engine error.
TEST(ReminderSwitches, TwoWorkstationsSavingTheSamePostAtOnce) {
  TestDatabase t;
  for (int round = 0; round < 10; ++round) {
    t.db().exec("DELETE FROM 合同提醒设置");
    t.db().exec("DELETE FROM 欠费提醒设置");
    const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
      const bool a = side == "A";
      保存合同提醒设置(db, "D01", "P1", Money::fromInt(a ? 15 : 30), a);
      保存欠费提醒设置(db, "D01", "P1", a);
    });
    ASSERT_TRUE(errors.isEmpty()) << round << ": " << errors.join("\n").toStdString();
    EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 合同提醒设置").toInt(), 1) << round;
    EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 欠费提醒设置").toInt(), 1) << round;
    // The row is one side's save, never a mix of both.
    const auto saved = 读取合同提醒设置(t.db(), "D01", "P1");
    ASSERT_TRUE(saved) << round;
    EXPECT_TRUE((saved->提前天数 == Money::fromInt(15) && saved->启用提醒) ||
                (saved->提前天数 == Money::fromInt(30) && !saved->启用提醒))
        << round;
    EXPECT_TRUE(读取欠费提醒设置(t.db(), "D01", "P1").has_value()) << round;
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

namespace {
class Expiry : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    office(db, "02", "晴廊广场");
    a = building(db, "01", "A", "中心A座");
    c = building(db, "02", "C", "广场C座");
    auto day = [&](int d) { return QVariant(QDateTime(today.addDays(d), QTime(0, 0))); };
    contract(db, "SOON", "甲", "01", {unit(db, a, "101")}, day(-300), day(10));
    contract(db, "ENDED", "乙", "01", {unit(db, a, "102")}, day(-300), day(-20));
    contract(db, "STOPPED", "丙", "01", {unit(db, a, "103")}, day(-300), day(5), day(-1));
    contract(db, "LATER", "丁", "01", {unit(db, a, "104")}, day(-300), day(31));
    contract(db, "EDGE", "戊", "01", {unit(db, a, "105")}, day(-300), day(30));
    contract(db, "TWO", "己", "01", {unit(db, a, "106"), unit(db, c, "301")}, day(-300), day(3));
  }
  QStringList listed(到期条件 cond) {
    cond.今天 = today;
    QStringList out;
    for (const 到期合同行& r : 查询到期合同(t.db(), cond)) out << r.管理处代号 + ":" + r.合同编号;
    return out;
  }
  // The window loaded for the test user and shown, every building ticked.
  std::unique_ptr<frm合同到期提醒> opened() {
    登录测试用户();
    数据库连接 = t.db();
    auto w = std::make_unique<frm合同到期提醒>();
    w->resize(1000, 600);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->Form_Load();
    user::click(w->Check1);  // unticks every node
    user::click(w->Check1);  // ticks every node
    return w;
  }
  // The days typed into the days box and 统计 pressed.
  static void listFor(frm合同到期提醒& w, const QString& days) {
    user::type(w.Text1[0], days);
    user::click(w.Command1);
  }
  static QStringList contracts(const frm合同到期提醒& w) {
    QStringList out;
    for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r) out << w.MSFlexGrid1->TextMatrix(r, 3);
    return out;
  }
  // Each days text is refused with "天数输入有误!" and leaves the list empty.
  static void refused(frm合同到期提醒& w, const QStringList& texts) {
    for (const QString& bad : texts) {
      MsgBoxScript boxes;
      boxes.expect("天数输入有误!", vbOK);
      listFor(w, bad);
      EXPECT_TRUE(boxes.done()) << bad.toStdString();
      EXPECT_EQ(w.MSFlexGrid1->Rows(), 1) << bad.toStdString();
    }
  }
  void TearDown() override { 数据库连接 = Database(); }
  TestDatabase t;
  qint64 a = 0, c = 0;
  const QDate today = QDate(2025, 6, 15);
};
}  // namespace

TEST_F(Expiry, DaysAheadAndDateRange) {
  到期条件 cond;
  cond.楼宇 = {QString::number(a), QString::number(c)};
  cond.提前天数 = 30;
  // Ended but running contracts are listed, terminated ones never; one row per
  // office for a contract in two offices' buildings.
  EXPECT_EQ(listed(cond), QStringList({"01:ENDED", "01:TWO", "01:EDGE", "01:SOON", "02:TWO"}));
  cond.提前天数.reset();
  cond.起始日期 = today.addDays(3);
  cond.截止日期 = today.addDays(10);
  EXPECT_EQ(listed(cond), QStringList({"01:TWO", "01:SOON", "02:TWO"}));  // both bounds included
  cond.起始日期 = today.addDays(4);
  cond.截止日期 = today.addDays(9);
  EXPECT_TRUE(listed(cond).isEmpty());
  cond.楼宇 = {QString::number(c)};
  cond.起始日期 = today;
  cond.截止日期 = today.addDays(100);
  EXPECT_EQ(listed(cond), QStringList({"02:TWO"}));
  cond.楼宇.clear();
  EXPECT_TRUE(listed(cond).isEmpty());
}

TEST_F(Expiry, TheTreeHoldsTheScopeOrTheFirstOfficeAlone) {
  登录测试用户();
  数据库连接 = t.db();
  {
    frm合同到期提醒 w;
    w.Form_Load();
    ASSERT_EQ(w.TreeView2->topLevelItemCount(), 2);
    EXPECT_EQ(w.TreeView2->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(w.TreeView2->topLevelItem(1)->childCount(), 1);
  }
  t.db().exec("DELETE FROM 楼域范围设置");
  {
    frm合同到期提醒 w;
    w.Form_Load();
    ASSERT_EQ(w.TreeView2->topLevelItemCount(), 1);
    EXPECT_EQ(w.TreeView2->topLevelItem(0)->text(0), "01 晴廊中心");
    EXPECT_EQ(w.TreeView2->topLevelItem(0)->childCount(), 0);
  }
  数据库连接 = Database();
}

// The tree starts 380 twips below the window's top and grows with the
// window; the panel with the days box, the date range and the buttons sits
// right below it down to the status bar; the list's caption and the list
// fill the width beside the tree, the list ending 50 twips above the bar.
TEST_F(Expiry, ResizeKeepsTheTreeThePanelAndTheListInPlace) {
  auto w = opened();
  QWidget* panel = w->findChild<QWidget*>("Picture1");
  ASSERT_NE(panel, nullptr);
  for (const QSize size : {QSize(1000, 600), QSize(1300, 800)}) {
    w->resize(size);
    QApplication::processEvents();
    const QWidget* body = w->body();
    const QRect tree = w->TreeView2->geometry();
    EXPECT_EQ(tree.top(), 380 / 15) << size.height();
    EXPECT_EQ(panel->geometry().top(), tree.bottom() + 1) << size.height();
    EXPECT_EQ(panel->geometry().bottom(), body->height() - 1) << size.height();
    for (QWidget* c : std::initializer_list<QWidget*>{w->Text1[0], w->DTPicker1, w->DTPicker2, w->Command1})
      EXPECT_TRUE(panel->isAncestorOf(c)) << c->objectName().toStdString();
    const QRect grid = w->MSFlexGrid1->geometry();
    EXPECT_EQ(grid.left(), tree.right() + 1) << size.width();
    EXPECT_EQ(grid.right(), body->width() - 1) << size.width();
    EXPECT_EQ(grid.top(), w->Label5->geometry().bottom() + 1) << size.height();
    EXPECT_EQ(grid.bottom(), body->height() - 1 - 50 / 15) << size.height();
  }
  saveScreenshot(w.get(), "contract_expiry");
}

// Rows 2, 4, … are shaded from column 2 on, the other rows and columns 0
// and 1 not; the Excel sub-title shows the months of the two date pickers,
// also for a list made with the days box, and every column is offered.
TEST_F(Expiry, EvenRowsShadedAndTheExcelHandOver) {
  FixedClock clock(today);
  auto w = opened();
  listFor(*w, "30");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 6);
  EXPECT_EQ(阴影格(*w->MSFlexGrid1, 5), 偶数行自(5, 2, 6));
  w->DTPicker2->setDate(QDate(2025, 8, 3));
  const Excel交接 x = 按下输出(w->Command2);
  EXPECT_TRUE(x.modal);
  EXPECT_EQ(x.title, "合同到期清单");
  EXPECT_EQ(x.sheet, "合同到期清单");
  EXPECT_EQ(x.tag, "统计年月：202506--202508");
  EXPECT_EQ(x.grid, w->MSFlexGrid1);
  QStringList headings;
  for (int c = 0; c < w->MSFlexGrid1->Cols(); ++c) headings << w->MSFlexGrid1->TextMatrix(0, c);
  EXPECT_EQ(headings.size(), 6);
  EXPECT_EQ(x.headings, headings);
  EXPECT_EQ(x.ticks, QStringList(6, "√"));
}

// The days box takes any count whose end date stays in the calendar's
// four-digit years; 0, a text without a number at its start (blanks alone
// too: only an empty box means the date range), and a count beyond the year
// 9999 are refused and the list stays empty.
TEST_F(Expiry, DaysBoxCountsAndRefusals) {
  FixedClock clock(today);
  auto w = opened();
  listFor(*w, "50000");
  EXPECT_EQ(contracts(*w), QStringList({"LATER", "ENDED", "TWO", "EDGE", "SOON", "TWO"}));
  listFor(*w, "-20");
  EXPECT_EQ(contracts(*w), QStringList({"ENDED"}));
  refused(*w, {"0", "天30", "  ", "3000000"});
}

// A days count with a fraction moves the end of the range within a day:
// the stored end dates are whole days, so 0.5 lists those ending by today
// and -0.5 those ending by yesterday; only a count that is 0 is refused.
TEST_F(Expiry, DaysCountWithAFraction) {
  FixedClock clock(today);
  auto day = [&](int d) { return QVariant(QDateTime(today.addDays(d), QTime(0, 0))); };
  contract(t.db(), "TODAY", "庚", "01", {unit(t.db(), a, "107")}, day(-300), day(0));
  contract(t.db(), "YDAY", "辛", "01", {unit(t.db(), a, "108")}, day(-300), day(-1));
  auto w = opened();
  struct Case {
    const char* days;
    QStringList listed;
  };
  const Case cases[] = {
      {"0.5", {"ENDED", "TODAY", "YDAY"}},
      {".5", {"ENDED", "TODAY", "YDAY"}},
      {"-0.5", {"ENDED", "YDAY"}},
      {"-1", {"ENDED", "YDAY"}},
      {"1.9", {"ENDED", "TODAY", "YDAY"}},
      {"3.5天", {"ENDED", "TODAY", "TWO", "TWO", "YDAY"}},
      {" -19.5", {"ENDED"}},
  };
  for (const Case& k : cases) {
    MsgBoxScript boxes;
    listFor(*w, k.days);
    EXPECT_TRUE(boxes.calls().empty()) << k.days;
    QStringList listed = contracts(*w);
    listed.sort();
    EXPECT_EQ(listed, k.listed) << k.days;
  }
  refused(*w, {"0.0", "-0", ".", "-.00天"});
}

// A column widens only for a row whose text is wider than the column, and
// then to the text and 150 twips: a customer just narrower than its column
// leaves it as it was, a wider one widens it.
TEST_F(Expiry, AColumnWidensOnlyForATextWiderThanIt) {
  FixedClock clock(today);
  const QFont font = frm合同到期提醒().MSFlexGrid1->font();
  const QFontMetrics fm(font);
  const int initial = [&] {
    frm合同到期提醒 probe;
    return probe.MSFlexGrid1->ColWidth(4);
  }();
  // A name that fills the column to within a few pixels, without passing it.
  QString justUnder;
  while (fm.horizontalAdvance(justUnder + "i") * FlexGrid::kTwipsPerPixel <= initial) justUnder += "i";
  ASSERT_GT((fm.horizontalAdvance(justUnder) + 6) * FlexGrid::kTwipsPerPixel, initial);
  const QString wider = justUnder + "甲甲甲";
  auto day = [&](int d) { return QVariant(QDateTime(today.addDays(d), QTime(0, 0))); };
  t.db().exec("DELETE FROM 合同单元信息");
  contract(t.db(), "NARROW", justUnder, "01", {unit(t.db(), a, "201")}, day(-300), day(1));
  auto w = opened();
  listFor(*w, "3");
  ASSERT_EQ(contracts(*w), QStringList({"NARROW"}));
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(4), initial);

  contract(t.db(), "WIDE", wider, "01", {unit(t.db(), a, "202")}, day(-300), day(2));
  listFor(*w, "3");
  ASSERT_EQ(contracts(*w), QStringList({"NARROW", "WIDE"}));
  const int expected = (fm.horizontalAdvance(wider) * FlexGrid::kTwipsPerPixel + 150) / FlexGrid::kTwipsPerPixel *
                       FlexGrid::kTwipsPerPixel;
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(4), expected);
}

namespace {
// Office 01 with contract HT1 on unit A-101 and its rent of January 2025
// (item 01 租金, 1000) still open.
void 一份欠租(Database& db) {
  office(db, "01", "晴廊中心");
  const qint64 a = building(db, "01", "A", "中心A座");
  contract(db, "HT1", "甲公司", "01", {unit(db, a, "101")});
  item(db, "01", "租金", "租金类");
  receivable(db, "HT1", "01", "202501", "1000");
}
}  // namespace

TEST(OverdueCutOff, BoundaryDayAndOffsets) {
  struct Case { int day, before, after; QDate today; const char* month; };
  for (const Case& k : {Case{20, 0, 1, QDate(2025, 6, 20), "202506"}, Case{20, 0, 1, QDate(2025, 6, 21), "202507"},
                        Case{30, -1, 0, QDate(2025, 3, 31), "202503"}, Case{31, -1, 0, QDate(2025, 3, 31), "202502"},
                        Case{15, -1, 0, QDate(2025, 1, 10), "202412"}, Case{15, 0, 1, QDate(2025, 12, 16), "202601"},
                        Case{10, -1, 0, QDate(2025, 6, 5), "202505"}, Case{10, -1, 0, QDate(2025, 6, 11), "202506"}}) {
    const 欠费提醒项目 item{"租金", k.day, k.before, k.after};
    EXPECT_EQ(截止年月(item, k.today), k.month) << k.today.toString("yyyy-MM-dd").toStdString();
  }
}

TEST(OverdueSettingsFile, FieldsInFoursAndTheReadingStopsAtABadRecord) {
  // Fields run on across line breaks: a record may be split over lines or
  // share a line with the next one; blank lines separate nothing.
  const 提醒设置文件 f = 解析提醒设置(
      "\"租金\",20,0,1\r\n"
      "物业费,10,-1,0\n"
      "\n"
      "停车费,\n5,0\n1,水费,3,0,0\n"
      "租金,1,1,1\n");
  EXPECT_EQ(f.错误号, 0);
  QStringList got;
  for (const 欠费提醒项目& i : f.项目)
    got << QString("%1|%2|%3|%4").arg(i.提醒项目名).arg(i.分界日).arg(i.未过月数).arg(i.已过月数);
  EXPECT_EQ(got, QStringList({"租金|20|0|1", "物业费|10|-1|0", "停车费|5|0|1", "水费|3|0|0", "租金|1|1|1"}));
  // The first record of a name wins.
  EXPECT_EQ(查找提醒项目(f.项目, "租金")->分界日, 20);
  EXPECT_EQ(查找提醒项目(f.项目, "煤气费"), nullptr);
  EXPECT_TRUE(解析提醒设置("").项目.empty());
  EXPECT_EQ(解析提醒设置("").错误号, 0);

  // A record that cannot be read keeps the records before it and none after.
  struct Case {
    const char* text;
    int number;
    const char* description;
  };
  for (const Case& c : {Case{"租金,20,0,1\n电费,abc,0,1\n物业费,10,-1,0\n", 13, "类型不匹配"},
                        Case{"租金,20,0,1\n电费,10,0,32768\n物业费,10,-1,0\n", 6, "溢出"},
                        Case{"租金,20,0,1\n电费,10,0\n", 62, "输入超出文件尾"}}) {
    const 提醒设置文件 bad = 解析提醒设置(QString::fromUtf8(c.text));
    EXPECT_EQ(bad.错误号, c.number) << c.text;
    EXPECT_EQ(bad.错误描述, QString::fromUtf8(c.description)) << c.text;
    ASSERT_EQ(bad.项目.size(), 1u) << c.text;
    EXPECT_EQ(bad.项目[0].提醒项目名, "租金") << c.text;
  }
  // The 16-bit limits themselves are numbers.
  const 提醒设置文件 edge = 解析提醒设置("租金,32767,-32768,0");
  EXPECT_EQ(edge.错误号, 0);
  ASSERT_EQ(edge.项目.size(), 1u);
  EXPECT_EQ(edge.项目[0].未过月数, -32768);
}

// A settings file with a record that cannot be read: opening the window
// reports it as a loading error, and the records before it still work.
TEST(OverdueSettingsFile, ABadRecordIsALoadingErrorAndTheRecordsBeforeItAreUsed) {
  TestDatabase t;
  登录测试用户();
  数据库连接 = t.db();
  Database& db = t.db();
  FixedClock clock(QDate(2025, 6, 15));
  一份欠租(db);
  item(db, "02", "物业费", "物业类");
  receivable(db, "HT1", "02", "202501", "300");
  ASSERT_TRUE(textfile::writeText(提醒设置文件路径(), "租金,31,0,0\n电费,x,0,0\n物业费,31,0,0\n"));
  {
    frm应收帐款到期提醒 w;
    {
      MsgBoxScript boxes;
      boxes.expect("13 类型不匹配", vbOK, 程序名());
      w.Form_Load();
      EXPECT_TRUE(boxes.done());
      ASSERT_EQ(boxes.calls().size(), 1u);
      EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
    }
    w.Check3->click();  // unticks every node
    w.Check3->click();  // ticks every node
    w.Command1->click();
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);  // the rent line and the total
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 5), "租金");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 7), "1000.00");
  }
  QFile::remove(提醒设置文件路径());
  数据库连接 = Database();
}

TEST(OverdueList, OpenRowsBeforeTheCutOffAndTheirDetail) {
  TestDatabase t;
  Database& db = t.db();
  office(db, "01", "晴廊中心");
  const qint64 a = building(db, "01", "A", "中心A座");
  contract(db, "HT1", "甲公司", "01", {unit(db, a, "101"), unit(db, a, "102")});
  item(db, "01", "租金", "租金类");
  item(db, "02", "物业费", "物业类");
  const QDateTime day(QDate(2025, 5, 1), QTime(0, 0));
  receivable(db, "HT1", "01", "202502", "1000");
  receivable(db, "HT1", "01", "202503", "1000", day, "943.40");  // paid inside the span
  receivable(db, "HT1", "01", "202504", "1000.5");
  receivable(db, "HT1", "01", "202505", "1000");                 // on the cut-off month: not overdue
  receivable(db, "HT1", "01", "202501", "900", QVariant(), QVariant(), day);  // settled
  receivable(db, "HT1", "02", "202504", "300");
  // On a pre-issued receipt, its payment not yet confirmed: still overdue.
  receivable(db, "HT1", "01", "202412", "200");
  db.exec("UPDATE WYZJ SET 发票号码 = '0000123', 票据入库单编号 = 'RK1' WHERE ZJ_CNY = '202412'");
  const auto lines = 查询欠费提醒(db, {QString::number(a)}, {{"01", "202505"}});
  ASSERT_EQ(lines.size(), 1u);  // one line though the contract has two units
  EXPECT_EQ(lines[0].收费项目, "租金");
  EXPECT_EQ(lines[0].最小年月 + "-" + lines[0].最大年月, "202412-202504");
  EXPECT_EQ(lines[0].欠费金额.toString2(), "2200.50");
  const auto detail = 查询欠费明细(db, lines[0]);
  Money sum;
  QStringList months;
  for (const 欠费明细& d : detail) {
    sum += d.金额;
    months << d.年月;
  }
  // Every row of the span is listed, the paid and the settled ones as well,
  // so the detail's total is larger than the line's open amount; another
  // item's row of the same months is not.
  EXPECT_EQ(months, QStringList({"202412", "202501", "202502", "202503", "202504"}));
  EXPECT_EQ(sum.toString2(), "4100.50");
  EXPECT_TRUE(查询欠费提醒(db, {}, {{"01", "202505"}}).empty());
  EXPECT_TRUE(查询欠费提醒(db, {QString::number(a)}, {}).empty());
}

// A contract's lines come by item name, not by code, and two items of one
// name make one line whose detail lists the rows of both.
TEST(OverdueList, LinesByItemNameInNameOrder) {
  TestDatabase t;
  Database& db = t.db();
  office(db, "01", "晴廊中心");
  const qint64 a = building(db, "01", "A", "中心A座");
  contract(db, "HT1", "甲公司", "01", {unit(db, a, "101")});
  item(db, "01", "租金", "租金类");
  item(db, "02", "保洁费", "物业类");
  item(db, "03", "租金", "租金类");
  receivable(db, "HT1", "01", "202502", "1000");
  receivable(db, "HT1", "02", "202503", "50");
  receivable(db, "HT1", "03", "202501", "300");
  receivable(db, "HT1", "03", "202504", "20", QDateTime(QDate(2025, 4, 20), QTime(0, 0)));  // paid
  const auto lines =
      查询欠费提醒(db, {QString::number(a)}, {{"01", "202505"}, {"02", "202505"}, {"03", "202505"}});
  QStringList got;
  for (const 欠费提醒行& l : lines)
    got << l.收费项目 + "|" + l.最小年月 + "-" + l.最大年月 + "|" + l.欠费金额.toString2() + "|" + l.项目代号.join(",");
  // QString order of the two names is the database's text order as well on
  // both engines for these two (保 U+4FDD before 租 U+79DF).
  EXPECT_EQ(got, QStringList({"保洁费|202503-202503|50.00|02", "租金|202501-202502|1300.00|01,03"}));
  ASSERT_EQ(lines.size(), 2u);
  Money sum;
  QStringList months;
  for (const 欠费明细& d : 查询欠费明细(db, lines[1])) {
    sum += d.金额;
    months << d.年月;
  }
  EXPECT_EQ(months, QStringList({"202501", "202502"}));
  EXPECT_EQ(sum, lines[1].欠费金额);
}

// Row by row, a column narrower than the row's text takes the text and 95
// twips, the total row's caption "合计金额：" included; at that width every
// text shows whole.
TEST(OverdueList, ColumnsWidenToTheirTextAnd95Twips) {
  TestDatabase t;
  登录测试用户();
  数据库连接 = t.db();
  Database& db = t.db();
  office(db, "01", "中");  // an office name narrower than the total's caption
  const qint64 a = building(db, "01", "A", "中心A座");
  const QString customer = "晴廊中心甲乙丙丁商贸有限责任公司";
  contract(db, "HT1", customer, "01", {unit(db, a, "101")});
  item(db, "01", "租金", "租金类");
  receivable(db, "HT1", "01", "202001", "1000");
  receivable(db, "HT1", "01", "202002", "123456.78");
  ASSERT_TRUE(textfile::writeText(提醒设置文件路径(), "租金,31,0,0\n"));
  {
    frm应收帐款到期提醒 w;
    w.resize(1600, 600);
    w.show();
    w.Form_Load();
    收费项目全选(w.TreeView1, true);
    user::click(w.Command1);
    FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 3), customer);
    EXPECT_EQ(g.TextMatrix(2, 1), "合计金额：");
    const QFontMetrics fm(g.font());
    auto widened = [&](const QString& text) {
      return (fm.horizontalAdvance(text) * FlexGrid::kTwipsPerPixel + 95) / FlexGrid::kTwipsPerPixel *
             FlexGrid::kTwipsPerPixel;
    };
    EXPECT_EQ(g.ColWidth(3), widened(customer));
    EXPECT_EQ(g.ColWidth(1), widened("合计金额："));
    for (int r = 0; r < g.Rows(); ++r)
      for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0) {
          EXPECT_EQ(g.ShownText(r, c), g.TextMatrix(r, c)) << r << "," << c;
        }
    saveScreenshot(&w, "overdue_list");
  }
  QFile::remove(提醒设置文件路径());
  数据库连接 = Database();
}

// 座落 gives way when the columns do not fit the list: a narrow window
// lists without it, a wide one keeps it with its text.
TEST(OverdueList, TheLocationColumnIsHiddenWhenTheColumnsDoNotFit) {
  TestDatabase t;
  登录测试用户();
  数据库连接 = t.db();
  Database& db = t.db();
  office(db, "01", "晴廊中心");
  const qint64 a = building(db, "01", "A", "中心A座");
  contract(db, "HT1", "甲公司", "01", {unit(db, a, "101")});
  item(db, "01", "租金", "租金类");
  receivable(db, "HT1", "01", "202001", "1000");
  ASSERT_TRUE(textfile::writeText(提醒设置文件路径(), "租金,31,0,0\n"));
  FixedClock clock(QDate(2025, 6, 15));
  for (const int width : {520, 2400}) {
    frm应收帐款到期提醒 w;
    w.resize(width, 600);
    w.show();
    QApplication::processEvents();
    w.Form_Load();
    收费项目全选(w.TreeView1, true);
    user::click(w.Command1);
    FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 3) << width;
    int others = 0;
    for (int c = 0; c < g.Cols(); ++c)
      if (c != 4) others += g.ColWidth(c);
    if (width == 520) {
      EXPECT_EQ(g.ColWidth(4), 0);
    } else {
      EXPECT_GT(g.ColWidth(4), 0);
      EXPECT_LE(others + g.ColWidth(4), g.width() * FlexGrid::kTwipsPerPixel);
    }
  }
  QFile::remove(提醒设置文件路径());
  数据库连接 = Database();
}

// A 座落 column hidden by one query comes back with the next one's texts:
// each row widens a column narrower than its text, one of width 0 too.
TEST(OverdueList, AHiddenLocationColumnComesBackWithTheNextQuery) {
  TestDatabase t;
  登录测试用户();
  数据库连接 = t.db();
  Database& db = t.db();
  office(db, "01", "晴廊中心");
  const qint64 a = building(db, "01", "A", "中心A座");
  contract(db, "HT1", "甲公司", "01", {unit(db, a, "101")});
  item(db, "01", "租金", "租金类");
  receivable(db, "HT1", "01", "202001", "1000");
  ASSERT_TRUE(textfile::writeText(提醒设置文件路径(), "租金,31,0,0\n"));
  FixedClock clock(QDate(2025, 6, 15));
  {
    frm应收帐款到期提醒 w;
    w.resize(520, 600);
    w.show();
    QApplication::processEvents();
    w.Form_Load();
    收费项目全选(w.TreeView1, true);
    user::click(w.Command1);
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
    ASSERT_EQ(w.MSFlexGrid1->ColWidth(4), 0);
    w.resize(2400, 600);
    QApplication::processEvents();
    user::click(w.Command1);
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
    const QFontMetrics fm(w.MSFlexGrid1->font());
    EXPECT_EQ(w.MSFlexGrid1->ColWidth(4),
              (fm.horizontalAdvance("甲公司座落") * FlexGrid::kTwipsPerPixel + 95) / FlexGrid::kTwipsPerPixel *
                  FlexGrid::kTwipsPerPixel);
  }
  QFile::remove(提醒设置文件路径());
  数据库连接 = Database();
}

// Data rows 2, 4, … of the list are shaded from column 5 on and those of the
// detail from column 1 on, the total rows not; the Excel sub-title names
// today's month and every column, 详细 included, is offered.
TEST(OverdueList, EvenRowsShadedAndTheExcelHandOver) {
  TestDatabase t;
  Database& db = t.db();
  一份欠租(db);
  item(db, "02", "物业费", "物业类");
  item(db, "03", "保洁费", "物业类");
  receivable(db, "HT1", "01", "202502", "1000");
  receivable(db, "HT1", "01", "202503", "1000");
  receivable(db, "HT1", "02", "202501", "300");
  receivable(db, "HT1", "03", "202501", "50");
  ASSERT_TRUE(textfile::writeText(提醒设置文件路径(), "租金,31,0,0\n物业费,31,0,0\n保洁费,31,0,0\n"));
  登录测试用户();
  数据库连接 = db;
  FixedClock clock(QDate(2025, 6, 15));
  {
    frm应收帐款到期提醒 w;
    w.resize(1200, 600);
    w.show();
    w.Form_Load();
    user::click(w.Check3);
    user::click(w.Check3);
    user::click(w.Command1);
    FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 5);  // three lines and the total
    EXPECT_EQ(阴影格(g, 4), 偶数行自(3, 5, 9));
    int rent = 0;
    for (int r = 1; r <= 3; ++r)
      if (g.TextMatrix(r, 5) == "租金") rent = r;
    ASSERT_GT(rent, 0);
    user::clickCell(&g, rent, 8);
    user::click(w.Command4);
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 5);  // three months and the total
    EXPECT_EQ(阴影格(*w.MSFlexGrid2, 4), 偶数行自(3, 1, 6));
    user::click(w.Command5);
    const Excel交接 x = 按下输出(w.Command2);
    EXPECT_TRUE(x.modal);
    EXPECT_EQ(x.title, "应收帐款到期提醒清单");
    EXPECT_EQ(x.sheet, "应收帐款到期提醒清单");
    EXPECT_EQ(x.tag, "统计截止年月：202506");
    EXPECT_EQ(x.grid, w.MSFlexGrid1);
    EXPECT_EQ(x.ticks, QStringList(9, "√"));
  }
  QFile::remove(提醒设置文件路径());
  数据库连接 = Database();
}

// An empty amount is no amount: a line whose rows all lack one shows its
// 欠费金额 empty and adds nothing to the total, a line with one amount among
// empty ones shows that amount, and a detail row without amount shows empty
// while the detail's total counts it as 0.
TEST(OverdueList, EmptyAmountsShowEmptyAndCountAsNothing) {
  TestDatabase t;
  Database& db = t.db();
  一份欠租(db);
  item(db, "02", "物业费", "物业类");
  receivable(db, "HT1", "01", "202502", "1");
  receivable(db, "HT1", "02", "202501", "300");
  receivable(db, "HT1", "02", "202502", "1");
  db.exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE ZJ_LX = '01' OR (ZJ_LX = '02' AND ZJ_CNY = '202502')");
  ASSERT_TRUE(textfile::writeText(提醒设置文件路径(), "租金,31,0,0\n物业费,31,0,0\n"));
  登录测试用户();
  数据库连接 = db;
  FixedClock clock(QDate(2025, 6, 15));
  {
    frm应收帐款到期提醒 w;
    w.resize(1200, 600);
    w.show();
    w.Form_Load();
    user::click(w.Check3);  // 全选 starts ticked, the nodes do not: off,
    user::click(w.Check3);  // then on ticks every item
    user::click(w.Command1);
    FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 4);
    struct Line {
      const char* item;
      const char* span;
      const char* amount;
    };
    const Line want[] = {{"物业费", "202501-202502", "300.00"}, {"租金", "202501-202502", ""}};
    for (int r = 1; r <= 2; ++r) {
      EXPECT_EQ(g.TextMatrix(r, 5), want[r - 1].item) << r;
      EXPECT_EQ(g.TextMatrix(r, 6), want[r - 1].span) << r;
      EXPECT_EQ(g.TextMatrix(r, 7), want[r - 1].amount) << r;
    }
    EXPECT_EQ(g.TextMatrix(3, 1), "合计金额：");
    EXPECT_EQ(g.TextMatrix(3, 7), "300.00");
    // The detail of the line without amounts: its rows empty, its total 0.
    user::clickCell(&g, 2, 8);
    ASSERT_TRUE(w.Command4->isVisible());
    user::click(w.Command4);
    ASSERT_TRUE(w.Picture2->isVisible());
    FlexGrid& d = *w.MSFlexGrid2;
    ASSERT_EQ(d.Rows(), 4);
    EXPECT_EQ(d.TextMatrix(1, 4), "202501");
    EXPECT_EQ(d.TextMatrix(1, 5), "");
    EXPECT_EQ(d.TextMatrix(2, 5), "");
    EXPECT_EQ(d.TextMatrix(3, 1), "合计");
    EXPECT_EQ(d.TextMatrix(3, 5), "0.00");
    // The other line's detail: the empty row shows empty beside the amount.
    user::click(w.Command5);
    user::clickCell(&g, 1, 8);
    user::click(w.Command4);
    ASSERT_EQ(d.Rows(), 4);
    EXPECT_EQ(d.TextMatrix(1, 5), "300.00");
    EXPECT_EQ(d.TextMatrix(2, 5), "");
    EXPECT_EQ(d.TextMatrix(3, 5), "300.00");
  }
  QFile::remove(提醒设置文件路径());
  数据库连接 = Database();
}

namespace {
// The reminder and a second window in one MDI area, as at login: the
// reminder opens with its tag, then the user moves to the other window and
// back.
class ReminderActivation : public ::testing::Test {
 protected:
  void SetUp() override {
    catalog::registerWindows();
    登录测试用户();
    area.resize(1200, 800);
    area.show();
    windowRegistry().setHost(&area);
    other = area.addSubWindow(new QWidget);
    other->show();
  }
  void TearDown() override {
    EXPECT_TRUE(windowRegistry().closeAll());
    windowRegistry().setHost(nullptr);
    数据库连接 = Database();
  }
  ChildWindow* openWithTag(const QString& name, const QString& tag) {
    ChildWindow* w = windowRegistry().get(name);
    w->Tag = tag;
    windowRegistry().show(w, OpenHow::Front);
    QApplication::processEvents();
    return w;
  }
  void activate(QMdiSubWindow* sub) {
    area.setActiveSubWindow(sub);
    QApplication::processEvents();
  }
  static QMdiSubWindow* frame(ChildWindow* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
  TestDatabase t;
  QMdiArea area;
  QMdiSubWindow* other = nullptr;
};

QStringList listedContracts(const FlexGrid& g) {
  QStringList out;
  for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, 3);
  return out;
}
}  // namespace

// Opened at login with the days ahead: each activation puts the tag back
// into the days box, ticks as 全部 says and lists anew; with 全部 unticked
// meanwhile the repeat unticks every building and is refused.
TEST_F(ReminderActivation, ContractExpiryListIsMadeAgainAtEveryActivation) {
  Database& db = t.db();
  const QDate today(2025, 6, 15);
  FixedClock clock(today);
  office(db, "01", "晴廊中心");
  const qint64 a = building(db, "01", "A", "中心A座");
  auto day = [&](int d) { return QVariant(QDateTime(today.addDays(d), QTime(0, 0))); };
  contract(db, "SOON", "甲", "01", {unit(db, a, "101")}, day(-300), day(10));
  contract(db, "NEAR", "乙", "01", {unit(db, a, "102")}, day(-300), day(3));
  数据库连接 = db;
  MsgBoxScript boxes;
  auto* w = dynamic_cast<frm合同到期提醒*>(openWithTag("frm合同到期提醒", "30"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Text1[0]->text(), "30");
  EXPECT_EQ(listedContracts(*w->MSFlexGrid1), QStringList({"NEAR", "SOON"}));
  // The user lists five days ahead, works elsewhere and comes back.
  w->Text1[0]->setText("5");
  w->Command1->click();
  EXPECT_EQ(listedContracts(*w->MSFlexGrid1), QStringList({"NEAR"}));
  activate(other);
  EXPECT_EQ(w->Text1[0]->text(), "5");
  activate(frame(w));
  EXPECT_EQ(w->Text1[0]->text(), "30");
  EXPECT_EQ(listedContracts(*w->MSFlexGrid1), QStringList({"NEAR", "SOON"}));
  EXPECT_TRUE(boxes.calls().empty());
  // 全部 unticked: the next activation unticks every building.
  w->Check1->click();
  activate(other);
  boxes.expect("请选择统计区域！", vbOK, "提示");
  activate(frame(w));
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->TreeView2->topLevelItem(0)->child(0)->checkState(0), Qt::Unchecked);
}

// A window opened from the menu has no tag: activations list nothing.
TEST_F(ReminderActivation, MenuOpenedReminderDoesNothingOnActivation) {
  office(t.db(), "01", "晴廊中心");
  building(t.db(), "01", "A", "中心A座");
  数据库连接 = t.db();
  MsgBoxScript boxes;
  auto* w = dynamic_cast<frm合同到期提醒*>(openWithTag("frm合同到期提醒", ""));
  ASSERT_NE(w, nullptr);
  activate(other);
  activate(frame(w));
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(w->Text1[0]->text().isEmpty());
  EXPECT_TRUE(boxes.calls().empty());
}

// Opened at login with the tag "1": each activation ticks as 全选 says and
// lists anew; 全选 unticked meanwhile ends the repeat with the refusal.
TEST_F(ReminderActivation, OverdueListIsMadeAgainAtEveryActivation) {
  Database& db = t.db();
  FixedClock clock(QDate(2025, 6, 15));
  一份欠租(db);
  数据库连接 = db;
  ASSERT_TRUE(textfile::writeText(提醒设置文件路径(), "租金,31,0,0\n"));
  MsgBoxScript boxes;
  auto* w = dynamic_cast<frm应收帐款到期提醒*>(openWithTag("frm应收帐款到期提醒", "1"));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);  // the line and the total
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 7), "1000.00");
  // A second row billed meanwhile shows at the next activation.
  receivable(db, "HT1", "01", "202502", "500");
  activate(other);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 7), "1000.00");
  activate(frame(w));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 7), "1500.00");
  EXPECT_TRUE(boxes.calls().empty());
  w->Check3->click();  // 全选 unticked: every item unticked
  activate(other);
  boxes.expect("请选择收费项目!", vbOK, "提示");
  activate(frame(w));
  EXPECT_TRUE(boxes.done());
  QFile::remove(提醒设置文件路径());
}
