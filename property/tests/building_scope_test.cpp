#include <QCoreApplication>
#include <QDir>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "common/session.h"
#include "property/building_scope.h"
#include "property/building_scope_window.h"
#include "property/office_building_tree.h"
#include "property/tests/window_checks.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace property;

namespace {

class BuildingScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<TestDatabase>();
    Database& d = db();
    数据库连接 = d;
    设置程序名("qinglang");
    专项审核权限 = false;
    当前部门编号 = "D01";
    当前部门名称 = "商管一部";
    d.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', '经营部门')");
    d.exec("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('01', '管理岗')");
    for (const QStringList& r : std::vector<QStringList>{{"D01", "商管一部", "01"}, {"D02", "财务部", "01"},
                                                         {"D0101", "招商组", "01"}, {"D03", "无类别部", "99"}})
      d.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES (?, ?, ?)", {r[0], r[1], r[2]});
    d.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号, 终止日期) VALUES ('D09', '旧部', '01', "
           "'2020-01-01 00:00:00')");
    // D0101 belonged to D02 first, later to D01 (the latest start wins).
    d.exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('D0101', 'D02', '2019-01-01 00:00:00')");
    d.exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期, 终止日期) VALUES ('D0101', 'D01', "
           "'2021-01-01 00:00:00', '2022-01-01 00:00:00')");
    for (const QStringList& p : std::vector<QStringList>{{"P0102", "收银员", "D01", "01", "1002"},
                                                         {"P0101", "部门经理", "D01", "01", "1001"},
                                                         {"P0103", "空岗", "D01", "01", ""},
                                                         {"P0104", "无类别岗", "D01", "99", "1003"}})
      d.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号, 工号) VALUES (?, ?, ?, ?, ?)",
             {p[0], p[1], p[2], p[3], p[4].isEmpty() ? QVariant() : QVariant(p[4])});
    d.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明')");
    d.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1002', '李华')");
    d.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01')");
    d.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '晴廊广场', 1, 'D01')");
    d.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('05', '别部中心', 1, 'D02')");
    a1 = building("01", "A1", "中心路1号", nullptr);
    a2 = building("01", "A2", "中心路2号", nullptr);
    a4 = building("01", "A4", "中心路4号", "2023-12-31 00:00:00");
    b1 = building("02", "B1", "广场路1号", nullptr);
    c1 = building("05", "C1", "别路1号", nullptr);
    // 1002's scope: A1 (stored long ago) and C1, an office the tree does not show.
    scopeRow("1002", "李华", "01", "晴廊中心", a1, "中心路1号", "2020-05-01 00:00:00");
    scopeRow("1002", "李华", "05", "别部中心", c1, "别路1号", "2020-05-01 00:00:00");
  }
  void TearDown() override {
    w.reset();
    数据库连接 = Database();
    专项审核权限 = false;
  }
  Database& db() { return db_->db(); }
  qint64 building(const char* office, const char* number, const char* address, const char* ended) {
    return db().insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 终止日期) VALUES (?, ?, ?, ?)",
                       {QString(office), QString(number), QString(address),
                        ended ? QVariant(QString(ended)) : QVariant()},
                       "L_ID");
  }
  void scopeRow(const char* code, const char* name, const char* office, const char* officeName, qint64 id,
                const char* building, const char* day) {
    db().exec("INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, 区域名称, L_ID, 楼域名称, 设置日期) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {QString(code), QString(name), QString(office), QString(officeName), id, QString(building), QString(day)});
  }
  void open() {
    w = std::make_unique<Frm楼域范围设置>();
    w->Form_Load();
  }
  QTreeWidgetItem* node(QTreeWidget* t, const QString& key) { return 查找节点(t, key); }
  QTreeWidgetItem* building(qint64 id) { return node(w->TreeView1, "L" + QString::number(id)); }
  void clickPost(const QString& post) {
    QTreeWidgetItem* dept = node(w->TreeView2, "$D01");
    w->TreeView2->setCurrentItem(dept);
    w->TreeView2_NodeClick(dept);
    QTreeWidgetItem* p = node(w->TreeView2, "G" + post);
    ASSERT_NE(p, nullptr);
    w->TreeView2->setCurrentItem(p);
    w->TreeView2_NodeClick(p);
  }
  QStringList stored(const QString& code) {
    QStringList out;
    Query q = db().query("SELECT L_ID, 设置日期 FROM 楼域范围设置 WHERE 工号 = ? ORDER BY L_ID", {code});
    while (q.next()) out << QString::number(q.integer("L_ID")) + "@" + q.date("设置日期").toString("yyyy-MM-dd");
    return out;
  }
  QString row(qint64 id, const QDate& d) { return QString::number(id) + "@" + d.toString("yyyy-MM-dd"); }

  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<Frm楼域范围设置> w;
  qint64 a1 = 0, a2 = 0, a4 = 0, b1 = 0, c1 = 0;
};

