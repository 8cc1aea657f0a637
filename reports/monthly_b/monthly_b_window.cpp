#include "reports/monthly_b/monthly_b_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "common/office_list.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "reports/charge_item_tree.h"
#include "reports/monthly_b/drill_down.h"
#include "reports/monthly_b/monthly_b_sheet.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"

using namespace reports::monthly_b;

namespace {

// A label that acts on a click, as the two panel labels do.
class 点击标签 : public QLabel {
 public:
  点击标签(QWidget* parent, std::function<void()> click) : QLabel(parent), click_(std::move(click)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) runGuarded(objectName(), [&] { click_(); });
  }

 private:
  std::function<void()> click_;
};

// The detail panel: the mouse on its free area drags it.
class 拖动面板 : public QFrame {
 public:
  std::function<void(const QPoint&)> down, move;
  std::function<void()> up;
  using QFrame::QFrame;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (down) down(e->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (move) move(e->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (up) up();
  }
};

const QColor k选中色(192, 192, 255);
const QColor k明细间隔色(208, 218, 250);

QString 竖排(const QString& text) { return text.split(QString(), Qt::SkipEmptyParts).join('\n'); }

struct 分组表头 {
  const char* 名;
  const char* 标题;
  int 空格;
};
constexpr 分组表头 k分组表头[] = {
    {"按小区统计", "管理项目", 11},     {"按街坊统计", "街坊（业委会）", 8}, {"按门牌统计", "门牌号", 25},
    {"按室号统计", "室号", 27},         {"按小区统计_车位", "管理项目", 11}, {"按车库_车位", "车库", 19},
    {"按车主_车位", "车库/车位/车主（产权人）/牌照号", 0},
};

const QStringList k表头0{"本期",       "本期",       "本期",       "本期",       "本期",       "本期实收数",
                         "本期实收数", "本期实收数", "本期实收数", "本期实收数", "预收转入",   "预收余额",
                         "累计实收数", "累计实收数", "累计实收数", "本期回收率", "本期回收率", "本期回收率",
                         "累计回收率", "本期欠收数", "本期欠收数", "本期欠收数", "账面累计实收", "累计溢收",
                         "收欠费",     "当月欠收"};
const QStringList k表头1{"当月应收", "当月调整",   "当年累计应收", "旧欠应收",     "合计应收", "收当月",
                         "收当年",   "收旧欠",     "预收",         "实收合计",     "预收转入", "预收余额",
                         "当年累计数", "旧欠累计数", "历年退款累计", "当月",       "当年",     "旧欠",
                         "累计回收率", "当年",     "旧欠",         "欠收合计",     "账面累计实收", "累计溢收",
                         "收欠费",   "当月欠收"};

}  // namespace

