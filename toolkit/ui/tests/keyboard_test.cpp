// Enter on a focused button presses it; Enter on a list, tree, table or grid
// entry does what a double-click on it does; Enter in text boxes and on a
// dialog's default button keeps working.
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "toolkit/ui/enter_moves_focus.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/keyboard.h"
#include "toolkit/ui/tests/focus.h"

namespace {

// Sends synthetic key and mouse events to widgets and checks the signals, focus moves, editors and
// dates that result. Most tests call focusOn and then press, which delivers to whatever holds the
// focus at that moment, so the order of those two calls decides who gets the key. Lambdas
// connected to the widgets' signals write into local counters and lists, and the view tests replay
// one gesture by mouse and by keyboard and compare the two logs.
struct Key {
  int key;
  Qt::KeyboardModifiers mods;
  const char* text;
};
const Key kEnter{Qt::Key_Return, Qt::NoModifier, "\r"};
// The keypad's Enter arrives as a different key code with its own modifier, so a rule that tests
// for Key_Return alone would miss it.
const Key kKeypadEnter{Qt::Key_Enter, Qt::KeypadModifier, "\r"};
const Key kShiftEnter{Qt::Key_Return, Qt::ShiftModifier, "\r"};
const Key kSpace{Qt::Key_Space, Qt::NoModifier, " "};


// Presses and releases a key where the focus is, as the keyboard does.
void press(const Key& k) {
  // The failed assertion leaves only this helper, not the calling test, so later expectations
  // there still run and fail on their own.
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent down(QEvent::KeyPress, k.key, k.mods, QString::fromLatin1(k.text));
  QApplication::sendEvent(target, &down);
  // The focus is read again because the press may have moved it, for example to the next box or
  // into a cell editor that just opened. The release then goes to the new holder. It can't be left
  // out: Space clicks a button on release, not on press.
  if (QWidget* now = QApplication::focusWidget()) {
    QKeyEvent up(QEvent::KeyRelease, k.key, k.mods, QString::fromLatin1(k.text));
    QApplication::sendEvent(now, &up);
  }
  QApplication::processEvents();
}

// Plays the whole sequence of a double-click: press, release, double-click, release. The view
// needs the first press, because it takes a double-click as one only on the entry that was pressed
// before. The position is in viewport coordinates, as visualRect returns them.
void doubleClickAt(QWidget* viewport, QPoint pos) {
  for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                    QEvent::MouseButtonRelease}) {
    // The last button argument is the state after the event, so a release reports no button held
    // while the other events report the left one.
    QMouseEvent e(type, pos, viewport->mapToGlobal(pos), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
  }
  QApplication::processEvents();
}

}  // namespace

