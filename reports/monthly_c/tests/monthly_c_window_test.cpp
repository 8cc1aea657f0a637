#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>

#include "common/session.h"
#include "output/excel_export_window.h"
#include "output/output.h"
#include "reports/charge_item_tree.h"
#include "reports/monthly_b/tests/report_b_fixture.h"
#include "reports/monthly_b/tests/window_test_helpers.h"
#include "reports/monthly_c/monthly_c_window.h"
#include "reports/monthly_c/report_c_sheet.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/print/canvas.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"

using namespace reports::monthly_c;
using namespace monthly_window_test;
using report_b_fixture::day;

namespace {

class MonthlyCWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ids = report_b_fixture::建立(t.db());
    Database& db = t.db();
    // Net amounts: 90 % of the rows with tax; a row of March without one.
    db.exec("UPDATE WYZJ SET 收入 = ZJ_JE * 0.9");
    db.exec("UPDATE WYZJ SET 收入 = NULL WHERE 合同编号 = 'HT2' AND ZJ_CNY = '202403'");
    // HT1: a January row paid in February and refunded in March (a refund
    // takes it out of [8]), an advance paid in March, an old row paid in
    // March, and a row of an ended item.
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 终止日期) VALUES ('09', '旧广告费', '物业', '2023-12-31 00:00:00')");
    auto row = [&](const char* item, const char* month, const char* je, const char* sr, const QVariant& paid,
                   const QVariant& refunded = {}) {
      db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, ZJ_TKRQ, FWXZ_DH) "
              "VALUES ('HT1', ?, ?, ?, ?, ?, ?, 'ZZ')",
              {item, month, je, sr, paid, refunded});
    };
    row("01", "202401", "50", "45", day(2024, 2, 10), day(2024, 3, 12));
    row("01", "202405", "70", "63", day(2024, 3, 15));
    row("01", "202311", "20", "18", day(2024, 3, 8));
    row("09", "202310", "33", "30", day(2024, 3, 9));
    // The registrations with a space number hold that space.
    for (const auto& [reg, garage, number] : {std::tuple{ids.reg1, "A", "A-01"}, std::tuple{ids.reg3, "B", "B-07"}}) {
      const qint64 space =
          db.insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', ?, ?)", {garage, number}, "ID");
      db.exec("UPDATE 车位申请登记表 SET 车位ID = ? WHERE 登记ID = ?", {space, reg});
    }
    登录测试用户();
    数据库连接 = t.db();
  }
  void TearDown() override { 数据库连接 = Database(); }

  std::unique_ptr<Frm综合月报表C> open() {
    auto w = std::make_unique<Frm综合月报表C>();
    w->编号文件 = dir.filePath("综合月报表.INI");
    w->Form_Load();
    w->Text1->setText("202403");
    return w;
  }
  // Office 01 with every item and nature.
  static void scope(Frm综合月报表C& w) {
    tick(w.Combo1, 0);
    w.Check6->setChecked(true);
    w.Check7->setChecked(true);
  }
  static QStringList column(const FlexGrid& g, int c) {
    QStringList out;
    for (int r = 3; r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
  }
  // The report run on the scope and the detail panel of its first cell shown.
  static void 明细面板(Frm综合月报表C& w) {
    scope(w);
    w.Command1_Click();
    FlexGrid& g = *w.MSFlexGrid1;
    g.setRow(3);
    g.setCol(2);
    w.MSFlexGrid1_Click();
    w.Command10_Click();
  }
  // The total line's amount of the listing behind a cell.
  static QString listed(Frm综合月报表C& w, int row, int col) {
    FlexGrid& g = *w.MSFlexGrid1;
    g.setRow(row);
    g.setCol(col);
    w.MSFlexGrid1_Click();
    EXPECT_TRUE(w.Command10->isVisibleTo(&w)) << row << "," << col;
    w.Command10_Click();
    const FlexGrid& d = *w.MSFlexGrid2;
    EXPECT_EQ(d.TextMatrix(d.Rows() - 1, 1), "合计");
    w.Command12_Click();
    return d.TextMatrix(d.Rows() - 1, 4);
  }

  TestDatabase t;
  report_b_fixture::Ids ids;
  QTemporaryDir dir;
};

// The cell as the listing's 合计 shows it ("0.00" for an empty cell).
QString asTotal(const QString& cell) { return cell.isEmpty() ? QStringLiteral("0.00") : cell; }

const int kDrillable[] = {2, 3, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 28, 29, 31};

}  // namespace

TEST_F(MonthlyCWindow, LoadsListsHeadingsAndEndedItems) {
  auto w = open();
  EXPECT_EQ(w->Caption(), "综合月报表C(营改增)");
  EXPECT_EQ(texts(w->Combo1), (QStringList{"01 晴廊中心", "02 晴廊广场"}));
  EXPECT_EQ(texts(w->List1), (QStringList{"SY 商业", "ZZ 住宅"}));
  bool ended = false;
  for (int i = 0; i < w->TreeView2->topLevelItemCount(); ++i)
    for (int k = 0; k < w->TreeView2->topLevelItem(i)->childCount(); ++k)
      ended |= w->TreeView2->topLevelItem(i)->child(k)->text(0) == "旧广告费【2023-12-31】";
  EXPECT_TRUE(ended);
  const FlexGrid& g = *w->MSFlexGrid1;
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.Cols(), 35);
  EXPECT_EQ(g.TextMatrix(0, 1), "小区（项目）" + QString(11, ' '));
  EXPECT_EQ(g.TextMatrix(1, 1), "小区（项目）");
  EXPECT_EQ(g.TextMatrix(1, 6), "应收合计   ");
  EXPECT_EQ(g.TextMatrix(1, 28), " 实收");
  EXPECT_EQ(g.TextMatrix(0, 33), "当月欠收");
  EXPECT_EQ(g.TextMatrix(2, 34), "[34]");
  EXPECT_EQ(g.ColWidth(34), 0);
  // The amount columns take "累计回收率率" in 微软雅黑 9 pt and 90 twips, as
  // the grid holds it in whole pixels.
  {
    QFont measure(installedFontFamily("微软雅黑"));
    measure.setPointSize(9);
    const int twipsWide = int(std::lround(QFontMetricsF(measure).horizontalAdvance("累计回收率率") * 15 + 90));
    for (int c : {2, 17, 33}) EXPECT_EQ(g.ColWidth(c), twipsWide / 15 * 15) << c;
  }
  EXPECT_TRUE(w->Option1[2]->isChecked());
  EXPECT_TRUE(w->Option5[1]->isChecked());
  EXPECT_FALSE(w->Frame8->isEnabled());
  // The scope buttons stay usable when their frame is disabled.
  w->Option3[1]->setChecked(true);
  EXPECT_TRUE(w->Frame8->isEnabled());
  EXPECT_FALSE(w->Frame1->isEnabled());
  EXPECT_TRUE(w->Option3[0]->isEnabled());
}

// The headings of every grouping: column 1's two heading cells stay apart
// where the upper one ends in blanks (all but the owner grouping); row 0
// joins each group heading over its columns, and the columns 0, 13, 14 and
// 31 to 33 join their two equal heading cells.
TEST_F(MonthlyCWindow, HeadingsOfEveryGroupingAndTheirMerges) {
  auto w = open();
  FlexGrid& g = *w->MSFlexGrid1;
  const struct {
    const char* grouping;
    const char* title;
    int blanks;
  } cases[] = {{"按小区统计", "小区（项目）", 11},  {"按街坊统计", "街坊（业委会）", 8}, {"按门牌统计", "门牌号", 25},
               {"按室号统计", "室号", 27},          {"按小区统计_车位", "小区（项目）", 11},
               {"按车库_车位", "车库", 19},         {"按车主_车位", "车库/车位/车主（产权人）/牌照号", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grouping);
    w->BT(c.grouping);
    ASSERT_EQ(g.Cols(), 35);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.FixedRows(), 3);
    EXPECT_EQ(g.FixedCols(), 2);
    EXPECT_EQ(g.TextMatrix(0, 1), QString(c.title) + QString(c.blanks, ' '));
    EXPECT_EQ(g.TextMatrix(1, 1), c.title);
    EXPECT_EQ(g.MergedRange(0, 1).height(), c.blanks == 0 ? 2 : 1);
    for (int col : {0, 13, 14, 31, 32, 33}) EXPECT_EQ(g.MergedRange(0, col), QRect(col, 0, 1, 2)) << col;
    const struct {
      int first, last;
    } groups[] = {{2, 6}, {7, 12}, {15, 18}, {19, 21}, {22, 24}, {25, 27}, {28, 30}};
    for (const auto& s : groups)
      EXPECT_EQ(g.MergedRange(0, s.first), QRect(s.first, 0, s.last - s.first + 1, 1)) << s.first;
    // The column numbers stand alone.
    for (int col = 0; col < 35; ++col) EXPECT_EQ(g.TextMatrix(2, col), "[" + QString::number(col) + "]");
    EXPECT_EQ(g.ColWidth(34), 0);
  }
}

