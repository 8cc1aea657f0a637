// The approver's inbox window: the contracts of the user's post grouped by
// department, waiting or answered; a contract shown with its units, files
// and steps; answers given from the window, and what happens to the tree,
// the page and the temporary files of the attachments.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>

#include "common/attachments.h"
#include "contracts/approval_inbox_window.h"
#include "contracts/contract_attachments.h"
#include "contracts/tests/contract_fixture.h"
#include "demo/demo_data.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/twips.h"
#include "toolkit/clock/clock.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

class ApprovalInboxWindow : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    当前岗位代号 = "P1";
    当前岗位名称 = "部门经理";
    设置程序名("qinglang");
    设置文件打开器([this](const QString& path) { opened << path; });
    Database& db = t.db();
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D01', '商管一部')");
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D02', '财务部')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P1', '部门经理', '1001')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 工号) VALUES ('P3', '会计', '1003')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1003', '王芳')");
  }
  void TearDown() override {
    设置文件打开器({});
    ContractFixture::TearDown();
  }
  // A contract in approval, in the charge of `dept` ("" for none), with a
  // sequential path manager → accountant copied for it.
  qint64 inApproval(const QString& number, const QString& dept, const std::vector<qint64>& units = {}) {
    const qint64 id = contract(number, 审批中, units);
    t.db().exec("UPDATE 合同信息 SET 对应部门 = ? WHERE 合同编号 = ?",
                {dept.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(dept), number});
    for (auto [no, dept2, post] : {std::tuple{1, "D01", "P1"}, std::tuple{2, "D02", "P3"}})
      t.db().exec("INSERT INTO 合同实际流转路径设置 (合同编号, 部门编号, 岗位编号, 决策权, 环节序号, 单级流转) "
                  "VALUES (?, ?, ?, 1, ?, 0)",
                  {number, QString(dept2), QString(post), no});
    return id;
  }
  void openStep(const QString& number, int no, const QString& dept, const QString& post, int decides = 1) {
    t.db().exec("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权) VALUES (?, ?, ?, ?, ?)",
                {number, no, dept, post, decides});
  }
  void answeredStep(const QString& number, int no, const QString& dept, const QString& post, const QString& opinion) {
    t.db().exec("INSERT INTO 合同流转信息表 (合同编号, 环节序号, 部门编号, 岗位编号, 决策权, 意见, 日期, 同意, 审批人) "
                "VALUES (?, ?, ?, ?, 1, ?, '2024-05-01 10:00:00', 1, '张明')",
                {number, no, dept, post, opinion});
  }
  // The tree as text: each top-level node, its children indented.
  static QStringList tree(const Frm合同会签& w) {
    QStringList out;
    for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i) {
      QTreeWidgetItem* top = w.TreeView1->topLevelItem(i);
      out << top->text(0);
      for (int c = 0; c < top->childCount(); ++c)
        out << "  " + top->child(c)->text(0) + " #" + QString::number(Frm合同会签::节点标记(top->child(c)));
    }
    return out;
  }
  static void click(Frm合同会签& w, const QString& key) {
    QTreeWidgetItem* node = w.节点(key);
    ASSERT_NE(node, nullptr) << key.toStdString();
    w.TreeView1->setCurrentItem(node);
    w.TreeView1_NodeClick(node);
  }
  std::unique_ptr<Frm合同会签> open() {
    auto w = std::make_unique<Frm合同会签>();
    w->Form_Load();
    w->show();
    return w;
  }
  QStringList opened;
};

TEST_F(ApprovalInboxWindow, TheInboxListsThePostsContractsByDepartmentAndTheAnsweredOnesOnRequest) {
  inApproval("H02", "D02");
  inApproval("H01", "D02");
  inApproval("H03", "");
  inApproval("H04", "D01");
  inApproval("H05", "D01");
  inApproval("H06", "D01");
  t.db().exec("UPDATE 合同信息 SET 区域代号 = NULL WHERE 合同编号 = 'H06'");
  openStep("H01", 1, "D01", "P1", 0);
  openStep("H02", 1, "D01", "P1");
  openStep("H03", 1, "D01", "P1");
  openStep("H04", 1, "D01", "P1");
  openStep("H06", 1, "D01", "P1");  // no office: never listed
  answeredStep("H05", 1, "D01", "P1", "同意");
  openStep("H05", 2, "D02", "P3");
  MsgBoxScript boxes;
  auto w = open();
  EXPECT_EQ(tree(*w), QStringList({"租赁合同 (共1份)", "  H03 租户H03 #1", "D01 商管一部(共1份)", "  H04 租户H04 #1",
                                   "D02 财务部(共2份)", "  H01 租户H01 #0", "  H02 租户H02 #1"}));
  w->Check1->setChecked(true);
  EXPECT_EQ(tree(*w), QStringList({"租赁合同", "D01 商管一部(共1份)", "  H05 租户H05 #1"}));
  for (QPushButton* b : {w->Command1, w->Command2, w->Command3}) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  EXPECT_TRUE(w->Command9->isEnabled());
  w->Check1->setChecked(false);
  for (QPushButton* b : {w->Command1, w->Command2, w->Command3}) EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 3);
  // Another post sees only its own steps.
  当前部门编号 = "D02";
  当前岗位代号 = "P3";
  w->待审批列表();
  EXPECT_EQ(tree(*w), QStringList({"租赁合同", "D01 商管一部(共1份)", "  H05 租户H05 #1"}));
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

