/*
 * Drives the customer attribute window by calling its handlers directly, then reads the stored
 * rows back with SQL and compares them with the tree and the boxes. The fixture gives each of its
 * tests a database of its own and reaches the window through the global 数据库连接, so that must be set
 * before open() builds one. Message boxes are scripted, which lets a refused save run without a
 * user. The palette, demo data and four-workstation tests call the module's free functions without
 * opening a window.
 */
#include <QApplication>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

#include "common/session.h"
#include "customers/customer_attributes_window.h"
#include "demo/demo_data.h"
#include "common/tests/caption_fit.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "toolkit/db/schema.h"

using namespace customers;

namespace {

class CustomerAttributesTest : public ::testing::Test {
 protected:
  // The global connection is set here because open() passes the window no database.
  void SetUp() override {
    db_ = std::make_unique<TestDatabase>();
    数据库连接 = db();
  }
  // The window goes first, while the connection it may use is still set. The global is then
  // emptied before db_ is destroyed along with the fixture.
  void TearDown() override {
    w.reset();
    数据库连接 = Database();
  }
  Database& db() { return db_->db(); }
  void add(const char* number, const char* name, int colour, int serial) {
    db().exec("INSERT INTO 客户属性 (编号, 性质, 颜色, LSH) VALUES (?, ?, ?, ?)",
              {QString(number), QString(name), colour, serial});
  }
  // Form_Load is called by hand, as nothing here shows the window through a registry. A second
  // call replaces the window with a new one, which is how a test reopens it and sees the rows read
  // afresh.
  void open() {
    w = std::make_unique<frm客户属性设置>();
    w->Form_Load();
  }
  // Node captions in the order shown, each being number, blank, name.
  QStringList nodes() const {
    QStringList out;
    for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i) out << w->TreeView1->topLevelItem(i)->text(0);
    return out;
  }
  // 编号, 性质, 颜色, LSH of a row.
  QStringList stored(const QString& number) {
    Query q = db().query("SELECT 编号, 性质, 颜色, LSH FROM 客户属性 WHERE 编号 = ?", {number});
    // An absent row gives an empty list, which a test can check with isEmpty(); indexing the
    // result needs the row to exist.
    if (!q.next()) return {};
    return {q.text("编号"), q.text("性质"), QString::number(q.integer("颜色")), QString::number(q.integer("LSH"))};
  }
  // Command1 toggles between 新增 and 取消, so it is pressed only when the window is not yet in new
  // mode; pressing it on 取消 would leave that mode. A negative paletteIndex keeps whatever colour
  // is set.
  void addNew(const QString& name, int paletteIndex) {
    if (w->Command1->text() == "新增") w->Command1_Click();
    w->Text1[1]->setText(name);
    if (paletteIndex >= 0) w->Label3_Click(paletteIndex);
    w->Command2_Click();
  }

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<frm客户属性设置> w;
};

}  // namespace

TEST(CustomerAttributeColours, PaletteAndNumbers) {
  const auto& p = 属性调色板();
  // A colour is stored as red + 256 * green + 65536 * blue. Entry 13, for example, is 255 + 256 *
  // 128 = 33023, which 显示颜色 takes apart into red 255, green 128, blue 0.
  EXPECT_EQ(p[0], 255 + 256 * 192 + 65536 * 192);
  EXPECT_EQ(p[6], 255 + 256 * 192 + 65536 * 128);
  EXPECT_EQ(p[13], 255 + 256 * 128);
  EXPECT_EQ(p[17], 128 + 256 * 128);
  EXPECT_EQ(显示颜色(p[13]), QColor(255, 128, 0));
  // Being negative, this value can't equal a colour number, which lies between 0 and 16777215.
  EXPECT_EQ(kNoColour, -2147483643);
  EXPECT_EQ(客户属性编号(1), "S-0001");
  // The serial is padded to four digits at least; a fifth digit is kept, not cut.
  EXPECT_EQ(客户属性编号(12345), "S-12345");
}

