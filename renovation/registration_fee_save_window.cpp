// The fee save of the registration window: the new lines are checked, the
// ticked ones handed to invoice printing sheet by sheet, and then all of
// them stored with their receipts in one go.
#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>

#include "common/session.h"
#include "renovation/fee_save.h"
#include "renovation/registration_window.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"

using namespace renovation;

namespace {
// The invoice sheet of ordinary (not tax-control) receipts.
const QString kInvoiceSheet = QStringLiteral("frm票据打印");
// A number for the invoice sheet: as plain text, without a fixed number of
// decimals ("12.50" goes as 12.5, "3000.00" as 3000); a cell that is no
// number goes as it stands.
QString 数值文本(const QString& cell) {
  bool ok = true;
  const std::optional<Money> m = 读数(cell, &ok);
  return m ? m->toPlainString() : cell;
}
}  // namespace

void frm装修登记::buildFeeSave() {
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  offered_ << Command9;
}

void frm装修登记::添加票据信息(int row) {
  if (row < 1) return;
  if (票据信息表.size() <= size_t(row)) 票据信息表.resize(size_t(row) + 1);
  FlexGrid* g = MSFlexGrid1;
  票据信息 r;
  r.税控 = size_t(row) < 行税控.size() && 行税控[size_t(row)];
  r.票据类型 = g->TextMatrix(row, 6);
  r.项目 = g->TextMatrix(row, 1);
  r.收费项目代号 = size_t(row) < 行项目代号.size() ? 行项目代号[size_t(row)] : QString();
  r.单价 = g->TextMatrix(row, 4);
  r.数量 = g->TextMatrix(row, 3);
  r.金额 = g->TextMatrix(row, 5);
  r.行号 = row;
  票据信息表[size_t(row)] = r;
}

// Prints the lines of one group on sheets of three; each sheet's receipt
// goes into its lines. False when a sheet brings no usable result.
bool frm装修登记::打印票据组(const std::vector<int>& rows) {
  for (size_t first = 0; first < rows.size(); first += 3) {
    ChildWindow* sheet = windowRegistry().get(kInvoiceSheet);
    if (!sheet) {
      MsgBox("没有可用的票据打印窗口，收费数据没有保存");
      return false;
    }
    sheet->Tag = "装修登记";
    auto box = [sheet](int n) { return sheet->findChild<QLineEdit*>(QString("Text%1").arg(n)); };
    if (QLineEdit* payer = box(15)) payer->setText(Text1[5]->text());
    for (int line = 0; line < 3; ++line) {
      const bool filled = first + size_t(line) < rows.size();
      const std::optional<票据信息>& r =
          filled ? 票据信息表[size_t(rows[first + size_t(line)])] : std::optional<票据信息>();
      const QString texts[4] = {r ? r->项目 : QString(), r ? 数值文本(r->单价) : QString(),
                                r ? 数值文本(r->数量) : QString(), r ? 数值文本(r->金额) : QString()};
      for (int c = 0; c < 4; ++c)
        if (QLineEdit* t = box(1 + line * 4 + c)) {
          t->setText(texts[c]);
          if (c == 0) t->setProperty("Tag", r ? r->收费项目代号 : QString());
        }
    }
    Command9->setProperty("Tag", QString());
    windowRegistry().show(sheet, OpenHow::Modal);
    // The closed sheet goes now, so the next one starts afresh.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString result = Command9->property("Tag").toString();
    if (result.isEmpty()) return false;  // closed without printing
    const QStringList parts = result.split(',');
    bool idOk = false;
    const qint64 receiptId = parts.size() == 3 ? parts[2].trimmed().toLongLong(&idOk) : 0;
    if (!idOk || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty()) {
      MsgBox("票据打印返回的结果无法识别：" + result + "，收费数据没有保存");
      return false;
    }
    for (size_t i = first; i < rows.size() && i < first + 3; ++i) {
      MSFlexGrid1->setTextMatrix(rows[i], 8, parts[0].trimmed());
      MSFlexGrid1->setTextMatrix(rows[i], 9, parts[1].trimmed());
      if (size_t(rows[i]) < 行票据ID.size()) 行票据ID[size_t(rows[i])] = receiptId;
    }
  }
  return true;
}

