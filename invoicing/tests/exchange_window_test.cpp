#include "invoicing/exchange_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include "invoicing/invoicing.h"
#include "invoicing/tax_invoice_window.h"
#include "invoicing/tests/exchange_fixture.h"
#include "invoicing/tests/exchange_window_fixture.h"
#include "tests/support/grid_shown.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_session.h"
#include "toolkit/settings/settings.h"
#include "toolkit/taxclient/simulated_tax_client.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using exchange_fixture::ExchangeFixture;

namespace {

const QString CRLF = "\r\n";
const QString kPrinter = "请确认增票打印是否已经准备好，一旦开始打印增票，其进程无法中止的。" + CRLF + CRLF + "是否继续？";

QString redQuestion(int row) {
  return "开始打印第【" + QString::number(row) + "张】负数票发票！" + CRLF + CRLF + "您确定打印负票吗？";
}

// What the tax-control window hands back for one showing.
struct Outcome {
  QString tag;  // the result, or empty for a cancel
};

class ExchangeWindow : public ExchangeFixture {
 protected:
  void SetUp() override {
    ExchangeFixture::SetUp();
    登录测试用户();
    数据库连接 = db();
    if (!windowRegistry().has(k百旺增值税发票打印窗口)) invoicing::register_windows(windowRegistry());
    const QString month = Clock::today().toString("yyyy-MM");
    const QString earlier = Clock::today().addMonths(-1).toString("yyyy-MM");
    issued("FP1", "0001", earlier + "-20 10:00:00");  // an invoice of last month
    line("FP1", "0001", {"物业费", "01", "202601,", 1, "106", "106", "0.06", "6", "100"});
    issued("FP1", "0002", month + "-01 10:00:00");  // an invoice of this month
    line("FP1", "0002", {"物业费", "01", "202602,", 1, "106", "106", "0.06", "6", "100"});
    issued("SJ1", "0003", month + "-01 11:00:00", "乙公司");  // a receipt
    line("SJ1", "0003", {"停车费", "02", "", 2, "109", "218", "0.09", "18", "200"});
    for (const char* n : {"0101", "0102", "0103", "0104"}) blank("FP1", n);
    db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '自编收据', 'ZB', 0)");
    w = std::make_unique<frm内部凭证换税控发票处理>();
    w->默认类型文件 = dir.filePath("ZPDYPJLX.INI");
    w->显示税控窗口 = [this](frm百旺增值税发票打印* tax) {
      shown.push_back({tax->Text1[9]->text(), tax->Text1_Tag[9], tax->Text1[8]->text(), tax->MSFlexGrid2->RowTexts(1),
                       tax->MSFlexGrid1->TextMatrix(0, 2), tax->MSFlexGrid2->RowTexts(6)});
      ASSERT_FALSE(outcomes.empty()) << "the tax-control window was not expected";
      const Outcome o = outcomes.front();
      outcomes.erase(outcomes.begin());
      w->Command5->setProperty("Tag", o.tag);
    };
    w->Form_Load();
  }
  void TearDown() override {
    w.reset();
    windowRegistry().closeAll();
    taxclient::install(nullptr);
    数据库连接 = Database();
    清空会话();
  }
  int typeIndex(const QString& text) { return w->Combo2->findText(text); }
  // Searches the whole range and lists the receipts given, in order.
  void list(const QStringList& numbers) { exchange_fixture::添加到换票列表(*w, numbers); }
  // A tax-control result for a free number of FP1.
  QString issuedTag(const QString& no, const QString& status = "打印成功") {
    return "FP1," + no + "," + cell("SELECT ID FROM 票据 WHERE 入库单编号 = 'FP1' AND 票据编号 = ?", {no}).toString() +
           "," + status;
  }
  QString col(int row, int c) { return w->MSFlexGrid2->TextMatrix(row, c); }
  // The picture of a row's red-invoice mark, told apart by its key.
  qint64 mark(int row) { return w->MSFlexGrid2->CellPicture(row, 7).cacheKey(); }
  // The window's hidden picture holders in the search panel Picture2.
  QLabel* holder(const char* name) {
    QLabel* l = w->Picture2->findChild<QLabel*>(name);
    EXPECT_NE(l, nullptr) << name;
    return l;
  }
  qint64 ticked() { QLabel* l = holder("Image2"); return l ? l->pixmap().cacheKey() : -1; }
  qint64 unticked() { QLabel* l = holder("Image1"); return l ? l->pixmap().cacheKey() : -2; }

  struct Shown {
    QString kind, cancels, total;
    QStringList firstLine;
    QString buyer;
    QStringList totalRow;  // row 6, 合计
  };
  QTemporaryDir dir;
  std::unique_ptr<frm内部凭证换税控发票处理> w;
  std::vector<Outcome> outcomes;
  std::vector<Shown> shown;
};

}  // namespace

TEST_F(ExchangeWindow, StartUpListsTypesFormatsOfficeAndDefaultType) {
  EXPECT_EQ(w->Caption(), "内部凭证换税控发票处理");
  EXPECT_EQ(w->Combo1->itemText(0), "全部类型");
  EXPECT_EQ(w->Combo1->count(), w->Combo2->count() + 1);
  const int fmt = w->Combo2->findText("自编收据");
  ASSERT_GE(fmt, 0);
  EXPECT_EQ(w->Combo2->itemData(fmt).toInt(), 2);
  EXPECT_EQ(w->Combo2->itemData(typeIndex("04 增值税普通发票")).toInt(), 1);
  EXPECT_EQ(w->Combo2->itemData(typeIndex("01 收据")).toInt(), 0);
  EXPECT_EQ(w->Combo6->currentText(), "01 一号园区");
  EXPECT_FALSE(w->Combo6->isEnabled());  // the department's only office
  EXPECT_EQ(w->Combo2->currentIndex(), -1);
  EXPECT_EQ(w->收费项目税控数组.size(), 3u);
  EXPECT_FALSE(w->Command5->isEnabled());

  ASSERT_TRUE(textfile::writeText(dir.filePath("ZPDYPJLX.INI"), "04 增值税普通发票,其他\n"));
  frm内部凭证换税控发票处理 again;
  again.默认类型文件 = dir.filePath("ZPDYPJLX.INI");
  again.Form_Load();
  EXPECT_EQ(again.Combo2->currentText(), "04 增值税普通发票");
}

// A department without a commercial office or a custom format: an empty,
// disabled office box, an empty picker office list, the receipt types alone;
// a default type that names no entry chooses none.
TEST_F(ExchangeWindow, ADepartmentWithoutOfficesOrFormatsAndADefaultTypeOfNoEntry) {
  ASSERT_TRUE(textfile::writeText(dir.filePath("ZPDYPJLX.INI"), "99 不存在的类型,其他\n"));
  当前部门编号 = "D09";
  frm内部凭证换税控发票处理 again;
  again.默认类型文件 = dir.filePath("ZPDYPJLX.INI");
  again.Form_Load();
  当前部门编号 = "D01";
  EXPECT_EQ(again.Combo6->count(), 0);
  EXPECT_FALSE(again.Combo6->isEnabled());
  EXPECT_EQ(again.Combo5->count(), 0);
  QStringList types;
  for (int i = 0; i < again.Combo2->count(); ++i) types << again.Combo2->itemText(i);
  EXPECT_EQ(types, (QStringList{"01 收据", "04 增值税普通发票"}));
  EXPECT_EQ(again.Combo1->count(), 3);
  EXPECT_EQ(again.Combo1->currentText(), "全部类型");
  EXPECT_EQ(again.Combo2->currentIndex(), -1);
}

