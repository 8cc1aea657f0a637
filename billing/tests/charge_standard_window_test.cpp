// The charge-standard window on a small contract: an item's first segment
// typed and saved, an overlapping one refused, rows generated and checked,
// a row corrected, a row of a closed month and a row collected meanwhile
// left alone, a row deleted, regeneration refused after a collection, and a
// settled contract locked.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "billing/billing.h"
#include "billing/tests/date_line_caption.h"
#include "billing/tests/enter_moves_on.h"
#include "billing/charge_standard_window.h"
#include "common/session.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"

#include <QDir>

namespace {

class ChargeStandardWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = t.db();
    登录测试用户();
    收费项目数组 = {{"租金", "01", 1}, {"管理费", "02", 2}};
    计量单位数组 = {"平方米"};
    t.db().exec("INSERT INTO 合同信息 (合同编号, 区域代号) VALUES ('H1', '01')");
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(contracts::k收费标准窗口)) billing::register_windows(reg);
    w = dynamic_cast<frm收费标准设置*>(reg.get(contracts::k收费标准窗口));
    ASSERT_NE(w, nullptr);
    w->接收合同({"租户甲   承租期：从2024-01-01 至 2024-12-31,共计366 天     租赁面积：100", "H1", "1", "100", "01"});
    ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  void type(QLineEdit* box, const QString& text) {
    box->clear();
    for (const QChar c : text) {
      const int key = c == u'.' ? int(Qt::Key_Period) : c == u'-' ? int(Qt::Key_Minus) : int(c.toUpper().unicode());
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
    }
  }
  void enter(QLineEdit* box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"));
    QApplication::sendEvent(box, &press);
  }
  void 输入时段(const QString& from, const QString& to) {
    type(w->Text4[0], from);
    type(w->Text4[1], to);
    w->Option1[0]->setChecked(true);
    type(w->Text1[0], "5000");
    type(w->Text5[1], "1");
    type(w->Text5[2], "1");
    type(w->Text5[3], "10");
  }
  void click(int row, int col) {
    w->MSFlexGrid2->setRow(row);
    w->MSFlexGrid2->setCol(col);
    w->MSFlexGrid2_Click();
  }
  qint64 count(const QString& sql) { return dbvalue::integer(t.db().scalar(sql)); }

  TestDatabase t;
  frm收费标准设置* w = nullptr;
};

// With no current charge item the list holds its one empty record: both item
// lists offer it, the empty code and name around their blank.
TEST_F(ChargeStandardWindow, WithoutChargeItemsTheItemListsOfferTheEmptyRecord) {
  收费项目数组 = {{}};
  w->Form_Load();
  ASSERT_EQ(w->Combo3->count(), 1);
  EXPECT_EQ(w->Combo3->itemText(0), " ");
  ASSERT_EQ(w->Combo2->count(), 2);
  EXPECT_EQ(w->Combo2->itemText(0), "无");
  EXPECT_EQ(w->Combo2->itemText(1), " ");
}

// An item choice sets no segment amount, so the last one shown stays; the
// item totals are those of the rows the item's segments generate.
TEST_F(ChargeStandardWindow, TheSegmentAmountIsKeptAcrossAnItemChoice) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-12-31");
  {
    MsgBoxScript boxes;
    w->Command4->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Text6->text(), "60000.00");
  ASSERT_EQ(w->Label6[0]->text(), "60000.0");
  w->Combo3->setCurrentIndex(1);  // 管理费: no segment
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Text6->text(), "0.00");
  EXPECT_EQ(w->Label6[0]->text(), "60000.0");
  EXPECT_EQ(w->Label6[1]->text(), "12");
  w->Combo3->setCurrentIndex(0);
  EXPECT_EQ(w->Text6->text(), "60000.00");
}

// A charge item whose segments cannot be read: the error's description in a
// box with OK alone, no segment loaded and the totals left as they were.
TEST_F(ChargeStandardWindow, AnItemLoadThatFailsShowsTheDescriptionAndSetsNoTotals) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-12-31");
  w->Command4->click();
  ASSERT_EQ(w->Text6->text(), "60000.00");
  t.db().exec("DROP TABLE 合同收费标准设置");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Combo3->setCurrentIndex(1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    const MsgBoxCall& box = boxes.calls()[0];
    EXPECT_FALSE(box.text.isEmpty());
    EXPECT_FALSE(box.text.startsWith("错误号")) << box.text.toStdString();
    EXPECT_EQ(box.buttonSet(), vbOKOnly);
    EXPECT_EQ(box.icon(), 0);
    EXPECT_EQ(box.title, "系统提示");
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Text6->text(), "60000.00");
  EXPECT_EQ(w->Text4[0]->text(), "");
  EXPECT_FALSE(w->Frame4->isEnabled());
}

