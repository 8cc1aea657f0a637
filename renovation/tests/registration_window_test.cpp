// The registration window as a clerk uses it: the office list, the tree of
// an office, and a clicked registration with its fields, buttons, fee lines,
// attachments and units.
#include <QCoreApplication>
#include <QTreeWidgetItemIterator>

#include "common/session.h"
#include "renovation/registration_window.h"
#include "renovation/renovation.h"
#include "renovation/tests/renovation_fixture.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

// Drives the real window against a small test database and reads its widgets back. SetUp stores
// three registrations first: a tenant's in progress on unit 101, an owner's in progress on 102,
// and a finished one covering both. A test then opens the window, chooses the office to fill the
// tree, and passes a node key to 点击节点 to load one registration. A registration's key is a letter
// followed by its stored ID, so the IDs kept here link rows to nodes. The global connection must
// be set before the window opens and dropped only after it closes.
class RegistrationWindow : public RenovationFixture {
 protected:
  qint64 open_ = 0, owner_ = 0, finished_ = 0;
  qint64 a1 = 0, a2 = 0;

  void SetUp() override {
    RenovationFixture::SetUp();
    登录测试用户();
    数据库连接 = db;
    WindowRegistry& reg = windowRegistry();
    // The registry outlives a single test, so the forms are registered once and later tests find
    // the name already there.
    if (!reg.has("frm装修登记")) renovation::register_windows(reg);
    a1 = unit(A, "101");
    a2 = unit(A, "102");
    Reg r;
    r.address = "[晴廊路88号A座 101]";
    open_ = registration(r, {a1});
    // The three ticks are stored as 1, 0 and NULL, so this one registration covers each case the
    // check boxes must show.
    db.exec("UPDATE 装修登记 SET 业主联系方法 = '13800000000', 开工日期 = '2025-03-05 00:00:00', 装修单位 = '好家装饰', "
            "装修负责人 = '王工', 装修负责人联系方法 = '13900000000', 设计图 = 1, 领取须知 = 0, 认可 = NULL WHERE ID = ?",
            {open_});
    // This line is unprinted with 处理结束 set; the next is printed with 处理结束 left out. The two rows
    // must therefore differ in tick picture, OK column and printed flag.
    db.exec("INSERT INTO 装修收款 (装修ID, 收费项目, 科目编号, 数量, 单价, 金额, 票据类型, 票据入库单编号, 票据编号, 票据打印, 处理结束) "
            "VALUES (?, '装修押金', '2241', 1, 3000, 3000, 'SJ 收据', 'B1', '0001', 0, 1)",
            {open_});
    db.exec("INSERT INTO 装修收款 (装修ID, 收费项目, 数量, 单价, 金额, 票据打印) VALUES (?, '垃圾清运费', 1, 200, 200, 1)",
            {open_});
    db.exec("INSERT INTO 装修附件情况 (装修ID, 文件名, 内容) VALUES (?, '平面图.pdf', ?)", {open_, QByteArray("%PDF-1")});
    Reg o;
    o.owner = true;
    o.payer = "业主乙";
    owner_ = registration(o, {a2});
    Reg f;
    // Finishing on the fixed day keeps this registration inside the window's default range,
    // 2027-02-28 to 2027-03-31, so it is listed.
    f.finished = Clock::today().toString("yyyy-MM-dd");
    finished_ = registration(f, {a1, a2});
    // The helper writes the completion date to 装修登记 only; each unit row has its own date, which
    // the units grid shows in column 4.
    db.exec("UPDATE 装修登记单元 SET 完工日期 = ? WHERE 登记ID = ?", {f.finished.toString() + " 00:00:00", finished_});
  }
  void TearDown() override {
    // Windows close while their connection still works. The global is emptied afterwards because
    // the fixture's database is destroyed once TearDown is over.
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  frm装修登记* open() {
    auto* w = dynamic_cast<frm装修登记*>(windowRegistry().get("frm装修登记"));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    return w;
  }
  static QStringList enabled(frm装修登记* w) {
    QStringList on;
    // The result follows the order of this list, so expected captions must be written in the same
    // order.
    for (QPushButton* b : {w->Command17, w->Command1, w->Command16, w->Command3, w->Command4, w->Command5, w->Command8,
                           w->Command9, w->Command10, w->Command20, w->Command2})
      if (b->isEnabled()) on << b->text();
    return on;
  }
};

TEST_F(RegistrationWindow, OfficeListIsTheDepartmentsCommercialOffices) {
  // A grant of office 02 plays no part in this window.
  db.exec("INSERT INTO 授权部门 (工号, 部门代号, 应用名称) VALUES ('1001', 'D02', 'dede')");
  frm装修登记* w = open();
  // Office 09 also belongs to D01 but is not commercial, and the link from D01 to 02 ended in
  // 2024, which leaves 01.
  ASSERT_EQ(w->Combo1->count(), 1);
  EXPECT_EQ(w->Combo1->itemText(0), "01 晴廊中心");
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);
  EXPECT_EQ(enabled(w), (QStringList{"新增一行", "关闭"}));
  EXPECT_EQ(w->Text1[9]->text(), Clock::today().toString("yyyy-MM-dd"));
  // The fixed day is 2027-03-31; February has no 31st, so QDate falls back to 2027-02-28.
  EXPECT_EQ(w->Text1[8]->text(), Clock::today().addMonths(-1).toString("yyyy-MM-dd"));
}

