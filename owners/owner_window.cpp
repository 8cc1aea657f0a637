#include "owners/owner_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "common/input_filters.h"
#include "common/office_list.h"
#include "common/session.h"
#include "customers/customer_attributes_window.h"
#include "owners/owner_holdings.h"
#include "owners/owner_record.h"
#include "owners/owner_standards.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

using namespace owners;

namespace {

const QColor k已转让色(235, 253, 149);
const QColor k终止色(150, 150, 150);
const QString k自动生成 = QStringLiteral("<保存时自动生成>");

QToolButton* tool(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  return b;
}
QFrame* panel(QWidget* parent, const QString& name) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameStyle(QFrame::Panel | QFrame::Raised);
  f->setAutoFillBackground(true);
  f->hide();
  return f;
}
// A panel's title strip with its close picture.
QHBoxLayout* titleStrip(QWidget* parent, QLabel* title, QToolButton* close) {
  auto* h = new QHBoxLayout;
  h->addWidget(title);
  h->addStretch(1);
  close->setText("×");
  h->addWidget(close);
  return h;
}
// The text before the first blank.
QString codeOf(const QString& entry) {
  const qsizetype blank = entry.indexOf(' ');
  return blank < 0 ? entry : entry.left(blank);
}
QString dateText(const QDate& d) { return property::日期文本(d); }
// The pictures of the window's trees: 1 a building, 2 a unit or a department.
QIcon 树图片(int n) { return QApplication::style()->standardIcon(n == 1 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon); }
// A date box: empty gives an invalid date and ok; a text that is not a date
// (blanks only included) is not ok.
bool readDate(const QString& text, QDate* d) {
  *d = QDate();
  if (text.isEmpty()) return true;
  const auto parsed = property::解析日期(text.trimmed());
  if (!parsed) return false;
  *d = *parsed;
  return true;
}

}  // namespace

Frm业主信息::Frm业主信息(QWidget* parent) : ChildWindow("Frm业主信息", parent) {
  setCaption("业主信息");
  buildUi();
  resize(1200, 760);
}

