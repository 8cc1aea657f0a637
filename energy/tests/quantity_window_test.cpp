// The quantity window as a clerk uses it: office, item and month, quantities
// typed into the grid, saving, billing, deleting, and the list's header.
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "common/session.h"
#include "energy/energy.h"
#include "energy/quantity_window.h"
#include "energy/tests/quantity_fixture.h"
#include "output/excel_export_window.h"
#include "output/output.h"
#include "tests/support/export_dialog.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/pdf_output.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace energy;
namespace Q = 数量列;

namespace {

class QuantityWindow : public QuantityFixture {
 protected:
  void SetUp() override {
    QuantityFixture::SetUp();
    收费项目数组 = {{"电费", "04", 4}, {"水费", "05", 5}, {"代收电费附加", "10", 10}};
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm使用数量输入")) energy::register_windows(reg);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    收费项目数组.clear();
    QuantityFixture::TearDown();
  }
  frm使用数量输入* open() {
    auto* w = dynamic_cast<frm使用数量输入*>(windowRegistry().get("frm使用数量输入"));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
    w->Text1->setText("202403");
    w->Combo2->setCurrentIndex(w->Combo2->findText("05 水费"));
    return w;
  }
  void type(frm使用数量输入* w, const QString& text) {
    ASSERT_TRUE(w->Text2->isVisible());
    w->Text2->selectAll();
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, ch.unicode(), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w->Text2, &press);
    }
    w->Text2_Enter();
  }
};

}  // namespace

TEST_F(QuantityWindow, TypingSavingBillingAndDeleting) {
  MsgBoxScript boxes;
  frm使用数量输入* w = open();
  EXPECT_EQ(w->Caption(), "使用数量输入");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::合同编号), "HT-Q1");
  w->Option1[2]->setChecked(true);
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1->setCol(Q::使用数);
  w->MSFlexGrid1_Click();
  type(w, "2.5");
  // Along the row to the date, offered as today; the row is highlighted
  // from its first column. 分 gives three decimals.
  EXPECT_EQ(w->Text2->geometry(), w->MSFlexGrid1->viewportCellRect(1, Q::输入日期));
  EXPECT_EQ(w->MSFlexGrid1->Col(), 0);
  EXPECT_EQ(w->MSFlexGrid1->ColSel(), Q::条目ID);
  EXPECT_EQ(w->Text2->text(), Clock::today().toString("yyyy-MM-dd"));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::应收金额), "2.500");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::附加费), "0.250");
  w->Text2->setText("2024-03-20");
  w->Text2_Enter();
  // On to the next row's quantity; the precision 元 applies from now on.
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  EXPECT_EQ(w->Text2->geometry(), w->MSFlexGrid1->viewportCellRect(2, Q::使用数));
  w->Option1[0]->setChecked(true);
  type(w, "1");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, Q::应收金额), "3");
  EXPECT_EQ(w->Text2->text(), "2024-03-20");  // the last date typed
  w->Text2_Enter();
  EXPECT_FALSE(w->Text2->isVisible());  // the last row closes the editor
  saveScreenshot(w, "quantity_typed");

  // Typed, not saved: no entry to bill, and nothing said.
  w->Command4_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
  EXPECT_TRUE(w->MSFlexGrid1->TextMatrix(1, Q::单据生成).isEmpty());
  EXPECT_TRUE(w->Command4->isEnabled());

  boxes.expect("存盘成功！");
  w->Command1_Click();
  EXPECT_FALSE(w->MSFlexGrid1->TextMatrix(1, Q::条目ID).isEmpty());
  w->Command4_Click();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::单据生成), "√");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, Q::单据生成), "√");
  EXPECT_EQ(amount("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '05' AND 合同编号 = 'HT-Q1'"), "2.50");
  EXPECT_EQ(amount("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '05' AND 合同编号 = 'HT-Q2'"), "3.00");

  // A billed row disables 删除 on click; a paid one is refused anyway.
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1->setCol(Q::使用数);
  w->MSFlexGrid1_Click();
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_TRUE(w->Text2->isReadOnly());
  db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-03-28 00:00:00' WHERE 合同编号 = 'HT-Q1'");
  boxes.expect("确定要删除 晴廊咖啡 的数据吗？", vbYes, "警告");
  boxes.expect("已经收款，不能删除应收帐款和使用数量信息！", vbOK, "提醒");
  w->Command5_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息"), 2);
  EXPECT_FALSE(w->MSFlexGrid1->TextMatrix(1, Q::条目ID).isEmpty());

  w->MSFlexGrid1->setRow(2);
  boxes.expect("确定要删除 晴廊书店 的数据吗？", vbYes, "警告");
  w->Command5_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息 WHERE 合同编号 = 'HT-Q2'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'HT-Q2'"), 0);
  // The date, the price, the surcharge item, the mark and the key go; the
  // quantity and the amounts stay.
  for (int c : {Q::输入日期, Q::单价, Q::附加费项目, Q::单据生成, Q::条目ID})
    EXPECT_TRUE(w->MSFlexGrid1->TextMatrix(2, c).isEmpty()) << c;
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, Q::使用数), "1");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, Q::应收金额), "3");
}