TEST_F(CustomerAttributesTest, OpensInNewModeWithTheAttributesInNumberOrder) {
  // Inserted in reverse, so the expected tree order can't come from the order of entry.
  add("S-0002", "重点客户", 属性调色板()[3], 2);
  add("S-0001", "普通客户", 属性调色板()[0], 1);
  open();
  EXPECT_EQ(w->Caption(), "客户属性设置");
  EXPECT_EQ(nodes(), QStringList({"S-0001 普通客户", "S-0002 重点客户"}));
  EXPECT_EQ(w->TreeView1->topLevelItem(1)->background(0).color(), 显示颜色(属性调色板()[3]));
  // The caption 取消 is the sign of new mode: the number box holds a placeholder, no colour is
  // chosen, and 删除 is disabled as there is no stored row yet.
  EXPECT_EQ(w->Command1->text(), "取消");
  EXPECT_EQ(w->Text1[0]->text(), "<自动生成>");
  EXPECT_EQ(w->Label2BackColor(), kNoColour);
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  // Leaving new mode keeps the boxes and disables 保存.
  w->Text1[1]->setText("临时");
  // The preview label follows the name box at once, without a save.
  EXPECT_EQ(w->Label2->text(), "临时");
  w->Command1_Click();
  EXPECT_EQ(w->Command1->text(), "新增");
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_EQ(w->Text1[1]->text(), "临时");

}

TEST_F(CustomerAttributesTest, ThePreviewShowsNameAndColourAndEveryCaptionFits) {
  add("S-0001", "普通客户", 属性调色板()[0], 1);
  open();
  w->Text1[1]->setText("示例");
  w->Label3_Click(8);
  w->show();
  // Showing and layout events must be handled before positions and pixels are read below.
  QApplication::processEvents();
  EXPECT_EQ(w->Label2->text(), "示例");
  EXPECT_EQ(w->Label2->palette().color(QPalette::Window), QColor(128, 255, 128));
  // The palette entry alone doesn't prove that the background is painted, so a pixel near the
  // corner is read from a rendering of the label.
  EXPECT_EQ(w->Label2->grab().toImage().pixelColor(3, 3), QColor(128, 255, 128));
  // The palette shows three rows of six colours, left to right.
  EXPECT_LT(w->Label3[0]->x(), w->Label3[5]->x());
  EXPECT_EQ(w->Label3[0]->y(), w->Label3[5]->y());
  EXPECT_LT(w->Label3[5]->y(), w->Label3[6]->y());
  EXPECT_EQ(caption_fit::clippedCaptions(w.get()), QStringList());
  // The boxes take at most what their columns hold.
  EXPECT_EQ(w->Text1[1]->maxLength(), columnLength("客户属性", "性质"));
  EXPECT_EQ(w->Text1[0]->maxLength(), columnLength("客户属性", "编号"));
  saveScreenshot(w.get(), "customer_attributes");
}

TEST_F(CustomerAttributesTest, SaveChecks) {
  open();
  MsgBoxScript boxes;
  // Name and colour are both absent here, and the message asks for the name: the name is checked
  // first.
  boxes.expect("请输入属性");
  w->Command2_Click();
  w->Label3_Click(2);
  w->Text1[1]->setText("大客户");
  // Puts the colour back to none after the click on the palette, so that with a name present only
  // the colour check can refuse the save.
  w->setLabel2BackColor(kNoColour);
  boxes.expect("请选择颜色");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  for (const MsgBoxCall& c : boxes.calls()) {
    EXPECT_EQ(c.icon(), 0);
    EXPECT_EQ(c.buttonSet(), vbOKOnly);
  }
  // Neither refused save may leave a row behind.
  EXPECT_EQ(dbvalue::integer(db().scalar("SELECT COUNT(*) FROM 客户属性")), 0);
}

TEST_F(CustomerAttributesTest, AddingNumbersTheAttributeAndAppendsItsNode) {
  open();
  w->Text1[0]->setText("S-9999");  // typed numbers are replaced by the formed one
  addNew("大客户", 2);
  EXPECT_EQ(stored("S-0001"), QStringList({"S-0001", "大客户", QString::number(属性调色板()[2]), "1"}));
  EXPECT_EQ(w->Text1[0]->text(), "S-0001");
  EXPECT_EQ(nodes(), QStringList({"S-0001 大客户"}));
  // After a save the new node is the current one and 保存 stays enabled, unlike after 取消, which
  // disables it.
  EXPECT_EQ(w->TreeView1->currentItem(), w->TreeView1->topLevelItem(0));
  EXPECT_EQ(w->Command1->text(), "新增");
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());

  // A further save changes the row just saved.
  w->Text1[1]->setText("散户");
  w->Command2_Click();
  EXPECT_EQ(stored("S-0001")[1], "散户");
  EXPECT_EQ(dbvalue::integer(db().scalar("SELECT COUNT(*) FROM 客户属性")), 1);

  // A name of blanks is a name: stored as typed, untrimmed.
  addNew("  ", 3);
  EXPECT_EQ(stored("S-0002"), QStringList({"S-0002", "  ", QString::number(属性调色板()[3]), "2"}));
}

