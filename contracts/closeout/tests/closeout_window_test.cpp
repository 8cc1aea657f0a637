// The settlement and renewal windows on a small office: the contract tree,
// the settlement list after 结账, an edited amount due, the confirmation
// with its receipt and refund claim, and a renewal refused until every
// segment is reconciled.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/session.h"
#include "contracts/closeout/renewal_window.h"
#include "contracts/closeout/settlement_window.h"
#include "collection/tests/front_desk_user.h"
#include "platform/tests/push_test_support.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"

namespace {

// Stands in for a print window: records what it was handed when shown
// (name, Tag, the "Tag" of Command1 and of Command4(1)) and closes.
struct 交接记录窗口 : ChildWindow {
  static inline std::vector<QStringList> 记录;
  explicit 交接记录窗口(const QString& name) : ChildWindow(name) {
    withName(new QPushButton(body()), "Command1");
    withName(new QPushButton(body()), "Command4(1)");
  }
  void showEvent(QShowEvent* e) override {
    ChildWindow::showEvent(e);
    记录.push_back({windowName(), Tag, findChild<QPushButton*>("Command1")->property("Tag").toString(),
                    findChild<QPushButton*>("Command4(1)")->property("Tag").toString()});
    QTimer::singleShot(0, this, [this] { closeWindow(); });
  }
};

class CloseoutWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = t.db();
    登录测试用户();
    Database& db = t.db();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 中台数据推送, 结帐差额基数) "
            "VALUES ('01', '晴廊中心', 1, 'D01', 0, 1)");
    db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('D01', '商管一部', 'C1')");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (管理处代号, 职能部门编号) VALUES ('01', 'D01')");
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('03', '收据', 0)");
    db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('01', '租金', '6001')");
    db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6001', '租金收入')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('ZL', '租赁合同')");
    const qint64 building = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'A')", {}, "L_ID");
    db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {building});
    unit = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
  }
  void TearDown() override { 数据库连接 = Database(); }

  qint64 contract(const QString& no, const QString& status, const QString& stop) {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 合同名称, 对方单位, 区域代号, 合同类型, 起租日期, 终止日期, 合同生效日期, "
        "合同中止日期, 面积, 合同状态) VALUES (?, '租赁', '晴廊贸易', '01', 'ZL', '2023-01-01 00:00:00', "
        "'2023-12-31 00:00:00', '2023-01-01 00:00:00', ?, 100, ?)",
        {no, stop.isEmpty() ? QVariant() : QVariant(stop), status}, "ID");
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, '2023-01-01 00:00:00')", {id, unit});
    segment = t.db().insert(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
        "按抄见数, 单价, 固定金额, 计费间隔, 计费日期) VALUES (?, '01', '租金', '2023-01-01 00:00:00', "
        "'2023-12-31 00:00:00', 0, 0, 0, 0, 0, 1000, 1, 1)",
        {no}, "ID");
    return id;
  }
  void row(const QString& no, const QString& month, bool paid) {
    std::map<QString, QVariant> c{{"合同编号", no}, {"ZJ_JE", "1000"}, {"收费时段ID", segment}};
    if (paid) c["ZJ_SKRQ"] = "2023-01-05 00:00:00";
    插入测试应收行(t.db(), month, c);
  }
  qint64 count(const QString& sql) { return dbvalue::integer(t.db().scalar(sql)); }
  // Loaded on 2023-03-20 without a default receipt type, the first office
  // chosen and its first contract clicked.
  void 选第一份合同(frm合同中止结账处理& w) {
    w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
    w.结账日 = QDate(2023, 3, 20);
    w.Form_Load();
    w.Combo1->setCurrentIndex(0);
    w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  }

  // HT-1, terminated on 2023-03-15 with January to March paid and April
  // open, shown on 2023-03-20 and settled (结账) by the user's clicks.
  void 三个月已收并结账(frm合同中止结账处理& w) {
    contract("HT-1", "已中止", "2023-03-15 00:00:00");
    row("HT-1", "202301", true);
    row("HT-1", "202302", true);
    row("HT-1", "202303", true);
    row("HT-1", "202304", false);
    w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
    w.结账日 = QDate(2023, 3, 20);
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    front_desk_user::choose(w.Combo1, "01");
    front_desk_user::clickNode(w.TreeView1, w.TreeView1->topLevelItem(0));
    front_desk_user::click(w.Command1);
  }

  // Types an amount into the settlement line's cell editor and ends it
  // with Enter, as a user does.
  static void 改应结金额(frm合同中止结账处理& w, int line, const QString& amount) {
    user::clickCell(w.MSFlexGrid2, line, 3);
    ASSERT_TRUE(w.Text3->isVisible());
    user::type(w.Text3, amount);
    user::press(Qt::Key_Return);
  }

  TestDatabase t;
  qint64 unit = 0, segment = 0;
};

TEST_F(CloseoutWindow, SettlesATerminatedContract) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  row("HT-1", "202301", true);
  row("HT-1", "202302", true);
  row("HT-1", "202303", true);
  row("HT-1", "202304", true);
  row("HT-1", "202305", false);
  contract("HT-2", "中止提交", "2023-02-15 00:00:00");
  frm合同中止结账处理 w;
  w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
  w.结账日 = QDate(2023, 3, 20);
  w.Form_Load();
  ASSERT_EQ(w.Combo1->count(), 1);
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 2);
  EXPECT_EQ(w.TreeView1->topLevelItem(0)->text(0), "HT-1 晴廊贸易");  // latest termination first

  {
    MsgBoxScript boxes;
    boxes.expect("合同【HT-2】\n处于中止签报流转状态，不允许结账处理！");
    w.TreeView1_NodeClick(w.TreeView1->topLevelItem(1));
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w.Text1[0]->text(), "");
  }
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  EXPECT_TRUE(w.Text1[0]->isReadOnly());
  EXPECT_FALSE(w.Text1[3]->isReadOnly());
  EXPECT_EQ(w.Text1[4]->text(), "74");
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 6), "12000.00");
  EXPECT_EQ(w.Text2[0]->text(), "晴廊贸易");

  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 2);
  // Due to 2023-03-15: three months; collected four: a refund of 1000.
  EXPECT_EQ(w.MSFlexGrid2->RowTexts(1).mid(3, 5), (QStringList{"3000.00", "5000.00", "4000.00", "-1000.00", "退款"}));
  EXPECT_EQ(w.MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 4), "-1000.00");  // the difference with its sign
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 2), "6001");
  EXPECT_TRUE(w.tabMarked(1));
  EXPECT_FALSE(w.Command8->isEnabled());
  w.resize(1400, 800);
  w.TabStrip1->setCurrentIndex(1);
  saveScreenshot(&w, "settlement_window");

  // Typing a higher amount due turns the refund into a back-charge.
  w.MSFlexGrid2->setRow(1);
  w.MSFlexGrid2->setCol(3);
  w.MSFlexGrid2_Click();
  {
    MsgBoxScript boxes;
    boxes.expect("输入内容有误，请核对！");
    w.Text3->setText("12a");
    w.Text3_Enter();
    EXPECT_TRUE(boxes.done());
  }
  w.Text3->setText("4500");
  w.Text3_Enter();
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 3), "4500");  // as typed, not "4500.00"
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "补收");
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid4->Rows(), 1);
  // A difference that shows as 0.00 counts as none: no receipt, no claim.
  w.MSFlexGrid2->setCol(3);
  w.MSFlexGrid2_Click();
  w.Text3->setText("4000.004");
  w.Text3_Enter();
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 3), "4000.004");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 6), "0.00");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "");
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
  EXPECT_EQ(w.MSFlexGrid4->Rows(), 1);
  // Back to the computed amount: a refund again, the claim needs the bank.
  w.MSFlexGrid2->setCol(3);
  w.MSFlexGrid2_Click();
  w.Text3->setText("3000");
  w.Text3_Enter();
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "退款");

  w.Text2[1]->clear();
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("收款银行信息不完整，请核对！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 0);
  }
  w.Text2[1]->setText("工商银行");
  w.Text2[2]->setText("6222");
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("结帐处理完成，请核对合同信息中对应的应收帐款信息！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
    // The checks carry the information icon, the outcome none.
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].icon(), 0);
    EXPECT_EQ(boxes.calls()[1].title, "系统提示");
  }
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "完成");
  EXPECT_FALSE(w.Command3->isEnabled());
  EXPECT_EQ(w.TreeView1->topLevelItemCount(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_BZ = '结账退款'"), 1);  // 202304 refunded
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '202305'"), 0);   // open, deleted
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单明细"), 1);
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 金额 FROM 报销单明细")).toString2(), "-1000.00");
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 5), QString::number(count("SELECT ID FROM 报销单明细")));
  // The claim is dated and numbered by the server's day.
  const QDate server = dbvalue::date(t.db().scalar("SELECT CURRENT_DATE"));
  EXPECT_EQ(t.db().scalar("SELECT 报销单编号 FROM 报销单表").toString(),
            QString::number(server.year()) + "-D01-000001");
  EXPECT_EQ(w.MSFlexGrid4->property("Tag").toString(), QString::number(server.year()) + "-D01-000001");
  EXPECT_EQ(dbvalue::date(t.db().scalar("SELECT 报销日期 FROM 报销单表")), server);

  // 凭证打印 hands the stored claim to the print window the box chooses.
  EXPECT_TRUE(w.Command8->isEnabled());
  const QString claim = QString::number(count("SELECT 报销单ID FROM 报销单表"));
  EXPECT_EQ(w.Picture2->property("Tag").toString(), claim);
  WindowRegistry& reg = windowRegistry();
  for (const QString name : {"frm一事一报凭证打印", "frm财务凭证打印"})
    if (!reg.has(name)) reg.add(name, [name] { return new 交接记录窗口(name); });
  for (bool single : {true, false}) {
    交接记录窗口::记录.clear();
    w.Check1->setChecked(single);
    w.Command8_Click();
    ASSERT_EQ(交接记录窗口::记录.size(), 1u);
    const QStringList& seen = 交接记录窗口::记录.front();
    if (single) {
      EXPECT_EQ(seen, (QStringList{"frm一事一报凭证打印", claim, "", ""}));
    } else {
      EXPECT_EQ(seen, (QStringList{"frm财务凭证打印", "报销单", "", claim}));
    }
  }
}

