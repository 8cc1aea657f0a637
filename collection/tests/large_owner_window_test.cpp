// 大业主收款处理 on a small office: the payer's list with its ticks and
// totals, the receipt line, the receipt type and number lists, and a
// collection confirmed on a number the cashier names or issued through the
// tax-control window (simulator), with what each road writes.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include "collection/large_owner_window.h"
#include "collection/tests/posting_fixture.h"
#include "common/authorised_offices.h"
#include "common/session.h"
#include "invoicing/invoicing.h"
#include "invoicing/tax_invoice_window.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "tests/support/user.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/taxclient/simulated_tax_client.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

const QString CRLF = "\r\n";
const QString kReminder = "【提醒】" + CRLF + "是否已经导出清单，如果没有导出，建议导出清单 " + CRLF + CRLF + "是否继续？";

class LargeOwnerWindow : public posting_fixture::PostingFixture {
 protected:
  // The list's months are this month and the next: a fixed day keeps them apart from a year end.
  FixedClock day_{QDate(2026, 3, 31)};
  void SetUp() override {
    PostingFixture::SetUp();
    collection::register_windows(registry);
    const QString now = Clock::today().toString("yyyyMM");
    const QString next = Clock::today().addMonths(1).toString("yyyyMM");
    due1 = row("合同编号", "HT1", "02", "202501", "1000");
    due2 = row("合同编号", "HT1", "02", "202502", "1200.5");
    due3 = row("合同编号", "HT1", "02", now, "800");
    later = row("合同编号", "HT1", "02", next, "700");
    row("合同编号", "HT1", "01", "202501", "5000");  // another item
    row("合同编号", "HT1", "02", "202503", "999", "paid");
  }
  void TearDown() override {
    delete w;
    w = nullptr;
    QFile::remove(settings::dataPath("ZPDYPJLX.INI"));
    PostingFixture::TearDown();
  }

  void open() {
    w = dynamic_cast<frm大业主收款处理*>(registry.get("frm大业主收款处理"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 860);
    w->Form_Load();
    w->show();
    w->Combo3->setCurrentIndex(w->Combo3->findText("01 ", Qt::MatchStartsWith));
    QApplication::processEvents();
  }
  // Step 1 for 星河公司's rows of 物业管理费.
  void list(bool onlyDue = false) {
    w->Command2_Click();
    w->Option3[0]->setChecked(true);
    w->Check1[0]->setChecked(true);
    w->Text2[0]->setText("星河");
    w->Text2[3]->setText("02 物业管理费");
    w->Check1[3]->setChecked(onlyDue);
    w->Command12_Click();
  }
  // Step 2 on the receipt type "03 收据" with number RK1 0001 named.
  void onNumber() {
    w->Command17_Click();
    w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
    w->Check6->setChecked(true);
    w->Combo5->setCurrentIndex(w->Combo5->findText("RK1", Qt::MatchStartsWith));
  }
  int gridRow(qint64 id) {
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
      if (w->MSFlexGrid1->TextMatrix(r, 12).toLongLong() == id) return r;
    return -1;
  }
  void click(int r) {
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1->setCol(3);
    w->MSFlexGrid1_Click();
  }
  void editAmount(const QString& text) {
    w->MSFlexGrid2->setRow(1);
    w->MSFlexGrid2->setCol(5);
    w->MSFlexGrid2_Click();
    w->Text4->setText(text);
    w->Text4_Enter();
  }
  QString paid(qint64 id) {
    Query q = t.db().query("SELECT 发票号码, 票据入库单编号, ZJ_JE, 收入 FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL",
                           {id});
    if (!q.next()) return "open";
    return q.text(0) + "/" + q.text(1) + "/" + Money::fromVariant(q.value(2)).toString2() + "/" + Money::fromVariant(q.value(3)).toString2();
  }

  WindowRegistry registry;
  frm大业主收款处理* w = nullptr;
  qint64 due1 = 0, due2 = 0, due3 = 0, later = 0;
};

TEST_F(LargeOwnerWindow, OpensWithoutOfficeAndChoosesOne) {
  w = dynamic_cast<frm大业主收款处理*>(registry.get("frm大业主收款处理"));
  ASSERT_NE(w, nullptr);
  w->Form_Load();
  EXPECT_EQ(w->Caption(), "大业主收款处理");
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command17->isEnabled());
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
  EXPECT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->currentText(), "现金");
  // Office 04 has no department: the buttons stay as they were.
  MsgBoxScript boxes;
  boxes.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
  w->Combo3->setCurrentIndex(w->Combo3->findText("04 ", Qt::MatchStartsWith));
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_TRUE(w->办理部门编号.isEmpty());
  w->Combo3->setCurrentIndex(w->Combo3->findText("01 ", Qt::MatchStartsWith));
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_EQ(w->办理部门编号, "D01");
  // The tree: categories with their items, the items' tax settings kept.
  QStringList nodes;
  for (QTreeWidgetItemIterator it(w->TreeView3); *it; ++it) nodes << (*it)->text(0);
  EXPECT_TRUE(nodes.contains("02 物业管理费"));
  ASSERT_FALSE(w->收费项目税控数组.empty());
  // Deposit items are offered too; a retired item is not; categories start collapsed.
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('Y9', '装修押金', '押金')");
  t.db().exec(
      "INSERT INTO SetupSFXM (DH, XM, 收费类别, 终止日期) VALUES ('Y8', '旧押金', '押金', '2020-01-01 00:00:00')");
  boxes.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
  w->Combo3->setCurrentIndex(w->Combo3->findText("04 ", Qt::MatchStartsWith));
  w->Combo3->setCurrentIndex(w->Combo3->findText("01 ", Qt::MatchStartsWith));
  EXPECT_TRUE(boxes.done());
  nodes.clear();
  for (QTreeWidgetItemIterator it(w->TreeView3); *it; ++it) nodes << (*it)->text(0);
  EXPECT_TRUE(nodes.contains("押金"));
  EXPECT_TRUE(nodes.contains("Y9 装修押金"));
  EXPECT_FALSE(nodes.contains("Y8 旧押金"));
  for (int i = 0; i < w->TreeView3->topLevelItemCount(); ++i)
    EXPECT_FALSE(w->TreeView3->topLevelItem(i)->isExpanded()) << w->TreeView3->topLevelItem(i)->text(0).toStdString();
  // Payee and drawer: the user's own name preselected among the department's staff.
  EXPECT_EQ(w->Combo7->count(), 2);
  EXPECT_EQ(w->Combo7->currentText(), "张明");
  EXPECT_EQ(w->Combo6->currentText(), "张明");
  // A staff read that fails is reported and keeps the names shown.
  t.db().exec("ALTER TABLE 员工档案 RENAME COLUMN 姓名 TO 姓名旧");
  boxes.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
  w->Combo3->setCurrentIndex(w->Combo3->findText("04 ", Qt::MatchStartsWith));
  boxes.expectStartingWith("", vbOK);
  w->Combo3->setCurrentIndex(w->Combo3->findText("01 ", Qt::MatchStartsWith));
  t.db().exec("ALTER TABLE 员工档案 RENAME COLUMN 姓名旧 TO 姓名");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->Combo7->count(), 2);
  EXPECT_EQ(w->Combo7->currentText(), "张明");
  EXPECT_EQ(w->Combo6->count(), 2);
}

// An office's department code is taken as it stands: one of blanks only is
// a department, and the office opens its steps without a message.
TEST_F(LargeOwnerWindow, ADepartmentCodeOfBlanksIsNotEmpty) {
  w = dynamic_cast<frm大业主收款处理*>(registry.get("frm大业主收款处理"));
  ASSERT_NE(w, nullptr);
  w->Form_Load();
  t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = '  ' WHERE GYD_DH = '04'");
  MsgBoxScript boxes;
  w->Combo3->setCurrentIndex(w->Combo3->findText("04 ", Qt::MatchStartsWith));
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->办理部门编号, "  ");
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Command17->isEnabled());
}

