// The format window: formats of both kinds, names refused, the delete of the
// format row alone, the 显示明细 mark, using departments and the department
// tree.
#include <gtest/gtest.h>

#include <QLabel>

#include "tests/support/books_check.h"
#include "common/session.h"
#include "notices/notice_format_window.h"
#include "notices/notice_layout.h"
#include "notices/notices.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"

using namespace notices;

namespace {

class NoticeFormatWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    数据库连接 = t.db();
    登录测试用户();
    t.db().exec(
        "INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES ('01', '租金', '租金'), ('02', '管理费', '物业费'), "
        "('03', '空调费', '能耗费'), ('04', '电费', '能耗费'), ('05', '押金', NULL)");
    t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('代号格式', 0), ('显示名格式', 1)");
    t.db().exec("INSERT INTO 通知单类型 (类型名称) VALUES ('无类别格式')");
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(k格式项目窗口)) register_windows(reg);
    w = dynamic_cast<frm收费通知单格式对应收费项目设置*>(reg.get(k格式项目窗口));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  QStringList formats() const {
    QStringList out;
    for (int i = 0; i < w->List1->count(); ++i) out << w->List1->item(i)->text();
    return out;
  }
  void pick(const QString& name) {
    const auto found = w->List1->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    w->List1->setCurrentRow(-1);
    w->List1->setCurrentItem(found.first());
  }
  void click(int row, int col) {
    w->MSFlexGrid1->setRow(row);
    w->MSFlexGrid1->setCol(col);
    w->MSFlexGrid1_Click();
  }
  void choose(const QString& entry) {
    w->Combo1->setCurrentIndex(w->Combo1->findText(entry));
    w->Combo1_Click();
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return dbvalue::integer(t.db().scalar(sql, p)); }
  // A row's 显示明细 mark, told by its picture, and the two hidden holders' pictures.
  qint64 mark(int row) { return w->MSFlexGrid1->CellPicture(row, 2).cacheKey(); }
  QLabel* holder(const char* name) {
    QLabel* l = w->findChild<QLabel*>(name);
    EXPECT_NE(l, nullptr) << name;
    return l;
  }
  qint64 unticked() { QLabel* l = holder("Image1"); return l ? l->pixmap().cacheKey() : -1; }
  qint64 ticked() { QLabel* l = holder("Image2"); return l ? l->pixmap().cacheKey() : -2; }
  void add(const QString& name) {
    w->Command1_Click();
    w->Text1->setText(name);
    w->Command2_Click();
  }

  TestDatabase t;
  frm收费通知单格式对应收费项目设置* w = nullptr;
};

TEST_F(NoticeFormatWindow, KindsAndNames) {
  EXPECT_EQ(formats(), QStringList{"代号格式"});
  EXPECT_EQ(w->Combo1->count(), 5);
  EXPECT_EQ(w->Combo1->itemText(0), "01 租金");
  w->Check1->setChecked(true);
  EXPECT_EQ(formats(), QStringList{"显示名格式"});
  EXPECT_EQ(w->Combo1->count(), 3);  // 能耗费, 物业费, 租金: distinct, ascending, none empty

  MsgBoxScript boxes;
  struct Case {
    QString name, message;
  } cases[] = {
      {"代号格式", "代号格式格式已经存在，请输入新的名称"},  // the other kind's name
      {"无类别格式", "无类别格式格式已经存在，请输入新的名称"},
      {"", "请输入通知单格式名称！"},
  };
  for (const Case& c : cases) {
    boxes.expect(c.message);
    add(c.name);
    EXPECT_EQ(w->Command1->text(), "取消") << c.name.toStdString();  // still adding, the name in place
    EXPECT_EQ(w->Text1->text(), c.name);
    w->Command1_Click();
  }
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型"), 3);

  // Any other name is stored as typed: blanks, a slash or a closing point
  // included (the layout designer checks a name before it names a file).
  for (const QString& name : {QStringLiteral("   "), QStringLiteral("甲/乙"), QStringLiteral("租金.")}) {
    add(name);
    EXPECT_EQ(w->List1->currentItem()->text(), name);
    EXPECT_EQ(w->Command1->text(), "添加格式") << name.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = ? AND 按显示名 = 1", {name}), 1)
        << name.toStdString();
  }

  add("能耗通知");
  EXPECT_EQ(formats(), (QStringList{"显示名格式", "   ", "甲/乙", "租金.", "能耗通知"}));
  EXPECT_EQ(w->List1->currentItem()->text(), "能耗通知");
  EXPECT_TRUE(w->Text1->isReadOnly());
  EXPECT_EQ(count("SELECT 按显示名 FROM 通知单类型 WHERE 类型名称 = '能耗通知'"), 1);
  // The same name from a second workstation at once: the unique index refuses it.
  EXPECT_FALSE(新增格式(t.openSecond(), "能耗通知", false).has_value());
  EXPECT_BOOKS_BALANCE(t.db());
}

