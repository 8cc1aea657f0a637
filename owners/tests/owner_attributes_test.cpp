// The owner attributes window: attributes listed in number order, added
// under the next free "S-" number, their name and colour changed, and two
// workstations adding at once each getting numbers of their own. The window
// keeps 业主属性 and never the customers' table it shares its design with.
#include <QApplication>
#include <QMutex>
#include <QSet>
#include <gtest/gtest.h>

#include "tests/support/books_check.h"
#include "common/session.h"
#include "common/tests/caption_fit.h"
#include "demo/demo_data.h"
#include "owners/owner_attributes_window.h"
#include "owners/owners.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/window_registry.h"

using namespace colour_attributes;
using namespace owners;

namespace {

class OwnerAttributesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<TestDatabase>();
    数据库连接 = db();
  }
  void TearDown() override {
    w.reset();
    数据库连接 = Database();
  }
  Database& db() { return db_->db(); }
  qint64 count(const QString& sql) { return dbvalue::integer(db().scalar(sql)); }
  void add(const QString& table, const QString& number, const QString& name, int colour, int serial) {
    db().exec(QString("INSERT INTO %1 (编号, 性质, 颜色, LSH) VALUES (?, ?, ?, ?)").arg(table),
              {number, name, colour, serial});
  }
  void add(const QString& number, const QString& name, int colour, int serial) {
    add("业主属性", number, name, colour, serial);
  }
  void open() {
    w = std::make_unique<frm业主属性设置>();
    w->Form_Load();
  }
  QStringList nodes() const {
    QStringList out;
    for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i) out << w->TreeView1->topLevelItem(i)->text(0);
    return out;
  }
  // 编号, 性质, 颜色, LSH of an owner attribute.
  QStringList stored(const QString& number) {
    Query q = db().query("SELECT 编号, 性质, 颜色, LSH FROM 业主属性 WHERE 编号 = ?", {number});
    if (!q.next()) return {};
    return {q.text("编号"), q.text("性质"), QString::number(q.integer("颜色")), QString::number(q.integer("LSH"))};
  }
  void addNew(const QString& name, int paletteIndex) {
    if (w->Command1->text() == "新增") w->Command1_Click();
    w->Text1[1]->setText(name);
    if (paletteIndex >= 0) w->Label3_Click(paletteIndex);
    w->Command2_Click();
  }
  void choose(int node) {
    QTreeWidgetItem* n = w->TreeView1->topLevelItem(node);
    w->TreeView1->setCurrentItem(n);
    w->TreeView1_NodeClick(n);
  }

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<frm业主属性设置> w;
};

}  // namespace

TEST_F(OwnerAttributesTest, OpensInNewModeWithTheOwnerAttributesInNumberOrder) {
  add("S-0002", "个人业主", 属性调色板()[3], 2);
  add("S-0001", "机构业主", 属性调色板()[6], 1);
  // Customer attributes are another table: never listed here.
  add("客户属性", "S-0003", "重点客户", 属性调色板()[0], 3);
  open();
  EXPECT_EQ(w->Caption(), "业主属性设置");
  EXPECT_EQ(w->objectName(), "frm业主属性设置");
  EXPECT_EQ(nodes(), QStringList({"S-0001 机构业主", "S-0002 个人业主"}));
  const qint64 second = dbvalue::integer(db().scalar("SELECT ID FROM 业主属性 WHERE 编号 = 'S-0002'"));
  EXPECT_EQ(w->TreeView1->topLevelItem(1)->data(0, Qt::UserRole).toString(), "ID=" + QString::number(second));
  EXPECT_EQ(w->TreeView1->topLevelItem(0)->background(0).color(), QColor(255, 192, 128));
  EXPECT_EQ(w->TreeView1->topLevelItem(1)->background(0).color(), QColor(192, 255, 192));
  EXPECT_EQ(w->Command1->text(), "取消");
  EXPECT_EQ(w->Text1[0]->text(), "<自动生成>");
  EXPECT_EQ(w->Label2BackColor(), kNoColour);
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  // The boxes take at most what the owner table's columns hold.
  EXPECT_EQ(w->Text1[1]->maxLength(), columnLength("业主属性", "性质"));
  EXPECT_EQ(w->Text1[0]->maxLength(), columnLength("业主属性", "编号"));

  w->Text1[1]->setText("示例");
  w->Label3_Click(8);
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(w->Label2->text(), "示例");
  EXPECT_EQ(w->Label2->grab().toImage().pixelColor(3, 3), QColor(128, 255, 128));
  EXPECT_EQ(caption_fit::clippedCaptions(w.get()), QStringList());
  saveScreenshot(w.get(), "owner_attributes");
}

