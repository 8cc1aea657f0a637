/*
 * The window edits the tax settings that an office keeps for its charge items, one grid row for
 * each item. Form_Load fills the office list and the account tree, the first showing fills the
 * item columns, and Combo1_Click lays the stored settings of the chosen office over them. A cell
 * is edited through Text1, which 打开单元格 puts over it; editRow_ and editCol_ remember the cell, and
 * Text1_Enter writes the text back. The choice panels end in Text1_Enter too, so edits reach the
 * grid in one place. Saving, applying to other offices and exporting take their data from the
 * grid's cells.
 */
#include "invoicing/tax_item_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/authorised_offices.h"
#include "common/office_locator.h"
#include "common/session.h"
#include "invoicing/tax_item_export.h"
#include "invoicing/window_helpers.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"

using namespace invoicing;

namespace {
// Column numbers are written out as literals throughout: 0 row number, 1 item code and name, 2
// display name, 3 account, 4 to 9 the settings in heading order, 10 the record's ID at width zero.
// A column that is moved or added has to be followed in each of these places and in the export,
// which picks cell formats by the same numbers.
const int kCols = 11;
const int kBarMargin = 8;  // pixels around the buttons of the bottom bar
// One heading for each of the kCols columns; the last is empty because that column is not shown.
// The trailing blanks belong to the heading and are trimmed where it is used in a panel caption.
const QStringList kHeadings = {"序  ", "收费项目                ", "显示名称          ", "应税科目                ",
                               "税控盘对应项目编号      ", "税控盘对应项目名称          ", "税率（%）",
                               "增值税特殊管理      ", "特定约束类型代码", "零税率标识  ", ""};
const char* kTitle = "系统提示";

// Widens each column but the account (3), the tax goods code (4) and the key
// (10) to the row's text plus 90 twips where it is narrower.
void 按行加宽(FlexGrid& g, int row) {
  // The measured width is rounded up to whole pixels before it becomes twips: a text of 80.2
  // pixels counts as 81 times kTwipsPerPixel, plus 90. Columns only ever grow here, so calling
  // this for row after row ends with the widest text.
  const QFontMetricsF fm(g.font());
  for (int c = 0; c < g.Cols(); ++c) {
    if (c == 3 || c == 4 || c == 10) continue;
    const int need = int(std::ceil(fm.horizontalAdvance(g.TextMatrix(row, c)))) * FlexGrid::kTwipsPerPixel + 90;
    if (need > g.ColWidth(c)) g.setColWidth(c, need);
  }
}

// Panels float above the grid, so they fill their own background and start hidden. `caption` may
// be null for a panel that has no caption label or builds its own.
QFrame* panel(QWidget* parent, const QString& name, QLabel** caption, const QString& text) {
  auto* p = named<QFrame>(parent, name);
  p->setFrameShape(QFrame::Box);
  p->setAutoFillBackground(true);
  p->hide();
  if (caption) *caption = named<QLabel>(p, name + "Caption", text);
  return p;
}

// The panel's close picture, at the right end of its caption row.
QToolButton* closePicture(QWidget* panel, const QString& name) {
  auto* c = named<QToolButton>(panel, name);
  c->setText("×");
  c->setAutoRaise(true);
  return c;
}

// Without a caption a stretch takes its place, which keeps the close picture at the right end.
QHBoxLayout* captionRow(QWidget* caption, QToolButton* close) {
  auto* r = new QHBoxLayout;
  if (caption) r->addWidget(caption, 1);
  else r->addStretch();
  r->addWidget(close);
  return r;
}
}  // namespace

