// The adjustment windows on a small office: the building tree with running,
// overdue and terminated leases, an empty scope told instead of an error,
// a row listed, ticked, changed and deleted through the window, a parking
// registration's rows, and the split dialog refusing thousandths and
// handing a stored split back to its caller.
#include <gtest/gtest.h>

#include "billing/billing.h"
#include "billing/receivable_adjustment_window.h"
#include "billing/receivable_split_window.h"
#include "common/amount_in_words.h"
#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

class AdjustWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = t.db();
    登录测试用户();
    Database& db = t.db();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 中台数据推送) VALUES ('01', '晴廊中心', 1, 'D01', 0)");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (管理处代号, 职能部门编号) VALUES ('01', 'D01')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('04', '电费', '代收费')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('06', '停车费', '停车收费')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    building = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'A', '晴廊路', '88号')", {}, "L_ID");
    contract("HT-RUN", Clock::today().addDays(30), {});
    contract("HT-DUE", Clock::today(), {});
    contract("HT-END", Clock::today().addDays(30), Clock::today().addDays(-3));
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  void contract(const QString& no, const QDate& end, const QDate& stopped) {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 对方单位, 终止日期, 合同中止日期, 座落) VALUES (?, '01', '01', ?, ?, ?, ?)",
        {no, "租户" + no, end, stopped.isValid() ? QVariant(stopped) : QVariant(), "A座"});
    const qint64 s = t.db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, no}, "S_ID");
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, s});
  }
  template <class W>
  W* open(const QString& name) {
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(name)) billing::register_windows(reg);
    auto* w = dynamic_cast<W*>(reg.get(name));
    EXPECT_NE(w, nullptr);
    reg.show(w, OpenHow::Front);
    return w;
  }
  QStringList treeTexts(QTreeWidget* tree) {
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << (*it)->text(0);
    return out;
  }
  void click(FlexGrid* g, int row, int col = 2) {
    g->setRow(row);
    g->setCol(col);
  }

  TestDatabase t;
  qint64 building = 0;
};

TEST_F(AdjustWindow, AnEmptyScopeIsToldAndLeavesTheTreeEmpty) {
  auto* w = open<应收调整窗口>("frm应收帐调整");
  MsgBoxScript box;
  box.expect("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！", vbOK, "系统提示");
  w->Combo6->setCurrentIndex(0);
  EXPECT_TRUE(box.done());
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);
}

TEST_F(AdjustWindow, ContractRowsAreListedChangedAndDeleted) {
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  const qint64 a = t.db().insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_HM) VALUES ('HT-RUN', '04', '202405', 100, '00000001')",
                                 {}, "ZJ_ID");
  t.db().insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 发票号码) VALUES ('HT-RUN', '04', '202406', 50, "
                "'2024-06-03', '0001')",
                {}, "ZJ_ID");
  t.db().insert("INSERT INTO 单元抄表信息 (合同编号, 单据生成, 单据ID) VALUES ('HT-RUN', 1, ?)", {a}, "ID");
  auto* w = open<应收调整窗口>("frm应收帐调整");
  w->Combo6->setCurrentIndex(0);
  const QStringList nodes = treeTexts(w->TreeView1);
  EXPECT_EQ(nodes, (QStringList{"晴廊路88号", "履行中合同", "HT-DUE 租户HT-DUE [已超期]", "HT-RUN 租户HT-RUN", "已中止合同",
                                "HT-END 租户HT-END"}));
  w->Combo3->setCurrentIndex(0);
  ASSERT_TRUE(w->选择节点("HHT-RUN"));
  EXPECT_EQ(w->Label8->text(), "合同编号：HT-RUN  客户名称：租户HT-RUN 座落：A座");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 4), "100.00");
  EXPECT_EQ(g->TextMatrix(2, 16), "0001");
  // A row with a receipt cannot be changed or deleted.
  click(g, 2);
  w->MSFlexGrid1_Click();
  EXPECT_FALSE(w->SSCommand4->isEnabled());
  EXPECT_FALSE(w->SSCommand5->isEnabled());
  // The open row is ticked and taken into the fields, then changed.
  click(g, 1);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(g->TextMatrix(1, 1), "√");
  EXPECT_EQ(w->Text1[2]->text(), "100.00");
  saveScreenshot(w, "receivable_adjustment");
  w->Text1[2]->setText("120.5");
  {
    MsgBoxScript box;
    box.expect("修改成功，请核对修改的数据！");
    w->SSCommand4_Click();
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(g->TextMatrix(1, 4), "120.50");
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {a})), *Money::parse("120.5"));
  // Deleted after the question; the reading is free again.
  click(g, 1);
  {
    MsgBoxScript box;
    box.expect("您确定要删除第[1]行的应收帐款吗？", vbYes, "系统提示");
    w->SSCommand5_Click();
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {a}));
  EXPECT_TRUE(t.db().scalar("SELECT 单据ID FROM 单元抄表信息").isNull());
}

