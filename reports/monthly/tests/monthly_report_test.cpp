#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFontDialog>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "app/catalog.h"
#include "common/print_output.h"
#include "common/report_printer.h"
#include "output/excel_export_window.h"
#include "reports/monthly/monthly_matrix.h"
#include "reports/monthly/monthly_report_window.h"
#include "reports/monthly/monthly_source.h"
#include "reports/monthly/tests/work_table.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"
#include "toolkit/db/database.h"

using namespace reports::monthly;
using namespace report_fixture;

namespace {

QVariant day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Two offices, three buildings; a contract in two buildings (its first unit
// in B), one without units, and receivable rows whose every cell below is
// worked by hand for February to April 2024.
class MonthlyReport : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    report_fixture::office(db, "01", "晴廊中心");
    report_fixture::office(db, "02", "晴廊广场");
    A = building(db, "01", "A", "中心A座");
    B = building(db, "01", "B", "中心B座");
    C = building(db, "02", "C", "广场C座");
    contract(db, "K1", "甲", "01", {unit(db, A, "101")});
    const qint64 b1 = unit(db, B, "201");
    contract(db, "K2", "乙", "01", {b1, unit(db, A, "102")});
    contract(db, "K3", "丙", "02", {unit(db, C, "301")});
    contract(db, "K4", "丁", "02", {});
    item(db, "01", "租金", "租赁");
    item(db, "02", "管理费", "物业");
    auto add = [&](const QString& k, const QString& lx, const QString& cny, const QVariant& je, const QVariant& paid,
                   const QVariant& bd = {}, const QVariant& jz = {}, const QVariant& tz = {}, const QVariant& tk = {}) {
      db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_BDRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {k, lx, cny, je, paid, bd, jz, tz, tk});
    };
    add("K1", "01", "202211", "500", day(2024, 3, 10));
    add("K1", "01", "202306", "1200", day(2024, 4, 5));
    add("K2", "01", "202401", "300", {});
    add("K2", "01", "202403", "1000", day(2024, 3, 15));
    add("K3", "01", "202404", "400", day(2024, 2, 20));
    add("K3", "01", "202311", "800", day(2024, 3, 10), {}, day(2023, 10, 20), day(2024, 3, 5));
    add("K1", "01", "202403", "120", {}, day(2024, 3, 20));
    add("K1", "01", "202402", "600", day(2024, 2, 10), {}, {}, {}, day(2024, 4, 2));
    add("K2", "01", "202404", "200.5", {});
    add("K1", "01", "202402", QVariant(), day(2024, 2, 3));
    add("NOPE", "01", "202403", "999", day(2024, 3, 1));     // no contract
    add("K1", "02", "202403", "777", {});                    // item not asked for
    add("K4", "01", "202403", "555", {});                    // contract without units
  }

  std::vector<月报行> report(const 月报范围& scope) {
    const auto rows = 月报矩阵(读取应收分组(t.db(), scope), 月份序列(202402, 202404));
    return rows ? *rows : std::vector<月报行>();
  }

  static QStringList texts(const 月报行& r) {
    QStringList out;
    for (int c = 0; c < 列数; ++c) out << r.文本(c);
    return out;
  }

  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  qint64 A = 0, B = 0, C = 0;
};

const std::vector<QStringList> kAll = {
    {"1", "202402", "500.00", "2000.00", "300.00", "600.00", "3400.00", "0.00", "0.00", "0.00", "600.00", "400.00",
     "1000.00", "0.00", "2800.00", "400.00", "17.65", "0.00", "0.00", "0.00", "0.00"},
    {"2", "202403", "500.00", "1200.00", "300.00", "1120.00", "3120.00", "500.00", "800.00", "0.00", "1000.00", "0.00",
     "2300.00", "0.00", "820.00", "400.00", "73.72", "800.00", "0.00", "-800.00", "0.00"},
    {"3", "202404", "0.00", "1200.00", "420.00", "600.50", "2220.50", "0.00", "1200.00", "0.00", "0.00", "0.00",
     "1200.00", "400.00", "620.50", "0.00", "72.06", "800.00", "600.00", "0.00", "0.00"},
    {"4", "结余/合计", "0.00", "0.00", "620.50", "2320.50", "620.50", "500.00", "2000.00", "0.00", "1600.00", "400.00",
     "4500.00", "400.00", "620.50", "0.00", "", "800.00", "600.00", "-800.00", "0.00"},
};

}  // namespace

TEST_F(MonthlyReport, ProjectRunEveryCell) {
  月报范围 s;
  s.收费项目 = {"01"};
  s.管理处 = {"01", "02"};
  const auto rows = report(s);
  ASSERT_EQ(rows.size(), kAll.size());
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(texts(rows[r]), kAll[r]) << "row " << r + 1;
  // The closing row: sums of the month rows, and its receivable is its
  // balance and the three arrears balances together.
  const 月报行& total = rows.back();
  for (int c : {当月应收, 收历年, 收上年欠, 收当年, 收当月, 预收, 实收合计, 预收转入, 退款, 结账调整, 补打调整}) {
    Money sum;
    for (size_t r = 0; r + 1 < rows.size(); ++r) sum += *rows[r].值[c];
    EXPECT_EQ(*total.值[c], sum) << c;
  }
  EXPECT_EQ(*total.值[应收合计], *total.值[应收余额]);
  EXPECT_EQ(*total.值[应收合计], *total.值[历年欠] + *total.值[上年欠] + *total.值[当年欠]);
}

