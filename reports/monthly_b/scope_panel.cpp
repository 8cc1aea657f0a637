/*
 * Turns clicks on the scope controls into what is enabled, shown and loaded, and at the end reads
 * the controls into one selection. Ticking offices decides which groupings are open and fills the
 * building list and tree; the grouping then decides whether the picker can be opened, and units
 * are read into the tree when a building is first used. Ids travel in the items' user data, so the
 * statements never depend on the displayed address. Code that sets ticks in the tree raises a
 * shared flag around them, which has to be restored on each way out.
 */
#include "reports/monthly_b/scope_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <optional>

#include "common/error_message_and_centring.h"
#include "common/office_list.h"
#include "common/session.h"
#include "reports/charge_item_tree.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"

namespace reports::monthly_b {

namespace {

// The node's key is "L" plus the building id or "S" plus the unit id; the letter tells the two
// levels apart.
QString 键(const QTreeWidgetItem* n) { return n->data(0, Qt::UserRole).toString(); }

QTreeWidgetItem* 勾选节点(QTreeWidgetItem* node, const QString& key) {
  node->setData(0, Qt::UserRole, key);
  node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
  node->setCheckState(0, Qt::Unchecked);
  return node;
}

// The error number and the procedure's name, as the window's handlers
// report a failure.
void 报告错误(const QString& procedure) {
  int number = -1;
  currentExceptionText(&number);
  显示错误信息(number, procedure, QString());
}

}  // namespace

// The constructor given the list also inserts the item, and the list then owns it.
QListWidgetItem* 勾选项(QListWidget* list, const QString& text) {
  auto* item = new QListWidgetItem(text, list);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  return item;
}

void 全部勾选(QListWidget* list, bool on) {
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList 勾选代号(const QListWidget* list) {
  QStringList codes;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) codes << list->item(i)->text().section(' ', 0, 0);
  return codes;
}

void 范围面板::设置选中(QButtonGroup* group, QRadioButton* button, bool on) {
  if (on) {
    button->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // that one change.
  group->setExclusive(false);
  button->setChecked(false);
  group->setExclusive(true);
}

// An office listed twice and ticked under both entries is one office.
QStringList 范围面板::勾选管理处() const { return 去重管理处代号(勾选代号(Combo1)); }

// One ticked office loads its buildings and opens the daily groupings; several leave only the
// grouping by office; none closes the groupings and leaves no daily option chosen.
void 范围面板::Combo1_Click() {
  std::optional<WaitCursor> wait(std::in_place);
  try {
    Frame1->setEnabled(true);
    // The rules go by the ticked entries: an office listed twice and ticked
    // under both entries counts as two, as the statements take it once.
    const QStringList offices = 勾选代号(Combo1);
    if (offices.size() == 1) {
      const Dialect& d = 数据库连接.dialect();
      QStringList parts, order;
      // An address part that is NULL would make the whole concatenated text NULL on some
      // databases, hence the empty text in its place.
      for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
        parts << QString("COALESCE(%1, '')").arg(c);
      // Length before text puts numbers held as text in counting order: "2" comes before "10".
      for (const char* c : {"地址1", "地址2", "地址3", "地址4"})
        order << d.length(QString("COALESCE(%1, '')").arg(c)) << QString("COALESCE(%1, '')").arg(c);
      Query q = 数据库连接.query(QString("SELECT %1 AS DZ, L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY %2, L_ID")
                                     .arg(d.concat(parts), order.join(", ")),
                                 {offices.first()});
      // Emptied once the office's buildings have been read: a read that
      // fails leaves what was shown.
      List2->clear();
      TreeView1->clear();
      *代码勾选 = true;
      while (q.next()) {
        勾选项(List2, q.text("DZ"))->setData(Qt::UserRole, q.integer("L_ID"));
        勾选节点(new QTreeWidgetItem(TreeView1, QStringList{q.text("DZ")}), "L" + q.text("L_ID"));
      }
      *代码勾选 = false;
      for (int i = 1; i <= 3; ++i) Option1[size_t(i)]->setEnabled(true);
      Option4[1]->setEnabled(true);
      Option4[2]->setEnabled(true);
      设置选中(g4, Option4[0], true);
      // Loading an office keeps the chosen daily grouping, so the picker's controls are brought
      // back in step with it here, by the same rules as in Option1_Click.
      if (Option1[0]->isChecked() || Option1[1]->isChecked()) {
        Check4->setEnabled(false);
        Command5->setEnabled(false);
      } else if (Option1[2]->isChecked()) {
        Check4->setEnabled(true);
        Command5->setEnabled(Check4->isChecked());
      } else if (Option1[3]->isChecked()) {
        Check4->setEnabled(false);
        Command5->setEnabled(true);
      }
      Command1->setEnabled(true);
    } else if (offices.size() > 1) {
      设置选中(g1, Option1[0], true);
      for (int i = 1; i <= 3; ++i) Option1[size_t(i)]->setEnabled(false);
      Check4->setEnabled(false);
      List2->clear();
      Command1->setEnabled(true);
      Command5->setEnabled(false);
      Option4[1]->setEnabled(false);
      设置选中(g4, Option4[0], true);
      Option4[2]->setEnabled(false);
    } else {
      Command1->setEnabled(false);
      List2->clear();
      Command5->setEnabled(false);
      设置选中(g1, Option1[0], false);
      for (int i = 1; i <= 3; ++i) Option1[size_t(i)]->setEnabled(false);
      Check4->setEnabled(false);
      Option4[1]->setEnabled(false);
      设置选中(g4, Option4[0], false);
      设置选中(g4, Option4[2], false);
    }
  } catch (...) {
    *代码勾选 = false;
    // The normal pointer is back before the box shows.
    wait.reset();
    报告错误("Combo1_Click");
  }
}

// The settings below come after the office rules and have the last word: with a single office in
// the list, ticking 全部 still leaves only the grouping by office open.
void 范围面板::Check3_Click() {
  // Each entry that changes runs the office rules, as a user's tick does.
  全部勾选(Combo1, Check3->isChecked());
  Frame2->hide();
  if (Check3->isChecked()) {
    设置选中(g1, Option1[0], true);
    for (int i = 1; i <= 3; ++i) Option1[size_t(i)]->setEnabled(false);
    Check4->setEnabled(false);
    Command1->setEnabled(true);
    Command5->setEnabled(false);
  } else {
    Command1->setEnabled(false);
    List2->clear();
    Command5->setEnabled(false);
    设置选中(g1, Option1[0], false);
    for (int i = 1; i <= 3; ++i) Option1[size_t(i)]->setEnabled(false);
    Check4->setEnabled(false);
  }
}

void 范围面板::Option1_Click(int index) {
  *已勾选 = false;
  Picture2->hide();
  Picture2->setProperty("Tag", "0");
  switch (index) {
    case 0:
      Check4->setEnabled(false);
      Command5->setEnabled(false);
      Picture2->show();
      Picture2->setProperty("Tag", "1");
      break;
    case 1:
      Check4->setEnabled(false);
      Command5->setEnabled(false);
      break;
    case 2:
      Check4->setEnabled(true);
      // By building the picker is optional: it opens only while Check4 limits the run to ticked
      // buildings.
      Command5->setEnabled(Check4->isChecked());
      break;
    case 3:
      Check4->setEnabled(false);
      // By unit the picker is open regardless of Check4, as only ticked units get into the
      // selection.
      Command5->setEnabled(true);
      break;
  }
}

void 范围面板::Check4_Click() { Command5->setEnabled(Check4->isChecked()); }

void 范围面板::选择楼室() {
  if (Option1[2]->isChecked()) {
    // Ticks survive reopening the picker once the choice was touched; choosing another grouping
    // resets that mark.
    if (!*已勾选) 全部勾选(List2, false);
    Check8->setChecked(false);
    List2->show();
    // Neither view hides the other here, so raising decides which one is on top.
    List2->raise();
    *选择方式 = 2;
  } else {
    if (!*已勾选) TreeView1->clearSelection();
    Check8->setChecked(false);
    TreeView1->show();
    TreeView1->raise();
    *选择方式 = 3;
  }
}

void 范围面板::Check8_Click() {
  const bool on = Check8->isChecked();
  if (*选择方式 == 2) {
    全部勾选(List2, on);
    return;
  }
  // The nodes are gathered before any units are loaded, so units read during the loop below are
  // not among them and get their ticks right after loading. Unticking loads nothing.
  std::vector<QTreeWidgetItem*> nodes;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* b = TreeView1->topLevelItem(i);
    nodes.push_back(b);
    for (int k = 0; k < b->childCount(); ++k) nodes.push_back(b->child(k));
  }
  *代码勾选 = true;
  for (QTreeWidgetItem* n : nodes) {
    if (on && 键(n).startsWith('L') && n->childCount() == 0) {
      读取单元(n);
      for (int k = 0; k < n->childCount(); ++k) n->child(k)->setCheckState(0, Qt::Checked);
    }
    n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  }
  *代码勾选 = false;
}

void 范围面板::TreeView1_NodeClick(QTreeWidgetItem* node) {
  // No children stands for units not read yet; a building that has them is not read again.
  if (node && 键(node).startsWith('L') && node->childCount() == 0) 读取单元(node);
}

void 范围面板::TreeView1_NodeCheck(QTreeWidgetItem* node) {
  if (!node) return;
  if (键(node).startsWith('L')) {
    if (node->childCount() == 0) 读取单元(node);
    *代码勾选 = true;
    // A building's tick is passed down to its units, while a unit's tick leaves the building's own
    // as it is.
    for (int k = 0; k < node->childCount(); ++k) node->child(k)->setCheckState(0, node->checkState(0));
    *代码勾选 = false;
  }
  *已勾选 = true;
}

// Errors are reported here and not passed on, so callers continue. If the query itself fails, the
// building stays without children and the next click on it tries again.
void 范围面板::读取单元(QTreeWidgetItem* building) {
  std::optional<WaitCursor> wait(std::in_place);
  // Check8_Click calls this with the flag already raised, so the earlier value is put back instead
  // of false.
  const bool before = *代码勾选;
  try {
    const Dialect& d = 数据库连接.dialect();
    // The key's letter is cut off to get the id: "L15" asks for building 15.
    Query q = 数据库连接.query(QString("SELECT 室, S_ID FROM 室表 WHERE L_ID = ? ORDER BY %1, 室, S_ID")
                                   .arg(d.length("COALESCE(室, '')")),
                               {键(building).mid(1).toLongLong()});
    *代码勾选 = true;
    while (q.next()) 勾选节点(new QTreeWidgetItem(building, QStringList{q.text("室")}), "S" + q.text("S_ID"));
    *代码勾选 = before;
  } catch (...) {
    *代码勾选 = before;
    wait.reset();
    报告错误(单元读取名);
  }
}

void 范围面板::Option4_Click(int index) {
  if (index != 2) {
    Command9->setEnabled(false);
    return;
  }
  Command9->setEnabled(true);
  const QStringList offices = 勾选管理处();
  QString sql = "SELECT 车库名, 车库编号 FROM 车库名";
  QVariantList params;
  // Only the first ticked office counts; with none ticked the garages of all offices are listed.
  if (!offices.isEmpty()) {
    sql += " WHERE 管理处 = ?";
    params << offices.first();
  }
  // Unlike the building and unit reads, a database error here goes on to the caller.
  Query q = 数据库连接.query(sql + " ORDER BY 车库编号, ID", params);
  // Emptied once the garages have been read: a read that fails leaves them.
  List3->clear();
  while (q.next()) 勾选项(List3, q.text("车库编号") + " " + q.text("车库名"));
}

void 范围面板::Command9_Click() {
  // isHidden tells whether the list itself was hidden, even while its window is not on screen, so
  // the toggle does not depend on the parents.
  const bool show = List3->isHidden();
  List3->setVisible(show);
  Check5->setVisible(show);
  Command9->setText(show ? "选择确定" : "选择车库");
}

void 范围面板::Check5_Click() { 全部勾选(List3, Check5->isChecked()); }

// Only reads and judges nothing: missing choices stay empty or unset for 检查选择 to refuse.
报表选择 范围面板::当前选择() const {
  报表选择 s;
  s.管理处 = 勾选管理处();
  const reports::勾选收费项目 items = reports::读取勾选收费项目(TreeView2);
  s.收费项目 = items.代号;
  s.收费项目名称 = items.名称;
  s.统计年月 = Text1->text();
  s.种类 = Option3[1]->isChecked() ? 收费种类::停车 : 收费种类::日常;
  // Option6 refines the grouping by office only; under the other daily groupings its state is
  // ignored.
  if (Option1[0]->isChecked())
    s.日常分组 = Option6[1]->isChecked() ? 报表分组::性质 : Option6[2]->isChecked() ? 报表分组::项目 : 报表分组::管理处;
  else if (Option1[1]->isChecked())
    s.日常分组 = 报表分组::街坊;
  else if (Option1[2]->isChecked())
    s.日常分组 = 报表分组::楼;
  else if (Option1[3]->isChecked())
    s.日常分组 = 报表分组::单元;
  // The button's index is cast to the enum, so the order of Option4 and that of 停车分组 must stay the
  // same.
  for (int i = 0; i < 3; ++i)
    if (Option4[size_t(i)]->isChecked()) s.车位分组 = 停车分组(i);
  s.方式 = Option2[1]->isChecked() ? 统计方式::业主 : Option2[2]->isChecked() ? 统计方式::租用户 : 统计方式::业主和租用户;
  if (s.种类 == 收费种类::日常 && s.日常分组 == 报表分组::楼) {
    // With Check4 off each listed building is taken, ticked or not: of three buildings with one
    // ticked, three are in scope, and with Check4 on just the one.
    for (int i = 0; i < List2->count(); ++i)
      if (!Check4->isChecked() || List2->item(i)->checkState() == Qt::Checked)
        s.楼室 << List2->item(i)->data(Qt::UserRole).toString();
  } else if (s.种类 == 收费种类::日常 && s.日常分组 == 报表分组::单元) {
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* b = TreeView1->topLevelItem(i);
      // Units count only once loaded and ticked; a building's own tick adds nothing by itself, and
      // no ticked unit leaves the scope empty.
      for (int k = 0; k < b->childCount(); ++k)
        if (b->child(k)->checkState(0) == Qt::Checked && 键(b->child(k)).startsWith('S'))
          s.楼室 << 键(b->child(k)).mid(1);
    }
  }
  if (s.种类 == 收费种类::停车 && s.车位分组 == 停车分组::车主) s.车库 = 勾选代号(List3);
  return s;
}

}  // namespace reports::monthly_b
