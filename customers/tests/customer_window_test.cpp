// The customer window: listing, saving with the platform request and its
// retry, changing, searching, deleting and renaming, through its controls.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <functional>

#include "common/session.h"
#include "common/tests/caption_fit.h"
#include "customers/customer_window.h"
#include "customers/tests/customer_fixture.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/clock/clock.h"
#include "toolkit/db/schema.h"
#include "toolkit/settings/settings.h"

namespace {

const QString kSaveQuestion = "您确定要保存客户信息吗？";

class CustomerWindow : public CustomerFixture {
 protected:
  void SetUp() override {
    CustomerFixture::SetUp();
    设置程序名("qinglang");
    QDir dir(settings::dataDir());
    for (const QString& name : dir.entryList({"*.Log"}, QDir::Files)) dir.remove(name);
    t.db().exec("INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES ('01', '重点客户', 255, 1)");
    t.db().exec("INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES ('02', '普通客户', 65280, 2)");
    t.db().exec("INSERT INTO Temp_Type (TypeName, Value, Character) VALUES ('商用物业客户', 'X', 'KH')");
    w = std::make_unique<frm客户信息>();
    w->resize(1100, 760);
    w->Form_Load();
    w->show();
  }
  void TearDown() override {
    w.reset();
    CustomerFixture::TearDown();
  }
  void chooseOffice(int index) { w->Combo5->setCurrentIndex(index); }
  void selectRow(int r) {
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1_Click();
  }
  QStringList column(int c) const {
    QStringList out;
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r) out << w->MSFlexGrid1->TextMatrix(r, c);
    return out;
  }
  void switchPushOn(const QString& path) {
    t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 1 WHERE GYD_DH = '01'");
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE客户ID中间接口', ?)", {server.url(path)});
  }
  QStringList logs() const { return QDir(settings::dataDir()).entryList({"获取中台编号失败_*.Log"}, QDir::Files); }
  // Opens the rename panel on the office's first customer and types the new
  // name and the date.
  void startRename(const QString& newName, const QString& day) {
    chooseOffice(0);
    selectRow(1);
    w->Command14->click();
    w->Command5->click();
    w->Text23->setText(newName);
    w->Text25->setText(day);
  }

  std::unique_ptr<frm客户信息> w;
  FakeHttpServer server;
};

}  // namespace

TEST_F(CustomerWindow, OpensWithTheDepartmentsCommercialOffices) {
  QStringList items;
  for (int i = 0; i < w->Combo5->count(); ++i) items << w->Combo5->itemText(i);
  EXPECT_EQ(items, (QStringList{"01 晴廊中心", "02 晴廊广场"}));
  EXPECT_EQ(w->Combo5->currentIndex(), -1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_EQ(w->panelText(1), "张明");
  EXPECT_EQ(w->Combo3->count(), 3);
  EXPECT_EQ(w->Combo3->itemText(1), "01 重点客户");
  专项审核权限 = true;
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('10', '别部门的', 1)");
  w->Form_Load();
  EXPECT_EQ(w->Combo5->count(), 3);
  专项审核权限 = false;
}

TEST_F(CustomerWindow, AnOfficeOfTheDepartmentThatIsAlsoGrantedIsListedTwice) {
  // 01 晴廊中心 is the department's and is also granted to the user; 10 is
  // granted only. Both entries of 01 list the same customers.
  t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = 'D07' WHERE GYD_DH = '01'");
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '晴廊东区', 1, 'D07')");
  t.db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用编号, 应用名称) VALUES ('1001', 'D07', '东区部', '02', 'dede')");
  w->Form_Load();
  QStringList items;
  for (int i = 0; i < w->Combo5->count(); ++i) items << w->Combo5->itemText(i);
  EXPECT_EQ(items, (QStringList{"01 晴廊中心", "02 晴廊广场", "10 晴廊东区", "01 晴廊中心"}));
  addCustomer("KHX-000001", "已有公司", "01", "单位", 1);
  chooseOffice(0);
  const QStringList first = column(2);
  ASSERT_FALSE(first.isEmpty());
  chooseOffice(2);
  chooseOffice(3);
  EXPECT_EQ(column(2), first);
}

