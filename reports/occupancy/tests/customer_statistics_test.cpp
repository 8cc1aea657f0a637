// The customer list and the customers by industry: the contract conditions,
// the six orders, the industry counts and shares over all offices and office
// by office, and the two windows with their export.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFontMetrics>
#include <QTemporaryDir>

#include "app/catalog.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "reports/occupancy/customer_statistics.h"
#include "reports/occupancy/customer_windows.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::occupancy;

namespace {

QVariant at(const QDate& day) { return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant(); }

// Office 01 (of department D01): 零售 K10 with live contracts of 100 and 50 m²,
// 餐饮 K9 with one of 80 m², K11 without an industry whose only contract is
// terminated. Office 02 holds K20, whose live contract is in office 01.
class Customers : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = db;
    登录测试用户();
    catalog::registerWindows();
    添加测试管理处(db);
    customer("K10", "乙公司", "零售", "30", "01");
    customer("K9", "甲公司", "餐饮", "5", "01");
    customer("K11", "丙公司", QVariant(), "12", "01");
    customer("K20", "丁公司", "零售", "8", "02");
    contract("K10", "01", "A座101", "100");
    contract("K10", "01", "A座102", "50");
    contract("K9", "01", "B座201", "80");
    contract("K11", "01", "C座301", "60", QDate(2026, 3, 1));
    contract("K20", "01", "D座401", "40");
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
    清空会话();
  }
  void customer(const QString& number, const QString& name, const QVariant& industry, const QString& staff,
                const QString& office) {
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, 行业, 员工人数, 区域, 客户类别) VALUES (?, ?, ?, ?, ?, '企业')",
            {number, name, industry, staff, office});
  }
  void contract(const QString& customer, const QString& office, const QString& place, const QString& area,
                const QDate& terminated = QDate()) {
    db.exec("INSERT INTO 合同信息 (合同编号, 客户编号, 区域代号, 座落, 面积, 合同中止日期) VALUES (?, ?, ?, ?, ?, ?)",
            {"H" + place, customer, office, place, area, at(terminated)});
  }
  static QStringList column(const std::vector<QStringList>& rows, int k) {
    QStringList out;
    for (const QStringList& r : rows) out << r.value(k);
    return out;
  }
  static QStringList gridRow(FlexGrid* g, int r) {
    QStringList out;
    for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
    return out;
  }
  template <class W>
  W* open(const QString& name) {
    auto* w = dynamic_cast<W*>(windowRegistry().open(name, OpenHow::Front));
    EXPECT_NE(w, nullptr);
    return w;
  }
  static void tickOffice(客户统计窗口* w, int i) { w->TreeView1->topLevelItem(i)->setCheckState(0, Qt::Checked); }

  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase tdb;
  Database db = tdb.db();
};

}  // namespace

TEST_F(Customers, SixOrdersWithinTheOffice) {
  struct Case {
    客户排序 order;
    QStringList numbers;  // 客户编号 in order
    QStringList areas;    // 租赁面积 in order, where contracts of one customer must keep apart
  };
  const Case cases[] = {
      {客户排序::客户编号, {"K9", "K10", "K10", "K11"}, {}},
      {客户排序::客户名称, {"K11", "K10", "K10", "K9"}, {}},        // 丙 乙 甲
      {客户排序::所属行业, {"K11", "K10", "K10", "K9"}, {}},        // none first, then 零售 before 餐饮
      {客户排序::租赁面积, {"K11", "K10", "K9", "K10"}, {"", "50", "80", "100"}},
      {客户排序::坐落, {"K11", "K10", "K10", "K9"}, {"", "100", "50", "80"}},
      {客户排序::公司人数, {"K11", "K10", "K10", "K9"}, {}},        // as text: "12" "30" "5"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.order));
    const auto rows = 查询客户信息(db, {"01"}, 合同条件::全部, c.order, false);
    EXPECT_EQ(column(rows, 0), c.numbers);
    if (!c.areas.isEmpty()) { EXPECT_EQ(column(rows, 5), c.areas); }
  }
  // The office comes first: "01" before "02" whatever the order.
  const auto both = 查询客户信息(db, {"01", "02"}, 合同条件::全部, 客户排序::客户名称, true);
  EXPECT_EQ(column(both, 1), (QStringList{"K11", "K10", "K10", "K9", "K20"}));
  EXPECT_EQ(both.back().value(0), "晴廊广场");
}