// A listing whose read fails is reported; the list keeps what it showed and
// the window stays usable: the next listing fills it again.
TEST_F(ChargeStandardWindow, AListingWhoseReadFailsKeepsTheListShown) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-12-31");
  {
    MsgBoxScript boxes;
    w->Command4->click();
    boxes.expect("您确定要生成应收账吗？", vbYes);
    boxes.expect("应收账生成完毕！", vbOK);
    user::click(w->Command6);
    EXPECT_TRUE(boxes.done());
  }
  user::click(w->Command9);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 13);
  ASSERT_EQ(w->Label4[0]->text(), "生成了[012]份应收帐");
  t.db().exec("ALTER TABLE WYZJ RENAME TO WYZJ_暂存");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command9);
    EXPECT_EQ(boxes.calls().size(), 1u);
  }
  t.db().exec("ALTER TABLE WYZJ_暂存 RENAME TO WYZJ");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(w->isVisible());
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 13);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(12, 2), "2024-12");
  EXPECT_EQ(w->Label4[0]->text(), "生成了[012]份应收帐");
  t.db().exec("DELETE FROM WYZJ WHERE ZJ_CNY = '202412'");
  user::click(w->Command9);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 12);
  EXPECT_EQ(w->Label4[0]->text(), "生成了[011]份应收帐");
  EXPECT_EQ(w->Label4[1]->text(), "总金额:55000.00与该时段金额不符！");
  EXPECT_EQ(w->Label4[1]->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// A segment whose total no amount can hold fails after it is listed: the
// row stays and the list is drawn again, the box comes with OK alone under
// the window's title, no total is set and nothing goes into the editor.
TEST_F(ChargeStandardWindow, AnItemLoadThatFailsAfterListingShowsTheListAgain) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-12-31");
  w->Command4->click();
  ASSERT_EQ(w->Text6->text(), "60000.00");
  t.db().exec("UPDATE 合同收费标准设置 SET 固定金额 = 900000000000000");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Combo3->setCurrentIndex(1);
    w->Combo3->setCurrentIndex(0);
    ASSERT_EQ(boxes.calls().size(), 1u);
    const MsgBoxCall& box = boxes.calls()[0];
    EXPECT_FALSE(box.text.startsWith("错误号")) << box.text.toStdString();
    EXPECT_EQ(box.buttonSet(), vbOKOnly);
    EXPECT_EQ(box.title, "系统提示");
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_TRUE(w->MSFlexGrid1->Redraw());
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "2024-01-01");
  EXPECT_EQ(w->Text6->text(), "");
  EXPECT_EQ(w->Text4[0]->text(), "");
}

// A save refused before the waived months are read leaves their boxes as
// typed; one refused at them puts back the trimmed texts.
TEST_F(ChargeStandardWindow, ARefusedSaveKeepsTheWaivedMonthsAsTyped) {
  w->Combo3->setCurrentIndex(0);
  输入时段("", "2024-12-31");
  type(w->Text5[0], "3,4,");
  type(w->Text5[5], "10,0,");
  {
    MsgBoxScript boxes;
    boxes.expect("请输入时段开始日期！", vbOK, "系统提示");
    w->Command4->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Text5[0]->text(), "3,4,");
  EXPECT_EQ(w->Text5[5]->text(), "10,0,");
  type(w->Text4[0], "2024-01-01");
  type(w->Text5[5], "10,");
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("对应每个减免月份的减免天数设置有误，请核对！\n", vbOK);
    w->Command4->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Text5[0]->text(), "3,4");
  EXPECT_EQ(w->Text5[5]->text(), "10");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置"), 0);
}

// The rows just generated show the first month's amount and price to two
// and four decimals and the other rows' as stored; listing them again shows
// every price to four decimals and every amount plain.
TEST_F(ChargeStandardWindow, GeneratedRowsListTheirAmountsAsTheGenerationWritesThem) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2023-01-15", "2023-06-14");
  type(w->Text1[0], "30");
  w->Check2->click();
  type(w->Text5[1], "3");
  type(w->Text5[2], "15");
  type(w->Text5[0], "2");
  type(w->Text5[5], "10");
  w->Check3->click();
  w->Option5[2]->click();
  {
    MsgBoxScript boxes;
    w->Command4->click();
    boxes.expect("您确定要生成应收账吗？", vbYes);
    boxes.expect("应收账生成完毕！", vbOK);
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  struct Cells {
    const char *range, *amount, *price;
  };
  const Cells generated[] = {{"从2023-01-15至2023-02-14止", "930.00", "30.0000"},
                             {"从2023-02-15至2023-05-14止", "2370", "30"},
                             {"从2023-05-15至2023-06-14止", "930", "30"}};
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(r, 3), generated[r - 1].range) << r;
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(r, 4), generated[r - 1].amount) << r;
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(r, 5), generated[r - 1].price) << r;
  }
  EXPECT_EQ(w->Label4[1]->text(), "总计金额：4230.00");
  w->Command9->click();
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 4), "930");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 5), "30.0000");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 5), "30.0000");
}

// A charge of unit price × lease area × days quotes the lease area as the
// contract window handed it over ("120.00"), not as the number read from it.
TEST_F(ChargeStandardWindow, AnAreaChargeQuotesTheLeaseAreaAsHandedOver) {
  w->接收合同({"租户甲", "H1", "1", "120.00", "01"});
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-01-31");
  w->Option1[1]->setChecked(true);
  w->Option3->setChecked(true);
  w->Check1->setChecked(true);
  type(w->Text3[0], "2.5");
  w->Option5[2]->click();
  {
    MsgBoxScript boxes;
    w->Command4->click();
    boxes.expect("您确定要生成应收账吗？", vbYes);
    boxes.expect("应收账生成完毕！", vbOK);
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 7), "2.5000×120.00×31 ");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 4), "9300");  // 31 × 2.5 × 120
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 费用说明 FROM WYZJ")), QString("2.5000×120.00×31 "));
}