TEST_F(CustomerWindow, NewCustomerIsNumberedStoredAndListed) {
  addCustomer("KHX-000001", "已有公司", "01", "单位", 1);
  chooseOffice(0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  w->Command1->click();
  EXPECT_EQ(w->Text20->text(), "<保存时自动生成编号>");
  EXPECT_TRUE(w->Text20->isReadOnly());
  w->Text1->setText(" 晴廊\r\n新公司 ");
  w->Text11->setText("李四");
  w->Combo3->setCurrentIndex(2);
  MsgBoxScript boxes;
  boxes.expect(kSaveQuestion, vbYes).expect("客户信息保存完成！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Text20->text(), "KHX-000002");
  EXPECT_EQ(w->Text1->text(), "晴廊新公司");
  EXPECT_FALSE(w->Picture3->isVisible());
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->RowTexts(2).mid(0, 5), (QStringList{"2", "KHX-000002", "晴廊新公司", "单位", "李四"}));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 10), "02");
  EXPECT_EQ(w->MSFlexGrid1->CellBackColor(2, 1), QColor(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户编号 = 'KHX-000002' AND 区域 = '01' AND 流水号 = 2"), 1);
}

TEST_F(CustomerWindow, SaveChecksStopBeforeAnythingIsWritten) {
  addCustomer("T-1", "已有");
  chooseOffice(0);
  struct Case {
    const char* name;
    bool person;
    const char* number;  // typed when not null
    const char* customer;
    const char* message;
    const char* title;
  };
  const Case cases[] = {
      {"no company name", false, nullptr, "", "单位名称不能为空,请填写单位名称！", "提示！"},
      {"no person name", true, nullptr, "", "客户姓名不能为空,请填写客户姓名！", "提示！"},
      {"blank typed number", false, "   ", "甲", "客户编号不能为空,请填写客户编号！", "qinglang"},
      {"duplicate typed number", false, " T-1 ", "甲", "已经存在相同编号的客户信息，请重新输入客户编号！", "qinglang"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->Command1->click();
    w->Option1[c.person ? 1 : 0]->setChecked(true);
    if (c.number) {
      w->Check1->setChecked(false);
      EXPECT_EQ(w->Text20->text(), "");
      EXPECT_FALSE(w->Text20->isReadOnly());
      (c.person ? w->Text19 : w->Text20)->setText(c.number);
    }
    (c.person ? w->Text14 : w->Text1)->setText(c.customer);
    MsgBoxScript boxes;
    boxes.expect(kSaveQuestion, vbYes).expect(c.message, vbOK, c.title);
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
    EXPECT_TRUE(w->Picture3->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息"), 1);
  }
  // Answering No to the question writes nothing either.
  w->Command1->click();
  w->Text1->setText("乙");
  MsgBoxScript boxes;
  boxes.expect(kSaveQuestion, vbNo);
  w->Command2->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息"), 1);
}

// Only an empty name box stops the save: a name of blanks is cleaned to the
// empty text and stored as NULL. 新增 keeps the customer type chosen last.
TEST_F(CustomerWindow, ANameOfBlanksIsSavedWithoutAName) {
  chooseOffice(0);
  w->Command1->click();
  w->Option1[1]->setChecked(true);
  w->Text14->setText("  \r\n ");
  MsgBoxScript boxes;
  boxes.expect(kSaveQuestion, vbYes).expect("客户信息保存完成！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Text14->text(), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户类别 = '个人' AND 客户名称 IS NULL"), 1);

  w->Command1->click();
  EXPECT_TRUE(w->Option1[1]->isChecked());
  EXPECT_TRUE(w->Frame3->isVisible());
  EXPECT_EQ(w->Text19->text(), "<保存时自动生成编号>");
}

TEST_F(CustomerWindow, FailedPlatformRequestLeavesTheNewCustomerInThePanelAndTheRetryCompletes) {
  switchPushOn("/customer");
  // The platform refuses the first two requests and accepts the next one.
  server.respond("/customer", {.status = 200, .body = R"({"result":"fail","message":"200 success"})"});
  server.respond("/customer", {.status = 200, .body = R"({"result":"fail","message":"200 success"})"});
  server.respond("/customer", {.status = 200, .body = R"({"result":"success"})"});
  chooseOffice(0);
  EXPECT_TRUE(w->中台推送开关);
  w->Command1->click();
  w->Option1[1]->setChecked(true);
  w->Text14->setText("王小明");
  const QString failed = "客户信息保存完成！\n获取中台客户编号失败！\n请点击【重新获取中台客户编号】按钮！";
  MsgBoxScript boxes;
  boxes.expect(kSaveQuestion, vbYes).expect(failed, vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture3->isVisible());
  EXPECT_TRUE(w->Command15->isEnabled());
  EXPECT_EQ(w->Command15_Tag, "Add");
  EXPECT_EQ(logs().size(), 1);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(server.requests()[0].body.contains("\"companyName\":\"王小明\""));
  // Nothing else changes: the panel still holds a new customer.
  EXPECT_EQ(w->Picture3_Tag, "Add");
  EXPECT_EQ(w->Text19->text(), "KHX-000001");
  for (QWidget* c : std::initializer_list<QWidget*>{w->Option1[0], w->Option1[1], w->Check1, w->Command2})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();

  // 确定 again enters the customer a second time, under the next free number.
  w->Text15->setText("13800000000");
  boxes.expect(kSaveQuestion, vbYes).expect(failed, vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户名称 = '王小明'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户编号 = 'KHX-000001' AND 联系电话 IS NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户编号 = 'KHX-000002' AND 联系电话 = '13800000000'"), 1);
  EXPECT_EQ(w->Text19->text(), "KHX-000002");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->Picture3_Tag, "Add");

  // The retry asks for the customer the panel holds.
  boxes.expect("重新获取中台客户编号成功！", vbOK, "系统提示");
  w->Command15->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Picture3->isVisible());
  ASSERT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(server.requests()[2].body, server.requests()[1].body);
  EXPECT_TRUE(server.requests()[2].body.contains("KHX-000002"));
}

// With a typed number the second 确定 after a failed request is refused as
// a duplicate and stores nothing more.
TEST_F(CustomerWindow, ATypedNumberIsNotEnteredTwiceAfterAFailedRequest) {
  switchPushOn("/customer");
  server.respond("/customer", {.status = 200, .body = R"({"result":"fail","message":"200 success"})"});
  chooseOffice(0);
  w->Command1->click();
  w->Option1[0]->setChecked(true);
  w->Check1->setChecked(false);
  w->Text20->setText("  T-9 ");
  w->Text1->setText("甲公司");
  MsgBoxScript boxes;
  boxes.expect(kSaveQuestion, vbYes)
      .expect("客户信息保存完成！\n获取中台客户编号失败！\n请点击【重新获取中台客户编号】按钮！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Text20->text(), "T-9");
  boxes.expect(kSaveQuestion, vbYes).expect("已经存在相同编号的客户信息，请重新输入客户编号！", vbOK, "qinglang");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息"), 1);
  EXPECT_TRUE(w->Picture3->isVisible());
}

// The name and a typed number lose only their blanks at the ends (and the
// name its line-break pairs); a tab or a full-width space stays as typed.
TEST_F(CustomerWindow, OnlyBlanksAreTrimmedFromTheNameAndTheTypedNumber) {
  chooseOffice(0);
  w->Command1->click();
  w->Option1[0]->setChecked(true);
  w->Check1->setChecked(false);
  w->Text20->setText(" \tT-7 ");
  w->Text1->setText(" \u3000晴廊\r\n公司\t ");
  MsgBoxScript boxes;
  boxes.expect(kSaveQuestion, vbYes).expect("客户信息保存完成！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Text20->text(), "\tT-7");
  EXPECT_EQ(w->Text1->text(), "\u3000晴廊公司\t");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户编号 = ? AND 客户名称 = ?",
                  {QString("\tT-7"), QString("\u3000晴廊公司\t")}),
            1);
}

TEST_F(CustomerWindow, PlatformFailuresTellTheUserAndLeaveRetryOpen) {
  struct Case {
    const char* name;
    FakeHttpServer::Response response;
    bool transportBox;  // a box with the error of a request without reply
  };
  const Case cases[] = {
      {"failure status", {.status = 503, .body = R"({"result":"success"})"}, false},
      {"refused beside the word", {.status = 200, .body = R"({"success":false,"msg":"success"})"}, false},
      {"code given twice", {.status = 200, .body = R"({"code":"500","code":"200","msg":"success"})"}, false},
      {"time-out", FakeHttpServer::never(), true},
  };
  switchPushOn("/c");
  chooseOffice(0);
  w->中台请求超时秒 = 1;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a path of its own: a path repeats its last response.
    const QString path = QString("/c%1").arg(n + 1);
    server.respond(path, c.response);
    t.db().exec("UPDATE 系统设置表 SET 值 = ? WHERE 名称 = 'TORVANE客户ID中间接口'", {server.url(path)});
    w->Command1->click();
    w->Text1->setText(QString("公司%1").arg(++n));
    MsgBoxScript strict;
    strict.expect(kSaveQuestion, vbYes);
    // The sender's error comes first, in a box with the application's title.
    if (c.transportBox) strict.expect("请求超时（1 秒）", vbOK, msgbox::applicationTitle());
    strict.expect("客户信息保存完成！\n获取中台客户编号失败！\n请点击【重新获取中台客户编号】按钮！", vbOK, "系统提示");
    w->Command2->click();
    EXPECT_TRUE(strict.done());
    EXPECT_EQ(server.requests().size(), size_t(n));
    EXPECT_EQ(w->Command15_Tag, "Add");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户名称 = ?", {QString("公司%1").arg(n)}), 1);
  }
  EXPECT_GE(logs().size(), 1);
}

