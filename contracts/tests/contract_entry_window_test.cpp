// Entering contracts in the contract window as a clerk does: 新增, the
// customer and unit panels, units picked on the unit map, the lease term,
// 确定 with its refusals, changes and deletes of drafts, the clause template.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>

#include "tests/support/books_check.h"
#include "contracts/contract_entry.h"
#include "contracts/contract_window.h"
#include "contracts/contracts.h"
#include "contracts/tests/contract_fixture.h"
#include "property/property.h"
#include "property/tests/window_checks.h"
#include "property/unit_list_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

// Drives the contract entry window through its real widgets and checks the grids, the boxes and
// the database rows that result. Each test starts from the customers and numbering row that SetUp
// inserts, opens the window through the registry, and keeps the pointer in w. The window belongs
// to the registry, so w must not be used after TearDown has closed the windows. Message boxes are
// scripted before the click that raises them, and done() afterwards shows that the scripted ones
// came up.
class ContractEntryWindow : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    Database& db = t.db();
    // The automatic number checked below, HTX-000001, begins with this Character and Value joined,
    // so changing either breaks those expectations.
    db.exec("INSERT INTO Temp_Type (TypeName, Character, Value) VALUES ('租赁合同', 'HT', 'X')");
    // K2 and K10 tell text order from numeric order, because K10 sorts first as text. K3 sits in
    // office 02 and must stay out of a picker opened for office 01.
    for (auto [code, name, office] : {std::tuple{"K2", "晴廊贸易", "01"}, std::tuple{"K10", "三元科技", "01"},
                                      std::tuple{"K3", "广场餐饮", "02"}})
      db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, 区域) VALUES (?, ?, ?)",
              {QString(code), QString::fromUtf8(name), QString(office)});
    // A template left on disk would be loaded by the next 新增, and the tests that expect an empty
    // clause box would fail.
    QFile::remove(settings::dataPath("主要条款.TXT"));
    WindowRegistry& r = windowRegistry();
    // Registration is skipped when the name is already known, so SetUp can run for many tests in
    // one process.
    if (!r.has("Frm合同信息")) contracts::register_windows(r);
    if (!r.has("frm房源一览表")) property::register_windows(r);
  }
  void TearDown() override {
    // The windows go first, while the database that the base fixture looks after is still there.
    // The unit pick receiver is emptied next, so that no handler from a closed window is left for
    // a later test.
    windowRegistry().closeAll();
    property::设置房源选择接收者({});
    QFile::remove(settings::dataPath("主要条款.TXT"));
    ContractFixture::TearDown();
  }
  void open() {
    w = dynamic_cast<Frm合同信息*>(windowRegistry().open("Frm合同信息"));
    ASSERT_NE(w, nullptr);
    w->resize(1280, 800);
    QApplication::processEvents();
    // Both choices matter to the tests: the office decides which customers the picker lists, and a
    // draft made with contract() is found in the tree under the 新合同 choice.
    w->Combo1->setCurrentIndex(0);  // 01 晴廊中心
    w->Option2[2]->setChecked(true);  // 新合同
  }
  // 新增, then a complete new contract with units A101 and A102 in the list.
  void fillNew(bool automatic) {
    // Command1 toggles between 新增 and 取消, so this helper must start with no entry under way;
    // otherwise the click would cancel instead. It stops short of Command2, which lets a caller
    // spoil one field before saving.
    w->Command1->click();
    w->Check1->setChecked(automatic);
    if (!automatic) w->Text1[1]->setText("HT-手工-9");
    // The outer blanks are deliberate: they show whether a save got as far as trimming the name.
    w->Text1[0]->setText("  商铺租赁合同  ");
    w->Text1[6]->setText("2024-01-01");
    w->Text1[7]->setText("2024-12-31");
    w->Text1[5]->setText("120000");
    chooseCustomer("K2");
    w->追加选定单元({{"晴廊路88号A座", "101", int(室A101), Money::parse("30.5").value()},
                   {"晴廊路88号A座", "102", int(室A102), Money::parse("42").value()}});
    // Command5 opens the unit panel. Command22 then carries the listed units into the contract,
    // which fills the unit text in Text1[3] and the summed area in Text1[4], here 30.5 + 42.
    w->Command5->click();
    w->Command22->click();
  }
  // Opens the picker, looks the number up in column 1 from row 1 down (row 0 holds the headings),
  // selects the row and confirms with Command24. Setting the row does not stand in for a click, so
  // the click handler is called as well. An unlisted number fails the test.
  void chooseCustomer(const QString& code) {
    w->Command16->click();
    for (int r = 1; r < w->MSFlexGrid3->Rows(); ++r)
      if (w->MSFlexGrid3->TextMatrix(r, 1) == code) {
        w->MSFlexGrid3->setRow(r);
        w->MSFlexGrid3_Click();
        w->Command24->click();
        return;
      }
    FAIL() << "customer not listed: " << code.toStdString();
  }
  // Returns one column from top to bottom without the heading row, so a grid holding only headings
  // gives an empty list.
  QStringList column(FlexGrid* g, int c) const {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
    return out;
  }
  QStringList nodes() const { return 列出的合同(*w); }
  // The fatal assertion leaves only this helper; the calling test goes on to its next statement.
  void pick(const QString& number) { ASSERT_TRUE(点选合同(*w, number)) << "not listed: " << number.toStdString(); }

  Frm合同信息* w = nullptr;
};

