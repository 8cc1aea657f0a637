// The adjustment windows on a small office: the building tree with running,
// overdue and terminated leases, an empty scope told instead of an error,
// a row listed, ticked, changed and deleted through the window, a parking
// registration's rows, and the split dialog refusing thousandths and
// handing a stored split back to its caller.
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

#include "billing/billing.h"
#include "billing/receivable_adjustment_window.h"
#include "billing/receivable_split_window.h"
#include "collection/tests/front_desk_user.h"
#include "common/amount_in_words.h"
#include "common/session.h"
#include "platform/tests/push_test_support.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/mouse.h"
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
    // The contract window tells the platform of every deletion, whatever the
    // office's switch: here it accepts unless a test says otherwise.
    push_test::clearPushLogs();
    server.respond("/push", {.status = 200, .body = R"({"code":"200","message":"success"})"});
    endpoint(server.url("/push"));
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
    push_test::clearPushLogs();
  }
  void endpoint(const QString& url) {
    t.db().exec("DELETE FROM 系统设置表 WHERE 名称 = 'TORVANE推送中间接口'");
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {url});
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
  // The window opened on office 01 and its own item (04, for parking 06), the
  // payer's node clicked as a user would.
  应收调整窗口* openOnPayer(const char* window, const QString& node) {
    auto* w = open<应收调整窗口>(window);
    front_desk_user::choose(w->Combo6, "01");
    front_desk_user::choose(w->Combo3, w->停车() ? "06" : "04");
    QTreeWidgetItem* found = nullptr;
    for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
      if ((*it)->text(0) == node) found = *it;
    front_desk_user::clickNode(w->TreeView1, found);
    return w;
  }
  QStringList treeTexts(QTreeWidget* tree) {
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << (*it)->text(0);
    return out;
  }

  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  FakeHttpServer server;
  // The building in the user's scope and 王五's registration of space 12 in
  // garage P1: what both windows list to be changed.
  qint64 王五的车位() {
    t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
    t.db().exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
    t.db().exec("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', 'P1', '12')");
    return t.db().insert(
        "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 停车证编号, 登记日期) "
        "VALUES ('01', 'P1', '12', '王五', '沪A1', 'T1', '2027-01-01')",
        {}, "登记ID");
  }
  // The split dialog shown for a 100.00 electricity row of HT-RUN, May 2024,
  // as the contract window opens it.
  frm应收金额调整* 打开电费拆分() {
    const qint64 id = t.db().insert(
        "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, GYD) VALUES ('HT-RUN', '04', '202405', 100, '01')", {}, "ZJ_ID");
    auto* w = new frm应收金额调整;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->Form_Load();
    w->设置拆分行("电费", "202405", "100.00", "2241", "04", id, "01", "");
    w->resize(900, 500);
    w->show();
    QApplication::processEvents();
    return w;
  }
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
  using namespace front_desk_user;
  auto* w = open<应收调整窗口>("frm应收帐调整");
  choose(w->Combo6, w->Combo6->itemText(0));
  const QStringList nodes = treeTexts(w->TreeView1);
  EXPECT_EQ(nodes, (QStringList{"晴廊路88号", "履行中合同", "HT-DUE 租户HT-DUE [已超期]", "HT-RUN 租户HT-RUN", "已中止合同",
                                "HT-END 租户HT-END"}));
  choose(w->Combo3, w->Combo3->itemText(0));
  QTreeWidgetItem* run = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    if ((*it)->text(0) == "HT-RUN 租户HT-RUN") run = *it;
  clickNode(w->TreeView1, run);
  EXPECT_EQ(w->Label8->text(), "合同编号：HT-RUN  客户名称：租户HT-RUN 座落：A座");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 4), "100.00");
  EXPECT_EQ(g->TextMatrix(2, 16), "0001");
  // A row with a receipt cannot be changed or deleted.
  clickCell(g, 2, 2);
  EXPECT_FALSE(w->SSCommand4->isEnabled());
  EXPECT_FALSE(w->SSCommand5->isEnabled());
  // The open row is ticked and taken into the fields, then changed.
  clickCell(g, 1, 2);
  EXPECT_EQ(g->TextMatrix(1, 1), "√");
  EXPECT_EQ(w->Text1[2]->text(), "100.00");
  saveScreenshot(w, "receivable_adjustment");
  type(w->Text1[2], "120.5");
  {
    // With the office's push off the report carries the program's title.
    MsgBoxScript box;
    box.expect("修改成功，请核对修改的数据！", vbOK, msgbox::applicationTitle());
    front_desk_user::click(w->SSCommand4);
    EXPECT_TRUE(box.done());
  }
  // The row written back shows the stored values plainly; 编号 shows the
  // row's key in eight digits.
  EXPECT_EQ(g->TextMatrix(1, 4), "120.5");
  EXPECT_EQ(w->Text1[1]->text(), QString::number(a).rightJustified(8, '0'));
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {a})), *Money::parse("120.5"));
  // Deleted after the question; the reading is free again.
  clickCell(g, 1, 2);
  {
    MsgBoxScript box;
    box.expect("您确定要删除第[1]行的应收帐款吗？", vbYes, "系统提示");
    front_desk_user::click(w->SSCommand5);
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {a}));
  EXPECT_TRUE(t.db().scalar("SELECT 单据ID FROM 单元抄表信息").isNull());
}

// A new row typed before any contract is chosen is checked field by field
// first; only a row that would be saved is refused for want of a contract.
TEST_F(AdjustWindow, ANewRowWithoutAContractIsRefusedAfterItsChecks) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  auto* w = open<应收调整窗口>("frm应收帐调整");
  choose(w->Combo6, "01");
  choose(w->Combo3, "04");
  click(w->SSCommand3);
  type(w->Text1[0], "20246");
  type(w->Text1[2], "50");
  {
    MsgBoxScript box;
    box.expect("20246为非法年月！", vbOK, "系统提示");
    click(w->SSCommand4);
    EXPECT_TRUE(box.done());
  }
  type(w->Text1[0], "202406");
  {
    MsgBoxScript box;
    box.expect("请先选择合同！", vbOK, "系统提示");
    click(w->SSCommand4);
    EXPECT_TRUE(box.done());
  }
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_CNY = '202406'"));
}

// A new row stays in adding, with the list disabled, until its save has
// been reported; then 新增 is offered again.
TEST_F(AdjustWindow, AddingEndsOnlyAfterTheSaveIsReported) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  auto* w = openOnPayer("frm应收帐调整", "HT-RUN 租户HT-RUN");
  click(w->SSCommand3);
  ASSERT_EQ(w->SSCommand3->text(), "取消");
  type(w->Text1[0], "202406");
  type(w->Text1[2], "50");
  QStringList texts, captions;
  std::vector<bool> listEnabled;
  msgbox::setResponder([&](const MsgBoxCall& c) {
    texts << c.text;
    captions << w->SSCommand3->text();
    listEnabled.push_back(w->MSFlexGrid1->isEnabled());
    return vbOK;
  });
  click(w->SSCommand4);
  msgbox::setResponder(nullptr);
  EXPECT_EQ(texts, QStringList{"新增成功，请核对新增的数据！"});
  EXPECT_EQ(captions, QStringList{"取消"});
  EXPECT_EQ(listEnabled, std::vector<bool>{false});
  EXPECT_EQ(w->SSCommand3->text(), "新增");
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM WYZJ WHERE 合同编号 = 'HT-RUN' AND ZJ_CNY = '202406'"));
}