TEST_F(CustomerWindow, MissingEndpointIsReported) {
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 1 WHERE GYD_DH = '01'");
  chooseOffice(0);
  w->Command1->click();
  w->Text1->setText("甲");
  MsgBoxScript boxes;
  boxes.expect(kSaveQuestion, vbYes)
      .expect("没有配置中台客户获取接口地址！", vbOK, "系统提示")
      .expect("客户信息保存完成！\n获取中台客户编号失败！\n请点击【重新获取中台客户编号】按钮！");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(CustomerWindow, ChangeIsWrittenToTheLoadedCustomerOnly) {
  const qint64 a = addCustomer("C-01", "甲公司");
  addCustomer("C-02", "乙公司");
  t.db().exec("UPDATE 客户信息 SET 客户属性 = '01', companyCode = 'ZT-9' WHERE ID = ?", {a});
  chooseOffice(0);
  selectRow(1);
  w->MSFlexGrid1_DblClick();
  EXPECT_EQ(w->Picture3_Tag, "Edit");
  EXPECT_EQ(w->Text20->text(), "C-01");
  EXPECT_EQ(w->Text29->text(), "ZT-9");
  EXPECT_EQ(w->Combo3->currentIndex(), 1);
  EXPECT_TRUE(w->Text20->isReadOnly());
  w->Text20->setText("C-02");  // even a number changed by code does not redirect the change
  w->Text1->setText("新名称");
  w->Text10->setText("0571-2");
  w->Combo3->setCurrentIndex(0);
  MsgBoxScript boxes;
  boxes.expect(kSaveQuestion, vbYes);
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  Query q = t.db().query("SELECT 客户编号, 客户名称, 联系电话, 客户属性 FROM 客户信息 WHERE ID = ?", {a});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text(0), "C-01");
  EXPECT_EQ(q.text(1), "甲公司");
  EXPECT_EQ(q.text(2), "0571-2");
  EXPECT_TRUE(q.isNull("客户属性"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 联系电话 IS NOT NULL"), 1);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 5), "0571-2");

  // A customer deleted at another workstation is not found.
  selectRow(2);
  w->Command14->click();
  t.db().exec("DELETE FROM 客户信息 WHERE 客户编号 = 'C-02'");
  boxes.expect(kSaveQuestion, vbYes)
      .expect("未找到您要修改的客户资料，如果要新增客户信息请点击新增按钮！", vbOK, "提示！");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
}

TEST_F(CustomerWindow, KeywordSearchStepsThroughTheHits) {
  addCustomer("1", "晴廊甲");
  addCustomer("2", "别的");
  addCustomer("3", "晴廊乙");
  addContract("H1", "2", 室01);
  chooseOffice(0);
  MsgBoxScript boxes;
  boxes.expect("请输入定位客户关键字！", vbOK, "系统提示");
  w->Command4->click();
  w->Text13->setText("晴廊");
  w->Command4->click();
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);
  EXPECT_EQ(w->Command4->text(), "下一个");
  EXPECT_TRUE(w->Command14->isEnabled());
  w->Command4->click();
  EXPECT_EQ(w->MSFlexGrid1->Row(), 3);
  boxes.expect("定位结束！", vbOK, "系统提示");
  w->Command4->click();
  EXPECT_EQ(w->Command4->text(), "查询");
  w->Command4->click();
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);
  // The flag column is searched, the number is not.
  w->Text13_Click();
  w->Text13->setText("有合同");
  w->Command4->click();
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  w->Text13_Click();
  w->Text13->setText("3");
  boxes.expect("未能定位到您所查询的信息！", vbOK, "系统提示");
  w->Command4->click();
  EXPECT_TRUE(boxes.done());
}

