// The recording half of the front desk: receipt lines built from ticked
// rows with their VAT, the receipt type, book and number, the confirmation
// "收款确定" and scan-to-pay.
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "collection/front_desk_window.h"
#include "collection/receipt_lines.h"
#include "collection/scan_to_pay.h"
#include "common/grid_procedures.h"
#include "common/month_closing_check.h"
#include "common/session.h"
#include "toolkit/net/senders.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/enter_moves_focus.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {

// Receipt-line columns.
enum { 项目 = 0, 摘要 = 1, 单位 = 2, 数量 = 3, 单价 = 4, 金额 = 5, 税率 = 6, 税额 = 7, 合并数 = 8, 对应科目 = 9,
       项目代号 = 10, 应税科目 = 11, 税控编码 = 12, 税控名称 = 13, 不含税单价 = 14, 不含税金额 = 15, 特定约束 = 16 };

Money cellMoney(FlexGrid* g, int r, int c) { return Money::parseOrZero(g->TextMatrix(r, c).trimmed()); }
std::optional<Money> cellMoneyOrNone(FlexGrid* g, int r, int c) {
  const QString t = g->TextMatrix(r, c).trimmed();
  if (t.isEmpty()) return std::nullopt;
  return Money::parseOrZero(t);
}

}  // namespace

// The scan-to-pay cover lies over the whole window (nothing under it takes a
// click while a code is scanned), with its box in the middle.
QFrame* Frm前台收款处理::buildScanPanel() {
  auto* p = new QFrame(body());
  p->setObjectName("Picture7");
  p->hide();
  auto* centre = new QGridLayout(p);
  auto* box = new QFrame(p);
  box->setObjectName("Picture9");
  box->setFrameStyle(QFrame::Panel | QFrame::Raised);
  box->setAutoFillBackground(true);
  centre->addWidget(box, 0, 0, Qt::AlignCenter);
  auto* v = new QVBoxLayout(box);
  auto* g = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    Text12[size_t(i)] = new QLineEdit(box);
    Text12[size_t(i)]->setObjectName(QString("Text12(%1)").arg(i));
  }
  Text12[0]->setMinimumWidth(240);
  // The service's reply is shown here; the cashier does not type in it.
  Text12[2]->setEnabled(false);
  Text12[2]->hide();
  g->addWidget(named<QLabel>(box, "Label1(28)", "条码"), 0, 0);
  g->addWidget(Text12[0], 0, 1);
  g->addWidget(named<QLabel>(box, "Label1(30)", "金额"), 1, 0);
  g->addWidget(Text12[1], 1, 1);
  g->addWidget(Text12[2], 2, 0, 1, 2);
  v->addLayout(g);
  v->addWidget(named<QLabel>(box, "Label1(31)", "扫码前请把光标置于条码框内"));
  Command19 = new QPushButton("取消", box);
  Command19->setObjectName("Command19");
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  h->addWidget(Command19);
  v->addLayout(h);
  return p;
}