// Each row builds its own form and counter, so a click count can't carry over from the row before.
// Shift+Enter is the one row that expects 0 clicks: the modifier keeps Enter from pressing the
// button.
TEST(Keyboard, ButtonsArePressedByEnterAndSpace) {
  struct Case {
    const char* what;
    bool toolButton;
    bool enabled;
    Key key;
    int clicks;
  };
  const Case cases[] = {
      {"Enter on a push button", false, true, kEnter, 1},
      {"keypad Enter on a push button", false, true, kKeypadEnter, 1},
      {"Space on a push button", false, true, kSpace, 1},
      {"Shift+Enter on a push button", false, true, kShiftEnter, 0},
      {"Enter on a tool button", true, true, kEnter, 1},
      {"keypad Enter on a tool button", true, true, kKeypadEnter, 1},
      {"Space on a tool button", true, true, kSpace, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* box = new QLineEdit(&form);
    layout->addWidget(box);
    QAbstractButton* button = nullptr;
    if (c.toolButton) {
      auto* b = new QToolButton(&form);
      b->setFocusPolicy(Qt::StrongFocus);
      button = b;
    } else {
      auto* b = new QPushButton("确定", &form);
      b->setAutoDefault(false);  // as the windows set their buttons
      button = b;
    }
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    focusOn(button);
    press(c.key);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// Covers the Enter presses that must be ignored, with a normal press between them that shows the
// button does react. The count therefore goes 0, 1, 1.
TEST(Keyboard, HeldEnterAndDisabledButtonsPressNothing) {
  QWidget form;
  auto* b = new QPushButton("确定", &form);
  int clicks = 0;
  QObject::connect(b, &QPushButton::clicked, [&] { ++clicks; });
  focusOn(b);
  // The final true marks the event as auto-repeat, which is what a held key produces. press can't
  // build such an event, so this one is sent directly.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
  QApplication::sendEvent(b, &repeat);
  EXPECT_EQ(clicks, 0);
  press(kEnter);
  EXPECT_EQ(clicks, 1);
  b->setEnabled(false);
  // Disabling a focused widget takes the focus away from it, so press would reach another widget
  // or none. Sending straight to the button is what tests its disabled state.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(b, &enter);
  EXPECT_EQ(clicks, 1);
}

// The three parts run on one dialog and the counters are never reset, so each expected total
// includes the earlier parts. okClicks reaches 1 in the first part and must stay there.
TEST(Keyboard, DialogDefaultButtonAndTextBoxesKeepTheirEnter) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QLineEdit(&dialog);
  auto* moving = new QLineEdit(&dialog);
  auto* next = new QLineEdit(&dialog);
  auto* ok = new QPushButton("确定", &dialog);
  auto* other = new QPushButton("其他", &dialog);
  // The casts give the braced list a single element type, without which the loop doesn't compile.
  // The boxes were created in the order text, moving, next, and that is also their Tab order.
  for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(moving), static_cast<QWidget*>(next),
                     static_cast<QWidget*>(ok), static_cast<QWidget*>(other)})
    layout->addWidget(w);
  ok->setDefault(true);
  // Only this box gets the focus-moving behaviour. The plain box has to stay out of the list, or
  // its Enter would no longer reach the default button.
  enterMovesFocus({moving});
  int okClicks = 0, otherClicks = 0, returns = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
  QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
  QObject::connect(text, &QLineEdit::returnPressed, [&] { ++returns; });

  // Enter in a plain text box: the box's own handler, then the default button.
  focusOn(text);
  press(kEnter);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(okClicks, 1);
  // Enter in a box that moves the focus: the focus moves, nothing is pressed.
  focusOn(moving);
  press(kEnter);
  EXPECT_EQ(QApplication::focusWidget(), next);
  EXPECT_EQ(okClicks, 1);
  // Enter on another, focused button presses that one, not the default.
  focusOn(other);
  press(kEnter);
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(okClicks, 1);
}

namespace {

// A view with three entries and the list of signals it sent.
struct ViewCase {
  const char* what;
  // Builds the view under parent and connects its signals to log. The lambdas keep the bare log
  // pointer, so the list must live as long as the view can still send signals.
  std::function<QAbstractItemView*(QWidget* parent, QStringList* log)> make;
};

// Fills 3 rows by 2 columns with texts of the form row-column, so the last cell reads "2-1". The
// parent owns the model and the model owns its items. The editable flag decides whether a
// double-click can open an editor.
QStandardItemModel* threeRows(QObject* parent, bool editable) {
  auto* model = new QStandardItemModel(3, 2, parent);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) {
      auto* item = new QStandardItem(QString("%1-%2").arg(r).arg(c));
      item->setEditable(editable);
      model->setItem(r, c, item);
    }
  return model;
}

// Records the row only. Logging activated beside doubleClicked matters because views have their
// own answer to Enter, and an extra or missing activation shows up as a difference between the
// logs.
void logViewSignals(QAbstractItemView* v, QStringList* log) {
  QObject::connect(v, &QAbstractItemView::doubleClicked, [log](const QModelIndex& i) {
    *log << QString("doubleClicked %1").arg(i.row());
  });
  QObject::connect(v, &QAbstractItemView::activated, [log](const QModelIndex& i) {
    *log << QString("activated %1").arg(i.row());
  });
}

