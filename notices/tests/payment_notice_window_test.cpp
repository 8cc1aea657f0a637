// The payment-notice window on a small office: loading, the contract tree
// with its due rule and ticks, generation (also with 本月应打印客户 unticked
// before any ticked filter), the list, deletion, parking mode and the
// missing-receivables panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "notices/notices.h"
#include "notices/payment_notice_window.h"
#include "notices/tests/payment_notice_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace notices;
using payment_notice_fixture::expectListAtHeadingWidths;
using payment_notice_fixture::NoticeFixture;

namespace {

class NoticeWindow : public NoticeFixture {
 protected:
  void SetUp() override {
    NoticeFixture::SetUp();
    contract("C1", "甲公司", {室A1}, "2005-01-31");  // overdue
    contract("C2", "乙公司", {室A2, 室B1});         // two buildings
    contract("C3", "丙公司", {室A2}, "2030-12-31", "2005-10-01");
    segment("C1", "01", "2005-01-01", "2006-12-31", "200511", 3);
    segment("C2", "01", "2005-01-01", "2006-12-31", "", 1);
    segment("C3", "01", "2005-01-01", "2006-12-31", "200512", 12);  // due in December only
    row("C1", "01", "200511", "100");
    row("C1", "01", "200512", "100");
    row("C2", "01", "200511", "300");
    row("C3", "01", "200511", "70");
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(k通知单打印窗口)) register_windows(reg);
    w = dynamic_cast<frm付款通知单打印*>(reg.get(k通知单打印窗口));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    NoticeFixture::TearDown();
  }
  void choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
  }
  void ready(const QString& month = "200511") {
    choose(w->Combo2, "01 晴廊中心");
    choose(w->Combo1, "租赁通知单");
    w->Text5[0]->setText(month);
  }
  QStringList keys(const 通知树& tree) {
    QStringList out;
    for (int p = 1; p <= tree.count(); ++p) out << 通知树::key(tree.node(p));
    return out;
  }
  void tick(const QString& key) {
    QTreeWidgetItem* n = w->tree1_.find(key);
    ASSERT_NE(n, nullptr) << key.toStdString();
    n->setCheckState(0, Qt::Checked);
  }
  void generate(MsgBoxScript& boxes) {
    boxes.expect("您确定要生成付款通知单吗？", vbYes, "系统提示");
    boxes.expect("付款通知单生成完毕！", vbOK, "系统提示");
    w->Command2_Click();
  }

  frm付款通知单打印* w = nullptr;
};

TEST_F(NoticeWindow, LoadsTheDepartmentsOfficesAndFormats) {
  EXPECT_EQ(w->Caption(), "付费通知单打印");
  EXPECT_EQ(w->Combo2->count(), 1);
  EXPECT_EQ(w->Combo1->itemText(0), "能耗费通知单");  // highest ID first
  EXPECT_EQ(w->Combo1->itemData(0).toInt(), 1);
  EXPECT_EQ(w->Combo1->itemData(1).toInt(), 0);
  EXPECT_EQ(w->Text5[0]->text(), Clock::today().toString("yyyyMM"));
  EXPECT_FALSE(w->Option1[1]->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command10->isEnabled());
  EXPECT_TRUE(w->Check2->isChecked());
  EXPECT_EQ(w->楼域范围列表, QString("%1,%2").arg(楼A).arg(楼B));
  // Panels 3 and 4: the seconds the loading took, as numbers.
  for (int panel : {2, 3}) {
    bool number = false;
    w->panelText(panel).toDouble(&number);
    EXPECT_TRUE(number) << w->panelText(panel).toStdString();
  }
  ready();
  EXPECT_EQ(w->收款银行, "工行");
  EXPECT_EQ(w->Combo3->count(), 2);
  EXPECT_EQ(w->Combo3->itemText(0), "晴廊路88号A座");
  EXPECT_EQ(w->List1->count(), 3);
  EXPECT_EQ(w->List1->item(0)->text(), "01 租金");
}

// In the work area the window's frame carries no control box: no system
// menu and no title-bar buttons; 退出 is the way out.
TEST_F(NoticeWindow, OpensWithoutAControlBox) {
  QMdiArea area;
  area.resize(1200, 800);
  auto* own = new frm付款通知单打印;
  QMdiSubWindow* sub = area.addSubWindow(own);
  ASSERT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);  // what the work area gives a window
  own->Form_Load();
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinMaxButtonsHint);
}

