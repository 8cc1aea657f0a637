// frm大业主收款处理: the receipt type, the no-print flag, the book and free
// number of the receipt, and the payee and drawer lists of the handling
// department.
#include <QFile>

#include "collection/large_owner_window.h"
#include "collection/receipt_lines.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

namespace {

// Takes the leading code out of a list entry: "K01 收据" gives "K01", and leading blanks are
// skipped.
QString 首段(const QString& text) { return text.section(' ', 0, 0, QString::SectionSkipEmpty); }

// The kinds of receipt-type items (item data).
enum 类型种类 { 不记录 = 0, 票据类型 = 1, 自定义无库存 = 2, 自定义有库存 = 3, 无编号票据类型 = 4 };

}  // namespace

void frm大业主收款处理::票据类型列表刷新() {
  {
    // The blocker lives only in this inner scope, so filling the list emits no signals, while the
    // preset selection after the block emits them as usual.
    QSignalBlocker block(Combo2);
    Combo2->clear();
    Query q = 数据库连接.query(
        "SELECT 票据类型代号, 票据类型, 无票据编号 FROM 票据类型 WHERE 定额 = 0 ORDER BY 票据类型代号");
    while (q.next())
      Combo2->addItem(q.text("票据类型代号") + " " + q.text("票据类型"),
                      !q.isNull("无票据编号") && q.integer("无票据编号") != 0 ? 无编号票据类型 : 票据类型);
    Query f = 数据库连接.query("SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE 票据管理 = 1");
    while (f.next()) Combo2->addItem(f.text("编号字") + " " + f.text("格式名称"), 自定义有库存);
    Query own = 数据库连接.query(
        "SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? AND 票据管理 = 0",
        {办理部门编号});
    while (own.next()) Combo2->addItem(own.text("编号字") + " " + own.text("格式名称"), 自定义无库存);
    // This entry has to stay last: Combo2_Click, Check6_Click and 票据开具处理 recognise it by its
    // position at the end of the list.
    Combo2->addItem("不记录票据信息", 不记录);
    Combo2->setCurrentIndex(-1);
  }
  // The file's first field, up to its first comma or the line end, names the
  // type as written: blanks and case count.
  const QString preset = settings::dataPath("ZPDYPJLX.INI");
  // With a preset file, a text that matches no entry gives -1 and leaves nothing chosen; without
  // the file the first entry is taken.
  Combo2->setCurrentIndex(
      QFile::exists(preset) ? Combo2->findText(textfile::readLines(preset).value(0).section(',', 0, 0)) : 0);
}

void frm大业主收款处理::开票人员列表刷新() {
  // Emptied once the staff have been read: a failed read keeps the names.
  Query q = 数据库连接.query(
      "SELECT e.姓名 FROM 岗位信息new p INNER JOIN 员工档案 e ON p.工号 = e.工号 WHERE p.职能部门代号 = ? "
      "ORDER BY p.岗位代号",
      {办理部门编号});
  Combo7->clear();
  Combo6->clear();
  while (q.next()) {
    Combo7->addItem(q.text(0));
    Combo6->addItem(q.text(0));
  }
  // Both lists are filled in the same order, so one index serves both: the current user's entry,
  // else the first, else -1 for an empty list.
  int chosen = Combo7->count() > 0 ? 0 : -1;
  for (int i = 0; i < Combo7->count(); ++i)
    if (Combo7->itemText(i).trimmed() == 当前姓名.trimmed()) {
      chosen = i;
      break;
    }
  Combo7->setCurrentIndex(chosen);
  Combo6->setCurrentIndex(chosen);
}

void frm大业主收款处理::Combo2_Click() {
  auto lists = [this](bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[3], Label1[6], Combo5, Combo8}) w->setEnabled(on);
  };
  if (Combo2->currentIndex() < 0) return;
  if (Combo2->currentIndex() == Combo2->count() - 1 && Combo2->currentData().toInt() == 不记录) {
    // The tick comes before lists(false), because Check6_Click enables the same four controls when
    // the box is on.
    Check6->setChecked(true);
    Check6->setEnabled(false);
    Combo5->setCurrentIndex(-1);
    Combo8->setCurrentIndex(-1);
    lists(false);
    return;
  }
  Check6->setEnabled(true);
  const int kind = Combo2->currentData().toInt();
  // These three kinds clear the no-print flag; an ordinary receipt type leaves it as the cashier
  // set it. The book lists below are therefore filled only for an ordinary type with the flag on.
  if (kind == 自定义无库存 || kind == 自定义有库存 || kind == 无编号票据类型) Check6->setChecked(false);
  if (!Check6->isChecked()) {
    lists(false);
    return;
  }
  lists(true);
  票据簿列表刷新();
}

