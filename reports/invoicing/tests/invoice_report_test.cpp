// The invoicing detail report: which invoice lines are listed for an office,
// items, types, methods and dates, the e-invoice labels, custom formats after
// the registered books, NULL amounts, the totals, the payer filter, and the
// window with its panels and outputs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "app/catalog.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "reports/invoicing/invoice_detail.h"
#include "reports/invoicing/invoice_report_window.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::invoicing;

namespace {

QDateTime at(int day, int hour = 10, int month = 3) { return QDateTime(QDate(2026, month, day), QTime(hour, 0)); }

// Office 01 belongs to department D01, office 02 to D02; 09 was D01's once.
// Receipt types 01 (tax control), 02 and the custom format's ZD; books B01
// (type 01), 全电发票 (type 01) and B02 (type 02). In March 2026 D01 issued:
//   R1 B01/0001 租金 1000.00/90.09, 物业费 200.00/11.32, 水费 50.00/2.83
//   R2 全电发票 code 01, 租金 500.00/28.30
//   R3 B01/0003 voided, R6 B01/0006 exchanged, R7 B01/0007 refunded
//   R4 custom format ZD (two departments' formats share the word): 物业费 300.00/NULL
//   R5 B01/0005 pre-issued and unpaid: 租金 400.00/22.64
//   R8 B02/0008 of type 02, R9 B01/0009 on 1 April, R10 department D02's
class InvoiceReport : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = db;
    登录测试用户();
    catalog::registerWindows();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01'), "
            "('02', '晴廊广场', 1, 'D02'), ('09', '旧中心', 1, 'D09'), ('05', '公寓', 0, 'D05')");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号, 终止日期) VALUES ('D01', '01', NULL), "
            "('D01', '09', '2025-01-01 00:00:00'), ('D01', '05', NULL)");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('01', '租金', '日常'), ('02', '物业费', '日常'), "
            "('05', '水费', '代收')");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 税控) VALUES ('01', '增值税普通发票', 1), ('02', '收据', 0), "
            "('ZD', '自定义收据', 0)");
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B01', '01'), ('全电发票', '01'), ('B02', '02')");
    db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字) VALUES ('D01', '前台收据', 'ZD'), ('D02', '广场收据', 'ZD')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金'), ('转账')");

    receipt("B01", "0001", "晴廊甲公司", at(10), "现金", {{"01", "1000", "90.09"}, {"02", "200", "11.32"}, {"05", "50", "2.83"}});
    receipt("全电发票", "0002", "晴廊乙公司", at(12), "转账", {{"01", "500", "28.30"}}, "发票代码 = '01'");
    receipt("B01", "0003", "晴廊甲公司", at(11), "现金", {{"01", "70", "1"}}, "作废日期 = '2026-03-12 00:00:00'");
    receipt("ZD", "0004", "丙商店", at(1), "现金", {{"02", "300", {}}});
    receipt("B01", "0005", "丁工作室", at(20), {}, {{"01", "400", "22.64"}}, "收款日期 = NULL, 预开 = 1");
    receipt("B01", "0006", "晴廊甲公司", at(11), "现金", {{"01", "90", "1"}}, "内换日期 = '2026-03-13 00:00:00'");
    receipt("B01", "0007", "晴廊甲公司", at(11), "现金", {{"01", "60", "1"}}, "退票日期 = '2026-03-14 00:00:00'");
    receipt("B02", "0008", "晴廊甲公司", at(11), "现金", {{"01", "80", "1"}});
    receipt("B01", "0009", "晴廊甲公司", at(1, 0, 4), "现金", {{"01", "40", "1"}});
    receipt("B01", "0010", "别部门", at(11), "现金", {{"01", "30", "1"}}, "开票部门编号 = 'D02'");
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
    清空会话();
  }

  void receipt(const QString& book, const QString& number, const QString& payer, const QDateTime& issued,
               const QVariant& method, const std::vector<std::tuple<QString, QString, QVariant>>& lines,
               const QString& extraSet = {}) {
    const qint64 id = db.insert(
        "INSERT INTO 票据 (入库单编号, 票据编号, 付款人, 开票日期, 收款日期, 收款方式, 开票人, 开票部门编号, 预开) "
        "VALUES (?, ?, ?, ?, ?, ?, '李开', 'D01', 0)",
        {book, number, payer, issued, issued, method});
    if (!extraSet.isEmpty()) db.exec("UPDATE 票据 SET " + extraSet + " WHERE ID = ?", {id});
    for (const auto& [item, amount, tax] : lines)
      db.exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 收费项目代号, 项目, 摘要, 金额, 税额) "
              "VALUES (?, ?, ?, ?, (SELECT XM FROM SetupSFXM WHERE DH = ?), '202603', ?, ?)",
              {id, book, number, item, item, amount, tax});
  }

  开票条件 conditions(bool unpaid = false) const {
    开票条件 c;
    c.管理处 = "01";
    c.起始 = QDate(2026, 3, 1);
    c.终止 = QDate(2026, 3, 31);
    c.收费项目 = {"01", "02"};
    c.票据类型 = {"01", "ZD"};
    c.收款方式 = {"现金", "转账"};
    c.仅未收款 = unpaid;
    return c;
  }

  static QStringList lineTexts(const std::vector<开票明细行>& lines) {
    QStringList out;
    for (const 开票明细行& l : lines)
      out << l.票据簿编号 + "/" + l.票据号码 + " " + l.收费项目 + " " + l.金额.toString2() + "/" + l.税额.toString2();
    return out;
  }
  static QStringList row(const FlexGrid* g, int r) { return g->RowTexts(r); }

  frm开票数据统计* open() {
    auto* w = dynamic_cast<frm开票数据统计*>(windowRegistry().open("frm开票数据统计", OpenHow::Front));
    EXPECT_NE(w, nullptr);
    return w;
  }
  static void tick(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toString() == key) (*it)->setCheckState(0, Qt::Checked);
  }

  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase tdb;
  Database db = tdb.db();
};

}  // namespace