// With the office's push on, a changed row is pushed after its save. Refused:
// the report points to 数据重新推送, which is enabled, takes the focus and
// sends the row again until the platform accepts it; a further click then
// sends nothing. Accepted at once: the report says so on one line and the
// button is disabled. Choosing the contract again disables it too.
TEST_F(AdjustWindow, AChangePushedWithTheSwitchOnIsRetriedByTheMainButton) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 1 WHERE GYD_DH = '01'");
  const qint64 a = t.db().insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, GYD) VALUES ('HT-RUN', '04', '202405', 100, '01')", {}, "ZJ_ID");
  应收调整窗口* w = openOnPayer("frm应收帐调整", "HT-RUN 租户HT-RUN");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_FALSE(w->Command5->isEnabled());
  server.respond("/refuse", {.status = 500, .body = "错误"});
  endpoint(server.url("/refuse"));
  const size_t before = server.requests().size();
  auto lastSent = [this] { return push_test::bodyObjects(server.requests().back().body)[0].toObject(); };

  clickCell(g, 1, 2);
  type(w->Text1[2], "120");
  {
    MsgBoxScript box;
    box.expect("修改成功，请核对修改的数据！\n数据推送失败，请点击【数据重新推送】按钮！", vbOK, "系统提示");
    click(w->SSCommand4);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  ASSERT_EQ(server.requests().size(), before + 1);
  EXPECT_EQ(lastSent().value("billId").toString(), QString::number(a));
  EXPECT_EQ(lastSent().value("money").toString(), "120.00");
  EXPECT_FALSE(lastSent().value("deleted").toBool());
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {a})), Money::fromInt(120))
      << "the change stays stored";
  ASSERT_TRUE(w->Command5->isEnabled());
  EXPECT_EQ(w->focusWidget(), w->Command5);

  {
    MsgBoxScript box;
    box.expect("数据重新推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    click(w->Command5);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  ASSERT_EQ(server.requests().size(), before + 2);
  EXPECT_TRUE(w->Command5->isEnabled());

  endpoint(server.url("/push"));
  {
    MsgBoxScript box;
    box.expect("数据重新推送成功！", vbOK, "系统提示");
    click(w->Command5);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  ASSERT_EQ(server.requests().size(), before + 3);
  EXPECT_EQ(lastSent().value("billId").toString(), QString::number(a));
  EXPECT_FALSE(lastSent().value("deleted").toBool());
  // Nothing is left to send: the button stays, and a click does nothing.
  ASSERT_TRUE(w->Command5->isEnabled());
  {
    MsgBoxScript box;
    click(w->Command5);
    EXPECT_TRUE(box.calls().empty()) << box.texts().join("|").toStdString();
  }
  EXPECT_EQ(server.requests().size(), before + 3);

  clickCell(g, 1, 2);
  type(w->Text1[2], "130");
  {
    MsgBoxScript box;
    box.expect("修改成功，请核对修改的数据！数据推送成功！", vbOK, "系统提示");
    click(w->SSCommand4);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  EXPECT_EQ(server.requests().size(), before + 4);
  EXPECT_EQ(lastSent().value("money").toString(), "130.00");
  EXPECT_FALSE(w->Command5->isEnabled());

  // A refused push enables the button; choosing the contract again disables it.
  endpoint(server.url("/refuse"));
  clickCell(g, 1, 2);
  type(w->Text1[2], "140");
  {
    MsgBoxScript box;
    box.expect("修改成功，请核对修改的数据！\n数据推送失败，请点击【数据重新推送】按钮！", vbOK, "系统提示");
    click(w->SSCommand4);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  ASSERT_TRUE(w->Command5->isEnabled());
  QTreeWidgetItem* node = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    if ((*it)->text(0) == "HT-RUN 租户HT-RUN") node = *it;
  clickNode(w->TreeView1, node);
  EXPECT_FALSE(w->Command5->isEnabled());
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
  using namespace front_desk_user;
  auto* w = open<应收调整窗口>("frm停车应收帐款调整");
  choose(w->Combo6, w->Combo6->itemText(0));
  EXPECT_EQ(treeTexts(w->TreeView1), (QStringList{"G1 地下车库", "B-1", "王小明 车牌：浙A1 停车证：TC-0007"}));
  front_desk_user::click(w->Check1);
  EXPECT_EQ(treeTexts(w->TreeView1).last(), "周婷 车牌： 停车证：[已注销]");
  choose(w->Combo3, w->Combo3->itemText(0));
  QTreeWidgetItem* wang = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    if ((*it)->text(0) == "王小明 车牌：浙A1 停车证：TC-0007") wang = *it;
  clickNode(w->TreeView1, wang);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  saveScreenshot(w, "parking_receivable_adjustment");
  front_desk_user::click(w->SSCommand3);
  type(w->Text1[0], "202406");
  type(w->Text1[2], "1234.5");
  {
    MsgBoxScript box;
    box.expect("新增成功，请核对新增的数据！", vbOK, "系统提示");
    front_desk_user::click(w->SSCommand4);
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

// A parking registration G1/B-1 of office 01 with one row of item 06 in
// March 2024, and a March closing of the office's department.
struct ParkingFixture {
  qint64 reg = 0, row = 0;
  explicit ParkingFixture(Database& db) {
    db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G1', '地下车库')");
    db.exec("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', 'G1', 'B-1')");
    reg = db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 登记日期) "
                    "VALUES ('01', 'G1', 'B-1', '王小明', '2024-01-01 00:00:00')",
                    {}, "登记ID");
    row = db.insert("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202403', 300)", {reg}, "ZJ_ID");
    db.exec("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('D01', '202403', '2024-03-31 00:00:00')");
  }
};

// Deleting is refused before the question when the fields show a closed
// month, in both windows, and the add button leaves its cancel state; the
// fields decide, not the row stored.
TEST_F(AdjustWindow, ADeleteInAClosedMonthIsRefusedBeforeTheQuestion) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  const ParkingFixture parking(t.db());
  const qint64 contractRow =
      t.db().insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT-RUN', '04', '202403', 100)", {}, "ZJ_ID");
  const qint64 openRow =
      t.db().insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT-RUN', '04', '202404', 80)", {}, "ZJ_ID");
  struct Case {
    const char* window;
    const char* node;
    qint64 closed;
  };
  const Case cases[] = {{"frm应收帐调整", "HT-RUN 租户HT-RUN", contractRow},
                        {"frm停车应收帐款调整", "王小明 车牌： 停车证：", parking.row}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    auto* w = openOnPayer(c.window, c.node);
    ASSERT_GE(w->MSFlexGrid1->Rows(), 2);
    clickCell(w->MSFlexGrid1, 1, 2);
    {
      MsgBoxScript box;
      box.expect("该月已封帐,不能删除！", vbOK, "系统提示");
      front_desk_user::click(w->SSCommand5);
      EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
    }
    // 新增 empties the fields; a closed month typed into them refuses too
    // and ends adding.
    front_desk_user::click(w->SSCommand3);
    EXPECT_EQ(w->SSCommand3->text(), "取消");
    type(w->Text1[0], "202402");
    {
      MsgBoxScript box;
      box.expect("该月已封帐,不能删除！", vbOK, "系统提示");
      front_desk_user::click(w->SSCommand5);
      EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
    }
    EXPECT_EQ(w->SSCommand3->text(), "新增");
    EXPECT_TRUE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {c.closed}));
    EXPECT_EQ(w->MSFlexGrid1->RowData(1), c.closed);
  }
  // A row of an open month is still asked about and deleted.
  auto* w = open<应收调整窗口>("frm应收帐调整");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  clickCell(w->MSFlexGrid1, 2, 2);
  {
    MsgBoxScript box;
    box.expect("您确定要删除第[2]行的应收帐款吗？", vbYes, "系统提示");
    front_desk_user::click(w->SSCommand5);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {openRow}));
}

// An open parking row is deleted after its question and the window says
// so; a vouchered (or otherwise collected) row is kept.
TEST_F(AdjustWindow, AParkingDeleteTakesAnOpenRowAndKeepsAVoucheredOne) {
  using namespace front_desk_user;
  const ParkingFixture parking(t.db());
  t.db().exec("DELETE FROM 封帐");
  const qint64 vouchered =
      t.db().insert("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 凭证编号) VALUES (?, '06', '202404', 50, 'PZ-1')",
                    {parking.reg}, "ZJ_ID");
  auto* w = openOnPayer("frm停车应收帐款调整", "王小明 车牌： 停车证：");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  clickCell(g, 2, 2);
  {
    MsgBoxScript box;
    box.expect("您确定要删除第[2]行单据吗？", vbYes, "系统提示");
    box.expect("已经进行过收款处理，不能删除该条记录！", vbOK, "系统提示");
    front_desk_user::click(w->SSCommand5);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {vouchered}));
  clickCell(g, 1, 2);
  {
    MsgBoxScript box;
    box.expect("您确定要删除第[1]行单据吗？", vbYes, "系统提示");
    box.expect("停车应收账删除完成！", vbOK, "系统提示");
    front_desk_user::click(w->SSCommand5);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {parking.row}));
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->RowData(1), vouchered);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
}

// The parking delete: a receipt number shown in the list refuses first, before
// the closing and the question; the closings are those of the chosen office's
// department, not of the user's own; a row that carries a collection date is
// kept, since the money it records would drop out of the collections.
TEST_F(AdjustWindow, AParkingDeleteRefusesAReceiptFirstAndClosesByTheOfficesDepartment) {
  using namespace front_desk_user;
  const ParkingFixture parking(t.db());
  t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = 'D02' WHERE GYD_DH = '01'");
  t.db().exec("DELETE FROM 封帐");
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('D02', '202403', '2024-03-31 00:00:00')");
  const qint64 receipted = t.db().insert(
      "INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 发票号码) VALUES (?, '06', '202402', 40, '00001234')",
      {parking.reg}, "ZJ_ID");
  const qint64 collected = t.db().insert(
      "INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, '06', '202405', 60, '2024-05-10 00:00:00')",
      {parking.reg}, "ZJ_ID");
  auto* w = openOnPayer("frm停车应收帐款调整", "王小明 车牌： 停车证：");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 4);
  const auto rowOf = [g](qint64 id) {
    for (int r = 1; r < g->Rows(); ++r)
      if (g->RowData(r) == id) return r;
    return -1;
  };
  struct Case {
    qint64 id;
    QStringList boxes;  // what the delete says, in order (a question answered Yes)
  } cases[] = {
      {receipted, {"已收款，不可删除！"}},
      {parking.row, {"该月已封帐,不能删除！"}},
      {collected, {"您确定要删除第[%1]行单据吗？", "已经进行过收款处理，不能删除该条记录！"}},
  };
  for (const Case& c : cases) {
    const int row = rowOf(c.id);
    ASSERT_GT(row, 0);
    clickCell(g, row, 2);
    MsgBoxScript box;
    for (const QString& text : c.boxes)
      box.expect(text.contains("%1") ? text.arg(row) : text, text.contains("%1") ? vbYes : vbOK, "系统提示");
    front_desk_user::click(w->SSCommand5);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
    EXPECT_TRUE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {c.id}));
    EXPECT_EQ(rowOf(c.id), row);
  }
  EXPECT_EQ(w->SSCommand3->text(), "新增");
}

// A parking row is ticked and taken into the fields whatever it carries,
// and the click leaves the add mode and the buttons alone; the remark
// column shows the registration's garage, space and plate.
TEST_F(AdjustWindow, AParkingRowClickTicksAnyRowAndKeepsTheMode) {
  using namespace front_desk_user;
  const ParkingFixture parking(t.db());
  t.db().exec("UPDATE 车位申请登记表 SET 牌照号 = '浙A1' WHERE 登记ID = ?", {parking.reg});
  t.db().exec("UPDATE WYZJ SET 发票号码 = '0009', 备注 = 'old' WHERE ZJ_ID = ?", {parking.row});
  auto* w = openOnPayer("frm停车应收帐款调整", "王小明 车牌：浙A1 停车证：");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 17), "车库:G1 车位:B-1 车牌:浙A1");
  front_desk_user::click(w->SSCommand3);
  ASSERT_EQ(w->SSCommand3->text(), "取消");
  clickCell(g, 1, 2);
  EXPECT_EQ(g->TextMatrix(1, 1), "√");
  // The painting ends on the remark column, the last painted one.
  EXPECT_EQ(g->Col(), 17);
  EXPECT_EQ(w->SSCommand3->text(), "取消");
  EXPECT_TRUE(w->SSCommand4->isEnabled());
  EXPECT_TRUE(w->SSCommand5->isEnabled());
  EXPECT_EQ(w->Text1[10]->text(), "0009");
  EXPECT_EQ(w->Text1[11]->text(), "车库:G1 车位:B-1 车牌:浙A1");
}

