#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTimer>

#include "app/catalog.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "property/office_building_tree.h"
#include "reports/receivable_analysis/write_off_status.h"
#include "reports/receivable_analysis/write_off_window.h"
#include "reports/tests/report_fixture.h"
#include "tests/support/export_dialog.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::receivable_analysis;
using namespace report_fixture;

namespace {

QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 0)); }

// Buildings B1 and B2 of office 01 and B3 of office 02. HT1 lets a unit in
// B1 and one in B2 and holds every kind of month; HT2 (terminated, no
// location) a unit in B1; HT3 a unit in B3 only.
class WriteOff : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    office(db, "01", "晴廊中心");
    office(db, "02", "晴廊广场");
    item(db, "01", "租金", "日常");
    item(db, "02", "物业费", "日常");
    b1 = building(db, "01", "B1", "中心B1座");
    b2 = building(db, "01", "B2", "中心B2座");
    b3 = building(db, "02", "B3", "广场B3座");
    contract(db, "HT1", "甲公司", "01", {unit(db, b1, "101"), unit(db, b2, "201")});
    contract(db, "HT2", "乙公司", "01", {unit(db, b1, "102")}, {}, {}, at(2026, 3, 31));
    db.exec("UPDATE 合同信息 SET 座落 = NULL WHERE 合同编号 = 'HT2'");
    contract(db, "HT3", "丙公司", "02", {unit(db, b3, "301")});
    struct R { const char* contract; const char* item; const char* month; const char* amount; QVariant paid; };
    const R rows[] = {
        {"HT1", "01", "202601", "100.00", at(2026, 1, 5)},   // fully collected
        {"HT1", "01", "202602", "200.00", {}},               // nothing collected
        {"HT1", "01", "202603", "300.00", at(2026, 6, 1)},   // collected later, counted in March
        {"HT1", "02", "202603", "100.00", {}},
        {"HT1", "01", "202604", "50.00", at(2026, 4, 2)},    // nets to 0 with the reversal
        {"HT1", "01", "202604", "-50.00", {}},
        {"HT1", "02", "202606", "60.00", {}},
        {"HT1", "01", "202607", "9000.00", {}},              // after the range
        {"HT2", "01", "202601", "40.00", {}},
        {"HT3", "01", "202601", "9000.00", {}},              // building not ticked
    };
    for (const R& r : rows)
      db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?)",
              {r.contract, r.item, r.month, r.amount, r.paid});
  }
  销帐条件 cond() const { return {"2026", 1, 6, {b1, b2}, {"01", "02"}}; }
  qint64 b1 = 0, b2 = 0, b3 = 0;
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  mutable TestDatabase t;
};

}  // namespace

TEST(WriteOffHeading, OnePairOfColumnsPerMonth) {
  EXPECT_EQ(销帐表头(3, 3), "<序   |<合同编号/座落             |<客户名称     |<3月     |<收款 |>合计应收  |>合计已收  |>合计欠收  ");
  EXPECT_EQ(销帐表头(1, 12).count('|'), 6 + 24 - 1);
}

TEST_F(WriteOff, MarksMonthsTotalsAndRates) {
  const auto rows = 销帐情况(t.db(), cond());
  ASSERT_EQ(rows.size(), 2u);  // HT1 once for its two buildings
  EXPECT_EQ(销帐行文本(rows[0], 1),
            (QStringList{"1", "HT1/甲公司座落", "甲公司", "100.00", "√", "200.00", "0.00", "400.00", "300.00", "-", "-",
                         "-", "-", "60.00", "0.00", "760.00", "450.00", "310.00"}));
  EXPECT_EQ(销帐行文本(rows[1], 2),
            (QStringList{"2", "", "乙公司[已中止]", "40.00", "0.00", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-",
                         "40.00", "0.00", "40.00"}));
  EXPECT_EQ(销帐金额行文本(rows),
            (QStringList{"", "按金额统计：", "", "140.00", "100.00", "200.00", "0.00", "400.00", "300.00", "0.00",
                         "50.00", "0.00", "0.00", "60.00", "0.00", "800.00", "450.00", "350.00"}));
  EXPECT_EQ(销帐收缴率行文本(rows),
            (QStringList{"", "按金额统计收缴率：", "", "", "71.43%", "", "0.00%", "", "75.00%", "", "", "", "", "",
                         "0.00%", "", "56.25%", ""}));
}