TEST_F(ChargeStandardWindow, AFirstSegmentIsSavedGeneratedCheckedAndCorrected) {
  EXPECT_EQ(w->Caption(), "收费设置");
  EXPECT_EQ(w->Combo3->count(), 2);
  EXPECT_EQ(w->Combo3->currentIndex(), -1);
  EXPECT_EQ(w->Combo2->itemText(0), "无");
  EXPECT_FALSE(w->Frame1->isEnabled());
  w->Combo3->setCurrentIndex(0);
  EXPECT_EQ(w->Command1->text(), "取消新增时段");
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Frame4->isEnabled());
  EXPECT_EQ(w->Text6->text(), "0.00");
  EXPECT_EQ(w->Label3->text(), "0");

  输入时段("2024-01-01", "2024-12-31");
  EXPECT_EQ(w->Text5[7]->text(), "202401");  // follows the start of a new segment
  {
    MsgBoxScript boxes;
    w->Command4->click();
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "每月按固定标准收费");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "5000.000");
  EXPECT_EQ(w->Text6->text(), "60000.00");
  EXPECT_EQ(w->Label3->text(), "366");
  EXPECT_EQ(w->Label6[0]->text(), "60000.0");
  EXPECT_EQ(w->Label6[1]->text(), "12");
  EXPECT_EQ(w->Command1->text(), "新增下一个时段");
  EXPECT_EQ(w->Combo4->findText("01 租金"), 0);
  EXPECT_TRUE(w->Command6->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置 WHERE 合同编号 = 'H1' AND 收费项目代号 = '01'"), 1);

  // A second segment over the same months is refused.
  w->Command1->click();
  EXPECT_EQ(w->Command1->text(), "取消新增时段");
  输入时段("2024-06-01", "2025-03-31");
  {
    MsgBoxScript boxes;
    boxes.expect("该时段与已设置的时段（从2024-01-01至2024-12-31）重叠，请核对！", vbOK, "系统提示");
    w->Command4->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置"), 1);
  w->Command1->click();  // cancel: the stored segment again
  EXPECT_EQ(w->Text4[1]->text(), "2024-12-31");

  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes);
    boxes.expect("应收账生成完毕！", vbOK);
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 13);
  EXPECT_EQ(w->Label4[0]->text(), "本时段生成了 12 份应收帐");
  EXPECT_EQ(w->Label4[1]->text(), "总计金额：60000.00");
  w->Command9->click();
  EXPECT_EQ(w->Label4[0]->text(), "生成了[012]份应收帐");
  EXPECT_EQ(w->Label4[1]->text(), "总金额:60000.00");
  EXPECT_NE(w->Label4[1]->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 2), "2024-03");
  saveScreenshot(w, "charge_standards");

  // A row of a closed month cannot be touched.
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2024-02-15 00:00:00')");
  {
    MsgBoxScript boxes;
    boxes.expect("该月已封帐,不能做任何处理!", vbOK, "提醒");
    click(2, 4);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_FALSE(w->Command7->isEnabled());
  EXPECT_FALSE(w->Text7->isVisible());

  // March is corrected in the list and saved.
  click(3, 4);
  ASSERT_TRUE(w->Text7->isVisible());
  EXPECT_TRUE(w->Command8->isEnabled());
  type(w->Text7, "4000");
  enter(w->Text7);
  EXPECT_EQ(w->MSFlexGrid2->Col(), 5);
  EXPECT_EQ(w->MSFlexGrid2->RowData(3), 1);
  {
    MsgBoxScript boxes;
    boxes.expect("保存成功！", vbOK);
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_CNY = '202403'")), Money::fromInt(4000));
  EXPECT_EQ(w->Label4[1]->text(), "总计金额：59000.00 与时段应收金额不符，请核对！");
  w->Command9->click();
  EXPECT_EQ(w->Label4[1]->text(), "总金额:59000.00与该时段金额不符！");
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Disabled})
    EXPECT_EQ(w->Label4[1]->palette().color(g, QPalette::WindowText), QColor(Qt::red));

  // April was collected at the front desk after the listing: its payment stays.
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-04-05 00:00:00' WHERE ZJ_CNY = '202404'");
  click(4, 4);
  type(w->Text7, "1");
  enter(w->Text7);
  {
    MsgBoxScript boxes;
    boxes.expect("第4行应收帐已经收款或已被删除，不能修改！", vbOK);
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_CNY = '202404'")), Money::fromInt(5000));
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 1);

  // December is deleted; the list is read again.
  w->Command9->click();
  click(12, 0);
  EXPECT_FALSE(w->Text7->isVisible());
  ASSERT_TRUE(w->Command7->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("确认要删除从2024-12-01至2024-12-31止 的金额为：5000的应收帐？", vbYes);
    w->Command7->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 12);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 11);

  // With April collected, regeneration is refused and nothing changes.
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes);
    boxes.expect("已经生成了应收帐数据，是否要重新生成？", vbYes);
    boxes.expect("已经做过收费处理，不能重新生成应收帐！\n您可以用手工处理方式添加或删除应收帐！", vbOK);
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 11);

  // Nor does the segment go while a row is collected.
  {
    MsgBoxScript boxes;
    boxes.expect("是否要删除从2024-01-01至2024-12-31时段的设置？", vbYes);
    boxes.expect("删除从2024-01-01至2024-12-31时段的设置，将删除该时段的应收帐\n确认要删除？", vbYes);
    boxes.expect("该时段的应收已经存在收款记录，不能删除应收帐及时段设置。", vbOK);
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置"), 1);
}

TEST_F(ChargeStandardWindow, DueMonthsFromTheChosenRowDown) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-06-30");
  w->Command4->click();
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes).expect("应收账生成完毕！");
    w->Command6->click();
  }
  click(2, 0);
  ASSERT_TRUE(w->Command12->isVisible());
  w->Command12->click();
  EXPECT_TRUE(w->Picture3->isVisible());
  type(w->Text9, "202412");
  type(w->Text10, "3");
  {
    MsgBoxScript boxes;
    boxes.expect("确定要生成应收年月吗？", vbYes);
    w->Command13->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_FALSE(w->Picture3->isVisible());
  QStringList due;
  for (int r = 1; r < w->MSFlexGrid2->Rows(); ++r) due << w->MSFlexGrid2->TextMatrix(r, 1);
  EXPECT_EQ(due, QStringList({"", "2024-12", "2024-12", "2024-12", "2025-03", "2025-03"}));
}