TEST_F(CustomerAttributesTest, TakenNumbersAreSkipped) {
  add("S-0001", "甲", 0, 1);
  add("S-0003", "乙", 0, 2);
  open();
  addNew("丙", 0);
  // Max(LSH)+1 = 3 forms S-0003, which is taken: S-0004 with LSH 4.
  EXPECT_EQ(stored("S-0004"), QStringList({"S-0004", "丙", QString::number(属性调色板()[0]), "4"}));
  EXPECT_EQ(nodes(), QStringList({"S-0001 甲", "S-0003 乙", "S-0004 丙"}));

  // Written straight to the table, so the open tree doesn't know it. Its serial of 9999 makes the
  // next one 10000, while its number sorts before all others: the tree goes by number, not by
  // serial.
  add("S-0000", "早", 0, 9999);
  addNew("五位", 1);
  EXPECT_EQ(stored("S-10000")[3], "10000");
  // Appended at the end in this session, in number order when reopened.
  EXPECT_EQ(nodes().last(), "S-10000 五位");
  open();
  EXPECT_EQ(nodes().first(), "S-0000 早");
}

// Loads the second row through a node click, changes all three inputs and checks which of them
// reach the table.
TEST_F(CustomerAttributesTest, EditingChangesNameAndColourOnly) {
  add("S-0001", "普通客户", 属性调色板()[0], 1);
  add("S-0002", "重点客户", 属性调色板()[3], 2);
  open();
  QTreeWidgetItem* node = w->TreeView1->topLevelItem(1);
  w->TreeView1->setCurrentItem(node);
  w->TreeView1_NodeClick(node);
  EXPECT_EQ(w->Text1[0]->text(), "S-0002");
  EXPECT_EQ(w->Text1[1]->text(), "重点客户");
  EXPECT_EQ(w->Label2BackColor(), 属性调色板()[3]);
  EXPECT_EQ(w->Command1->text(), "新增");
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());

  // The number box can be overwritten, but the save still goes to S-0002 and no S-7777 appears.
  w->Text1[0]->setText("S-7777");
  w->Text1[1]->setText("战略客户");
  w->Label3_Click(13);
  EXPECT_EQ(w->Label2BackColor(), 属性调色板()[13]);
  w->Command2_Click();
  EXPECT_EQ(stored("S-0002"), QStringList({"S-0002", "战略客户", QString::number(属性调色板()[13]), "2"}));
  EXPECT_TRUE(stored("S-7777").isEmpty());
  // The node loaded earlier is updated in place, caption and colour, without a reload of the tree.
  EXPECT_EQ(node->text(0), "S-0002 战略客户");
  EXPECT_EQ(node->background(0).color(), QColor(255, 128, 0));
  EXPECT_EQ(stored("S-0001")[1], "普通客户");
  // 删除 does nothing: attributes are never deleted.
  w->Command4_Click();
  EXPECT_EQ(dbvalue::integer(db().scalar("SELECT COUNT(*) FROM 客户属性")), 2);
}

TEST(DemoCustomerAttributes, FourAttributesWithPaletteColours) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  const auto rows = 读取客户属性(t.db());
  ASSERT_EQ(rows.size(), 4u);
  const auto& palette = 属性调色板();
  for (const 客户属性行& r : rows) {
    // Demo rows must look like saved ones: the number is the one formed from the row's own serial,
    // and the colour is one the palette offers.
    EXPECT_EQ(r.编号, 客户属性编号(r.LSH));
    EXPECT_NE(std::find(palette.begin(), palette.end(), r.颜色), palette.end()) << r.性质.toStdString();
  }
}

