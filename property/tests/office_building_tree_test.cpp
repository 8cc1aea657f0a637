#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"

using namespace property;

namespace {

// Offices 2, 10, 100 (commercial; codes sort by length first), 03 (not
// commercial), 04 of another department, and their buildings.
void fixture(Database& db) {
  for (const QStringList& o : std::vector<QStringList>{
           {"10", "十号中心", "1", "D01"}, {"2", "二号广场", "1", "D01"}, {"100", "百号大厦", "1", "D01"},
           {"03", "公寓", "0", "D01"}, {"04", "别部中心", "1", "D02"}})
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES (?, ?, ?, ?)",
            {o[0], o[1], o[2].toInt(), o[3]});
  for (const char* code : {"10", "2", "100", "03"})
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', ?)", {QString(code)});
  // An ended mapping no longer lists the office.
  db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号, 终止日期) VALUES ('D01', '04', '2023-01-01 00:00:00')");
  auto building = [&](const char* office, const QVariant& number, const QVariant& dz1, const QVariant& z1,
                      const char* ended = nullptr) {
    return db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 终止日期) VALUES (?, ?, ?, ?, ?)",
                     {QString(office), number, dz1, z1, ended ? QVariant(QString(ended)) : QVariant()}, "L_ID");
  };
  building("2", "B10", "晴廊路", "10号");
  building("2", "B2", "晴廊路", "2号", "2023-06-30 00:00:00");  // terminated, still listed
  building("2", "B2", "东路", "1号");                           // same number: address decides
  building("2", QVariant(), QVariant(), QVariant());            // neither number nor address
  building("10", "A1", "中心路", "1号");
  building("100", "C1", "大厦路", "1号");
  building("03", "X1", "公寓路", "1号");
  building("04", "Y1", "别路", "1号");
}

QStringList texts(QTreeWidget& tree) {
  QStringList out;
  for (QTreeWidgetItem* n : 全部节点(&tree)) out << 节点键(n).left(1) + ":" + n->text(0);
  return out;
}

qint64 idOf(Database& db, const QString& number, const QString& dz1) {
  return dbvalue::integer(db.scalar("SELECT L_ID FROM 楼表 WHERE 楼编号 = ? AND 地址1 = ?", {number, dz1}));
}

}  // namespace

TEST(OfficeBuildingTree, OfficesThenTheirBuildingsInOrder) {
  TestDatabase t;
  Database& db = t.db();
  fixture(db);
  QTreeWidget tree;
  管理处楼宇树选项 o;
  o.来源 = 管理处来源::部门管理项目;
  o.部门编号 = "D01";
  填充管理处楼宇树(&tree, db, o);
  // Offices by code length then code; each followed by its buildings, the
  // building without a number first (empty number), terminated ones too.
  EXPECT_EQ(texts(tree), QStringList({"Q:2 二号广场", "L:", "L:东路1号", "L:晴廊路2号", "L:晴廊路10号", "Q:10 十号中心",
                                      "L:中心路1号", "Q:100 百号大厦", "L:大厦路1号"}));
  ASSERT_EQ(tree.topLevelItemCount(), 3);
  EXPECT_FALSE(tree.topLevelItem(0)->isExpanded());
  QTreeWidgetItem* b = tree.topLevelItem(0)->child(1);
  EXPECT_EQ(节点键(b), "L" + QString::number(idOf(db, "B2", "东路")));
  EXPECT_EQ(所属管理处代号(b), "2");
  EXPECT_EQ(所属管理处名称(b), "二号广场");
  EXPECT_EQ(b->checkState(0), Qt::Unchecked);

  // Number and address, offices by code alone, through 对应部门代号.
  o.来源 = 管理处来源::对应部门代号;
  o.按代号排序 = true;
  o.显示楼编号 = true;
  填充管理处楼宇树(&tree, db, o);
  EXPECT_EQ(texts(tree), QStringList({"Q:10 十号中心", "L:A1 中心路1号", "Q:100 百号大厦", "L:C1 大厦路1号", "Q:2 二号广场",
                                      "L: ", "L:B2 东路1号", "L:B2 晴廊路2号", "L:B10 晴廊路10号"}));
}