// Follows one contract from 新增 to the stored row. The steps build on each other: customer, dates
// and units are filled in turn, and the save at the end is checked in the window first and then in
// the database.
TEST_F(ContractEntryWindow, ANewContractIsEnteredNumberedAndShown) {
  // Must be saved before 新增 is clicked, since that click fills the clause box from the template.
  ASSERT_TRUE(保存条款模板("第一条 租期\n第二条 租金"));
  open();
  w->Command1->click();
  EXPECT_EQ(w->Command1->text(), "取消");
  EXPECT_TRUE(w->Picture3->isEnabled());
  EXPECT_EQ(w->Text1[1]->text(), "<请输入合同编号>");
  EXPECT_FALSE(w->Text1[1]->isReadOnly());
  EXPECT_EQ(w->Text1_8->toPlainText(), "第一条 租期\n第二条 租金");
  for (QPushButton* b : {w->Command2, w->Command5, w->Command16}) EXPECT_TRUE(b->isEnabled());
  // A contract not yet saved has nothing to delete, so only saving and the two panels are on
  // offer.
  EXPECT_FALSE(w->Command3->isEnabled());
  w->Check1->setChecked(true);
  EXPECT_EQ(w->Text1[1]->text(), "<保存时自动生成编号>");
  EXPECT_TRUE(w->Text1[1]->isReadOnly());

  // The customers of the office, by number and by name.
  w->Command16->click();
  EXPECT_TRUE(w->Picture9->isVisibleTo(w));
  // K10 comes before K2 because the numbers compare as text, and K3 is missing because it belongs
  // to the other office.
  EXPECT_EQ(column(w->MSFlexGrid3, 1), QStringList({"K10", "K2"}));
  w->Option1[1]->setChecked(true);
  EXPECT_EQ(column(w->MSFlexGrid3, 2), QStringList({"三元科技", "晴廊贸易"}));
  // The row numbers are given after sorting, so they run 1, 2 whichever order is chosen.
  EXPECT_EQ(column(w->MSFlexGrid3, 0), QStringList({"1", "2"}));
  w->Option1[0]->setChecked(true);
  EXPECT_EQ(column(w->MSFlexGrid3, 1), QStringList({"K10", "K2"}));
  // A name typed without a pick is not found.
  w->Text2->setText("晴廊贸易");
  MsgBoxScript boxes;
  boxes.expect("未找到您所选择的客户，请核对输入或选择的客户名称是否正确!");
  // The typed name does match K2, yet it is refused: the confirmation depends on a picked row, and
  // the panel stays open for another try.
  w->Command24->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture9->isVisibleTo(w));
  w->Command25->click();
  chooseCustomer("K2");
  EXPECT_EQ(w->Text1[2]->text(), "晴廊贸易");
  // The box shows the name while the tag keeps the customer number, which is the value stored in
  // 客户编号 below.
  EXPECT_EQ(w->Text1_2_Tag, "K2");
  EXPECT_FALSE(w->Picture9->isVisibleTo(w));

  // The lease term and its day count.
  w->Text1[0]->setText(" 商铺\r\n租赁合同 ");
  // With only one of the two dates filled in, the label leaves the count blank.
  w->Text1[6]->setText("2024-01-01");
  EXPECT_EQ(w->Label1[17]->text(), "共承租  天");
  w->Text1[7]->setText("2024-12-31");
  // Both end days count: 2024-01-01 to 2024-12-31 is 365 days apart, plus one gives 366, 2024
  // being a leap year.
  EXPECT_EQ(w->Label1[17]->text(), "共承租 366 天");
  w->Text1[7]->setText("2024-12-");  // being typed: the label keeps its text
  EXPECT_EQ(w->Label1[17]->text(), "共承租 366 天");
  w->Text1[7]->setText("2024-12-30");
  EXPECT_EQ(w->Label1[17]->text(), "共承租 365 天");

  w->追加选定单元({{"晴廊路88号A座", "101", int(室A101), Money::parse("30.5").value()},
                 {"晴廊路90号", "101", int(室B101), Money::parse("25").value()}});
  w->Command5->click();
  EXPECT_EQ(column(w->MSFlexGrid2, 0), QStringList({"1", "2"}));
  // Column 5 is empty for a unit that is not stored yet and filled once the contract is saved,
  // which is how the two kinds of row can be told apart.
  EXPECT_EQ(column(w->MSFlexGrid2, 5), QStringList({"", ""}));
  w->Command22->click();
  // Both units are numbered 101, so the text puts the address in front of each. The area is the
  // plain sum, 30.5 + 25 = 55.5.
  EXPECT_EQ(w->Text1[3]->text(), "[晴廊路88号A座]101，[晴廊路90号]101");
  EXPECT_EQ(w->Text1[4]->text(), "55.5");

  w->Command2->click();
  const QString number = "HTX-000001";
  EXPECT_EQ(w->Command1->text(), "新增");
  EXPECT_EQ(w->Text1[1]->text(), number);
  // The typed name had a line break inside and blanks around it; saving removes both and shows the
  // stored form.
  EXPECT_EQ(w->Text1[0]->text(), "商铺租赁合同");
  ASSERT_NE(w->TreeView1->currentItem(), nullptr);
  EXPECT_EQ(w->TreeView1->currentItem()->text(0), number + " 晴廊贸易");
  // The display reloaded it from the database: a draft to change or delete.
  EXPECT_EQ(w->Label1[18]->text(), "未提交");
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_EQ(column(w->MSFlexGrid2, 4), QStringList({QString::number(室A101), QString::number(室B101)}));
  EXPECT_FALSE(w->MSFlexGrid2->TextMatrix(1, 5).isEmpty());
  Query q = t.db().query("SELECT * FROM 合同信息 WHERE 合同编号 = ?", {number});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("合同名称"), "商铺租赁合同");
  EXPECT_EQ(q.text("客户编号"), "K2");
  EXPECT_EQ(q.text("区域代号"), "01");
  EXPECT_EQ(q.text("主要条款"), "第一条 租期\n第二条 租金");
  // The amount and signer boxes were never filled, and they are stored as NULL rather than as zero
  // or empty text.
  EXPECT_TRUE(q.isNull("合同金额"));
  EXPECT_TRUE(q.isNull("签约人"));
  EXPECT_EQ(q.date("终止日期"), QDate(2024, 12, 30));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {q.integer("ID")}), 2);
}

