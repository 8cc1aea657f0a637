// The cashier collects without the mouse: Tab from control to control, the
// arrows in the lists, Space on the receivables grid ticks the row (as the
// click on its tick does), Enter presses the buttons. Also: the grid is one
// Tab stop, Space never reaches the 拆分 column, and the payer kinds are one
// Tab stop that a stray Space does not switch.
#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionComboBox>

#include "collection/front_desk_window.h"
#include "collection/tests/posting_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "toolkit/clock/clock.h"

namespace {

class FrontDeskKeyboard : public posting_fixture::FrontDeskWindowFixture {
 protected:
  void SetUp() override {
    FrontDeskWindowFixture::SetUp();
    const QString m0 = Clock::today().toString("yyyyMM");
    rent = row("合同编号", "HT1", "01", m0, "1000.00");
    fee = row("合同编号", "HT1", "02", m0, "500.00");
  }
  // The window as it opens: shown and active, the focus where it starts.
  void openWindow() {
    w = dynamic_cast<Frm前台收款处理*>(registry.get("frm前台收款处理"));
    ASSERT_NE(w, nullptr);
    w->resize(1400, 860);
    user::acting([&] { w->Form_Load(); });
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    QApplication::processEvents();
    if (!QApplication::focusWidget() || !w->isAncestorOf(QApplication::focusWidget()))
      user::acting([&] { w->setFocus(Qt::ActiveWindowFocusReason); });  // a click on the window's background
  }
  // Tab (or Shift+Tab) until `target` has the focus; fails when it never
  // comes round.
  void tabTo(QWidget* target, bool back = false) {
    for (int i = 0; i < 200; ++i) {
      if (QApplication::focusWidget() == target) return;
      user::press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? QString() : QString("\t"),
                  back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    FAIL() << user::nameOf(target) << " is not reached by " << (back ? "Shift+Tab" : "Tab");
  }
  // Arrows down (or up) in a drop-down list until its text starts with
  // `prefix`.
  void arrowTo(QComboBox* c, const QString& prefix) {
    ASSERT_EQ(QApplication::focusWidget(), c);
    ASSERT_GE(c->findText(prefix, Qt::MatchStartsWith), 0) << prefix.toStdString();
    const bool down = c->findText(prefix, Qt::MatchStartsWith) >= c->currentIndex();
    for (int i = 0; i < c->count() + 1 && !c->currentText().startsWith(prefix); ++i)
      user::press(down ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_TRUE(c->currentText().startsWith(prefix)) << c->currentText().toStdString();
  }
  bool ticked(int r) const { return w->MSFlexGrid1->CellPicture(r, 1).cacheKey() == FlexGrid::tickBox(true).cacheKey(); }

  qint64 rent = 0, fee = 0;
};

}  // namespace

TEST_F(FrontDeskKeyboard, TheCashierCollectsOneRowByKeysAlone) {
  user::OnlyUser guard;
  openWindow();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  // Office.
  tabTo(w->Combo3);
  arrowTo(w->Combo3, "01 ");
  // Payer: the lease customers' tree, the contract by arrows and Enter.
  tabTo(w->TreeView4);
  QTreeWidgetItem* node = nullptr;
  for (QTreeWidgetItem* n : w->节点顺序(w->TreeView4))
    if (n->data(0, Qt::UserRole).toString() == "HHT1L" + QString::number(楼A)) node = n;
  ASSERT_NE(node, nullptr);
  QList<QTreeWidgetItem*> branches;
  for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) branches.prepend(p);
  if (!w->TreeView4->currentItem()) user::press(Qt::Key_Home);
  for (QTreeWidgetItem* p : branches) {
    // Down to the branch, Right opens it, as in any tree.
    for (int i = 0; i < 500 && w->TreeView4->currentItem() != p; ++i) user::press(Qt::Key_Down);
    ASSERT_EQ(w->TreeView4->currentItem(), p);
    if (!p->isExpanded()) user::press(Qt::Key_Right);
  }
  for (int i = 0; i < 500 && w->TreeView4->currentItem() != node; ++i) user::press(Qt::Key_Down);
  ASSERT_EQ(w->TreeView4->currentItem(), node);
  user::press(Qt::Key_Return, "\r");
  const int r = gridRow(fee);
  ASSERT_GT(r, 0) << "Enter on the contract lists its receivables";
  // A row: Tab into the grid, the arrows to the row, Space ticks it.
  tabTo(w->MSFlexGrid1);
  for (int i = 0; i < 50 && w->MSFlexGrid1->Row() != r; ++i)
    user::press(w->MSFlexGrid1->Row() < r ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(w->MSFlexGrid1->Row(), r);
  user::press(Qt::Key_Space, " ");
  EXPECT_TRUE(ticked(r));
  EXPECT_EQ(w->Text1[0]->text(), "500.00");
  EXPECT_FALSE(ticked(gridRow(rent)));
  // 下一步, the type, no printing, the book and the number, 收款确定.
  tabTo(w->Command27);
  user::press(Qt::Key_Return, "\r");
  ASSERT_TRUE(w->Picture4->isVisible());
  // The panel opens on 全电发票: Tab to the chosen kind, the arrows to 纸质发票.
  ASSERT_FALSE(w->Option2[1]->isChecked());
  ASSERT_TRUE(w->Option2[0]->isChecked());
  tabTo(w->Option2[0]);
  user::press(Qt::Key_Right);
  ASSERT_TRUE(w->Option2[1]->isChecked()) << "纸质发票";
  tabTo(w->Combo2);
  arrowTo(w->Combo2, "03 收据");
  tabTo(w->Check6);
  if (!w->Check6->isChecked()) user::press(Qt::Key_Space, " ");
  ASSERT_TRUE(w->Check6->isChecked());
  tabTo(w->Combo5);
  arrowTo(w->Combo5, "RK1");
  tabTo(w->Combo8);
  arrowTo(w->Combo8, "0001");
  w->中台推送开关 = false;  // the office does not push here
  MsgBoxScript boxes;
  boxes.expect("您确定不需要打印发票吗？", vbYes).expect("不开具票据收款处理完成！");
  tabTo(w->Command1);
  user::press(Qt::Key_Return, "\r");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 发票号码 = '0001' AND 票据入库单编号 = 'RK1' "
                  "AND ZJ_SKRQ IS NOT NULL",
                  {fee}),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 1) << "only the chosen row is collected";
}