TEST(OfficeBuildingTree, OfficeSourcesAndScope) {
  TestDatabase t;
  Database& db = t.db();
  fixture(db);
  QTreeWidget tree;
  auto offices = [&](const 管理处楼宇树选项& o) {
    QStringList out;
    for (const 管理处行& r : 读取管理处楼宇(db, o)) out << r.GYD_DH;
    return out;
  };
  管理处楼宇树选项 o;
  o.来源 = 管理处来源::全部商用;
  EXPECT_EQ(offices(o), QStringList({"2", "04", "10", "100"}));
  o.来源 = 管理处来源::部门管理项目;
  o.部门编号 = "D02";
  EXPECT_EQ(offices(o), QStringList());
  o.专项审核权限 = true;  // the special right shows every commercial office
  EXPECT_EQ(offices(o), QStringList({"2", "04", "10", "100"}));
  o = {};
  o.来源 = 管理处来源::授权列表;
  o.授权管理处 = {"100", "03", "2"};  // the list's order; 03 is not commercial
  EXPECT_EQ(offices(o), QStringList({"100", "2"}));

  // The scope restriction keeps the listed buildings; an empty list none.
  o = {};
  o.来源 = 管理处来源::部门管理项目;
  o.部门编号 = "D01";
  o.限楼域范围 = true;
  o.楼域范围列表 = QString::number(idOf(db, "B10", "晴廊路")) + "," + QString::number(idOf(db, "C1", "大厦路"));
  填充管理处楼宇树(&tree, db, o);
  EXPECT_EQ(texts(tree), QStringList({"Q:2 二号广场", "L:晴廊路10号", "Q:10 十号中心", "Q:100 百号大厦", "L:大厦路1号"}));
  o.楼域范围列表.clear();
  填充管理处楼宇树(&tree, db, o);
  EXPECT_EQ(texts(tree), QStringList({"Q:2 二号广场", "Q:10 十号中心", "Q:100 百号大厦"}));
}