TEST_F(Customers, ContractConditions) {
  struct Case {
    合同条件 which;
    QStringList offices;
    QStringList rows;  // 客户编号/坐落
  };
  const Case cases[] = {
      {合同条件::在履行, {"01"}, {"K9/B座201", "K10/A座101", "K10/A座102"}},
      // The terminated contract counts as none.
      {合同条件::无在履行, {"01"}, {"K11/"}},
      {合同条件::全部, {"01"}, {"K9/B座201", "K10/A座101", "K10/A座102", "K11/"}},
      // K20's live contract is in office 01: with 02 alone it has none.
      {合同条件::无在履行, {"02"}, {"K20/"}},
      {合同条件::在履行, {"02"}, {}},
      {合同条件::在履行, {"01", "02"}, {"K9/B座201", "K10/A座101", "K10/A座102", "K20/D座401"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offices.join(",").toStdString() + " " + std::to_string(int(c.which)));
    QStringList got;
    for (const QStringList& r : 查询客户信息(db, c.offices, c.which, 客户排序::客户编号, false))
      got << r.value(0) + "/" + r.value(4);
    got.sort();
    QStringList want = c.rows;
    want.sort();
    EXPECT_EQ(got, want);
  }
}

TEST_F(Customers, IndustriesOverAllOffices) {
  auto* w = open<frmrpt客户分类统计>("frmrpt客户分类统计");
  tickOffice(w, 0);
  w->Command5_Click();
  FlexGrid* g = w->GridKH;
  // K10 counts once per live contract, twice; the total is the sum of the rows.
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(gridRow(g, 1), (QStringList{"1", "零售", "2", "66.67%", "150", "65.22%"}));
  EXPECT_EQ(gridRow(g, 2), (QStringList{"2", "餐饮", "1", "33.33%", "80", "34.78%"}));
  EXPECT_EQ(gridRow(g, 3), (QStringList{"序", "", "3", "", "230.00", ""}));
  EXPECT_EQ(g->CellBackColor(2, 1), QColor(239, 239, 239));
  EXPECT_NE(g->CellBackColor(1, 1), QColor(239, 239, 239));

  w->Check3->setChecked(true);
  w->Command5_Click();
  ASSERT_EQ(g->Rows(), 5);
  EXPECT_EQ(gridRow(g, 1), (QStringList{"1", "无", "1", "25.00%", "", ""}));
  EXPECT_EQ(g->TextMatrix(2, 3), "50.00%");
  EXPECT_EQ(g->TextMatrix(3, 3), "25.00%");
  EXPECT_EQ(g->TextMatrix(2, 5), "65.22%");
  EXPECT_EQ(gridRow(g, 4), (QStringList{"序", "", "4", "", "230.00", ""}));
  saveScreenshot(w, "frmrpt客户分类统计");
}

TEST_F(Customers, IndustriesOfficeByOffice) {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('10', '晴廊东区', 1)");
  db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '10')");
  customer("K30", "戊公司", "零售", "3", "10");
  contract("K30", "10", "E座1", "70");
  customer("K31", "己公司", "书店", "3", "10");
  auto* w = open<frmrpt客户分类统计>("frmrpt客户分类统计");
  for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i) tickOffice(w, i);
  w->Check1->setChecked(true);
  EXPECT_EQ(w->GridKH->Cols(), 7);
  std::vector<int> widths;
  for (int c = 0; c < w->GridKH->Cols(); ++c) widths.push_back(w->GridKH->ColWidth(c));
  w->Check3->setChecked(true);
  w->Command5_Click();
  FlexGrid* g = w->GridKH;
  // Offices in the text order of their codes: 01, 02, 10; no total row.
  ASSERT_EQ(g->Rows(), 7);
  // K10 counts once per live contract.
  EXPECT_EQ(gridRow(g, 1), (QStringList{"1", "01 晴廊中心", "", "1", "25.00%", "", "0.00%"}));
  EXPECT_EQ(gridRow(g, 2), (QStringList{"2", "01 晴廊中心", "零售", "2", "50.00%", "150", "65.22%"}));
  EXPECT_EQ(gridRow(g, 3), (QStringList{"3", "01 晴廊中心", "餐饮", "1", "25.00%", "80", "34.78%"}));
  // K20's live contract lies in office 01, which is ticked too.
  EXPECT_EQ(gridRow(g, 4), (QStringList{"4", "02 晴廊广场", "零售", "1", "100.00%", "40", "100.00%"}));
  EXPECT_EQ(gridRow(g, 5), (QStringList{"5", "10 晴廊东区", "书店", "1", "50.00%", "", "0.00%"}));
  EXPECT_EQ(gridRow(g, 6), (QStringList{"6", "10 晴廊东区", "零售", "1", "50.00%", "70", "100.00%"}));
  // The columns keep the widths of the layout.
  for (int c = 0; c < g->Cols(); ++c) EXPECT_EQ(g->ColWidth(c), widths[std::size_t(c)]) << c;
}