TEST_F(MonthlyReport, BuildingRunAgreesAndCountsAContractOnce) {
  月报范围 s;
  s.收费项目 = {"01"};
  s.按楼 = true;
  s.楼 = {A, B, C};
  const auto all = report(s);
  ASSERT_EQ(all.size(), kAll.size());
  for (size_t r = 0; r < all.size(); ++r) EXPECT_EQ(texts(all[r]), kAll[r]) << "row " << r + 1;
  // K2 lies in B and A; it counts for B, its first unit's building, only.
  s.楼 = {A};
  const auto a = report(s);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].文本(当年欠), "0.00");
  EXPECT_EQ(a[0].文本(历年欠), "500.00");
  s.楼 = {B};
  const auto b = report(s);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].文本(当年欠), "300.00");
  EXPECT_EQ(b[0].文本(历年欠), "0.00");
  // One office's project run equals its buildings' run; an office or a
  // building given twice counts once.
  月报范围 p;
  p.收费项目 = {"01", "01"};
  p.管理处 = {"01", "01"};
  s.楼 = {A, B, B};
  const auto office01 = report(p);
  const auto buildings = report(s);
  ASSERT_EQ(office01.size(), buildings.size());
  for (size_t r = 0; r < office01.size(); ++r) EXPECT_EQ(texts(office01[r]), texts(buildings[r]));
  EXPECT_EQ(office01[0].文本(历年欠), "500.00");
  EXPECT_EQ(office01[0].文本(当年欠), "300.00");
}

TEST_F(MonthlyReport, NothingInScopeOrNothingAsked) {
  月报范围 s;
  s.收费项目 = {"09"};
  s.管理处 = {"01"};
  EXPECT_TRUE(读取应收分组(t.db(), s).empty());
  s.收费项目 = {"01"};
  s.管理处 = {};
  EXPECT_TRUE(读取应收分组(t.db(), s).empty());
  // Rows without contract or without unit stay out: the amounts 999 and 555
  // are in no group.
  s.管理处 = {"01", "02"};
  for (const 应收分组& g : 读取应收分组(t.db(), s)) {
    EXPECT_NE(g.金额, Money::fromInt(999));
    EXPECT_NE(g.金额, Money::fromInt(555));
  }
}

namespace {

class MonthlyWindow : public MonthlyReport {
 protected:
  void SetUp() override {
    MonthlyReport::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
    // An office both the department's and granted to the clerk: listed twice.
    t.db().exec("INSERT INTO 授权部门 (工号, 应用名称, 部门代号) VALUES ('1001', 'dede', 'G1')");
    t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = 'G1' WHERE GYD_DH = '01'");
    w.Form_Load();
  }
  void TearDown() override { 数据库连接 = Database(); }

  static void tick(QListWidget* list, int row, bool on = true) {
    list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }

  Frm月报表New w;
};

}  // namespace

// Two workstations whose runs start in the same second form one table name;
// each connection's work table is its own: filled with its own scope, read
// back as its own, and dropping it on one leaves the other's standing.
TEST_F(MonthlyReport, WorkTablesOfOneNameOnTwoWorkstationsStayApart) {
  Database other = t.openSecond();
  const QString name = "ZJTJ_20240506070809";
  月报范围 rent, fee;
  rent.收费项目 = {"01"};
  rent.管理处 = {"01", "02"};
  fee.收费项目 = {"02"};
  fee.管理处 = {"01", "02"};
  建立工作表(t.db(), name, rent);
  建立工作表(other, name, fee);
  const size_t rentGroups = 读取应收分组(t.db(), rent).size(), feeGroups = 读取应收分组(t.db(), fee).size();
  ASSERT_NE(rentGroups, feeGroups);
  EXPECT_EQ(读取工作表(t.db(), name).size(), rentGroups);
  EXPECT_EQ(读取工作表(other, name).size(), feeGroups);
  删除工作表(other, name);
  EXPECT_EQ(读取工作表(t.db(), name).size(), rentGroups);
  删除工作表(t.db(), name);
  EXPECT_FALSE(工作表存在(t.db(), name));
}

TEST_F(MonthlyWindow, LoadsAGrantedOfficeTwiceAndEveryItem) {
  ASSERT_EQ(w.List1->count(), 3);
  EXPECT_EQ(w.List1->item(0)->text(), "01 晴廊中心");
  EXPECT_EQ(w.List1->item(1)->text(), "02 晴廊广场");
  EXPECT_EQ(w.List1->item(2)->text(), "01 晴廊中心");
  EXPECT_EQ(w.cbo小区[0]->count(), 3);
  EXPECT_EQ(w.cbo小区[1]->count(), 3);
  ASSERT_EQ(w.List3->count(), 2);
  EXPECT_EQ(w.List3->item(1)->text(), "02 管理费");
  EXPECT_EQ(w.SSTab1->currentIndex(), 0);
  const QString month = Clock::today().toString("yyyyMM");
  EXPECT_EQ(w.txtNY[0]->text(), month);
  EXPECT_EQ(w.txtNY[1]->text(), month);
}