// Picking the office already chosen, from the list or by the locator, runs
// the choice again: the condition and buyer boxes are emptied.
TEST_F(LargeOwnerWindow, TheOfficeChosenAgainEmptiesTheBoxes) {
  open();
  const int at = w->Combo3->currentIndex();
  ASSERT_GE(at, 0);
  w->Text2[0]->setText("星河");
  w->Text5[0]->setText("星河公司");
  Q_EMIT w->Combo3->activated(at);
  EXPECT_TRUE(w->Text2[0]->text().isEmpty());
  EXPECT_TRUE(w->Text5[0]->text().isEmpty());
  w->Text2[0]->setText("星河");
  w->Text13->setText(w->Combo3->itemText(at).section(' ', 0, 0));
  w->Command27->click();
  EXPECT_EQ(w->Combo3->currentIndex(), at);
  EXPECT_TRUE(w->Text2[0]->text().isEmpty());
  // A change of office by the list runs the choice once.
  QApplication::processEvents();
  w->Text2[0]->setText("星河");
  MsgBoxScript boxes;
  boxes.expect("管理处对应的部门没有设置，请检查！", vbOK, "系统提示");
  const int other = w->Combo3->findText("04 ", Qt::MatchStartsWith);
  w->Combo3->setCurrentIndex(other);
  Q_EMIT w->Combo3->activated(other);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The item drop-down shows the item named in its box selected; after the
// tree is built anew, an item it does not hold leaves no node selected.
TEST_F(LargeOwnerWindow, TheItemDropDownSelectsTheItemNamed) {
  open();
  w->Command2->click();
  w->Text2[3]->setText("02 物业管理费");
  w->Command6->click();
  EXPECT_TRUE(w->TreeView3->isVisible());
  ASSERT_NE(w->TreeView3->currentItem(), nullptr);
  EXPECT_EQ(w->TreeView3->currentItem()->text(0), "02 物业管理费");
  w->Command6->click();
  EXPECT_FALSE(w->TreeView3->isVisible());
  Q_EMIT w->Combo3->activated(w->Combo3->currentIndex());  // the tree built anew
  w->Text2[3]->setText("Z9 不在列表");
  w->Command6->click();
  EXPECT_TRUE(w->TreeView3->isVisible());
  EXPECT_EQ(w->TreeView3->currentItem(), nullptr);
}

TEST_F(LargeOwnerWindow, ListTicksAndTotals) {
  open();
  MsgBoxScript boxes;
  w->Command2_Click();
  w->Text2[3]->clear();
  boxes.expect("请选择收费项目");
  w->Command12_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture3->isVisible());

  list(true);
  EXPECT_FALSE(w->Picture3->isVisible());
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 5);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 12).toLongLong(), due1);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 6), "1200.5");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "星河公司");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 8), "HT1");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(0, 8), "");  // shown, without a heading
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "物业管理费");
  // Only due rows ticked: next month's row is not.
  EXPECT_TRUE(w->已勾选(gridRow(due3)));
  EXPECT_FALSE(w->已勾选(gridRow(later)));
  EXPECT_EQ(w->Label1[9]->text(), "3700.50");
  EXPECT_EQ(w->Label1[2]->text(), "3000.50");
  // A click toggles the row and the ticked total; twice restores both.
  click(gridRow(due2));
  EXPECT_FALSE(w->已勾选(gridRow(due2)));
  EXPECT_EQ(w->Label1[2]->text(), "1800.00");
  click(gridRow(due2));
  EXPECT_EQ(w->Label1[2]->text(), "3000.50");
  EXPECT_EQ(w->Label1[9]->text(), "3700.50");
}

TEST_F(LargeOwnerWindow, ClosePicturesHideTheirPanelsAndKeepTheList) {
  open();
  w->Command2->click();
  ASSERT_TRUE(w->Picture3->isVisible());
  w->Image3->click();
  EXPECT_FALSE(w->Picture3->isVisible());
  list(true);
  w->Command17->click();
  ASSERT_TRUE(w->Picture4->isVisible());
  w->Image4->click();
  EXPECT_FALSE(w->Picture4->isVisible());
  EXPECT_TRUE(w->Image4->isFlat());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 5);
  EXPECT_EQ(w->Label1[2]->text(), "3000.50");
}

TEST_F(LargeOwnerWindow, ReceiptLineFollowsTheTickedTotalAndEdits) {
  open();
  MsgBoxScript boxes;
  boxes.expect("请先建立应收账清单", vbOK, "系统提示");
  w->Command17_Click();
  EXPECT_TRUE(boxes.done());
  list(true);
  click(gridRow(due2));  // 1800.00 ticked
  w->Command17_Click();
  EXPECT_TRUE(w->Picture4->isVisible());
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 0), "物业管理费");
  EXPECT_EQ(g->TextMatrix(1, 5), "1800.00");
  EXPECT_EQ(g->TextMatrix(1, 6), "0.06");
  EXPECT_EQ(g->TextMatrix(1, 7), "101.89");
  EXPECT_EQ(g->TextMatrix(1, 12), "304060");
  EXPECT_EQ(g->TextMatrix(1, 14), "1698.113208");
  EXPECT_EQ(g->TextMatrix(1, 15), "1698.11");
  EXPECT_EQ(w->Text1[1]->text(), "1800.00");
  EXPECT_EQ(w->Text1[3]->text(), "101.89");
  EXPECT_EQ(w->Text1[2]->text(), "1698.11");
  EXPECT_EQ(w->Text5[0]->text(), "星河公司");
  // 金额 edited: both price and amount take the text, VAT and totals follow.
  editAmount("2000");
  EXPECT_EQ(g->TextMatrix(1, 4), "2000");
  EXPECT_EQ(g->TextMatrix(1, 6), "0.06");
  EXPECT_EQ(g->TextMatrix(1, 7), "113.21");
  EXPECT_EQ(g->TextMatrix(1, 12), "304060");
  EXPECT_EQ(g->TextMatrix(1, 14), "1886.792453");
  EXPECT_EQ(g->TextMatrix(1, 15), "1886.79");
  EXPECT_EQ(w->Text1[2]->text(), "1886.79");
  // Not an amount: refused, the line unchanged.
  boxes.expect("只能输入金额", vbOK, "系统提示");
  editAmount("2千");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(g->TextMatrix(1, 5), "2000");
  // The cells keep the text as typed, blanks included.
  editAmount(" 2100 ");
  EXPECT_EQ(g->TextMatrix(1, 5), " 2100 ");
  EXPECT_EQ(g->TextMatrix(1, 4), " 2100 ");
  EXPECT_EQ(g->TextMatrix(1, 7), "118.87");
  EXPECT_EQ(w->Text1[1]->text(), "2100.00");
}

// The line editor opens over 摘要, 单价 and 金额 only, exactly over the cell
// and with its text; once opened over 摘要 it keeps its limit of 20
// characters for the other cells too. A click elsewhere hides it.
TEST_F(LargeOwnerWindow, TheLineEditorKeepsTheSummaryLimitOnceSet) {
  open();
  list(true);
  user::click(w->Command17);
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 2);
  const int unlimited = w->Text4->maxLength();
  auto clickCell = [&](int c) { user::clickCell(g, 1, c); };
  clickCell(4);
  ASSERT_TRUE(w->Text4->isVisibleTo(w));
  EXPECT_EQ(w->Text4->maxLength(), unlimited);
  EXPECT_EQ(w->Text4->text(), g->TextMatrix(1, 4));
  clickCell(0);  // not an editable cell
  EXPECT_FALSE(w->Text4->isVisibleTo(w));
  clickCell(1);
  ASSERT_TRUE(w->Text4->isVisibleTo(w));
  EXPECT_EQ(w->Text4->maxLength(), 20);
  clickCell(5);
  ASSERT_TRUE(w->Text4->isVisibleTo(w));
  EXPECT_EQ(w->Text4->maxLength(), 20);
  EXPECT_EQ(w->Text4->text(), g->TextMatrix(1, 5));
  EXPECT_EQ(w->Text4->geometry(), g->viewportCellRect(1, 5).translated(g->viewport()->mapTo(g, QPoint(0, 0))));
}

