// The online-payment query: which receivable rows are listed, once each,
// with which unit's address, in four orders, with a total; the window's
// office tree, messages and time-out; and the workbook read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStatusBar>
#include <QTemporaryDir>

#include "app/catalog.h"
#include "common/session.h"
#include "reports/invoicing/online_payment_window.h"
#include "reports/invoicing/online_payments.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::invoicing;

namespace {

QDateTime at(int month, int day, int hour = 10, int minute = 0) {
  return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// Offices 01 and 02 of department D01; 03 is granted to 1001 through
// department D03, and so is 01 again (its department D01 is granted too).
// Contract K (晴廊科技) has U1 (晴廊路88号 101, no 字) and U2 (102商铺) in
// building A of office 01; K2 has one unit in office 02; K3 has its first
// unit in office 02 and its second in 东门路 of office 01.
class OnlinePayments : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = db;
    登录测试用户();
    catalog::registerWindows();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01'), "
            "('02', '晴廊广场', 1, 'D01'), ('03', '晴廊东区', 1, 'D03')");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01'), ('D01', '02')");
    db.exec("INSERT INTO 授权部门 (工号, 部门代号, 应用名称) VALUES ('1001', 'D03', 'dede'), ('1001', 'D01', 'dede')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('01', '租金', '日常'), ('02', '物业费', '日常'), "
            "('05', '水费', '代收')");
    const qint64 a = building("01", "晴廊路", "88号");
    const qint64 east = building("01", "东门路", "1号");
    const qint64 plaza = building("02", "广场路", "9号");
    const qint64 u1 = unit(a, "101", {});
    const qint64 u2 = unit(a, "102", "商铺");
    contract("K", "晴廊科技", {u1, u2});
    contract("K2", "广场商户", {unit(plaza, "201", {})});
    contract("K3", "东门商户", {unit(plaza, "202", {}), unit(east, "301", {})});
    row("K", "01", "202603", "1000", at(3, 5), "T1");
    row("K", "02", "202604", "300", at(3, 31, 23, 30), "42000017202603319988776655");
    row("K", "05", "202603", "80", at(3, 10), {});
    row("K", "01", "202605", "500", at(4, 1, 0, 0), "T3");
    row("K", "01", "202602", "700", {}, "T0");
    row("K2", "01", "202603", "111", at(3, 6), "T5");
  }
  void TearDown() override {
    windowRegistry().closeAll();
    filedialog::setRunner(nullptr);
    数据库连接 = Database();
    清空会话();
  }
  qint64 building(const QString& office, const QString& street, const QString& number) {
    return db.insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES (?, ?, ?)", {office, street, number}, "L_ID");
  }
  qint64 unit(qint64 building, const QString& room, const QVariant& word) {
    return db.insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, ?)", {building, room, word}, "S_ID");
  }
  void contract(const QString& number, const QString& party, const std::vector<qint64>& units) {
    const qint64 id = db.insert("INSERT INTO 合同信息 (合同编号, 对方单位, 区域代号) VALUES (?, ?, '01')", {number, party});
    for (qint64 u : units) db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, u});
  }
  void row(const QString& contract, const QString& item, const QString& month, const QString& amount,
           const QVariant& paid, const QVariant& order) {
    db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 交易订单号) VALUES (?, ?, ?, ?, ?, ?)",
            {contract, item, month, amount, paid, order});
  }
  static 线上收费条件 march(const QStringList& offices = {"01"}, 线上排序 order = 线上排序::收费日期升序) {
    return {QDate(2026, 3, 1), QDate(2026, 3, 31), offices, order};
  }
  static QStringList orders(const std::vector<线上收费行>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.交易单号;
    return out;
  }
  frm线上收费查询* open() {
    auto* w = dynamic_cast<frm线上收费查询*>(windowRegistry().open("frm线上收费查询", OpenHow::Front));
    EXPECT_NE(w, nullptr);
    return w;
  }

  // The tests run on a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase tdb;
  Database db = tdb.db();
};

}  // namespace