// With the special audit right every commercial office is listed once, the
// granted ones not added; an office that is not commercial, or whose
// assignment to the department has ended, is not listed without the right.
// An ended charge item is still offered. The window opens on its unit page.
TEST_F(MonthlyWindow, TheOfficeListsFollowTheAuditRightAndEndedItemsAreOffered) {
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('03', '晴廊住宅', 0)");
  t.db().exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '03')");
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('04', '晴廊东区', 1)");
  t.db().exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号, 终止日期) VALUES ('D01', '04', ?)",
              {day(2024, 1, 31)});
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 终止日期) VALUES ('03', '停用项目', '物业', ?)", {day(2023, 12, 31)});
  auto texts = [](QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  };
  auto entries = [](QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  for (const bool audit : {false, true}) {
    SCOPED_TRACE(audit);
    专项审核权限 = audit;
    Frm月报表New v;
    v.Form_Load();
    v.show();
    专项审核权限 = false;
    const QStringList offices = audit ? QStringList{"01 晴廊中心", "02 晴廊广场", "04 晴廊东区"}
                                      : QStringList{"01 晴廊中心", "02 晴廊广场", "01 晴廊中心"};
    EXPECT_EQ(texts(v.List1), offices);
    EXPECT_EQ(entries(v.cbo小区[0]), offices);
    EXPECT_EQ(entries(v.cbo小区[1]), offices);
    EXPECT_EQ(texts(v.List3), (QStringList{"01 租金", "02 管理费", "03 停用项目"}));
    EXPECT_EQ(v.SSTab1->currentIndex(), 0);
    EXPECT_TRUE(v.Picture2->isVisible());
    EXPECT_FALSE(v.Picture3->isVisible());
    EXPECT_FALSE(v.Picture4->isVisible());
  }
}

// On a resize the print title reaches 50 twips short of the right edge, the
// tab and the charge-item frame reach the status bar, the tab takes the width
// the frame leaves and the frame stands 95 twips from the right edge; the
// charge-item list keeps its place and size in the frame.
TEST_F(MonthlyWindow, ResizeLaysOutTheTitleTheTabAndTheChargeItems) {
  w.show();
  const QRect list = w.List3->geometry(), box = w.Check1->geometry();
  auto check = [&](const QSize& size) {
    w.resize(size);
    QApplication::processEvents();
    const int W = w.body()->width(), H = w.body()->height();
    EXPECT_EQ(w.txt标题->geometry().right() + 1, W - 50 / 15) << W;
    EXPECT_EQ(w.SSTab1->geometry().bottom() + 1, H) << H;
    EXPECT_EQ(w.Frame1->geometry().bottom() + 1, H) << H;
    EXPECT_EQ(w.Frame1->geometry().right() + 1, W - 95 / 15) << W;
    EXPECT_EQ(w.List3->geometry(), list) << H;
    EXPECT_EQ(w.Check1->geometry(), box) << H;
    // Every page's lists and grid end where a page of the tab less 550 twips
    // in height and three times its 90-twip left in width would end.
    const int pageH = w.SSTab1->height() - 550 / 15, pageW = w.SSTab1->width() - 3 * (90 / 15);
    for (int tab = 0; tab < 3; ++tab) {
      w.SSTab1->setCurrentIndex(tab);
      QApplication::processEvents();
      for (FlexGrid* g : {w.Grd单元, w.Grd楼, w.MSFlexGrid1}) {
        if (!g->isVisible()) continue;
        EXPECT_EQ(g->pos(), QPoint(2910 / 15, 30 / 15)) << tab;
        EXPECT_EQ(g->height(), pageH - 150 / 15) << tab;
        EXPECT_EQ(g->geometry().right() + 1, pageW - 150 / 15) << tab;
      }
      for (QListWidget* l : {w.lst单元, w.lst楼, w.List1}) {
        if (l->isVisible()) {
          EXPECT_EQ(l->geometry().bottom() + 1, pageH) << tab;
        }
      }
    }
  };
  check(QSize(1000, 640));
  EXPECT_EQ(w.SSTab1->width(), w.body()->width() - w.Frame1->width() - 3 * w.SSTab1->x());
  check(QSize(1400, 900));
  EXPECT_EQ(w.SSTab1->width(), w.body()->width() - w.Frame1->width() - 3 * w.SSTab1->x());
}

