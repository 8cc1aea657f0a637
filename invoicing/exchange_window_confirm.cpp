// The red-invoice entry of the exchange list and 换票确定: each marked tax
// invoice is cancelled by a red invoice, recorded as soon as it is issued;
// then the new invoice is issued or recorded together with the stamps of the
// replaced receipts.
#include <QApplication>
#include <algorithm>
#include <optional>

#include "common/session.h"
#include "invoicing/exchange_window.h"
#include "invoicing/tax_invoice_window.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"

using namespace exchange;

namespace {
const QString kTitle = QStringLiteral("系统提示");
const QString k自定义票据打印窗口 = QStringLiteral("frm自定义票据打印");
const QString CRLF = QStringLiteral("\r\n");
// Text before the first space, or the whole string when it has none. An entry such as "026 普通 A"
// gives "026" here and "普通 A" from 后段.
QString 前段(const QString& s) { return s.section(' ', 0, 0); }
// Later spaces stay in the result. A text without a space gives an empty string here, whereas 前段
// returns it whole.
QString 后段(const QString& s) {
  const qsizetype at = s.indexOf(' ');
  return at < 0 ? QString() : s.mid(at + 1);
}
}  // namespace

void frm内部凭证换税控发票处理::隐藏编辑框() {
  for (QWidget* w : std::initializer_list<QWidget*>{Command9, Command8, Text8, List2, List3}) w->hide();
}

// ---- red invoice book and number in the list --------------------------------------------------

void frm内部凭证换税控发票处理::MSFlexGrid2_Click() {
  // The editor and its drop-down lists float over one cell, so they go away before the new row and
  // column are looked at; a click that ends in an early return leaves no editor behind.
  隐藏编辑框();
  const int row = MSFlexGrid2->Row();
  if (row < 1) return;
  int col = MSFlexGrid2->Col();
  // Column 7 toggles the red mark. Taking the mark off also empties the book and number in columns
  // 8 and 9, since they only mean something for a marked row.
  if (col == 7) {
    if (已标记(row)) {
      设置标记(row, false);
      MSFlexGrid2->setTextMatrix(row, 8, {});
      MSFlexGrid2->setTextMatrix(row, 9, {});
    } else {
      设置标记(row, true);
    }
    return;
  }
  // A red book and number are picked by hand only while Check1 is on. Otherwise 负票处理 takes them
  // from the result of the tax-control window.
  if (!Check1->isChecked() || (col != 8 && col != 9)) return;
  if (!已标记(row)) {
    MSFlexGrid2->setCol(7);  // an unmarked row takes no red book or number
    return;
  }
  try {
    if (col == 8) {
      List2->clear();
      List2->addItems(部门票据簿(数据库连接, 当前部门编号, 前段(MSFlexGrid2->TextMatrix(row, 11)), false));
    } else {
      // The free numbers belong to the book in column 8. Without a book the click is redirected to
      // column 8 and handled again, which opens the book list; the second pass cannot come back to
      // this branch, so it nests only once.
      if (MSFlexGrid2->TextMatrix(row, 8).isEmpty()) {
        MsgBox("请选择票据簿", vbOKOnly);
        MSFlexGrid2->setCol(8);
        MSFlexGrid2_Click();
        return;
      }
      List3->clear();
      for (const 空白号码& n : 空白号码表(数据库连接, MSFlexGrid2->TextMatrix(row, 8))) {
        auto* item = new QListWidgetItem(n.票据编号, List3);
        // The list shows the number but keeps the ID beside it, and List3_Click copies that ID to
        // column 10.
        item->setData(Qt::UserRole, n.ID);
      }
    }
  } catch (const DbError& e) {
    MsgBox(e.description(), vbOKOnly);
    return;
  }
  // Reached only after the lists are filled: a failed query returns above with the editor still
  // hidden and 编辑列_ unchanged.
  编辑列_ = col;
  QWidget* area = Text8->parentWidget();
  const QRect cell = MSFlexGrid2->viewportCellRect(row, col);
  // The cell's rectangle is in viewport coordinates, but Text8 is placed relative to its parent,
  // so the corner is mapped first. This needs Text8's parent to be an ancestor of the grid's
  // viewport.
  const QPoint at = MSFlexGrid2->viewport()->mapTo(area, cell.topLeft());
  Text8->setGeometry(QRect(at, cell.size()));
  {
    // Loading the cell's present text must not look like an edit, so Text8 emits no signals until
    // this block ends.
    QSignalBlocker block(Text8);
    Text8->setText(MSFlexGrid2->TextMatrix(row, col));
  }
  Text8->show();
  Text8->raise();
  QPushButton* drop = col == 8 ? Command8 : Command9;
  // The drop-down button is a square inside the cell's right edge. A cell 20 high gives a side of
  // 18, placed 1 below the top; cells lower than 14 still get 12.
  const int side = std::max(12, cell.height() - 2);
  drop->setGeometry(at.x() + cell.width() - side - 1, at.y() + (cell.height() - side) / 2, side, side);
  drop->show();
  drop->raise();
}