// A contract with two open steps of the post has its node already when its
// second row comes: the fill stops there, says why, and shows what it added.
TEST_F(ApprovalInboxWindow, ASecondRowOfAContractStopsTheFillThere) {
  inApproval("H01", "");
  inApproval("H04", "D01");
  inApproval("H05", "D01");
  inApproval("H06", "D02");
  openStep("H01", 1, "D01", "P1");
  openStep("H04", 1, "D01", "P1", 0);
  openStep("H04", 1, "D01", "P1", 1);  // a second open row of the post
  openStep("H05", 1, "D01", "P1");
  openStep("H06", 1, "D01", "P1");
  MsgBoxScript boxes;
  boxes.expect("关键字在集合中不唯一", vbOK, "qinglang");
  auto w = open();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(tree(*w), QStringList({"租赁合同 (共1份)", "  H01 租户H01 #1", "D01 商管一部(共1份)", "  H04 租户H04 #0"}));
  EXPECT_TRUE(w->TreeView1->isVisible());
  // Another post, with one row a contract, sees its whole list.
  当前部门编号 = "D02";
  当前岗位代号 = "P3";
  openStep("H06", 2, "D02", "P3");
  w->待审批列表();
  EXPECT_EQ(tree(*w), QStringList({"租赁合同", "D02 财务部(共1份)", "  H06 租户H06 #1"}));
  EXPECT_EQ(boxes.calls().size(), 1u);
}

// The tree is emptied only once its rows are read: a read that fails says
// so and leaves the tree shown as it was.
TEST_F(ApprovalInboxWindow, AFailedReadKeepsTheTree) {
  inApproval("H01", "D01");
  openStep("H01", 1, "D01", "P1");
  MsgBoxScript boxes;
  auto w = open();
  const QStringList shown = tree(*w);
  ASSERT_EQ(shown, QStringList({"租赁合同", "D01 商管一部(共1份)", "  H01 租户H01 #1"}));
  t.db().exec("DROP TABLE 合同流转信息表");
  boxes.expectStartingWith("", vbOK, "qinglang");
  w->Check1->setChecked(true);
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(tree(*w), shown);
  EXPECT_TRUE(w->TreeView1->isVisible());
}

TEST_F(ApprovalInboxWindow, AContractIsShownWithItsHeaderUnitsAndSteps) {
  FixedClock fixedDay{QDate(2026, 3, 31)};
  const qint64 ended = unit(楼A, "105", "20");
  const qint64 later = unit(楼A, "106", "21");
  const qint64 endsToday = unit(楼A, "107", "22");
  const qint64 endsThisAfternoon = unit(楼A, "108", "23");
  const qint64 id = inApproval("H01", "D01", {室A101, ended, later, endsToday, endsThisAfternoon});
  const QDate today = Clock::today();
  t.db().exec("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 单元ID = ?", {day(today.addDays(-1)), ended});
  t.db().exec("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 单元ID = ?", {day(today.addDays(1)), later});
  t.db().exec("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 单元ID = ?", {day(today), endsToday});
  t.db().exec("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 单元ID = ?",
              {QDateTime(today, QTime(15, 0)), endsThisAfternoon});
  t.db().exec("UPDATE 合同信息 SET 是否是合格供方 = 1, 合同金额 = 1234.5, 起租日期 = '2024-04-01 00:00:00', "
              "终止日期 = '2025-03-31 00:00:00', 主要条款 = '按月支付', 对方签约人 = '陈先生', 签约人 = '张明' WHERE ID = ?",
              {id});
  answeredStep("H01", 1, "D01", "P3", "先审");
  openStep("H01", 2, "D01", "P1");
  t.db().exec("UPDATE 合同流转信息表 SET 意见 = '待核实面积' WHERE 日期 IS NULL");
  MsgBoxScript boxes;
  auto w = open();
  const int unitWidth = w->MSFlexGrid2->ColWidth(1);
  click(*w, "HH01");
  EXPECT_EQ(w->Text1[0]->text(), QString("房屋租赁合同"));
  EXPECT_EQ(w->Text1[1]->text(), QString("H01"));
  EXPECT_EQ(w->Text1_1_Tag, QString::number(id));
  EXPECT_EQ(w->Text1[2]->text(), QString("租户H01"));
  EXPECT_EQ(w->Text1[3]->text(), QString("租赁合同"));
  EXPECT_EQ(w->Text1[4]->text(), QString("1234.50"));
  EXPECT_EQ(w->Label1[17]->text(), QString("共 365 天"));
  EXPECT_EQ(w->Text1_7->toPlainText(), QString("按月支付"));
  EXPECT_EQ(w->Text1[8]->text(), QString("陈先生"));
  EXPECT_FALSE(w->Label1[16]->isHidden());
  // The units ended yesterday and today (at the day's start) are listed;
  // those ending later today or tomorrow are not. The columns keep the
  // heading's widths.
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid2->RowTexts(1).mid(0, 4), QStringList({"1", "晴廊路88号A座", "101", "30.5"}));
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 2), QString("105"));
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 2), QString("107"));
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(0, 1).trimmed(), QString("楼域"));
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(1), unitWidth);
  // Steps: an answered one, and the user's open one with the post holder's
  // name and the opinion saved so far, which is put back in the box.
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->RowTexts(1), QStringList({"1", "商管一部 会计", "张明", "2024-05-01 10:00:00", "先审", "同意"}));
  EXPECT_EQ(w->MSFlexGrid1->RowTexts(2), QStringList({"2", "商管一部 部门经理", "张明", "", "待核实面积", ""}));
  EXPECT_EQ(w->Text1_10->toPlainText(), QString("待核实面积"));
  // A step with a date but no flag (written outside the program) shows no
  // decision; the columns keep the widths of the list's heading.
  const int width = w->MSFlexGrid1->ColWidth(4);
  t.db().exec("UPDATE 合同流转信息表 SET 同意 = NULL, 意见 = ? WHERE 日期 IS NOT NULL", {QString(80, QChar(u'长'))});
  click(*w, "BD01");
  click(*w, "HH01");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), QString("2024-05-01 10:00:00"));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 5), QString());
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(4), width);
  // An answer given at midnight shows its date alone.
  t.db().exec("UPDATE 合同流转信息表 SET 日期 = ? WHERE 日期 IS NOT NULL", {QDateTime(QDate(2024, 5, 2), QTime(0, 0))});
  click(*w, "BD01");
  click(*w, "HH01");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), QString("2024-05-02"));
  // An approver stored as an empty text is a name given: the post holder
  // stands in only for one that is NULL.
  t.db().exec("UPDATE 合同流转信息表 SET 审批人 = '' WHERE 日期 IS NOT NULL");
  click(*w, "BD01");
  click(*w, "HH01");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), QString());
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 2), QString("张明"));
  w->Command7_Click();
  w->Command9_Click();
  saveScreenshot(w.get(), "approval_inbox_contract");
  // A department node empties the page.
  click(*w, "BD01");
  EXPECT_TRUE(w->Text1[1]->text().isEmpty());
  EXPECT_TRUE(w->Label1[17]->text().isEmpty());
  EXPECT_TRUE(w->Label1[16]->isHidden());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  // The steps list is not part of the clearing: it keeps the last contract's.
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

