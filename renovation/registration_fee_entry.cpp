// The fee grid of the registration window: what a cell click opens, the
// four drop-down lists, the print tick and deleting a line.
#include <QStyle>

#include "common/session.h"
#include "renovation/fee_books.h"
#include "renovation/registration_window.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/grid_fit.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

using namespace renovation;

namespace {
// The leading number of a cell text, 0 when it has none.
Money leadingNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
  bool point = false;
  while (end < t.size() && ((t[end] >= u'0' && t[end] <= u'9') || (!point && t[end] == u'.'))) {
    if (t[end] == u'.') point = true;
    ++end;
  }
  return Money::parse(t.left(end)).value_or(Money());
}
}  // namespace

void frm装修登记::buildFeeEntry() {
  QWidget* b = MSFlexGrid1->viewport();
  Text2 = named<QLineEdit>(b, "Text2");
  Text2->setStyleSheet("background:#ffffe0");
  Text2->setFrame(false);
  Text2->hide();
  List1 = named<QListWidget>(b, "List1");
  List2 = named<QListWidget>(b, "List2");
  List3 = named<QListWidget>(b, "List3");
  List4 = named<QListWidget>(b, "List4");
  for (QListWidget* l : {List1, List2, List3, List4}) {
    l->hide();
    l->resize(l->width(), 120);
  }
  List2->resize(200, 120);
  Command7 = named<QPushButton>(b, "Command7");
  Command11 = named<QPushButton>(b, "Command11");
  Command12 = named<QPushButton>(b, "Command12");
  Command13 = named<QPushButton>(b, "Command13");
  // A down-arrow picture, no caption.
  const QIcon arrow = style()->standardIcon(QStyle::SP_ArrowDown);
  for (QPushButton* p : {Command7, Command11, Command12, Command13}) {
    p->setIcon(arrow);
    p->setIconSize(QSize(10, 10));
    p->setFixedSize(18, 18);
    p->hide();
  }
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] { MSFlexGrid1_Scroll(); });
  on(Text2, &QLineEdit::textChanged, this, [this](const QString&) { Text2_Change(); });
  on(Text2, &QLineEdit::returnPressed, this, [this] { Text2_Enter(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  // Each list's click runs also on a click of the entry already chosen and
  // on the arrow keys.
  onListClick(List1, this, [this] { List1_Click(); });
  onListClick(List2, this, [this] { List2_Click(); });
  onListClick(List3, this, [this] { List3_Click(); });
  onListClick(List4, this, [this] { List4_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command20, &QPushButton::clicked, this, [this](bool) { Command20_Click(); });
  offered_ << Command8;
}

void frm装修登记::隐藏编辑() {
  Text2->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, List3, List4, Command7, Command11, Command12, Command13})
    w->hide();
  展开收费列();
}

void frm装修登记::展开收费列() {
  for (int c : {2, 3, 4, 5, 6, 8, 9}) widenColumnToText(*MSFlexGrid1, c);
}

void frm装修登记::指向行(int row, bool centred) {
  const QRect cell = MSFlexGrid1->viewportCellRect(row, 0);
  const QSize size = Picture1->sizeHint();
  Picture1->resize(size);
  Picture1->move(cell.x() + (cell.width() - size.width()) / 2,
                 centred ? cell.y() + (cell.height() - size.height()) / 2 : cell.y());
  Picture1->setProperty("tag", row);
  Picture1->show();
}

void frm装修登记::放在格上(QWidget* w, bool rightEdge) {
  const QRect cell = MSFlexGrid1->viewportCellRect(编辑行_, 编辑列_);
  if (rightEdge)
    w->move(cell.right() + 1 - w->width(), cell.y());
  else
    w->setGeometry(cell);
  w->show();
  w->raise();
  w->setFocus();
}

void frm装修登记::MSFlexGrid1_Click() {
  FlexGrid* g = MSFlexGrid1;
  隐藏编辑();
  Command8->setEnabled(false);
  Command10->setEnabled(false);
  开关(Command9, true);
  if (g->Rows() <= 1) return;
  const int row = g->Row(), col = g->Col();
  if (row < 1) return;
  编辑行_ = row;
  编辑列_ = col;
  // A line added to a grid that showed no registration has no list
  // elements yet; the entry below writes them.
  行表到(row);
  const bool last = row == g->Rows() - 1;
  if (!last) {
    if (!g->TextMatrix(row, 11).isEmpty()) {
      const bool settled = g->TextMatrix(row, 10) == "OK";
      if (!settled) 开关(Command10, true);
      指向行(row, !settled);
      g->setCol(0);
      g->setColSel(g->Cols() - 1);
      return;
    }
    开关(Command8, true);
  }
  指向行(row, true);
  if (col < 6 && col != 2) {
    // Any text is taken; the save refuses a quantity, price or amount that
    // is no number.
    Text2->setMaxLength(col >= 3 ? 20 : 50);
    Text2->setText(g->TextMatrix(row, col));
    放在格上(Text2, false);
  }
  const bool printed = size_t(row) < 行已打印.size() && 行已打印[size_t(row)];
  switch (col) {
    case 1: 放在格上(Command7, true); break;
    case 6: 放在格上(Command11, true); break;
    case 7: {
      const int pic = 勾选图(g, row, 7);
      if (pic == 3 || pic == 4) break;
      if (pic == 1) {
        g->setCellPicture(row, 7, Image[2]);
        g->setTextMatrix(row, 8, QString());
        g->setTextMatrix(row, 9, QString());
        行已打印[size_t(row)] = true;
      } else {
        g->setCellPicture(row, 7, Image[1]);
        行已打印[size_t(row)] = false;
      }
      g->setCellPictureAlignment(row, 7, FlexGrid::flexAlignCenterCenter);
      break;
    }
    case 8:
      if (!printed) 放在格上(Command12, true);
      break;
    case 9:
      if (printed) break;
      if (!g->TextMatrix(row, 8).isEmpty())
        放在格上(Command13, true);
      else
        MsgBox("请选择票据簿编号");
      break;
    default: break;
  }
}

void frm装修登记::MSFlexGrid1_Scroll() { 隐藏编辑(); }

void frm装修登记::Text2_Change() { MSFlexGrid1->setTextMatrix(编辑行_, 编辑列_, Text2->text()); }

void frm装修登记::Text2_Enter() {
  FlexGrid* g = MSFlexGrid1;
  if (编辑列_ == 4) {
    const Money price = leadingNumber(Text2->text());
    if (!price.isZero()) {
      const Money qty = leadingNumber(g->TextMatrix(编辑行_, 3));
      g->setTextMatrix(编辑行_, 5, price.mul(qty).rounded(2).toString2());
    }
  }
  if (编辑列_ < 6) {
    g->setRow(编辑行_);
    g->setCol(编辑列_ + 1);
    MSFlexGrid1_Click();
  }
}

void frm装修登记::放列表(QPushButton* arrow, QListWidget* list) {
  Q_UNUSED(arrow);
  list->setVisible(!list->isVisible());
  const QRect cell = MSFlexGrid1->viewportCellRect(编辑行_, 编辑列_);
  // Under the cell: the receipt types at their own width, their right edge
  // on the cell's; the items, books and numbers as wide as the cell.
  if (list == List2)
    list->move(cell.right() + 1 - list->width(), cell.bottom() + 1);
  else
    list->setGeometry(cell.x(), cell.bottom() + 1, cell.width(), list->height());
  list->raise();
}

void frm装修登记::Command7_Click() { 放列表(Command7, List1); }
void frm装修登记::Command11_Click() { 放列表(Command11, List2); }
void frm装修登记::Command12_Click() { 放列表(Command12, List3); }
void frm装修登记::Command13_Click() { 放列表(Command13, List4); }

void frm装修登记::List1_Click() {
  const int i = List1->currentRow();
  if (i < 0 || size_t(i) >= 项目代号表.size()) return;
  FlexGrid* g = MSFlexGrid1;
  g->setTextMatrix(编辑行_, 1, List1->item(i)->text());
  g->setTextMatrix(编辑行_, 2, 项目科目代号表[size_t(i)]);
  行项目代号[size_t(编辑行_)] = 项目代号表[size_t(i)];
  g->setRow(编辑行_);
  g->setCol(3);
  MSFlexGrid1_Click();
}

void frm装修登记::List2_Click() {
  const int i = List2->currentRow();
  if (i < 0 || size_t(i) >= 票据类型税控.size()) return;
  FlexGrid* g = MSFlexGrid1;
  const int row = 编辑行_;
  g->setTextMatrix(row, 6, List2->item(i)->text());
  widenColumnToText(*g, 6);  // the receipt type whole
  行税控[size_t(row)] = 票据类型税控[size_t(i)] == 1;
  List2->hide();
  if (row == g->Rows() - 1) {
    if (行已打印[size_t(row)]) return;
    票据簿列表(row);
    g->setRow(row);
    g->setCol(8);
  } else {
    g->setRow(g->Rows() - 1);
    g->setCol(6);
  }
  MSFlexGrid1_Click();
}

void frm装修登记::票据簿列表(int row) {
  const QString type = MSFlexGrid1->TextMatrix(row, 6).section(' ', 0, 0);
  List3->clear();
  for (const QString& book : 装修票据簿(数据库连接, 当前部门编号, type)) List3->addItem(book);
}

void frm装修登记::List3_Click() {
  const int i = List3->currentRow();
  if (i < 0) return;
  const QString book = List3->item(i)->text();
  MSFlexGrid1->setTextMatrix(编辑行_, 8, book);
  widenColumnToText(*MSFlexGrid1, 8);
  List3->hide();
  List4->clear();
  票据ID表.clear();
  for (const 空白票据& n : 空白票据号(数据库连接, book)) {
    List4->addItem(n.票据编号);
    票据ID表.push_back(n.ID);
  }
}

void frm装修登记::行表到(int row) {
  const size_t n = size_t(row) + 1;
  if (行已打印.size() < n) 行已打印.resize(n, false);
  if (行税控.size() < n) 行税控.resize(n, false);
  if (行项目代号.size() < n) 行项目代号.resize(n);
  if (行票据ID.size() < n) 行票据ID.resize(n, 0);
}

void frm装修登记::Command20_Click() {
  FlexGrid* g = MSFlexGrid1;
  if (g->Rows() <= 1) {
    g->setRows(2);
    g->setRow(1);
  } else {
    int last = g->Rows() - 1;
    bool typed = false;
    for (int c = 1; c <= 9; ++c) typed = typed || !g->TextMatrix(last, c).isEmpty();
    if (typed) g->setRows(++last + 1);
    g->setRow(last);
    行表到(last);
    行已打印[size_t(last)] = false;
    g->setCellPicture(last, 7, Image[1]);
    g->setCellPictureAlignment(last, 7, FlexGrid::flexAlignCenterCenter);
  }
  g->setCol(1);
  MSFlexGrid1_Click();
}

void frm装修登记::追加行() {
  FlexGrid* g = MSFlexGrid1;
  const int row = g->Rows();
  g->setRows(row + 1);
  g->setCellPicture(row, 7, Image[1]);
  g->setCellPictureAlignment(row, 7, FlexGrid::flexAlignCenterCenter);
  行已打印.push_back(false);
  行税控.push_back(false);
  行项目代号.push_back(QString());
  行票据ID.push_back(0);
}

void frm装修登记::List4_Click() {
  const int i = List4->currentRow();
  if (i < 0 || size_t(i) >= 票据ID表.size()) return;
  FlexGrid* g = MSFlexGrid1;
  const int row = 编辑行_;
  g->setTextMatrix(row, 9, List4->item(i)->text());
  widenColumnToText(*g, 9);
  行票据ID[size_t(row)] = 票据ID表[size_t(i)];
  List4->hide();
  if (row != g->Rows() - 1) {
    g->setRow(g->Rows() - 1);
    g->setCol(1);
    MSFlexGrid1_Click();
    return;
  }
  追加行();
  g->setRow(row);
  g->setCol(9);
  开关(Command8, true);
}

void frm装修登记::Command8_Click() {
  FlexGrid* g = MSFlexGrid1;
  const int row = g->Row();
  if (row < 1 || row >= g->Rows()) return;
  if (row == g->Rows() - 1) {
    for (int c = 1; c <= 11; ++c) g->setTextMatrix(row, c, QString());
  } else {
    if (MsgBox("确认要删除第" + QString::number(row) + "行收费数据？", vbYesNo) != vbYes) return;
    行已打印.erase(行已打印.begin() + row);
    行税控.erase(行税控.begin() + row);
    行项目代号.erase(行项目代号.begin() + row);
    行票据ID.erase(行票据ID.begin() + row);
    g->RemoveItem(row);
    for (int r = row; r < g->Rows(); ++r) g->setTextMatrix(r, 0, QString::number(r));
    return;
  }
  g->setCol(1);
  MSFlexGrid1_Click();
}
