// The apportionment window as the energy clerk uses it: office, kind and
// month, a master meter chosen, its difference spread, saved, undone and
// billed, with the buttons following the state.
#include "energy/apportionment_window.h"

#include <QRegularExpression>

#include "energy/energy.h"
#include "energy/tests/apportion_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

class ApportionWindow : public Apportion {
 protected:
  void SetUp() override {
    Apportion::SetUp();
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm总分表差额分摊处理")) energy::register_windows(reg);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    Apportion::TearDown();
  }
  frm总分表差额分摊处理* open() {
    auto* w = dynamic_cast<frm总分表差额分摊处理*>(windowRegistry().get("frm总分表差额分摊处理"));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    w->Text1->setText("202403");
    w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
    return w;
  }
  static QString buttons(frm总分表差额分摊处理* w) {
    QString s;
    for (QPushButton* b : {w->Command1, w->Command2, w->Command3, w->Command4}) s += b->isEnabled() ? "1" : "0";
    return s;
  }
  void choose(frm总分表差额分摊处理* w, int row) {
    w->MSFlexGrid1->setRow(row);
    w->MSFlexGrid1_Click();
  }
};

TEST_F(ApportionWindow, OpensEmptyWithTheFirstKindAndJiao) {
  auto* w = dynamic_cast<frm总分表差额分摊处理*>(windowRegistry().get("frm总分表差额分摊处理"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(w->Combo2->currentText(), "电表");
  EXPECT_EQ(w->Text1->text(), Clock::today().toString("yyyyMM"));
  EXPECT_TRUE(w->Option1[1]->isChecked());
  EXPECT_EQ(w->小数位数, 1);
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(buttons(w), "0000");
  // The month box, then the month back and the month forward buttons.
  EXPECT_LT(w->Text1->geometry().right(), w->Command7[0]->geometry().left());
  EXPECT_LT(w->Command7[0]->geometry().right(), w->Command7[1]->geometry().left());
}

// A failed read stops the load: the steps after it (the month, the
// precision) are not run, and the box gives the description and the number.
TEST_F(ApportionWindow, AFailedLoadStopsTheStepsAfterIt) {
  db.exec("DROP TABLE 表具类型列表");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  auto* w = dynamic_cast<frm总分表差额分摊处理*>(windowRegistry().get("frm总分表差额分摊处理"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_TRUE(QRegularExpression(".+ -?\\d+$").match(boxes.texts().front()).hasMatch()) << boxes.texts().front().toStdString();
  EXPECT_GT(w->Combo1->count(), 0);
  EXPECT_EQ(w->Combo2->count(), 0);
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(buttons(w), "0000");
}

TEST_F(ApportionWindow, MonthButtonsStepAcrossTheYearAndRefuseBadText) {
  MsgBoxScript boxes;
  auto* w = open();
  struct Case {
    const char* from;
    int index;
    const char* to;
  };
  for (const Case& c : std::vector<Case>{{"202412", 1, "202501"}, {"202401", 0, "202312"}, {"202403", 1, "202404"},
                                         {"202413", 1, "202413"}, {"20241", 0, "20241"}, {"2024ab", 1, "2024ab"}}) {
    w->Text1->setText(c.from);
    if (QString(c.from) == c.to) boxes.expect("日期输入格式错误,请重新输入! 格式[yyyymm]", vbOK);
    w->Command7_Click(c.index);
    EXPECT_EQ(w->Text1->text(), c.to) << c.from;
  }
  EXPECT_TRUE(boxes.done());
}

// The month box takes what is typed, however long; a month button then
// refuses any text that is not six characters of a year and a month.
TEST_F(ApportionWindow, TypedMonthOfWrongLengthIsRefusedByTheMonthButtons) {
  MsgBoxScript boxes;
  auto* w = open();
  for (const QString typed : {"2024031", "20243", "202400"}) {
    user::type(w->Text1, typed);
    ASSERT_EQ(w->Text1->text(), typed);
    boxes.expect("日期输入格式错误,请重新输入! 格式[yyyymm]", vbOK);
    user::click(w->Command7[1]);
    EXPECT_EQ(w->Text1->text(), typed);
  }
  user::type(w->Text1, "202403");
  user::click(w->Command7[1]);
  EXPECT_EQ(w->Text1->text(), "202404");
  EXPECT_TRUE(boxes.done());
}

// A reload empties both grids to their heading rows; their columns keep
// the widths the rows made them grow to.
TEST_F(ApportionWindow, ReloadsKeepTheWidthsTheColumnsGrewTo) {
  MsgBoxScript boxes;
  auto* w = open();
  const int tenantAtOpen = w->MSFlexGrid2->ColWidth(2);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  const int tenant = w->MSFlexGrid2->ColWidth(2), master = w->MSFlexGrid1->ColWidth(1);
  ASSERT_GT(tenant, tenantAtOpen);
  user::click(w->Command7[1]);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(2), tenant);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(1), master);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(6), 0);
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(12), 0);
  EXPECT_TRUE(boxes.done());
}