TEST_F(ChargeStandardWindow, ASettledContractIsLockedAndAnOpenOneUnlocked) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2030-12-31");
  w->Command4->click();
  t.db().exec("UPDATE 合同信息 SET 结账日期 = '2025-01-31 00:00:00' WHERE 合同编号 = 'H1'");
  w->Form_Activate();
  EXPECT_TRUE(w->已结账);
  for (QPushButton* c : {w->Command1, w->Command2, w->Command4, w->Command6, w->Command7, w->Command8, w->Command9,
                         w->Command10})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command6->isEnabled());
  t.db().exec("UPDATE 合同信息 SET 结账日期 = NULL");
  w->Form_Activate();
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(w->Command9->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());  // the segment ending later is loaded
}

// A segment saved in add mode goes to the end of the list, even when it
// starts before the others, and its row is current; the next load of the
// item lists the segments by start date. A start after the end is saved.
TEST_F(ChargeStandardWindow, ANewSegmentIsAppendedAndTheNextLoadOrdersByStart) {
  FixedClock day(QDate(2024, 3, 1));
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-12-31");
  w->Command4->click();
  w->Command1->click();
  输入时段("2023-01-01", "2023-12-31");
  w->Command4->click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 0), "2");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "2023-01-01");
  EXPECT_EQ(w->Label3->text(), "731");
  // Editing the appended segment rewrites its own row.
  type(w->Text1[0], "4000");
  w->Command4->click();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 4), "4000.000");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "5000.000");

  // A start after the end is stored.
  w->Command1->click();
  输入时段("2026-02-01", "2026-01-01");
  {
    MsgBoxScript boxes;
    w->Command4->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置 WHERE 起始日期 > 终止日期"), 1);

  // Choosing the item shown again in the list of set items loads nothing:
  // what is typed stays.
  ASSERT_EQ(w->Combo4->findText("01 租金"), 0);
  type(w->Text1[1], "未存盘的说明");
  user::choose(w->Combo4, "01 租金", Qt::MatchExactly);
  EXPECT_EQ(w->Text1[1]->text(), "未存盘的说明");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 4);
  // Another item and back: the list by start date, the current segment the
  // first ending today or later.
  user::choose(w->Combo3, "02 管理费");
  user::choose(w->Combo4, "01 租金", Qt::MatchExactly);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "2023-01-01");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "2024-01-01");
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  EXPECT_EQ(w->Text1[1]->text(), "");
}

// A stored amount that is NULL loads as an empty box, not as 0.
TEST_F(ChargeStandardWindow, NullAmountsLoadAsEmptyBoxes) {
  FixedClock day(QDate(2024, 3, 1));
  const QString columns =
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, "
      "按天计费, 按数量, 按面积, 按抄见数, 计费间隔, 计费日期, 账期";
  // A fixed segment without 固定金额 and 单价, a quantity one without 单价.
  t.db().exec(columns + ") VALUES ('H1', '01', '租金', '2024-01-01', '2024-12-31', 0, 0, 0, 0, 1, 1, 10)");
  t.db().exec(columns +
              ", 固定金额) VALUES ('H1', '02', '管理费', '2024-01-01', '2024-12-31', 0, 1, 0, 0, 1, 1, 10, 0)");
  w->Combo3->setCurrentIndex(0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "");
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_EQ(w->Text4[0]->text(), "2024-01-01");
  EXPECT_EQ(w->Text1[0]->text(), "");
  EXPECT_EQ(w->Text8->text(), "");
  w->Combo3->setCurrentIndex(1);
  EXPECT_TRUE(w->Option4->isChecked());
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "");
  EXPECT_EQ(w->Text3[0]->text(), "");
}