// The drill-down click as the user makes it: a detail column of a data row
// highlights the row and puts the small button on the cell; another column
// of that row keeps the highlight and hides the button; another row takes
// the highlight over; the total row changes neither; the rows behind a cell
// open on the button, and a click in them selects the whole row.
TEST_F(MonthlyCWindow, DrillDownClicksHighlightRowsAndPlaceTheButton) {
  auto w = open();
  w->resize(1280, 760);
  w->show();
  sendClick(w->Image1, w->Image1->rect().center());  // 显示条件
  ASSERT_TRUE(w->Picture6->isVisible());
  user::tickRow(w->Combo1, 0, true);
  user::click(w->Check6);
  user::click(w->Check7);
  user::click(w->Command1);
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_GE(g.Rows(), 6);  // two groups and the total at least
  const QColor marked(192, 192, 255), plain = w->palette().color(QPalette::Base);
  auto rowColoured = [&](int row, const QColor& c) {
    for (int col = 2; col <= 33; ++col)
      if (g.CellBackColor(row, col) != c) return false;
    return true;
  };
  EXPECT_EQ(w->选中行, 0);
  EXPECT_FALSE(w->Command10->isVisible());

  user::clickCell(&g, 3, 9);
  EXPECT_EQ(w->选中行, 3);
  EXPECT_TRUE(rowColoured(3, marked));
  ASSERT_TRUE(w->Command10->isVisible());
  EXPECT_EQ(w->Command10->property("Tag").toString(), "9");
  // At the grid's left plus the cell's left, the grid's top plus the cell's
  // top, as high as the cell.
  EXPECT_EQ(w->Command10->pos(), g.pos() + QPoint(g.CellLeft(), g.CellTop()) / FlexGrid::kTwipsPerPixel);
  EXPECT_EQ(w->Command10->height(), g.CellHeight() / FlexGrid::kTwipsPerPixel);

  user::clickCell(&g, 3, 4);  // no detail in 当年累计应收
  EXPECT_FALSE(w->Command10->isVisible());
  EXPECT_TRUE(rowColoured(3, marked));

  user::clickCell(&g, 4, 7);
  EXPECT_EQ(w->选中行, 4);
  EXPECT_TRUE(rowColoured(4, marked));
  EXPECT_TRUE(rowColoured(3, plain));
  EXPECT_TRUE(w->Command10->isVisible());
  EXPECT_EQ(w->Command10->property("Tag").toString(), "7");

  user::clickCell(&g, g.Rows() - 1, 9);  // the total row
  EXPECT_FALSE(w->Command10->isVisible());
  EXPECT_EQ(w->选中行, 4);
  EXPECT_TRUE(rowColoured(4, marked));
  EXPECT_TRUE(rowColoured(g.Rows() - 1, plain));

  // Moving along the row with the keys scrolls the grid: the button goes.
  user::clickCell(&g, 3, 9);
  ASSERT_TRUE(w->Command10->isVisible());
  const int scrolled = g.horizontalScrollBar()->value();
  user::press(Qt::Key_End);
  ASSERT_NE(g.horizontalScrollBar()->value(), scrolled);
  EXPECT_FALSE(w->Command10->isVisible());
  user::press(Qt::Key_Home);

  user::clickCell(&g, 3, 2);
  ASSERT_TRUE(w->Command10->isVisible());
  user::click(w->Command10);
  ASSERT_TRUE(w->Picture1->isVisible());
  FlexGrid& d = *w->MSFlexGrid2;
  ASSERT_GE(d.Rows(), 2);
  user::clickCell(&d, 1, 3);
  EXPECT_EQ(d.Row(), 1);
  EXPECT_EQ(d.Col(), 0);
  EXPECT_EQ(d.ColSel(), d.Cols() - 1);
}

// An office both the department's and granted is listed twice.
TEST_F(MonthlyCWindow, GrantedOfficeListedTwice) {
  授权管理处02(t.db());
  auto w = open();
  EXPECT_EQ(texts(w->Combo1), (QStringList{"01 晴廊中心", "02 晴廊广场", "02 晴廊广场"}));
}

TEST_F(MonthlyCWindow, OfficeChoiceOpensAndClosesGroupings) {
  auto w = open();
  auto enabled = [&](QWidget* c) { return c->isEnabledTo(w.get()); };
  tick(w->Combo1, 0);  // one
  EXPECT_EQ(texts(w->List2), (QStringList{"中山路1号", "中山路3号"}));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(enabled(w->Option1[size_t(i)])) << i;
  EXPECT_TRUE(enabled(w->Check4));
  EXPECT_FALSE(enabled(w->Command5));  // until 有选择统计 is ticked
  w->Check4->setChecked(true);
  EXPECT_TRUE(enabled(w->Command5));
  EXPECT_TRUE(w->Option4[0]->isChecked());
  EXPECT_TRUE(w->Command1->isEnabled());
  tick(w->Combo1, 1);  // several
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_FALSE(w->Picture2->isHidden());
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(enabled(w->Option1[size_t(i)])) << i;
  EXPECT_EQ(w->List2->count(), 0);
  EXPECT_FALSE(w->Option4[1]->isEnabled());
  EXPECT_FALSE(w->Option4[2]->isEnabled());
  EXPECT_FALSE(enabled(w->Command5));
  tick(w->Combo1, 0, false);
  tick(w->Combo1, 1, false);  // none
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Option1[0]->isChecked());
  EXPECT_FALSE(w->Option4[0]->isChecked());
  EXPECT_FALSE(w->Option4[1]->isEnabled());
  // 全部 with a list of offices: the office grouping only, the run open.
  w->Check3->setChecked(true);
  EXPECT_EQ(w->Combo1->item(1)->checkState(), Qt::Checked);
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_FALSE(enabled(w->Option1[3]));
  EXPECT_TRUE(w->Command1->isEnabled());
  w->Check3->setChecked(false);
  EXPECT_EQ(w->Combo1->item(0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Option1[0]->isChecked());
}