TEST_F(RegistrationWindow, ChoosingTheOfficeFillsTheTree) {
  frm装修登记* w = open();
  // Moving from index -1 to 0 is a change, and that alone fills the tree.
  w->Combo1->setCurrentIndex(0);
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  QTreeWidgetItem* progress = w->TreeView1->topLevelItem(0);
  QTreeWidgetItem* done = w->TreeView1->topLevelItem(1);
  EXPECT_EQ(progress->text(0), "装修中");
  EXPECT_EQ(done->text(0), "装修结束");
  ASSERT_EQ(progress->childCount(), 2);
  ASSERT_EQ(done->childCount(), 1);
  // The groups are added as they are, not opened.
  EXPECT_FALSE(progress->isExpanded());
  EXPECT_FALSE(done->isExpanded());
  // K stands for a tenant's registration in progress, Y for an owner's and J for a finished one;
  // 节点 returns null for a key the tree lacks.
  QTreeWidgetItem* k = w->节点("K" + QString::number(open_));
  QTreeWidgetItem* y = w->节点("Y" + QString::number(owner_));
  ASSERT_TRUE(k && y && w->节点("J" + QString::number(finished_)));
  EXPECT_EQ(k->text(0), "[晴廊路88号A座 101] [甲公司]");
  EXPECT_EQ(y->background(0).color(), QColor(255, 224, 192));
  EXPECT_NE(k->background(0).color(), QColor(255, 224, 192));
  // Pictures: 4 and 8 for the groups, 1 in progress, 2 finished.
  const auto picture = [](const QTreeWidgetItem* n) { return n->data(0, frm装修登记::kImageRole).toInt(); };
  EXPECT_EQ(picture(progress), 4);
  EXPECT_EQ(picture(done), 8);
  EXPECT_EQ(picture(k), 1);
  EXPECT_EQ(picture(y), 1);
  EXPECT_EQ(picture(w->节点("J" + QString::number(finished_))), 2);
  EXPECT_FALSE(k->icon(0).isNull());

  // A range that leaves the finished one out applies when the office is chosen again.
  w->Text1[8]->setText("2000-01-01");
  w->Text1[9]->setText("2000-01-02");
  EXPECT_NE(w->节点("J" + QString::number(finished_)), nullptr);
  QCoreApplication::processEvents();
  // Index 0 is already current, so setting it again would change nothing; the signal is emitted
  // directly, as when a user picks the same entry.
  Q_EMIT w->Combo1->activated(0);
  EXPECT_EQ(w->节点("J" + QString::number(finished_)), nullptr);
  // The range limits finished registrations by completion date. This one, registered on
  // 2025-03-01, stays although that day is outside the range, because it is in progress.
  EXPECT_NE(w->节点("K" + QString::number(open_)), nullptr);
}