void Frm前台收款处理::connectCollection() {
  // Picking the entry already chosen runs the list's handling again: it
  // enables 收款确定 again after an e-invoice, for one.
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  onComboClick(Combo5, this, [this] { Combo5_Click(); });
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  on(Check6, &QCheckBox::toggled, this, [this](bool) { Check6_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command16, &QPushButton::clicked, this, [this](bool) { Command16_Click(); });
  on(Command17, &QPushButton::clicked, this, [this](bool) { Command17_Click(); });
  on(Command22, &QPushButton::clicked, this, [this](bool) { Command22_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  onComboClick(Combo11, this, [this] { Combo11_Click(); });
  for (int i : {0, 1})
    on(Option2[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Option2_Click(i);
    });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command19, &QPushButton::clicked, this, [this](bool) { Command19_Click(); });
  on(Command15[0], &QPushButton::clicked, this, [this](bool) { Command15_Click(0); });
  on(Command15[1], &QPushButton::clicked, this, [this](bool) { Command15_Click(1); });
  onEnter(Text12[0], [this] { 提交扫码支付(Text12[0]->text()); });
}

// ---- charge items ------------------------------------------------------------------

void Frm前台收款处理::加载收费项目税控信息() {
  收费项目税控数组.assign(1, 收费项目税控信息{});
  const QString office = 选定管理处();
  if (office.isEmpty()) return;
  const std::vector<收费项目税控信息> items = 收费项目税控列表(数据库连接, office);
  if (!items.empty()) 收费项目税控数组 = items;
  // Categories take picture 8 of the window's list, items picture 7.
  auto fill = [](QTreeWidget* tree, const std::vector<收费项目税控信息>& list, bool onlyShown) {
    tree->clear();
    QTreeWidgetItem* category = nullptr;
    QString previous;
    bool first = true;
    for (size_t n = 0; n < list.size(); ++n) {
      const 收费项目税控信息& e = list[n];
      if (e.DH.isEmpty() || (onlyShown && !e.显示)) continue;
      if (first || e.收费类别 != previous) {
        category = new QTreeWidgetItem(tree);
        category->setText(0, e.收费类别);
        category->setIcon(0, 节点图片(8));
        category->setData(0, Qt::UserRole, "L" + e.收费类别);
        previous = e.收费类别;
        first = false;
      }
      auto* item = new QTreeWidgetItem(category);
      item->setText(0, e.XM);
      item->setIcon(0, 节点图片(7));
      item->setData(0, Qt::UserRole, "X" + e.DH);
      item->setData(0, Qt::UserRole + 1, qint64(n));
    }
  };
  fill(TreeView5, 收费项目税控数组, false);
  fill(TreeView3, 收费项目税控数组, true);
}

Money Frm前台收款处理::查找当前税率(const QString& DH) {
  // An item the list does not hold has rate 0 and leaves the tax codes of
  // the item looked up before.
  const auto found = std::find_if(收费项目税控数组.begin(), 收费项目税控数组.end(),
                                  [&DH](const 收费项目税控信息& e) { return e.DH == DH; });
  if (found == 收费项目税控数组.end()) {
    当前税率 = Money();
    return 当前税率;
  }
  const 收费项目税控信息& e = *found;
  当前应税科目 = e.应税科目;
  当前税控商品编码 = e.税控商品编码;
  当前税控项目名称 = e.税控项目名称;
  当前对应科目 = e.对应科目;
  当前增值税特殊管理 = e.增值税特殊管理;
  当前特定约束类型代码 = e.特定约束类型代码;
  当前零税率标识 = e.零税率标识;
  当前税率 = 税率分数(e.税率);
  return 当前税率;
}

// ---- receipt lines -----------------------------------------------------------------

namespace {

// The tax, net unit price and net amount of a line from its amount and 单价
// (an untick of a per-price line leaves its net unit price).
void setLineTax(FlexGrid* g, int line, const Money& rate, bool netPrice = true) {
  const Money amount = cellMoney(g, line, 金额);
  const Money vat = 含税额(amount, rate);
  g->setTextMatrix(line, 税额, vat.toString2());
  if (netPrice) g->setTextMatrix(line, 不含税单价, 不含税单价文本(cellMoney(g, line, 单价), rate));
  g->setTextMatrix(line, 不含税金额, (amount - vat).toString2());
}

// A ten-decimal text such as 不含税单价 rounded once to "0.00", half away
// from zero (through four decimals it could round twice: 1.2349996 gives
// 1.23, not 1.24).
QString 十位小数取两位(const QString& text) {
  const QString t = text.trimmed();
  const bool negative = t.startsWith('-');
  const QString digits = negative ? t.mid(1) : t;
  const int point = digits.indexOf('.');
  const QString whole = point < 0 ? digits : digits.left(point);
  const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
  if (fraction.size() <= 4) return Money::parseOrZero(t).toString2();
  const Money truncated = Money::parseOrZero(whole + "." + fraction.left(2));
  const bool up = fraction.at(2) >= '5';
  const Money cent = Money::parseOrZero("0.01");
  const Money magnitude = up ? truncated + cent : truncated;
  return (negative ? -magnitude : magnitude).toString2();
}

}  // namespace

int Frm前台收款处理::确定对应Row(const QString& XM, const QString& DJ, bool 合并) const {
  FlexGrid* g = MSFlexGrid2;
  for (int k = 1; k < g->Rows(); ++k)
    if (g->TextMatrix(k, 项目) == XM && (合并 || cellMoney(g, k, 单价) == Money::parseOrZero(DJ))) return k;
  return 0;
}

// A new built line at the bottom with the item's codes and tax settings.
int Frm前台收款处理::新开票行(int row) {
  FlexGrid* g = MSFlexGrid2;
  const int line = g->Rows();
  g->setRows(line + 1);
  g->setRow(line);
  g->setTextMatrix(line, 项目, MSFlexGrid1->TextMatrix(row, 2));
  g->setTextMatrix(line, 摘要, MSFlexGrid1->TextMatrix(row, 3));
  g->setTextMatrix(line, 数量, "1");
  g->setTextMatrix(line, 税率, 当前税率.toString2());
  g->setTextMatrix(line, 对应科目, MSFlexGrid1->TextMatrix(row, 5));
  g->setTextMatrix(line, 项目代号, MSFlexGrid1->TextMatrix(row, 9));
  g->setTextMatrix(line, 应税科目, 当前应税科目);
  g->setTextMatrix(line, 税控编码, 当前税控商品编码);
  g->setTextMatrix(line, 税控名称, 当前税控项目名称);
  g->setTextMatrix(line, 特定约束, 当前特定约束类型代码);
  g->setCellBackColor(line, 合并数, QColor(255, 0, 0));
  g->setRowData(line, 1);
  return line;
}

// The line that carries a receivable row: the first line of its item (and,
// unless merged, of its amount as 单价).
int Frm前台收款处理::所在开票行(int row, bool merged) const {
  FlexGrid* g = MSFlexGrid2;
  const QString item = MSFlexGrid1->TextMatrix(row, 2);
  const Money amount = Money::parseOrZero(MSFlexGrid1->TextMatrix(row, 4));
  for (int k = 1; k < g->Rows(); ++k)
    if (g->TextMatrix(k, 项目) == item && (merged || cellMoney(g, k, 单价) == amount)) return k;
  return 0;
}

void Frm前台收款处理::删除开票行(int line) {
  if (MSFlexGrid2->Rows() <= 2)
    MSFlexGrid2->setRows(1);
  else
    MSFlexGrid2->RemoveItem(line);
}

bool Frm前台收款处理::按价开票行处理(int row, bool tick, int& 对应行) {
  发票最大行数 = 7;
  对应行 = 0;
  FlexGrid* g = MSFlexGrid2;
  const Money amount = Money::parseOrZero(MSFlexGrid1->TextMatrix(row, 4));
  int line = 所在开票行(row, false);
  if (line > 0 && tick) {
    g->setTextMatrix(line, 数量, QString::number(g->TextMatrix(line, 数量).toInt() + 1));
    if (cellMoney(g, line, 单价).isZero()) g->setTextMatrix(line, 单价, amount.toString2());
    g->setTextMatrix(line, 金额, (cellMoney(g, line, 金额) + amount).toString2());
    setLineTax(g, line, 当前税率);
    对应行 = line;
  } else if (line > 0) {
    const int n = g->TextMatrix(line, 数量).toInt() - 1;
    if (n <= 0) {
      删除开票行(line);
    } else {
      g->setTextMatrix(line, 数量, QString::number(n));
      if (g->TextMatrix(line, 单价).isEmpty()) g->setTextMatrix(line, 单价, amount.toString2());
      g->setTextMatrix(line, 金额, (cellMoney(g, line, 金额) - amount).toString2());
      setLineTax(g, line, 当前税率, false);
      对应行 = line;
    }
  } else if (tick) {
    if (g->Rows() > 发票最大行数) {
      MsgBox(QString("增值税发票最多只能打印【%1】行商品项目！").arg(发票最大行数), vbInformation, "系统提示");
      return false;
    }
    line = 新开票行(row);
    g->setTextMatrix(line, 单价, amount.toString2());
    g->setTextMatrix(line, 金额, MSFlexGrid1->TextMatrix(row, 4));
    setLineTax(g, line, 当前税率);
    对应行 = line;
  }
  // An untick whose row carries no line (ticked while no receipt was being
  // recorded) changes no line: the lines keep matching the ticked rows.
  合计开票行();
  return true;
}

bool Frm前台收款处理::合并开票行处理(int row, bool tick, int& 对应行) {
  发票最大行数 = 7;
  对应行 = 0;
  FlexGrid* g = MSFlexGrid2;
  const bool fixedValue = Check3 && Check3->isChecked();
  const Money amount = Money::parseOrZero(MSFlexGrid1->TextMatrix(row, 4));
  int line = 所在开票行(row, true);
  if (line > 0 && fixedValue) {
    const Money sum = cellMoney(g, line, 金额) + (tick ? amount : -amount);
    if (!tick && sum.isZero()) {
      删除开票行(line);
    } else {
      if (tick) g->setTextMatrix(line, 摘要, g->TextMatrix(line, 摘要) + "," + MSFlexGrid1->TextMatrix(row, 3));
      g->setTextMatrix(line, 数量, "1");
      g->setTextMatrix(line, 金额, sum.toString2());
      g->setTextMatrix(line, 单价, sum.toString2());
    }
  } else if (line > 0) {
    const int n = g->TextMatrix(line, 合并数).toInt() + (tick ? 1 : -1);
    if (n <= 0) {
      删除开票行(line);
    } else {
      const Money change = tick ? amount : -amount;
      g->setTextMatrix(line, 合并数, QString::number(n));
      if (tick) g->setTextMatrix(line, 数量, "1");
      g->setTextMatrix(line, 单价, (cellMoney(g, line, 单价) + change).toString2());
      g->setTextMatrix(line, 金额, (cellMoney(g, line, 金额) + change).toString2());
      setLineTax(g, line, 当前税率);
      对应行 = line;
    }
  } else if (tick) {
    if (g->Rows() > 发票最大行数) {
      MsgBox(QString("您所选发票只能输入【%1】行收费项目！").arg(发票最大行数), vbInformation, "系统提示");
      return false;
    }
    line = 新开票行(row);
    g->setTextMatrix(line, 单位, fixedValue ? "无" : "月");
    if (!fixedValue) g->setTextMatrix(line, 合并数, "1");
    g->setTextMatrix(line, 单价, MSFlexGrid1->TextMatrix(row, 4));
    g->setTextMatrix(line, 金额, amount.toString2());
    setLineTax(g, line, 当前税率);
    g->setTextMatrix(line, 不含税金额, 十位小数取两位(g->TextMatrix(line, 不含税单价)));
    if (!fixedValue) 对应行 = line;
  }
  合计开票行();
  return true;
}

QStringList Frm前台收款处理::勾选月份(const QString& item, const QString* amount) const {
  QStringList months;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (已勾选(r) && MSFlexGrid1->TextMatrix(r, 2).trimmed() == item &&
        (!amount || MSFlexGrid1->TextMatrix(r, 4) == *amount))
      months << MSFlexGrid1->TextMatrix(r, 3);
  return months;
}

void Frm前台收款处理::摘要处理(const QString& item, const QString& amount, int line) {
  MSFlexGrid2->setTextMatrix(line, 摘要, 行摘要(勾选月份(item, &amount)));
}

void Frm前台收款处理::项目摘要处理(const QString& item, const QString&, int line) {
  MSFlexGrid2->setTextMatrix(line, 摘要, 行摘要(勾选月份(item, nullptr)));
}

void Frm前台收款处理::合计开票行() {
  if (MSFlexGrid2->Rows() <= 1) {
    Text1[1]->setText("0");
    Text1[3]->setText("0");
    Text1[2]->setText("0.00");
    return;
  }
  Money total, vat;
  for (int k = 1; k < MSFlexGrid2->Rows(); ++k) {
    total += 前导数值(MSFlexGrid2->TextMatrix(k, 金额));
    vat += 前导数值(MSFlexGrid2->TextMatrix(k, 税额));
  }
  Text1[1]->setText(total.toString2());
  Text1[3]->setText(vat.toString2());
  Text1[2]->setText((total - vat).toString2());
}

// ---- receipt type, book and number ---------------------------------------------------

void Frm前台收款处理::Combo2_Click() {
  Command1->setEnabled(true);
  {
    QSignalBlocker b5(Combo5);
    Combo5->setCurrentIndex(-1);
    Combo5->clear();
  }
  Combo8->setCurrentIndex(-1);
  Combo8->clear();
  if (Combo2->currentIndex() < 0) return;
  if (Combo2->currentIndex() == Combo2->count() - 1) {
    Command16->setEnabled(false);
    Check6->setChecked(true);
    Check6->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Combo5, Combo8, Label1_18, Label1_19}) w->setEnabled(false);
    // No receipt: no other-charges receipt and no added lines either.
    Command4->setEnabled(false);
    Command2->setEnabled(false);
    票据行数 = 200;
    return;
  }
  Check6->setChecked(false);
  Check6->setEnabled(true);
  Command4->setEnabled(true);
  Command2->setEnabled(true);
  if (Combo2->currentData().toInt() == 1) {
    bool program = false;
    票据行数 = qint16(票据类型行数(数据库连接, Combo2->currentText().section(' ', 0, 0), 管理处部门代号, &program));
    if (!program) {
      Label1_25->setText("【注】未设置票据打印软件，只能用无需打印票据模式处理。");
      Label1_25->show();
    }
  } else {
    票据行数 = 200;
    Label1_25->setText("【注】自定义票据格式，将采用打印票据模式处理。");
    Label1_25->show();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Label1_18, Label1_19, Combo5, Combo8, Command7})
    w->setEnabled(false);
  Check3->setChecked(false);
  Check3->setEnabled(false);
}