TEST_F(WriteOff, TotalsAddTheExactAmountsNotTheCells) {
  Database& db = t.db();
  db.exec("DELETE FROM WYZJ");
  struct R {
    const char* contract;
    const char* amount;
    QVariant paid;
  };
  const R rows[] = {{"HT1", "0.005", {}}, {"HT2", "0.005", {}}, {"HT1", "1.0049", at(2026, 1, 9)}};
  for (const R& r : rows)
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, '01', '202601', ?, ?)",
            {r.contract, r.amount, r.paid});
  const auto lines = 销帐情况(db, {"2026", 1, 1, {b1, b2}, {"01"}});
  ASSERT_EQ(lines.size(), 2u);
  // HT1: 1.0099 due, 1.0049 collected, 0.005 outstanding.
  EXPECT_EQ(销帐行文本(lines[0], 1),
            (QStringList{"1", "HT1/甲公司座落", "甲公司", "1.01", "1.00", "1.01", "1.00", "0.01"}));
  EXPECT_EQ(销帐行文本(lines[1], 2), (QStringList{"2", "", "乙公司[已中止]", "0.01", "0.00", "0.01", "0.00", "0.01"}));
  // The cells would add to 1.02 and 0.02; the amounts make 1.0149 and 0.01.
  EXPECT_EQ(销帐金额行文本(lines), (QStringList{"", "按金额统计：", "", "1.01", "1.00", "1.01", "1.00", "0.01"}));
  EXPECT_EQ(销帐收缴率行文本(lines), (QStringList{"", "按金额统计收缴率：", "", "", "99.01%", "", "99.01%", ""}));
}