TEST_F(MonthlyCWindow, ChecksInOrderLeaveTheHeadingsOnly) {
  struct Case {
    const char* name;
    std::function<void(Frm综合月报表C&)> set;
    const char* message;
  };
  const std::vector<Case> cases{
      {"no office", [](Frm综合月报表C&) {}, "请确定小区（项目）"},
      {"only a category",
       [](Frm综合月报表C& w) {
         tick(w.Combo1, 0);
         QTreeWidgetItem* c = w.TreeView2->topLevelItem(0);
         c->setCheckState(0, Qt::Checked);
         for (int k = 0; k < c->childCount(); ++k) c->child(k)->setCheckState(0, Qt::Unchecked);
       },
       "请确定收费项目"},
      {"no nature",
       [](Frm综合月报表C& w) {
         tick(w.Combo1, 0);
         w.Check6->setChecked(true);
       },
       "请确定房屋性质目"},
      {"empty month", [](Frm综合月报表C& w) { scope(w), w.Text1->clear(); }, "统计年月非法！"},
      {"month 13", [](Frm综合月报表C& w) { scope(w), w.Text1->setText("202613"); }, "统计年月非法！"},
      {"five digits", [](Frm综合月报表C& w) { scope(w), w.Text1->setText("20261"); }, "统计年月非法！"},
      {"no building",
       [](Frm综合月报表C& w) {
         scope(w);
         w.Check4->setChecked(true);
       },
       "请选择要统计的门牌号"},
      {"no unit",
       [](Frm综合月报表C& w) {
         scope(w);
         w.Option1[3]->setChecked(true);
       },
       "请选择要统计的室号"},
      {"no garage",
       [](Frm综合月报表C& w) {
         tick(w.Combo1, 0);
         w.Check6->setChecked(true);
         w.Option3[1]->setChecked(true);
         w.Option4[2]->setChecked(true);
       },
       "请选择车库"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = open();
    c.set(*w);
    MsgBoxScript boxes;
    boxes.expect(c.message, vbOK, "系统提示");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
    EXPECT_TRUE(w->Command1->isEnabled());
  }
}

// With one office chosen after 全部 was ticked and unticked no daily
// grouping is set: the checks still come first with their messages, then the
// run stops without one, the grid at its heading rows.
TEST_F(MonthlyCWindow, ChecksRunBeforeTheStopWithoutAGrouping) {
  auto w = open();
  w->Check3->setChecked(true);
  w->Check3->setChecked(false);
  tick(w->Combo1, 0);
  for (QRadioButton* b : w->Option1) ASSERT_FALSE(b->isChecked());
  ASSERT_TRUE(w->Command1->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("请确定收费项目", vbOK, "系统提示");
    w->Command1->click();
    EXPECT_TRUE(boxes.done());
  }
  w->Check6->setChecked(true);
  {
    MsgBoxScript boxes;
    boxes.expect("请确定房屋性质目", vbOK, "系统提示");
    w->Command1->click();
    EXPECT_TRUE(boxes.done());
  }
  w->Check7->setChecked(true);
  {
    MsgBoxScript boxes;  // no box at all
    w->Command1->click();
    EXPECT_TRUE(boxes.calls().empty());
  }
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_NE(w->panelText(7), "统计完成");
}

// The run leaves the building picker as it was and column [1] at the width
// its heading gives it, however long the lines' texts.
TEST_F(MonthlyCWindow, RunKeepsThePickerOpenAndTheGroupColumnsWidth) {
  auto w = open();
  scope(*w);
  w->Check4->setChecked(true);
  ASSERT_TRUE(w->Command5->isEnabled());
  w->Command5->click();
  tick(w->List2, 0);
  ASSERT_TRUE(w->Frame2->isVisibleTo(w.get()));
  w->Command1->click();
  ASSERT_GT(w->MSFlexGrid1->Rows(), 4);
  EXPECT_TRUE(w->Frame2->isVisibleTo(w.get()));

  // By holder, a line names a registration padded to 30 characters.
  w->Option3[1]->setChecked(true);
  w->Option4[2]->setChecked(true);
  w->Check5->setChecked(true);
  w->Command1->click();
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_GT(g.Rows(), 4);
  const int width = g.ColWidth(1);
  QStringList names = column(g, 1);
  EXPECT_GT(QFontMetrics(g.font()).horizontalAdvance(names[0]) * 15, width);
  w->BT("按车主_车位");
  EXPECT_EQ(width, g.ColWidth(1));
}

// The sheet's group heading follows the grouping the options stand on when
// it is written.
TEST_F(MonthlyCWindow, SheetGroupHeadingFollowsTheOptions) {
  auto w = open();
  scope(*w);
  w->Option1[0]->setChecked(true);
  w->Command1->click();
  const QString path = dir.filePath("月报.xlsx");
  w->Command13->click();
  w->Text2->setText(path);
  const struct {
    int option;
    const char* heading;
  } cases[] = {{0, "小区（项目）"}, {2, "门牌号"}, {3, "室号"}, {1, "街坊（业委会）"}};
  for (const auto& c : cases) {
    w->Option1[size_t(c.option)]->setChecked(true);
    w->Command13->click();
    w->Command8->click();
    office::SheetReader r;
    ASSERT_TRUE(r.open(path));
    EXPECT_EQ(r.sheet(r.sheetNames().indexOf("202403实收")).text(5, 1), c.heading) << c.option;
  }
}

TEST_F(MonthlyCWindow, GroupingsRowsKeysAndTotals) {
  struct Case {
    const char* name;
    std::function<void(Frm综合月报表C&)> set;
    QStringList names;  // the lines' texts, 合计 last
    QString total2;     // 合计 of [2]
  };
  const std::vector<Case> cases{
      {"by office", [](Frm综合月报表C& w) { w.Option1[0]->setChecked(true); }, {"[01] 晴廊中心", "合计"}, "300.00"},
      {"by nature",
       [](Frm综合月报表C& w) {
         w.Option1[0]->setChecked(true);
         w.Option6[1]->setChecked(true);
       },
       {"[SY] 商业", "[ZZ] 住宅", "合计"},
       "300.00"},
      {"by item, ended items too",
       [](Frm综合月报表C& w) {
         w.Option1[0]->setChecked(true);
         w.Option6[2]->setChecked(true);
       },
       {"[01] 管理费", "[02] 租金", "[06] 停车费", "[09] 旧广告费", "合计"},
       "300.00"},
      {"by committee", [](Frm综合月报表C& w) { w.Option1[1]->setChecked(true); }, {"东街坊", "西街坊", "合计"}, "37.00"},
      {"by building", [](Frm综合月报表C& w) { w.Option1[2]->setChecked(true); }, {"中山路1号", "中山路3号", "合计"},
       "300.00"},
      {"by unit, two contracts on one first unit",
       [](Frm综合月报表C& w) {
         w.Option1[3]->setChecked(true);
         w.Check8->setChecked(true);  // every building's units
       },
       {"中山路1号101 甲公司", "中山路1号101 乙公司", "中山路3号201 丙公司", "合计"},
       "300.00"},
      {"parking by office",
       [](Frm综合月报表C& w) {
         w.Option3[1]->setChecked(true);
         w.Option4[0]->setChecked(true);
       },
       {"[01] 晴廊中心", "合计"},
       "530.00"},
      {"parking by garage, owners and renters",
       [](Frm综合月报表C& w) {
         w.Option3[1]->setChecked(true);
         w.Option4[1]->setChecked(true);
       },
       {"[01管理处] A 东库", "[01管理处] B 西库", "合计"},
       "530.00"},
      {"parking by garage, owners only",
       [](Frm综合月报表C& w) {
         w.Option3[1]->setChecked(true);
         w.Option4[1]->setChecked(true);
         w.Option2[1]->setChecked(true);
       },
       {"[01管理处] A 东库", "[01管理处] B 西库", "合计"},
       "80.00"},
      {"parking by holder",
       [](Frm综合月报表C& w) {
         w.Option3[1]->setChecked(true);
         w.Option4[2]->setChecked(true);
         w.Check5->setChecked(true);
       },
       {"", "[A] A-01 中山路1号101室 王一 |沪A1", "[B] B-07 |沪B7",
        "[B] B-09 赵九 |沪C9 [产权人]", "合计"},
       "530.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = open();
    scope(*w);
    c.set(*w);
    if (w->Option1[3]->isChecked()) {
      w->Command5_Click();
      w->Check8->setChecked(true);
    }
    w->Command1_Click();
    const FlexGrid& g = *w->MSFlexGrid1;
    QStringList names = column(g, 1);
    QStringList want = c.names;
    if (QString(c.name) == "parking by holder") want[0] = "[A] 非固定" + QString::number(ids.reg2).leftJustified(30, ' ') + " 李二";
    // A line's text is the group's, one blank and the tenant, which only
    // the unit grouping has.
    // A line the accumulation adds for a key the list lacks carries its text
    // alone.
    if (!w->Option1[3]->isChecked())
      for (int i = 0; i + 1 < want.size(); ++i)
        if (!want[i].endsWith("[产权人]")) want[i] += " ";
    EXPECT_EQ(names, want);
    // Serial numbers, one key per line, the 合计 the sum of the lines.
    const int total = g.Rows() - 1;
    QSet<QString> keys;
    for (int r = 3; r < total; ++r) {
      EXPECT_EQ(g.TextMatrix(r, 0), QString::number(r - 2));
      keys.insert(g.TextMatrix(r, 34));
    }
    EXPECT_EQ(keys.size(), total - 3);
    EXPECT_EQ(g.TextMatrix(total, 34), "");
    EXPECT_EQ(g.TextMatrix(total, 2), c.total2);
    for (int col : {2, 3, 4, 5, 7, 8, 9, 10, 11, 15, 28, 29}) {
      Money sum;
      for (int r = 3; r < total; ++r) sum += Money::parseOrZero(g.TextMatrix(r, col));
      EXPECT_EQ(Money::parseOrZero(g.TextMatrix(total, col)), sum) << col;
    }
    EXPECT_EQ(w->panelText(7), "统计完成");
  }
}

TEST_F(MonthlyCWindow, EveryDrillableCellListsAndSameRowListingsEqualTheCell) {
  struct Case {
    const char* name;
    std::function<void(Frm综合月报表C&)> set;
  };
  const std::vector<Case> cases{
      {"by office", [](Frm综合月报表C& w) { w.Option1[0]->setChecked(true); }},
      {"by item",
       [](Frm综合月报表C& w) {
         w.Option1[0]->setChecked(true);
         w.Option6[2]->setChecked(true);
       }},
      {"by committee", [](Frm综合月报表C& w) { w.Option1[1]->setChecked(true); }},
      {"by building", [](Frm综合月报表C& w) { w.Option1[2]->setChecked(true); }},
      {"by unit",
       [](Frm综合月报表C& w) {
         w.Option1[3]->setChecked(true);
         w.Command5_Click();
         w.Check8->setChecked(true);
       }},
      {"parking by garage",
       [](Frm综合月报表C& w) {
         w.Option3[1]->setChecked(true);
         w.Option4[1]->setChecked(true);
       }},
      {"parking by holder",
       [](Frm综合月报表C& w) {
         w.Option3[1]->setChecked(true);
         w.Option4[2]->setChecked(true);
         w.Check5->setChecked(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = open();
    scope(*w);
    c.set(*w);
    w->Command1_Click();
    FlexGrid& g = *w->MSFlexGrid1;
    ASSERT_GT(g.Rows(), 4);
    // A side or grouping chosen after the run changes nothing: the listing
    // reads the report's keys the way the run made them.
    w->Option3[0]->setChecked(true);
    w->Option1[0]->setChecked(true);
    for (int r = 3; r < g.Rows() - 1; ++r)
      for (int col : kDrillable) {
        const QString total = listed(*w, r, col);
        // Only these listings take exactly the rows their cell counts.
        if (col == 7 || col == 16 || col == 31) {
          EXPECT_EQ(total, asTotal(g.TextMatrix(r, col))) << r << "," << col;
        }
      }
  }
}

// A house nature without a code still has its line, with an empty key; the
// run goes on to its 合计.
TEST_F(MonthlyCWindow, NatureWithoutACodeHasALineWithAnEmptyKey) {
  t.db().exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES (NULL, '待定')");
  auto w = open();
  scope(*w);
  w->Option1[0]->setChecked(true);
  w->Option6[1]->setChecked(true);
  MsgBoxScript boxes;
  w->Command1->click();
  EXPECT_TRUE(boxes.calls().empty());
  const FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 3 + 3 + 1);
  int line = 0;
  for (int r = 3; r < 6; ++r)
    if (g.TextMatrix(r, 1).contains("待定")) line = r;
  ASSERT_GT(line, 0);
  EXPECT_EQ(g.TextMatrix(line, 34), "");
  EXPECT_EQ(g.TextMatrix(6, 1), "合计");
  EXPECT_EQ(g.TextMatrix(6, 2), "300.00");
  EXPECT_EQ(w->panelText(7), "统计完成");
}

// A parking tenant's rows are listed through the space the registration
// holds: a registration without one lists nothing, though its line counts
// them.
TEST_F(MonthlyCWindow, ParkingListingGoesThroughTheRegistrationsSpace) {
  auto w = open();
  scope(*w);
  w->Option3[1]->setChecked(true);
  w->Option4[2]->setChecked(true);
  w->Check5->setChecked(true);
  w->Command1->click();
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_TRUE(g.TextMatrix(3, 1).startsWith("[A] 非固定"));
  ASSERT_TRUE(g.TextMatrix(4, 1).startsWith("[A] A-01"));
  EXPECT_EQ(g.TextMatrix(3, 2), "150.00");
  const FlexGrid& d = *w->MSFlexGrid2;
  EXPECT_EQ(listed(*w, 3, 2), "0.00");
  EXPECT_EQ(d.Rows(), 2);  // the 合计 line alone
  EXPECT_EQ(listed(*w, 4, 2), g.TextMatrix(4, 2));
  ASSERT_EQ(d.Rows(), 3);
  EXPECT_EQ(d.TextMatrix(1, 1), "[A] A-01 中山路1号101室 王一 |沪A1");

  // Run for the space owners alone, a garage's line still lists its
  // tenants' rows, which its cell does not count.
  w->Option4[1]->setChecked(true);
  w->Option2[1]->setChecked(true);
  w->Command1->click();
  ASSERT_TRUE(g.TextMatrix(3, 1).startsWith("[01管理处] A"));
  EXPECT_EQ(g.TextMatrix(3, 2), "");
  EXPECT_EQ(listed(*w, 3, 2), "300.00");
  EXPECT_EQ(d.TextMatrix(1, 1), "[A] A-01 中山路1号101室 王一 |沪A1");
}

TEST_F(MonthlyCWindow, ListingLinesAmountsAndOpening) {
  auto w = open();
  scope(*w);
  w->Option1[1]->setChecked(true);  // committees: owner accounts with the opening item
  w->Command1_Click();
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(column(g, 1), (QStringList{"东街坊 ", "西街坊 ", "合计"}));
  // The fixed cells, headings and the number and name of every line, centred.
  for (int r = 0; r < g.Rows(); ++r)
    for (int c : {0, 1}) EXPECT_EQ(g.CellAlignment(r, c), FlexGrid::flexAlignCenterCenter) << r << "," << c;
  // [9] of 西街坊: the opening item's March receipt only.
  g.setRow(4);
  g.setCol(9);
  w->MSFlexGrid1_Click();
  // The small button keeps its own width and takes the cell's height.
  EXPECT_EQ(w->Command10->width(), 11);
  EXPECT_EQ(w->Command10->height(), g.cellRect(4, 9).height());
  w->Command10_Click();
  const FlexGrid& d = *w->MSFlexGrid2;
  ASSERT_EQ(d.Rows(), 3);
  EXPECT_EQ(d.TextMatrix(1, 2), "期初");
  EXPECT_EQ(d.TextMatrix(1, 4), "10.00");
  EXPECT_EQ(d.TextMatrix(2, 1), "合计");
  EXPECT_EQ(d.TextMatrix(2, 4), "10.00");
  EXPECT_TRUE(w->Picture1->isVisibleTo(w.get()));
  EXPECT_FALSE(w->Frame5->isEnabled());
  w->Command12_Click();
  EXPECT_FALSE(w->Picture1->isVisibleTo(w.get()));
  EXPECT_TRUE(w->Frame5->isEnabled());

  // By building, [8] of 中山路1号: the cell subtracts the January row
  // refunded in March; the listing holds the rows of this year paid in
  // March, the February rent alone, at its net amount.
  w->Option1[2]->setChecked(true);
  w->Command1_Click();
  g.setRow(3);
  g.setCol(8);
  w->MSFlexGrid1_Click();
  w->Command10_Click();
  QStringList amounts;
  for (int r = 1; r < d.Rows(); ++r) amounts << d.TextMatrix(r, 4);
  EXPECT_EQ(amounts, (QStringList{"36.00", "36.00"}));
  EXPECT_EQ(g.TextMatrix(3, 8), "-9.00");
  EXPECT_EQ(d.TextMatrix(1, 3), "租金");
  EXPECT_EQ(d.TextMatrix(1, 9), "");
  EXPECT_EQ(d.TextMatrix(1, 1), "中山路1号101室");  // the building address, the room and 室
  w->Command12_Click();
  // The total row and the columns without a listing hide the button.
  g.setRow(g.Rows() - 1);
  w->MSFlexGrid1_Click();
  EXPECT_FALSE(w->Command10->isVisibleTo(w.get()));
  g.setRow(3);
  g.setCol(4);
  w->MSFlexGrid1_Click();
  EXPECT_FALSE(w->Command10->isVisibleTo(w.get()));
  EXPECT_EQ(w->选中行, 3);
  QApplication::processEvents();
  saveScreenshot(w.get(), "monthly_c_run");
}

// A cell lists what the run behind the grid counted: a grouping or a side
// chosen after the run does not turn the line's key (a committee here) into
// a building's or a parking key, so the opening balance of the cell is
// listed as the cell holds it.
namespace {
void 点击(QLabel* toggle);
}  // namespace

// Shown, the scope chosen as a user does: the conditions panel opened,
// office 01, 本期 and 累计 ticked.
static void 用户选范围(Frm综合月报表C& w) {
  w.show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(点击(w.Image1));
  user::tickRow(w.Combo1, 0, true);
  user::click(w.Check6);
  user::click(w.Check7);
}

// A choice of the settings panel clicked, the panel opened first if hidden.
static void 用户设置(Frm综合月报表C& w, QAbstractButton* choice) {
  if (!w.Frame7->isVisible()) {
    ASSERT_NO_FATAL_FAILURE(点击(w.Image2));
  }
  user::click(choice);
}

TEST_F(MonthlyCWindow, ListingKeepsTheRunsGroupingAndSideForItsOpeningLines) {
  auto w = open();
  ASSERT_NO_FATAL_FAILURE(用户选范围(*w));
  用户设置(*w, w->Option1[1]);  // committees
  user::click(w->Command1);
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.TextMatrix(4, 1), "西街坊 ");
  ASSERT_EQ(g.TextMatrix(4, 9), "10.00");
  auto listing = [&] {
    user::clickCell(&g, 4, 9);
    user::click(w->Command10);
    QStringList out;
    const FlexGrid& d = *w->MSFlexGrid2;
    for (int r = 1; r < d.Rows(); ++r) out << d.TextMatrix(r, 2) + ":" + d.TextMatrix(r, 4);
    user::click(w->Command12);
    return out;
  };
  const QStringList atRun = listing();
  EXPECT_EQ(atRun, (QStringList{"期初:10.00", "合计:10.00"}));
  用户设置(*w, w->Option1[2]);  // by building, not run
  EXPECT_EQ(listing(), atRun);
  用户设置(*w, w->Option1[3]);  // by unit, not run
  EXPECT_EQ(listing(), atRun);
  用户设置(*w, w->Option3[1]);  // parking, not run
  EXPECT_EQ(listing(), atRun);
  EXPECT_EQ(g.TextMatrix(4, 9), "10.00");
}

// By unit a unit stands once per contract; its opening balances are added
// into its first line, and only that line's cell lists them.
TEST_F(MonthlyCWindow, ByUnitOnlyTheUnitsFirstLineListsItsOpeningBalances) {
  const qint64 qc = t.db().insert("INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES (?, '25', '01', 'ZZ')",
                                  {ids.a101}, "QC_ID");
  ASSERT_GT(qc, 0);
  auto w = open();
  ASSERT_NO_FATAL_FAILURE(用户选范围(*w));
  用户设置(*w, w->Option1[3]);
  user::click(w->Command5);
  ASSERT_FALSE(w->Check8->isChecked());
  user::click(w->Check8);  // every building's units
  user::click(w->Command6[0]);
  user::click(w->Command1);
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.TextMatrix(3, 1), "中山路1号101 甲公司");
  ASSERT_EQ(g.TextMatrix(4, 1), "中山路1号101 乙公司");
  // The listing's opening lines and its total.
  auto listing = [&](int row) {
    user::clickCell(&g, row, 5);
    user::click(w->Command10);
    QStringList out;
    const FlexGrid& d = *w->MSFlexGrid2;
    for (int r = 1; r < d.Rows(); ++r)
      if (d.TextMatrix(r, 2) == "期初" || d.TextMatrix(r, 1) == "合计")
        out << d.TextMatrix(r, 2) + ":" + d.TextMatrix(r, 4);
    user::click(w->Command12);
    return out;
  };
  // HT1's old arrears (20 + 33) and the unit's opening balance.
  EXPECT_EQ(g.TextMatrix(3, 5), "78.00");
  EXPECT_EQ(listing(3), (QStringList{"期初:25.00", "合计:78.00"}));
  const QString second = asTotal(g.TextMatrix(4, 5));
  EXPECT_EQ(listing(4), (QStringList{"合计:" + second}));
}

TEST_F(MonthlyCWindow, FailedRunLeavesNoTotal) {
  auto w = open();
  scope(*w);
  t.db().exec("UPDATE WYZJ SET ZJ_JE = NULL WHERE 合同编号 = 'HT1' AND ZJ_CNY = '202403'");
  MsgBoxScript boxes;
  boxes.expect("应收记录的金额为空，无法统计");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_TRUE(w->MSFlexGrid1->Redraw());
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(w->Picture6->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_NE(w->panelText(7), "统计完成");
}

TEST_F(MonthlyCWindow, SheetWrittenReplacedAndLeftOnFailure) {
  auto w = open();
  scope(*w);
  w->Option1[0]->setChecked(true);
  w->Command1_Click();
  const QString path = dir.filePath("月报.xlsx");
  ASSERT_NO_FATAL_FAILURE(写封面工作簿(path));
  w->Command13_Click();
  {
    MsgBoxScript boxes;
    boxes.expect("请输入输出文件名", vbOK, "系统提示");
    w->Command8_Click();
    EXPECT_TRUE(boxes.done());
  }
  w->Text2->setText(path);
  w->Text3[0]->setText("晴廊商管");
  w->Command8_Click();
  EXPECT_FALSE(w->Frame3->isVisibleTo(w.get()));
  w->Command8_Click();  // the same month again replaces its sheet
  office::SheetReader r;
  ASSERT_TRUE(r.open(path));
  ASSERT_EQ(r.sheetNames(), (QStringList{"封面", "202403实收"}));
  EXPECT_EQ(r.sheet(0).text(0, 0), "保留");
  const office::ReadSheet& s = r.sheet(1);
  EXPECT_EQ(s.text(0, 0), "晴廊商管");
  EXPECT_EQ(s.mergeAt(0, 10)->lastCol, 33);
  EXPECT_EQ(s.text(1, 0), "综合月报表(营改增)");
  const QStringList items = reports::读取勾选收费项目(w->TreeView2).名称;
  EXPECT_TRUE(items.contains("旧广告费【2023-12-31】"));
  EXPECT_EQ(s.text(2, 0), "(收费类别：" + items.join("、") + ")");
  EXPECT_EQ(s.text(3, 2), "2024年03月");
  EXPECT_EQ(s.mergeAt(3, 2)->lastCol, 21);
  EXPECT_EQ(s.text(3, 25), "统01-2表");
  EXPECT_EQ(s.mergeAt(3, 30)->firstCol, 25);
  EXPECT_EQ(s.text(4, 0), "编制单位（盖章）：");
  EXPECT_EQ(s.text(4, 25), "单位金额: 元");
  EXPECT_EQ(s.text(5, 0), "序号");
  EXPECT_EQ(s.mergeAt(5, 0)->lastRow, 6);
  EXPECT_EQ(s.text(5, 1), "小区（项目）");
  const std::vector<std::tuple<int, int, int, const char*>> groups{
      {2, 6, 5, "本期"},        {7, 12, 5, "本期实收数"},  {13, 13, 6, "预收转入"},   {14, 14, 6, "预收余额"},
      {15, 18, 5, "累计实收数"}, {19, 21, 5, "本期回收率"}, {22, 24, 5, "累计回收率"}, {25, 27, 5, "本期欠收数"},
      {28, 30, 5, "账面累计实收"}, {31, 31, 6, "累计溢收"}, {32, 32, 6, "收欠费"},     {33, 33, 6, "当月欠收"}};
  for (const auto& [first, last, lastRow, text] : groups) {
    EXPECT_EQ(s.text(5, first), text);
    const auto m = s.mergeAt(5, first);
    ASSERT_TRUE(m) << text;
    EXPECT_EQ(m->lastCol, last) << text;
    EXPECT_EQ(m->lastRow, lastRow) << text;
  }
  EXPECT_EQ(s.text(6, 2), "当月应收");
  EXPECT_EQ(s.text(6, 11), "当月税额");
  EXPECT_EQ(s.text(6, 16), "当年累计税额");
  EXPECT_EQ(s.text(6, 24), "累计");
  EXPECT_EQ(s.text(6, 30), "合计");
  EXPECT_EQ(s.text(7, 0), "");
  EXPECT_EQ(s.text(7, 1), "[1]");
  EXPECT_EQ(s.text(7, 33), "[33]");
  // One line and the 合计 from row 9, then the legend and the signatures.
  EXPECT_EQ(s.text(8, 1), "[01] 晴廊中心 ");
  EXPECT_EQ(s.text(9, 1), "合计");
  EXPECT_EQ(s.text(9, 2), w->MSFlexGrid1->TextMatrix(4, 2));
  EXPECT_EQ(s.text(9, 33), w->MSFlexGrid1->TextMatrix(4, 33));
  EXPECT_EQ(s.text(9, 34), "");
  EXPECT_EQ(s.text(10, 0), 实收表说明());
  EXPECT_TRUE(实收表说明().startsWith("说明：  [4]=[2]+[3]的累加数；[6]=[4]+[5]；"));
  EXPECT_TRUE(实收表说明().endsWith("[33]=[2]-[7]-[13]" + QString(131, ' ')));
  EXPECT_EQ(s.mergeAt(10, 5)->lastCol, 33);
  EXPECT_EQ(s.text(11, 1), "经理：");
  EXPECT_EQ(s.text(11, 11), "审核：");
  EXPECT_EQ(s.text(11, 18), "制表：");

  // A file that is no workbook: reported, left as it was.
  const QString bad = dir.filePath("坏.xlsx");
  坏工作簿留原样(*w, bad, "");
  // The box is the stop box titled with the program's name, and says the
  // writer's reason and nothing of its own.
  QString reason;
  ASSERT_FALSE(reports::monthly_c::写入实收表(bad, *w->MSFlexGrid1, {}, &reason));
  ASSERT_FALSE(reason.isEmpty());
  w->show();
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  user::click(w->Command8);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].text, reason);
  EXPECT_EQ(boxes.calls()[0].icon(), vbCritical);
  EXPECT_EQ(boxes.calls()[0].title, 程序名());
}

// The sheet is named after the text standing in 统计年月 and its date line
// cut from it, whatever was typed: the export refuses no month.
TEST_F(MonthlyCWindow, TheSheetTakesTheMonthAsTyped) {
  struct Case {
    const char* typed;
    const char* sheet;
    const char* dateLine;
  };
  const Case cases[] = {{"202403", "202403实收", "2024年03月"},
                        {"202413", "202413实收", "2024年13月"},
                        {"2024", "2024实收", "2024年24月"},
                        {"", "实收", "年月"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto w = open();
    scope(*w);
    w->Option1[0]->setChecked(true);
    w->Command1_Click();
    ASSERT_EQ(w->MSFlexGrid1->Rows(), 5);
    w->Text1->setText(c.typed);
    const QString path = dir.filePath(QString("按月%1.xlsx").arg(c.typed));
    w->Command13_Click();
    w->Text2->setText(path);
    MsgBoxScript boxes;  // no message
    w->Command8_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_FALSE(w->Frame3->isVisibleTo(w.get()));
    office::SheetReader r;
    ASSERT_TRUE(r.open(path));
    ASSERT_EQ(r.sheetNames(), (QStringList{"Sheet1", c.sheet}));
    EXPECT_EQ(r.sheet(1).text(3, 2), c.dateLine);
    EXPECT_EQ(r.sheet(1).text(8, 1), "[01] 晴廊中心 ");
  }
}

TEST_F(MonthlyCWindow, ANewWorkbookKeepsItsDefaultSheetBeforeTheMonth) {
  auto w = open();
  scope(*w);
  w->Option1[0]->setChecked(true);
  w->Command1->click();
  const QString path = dir.filePath("新月报.xlsx");
  w->Command13->click();
  w->Text2->setText(path);
  MsgBoxScript boxes;  // no message on success
  w->Command8->click();
  office::SheetReader r;
  ASSERT_TRUE(r.open(path));
  ASSERT_EQ(r.sheetNames(), (QStringList{"Sheet1", "202403实收"}));
  EXPECT_EQ(r.sheet(0).text(0, 0), "");
  EXPECT_EQ(r.sheet(1).text(1, 0), "综合月报表(营改增)");
  EXPECT_EQ(r.sheet(1).text(8, 1), "[01] 晴廊中心 ");
  // The month again into that workbook replaces its sheet and adds nothing.
  w->Command13->click();
  w->Command8->click();
  ASSERT_TRUE(r.open(path));
  EXPECT_EQ(r.sheetNames(), (QStringList{"Sheet1", "202403实收"}));
}

TEST_F(MonthlyCWindow, ReportNumbersSharedFileWholeLines) {
  const QString file = dir.filePath("综合月报表.INI");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(textfile::encodeGbk("统02-1表,甲\r\n统02-2表\r\n"));
  }
  {
    auto w = open();
    EXPECT_EQ(w->Text3[1]->text(), "统02-1表,甲");
    EXPECT_EQ(w->Text3[2]->text(), "统02-2表");
    w->Text3[2]->setText("实收,3");
    w->Command2_Click();
  }
  auto w = open();
  EXPECT_EQ(w->Text3[1]->text(), "统02-1表,甲");
  EXPECT_EQ(w->Text3[2]->text(), "实收,3");
}

// The numbers are saved as UTF-8: "谢谢" beside a Latin number, written as
// GBK, would be bytes that read back as other, valid UTF-8 characters.
TEST_F(MonthlyCWindow, SavedReportNumbersReadBackAsTyped) {
  {
    auto w = open();
    w->Text3[1]->setText("谢谢");
    w->Text3[2]->setText("R-2");
    w->Command2->click();
  }
  auto w = open();
  EXPECT_EQ(w->Text3[1]->text(), "谢谢");
  EXPECT_EQ(w->Text3[2]->text(), "R-2");
}

// A report number comes back without the blanks around it.
TEST_F(MonthlyCWindow, ReportNumbersLoseTheBlanksAroundThem) {
  {
    QFile f(dir.filePath("综合月报表.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(textfile::encodeGbk("  统03-1表  \r\n统03 2表 \r\n"));
  }
  auto w = open();
  EXPECT_EQ(w->Text3[1]->text(), "统03-1表");
  EXPECT_EQ(w->Text3[2]->text(), "统03 2表");
}

// The detail panel covers the report grid from the label above it, as high
// as the grid and the bar below it; its columns keep the widths their
// headings give, however long a place text is, and the bar counts the
// receivable lines, then the opening lines.
TEST_F(MonthlyCWindow, DetailPanelOverTheGridWithTheHeadingsWidths) {
  t.db().exec("UPDATE 楼表 SET 字1 = ? WHERE L_ID = ?",
              {QString("1号商业广场东区第三层西侧走廊尽头临街大开间"), ids.b1});
  auto w = open();
  w->resize(1200, 700);
  w->show();
  scope(*w);
  w->Option1[2]->setChecked(true);  // by building
  w->Command1_Click();
  FlexGrid& g = *w->MSFlexGrid1;
  g.setRow(3);
  g.setCol(8);
  w->MSFlexGrid1_Click();
  w->Command10_Click();
  FlexGrid& d = *w->MSFlexGrid2;
  ASSERT_EQ(d.Rows(), 3);
  EXPECT_TRUE(d.TextMatrix(1, 1).startsWith("中山路1号商业广场")) << d.TextMatrix(1, 1).toStdString();
  const QRect grid = w->MSFlexGrid1->geometry();
  EXPECT_EQ(w->Picture1->geometry(), QRect(grid.left(), w->Label1[0]->geometry().top(), grid.width(),
                                           grid.height() + w->Picture4->height()));
  EXPECT_EQ(w->ProgressBar1->maximum(), 1);
  EXPECT_EQ(w->ProgressBar1->value(), 1);
  // The headings alone give the widths: a long place or figure is not
  // widened for.
  std::vector<int> shown;
  for (int c = 0; c < d.Cols(); ++c) shown.push_back(d.ColWidth(c));
  const QFontMetrics fm(d.font());
  EXPECT_GT(fm.horizontalAdvance(d.TextMatrix(1, 1)) * FlexGrid::kTwipsPerPixel, shown[1])
      << "the long place is not cut away by the test";
  d.setFormatString(
      "序     |地址/车位               |年月        |项目                         |金额         |收款日期        |"
      "结账日期        |调整日期        |补打日期        |退款日期        ");
  for (int c = 0; c < d.Cols(); ++c) EXPECT_EQ(shown[size_t(c)], d.ColWidth(c)) << c;
  w->Command12->click();
  // Closed, the panel leaves the cell's button where it was: clicked again
  // it lists the same cell afresh.
  ASSERT_TRUE(w->Command10->isVisible());
  d.setRows(1);
  w->Command10->click();
  ASSERT_EQ(d.Rows(), 3);
  EXPECT_TRUE(d.TextMatrix(1, 1).startsWith("中山路1号商业广场"));
  EXPECT_TRUE(w->Picture1->isVisible());
  w->Command12->click();

  // A listing of opening lines alone counts them on the bar.
  w->Option1[1]->setChecked(true);  // committees: owner accounts with the opening item
  w->Command1_Click();
  g.setRow(4);
  g.setCol(9);
  w->MSFlexGrid1_Click();
  ASSERT_NE(w->ProgressBar1->maximum(), 1);
  w->Command10_Click();
  ASSERT_EQ(d.Rows(), 3);
  EXPECT_EQ(d.TextMatrix(1, 2), "期初");
  EXPECT_EQ(w->ProgressBar1->maximum(), 1);
  EXPECT_EQ(w->ProgressBar1->value(), 1);
}

// A listing line's item is named by the last node of the charge-item tree
// whose key, without its first letter, is the line's code: a category node
// as well as an item node.
TEST_F(MonthlyCWindow, ListingItemNamesComeFromTheLastMatchingNode) {
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('07', '广告费', '02'), ('停车', '临停', '02')");
  QTreeWidget tree;
  reports::填充收费项目树(&tree, t.db(), true);
  const std::unordered_map<QString, QString> names = 列表项目名称(tree);
  EXPECT_EQ(names.at("07"), "广告费");
  EXPECT_EQ(names.at("02"), "租金");   // the item, after the category "02"
  EXPECT_EQ(names.at("停车"), "停车");  // the category, after the item 停车
  EXPECT_EQ(names.count("99"), 0u);
}

// Whatever size the detail panel takes, its title stays in the middle, its
// two buttons at the right edge and its grid across it down to its foot.
TEST_F(MonthlyCWindow, DetailPanelLaysItselfOutAtEverySize) {
  auto w = open();
  w->resize(1200, 700);
  w->show();
  w->Picture1->show();
  for (const QSize size : {QSize(12465 / 15, 8985 / 15), QSize(1100, 520)}) {
    QWidget* p = w->Picture1;
    p->resize(size);
    QApplication::processEvents();
    const QRect title = w->Label1[1]->geometry(), close = w->Command12->geometry(), output = w->Command11->geometry(),
                grid = w->MSFlexGrid2->geometry();
    EXPECT_LE(std::abs(title.center().x() - p->rect().center().x()), 1) << size.width();
    EXPECT_EQ(close.right() + 1 + 50 / 15, size.width());
    EXPECT_EQ(output.right() + 1 + 40 / 15, close.left());
    EXPECT_EQ(grid.left(), size.width() - grid.right() - 1) << "the same margin on both sides";
    EXPECT_EQ(grid.bottom() + 1 + 200 / 15, size.height());
    EXPECT_GT(grid.top(), close.bottom());
  }
}

// The sub-groupings stand in a box with a bracket of nine lines, all inside
// the box, the bracket's arms reaching the options' left edges.
TEST_F(MonthlyCWindow, SubGroupingsHaveTheirNineLines) {
  auto w = open();
  w->resize(1200, 700);
  w->show();
  w->Image2_Click(0);
  w->Option1[0]->click();
  QApplication::processEvents();
  QWidget* box = w->Picture2;
  ASSERT_TRUE(box->isVisible());
  saveScreenshot(w.get(), "monthly_c_settings");
  for (int i = 0; i < 9; ++i) {
    const QFrame* line = box->findChild<QFrame*>(QString("Line1(%1)").arg(i));
    ASSERT_EQ(line, w->Line1[size_t(i)]) << i;
    EXPECT_TRUE(box->rect().contains(line->geometry())) << i;
    EXPECT_TRUE(line->width() == 1 || line->height() == 1) << i;
  }
  for (int i = 0; i < 3; ++i) {
    const QRect option = w->Option6[size_t(i)]->geometry(), arm = w->Line1[size_t(5 + i)]->geometry();
    EXPECT_EQ(arm.top(), option.center().y()) << i;
    EXPECT_LE(arm.right(), option.left()) << i;
  }
  w->Image1_Click(0);
  QApplication::processEvents();
  saveScreenshot(w.get(), "monthly_c_left_panel");
}

TEST_F(MonthlyCWindow, DetailPanelFollowsTheMouse) {
  auto w = open();
  明细面板(*w);
  QWidget* p = w->Picture1;
  const QPoint before = p->pos();
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), p->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(p, &e);
  };
  send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  send(QEvent::MouseMove, {40, 30}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {40, 30}, Qt::NoButton);
  EXPECT_EQ(p->pos(), before + QPoint(30, 20));
  send(QEvent::MouseMove, {60, 60}, Qt::NoButton);  // released: stays
  EXPECT_EQ(p->pos(), before + QPoint(30, 20));
}

TEST_F(MonthlyCWindow, AResizeClosesThePanelsAndCentresTheDetailPanelAtItsSize) {
  auto w = open();
  w->resize(1200, 700);
  w->show();
  明细面板(*w);
  QWidget* p = w->Picture1;
  ASSERT_TRUE(p->isVisibleTo(w.get()));
  const QSize size = p->size();
  w->Image1_Click(0);   // the left panel open
  w->Command5_Click();  // and the picker
  w->resize(1300, 760);
  QApplication::processEvents();
  EXPECT_FALSE(w->Picture6->isVisibleTo(w.get()));
  EXPECT_FALSE(w->Frame7->isVisibleTo(w.get()));
  EXPECT_FALSE(w->Frame2->isVisibleTo(w.get()));
  EXPECT_TRUE(p->isVisibleTo(w.get()));
  EXPECT_EQ(p->size(), size);
  // Centred in the window's inside, the status bar's height included.
  const QPoint centre = p->mapTo(w.get(), p->rect().center());
  EXPECT_LE(std::abs(centre.x() - w->rect().center().x()), 1) << "centred";
  EXPECT_LE(std::abs(centre.y() - w->rect().center().y()), 1);
}

// The two panels open over the report grid: the grid keeps its place and
// size, the strip moves to the left panel's right edge, the button bar stands
// on the bottom panel; opening one panel closes the other.
TEST_F(MonthlyCWindow, PanelsOpenOverTheGridWhichKeepsItsPlace) {
  auto w = open();
  w->resize(1200, 700);
  w->show();
  QApplication::processEvents();
  const QWidget* body = w->body();
  const QRect grid = w->MSFlexGrid1->geometry();
  const QRect bar = w->Picture4->geometry();
  EXPECT_EQ(bar.bottom() + 1, body->height());
  EXPECT_EQ(grid.bottom() + 1 + 90 / 15, bar.top());
  EXPECT_EQ(grid.top(), 555 / 15);
  EXPECT_EQ(w->Picture3->x(), 1);
  EXPECT_EQ(grid.left(), w->Picture3->geometry().right() + 1 + 30 / 15);
  EXPECT_EQ(grid.right() + 1 + 30 / 15, body->width());
  EXPECT_EQ(w->Command4->geometry().right() + 1 + 300 / 15, bar.width());
  EXPECT_EQ(w->ProgressBar1->width(), bar.width() - 30 / 15);

  w->Image1_Click(0);
  ASSERT_TRUE(w->Picture6->isVisible());
  EXPECT_EQ(w->MSFlexGrid1->geometry(), grid);
  EXPECT_EQ(w->Picture6->x(), 30 / 15);
  EXPECT_EQ(w->Picture6->height(), body->height());
  EXPECT_EQ(w->Picture3->x(), w->Picture6->x() + w->Picture6->width());
  EXPECT_TRUE(w->Picture6->geometry().intersects(grid));

  // The item and nature frames keep their heights at the panel's foot; the
  // office frame takes what is left.
  const int itemsHeight = w->Frame4->height(), naturesHeight = w->Frame6->height();
  const int officesHeight = w->Frame5->height();
  EXPECT_EQ(w->Frame6->geometry().bottom() + 1 + 90 / 15, w->Picture6->height());
  EXPECT_EQ(w->Frame4->geometry().bottom() + 1 + 90 / 15, w->Frame6->y());
  EXPECT_EQ(w->Frame5->geometry().bottom() + 1 + 90 / 15, w->Frame4->y());

  w->Image2_Click(0);
  EXPECT_FALSE(w->Picture6->isVisible());
  EXPECT_EQ(w->Picture3->x(), 1);
  ASSERT_TRUE(w->Frame7->isVisible());
  EXPECT_EQ(w->Frame7->geometry().bottom() + 1, body->height());
  EXPECT_EQ(w->Frame7->x(), w->Picture3->geometry().right() + 1);
  EXPECT_EQ(w->Frame7->geometry().right() + 1 + 30 / 15, body->width());
  EXPECT_EQ(w->Picture4->geometry().bottom() + 1, w->Frame7->y());
  EXPECT_EQ(w->MSFlexGrid1->geometry(), grid);

  w->Image1_Click(0);  // the left panel closes the bottom one
  EXPECT_FALSE(w->Frame7->isVisible());
  EXPECT_EQ(w->Picture4->geometry(), bar);
  w->Image1_Click(1);
  EXPECT_EQ(w->Picture3->x(), 1);

  w->resize(1200, 800);
  QApplication::processEvents();
  w->Image1_Click(0);
  EXPECT_EQ(w->Frame4->height(), itemsHeight);
  EXPECT_EQ(w->Frame6->height(), naturesHeight);
  EXPECT_EQ(w->Frame5->height(), officesHeight + 100);
}

TEST_F(MonthlyCWindow, CategoryNodesAreBoldBlueOnLightBlue) {
  auto w = open();
  ASSERT_GT(w->TreeView2->topLevelItemCount(), 0);
  for (int i = 0; i < w->TreeView2->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* c = w->TreeView2->topLevelItem(i);
    EXPECT_TRUE(c->font(0).bold()) << c->text(0).toStdString();
    EXPECT_EQ(c->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_EQ(c->background(0).color(), QColor(230, 240, 250));
    EXPECT_TRUE(c->icon(0).isNull()) << c->text(0).toStdString();
    if (c->childCount() > 0) {
      EXPECT_FALSE(c->child(0)->font(0).bold());
      EXPECT_TRUE(c->child(0)->icon(0).isNull());
    }
  }
}

// A cell's listing takes the house natures ticked at the run, which the
// report itself does not apply, and the month standing in 统计年月 when the
// button is pressed, also one typed after the run.
TEST_F(MonthlyCWindow, ListingTakesTheRunsNaturesAndTheMonthTypedSince) {
  auto w = open();
  scope(*w);
  w->Option1[2]->setChecked(true);  // by building
  auto listing = [&](int row, int col) {
    FlexGrid& g = *w->MSFlexGrid1;
    g.setRow(row);
    g.setCol(col);
    w->MSFlexGrid1_Click();
    w->Command10_Click();
    QStringList out;
    const FlexGrid& d = *w->MSFlexGrid2;
    for (int r = 1; r < d.Rows(); ++r) out << d.TextMatrix(r, 2) + ":" + d.TextMatrix(r, 4);
    w->Command12_Click();
    return out;
  };
  w->Command1_Click();
  // [2] of 中山路1号: HT1's 100 (住宅) and HT2's 200 (商业) billed in March.
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 2), "300.00");
  EXPECT_EQ(listing(3, 2), (QStringList{"202403:100.00", "202403:200.00", "合计:300.00"}));
  // 商业 unticked: the report counts both, the listing only the 住宅 row.
  for (int i = 0; i < w->List1->count(); ++i)
    if (w->List1->item(i)->text().contains("商业")) tick(w->List1, i, false);
  w->Command1_Click();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 2), "300.00");
  EXPECT_EQ(listing(3, 2), (QStringList{"202403:100.00", "合计:100.00"}));
  // February typed after the run: the listing is of February, the report not.
  w->Text1->setText("202402");
  EXPECT_EQ(listing(3, 2), (QStringList{"202402:40.00", "合计:40.00"}));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 2), "300.00");
}