// The interval and billing day load as stored: a stored 0 shows as 0, only
// a NULL leaves its box empty.
TEST_F(ChargeStandardWindow, IntervalAndBillingDayLoadAsStored) {
  FixedClock day(QDate(2024, 3, 1));
  const QString columns =
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, "
      "按天计费, 按数量, 按面积, 按抄见数, 固定金额, 计费间隔, 计费日期) VALUES ";
  t.db().exec(columns + "('H1', '01', '租金', '2024-01-01', '2024-12-31', 0, 0, 0, 0, 100, 0, NULL)");
  t.db().exec(columns + "('H1', '02', '管理费', '2024-01-01', '2024-12-31', 0, 0, 0, 0, 100, NULL, 0)");
  w->Combo3->setCurrentIndex(0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_EQ(w->Text5[1]->text(), "0");
  EXPECT_EQ(w->Text5[2]->text(), "");
  w->Combo3->setCurrentIndex(1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_EQ(w->Text5[1]->text(), "");
  EXPECT_EQ(w->Text5[2]->text(), "0");
}

// The waived months and days filter the keys, not the text: a stored list
// that the filter would not let be typed can still be corrected key by key.
TEST_F(ChargeStandardWindow, WaivedListsFilterKeysNotTheText) {
  FixedClock day(QDate(2024, 3, 1));
  t.db().exec(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
      "按面积, 按抄见数, 固定金额, 计费间隔, 计费日期, 减免月份, 减免天数) VALUES ('H1', '01', '租金', '2024-01-01', "
      "'2024-12-31', 0, 0, 0, 0, 100, 1, 1, '1，2', '5 6')");
  w->Combo3->setCurrentIndex(0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->Text5[0]->text(), "1，2");
  ASSERT_EQ(w->Text5[5]->text(), "5 6");
  const auto press = [](QLineEdit* box, int key, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &e);
  };
  for (QLineEdit* box : {w->Text5[0], w->Text5[5]}) {
    box->end(false);
    press(box, Qt::Key_Backspace, "\b");
    press(box, Qt::Key_3, "3");
    press(box, Qt::Key_Comma, ",");
    press(box, Qt::Key_A, "a");
    press(box, Qt::Key_Space, " ");
  }
  EXPECT_EQ(w->Text5[0]->text(), "1，3,");
  EXPECT_EQ(w->Text5[5]->text(), "5 3,");
}

// The filtered boxes take control keys through their filter too: Ctrl+V
// pastes nothing into the price while the price per area is ticked, nor into
// the amount columns of the receivable list.
TEST_F(ChargeStandardWindow, ThePasteKeyIsRefusedInFilteredBoxes) {
  FixedClock day(QDate(2024, 3, 1));
  t.db().exec(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
      "按面积, 按抄见数, 固定金额, 计费间隔, 计费日期) VALUES ('H1', '01', '租金', '2024-01-01', '2024-12-31', "
      "0, 0, 0, 0, 100, 1, 1)");
  const qint64 segment = dbvalue::integer(t.db().scalar("SELECT MAX(ID) FROM 合同收费标准设置"));
  t.db().exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, 收费时段ID) VALUES "
              "('H1', '01', '202401', '202401', 100, ?)",
              {segment});
  w->Combo3->setCurrentIndex(0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  QApplication::clipboard()->setText("abc");
  const auto paste = [](QLineEdit* box) {
    box->setFocus();
    QKeyEvent e(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(box, &e);
  };
  w->Check4->setChecked(true);
  w->Text8->setText("2");
  {
    MsgBoxScript boxes;
    boxes.expect("只能输入数字和小数点");
    paste(w->Text8);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Text8->text(), "2");
  click(1, 4);
  ASSERT_TRUE(w->Text7->isVisible());
  {
    MsgBoxScript boxes;
    boxes.expect("只能输入数字和小数点");
    paste(w->Text7);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Text7->text(), "100");
  // Outside the amount columns the list's box takes the key.
  click(1, 7);
  ASSERT_TRUE(w->Text7->isVisible());
  w->Text7->clear();
  paste(w->Text7);
  EXPECT_EQ(w->Text7->text(), "abc");
}

TEST_F(ChargeStandardWindow, EnterInTheUnitBoxMovesOn) {
  w->Combo3->setCurrentIndex(0);
  w->Option1[1]->setChecked(true);
  回车后焦点离开(w->Combo1);
}

TEST_F(ChargeStandardWindow, EditorInput) {
  w->Combo3->setCurrentIndex(1);
  struct Case { QLineEdit* box; QString keys, kept; QStringList boxes; };
  const std::vector<Case> cases = {
      {w->Text5[0], "3,a4. ，", "3,4", {}},
      {w->Text5[5], "10,0x", "10,0", {}},
      {w->Text1[0], "5a0.0.5", "50.05", {"只能输入数字和小数点", "小数点已经存在"}},
      {w->Text1[1], "a.b", "a.b", {}},
      {w->Text3[2], "1.5", "1.5", {}},
      {w->Text8, "a1.5.", "a1.5.", {}},  // not filtered while the price per area is not ticked
  };
  for (const Case& c : cases) {
    // The frame of the other way of charging takes no keys.
    w->Option1[c.box->parentWidget() == w->Frame2_2 ? 0 : 1]->setChecked(true);
    MsgBoxScript boxes;
    for (const QString& b : c.boxes) boxes.expect(b);
    type(c.box, c.keys);
    EXPECT_EQ(c.box->text(), c.kept) << c.box->objectName().toStdString();
    EXPECT_TRUE(boxes.done()) << c.box->objectName().toStdString();
  }
  w->Option1[0]->setChecked(true);
  EXPECT_TRUE(w->Frame2_2->isEnabled());
  EXPECT_FALSE(w->Frame2_1->isEnabled());
  // The standard from the price per area: area 100 × 2 × 365 / 12.
  w->Check4->setChecked(true);
  {
    MsgBoxScript boxes;
    boxes.expect("只能输入数字和小数点");
    type(w->Text8, "x2");
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->Text1[0]->text(), "6083.33333333333");
  w->Check2->setChecked(true);
  EXPECT_EQ(w->labSetup[5]->text(), "减免天数");
  w->Check2->setChecked(false);
  EXPECT_EQ(w->labSetup[5]->text(), "减免月数");
  // The calendar fills the end date and hides.
  w->Command3[1]->click();
  ASSERT_TRUE(w->MonthView1->isVisible());
  w->MonthView1_DateClick(QDate(2024, 3, 9));
  EXPECT_EQ(w->Text4[1]->text(), "2024-03-09");
  EXPECT_FALSE(w->MonthView1->isVisible());
}

// The standard from a daily price per area is the exact product, written as
// plain text that the save reads as an amount.
TEST_F(ChargeStandardWindow, StandardFromADailyPricePerAreaIsExactAndPlain) {
  w->Combo3->setCurrentIndex(1);
  w->Option1[0]->setChecked(true);
  w->Check4->setChecked(true);
  struct Case {
    const char* area;
    const char* price;
    const char* standard;
    const char* saved;
  };
  const Case cases[] = {
      {"100", "2", "6083.33333333333", "6083.3333"},
      // In double precision the product comes out 95531500.6376666.
      {"5986.28", "524.66", "95531500.6376667", "95531500.6377"},
      // In double precision 1.52083333333333e-05, which no amount box takes.
      {"0.5", "0.000001", "0.0000152083333333333", "0.0000"},
      {"租赁面积：", "3", "0", "0.0000"},
  };
  for (const Case& c : cases) {
    w->接收合同({"租户甲", "H1", "1", c.area, "01"});
    w->Text8->clear();
    type(w->Text8, c.price);
    EXPECT_EQ(w->Text1[0]->text(), c.standard) << c.area << " × " << c.price;
    const std::optional<Money> read = Money::parse(w->Text1[0]->text());
    ASSERT_TRUE(read.has_value()) << c.standard;
    EXPECT_EQ(read->toString4(), c.saved) << c.standard;
  }
}

// A row added by "新增" and not saved has no month: its deletion meets any
// closing of the department first; without one it asks and then ends, as
// there is nothing stored to delete.
TEST_F(ChargeStandardWindow, DeletingAnUnsavedRowMeetsAnyClosingFirst) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-03-31");
  w->Command4->click();
  w->Command10->click();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  click(1, 0);
  ASSERT_TRUE(w->Command7->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("确认要删除 的金额为：的应收帐？", vbYes);
    w->Command7->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);

  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2023-06-30 00:00:00')");
  {
    MsgBoxScript boxes;
    boxes.expect("该月已封帐,不能收款!", vbOK, "系统提示");
    w->Command7->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
}

TEST_F(ChargeStandardWindow, RowsAddedByHandAndTheSecondOfThreeSegmentsDeleted) {
  w->Combo3->setCurrentIndex(0);
  for (auto [from, to] : {std::pair{"2024-01-01", "2024-03-31"}, std::pair{"2024-04-01", "2024-06-30"},
                          std::pair{"2024-07-01", "2030-12-31"}}) {
    if (w->Command1->text() == "新增下一个时段") w->Command1->click();
    输入时段(from, to);
    w->Command4->click();
  }
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  // The segment ending after today is the one in the editor.
  EXPECT_EQ(w->Text4[0]->text(), "2024-07-01");

  // "新增" twice offers one blank row; Enter past the last column saves it.
  w->Command10->click();
  w->Command10->click();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  const QStringList cells = {"", "2024-07", "从2024-07-01至2024-07-31止", "5000", "5000", "1", "补录", "", "", "", ""};
  for (int c = 1; c <= 11; ++c) {
    ASSERT_EQ(w->MSFlexGrid2->Col(), c);
    if (c == 11) {
      MsgBoxScript boxes;
      boxes.expect("保存成功！");
      type(w->Text7, cells[c - 1]);
      enter(w->Text7);
      EXPECT_TRUE(boxes.done());
    } else {
      type(w->Text7, cells[c - 1]);
      enter(w->Text7);
    }
  }
  EXPECT_FALSE(w->Text7->isVisible());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '202407' AND 费用说明 = '补录'"), 1);
  EXPECT_FALSE(w->MSFlexGrid2->TextMatrix(1, 13).isEmpty());
  // Saved rows are no longer marked: a second save stores nothing again.
  w->Command8->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 1);

  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  const QString amount = w->Label6[0]->text(), count2 = w->Label6[1]->text();
  ASSERT_NE(amount, "0.00");
  {
    MsgBoxScript boxes;
    boxes.expect("是否要删除从2024-04-01至2024-06-30时段的设置？", vbYes);
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 0), "2");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "2024-07-01");
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_EQ(w->Text4[0]->text(), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置"), 2);
  EXPECT_EQ(w->Label3->text(), "2466");
  // The segment amount shown stays until a segment is loaded again.
  EXPECT_EQ(w->Label6[0]->text(), amount);
  EXPECT_EQ(w->Label6[1]->text(), count2);

  // The last two go: the heading row, 0.00 and an empty day total.
  for (int i = 0; i < 2; ++i) {
    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1_Click();
    MsgBoxScript boxes;
    boxes.expectStartingWith("是否要删除从", vbYes);
    if (w->MSFlexGrid2->Rows() > 1) boxes.expectStartingWith("删除从", vbYes);
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->Text6->text(), "0.00");
  EXPECT_EQ(w->Label3->text(), "");
  EXPECT_EQ(w->Command1->text(), "取消新增时段");
}

