#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>

#include "app/main_window.h"
#include "app/menu_table.h"
#include "app/tests/app_fixture.h"
#include "tests/support/screenshot.h"
#include "toolkit/ui/window_registry.h"

namespace {

class MainWindow : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    当前岗位代号 = "P1";
    当前部门编号 = "D01";
  }
  void grant(const QString& group, const QString& post, int granted = 1) {
    db_->db().exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES (?, ?, ?)", {group, post, granted});
  }
  void right(const QString& group, const QString& formName, QVariant popedom, const QString& memo = "qinglang") {
    db_->db().exec("INSERT INTO GroupPrivilege (GroupID, FormName, Popedom, Memo) VALUES (?, ?, ?, ?)",
                   {group, formName, popedom, memo});
  }
  static bool enabled(MDIForm1& w, const QString& name) {
    QAction* a = w.control(name);
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a && a->isEnabled();
  }
};

class Dummy : public ChildWindow {
 public:
  using ChildWindow::ChildWindow;
};

// 关于软件 is exempt too, but its window is not part of every build.
const QStringList kExempt = {"注销", "关于", "联系我们", "退出", "退出系统"};

}  // namespace

TEST(MainMenu, HasTheTenMenusAndAll107ControlsNamedAndCaptioned) {
  MDIForm1 w;
  EXPECT_EQ(w.windowTitle(), "晴廊商管");
  EXPECT_EQ(w.controlNames().size(), 107);
  QStringList tops;
  for (QAction* a : w.menuBar()->actions()) tops << a->text();
  EXPECT_EQ(tops, QStringList({"房源管理", "业主管理", "合同信息管理", "能耗管理", "收费管理", "装修管理",
                               "商用统计报表", "商用基础设置", "退出系统", "关于"}));
  int hidden = 0;
  for (const QString& n : w.controlNames())
    if (!w.control(n)->isVisible()) ++hidden;
  EXPECT_EQ(hidden, 12);
  EXPECT_EQ(w.control("应收帐款综合统计")->text(), "客户信息统计");
  EXPECT_TRUE(w.control("H21")->isSeparator());
  EXPECT_FALSE(w.control("押金处理")->isVisible());
  EXPECT_FALSE(w.control("开票部门对应税控钥匙设置")->isVisible());
  EXPECT_TRUE(w.control("员工授权部门设置")->isVisible());
}

TEST_F(MainWindow, PostWithoutRightsKeepsOnlyTheExemptEntries) {
  MDIForm1 w;
  MsgBoxScript boxes;
  w.权限设置("qinglang");
  for (const QString& n : w.controlNames()) {
    QAction* a = w.control(n);
    if (a->isSeparator() || n == "关于软件") continue;
    EXPECT_EQ(a->isEnabled(), kExempt.contains(n)) << n.toStdString();
  }
  EXPECT_EQ(enabled(w, "关于软件"), windowRegistry().has("frmAbout"));
  // Separators are never disabled.
  EXPECT_TRUE(w.control("H21")->isEnabled());
}

TEST_F(MainWindow, RightsRowsEnableAndDisableByTheirPopedom) {
  // Register two windows so their entries can be enabled in this version.
  WindowRegistry& reg = windowRegistry();
  reg.add("frm客户信息", [] { return new Dummy("frm客户信息"); });
  reg.add("frm前台收款处理", [] { return new Dummy("frm前台收款处理"); });
  grant("G1", "P1");
  grant("G2", "P1");
  grant("G3", "P1", 0);   // not granted
  grant("G4", "P2");      // another post
  right("G1", "合同信息管理", true);
  right("G1", "客户信息", false);
  right("G2", "客户信息", true);        // false and true for one control: enabled
  right("G1", "收费管理", false);        // a false top-level menu greys it all
  right("G1", "日常收款处理", true);
  right("G3", "房源管理", true);
  right("G4", "业主管理", true);
  right("G1", "能耗管理", true, "other");  // another program's row
  right("G1", "不存在的菜单", true);        // names no control: skipped
  MDIForm1 w;
  MsgBoxScript boxes;
  w.权限设置("qinglang");
  EXPECT_TRUE(enabled(w, "合同信息管理"));
  EXPECT_TRUE(enabled(w, "客户信息"));
  EXPECT_FALSE(enabled(w, "收费管理"));
  EXPECT_TRUE(enabled(w, "日常收款处理"));
  EXPECT_FALSE(enabled(w, "房源管理"));
  EXPECT_FALSE(enabled(w, "业主管理"));
  EXPECT_FALSE(enabled(w, "能耗管理"));
  EXPECT_TRUE(boxes.calls().empty());
  // After logging in with another post the pass runs again for that post.
  当前岗位代号 = "P2";
  w.权限设置("qinglang");
  EXPECT_TRUE(enabled(w, "业主管理"));
  EXPECT_FALSE(enabled(w, "合同信息管理"));
}