// Only creates the controls, lays them out and connects them; nothing is read from the database
// before Form_Load.
frm开票项目设置New::frm开票项目设置New() : ChildWindow("frm开票项目设置New") {
  setCaption("开票项目设置");
  QWidget* b = body();
  // Header bar.
  Combo1 = named<QComboBox>(b, "Combo1");
  Combo1->setMinimumWidth(200);
  Text3 = named<QLineEdit>(b, "Text3");
  Command7 = named<QPushButton>(b, "Command7", "定位");
  const QStringList links = {"应用到其他项目", "接口文件目录设置", "接口文件编号设置"};
  for (int i = 0; i < 3; ++i) {
    auto* l = named<QPushButton>(b, QString("Label2(%1)").arg(i), links[i]);
    l->setFlat(true);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(
        "QPushButton { color: blue; text-decoration: underline; border: none; }"
        "QPushButton:pressed { border: 1px solid black; }"
        "QPushButton:disabled { color: gray; }");
    Label2[size_t(i)] = l;
    on(l, &QPushButton::clicked, this, [this, i](bool) { Label2_Click(i); });
  }
  // The links of the interface files' folders and numbering are hidden;
  // the numbering panel stays in the window.
  Label2[1]->hide();
  Label2[2]->hide();
  头栏 = named<QWidget>(b, "头栏");
  // Adding a widget to this layout makes it a child of 头栏, although it was created on the body, so
  // Form_Resize moves the header as one piece. Positions of header controls therefore have to be
  // mapped to the body before a panel is placed by them.
  auto* header = new QHBoxLayout(头栏);
  auto* title = new QLabel("开票项目设置", b);
  QFont f = title->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  title->setFont(f);
  header->addWidget(title);
  header->addSpacing(20);
  header->addWidget(new QLabel("管理处", b));
  header->addWidget(Combo1);
  header->addWidget(Text3);
  header->addWidget(Command7);
  header->addWidget(Label2[0]);
  header->addWidget(Label2[2]);
  header->addStretch();

  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  MSFlexGrid1->setFormatString("^" + kHeadings.join("|^"));
  MSFlexGrid1->setCols(kCols);
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setColWidth(10, 0);

  // The editor and its button are children of the grid's viewport, so a cell rectangle from
  // viewportCellRect can be used for them unchanged.
  Text1 = named<QLineEdit>(MSFlexGrid1->viewport(), "Text1");
  Text1->hide();
  Text1->installEventFilter(this);
  Text3->installEventFilter(this);
  Command3 = named<QPushButton>(MSFlexGrid1->viewport(), "Command3", "▼");
  Command3->hide();

  Command16 = named<QPushButton>(b, "Command16", "导出Excel");
  Command1 = named<QPushButton>(b, "Command1", "保存");
  Command2 = named<QPushButton>(b, "Command2", "退出");
  ProgressBar1 = named<QProgressBar>(b, "ProgressBar1");
  ProgressBar1->hide();
  // The bottom bar: 保存 and 导出Excel at the left, 退出 and the progress bar
  // of the export placed by Form_Resize.
  底栏 = named<QWidget>(b, "底栏");
  for (QWidget* c : std::initializer_list<QWidget*>{Command1, Command16, Command2, ProgressBar1}) c->setParent(底栏);
  for (QPushButton* c : {Command1, Command16, Command2}) c->resize(c->sizeHint());
  Command1->move(kBarMargin, kBarMargin);
  Command16->move(Command1->x() + Command1->width() + kBarMargin, kBarMargin);
  Command2->move(0, kBarMargin);
  // The progress bar lies in the same strip as the buttons, which is why the export hides the
  // buttons before it shows the bar.
  ProgressBar1->setGeometry(kBarMargin, kBarMargin, 100, Command1->height());
  底栏->resize(b->width(), Command1->height() + 2 * kBarMargin);
  头栏->resize(b->width(), 头栏->sizeHint().height());

  // Account panel.
  Picture5 = panel(b, "Picture5", &Picture5Caption, "选择应税科目");
  TreeView1 = named<QTreeWidget>(Picture5, "TreeView1");
  TreeView1->setHeaderHidden(true);
  Text6 = named<QLineEdit>(Picture5, "Text6");
  Text6->setReadOnly(true);
  Command11 = named<QPushButton>(Picture5, "Command11", "确定");
  auto* close5 = named<QPushButton>(Picture5, "Command12", "关闭");
  Image5 = closePicture(Picture5, "Image5");
  {
    auto* l = new QVBoxLayout(Picture5);
    l->addLayout(captionRow(Picture5Caption, Image5));
    l->addWidget(TreeView1, 1);
    auto* r = new QHBoxLayout;
    r->addWidget(new QLabel("已选择", Picture5));
    r->addWidget(Text6, 1);
    l->addLayout(r);
    auto* bb = new QHBoxLayout;
    bb->addStretch();
    bb->addWidget(Command11);
    bb->addWidget(close5);
    l->addLayout(bb);
    Picture5->resize(360, 380);
  }
  // Choice panel.
  Picture2 = panel(b, "Picture2", &Picture2Caption, "选择增值税特殊管理");
  TreeView2 = named<QTreeWidget>(Picture2, "TreeView2");
  TreeView2->setHeaderHidden(true);
  TreeView2->setRootIsDecorated(false);
  Text2 = named<QLineEdit>(Picture2, "Text2");
  Text2->setReadOnly(true);
  Command6 = named<QPushButton>(Picture2, "Command6", "确定");
  Command5 = named<QPushButton>(Picture2, "Command5", "清空");
  auto* close2 = named<QPushButton>(Picture2, "Command8", "关闭");
  Image2 = closePicture(Picture2, "Image2");
  {
    auto* l = new QVBoxLayout(Picture2);
    l->addLayout(captionRow(Picture2Caption, Image2));
    l->addWidget(TreeView2, 1);
    auto* r = new QHBoxLayout;
    r->addWidget(new QLabel("已选择", Picture2));
    r->addWidget(Text2, 1);
    l->addLayout(r);
    auto* bb = new QHBoxLayout;
    bb->addWidget(Command5);
    bb->addStretch();
    bb->addWidget(Command6);
    bb->addWidget(close2);
    l->addLayout(bb);
    Picture2->resize(300, 340);
  }
  // Apply panel.
  Picture1 = panel(b, "Picture1", nullptr, {});
  List1 = named<QListWidget>(Picture1, "List1");
  Command4 = named<QPushButton>(Picture1, "Command4", "应用");
  auto* close1 = named<QPushButton>(Picture1, "Command9", "关闭");
  Image1 = closePicture(Picture1, "Image1");
  {
    auto* l = new QVBoxLayout(Picture1);
    l->addLayout(captionRow(new QLabel("应用到其他管理处", Picture1), Image1));
    l->addWidget(new QLabel("请勾选管理处", Picture1));
    l->addWidget(List1, 1);
    auto* bb = new QHBoxLayout;
    bb->addStretch();
    bb->addWidget(Command4);
    bb->addWidget(close1);
    l->addLayout(bb);
    Picture1->resize(280, 320);
  }
  // Loading panel.
  Picture8 = panel(b, "Picture8", nullptr, {});
  {
    auto* l = new QVBoxLayout(Picture8);
    l->addWidget(new QLabel("正在加载税控项目，请稍等......", Picture8));
    Picture8->resize(300, 60);
  }
  // Export-file numbering panel.
  Picture4 = panel(b, "Picture4", nullptr, {});
  for (int i = 8; i <= 12; ++i) Label1[size_t(i)] = named<QLabel>(Picture4, QString("Label1(%1)").arg(i));
  Label1[8]->setText("接口文件编号设置");
  Label1[9]->setText("编号字");
  Label1[10]->setText("起始编号");
  Label1[11]->setText("【说明】导出文件的编号将从000000001开始");
  Label1[11]->setWordWrap(true);
  Label1[12]->setText("（数字，最多3位，第一位不能为0）");
  for (int i = 0; i < 2; ++i) {
    Text5[size_t(i)] = named<QLineEdit>(Picture4, QString("Text5(%1)").arg(i));
    Text5[size_t(i)]->installEventFilter(this);
  }
  // The lengths bound the numbers that can be typed: up to three digits for the prefix and nine
  // for the serial. The event filter adds that they are digits without a leading zero.
  Text5[0]->setMaxLength(3);
  Text5[1]->setMaxLength(9);
  Command10 = named<QPushButton>(Picture4, "Command10", "确定");
  Command14 = named<QPushButton>(Picture4, "Command14", "关闭");
  Image4 = closePicture(Picture4, "Image4");
  {
    auto* l = new QVBoxLayout(Picture4);
    l->addLayout(captionRow(Label1[8], Image4));
    auto* r1 = new QHBoxLayout;
    r1->addWidget(Label1[9]);
    r1->addWidget(Text5[0]);
    r1->addWidget(Label1[12]);
    l->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(Label1[10]);
    r2->addWidget(Text5[1]);
    l->addLayout(r2);
    l->addWidget(Label1[11]);
    auto* bb = new QHBoxLayout;
    bb->addStretch();
    bb->addWidget(Command10);
    bb->addWidget(Command14);
    l->addLayout(bb);
    Picture4->resize(420, 200);
  }

  // `activated` comes only from a choice by the user. Code that calls setCurrentIndex has to call
  // Combo1_Click itself, as Command7_Click does.
  on(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  // The editor does not travel with the scrolled cells, so it is closed in both directions of
  // scrolling. Text not yet confirmed with Enter is dropped.
  on(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
    Text1->hide();
    Command3->hide();
  });
  on(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
    Text1->hide();
    Command3->hide();
  });
  on(Text1, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  // A click in the tree only fills the read-only box; the cell changes when 确定 is pressed.
  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { Text6->setText(n->text(0)); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(close5, &QPushButton::clicked, this, [this](bool) { 关闭面板(Picture5); });
  on(Image5, &QToolButton::clicked, this, [this](bool) { 关闭图片_Click(Picture5); });
  Picture5->installEventFilter(this);
  on(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { Text2->setText(n->text(0)); });
  // 清空 empties the choice but not the cell. Pressing 确定 afterwards writes the empty value, under
  // the same checks as any other choice.
  on(Command5, &QPushButton::clicked, this, [this](bool) { Text2->clear(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(close2, &QPushButton::clicked, this, [this](bool) { 关闭面板(Picture2); });
  on(Image2, &QToolButton::clicked, this, [this](bool) { 关闭图片_Click(Picture2); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  // Both ways of closing this panel use 关闭图片_Click, because the grid was disabled when it opened
  // and has to be enabled again.
  on(close1, &QPushButton::clicked, this, [this](bool) { 关闭图片_Click(Picture1); });
  on(Image1, &QToolButton::clicked, this, [this](bool) { 关闭图片_Click(Picture1); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command16, &QPushButton::clicked, this, [this](bool) { Command16_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { Command14_Click(); });
  on(Image4, &QToolButton::clicked, this, [this](bool) { Command14_Click(); });
  // Either box changes the explanation, so the text always describes both current values, also
  // when 获取编号 fills them.
  for (QLineEdit* t : Text5)
    on(t, &QLineEdit::textChanged, this,
       [this](const QString&) { Label1[11]->setText(编号说明(Text5[0]->text(), Text5[1]->text())); });
  resize(1100, 640);
}

// Leaves the window with no office chosen and its commands disabled; Combo1_Click enables them
// once settings are loaded. Clearing itemsLoaded_ at the end makes the next show event fill the
// grid.
void frm开票项目设置New::Form_Load() {
  无关闭框(this);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  Text3->clear();
  重新连接数据库();
  加载科目树();
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setColWidth(10, 0);
  Combo1->clear();
  QString sql = "SELECT GYD_DH, Gyd_name FROM 设置管理处 WHERE 商用物业 = 1 AND 终止日期 IS NULL";
  QVariantList p;
  // Without 专项审核权限 the list is limited to offices of the current department. The condition and its
  // bound value are added together so that they cannot drift apart.
  if (!专项审核权限) {
    sql += " AND 对应部门代号 = ?";
    p << 当前部门编号;
  }
  Query q = 数据库连接.query(sql + " ORDER BY GYD_DH", p);
  while (q.next()) Combo1->addItem(q.text("GYD_DH") + " " + q.text("Gyd_name"));
  Combo1->setCurrentIndex(-1);
  for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command16),
                     static_cast<QWidget*>(Label2[0]), static_cast<QWidget*>(Label2[2])})
    w->setEnabled(false);
  itemsLoaded_ = false;
}

void frm开票项目设置New::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
  if (!itemsLoaded_) runGuarded("Form_Activate", [this] { Form_Activate(); });
}

void frm开票项目设置New::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Form_Resize();
}

// The grid fills the window between the header bar and the bottom bar; 退出
// stands as far from the right edge as 保存 from the left, and the progress
// bar spans the width less twice its left. A step the size does not allow
// is left out, the others are still done.
void frm开票项目设置New::Form_Resize() {
  const int inner = body()->width(), high = body()->height();
  头栏->setGeometry(0, 0, inner, 头栏->height());
  const int gridHeight = high - 头栏->height() - 底栏->height();
  if (gridHeight > 0) MSFlexGrid1->setGeometry(0, 头栏->height(), inner, gridHeight);
  底栏->setGeometry(0, std::max(0, high - 底栏->height()), inner, 底栏->height());
  // The left margin of 保存 is mirrored at the right: with an inner width of 1100, a margin of 8 and
  // a button 75 wide, 退出 moves to 1017, and the progress bar becomes 1100 - 16 = 1084 wide.
  const int right = inner - Command1->x() - Command2->width();
  if (right >= 0) Command2->move(right, Command2->y());
  const int span = inner - 2 * ProgressBar1->x();
  if (span > 0) ProgressBar1->resize(span, ProgressBar1->height());
}

void frm开票项目设置New::Form_Activate() {
  if (itemsLoaded_) return;
  // Set before the loading starts, because Combo1_Click processes events while it runs and a
  // further show event must not begin a second load.
  itemsLoaded_ = true;
  加载收费项目();
  // Combo1_Tag serves as the search text for the office to open with. The ordinary search runs on
  // it, then the box is cleared for the user.
  Text3->setText(Combo1_Tag);
  Command7->setText("定位");
  Command7_Click();
  Text3->clear();
  Command7->setText("定位");
}

void frm开票项目设置New::加载科目树() {
  TreeView1->clear();
  // Shorter codes come first, so a parent such as 1001 is already in byCode when 100101 looks for
  // it. Sorting by code alone would not ensure this for codes of mixed form.
  Query q = 数据库连接.query(QString("SELECT 科目代号, 科目名称, 上级科目代号 FROM 财务科目 ORDER BY %1, 科目代号")
                                 .arg(数据库连接.dialect().length("科目代号")));
  QHash<QString, QTreeWidgetItem*> byCode;
  while (q.next()) {
    const QString code = q.text("科目代号");
    const QString name = q.text("科目名称");
    const QString parent = q.text("上级科目代号").trimmed();
    // An account whose parent is unknown stands at the top level; a code
    // met twice shows twice.
    QTreeWidgetItem* up = parent.isEmpty() ? nullptr : byCode.value(parent);
    auto* n = up ? new QTreeWidgetItem(up) : new QTreeWidgetItem(TreeView1);
    // The same "code name" form as the account cells of the grid; Command3_Click finds the current
    // account by comparing the whole text.
    n->setText(0, code + " " + name);
    // Of two accounts with the same code the first stays in the map, so children attach to that
    // one.
    if (!byCode.contains(code)) byCode.insert(code, n);
  }
  TreeView1->collapseAll();
}

// Fills columns 0 to 3 only, the part that comes with the charge items themselves. The settings
// columns stay empty until an office is chosen, so this has to run before Combo1_Click, which
// matches stored rows to the rows made here.
void frm开票项目设置New::加载收费项目() {
  const auto items = 读取当前收费项目(数据库连接);
  MSFlexGrid1->setRedraw(false);
  MSFlexGrid1->setRows(1);
  int r = 0;
  for (const 当前收费项目& it : items) {
    ++r;
    QStringList cells(kCols);
    cells[0] = QString::number(r);
    // The code in front of the blank is the row's key: Combo1_Click and 网格行 cut it out of this
    // cell.
    cells[1] = it.DH + " " + it.XM;
    cells[2] = it.显示名称;
    // An item without an account gets an empty cell, not a lone blank, so that tests for emptiness
    // hold.
    cells[3] = it.对应科目.isEmpty() ? QString() : it.对应科目 + " " + it.科目名称;
    MSFlexGrid1->AddItem(cells);
    按行加宽(*MSFlexGrid1, MSFlexGrid1->Rows() - 1);
  }
  MSFlexGrid1->setColWidth(10, 0);
  MSFlexGrid1->setRedraw(true);
}

QString frm开票项目设置New::管理处代号() const { return 空格前(Combo1->currentText()); }

QString frm开票项目设置New::管理处名称() const {
  const QString rest = 空格后(Combo1->currentText());
  return 空格前(rest);
}

// Closes the cell editor and the two panels that belong to it without writing anything. Picture1
// and Picture4 are left to the callers, since they go with a disabled grid.
void frm开票项目设置New::隐藏编辑() {
  Text1->hide();
  Command3->hide();
  Picture2->hide();
  Picture5->hide();
}

// Loads the settings of the office selected in the combo box and replaces what the grid shows in
// columns 4 to 10. It also serves as the reload after a save. Edits that were not saved are lost.
void frm开票项目设置New::Combo1_Click() {
  Text1->hide();
  Command3->hide();
  Picture2->hide();
  Picture1->hide();
  Picture4->hide();
  if (Combo1->currentIndex() < 0) return;
  const QString office = 管理处代号();
  Picture8->move((body()->width() - Picture8->width()) / 2, (body()->height() - Picture8->height()) / 2);
  Picture8->show();
  Picture8->raise();
  WaitCursor wait;
  // Lets the loading panel paint before the blocking read. User input stays queued, so no click
  // can start another load or edit in between.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The destructor hides the loading panel however the function is left, also when the read
  // throws.
  struct Hide {
    QWidget* w;
    ~Hide() { w->hide(); }
  } hideLoading{Picture8};
  // Read before the grid is touched, so a failing read leaves the cells as they were.
  const auto rows = 读取管理处税控项目(数据库连接, office);
  MSFlexGrid1->setRedraw(false);
  // The ID column is cleared along with the settings. An item without a stored row then has no ID,
  // which 网格行 turns into 0.
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    for (int c = 4; c <= 10; ++c) MSFlexGrid1->setTextMatrix(r, c, {});
  // Stored rows find their grid row by the item code. One whose item is not in the grid is
  // skipped, and of two with the same code the later one overwrites the earlier.
  for (const 已存税控项目& s : rows) {
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
      if (空格前(MSFlexGrid1->TextMatrix(r, 1)) != s.DH) continue;
      if (s.科目存在) MSFlexGrid1->setTextMatrix(r, 3, s.应税科目 + " " + s.科目名称);
      // The order is that of columns 4 to 10, read as v[c - 4]: v[0] goes to column 4 and v[6],
      // the ID, to column 10.
      const QStringList v = {s.SKDH, s.SKXM, s.税率, s.增值税特殊管理, s.特定约束类型代码, s.零税率标识,
                             QString::number(s.ID)};
      for (int c = 4; c <= 10; ++c) MSFlexGrid1->setTextMatrix(r, c, v[c - 4]);
      break;
    }
  }
  MSFlexGrid1->setRedraw(true);
  // The grid is enabled as well, because the panels hidden above may have left it disabled. This
  // is also where 应用到其他项目 comes back after an edit had switched it off.
  for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command16),
                     static_cast<QWidget*>(MSFlexGrid1), static_cast<QWidget*>(Label2[0]),
                     static_cast<QWidget*>(Label2[2])})
    w->setEnabled(true);
  List1->clear();
  for (int i = 0; i < Combo1->count(); ++i) {
    // The current office is the source of an apply, so it is not offered as a target.
    if (i == Combo1->currentIndex()) continue;
    auto* it = new QListWidgetItem(Combo1->itemText(i), List1);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
}

