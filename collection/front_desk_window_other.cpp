// The receipt side of the front desk beyond ticked receivables: the
// other-charges mode with free lines edited in place, its save, the
// fixed-value receipt write-off and the receipt locator.
#include <cmath>
#include <optional>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "collection/front_desk_window.h"
#include "collection/receipt_lines.h"
#include "collection/receipt_writeoff.h"
#include "common/month_closing_check.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/enter_moves_focus.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/node_click.h"

using namespace collection;

namespace {

// Column numbers of MSFlexGrid2. The order matters: Text4_KeyEnter steps right with col + 1 and
// compares with 数量, and other code writes the item and summary columns as plain 0 and 1.
enum { 项目 = 0, 摘要 = 1, 单位 = 2, 数量 = 3, 单价 = 4, 金额 = 5, 税率 = 6, 税额 = 7, 标记 = 8, 对应科目 = 9,
       项目代号 = 10, 应税科目 = 11, 税控编码 = 12, 税控名称 = 13, 不含税单价 = 14, 不含税金额 = 15, 特定约束 = 16 };

// The caption on Command4 doubles as the mode flag. It names what the next click will do, so daily
// mode shows the "开具" text and the other-charges mode shows the "取消" text.
const char* const k日常模式 = "开具其他收费项目票据";
const char* const k其他收费模式 = "取消其他收费项目票据";
const QColor k编辑底色(192, 192, 255);

}  // namespace

// TreeView5 must exist before this runs, because it is only moved into the fixed-value panel here.
// The panel frames, the item button and the cell editor start hidden and are shown by the click
// handlers.
void Frm前台收款处理::buildOtherCharges(QFrame* p) {
  Picture1 = new QFrame(p);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameStyle(QFrame::StyledPanel);
  Picture1->hide();
  auto* v = new QVBoxLayout(Picture1);
  v->setContentsMargins(4, 2, 4, 2);
  auto* row1 = new QHBoxLayout;
  Command5 = named<QPushButton>(Picture1, "Command5", "新增收费项目");
  Command6 = named<QPushButton>(Picture1, "Command6", "删除收费项目");
  Command7 = named<QPushButton>(Picture1, "Command7", "票据数据保存");
  // Saving stays off until an item is picked in TreeView3_NodeClick or Check8_Click opens the
  // write-off panel.
  Command7->setEnabled(false);
  Check3 = named<QCheckBox>(Picture1, "Check3", "采用定额发票");
  Check3->setEnabled(false);
  row1->addWidget(Command5);
  row1->addWidget(Command6);
  row1->addWidget(Check3);
  row1->addStretch(1);
  row1->addWidget(Command7);
  v->addLayout(row1);

  Command8 = new QToolButton(p);
  Command8->setObjectName("Command8");
  Command8->setText("…");
  Command8->hide();
  Text4 = named<QLineEdit>(p, "Text4");
  Text4->setStyleSheet("background: rgb(192, 192, 255)");
  Text4->setFrame(false);
  Text4->hide();
  // The editor selects its whole text whenever it gets the focus.
  Text4->installEventFilter(this);

  // The fixed-value panel lies over the line grid.
  Picture2 = new QFrame(p);
  Picture2->setObjectName("Picture2");
  Picture2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture2->setAutoFillBackground(true);
  Picture2->hide();
  auto* fv = new QGridLayout(Picture2);
  auto* head = new QHBoxLayout;
  head->addWidget(named<QLabel>(Picture2, "Label7(0)", "定额票据销账处理"));
  head->addStretch(1);
  Image3 = new QToolButton(Picture2);
  Image3->setObjectName("Image3");
  Image3->setText("×");
  head->addWidget(Image3);
  fv->addLayout(head, 0, 0, 1, 3);
  TreeView5->setParent(Picture2);
  // In Qt a widget is hidden when it gets a new parent, so the tree has to be shown again
  // explicitly. It still appears only together with Picture2.
  TreeView5->show();
  fv->addWidget(named<QLabel>(Picture2, "Label7(6)", "收费项目"), 1, 0);
  fv->addWidget(TreeView5, 2, 0, 3, 1);
  Combo4 = new QComboBox(Picture2);
  Combo4->setObjectName("Combo4");
  List3 = new QListWidget(Picture2);
  List3->setObjectName("List3");
  List3->setSelectionMode(QAbstractItemView::SingleSelection);  // a plain list
  Check5 = named<QCheckBox>(Picture2, "Check5", "全部");
  Check5->hide();
  fv->addWidget(named<QLabel>(Picture2, "Label7(4)", "票据簿"), 1, 1);
  fv->addWidget(Combo4, 1, 2);
  fv->addWidget(named<QLabel>(Picture2, "Label7(5)", "票据号"), 2, 1);
  fv->addWidget(List3, 3, 1, 2, 1);
  fv->addWidget(Check5, 2, 2);
  auto* frame6 = new QGroupBox("定额票据开票", Picture2);
  frame6->setObjectName("Frame6");
  auto* f6 = new QGridLayout(frame6);
  Text6 = named<QLineEdit>(frame6, "Text6");
  Text6->setReadOnly(true);
  Text7 = named<QLineEdit>(frame6, "Text7");
  // Six characters cap the count of receipts at 999999.
  Text7->setMaxLength(6);
  Text7->setAlignment(Qt::AlignRight);
  Text9 = named<QLineEdit>(frame6, "Text9");
  Text9->setReadOnly(true);
  Text9->setAlignment(Qt::AlignRight);
  Text8 = named<QLineEdit>(frame6, "Text8");
  Text8->setMaxLength(100);
  Combo10 = new QComboBox(frame6);
  Combo10->setObjectName("Combo10");
  Command9 = named<QPushButton>(frame6, "Command9", "定额发票销账");
  Command9->setEnabled(false);
  f6->addWidget(named<QLabel>(frame6, "Label7(7)", "起始编号"), 0, 0);
  f6->addWidget(Text6, 0, 1);
  f6->addWidget(named<QLabel>(frame6, "Label7(8)", "张数"), 1, 0);
  f6->addWidget(Text7, 1, 1);
  f6->addWidget(named<QLabel>(frame6, "Label7(15)", "金额金额"), 2, 0);
  f6->addWidget(Text9, 2, 1);
  f6->addWidget(named<QLabel>(frame6, "Label7(9)", "摘要"), 3, 0);
  f6->addWidget(Text8, 3, 1);
  f6->addWidget(named<QLabel>(frame6, "Label7(11)", "请选择收款方式"), 4, 0);
  f6->addWidget(Combo10, 4, 1);
  f6->addWidget(Command9, 5, 1);
  auto* note = named<QLabel>(frame6, "Label7(10)", "定额发票的收款方式系统自动设定为“现金”方式");
  note->setWordWrap(true);
  note->hide();
  f6->addWidget(note, 6, 0, 1, 2);
  fv->addWidget(frame6, 3, 2, 2, 1);
  fv->setColumnStretch(0, 2);
  fv->setColumnStretch(1, 1);
  fv->setColumnStretch(2, 2);
}