TEST_F(CustomerWindow, DeleteAsksAndRefusesCustomersThatContractsName) {
  addCustomer("10", "有合同的");
  addCustomer("11", "可删的");
  addContract("H1", "10", 室01);
  chooseOffice(0);
  selectRow(1);
  MsgBoxScript boxes;
  boxes.expect("确定要删除 10 的客户信息吗？", vbYes, "提醒")
      .expect("客户 10 还有1 份合同使用其客户编号，不能删除！", vbOK, "提醒");
  w->Command3->click();
  selectRow(2);
  boxes.expect("确定要删除 11 的客户信息吗？", vbNo, "提醒");
  w->Command3->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息"), 2);
  boxes.expect("确定要删除 11 的客户信息吗？", vbYes, "提醒").expect("删除操作完成！");
  w->Command3->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(column(1), QStringList{"10"});
}

// The rename panel's 选择 column shows the pictures of the two hidden holders
// in Frame2: every contract Image1's empty box; a click on a contract's cell
// gives it Image2's ticked box and a second click takes it back; only the
// contract showing Image2's picture follows the new name.
TEST_F(CustomerWindow, TheRenameContractTicksAreThePicturesOfTheHiddenHolders) {
  addCustomer("10", "旧名公司");
  addContract("H1", "10", 室01);
  addContract("H2", "10", 室01);
  chooseOffice(0);
  selectRow(1);
  w->show();
  user::click(w->Command14);
  user::click(w->Command5);
  ASSERT_TRUE(w->Frame2->isVisible());
  auto* empty = w->Frame2->findChild<QLabel*>("Image1");
  auto* ticked = w->Frame2->findChild<QLabel*>("Image2");
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(ticked, nullptr);
  EXPECT_TRUE(empty->isHidden());
  EXPECT_TRUE(ticked->isHidden());
  ASSERT_NE(empty->pixmap().cacheKey(), ticked->pixmap().cacheKey());
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 3);
  const auto shows = [&](int r) { return g->CellPicture(r, 1).cacheKey(); };
  EXPECT_EQ(shows(1), empty->pixmap().cacheKey());
  EXPECT_EQ(shows(2), empty->pixmap().cacheKey());
  user::clickCell(g, 2, 1);
  EXPECT_EQ(shows(2), ticked->pixmap().cacheKey());
  user::clickCell(g, 1, 1);
  user::clickCell(g, 1, 1);
  EXPECT_EQ(shows(1), empty->pixmap().cacheKey());
  const QString picked = g->TextMatrix(2, 2), other = g->TextMatrix(1, 2);
  ASSERT_NE(picked, other);
  w->Text23->setText("新名公司");
  w->Text25->setText("2025-03-01");
  w->Combo7->setCurrentText("单位");
  MsgBoxScript boxes;
  boxes.expect("客户更名保存完成！", vbOK, "系统提示");
  user::click(w->Command7);
  ASSERT_TRUE(boxes.done());
  // Reopened on the rename: tick the same contract and let it follow.
  user::click(w->Command5);
  ASSERT_EQ(g->Rows(), 3);
  const int row = g->TextMatrix(1, 2) == picked ? 1 : 2;
  ASSERT_EQ(g->TextMatrix(row, 2), picked);
  user::clickCell(g, row, 1);
  EXPECT_EQ(shows(row), ticked->pixmap().cacheKey());
  boxes.expect("合同信息中的承租方名称变更成功！");
  user::click(w->Command8);
  EXPECT_TRUE(boxes.done());
  const auto party = [&](const QString& no) {
    return dbvalue::text(t.db().scalar("SELECT 对方单位 FROM 合同信息 WHERE 合同编号 = ?", {no}));
  };
  EXPECT_EQ(party(picked), "新名公司");
  EXPECT_NE(party(other), "新名公司");
}