TEST_F(ApprovalInboxWindow, AnAnswerRemovesTheNodeAndCountsTheDepartmentDown) {
  for (const char* n : {"H01", "H02", "H03"}) {
    inApproval(n, "D02");
    openStep(n, 1, "D01", "P1");
  }
  MsgBoxScript boxes;
  auto w = open();
  ASSERT_EQ(tree(*w).at(1), QString("D02 财务部(共3份)"));
  // Approve H01: its next step opens for the accountant.
  click(*w, "HH01");
  w->Text1_10->setPlainText("  租金合理  ");
  boxes.expect("确定要审批通过该合同吗？", vbYes, "系统提示");
  w->Command2_Click();
  EXPECT_EQ(w->节点("HH01"), nullptr);
  EXPECT_EQ(w->TreeView1->currentItem(), nullptr);
  EXPECT_EQ(w->TreeView1->topLevelItem(1)->text(0), QString("D02 财务部 (共2份)"));
  EXPECT_TRUE(w->Text1[1]->text().isEmpty());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);  // the steps listed stay until the next contract
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 意见 = '租金合理' AND 同意 = 1"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 环节序号 = 2 AND 岗位编号 = 'P3' "
                  "AND 日期 IS NULL"),
            1);
  // A refusal needs an opinion; the deciding refusal ends H02.
  click(*w, "HH02");
  boxes.expect("确定要审批不通过该合同吗？", vbYes, "系统提示");
  boxes.expect("请输入您的审批意见！", vbOK, "系统提示");
  w->Command1_Click();
  EXPECT_NE(w->节点("HH02"), nullptr);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H02' AND 日期 IS NOT NULL"), 0);
  w->Text1_10->setPlainText("租金过低");
  boxes.expect("确定要审批不通过该合同吗？", vbYes, "系统提示");
  w->Command1_Click();
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = 'H02'")), QString("审批不通过"));
  // Saying No to the question changes nothing.
  click(*w, "HH03");
  boxes.expect("确定要审批通过该合同吗？", vbNo, "系统提示");
  w->Command2_Click();
  EXPECT_EQ(w->Text1[1]->text(), QString("H03"));
  // The last contract of the department takes the department node with it.
  boxes.expect("确定要审批通过该合同吗？", vbYes, "系统提示");
  w->Command2_Click();
  EXPECT_EQ(tree(*w), QStringList({"租赁合同"}));
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().size(), 6u);
}

TEST_F(ApprovalInboxWindow, AnOpinionIsSavedOnlyForAContractShown) {
  inApproval("H01", "D01");
  openStep("H01", 1, "D01", "P1");
  MsgBoxScript boxes;
  auto w = open();
  // With no contract shown the buttons ask and report as usual and write
  // nothing; the tree keeps its nodes.
  w->Text1_10->setPlainText("无合同时的意见");
  boxes.expect("保存审批意见完成！");
  w->Command3_Click();
  boxes.expect("确定要审批通过该合同吗？", vbYes, "系统提示");
  w->Command2_Click();
  w->Text1_10->setPlainText("无合同时的意见");
  boxes.expect("确定要审批不通过该合同吗？", vbYes, "系统提示");
  w->Command1_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 意见 IS NOT NULL OR 日期 IS NOT NULL"), 0);
  EXPECT_NE(w->节点("HH01"), nullptr);
  EXPECT_TRUE(w->Text1_10->toPlainText().isEmpty());
  click(*w, "HH01");
  w->Text1_10->setPlainText("再看看");
  boxes.expect("保存审批意见完成！");
  w->Command3_Click();
  EXPECT_EQ(boxes.calls().back().icon(), 0);
  EXPECT_NE(w->节点("HH01"), nullptr);
  click(*w, "BD01");
  click(*w, "HH01");
  EXPECT_EQ(w->Text1_10->toPlainText(), QString("再看看"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 意见 = '再看看' AND 日期 IS NULL"), 1);
  EXPECT_TRUE(boxes.done());
}

// A display that fails half way leaves what it filled on the page and the
// steps list of the contract shown before; an answer then goes by the
// contract's own stored steps, not by the rows listed.
TEST_F(ApprovalInboxWindow, AContractShownOnlyInPartIsAnsweredByItsOwnStoredSteps) {
  inApproval("H01", "D01", {室A101});
  inApproval("H02", "D01", {室A102});
  openStep("H01", 1, "D01", "P1");
  answeredStep("H02", 1, "D02", "P3", "同意");
  openStep("H02", 2, "D01", "P1");
  MsgBoxScript boxes;
  auto w = open();
  click(*w, "HH01");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), QString("商管一部 部门经理"));
  {
    // The building table goes missing while H02 is shown: its header is
    // filled, then the unit list fails.
    Transaction tx(t.db());
    t.db().exec("ALTER TABLE 楼表 RENAME TO 楼表_暂无");
    boxes.allowUnexpected();
    click(*w, "HH02");
  }
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, QString("qinglang"));
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(w->Text1[1]->text(), QString("H02"));
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), QString("商管一部 部门经理"));
  // H02 is answered at its own step 2, the last of its path; H01's listed
  // step stays open.
  MsgBoxScript strict;
  strict.expect("确定要审批通过该合同吗？", vbYes, "系统提示");
  w->Command2_Click();
  EXPECT_TRUE(strict.done());
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = 'H02'")), QString("审批通过"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H02'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同流转信息表 WHERE 合同编号 = 'H01' AND 日期 IS NULL"), 1);
  EXPECT_EQ(w->节点("HH02"), nullptr);
}