// The chosen book goes into Text8 and not straight into the grid; with no current item the list
// just closes.
void frm内部凭证换税控发票处理::List2_Click() {
  if (QListWidgetItem* i = List2->currentItem()) Text8->setText(i->text());
  List2->hide();
}

// Takes a free number for the current row. A refused duplicate returns before anything is changed
// and leaves the list open for another choice.
void frm内部凭证换税控发票处理::List3_Click() {
  QListWidgetItem* item = List3->currentItem();
  const int r = MSFlexGrid2->Row();
  if (!item || r < 1) return;
  for (int i = 1; i < MSFlexGrid2->Rows(); ++i) {
    if (i == r) continue;
    // A number is taken only if the book matches too: the same 票据编号 under two different books is
    // no duplicate.
    if (MSFlexGrid2->TextMatrix(r, 8) == MSFlexGrid2->TextMatrix(i, 8) && item->text() == MSFlexGrid2->TextMatrix(i, 9)) {
      MsgBox(MSFlexGrid2->TextMatrix(r, 8) + " 票据编号：" + item->text() + "已经选择，不能重复选择", vbOKOnly);
      return;
    }
  }
  Text8->setText(item->text());
  List3->hide();
  // 负票处理 reads this cell as 票据ID when the red invoice is chosen by hand.
  MSFlexGrid2->setTextMatrix(r, 10, item->data(Qt::UserRole).toString());
}

// ---- the tax-control window ---------------------------------------------------------------------

开票人信息 frm内部凭证换税控发票处理::开票人() const {
  // Built from the window's present state at each call. The payment method is the one
  // TreeView1_NodeClick loaded last, not one kept for each listed receipt.
  return {当前部门编号, 当前姓名, 原票据收款方式, DTPicker3->date(), Check1->isChecked()};
}

// Prepares what red and new invoices have in common; the caller still fills in the buyer, the
// lines, the totals and the kind of issue. Gives nullptr when the registry has no window of this
// type under the name, and callers then stop.
frm百旺增值税发票打印* frm内部凭证换税控发票处理::税控窗口() {
  auto* w = dynamic_cast<frm百旺增值税发票打印*>(windowRegistry().get(k百旺增值税发票打印窗口));
  if (!w) return nullptr;
  // The fields below are filled before the window is shown, so its Form_Load has to run first, and
  // only once for a loaded window.
  if (!w->isLoaded()) {
    w->markLoaded();
    w->Form_Load();
  }
  w->Text1[0]->setText(后段(Combo2->currentText()));
  w->Text1_Tag[0] = 前段(Combo2->currentText());
  w->Text1[3]->setText(DTPicker3->date().toString("yyyy-MM-dd"));
  w->Text1[4]->setText(当前姓名);
  w->Text1[5]->clear();
  w->Text1[6]->setText(当前姓名);
  w->MSFlexGrid3_Tag = 前段(Combo6->currentText());
  FlexGrid* g = w->MSFlexGrid2;
  // The window is used again for every invoice of a run, so the previous one's lines are wiped.
  // Row 0, the headings, stays.
  for (int r = 1; r < g->Rows(); ++r)
    for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(r, c, {});
  w->Tag = "内换票处理";
  return w;
}