TEST_F(AdjustWindow, AParkingRegistrationsRowsAreListedAndAddedToIt) {
  t.db().exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G1', '地下车库')");
  for (const char* space : {"B-1", "B-2"})
    t.db().exec("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', 'G1', ?)", {QString(space)});
  const qint64 reg = t.db().insert(
      "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 停车证编号, 登记日期) "
      "VALUES ('01', 'G1', 'B-1', '王小明', '浙A1', 'TC-0007', '2024-03-01 00:00:00')",
      {}, "登记ID");
  t.db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 登记日期, 注销日期) "
                "VALUES ('01', 'G1', 'B-2', '周婷', '2023-05-01 00:00:00', '2024-01-01 00:00:00')",
                {}, "登记ID");
  t.db().exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202405', 300)", {reg});
  auto* w = open<应收调整窗口>("frm停车应收帐款调整");
  w->Combo6->setCurrentIndex(0);
  EXPECT_EQ(treeTexts(w->TreeView1), (QStringList{"G1 地下车库", "B-1", "王小明 车牌：浙A1 停车证：TC-0007"}));
  w->Check1->setChecked(true);
  EXPECT_EQ(treeTexts(w->TreeView1).last(), "周婷 车牌： 停车证：[已注销]");
  w->Combo3->setCurrentIndex(0);
  ASSERT_TRUE(w->选择节点("D" + QString::number(reg)));
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  saveScreenshot(w, "parking_receivable_adjustment");
  w->SSCommand3_Click();
  w->Text1[0]->setText("202406");
  w->Text1[2]->setText("1234.5");
  {
    MsgBoxScript box;
    box.expect("新增成功，请核对新增的数据！", vbOK, "系统提示");
    w->SSCommand4_Click();
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->Text1[4]->text(), 金额大写("1234.50"));
  Query q = t.db().query("SELECT DJ_ID, ZJ_HM, ZJ_ID, ZH_ID FROM WYZJ WHERE ZJ_CNY = '202406'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("DJ_ID"), reg);
  EXPECT_EQ(q.text("ZJ_HM"), QString::number(q.integer("ZJ_ID")).rightJustified(8, '0'));
  EXPECT_TRUE(q.isNull("ZH_ID"));
}