void frm开票项目设置New::MSFlexGrid1_Click() {
  隐藏编辑();
  Picture4->hide();
  if (MSFlexGrid1->Rows() <= 1) return;
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择管理处！", vbInformation, kTitle);
    Combo1->setFocus();
    return;
  }
  打开单元格(MSFlexGrid1->Row(), MSFlexGrid1->Col());
}

// Opens the editor over a cell of columns 3 to 9 and remembers that cell for Text1_Enter. Any
// other position is ignored, so callers may pass whatever was clicked.
void frm开票项目设置New::打开单元格(int row, int col) {
  if (row < 1 || row >= MSFlexGrid1->Rows() || col < 3 || col > 9) return;
  MSFlexGrid1->setRow(row);
  MSFlexGrid1->setCol(col);
  editRow_ = row;
  editCol_ = col;
  const QRect r = MSFlexGrid1->viewportCellRect(row, col);
  Text1->setGeometry(r);
  Text1->setText(MSFlexGrid1->TextMatrix(row, col));
  // Columns 3, 7, 8 and 9 take their values from a panel: the editor is read-only there and gets
  // the ▼ button. Columns 4 to 6 are typed.
  const bool chosen = col == 3 || col >= 7;
  Text1->setReadOnly(chosen);
  Text1->show();
  Text1->raise();
  Text1->setFocus();
  Text1->selectAll();
  if (chosen) {
    Picture5Caption->setText("选择" + kHeadings[col].trimmed());
    // A square at the right end of the cell. QRect::right() is the last pixel inside, hence the +
    // 1: a cell at x 100, 80 wide and 20 high has right() 179, so the button starts at 160 and
    // ends at 179.
    Command3->setGeometry(r.right() - r.height() + 1, r.top(), r.height(), r.height());
    Command3->show();
    Command3->raise();
  }
}

