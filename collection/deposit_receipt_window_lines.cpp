// The deposit item lines of the deposit receipt window: four lines of a
// deposit item with summary, unit, quantity, unit price and amount, the item
// picked from a tree that drops down from a button in the item cell, the
// other cells typed into an editor that moves on with Enter.
#include <QGridLayout>
#include <QStyle>

#include "collection/deposit_item_lines.h"
#include "collection/deposit_receipt_window.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/node_click.h"

using namespace collection;

namespace {
// Positions in the format string of 建立押金项目表, so both must change together. Column 8 has no name
// here: it is the empty one between 税额 and 对应科目.
enum { 列项目 = 0, 列摘要 = 1, 列单位 = 2, 列数量 = 3, 列单价 = 4, 列金额 = 5, 列税率 = 6, 列税额 = 7, 列科目名称 = 9,
       列科目代号 = 10, 列项目代号 = 11 };
// Row 0 holds the headings, so the deposit lines are rows 1 to 4 and the grid gets kLines + 1
// rows.
constexpr int kLines = 4;
}  // namespace

void frm押金收款处理::建立押金项目表(QGridLayout* panel) {
  MSFlexGrid2 = withName(new FlexGrid, "MSFlexGrid2");
  MSFlexGrid2->setFormatString(
      "<押金项目                 |<摘要                                      |^单位   |>数量    |>单价      |>押金       "
      "|>税率 |>税额      ||<对应科目         ||");
  MSFlexGrid2->setRows(kLines + 1);
  for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  // The account code and item code stay in the grid at zero width; TreeView2_DblClick fills them
  // and they can still be read through TextMatrix.
  MSFlexGrid2->setColWidth(10, 0);
  MSFlexGrid2->setColWidth(11, 0);
  MSFlexGrid2->setMinimumHeight(150);
  Text3 = withName(new QLineEdit(MSFlexGrid2), "Text3");
  QPalette p = Text3->palette();
  p.setColor(QPalette::Base, QColor(192, 192, 255));
  Text3->setPalette(p);
  Text3->hide();
  Command2 = withName(new QPushButton(MSFlexGrid2), "Command2");
  Command2->setIcon(Command2->style()->standardIcon(QStyle::SP_ArrowDown));
  Command2->setFixedSize(18, 18);
  Command2->hide();
  // A child of the window, unlike the editor and button, which belong to the grid: the dropped
  // tree may reach past the grid's edges, and its position therefore needs mapTo.
  TreeView2 = withName(new QTreeWidget(this), "TreeView2");
  TreeView2->setHeaderHidden(true);
  TreeView2->setToolTip("双击选中");
  TreeView2->resize(220, 180);
  TreeView2->hide();
  Label7_0 = withName(new QLabel("说明：点击押金项目列网格添加押金收费项目！"), "Label7(0)");
  const int row = panel->rowCount();
  panel->addWidget(MSFlexGrid2, row, 0, 1, 4);
  panel->addWidget(Label7_0, row + 1, 0, 1, 4);
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  onNodeClick(TreeView2, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
  // Passing the node through TreeView2_NodeClick first sets the tag, which TreeView2_DblClick
  // reads instead of taking a node.
  on(TreeView2, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n, int) {
    TreeView2_NodeClick(n);
    TreeView2_DblClick();
  });
  // A double click beside the nodes counts too (the eventFilter).
  TreeView2->viewport()->installEventFilter(this);
}

// The key's first letter tells the root (R) from an item (D). The node text is code, blank, name,
// which TreeView2_DblClick splits again, so a code must not contain a blank.
void frm押金收款处理::读取押金项目() {
  TreeView2->clear();
  auto* root = new QTreeWidgetItem(TreeView2, {"押金项目"});
  root->setData(0, Qt::UserRole, "R押金");
  root->setIcon(0, TreeView2->style()->standardIcon(QStyle::SP_DirIcon));
  const QIcon item = TreeView2->style()->standardIcon(QStyle::SP_FileIcon);
  Query q = 数据库连接.query("SELECT DH, XM FROM SETUPSFXM WHERE 收费类别 = ? ORDER BY DH", {QStringLiteral("押金")});
  while (q.next()) {
    auto* n = new QTreeWidgetItem(root, {q.text("DH") + " " + q.text("XM")});
    n->setData(0, Qt::UserRole, "D" + q.text("DH"));
    n->setIcon(0, item);
  }
  root->setExpanded(true);
}

// Returns "code name", or an empty string. The left join still yields a row for an item without a
// matching account, hence the null test besides the one for no row.
QString frm押金收款处理::读取对应科目(const QString& 项目代号) {
  Query q = 数据库连接.query(
      "SELECT K.科目代号, K.科目名称 FROM SETUPSFXM X LEFT JOIN 财务科目 K ON X.对应科目 = K.科目代号 WHERE X.DH = ?",
      {项目代号});
  if (!q.next() || q.isNull("科目代号")) return {};
  return q.text("科目代号") + " " + q.text("科目名称");
}

void frm押金收款处理::放置项目按钮() {
  const QRect cell = MSFlexGrid2->cellRect(MSFlexGrid2->Row(), 列项目);
  // QRect::right() is left + width - 1, so the + 1 makes the right edges meet: a cell from 0 to 99
  // puts the 18 wide button at 82 to 99.
  Command2->move(cell.right() - Command2->width() + 1, cell.top());
}

void frm押金收款处理::打开编辑框() {
  Text3->setGeometry(MSFlexGrid2->cellRect(MSFlexGrid2->Row(), MSFlexGrid2->Col()));
  Text3->setText(MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), MSFlexGrid2->Col()));
  Text3->show();
  Text3->raise();
  Text3->setFocus();
  // Called directly because an editor that already has the focus, as after Enter, gets no new
  // focus event, and setText has dropped the selection.
  Text3_GotFocus();
}

