// The invoice-title panel of the front desk: open, find, pick, add, edit and
// delete titles of the library.
#include <QApplication>
#include <QTimer>

#include "collection/tests/front_desk_user.h"
#include "collection/tests/posting_fixture.h"
#include "invoicing/invoicing.h"
#include "invoicing/register_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

const QString T = "系统提示";

class FrontDeskTitles : public posting_fixture::FrontDeskWindowFixture {
 protected:
  qint64 title(const QString& name, const QString& taxNo, const QVariant& address, const QVariant& phone,
               const QVariant& mail) {
    return t.db().insert(
        "INSERT INTO 发票抬头库 (纳税人名称, 纳税人识别号, 地址电话, 银行账号, 手机号码, 电子信箱) VALUES (?, ?, ?, ?, ?, ?)",
        {name, taxNo, address, QVariant(), phone, mail}, "ID");
  }
  QStringList listed() const {
    QStringList out;
    for (int i = 0; i < w->List2->count(); ++i) out << w->List2->item(i)->text();
    return out;
  }
  QString selected() const { return w->List2->currentRow() >= 0 ? w->List2->currentItem()->text() : QString(); }
  void select(const QString& name) {
    for (int i = 0; i < w->List2->count(); ++i)
      if (w->List2->item(i)->text() == name) w->List2->setCurrentRow(i);
  }
};

}  // namespace

TEST_F(FrontDeskTitles, OpenSelectsByTaxNumberPrefixAndPickFillsTheBuyer) {
  title("晨光文具", "91440300C", "福田路1号", "13900000000", QVariant());
  title("北方贸易", "91440300B", QVariant(), "13800000000", "bf@example.cn");
  title("东方贸易", "91330000D", "杭州", QVariant(), QVariant());
  open();
  struct Case {
    const char* taxBox;
    const char* selected;
  };
  const Case cases[] = {{"", "东方贸易"}, {"91440300C", "晨光文具"}, {"914403", "北方贸易"}, {"99", "东方贸易"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taxBox);
    w->Text5[1]->setText(c.taxBox);
    MsgBoxScript boxes;
    w->Command29_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_TRUE(w->Picture10->isVisible());
    EXPECT_EQ(listed(), QStringList({"东方贸易", "北方贸易", "晨光文具"}));
    if (QString(c.taxBox) == "914403") {
      // Two numbers begin with it: one of them is chosen.
      EXPECT_TRUE(selected() == "北方贸易" || selected() == "晨光文具") << selected().toStdString();
    } else {
      EXPECT_EQ(selected(), c.selected);
    }
    EXPECT_EQ(w->Text14->text(), selected());
  }
  saveScreenshot(w, "front_desk_title_panel");

  // A title with an e-mail fills only the e-mail box; a NULL address keeps the box.
  w->Text5[2]->setText("原地址");
  w->Text1[4]->setText("旧电话");
  select("北方贸易");
  w->Command31_Click();
  EXPECT_FALSE(w->Picture10->isVisible());
  EXPECT_EQ(w->Text5[0]->text(), "北方贸易");
  EXPECT_EQ(w->Text5[1]->text(), "91440300B");
  EXPECT_EQ(w->Text5[2]->text(), "原地址");
  EXPECT_EQ(w->Text1[4]->text(), "");
  EXPECT_EQ(w->Text1[5]->text(), "bf@example.cn");
  // A phone without e-mail fills the phone box only.
  w->Command29_Click();
  select("晨光文具");
  w->Command31_Click();
  EXPECT_EQ(w->Text5[2]->text(), "福田路1号");
  EXPECT_EQ(w->Text1[4]->text(), "13900000000");
  EXPECT_EQ(w->Text1[5]->text(), "");
}

TEST_F(FrontDeskTitles, EmptyLibraryStillOpensThePanelForANewTitle) {
  open();
  MsgBoxScript boxes;
  boxes.expect("发票抬头库为空，请新增抬头库数据！", vbOK, T);
  w->Command29_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Picture10->isVisible());
  EXPECT_FALSE(w->List2->isEnabled());
  EXPECT_FALSE(w->Command33->isEnabled());

  w->Command32_Click();
  EXPECT_TRUE(w->Picture11->isVisible());
  EXPECT_EQ(w->Frame5->title(), "新增抬头");
  EXPECT_FALSE(w->Command37->isEnabled());
  // Refused saves keep the panel and write nothing.
  boxes.expect("必须填写纳税人名称！", vbOK, T);
  w->Command35_Click();
  w->Text15[0]->setText("星河\r\n咖啡");
  boxes.expect("必须填写纳税人识别号！", vbOK, T);
  w->Command35_Click();
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 发票抬头库").toInt(), 0);
  w->Text15[1]->setText("91440300X ");
  w->Text15[2]->setText("   ");
  boxes.expect("发票抬头信息保存成功！", vbOK, T);
  w->Command35_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_FALSE(w->Picture11->isVisible());
  EXPECT_TRUE(w->List2->isEnabled());
  EXPECT_EQ(listed(), QStringList({"星河咖啡"}));
  EXPECT_EQ(w->Text14->text(), "星河咖啡");
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 发票抬头库 WHERE 纳税人识别号 = '91440300X ' AND 地址电话 IS NULL").toInt(), 1);
}

