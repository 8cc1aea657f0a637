// Signing, taking effect and termination from the contract window as a
// clerk does them: the checks and questions of 合同签订 / 合同生效, the
// termination request with its memo, the memo answered by the holder of
// its post, and a step another workstation took meanwhile.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

#include "contracts/contract_window.h"
#include "contracts/contracts.h"
#include "contracts/tests/contract_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace contract_fixture;

namespace {

class ContractLifecycleWindow : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    t.db().exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P1', '部门经理', '1001')");
    WindowRegistry& r = windowRegistry();
    if (!r.has("Frm合同信息")) contracts::register_windows(r);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    ContractFixture::TearDown();
  }
  void open(int option) {
    w = dynamic_cast<Frm合同信息*>(windowRegistry().open("Frm合同信息"));
    ASSERT_NE(w, nullptr);
    w->resize(1280, 800);
    QApplication::processEvents();
    w->Combo1->setCurrentIndex(0);
    w->Option2[size_t(option)]->setChecked(true);
  }
  void pick(const QString& number) { ASSERT_TRUE(点选合同(*w, number)) << "not listed: " << number.toStdString(); }
  QString value(const QString& column, const QString& number) {
    return dbvalue::text(t.db().scalar("SELECT " + column + " FROM 合同信息 WHERE 合同编号 = ?", {number}));
  }

  Frm合同信息* w = nullptr;
};

TEST_F(ContractLifecycleWindow, SigningChecksItsBoxesAsksAndTakesEffectAtOnce) {
  contract("H01", 审批通过, {室A101});
  open(4);  // 待签约
  pick("H01");
  ASSERT_TRUE(w->Command18->isEnabled());
  EXPECT_EQ(w->Command18->text(), QString("合同签订"));
  EXPECT_TRUE(w->Check2->isChecked());
  EXPECT_FALSE(w->Command19->isEnabled());

  MsgBoxScript boxes;
  w->Text1[11]->setText("2024-13-01");
  boxes.expect("请输入正确的签订日期！", vbOK, "系统提示");
  w->Command18->click();
  w->Text1[11]->setText("2024-2-1");
  w->Text1[16]->clear();
  boxes.expect("请输入正式合同编号！", vbOK, "系统提示");
  w->Command18->click();
  // The formal number is stored as typed, blanks included.
  w->Text1[16]->setText(" ZS-2024-01 ");
  boxes.expect("您确定要签订当前合同并且立即生效吗？", vbNo, "系统提示");
  w->Command18->click();
  EXPECT_EQ(value("合同状态", "H01"), QString("审批通过"));

  boxes.expect("您确定要签订当前合同并且立即生效吗？", vbYes, "系统提示");
  boxes.expect("当前合同签订成功，并且立即生效！", vbOK, "系统提示");
  w->Command18->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(value("合同状态", "H01"), QString("履行中"));
  EXPECT_EQ(value("合同签订日期", "H01").left(10), QString("2024-02-01"));
  EXPECT_EQ(value("合同生效日期", "H01").left(10), QString("2024-02-01"));
  EXPECT_EQ(value("存档合同编号", "H01"), QString(" ZS-2024-01 "));
  EXPECT_EQ(w->Text1[14]->text(), QString("2024-2-1"));
  // The status line keeps what the display showed until it shows the contract again.
  EXPECT_EQ(w->Label1[18]->text(), QString("审批通过"));
  EXPECT_FALSE(w->Command18->isEnabled());
  EXPECT_TRUE(w->Command12->isVisibleTo(w));
  EXPECT_FALSE(w->Command15->isVisibleTo(w));
  saveScreenshot(w, "contract-signed");
}