// The check boxes are connected through toggled, not clicked, so a setChecked in code that changes
// the state runs the handler too. Several methods rely on this, for instance Image3_Click, which
// closes the fixed-value mode by unticking Check3. The push buttons react to real clicks only.
void Frm前台收款处理::connectOtherCharges() {
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command8, &QToolButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Image3, &QToolButton::clicked, this, [this](bool) { Image3_Click(); });
  on(Check3, &QCheckBox::toggled, this, [this](bool) { Check3_Click(); });
  on(Check8, &QCheckBox::toggled, this, [this](bool) { Check8_Click(); });
  on(Check5, &QCheckBox::toggled, this, [this](bool) { Check5_Click(); });
  onComboClick(Combo4, this, [this] { Combo4_Click(); });
  on(Text7, &QLineEdit::textChanged, this, [this](const QString&) { Text7_Change(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  onNodeClick(TreeView3, this, [this](QTreeWidgetItem* n) { TreeView3_NodeClick(n); });
  onEnter(Text4, [this] { Text4_KeyEnter(); });
  onEnter(Text10, [this] { Text10_KeyEnter(); });
}

// The mode has no variable of its own; it is read back from the caption. The null test lets this
// be called before the button has been built.
bool Frm前台收款处理::其他收费模式() const { return Command4 && Command4->text() == k其他收费模式; }

// ---- entering and leaving the other-charges mode -----------------------------------------

void Frm前台收款处理::Command4_Click() {
  FlexGrid* g = MSFlexGrid2;
  if (!其他收费模式()) {
    // Unfinished daily lines must be given up first, as both modes share MSFlexGrid2. Any answer
    // but Yes returns before anything has changed.
    if (g->Rows() > 1 && 日常收费处理中) {
      if (MsgBox("您正在处理日常收费，是否要终止日常收费处理？", vbExclamation | vbYesNo) != vbYes) return;
      for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (已勾选(r)) {
          MSFlexGrid1->setRowData(r, 0);
          MSFlexGrid1->setCellPicture(r, 1, 勾选.图(false));
        }
      // Row 0 is the heading, so a row count of 1 means a grid with no lines.
      g->setRows(1);
      Text4->hide();
      for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
    }
    放置收据面板();
    Picture4->show();
    Picture4->raise();
    Picture1->show();
    Picture1->raise();
    MSFlexGrid1->setEnabled(false);
    // The caption has to change before Command5_Click runs. That call ends in MSFlexGrid2_Click,
    // which asks 其他收费模式() whether the new line may be edited.
    Command4->setText(k其他收费模式);
    Command5_Click();
    Command1->setEnabled(false);
    Command16->setEnabled(!Check6->isChecked());
    // The payer box is prefilled from whichever payer kind is selected, and the user can still
    // change it.
    if (Option3[0]->isChecked()) {
      Text5[0]->setText(Text2[0]->text().trimmed() + " " + Text2[1]->text().trimmed());
    } else if (Option3[1]->isChecked()) {
      const QString garage = Text2[6]->text();
      // Only the part after the first blank of the garage text is used: "B1 018" gives "018",
      // while a text without a blank is taken whole.
      const qsizetype blank = garage.indexOf(' ');
      Text5[0]->setText(QStringList{Text2[5]->text(), blank < 0 ? garage : garage.mid(blank + 1), Text2[7]->text(),
                                    Text2[8]->text()}
                            .join(' '));
    } else {
      Text5[0]->setText(Text2[11]->text().trimmed());
    }
    Check4->setEnabled(true);
    // The e-invoice handlers are callables that may be unset, so their options are offered only
    // when a handler has been supplied.
    Check8->setEnabled(bool(全电发票销账处理));
    Option2[0]->setEnabled(bool(全电发票处理));
    Command2->setEnabled(false);
    Command15[0]->setEnabled(false);
    Command15[1]->setEnabled(false);
    return;
  }
  // The first click while the fixed-value panel is open only closes the
  // panel and goes back to the daily caption; the lines stay.
  if (Picture2->isVisible()) {
    Picture2->hide();
    Command4->setText(k日常模式);
    Check4->setEnabled(false);
    Check4->setChecked(false);
    return;
  }
  if (g->Rows() > 1 && !g->TextMatrix(1, 金额).isEmpty()) {
    if (MsgBox("您是否要保存已处理其他收费项目票据数据？", vbInformation | vbYesNo) == vbYes && !票据保存()) {
      MsgBox("其他收费项目票据数据未能保存，请处理后再保存其他收费项目票据数据！", vbOKOnly);
      return;
    }
  }
  // The four totals stay as they stand: 合计金额 keeps the sum of rows
  // ticked without a line, and the next tick or line works the others out
  // afresh.
  复位为日常模式();
}

// Back to daily mode after leaving or saving: no line, no editor, the
// receivables open again. Given a text, 价税合计, 收入合计 and 税额合计 are
// set to it.
void Frm前台收款处理::复位为日常模式(const std::optional<QString>& totals) {
  MSFlexGrid2->setRows(1);
  Text4->hide();
  Picture1->hide();
  TreeView3->hide();
  Command8->hide();
  Command4->setText(k日常模式);
  MSFlexGrid1->setEnabled(true);
  Command1->setEnabled(true);
  if (!Check6->isChecked()) Command16->setEnabled(false);
  Check4->setChecked(false);
  Check4->setEnabled(false);
  if (totals)
    for (int i = 1; i <= 3; ++i) Text1[size_t(i)]->setText(*totals);
}

// Another office puts the receipt panel back on 纸质发票, without the
// e-invoice write-off.
void Frm前台收款处理::纸质发票复位() {
  // Unticking runs Check8_Click, which selects Option2[1] itself; the line after it covers the
  // case where the box was not ticked.
  if (Check8->isChecked()) Check8->setChecked(false);
  Option2[1]->setChecked(true);
}

// Appends a blank line and puts the item button on it. The new index equals the old row count
// because of the heading: with two lines Rows() is 3, so the new line is row 3.
void Frm前台收款处理::Command5_Click() {
  FlexGrid* g = MSFlexGrid2;
  const int line = g->Rows();
  g->setRows(line + 1);
  g->setRow(line);
  // Row data 0 marks a free line. MSFlexGrid2_Click lets such a line be edited in daily mode, and
  // 其他收费记录内容 records a line as 日常 only when the value is 1.
  g->setRowData(line, 0);
  g->setCellBackColor(line, 标记, QColor(255, 0, 0));
  g->setCol(0);
  MSFlexGrid2_Click();
}

// Deletes the current line after a question and moves to the last one left. The totals are worked
// out again on both paths.
void Frm前台收款处理::Command6_Click() {
  FlexGrid* g = MSFlexGrid2;
  if (g->Rows() <= 1) return;
  if (MsgBox(QString("是否要删除第 %1 行票据数据？").arg(g->Row()), vbInformation | vbYesNo) != vbYes) return;
  // Two rows are the heading and a single line. Removing it would leave nothing to edit, so the
  // grid is emptied, the totals refreshed and a new blank line started.
  if (g->Rows() == 2) {
    g->setRows(1);
    合计开票行();
    Command5_Click();
    return;
  }
  g->RemoveItem(g->Row());
  g->setRow(g->Rows() - 1);
  g->setCol(0);
  合计开票行();
  MSFlexGrid2_Click();
}

// ---- the item tree ----------------------------------------------------------------------

void Frm前台收款处理::Command8_Click() {
  // A second click on the button closes the item tree again.
  if (TreeView3->isVisible()) {
    TreeView3->hide();
    return;
  }
  FlexGrid* g = MSFlexGrid2;
  g->setCol(0);
  g->setCellBackColor(g->Row(), 0, k编辑底色);
  const QRect cell = g->cellRect(g->Row(), 0);
  // The floating widgets are placed in the coordinates of Picture4, so the cell position is mapped
  // from the grid to that panel first.
  const QPoint at = g->mapTo(Picture4, cell.bottomLeft());
  TreeView3->setGeometry(at.x(), Command8->geometry().bottom() + 1, std::max(220, cell.width()), 240);
  TreeView3->show();
  TreeView3->raise();
  TreeView3->setFocus();
  TreeView3->expandAll();
  if (TreeView3->topLevelItemCount() > 0) TreeView3->setCurrentItem(TreeView3->topLevelItem(0));
}

// Puts the chosen item and its tax data on the current line, recalculates it and moves on to the
// summary cell. Nodes whose key does not begin with X are ignored, as is a click while no line is
// current.
void Frm前台收款处理::TreeView3_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  const QString key = node->data(0, Qt::UserRole).toString();
  if (!key.startsWith('X')) return;
  // The item code is the key without its leading letter: "X0102" gives "0102".
  const QString code = key.mid(1);
  FlexGrid* g = MSFlexGrid2;
  const int line = g->Row();
  if (line <= 0) return;
  g->setTextMatrix(line, 项目, node->text(0));
  g->setTextMatrix(line, 项目代号, code);
  // An item the office's invoicing items do not hold gets rate 0 and the
  // tax codes of the item looked up before.
  查找当前税率(code);
  // The lookup leaves its result in the 当前… members, so these cells can be filled only after it
  // has run.
  g->setTextMatrix(line, 税率, 当前税率.toString2());
  g->setTextMatrix(line, 对应科目, 当前对应科目);
  g->setTextMatrix(line, 应税科目, 当前应税科目);
  g->setTextMatrix(line, 税控编码, 当前税控商品编码);
  g->setTextMatrix(line, 税控名称, 当前税控项目名称);
  g->setTextMatrix(line, 特定约束, 当前特定约束类型代码);
  // The cell shows the rate to two decimals; the tax takes the item's own.
  重算当前行(行重算::选定项目, 当前税率);
  // White takes back the highlight that Command8_Click put on the item cell.
  g->setCellBackColor(line, 0, QColor(255, 255, 255));
  // With column 1 current, the closing MSFlexGrid2_Click opens the text editor on the summary;
  // with column 0 it would show the item button again.
  g->setCol(1);
  Command7->setEnabled(g->Rows() > 1);
  Command16->setEnabled(false);
  if (Option2[0]->isChecked()) {
    特定约束06处理();
    特定约束03处理();
  }
  MSFlexGrid2_Click();
}

// ---- free lines in daily mode -----------------------------------------------------------------

void Frm前台收款处理::Command2_Click() {
  // As with Command4, the caption is the state. MSFlexGrid2_Click compares it with "添加项目结束" to
  // decide whether free lines may be edited, so the wording must stay the same in both methods.
  if (Command2->text() == "添加其它项目") {
    Command2->setText("添加项目结束");
    // With no line in the grid only the caption changes; the next click ends the adding again.
    if (MSFlexGrid2->Rows() <= 1) return;
    Command15_Click(0);
    Command15[0]->setEnabled(true);
    Command15[1]->setEnabled(true);
    return;
  }
  Command2->setText("添加其它项目");
  Text4->hide();
  TreeView3->hide();
  Command8->hide();
  Command15[0]->setEnabled(true);
  Command15[1]->setEnabled(true);
}

// ---- editing in the grid -----------------------------------------------------------------------

void Frm前台收款处理::MSFlexGrid2_Click() {
  // The floating widgets are closed before any test, so a click on a cell that can't be edited
  // leaves no editor over another cell.
  Command8->hide();
  Text4->hide();
  TreeView3->hide();
  FlexGrid* g = MSFlexGrid2;
  if (g->Rows() <= 1 || g->Row() <= 0) return;
  // In the other-charges mode each line is open to editing. In daily mode only lines with row data
  // 0 are, and only while adding is switched on.
  const bool editable =
      其他收费模式() || (Command2->text() == "添加项目结束" && g->RowData(g->Row()) == 0);
  if (!editable) return;
  // The rate comes from the chosen item and the tax is calculated, so neither is typed.
  if (g->Col() == 税率 || g->Col() == 税额) return;
  if (g->Col() != 0) {
    打开编辑框();
    return;
  }
  const QRect cell = g->cellRect(g->Row(), 0);
  const QPoint topRight = g->mapTo(Picture4, cell.topRight());
  const int h = std::max(18, cell.height());
  // A square button inside the right end of the cell. QRect counts its right edge inclusively,
  // hence the + 1: a cell from x = 10 with width 200 ends at 209, and a button of 20 covers 190 to
  // 209.
  Command8->setGeometry(topRight.x() - h + 1, topRight.y(), h, h);
  Command8->show();
  if (其他收费模式()) Command8->raise();
  Command8->setFocus();
}

// Lays Text4 over the current cell with the cell's text selected. Row and column must be set
// beforehand. Nothing goes back to the grid until Text4_KeyEnter runs, so an edit left without
// Enter is dropped.
void Frm前台收款处理::打开编辑框() {
  FlexGrid* g = MSFlexGrid2;
  const QRect cell = g->cellRect(g->Row(), g->Col());
  // When the grid gives a null rectangle for the cell, the editor keeps its last position.
  if (!cell.isNull()) Text4->setGeometry(QRect(g->mapTo(Picture4, cell.topLeft()), cell.size()));
  Text4->setText(g->TextMatrix(g->Row(), g->Col()));
  Text4->show();
  Text4->raise();
  Text4->setFocus();
  Text4->selectAll();
}

// Brings the dependent cells of the current line into step after a change, then the totals. The
// mode says which cell is the source and must therefore not be overwritten.
void Frm前台收款处理::重算当前行(行重算 how, std::optional<Money> 行税率) {
  FlexGrid* g = MSFlexGrid2;
  const int line = g->Row();
  // A rate passed in takes precedence over the one shown in the cell.
  const Money rate = 行税率 ? *行税率 : 前导数值(g->TextMatrix(line, 税率));
  const Money price = 前导数值(g->TextMatrix(line, 单价));
  if (how == 行重算::金额) {
    const Money amount = 前导数值(g->TextMatrix(line, 金额));
    // The typed amount includes tax, so the tax is taken out of it and the rest is the net amount:
    // 106.00 with a tax of 6.00 leaves 100.00. Quantity and unit price are not touched.
    const Money vat = 含税额(amount, rate);
    g->setTextMatrix(line, 税额, vat.toString2());
    g->setTextMatrix(line, 不含税单价, 不含税单价文本(price, rate));
    g->setTextMatrix(line, 不含税金额, (amount - vat).toString2());
  } else {
    const 行金额 a = 净价行金额(前导数值(g->TextMatrix(line, 数量)), price, rate);
    // Only a changed quantity or price replaces the amount. After an item is chosen the amount
    // cell stays as it was, while tax and net values follow the new rate.
    if (how == 行重算::数量单价) g->setTextMatrix(line, 金额, a.金额.toString2());
    g->setTextMatrix(line, 不含税单价, a.不含税单价);
    g->setTextMatrix(line, 税额, a.税额.toString2());
    g->setTextMatrix(line, 不含税金额, a.不含税金额.toString2());
  }
  合计开票行();
}

// Enter stores the cell and moves the editor through item, summary, unit, quantity and price, then
// to the next line. In the amount column it stays where it is, and the editor reopens on the
// stored value.
void Frm前台收款处理::Text4_KeyEnter() {
  FlexGrid* g = MSFlexGrid2;
  const int line = g->Row(), col = g->Col();
  if (line <= 0) return;
  // The text must be in the grid first, because the recalculation reads its figures from the
  // cells.
  g->setTextMatrix(line, col, Text4->text());
  if (col == 数量 || col == 单价 || col == 金额) {
    // A typed amount keeps its value; its tax and the totals follow it.
    重算当前行(col == 金额 ? 行重算::金额 : 行重算::数量单价);
  }
  if (col == 数量) {
    g->setCol(单价);
  } else if (col == 单价) {
    g->setCol(金额);
    // After the price of the last line there is no next line to go to. The focus moves to the
    // button that adds one, provided it can be used, so the user can go on from the keyboard.
    if (line == g->Rows() - 1) {
      Text4->hide();
      if (Command5->isEnabled() && Picture1->isVisible()) Command5->setFocus();
      return;
    }
    // The editor opens on the next line's item cell, typed like any other.
    g->setRow(line + 1);
    g->setCol(0);
  } else if (col < 数量) {
    g->setCol(col + 1);
  }
  打开编辑框();
}

void Frm前台收款处理::Text1_LostFocus(int index) {
  if (index != 1) return;
  // Only a box left quite empty passes without a number; blanks alone are
  // no amount.
  const QString text = Text1[1]->text();
  if (text.isEmpty()) return;
  bool number = false;
  const double value = text.trimmed().toDouble(&number);
  if (number && std::isfinite(value)) return;
  MsgBox("只能输入金额", vbInformation | vbYesNo);
  Text1[1]->clear();
}

// ---- saving an other-charges receipt -------------------------------------------------------------

// What an other-charges receipt records: the receipt panel and the lines as
// they stand now, with no receivable.
void Frm前台收款处理::其他收费记录内容(收款记录* c) {
  收款面板内容(c);
  c->其他收费 = true;
  付款人关联(&c->付款人, &c->付款人ID);
  付款人面板内容(c);
  // The totals written are those of the lines as they stand now.
  合计开票行();
  // These two boxes are filled by 合计开票行, which is why it has to run before they are read.
  c->金额 = 前导数值(Text1[1]->text());
  c->税额 = 前导数值(Text1[3]->text());
  FlexGrid* g = MSFlexGrid2;
  for (int k = 1; k < g->Rows(); ++k) {
    // Lines without an item are left out of the record, such as a blank line just added with
    // Command5.
    if (g->TextMatrix(k, 项目).isEmpty()) continue;
    过账开票行 l;
    l.项目 = g->TextMatrix(k, 项目);
    l.摘要 = g->TextMatrix(k, 摘要);
    l.单位 = g->TextMatrix(k, 单位);
    // Keeps an empty cell apart from a zero: a blank quantity, price or amount is stored as no
    // value, while "0" is stored as 0.
    auto number = [&](int col) -> std::optional<Money> {
      if (g->TextMatrix(k, col).trimmed().isEmpty()) return std::nullopt;
      return 前导数值(g->TextMatrix(k, col));
    };
    l.数量 = number(数量);
    l.单价 = number(单价);
    l.金额 = number(金额);
    l.税率 = 前导数值(g->TextMatrix(k, 税率));
    l.税额 = 前导数值(g->TextMatrix(k, 税额));
    l.不含税单价 = g->TextMatrix(k, 不含税单价);
    l.不含税金额 = 前导数值(g->TextMatrix(k, 不含税金额));
    l.科目代号 = g->TextMatrix(k, 对应科目);
    l.收费项目代号 = g->TextMatrix(k, 项目代号);
    l.应税科目 = g->TextMatrix(k, 应税科目);
    l.日常 = g->RowData(k) == 1;
    c->行.push_back(std::move(l));
  }
}

// Checks the panel, builds the record and submits it. The checks come before the submission, and
// each failed check shows its own message and returns false with the input still in place, so the
// user can correct it and save again.
bool Frm前台收款处理::票据保存() {
  // The method is asked for also on a pre-issued receipt.
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择收款方式!", vbInformation, "系统提示");
    return false;
  }
  if (Combo8->currentIndex() < 0) {
    MsgBox("请选择票据");
    return false;
  }
  // The month is judged by the receipt date on the panel, not by the current day.
  if (!封帐日期检查(数据库连接, 管理处部门代号, DTPicker1->date())) {
    MsgBox("该月已封帐,不能收款!", vbInformation | vbYesNo);
    return false;
  }
  // With 开具无付款人关联信息票据 ticked a payer must still be chosen; only
  // without it is the receipt linked to the payer (when one is chosen).
  if (Check4->isChecked()) {
    if (Option3[4]->isChecked() && Text2[10]->text().isEmpty()) {
      MsgBox("请选择合同！", vbInformation, "系统提示");
      return false;
    }
    if (Option3[0]->isChecked() && Text2_Tag[0].isEmpty()) {
      MsgBox("请选择业主！", vbInformation, "系统提示");
      return false;
    }
    // Text2_Tag[9] tells registered vehicles ("登记") from owned parking spaces; here it decides
    // only the wording of the message.
    if (Option3[1]->isChecked() && Text2_Tag[5].isEmpty()) {
      MsgBox(Text2_Tag[9] == "登记" ? "请选择车主！" : "请选择车位业主！", vbInformation, "系统提示");
      return false;
    }
  }
  收款记录 c;
  其他收费记录内容(&c);
  // The combo text starts with the book code followed by a blank, so "A01 收据" gives "A01".
  c.入库单编号 = Combo5->currentText().section(' ', 0, 0).trimmed();
  c.票据编号 = Combo8->currentText();
  c.空付款人为NULL = true;
  // A refused submission leaves the number in the list, ready for another attempt.
  if (!提交收款(c)) return false;
  // The used number leaves the list and none is chosen in its place.
  Combo8->removeItem(Combo8->currentIndex());
  Combo8->setCurrentIndex(-1);
  return true;
}

