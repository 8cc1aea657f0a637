/*
 * Keeps the notice formats, the charge items each format carries and the departments that use it,
 * all read from and written to the database. Check1 picks between two kinds of format: it refills
 * List1 and the item vocabulary in Combo1. Choosing a format then fills MSFlexGrid1, where Combo1
 * floats over the current item cell and rows are stored one at a time. Several modes live in
 * button captions: Command1 reads 取消 while a format is being added, Command8 while a department
 * is. 标记行_ remembers the row marked ">", and 加载中_ silences List1 while code changes its selection.
 */
#include "notices/notice_format_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/error_message_and_centring.h"
#include "common/session.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/node_click.h"

using namespace notices;

namespace {
// Columns of MSFlexGrid1. cID is kept at width 0 and holds the record's ID as text; an empty cID
// marks a row not yet stored, and the buttons and saving depend on that.
constexpr int c序 = 0, c项目 = 1, c明细 = 2, cID = 3;
}

// Only builds the controls; the database is first read in Form_Load.
frm收费通知单格式对应收费项目设置::frm收费通知单格式对应收费项目设置(QWidget* parent)
    : ChildWindow(k格式项目窗口, parent) {
  setCaption("收费通知单格式对应收费项目设置");
  buildUi();
}

void frm收费通知单格式对应收费项目设置::buildUi() {
  auto* g = new QGridLayout(body());
  Label1 = new QLabel("收费通知单格式名称");
  List1 = new QListWidget;
  List1->setObjectName("List1");
  Text1 = new QLineEdit;
  Text1->setObjectName("Text1");
  boundToColumn(Text1, "通知单类型", "类型名称");
  Check1 = new QCheckBox("按显示名设置");
  Command1 = new QPushButton("添加格式");
  Command2 = new QPushButton("保存格式");
  Command3 = new QPushButton("删除格式");
  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addWidget(Text1);
  left->addWidget(List1, 1);
  left->addWidget(Check1);
  auto* lb = new QHBoxLayout;
  lb->addWidget(Command1);
  lb->addWidget(Command2);
  lb->addWidget(Command3);
  left->addLayout(lb);
  g->addLayout(left, 0, 0);

  Label2 = new QLabel("对应项目");
  MSFlexGrid1 = new FlexGrid;
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->setFormatString("<序|<项目                               |显示明细|");
  MSFlexGrid1->setColWidth(cID, 0);
  明细图片.建立(this);
  // A child of the grid's viewport, so the cell rectangle from viewportCellRect can be used as its
  // geometry without conversion.
  Combo1 = new QComboBox(MSFlexGrid1->viewport());
  Combo1->setObjectName("Combo1");
  Combo1->hide();
  Command4 = new QPushButton("保存");
  Command5 = new QPushButton("删除");
  Command7 = new QPushButton("使用部门设置");
  Command6 = new QPushButton("关闭");
  auto* mid = new QVBoxLayout;
  mid->addWidget(Label2);
  mid->addWidget(MSFlexGrid1, 1);
  auto* mb = new QHBoxLayout;
  for (auto* b : {Command4, Command5, Command7, Command6}) mb->addWidget(b);
  mid->addLayout(mb);
  g->addLayout(mid, 0, 1);
  g->setColumnStretch(1, 1);

  Picture1 = new QFrame;
  Picture1->setObjectName("Picture1");
  Picture1->setFrameShape(QFrame::StyledPanel);
  auto* p = new QGridLayout(Picture1);
  Label3 = new QLabel("使用部门");
  MSFlexGrid2 = new FlexGrid;
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  MSFlexGrid2->setFormatString("<序|<部门编号|<部门名称                       |设置日期  |");
  // Column 4 is hidden and carries the assignment's ID, which Command10_Click reads to know what
  // to delete.
  MSFlexGrid2->setColWidth(4, 0);
  Label4 = new QLabel("部门");
  Text2 = new QLineEdit;
  Text2->setObjectName("Text2");
  Command12 = new QPushButton("…");
  Command12->setFixedWidth(30);
  TreeView2 = new QTreeWidget;
  TreeView2->setObjectName("TreeView2");
  TreeView2->setHeaderHidden(true);
  TreeView2->hide();
  Label5 = new QLabel("设置日期");
  Text3 = new QLineEdit;
  Text3->setObjectName("Text3");
  Command8 = new QPushButton("新增");
  Command9 = new QPushButton("保存");
  Command10 = new QPushButton("删除");
  Command11 = new QPushButton("关闭");
  p->addWidget(Label3, 0, 0, 1, 4);
  p->addWidget(MSFlexGrid2, 1, 0, 1, 4);
  p->addWidget(Label4, 2, 0);
  p->addWidget(Text2, 2, 1, 1, 2);
  p->addWidget(Command12, 2, 3);
  p->addWidget(TreeView2, 3, 0, 1, 4);
  p->addWidget(Label5, 4, 0);
  p->addWidget(Text3, 4, 1, 1, 3);
  auto* pb = new QHBoxLayout;
  for (auto* b : {Command8, Command9, Command10, Command11}) pb->addWidget(b);
  p->addLayout(pb, 5, 0, 1, 4);
  g->addWidget(Picture1, 0, 2);
  Picture1->setMinimumWidth(380);
  Picture1->hide();
  // The name can be typed only while a format is being added; otherwise the box just shows the
  // chosen one.
  Text1->setReadOnly(true);
  resize(1180, 520);

  QObject::connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
  // A click on the format already shown shows it again: it closes the
  // using-department panel and ends adding a format.
  onListClick(List1, this, [this] {
    // Code that refills or reselects List1 sets 加载中_ first, so that half-changed selections do not
    // load a format.
    if (!加载中_) List1_Click();
  });
  QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  QObject::connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  QObject::connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  QObject::connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  MSFlexGrid1->setSpaceTicks(c明细);
  // activated comes only from the user's own choice, so the many setCurrentIndex calls in the code
  // never write into the grid.
  QObject::connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
  QObject::connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  QObject::connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  QObject::connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  QObject::connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  QObject::connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
  onNodeClick(TreeView2, this, [this](QTreeWidgetItem* i) { TreeView2_NodeClick(i); });
  QObject::connect(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  QObject::connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  QObject::connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  QObject::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  QObject::connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
}

// Text and number come from the exception being handled, not from the parameter, so this must be
// called from inside a catch block.
void frm收费通知单格式对应收费项目设置::报告错误(const std::exception&) {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("%1 %2", number, text));
}