// The parking list: a click ticks a row and copies it, a second click
// unticks it and copies it again; 新增 empties the fields and 取消 shows the
// current row again, flipping its tick; a registration without rows lists
// none, enables the buttons and empties the fields; a column widened by one
// registration's text stays wide for the next.
TEST_F(AdjustWindow, TheParkingListTicksCopiesAndSwitchesToANewRow) {
  using namespace front_desk_user;
  const ParkingFixture parking(t.db());
  t.db().exec("UPDATE WYZJ SET ZJ_BZ = '二〇二四年三月地下车库B-1车位停车费及管理费合计' WHERE ZJ_ID = ?", {parking.row});
  t.db().exec("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', 'G1', 'B-2')");
  t.db().exec(
      "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 登记日期) "
      "VALUES ('01', 'G1', 'B-2', '李四', '2024-01-01 00:00:00')");
  auto* w = openOnPayer("frm停车应收帐款调整", "王小明 车牌： 停车证：");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  const int remarkWidth = g->ColWidth(9);
  clickCell(g, 1, 2);
  EXPECT_EQ(g->TextMatrix(1, 1), "√");
  EXPECT_EQ(g->CellBackColor(1, 5), QColor(255, 128, 128));
  EXPECT_EQ(w->Text1[0]->text(), "202403");
  type(w->Text1[0], "202499");
  clickCell(g, 1, 2);
  EXPECT_EQ(g->TextMatrix(1, 1), "");
  EXPECT_NE(g->CellBackColor(1, 5), QColor(255, 128, 128));
  EXPECT_EQ(w->Text1[0]->text(), "202403");
  EXPECT_EQ(w->Combo5->currentText(), "二〇二四年三月地下车库B-1车位停车费及管理费合计");

  click(w->SSCommand3);
  ASSERT_EQ(w->SSCommand3->text(), "取消");
  EXPECT_EQ(w->Text1[0]->text(), "");
  EXPECT_EQ(w->Text1[2]->text(), "");
  // The remark kind is left as it was.
  EXPECT_EQ(w->Combo5->currentText(), "二〇二四年三月地下车库B-1车位停车费及管理费合计");
  click(w->SSCommand3);
  EXPECT_EQ(w->SSCommand3->text(), "新增");
  EXPECT_EQ(g->TextMatrix(1, 1), "√");
  EXPECT_EQ(w->Text1[0]->text(), "202403");
  EXPECT_EQ(w->Text1[2]->text(), "300");

  QTreeWidgetItem* other = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    if ((*it)->text(0).startsWith("李四")) other = *it;
  ASSERT_NE(other, nullptr);
  clickNode(w->TreeView1, other);
  EXPECT_EQ(g->Rows(), 1);
  for (QPushButton* b : {w->SSCommand3, w->SSCommand4, w->SSCommand5}) EXPECT_TRUE(b->isEnabled());
  for (QLineEdit* e : w->Text1) {
    if (e) {
      EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    }
  }
  EXPECT_EQ(w->Combo2->currentIndex(), -1);
  EXPECT_EQ(w->Combo5->currentText(), "");
  EXPECT_GE(g->ColWidth(9), remarkWidth);
  EXPECT_GT(remarkWidth, 1000);
  // Without rows 取消 only turns the caption back.
  click(w->SSCommand3);
  ASSERT_EQ(w->SSCommand3->text(), "取消");
  click(w->SSCommand3);
  EXPECT_EQ(w->SSCommand3->text(), "新增");
  EXPECT_EQ(g->Rows(), 1);
}

// A parking save refused by a closing takes the add button out of its
// cancel state, whether the month or the collection date is closed.
TEST_F(AdjustWindow, AParkingSaveRefusedByAClosingLeavesTheButtonOnAdd) {
  using namespace front_desk_user;
  const ParkingFixture parking(t.db());
  auto* w = open<应收调整窗口>("frm停车应收帐款调整");
  choose(w->Combo6, "01");
  choose(w->Combo3, "06");
  clickNode(w->TreeView1, w->TreeView1->topLevelItem(0)->child(0)->child(0));
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  struct Case {
    const char *month, *paid, *message;
  };
  // The closing month itself is still open to a save; its closing date is not.
  const Case cases[] = {{"202402", "", "该月已封帐,不能处理！"},
                        {"202403", "2024-03-31", "该月已封帐,不能收款！"},
                        {"202405", "2024-03-20", "该月已封帐,不能收款！"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    front_desk_user::click(w->SSCommand3);
    ASSERT_EQ(w->SSCommand3->text(), "取消");
    type(w->Text1[0], c.month);
    type(w->Text1[2], "300");
    type(w->Text1[3], c.paid);
    {
      MsgBoxScript box;
      box.expect(c.message, vbOK, "系统提示");
      front_desk_user::click(w->SSCommand4);
      EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
    }
    EXPECT_EQ(w->SSCommand3->text(), "新增");
    // The capitals were written before the closing refused.
    EXPECT_EQ(w->Text1[4]->text(), 金额大写("300.00"));
  }
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM WYZJ")), 1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
}

// A parking change stores a typed invoice number and the remark the list put
// into the box, and shows the stored remark in the row written back; the
// closings that count are those of the office's department, not the user's.
TEST_F(AdjustWindow, AParkingChangeStoresTheReceiptAndRemarkAndClosesByTheOffice) {
  using namespace front_desk_user;
  const ParkingFixture parking(t.db());
  auto* w = openOnPayer("frm停车应收帐款调整", "王小明 车牌： 停车证：");
  当前部门编号 = "D77";  // the user now works for another department
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  clickCell(g, 1, 2);
  ASSERT_EQ(w->Text1[11]->text(), "车库:G1 车位:B-1");
  type(w->Text1[10], "0012");
  {
    MsgBoxScript box;
    box.expect("修改成功，请核对修改的数据！", vbOK, "系统提示");
    click(w->SSCommand4);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  Query q = t.db().query("SELECT 发票号码, 备注 FROM WYZJ WHERE ZJ_ID = ?", {parking.row});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("发票号码"), "0012");
  EXPECT_EQ(q.text("备注"), "车库:G1 车位:B-1");
  EXPECT_EQ(g->TextMatrix(1, 16), "0012");
  EXPECT_EQ(g->TextMatrix(1, 17), "车库:G1 车位:B-1");
  EXPECT_EQ(w->SSCommand3->text(), "新增");

  // D01, the office's department, closed March: February is refused.
  type(w->Text1[0], "202402");
  {
    MsgBoxScript box;
    box.expect("该月已封帐,不能处理！", vbOK, "系统提示");
    click(w->SSCommand4);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  EXPECT_EQ(t.db().scalar("SELECT ZJ_CNY FROM WYZJ WHERE ZJ_ID = ?", {parking.row}).toString(), "202403");
}

// The contract clicked last stays marked; a click on another node moves the
// mark.
TEST_F(AdjustWindow, TheClickedContractNodeIsMarked) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  auto* w = open<应收调整窗口>("frm应收帐调整");
  choose(w->Combo6, "01");
  choose(w->Combo3, "04");
  auto find = [&](const QString& text) -> QTreeWidgetItem* {
    for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
      if ((*it)->text(0) == text) return *it;
    return nullptr;
  };
  const QColor marked(0, 192, 192);
  clickNode(w->TreeView1, find("HT-RUN 租户HT-RUN"));
  EXPECT_EQ(find("HT-RUN 租户HT-RUN")->background(0).color(), marked);
  clickNode(w->TreeView1, find("HT-END 租户HT-END"));
  EXPECT_EQ(find("HT-END 租户HT-END")->background(0).color(), marked);
  int marks = 0;
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    if ((*it)->background(0).color() == marked) ++marks;
  EXPECT_EQ(marks, 1);
  // A building node is marked too, and the list empties.
  clickNode(w->TreeView1, w->TreeView1->topLevelItem(0));
  EXPECT_EQ(w->TreeView1->topLevelItem(0)->background(0).color(), marked);
  EXPECT_NE(find("HT-END 租户HT-END")->background(0).color(), marked);
  // Every other node has the window's background.
  EXPECT_EQ(find("HT-END 租户HT-END")->background(0).color(), w->palette().window().color());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

// The listing by parking registration or by space, in both windows: rows of
// the chosen item by month, the amount as its plain number, the meter and
// remark columns empty; the edit fields keep what they showed.
TEST_F(AdjustWindow, RowsAreListedByRegistrationOrBySpace) {
  Database& db = t.db();
  db.exec("INSERT INTO WYZJ (DJ_ID, CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 备注, 表具编号) VALUES (57, 9, '06', '202405', 1200.5, '车库', 'M1')");
  db.exec("INSERT INTO WYZJ (DJ_ID, CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES (57, 8, '06', '202403', 300, '02')");
  db.exec("INSERT INTO WYZJ (DJ_ID, CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (58, 9, '06', '202404', 200)");
  db.exec("INSERT INTO WYZJ (DJ_ID, CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (57, 9, '04', '202404', 50)");
  struct Case {
    const char *window, *number, *kind;
    QStringList months, amounts;
  };
  const Case cases[] = {
      {"frm停车应收帐款调整", "57", "登记", {"202403", "202405"}, {"300", "1200.5"}},
      {"frm停车应收帐款调整", "9", "车位", {"202404", "202405"}, {"200", "1200.5"}},
      {"frm应收帐调整", "57", "登记", {"202403", "202405"}, {"300", "1200.5"}},
      {"frm应收帐调整", "9", "", {"202404", "202405"}, {"200", "1200.5"}},
      {"frm应收帐调整", "甲", "登记", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.number + " " + c.kind);
    auto* w = open<应收调整窗口>(c.window);
    w->Combo3->setCurrentIndex(w->Combo3->findText("06", Qt::MatchStartsWith));
    if (w->Combo3->currentIndex() < 0) {
      // The contract window offers no parking item: list its own item 04.
      db.exec("UPDATE WYZJ SET ZJ_LX = '04' WHERE ZJ_LX = '06'");
      db.exec("UPDATE WYZJ SET ZJ_LX = '99' WHERE ZJ_JE = 50");
      w->Combo3->setCurrentIndex(w->Combo3->findText("04", Qt::MatchStartsWith));
    }
    w->Text1[11]->setText("留着");
    w->SSCommand5->setEnabled(false);
    w->按登记显示单据(c.number, c.kind);
    FlexGrid* g = w->MSFlexGrid1;
    ASSERT_EQ(g->Rows(), int(c.months.size()) + 1);
    for (int r = 1; r < g->Rows(); ++r) {
      EXPECT_EQ(g->TextMatrix(r, 0), QString::number(r));
      EXPECT_EQ(g->TextMatrix(r, 2), c.months[r - 1]);
      EXPECT_EQ(g->TextMatrix(r, 4), c.amounts[r - 1]);
      for (int col = 17; col < g->Cols() - 1; ++col) EXPECT_EQ(g->TextMatrix(r, col), "") << col;
      EXPECT_EQ(dbvalue::text(db.scalar("SELECT ZJ_CNY FROM WYZJ WHERE ZJ_ID = ?", {g->RowData(r)})), c.months[r - 1]);
    }
    if (g->Rows() > 1) {
      EXPECT_EQ(g->TextMatrix(1, g->Cols() - 1), c.months.front() == "202403" ? "02" : "");
    }
    EXPECT_EQ(w->Text1[11]->text(), "留着");
    EXPECT_TRUE(w->SSCommand5->isEnabled());
  }
}

// The listing by registration empties the list before it reads: a read that
// fails shows the error and leaves no rows of the registration listed before.
TEST_F(AdjustWindow, AFailedListingByRegistrationLeavesTheListEmpty) {
  Database& db = t.db();
  db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (57, '06', '202405', 300)");
  auto* w = open<应收调整窗口>("frm停车应收帐款调整");
  w->Combo3->setCurrentIndex(w->Combo3->findText("06", Qt::MatchStartsWith));
  w->按登记显示单据("57", "登记");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  db.exec("DROP TABLE FWXZK");
  {
    MsgBoxScript box;
    box.expectStartingWith("", vbOK, QCoreApplication::applicationName());
    w->按登记显示单据("57", "登记");
    ASSERT_TRUE(box.done()) << box.texts().join("|").toStdString();
    EXPECT_EQ(box.calls().back().icon(), vbCritical);
    EXPECT_TRUE(box.calls().back().text.contains("FWXZK")) << box.calls().back().text.toStdString();
  }
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

// The contract window's listing by registration empties its list only once
// the read has succeeded: a read that fails shows the error and keeps the
// rows listed before.
TEST_F(AdjustWindow, AFailedContractListingByRegistrationKeepsTheRowsShown) {
  Database& db = t.db();
  db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (57, '04', '202405', 300)");
  auto* w = open<应收调整窗口>("frm应收帐调整");
  w->Combo3->setCurrentIndex(w->Combo3->findText("04", Qt::MatchStartsWith));
  ASSERT_GE(w->Combo3->currentIndex(), 0);
  w->按登记显示单据("57", "登记");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  db.exec("DROP TABLE FWXZK");
  {
    MsgBoxScript box;
    box.expectStartingWith("", vbOK, QCoreApplication::applicationName());
    w->按登记显示单据("57", "登记");
    ASSERT_TRUE(box.done()) << box.texts().join("|").toStdString();
    EXPECT_EQ(box.calls().back().icon(), vbCritical);
  }
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "202405");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "300");
}

// The dialog reads each amount by the number it begins with; its running
// total rounds at each row, the save compares the exact sum in two
// decimals, and a stored split is handed back to its caller.
TEST_F(AdjustWindow, TheSplitDialogTakesLeadingNumbersAndHandsBackTheParts) {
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
  auto typeAmounts = [&](std::initializer_list<const char*> amounts) {
    int r = 1;
    for (const char* a : amounts) {
      g->setRow(r++);
      w->MSFlexGrid1_Click();
      w->Text2->setText(a);
    }
  };
  typeAmounts({"50", "40元", "x"});
  EXPECT_EQ(w->Text3->text(), "90.00");
  EXPECT_EQ(w->Text4->text(), "10.00");
  {
    MsgBoxScript box;
    box.expect("您确定要保存应收调整的数据吗？", vbYes, "系统提示");
    box.expect("拆分后金额合计为：90.00\n与被拆分金额不符，请核对！", vbOK, "系统提示");
    w->Command3_Click();
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(handed, 0);
  typeAmounts({"33.333", "33.333", "33.333"});
  // 33.33, then 66.66, then 99.99: each row added to the total shown.
  EXPECT_EQ(w->Text3->text(), "99.99");
  EXPECT_EQ(w->Text4->text(), "0.01");
  {
    MsgBoxScript box;
    box.expect("您确定要保存应收调整的数据吗？", vbYes, "系统提示");
    box.expect("应收拆分数据保存完毕！", vbOK, "系统提示");
    w->Command3_Click();
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(handed, 1);
  EXPECT_EQ(parts, 2u);
  EXPECT_EQ(kept, *Money::parse("33.333"));
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 备注 = '拆分'")), 2);
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {id})), *Money::parse("33.333"));
}

