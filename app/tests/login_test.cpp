#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

#include "app/tests/app_fixture.h"
#include "tests/support/user.h"

class Login : public AppFixture {};

namespace {
// Types a user code and password and presses 确定.
void login(frmLogin& w, const QString& user, const QString& password) {
  w.TxtUser->setText(user);
  w.txtPassword->setText(password);
  w.cmdOK_Click();
}

// Plays keys where the focus is, as the keyboard does: "Enter", "KeypadEnter",
// "Tab", "Space", "Down", or a text typed character by character.
void play(const QStringList& keys) {
  for (const QString& k : keys) {
    struct Special {
      const char* name;
      int key;
      Qt::KeyboardModifiers mods;
      const char* text;
    };
    static const Special specials[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},  {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},       {"Space", Qt::Key_Space, Qt::NoModifier, " "},
        {"Down", Qt::Key_Down, Qt::NoModifier, ""},
    };
    std::vector<std::tuple<int, Qt::KeyboardModifiers, QString>> strokes;
    const auto special = std::find_if(std::begin(specials), std::end(specials), [&](const Special& s) { return k == s.name; });
    if (special != std::end(specials)) {
      strokes.emplace_back(special->key, special->mods, QString::fromLatin1(special->text));
    } else {
      for (QChar c : k) strokes.emplace_back(c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    for (const auto& [key, mods, text] : strokes) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr) << k.toStdString();
      QKeyEvent down(QEvent::KeyPress, key, mods, text);
      QApplication::sendEvent(target, &down);
      if (QWidget* now = QApplication::focusWidget()) {
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(now, &up);
      }
      QApplication::processEvents();
    }
  }
}
// Opens the window as the program does, the user code focused.
void showLogin(frmLogin& w) {
  w.Form_Load(QString());
  w.show();
  QApplication::setActiveWindow(&w);
  QApplication::processEvents();
}

// The post code of the first or second line of the list: the database gives
// the posts in its own order, the line says which.
QString postOfLine(const frmLogin& w, bool first) {
  const QString line = w.List1->item(first ? 0 : 1)->text();
  return line.startsWith("商管一部") ? "P1" : "P3";
}
}  // namespace