void Frm前台收款处理::Check6_Click() {
  if (Check8->isChecked()) return;
  const bool record = Check6->isChecked();
  // A receipt to print: in the daily mode 收款确定 asks and prints it, so
  // 票据打印 itself is offered only for an other-charges receipt.
  Command16->setEnabled(!record && 其他收费模式());
  for (QWidget* w : std::initializer_list<QWidget*>{Label1_18, Label1_19, Combo5, Combo8, Command7})
    w->setEnabled(record);
  if (record) {
    Check3->setEnabled(true);
    DTPicker1->setEnabled(true);
    DTPicker2->setEnabled(true);
    if (Combo2->currentIndex() != Combo2->count() - 1) 加载票据簿();
  } else {
    Check3->setChecked(false);
    Check3->setEnabled(false);
    DTPicker1->setDate(Clock::today());
    DTPicker2->setDate(Clock::today());
    DTPicker1->setEnabled(false);
    DTPicker2->setEnabled(false);
  }
}

void Frm前台收款处理::加载票据簿() {
  if (Combo2->currentIndex() < 0) {
    MsgBox("请选择票据类型！", vbInformation, "系统提示");
    Combo2->setFocus();
    Check6->setChecked(false);
    return;
  }
  QSignalBlocker block(Combo5);
  Combo5->clear();
  const QString text = Combo2->currentText();
  if (Combo2->currentData().toInt() == 1 && text.contains(' '))
    for (const 列表项& b : 可用票据簿(数据库连接, 管理处部门代号, text.section(' ', 0, 0))) Combo5->addItem(b.文本);
  Combo5->setCurrentIndex(-1);
}

