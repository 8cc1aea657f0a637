// The search of issued receipts, the receipt on display, the exchange list
// and the merged lines of the new invoice.
#include <algorithm>
#include <optional>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include "common/session.h"
#include "invoicing/exchange_window.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace exchange;

namespace {
const QString kTitle = QStringLiteral("系统提示");

// A missing amount gives an empty cell, which keeps it apart from a real zero.
QString 可空文本(const std::optional<Money>& m, int decimals) { return m ? m->toString(decimals) : QString(); }

// A receipt's node of the receipt tree, at the top level, with the receipt
// picture: found by the search or put back from the exchange list.
QTreeWidgetItem* 票据树节点(QTreeWidget* tree, const QString& key, const QString& text) {
  // The tree owns the node. The key in UserRole is the link to 票据节点, where the receipt's data is
  // kept; the node itself holds only text.
  auto* n = new QTreeWidgetItem(tree);
  n->setText(0, text);
  n->setData(0, Qt::UserRole, key);
  n->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
  return n;
}
}  // namespace

void frm内部凭证换税控发票处理::Command1_Click() {
  检索条件 c;
  c.起 = DTPicker1->date();
  c.止 = DTPicker2->date();
  const int at = Combo1->currentIndex();
  if (at > 0 && Combo1->currentText() != "全部类型") {
    const int kind = Combo1->itemData(at).toInt();
    // For kinds below 2 the type code stands at the front of the entry's text, before the space;
    // for the others it is looked up by position in 类型代号表.
    c.类型代号 = kind < 2 ? Combo1->currentText().section(' ', 0, 0) : 类型代号表.at(size_t(at));
  }
  auto fail = [](const QString& text) { MsgBox(text, vbInformation, kTitle); };
  if (Option1[0]->isChecked()) {
    if (Text1[0]->text().isEmpty()) return fail("请输入付款人名称！");
    c.方式 = 检索方式::付款人;
    c.文本 = Text1[0]->text();
  } else if (Option1[1]->isChecked()) {
    if (Text1_Tag[1].isEmpty()) return fail("请选择客户");
    c.方式 = 检索方式::客户;
    c.文本 = Text1_Tag[1];
  } else if (Option1[2]->isChecked()) {
    const QString how = Combo4->currentText();
    if (how == "按车牌号") {
      if (Text1[2]->text().isEmpty()) return fail("请输入车牌");
      c.方式 = 检索方式::车牌号;
    } else if (how == "按车主姓名") {
      if (Text1[2]->text().isEmpty()) return fail("请输入车主姓名");
      c.方式 = 检索方式::车主姓名;
    } else {
      return fail("请确定检索方式");
    }
    c.文本 = Text1[2]->text();
  } else if (Option1[3]->isChecked()) {
    if (Text1[3]->text().isEmpty()) {
      MsgBox("请输入车位产权人姓名", vbOKOnly);
      return;
    }
    c.方式 = 检索方式::车位产权人;
    c.文本 = Text1[3]->text();
  }
  std::optional<WaitCursor> wait(std::in_place);
  std::vector<票据键> found;
  // A failed search returns before anything is cleared, so the previous results and the exchange
  // list remain.
  try {
    found = 检索票据(数据库连接, 当前部门编号, c);
  } catch (const DbError& e) {
    // The pointer is back to normal before the error is shown.
    wait.reset();
    MsgBox(e.description(), vbOKOnly);
    return;
  }
  TreeView1->hide();
  TreeView1->clear();
  // 列表键 finds the data of listed receipts in this map, so a new search must also empty the
  // exchange list, as it does below; a row left there would lose its receipt.
  票据节点.clear();
  for (const 票据键& k : found) {
    // The receipt with ID 1207 gets the key "P1207", which also goes into column 12 of the
    // exchange list.
    const QString key = "P" + QString::number(k.ID);
    票据树节点(TreeView1, key, k.节点文本());
    票据节点[key] = k;
  }
  TreeView1->show();
  Text1[0]->clear();
  Text2[2]->clear();
  Command3->setEnabled(false);
  MSFlexGrid1->setRows(1);
  MSFlexGrid2->setRows(1);
  MSFlexGrid3->setRows(1);
  新票明细.clear();
  隐藏编辑框();
  Command2->setEnabled(false);
  Command4->setEnabled(false);
  Command5->setEnabled(false);
  Picture2->hide();
}

