// The keyboard's way through a form: a grid is one Tab stop and Space on a
// ticking grid clicks the row's tick; option buttons are one Tab stop; a
// window opened on a read-only box starts on its first input. And the test
// helper that lets a test act only as a user does.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/user.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/tab_stops.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/tests/focus.h"

namespace {


// A box, a ticking grid (tick in column 1, column 3 opens something else)
// and a box after it.
struct GridForm {
  // Members are built in declaration order, and the three controls below take the address of this
  // widget as their parent, so it has to come first. It owns them and deletes them with itself,
  // which is why the raw pointers are never deleted.
  QWidget form;
  // Qt's Tab order starts as the order of creation, so before, grid and after follow one another
  // because they are declared so, not because of their place in the layout.
  QLineEdit* before = new QLineEdit(&form);
  FlexGrid* grid = new FlexGrid(&form);
  QLineEdit* after = new QLineEdit(&form);
  std::vector<std::pair<int, int>> clicks;  // row, column of each Click
  GridForm() {
    auto* v = new QVBoxLayout(&form);
    v->addWidget(before);
    v->addWidget(grid);
    v->addWidget(after);
    grid->setRows(4);
    grid->setCols(4);
    grid->setSpaceTicks(1);
    // Row and column are read while the signal runs, so an entry shows the cell the grid had made
    // current by then: Space pressed at (2, 3) is noted as (2, 1).
    QObject::connect(grid, &FlexGrid::Click, [this] { clicks.emplace_back(grid->Row(), grid->Col()); });
    form.resize(400, 300);
  }
};

TEST(GridKeyboard, SpaceClicksTheTickOfTheCurrentRowFromAnyColumn) {
  GridForm f;
  focusOn(f.grid);
  f.grid->setRow(2);
  f.grid->setCol(3);
  user::press(Qt::Key_Space, " ");
  ASSERT_EQ(f.clicks.size(), 1u);
  EXPECT_EQ(f.clicks[0], std::make_pair(2, 1));
  EXPECT_EQ(f.grid->Col(), 1);
  // A held key repeats nothing; a KeyPress handler that swallows Space wins.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
  // The constructor's last argument marks this press as an auto-repeat; the count has to stay at
  // 1.
  QApplication::sendEvent(f.grid, &repeat);
  EXPECT_EQ(f.clicks.size(), 1u);
  // The handler gets the key by reference, and setting it to 0 swallows it. The connection lasts
  // to the end of the test, so the unhindered Space has to be checked before it.
  QObject::connect(f.grid, &FlexGrid::KeyPress, [](int& k) { if (k == 32) k = 0; });
  user::press(Qt::Key_Space, " ");
  EXPECT_EQ(f.clicks.size(), 1u);
}

TEST(GridKeyboard, SpaceOnTheHeadingOrAGridWithoutTicksClicksNothing) {
  GridForm f;
  focusOn(f.grid);
  // Ticks are still on column 1 here, so only the heading row stops the click. The second half
  // turns ticks off and moves to a data row, so each half tries one condition alone.
  f.grid->setRow(0);
  user::press(Qt::Key_Space, " ");
  EXPECT_TRUE(f.clicks.empty());
  f.grid->setSpaceTicks(-1);
  f.grid->setRow(1);
  user::press(Qt::Key_Space, " ");
  EXPECT_TRUE(f.clicks.empty());
}

TEST(GridKeyboard, TabAndShiftTabLeaveTheGridWhateverCellIsCurrent) {
  GridForm f;
  focusOn(f.grid);
  f.grid->setRow(1);
  f.grid->setCol(0);
  user::press(Qt::Key_Tab, "\t");
  EXPECT_EQ(QApplication::focusWidget(), f.after);
  // The focus alone would not show that Tab left at once: a changed column would mean it had
  // walked a cell first.
  EXPECT_EQ(f.grid->Col(), 0);
  focusOn(f.grid);
  user::press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), f.before);
  // The arrows still walk the cells.
  focusOn(f.grid);
  user::press(Qt::Key_Right);
  EXPECT_EQ(f.grid->Col(), 1);
}