// With the office's switch on, a save whose push fails keeps the window open
// with 数据重新推送, which sends the same rows again (the switch not read
// again) and closes the window once they are taken.
TEST_F(AdjustWindow, AFailedSplitPushIsRetriedByItsButton) {
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 1 WHERE GYD_DH = '01'");
  // The save's push and the first retry are refused, the second taken.
  server.respond("/split", {.status = 500, .body = "错误"})
      .respond("/split", {.status = 500, .body = "错误"})
      .respond("/split", {.status = 200, .body = R"({"code":"200","message":"success"})"});
  endpoint(server.url("/split"));
  const qint64 id = t.db().insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, GYD) VALUES ('HT-RUN', '04', '202405', 100, '01')", {}, "ZJ_ID");
  QPointer<frm应收金额调整> w = new frm应收金额调整;
  w->Form_Load();
  w->设置拆分行("电费", "202405", "100.00", "2241", "04", id, "01", "");
  w->show();
  front_desk_user::click(w->Command1);
  w->Text2->setText("40");
  front_desk_user::clickCell(w->MSFlexGrid1, 1, 3);
  w->Text2->setText("60");
  const size_t before = server.requests().size();
  {
    MsgBoxScript box;
    box.expect("您确定要保存应收调整的数据吗？", vbYes, "系统提示");
    box.expect("应收拆分数据保存完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    front_desk_user::click(w->Command3);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  ASSERT_EQ(server.requests().size(), before + 1);
  EXPECT_EQ(push_test::bodyObjects(server.requests().back().body).size(), 2);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->Command5->isEnabled());
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 0 WHERE GYD_DH = '01'");
  {
    MsgBoxScript box;
    box.expect("数据重新推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    front_desk_user::click(w->Command5);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->Command5->isEnabled());
  {
    MsgBoxScript box;
    box.expect("数据重新推送成功！", vbOK, "系统提示");
    front_desk_user::click(w->Command5);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  ASSERT_EQ(server.requests().size(), before + 3);
  const QJsonArray again = push_test::bodyObjects(server.requests().back().body);
  ASSERT_EQ(again.size(), 2);
  EXPECT_EQ(again[0].toObject().value("billId").toString(), QString::number(id));
  // The window has closed (and gone, as a closed window goes).
  EXPECT_TRUE(!w || !w->isVisible());
  if (w) {
    EXPECT_FALSE(w->Command5->isEnabled());
    delete w;
  }
}

// The contract list shows amounts with two decimals; the parking list shows
// each amount's plain value.
TEST_F(AdjustWindow, TheContractListShowsTwoDecimalsAndTheParkingListPlainAmounts) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  const ParkingFixture parking(t.db());
  t.db().exec("DELETE FROM 封帐");
  t.db().exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202404', 1200.50)", {parking.reg});
  t.db().exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202405', 0.05)", {parking.reg});
  for (const char* month : {"202403", "202404", "202405"})
    t.db().exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) SELECT 'HT-RUN', '04', ZJ_CNY, ZJ_JE FROM WYZJ "
                "WHERE DJ_ID = ? AND ZJ_CNY = ?",
                {parking.reg, QString(month)});
  struct Case {
    const char* window;
    const char* node;
    QStringList amounts;  // column 4, by month
    QString typed;        // 应收 after a click on the second row
  };
  const Case cases[] = {
      {"frm应收帐调整", "HT-RUN 租户HT-RUN", {"300.00", "1200.50", "0.05"}, "1200.50"},
      {"frm停车应收帐款调整", "王小明 车牌： 停车证：", {"300", "1200.5", "0.05"}, "1200.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    auto* w = openOnPayer(c.window, c.node);
    FlexGrid* g = w->MSFlexGrid1;
    ASSERT_EQ(g->Rows(), 4);
    QStringList shown;
    for (int r = 1; r < g->Rows(); ++r) shown << g->TextMatrix(r, 4);
    EXPECT_EQ(shown, c.amounts);
    clickCell(g, 2, 2);
    EXPECT_EQ(w->Text1[2]->text(), c.typed);
  }
}

// The house-nature code of the last column is a number, and the grid widens
// any column to the numbers it holds: in both lists the key column stays
// hidden through a listing, a row click and a second listing.
TEST_F(AdjustWindow, TheKeyColumnStaysHiddenThroughListsAndClicks) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  t.db().exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('202212310001', '商铺')");
  const ParkingFixture parking(t.db());
  t.db().exec("UPDATE WYZJ SET FWXZ_DH = '202212310001'");
  t.db().exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES ('HT-RUN', '04', '202403', 100, "
              "'202212310001')");
  const struct {
    const char *window, *node;
  } cases[] = {{"frm应收帐调整", "HT-RUN 租户HT-RUN"}, {"frm停车应收帐款调整", "王小明 车牌： 停车证："}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    auto* w = openOnPayer(c.window, c.node);
    FlexGrid* g = w->MSFlexGrid1;
    const int last = g->Cols() - 1;
    ASSERT_EQ(g->Rows(), 2);
    ASSERT_EQ(g->TextMatrix(1, last), "202212310001");
    EXPECT_EQ(g->cellRect(1, last).width(), 0);
    EXPECT_EQ(g->ColWidth(last), 0);
    clickCell(g, 1, 2);
    EXPECT_EQ(g->TextMatrix(1, 1), "√");
    EXPECT_EQ(g->ColWidth(last), 0);
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
      if ((*it)->text(0) == c.node) node = *it;
    clickNode(w->TreeView1, node);
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->cellRect(1, last).width(), 0);
    windowRegistry().closeAll();
  }
}