TEST(OwnerAttributesWindow, IsRegisteredUnderItsName) {
  WindowRegistry registry;
  register_windows(registry);
  std::unique_ptr<ChildWindow> made(registry.get("frm业主属性设置"));
  ASSERT_NE(made, nullptr);
  auto* window = dynamic_cast<frm业主属性设置*>(made.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->table(), "业主属性");
}

// The number a new attribute gets, from what the owner table already holds.
TEST_F(OwnerAttributesTest, ANewAttributeTakesTheNextFreeNumber) {
  struct Row {
    const char* table;
    const char* number;
    int serial;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    const char* number;
    int serial;
  } const cases[] = {
      {"empty table", {}, "S-0001", 1},
      {"customer attributes do not count", {{"客户属性", "S-0001", 1}, {"客户属性", "S-0002", 2}}, "S-0001", 1},
      {"after the largest serial", {{"业主属性", "S-0001", 1}, {"业主属性", "S-0002", 2}}, "S-0003", 3},
      {"a short code keeps its serial", {{"业主属性", "S-1", 1}}, "S-0002", 2},
      {"taken codes are skipped", {{"业主属性", "S-0001", 1}, {"业主属性", "S-0003", 2}, {"业主属性", "S-0004", 0}},
       "S-0005", 5},
      {"five digits past 9999", {{"业主属性", "S-9999", 9999}}, "S-10000", 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec("DELETE FROM 业主属性");
    db().exec("DELETE FROM 客户属性");
    for (const Row& r : c.rows) add(r.table, r.number, "已有", 0, r.serial);
    open();
    const QStringList before = nodes();
    w->Text1[0]->setText("S-7777");  // a typed code is never stored
    addNew("新属性 甲", 4);
    EXPECT_EQ(stored(c.number), QStringList({c.number, "新属性 甲", QString::number(属性调色板()[4]), QString::number(c.serial)}));
    EXPECT_TRUE(stored("S-7777").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 业主属性"), qint64(before.size()) + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 客户属性 WHERE 性质 = '新属性 甲'"), 0);
    // Shown in the code box, appended to the tree and chosen: edit mode.
    EXPECT_EQ(w->Text1[0]->text(), c.number);
    EXPECT_EQ(nodes(), before + QStringList({QString(c.number) + " 新属性 甲"}));
    EXPECT_EQ(w->TreeView1->currentItem(), w->TreeView1->topLevelItem(w->TreeView1->topLevelItemCount() - 1));
    EXPECT_EQ(w->TreeView1->currentItem()->background(0).color(), QColor(192, 255, 255));
    EXPECT_EQ(w->Command1->text(), "新增");
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command4->isEnabled());
  }
}