// The 显示明细 marks are the pictures of the hidden holders Image1 (unticked)
// and Image2 (ticked): the new-item row starts without a mark, the user's
// clicks give it the unticked and then the ticked one, and the saved row
// shows its stored mark when the format is shown again.
TEST_F(NoticeFormatWindow, TheDetailMarksArePicturesOfTheTwoHiddenHolders) {
  QLabel* empty = holder("Image1");
  QLabel* marked = holder("Image2");
  ASSERT_TRUE(empty && marked);
  EXPECT_TRUE(empty->isHidden());
  EXPECT_TRUE(marked->isHidden());
  ASSERT_FALSE(empty->pixmap().isNull());
  ASSERT_NE(empty->pixmap().cacheKey(), marked->pixmap().cacheKey());
  w->show();
  pick("代号格式");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_TRUE(w->MSFlexGrid1->CellPicture(1, 2).isNull());
  EXPECT_TRUE(w->MSFlexGrid1->TextMatrix(1, 2).isEmpty());
  user::clickCell(w->MSFlexGrid1, 1, 2);
  EXPECT_EQ(mark(1), unticked());
  user::clickCell(w->MSFlexGrid1, 1, 2);
  EXPECT_EQ(mark(1), ticked());
  user::clickCell(w->MSFlexGrid1, 1, 1);
  choose("02 管理费");
  user::click(w->Command4);
  EXPECT_EQ(count("SELECT 显示明细 FROM 通知单类型对应收费项目 WHERE 收费项目 = '02'"), 1);
  user::clickCell(w->MSFlexGrid1, 1, 2);
  EXPECT_EQ(mark(1), unticked());
  user::click(w->Command4);
  EXPECT_EQ(count("SELECT 显示明细 FROM 通知单类型对应收费项目 WHERE 收费项目 = '02'"), 0);
  pick("代号格式");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "02 管理费");
  EXPECT_EQ(mark(1), unticked());
  t.db().exec("UPDATE 通知单类型对应收费项目 SET 显示明细 = 1");  // as another workstation saved it
  pick("代号格式");
  EXPECT_EQ(mark(1), ticked());
  EXPECT_TRUE(w->MSFlexGrid1->CellPicture(2, 2).isNull()) << "the new-item row";
}

TEST_F(NoticeFormatWindow, DetailMarkAfterClicks) {
  pick("代号格式");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);  // the new-item row only
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 0), ">");
  struct Case {
    QString item;
    int clicks;
    int stored;
  } cases[] = {{"01 租金", 0, 1}, {"02 管理费", 1, 0}, {"03 空调费", 2, 1}};
  for (const Case& c : cases) {
    const int row = w->MSFlexGrid1->Rows() - 1;
    click(row, 1);
    choose(c.item);
    for (int i = 0; i < c.clicks; ++i) click(row, 2);
    w->Command4_Click();
    EXPECT_EQ(count("SELECT 显示明细 FROM 通知单类型对应收费项目 WHERE 类型 = '代号格式' AND 收费项目 = ?",
                    {c.item.left(2)}),
              c.stored)
        << c.item.toStdString();
  }
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 5);  // three items and a new-item row
  EXPECT_FALSE(w->Command5->isEnabled());  // never on the new-item row
  // Changing a saved row's item keeps its mark as shown.
  click(2, 1);
  choose("04 电费");
  w->Command4_Click();
  EXPECT_EQ(count("SELECT 显示明细 FROM 通知单类型对应收费项目 WHERE 收费项目 = '04'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型对应收费项目"), 3);
  // Shown again: items by code, their marks.
  pick("代号格式");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "01 租金");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "03 空调费");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(3, 1), "04 电费");
  EXPECT_EQ(mark(3), unticked());
  EXPECT_EQ(mark(1), ticked());

  MsgBoxScript boxes;
  boxes.expect("确认要删除03 空调费项目？", vbYes);
  click(2, 1);
  w->Command5_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型对应收费项目"), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 0), ">");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "04 电费");
}