TEST_F(InvoiceReport, ListsTheLinesOfTheTickedItemsAndTypesBooksFirst) {
  EXPECT_EQ(lineTexts(开票统计(db, conditions())),
            QStringList({"B01/0001 租金 1000.00/90.09", "B01/0001 物业费 200.00/11.32", "全电发票(专票)/0002 租金 500.00/28.30",
                         "ZD/0004 物业费 300.00/0.00"}));
  EXPECT_EQ(lineTexts(开票统计(db, conditions(true))), QStringList({"B01/0005 租金 400.00/22.64"}));
}

TEST_F(InvoiceReport, SelectionNarrowsTheLines) {
  struct Case {
    const char* what;
    std::function<void(开票条件&)> change;
    QStringList numbers;
  };
  const std::vector<Case> cases = {
      {"one method", [](开票条件& c) { c.收款方式 = {"转账"}; }, {"0002"}},
      {"no method at all (an empty method list)", [](开票条件& c) { c.收款方式.clear(); }, {}},
      {"type 02 only", [](开票条件& c) { c.票据类型 = {"02"}; }, {"0008"}},
      {"custom format only", [](开票条件& c) { c.票据类型 = {"ZD"}; }, {"0004"}},
      {"one day", [](开票条件& c) { c.起始 = c.终止 = QDate(2026, 3, 12); }, {"0002"}},
      {"to the 1st of April", [](开票条件& c) { c.终止 = QDate(2026, 4, 1); }, {"0001", "0001", "0002", "0009", "0004"}},
      {"water only", [](开票条件& c) { c.收费项目 = {"05"}; }, {"0001"}},
      {"office 02 (department D02)", [](开票条件& c) { c.管理处 = "02"; }, {"0010"}},
      {"unpaid, whatever the method", [](开票条件& c) { c.仅未收款 = true; c.收款方式 = {"转账"}; }, {"0005"}},
  };
  for (const Case& k : cases) {
    开票条件 c = conditions();
    k.change(c);
    QStringList numbers;
    for (const 开票明细行& l : 开票统计(db, c)) numbers << l.票据号码;
    EXPECT_EQ(numbers, k.numbers) << k.what;
  }
}