// The termination date in the header is the one 结账 settles to: a date typed
// over the contract's moves what is due; a text that is no date settles
// nothing.
TEST_F(CloseoutWindow, AnEndDateTypedInTheHeaderIsTheOneSettledTo) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  for (const char* month : {"202301", "202302", "202303", "202304"}) row("HT-1", month, true);
  frm合同中止结账处理 w;
  w.resize(1400, 800);
  w.show();
  选第一份合同(w);
  ASSERT_EQ(w.Text1[3]->text(), "2023-03-15");
  struct Case {
    const char* end;
    const char* due;
    const char* difference;
    const char* handling;
  } const cases[] = {{"2023-02-15", "2000.00", "-2000.00", "退款"}, {"2023-03-15", "3000.00", "-1000.00", "退款"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    user::type(w.Text1[3], c.end);
    user::click(w.Command1);
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 3), c.due);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 6), c.difference);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), c.handling);
  }
  // The lease days stay as the contract click worked them out.
  EXPECT_EQ(w.Text1[4]->text(), "74");
  user::type(w.Text1[3], "三月");
  {
    MsgBoxScript boxes;
    boxes.expect("合同中止日期不是有效的日期，请核对！");
    user::click(w.Command1);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);  // the last settlement stays
}

// An amount due typed over a line: a refund line it only changes keeps the
// description the settlement gave it (the segment's own dates), a line the
// edit brings in names the settlement period, and the edit leaves the column
// widths as they were.
TEST_F(CloseoutWindow, AnEditedLineKeepsOrTakesItsDescriptionAsTheEditMakesIt) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  for (const char* month : {"202301", "202302", "202303", "202304"}) row("HT-1", month, true);
  frm合同中止结账处理 w;
  w.resize(1400, 800);
  w.show();
  选第一份合同(w);
  user::click(w.Command1);
  ASSERT_EQ(w.MSFlexGrid4->Rows(), 2);
  const QString settled = "退2023-01-01至2023-12-31收费时段多收的租金款";
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 1), settled);
  const int receiptWidth = w.MSFlexGrid3->ColWidth(1);

  auto edit = [&w](const QString& amount) { 改应结金额(w, 1, amount); };
  // Nothing typed asks for an amount; blanks alone are no number.
  for (const auto& [text, message] : {std::pair<QString, QString>{"", "请输入金额！"}, {"  ", "输入内容有误，请核对！"}}) {
    MsgBoxScript boxes;
    boxes.expect(message);
    edit(text);
    EXPECT_TRUE(boxes.done());
    EXPECT_TRUE(w.Text3->isVisible());
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 3), "3000.00");
  }
  // Still a refund: the line's amount follows, its text stays.
  edit("3500");
  EXPECT_FALSE(w.Text3->isVisible());  // the last line
  ASSERT_EQ(w.MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 1), settled);
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 4), "-500.00");
  // Now a back-charge: the receipt line is the edit's own.
  edit("4500");
  EXPECT_EQ(w.MSFlexGrid4->Rows(), 1);
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);
  const QString typed = "补收2023-01-01 - 2023-03-15收费时段的租金款";
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 1), typed);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 5), "500.00");
  EXPECT_EQ(w.MSFlexGrid3->ColWidth(1), receiptWidth);
  // Changed again as a back-charge, it keeps the edit's text.
  edit("4800");
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 1), typed);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 5), "800.00");
  // The difference is the typed amount less the collection, to the 分: half
  // a 分 short of it is a refund of one 分, made by the edit.
  edit("3999.995");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 6), "-0.01");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "退款");
  EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
  ASSERT_EQ(w.MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 1), "退2023-01-01 - 2023-03-15收费时段多收的租金款");
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 4), "-0.01");
}

// A refund line an edit ends leaves the grid with the others keeping their
// numbers; one an edit brings in again is added at the end, numbered by the
// row it takes, and the refund claim lists the lines in that order.
TEST_F(CloseoutWindow, AnEditMovesTheRefundLineItBringsInToTheEnd) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  for (const char* month : {"202301", "202302", "202303", "202304"}) row("HT-1", month, true);
  t.db().exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('02', '物业费', '6001')");
  segment = t.db().insert(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
      "按抄见数, 单价, 固定金额, 计费间隔, 计费日期) VALUES ('HT-1', '02', '物业费', '2023-01-01 00:00:00', "
      "'2023-12-31 00:00:00', 0, 0, 0, 0, 0, 1000, 1, 1)",
      {}, "ID");
  for (const char* month : {"202301", "202302", "202303", "202304", "202305"}) row("HT-1", month, true);
  frm合同中止结账处理 w;
  w.resize(1400, 800);
  w.show();
  选第一份合同(w);
  user::click(w.Command1);
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 3);
  ASSERT_EQ(w.MSFlexGrid4->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 5), "01");
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(2, 5), "02");
  auto edit = [&w](int line, const QString& amount) { 改应结金额(w, line, amount); };
  // Settled even: the first refund line goes, the second keeps its 序.
  edit(1, "4000");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "");
  ASSERT_EQ(w.MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 0), "2");
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 5), "02");
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 4), "-2000.00");
  // A refund again: its line comes after the other, numbered 2 as its row.
  edit(1, "3500");
  ASSERT_EQ(w.MSFlexGrid4->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(1, 5), "02");
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(2, 0), "2");
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(2, 5), "01");
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(2, 4), "-500.00");
  EXPECT_EQ(w.MSFlexGrid4->TextMatrix(2, 1), "退2023-01-01 - 2023-03-15收费时段多收的租金款");
  EXPECT_TRUE(w.tabMarked(1));
  // The claim takes the lines as the grid lists them.
  w.Text2[1]->setText("工商银行");
  w.Text2[2]->setText("6222");
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("结帐处理完成，请核对合同信息中对应的应收帐款信息！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  Query q = t.db().query("SELECT ID, 金额 FROM 报销单明细 ORDER BY ID");
  QStringList lines;
  while (q.next()) lines << q.text("ID") + ":" + q.money("金额").toString2();
  EXPECT_EQ(lines, (QStringList{w.MSFlexGrid4->TextMatrix(1, 5) + ":-2000.00", w.MSFlexGrid4->TextMatrix(2, 5) + ":-500.00"}));
}

// A receipt line an edit brings in goes after those already listed.
TEST_F(CloseoutWindow, AnEditAddsTheReceiptLineItBringsInAtTheEnd) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  for (const char* month : {"202301", "202302"}) row("HT-1", month, true);
  segment = t.db().insert(
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
      "按抄见数, 单价, 固定金额, 计费间隔, 计费日期) VALUES ('HT-1', '02', '物业费', '2023-01-01 00:00:00', "
      "'2023-12-31 00:00:00', 0, 0, 0, 0, 0, 1000, 1, 1)",
      {}, "ID");
  for (const char* month : {"202301", "202302", "202303"}) row("HT-1", month, true);
  frm合同中止结账处理 w;
  w.resize(1400, 800);
  w.show();
  选第一份合同(w);
  user::click(w.Command1);
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 3);
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);  // 01: 3000 due, 2000 collected
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 8), "01");
  auto edit = [&w](int line, const QString& amount) { 改应结金额(w, line, amount); };
  edit(2, "3500");
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 8), "02");
  edit(1, "2000");
  edit(1, "2600");
  ASSERT_EQ(w.MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 8), "02");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 5), "500.00");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 8), "01");
  EXPECT_EQ(w.MSFlexGrid3->TextMatrix(2, 5), "600.00");
}