TEST_F(QuantityWindow, ClosedMonthRefusesDeletionAndMonthButtonsRefill) {
  MsgBoxScript boxes;
  std::vector<数量行> rows = saved();
  frm使用数量输入* w = open();
  db.exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202403')");
  w->MSFlexGrid1->setRow(1);
  boxes.expect("该月已封帐,不能处理!", vbOK, "警告");
  w->Command5_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息"), 2);
  w->Command7_Click(1);
  EXPECT_EQ(w->Text1->text(), "202404");
  EXPECT_TRUE(w->MSFlexGrid1->TextMatrix(1, Q::条目ID).isEmpty());
  w->Command7_Click(0);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::条目ID), row(rows, "HT-Q1")[Q::条目ID]);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// A fill that lists no contract leaves the count it showed and adds its
// time to it.
TEST_F(QuantityWindow, AnEmptyFillAddsItsTimeToTheCountShown) {
  MsgBoxScript boxes;
  frm使用数量输入* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  const QString before = w->panelText(6);
  ASSERT_TRUE(before.startsWith("记录数2 耗时")) << before.toStdString();
  w->Text1->setText("209901");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w->Text1, &enter);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(w->panelText(6).startsWith(before + " 耗时")) << w->panelText(6).toStdString();
  EXPECT_TRUE(w->panelText(6).endsWith("秒"));
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// Choosing an office replaces the building list only once the buildings
// have been read: a read that fails keeps the list it showed.
TEST_F(QuantityWindow, AFailedBuildingReadKeepsTheBuildingList) {
  MsgBoxScript boxes;
  frm使用数量输入* w = open();
  // The grid: one heading row and the number column fixed.
  EXPECT_EQ(w->MSFlexGrid1->FixedRows(), 1);
  EXPECT_EQ(w->MSFlexGrid1->FixedCols(), 1);
  ASSERT_EQ(w->CbLou->count(), 2);
  const QString first = w->CbLou->itemText(0);
  db.exec("ALTER TABLE 楼表 RENAME TO 楼表_暂移");
  boxes.expectStartingWith(QString(), vbOK, 程序名());
  w->Combo1->setCurrentIndex(w->Combo1->findText("02 晴廊广场"));
  db.exec("ALTER TABLE 楼表_暂移 RENAME TO 楼表");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w->CbLou->count(), 2);
  EXPECT_EQ(w->CbLou->itemText(0), first);
  // Read again, the office's list replaces it (office 02 has no buildings).
  w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
  w->Combo1->setCurrentIndex(w->Combo1->findText("02 晴廊广场"));
  EXPECT_EQ(w->CbLou->count(), 0);
}

TEST(QuantityList, HeaderLine) {
  EXPECT_EQ(数量表抬头("01 东区", "10 水费", "A座", ""), "区域：01 东区项目：10 水费 楼域：A座月份：");
}

// The export offers all 13 columns ticked, the two hidden ones (contract and
// entry key) included at their width 0, and waits for its dialog.
TEST_F(QuantityWindow, ExportOffersEveryColumnTickedInAModalDialog) {
  if (!windowRegistry().has("frmToExcel")) output::register_windows(windowRegistry());
  frm使用数量输入* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Cols(), 13);
  ASSERT_TRUE(w->Command3->isEnabled());
  const 导出对话框所见 d = 打开导出对话框([&] { w->Command3->click(); });
  ASSERT_TRUE(d.seen);
  EXPECT_TRUE(d.modal);
  EXPECT_EQ(d.ticks, QStringList(13, "√"));
  QList<int> source;
  for (int c = 0; c < 13; ++c) source << w->MSFlexGrid1->ColWidth(c);
  EXPECT_EQ(d.widths, source);
  EXPECT_EQ(source.count(0), 2);
  // The sheet is named after the list, and the second heading line is the
  // header line of the selection.
  EXPECT_EQ(d.sheet, "使用数一览表");
  EXPECT_EQ(d.tag, "区域：" + w->Combo1->currentText() + "项目：" + w->Combo2->currentText() + " 楼域：" +
                       w->CbLou->currentText() + "月份：" + w->Text1->text());
}