TEST_F(MainWindow, EntryWithoutAWindowInThisVersionStaysDisabled) {
  grant("G1", "P1");
  right("G1", "房源管理", true);
  right("G1", "房源信息处理", true);
  MDIForm1 w;
  w.权限设置("qinglang");
  EXPECT_TRUE(enabled(w, "房源管理"));
  if (!windowRegistry().has("frm房源信息")) {
    EXPECT_FALSE(enabled(w, "房源信息处理"));
    EXPECT_FALSE(w.control("房源信息处理")->toolTip().isEmpty());
  }
}

TEST_F(MainWindow, NullPopedomStopsThePassWithAMessage) {
  grant("G1", "P1");
  right("G1", "房源管理", QVariant());
  MDIForm1 w;
  MsgBoxScript boxes;
  boxes.expect("错误号：94\n错误描述：无效使用 Null", vbOK, "提示");
  w.权限设置("qinglang");
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(enabled(w, "房源管理"));
  EXPECT_TRUE(enabled(w, "退出"));
}

TEST_F(MainWindow, FailingRightsQueryLeavesTheExemptEntries) {
  db_->db().exec("DROP TABLE GroupPrivilege");
  MDIForm1 w;
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.权限设置("qinglang");
  ASSERT_EQ(boxes.calls().size(), 1u);
  // The engine's error: numbered where the engine numbers it (SQLite), never "-1".
  EXPECT_FALSE(boxes.calls()[0].text.trimmed().isEmpty());
  EXPECT_FALSE(boxes.calls()[0].text.contains("错误号：-1"));
  EXPECT_FALSE(boxes.calls()[0].text.contains("错误号：0"));
  EXPECT_EQ(boxes.calls()[0].title, "提示");
  EXPECT_FALSE(enabled(w, "合同信息管理"));
  EXPECT_TRUE(enabled(w, "注销"));
}

TEST_F(MainWindow, ReminderChoice) {
  Database& db = db_->db();
  struct Case {
    QVariant contractOn, days, overdueOn;
    提醒选择::Kind kind;
    const char* tag;
  };
  const Case cases[] = {
      {QVariant(), QVariant(), QVariant(), 提醒选择::None, ""},          // no rows
      {1, 30, QVariant(), 提醒选择::ContractExpiry, "30"},
      {1, QString("2.5"), 1, 提醒选择::ContractExpiry, "2"},             // halves to even
      {1, QString("3.5"), QVariant(), 提醒选择::ContractExpiry, "4"},
      {1, 0, 1, 提醒选择::None, ""},                                      // below 1: nothing at all
      {1, QVariant(), 1, 提醒选择::None, ""},                             // null counts as 0
      {0, 30, 1, 提醒选择::Overdue, "1"},
      {QVariant(), 30, 1, 提醒选择::Overdue, "1"},                        // null flag is no
      {0, 30, 0, 提醒选择::None, ""},
  };
  for (const Case& c : cases) {
    db.exec("DELETE FROM 合同提醒设置");
    db.exec("DELETE FROM 欠费提醒设置");
    if (c.contractOn.isValid() || c.days.isValid())
      db.exec("INSERT INTO 合同提醒设置 (部门代号, 岗位代号, 提前天数, 启用提醒) VALUES ('D01', 'P1', ?, ?)",
              {c.days, c.contractOn});
    if (c.overdueOn.isValid())
      db.exec("INSERT INTO 欠费提醒设置 (部门代号, 岗位代号, 启用提醒) VALUES ('D01', 'P1', ?)", {c.overdueOn});
    const 提醒选择 r = 选择启动提醒(db, "D01", "P1");
    EXPECT_EQ(r.kind, c.kind) << c.tag;
    EXPECT_EQ(r.tag, c.tag);
    EXPECT_EQ(选择启动提醒(db, "D01", "P2").kind, 提醒选择::None);
  }
  // Days beyond a 16-bit whole number overflow: neither reminder is chosen.
  for (const char* days : {"32767.5", "40000", "-32768.6"}) {
    SCOPED_TRACE(days);
    db.exec("DELETE FROM 合同提醒设置");
    db.exec("DELETE FROM 欠费提醒设置");
    db.exec("INSERT INTO 合同提醒设置 (部门代号, 岗位代号, 提前天数, 启用提醒) VALUES ('D01', 'P1', ?, 1)",
            {QString(days)});
    db.exec("INSERT INTO 欠费提醒设置 (部门代号, 岗位代号, 启用提醒) VALUES ('D01', 'P1', 1)");
    EXPECT_THROW(选择启动提醒(db, "D01", "P1"), DbError);
  }
  db.exec("UPDATE 合同提醒设置 SET 提前天数 = '32767.4'");
  EXPECT_EQ(选择启动提醒(db, "D01", "P1").tag, "32767");
}