TEST_F(CustomerWindow, RenameWithHistoryAndPropagation) {
  const qint64 id = addCustomer("10", "旧名公司");
  const qint64 h1 = addContract("H1", "10", 室01);
  addContract("H2", "10", 室01);
  t.db().exec("INSERT INTO 车位申请登记表 (管理处, 车主姓名, 客户编号) VALUES ('01', '旧名公司', '10')");
  chooseOffice(0);
  selectRow(1);
  w->Command14->click();
  w->Command5->click();
  EXPECT_TRUE(w->Frame2->isVisible());
  EXPECT_FALSE(w->Command6->isEnabled());
  EXPECT_EQ(w->Text22->text(), "旧名公司");
  EXPECT_TRUE(w->Command7->isVisibleTo(w->Frame2));
  EXPECT_FALSE(w->Command10->isVisibleTo(w->Frame2));
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);

  MsgBoxScript boxes;
  boxes.expect("请输入新客户名称！", vbOK, "提醒");
  w->Command7->click();
  w->Text23->setText(" 新名公司 ");
  boxes.expect("客户信息变更不成功或尚未进行变更处理！", vbOK, "提示");
  w->Command8->click();
  boxes.expect("请输入变更日期，注意变更日期不能小于上次变更的日期！", vbOK, "提醒");
  w->Command7->click();
  w->Text25->setText("2025-03-01");
  w->Combo7->setCurrentText("单位");
  boxes.expect("客户更名保存完成！", vbOK, "系统提示");
  w->Command7->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "新名公司");
  EXPECT_FALSE(w->Frame2->isVisible());
  EXPECT_EQ(w->Text1->text(), "新名公司");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更 WHERE 客户ID = ? AND 原客户名称 = '旧名公司' AND 新客户名称 = '新名公司'",
                  {id}),
            1);

  // Reopened: the rename on record shows, and the contracts can follow.
  w->Command5->click();
  EXPECT_EQ(w->Text23->text(), "新名公司");
  EXPECT_TRUE(w->Command10->isVisibleTo(w->Frame2));
  boxes.expect("未选择要更改承租方(客户名称)的对应合同！", vbOK, "提醒");
  w->Command8->click();
  w->MSFlexGrid2->setRow(1);
  w->MSFlexGrid2->setCol(1);
  w->MSFlexGrid2_Click();
  boxes.expect("合同信息中的承租方名称变更成功！");
  w->Command8->click();
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 对方单位 FROM 合同信息 WHERE ID = ?", {h1})), "新名公司");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 对方单位 = '旧名'"), 1);
  boxes.expect("确定要进行车位登记客户名称的修改吗？", vbYes, "变更提醒").expect("车位登记客户名称修改完成！");
  w->Command11->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 车位申请登记表 WHERE 车主姓名 = '新名公司'"), 1);

  // Another rename chains from the previous new name.
  w->Command10->click();
  EXPECT_EQ(w->Text22->text(), "新名公司");
  w->Text23->setText("第三个名");
  w->Text25->setText("2025/4/1");
  boxes.expect("客户更名保存完成！", vbOK, "系统提示");
  w->Command7->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Text25->text(), "2025/4/1");  // the date box keeps what was typed
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更 WHERE 原客户名称 = '新名公司' AND 新客户名称 = '第三个名' "
                  "AND 变更日期 = ?",
                  {dbvalue::stored(QDate(2025, 4, 1))}),
            1);

  // A date the database cannot take: the error box, nothing stored.
  w->Command5->click();
  w->Command10->click();
  w->Text23->setText("  第四个名 ");
  w->Text25->setText("下周");
  // An error without a number of its own shows its description alone.
  boxes.expect("变更日期“下周”不是有效的日期", vbOK, "qinglang");
  w->Command7->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更"), 2);
  EXPECT_TRUE(w->Frame2->isVisible());
  EXPECT_EQ(w->Text23->text(), "第四个名");  // cleaned before the write that failed
}