void Frm前台收款处理::Combo5_Click() { 加载可用票据号(); }

void Frm前台收款处理::加载可用票据号() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Read first: a failing read leaves the numbers offered as they were.
  std::vector<列表项> numbers;
  try {
    if (Combo5->currentIndex() >= 0)
      numbers = 可用票据号(数据库连接, Combo5->currentText().section(' ', 0, 0).trimmed());
  } catch (...) {
    const QString text = currentExceptionText();
    QApplication::restoreOverrideCursor();
    MsgBox(text, vbOKOnly);
    return;
  }
  Combo8->clear();
  for (const 列表项& n : numbers) Combo8->addItem(n.文本, n.数据);
  if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
  QApplication::restoreOverrideCursor();
}

void Frm前台收款处理::Combo1_Click() {
  const QString method = Combo1->currentText();
  const bool scan = 扫码支付类型(method) != 0 && !扫码支付接口地址.isEmpty();
  Command10->setEnabled(scan);
  Command1->setEnabled(!scan);
  if (!scan) Picture7->hide();
  if (其他收费模式()) Command1->setEnabled(false);
}

void Frm前台收款处理::Command15_Click(int index) {
  发票最大行数 = 7;
  FlexGrid* g = MSFlexGrid2;
  if (index == 0) {
    if (g->Rows() > 发票最大行数) {
      MsgBox(QString("税控发票只能输入：%1行数据！").arg(发票最大行数), vbInformation, "系统提示");
      return;
    }
    const int last = g->Rows() - 1;
    bool filled = last == 0;
    for (int c = 1; c < g->Cols() && !filled; ++c) filled = !g->TextMatrix(last, c).isEmpty();
    if (!filled) return;
    g->setRows(last + 2);
    g->setRow(last + 1);
    g->setCellBackColor(last + 1, 合并数, QColor(255, 0, 0));
    g->setRowData(last + 1, 0);
    g->setCol(0);
    MSFlexGrid2_Click();
    return;
  }
  const int row = g->Row();
  if (row <= 0 || row >= g->Rows()) return;
  if (MsgBox(QString("您确定要删除第 %1 数据吗？").arg(row), vbQuestion | vbYesNo, "系统提示") != vbYes) return;
  if (g->RowData(row) == 1) {
    MsgBox("日常收费项目，不能删除数据！", vbInformation, "系统提示");
    return;
  }
  g->RemoveItem(row);
  for (QWidget* c : std::initializer_list<QWidget*>{Text4, TreeView3, Command8}) c->hide();
  合计开票行();
}

