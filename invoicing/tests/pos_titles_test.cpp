// The POS title library: saving, searching, soft deletion, and the window's
// preselection and pick into the front desk's buyer boxes.
#include <QApplication>
#include <QMutex>
#include <QPointer>
#include <gtest/gtest.h>
#include <map>

#include "tests/support/fixed_clock.h"
#include "tests/support/books_check.h"
#include "invoicing/pos_title_window.h"
#include "invoicing/pos_titles.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/clock/clock.h"

using namespace invoicing;

namespace {

const QString T = "系统提示";

struct PosTitles : ::testing::Test {
  // On a fixed day: a Monday that is a 1st.
  FixedClock fixedDay_{QDate(2027, 2, 1)};
  TestDatabase t;
  Database& db() { return t.db(); }
  qint64 title(const QString& name, const QString& taxNo, const QVariant& address = {}, const QVariant& mobile = {},
               const QVariant& mail = {}) {
    return db().insert(
        "INSERT INTO POS机抬头库 (名称, 纳税人识别号, 地址和电话, 开户行及账户, 手机号码, 电子信箱) VALUES (?, ?, ?, ?, ?, ?)",
        {name, taxNo, address, QVariant(), mobile, mail}, "ID");
  }
  void remove(qint64 id) { db().exec("UPDATE POS机抬头库 SET 作废日期 = '2026-12-01 10:00:00' WHERE ID = ?", {id}); }
  static QStringList names(const std::vector<POS抬头条目>& l) {
    QStringList out;
    for (const POS抬头条目& e : l) out << e.名称;
    return out;
  }
};

}  // namespace

TEST_F(PosTitles, SaveCleansTheBoxesAndRefusesWhatTheColumnsCannotHold) {
  struct Case {
    POS抬头输入 boxes;
    POS抬头保存状态 state;
    int field;
  };
  const Case cases[] = {
      {{"", "9133", "", "", "", ""}, POS抬头保存状态::缺名称, 0},
      {{"   ", "9133", "", "", "", ""}, POS抬头保存状态::缺名称, 0},
      {{"星河", "  ", "", "", "", ""}, POS抬头保存状态::缺税号, 1},
      {{"星河", "9133", QString(201, 'a'), "", "", ""}, POS抬头保存状态::过长, 2},
      {{"星河", QString(51, '9'), "", "", "", ""}, POS抬头保存状态::过长, 1},
      {{"星河", "9133", "", "", "", QString(101, 'm')}, POS抬头保存状态::过长, 5},
  };
  for (const Case& c : cases) {
    const POS抬头保存结果 r = 保存POS抬头(db(), std::nullopt, c.boxes);
    EXPECT_EQ(r.状态, c.state);
    EXPECT_EQ(r.字段, c.field);
  }
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM POS机抬头库").toInt(), 0);

  // Name and tax id go in as the boxes hold them (the window cleans a box
  // when it is left); the other four are trimmed, Null when blank.
  const POS抬头保存结果 saved =
      保存POS抬头(db(), std::nullopt, {"星河咖啡", "9133 ", "  ", " 工行 6222\t", " 13900000000 ", ""});
  ASSERT_EQ(saved.状态, POS抬头保存状态::已保存);
  EXPECT_EQ(saved.消息(), "POS机抬头信息保存成功！");
  const std::optional<POS抬头> back = 读取POS抬头(db(), saved.ID);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->名称, "星河咖啡");
  EXPECT_EQ(back->纳税人识别号, "9133 ");
  EXPECT_FALSE(back->地址和电话);
  EXPECT_EQ(back->开户行及账户, QString("工行 6222\t"));
  EXPECT_EQ(back->手机号码, QString("13900000000"));
  EXPECT_FALSE(back->电子信箱);

  // Blanks alone are trimmed: a full-width space is text, in the name and
  // tax id (not blank) as in the other boxes (kept at either end).
  const POS抬头保存结果 wide =
      保存POS抬头(db(), std::nullopt, {"\u3000", "\u30009134", " \u3000路3号 ", "", "\u3000", " a@b.cn\u3000"});
  ASSERT_EQ(wide.状态, POS抬头保存状态::已保存);
  const std::optional<POS抬头> w = 读取POS抬头(db(), wide.ID);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->名称, "\u3000");
  EXPECT_EQ(w->地址和电话, QString("\u3000路3号"));
  EXPECT_EQ(w->手机号码, QString("\u3000"));
  EXPECT_EQ(w->电子信箱, QString("a@b.cn\u3000"));
  db().exec("DELETE FROM POS机抬头库 WHERE ID = ?", {wide.ID});

  // An edit keeps the title valid; an edit of a deleted title is refused.
  EXPECT_EQ(保存POS抬头(db(), saved.ID, {"星河咖啡馆", "9133", "", "", "", "a@b.cn"}).状态, POS抬头保存状态::已保存);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM POS机抬头库 WHERE 名称 = '星河咖啡馆' AND 作废日期 IS NULL").toInt(), 1);
  remove(saved.ID);
  EXPECT_EQ(保存POS抬头(db(), saved.ID, {"改名", "9133", "", "", "", ""}).状态, POS抬头保存状态::已不存在);
  EXPECT_EQ(db().scalar("SELECT 名称 FROM POS机抬头库 WHERE ID = ?", {saved.ID}).toString(), "星河咖啡馆");
}