namespace {

// The net unit price as the tax-control window's grid takes it: six
// decimals (a red line keeps its replaced line's finer price on record).
QString 六位单价(const QString& price) {
  // A price that cannot be parsed is passed on as it stands instead of being turned into zero.
  const std::optional<__int128> v = decimal::parse(price, 6);
  return v ? decimal::text(*v, 6) : price;
}

// The lines and the total row (the given totals without tax and of tax) of
// an invoice in the tax-control window's grid.
bool 填写发票行(FlexGrid* g, const std::vector<新票行>& lines, const Money& net, const Money& tax) {
  // The total row is row 6 or, with more lines, the row after the last one: 3 lines put it in row
  // 6, 7 lines in row 8. If the grid has no such row, false is returned before a cell is written.
  const int totalRow = std::max(6, int(lines.size()) + 1);
  if (totalRow >= g->Rows()) return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const 新票行& l = lines[i];
    g->setRowTexts(int(i) + 1, {l.项目, 规格型号处理(l.摘要), l.单位, l.数量为空 ? QString() : l.数量.toPlainString(), 六位单价(l.不含税单价),
                                l.不含税金额.toString2(), l.税率.toString2(), l.税额.toString2(), l.SKDH});
  }
  g->setTextMatrix(totalRow, 0, "合计");
  g->setTextMatrix(totalRow, 5, net.toString2());
  g->setTextMatrix(totalRow, 7, tax.toString2());
  return true;
}

}  // namespace

QString frm内部凭证换税控发票处理::显示并取结果(frm百旺增值税发票打印* w) {
  // The result comes back through this property of Command5. It is emptied first, so that closing
  // the window without a result reads as a cancel and not as the previous invoice's result.
  Command5->setProperty("Tag", QString());
  // 显示税控窗口 is a replaceable way of showing the window; the registry's modal call is used when it
  // is not set.
  if (显示税控窗口) 显示税控窗口(w);
  else windowRegistry().show(w, OpenHow::Modal);
  QApplication::processEvents();
  return Command5->property("Tag").toString();
}

// ---- red invoices ---------------------------------------------------------------------------------

void frm内部凭证换税控发票处理::获取负票编号(int row) {
  if (row < 1 || row >= MSFlexGrid2->Rows()) return;
  负票编号请求 q;
  q.入库单编号 = MSFlexGrid2->TextMatrix(row, 8).trimmed();
  if (q.入库单编号.isEmpty()) {
    MsgBox("请选择票据簿");
    return;
  }
  q.原入库单编号 = MSFlexGrid2->TextMatrix(row, 1);
  q.原票据编号 = MSFlexGrid2->TextMatrix(row, 2);
  q.金额 = Money::parseOrZero(MSFlexGrid2->TextMatrix(row, 5));
  q.付款人 = Text7[0]->text();
  q.人 = 开票人();
  const 记录结果 done = exchange::获取负票编号(数据库连接, q);
  if (done.状态 != 记录状态::已记录) {
    MsgBox(done.消息, vbExclamation, kTitle);
    return;
  }
  MSFlexGrid2->setTextMatrix(row, 7, done.票据编号);
}