void Frm业主信息::buildUi() {
  QWidget* b = body();
  Label1.assign(35, nullptr);
  auto* root = new QVBoxLayout(b);
  root->setContentsMargins(4, 4, 4, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(named<QLabel>(b, "Label1(0)", "项目关键字"));
  Text13 = named<QLineEdit>(b, "Text13");
  Text13->setFixedWidth(120);
  Command27 = named<QPushButton>(b, "Command27", "定位");
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Combo1->setMinimumWidth(260);
  top->addWidget(Text13);
  top->addWidget(Command27);
  top->addWidget(Combo1);
  top->addSpacing(20);
  top->addWidget(named<QLabel>(b, "Label1(1)", "业主列表"));
  top->addStretch(1);
  root->setSpacing(0);
  root->addLayout(top);
  root->addSpacing(4);
  MSFlexGrid1 = new FlexGrid(b);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  root->addWidget(MSFlexGrid1, 1);
  // The list ends 4 px (60 twips) short of the right edge and 3 px (45
  // twips) above the toolbar.
  root->addSpacing(3);
  Picture1 = new QFrame(b);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  {
    auto* h = new QHBoxLayout(Picture1);
    h->setContentsMargins(6, 4, 6, 4);
    Command1 = named<QPushButton>(Picture1, "Command1", "新增");
    Command2 = named<QPushButton>(Picture1, "Command2", "修改");
    Command3 = named<QPushButton>(Picture1, "Command3", "删除");
    Command4 = named<QPushButton>(Picture1, "Command4", "终止");
    Command6 = named<QPushButton>(Picture1, "Command6", "产业设置");
    Command5 = named<QPushButton>(Picture1, "Command5", "退出");
    for (QPushButton* x : {Command1, Command2, Command3, Command4, Command6}) h->addWidget(x);
    h->addStretch(1);
    h->addWidget(Command5);
    // 退出 stands with its left edge 186 px (2790 twips) short of the
    // window's right edge, whatever the window's width.
    const int right = 186 - Command5->sizeHint().width() - Picture1->frameWidth() - root->contentsMargins().right();
    h->setContentsMargins(6, 4, std::max(6, right), 4);
  }
  root->addWidget(Picture1);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}"});

  Picture4 = buildOwnerPanel();
  Picture2 = buildHoldingsPanel();
  Picture3 = buildStandardsPanel();
  Picture5 = panel(b, "Picture5");
  {
    auto* v = new QVBoxLayout(Picture5);
    Image4 = tool(Picture5, "Image4", "×");
    v->addLayout(titleStrip(Picture5, named<QLabel>(Picture5, "Label1(22)", "单元"), Image4));
    TreeView1 = new QTreeWidget(Picture5);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    v->addWidget(TreeView1, 1);
    Picture5->resize(320, 420);
  }

  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Image1, &QToolButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Image4, &QToolButton::clicked, this, [this](bool) { Picture5->hide(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command21, &QToolButton::clicked, this, [this](bool) { Command21_Click(); });
  onNodeClick(TreeView1, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  for (int i = 3; i <= 8; ++i)
    on(Command20[size_t(i)], &QToolButton::clicked, this, [this, i](bool) { Command20_Click(i); });
  on(MonthView2, &QCalendarWidget::clicked, this, [this](QDate d) { MonthView2_DateClick(d); });
  on(MonthView2, &QCalendarWidget::activated, this, [this](QDate d) { MonthView2_DateClick(d); });
  for (int i : {3, 5})
    on(Text2[size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString&) { Text2_Change(i); });
  on(Command22, &QPushButton::clicked, this, [this](bool) { Command22_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Image2, &QToolButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(MSFlexGrid3, &FlexGrid::Click, this, [this] { MSFlexGrid3_Click(); });
  on(Command16, &QPushButton::clicked, this, [this](bool) { Command16_Click(); });
  on(Command17, &QPushButton::clicked, this, [this](bool) { Command17_Click(); });
  on(Command18, &QPushButton::clicked, this, [this](bool) { Command18_Click(); });
  on(Command19, &QPushButton::clicked, this, [this](bool) { Command19_Click(); });
  on(Image3, &QToolButton::clicked, this, [this](bool) { Command19_Click(); });
  on(Command13, &QToolButton::clicked, this, [this](bool) { Command13_Click(); });
  onNodeClick(TreeView2, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
  on(Command14, &QToolButton::clicked, this, [this](bool) { Command14_Click(); });
  on(Command15, &QToolButton::clicked, this, [this](bool) { Command15_Click(); });
  on(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) { MonthView1_DateClick(d); });
  on(MonthView1, &QCalendarWidget::activated, this, [this](QDate d) { MonthView1_DateClick(d); });
  // A hit selects the office and reloads it, also when it is the office
  // already chosen.
  property::管理处定位器::列表接口 offices;
  offices.数量 = [this] { return Combo1->count(); };
  offices.文本 = [this](int i) { return Combo1->itemText(i); };
  offices.选中 = [this](int i) {
    if (Combo1->currentIndex() == i) Combo1_Click();
    else Combo1->setCurrentIndex(i);
  };
  定位器 = new property::管理处定位器(Text13, Command27, offices, "定位");
}

QFrame* Frm业主信息::buildOwnerPanel() {
  QFrame* p = panel(body(), "Picture4");
  auto* v = new QVBoxLayout(p);
  Label1[34] = named<QLabel>(p, "Label1(34)", "业主信息");
  Image1 = tool(p, "Image1", "×");
  v->addLayout(titleStrip(p, Label1[34], Image1));
  auto* g = new QGridLayout;
  const char* captions[] = {"业主编号", "业主名称", "联系电话", "联系人", "产证编号", "面积"};
  const char* columns[] = {"业主编号", "业主姓名", "联系电话", "联系人", "合同产证编号", nullptr};
  for (int i = 0; i < 6; ++i) {
    Text1[size_t(i)] = named<QLineEdit>(p, QString("Text1(%1)").arg(i));
    if (columns[i]) boundToColumn(Text1[size_t(i)], "业主信息", QString::fromUtf8(columns[i]));
    g->addWidget(named<QLabel>(p, QString("Label1(%1)").arg(2 + i), QString::fromUtf8(captions[i])), i, 0);
    g->addWidget(Text1[size_t(i)], i, 1);
  }
  Check1 = new QCheckBox("采用自动编号", p);
  Check1->setObjectName("Check1");
  Check1->setChecked(true);
  g->addWidget(Check1, 0, 2);
  g->addWidget(named<QLabel>(p, "Label1(8)", "(面积不必填写)"), 5, 2);
  Combo2 = new QComboBox(p);
  Combo2->setObjectName("Combo2");
  Label2 = named<QLabel>(p, "Label2", QString());
  Label2->setAutoFillBackground(true);
  Label2->setFixedSize(40, 20);
  g->addWidget(named<QLabel>(p, "Label1(9)", "业主属性"), 6, 0);
  g->addWidget(Combo2, 6, 1);
  g->addWidget(Label2, 6, 2);
  v->addLayout(g);
  auto* h = new QHBoxLayout;
  Command8 = named<QPushButton>(p, "Command8", "保存");
  Command9 = named<QPushButton>(p, "Command9", "取消/返回");
  h->addStretch(1);
  h->addWidget(Command8);
  h->addWidget(Command9);
  v->addLayout(h);
  p->resize(460, 300);
  return p;
}

QFrame* Frm业主信息::buildHoldingsPanel() {
  QFrame* p = panel(body(), "Picture2");
  auto* v = new QVBoxLayout(p);
  Image2 = tool(p, "Image2", "×");
  v->addLayout(titleStrip(p, named<QLabel>(p, "Label1(19)", "业主产业"), Image2));
  MSFlexGrid2 = new FlexGrid(p);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  v->addWidget(MSFlexGrid2, 1);
  auto* legend = new QHBoxLayout;
  Label1[20] = named<QLabel>(p, "Label1(20)", "总面积：");
  Label1[32] = named<QLabel>(p, "Label1(32)", QString());
  Label1[32]->setAutoFillBackground(true);
  Label1[32]->setFixedSize(30, 14);
  {
    QPalette pal = Label1[32]->palette();
    pal.setColor(QPalette::Window, k已转让色);
    Label1[32]->setPalette(pal);
  }
  Label1[33] = named<QLabel>(p, "Label1(33)", "表示已转让");
  legend->addWidget(Label1[20]);
  legend->addStretch(1);
  legend->addWidget(Label1[32]);
  legend->addWidget(Label1[33]);
  v->addLayout(legend);

  auto* g = new QGridLayout;
  const char* captions[] = {"楼", "室", "面积", "购房日期", "分摊开始日期", "转让日期", "停止分摊日期", "起始收费日期", "停止收费日期"};
  for (int i = 0; i <= 8; ++i) {
    Text2[size_t(i)] = named<QLineEdit>(p, QString("Text2(%1)").arg(i));
    if (i >= 3) {
      Command20[size_t(i)] = tool(p, QString("Command20(%1)").arg(i), "…");
      if (i != 5 && i != 6 && i != 8) Text2[size_t(i)]->setReadOnly(true);
    }
  }
  for (int i : {0, 1, 2}) Text2[size_t(i)]->setReadOnly(true);
  Text2[2]->setAlignment(Qt::AlignRight);
  Command21 = tool(p, "Command21", "…");
  auto cell = [&](int i, int row, int col) {
    g->addWidget(named<QLabel>(p, QString("Label1(%1)").arg(10 + i), QString::fromUtf8(captions[i])), row, col);
    auto* h = new QHBoxLayout;
    h->setSpacing(1);
    h->addWidget(Text2[size_t(i)], 1);
    if (i == 1) h->addWidget(Command21);
    if (i >= 3) h->addWidget(Command20[size_t(i)]);
    g->addLayout(h, row, col + 1);
  };
  cell(0, 0, 0);
  cell(1, 0, 2);
  cell(2, 0, 4);
  cell(3, 1, 0);
  cell(4, 1, 2);
  cell(7, 1, 4);
  // The transfer row, under its band until 转让 uncovers it.
  auto* transfer = new QWidget(p);
  auto* tg = new QGridLayout(transfer);
  tg->setContentsMargins(0, 0, 0, 0);
  int col = 0;
  for (int i : {5, 6, 8}) {
    tg->addWidget(named<QLabel>(transfer, QString("Label1(%1)").arg(10 + i), QString::fromUtf8(captions[i])), 0, col++);
    auto* h = new QHBoxLayout;
    h->setSpacing(1);
    Text2[size_t(i)]->setParent(transfer);
    Command20[size_t(i)]->setParent(transfer);
    h->addWidget(Text2[size_t(i)], 1);
    h->addWidget(Command20[size_t(i)]);
    tg->addLayout(h, 0, col++);
  }
  Picture6 = new QFrame(p);
  Picture6->setObjectName("Picture6");
  Picture6->setFrameStyle(QFrame::Box | QFrame::Plain);
  Picture6->setAutoFillBackground(true);
  {
    auto* h = new QHBoxLayout(Picture6);
    h->setContentsMargins(4, 0, 4, 0);
    auto* t = named<QLabel>(Picture6, "Label1(23)", "如业主已经把房产转让出去，请按【转让】按钮，输入转让信息。并按【保存】按钮");
    QPalette pal = t->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    t->setPalette(pal);
    h->addWidget(t);
  }
  auto* stack = new QGridLayout;
  stack->addWidget(transfer, 0, 0);
  stack->addWidget(Picture6, 0, 0);
  g->addLayout(stack, 2, 0, 1, 6);
  for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
  v->addLayout(g);
  Label1[21] = named<QLabel>(p, "Label1(21)", QString());
  {
    QPalette pal = Label1[21]->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    Label1[21]->setPalette(pal);
  }
  v->addWidget(Label1[21]);
  auto* h = new QHBoxLayout;
  Check2 = new QCheckBox("可出租", p);
  Check2->setObjectName("Check2");
  Check3 = new QCheckBox("连续新增", p);
  Check3->setObjectName("Check3");
  Command10 = named<QPushButton>(p, "Command10", "新增");
  Command11 = named<QPushButton>(p, "Command11", "保存");
  Command22 = named<QPushButton>(p, "Command22", "转让");
  Command7 = named<QPushButton>(p, "Command7", "收费标准设置");
  Command12 = named<QPushButton>(p, "Command12", "取消/返回");
  h->addWidget(Check2);
  h->addWidget(Check3);
  h->addStretch(1);
  for (QPushButton* x : {Command10, Command11, Command22, Command7, Command12}) h->addWidget(x);
  v->addLayout(h);
  MonthView2 = new QCalendarWidget(p);
  MonthView2->setObjectName("MonthView2");
  MonthView2->setFixedSize(MonthView2->sizeHint());
  MonthView2->hide();
  p->resize(860, 520);
  return p;
}

QFrame* Frm业主信息::buildStandardsPanel() {
  QFrame* p = panel(body(), "Picture3");
  auto* v = new QVBoxLayout(p);
  Image3 = tool(p, "Image3", "×");
  v->addLayout(titleStrip(p, named<QLabel>(p, "Label1(24)", "收费标准设置"), Image3));
  MSFlexGrid3 = new FlexGrid(p);
  MSFlexGrid3->setObjectName("MSFlexGrid3");
  v->addWidget(MSFlexGrid3, 1);
  auto* g = new QGridLayout;
  Combo3 = new QComboBox(p);
  Combo3->setObjectName("Combo3");
  Text3 = named<QLineEdit>(p, "Text3");
  设置金额输入过滤(Text3, 4);
  Check4 = new QCheckBox("按面积", p);
  Check4->setObjectName("Check4");
  auto* precision = new QHBoxLayout;
  precision->addWidget(named<QLabel>(p, "Label1(25)", "精度："));
  const char* captions[] = {"元", "角", "分"};
  for (int i = 0; i < 3; ++i) {
    Option1[size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), p);
    Option1[size_t(i)]->setObjectName(QString("Option1(%1)").arg(i));
    precision->addWidget(Option1[size_t(i)]);
  }
  Combo4 = new QComboBox(p);
  Combo4->setObjectName("Combo4");
  Combo4->addItems({"四舍五入", "余数进位", "余数舍去"});
  Text4 = named<QLineEdit>(p, "Text4");
  Text5 = named<QLineEdit>(p, "Text5");
  Text6 = named<QLineEdit>(p, "Text6");
  Text7 = named<QLineEdit>(p, "Text7");
  boundToColumn(Text7, "WYDJ", "备注");
  Command13 = tool(p, "Command13", "…");
  Command14 = tool(p, "Command14", "…");
  Command15 = tool(p, "Command15", "…");
  auto withButton = [&](QLineEdit* e, QToolButton* b) {
    auto* h = new QHBoxLayout;
    h->setSpacing(1);
    h->addWidget(e, 1);
    h->addWidget(b);
    return h;
  };
  g->addWidget(named<QLabel>(p, "Label1(26)", "收费项目"), 0, 0);
  g->addWidget(Combo3, 0, 1);
  g->addWidget(named<QLabel>(p, "Label1(27)", "收费标准"), 0, 2);
  g->addWidget(Text3, 0, 3);
  g->addWidget(Check4, 0, 4);
  g->addLayout(precision, 0, 5);
  g->addWidget(named<QLabel>(p, "Label1(28)", "取舍方式"), 1, 0);
  g->addWidget(Combo4, 1, 1);
  g->addWidget(named<QLabel>(p, "Label1(29)", "收费部门"), 1, 2);
  g->addLayout(withButton(Text4, Command13), 1, 3);
  g->addWidget(named<QLabel>(p, "Label1(30)", "开始日期"), 1, 4);
  g->addLayout(withButton(Text5, Command14), 1, 5);
  停止日期标签 = named<QLabel>(p, "Label1(31)", "停止日期");
  g->addWidget(停止日期标签, 2, 0);
  g->addLayout(withButton(Text6, Command15), 2, 1);
  g->addWidget(named<QLabel>(p, "Label1(18)", "说明"), 2, 2);
  g->addWidget(Text7, 2, 3, 1, 3);
  v->addLayout(g);
  auto* h = new QHBoxLayout;
  Command16 = named<QPushButton>(p, "Command16", "新增");
  Command17 = named<QPushButton>(p, "Command17", "保存");
  Command18 = named<QPushButton>(p, "Command18", "删除");
  Command19 = named<QPushButton>(p, "Command19", "取消/返回");
  h->addStretch(1);
  for (QPushButton* x : {Command16, Command17, Command18, Command19}) h->addWidget(x);
  v->addLayout(h);
  TreeView2 = new QTreeWidget(p);
  TreeView2->setObjectName("TreeView2");
  TreeView2->setHeaderHidden(true);
  TreeView2->resize(300, 260);
  TreeView2->hide();
  MonthView1 = new QCalendarWidget(p);
  MonthView1->setObjectName("MonthView1");
  MonthView1->setFixedSize(MonthView1->sizeHint());
  MonthView1->hide();
  p->resize(960, 460);
  return p;
}

// ---- the window ---------------------------------------------------------------

void Frm业主信息::Form_Load() {
  setPanelText(1, 当前姓名);
  setPanelText(3, 当前部门名称);
  setPanelText(5, 当前岗位名称);
  Text13->clear();
  列出授权管理处();
  MSFlexGrid1->setCols(10);
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setFixedCols(0);
  MSFlexGrid1->setRowTexts(0, {"序", "编号", "业主", "联系电话", "联系人", "产证(合同)编号", "面积", "终止", "", ""});
  const int widths[] = {600, 1300, 3000, 1600, 1200, 2200, 1100, 700, 0, 0};
  for (int c = 0; c < 10; ++c) {
    MSFlexGrid1->setColWidth(c, widths[c]);
    MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }
  MSFlexGrid2->setCols(9);
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setFixedCols(0);
  MSFlexGrid2->setRowTexts(0, {"序", "楼", "室", "面积", "购房日期", "转让日期", "", "", ""});
  const int widths2[] = {500, 3000, 1000, 1000, 1300, 1300, 0, 0, 0};
  for (int c = 0; c < 9; ++c) {
    MSFlexGrid2->setColWidth(c, widths2[c]);
    MSFlexGrid2->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }
  MSFlexGrid3->setCols(13);
  MSFlexGrid3->setRows(1);
  MSFlexGrid3->setFixedCols(1);
  MSFlexGrid3->setRowTexts(0, {"序", "收费项目", "收费标准", "按面积", "精度", "取舍", "收费部门", "开始日期", "停止日期", "说明",
                               "", "", ""});
  const int widths3[] = {500, 1800, 1000, 700, 500, 900, 1800, 1100, 1100, 1500, 0, 0, 0};
  for (int c = 0; c < 13; ++c) {
    MSFlexGrid3->setColWidth(c, widths3[c]);
    MSFlexGrid3->setColAlignment(c, FlexGrid::flexAlignLeftCenter);
  }
  MSFlexGrid3->setColAlignment(2, FlexGrid::flexAlignRightCenter);
  MSFlexGrid3->setColAlignment(3, FlexGrid::flexAlignCenterCenter);

  // Attributes, with their colours by entry.
  {
    QSignalBlocker block(Combo2);
    Combo2->clear();
    Combo2->addItem("无");
    属性颜色表 = {"&H80000005"};
    Query q = 数据库连接.query("SELECT 编号, 性质, 颜色 FROM 业主属性 ORDER BY 编号");
    while (q.next()) {
      Combo2->addItem(q.text("编号") + " " + q.text("性质"));
      属性颜色表 << q.text("颜色");
    }
  }
  Combo3->clear();
  for (const 收费项目信息& item : 收费项目数组) Combo3->addItem(item.DH.trimmed() + " " + item.XM.trimmed());
  Combo3->setCurrentIndex(-1);
  Combo4->setCurrentIndex(-1);
  Text3->setText("0");
  Option1[0]->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{Command17, Command18, Text6, Command15, 停止日期标签})
    w->setEnabled(false);
  列出部门();
  for (QPushButton* x : {Command1, Command2, Command3, Command4, Command6, Command7}) x->setEnabled(false);
  markLoaded();
}

void Frm业主信息::列出授权管理处() {
  QSignalBlocker block(Combo1);
  Combo1->clear();
  for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
    Combo1->addItem(o.列表文本());
  Combo1->setCurrentIndex(-1);
}

void Frm业主信息::列出部门() {
  部门列表 = 读取部门列表(数据库连接);
  TreeView2->clear();
  for (const 部门信息& d : 部门列表) {
    if (!d.上级.isEmpty()) continue;
    auto* node = new QTreeWidgetItem({d.编号 + " " + d.名称});
    node->setData(0, Qt::UserRole, "$" + d.编号);
    node->setIcon(0, 树图片(2));
    TreeView2->addTopLevelItem(node);
    列出下级部门(d.编号);
  }
}

void Frm业主信息::列出下级部门(const QString& 上级) {
  QTreeWidgetItem* parent = nullptr;
  for (QTreeWidgetItemIterator it(TreeView2); *it && !parent; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == "$" + 上级) parent = *it;
  if (!parent) return;
  for (const 部门信息& d : 部门列表) {
    // A key the tree holds already (a department that is its own ancestor)
    // is not added again.
    if (d.上级 != 上级 || d.编号.isEmpty() || d.编号 == 上级) continue;
    bool present = false;
    for (QTreeWidgetItemIterator it(TreeView2); *it && !present; ++it)
      present = (*it)->data(0, Qt::UserRole).toString() == "$" + d.编号;
    if (present) continue;
    auto* node = new QTreeWidgetItem({d.编号 + " " + d.名称});
    node->setData(0, Qt::UserRole, "$" + d.编号);
    node->setIcon(0, 树图片(2));
    parent->addChild(node);
    列出下级部门(d.编号);
  }
}

QString Frm业主信息::选定管理处() const { return codeOf(Combo1->currentText()); }

void Frm业主信息::居中(QWidget* p) {
  p->move(std::max(0, (body()->width() - p->width()) / 2), std::max(0, (body()->height() - p->height()) / 2));
  p->show();
  p->raise();
}

void Frm业主信息::工具栏可用(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command6, Command7,
                                                     MSFlexGrid1, Combo1})
    w->setEnabled(on);
}