// A deletion in the contract window is pushed although the office's switch
// is off; a platform that refuses it, or takes no connection (the sender's
// error first, titled with the application's name), keeps the row and its
// meter reading; an accepted one deletes it.
TEST_F(AdjustWindow, EveryContractDeletionIsPushedAndARefusalKeepsTheRow) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  ASSERT_FALSE(dbvalue::boolean(t.db().scalar("SELECT 中台数据推送 FROM 设置管理处 WHERE GYD_DH = '01'")));
  const qint64 a = t.db().insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT-RUN', '04', '202405', 100)",
                                 {}, "ZJ_ID");
  t.db().insert("INSERT INTO 单元抄表信息 (合同编号, 单据生成, 单据ID) VALUES ('HT-RUN', 1, ?)", {a}, "ID");
  struct Case {
    const char* name;
    bool unreachable;
    int status;
    bool deleted;
  };
  const Case cases[] = {{"refused", false, 500, false}, {"unreachable", true, 0, false}, {"accepted", false, 200, true}};
  auto* w = open<应收调整窗口>("frm应收帐调整");
  choose(w->Combo6, "01");
  choose(w->Combo3, "04");
  QTreeWidgetItem* node = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    if ((*it)->text(0) == "HT-RUN 租户HT-RUN") node = *it;
  clickNode(w->TreeView1, node);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QString("/") + c.name;
    if (c.unreachable) {
      endpoint(QString("http://127.0.0.1:%1%2").arg(FakeHttpServer::unusedPort()).arg(path));
    } else {
      server.respond(path, {.status = c.status,
                            .body = c.status == 200 ? R"({"code":"200","message":"success"})" : "错误"});
      endpoint(server.url(path));
    }
    const size_t before = server.requests().size();
    clickCell(w->MSFlexGrid1, 1, 2);
    {
      MsgBoxScript boxes;
      boxes.expect("您确定要删除第[1]行的应收帐款吗？", vbYes, "系统提示");
      if (c.unreachable) boxes.expectStartingWith("连接被拒绝", vbOK, msgbox::applicationTitle());
      if (!c.deleted) boxes.expect("删除数据推送失败，请重新做删除操作！", vbOK, "系统提示");
      front_desk_user::click(w->SSCommand5);
      EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    }
    ASSERT_EQ(server.requests().size(), before + (c.unreachable ? 0 : 1));
    if (!c.unreachable) {
      const QJsonObject sent = push_test::bodyObjects(server.requests().back().body)[0].toObject();
      EXPECT_EQ(sent.value("billId").toString(), QString::number(a));
      EXPECT_TRUE(sent.value("deleted").toBool());
    }
    EXPECT_EQ(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {a}), !c.deleted);
    EXPECT_EQ(w->MSFlexGrid1->Rows(), c.deleted ? 1 : 2);
    EXPECT_EQ(t.db().scalar("SELECT 单据ID FROM 单元抄表信息").isNull(), c.deleted);
  }
}

// The batch panel with the switch on: a date change whose ticked rows all
// carry a receipt pushes nothing and still reports the push done; the
// panel's 数据重新推送 before any batch operation sends the rows the user
// copied today for the contract and office.
// An amount that is no number fails the save in the handler's error box
// (the error number and the handler's name), after the field checks, and
// nothing is stored; a delete whose statements fail shows the error in a
// critical box under the program's name and keeps the row.
TEST_F(AdjustWindow, FailuresOfASaveAndADeleteAreShownAsTheirHandlersShowThem) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  const qint64 a = t.db().insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT-RUN', '04', '202405', 100)", {}, "ZJ_ID");
  应收调整窗口* w = openOnPayer("frm应收帐调整", "HT-RUN 租户HT-RUN");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  clickCell(g, 1, 2);
  type(w->Text1[2], "12元");
  {
    MsgBoxScript box;
    box.expect("13 SSCommand4_click", vbOK, msgbox::applicationTitle());
    front_desk_user::click(w->SSCommand4);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {a})), Money::fromInt(100));
  type(w->Text1[0], "202413");
  {
    MsgBoxScript box;
    box.expect("202413为非法年月！", vbOK, "系统提示");
    front_desk_user::click(w->SSCommand4);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  t.db().exec("DROP TABLE 单元抄表信息");
  {
    MsgBoxScript box;
    box.expect("您确定要删除第[1]行的应收帐款吗？", vbYes, "系统提示");
    box.expectStartingWith("", vbOK, QCoreApplication::applicationName());
    front_desk_user::click(w->SSCommand5);
    ASSERT_TRUE(box.done()) << box.texts().join("|").toStdString();
    EXPECT_EQ(box.calls().back().icon(), vbCritical);
    EXPECT_TRUE(box.calls().back().text.contains("单元抄表信息")) << box.calls().back().text.toStdString();
  }
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {a}));
  EXPECT_EQ(g->Rows(), 2);
}

// Picking the office already chosen rebuilds its tree: a lease added
// meanwhile is listed.
TEST_F(AdjustWindow, PickingTheChosenOfficeAgainRebuildsTheTree) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  auto* w = open<应收调整窗口>("frm应收帐调整");
  choose(w->Combo6, "01");
  EXPECT_FALSE(treeTexts(w->TreeView1).contains("HT-NEW 租户HT-NEW"));
  contract("HT-NEW", Clock::today().addDays(60), {});
  choose(w->Combo6, "01");
  EXPECT_TRUE(treeTexts(w->TreeView1).contains("HT-NEW 租户HT-NEW"));
}

// The resize steps at the window's inner size, in pixels of the design's
// twips (15 to a pixel): the locator frame and its tree down to the foot,
// the list beside the left column (4605 wide, the parking one 3435) up to
// the right edge, the edit fields under the list, 批量修改 at the list's right
// end (the parking button stays), the button bar under the fields. In a
// window too low for the list its height step is left out and the others
// still apply.
TEST_F(AdjustWindow, BothWindowsFollowTheirResizeSteps) {
  struct Case {
    const char* window;
    int column, gridLeft, treeFoot;
  } const cases[] = {{"frm应收帐调整", 307, 310, 6}, {"frm停车应收帐款调整", 229, 230, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    auto* w = open<应收调整窗口>(c.window);
    QWidget* b = w->MSFlexGrid1->parentWidget();
    const int fields = w->Frame1->height(), bar = w->Picture2->height();
    const QPoint parkingBatch = w->SSCommand7->pos();
    int gridHeight = -1;
    for (const QSize size : {QSize(1200, 720), QSize(1400, 860), QSize(1000, 250)}) {
      SCOPED_TRACE(size.width());
      w->resize(size);
      QApplication::processEvents();
      const int W = b->width(), H = b->height();
      if (H - 29 - fields - bar - 16 >= 0) gridHeight = H - 29 - fields - bar - 16;
      ASSERT_GT(gridHeight, 0);
      EXPECT_EQ(w->Frame2->width(), c.column);
      EXPECT_EQ(w->Frame2->geometry().bottom() + 1, H - 3);
      EXPECT_EQ(w->TreeView1->geometry().bottom() + 1, w->Frame2->height() - c.treeFoot);
      EXPECT_EQ(w->MSFlexGrid1->geometry(), QRect(c.gridLeft, 29, W - c.gridLeft, gridHeight));
      EXPECT_EQ(w->Frame1->geometry(), QRect(c.gridLeft, 29 + gridHeight, W - c.gridLeft, fields));
      if (w->停车()) EXPECT_EQ(w->SSCommand7->pos(), parkingBatch);
      else EXPECT_EQ(w->SSCommand7->geometry().right() + 1, W - 5);
      EXPECT_EQ(w->Picture2->geometry(),
                QRect(W - c.column - w->Picture2->width(), w->Frame1->geometry().bottom() + 1 + 6, w->Picture2->width(), bar));
    }
    // Where the list has its height, the bar ends 10 pixels above the foot.
    w->resize(1200, 720);
    QApplication::processEvents();
    EXPECT_EQ(w->Picture2->geometry().bottom() + 1, b->height() - 10);
    windowRegistry().closeAll();
  }
}

// Both windows fill the work area each time they become active.
TEST_F(AdjustWindow, BothWindowsMaximiseThemselvesWhenActivated) {
  QMdiArea area;
  area.resize(1200, 800);
  std::vector<QMdiSubWindow*> subs;
  for (应收调整窗口* w :
       {static_cast<应收调整窗口*>(new frm应收帐调整), static_cast<应收调整窗口*>(new frm停车应收帐款调整)}) {
    subs.push_back(area.addSubWindow(w));
    w->Form_Load();
  }
  area.show();
  // Each in turn, shown normal before it becomes the active one.
  for (QMdiSubWindow* sub : subs) {
    for (QMdiSubWindow* other : subs) other->showNormal();
    area.setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_TRUE(sub->isMaximized()) << sub->widget()->objectName().toStdString();
  }
}

// The push switch is read from the office's row: an office whose row is gone
// fails the choice in the critical box, the tree kept as it was.
TEST_F(AdjustWindow, AnOfficeWithoutItsRowFailsTheChoice) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  auto* w = open<应收调整窗口>("frm应收帐调整");
  choose(w->Combo6, "01");
  const QStringList before = treeTexts(w->TreeView1);
  ASSERT_FALSE(before.isEmpty());
  t.db().exec("DELETE FROM 设置管理处 WHERE GYD_DH = '01'");
  {
    MsgBoxScript box;
    box.expect("3021| BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。", vbOK,
               msgbox::applicationTitle());
    choose(w->Combo6, "01");
    ASSERT_TRUE(box.done()) << box.texts().join("|").toStdString();
    EXPECT_EQ(box.calls().back().icon(), vbCritical);
  }
  EXPECT_EQ(treeTexts(w->TreeView1), before);
}

// A list that cannot be read ends the loading with the handler's box and
// leaves the window open with the lists read before it; an office whose
// buildings cannot be read shows the critical box and keeps the tree; a
// contract whose rows cannot be read shows the node click's box.
TEST_F(AdjustWindow, FailuresOfTheFrameAreShownAsTheirHandlersShowThem) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  t.db().exec(
      "INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 中台数据推送) VALUES ('02', '西区', 1, 'D01', "
      "0)");
  t.db().exec("INSERT INTO 职能部门对应管理项目设置 (管理处代号, 职能部门编号) VALUES ('02', 'D01')");
  t.db().exec("DROP TABLE 表具类型列表");
  应收调整窗口* w = nullptr;
  {
    MsgBoxScript box;
    box.expectStartingWith("", vbOK, msgbox::applicationTitle());
    w = open<应收调整窗口>("frm应收帐调整");
    ASSERT_TRUE(box.done());
    EXPECT_TRUE(box.calls().back().text.endsWith(" Form_Load")) << box.calls().back().text.toStdString();
  }
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(windowRegistry().instance("frm应收帐调整"), w);
  EXPECT_EQ(w->Combo6->count(), 2);
  EXPECT_EQ(w->Combo3->count(), 1);  // the items were read before the meter kinds
  EXPECT_EQ(w->Combo4->count(), 0);
  choose(w->Combo6, "01");
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 1);
  const QStringList before = treeTexts(w->TreeView1);
  t.db().exec("ALTER TABLE 楼表 RENAME TO 楼表旧");
  {
    MsgBoxScript box;
    box.expectStartingWith("", vbOK, msgbox::applicationTitle());
    choose(w->Combo6, "02");
    ASSERT_TRUE(box.done()) << box.texts().join("|").toStdString();
    EXPECT_EQ(box.calls().back().icon(), vbCritical);
    EXPECT_TRUE(box.calls().back().text.contains("| ")) << box.calls().back().text.toStdString();
  }
  EXPECT_EQ(treeTexts(w->TreeView1), before);
  t.db().exec("ALTER TABLE 楼表旧 RENAME TO 楼表");
  choose(w->Combo3, "04");
  t.db().exec("ALTER TABLE WYZJ RENAME TO WYZJ旧");
  QTreeWidgetItem* node = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    if ((*it)->text(0) == "HT-RUN 租户HT-RUN") node = *it;
  ASSERT_NE(node, nullptr);
  {
    MsgBoxScript box;
    box.expectStartingWith("", vbOK, msgbox::applicationTitle());
    clickNode(w->TreeView1, node);
    ASSERT_TRUE(box.done()) << box.texts().join("|").toStdString();
    EXPECT_TRUE(box.calls().back().text.endsWith(" TreeView1_NodeClick")) << box.calls().back().text.toStdString();
  }
  t.db().exec("ALTER TABLE WYZJ旧 RENAME TO WYZJ");
}