void frm押金收款处理::Text3_GotFocus() { Text3->selectAll(); }

void frm押金收款处理::MSFlexGrid2_Click() {
  FlexGrid* g = MSFlexGrid2;
  Command2->hide();
  Text3->hide();
  TreeView2->hide();
  if (g->Row() < 1) return;
  const int col = g->Col();
  if (col == 列项目) {
    for (int r = 1; r <= g->Row(); ++r) {
      if (!g->TextMatrix(r, 列项目).isEmpty()) continue;
      g->setRow(r);
      break;
    }
    放置项目按钮();
    Command2->show();
    Command2->raise();
    Command2->setFocus();
    return;
  }
  if (col == 列税率 || col == 列税额) return;
  打开编辑框();
}

void frm押金收款处理::Command2_Click() {
  // A pick left from an earlier opening must not be taken by a double click in this one.
  TreeView2_Tag.clear();
  if (TreeView2->isVisible()) {
    TreeView2->hide();
    return;
  }
  // Below the button, its left edge at the item column's.
  const QPoint below = Command2->mapTo(this, QPoint(0, Command2->height()));
  MSFlexGrid2->setCol(列项目);
  const QRect item = MSFlexGrid2->cellRect(MSFlexGrid2->Row(), 列项目);
  TreeView2->move(MSFlexGrid2->mapTo(this, item.topLeft()).x(), below.y());
  TreeView2->show();
  TreeView2->raise();
  TreeView2->setFocus();
}

void frm押金收款处理::TreeView2_NodeClick(QTreeWidgetItem* node) {
  if (!node || node->data(0, Qt::UserRole).toString().startsWith('R')) return;
  TreeView2_Tag = node->text(0);
}

void frm押金收款处理::TreeView2_DblClick() {
  if (TreeView2_Tag.isEmpty()) return;
  FlexGrid* g = MSFlexGrid2;
  const int r = g->Row();
  // Split at the first blank, so a name may contain blanks itself: "01 A B" gives code "01" and
  // name "A B".
  const qsizetype blank = TreeView2_Tag.indexOf(' ');
  const QString code = blank < 0 ? TreeView2_Tag : TreeView2_Tag.left(blank);
  const QString name = blank < 0 ? QString() : TreeView2_Tag.mid(blank + 1);
  g->setTextMatrix(r, 列项目, name);
  // An item without an account leaves no code or account of the item the
  // line held before; 确定收款 refuses such a line.
  const QString account = 读取对应科目(code);
  const qsizetype a = account.indexOf(' ');
  g->setTextMatrix(r, 列科目名称, account.isEmpty() ? QString() : account.mid(a + 1));
  g->setTextMatrix(r, 列科目代号, account.isEmpty() ? QString() : account.left(a));
  g->setTextMatrix(r, 列项目代号, account.isEmpty() ? QString() : code);
  g->setCol(列摘要);
  // Acts as a click on the summary cell: it hides the tree and the button, then opens the editor
  // there.
  MSFlexGrid2_Click();
}

// Reached from Text3_KeyPress when a quantity, price or amount is entered on a line without an
// item; it leads back to the item button of that same row.
void frm押金收款处理::项目检查失败() {
  MsgBox("请先选择押金收费项目！", vbInformation, "系统提示");
  MSFlexGrid2->setCol(列项目);
  放置项目按钮();
  Text3->hide();
  Command2->show();
  Command2->raise();
  Command2->setFocus();
}

// Text reaches the grid on Enter alone, so leaving the editor any other way discards what was
// typed.
void frm押金收款处理::Text3_LostFocus() { Text3->hide(); }

void frm押金收款处理::Text3_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  FlexGrid* g = MSFlexGrid2;
  const int r = g->Row(), c = g->Col();
  // Must come before cells(), which reads the three figures back from the grid and has to see the
  // new one.
  g->setTextMatrix(r, c, Text3->text());
  auto cells = [&] { return 押金金额格{g->TextMatrix(r, 列数量), g->TextMatrix(r, 列单价), g->TextMatrix(r, 列金额)}; };
  auto store = [&](const 押金金额格& x) {
    g->setTextMatrix(r, 列数量, x.数量);
    g->setTextMatrix(r, 列单价, x.单价);
    g->setTextMatrix(r, 列金额, x.金额);
    计算合计();
  };
  if (c == 列数量 || c == 列单价 || c == 列金额) {
    if (g->TextMatrix(r, 列项目).isEmpty()) {
      项目检查失败();
      return;
    }
    押金金额格 x = cells();
    if (c == 列数量) {
      // The quantity step reports whether its result is to be stored; on false neither the three
      // cells nor the total are rewritten. The price and amount steps store every time.
      if (数量回车(x)) store(x);
      g->setCol(列单价);
    } else if (c == 列单价) {
      单价回车(x);
      store(x);
      g->setCol(列金额);
    } else {
      金额回车(x);
      store(x);
      if (r == kLines) {
        Text3->hide();
        return;
      }
      g->setRow(r + 1);
      g->setCol(列摘要);
    }
  } else if (c == 列摘要 || c == 列单位) {
    // Summary leads to unit and unit to quantity; neither needs an item yet, as that check waits
    // for the figures.
    g->setCol(c + 1);
  }
  打开编辑框();
}

// Hands over the amounts of all four lines, empty ones included, and shows the result in the total
// box; it runs whenever Text3_KeyPress stores figures.
void frm押金收款处理::计算合计() {
  std::vector<QString> amounts;
  for (int r = 1; r <= kLines; ++r) amounts.push_back(MSFlexGrid2->TextMatrix(r, 列金额));
  Text1_1->setText(押金合计(amounts));
}