TEST_F(ApprovalInboxWindow, EachAttachmentHasItsOwnTemporaryFileKeptAfterThePageAndTheWindow) {
  const qint64 id = inApproval("H01", "D01");
  inApproval("H02", "D01");
  openStep("H01", 1, "D01", "P1");
  openStep("H02", 1, "D01", "P1");
  auto attach = [&](const QString& name, const QByteArray& bytes, const QString& kind) {
    t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)", {id, name, bytes, kind});
  };
  attach("租赁方案.docx", "first version of the plan", "文件");
  attach("租赁方案.docx", "second version of the plan", "文件");
  attach("说明.txt", "notes on the plan", QString());
  MsgBoxScript boxes;
  auto w = open();
  click(*w, "HH01");
  ASSERT_EQ(w->Label3.size(), 3u);
  QStringList paths;
  for (QLabel* l : w->Label3) {
    EXPECT_TRUE(l->isVisibleTo(w.get()));
    paths << l->property("path").toString();
  }
  EXPECT_EQ(w->Label3[0]->text(), QString("租赁方案.docx"));
  EXPECT_EQ(w->Label3[1]->text(), QString("租赁方案.docx"));
  EXPECT_NE(paths[0], paths[1]);
  const QByteArray expected[] = {"first version of the plan", "second version of the plan", "notes on the plan"};
  for (int i = 0; i < 3; ++i) {
    QFile f(paths[i]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << paths[i].toStdString();
    EXPECT_EQ(f.readAll(), expected[i]);
  }
  EXPECT_TRUE(paths[0].endsWith(".docx"));
  EXPECT_EQ(QFileInfo(paths[0]).absolutePath(), QDir(settings::dataPath("Temp")).absolutePath());
  // A double click opens the tile's own file.
  w->Label3_DblClick(1);
  EXPECT_EQ(opened, QStringList({paths[1]}));
  // Another contract: the tiles of the first are gone, its files stay.
  click(*w, "HH02");
  for (const QString& p : paths) EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
  EXPECT_TRUE(w->附件临时文件().empty());
  EXPECT_EQ(w->Label3.size(), 1u);
  EXPECT_FALSE(w->Label3[0]->isVisibleTo(w.get()));
  // Shown again: the same files, written afresh.
  QFile::remove(paths[2]);
  click(*w, "HH01");
  const std::vector<QString> again = w->附件临时文件();
  ASSERT_EQ(again.size(), 3u);
  for (const QString& p : again) EXPECT_TRUE(QFile::exists(p));
  EXPECT_EQ(QStringList(again.begin(), again.end()), paths);
  // A decision empties the header and keeps the tiles and their files.
  boxes.expect("确定要审批通过该合同吗？", vbYes, "系统提示");
  w->Command2_Click();
  EXPECT_TRUE(w->Text1[1]->text().isEmpty());
  EXPECT_TRUE(w->Label3[0]->isVisibleTo(w.get()));
  EXPECT_EQ(w->Label3[0]->text(), QString("租赁方案.docx"));
  for (const QString& p : again) EXPECT_TRUE(QFile::exists(p));
  EXPECT_TRUE(w->closeWindow());
  for (const QString& p : again) {
    EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
    QFile::remove(p);
  }
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().size(), 1u);
}

// The tiles flow fourteen to a row, the pictures first and the files on in
// the same row; the scroll bar steps a row of 690 twips.
TEST_F(ApprovalInboxWindow, AttachmentTilesFlowFourteenToARowAndScrollByRow) {
  using twips::px;
  const qint64 id = inApproval("H01", "D01");
  const qint64 id2 = inApproval("H02", "D01");
  const qint64 id3 = inApproval("H03", "D01");
  openStep("H01", 1, "D01", "P1");
  openStep("H02", 1, "D01", "P1");
  openStep("H03", 1, "D01", "P1");
  auto attach = [&](qint64 contract, const QString& name, const QByteArray& bytes, const QString& kind) {
    t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)", {contract, name, bytes, kind});
  };
  for (int i = 1; i <= 15; ++i)
    attach(id, QString("附件%1.txt").arg(i), QByteArray("content of attachment ") + QByteArray::number(i), "文件");
  for (int i = 1; i <= 14; ++i)
    attach(id2, QString("附件%1.txt").arg(i), QByteArray("content of attachment ") + QByteArray::number(i), "文件");
  QByteArray png;
  {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
  }
  attach(id3, "合同.pdf", "content of the contract file", "文件");
  for (int i = 1; i <= 3; ++i) attach(id3, QString("照片%1.png").arg(i), png, "图片");
  attach(id3, "说明.txt", "notes on the plan", QString());
  MsgBoxScript boxes;
  auto w = open();
  user::clickNode(w->TreeView1, w->节点("HH01"));
  ASSERT_EQ(w->Label3.size(), 15u);
  EXPECT_EQ(w->Label3[1]->pos(), QPoint(px(874), px(60)));
  EXPECT_EQ(w->Label3[13]->pos(), QPoint(px(10642), px(60)));
  EXPECT_EQ(w->Label3[14]->pos(), QPoint(px(60), px(660)));
  EXPECT_TRUE(w->VScroll1->isEnabled());
  EXPECT_EQ(w->VScroll1->maximum(), 1);
  EXPECT_EQ(w->Picture7->height(), px(1410));
  EXPECT_EQ(w->Picture7->y(), 0);
  w->VScroll1->setValue(1);
  EXPECT_EQ(w->Picture7->y(), -px(690));
  // Fourteen fill one row: no scrolling.
  user::clickNode(w->TreeView1, w->节点("HH02"));
  ASSERT_EQ(w->Label3.size(), 14u);
  EXPECT_EQ(w->Label3[13]->pos(), QPoint(px(10642), px(60)));
  EXPECT_FALSE(w->VScroll1->isEnabled());
  EXPECT_EQ(w->Picture7->height(), px(705));
  EXPECT_EQ(w->Picture7->y(), 0);
  // Three pictures and two files: the pictures take places 0 to 2, the files
  // (a kind "文件" or none) places 3 and 4.
  user::clickNode(w->TreeView1, w->节点("HH03"));
  ASSERT_EQ(w->Image1.size(), 3u);
  ASSERT_EQ(w->Label3.size(), 2u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w->Image1[size_t(i)]->pos(), QPoint(px(i * 814 + 60), px(60)));
    EXPECT_TRUE(w->Image1[size_t(i)]->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Image1[size_t(i)]->pixmap().isNull());
  }
  EXPECT_EQ(w->Image1[1]->toolTip(), QString("照片2.png"));
  EXPECT_EQ(w->Label3[0]->pos(), QPoint(px(3 * 814 + 60), px(60)));
  EXPECT_EQ(w->Label3[1]->pos(), QPoint(px(4 * 814 + 60), px(60)));
  EXPECT_EQ(w->Label3[0]->text(), QString("合同.pdf"));
  EXPECT_EQ(w->Label3[1]->text(), QString("说明.txt"));
  EXPECT_FALSE(w->VScroll1->isEnabled());
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