TEST_F(ContractEntryWindow, TheCustomerListKeepsItsColumnWidthsForLongNames) {
  t.db().exec("INSERT INTO 客户信息 (客户编号, 客户名称, 区域) VALUES ('K20000000000000000001', ?, '01')",
              {QString::fromUtf8("晴廊国际商业管理与物业服务集团有限公司深圳南山分公司第二营业部")});
  open();
  w->Command1->click();
  // The widths are taken before the picker is filled, so they are the layout's own and not the
  // result of any listed text.
  std::vector<int> widths;
  for (int c = 0; c < w->MSFlexGrid3->Cols(); ++c) widths.push_back(w->MSFlexGrid3->ColWidth(c));
  w->Command16->click();
  ASSERT_EQ(column(w->MSFlexGrid3, 1), QStringList({"K10", "K2", "K20000000000000000001"}));
  // Neither the long number nor the long name widens its column.
  for (int c = 0; c < w->MSFlexGrid3->Cols(); ++c) EXPECT_EQ(w->MSFlexGrid3->ColWidth(c), widths[size_t(c)]) << c;
  EXPECT_EQ(w->MSFlexGrid3->ColWidth(3), 0);
  const QFontMetrics fm(w->MSFlexGrid3->font());
  // Column widths are in twips and text widths in pixels, hence the division. This check proves
  // that the name in row 3 really is wider than its column; without it the unchanged widths would
  // show nothing.
  EXPECT_LT(w->MSFlexGrid3->ColWidth(2) / FlexGrid::kTwipsPerPixel,
            fm.horizontalAdvance(w->MSFlexGrid3->TextMatrix(3, 2)));
}