// The granted offices cannot be read: the loading stops there with its
// error box, the department's offices stay listed, and choosing one builds
// its tree (the office list is not left deaf to a choice).
TEST_F(AdjustWindow, AFailedReadOfTheGrantsKeepsTheDepartmentsOfficesUsable) {
  using namespace front_desk_user;
  const ParkingFixture parking(t.db());
  t.db().exec("DROP TABLE 授权部门");
  for (const char* window : {"frm停车应收帐款调整", "frm应收帐调整"}) {
    应收调整窗口* w = nullptr;
    {
      MsgBoxScript box;
      box.expectStartingWith("", vbOK, msgbox::applicationTitle());
      w = open<应收调整窗口>(window);
      ASSERT_TRUE(box.done()) << window;
      EXPECT_TRUE(box.calls().back().text.endsWith(" Form_Load")) << box.calls().back().text.toStdString();
    }
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Combo6->count(), 1) << window;
    EXPECT_EQ(w->Combo6->itemText(0), "01 晴廊中心");
    EXPECT_EQ(w->管理处部门代号, "D01") << window;
    if (w->停车()) {
      choose(w->Combo6, "01");
      ASSERT_EQ(w->TreeView1->topLevelItemCount(), 1);
      EXPECT_EQ(w->TreeView1->topLevelItem(0)->text(0), "G1 地下车库");
    } else {
      // The loading stopped before the building scope was read: the office
      // chosen is answered, with the scope's message.
      MsgBoxScript box;
      box.expect("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！", vbOK, "系统提示");
      choose(w->Combo6, "01");
      EXPECT_TRUE(box.done());
    }
    w->closeWindow();
  }
}

// The batch date goes to the ticked rows without a receipt book number,
// whose date cell then shows the date as typed, in a closed month too; a
// copy takes the number its amount text begins with. With the office's push
// off each reports in one line.
TEST_F(AdjustWindow, TheBatchDateAndTheCopyWorkOnTheTickedRows) {
  using namespace front_desk_user;
  const FixedClock clock(QDateTime(QDate(2024, 6, 12), QTime(10, 0)));
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('D01', '202405', '2024-05-31 00:00:00')");
  const qint64 open = t.db().insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT-RUN', '04', '202405', 100)", {}, "ZJ_ID");
  const qint64 booked = t.db().insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 票据入库单编号) VALUES ('HT-RUN', '04', '202405', 20.5, "
      "'RK1')",
      {}, "ZJ_ID");
  应收调整窗口* w = openOnPayer("frm应收帐调整", "HT-RUN 租户HT-RUN");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  clickCell(g, 1, 2);
  clickCell(g, 2, 2);
  const QRect listBefore = g->geometry();
  click(w->SSCommand7);
  ASSERT_TRUE(w->Picture1->isVisible());
  EXPECT_EQ(w->Text4->text(), "2");
  EXPECT_EQ(w->Text5->text(), "120.50");
  // The panel opens over the list under 批量修改, right edges aligned; the
  // list keeps its place and size.
  const QRect button(w->SSCommand7->mapTo(w, QPoint()), w->SSCommand7->size());
  const QRect panel(w->Picture1->mapTo(w, QPoint()), w->Picture1->size());
  EXPECT_EQ(panel.top(), button.bottom() + 1);
  EXPECT_EQ(panel.right(), button.right());
  EXPECT_EQ(g->geometry(), listBefore);
  saveScreenshot(w, "receivable_adjustment_batch");
  type(w->Text3, "2024/6/9");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要批量修改数据吗？", vbYes, "系统提示");
    boxes.expect("确定要进行收款日期的修改吗？", vbYes, "系统提示");
    boxes.expect("应收账批量修改完成！", vbOK, "系统提示");
    click(w->Command1);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_FALSE(w->Picture1->isVisible());
  const int openRow = g->RowData(1) == open ? 1 : 2, bookedRow = 3 - openRow;
  EXPECT_EQ(g->TextMatrix(openRow, 5), "2024/6/9");
  EXPECT_EQ(g->TextMatrix(bookedRow, 5), "");
  EXPECT_EQ(dbvalue::date(t.db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {open})), QDate(2024, 6, 9));
  EXPECT_TRUE(t.db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {booked}).isNull());

  // The ticks are still set: copy both rows with 12.
  click(w->SSCommand7);
  type(w->Text7, "12元");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要复制勾选行的应收账数据吗？", vbYes, "系统提示");
    boxes.expect("确定要复制应收帐款吗？", vbYes, "系统提示");
    boxes.expect("复制应收账完成！", vbOK, "系统提示");
    click(w->Command2);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  Query q = t.db().query("SELECT ZJ_JE, ZJ_CNY, ZJ_BDRQ FROM WYZJ WHERE 备注 = '复制'");
  int copies = 0;
  while (q.next()) {
    ++copies;
    EXPECT_EQ(q.money("ZJ_JE"), Money::fromInt(12));
    EXPECT_EQ(q.text("ZJ_CNY"), "202405");
    EXPECT_EQ(q.date("ZJ_BDRQ"), QDate(2024, 6, 12));
  }
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(g->Rows(), 5);
}

// The batch date takes what is typed: a date with blanks around it is the
// date, and the list shows it as typed.
TEST_F(AdjustWindow, ABatchDateTypedWithBlanksAroundItIsTheDate) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  const qint64 id = t.db().insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT-RUN', '04', '202703', 100)", {}, "ZJ_ID");
  应收调整窗口* w = openOnPayer("frm应收帐调整", "HT-RUN 租户HT-RUN");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  clickCell(g, 1, 2);
  click(w->SSCommand7);
  ASSERT_TRUE(w->Picture1->isVisible());
  type(w->Text3, " 2027/03/09 ");
  EXPECT_EQ(w->Text3->text(), " 2027/03/09 ");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要批量修改数据吗？", vbYes, "系统提示");
    boxes.expect("确定要进行收款日期的修改吗？", vbYes, "系统提示");
    boxes.expect("应收账批量修改完成！", vbOK, "系统提示");
    click(w->Command1);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(dbvalue::date(t.db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {id})), QDate(2027, 3, 9));
  EXPECT_EQ(g->TextMatrix(1, 5), " 2027/03/09 ");
}

// A batch date of blanks is no date: both windows refuse it and the ticked
// row keeps its collection date; only an empty box clears it.
// A row click chooses the house nature whose code is the row's, an entry
// with an empty code for a row without one; a code no entry has chooses none.
TEST_F(AdjustWindow, ARowClickChoosesTheHouseNatureByItsCode) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  t.db().exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '商铺'), ('', '未定'), ('02', '办公')");
  const struct {
    QVariant code;
    QString chosen;
  } cases[] = {{"02", "02 办公"}, {QVariant(), " 未定"}, {"09", ""}, {"01", "01 商铺"}};
  for (const auto& c : cases)
    t.db().exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES ('HT-RUN', '04', '202405', 10, ?)",
                {c.code});
  应收调整窗口* w = openOnPayer("frm应收帐调整", "HT-RUN 租户HT-RUN");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 5);
  for (int r = 1; r < g->Rows(); ++r) {
    const qint64 id = g->RowData(r);
    const QVariant code = t.db().scalar("SELECT FWXZ_DH FROM WYZJ WHERE ZJ_ID = ?", {id});
    SCOPED_TRACE(code.toString().toStdString());
    clickCell(g, r, 2);
    QString want = "<none>";
    for (const auto& c : cases)
      if (c.code.isNull() == code.isNull() && c.code.toString() == code.toString()) want = c.chosen;
    EXPECT_EQ(w->Combo2->currentIndex() < 0 ? QString() : w->Combo2->currentText(), want);
  }
}

// The house-nature box is not saved: a changed row keeps the nature it
// carries whatever the box shows, and a new row gets none.
TEST_F(AdjustWindow, TheHouseNatureBoxIsNotSaved) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  t.db().exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '商铺'), ('02', '办公')");
  const qint64 id = t.db().insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES ('HT-RUN', '04', '202405', 10, '02')", {}, "ZJ_ID");
  应收调整窗口* w = openOnPayer("frm应收帐调整", "HT-RUN 租户HT-RUN");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  clickCell(g, 1, 2);
  choose(w->Combo2, "01 商铺");
  type(w->Text1[2], "12");
  {
    MsgBoxScript box;
    box.expect("修改成功，请核对修改的数据！", vbOK, msgbox::applicationTitle());
    click(w->SSCommand4);
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(t.db().scalar("SELECT FWXZ_DH FROM WYZJ WHERE ZJ_ID = ?", {id}).toString(), "02");
  EXPECT_EQ(g->TextMatrix(1, 8), "办公");
  click(w->SSCommand3);
  type(w->Text1[0], "202406");
  type(w->Text1[2], "50");
  choose(w->Combo2, "02 办公");
  {
    MsgBoxScript box;
    box.expect("新增成功，请核对新增的数据！", vbOK, msgbox::applicationTitle());
    click(w->SSCommand4);
    EXPECT_TRUE(box.done());
  }
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_TRUE(t.db().scalar("SELECT FWXZ_DH FROM WYZJ WHERE ZJ_ID = ?", {g->RowData(2)}).isNull());
  EXPECT_EQ(g->TextMatrix(2, 8), "");
}