TEST(OptionButtons, OneTabStopTheChosenOneFollowingTheArrows) {
  QWidget form;
  auto* v = new QVBoxLayout(&form);
  auto* before = new QLineEdit(&form);
  v->addWidget(before);
  QRadioButton* o[3];
  // The loop variable refers to the array's slot, so the assignment inside the call fills o while
  // the button joins the layout.
  for (auto*& b : o) v->addWidget(b = new QRadioButton("选项", &form));
  auto* after = new QLineEdit(&form);
  v->addWidget(after);
  o[1]->setChecked(true);
  oneTabStop({o[0], o[1], o[2]});
  focusOn(before);
  user::press(Qt::Key_Tab, "\t");
  // The stop is the checked button, not the first one; the next Tab passes over o[2] to the box
  // after the group.
  EXPECT_EQ(QApplication::focusWidget(), o[1]);
  user::press(Qt::Key_Tab, "\t");
  EXPECT_EQ(QApplication::focusWidget(), after);
  user::press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), o[1]);
  user::press(Qt::Key_Space, " ");
  EXPECT_TRUE(o[1]->isChecked());
  user::press(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), o[2]);
  EXPECT_TRUE(o[2]->isChecked());
  // Coming in from behind, after the arrow has moved the choice, shows that the stop follows the
  // present choice and not the one made at set-up.
  focusOn(after);
  user::press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), o[2]) << "the chosen option is the stop";
}

// A window whose first control in Tab order is a read-only box.
class ReadOnlyFirst : public ChildWindow {
 public:
  // A read-only and a disabled box stand before the text box, so opinion is the first control that
  // takes typing.
  explicit ReadOnlyFirst(bool focusSecond) : ChildWindow("frm只读在前"), focusSecond_(focusSecond) {
    auto* v = new QVBoxLayout(body());
    v->addWidget(name = new QLineEdit(body()));
    name->setReadOnly(true);
    v->addWidget(disabled = new QLineEdit(body()));
    disabled->setEnabled(false);
    v->addWidget(opinion = new QPlainTextEdit(body()));
    v->addWidget(other = new QLineEdit(body()));
  }
  void Form_Load() override {
    name->setText("合同名称");
    if (focusSecond_) other->setFocus();
  }
  QLineEdit *name, *disabled, *other;
  QPlainTextEdit* opinion;

 private:
  bool focusSecond_;
};

TEST(FirstFocus, AWindowOpenedOnAReadOnlyBoxStartsOnItsFirstInput) {
  for (bool focusSecond : {false, true}) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    QApplication::setActiveWindow(&area);
    WindowRegistry reg;
    reg.setHost(&area);
    reg.add("frm只读在前", [&] { return new ReadOnlyFirst(focusSecond); });
    auto* w = dynamic_cast<ReadOnlyFirst*>(reg.open("frm只读在前"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    QApplication::processEvents();
    // The two controls have unrelated pointer types, so one is cast to give the conditional a
    // common type.
    QWidget* expected = focusSecond ? static_cast<QWidget*>(w->other) : w->opinion;
    // This asks for the window's own focus child, which does not depend on which window holds the
    // application's focus.
    EXPECT_EQ(w->focusWidget(), expected) << "the window's own focus " << (focusSecond ? "stays" : "moves");
    EXPECT_TRUE(reg.closeAll());
  }
}

TEST(OnlyUser, AWriteOutsideTheUsersActionsFailsTheTest) {
  QWidget form;
  auto* v = new QVBoxLayout(&form);
  auto* box = new QLineEdit(&form);
  auto* locked = new QLineEdit(&form);
  locked->setReadOnly(true);
  v->addWidget(box);
  v->addWidget(locked);
  form.show();
  QApplication::setActiveWindow(&form);
  user::OnlyUser guard;
  user::type(box, "12.5");
  EXPECT_EQ(box->text(), "12.5");
  user::acting([&] { locked->setText("窗口填写"); });  // the window's answer to an action
  // The macro passes only if its statement raises one non-fatal failure with this text. The
  // statement itself still runs, so the box now holds the written text, which the last check of
  // the test relies on.
  EXPECT_NONFATAL_FAILURE(locked->setText("测试写入"), "read-only");
  EXPECT_NONFATAL_FAILURE(box->setText("测试写入"), "outside any user action");
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    // Inside this block failures are collected instead of reported. The order fixes their places:
    // the read-only box gives result 0, the disabled one result 1. The reporter must be gone
    // before the checks below, or their failures would be collected too.
    user::type(locked, "键入");
    box->setEnabled(false);
    user::type(box, "键入");
  }
  ASSERT_EQ(results.size(), 2);
  EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("read-only"), std::string::npos);
  EXPECT_NE(std::string(results.GetTestPartResult(1).message()).find("disabled"), std::string::npos);
  EXPECT_EQ(locked->text(), "测试写入");
}

}  // namespace