// The office list cannot be read: the error box, and the start-up goes on;
// the office box keeps its designed state (enabled, nothing chosen) and no
// tax settings are read.
TEST_F(ExchangeWindow, AnOfficeListThatCannotBeReadLeavesTheOfficeBoxAsDesigned) {
  ASSERT_TRUE(textfile::writeText(dir.filePath("ZPDYPJLX.INI"), "04 增值税普通发票\n"));
  db().exec("ALTER TABLE 设置管理处 RENAME TO 设置管理处_停用");
  MsgBoxScript boxes;
  boxes.expectStartingWith("错误号：");
  frm内部凭证换税控发票处理 again;
  again.默认类型文件 = dir.filePath("ZPDYPJLX.INI");
  again.Form_Load();
  db().exec("ALTER TABLE 设置管理处_停用 RENAME TO 设置管理处");
  ASSERT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.contains("\r\n错误描述："));
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(again.Combo6->count(), 0);
  EXPECT_TRUE(again.Combo6->isEnabled());
  EXPECT_EQ(again.Combo6->currentIndex(), -1);
  EXPECT_EQ(again.Combo5->currentIndex(), -1);
  ASSERT_EQ(again.收费项目税控数组.size(), 1u);  // the one empty record of no office
  EXPECT_TRUE(again.收费项目税控数组[0].DH.isEmpty());
  EXPECT_EQ(again.Combo2->currentText(), "04 增值税普通发票");
}

// The two pictures of the 负票红冲 mark are kept in hidden holders inside the
// hidden search panel; a user's click on a listed invoice's mark swaps them.
TEST_F(ExchangeWindow, TheRedInvoiceMarkShowsThePicturesOfTheHiddenHolders) {
  QLabel* empty = holder("Image1");
  QLabel* marked = holder("Image2");
  ASSERT_TRUE(empty && marked);
  EXPECT_TRUE(empty->isHidden());
  EXPECT_TRUE(marked->isHidden());
  EXPECT_TRUE(w->Picture2->isHidden());
  ASSERT_FALSE(empty->pixmap().isNull());
  ASSERT_NE(empty->pixmap().cacheKey(), marked->pixmap().cacheKey());
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0001", "0002"});
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  ASSERT_EQ(mark(2), empty->pixmap().cacheKey());
  w->show();
  user::clickCell(w->MSFlexGrid2, 2, 7);
  EXPECT_EQ(mark(2), marked->pixmap().cacheKey());
  EXPECT_EQ(mark(1), marked->pixmap().cacheKey());
  user::clickCell(w->MSFlexGrid2, 1, 7);
  EXPECT_EQ(mark(1), empty->pixmap().cacheKey());
}

TEST_F(ExchangeWindow, SearchShowsAReceiptAndAddingMergesAndMarks) {
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0001", "0002", "0003"});
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  EXPECT_EQ(mark(1), ticked());    // last month's invoice is marked for a red invoice
  EXPECT_EQ(mark(2), unticked());  // this month's shows the empty box
  EXPECT_EQ(col(3, 7), "否");
  EXPECT_TRUE(w->MSFlexGrid2->CellPicture(3, 7).isNull());
  EXPECT_EQ(col(1, 5), "106.00");
  EXPECT_EQ(w->Text7[0]->text(), "甲公司");  // the second payer was not taken
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid3->RowTexts(1).mid(1, 10),
            QStringList({"物业费", "202601 202602", "月", "2", "106.00", "212", "0.06", "12.00", "1122", "6001"}));  // a merged amount is a plain number
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 4), "2");
  EXPECT_EQ(w->Text7[5]->text(), "430.00");
  EXPECT_EQ(w->Text7[6]->text(), "30.00");
  EXPECT_EQ(w->Text7[7]->text(), "400.00");
  EXPECT_TRUE(w->Command5->isEnabled());
  w->resize(1280, 760);
  saveScreenshot(w.get(), "exchange_window");

  // a click on the mark of the receipt marks it; a second one unmarks it
  w->MSFlexGrid2->setRow(3);
  w->MSFlexGrid2->setCol(7);
  w->MSFlexGrid2_Click();
  EXPECT_EQ(mark(3), ticked());
  w->MSFlexGrid2_Click();
  EXPECT_EQ(mark(3), unticked());

  // removing the second of three renumbers the third and merges again
  w->MSFlexGrid2->setRow(2);
  MsgBoxScript boxes;
  boxes.expect("确定要移除编号为0002的内部票据数据？", vbYes);
  w->Command2_Click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(col(2, 0), "2");
  EXPECT_EQ(col(2, 2), "0003");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 6), "106.00");
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 1);
  // The receipt comes back as a receipt node: its key, its text and the
  // receipt picture.
  const QTreeWidgetItem* back = w->TreeView1->topLevelItem(0);
  EXPECT_TRUE(back->text(0).startsWith("0002 ")) << back->text(0).toStdString();
  EXPECT_FALSE(back->icon(0).isNull());
}

// Adding asks for the rate standard before the new receipt's type, each in
// its own box, and changes nothing while either is missing.
TEST_F(ExchangeWindow, AddingWantsTheRateStandardThenTheNewType) {
  list({});
  QTreeWidgetItem* node = w->TreeView1->topLevelItem(0);
  ASSERT_TRUE(node);
  w->show();
  QApplication::processEvents();
  user::clickNode(w->TreeView1, node);
  ASSERT_TRUE(w->Command3->isEnabled());
  w->Combo6->setCurrentIndex(-1);
  w->Combo2->setCurrentIndex(-1);
  {
    MsgBoxScript boxes;
    boxes.expect("请确定税率标准设置", vbOK, "系统提示");
    user::click(w->Command3);
    EXPECT_TRUE(boxes.done());
  }
  w->Combo6->setCurrentIndex(0);
  {
    MsgBoxScript boxes;
    boxes.expect("请确定票据类型", vbOK, "系统提示");
    user::click(w->Command3);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 3);
  EXPECT_TRUE(w->Command3->isEnabled());
}

// A receipt of a special VAT invoice type is refused before anything else is
// asked, with neither a rate standard nor a new type chosen, and nothing
// changes.
TEST_F(ExchangeWindow, ASpecialVatInvoiceIsRefusedFirst) {
  db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 税控) VALUES ('05', '增值税专用发票', '发票', 1)");
  book("ZY1", "05");
  issued("ZY1", "0009", Clock::today().toString("yyyy-MM") + "-01 09:00:00");
  line("ZY1", "0009", {"物业费", "01", "202602,", 1, "106", "106", "0.06", "6", "100"});
  w = std::make_unique<frm内部凭证换税控发票处理>();
  w->默认类型文件 = dir.filePath("ZPDYPJLX.INI");
  w->Form_Load();
  w->show();
  QApplication::processEvents();
  list({});
  QTreeWidgetItem* node = nullptr;
  for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i)
    if (w->TreeView1->topLevelItem(i)->text(0).startsWith("0009 ")) node = w->TreeView1->topLevelItem(i);
  ASSERT_TRUE(node);
  user::clickNode(w->TreeView1, node);
  ASSERT_TRUE(w->Text2[0]->text().contains("专用发票")) << w->Text2[0]->text().toStdString();
  ASSERT_TRUE(w->Command3->isEnabled());
  w->Combo6->setCurrentIndex(-1);
  w->Combo2->setCurrentIndex(-1);
  const int nodes = w->TreeView1->topLevelItemCount();
  MsgBoxScript boxes;
  boxes.expect("程序目前不支持增值税专用发票的换票功能！", vbOK, "系统提示");
  user::click(w->Command3);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), nodes);
  EXPECT_EQ(w->Text2[2]->text(), "0009");
  EXPECT_TRUE(w->Command3->isEnabled());
}