TEST_F(InvoiceReport, ElectronicInvoiceLabels) {
  receipt("全电发票", "0011", "普票客户", at(13), "现金", {{"01", "10", "0.57"}}, "发票代码 = '02'");
  receipt("全电发票", "0012", "无码客户", at(14), "现金", {{"01", "20", "1.13"}});
  receipt("全电发票", "0013", "空码客户", at(15), "现金", {{"01", "30", "1.70"}}, "发票代码 = ''");
  QStringList books;
  for (const 开票明细行& l : 开票统计(db, conditions()))
    if (l.票据簿编号.startsWith("全电")) books << l.票据簿编号;
  EXPECT_EQ(books, QStringList({"全电发票(专票)", "全电发票(普票)", "全电发票", "全电发票"}));
}

TEST_F(InvoiceReport, NullAmountAndSummary) {
  db.exec("UPDATE 票据开票数据 SET 金额 = NULL, 摘要 = NULL WHERE 票据编号 = '0002'");
  db.exec("UPDATE 票据开票数据 SET 摘要 = '' WHERE 票据编号 = '0004'");
  const auto lines = 开票统计(db, conditions());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].摘要, "[202603]");
  EXPECT_EQ(lines[2].摘要, "");
  EXPECT_EQ(lines[2].金额, Money());
  EXPECT_EQ(lines[2].不含税金额().toString2(), "-28.30");
  EXPECT_EQ(lines[3].摘要, "[]");
}

TEST_F(InvoiceReport, GridTotalsAreTheSumsOfItsRows) {
  FlexGrid g;
  g.setFormatString(开票网格格式());
  for (bool unpaid : {false, true}) {
    const auto lines = 开票统计(db, conditions(unpaid));
    std::vector<const 开票明细行*> ptrs;
    for (const auto& l : lines) ptrs.push_back(&l);
    const QFontMetrics fm(g.font());
    填充开票网格(g, ptrs, &fm);
    ASSERT_EQ(g.Rows(), int(lines.size()) + 2);
    const int last = g.Rows() - 1;
    EXPECT_EQ(g.TextMatrix(last, 1), "合计");
    for (int c : {6, 7, 8}) {
      Money sum;
      for (int r = 1; r < last; ++r) sum += Money::parseOrZero(g.TextMatrix(r, c));
      EXPECT_EQ(g.TextMatrix(last, c), sum.toString2()) << c;
    }
    const QStringList expected = unpaid ? QStringList{"400.00", "22.64", "377.36"} : QStringList{"2000.00", "129.71", "1870.29"};
    EXPECT_EQ((QStringList{g.TextMatrix(last, 6), g.TextMatrix(last, 7), g.TextMatrix(last, 8)}), expected);
    EXPECT_TRUE(g.CellFontBold(last, 1));
    EXPECT_EQ(g.CellBackColor(last, 12), QColor(224, 224, 224));
    EXPECT_EQ(g.TextMatrix(1, 0), "1");
  }
  // A column is as wide as its widest text plus 90 twips, and never narrower.
  const int width = g.ColWidth(3);
  EXPECT_GE(width, QFontMetrics(g.font()).horizontalAdvance("丁工作室") * 15 + 90);
  填充开票网格(g, {}, nullptr);
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.ColWidth(3), width);
}

TEST_F(InvoiceReport, WindowListsTheDepartmentsCurrentCommercialOffices) {
  frm开票数据统计* w = open();
  ASSERT_NE(w, nullptr);
  QStringList offices;
  for (int i = 0; i < w->Combo1->count(); ++i) offices << w->Combo1->itemText(i);
  EXPECT_EQ(offices, QStringList({"01 晴廊中心"}));
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(w->Combo2->itemText(0), "选择全部");
  EXPECT_EQ(w->Combo2->count(), 3);
  ASSERT_EQ(w->TreeView2->topLevelItemCount(), 3);
  EXPECT_EQ(w->TreeView2->topLevelItem(0)->data(0, Qt::UserRole).toString(), "01P");
  EXPECT_EQ(w->TreeView2->topLevelItem(0)->text(0), "01 增值税普通发票");
  EXPECT_EQ(w->DTPicker1->date(), Clock::today());
  w->Check1->setChecked(true);
  EXPECT_EQ(w->TreeView2->topLevelItem(2)->checkState(0), Qt::Checked);
  w->Check1->setChecked(false);
  EXPECT_EQ(w->TreeView2->topLevelItem(2)->checkState(0), Qt::Unchecked);

  专项审核权限 = true;
  windowRegistry().closeAll();
  w = open();
  offices.clear();
  for (int i = 0; i < w->Combo1->count(); ++i) offices << w->Combo1->itemText(i);
  EXPECT_EQ(offices, QStringList({"01 晴廊中心", "02 晴廊广场", "09 旧中心"}));
}