// An office choice or a building's units that fail to load name the error
// by its number and the procedure, with the normal pointer back before the
// box shows.
TEST_F(MonthlyCWindow, FailingOfficeChoiceAndUnitLoadShowTheirBoxWithTheNormalPointer) {
  struct Box {
    QString text;
    int buttons;
    bool hourglass;
  };
  std::vector<Box> boxes;
  msgbox::setResponder([&boxes](const MsgBoxCall& call) {
    boxes.push_back({call.text, call.buttonSet(), QApplication::overrideCursor() != nullptr});
    return vbOK;
  });
  auto w = open();
  w->show();
  // One office, by unit, the picker open: the building nodes are there.
  tick(w->Combo1, 0);
  w->Option1[3]->click();
  ASSERT_TRUE(w->Command5->isEnabled());
  w->Command5->click();
  ASSERT_GT(w->TreeView1->topLevelItemCount(), 0);
  ASSERT_TRUE(boxes.empty());

  t.db().exec("DROP TABLE 室表");
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(QRegularExpression("^-?\\d+ 加载室号$").match(boxes[0].text).hasMatch()) << boxes[0].text.toStdString();
  EXPECT_EQ(boxes[0].buttons, vbOKOnly);
  EXPECT_FALSE(boxes[0].hourglass);

  t.db().exec("DROP TABLE 楼表");
  tick(w->Combo1, 0, false);
  tick(w->Combo1, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(QRegularExpression("^-?\\d+ Combo1_Click$").match(boxes[1].text).hasMatch())
      << boxes[1].text.toStdString();
  EXPECT_EQ(boxes[1].buttons, vbOKOnly);
  EXPECT_FALSE(boxes[1].hourglass);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  msgbox::setResponder(nullptr);
}

// Statements that bring no rows leave the bar as the last pass over rows
// left it.
TEST_F(MonthlyCWindow, ARunWithoutRowsLeavesTheBarAsItWas) {
  auto w = open();
  scope(*w);
  w->Option1[0]->click();
  w->Command1->click();
  ASSERT_EQ(w->panelText(7), "统计完成");
  const int maximum = w->ProgressBar1->maximum(), value = w->ProgressBar1->value();
  ASSERT_GT(maximum, 1);
  ASSERT_GT(value, 0);

  // Parking, the ended item alone: only a contract's rows carry it.
  w->Option3[1]->click();
  w->Check6->click();
  ASSERT_EQ(w->Check6->checkState(), Qt::Unchecked);
  for (int i = 0; i < w->TreeView2->topLevelItemCount(); ++i)
    for (int k = 0; k < w->TreeView2->topLevelItem(i)->childCount(); ++k) {
      QTreeWidgetItem* n = w->TreeView2->topLevelItem(i)->child(k);
      if (n->text(0).startsWith("旧广告费")) n->setCheckState(0, Qt::Checked);
    }
  w->Command1->click();
  const FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_GT(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 1), "合计");
  EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 2), "0.00");
  EXPECT_EQ(w->panelText(7), "统计完成");
  EXPECT_EQ(w->ProgressBar1->maximum(), maximum);
  EXPECT_EQ(w->ProgressBar1->value(), value);
}