TEST_F(MonthlyWindow, DateCheckRefusesAndOrders) {
  struct Case { QString first, last; int focus; };
  for (const Case& c : std::vector<Case>{{"20240", "202402", 0}, {"202401", "202413", 1}, {"202400", "202402", 0},
                                         {"202401", "20241", 1}}) {
    w.txtNY[0]->setText(c.first);
    w.txtNY[1]->setText(c.last);
    MsgBoxScript boxes;
    boxes.expect("非法年月设置", vbOK, "月报表");
    EXPECT_FALSE(w.DateCheck()) << c.first.toStdString() << " " << c.last.toStdString();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w.txtNY[1 - c.focus]->text(), c.focus == 0 ? c.last : c.first);
  }
  // A year "0000" is a year: the months pass and are put in order.
  w.txtNY[0]->setText("000012");
  w.txtNY[1]->setText("000005");
  EXPECT_TRUE(w.DateCheck());
  EXPECT_EQ(w.txtNY[0]->text(), "000005");
  EXPECT_EQ(w.txtNY[1]->text(), "000012");
  // A click into a month box selects the month, so typing replaces it.
  w.txtNY[1]->setText("202403");
  w.txtNY[1]->deselect();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w.txtNY[1], &press);
  EXPECT_EQ(w.txtNY[1]->selectedText(), "202403");
  w.txtNY[0]->setText("202501");
  w.txtNY[1]->setText("202412");
  EXPECT_TRUE(w.DateCheck());
  EXPECT_EQ(w.txtNY[0]->text(), "202412");
  EXPECT_EQ(w.txtNY[1]->text(), "202501");
  EXPECT_TRUE(w.DateCheck());
  EXPECT_EQ(w.txtNY[0]->text(), "202412");
}

TEST_F(MonthlyWindow, ProjectPageRunFillsTheGrid) {
  w.txtNY[0]->setText("202404");
  w.txtNY[1]->setText("202402");
  w.SSTab1->setCurrentIndex(2);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目！", vbOK, "系统提示");
    w.cmd统计_Click();
    EXPECT_TRUE(boxes.done());
    // A run stopped at its own message still ends with the completion text.
    EXPECT_TRUE(w.panelText(6).startsWith("统计完成!耗时"));
    EXPECT_TRUE(w.panelText(6).endsWith("秒"));
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
  }
  tick(w.List3, 0);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择管理项目！", vbOK, "系统提示");
    w.cmd统计_Click();
    EXPECT_TRUE(boxes.done());
  }
  tick(w.List1, 0);
  tick(w.List1, 1);
  w.cmd统计_Click();
  EXPECT_TRUE(w.panelText(6).startsWith("统计完成!耗时"));
  EXPECT_TRUE(w.panelText(6).endsWith("秒"));
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 5);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(w.MSFlexGrid1->RowTexts(r), kAll[r - 1]) << r;
  EXPECT_EQ(w.ProgressBar1->value(), 100);
  // The closing row's texts fit their columns.
  const QFontMetrics fm(w.MSFlexGrid1->font());
  EXPECT_GE(w.MSFlexGrid1->ColWidth(1), fm.horizontalAdvance("结余/合计") * 15 + 100);
  saveScreenshot(&w, "monthly_report_project");
  // No work table is left in the database.
  QStringList tables;
  Query q = t.db().query(t.db().dialect().listTablesSql());
  while (q.next()) tables << q.text(0);
  EXPECT_TRUE(tables.filter("zjtj", Qt::CaseInsensitive).isEmpty()) << tables.join(",").toStdString();
}

// Each run copies its rows into a work table named by the page and the
// second it starts, which the matrix reads and then drops; the project run
// first drops a table left under that name.
TEST_F(MonthlyWindow, RunsCopyIntoAWorkTableNamedByTheirStartAndDropIt) {
  FixedClock at(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
  auto exists = [](const QString& table) { return 工作表存在(数据库连接, table); };
  const QString project = "ZJTJ_20240506070809", building = "ZJTJ20240506070809";
  t.db().exec("CREATE TABLE " + project + " (ZJ_je NUMERIC, ZJ_CNY TEXT)");
  t.db().exec("INSERT INTO " + project + " VALUES (99999, '202403')");
  ASSERT_TRUE(exists(project));
  w.txtNY[0]->setText("202402");
  w.txtNY[1]->setText("202404");
  w.SSTab1->setCurrentIndex(2);
  tick(w.List3, 0);
  tick(w.List1, 0);
  tick(w.List1, 1);
  w.cmd统计_Click();
  EXPECT_EQ(w.工作表名, project);
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 5);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(w.MSFlexGrid1->RowTexts(r), kAll[r - 1]) << r;
  EXPECT_FALSE(exists(project));

  w.SSTab1->setCurrentIndex(1);
  w.cbo小区[1]->setCurrentIndex(1);  // 02: building C, contract K3
  tick(w.lst楼, 0);
  w.cmd统计_Click();
  EXPECT_EQ(w.工作表名, building);
  ASSERT_EQ(w.Grd楼->Rows(), 5);
  EXPECT_EQ(w.Grd楼->TextMatrix(2, 结账调整), "-800.00");
  EXPECT_EQ(w.Grd楼->TextMatrix(3, 当月应收), "400.00");
  EXPECT_FALSE(exists(building));
  // A scope without rows: the table is made empty, the month rows keep their
  // month alone, and the table is dropped all the same.
  at.set(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 10)));
  t.db().exec("DELETE FROM WYZJ");
  w.cmd统计_Click();
  EXPECT_EQ(w.工作表名, "ZJTJ20240506070810");
  ASSERT_EQ(w.Grd楼->Rows(), 5);
  EXPECT_EQ(w.Grd楼->TextMatrix(1, 历年欠), "");
  EXPECT_EQ(w.Grd楼->TextMatrix(4, 年月), "202405");
  EXPECT_FALSE(exists("ZJTJ20240506070810"));
}