// 打印 hands the list to the report printer under its title, with data rows
// and without them alike; nothing is refused first.
TEST_F(QuantityWindow, PrintingHandsTheListToThePrinterWithOrWithoutRows) {
  MsgBoxScript boxes;
  QTemporaryDir dir;
  {
    auto* w = dynamic_cast<frm使用数量输入*>(windowRegistry().get("frm使用数量输入"));
    ASSERT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    ASSERT_EQ(w->MSFlexGrid1->Rows(), 1);
    PdfWithoutPrinter pdf(dir.filePath("空.pdf"));
    user::click(w->Command2);
    ASSERT_EQ(pdf.asked.size(), 1u);
    EXPECT_TRUE(pdf.asked[0].title.endsWith("使用数一览表")) << pdf.asked[0].title.toStdString();
    EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  }
  frm使用数量输入* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  PdfWithoutPrinter pdf(dir.filePath("使用数.pdf"));
  user::click(w->Command2);
  ASSERT_EQ(pdf.asked.size(), 1u);
  const QByteArray bytes = pdf.written();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(pdfPageCount(bytes), 1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);  // the grid is left as it was
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// Enter writes the quantity as typed; the amount takes the number it
// begins with.
TEST_F(QuantityWindow, EnterWritesTheQuantityAsTyped) {
  MsgBoxScript boxes;
  frm使用数量输入* w = open();
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1->setCol(Q::使用数);
  w->MSFlexGrid1_Click();
  type(w, "2.5-");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::使用数), "2.5-");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::应收金额), "2.5");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// 存盘 leaves the cell editor where it is: a date offered and not yet
// confirmed is not saved, and Enter after the save still writes it.
TEST_F(QuantityWindow, SavingLeavesTheEditorOpen) {
  MsgBoxScript boxes;
  frm使用数量输入* w = open();
  w->resize(1000, 560);
  QApplication::processEvents();
  user::clickCell(w->MSFlexGrid1, 1, Q::使用数);
  user::typeKeys("5");
  user::press(Qt::Key_Return);
  ASSERT_TRUE(w->Text2->isVisible());
  ASSERT_TRUE(w->MSFlexGrid1->TextMatrix(1, Q::输入日期).isEmpty());
  boxes.expect("存盘成功！");
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息"), 0);  // no date yet: nothing to store
  EXPECT_TRUE(w->Text2->isVisible());
  EXPECT_TRUE(w->MSFlexGrid1->TextMatrix(1, Q::条目ID).isEmpty());
  w->Text2->setFocus();  // back into the editor
  user::press(Qt::Key_Return);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::输入日期), Clock::today().toString("yyyy-MM-dd"));
}

// An empty date cell offers the last date typed, or today's: a stored date
// the editor merely showed on the way along the rows is not typed.
TEST_F(QuantityWindow, AnEmptyDateOffersTheLastDateTypedNotOneShown) {
  saved();
  db.exec("UPDATE 使用数量信息 SET 输入日期 = NULL WHERE 合同编号 = 'HT-Q2'");
  MsgBoxScript boxes;
  frm使用数量输入* w = open();
  w->resize(1000, 560);
  QApplication::processEvents();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::输入日期), "2024-03-20");
  ASSERT_TRUE(w->MSFlexGrid1->TextMatrix(2, Q::输入日期).isEmpty());
  const QString today = Clock::today().toString("yyyy-MM-dd");
  ASSERT_NE(today, "2024-03-20");
  user::clickCell(w->MSFlexGrid1, 1, Q::使用数);
  user::press(Qt::Key_Return);
  EXPECT_EQ(w->Text2->text(), "2024-03-20");  // the row's own date
  user::press(Qt::Key_Return);
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  user::press(Qt::Key_Return);
  EXPECT_EQ(w->Text2->text(), today);  // nothing typed yet
  // A date typed is offered next.
  user::typeKeys("2024/3/25");
  user::press(Qt::Key_Return);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, Q::输入日期), "2024-03-25");
  EXPECT_FALSE(w->Text2->isVisible());
  w->MSFlexGrid1->setTextMatrix(2, Q::输入日期, QString());
  user::clickCell(w->MSFlexGrid1, 2, Q::输入日期);
  EXPECT_EQ(w->Text2->text(), "2024-03-25");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// Billing a grid with no entry to bill, as the window opens with no item