// ---- confirmation ---------------------------------------------------------------------

// The office, dates, method and collector of a collection as the panel shows them.
void Frm前台收款处理::收款面板内容(收款记录* c) const {
  c->部门编号 = 管理处部门代号;
  c->收款日期 = DTPicker1->date();
  c->开票日期 = DTPicker2->date();
  c->收款方式 = Combo1->currentText();
  c->当前姓名 = 当前姓名;
  c->预开 = Check2->isChecked();
}

// The payer's particulars, drawer and payee as the receipt panel shows them.
void Frm前台收款处理::付款人面板内容(收款记录* c) const {
  c->付款人名称 = Text5[0]->text();
  c->税号 = Text5[1]->text();
  c->地址 = Text5[2]->text();
  c->账号 = Text5[3]->text();
  c->备注 = Text5[4]->text();
  // A staff list without an entry gives empty text, not NULL.
  const auto staff = [](const QComboBox* list) {
    const QString name = list->currentText();
    return name.isNull() ? QStringLiteral("") : name;
  };
  c->开票人 = staff(Combo6);
  c->收款人 = staff(Combo7);
}

bool Frm前台收款处理::收款记录内容(收款记录* c, bool leadingNumbers) {
  FlexGrid* lines = MSFlexGrid2;
  收款面板内容(c);
  if (Combo2->currentIndex() == Combo2->count() - 1) return 不记录票据信息Sql(c);
  c->入库单编号 = Combo5->currentText().section(' ', 0, 0).trimmed();
  c->票据编号 = Combo8->currentText();
  c->票据ID = Combo8->currentData().toLongLong();
  if (Option3[4]->isChecked()) {
    c->付款人 = 付款人种类::合同;
    c->付款人ID = Text2[10]->text();
  } else if (Option3[0]->isChecked()) {
    c->付款人 = 付款人种类::业户;
    c->付款人ID = Text2_Tag[0];
  } else if (Option3[1]->isChecked()) {
    c->付款人 = Text2_Tag[9] == "登记" ? 付款人种类::车位登记 : 付款人种类::车位产权;
    c->付款人ID = Text2_Tag[5];
  }
  付款人面板内容(c);
  c->金额 = Money::parseOrZero(Text1[1]->text());
  c->税额 = Money::parseOrZero(Text1[3]->text());
  for (int k = 1; k < lines->Rows(); ++k) {
    过账开票行 l;
    l.项目 = lines->TextMatrix(k, 项目);
    l.摘要 = lines->TextMatrix(k, 摘要);
    l.单位 = lines->TextMatrix(k, 单位);
    if (leadingNumbers) {
      const auto number = [&](int col) { return 前导数值(lines->TextMatrix(k, col)); };
      l.数量 = number(数量);
      l.单价 = number(单价);
      l.金额 = number(金额);
      l.税率 = number(税率);
      l.税额 = number(税额);
      l.不含税金额 = number(不含税金额);
    } else {
      l.数量 = cellMoneyOrNone(lines, k, 数量);
      l.单价 = cellMoneyOrNone(lines, k, 单价);
      l.金额 = cellMoneyOrNone(lines, k, 金额);
      l.税率 = cellMoney(lines, k, 税率);
      l.税额 = cellMoney(lines, k, 税额);
      l.不含税金额 = cellMoney(lines, k, 不含税金额);
    }
    l.不含税单价 = lines->TextMatrix(k, 不含税单价);
    l.科目代号 = lines->TextMatrix(k, 对应科目);
    l.收费项目代号 = lines->TextMatrix(k, 项目代号);
    l.应税科目 = lines->TextMatrix(k, 应税科目);
    l.日常 = lines->RowData(k) == 1;
    c->行.push_back(std::move(l));
  }
  return 处理WYZJ数据(c);
}

