/*
 * Exercises the toolkit on real Qt widgets: message boxes, the window registry, event handlers,
 * combo boxes, grids, keyboard moves, activation and first geometry. The window tests hand a
 * WindowRegistry a factory for a small ChildWindow subclass; open() builds the window inside a
 * QMdiArea and runs its Form_Load, and the test then looks at the result. Where a box is due, a
 * MsgBoxScript is given the expected text and answer before the code that raises it, because the
 * box comes up in the middle of that call. Pending events are run with processEvents() where a
 * result depends on them. The environment variable, the session provider and the translator
 * outlast a single test, so the tests that set them also undo them.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTranslator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/enter_moves_focus.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/exit_when_shown.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/translations.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

// The load counter belongs to the test and so survives the windows that raise it. It goes up
// before the failure is thrown, so a failed load is counted as well.
class CountingWindow : public ChildWindow {
 public:
  explicit CountingWindow(const QString& name, int* loads, bool refuseClose = false, bool failLoad = false)
      : ChildWindow(name), refuse_(refuseClose), loads_(loads), fail_(failLoad) {}
  void Form_Load() override {
    ++*loads_;
    if (fail_) throw std::runtime_error("装载失败");
  }
  // The flag is assigned both ways, so a test can clear refuse_ on an open window and the next
  // attempt to close it goes through.
  void QueryUnload(bool& cancel) override { cancel = refuse_; }
  bool refuse_;

 private:
  int* loads_;
  bool fail_;
};

}  // namespace

// The start-up timing switch: with QL_EXIT_WHEN_SHOWN=1 the event loop ends
// once the window is painted (answering 0); without it the loop runs on
// until something else ends it.
TEST(ExitWhenShown, EndsTheEventLoopOnlyWhenAskedAndOnceTheWindowIsPainted) {
  for (const bool asked : {true, false}) {
    // The variable is set before exitWhenShown() runs, and the second pass sets it to 0 instead of
    // removing it: present but 0 must count as not asked.
    qputenv("QL_EXIT_WHEN_SHOWN", asked ? "1" : "0");
    QWidget w;
    w.resize(200, 100);
    exitWhenShown(&w);
    bool timedOut = false;
    QTimer guard;  // stopped with the pass, so it never outlives it
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      timedOut = true;
      // Code 7 tells the time limit apart from the 0 of the switch. The pass that does not ask
      // always waits out the full three seconds.
      QCoreApplication::exit(7);
    });
    guard.start(3000);
    w.show();
    const int rc = QCoreApplication::exec();
    EXPECT_EQ(timedOut, !asked) << asked;
    EXPECT_EQ(rc, asked ? 0 : 7) << asked;
    // A later paint no longer ends anything.
    if (asked) {
      // Without this the guard could still end the second loop with 7. Only the timer's 8 may end
      // it now; a repaint that still ended the loop would bring another code.
      guard.stop();
      QTimer::singleShot(200, [] { QCoreApplication::exit(8); });
      w.update();
      EXPECT_EQ(QCoreApplication::exec(), 8);
    }
  }
  // The environment belongs to the whole process, so a value left here would reach later tests.
  qunsetenv("QL_EXIT_WHEN_SHOWN");
}

TEST(MsgBox, ScriptAnswersAndRecordsTitleAndIcon) {
  MsgBoxScript boxes;
  boxes.expect("确定要删除吗？", vbYes, "删除提醒");
  // Buttons and icon travel as one sum; the recorded call takes them apart again through
  // buttonSet() and icon().
  EXPECT_EQ(MsgBox("确定要删除吗？", vbYesNo + vbQuestion, "删除提醒"), vbYes);
  boxes.expect("完成", vbOK);
  MsgBox("完成", vbInformation);
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[0].icon(), vbQuestion);
  EXPECT_EQ(boxes.calls()[0].buttonSet(), vbYesNo);
  EXPECT_EQ(boxes.calls()[1].title, "晴廊商管");  // the application title when none is given
  EXPECT_TRUE(boxes.done());
}

TEST(WindowRegistry, OneInstancePerNameAndReloadAfterClose) {
  QMdiArea area;
  WindowRegistry reg;
  reg.setHost(&area);
  int loads = 0;
  // The registry keeps the factory, not a window: it runs at the first open and again after the
  // close, so the counter goes from 1 to 2, while opening a window that is still there leaves it
  // at 1.
  reg.add("frm甲", [&] { return new CountingWindow("frm甲", &loads); });
  ChildWindow* a = reg.open("frm甲");
  ASSERT_NE(a, nullptr);
  ChildWindow* again = reg.open("frm甲");
  EXPECT_EQ(a, again);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(area.subWindowList().size(), 1);
  EXPECT_TRUE(reg.closeAll());
  // Once closed, the name has no instance, and the pointers a and again are not used any more.
  EXPECT_EQ(reg.instance("frm甲"), nullptr);
  ChildWindow* b = reg.open("frm甲");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(loads, 2);
  // A name that was never added yields null.
  EXPECT_EQ(reg.open("frm未注册"), nullptr);
}

TEST(WindowRegistry, AFixedSizeDialogOpensSmallAndCentredOverAMaximizedWindow) {
  QMdiArea area;
  area.resize(1200, 800);
  area.show();
  WindowRegistry reg;
  reg.setHost(&area);
  int loads = 0;
  reg.add("frm报表", [&] { return new CountingWindow("frm报表", &loads); });
  reg.add("frm对话", [&] {
    auto* w = new CountingWindow("frm对话", &loads);
    w->resize(430, 180);
    // The size is fixed in the factory, before the registry places the window, so the registry can
    // see at opening time that it cannot grow.
    w->setFixedSize(w->size());
    return w;
  });
  ChildWindow* report = reg.open("frm报表");
  ASSERT_NE(report, nullptr);
  auto* reportSub = qobject_cast<QMdiSubWindow*>(report->parentWidget());
  ASSERT_NE(reportSub, nullptr);
  // QMdiArea by default passes the maximized state on to the next window activated. This sets up
  // that case: the dialog must not take the state over, and the report must not lose it.
  reportSub->showMaximized();
  QApplication::processEvents();
  ChildWindow* dialog = reg.open("frm对话");
  ASSERT_NE(dialog, nullptr);
  QApplication::processEvents();
  // A small window in the area, at its fixed size and without a maximize
  // button; the report stays maximized beneath it.
  auto* sub = qobject_cast<QMdiSubWindow*>(dialog->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isVisible());
  EXPECT_FALSE(sub->isMaximized());
  // The frame carries the button, so the flag is read from the sub-window and not from the dialog
  // inside it.
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(dialog->size(), QSize(430, 180));
  EXPECT_TRUE(reportSub->isMaximized());
  EXPECT_EQ(area.activeSubWindow(), sub);
  // In the middle of the area, within a few pixels.
  const QPoint middle = area.viewport()->rect().center();
  EXPECT_LE(std::abs(sub->geometry().center().x() - middle.x()), 4);
  EXPECT_LE(std::abs(sub->geometry().center().y() - middle.y()), 4);
  // Opened again, it is the same window; closed, it is gone from the registry.
  EXPECT_EQ(reg.open("frm对话"), dialog);
  EXPECT_TRUE(reg.closeAll());
  EXPECT_EQ(reg.instance("frm对话"), nullptr);
}

TEST(WindowRegistry, CloseAllStopsAtAWindowThatRefuses) {
  QMdiArea area;
  WindowRegistry reg;
  reg.setHost(&area);
  int loads = 0;
  reg.add("frm乙", [&] { return new CountingWindow("frm乙", &loads, true); });
  auto* w = static_cast<CountingWindow*>(reg.open("frm乙"));
  ASSERT_NE(w, nullptr);
  // A refusal makes closeAll() answer false and leaves the same window registered, not a new one.
  EXPECT_FALSE(reg.closeAll());
  EXPECT_EQ(reg.instance("frm乙"), w);
  // With the refusal lifted the window can close, so none is left open when the area goes out of
  // scope.
  w->refuse_ = false;
  EXPECT_TRUE(reg.closeAll());
}

TEST(WindowRegistry, FailedLoadIsReportedAndLeavesNoWindow) {
  QMdiArea area;
  WindowRegistry reg;
  reg.setHost(&area);
  int loads = 0;
  reg.add("frm丙", [&] { return new CountingWindow("frm丙", &loads, false, true); });
  MsgBoxScript boxes;
  boxes.expect("装载失败", vbOK, "提示");  // no number: the description alone
  // The exception from Form_Load does not leave open(): it becomes the scripted box and a null
  // result, and the half-loaded window is not kept under its name.
  EXPECT_EQ(reg.open("frm丙"), nullptr);
  EXPECT_EQ(reg.instance("frm丙"), nullptr);
  EXPECT_TRUE(boxes.done());
}

TEST(Connect, AFailingHandlerIsReportedNotPropagated) {
  QLineEdit edit;
  edit.setObjectName("Text1");
  // Qt does not support exceptions passing through signal delivery, so on() has to catch what the
  // handler throws. Were it to escape, setText() below would throw and fail the test.
  on(&edit, &QLineEdit::textChanged, &edit, [](const QString&) { throw std::runtime_error("坏了"); });
  MsgBoxScript boxes;
  boxes.expect("坏了", vbOK, "提示");
  edit.setText("x");
  EXPECT_TRUE(boxes.done());
}

TEST(ComboClick, RunsOncePerChoiceAlsoWhenTheChosenEntryIsPickedAgain) {
  QComboBox combo;
  combo.addItems({"甲", "乙", "丙"});
  int clicks = 0;
  onComboClick(&combo, &combo, [&] { ++clicks; });
  combo.show();
  combo.setFocus();
  // A pick from the open list: the index changes, then the pick is reported.
  const auto pick = [&](int i) {
    // If i is already current, this emits no change and only activated() tells of the pick; if it
    // is new, both signals come and must still count as one click.
    combo.setCurrentIndex(i);
    Q_EMIT combo.activated(i);
    QApplication::processEvents();
  };
  pick(1);
  EXPECT_EQ(clicks, 1);
  pick(1);  // the entry already chosen, picked again
  EXPECT_EQ(clicks, 2);
  combo.setCurrentIndex(2);  // chosen by code
  // Read without running events first: a choice made by code has to run the handler at once.
  EXPECT_EQ(clicks, 3);
  combo.setCurrentIndex(2);  // by code, no change
  QApplication::processEvents();
  EXPECT_EQ(clicks, 3);
  // The index is already 2, so only activated() arrives. The change made by code before it must
  // not be taken for the first half of this pick.
  pick(2);  // picked by the user right after code chose it
  EXPECT_EQ(clicks, 4);
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  // The combo box answers the key with a change of index from 2 to 1 and with activated(), so this
  // too is a pair that must count once.
  QApplication::sendEvent(&combo, &up);  // the arrow key moves the choice
  QApplication::processEvents();
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(clicks, 5);
}

// A handler that lets pending events run (to show its busy pointer) still
// runs once for a pick of another entry.
TEST(ComboClick, AHandlerThatLetsEventsRunStillRunsOncePerPick) {
  QComboBox combo;
  combo.addItems({"甲", "乙"});
  int clicks = 0;
  onComboClick(&combo, &combo, [&] {
    ++clicks;
    // The events run here are handled before the activated() of the same pick arrives. Bookkeeping
    // posted for after the handler would therefore be over too early, and the pick would count
    // twice.
    QApplication::processEvents();
  });
  combo.show();
  // The first added entry became current by itself, so going to 1 is a real change and runs the
  // handler before activated() follows.
  combo.setCurrentIndex(1);
  Q_EMIT combo.activated(1);
  QApplication::processEvents();
  EXPECT_EQ(clicks, 1);
  Q_EMIT combo.activated(1);  // picked again
  QApplication::processEvents();
  EXPECT_EQ(clicks, 2);
}

TEST(Errors, TheBoxShowsANumberOnlyWhenTheErrorHasOne) {
  // Each case pairs a function that throws with the exact box text it must lead to.
  struct Case {
    std::function<void()> fail;
    const char* text;
  };
  // A code of digits alone, such as 2627, is shown with its label; 42P01 has a letter and the
  // third code is empty, so those boxes hold the description only. The thrown int is no
  // std::exception and carries no text, hence the general wording.
  const Case cases[] = {
      {[] { throw DbError("违反唯一约束", "2627", "INSERT …", true); }, "错误号：2627\n错误描述：违反唯一约束"},
      {[] { throw DbError("关系不存在", "42P01", "SELECT …", false); }, "关系不存在"},  // engine code, not a number
      {[] { throw DbError("未知", "", "", false); }, "未知"},
      {[] { throw std::runtime_error("金额超出可表示的范围"); }, "金额超出可表示的范围"},
      {[] { throw 42; }, "未知错误"},
  };
  for (const Case& c : cases) {
    MsgBoxScript boxes;
    boxes.expect(QString::fromUtf8(c.text), vbOK, "提示");
    // The false result tells the caller that the guarded function threw; the exception itself
    // stops here.
    EXPECT_FALSE(runGuarded("Command1_Click", c.fail));
    EXPECT_TRUE(boxes.done()) << c.text;
  }
  EXPECT_EQ(errorBoxText("%1 %2", 91, "对象变量未设置"), "91 对象变量未设置");
  // With -1 or 0 there is no number to show, so the template is dropped and the description stands
  // alone.
  EXPECT_EQ(errorBoxText("%1 %2", -1, "对象变量未设置"), "对象变量未设置");
  EXPECT_EQ(errorBoxText("%1 %2", 0, "说明%1"), "说明%1");
  // The %1 inside the description is not a place to fill: 3021 goes into the template's own %1 and
  // the description is put in unchanged.
  EXPECT_EQ(errorBoxText("错误号：%1\n错误描述：%2", 3021, "无当前记录%1"), "错误号：3021\n错误描述：无当前记录%1");
}

TEST(FlexGrid, TextMatrixRowsColsWidthsAndStripes) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(1);
  g.setTextMatrix(0, 0, "编号");
  g.setTextMatrix(0, 1, "名称");
  // Row 0 holds the headings, so the first added row is 1 and the second is 2, which makes three
  // rows in all. RowData(1) below reads what was stored through r.
  const int r = g.AddItem({"1", "甲"});
  g.AddItem({"2", "乙"});
  g.setRowData(r, 77);
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(0, 1), "名称");
  EXPECT_EQ(g.TextMatrix(2, 1), "乙");
  // AddItem() got two texts for three columns; a cell never written reads as empty text.
  EXPECT_EQ(g.TextMatrix(2, 2), "");
  EXPECT_EQ(g.RowData(1), 77);
  g.setColWidth(2, 0);
  EXPECT_EQ(g.ColWidth(2), 0);
  g.setColWidth(1, 1500);
  // The width is read back in the unit it was set in, not in pixels: 1500 comes back as 1500
  // although it is 100 pixels wide.
  EXPECT_EQ(g.ColWidth(1), 1500);
  g.stripe();
  // The stripes start below the heading: row 1 has the first colour, row 2 the second.
  EXPECT_EQ(g.item(1, 0)->background().color(), FlexGrid::kStripeA);
  EXPECT_EQ(g.item(2, 0)->background().color(), FlexGrid::kStripeB);
  // Clearing keeps the heading row and its texts, so the count falls from 3 to 1 and not to 0.
  g.clearRows();
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.TextMatrix(0, 0), "编号");
}

TEST(ChildWindow, StatusBarPanelsShowTheSessionAndTheDate) {
  FixedClock day(QDate(2028, 2, 29));
  // The provider answers name, department and post in this order, and the placeholders in panels
  // 1, 3 and 5 take them from there.
  ChildWindow::setSessionInfoProvider([] { return QStringList{"张明", "商管一部", "部门经理"}; });
  ChildWindow w("frm样例");
  w.addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  EXPECT_EQ(w.panelText(0), "操作员");
  EXPECT_EQ(w.panelText(1), "张明");
  EXPECT_EQ(w.panelText(3), "商管一部");
  EXPECT_EQ(w.panelText(5), "部门经理");
  EXPECT_EQ(w.panelText(7), Clock::today().toString("yyyy-MM-dd"));
  // Panel 6 was added empty and is filled later, as a window does with its count of rows.
  w.setPanelText(6, "共 3 条");
  EXPECT_EQ(w.panelText(6), "共 3 条");
  // The provider is shared by the whole class, so it is taken away again or windows in later tests
  // would show this session.
  ChildWindow::setSessionInfoProvider(nullptr);
}

TEST(EnterMovesFocus, EnterGoesToTheNextTabStopAndSkipsWhatCannotTakeIt) {
  QWidget form;
  auto* a = new QLineEdit(&form);
  auto* hidden = new QLineEdit(&form);
  auto* disabled = new QLineEdit(&form);
  auto* b = new QLineEdit(&form);
  hidden->hide();
  disabled->setEnabled(false);
  form.show();
  // The hidden and the disabled box lie between the two in Tab order, so the search has to pass
  // over both.
  EXPECT_EQ(nextTabStop(a), b);
  enterMovesFocus({a});
  bool reachedTheBox = false;
  // A QLineEdit emits returnPressed when it handles Enter itself, so the flag shows whether the
  // key got through to the box.
  QObject::connect(a, &QLineEdit::returnPressed, [&] { reachedTheBox = true; });
  QApplication::setActiveWindow(&form);
  // The keypad's Enter always carries KeypadModifier, which must not be mistaken for a held
  // modifier such as Shift.
  for (const auto& [key, mods] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                  std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
    // The previous pass left the focus on b, so it has to be brought back before the next key.
    a->setFocus();
    QKeyEvent enter(QEvent::KeyPress, key, mods, "\r");
    QApplication::sendEvent(a, &enter);
    EXPECT_FALSE(reachedTheBox);  // the key was taken for the move
    EXPECT_EQ(QApplication::focusWidget(), b);
  }
  QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
  QApplication::sendEvent(a, &shiftEnter);
  EXPECT_TRUE(reachedTheBox);  // with a modifier the box keeps its own handling
}

namespace {

class ActivationCounter : public ChildWindow {
 public:
  ActivationCounter() : ChildWindow("frm激活计数") {}
  int activations = 0;

 protected:
  void changeEvent(QEvent* e) override {
    ChildWindow::changeEvent(e);
    // Only the changes that isFormActivation() accepts are counted; the base class still gets
    // every event.
    if (isFormActivation(e)) ++activations;
  }
};

// Reports whether the window really became active. The callers assert it, because the counts would
// mean nothing if the switch had not happened.
bool becomesActive(QWidget* w) {
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
  return QApplication::activeWindow() == w;
}

}  // namespace

TEST(FormActivation, AWindowComingBackFromAMessageBoxIsNotActivatedAgain) {
  ActivationCounter w;
  w.show();
  ASSERT_TRUE(becomesActive(&w));
  EXPECT_EQ(w.activations, 1);
  {
    // The box has the window as its parent, whereas the window used further down has none: leaving
    // for the first and coming back keeps the count at 1, leaving for the second raises it to 2.
    QMessageBox box(QMessageBox::Information, "系统提示", "票据作废处理成功！", QMessageBox::Ok, &w);
    box.show();
    ASSERT_TRUE(becomesActive(&box));
    box.close();
  }
  ASSERT_TRUE(becomesActive(&w));
  EXPECT_EQ(w.activations, 1);
  // Another window in between: coming back is an activation.
  QWidget other;
  other.show();
  ASSERT_TRUE(becomesActive(&other));
  ASSERT_TRUE(becomesActive(&w));
  EXPECT_EQ(w.activations, 2);
}

namespace {

// A window whose loading may give it a size, centre it, or fill it with
// controls that need a given room.
class SizedWindow : public ChildWindow {
 public:
  // A default QSize is not valid, which here means that no size was asked for; isValid() is tested
  // before either size is used.
  SizedWindow(const QString& name, QSize given, QSize least = {}, bool centre = false)
      : ChildWindow(name), given_(given), centre_(centre) {
    auto* box = new QVBoxLayout(body());
    auto* part = new QWidget(body());
    part->setObjectName("part");
    if (least.isValid()) part->setMinimumSize(least);
    box->addWidget(part);
  }
  void Form_Load() override {
    // The size is set before the centring, so the position is worked out for the final size.
    if (given_.isValid()) resize(given_);
    if (centre_) centreInMainWindow();
  }

 private:
  QSize given_;
  bool centre_;
};

// Gives the frame around a window, or null if its parent is not a sub-window.
QMdiSubWindow* frameOf(ChildWindow* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

}  // namespace

TEST(FirstGeometry, AWindowOpensAtItsSizeOrItsContentsWhollyInsideTheWorkArea) {
  QMdiArea area;
  area.resize(900, 600);
  area.show();
  WindowRegistry reg;
  reg.setHost(&area);
  reg.add("frm给定", [] { return new SizedWindow("frm给定", QSize(500, 300)); });
  reg.add("frm内容", [] { return new SizedWindow("frm内容", {}, QSize(420, 260)); });
  reg.add("frm超大", [] { return new SizedWindow("frm超大", QSize(2000, 1500)); });
  reg.add("frm居中", [] { return new SizedWindow("frm居中", QSize(300, 200), {}, true); });
  // Sub-windows are children of the viewport, so this rectangle and their geometry() share the
  // same coordinates and can be compared directly.
  const QRect work = area.viewport()->rect();

  ChildWindow* given = reg.open("frm给定");
  ASSERT_NE(given, nullptr);
  QApplication::processEvents();
  // The given size is that of the window itself; the frame around it is larger.
  EXPECT_EQ(given->size(), QSize(500, 300));
  EXPECT_EQ(frameOf(given)->pos(), QPoint(0, 0));

  // Without a size of its own: what its contents need.
  ChildWindow* contents = reg.open("frm内容");
  QApplication::processEvents();
  // The part's least size is a lower bound only, since layout margins may add to it.
  EXPECT_GE(contents->width(), 420);
  EXPECT_GE(contents->height(), 260);
  EXPECT_TRUE(work.contains(frameOf(contents)->geometry()));
  // Cascading below the first window.
  EXPECT_GT(frameOf(contents)->x(), 0);
  // Equal offsets mean that the cascade moves right and down by the same step.
  EXPECT_EQ(frameOf(contents)->x(), frameOf(contents)->y());

  // Larger than the area: the area wins, and the frame lies wholly inside it
  // also with other windows open.
  ChildWindow* big = reg.open("frm超大");
  QApplication::processEvents();
  // 2000 by 1500 was asked for in an area of 900 by 600, so the frame is cut to exactly the work
  // area and starts at its corner.
  EXPECT_EQ(frameOf(big)->geometry(), work);

  ChildWindow* centred = reg.open("frm居中");
  QApplication::processEvents();
  EXPECT_LE(std::abs(frameOf(centred)->geometry().center().x() - work.center().x()), 2);
  EXPECT_LE(std::abs(frameOf(centred)->geometry().center().y() - work.center().y()), 2);
  EXPECT_TRUE(reg.closeAll());
}

TEST(FirstGeometry, ContentsThatCannotShrinkIntoTheAreaScrollInsideIt) {
  QMdiArea area;
  area.resize(700, 500);
  area.show();
  WindowRegistry reg;
  reg.setHost(&area);
  // The part needs 1200 pixels in an area 700 wide and cannot be squeezed, so a smaller frame
  // alone would cut it off.
  reg.add("frm宽表", [] { return new SizedWindow("frm宽表", {}, QSize(1200, 300)); });
  ChildWindow* w = reg.open("frm宽表");
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(area.viewport()->rect().contains(frameOf(w)->geometry()));
  auto* scroll = w->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // The window's body sits inside the scroll area and keeps its full width, while the frame stays
  // within the work area.
  EXPECT_EQ(scroll->widget(), w->body());
  EXPECT_GE(w->body()->width(), 1200);
  EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(reg.closeAll());
}

TEST(FirstGeometry, AGridAsksForItsHeadingsAndStartsAgainAtItsFirstColumnWhenRefilled) {
  FlexGrid g;
  g.setCols(6);
  for (int c = 0; c < 6; ++c) g.setColWidth(c, 1500);  // 100 px each
  // Six columns of 100 pixels make 600, which is the least the grid has to ask for.
  EXPECT_GE(g.sizeHint().width(), 600);
  g.setRows(20);
  g.resize(250, 200);
  g.show();
  QApplication::processEvents();
  g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
  // At 250 pixels wide the columns overflow, so the bar has somewhere to go. Without this check a
  // bar stuck at 0 would let the tests below pass for nothing.
  ASSERT_GT(g.horizontalScrollBar()->value(), 0);
  g.clearRows();
  EXPECT_EQ(g.horizontalScrollBar()->value(), 0);
  g.setRows(20);
  g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
  // Cutting the rows down to the heading has to bring the first column back just as clearRows()
  // does.
  g.setRows(1);
  EXPECT_EQ(g.horizontalScrollBar()->value(), 0);
}

// Qt's own dialogs, such as the one that saves a PDF, are in Chinese once
// the program has loaded Qt's catalogue: their captions and buttons are no
// longer Qt's English ones.
TEST(QtDialogs, SpeakChineseWithQtsCatalogue) {
  // A new dialog is built on each call, so its captions are made with whatever translator is
  // installed at that moment.
  auto texts = [] {
    QFileDialog dialog(nullptr, "导出", QString(), "PDF 文件 (*.pdf)");
    // A native dialog would have none of the Qt labels and buttons looked up below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList out;
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      if (auto* l = dialog.findChild<QLabel*>(name)) out << l->text();
    if (auto* box = dialog.findChild<QDialogButtonBox*>())
      for (QAbstractButton* b : box->buttons()) out << b->text();
    return out;
  };
  const QStringList english = texts();
  // This makes sure the starting point is English; with a catalogue already loaded the comparison
  // would prove nothing.
  ASSERT_TRUE(english.contains("File &name:")) << english.join(" | ").toStdString();

  QTranslator* chinese = translations::installQtChinese();
  ASSERT_NE(chinese, nullptr) << "Qt's Chinese translations are not installed";
  const QStringList shown = texts();
  // Taken out before the next assertion, because a failed ASSERT leaves the test at once and would
  // keep Chinese captions for the tests after it.
  QCoreApplication::removeTranslator(chinese);
  delete chinese;

  // The lists are compared by index, so they have to be equally long first.
  ASSERT_EQ(shown.size(), english.size());
  static const QRegularExpression han("\\p{Han}");
  for (int i = 0; i < shown.size(); ++i) {
    EXPECT_NE(shown[i], english[i]);
    EXPECT_TRUE(shown[i].contains(han)) << english[i].toStdString() << " is shown as " << shown[i].toStdString();
  }
}
