// The occupancy-rate and the average-rent windows on a small fixture: the
// checks of 统计, a run with its table of figures and date browsing, the
// date cursor, closing during a run, and the questions of the rent window.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QStyle>
#include <QTimer>

#include "app/catalog.h"
#include "common/session.h"
#include "reports/occupancy/occupancy_rate_window.h"
#include "reports/occupancy/occupancy_reports.h"
#include "reports/occupancy/rent_level_window.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::occupancy;

namespace {

QDate d(int m, int day) { return QDate(2026, m, day); }
QVariant at(const QDate& day) { return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant(); }

// Office 01 of department D01: A and B of 100 m², C of 50 m² not rentable
// from 03-10; K1 lets A from 03-01 to 03-31 and is terminated on 03-15.
// Rents: A at 40 a m² (4000 a month).
class CurveWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = db;
    登录测试用户();
    添加测试管理处(db);
    const qint64 L = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'L1')", {}, "L_ID");
    const qint64 A = unit(L, "A", "100"), B = unit(L, "B", "100"), C = unit(L, "C", "50");
    for (qint64 u : {A, B, C}) status(u, d(1, 1), "可出租");
    status(C, d(3, 10), "不可出租");
    const qint64 K1 = db.insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 起租日期, 终止日期, 合同中止日期) VALUES ('K1', '01', ?, ?, ?)",
        {at(d(3, 1)), at(d(3, 31)), at(d(3, 15))}, "ID");
    const qint64 cu = db.insert("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)",
                                {K1, A, at(d(3, 1))}, "ID");
    const qint64 rentUnit = db.insert("INSERT INTO 单元信息 (面积) VALUES (100)", {}, "ID");
    db.exec("INSERT INTO 合同单元 (合同单元信息ID, 单元ID, 设置日期, 单位租金, 月租金) VALUES (?, ?, ?, 40, 4000)",
            {cu, rentUnit, at(d(3, 1))});
    catalog::registerWindows();
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
    清空会话();
  }
  qint64 unit(qint64 building, const QString& room, const QString& area) {
    return db.insert("INSERT INTO 室表 (L_ID, 室, 建筑面积, 开始日期) VALUES (?, ?, ?, ?)",
                     {building, room, area, at(d(1, 1))}, "S_ID");
  }
  void status(qint64 unit, const QDate& from, const QString& what) {
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, ?)", {unit, at(from), what});
  }
  template <class W>
  W* open(const QString& name) {
    auto* w = dynamic_cast<W*>(windowRegistry().open(name, OpenHow::Front));
    EXPECT_NE(w, nullptr);
    return w;
  }
  static void tick(曲线统计窗口* w, int row) { w->Combo1->item(row)->setCheckState(Qt::Checked); }
  static void dates(曲线统计窗口* w, const QString& from, const QString& to) {
    w->Text1[0]->setText(from);
    w->Text1[1]->setText(to);
  }
  // The last six texts drawn: the table of figures.
  static QStringList figures(曲线统计窗口* w) {
    QStringList texts;
    for (const CanvasItem& it : w->Picture1->画布().items())
      if (it.kind == ItemKind::Text) texts << it.text;
    return texts.mid(texts.size() - 6);
  }

  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase tdb;
  Database db = tdb.db();
};

}  // namespace

// The granted offices are appended after the department's: when the grants
// cannot be read, the department's offices stay in the list.
TEST_F(CurveWindows, OccupancyKeepsTheDepartmentsOfficesWhenTheGrantsFail) {
  db.exec("DROP TABLE 授权部门");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  frm出租率统计 w;
  EXPECT_ANY_THROW(w.Form_Load());
  ASSERT_EQ(w.Combo1->count(), 2);
  EXPECT_EQ(w.Combo1->item(0)->text(), "01 晴廊中心");
  EXPECT_EQ(w.Combo1->item(1)->text(), "02 晴廊广场");
}