TEST_F(ContractLifecycleWindow, SignOnlyThenTakeEffect) {
  contract("H01", 审批通过, {室A101});
  open(4);
  pick("H01");
  w->Check2->setChecked(false);
  w->Text1[11]->setText("2024-02-01");
  w->Text1[16]->setText("   ");  // blanks are a formal number, stored as typed
  MsgBoxScript boxes;
  boxes.expect("您确定要签订当前合同吗？", vbYes, "系统提示");
  boxes.expect("当前合同签订成功！", vbOK, "系统提示");
  w->Command18->click();
  EXPECT_EQ(value("合同状态", "H01"), QString("签约完成"));
  EXPECT_EQ(value("存档合同编号", "H01"), QString("   "));
  EXPECT_TRUE(value("合同生效日期", "H01").isEmpty());
  EXPECT_TRUE(w->Command26->isVisibleTo(w));

  // Shown again, the contract offers 合同生效; the question comes before
  // the check of the date.
  open(5);  // 待生效
  pick("H01");
  EXPECT_EQ(w->Command18->text(), QString("合同生效"));
  ASSERT_TRUE(w->Command18->isEnabled());
  w->Text1[14]->setText("不是日期");
  boxes.expect("您确定要生效当前合同吗？", vbYes, "系统提示");
  boxes.expect("请输入正确的生效日期！", vbOK, "系统提示");
  w->Command18->click();
  EXPECT_EQ(value("合同状态", "H01"), QString("签约完成"));
  // The date is picked with the calendar of its box.
  ASSERT_TRUE(w->Command26->isEnabled());
  w->Command26->click();
  ASSERT_TRUE(w->MonthView1->isVisible());
  EXPECT_LT(w->MonthView1->y(), w->Text1[14]->mapTo(w->Picture3, QPoint(0, 0)).y());
  w->MonthView1_DateDblClick(QDate(2024, 2, 10));
  EXPECT_FALSE(w->MonthView1->isVisible());
  EXPECT_EQ(w->Text1[14]->text(), QString("2024-02-10"));
  boxes.expect("您确定要生效当前合同吗？", vbYes, "系统提示");
  boxes.expect("当前合同生效成功！", vbOK, "系统提示");
  w->Command18->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(value("合同状态", "H01"), QString("履行中"));
  EXPECT_EQ(value("合同生效日期", "H01").left(10), QString("2024-02-10"));
  EXPECT_FALSE(w->Command18->isEnabled());
}

// Signed without effect, the contract keeps 合同签订 offered: signed again
// with 签定即生效 ticked it takes effect from the new signing date.
TEST_F(ContractLifecycleWindow, SignedOnlyAndSignedAgainWithEffect) {
  contract("H01", 审批通过, {室A101});
  open(4);
  pick("H01");
  w->Check2->setChecked(false);
  w->Text1[11]->setText("2024-02-01");
  w->Text1[16]->setText("ZS-1");
  MsgBoxScript boxes;
  boxes.expect("您确定要签订当前合同吗？", vbYes, "系统提示");
  boxes.expect("当前合同签订成功！", vbOK, "系统提示");
  w->Command18->click();
  EXPECT_EQ(value("合同状态", "H01"), QString("签约完成"));
  ASSERT_EQ(w->Command18->text(), QString("合同签订"));
  ASSERT_TRUE(w->Command18->isEnabled());
  w->Check2->setChecked(true);
  w->Text1[11]->setText("2024-02-05");
  w->Text1[16]->setText("ZS-2");
  boxes.expect("您确定要签订当前合同并且立即生效吗？", vbYes, "系统提示");
  boxes.expect("当前合同签订成功，并且立即生效！", vbOK, "系统提示");
  w->Command18->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(value("合同状态", "H01"), QString("履行中"));
  EXPECT_EQ(value("合同签订日期", "H01").left(10), QString("2024-02-05"));
  EXPECT_EQ(value("合同生效日期", "H01").left(10), QString("2024-02-05"));
  EXPECT_EQ(value("存档合同编号", "H01"), QString("ZS-2"));
  EXPECT_FALSE(w->Command18->isEnabled());
}