// Logging in needs no mouse: the user code, Enter or Tab, the password, Enter
// or Tab, then Enter or Space on 确定; with several posts Enter on the list
// chooses the post under the cursor.
TEST_F(Login, ByKeyboardAlone) {
  struct Case {
    const char* what;
    QStringList keys;       // from the user-code box, which has the focus
    int mainShown;
    const char* post;       // 当前岗位代号 afterwards ("" none)
    const char* focus;      // the control with the focus at the end ("" any)
    const char* message;    // the box shown ("" none)
    int exits = 0;
  };
  const Case cases[] = {
      {"one post: Enter, Enter, Enter", {"1002", "Enter", "1002", "Enter", "Enter"}, 1, "P2", "", ""},
      {"one post: Tab, Tab, Space", {"1002", "Tab", "1002", "Tab", "Space"}, 1, "P2", "", ""},
      {"one post: Tab, Enter, Enter", {"1002", "Tab", "1002", "Enter", "Enter"}, 1, "P2", "", ""},
      {"one post: keypad Enter", {"1002", "KeypadEnter", "1002", "KeypadEnter", "KeypadEnter"}, 1, "P2", "", ""},
      {"Enter in the boxes only moves on", {"1002", "Enter", "1002", "Enter"}, 0, "", "cmdOK", ""},
      {"two posts: the list waits, the focus stays on 确定", {"1001", "Enter", "1001", "Enter", "Enter"}, 0, "", "cmdOK",
       ""},
      {"two posts: Tab to the list, Enter on the first line",
       {"1001", "Enter", "1001", "Enter", "Enter", "Tab", "Tab", "Enter"}, 1, "first", "", ""},
      {"two posts: Down, Enter", {"1001", "Tab", "1001", "Tab", "Space", "Tab", "Tab", "Down", "Enter"}, 1, "second", "",
       ""},
      {"wrong password", {"1002", "Enter", "x", "Enter", "Enter"}, 0, "", "cmdOK", "用户名或密码不正确,请重新输入!"},
      {"no user code", {"Enter", "1002", "Enter", "Enter"}, 0, "", "cmdOK", "用户名不能为空!"},
      {"Enter on 取消 ends the program", {"1002", "Tab", "Tab", "Tab", "Enter"}, 0, "", "", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainShown_ = 0;
    exits_ = 0;
    清空会话();
    frmLogin w;
    showLogin(w);
    ASSERT_EQ(QApplication::focusWidget(), w.TxtUser);  // the window opens on the user code
    MsgBoxScript boxes;
    if (*c.message) boxes.expect(c.message);
    play(c.keys);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(mainShown_, c.mainShown);
    EXPECT_EQ(exits_, c.exits);
    QString post = QString::fromUtf8(c.post);
    if (post == "first" || post == "second") {
      ASSERT_EQ(w.List1->count(), 2);
      post = postOfLine(w, post == "first");
    }
    EXPECT_EQ(当前岗位代号, post);
    if (*c.focus) {
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
    }
  }
}

// With the post list shown, Enter takes the highlighted post however the
// list came to have the focus: after a click on a line, after the cursor was
// lost (the list's current entry gone, one line still highlighted), and when
// the focus comes back to a list without a current entry.
TEST_F(Login, EnterTakesTheHighlightedPostEveryTime) {
  struct Case {
    const char* what;
    std::function<void(frmLogin&)> before;  // with the list shown and focused
    const char* post;                       // "first" or "second"
  };
  const auto noCursor = [](frmLogin& w) {
    w.List1->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  };
  const Case cases[] = {
      {"a click on the second line",
       [](frmLogin& w) {
         const QPoint at = w.List1->visualItemRect(w.List1->item(1)).center();
         QMouseEvent press(QEvent::MouseButtonPress, at, w.List1->viewport()->mapToGlobal(at), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(w.List1->viewport(), &press);
         QMouseEvent release(QEvent::MouseButtonRelease, at, w.List1->viewport()->mapToGlobal(at), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
         QApplication::sendEvent(w.List1->viewport(), &release);
       },
       "second"},
      {"no cursor, the second line highlighted",
       [&](frmLogin& w) {
         noCursor(w);
         w.List1->item(1)->setSelected(true);
       },
       "second"},
      {"the focus back on a list without cursor or highlight",
       [&](frmLogin& w) {
         noCursor(w);
         w.List1->clearSelection();
         w.cmdCancel->setFocus();
         w.List1->setFocus(Qt::TabFocusReason);
       },
       "first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainShown_ = 0;
    清空会话();
    frmLogin w;
    showLogin(w);
    play({"1001", "Enter", "1001", "Enter", "Enter", "Tab", "Tab"});
    ASSERT_EQ(QApplication::focusWidget(), w.List1);
    c.before(w);
    QApplication::processEvents();
    ASSERT_EQ(mainShown_, 0);
    play({"Enter"});
    EXPECT_EQ(mainShown_, 1);
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(当前岗位代号, postOfLine(w, QString(c.post) == "first"));
  }
}

TEST_F(Login, RefusesWhatCannotLogIn) {
  struct Case {
    const char* user;
    const char* password;
    const char* message;
  };
  const Case cases[] = {
      {"", "x", "用户名不能为空!"},
      {"1001", "", "密码不能为空!"},
      {"1001", "wrong", "用户名或密码不正确,请重新输入!"},
      {"9999", "9999", "用户名或密码不正确,请重新输入!"},
      {" 1001", "1001", "用户名或密码不正确,请重新输入!"},  // leading blanks count
      {"1003", "1003", "对不起，您没有岗位，请选择系统管理员"},  // ended assignment; post without category
      {"1005", "1005", "对不起，您没有岗位，请选择系统管理员"},  // left the firm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    frmLogin w;
    MsgBoxScript boxes;
    boxes.expect(c.message, vbOK, "晴廊商管");
    当前工号 = "stale";
    login(w, c.user, c.password);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(mainShown_, 0);
    EXPECT_EQ(exits_, 0);
    EXPECT_TRUE(w.List1->isHidden());
    if (QString(c.user).size() && QString(c.password).size()) { EXPECT_EQ(当前工号, ""); }
  }
}

// A post whose name, department name, category name or employee name is
// NULL cannot be taken: the login stops at that post with the error number
// and "无效使用 Null" (information icon, the program's name as title); posts
// listed before it stay in the list, nothing is logged in.
TEST_F(Login, ANullTextOfAPostStopsTheLogin) {
  struct Case {
    const char* table;
    const char* column;
    const char* key;
    const char* value;
    const char* user;
  };
  const Case cases[] = {
      {"员工档案", "姓名", "工号 = '1002'", "李华", "1002"},
      {"岗位信息new", "岗位名称", "岗位代号 = 'P2'", "收银员", "1002"},
      {"职能部门new", "职能部门名称", "职能部门编号 = 'D01'", "商管一部", "1002"},
      {"岗位类别", "岗位类别名称", "岗位类别编号 = '02'", "操作岗", "1002"},
      {"职能部门类别", "部门类别名称", "部门类别代号 = '01'", "经营部门", "1001"},
      {"岗位信息new", "岗位名称", "岗位代号 = 'P3'", "会计", "1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const QString set = QString("UPDATE %1 SET %2 = ? WHERE %3").arg(c.table, c.column, c.key);
    db_->db().exec(set, {QVariant(QMetaType::fromType<QString>())});
    frmLogin w;
    w.show();
    QApplication::setActiveWindow(&w);
    MsgBoxScript boxes;
    boxes.expect("94 无效使用 Null", vbOK, "qinglang");
    user::type(w.TxtUser, c.user);
    user::type(w.txtPassword, c.user);
    user::click(w.cmdOK);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls().empty() ? 0 : boxes.calls()[0].icon(), vbInformation);
    EXPECT_EQ(mainShown_, 0);
    EXPECT_EQ(exits_, 0);
    EXPECT_EQ(当前工号, "");
    EXPECT_EQ(当前岗位代号, "");
    EXPECT_TRUE(w.List1->isHidden());
    EXPECT_GE(w.List1->count(), 1);
    db_->db().exec(set, {QString(c.value)});
  }
}

TEST_F(Login, OnePostOpensTheMainWindowAtOnce) {
  frmLogin w;
  MsgBoxScript boxes;
  login(w, "1002", " 1002 ");  // blanks around the password are ignored
  EXPECT_EQ(mainShown_, 1);
  EXPECT_TRUE(w.List1->isHidden());
  EXPECT_EQ(当前工号, "1002");
  EXPECT_EQ(当前姓名, "李华");
  EXPECT_EQ(当前部门编号, "D01");
  EXPECT_EQ(当前部门名称, "商管一部");
  EXPECT_EQ(当前岗位代号, "P2");
  EXPECT_EQ(当前岗位名称, "收银员");
  EXPECT_EQ(当前部门类别代号, "01");
  EXPECT_EQ(当前部门类别名称, "经营部门");
  EXPECT_EQ(当前岗位类别编号, "02");
  EXPECT_EQ(当前岗位类别名称, "操作岗");
}

TEST_F(Login, OnlyBlanksAreTrimmedFromThePostAndThePassword) {
  // A full-width space and a tab are no blanks: they stay in the session.
  db_->db().exec("UPDATE 职能部门new SET 职能部门名称 = ? WHERE 职能部门编号 = 'D01'",
                 {QStringLiteral("  商管一部\u3000")});
  db_->db().exec("UPDATE 岗位信息new SET 岗位名称 = ? WHERE 岗位代号 = 'P2'", {QString("\t收银员 ")});
  {
    frmLogin w;
    MsgBoxScript boxes;
    boxes.expect("用户名或密码不正确,请重新输入!");
    login(w, "1002", "1002\t");  // a tab is part of the password
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(mainShown_, 0);
  }
  frmLogin w;
  MsgBoxScript boxes;
  login(w, "1002", "  1002 ");
  EXPECT_EQ(mainShown_, 1);
  EXPECT_EQ(当前部门名称, QStringLiteral("商管一部\u3000"));
  EXPECT_EQ(当前岗位名称, "\t收银员");
  EXPECT_EQ(当前部门编号, "D01");
}

TEST_F(Login, SeveralPostsAreListedAndTheChosenOneIsTaken) {
  frmLogin w;
  w.show();
  MsgBoxScript boxes;
  login(w, "1001", "1001");
  EXPECT_EQ(mainShown_, 0);
  ASSERT_FALSE(w.List1->isHidden());
  EXPECT_FALSE(w.Label2->isHidden());
  QStringList lines;
  for (int i = 0; i < w.List1->count(); ++i) lines << w.List1->item(i)->text();
  lines.sort();
  EXPECT_EQ(lines, QStringList({"商管一部 经理(主要)", "财务部 会计(兼职)"}));
  for (int i = 0; i < w.List1->count(); ++i)
    if (w.List1->item(i)->text().startsWith("财务部")) w.List1->setCurrentRow(i);
  w.List1_DblClick();
  EXPECT_EQ(mainShown_, 1);
  EXPECT_EQ(当前岗位代号, "P3");
  EXPECT_EQ(当前部门编号, "D02");
}

TEST_F(Login, AcceptedLoginsOpenTheMainWindowWithTheTrimmedCode) {
  struct Case {
    const char* user;
    const char* password;
    const char* code;
  };
  const Case cases[] = {
      {"1002  ", "1002", "1002"},        // trailing blanks of the code do not count
      {"1004", "old-secret", "1004"},    // a plain password of an older tool still matches
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    mainShown_ = 0;
    frmLogin w;
    MsgBoxScript boxes;
    login(w, c.user, c.password);
    EXPECT_EQ(mainShown_, 1);
    EXPECT_EQ(当前工号, c.code);
  }
}

TEST_F(Login, SuperuserOnlyWhenConfigured) {
  {
    frmLogin w;
    MsgBoxScript boxes;
    boxes.expect("用户名或密码不正确,请重新输入!");
    login(w, "admin", "Root#1");
    EXPECT_TRUE(boxes.done());
  }
  settings::set("Superuser", "UserCode", "admin");
  settings::set("Superuser", "PasswordHash", passwords::hash("Root#1", 1000));
  {
    frmLogin w;
    MsgBoxScript boxes;
    boxes.expect("用户名或密码不正确,请重新输入!");
    login(w, "admin", " Root#1");  // the superuser password must match exactly
    EXPECT_TRUE(boxes.done());
  }
  {
    frmLogin w;
    MsgBoxScript boxes;
    login(w, "admin", "Root#1");
    EXPECT_EQ(mainShown_, 1);
    EXPECT_EQ(当前工号, "超级用户");
    EXPECT_EQ(当前部门编号, "");
    EXPECT_EQ(当前岗位代号, "");
  }
  // A plain value in the settings is not accepted as the superuser's password.
  settings::set("Superuser", "PasswordHash", "Root#1");
  EXPECT_FALSE(是超级用户("admin", "Root#1"));
}

TEST_F(Login, ReloginModeOnlyClosesTheWindow) {
  frmLogin w;
  w.Tag = "切换";
  MsgBoxScript boxes;
  login(w, "1002", "1002");
  EXPECT_EQ(mainShown_, 0);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(当前工号, "1002");
}

TEST_F(Login, FailedConnectionEndsTheProgram) {
  settings::set("DBConfig", "Driver", "postgres");
  settings::set("DBConfig", "Svr", "127.0.0.1:1");
  settings::set("DBConfig", "PWD", "Hidden-Pass");
  frmLogin w;
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  login(w, "1001", "1001");
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_TRUE(boxes.calls()[0].text.startsWith("错误信息："));
  EXPECT_FALSE(boxes.calls()[0].text.contains("Hidden-Pass"));
  EXPECT_EQ(boxes.calls()[0].title, "信息文本");
  EXPECT_EQ(boxes.calls()[1].text, "数据库连接失败!");
  EXPECT_EQ(boxes.calls()[1].title, "连接提示");
  EXPECT_EQ(exits_, 1);
}

// A unique index the data does not allow (two customers under one number)
// is shown in a box when connecting; the login goes on.
TEST_F(Login, AnIndexThatCannotBeBuiltIsShownAndTheLoginGoesOn) {
  Database& db = db_->db();
  const TableDef& customers = *catalog::schema().find("客户信息");
  QString indexName;
  for (const IndexDef& ix : customers.indexes())
    if (ix.unique && ix.columns == QStringList{"客户编号"}) indexName = customers.indexName(ix);
  ASSERT_FALSE(indexName.isEmpty());
  db.exec("DROP INDEX " + indexName);
  for (const char* name : {"甲", "乙"})
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称) VALUES ('K0001', ?)", {QString(name)});

  frmLogin w;
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  login(w, "1002", "1002");
  ASSERT_EQ(boxes.calls().size(), 1u);
  const MsgBoxCall& box = boxes.calls()[0];
  EXPECT_EQ(box.title, "数据库检查");
  EXPECT_EQ(box.icon(), vbExclamation);
  EXPECT_TRUE(box.text.contains("表 客户信息 的唯一索引（客户编号）无法建立")) << box.text.toStdString();
  EXPECT_EQ(mainShown_, 1);
  EXPECT_EQ(当前工号, "1002");
  EXPECT_TRUE(数据库连接.isOpen());

  // Cleaned up, the next connection builds the index without a word.
  数据库连接.exec("DELETE FROM 客户信息 WHERE 客户名称 = '乙'");
  MsgBoxScript quiet;
  ASSERT_TRUE(打开数据库连接());
  EXPECT_TRUE(quiet.calls().empty());
  EXPECT_THROW(数据库连接.exec("INSERT INTO 客户信息 (客户编号) VALUES ('K0001')"), DbError);
}

// The login reads no key of "DBConfig" beyond the connection's own: a
// time-out key left in the store changes nothing, the statements wait 30
// seconds until a re-open takes the limit off.
TEST_F(Login, TheConnectionWaitsThirtySecondsUntilReopened) {
  for (const char* setting : {"7", " 0 ", "", "abc"}) {
    SCOPED_TRACE(setting);
    settings::set("DBConfig", "StatementTimeoutSeconds", setting);
    frmLogin w;
    MsgBoxScript boxes;
    login(w, "1002", "1002");
    EXPECT_EQ(数据库连接.statementTimeout(), 30);
    // A re-open takes the time-out off, whatever the settings say.
    重新打开数据库连接();
    EXPECT_EQ(数据库连接.statementTimeout(), 0);
  }
}

TEST_F(Login, AReopenThatFailsShowsTheErrorAndLeavesTheConnectionClosed) {
  frmLogin w;
  {
    MsgBoxScript boxes;
    login(w, "1002", "1002");
  }
  ASSERT_TRUE(数据库连接.isOpen());
  连接字符串 = "Provider=PostgreSQL;Data Source='127.0.0.1:1'";
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  重新打开数据库连接();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_FALSE(boxes.calls()[0].text.isEmpty());
  EXPECT_FALSE(boxes.calls()[0].text.startsWith("错误信息："));  // the description alone
  EXPECT_EQ(boxes.calls()[0].icon(), 0);
  EXPECT_EQ(boxes.calls()[0].title, "晴廊商管");
  // The old connection is gone: the next statement fails with its own error.
  EXPECT_FALSE(数据库连接.isOpen());
  EXPECT_THROW(数据库连接.query("SELECT 1"), DbError);
}

TEST_F(Login, HandOffOpensTheMainWindowWithTheGivenSession) {
  const QString fields = "1009{} 孙丽 {}D01{}商管一部{}P2{}收银员{}01{}经营部门{}02{}操作岗";
  const QString cmd = fields + "【】" + db_->connectionString() + "【】晴廊交接公司";
  frmLogin w;
  MsgBoxScript boxes;
  EXPECT_TRUE(w.Form_Load(cmd));
  EXPECT_EQ(mainShown_, 1);
  EXPECT_EQ(当前工号, "1009");
  EXPECT_EQ(当前姓名, " 孙丽 ");  // taken as handed over, untrimmed
  EXPECT_EQ(当前岗位类别名称, "操作岗");
  EXPECT_EQ(公司名称, "晴廊交接公司");
  EXPECT_TRUE(数据库连接.isOpen());
}

// A hand-off without a connection string connects as the login button does,
// from the settings store, and takes both company names from there too.
TEST_F(Login, HandOffWithoutAConnectionStringUsesTheSettingsStore) {
  settings::set("CompanyName", "Name", "设置中的公司");
  settings::set("CompanyName", "Name_ENG", "Company In Settings");
  const QString fields = "1009{}孙丽{}D01{}商管一部{}P2{}收银员{}01{}经营部门{}02{}操作岗";
  frmLogin w;
  MsgBoxScript boxes;
  EXPECT_TRUE(w.Form_Load(fields + "【】【】晴廊交接公司"));
  EXPECT_EQ(mainShown_, 1);
  EXPECT_EQ(公司名称, "设置中的公司");
  EXPECT_EQ(公司英文名称, "Company In Settings");
  EXPECT_EQ(连接字符串, 设置连接字符串());
  EXPECT_TRUE(数据库连接.isOpen());
}

TEST_F(Login, MalformedOrFailingHandOffFallsBackToTheLoginWindow) {
  for (const QString& cmd : {QString("a{}b【】only two parts"), QString("a{}b{}c【】x【】y")}) {
    frmLogin w;
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    EXPECT_FALSE(w.Form_Load(cmd));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith("命令行交接的会话格式不正确"));
    EXPECT_EQ(mainShown_, 0);
    EXPECT_EQ(w.Label1->text(), "V1.0版");
  }
  frmLogin w;
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  const QString bad = "1{}2{}3{}4{}5{}6{}7{}8{}9{}10【】Provider=PostgreSQL;Data Source='127.0.0.1:1'【】公司";
  EXPECT_FALSE(w.Form_Load(bad));
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[1].text, "数据库连接失败!");
  EXPECT_EQ(exits_, 0);
  EXPECT_EQ(mainShown_, 0);
}

TEST(HandOff, ParsesPartsAndFields) {
  auto h = 解析会话交接("1{}2{}3{}4{}5{}6{}7{}8{}9{}10{}11【】cs【】公司【】extra");
  ASSERT_TRUE(h);
  EXPECT_EQ(h->字段[0], "1");
  EXPECT_EQ(h->字段[9], "10");
  EXPECT_EQ(h->连接字符串, "cs");
  EXPECT_EQ(h->公司名称, "公司");
  EXPECT_FALSE(解析会话交接("1{}2{}3{}4{}5{}6{}7{}8{}9{}10【】cs"));
  EXPECT_FALSE(解析会话交接("1{}2{}3{}4{}5{}6{}7{}8{}9【】cs【】公司"));
}

// The posts of an employee come through inner joins: a post without its
// department, its category or its department's category is not offered, nor
// is an ended assignment, and an employee who has left gets none at all. An
// ended post or department is still offered.
TEST(PostsOfAnEmployee, OnlyWholeCurrentAssignmentsOfAnEmployedPerson) {
  TestDatabase t;
  Database& db = t.db();
  db.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', '经营部门')");
  db.exec("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('02', '操作岗')");
  db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号, 终止日期) VALUES "
          "('D1', '商管一部', '01', NULL), ('D2', '无类别部', '99', NULL), ('D3', '已撤部', '01', '2020-01-01 00:00:00')");
  db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号, 终止日期) VALUES "
          "('P1', '收银员', 'D1', '02', NULL), ('P2', '无类别岗', 'D1', '99', NULL), ('P3', '他部岗', 'D2', '02', NULL), "
          "('P4', '旧岗', 'D3', '02', '2020-01-01 00:00:00'), ('P5', '离岗', 'D1', '02', NULL), "
          "('P6', '无部门岗', 'D9', '02', NULL)");
  db.exec("INSERT INTO 员工档案 (工号, 姓名, 离职日期) VALUES ('E1', '张三', NULL), ('E2', '李四', '2023-05-01 00:00:00')");
  db.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES "
          "('E1', 'P1', 1, NULL), ('E1', 'P2', 0, NULL), ('E1', 'P3', 0, NULL), ('E1', 'P4', 0, NULL), "
          "('E1', 'P5', 0, '2024-01-01 00:00:00'), ('E1', 'P6', 0, NULL), ('E2', 'P1', 1, NULL)");
  QStringList shown;
  for (const 岗位行& r : 读取岗位(db, "E1")) shown << r.岗位.岗位代号 + ":" + r.显示;
  shown.sort();
  EXPECT_EQ(shown, QStringList({"P1:商管一部 收银员(主要)", "P4:已撤部 旧岗(兼职)"}));
  EXPECT_TRUE(读取岗位(db, "E2").empty());
  EXPECT_TRUE(读取岗位(db, "E9").empty());
}