TEST_F(MainWindow, SpecialAuditFlagAndProcessWideLists) {
  Database& db = db_->db();
  EXPECT_FALSE(查询专项审核权限(db, "D01", "P1"));
  db.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('其他', 'D01', 'P1')");
  EXPECT_FALSE(查询专项审核权限(db, "D01", "P1"));
  db.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('商用项目管理', 'D01', 'P1')");
  EXPECT_TRUE(查询专项审核权限(db, "D01", "P1"));

  读取计量单位(db);
  ASSERT_EQ(计量单位数组.size(), 1u);
  EXPECT_EQ(计量单位数组[0], "");
  db.exec("INSERT INTO 计量单位列表 (单位名称) VALUES ('平方米')");
  db.exec("INSERT INTO 计量单位列表 (单位名称) VALUES ('一个很长很长的计量单位名称超过了三十个字符的限制所以要被截断掉的')");
  读取计量单位(db);
  ASSERT_EQ(计量单位数组.size(), 2u);
  EXPECT_EQ(计量单位数组[0].size(), 30);
  EXPECT_EQ(计量单位数组[0].trimmed(), "平方米");
  EXPECT_EQ(计量单位数组[1].size(), 30);

  读取收费项目(db);
  ASSERT_EQ(收费项目数组.size(), 1u);
  EXPECT_EQ(收费项目数组[0].ID, 0);
  for (const char* dh : {"100", "10", "2"})
    db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES (?, ?)", {QString(dh), QString("项目") + dh});
  db.exec("INSERT INTO SetupSFXM (DH, XM, 终止日期) VALUES ('3', '停用', '2020-01-01 00:00:00')");
  读取收费项目(db);
  ASSERT_EQ(收费项目数组.size(), 3u);
  EXPECT_EQ(收费项目数组[0].DH, "2");
  EXPECT_EQ(收费项目数组[1].DH, "10");
  EXPECT_EQ(收费项目数组[2].DH, "100");
  EXPECT_EQ(收费项目数组[2].XM, "项目100");
  EXPECT_GT(收费项目数组[0].ID, 0);
}

TEST_F(MainWindow, LogoutClosesWindowsAndAppliesTheNewPostsRights) {
  grant("G1", "P1");
  grant("G2", "P2");
  right("G1", "合同信息管理", true);
  right("G2", "业主管理", true);
  WindowRegistry& reg = windowRegistry();
  reg.add("frm测试窗口", [] { return new Dummy("frm测试窗口"); });
  MDIForm1 w;
  w.权限设置("qinglang");
  ASSERT_NE(reg.open("frm测试窗口"), nullptr);
  EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
  int relogins = 0;
  MDIForm1::setReloginRunner([&] {
    ++relogins;
    EXPECT_EQ(reg.openWindows().size(), 0);
    当前岗位代号 = "P2";
  });
  w.注销();
  MDIForm1::setReloginRunner(nullptr);
  EXPECT_EQ(relogins, 1);
  EXPECT_TRUE(enabled(w, "业主管理"));
  EXPECT_FALSE(enabled(w, "合同信息管理"));
}

