// The busy pointer of work on the database from the window's thread: up at
// once for a statement that may wait for another workstation, with what the
// window was told to show painted first; a quick read alone does not flicker
// it; down when the event loop has control again.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QStatusBar>
#include <QThread>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

#include "tests/support/test_database.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/wait_cursor.h"

namespace {

const Schema& rowsSchema() {
  static Schema s = [] {
    Schema s;
    s.table("忙表").identity("ID").text("名称", 20).integer("数量");
    return s;
  }();
  return s;
}

class Busy : public ::testing::Test {
 protected:
  void SetUp() override {
    busy::install();
    t.db().exec("INSERT INTO 忙表 (名称, 数量) VALUES ('甲', 1)");
    QApplication::processEvents();
  }
  void TearDown() override {
    busy::uninstall();
    QApplication::processEvents();
  }
  static int shape() {
    const QCursor* c = QApplication::overrideCursor();
    return c ? int(c->shape()) : -1;
  }
  TestDatabase t{rowsSchema()};
};

TEST_F(Busy, AWaitForAnotherWorkstationShowsThePointerAndTheStatusTextPaintedBeforeIt) {
  ChildWindow w("frm忙");
  w.addStatusBarPanels({"统计", "", "{日期}"});
  w.resize(500, 200);
  w.show();
  QApplication::processEvents();
  QLabel* panel = nullptr;
  for (QLabel* l : w.statusBar()->findChildren<QLabel*>())
    if (l->text() == "统计") panel = l;
  ASSERT_NE(panel, nullptr);
  // Records the text each paint of the panel showed.
  std::atomic<bool> paintedBusy{false};
  struct Paints : QObject {
    QLabel* label;
    std::atomic<bool>* busyText;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (o == label && e->type() == QEvent::Paint && label->text() == "正在统计，请稍候...") *busyText = true;
      return false;
    }
  } paints;
  paints.label = panel;
  paints.busyText = &paintedBusy;
  panel->installEventFilter(&paints);

  t.db().setStatementTimeout(2);
  Database other = t.openSecond();
  Transaction held(other);
  other.exec("UPDATE 忙表 SET 数量 = 2");

  std::atomic<int> shapeDuringWait{-2};
  std::atomic<bool> paintedDuringWait{false};
  std::thread look([&] {
    QThread::msleep(700);  // the wait lasts 2 s
    shapeDuringWait = shape();
    paintedDuringWait = paintedBusy.load();
  });
  QApplication::processEvents();  // the user clicks later
  // What a report does: its status text, then the work, on the window's thread.
  w.setPanelText(0, "正在统计，请稍候...");
  QElapsedTimer clock;
  clock.start();
  try {
    Transaction tx(t.db());
    t.db().exec("UPDATE 忙表 SET 数量 = 3");
    tx.commit();
    ADD_FAILURE() << "the statement did not wait for the lock";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isTimeout()) << e.what();
  }
  look.join();
  held.commit();
  EXPECT_GE(clock.elapsed(), 1500);
  EXPECT_EQ(shapeDuringWait.load(), int(Qt::WaitCursor));
  EXPECT_TRUE(paintedDuringWait.load()) << "the status text was not on the screen while the work waited";
  // The event loop has control again: the pointer is down.
  EXPECT_EQ(shape(), int(Qt::WaitCursor));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  panel->removeEventFilter(&paints);
}

TEST_F(Busy, AQuickReadLeavesThePointerAloneAndLongWorkPutsItUp) {
  struct Case {
    const char* name;
    std::function<void(const Database&)> work;
    bool up;
  };
  const std::vector<Case> cases = {
      {"one quick read", [](const Database& db) { db.scalar("SELECT COUNT(*) FROM 忙表"); }, false},
      {"a write", [](const Database& db) { db.exec("UPDATE 忙表 SET 数量 = 数量 + 1"); }, true},
      {"a read in a transaction",
       [](const Database& db) {
         Transaction tx(db);
         db.scalar("SELECT COUNT(*) FROM 忙表");
         tx.commit();
       },
       true},
      {"reads that go on past the threshold",
       [](const Database& db) {
         QElapsedTimer c;
         c.start();
         while (c.elapsed() <= busy::kReadAfterMs + 20) db.scalar("SELECT COUNT(*) FROM 忙表");
         // One read that surely starts past the threshold (on a loaded
         // machine a single read can outlast it, ending the loop above).
         db.scalar("SELECT COUNT(*) FROM 忙表");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.work(t.db());
    EXPECT_EQ(shape(), c.up ? int(Qt::WaitCursor) : -1);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  // Work on another thread is no window's: the pointer stays as it is.
  std::thread([&] {
    Database own = t.openSecond();
    own.exec("UPDATE 忙表 SET 数量 = 0");
  }).join();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
