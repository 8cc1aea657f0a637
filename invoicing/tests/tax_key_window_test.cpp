/*
 * Drives the three invoicing settings windows as an operator would and checks the message boxes
 * they raise and the rows they leave in the database. The window fixtures build on the settings
 * fixture's database and call Form_Load by hand, because that is what fills the boxes. A test
 * scripts the expected boxes and their answers in a MsgBoxScript, then clicks or types, then reads
 * the table back through one(). The script has to exist before the step that raises the box. Some
 * tests insert rows or drop a table directly, to reach a state without going through the window.
 */
#include <QApplication>
#include <QClipboard>

#include "tests/support/books_check.h"
#include "invoicing/invoicing.h"
#include "invoicing/key_secret.h"
#include "invoicing/office_key_window.h"
#include "invoicing/tax_key_window.h"
#include "invoicing/tax_server_window.h"
#include "invoicing/tax_settings.h"
#include "invoicing/tests/settings_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

using namespace invoicing;

namespace {

// ---- server and taxpayer ------------------------------------------------

class ServerWindow : public SettingsFixture {
 protected:
  // Can be called again within a test: the new window replaces the old one and loads from the
  // database, so nothing typed earlier carries over.
  void open() {
    w = std::make_unique<frm开票服务器及纳税人设置>();
    w->Form_Load();
  }
  void fill(const std::array<QString, 6>& v) {
    for (int i = 0; i < 6; ++i) w->Text1[size_t(i)]->setText(v[size_t(i)]);
  }
  std::unique_ptr<frm开票服务器及纳税人设置> w;
};

TEST_F(ServerWindow, RefusesEachBlankBoxInOrderAndWritesNothing) {
  // The address and the port are ordinary valid entries, so a pass of the loop can fail only on
  // the box it blanks. The order matches the messages below: index 2 is the taxpayer number in
  // both lists.
  const std::array<QString, 6> good = {" 127.0.0.1 ", "8001", "91330100MA0001", "晴廊商业管理有限公司",
                                       "晴廊路88号 0571-88000001", "晴廊银行 6222"};
  const QStringList messages = {"税控服务器域名不能为空！",
                                "税控服务器端口号不能为空！",
                                "纳税单位识别号不能为空！\n并且必须与税控服务器保持一致！",
                                "纳税单位名称不能为空！\n并且必须与税控服务器保持一致！",
                                "纳税单位地址及电话不能为空！",
                                "纳税单位银行及账号不能为空！"};
  open();
  w->show();
  for (int blank = 0; blank < 6; ++blank) {
    auto v = good;
    // Spaces alone must count as blank, which a plain test for an empty string would miss.
    v[size_t(blank)] = "   ";
    fill(v);
    MsgBoxScript boxes;
    boxes.expect(messages[blank], vbOK, "系统提示");
    w->Command1->click();
    EXPECT_TRUE(boxes.done()) << blank;
    // The refusal also moves the focus to the box at fault, so the operator can type at once.
    EXPECT_EQ(w->focusWidget(), w->Text1[size_t(blank)]) << blank;
  }
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票服务器及纳税人设置"), "0");
}

TEST_F(ServerWindow, FirstSaveAddsTheRowTrimmedAndLaterSavesOverwriteTheFirstRow) {
  open();
  fill({" 127.0.0.1 ", "8001", "91330100MA0001", "晴廊", "地址", "银行"});
  {
    MsgBoxScript boxes;
    boxes.expect("开票服务器及纳税人信息已保存！", vbOK, "系统提示");
    w->Command1->click();
  }
  // The spaces typed around the address are gone from the stored value.
  EXPECT_EQ(one("SELECT 开票服务器域名 FROM 开票服务器及纳税人设置"), "127.0.0.1");
  // A second row exists (older data): the window shows the last row and
  // saves into the first.
  db().exec("INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, "
            "纳税人地址电话, 纳税人银行账号) VALUES ('10.0.0.2', '9', 'B', 'B', 'B', 'B')");
  open();
  EXPECT_EQ(w->Text1[0]->text(), "10.0.0.2");
  w->Text1[0]->setText("10.0.0.9");
  {
    MsgBoxScript boxes;
    boxes.expect("开票服务器及纳税人信息已保存！", vbOK, "系统提示");
    w->Command1->click();
  }
  EXPECT_EQ(one("SELECT 开票服务器域名 FROM 开票服务器及纳税人设置 ORDER BY ID " + db().dialect().limit(1)),
            "10.0.0.9");
  // Still two rows: the second save updated and did not insert.
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票服务器及纳税人设置"), "2");
}

TEST_F(ServerWindow, ANullColumnStopsTheLoadThereWithTheErrorBox) {
  db().exec("INSERT INTO 开票服务器及纳税人设置 (开票服务器域名, 服务器端口号, 纳税人识别号) VALUES ('h', 'p', NULL)");
  MsgBoxScript boxes;
  // Scripted before open() because Form_Load itself raises the box. The text names the column that
  // was NULL.
  boxes.expect("错误码: 94 错误描述: 无效使用 Null（纳税人识别号）", vbOK, "系统提示");
  open();
  EXPECT_TRUE(boxes.done());
  // The columns are read in box order, so the two before the NULL one are already on screen when
  // the load stops.
  EXPECT_EQ(w->Text1[0]->text(), "h");
  EXPECT_EQ(w->Text1[1]->text(), "p");
  EXPECT_EQ(w->Text1[2]->text(), "");
  // The length limits hold for the failing box and for boxes after it, so they do not depend on
  // the values having been loaded.
  EXPECT_EQ(w->Text1[2]->maxLength(), 20);
  EXPECT_EQ(w->Text1[3]->maxLength(), 80);
  EXPECT_EQ(w->Text1[5]->maxLength(), 100);
}

TEST_F(ServerWindow, ServerAddressAndPortOfAnyLengthAreTypedAndStoredWhole) {
  // The taxpayer boxes stop at their column's length; the server boxes do
  // not: a long host name or a port text is kept as typed.
  const QString host = QString("invoicing-server-").repeated(14) + "example.test";
  const QString port = QString("8001").repeated(7);
  // Makes sure the samples are long enough to show a cut: the host has 14 × 17 + 12 = 250
  // characters and the port 7 × 4 = 28.
  ASSERT_GT(host.size(), 200);
  ASSERT_GT(port.size(), 20);
  open();
  w->show();
  user::type(w->Text1[0], host);
  user::type(w->Text1[1], port);
  user::type(w->Text1[2], "91330100MA0001");
  user::type(w->Text1[3], "QL");
  user::type(w->Text1[4], "88 0571");
  user::type(w->Text1[5], "6222");
  EXPECT_EQ(w->Text1[0]->text(), host);
  EXPECT_EQ(w->Text1[1]->text(), port);
  {
    MsgBoxScript boxes;
    boxes.expect("开票服务器及纳税人信息已保存！", vbOK, "系统提示");
    user::click(w->Command1);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(one("SELECT 开票服务器域名 FROM 开票服务器及纳税人设置"), host);
  EXPECT_EQ(one("SELECT 服务器端口号 FROM 开票服务器及纳税人设置"), port);
  // A fresh window checks the way back as well: the load must not shorten what the save stored
  // whole.
  open();
  EXPECT_EQ(w->Text1[0]->text(), host);
  EXPECT_EQ(w->Text1[1]->text(), port);
}

// ---- keys per department ---------------------------------------------------

class KeyWindow : public SettingsFixture {
 protected:
  // The base goes first, since Form_Load reads the department tree from the fixture's database.
  void SetUp() override {
    SettingsFixture::SetUp();
    w = std::make_unique<frm开票部门对应税控钥匙设置>();
    w->Form_Load();
    w->show();
  }
  void TearDown() override {
    // The window goes before the base fixture is torn down. Left to the member's destructor, it
    // would outlive TearDown.
    w.reset();
    SettingsFixture::TearDown();
  }
  // Calls the handler directly instead of sending a mouse click, so it also runs for a node that
  // is already selected. A missing code fails the test, but the assertion returns only from this
  // helper and the test body goes on.
  void click(const QString& code) {
    QTreeWidgetItem* n = w->node(code);
    ASSERT_NE(n, nullptr) << code.toStdString();
    w->TreeView1_NodeClick(n);
  }
  // Expects department D01 to be clicked already, because the confirmation text names 商管一部, and
  // the window to be in viewing mode, because Command4 is a toggle and would otherwise cancel the
  // adding. After the save the window is back in viewing mode. Without a disk argument the key is
  // stored as not activated.
  void add(const QString& id, const QString& pw, const QString& disk = {}) {
    w->Command4->click();
    w->Text1[2]->setText(id);
    w->Text1[3]->setText(pw);
    w->Text1[4]->setText(disk);
    MsgBoxScript boxes;
    boxes.expect("部门【商管一部】的税控钥匙信息已保存！", vbOK, "系统提示");
    w->Command1->click();
    ASSERT_TRUE(boxes.done());
  }
  QStringList entries() const {
    QStringList out;
    for (int i = 0; i < w->List1->count(); ++i) out << w->List1->item(i)->text();
    return out;
  }
  std::unique_ptr<frm开票部门对应税控钥匙设置> w;
};

TEST_F(KeyWindow, TreeHoldsCurrentDepartmentsWithCurrentParents) {
  // The iterator visits a parent before its children, and the two-space prefix marks a node that
  // has a parent. "  D011 招商组" right after D01 therefore means it hangs below D01.
  QStringList texts;
  for (QTreeWidgetItemIterator it(w->TreeView1); *it; ++it)
    texts << QString((*it)->parent() ? "  " : "") + (*it)->text(0);
  EXPECT_EQ(texts, (QStringList{"D01 商管一部", "  D011 招商组", "D02 财务部"}));
  EXPECT_TRUE(w->TreeView1->topLevelItem(0)->isExpanded());
  // Editing stays locked until a department is chosen, so a key cannot be saved without one.
  EXPECT_FALSE(w->Frame1->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
}

// A tree that cannot be read is built from nothing, without a message, and
// the window stays usable only for closing.
TEST_F(KeyWindow, ATreeThatCannotBeReadIsLeftEmptyWithoutAMessage) {
  db().exec("DROP TABLE 上级部门new");
  MsgBoxScript boxes;
  // Lets a box through and records it, so the next check can show its text instead of stopping at
  // the box.
  boxes.allowUnexpected();
  frm开票部门对应税控钥匙设置 again;
  again.Form_Load();
  // The streamed part is evaluated only when the check fails, so calls()[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(boxes.calls().empty()) << boxes.calls()[0].text.toStdString();
  EXPECT_EQ(again.TreeView1->topLevelItemCount(), 0);
  EXPECT_FALSE(again.Frame1->isEnabled());
  EXPECT_TRUE(again.Command2->isEnabled());
}

TEST_F(KeyWindow, AddedKeyIsStoredProtectedAndNeverShownInClear) {
  click("D01");
  EXPECT_EQ(w->Text1[0]->text(), "D01");
  EXPECT_TRUE(w->List1->count() == 0);
  add(" 661234567890 ", " secret-88 ", " DISK-1 ");
  const QString stored = one("SELECT 税控钥匙密码 FROM 开票部门对应税控钥匙设置");
  EXPECT_TRUE(是受保护的密码(stored));
  EXPECT_FALSE(stored.contains("secret-88"));
  // value_or turns an unreadable password into "?", so the check fails with a visible value
  // instead of throwing.
  EXPECT_EQ(读取税控钥匙密码(stored).value_or("?"), "secret-88");
  // Joins four columns into one text. In standard SQL a NULL in any of them makes the whole result
  // NULL, so this also proves that none is missing.
  EXPECT_EQ(one("SELECT 税控钥匙标识 || '/' || 开票机器硬盘ID || '/' || 部门名称 || '/' || CzyDH "
                "FROM 开票部门对应税控钥匙设置"),
            "661234567890/DISK-1/商管一部/1001");
  // Back in the viewing mode the key is shown: the password box stays
  // masked, shows only bullets and gives nothing to the clipboard.
  EXPECT_EQ(entries(), QStringList{"661234567890"});
  // The status follows the disk ID: this key has one, while keys added without it show 未激活 in the
  // tests below.
  EXPECT_EQ(w->Text2->text(), "已激活");
  saveScreenshot(w.get(), "tax_key_window");
  QLineEdit* pw = w->Text1[3];
  EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
  // displayText() is what the box paints. text() still returns the real password, which a later
  // save relies on.
  EXPECT_FALSE(pw->displayText().contains("secret"));
  EXPECT_EQ(pw->contextMenuPolicy(), Qt::NoContextMenu);
  // A known text is put on the clipboard first, so that anything copied over it would be noticed.
  QApplication::clipboard()->setText("before");
  pw->selectAll();
  pw->copy();
  pw->cut();
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_F(KeyWindow, SaveRefusalsTable) {
  struct Case {
    bool adding;
    QString id, pw, message;
  };
  // With adding false, a save means changing an existing key, so K9 is refused with the hint to
  // use 新增. The blank identifier is tried in both modes.
  const std::vector<Case> cases = {
      {false, "", "x", "税控钥匙标识(开票终端标识)不能为空！"},
      {true, "  ", "x", "税控钥匙标识(开票终端标识)不能为空！"},
      {true, "K1", "   ", "税控钥匙密码不能为空！"},
      {false, "K9", "x", "部门【商管一部】没有税控钥匙【K9】，请按“新增”添加！"},
  };
  click("D01");
  for (const Case& c : cases) {
    // Takes the window out of the adding mode left by the case before. Without it the K9 case
    // would add a row instead of being refused.
    click("D01");
    if (c.adding) w->Command4->click();
    w->Text1[2]->setReadOnly(false);
    w->Text1[2]->setText(c.id);
    w->Text1[3]->setText(c.pw);
    MsgBoxScript boxes;
    boxes.expect(c.message, vbOK, "系统提示");
    w->Command1->click();
    EXPECT_TRUE(boxes.done()) << c.message.toStdString();
  }
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置"), "0");
}

TEST_F(KeyWindow, SoftDeleteListsOnlyWithTickAndEnableMakesItCurrent) {
  click("D01");
  add("K1", "pw1");
  add("K2", "pw2");
  // Selecting a row is enough to show that key. K1 is picked because the steps that follow delete
  // it.
  w->List1->setCurrentRow(0);
  EXPECT_EQ(w->Text1[2]->text(), "K1");
  EXPECT_EQ(w->Text2->text(), "未激活，需要输入机器硬盘ID");
  {
    MsgBoxScript boxes;
    // Two boxes in this order: the question, answered with yes, and then the confirmation.
    boxes.expect("您确定要删除部门【商管一部】\n对应的税控钥匙【K1】的信息？", vbYes);
    boxes.expect("部门【商管一部】\n对应的税控钥匙【K1】信息已被删除！", vbOK);
    w->Command3->click();
    ASSERT_TRUE(boxes.done());
  }
  // The row stays in the table and only gets a deletion time, which is what makes enabling it
  // again possible.
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 删除日期 IS NOT NULL"), "1");
  EXPECT_EQ(entries(), QStringList{"K2"});
  // The tick reloads the list with deleted keys included. K1 becomes the current entry, so
  // Command1 changes from saving to 启用.
  w->Check1->setChecked(true);
  ASSERT_EQ(w->List1->count(), 2);
  const QString deletedAt = one("SELECT 删除日期 FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = 'K1'");
  // The mark carries the stored time, so the expected text is built from the database value and
  // not from a literal.
  EXPECT_EQ(entries()[0], "K1【已删除" + deletedAt + "】");
  EXPECT_EQ(w->Command1->text(), "启用");
  // Enabling keeps the password (read back into the masked box) and clears
  // the deletion.
  MsgBoxScript boxes;
  boxes.expect("部门【商管一部】的税控钥匙信息已保存！", vbOK, "系统提示");
  w->Command1->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 删除日期 IS NOT NULL"), "0");
  EXPECT_EQ(读取税控钥匙密码(one("SELECT 税控钥匙密码 FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = 'K1'"))
                .value_or("?"),
            "pw1");
  // The tick is still set, so K1 without its mark shows that the deletion was cleared and not
  // merely hidden.
  EXPECT_EQ(entries(), (QStringList{"K1", "K2"}));
}

// Leaving the adding mode shows the first key again but does not lock the
// identifier box; a department click locks it.
TEST_F(KeyWindow, CancelAddingShowsTheFirstKeyWithTheIdentifierStillEditable) {
  click("D01");
  add("K1", "pw1");
  // A finished save locks the identifier, unlike the cancel below.
  EXPECT_TRUE(w->Text1[2]->isReadOnly());
  w->Command4->click();
  EXPECT_EQ(w->Command4->text(), "取消新增");
  EXPECT_FALSE(w->Text1[2]->isReadOnly());
  w->Command4->click();
  EXPECT_EQ(w->Command4->text(), "新增");
  EXPECT_EQ(w->Text1[2]->text(), "K1");
  EXPECT_FALSE(w->Text1[2]->isReadOnly());
  click("D01");
  EXPECT_TRUE(w->Text1[2]->isReadOnly());
}

// A click on a key leaves the adding mode and shows that key, also when it
// is the key already selected; a save then changes it instead of adding a
// second row.
TEST_F(KeyWindow, ClickingTheSelectedKeyLeavesTheAddingMode) {
  // Inserted directly so that one key has a disk ID and the other has none, with plain passwords.
  db().exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 部门名称, 税控钥匙标识, 税控钥匙密码, 开票机器硬盘ID) "
            "VALUES ('D01', '商管一部', 'K1', 'pw1', 'DISK-1'), ('D01', '商管一部', 'K2', 'pw2', NULL)");
  user::clickNode(w->TreeView1, w->node("D01"));
  ASSERT_EQ(entries(), (QStringList{"K1", "K2"}));
  // The department click selects the first key by itself. The click on row 0 below therefore
  // changes no selection.
  ASSERT_EQ(w->List1->currentRow(), 0);
  user::click(w->Command4);
  ASSERT_EQ(w->Command4->text(), "取消新增");
  ASSERT_TRUE(w->Text1[2]->text().isEmpty());

  // Qt signals no change of the current row here, since row 0 is already current. The window has
  // to react to the click itself, or it would stay in the adding mode with empty boxes.
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Command4->text(), "新增");
  EXPECT_EQ(w->Text1[2]->text(), "K1");
  EXPECT_EQ(w->Text1[4]->text(), "DISK-1");
  EXPECT_EQ(w->Text2->text(), "已激活");

  // Another key clicked shows that key once.
  user::click(w->Command4);
  user::clickRow(w->List1, 1);
  EXPECT_EQ(w->Command4->text(), "新增");
  EXPECT_EQ(w->Text1[2]->text(), "K2");
  EXPECT_EQ(w->Text2->text(), "未激活，需要输入机器硬盘ID");

  user::type(w->Text1[5], "三楼机房");
  MsgBoxScript boxes;
  boxes.expect("部门【商管一部】的税控钥匙信息已保存！", vbOK, "系统提示");
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done());
  // Two rows before and after: had the adding mode survived the click, there would be three.
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置"), "2");
  EXPECT_EQ(one("SELECT 开票机器地点 FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = 'K2'"), "三楼机房");
}