void Frm业主信息::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  const QString office = 选定管理处();
  // Each list is emptied only once its read has succeeded: a read that
  // fails keeps what was shown.
  const std::vector<业主列表行> owners = 读取业主列表(数据库连接, office, Clock::today());
  MSFlexGrid1->setRedraw(false);
  MSFlexGrid1->setRows(1);
  int row = 0;
  for (const 业主列表行& o : owners) {
    row = MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), o.业主编号, o.业主姓名, o.联系电话, o.联系人,
                                o.合同产证编号, o.面积 ? 面积文本(*o.面积) : QString(), o.终止 ? "是" : "", o.业主属性,
                                QString::number(o.业主ID)});
    if (o.终止)
      for (int c = 1; c <= 8; ++c) MSFlexGrid1->setCellForeColor(row, c, k终止色);
  }
  if (row > 0) MSFlexGrid1->setRow(row);
  MSFlexGrid1->setRedraw(true);
  Command1->setEnabled(true);
  for (QPushButton* x : {Command2, Command3, Command4, Command6, Command7}) x->setEnabled(false);

  // The office's buildings and their current units.
  const Dialect& d = 数据库连接.dialect();
  QStringList parts;
  for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
    parts << "COALESCE(l." + QString::fromUtf8(c) + ", '')";
  Query q = 数据库连接.query("SELECT l.L_ID, s.S_ID, s.室, " + d.concat(parts) +
                              " AS DZ FROM 楼表 l LEFT JOIN 室表 s ON s.L_ID = l.L_ID WHERE l.管理处 = ? "
                              "AND (s.S_ID IS NULL OR s.结束日期 IS NULL) ORDER BY " + d.length("l.楼编号") +
                              ", l.楼编号, DZ, " + d.length("s.层次") + ", s.层次, " + d.length("s.室") + ", s.室",
                          {office});
  struct 树行 {
    qint64 L_ID;
    QString DZ;
    std::optional<qint64> S_ID;
    QString 室;
  };
  std::vector<树行> rows;
  while (q.next())
    rows.push_back({q.integer("L_ID"), q.text("DZ"),
                    q.isNull("S_ID") ? std::nullopt : std::optional<qint64>(q.integer("S_ID")), q.text("室")});
  TreeView1->clear();
  QTreeWidgetItem* building = nullptr;
  qint64 last = -1;
  for (const 树行& r : rows) {
    if (r.L_ID != last) {
      last = r.L_ID;
      building = new QTreeWidgetItem({r.DZ});
      building->setData(0, Qt::UserRole, "L" + QString::number(last));
      building->setIcon(0, 树图片(1));
      TreeView1->addTopLevelItem(building);
    }
    if (r.S_ID) {
      auto* unit = new QTreeWidgetItem({r.室});
      unit->setData(0, Qt::UserRole, "D" + QString::number(*r.S_ID));
      unit->setIcon(0, 树图片(2));
      building->addChild(unit);
    }
  }
}