TEST_F(PosTitles, SearchSoftDeleteAndTaxIdPrefix) {
  const qint64 a = title("晨光文具", "91440300C", "福田路1号");
  title("北方贸易", "91440300B", "深圳100%大厦");
  title("东方贸易", "91330000D");
  EXPECT_EQ(names(读取POS抬头列表(db())), QStringList({"东方贸易", "北方贸易", "晨光文具"}));
  struct Case {
    const char* key;
    QStringList found;
  };
  const Case cases[] = {
      {"0300C", {"晨光文具"}},       {"贸易", {"东方贸易", "北方贸易"}}, {" 福田 ", {"晨光文具"}},
      {"100%", {"北方贸易"}},        {"0%", {"北方贸易"}},               {"_", {}},
      {"无此", {}},                  {"  ", {}},
      {"\t福田", {}},  // blanks alone are taken off the keyword; a tab is part of it
  };
  for (const Case& c : cases) EXPECT_EQ(names(查找POS抬头(db(), c.key)), c.found) << c.key;

  EXPECT_TRUE(删除POS抬头(db(), a, QDateTime(QDate(2026, 12, 3), QTime(8, 0))));
  EXPECT_FALSE(删除POS抬头(db(), a, Clock::now()));
  EXPECT_EQ(names(读取POS抬头列表(db())), QStringList({"东方贸易", "北方贸易"}));
  EXPECT_TRUE(查找POS抬头(db(), "福田").empty());
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM POS机抬头库").toInt(), 3);  // the row stays
  // Read by its key, a deleted title is still there to read.
  ASSERT_TRUE(读取POS抬头(db(), a));
  EXPECT_EQ(读取POS抬头(db(), a)->名称, "晨光文具");
  EXPECT_FALSE(读取POS抬头(db(), a + 100));
  // The prefix lookup counts deleted titles too: the first by key wins.
  EXPECT_EQ(按税号前缀查找POS抬头(db(), "914403"), a);
  EXPECT_FALSE(按税号前缀查找POS抬头(db(), ""));
  EXPECT_FALSE(按税号前缀查找POS抬头(db(), "9144%"));
}

TEST_F(PosTitles, TwoWorkstationsDeletingAndEditingOneTitle) {
  const qint64 id = title("星河咖啡", "9133");
  QMutex lock;
  std::map<QString, bool> done;
  const QStringList errors = 同时运行(t.connection(), {"delete-a", "delete-b", "edit"}, [&](const Database& c, const QString& side) {
    bool ok = false;
    if (side == "edit")
      ok = 保存POS抬头(c, id, {"星河咖啡馆", "9133", "", "", "", ""}).状态 == POS抬头保存状态::已保存;
    else
      ok = 删除POS抬头(c, id, Clock::now());
    QMutexLocker l(&lock);
    done[side] = ok;
  });
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // One deletion counts; an edit lands only before it, never on a deleted title.
  EXPECT_EQ(int(done["delete-a"]) + int(done["delete-b"]), 1);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM POS机抬头库 WHERE 作废日期 IS NOT NULL").toInt(), 1);
  const QString name = db().scalar("SELECT 名称 FROM POS机抬头库 WHERE ID = ?", {id}).toString();
  EXPECT_EQ(name, done["edit"] ? "星河咖啡馆" : "星河咖啡");
  EXPECT_BOOKS_BALANCE(t.db());
}

// ---- the window -------------------------------------------------------------------------------

namespace {

struct PosTitleWindow : PosTitles {
  QWidget desk;  // stands for the front desk's buyer boxes
  std::array<QLineEdit*, 6> buyer{};
  std::unique_ptr<FrmPOS机抬头库> w;
  void SetUp() override {
    登录测试用户();
    数据库连接 = db();
    const char* boxes[6] = {"Text5(0)", "Text5(1)", "Text5(2)", "Text5(3)", "Text1(4)", "Text1(5)"};
    for (size_t i = 0; i < 6; ++i) {
      buyer[i] = new QLineEdit(&desk);
      buyer[i]->setObjectName(boxes[i]);
      buyer[i]->setText("旧" + QString::number(i));
    }
  }
  void TearDown() override {
    w.reset();
    数据库连接 = Database();
  }
  void open(const QString& taxNo = {}) {
    w = std::make_unique<FrmPOS机抬头库>();
    w->前台窗口 = &desk;
    if (!taxNo.isEmpty()) w->setProperty("Command30.Tag", taxNo);
    w->Form_Load();
    w->Form_Activate();
  }
  QStringList listed() const {
    QStringList out;
    for (int i = 0; i < w->List2->count(); ++i) out << w->List2->item(i)->text();
    return out;
  }
  QString chosen() const { return w->List2->currentItem() ? w->List2->currentItem()->text() : QString(); }
  void choose(const QString& name) {
    for (int i = 0; i < w->List2->count(); ++i)
      if (w->List2->item(i)->text() == name) w->List2->setCurrentRow(i);
  }
  QStringList buyerTexts() const {
    QStringList out;
    for (QLineEdit* e : buyer) out << e->text();
    return out;
  }
};

}  // namespace