namespace {

// A click on one of the panel toggles.
void 点击(QLabel* toggle) {
  ASSERT_TRUE(user::reachable(toggle));
  user::Acting a;
  sendClick(toggle, toggle->rect().center());
  QApplication::processEvents();
}

// The selection panel opened, office 01 and every nature ticked, the items
// as `items` says (all when empty), then the settings panel opened.
void 选择范围(Frm综合月报表C& w, const QStringList& items = {}) {
  if (w.Picture6->isHidden()) {
    ASSERT_NO_FATAL_FAILURE(点击(w.Image1));
  }
  if (w.Combo1->item(0)->checkState() != Qt::Checked) user::tickRow(w.Combo1, 0, true);
  if (!w.Check7->isChecked()) user::click(w.Check7);
  if (w.Check6->isChecked()) user::click(w.Check6);
  if (items.isEmpty()) {
    user::click(w.Check6);
  } else {
    for (int i = 0; i < w.TreeView2->topLevelItemCount(); ++i)
      for (int k = 0; k < w.TreeView2->topLevelItem(i)->childCount(); ++k) {
        QTreeWidgetItem* n = w.TreeView2->topLevelItem(i)->child(k);
        if (items.contains(n->text(0))) user::tickNode(w.TreeView2, n);
      }
  }
  ASSERT_NO_FATAL_FAILURE(点击(w.Image2));
}

}  // namespace