// 价税合计 takes typing; left holding no amount it is answered "只能输入金额"
// and emptied, whatever the answer, while an amount stays as typed.
TEST_F(LargeOwnerWindow, TheGrossTotalBoxTakesOnlyAnAmount) {
  open();
  list(true);
  click(gridRow(due2));
  user::click(w->Command17);
  ASSERT_TRUE(w->Picture4->isVisible());
  MsgBoxScript boxes;
  user::OnlyUser only;
  for (int answer : {vbYes, vbNo}) {
    user::type(w->Text1[1], "abc");
    boxes.expect("只能输入金额", answer, msgbox::applicationTitle());
    user::type(w->Text1[3], "1");
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w->Text1[1]->text(), "");
    ASSERT_FALSE(boxes.calls().empty());
    EXPECT_EQ(boxes.calls().back().buttons, vbYesNo | vbInformation);
  }
  user::type(w->Text1[1], "1800.5");
  user::type(w->Text1[3], "2");
  EXPECT_EQ(w->Text1[1]->text(), "1800.5");
  EXPECT_TRUE(boxes.done());
}

// The default type is the item named by the file's first field as written;
// without the file the first type is chosen.
TEST_F(LargeOwnerWindow, DefaultReceiptTypeIsNamedExactly) {
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '收款单', 'ZD', 0)");
  const QString path = settings::dataPath("ZPDYPJLX.INI");
  struct Case {
    const char* file;  // nullptr: no file
    const char* chosen;
  };
  for (const Case& c : std::vector<Case>{{nullptr, "03 收据"},
                                         {"ZD 收款单,1\r\n", "ZD 收款单"},
                                         {"不记录票据信息\r\n", "不记录票据信息"},
                                         {"zd 收款单", ""},
                                         {" 03 收据", ""},
                                         {"99 无此类型", ""}}) {
    if (c.file) ASSERT_TRUE(textfile::writeBytes(path, c.file));
    else QFile::remove(path);
    delete w;
    w = nullptr;
    open();
    EXPECT_EQ(w->Combo2->currentText(), QString::fromUtf8(c.chosen)) << (c.file ? c.file : "no file");
  }
}

// The book picked again from its list offers its numbers afresh, the first
// one chosen; the type picked again couples the no-print flag again.
TEST_F(LargeOwnerWindow, ABookOrTypePickedAgainRunsItsChoiceAgain) {
  t.db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK1', '0004')");
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D09', '库存单', 'KC', 1)");
  open();
  list(true);
  user::click(w->Command17);
  user::choose(w->Combo2, "03 收据");
  if (!w->Check6->isChecked()) user::click(w->Check6);
  user::choose(w->Combo5, "RK1");
  ASSERT_EQ(w->Combo8->count(), 2);
  EXPECT_EQ(w->Combo8->currentText(), "0001");
  user::choose(w->Combo8, "0004");
  user::choose(w->Combo5, "RK1");
  EXPECT_EQ(w->Combo8->currentText(), "0001");
  user::choose(w->Combo2, "KC 库存单");
  EXPECT_FALSE(w->Check6->isChecked());
  user::click(w->Check6);
  user::choose(w->Combo2, "KC 库存单");
  EXPECT_FALSE(w->Check6->isChecked());
}

TEST_F(LargeOwnerWindow, ReceiptTypesBooksAndNumbers) {
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '收款单', 'ZD', 0)");
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D09', '库存单', 'KC', 1)");
  // A format of the department whose stock flag is unset is neither kind: not offered.
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '无标志单', 'NL', NULL)");
  open();
  QStringList types;
  for (int i = 0; i < w->Combo2->count(); ++i) types << w->Combo2->itemText(i);
  EXPECT_EQ(types, QStringList({"03 收据", "KC 库存单", "ZD 收款单", "不记录票据信息"}));
  EXPECT_EQ(w->Combo2->currentIndex(), 0);
  w->Check6->setChecked(true);
  // Books of the department and those shared with it; written-off and returned ones not.
  QStringList books;
  for (int i = 0; i < w->Combo5->count(); ++i) books << w->Combo5->itemText(i);
  EXPECT_EQ(books, QStringList({"RK1 收据", "RK9 收据"}));
  w->Combo5->setCurrentIndex(0);
  ASSERT_EQ(w->Combo8->count(), 1);  // 0002 issued, 0003 voided
  EXPECT_EQ(w->Combo8->currentText(), "0001");
  // "不记录票据信息" locks the flag ticked and the lists.
  w->Combo2->setCurrentIndex(w->Combo2->count() - 1);
  EXPECT_TRUE(w->Check6->isChecked());
  EXPECT_FALSE(w->Check6->isEnabled());
  EXPECT_FALSE(w->Combo8->isEnabled());
  // A custom format unticks it; the dates go back to today, locked.
  w->DTPicker1->setDate(QDate(2026, 1, 3));
  w->Combo2->setCurrentIndex(w->Combo2->findText("ZD 收款单"));
  EXPECT_FALSE(w->Check6->isChecked());
  EXPECT_EQ(w->DTPicker1->date(), Clock::today());
  EXPECT_FALSE(w->DTPicker1->isEnabled());
  // Locating a number: found in a listed book, or the reminder.
  w->Combo2->setCurrentIndex(0);
  w->Check6->setChecked(true);
  w->Text10->setText(" 0001 ");
  w->Text10_Enter();
  EXPECT_EQ(w->Combo5->currentText(), "RK1 收据");
  EXPECT_EQ(w->Combo8->currentText(), "0001");
  MsgBoxScript boxes;
  boxes.expect("未找到匹配的票据本和票据，请核对！", vbOK, "提醒");
  w->Text10->setText("0002");
  w->Text10_Enter();
  EXPECT_TRUE(boxes.done());
}

// Locating a number in the book already chosen reads that book's free numbers
// again: a number issued meanwhile on another workstation is not found, and
// one added to the book meanwhile is.
TEST_F(LargeOwnerWindow, LocatingANumberInTheChosenBookReadsItsFreeNumbersAgain) {
  open();
  list(true);
  user::click(w->Command17);
  user::choose(w->Combo2, "03 收据");
  if (!w->Check6->isChecked()) user::click(w->Check6);
  user::choose(w->Combo5, "RK1");
  ASSERT_EQ(w->Combo8->count(), 1);
  ASSERT_EQ(w->Combo8->currentText(), "0001");
  t.db().exec("UPDATE 票据 SET 开票日期 = '2026-03-30 00:00:00' WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  number("RK1", "0005");
  {
    MsgBoxScript boxes;
    boxes.expect("未找到匹配的票据本和票据，请核对！", vbOK, "提醒");
    user::type(w->Text10, "0001");
    user::press(Qt::Key_Return);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Combo5->currentText(), "RK1 收据");
  ASSERT_EQ(w->Combo8->count(), 1);
  EXPECT_EQ(w->Combo8->currentText(), "0005");
  w->Combo8->setCurrentIndex(-1);
  MsgBoxScript none;
  user::type(w->Text10, "0005");
  user::press(Qt::Key_Return);
  EXPECT_TRUE(none.done());
  EXPECT_EQ(w->Combo8->currentText(), "0005");
}

// Each open handout of a book gives its entry: a book handed to the
// department twice is listed twice, and either entry offers its free numbers.
TEST_F(LargeOwnerWindow, ABookHandedOutTwiceIsListedTwice) {
  t.db().exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY2', 'D01')");
  t.db().exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY2', 'RK1')");
  open();
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  w->Check6->setChecked(true);
  QStringList books;
  for (int i = 0; i < w->Combo5->count(); ++i) books << w->Combo5->itemText(i);
  EXPECT_EQ(books, QStringList({"RK1 收据", "RK1 收据", "RK9 收据"}));
  w->Combo5->setCurrentIndex(1);
  ASSERT_EQ(w->Combo8->count(), 1);
  EXPECT_EQ(w->Combo8->currentText(), "0001");
}

TEST_F(LargeOwnerWindow, CollectionOnANamedNumberPostsTheTickedRows) {
  open();
  list(true);
  onNumber();
  MsgBoxScript boxes;
  w->Command1_Click();
  EXPECT_TRUE(w->Picture5->isVisible());
  EXPECT_TRUE(w->Option1[0]->isChecked());  // amounts agree
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_EQ(w->panelText(4), "岗位");
  boxes.expect(kReminder, vbYes).expect("您确定要无需打印发票吗？", vbYes).expect("收款记录处理完成！", vbOK, "系统提示");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // The fifth panel of the status bar is emptied once the collection is recorded.
  EXPECT_EQ(w->panelText(4), "");
  // 3000.50 at 6 %: the rows' net incomes add up to the line's 2830.66.
  EXPECT_EQ(paid(due1), "0001/RK1/1000.00/943.40");
  EXPECT_EQ(paid(due2), "0001/RK1/1200.50/1132.54");
  EXPECT_EQ(paid(due3), "0001/RK1/800.00/754.72");
  EXPECT_EQ(paid(later), "open");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 开票日期 IS NOT NULL "
                  "AND 金额 = 3000.5 AND 付款人 = '星河公司'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 项目 = '物业管理费'"), 1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_FALSE(w->Picture4->isVisible());
  EXPECT_EQ(w->Combo8->count(), 0);  // the used number left the list
}