// chosen: nothing is refused or written, and the run ends done.
TEST_F(QuantityWindow, BillingAnEmptyGridEndsDoneWithoutABox) {
  MsgBoxScript boxes;
  auto* w = dynamic_cast<frm使用数量输入*>(windowRegistry().get("frm使用数量输入"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  ASSERT_EQ(w->Combo2->currentIndex(), -1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 1);
  w->setPanelText(6, "记录数0");
  user::click(w->Command4);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->panelText(6), "生成单据完成");
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
}

// The month is the month box's text as it stands: with a blank typed after
// it, the month's stored entries are not the ones listed, and the save
// stores nothing under it.
TEST_F(QuantityWindow, TheMonthIsTheBoxsTextAsTyped) {
  saved("40", "3");
  MsgBoxScript boxes;
  frm使用数量输入* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  ASSERT_FALSE(w->MSFlexGrid1->TextMatrix(1, Q::条目ID).isEmpty());
  user::type(w->Text1, "202403 ");
  user::press(Qt::Key_Return);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  for (int r = 1; r < 3; ++r) {
    EXPECT_TRUE(w->MSFlexGrid1->TextMatrix(r, Q::条目ID).isEmpty()) << r;
    EXPECT_TRUE(w->MSFlexGrid1->TextMatrix(r, Q::使用数).isEmpty()) << r;
  }
  user::clickCell(w->MSFlexGrid1, 1, Q::使用数);
  user::typeKeys("5");
  user::press(Qt::Key_Return);
  user::press(Qt::Key_Return);  // the date offered
  ASSERT_FALSE(w->MSFlexGrid1->TextMatrix(1, Q::应收金额).isEmpty());
  boxes.expect("请选择区域、数量项目并输入正确的年月（yyyymm）！");
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 使用数量信息"), 2);
  EXPECT_EQ(amount("SELECT 数量 FROM 使用数量信息 WHERE 合同编号 = 'HT-Q1'"), "40.00");
}

// Delete and Tab type no character: the key filter lets them be, so
// Delete edits the quantity and Tab leaves the editor, without a message.
TEST_F(QuantityWindow, DeleteAndTabAreNoTypedKeysForTheFilter) {
  MsgBoxScript boxes;
  frm使用数量输入* w = open();
  user::clickCell(w->MSFlexGrid1, 1, Q::使用数);
  ASSERT_TRUE(w->Text2->isVisible());
  user::typeKeys("125");
  user::press(Qt::Key_Left);
  user::press(Qt::Key_Left);
  user::press(Qt::Key_Delete, QString(QChar(0x7f)));  // the text a keyboard's Delete carries
  EXPECT_EQ(w->Text2->text(), "15");
  user::press(Qt::Key_Tab, "\t");
  EXPECT_NE(QApplication::focusWidget(), w->Text2);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// The editor offers its whole text to be typed over whenever it gets the
// focus back by the keyboard; a click into it places the cursor.
TEST_F(QuantityWindow, TheEditorSelectsItsTextWhenTheFocusComesBack) {
  MsgBoxScript boxes;
  frm使用数量输入* w = open();
  user::clickCell(w->MSFlexGrid1, 1, Q::使用数);
  ASSERT_TRUE(w->Text2->isVisible());
  user::typeKeys("125");
  ASSERT_EQ(w->Text2->selectedText(), "");
  user::press(Qt::Key_Tab, "\t");
  ASSERT_NE(QApplication::focusWidget(), w->Text2);
  user::press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), w->Text2);
  EXPECT_EQ(w->Text2->selectedText(), "125");
  user::typeKeys("7");
  user::press(Qt::Key_Return);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, Q::使用数), "7");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// The grid follows the window: 60 twips narrower, and down to 650 twips above
// the bottom of the window's inner area, the status bar included.
TEST_F(QuantityWindow, TheGridFollowsTheWindowsSize) {
  frm使用数量输入* w = open();
  for (const QSize size : {QSize(1100, 640), QSize(1300, 760)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    QApplication::processEvents();
    const int inner = w->body()->height() + w->statusBar()->height();
    EXPECT_EQ(w->MSFlexGrid1->width(), w->body()->width() - 4);
    EXPECT_EQ(w->MSFlexGrid1->y() + w->MSFlexGrid1->height(), inner - 650 / 15);
    // Every button stays above the grid, where the user can reach it.
    EXPECT_LE(w->Command6->mapTo(w->body(), QPoint(0, w->Command6->height())).y(), w->MSFlexGrid1->y());
  }
  saveScreenshot(w, "quantity_window_sized");
}