// The frame stands against the right edge while the window is narrower than
// twice its width, at a third of the width beyond that; the tree and the
// office list end where the frame leaves them room, and the panels and the
// bottom row keep to the bottom.
TEST_F(CloseoutWindow, TheFrameStandsRightOrAtAThirdAsTheWidthAllows) {
  frm合同中止结账处理 w;
  w.show();
  struct Case {
    int width;
    bool third;
  } const cases[] = {{1100, false}, {1700, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    w.resize(c.width, 760);
    QApplication::processEvents();
    QWidget* b = w.Frame1->parentWidget();
    const int W = b->width(), H = b->height();
    ASSERT_EQ(2 * w.Frame1->width() < W, c.third);
    const int left = c.third ? W / 3 : W - 10845 / 15 - 45 / 15;
    EXPECT_EQ(w.Frame1->x(), left);
    EXPECT_EQ(w.TabStrip1->x(), left);
    EXPECT_EQ(w.MSFlexGrid2->x(), left);
    EXPECT_EQ(w.TreeView1->geometry().right() + 1, left - 45 / 15);
    EXPECT_EQ(w.Combo1->geometry().right() + 1, w.TreeView1->width());
    EXPECT_EQ(w.TabStrip1->geometry().bottom() + 1, H - 45 / 15);
    EXPECT_EQ(w.MSFlexGrid2->geometry().bottom() + 1, w.TabStrip1->y() - 60 / 15);
    EXPECT_EQ(w.Command3->geometry().topLeft(), QPoint(left + 45 / 15 + 9090 / 15, w.TabStrip1->y() + 340 / 15 + 2520 / 15));
    EXPECT_EQ(w.Command8->x(), w.Command3->x() - 1440 / 15);
  }
}

TEST_F(CloseoutWindow, RenewalWaitsForTheReconciliation) {
  contract("HT-R", "履行中", "");
  for (int m = 1; m <= 11; ++m) row("HT-R", QString("2023%1").arg(m, 2, 10, QChar('0')), true);
  frm合同续签处理 w;
  w.Form_Load();
  // Both grids open on their heading row alone, with no empty data row.
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
  // 数据核对 and 续签确定 are there from the start; only the successor fields wait.
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_TRUE(w.Command3->isEnabled());
  EXPECT_FALSE(w.Frame2->isEnabled());
  w.Combo1->setCurrentIndex(0);
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_TRUE(w.Label1_16->isVisibleTo(&w));
  EXPECT_EQ(w.Label1_16->text(), "差额基数：1.00");
  // Picking the office already chosen reloads it: a tolerance changed
  // meanwhile shows at once.
  t.db().exec("UPDATE 设置管理处 SET 结帐差额基数 = 2.5 WHERE GYD_DH = '01'");
  QCoreApplication::processEvents();
  Q_EMIT w.Combo1->activated(0);
  EXPECT_EQ(w.Label1_16->text(), "差额基数：2.50");
  t.db().exec("UPDATE 设置管理处 SET 结帐差额基数 = 1 WHERE GYD_DH = '01'");
  Q_EMIT w.Combo1->activated(0);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  // The node is keyed "H" and the contract number; a click reads the number back from the key.
  EXPECT_EQ(w.TreeView1->topLevelItem(0)->data(0, Qt::UserRole).toString(), "HHT-R");
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  EXPECT_EQ(w.Text1[0]->text(), "HT-R");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 6), "12000.00");
  w.MSFlexGrid1->setRow(1);
  w.MSFlexGrid1->setCol(4);
  Q_EMIT w.MSFlexGrid1->Click();
  EXPECT_EQ(std::pair(w.MSFlexGrid1->Col(), w.MSFlexGrid1->ColSel()), std::pair(0, 6));
  EXPECT_EQ(w.MSFlexGrid1->RowSel(), 1);
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要为合同\n【HT-R 晴廊贸易】\n做续签处理吗？", vbYes);
    boxes.expect("您确定设置原合同\n实际中止日期是【" + w.DTPicker1->date().toString("yyyy-MM-dd") + "】吗？", vbYes);
    boxes.expect("在做合同续签之前请先做数据核对，以确保数据准确！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  w.Command1_Click();
  EXPECT_EQ(w.MSFlexGrid2->RowTexts(1).mid(3, 5), (QStringList{"12000.00", "11000.00", "11000.00", "1000.00", "补收"}));
  w.Text4[0]->setText("HT-R2");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要为合同\n【HT-R 晴廊贸易】\n做续签处理吗？", vbYes);
    boxes.expect("您确定设置原合同\n实际中止日期是【" + w.DTPicker1->date().toString("yyyy-MM-dd") + "】吗？", vbYes);
    boxes.expect("应收帐款列表中有应收帐款尚未处理完成，无法进行续签！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.Text4[0]->text(), "");
  row("HT-R", "202312", true);  // collected meanwhile
  w.Command1_Click();
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "√");
  w.resize(1400, 800);
  saveScreenshot(&w, "renewal_window");
  for (auto [i, text] : {std::pair{0, "HT-R2"}, {2, "2024-12-31"}, {3, "12a"}}) w.Text4[size_t(i)]->setText(text);
  // The calendar buttons carry a picture and no caption.
  for (QToolButton* b : {w.Command13, w.Command5, w.Command6}) {
    EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
    EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
  }
  // The start date from the calendar; a second press hides it.
  w.Command13->click();
  EXPECT_TRUE(w.MonthView1->isVisibleTo(&w));
  w.Command5->click();
  EXPECT_FALSE(w.MonthView1->isVisibleTo(&w));
  w.Command13->click();
  w.MonthView1->setSelectedDate(QDate(2024, 1, 1));
  w.MonthView1_DateDblClick();
  EXPECT_EQ(w.Text4[1]->text(), "2024-01-01");
  EXPECT_FALSE(w.MonthView1->isVisibleTo(&w));
  w.Text4_2_Enter();
  EXPECT_EQ(w.Text4[7]->text(), "366");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要为合同\n【HT-R 晴廊贸易】\n做续签处理吗？", vbYes);
    boxes.expect("您确定设置原合同\n实际中止日期是【" + w.DTPicker1->date().toString("yyyy-MM-dd") + "】吗？", vbYes);
    // No test of its own: the amount fails the creation, which is rolled
    // back and reported by the error box; no success follows.
    boxes.expect("13 类型不匹配：合同金额不能取值“12a”");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'HT-R2'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 对应续约合同编号 IS NOT NULL OR 结账日期 IS NOT NULL"), 0);
  EXPECT_EQ(w.panelText(6), "处理完成！");
  EXPECT_FALSE(w.Frame2->isEnabled());
  w.Text4[3]->setText("12000");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要为合同\n【HT-R 晴廊贸易】\n做续签处理吗？", vbYes);
    boxes.expect("您确定设置原合同\n实际中止日期是【" + w.DTPicker1->date().toString("yyyy-MM-dd") + "】吗？", vbYes);
    boxes.expect("续签合同处理成功，请核对！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'HT-R2' AND 合同状态 = '未提交'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 2);
  EXPECT_EQ(w.panelText(6), "处理完成！");
  EXPECT_FALSE(w.Frame2->isEnabled());
  // 续签确定 stays pressable; a second press for the same number is refused
  // before any work starts, so the status bar is left alone.
  ASSERT_TRUE(w.Command3->isEnabled());
  w.setPanelText(6, "");
  // The number is looked up before any amount or renewal date is stored.
  w.Text4[3]->setText("12a");
  w.Text4[4]->setText("2024-02-30");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要为合同\n【HT-R 晴廊贸易】\n做续签处理吗？", vbYes);
    boxes.expect("您确定设置原合同\n实际中止日期是【" + w.DTPicker1->date().toString("yyyy-MM-dd") + "】吗？", vbYes);
    boxes.expect("输入的续签合同编号已存，请重新输入！");
    w.Command3->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.panelText(6), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'HT-R2'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 2);
}

TEST_F(CloseoutWindow, TheReceiptPanelFollowsTheTypeAndTheNoPrintBox) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  frm合同中止结账处理 w;
  选第一份合同(w);
  EXPECT_FALSE(w.Command4->isEnabled());
  // A receipt type with 不打印票据 cleared: 票据打印 offered, book and number off.
  ASSERT_GE(w.Combo2->count(), 2);
  w.Combo2->setCurrentIndex(w.Combo2->count() - 1);
  w.Combo2->setCurrentIndex(0);
  EXPECT_TRUE(w.Check6->isEnabled());
  EXPECT_TRUE(w.Command4->isEnabled());
  for (QWidget* x : std::initializer_list<QWidget*>{w.Label1_18, w.Label1_19, w.Combo5, w.Combo8})
    EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
  w.Check6->setChecked(true);
  EXPECT_FALSE(w.Command4->isEnabled());
  for (QWidget* x : std::initializer_list<QWidget*>{w.Label1_18, w.Label1_19, w.Combo5, w.Combo8})
    EXPECT_TRUE(x->isEnabled()) << x->objectName().toStdString();
  // No receipt recorded: every receipt control off.
  w.Combo2->setCurrentIndex(w.Combo2->count() - 1);
  for (QWidget* x : std::initializer_list<QWidget*>{w.Command4, w.Label1_18, w.Label1_19, w.Combo5, w.Combo8, w.Check6})
    EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
}

TEST_F(CloseoutWindow, BackChargeOnAFreeReceiptAndAClosedMonth) {
  Database& db = t.db();
  // A second office served by another department with a receipt format of
  // its own: its formats are listed when it is chosen.
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '西区', 1, 'D02')");
  db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('D02', '商管二部', 'C1')");
  db.exec("INSERT INTO 职能部门对应管理项目设置 (管理处代号, 职能部门编号) VALUES ('02', 'D01')");
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称) VALUES ('D02', '西区收据')");
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('SJ-1', '03')");
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY-1', 'D01')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY-1', 'SJ-1')");
  const qint64 receipt = db.insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('SJ-1', '0001')", {}, "ID");
  db.exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2023-03-31 00:00:00')");
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  row("HT-1", "202301", true);
  row("HT-1", "202302", false);

  frm合同中止结账处理 w;
  w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
  w.结账日 = QDate(2023, 3, 20);
  w.Form_Load();
  ASSERT_EQ(w.Combo1->count(), 2);
  w.Combo1->setCurrentIndex(1);
  EXPECT_GE(w.Combo2->findText("西区收据"), 0);
  w.Combo1->setCurrentIndex(0);
  EXPECT_EQ(w.Combo2->findText("西区收据"), -1);
  EXPECT_EQ(w.Combo2->itemText(w.Combo2->count() - 1), "不记录票据信息");
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  w.Command1_Click();
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "补收");  // 3000 due, 1000 collected
  EXPECT_EQ(w.TabStrip1->currentIndex(), 0);
  const QString question = "一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？";
  {
    MsgBoxScript boxes;
    boxes.expect(question, vbYes);
    boxes.expect("请先打印票据！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w.Command3->isEnabled());
  EXPECT_FALSE(w.Command4->isEnabled());
  // 结账 with 不打印票据 ticked offers printing and holds the confirmation;
  // run again with the box cleared, it offers the confirmation, which a later
  // tick leaves offered.
  w.Check6->setChecked(true);
  w.Command1_Click();
  EXPECT_FALSE(w.Command3->isEnabled());
  EXPECT_TRUE(w.Command4->isEnabled());
  // An edit of the amount due leaves the buttons as 结账 set them.
  w.MSFlexGrid2->setRow(1);
  w.MSFlexGrid2->setCol(3);
  w.MSFlexGrid2_Click();
  w.Text3->setText("3000");
  w.Text3_Enter();
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "补收");
  EXPECT_FALSE(w.Command3->isEnabled());
  EXPECT_TRUE(w.Command4->isEnabled());
  w.Check6->setChecked(false);
  w.Command1_Click();
  EXPECT_TRUE(w.Command3->isEnabled());
  EXPECT_FALSE(w.Command4->isEnabled());
  w.Check6->setChecked(true);
  EXPECT_TRUE(w.Command3->isEnabled());
  w.Combo5->setCurrentIndex(w.Combo5->findText("SJ-1 收据"));
  ASSERT_EQ(w.Combo8->currentText(), "0001");
  {
    MsgBoxScript boxes;
    boxes.expect(question, vbYes);
    boxes.expect("该月已封帐,不能收款！", vbOK, "系统提示");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 0);
  EXPECT_TRUE(w.Command3->isEnabled());
  db.exec("DELETE FROM 封帐");
  {
    MsgBoxScript boxes;
    boxes.expect(question, vbYes);
    boxes.expect("结帐处理完成，请核对合同信息中对应的应收帐款信息！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 付款人 FROM 票据 WHERE ID = ?", {receipt})), "晴廊贸易");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND ZJ_SKRQ IS NOT NULL"), 2);  // marked and difference
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 1);
}