// A box typed longer than its column takes is refused on saving, not cut
// while it is typed: the clerk sees the whole text and nothing is written.
TEST_F(FrontDeskTitles, ATooLongTaxNumberIsRefusedNotCut) {
  open();
  MsgBoxScript boxes;
  boxes.expect("发票抬头库为空，请新增抬头库数据！", vbOK, T);
  w->Command29_Click();
  user::click(w->Command32);
  user::type(w->Text15[0], "ABC");
  const QString longNumber(60, QChar('9'));
  user::type(w->Text15[1], longNumber);
  EXPECT_EQ(w->Text15[1]->text(), longNumber);
  boxes.expect("输入的内容超过了允许的长度！", vbOK, T);
  user::click(w->Command35);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 发票抬头库").toInt(), 0);
  EXPECT_TRUE(w->Picture11->isVisible());
}

// Enter in the name, tax number, address and bank boxes goes on to the next
// box, the bank box's to the pinyin box; in the pinyin box it stays.
TEST_F(FrontDeskTitles, EnterMovesThroughTheFirstFourTitleBoxes) {
  open();
  MsgBoxScript boxes;
  boxes.expect("发票抬头库为空，请新增抬头库数据！", vbOK, T);
  w->Command29_Click();
  w->Command32_Click();
  QApplication::setActiveWindow(w->window());
  w->window()->activateWindow();
  QApplication::processEvents();
  w->Text15[0]->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(w->Text15[0]->hasFocus());
  for (int i = 1; i <= 4; ++i) {
    user::press(Qt::Key_Return, "\r");
    EXPECT_TRUE(w->Text15[size_t(i)]->hasFocus()) << "after box " << i - 1;
  }
  user::press(Qt::Key_Return, "\r");
  EXPECT_TRUE(w->Text15[4]->hasFocus());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(FrontDeskTitles, EditDeleteAndKeywordSearch) {
  title("晨光文具", "91440300C", "福田路1号", QVariant(), QVariant());
  const qint64 b = title("北方贸易", "91440300B", QVariant(), QVariant(), QVariant());
  title("东方贸易", "91330000D", QVariant(), QVariant(), QVariant());
  open();
  w->Command29_Click();
  select("北方贸易");
  w->Command33_Click();
  EXPECT_EQ(w->Frame5->title(), "编辑抬头");
  EXPECT_TRUE(w->Command37->isEnabled());
  EXPECT_EQ(w->Text15[1]->text(), "91440300B");
  saveScreenshot(w, "front_desk_title_edit");
  w->Text15[0]->setText("西方贸易");
  w->Text15[5]->setText(" 13700000000 ");
  MsgBoxScript boxes;
  boxes.expect("发票抬头信息保存成功！", vbOK, T);
  w->Command35_Click();
  // Reloaded in name order, the saved title selected.
  EXPECT_EQ(listed(), QStringList({"东方贸易", "晨光文具", "西方贸易"}));
  EXPECT_EQ(selected(), "西方贸易");
  EXPECT_EQ(t.db().scalar("SELECT 手机号码 FROM 发票抬头库 WHERE ID = ?", {b}).toString(), "13700000000");
  // After New following an Edit all boxes are empty.
  w->Command32_Click();
  for (QLineEdit* e : w->Text15) EXPECT_EQ(e->text(), "");
  w->Command38_Click();

  // Keyword search: no match leaves the list; a match lists only the matches.
  w->Text14->setText("不存在");
  w->Text14_KeyEnter();
  EXPECT_EQ(listed().size(), 3);
  w->Text14->setText(" 贸易 ");
  w->Text14_KeyEnter();
  EXPECT_EQ(listed(), QStringList({"东方贸易", "西方贸易"}));
  EXPECT_EQ(w->Text14->text(), "东方贸易");

  // Delete: No keeps it; Yes deletes the saved title, after which none is selected.
  select("西方贸易");
  w->Command33_Click();
  boxes.expect("您确定要删除抬头信息吗？", vbNo, T);
  w->Command37_Click();
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 发票抬头库").toInt(), 3);
  boxes.expect("您确定要删除抬头信息吗？", vbYes, T).expect("发票抬头信息删除成功！", vbOK, T);
  w->Command37_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 发票抬头库 WHERE ID = ?", {b}).toInt(), 0);
  EXPECT_EQ(listed(), QStringList({"东方贸易", "晨光文具"}));
  EXPECT_EQ(selected(), "");
  EXPECT_EQ(w->Text14->text(), "");
  // Nothing selected: pick, edit and delete do nothing.
  w->Text5[0]->setText("付款人");
  w->Command31_Click();
  w->Command33_Click();
  w->Command37_Click();
  EXPECT_EQ(w->Text5[0]->text(), "付款人");
  EXPECT_FALSE(w->Picture11->isVisible());
  EXPECT_TRUE(boxes.done());
}

// An edit whose title left the list (deleted on another workstation, the
// list refreshed) checks the boxes first, then refuses: nothing is written
// and the boxes keep what was typed.
TEST_F(FrontDeskTitles, AnEditWithNoTitleChosenChecksTheBoxesThenRefuses) {
  title("晨光文具", "91440300C", QVariant(), QVariant(), QVariant());
  open();
  w->Command29_Click();
  user::click(w->Command32);
  user::type(w->Text15[0], "北方贸易");
  user::type(w->Text15[1], "91440300B");
  MsgBoxScript boxes;
  boxes.expect("发票抬头信息保存成功！", vbOK, T);
  user::click(w->Command35);
  ASSERT_EQ(selected(), "北方贸易");
  user::click(w->Command33);
  t.db().exec("DELETE FROM 发票抬头库 WHERE 纳税人名称 = '北方贸易'");
  user::click(w->Command30);
  ASSERT_EQ(selected(), "");
  user::type(w->Text15[0], "");
  user::press(Qt::Key_Backspace);
  ASSERT_EQ(w->Text15[0]->text(), "");
  boxes.expect("必须填写纳税人名称！", vbOK, T);
  user::click(w->Command35);
  user::type(w->Text15[0], "西方贸易");
  boxes.expect("请在抬头列表中选择要编辑的抬头！", vbOK, T);
  user::click(w->Command35);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 发票抬头库").toInt(), 1);
  EXPECT_EQ(w->Text15[0]->text(), "西方贸易");
  EXPECT_TRUE(w->Picture11->isVisible());
}

// A refresh whose read fails keeps the titles shown and the one chosen.
TEST_F(FrontDeskTitles, ARefreshWhoseReadFailsKeepsTheTitlesShown) {
  title("晨光文具", "91440300C", QVariant(), QVariant(), QVariant());
  title("北方贸易", "91440300B", QVariant(), QVariant(), QVariant());
  const qint64 fee = row("合同编号", "HT1", "02", Clock::today().addMonths(-1).toString("yyyyMM"), "300.00");
  openByHand();
  tickByHand(fee);
  user::click(w->Command27);
  user::click(w->Command29);
  ASSERT_EQ(listed(), QStringList({"北方贸易", "晨光文具"}));
  user::clickRow(w->List2, 1);
  ASSERT_EQ(selected(), "晨光文具");
  t.db().exec("ALTER TABLE 发票抬头库 RENAME TO 发票抬头库_停用");
  MsgBoxScript boxes;
  boxes.expectStartingWith("");  // the database's own error text
  user::click(w->Command30);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(boxes.calls().size(), 1u);
  t.db().exec("ALTER TABLE 发票抬头库_停用 RENAME TO 发票抬头库");
  EXPECT_EQ(listed(), QStringList({"北方贸易", "晨光文具"}));
  EXPECT_EQ(selected(), "晨光文具");
  EXPECT_TRUE(w->List2->isEnabled());
  user::click(w->Command30);
  EXPECT_EQ(listed(), QStringList({"北方贸易", "晨光文具"}));
}

// 已开票据查询 hands the register the department of the office chosen, also
// an office that has none.
TEST_F(FrontDeskTitles, TheRegisterListsTheBooksOfTheChosenOfficesDepartment) {
  if (!windowRegistry().has("frm票据查询New")) invoicing::register_windows(windowRegistry());
  专项审核权限 = true;
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('09', '晴廊新城', 1, NULL)");
  const qint64 fee = row("合同编号", "HT1", "02", Clock::today().addMonths(-1).toString("yyyyMM"), "300.00");
  openByHand();
  // The department the register was given, read once it is shown.
  auto handedOver = [this] {
    QString tag = "(not shown)";
    QTimer::singleShot(0, [&tag] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* reg = dynamic_cast<Frm票据查询New*>(top); reg && reg->isVisible()) {
          tag = reg->Combo4_Tag;
          // Closed once its activation has read its books.
          QTimer::singleShot(200, reg, [reg] { reg->closeWindow(); });
          return;
        }
    });
    user::click(w->Command3);
    return tag;
  };
  tickByHand(fee);
  user::click(w->Command27);
  ASSERT_TRUE(user::reachable(w->Command3));
  EXPECT_EQ(handedOver(), "D01");
  MsgBoxScript boxes;
  boxes.expect("管理处对应的部门没有设置，请检查！", vbOK, T);
  front_desk_user::choose(w->Combo3, "09 ");
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  clickContract("HT1");
  tickByHand(fee);
  user::click(w->Command27);
  ASSERT_TRUE(user::reachable(w->Command3));
  EXPECT_EQ(handedOver(), "");
}