// The sheet's item line names the items of the last call of the statement
// builders: a run refused at its month has taken the items ticked then.
TEST_F(MonthlyCWindow, SheetItemLineFollowsTheItemsOfARefusedRun) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(选择范围(*w));
  user::click(w->Option1[0]);
  user::click(w->Command1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 5);
  auto itemLine = [&](const QString& file) {
    const QString path = dir.filePath(file);
    user::click(w->Command13);
    user::type(w->Text2, path);
    user::click(w->Command8);
    office::SheetReader r;
    if (!r.open(path) || !r.sheetNames().contains("202403实收")) return QString("no sheet");
    return r.sheet(r.sheetNames().indexOf("202403实收")).text(2, 0);
  };
  const QStringList all = reports::读取勾选收费项目(w->TreeView2).名称;
  ASSERT_GT(all.size(), 1);
  EXPECT_EQ(itemLine("全部.xlsx"), "(收费类别：" + all.join("、") + ")");

  // One item only, and a month the run refuses: the report stays as it was
  // cut, and the sheet names that one item.
  ASSERT_NO_FATAL_FAILURE(选择范围(*w, {"租金"}));
  user::type(w->Text1, "202413");
  {
    MsgBoxScript boxes;
    boxes.expect("统计年月非法！", vbExclamation, "系统提示");
    user::click(w->Command1);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->选定收费项目名称, QStringList{"租金"});
  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  user::type(w->Text1, "202403");
  EXPECT_EQ(itemLine("一项.xlsx"), "(收费类别：租金)");
}