// Returning true swallows the event, which is how unwanted characters are kept out of the boxes.
// Whatever is not swallowed goes on to the base class.
bool frm开票项目设置New::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture5) {
    if (event->type() == QEvent::MouseButtonPress)
      拖动开始(Picture5, static_cast<QMouseEvent*>(event)->position().toPoint());
    else if (event->type() == QEvent::MouseMove) 拖动(Picture5, static_cast<QMouseEvent*>(event)->position().toPoint());
    else if (event->type() == QEvent::MouseButtonRelease) 拖动结束();
  }
  if (watched == Text3 && event->type() == QEvent::MouseButtonPress) Text3_Click();
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const QString t = k->text();
    // Editing and movement keys pass unchecked, and so do keys without text such as Shift or F2;
    // the character rules below apply to the rest.
    const bool edit = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                      k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
                      k->key() == Qt::Key_Tab || t.isEmpty();
    if (watched == Text1 && !edit) {
      // Column 4 takes digits only, column 6 digits and a single decimal point. The other typed
      // column, 5, takes any text.
      if (editCol_ == 4 && !(t.size() == 1 && t[0] >= '0' && t[0] <= '9')) return true;
      if (editCol_ == 6) {
        const bool digit = t.size() == 1 && t[0] >= '0' && t[0] <= '9';
        const bool point = t == "." && !Text1->text().contains('.');
        if (!digit && !point) return true;
      }
    }
    for (int i = 0; i < 2; ++i)
      if (watched == Text5[size_t(i)] && !edit) {
        const bool digit = t.size() == 1 && t[0] >= '0' && t[0] <= '9';
        if (!digit) return true;
        // The caret of a selection stands at its start: a "0" typed over a
        // selection from the start would stand first too.
        QLineEdit* box = Text5[size_t(i)];
        // With "123" fully selected the start is 0 and a typed "0" is refused; with the caret
        // behind "1" it is accepted and gives "10".
        const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        if (t == "0" && caret == 0) return true;
      }
  }
  return ChildWindow::eventFilter(watched, event);
}