// After common checks the save takes one of three routes: Check8 writes off an e-invoice already
// issued, Option2[1] saves a paper receipt, and otherwise an e-invoice is requested. Check8 is
// tested first because Check8_Click also selects Option2[1], and the paper branch would otherwise
// catch the write-off.
void Frm前台收款处理::Command7_Click() {
  FlexGrid* g = MSFlexGrid2;
  if (!Check2->isChecked() && Combo1->currentIndex() < 0) {
    MsgBox("请选择收款方式！", vbInformation, "系统提示");
    Combo1->setFocus();
    return;
  }
  if (Text5[0]->text().trimmed().isEmpty()) {
    MsgBox("请输入付款人信息！", vbInformation, "系统提示");
    Text5[0]->setFocus();
    return;
  }
  if (g->Rows() <= 1 || 前导数值(g->TextMatrix(1, 金额)).isZero()) {
    MsgBox("您没有输入金额！", vbInformation, "系统提示");
    return;
  }
  合计开票行();
  // A receipt written or written off puts the window back to daily mode;
  // the rest of the panel (the payer link box, the item tree) stays as it is.
  const auto toDailyMode = [this](const QString& totals) {
    // The write-off passes a null text, which blanks the four totals, while the paper route passes
    // "0".
    MSFlexGrid2->setRows(1);
    Command4->setText(k日常模式);
    Command8->hide();
    Text4->hide();
    for (int i = 0; i <= 3; ++i) Text5[size_t(i)]->clear();
    for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText(totals);
    MSFlexGrid1->setEnabled(true);
    Picture1->hide();
    Command1->setEnabled(true);
  };
  if (Check8->isChecked()) {
    const QString code = Text17[0]->text();
    if (!数据库连接.exists("SELECT 1 FROM 票据类型 WHERE 票据类型 = ?", {code})) {
      MsgBox("票据类型表中无【" + code + "】，请先去设置！", vbInformation, "系统提示");
      return;
    }
    QString number = Text17[1]->text();
    while (!number.isEmpty() && number.back() == ' ') number.chop(1);
    if (number.isEmpty()) {
      MsgBox("请输入销账发票号码！", vbInformation, "系统提示");
      Text17[1]->setFocus();
      return;
    }
    // The duplicate search uses the number without line breaks and outer blanks, so " 123 " is
    // looked up as "123".
    number = Text17[1]->text().remove("\r\n").trimmed();
    // A number has to be new only within its own code; the same number under another code is
    // accepted.
    if (数据库连接.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {code, number})) {
      MsgBox("输入的销账发票号码已存在，请重新输入！", vbInformation, "系统提示");
      Text17[1]->setFocus();
      return;
    }
    if (MsgBox("发票代码【" + code + "】\n发票号码【" + Text17[1]->text() + "】\n\n您确定要发票销账处理吗？",
               vbQuestion | vbYesNo) != vbYes)
      return;
    // A handler that is not set is treated like a failed write-off. On failure the panel stays
    // open with its input, and Command4, which Check8_Click had switched off, can be used again.
    if (全电发票销账处理 && 全电发票销账处理()) {
      MsgBox("已开全电发票销账成功！", vbInformation, "系统提示");
      toDailyMode(QString());
      // Unticking 已开全电发票销账 clears its panel and gives 开具其他收费项目票据
      // and 票据打印 back.
      Check8->setChecked(false);
      Picture14->hide();
    } else {
      MsgBox("已开全电发票销账失败！", vbInformation, "系统提示");
      Command4->setEnabled(true);
    }
    return;
  }
  if (Option2[1]->isChecked()) {
    // The paper route goes on only when the box for no printing is ticked.
    if (!Check6->isChecked()) {
      MsgBox("请勾选无需打印票据！", vbInformation, "系统提示");
      Check6->setFocus();
      return;
    }
    bool saved = false;
    {
      const WaitCursor busy;  // taken back on every way out of the save
      saved = 票据保存();
    }
    if (!saved) return;
    toDailyMode("0");
    return;
  }
  const QString kind = Option6->isChecked() ? "普票" : "专票";
  if (MsgBox("您确定要开具“全电发票" + kind + "”吗？", vbQuestion | vbYesNo, "系统提示") != vbYes) return;
  // One of the two contacts is enough. A mail address, if given, is tested for an @ and nothing
  // more.
  const QString phone = Text1[4]->text().trimmed(), mail = Text1[5]->text().trimmed();
  if (phone.isEmpty() && mail.isEmpty()) {
    MsgBox("请输入手机号码或E_Mail地址！", vbInformation, "系统提示");
    return;
  }
  if (!mail.isEmpty() && !mail.contains('@')) {
    MsgBox("请输入合法EMail地址！", vbInformation, "系统提示");
    return;
  }
  // The number in each pair is the index of the Text5 box to test. With Option7 all four buyer
  // boxes are required, otherwise only the name; the first empty one gets the focus.
  const std::vector<std::pair<int, const char*>> buyer =
      Option7->isChecked() ? std::vector<std::pair<int, const char*>>{{0, "全电专票必须填写购货人名称！"},
                                                                      {1, "全电专票必须填写购货人纳税识别号！"},
                                                                      {2, "全电专票必须填写购货人地址电话！"},
                                                                      {3, "全电专票必须填写购货人银行及账号！"}}
                           : std::vector<std::pair<int, const char*>>{{0, "全电普票必须填写购货人名称！"}};
  for (const auto& [box, text] : buyer)
    if (Text5[size_t(box)]->text().trimmed().isEmpty()) {
      MsgBox(text, vbInformation, "系统提示");
      Text5[size_t(box)]->setFocus();
      return;
    }
  // The visible panel is itself the condition: while Picture16 is hidden its boxes are not
  // required.
  if (Picture16->isVisible()) {
    for (const auto& [box, text] : {std::pair<int, const char*>{1, "建筑服务发生地必须输入！"}, {3, "建筑项目名称必须输入！"}})
      if (Text16[size_t(box)]->text().trimmed().isEmpty()) {
        MsgBox(text, vbInformation, "系统提示");
        Text16[size_t(box)]->setFocus();
        return;
      }
  }
  // Both constraint checks must pass before the request goes out; the first that fails names its
  // code in the message.
  for (const QString& code : {QString("06"), QString("03")}) {
    if (!(code == "06" ? 特定约束06检查() : 特定约束03检查())) {
      MsgBox("有多行“特定约束类型代码”为" + code + "的项目，\n代码为" + code + "的开票项目只能开具一条！\n\n请重新选择开票项目！",
             vbInformation, "系统提示");
      return;
    }
  }
  // Switched off before the request starts, so that a second click can't begin another receipt for
  // the same lines. After success it stays off.
  Command7->setEnabled(false);
  if (!全电发票处理 || !全电发票处理()) {
    // A receipt recorded whose request failed keeps the button off: the
    // request is repeated with 全电票重新请求, never a second receipt.
    if (!Command39->isEnabled()) Command7->setEnabled(true);
    return;
  }
  MsgBox("票据数据保存成功，收款处理完成！", vbInformation, "系统提示");
}