TEST_F(NoticeFormatWindow, DeletingAFormatLeavesWhatCarriesItsNameOrID) {
  pick("代号格式");
  const qint64 id = count("SELECT ID FROM 通知单类型 WHERE 类型名称 = '代号格式'");
  click(1, 1);
  choose("01 租金");
  w->Command4_Click();
  t.db().exec("INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1) VALUES "
              "('代号格式', '合同编号', 1, -1, 1, 1, 0, 0)");
  ASSERT_TRUE(新增使用部门(t.db(), id, "D01", "商管一部", QDate(2024, 1, 1), "1001"));

  MsgBoxScript boxes;
  boxes.expect("确认要删除代号格式格式？", vbNo);
  w->Command3_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = '代号格式'"), 1);
  boxes.expect("确认要删除代号格式格式？", vbYes);
  w->Command3_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(formats().isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = '代号格式'"), 0);
  // Only the format's own row goes.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型对应收费项目 WHERE 类型 = '代号格式'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型设置 WHERE 类型名称 = '代号格式'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单使用部门设置 WHERE 通知单类型ID = ?", {id}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = '显示名格式'"), 1);
  // The name box keeps what it showed.
  EXPECT_EQ(w->Text1->text(), "代号格式");

  // No format left: 取消 is offered and the name box is open, but nothing
  // can be saved until 取消 leads back to 添加格式.
  EXPECT_EQ(w->Command1->text(), "取消");
  EXPECT_FALSE(w->Text1->isReadOnly());
  EXPECT_FALSE(w->Command2->isEnabled());
  w->Command1_Click();
  EXPECT_EQ(w->Command1->text(), "添加格式");
  // Added again under the old name: the old items are back, the old
  // departments (by the old ID) are not.
  add("代号格式");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "01 租金");
  w->Command7_Click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
}

// A click on the format already shown shows it again: the using-department
// panel closes, and adding a format ends with the format's name back, locked.
TEST_F(NoticeFormatWindow, ClickingTheShownFormatShowsItAgain) {
  ASSERT_EQ(formats(), QStringList{"代号格式"});
  user::clickRow(w->List1, 0);
  ASSERT_EQ(w->Text1->text(), "代号格式");
  user::click(w->Command7);
  ASSERT_TRUE(w->Picture1->isVisible());
  user::clickRow(w->List1, 0);
  EXPECT_FALSE(w->Picture1->isVisible());

  user::click(w->Command1);
  ASSERT_EQ(w->Command1->text(), "取消");
  ASSERT_FALSE(w->Text1->isReadOnly());
  user::clickRow(w->List1, 0);
  EXPECT_EQ(w->Command1->text(), "添加格式");
  EXPECT_EQ(w->Text1->text(), "代号格式");
  EXPECT_TRUE(w->Text1->isReadOnly());
  EXPECT_TRUE(w->Command3->isEnabled());
}

// 取消 shows the selected format again; with formats listed but none
// selected there is nothing to show, and the window goes on adding: the name
// typed stays open and 保存格式 still stores it.
TEST_F(NoticeFormatWindow, CancellingWithNoFormatSelectedGoesOnAdding) {
  w->show();
  ASSERT_EQ(formats(), QStringList{"代号格式"});
  ASSERT_EQ(w->List1->currentRow(), -1);
  user::click(w->Command1);
  ASSERT_EQ(w->Command1->text(), "取消");
  ASSERT_FALSE(w->Check1->isEnabled());
  user::type(w->Text1, "新格式");
  user::click(w->Command1);
  EXPECT_EQ(w->Command1->text(), "取消");
  EXPECT_EQ(w->Text1->text(), "新格式");
  EXPECT_FALSE(w->Text1->isReadOnly());
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Check1->isEnabled());
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  user::click(w->Command2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = '新格式' AND 按显示名 = 0"), 1);
  EXPECT_EQ(w->Command1->text(), "添加格式");
  EXPECT_EQ(w->List1->currentItem()->text(), "新格式");
  // With a format selected, 取消 shows it again.
  user::click(w->Command1);
  user::click(w->Command1);
  EXPECT_EQ(w->Command1->text(), "添加格式");
  EXPECT_EQ(w->Text1->text(), "新格式");
  EXPECT_TRUE(w->Text1->isReadOnly());
}