// A failure to read the departments is reported and the formats are still loaded. Check1_Click is
// called directly because toggled fires only when the box changes.
void frm收费通知单格式对应收费项目设置::Form_Load() {
  窗体居中(*this);
  try {
    初始化部门树();
  } catch (const std::exception& e) {
    报告错误(e);
  }
  Check1_Click();
}

void frm收费通知单格式对应收费项目设置::初始化部门树() {
  // The tree is emptied once the departments have been read.
  const std::vector<树节点> tree = 加载部门树(读取部门(数据库连接));
  TreeView2->clear();
  std::map<QString, QTreeWidgetItem*> nodes;
  for (const 树节点& n : tree) {
    auto* item = n.层 == 0 ? new QTreeWidgetItem(TreeView2) : new QTreeWidgetItem(nodes.at(n.d.上级));
    // Code, one blank, name: Command9_Click later splits the text at that first blank.
    item->setText(0, n.d.编号 + " " + n.d.名称);
    item->setData(0, Qt::UserRole, "$" + n.d.编号);
    item->setIcon(0, style()->standardIcon(n.层 == 0 ? QStyle::SP_DirHomeIcon : QStyle::SP_DirIcon));
    nodes[n.d.编号] = item;
  }
  if (TreeView2->topLevelItemCount()) TreeView2->setCurrentItem(TreeView2->topLevelItem(0));
}

// Reloads formats and vocabulary for the chosen kind. The window goes to the state without a
// format even after a failed read, so no button acts on an earlier choice.
void frm收费通知单格式对应收费项目设置::Check1_Click() {
  try {
    // Each list is emptied once its read has succeeded.
    const std::vector<格式> list = 读取格式(数据库连接, 按显示名());
    加载中_ = true;
    List1->clear();
    for (const 格式& f : list) {
      auto* item = new QListWidgetItem(f.类型名称, List1);
      item->setData(Qt::UserRole, f.ID);
    }
    // No format is preselected; the user's click loads one.
    List1->setCurrentRow(-1);
    加载中_ = false;
    const QStringList vocab = 项目词表(数据库连接, 按显示名());
    Combo1->clear();
    Combo1->addItems(vocab);
  } catch (const std::exception& e) {
    加载中_ = false;
    报告错误(e);
  }
  无格式状态();
}