// The new name and the date are refused only when nothing but blanks stands
// in them; a name of line breaks passes and is cleaned to nothing; a tab is
// not a blank.
TEST_F(CustomerWindow, RenameRefusesOnlyBlankNamesAndDates) {
  struct Case {
    const char* name;
    const char* day;
    const char* refusal;  // nullptr: saved
    const char* stored;   // the new name stored
  };
  const Case cases[] = {
      {"   ", "2025-03-01", "请输入新客户名称！", nullptr},
      {"新名", "  ", "请输入变更日期，注意变更日期不能小于上次变更的日期！", nullptr},
      {" \r\n ", "2025-03-01", nullptr, ""},
      {"\t新名 ", "2025-03-02", nullptr, "\t新名"},
  };
  const qint64 id = addCustomer("10", "旧名");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startRename(c.name, c.day);
    if (w->Command10->isVisibleTo(w->Frame2)) {  // the rename on record shows first
      w->Command10->click();
      w->Text23->setText(c.name);
      w->Text25->setText(c.day);
    }
    w->Combo7->setCurrentText("单位");
    const int before = count("SELECT COUNT(*) FROM 客户信息变更");
    MsgBoxScript boxes;
    if (c.refusal) boxes.expect(c.refusal, vbOK, "提醒");
    else boxes.expect("客户更名保存完成！", vbOK, "系统提示");
    w->Command7->click();
    EXPECT_TRUE(boxes.done());
    if (c.refusal) {
      EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更"), before);
      w->Command9->click();
      continue;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更 WHERE 客户ID = ? AND 新客户名称 = ?", {id, QString(c.stored)}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE ID = ? AND 客户名称 = ?", {id, QString(c.stored)}), 1);
  }
}

// The category box is stored as it stands: blanks alone are a category, only
// an empty box is refused.
TEST_F(CustomerWindow, RenameStoresTheCategoryAsTyped) {
  const qint64 id = addCustomer("10", "旧名");
  startRename("新名", "2025-03-01");
  w->Combo7->setCurrentText("");
  MsgBoxScript boxes;
  boxes.expect("请选择客户类别！", vbOK, "提醒");
  w->Command7->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更"), 0);
  w->Combo7->setCurrentText(" 单位 ");
  boxes.expect("客户更名保存完成！", vbOK, "系统提示");
  w->Command7->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更 WHERE 客户ID = ? AND 新客户类别 = ' 单位 '", {id}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE ID = ? AND 客户类别 = ' 单位 '", {id}), 1);
}

TEST_F(CustomerWindow, RenameRequestFailureIsRetriedWithItsTag) {
  const qint64 id = addCustomer("10", "旧名");
  switchPushOn("/r");
  server.respond("/r", {.status = 500, .body = ""});
  server.respond("/r", {.status = 500, .body = ""});
  server.respond("/r", {.status = 200, .body = R"({"result":"success"})"});
  startRename("新名", "2025-03-01");
  w->Combo7->setCurrentText("单位");
  MsgBoxScript boxes;
  boxes.expect("客户更名保存完成！\n获取中台客户编号失败！\n请点击【重新获取中台客户编号】按钮！", vbOK, "系统提示");
  w->Command7->click();
  EXPECT_EQ(w->Command15_Tag, "更名");
  EXPECT_TRUE(w->Frame2->isVisible());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE ID = ? AND 客户名称 = '新名'", {id}), 1);
  boxes.expect("重新获取中台客户编号失败！\n请点击【重新获取中台客户编号】按钮！", vbOK, "系统提示");
  w->Command15->click();
  boxes.expect("重新获取中台客户编号成功！", vbOK, "系统提示");
  w->Command15->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Frame2->isVisible());
  EXPECT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(logs().size() >= 1, true);
}