// With the office's push switched on, generation, regeneration and a row's
// deletion go to the platform: a refused deletion push changes nothing, a
// refused push of new rows leaves them and is repeated by 数据重新推送.
class ChargeStandardPush : public ChargeStandardWindow {
 protected:
  void SetUp() override {
    ChargeStandardWindow::SetUp();
    clearLogs();
    t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 中台数据推送) VALUES ('01', '晴廊中心', 1)");
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', '')");
  }
  void TearDown() override {
    clearLogs();
    ChargeStandardWindow::TearDown();
  }
  static void clearLogs() {
    QDir dir(settings::dataDir());
    for (const QString& name : dir.entryList({"数据推送失败(01)_*.Log"}, QDir::Files)) dir.remove(name);
  }
  void endpoint(const QString& path, std::initializer_list<int> statuses) {
    for (int status : statuses)
      server.respond(path, {.status = status, .body = status == 200 ? R"({"code":"200","message":"success"})" : "错误"});
    t.db().exec("UPDATE 系统设置表 SET 值 = ? WHERE 名称 = 'TORVANE推送中间接口'", {server.url(path)});
  }
  std::vector<qint64> ids() {
    std::vector<qint64> out;
    Query q = t.db().query("SELECT ZJ_ID FROM WYZJ ORDER BY ZJ_ID");
    while (q.next()) out.push_back(q.integer("ZJ_ID"));
    return out;
  }
  // A segment from January to March saved and generated, its rows pushed
  // to an endpoint that answers with the statuses given (200 first).
  std::vector<qint64> 三个月已推送(std::initializer_list<int> statuses) {
    w->Combo3->setCurrentIndex(0);
    输入时段("2024-01-01", "2024-03-31");
    w->Command4->click();
    endpoint("/ok", statuses);
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes).expect("应收账生成完毕！\n数据推送成功！");
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
    return ids();
  }
  static int objects(const QByteArray& body, const char* deleted) {
    return int(body.count(QByteArray("\"deleted\":") + deleted));
  }
  FakeHttpServer server;
};