// The buyer boxes go into the receipt as typed: only an empty box is NULL.
TEST_F(LargeOwnerWindow, BuyerBoxesAreRecordedAsTyped) {
  open();
  list(true);
  onNumber();
  w->Text5[1]->setText("  ");
  w->Text5[2]->setText(" 晴廊路88号 ");
  w->Text5[3]->clear();
  w->Text5[4]->setText("备注 ");
  // A long payer name is kept whole, up to the receipt's own column.
  const QString payer = QString(150, QChar(0x516C));
  w->Text5[0]->setText(payer);
  MsgBoxScript boxes;
  w->Command1->click();
  boxes.expect(kReminder, vbYes).expect("您确定要无需打印发票吗？", vbYes).expect("收款记录处理完成！", vbOK, "系统提示");
  w->Command7->click();
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q =
      t.db().query("SELECT 税号, 地址, 账号, 备注, 付款人 FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text(4), payer);
  EXPECT_EQ(q.text(0), "  ");
  EXPECT_EQ(q.text(1), " 晴廊路88号 ");
  EXPECT_TRUE(q.isNull("账号"));
  EXPECT_EQ(q.text(3), "备注 ");
}

// The two export labels write the list to the sheet 应收清单 and show the
// workbook, with no message; an empty list writes nothing; the next export
// offers the file chosen last.
TEST_F(LargeOwnerWindow, ExportLabelsWriteTheListAndShowTheWorkbook) {
  QTemporaryDir dir;
  const QString path = dir.filePath("清单.xlsx");
  QStringList shown, offered;
  QString filter;
  filedialog::setRunner([&](const filedialog::Request& r) {
    offered << r.folder;
    filter = r.filter;
    return path;
  });
  open();
  w->显示工作簿 = [&](const QString& f) { shown << f; };
  MsgBoxScript boxes;  // no box at all
  auto clickLabel = [&](int i) { sendClick(w->Label2[size_t(i)], w->Label2[size_t(i)]->rect().center()); };
  clickLabel(1);  // nothing listed yet
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(filter, "Excel2007 (*.XLSX);;Excel2003 (*.Xls)");
  list(true);
  click(gridRow(due2));  // untick one of the three due rows
  clickLabel(0);
  ASSERT_EQ(shown, QStringList{path});
  EXPECT_EQ(w->MSFlexGrid1->Row(), w->MSFlexGrid1->Rows() - 1);
  EXPECT_EQ(w->MSFlexGrid1->Col(), 1);
  auto months = [&] {
    office::SheetReader reader;
    QString error;
    EXPECT_TRUE(reader.open(path, &error)) << error.toStdString();
    QStringList m;
    const office::ReadSheet* s = reader.sheet("应收清单");
    if (!s || !s->usedRange()) return m;
    for (int r = 1; r <= s->usedRange()->lastRow; ++r) m << s->text(r, 3);
    return m;
  };
  const QString now = Clock::today().toString("yyyyMM");
  EXPECT_EQ(months(), (QStringList{"202501", now}));
  clickLabel(1);
  EXPECT_EQ(shown.size(), 2);
  // Every listed row, the unticked ones too.
  EXPECT_EQ(months(), (QStringList{"202501", "202502", now, Clock::today().addMonths(1).toString("yyyyMM")}));
  EXPECT_EQ(offered.value(2), path);  // the last file offered again
  EXPECT_TRUE(boxes.calls().empty());
  filedialog::setRunner(nullptr);
}

// After a posting the emptied list shows no totals: both read 0.00 until
// the next list, which shows its own.
TEST_F(LargeOwnerWindow, TotalsReadZeroOnceAPostingEmptiesTheList) {
  open();
  list(true);
  EXPECT_EQ(w->Label1[2]->text(), "3000.50");
  EXPECT_EQ(w->Label1[9]->text(), "3700.50");
  onNumber();
  auto press = [](QPushButton* b) {
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    b->click();
  };
  MsgBoxScript boxes;
  press(w->Command1);
  ASSERT_TRUE(w->Picture5->isVisible());
  boxes.expect(kReminder, vbYes).expect("您确定要无需打印发票吗？", vbYes).expect("收款记录处理完成！", vbOK, "系统提示");
  press(w->Command7);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(paid(due1), "0001/RK1/1000.00/943.40");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Label1[2]->text(), "0.00");
  EXPECT_EQ(w->Label1[9]->text(), "0.00");
  // The next list: only next month's row is left open, and not due.
  list(false);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->Label1[9]->text(), "700.00");
}

TEST_F(LargeOwnerWindow, OneAndAHalfPercentShowsTwoDecimalsButTaxesAtTheExactRate) {
  t.db().exec("UPDATE 税控盘收费项目设置 SET 税率 = 1.5 WHERE 管理处 = '01' AND DH = '02'");
  open();
  list(true);
  onNumber();
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 6), "0.02");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 7), "44.34");  // 3000.50 × 0.015 / 1.015
  MsgBoxScript boxes;
  w->Command1_Click();
  boxes.expect(kReminder, vbYes).expect("您确定要无需打印发票吗？", vbYes).expect("收款记录处理完成！", vbOK, "系统提示");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(paid(due1), "0001/RK1/1000.00/985.22");
  EXPECT_EQ(paid(due2), "0001/RK1/1200.50/1182.76");
  EXPECT_EQ(paid(due3), "0001/RK1/800.00/788.18");
}

TEST_F(LargeOwnerWindow, AutomaticMatchingSplitsTheBoundaryRowKeepingItsContract) {
  open();
  list(true);
  onNumber();
  editAmount("1500");
  MsgBoxScript boxes;
  w->Command1_Click();
  // The amounts differ: no option chosen, the list and the steps locked.
  for (QRadioButton* o : w->Option1) EXPECT_FALSE(o->isChecked());
  EXPECT_FALSE(w->Picture2->isEnabled());
  EXPECT_FALSE(w->Command17->isEnabled());
  boxes.expect(kReminder, vbYes).expect("请选择处理方式！", vbOK, "系统提示");
  w->Command7_Click();
  w->Option1[2]->setChecked(true);
  boxes.expect(kReminder, vbYes).expect("您确定要无需打印发票吗？", vbYes).expect("收款记录处理完成！", vbOK, "系统提示");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(paid(due1), "0001/RK1/1000.00/943.39");
  EXPECT_EQ(paid(due2), "0001/RK1/500.00/471.70");
  EXPECT_EQ(paid(due3), "open");
  // The remainder of the split row stays open under the same contract.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'HT1' AND ZJ_CNY = '202502' AND ZJ_JE = 700.5 "
                  "AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL"),
            1);
  EXPECT_TRUE(w->Picture2->isEnabled());
}