// The ticked rows of a collection without a receipt: each is marked paid
// with no receipt number; none ticked stops it.
bool Frm前台收款处理::不记录票据信息Sql(收款记录* c) {
  FlexGrid* rows = MSFlexGrid1;
  for (int r = 1; r < rows->Rows(); ++r)
    if (已勾选(r)) c->应收.push_back(rows->TextMatrix(r, rows->Cols() - 1).toLongLong());
  if (c->应收.empty()) {
    MsgBox("您还没有选择应收数据！", vbInformation, "系统提示");
    return false;
  }
  return true;
}

// Each ticked row goes to the receipt line it was summed into, and each
// line's tax is split over its rows; false after the message that stops the
// collection (a row without its line, a line without rows, a split that
// cannot read its cells, or no line of receivables at all).
bool Frm前台收款处理::处理WYZJ数据(收款记录* c) {
  FlexGrid* rows = MSFlexGrid1;
  FlexGrid* lines = MSFlexGrid2;
  std::vector<QStringList> amountCells(c->行.size());
  for (int r = 1; r < rows->Rows(); ++r) {
    if (!已勾选(r)) continue;
    const int k = 确定对应Row(rows->TextMatrix(r, 2), rows->TextMatrix(r, 4), rows->TextMatrix(r, 8) == "1");
    if (k <= 0 || lines->RowData(k) != 1) {
      MsgBox("票据记录与所选择收费项目不符，请核对！", vbInformation, "系统提示");
      return false;
    }
    c->行[size_t(k - 1)].应收.push_back(
        {rows->TextMatrix(r, rows->Cols() - 1).toLongLong(), Money::parseOrZero(rows->TextMatrix(r, 4))});
    amountCells[size_t(k - 1)] << rows->TextMatrix(r, 4);
  }
  bool any = false;
  for (size_t k = 0; k < c->行.size(); ++k) {
    const 过账开票行& l = c->行[k];
    if (!l.日常) continue;
    if (l.应收.empty()) {
      MsgBox("您没有选择任何应收，不需要做收费！", vbInformation, "系统提示");
      return false;
    }
    // The split reads the cells as shown; one that is not a number stops
    // the collection before anything is posted.
    const 分摊结果 split = 税额分摊New(lines->TextMatrix(int(k) + 1, 税额), lines->TextMatrix(int(k) + 1, 税率),
                                       amountCells[k]);
    if (!split.错误.isEmpty()) {
      MsgBox(split.错误, vbInformation, "系统提示");
      return false;
    }
    any = true;
  }
  return any;
}

bool Frm前台收款处理::收款前检查() {
  // A total of 0.00 with every tick taken back is no collection either; a
  // ticked row of amount 0 still is one.
  bool ticked = false;
  for (int r = 1; r < MSFlexGrid1->Rows() && !ticked; ++r) ticked = 已勾选(r);
  if (Text1[0]->text() == "0" || (!ticked && Money::parseOrZero(Text1[0]->text()).isZero())) {
    MsgBox("没有选择任何收费项目，请至少选择一个收费项目！", vbInformation, "系统提示");
    return false;
  }
  return 收款条件检查();
}

// The month, the payment method and the dates a collection is posted under.
bool Frm前台收款处理::收款条件检查() {
  if (!封帐日期检查(数据库连接, 管理处部门代号, DTPicker1->date())) {
    MsgBox("该月已封帐,不能收款！", vbInformation, "系统提示");
    return false;
  }
  if (Combo1->currentIndex() < 0 && !Check2->isChecked()) {
    MsgBox("请选择收款方式！", vbInformation, "系统提示");
    return false;
  }
  if (!Check2->isChecked() && DTPicker1->date() < DTPicker2->date()) {
    MsgBox("收款日期不得早于开票日期！", vbInformation, "系统提示");
    DTPicker1->setFocus();
    return false;
  }
  return true;
}

void Frm前台收款处理::Command1_Click() {
  if (!收款前检查()) return;
  推送入库单编号.clear();
  推送发票号码.clear();
  if (Check8->isChecked()) {
    日常全电发票销账();
    return;
  }
  if (Option2[0]->isChecked()) {
    日常全电发票();
    return;
  }
  if (!Check6->isChecked()) {
    // Printing hands the receipt to the printing window, which records it.
    Command4->setEnabled(false);
    if (MsgBox("是否要开始打印票据？", vbInformation | vbYesNo) != vbYes) return;
    Command16_Click();
    return;
  }
  const bool noReceipt = Combo2->currentIndex() == Combo2->count() - 1;
  if (!noReceipt) {
    if (MsgBox("您确定不需要打印发票吗？", vbYesNo) != vbYes) return;
    if (Combo8->currentIndex() < 0) {
      MsgBox("请选择票据编号！", vbInformation, "系统提示");
      return;
    }
  } else if (MsgBox("您确定要不记录票据信息吗？", vbQuestion | vbYesNo, "系统提示") != vbYes) {
    return;
  }
  收款记录 c;
  if (!收款记录内容(&c, true)) return;
  c.无需打印票据 = !noReceipt;
  if (!提交收款(c)) return;
  if (noReceipt) {
    清除已收应收行();
    收款后复位();
    MsgBox("不记录票据信息收款处理完成！", vbInformation, "提醒");
    Picture4->hide();
    return;
  }
  Combo8->removeItem(Combo8->currentIndex());
  if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
  未推送提示 = "不开具票据收款处理完成！";
  收款后推送(c.入库单编号, c.票据编号);
  清除已收应收行();
  收款后复位();
}