TEST_F(KeyWindow, DeleteAnsweredNoChangesNothingAndBlankDiskIsNull) {
  click("D01");
  add("K1", "pw", "   ");
  // A disk ID of spaces is stored as NULL, not as an empty text.
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 开票机器硬盘ID IS NULL"), "1");
  MsgBoxScript boxes;
  // Only the question is scripted: after a no, the confirmation must not appear.
  boxes.expect("您确定要删除部门【商管一部】\n对应的税控钥匙【K1】的信息？", vbNo);
  w->Command3->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 删除日期 IS NULL"), "1");
}

// A department may hold one identifier twice: the list shows it twice and
// either entry shows the first row. Deleting stamps every row of it, one
// deleted earlier again.
TEST_F(KeyWindow, OneIdentifierTwiceIsListedTwiceAndDeletedTogether) {
  // Holds the time still, so the deletion stamp can be compared exactly. It must live until the
  // delete has run.
  FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)));
  click("D01");
  add("K1", "pw1", "DISK-1");
  add("K1", "pw2", "DISK-2");
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = 'K1'"), "2");
  ASSERT_EQ(entries(), (QStringList{"K1", "K1"}));
  user::clickRow(w->List1, 1);
  // The second entry is clicked, yet the first row's disk and password appear: the key is looked
  // up by its identifier, and both rows have the same one.
  EXPECT_EQ(w->Text1[4]->text(), "DISK-1");
  EXPECT_EQ(w->Text1[3]->text(), "pw1");
  // Gives the DISK-2 row an old deletion time behind the window's back. The department click then
  // reloads the list, which leaves one K1.
  db().exec("UPDATE 开票部门对应税控钥匙设置 SET 删除日期 = '2025-01-01 08:00:00' "
            "WHERE 开票机器硬盘ID = 'DISK-2'");
  click("D01");
  ASSERT_EQ(entries(), QStringList{"K1"});
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要删除部门【商管一部】\n对应的税控钥匙【K1】的信息？", vbYes);
    boxes.expect("部门【商管一部】\n对应的税控钥匙【K1】信息已被删除！", vbOK);
    user::click(w->Command3);
    ASSERT_TRUE(boxes.done());
  }
  // Both rows carry the fixed time, so the stamp from 2025 was overwritten and not kept.
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 删除日期 = ?",
                {QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30))}),
            "2");
  // Deleting a department key leaves its identifier and disk ID in the row. The office window, by
  // contrast, clears identifier and password.
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = 'K1' AND 开票机器硬盘ID IS NOT NULL"),
            "2");
  EXPECT_TRUE(entries().isEmpty());
}