TEST_F(ChargeStandardPush, GenerationRegenerationAndDeletionArePushed) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-06-30");
  w->Command4->click();
  endpoint("/ok", {200});
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes).expect("应收账生成完毕！\n数据推送成功！");
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(objects(server.requests()[0].body, "False"), 6);
  EXPECT_FALSE(w->Command5->isEnabled());
  const std::vector<qint64> first = ids();

  // The deletion push is refused: the rows stay.
  endpoint("/refuse", {500});
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes).expect("已经生成了应收帐数据，是否要重新生成？", vbYes);
    boxes.expect("数据推送失败，不能删除应收账并重新生成！\n\n请重新做一次生成应收账操作！");
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(ids(), first);
  EXPECT_EQ(objects(server.requests().back().body, "True"), 6);

  // The deletion is accepted, the new rows are not: they stay, and the push
  // is repeated.
  endpoint("/then-refuse", {200, 500});
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes).expect("已经生成了应收帐数据，是否要重新生成？", vbYes);
    boxes.expect("应收账生成完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！");
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
  }
  const std::vector<qint64> second = ids();
  ASSERT_EQ(second.size(), 6u);
  EXPECT_NE(second, first);
  EXPECT_TRUE(w->Command5->isEnabled());
  // A repeat that is refused again leaves the button for another try.
  endpoint("/refuse", {500});
  {
    MsgBoxScript boxes;
    boxes.expect("数据重新推送失败！\n请点击【数据重新推送】按钮！");
    w->Command5->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w->Command5->isEnabled());
  endpoint("/ok", {200});
  const size_t before = server.requests().size();
  {
    MsgBoxScript boxes;
    boxes.expect("数据重新推送成功！");
    w->Command5->click();
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(server.requests().size(), before + 1);
  EXPECT_EQ(objects(server.requests().back().body, "False"), 6);
  EXPECT_TRUE(server.requests().back().body.contains(QByteArray::number(second.front())));
  EXPECT_FALSE(w->Command5->isEnabled());

  // A row whose deletion push is refused stays.
  endpoint("/refuse", {500});
  click(1, 0);
  {
    MsgBoxScript boxes;
    boxes.expect("确认要删除从2024-01-01至2024-01-31止 的金额为：5000的应收帐？", vbYes);
    boxes.expect("应收账删除数据推送失败，请重新做删除操作！");
    w->Command7->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(ids(), second);
  endpoint("/ok", {200});
  click(1, 0);
  {
    MsgBoxScript boxes;
    boxes.expect("确认要删除从2024-01-01至2024-01-31止 的金额为：5000的应收帐？", vbYes);
    w->Command7->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(ids().size(), 5u);
  EXPECT_EQ(objects(server.requests().back().body, "True"), 1);
}

// A row collected since the listing stops a regeneration after its deletion
// push: nothing is deleted, and the platform gets the rows back as current.
TEST_F(ChargeStandardPush, ARegenerationStoppedAfterItsDeletionPushSendsTheRowsBack) {
  const std::vector<qint64> rows = 三个月已推送({200, 200, 200});
  ASSERT_EQ(rows.size(), 3u);
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-02-01 00:00:00' WHERE ZJ_ID = ?", {rows.front()});
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes).expect("已经生成了应收帐数据，是否要重新生成？", vbYes);
    boxes.expect("已经做过收费处理，不能重新生成应收帐！\n您可以用手工处理方式添加或删除应收帐！", vbOK, "系统提示");
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(ids(), rows);
  ASSERT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(objects(server.requests()[1].body, "True"), 3);
  EXPECT_EQ(objects(server.requests()[2].body, "False"), 3);
  EXPECT_EQ(objects(server.requests()[2].body, "True"), 0);
  EXPECT_FALSE(w->Command5->isEnabled());
}

// A stored segment that cannot be walked stops a regeneration after its
// deletion push in the same way: nothing is deleted, and the platform gets
// the rows back as current.
TEST_F(ChargeStandardPush, AnUnwalkableSegmentAfterTheDeletionPushSendsTheRowsBack) {
  const std::vector<qint64> rows = 三个月已推送({200, 200, 200});
  ASSERT_EQ(rows.size(), 3u);
  t.db().exec("UPDATE 合同收费标准设置 SET 计费间隔 = 0");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes).expect("已经生成了应收帐数据，是否要重新生成？", vbYes);
    boxes.expect("计费间隔必须是1至120之间的整数月数！", vbOK, "系统提示");
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(ids(), rows);
  ASSERT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(objects(server.requests()[1].body, "True"), 3);
  EXPECT_EQ(objects(server.requests()[2].body, "False"), 3);
  EXPECT_FALSE(w->Command5->isEnabled());
}