// A row whose collection date the batch cleared is open again: the list
// shows it so, and deleting it afterwards in the same window is not taken
// for a change by another workstation.
TEST_F(AdjustWindow, ARowTheBatchReopenedIsDeletedAfterwards) {
  using namespace front_desk_user;
  const qint64 reg = 王五的车位();
  struct Case {
    const char* window;
    QString node;
    QString payerColumn;
    QVariant payer;
    QStringList batch;   // what the date change says
    QStringList remove;  // what the delete says (its question answered Yes)
  } cases[] = {
      {"frm应收帐调整", "HT-RUN 租户HT-RUN", "合同编号", "HT-RUN",
       {"您确定要批量修改数据吗？", "确定要进行收款日期的修改吗？", "应收账批量修改完成！"},
       {"您确定要删除第[1]行的应收帐款吗？"}},
      {"frm停车应收帐款调整", "王五 车牌：沪A1 停车证：T1", "DJ_ID", reg, {},
       {"您确定要删除第[1]行单据吗？", "停车应收账删除完成！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const QString item = QString(c.window) == "frm应收帐调整" ? "04" : "06";
    const qint64 id = t.db().insert("INSERT INTO WYZJ (" + c.payerColumn +
                                        ", ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款人) "
                                        "VALUES (?, ?, '202703', 100, '2027-03-05 00:00:00', '张明')",
                                    {c.payer, item}, "ZJ_ID");
    应收调整窗口* w = openOnPayer(c.window, c.node);
    FlexGrid* g = w->MSFlexGrid1;
    ASSERT_EQ(g->Rows(), 2);
    clickCell(g, 1, 1);
    ASSERT_EQ(g->TextMatrix(1, 1), "√");
    click(w->SSCommand7);
    ASSERT_TRUE(w->Picture1->isVisible());
    type(w->Text3, "");
    {
      MsgBoxScript boxes;
      for (const QString& text : c.batch) boxes.expect(text, text.endsWith("？") ? vbYes : vbOK, "系统提示");
      click(w->Command1);
      ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    }
    ASSERT_TRUE(t.db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {id}).isNull());
    EXPECT_EQ(g->TextMatrix(1, 5), "");
    clickCell(g, 1, 2);
    {
      MsgBoxScript boxes;
      for (const QString& text : c.remove) boxes.expect(text, text.endsWith("？") ? vbYes : vbOK, "系统提示");
      click(w->SSCommand5);
      EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    }
    EXPECT_FALSE(t.db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {id}));
    EXPECT_EQ(g->Rows(), 1);
    windowRegistry().closeAll();
  }
}

TEST_F(AdjustWindow, ABatchDateOfBlanksIsRefusedAndAnEmptyOneClears) {
  using namespace front_desk_user;
  const qint64 reg = 王五的车位();
  struct Case {
    const char* window;
    QString node;
    std::map<QString, QVariant> key;
    QStringList boxes;  // the questions asked before the date is read
  } cases[] = {
      {"frm应收帐调整", "HT-RUN 租户HT-RUN", {{"合同编号", "HT-RUN"}, {"ZJ_LX", "04"}},
       {"您确定要批量修改数据吗？"}},
      {"frm停车应收帐款调整", "王五 车牌：沪A1 停车证：T1", {{"DJ_ID", reg}, {"ZJ_LX", "06"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    QStringList cols{"ZJ_CNY", "ZJ_JE", "ZJ_SKRQ", "收款人"};
    QStringList marks{"'202703'", "100", "'2027-03-05 00:00:00'", "'张明'"};
    QVariantList vals;
    for (const auto& [col, v] : c.key) {
      cols << col;
      marks << "?";
      vals << v;
    }
    const qint64 id = t.db().insert("INSERT INTO WYZJ (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")",
                                    vals, "ZJ_ID");
    应收调整窗口* w = openOnPayer(c.window, c.node);
    FlexGrid* g = w->MSFlexGrid1;
    ASSERT_EQ(g->Rows(), 2);
    clickCell(g, 1, 2);
    const QRect listBefore = g->geometry();
    click(w->SSCommand7);
    ASSERT_TRUE(w->Picture1->isVisible());
    // The panel lies over the list, which keeps its place; the parking
    // panel at the list's top left, with the list still enabled.
    EXPECT_EQ(g->geometry(), listBefore);
    if (w->停车()) {
      EXPECT_EQ(w->Picture1->mapTo(w, QPoint()), g->mapTo(w, QPoint()));
      EXPECT_TRUE(g->isEnabled());
    }
    type(w->Text3, "  ");
    {
      MsgBoxScript boxes;
      for (const QString& q : c.boxes) boxes.expect(q, vbYes, "系统提示");
      boxes.expect(w->停车() ? "请输入正确的收款日期" : "请输入正确的收款日期！");
      click(w->Command1);
      ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    }
    EXPECT_EQ(dbvalue::date(t.db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {id})), QDate(2027, 3, 5));
    EXPECT_EQ(g->TextMatrix(1, 5), "2027-03-05");
    type(w->Text3, "");
    {
      MsgBoxScript boxes;
      if (!w->停车()) {
        boxes.expect("您确定要批量修改数据吗？", vbYes, "系统提示");
        boxes.expect("确定要进行收款日期的修改吗？", vbYes, "系统提示");
        boxes.expect("应收账批量修改完成！", vbOK, "系统提示");
      }
      click(w->Command1);
      ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    }
    Query q = t.db().query("SELECT ZJ_SKRQ, 收款人 FROM WYZJ WHERE ZJ_ID = ?", {id});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.isNull("ZJ_SKRQ"));
    EXPECT_TRUE(q.isNull("收款人"));
    EXPECT_EQ(g->TextMatrix(1, 5), "");
    windowRegistry().closeAll();
    t.db().exec("DELETE FROM WYZJ");
  }
}

TEST_F(AdjustWindow, TheBatchPanelsPushesBeforeAndWithoutRows) {
  using namespace front_desk_user;
  const FixedClock clock(QDateTime(QDate(2024, 6, 12), QTime(10, 0)));
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 1 WHERE GYD_DH = '01'");
  // A row in a receipt book: it can be ticked but keeps its date.
  const qint64 receipted = t.db().insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, GYD, 票据入库单编号) VALUES ('HT-RUN', '04', '202405', 100, "
      "'01', 'RK1')",
      {}, "ZJ_ID");
  const QString copyRow =
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, GYD, 备注, updatedate, CZY_ID) VALUES (?, '04', '202405', 5, "
      "?, "
      "'复制', ?, ?)";
  const QDateTime now = Clock::now();
  const qint64 copied = t.db().insert(copyRow, {"HT-RUN", "01", now, 当前工号}, "ZJ_ID");
  t.db().insert(copyRow, {"HT-RUN", "01", now.addDays(-1), 当前工号}, "ZJ_ID");  // yesterday's
  t.db().insert(copyRow, {"HT-RUN", "01", now, "9999"}, "ZJ_ID");                // another user's
  t.db().insert(copyRow, {"HT-DUE", "01", now, 当前工号}, "ZJ_ID");              // another contract's
  应收调整窗口* w = openOnPayer("frm应收帐调整", "HT-RUN 租户HT-RUN");
  FlexGrid* g = w->MSFlexGrid1;
  int row = -1;
  for (int r = 1; r < g->Rows(); ++r)
    if (g->RowData(r) == receipted) row = r;
  ASSERT_GT(row, 0);
  clickCell(g, row, 2);
  ASSERT_EQ(g->TextMatrix(row, 1), "√");

  const size_t before = server.requests().size();
  click(w->SSCommand7);
  ASSERT_TRUE(w->Picture1->isVisible());
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要批量修改数据吗？", vbYes, "系统提示");
    boxes.expect("确定要进行收款日期的修改吗？", vbYes, "系统提示");
    click(w->Command1);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    // No row changed: with the push switched on nothing is reported either.
    EXPECT_EQ(boxes.calls().size(), 2u) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(server.requests().size(), before) << "nothing to send";
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_TRUE(t.db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {receipted}).isNull());

  // The panel opened again; its 数据重新推送 sends today's copies of this
  // user, contract and office.
  clickCell(g, row, 2);
  if (g->TextMatrix(row, 1) != "√") clickCell(g, row, 2);
  click(w->SSCommand7);
  ASSERT_TRUE(w->Command6->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("数据重新推送成功！", vbOK, "系统提示");
    click(w->Command6);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(server.requests().size(), before + 1);
  const QJsonArray sent = push_test::bodyObjects(server.requests().back().body);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].toObject().value("billId").toString(), QString::number(copied));
  EXPECT_FALSE(sent[0].toObject().value("deleted").toBool());
  EXPECT_FALSE(w->Picture1->isVisible());
}