// The receipt types take the two pictures of the charge-item tree: a plain
// type the category's, a tax-control type the item's.
TEST_F(InvoiceReport, ReceiptTypesShowTheTreesTwoPictures) {
  frm开票数据统计* w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_GE(w->TreeView1->topLevelItemCount(), 1);
  QTreeWidgetItem* category = w->TreeView1->topLevelItem(0);
  ASSERT_GE(category->childCount(), 1);
  const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
  const QImage categoryPicture = image(category->icon(0));
  const QImage itemPicture = image(category->child(0)->icon(0));
  ASSERT_NE(categoryPicture, itemPicture);
  ASSERT_EQ(w->TreeView2->topLevelItemCount(), 3);
  EXPECT_EQ(image(w->TreeView2->topLevelItem(0)->icon(0)), itemPicture);      // 01, tax control
  EXPECT_EQ(image(w->TreeView2->topLevelItem(1)->icon(0)), categoryPicture);  // 02
  EXPECT_EQ(image(w->TreeView2->topLevelItem(2)->icon(0)), categoryPicture);  // ZD
}

TEST_F(InvoiceReport, WindowRunsFiltersAndExports) {
  frm开票数据统计* w = open();
  ASSERT_NE(w, nullptr);
  w->show();
  // Without an office nothing happens and nothing is said.
  MsgBoxScript boxes;
  w->Command1_Click(0);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  w->Combo1->setCurrentIndex(0);
  w->DTPicker1->setDate(QDate(2026, 3, 1));
  w->DTPicker2->setDate(QDate(2026, 3, 31));
  boxes.expect("请选择收费项目！", vbOK, "系统提示");
  w->Command1_Click(0);
  tick(w->TreeView1, "X01");
  tick(w->TreeView1, "X02");
  boxes.expect("请选择票据类型！", vbOK, "系统提示");
  w->Command1_Click(0);
  tick(w->TreeView2, "01P");
  tick(w->TreeView2, "ZDP");
  w->DTPicker1->setDate(QDate(2026, 4, 1));
  boxes.expect("收款日期起始日期不能大于终止日期，请重新选择！", vbOK, "系统提示");
  w->Command1_Click(0);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  w->DTPicker1->setDate(QDate(2026, 3, 1));
  w->Command1_Click(0);
  EXPECT_TRUE(boxes.done());
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 6);
  EXPECT_EQ(row(g, 1), QStringList({"1", "B01", "0001", "晴廊甲公司", "租金", "[202603]", "1000.00", "90.09", "909.91",
                                    "2026-03-10", "李开", "2026-03-10", "现金", ""}));
  EXPECT_EQ(g->TextMatrix(3, 1), "全电发票(专票)");
  EXPECT_EQ(g->TextMatrix(4, 7), "0.00");
  EXPECT_EQ(g->TextMatrix(5, 6), "2000.00");
  EXPECT_EQ(g->ColWidth(13), 0);
  EXPECT_EQ(g->MergeCells(), FlexGrid::flexMergeRestrictColumns);
  saveScreenshot(w, "frm开票数据统计");

  // The payer panel covers the statistics panel; 确定 lists the payers
  // holding the text, renumbered, with their own totals.
  w->Command1_Click(3);
  EXPECT_TRUE(w->Picture3->isVisible());
  EXPECT_TRUE(w->Picture1->isVisible());
  EXPECT_EQ(w->Picture3->geometry(), w->Picture1->geometry());
  {
    // What lies at the 统计 button is the payer panel's.
    const QPoint at = w->Command1[0]->mapTo(w->Frame1, w->Command1[0]->rect().center());
    QWidget* top = w->Frame1->childAt(at);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == w->Picture3 || w->Picture3->isAncestorOf(top));
  }
  w->Text1->setText("  公司 ");
  std::vector<int> payerWidths;
  for (int c = 0; c < w->MSFlexGrid2->Cols(); ++c) payerWidths.push_back(w->MSFlexGrid2->ColWidth(c));
  w->Command2_Click();
  FlexGrid* p = w->MSFlexGrid2;
  EXPECT_TRUE(p->isVisible());
  ASSERT_EQ(p->Rows(), 5);
  EXPECT_EQ(p->ColTexts(0).mid(1), QStringList({"1", "2", "3", ""}));
  EXPECT_EQ(p->TextMatrix(3, 3), "晴廊乙公司");
  for (int c = 0; c < p->Cols(); ++c) EXPECT_EQ(p->ColWidth(c), payerWidths[std::size_t(c)]) << c;  // not fitted
  EXPECT_EQ(p->TextMatrix(0, 6), "金额");
  EXPECT_EQ((QStringList{p->TextMatrix(4, 1), p->TextMatrix(4, 6), p->TextMatrix(4, 7), p->TextMatrix(4, 8)}),
            QStringList({"合计", "1700.00", "129.71", "1570.29"}));
  saveScreenshot(w, "frm开票数据统计-付款人");
  // A text no payer holds: the filtered grid is emptied and stays in view.
  w->Text1->setText("无此人");
  w->Command2_Click();
  EXPECT_EQ(p->Rows(), 1);
  EXPECT_TRUE(p->isVisible());

  frmToExcel::显示工作簿() = [](const QString&) {};
  w->Text1->setText("甲");
  w->Command2_Click();
  w->Command3_Click();
  auto* x = dynamic_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Grid, p);
  EXPECT_EQ(x->Text1[1]->text(), "(甲) 开票明细表");
  EXPECT_EQ(x->Text1[2]->text(), "甲开票明细表");
  EXPECT_EQ(x->Tag, "日期范围:2026年03月01日至2026年03月31日");
  x->close();

  w->Command4_Click();
  EXPECT_FALSE(w->Picture3->isVisible());
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(p->Rows(), 1);
  EXPECT_TRUE(w->Picture1->isVisible());
  EXPECT_TRUE(g->isVisible());

  w->Command1_Click(1);
  x = dynamic_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Grid, g);
  EXPECT_EQ(x->Text1[1]->text(), "(晴廊中心) 开票明细表");
  EXPECT_EQ(x->Text1[2]->text(), "开票明细表");
  // The dialog's own Config: every column with a heading is offered
  // ticked; the last one, without a heading, is hidden and left unticked.
  ASSERT_EQ(x->Grid1->Cols(), g->Cols());
  const int last = g->Cols() - 1;
  ASSERT_EQ(g->TextMatrix(0, last), "");
  for (int c = 0; c < last; ++c) EXPECT_EQ(x->Grid1->TextMatrix(1, c), "√") << c;
  EXPECT_EQ(x->Grid1->TextMatrix(1, last), "");
  EXPECT_EQ(x->Grid1->ColWidth(last), 0);

  // The selection panel hides and shows again.
  const int gridWidth = g->width();
  w->Label6_Click();
  EXPECT_EQ(w->Label6->text(), "显示");
  EXPECT_FALSE(w->Picture2->isVisible());
  QApplication::processEvents();
  EXPECT_GT(g->width(), gridWidth);
  w->Label6_Click();
  EXPECT_EQ(w->Label6->text(), "隐藏");
  EXPECT_TRUE(w->Picture2->isVisible());
}