// The columns fit the closing row's texts as measured in the report font:
// after a larger font is chosen in the font dialog, the next run widens them.
TEST_F(MonthlyWindow, TheColumnsFitTheTextsInTheReportFont) {
  w.txtNY[0]->setText("202402");
  w.txtNY[1]->setText("202404");
  w.SSTab1->setCurrentIndex(2);
  tick(w.List3, 0);
  tick(w.List1, 0);
  w.cmd统计_Click();
  const int before = w.MSFlexGrid1->ColWidth(1);
  QFont big = w.font();
  big.setPointSize(40);
  print_output::setDialogRunner([big](QDialog& d) {
    auto* f = qobject_cast<QFontDialog*>(&d);
    if (!f) return int(QDialog::Rejected);
    f->setCurrentFont(big);
    f->accept();
    return int(QDialog::Accepted);
  });
  w.Command1->click();
  print_output::setDialogRunner({});
  w.cmd统计_Click();
  const int wide = QFontMetrics(big).horizontalAdvance("结余/合计") * 15 + 100;
  EXPECT_GT(wide, before);
  EXPECT_GE(w.MSFlexGrid1->ColWidth(1), wide);
}

TEST_F(MonthlyWindow, UnitPageIsRefusedAndAFailedRunStillGivesItsTime) {
  tick(w.List3, 0);
  MsgBoxScript boxes;
  boxes.expect("商用物业无法按单元进行统计！", vbOK, "系统提示");
  w.cmd统计_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w.Grd单元->Rows(), 1);
  EXPECT_EQ(w.panelText(6), "正在统计...");
  // A database failure: the box names the run and no half-filled rows stay.
  w.SSTab1->setCurrentIndex(2);
  tick(w.List1, 0);
  w.txtNY[0]->setText("202402");
  w.txtNY[1]->setText("202404");
  t.db().exec("DROP TABLE 合同单元信息");
  MsgBoxScript failure;
  failure.allowUnexpected();
  w.cmd统计_Click();
  ASSERT_EQ(failure.calls().size(), 1u);
  // The box gives the standard text of the error's number, not the
  // database's own description of the missing table.
  EXPECT_EQ(failure.calls()[0].text, "按小区统计出错\n错误为：应用程序定义的错误或对象定义的错误");
  EXPECT_EQ(failure.calls()[0].title, "dede");
  EXPECT_EQ(failure.calls()[0].icon(), 0);
  EXPECT_EQ(failure.calls()[0].buttonSet(), vbOKOnly);
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(1).join(""), "");
  // The run ended in its error box: the status line still gives its time.
  EXPECT_TRUE(w.panelText(6).startsWith("统计完成!耗时")) << w.panelText(6).toStdString();
  EXPECT_TRUE(w.panelText(6).endsWith("秒"));
  // The work table made before the failing copy stays, empty.
  EXPECT_TRUE(w.工作表名.startsWith("ZJTJ_2027123109"));
  EXPECT_EQ(数据库连接.scalar("SELECT COUNT(*) FROM " + w.工作表名).toInt(), 0);
  EXPECT_EQ(w.ProgressBar1->value(), 100);  // the bar stays where the month rows left it
}

TEST_F(MonthlyWindow, BuildingRunEndingInItsErrorBoxStillGivesItsTime) {
  w.SSTab1->setCurrentIndex(1);
  w.cbo小区[1]->setCurrentIndex(0);
  tick(w.lst楼, 0);
  tick(w.List3, 0);
  w.txtNY[0]->setText("202402");
  w.txtNY[1]->setText("202404");
  t.db().exec("DROP TABLE 合同单元信息");
  MsgBoxScript failure;
  failure.allowUnexpected();
  w.setPanelText(6, QString());
  w.cmd统计_Click();
  ASSERT_EQ(failure.calls().size(), 1u);
  EXPECT_TRUE(failure.calls()[0].text.startsWith("按楼统计出错")) << failure.calls()[0].text.toStdString();
  EXPECT_EQ(w.Grd楼->Rows(), 2);
  EXPECT_EQ(w.Grd楼->RowTexts(1).join(""), "");
  EXPECT_TRUE(w.panelText(6).startsWith("统计完成!耗时")) << w.panelText(6).toStdString();
  EXPECT_TRUE(w.panelText(6).endsWith("秒"));
}

// No office is chosen when the window opens, so no building or unit is
// listed yet, not even "(所有)".
TEST_F(MonthlyWindow, OpensWithNoOfficeChosenAndNoBuildingOrUnitListed) {
  for (QComboBox* c : w.cbo小区) {
    ASSERT_GT(c->count(), 0);
    EXPECT_EQ(c->currentIndex(), -1);
  }
  EXPECT_EQ(w.lst楼->count(), 0);
  EXPECT_EQ(w.cbo楼->count(), 0);
  EXPECT_EQ(w.lst单元->count(), 0);
  // Choosing an office lists its buildings under "(所有)".
  w.cbo小区[1]->setCurrentIndex(0);
  ASSERT_GT(w.lst楼->count(), 1);
  EXPECT_EQ(w.lst楼->item(0)->text(), "(所有)");
}