// A contract signed meanwhile at another workstation is not signed again.
TEST_F(ContractLifecycleWindow, AContractSignedElsewhereIsRefused) {
  contract("H01", 审批通过, {室A101});
  open(4);
  pick("H01");
  t.db().exec("UPDATE 合同信息 SET 合同签订日期 = '2024-01-01 00:00:00', 合同状态 = '签约完成', 存档合同编号 = '他处' "
              "WHERE 合同编号 = 'H01'");
  w->Text1[11]->setText("2024-02-01");
  w->Text1[16]->setText("ZS-1");
  MsgBoxScript boxes;
  boxes.expect("您确定要签订当前合同并且立即生效吗？", vbYes, "系统提示");
  boxes.expect(contracts::状态已变信息(), vbOK, "系统提示");
  w->Command18->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(value("存档合同编号", "H01"), QString("他处"));
  EXPECT_EQ(value("合同状态", "H01"), QString("签约完成"));
}

TEST_F(ContractLifecycleWindow, TerminationRequestLeavesTheMemoWaitingAndTheContractOffersNoAnswer) {
  t.db().exec("INSERT INTO 签报流程 (流程代号, 流程名称, 管理处代号, 设置日期) VALUES ('F1', '中止', '01', "
              "'2020-01-01 00:00:00')");
  t.db().exec("INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) VALUES "
              "('F1', '合同中止签报', 'D01', 'P1', 1)");
  contract("H06", 履行中, {室A101, 室A102});
  open(0);  // 履行中
  pick("H06");
  ASSERT_TRUE(w->Command19->isEnabled());
  EXPECT_EQ(w->Command19->text(), QString("合同中止提交"));

  MsgBoxScript boxes;
  w->Text1[12]->setText("  ");
  boxes.expect("中止日期不能为空，或日期非法！", vbOK, "系统提示");
  w->Command19->click();
  const QString today = Clock::today().toString("yyyy-MM-dd");
  w->Text1[12]->setText(today);
  w->Text1[15]->setText("提前退租");
  const QString question = "您确定要中止本合同的履行吗？\n\n合同中止提交后，需经审批才能生效！";
  boxes.expect(question, vbNo, "系统提示");
  w->Command19->click();
  EXPECT_EQ(value("合同状态", "H06"), QString("履行中"));
  boxes.expect(question, vbYes, "系统提示");
  boxes.expect("合同【H06】中止提交成功，请等待审批！", vbOK, "系统提示");
  w->Command19->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(value("合同状态", "H06"), QString("中止提交"));
  EXPECT_EQ(value("中止原因", "H06"), QString("提前退租"));
  EXPECT_EQ(w->Label1[18]->text(), QString("履行中"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 终止日期 IS NULL"), 0);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w->Command18, w->Command19, w->Command2, w->Command3,
                                                                     w->Command9, w->Command11, w->Command8, w->Command16})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(w->Command12->isVisibleTo(w));

  // The memo waits at P1, which the clerk holds; the window does not answer
  // it: shown again, the contract awaiting its termination offers nothing.
  open(1);  // 已中止 lists those awaiting termination too
  pick("H06");
  EXPECT_EQ(w->Label1[18]->text(), QString("中止提交"));
  EXPECT_EQ(w->Command19->text(), QString("合同中止提交"));
  EXPECT_FALSE(w->Command19->isEnabled());
  EXPECT_FALSE(w->Label10->isVisibleTo(w));
  EXPECT_EQ(value("合同状态", "H06"), QString("中止提交"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 签报情况表"), 1);
}

// Without a reason the memo's subject is built from the contract, with the
// termination date as typed in its box.
TEST_F(ContractLifecycleWindow, AMemoWithoutReasonNamesTheDateAsTyped) {
  contract("H06", 履行中, {室A101});
  open(0);
  pick("H06");
  w->Text1[12]->setText(" 2024-03-31");
  w->Text1[15]->clear();
  MsgBoxScript boxes;
  boxes.expect("您确定要中止本合同的履行吗？\n\n合同中止提交后，需经审批才能生效！", vbYes, "系统提示");
  boxes.expect("合同【H06】中止提交成功，请等待审批！", vbOK, "系统提示");
  w->Command19->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(value("合同中止日期", "H06").left(10), QString("2024-03-31"));
  EXPECT_TRUE(value("中止原因", "H06").isEmpty());
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 签报事由 FROM 签报情况表")),
            "承租方【" + w->Text1[2]->text() + "】合同：H06 " + w->Text1[0]->text() + "中止，中止日期： 2024-03-31");
}

// Without the post the memo waits for, the clerk cannot answer it.
TEST_F(ContractLifecycleWindow, AMemoWaitingForAnotherPostIsNotOffered) {
  t.db().exec("INSERT INTO 签报流程 (流程代号, 流程名称, 管理处代号, 设置日期) VALUES ('F1', '中止', '01', "
              "'2020-01-01 00:00:00')");
  t.db().exec("INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) VALUES "
              "('F1', '合同中止签报', 'D01', 'P9', 1)");
  contract("H06", 履行中, {室A101});
  open(0);
  pick("H06");
  w->Text1[12]->setText("2024-03-31");
  MsgBoxScript boxes;
  boxes.expect("您确定要中止本合同的履行吗？\n\n合同中止提交后，需经审批才能生效！", vbYes, "系统提示");
  boxes.expect("合同【H06】中止提交成功，请等待审批！", vbOK, "系统提示");
  w->Command19->click();
  open(1);
  pick("H06");
  EXPECT_EQ(w->Command19->text(), QString("合同中止提交"));
  EXPECT_FALSE(w->Command19->isEnabled());
  EXPECT_TRUE(boxes.done());
}

// The signing date picked as a clerk picks it: the calendar button beside
// 签订日期, a double click on a day of the calendar; 签定即生效 then puts the
// contract into effect on that day.
TEST_F(ContractLifecycleWindow, SigningWithTheDatePickedOnTheCalendarTakesEffect) {
  contract("H01", 审批通过, {室A101});
  open(4);  // 待签约
  pick("H01");
  ASSERT_TRUE(w->Check2->isChecked());
  ASSERT_TRUE(w->Command15->isVisible());
  ASSERT_TRUE(w->Command15->isEnabled());
  EXPECT_TRUE(w->Text1[11]->isReadOnly());  // picked, not typed
  w->Command15->click();
  ASSERT_TRUE(w->MonthView1->isVisible());
  EXPECT_EQ(w->MonthView1_Tag, 11);
  // The calendar opens above its box, wholly inside the contract panel.
  EXPECT_TRUE(w->Picture3->rect().contains(w->MonthView1->geometry()))
      << w->MonthView1->x() << "," << w->MonthView1->y() << " " << w->MonthView1->width() << "x"
      << w->MonthView1->height() << " in " << w->Picture3->width() << "x" << w->Picture3->height();
  EXPECT_LE(w->MonthView1->geometry().bottom(), w->Text1[11]->mapTo(w->Picture3, QPoint(0, 0)).y());

  // A double click on a day of the calendar's own grid.
  const QDate day = Clock::today().addDays(-3);
  w->MonthView1->setSelectedDate(day);
  auto* view = w->MonthView1->findChild<QAbstractItemView*>();
  ASSERT_NE(view, nullptr);
  const QPoint at = view->visualRect(view->currentIndex()).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &e);
  }
  EXPECT_FALSE(w->MonthView1->isVisible());
  EXPECT_EQ(w->Text1[11]->text(), day.toString("yyyy-MM-dd"));

  w->Text1[16]->setText("ZS-2026-88");
  MsgBoxScript boxes;
  boxes.expect("您确定要签订当前合同并且立即生效吗？", vbYes, "系统提示");
  boxes.expect("当前合同签订成功，并且立即生效！", vbOK, "系统提示");
  w->Command18->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(value("合同状态", "H01"), QString("履行中"));
  EXPECT_EQ(value("合同签订日期", "H01").left(10), day.toString("yyyy-MM-dd"));
  EXPECT_EQ(value("合同生效日期", "H01").left(10), day.toString("yyyy-MM-dd"));
  EXPECT_EQ(w->Text1[14]->text(), day.toString("yyyy-MM-dd"));
  EXPECT_EQ(w->Label1[18]->text(), QString("审批通过"));

  // Shown again among the contracts in effect.
  open(0);  // 履行中
  pick("H01");
  EXPECT_EQ(w->Label1[18]->text(), QString("履行中"));
  EXPECT_EQ(w->Text1[11]->text(), day.toString("yyyy-MM-dd"));
}