// Loads the clicked receipt into Text2 and MSFlexGrid1. Command3_Click later copies from these
// fields, so they must belong to the tree's current item.
void frm内部凭证换税控发票处理::TreeView1_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  const auto it = 票据节点.find(node->data(0, Qt::UserRole).toString());
  if (it == 票据节点.end()) return;
  const 票据键& k = it->second;
  // The position in Combo1 and the one in 类型代号表 are the same, and the loop stops at the shorter of
  // the two. Entry 0 is skipped, as in Command1_Click.
  for (int i = 1; i < Combo1->count() && i < int(类型代号表.size()); ++i)
    if (类型代号表[size_t(i)] == k.类型编号) {
      Text2[0]->setText(Combo1->itemText(i));
      // Command3_Click reads this kind to decide whether the receipt can carry a red mark.
      Text2_0_Tag = QString::number(Combo1->itemData(i).toInt());
      break;
    }
  Text2[1]->setText(k.入库单编号);
  Text2[2]->setText(k.票据编号);
  Text2[3]->setText(k.开票日期文本());
  Text2[4]->setText(k.付款人);
  Text2[5]->setText(k.税号);
  Text2[6]->setText(k.地址);
  Text2[7]->setText(k.账号);
  std::optional<WaitCursor> wait(std::in_place);
  原票明细 lines;
  try {
    lines = 读取票据明细(数据库连接, k.入库单编号, k.票据编号);
  } catch (const DbError& e) {
    wait.reset();
    MsgBox(e.description(), vbOKOnly);
    return;
  }
  // 开票人 passes this on with the red and the new invoices.
  原票据收款方式 = lines.收款方式;
  MSFlexGrid1->hide();
  MSFlexGrid1->setRows(1);
  Money amount, tax;
  const QFontMetrics fm(MSFlexGrid1->font());
  for (const 原票行& l : lines.行) {
    const int r = MSFlexGrid1->Rows();
    MSFlexGrid1->setRows(r + 1);
    MSFlexGrid1->setRowTexts(r, {QString::number(r), l.项目, l.摘要, l.单位, l.数量 ? l.数量->toPlainString() : QString(),
                                 可空文本(l.单价, 2), 可空文本(l.金额, 2), 可空文本(l.税率, 2), 可空文本(l.税额, 2),
                                 l.科目代号, l.应税科目, l.收费项目代号});
    // The description in column 2 and the last three columns, which hold codes, keep their width.
    // The others only grow: a text 40 pixels wide needs 40 * 15 + 90 = 690.
    for (int c = 1; c <= MSFlexGrid1->Cols() - 4; ++c) {
      if (c == 2) continue;
      const int need = (fm.horizontalAdvance(MSFlexGrid1->TextMatrix(r, c)) * 15) + 90;
      if (need > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, need);
    }
    // The totals add the amounts as the grid shows them.
    amount += Money::parseOrZero(MSFlexGrid1->TextMatrix(r, 6));
    tax += Money::parseOrZero(MSFlexGrid1->TextMatrix(r, 8));
  }
  Text2[8]->setText(amount.toString2());
  Text2[9]->setText(tax.toString2());
  // Taken from the two totals just shown, so the three fields agree to the cent: 106.00 and 6.00
  // give 100.00.
  Text2[10]->setText((Money::parseOrZero(Text2[8]->text()) - Money::parseOrZero(Text2[9]->text())).toString2());
  MSFlexGrid1->show();
  // A receipt without lines cannot be added to the exchange list.
  if (MSFlexGrid1->Rows() > 1) Command3->setEnabled(true);
  if (Label2->text().contains("恢复")) Label2_Click();
}

// The fields, the grid and 新票明细 are emptied together, because the exchange is recorded from 新票明细
// and not from what the grid shows.
void frm内部凭证换税控发票处理::清空新票据信息() {
  for (QLineEdit* t : Text7) t->clear();
  MSFlexGrid3->setRows(1);
  新票明细.clear();
}

// 原票据收款方式 is not touched, as 开票人 still needs it once the receipt has moved to the exchange list.
void frm内部凭证换税控发票处理::清空原票据信息() {
  for (QLineEdit* t : Text2) t->clear();
  Text2_0_Tag.clear();
  MSFlexGrid1->setRows(1);
}