TEST_F(MonthlyWindow, BuildingPageListsTicksAndRun) {
  w.SSTab1->setCurrentIndex(1);
  w.cbo小区[1]->setCurrentIndex(0);
  ASSERT_EQ(w.lst楼->count(), 3);
  EXPECT_EQ(w.lst楼->item(0)->text(), "(所有)");
  EXPECT_EQ(w.lst楼->item(1)->text(), "中心A座");
  // Tick rules.
  tick(w.lst楼, 0);
  EXPECT_EQ(w.lst楼->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(w.lst楼->item(2)->checkState(), Qt::Checked);
  tick(w.lst楼, 1, false);
  EXPECT_EQ(w.lst楼->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(w.lst楼->item(2)->checkState(), Qt::Checked);
  tick(w.lst楼, 0);
  tick(w.lst楼, 0, false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.lst楼->item(i)->checkState(), Qt::Unchecked) << i;
  {
    MsgBoxScript boxes;
    boxes.expect("请选择楼号！", vbOK, "系统提示");
    w.setPanelText(6, QString());
    w.cmd统计_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_TRUE(w.panelText(6).startsWith("统计完成!耗时"));
    EXPECT_EQ(w.Grd楼->Rows(), 1);
  }
  tick(w.lst楼, 2);  // B: K2 only
  w.Check1->setChecked(true);
  EXPECT_EQ(w.List3->item(1)->checkState(), Qt::Checked);
  w.Check1->setChecked(false);
  EXPECT_EQ(w.List3->item(0)->checkState(), Qt::Unchecked);
  tick(w.List3, 0);
  w.txtNY[0]->setText("202402");
  w.txtNY[1]->setText("202403");
  w.cmd统计_Click();
  ASSERT_EQ(w.Grd楼->Rows(), 4);
  EXPECT_EQ(w.Grd楼->TextMatrix(1, 当年欠), "300.00");
  EXPECT_EQ(w.Grd楼->TextMatrix(2, 当月应收), "1000.00");
  EXPECT_EQ(w.Grd楼->TextMatrix(3, 年月), "结余/合计");
  // Every month row's texts fit their columns on this page.
  const QFontMetrics fm(w.Grd楼->font());
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < 列数; ++c)
      EXPECT_GE(w.Grd楼->ColWidth(c), fm.horizontalAdvance(w.Grd楼->TextMatrix(r, c)) * 15 + 100) << r << "," << c;
  // A range with no receivable rows: months laid out, nothing else.
  w.txtNY[0]->setText("201011");
  w.txtNY[1]->setText("201102");
  t.db().exec("DELETE FROM WYZJ");
  w.cmd统计_Click();
  ASSERT_EQ(w.Grd楼->Rows(), 6);
  EXPECT_EQ(w.Grd楼->ColTexts(1).mid(1), QStringList({"201011", "201012", "201101", "201102", "201103"}));
  EXPECT_EQ(w.Grd楼->TextMatrix(1, 历年欠), "");
}

// Buildings and units sort by the length of each address part, then its
// text; a part that is NULL comes before any text, the empty one included,
// on both engines. A pair without its address part shows nothing of it.
TEST_F(MonthlyWindow, BuildingsAndUnitsInLengthOrderWithNullsFirst) {
  Database& db = t.db();
  report_fixture::office(db, "03", "晴廊东苑");
  auto add = [&](const QVariant& a1, const QVariant& z1, const QVariant& a2, const QVariant& z2) {
    return db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 地址2, 字2) VALUES ('03', 'X', ?, ?, ?, ?)",
                     {a1, z1, a2, z2}, "L_ID");
  };
  add("10", "号", QVariant(), QVariant());
  add("9", "号", QVariant(), QVariant());
  add("9", QVariant(), "2", "座");
  const qint64 first = add(QVariant(), "栋", "1", "座");
  add("", QVariant(), "3", "座");
  const QStringList expected({"(所有)", "1座", "3座", "9号", "92座", "10号"});
  Frm月报表New fresh;
  fresh.Form_Load();
  const int office = fresh.cbo小区[1]->findText("03 晴廊东苑");
  ASSERT_GE(office, 0);
  fresh.cbo小区[1]->setCurrentIndex(office);
  QStringList listed;
  for (int i = 0; i < fresh.lst楼->count(); ++i) listed << fresh.lst楼->item(i)->text();
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(fresh.lst楼->item(1)->data(Qt::UserRole).toLongLong(), first);
  // The unit page's building combo has the same order, without "(所有)".
  fresh.cbo小区[0]->setCurrentIndex(office);
  QStringList combo;
  for (int i = 0; i < fresh.cbo楼->count(); ++i) combo << fresh.cbo楼->itemText(i);
  EXPECT_EQ(combo, expected.mid(1));
  // Units: a NULL unit number first (an empty line), then by length.
  for (const QVariant& room : {QVariant("10"), QVariant("9"), QVariant(), QVariant("")})
    db.exec("INSERT INTO 室表 (L_ID, 室, 字, 层次) VALUES (?, ?, NULL, '1')", {first, room});
  fresh.cbo楼->setCurrentIndex(0);
  QStringList units;
  for (int i = 0; i < fresh.lst单元->count(); ++i) units << fresh.lst单元->item(i)->text();
  EXPECT_EQ(units, QStringList({"(所有)", "", "", "9", "10"}));
  // The NULL unit comes before the empty one.
  ASSERT_EQ(fresh.lst单元->count(), 5);
  EXPECT_TRUE(db.scalar("SELECT 室 FROM 室表 WHERE S_ID = ?", {fresh.lst单元->item(1)->data(Qt::UserRole)}).isNull());
  EXPECT_FALSE(db.scalar("SELECT 室 FROM 室表 WHERE S_ID = ?", {fresh.lst单元->item(2)->data(Qt::UserRole)}).isNull());
}

