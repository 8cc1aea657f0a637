// Submitting a draft from the contract window as a clerk does: 提交 with its
// questions, passing at once without an approval path, the approval trail
// behind 流转信息 / 流转情况, and a draft submitted meanwhile elsewhere.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/books_check.h"
#include "contracts/contract_window.h"
#include "contracts/contracts.h"
#include "contracts/tests/contract_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace contract_fixture;

namespace {

// Drives the contract window through its Command9 button with scripted answers to the message
// boxes, then compares the caption, the trail grid and the stored rows after each click. A test
// first inserts its contract, then calls open() to set w and choose a status list, and then pick()
// to select the contract in it. Whether sequentialPath() ran beforehand decides which course the
// submission takes. The database is read directly, so a result counts only when it was really
// written.
const QString k提交问题 = "您确定要提交当前合同吗？";
// The type's name is part of the text, so this question matches only for contracts of type 租赁合同.
const QString k默认通过问题 = "合同类型【租赁合同】的合同流转路径未设置，是否默认为审批通过？";
const QString k完成 = "当前合同提交完成！";

class ContractApprovalWindow : public ContractFixture {
 protected:
  // The trail names an approver by following post to 工号 to 姓名: P1 leads to 1001 and 张明, P2 to 1003
  // and 王芳. Without these rows the expected names could not appear.
  void SetUp() override {
    ContractFixture::SetUp();
    Database& db = t.db();
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D01', '商管一部')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P1', '部门经理', '1001')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P2', '总经理', '1003')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1003', '王芳')");
    WindowRegistry& r = windowRegistry();
    // The registry is shared between tests, so the windows are registered only if an earlier test
    // has not done it.
    if (!r.has("Frm合同信息")) contracts::register_windows(r);
  }
  void TearDown() override {
    // Windows close before the base fixture is torn down; w must not be used after this.
    windowRegistry().closeAll();
    ContractFixture::TearDown();
  }
  // Gives type 01 a two-step path, P1 and then P2, both in D01. Call it before submitting, since
  // the submission copies the path to the contract.
  void sequentialPath() {
    t.db().exec("UPDATE 合同类型 SET 单级流转 = 0 WHERE 合同类型编号 = '01'");
    for (auto [no, post] : {std::pair{1, "P1"}, std::pair{2, "P2"}})
      t.db().exec("INSERT INTO 合同类型流转路径设置 (合同类型编号, 环节序号, 部门编号, 岗位编号, 决策权, 单级流转) "
                  "VALUES ('01', ?, 'D01', ?, 1, 0)",
                  {no, QString(post)});
  }
  // option is an index into Option2: 2 lists new contracts, 3 those in approval, 7 all. The
  // function returns void because ASSERT_ macros need that.
  void open(int option) {
    w = dynamic_cast<Frm合同信息*>(windowRegistry().open("Frm合同信息"));
    ASSERT_NE(w, nullptr);
    w->resize(1280, 800);
    QApplication::processEvents();
    w->Combo1->setCurrentIndex(0);  // 01 晴廊中心
    w->Option2[size_t(option)]->setChecked(true);
  }
  void pick(const QString& number) { ASSERT_TRUE(点选合同(*w, number)) << "not listed: " << number.toStdString(); }
  QString status(const QString& number) {
    return dbvalue::text(t.db().scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = ?", {number}));
  }
  // Takes every column, so a missing or extra column also fails the comparison.
  QStringList row(int r) const {
    QStringList out;
    for (int c = 0; c < w->MSFlexGrid1->Cols(); ++c) out << w->MSFlexGrid1->TextMatrix(r, c);
    return out;
  }

  Frm合同信息* w = nullptr;
};