// Space on the receivables grid ticks and unticks the current row from any
// column, 拆分 included: the tick column becomes current, so the split is
// reached only by its click. Tab leaves the grid at once, either way.
TEST_F(FrontDeskKeyboard, SpaceTicksTheRowAndTabLeavesTheGrid) {
  openByHand();
  FlexGrid* g = w->MSFlexGrid1;
  const int r = gridRow(rent);
  ASSERT_GT(r, 0);
  for (int col : {2, 6}) {
    user::clickCell(g, r, col == 6 ? 2 : col);  // a tick by the mouse, undone by Space
    ASSERT_TRUE(ticked(r));
    g->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 10 && g->Col() < col; ++i) user::press(Qt::Key_Right);
    for (int i = 0; i < 10 && g->Col() > col; ++i) user::press(Qt::Key_Left);
    ASSERT_EQ(g->Col(), col);
    MsgBoxScript boxes;  // no split question, no refusal
    user::press(Qt::Key_Space, " ");
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_FALSE(ticked(r)) << "Space from column " << col;
    EXPECT_EQ(g->Col(), 1);
    user::press(Qt::Key_Space, " ");
    EXPECT_TRUE(ticked(r));
    user::press(Qt::Key_Space, " ");
    EXPECT_FALSE(ticked(r));
  }
  // One Tab stop: Tab goes on to the next control, Shift+Tab back to the
  // one before, whatever cell is current.
  g->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), g);
  const int row = g->Row(), col = g->Col();
  user::press(Qt::Key_Tab, "\t");
  EXPECT_NE(QApplication::focusWidget(), g);
  EXPECT_EQ(g->Row(), row);
  EXPECT_EQ(g->Col(), col);
  g->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  user::press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  EXPECT_NE(QApplication::focusWidget(), g);
  EXPECT_EQ(g->Col(), col);
}