// A picture that was not written out (too short) or cannot be loaded, and a
// file stored without a name, end the listing at that row: the error box of
// the display, no tile of the contract, and its steps not listed.
TEST_F(ApprovalInboxWindow, AnAttachmentThatCannotBeShownEndsTheDisplay) {
  struct Case {
    const char* name;  // nullptr: stored without a name
    QByteArray bytes;
    const char* kind;
  };
  const Case cases[] = {{"照片.jpg", "abc", "图片"},
                        {"照片.jpg", "this is no picture at all", "图片"},
                        {nullptr, "content without a name", "文件"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const QString number = QString("H%1").arg(++n, 2, 10, QChar('0'));
    const qint64 id = inApproval(number, "D01");
    openStep(number, 1, "D01", "P1");
    t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, '合同.pdf', ?, '文件')",
                {id, QByteArray("content of the contract file")});
    t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)",
                {id, c.name ? QVariant(QString(c.name)) : QVariant(QMetaType::fromType<QString>()), c.bytes,
                 QString(c.kind)});
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    auto w = open();
    user::clickNode(w->TreeView1, w->节点("H" + number));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, QString("qinglang"));
    EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
    EXPECT_EQ(w->Text1[1]->text(), number);
    for (QLabel* tile : w->Label3) EXPECT_FALSE(tile->isVisibleTo(w.get()));
    for (QLabel* tile : w->Image1) EXPECT_FALSE(tile->isVisibleTo(w.get()));
    EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->closeWindow());
  }
}

// A file stored with seven bytes or fewer still gets its tile; nothing is
// written out for it, and a double click selects the tile and opens nothing.
TEST_F(ApprovalInboxWindow, AShortFileHasATileThatOpensNothing) {
  const qint64 id = inApproval("H01", "D01");
  openStep("H01", 1, "D01", "P1");
  t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, '合同.pdf', ?, '文件')",
              {id, QByteArray("content of the contract file")});
  const qint64 shortOne = t.db().insert(
      "INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, '短.txt', ?, '文件')", {id, QByteArray("1234567")},
      "ID");
  MsgBoxScript boxes;
  auto w = open();
  user::clickNode(w->TreeView1, w->节点("HH01"));
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
  ASSERT_EQ(w->Label3.size(), 2u);
  for (QLabel* tile : w->Label3) EXPECT_TRUE(tile->isVisibleTo(w.get()));
  EXPECT_EQ(w->Label3[1]->text(), QString("短.txt"));
  EXPECT_FALSE(QFileInfo::exists(附件临时文件({"合同信息附件", "ID", shortOne, "附件"}, "短.txt")));
  auto doubleClick = [](QLabel* tile) { sendDoubleClick(tile, tile->rect().center()); };
  doubleClick(w->Label3[1]);
  EXPECT_TRUE(opened.isEmpty()) << opened.join(" | ").toStdString();
  EXPECT_EQ(w->Label3[1]->backgroundRole(), QPalette::Highlight);
  EXPECT_EQ(w->Label3[0]->backgroundRole(), QPalette::Base);
  doubleClick(w->Label3[0]);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(".pdf"));
  EXPECT_EQ(w->Label3[1]->backgroundRole(), QPalette::Base);
  EXPECT_TRUE(w->closeWindow());
}