TEST_F(MonthlyWindow, UnitPageListsAndLocating) {
  w.cbo小区[0]->setCurrentIndex(0);
  ASSERT_EQ(w.cbo楼->count(), 2);
  EXPECT_EQ(w.cbo楼->currentIndex(), -1);
  EXPECT_EQ(w.lst单元->count(), 0);
  w.cbo楼->setCurrentIndex(0);
  ASSERT_EQ(w.lst单元->count(), 3);
  EXPECT_EQ(w.lst单元->item(1)->text(), "101");
  tick(w.lst单元, 0);
  EXPECT_EQ(w.lst单元->item(2)->checkState(), Qt::Checked);
  // Locate steps through the offices holding the keyword.
  w.Text14->setText("晴廊");
  w.Command28->click();
  EXPECT_EQ(w.cbo小区[1]->currentIndex(), 0);
  EXPECT_EQ(w.Command28->text(), "下一个");
  EXPECT_EQ(w.lst楼->count(), 3);
  w.Command28->click();
  EXPECT_EQ(w.cbo小区[1]->currentIndex(), 1);
  EXPECT_EQ(w.lst楼->count(), 2);
  // The second entry of 01 is found too, with the same buildings.
  w.Command28->click();
  EXPECT_EQ(w.cbo小区[1]->currentIndex(), 2);
  EXPECT_EQ(w.lst楼->count(), 3);
  {
    MsgBoxScript boxes;
    boxes.expect("定位结束！", vbOK, "系统提示");
    w.Command28->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.Command28->text(), "定位");
  w.Command28->click();
  EXPECT_EQ(w.cbo小区[1]->currentIndex(), 0);
  // Found again while it is the chosen office, its buildings are listed
  // anew, as choosing it does: the ticks made meanwhile are gone.
  w.show();
  user::clickTab(w.SSTab1, 1);
  // A click into the keyword box starts the search over.
  auto clickInto = [](QLineEdit* box) {
    ASSERT_TRUE(user::reachable(box));
    user::Acting a;
    sendClick(box, box->rect().center());
  };
  clickInto(w.Text14);
  user::type(w.Text14, "中心");
  tick(w.lst楼, 1);
  w.Command28->click();
  EXPECT_EQ(w.Command28->text(), "下一个");
  ASSERT_EQ(w.cbo小区[1]->currentIndex(), 0);
  ASSERT_EQ(w.lst楼->count(), 3);
  EXPECT_EQ(w.lst楼->item(1)->checkState(), Qt::Unchecked);
  // The unit page alike: the building combo filled again, no unit left.
  w.cbo小区[0]->setCurrentIndex(0);
  w.cbo楼->setCurrentIndex(0);
  ASSERT_GT(w.lst单元->count(), 0);
  user::clickTab(w.SSTab1, 0);
  clickInto(w.Text13);
  user::type(w.Text13, "中心");
  user::click(w.Command27);
  EXPECT_EQ(w.cbo小区[0]->currentIndex(), 0);
  EXPECT_EQ(w.cbo楼->currentIndex(), -1);
  EXPECT_EQ(w.lst单元->count(), 0);
}