TEST_F(CurveWindows, OccupancyOpensWithDatesAndAGrantedOfficeTwice) {
  // An office both managed by the department and granted to the user is
  // listed twice; ticked under both entries its code is listed twice.
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'DX' WHERE GYD_DH = '01'");
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'DX', '项目部', 'dede')");
  auto* w = open<frm出租率统计>("frm出租率统计");
  EXPECT_EQ(w->Caption(), "出租率统计");
  EXPECT_EQ(w->Text1[0]->text(), QString::number(Clock::today().year()) + "-01-01");
  EXPECT_EQ(w->Text1[1]->text(), Clock::today().toString("yyyy-MM-dd"));
  ASSERT_EQ(w->Combo1->count(), 3);
  EXPECT_EQ(w->Combo1->item(0)->text(), "01 晴廊中心");
  EXPECT_EQ(w->Combo1->item(2)->text(), "01 晴廊中心");
  EXPECT_FALSE(w->Combo1->isVisible());
  // The status bar: two empty panels (the second shows the pointer over the
  // chart), then the date and the time; no user, department or post.
  EXPECT_EQ(w->panelText(0), "");
  EXPECT_EQ(w->panelText(1), "");
  for (int i = 0; i < 4; ++i) EXPECT_NE(w->panelText(i), 当前姓名) << i;
  // The client area is 10980 × 7305 twips, the status bar inside it, and the
  // controls above the bar keep room down to the progress bar's foot.
  EXPECT_EQ(w->width(), 10980 / 15);
  EXPECT_EQ(w->height(), std::max(7305 / 15, (6690 + 225) / 15 + w->statusBar()->sizeHint().height()));
  EXPECT_GE(w->body()->height(), (6690 + 225) / 15);
  tick(w, 1);
  tick(w, 0);
  EXPECT_EQ(w->Text3->text(), "01 晴廊中心, 02 晴廊广场");
  EXPECT_EQ(w->选中管理处(), (QStringList{"01", "02"}));
  tick(w, 2);
  EXPECT_EQ(w->Text3->text(), "01 晴廊中心, 02 晴廊广场, 01 晴廊中心");
  EXPECT_EQ(w->选中管理处(), (QStringList{"01", "02", "01"}));
  w->Combo1->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(w->Text3->text(), "02 晴廊广场, 01 晴廊中心");
  EXPECT_EQ(w->选中管理处(), (QStringList{"02", "01"}));
}

// The rent window lists the department's own offices, with or without the
// special audit right, and never appends the offices granted to the user.
TEST_F(CurveWindows, RentOfficesAreTheDepartmentsOwnWhateverTheRights) {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '晴廊东区', 1, 'DX')");
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'DX', '项目部', 'dede')");
  for (bool special : {false, true}) {
    SCOPED_TRACE(special);
    专项审核权限 = special;
    auto* w = open<frm租金单价统计>("frm租金单价统计");
    QStringList listed;
    for (int i = 0; i < w->Combo1->count(); ++i) listed << w->Combo1->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"01 晴廊中心", "02 晴廊广场"}));
    windowRegistry().closeAll();
  }
  专项审核权限 = false;
}

TEST_F(CurveWindows, ChecksOfStatistics) {
  struct Case {
    const char *from, *to;
    bool ticked;
    const char* message;
  };
  const Case cases[] = {
      {"2026-02-30", "2026-03-01", true, "起始日期非法"},
      {"2026-03-01", "三月", true, "截止日期非法"},
      {"2026-03-05", "2026-03-01", true, "起始日期大于截止日期！"},
      {"2026-03-01", "2026-03-05", false, "未选择任何区域,请至少选择一个区域"},
      {"2026-03-01", "2026-03-01", true, "日期不能为一天"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto* w = open<frm出租率统计>("frm出租率统计");
    if (c.ticked) tick(w, 0);
    dates(w, c.from, c.to);
    MsgBoxScript boxes;
    boxes.expect(c.message);
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w->Combo2->count(), 0);  // nothing was drawn or listed
    EXPECT_EQ(w->Combo1->isVisible(), !c.ticked);
    EXPECT_TRUE(w->Command1->isEnabled());
    windowRegistry().closeAll();
  }
}