TEST_F(CloseoutWindow, AFailedPushIsReportedAfterTheSettlementStandsAndCanBeRetried) {
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 1");
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  row("HT-1", "202301", true);
  row("HT-1", "202302", true);
  row("HT-1", "202303", true);
  row("HT-1", "202304", false);
  frm合同中止结账处理 w;
  选第一份合同(w);
  w.Command1_Click();
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "");  // 3000 due and collected; 202304 is billed beyond
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("没有配置TORVANE数据推送接口地址！");
    boxes.expect("结帐处理完成！\n删除应收账数据推送失败！\n请点击【数据重新推送】按钮！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '202304'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 1);
  EXPECT_TRUE(w.Command9->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("没有配置TORVANE数据推送接口地址！");
    boxes.expect("删除应收账数据推送失败！\n请点击【数据重新推送】按钮！");
    w.Command9_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w.Command9->isEnabled());
  // 结账 run again keeps the pending push with its button, and so does a
  // confirmation that is refused.
  w.Command1_Click();
  EXPECT_TRUE(w.Command9->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("该合同已经结账或已不存在，结账数据未做任何修改！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  {
    MsgBoxScript boxes;
    boxes.expect("没有配置TORVANE数据推送接口地址！");
    boxes.expect("删除应收账数据推送失败！\n请点击【数据重新推送】按钮！");
    w.Command9_Click();
    EXPECT_TRUE(boxes.done());
  }
}

// A platform that takes no connection: after the settlement stands, the
// sender's error is shown in a box with the application's title, then the
// window's own message; 数据重新推送 does the same until a push goes through.
TEST_F(CloseoutWindow, AnUnreachablePlatformShowsTheSendersErrorBeforeTheWindowsMessage) {
  using namespace front_desk_user;
  push_test::clearPushLogs();
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 1");
  auto endpoint = [&](const QString& url) {
    t.db().exec("DELETE FROM 系统设置表 WHERE 名称 = 'TORVANE推送中间接口'");
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {url});
  };
  endpoint(QString("http://127.0.0.1:%1/push").arg(FakeHttpServer::unusedPort()));
  frm合同中止结账处理 w;
  三个月已收并结账(w);
  const QString refused = "连接被拒绝";
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expectStartingWith(refused, vbOK, msgbox::applicationTitle());
    boxes.expect("结帐处理完成！\n删除应收账数据推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    click(w.Command3);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    // The report to the platform is told with the information icon.
    EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 1);
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith(refused, vbOK, msgbox::applicationTitle());
    boxes.expect("删除应收账数据推送失败！\n请点击【数据重新推送】按钮！", vbOK, "系统提示");
    click(w.Command9);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  FakeHttpServer server;
  server.respond("/push", {.status = 200, .body = R"({"code":"200","message":"success"})"});
  endpoint(server.url("/push"));
  {
    MsgBoxScript boxes;
    boxes.expect("数据重新推送成功！", vbOK, "系统提示");
    click(w.Command9);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_FALSE(w.Command9->isEnabled());
  EXPECT_FALSE(server.requests().empty());
  push_test::clearPushLogs();
}

// A platform that accepts the report: the confirmation tells so with the
// information icon, and nothing is left to push again.
TEST_F(CloseoutWindow, AnAcceptedReportIsToldWithTheInformationIcon) {
  using namespace front_desk_user;
  push_test::clearPushLogs();
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 1");
  FakeHttpServer server;
  server.respond("/push", {.status = 200, .body = R"({"code":"200","message":"success"})"});
  t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {server.url("/push")});
  frm合同中止结账处理 w;
  三个月已收并结账(w);
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("应收账生成完毕！\n数据推送成功！", vbOK, "系统提示");
    click(w.Command3);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  }
  // The 202304 row the settlement removed went to the platform, deleted.
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(QString::fromUtf8(server.requests().front().body).contains("True"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '202304'"), 0);
  EXPECT_FALSE(w.Command9->isEnabled());
  push_test::clearPushLogs();
}

TEST_F(CloseoutWindow, PayeeAccountsAreAddedOrReplacedOnlyWhenConfirmed) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  t.db().exec("INSERT INTO 银行帐号 (对方单位, 开户银行, 银行帐号) VALUES ('晴廊贸易', '工商银行', '6222-1')");
  frm合同中止结账处理 w;
  w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  EXPECT_EQ(w.Text2[2]->text(), "6222-1");
  w.Text2[1]->setText("建设银行");
  w.Text2[2]->setText("6217-9");
  const QString replace = "收款人【\n晴廊贸易】\n的银行账号信息已经存在，是否要用当前的信息替换？";
  struct Step {
    int answer;
    const char* said;
    const char* stored;
  } steps[] = {{vbNo, "收款银行信息已保存！", "6222-1"}, {vbYes, "收款银行信息已保存！", "6217-9"}};
  for (const Step& s : steps) {
    MsgBoxScript boxes;
    boxes.expect(replace, s.answer);
    boxes.expect(QString::fromUtf8(s.said));
    w.Command6_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 银行帐号 FROM 银行帐号 WHERE 对方单位 = '晴廊贸易'")), s.stored);
  }
  w.Text2[0]->setText("新收款人");
  {
    MsgBoxScript boxes;
    boxes.expect("收款银行信息已保存！");
    w.Command6_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 银行帐号"), 2);
  // Blanks are text: stored as typed.
  w.Text2[0]->setText("  空格户");
  w.Text2[1]->setText(" ");
  {
    MsgBoxScript boxes;
    boxes.expect("收款银行信息已保存！");
    w.Command6_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 开户银行 FROM 银行帐号 WHERE 对方单位 = '  空格户'")), " ");
  w.Text2[1]->clear();
  {
    MsgBoxScript boxes;
    boxes.expect("收款银行信息不完整，请核对！");
    w.Command6_Click();
    EXPECT_TRUE(boxes.done());
  }
}

// 数据核对 is pressable before any contract is chosen: it finds nothing to
// reconcile, opens the successor fields and dates the renewal today.
TEST_F(CloseoutWindow, ReconcilingWithoutAContractOpensTheSuccessorFields) {
  const FixedClock day(QDate(2026, 3, 9));
  contract("HT-R", "履行中", "");
  frm合同续签处理 w;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  ASSERT_TRUE(w.Command1->isEnabled());
  EXPECT_FALSE(w.Frame2->isEnabled());
  w.Command1->click();
  EXPECT_TRUE(w.数据已核对);
  EXPECT_TRUE(w.Frame2->isEnabled());
  EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(w.Text4[4]->text(), "2026-03-09");
  // 续签确定 asks its question even then; No leaves everything as it was.
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要为合同\n【 】\n做续签处理吗？", vbNo);
    w.Command3->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 1);
}

// No to the end-date question puts the focus on the date; the checks of the
// successor fields stop at the first that fails, each with its focus, and
// write nothing.
TEST_F(CloseoutWindow, RenewalChecksInOrderWithTheirFocus) {
  const FixedClock day(QDate(2026, 3, 9));
  contract("HT-R", "履行中", "");
  contract("HT-USED", "履行中", "");
  frm合同续签处理 w;
  w.Form_Load();
  w.show();
  w.activateWindow();
  w.Combo1->setCurrentIndex(0);
  w.Command1->click();
  ASSERT_TRUE(w.Frame2->isEnabled());
  const QString question1 = "您确定要为合同\n【 】\n做续签处理吗？";
  const QString question2 = "您确定设置原合同\n实际中止日期是【2026-03-09】吗？";
  w.Text4[3]->setFocus();
  {
    MsgBoxScript boxes;
    boxes.expect(question1, vbYes);
    boxes.expect(question2, vbNo);
    w.Command3->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.focusWidget(), w.DTPicker1);
  struct Step {
    const char* name;
    std::array<const char*, 4> fields;  // number, start, end, amount
    const char* message;
    int focus;  // the Text4 box, or -1: the focus stays on the button
  } steps[] = {
      {"blank number", {"  ", "", "", ""}, "续签合同编号不能为空！", 0},
      {"start no date", {"HT-N", "2024-13-01", "", ""}, "续签合同起租日期不能为空！", 1},
      {"no end", {"HT-N", "2024-10-01", " ", ""}, "续签合同终止日期不能为空！", -1},
      {"end before start", {"HT-N", "2024-10-01", "2024-9-30", ""}, "续签合同终止日期不能早于续签合同起始日期！", 2},
      {"no amount", {"HT-N", "2024-10-01", "2024-10-01", " "}, "续签合同总金额不能为空！", -1},
      {"number taken", {"HT-USED", "2024-10-01", "2025-09-30", "12a"}, "输入的续签合同编号已存，请重新输入！", 0},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    for (int i = 0; i < 4; ++i) w.Text4[size_t(i)]->setText(QString::fromUtf8(st.fields[size_t(i)]));
    w.Command3->setFocus();
    MsgBoxScript boxes;
    boxes.expect(question1, vbYes);
    boxes.expect(question2, vbYes);
    boxes.expect(QString::fromUtf8(st.message), vbOK, "系统提示");
    w.Command3->click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w.focusWidget(), st.focus < 0 ? static_cast<QWidget*>(w.Command3) : w.Text4[size_t(st.focus)]);
    EXPECT_TRUE(w.Frame2->isEnabled());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 对应续约合同编号 IS NOT NULL OR 结账日期 IS NOT NULL"), 0);
}

TEST_F(CloseoutWindow, TheContractLocatorStepsThroughTheMatches) {
  contract("HT-A1", "履行中", "");
  contract("HT-B1", "履行中", "");
  contract("HT-A2", "履行中", "");
  frm合同续签处理 w;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 3);
  w.Text13->setText("HT-A");
  w.Command4_Click();
  EXPECT_EQ(w.Text1[0]->text(), "HT-A1");
  EXPECT_EQ(w.Command4->text(), "下一个");
  w.Command4_Click();
  EXPECT_EQ(w.Text1[0]->text(), "HT-A2");
  const auto node = [&](const QString& no) {
    for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i)
      if (w.TreeView1->topLevelItem(i)->text(0).startsWith(no + " ")) return w.TreeView1->topLevelItem(i);
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  QTreeWidgetItem* a2 = node("HT-A2");
  ASSERT_NE(a2, nullptr);
  EXPECT_TRUE(a2->isSelected());
  EXPECT_EQ(a2->background(0).color(), QColor(0, 192, 192));
  {
    MsgBoxScript boxes;
    boxes.expect("合同定位结束！", vbOK, "系统提示");
    w.Command4_Click();
    EXPECT_TRUE(boxes.done());
    // The end of a run is told without an icon.
    EXPECT_EQ(boxes.calls().at(0).icon(), 0);
  }
  EXPECT_EQ(w.Command4->text(), "查询");
  // The end of the run whitens every match and drops the last hit's selection;
  // the node that did not match keeps its own background.
  EXPECT_FALSE(a2->isSelected());
  for (const char* no : {"HT-A1", "HT-A2"}) EXPECT_EQ(node(no)->background(0), QBrush(Qt::white)) << no;
  EXPECT_EQ(node("HT-B1")->background(0).style(), Qt::NoBrush);
  w.Text13->setText("HT-Z");
  {
    MsgBoxScript boxes;
    boxes.expect("未能定位到您所查询的合同信息！", vbOK, "系统提示");
    w.Command4_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls().at(0).icon(), 0);
  }
  w.Text13->setText("HT-B");
  w.Command4_Click();
  EXPECT_EQ(w.Text1[0]->text(), "HT-B1");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.Text13, &press);
  EXPECT_EQ(w.Text13->text(), "");
  EXPECT_EQ(w.Command4->text(), "查询");
}