// The sub-options follow every click on an option, also on the one already
// chosen: under 所勾选应收按票据金额进行修正 they are enabled and unchosen again,
// under the other options disabled.
TEST_F(LargeOwnerWindow, ClickingAnOptionResetsTheSubOptions) {
  open();
  list(true);
  onNumber();
  editAmount("1500");
  w->Command1_Click();
  ASSERT_TRUE(w->Picture5->isVisible());
  for (QRadioButton* o : w->Option2) EXPECT_FALSE(o->isEnabled());
  w->Option1[1]->click();
  for (QRadioButton* o : w->Option2) EXPECT_TRUE(o->isEnabled());
  w->Option2[0]->click();
  ASSERT_TRUE(w->Option2[0]->isChecked());
  w->Option1[1]->click();
  EXPECT_TRUE(w->Option1[1]->isChecked());
  for (QRadioButton* o : w->Option2) {
    EXPECT_TRUE(o->isEnabled());
    EXPECT_FALSE(o->isChecked());
  }
  w->Option2[1]->click();
  w->Option1[0]->click();
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_FALSE(w->Option1[1]->isChecked());
  for (QRadioButton* o : w->Option2) EXPECT_FALSE(o->isEnabled());
  // 确定 goes by the row chosen: 局部调整 with the sub-option unchosen again.
  w->Option1[1]->click();
  bool chosen = false;
  EXPECT_EQ(w->当前处理方式(&chosen), collection::不符处理方式::局部调整);
  EXPECT_TRUE(chosen);
}

// An amount above the whole list cannot be matched: a plain box under the
// application's title, the panel stays open and nothing is written.
TEST_F(LargeOwnerWindow, AutomaticMatchingAboveTheListTotalRefuses) {
  open();
  list(true);
  onNumber();
  editAmount("3700.51");
  MsgBoxScript boxes;
  w->Command1_Click();
  w->Option1[2]->setChecked(true);
  boxes.expect(kReminder, vbYes)
      .expect("应收列表金额合计小于票据金额，\n可能列表条件中截止日期有误或\n您还没有生成应收账。\n暂时无法继续处理",
              vbOK, msgbox::applicationTitle());
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(w->Picture5->isVisible());
  EXPECT_EQ(paid(due1), "open");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
}

TEST_F(LargeOwnerWindow, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    QString meanwhile;  // what another workstation did after 收款确定
    QVariantList params;
    QString message;
  };
  const std::vector<Case> cases{
      {"number taken meanwhile",
       "UPDATE 票据 SET 开票日期 = '2026-01-09 00:00:00' WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'",
       {},
       "票据号码【0001】已被使用、作废或不存在，本次收款未记录，请重新选择票据号码！"},
      {"row collected meanwhile", "UPDATE WYZJ SET 发票号码 = 'X9', ZJ_SKRQ = '2026-01-09 00:00:00' WHERE ZJ_ID = ?",
       {due2},
       "所选应收中有已被收款或已变动的数据，本次收款未记录，请重新刷新应收列表！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete w;
    w = nullptr;
    t.db().exec("UPDATE WYZJ SET 发票号码 = NULL, ZJ_SKRQ = NULL WHERE ZJ_ID = ?", {due2});
    t.db().exec("UPDATE 票据 SET 开票日期 = NULL WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
    open();
    list(true);
    onNumber();
    w->Command1_Click();
    t.db().exec(c.meanwhile, c.params);
    MsgBoxScript boxes;
    boxes.expect(kReminder, vbYes).expect("您确定要无需打印发票吗？", vbYes).expect(c.message, vbOK, "系统提示");
    w->Command7_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(paid(due1), "open");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
    EXPECT_EQ(w->MSFlexGrid1->Rows(), 5);  // the list stays for another try
  }
}

TEST_F(LargeOwnerWindow, ClosedMonthAndNoNumberStopBeforeAnything) {
  open();
  list(true);
  onNumber();
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', ?)", {dbvalue::stored(Clock::today())});
  MsgBoxScript boxes;
  boxes.expect("该月已封帐,不能收款!", vbOK, "系统提示");
  w->Command1_Click();
  EXPECT_FALSE(w->Picture5->isVisible());
  t.db().exec("DELETE FROM 封帐");
  w->Combo8->setCurrentIndex(-1);
  w->Command1_Click();
  boxes.expect(kReminder, vbYes).expect("您确定要无需打印发票吗？", vbYes).expect("请选择票据编号！", vbOK, "系统提示");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Picture5->isVisible());
  EXPECT_TRUE(w->Picture4->isEnabled());
  EXPECT_EQ(paid(due1), "open");
}

// A database error of 收款确定, of the options' 确定 before an issue, and of
// the recording on a named number: the box gives the error's number and
// description under 系统提示, and nothing is written.
TEST_F(LargeOwnerWindow, DatabaseErrorsAreSaidByNumberAndDescription) {
  // SQLite names its errors by number; PostgreSQL's codes are not numbers,
  // and its box holds the description alone.
  const QString numbered = TestDatabase::postgres() ? QString() : QStringLiteral("错误代码：1 错误描述：");
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '收款单', 'ZD', 0)");
  open();
  list(true);
  onNumber();
  MsgBoxScript boxes;
  {
    表暂时不可读 gone(t.db(), "封帐");
    boxes.expectStartingWith(numbered, vbOK, "系统提示");
    w->Command1_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(boxes.texts().join("|").contains("封帐")) << boxes.texts().join("|").toStdString();
    EXPECT_FALSE(w->Picture5->isVisible());
  }

  // The check before the receipt is printed.
  w->Command1_Click();
  ASSERT_TRUE(w->Picture5->isVisible());
  w->Combo2->setCurrentIndex(w->Combo2->findText("ZD 收款单"));
  ASSERT_FALSE(w->Check6->isChecked());
  {
    表暂时不可读 gone(t.db(), "封帐");
    boxes.expect(kReminder, vbYes).expect("是否要开始打印票据？", vbYes).expectStartingWith(numbered, vbOK, "系统提示");
    w->Command7_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(w->Picture5->isVisible());
  }

  // The recording on a named number: the number stays offered.
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  w->Check6->setChecked(true);
  w->Combo5->setCurrentIndex(w->Combo5->findText("RK1", Qt::MatchStartsWith));
  {
    表暂时不可读 gone(t.db(), "票据开票数据");
    boxes.expect(kReminder, vbYes)
        .expect("您确定要无需打印发票吗？", vbYes)
        .expectStartingWith(numbered, vbOK, "系统提示");
    w->Command7_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(w->Combo8->currentText(), "0001");
  EXPECT_EQ(paid(due1), "open");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 开票日期 IS NULL"), 1);
}

// The recorded line takes the unit price of its cell and the amount of its
// own: a price typed with three decimals is stored so, beside the amount of
// two.
TEST_F(LargeOwnerWindow, TheLineIsRecordedWithThePriceAsTyped) {
  open();
  list(true);
  onNumber();
  w->MSFlexGrid2->setRow(1);
  w->MSFlexGrid2->setCol(4);
  w->MSFlexGrid2_Click();
  w->Text4->setText("1234.567");
  w->Text4_Enter();
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(1, 5), "1234.57");
  MsgBoxScript boxes;
  w->Command1_Click();
  w->Option1[1]->click();
  boxes.expect(kReminder, vbYes)
      .expect("您确定要无需打印发票吗？", vbYes)
      .expect("收款记录处理完成！", vbOK, "系统提示");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q = t.db().query(
      "SELECT 单价, 金额, 数量, 税额, 不含税单价, 不含税金额 FROM 票据开票数据 WHERE 入库单编号 = 'RK1' AND 票据编号 = "
      "'0001'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("单价"), *Money::parse("1234.567"));
  EXPECT_EQ(q.money("金额"), *Money::parse("1234.57"));
  EXPECT_EQ(q.money("数量"), Money::fromInt(1));
  // The net price is the typed price's, to six decimals, as the line showed it.
  EXPECT_EQ(q.money("税额"), *Money::parse("69.88"));
  EXPECT_EQ(QString::number(q.value("不含税单价").toDouble(), 'f', 6), "1164.685849");
  EXPECT_EQ(q.money("不含税金额"), *Money::parse("1164.69"));
}