// Disables what needs a chosen format and leaves the item table with its header only. 标记行_ 0 means
// that no row is marked, since row 0 is the header.
void frm收费通知单格式对应收费项目设置::无格式状态() {
  Combo1->hide();
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  Command4->setEnabled(false);
  Command5->setEnabled(false);
  清空项目表(false);
  标记行_ = 0;
}

// Row counts include the header: 1 leaves no entries, 2 leaves one blank row whose empty cID makes
// it a new entry.
void frm收费通知单格式对应收费项目设置::清空项目表(bool withNewRow) {
  MSFlexGrid1->setRows(withNewRow ? 2 : 1);
  if (withNewRow) MSFlexGrid1->setRowTexts(1, {"", "", "", ""});
  MSFlexGrid1->setColWidth(cID, 0);
}

// Gives 0 when no format is selected; callers test for 0 before they touch the current item.
qint64 frm收费通知单格式对应收费项目设置::当前格式ID() const {
  auto* item = List1->currentItem();
  return item && List1->currentRow() >= 0 ? item->data(Qt::UserRole).toLongLong() : 0;
}

// Shows the selected format's items and puts the cursor on a blank row for the next one. It also
// ends adding a format, and closes the department panel even when nothing is selected.
void frm收费通知单格式对应收费项目设置::List1_Click() {
  Check1->setEnabled(true);
  Picture1->hide();
  MSFlexGrid2->setRows(1);
  if (!当前格式ID()) return;
  const QString name = List1->currentItem()->text();
  try {
    // Matched against the vocabulary the kind's list read into Combo1.
    QStringList vocab;
    for (int i = 0; i < Combo1->count(); ++i) vocab << Combo1->itemText(i);
    const std::vector<格式项目> items = 读取格式项目(数据库连接, name);
    MSFlexGrid1->setRows(1);
    int r = 0;
    for (const 格式项目& it : items) {
      QString text;
      for (const QString& v : vocab) {
        // Display-name formats store the whole entry, the others only the code before the first
        // blank: "012 水费" matches a stored "012". An item the vocabulary lacks gets an empty text,
        // but its row keeps the ID and can still be deleted.
        if (按显示名() ? v == it.收费项目 : v.section(' ', 0, 0) == it.收费项目) {
          text = v;
          break;
        }
      }
      ++r;
      MSFlexGrid1->AddItem({QString::number(r), text, QString(), QString::number(it.ID)});
      设置明细标记(MSFlexGrid1->Rows() - 1, it.显示明细);
    }
    MSFlexGrid1->setColAlignment(c明细, FlexGrid::flexAlignCenterCenter);
    // The row for a new item, always last here: with three items they fill rows 1 to 3 and this
    // one is row 4, which becomes 标记行_.
    MSFlexGrid1->AddItem({">", "", "", ""});
    MSFlexGrid1->setColWidth(cID, 0);
    标记行_ = MSFlexGrid1->Rows() - 1;
    MSFlexGrid1->setRow(标记行_);
    MSFlexGrid1->setCol(c项目);
    Combo1->setCurrentIndex(-1);
    // Must follow setRow and setCol, because the box is placed over the grid's current cell.
    放置Combo();
    Command4->setEnabled(true);
    // The current row is the new one, with no record to delete.
    Command5->setEnabled(false);
    MSFlexGrid1->setEnabled(true);
    Text1->setText(name);
    Text1->setReadOnly(true);
    Command2->setEnabled(false);
    Command3->setEnabled(true);
    Command1->setText("添加格式");
  } catch (const std::exception& e) {
    报告错误(e);
  }
}

// Lays Combo1 over the current cell. It is never lower than its own size hint, so it may cover
// part of the next row when the rows are narrow.
void frm收费通知单格式对应收费项目设置::放置Combo() {
  const QRect r = MSFlexGrid1->viewportCellRect(MSFlexGrid1->Row(), MSFlexGrid1->Col());
  Combo1->setGeometry(r.x(), r.y(), r.width(), std::max(r.height(), Combo1->sizeHint().height()));
  Combo1->show();
  Combo1->raise();
}