QStringList treeTexts(QTreeWidget* t) {
  QStringList out;
  for (QTreeWidgetItem* n : 全部节点(t)) out << n->text(0);
  return out;
}

}  // namespace

TEST_F(BuildingScopeTest, DepartmentTreeUsesTheLatestParentAndSkipsEndedOrOrphanDepartments) {
  // D07's parent is an ended department: not shown. D08 and D0801 point at each other.
  db().exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D07', '孤部')");
  db().exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('D07', 'D09', '2021-01-01 00:00:00')");
  db().exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D08', '环甲')");
  db().exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D0801', '环乙')");
  db().exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('D08', 'D0801', '2021-01-01 00:00:00')");
  db().exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('D0801', 'D08', '2021-01-01 00:00:00')");
  QStringList order;
  for (const 部门树行& r : 部门树顺序(读取部门(db()))) order << QString(r.深度, '-') + r.部门.编号;
  EXPECT_EQ(order, QStringList({"D01", "-D0101", "D02", "D03"}));

  专项审核权限 = true;
  open();
  EXPECT_EQ(treeTexts(w->TreeView2), QStringList({"D01 商管一部", "D0101 招商组", "D02 财务部", "D03 无类别部"}));
  EXPECT_EQ(w->TreeView2->currentItem(), w->TreeView2->topLevelItem(0));
  // With the special right every commercial office is offered.
  EXPECT_NE(building(c1), nullptr);
}

TEST_F(BuildingScopeTest, OwnDepartmentOnlyAndItsPostsOnce) {
  open();
  EXPECT_EQ(w->Caption(), "楼域范围设置");
  EXPECT_EQ(treeTexts(w->TreeView2), QStringList({"D01 商管一部"}));
  QTreeWidgetItem* dept = w->TreeView2->topLevelItem(0);
  w->TreeView2_NodeClick(dept);
  w->TreeView2_NodeClick(dept);  // a second click adds nothing
  EXPECT_EQ(treeTexts(w->TreeView2),
            QStringList({"D01 商管一部", "部门经理 [1001] 张明", "收银员 [1002] 李华", "空岗 [] "}));
  EXPECT_FALSE(dept->isExpanded());
  // Offices of the department by code, buildings with their number, terminated ones too.
  EXPECT_EQ(treeTexts(w->TreeView1), QStringList({"01 晴廊中心", "A1 中心路1号", "A2 中心路2号", "A4 中心路4号",
                                                  "02 晴廊广场", "B1 广场路1号"}));
}

// Choosing an employee shows his stored rows in the grid; the ticks of the
// building tree stay as the user left them.
TEST_F(BuildingScopeTest, ChoosingAnEmployeeShowsHisRowsAndLeavesTheTicks) {
  open();
  building(a2)->setCheckState(0, Qt::Checked);
  clickPost("P0102");
  EXPECT_EQ(w->员工工号(), "1002");
  EXPECT_EQ(w->员工姓名(), "李华");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->RowTexts(1).mid(0, 4), QStringList({"1", "01 晴廊中心", "中心路1号", "2020-05-01"}));
  EXPECT_EQ(g->RowTexts(2).mid(0, 4), QStringList({"2", "05 别部中心", "别路1号", "2020-05-01"}));
  EXPECT_EQ(勾选楼宇(w->TreeView1), QStringList({QString::number(a2)}));

  // Another employee without rows: heading only, the ticks still the same.
  clickPost("P0101");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_EQ(勾选楼宇(w->TreeView1), QStringList({QString::number(a2)}));
}