// A split whose push finds no platform listening: the sender's error comes
// first, titled with the application's name, then the dialog's own message,
// and 数据重新推送 is offered until a push goes through.
TEST_F(AdjustWindow, ASplitPushToAnUnreachablePlatformShowsTheSendersError) {
  using namespace front_desk_user;
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 1 WHERE GYD_DH = '01'");
  endpoint(QString("http://127.0.0.1:%1/push").arg(FakeHttpServer::unusedPort()));
  auto* w = 打开电费拆分();
  front_desk_user::click(w->Command1);
  type(w->Text2, "40");
  clickCell(w->MSFlexGrid1, 1, 3);
  type(w->Text2, "60");
  EXPECT_EQ(w->Text4->text(), "0.00");
  const QString refused = "连接被拒绝";
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要保存应收调整的数据吗？", vbYes, "系统提示");
    boxes.expectStartingWith(refused, vbOK, msgbox::applicationTitle());
    boxes.expect("应收拆分数据保存完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    front_desk_user::click(w->Command3);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'HT-RUN'")), 2);
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith(refused, vbOK, msgbox::applicationTitle());
    boxes.expect("数据重新推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    front_desk_user::click(w->Command5);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_TRUE(w->Command5->isEnabled());
  // A retry that finds no endpoint says so before its failure.
  t.db().exec("DELETE FROM 系统设置表 WHERE 名称 = 'TORVANE推送中间接口'");
  {
    MsgBoxScript boxes;
    boxes.expect("没有配置TORVANE数据推送接口地址！", vbOK, "系统提示");
    boxes.expect("数据重新推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    front_desk_user::click(w->Command5);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_TRUE(w->Command5->isEnabled());
  QPointer<frm应收金额调整> alive(w);
  {
    MsgBoxScript boxes;
    boxes.expect("数据重新推送成功！", vbOK, "系统提示");
    endpoint(server.url("/push"));
    front_desk_user::click(w->Command5);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(push_test::bodyObjects(server.requests()[0].body).size(), 2);
  QApplication::processEvents();
  if (alive) alive->close();
}

// The amount editor takes the clicked cell's text as a change of its own:
// the totals follow at once, and a new part's empty cell counts as 0.
// The split grid: one fixed row and the fixed 序 column, centred; the data
// cells aligned as the columns' format says.
TEST_F(AdjustWindow, TheSplitGridHasItsFixedRowAndColumnCentred) {
  using namespace front_desk_user;
  auto* w = 打开电费拆分();
  FlexGrid* g = w->MSFlexGrid1;
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->FixedCols(), 1);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_EQ(g->CellAlignment(1, 0), FlexGrid::flexAlignCenterCenter);
  EXPECT_EQ(g->CellAlignment(0, 1), FlexGrid::flexAlignCenterCenter);
  EXPECT_EQ(g->CellAlignment(0, 3), FlexGrid::flexAlignCenterCenter);
  EXPECT_EQ(g->CellAlignment(1, 1), FlexGrid::flexAlignLeftCenter);
  EXPECT_EQ(g->CellAlignment(1, 3), FlexGrid::flexAlignRightCenter);
  // A click on a data cell still opens the editor over the amount of its row.
  clickCell(g, 1, 2);
  EXPECT_EQ(g->Col(), 3);
  EXPECT_TRUE(w->Text2->isVisible());
  EXPECT_EQ(w->Text2->geometry(), g->viewportCellRect(1, 3));
  EXPECT_EQ(w->Text2->text(), "100.00");
  w->close();
}

TEST_F(AdjustWindow, TheSplitTotalsFollowTheCellTheEditorTakes) {
  using namespace front_desk_user;
  auto* w = 打开电费拆分();
  EXPECT_EQ(w->Text3->text(), "0.00");
  EXPECT_EQ(w->Text4->text(), "0.00");
  clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_EQ(w->MSFlexGrid1->Col(), 3);
  EXPECT_EQ(w->Text2->text(), "100.00");
  EXPECT_EQ(w->Text3->text(), "100.00");
  EXPECT_EQ(w->Text4->text(), "0.00");
  type(w->Text2, "70");
  EXPECT_EQ(w->Text3->text(), "70.00");
  EXPECT_EQ(w->Text4->text(), "30.00");
  front_desk_user::click(w->Command1);
  EXPECT_EQ(w->Text2->text(), "");
  EXPECT_EQ(w->Text3->text(), "70.00");
  type(w->Text2, "45");
  EXPECT_EQ(w->Text3->text(), "115.00");
  EXPECT_EQ(w->Text4->text(), "-15.00");
  // Back on row 1 the editor shows its amount again, and nothing moves.
  clickCell(w->MSFlexGrid1, 1, 4);
  EXPECT_EQ(w->Text2->text(), "70");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 3), "45");
  EXPECT_EQ(w->Text3->text(), "115.00");
  w->close();
}

}  // namespace

// The locator's hit chooses the office found, also when it is the one
// chosen: its tree is built again and shows a contract added meanwhile.
TEST_F(AdjustWindow, TheOfficeLocatorChoosesTheOfficeFoundAgain) {
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  auto* w = open<应收调整窗口>("frm应收帐调整");
  front_desk_user::choose(w->Combo6, "01");
  ASSERT_FALSE(treeTexts(w->TreeView1).contains("HT-NEW 租户HT-NEW"));
  contract("HT-NEW", Clock::today().addDays(30), {});
  w->Text13->setText("晴廊");
  sendClick(w->Command27, w->Command27->rect().center());
  EXPECT_EQ(w->Command27->text(), "下一个");
  EXPECT_EQ(w->Combo6->currentIndex(), 0);
  EXPECT_TRUE(treeTexts(w->TreeView1).contains("HT-NEW 租户HT-NEW")) << treeTexts(w->TreeView1).join("|").toStdString();
}

TEST_F(AdjustWindow, AClickInTheKeywordBoxEmptiesItAndRestartsTheSearch) {
  for (const char* name : {"frm应收帐调整", "frm停车应收帐款调整"}) {
    SCOPED_TRACE(name);
    auto* w = open<应收调整窗口>(name);
    ASSERT_GT(w->Combo6->count(), 0);
    MsgBoxScript boxes;
    boxes.allowUnexpected();  // the scope message of an office without buildings
    w->Text13->setText(w->Combo6->itemText(0).section(' ', 0, 0));
    sendClick(w->Command27, w->Command27->rect().center());
    EXPECT_EQ(w->Command27->text(), "下一个");
    sendClick(w->Text13, w->Text13->rect().center());
    EXPECT_EQ(w->Text13->text(), "");
    EXPECT_EQ(w->Command27->text(), "查询");
    windowRegistry().closeAll();
  }
}

// The amount editor takes any text, however long: the cell holds it whole
// and the totals read the number it begins with.
TEST_F(AdjustWindow, TheSplitEditorTakesALongTextWhole) {
  using namespace front_desk_user;
  auto* w = 打开电费拆分();
  clickCell(w->MSFlexGrid1, 1, 3);
  const QString text = "60.25 元，按合同约定的第一期拆分款项";
  ASSERT_GT(text.size(), 20);
  type(w->Text2, text);
  EXPECT_EQ(w->Text2->text(), text);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), text);
  EXPECT_EQ(w->Text3->text(), "60.25");
  EXPECT_EQ(w->Text4->text(), "39.75");
  w->close();
}

// A row another workstation changed after it was listed fails the change in
// the handler's error box (the error number and the handler's name), and
// the other workstation's change stays.
TEST_F(AdjustWindow, AChangeOfARowChangedElsewhereFailsInTheHandlersErrorBox) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  const qint64 a = t.db().insert(
      "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT-RUN', '04', '202405', 100)", {}, "ZJ_ID");
  应收调整窗口* w = openOnPayer("frm应收帐调整", "HT-RUN 租户HT-RUN");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);
  clickCell(g, 1, 2);
  t.db().exec("UPDATE WYZJ SET ZJ_JE = 150 WHERE ZJ_ID = ?", {a});
  type(w->Text1[2], "120");
  {
    MsgBoxScript box;
    box.expect("-2147217864 SSCommand4_click", vbOK, msgbox::applicationTitle());
    front_desk_user::click(w->SSCommand4);
    EXPECT_TRUE(box.done()) << box.texts().join("|").toStdString();
  }
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {a})), Money::fromInt(150));
  EXPECT_TRUE(g->isEnabled());
}

// A node clicked before a charge item is chosen is refused: the question for
// the item, the focus on the item list, no header, no list and no marking.
TEST_F(AdjustWindow, ANodeClickedWithoutAChargeItemAsksForTheItemAndChangesNothing) {
  using namespace front_desk_user;
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  t.db().exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT-RUN', '04', '202405', 100)");
  auto* w = open<应收调整窗口>("frm应收帐调整");
  choose(w->Combo6, "01");
  ASSERT_LT(w->Combo3->currentIndex(), 0);
  QTreeWidgetItem* run = nullptr;
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    if ((*it)->text(0) == "HT-RUN 租户HT-RUN") run = *it;
  ASSERT_NE(run, nullptr);
  {
    MsgBoxScript box;
    box.expect("请选择收费项目!", vbOK, "系统提示");
    clickNode(w->TreeView1, run);
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(QApplication::focusWidget(), w->Combo3);
  EXPECT_TRUE(w->Label8->text().isEmpty());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_NE(run->background(0).color(), QColor(0, 192, 192));
  // Once the item is chosen the same node lists the contract's row.
  choose(w->Combo3, "04");
  clickNode(w->TreeView1, run);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(run->background(0).color(), QColor(0, 192, 192));
}

// The office locator: a keyword in the 2nd and 5th office finds the 2nd,
// then the 5th, then tells the end and starts over; a click into the
// keyword box empties it and starts the search from the top.
TEST_F(AdjustWindow, TheOfficeLocatorWalksTheMatchesAndStartsOverAfterAClickIntoItsBox) {
  using namespace front_desk_user;
  Database& db = t.db();
  t.db().exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
  const char* offices[][2] = {{"02", "东区甲"}, {"03", "西区"}, {"04", "北区"}, {"05", "东区乙"}};
  for (const auto& o : offices) {
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 中台数据推送) VALUES (?, ?, 1, 'D01', 0)",
            {QString(o[0]), QString::fromUtf8(o[1])});
    db.exec("INSERT INTO 职能部门对应管理项目设置 (管理处代号, 职能部门编号) VALUES (?, 'D01')", {QString(o[0])});
  }
  auto* w = open<应收调整窗口>("frm应收帐调整");
  ASSERT_EQ(w->Combo6->count(), 5);
  ASSERT_EQ(w->Combo6->itemText(1), "02 东区甲");
  ASSERT_EQ(w->Combo6->itemText(4), "05 东区乙");
  {
    MsgBoxScript box;
    box.expect("请输入项目关键字！", vbOK, "系统提示");
    click(w->Command27);
    EXPECT_TRUE(box.done());
  }
  type(w->Text13, "东区");
  click(w->Command27);
  EXPECT_EQ(w->Combo6->currentIndex(), 1);
  EXPECT_EQ(w->Command27->text(), "下一个");
  click(w->Command27);
  EXPECT_EQ(w->Combo6->currentIndex(), 4);
  {
    MsgBoxScript box;
    box.expect("定位结束！", vbOK, "系统提示");
    click(w->Command27);
    EXPECT_TRUE(box.done());
  }
  EXPECT_EQ(w->Command27->text(), "查询");
  EXPECT_EQ(w->Combo6->currentIndex(), 4);
  // The next press starts at the top again.
  click(w->Command27);
  EXPECT_EQ(w->Combo6->currentIndex(), 1);
  // A click into the box mid-search empties it and resets the caption.
  sendClick(w->Text13, w->Text13->rect().center());
  EXPECT_TRUE(w->Text13->text().isEmpty());
  EXPECT_EQ(w->Command27->text(), "查询");
  type(w->Text13, "区");
  click(w->Command27);
  EXPECT_EQ(w->Combo6->currentIndex(), 1);
}