// The caption is the mode: 添加格式 starts adding, anything else cancels it. While adding, Check1 is
// locked so the kind cannot change before Command2_Click stores the format under it.
void frm收费通知单格式对应收费项目设置::Command1_Click() {
  if (Command1->text() == "添加格式") {
    Command1->setText("取消");
    Check1->setEnabled(false);
    Text1->clear();
    Text1->setReadOnly(false);
    Command2->setEnabled(true);
    Command3->setEnabled(false);
    清空项目表(false);
    MSFlexGrid1->setEnabled(false);
    Combo1->hide();
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    Text1->setFocus();
  } else if (当前格式ID() || List1->count() > 0) {
    // The selected format is shown again. With none selected there is
    // nothing to show: the window stays as it is, still adding.
    if (当前格式ID()) Command1->setText("添加格式");
    List1_Click();
  } else {
    // No format left in the list: back to the empty state, ready to add one.
    Command1->setText("添加格式");
    Check1->setEnabled(true);
    Text1->clear();
    Text1->setReadOnly(true);
    MSFlexGrid1->setEnabled(true);
    无格式状态();
  }
}

// Stores the typed name as a format of the kind Check1 shows, then selects it as if it had been
// clicked, ready for its items.
void frm收费通知单格式对应收费项目设置::Command2_Click() {
  const QString name = Text1->text();
  if (name.isEmpty()) {
    MsgBox("请输入通知单格式名称！");
    Text1->setFocus();
    return;
  }
  try {
    std::optional<qint64> id;
    // id stays empty when the name is already taken, and the message below then leaves the window
    // adding so another name can be typed.
    if (!格式存在(数据库连接, name)) id = 新增格式(数据库连接, name, 按显示名());
    if (!id) {
      MsgBox(name + "格式已经存在，请输入新的名称");
      return;
    }
    auto* item = new QListWidgetItem(name, List1);
    item->setData(Qt::UserRole, *id);
    Command1->setText("添加格式");
    // The selection is made silently and List1_Click called once by hand, so the new format is not
    // loaded twice.
    加载中_ = true;
    List1->setCurrentItem(item);
    加载中_ = false;
    List1_Click();
  } catch (const std::exception& e) {
    加载中_ = false;
    报告错误(e);
  }
}

// The database comes first: if the delete fails, the list still shows the format.
void frm收费通知单格式对应收费项目设置::Command3_Click() {
  if (!当前格式ID()) return;
  const QString name = List1->currentItem()->text();
  if (MsgBox("确认要删除" + name + "格式？", vbYesNo) != vbYes) return;
  try {
    删除格式(数据库连接, name);
  } catch (const std::exception& e) {
    报告错误(e);
    return;
  }
  加载中_ = true;
  // takeItem hands the item over to the caller, so it must be deleted here. Qt may make a
  // neighbour current, which the next line undoes.
  delete List1->takeItem(List1->currentRow());
  List1->setCurrentRow(-1);
  加载中_ = false;
  Check1->setEnabled(true);
  Picture1->hide();
  无格式状态();
  if (List1->count() == 0) {
    // With no format left the window stands as when adding one; its 取消
    // then leads back to 添加格式.
    Command1->setText("取消");
    Text1->setReadOnly(false);
  }
}

// Moves the ">" mark to this row and gives the former one its number back; row index and number
// agree because the header is row 0. It enables buttons but never disables them, so
// MSFlexGrid1_Click turns both off beforehand.
void frm收费通知单格式对应收费项目设置::项目列点击(int row) {
  // The marked row may be gone after a deletion or a reload, hence the range check.
  if (标记行_ > 0 && 标记行_ < MSFlexGrid1->Rows()) MSFlexGrid1->setTextMatrix(标记行_, c序, QString::number(标记行_));
  标记行_ = row;
  MSFlexGrid1->setTextMatrix(row, c序, ">");
  Combo1->setCurrentIndex(-1);
  const bool newRow = MSFlexGrid1->TextMatrix(row, cID).isEmpty();
  Command4->setEnabled(true);
  if (!newRow) {
    Combo1->setCurrentIndex(Combo1->findText(MSFlexGrid1->TextMatrix(row, c项目), Qt::MatchExactly));
    Command5->setEnabled(true);
  }
  放置Combo();
}

// Recognises the unticked mark by pixmap identity: copies of a QPixmap share a cacheKey until one
// is changed. This holds only while the cell keeps the very picture 明细图片 gives out. A cell without
// a picture is not "unticked", so a new row left alone is saved with its detail shown.
bool frm收费通知单格式对应收费项目设置::明细未选(int row) const {
  const QPixmap p = MSFlexGrid1->CellPicture(row, c明细);
  return !p.isNull() && p.cacheKey() == 明细图片.图(false).cacheKey();
}

void frm收费通知单格式对应收费项目设置::设置明细标记(int row, bool detail) {
  MSFlexGrid1->setCellPicture(row, c明细, 明细图片.图(detail));
  MSFlexGrid1->setCellPictureAlignment(row, c明细, FlexGrid::flexAlignCenterCenter);
}