TEST_F(OnlinePayments, OneLinePerReceivableRowWithTheContractsFirstUnit) {
  const auto rows = 查询线上收费(db, march());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(orders(rows), QStringList({"T1", "42000017202603319988776655"}));
  EXPECT_EQ(rows[0].地址, "晴廊路88号 101室");
  EXPECT_EQ(rows[0].姓名, "晴廊科技");
  EXPECT_EQ(rows[0].缴费日期, QDate(2026, 3, 5));
  EXPECT_EQ(rows[0].缴费项目, "租金");
  EXPECT_EQ(rows[0].缴费年月, "202603");
  EXPECT_EQ(rows[1].缴费金额.toString2(), "300.00");

  FlexGrid g;
  g.setFormatString(线上收费网格格式());
  填充线上收费网格(g, rows, nullptr);
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ((QStringList{g.TextMatrix(3, 1), g.TextMatrix(3, 6)}), QStringList({"合计", "1300.00"}));
  EXPECT_EQ(g.Row(), 2);  // the last line added, not the totals line
  填充线上收费网格(g, {}, nullptr);
  EXPECT_EQ(g.Rows(), 1);
}

TEST_F(OnlinePayments, TheTotalSumsTheStoredAmounts) {
  // Two amounts of 0.125 show as 0.13 each; their total is 0.25.
  db.exec("DELETE FROM WYZJ");
  row("K", "01", "202603", "0.125", at(3, 5), "T1");
  row("K", "02", "202603", "0.125", at(3, 6), "T2");
  FlexGrid g;
  g.setFormatString(线上收费网格格式());
  填充线上收费网格(g, 查询线上收费(db, march()), nullptr);
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(1, 6), "0.13");
  EXPECT_EQ(g.TextMatrix(2, 6), "0.13");
  EXPECT_EQ(g.TextMatrix(3, 6), "0.25");
}

TEST_F(OnlinePayments, OfficesDecideByTheBuildingOfTheUnitShown) {
  // A contract whose only unit is in an office not ticked gives no line;
  // K3's first unit is in office 02, so with 01 alone its 东门路 unit shows.
  row("K3", "02", "202603", "60", at(3, 20), "T4");
  auto rows = 查询线上收费(db, march({"01"}));
  EXPECT_EQ(orders(rows), QStringList({"T1", "T4", "42000017202603319988776655"}));
  EXPECT_EQ(rows[1].地址, "东门路1号 301室");
  rows = 查询线上收费(db, march({"01", "02"}));
  EXPECT_EQ(orders(rows), QStringList({"T1", "T5", "T4", "42000017202603319988776655"}));
  EXPECT_EQ(rows[2].地址, "广场路9号 202室");
  EXPECT_TRUE(查询线上收费(db, march({"03"})).empty());
}

TEST_F(OnlinePayments, FourOrders) {
  row("K3", "05", "202603", "60", at(3, 20), "T4");
  const struct {
    线上排序 order;
    QStringList numbers;
  } cases[] = {
      {线上排序::收费日期升序, {"T1", "T4", "42000017202603319988776655"}},
      {线上排序::收费日期降序, {"42000017202603319988776655", "T4", "T1"}},
      {线上排序::收费项目, {"T4", "42000017202603319988776655", "T1"}},  // 水费 物业费 租金 by text
      {线上排序::地址, {"T4", "42000017202603319988776655", "T1"}},      // 东门路 first, then by item
  };
  for (const auto& c : cases) EXPECT_EQ(orders(查询线上收费(db, march({"01"}, c.order))), c.numbers) << int(c.order);
}

TEST_F(OnlinePayments, TheTimeOutIsLiftedForTheQueryOnly) {
  db.setStatementTimeout(17);
  EXPECT_EQ(查询线上收费(db, march()).size(), 2u);
  EXPECT_EQ(db.statementTimeout(), 17);
  if (db.engine() == Engine::Postgres) { EXPECT_EQ(db.scalar("SHOW statement_timeout").toString(), "17s"); }
}