// The space owners' statement is kept when space owners are counted; a run
// for tenants alone leaves the last one as it was.
TEST_F(MonthlyCWindow, SpaceOwnersStatementKeptWhenOwnersCount) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(选择范围(*w));
  user::click(w->Option3[1]);
  user::click(w->Option4[1]);
  user::click(w->Option2[2]);
  user::click(w->Command1);
  ASSERT_GT(w->MSFlexGrid1->Rows(), 3);
  EXPECT_TRUE(w->产权人查询语句.isEmpty());
  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  user::click(w->Option2[1]);
  user::click(w->Command1);
  const reports::monthly_b::报表语句 owners = w->产权人查询语句;
  EXPECT_TRUE(owners.sql.contains("车位产权"));
  EXPECT_TRUE(owners.sql.contains("ORDER BY k.管理处, k.车库编号, k.ID"));
  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  user::click(w->Option4[0]);
  user::click(w->Option2[2]);
  user::click(w->Command1);
  EXPECT_EQ(w->产权人查询语句.sql, owners.sql);
}

// An office ticked under both its entries stands twice in the run's office
// codes and is counted once.
TEST_F(MonthlyCWindow, OfficeTickedTwiceCountsOnce) {
  授权管理处02(t.db());
  auto w = open();
  w->show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(点击(w->Image1));
  user::tickRow(w->Combo1, 1, true);
  user::tickRow(w->Combo1, 2, true);
  user::click(w->Check6);
  user::click(w->Check7);
  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  ASSERT_TRUE(w->Option1[0]->isChecked());
  user::click(w->Command1);
  EXPECT_EQ(w->选定管理处代号, (QStringList{"02", "02"}));
  const FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.TextMatrix(3, 1), "[02] 晴廊广场 ");
  EXPECT_EQ(g.TextMatrix(3, 2), "7.00");
  EXPECT_EQ(g.TextMatrix(4, 1), "合计");
  EXPECT_EQ(g.TextMatrix(4, 2), "7.00");
}