// Switches the panel between writing off an issued e-invoice and normal work. The invoice code and
// number boxes are reset either way, so nothing typed for one invoice carries over to the next.
void Frm前台收款处理::Check8_Click() {
  if (Check8->isChecked() && MSFlexGrid2->Rows() <= 1) {
    MsgBox("没有选择已开票据销账项目！", vbInformation, "系统提示");
    Check8->setChecked(false);  // runs this handler for the unticked layout
    return;
  }
  Text17[0]->setText("全电发票");
  Text17[1]->clear();
  if (Text17[2]) Text17[2]->clear();
  Option2[1]->setChecked(true);
  if (Check8->isChecked()) {
    Check6->setChecked(true);
    // With this box unticked Command7_Click insists on a payment method.
    Check2->setChecked(false);
    Command4->setEnabled(false);
    Command16->setEnabled(false);
    DTPicker1->setEnabled(true);
    DTPicker2->setEnabled(true);
    // A write-off takes its code and number from Text17, so the book and number lists are emptied
    // and locked.
    Combo5->setCurrentIndex(-1);
    Combo8->setCurrentIndex(-1);
    Combo5->setEnabled(false);
    Combo8->setEnabled(false);
    Picture14->show();
    Picture14->raise();
    Command7->setEnabled(true);
  } else {
    Combo2->setCurrentIndex(-1);
    Check6->setChecked(false);
    Check2->setChecked(false);
    Picture14->hide();
    Command4->setEnabled(true);
    Command7->setEnabled(false);
    Command16->setEnabled(true);
  }
  Command8->hide();
  Text4->hide();
}