// Redraws the whole grid from 新票明细 after each merge, since a merge can change earlier lines as
// well as add new ones.
void frm内部凭证换税控发票处理::显示新票明细() {
  MSFlexGrid3->setRows(int(新票明细.size()) + 1);
  const QFontMetrics fm(MSFlexGrid3->font());
  for (size_t i = 0; i < 新票明细.size(); ++i) {
    const 新票行& l = 新票明细[i];
    MSFlexGrid3->setRowTexts(int(i) + 1, {QString::number(i + 1), l.项目, l.摘要, l.单位,
                                          l.数量为空 ? QString() : l.数量.toPlainString(),
                                          l.单价.toString2(), l.已合并 ? l.金额.toPlainString() : l.金额.toString2(), l.税率.toString2(), l.税额.toString2(),
                                          l.科目代号, l.应税科目, l.收费项目代号, l.SKDH, l.SKXM, l.不含税单价,
                                          l.不含税金额.toString2()});
    // Numbers are never cut: a column grows to its widest cell.
    for (int c = 3; c <= 8; ++c) {
      const int need = fm.horizontalAdvance(MSFlexGrid3->TextMatrix(int(i) + 1, c)) * 15 + 90;
      if (need > MSFlexGrid3->ColWidth(c)) MSFlexGrid3->setColWidth(c, need);
    }
  }
}

// Merges one receipt into 新票明细 and returns whether it was accepted. The number comes first here
// and the book second, the reverse of 读取票据明细; both are strings, so a swap would compile.
bool frm内部凭证换税控发票处理::并入票据明细(const QString& 票据编号, const QString& 入库单编号) {
  并入结果 r;
  try {
    r = 并入明细行(读取票据明细(数据库连接, 入库单编号, 票据编号).行, 收费项目税控数组, 新票明细);
  } catch (const DbError& e) {
    MsgBox(e.description(), vbOKOnly);
    // The database error has been shown, so the result is a refusal without a message and no
    // second box appears.
    r = {false, {}};
  }
  显示新票明细();
  if (!r.接受) {
    if (!r.消息.isEmpty()) MsgBox(r.消息, vbOKOnly);
    // A refusal blocks 换票确定 and leaves the totals in Text7 as they were.
    Command5->setEnabled(false);
    return false;
  }
  const 合计 t = 新票合计(新票明细);
  Text7[5]->setText(t.价税合计.toString2());
  Text7[6]->setText(t.税额合计.toString2());
  Text7[7]->setText(t.收入合计.toString2());
  return true;
}

// Builds the lines anew from the rows still listed, in list order, reading each receipt from the
// database again. A merged line may hold amounts of several receipts, so one receipt cannot simply
// be taken out.
void frm内部凭证换税控发票处理::重新并入() {
  新票明细.clear();
  MSFlexGrid3->setRows(1);
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r) 并入票据明细(MSFlexGrid2->TextMatrix(r, 2), MSFlexGrid2->TextMatrix(r, 1));
}

票据键 frm内部凭证换税控发票处理::列表键(int row) const {
  const auto it = 票据节点.find(MSFlexGrid2->TextMatrix(row, 12));
  // A row whose key is not in the map gives an empty 票据键 instead of an error.
  return it == 票据节点.end() ? 票据键() : it->second;
}

// The mark is the ticked box's picture; the empty box, or no picture, is none.
bool frm内部凭证换税控发票处理::已标记(int row) const {
  return 负票图片.是勾选图(MSFlexGrid2->CellPicture(row, 7));
}

void frm内部凭证换税控发票处理::设置标记(int row, bool marked) {
  MSFlexGrid2->setCellPicture(row, 7, 负票图片.图(marked));
  MSFlexGrid2->setCellPictureAlignment(row, 7, FlexGrid::flexAlignCenterCenter);
}