TEST_F(MonthlyWindow, PrintsTitleSubtitleAndRowsOnlyOnSuccess) {
  w.SSTab1->setCurrentIndex(2);
  tick(w.List3, 0);
  tick(w.List1, 0);
  tick(w.List1, 1);
  w.txtNY[0]->setText("202402");
  w.txtNY[1]->setText("202404");
  w.cmd统计_Click();
  w.txt标题->setText("全部项目");
  w.List3->setCurrentRow(1);  // not ticked: still names the title
  RecordingCanvas canvas;
  报表打印参数 seen;
  w.打印器 = [&](FlexGrid& g, const 报表打印参数& p) {
    seen = p;
    int rows = 0;
    return 报表打印排版(canvas, g, p, rows) > 0;
  };
  w.cmd打印_Click();
  EXPECT_EQ(seen.ReportTitle, "管理费月表报");
  EXPECT_EQ(seen.SubTitle, "统计范围：全部项目 统计性质：按管理项目统计 统计日期：202402 - 202404");
  EXPECT_TRUE(seen.RowLines);
  EXPECT_FLOAT_EQ(seen.CellGap, seen.SampleWidth / 9);
  const QStringList drawn = canvas.texts();
  EXPECT_TRUE(drawn.contains("管理费月表报"));
  EXPECT_TRUE(drawn.contains("结余/合计"));
  EXPECT_TRUE(drawn.contains("73.72"));
  EXPECT_EQ(w.panelText(6), "输出到打印机完成");
  // No current item: nothing is printed, the error is shown.
  w.List3->setCurrentItem(nullptr);
  {
    int calls = 0;
    w.打印器 = [&](FlexGrid&, const 报表打印参数&) { return ++calls > 0; };
    MsgBoxScript boxes;
    boxes.expect("5 无效的过程调用或参数", vbOK);
    w.cmd打印_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w.panelText(6), "");
  }
  w.List3->setCurrentRow(1);
  // A failed print does not say it printed.
  w.打印器 = [](FlexGrid&, const 报表打印参数&) { return false; };
  w.cmd打印_Click();
  EXPECT_EQ(w.panelText(6), "");
  // The unit page prints its own (empty) grid: nothing to print.
  w.SSTab1->setCurrentIndex(0);
  int printed = 0;
  w.打印器 = [&](FlexGrid& g, const 报表打印参数& p) {
    EXPECT_EQ(&g, w.Grd单元);
    ++printed;
    int rows = 0;
    return 报表打印排版(canvas, g, p, rows) > 0;
  };
  w.cmd打印_Click();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(w.panelText(6), "");
}

// The right button released anywhere over a grid, its heading row and its
// fixed column included, asks for the export; the left button asks nothing.
TEST_F(MonthlyWindow, TheRightButtonOverTheHeadingsAsksForTheExportToo) {
  w.resize(1200, 800);
  w.show();
  user::clickTab(w.SSTab1, 2);
  tick(w.List3, 0);
  tick(w.List1, 0);
  w.txtNY[0]->setText("202402");
  w.txtNY[1]->setText("202404");
  w.cmd统计_Click();
  QApplication::processEvents();
  FlexGrid* g = w.MSFlexGrid1;
  ASSERT_GT(g->Rows(), 2);
  // Where the platform delivers a release: the widget under the pointer.
  const auto release = [&](int row, int col, Qt::MouseButton button) {
    const QPoint at = g->viewport()->mapTo(g, g->viewportCellRect(row, col).center());
    QWidget* target = g->childAt(at);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(g, at);
    QMouseEvent down(QEvent::MouseButtonPress, local, target->mapToGlobal(local), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), button, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
  };
  for (const auto& [row, col] : std::vector<std::pair<int, int>>{{0, 3}, {2, 0}, {2, 3}}) {
    MsgBoxScript boxes;
    release(row, col, Qt::LeftButton);
    EXPECT_TRUE(boxes.calls().empty()) << row << "," << col;
    boxes.expect("是否要输出到Execl文件?", vbNo);
    release(row, col, Qt::RightButton);
    EXPECT_TRUE(boxes.done()) << row << "," << col;
  }
}

TEST_F(MonthlyWindow, RightClickExportsTheGridReadBack) {
  w.SSTab1->setCurrentIndex(2);
  tick(w.List3, 0);
  tick(w.List1, 0);
  tick(w.List1, 1);
  w.txtNY[0]->setText("202402");
  w.txtNY[1]->setText("202404");
  w.cmd统计_Click();
  // The left button asks nothing; No opens nothing.
  {
    MsgBoxScript boxes;
    w.Grid_MouseUp(w.MSFlexGrid1, Qt::LeftButton);
    EXPECT_TRUE(boxes.calls().empty());
    boxes.expect("是否要输出到Execl文件?", vbNo);
    w.Grid_MouseUp(w.MSFlexGrid1, Qt::RightButton);
    EXPECT_TRUE(boxes.done());
  }
  MsgBoxScript boxes;
  boxes.expect("是否要输出到Execl文件?", vbYes);
  w.Grid_MouseUp(w.MSFlexGrid1, Qt::RightButton);
  EXPECT_TRUE(boxes.done());
  auto* x = static_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Grid.data(), w.MSFlexGrid1);
  EXPECT_EQ(x->Text1[1]->text(), "");
  EXPECT_EQ(x->Text1[2]->text(), "");
  QTemporaryDir dir;
  frmToExcel::显示工作簿() = [](const QString&) {};
  x->Text1[0]->setText(dir.filePath("月报表.xlsx"));
  x->Text1[1]->setText("月报表");
  x->Text1[2]->setText("月报");
  ASSERT_TRUE(x->To_Execl(w.MSFlexGrid1)) << x->lastError().toStdString();
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(dir.filePath("月报表.xlsx")));
  const office::ReadSheet* s = reader.sheet("月报");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->text(3, 2).trimmed(), "历年欠");
  // The sheet's rows 4 on are the grid's rows from its headings; figures
  // go in as numbers.
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c < 列数; ++c) {
      const QString expected = kAll[r - 1][c];
      if (const auto n = s->number(3 + r, c))
        EXPECT_DOUBLE_EQ(*n, expected.toDouble()) << r << "," << c;
      else
        EXPECT_EQ(s->text(3 + r, c), expected) << r << "," << c;
    }
  x->close();
}