// A renewal put into effect hands over the predecessor its note line names,
// ended on the lease start the window shows; a renewal that has itself been
// renewed shows the other note and hands nothing over.
TEST_F(ContractLifecycleWindow, ARenewalTakingEffectEndsThePredecessorItsNoteNames) {
  contract("OLD", 履行中, {室A101});
  contract("NEW", 签约完成, {室A101});
  contract("OLD2", 履行中, {室A102});
  contract("NEW2", 签约完成, {室A102});
  for (auto [renewal, predecessor] : {std::pair{"NEW", "OLD"}, std::pair{"NEW2", "OLD2"}}) {
    t.db().exec("UPDATE 合同信息 SET 续签原合同编号 = ?, 起租日期 = '2027-12-01 00:00:00' WHERE 合同编号 = ?",
                {QString(predecessor), QString(renewal)});
    t.db().exec("UPDATE 合同信息 SET 对应续约合同编号 = ? WHERE 合同编号 = ?",
                {QString(renewal), QString(predecessor)});
  }
  // NEW2 has been renewed in its turn before taking effect.
  t.db().exec("UPDATE 合同信息 SET 对应续约合同编号 = 'NEW3' WHERE 合同编号 = 'NEW2'");
  for (const char* c : {"OLD", "OLD2"})
    t.db().exec("INSERT INTO 单元表具设置 (合同编号, 单元ID, 表具编号, 起始年月) VALUES (?, ?, 'M1', '202701')",
                {QString(c), QString(c) == "OLD" ? 室A101 : 室A102});

  open(5);  // 待生效
  // The effect day is picked on the calendar of its box: today.
  const auto pickEffectDay = [this] {
    user::click(w->Command26);
    ASSERT_TRUE(w->MonthView1->isVisible());
    {
      user::Acting a;
      w->MonthView1->setFocus(Qt::MouseFocusReason);
    }
    user::press(Qt::Key_Return, "\r");
    EXPECT_EQ(w->Text1[14]->text(), QString("2027-12-31"));
  };
  pick("NEW");
  EXPECT_EQ(w->Label10->text(), QString("说明：续签合同生效将继承原合同的租赁单元以及表具，并中止原合同！"));
  pickEffectDay();
  MsgBoxScript boxes;
  boxes.expect("您确定要生效当前合同吗？", vbYes, "系统提示");
  boxes.expect("当前合同生效成功！", vbOK, "系统提示");
  user::click(w->Command18);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(value("合同状态", "NEW"), QString("履行中"));
  EXPECT_EQ(value("合同状态", "OLD"), QString("已中止"));
  EXPECT_EQ(value("中止原因", "OLD"), QString("合同续签"));
  // Ended on the renewal's lease start, not on its effect day.
  EXPECT_EQ(value("合同中止日期", "OLD").left(10), QString("2027-12-01"));
  EXPECT_EQ(value("合同生效日期", "NEW").left(10), QString("2027-12-31"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'NEW' AND 起始年月 = '202712'"), 1);

  open(5);
  pick("NEW2");
  EXPECT_EQ(w->Label10->text(), QString("说明：有未生效的续签合同，不能中止合同！"));
  pickEffectDay();
  boxes.expect("您确定要生效当前合同吗？", vbYes, "系统提示");
  boxes.expect("当前合同生效成功！", vbOK, "系统提示");
  user::click(w->Command18);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(value("合同状态", "NEW2"), QString("履行中"));
  EXPECT_EQ(value("合同状态", "OLD2"), QString("履行中"));
  EXPECT_TRUE(value("合同中止日期", "OLD2").isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'NEW2'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'OLD2' AND 终止日期 IS NULL"), 1);
}

}  // namespace