const ViewCase kViews[] = {
    {"list widget",
     [](QWidget* p, QStringList* log) -> QAbstractItemView* {
       auto* l = new QListWidget(p);
       l->addItems({"甲", "乙", "丙"});
       logViewSignals(l, log);
       QObject::connect(l, &QListWidget::itemDoubleClicked, [log](QListWidgetItem* i) { *log << "item " + i->text(); });
       return l;
     }},
    {"tree widget",
     [](QWidget* p, QStringList* log) -> QAbstractItemView* {
       auto* t = new QTreeWidget(p);
       t->setHeaderHidden(true);
       for (const char* n : {"甲", "乙", "丙"}) t->addTopLevelItem(new QTreeWidgetItem(QStringList{n}));
       logViewSignals(t, log);
       QObject::connect(t, &QTreeWidget::itemDoubleClicked,
                        [log](QTreeWidgetItem* i, int col) { *log << QString("item %1 %2").arg(i->text(0)).arg(col); });
       return t;
     }},
    {"table view",
     [](QWidget* p, QStringList* log) -> QAbstractItemView* {
       auto* t = new QTableView(p);
       // Read-only cells keep a double-click from opening an editor. An open editor would take the
       // focus, and the next key press would go to it instead of the view.
       t->setModel(threeRows(t, false));
       logViewSignals(t, log);
       return t;
     }},
};

}  // namespace

// The mouse run supplies the expected result, so the test doesn't fix whether the platform's style
// activates entries on a double-click. Two views from the same factory write to separate logs,
// which must agree in content, order and number.
TEST(Keyboard, EnterOnAnEntryDoesWhatItsDoubleClickDoes) {
  for (const ViewCase& c : kViews) {
    SCOPED_TRACE(c.what);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    QStringList byMouse, byKey;
    QAbstractItemView* view = c.make(&form, &byMouse);
    layout->addWidget(view);
    form.resize(300, 300);
    // This must come before visualRect is read: it shows the form and processes events, which
    // gives the view its final geometry.
    focusOn(view);
    const QModelIndex second = view->model()->index(1, 0);
    doubleClickAt(view->viewport(), view->visualRect(second).center());
    // Two empty logs would compare equal, so without this check a mouse click that missed the
    // entry would let the test pass.
    ASSERT_FALSE(byMouse.isEmpty());
    EXPECT_TRUE(byMouse.contains("doubleClicked 1")) << byMouse.join(", ").toStdString();

    // Same connections, now counted by the keyboard.
    QAbstractItemView* keyed = c.make(&form, &byKey);
    layout->addWidget(keyed);
    // Row 1 is the entry the mouse double-clicked in the first view, so both logs should name the
    // same row.
    keyed->setCurrentIndex(keyed->model()->index(1, 0));
    focusOn(keyed);
    press(kEnter);
    EXPECT_EQ(byKey, byMouse);
    // Emptied so that the keypad's Enter is measured alone; otherwise the log would hold both
    // presses and be twice as long as the mouse's.
    byKey.clear();
    press(kKeypadEnter);
    EXPECT_EQ(byKey, byMouse);
  }
}

// Checks both sides of the hand-over: a list with nothing to act on lets Enter pass up to its
// dialog, which clicks the default button, and a list with a current entry keeps it.
TEST(Keyboard, EnterWithoutACurrentEntryGoesOnToTheDialog) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new QListWidget(&dialog);
  auto* ok = new QPushButton("确定", &dialog);
  layout->addWidget(list);
  layout->addWidget(ok);
  ok->setDefault(true);
  int chosen = 0, okClicks = 0;
  QObject::connect(list, &QListWidget::itemDoubleClicked, [&] { ++chosen; });
  QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
  focusOn(list);  // an empty list has no current entry
  press(kEnter);
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(okClicks, 1);
  // With an entry chosen, Enter takes the entry and the dialog sees nothing.
  list->addItem("甲");
  list->setCurrentRow(0);
  press(kEnter);
  EXPECT_EQ(chosen, 1);
  // Still 1 from the first press. A 2 here would mean that Enter both chose the entry and closed
  // in on the default button.
  EXPECT_EQ(okClicks, 1);
}