Frm综合月报表B::Frm综合月报表B() : ChildWindow("frm综合月报表B") {
  setCaption("综合月报表");
  QWidget* b = body();
  auto* h = new QHBoxLayout(b);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);

  // The left strip and the left panel.
  Picture3 = named<QWidget>(b, "Picture3");
  Picture3->setFixedWidth(315 / 15);
  auto* strip = new QVBoxLayout(Picture3);
  strip->setContentsMargins(1, 8, 1, 8);
  Label6 = withName(new 点击标签(Picture3, [this] { Label6_Click(); }), "Label6");
  Label6->setFrameShape(QFrame::Box);
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setText(竖排("隐藏条件"));
  Label6->setCursor(Qt::PointingHandCursor);
  strip->addWidget(Label6);
  strip->addStretch(1);
  h->addWidget(Picture3);

  Picture6 = named<QWidget>(b, "Picture6");
  Picture6->setFixedWidth(3675 / 15);
  auto* panel = new QVBoxLayout(Picture6);
  panel->setContentsMargins(4, 2, 4, 2);
  Frame5 = named<QGroupBox>(Picture6, "Frame5", "选择管理项目");
  auto* f5 = new QVBoxLayout(Frame5);
  Check3 = named<QCheckBox>(Frame5, "Check3", "全部");
  Combo1 = named<QListWidget>(Frame5, "Combo1");
  f5->addWidget(Check3);
  f5->addWidget(Combo1);
  Frame4 = named<QGroupBox>(Picture6, "Frame4", "选择收费项目");
  auto* f4 = new QVBoxLayout(Frame4);
  Check6 = named<QCheckBox>(Frame4, "Check6", "全部");
  TreeView2 = named<QTreeWidget>(Frame4, "TreeView2");
  TreeView2->setHeaderHidden(true);
  f4->addWidget(Check6);
  f4->addWidget(TreeView2, 1);
  panel->addWidget(Frame5, 1);
  panel->addWidget(Frame4, 1);
  Picture6->hide();
  h->addWidget(Picture6);

  // The report area: title, grid, condition strip, bottom bar.
  auto* right = new QVBoxLayout;
  right->setContentsMargins(2, 2, 2, 0);
  right->setSpacing(2);
  Label1[0] = named<QLabel>(b, "Label1(0)", "综合月报表");
  Label1[0]->setAlignment(Qt::AlignCenter);
  QFont tf = Label1[0]->font();
  tf.setBold(true);
  tf.setPointSize(tf.pointSize() + 3);
  Label1[0]->setFont(tf);
  right->addWidget(Label1[0]);
  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeFree);
  right->addWidget(MSFlexGrid1, 1);
  合计说明 = named<QLabel>(b, "合计说明");
  合计说明->hide();
  right->addWidget(合计说明);

  Frame7 = named<QGroupBox>(b, "Frame7");
  auto* f7 = new QHBoxLayout(Frame7);
  Frame1 = named<QGroupBox>(Frame7, "Frame1", "   日常收费统计范围设置");
  auto* f1 = new QGridLayout(Frame1);
  f1->setVerticalSpacing(2);
  // The charge kind stands above its frame, not in it: it stays choosable
  // while the other kind's frame is disabled.
  Option3[0] = named<QRadioButton>(Frame7, "Option3(0)", "日常收费");
  const QStringList o1{"按管理项目", "按街坊(业委会)", "按楼(门牌号)", "按单元(室)"};
  for (int i = 0; i < 4; ++i) {
    Option1[size_t(i)] = named<QRadioButton>(Frame1, QString("Option1(%1)").arg(i), o1[i]);
    f1->addWidget(Option1[size_t(i)], 1 + i, 0);
  }
  Picture2 = named<QWidget>(Frame1, "Picture2");
  auto* p2 = new QVBoxLayout(Picture2);
  p2->setSpacing(2);
  p2->setContentsMargins(0, 0, 0, 0);
  const QStringList o6{"按管理项目", "按性质", "按项目"};
  for (int i = 0; i < 3; ++i) {
    Option6[size_t(i)] = named<QRadioButton>(Picture2, QString("Option6(%1)").arg(i), o6[i]);
    p2->addWidget(Option6[size_t(i)]);
  }
  f1->addWidget(Picture2, 1, 1, 2, 1);
  Check4 = named<QCheckBox>(Frame1, "Check4", "有选择统计");
  f1->addWidget(Check4, 3, 1);
  Command5 = named<QPushButton>(Frame1, "Command5", "门牌号/室选择");
  f1->addWidget(Command5, 5, 0, 1, 2);
  auto* daily = new QVBoxLayout;
  daily->setSpacing(0);
  daily->addWidget(Option3[0]);
  daily->addWidget(Frame1, 1);
  f7->addLayout(daily);

  Frame8 = named<QGroupBox>(Frame7, "Frame8", "   停车收费统计范围设置");
  auto* f8 = new QGridLayout(Frame8);
  f8->setVerticalSpacing(2);
  Option3[1] = named<QRadioButton>(Frame7, "Option3(1)", "停车收费");
  const QStringList o4{"按管理处(小区)统计", "按小区车库统计", "按车主及车位产权人统计"};
  for (int i = 0; i < 3; ++i) {
    Option4[size_t(i)] = named<QRadioButton>(Frame8, QString("Option4(%1)").arg(i), o4[i]);
    f8->addWidget(Option4[size_t(i)], 1 + i, 0, 1, 2);
  }
  Check5 = named<QCheckBox>(Frame8, "Check5", "全部");
  Command9 = named<QPushButton>(Frame8, "Command9", "选择车库");
  f8->addWidget(Check5, 4, 0);
  f8->addWidget(Command9, 4, 1);
  Frame9 = named<QGroupBox>(Frame8, "Frame9", "统计方式");
  auto* f9 = new QVBoxLayout(Frame9);
  const QStringList o2{"按车位业主和租用户统计", "按车位业主统计", "按租用户统计"};
  for (int i = 0; i < 3; ++i) {
    Option2[size_t(i)] = named<QRadioButton>(Frame9, QString("Option2(%1)").arg(i), o2[i]);
    f9->addWidget(Option2[size_t(i)]);
  }
  f8->addWidget(Frame9, 5, 0, 1, 2);
  List3 = named<QListWidget>(Frame8, "List3");
  f8->addWidget(List3, 1, 0, 4, 2);
  List3->hide();
  Check5->hide();
  auto* parkingColumn = new QVBoxLayout;
  parkingColumn->setSpacing(0);
  parkingColumn->addWidget(Option3[1]);
  parkingColumn->addWidget(Frame8, 1);
  f7->addLayout(parkingColumn);

  auto* monthBox = new QWidget(Frame7);
  auto* mb = new QGridLayout(monthBox);
  Label1[2] = named<QLabel>(monthBox, "Label1(2)", "统计年月");
  Text1 = named<QLineEdit>(monthBox, "Text1");
  Text1->setMaxLength(6);
  mb->addWidget(Label1[2], 0, 0);
  mb->addWidget(Text1, 0, 1);
  Frame10 = named<QGroupBox>(monthBox, "Frame10");
  auto* f10 = new QGridLayout(Frame10);
  Label1[5] = named<QLabel>(Frame10, "Label1(5)", "应收表编号");
  Label1[6] = named<QLabel>(Frame10, "Label1(6)", "实收表编号");
  Text3[1] = named<QLineEdit>(Frame10, "Text3(1)");
  Text3[2] = named<QLineEdit>(Frame10, "Text3(2)");
  for (int i : {1, 2}) Text3[size_t(i)]->setMaxLength(50);
  Command2 = named<QPushButton>(Frame10, "Command2", "保存编号");
  f10->addWidget(Label1[5], 0, 0);
  f10->addWidget(Text3[1], 0, 1);
  f10->addWidget(Label1[6], 1, 0);
  f10->addWidget(Text3[2], 1, 1);
  f10->addWidget(Command2, 2, 1);
  mb->addWidget(Frame10, 1, 0, 1, 2);
  f7->addWidget(monthBox);
  f7->addStretch(1);
  right->addWidget(Frame7);
  // As tall as the parking panel with its 统计方式 box needs.
  Frame7->setFixedHeight(std::max(270, Frame7->sizeHint().height()));

  Picture5 = named<QWidget>(b, "Picture5");
  auto* bar = new QGridLayout(Picture5);
  bar->setContentsMargins(4, 2, 4, 0);
  Label2 = withName(new 点击标签(Picture5, [this] { Label2_Click(); }), "Label2");
  Label2->setText("显示选择条件");
  Label2->setCursor(Qt::PointingHandCursor);
  Command1 = named<QPushButton>(Picture5, "Command1", "统计");
  Command13 = named<QPushButton>(Picture5, "Command13", "输出");
  Command4 = named<QPushButton>(Picture5, "Command4", "退出");
  bar->addWidget(Label2, 0, 0);
  bar->setColumnStretch(1, 1);
  bar->addWidget(Command1, 0, 2);
  bar->addWidget(Command13, 0, 3);
  bar->addWidget(Command4, 0, 4);
  ProgressBar1 = named<QProgressBar>(Picture5, "ProgressBar1");
  ProgressBar1->setFixedHeight(145 / 15);
  ProgressBar1->setTextVisible(false);
  bar->addWidget(ProgressBar1, 1, 0, 1, 5);
  right->addWidget(Picture5);
  h->addLayout(right, 1);

  // Floating: the building and unit panel, the output frame.
  Frame2 = named<QGroupBox>(b, "Frame2", "门牌号选择");
  Frame2->setAutoFillBackground(true);
  Frame2->resize(3750 / 15, 7095 / 15);
  auto* f2 = new QGridLayout(Frame2);
  List2 = named<QListWidget>(Frame2, "List2");
  TreeView1 = named<QTreeWidget>(Frame2, "TreeView1");
  TreeView1->setHeaderHidden(true);
  f2->addWidget(List2, 0, 0, 1, 3);
  f2->addWidget(TreeView1, 0, 0, 1, 3);
  Check8 = named<QCheckBox>(Frame2, "Check8", "全部");
  Command6[0] = named<QPushButton>(Frame2, "Command6(0)", "确定");
  Command6[1] = named<QPushButton>(Frame2, "Command6(1)", "取消");
  f2->addWidget(Check8, 1, 0);
  f2->addWidget(Command6[0], 1, 1);
  f2->addWidget(Command6[1], 1, 2);
  Frame2->hide();

  Frame3 = named<QGroupBox>(b, "Frame3", "输出至Excel");
  Frame3->setAutoFillBackground(true);
  Frame3->resize(6435 / 15, 2625 / 15);
  auto* f3 = new QGridLayout(Frame3);
  Label1[3] = named<QLabel>(Frame3, "Label1(3)", "输出Excel路径文件名");
  Text2 = named<QLineEdit>(Frame3, "Text2");
  Text2->setMaxLength(260);
  Command3 = named<QPushButton>(Frame3, "Command3", "浏览");
  Label1[4] = named<QLabel>(Frame3, "Label1(4)", "用户名（标题）");
  Text3[0] = named<QLineEdit>(Frame3, "Text3(0)");
  Text3[0]->setMaxLength(100);
  Check1 = named<QCheckBox>(Frame3, "Check1", "启动Excel");
  Command8 = named<QPushButton>(Frame3, "Command8", "确定");
  Command7 = named<QPushButton>(Frame3, "Command7", "取消");
  f3->addWidget(Label1[3], 0, 0);
  f3->addWidget(Text2, 0, 1, 1, 2);
  f3->addWidget(Command3, 0, 3);
  f3->addWidget(Label1[4], 1, 0);
  f3->addWidget(Text3[0], 1, 1, 1, 3);
  f3->addWidget(Check1, 2, 0);
  f3->addWidget(Command8, 2, 2);
  f3->addWidget(Command7, 2, 3);
  Frame3->hide();

  // The drill-down button over a clicked cell and the detail panel.
  Command10 = named<QPushButton>(b, "Command10", "…");
  Command10->setToolTip("统计详细信息");
  Command10->setFixedWidth(22);
  Command10->hide();
  auto* panel1 = new 拖动面板(b);
  Picture1 = withName(panel1, "Picture1");
  panel1->setFrameShape(QFrame::Box);
  panel1->setAutoFillBackground(true);
  auto* p1 = new QGridLayout(Picture1);
  p1->setContentsMargins(3, 3, 3, 3);
  Label1[1] = named<QLabel>(Picture1, "Label1(1)", "统计详细信息");
  QFont lf = Label1[1]->font();
  lf.setBold(true);
  Label1[1]->setFont(lf);
  Option5[0] = named<QRadioButton>(Picture1, "Option5(0)", "按年月排序");
  Option5[1] = named<QRadioButton>(Picture1, "Option5(1)", "按项目排序");
  Option5[1]->setChecked(true);
  Command11 = named<QPushButton>(Picture1, "Command11", "输出Excel");
  Command12 = named<QPushButton>(Picture1, "Command12", "关闭");
  p1->addWidget(Label1[1], 0, 0);
  p1->setColumnStretch(1, 1);
  p1->addWidget(Option5[0], 0, 2);
  p1->addWidget(Option5[1], 0, 3);
  p1->addWidget(Command11, 0, 4);
  p1->addWidget(Command12, 0, 5);
  MSFlexGrid2 = named<FlexGrid>(Picture1, "MSFlexGrid2");
  MSFlexGrid2->setMergeCells(FlexGrid::flexMergeFree);
  MSFlexGrid2->setFormatString(
      "序 |地址/车位               |建筑面积|年月   |项目              |金额     |收款日期    |结账日期    |调整日期    "
      "|补打日期    |退款日期    ");
  for (int c = 0; c < MSFlexGrid2->Cols(); ++c)  // the blanks only set the first widths
    MSFlexGrid2->setTextMatrix(0, c, MSFlexGrid2->TextMatrix(0, c).trimmed());
  MSFlexGrid2->setRows(1);
  p1->addWidget(MSFlexGrid2, 1, 0, 1, 6);
  Picture1->hide();
  panel1->down = [this](const QPoint& at) { Picture1_MouseDown(at); };
  panel1->move = [this](const QPoint& at) { Picture1_MouseMove(at); };
  panel1->up = [this] { Picture1_MouseUp(); };

  // Option groups: each its own exclusive set.
  auto group = [this](auto& buttons) {
    auto* g = new QButtonGroup(this);
    for (size_t i = 0; i < buttons.size(); ++i) g->addButton(buttons[i], int(i));
    return g;
  };
  g3_ = group(Option3);
  g1_ = group(Option1);
  g6_ = group(Option6);
  g4_ = group(Option4);
  g2_ = group(Option2);
  // The design state.
  Option3[0]->setChecked(true);
  Option1[2]->setChecked(true);
  Option6[0]->setChecked(true);
  Option4[0]->setChecked(true);
  Option2[0]->setChecked(true);
  Picture2->hide();
  Frame8->setEnabled(false);
  Command9->setEnabled(false);
  Frame7->hide();
  Text3[1]->setText(报表编号{}.应收表编号);
  Text3[2]->setText(报表编号{}.实收表编号);

  on(g3_, &QButtonGroup::idToggled, this, [this](int id, bool on) { if (on) Option3_Click(id); });
  on(g1_, &QButtonGroup::idToggled, this, [this](int id, bool on) { if (on) Option1_Click(id); });
  on(g4_, &QButtonGroup::idToggled, this, [this](int id, bool on) { if (on) Option4_Click(id); });
  on(Combo1, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { Combo1_Click(); });
  on(Check3, &QCheckBox::toggled, this, [this](bool) { Check3_Click(); });
  on(Check4, &QCheckBox::toggled, this, [this](bool) { Check4_Click(); });
  on(Check5, &QCheckBox::toggled, this, [this](bool) { Check5_Click(); });
  on(Check8, &QCheckBox::toggled, this, [this](bool) { Check8_Click(); });
  reports::连接收费项目树(TreeView2, Check6);
  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
    if (!treeByCode_) TreeView1_NodeCheck(n);
  });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6[0], &QPushButton::clicked, this, [this](bool) { Command6_Click(0); });
  on(Command6[1], &QPushButton::clicked, this, [this](bool) { Command6_Click(1); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] { MSFlexGrid1_Scroll(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  编号文件 = 报表编号文件();
  resize(1280, 760);
}

// ------------------------------------------------------------------ loading

void Frm综合月报表B::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "状态", "", "{日期}", "{时间}"});
  try {
    Combo1->blockSignals(true);
    Combo1->clear();
    // The department's offices and the granted ones, each office once.
    for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
      勾选项(Combo1, o.列表文本());
    Combo1->blockSignals(false);
    reports::填充收费项目树(TreeView2, 数据库连接);
    BT("按小区统计");
    MSFlexGrid1->setRows(3);
    Text1->setText(QDate::currentDate().toString("yyyyMM"));
    Text3[0]->clear();
    Label1[0]->setText("综合月报表");
    const 报表编号 n = 读取报表编号(编号文件, {Text3[1]->text(), Text3[2]->text()});
    Text3[1]->setText(n.应收表编号);
    Text3[2]->setText(n.实收表编号);
  } catch (...) {
    Combo1->blockSignals(false);
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text + " Form_Load"), vbOKOnly);
  }
}