// A contract whose rows in the range carry no amount: its months show "-",
// a total the statement sums to null is an empty cell (and so is the
// outstanding total), a collected total of unpaid rows is 0.00; the amount
// row adds nothing for them.
TEST_F(WriteOff, TotalsWithoutAnyAmountStayEmpty) {
  Database& db = t.db();
  db.exec("DELETE FROM WYZJ");
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES ('HT1', '01', '202601', NULL, NULL)");
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES ('HT2', '01', '202602', NULL, ?)",
          {at(2026, 2, 3)});
  const auto lines = 销帐情况(db, {"2026", 1, 2, {b1, b2}, {"01"}});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(销帐行文本(lines[0], 1),
            (QStringList{"1", "HT1/甲公司座落", "甲公司", "-", "-", "-", "-", "", "0.00", ""}));
  EXPECT_EQ(销帐行文本(lines[1], 2), (QStringList{"2", "", "乙公司[已中止]", "-", "-", "-", "-", "", "", ""}));
  EXPECT_EQ(销帐金额行文本(lines),
            (QStringList{"", "按金额统计：", "", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
  EXPECT_EQ(销帐收缴率行文本(lines), (QStringList{"", "按金额统计收缴率：", "", "", "", "", "", "", "", ""}));
}

TEST_F(WriteOff, NothingInTheRangeGivesNoLines) {
  EXPECT_TRUE(销帐情况(t.db(), {"2025", 1, 12, {b1, b2}, {"01", "02"}}).empty());
  EXPECT_TRUE(销帐情况(t.db(), {"2026", 1, 6, {b3 + 100}, {"01"}}).empty());
}

namespace {
class WriteOffWindow : public WriteOff {
 protected:
  void SetUp() override {
    WriteOff::SetUp();
    catalog::registerWindows();
    登录测试用户();
    数据库连接 = t.db();
  }
  void TearDown() override { 数据库连接 = Database(); }
  static QTreeWidgetItem* node(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
};
}  // namespace

// The period list as the window opens, with 按月统计 (a box nothing shows)
// and cleared again; the months follow an entry's place in the list.
TEST(WriteOffPeriods, ListsAndMonthsByPlace) {
  EXPECT_EQ(时段列表(false, true),
            (QStringList{"上半年", "下半年", "全年", "第一季度", "第二季度", "第三季度", "第四季度", "按照时段"}));
  EXPECT_EQ(时段列表(true), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  EXPECT_EQ(时段列表(false), (QStringList{"上半年", "下半年", "全年", "第一季度", "第二季度", "第三季度", "第四季度"}));
  const struct {
    int index;
    const char *first, *last;
  } cases[] = {{0, "01", "06"}, {1, "07", "12"}, {2, "01", "12"}, {3, "01", "03"}, {4, "04", "06"},
               {5, "07", "09"}, {6, "10", "12"}, {7, "01", "01"}, {9, "01", "01"}, {-1, "01", "01"}};
  for (const auto& c : cases) {
    const auto [first, last] = 时段月份(c.index);
    EXPECT_EQ(first, c.first) << c.index;
    EXPECT_EQ(last, c.last) << c.index;
  }
}

TEST_F(WriteOffWindow, ChecksRunAndExport) {
  frm租金收缴情况 w;
  w.Form_Load();
  // 按月统计 and 显示收款日期 are not offered.
  EXPECT_FALSE(w.Check4->isVisibleTo(&w));
  EXPECT_FALSE(w.Check1->isVisibleTo(&w));
  EXPECT_EQ(w.Text1->text(), QString::number(Clock::today().year()));
  EXPECT_EQ(w.txtsMon->text(), "01");
  EXPECT_EQ(w.txteMon->text(), "06");
  w.Combo3->setCurrentIndex(5);
  EXPECT_EQ(w.txtsMon->text(), "07");
  EXPECT_EQ(w.txteMon->text(), "09");
  w.Combo3->setCurrentIndex(7);
  EXPECT_EQ(w.txteMon->text(), "01");
  ASSERT_EQ(w.TreeView2->topLevelItemCount(), 2);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择统计区域！", vbOK, "提示");
    w.Command5_Click();
    EXPECT_TRUE(boxes.done());
  }
  property::设置勾选(node(w.TreeView2, "中心B1座"), true);
  property::设置勾选(node(w.TreeView2, "中心B2座"), true);
  w.Text1->setText("2026");
  w.txtsMon->setText("001");
  {
    MsgBoxScript boxes;
    boxes.expect("月份格式不正确，请重新输入(例：01)", vbOK, "提醒");
    w.Command5_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.txtsMon->setText("6");
  w.txteMon->setText("1");
  {
    MsgBoxScript boxes;
    boxes.expect("起始年月不能大于结束年月", vbOK, "提醒");
    w.Command5_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.txtsMon->setText("1");
  w.txteMon->setText("06");
  {
    MsgBoxScript boxes;
    boxes.expect("请选择收费项目!", vbOK, "提示");
    w.Command5_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Check3->setChecked(true);
  w.cmdTJ_Click();
  w.Command5_Click();
  EXPECT_FALSE(w.Picture2->isVisibleTo(&w));
  ASSERT_EQ(w.Grid1->Cols(), 18);
  ASSERT_EQ(w.Grid1->Rows(), 5);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 3), "1月     ");
  EXPECT_EQ(w.Grid1->TextMatrix(1, 4), "√");
  EXPECT_EQ(w.Grid1->TextMatrix(4, 16), "56.25%");
  EXPECT_EQ(w.Grid1->FixedCols(), 3);
  EXPECT_TRUE(w.panelText(6).startsWith("统计完成!耗时"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  w.Combo3->setCurrentIndex(0);
  // The export dialog opens modally: the window waits until it is closed.
  const 导出对话框所见 d = 打开导出对话框([&] { w.cmdExcel->click(); });
  EXPECT_TRUE(d.modal);
  EXPECT_EQ(d.title, "年收缴情况统计表");
  EXPECT_EQ(d.tag, "统计时段：2026年上半年");
}

// The department's offices and the offices granted to the user tell
// themselves apart by their pictures: a group over items for the former, an
// item over groups for the latter.
TEST_F(WriteOffWindow, GrantedOfficesShowTheOtherPictures) {
  Database& db = t.db();
  office(db, "03", "晴廊东区", "");
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'DX' WHERE GYD_DH = '03'");
  building(db, "03", "E1", "东区E1座");
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'DX', '项目部', 'dede')");
  // 02 is the department's and granted as well: it is listed once, as the
  // department's.
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'DX' WHERE GYD_DH = '02'");
  frm租金收缴情况 w;
  w.Form_Load();
  ASSERT_EQ(w.TreeView2->topLevelItemCount(), 3);
  auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
  const QImage group = picture(w.style()->standardIcon(QStyle::SP_DirIcon));
  const QImage item = picture(w.style()->standardIcon(QStyle::SP_FileIcon));
  ASSERT_NE(group, item);
  const struct {
    int office;
    const char* text;
    const QImage &own, &child;
  } cases[] = {{0, "01 晴廊中心", group, item}, {1, "02 晴廊广场", group, item}, {2, "03 晴廊东区", item, group}};
  for (const auto& c : cases) {
    QTreeWidgetItem* o = w.TreeView2->topLevelItem(c.office);
    EXPECT_EQ(o->text(0), c.text);
    EXPECT_EQ(picture(o->icon(0)), c.own) << c.text;
    ASSERT_GT(o->childCount(), 0) << c.text;
    for (int k = 0; k < o->childCount(); ++k) EXPECT_EQ(picture(o->child(k)->icon(0)), c.child) << c.text;
  }
  // A granted office passes its tick to its buildings like the others.
  w.TreeView2->topLevelItem(2)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(w.TreeView2->topLevelItem(2)->child(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(property::勾选楼宇(w.TreeView2).size(), 1);
}

// The year and month boxes take what is typed, however long: a month of
// more than two characters is refused, a year is used as typed (a year of
// five digits makes months that no row has).
TEST_F(WriteOffWindow, YearAndMonthsAreTakenAsTyped) {
  frm租金收缴情况 w;
  w.Form_Load();
  w.Check2->setChecked(true);
  w.Check3->setChecked(true);
  for (const char* month : {"0001", "12345"}) {
    w.txtsMon->setText(month);
    EXPECT_EQ(w.txtsMon->text(), month);
    MsgBoxScript boxes;
    boxes.expect("月份格式不正确，请重新输入(例：01)", vbOK, "提醒");
    w.Command5->click();
    EXPECT_TRUE(boxes.done()) << month;
  }
  w.txtsMon->setText("01");
  w.Text1->setText("20265");
  EXPECT_EQ(w.Text1->text(), "20265");
  MsgBoxScript none;
  w.Command5->click();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->Cols(), 18);
  EXPECT_TRUE(w.panelText(6).startsWith("统计完成!耗时"));
}

TEST_F(WriteOffWindow, ScopeWithoutBuildingsListsOfficesAlone) {
  t.db().exec("DELETE FROM 楼域范围设置");
  frm租金收缴情况 w;
  w.Form_Load();  // no message box
  ASSERT_EQ(w.TreeView2->topLevelItemCount(), 2);
  EXPECT_EQ(w.TreeView2->topLevelItem(0)->childCount(), 0);
  property::设置勾选(w.TreeView2->topLevelItem(0), true);
  MsgBoxScript boxes;
  boxes.expect("请选择统计区域！", vbOK, "提示");
  w.Command5_Click();
  EXPECT_TRUE(boxes.done());
}

TEST_F(WriteOffWindow, FailedRunIsReportedAndKeepsTheGrid) {
  frm租金收缴情况 w;
  w.Form_Load();
  w.Check2->setChecked(true);
  w.Check3->setChecked(true);
  w.Text1->setText("2026");
  数据库连接 = Database();
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Command5_Click();
  EXPECT_EQ(boxes.texts().size(), 1);
  EXPECT_FALSE(w.Grid1->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The title, the grid and the progress bar take the client width less 20
// twips whatever the size of the window, inside it; the bar follows the grid,
// the button bar the progress bar, and the buttons keep to the right edge.
TEST_F(WriteOffWindow, TitleGridAndBarsFollowTheWindowsSize) {
  frm租金收缴情况 w;
  w.Form_Load();
  w.show();
  for (const QSize size : {QSize(900, 600), QSize(1300, 760)}) {
    w.resize(size);
    QApplication::processEvents();
    const int W = w.body()->width(), H = w.body()->height();
    for (QWidget* c : std::initializer_list<QWidget*>{w.Label2, w.Grid1, w.ProgressBar1}) {
      EXPECT_EQ(c->width(), W - 20 / 15) << c->objectName().toStdString();
      EXPECT_LE(c->geometry().right(), W - 1) << c->objectName().toStdString();
    }
    EXPECT_EQ(w.ProgressBar1->y(), w.Grid1->y() + w.Grid1->height());
    EXPECT_EQ(w.Picture1->y(), w.ProgressBar1->y() + w.ProgressBar1->height());
    EXPECT_EQ(w.Picture1->y() + w.Picture1->height(), H);
    EXPECT_EQ(w.cmdExit->geometry().right() + 1, w.Picture1->width() - 120 / 15);
  }
}