// An entry shown highlighted while the view has no current entry: Enter takes
// the highlighted one.
TEST(Keyboard, EnterTakesTheHighlightedEntryWhenThereIsNoCurrentOne) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* list = new QListWidget(&form);
  layout->addWidget(list);
  list->addItems({"甲", "乙", "丙"});
  QStringList chosen;
  QObject::connect(list, &QListWidget::itemDoubleClicked, [&](QListWidgetItem* i) { chosen << i->text(); });
  focusOn(list);
  // Done after focusOn, because a view that receives the focus may pick a current entry by itself.
  // NoUpdate changes the current entry and leaves the selection alone.
  list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  list->item(1)->setSelected(true);
  ASSERT_FALSE(list->currentIndex().isValid());
  press(kEnter);
  EXPECT_EQ(chosen, QStringList{"乙"});
  // Enter also makes the highlighted entry current, so handlers that read the current row find row
  // 1, the same entry the signal names.
  EXPECT_EQ(list->currentRow(), 1);
}

// Here the effect of a double-click is the view's own behaviour rather than a connected handler: a
// node toggles open and shut, and a cell opens its editor.
TEST(Keyboard, EnterOpensATreeNodeAndAnEditableCellAsADoubleClickWould) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* tree = new QTreeWidget(&form);
  auto* parent = new QTreeWidgetItem(QStringList{"管理处"});
  parent->addChild(new QTreeWidgetItem(QStringList{"一号楼"}));
  tree->addTopLevelItem(parent);
  auto* table = new QTableView(&form);
  table->setModel(threeRows(table, true));
  // With double-click as the only trigger, no key opens an editor by the table's own rules, so an
  // editor after Enter shows that Enter was treated as a double-click.
  table->setEditTriggers(QAbstractItemView::DoubleClicked);
  layout->addWidget(tree);
  layout->addWidget(table);
  tree->setCurrentItem(parent);
  focusOn(tree);
  EXPECT_FALSE(parent->isExpanded());
  press(kEnter);
  EXPECT_TRUE(parent->isExpanded());
  press(kEnter);
  EXPECT_FALSE(parent->isExpanded());

  int activated = 0;
  QObject::connect(table, &QAbstractItemView::activated, [&] { ++activated; });
  const QModelIndex cell = table->model()->index(2, 1);
  table->setCurrentIndex(cell);
  focusOn(table);
  press(kEnter);
  // indexWidget returns the open editor of a cell, or null when there is none, so the same call
  // serves for the check after the commit.
  QWidget* editor = table->indexWidget(cell);
  ASSERT_NE(editor, nullptr);  // the cell's editor is open
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(activated, 0);
  // Enter in the cell's editor commits it and does not activate the entry.
  press(kEnter);
  EXPECT_EQ(table->indexWidget(cell), nullptr);
  EXPECT_EQ(activated, 0);
}

// Follows one grid through accepted, swallowed and modified Enter presses. Row 2 is current
// throughout, so each accepted press adds a 2 to rowsAtDblClick, and an unchanged size means the
// press was refused.
TEST(Keyboard, EnterOnAGridRowRunsItsDblClickUnlessKeyPressTookIt) {
  FlexGrid g;
  g.setCols(2);
  g.setRows(1);
  g.setTextMatrix(0, 0, "编号");
  for (const char* n : {"1", "2", "3"}) g.AddItem({n, "名称"});
  g.resize(300, 200);
  std::vector<int> rowsAtDblClick;
  std::vector<int> keys;
  bool swallow = false;
  QObject::connect(&g, &FlexGrid::DblClick, [&] { rowsAtDblClick.push_back(g.Row()); });
  // The key code comes by reference, so a handler can cancel the key by setting it to 0. Taking it
  // by value would lose that.
  QObject::connect(&g, &FlexGrid::KeyPress, [&](int& k) {
    keys.push_back(k);
    if (swallow) k = 0;
  });
  g.setRow(2);
  g.setCol(1);
  focusOn(&g);
  press(kEnter);
  press(kKeypadEnter);
  EXPECT_EQ(keys, std::vector<int>({13, 13}));  // the window's KeyPress sees Enter first
  EXPECT_EQ(rowsAtDblClick, std::vector<int>({2, 2}));
  swallow = true;
  press(kEnter);
  EXPECT_EQ(rowsAtDblClick.size(), 2u);
  swallow = false;
  press(kShiftEnter);
  EXPECT_EQ(rowsAtDblClick.size(), 2u);
  // As a mouse double-click, Enter also sends the table's own signal, once.
  int tableDoubleClicks = 0;
  // Connected only now, so the earlier presses aren't counted and the expected number is 1, while
  // rowsAtDblClick goes from 2 to 3.
  QObject::connect(&g, &QAbstractItemView::doubleClicked, [&] { ++tableDoubleClicks; });
  press(kEnter);
  EXPECT_EQ(rowsAtDblClick.size(), 3u);
  EXPECT_EQ(tableDoubleClicks, 1);
}