// Ends an edit, whether by Enter or from a panel: the text goes into the remembered cell, and
// columns 3 to 6 lead on to the next column of the same row. From 7 on the editor just closes.
void frm开票项目设置New::Text1_Enter() {
  if (editRow_ < 1 || editCol_ < 3) return;
  MSFlexGrid1->setTextMatrix(editRow_, editCol_, Text1->text());
  // The grid now differs from what is stored, so applying to other offices is blocked until
  // Combo1_Click has loaded the settings again, as it does after a save.
  Label2[0]->setEnabled(false);
  if (editCol_ >= 3 && editCol_ <= 6) {
    const int next = editCol_ + 1;
    const int row = editRow_;
    隐藏编辑();
    打开单元格(row, next);
    // An empty project name is proposed from the charge item: "0101 物业费" in column 1 offers "物业费".
    // It stands only in the editor, selected for overtyping, and reaches the grid with the next
    // Enter.
    if (next == 5 && Text1->text().isEmpty()) {
      Text1->setText(空格前(空格后(MSFlexGrid1->TextMatrix(row, 1))));
      Text1->selectAll();
    }
  } else {
    Text1->hide();
    Command3->hide();
  }
}

void frm开票项目设置New::放置面板(QWidget* p) {
  // Left: 30 twips to the right of the cell; top: half the height the grid
  // has beyond the panel's.
  const QRect r = MSFlexGrid1->viewportCellRect(editRow_, editCol_);
  // The cell is known in viewport coordinates but the panel is a child of the body, so the point
  // is mapped. For the height, a grid of 540 and a panel of 380 give a top of 80.
  const QPoint cellRight = MSFlexGrid1->viewport()->mapTo(body(), QPoint(r.x() + r.width(), r.y()));
  p->move(cellRight.x() + 30 / FlexGrid::kTwipsPerPixel, (MSFlexGrid1->height() - p->height()) / 2);
  // Toggles, so a second press of the ▼ button closes the panel again.
  p->setVisible(!p->isVisible());
  p->raise();
}