// The window's areas follow its size by the resize rules: the preview area
// 60 twips right of the tab strip and 45 short of the right edge, the panels
// 45 twips above the tab strip's bottom, the item frame 45 above its panel's
// bottom with the tree ending 60 above the frame, the notice list 30 above
// its panel's bottom.
TEST_F(NoticeWindow, ResizeKeepsTheAreasAtTheirDistances) {
  for (const QSize size : {QSize(1400, 800), QSize(1100, 700)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    w->TabStrip1->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* body = w->body();
    const QRect strip(w->TabStrip1->mapTo(body, QPoint(0, 0)), w->TabStrip1->size());
    EXPECT_EQ(w->PicBOX->x() - (strip.x() + strip.width()), 4);
    EXPECT_EQ(body->width() - (w->PicBOX->x() + w->PicBOX->width()), 3);
    const QWidget* pane = w->findChild<QWidget*>("LeftPane");
    ASSERT_NE(pane, nullptr);
    const QPoint panel = w->Picture1->mapTo(const_cast<QWidget*>(pane), QPoint(0, 0));
    EXPECT_EQ(pane->height() - (panel.y() + w->Picture1->height()), 3);
    EXPECT_EQ(w->Picture1->height() - (w->Frame1->y() + w->Frame1->height()), 3);
    EXPECT_EQ(w->Frame1->y() - (w->TreeView1->y() + w->TreeView1->height()), 4);
    w->TabStrip1->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(w->Picture3->height() - (w->MSFlexGrid1->y() + w->MSFlexGrid1->height()), 2);
    // The panel keeps its width whatever the window's.
    EXPECT_EQ(pane->width(), 5145 / 15 + 8);
  }
}

TEST_F(NoticeWindow, FilterBuildsTheTreeOfDueContracts) {
  MsgBoxScript boxes;
  ready();
  w->Command4_Click();
  // C3 is not due in November: with the box ticked it has no node.
  const QString A = QString::number(楼A), B = QString::number(楼B);
  EXPECT_EQ(keys(w->tree1_), (QStringList{"L" + A, "L" + A + " LX", "HC1@" + A, "HC2@" + A, "Z" + A + " ZZ",
                                          "L" + B, "L" + B + " LX", "HC2@" + B, "Z" + B + " ZZ"}));
  EXPECT_TRUE(w->tree1_.find("HC1@" + A)->text(0).endsWith(" [已超期]"));
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Command10->isEnabled());
  EXPECT_EQ(w->TabStrip1->currentIndex(), 1);  // no notice yet: the tree is shown
  // Unticked: every contract with open rows, C3 under 已中止合同.
  w->Check2->setChecked(false);
  w->Command4_Click();
  EXPECT_NE(w->tree1_.find("HC3@" + A), nullptr);
  EXPECT_EQ(w->tree1_.find("HC3@" + A)->parent()->text(0), "已中止合同");
  // Ticking the building ticks its in-force group, its contracts and the
  // terminated group node, not the terminated contracts.
  w->tree1_.find("L" + A)->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(通知树::ticked(w->tree1_.find("HC1@" + A)));
  EXPECT_TRUE(通知树::ticked(w->tree1_.find("Z" + A + " ZZ")));
  EXPECT_FALSE(通知树::ticked(w->tree1_.find("HC3@" + A)));
  EXPECT_TRUE(boxes.done());
}

TEST_F(NoticeWindow, TreesOfferPayersByTheirRowsPaymentDateAlone) {
  // A contract whose only row of the month is settled, and a registration
  // whose only row is adjusted: neither is paid nor on a notice, so both
  // are offered; a paid row offers nothing.
  contract("C4", "丁公司", {室B1});
  contract("C5", "戊公司", {室B1});
  t.db().exec("UPDATE WYZJ SET ZJ_JZRQ = '2005-11-30 00:00:00' WHERE ZJ_ID = ?", {row("C4", "01", "200511", "40")});
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2005-11-30 00:00:00' WHERE ZJ_ID = ?", {row("C5", "01", "200511", "40")});
  MsgBoxScript boxes;
  ready();
  user::click(w->Check2);
  ASSERT_FALSE(w->Check2->isChecked());
  user::click(w->Command4);
  const QString B = QString::number(楼B);
  EXPECT_NE(w->tree1_.find("HC4@" + B), nullptr);
  EXPECT_EQ(w->tree1_.find("HC5@" + B), nullptr);

  t.db().exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G1', '地下车库')");
  const qint64 r = t.db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 客户编号) "
                                 "VALUES ('01', 'G1', '001', '王五', '沪A1', 'K1')",
                                 {}, "登记ID");
  t.db().exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_TZRQ) VALUES (?, '06', '200511', 150, "
              "'2005-11-04 00:00:00')",
              {r});
  w->Option1[1]->setEnabled(true);
  w->Option1[1]->setChecked(true);
  ready();
  user::click(w->Command4);
  ASSERT_EQ(w->tree2_.count(), 2);
  EXPECT_EQ(通知树::key(w->tree2_.node(2)), "W" + QString::number(r));
  EXPECT_TRUE(boxes.done());
}