void Frm业主信息::MSFlexGrid1_Click() {
  Picture4->hide();
  Picture2->hide();
  if (MSFlexGrid1->Rows() <= 1) return;
  const int r = std::max(1, MSFlexGrid1->Row());
  MSFlexGrid1->setRow(r);
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
  const bool active = MSFlexGrid1->TextMatrix(r, 7).isEmpty();
  for (QPushButton* x : {Command2, Command3, Command4, Command6, Command7}) x->setEnabled(active);
}

// ---- owner record ----------------------------------------------------------------

void Frm业主信息::Command1_Click() {
  Label1[34]->setText("新增业主信息");
  居中(Picture4);
  for (int i = 1; i <= 5; ++i) Text1[size_t(i)]->clear();
  Command8_Tag = "新增";
  Check1_Click();
  Combo2->setCurrentIndex(0);
  Combo2_Click();
  工具栏可用(false);
}

void Frm业主信息::Check1_Click() {
  if (Command8_Tag != "新增") return;
  if (Check1->isChecked()) {
    Text1[0]->setText(k自动生成);
    Text1[0]->setReadOnly(true);
  } else {
    Text1[0]->clear();
    Text1[0]->setReadOnly(false);
    Text1[0]->setFocus();
  }
}

void Frm业主信息::Combo2_Click() {
  const int i = Combo2->currentIndex();
  const QString colour = i >= 1 && i < 属性颜色表.size() ? 属性颜色表[i] : 属性颜色表.value(0);
  bool ok = false;
  const int value = colour.startsWith("&H") ? int(colour.mid(2).toUInt(&ok, 16)) : colour.toInt(&ok);
  QPalette p = Label2->palette();
  p.setColor(QPalette::Window, customers::显示颜色(ok ? value : customers::kNoColour));
  Label2->setPalette(p);
}