// ------------------------------------------------------------------ headings

void Frm综合月报表B::BT(const QString& grouping) {
  FlexGrid& g = *MSFlexGrid1;
  const 分组表头* h = &k分组表头[0];
  for (const 分组表头& x : k分组表头)
    if (grouping == x.名) h = &x;
  const QString title = QString::fromUtf8(h->标题);
  g.setFixedCols(0);
  g.setCols(1);
  g.setRows(3);
  g.setRows(4);
  g.setFixedRows(3);
  g.setTextMatrix(3, 0, QString());
  g.setFormatString("序号|<" + title + QString(h->空格, ' ') + "|" + k表头0.join('|') + "|");
  // Row 0 of column 1 shows the title alone, so it merges with row 1.
  g.setTextMatrix(0, 1, title);
  g.setTextMatrix(1, 0, "序号");
  g.setTextMatrix(1, 1, title);
  g.setFixedCols(2);
  for (int c = 2; c <= 27; ++c) g.setTextMatrix(1, c, k表头1[c - 2]);
  for (int c = 0; c <= 27; ++c) g.setTextMatrix(2, c, "[" + QString::number(c) + "]");
  g.setColWidth(28, 0);
  QFont f = g.font();
  const int width = QFontMetrics(f).horizontalAdvance("累计回收率率") * 15 + 90;
  for (int c = 2; c <= 27; ++c) g.setColWidth(c, width);
  for (int c = 0; c <= 28; ++c) g.setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  g.setColAlignment(1, FlexGrid::flexAlignLeftCenter);
  g.setMergeRow(0, true);
  for (int c : {0, 1, 12, 13, 20, 24, 25, 26, 27}) g.setMergeCol(c, true);
}