// The payer kinds are one Tab stop, the chosen one; a Space typed while
// passing does not switch the kind, the arrows do.
TEST_F(FrontDeskKeyboard, ThePayerKindsAreOneTabStopMovedByTheArrows) {
  openByHand();
  QRadioButton* lease = w->Option3[4];
  ASSERT_TRUE(lease->isChecked());
  lease->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), lease);
  // Tab and Shift+Tab leave the group at once.
  user::press(Qt::Key_Tab, "\t");
  for (int i : {0, 1, 4}) EXPECT_NE(QApplication::focusWidget(), w->Option3[size_t(i)]) << i;
  user::press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), lease);
  user::press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  for (int i : {0, 1, 4}) EXPECT_NE(QApplication::focusWidget(), w->Option3[size_t(i)]) << i;
  // Space on the chosen kind keeps it.
  lease->setFocus(Qt::TabFocusReason);
  user::press(Qt::Key_Space, " ");
  EXPECT_TRUE(lease->isChecked());
  // The arrows choose another kind, which becomes the Tab stop.
  user::press(Qt::Key_Up);
  QRadioButton* now = qobject_cast<QRadioButton*>(QApplication::focusWidget());
  ASSERT_NE(now, nullptr);
  ASSERT_NE(now, lease);
  EXPECT_TRUE(now->isChecked());
  EXPECT_FALSE(lease->isChecked());
  EXPECT_EQ(now->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
  EXPECT_NE(lease->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

// Tab walks the receipt panel as it reads: from the receipt type and the
// book along each line and down line by line to 收款确定, without leaving the
// panel on the way and without coming back up (a date box takes a Tab for
// each of its parts).
TEST_F(FrontDeskKeyboard, TabWalksTheReceiptPanelAsItReads) {
  openByHand();
  tickByHand(fee);
  user::click(w->Command27);  // 下一步
  ASSERT_TRUE(w->Picture4->isVisible());
  user::click(w->Option2[1]);  // 纸质发票: the book and the number are offered
  front_desk_user::choose(w->Combo2, "03 收据");
  if (!w->Check6->isChecked()) user::click(w->Check6);  // 无需打印票据: the book is chosen by hand
  ASSERT_TRUE(w->Combo5->isEnabled());
  QApplication::processEvents();
  QWidget* panel = w->Picture4;
  auto where = [panel](QWidget* c) { return QRect(c->mapTo(panel, QPoint(0, 0)), c->size()); };
  for (QWidget* start : std::initializer_list<QWidget*>{w->Combo2, w->Combo5}) {
    start->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), start);
    QStringList walk{user::nameOf(start).c_str()};
    QWidget* before = start;
    for (int i = 0; i < 80 && QApplication::focusWidget() != w->Command1; ++i) {
      user::press(Qt::Key_Tab, "\t");
      QWidget* now = QApplication::focusWidget();
      ASSERT_NE(now, nullptr);
      walk << user::nameOf(now).c_str();
      if (now == before) continue;  // a date box's Tab goes on to its next part first
      ASSERT_TRUE(panel->isAncestorOf(now)) << "Tab leaves the panel: " << walk.join(" → ").toStdString();
      // The next stop is on the same line further right, or on a line below.
      const QRect a = where(before), b = where(now);
      const bool sameLine = b.center().y() >= a.top() && b.center().y() <= a.bottom();
      EXPECT_TRUE(sameLine ? b.left() > a.left() : b.top() > a.top())
          << "from " << user::nameOf(before) << " back to " << user::nameOf(now) << ": "
          << walk.join(" → ").toStdString();
      before = now;
    }
    EXPECT_EQ(QApplication::focusWidget(), w->Command1) << walk.join(" → ").toStdString();
  }
}

// The receipt panel shows the chosen receipt type whole ("01 增值税普通发票"),
// on the small screens as on the large.
TEST_F(FrontDeskKeyboard, TheChosenReceiptTypeShowsWhole) {
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 税控) VALUES ('01', '增值税普通发票', 0, 1)");
  openByHand();
  tickByHand(fee);
  user::click(w->Command27);  // 下一步
  ASSERT_TRUE(w->Picture4->isVisible());
  user::click(w->Option2[1]);  // 纸质发票
  front_desk_user::choose(w->Combo2, "01 增值税普通发票");
  for (const QSize size : {QSize(1000, 700), QSize(1366, 740)}) {
    w->resize(size);
    QApplication::processEvents();
    QStyleOptionComboBox opt;
    opt.initFrom(w->Combo2);
    const QRect field =
        w->Combo2->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, w->Combo2);
    EXPECT_GE(field.width(), w->Combo2->fontMetrics().horizontalAdvance(w->Combo2->currentText()))
        << size.width() << ": " << w->Combo2->currentText().toStdString() << " is cut";
  }
}