// Removing the only row empties the payer and the lines but keeps the other
// buyer fields and the totals; removing all rows empties every field.
TEST_F(ExchangeWindow, RemovingTheOnlyRowKeepsTheBuyerFieldsRemovingAllEmptiesThem) {
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0001"});
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  w->show();
  QApplication::processEvents();
  user::type(w->Text7[1], "913100001");
  user::type(w->Text7[4], "合并开票");
  const QString total = w->Text7[5]->text();
  ASSERT_FALSE(total.isEmpty());
  user::clickCell(w->MSFlexGrid2, 1, 1);
  {
    MsgBoxScript boxes;
    boxes.expect("确定要移除编号为0001的内部票据数据？", vbYes);
    user::click(w->Command2);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_TRUE(w->Text7[0]->text().isEmpty());
  EXPECT_EQ(w->Text7[1]->text(), "913100001");
  EXPECT_EQ(w->Text7[4]->text(), "合并开票");
  EXPECT_EQ(w->Text7[5]->text(), total);
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command5->isEnabled());
  // The removed receipt comes back as the tree's last node.
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 3);
  EXPECT_TRUE(w->TreeView1->topLevelItem(2)->text(0).startsWith("0001 "));

  list({"0001", "0003"});
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  user::type(w->Text7[4], "合并开票");
  {
    MsgBoxScript boxes;
    boxes.expect("确定要移除全部所选票据数据？", vbYes);
    user::click(w->Command4);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  for (QLineEdit* t : w->Text7) EXPECT_TRUE(t->text().isEmpty()) << t->objectName().toStdString();
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
  EXPECT_FALSE(w->Command5->isEnabled());
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 3);
  EXPECT_TRUE(w->TreeView1->topLevelItem(1)->text(0).startsWith("0001 "));
  EXPECT_TRUE(w->TreeView1->topLevelItem(2)->text(0).startsWith("0003 "));
}

// 8000.00 read like 3000.00 where the list's amount column cut its first
// digit: every amount of the three lists is shown whole, twelve digits too.
TEST_F(ExchangeWindow, EveryAmountOfTheListsIsShownWhole) {
  const QString month = Clock::today().toString("yyyy-MM");
  issued("FP1", "0005", month + "-01 12:00:00");
  line("FP1", "0005", {"物业费", "01", "202602,", 1, "8000", "8000.00", "0.06", "452.83", "7547.17"});
  issued("FP1", "0006", month + "-01 13:00:00");
  line("FP1", "0006",
       {"物业费", "01", "202602,", 1, "424242424242", "424242424242.00", "0.06", "24013722127.00", "400228702115.00"});
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  w->resize(1366, 768);
  w->show();
  QApplication::processEvents();

  w->DTPicker1->setDate(Clock::today().addMonths(-3));
  w->DTPicker2->setDate(Clock::today());
  w->Command1_Click();
  QTreeWidgetItem* node = nullptr;
  for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i)
    if (w->TreeView1->topLevelItem(i)->text(0).startsWith("0006 ")) node = w->TreeView1->topLevelItem(i);
  ASSERT_TRUE(node);
  w->TreeView1->setCurrentItem(node);
  w->TreeView1_NodeClick(node);
  QApplication::processEvents();
  EXPECT_GE(grid_shown::numbersOfDigits(*w->MSFlexGrid1, 12), 2);
  for (const std::string& c : grid_shown::cutNumbers(*w->MSFlexGrid1)) ADD_FAILURE() << "receipt lines " << c;
  list({"0006", "0005"});
  QApplication::processEvents();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(col(2, 5), "8000.00");
  EXPECT_EQ(w->MSFlexGrid2->ShownText(2, 5), "8000.00");
  EXPECT_EQ(grid_shown::numbersOfDigits(*w->MSFlexGrid2, 12), 1);
  for (const std::string& c : grid_shown::cutNumbers(*w->MSFlexGrid2)) ADD_FAILURE() << "exchange list " << c;
  EXPECT_GE(grid_shown::numbersOfDigits(*w->MSFlexGrid3, 12), 2);
  for (const std::string& c : grid_shown::cutNumbers(*w->MSFlexGrid3)) ADD_FAILURE() << "new invoice " << c;
}

TEST_F(ExchangeWindow, SearchChecksItsCriterion) {
  struct Case {
    int option;
    QString combo4, text, message;
  };
  const Case cases[] = {{0, {}, {}, "请输入付款人名称！"},
                        {1, {}, {}, "请选择客户"},
                        {2, "按车牌号", {}, "请输入车牌"},
                        {2, "按车主姓名", {}, "请输入车主姓名"},
                        {2, {}, "沪A", "请确定检索方式"},
                        {3, {}, {}, "请输入车位产权人姓名"}};
  for (const Case& c : cases) {
    w->Command12_Click();
    w->Option1[size_t(c.option)]->setChecked(true);
    w->Combo4->setCurrentIndex(w->Combo4->findText(c.combo4));
    if (c.combo4.isEmpty()) w->Combo4->setEditText("Combo4");
    w->Text1[size_t(c.option)]->setText(c.text);
    MsgBoxScript boxes;
    boxes.expect(c.message, vbOK);
    w->Command1_Click();
    EXPECT_TRUE(boxes.done()) << c.message.toStdString();
    EXPECT_FALSE(w->Picture2->isHidden()) << c.message.toStdString();
  }
}

TEST_F(ExchangeWindow, MergeRefusedForAnItemWithoutSettings) {
  line("SJ1", "0003", {"水费", "03", "", 1, "5", "5", "0", "0", ""});
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  w->DTPicker1->setDate(Clock::today().addMonths(-3));
  w->Command1_Click();
  for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i)
    if (w->TreeView1->topLevelItem(i)->text(0).startsWith("0003 ")) {
      w->TreeView1->setCurrentItem(w->TreeView1->topLevelItem(i));
      w->TreeView1_NodeClick(w->TreeView1->topLevelItem(i));
    }
  MsgBoxScript boxes;
  boxes.expect("确定要添加到所换票据中去？", vbYes)
      .expect("未设置水费03对应增值税税率或对应开票项目等信息，暂时不能换票", vbOK);
  w->Command3_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_TRUE(w->Text7[5]->text().isEmpty());

  // A receipt added after it merges: its acceptance opens 换票确定 again,
  // and the totals follow every row.
  for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i)
    if (w->TreeView1->topLevelItem(i)->text(0).startsWith("0002 ")) {
      w->TreeView1->setCurrentItem(w->TreeView1->topLevelItem(i));
      w->TreeView1_NodeClick(w->TreeView1->topLevelItem(i));
    }
  boxes.expect("确定要添加到所换票据中去？", vbYes)
      .expect("现在添加的票据付款人与已经添加的付款人不一致，是否要用现在的付款人替换原来的付款人？", vbNo);
  w->Command3_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_TRUE(w->Command5->isEnabled());
  EXPECT_EQ(w->Text7[5]->text(), "329.00");  // 218 + 5 + 106
}

TEST_F(ExchangeWindow, NoMarkIssuesOnlyTheNewInvoice) {
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0002"});
  outcomes = {{issuedTag("0101")}};
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
      .expect(kPrinter, vbYes)
      .expect("开始打印新换票的增值税发票！", vbOK, "系统提示");
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "正数票开具");
  EXPECT_EQ(shown[0].total, "106.00");
  EXPECT_EQ(shown[0].buyer, "甲公司");
  EXPECT_EQ(shown[0].firstLine, QStringList({"物业费", "202602", "月", "1", "100.000000", "100.00", "0.06", "6.00", "1001"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0101' AND 开票日期 IS NOT NULL AND 无需打印票据 = 0"), 1);
  EXPECT_EQ(cell("SELECT 内换票据编号 FROM 票据 WHERE 票据编号 = '0002'").toString(), "0101");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->Command5->isEnabled());
}

TEST_F(ExchangeWindow, CancelledSecondRedInvoiceThenReRunIssuesOnlyTheSecond) {
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0001", "0002"});
  w->MSFlexGrid2->setRow(2);
  w->MSFlexGrid2->setCol(7);
  w->MSFlexGrid2_Click();  // mark this month's invoice as well
  ASSERT_EQ(mark(2), ticked());
  outcomes = {{issuedTag("0101")}, {QString()}};
  {
    MsgBoxScript boxes;
    boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
        .expect(kPrinter, vbYes)
        .expect(redQuestion(1), vbYes)
        .expect(redQuestion(2), vbYes)
        .expect("您取消了负票打印操作！", vbOK, "系统提示");
    w->Command5_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  }
  // the first red invoice is recorded although the run stopped
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 退款原因 = '红冲 FP1 0001' AND 金额 = -106"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0101' AND 数量 = -1"), 1);
  EXPECT_EQ(shown[0].kind, "负数票开具");
  EXPECT_EQ(shown[0].cancels, "FP1|0001");
  EXPECT_EQ(shown[0].total, "-106.00");
  EXPECT_TRUE(cell("SELECT 对应调换票据编号 FROM 票据 WHERE 票据编号 = '0001'").isNull());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);

  shown.clear();
  outcomes = {{issuedTag("0102")}, {issuedTag("0103")}};
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
      .expect(kPrinter, vbYes)
      .expect(redQuestion(2), vbYes)
      .expect("继续打印新换票的增值税发票！", vbOK, "系统提示");
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].cancels, "FP1|0002");
  EXPECT_EQ(shown[1].kind, "正数票开具");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 退款原因 LIKE '红冲 FP1 %'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 对应调换票据编号 = '0103' AND 内换日期 IS NULL"), 2);
}