// ---- fixed-value receipts -----------------------------------------------------------------------------

void Frm前台收款处理::Check3_Click() {
  // While the fixed-value panel is open the line buttons and the normal save are off, since the
  // panel covers the line grid and has its own button.
  const bool on = Check3->isChecked();
  if (on) {
    Text6->clear();
    Text7->setText("0");
    Command9->setEnabled(false);
    const QRect top = Picture1->geometry();
    const QRect grid = MSFlexGrid2->geometry();
    // The panel runs from the top left of Picture1 to the right edge of the grid and ends at least
    // 330 below its top: with a top of 40 and a grid bottom of 300 it reaches down to 370.
    Picture2->setGeometry(QRect(top.topLeft(), QPoint(grid.right(), std::max(grid.bottom(), top.top() + 330))));
    Picture2->show();
    Picture2->raise();
  } else {
    Picture2->hide();
  }
  Command5->setEnabled(!on);
  Command6->setEnabled(!on);
  Command7->setEnabled(!on);
  if (on) {
    if (Combo4->count() > 0) {
      // Setting a combo to the index it already has sends no change signal, so the handler is
      // called directly when the first book is current.
      if (Combo4->currentIndex() == 0) Combo4_Click();
      else Combo4->setCurrentIndex(0);
    }
    Combo4->setFocus();
  }
}