void frm装修登记::Command9_Click() {
  FlexGrid* g = MSFlexGrid1;
  票据信息表.clear();
  隐藏编辑();
  const int last = g->Rows() - 1;
  const bool lastEmpty = last >= 1 && g->TextMatrix(last, 1).isEmpty() && g->TextMatrix(last, 5).isEmpty();
  const int end = g->Rows() - (lastEmpty ? 2 : 1);  // the last line taken
  for (int row = 1; row <= end; ++row) {
    if (g->TextMatrix(row, 5).isEmpty() || g->TextMatrix(row, 1).isEmpty()) {
      MsgBox("第" + QString::number(row) + "行数据不完整，请核对");
      g->setRow(row);
      g->setCol(1);
      MSFlexGrid1_Click();
      return;
    }
  }
  std::vector<int> fresh;
  for (int row = 1; row <= end; ++row) {
    const int pic = 勾选图(g, row, 7);
    if (pic == 3 || pic == 4) continue;
    if (!g->TextMatrix(row, 11).isEmpty()) continue;
    fresh.push_back(row);
    if (pic == 2) {
      添加票据信息(row);
    } else if (g->TextMatrix(row, 9).isEmpty()) {
      MsgBox("请输入票据编号");
      g->setRow(row);
      g->setCol(7);
      return;
    }
  }
  if (fresh.empty()) return;
  收费单据 doc;
  doc.登记ID = 当前登记ID();
  doc.登记日期 = QDate::fromString(Text1[0]->text(), "yyyy-MM-dd");
  doc.付款人 = Text1[2]->text();
  doc.经办人 = 当前姓名;
  doc.部门编号 = 当前部门编号;
  std::vector<收费录入行> lines;
  for (int row : fresh) {
    收费录入行 l;
    l.行号 = row;
    l.收费项目 = g->TextMatrix(row, 1);
    l.科目编号 = g->TextMatrix(row, 2);
    l.数量 = g->TextMatrix(row, 3);
    l.单价 = g->TextMatrix(row, 4);
    l.金额 = g->TextMatrix(row, 5);
    l.票据类型 = g->TextMatrix(row, 6);
    l.打印 = 勾选图(g, row, 7) == 2;
    l.入库单编号 = g->TextMatrix(row, 8);
    l.票据编号 = g->TextMatrix(row, 9);
    l.收费项目代号 = size_t(row) < 行项目代号.size() ? 行项目代号[size_t(row)] : QString();
    lines.push_back(l);
  }
  if (doc.登记ID == 0) {
    MsgBox("请先选择或登记一个装修登记，再保存收费数据");
    return;
  }
  for (const 收费录入行& l : lines)
    if (const QString why = 检查收费行(l, !l.打印); !why.isEmpty()) {
      MsgBox(why);
      g->setRow(l.行号);
      g->setCol(7);
      return;
    }

  // The ticked lines by group: tax-control ones first, then each receipt type.
  std::vector<int> taxControl;
  std::vector<std::pair<QString, std::vector<int>>> groups;
  for (const auto& r : 票据信息表) {
    if (!r) continue;
    if (r->税控) {
      taxControl.push_back(r->行号);
      continue;
    }
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& gr) { return gr.first == r->票据类型; });
    if (it == groups.end()) groups.push_back({r->票据类型, {r->行号}});
    else it->second.push_back(r->行号);
  }
  if (!taxControl.empty()) {
    // No tax-control invoice window is bound here: refused before any sheet.
    MsgBox("第" + QString::number(taxControl.front()) +
           "行是税控票据，本窗口不能开具税控发票，请改用纸质票据或取消打印勾选。收费数据没有保存");
    return;
  }
  for (const auto& [type, rows] : groups)
    if (!打印票据组(rows)) return;

  for (收费录入行& l : lines) {  // printing filled in the receipts of ticked lines
    l.入库单编号 = g->TextMatrix(l.行号, 8);
    l.票据编号 = g->TextMatrix(l.行号, 9);
  }
  收费保存结果 saved;
  {
    WaitCursor busy;
    saved = 保存收费行(数据库连接, doc, lines);
  }
  if (!saved.已保存()) {
    MsgBox(saved.拒绝);
    if (saved.拒绝行 > 0) {
      g->setRow(saved.拒绝行);
      g->setCol(7);
    }
    return;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const int row = lines[i].行号;
    g->setCellPicture(row, 7, Image[lines[i].打印 ? 3 : 4]);
    g->setCellPictureAlignment(row, 7,
                               lines[i].打印 ? FlexGrid::flexAlignCenterTop : FlexGrid::flexAlignCenterCenter);
    g->setTextMatrix(row, 11, QString::number(saved.ID[i]));
  }
  // The current cell ends on the last line the save went through.
  g->setRow(end);
  g->setCol(7);
}