// At 1280×800 and larger: the stored rows' grid keeps the widths its
// headings give, whatever it shows and however wide the window is; a date
// is shown whole, a longer building name shows its beginning; no caption of
// the window is cut.
TEST_F(BuildingScopeTest, TheGridKeepsItsHeadingWidths) {
  scopeRow("1002", "李华", "02", "晴廊广场", b1, "晴廊广场东区商务中心大厦一号楼", "2021-06-30 00:00:00");
  open();
  // As it opens (it fits a 1280×800 screen) and enlarged.
  EXPECT_LE(w->width(), 1280);
  EXPECT_LE(w->height(), 800 - 100);
  FlexGrid headings;
  headings.setFont(w->MSFlexGrid1->font());
  headings.setFormatString("^序|<区域名称             |<楼域名称              |<设置日期  |");
  for (const QSize size : {QSize(900, 560), w->size(), QSize(1600, 1000)}) {
    w->resize(size);
    w->show();
    clickPost("P0102");
    QApplication::processEvents();
    FlexGrid* g = w->MSFlexGrid1;
    ASSERT_EQ(g->Rows(), 4);
    ASSERT_EQ(g->Cols(), headings.Cols());
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g->ColWidth(c), headings.ColWidth(c)) << size.width() << ": col " << c;
    EXPECT_GE(g->ColWidth(3), headings.ColWidth(3));
    EXPECT_EQ(g->TextMatrix(2, 2), QString("晴廊广场东区商务中心大厦一号楼"));
    EXPECT_TRUE(g->ShownText(2, 2).startsWith("晴廊")) << g->ShownText(2, 2).toStdString();
    EXPECT_EQ(g->ShownText(2, 3), QString("2021-06-30"));
    // The grid has the widest pane and grows with the window.
    EXPECT_GT(g->width(), w->TreeView1->width());
    EXPECT_GT(g->width(), size.width() / 3);
    EXPECT_EQ(window_checks::clippedCaptions(w.get()), "");
    // The people's and buildings' names are whole (wider ones scroll).
    for (QTreeWidget* tree : {w->TreeView2, w->TreeView1}) {
      tree->expandAll();
      QApplication::processEvents();
      for (QTreeWidgetItemIterator it(tree); *it; ++it)
          EXPECT_GE(tree->visualItemRect(*it).right() + 1 - tree->visualItemRect(*it).left(),
                    tree->fontMetrics().horizontalAdvance((*it)->text(0)))
              << (*it)->text(0).toStdString();
    }
  }
  saveScreenshot(w.get(), "building_scope");
}

// The unique index on (工号, L_ID) cannot be made over rows that already
// hold a building twice for one employee: creating the schema reports it.
TEST_F(BuildingScopeTest, DuplicatesAlreadyStoredAreReportedWhenTheIndexIsMade) {
  const TableDef* table = TestDatabase::fullSchema().find("楼域范围设置");
  ASSERT_NE(table, nullptr);
  const auto ix = std::find_if(table->indexes().begin(), table->indexes().end(), [](const IndexDef& i) {
    return i.unique && i.columns == QStringList({"工号", "L_ID"});
  });
  ASSERT_NE(ix, table->indexes().end());
  // The index refuses a second row for the same employee and building.
  EXPECT_THROW(scopeRow("1002", "李华", "01", "晴廊中心", a1, "中心路1号", "2024-01-01 00:00:00"), DbError);
  db().exec("DROP INDEX " + table->indexName(*ix));
  scopeRow("1002", "李华", "01", "晴廊中心", a1, "中心路1号", "2024-01-01 00:00:00");
  QStringList warnings;
  TestDatabase::fullSchema().ensure(db(), &warnings);
  EXPECT_EQ(warnings.size(), 1) << warnings.join("\n").toStdString();
  // Once the duplicate is gone the index is made.
  db().exec("DELETE FROM 楼域范围设置 WHERE 设置日期 = '2024-01-01 00:00:00'");
  warnings.clear();
  TestDatabase::fullSchema().ensure(db(), &warnings);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
  EXPECT_THROW(scopeRow("1002", "李华", "01", "晴廊中心", a1, "中心路1号", "2024-01-01 00:00:00"), DbError);
}