// The copy an earlier showing left cannot be deleted (here a folder holding
// a file stands in its place): the listing ends at that attachment with the
// display's error box, and no tile of the contract is shown.
TEST_F(ApprovalInboxWindow, ACopyThatCannotBeDeletedEndsTheDisplay) {
  const qint64 id = inApproval("H01", "D01");
  openStep("H01", 1, "D01", "P1");
  t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, '合同.pdf', ?, '文件')",
              {id, QByteArray("content of the contract file")});
  const qint64 held = t.db().insert("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, '说明.txt', ?, '文件')",
                                    {id, QByteArray("notes on the plan")}, "ID");
  const QString copy = 附件临时文件({"合同信息附件", "ID", held, "附件"}, "说明.txt");
  ASSERT_FALSE(copy.isEmpty());
  QFile::remove(copy);
  ASSERT_TRUE(QDir().mkpath(copy));
  {
    QFile inside(QDir(copy).filePath("open.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("held");
  }
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  auto w = open();
  user::clickNode(w->TreeView1, w->节点("HH01"));
  ASSERT_EQ(boxes.calls().size(), 1u) << boxes.texts().join(" | ").toStdString();
  EXPECT_EQ(boxes.calls()[0].title, QString("qinglang"));
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(w->Text1[1]->text(), QString("H01"));
  for (QLabel* tile : w->Label3) EXPECT_FALSE(tile->isVisibleTo(w.get()));
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(w->closeWindow());
  QDir(copy).removeRecursively();
}

// The tree and the dossier pane keep their designed places; a resize gives
// the tree the height down to the bottom bar (less the pane's top), the pane
// the width to 30 twips from the right edge and the tree's height.
TEST_F(ApprovalInboxWindow, TheTreeAndThePaneFollowTheWindowsSize) {
  using twips::px;
  auto w = open();
  for (const QSize size : {QSize(1300, 800), QSize(1150, 700)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    QApplication::sendPostedEvents();
    const int W = w->body()->width(), H = w->body()->height();
    EXPECT_EQ(w->TreeView1->pos(), QPoint(px(45), px(75)));
    EXPECT_EQ(w->Picture2->pos(), QPoint(px(5370), px(60)));
    EXPECT_EQ(w->Picture1->geometry(), QRect(0, H - px(450), W, px(450)));
    EXPECT_EQ(w->TreeView1->height(), H - px(450) - px(60));
    EXPECT_EQ(w->Picture2->size(), QSize(W - px(5370) - px(30), w->TreeView1->height()));
    EXPECT_EQ(w->Picture5->y(), px(60));
    EXPECT_EQ(w->Check1->pos(), QPoint(px(60), px(120)));
  }
}

// The page stands centred in its pane and stacks its lower part from its
// bottom edge; a page too short for the clauses keeps their last height.
TEST_F(ApprovalInboxWindow, ThePageStacksItsLowerPartFromItsBottomEdge) {
  using twips::px;
  auto w = open();
  auto placed = [&] {
    QApplication::sendPostedEvents();
    EXPECT_EQ(w->Picture3->y(), px(30));
    EXPECT_EQ(w->Picture3->height(), w->Picture2->height() - px(60));
    EXPECT_EQ(w->Picture3->x(), (w->Picture2->width() - w->Picture3->width()) / 2);
    const int h = w->Picture3->height();
    EXPECT_EQ(w->Frame1->y(), h - w->Frame1->height() - px(45));
    EXPECT_EQ(w->Frame3->y(), w->Frame1->y() - w->Frame3->height() - px(45));
    EXPECT_EQ(w->Label1[29]->y(), w->Frame3->y() - w->Label1[29]->height() - px(90));
    EXPECT_EQ(w->Label1[30]->y(), w->Label1[29]->y());
    EXPECT_EQ(w->Text1[8]->y(), w->Label1[29]->y() + (w->Label1[29]->height() - w->Text1[8]->height()) / 2);
    EXPECT_EQ(w->Label1[8]->y(), w->Label1[7]->y());
    EXPECT_EQ(w->Command6->x(), w->Picture1->width() - w->Command6->width() - px(300));
  };
  w->resize(1200, 760);
  placed();
  EXPECT_EQ(w->Text1_7->height(), w->Label1[29]->y() - w->Text1_7->y() - px(120));
  const int clauses = w->Text1_7->height();
  w->resize(1200, 100);
  placed();
  ASSERT_LT(w->Label1[29]->y() - w->Text1_7->y() - px(120), 0);
  EXPECT_EQ(w->Text1_7->height(), clauses);
  // The charges panel hangs from its button down to 50 twips above the
  // page's bottom, however little room that leaves.
  w->Command16->click();
  EXPECT_EQ(w->Picture6->y(), w->Command16->y() + w->Command16->height());
  EXPECT_EQ(w->Picture6->x() + w->Picture6->width(), w->Command16->x() + w->Command16->width());
  EXPECT_EQ(w->Picture6->height(), w->Picture3->height() - w->Picture6->y() - px(50));
  EXPECT_EQ(w->MSFlexGrid4->height(),
            std::max(0, w->Picture6->height() - w->MSFlexGrid4->y() - w->Command5->height() - px(120)));
  EXPECT_EQ(w->Command5->y(), w->MSFlexGrid4->y() + w->MSFlexGrid4->height() + px(30));
}

TEST(ApprovalInboxFileName, IsTheTextAfterTheLastBackslash) {
  const std::pair<const char*, const char*> cases[] = {
      {"D:\\合同\\扫描件.pdf", "扫描件.pdf"}, {"扫描件.pdf", "扫描件.pdf"}, {"D:\\合同\\", ""}, {"", ""}};
  for (auto [path, name] : cases)
    EXPECT_EQ(Frm合同会签::文件名(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

// The charge segments of the contract shown: the charging method in words
// by the first rule that holds, the amount from the column that rule names.
TEST_F(ApprovalInboxWindow, ChargeSegmentsTellHowEachCharges) {
  inApproval("H01", "D01");
  openStep("H01", 1, "D01", "P1");
  struct Case {
    QVariant 按天, 数量, 面积, 抄见;
    const char* 方式;
    const char* 金额;
  };
  const QVariant N(QMetaType::fromType<int>());
  const std::vector<Case> cases = {
      {0, 0, 0, 0, "每月按固定标准收费", "5000.000"},
      {N, 0, 0, 0, "每一个计费间隔按固定标准×实际天数收费", "5000.000"},
      {1, 0, 0, 0, "每一个计费间隔按固定标准×实际天数收费", "5000.000"},
      {0, 0, 1, 1, "按抄见数×单价收费", "1.250"},
      {0, 0, 1, 0, "按租赁面积×单价×数量收费", "1.250"},
      {N, 0, 1, 0, "每一个计费间隔按单价×租赁面积×实际天数收费", "1.250"},
      {0, 1, 0, 0, "按实际发生数×单价收费", "1.250"},
      {0, N, 0, 0, "", ""},
  };
  int month = 0;
  for (const Case& c : cases)
    t.db().exec(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, "
        "单价, 固定金额) VALUES ('H01', ?, ?, '2024-12-31 00:00:00', ?, ?, ?, ?, 1.25, 5000)",
        {QString("项目%1").arg(month + 1), QString("2024-%1-01 00:00:00").arg(++month, 2, 10, QChar('0')), c.按天,
         c.数量, c.面积, c.抄见});
  MsgBoxScript boxes;
  auto w = open();
  click(*w, "HH01");
  w->Command16->click();
  EXPECT_TRUE(w->Picture6->isVisible());
  ASSERT_EQ(w->MSFlexGrid3->Rows(), int(cases.size()) + 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    const int r = int(i) + 1;
    SCOPED_TRACE(r);
    EXPECT_EQ(w->MSFlexGrid3->TextMatrix(r, 0), QString::number(r));
    EXPECT_EQ(w->MSFlexGrid3->TextMatrix(r, 1), QString("项目%1").arg(r));
    EXPECT_EQ(w->MSFlexGrid3->TextMatrix(r, 4), QString(cases[i].方式));
    EXPECT_EQ(w->MSFlexGrid3->TextMatrix(r, 5), QString(cases[i].金额));
    // Nothing stored: no interval, no period, no late fee rate, not first month apart.
    EXPECT_EQ(w->MSFlexGrid3->RowTexts(r).mid(8, 7), QStringList({"", "", "", "0", "", "", "否"}));
  }
  EXPECT_EQ(w->MSFlexGrid3->CellBackColor(1, 1), FlexGrid::kStripeA);
  EXPECT_EQ(w->MSFlexGrid3->CellBackColor(2, 1), FlexGrid::kStripeB);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

// A segment's stored values as the panel shows them: the amount with three
// decimals, the interval in months, the period in days, the late-fee rate and
// the print months as stored, "是" for a first month apart and the key last.
// With the panel open a contract without segments empties both grids; the
// columns keep the widths the longer texts gave them.
TEST_F(ApprovalInboxWindow, ASegmentShowsItsStoredValuesAndAContractWithoutSegmentsEmptiesThePanel) {
  inApproval("H01", "D01");
  openStep("H01", 1, "D01", "P1");
  inApproval("H02", "D01");
  openStep("H02", 1, "D01", "P1");
  const qint64 id = t.db().insert(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, "
      "固定金额, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印起始月份, 通知单打印月份数, 首月独立) "
      "VALUES ('H01', '租金及物业管理费合并收取', '2024-01-01 00:00:00', '2024-12-31 00:00:00', 0, 0, 0, 0, 1.25, 1234.5, "
      "'1,2', '0,15', 3, 1, 30, 0.5, '202402', 2, 1)",
      {}, "ID");
  MsgBoxScript boxes;
  auto w = open();
  user::clickNode(w->TreeView1, w->节点("HH01"));
  user::click(w->Command16);
  ASSERT_TRUE(w->Picture6->isVisible());
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid3->RowTexts(1),
            QStringList({"1", "租金及物业管理费合并收取", "2024-01-01", "2024-12-31", "每月按固定标准收费", "1234.500", "1,2",
                         "0,15", "3月", "1", "30天", "0.5", "2", "202402", "是", QString::number(id)}));
  // The button leaves the receivable grid as designed: a heading and one empty row.
  EXPECT_EQ(w->MSFlexGrid4->Rows(), 2);
  std::vector<int> widths;
  for (int c = 0; c < w->MSFlexGrid3->Cols(); ++c) widths.push_back(w->MSFlexGrid3->ColWidth(c));
  EXPECT_GT(widths[1], QFontMetrics(w->font()).horizontalAdvance("租金及物业管理费合并收取") * 15);

  user::clickNode(w->TreeView1, w->节点("HH02"));
  EXPECT_TRUE(w->Picture6->isVisible());
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid4->Rows(), 1);
  for (int c = 0; c < w->MSFlexGrid3->Cols(); ++c) EXPECT_EQ(w->MSFlexGrid3->ColWidth(c), widths[size_t(c)]) << c;
  // Closed and opened again for the contract without segments: an empty list, shown.
  user::click(w->Command5);
  EXPECT_FALSE(w->Picture6->isVisible());
  user::click(w->Command16);
  EXPECT_TRUE(w->Picture6->isVisible());
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

TEST_F(ApprovalInboxWindow, TheSegmentsAreThoseOfTheContractNumberAsTheHeaderShowsIt) {
  // A number stored with a trailing blank is looked up as it stands.
  inApproval("H05 ", "D01");
  openStep("H05 ", 1, "D01", "P1");
  t.db().exec(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 固定金额) "
      "VALUES ('H05 ', '租金', '2024-01-01 00:00:00', '2024-12-31 00:00:00', 0, 0, 0, 0, 800)");
  MsgBoxScript boxes;
  auto w = open();
  QTreeWidgetItem* node = w->节点("HH05 ");
  ASSERT_NE(node, nullptr);
  user::clickNode(w->TreeView1, node);
  ASSERT_EQ(w->Text1[1]->text(), "H05 ");
  user::click(w->Command16);
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 1), "租金");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 5), "800.000");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

TEST_F(ApprovalInboxWindow, ASegmentListsItsReceivableRowsByMonth) {
  inApproval("H01", "D01");
  inApproval("H02", "D01");
  openStep("H01", 1, "D01", "P1");
  openStep("H02", 1, "D01", "P1");
  const qint64 rent = t.db().insert(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目名称, 起始日期, 按天计费, 按数量, 按面积, 按抄见数, 固定金额, 计费间隔, "
      "账期, 滞纳金费率, 首月独立) VALUES ('H01', '租金', '2023-01-01 00:00:00', 0, 0, 0, 0, 1500, 1, 30, 0.5, 1)",
      {});
  const qint64 fee = t.db().insert(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目名称, 起始日期, 按天计费, 按数量, 按面积, 按抄见数, 单价) VALUES "
      "('H01', '物业管理费', '2023-02-01 00:00:00', 0, 0, 1, 0, 0.5)",
      {});
  auto row = [&](qint64 segment, const char* month, const char* amount, QVariant paid, QVariant refunded) {
    t.db().exec("INSERT INTO WYZJ (合同编号, 收费时段ID, ZJ_LX, ZJ_CNY, 日期范围, ZJ_JE, 单价, 实耗数, 费用说明, ZJ_SKRQ, "
                "票据入库单编号, 发票号码, ZJ_TKRQ) VALUES ('H01', ?, '01', ?, '整月', ?, 0.5, 31, '租金', ?, ?, ?, ?)",
                {segment, QString(month), QString(amount), paid, paid.isNull() ? paid : QVariant("PJ-01"),
                 paid.isNull() ? paid : QVariant("0001"), refunded});
  };
  const QVariant none(QMetaType::fromType<QString>());
  row(rent, "202303", "1500.00", none, none);
  row(rent, "202301", "1234.50", "2023-01-05 00:00:00", none);
  row(rent, "202302", "1500", "2023-02-03 14:20:00", "2023-02-10 00:00:00");
  row(fee, "202302", "20", none, none);
  MsgBoxScript boxes;
  auto w = open();
  click(*w, "HH01");
  w->Command16->click();
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid3->RowTexts(1).mid(8), QStringList({"1月", "", "30天", "0.5", "", "", "是", QString::number(rent)}));
  w->MSFlexGrid3->setRow(1);
  w->MSFlexGrid3_Click();
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid4->RowTexts(1), QStringList({"1", "2023-01", "整月", "1234.5", "0.5", "31", "租金", "2023-01-05",
                                                      "PJ-01", "0001", "", "", w->MSFlexGrid4->TextMatrix(1, 12)}));
  EXPECT_EQ(w->MSFlexGrid4->RowTexts(2).mid(0, 11), QStringList({"2", "2023-02", "整月", "1500", "0.5", "31", "租金",
                                                                 "2023-02-03 14:20:00", "PJ-01", "0001", "2023-02-10"}));
  EXPECT_EQ(w->MSFlexGrid4->RowTexts(3).mid(0, 11),
            QStringList({"3", "2023-03", "整月", "1500", "0.5", "31", "租金", "", "", "", ""}));
  EXPECT_EQ(w->Label4->text(), QString("生成了3份应收帐"));
  // The second segment replaces rows and count.
  w->MSFlexGrid3->setRow(2);
  w->MSFlexGrid3_Click();
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 3), QString("20"));
  EXPECT_EQ(w->Label4->text(), QString("生成了1份应收帐"));
  saveScreenshot(w.get(), "approval_inbox_charges");
  // With the panel open, another contract refreshes it; one without
  // segments empties the receivable rows.
  click(*w, "HH02");
  EXPECT_TRUE(w->Picture6->isVisible());
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
  EXPECT_EQ(w->MSFlexGrid4->Rows(), 1);
  click(*w, "HH01");
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid4->Rows(), 4);
  EXPECT_EQ(w->Label4->text(), QString("生成了3份应收帐"));
  w->Command5->click();
  EXPECT_FALSE(w->Picture6->isVisible());
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

}  // namespace