TEST_F(KeyWindow, PlainPasswordStoredEarlierIsStillRead) {
  db().exec("INSERT INTO 开票部门对应税控钥匙设置 (部门代号, 税控钥匙标识, 税控钥匙密码) VALUES ('D01', 'OLD', '12345678')");
  click("D01");
  EXPECT_EQ(w->Text1[2]->text(), "OLD");
  // A stored value without the protection is taken as the password itself, so old rows need no
  // conversion before they are read.
  EXPECT_EQ(w->Text1[3]->text(), "12345678");
  EXPECT_EQ(w->Text1[3]->echoMode(), QLineEdit::Password);
  // Saving it again stores it protected.
  MsgBoxScript boxes;
  boxes.expect("部门【商管一部】的税控钥匙信息已保存！", vbOK, "系统提示");
  w->Command1->click();
  EXPECT_TRUE(是受保护的密码(one("SELECT 税控钥匙密码 FROM 开票部门对应税控钥匙设置")));
}

// ---- key per office ---------------------------------------------------------

class OfficeKeyWindow : public SettingsFixture {
 protected:
  // The window is loaded but not shown. Tests that send real clicks or keys show it themselves.
  void SetUp() override {
    SettingsFixture::SetUp();
    w = std::make_unique<frm管理处对应税控钥匙设置>();
    w->Form_Load();
  }
  std::unique_ptr<frm管理处对应税控钥匙设置> w;
};