TEST_F(CustomerWindow, EveryCaptionFitsAndThePanelStaysInTheWindow) {
  addCustomer("KH-000001", "晴廊贸易有限公司");
  addCustomer("KH-000002", "王小明", "01", "个人");
  // The window's room at 1280 × 800 (the menu, the tool and status bars of
  // the main window taken off) and on larger screens.
  for (const QSize size : {QSize(1280, 690), QSize(1440, 800), QSize(1920, 1000)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    chooseOffice(0);
    w->Command1->click();
    QApplication::processEvents();
    EXPECT_GE(w->Command15->width(), w->Command15->sizeHint().width());
    EXPECT_EQ(caption_fit::clippedCaptions(w.get()), QStringList());
    EXPECT_TRUE(w->body()->rect().contains(w->Picture3->geometry()))
        << w->Picture3->geometry().bottom() << " " << w->body()->height();
    // The list runs from its top of 510 twips down to the bottom bar, and
    // across the window but for 45 twips at its right.
    const QRect list = w->MSFlexGrid1->geometry();
    EXPECT_EQ(list.top(), 510 / 15);
    EXPECT_EQ(list.left() + list.width(), w->body()->width() - 45 / 15);
    EXPECT_EQ(list.top() + list.height(), w->Picture1->y());
    EXPECT_EQ(w->Picture1->y() + w->Picture1->height(), w->body()->height());
    for (QWidget* top : std::initializer_list<QWidget*>{w->Text28, w->Command27, w->Combo5})
      EXPECT_LT(top->geometry().bottom(), list.top()) << top->objectName().toStdString();
    // The frames and the buttons beside them do not overlap.
    EXPECT_LT(w->Frame1->geometry().right(), w->Command15->x());
    saveScreenshot(w.get(), QString("customer_window_%1").arg(size.width()));

    w->Option1[1]->setChecked(true);
    QApplication::processEvents();
    EXPECT_TRUE(w->Frame3->isVisible());
    EXPECT_EQ(w->Frame3->geometry(), w->Frame1->geometry());
    EXPECT_EQ(caption_fit::clippedCaptions(w.get()), QStringList());

    selectRow(1);
    w->Command14->click();
    w->Command5->click();
    QApplication::processEvents();
    ASSERT_TRUE(w->Frame2->isVisible());
    EXPECT_EQ(caption_fit::clippedCaptions(w.get()), QStringList());
    saveScreenshot(w.get(), QString("customer_rename_%1").arg(size.width()));
    w->Command9->click();
    w->Command12->click();
  }
}

TEST_F(CustomerWindow, BoxesTakeWhatTheirColumnsHoldAndLongerTextEndsInTheDatabaseError) {
  // Each box stops at its column's length.
  const std::pair<QLineEdit*, const char*> boxes[] = {
      {w->Text1, "客户名称"}, {w->Text14, "客户名称"}, {w->Text20, "客户编号"}, {w->Text10, "联系电话"},
      {w->Text16, "身份证号码"}, {w->Text26, "税号"}, {w->Text27, "账号"}, {w->Text32, "开票地址及电话"},
      {w->Text4, "注册资金"}, {w->Text9, "员工人数"}};
  for (const auto& [box, column] : boxes) {
    EXPECT_GT(columnLength("客户信息", column), 0) << column;
    EXPECT_EQ(box->maxLength(), columnLength("客户信息", column)) << column;
  }
  EXPECT_EQ(w->Text23->maxLength(), columnLength("客户信息变更", "新客户名称"));
  EXPECT_EQ(w->Combo1->lineEdit()->maxLength(), columnLength("客户信息", "公司性质"));

  // A many-line box longer than its column is not cut or refused by the
  // window: the database refuses the row, the save ends with its error box and
  // nothing is stored. (SQLite keeps no lengths; a trigger refuses the way a
  // length-bound column does.)
  chooseOffice(0);
  w->Command1->click();
  w->Text1->setText("甲公司");
  const int limit = columnLength("客户信息", "主营范围");
  if (t.engine() == Engine::SQLite)
    t.db().exec(QString("CREATE TRIGGER 主营范围长度 BEFORE INSERT ON 客户信息 WHEN length(NEW.主营范围) > %1 "
                        "BEGIN SELECT RAISE(ABORT, 'value too long for 主营范围'); END")
                    .arg(limit));
  w->Text8->setPlainText(QString(limit + 1, QChar(u'营')));
  MsgBoxScript script;
  script.expect(kSaveQuestion, vbYes).expectStartingWith(QString(), vbOK, "qinglang");
  w->Command2->click();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息"), 0);
  EXPECT_EQ(w->Text8->toPlainText().size(), limit + 1);
  EXPECT_TRUE(w->Picture3->isVisible());
  // At the limit it is stored whole.
  w->Text8->setPlainText(QString(limit, QChar(u'营')));
  script.expect(kSaveQuestion, vbYes).expect("客户信息保存完成！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 主营范围 FROM 客户信息")).size(), limit);
}

// Registered capital and the number of employees are texts kept as typed:
// words and units go in with the figures, and no key is refused.
TEST_F(CustomerWindow, CapitalAndStaffAreStoredAsTyped) {
  chooseOffice(0);
  user::click(w->Command1);
  user::type(w->Text1, "Capital Co");
  MsgBoxScript boxes;
  user::type(w->Text4, "500万元 RMB");
  user::type(w->Text9, "约20人");
  EXPECT_EQ(w->Text4->text(), "500万元 RMB");
  EXPECT_EQ(w->Text9->text(), "约20人");
  boxes.expect(kSaveQuestion, vbYes).expect("客户信息保存完成！", vbOK, "系统提示");
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 注册资金 = '500万元 RMB' AND 员工人数 = '约20人'"), 1);
}