TEST_F(Customers, MissingAndEmptyIndustriesAreTwoGroups) {
  customer("K12", "庚公司", "", "2", "01");
  contract("K12", "01", "F座1", "20");
  contract("K11", "01", "C座302", "30");
  auto* w = open<frmrpt客户分类统计>("frmrpt客户分类统计");
  tickOffice(w, 0);
  w->Command5_Click();
  FlexGrid* g = w->GridKH;
  // The missing industry first, as "无"; the empty one after it, empty.
  ASSERT_EQ(g->Rows(), 6);
  EXPECT_EQ(gridRow(g, 1), (QStringList{"1", "无", "1", "20.00%", "30", "10.71%"}));
  EXPECT_EQ(gridRow(g, 2), (QStringList{"2", "", "1", "20.00%", "20", "7.14%"}));
  EXPECT_EQ(gridRow(g, 5), (QStringList{"序", "", "5", "", "280.00", ""}));
  // Office by office both show an empty industry cell, on rows of their own.
  w->Check1->setChecked(true);
  w->Command5_Click();
  ASSERT_EQ(g->Rows(), 5);
  EXPECT_EQ(gridRow(g, 1), (QStringList{"1", "01 晴廊中心", "", "1", "20.00%", "30", "10.71%"}));
  EXPECT_EQ(gridRow(g, 2), (QStringList{"2", "01 晴廊中心", "", "1", "20.00%", "20", "7.14%"}));
}

TEST_F(Customers, SharesAddUpAndTotalIsTheSumOfRows) {
  // Seven customers in three industries with awkward areas.
  const char* industries[] = {"零售", "零售", "零售", "餐饮", "餐饮", "书店", "书店"};
  const char* areas[] = {"10.01", "20.02", "30.03", "7.77", "1.11", "3.33", "0.05"};
  for (int i = 0; i < 7; ++i) {
    customer(QString("S%1").arg(i), "公司", industries[i], "1", "02");
    contract(QString("S%1").arg(i), "02", QString("S座%1").arg(i), areas[i]);
  }
  auto* w = open<frmrpt客户分类统计>("frmrpt客户分类统计");
  tickOffice(w, 1);
  w->Command5_Click();
  FlexGrid* g = w->GridKH;
  ASSERT_EQ(g->TextMatrix(g->Rows() - 1, 0), "序");
  Money area, countShare, areaShare;
  int count = 0;
  for (int r = 1; r < g->Rows() - 1; ++r) {
    count += g->TextMatrix(r, 2).toInt();
    area += *Money::parse(g->TextMatrix(r, 4));
    countShare += *Money::parse(g->TextMatrix(r, 3).chopped(1));
    areaShare += *Money::parse(g->TextMatrix(r, 5).chopped(1));
  }
  EXPECT_EQ(QString::number(count), g->TextMatrix(g->Rows() - 1, 2));
  EXPECT_EQ(area.toString2(), g->TextMatrix(g->Rows() - 1, 4));
  // Each share is rounded on its own: the sum is 100 % within half a hundredth per row.
  const int rows = g->Rows() - 2;
  EXPECT_LE((countShare - Money::fromInt(100)).abs().raw(), rows * 50);
  EXPECT_LE((areaShare - Money::fromInt(100)).abs().raw(), rows * 50);
}