TEST_F(CurveWindows, OccupancyRunDrawsFiguresAndBrowsesDates) {
  auto* w = open<frm出租率统计>("frm出租率统计");
  tick(w, 0);
  dates(w, "2026-03-14", "2026-03-16");
  w->Command1_Click();
  ASSERT_EQ(w->Combo2->count(), 4);
  EXPECT_EQ(w->Combo2->currentIndex(), 0);
  EXPECT_FALSE(w->Picture1->光标可见());
  // Actual: 50 %, 50 % (the termination day counts), 0 %; theoretical 50 % throughout.
  EXPECT_EQ(figures(w), (QStringList{"33.33%", "50.00%", "0.00%", "50.00%", "50.00%", "50.00%"}));
  EXPECT_EQ(w->Combo2->itemText(3), "2026-03-16");

  w->Command3_Click(3);  // the last date
  EXPECT_EQ(w->Text2->text(), "0.00%");
  EXPECT_EQ(w->Label2->text(), "3");
  EXPECT_TRUE(w->Picture1->光标可见());
  EXPECT_DOUBLE_EQ(w->Picture1->光标X(), 450 + 2 * float(8440.0 / 3));
  w->Command3_Click(1);
  EXPECT_EQ(w->Text2->text(), "50.00%");
  w->Command3_Click(0);
  EXPECT_EQ(w->Label2->text(), "1");
  w->Command3_Click(1);  // the blank entry: cursor hidden, the value stays
  EXPECT_FALSE(w->Picture1->光标可见());
  EXPECT_EQ(w->Label2->text(), "");
  EXPECT_EQ(w->Text2->text(), "50.00%");

  // Holding "next" repeats every 300 ms and stops at the last date; releasing stops it.
  w->Command3_Click(0);
  w->Command3_MouseDown(2);
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_EQ(w->Timer1->interval(), 300);
  for (int i = 0; i < 5; ++i) w->Timer1_Timer();
  EXPECT_EQ(w->Combo2->currentIndex(), 3);
  w->Command3_MouseUp(2);
  EXPECT_FALSE(w->Timer1->isActive());
  w->Command3_MouseDown(3);  // first and last do not repeat
  EXPECT_FALSE(w->Timer1->isActive());

  // Dragging the cursor right of the last date chooses the last date.
  w->Command3_Click(0);
  w->Picture1_MouseDown(455);
  EXPECT_EQ(w->Picture1->光标色(), chart::kCursorDrag);
  w->Picture1_MouseMove(99999);
  w->Picture1_MouseUp(99999);
  EXPECT_EQ(w->Combo2->currentIndex(), 3);
  EXPECT_EQ(w->Picture1->光标色(), chart::kCursorRest);
  EXPECT_DOUBLE_EQ(w->Picture1->光标X(), 450 + 2 * float(8440.0 / 3));
  saveScreenshot(w, "frm出租率统计");
  // … and left of the value axis it stops at 450, on the first date.
  w->Picture1_MouseDown(w->Picture1->光标X());
  w->Picture1_MouseMove(10);
  EXPECT_DOUBLE_EQ(w->Picture1->光标X(), 450);
  w->Picture1_MouseUp(10);
  EXPECT_EQ(w->Combo2->currentIndex(), 1);
}