TEST(OfficeBuildingTree, TickingAnOfficeTicksExactlyItsBuildings) {
  TestDatabase t;
  Database& db = t.db();
  fixture(db);
  QTreeWidget tree;
  管理处楼宇树选项 o;
  o.部门编号 = "D01";
  填充管理处楼宇树(&tree, db, o);
  std::vector<QString> checkedByUser;
  启用子节点联动(&tree, [&](QTreeWidgetItem* n) { checkedByUser.push_back(节点键(n)); });

  QTreeWidgetItem* office2 = tree.topLevelItem(0);
  QTreeWidgetItem* office10 = tree.topLevelItem(1);
  office2->setCheckState(0, Qt::Checked);  // as a click on its box does
  for (int i = 0; i < office2->childCount(); ++i) EXPECT_EQ(office2->child(i)->checkState(0), Qt::Checked);
  EXPECT_EQ(office10->checkState(0), Qt::Unchecked);
  EXPECT_EQ(office10->child(0)->checkState(0), Qt::Unchecked);
  // Only the user's own tick raised the node-check event.
  EXPECT_EQ(checkedByUser, std::vector<QString>({"Q2"}));
  EXPECT_EQ(勾选管理处(&tree), QStringList({"2"}));
  EXPECT_EQ(勾选楼宇(&tree).size(), 4);

  // Unticking a building leaves its office ticked; the selection reads the
  // buildings' own ticks.
  office2->child(3)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(office2->checkState(0), Qt::Checked);
  EXPECT_EQ(勾选楼宇(&tree).size(), 3);
  // A building ticked alone leaves its office as it was.
  office10->child(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(office10->checkState(0), Qt::Unchecked);

  office2->setCheckState(0, Qt::Unchecked);
  for (int i = 0; i < office2->childCount(); ++i) EXPECT_EQ(office2->child(i)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(office10->child(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(勾选楼宇(&tree), QStringList({节点键(office10->child(0)).mid(1)}));

  // A text change is no tick change; ticks set by code raise nothing.
  checkedByUser.clear();
  office10->setText(0, "10 改名");
  全部勾选(&tree, true);
  EXPECT_TRUE(checkedByUser.empty());
  EXPECT_EQ(勾选管理处(&tree), QStringList({"2", "10", "100"}));
  const Condition c = 列表条件("GYD_DH", 勾选管理处(&tree));
  EXPECT_EQ(c.sql, "GYD_DH IN (?, ?, ?)");
  EXPECT_EQ(c.params, QVariantList({"2", "10", "100"}));
  EXPECT_EQ(列表条件("GYD_DH", {}).sql, "1 = 0");
}

TEST(OfficeBuildingTree, DeeperLinkageReachesAllDescendants) {
  QTreeWidget tree;
  auto* root = new QTreeWidgetItem(&tree);
  auto* mid = new QTreeWidgetItem(root);
  auto* leaf = new QTreeWidgetItem(mid);
  auto* other = new QTreeWidgetItem(&tree);
  for (QTreeWidgetItem* n : {root, mid, leaf, other}) n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
  设置勾选(root, true);
  子节点联动(root);
  EXPECT_EQ(mid->checkState(0), Qt::Checked);
  EXPECT_NE(leaf->checkState(0), Qt::Checked);  // the two-level form stops at the children
  子节点联动全部下级(root);
  EXPECT_EQ(leaf->checkState(0), Qt::Checked);
  EXPECT_NE(other->checkState(0), Qt::Checked);
}

class LocatorTest : public ::testing::Test {
 protected:
  QLineEdit box;
  QPushButton button;
  QComboBox list;
  int selections = 0;
  void SetUp() override {
    QObject::connect(&list, &QComboBox::currentIndexChanged, [this](int) { ++selections; });
  }
};

TEST_F(LocatorTest, StepsThroughMatchesAndStartsOverAfterTheEnd) {
  list.addItems({"01 晴廊中心", "02 东方广场", "03 晴廊广场"});
  list.setCurrentIndex(1);
  selections = 0;
  管理处定位器 locator(&box, &button, &list);
  EXPECT_EQ(button.text(), "定位");
  box.setText("晴廊");
  MsgBoxScript boxes;
  locator.定位();
  EXPECT_EQ(list.currentIndex(), 0);
  EXPECT_EQ(button.text(), "下一个");
  EXPECT_EQ(locator.按钮标签(), "2");
  locator.定位();
  EXPECT_EQ(list.currentIndex(), 2);
  EXPECT_EQ(locator.按钮标签(), "4");
  EXPECT_EQ(selections, 2);  // each find ran the list's selection handling
  boxes.expect("定位结束！", vbOK, "系统提示");
  locator.定位();
  EXPECT_EQ(button.text(), "定位");
  EXPECT_EQ(list.currentIndex(), 2);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  // No wrap by itself: the next click starts again from the first item.
  locator.定位();
  EXPECT_EQ(list.currentIndex(), 0);
  EXPECT_EQ(locator.按钮标签(), "2");
  EXPECT_TRUE(boxes.done());
}

TEST_F(LocatorTest, KeywordMatchesCodesCaseSensitively) {
  list.addItems({"01 Alpha", "10 alpha", "100 Beta"});
  管理处定位器 locator(&box, &button, &list, "查找");
  EXPECT_EQ(button.text(), "查找");
  box.setText("10");
  locator.定位();
  EXPECT_EQ(list.currentIndex(), 1);
  locator.定位();
  EXPECT_EQ(list.currentIndex(), 2);
  // Clicking the keyword box empties it and starts over.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&box, &press);
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(button.text(), "查找");
  box.setText("Alpha");
  locator.定位();
  EXPECT_EQ(list.currentIndex(), 0);
  MsgBoxScript boxes;
  boxes.expect("定位结束！", vbOK, "系统提示");
  locator.定位();  // "alpha" is not "Alpha"
  EXPECT_EQ(list.currentIndex(), 0);
  EXPECT_EQ(button.text(), "查找");
  EXPECT_TRUE(boxes.done());
}

TEST_F(LocatorTest, EmptyKeywordAndEmptyList) {
  管理处定位器 locator(&box, &button, &list);
  MsgBoxScript boxes;
  boxes.expect("请输入项目关键字！", vbOK, "系统提示");
  button.click();  // the button runs the locator
  EXPECT_EQ(button.text(), "定位");
  box.setText("晴廊");
  boxes.expect("定位结束！", vbOK, "系统提示");
  button.click();
  EXPECT_EQ(button.text(), "定位");
  EXPECT_TRUE(boxes.done());
}