// A reload whose read fails keeps the master meters shown (the sub-meter
// side is emptied and the buttons are off all the same); the next read that
// succeeds lists afresh.
TEST_F(ApportionWindow, AFailedReloadKeepsTheMasterList) {
  MsgBoxScript boxes;
  auto* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_GT(w->MSFlexGrid2->Rows(), 1);
  db.exec("ALTER TABLE 电表设置 RENAME TO 电表设置_");
  boxes.allowUnexpected();
  user::click(w->Command7[1]);
  EXPECT_EQ(boxes.texts().size(), 1);
  EXPECT_EQ(w->Text1->text(), "202404");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "M1");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "M2");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(buttons(w), "0000");
  db.exec("ALTER TABLE 电表设置_ RENAME TO 电表设置");
  user::click(w->Command7[0]);
  EXPECT_EQ(boxes.texts().size(), 1);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  w->Text1->setText("209901");
  user::click(w->Command7[1]);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);  // a month without readings: emptied after its read
}

TEST_F(ApportionWindow, ComputeSaveUndoAndBillFollowTheStates) {
  MsgBoxScript boxes;
  auto* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "M1");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "1000");
  choose(w, 1);
  EXPECT_EQ(buttons(w), "1000");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 5), "280.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 6), "");
  EXPECT_EQ(w->Text2[0]->text(), "480.00");
  EXPECT_EQ(w->Text2[1]->text(), "500.00");
  EXPECT_EQ(w->Text4->text(), "20.00");
  EXPECT_EQ(w->Text3->text(), "1000");

  w->Command1_Click();
  EXPECT_EQ(w->Text2[2]->text(), "1.04166667");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 9), "291.7");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 9), "208.3");
  EXPECT_EQ(w->Text2[3]->text(), "500.00");
  EXPECT_EQ(buttons(w), "1100");
  saveScreenshot(w, "apportionment_computed");

  boxes.expect("您确定要保存分摊数据吗？", vbYes, "系统提示").expect("分摊数据已保存！", vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_EQ(buttons(w), "0011");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = 'M1'"), 2);
  choose(w, 1);
  EXPECT_EQ(buttons(w), "0011");
  EXPECT_FALSE(w->MSFlexGrid2->TextMatrix(1, 12).isEmpty());

  boxes.expect("如果应帐款已经生成，则必须先恢复应收帐款。是否要恢复分摊？", vbYes);
  w->Command3_Click();
  EXPECT_EQ(buttons(w), "1000");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 0);

  w->Command1_Click();
  boxes.expect("您确定要保存分摊数据吗？", vbYes, "系统提示").expect("分摊数据已保存！", vbOK, "系统提示");
  w->Command2_Click();
  boxes.expect("请确认金额精度为[角]\n是否要继续？", vbYes).expect("本次应收账生成完毕！", vbOK, "系统提示");
  w->Command4_Click();
  EXPECT_EQ(buttons(w), "0000");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 5), "√");
  EXPECT_EQ(je(w1), M("591.7"));
  // Loaded again: billed, every button off.
  choose(w, 1);
  EXPECT_EQ(buttons(w), "0000");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 10), "√");
  EXPECT_TRUE(boxes.done());
}

// Without own use on the sub-meters both amount rules are refused, also with
// a fixed subsidy; the refusal names the master meter of the master list's
// current row, and the window stays as it was.
TEST_F(ApportionWindow, TheRefusalWithoutOwnUseNamesTheCurrentMasterRow) {
  db.exec("UPDATE 单元抄表信息 SET 应收 = 20 WHERE 表具编号 = 'S1'");
  db.exec("UPDATE 单元抄表信息 SET 应收 = 0 WHERE 表具编号 = 'S2'");
  auto* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "M2");
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->Text2[0]->text(), "0.00");
  ASSERT_EQ(w->Text4->text(), "20.00");
  const QString total = w->Text2[3]->text();
  // The arrow moves the current row to M2; the lines shown stay M1's.
  user::press(Qt::Key_Down);
  ASSERT_EQ(w->MSFlexGrid1->Row(), 2);
  for (QRadioButton* rule : {w->Option3, w->Option2}) {
    user::click(rule);
    MsgBoxScript boxes;
    boxes.expect("M2 没有分表抄见数，不能分摊", vbOK);
    user::click(w->Command1);
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, msgbox::applicationTitle());
    EXPECT_EQ(w->Text2[2]->text(), "");
    EXPECT_EQ(w->Text2[3]->text(), total);
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 9), "");
    EXPECT_FALSE(w->Command2->isEnabled());
  }
}