// The item lookup keeps the last listed item's codes for an unlisted one;
// the amount-based rule writes a row's rate, tax and codes from them.
TEST_F(ExchangeWindow, ItemLookupAndTheAmountBasedTax) {
  EXPECT_EQ(w->查找当前税率("01").toString2(), "0.06");
  EXPECT_EQ(w->当前SKDH, "1001");
  EXPECT_TRUE(w->查找当前税率("ZZ").isZero());
  EXPECT_EQ(w->当前SKDH, "1001");
  w->当前项目税率 = w->查找当前税率("02");
  w->MSFlexGrid3->setRows(2);
  w->MSFlexGrid3->setTextMatrix(1, 6, "272.5");
  int row = 1;
  w->增值税计算(row);
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 7), "0.09");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 8), "22.50");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 12), "1002");
  EXPECT_TRUE(w->MSFlexGrid3->TextMatrix(1, 15).isEmpty());  // the net amount is not touched
  // Without an office the list holds one empty record: an empty code finds
  // it and takes its empty texts, any other code misses.
  w->Combo6->setCurrentIndex(-1);
  ASSERT_EQ(w->收费项目税控数组.size(), 1u);
  EXPECT_TRUE(w->查找当前税率("01").isZero());
  EXPECT_EQ(w->当前SKDH, "1002");
  EXPECT_TRUE(w->查找当前税率("").isZero());
  EXPECT_TRUE(w->当前SKDH.isEmpty());
  EXPECT_TRUE(w->当前SKXM.isEmpty());
  EXPECT_TRUE(w->当前应税科目.isEmpty());
}

// The buildings alone of the picker's office, each once, read again only for
// another office; column widths follow stored design widths.
TEST_F(ExchangeWindow, BuildingListAndProportionalWidths) {
  db().exec("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '晴廊路', '10号')");
  db().exec("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '东路', '2号')");
  db().exec("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('02', '西路', '3号')");
  {
    // The office stands chosen while the tree holds no office's buildings
    // (a pick would run the picker's own tree build first).
    const QSignalBlocker quiet(w->Combo5);
    w->Combo5->setCurrentIndex(0);
    // The office is the chosen item's, whatever the box's text has become.
    w->Combo5->setEditText("02 西区");
  }
  ASSERT_EQ(w->Combo5->currentIndex(), 0);
  w->业户列表();
  QStringList texts;
  for (int i = 0; i < w->TreeView2->topLevelItemCount(); ++i) {
    texts << w->TreeView2->topLevelItem(i)->text(0);
    EXPECT_TRUE(w->TreeView2->topLevelItem(i)->data(0, Qt::UserRole).toString().startsWith("$"));
    EXPECT_EQ(w->TreeView2->topLevelItem(i)->childCount(), 0);
  }
  EXPECT_EQ(texts, (QStringList{"东路2号", "晴廊路10号"}));  // by the length of 地址1 first
  EXPECT_EQ(w->TreeView2_Tag, "0");
  db().exec("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '南路', '5号')");
  w->业户列表();  // the same office: not read again
  EXPECT_EQ(w->TreeView2->topLevelItemCount(), 2);

  w->MSFlexGrid3->resize(600, 200);
  w->设计列宽[w->MSFlexGrid3] = {1000, 3000};
  w->自适应宽度();
  const int width = w->MSFlexGrid3->viewport()->width() * 15;
  EXPECT_EQ(w->MSFlexGrid3->ColWidth(0), width / 4);
  EXPECT_EQ(w->MSFlexGrid3->ColWidth(1), width * 3 / 4);
}

// The close marks of the two pop-up panels: the search panel's closes both,
// the picker's the picker alone.
// 展开 widens the receipt tree to the window's inner width less its left and
// 60 twips; 恢复 brings back its design width.
TEST_F(ExchangeWindow, TheTreeWidensAndComesBack) {
  w->resize(1280, 760);
  w->show();
  QApplication::processEvents();
  const int left = w->TreeView1->mapTo(w->body(), QPoint(0, 0)).x();
  w->Label2_Click();
  EXPECT_EQ(w->TreeView1->width(), w->body()->width() - left - 4);
  EXPECT_TRUE(w->Label2->text().contains("恢复"));
  w->Label2_Click();
  EXPECT_EQ(w->TreeView1->width(), 4515 / 15);
  EXPECT_TRUE(w->Label2->text().contains("展开"));
  // 退出 keeps 180 twips from the right edge
  EXPECT_EQ(w->body()->width() - w->Command6->mapTo(w->body(), QPoint(w->Command6->width(), 0)).x(), 180 / 15);
}

// The panels follow the window's inner size: the lower panel (230 px high)
// at its foot across it, the upper panel down to 4 px above it; 退出 12 px
// from the right; the tree, the receipt's lines and the exchange list
// stretch to 3 and 6 px short of their panels' edges; the settings area
// 4 px from the right and the new invoice's area 3 px short of it.
TEST_F(ExchangeWindow, ThePanelsFollowTheWindowsSize) {
  w->show();
  for (const QSize size : {QSize(1264, 730), QSize(1500, 900), QSize(1210, 620)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    QApplication::processEvents();
    const int W = w->body()->width(), H = w->body()->height();
    ASSERT_GE(W, 1200);
    ASSERT_GE(H, 580);
    EXPECT_EQ(w->Picture1->geometry(), QRect(0, H - 230, W, 230));
    EXPECT_EQ(w->Picture3->geometry(), QRect(0, 0, W, H - 230 - 4));
    const int P3 = H - 234;
    EXPECT_EQ(w->Command6->geometry().right() + 1, W - 12);
    EXPECT_EQ(w->TreeView1->geometry(), QRect(8, 62, 301, P3 - 62 - 3));
    EXPECT_EQ(w->MSFlexGrid1->geometry(), QRect(324, 96, W - 324 - 6, 118));
    EXPECT_EQ(w->Picture5->geometry(), QRect(324, 252, W - 324 - 3, P3 - 252 - 3));
    EXPECT_EQ(w->MSFlexGrid2->geometry(), QRect(6, 30, W - 327 - 6 - 6, P3 - 255 - 30 - 3));
    EXPECT_EQ(w->Picture7->geometry(), QRect(W - 420 - 4, 23, 420, 207));
    EXPECT_EQ(w->Picture4->geometry(), QRect(0, 23, W - 424 - 3, 207));
    EXPECT_EQ(w->MSFlexGrid3->geometry(), QRect(4, 56, W - 427 - 4 - 3, 120));
    // the bands follow the upper panel
    EXPECT_EQ(w->Shape1_1->width(), W);
    EXPECT_EQ(w->Shape1_0->height(), P3);
  }
}

// The book picked again from its list proposes its first free number again.
TEST_F(ExchangeWindow, TheBookPickedAgainProposesItsFirstNumberAgain) {
  w->show();
  QApplication::processEvents();
  user::click(w->Check1);
  user::choose(w->Combo2, "04 增值税普通发票");
  user::choose(w->Combo3, "FP1");
  EXPECT_EQ(w->Text3->text(), "0101");
  user::click(w->Command7);
  saveScreenshot(w.get(), "exchange_free_numbers");
  user::clickRow(w->List1, 1);
  EXPECT_EQ(w->Text3->text(), "0102");
  user::choose(w->Combo3, "FP1");
  EXPECT_EQ(w->Text3->text(), "0101");
}

// A book or number list that cannot be read shows the error and keeps what
// the lists and the number showed.
TEST_F(ExchangeWindow, ABookOrNumberListThatCannotBeReadKeepsWhatWasShown) {
  w->show();
  QApplication::processEvents();
  user::click(w->Check1);
  user::choose(w->Combo2, "04 增值税普通发票");
  user::choose(w->Combo3, "FP1");
  ASSERT_EQ(w->Text3->text(), "0101");
  const int books = w->Combo3->count();
  const int numbers = w->List1->count();
  ASSERT_GT(numbers, 1);
  {
    db().exec("ALTER TABLE 票据 RENAME TO 票据_停用");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::choose(w->Combo3, "FP1");
    db().exec("ALTER TABLE 票据_停用 RENAME TO 票据");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(w->List1->count(), numbers);
    EXPECT_EQ(w->Text3->text(), "0101");
  }
  {
    db().exec("ALTER TABLE 票据入库单 RENAME TO 票据入库单_停用");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::choose(w->Combo2, "04 增值税普通发票");
    db().exec("ALTER TABLE 票据入库单_停用 RENAME TO 票据入库单");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(w->Combo3->count(), books);
    EXPECT_EQ(w->Combo3->currentText(), "FP1");
    EXPECT_EQ(w->List1->count(), numbers);
  }
}

// The free-number list takes a number on a click, also of the number
// already current, and on a move with the arrow keys, and closes.
TEST_F(ExchangeWindow, TheFreeNumberListTakesAClickOfTheCurrentNumberAndTheArrowKeys) {
  w->show();
  QApplication::processEvents();
  user::click(w->Check1);
  user::choose(w->Combo2, "04 增值税普通发票");
  user::choose(w->Combo3, "FP1");
  user::click(w->Command7);
  user::clickRow(w->List1, 1);
  EXPECT_EQ(w->Text3->text(), "0102");
  EXPECT_TRUE(w->List1->isHidden());
  // The number already current, clicked again, is taken and closes the list.
  user::click(w->Command7);
  ASSERT_TRUE(w->List1->isVisible());
  user::clickRow(w->List1, 1);
  EXPECT_EQ(w->Text3->text(), "0102");
  EXPECT_TRUE(w->List1->isHidden());
  user::click(w->Command7);
  ASSERT_TRUE(w->List1->isVisible());
  w->List1->setFocus(Qt::MouseFocusReason);
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text3->text(), "0103");
  EXPECT_TRUE(w->List1->isHidden());
}