TEST_F(OfficeKeyWindow, ListsCurrentCommercialOfficesSavesDeletesAndSavesAgain) {
  ASSERT_EQ(w->List1->count(), 2);
  EXPECT_EQ(w->List1->item(0)->text(), "01 晴廊中心");
  EXPECT_EQ(w->List1->item(1)->text(), "02 晴廊广场");
  // The first office is selected on load, so the test can type without choosing one. It has no key
  // row yet, hence the empty identifier.
  EXPECT_EQ(w->Text1[0]->text(), "01");
  EXPECT_EQ(w->Text1[2]->text(), "");
  w->Text1[2]->setText(" K-01 ");
  w->Text1[3]->setText(" pw01 ");
  {
    MsgBoxScript boxes;
    boxes.expect("管理处【晴廊中心】的税控钥匙信息已保存！", vbOK, "系统提示");
    w->Command1->click();
    ASSERT_TRUE(boxes.done());
  }
  const QString stored = one("SELECT 税控钥匙密码 FROM 开票管理处对应税控钥匙设置 WHERE 管理处代号 = '01'");
  EXPECT_TRUE(是受保护的密码(stored));
  EXPECT_EQ(读取税控钥匙密码(stored).value_or("?"), "pw01");
  EXPECT_EQ(one("SELECT 税控钥匙标识 FROM 开票管理处对应税控钥匙设置"), "K-01");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要删除管理处\n【晴廊中心】的税控钥匙信息？", vbYes);
    boxes.expect("管理处【晴廊中心】的税控钥匙信息已删除！", vbOK, "系统提示");
    w->Command3->click();
    ASSERT_TRUE(boxes.done());
  }
  // Deleting keeps the office's row but empties identifier and password and stamps the time.
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票管理处对应税控钥匙设置 WHERE 税控钥匙标识 IS NULL AND 税控钥匙密码 IS NULL "
                "AND 删除日期 IS NOT NULL"),
            "1");
  w->Text1[2]->setText("K-02");
  w->Text1[3]->setText("pw02");
  {
    MsgBoxScript boxes;
    boxes.expect("管理处【晴廊中心】的税控钥匙信息已保存！", vbOK, "系统提示");
    w->Command1->click();
  }
  // Saving again takes over the deleted row: the stamp is cleared, and the count of 1 below shows
  // that no second row was added.
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票管理处对应税控钥匙设置 WHERE 删除日期 IS NULL AND 税控钥匙标识 = 'K-02'"), "1");
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票管理处对应税控钥匙设置"), "1");
  // Showing the office again puts the password only into the masked box.
  w->List1->setCurrentRow(1);
  // Moving to office 02 and back makes the window read the key from the database again.
  w->List1->setCurrentRow(0);
  EXPECT_EQ(w->Text1[3]->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(w->Text1[3]->displayText().contains("pw02"));
}