// 保存 stores each line as the grid shows it: own use at three decimals, the
// unit price at two, not the reading's own longer figures.
TEST_F(ApportionWindow, SaveStoresTheLinesAsTheGridShowsThem) {
  db.exec("UPDATE 单元抄表信息 SET 耗量 = 250.1236, 单价 = 0.6625 WHERE 表具编号 = 'S1'");
  MsgBoxScript boxes;
  auto* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 4), "250.124");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 8), "0.66");
  user::click(w->Command1);
  boxes.expect("您确定要保存分摊数据吗？", vbYes, "系统提示").expect("分摊数据已保存！", vbOK, "系统提示");
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(money("SELECT 自用耗量 FROM 差额分摊 WHERE 表具编号 = 'S1'"), M("250.124"));
  EXPECT_EQ(money("SELECT 单价 FROM 差额分摊 WHERE 表具编号 = 'S1'"), M("0.66"));
  EXPECT_EQ(money("SELECT 自用金额 FROM 差额分摊 WHERE 表具编号 = 'S1'"), M("280"));
  EXPECT_EQ(money("SELECT 分摊金额 FROM 差额分摊 WHERE 表具编号 = 'S1'"),
            M(w->MSFlexGrid2->TextMatrix(1, 9).toUtf8().constData()));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 表具编号 = 'S2' AND 固定补贴金额 IS NULL AND 分摊数 IS NULL"),
            1);
}

// At 元 a difference with cents leaves a remainder below the precision: the
// line drawn for it shows it as a plain number, so the grid shows what 保存
// stores and the shares add up to the total beside them.
TEST_F(ApportionWindow, TheRemainderShareIsShownAsItIsSaved) {
  const FixedClock clock(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
  db.exec("UPDATE 单元抄表信息 SET 应收 = 1000.5 WHERE ID = ?", {m1});
  MsgBoxScript boxes;
  auto* w = open();
  w->resize(1200, 700);
  user::click(w->Option1[0]);
  user::click(w->Option2);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->Text2[1]->text(), "500.50");
  user::click(w->Command1);
  // 1.001 × 300 and × 200 give 300 and 200 at 元; the 0.50 they miss goes
  // to one of them.
  EXPECT_EQ(w->Text2[2]->text(), "1.00100000");
  const QStringList shown = {w->MSFlexGrid2->TextMatrix(1, 9), w->MSFlexGrid2->TextMatrix(2, 9)};
  EXPECT_TRUE(shown == QStringList({"300.5", "200"}) || shown == QStringList({"300", "200.5"}))
      << shown.join(" ").toStdString();
  EXPECT_EQ(w->Text2[3]->text(), "500.50");
  boxes.expect("您确定要保存分摊数据吗？", vbYes, "系统提示").expect("分摊数据已保存！", vbOK, "系统提示");
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(money("SELECT 分摊金额 FROM 差额分摊 WHERE 表具编号 = 'S1'"), M(shown[0].toUtf8().constData()));
  EXPECT_EQ(money("SELECT 分摊金额 FROM 差额分摊 WHERE 表具编号 = 'S2'"), M(shown[1].toUtf8().constData()));
}

// The line that takes the remainder shows it as a plain number, without the
// trailing zero its precision would give: 10.1 − 0.1 shows as 10, not 10.0.
TEST_F(ApportionWindow, TheRemainderShareDropsItsTrailingZeros) {
  db.exec("UPDATE 单元抄表信息 SET 应收 = 1, 固定补贴金额 = NULL WHERE 表具编号 IN ('S1', 'S2')");
  db.exec("UPDATE 单元抄表信息 SET 应收 = 22.1 WHERE ID = ?", {m1});
  MsgBoxScript boxes;
  auto* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->Text2[1]->text(), "20.10");
  // By own use at 角, as the window opens: 10.05 a line rounds to 10.1 each,
  // 0.10 too much, taken back from the line drawn.
  user::click(w->Command1);
  EXPECT_EQ(w->Text2[2]->text(), "10.05000000");
  const QStringList shown = {w->MSFlexGrid2->TextMatrix(1, 9), w->MSFlexGrid2->TextMatrix(2, 9)};
  EXPECT_TRUE(shown == QStringList({"10", "10.1"}) || shown == QStringList({"10.1", "10"}))
      << shown.join(" ").toStdString();
  EXPECT_EQ(w->Text2[3]->text(), "20.10");
}