// A loaded line's figures and numbers widen their columns; the item name
// keeps the column its heading gives.
TEST_F(RegistrationWindow, LoadedLinesWidenTheirFigureColumnsOnly) {
  db.exec(
      "INSERT INTO 装修收款 (装修ID, 收费项目, 科目编号, 数量, 单价, 金额, 票据类型, 票据入库单编号, 票据编号, "
      "票据打印) "
      "VALUES (?, '装修期间公共区域保洁及垃圾清运综合服务费', '224101', 1, 123456789.5, 123456789.5, 'SJ 收据', "
      "'RK20250300000001', '00000001', 0)",
      {open_});
  frm装修登记* w = open();
  FlexGrid* g = w->MSFlexGrid1;
  // Taken before anything is loaded, as the width to compare with later.
  const int itemWidth = g->ColWidth(1);
  w->Combo1->setCurrentIndex(0);
  w->点击节点("K" + QString::number(open_));
  // Heading, two lines from SetUp, the long line and the entry line, so the long line is row 3.
  ASSERT_EQ(g->Rows(), 5);
  const QFontMetrics fm = g->fontMetrics();
  for (int c : {4, 5, 8, 9})
    EXPECT_LE(fm.horizontalAdvance(g->TextMatrix(3, c)) * FlexGrid::kTwipsPerPixel, g->ColWidth(c)) << c;
  // Shows that the name really is wider than its column; otherwise the unchanged width below would
  // prove nothing.
  EXPECT_GT(fm.horizontalAdvance(g->TextMatrix(3, 1)) * FlexGrid::kTwipsPerPixel, itemWidth);
  EXPECT_EQ(g->ColWidth(1), itemWidth);
  // A cell click on the stored line leaves the name's column as it was too.
  g->setRow(3);
  g->setCol(1);
  Q_EMIT g->Click();
  EXPECT_EQ(g->ColWidth(1), itemWidth);
}

TEST_F(RegistrationWindow, ClickedRegistrationInProgress) {
  frm装修登记* w = open();
  // The completion and refund dates drop down a calendar.
  EXPECT_TRUE(w->DTPicker2->calendarPopup());
  EXPECT_TRUE(w->DTPicker1->calendarPopup());
  w->Combo1->setCurrentIndex(0);
  w->点击节点("K" + QString::number(open_));
  EXPECT_EQ(w->当前登记ID(), open_);
  EXPECT_EQ(w->Text1[1]->text(), "[晴廊路88号A座 101]");
  EXPECT_EQ(w->Text1[2]->text(), "甲公司");
  EXPECT_EQ(w->Text1[3]->text(), "13800000000");
  EXPECT_EQ(w->Text1[4]->text(), "2025-03-05");
  EXPECT_EQ(w->Text1[5]->text(), "好家装饰");
  EXPECT_EQ(w->Text1[6]->text(), "王工");
  EXPECT_EQ(w->Text1[7]->text(), "13900000000");
  EXPECT_EQ(w->Text1[0]->text(), "2025-03-01");
  EXPECT_TRUE(w->Check1[0]->isChecked());
  EXPECT_FALSE(w->Check1[1]->isChecked());
  EXPECT_FALSE(w->Check1[2]->isChecked());  // NULL counts as not ticked
  EXPECT_EQ(w->panelText(4), "");

  FlexGrid* g = w->MSFlexGrid1;
  EXPECT_TRUE(g->isEnabled());
  ASSERT_EQ(g->Rows(), 4);  // heading, two stored lines, the entry line
  // Column 7 holds a tick picture, so the text comparison stops at column 6 and 勾选图 reads the tick
  // separately.
  EXPECT_EQ(g->RowTexts(1).mid(0, 7),
            (QStringList{"1", "装修押金", "2241", "1.00", "3000.00", "3000.00", "SJ 收据"}));
  EXPECT_EQ(g->TextMatrix(1, 8), "B1");
  EXPECT_EQ(g->TextMatrix(1, 9), "0001");
  EXPECT_EQ(g->TextMatrix(1, 10), "OK");
  EXPECT_EQ(g->TextMatrix(2, 10), "");
  EXPECT_FALSE(g->TextMatrix(1, 11).isEmpty());
  EXPECT_EQ(w->勾选图(g, 1, 7), 4);
  EXPECT_EQ(w->勾选图(g, 2, 7), 3);
  EXPECT_EQ(w->勾选图(g, 3, 7), 1);
  EXPECT_EQ(g->RowTexts(3), QStringList(12, QString()));  // the entry line is empty
  EXPECT_EQ(g->ColWidth(10), 0);
  EXPECT_EQ(g->ColWidth(11), 0);
  // Amounts show whole.
  for (int c : {4, 5})
    EXPECT_LE(g->fontMetrics().horizontalAdvance(g->TextMatrix(1, c)) * FlexGrid::kTwipsPerPixel, g->ColWidth(c)) << c;
  EXPECT_FALSE(w->Picture1->isHidden());
  // One flag per grid row: index 0 is the heading, 2 the printed fee and 3 the entry line.
  EXPECT_EQ(w->行已打印, (std::vector<bool>{false, false, true, false}));

  ASSERT_EQ(w->ListView1->count(), 1);
  EXPECT_EQ(w->ListView1->item(0)->text(), "平面图.pdf");
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 3), "101");
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 5), QString::number(a1));
  EXPECT_EQ(w->勾选图(w->MSFlexGrid4, 1, 1), 1);
  EXPECT_EQ(enabled(w), (QStringList{"新登记", "违章处理", "装修结束处理", "添加资料", "删除资料", "票据打印/保存相关收费数据",
                                     "退款处理", "关闭"}));
}