TEST_F(ContractApprovalWindow, ADraftIsSubmittedAndItsTrailShown) {
  sequentialPath();
  contract("H01", 未提交, {室A101});
  open(2);  // 新合同
  pick("H01");
  ASSERT_TRUE(w->Command9->isEnabled());
  EXPECT_EQ(w->Command9->text(), QString("提交"));
  EXPECT_TRUE(w->Command9->toolTip().isEmpty());

  MsgBoxScript boxes;
  boxes.expect(k提交问题, vbNo, "系统提示");
  w->Command9->click();
  EXPECT_EQ(status("H01"), QString("未提交"));
  EXPECT_EQ(w->Command9->text(), QString("提交"));

  boxes.expect(k提交问题, vbYes, "系统提示");
  boxes.expect(k完成, vbOK, "系统提示");
  w->Command9->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(status("H01"), QString("审批中"));
  // Just step 1 is opened in the trail, while both steps of the path are copied to the contract.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 环节序号 = 1"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同实际流转路径设置 WHERE 合同编号 = 'H01'"), 2);
  EXPECT_EQ(w->Command9->text(), QString("流转信息"));

  // The next click shows the trail: step 1 open, waiting for 张明.
  EXPECT_FALSE(w->Picture10->isVisibleTo(w));
  w->Command9->click();
  EXPECT_TRUE(w->Picture10->isVisibleTo(w));
  // Rows() includes the heading, so 2 means one step.
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(row(0), QStringList({"序", "部门", "审批人", "日期", "意见", "同意"}));
  EXPECT_EQ(row(1), QStringList({"1", "商管一部 部门经理", "张明", "", "", ""}));
  saveScreenshot(w, "contract_approval_trail");
  w->Command27->click();
  EXPECT_FALSE(w->Picture10->isVisibleTo(w));

  // Step 1 answered and step 2 opened by the approvers: shown again from
  // the list of contracts in approval, the trail has both.
  t.db().exec("UPDATE 合同流转信息表 SET 日期 = '2024-05-07 10:00:00', 同意 = 1, 审批人 = '张明', 意见 = '同意' "
              "WHERE 合同编号 = 'H01'");
  // No 审批人 is given, so the name 王芳 expected below has to come from the holder of post P2.
  t.db().exec("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES ('H01', 2, 'D01', 'P2', 1)");
  w->Option2[3]->setChecked(true);  // 审批中
  pick("H01");
  EXPECT_EQ(w->Command9->text(), QString("流转情况"));
  w->Command9->click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(row(1), QStringList({"1", "商管一部 部门经理", "张明", "2024-05-07 10:00:00", "同意", "同意"}));
  EXPECT_EQ(row(2), QStringList({"2", "商管一部 总经理", "王芳", "", "", ""}));
  // Showing another contract leaves the trail open, as it stood, until its
  // 关闭 is pressed.
  contract("H02", 审批中, {室A102});
  // H02 was inserted after the list was last filled; switching the option lists the contracts
  // anew, so pick() can find it.
  w->Option2[7]->setChecked(true);  // 全部
  pick("H02");
  EXPECT_EQ(w->Text1[1]->text(), QString("H02"));
  EXPECT_TRUE(w->Picture10->isVisibleTo(w));
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  w->Command27->click();
  EXPECT_FALSE(w->Picture10->isVisibleTo(w));
}

// sequentialPath() is not called here, so type 01 has no path and the second question follows the
// first.
TEST_F(ContractApprovalWindow, WithoutAPathTheDraftIsPassedOnlyWhenTheClerkAgrees) {
  contract("H01", 未提交, {室A101});
  open(2);
  pick("H01");
  MsgBoxScript boxes;
  boxes.expect(k提交问题, vbYes, "系统提示");
  boxes.expect(k默认通过问题, vbNo, "系统提示");
  w->Command9->click();
  EXPECT_EQ(status("H01"), QString("未提交"));
  EXPECT_EQ(w->Command9->text(), QString("提交"));

  boxes.expect(k提交问题, vbYes, "系统提示");
  boxes.expect(k默认通过问题, vbYes, "系统提示");
  boxes.expect(k完成, vbOK, "系统提示");
  w->Command9->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(status("H01"), QString("审批通过"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H01' AND 流转通过 = 1 AND 流转结束日期 IS NOT NULL"),
            1);
  // Passing by default writes no trail row, which is why the grid below has its heading alone.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表"), 0);
  EXPECT_EQ(w->Command9->text(), QString("流转信息"));
  // Not signed yet: the signing button and the calendar of 签订日期 are next.
  EXPECT_EQ(w->Command18->text(), QString("合同签订"));
  EXPECT_TRUE(w->Command15->isVisibleTo(w));
  // Its trail is empty.
  w->Command9->click();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

TEST_F(ContractApprovalWindow, ADraftSubmittedElsewhereMeanwhileIsNotSubmittedAgain) {
  sequentialPath();
  const qint64 id = contract("H01", 未提交, {室A101});
  open(2);
  pick("H01");
  // A second connection plays the other workstation. The window picked H01 earlier and still shows
  // it as a draft.
  Database other = t.openSecond();
  other.exec("UPDATE 合同信息 SET 合同状态 = '审批中', 提交日期 = ? WHERE ID = ?", {day(Clock::today()), id});
  MsgBoxScript boxes;
  boxes.expect(k提交问题, vbYes, "系统提示");
  // The refusal comes after the clerk's yes: the stored state is checked when writing, not taken
  // from the screen.
  boxes.expect("该合同已提交、中止、作废或已被删除，不能提交！", vbOK, "系统提示");
  w->Command9->click();
  EXPECT_TRUE(boxes.done());
  // The other side changed only the contract row, so any row in these two tables would come from
  // the refused click.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同实际流转路径设置"), 0);
  EXPECT_EQ(w->Command9->text(), QString("提交"));
  EXPECT_BOOKS_BALANCE(t.db());
}

}  // namespace