// ------------------------------------------------------------------ scope

// The shared scope handlers, on this window's controls and state.
范围面板& Frm综合月报表B::范围() const {
  范围面板& p = 范围_;
  if (!p.Combo1) {
    p.Combo1 = Combo1;
    p.List2 = List2;
    p.List3 = List3;
    p.TreeView1 = TreeView1;
    p.TreeView2 = TreeView2;
    p.Text1 = Text1;
    p.Frame1 = Frame1;
    p.Frame2 = Frame2;
    p.Picture2 = Picture2;
    p.Check3 = Check3;
    p.Check4 = Check4;
    p.Check5 = Check5;
    p.Check8 = Check8;
    p.Option3 = Option3;
    p.Option1 = Option1;
    p.Option6 = Option6;
    p.Option4 = Option4;
    p.Option2 = Option2;
    p.Command1 = Command1;
    p.Command5 = Command5;
    p.Command9 = Command9;
    p.g1 = g1_;
    p.g4 = g4_;
    p.单元读取名 = "读取单元";
    auto* self = const_cast<Frm综合月报表B*>(this);
    p.已勾选 = &self->单元已勾选;
    p.选择方式 = &self->选择面板方式;
    p.代码勾选 = &self->treeByCode_;
  }
  return p;
}

QStringList Frm综合月报表B::勾选管理处() const { return 范围().勾选管理处(); }