TEST_F(InvoiceReport, LocatorStepsThroughTheOffices) {
  专项审核权限 = true;
  frm开票数据统计* w = open();
  ASSERT_NE(w, nullptr);
  MsgBoxScript boxes;
  w->Text13->setText("中心");
  w->Command27->click();
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  EXPECT_EQ(w->Command27->text(), "下一个");
  w->Command27->click();
  EXPECT_EQ(w->Combo1->currentText(), "09 旧中心");
  boxes.expect("定位结束！", vbOK, "系统提示");
  w->Command27->click();
  EXPECT_EQ(w->Command27->text(), "定位");
  EXPECT_TRUE(boxes.done());
  // Choosing an office runs nothing.
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

// The charge-item tree takes the frame's spare height; the receipt types keep
// theirs, with their caption row 300 twips above them and the statistics
// panel right below. Hiding the selection panel gives the title, the frame
// and both grids the window's width less the strip; showing it again gives
// them back their places.
TEST_F(InvoiceReport, PanelsFollowTheWindowsSize) {
  frm开票数据统计* w = open();
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  const int status = w->statusBar()->sizeHint().height();
  const int inner = w->body()->height() + status;
  EXPECT_EQ(w->Frame1->height(), inner - status - 4);
  EXPECT_EQ(w->TreeView1->height(),
            w->Frame1->height() - w->TreeView1->y() - w->TreeView2->height() - w->Picture1->height() - 33);
  EXPECT_EQ(w->TreeView2->y(), w->TreeView1->y() + w->TreeView1->height() + 26);
  EXPECT_EQ(w->Label1_1->y(), w->TreeView2->y() - 20);
  EXPECT_EQ(w->Check1->y(), w->Label1_1->y());
  EXPECT_EQ(w->Picture1->y(), w->TreeView2->y() + w->TreeView2->height());
  auto expectRight = [&](int left) {
    EXPECT_EQ(w->Label5->x(), left);
    EXPECT_EQ(w->Label5->width(), w->body()->width() - left - 1);
    EXPECT_EQ(w->Frame2->geometry(), QRect(left, w->Label5->y() + w->Label5->height(), w->Label5->width(),
                                           inner - w->Label5->height() - status - 3));
    EXPECT_EQ(w->MSFlexGrid1->width(), w->Frame2->width() - 6);
    EXPECT_EQ(w->MSFlexGrid2->geometry(), w->MSFlexGrid1->geometry());
  };
  const int strip = w->Picture4->width();
  expectRight(strip + w->Picture2->width());
  sendClick(w->Label6, w->Label6->rect().center());
  EXPECT_EQ(w->Label6->text(), "显示");
  EXPECT_TRUE(w->Picture2->isHidden());
  expectRight(strip);
  sendClick(w->Label6, w->Label6->rect().center());
  EXPECT_EQ(w->Label6->text(), "隐藏");
  expectRight(strip + w->Picture2->width());
}

// A resize lays the title, the frame and the grids out beside the selection
// panel's place even while the panel is hidden; showing it keeps them there.
TEST_F(InvoiceReport, AResizeWhileThePanelIsHiddenKeepsItsPlace) {
  frm开票数据统计* w = open();
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  sendClick(w->Label6, w->Label6->rect().center());
  ASSERT_TRUE(w->Picture2->isHidden());
  const int strip = w->Picture4->width();
  ASSERT_EQ(w->Label5->x(), strip);
  QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
  const QSize before = w->body()->size();
  frame->showNormal();
  frame->resize(frame->width() + 40, frame->height() + 30);
  QApplication::processEvents();
  ASSERT_NE(w->body()->size(), before);
  const int left = strip + w->Picture2->width();
  EXPECT_EQ(w->Label5->x(), left);
  EXPECT_EQ(w->Label5->width(), w->body()->width() - left - 1);
  EXPECT_EQ(w->Frame2->geometry(), QRect(left, w->Label5->y() + w->Label5->height(), w->Label5->width(),
                                         w->body()->height() - w->Label5->height() - 3));
  EXPECT_EQ(w->MSFlexGrid1->width(), w->Frame2->width() - 6);
  EXPECT_EQ(w->MSFlexGrid2->geometry(), w->MSFlexGrid1->geometry());
  EXPECT_EQ(w->Label6->text(), "显示");
  EXPECT_TRUE(w->Picture2->isHidden());
  sendClick(w->Label6, w->Label6->rect().center());
  EXPECT_FALSE(w->Picture2->isHidden());
  EXPECT_EQ(w->Label5->x(), left);
}

// A list that cannot be read stops the loading there: the box names the
// error, the lists read before it are kept, and the dates and the grids'
// headings are left as designed.
TEST_F(InvoiceReport, LoadStopsAtAListThatCannotBeRead) {
  db.exec("DROP TABLE 票据类型");
  MsgBoxScript boxes;
  boxes.expectStartingWith("", vbOK, 程序名());
  frm开票数据统计* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(w->Combo1->count(), 1);
  EXPECT_EQ(w->Combo2->count(), 3);
  EXPECT_EQ(w->TreeView2->topLevelItemCount(), 0);
  EXPECT_NE(w->DTPicker1->date(), Clock::today());
  EXPECT_NE(w->DTPicker2->date(), Clock::today());
  EXPECT_NE(w->MSFlexGrid1->ColWidth(w->MSFlexGrid1->Cols() - 1), 0);
}