// A click on the office already selected shows its stored key again over
// what was typed and not saved.
TEST_F(OfficeKeyWindow, ClickingTheSelectedOfficeShowsItsStoredKeyAgain) {
  db().exec("INSERT INTO 开票管理处对应税控钥匙设置 (管理处代号, 管理处名称, 税控钥匙标识, 税控钥匙密码) "
            "VALUES ('02', '晴廊广场', 'K-02', 'pw02')");
  w->show();
  user::clickRow(w->List1, 1);
  ASSERT_EQ(w->Text1[2]->text(), "K-02");
  user::type(w->Text1[2], "K-99");
  user::type(w->Text1[3], "new");
  // The row is already current, so this click changes no selection, yet the stored K-02 must
  // replace the typed K-99.
  user::clickRow(w->List1, 1);
  EXPECT_EQ(w->Text1[0]->text(), "02");
  EXPECT_EQ(w->Text1[2]->text(), "K-02");
  EXPECT_EQ(w->Text1[3]->text(), "pw02");
  EXPECT_EQ(one("SELECT 税控钥匙标识 FROM 开票管理处对应税控钥匙设置"), "K-02");
}

// A key that cannot be read leaves the boxes showing the office shown before.
TEST_F(OfficeKeyWindow, AFailedReadKeepsTheBoxesAsTheyWere) {
  w->show();
  user::type(w->Text1[2], "K-typed");
  // Only the read of the next office fails: office 01 was loaded in SetUp, before the table went.
  db().exec("DROP TABLE 开票管理处对应税控钥匙设置");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  user::clickRow(w->List1, 1);
  // Stops here unless exactly one box came, since the next line reads the first call.
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.startsWith("错误码: ")) << boxes.calls()[0].text.toStdString();
  // Office 02 is selected in the list, but number, name and typed key still belong to 01. The read
  // has to succeed before any box is changed, or the boxes would mix two offices.
  EXPECT_EQ(w->Text1[0]->text(), "01");
  EXPECT_EQ(w->Text1[1]->text(), "晴廊中心");
  EXPECT_EQ(w->Text1[2]->text(), "K-typed");
}