TEST_F(ContractEntryWindow, SaveRefusalsNameWhatIsMissing) {
  // This contract holds both the number HT-手工-9 and unit A103, which the last two cases run into.
  // It is also the single row that the counts below expect after each refusal.
  contract("HT-手工-9", 审批中, {室A103});
  open();
  // One refusal: spoil damages a single field of an otherwise complete entry, and message and
  // title say which box must appear. The name member defaults to the untrimmed text, because most
  // refusals come before the save trims it; the amount and area number cases come later and expect
  // the trimmed name.
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* message;
    const char* title;  // "" for the application's title
    const char* name = "  商铺租赁合同  ";  // the name box after the refusal
  } cases[] = {
      {"name", [&] { w->Text1[0]->setText("  "); }, "合同名称不能为空，请填写合同名称！", "系统提示", "  "},
      {"number", [&] { w->Text1[1]->setText("<请输入合同编号>"); }, "请输入合同编号", ""},
      {"number of blanks", [&] { w->Text1[1]->setText("   "); }, "请输入合同编号", ""},
      {"customer", [&] { w->Text1[2]->clear(); }, "请选择客户！", "系统提示"},
      {"units", [&] { w->Text1[3]->clear(); }, "请选择承租单元！", "系统提示"},
      {"area", [&] { w->Text1[4]->clear(); }, "承租面积不能为空，请确认单元面积！", "系统提示"},
      {"start", [&] { w->Text1[6]->setText("2024-02-30"); }, "请输入正确合同的起止日期！", "系统提示"},
      {"end", [&] { w->Text1[7]->clear(); }, "请输入正确合同的起止日期！", "系统提示"},
      // Refused where the row would be written: the name is trimmed by then.
      {"amount", [&] { w->Text1[5]->setText("-"); }, "合同金额不是有效的金额，请核对！", "系统提示", "商铺租赁合同"},
      {"area not a number", [&] { w->Text1[4]->setText("30.5平方米"); }, "租赁面积不是有效的数值，请核对！", "系统提示",
       "商铺租赁合同"},
      {"unit list", [&] { w->MSFlexGrid2->setRows(1); }, "未选择合同对应的单元信息，请选择对应单元！", "系统提示"},
      {"typed number taken", [&] { w->Text1[1]->setText("HT-手工-9"); },
       "HT-手工-9编号的合同已经存在，请输入其他的合同编号", ""},
      {"unit let", [&] { w->追加选定单元({{"晴廊路88号A座", "103", int(室A103), Money()}}); },
       "您所选择的租赁单元中存在已经被租赁掉的单元，请核对！\r\n"
       "您重新进入房源选择，重新选择后再按确定按钮保存", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fillNew(false);
    // Replaces the number typed by fillNew, which is already taken. Left alone it could bring up
    // the duplicate refusal in cases that test something later in the save.
    w->Text1[1]->setText("HT-手工-10");
    c.spoil();
    MsgBoxScript boxes;
    // An empty title has '\0' as its first character, so the test on *c.title selects the
    // application's title.
    boxes.expect(QString::fromUtf8(c.message), vbOK, *c.title ? QString::fromUtf8(c.title) : msgbox::applicationTitle());
    w->Command2->click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w->Text1[0]->text(), QString::fromUtf8(c.name));
    EXPECT_EQ(w->Command1->text(), "取消");
    // The counts stay at the one contract and one unit made at the start, so a refused save leaves
    // no partial rows behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 1);
    // Cancelling brings the window back to 新增, which the next round's fillNew relies on.
    w->Command1->click();  // 取消
    EXPECT_EQ(w->Command1->text(), "新增");
    EXPECT_FALSE(w->Picture3->isEnabled());
  }
  // No lease type: also refused.
  t.db().exec("UPDATE 合同类型 SET 合同类型 = '旧租赁合同' WHERE 合同类型编号 = '01'");
  // With the type renamed, no row is called 租赁合同 any more, so even a complete entry cannot be
  // saved.
  fillNew(true);
  MsgBoxScript boxes;
  boxes.expect("合同类型设置中尚未设置“租赁合同”，无法新增合同！", vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 1);
}

TEST_F(ContractEntryWindow, UnitsArePickedOnTheUnitMapAndHandedOver) {
  Database& db = t.db();
  // The map shows units on floors with a letting state.
  for (qint64 u : {室A101, 室A102, 室A103, 室B101}) {
    db.exec("UPDATE 室表 SET 层次 = '1' WHERE S_ID = ?", {u});
    // The letting state is dated thirty days back, so it already applies on the start date of
    // today entered further down.
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, '可出租')",
            {u, day(Clock::today().addDays(-30))});
  }
  const qint64 id = contract("H01", 未提交, {室A101});
  open();
  pick("H01");
  w->Command5->click();
  // An unsaved row from an earlier pick goes before the map opens.
  w->追加选定单元({{"晴廊路90号", "101", int(室B101), Money::parse("25").value()}});
  // The heading row, the saved unit A101 and the unsaved B101 make three rows; the click on
  // Command21 must take away only the last.
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  w->Text1[6]->setText(Clock::today().toString("yyyy-MM-dd"));
  w->Command21->click();
  EXPECT_EQ(column(w->MSFlexGrid2, 2), QStringList{"101"});
  // The guarded pointer becomes null if closing destroys the map, so the later check can accept
  // either a deleted or a hidden window.
  QPointer<frm房源一览表> map = dynamic_cast<frm房源一览表*>(windowRegistry().instance("frm房源一览表"));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Combo1->currentText(), "01 晴廊中心");
  EXPECT_EQ(map->Command1->text(), "取消房源选择");
  EXPECT_TRUE(map->Command2->isEnabled());
  QApplication::processEvents();
  // 103 is clicked before 102 on purpose: the list must take the units over in the order they were
  // picked, not by room number.
  for (const QString room : {"103", "102"}) {
    bool found = false;
    for (int r = 0; r < map->MSFlexGrid1->Rows() && !found; ++r)
      for (int c = 0; c < map->MSFlexGrid1->Cols() && !found; ++c)
        if (map->MSFlexGrid1->TextMatrix(r, c) == room && r >= map->MSFlexGrid1->FixedRows()) {
          // Fixed rows were skipped above, so a heading with the same text is never taken for a
          // unit. The row and column must be set first, because the click handler works on the
          // current cell.
          map->MSFlexGrid1->setRow(r);
          map->MSFlexGrid1->setCol(c);
          map->MSFlexGrid1_Click();
          found = true;
        }
    ASSERT_TRUE(found) << room.toStdString();
  }
  map->Command2_Click();
  QApplication::processEvents();
  EXPECT_TRUE(!map || !map->isVisible());
  EXPECT_EQ(column(w->MSFlexGrid2, 0), QStringList({"1", "2", "3"}));
  EXPECT_EQ(column(w->MSFlexGrid2, 2), QStringList({"101", "103", "102"}));
  // mid(1) leaves out the saved A101, so these checks cover only the two units handed over.
  EXPECT_EQ(column(w->MSFlexGrid2, 3).mid(1), QStringList({"0", "42"}));
  EXPECT_EQ(column(w->MSFlexGrid2, 4).mid(1), QStringList({QString::number(室A103), QString::number(室A102)}));
  EXPECT_EQ(column(w->MSFlexGrid2, 5).mid(1), QStringList({"", ""}));
  EXPECT_EQ(w->MSFlexGrid2->Row(), 3);  // the last unit handed over is the current row
  // The draft keeps its new units when saved.
  w->Command22->click();
  w->Command2->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 3);
  // Units at one address share a single bracketed prefix, and their order is that of the list:
  // 101, 103, 102.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE ID = ? AND 座落 = '[晴廊路88号A座]101，103，102'", {id}), 1);
}