void frm开票项目设置New::填充选择列表(int col) {
  TreeView2->hide();
  TreeView2->clear();
  // Any column other than 7 and 8 gets the last list; Command3_Click lets only 7 to 9 through.
  const QStringList& l = col == 7 ? 增值税特殊管理列表() : col == 8 ? 特定约束类型代码列表() : 零税率标识列表();
  for (const QString& e : l) new QTreeWidgetItem(TreeView2, {e});
  TreeView2->show();
}

void frm开票项目设置New::Command3_Click() {
  if (editCol_ == 3) {
    放置面板(Picture5);
    Text6->setText(MSFlexGrid1->TextMatrix(editRow_, 3));
    if (!Text6->text().isEmpty()) {
      // The search covers all levels of the tree and compares the full "code name" text, so a cell
      // whose account name differs from the tree selects nothing.
      const auto found = TreeView1->findItems(Text6->text(), Qt::MatchExactly | Qt::MatchRecursive);
      if (!found.isEmpty()) {
        TreeView1->setCurrentItem(found.first());
        TreeView1->scrollToItem(found.first());
      }
    }
    return;
  }
  if (editCol_ < 7 || editCol_ > 9) return;
  Picture2Caption->setText(editCol_ == 7 ? "选择增值税特殊管理" : editCol_ == 8 ? "选择特定约束类型代码" : "选择零税率标识");
  填充选择列表(editCol_);
  放置面板(Picture2);
  const QString cell = MSFlexGrid1->TextMatrix(editRow_, editCol_);
  Text2->clear();
  // Column 7 stores the whole entry, so its text can be shown even if the list no longer has it.
  // Columns 8 and 9 store two characters; their full text is known only once the matching entry is
  // found below.
  if (editCol_ == 7) Text2->setText(cell);
  if (cell.isEmpty()) return;
  for (int i = 0; i < TreeView2->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = TreeView2->topLevelItem(i);
    const bool match = editCol_ == 7 ? it->text(0) == cell : it->text(0).left(2) == cell;
    if (match) {
      TreeView2->setCurrentItem(it);
      TreeView2->scrollToItem(it);
      if (editCol_ != 7) Text2->setText(it->text(0));
      break;
    }
  }
}

void frm开票项目设置New::Command11_Click() {
  Text1->setText(Text6->text());
  Picture5->hide();
  Text1_Enter();
}

// Writes the choice for columns 7 to 9. Column 7 requires the project code and name of the same
// row; if one is blank, the choice is dropped and the editor opens on the missing cell, the code
// first.
void frm开票项目设置New::Command6_Click() {
  const int row = editRow_, col = editCol_;
  if (col == 7) {
    const char* missing = nullptr;
    int missingCol = 0;
    if (MSFlexGrid1->TextMatrix(row, 4).trimmed().isEmpty()) {
      missing = "请先输入“税控盘对应项目编号”！";
      missingCol = 4;
    } else if (MSFlexGrid1->TextMatrix(row, 5).trimmed().isEmpty()) {
      missing = "请先输入“税控盘对应项目名称”！";
      missingCol = 5;
    }
    if (missing) {
      MsgBox(missing, vbInformation, kTitle);
      Command3->hide();
      Picture2->hide();
      打开单元格(row, missingCol);
      return;
    }
    Text1->setText(Text2->text());
  } else {
    // Only the leading two characters are kept: an entry starting with "01" is stored as "01", the
    // form Command3_Click compares with.
    Text1->setText(Text2->text().left(2));
  }
  // Has to be hidden here, since Text1_Enter closes only the editor and its button for these
  // columns.
  Picture2->hide();
  Text1_Enter();
}