TEST_F(PosTitleWindow, PreselectionByTheHandedOverTaxId) {
  const qint64 gone = title("旧抬头", "91440300A");
  remove(gone);
  title("晨光文具", "91440300C");
  title("东方贸易", "91330000D");
  struct Case {
    const char* taxNo;
    const char* chosen;
  };
  // "914403" begins the deleted title first: no preselection, the first entry stays.
  const Case cases[] = {{"", "东方贸易"}, {"91440300C", "晨光文具"}, {"914403", "东方贸易"}, {"99", "东方贸易"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taxNo);
    MsgBoxScript boxes;
    open(c.taxNo);
    EXPECT_EQ(listed(), QStringList({"东方贸易", "晨光文具"}));
    EXPECT_EQ(chosen(), c.chosen);
    EXPECT_EQ(w->Text11->text(), c.chosen);
    EXPECT_TRUE(w->Command32->isEnabled());
  }
  w->show();
  saveScreenshot(w.get(), "pos_title_library");
  w->Command32_Click();
  saveScreenshot(w.get(), "pos_title_edit");
}

TEST_F(PosTitleWindow, PickFillsTheBuyerBoxesWithEMailOrMobile) {
  title("晨光文具", " 9144\r\n0300C", "福田路1号", "13900000000", "cg@example.cn");
  title("北方贸易", "91440300B", QVariant(), "13800000000");
  title("东方贸易", "91330000D");
  // Blanks alone are trimmed: a full-width space and a tab stay.
  title(" 南方商行\u3000 ", "\t91440300E ", " 罗湖\r\n路2号 ");
  struct Case {
    const char* name;
    QStringList boxes;
  };
  const Case cases[] = {
      {" 南方商行\u3000 ", {"南方商行\u3000", "\t91440300E", "罗湖路2号", "", "", ""}},
      {"晨光文具", {"晨光文具", "91440300C", "福田路1号", "", "", "cg@example.cn"}},
      {"北方贸易", {"北方贸易", "91440300B", "", "", "13800000000", ""}},
      {"东方贸易", {"东方贸易", "91330000D", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    choose(c.name);
    w->Command28_Click();
    EXPECT_EQ(buyerTexts(), c.boxes);
  }
  // Nothing chosen: nothing is written.
  open();
  for (QLineEdit* e : buyer) e->setText("留");
  w->List2->setCurrentRow(-1);
  MsgBoxScript boxes;
  boxes.expect("请选择一个抬头！", vbOK, T);
  w->Command28_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(buyerTexts(), QStringList(6, "留"));
}

// A click on the title already chosen puts its name back into the keyword
// box, over a keyword typed and not searched.
TEST_F(PosTitleWindow, ClickingTheChosenTitleShowsItsNameAgain) {
  title("晨光文具", "91440300C");
  title("东方贸易", "91330000D");
  open();
  w->show();
  QApplication::processEvents();
  ASSERT_EQ(chosen(), "东方贸易");
  user::type(w->Text11, "9144");
  ASSERT_EQ(w->Text11->text(), "9144");
  user::clickRow(w->List2, 0);
  EXPECT_EQ(w->Text11->text(), "东方贸易");
  user::type(w->Text11, "9144");
  user::clickRow(w->List2, 1);
  EXPECT_EQ(w->Text11->text(), "晨光文具");
  EXPECT_EQ(listed(), QStringList({"东方贸易", "晨光文具"}));  // nothing was searched
}

TEST_F(PosTitleWindow, AddEditDeleteAndSearchFromAnEmptyLibrary) {
  MsgBoxScript boxes;
  boxes.expect("发票抬头库为空，请建立抬头库数据！", vbOK, T);
  open();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->List2->isEnabled());
  EXPECT_FALSE(w->Text11->isEnabled());
  EXPECT_FALSE(w->Command32->isEnabled());
  ASSERT_TRUE(w->Command31->isEnabled());

  w->Command31_Click();
  EXPECT_FALSE(w->Picture10->isHidden());
  EXPECT_EQ(w->Frame5->title(), "新增抬头");
  EXPECT_FALSE(w->Command35->isEnabled());
  boxes.expect("必须填写纳税人名称！", vbOK, T);
  w->Command34_Click();
  EXPECT_FALSE(w->Picture10->isHidden());
  w->Text14[0]->setText("星河咖啡");
  w->Text14[1]->setText("91330100X");
  w->Text14[2]->setText("杭州文三路");
  boxes.expect("POS机抬头信息保存成功！", vbOK, T);
  w->Command34_Click();
  w->Command31_Click();
  w->Text14[0]->setText("北方贸易");
  w->Text14[1]->setText("91440300B");
  boxes.expect("POS机抬头信息保存成功！", vbOK, T);
  w->Command34_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(w->Picture10->isHidden());
  EXPECT_TRUE(w->List2->isEnabled());
  EXPECT_EQ(listed(), QStringList({"北方贸易", "星河咖啡"}));
  EXPECT_EQ(chosen(), "北方贸易");  // the title saved last

  // Keyword search: a match replaces the list, no match leaves it.
  w->Text11->setText("文三");
  w->Text11_KeyEnter();
  EXPECT_EQ(listed(), QStringList({"星河咖啡"}));
  EXPECT_EQ(w->Text11->text(), "星河咖啡");
  w->Text11->setText("无此抬头");
  w->Text11_KeyEnter();
  EXPECT_EQ(listed(), QStringList({"星河咖啡"}));

  // Edit, then delete the remembered title: nothing is chosen afterwards.
  w->Command30_Click();
  choose("北方贸易");
  w->Command32_Click();
  EXPECT_EQ(w->Frame5->title(), "编辑抬头");
  EXPECT_TRUE(w->Command35->isEnabled());
  EXPECT_EQ(w->Text14[1]->text(), "91440300B");
  w->Text14[6]->setText("bf@example.cn");
  boxes.expect("POS机抬头信息保存成功！", vbOK, T);
  w->Command34_Click();
  EXPECT_EQ(db().scalar("SELECT 电子信箱 FROM POS机抬头库 WHERE 名称 = '北方贸易' AND 作废日期 IS NULL").toString(),
            "bf@example.cn");
  w->Command32_Click();
  boxes.expect("您确定要删除抬头信息吗？", vbNo, T);
  w->Command35_Click();
  EXPECT_EQ(listed().size(), 2);
  w->Command32_Click();
  boxes.expect("您确定要删除抬头信息吗？", vbYes, T);
  boxes.expect("POS机抬头信息删除成功！", vbOK, T);
  w->Command35_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(listed(), QStringList({"星河咖啡"}));
  EXPECT_EQ(chosen(), "");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM POS机抬头库 WHERE 作废日期 IS NOT NULL").toInt(), 1);
}

// A title deleted on another workstation after the list was read: the pick
// still copies the chosen title, and the edit panel still opens on it, but
// its save is refused, as the title is no longer valid.
TEST_F(PosTitleWindow, ATitleDeletedMeanwhileIsPickedButNotSaved) {
  const qint64 gone = title("晨光文具", "91440300C", "福田路1号", "13900000000");
  title("东方贸易", "91330000D");
  for (const bool pick : {true, false}) {
    SCOPED_TRACE(pick ? "pick" : "edit");
    db().exec("UPDATE POS机抬头库 SET 作废日期 = NULL WHERE ID = ?", {gone});
    MsgBoxScript boxes;
    open();
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(listed(), QStringList({"东方贸易", "晨光文具"}));
    user::clickRow(w->List2, 1);
    ASSERT_EQ(w->Text11->text(), "晨光文具");
    remove(gone);  // another workstation
    if (pick) {
      const QPointer<FrmPOS机抬头库> alive = w.get();
      user::click(w->Command28);
      EXPECT_EQ(buyerTexts(), QStringList({"晨光文具", "91440300C", "福田路1号", "", "13900000000", ""}));
      EXPECT_TRUE(!alive || !alive->isVisible());  // the pick closed it
      if (!alive) (void)w.release();
    } else {
      user::click(w->Command32);
      ASSERT_FALSE(w->Picture10->isHidden());
      EXPECT_EQ(w->Text14[0]->text(), "晨光文具");
      EXPECT_EQ(w->Text14[2]->text(), "福田路1号");
      user::type(w->Text14[0], "晨光文具店");
      boxes.expect("该抬头已被删除，请刷新抬头库！", vbOK, T);
      user::click(w->Command34);
      EXPECT_EQ(db().scalar("SELECT 名称 FROM POS机抬头库 WHERE ID = ?", {gone}).toString(), "晨光文具");
      EXPECT_FALSE(db().scalar("SELECT 作废日期 FROM POS机抬头库 WHERE ID = ?", {gone}).isNull());
    }
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
}