TEST_F(OfficeKeyWindow, BlankBoxesAreRefused) {
  for (const auto& [id, pw, message] : std::vector<std::tuple<QString, QString, QString>>{
           {"  ", "x", "税控钥匙标识(开票终端标识)不能为空！"}, {"K", " ", "税控钥匙密码不能为空！"}}) {
    w->Text1[2]->setText(id);
    w->Text1[3]->setText(pw);
    MsgBoxScript boxes;
    boxes.expect(message, vbOK, "系统提示");
    w->Command1->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票管理处对应税控钥匙设置"), "0");
}

TEST_F(OfficeKeyWindow, TwoWorkstationsSavingOneOfficeKeepOneRow) {
  // Two sides save the same office five times each, as KA and KB. A save that is not reported as
  // stored throws, which ends up in the list of errors.
  const QStringList errors = 同时运行(t_.connection(), {"A", "B"}, [](const Database& d, const QString& side) {
    for (int i = 0; i < 5; ++i)
      if (保存管理处钥匙(d, "02", "晴廊广场", "K" + side, "pw", "1001") != 钥匙保存结果::已保存)
        throw std::runtime_error("not saved");
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  // Ten saves leave one row. Which identifier comes last depends on timing, so it is not checked.
  EXPECT_EQ(one("SELECT COUNT(*) FROM 开票管理处对应税控钥匙设置 WHERE 管理处代号 = '02'"), "1");
  EXPECT_BOOKS_BALANCE(t_.db());
}

TEST(InvoicingWindows, SettingsWindowsAreRegisteredByName) {
  WindowRegistry r;
  invoicing::register_windows(r);
  for (const char* name : {"frm开票服务器及纳税人设置", "frm开票部门对应税控钥匙设置", "frm管理处对应税控钥匙设置"}) {
    ASSERT_TRUE(r.has(name)) << name;
    // get() hands over a window that the test must delete. It is not loaded here, so no database
    // is needed.
    ChildWindow* w = r.get(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->windowName(), QString(name));
    delete w;
  }
}

}  // namespace