// An amount typed with more decimals than two: the matching settles it, the
// line stores it, and the receipt's header takes its total as shown.
TEST_F(LargeOwnerWindow, ATypedAmountIsRecordedOnTheLineAndItsTotalOnTheReceipt) {
  open();
  list(true);
  onNumber();
  user::clickCell(w->MSFlexGrid2, 1, 5);
  user::type(w->Text4, "1500.005");
  user::press(Qt::Key_Return);
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(1, 5), "1500.005");
  ASSERT_EQ(w->Text1[1]->text(), "1500.01");
  MsgBoxScript boxes;
  user::click(w->Command1);
  user::click(w->Option1[1]);
  boxes.expect(kReminder, vbYes)
      .expect("您确定要无需打印发票吗？", vbYes)
      .expect("收款记录处理完成！", vbOK, "系统提示");
  user::click(w->Command7);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query line = t.db().query("SELECT 金额, 单价 FROM 票据开票数据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  ASSERT_TRUE(line.next());
  EXPECT_EQ(line.money("金额"), *Money::parse("1500.005"));
  EXPECT_EQ(line.money("单价"), *Money::parse("1500.005"));
  Query head = t.db().query("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  ASSERT_TRUE(head.next());
  EXPECT_EQ(head.money("金额"), *Money::parse("1500.01"));
  // The correction on the rows is taken to the fen: 3000.50 − 1500.50.
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 票据入库单编号 = 'RK1' AND 发票号码 = '0001'")),
            *Money::parse("1500.00"));
}

// ---- the tax-control road ----------------------------------------------------------------

class LargeOwnerTaxInvoice : public LargeOwnerWindow {
 protected:
  void SetUp() override {
    LargeOwnerWindow::SetUp();
    if (!windowRegistry().has(k百旺增值税发票打印窗口)) invoicing::register_windows(windowRegistry());
    sim = std::make_shared<taxclient::SimulatedTaxClient>();
    taxclient::install(sim);
    Database& db = t.db();
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('05', '增值税普通发票', 0)");
    book("ZP1", "05", "LY1", "D01", {}, {});
    for (const char* n : {"00000001", "00000002"}) number("ZP1", n);
    db.exec("INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称) "
            "VALUES ('kp.example.cn', '8001', '91440300QL', '晴廊物业')");
    db.exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 管理处代号, 税控钥匙标识, 税控钥匙密码, 营业地址及电话, "
            "开户银行及账号) VALUES ('D01', '商管一部', '01', '661100000001', '88888888', '晴廊路88号', '招商银行 6225')");
  }
  void TearDown() override {
    taxclient::install(nullptr);
    LargeOwnerWindow::TearDown();
  }
  void prepare() {
    open();
    list(true);
    w->Command17_Click();
    w->Combo2->setCurrentIndex(w->Combo2->findText("05 增值税普通发票"));
    w->Check6->setChecked(false);
    w->显示增值税发票窗口 = [this](ChildWindow* cw) {
      auto* tw = dynamic_cast<frm百旺增值税发票打印*>(cw);
      ASSERT_NE(tw, nullptr);
      handedOver = {tw->Text1[0]->text(), tw->Text1_Tag[0], tw->Text1[8]->text(), tw->MSFlexGrid3_Tag,
                    tw->MSFlexGrid2->TextMatrix(1, 0), tw->MSFlexGrid2->TextMatrix(1, 8),
                    tw->MSFlexGrid2->TextMatrix(6, 0), tw->MSFlexGrid2->TextMatrix(6, 5),
                    tw->MSFlexGrid2->TextMatrix(6, 7)};
      tw->查找窗口 = [this](const QString& name) -> QWidget* { return name == "frm大业主收款处理" ? w : nullptr; };
      QPointer<frm百旺增值税发票打印> alive(tw);
      tw->Form_Activate();
      if (drive) drive(tw);
      if (!alive.isNull()) alive->closeWindow();
    };
  }
  void confirmAndPrint(MsgBoxScript& boxes) {
    boxes.expect(kReminder, vbYes).expect("是否要开始打印票据？", vbYes);
    boxes.expect("请检查打印机是否已连接，并且电源已打开！")
        .expect("请检查当前打印的发票" + CRLF + "【代码：144031900111 ， 号码：00000001】" + CRLF +
                    "是否与打印机中的第一张发票号码一致？",
                vbYes)
        .expect("您确定要打印发票吗？", vbYes);
  }
  static QString printedRight() {
    return "请检查发票打印是否正确？" + CRLF + "如果正确，程序将继续做票据最终处理！" + CRLF +
           "如果不正确，请选择【发票重打】或者【发票作废】操作！";
  }

  std::shared_ptr<taxclient::SimulatedTaxClient> sim;
  QStringList handedOver;
  std::function<void(frm百旺增值税发票打印*)> drive;
};

TEST_F(LargeOwnerTaxInvoice, IssuedInvoiceIsRecordedAndPosted) {
  prepare();
  MsgBoxScript boxes;
  w->Command1_Click();
  confirmAndPrint(boxes);
  boxes.expect(printedRight(), vbYes);
  boxes.expect("本次大业主收费处理完成！", vbOK, "系统提示");
  drive = [](frm百旺增值税发票打印* tw) { tw->Command2_Click(); };
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // 3000.50 at 6 %: 169.84 tax, 2830.66 net.
  EXPECT_EQ(handedOver,
            QStringList({"增值税普通发票", "05", "3000.50", "01", "物业管理费", "304060", "合计", "2830.66", "169.84"}));
  ASSERT_EQ(sim->issued().size(), 1u);
  EXPECT_EQ(sim->issued()[0].buyerName, "星河公司");
  EXPECT_EQ(paid(due1), "00000001/ZP1/1000.00/943.40");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001' AND 开票日期 IS NOT NULL"), 1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Label1[2]->text(), "0.00");
  EXPECT_EQ(w->Label1[9]->text(), "0.00");
}

TEST_F(LargeOwnerTaxInvoice, CancelledOrVoidedIssueWritesNothing) {
  prepare();
  MsgBoxScript boxes;
  w->Command1_Click();
  boxes.expect(kReminder, vbYes).expect("是否要开始打印票据？", vbYes);
  drive = nullptr;  // closed without printing
  w->Command7_Click();
  EXPECT_TRUE(w->Picture5->isVisible());  // the options stay for another try
  EXPECT_EQ(paid(due1), "open");

  sim->setPrintingFails(true);
  const QString shownNo = "【代码：144031900111 ， 号码：00000001】";
  confirmAndPrint(boxes);
  boxes.expect("发票打印报文返回错误信息：" + CRLF + "【打印机未就绪，打印失败】" + CRLF + CRLF + "发票【00000001】打印失败！" +
               CRLF + "请选择【发票重打】或者【发票作废】操作！");
  boxes.expect("【发票作废】说明：" + CRLF + "发票作废是指在【发票打印】过程中出现卡纸等故障，" + CRLF +
                   "导致当前发票号码的纸质发票打印作废！" + CRLF + "这种情况下可以使用【发票作废】，否则使用【发票重打】！" + CRLF +
                   CRLF + "您确定要作废当前发票吗？",
               vbYes)
      .expect("当前已开具发票：" + CRLF + shownNo + CRLF + CRLF + "您确定要作废当前已开具的发票吗？", vbYes)
      .expect("当前已开具发票：" + CRLF + shownNo + "已作废成功！");
  boxes.expect("本次票据打印失败，请重新做【收款确定】操作！", vbOK, "系统提示");
  drive = [](frm百旺增值税发票打印* tw) {
    tw->Command2_Click();
    tw->Command8_Click();
  };
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Picture5->isVisible());
  EXPECT_TRUE(w->Command17->isEnabled());
  EXPECT_EQ(paid(due1), "open");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 5);
}