TEST_F(CurveWindows, BasisAndTicksChangedDuringARunActOnTheDaysStillToCome) {
  // 03-01 and 03-02: A let of A, B and C (250 m²): 40.00 % by area,
  // 33.33 % by count. The change is made while the run lets events run,
  // before its first day is sampled.
  struct Case {
    const char* name;
    std::function<void(frm出租率统计*)> change;
    const char* average;
  };
  const Case cases[] = {
      {"no change", [](frm出租率统计*) {}, "40.00%"},
      {"按套数 chosen", [](frm出租率统计* w) { w->Option1[1]->click(); }, "33.33%"},
      {"another office ticked instead",
       [](frm出租率统计* w) {
         w->Combo1->item(0)->setCheckState(Qt::Unchecked);
         tick(w, 1);
       },
       "0.00%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* w = open<frm出租率统计>("frm出租率统计");
    tick(w, 0);
    dates(w, "2026-03-01", "2026-03-02");
    QTimer::singleShot(0, w, [&c, w] { c.change(w); });
    w->Command1_Click();
    ASSERT_EQ(w->Combo2->count(), 3);
    EXPECT_EQ(figures(w).value(0), c.average);
    EXPECT_EQ(figures(w).value(3), c.average);
    windowRegistry().closeAll();
  }
}

TEST_F(CurveWindows, CursorDroppedBeforeAnyRunChoosesNothing) {
  auto* w = open<frm出租率统计>("frm出租率统计");
  w->Picture1_MouseDown(450);  // the hidden cursor rests on the axis and can be grabbed
  w->Picture1_MouseMove(800);
  w->Picture1_MouseUp(800);
  EXPECT_EQ(w->Combo2->count(), 0);
  EXPECT_EQ(w->Label2->text(), "");
}

TEST_F(CurveWindows, ClosingDuringARunStopsItAndCloses) {
  auto* w = open<frm出租率统计>("frm出租率统计");
  tick(w, 0);
  dates(w, "2020-01-01", "2026-12-31");
  QPointer<QWidget> alive(w);
  bool closed = false;
  QObject::connect(w, &ChildWindow::closed, [&] { closed = true; });
  QTimer::singleShot(0, w, [w] { w->closeWindow(); });
  w->Command1_Click();
  // The run stopped early: far fewer dates than the 2,557 days of the range.
  EXPECT_LT(w->Combo2->count(), 100);
  EXPECT_FALSE(w->运行中());
  for (int i = 0; i < 10 && !closed; ++i) QApplication::processEvents();
  EXPECT_TRUE(closed);
}

TEST_F(CurveWindows, RentQuestionsAndChecks) {
  struct Case {
    bool byCount;
    const char *max, *min;
    const char* question;  // asked and answered No, or nullptr
    const char* message;   // the check that stops the run, or nullptr
  };
  const char* countQuestion = "按套数统计平均月租金,最高租金请设置大于4000元\n是否要继续？";
  const char* areaQuestion = "按面积统计平均租金单价,最高租金请设置小于10元\n是否要继续？";
  const Case cases[] = {
      {true, "3999", "0", countQuestion, nullptr},
      {true, "4000", "4000", nullptr, "最高租金额不能小于等于最低租金额"},
      {false, "10", "10", nullptr, "最高租金额不能小于等于最低租金额"},
      {false, "10.5", "0", areaQuestion, nullptr},
      {false, "", "0", nullptr, "请设置纵坐标最大租金额"},
      {false, "abc", "0", nullptr, "请设置纵坐标最大租金额"},
      {true, "0", "0", nullptr, "请设置纵坐标最大租金额"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.max) + "/" + c.min);
    auto* w = open<frm租金单价统计>("frm租金单价统计");
    tick(w, 0);
    dates(w, "2026-03-01", "2026-03-05");
    w->Option1[c.byCount ? 1 : 0]->setChecked(true);
    w->Text4->setText(c.max);
    w->Text5->setText(c.min);
    MsgBoxScript boxes;
    if (c.question) boxes.expect(c.question, vbNo);
    if (c.message) boxes.expect(c.message);
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w->Combo2->count(), 0);
    windowRegistry().closeAll();
  }
  // 按套数 with 100 over 200: the question first, then after Yes the range check.
  auto* w = open<frm租金单价统计>("frm租金单价统计");
  tick(w, 0);
  dates(w, "2026-03-01", "2026-03-05");
  w->Option1[1]->setChecked(true);
  w->Text4->setText("100");
  w->Text5->setText("200");
  MsgBoxScript boxes;
  boxes.expect(countQuestion, vbYes).expect("最高租金额不能小于等于最低租金额");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
}

TEST_F(CurveWindows, RentRunShowsAveragesAndLeasedArea) {
  auto* w = open<frm租金单价统计>("frm租金单价统计");
  EXPECT_EQ(w->Caption(), "平均租金统计");
  tick(w, 0);
  // 03-14: let; 03-15: terminated (actual 0, theoretical 40); 03-16 likewise.
  dates(w, "2026-03-14", "2026-03-16");
  w->Text4->setText("50");
  MsgBoxScript boxes;
  boxes.expect("按面积统计平均租金单价,最高租金请设置小于10元\n是否要继续？", vbYes);
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(w->Combo2->count(), 4);
  EXPECT_EQ(figures(w), (QStringList{"13.3333", "40.0000", "0.0000", "40.0000", "40.0000", "40.0000"}));
  EXPECT_EQ(w->Text6->text(), "33.333");  // 100 m² on one day of three
  w->Command3_Click(0);
  EXPECT_EQ(w->Text2->text(), "40.0000");
  saveScreenshot(w, "frm租金单价统计");
  // The money axis runs from 最低租金 to 最高租金.
  QStringList labels;
  for (const CanvasItem& it : w->Picture1->画布().items())
    if (it.kind == ItemKind::Text && qAbs(it.x - 20) < 0.01) labels << it.text;
  EXPECT_EQ(labels.front(), "  50");
  EXPECT_EQ(labels.back(), "   5");
}