// A cell's list takes the month standing in 统计年月 as it is, one the run
// would refuse as well: its year is its first four characters.
TEST_F(MonthlyCWindow, ListingTakesAMonthTheRunWouldRefuse) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(选择范围(*w));
  user::click(w->Option1[0]);
  user::click(w->Command1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 5);
  auto listing = [&](int col) {
    user::clickCell(w->MSFlexGrid1, 3, col);
    user::click(w->Command10);
    QStringList out;
    const FlexGrid& d = *w->MSFlexGrid2;
    for (int r = 1; r < d.Rows(); ++r) out << d.TextMatrix(r, 2) + ":" + d.TextMatrix(r, 4);
    user::click(w->Command12);
    return out;
  };
  const QStringList old = listing(5), month = listing(2);
  ASSERT_GT(old.size(), 2);
  ASSERT_GT(month.size(), 1);
  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  user::type(w->Text1, "202413");
  // The same year: the old arrears list as they did; nothing is billed in
  // a thirteenth month.
  EXPECT_EQ(listing(5), old);
  EXPECT_EQ(listing(2), QStringList{"合计:0.00"});
}

// Shown, the first office ticked, grouped by building with the picker
// (Check4) and the first building of the picker ticked, the picker open.
static void 选第一栋楼(Frm综合月报表C& w) {
  w.show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(点击(w.Image1));
  user::tickRow(w.Combo1, 0, true);
  ASSERT_NO_FATAL_FAILURE(点击(w.Image2));
  ASSERT_TRUE(w.Option1[2]->isChecked());
  user::click(w.Check4);
  ASSERT_TRUE(w.Command5->isEnabled());
  user::click(w.Command5);
  ASSERT_GT(w.List2->count(), 0);
  user::tickRow(w.List2, 0, true);
}

// After a grouping change the picker opens with the buildings cleared; a
// click in the property types, even one that changes no tick, keeps the
// choice for the next opening.
TEST_F(MonthlyCWindow, AClickInThePropertyTypesKeepsThePickersChoice) {
  auto w = open();
  ASSERT_NO_FATAL_FAILURE(选第一栋楼(*w));
  user::click(w->Command6[1]);
  user::click(w->Option1[3]);
  user::click(w->Option1[2]);
  user::click(w->Command5);
  EXPECT_EQ(w->List2->item(0)->checkState(), Qt::Unchecked);

  user::tickRow(w->List2, 0, true);
  user::click(w->Command6[0]);
  user::click(w->Option1[3]);
  user::click(w->Option1[2]);
  ASSERT_NO_FATAL_FAILURE(点击(w->Image1));
  user::clickRow(w->List1, 0);
  ASSERT_EQ(w->List1->item(0)->checkState(), Qt::Unchecked);
  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  user::click(w->Command5);
  EXPECT_EQ(w->List2->item(0)->checkState(), Qt::Checked);
}

// An arrow key in the property types is a click on the entry it moves to:
// the picker keeps its choice too.
TEST_F(MonthlyCWindow, AnArrowKeyInThePropertyTypesKeepsThePickersChoice) {
  auto w = open();
  ASSERT_NO_FATAL_FAILURE(选第一栋楼(*w));
  user::click(w->Command6[0]);
  user::click(w->Option1[3]);
  user::click(w->Option1[2]);
  ASSERT_NO_FATAL_FAILURE(点击(w->Image1));
  ASSERT_GT(w->List1->count(), 1);
  w->List1->setFocus(Qt::TabFocusReason);
  user::press(Qt::Key_Down);
  ASSERT_GE(w->List1->currentRow(), 0);
  for (int i = 0; i < w->List1->count(); ++i) ASSERT_EQ(w->List1->item(i)->checkState(), Qt::Unchecked);
  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  user::click(w->Command5);
  EXPECT_EQ(w->List2->item(0)->checkState(), Qt::Checked);
}

TEST_F(MonthlyCWindow, AListedSpaceWithoutNumberHasNoPlaceText) {
  t.db().exec("UPDATE 车位说明表 SET 车位编号 = NULL WHERE 车位编号 = 'A-01'");
  auto w = open();
  scope(*w);
  w->Option3[1]->setChecked(true);
  w->Option4[2]->setChecked(true);
  w->Check5->setChecked(true);
  w->Command1->click();
  FlexGrid& g = *w->MSFlexGrid1;
  ASSERT_TRUE(g.TextMatrix(4, 1).startsWith("[A] A-01"));  // the registration's own number
  EXPECT_EQ(listed(*w, 4, 2), g.TextMatrix(4, 2));
  const FlexGrid& d = *w->MSFlexGrid2;
  ASSERT_EQ(d.Rows(), 3);
  EXPECT_EQ(d.TextMatrix(1, 1), "");
  EXPECT_EQ(d.TextMatrix(1, 4), "300.00");
}

// An office without buildings opens every grouping over an empty picker (the
// buildings of the office chosen before are gone from both lists); with no
// office chosen the parking grouping by owner is unchosen but stays open,
// the one by garage is closed and the run cannot start.
TEST_F(MonthlyCWindow, AnOfficeWithoutBuildingsAndNoOfficeAtAll) {
  t.db().exec("DELETE FROM 楼表 WHERE 管理处 = '02'");
  auto w = open();
  auto enabled = [&](QWidget* c) { return c->isEnabledTo(w.get()); };
  w->show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(点击(w->Image1));
  user::tickRow(w->Combo1, 0, true);
  ASSERT_EQ(w->List2->count(), 2);
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  user::tickRow(w->Combo1, 0, false);
  user::tickRow(w->Combo1, 1, true);
  EXPECT_EQ(w->List2->count(), 0);
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(enabled(w->Option1[size_t(i)])) << i;
  EXPECT_TRUE(w->Option4[0]->isChecked());
  // The parking frame is closed while the daily scope is chosen; the
  // buttons themselves are open.
  auto own = [](QWidget* c) { return !c->testAttribute(Qt::WA_ForceDisabled); };
  EXPECT_TRUE(own(w->Option4[1]));
  EXPECT_TRUE(own(w->Option4[2]));
  EXPECT_TRUE(w->Command1->isEnabled());

  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  user::click(w->Option3[1]);
  user::click(w->Option4[2]);
  ASSERT_TRUE(w->Option4[2]->isChecked());
  ASSERT_NO_FATAL_FAILURE(点击(w->Image1));
  user::tickRow(w->Combo1, 1, false);
  EXPECT_FALSE(w->Option4[2]->isChecked());
  EXPECT_TRUE(enabled(w->Option4[2]));
  EXPECT_FALSE(w->Option4[0]->isChecked());
  EXPECT_FALSE(enabled(w->Option4[1]));
  EXPECT_FALSE(w->Command1->isEnabled());
}

// In the unit tree, 全部 loads the units of a building not opened yet and
// ticks every node; cleared, it unticks every node, units included.
TEST_F(MonthlyCWindow, AllOfTheUnitTreeTicksAndUnticksEveryUnit) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(点击(w->Image1));
  user::tickRow(w->Combo1, 0, true);
  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  user::click(w->Option1[3]);
  ASSERT_TRUE(w->Command5->isEnabled());
  user::click(w->Command5);
  QTreeWidget* tree = w->TreeView1;
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  user::clickNode(tree, tree->topLevelItem(0));
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
  ASSERT_EQ(tree->topLevelItem(1)->childCount(), 0);
  auto states = [&] {
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* b = tree->topLevelItem(i);
      QString s = b->text(0) + (b->checkState(0) == Qt::Checked ? "+" : "-");
      for (int k = 0; k < b->childCount(); ++k)
        s += " " + b->child(k)->text(0) + (b->child(k)->checkState(0) == Qt::Checked ? "+" : "-");
      out << s;
    }
    return out;
  };
  user::click(w->Check8);
  EXPECT_EQ(states(), (QStringList{"中山路1号+ 101+ 102+", "中山路3号+ 201+"}));
  user::click(w->Check8);
  EXPECT_EQ(states(), (QStringList{"中山路1号- 101- 102-", "中山路3号- 201-"}));
}

// The detail panel's 输出Excel hands the detail grid to the export dialog
// under 详细信息, its path box at 详细信息.XLS in the program folder.
TEST_F(MonthlyCWindow, DetailExportOffersTheProgramFoldersXlsFile) {
  if (!windowRegistry().has("frmToExcel")) output::register_windows(windowRegistry());
  auto w = open();
  w->show();
  明细面板(*w);
  ASSERT_TRUE(w->Picture1->isVisible());
  w->Command11->click();
  auto* x = dynamic_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Text1[0]->text(), QDir(QCoreApplication::applicationDirPath()).filePath("详细信息.XLS"));
  EXPECT_EQ(x->Text1[1]->text(), "详细信息");
  EXPECT_EQ(x->Text1[2]->text(), "详细信息");
  windowRegistry().closeAll();
}

// The title and the collection report number reach the sheet's heading block
// whole, however long they are typed; so does a long workbook path.
TEST_F(MonthlyCWindow, HeadingTakesLongTitleAndNumberWhole) {
  auto w = open();
  w->show();
  QApplication::processEvents();
  const QString number = QString("统01-2表").repeated(12);
  const QString title = QString("晴廊商管").repeated(40);
  const QString folder = QString("子").repeated(70);
  const QString deep = folder + "/" + folder + "/" + folder;
  ASSERT_TRUE(QDir(dir.path()).mkpath(deep));
  const QString path = dir.filePath(deep + "/" + QString("月报").repeated(30) + ".xlsx");
  ASSERT_GT(path.size(), 300);
  ASSERT_TRUE(w->Frame7->isHidden());
  ASSERT_NO_FATAL_FAILURE(点击(w->Image2));
  user::type(w->Text3[2], number);
  EXPECT_EQ(w->Text3[2]->text(), number);
  user::click(w->Command13);
  user::type(w->Text3[0], title);
  user::type(w->Text2, path);
  EXPECT_EQ(w->Text2->text(), path);
  user::click(w->Command8);
  office::SheetReader r;
  ASSERT_TRUE(r.open(path));
  ASSERT_TRUE(r.sheetNames().contains("202403实收"));
  const auto sheet = r.sheet(r.sheetNames().indexOf("202403实收"));
  EXPECT_EQ(sheet.text(0, 0), title);
  EXPECT_EQ(sheet.text(3, 25), number);
}