TEST_F(LargeOwnerTaxInvoice, RecordFailureAfterTheIssueKeepsTheInvoicePending) {
  prepare();
  MsgBoxScript boxes;
  w->Command1_Click();
  confirmAndPrint(boxes);
  boxes.expect(printedRight(), vbYes);
  boxes.expect("票据【ZP1，00000001】已开具，但收款记录没有保存！" + CRLF + "该月已封帐,不能收款！" + CRLF +
                   "请处理后按【重新入账】，或将该票据作废。",
               vbOK, "系统提示");
  // The month is closed while the invoice is being printed.
  drive = [this](frm百旺增值税发票打印* tw) {
    t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', ?)", {dbvalue::stored(Clock::today())});
    tw->Command2_Click();
  };
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(paid(due1), "open");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '00000001' AND 开票日期 IS NOT NULL"), 0);
  ASSERT_TRUE(w->待入账.has_value());
  EXPECT_FALSE(w->Label8->isHidden());
  EXPECT_TRUE(w->Label8->text().contains("00000001"));
  // Once the closing is lifted, the pending invoice is recorded as it was issued.
  t.db().exec("DELETE FROM 封帐");
  boxes.expect("收款记录处理完成！", vbOK, "系统提示");
  w->Command9->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(paid(due1), "00000001/ZP1/1000.00/943.40");
  EXPECT_FALSE(w->待入账.has_value());
  EXPECT_TRUE(w->Label8->isHidden());
}

TEST_F(LargeOwnerTaxInvoice, NumberTakenAfterTheIssueKeepsTheInvoicePending) {
  prepare();
  MsgBoxScript boxes;
  w->Command1_Click();
  confirmAndPrint(boxes);
  boxes.expect(printedRight(), vbYes);
  boxes.expect("票据【ZP1，00000001】已开具，但收款记录没有保存！" + CRLF +
                   "票据号码【00000001】已被使用、作废或不存在，本次收款未记录，请重新选择票据号码！" + CRLF +
                   "请处理后按【重新入账】，或将该票据作废。",
               vbOK, "系统提示");
  // Another workstation records a receipt on the same number meanwhile.
  drive = [this](frm百旺增值税发票打印* tw) {
    tw->Command2_Click();
    t.db().exec("UPDATE 票据 SET 开票日期 = ?, 付款人 = '别的付款人' WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'",
                {dbvalue::stored(Clock::today())});
  };
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(paid(due1), "open");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '00000001' AND 付款人 = '别的付款人'"), 1);
  ASSERT_TRUE(w->待入账.has_value());
  EXPECT_TRUE(w->Label8->text().contains("ZP1 00000001"));
}

// 收款确定 takes the payer's name as typed, and the buyer of a VAT type
// trimmed: each refusal names the empty box and gives it the focus, and the
// options stay closed. A name of blanks passes for a plain receipt.
TEST_F(LargeOwnerTaxInvoice, ConfirmTakesThePayerAsTypedAndAVatBuyerTrimmed) {
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('06', '增值税专用发票', 0)");
  book("ZZ1", "06", "LY1", "D01", {}, {});
  prepare();
  struct Case {
    const char* type;
    QStringList buyer;  // Text5(0) to Text5(3)
    const char* message;
    int focus;
  };
  const std::vector<Case> cases{
      {"03 收据", {"", "T", "A", "B"}, "请输入付款人名称！", 0},
      {"05 增值税普通发票", {"", "T", "A", "B"}, "请输入付款人名称！", 0},
      {"05 增值税普通发票", {"  ", "T", "A", "B"}, "增值税普通发票必须填写购货人名称！", 0},
      {"06 增值税专用发票", {" ", "T", "A", "B"}, "增值税专用发票必须填写购货人名称！", 0},
      {"06 增值税专用发票", {"星河公司", " ", "", ""}, "增值税专用发票必须填写购货人纳税识别号！", 1},
      {"06 增值税专用发票", {"星河公司", "T", "  ", ""}, "增值税专用发票必须填写购货人地址电话！", 2},
      {"06 增值税专用发票", {"星河公司", "T", "A", " "}, "增值税专用发票必须填写购货人银行及账号！", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.message);
    user::choose(w->Combo2, QString::fromUtf8(c.type));
    for (int i = 0; i < 4; ++i) user::type(w->Text5[size_t(i)], c.buyer[i]);
    ASSERT_EQ(w->Text5[0]->text(), c.buyer[0]);
    MsgBoxScript boxes;
    boxes.expect(QString::fromUtf8(c.message), vbOK, "系统提示");
    user::click(w->Command1);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_FALSE(w->Picture5->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text5[size_t(c.focus)]);
  }
  user::choose(w->Combo2, "03 收据");
  user::type(w->Text5[0], "  ");
  MsgBoxScript none;
  user::click(w->Command1);
  EXPECT_TRUE(none.done()) << none.texts().join("|").toStdString();
  EXPECT_TRUE(w->Picture5->isVisible());
}

// Printing goes only to the tax-control window for a VAT type, or to the
// receipt printer for a custom format of the handling department: any other
// type is refused after the questions, nothing is issued or written, and
// the options stay open.
TEST_F(LargeOwnerTaxInvoice, PrintingTakesOnlyAVatTypeOrACustomFormat) {
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D09', '库存单', 'KC', 1)");
  prepare();
  struct Case {
    const char* type;
    const char* message;
    QString title;
  };
  const std::vector<Case> cases{{"03 收据", "请选择增值税票据类型！", "系统提示"},
                                {"KC 库存单", "票据类型选择有误", msgbox::applicationTitle()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    user::choose(w->Combo2, QString::fromUtf8(c.type));
    if (w->Check6->isChecked()) user::click(w->Check6);
    ASSERT_FALSE(w->Check6->isChecked());
    user::click(w->Command1);
    ASSERT_TRUE(w->Picture5->isVisible());
    MsgBoxScript boxes;
    boxes.expect(kReminder, vbYes).expect("是否要开始打印票据？", vbYes).expect(QString::fromUtf8(c.message), vbOK, c.title);
    user::click(w->Command7);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(w->Picture5->isVisible());
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_TRUE(sim->issued().empty());
    EXPECT_EQ(paid(due1), "open");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
    user::click(w->Command8);
  }
}

}  // namespace

// The list's tick column shows the pictures of the two hidden holders in the
// top strip: due rows listed ticked show Image2's ticked box, next month's
// row Image1's empty box, and a click on that row's cell swaps it.
TEST_F(LargeOwnerWindow, TheTickColumnShowsThePicturesOfTheTwoHiddenHolders) {
  open();
  QWidget* strip = w->findChild<QWidget*>("Picture1(1)");
  ASSERT_NE(strip, nullptr);
  auto* empty = strip->findChild<QLabel*>("Image1");
  auto* ticked = strip->findChild<QLabel*>("Image2");
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(ticked, nullptr);
  EXPECT_TRUE(empty->isHidden());
  EXPECT_TRUE(ticked->isHidden());
  ASSERT_NE(empty->pixmap().cacheKey(), ticked->pixmap().cacheKey());
  list(true);
  const auto shows = [&](qint64 id) { return w->MSFlexGrid1->CellPicture(gridRow(id), 1).cacheKey(); };
  for (qint64 id : {due1, due2, due3}) EXPECT_EQ(shows(id), ticked->pixmap().cacheKey()) << id;
  EXPECT_EQ(shows(later), empty->pixmap().cacheKey());
  user::clickCell(w->MSFlexGrid1, gridRow(later), 3);
  EXPECT_EQ(shows(later), ticked->pixmap().cacheKey());
  EXPECT_EQ(w->Label1[2]->text(), "3700.50");
  user::clickCell(w->MSFlexGrid1, gridRow(due1), 3);
  EXPECT_EQ(shows(due1), empty->pixmap().cacheKey());
  EXPECT_EQ(w->Label1[2]->text(), "2700.50");
}