void Frm前台收款处理::Image3_Click() {
  Picture2->hide();
  // Unticking runs Check3_Click, which also gives the line buttons back.
  Check3->setChecked(false);
}

void Frm前台收款处理::加载定额票据簿() {
  // Adding the first entry to an empty combo makes it current. The blocked signals keep that from
  // loading receipt numbers, and the index is set back to -1 at the end, so no book counts as
  // chosen yet.
  QSignalBlocker b(Combo4);
  Combo4->clear();
  // The books read before a failure stay listed.
  std::vector<列表项> books;
  QString failure;
  // The error is turned into text inside the handler, while the exception is still current, and
  // shown only after the list has been filled.
  try {
    可用定额票据簿(数据库连接, 管理处部门代号, books);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    failure = errorBoxText("%1 %2", number, text);
  }
  for (const 列表项& e : books) Combo4->addItem(e.文本, e.数据);
  Combo4->setCurrentIndex(-1);
  if (!failure.isEmpty()) MsgBox(failure, vbInformation, QCoreApplication::applicationName());
}

// Reloads the numbers of the chosen book and its face amount. The first number becomes the
// starting number in Text6.
void Frm前台收款处理::Combo4_Click() {
  List3->clear();
  // With no book chosen there are no numbers; the face amount goes to 0.
  QString unit = "0";
  if (Combo4->currentIndex() >= 0)
    for (const 列表项& e : 定额票据号(数据库连接, Combo4->currentText().section(' ', 0, 0), &unit)) {
      auto* item = new QListWidgetItem(e.文本, List3);
      item->setData(Qt::UserRole, e.数据);
    }
  // Must be set before Text7_Change runs at the end, since that multiplies the count by this
  // value.
  Text6_Tag = unit;
  Text6->setText(List3->count() > 0 ? List3->item(0)->text() : QString());
  if (List3->count() > 0) List3->setCurrentRow(0);
  Command9->setEnabled(true);
  // Without the blocker, clearing the box would run Check5_Click and overwrite the total in
  // Text1[1].
  QSignalBlocker b(Check5);
  Check5->setChecked(false);
  Text7_Change();
}