// Goes through the marked rows in order and returns true once each has a recorded red invoice.
// False stops the whole exchange, but red invoices already recorded stay, and the next run skips
// them. This makes it possible to repeat 换票确定 after a cancel or an error.
bool frm内部凭证换税控发票处理::负票处理(bool 不打印) {
  const int kind = Combo2->currentData().toInt();
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
    MSFlexGrid2->setRow(r);
    MSFlexGrid2->setCol(7);
    if (!已标记(r)) continue;
    const 票据键 k = 列表键(r);
    // A red invoice recorded by an earlier, stopped run is not issued again.
    if (已有负票(数据库连接, k.入库单编号, k.票据编号)) continue;
    // Nor is one issued by such a run but left unrecorded: it is recorded now.
    const auto pending = std::find_if(待记录负票.begin(), 待记录负票.end(), [&](const 负票记录& p) {
      return p.原票.入库单编号 == k.入库单编号 && p.原票.票据编号 == k.票据编号;
    });
    if (pending != 待记录负票.end()) {
      // The kept record is written as it was built when the invoice was issued, with the lines and
      // the issuer of that moment, not with the window's present state.
      const 记录结果 done = 记录负票(数据库连接, *pending);
      if (done.状态 != 记录状态::已记录) {
        MsgBox("负票【" + pending->入库单编号 + " " + pending->票据编号 + "】已开具，但负票记录仍没有保存！" + CRLF +
                   done.消息,
               vbExclamation, kTitle);
        return false;
      }
      // The entry goes only after it has been recorded, and pending must not be used after the
      // erase. The panel text is rebuilt from what is left.
      待记录负票.erase(pending);
      待记录负票提示();
      continue;
    }
    if (kind >= 2 && !不打印) {
      // A custom layout is no tax invoice: the red invoice a marked invoice
      // needs cannot be made with it, and without one it is not exchanged.
      MsgBox("票据【" + k.入库单编号 + " " + k.票据编号 + "】需要负票红冲，自定义格式票据不能开具负票！" + CRLF +
                 "请取消该票据的负票红冲标记，或选择增值税票据类型。",
             vbInformation, kTitle);
      return false;
    }
    // These checks apply with 不打印 as well; a kind of 2 or more gets past them only when the red
    // number was chosen by hand.
    if (kind < 2) {
      if (!Combo2->currentText().contains("增值税")) {
        MsgBox("负票打印，请选择增值税票据类型！", vbInformation, kTitle);
        return false;
      }
      if (Combo2->currentText().contains("专用发票")) {
        MsgBox("程序目前不支持增值税专用发票负票开具！", vbInformation, kTitle);
        return false;
      }
    }
    if (MsgBox("开始打印第【" + QString::number(r) + "张】负数票发票！" + CRLF + CRLF + "您确定打印负票吗？",
               vbQuestion | vbYesNo, kTitle) != vbYes)
      return false;
    // The lines are read again from the stored receipt, because the new invoice's merged lines no
    // longer match a single receipt.
    const std::vector<新票行> lines = 负票明细(读取票据明细(数据库连接, k.入库单编号, k.票据编号).行, 收费项目税控数组);
    负票记录 rec{k, {}, {}, 0, 开票人(), lines};
    bool issued = false;
    // With 不打印 the red invoice already exists, so its book, number and ID come from columns 8 to
    // 10 and no window is opened. issued stays false, which decides how a failed recording is
    // handled below.
    if (不打印) {
      rec.入库单编号 = MSFlexGrid2->TextMatrix(r, 8);
      rec.票据编号 = MSFlexGrid2->TextMatrix(r, 9);
      rec.票据ID = MSFlexGrid2->TextMatrix(r, 10).toLongLong();  // 0 (typed): found by book and number
    } else {
      frm百旺增值税发票打印* w = 税控窗口();
      if (!w) return false;
      w->Text1[7]->clear();
      w->Text1[9]->setText("负数票开具");
      // Names the replaced invoice as book|number, the only place where the window is told which
      // one is reversed.
      w->Text1_Tag[9] = k.入库单编号 + "|" + k.票据编号;
      const QString buyer[4] = {k.付款人, k.税号, k.地址, k.账号};
      for (int i = 0; i < 4; ++i) w->MSFlexGrid1->setTextMatrix(i, 2, buyer[i]);
      // The totals are the replaced invoice's own, as the list shows them.
      const Money amount = Money::parseOrZero(MSFlexGrid2->TextMatrix(r, 5)), tax = Money::parseOrZero(MSFlexGrid2->TextMatrix(r, 6));
      // For an invoice of 106.00 with 6.00 tax, the total row gets -100.00 and -6.00, and Text1[8]
      // below gets -106.00.
      if (!填写发票行(w->MSFlexGrid2, lines, -(amount - tax), -tax)) {
        MsgBox("增值税发票最多只能打印【7】行商品项目！", vbInformation, kTitle);
        return false;
      }
      w->Text1[8]->setText((-amount).toString2());
      // The result is a comma-separated text: book, number, ID and a status. value() gives an
      // empty string for a missing part, so an empty result is caught as a cancel and a short one
      // cannot go out of range.
      const QStringList result = 显示并取结果(w).split(',');
      if (result.value(0).isEmpty()) {
        MsgBox("您取消了负票打印操作！", vbInformation, kTitle);
        return false;
      }
      if (result.value(3) == "发票作废") {
        MsgBox("本次负票打印失败，请重新做【换票确定】操作！", vbExclamation, kTitle);
        return false;
      }
      rec.入库单编号 = result.value(0);
      rec.票据编号 = result.value(1);
      rec.票据ID = result.value(2).toLongLong();
      // From here on a tax invoice exists, and a failed recording must not lead to a second one.
      issued = true;
    }
    const 记录结果 done = 记录负票(数据库连接, rec);
    if (done.状态 != 记录状态::已记录) {
      if (issued) {
        // Kept, so the next confirmation records it instead of issuing another.
        待记录负票.push_back(rec);
        待记录负票提示();
        MsgBox("负票【" + rec.入库单编号 + " " + rec.票据编号 + "】已开具，但负票记录没有保存！" + CRLF + done.消息 +
                   CRLF + "再次【换票确定】时将先记录该负票，不会重复开具。",
               vbExclamation, kTitle);
      } else {
        MsgBox(done.消息, vbInformation, kTitle);
      }
      return false;
    }
  }
  return true;
}