TEST_F(NoticeWindow, GeneratesOneNoticePerTickedContract) {
  MsgBoxScript boxes;
  ready();
  w->Command4_Click();
  const QString A = QString::number(楼A), B = QString::number(楼B);
  tick("HC1@" + A);
  tick("HC2@" + A);
  tick("HC2@" + B);  // the same contract under its second building
  choose(w->Combo3, "晴廊路88号A座");
  generate(boxes);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 2);
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 合计金额 FROM 收费通知单信息 WHERE 合同编号 = 'C1'")),
            Money::fromInt(200));
  // The list of building A shows both notices (their 座落 name the building).
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "甲公司");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "200.00");
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(5), 0);
  // The text columns keep the widths of the heading string, whatever they
  // hold, and the pane keeps its width.
  expectListAtHeadingWidths(w, "<序 |<坐落      |<客户姓名          |>合计金额    |<账单日期     |", 5145 / 15 + 8);
  // The lease list merges equal addresses down column 1 only.
  EXPECT_EQ(w->MSFlexGrid1->MergeCells(), FlexGrid::flexMergeRestrictColumns);
  EXPECT_TRUE(w->MSFlexGrid1->MergeCol(1));
  EXPECT_FALSE(w->MSFlexGrid1->MergeCol(2));
  EXPECT_EQ(w->通知单行数组.size(), 3u);
  EXPECT_EQ(w->通知单行数组[1].合同编号, "C1");
  EXPECT_EQ(w->panelText(1), "共有 2 张单据,显示第 1 张");
  EXPECT_EQ(w->panelText(2), "就绪");
  EXPECT_TRUE(w->ProgressBar1->isVisible());
  EXPECT_EQ(w->ProgressBar1->value(), 0);
  EXPECT_FALSE(w->Picture7->isVisible());
  saveScreenshot(w, "payment_notice_window");

  // Deleting the first notice frees its rows.
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  boxes.expect("确定要删除客户【甲公司】的通知单吗？", vbYes, "提醒！");
  w->Command16_Click();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'C1' AND 收费通知ID IS NOT NULL"), 0);
  EXPECT_TRUE(boxes.done());
}

TEST_F(NoticeWindow, ALongSegmentsWindowEndsWhereItsMonthNumberIsMovedOnce) {
  segment("C1", "01", "2006-01-01", "2008-12-31", "", 20);  // due every month, twenty months a notice
  const qint64 inside = row("C1", "01", "200712", "10");
  const qint64 beyond = row("C1", "01", "200801", "10");
  MsgBoxScript boxes;
  ready("200606");
  w->Command4_Click();
  tick("HC1@" + QString::number(楼A));
  generate(boxes);
  EXPECT_TRUE(boxes.done());
  // 200606 + 20 − 1 = 200625, moved once to 200713.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 收费通知ID IS NOT NULL", {inside}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 收费通知ID IS NULL", {beyond}), 1);
}

TEST_F(NoticeWindow, GenerationTakesTheDueSegmentsOfTheLastFilter) {
  MsgBoxScript boxes;
  ready();
  w->Check2->setChecked(false);
  w->Command4_Click();  // no filter with the box ticked ever ran
  const QString A = QString::number(楼A);
  tick("HC1@" + A);
  tick("HC3@" + A);  // not due in November: no notice
  generate(boxes);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = 'C1'"), 1);
  // The month changed after the filter: the segments the filter read for
  // November are used, each window starting at the month shown. C1's three
  // months run from December to February and bill its December row; C3,
  // not due in November, has no segment there and gets no notice.
  t.db().exec("DELETE FROM 收费通知单信息");
  t.db().exec("UPDATE WYZJ SET 收费通知ID = NULL");
  w->Text5[0]->setText("200512");
  generate(boxes);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = 'C1'"), 1);
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 合计金额 FROM 收费通知单信息 WHERE 合同编号 = 'C1'")),
            Money::fromInt(100));
  EXPECT_EQ(t.db().scalar("SELECT 单据年月 FROM 收费通知单信息 WHERE 合同编号 = 'C1'").toString(), "200512");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'C1' AND ZJ_CNY = '200511' AND 收费通知ID IS NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = 'C3'"), 0);
  EXPECT_TRUE(boxes.done());
}