// A red-invoice number chosen for a second receipt of the same book is
// refused and the list stays open; another number, or the same number of
// another book, is taken.
TEST_F(ExchangeWindow, ARedNumberIsChosenOncePerBook) {
  book("FP2", "04");
  blank("FP2", "0101");
  w->show();
  QApplication::processEvents();
  user::click(w->Check1);
  user::choose(w->Combo2, "04 增值税普通发票");
  list({"0001", "0002"});
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  user::clickCell(w->MSFlexGrid2, 2, 7);  // the second invoice is marked too
  auto pick = [&](int row, const QString& bookNo, const QString& number) {
    user::clickCell(w->MSFlexGrid2, row, 8);
    ASSERT_TRUE(w->Command8->isVisible());
    user::click(w->Command8);
    ASSERT_TRUE(w->List2->isVisible());
    const QList<QListWidgetItem*> books = w->List2->findItems(bookNo, Qt::MatchExactly);
    ASSERT_EQ(books.size(), 1) << bookNo.toStdString();
    user::clickRow(w->List2, w->List2->row(books.front()));
    EXPECT_EQ(col(row, 8), bookNo);
    user::clickCell(w->MSFlexGrid2, row, 9);
    ASSERT_TRUE(w->Command9->isVisible());
    user::click(w->Command9);
    ASSERT_TRUE(w->List3->isVisible());
    const QList<QListWidgetItem*> numbers = w->List3->findItems(number, Qt::MatchExactly);
    ASSERT_EQ(numbers.size(), 1) << number.toStdString();
    user::clickRow(w->List3, w->List3->row(numbers.front()));
  };
  pick(1, "FP1", "0101");
  EXPECT_EQ(col(1, 9), "0101");
  EXPECT_FALSE(col(1, 10).isEmpty());
  {
    MsgBoxScript boxes;
    boxes.expect("FP1 票据编号：0101已经选择，不能重复选择");
    pick(2, "FP1", "0101");
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].icon(), 0);
  }
  EXPECT_TRUE(w->List3->isVisible());
  EXPECT_EQ(col(2, 9), "");
  EXPECT_EQ(col(2, 10), "");
  {
    MsgBoxScript boxes;
    user::clickRow(w->List3, w->List3->row(w->List3->findItems("0102", Qt::MatchExactly).value(0)));
    EXPECT_TRUE(boxes.calls().empty());
  }
  EXPECT_EQ(col(2, 9), "0102");
  EXPECT_TRUE(w->List3->isHidden());
  MsgBoxScript boxes;
  pick(2, "FP2", "0101");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
  EXPECT_EQ(col(2, 8), "FP2");
  EXPECT_EQ(col(2, 9), "0101");
  EXPECT_EQ(col(2, 10), QString::number(dbvalue::integer(
                            db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'FP2' AND 票据编号 = '0101'"))));
}

// The search panel opens at the upper panel's left, 540 twips down; the
// customer picker lies over it, in its place and at its size.
TEST_F(ExchangeWindow, TheSearchPanelAndThePickerShareTheirPlace) {
  w->resize(1280, 760);
  w->show();
  QApplication::processEvents();
  user::click(w->Command12);
  ASSERT_TRUE(w->Picture2->isVisible());
  EXPECT_EQ(w->Picture2->pos(), QPoint(0, 540 / 15));
  // a payer text is taken whatever its length
  const QString payer = QString(240, QChar(u'甲'));
  user::type(w->Text1[0], payer);
  EXPECT_EQ(w->Text1[0]->text(), payer);
  saveScreenshot(w.get(), "exchange_search_panel");
  user::click(w->Command10);
  ASSERT_TRUE(w->Picture6->isVisible());
  EXPECT_EQ(w->Picture6->pos(), w->Picture2->pos());
  saveScreenshot(w.get(), "exchange_customer_picker");
  EXPECT_EQ(w->Picture6->size(), w->Picture2->size().expandedTo(w->Picture6->minimumSizeHint()));
}

TEST_F(ExchangeWindow, ClosePicturesHideThePopUpPanels) {
  w->show();
  w->Command12->click();
  ASSERT_TRUE(w->Picture2->isVisible());
  w->Command10->click();
  ASSERT_TRUE(w->Picture6->isVisible());
  w->Image4->click();
  EXPECT_FALSE(w->Picture6->isVisible());
  EXPECT_TRUE(w->Picture2->isVisible());
  w->Command10->click();
  w->Image3->click();
  EXPECT_FALSE(w->Picture6->isVisible());
  EXPECT_FALSE(w->Picture2->isVisible());
}

// The customer picker: a contract node is the pending choice with its
// customer code kept on 确定; a building clicked afterwards keeps the choice
// shown but takes 确定 away; 确定 hands the contract to the search panel.
TEST_F(ExchangeWindow, CustomerPickerHoldsTheChosenContract) {
  const qint64 building =
      db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '晴廊路', '10号')", {}, "L_ID");
  const qint64 unit = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
  db().exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
  const qint64 contract = db().insert(
      "INSERT INTO 合同信息 (合同编号, 对方单位, 客户编号, 合同类型, 流转结束日期, 流转通过, 终止日期) "
      "VALUES ('HT9', '丙公司', 'KH9', '01', '2025-01-01 00:00:00', 1, '2099-12-31 00:00:00')",
      {}, "ID");
  db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {contract, unit});
  w->Combo5->setCurrentIndex(0);
  w->Combo5_Click();
  ASSERT_EQ(w->TreeView2->topLevelItemCount(), 1);
  QTreeWidgetItem* top = w->TreeView2->topLevelItem(0);
  ASSERT_EQ(top->childCount(), 2);
  QTreeWidgetItem* running = top->child(0);
  EXPECT_EQ(running->text(0), "履行中合同");
  ASSERT_EQ(running->childCount(), 1);
  EXPECT_EQ(running->child(0)->text(0), "HT9 丙公司");
  EXPECT_FALSE(w->Command14->isEnabled());
  w->TreeView2_NodeClick(running->child(0));
  EXPECT_EQ(w->Label1_35->text(), "HT9 丙公司");
  EXPECT_EQ(w->Label1_35_Tag, "HT9");
  EXPECT_EQ(w->Command14_Tag, "KH9");
  EXPECT_TRUE(w->Command14->isEnabled());
  w->TreeView2_NodeClick(top);
  EXPECT_FALSE(w->Command14->isEnabled());
  EXPECT_EQ(w->Label1_35->text(), "HT9 丙公司");
  w->TreeView2_NodeClick(running->child(0));
  w->Command14->click();
  EXPECT_EQ(w->Text1[1]->text(), "HT9 丙公司");
  EXPECT_EQ(w->Text1_Tag[1], "HT9");
}