// Repeated installation must leave a single filter, since two of them could each click the button
// for one Enter. The count covers direct children of the application object, found by their object
// name.
TEST(Keyboard, RulesAreInstalledOnce) {
  installKeyboardRules();
  installKeyboardRules();
  int filters = 0;
  for (QObject* o : QCoreApplication::instance()->children())
    if (o->objectName() == "ql_keyboard_rules") ++filters;
  EXPECT_EQ(filters, 1);
  QPushButton b("确定");
  int clicks = 0;
  QObject::connect(&b, &QPushButton::clicked, [&] { ++clicks; });
  focusOn(&b);
  press(kEnter);
  EXPECT_EQ(clicks, 1);  // not twice
}

// A click in a date box selects the part clicked; the digits typed next
// replace it and go on to the following parts.
TEST(Keyboard, DigitsTypedAfterAClickInADateBoxReplaceThePartClicked) {
  installKeyboardRules();
  struct Case {
    const char* part;  // the text of the part clicked
    const char* digits;
    QDate expected;
  };
  const Case cases[] = {
      {"2026", "20251130", QDate(2025, 11, 30)},  // the whole date, from the year on
      {"12", "0305", QDate(2026, 3, 5)},          // month and day
      {"28", "03", QDate(2026, 12, 3)},           // the day alone
  };
  for (const Case& c : cases) {
    QDateEdit box;
    box.setDisplayFormat("yyyy-MM-dd");
    box.setCalendarPopup(true);
    box.setDate(QDate(2026, 12, 28));
    box.resize(160, 26);
    box.show();
    QApplication::setActiveWindow(&box);
    QApplication::processEvents();
    auto* text = box.findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    // Finds the first match in a text like "2026-12-28", so each part must not occur earlier in
    // it: "2026" is at 0, "12" at 5 and "28" at 8.
    const int at = int(box.text().indexOf(QString::fromUtf8(c.part)));
    ASSERT_GE(at, 0);
    const QFontMetrics fm(text->font());
    // the middle of the part's first character, past the box's padding
    box.setFocus(Qt::MouseFocusReason);  // what the platform's press does before the box sees it
    // Adds 4 pixels of padding, the width of the text before the part and half its first
    // character. For "12" that is 4, the width of "2026-" and half a "1".
    const int x = 4 + fm.horizontalAdvance(box.text().left(at)) + fm.horizontalAdvance(box.text().mid(at, 1)) / 2;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, text->height() / 2), text->mapToGlobal(QPointF(x, 0)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, text->height() / 2), text->mapToGlobal(QPointF(x, 0)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(text, &release);
    QApplication::processEvents();
    // The inner line edit receives the click but the date box holds the focus, and the digits
    // below are sent to the focused widget.
    ASSERT_TRUE(box.hasFocus()) << c.part;
    EXPECT_EQ(text->selectedText(), QString::fromUtf8(c.part));
    // Types one digit at a time. After a click on "12", "03" fills the month, the selection moves
    // on and "05" fills the day, while the year stays, giving 2026-03-05.
    for (const char* d = c.digits; *d; ++d) {
      // The digit key codes are consecutive, so '3' gives Key_0 + 3, which is Key_3.
      QKeyEvent down(QEvent::KeyPress, Qt::Key_0 + (*d - '0'), Qt::NoModifier, QString(QChar(*d)));
      QApplication::sendEvent(QApplication::focusWidget(), &down);
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_0 + (*d - '0'), Qt::NoModifier, QString(QChar(*d)));
      QApplication::sendEvent(QApplication::focusWidget(), &up);
      QApplication::processEvents();
    }
    EXPECT_EQ(box.date(), c.expected) << "after a click on " << c.part << " and " << c.digits << ": "
                                      << box.text().toStdString();
  }
}