// A click in the detail column flips the mark on screen only; Command4 stores it.
void frm收费通知单格式对应收费项目设置::MSFlexGrid1_Click() {
  Command4->setEnabled(false);
  Command5->setEnabled(false);
  if (MSFlexGrid1->Rows() <= 1) return;
  const int row = MSFlexGrid1->Row();
  if (MSFlexGrid1->Col() == c明细) {
    // Command4_Click takes the item from Combo1, so the row's item must be chosen there even
    // though the box is hidden.
    Combo1->setCurrentIndex(Combo1->findText(MSFlexGrid1->TextMatrix(row, c项目), Qt::MatchExactly));
    Combo1->hide();
    // The unticked mark becomes the ticked one; the ticked one, or none, the unticked.
    设置明细标记(row, 明细未选(row));
    Command4->setEnabled(true);
    Command5->setEnabled(!MSFlexGrid1->TextMatrix(row, cID).isEmpty());
  } else if (MSFlexGrid1->Col() == c项目) {
    项目列点击(row);
  }
}

// Changes only the grid's text; the record is written by Command4_Click.
void frm收费通知单格式对应收费项目设置::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  MSFlexGrid1->setTextMatrix(MSFlexGrid1->Row(), c项目, Combo1->currentText());
}

// Stores the current row and moves on to the blank last row, so items can be entered one after
// another.
void frm收费通知单格式对应收费项目设置::Command4_Click() {
  if (!当前格式ID()) return;
  const QString text = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
  if (text.isEmpty()) {
    MsgBox("请选择收费项目！");
    return;
  }
  const QString item = 按显示名() ? text : text.section(' ', 0, 0);
  const int row = MSFlexGrid1->Row();
  const bool detail = !明细未选(row);
  try {
    // An empty cID converts to 0, which is how a new row is passed on. The returned ID is written
    // back, so saving that row again passes its own ID.
    const qint64 id = 保存格式项目(数据库连接, MSFlexGrid1->TextMatrix(row, cID).toLongLong(),
                                   List1->currentItem()->text(), item, detail);
    MSFlexGrid1->setTextMatrix(row, cID, QString::number(id));
  } catch (const std::exception& e) {
    报告错误(e);
    return;
  }
  MSFlexGrid1->setTextMatrix(row, c项目, text);
  const int last = MSFlexGrid1->Rows() - 1;
  // A blank row is added only when the last one has just been filled. With items in rows 1 and 2,
  // saving the blank row 3 adds row 4; saving row 1 adds nothing and the cursor goes to row 3.
  if (!MSFlexGrid1->TextMatrix(last, cID).isEmpty()) MSFlexGrid1->AddItem({QString::number(last + 1), "", "", ""});
  MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
  MSFlexGrid1->setCol(c项目);
  项目列点击(MSFlexGrid1->Row());
}

// Deletes the current row's record, then its row. A row without an ID is ignored, as nothing is
// stored for it.
void frm收费通知单格式对应收费项目设置::Command5_Click() {
  const int row = MSFlexGrid1->Row();
  const qint64 id = MSFlexGrid1->TextMatrix(row, cID).toLongLong();
  if (row < 1 || !id) return;
  if (MsgBox("确认要删除" + MSFlexGrid1->TextMatrix(row, c项目) + "项目？", vbYesNo) != vbYes) return;
  try {
    删除格式项目(数据库连接, id);
  } catch (const std::exception& e) {
    报告错误(e);
    return;
  }
  // Only the header and this row are left, so the table is reset to one blank row instead of
  // losing its last.
  if (MSFlexGrid1->Rows() < 3) {
    清空项目表(true);
    标记行_ = 1;
    MSFlexGrid1->setRow(1);
  } else {
    MSFlexGrid1->RemoveItem(row);
    // The rows below moved up by one and need new numbers; this also overwrites a ">" among them,
    // which 项目列点击 sets again.
    for (int r = row; r < MSFlexGrid1->Rows(); ++r) MSFlexGrid1->setTextMatrix(r, c序, QString::number(r));
    // With rows 0 to 4 and the mark on 4, a removal leaves rows 0 to 3, so the mark is dropped
    // before it can point past the end.
    if (标记行_ >= MSFlexGrid1->Rows()) 标记行_ = 0;
    MSFlexGrid1->setRow(std::min(row, MSFlexGrid1->Rows() - 1));
  }
  MSFlexGrid1->setCol(c项目);
  项目列点击(MSFlexGrid1->Row());
}