// A generation that fails shows the error in a plain box and stops there: the
// status keeps its generating text, the progress bar and the wait panel stay,
// the notice list is not read again and no closing message follows.
TEST_F(NoticeWindow, AFailedGenerationStopsAtTheError) {
  MsgBoxScript boxes;
  ready();
  w->Command4_Click();
  tick("HC1@" + QString::number(楼A));
  Database& db = t.db();
  db.exec("ALTER TABLE 收费通知单信息 RENAME TO 收费通知单信息_停用");
  boxes.expect("您确定要生成付款通知单吗？", vbYes, "系统提示");
  boxes.expectStartingWith("");
  w->Command2_Click();
  db.exec("ALTER TABLE 收费通知单信息_停用 RENAME TO 收费通知单信息");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_FALSE(boxes.calls().empty());
  const auto& error = boxes.calls().back();
  EXPECT_TRUE(error.text.contains("\n出现")) << error.text.toStdString();
  EXPECT_TRUE(error.text.endsWith("错误")) << error.text.toStdString();
  EXPECT_EQ(error.buttons, vbOKOnly);
  EXPECT_EQ(w->panelText(2), "正在生成单据,请稍等...");
  EXPECT_TRUE(w->ProgressBar1->isVisible());
  EXPECT_TRUE(w->Picture7->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NOT NULL"), 0);
}

// An error that is not the database's (an amount too large for the
// program's money) ends the run the same way: the box, the pointer back,
// nothing written.
TEST_F(NoticeWindow, AnAmountOutOfRangeEndsTheGenerationWithItsBox) {
  MsgBoxScript boxes;
  ready();
  w->Command4_Click();
  tick("HC1@" + QString::number(楼A));
  t.db().exec("UPDATE WYZJ SET ZJ_JE = 990000000000000 WHERE 合同编号 = 'C1'");
  boxes.expect("您确定要生成付款通知单吗？", vbYes, "系统提示");
  boxes.expect(QString("出现") + Money::kOutOfRange + "错误", vbOK);
  w->Command2_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(w->Picture7->isVisible());  // the wait panel stays over the window
  EXPECT_EQ(w->panelText(2), "正在生成单据,请稍等...");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NOT NULL"), 0);
}

TEST_F(NoticeWindow, InputChecks) {
  MsgBoxScript boxes;
  w->Text5[0]->setText("200513");
  boxes.expect("应收年月不正确！", vbOK, "系统提示");
  w->Command4_Click();
  w->Text5[0]->setText("200511");
  boxes.expect("请选择区域！", vbOK, "系统提示");
  w->Command4_Click();
  choose(w->Combo2, "01 晴廊中心");
  boxes.expect("请选择格式！", vbOK, "系统提示");
  w->Command4_Click();
  boxes.expect("您确定要生成付款通知单吗？", vbYes).expect("“”格式未设置对应收费项目！", vbOK, "系统提示");
  w->Command2_Click();
  w->Text5[0]->setText("2005");
  boxes.expect("您确定要生成付款通知单吗？", vbYes).expect("年月非法！", vbOK, "系统提示");
  w->Command2_Click();
  boxes.expect("您确定要生成付款通知单吗？", vbNo);
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
}

// The month box takes what is typed whole: a month typed one digit too long
// is refused by 合同筛选, not cut to its first six characters and filtered
// as another month.
TEST_F(NoticeWindow, AMonthTypedTooLongIsRefusedNotCut) {
  MsgBoxScript boxes;
  user::choose(w->Combo2, "01 晴廊中心");
  user::choose(w->Combo1, "租赁通知单");
  user::type(w->Text5[0], "2005111");
  EXPECT_EQ(w->Text5[0]->text(), "2005111");
  boxes.expect("应收年月不正确！", vbOK, "系统提示");
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->tree1_.count(), 0);
  EXPECT_FALSE(w->Command10->isEnabled());
  // Six digits go through.
  user::type(w->Text5[0], "200511");
  boxes.allowUnexpected();
  user::click(w->Command4);
  EXPECT_GT(w->tree1_.count(), 0);
  EXPECT_TRUE(w->Command10->isEnabled());
}