TEST_F(CurveWindows, RentBasisChosenDuringARunActsOnTheDaysStillToCome) {
  // A is let at 40 a m², 4000 a month; 按套数 is chosen after the checks,
  // while the run lets events run before its first day.
  auto* w = open<frm租金单价统计>("frm租金单价统计");
  tick(w, 0);
  dates(w, "2026-03-01", "2026-03-02");
  w->Text4->setText("10");
  QTimer::singleShot(0, w, [w] { w->Option1[1]->click(); });
  w->Command1_Click();
  ASSERT_EQ(w->Combo2->count(), 3);
  EXPECT_EQ(figures(w), (QStringList{"4000.0000", "4000.0000", "4000.0000", "4000.0000", "4000.0000", "4000.0000"}));
}

TEST_F(CurveWindows, FailedReadIsShownAndTheWindowStaysUsable) {
  for (const char* name : {"frm出租率统计", "frm租金单价统计"}) {
    SCOPED_TRACE(name);
    auto* w = dynamic_cast<曲线统计窗口*>(windowRegistry().open(name, OpenHow::Front));
    ASSERT_NE(w, nullptr);
    tick(w, 0);
    dates(w, "2026-03-01", "2026-03-05");
    if (auto* rent = dynamic_cast<frm租金单价统计*>(w)) rent->Text4->setText("10");
    数据库连接 = Database();  // the connection is gone
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Command1_Click();
    数据库连接 = db;
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_FALSE(boxes.calls().front().text.isEmpty());
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_FALSE(w->运行中());
    // With the connection back the next run draws.
    w->Command1_Click();
    EXPECT_EQ(w->Combo2->count(), 6);
    windowRegistry().closeAll();
  }
}

// A rent run that fails part way: the box, then the dates sampled so far and
// the date the user chose meanwhile stay as they are, the cursor on it.
TEST_F(CurveWindows, RentRunFailingPartWayKeepsTheDateChosenMeanwhile) {
  auto* w = open<frm租金单价统计>("frm租金单价统计");
  user::click(w->Command4);
  user::tickRow(w->Combo1, 0, true);
  user::type(w->Text1[0], "2026-03-01");
  user::type(w->Text1[1], "2026-03-05");
  user::type(w->Text4, "10");
  // Once two days are drawn the user picks the second one, the rent table
  // goes, and a second office is ticked: its rows are read for the next day.
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, w, [&] {
    if (w->Combo2->count() < 3) return;
    poll.stop();
    user::choose(w->Combo2, "2026-03-02");
    db.exec("DROP TABLE 合同单元");
    user::click(w->Command4);
    user::tickRow(w->Combo1, 1, true);
  });
  poll.start();
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  user::click(w->Command1);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls().front().buttons, vbOKOnly);
  EXPECT_EQ(w->Combo2->count(), 3);
  EXPECT_EQ(w->Combo2->currentIndex(), 2);
  EXPECT_EQ(w->Label2->text(), "2");
  EXPECT_TRUE(w->Picture1->光标可见());
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_FALSE(w->ProgressBar1->isVisible());
}