void Frm业主信息::Command2_Click() {
  const int r = MSFlexGrid1->Row();
  if (r < 1) return;
  Label1[34]->setText("修改业主信息");
  居中(Picture4);
  for (int i = 0; i <= 4; ++i) Text1[size_t(i)]->setText(MSFlexGrid1->TextMatrix(r, i + 1));
  // The code names the owner being changed; the change is made by its key.
  Text1[0]->setReadOnly(true);
  Combo2->setCurrentIndex(0);
  const QString attribute = MSFlexGrid1->TextMatrix(r, 8);
  if (!attribute.isEmpty())
    for (int i = 1; i < Combo2->count(); ++i)
      if (codeOf(Combo2->itemText(i)) == attribute) {
        Combo2->setCurrentIndex(i);
        break;
      }
  Combo2_Click();
  Command8_Tag = "修改";
  工具栏可用(false);
}

void Frm业主信息::Command8_Click() {
  const bool 新增 = Command8_Tag == "新增";
  if (Text1[0]->text().isEmpty()) {
    MsgBox("请输入业主编号");
    return;
  }
  if (Text1[1]->text().isEmpty()) {
    MsgBox("请输入业主名称");
    return;
  }
  业主资料 r;
  r.业主编号 = Text1[0]->text();
  r.业主姓名 = Text1[1]->text();
  r.联系电话 = Text1[2]->text();
  r.联系人 = Text1[3]->text();
  r.合同产证编号 = Text1[4]->text();
  r.业主属性 = Combo2->currentIndex() > 0 ? codeOf(Combo2->currentText()) : QString();
  qint64 id = 0;
  int row = MSFlexGrid1->Row();
  if (新增) {
    const 新增业主结果 saved = 新增业主(数据库连接, 选定管理处(), r, Check1->isChecked());
    if (saved.状态 == 业主保存状态::编号重复) {
      MsgBox("您输入的业主编号已经被使用，请输入新的编号！");
      return;
    }
    if (saved.状态 != 业主保存状态::已保存) return;
    Text1[0]->setText(saved.业主编号);
    id = saved.业主ID;
    row = MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows())});
    MSFlexGrid1->setRow(row);
  } else {
    id = MSFlexGrid1->TextMatrix(row, 9).toLongLong();
    if (修改业主(数据库连接, id, r) != 业主保存状态::已保存) {
      MsgBox("出现未知错误！");
      return;
    }
  }
  填写业主行(row, id);
  Picture4->hide();
  工具栏可用(true);
  MSFlexGrid1_Click();
}

void Frm业主信息::填写业主行(int row, qint64 id) {
  const auto o = 读取业主(数据库连接, id, Clock::today());
  if (!o) return;
  const QStringList cells{o->业主编号, o->业主姓名, o->联系电话, o->联系人, o->合同产证编号};
  for (int c = 0; c < 5; ++c) MSFlexGrid1->setTextMatrix(row, c + 1, cells[c]);
  MSFlexGrid1->setTextMatrix(row, 7, o->终止 ? "是" : "");
  MSFlexGrid1->setTextMatrix(row, 8, o->业主属性);
  MSFlexGrid1->setTextMatrix(row, 9, QString::number(o->业主ID));
}

void Frm业主信息::Command9_Click() {
  Picture4->hide();
  MSFlexGrid1_Click();
  for (QWidget* w : std::initializer_list<QWidget*>{Command1, MSFlexGrid1, Combo1}) w->setEnabled(true);
}

void Frm业主信息::Command3_Click() {
  const int r = MSFlexGrid1->Row();
  if (r < 1) return;
  const QString name = MSFlexGrid1->TextMatrix(r, 2);
  const qint64 id = MSFlexGrid1->TextMatrix(r, 9).toLongLong();
  // The checks choose the message; the deletion checks them again.
  const QString code = MSFlexGrid1->TextMatrix(r, 1);
  if (dbvalue::integer(数据库连接.scalar("SELECT COUNT(*) FROM 业主产业 WHERE 业主编号 = ? AND 中止日期 IS NULL", {code})) > 0) {
    MsgBox(name + "的产业未全部终止或删除，业主不能删除！");
    return;
  }
  if (有收款记录(数据库连接, code)) {
    MsgBox(name + "已经建立应收帐并有收款记录，业主不能删除！");
    return;
  }
  if (MsgBox("确认要删除" + name + "？", vbYesNo) != vbYes) return;
  switch (删除业主(数据库连接, id)) {
    case 业主删除状态::产业未终止:
      MsgBox(name + "的产业未全部终止或删除，业主不能删除！");
      return;
    case 业主删除状态::有收款记录:
      MsgBox(name + "已经建立应收帐并有收款记录，业主不能删除！");
      return;
    case 业主删除状态::不存在:
    case 业主删除状态::已删除:
      break;
  }
  if (MSFlexGrid1->Rows() < 3)
    MSFlexGrid1->setRows(1);
  else
    MSFlexGrid1->RemoveItem(r);
  Command1->setEnabled(true);
  for (QPushButton* x : {Command2, Command3, Command4, Command6, Command7}) x->setEnabled(false);
}