void Frm前台收款处理::付款人关联(付款人种类* kind, QString* id) const {
  *kind = 付款人种类::无;
  id->clear();
  if (Check4->isChecked()) return;
  if (Option3[4]->isChecked() && !Text2[10]->text().isEmpty()) {
    *kind = 付款人种类::合同;
    *id = Text2[10]->text();
  } else if (Option3[0]->isChecked() && !Text2_Tag[0].isEmpty()) {
    *kind = 付款人种类::业户;
    *id = Text2_Tag[0];
  } else if (Option3[1]->isChecked() && !Text2_Tag[5].isEmpty()) {
    *kind = Text2_Tag[9] == "登记" ? 付款人种类::车位登记 : 付款人种类::车位产权;
    *id = Text2_Tag[5];
  }
}

// What a printed receipt or invoice will record, checked before anything is
// printed or issued for it; false after the message that stops it.
bool Frm前台收款处理::票据打印前准备(收款记录* c) {
  if (其他收费模式()) {
    if (MSFlexGrid2->Rows() <= 1 || 前导数值(MSFlexGrid2->TextMatrix(1, 金额)).isZero()) {
      MsgBox("您没有输入金额！", vbInformation, "系统提示");
      return false;
    }
    if (!收款条件检查()) return false;
    其他收费记录内容(c);
    return true;
  }
  return 收款前检查() && 收款记录内容(c);
}

// An other-charges receipt printed is recorded with its lines: they leave
// the grid, so that leaving the mode or 票据数据保存 cannot record them on a
// second receipt.
void Frm前台收款处理::其他收费票据已打印() {
  MSFlexGrid2->setRows(1);
  Text4->hide();
  Command8->hide();
  TreeView3->hide();
  for (int i = 1; i <= 3; ++i) Text1[size_t(i)]->setText("0");
}

void Frm前台收款处理::Command16_Click() {
  if (Combo2->currentIndex() < 0) {
    MsgBox("请选择票据类型！", vbInformation, "系统提示");
    Combo2->setFocus();
    return;
  }
  if (Combo2->currentData().toInt() == 1) {
    增值税发票打印();
    return;
  }
  收款记录 c;
  if (!票据打印前准备(&c)) return;
  ChildWindow* printer = windowRegistry().get(k自定义票据打印窗口);
  if (!printer) return;
  // The printer reads the layout's department and book filter from here;
  // the result is emptied before, so a stale one is never read.
  Command16->setProperty("Tag", QString());
  printer->setProperty("格式部门", 管理处部门代号);
  printer->setProperty("票据过滤", 自定义票据过滤(数据库连接, 管理处部门代号, Combo2->currentText()));
  printer->Tag = "前台收款";
  windowRegistry().show(printer, OpenHow::Modal);
  const QString result = Command16->property("Tag").toString();
  if (result.isEmpty()) return;
  c.入库单编号 = result.section(',', 0, 0);
  c.票据编号 = result.section(',', 1);
  if (c.入库单编号.isEmpty()) return;
  if (其他收费模式()) {
    // The printer recorded the receipt and its lines; no receivable is
    // posted on it, and the mode stays.
    Command16->setEnabled(false);
    其他收费票据已打印();
    重读付款人应收();
    Command4->setEnabled(true);
    return;
  }
  c.票据已记录 = true;
  // The receipt is printed and recorded by the printer whatever the
  // collection's outcome: printing is over, and the list is read again.
  const bool recorded = 提交收款(c);
  Command16->setEnabled(false);
  if (recorded) {
    清除已收应收行();
    收款后复位();
    收款后推送(c.入库单编号, c.票据编号, 推送提示方式::自定义票据);
  }
  重读付款人应收();
  Command4->setEnabled(true);
}

void Frm前台收款处理::重读付款人应收() {
  QTreeWidget* tree = Option3[0]->isChecked() ? TreeView1 : Option3[1]->isChecked() ? TreeView2 : TreeView4;
  const QList<QTreeWidgetItem*> selected = tree->selectedItems();
  if (selected.isEmpty()) {
    Picture4->hide();
    return;
  }
  if (tree == TreeView1) TreeView1_NodeClick(selected.front());
  else if (tree == TreeView2) TreeView2_NodeClick(selected.front());
  else TreeView4_NodeClick(selected.front());
}