void Frm综合月报表B::设置选中(QButtonGroup* group, QRadioButton* button, bool on) {
  范围面板::设置选中(group, button, on);
}

void Frm综合月报表B::Combo1_Click() { 范围().Combo1_Click(); }
void Frm综合月报表B::Check3_Click() { 范围().Check3_Click(); }
void Frm综合月报表B::Option1_Click(int index) { 范围().Option1_Click(index); }

void Frm综合月报表B::Option3_Click(int index) {
  Frame1->setEnabled(index == 0);
  Frame8->setEnabled(index == 1);
}

void Frm综合月报表B::Check4_Click() { 范围().Check4_Click(); }

void Frm综合月报表B::Command5_Click() {
  范围().选择楼室();
  Frame2->move(Frame7->isVisible() ? Frame7->mapTo(body(), QPoint(0, 0)).x() : Picture3->width() + (Picture6->isVisible() ? Picture6->width() : 0),
               990 / 15);
  Frame2->show();
  Frame2->raise();
}

void Frm综合月报表B::Command6_Click(int) { Frame2->hide(); }
void Frm综合月报表B::Check8_Click() { 范围().Check8_Click(); }
void Frm综合月报表B::TreeView1_NodeClick(QTreeWidgetItem* node) { 范围().TreeView1_NodeClick(node); }
void Frm综合月报表B::TreeView1_NodeCheck(QTreeWidgetItem* node) { 范围().TreeView1_NodeCheck(node); }
void Frm综合月报表B::读取单元(QTreeWidgetItem* building) { 范围().读取单元(building); }
void Frm综合月报表B::Option4_Click(int index) { 范围().Option4_Click(index); }
void Frm综合月报表B::Command9_Click() { 范围().Command9_Click(); }
void Frm综合月报表B::Check5_Click() { 范围().Check5_Click(); }