// A push that brings no reply says why first: the sender's error text, in
// a box with the application's title, then the window's own failure
// message; the rows stay and wait for 数据重新推送.
TEST_F(ChargeStandardPush, APushWithoutAReplyShowsTheSendersErrorBeforeTheFailure) {
  w->Combo3->setCurrentIndex(0);
  输入时段("2024-01-01", "2024-03-31");
  w->Command4->click();
  t.db().exec("UPDATE 系统设置表 SET 值 = ? WHERE 名称 = 'TORVANE推送中间接口'",
              {QString("http://127.0.0.1:%1/push").arg(FakeHttpServer::unusedPort())});
  const QString title = msgbox::applicationTitle();
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes);
    boxes.expectStartingWith("连接被拒绝", vbOK, title);
    boxes.expect("应收账生成完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    w->Command6->click();
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[1].buttons, vbOKOnly);
  }
  const std::vector<qint64> rows = ids();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(w->Command5->isEnabled());
  // The retry and a row's deletion tell it the same way; the row stays.
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("连接被拒绝", vbOK, title);
    boxes.expect("数据重新推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    w->Command5->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w->Command5->isEnabled());
  click(1, 0);
  {
    MsgBoxScript boxes;
    boxes.expect("确认要删除从2024-01-01至2024-01-31止 的金额为：5000的应收帐？", vbYes);
    boxes.expectStartingWith("连接被拒绝", vbOK, title);
    boxes.expect("应收账删除数据推送失败，请重新做删除操作！", vbOK, "系统提示");
    w->Command7->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(ids(), rows);
}

// The row save, the due-month run and a segment's deletion push nothing,
// with the switch on and whatever the platform would answer.
TEST_F(ChargeStandardPush, NeitherTheRowSaveNorASegmentsDeletionIsPushed) {
  const std::vector<qint64> rows = 三个月已推送({200});
  ASSERT_EQ(rows.size(), 3u);
  const size_t pushed = server.requests().size();
  auto edit = [&](int row, const QString& amount) {
    click(row, 4);
    type(w->Text7, amount);
    enter(w->Text7);
  };

  // A corrected row is stored and nothing is sent, also where the platform
  // would refuse it.
  edit(1, "4000");
  {
    MsgBoxScript boxes;
    boxes.expect("保存成功！", vbOK, "系统提示");
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
  }
  endpoint("/refuse", {500});
  edit(2, "4500");
  {
    MsgBoxScript boxes;
    boxes.expect("保存成功！", vbOK, "系统提示");
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_JE = 4000"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_JE = 4500"), 1);
  EXPECT_EQ(server.requests().size(), pushed);
  EXPECT_FALSE(w->Command5->isEnabled());

  // Due months change nothing the platform holds: nothing is sent.
  w->MSFlexGrid2->setRow(1);
  w->Text9->setText("202402");
  w->Text10->setText("1");
  {
    MsgBoxScript boxes;
    boxes.expect("确定要生成应收年月吗？", vbYes);
    w->Command13->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_NY IS NOT NULL"), 3);
  EXPECT_EQ(server.requests().size(), pushed);

  // The segment goes with its rows, also where the platform would refuse,
  // and nothing is sent.
  {
    MsgBoxScript boxes;
    boxes.expect("是否要删除从2024-01-01至2024-03-31时段的设置？", vbYes);
    boxes.expect("删除从2024-01-01至2024-03-31时段的设置，将删除该时段的应收帐\n确认要删除？", vbYes);
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(server.requests().size(), pushed);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同收费标准设置"), 0);
  EXPECT_FALSE(w->Command5->isEnabled());
}

}  // namespace

// A billing month typed into the list as a text that is no month ("2024-3")
// is compared as text with the month of a closing: with February 2024
// closed, "202402" comes after "2024-3", so the row counts as closed and the
// edit box does not move on.
TEST_F(ChargeStandardWindow, ATypedMonthThatIsNoMonthIsComparedAsTextWithTheClosings) {
  user::choose(w->Combo3, "01 ");
  输入时段("2024-01-01", "2024-12-31");
  {
    MsgBoxScript boxes;
    user::click(w->Command4);
    EXPECT_TRUE(boxes.done());
  }
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要生成应收账吗？", vbYes);
    boxes.expect("应收账生成完毕！", vbOK);
    user::click(w->Command6);
    EXPECT_TRUE(boxes.done());
  }
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 13);
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2024-02-15 00:00:00')");

  user::clickCell(w->MSFlexGrid2, 6, 2);  // June: open
  ASSERT_TRUE(w->Text7->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), w->Text7);
  user::typeKeys("2024-3");
  {
    MsgBoxScript boxes;
    boxes.expect("该月已封帐,不能做任何处理!", vbOK, "提醒");
    user::press(Qt::Key_Return, "\r");
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(6, 2), "2024-3");
  EXPECT_FALSE(w->Text7->isVisible());
  EXPECT_FALSE(w->Command7->isEnabled());
  EXPECT_FALSE(w->Command8->isEnabled());

  // Without a closing of the department the same text leaves the row open.
  t.db().exec("DELETE FROM 封帐");
  user::clickCell(w->MSFlexGrid2, 7, 2);
  ASSERT_TRUE(w->Text7->isVisible());
  user::typeKeys("2024-3");
  {
    MsgBoxScript boxes;
    user::press(Qt::Key_Return, "\r");
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w->Text7->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->Col(), 3);
  EXPECT_TRUE(w->Command8->isEnabled());
}

// The date line has one caption, "从", 29 blanks and "至": "从" before the
// first date box, "至" after its calendar button and before the second box.
TEST_F(ChargeStandardWindow, TheDateLineHasOneCaptionBesideTheBoxes) {
  日期行标题在框旁(w->labSetup[4], "从" + QString(29, u' ') + "至", "从", w->Text4[0], w->Command3[0], w->Text4[1]);
}