// Four workstations add attributes at the same moment: each save lands, with
// a number of its own.
TEST_F(CustomerAttributesTest, FourWorkstationsAddingAtOnceGetNumbersOfTheirOwn) {
  constexpr int kThreads = 4, kEach = 10;
  const ConnectionSpec target = db_->connection();
  QMutex lock;
  QStringList errors, numbers;
  // Each worker reports on ready once its connection attempt is over, then waits on go. The main
  // thread releases go after all four have reported, so the saves start together instead of
  // trailing behind slow connections.
  QSemaphore ready, go;
  auto worker = [&](int which) {
    QString err;
    // A connection per thread, as separate workstations would have.
    Database db = Database::open(target, &err);
    // Released before the isOpen() check, so a worker that failed to connect is still counted;
    // otherwise the main thread would wait for it without end.
    ready.release();
    go.acquire();
    try {
      if (!db.isOpen()) throw std::runtime_error(err.toStdString());
      for (int i = 0; i < kEach; ++i) {
        const 客户属性行 r = 新增客户属性(db, QString("工作站%1-%2").arg(which).arg(i), 属性调色板()[size_t(i)]);
        // Taken after the save has returned: the lock guards the shared list and must not put the
        // saves themselves in a queue.
        QMutexLocker l(&lock);
        numbers << r.编号;
      }
    } catch (const std::exception& e) {
      QMutexLocker l(&lock);
      errors << QString::fromUtf8(e.what());
    }
  };
  std::vector<std::unique_ptr<QThread>> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back(QThread::create(worker, i));
    threads.back()->start();
  }
  ready.acquire(kThreads);
  go.release(kThreads);
  // The workers use this function's locals by reference, so they must have ended before the lists
  // are read or go out of scope.
  for (auto& t : threads) t->wait();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(numbers.size(), kThreads * kEach);
  // The count is 40 before and after duplicates are removed, so no two saves returned the same
  // number.
  numbers.removeDuplicates();
  EXPECT_EQ(numbers.size(), kThreads * kEach);
  const auto rows = 读取客户属性(db());
  // An assertion that stops the test, because max_element below is dereferenced and needs at least
  // one serial.
  ASSERT_EQ(int(rows.size()), kThreads * kEach);
  QSet<int> serials;
  for (const 客户属性行& r : rows) {
    EXPECT_EQ(r.编号, 客户属性编号(r.LSH));
    serials.insert(r.LSH);
  }
  EXPECT_EQ(serials.size(), kThreads * kEach);
  // 40 different serials with a highest of 40: colliding saves neither share a serial nor push the
  // numbering beyond the count of rows.
  EXPECT_EQ(*std::max_element(serials.begin(), serials.end()), kThreads * kEach);
}

// A save that keeps meeting another workstation's number, or that the
// database refuses, is reported in words; nothing is saved.
TEST_F(CustomerAttributesTest, ASaveThatCannotLandIsReportedInWords) {
  const bool pg = db().engine() == Engine::Postgres;
  // A trigger makes the insert fail, in the dialect of the engine under test. Unlike one clashing
  // row, it fires on every insert, so a save that tries again with another number meets the same
  // conflict again.
  struct Case {
    const char* name;
    const char* sqliteRaise;
    const char* pgRaise;
    const char* message;  // the start of the message
  } const cases[] = {
      {"conflict every time", "UNIQUE constraint failed: 客户属性.编号",
       "RAISE EXCEPTION USING ERRCODE = 'unique_violation', MESSAGE = 'duplicate key value'",
       "其他用户正在同时保存客户属性，本次未能保存，请稍后再保存一次！"},
      {"refused", "refused", "RAISE EXCEPTION 'refused'", "客户属性未能保存："},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (pg) {
      // OR REPLACE is needed because the function stays in place between the cases; just the
      // trigger is dropped at the end of each round.
      db().exec(QString("CREATE OR REPLACE FUNCTION refuse_attribute() RETURNS trigger AS $$ BEGIN %1; END $$ "
                        "LANGUAGE plpgsql")
                    .arg(c.pgRaise));
      db().exec("CREATE TRIGGER refuse_attribute BEFORE INSERT ON 客户属性 FOR EACH ROW "
                "EXECUTE FUNCTION refuse_attribute()");
    } else {
      db().exec(QString("CREATE TRIGGER refuse_attribute BEFORE INSERT ON 客户属性 BEGIN SELECT RAISE(ABORT, '%1'); END")
                    .arg(c.sqliteRaise));
    }
    MsgBoxScript boxes;
    // The boxes are recorded without an expected text, since the message is compared by its
    // beginning alone.
    boxes.allowUnexpected();
    addNew("大客户", 1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    const QString text = boxes.calls()[0].text;
    EXPECT_TRUE(text.startsWith(QString(c.message))) << text.toStdString();
    // The user must not see an error number or the database's own wording.
    EXPECT_FALSE(text.contains("错误号") || text.contains("duplicate")) << text.toStdString();
    EXPECT_EQ(dbvalue::integer(db().scalar("SELECT COUNT(*) FROM 客户属性")), 0);
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);
    // The window stays in new mode, ready to try again.
    EXPECT_EQ(w->Command1->text(), "取消");
    db().exec(pg ? "DROP TRIGGER refuse_attribute ON 客户属性" : "DROP TRIGGER refuse_attribute");
  }
  // Dropped after the loop, when no trigger depends on the function any more.
  if (pg) db().exec("DROP FUNCTION refuse_attribute()");
  // The same window saves once the trigger is gone, and gets S-0001: the failed attempts used up
  // no number.
  addNew("大客户", 1);
  EXPECT_EQ(stored("S-0001")[1], "大客户");
}