TEST_F(OwnerAttributesTest, ChangingNameAndColourKeepsNumberAndSerial) {
  add("S-0001", "机构业主", 属性调色板()[6], 1);
  add("S-0002", "个人业主", 属性调色板()[3], 2);
  open();
  choose(1);
  EXPECT_EQ(w->Text1[0]->text(), "S-0002");
  EXPECT_EQ(w->Text1[1]->text(), "个人业主");
  EXPECT_EQ(w->Label2BackColor(), 属性调色板()[3]);
  EXPECT_EQ(w->Command1->text(), "新增");
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());

  // Only the name and the colour are written; a name with blanks survives
  // the next node click whole.
  w->Text1[0]->setText("S-0009");
  w->Text1[1]->setText("个人 业主 二");
  w->Label3_Click(17);
  w->Command2_Click();
  EXPECT_EQ(stored("S-0002"), QStringList({"S-0002", "个人 业主 二", QString::number(属性调色板()[17]), "2"}));
  EXPECT_TRUE(stored("S-0009").isEmpty());
  EXPECT_EQ(stored("S-0001"), QStringList({"S-0001", "机构业主", QString::number(属性调色板()[6]), "1"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主属性"), 2);
  EXPECT_EQ(nodes(), QStringList({"S-0001 机构业主", "S-0002 个人 业主 二"}));
  EXPECT_EQ(w->TreeView1->topLevelItem(1)->background(0).color(), QColor(128, 128, 0));

  choose(0);
  choose(1);
  EXPECT_EQ(w->Text1[0]->text(), "S-0002");
  EXPECT_EQ(w->Text1[1]->text(), "个人 业主 二");
  EXPECT_EQ(w->Label2BackColor(), 属性调色板()[17]);

  // In edit mode the stored colour counts as chosen: a name alone is saved.
  w->Text1[1]->setText("散户业主");
  w->Command2_Click();
  EXPECT_EQ(stored("S-0002"), QStringList({"S-0002", "散户业主", QString::number(属性调色板()[17]), "2"}));

  // 删除 does nothing: attributes are never deleted.
  w->Command4_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主属性"), 2);
}

TEST_F(OwnerAttributesTest, NewNodesGoLastUntilTheWindowIsOpenedAgain) {
  add("S-0005", "后", 属性调色板()[1], 0);
  add("S-0000", "前", 属性调色板()[2], 0);
  open();
  EXPECT_EQ(nodes(), QStringList({"S-0000 前", "S-0005 后"}));
  // S-0001 sorts between them by number but is appended at the end.
  addNew("新", 0);
  EXPECT_EQ(nodes(), QStringList({"S-0000 前", "S-0005 后", "S-0001 新"}));
  open();
  EXPECT_EQ(nodes(), QStringList({"S-0000 前", "S-0001 新", "S-0005 后"}));
}

TEST_F(OwnerAttributesTest, SaveChecksAndWhatCannotBeSaved) {
  open();
  struct Case {
    const char* name;
    const char* text;
    int swatch;  // -1: none chosen
    const char* message;
  } const cases[] = {
      {"no name", "", 2, "请输入属性"},
      {"no colour", "投资业主", -1, "请选择颜色"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->setLabel2BackColor(kNoColour);
    MsgBoxScript boxes;
    boxes.expect(c.message);
    addNew(c.text, c.swatch);
    EXPECT_TRUE(boxes.done());
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].icon(), 0);
    EXPECT_EQ(boxes.calls()[0].buttonSet(), vbOKOnly);
    // The fields stay as they were, still in new mode.
    EXPECT_EQ(w->Text1[1]->text(), c.text);
    EXPECT_EQ(w->Command1->text(), "取消");
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主属性"), 0);

  // After 取消 nothing can be saved until an attribute is chosen.
  w->Text1[1]->setText("投资业主");
  w->Label3_Click(5);
  w->Command1_Click();
  EXPECT_EQ(w->Command1->text(), "新增");
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  w->Command2->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主属性"), 0);
}

// Two workstations adding owner attributes at the same moment: every save
// lands, under a number of its own, and the serials run without a gap.
TEST_F(OwnerAttributesTest, TwoWorkstationsAddingAtOnceNeverShareANumber) {
  constexpr int kEach = 15;
  add("S-0001", "机构业主", 属性调色板()[6], 1);
  QMutex lock;
  QStringList numbers;
  const QStringList errors = 同时运行(db_->connection(), {"甲", "乙"}, [&](const Database& d, const QString& side) {
    for (int i = 0; i < kEach; ++i) {
      const 业主属性行 r = 新增业主属性(d, side + QString::number(i), 属性调色板()[size_t(i)]);
      QMutexLocker l(&lock);
      numbers << r.编号;
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(numbers.size(), 2 * kEach);
  numbers.removeDuplicates();
  EXPECT_EQ(numbers.size(), 2 * kEach);
  const auto rows = 读取业主属性(db());
  ASSERT_EQ(int(rows.size()), 2 * kEach + 1);
  QSet<int> serials;
  for (const 业主属性行& r : rows) {
    EXPECT_EQ(r.编号, 属性编号(r.LSH));
    serials.insert(r.LSH);
  }
  EXPECT_EQ(serials.size(), 2 * kEach + 1);
  EXPECT_EQ(*std::max_element(serials.begin(), serials.end()), 2 * kEach + 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户属性"), 0);
  EXPECT_BOOKS_BALANCE(db_->db());
}

TEST(DemoOwnerAttributes, ColouredFromThePaletteAndTheNextNumberIsFree) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  const auto rows = 读取业主属性(t.db());
  ASSERT_GE(rows.size(), 3u);
  const auto& palette = 属性调色板();
  QSet<QString> numbers;
  for (const 业主属性行& r : rows) {
    EXPECT_NE(std::find(palette.begin(), palette.end(), r.颜色), palette.end()) << r.性质.toStdString();
    numbers.insert(r.编号);
  }
  // Every owner's attribute is one of them.
  Query q = t.db().query("SELECT 业主编号, 业主属性 FROM 业主信息 WHERE 业主属性 IS NOT NULL AND 业主属性 <> ''");
  while (q.next()) EXPECT_TRUE(numbers.contains(q.text("业主属性"))) << q.text("业主编号").toStdString();
  const 业主属性行 added = 新增业主属性(t.db(), "新属性", palette[0]);
  EXPECT_FALSE(numbers.contains(added.编号));
  EXPECT_EQ(added.编号, 属性编号(added.LSH));
}