TEST_F(CurveWindows, PrintsThePictureAsDrawn) {
  auto* w = open<frm出租率统计>("frm出租率统计");
  // Before any run the picture is the background alone.
  const QImage empty = w->Picture1->图像();
  bool plain = true;
  for (int y = 0; y < empty.height() && plain; y += 7)
    for (int x = 0; x < empty.width() && plain; x += 7) plain = QColor(empty.pixel(x, y)) == chart::kBackground;
  EXPECT_TRUE(plain);
  tick(w, 0);
  dates(w, "2026-03-14", "2026-03-16");
  w->Command1_Click();
  w->Command3_Click(3);
  // The cursor lies over the picture but is not part of it.
  const QImage drawn = w->Picture1->图像();
  const int cursorPx = int(w->Picture1->光标X() / 15);
  int cursorColoured = 0;
  for (int y = 0; y < drawn.height(); ++y) cursorColoured += QColor(drawn.pixel(cursorPx, y)) == chart::kCursorRest;
  EXPECT_EQ(cursorColoured, 0);
  QTemporaryDir dir;
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(dir.filePath("chart.pdf"));
  w->打印(pdf);
  QFile file(dir.filePath("chart.pdf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
  EXPECT_GT(file.size(), 1000);
}

// 出租率 and 平均租金 give one day's figure for the ticked offices, on the
// basis chosen at the call, and leave the day's four figures set.
TEST_F(CurveWindows, RateAndAverageOfOneDay) {
  auto* w = open<frm出租率统计>("frm出租率统计");
  tick(w, 0);
  struct Case {
    QDate day;
    bool actual;
    double zmj, zdy, yczmj, yczdy, rate;
  };
  const Case cases[] = {
      {d(3, 5), true, 250, 3, 100, 1, 0.4},      // A let, B and C rentable
      {d(3, 14), false, 200, 2, 100, 1, 0.5},    // C no longer rentable
      {d(3, 15), true, 200, 2, 100, 1, 0.5},     // the termination day still counts
      {d(3, 16), true, 200, 2, 0, 0, 0},         // terminated
      {d(3, 16), false, 200, 2, 100, 1, 0.5},    // agreed to run to 03-31
      {d(2, 28), true, 250, 3, 0, 0, 0},         // before the contract
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(w->出租率(c.day, c.actual), c.rate) << c.day.toString().toStdString() << c.actual;
    EXPECT_EQ((std::vector<double>{w->ZMJ, w->ZDY, w->YCZMJ, w->YCZDY}),
              (std::vector<double>{c.zmj, c.zdy, c.yczmj, c.yczdy}))
        << c.day.toString().toStdString() << c.actual;
  }
  w->Option1[1]->click();  // 按套数
  EXPECT_DOUBLE_EQ(w->出租率(d(3, 5), true), 1.0 / 3);

  auto* r = open<frm租金单价统计>("frm租金单价统计");
  tick(r, 0);
  EXPECT_DOUBLE_EQ(r->平均租金(d(3, 14), true), 40);
  EXPECT_EQ((std::vector<double>{r->ZMJ, r->ZDY, r->YCZMJ, r->YCZDY}), (std::vector<double>{100, 1, 4000, 4000}));
  EXPECT_DOUBLE_EQ(r->平均租金(d(3, 15), true), 0);  // terminated on that day: no longer counted
  EXPECT_DOUBLE_EQ(r->ZMJ, 0);
  EXPECT_DOUBLE_EQ(r->平均租金(d(3, 15), false), 40);
  // Only the actual mode adds its leased area to the run's sum.
  EXPECT_EQ(r->已出租面积和, Money::fromInt(100));
  r->Option1[1]->click();  // 按套数: the monthly rent per let unit
  EXPECT_DOUBLE_EQ(r->平均租金(d(3, 14), false), 4000);
}

// The date and money boxes keep what is typed into them, however long.
TEST_F(CurveWindows, BoxesKeepLongTexts) {
  auto* r = open<frm租金单价统计>("frm租金单价统计");
  r->show();
  user::type(r->Text4, "5000.000000001");
  EXPECT_EQ(r->Text4->text(), "5000.000000001");
  user::type(r->Text5, "0.0000000000001");
  EXPECT_EQ(r->Text5->text(), "0.0000000000001");
  user::type(r->Text1[0], "2026-03-14  ");
  EXPECT_EQ(r->Text1[0]->text(), "2026-03-14  ");
  EXPECT_EQ(曲线统计窗口::读日期(r->Text1[0]->text()), d(3, 14));
}

// The chart's title is the text of the office box as it stands when the run
// draws the frame, typed over or not.
TEST_F(CurveWindows, TheTitleTakesTheOfficeBoxAsTyped) {
  auto* w = open<frm出租率统计>("frm出租率统计");
  w->show();
  tick(w, 0);
  user::type(w->Text3, "east");
  dates(w, "2026-03-14", "2026-03-16");
  w->Command1_Click();
  QStringList texts;
  for (const CanvasItem& it : w->Picture1->画布().items())
    if (it.kind == ItemKind::Text) texts << it.text;
  EXPECT_TRUE(texts.contains("east出租率统计")) << texts.join("|").toStdString();
}

// The rent window's … button sits at 4560 twips, within the right end of the
// office box, its caption whole; a click on it opens the office list.
TEST_F(CurveWindows, RentOfficeButtonAtTheEndOfItsBox) {
  auto* w = open<frm租金单价统计>("frm租金单价统计");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Command4->x(), 4560 / 15);
  EXPECT_LE(w->Command4->geometry().right(), w->Text3->geometry().right());
  const int margin = w->Command4->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w->Command4);
  EXPECT_GE(w->Command4->width(), w->Command4->fontMetrics().horizontalAdvance("…") + margin + 2);
  EXPECT_FALSE(w->Combo1->isVisible());
  user::click(w->Command4);
  EXPECT_TRUE(w->Combo1->isVisible());
}