// Choosing an employee ticks nothing, so saving at once leaves him without
// a scope, the office the tree does not show included.
TEST_F(BuildingScopeTest, SavingRightAfterChoosingRemovesTheScope) {
  open();
  clickPost("P0102");
  MsgBoxScript boxes;
  boxes.expect("确定要保存所选择的信息吗？", vbYes, "保存提示");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls()[0].buttonSet(), vbYesNo);
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(stored("1002"), QStringList());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

// A save replaces every row of the employee: the ticked buildings, each dated
// today (one stored before too), and nothing of an office the tree does not
// show.
TEST_F(BuildingScopeTest, SavingReplacesTheWholeScope) {
  open();
  clickPost("P0102");
  // Tick office 02 (its building follows), a terminated building, A2 and A1.
  node(w->TreeView1, "Q02")->setCheckState(0, Qt::Checked);
  building(a4)->setCheckState(0, Qt::Checked);
  building(a2)->setCheckState(0, Qt::Checked);
  building(a1)->setCheckState(0, Qt::Checked);
  MsgBoxScript boxes;
  boxes.expect("确定要保存所选择的信息吗？", vbYes, "保存提示");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  const QDate today = Clock::today();
  QStringList expected{row(a1, today), row(a2, today), row(a4, today), row(b1, today)};
  std::sort(expected.begin(), expected.end(), [](const QString& x, const QString& y) {
    return x.section('@', 0, 0).toLongLong() < y.section('@', 0, 0).toLongLong();
  });
  EXPECT_EQ(stored("1002"), expected);
  Query q = db().query("SELECT 姓名, 区域代号, 区域名称, 楼域名称 FROM 楼域范围设置 WHERE L_ID = ?", {b1});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("姓名"), "李华");
  EXPECT_EQ(q.text("区域代号"), "02");
  EXPECT_EQ(q.text("区域名称"), "晴廊广场");
  EXPECT_EQ(q.text("楼域名称"), "广场路1号");
  // The grid was refreshed after the save; office 01 shows once for its three buildings.
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 5);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "01 晴廊中心");
  EXPECT_EQ(w->MSFlexGrid1->MergedRange(1, 1).height(), 3);
  EXPECT_EQ(w->MSFlexGrid1->MergedRange(4, 1).height(), 1);
  // The ticks stay as they were.
  EXPECT_EQ(勾选楼宇(w->TreeView1).size(), 4);
}