// The office locator's hit chooses the office found, also when it is the
// one chosen: the panel is emptied and a lease added meanwhile is listed.
TEST_F(CloseoutWindow, TheRenewalOfficeLocatorChoosesTheOfficeFoundAgain) {
  contract("HT-A1", "履行中", "");
  frm合同续签处理 w;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  ASSERT_EQ(w.Text1[0]->text(), "HT-A1");
  contract("HT-A2", "履行中", "");
  w.Text28->setText("晴廊");
  w.Command27->click();
  EXPECT_EQ(w.Command27->text(), "下一个");
  EXPECT_EQ(w.Combo1->currentIndex(), 0);
  EXPECT_EQ(w.TreeView1->topLevelItemCount(), 2);
  EXPECT_EQ(w.Text1[0]->text(), "");
}

// An office chosen again whose lease list cannot be read reports the failure
// and keeps the contracts the tree showed.
TEST_F(CloseoutWindow, ARenewalListThatCannotBeReadKeepsTheTree) {
  contract("HT-K1", "履行中", "");
  frm合同续签处理 w;
  w.Form_Load();
  w.show();
  user::choose(w.Combo1, "01 ");
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  t.db().exec("DROP TABLE 合同类型");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::choose(w.Combo1, "01 ");
    EXPECT_EQ(boxes.calls().size(), 1u) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  EXPECT_EQ(w.TreeView1->topLevelItem(0)->text(0), "HT-K1 晴廊贸易");
  EXPECT_TRUE(w.TreeView1->isVisible());
}

// The signers are stored as typed, an empty box as NULL; a lease settled by
// another workstation meanwhile is not renewed and the successor fields close.
TEST_F(CloseoutWindow, TheSignersAsTypedAndAChangedLeaseClosesTheSuccessorFields) {
  contract("HT-S", "履行中", "");
  contract("HT-T", "履行中", "");
  t.db().exec("DELETE FROM 合同收费标准设置");  // nothing to reconcile
  frm合同续签处理 w;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 2);
  const auto renew = [&](int node, const QString& number, const QString& own, const QString& other,
                         const QString& outcome) {
    w.TreeView1_NodeClick(w.TreeView1->topLevelItem(node));
    w.Command1_Click();
    ASSERT_TRUE(w.Frame2->isEnabled());
    for (auto [i, text] : {std::pair{0, number}, {1, QString("2024-01-01")}, {2, QString("2024-12-31")},
                           {3, QString("12000")}, {5, own}, {6, other}})
      w.Text4[size_t(i)]->setText(text);
    MsgBoxScript boxes;
    boxes.expect("您确定要为合同\n【" + w.Text1[0]->text() + " 晴廊贸易】\n做续签处理吗？", vbYes);
    boxes.expect("您确定设置原合同\n实际中止日期是【" + w.DTPicker1->date().toString("yyyy-MM-dd") + "】吗？", vbYes);
    boxes.expect(outcome);
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  };
  renew(0, "HT-S2", " 王五 ", "", "续签合同处理成功，请核对！");
  Query q = t.db().query("SELECT 签约人, 对方签约人 FROM 合同信息 WHERE 合同编号 = 'HT-S2'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("签约人"), " 王五 ");
  EXPECT_TRUE(q.isNull("对方签约人"));
  EXPECT_FALSE(w.Frame2->isEnabled());

  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(1));
  ASSERT_EQ(w.Text1[0]->text(), "HT-T");
  t.db().exec("UPDATE 合同信息 SET 结账日期 = '2024-01-01 00:00:00' WHERE 合同编号 = 'HT-T'");
  renew(1, "HT-T2", "", "李四", "原合同已续签、结账或中止，续签未做任何修改！");
  EXPECT_FALSE(w.Frame2->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'HT-T2'"), 0);
}

// The successor's boxes keep the whole of what is typed: a long number or
// signer is not cut short.
TEST_F(CloseoutWindow, TheSuccessorBoxesKeepWhatIsTyped) {
  contract("HT-L", "履行中", "");
  frm合同续签处理 w;
  w.Form_Load();
  w.show();
  user::choose(w.Combo1, "01 晴廊中心");
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  user::clickNode(w.TreeView1, w.TreeView1->topLevelItem(0));
  user::click(w.Command1);
  ASSERT_TRUE(w.Frame2->isEnabled());
  const QString number = "HT-" + QString(37, u'9');
  const QString signer = QString(60, u'a');
  user::type(w.Text4[0], number);
  user::type(w.Text4[5], signer);
  user::type(w.Text4[3], "  12345678901234567890.00");
  EXPECT_EQ(w.Text4[0]->text(), number);
  EXPECT_EQ(w.Text4[5]->text(), signer);
  EXPECT_EQ(w.Text4[3]->text(), "  12345678901234567890.00");
}

// Enter in the end-date box counts the lease days, both ends included, from
// dates written as the confirmation takes them; a box that holds no date is
// told and the days keep what they showed.
TEST_F(CloseoutWindow, EnterInTheEndDateCountsTheLeaseDays) {
  contract("HT-D", "履行中", "");
  frm合同续签处理 w;
  w.Form_Load();
  w.show();
  w.Combo1->setCurrentIndex(0);
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  user::click(w.Command1);
  ASSERT_TRUE(w.Frame2->isEnabled());
  const struct {
    QString from, to, days;
    bool told;
  } cases[] = {
      {"2024-01-01", "2024-12-31", "366", false},
      {"2024-2-1", "2024-2-29", "29", false},
      {"2024-03-05", "2024-03-05", "1", false},
      {"2024-13-01", "2024-12-31", "1", true},
      {"2024-01-01", "2024-02-30", "1", true},
      {" 2024-01-01 ", " 2024-01-31", "31", false},  // blanks around a date are typed and taken
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.toStdString() + " " + c.to.toStdString());
    user::type(w.Text4[1], c.from);
    user::type(w.Text4[2], c.to);
    MsgBoxScript boxes;
    if (c.told) boxes.expect("日期输入不正确，请按照例[2012-01-01]输入！", vbOK, "提醒");
    user::press(Qt::Key_Return);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w.Text4[7]->text(), c.days);
  }
}

// A lease whose successor is not yet in force shows the successor as stored
// (an empty amount as an empty box) and offers neither 数据核对 nor 续签确定.
// The contract pane keeps its designed width whatever the window's size;
// the office list and the tree beside it take what is left.
TEST_F(CloseoutWindow, TheRenewalTreeTakesTheWidthTheFramesLeave) {
  frm合同续签处理 w;
  w.Form_Load();
  w.resize(1300, 700);
  w.show();
  QCoreApplication::processEvents();
  const int frame = w.Frame1->width(), tree = w.TreeView1->width();
  const int plan = w.MSFlexGrid1->height(), check = w.MSFlexGrid2->height();
  EXPECT_EQ(frame, 10860 / 15);
  EXPECT_EQ(w.Frame2->width(), 10845 / 15);
  w.resize(1500, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Frame1->width(), frame);
  EXPECT_EQ(w.TreeView1->width(), tree + 200);
  // Only the reconciliation grid grows with the window's height.
  EXPECT_EQ(w.MSFlexGrid1->height(), plan);
  EXPECT_EQ(w.MSFlexGrid2->height(), check + 100);
  // The office list stands on the locator's row, right of 定位.
  EXPECT_EQ(w.Combo1->mapTo(&w, QPoint()).y(),
            w.Command27->mapTo(&w, QPoint()).y() + (w.Command27->height() - w.Combo1->height()) / 2);
  EXPECT_GT(w.Combo1->mapTo(&w, QPoint()).x(), w.Command27->mapTo(&w, QPoint()).x());
}