TEST_F(NoticeFormatWindow, UsingDepartments) {
  t.db().exec(
      "INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D0', '总部'), ('D01', '商管一部'), "
      "('D02', '商管二部'), ('X1', '甲'), ('X2', '乙')");
  t.db().exec(
      "INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('D01', 'D0', '2020-01-01 00:00:00'), "
      "('D02', 'D0', '2020-01-01 00:00:00'), ('X1', 'X2', '2020-01-01 00:00:00'), ('X2', 'X1', '2020-01-01 00:00:00')");
  w->初始化部门树();
  ASSERT_EQ(w->TreeView2->topLevelItemCount(), 1);  // the cycle X1 <-> X2 stays out
  EXPECT_EQ(w->TreeView2->topLevelItem(0)->text(0), "D0 总部");
  EXPECT_EQ(w->TreeView2->topLevelItem(0)->childCount(), 2);
  // The nodes are added collapsed, the first one chosen.
  EXPECT_FALSE(w->TreeView2->topLevelItem(0)->isExpanded());
  EXPECT_EQ(w->TreeView2->currentItem(), w->TreeView2->topLevelItem(0));

  MsgBoxScript boxes;
  boxes.expect("请选择收费项目！", vbOK, "系统提示");
  w->Command7_Click();
  pick("代号格式");
  w->Command7_Click();
  EXPECT_TRUE(w->Picture1->isVisible());

  w->Command8_Click();
  w->TreeView2_NodeClick(w->TreeView2->topLevelItem(0)->child(0));
  EXPECT_EQ(w->Text2->text(), "D01 商管一部");
  w->Text3->setText("2024/3/5");
  w->Command9_Click();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 3), "2024-03-05");
  EXPECT_EQ(dbvalue::date(t.db().scalar("SELECT 设置日期 FROM 通知单使用部门设置")), QDate(2024, 3, 5));
  EXPECT_EQ(t.db().scalar("SELECT CzyDH FROM 通知单使用部门设置").toString(), "1001");

  // The same department again is refused, the date is checked first.
  w->Command8_Click();
  w->Text2->setText("D01 商管一部");
  w->Text3->setText("2024-13-01");
  boxes.expect("日期格式不正确，请核对！");
  w->Command9_Click();
  w->Text3->setText("2024-04-01");
  boxes.expect("已经设置了该部门对应的通知单格式，请核对！");
  w->Command9_Click();
  // Outside the adding state nothing is saved.
  w->Command8_Click();
  EXPECT_EQ(w->Command8->text(), "新增");
  w->Text2->setText("D02 商管二部");
  w->Command9_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单使用部门设置"), 1);

  // Deleted, the department can be assigned again.
  w->MSFlexGrid2->setRow(1);
  boxes.expect("确定要删除选中的部门吗？", vbYes, "删除提醒");
  w->Command10_Click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  w->Command8_Click();
  w->Text2->setText("D01 商管一部");
  w->Text3->setText("20240601");
  w->Command9_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单使用部门设置"), 1);
  // A department typed by hand is stored as typed, blanks included.
  w->Command8_Click();
  w->Text2->setText("D09 新 部门 ");
  w->Text3->setText("2024-06-01");
  w->Command9_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 通知单使用部门设置 WHERE 部门代号 = 'D09' AND 部门名称 = '新 部门 '"), 1);
  EXPECT_TRUE(boxes.done());
  saveScreenshot(w, "notice_format_window");
}