TEST_F(ContractEntryWindow, UnitPickDropsTheUnsavedRowsAndLeavesDeleteUnitAsItWas) {
  contract("H01", 未提交, {室A101, 室A102});
  open();
  pick("H01");
  user::click(w->Command5);
  w->追加选定单元({{"晴廊路90号", "101", int(室B101), Money::parse("25").value()}});
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  // Row 3 is the unsaved unit. Selecting it enables Command23, and the check at the end shows that
  // the button stays enabled although this row has been dropped.
  user::clickCell(w->MSFlexGrid2, 3, 2);
  ASSERT_TRUE(w->Command23->isEnabled());
  w->Text1[6]->setText(Clock::today().toString("yyyy-MM-dd"));
  user::click(w->Command21);
  // Only the unsaved row went; the saved rows and 删除单元 stay as they were.
  EXPECT_EQ(column(w->MSFlexGrid2, 0), QStringList({"1", "2"}));
  EXPECT_EQ(column(w->MSFlexGrid2, 2), QStringList({"101", "102"}));
  EXPECT_TRUE(w->Command23->isEnabled());
}

TEST_F(ContractEntryWindow, SavedUnitRowsOfADraftAreDeletedAtOnce) {
  const qint64 id = contract("H01", 未提交, {室A101, 室A102});
  open();
  pick("H01");
  w->Command5->click();
  w->追加选定单元({{"晴廊路90号", "101", int(室B101), Money::parse("25").value()}});
  EXPECT_FALSE(w->Command23->isEnabled());
  // An unsaved row: asked, then nothing changes.
  w->MSFlexGrid2->setRow(3);
  // The click handler is what enables Command23, so it is called after the row is set.
  w->MSFlexGrid2_Click();
  EXPECT_TRUE(w->Command23->isEnabled());
  MsgBoxScript boxes;
  boxes.expect("确定要删除该单元吗？", vbYes);
  w->Command23->click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 4);
  // A saved row: No keeps it, Yes deletes it at once.
  w->MSFlexGrid2->setRow(1);
  w->MSFlexGrid2_Click();
  boxes.expect("确定要删除该单元吗？", vbNo);
  w->Command23->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 2);
  boxes.expect("确定要删除该单元吗？", vbYes);
  w->Command23->click();
  EXPECT_TRUE(boxes.done());
  // The row is gone from the database without a click on Command2: deleting a saved unit does not
  // wait for the contract to be saved.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ? AND 单元ID = ?", {id, 室A101}), 0);
  EXPECT_EQ(column(w->MSFlexGrid2, 0), QStringList({"1", "2"}));
  // The remaining 101 is B101 at 晴廊路90号, the unsaved row; A101 at the other address is the one
  // deleted.
  EXPECT_EQ(column(w->MSFlexGrid2, 2), QStringList({"102", "101"}));
  EXPECT_FALSE(w->Command23->isEnabled());
}