void Frm前台收款处理::Check5_Click() {
  if (List3->count() == 0) return;
  const bool all = Check5->isChecked();
  for (int i = 0; i < List3->count(); ++i) List3->item(i)->setSelected(all);
  // The total is the face value times the count of listed numbers: 20 receipts of 50 give
  // "1000.00". An empty list returns earlier and leaves the total alone.
  const Money face = Money::fromInt(Combo4->currentData().toLongLong());
  Text1[1]->setText(all ? face.mul(List3->count()).toString2() : "0.00");
}

// Count times face amount, so "3" with a face amount of 50 shows "150.00". The display follows
// each keystroke as well as the reset to "0".
void Frm前台收款处理::Text7_Change() {
  Text9->setText(前导数值(Text7->text()).mul(前导数值(Text6_Tag)).toString2());
}

// Collects the request from the panel, has it checked, settles the payer, tests the month, asks
// for confirmation and only then writes. Each return before the write leaves the panel as it is.
void Frm前台收款处理::Command9_Click() {
  定额销账请求 r;
  r.部门编号 = 管理处部门代号;
  r.管理处 = 选定管理处();
  r.入库单编号 = Combo4->currentText().section(' ', 0, 0);
  r.面值 = Combo4->currentData().toLongLong();
  r.张数 = Text7->text();
  // The whole list goes along in its displayed order, not just the selected entry; how many to use
  // is given by 张数, which is passed on as typed.
  for (int i = 0; i < List3->count(); ++i)
    r.票据.push_back({List3->item(i)->text(), List3->item(i)->data(Qt::UserRole).toLongLong()});
  QTreeWidgetItem* node = TreeView5->currentItem();
  const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
  if (key.startsWith('X')) {
    const qint64 index = node->data(0, Qt::UserRole + 1).toLongLong();
    // The node carries an index into 收费项目税控数组, so it is tested against the array size. Without a
    // valid item r.项目 stays unset.
    if (index >= 0 && size_t(index) < 收费项目税控数组.size()) r.项目 = 收费项目税控数组[size_t(index)];
  }
  const 定额销账结果 checked = 定额销账检查(r);
  // 已销账 is also the result for a request that passes the check, although nothing has been written
  // at this point. The confirmation text further down reads r.项目->XM, so it depends on this check
  // refusing a request without an item.
  if (checked.状态 != 定额销账状态::已销账) {
    MsgBox(checked.消息, vbOKOnly);
    return;
  }
  // With the box ticked a payer must be chosen but no link to it is stored. Unticked, the payer is
  // optional and is linked when one is chosen.
  if (Check4->isChecked()) {
    const char* missing = nullptr;
    const char* where = nullptr;
    if (Option3[4]->isChecked() && Text2[10]->text().isEmpty()) missing = "请确定客户", where = "你在客户选择框单击选择";
    if (Option3[0]->isChecked() && Text2_Tag[0].isEmpty()) missing = "请确定业主", where = "你在业户选择框单击选择";
    if (Option3[1]->isChecked() && Text2_Tag[5].isEmpty()) missing = "请确定车位信息", where = "你在车位选择框单击选择";
    if (missing) {
      MsgBox(QString(missing) + "\n\n" + where, vbExclamation);
      return;
    }
  } else if (Option3[4]->isChecked() && !Text2[10]->text().isEmpty()) {
    r.付款人链接 = 付款人种类::合同;
    r.付款人ID = Text2[10]->text();
  } else if (Option3[0]->isChecked() && !Text2_Tag[0].isEmpty()) {
    r.付款人链接 = 付款人种类::业户;
    r.付款人ID = Text2_Tag[0];
  } else if (Option3[1]->isChecked() && !Text2_Tag[5].isEmpty()) {
    // The same id box serves both kinds of parking payer, so the tag decides which link type goes
    // with it.
    r.付款人链接 = Text2_Tag[9] == "登记" ? 付款人种类::车位登记 : 付款人种类::车位产权;
    r.付款人ID = Text2_Tag[5];
  }
  r.付款人 = Text5[0]->text();
  // An empty payer name is allowed, but only after the user confirms it.
  if (r.付款人.isEmpty() && MsgBox("没有输入付款人，是否确认不保存付款人？", vbInformation | vbYesNo) != vbYes) return;
  r.收款日期 = DTPicker1->date();
  r.开票日期 = DTPicker2->date();
  if (!封帐日期检查(数据库连接, r.部门编号, r.收款日期)) {
    MsgBox("该月已封帐,不能收款!", vbInformation | vbYesNo);
    return;
  }
  if (MsgBox("请确认以下的数据：\n1) 付款人：" + r.付款人 + "\n2) 项目：" + r.项目->XM + "\n3) 总张数：" + Text7->text() +
                 "\n4) 总金额：" + Text9->text() + "\n\n是否继续？",
             vbInformation | vbYesNo) != vbYes)
    return;
  r.摘要 = Text8->text();
  r.开票人 = Combo6->currentText();
  r.收款人 = Combo7->currentText();
  r.收款方式 = Combo10->currentText();
  const 定额销账结果 done = 定额票据销账(数据库连接, r);
  if (done.状态 != 定额销账状态::已销账) MsgBox(done.消息, vbInformation, "系统提示");
  // The list is read again after success and failure alike, so that it shows what the database now
  // holds. This also refreshes the starting number.
  Combo4_Click();
  Text7->setText("0");
}