// Opens the department panel for the chosen format with empty inputs and not in adding mode.
void frm收费通知单格式对应收费项目设置::Command7_Click() {
  if (!当前格式ID()) {
    MsgBox("请选择收费项目！", vbInformation, "系统提示");
    List1->setFocus();
    return;
  }
  Picture1->show();
  Command8->setText("新增");
  Text2->clear();
  Text3->clear();
  显示使用部门();
}

// Reads the chosen format's assignments again. After a failed read the rows shown before stay in
// place.
void frm收费通知单格式对应收费项目设置::显示使用部门() {
  try {
    // Emptied once the assignments have been read.
    const std::vector<使用部门> list = 读取使用部门(数据库连接, 当前格式ID());
    MSFlexGrid2->setRows(1);
    int r = 0;
    for (const 使用部门& u : list)
      MSFlexGrid2->AddItem({QString::number(++r), u.部门代号, u.部门名称, u.设置日期, QString::number(u.ID)});
  } catch (const std::exception& e) {
    报告错误(e);
  }
  MSFlexGrid2->setColWidth(4, 0);
}

void frm收费通知单格式对应收费项目设置::Command12_Click() {
  TreeView2->setVisible(!TreeView2->isVisible());
}

// The node's text goes in whole, already in the "code name" form that Command9_Click expects.
void frm收费通知单格式对应收费项目设置::TreeView2_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  Text2->setText(node->text(0));
  TreeView2->hide();
}

void frm收费通知单格式对应收费项目设置::MSFlexGrid2_Click() {
  if (MSFlexGrid2->Rows() <= 1) return;
  const int r = MSFlexGrid2->Row();
  // Puts code and name together again in the same form as a tree node's text.
  Text2->setText(MSFlexGrid2->TextMatrix(r, 1) + " " + MSFlexGrid2->TextMatrix(r, 2));
  Text3->setText(MSFlexGrid2->TextMatrix(r, 3));
}

// Switches adding on and off through the caption, which Command9_Click tests. Cancelling leaves
// the typed texts in place.
void frm收费通知单格式对应收费项目设置::Command8_Click() {
  if (Command8->text() == "新增") {
    Text2->clear();
    Text3->clear();
    Command8->setText("取消");
  } else {
    Command8->setText("新增");
  }
}

// Checks department and date first, then stores an assignment only while Command8 reads 取消;
// otherwise it just reads the list again.
void frm收费通知单格式对应收费项目设置::Command9_Click() {
  const qint64 id = 当前格式ID();
  if (!id) return;
  const QString dept = Text2->text();
  if (dept.isEmpty()) {
    MsgBox("请选择部门！");
    return;
  }
  const int blank = dept.indexOf(' ');
  // -1 means no blank and 0 an empty code; both are refused. In "0102 财务科" the blank is at 4,
  // giving code "0102" and name "财务科".
  if (blank <= 0) {
    MsgBox("请选择部门！");
    return;
  }
  // Code and name as typed: the text before the first blank and after it.
  const QString code = dept.left(blank), name = dept.mid(blank + 1);
  const std::optional<QDate> date = 解析日期(Text3->text());
  if (!date) {
    MsgBox("日期格式不正确，请核对！");
    return;
  }
  if (Command8->text() != "取消") {
    显示使用部门();
    return;
  }
  try {
    // A false result means the department already has an assignment; adding mode stays on so the
    // entry can be corrected.
    if (!新增使用部门(数据库连接, id, code, name, *date, 当前工号)) {
      MsgBox("已经设置了该部门对应的通知单格式，请核对！");
      return;
    }
  } catch (const std::exception& e) {
    报告错误(e);
    return;
  }
  Command8->setText("新增");
  显示使用部门();
}

// Deletes the assignment in the current row after a confirmation. The list is read again even when
// the delete fails, so it shows what is stored.
void frm收费通知单格式对应收费项目设置::Command10_Click() {
  if (MSFlexGrid2->Rows() <= 1) return;
  const qint64 id = MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), 4).toLongLong();
  if (!id) return;
  if (MsgBox("确定要删除选中的部门吗？", vbYesNo + vbInformation, "删除提醒") != vbYes) return;
  try {
    删除使用部门(数据库连接, id);
  } catch (const std::exception& e) {
    报告错误(e);
  }
  显示使用部门();
}

void frm收费通知单格式对应收费项目设置::Command11_Click() { Picture1->hide(); }

void frm收费通知单格式对应收费项目设置::Command6_Click() { closeWindow(); }