// A unit row that another workstation took off the draft meanwhile leaves
// the list as a deleted one does: no message, the rest renumbered.
TEST_F(ContractEntryWindow, AUnitRowDeletedElsewhereLeavesTheList) {
  const qint64 id = contract("H01", 未提交, {室A101, 室A102});
  open();
  pick("H01");
  user::click(w->Command5);
  // A second connection plays the other workstation, so the window's own list still shows the unit
  // when the row disappears.
  Database other = t.openSecond();
  other.exec("DELETE FROM 合同单元信息 WHERE 合同ID = ? AND 单元ID = ?", {id, 室A101});
  user::clickCell(w->MSFlexGrid2, 1, 2);
  ASSERT_TRUE(w->Command23->isEnabled());
  MsgBoxScript boxes;
  boxes.expect("确定要删除该单元吗？", vbYes);
  user::click(w->Command23);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(column(w->MSFlexGrid2, 0), QStringList({"1"}));
  EXPECT_EQ(column(w->MSFlexGrid2, 2), QStringList({"102"}));
  EXPECT_FALSE(w->Command23->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 1);
}

TEST_F(ContractEntryWindow, DraftsAreChangedAndDeleted) {
  contract("H01", 未提交, {室A101});
  contract("H02", 未提交, {室A102});
  // A charge standard for H02 is what blocks its deletion at the end; H01 has none and can go.
  t.db().exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号) VALUES ('H02', '01')");
  open();
  ASSERT_EQ(nodes(), QStringList({"H01 租户H01", "H02 租户H02"}));
  pick("H01");
  w->Text1[9]->setText("李雷");
  w->Text1[0]->setText("改过的名称");
  w->Command2->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H01' AND 对方签约人 = '李雷' AND 合同名称 = '改过的名称'"), 1);
  // A change does not write the number box: blanks typed there are no refusal.
  w->Text1[1]->setText("   ");
  w->Text1[9]->setText("韩梅");
  w->Command2->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H01' AND 对方签约人 = '韩梅'"), 1);
  // Picking the contract again reloads the number box, which still holds the typed blanks.
  pick("H01");

  MsgBoxScript boxes;
  boxes.expect("确定要删除合同编号为 H01 的合同信息吗？", vbNo);
  w->Command3->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H01'"), 1);
  // Two boxes follow one click, so both are scripted beforehand in the order they appear.
  boxes.expect("确定要删除合同编号为 H01 的合同信息吗？", vbYes);
  boxes.expect("删除操作完成！", vbOK, msgbox::applicationTitle());
  w->Command3->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H01'"), 0);
  // The contract's unit rows go together with it, which leaves A101 free of any contract.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 单元ID = ?", {室A101}), 0);
  EXPECT_EQ(nodes(), QStringList{"H02 租户H02"});

  pick("H02");
  // A number typed over the loaded one does not change which contract the
  // delete asks about and checks.
  w->Text1[1]->setText("H09");
  boxes.expect("确定要删除合同编号为 H02 的合同信息吗？", vbYes);
  boxes.expect("已设置合同对应的收费标准。如需删除合同信息，请先删除对应的收费标准和应收帐款！", vbOK, "提醒！");
  w->Command3->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H02'"), 1);
}

// The window still shows a draft, with its buttons enabled, after the status has changed in the
// database. Change, delete and unit delete must therefore each check the stored status when they
// run, and each refuses with its own message.
TEST_F(ContractEntryWindow, ADraftSubmittedElsewhereIsNeitherChangedNorDeleted) {
  const qint64 id = contract("H01", 未提交, {室A101});
  open();
  pick("H01");
  ASSERT_TRUE(w->Command2->isEnabled());
  // Another workstation submits it while it is shown here.
  Database other = t.openSecond();
  other.exec("UPDATE 合同信息 SET 合同状态 = '审批中', 提交日期 = ? WHERE ID = ?", {day(Clock::today()), id});
  w->Text1[0]->setText("改过的名称");
  MsgBoxScript boxes;
  boxes.expect("该合同已提交、中止、作废或已被删除，不能再修改！", vbOK, "系统提示");
  w->Command2->click();
  boxes.expect("确定要删除合同编号为 H01 的合同信息吗？", vbYes);
  boxes.expect("该合同已提交、中止、作废或已被删除，不能删除！", vbOK, "系统提示");
  w->Command3->click();
  w->Command5->click();
  w->MSFlexGrid2->setRow(1);
  w->MSFlexGrid2_Click();
  boxes.expect("确定要删除该单元吗？", vbYes);
  boxes.expect("该合同已提交、中止、作废或已被删除，不能删除该单元！", vbOK, "系统提示");
  w->Command23->click();
  EXPECT_TRUE(boxes.done());
  // The name is still the one the fixture gave it, so the refused change wrote nothing.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE ID = ? AND 合同名称 = '房屋租赁合同'", {id}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ?", {id}), 1);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(ContractEntryWindow, TheCalendarFillsTheLeaseDates) {
  open();
  w->Command1->click();
  w->Text1[6]->setFocus();
  w->Command13->click();
  EXPECT_TRUE(w->MonthView1->isVisibleTo(w));
  // The tag holds the index of the Text1 box the calendar fills: 6 for the start date, 7 for the
  // end date.
  EXPECT_EQ(w->MonthView1_Tag, 6);
  // A single click picks nothing; a double click (activation) fills the box.
  w->MonthView1->clicked(QDate(2024, 3, 5));
  EXPECT_EQ(w->Text1[6]->text(), "");
  w->MonthView1->activated(QDate(2024, 3, 5));
  EXPECT_EQ(w->Text1[6]->text(), "2024-03-05");
  EXPECT_FALSE(w->MonthView1->isVisibleTo(w));
  w->Command14->click();
  EXPECT_EQ(w->MonthView1_Tag, 7);
  w->MonthView1->activated(QDate(2025, 3, 4));
  EXPECT_EQ(w->Text1[7]->text(), "2025-03-04");
  // 2024-03-05 to 2025-03-04 is 364 days apart, plus one for counting both ends. Dates set from
  // the calendar update the label just as typed ones do.
  EXPECT_EQ(w->Label1[17]->text(), "共承租 365 天");
  // The second click on a date button hides the calendar again.
  w->Command13->click();
  w->Command13->click();
  EXPECT_FALSE(w->MonthView1->isVisibleTo(w));
}