// With the flag on, both dates can be changed and a stocked type gets its books; with it off, the
// dates go back to today and are locked.
void frm大业主收款处理::Check6_Click() {
  if (Check6->isChecked()) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[3], Label1[6], Combo5, Combo8, DTPicker1, DTPicker2})
      w->setEnabled(true);
    if (Combo2->currentIndex() < 0 || Combo2->currentIndex() == Combo2->count() - 1) return;
    // A format without stock has no books to offer, so whatever an earlier type left in the two
    // lists is removed.
    if (Combo2->currentData().toInt() == 自定义无库存) {
      Combo5->clear();
      Combo8->clear();
    } else {
      票据簿列表刷新();
    }
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Label1[3], Label1[6], Combo5, Combo8}) w->setEnabled(false);
  DTPicker1->setDate(Clock::today());
  DTPicker2->setDate(Clock::today());
  DTPicker1->setEnabled(false);
  DTPicker2->setEnabled(false);
}

void frm大业主收款处理::票据簿列表刷新() {
  const QString code = 首段(Combo2->currentText());
  const QString name = Combo2->currentText().section(' ', 1, 1, QString::SectionSkipEmpty);
  // Both lists are silenced until the method ends, so neither emptying nor refilling them starts a
  // reload of the free numbers.
  QSignalBlocker b5(Combo5), b8(Combo8);
  Combo5->clear();
  Combo8->clear();
  QStringList departments{当前部门编号};
  Query shared = 数据库连接.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?", {当前部门编号});
  while (shared.next()) departments << shared.text(0).trimmed();
  // One query per department: the own books come first, then those of each lending department,
  // sorted by book within each department and not across them.
  for (const QString& d : departments) {
    Query q = 数据库连接.query(
        "SELECT b.入库单编号 FROM 票据领用清单 l "
        "INNER JOIN 票据领用记录 r ON r.票据领用记录编号 = l.领用记录编号 "
        "INNER JOIN 票据入库单 b ON b.入库单编号 = l.入库单编号 "
        "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL AND r.领用部门代号 = ? AND b.票据类型编号 = ? "
        "ORDER BY b.入库单编号",
        {d, code});
    while (q.next()) Combo5->addItem(q.text(0) + " " + name);
  }
  // No book is preselected, so Combo8 stays empty until one is chosen.
  Combo5->setCurrentIndex(-1);
}

void frm大业主收款处理::未用票号列表刷新() {
  WaitCursor busy;
  QSignalBlocker block(Combo8);
  Combo8->clear();
  if (Combo5->currentIndex() < 0) return;
  // The item data is the ID of the receipt row, which Command7_Click puts third in 开票结果数组.
  for (const collection::列表项& n : collection::可用票据号(数据库连接, 首段(Combo5->currentText())))
    Combo8->addItem(n.文本, n.数据);
  if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
}

// Finds the book from a typed receipt number, then selects book and number in the two lists.
// Several books can hold the same number; only the row with the lowest ID is looked at.
void frm大业主收款处理::Text10_Enter() {
  const QString number = Text10->text().trimmed();
  Query q = 数据库连接.query(
      "SELECT 入库单编号, 票据编号 FROM 票据 WHERE 票据编号 = ? ORDER BY ID " + 数据库连接.dialect().limit(1), {number});
  bool found = false;
  if (!number.isEmpty() && q.next()) {
    const QString book = q.text(0), no = q.text(1);
    for (int i = 0; i < Combo5->count() && !found; ++i) {
      if (首段(Combo5->itemText(i)) != book) continue;
      // Choosing the book refills its free numbers, the book already chosen too.
      if (i == Combo5->currentIndex()) 未用票号列表刷新();
      else Combo5->setCurrentIndex(i);
      // Combo8 holds only free numbers, so a number that was issued or voided ends in the
      // not-found message even though its row exists.
      const int n = Combo8->findText(no, Qt::MatchExactly);
      if (n >= 0) {
        Combo8->setCurrentIndex(n);
        found = true;
      }
      break;
    }
  }
  if (!found) MsgBox("未找到匹配的票据本和票据，请核对！", vbInformation, "提醒");
}