// ------------------------------------------------------------------ statements

报表选择 Frm综合月报表B::当前选择() const { return 范围().当前选择(); }

bool Frm综合月报表B::检查并提示(const 报表选择& s) {
  所选管理处 = s.管理处;
  if (!s.管理处.isEmpty()) {
    所选收费项目 = s.收费项目;
    所选收费项目名称 = s.收费项目名称.join("、");
  }
  if (const auto problem = 检查选择(s)) {
    MsgBox(problem->消息, problem->按钮, problem->标题);
    return false;
  }
  if (s.种类 == 收费种类::日常 && (s.日常分组 == 报表分组::楼 || s.日常分组 == 报表分组::单元)) 所选楼室 = s.楼室;
  return true;
}

// ------------------------------------------------------------------ the run

void Frm综合月报表B::Command1_Click() {
  FlexGrid& g = *MSFlexGrid1;
  Command10->hide();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  运行选择.reset();
  const 报表选择 s = 当前选择();
  const QString grouping = 分组名(s);
  BT(grouping.isEmpty() ? "按小区统计" : grouping);
  g.setRows(3);
  合计说明->hide();
  if (!检查并提示(s) || grouping.isEmpty()) return;
  std::optional<WaitCursor> wait(std::in_place);
  g.setRedraw(false);
  try {
    setPanelText(7, "正在从数据库获得数据,稍等...");
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const 报表结果 result = 运行报表(数据库连接, s, [this](const QString& status, int value, int maximum) {
      setPanelText(7, status);
      ProgressBar1->setRange(0, std::max(maximum, 1));
      ProgressBar1->setValue(std::min(value, std::max(maximum, 1)));
    });
    填写报表网格(g, result);
    上次选中行 = 0;
    运行选择 = s;
    runItemNames_ = 所选收费项目名称;
    if (result.合计各行一次) {
      合计说明->setText("注：同属两个街坊（业委会）的楼，其收费在两个街坊行中都计入，合计中只计一次。");
      合计说明->show();
    }
  } catch (...) {
    g.setRedraw(true);
    wait.reset();
    const QString text = currentExceptionText();
    MsgBox(text, vbOKOnly);
    return;
  }
  g.setRedraw(true);
  Label6_Click();
  Label2_Click();
  setPanelText(7, "统计完成");
}

// ------------------------------------------------------------------ panels

void Frm综合月报表B::Label6_Click() {
  const bool show = Picture6->isHidden();
  Picture6->setVisible(show);
  Label6->setText(竖排(show ? "隐藏条件" : "显示条件"));
  if (show) Frame2->hide();
  if (!Picture1->isHidden()) 详细面板随网格();
  Command10->hide();  // its cell has moved
  Frame4->setEnabled(true);
  Frame5->setEnabled(true);
  Frame7->setEnabled(true);
  布置浮动面板();
}