TEST_F(BuildingScopeTest, NoAnswerWritesNothingAndNoEmployeeMeansTheEmptyCode) {
  scopeRow("", "", "01", "晴廊中心", a1, "中心路1号", "2020-05-01 00:00:00");
  open();
  {
    MsgBoxScript boxes;  // no node chosen in the personnel tree: nothing at all
    w->TreeView2->setCurrentItem(nullptr);
    w->Command2_Click();
    EXPECT_TRUE(boxes.calls().empty());
  }
  // A department chosen but no post clicked yet: the rows without an
  // employee code are replaced, no employee's rows are touched.
  w->TreeView2->setCurrentItem(w->TreeView2->topLevelItem(0));
  building(b1)->setCheckState(0, Qt::Checked);
  {
    MsgBoxScript boxes;
    boxes.expect("确定要保存所选择的信息吗？", vbYes, "保存提示");
    w->Command2_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(stored(""), QStringList({row(b1, Clock::today())}));
  EXPECT_EQ(stored("1002").size(), 2);

  clickPost("P0102");
  全部勾选(w->TreeView1, false);
  {
    MsgBoxScript boxes;
    boxes.expect("确定要保存所选择的信息吗？", vbNo, "保存提示");
    w->Command2_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(stored("1002").size(), 2);
  // Nothing ticked: the whole scope goes.
  MsgBoxScript boxes;
  boxes.expect("确定要保存所选择的信息吗？", vbYes, "保存提示");
  w->Command2_Click();
  EXPECT_EQ(stored("1002"), QStringList());
  EXPECT_EQ(stored("").size(), 1);
}

TEST_F(BuildingScopeTest, SaveIsOneTransaction) {
  // An insert refused after the delete has run leaves the stored scope whole.
  struct Guard {
    Database& db;
    ~Guard() {
      if (db.engine() == Engine::Postgres)
        db.exec("ALTER TABLE 楼域范围设置 DROP CONSTRAINT IF EXISTS ql_test_refuse");
      else
        db.exec("DROP TRIGGER IF EXISTS ql_test_refuse");
    }
  } guard{db()};
  if (db().engine() == Engine::Postgres)
    db().exec("ALTER TABLE 楼域范围设置 ADD CONSTRAINT ql_test_refuse CHECK (楼域名称 <> 'FAIL')");
  else
    db().exec("CREATE TEMP TRIGGER ql_test_refuse BEFORE INSERT ON 楼域范围设置 WHEN NEW.楼域名称 = 'FAIL' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const QStringList before = stored("1002");
  EXPECT_THROW(保存员工楼域范围(db(), "1002", "李华", {{a2, "01", "晴廊中心", "FAIL"}}, QDate(2024, 1, 1)), DbError);
  EXPECT_EQ(stored("1002"), before);
  // The same save without the refusal lands whole.
  const auto r = 保存员工楼域范围(db(), "1002", "李华", {{a2, "01", "晴廊中心", "中心路2号"}}, QDate(2024, 1, 1));
  EXPECT_EQ(r.删除, 2);
  EXPECT_EQ(r.新增, 1);
  EXPECT_EQ(stored("1002"), QStringList({row(a2, QDate(2024, 1, 1))}));
}

// A save that keeps meeting another workstation's rows through every retry
// ends with a message in words, not an engine error, and stores nothing.
TEST_F(BuildingScopeTest, ASaveThatCannotSettleSaysSo) {
  struct Guard {
    Database& db;
    ~Guard() {
      if (db.engine() == Engine::Postgres) {
        db.exec("DROP TRIGGER IF EXISTS ql_test_conflict ON 楼域范围设置");
        db.exec("DROP FUNCTION IF EXISTS ql_test_conflict()");
      } else {
        db.exec("DROP TRIGGER IF EXISTS ql_test_conflict");
      }
    }
  } guard{db()};
  // Every insert meets "another workstation's" row.
  if (db().engine() == Engine::Postgres) {
    db().exec("CREATE FUNCTION ql_test_conflict() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'duplicate key' USING "
              "ERRCODE = 'unique_violation'; END $$ LANGUAGE plpgsql");
    db().exec("CREATE TRIGGER ql_test_conflict BEFORE INSERT ON 楼域范围设置 FOR EACH ROW EXECUTE FUNCTION "
              "ql_test_conflict()");
  } else {
    db().exec("CREATE TEMP TRIGGER ql_test_conflict BEFORE INSERT ON 楼域范围设置 "
              "BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: 楼域范围设置.工号, 楼域范围设置.L_ID'); END");
  }
  open();
  clickPost("P0102");
  building(a2)->setCheckState(0, Qt::Checked);
  const QStringList before = stored("1002");
  MsgBoxScript boxes;
  boxes.expect("确定要保存所选择的信息吗？", vbYes, "保存提示");
  boxes.expect("其他工作站正在同时保存这位人员的楼域范围，本次保存没有完成，请稍后再保存。", vbOK, "保存提示");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(stored("1002"), before);
}