// A share whose binding bills no set-up item is passed over without a word;
// the others are billed and marked.
TEST_F(ApportionWindow, BillingPassesOverASharesWithoutItemAndMarksOnlyTheBilledOnes) {
  MsgBoxScript boxes;
  saved();
  // S2's binding names a charge item that is no longer set up.
  db.exec("UPDATE 单元表具设置 SET 项目ID = '99' WHERE 表具编号 = 'S2'");
  auto* w = open();
  choose(w, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(2, 1), "S2");
  boxes.expect("请确认金额精度为[角]\n是否要继续？", vbYes).expect("本次应收账生成完毕！", vbOK, "系统提示");
  w->Command4_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 10), "√");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 10), "");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 5), "√");
  EXPECT_EQ(buttons(w), "0000");
  EXPECT_EQ(je(w1), M("591.67"));
  EXPECT_EQ(je(w2), M("200"));
}

TEST_F(ApportionWindow, BillingInAClosedMonthIsRefusedBeforeAnything) {
  MsgBoxScript boxes;
  saved();
  db.exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202403')");
  auto* w = open();
  choose(w, 1);
  EXPECT_EQ(buttons(w), "0011");
  boxes.expect("202403已经封帐,不能再生成该月份的应收帐款", vbOK, msgbox::applicationTitle());
  w->Command4_Click();
  EXPECT_EQ(buttons(w), "0011");
  EXPECT_EQ(je(w1), M("300"));
  EXPECT_TRUE(boxes.done());
}

}  // namespace

// Two procedures no control reaches: the granted offices appended after the
// department's (an office that is both then comes twice), and the master
// list of the meters that another meter names as its master.
TEST_F(ApportionWindow, TheProceduresNoControlReaches) {
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'D02' WHERE GYD_DH = '02'");
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES ('1001', 'D02', '二部', '02', 'dede')");
  auto* w = open();
  auto items = [w] {
    QStringList out;
    for (int i = 0; i < w->Combo1->count(); ++i) out << w->Combo1->itemText(i);
    return out;
  };
  // Opening lists the department's offices only.
  EXPECT_EQ(items(), QStringList({"01 晴廊中心", "02 晴廊广场"}));
  w->授权管理处添加();
  EXPECT_EQ(items(), QStringList({"01 晴廊中心", "02 晴廊广场", "02 晴廊广场"}));
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");

  meter("S9", 3, "S1");  // S1 becomes a master as well
  db.exec("UPDATE 表具属性设置 SET 属性 = '商铺表' WHERE 编号 = '0002'");
  // M1 bound under an attribute without a name: its number alone.
  attribute("0009", 9, "电表", "");
  db.exec("UPDATE 单元表具设置 SET 表具属性编号 = '0009' WHERE 设置ID = ?", {binding("M1", u1, "HT-01")});
  w->总表列表();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  const QStringList first{"1", "M1", "1000.0000", "1000.00", ""};
  const QStringList second{"2", "S1 商铺表", "250.0000", "300.00", ""};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, c), first[c]) << c;
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, c), second[c]) << c;
  }
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 6), QString::number(m1));
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
}

// The receivables name each share as the grid shows it: on a saved set
// loaded again, with the two decimals of the saved shares.
TEST_F(ApportionWindow, BillingNamesTheSharesAsTheGridShowsThem) {
  MsgBoxScript boxes;
  auto* w = open();
  w->resize(1200, 700);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  user::click(w->Command1);
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(1, 9), "291.7");
  boxes.expect("您确定要保存分摊数据吗？", vbYes, "系统提示").expect("分摊数据已保存！", vbOK, "系统提示");
  user::click(w->Command2);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(1, 9), "291.70");
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(2, 9), "208.30");
  boxes.expect("请确认金额精度为[角]\n是否要继续？", vbYes).expect("本次应收账生成完毕！", vbOK, "系统提示");
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(db.scalar("SELECT 费用说明 FROM WYZJ WHERE ZJ_ID = ?", {w1}).toString(), "电费 ，[差额分摊数：291.70]");
  EXPECT_EQ(je(w1), M("591.7"));
  EXPECT_EQ(db.scalar("SELECT 费用说明 FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 = 'S2'").toString(),
            "电费差额分摊数208.30×5%");
  EXPECT_EQ(money("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '10' AND 表具编号 = 'S2'"), M("10.4"));
}