void Frm业主信息::Command4_Click() {
  const int r = MSFlexGrid1->Row();
  if (r < 1) return;
  const QString name = MSFlexGrid1->TextMatrix(r, 2);
  const QString code = MSFlexGrid1->TextMatrix(r, 1);
  const QString refused = name + "的产业未全部终止或删除，不能终止该业主！";
  if (dbvalue::integer(数据库连接.scalar("SELECT COUNT(*) FROM 业主产业 WHERE 业主编号 = ? AND 中止日期 IS NULL", {code})) > 0) {
    MsgBox(refused);
    return;
  }
  if (MsgBox("确认要终止" + name + "？", vbYesNo) != vbYes) return;
  const 业主终止状态 s = 终止业主(数据库连接, MSFlexGrid1->TextMatrix(r, 9).toLongLong(), Clock::today());
  if (s == 业主终止状态::产业未终止) {
    MsgBox(refused);
    return;
  }
  MSFlexGrid1->setTextMatrix(r, 7, "是");
  for (QPushButton* x : {Command2, Command3, Command4, Command6, Command7}) x->setEnabled(false);
}

void Frm业主信息::Command5_Click() { closeWindow(); }

// ---- holdings ------------------------------------------------------------------

QString Frm业主信息::总面积文本() const {
  const auto area = 业主面积(数据库连接, Picture2_Tag, Clock::today());
  return area ? 面积文本(*area) : QStringLiteral("0");
}

void Frm业主信息::刷新产业() {
  for (QLineEdit* e : Text2) e->clear();
  Command22->setEnabled(false);
  Command11->setEnabled(false);
  Command7->setEnabled(false);
  Picture6->show();
  Label1[20]->setText("总面积：" + 总面积文本());
  MSFlexGrid2->setRows(1);
  for (const 产业行& h : 读取业主产业(数据库连接, Picture2_Tag)) {
    const int row = MSFlexGrid2->AddItem({QString::number(MSFlexGrid2->Rows()), h.楼, h.室, h.有面积 ? 面积文本(h.面积) : QString(),
                                          dateText(h.购买日期), dateText(h.转让日期), QString::number(h.ZH_ID),
                                          QString::number(h.S_ID), QString::number(h.ID)});
    if (h.中止日期.isValid())
      for (int c = 1; c <= 3; ++c) MSFlexGrid2->setCellBackColor(row, c, k已转让色);
  }
  const bool none = MSFlexGrid2->Rows() <= 1;
  Command10->setText(none ? "取消新增" : "新增");
  Command11->setEnabled(none);
  Command21->setVisible(none);
}

void Frm业主信息::Command6_Click() {
  const int r = MSFlexGrid1->Row();
  if (r < 1) return;
  Picture2_Tag = MSFlexGrid1->TextMatrix(r, 1);
  刷新产业();
  居中(Picture2);
  Text2[0]->setFocus();
  for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command6, MSFlexGrid1, Combo1})
    w->setEnabled(false);
}

void Frm业主信息::MSFlexGrid2_Click() {
  Command21->hide();
  if (MSFlexGrid2->Rows() <= 1) return;
  const int r = std::max(1, MSFlexGrid2->Row());
  const qint64 unit = MSFlexGrid2->TextMatrix(r, 7).toLongLong();
  Check2_Tag = 单元可出租(数据库连接, unit);
  Check2->setChecked(Check2_Tag);
  for (int i = 0; i < 3; ++i) Text2[size_t(i)]->setText(MSFlexGrid2->TextMatrix(r, i + 1));
  Text2_2_Tag = unit;
  if (const auto h = 读取产业(数据库连接, MSFlexGrid2->TextMatrix(r, 8).toLongLong())) {
    // Leaders first: each fills its followers, which then take their own dates.
    Text2[3]->setText(dateText(h->购买日期));
    Text2[5]->setText(dateText(h->转让日期));
    Text2[4]->setText(dateText(h->起始分摊日期));
    Text2[6]->setText(dateText(h->停止分摊日期));
    Text2[7]->setText(dateText(h->起始日期));
    Text2[8]->setText(dateText(h->中止日期));
  }
  Command10->setText("新增");
  Command22->setText("转让");
  const bool transferred = !Text2[5]->text().isEmpty();
  Command22->setEnabled(!transferred);
  Picture6->setVisible(!transferred);
  Command7->setEnabled(true);
  Command11->setEnabled(true);
  MSFlexGrid2->setRow(r);
  MSFlexGrid2->setCol(0);
  MSFlexGrid2->setColSel(MSFlexGrid2->Cols() - 1);
}

void Frm业主信息::Command10_Click() {
  if (Command10->text() == "取消新增") {
    Command10->setText("新增");
    Command11->setEnabled(false);
    Command21->hide();
    return;
  }
  Command10->setText("取消新增");
  for (QLineEdit* e : Text2) e->clear();
  Command11->setEnabled(true);
  Command21->show();
  Command22->setEnabled(false);
  Command7->setEnabled(false);
  Picture6->show();
  MonthView2->hide();
}

void Frm业主信息::Command21_Click() {
  居中(Picture5);
}

void Frm业主信息::TreeView1_NodeClick(QTreeWidgetItem* node) {
  Label1[21]->clear();
  const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
  if (Command10->text() == "取消新增" && key.startsWith("D")) {
    const qint64 unit = key.mid(1).toLongLong();
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
      if (MSFlexGrid2->TextMatrix(r, 7).toLongLong() == unit) {
        Label1[21]->setText("已经在列表中");
        return;
      }
    if (const std::optional<QString> holder = 单元目前产权人(数据库连接, unit)) {
      Label1[21]->setText("目前产权人：" + *holder);
      return;
    }
    Check2_Tag = 单元可出租(数据库连接, unit);
    Check2->setChecked(Check2_Tag);
    Text2[0]->setText(node->parent() ? node->parent()->text(0) : QString());
    Text2[1]->setText(node->text(0));
    Text2[2]->setText(面积文本(单元建筑面积(数据库连接, unit)));
    Text2_2_Tag = unit;
  }
  Picture5->hide();
}

void Frm业主信息::Command20_Click(int i) {
  QLineEdit* box = Text2[size_t(i)];
  const QPoint at = box->mapTo(Picture2, QPoint(0, 0));
  const int x = i >= 7 ? at.x() + box->width() - MonthView2->width() : at.x();
  MonthView2->move(std::max(0, x), std::max(0, at.y() - 1 - MonthView2->height()));
  if (const auto d = property::解析日期(box->text())) MonthView2->setSelectedDate(*d);
  MonthView2_Tag = i;
  MonthView2->setVisible(!MonthView2->isVisible());
  MonthView2->raise();
}