// The picker lists the buildings of the user's scope, each with its two
// groups: the approved lease contracts in force, marked when they end today
// or before, and the years of the terminated ones, whose contracts a click
// on the year reads once.
TEST_F(ExchangeWindow, CustomerPickerListsTheScopesBuildingsAndTheirContracts) {
  const QDate today = Clock::today();
  auto day = [](const QDate& d) { return QVariant(d.toString("yyyy-MM-dd") + " 00:00:00"); };
  auto building = [&](const QString& no) {
    return db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '晴廊路', ?)", {no}, "L_ID");
  };
  const qint64 a = building("1号"), b = building("2号"), outside = building("3号");
  db().exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
  db().exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('02', '物业合同')");
  auto contract = [&](qint64 lid, const QString& no, const QString& type, const QVariant& flowEnd, int passed,
                      const QVariant& end, const QVariant& stopped) {
    const qint64 u = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {lid, no}, "S_ID");
    const qint64 id = db().insert(
        "INSERT INTO 合同信息 (合同编号, 对方单位, 客户编号, 合同类型, 流转结束日期, 流转通过, 终止日期, 合同中止日期) "
        "VALUES (?, '丙公司', ?, ?, ?, ?, ?, ?)",
        {no, "K" + no, type, flowEnd, passed, end, stopped}, "ID");
    db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, u});
  };
  const QVariant approved = day(today.addYears(-2)), none;
  contract(a, "HT1", "01", approved, 1, day(today), none);              // ends today: overdue
  contract(a, "HT2", "01", approved, 1, day(today.addDays(1)), none);   // ends tomorrow
  contract(a, "HT3", "02", approved, 1, day(today.addDays(9)), none);   // another contract type
  contract(a, "HT4", "01", none, 1, day(today.addDays(9)), none);       // still in its approval flow
  contract(a, "HT5", "01", approved, 0, day(today.addDays(9)), none);   // not passed
  contract(a, "HT6", "01", approved, 1, day(today), day(QDate(2025, 3, 10)));
  contract(a, "HT7", "01", approved, 1, day(today), day(QDate(2025, 6, 1)));
  contract(a, "HT8", "01", approved, 1, day(today), day(QDate(2024, 2, 1)));
  contract(outside, "HT9", "01", approved, 1, day(today.addDays(9)), none);
  for (qint64 l : {a, b}) db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {l});
  // The scope is read when the window loads.
  w = std::make_unique<frm内部凭证换税控发票处理>();
  w->默认类型文件 = dir.filePath("ZPDYPJLX.INI");
  w->Form_Load();
  w->resize(1280, 760);
  w->show();
  user::click(w->Command12);
  user::click(w->Command10);
  user::choose(w->Combo5, "01");

  QTreeWidget* t = w->TreeView2;
  ASSERT_EQ(t->topLevelItemCount(), 2);  // the building outside the scope is not listed
  QTreeWidgetItem* A = t->topLevelItem(0);
  QTreeWidgetItem* B = t->topLevelItem(1);
  EXPECT_EQ(A->data(0, Qt::UserRole).toString(), "L" + QString::number(a));
  EXPECT_EQ(B->data(0, Qt::UserRole).toString(), "L" + QString::number(b));
  auto children = [](const QTreeWidgetItem* n) {
    QStringList texts;
    for (int i = 0; i < n->childCount(); ++i) texts << n->child(i)->text(0);
    return texts;
  };
  ASSERT_EQ(children(A), QStringList({"履行中合同", "已中止合同"}));
  EXPECT_EQ(children(A->child(0)), QStringList({"HT1 丙公司 [已超期]", "HT2 丙公司"}));
  EXPECT_EQ(children(A->child(1)), QStringList({"2025年", "2024年"}));
  // A building without contracts keeps both groups, the second without years.
  ASSERT_EQ(children(B), QStringList({"履行中合同", "已中止合同"}));
  EXPECT_EQ(B->child(0)->childCount(), 0);
  EXPECT_EQ(B->child(1)->childCount(), 0);
  // Buildings, groups and contracts, and years show their own pictures.
  auto picture = [](const QTreeWidgetItem* n) { return n->icon(0).pixmap(16, 16).toImage(); };
  EXPECT_FALSE(A->icon(0).isNull());
  EXPECT_NE(picture(A), picture(A->child(0)));
  EXPECT_EQ(picture(A->child(0)->child(0)), picture(A->child(0)));
  EXPECT_FALSE(A->child(1)->child(0)->icon(0).isNull());
  EXPECT_NE(picture(A->child(1)->child(0)), picture(A->child(0)));

  QTreeWidgetItem* year = A->child(1)->child(0);
  user::clickNode(t, year);
  EXPECT_EQ(children(year), QStringList({"HT6 丙公司", "HT7 丙公司"}));  // no overdue mark here
  user::clickNode(t, year);
  EXPECT_EQ(year->childCount(), 2);  // read once
  EXPECT_FALSE(w->Command14->isEnabled());
  EXPECT_FALSE(year->isExpanded());  // its contracts show once the user opens it
  // From the keyboard: open the year, down to its first contract and Enter.
  user::press(Qt::Key_Right);
  user::press(Qt::Key_Down);
  user::press(Qt::Key_Return);
  EXPECT_EQ(w->Label1_35->text(), "HT6 丙公司");
  EXPECT_TRUE(w->Command14->isEnabled());
  user::clickNode(t, year->child(1));
  EXPECT_EQ(w->Label1_35->text(), "HT7 丙公司");
  EXPECT_EQ(w->Command14_Tag, "KHT7");
  EXPECT_TRUE(w->Command14->isEnabled());

  // The office picked again builds the tree afresh and drops the pending choice.
  user::choose(w->Combo5, "01");
  ASSERT_EQ(w->TreeView2->topLevelItemCount(), 2);
  EXPECT_EQ(w->TreeView2->topLevelItem(0)->child(1)->child(0)->childCount(), 0);
  EXPECT_EQ(w->Label1_35->text(), "请选择客户");
  EXPECT_FALSE(w->Command14->isEnabled());
}

// A line that stores no quantity leaves the new invoice's quantity cell
// empty; its amount stands, and quantity times net price makes no net
// amount and no tax.
TEST_F(ExchangeWindow, ALineWithoutQuantityShowsNoQuantity) {
  db().exec("UPDATE 票据开票数据 SET 数量 = NULL WHERE 入库单编号 = 'SJ1' AND 票据编号 = '0003'");
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0001", "0003"});
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 4), "1");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 1), "停车费");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 4), "");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 6), "218.00");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 15), "0.00");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 8), "0.00");
  EXPECT_EQ(w->Text7[5]->text(), "324.00");
}