namespace {

// On the demo the manager of 商管一部 finds two contracts waiting and three
// answered, one of them with two files of the same name.
TEST(ApprovalInboxDemo, TheManagerFindsWaitingAndAnsweredContracts) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();
  当前岗位代号 = "P0101";
  {
    MsgBoxScript boxes;
    Frm合同会签 w;
    w.Form_Load();
    w.show();
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 2);
    QTreeWidgetItem* dept = w.TreeView1->topLevelItem(1);
    EXPECT_EQ(dept->text(0), QString("D01 商管一部(共2份)"));
    ASSERT_EQ(dept->childCount(), 2);
    EXPECT_TRUE(dept->child(0)->text(0).startsWith("HT2025-0014 "));
    EXPECT_TRUE(dept->child(1)->text(0).startsWith("HT2025-0015 "));
    w.TreeView1_NodeClick(dept->child(0));
    ASSERT_EQ(w.Label3.size(), 2u);
    EXPECT_EQ(w.Label3[0]->text(), w.Label3[1]->text());
    EXPECT_NE(w.Label3[0]->property("path"), w.Label3[1]->property("path"));
    // Its unit row has no end date: listed.
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 3);
    w.Command16_Click();
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 3);
    w.MSFlexGrid3->setRow(1);
    w.MSFlexGrid3_Click();
    EXPECT_EQ(w.Label4->text(), QString("生成了2份应收帐"));
    saveScreenshot(&w, "approval_inbox_demo");
    w.TreeView1_NodeClick(dept->child(1));
    // At step 2: the accountant's answer, then the manager's open step.
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 5), QString("同意"));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 5), QString());
    w.Check1->setChecked(true);
    QStringList answered;
    for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i)
      for (int c = 0; c < w.TreeView1->topLevelItem(i)->childCount(); ++c)
        answered << w.TreeView1->topLevelItem(i)->child(c)->text(0).section(' ', 0, 0);
    // The contracts the manager answered: the three in or just past
    // approval, and every contract that passed its path before.
    for (const char* no : {"HT2025-0005", "HT2025-0006", "HT2025-0007", "HT2025-0001", "HT2026-0482"})
      EXPECT_TRUE(answered.contains(no)) << no;
    EXPECT_EQ(answered.size(),
              dbvalue::integer(数据库连接.scalar(
                  "SELECT COUNT(DISTINCT f.合同编号) FROM 合同流转信息表 f INNER JOIN 合同信息 h ON h.合同编号 = f.合同编号 "
                  "WHERE f.部门编号 = 'D01' AND f.岗位编号 = 'P0101' AND f.日期 IS NOT NULL AND h.区域代号 IS NOT NULL")));
    EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
  }
  数据库连接 = Database();
}

}  // namespace