// The resize steps at the window's inner size, in pixels of the design's
// twips (15 to a pixel): the office list and the tree beside the contract
// frame (10860 wide), the bottom strip under the tree, the successor frame
// under the contract frame, the reconciliation grid down to the frame's
// foot, 续签确定 and 退出 from the strip's right end. A
// step that would give a negative size is left out and the others still
// apply: in a narrow window the list and the tree keep their widths.
TEST_F(CloseoutWindow, TheRenewalWindowFollowsItsResizeSteps) {
  frm合同续签处理 w;
  w.Form_Load();
  w.show();
  QWidget* b = w.Frame1->parentWidget();
  const int strip = w.Picture1->height(), successor = w.Frame2->height(), list = w.Combo1->height();
  int combo = -1, tree = -1;
  for (const QSize size : {QSize(1300, 700), QSize(1500, 820), QSize(700, 600)}) {
    SCOPED_TRACE(size.width());
    w.resize(size);
    QApplication::processEvents();
    const int W = b->width(), H = b->height();
    const bool narrow = W - 724 - 10 < 0;
    if (!narrow) {
      combo = W - 724 - 204 - 6;
      tree = W - 724 - 10;
    }
    EXPECT_EQ(w.Combo1->width(), combo);
    EXPECT_EQ(w.TreeView1->geometry(), QRect(4, 32, tree, H - strip - list - 6));
    EXPECT_EQ(w.Picture1->geometry(), QRect(0, w.TreeView1->geometry().bottom() + 1, W, strip));
    EXPECT_EQ(w.Frame1->geometry(), QRect(4 + tree + 2, 3, 724, H - strip - successor - 6));
    EXPECT_EQ(w.Frame2->geometry(), QRect(w.Frame1->x(), w.Frame1->geometry().bottom() + 1, 723, successor));
    EXPECT_EQ(w.MSFlexGrid2->geometry().bottom() + 1, w.Frame1->height() - 6);
    const int button = w.Command2->width();
    EXPECT_EQ(w.Command2->x(), W - 2 * button);
    EXPECT_EQ(w.Command3->x(), W - 3 * button - 6);
    // The successor frame ends above the strip.
    EXPECT_LE(w.Frame2->geometry().bottom(), w.Picture1->y());
  }
}

TEST_F(CloseoutWindow, ALeaseWithAPendingSuccessorShowsItAndCannotBeRenewedAgain) {
  contract("HT-P", "履行中", "");
  t.db().exec("UPDATE 合同信息 SET 对应续约合同编号 = 'HT-P2' WHERE 合同编号 = 'HT-P'");
  t.db().exec("INSERT INTO 合同信息 (合同编号, 合同类型, 合同状态, 起租日期, 终止日期, 续签日期, 签约人, 对方签约人) "
              "VALUES ('HT-P2', 'ZL', '未提交', '2024-01-01 00:00:00', '2024-12-31 00:00:00', NULL, '王五', NULL)");
  contract("HT-Q", "履行中", "");
  frm合同续签处理 w;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 2);
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  ASSERT_EQ(w.Text1[0]->text(), "HT-P");
  EXPECT_EQ(w.Frame1->title(), "原合同信息(有续签合同未生效)");
  const std::vector<QString> want{"HT-P2", "2024-01-01", "2024-12-31", "", "", "王五", "", ""};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(w.Text4[i]->text(), want[i]) << i;
  EXPECT_FALSE(w.Command1->isEnabled());
  EXPECT_FALSE(w.Command3->isEnabled());
  t.db().exec("UPDATE 合同信息 SET 合同金额 = 1234.565 WHERE 合同编号 = 'HT-P2'");
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(1));
  EXPECT_EQ(w.Text4[0]->text(), "");
  EXPECT_TRUE(w.Command1->isEnabled());
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  EXPECT_EQ(w.Text4[3]->text(), "1234.57");
}

// The server's date as the database gives it; without a connection the
// failure is shown with its number and description, and there is no date.
TEST_F(CloseoutWindow, TheServerDateOrTheFailure) {
  frm合同续签处理 w;
  const std::optional<QDate> d = w.读取服务器日期();
  ASSERT_TRUE(d.has_value());
  // The server's clock, which need not be the workstation's.
  const QDate server = dbvalue::dateTime(t.db().scalar("SELECT CURRENT_TIMESTAMP")).date();
  ASSERT_TRUE(server.isValid());
  EXPECT_LE(std::abs(d->daysTo(server)), 1);
  数据库连接 = Database();
  MsgBoxScript boxes;
  boxes.expectStartingWith("错误号：", vbOK, "提示");
  EXPECT_FALSE(w.读取服务器日期().has_value());
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_TRUE(boxes.texts().front().contains("\n错误描述：数据库连接没有打开")) << boxes.texts().front().toStdString();
}

// 202302 is on receipt RK-9/P0001, issued in advance and not yet collected:
// 结账确定 says so before its question and writes nothing; collected, the
// settlement goes through and books 202302 once.
TEST_F(CloseoutWindow, ARowOnAPreIssuedReceiptStopsTheConfirmationUntilItIsCollected) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 金额, 预开, 付款人) "
          "VALUES ('RK-9', 'P0001', 'D01', '2023-03-01 00:00:00', 1000, 1, '晴廊贸易')");
  db.exec("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 项目, 金额, 收费项目代号, 非日常) "
          "VALUES ('P0001', 'RK-9', '租金', 1000, '01', 0)");
  contract("HT-1", "已中止", "2023-02-24 00:00:00");
  row("HT-1", "202301", true);
  row("HT-1", "202302", false);
  row("HT-1", "202303", false);
  db.exec("UPDATE WYZJ SET 发票号码 = 'P0001', 票据入库单编号 = 'RK-9' WHERE ZJ_CNY = '202302'");

  frm合同中止结账处理 w;
  w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
  w.结账日 = QDate(2023, 3, 10);
  w.Form_Load();
  w.show();
  w.Combo1->setCurrentIndex(0);
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  w.Command1->click();
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid2->RowTexts(1).mid(3, 5), (QStringList{"2000.00", "3000.00", "1000.00", "1000.00", "补收"}));
  w.Combo2->setCurrentIndex(w.Combo2->count() - 1);  // 不记录票据信息
  w.Combo3->setCurrentIndex(w.Combo3->findText("现金"));
  ASSERT_TRUE(w.Command3->isEnabled());
  const QString rowsBefore = dbvalue::text(db.scalar("SELECT COUNT(*) || '/' || SUM(ZJ_JE) FROM WYZJ"));
  {
    // Asked first; the confirmation then finds the row and writes nothing.
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("预开票据【RK-9/P0001】尚未收款，请先做收款确认或重开后再结账！");
    w.Command3->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT COUNT(*) || '/' || SUM(ZJ_JE) FROM WYZJ")), rowsBefore);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 0);
  EXPECT_EQ(w.TreeView1->topLevelItemCount(), 1);
  EXPECT_TRUE(w.Command3->isEnabled());

  // The receipt's payment is confirmed (as the invoice register does it):
  // nothing is left to back-charge, the later row goes.
  db.exec("UPDATE 票据 SET 收款日期 = '2023-03-05 00:00:00', 收款人 = '王出纳', 收款方式 = '现金' WHERE 票据编号 = 'P0001'");
  db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2023-03-05 00:00:00' WHERE 发票号码 = 'P0001'");
  w.Command1->click();
  EXPECT_EQ(w.MSFlexGrid2->RowTexts(1).mid(3, 5), (QStringList{"2000.00", "3000.00", "2000.00", "0.00", ""}));
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("结帐处理完成，请核对合同信息中对应的应收帐款信息！");
    w.Command3->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 1);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL")).left(4), "2000");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 2);
}

}  // namespace

// A confirmation dates what it writes by the day it runs on, not the day
// the window was opened.
TEST_F(CloseoutWindow, TheConfirmationIsDatedTheDayItRuns) {
  FixedClock clock(QDateTime(QDate(2023, 3, 20), QTime(23, 58)));
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  row("HT-1", "202301", true);
  row("HT-1", "202302", false);
  row("HT-1", "202303", false);
  row("HT-1", "202304", false);
  frm合同中止结账处理 w;
  w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
  w.Form_Load();
  w.show();
  w.Combo1->setCurrentIndex(0);
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  w.Command1->click();
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid2->RowTexts(1).mid(3, 5), (QStringList{"3000.00", "4000.00", "1000.00", "2000.00", "补收"}));
  w.Combo2->setCurrentIndex(w.Combo2->count() - 1);  // 不记录票据信息
  w.Combo3->setCurrentIndex(w.Combo3->findText("现金"));
  clock.set(QDateTime(QDate(2023, 3, 21), QTime(0, 5)));
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("结帐处理完成，请核对合同信息中对应的应收帐款信息！");
    w.Command3->click();
    EXPECT_TRUE(boxes.done());
  }
  Database& db = t.db();
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 结账日期 FROM 合同信息 WHERE 合同编号 = 'HT-1'")), QDate(2023, 3, 21));
  for (const char* month : {"202302", "202303"}) {
    SCOPED_TRACE(month);
    EXPECT_EQ(dbvalue::date(db.scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_CNY = ?", {QString(month)})),
              QDate(2023, 3, 21));
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '202304'"), 0);
}

// The segment list: the standard by the way of charging, with three
// decimals; a standard stored empty shows nothing and an empty free count 0.
TEST_F(CloseoutWindow, TheSegmentListShowsAnEmptyStandardAsNothing) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  Database& db = t.db();
  db.exec("UPDATE 合同收费标准设置 SET 固定金额 = 1234.5, 减免天数 = NULL");
  db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('02', '物业费', '6001')");
  db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('03', '水费', '6001')");
  const char* const insert =
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
      "按面积, 按抄见数, 单价, 固定金额, 减免天数, 计费间隔, 计费日期) VALUES ('HT-1', ?, ?, "
      "'2023-01-01 00:00:00', '2023-12-31 00:00:00', ?, ?, ?, 0, ?, ?, '2', 1, 1)";
  db.exec(insert, {"02", "物业费", 1, 0, 1, QVariant(), 0});  // by area per day, no unit price
  db.exec(insert, {"03", "水费", 0, 1, 0, "2.5", 300});       // by quantity: the unit price
  frm合同中止结账处理 w;
  w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
  w.结账日 = QDate(2023, 3, 20);
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 4);
  struct Row {
    const char* kind;
    const char* standard;
    const char* free;
  };
  const Row rows[] = {{"月份数×收费标准", "1234.500", "0"},
                      {"租赁天数×租赁面积×收费标准", "", "2"},
                      {"租赁天数×租赁面积×收费标准", "2.500", "2"}};
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(r, 3), rows[r - 1].kind) << r;
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(r, 4), rows[r - 1].standard) << r;
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(r, 5), rows[r - 1].free) << r;
  }
}