void frm开票项目设置New::关闭面板(QWidget* p) {
  p->hide();
  Text1->hide();
  Command3->hide();
}

void frm开票项目设置New::关闭图片_Click(QWidget* p) {
  if (p == Picture1) {
    Picture1->hide();
    MSFlexGrid1->setEnabled(true);
    return;
  }
  关闭面板(p);
}

void frm开票项目设置New::转发关闭图片单击(QWidget* p) { 关闭图片_Click(p); }

void frm开票项目设置New::拖动开始(QWidget* c, const QPoint& at) {
  Q_UNUSED(c);
  拖动中_ = true;
  拖动起点_ = at;
}

void frm开票项目设置New::拖动(QWidget* c, const QPoint& at) {
  // `at` is relative to the panel, which moves along, so the start point stays valid for the whole
  // drag. Grabbed at x 10 with the pointer now at 25, a panel at 200 moves to 215, and the pointer
  // is at 10 in it again.
  if (拖动中_) c->move(c->pos() + at - 拖动起点_);
}

void frm开票项目设置New::拖动结束() { 拖动中_ = false; }

void frm开票项目设置New::从授权管理处填充管理处列表() {
  // Has to come before the loop, which runs over 授权管理处列表 from 1 up to its bound; entry 0 is not
  // used.
  读取授权管理处(当前工号);
  Combo1->clear();
  for (int i = 1; i <= 授权管理处上界(); ++i)
    Combo1->addItem(授权管理处列表[size_t(i)].GYD_DH + " " + 授权管理处列表[size_t(i)].Gyd_name);
  Combo1->setCurrentIndex(-1);
}

// Acts on Enter (13) only. False means either another key or a failed rename; QFile::rename does
// not overwrite, so an existing file of the new name makes it fail.
bool frm开票项目设置New::文件列表_回车改名(int keyAscii, const QString& 文件夹, const QString& 文件名,
                                           const QString& 新文件名) {
  if (keyAscii != 13) return false;
  const QDir dir(文件夹);
  return QFile::rename(dir.filePath(文件名), dir.filePath(新文件名));
}

// Returns one entry for each data row, blank settings included, in grid order. Entry i is
// therefore grid row i + 1, which the message of Command1_Click relies on.
std::vector<税控项目输入> frm开票项目设置New::网格行() const {
  std::vector<税控项目输入> out;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    税控项目输入 in;
    // An empty cell converts to 0, which marks a row that has no stored record for this office.
    in.ID = MSFlexGrid1->TextMatrix(r, 10).toLongLong();
    in.DH = 空格前(MSFlexGrid1->TextMatrix(r, 1));
    in.应税科目 = 空格前(MSFlexGrid1->TextMatrix(r, 3));
    in.SKDH = MSFlexGrid1->TextMatrix(r, 4);
    in.SKXM = MSFlexGrid1->TextMatrix(r, 5);
    in.税率 = MSFlexGrid1->TextMatrix(r, 6);
    in.增值税特殊管理 = MSFlexGrid1->TextMatrix(r, 7);
    in.特定约束类型代码 = MSFlexGrid1->TextMatrix(r, 8);
    in.零税率标识 = MSFlexGrid1->TextMatrix(r, 9);
    out.push_back(in);
  }
  return out;
}

void frm开票项目设置New::Command1_Click() {
  if (MsgBox("您确定要保存当前设置吗？", vbYesNo + vbQuestion, kTitle) != vbYes) return;
  const auto rows = 网格行();
  // All rows are checked before anything is saved. The result is a zero-based index, negative when
  // every row passes; index 4 is reported as row 5, the number shown in the first column.
  const int bad = 首个不完整行(rows);
  if (bad >= 0) {
    MsgBox("第" + QString::number(bad + 1) + "行，数据不完整，请核对！", vbInformation, kTitle);
    return;
  }
  try {
    保存税控项目(数据库连接, 管理处代号(), rows);
  } catch (...) {
    // Nothing of this save was written; the grid keeps the edits.
    显示系统错误();
    return;
  }
  MsgBox("管理处【" + 管理处名称() + "】的税控项目设置保存成功！", vbInformation, kTitle);
  // Reloading brings the stored IDs into column 10, so the next save works with the current
  // records, and it enables 应用到其他项目 again.
  Combo1_Click();
}

void frm开票项目设置New::Command2_Click() { closeWindow(); }

void frm开票项目设置New::Label2_Click(int index) {
  隐藏编辑();
  Picture1->hide();
  Picture4->hide();
  if (index == 0) {
    // The grid stays disabled while the panel is open, so its rows cannot change under an apply.
    // Each way of closing the panel has to enable it again.
    MSFlexGrid1->setEnabled(false);
    const QPoint at = Label2[0]->mapTo(body(), QPoint(0, Label2[0]->height() + 6));
    Picture1->move(at);
    Picture1->show();
    Picture1->raise();
  } else if (index == 2) {
    获取编号();
    MSFlexGrid1->setEnabled(false);
    Picture4->move((body()->width() - Picture4->width()) / 2, MSFlexGrid1->y() + 40);
    Picture4->show();
    Picture4->raise();
    Text5[0]->setFocus();
  }
}