TEST(NoticeDepartmentTree, CyclesAndMissingParents) {
  const std::vector<部门> list = {
      {"A", "甲", ""}, {"B", "乙", "A"}, {"C", "丙", "B"}, {"D", "丁", "C"}, {"E", "戊", "F"}, {"F", "己", "E"},
      {"G", "庚", "G"}, {"H", "辛", "Z"}, {"I", "壬", ""},
  };
  QStringList shown;
  for (const 树节点& n : 加载部门树(list)) shown << QString(n.层, '.') + n.d.编号;
  EXPECT_EQ(shown, (QStringList{"A", ".B", "..C", "...D", "I"}));
  // One department's branch alone, below the depth it is placed at; a
  // department already placed is not placed again.
  std::set<QString> placed{"D"};
  std::vector<树节点> branch;
  添加下级部门(list, "B", 2, placed, branch);
  ASSERT_EQ(branch.size(), 1u);
  EXPECT_EQ(branch[0].d.编号, "C");
  EXPECT_EQ(branch[0].层, 2);
}

TEST(NoticeDates, TypedDates) {
  EXPECT_EQ(解析日期("2024/3/5"), QDate(2024, 3, 5));
  EXPECT_EQ(解析日期(" 2024-03-05 "), QDate(2024, 3, 5));
  EXPECT_EQ(解析日期("20240305"), QDate(2024, 3, 5));
  EXPECT_FALSE(解析日期("2024/2/30").has_value());
  EXPECT_FALSE(解析日期("明天").has_value());
}

}  // namespace

// A read that fails keeps what its list or grid showed: the format list and
// the item vocabulary, the format's items and its using departments are
// emptied only once their read has succeeded.
TEST_F(NoticeFormatWindow, AFailedReadKeepsWhatWasShown) {
  t.db().exec(
      "INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('代号格式', '01', 1), ('代号格式', '02', 0)");
  const qint64 id = dbvalue::integer(t.db().scalar("SELECT ID FROM 通知单类型 WHERE 类型名称 = '代号格式'"));
  t.db().exec(
      "INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 部门名称, 设置日期, CzyDH, 现行部门代号) "
      "VALUES (?, 'D01', '商管一部', '2024-03-05', '1001', 'D01')",
      {id});
  w->show();
  user::clickRow(w->List1, 0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);  // two items and the new-item row
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "01 租金");
  user::click(w->Command7);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);

  MsgBoxScript boxes;
  boxes.allowUnexpected();
  {
    Transaction tx(t.db());
    t.db().exec("ALTER TABLE 通知单使用部门设置 RENAME TO 通知单使用部门设置_暂无");
    user::click(w->Command7);
  }
  EXPECT_EQ(boxes.calls().size(), 1u);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 2), "商管一部");
  {
    Transaction tx(t.db());
    t.db().exec("ALTER TABLE 通知单类型对应收费项目 RENAME TO 通知单类型对应收费项目_暂无");
    user::clickRow(w->List1, 0);
  }
  EXPECT_EQ(boxes.calls().size(), 2u);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 1), "02 管理费");
  {
    Transaction tx(t.db());
    t.db().exec("ALTER TABLE 通知单类型 RENAME TO 通知单类型_暂无");
    user::click(w->Check1);
  }
  EXPECT_EQ(boxes.calls().size(), 3u);
  EXPECT_EQ(formats(), QStringList{"代号格式"});
  EXPECT_EQ(w->Combo1->count(), 5);
  {
    Transaction tx(t.db());
    t.db().exec("ALTER TABLE SetupSFXM RENAME TO SetupSFXM_暂无");
    user::click(w->Check1);
  }
  EXPECT_EQ(boxes.calls().size(), 4u);
  EXPECT_EQ(formats(), QStringList{"代号格式"});  // the list's read went through: 代号格式 is of this kind
  EXPECT_EQ(w->Combo1->count(), 5);
  EXPECT_EQ(w->Combo1->itemText(0), "01 租金");
}

// A format's items are matched against the vocabulary its kind's list read:
// a charge item added since the list was read matches no entry until the
// kind is chosen again.
TEST_F(NoticeFormatWindow, ItemsMatchTheVocabularyAsRead) {
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES ('06', '水费', '能耗费')");
  t.db().exec("INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('代号格式', '06', 1)");
  w->show();
  user::clickRow(w->List1, 0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "");
  user::click(w->Check1);
  user::click(w->Check1);
  user::clickRow(w->List1, 0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "06 水费");
}