TEST_F(Customers, ListWindowRunsRefusesWithoutOfficeAndExports) {
  auto* w = open<frmrpt客户信息统计>("frmrpt客户信息统计");
  EXPECT_EQ(w->Caption(), "客户信息统计");
  EXPECT_EQ(w->GridKH->Cols(), 16);
  w->cmdTJ_Click();
  EXPECT_TRUE(w->showPic->isVisible());
  // In the middle of the client area, the status bar inside it; the grid
  // fills the width but 30 twips and ends 60 twips above the button bar.
  const int client = w->body()->height() + w->statusBar()->height();
  EXPECT_NEAR(w->showPic->y(), (client - w->showPic->height()) / 2, 1);
  EXPECT_EQ(w->GridKH->geometry(), QRect(3, 7, w->body()->width() - 3, w->body()->height() - 31));
  EXPECT_EQ(w->Picture1->geometry(), QRect(0, w->body()->height() - 27, w->body()->width(), 27));
  EXPECT_EQ(w->cmdExit->x() + w->cmdExit->width(), w->Picture1->width() - 8);
  {
    MsgBoxScript boxes;
    boxes.expect("请选择区域!", vbOK, "提示");
    w->Command5_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_TRUE(w->showPic->isVisible());
  }
  tickOffice(w, 0);
  w->Check1->setChecked(true);
  EXPECT_EQ(w->GridKH->Cols(), 17);
  EXPECT_EQ(w->GridKH->TextMatrix(0, 1), "区域名称");
  w->List1->item(0)->setCheckState(Qt::Checked);
  w->Option1[3]->setChecked(true);
  db.exec("UPDATE 客户信息 SET 主营范围 = ?, 注册地址 = ? WHERE 客户编号 = 'K9'",
          {QString(200, QChar(0x4E1A)), QString(60, QChar(0x8DEF))});
  const int scopeWidth = w->GridKH->ColWidth(13), addressWidth = w->GridKH->ColWidth(10);
  ASSERT_EQ(w->GridKH->TextMatrix(0, 13), "企业简介");
  w->Command5_Click();
  // A long business scope never widens 企业简介; other columns grow to their text.
  EXPECT_EQ(w->GridKH->ColWidth(13), scopeWidth);
  EXPECT_GT(w->GridKH->ColWidth(10), addressWidth);
  // The width is the text's in the window's own nine-point font, plus 150 twips.
  EXPECT_EQ(w->GridKH->font().pointSizeF(), 9.0);
  EXPECT_EQ(w->GridKH->ColWidth(10),
            QFontMetrics(w->GridKH->font()).horizontalAdvance(QString(60, QChar(0x8DEF))) * 15 + 150);
  EXPECT_FALSE(w->showPic->isVisible());
  FlexGrid* g = w->GridKH;
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(gridRow(g, 1).mid(0, 8), (QStringList{"1", "晴廊中心", "K10", "乙公司", "企业", "零售", "A座102", "50"}));
  EXPECT_EQ(g->TextMatrix(3, 7), "100");
  EXPECT_EQ(g->CellBackColor(2, 3), QColor(239, 239, 239));
  // Ticking Check2 ticks both entries; the next run lists every customer.
  w->Check2->setChecked(true);
  EXPECT_EQ(w->List1->item(1)->checkState(), Qt::Checked);
  w->Command5_Click();
  EXPECT_EQ(g->Rows(), 5);
  saveScreenshot(w, "frmrpt客户信息统计");
  w->cmdTJ_Click();
  saveScreenshot(w, "frmrpt客户信息统计-条件");
  w->cmdsubExit_Click();

  frmToExcel::显示工作簿() = [](const QString&) {};
  w->cmdExcel_Click();
  auto* x = dynamic_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Text1[1]->text(), "客户信息统计表");
  EXPECT_EQ(x->Tag, "统计日期:" + Clock::today().toString("yyyy年MM月dd日"));
  QTemporaryDir dir;
  x->Text1[0]->setText(dir.filePath("客户.xlsx"));
  ASSERT_TRUE(x->To_Execl(g)) << x->lastError().toStdString();
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(dir.filePath("客户.xlsx")));
  const office::ReadSheet* s = reader.sheet("客户信息统计表");
  ASSERT_NE(s, nullptr);
  for (int r = 0; r < g->Rows(); ++r)
    for (int c : {2, 3, 7}) {
      const QString expected = g->TextMatrix(r, c).trimmed();
      if (const auto n = s->number(3 + r, c)) EXPECT_DOUBLE_EQ(*n, expected.toDouble()) << r << "," << c;
      else EXPECT_EQ(s->text(3 + r, c).trimmed(), expected) << r << "," << c;
    }
  x->close();
}