TEST(Banner, MiddleSliceRepeatsAsTheWindowWidens) {
  const int picW = 1028 * 15, picH = 54 * 15;
  auto narrow = bannerCopies(8850 + 300 + 4000, picH, picW, picH);
  ASSERT_EQ(narrow.size(), 1u);  // only the right-hand part
  EXPECT_EQ(narrow[0].target, QRect(8850 + 300, 0, 4000, picH));
  auto wide = bannerCopies(20000, picH, picW, picH);
  // W − 4000 = 16000 > 8850 + 300·i  ⇔  i ≤ 23
  ASSERT_EQ(wide.size(), 24u);
  EXPECT_EQ(wide[0].source, QRect(8850, 0, 300, picH));
  EXPECT_EQ(wide[0].target, QRect(9150, 0, 300, picH));
  EXPECT_EQ(wide[22].target.x(), 8850 + 300 * 23);
  EXPECT_EQ(wide.back().target, QRect(16000, 0, 4000, picH));
  EXPECT_EQ(wide.back().source, QRect(8850, 0, picW - 8850, picH));
}

namespace {
// Every visible label and button shows its whole caption: it is at least as
// wide and as high as the caption needs.
void expectCaptionsFit(QWidget* window) {
  int checked = 0;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
    const QString text = qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text()
                                                  : static_cast<QAbstractButton*>(w)->text();
    if (text.isEmpty()) continue;
    ++checked;
    EXPECT_GE(w->width(), w->sizeHint().width()) << text.toStdString();
    EXPECT_GE(w->height(), w->sizeHint().height()) << text.toStdString();
    EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(text)) << text.toStdString();
  }
  EXPECT_GT(checked, 0);
}
}  // namespace

TEST_F(MainWindow, LoginWindowCaptionsFitWithAndWithoutThePostList) {
  frmLogin login;
  login.Form_Load(QString());
  login.show();
  QApplication::processEvents();
  EXPECT_EQ(login.Label1->text(), "V1.0版");
  expectCaptionsFit(&login);
  EXPECT_GE(login.TxtUser->width(), login.TxtUser->fontMetrics().horizontalAdvance("0000000000"));
  saveScreenshot(&login, "login");

  MsgBoxScript boxes;
  login.TxtUser->setText("1001");
  login.txtPassword->setText("1001");
  login.cmdOK_Click();
  QApplication::processEvents();
  ASSERT_TRUE(login.List1->isVisible());
  expectCaptionsFit(&login);
  for (int i = 0; i < login.List1->count(); ++i) {
    const QRect line = login.List1->visualItemRect(login.List1->item(i));
    EXPECT_TRUE(login.List1->viewport()->rect().contains(line)) << login.List1->item(i)->text().toStdString();
    EXPECT_GE(line.width(), login.List1->fontMetrics().horizontalAdvance(login.List1->item(i)->text()));
  }
  saveScreenshot(&login, "login_posts");
}

TEST_F(MainWindow, EveryMenuCaptionShowsAt1280x800) {
  MDIForm1 w;
  w.resize(1280, 800);
  w.show();
  QApplication::processEvents();
  QMenuBar* bar = w.menuBar();
  ASSERT_TRUE(bar->isVisible());
  int menus = 0;
  for (QAction* a : bar->actions()) {
    if (!a->isVisible()) continue;
    ++menus;
    // A menu that does not fit would be moved behind the bar's overflow button.
    const QRect r = bar->actionGeometry(a);
    EXPECT_TRUE(bar->rect().contains(r)) << a->text().toStdString();
    EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(a->text())) << a->text().toStdString();
  }
  EXPECT_EQ(menus, 10);
  // The entries of every menu are as wide as their captions.
  for (QAction* top : bar->actions()) {
    QMenu* menu = top->menu();
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) {
      if (!a->isVisible() || a->isSeparator()) continue;
      EXPECT_GE(menu->sizeHint().width(), menu->fontMetrics().horizontalAdvance(a->text())) << a->text().toStdString();
    }
  }
  EXPECT_EQ(w.Picture1->width(), w.centralWidget()->width());
  EXPECT_GT(w.mdiArea()->height(), 600);
  saveScreenshot(&w, "main_window");
}