// Files a number for a book and puts it into Text3 and Text3_Tag, from which Command5_Click later
// takes the new receipt's number and ID.
bool frm内部凭证换税控发票处理::无管理收据编号获取(const QString& 入库单编号) {
  const 记录结果 done = 登记无管理收据编号(数据库连接, 入库单编号);
  if (done.状态 != 记录状态::已记录) {
    MsgBox(done.消息, vbOKOnly);
    return false;
  }
  Text3->setText(done.票据编号);
  Text3_Tag = QString::number(done.ID);
  return true;
}

// Shows the issued but unrecorded red invoices in panel 6; call it after each change of 待记录负票. An
// empty list clears the panel.
void frm内部凭证换税控发票处理::待记录负票提示() {
  QStringList numbers;
  for (const 负票记录& r : 待记录负票) numbers << r.入库单编号 + " " + r.票据编号;
  setPanelText(6, numbers.isEmpty() ? QString() : "已开具未记录的负票：" + numbers.join("，"));
}

// ---- 换票确定 -----------------------------------------------------------------------------------

void frm内部凭证换税控发票处理::Command5_Click() {
  if (MSFlexGrid2->Rows() <= 1) return;
  // The count includes the heading row: 5 lines make 6 rows and pass, 6 lines make 7 and are
  // refused.
  if (MSFlexGrid3->Rows() > 6 && Combo2->currentText().contains("增值税")) {
    MsgBox(QString("增值税发票最多只能打印５行开票项目！") + CRLF + "请重新设置换票票据项目！", vbInformation, kTitle);
    return;
  }
  if (MsgBox("确认要对列表中的票据换成一张票据？", vbYesNo) != vbYes) return;
  const bool 不打印 = Check1->isChecked();
  if (不打印) {
    if (Text3->text().trimmed().isEmpty()) {
      MsgBox("请输入新发票的编号", vbOKOnly);
      return;
    }
  } else if (MsgBox("请确认增票打印是否已经准备好，一旦开始打印增票，其进程无法中止的。" + CRLF + CRLF + "是否继续？",
                    vbYesNo) != vbYes) {
    return;
  }
  if (MSFlexGrid2->Rows() <= 1) return;
  const QString special = "目前不支持增值税专用发票换票功能！" + CRLF + "请选择增值税普通发票！";
  const int kind = Combo2->currentData().toInt();
  if (不打印) {
    if (Combo2->currentText().contains("专用发票")) {
      MsgBox(special, vbInformation, kTitle);
      return;
    }
    // With hand-picked numbers, every marked row must have its red number before anything is
    // recorded. The first row without one is selected and its book list opened.
    for (int i = 1; i < MSFlexGrid2->Rows(); ++i) {
      if (!已标记(i)) continue;
      if (MSFlexGrid2->TextMatrix(i, 9).isEmpty()) {
        MsgBox("请输入对应的退票负票代码及负票号码！", vbInformation, "系统 提示");
        MSFlexGrid2->setRow(i);
        MSFlexGrid2->setCol(8);
        MSFlexGrid2_Click();
        return;
      }
      // The red invoice and the new one cannot be the same document; book and number must both
      // match for this to stop the exchange.
      if (MSFlexGrid2->TextMatrix(i, 9) == Text3->text() && MSFlexGrid2->TextMatrix(i, 8) == Combo3->currentText()) {
        MsgBox("您所选择的负票与新票据的编号一致，请核对！", vbOKOnly);
        return;
      }
    }
  } else if (kind < 2 && Combo2->currentText().contains("专用发票")) {
    MsgBox(special, vbInformation, kTitle);
    return;
  }

  // Every listed receipt must still be open before anything is issued.
  std::vector<换票原票> originals;
  std::vector<票据键> keys;
  // Both vectors follow the order of the list: keys for the check, originals with the red mark for
  // the record.
  for (int i = 1; i < MSFlexGrid2->Rows(); ++i) {
    originals.push_back({列表键(i), 已标记(i)});
    keys.push_back(originals.back().键);
  }
  try {
    const QString why = 换票预检(数据库连接, keys);
    if (!why.isEmpty()) {
      MsgBox(why, vbExclamation, kTitle);
      return;
    }
    bool anyMarked = false;
    for (const 换票原票& o : originals) anyMarked = anyMarked || o.红冲;
    // A format without stock has its number filed before the red invoices.
    if (不打印 && kind == 2 && !无管理收据编号获取(Combo3->currentText())) return;
    // The red invoices come first: if one is cancelled or fails, no new invoice has been started.
    if (!负票处理(不打印)) return;

    换票记录 rec;
    rec.人 = 开票人();
    rec.付款人 = Text7[0]->text();
    rec.税号 = Text7[1]->text();
    rec.地址 = Text7[2]->text();
    rec.账号 = Text7[3]->text();
    // The lines come from 新票明细, not from the texts in MSFlexGrid3, so the record does not depend
    // on how the grid rounds them.
    rec.行 = 新票明细;
    rec.原票 = originals;
    bool issued = false;
    if (!不打印 && kind >= 2) {
      // The receipt printer reads the layout, the payer and the lines from
      // this window, records the receipt and prints it.
      ChildWindow* printer = windowRegistry().get(k自定义票据打印窗口);
      if (!printer) return;
      // 类型代号表 is indexed like Combo1, one place further than Combo2: index 0 of Combo2 belongs to
      // entry 1. The size check below keeps a longer Combo2 from reading past the table.
      const size_t at = size_t(Combo2->currentIndex() + 1);
      printer->setProperty("格式部门", 当前部门编号);
      printer->setProperty("票据过滤", kind == 3 && at < 类型代号表.size()
                                            ? 类型代号表[at] + " " + Combo2->currentText()
                                            : QString());
      printer->Tag = "内换票处理";
      // Same hand-over as in 显示并取结果: emptied before the window is shown, read after it closes.
      Command5->setProperty("Tag", QString());
      if (显示票据打印窗口) 显示票据打印窗口(printer);
      else windowRegistry().show(printer, OpenHow::Modal);
      QApplication::processEvents();
      const QStringList result = Command5->property("Tag").toString().split(',');
      if (result.value(0).isEmpty()) {
        MsgBox("您取消了本次换票票据的打印！", vbInformation, kTitle);
        return;
      }
      // 来源 tells 记录换票 how the new number came about, here that the printer window has already
      // recorded the receipt.
      rec.来源 = 新票来源::已打印;
      rec.入库单编号 = result.value(0);
      rec.票据编号 = result.value(1);
      issued = true;
    } else if (!不打印) {
      MsgBox(anyMarked ? "继续打印新换票的增值税发票！" : "开始打印新换票的增值税发票！", vbInformation, kTitle);
      frm百旺增值税发票打印* w = 税控窗口();
      if (!w) return;
      w->Text1[7]->setText(Text7[4]->text());
      w->Text1[9]->setText("正数票开具");
      // The window may still carry the book|number of a red invoice from 负票处理; a new invoice
      // reverses nothing.
      w->Text1_Tag[9].clear();
      for (int i = 0; i < 4; ++i) w->MSFlexGrid1->setTextMatrix(i, 2, Text7[size_t(i)]->text());
      填写发票行(w->MSFlexGrid2, 新票明细, Money::parseOrZero(Text7[7]->text()), Money::parseOrZero(Text7[6]->text()));
      w->Text1[8]->setText(Money::parseOrZero(Text7[5]->text()).toString2());
      const QStringList result = 显示并取结果(w).split(',');
      if (result.value(0).isEmpty()) {
        MsgBox("您取消了本次换票票据的打印！", vbInformation, kTitle);
        return;
      }
      if (result.value(3) == "发票作废") {
        MsgBox("本次新换票据打印失败，请重新做【换票确定】操作！", vbExclamation, kTitle);
        return;
      }
      rec.来源 = 新票来源::税控开具;
      rec.入库单编号 = result.value(0);
      rec.票据编号 = result.value(1);
      rec.票据ID = result.value(2).toLongLong();
      issued = true;
    } else {
      rec.来源 = 新票来源::选定号码;
      rec.入库单编号 = Combo3->currentText();
      rec.票据编号 = Text3->text();
      // A tag that is empty or not a number gives 0.
      rec.票据ID = Text3_Tag.toLongLong();
    }
    WaitCursor wait;
    const 记录结果 done = 记录换票(数据库连接, rec);
    if (done.状态 != 记录状态::已记录) {
      // An invoice already issued or printed cannot be taken back by this window, so the user is
      // given its number; a number only chosen by hand gets the plain message.
      if (issued)
        MsgBox((rec.来源 == 新票来源::已打印 ? "票据【" + rec.入库单编号 + " " + rec.票据编号 + "】已打印"
                                           : "增值税发票【" + rec.票据编号 + "】已开具") +
                   "，但换票记录没有保存！" + CRLF + done.消息 + CRLF +
                   "请记下发票号码并与系统管理员联系！",
               vbExclamation, kTitle);
      else
        MsgBox(done.消息, vbInformation, kTitle);
      return;
    }
  } catch (const DbError& e) {
    MsgBox(e.description(), vbOKOnly);
    return;
  }
  // Reached only after the exchange is recorded. Every return above keeps the list and the new
  // invoice's data, so the user can try again.
  隐藏编辑框();
  MSFlexGrid2->setRows(1);
  清空新票据信息();
  清空原票据信息();
  if (!Combo3->currentText().isEmpty()) Combo3_Click();
  Command2->setEnabled(false);
  Command4->setEnabled(false);
  Command5->setEnabled(false);
  // Cleared last, so that Text3 ends up empty whatever Combo3_Click has put there.
  Text3->clear();
}