TEST_F(NoticeWindow, MissingReceivablesPanel) {
  MsgBoxScript boxes;
  ready("200606");
  w->Command4_Click();
  boxes.allowUnexpected();  // "没有要打印的客户" may come for June
  w->Command10_Click();
  EXPECT_TRUE(w->Picture4->isVisible());
  ASSERT_GT(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 4), "收费时段未设置");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(0, 1).trimmed(), "合同编号");
  w->Command12_Click();
  EXPECT_FALSE(w->Picture4->isVisible());
}

// A format left without items refuses the check with its message: the grid
// is emptied, and a panel still open from the last run stays open.
TEST_F(NoticeWindow, MissingReceivablesOfAFormatWithoutItems) {
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();  // what 合同筛选 says of June
    user::choose(w->Combo2, "01 晴廊中心");
    user::choose(w->Combo1, "租赁通知单");
    user::type(w->Text5[0], "200606");
    user::click(w->Command4);
    ASSERT_TRUE(w->Command10->isEnabled());
    user::click(w->Command10);
  }
  ASSERT_TRUE(w->Picture4->isVisible());
  ASSERT_GT(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 0), "1");
  EXPECT_EQ(w->Picture4->x(), 4);
  EXPECT_EQ(w->Picture4->y() + w->Picture4->height(), w->Picture2->y());
  t.db().exec("DELETE FROM 通知单类型对应收费项目 WHERE 类型 = '租赁通知单'");
  user::choose(w->Combo1, "能耗费通知单");
  user::choose(w->Combo1, "租赁通知单");
  ASSERT_EQ(w->List1->count(), 0);
  MsgBoxScript refusal;
  refusal.expect("【租赁通知单】格式没有设置对应收费项目！", vbOK, "系统提示");
  user::click(w->Command10);
  EXPECT_TRUE(refusal.done());
  EXPECT_TRUE(w->Picture4->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  user::click(w->Command12);
  EXPECT_FALSE(w->Picture4->isVisible());
}

// A notice that holds no amount or no date of generation lists them as
// empty cells, not as 0.00, in the list and in the notice's record.
TEST_F(NoticeWindow, ANoticeWithoutAmountOrDateListsThemEmpty) {
  t.db().exec(
      "INSERT INTO 收费通知单信息 (合同编号, 单据年月, 本月应收, 生成日期, 格式, 通用格式) "
      "VALUES ('C1', '200511', NULL, NULL, '租赁通知单', '租赁通知单'), "
      "('C2', '200511', 1234.5, '2005-11-02 00:00:00', '租赁通知单', '租赁通知单')");
  ready();
  choose(w->Combo3, "晴廊路88号A座");
  w->Combo3_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "甲公司");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "");
  EXPECT_EQ(w->通知单行数组[1].本月应收, "");
  EXPECT_EQ(w->通知单行数组[1].生成日期, "");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 3), "1234.50");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 4), "2005-11-02");
  EXPECT_EQ(w->通知单行数组[2].本月应收, "1234.5");
}

TEST_F(NoticeWindow, ParkingModeMergesByCustomer) {
  t.db().exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G1', '地下车库')");
  const auto reg = [&](const QString& space, const QString& owner, const QVariant& code) {
    return t.db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 客户编号) "
                         "VALUES ('01', 'G1', ?, ?, '沪A1', ?)",
                         {space, owner, code}, "登记ID");
  };
  const qint64 r1 = reg("001", "王五", "K1"), r2 = reg("002", "王五", "K1"), r3 = reg("003", "王五", "K9");
  for (qint64 r : {r1, r2, r3})
    t.db().exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '200511', 150)", {r});
  MsgBoxScript boxes;
  w->Option1[1]->setEnabled(true);
  w->Option1[1]->setChecked(true);
  EXPECT_EQ(w->Command4->text(), "车主筛选");
  EXPECT_TRUE(w->Combo4->isVisibleTo(w));
  ready();
  choose(w->Combo4, "G1 地下车库");
  w->Command4_Click();
  ASSERT_EQ(w->tree2_.count(), 4);
  EXPECT_EQ(w->tree2_.node(2)->text(0), "[001] 王五 牌照：沪A1");
  w->Check1->setChecked(true);
  w->tree2_.node(2)->setCheckState(0, Qt::Checked);
  generate(boxes);
  EXPECT_TRUE(boxes.done());
  // One notice for K1's two registrations; K9's registration of the same
  // name stays in the tree.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 本月应收 FROM 收费通知单信息")), Money::fromInt(300));
  EXPECT_EQ(w->tree2_.count(), 2);
  EXPECT_EQ(通知树::key(w->tree2_.node(2)), "W" + QString::number(r3));
  w->Combo4_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "王五");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "300");
}

}  // namespace