// A red invoice's 合计 row carries the replaced invoice's own totals from
// the list, whatever its lines add up to.
TEST_F(ExchangeWindow, RedInvoiceTotalsAreTheListedInvoiceTotals) {
  db().exec("UPDATE 票据开票数据 SET 不含税金额 = 99.99 WHERE 入库单编号 = 'FP1' AND 票据编号 = '0001'");
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0001"});
  outcomes = {{issuedTag("0101")}, {QString()}};
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
      .expect(kPrinter, vbYes)
      .expect(redQuestion(1), vbYes)
      .expect("继续打印新换票的增值税发票！", vbOK, "系统提示")
      .expect("您取消了本次换票票据的打印！", vbOK, "系统提示");
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].firstLine.value(5), "-99.99");
  EXPECT_EQ(shown[0].totalRow.value(0), "合计");
  EXPECT_EQ(shown[0].totalRow.value(5), "-100.00");
  EXPECT_EQ(shown[0].totalRow.value(7), "-6.00");
  EXPECT_EQ(shown[0].total, "-106.00");
  // The new invoice's row is its own totals.
  EXPECT_EQ(shown[1].totalRow.value(5), "100.00");
  EXPECT_EQ(shown[1].totalRow.value(7), "6.00");
}

// A red invoice issued whose record fails stays with the window: the next
// confirmation records it instead of issuing a second one.
TEST_F(ExchangeWindow, RedInvoiceLeftUnrecordedIsRecordedNotIssuedAgain) {
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0001"});
  // The red invoice's number is taken by another workstation meanwhile.
  db().exec("UPDATE 票据 SET 开票日期 = '2026-01-05 09:00:00' WHERE 入库单编号 = 'FP1' AND 票据编号 = '0101'");
  outcomes = {{issuedTag("0101")}};
  {
    MsgBoxScript boxes;
    boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
        .expect(kPrinter, vbYes)
        .expect(redQuestion(1), vbYes)
        .expect("负票【FP1 0101】已开具，但负票记录没有保存！" + CRLF + "负票【FP1 0101】不是可用的空白票据，请重新选择！" +
                    CRLF + "再次【换票确定】时将先记录该负票，不会重复开具。",
                vbOK, "系统提示");
    w->Command5_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 退款原因 = '红冲 FP1 0001'"), 0);
  ASSERT_EQ(w->待记录负票.size(), 1u);
  EXPECT_EQ(w->panelText(6), "已开具未记录的负票：FP1 0101");

  db().exec("UPDATE 票据 SET 开票日期 = NULL WHERE 入库单编号 = 'FP1' AND 票据编号 = '0101'");
  shown.clear();
  outcomes = {{issuedTag("0102")}};
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
      .expect(kPrinter, vbYes)
      .expect("继续打印新换票的增值税发票！", vbOK, "系统提示");
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  ASSERT_EQ(shown.size(), 1u);  // only the new invoice went to the tax-control window
  EXPECT_EQ(shown[0].kind, "正数票开具");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 退款原因 = '红冲 FP1 0001' AND 票据编号 = '0101' AND 金额 = -106"), 1);
  EXPECT_EQ(cell("SELECT 对应调换票据编号 FROM 票据 WHERE 票据编号 = '0001'").toString(), "0102");
  EXPECT_TRUE(w->待记录负票.empty());
  EXPECT_TRUE(w->panelText(6).isEmpty());
}

TEST_F(ExchangeWindow, VoidedNewInvoiceStopsWithoutStamps) {
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0002"});
  outcomes = {{issuedTag("0101", "发票作废")}};
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
      .expect(kPrinter, vbYes)
      .expect("开始打印新换票的增值税发票！", vbOK)
      .expect("本次新换票据打印失败，请重新做【换票确定】操作！", vbOK, "系统提示");
  w->Command5_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(cell("SELECT 内换日期 FROM 票据 WHERE 票据编号 = '0002'").isNull());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0101'"), 0);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
}

// An unmarked row opens no red-invoice editor and its click stays on the
// mark column; unticking 不打印票据 empties the red book and number of every
// row but keeps the chosen number's key.
TEST_F(ExchangeWindow, RedEntryOfUnmarkedRowsAndUntickingTheNoPrintBox) {
  w->Check1->setChecked(true);
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0001", "0003"});
  w->MSFlexGrid2->setRow(2);  // the receipt: "否"
  w->MSFlexGrid2->setCol(9);
  w->MSFlexGrid2_Click();
  EXPECT_TRUE(w->Text8->isHidden());
  EXPECT_EQ(w->MSFlexGrid2->Col(), 7);
  w->MSFlexGrid2->setRow(1);
  w->MSFlexGrid2->setCol(8);
  w->MSFlexGrid2_Click();
  ASSERT_FALSE(w->Text8->isHidden());
  w->List2->setCurrentRow(0);
  w->List2_Click();
  w->MSFlexGrid2->setCol(9);
  w->MSFlexGrid2_Click();
  ASSERT_GE(w->List3->count(), 1);
  w->List3->setCurrentRow(0);
  w->List3_Click();
  const QString key = col(1, 10);
  ASSERT_FALSE(key.isEmpty());
  w->Check1->setChecked(false);
  EXPECT_EQ(col(1, 8), "");
  EXPECT_EQ(col(1, 9), "");
  EXPECT_EQ(col(1, 10), key);
  EXPECT_TRUE(w->Text8->isHidden());
  EXPECT_TRUE(w->Command9->isHidden());
}

// Not printed: the exchange asks for the new number when none is chosen,
// and refuses a red invoice on the very book and number of the new one;
// neither writes anything.
TEST_F(ExchangeWindow, AnUnprintedExchangeWantsItsNumberAndARedNumberOfItsOwn) {
  w->show();
  QApplication::processEvents();
  user::click(w->Check1);
  user::choose(w->Combo2, "04 增值税普通发票");
  list({"0001", "0003"});  // last month's invoice comes marked for a red invoice
  ASSERT_EQ(mark(1), ticked());
  ASSERT_TRUE(w->Text3->text().trimmed().isEmpty());
  {
    MsgBoxScript boxes;
    boxes.expect("确认要对列表中的票据换成一张票据？", vbYes).expect("请输入新发票的编号", vbOK, msgbox::applicationTitle());
    user::click(w->Command5);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  user::choose(w->Combo3, "FP1");
  ASSERT_EQ(w->Text3->text(), "0101");
  user::clickCell(w->MSFlexGrid2, 1, 8);
  user::click(w->Command8);
  user::clickRow(w->List2, 0);
  ASSERT_EQ(col(1, 8), "FP1");
  user::clickCell(w->MSFlexGrid2, 1, 9);
  user::click(w->Command9);
  ASSERT_GE(w->List3->count(), 1);
  ASSERT_EQ(w->List3->item(0)->text(), "0101");
  user::clickRow(w->List3, 0);
  ASSERT_EQ(col(1, 9), "0101");
  {
    MsgBoxScript boxes;
    boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
        .expect("您所选择的负票与新票据的编号一致，请核对！", vbOK, msgbox::applicationTitle());
    user::click(w->Command5);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'FP1' AND 票据编号 = '0101' AND 开票日期 IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 对应调换票据编号 IS NOT NULL OR 内换日期 IS NOT NULL"), 0);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_TRUE(w->Command5->isEnabled());
}

TEST_F(ExchangeWindow, UnprintedWithPickedRedNumbers) {
  w->Check1->setChecked(true);
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  ASSERT_GE(w->Combo3->findText("FP1"), 0);
  w->Combo3->setCurrentIndex(w->Combo3->findText("FP1"));
  EXPECT_EQ(w->Text3->text(), "0101");
  list({"0001", "0003"});
  {
    // a marked invoice without its red number is asked for
    MsgBoxScript boxes;
    boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
        .expect("请输入对应的退票负票代码及负票号码！", vbOK, "系统 提示");
    w->Command5_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_FALSE(w->Text8->isHidden());
    EXPECT_EQ(w->List2->count(), 1);
  }
  w->List2->setCurrentRow(0);
  w->List2_Click();
  EXPECT_EQ(col(1, 8), "FP1");
  w->MSFlexGrid2->setRow(1);
  w->MSFlexGrid2->setCol(9);
  w->MSFlexGrid2_Click();
  ASSERT_GE(w->List3->count(), 2);
  w->List3->setCurrentRow(1);  // 0102
  w->List3_Click();
  EXPECT_EQ(col(1, 9), "0102");
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes).expect(redQuestion(1), vbYes);
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0102' AND 退款原因 = '红冲 FP1 0001' AND 无需打印票据 = 1"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0101' AND 开票日期 IS NOT NULL AND 付款人 = '甲公司'"), 1);
  EXPECT_EQ(cell("SELECT 对应调换票据编号 FROM 票据 WHERE 票据编号 = '0001'").toString(), "0101");
  EXPECT_EQ(cell("SELECT 内换票据编号 FROM 票据 WHERE 票据编号 = '0003'").toString(), "0101");
  EXPECT_EQ(w->List1->count(), 2);  // 0103, 0104 stay free
}

TEST_F(ExchangeWindow, UnprintedCustomFormatGeneratesItsNumber) {
  w->Check1->setChecked(true);
  w->Combo2->setCurrentIndex(w->Combo2->findText("自编收据"));
  EXPECT_EQ(w->Combo3->currentText(), "ZB");
  EXPECT_FALSE(w->Combo3->isEnabled());
  EXPECT_EQ(w->Text3->text(), "<自动生成>");
  list({"0003"});
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes);
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  EXPECT_EQ(cell("SELECT 内换票据编号 FROM 票据 WHERE 票据编号 = '0003'").toString(), "00000001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZB' AND 票据编号 = '00000001' AND 流水号 IS NULL "
                  "AND 金额 = 218"),
            1);
  // The number box is emptied with the rest: the next exchange asks for a
  // number until the type is chosen again.
  EXPECT_TRUE(w->Text3->text().isEmpty());
  EXPECT_EQ(w->Combo3->currentText(), "ZB");
}