void Frm综合月报表B::Label2_Click() {
  const bool show = Frame7->isHidden();
  Frame7->setVisible(show);
  Label2->setText(show ? "隐藏条件" : "显示条件");
  布置浮动面板();
}

void Frm综合月报表B::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void Frm综合月报表B::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  布置();
}

// Every layout of the window shows the left panel and hides the condition
// strip.
void Frm综合月报表B::布置() {
  if (firstLayout_ || !isMinimized()) {
    Picture6->show();
    Frame7->hide();
    firstLayout_ = false;
  }
  if (!Picture1->isHidden()) 详细面板随网格();
  Command10->hide();  // its cell has moved
  布置浮动面板();
}

// The detail panel takes the report grid's left edge and width.
void Frm综合月报表B::详细面板随网格() {
  if (QLayout* l = body()->layout()) l->activate();
  const QRect grid = MSFlexGrid1->geometry();
  Picture1->setGeometry(grid.left(), Picture1->y(), grid.width(), Picture1->height());
}

void Frm综合月报表B::布置浮动面板() {
  if (!Frame3->isHidden()) {
    const QRect grid = MSFlexGrid1->geometry();
    Frame3->move(grid.left() + std::max(0, (grid.width() - Frame3->width()) / 2),
                 grid.top() + std::max(0, (grid.height() - Frame3->height()) / 2));
    Frame3->raise();
  }
  if (!Frame2->isHidden()) Frame2->raise();
}

// ------------------------------------------------------------------ output

void Frm综合月报表B::Command13_Click() {
  Frame3->show();
  布置浮动面板();
}

void Frm综合月报表B::Command7_Click() { Frame3->hide(); }

void Frm综合月报表B::Command3_Click() {
  const QString file = filedialog::getOpenFileName(this, QString(), QCoreApplication::applicationDirPath(),
                                                   "Excel文件 (*.xlsx)");
  if (!file.isEmpty()) Text2->setText(file);
}