TEST_F(ContractEntryWindow, TheClauseTemplateIsKeptOnlyWhenConfirmed) {
  open();
  w->Command1->click();
  // Empty because SetUp removed the template file.
  EXPECT_EQ(w->Text1_8->toPlainText(), "");
  w->Text1_8->setPlainText("一、押金\n二、物业费");
  MsgBoxScript boxes;
  boxes.expect("确认要把当前的主要条款内容保存为模块？", vbNo, "系统提示");
  w->Command17->click();
  EXPECT_FALSE(QFile::exists(settings::dataPath("主要条款.TXT")));
  boxes.expect("确认要把当前的主要条款内容保存为模块？", vbYes, "系统提示");
  w->Command17->click();
  EXPECT_TRUE(boxes.done());
  // Cancelling and starting again shows that the text comes back from the saved template for a new
  // contract.
  w->Command1->click();  // 取消
  w->Command1->click();  // 新增 again
  EXPECT_EQ(w->Text1_8->toPlainText(), "一、押金\n二、物业费");
}

// A number made for a save that the unit check then stops stays in its box;
// nothing is written, and the next save makes the number again.
TEST_F(ContractEntryWindow, AMadeNumberStaysShownWhenTheUnitCheckStopsTheSave) {
  contract("HT-手工-9", 审批中, {室A103});
  open();
  fillNew(true);
  // Adds a third unit, which the contract made above already holds; this alone stops the save.
  w->追加选定单元({{"晴廊路88号A座", "103", int(室A103), Money()}});
  MsgBoxScript boxes;
  boxes.expect(
      "您所选择的租赁单元中存在已经被租赁掉的单元，请核对！\r\n"
      "您重新进入房源选择，重新选择后再按确定按钮保存",
      vbOK, msgbox::applicationTitle());
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Text1[1]->text(), "HTX-000001");
  EXPECT_TRUE(w->Text1[1]->isReadOnly());
  EXPECT_EQ(w->Command1->text(), "取消");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息"), 1);
}

TEST_F(ContractEntryWindow, NumberingBoxFollowsTheTickOnlyForANewContract) {
  contract("H01", 未提交, {室A101});
  open();
  pick("H01");
  // The tick must leave a loaded contract's number alone. It is taken off again so that ticking it
  // after 新增 is a real change.
  w->Check1->setChecked(true);
  EXPECT_EQ(w->Text1[1]->text(), "H01");
  w->Check1->setChecked(false);
  w->Command1->click();
  w->Check1->setChecked(true);
  EXPECT_EQ(w->Text1[1]->text(), "<保存时自动生成编号>");
  w->Check1->setChecked(false);
  // Taking the tick off leaves the box empty; the hint <请输入合同编号> shown by 新增 does not return.
  EXPECT_EQ(w->Text1[1]->text(), "");
  EXPECT_FALSE(w->Text1[1]->isReadOnly());
}

TEST_F(ContractEntryWindow, PanelsOfANewContractShowEveryCaption) {
  open();
  fillNew(true);
  // The null entry stands for the window as fillNew leaves it; the next two rounds open the unit
  // panel and then the customer panel.
  for (QWidget* panel : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(w->Command5),
                         static_cast<QWidget*>(w->Command16)}) {
    if (panel) static_cast<QPushButton*>(panel)->click();
    QApplication::processEvents();
    EXPECT_EQ(window_checks::clippedCaptions(w), "");
    for (QWidget* p : {static_cast<QWidget*>(w->Picture8), static_cast<QWidget*>(w->Picture9)})
      if (p->isVisible()) {
        // geometry() is measured in the parent's coordinates, so this checks that an open panel
        // lies wholly inside Picture3.
        EXPECT_TRUE(w->Picture3->rect().contains(p->geometry())) << p->objectName().toStdString();
      }
  }
  saveScreenshot(w, "contract_entry");
}