TEST_F(CustomerWindow, ATypedChangeDateIsShownAsStored) {
  for (const auto& [typed, shown] : {std::pair{"2025/3/1", "2025-03-01"}, std::pair{"20250301", "2025-03-01"},
                                     std::pair{"2025.12.31", "2025-12-31"}, std::pair{"下周", "下周"}}) {
    w->Text25->setText(typed);
    Q_EMIT w->Text25->editingFinished();
    EXPECT_EQ(w->Text25->text(), shown) << typed;
  }
}

TEST_F(CustomerWindow, ErrorTextsShowANumberOnlyWhenThereIsOne) {
  struct Case {
    std::function<void()> raise;
    const char* numberFirst;
    const char* numberLast;
  } const cases[] = {
      {[] { throw DbError("列太长", "22001", "INSERT", false); }, "22001 列太长", "列太长 22001"},
      {[] { throw DbError("没有这个表", "42P01", "SELECT", false); }, "没有这个表", "没有这个表"},
      {[] { throw std::runtime_error("要更名的客户已不存在"); }, "要更名的客户已不存在", "要更名的客户已不存在"},
  };
  for (const Case& c : cases) {
    try {
      c.raise();
    } catch (...) {
      EXPECT_EQ(frm客户信息::错误说明(true), QString(c.numberFirst));
      EXPECT_EQ(frm客户信息::错误说明(false), QString(c.numberLast));
    }
  }
}

TEST_F(CustomerWindow, ANameWiderThanItsColumnWidensItByNinetyFiveTwipsOnly) {
  const QString wide = QString(60, QChar(u'晴'));
  addCustomer("1", wide);
  addCustomer("2", "短名", "02");
  chooseOffice(0);
  const QFontMetrics fm(w->MSFlexGrid1->font());
  // The grid keeps whole pixels of 15 twips.
  const int expected = (fm.horizontalAdvance(wide) * 15 + 95) / 15 * 15;
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(2), expected);
  // Listing another office with shorter names does not narrow it.
  chooseOffice(1);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(2), expected);
}

TEST_F(CustomerWindow, LocatingTheChosenOfficeListsItAfresh) {
  addCustomer("1", "晴廊甲");
  chooseOffice(0);
  selectRow(1);
  ASSERT_TRUE(w->Command14->isEnabled());
  addCustomer("2", "晴廊乙");
  w->Text28->setText("中心");
  w->Command27->click();
  EXPECT_EQ(w->Combo5->currentIndex(), 0);
  EXPECT_EQ(column(2), (QStringList{"晴廊甲", "晴廊乙"}));
  EXPECT_FALSE(w->Command14->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
}

// The new-name box keeps the name trimmed and without its line breaks, as it
// stood before the write: a blank that stood before a line break stays in
// the box, while the stored name is trimmed once more.
TEST_F(CustomerWindow, RenameCleansTheNameBoxBeforeTheWrite) {
  const qint64 id = addCustomer("10", "旧名");
  startRename(" 新名 \r\n", "2025-03-01");
  w->Combo7->setCurrentText("单位");
  MsgBoxScript boxes;
  boxes.expect("客户更名保存完成！", vbOK, "系统提示");
  user::click(w->Command7);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Text23->text(), "新名 ");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更 WHERE 客户ID = ? AND 新客户名称 = '新名'", {id}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE ID = ? AND 客户名称 = '新名'", {id}), 1);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "新名");
}

// The rename date's calendar starts at the day the window was loaded and
// keeps the day the user moved it to when it is shown again.
TEST_F(CustomerWindow, TheRenameCalendarKeepsTheDayItWasLeftOn) {
  addCustomer("10", "旧名");
  startRename("新名", "");
  // The day the window was loaded (read from the calendar: the suite may
  // run across midnight).
  const QDate loaded = w->MonthView1->selectedDate();
  EXPECT_LE(loaded, Clock::today());
  EXPECT_GE(loaded, Clock::today().addDays(-1));
  user::click(w->Command13);
  ASSERT_TRUE(w->MonthView1->isVisible());
  EXPECT_EQ(w->MonthView1->selectedDate(), loaded);
  auto* days = w->MonthView1->findChild<QTableView*>();
  ASSERT_NE(days, nullptr);
  days->setFocus();
  user::press(Qt::Key_Right);
  EXPECT_EQ(w->MonthView1->selectedDate(), loaded.addDays(1));
  user::click(w->Command13);
  EXPECT_FALSE(w->MonthView1->isVisible());
  user::click(w->Command13);
  ASSERT_TRUE(w->MonthView1->isVisible());
  EXPECT_EQ(w->MonthView1->selectedDate(), loaded.addDays(1));
  EXPECT_EQ(w->Text25->text(), "");
}