void Frm综合月报表B::Command8_Click() {
  const QString path = Text2->text();
  if (path.isEmpty()) {
    MsgBox("请输入输出文件名", vbOKOnly, 程序名());
    return;
  }
  const std::optional<报表月份> month = 报表月份::of(Text1->text());
  if (!month) {
    MsgBox("统计年月非法", vbOKOnly, 程序名());
    return;
  }
  实收表抬头 head;
  head.统计年月 = month->M;
  head.标题 = Text3[0]->text();
  head.收费项目名称 = runItemNames_;
  head.实收表编号 = Text3[2]->text();
  if (Option3[0]->isChecked()) {
    const QStringList titles{"小区（项目）", "街坊（业委会）", "门牌号", "室号"};
    for (int i = 0; i < 4; ++i)
      if (Option1[size_t(i)]->isChecked()) head.分组标题 = titles[i];
  } else {
    const QStringList titles{"小区（项目）", "车库", "车库/车位/车主（产权人）/牌照号"};
    for (int i = 0; i < 3; ++i)
      if (Option4[size_t(i)]->isChecked()) head.分组标题 = titles[i];
  }
  QString error;
  bool ok = false;
  {
    WaitCursor wait;
    ok = 写入实收表(path, *MSFlexGrid1, head, &error);
  }
  if (!ok) {
    MsgBox("输出到Excel失败: " + error, vbCritical, 程序名());
    return;
  }
  Frame3->hide();
  if (Check1->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void Frm综合月报表B::Command2_Click() {
  QString error;
  if (!保存报表编号(编号文件, {Text3[1]->text(), Text3[2]->text()}, &error))
    MsgBox("保存编号失败: " + error, vbCritical, 程序名());
}

// ------------------------------------------------------------------ drill-down

void Frm综合月报表B::MSFlexGrid1_Click() {
  FlexGrid& g = *MSFlexGrid1;
  if (g.Rows() <= 3) return;
  const int C = g.Col(), R = g.Row();
  if (R < 3) return;
  if (R == g.Rows() - 1) {
    Command10->hide();
    return;
  }
  g.setRedraw(false);
  const QColor plain = g.palette().color(QPalette::Base);
  if (上次选中行 >= 3 && 上次选中行 < g.Rows() - 1)
    for (int c = 2; c < g.Cols() - 1; ++c) g.setCellBackColor(上次选中行, c, plain);
  for (int c = 2; c < g.Cols() - 1; ++c) g.setCellBackColor(R, c, k选中色);
  上次选中行 = R;
  g.setRow(R);
  g.setRedraw(true);
  g.setCol(C);
  if (!有明细(C) || !运行选择) {
    Command10->hide();
    return;
  }
  const QRect cell = g.viewportCellRect(R, C);
  const QPoint at = g.viewport()->mapTo(body(), cell.topLeft());
  Command10->setGeometry(at.x(), at.y(), Command10->width(), cell.height());
  Command10->show();
  Command10->raise();
}

void Frm综合月报表B::MSFlexGrid1_Scroll() { Command10->hide(); }

void Frm综合月报表B::Command10_Click() {
  FlexGrid& g = *MSFlexGrid1;
  const int R = g.Row(), C = g.Col();
  if (!运行选择 || R < 3 || R >= g.Rows() - 1 || !有明细(C)) return;
  QStringList keys;
  for (int r = 3; r < g.Rows() - 1; ++r) keys << g.TextMatrix(r, 28);
  const QString openingKey = 期初键(*运行选择, keys, R - 3);
  FlexGrid& d = *MSFlexGrid2;
  std::optional<WaitCursor> wait;
  try {
    setPanelText(7, "正在从数据库获得数据,稍等...");
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wait.emplace();
    const 单元格明细 m = 列出明细(数据库连接, *运行选择, g.TextMatrix(R, 28), openingKey, C,
                                 Option5[0]->isChecked() ? 明细排序::按年月 : 明细排序::按项目);
    setPanelText(7, "正在列表从数据库获得的数据,稍等...");
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ProgressBar1->setRange(0, std::max(int(m.行.size()), 1));
    d.setRedraw(false);
    d.setRows(1);
    int count = 0;
    for (const 明细行& l : m.行) {
      QStringList cells{QString::number(d.Rows()), l.地址, l.面积, l.年月, l.项目, l.金额.toString2()};
      for (const QString& date : l.日期) cells << date;
      const int row = d.AddItem(cells);
      if (row % 2 == 0)
        for (int c = 2; c < d.Cols(); ++c) d.setCellBackColor(row, c, k明细间隔色);
      ProgressBar1->setValue(++count);
    }
    QStringList total{QString::number(d.Rows()), "合计", "合计", "合计", "合计", m.金额合计.toString2()};
    for (const Money& t : m.日期合计) total << t.toString2();
    const int last = d.AddItem(total);
    // Columns widen to their widest text and never narrow.
    const QFontMetrics fm(d.font());
    for (int r = 0; r < d.Rows(); ++r)
      for (int c = 0; c < d.Cols(); ++c) {
        const int w = fm.horizontalAdvance(d.TextMatrix(r, c)) * FlexGrid::kTwipsPerPixel + 150;
        if (w > d.ColWidth(c)) d.setColWidth(c, w);
      }
    d.setMergeCol(1, true);
    d.setMergeCol(2, true);
    d.setMergeRow(last, true);
    d.setRow(last);
    d.setRedraw(true);
    Picture1->setGeometry(g.geometry());
    Picture1->show();
    Picture1->raise();
    Frame4->setEnabled(false);
    Frame5->setEnabled(false);
    Frame7->setEnabled(false);
  } catch (...) {
    d.setRedraw(true);
    wait.reset();
    MsgBox(currentExceptionText(), vbOKOnly);
  }
}

void Frm综合月报表B::MSFlexGrid2_Click() {
  FlexGrid& d = *MSFlexGrid2;
  d.setCol(0);
  d.setColSel(d.Cols() - 1);
}

void Frm综合月报表B::Command11_Click() {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Config(*MSFlexGrid2, " 详细列表", "详细列表");
  w->Tag = "统计日期：" + QDate::currentDate().toString("yyyy-MM-dd");
  windowRegistry().show(w, OpenHow::Modal);  // the dialog may unload itself: w is not used after
  windowRegistry().show(this, OpenHow::Front);
}

void Frm综合月报表B::Command12_Click() { Picture1->hide(); }

void Frm综合月报表B::Picture1_MouseDown(const QPoint& at) {
  面板拖动中 = true;
  拖动起点X = at.x() * FlexGrid::kTwipsPerPixel;
  拖动起点Y = at.y() * FlexGrid::kTwipsPerPixel;
}

void Frm综合月报表B::Picture1_MouseMove(const QPoint& at) {
  if (!面板拖动中) return;
  const int dx = (at.x() * FlexGrid::kTwipsPerPixel - 拖动起点X) / FlexGrid::kTwipsPerPixel;
  const int dy = (at.y() * FlexGrid::kTwipsPerPixel - 拖动起点Y) / FlexGrid::kTwipsPerPixel;
  Picture1->move(Picture1->x() + dx, Picture1->y() + dy);
}

void Frm综合月报表B::Picture1_MouseUp() { 面板拖动中 = false; }