// Moves the receipt on display from the tree to the exchange list and merges its lines. The row is
// added even when the merge is refused; Command5 then stays disabled.
void frm内部凭证换税控发票处理::Command3_Click() {
  if (Text2[0]->text().contains("专用发票")) {
    MsgBox("程序目前不支持增值税专用发票的换票功能！", vbInformation, kTitle);
    return;
  }
  if (Combo6->currentIndex() < 0) {
    MsgBox("请确定税率标准设置", vbInformation, kTitle);
    return;
  }
  if (Combo2->currentIndex() < 0) {
    MsgBox("请确定票据类型", vbInformation, kTitle);
    return;
  }
  QTreeWidgetItem* node = TreeView1->currentItem();
  const auto it = node ? 票据节点.find(node->data(0, Qt::UserRole).toString()) : 票据节点.end();
  // The fields and the tree's selection can differ, for instance after a search has cleared
  // Text2[2]; then nothing is added.
  if (it == 票据节点.end() || it->second.票据编号 != Text2[2]->text()) return;
  if (MsgBox("确定要添加到所换票据中去？", vbYesNo) != vbYes) return;
  // Has to run while Text2 still shows the receipt; the fields are emptied at the end.
  const bool accepted = 并入票据明细(Text2[2]->text(), Text2[1]->text());
  const 票据键& k = it->second;
  const int flag = Text2_0_Tag.toInt();
  const int r = MSFlexGrid2->Rows();
  MSFlexGrid2->setRows(r + 1);
  MSFlexGrid2->setRow(r);
  MSFlexGrid2->setRowData(r, flag);
  // Column 12 keeps the key and column 14 the node's text, from which Command2_Click and
  // Command4_Click rebuild the tree node.
  MSFlexGrid2->setRowTexts(r, {QString::number(r), Text2[1]->text(), Text2[2]->text(), Text2[4]->text(),
                               Text2[3]->text(), Text2[8]->text(), Text2[9]->text(), QString(), QString(), QString(),
                               QString(), Text2[0]->text(), it->first, QString(), node->text(0)});
  if (flag != 1) MSFlexGrid2->setTextMatrix(r, 7, "否");
  else 设置标记(r, k.开票日期.toString("yyyyMM") < Clock::today().toString("yyyyMM"));
  if (Text7[0]->text().isEmpty()) {
    // Text2[4] to Text2[7] are payer, tax number, address and account, and go to Text7[0] to
    // Text7[3]. The first receipt sets the buyer; later ones replace it only with the user's
    // consent.
    for (int i = 0; i < 4; ++i) Text7[size_t(i)]->setText(Text2[size_t(4 + i)]->text());
  } else if (Text7[0]->text() != Text2[4]->text() &&
             MsgBox("现在添加的票据付款人与已经添加的付款人不一致，是否要用现在的付款人替换原来的付款人？", vbYesNo) ==
                 vbYes) {
    for (int i = 0; i < 4; ++i) Text7[size_t(i)]->setText(Text2[size_t(4 + i)]->text());
  }
  Command2->setEnabled(true);
  Command4->setEnabled(true);
  Command5->setEnabled(accepted);
  // Only the tree node goes. The entry in 票据节点 must stay, as 列表键 and putting the receipt back
  // depend on it.
  delete node;
  Command3->setEnabled(false);
  清空原票据信息();
}

void frm内部凭证换税控发票处理::Command2_Click() {
  if (MSFlexGrid2->Rows() <= 1) return;
  // The current row can be the heading row 0; the first receipt is taken then.
  const int r = std::max(1, MSFlexGrid2->Row());
  if (MsgBox("确定要移除编号为" + MSFlexGrid2->TextMatrix(r, 2) + "的内部票据数据？", vbYesNo) != vbYes) return;
  隐藏编辑框();
  // The node is rebuilt from the row's cells, so this must come before the row is removed.
  票据树节点(TreeView1, MSFlexGrid2->TextMatrix(r, 12), MSFlexGrid2->TextMatrix(r, 14));
  // Two rows are the headings and one receipt: the list becomes empty and nothing is left to
  // merge. With Text7[0] empty, the next receipt added sets the buyer again.
  if (MSFlexGrid2->Rows() == 2) {
    MSFlexGrid2->setRows(1);
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    Text7[0]->clear();
    新票明细.clear();
    MSFlexGrid3->setRows(1);
    return;
  }
  MSFlexGrid2->RemoveItem(r);
  // The rows after the removed one move up, so their running numbers are written again from r on.
  for (int i = r; i < MSFlexGrid2->Rows(); ++i) MSFlexGrid2->setTextMatrix(i, 0, QString::number(i));
  重新并入();
}

void frm内部凭证换税控发票处理::Command4_Click() {
  if (MSFlexGrid2->Rows() <= 1) return;
  if (MsgBox("确定要移除全部所选票据数据？", vbYesNo) != vbYes) return;
  隐藏编辑框();
  // All rows go back to the tree before the list is cut to its headings, since their keys and
  // texts exist only in the cells.
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
    票据树节点(TreeView1, MSFlexGrid2->TextMatrix(r, 12), MSFlexGrid2->TextMatrix(r, 14));
  MSFlexGrid2->setRows(1);
  清空新票据信息();
  Command2->setEnabled(false);
  Command4->setEnabled(false);
  Command5->setEnabled(false);
}