// The renewal plan shows an empty standard as nothing; 数据核对 reconciles
// the segments the plan lists: one removed since has no row, one added since
// waits for the next click on the contract.
TEST_F(CloseoutWindow, TheRenewalReconcilesTheListedSegments) {
  contract("HT-R", "履行中", "");
  for (int m = 1; m <= 12; ++m) row("HT-R", QString("2023%1").arg(m, 2, 10, QChar('0')), true);
  Database& db = t.db();
  db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('02', '物业费', '6001')");
  db.exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('03', '水费', '6001')");
  const char* const insert =
      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, "
      "按面积, 按抄见数, 单价, 固定金额, 计费间隔, 计费日期) VALUES ('HT-R', ?, ?, "
      "'2023-01-01 00:00:00', '2023-12-31 00:00:00', ?, 0, ?, 0, ?, ?, 1, 1)";
  const qint64 byArea = db.insert(insert, {"02", "物业费", 1, 1, QVariant(), QVariant()}, "ID");
  frm合同续签处理 w;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  const int periodWidth = w.MSFlexGrid1->ColWidth(2);
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 3);
  // A column is widened to its widest text plus 90 twips.
  const int periodText = QFontMetrics(w.MSFlexGrid1->font()).horizontalAdvance("2023-01-01 至 2023-12-31") * 15;
  ASSERT_GT(periodText + 90, periodWidth);
  EXPECT_EQ(w.MSFlexGrid1->ColWidth(2), periodText + 90);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 4), "1000.000");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 3), "租赁天数×租赁面积×收费标准");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 4), "");
  db.exec("DELETE FROM 合同收费标准设置 WHERE ID = ?", {byArea});
  db.exec(insert, {"03", "水费", 0, 0, QVariant(), 300});
  w.Command1->click();
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w.MSFlexGrid2->RowTexts(1).mid(1, 7),
            (QStringList{"租金", "2023-01-01 至 2023-12-31", "12000.00", "12000.00", "12000.00", "0.00", "√"}));
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  w.Command1->click();
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 1), "水费");
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 7), "补收");
  // One segment at a time: a removed one adds nothing, a listed one its row.
  EXPECT_EQ(w.核对收费时段(byArea), QString());
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w.核对收费时段(w.MSFlexGrid1->TextMatrix(1, 8).toLongLong()), QString());
  ASSERT_EQ(w.MSFlexGrid2->Rows(), 4);
  EXPECT_EQ(w.MSFlexGrid2->RowTexts(3).mid(0, 4), (QStringList{"3", "租金", "2023-01-01 至 2023-12-31", "12000.00"}));
}

// The receipt-type list: the types without a fixed face value by their code
// as text, the department's formats, and "不记录票据信息" last; the default
// file's first item picks the entry equal to it, or none.
TEST_F(CloseoutWindow, TheReceiptTypeListAndItsDefault) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('2', '增值税普通发票', 0)");
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('10', '电子发票', 0)");
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('1', '定额票', 1)");
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称) VALUES ('D01', '东区收据')");
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称) VALUES ('D01', 'A4收据')");
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称) VALUES ('D02', '西区收据')");
  QTemporaryDir dir;
  const QString file = dir.filePath("ZPDYPJLX.INI");
  const struct {
    const char* content;  // nullptr: no file
    const char* chosen;   // empty: nothing chosen
  } cases[] = {
      {nullptr, "03 收据"},
      {"不记录票据信息\r\n", "不记录票据信息"},
      {"\"A4收据\",2\r\n", "A4收据"},
      {"  10 电子发票,x\r\n", "10 电子发票"},
      {"a4收据\r\n", ""},
      {"西区收据\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(no file)");
    QFile::remove(file);
    if (c.content) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    frm合同中止结账处理 w;
    w.默认票据类型文件 = file;
    w.Form_Load();
    // Until an office is chosen the list holds its own four entries, none chosen.
    QStringList before;
    for (int i = 0; i < w.Combo2->count(); ++i) before << w.Combo2->itemText(i);
    EXPECT_EQ(before, (QStringList{"税控发票", "非税控发票", "收据", "不记录票据信息"}));
    EXPECT_EQ(w.Combo2->currentIndex(), -1);
    w.Combo1->setCurrentIndex(0);
    QStringList items;
    for (int i = 0; i < w.Combo2->count(); ++i) items << w.Combo2->itemText(i);
    EXPECT_EQ(items,
              (QStringList{"03 收据", "10 电子发票", "2 增值税普通发票", "东区收据", "A4收据", "不记录票据信息"}));
    EXPECT_EQ(w.Combo2->currentText(), c.chosen);
  }
  // A format named like a receipt type: the type, listed first, is the one chosen.
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称) VALUES ('D01', '10 电子发票')");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("10 电子发票\r\n");
  }
  frm合同中止结账处理 w;
  w.默认票据类型文件 = file;
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  ASSERT_EQ(w.Combo2->findText("10 电子发票", Qt::MatchExactly), 1);
  EXPECT_EQ(w.Combo2->itemText(5), "10 电子发票");
  EXPECT_EQ(w.Combo2->currentIndex(), 1);
}

// The workstation's default receipt type is read from the data folder, where
// the invoicing settings write it.
TEST_F(CloseoutWindow, TheDefaultReceiptTypeComesFromTheDataFolder) {
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('05', '收款收据', 0)");
  const QString file = settings::dataPath("ZPDYPJLX.INI");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("05 收款收据\r\n");
  }
  struct Remove {
    QString path;
    ~Remove() { QFile::remove(path); }
  } remove{file};
  frm合同中止结账处理 w;
  w.Form_Load();
  w.show();
  user::choose(w.Combo1, w.Combo1->itemText(0));
  EXPECT_EQ(w.Combo2->currentText(), "05 收款收据");
  EXPECT_EQ(w.Combo2->currentIndex(), 1);
}

// Ticking 不打印票据 lists the department's own books of every type, then the
// shared books of the chosen type only.
TEST_F(CloseoutWindow, TheBookListHoldsOwnBooksOfEveryTypeAndSharedBooksOfTheChosenOne) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('04', '收款收据', 0)");
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('05', '定额票', 1)");
  struct Book {
    const char* book;
    const char* type;
    const char* department;
  };
  const Book books[] = {{"OWN-03", "03", "D01"},
                        {"OWN-04", "04", "D01"},
                        {"OWN-05", "05", "D01"},
                        {"SH-03", "03", "D09"},
                        {"SH-04", "04", "D09"}};
  for (const Book& b : books) {
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {b.book, b.type});
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)",
            {QString("LY-") + b.book, b.department});
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES (?, ?)", {QString("LY-") + b.book, b.book});
  }
  db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES (' D09 ', 'D01')");
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  frm合同中止结账处理 w;
  w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
  w.Form_Load();
  w.Combo1->setCurrentIndex(0);
  const int type = w.Combo2->findText("03 收据");
  ASSERT_GE(type, 0);
  w.Combo2->setCurrentIndex(type);
  w.Check6->setChecked(true);
  QStringList listed;
  for (int i = 0; i < w.Combo5->count(); ++i) listed << w.Combo5->itemText(i);
  EXPECT_EQ(listed, (QStringList{"OWN-03 收据", "OWN-04 收款收据", "SH-03 收据"}));
}

// Choosing a book lists its free numbers, the first selected; a read of the
// numbers that fails shows its error and leaves the numbers listed before.
TEST_F(CloseoutWindow, AFailedReadOfTheFreeNumbersKeepsTheNumbersListed) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('SJ-1', '03')");
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY-1', 'D01')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY-1', 'SJ-1')");
  for (const char* no : {"0002", "0001"})
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('SJ-1', ?)", {QString(no)});
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  frm合同中止结账处理 w;
  w.resize(1400, 800);
  w.show();
  选第一份合同(w);
  user::choose(w.Combo2, "03 收据");
  user::click(w.Check6);
  user::choose(w.Combo5, "SJ-1");
  const auto numbers = [&w] {
    QStringList out;
    for (int i = 0; i < w.Combo8->count(); ++i) out << w.Combo8->itemText(i);
    return out;
  };
  ASSERT_EQ(numbers(), (QStringList{"0001", "0002"}));
  EXPECT_EQ(w.Combo8->currentText(), "0001");
  db.exec("DROP TABLE 票据");
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("");
    user::choose(w.Combo5, "SJ-1");
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_FALSE(boxes.calls()[0].text.isEmpty());
  }
  EXPECT_EQ(numbers(), (QStringList{"0001", "0002"}));
  EXPECT_EQ(w.Combo8->currentText(), "0001");
}