void Frm前台收款处理::清除已收应收行() {
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  删除勾选行(*g, [this](int r) { return 已勾选(r); });
  g->setRedraw(true);
}

void Frm前台收款处理::收款后复位() {
  MSFlexGrid2->setRows(1);
  日常收费处理中 = false;
  for (QWidget* c : std::initializer_list<QWidget*>{Command8, Text4, TreeView3}) c->hide();
  for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
  QSignalBlocker block(Check1);
  Check1->setChecked(false);
}

// ---- scan-to-pay ---------------------------------------------------------------------------

void Frm前台收款处理::Command10_Click() {
  Picture7->setGeometry(body()->rect());
  Picture7->show();
  Picture7->raise();
  Text12[1]->setText(Text1[1]->text());
  Text12[0]->clear();
  Text12[0]->setFocus();
}

void Frm前台收款处理::Command19_Click() { Picture7->hide(); }

void Frm前台收款处理::提交扫码支付(const QString& code) {
  // One payment at a time: a second Enter while the service has not
  // answered starts nothing.
  if (扫码支付等待中) return;
  const QString office = 选定管理处();
  const QString method = Combo1->currentText();
  QStringList items;
  for (int k = 1; k < MSFlexGrid2->Rows(); ++k) items << MSFlexGrid2->TextMatrix(k, 项目);
  QString error;
  const std::optional<QString> body =
      扫码支付请求体(扫码支付类型(method), Text12[1]->text(), code, office, 商品名称(items), &error);
  if (!body) {
    MsgBox(error, vbOKOnly);
    return;
  }
  std::vector<qint64> ticked;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (已勾选(r)) ticked.push_back(MSFlexGrid1->TextMatrix(r, MSFlexGrid1->Cols() - 1).toLongLong());
  扫码支付等待中 = true;
  net::SendOptions options;
  // The payment is waited for as long as the service takes: one given up on
  // may still go through, and the payer would be asked to pay again.
  options.timeoutSeconds = std::numeric_limits<int>::max();
  const QPointer<Frm前台收款处理> self(this);
  const net::SendResult sent = 提交XML(扫码支付接口地址, *body, options);
  if (!self) {
    // The window was closed while the service answered: a payment it took is
    // still recorded.
    const 扫码支付回复 reply = 解析扫码支付回复(sent.text);
    if (sent.ok && reply.有内容 && reply.结果 == 扫码支付状态::已支付)
      记录扫码支付(数据库连接, 解析支付内容(reply.内容), office, 扫码支付种类(method), ticked);
    return;
  }
  扫码支付等待中 = false;
  // An error the sender has shown itself is not shown again.
  if (!sent.ok && !sent.error.isEmpty() && !sent.shown) MsgBox(sent.error, vbOKOnly);
  if (!sent.ok || sent.text.isEmpty()) {
    MsgBox("支付失败，可能是服务器没有工作，请改用现金支付方式", vbOKOnly);
    return;
  }
  const 扫码支付回复 reply = 解析扫码支付回复(sent.text);
  if (!reply.有内容) {
    MsgBox("支付失败，请改用现金支付方式", vbOKOnly);
    Text12[2]->setText(reply.规范文本);
    return;
  }
  switch (reply.结果) {
    case 扫码支付状态::已支付:
      Text3[2]->setText(reply.规范文本);
      支付成功(reply.内容, office, 扫码支付种类(method));
      Picture7->hide();
      Command1->setEnabled(true);
      MsgBox("支付成功，请按[收费确定]按钮，完成票据处理", vbOKOnly);
      break;
    case 扫码支付状态::支付失败:
      Text12[2]->setText(reply.规范文本);
      MsgBox("支付失败，请改用现金支付方式", vbOKOnly);
      break;
    case 扫码支付状态::重新扫码:
      MsgBox("支付失败，请正确扫码，或改用现金支付方式", vbOKOnly);
      Text12[0]->clear();
      Text12[0]->setFocus();
      Text12[2]->setText(reply.规范文本);
      break;
    case 扫码支付状态::其他:
      break;
  }
}

// A payment taken: its transaction is recorded and its order number put on
// the ticked receivable rows.
void Frm前台收款处理::支付成功(const QString& 内容, const QString& 管理处代号, const QString& 支付种类) {
  std::vector<qint64> ticked;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (已勾选(r)) ticked.push_back(MSFlexGrid1->TextMatrix(r, MSFlexGrid1->Cols() - 1).toLongLong());
  记录扫码支付(数据库连接, 解析支付内容(内容), 管理处代号, 支付种类, ticked);
}

bool Frm前台收款处理::提交收款(const 收款记录& c) {
  过账结果 r;
  {
    const WaitCursor busy;
    r = 记录收款(数据库连接, c, Clock::now());
  }
  if (r.状态 == 过账状态::已记录) {
    if (!r.消息.isEmpty()) MsgBox(r.消息, vbInformation, "系统提示");  // landed through a broken connection
    return true;
  }
  MsgBox(r.消息, vbInformation, "系统提示");
  if (r.状态 == 过账状态::票据号已使用 || r.状态 == 过账状态::票据号不存在) 加载可用票据号();
  return false;
}