// The picker lists by 客户编号 as the database orders it, not by the length
// of the number first (the customer window's own order), and by 客户名称.
TEST_F(ContractEntryWindow, ThePanelResetEmptiesTheChosenCustomerOfThePicker) {
  open();
  w->Command1->click();
  chooseCustomer("K2");
  // Makes sure there is a name to clear, so the emptiness checked after 取消 means something.
  ASSERT_FALSE(w->Text2->text().isEmpty());
  ASSERT_EQ(w->Text1[2]->text(), w->Text2->text());
  w->Command1->click();  // 取消
  EXPECT_TRUE(w->Text2->text().isEmpty());
  EXPECT_TRUE(w->Text1[2]->text().isEmpty());
  // Confirmed without a new pick, the emptied box names no customer.
  w->Command1->click();
  w->Command16->click();
  MsgBoxScript boxes;
  boxes.expect("未找到您所选择的客户，请核对输入或选择的客户名称是否正确!");
  w->Command24->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Text1[2]->text().isEmpty());
}

TEST_F(ContractEntryWindow, CustomerPickerOrdersByNumberOrByName) {
  for (auto [code, name] : {std::pair{"SY0001", "乙方物业"}, std::pair{"KH2026-T01", "甲方商贸"},
                            std::pair{"KH2022-000806", "丙方餐饮"}})
    t.db().exec("INSERT INTO 客户信息 (客户编号, 客户名称, 区域) VALUES (?, ?, '01')", {QString(code), QString::fromUtf8(name)});
  // A customer without a name must still be listed. It shows as empty text and sorts first by
  // name.
  t.db().exec("INSERT INTO 客户信息 (客户编号, 客户名称, 区域) VALUES ('KH0001', NULL, '01')");
  open();
  w->Command1->click();
  w->Command16->click();
  ASSERT_TRUE(w->Picture9->isVisibleTo(w));
  EXPECT_TRUE(w->Option1[0]->isChecked());
  // Text order again: digits come before letters, so K10 and K2 precede the KH numbers, and 2022
  // precedes 2026 although that number is longer.
  const QStringList byNumber = {"K10", "K2", "KH0001", "KH2022-000806", "KH2026-T01", "SY0001"};
  EXPECT_EQ(column(w->MSFlexGrid3, 1), byNumber);
  EXPECT_EQ(column(w->MSFlexGrid3, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
  w->Option1[1]->click();
  // by the names' characters; the customer without a name first
  EXPECT_EQ(column(w->MSFlexGrid3, 2), QStringList({"", "三元科技", "丙方餐饮", "乙方物业", "晴廊贸易", "甲方商贸"}));
  // The numbers move with their names, so whole rows are sorted and not just the name column.
  EXPECT_EQ(column(w->MSFlexGrid3, 1), QStringList({"KH0001", "K10", "KH2022-000806", "SY0001", "K2", "KH2026-T01"}));
  w->Option1[0]->click();
  EXPECT_EQ(column(w->MSFlexGrid3, 1), byNumber);
}

}  // namespace

TEST_F(ContractEntryWindow, TheUnitListKeepsItsColumnWidthsForLongTexts) {
  t.db().exec("UPDATE 楼表 SET 地址1 = ? WHERE L_ID = ?",
              {QString::fromUtf8("晴廊国际商业广场南区东侧裙楼与北区写字楼之间的连廊商铺"), 楼A});
  contract("H01", 未提交, {室A101});
  open();
  std::vector<int> widths;
  // Read before the contract is picked, while no unit text has been listed yet.
  for (int c = 0; c < w->MSFlexGrid2->Cols(); ++c) widths.push_back(w->MSFlexGrid2->ColWidth(c));
  pick("H01");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  const QString shown = w->MSFlexGrid2->TextMatrix(1, 1);
  EXPECT_TRUE(shown.startsWith(QString::fromUtf8("晴廊国际商业广场"))) << shown.toStdString();
  // Neither the listed unit nor a unit appended from the map widens a column
  // for its texts.
  for (int c = 0; c < w->MSFlexGrid2->Cols(); ++c) EXPECT_EQ(w->MSFlexGrid2->ColWidth(c), widths[size_t(c)]) << c;
  // Doubles the already long address and adds a room text of thirty wide characters, so an
  // appended row would widen its columns if anything could.
  w->追加选定单元({{shown + shown, QString(30, QChar(u'间')), int(室B101), Money::parse("88.5").value()}});
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  for (int c = 0; c < w->MSFlexGrid2->Cols(); ++c) EXPECT_EQ(w->MSFlexGrid2->ColWidth(c), widths[size_t(c)]) << c;
  const QFontMetrics fm(w->MSFlexGrid2->font());
  // Confirms that the address is too long for its column, without which the equal widths would
  // prove nothing.
  EXPECT_LT(w->MSFlexGrid2->ColWidth(1) / FlexGrid::kTwipsPerPixel, fm.horizontalAdvance(shown));
}