// The property-nature drop-down takes an entry as the list box's click has
// it: a click on an entry, the one already current as well, and a move by
// the arrow keys, each closing the list.
TEST_F(LargeOwnerWindow, ThePropertyNatureListTakesClicksAndArrowKeys) {
  t.db().exec("DELETE FROM FWXZK");
  t.db().exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('1', '商铺')");
  t.db().exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('2', '写字楼')");
  open();
  user::click(w->Command2);
  user::click(w->Command5);
  ASSERT_TRUE(w->List1->isVisible());
  ASSERT_EQ(w->List1->count(), 2);
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Text2[1]->text(), "1 商铺");
  EXPECT_FALSE(w->List1->isVisible());
  // The entry already current, clicked again.
  user::click(w->Command5);
  ASSERT_TRUE(w->List1->isVisible());
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Text2[1]->text(), "1 商铺");
  EXPECT_FALSE(w->List1->isVisible());
  // Into the list below its entries, then the arrow key down.
  user::click(w->Command5);
  ASSERT_TRUE(w->List1->isVisible());
  const QRect last = w->List1->visualItemRect(w->List1->item(1));
  ASSERT_LT(last.bottom() + 6, w->List1->viewport()->height());
  w->List1->setFocus(Qt::MouseFocusReason);  // the click gives the list the focus
  sendClick(w->List1->viewport(), QPoint(last.left() + 4, last.bottom() + 5));
  EXPECT_TRUE(w->List1->isVisible());
  EXPECT_EQ(w->Text2[1]->text(), "1 商铺");
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text2[1]->text(), "2 写字楼");
  EXPECT_FALSE(w->List1->isVisible());
}

// The office list and its locator as the cashier uses them: an office both
// the department's and granted is listed twice and either entry chooses it;
// the locator walks the matches, says "定位结束！" past the last one and
// starts again; a click into the keyword box clears it and restarts.
TEST_F(LargeOwnerWindow, TheOfficeListAndItsLocator) {
  t.db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'D01', '商管部', 'dede')");
  open();
  QList<int> centre;
  for (int i = 0; i < w->Combo3->count(); ++i)
    if (w->Combo3->itemText(i) == "01 晴廊中心") centre << i;
  ASSERT_EQ(centre.size(), 2);
  user::choose(w->Combo3, "08 ");
  EXPECT_EQ(w->办理部门编号, "D07");
  // The second entry of office 01 chooses it as the first does.
  QTreeWidgetItem* found = nullptr;
  user::type(w->Text13, "晴廊中心");
  user::click(w->Command27);
  EXPECT_EQ(w->Combo3->currentIndex(), centre[0]);
  EXPECT_EQ(w->Command27->text(), "下一个");
  user::choose(w->Combo3, "08 ");
  user::click(w->Command27);
  EXPECT_EQ(w->Combo3->currentIndex(), centre[1]);
  EXPECT_EQ(w->办理部门编号, "D01");
  EXPECT_TRUE(w->Command2->isEnabled());
  for (QTreeWidgetItemIterator it(w->TreeView3); *it; ++it)
    if ((*it)->text(0) == "02 物业管理费") found = *it;
  EXPECT_NE(found, nullptr);
  {
    MsgBoxScript boxes;
    boxes.expect("定位结束！", vbOK, "系统提示");
    user::click(w->Command27);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Command27->text(), "定位");
  EXPECT_EQ(w->Combo3->currentIndex(), centre[1]);
  user::click(w->Command27);
  EXPECT_EQ(w->Combo3->currentIndex(), centre[0]);
  // A click into the keyword box: emptied, and the search starts at the top.
  sendClick(w->Text13, w->Text13->rect().center());
  EXPECT_EQ(w->Text13->text(), "");
  EXPECT_EQ(w->Command27->text(), "定位");
  {
    MsgBoxScript boxes;
    boxes.expect("请输入项目关键字！", vbOK, "系统提示");
    user::click(w->Command27);
    EXPECT_TRUE(boxes.done());
  }
  user::type(w->Text13, "晴廊");
  user::click(w->Command27);
  EXPECT_EQ(w->Combo3->currentIndex(), 0);
}

// The condition pickers: a category node changes nothing, an item node fills
// the item box, closes the tree and sets the item's account; a day of the
// calendar gives its month.
TEST_F(LargeOwnerWindow, TheItemTreeAndTheMonthCalendar) {
  t.db().exec("UPDATE SetupSFXM SET 收费类别 = '租赁类' WHERE DH IN ('01', '02')");
  open();
  user::click(w->Command2);
  user::click(w->Command6);
  ASSERT_TRUE(w->TreeView3->isVisible());
  QTreeWidgetItem *category = nullptr, *item = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView3); *it; ++it) {
    if ((*it)->text(0) == "租赁类") category = *it;
    if ((*it)->text(0) == "02 物业管理费") item = *it;
  }
  ASSERT_NE(category, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->parent(), category);
  user::clickNode(w->TreeView3, category);
  EXPECT_TRUE(w->TreeView3->isVisible());
  EXPECT_EQ(w->Text2[3]->text(), "");
  EXPECT_EQ(w->当前项目对应科目, "");
  user::clickNode(w->TreeView3, item);
  EXPECT_FALSE(w->TreeView3->isVisible());
  EXPECT_EQ(w->Text2[3]->text(), "02 物业管理费");
  EXPECT_EQ(w->当前项目对应科目, "6002");
  // An item without tax settings for the office: rate 0, no tax codes.
  const collection::收费项目税控信息* power = nullptr;
  for (const auto& e : w->收费项目税控数组)
    if (e.DH == "04") power = &e;
  ASSERT_NE(power, nullptr);
  EXPECT_TRUE(power->税率.isZero());
  EXPECT_EQ(power->应税科目, "");
  EXPECT_EQ(power->税控商品编码, "");
  EXPECT_EQ(power->税控项目名称, "");

  user::click(w->Command4);
  ASSERT_TRUE(w->MonthView1->isVisible());
  w->MonthView1->setCurrentPage(2024, 3);
  QApplication::processEvents();
  auto* days = w->MonthView1->findChild<QTableView*>();
  ASSERT_NE(days, nullptr);
  // The cell of 17 March 2024 in the month's page.
  QModelIndex seventeenth;
  for (int r = 0; r < days->model()->rowCount() && !seventeenth.isValid(); ++r)
    for (int c = 0; c < days->model()->columnCount(); ++c) {
      const QModelIndex i = days->model()->index(r, c);
      if (days->model()->data(i).toString() == "17" && r > 1) {
        seventeenth = i;
        break;
      }
    }
  ASSERT_TRUE(seventeenth.isValid());
  sendClick(days->viewport(), days->visualRect(seventeenth).center());
  EXPECT_EQ(w->Text2[2]->text(), "202403");
  EXPECT_FALSE(w->MonthView1->isVisible());
}

// With the special-audit right every commercial office is listed once and
// the granted offices are not read.
TEST_F(LargeOwnerWindow, TheSpecialAuditRightListsEveryCommercialOfficeOnce) {
  t.db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'D01', '商管部', 'dede')");
  const bool before = 专项审核权限;
  专项审核权限 = true;
  授权管理处列表.assign(1, {});
  open();
  专项审核权限 = before;
  QStringList offices;
  for (int i = 0; i < w->Combo3->count(); ++i) offices << w->Combo3->itemText(i);
  EXPECT_EQ(offices, (QStringList{"01 晴廊中心", "02 晴廊广场", "04 晴廊工坊", "08 晴廊大厦"}));
  EXPECT_EQ(授权管理处上界(), 0);
}