TEST_F(OnlinePayments, WindowTreeDatesMessagesAndOrders) {
  frm线上收费查询* w = open();
  ASSERT_NE(w, nullptr);
  QStringList offices;
  for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i) offices << w->TreeView1->topLevelItem(i)->text(0);
  // The department's offices, then the granted ones; each office once.
  EXPECT_EQ(offices, QStringList({"01 晴廊中心", "02 晴廊广场", "03 晴廊东区"}));
  EXPECT_EQ(w->TreeView1->topLevelItem(0)->data(0, Qt::UserRole).toString(), "L01");
  EXPECT_EQ(w->DTPicker1->date(), Clock::today().addMonths(-1));
  EXPECT_EQ(w->DTPicker2->date(), Clock::today());
  EXPECT_TRUE(w->Option1[3]->isChecked());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid1->Cols(), 9);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(8), 0);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(0, 7), "交易单号");

  MsgBoxScript boxes;
  boxes.expect("请选择小区！", vbOK, "系统提示");
  w->Command3_Click();
  w->Check1->setChecked(true);
  w->Check1->setChecked(false);
  for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i)
    EXPECT_EQ(w->TreeView1->topLevelItem(i)->checkState(0), Qt::Unchecked);
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->DTPicker1->setDate(QDate(2026, 4, 2));
  w->DTPicker2->setDate(QDate(2026, 3, 31));
  boxes.expect("开始日期不能大于终止日期，请重新选择！", vbOK, "系统提示");
  w->Option1[0]->setChecked(true);  // choosing an order runs the query, date check included
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  w->DTPicker1->setDate(QDate(2026, 3, 1));
  w->Option1[1]->setChecked(true);
  EXPECT_TRUE(boxes.done());
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->RowTexts(1), QStringList({"1", "晴廊路88号 101室", "晴廊科技", "2026-03-31", "物业费", "202604", "300.00",
                                         "42000017202603319988776655", ""}));
  EXPECT_EQ(g->TextMatrix(3, 6), "1300.00");
  EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeFree);
  EXPECT_TRUE(g->MergeCol(7));
  EXPECT_FALSE(g->MergeCol(6));
  saveScreenshot(w, "frm线上收费查询");
}

// The granted offices are read after the department's: a failed read of
// them is reported and leaves the department's offices in the tree.
TEST_F(OnlinePayments, AFailedReadOfTheGrantedOfficesKeepsTheDepartmentsOffices) {
  db.exec("DROP TABLE 授权部门");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  frm线上收费查询* w = open();
  ASSERT_NE(w, nullptr);
  // One box, naming what could not be read.
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "系统提示");
  EXPECT_TRUE(boxes.calls()[0].text.contains("授权部门")) << boxes.calls()[0].text.toStdString();
  QStringList offices;
  for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i) offices << w->TreeView1->topLevelItem(i)->text(0);
  EXPECT_EQ(offices, QStringList({"01 晴廊中心", "02 晴廊广场"}));
  // The window is usable: a ticked office is queried.
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->DTPicker1->setDate(QDate(2026, 3, 1));
  w->DTPicker2->setDate(QDate(2026, 3, 31));
  w->Option1[0]->setChecked(true);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 7), "T1");
}