// The new invoice issued by the tax-control window itself, on the simulator.
// The number of a format without stock is filed before the red invoices: a
// confirmation stopped after it leaves the number filed and shown, and the
// next one files the number after it.
TEST_F(ExchangeWindow, UnprintedCustomFormatFilesItsNumberBeforeTheRedInvoice) {
  w->Check1->setChecked(true);
  w->Combo2->setCurrentIndex(w->Combo2->findText("自编收据"));
  list({"0001"});  // last month's invoice: marked for a red invoice
  // the red book and number typed into the list's editor
  for (const auto& [c, text] : {std::pair{8, "FP1"}, std::pair{9, "0104"}}) {
    w->MSFlexGrid2->setRow(1);
    w->MSFlexGrid2->setCol(c);
    w->MSFlexGrid2_Click();
    ASSERT_FALSE(w->Text8->isHidden());
    w->Text8->setText(text);
  }
  {
    MsgBoxScript boxes;
    boxes.expect("确认要对列表中的票据换成一张票据？", vbYes).expect(redQuestion(1), vbNo);
    w->Command5_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  }
  EXPECT_EQ(w->Text3->text(), "00000001");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZB' AND 票据编号 = '00000001' AND 开票日期 IS NULL"),
            1);
  EXPECT_TRUE(cell("SELECT 对应调换票据编号 FROM 票据 WHERE 票据编号 = '0001'").isNull());
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes).expect(redQuestion(1), vbYes);
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  EXPECT_EQ(cell("SELECT 对应调换票据编号 FROM 票据 WHERE 票据编号 = '0001'").toString(), "00000002");
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZB' AND 票据编号 = '00000002' AND 开票日期 IS NOT NULL "
            "AND 付款人 = '甲公司'"),
      1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZB' AND 票据编号 = '00000001' AND 开票日期 IS NULL"),
            1);
}

TEST_F(ExchangeWindow, IssuedThroughTheTaxControlWindowOnTheSimulator) {
  auto sim = std::make_shared<taxclient::SimulatedTaxClient>();
  taxclient::install(sim);
  db().exec("INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, 纳税人银行账号) "
            "VALUES ('kp.example.cn', '8001', '91440300QL', '晴廊物业', '总部地址', '总部银行')");
  db().exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 管理处代号, 税控钥匙标识, 税控钥匙密码, 营业地址及电话, "
            "开户银行及账号, 开票机器地点, 打印上边距, 打印左边距) VALUES ('D01', '商管一部', '01', '661100000001', '88888888', "
            "'深圳南山 0755-1', '招商银行 6225', '一楼前台', '3', NULL)");
  book("FP2", "04");
  blank("FP2", "00000001");
  w->显示税控窗口 = [this](frm百旺增值税发票打印* tax) {
    tax->查找窗口 = [this](const QString& name) -> QWidget* { return name == k内部凭证换票窗口 ? w.get() : nullptr; };
    tax->开票人配置路径 = dir.filePath("开票人配置.ini");
    tax->默认打印机 = [] { return QString("前台打印机"); };
    tax->Form_Activate();
    tax->Command2_Click();
  };
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0002"});
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
      .expect(kPrinter, vbYes)
      .expect("开始打印新换票的增值税发票！", vbOK)
      .expect("请检查打印机是否已连接，并且电源已打开！", vbOK)
      .expect("请检查当前打印的发票" + CRLF + "【代码：144031900111 ， 号码：00000001】" + CRLF +
                  "是否与打印机中的第一张发票号码一致？",
              vbYes)
      .expect("您确定要打印发票吗？", vbYes)
      .expect("请检查发票打印是否正确？" + CRLF + "如果正确，程序将继续做票据最终处理！" + CRLF +
                  "如果不正确，请选择【发票重打】或者【发票作废】操作！",
              vbYes);
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  ASSERT_EQ(sim->issued().size(), 1u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'FP2' AND 票据编号 = '00000001' AND 金额 = 106 "
                  "AND 付款人 = '甲公司'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'FP2' AND 不含税金额 = 100"), 1);
  EXPECT_EQ(cell("SELECT 内换票据编号 FROM 票据 WHERE 票据编号 = '0002'").toString(), "00000001");
}

// Without printing, a declined red invoice stops the exchange: the marked
// invoice is never stamped without its red invoice.
TEST_F(ExchangeWindow, DeclinedRedInvoiceStopsTheUnprintedExchange) {
  w->Check1->setChecked(true);
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  w->Combo3->setCurrentIndex(w->Combo3->findText("FP1"));
  list({"0001"});
  w->MSFlexGrid2->setTextMatrix(1, 8, "FP1");
  w->MSFlexGrid2->setTextMatrix(1, 9, "0104");  // typed, without its receipt id
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes).expect(redQuestion(1), vbNo);
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  EXPECT_TRUE(cell("SELECT 对应调换票据编号 FROM 票据 WHERE 票据编号 = '0001'").isNull());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL AND 票据编号 IN ('0101', '0104')"), 0);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);

  // a typed red number is found by its book and number
  MsgBoxScript again;
  again.expect("确认要对列表中的票据换成一张票据？", vbYes).expect(redQuestion(1), vbYes);
  w->Command5_Click();
  EXPECT_TRUE(again.done()) << again.texts().join("\n").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0104' AND 退款原因 = '红冲 FP1 0001'"), 1);
  EXPECT_EQ(cell("SELECT 对应调换票据编号 FROM 票据 WHERE 票据编号 = '0001'").toString(), "0101");
}

// A replaced line keeps its net unit price to ten decimals on record; the
// red invoice's line goes to the tax-control window with six.
TEST_F(ExchangeWindow, RedLineNetPriceGoesToTheTaxWindowWithSixDecimals) {
  db().exec("UPDATE 票据开票数据 SET 不含税单价 = 100.9523809524 WHERE 入库单编号 = 'FP1' AND 票据编号 = '0001'");
  w->Combo2->setCurrentIndex(typeIndex("04 增值税普通发票"));
  list({"0001"});
  outcomes = {{QString()}};
  w->show();
  QApplication::processEvents();
  MsgBoxScript boxes;
  boxes.expect("确认要对列表中的票据换成一张票据？", vbYes)
      .expect(kPrinter, vbYes)
      .expect(redQuestion(1), vbYes)
      .expect("您取消了负票打印操作！", vbOK, "系统提示");
  user::click(w->Command5);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("\n").toStdString();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].firstLine.value(3), "-1");
  EXPECT_EQ(shown[0].firstLine.value(4), "100.952381");
}