// Billing takes the lines the grid shows: a saved share whose binding ended
// before the month is not listed, so it is neither billed nor stamped, and
// the run still completes for the others.
TEST_F(ApportionWindow, BillingTakesOnlyTheSharesTheGridShows) {
  MsgBoxScript boxes;
  saved();  // 291.67 and 208.33
  db.exec("UPDATE 单元表具设置 SET 终止日期 = '2024-02-10 00:00:00' WHERE 表具编号 = 'S2'");
  // Without the tenant's metered row a listed S2 would stop the billing.
  db.exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {w2});
  auto* w = open();
  w->resize(1200, 700);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "S1");
  ASSERT_EQ(buttons(w), "0011");
  boxes.expect("请确认金额精度为[角]\n是否要继续？", vbYes).expect("本次应收账生成完毕！", vbOK, "系统提示");
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(je(w1), M("591.67"));
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 10), "√");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 5), "√");
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1 AND 表具编号 = 'S1'").toInt(), 1);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 差额分摊 WHERE COALESCE(单据生成, 0) = 0 AND 表具编号 = 'S2'").toInt(), 1);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM WYZJ WHERE 表具编号 = 'S2'").toInt(), 0);
  EXPECT_EQ(db.scalar("SELECT 单据生成 FROM 单元抄表信息 WHERE ID = ?", {m1}).toInt(), 1);
  EXPECT_EQ(buttons(w), "0000");
}

// A failed load of another master leaves the lines shown and the master they
// belong to: 保存 then files them under the master they were computed for.
TEST_F(ApportionWindow, AFailedLoadKeepsTheLinesWithTheirMaster) {
  MsgBoxScript boxes;
  auto* w = open();
  w->resize(1200, 700);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "M2");
  user::clickCell(w->MSFlexGrid1, 1, 1);
  user::click(w->Command1);
  ASSERT_EQ(buttons(w), "1100");
  db.exec("DROP TABLE 楼表");
  boxes.allowUnexpected();
  user::clickCell(w->MSFlexGrid1, 2, 1);
  ASSERT_EQ(boxes.texts().size(), 1);
  boxes.expect("您确定要保存分摊数据吗？", vbYes, "系统提示").expect("分摊数据已保存！", vbOK, "系统提示");
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = 'M1'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 总表编号 = 'M2'"), 0);
  EXPECT_EQ(count("SELECT 分摊 FROM 单元抄表信息 WHERE ID = ?", {m1}), 1);
  EXPECT_EQ(count("SELECT 分摊 FROM 单元抄表信息 WHERE ID = ?", {m2}), 0);
}

// A month box that holds no month refuses the click on a master meter with
// its own box; the lines, totals and buttons of the master loaded before stay.
TEST_F(ApportionWindow, AMasterClickWithAMonthThatIsNoMonthChangesNothing) {
  auto* w = open();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  ASSERT_EQ(buttons(w), "1000");
  for (const QString typed : {"202413", "20243", "2024031", "2024a3"}) {
    user::type(w->Text1, typed);
    ASSERT_EQ(w->Text1->text(), typed);
    MsgBoxScript boxes;
    boxes.expect("日期输入格式错误,请重新输入！格式[yyyymm]！", vbOK, "系统提示");
    user::clickCell(w->MSFlexGrid1, 2, 1);
    EXPECT_TRUE(boxes.done()) << typed.toStdString();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
    EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "S1");
    EXPECT_EQ(w->Text2[0]->text(), "480.00");
    EXPECT_EQ(w->Text2[1]->text(), "500.00");
    EXPECT_EQ(w->Text3->text(), "1000");
    EXPECT_EQ(buttons(w), "1000");
  }
}

// Ten lines: the even ones are shaded from the sub-meter number on, the odd
// ones and the line-number column keep the grid's background.
TEST_F(ApportionWindow, EvenLinesAreShadedFromTheSecondColumn) {
  for (int i = 3; i <= 10; ++i) {
    const QString no = QString("S%1").arg(i);
    meter(no, 2, "M1");
    const qint64 b = binding(no, unit(A, QString::number(100 + i)), "HT-01");
    reading(b, no, "10", "12");
  }
  auto* w = open();
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "M1");
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 11);
  const QColor shade(0xE0, 0xE0, 0xE0);
  const QColor plain = w->MSFlexGrid2->CellBackColor(1, 1);
  EXPECT_NE(plain, shade);
  for (int row = 1; row <= 10; ++row) {
    EXPECT_NE(w->MSFlexGrid2->CellBackColor(row, 0), shade) << row;
    for (int col : {1, 5, 9, 12})
      EXPECT_EQ(w->MSFlexGrid2->CellBackColor(row, col) == shade, row % 2 == 0) << row << " " << col;
  }
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(11), 0);
}