TEST_F(AdjustWindow, TheParkingTreeOrdersRegistrationsByDateAndMarksTheCancelledOnes) {
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G2', '二号车库'), ('01', 'G1', '地下车库'), "
          "('01', 'G3', '空车库'), ('02', 'G1', '别处车库')");
  for (const char* space : {"B-1", "B-2", "B-3"})
    db.exec("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', 'G1', ?)", {QString(space)});
  db.exec("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', 'G2', 'C-1'), ('01', 'G3', 'E-1'), "
          "('02', 'G1', 'B-1')");
  // Entered in another order than registered; a settled (结账) registration
  // is not a cancelled one.
  const char* rows[] = {
      "'01', 'G1', 'B-1', '后登记', 'P-2', '2024-06-01 00:00:00', NULL, '2024-07-01 00:00:00'",
      "'01', 'G1', 'B-1', '先登记', 'P-1', '2023-01-01 00:00:00', '2023-12-31 00:00:00', NULL",
      "'01', 'G1', 'B-1', '中间', NULL, '2024-01-15 00:00:00', NULL, NULL",
      "'01', 'G1', 'B-2', '只有注销', 'P-9', '2022-01-01 00:00:00', '2022-06-30 00:00:00', NULL",
      "'01', 'G2', 'C-1', '二号', 'P-3', '2024-02-01 00:00:00', NULL, NULL",
      "'02', 'G1', 'B-1', '别处', 'P-4', '2024-02-01 00:00:00', NULL, NULL",
  };
  for (const char* r : rows)
    db.exec(QString("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 停车证编号, 登记日期, 注销日期, "
                    "结账日期) VALUES (") + r + ")");
  auto* w = open<应收调整窗口>("frm停车应收帐款调整");
  w->Combo6->setCurrentIndex(w->Combo6->findText("01", Qt::MatchStartsWith));
  EXPECT_EQ(treeTexts(w->TreeView1), (QStringList{"G1 地下车库", "B-1", "中间 车牌： 停车证：",
                                                  "后登记 车牌： 停车证：P-2", "G2 二号车库", "C-1",
                                                  "二号 车牌： 停车证：P-3"}));
  w->Check1->setChecked(true);
  EXPECT_EQ(treeTexts(w->TreeView1),
            (QStringList{"G1 地下车库", "B-1", "先登记 车牌： 停车证：P-1[已注销]", "中间 车牌： 停车证：",
                         "后登记 车牌： 停车证：P-2", "B-2", "只有注销 车牌： 停车证：P-9[已注销]", "G2 二号车库", "C-1",
                         "二号 车牌： 停车证：P-3"}));
  // No parking item chosen: a click only asks for one.
  w->Combo3->setCurrentIndex(-1);
  MsgBoxScript box;
  box.expect("请先选择停车收费项目！", vbOK, "系统提示");
  w->TreeView1_NodeClick(w->TreeView1->topLevelItem(0));
  EXPECT_TRUE(box.done());
}

TEST_F(AdjustWindow, TheSplitDialogRefusesThousandthsAndHandsBackTheParts) {
  const qint64 id = t.db().insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, GYD) VALUES ('HT-RUN', '04', '202405', 100, '01')",
                                  {}, "ZJ_ID");
  auto* w = new frm应收金额调整;
  w->Form_Load();
  w->设置拆分行("电费", "202405", "100.00", "2241", "04", id, "01", "");
  int handed = 0;
  size_t parts = 0;
  Money kept;
  w->拆分完成 = [&] {
    ++handed;
    parts = w->部分行().size();
    kept = w->新金额();
  };
  for (int i = 0; i < 2; ++i) w->Command1_Click();
  FlexGrid* g = w->MSFlexGrid1;
  for (int r = 1; r <= 3; ++r) {
    g->setRow(r);
    w->MSFlexGrid1_Click();
    w->Text2->setText("33.333");
  }
  EXPECT_EQ(w->Text3->text(), "0.00") << "thousandths are no amount";
  {
    MsgBoxScript box;
    box.expect("您确定要保存应收调整的数据吗？", vbYes, "系统提示");
    box.expect("第1行的金额“33.333”不是有效的金额（最多两位小数）！", vbOK, "系统提示");
    w->Command3_Click();
    EXPECT_TRUE(box.done());
  }
  const char* amounts[] = {"33.33", "33.33", "33.34"};
  for (int r = 1; r <= 3; ++r) {
    g->setRow(r);
    w->MSFlexGrid1_Click();
    w->Text2->setText(amounts[r - 1]);
  }
  EXPECT_EQ(w->Text4->text(), "0.00");
  {
    MsgBoxScript box;
    box.expect("您确定要保存应收调整的数据吗？", vbYes, "系统提示");
    box.expect("应收拆分数据保存完毕！", vbOK, "系统提示");
    w->Command3_Click();
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(parts, 2u);
  EXPECT_EQ(kept, *Money::parse("33.33"));
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 备注 = '拆分'")), 2);
}

}  // namespace