// The receipt is issued and collected on the day of the confirmation, also
// in a window opened the day before.
TEST_F(CloseoutWindow, TheReceiptTakesTheDayOfTheConfirmation) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('SJ-1', '03')");
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY-1', 'D01')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY-1', 'SJ-1')");
  const qint64 receipt = db.insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('SJ-1', '0001')", {}, "ID");
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  row("HT-1", "202301", true);
  row("HT-1", "202302", false);
  FixedClock clock(QDateTime(QDate(2023, 3, 20), QTime(23, 50)));
  frm合同中止结账处理 w;
  w.默认票据类型文件 = "/nonexistent/ZPDYPJLX.INI";
  w.resize(1400, 800);
  w.show();
  w.Form_Load();
  user::choose(w.Combo1, "01 ");
  user::clickNode(w.TreeView1, w.TreeView1->topLevelItem(0));
  user::choose(w.Combo2, "03 收据");
  user::choose(w.Combo3, "现金");
  user::click(w.Command1);
  ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "补收");
  user::click(w.Check6);
  user::choose(w.Combo5, "SJ-1");
  ASSERT_EQ(w.Combo8->currentText(), "0001");
  clock.set(QDateTime(QDate(2023, 3, 21), QTime(0, 10)));
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("结帐处理完成，请核对合同信息中对应的应收帐款信息！");
    user::click(w.Command3);
    EXPECT_TRUE(boxes.done());
  }
  Query q = db.query("SELECT 开票日期, 收款日期 FROM 票据 WHERE ID = ?", {receipt});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.date("开票日期"), QDate(2023, 3, 21));
  EXPECT_EQ(q.date("收款日期"), QDate(2023, 3, 21));
}

// A default receipt type that names no entry leaves the type list without
// a choice: that is not "不记录票据信息", so the receipt controls are offered,
// the confirmation asks for the receipt, and the receipt is recorded.
TEST_F(CloseoutWindow, NoReceiptTypeChosenStillRecordsTheReceipt) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('SJ-1', '03')");
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY-1', 'D01')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY-1', 'SJ-1')");
  const qint64 receipt = db.insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('SJ-1', '0001')", {}, "ID");
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  row("HT-1", "202301", true);
  row("HT-1", "202302", false);
  QTemporaryDir dir;
  const QString file = dir.filePath("ZPDYPJLX.INI");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("西区收据\r\n");
  }
  FixedClock clock(QDateTime(QDate(2023, 3, 20), QTime(10, 0)));
  frm合同中止结账处理 w;
  w.默认票据类型文件 = file;
  w.resize(1400, 800);
  w.show();
  w.Form_Load();
  user::choose(w.Combo1, "01 ");
  ASSERT_EQ(w.Combo2->currentIndex(), -1);
  user::clickNode(w.TreeView1, w.TreeView1->topLevelItem(0));
  user::choose(w.Combo3, "现金");
  user::click(w.Command1);
  ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "补收");
  const QString question = "一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？";
  {
    MsgBoxScript boxes;
    boxes.expect(question, vbYes);
    boxes.expect("请先打印票据！", vbOK, "系统提示");
    user::click(w.Command3);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 0);
  user::click(w.Check6);
  {
    MsgBoxScript boxes;
    boxes.expect(question, vbYes);
    boxes.expect("请选择票据簿！", vbOK, "系统提示");
    user::click(w.Command3);
    EXPECT_TRUE(boxes.done());
  }
  user::choose(w.Combo5, "SJ-1");
  ASSERT_EQ(w.Combo8->currentText(), "0001");
  {
    MsgBoxScript boxes;
    boxes.expect(question, vbYes);
    boxes.expect("结帐处理完成，请核对合同信息中对应的应收帐款信息！");
    user::click(w.Command3);
    EXPECT_TRUE(boxes.done());
  }
  Query q = db.query("SELECT 开票日期, 无需打印票据 FROM 票据 WHERE ID = ?", {receipt});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.date("开票日期"), QDate(2023, 3, 20));
  EXPECT_EQ(q.integer("无需打印票据"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '0001' AND ZJ_SKRQ IS NOT NULL"), 2);
}

// A failing read of the shared books keeps the department's own books
// listed and shows the error, its description and number, under the
// program's name.
TEST_F(CloseoutWindow, AFailingSharedBookReadKeepsTheOwnBooks) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('OWN-03', '03')");
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LY-1', 'D01')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY-1', 'OWN-03')");
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  frm合同中止结账处理 w;
  选第一份合同(w);
  w.Combo2->setCurrentIndex(w.Combo2->findText("03 收据"));
  db.exec("DROP TABLE 票据共用设置");
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("", vbOK, 程序名());
    w.Check6->setChecked(true);
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
    EXPECT_FALSE(boxes.calls()[0].text.isEmpty());
  }
  ASSERT_EQ(w.Combo5->count(), 1);
  EXPECT_EQ(w.Combo5->itemText(0), "OWN-03 收据");
  EXPECT_TRUE(w.Combo5->isEnabled());
}

// Choosing the office again after a confirmation empties the header, the
// lines and the bank boxes, and keeps 凭证打印 on the stored claim; a contract
// in approval keeps the bank boxes of the contract shown before, and one
// without a bank account empties the bank and the number; the segments to
// settle carry the ticked box.
TEST_F(CloseoutWindow, AnOfficeChoiceKeepsThePrintButtonsAndARefusedContractTheBankBoxes) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  row("HT-1", "202301", true);
  row("HT-1", "202302", true);
  row("HT-1", "202303", true);
  row("HT-1", "202304", true);
  contract("HT-2", "中止提交", "2023-02-15 00:00:00");
  t.db().exec("INSERT INTO 银行帐号 (对方单位, 开户银行, 银行帐号) VALUES ('晴廊贸易', '工商银行', '6222')");
  frm合同中止结账处理 w;
  选第一份合同(w);
  EXPECT_EQ(w.Text2[2]->text(), "6222");
  {
    MsgBoxScript boxes;
    boxes.expect("合同【HT-2】\n处于中止签报流转状态，不允许结账处理！");
    w.TreeView1_NodeClick(w.TreeView1->topLevelItem(1));
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.Text1[0]->text(), "");
  EXPECT_EQ(w.Text2[0]->text(), "晴廊贸易");
  EXPECT_EQ(w.Text2[2]->text(), "6222");
  EXPECT_EQ(w.TreeView1->topLevelItem(1)->background(0).color(), QColor(0, 192, 192));
  EXPECT_EQ(w.TreeView1->topLevelItem(0)->background(0).style(), Qt::NoBrush);

  // Without a bank account the bank and the number are emptied.
  t.db().exec("DELETE FROM 银行帐号");
  w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
  EXPECT_EQ(w.Text2[0]->text(), "晴廊贸易");
  EXPECT_EQ(w.Text2[1]->text(), "");
  EXPECT_EQ(w.Text2[2]->text(), "");
  w.Text2[1]->setText("工商银行");
  w.Text2[2]->setText("6222");
  EXPECT_FALSE(w.MSFlexGrid1->CellPicture(1, 7).isNull());
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 7), "");
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid4->Rows(), 2);
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expect("结帐处理完成，请核对合同信息中对应的应收帐款信息！");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  const QString claim = w.Picture2->property("Tag").toString();
  ASSERT_FALSE(claim.isEmpty());
  w.Combo1_Click();
  EXPECT_EQ(w.Text1[0]->text(), "");
  EXPECT_EQ(w.Text2[0]->text(), "");
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(w.MSFlexGrid2->Rows(), 1);
  // The voucher lines and the refund tab's mark stay until the next
  // contract click or 结账.
  EXPECT_EQ(w.MSFlexGrid4->Rows(), 2);
  EXPECT_FALSE(w.TabStrip1->tabIcon(1).isNull());
  EXPECT_FALSE(w.Command3->isEnabled());
  EXPECT_TRUE(w.Command8->isEnabled());
  EXPECT_EQ(w.Picture2->property("Tag").toString(), claim);
  // The receipt types are listed again: the first, with 不打印票据 cleared, offers 票据打印.
  EXPECT_EQ(w.Combo2->currentText(), "03 收据");
  EXPECT_TRUE(w.Command4->isEnabled());

  // 结账 with no segment listed clears them and computes nothing.
  w.Command1_Click();
  EXPECT_EQ(w.MSFlexGrid4->Rows(), 1);
  EXPECT_TRUE(w.TabStrip1->tabIcon(1).isNull());
  EXPECT_FALSE(w.Command3->isEnabled());
  EXPECT_TRUE(w.Command8->isEnabled());

  // A contract clicked next drops the claim from 凭证打印.
  {
    MsgBoxScript boxes;
    boxes.expect("合同【HT-2】\n处于中止签报流转状态，不允许结账处理！");
    w.TreeView1_NodeClick(w.TreeView1->topLevelItem(0));
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_FALSE(w.Command8->isEnabled());
  EXPECT_TRUE(w.Picture2->property("Tag").toString().isEmpty());
}

// The locator's hit runs the office choice for the office found, also when
// it is already chosen: a contract terminated meanwhile is listed.
TEST_F(CloseoutWindow, TheOfficeLocatorChoosesTheOfficeFoundAgain) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  frm合同中止结账处理 w;
  选第一份合同(w);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  contract("HT-2", "已中止", "2023-02-15 00:00:00");
  w.Text13->setText("晴廊");
  w.Command27_Click();
  EXPECT_EQ(w.Command27->text(), "下一个");
  EXPECT_EQ(w.TreeView1->topLevelItemCount(), 2);
}

// A refund claim is dated by the server's day: when it cannot be read the
// failure is shown and the confirmation stops with nothing written.
TEST_F(CloseoutWindow, AServerDateThatCannotBeReadStopsARefund) {
  contract("HT-1", "已中止", "2023-03-15 00:00:00");
  for (const char* month : {"202301", "202302", "202303", "202304"}) row("HT-1", month, true);
  frm合同中止结账处理 w;
  选第一份合同(w);
  w.Command1_Click();
  ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "退款");
  w.Text2[1]->setText("工商银行");
  w.Text2[2]->setText("6222");
  数据库连接 = Database();
  {
    MsgBoxScript boxes;
    boxes.expect("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYes);
    boxes.expectStartingWith("错误号：", vbOK, "提示");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls().size(), 2u);
  }
  数据库连接 = t.db();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 结账日期 IS NOT NULL"), 0);
  EXPECT_TRUE(w.Command3->isEnabled());
}