// ---- the receipt locator ----------------------------------------------------------------------------

void Frm前台收款处理::Text10_KeyEnter() {
  // Finds a receipt number in the books on offer and selects its book and then the number itself.
  // The steps must keep this order, because the list in Combo8 belongs to the book selected in
  // Combo5.
  const QString number = Text10->text().trimmed();
  auto notFound = [] { MsgBox("未找到匹配的票据本和票据，请核对！", vbInformation, "提醒"); };
  if (Combo2->currentIndex() < 0 || Combo2->currentData().toInt() != 1 || number.isEmpty()) {
    notFound();
    return;
  }
  QStringList books;
  // The codes are gathered in the order of the combo, so a position in this list is also the index
  // to select in Combo5.
  for (int i = 0; i < Combo5->count(); ++i) books << Combo5->itemText(i).section(' ', 0, 0);
  const std::optional<票据位置> at = 定位票据(数据库连接, number, Combo2->currentText().section(' ', 0, 0), books);
  if (!at) {
    notFound();
    return;
  }
  const int book = int(books.indexOf(at->入库单编号));
  // Selecting the current book again would send no change signal, so in that case the numbers are
  // reloaded directly.
  if (Combo5->currentIndex() == book) 加载可用票据号();
  else Combo5->setCurrentIndex(book);
  // A located receipt may still be absent from the numbers on offer. The whole text has to match,
  // so "12" does not pick "123".
  const int n = Combo8->findText(number, Qt::MatchExactly);
  if (n < 0) {
    notFound();
    return;
  }
  Combo8->setCurrentIndex(n);
}