void frm开票项目设置New::Command4_Click() {
  QStringList targets;
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->checkState() == Qt::Checked) targets << 空格前(List1->item(i)->text());
  if (targets.isEmpty()) {
    MsgBox("您没有选择要应用的项目，请选择项目后再应用", vbOKOnly);
    return;
  }
  if (MsgBox("一旦应用到所选项目，将会覆盖所选项目原有设置\n是否要继续应用？", vbYesNo) != vbYes) return;
  const 应用结果 r = 应用税控项目(数据库连接, 网格行(), targets);
  // An office without saved rows writes nothing anywhere and is reported
  // like any other apply.
  if (!r.失败.isEmpty()) {
    MsgBox("以下管理处的税控项目设置未能应用，原有设置保持不变：\n" + r.失败.join("\n") +
               (r.已应用.isEmpty() ? QString() : "\n已应用的管理处：" + r.已应用.join("、")),
           vbExclamation, kTitle);
    return;
  }
  MsgBox("税控项目设置已应用到所选的管理处！", vbInformation, kTitle);
  Picture1->hide();
  MSFlexGrid1->setEnabled(true);
}

void frm开票项目设置New::Text3_Click() {
  Text3->clear();
  Command7->setText("定位");
}

void frm开票项目设置New::Command7_Click() {
  const int k = 定位下一个管理处(Combo1, Command7, Text3, kTitle);
  if (k < 0) return;
  // Selecting by code does not emit `activated`, so the load is called explicitly. A negative
  // index from the search leaves the current office alone.
  Combo1->setCurrentIndex(k);
  Combo1_Click();
}

void frm开票项目设置New::Command16_Click() {
  if (MSFlexGrid1->Rows() <= 1) return;
  for (QPushButton* p : {Command1, Command2, Command16}) p->hide();
  // Brings the three buttons back on every way out: cancelled, failed, finished or left by an
  // exception.
  struct Show {
    frm开票项目设置New* w;
    ~Show() {
      for (QPushButton* p : {w->Command1, w->Command2, w->Command16}) p->show();
    }
  } showAgain{this};
  const QString chosen = filedialog::getSaveFileName(this, "导出Excel", "税控项目设置表_" + 空格后或全文(Combo1->currentText()),
                                                     "电子表 (*.xls *.xlsx)");
  if (chosen.isEmpty()) {
    MsgBox("您取消了导出操作！", vbInformation, kTitle);
    return;
  }
  税控项目表 t;
  t.管理处名称 = 空格后或全文(Combo1->currentText());
  // Leaves out the last column, the record ID. Columns 0 to 9 keep their grid numbers, on which
  // the export bases its choice between text and number cells.
  const int n = MSFlexGrid1->Cols() - 1;
  for (int c = 0; c < n; ++c) {
    t.标题 << MSFlexGrid1->TextMatrix(0, c);
    t.列宽.push_back(MSFlexGrid1->ColWidth(c));
  }
  ProgressBar1->setRange(0, MSFlexGrid1->Rows());
  ProgressBar1->show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    ProgressBar1->setValue(r);
    QStringList row;
    for (int c = 0; c < n; ++c) row << MSFlexGrid1->TextMatrix(r, c);
    t.行.push_back(row);
  }
  QString error;
  // The extension is always replaced, so choosing "表.xls" writes "表.xlsx".
  const bool ok = 导出税控项目设置表(t, 导出目标文件(chosen), &error);
  if (!ok) {
    ProgressBar1->hide();
    MsgBox("错误码: 0 错误描述: " + error, vbInformation, kTitle);
    return;
  }
  MsgBox("税控项目设置表导出成功！", vbInformation, kTitle);
  ProgressBar1->hide();
}

void frm开票项目设置New::获取编号() {
  const auto s = 读取导出文件编号(数据库连接, 管理处代号());
  // The defaults 888 and 1 stand in when the office has no record or the single value is null;
  // each box is decided on its own.
  Text5[0]->setText(s && s->编号字 ? QString::number(*s->编号字) : "888");
  Text5[1]->setText(s && s->起始编号 ? QString::number(*s->起始编号) : "1");
}

void frm开票项目设置New::Command10_Click() {
  const QString prefix = Text5[0]->text();
  const QString serial = Text5[1]->text();
  if (prefix.isEmpty() || serial.isEmpty()) {
    MsgBox("编号字和起始编号不能为空");
    return;
  }
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择管理处！", vbInformation, kTitle);
    return;
  }
  // Passed to the save for the smallest start number it would accept, which is quoted when the
  // entered one is too low.
  int stored = 1;
  编号保存结果 r;
  try {
    r = 保存导出文件编号(数据库连接, 管理处代号(), prefix, serial, &stored);
  } catch (...) {
    显示系统错误();
    return;
  }
  // Each refusal returns with the panel open and the input kept; only 已保存 leaves the switch and
  // closes the panel.
  switch (r) {
    case 编号保存结果::为空:
      MsgBox("编号字和起始编号不能为空");
      return;
    case 编号保存结果::编号字已被使用:
      MsgBox("[" + prefix + "]已经被其他项目使用，请设置另外的编号字");
      return;
    case 编号保存结果::起始编号过小:
      MsgBox("起始编号必须大于等于" + QString::number(stored));
      return;
    case 编号保存结果::数值无效:
      MsgBox("编号字为1到3位数字，起始编号为数字，第一位都不能为0", vbInformation, kTitle);
      return;
    case 编号保存结果::无此管理处:
      MsgBox("请选择管理处！", vbInformation, kTitle);
      return;
    case 编号保存结果::已保存:
      break;
  }
  Command14_Click();
}

void frm开票项目设置New::Command14_Click() {
  Picture4->hide();
  MSFlexGrid1->setEnabled(true);
}