TEST_F(RegistrationWindow, ClickedFinishedThenTopNode) {
  frm装修登记* w = open();
  w->Combo1->setCurrentIndex(0);
  w->点击节点("J" + QString::number(finished_));
  const QString note = "在" + Clock::today().toString("yyyy-MM-dd") + "装修结束";
  EXPECT_EQ(w->panelText(4), note);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);  // no fee lines and no entry line
  EXPECT_TRUE(w->Picture1->isHidden());
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 3);
  // A finished unit gets picture 4, where the unit of a registration in progress gets 1.
  EXPECT_EQ(w->勾选图(w->MSFlexGrid4, 1, 1), 4);
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 4), Clock::today().toString("yyyy-MM-dd"));

  // A top node clears the fields but keeps the note and the units.
  w->点击节点("装修中");
  EXPECT_EQ(w->Text1[2]->text(), "");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  EXPECT_EQ(w->panelText(4), note);
  EXPECT_EQ(w->MSFlexGrid4->Rows(), 3);
}

TEST_F(RegistrationWindow, ChoosingTheOfficeAgainKeepsListsAndCompletionPanel) {
  frm装修登记* w = open();
  w->Combo1->setCurrentIndex(0);
  w->点击节点("K" + QString::number(open_));
  QCoreApplication::processEvents();
  // Read after pending events have run, so that the layout has settled before it serves as the
  // reference.
  const QRect fees = w->MSFlexGrid1->geometry(), files = w->ListView1->geometry();
  w->Command3->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->Picture5->isVisible());
  // The panel lies over the fee and attachment areas; they keep their places.
  EXPECT_EQ(w->MSFlexGrid1->geometry(), fees);
  EXPECT_EQ(w->ListView1->geometry(), files);
  EXPECT_TRUE(w->Picture5->geometry().contains(fees));
  EXPECT_TRUE(w->Picture5->geometry().contains(files));
  // The units grid's geometry is relative to Picture5, so it is shifted by the panel's position
  // before the comparison.
  EXPECT_TRUE(w->Picture5->geometry().contains(w->MSFlexGrid4->geometry().translated(w->Picture5->pos())));
  ASSERT_EQ(w->ListView1->count(), 1);
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 2);

  QCoreApplication::processEvents();
  Q_EMIT w->Combo1->activated(0);
  EXPECT_TRUE(w->Picture5->isVisible());
  EXPECT_EQ(w->ListView1->count(), 1);
  EXPECT_EQ(w->ListView1->item(0)->text(), "平面图.pdf");
  EXPECT_EQ(w->MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  EXPECT_EQ(w->Text1[1]->text(), "");
  EXPECT_EQ(w->当前登记ID(), open_);  // the tag is kept
  // The kept ID does not keep the other buttons on: of the eight enabled for the loaded
  // registration, these two remain.
  EXPECT_EQ(enabled(w), (QStringList{"新登记", "关闭"}));
}

TEST_F(RegistrationWindow, RegistrationGoneSinceTheTreeWasFilled) {
  frm装修登记* w = open();
  w->Combo1->setCurrentIndex(0);
  // Only the main row goes; the tree node and the row in 装修登记单元 stay, so the click meets a key
  // without a registration.
  db.exec("DELETE FROM 装修登记 WHERE ID = ?", {owner_});
  w->点击节点("Y" + QString::number(owner_));
  EXPECT_EQ(w->Text1[1]->text(), "");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  EXPECT_EQ(w->MSFlexGrid4->Rows(), 2);  // its unit rows are still read
}

TEST_F(RegistrationWindow, CloseButtonUnloads) {
  frm装修登记* w = open();
  ASSERT_TRUE(w->isVisible());
  w->Command2->click();
  // The pointer is still used after the click, so closing must not destroy the window at once.
  EXPECT_FALSE(w->isVisible());
}

}  // namespace