TEST_F(Customers, IndustriesDifferingByTrailingBlanksAreOneLeadingBlanksCount) {
  customer("K13", "辛公司", "餐饮  ", "2", "01");
  contract("K13", "01", "G座1", "20");
  customer("K14", "壬公司", " 餐饮", "2", "01");
  contract("K14", "01", "G座2", "10");
  auto* w = open<frmrpt客户分类统计>("frmrpt客户分类统计");
  tickOffice(w, 0);
  w->Command5_Click();
  FlexGrid* g = w->GridKH;
  QStringList industries;
  for (int r = 1; r < g->Rows() - 1; ++r) industries << g->TextMatrix(r, 1) + "=" + g->TextMatrix(r, 2);
  EXPECT_EQ(industries, (QStringList{" 餐饮=1", "零售=2", "餐饮=2"}));
  EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 2), "5");
}

// The department's offices go into the tree before the granted ones are
// read: when the grants cannot be read, the loading reports it and the
// department's offices stay listed; both windows load alike.
TEST_F(Customers, TreeKeepsTheDepartmentsOfficesWhenTheGrantsFail) {
  db.exec("DROP TABLE 授权部门");
  for (const QString& name : {QStringLiteral("frmrpt客户信息统计"), QStringLiteral("frmrpt客户分类统计")}) {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    auto* w = open<客户统计窗口>(name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(boxes.texts().size(), 1u) << name.toStdString();
    ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2) << name.toStdString();
    EXPECT_EQ(w->TreeView1->topLevelItem(0)->text(0), "晴廊中心");
    EXPECT_EQ(w->TreeView1->topLevelItem(1)->data(0, Qt::UserRole).toString(), "X02");
    windowRegistry().closeAll();
  }
}

// Both lists keep their row numbers in a fixed column, through every
// layout the option gives them.
TEST_F(Customers, RowNumbersStayInAFixedColumn) {
  for (const QString& name : {QStringLiteral("frmrpt客户信息统计"), QStringLiteral("frmrpt客户分类统计")}) {
    auto* w = open<客户统计窗口>(name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GridKH->FixedRows(), 1) << name.toStdString();
    EXPECT_EQ(w->GridKH->FixedCols(), 1) << name.toStdString();
    w->Check1->setChecked(true);
    EXPECT_EQ(w->GridKH->FixedCols(), 1) << name.toStdString();
    w->Check1->setChecked(false);
    EXPECT_EQ(w->GridKH->FixedCols(), 1) << name.toStdString();
    windowRegistry().closeAll();
  }
}