TEST_F(OnlinePayments, WorkbookReadBack) {
  frm线上收费查询* w = open();
  ASSERT_NE(w, nullptr);
  MsgBoxScript boxes;
  // With only the heading row there is nothing to export: no dialog.
  int asked = 0;
  filedialog::setRunner([&](const filedialog::Request&) { ++asked; return QString(); });
  w->Command2_Click();
  EXPECT_EQ(asked, 0);

  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->DTPicker1->setDate(QDate(2026, 3, 1));
  w->DTPicker2->setDate(QDate(2026, 3, 31));
  w->Command3_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  const int m = 2;

  // Cancel: nothing written, the buttons back.
  w->Command2_Click();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(w->Command2->isHidden());

  QTemporaryDir dir;
  const QString folder = dir.filePath("报表.2026");
  ASSERT_TRUE(QDir().mkpath(folder));
  filedialog::Request request;
  filedialog::setRunner([&](const filedialog::Request& r) {
    request = r;
    return folder + "/线上收费查询_20260401.xls";
  });
  w->DTPicker1->setDate(QDate(2026, 3, 2));  // the range written is the pickers' at export time
  boxes.expect("线上收费查询表导出成功!", vbOK, "系统提示");
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1->setCol(1);
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(request.mode, filedialog::Request::Save);
  EXPECT_EQ(request.folder, "线上收费查询_" + Clock::today().toString("yyyyMMdd"));
  EXPECT_FALSE(w->Command1->isHidden());
  EXPECT_TRUE(w->ProgressBar1->isHidden());
  // The export leaves the grid's current cell on the last cell it read.
  EXPECT_EQ(w->MSFlexGrid1->Row(), w->MSFlexGrid1->Rows() - 1);
  EXPECT_EQ(w->MSFlexGrid1->Col(), 7);
  const QString path = folder + "/线上收费查询_20260401.xlsx";
  ASSERT_TRUE(QFileInfo::exists(path));

  office::SheetReader reader;
  ASSERT_TRUE(reader.open(path));
  const office::ReadSheet& s = reader.sheet(0);
  EXPECT_EQ(s.text(0, 0), "线上收费查询");
  EXPECT_TRUE(s.mergeAt(0, 7).has_value());
  EXPECT_EQ(s.text(2, 0), " 收费日期: 2026-03-02 至 2026-03-31");
  EXPECT_EQ(s.text(3, 0), "序  ");
  EXPECT_EQ(s.text(3, 6), "缴费金额    ");
  EXPECT_EQ(s.text(3, 7), "交易单号" + QString(49, ' '));
  EXPECT_EQ(s.cell(3, 0)->style.fill, 0xC0C0FFu);
  // Data rows 5 to m + 4 (indices 4 to m + 3), the totals on row m + 5.
  // By address, then item: 物业费 (T2) before 租金 (T1).
  EXPECT_EQ(s.text(4, 1), "晴廊路88号 101室");
  // Line numbers land as numbers, as Excel takes a typed number; the totals
  // line has none.
  EXPECT_EQ(s.number(4, 0), 1.0);
  EXPECT_EQ(s.number(5, 0), 2.0);
  EXPECT_FALSE(s.number(m + 4, 0).has_value());
  EXPECT_EQ(s.text(5, 5), "202603");
  EXPECT_FALSE(s.number(5, 5).has_value());
  EXPECT_EQ(s.text(4, 7), "42000017202603319988776655");
  EXPECT_FALSE(s.number(4, 7).has_value());
  EXPECT_EQ(s.number(5, 6), 1000.0);
  EXPECT_EQ(s.cell(5, 6)->style.numberFormat, QString("#0.00"));
  EXPECT_EQ(s.cell(5, 6)->style.hAlign, office::HAlign::Right);
  EXPECT_EQ(s.cell(5, 3)->style.numberFormat, QString("yyyy-mm-dd"));
  EXPECT_EQ(s.number(5, 3), double(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 5))));
  EXPECT_EQ(s.text(m + 4, 1), "合计");
  EXPECT_EQ(s.number(m + 4, 6), 1300.0);
  EXPECT_EQ(s.cell(m + 4, 2)->style.fill, 0xC0C0FFu);
  for (int r = 3; r <= m + 4; ++r) EXPECT_EQ(s.cell(r, 4)->style.border, true) << r;
  const office::ReadCell* below = s.cell(m + 5, 4);
  EXPECT_TRUE(below == nullptr || below->style.border != true);
  EXPECT_EQ(s.cell(m + 5, 0)->style.fontSize, 9.0);
  EXPECT_EQ(s.cell(4, 0)->style.fontName, QString("微软雅黑"));
  EXPECT_EQ(s.cell(0, 0)->style.bold, true);
  ASSERT_TRUE(s.columnWidths.count(7));
  EXPECT_NEAR(s.columnWidths.at(7), w->MSFlexGrid1->ColWidth(7) / 110.0, 0.01);

  // The same name again replaces the file; a folder that cannot be written is reported.
  boxes.expect("线上收费查询表导出成功!", vbOK, "系统提示");
  w->Command2_Click();
  boxes.allowUnexpected();
  filedialog::setRunner([&](const filedialog::Request&) { return dir.filePath("无此目录/x.xlsx"); });
  w->Command2_Click();
  ASSERT_EQ(boxes.calls().size(), 3u);
  EXPECT_TRUE(boxes.calls().back().text.startsWith("线上收费查询表导出失败")) << boxes.calls().back().text.toStdString();
  EXPECT_FALSE(w->Command3->isHidden());
  EXPECT_TRUE(w->ProgressBar1->isHidden());
}