void Frm业主信息::MonthView2_DateClick(const QDate& d) {
  if (MonthView2_Tag >= 3 && MonthView2_Tag <= 8) Text2[size_t(MonthView2_Tag)]->setText(dateText(d));
  MonthView2->hide();
}

void Frm业主信息::Text2_Change(int i) {
  if (i == 3) {
    Text2[4]->setText(Text2[3]->text());
    Text2[7]->setText(Text2[3]->text());
  } else if (i == 5) {
    Text2[6]->setText(Text2[5]->text());
    Text2[8]->setText(Text2[5]->text());
  }
}

void Frm业主信息::Command22_Click() {
  if (Command22->text() == "转让") {
    Command22->setText("取消转让");
    Picture6->hide();
  } else {
    Command22->setText("转让");
    Picture6->show();
  }
}

void Frm业主信息::Command11_Click() {
  const bool 新增 = Command10->text() == "取消新增";
  if (Text2[0]->text().isEmpty()) {
    MsgBox("楼信息没有选择，请选择楼信息！");
    return;
  }
  if (Text2[1]->text().isEmpty()) {
    MsgBox("室信息没有选择，请选择室信息");
    return;
  }
  产业输入 in;
  const std::pair<int, const char*> checks[] = {
      {3, "购房日期非法"}, {4, "分摊开始日期非法"}, {5, "转让日期非法"}, {6, "停止分摊日期非法"}};
  QDate* targets[] = {&in.购买日期, &in.起始分摊日期, &in.转让日期, &in.停止分摊日期};
  for (int k = 0; k < 4; ++k)
    if (!readDate(Text2[size_t(checks[k].first)]->text(), targets[k])) {
      MsgBox(QString::fromUtf8(checks[k].second));
      return;
    }
  if (Text2[7]->text().isEmpty()) {
    MsgBox("请输入起始日期");
    return;
  }
  if (!readDate(Text2[7]->text(), &in.起始日期)) {
    MsgBox("起始日期非法");
    return;
  }
  if (!readDate(Text2[8]->text(), &in.中止日期)) {
    MsgBox("终止日期非法");
    return;
  }
  if (in.中止日期.isValid() &&
      MsgBox("确认" + Text2[0]->text() + "\\" + Text2[1]->text() + "不属于其产业了？", vbYesNo) != vbYes) {
    Text2[8]->clear();
    return;
  }
  const int ownerRow = MSFlexGrid1->Row();
  in.S_ID = Text2_2_Tag;
  in.业主编号 = Picture2_Tag;
  in.业主姓名 = MSFlexGrid1->TextMatrix(ownerRow, 2);
  in.联系人 = MSFlexGrid1->TextMatrix(ownerRow, 4);
  in.面积 = Money::parseOrZero(Text2[2]->text());
  in.可出租 = Check2->isChecked();
  in.原可出租 = Check2_Tag;
  if (!新增) {
    const int r = MSFlexGrid2->Row();
    in.ID = MSFlexGrid2->TextMatrix(r, 8).toLongLong();
    in.ZH_ID = MSFlexGrid2->TextMatrix(r, 6).toLongLong();
  }
  const 产业保存结果 saved = 保存产业(数据库连接, in, Clock::today());
  if (!saved.租户.isEmpty())
    MsgBox("所选房产目前有租赁客户 " + saved.租户 + "，暂不能修改成不可出租状态。");
  switch (saved.状态) {
    case 产业保存状态::有租户:
      return;
    case 产业保存状态::已有业主:
      MsgBox("所选房产目前已经有业主：" + saved.原业主 +
             "，请核对业主信息。要在把原业主迁出处理完成后才能把现在的业主信息添加到数据库中。");
      return;
    case 产业保存状态::已有产权人:
      MsgBox("所选房产目前产权人：" + saved.原业主 + "，请核对业主信息。");
      return;
    case 产业保存状态::未找到:
      MsgBox("出现未知错误！");
      return;
    case 产业保存状态::已保存:
      break;
  }
  if (saved.状态已切换) Check2_Tag = Check2->isChecked();
  刷新产业();
  MSFlexGrid1->setTextMatrix(ownerRow, 6, 总面积文本());
  if (Check3->isChecked()) {
    Command10->setText("新增");
    Command10_Click();
  } else {
    Command10->setText("新增");
    Command21->hide();
  }
}

// The unit tree stays where it is: only its own close picture hides it.
void Frm业主信息::Command12_Click() {
  Picture2->hide();
  工具栏可用(true);
}

// ---- charge standards ------------------------------------------------------------

void Frm业主信息::Command7_Click() {
  const int r = MSFlexGrid2->Row();
  if (r < 1) return;
  Picture3_Tag = MSFlexGrid2->TextMatrix(r, 6).toLongLong();
  // The grid is emptied once the account's standards have been read.
  const std::vector<收费标准行> standards = 读取收费标准(数据库连接, Picture3_Tag);
  MSFlexGrid3->setRows(1);
  for (const 收费标准行& s : standards) {
    const int row = MSFlexGrid3->AddItem({QString::number(MSFlexGrid3->Rows())});
    填写标准行(row, s);
  }
  if (MSFlexGrid3->Rows() <= 1) {
    Command16->setText("取消新增");
    Command17->setEnabled(true);
  } else {
    Command17->setEnabled(false);
  }
  Command18->setEnabled(false);
  居中(Picture3);
  for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command6, Command7,
                                                     MSFlexGrid1, Combo1})
    w->setEnabled(false);
}

void Frm业主信息::填写标准行(int row, const 收费标准行& s) {
  QString item;
  for (int i = 0; i < Combo3->count(); ++i)
    if (codeOf(Combo3->itemText(i)) == s.DH) {
      item = Combo3->itemText(i);
      break;
    }
  QString department;
  for (QTreeWidgetItemIterator it(TreeView2); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString().mid(1) == s.收费部门 && !s.收费部门.isEmpty()) {
      department = (*it)->text(0);
      break;
    }
  // The rate as stored: a unit price keeps all its decimals, so a row saved
  // unchanged keeps its rate.
  const QStringList cells{item, s.JE.toPlainString(), s.计算方式 == k按面积 ? "是" : "", s.精度, s.取舍, department,
                          dateText(s.StDate), dateText(s.终止日期), s.备注};
  for (int c = 0; c < cells.size(); ++c) MSFlexGrid3->setTextMatrix(row, c + 1, cells[c]);
  MSFlexGrid3->setTextMatrix(row, 12, QString::number(s.ID));
  // Stopped standards stand out as the transferred units do; a row keeps
  // its colour once painted.
  if (s.终止日期.isValid())
    for (int c = 1; c < 12; ++c) MSFlexGrid3->setCellBackColor(row, c, k已转让色);
}