// A name chosen with more than one point is saved up to its first point,
// with the workbook extension, in a folder whose name keeps its point.
TEST_F(OnlinePayments, TheSavedNameEndsAtTheFirstPointOfTheChosenName) {
  frm线上收费查询* w = open();
  ASSERT_NE(w, nullptr);
  MsgBoxScript boxes;
  user::tickNode(w->TreeView1, w->TreeView1->topLevelItem(0));
  w->DTPicker1->setDate(QDate(2026, 3, 1));
  w->DTPicker2->setDate(QDate(2026, 3, 31));
  user::click(w->Command3);
  ASSERT_GT(w->MSFlexGrid1->Rows(), 1);
  QTemporaryDir dir;
  const QString folder = dir.filePath("导出.2026");
  ASSERT_TRUE(QDir().mkpath(folder));
  filedialog::setRunner([&](const filedialog::Request&) { return folder + "/三月.线上.xls"; });
  boxes.expect("线上收费查询表导出成功!", vbOK, "系统提示");
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(QFileInfo::exists(folder + "/三月.xlsx"));
  EXPECT_FALSE(QFileInfo::exists(folder + "/三月.线上.xlsx"));
}

TEST(OnlinePaymentFile, TheChosenNameGetsTheWorkbookExtension) {
  EXPECT_EQ(线上收费文件名("/tmp/a.b/线上收费查询_20260401"), "/tmp/a.b/线上收费查询_20260401.xlsx");
  EXPECT_EQ(线上收费文件名("/tmp/a.b/报表.xls"), "/tmp/a.b/报表.xlsx");
  EXPECT_EQ(线上收费文件名("/tmp/a.b/报表.xlsx"), "/tmp/a.b/报表.xlsx");
  // The name is cut at its first point, not its last.
  EXPECT_EQ(线上收费文件名("/tmp/x/v1.2.xls"), "/tmp/x/v1.xlsx");
  EXPECT_EQ(线上收费文件名("/tmp/x.y/a.b.c"), "/tmp/x.y/a.xlsx");
}

// The grid panel fills the window right of the condition panel and below the
// sort bar, less the button bar and the status bar; the grid keeps 60 twips
// to the panel's right and lower edges; 退出 stands as far from the bar's
// right end as 查询 from its left; the office tree ends a status bar's
// height above its panel's foot.
TEST_F(OnlinePayments, PanelsFollowTheWindowsSize) {
  frm线上收费查询* w = open();
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  const int status = w->statusBar()->sizeHint().height();
  const int W = w->body()->width(), H = w->body()->height() + status;
  EXPECT_EQ(w->Picture5->geometry(), QRect(0, 0, W, 42));
  EXPECT_EQ(w->Picture1->geometry(), QRect(0, 42, 264, w->body()->height() - 42));
  EXPECT_EQ(w->Picture2->geometry(), QRect(264, 42, W - 264 - 2, H - 42 - w->Picture3->height() - status));
  EXPECT_EQ(w->Picture3->geometry(),
            QRect(264, 42 + w->Picture2->height(), w->Picture2->width(), w->Picture3->height()));
  EXPECT_EQ(w->Picture4->x(), (w->Picture2->width() - w->Picture4->width()) / 2);
  EXPECT_EQ(w->MSFlexGrid1->x() + w->MSFlexGrid1->width(), w->Picture2->width() - 4);
  EXPECT_EQ(w->MSFlexGrid1->y() + w->MSFlexGrid1->height(), w->Picture2->height() - 4);
  EXPECT_EQ(w->Picture3->width() - (w->Command1->x() + w->Command1->width()), w->Command3->x());
  EXPECT_EQ(w->ProgressBar1->width(), w->Picture3->width() - 2 * w->ProgressBar1->x());
  EXPECT_EQ(w->TreeView1->y() + w->TreeView1->height(), w->Picture1->height() - status);
}