void Frm业主信息::选择标准行() {
  if (MSFlexGrid3->Rows() <= 1) return;
  const int r = std::max(1, MSFlexGrid3->Row());
  const int item = Combo3->findText(MSFlexGrid3->TextMatrix(r, 1));
  if (item >= 0) Combo3->setCurrentIndex(item);
  Text3->setText(MSFlexGrid3->TextMatrix(r, 2));
  Check4->setChecked(MSFlexGrid3->TextMatrix(r, 3) == "是");
  for (QRadioButton* o : Option1)
    if (o->text() == MSFlexGrid3->TextMatrix(r, 4)) o->setChecked(true);
  const int mode = Combo4->findText(MSFlexGrid3->TextMatrix(r, 5));
  if (mode >= 0) Combo4->setCurrentIndex(mode);
  Text4->setText(MSFlexGrid3->TextMatrix(r, 6));
  Text5->setText(MSFlexGrid3->TextMatrix(r, 7));
  Text6->setText(MSFlexGrid3->TextMatrix(r, 8));
  Text7->setText(MSFlexGrid3->TextMatrix(r, 9));
  Command16->setText("新增");
  for (QWidget* w : std::initializer_list<QWidget*>{Command18, Command19, Command17, Text6, Command15, 停止日期标签})
    w->setEnabled(true);
}

void Frm业主信息::MSFlexGrid3_Click() { 选择标准行(); }

void Frm业主信息::Command16_Click() {
  if (Command16->text() == "新增") {
    Command16->setText("取消新增");
    Combo3->setCurrentIndex(-1);
    Combo4->setCurrentIndex(-1);
    Text3->clear();
    Text6->clear();
    Text7->clear();
    Command17->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Command18, Text6, Command15, 停止日期标签}) w->setEnabled(false);
  } else {
    选择标准行();
  }
}

void Frm业主信息::Command17_Click() {
  if (Combo3->currentIndex() < 0) {
    MsgBox("请选择收费项目");
    return;
  }
  const auto start = property::解析日期(Text5->text());
  if (!start) {
    MsgBox("起始日期非法");
    return;
  }
  QDate stop;
  if (!readDate(Text6->text(), &stop)) {
    MsgBox("终止日期非法");
    return;
  }
  if (stop.isValid() &&
      MsgBox("确认从" + Text6->text() + "起停止收取" + Combo3->currentText() + "费用？", vbYesNo) != vbYes)
    return;
  // An amount that is no number is refused where it would be written.
  const auto amount = Money::parse(Text3->text().trimmed());
  if (!amount) {
    MsgBox("收费标准不是有效的金额");
    return;
  }
  const bool 新增 = Command16->text() == "取消新增";
  收费标准输入 in;
  in.ID = 新增 ? 0 : MSFlexGrid3->TextMatrix(MSFlexGrid3->Row(), 12).toLongLong();
  in.ZH_ID = Picture3_Tag;
  in.DH = codeOf(Combo3->currentText());
  in.JE = *amount;
  in.按面积 = Check4->isChecked();
  for (QRadioButton* o : Option1)
    if (o->isChecked()) in.精度 = o->text();
  in.取舍 = Combo4->currentIndex() >= 0 ? Combo4->currentText() : QString();
  in.收费部门 = codeOf(Text4->text());
  in.StDate = *start;
  in.终止日期 = stop;
  in.备注 = Text7->text();
  const 收费标准保存结果 r = 保存收费标准(数据库连接, in);
  if (r.状态 == 收费标准保存状态::期间重叠) {
    MsgBox(Combo3->currentText() + "在" + dateText(r.重叠.StDate) + "起已有收费标准" +
           (r.重叠.终止日期.isValid() ? "（至" + dateText(r.重叠.终止日期) + "停止）" : QString()) +
           "，同一收费项目的收费期间不能重叠！");
    return;
  }
  if (r.状态 == 收费标准保存状态::未找到) {
    MsgBox("出现未知错误！");
    return;
  }
  // The grid shows the row as stored.
  std::optional<收费标准行> stored;
  for (const 收费标准行& x : 读取收费标准(数据库连接, Picture3_Tag))
    if (x.ID == r.ID) stored = x;
  int row = MSFlexGrid3->Row();
  if (新增) {
    row = MSFlexGrid3->AddItem({QString::number(MSFlexGrid3->Rows())});
    MSFlexGrid3->setRow(row);
  }
  if (stored) 填写标准行(row, *stored);
  // The saved row names its department as the box shows it.
  MSFlexGrid3->setTextMatrix(row, 6, Text4->text());
  Command16->setText("新增");
  for (QWidget* w : std::initializer_list<QWidget*>{Command18, Text6, Command15, 停止日期标签}) w->setEnabled(true);
}

void Frm业主信息::Command18_Click() {
  const int r = MSFlexGrid3->Row();
  if (r < 1) return;
  const QString item = MSFlexGrid3->TextMatrix(r, 1);
  if (MsgBox("确认要删除" + item + "收费项目？", vbYesNo) != vbYes) return;
  std::vector<qint64> gone = 删除收费项目标准(数据库连接, Picture3_Tag, codeOf(item));
  // Every standard of the item left the table: the grid drops them all, and
  // the chosen row in any case.
  gone.push_back(MSFlexGrid3->TextMatrix(r, 12).toLongLong());
  for (int row = MSFlexGrid3->Rows() - 1; row >= 1; --row)
    if (std::find(gone.begin(), gone.end(), MSFlexGrid3->TextMatrix(row, 12).toLongLong()) != gone.end())
      MSFlexGrid3->RemoveItem(row);
  Command17->setEnabled(false);
  Command18->setEnabled(false);
}

void Frm业主信息::Command19_Click() {
  Picture3->hide();
  工具栏可用(true);
}

void Frm业主信息::Command13_Click() {
  TreeView2->move(Text4->mapTo(Picture3, QPoint(0, Text4->height())));
  TreeView2->setVisible(!TreeView2->isVisible());
  TreeView2->raise();
}

void Frm业主信息::TreeView2_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  Text4->setText(node->text(0));
  TreeView2->hide();
}

void Frm业主信息::Command14_Click() {
  MonthView1_Tag = 5;
  MonthView1->move(Text5->mapTo(Picture3, QPoint(0, 0)) - QPoint(0, MonthView1->height()));
  MonthView1->setVisible(!MonthView1->isVisible());
  MonthView1->raise();
}

void Frm业主信息::Command15_Click() {
  MonthView1_Tag = 6;
  MonthView1->move(Text6->mapTo(Picture3, QPoint(0, 0)) - QPoint(0, MonthView1->height()));
  MonthView1->setVisible(!MonthView1->isVisible());
  MonthView1->raise();
}

void Frm业主信息::MonthView1_DateClick(const QDate& d) {
  (MonthView1_Tag == 5 ? Text5 : Text6)->setText(dateText(d));
  MonthView1_Tag = 0;
  MonthView1->hide();
}

// ---- window events ---------------------------------------------------------------

void Frm业主信息::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // The window maximises itself whenever it becomes the active window.
  激活时最大化(this);
}
