#include "reports/monthly_c/monthly_c_window.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "common/grid_procedures.h"
#include "common/office_list.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "reports/charge_item_tree.h"
#include "reports/monthly_b/monthly_b_sheet.h"
#include "reports/monthly_c/report_c_sheet.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"

using namespace reports::monthly_c;
using reports::monthly_b::勾选项;

namespace {

// A label that acts on a click, as the panel toggles do.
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

// Keeps a widget at the top left corner of another one (its sibling).
class 跟随 : public QObject {
 public:
  跟随(QWidget* target, QWidget* follower) : QObject(target), target_(target), follower_(follower) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == target_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
      follower_->adjustSize();
      follower_->move(target_->geometry().topLeft() + QPoint(-12, -2));
      follower_->raise();
    }
    return false;
  }

 private:
  QWidget* target_;
  QWidget* follower_;
};

// The detail panel follows the mouse while a button is held on its free area.
class 拖动 : public QObject {
 public:
  explicit 拖动(QWidget* panel) : QObject(panel), panel_(panel) { panel->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != panel_) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        dragging_ = true;
        start_ = m->position().toPoint();
        return true;
      case QEvent::MouseMove:
        if (dragging_) panel_->move(panel_->pos() + m->position().toPoint() - start_);
        return dragging_;
      case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
      default: return false;
    }
  }

 private:
  QWidget* panel_;
  bool dragging_ = false;
  QPoint start_;
};

QString 键(const QTreeWidgetItem* n) { return n->data(0, Qt::UserRole).toString(); }

struct 分组表头 {
  const char* 名;
  int 空格;
};
constexpr 分组表头 k分组表头[] = {{"按小区统计", 11}, {"按街坊统计", 8},      {"按门牌统计", 25}, {"按室号统计", 27},
                                  {"按小区统计_车位", 11}, {"按车库_车位", 19}, {"按车主_车位", 0}};

const QString k表头0 = QStringLiteral(
    "|本期|本期|本期|本期|本期|本期实收数|本期实收数|本期实收数|本期实收数|本期实收数|本期实收数|预收转入|预收余额|"
    "累计实收数|累计实收数|累计实收数|累计实收数|本期回收率|本期回收率|本期回收率|累计回收率|累计回收率|累计回收率|"
    "本期欠收数|本期欠收数|本期欠收数|账面累计实收|账面累计实收|账面累计实收|累计溢收|收欠费|当月欠收|");
const QStringList k表头1{"当月应收",   "当月调整", "当年累计应收", "旧欠应收", "应收合计   ", "收当月",   "收当年",
                         "收旧欠",     "预收",     "当月税额",     "实收合计", "预收转入",    "预收余额", "当年累计数",
                         "当年累计税额", "旧欠累计数", "历年退款累计", "当月",   "当年",        "旧欠",     "当年",
                         "旧欠",       "累计",     "当年",         "旧欠",     "欠收合计",    " 实收",    " 税额",
                         " 合计",      "累计溢收", "收欠费",       "当月欠收"};

const QString k明细表头 = QStringLiteral(
    "序     |地址/车位               |年月        |项目                         |金额         |收款日期        |"
    "结账日期        |调整日期        |补打日期        |退款日期        ");

QString 日期文本(const QString& stored) { return stored.left(10); }

}  // namespace

Frm综合月报表C::Frm综合月报表C() : ChildWindow("frm综合月报表C") {
  setCaption("综合月报表C(营改增)");
  QWidget* b = body();
  auto* h = new QHBoxLayout(b);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);

  // The left strip with its toggle, and the selection panel.
  Picture3 = named<QWidget>(b, "Picture3");
  Picture3->setFixedWidth(255 / 15 + 4);
  auto* strip = new QVBoxLayout(Picture3);
  strip->setContentsMargins(1, 8, 1, 8);
  Image1 = withName(new 点击标签(Picture3, [this] { Image1_Click(Picture6->isHidden() ? 0 : 1); }), "Image1");
  Image1->setFrameShape(QFrame::Box);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setCursor(Qt::PointingHandCursor);
  strip->addStretch(1);
  strip->addWidget(Image1);
  strip->addStretch(1);
  h->addWidget(Picture3);

  Picture6 = named<QWidget>(b, "Picture6");
  Picture6->setFixedWidth(3675 / 15);
  auto* panel = new QVBoxLayout(Picture6);
  panel->setContentsMargins(4, 2, 4, 2);
  Frame5 = named<QGroupBox>(Picture6, "Frame5", "请选择管理项目");
  auto* f5 = new QVBoxLayout(Frame5);
  Check3 = named<QCheckBox>(Frame5, "Check3", "全部");
  Combo1 = named<QListWidget>(Frame5, "Combo1");
  f5->addWidget(Check3);
  f5->addWidget(Combo1);
  Frame4 = named<QGroupBox>(Picture6, "Frame4", "请选择收费项目");
  auto* f4 = new QVBoxLayout(Frame4);
  Check6 = named<QCheckBox>(Frame4, "Check6", "全部");
  TreeView2 = named<QTreeWidget>(Frame4, "TreeView2");
  TreeView2->setHeaderHidden(true);
  f4->addWidget(Check6);
  f4->addWidget(TreeView2, 1);
  Frame6 = named<QGroupBox>(Picture6, "Frame6", "请选择房屋性质");
  auto* f6 = new QVBoxLayout(Frame6);
  Check7 = named<QCheckBox>(Frame6, "Check7", "全部");
  List1 = named<QListWidget>(Frame6, "List1");
  f6->addWidget(Check7);
  f6->addWidget(List1);
  panel->addWidget(Frame5, 3);
  panel->addWidget(Frame4, 4);
  panel->addWidget(Frame6, 2);
  Picture6->hide();
  h->addWidget(Picture6);

  // The report area: title, grid, settings panel, button bar.
  auto* right = new QVBoxLayout;
  right->setContentsMargins(2, 2, 2, 0);
  right->setSpacing(2);
  Label1[0] = named<QLabel>(b, "Label1(0)", "综合月报表(营改增)");
  Label1[0]->setAlignment(Qt::AlignCenter);
  QFont tf = Label1[0]->font();
  tf.setBold(true);
  tf.setPointSize(tf.pointSize() + 3);
  Label1[0]->setFont(tf);
  right->addWidget(Label1[0]);
  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeFree);
  right->addWidget(MSFlexGrid1, 1);

  Frame7 = named<QGroupBox>(b, "Frame7");
  auto* f7 = new QHBoxLayout(Frame7);
  f7->setContentsMargins(18, 6, 6, 6);
  Frame1 = named<QGroupBox>(Frame7, "Frame1", "   日常收费统计范围设置");
  auto* f1 = new QGridLayout(Frame1);
  f1->setVerticalSpacing(2);
  f1->setContentsMargins(6, 14, 6, 6);
  const QStringList o1{"按管理处(小区)统计", "按街坊(业委会)统计", "按楼(门牌号)统计", "按单元(室)统计"};
  for (int i = 0; i < 4; ++i) {
    Option1[size_t(i)] = named<QRadioButton>(Frame1, QString("Option1(%1)").arg(i), o1[i]);
    f1->addWidget(Option1[size_t(i)], 1 + i, 0);
  }
  Picture2 = named<QWidget>(Frame1, "Picture2");
  auto* p2 = new QVBoxLayout(Picture2);
  p2->setSpacing(2);
  p2->setContentsMargins(0, 0, 0, 0);
  const QStringList o6{"按管理处", "按房屋性质", "按收费项目"};
  for (int i = 0; i < 3; ++i) {
    Option6[size_t(i)] = named<QRadioButton>(Picture2, QString("Option6(%1)").arg(i), o6[i]);
    p2->addWidget(Option6[size_t(i)]);
  }
  f1->addWidget(Picture2, 1, 1, 2, 1);
  Check4 = named<QCheckBox>(Frame1, "Check4", "有选择统计");
  f1->addWidget(Check4, 3, 1);
  Command5 = named<QPushButton>(Frame1, "Command5", "门牌号/室选择");
  f1->addWidget(Command5, 5, 0, 1, 2);
  f7->addWidget(Frame1);

  Frame8 = named<QGroupBox>(Frame7, "Frame8", "   停车收费统计范围设置");
  auto* f8 = new QGridLayout(Frame8);
  f8->setVerticalSpacing(2);
  f8->setContentsMargins(6, 14, 6, 6);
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
  f7->addWidget(Frame8);

  // The scope buttons stand over the frame captions (which leave room for
  // them), outside the frames, so that a disabled frame keeps its button.
  Option3[0] = named<QRadioButton>(Frame7, "Option3(0)");
  Option3[1] = named<QRadioButton>(Frame7, "Option3(1)");
  new 跟随(Frame1, Option3[0]);
  new 跟随(Frame8, Option3[1]);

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
  Frame7->setFixedHeight(std::max(2955 / 15, Frame7->sizeHint().height()));

  Picture4 = named<QWidget>(b, "Picture4");
  auto* bar = new QGridLayout(Picture4);
  bar->setContentsMargins(4, 2, 4, 0);
  Image2 = withName(new 点击标签(Picture4, [this] { Image2_Click(Frame7->isHidden() ? 0 : 1); }), "Image2");
  Image2->setCursor(Qt::PointingHandCursor);
  Command1 = named<QPushButton>(Picture4, "Command1", "统计确定");
  Command13 = named<QPushButton>(Picture4, "Command13", "输出Excel");
  Command4 = named<QPushButton>(Picture4, "Command4", "退出");
  bar->addWidget(Image2, 0, 0);
  bar->setColumnStretch(1, 1);
  bar->addWidget(Command1, 0, 2);
  bar->addWidget(Command13, 0, 3);
  bar->addWidget(Command4, 0, 4);
  ProgressBar1 = named<QProgressBar>(Picture4, "ProgressBar1");
  ProgressBar1->setFixedHeight(145 / 15);
  ProgressBar1->setTextVisible(false);
  bar->addWidget(ProgressBar1, 1, 0, 1, 5);
  right->addWidget(Picture4);
  h->addLayout(right, 1);

  // The button over a clicked cell.
  Command10 = named<QPushButton>(b, "Command10", "…");
  Command10->setToolTip("详细信息");
  Command10->setFixedWidth(std::max(165 / 15, 14));
  Command10->hide();

  // Floating: the building and unit picker, the output frame, the detail panel.
  Frame2 = named<QGroupBox>(b, "Frame2", "门牌号选择");
  Frame2->setAutoFillBackground(true);
  Frame2->resize(3750 / 15, 6945 / 15);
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

  Picture1 = named<QWidget>(b, "Picture1");
  new 拖动(Picture1);
  Picture1->setAutoFillBackground(true);
  auto* p1 = new QGridLayout(Picture1);
  Label1[1] = named<QLabel>(Picture1, "Label1(1)", "统计详细信息");
  QFont lf = Label1[1]->font();
  lf.setBold(true);
  Label1[1]->setFont(lf);
  Option5[0] = named<QRadioButton>(Picture1, "Option5(0)", "按年月排序");
  Option5[1] = named<QRadioButton>(Picture1, "Option5(1)", "按项目排序");
  Command11 = named<QPushButton>(Picture1, "Command11", "输出Excel");
  Command12 = named<QPushButton>(Picture1, "Command12", "关闭");
  MSFlexGrid2 = named<FlexGrid>(Picture1, "MSFlexGrid2");
  MSFlexGrid2->setMergeCells(FlexGrid::flexMergeFree);
  p1->addWidget(Option5[0], 0, 0);
  p1->addWidget(Option5[1], 0, 1);
  p1->addWidget(Label1[1], 0, 2, Qt::AlignCenter);
  p1->setColumnStretch(2, 1);
  p1->addWidget(Command11, 0, 3);
  p1->addWidget(Command12, 0, 4);
  p1->addWidget(MSFlexGrid2, 1, 0, 1, 5);
  Picture1->hide();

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
  g5_ = group(Option5);
  范围.Combo1 = Combo1;
  范围.List2 = List2;
  范围.List3 = List3;
  范围.TreeView1 = TreeView1;
  范围.TreeView2 = TreeView2;
  范围.Text1 = Text1;
  范围.Frame1 = Frame1;
  范围.Frame2 = Frame2;
  范围.Picture2 = Picture2;
  范围.Check3 = Check3;
  范围.Check4 = Check4;
  范围.Check5 = Check5;
  范围.Check8 = Check8;
  范围.Option3 = Option3;
  范围.Option1 = Option1;
  范围.Option6 = Option6;
  范围.Option4 = Option4;
  范围.Option2 = Option2;
  范围.Command1 = Command1;
  范围.Command5 = Command5;
  范围.Command9 = Command9;
  范围.g1 = g1_;
  范围.g4 = g4_;
  范围.单元读取名 = "加载室号";
  // The design state.
  Option3[0]->setChecked(true);
  Option1[2]->setChecked(true);
  Option6[0]->setChecked(true);
  Option4[0]->setChecked(true);
  Option2[0]->setChecked(true);
  Option5[1]->setChecked(true);
  Picture2->hide();
  Frame8->setEnabled(false);
  Command9->setEnabled(false);
  Frame7->hide();
  Text3[1]->setText(reports::monthly_b::报表编号{}.应收表编号);
  Text3[2]->setText(reports::monthly_b::报表编号{}.实收表编号);
  Image1_Click(1);
  Image2_Click(1);

  on(g3_, &QButtonGroup::idToggled, this, [this](int id, bool on) { if (on) Option3_Click(id); });
  on(g1_, &QButtonGroup::idToggled, this, [this](int id, bool on) { if (on) Option1_Click(id); });
  on(g4_, &QButtonGroup::idToggled, this, [this](int id, bool on) { if (on) Option4_Click(id); });
  on(Combo1, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { Combo1_Click(); });
  on(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { *范围.已勾选 = true; });
  on(Check3, &QCheckBox::toggled, this, [this](bool) { Check3_Click(); });
  on(Check4, &QCheckBox::toggled, this, [this](bool) { Check4_Click(); });
  on(Check5, &QCheckBox::toggled, this, [this](bool) { Check5_Click(); });
  on(Check7, &QCheckBox::toggled, this, [this](bool) { Check7_Click(); });
  on(Check8, &QCheckBox::toggled, this, [this](bool) { Check8_Click(); });
  reports::连接收费项目树(TreeView2, Check6);
  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
    if (!*范围.代码勾选) TreeView1_NodeCheck(n);
  });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] { Command10->hide(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] {
    MSFlexGrid2->setCol(0);
    MSFlexGrid2->setColSel(MSFlexGrid2->Cols() - 1);
  });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6[0], &QPushButton::clicked, this, [this](bool) { Command6_Click(0); });
  on(Command6[1], &QPushButton::clicked, this, [this](bool) { Command6_Click(1); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  编号文件 = reports::monthly_b::报表编号文件();
  resize(1280, 760);
}

// ------------------------------------------------------------------ loading

void Frm综合月报表C::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "状态", "", "{日期}", "{时间}"});
  try {
    Combo1->blockSignals(true);
    Combo1->clear();
    // The department's offices and the granted ones, each office once.
    for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
      勾选项(Combo1, o.列表文本());
    Combo1->blockSignals(false);
    reports::填充收费项目树(TreeView2, 数据库连接, true);
    List1->blockSignals(true);
    List1->clear();
    Query q = 数据库连接.query("SELECT FWXZ_ID, FWXZ_DH, FWXZ_XZ FROM FWXZK ORDER BY FWXZ_DH, FWXZ_XZ");
    while (q.next()) 勾选项(List1, q.text("FWXZ_DH") + " " + q.text("FWXZ_XZ"))->setData(Qt::UserRole, q.integer("FWXZ_ID"));
    List1->blockSignals(false);
    BT("按小区统计");
    MSFlexGrid1->setRows(3);
    Text1->setText(QDate::currentDate().toString("yyyyMM"));
    Text3[0]->clear();
    const reports::monthly_b::报表编号 n =
        reports::monthly_b::读取报表编号(编号文件, {Text3[1]->text(), Text3[2]->text()});
    Text3[1]->setText(n.应收表编号);
    Text3[2]->setText(n.实收表编号);
  } catch (...) {
    Combo1->blockSignals(false);
    List1->blockSignals(false);
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text + " Form_Load"), vbOKOnly);
  }
}

// ------------------------------------------------------------------ headings

void Frm综合月报表C::BT(const QString& grouping) {
  FlexGrid& g = *MSFlexGrid1;
  int blanks = 11;
  for (const 分组表头& x : k分组表头)
    if (grouping == x.名) blanks = x.空格;
  const QString title = 分组标题(grouping);
  g.setFixedCols(0);
  g.setCols(1);
  g.setRows(3);
  g.setRows(4);
  g.setFixedRows(3);
  g.setTextMatrix(3, 0, QString());
  g.setFormatString("序号|" + title + QString(blanks, ' ') + k表头0);
  g.setTextMatrix(1, 0, "序号");
  g.setTextMatrix(1, 1, title);
  g.setFixedCols(2);
  for (int c = 2; c <= 33; ++c) g.setTextMatrix(1, c, k表头1[c - 2]);
  for (int c = 0; c < kColumns; ++c) g.setTextMatrix(2, c, "[" + QString::number(c) + "]");
  g.setColWidth(kColumns - 1, 0);
  const int width = QFontMetrics(font()).horizontalAdvance("累计回收率率") * 15 + 90;
  for (int c = 2; c <= 33; ++c) g.setColWidth(c, width);
  for (int c = 0; c < kColumns; ++c) g.setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  g.setColAlignment(1, FlexGrid::flexAlignLeftCenter);
  g.setMergeRow(0, true);
  for (int c : {0, 1, 13, 14, 31, 32, 33}) g.setMergeCol(c, true);
}

// ------------------------------------------------------------------ scope

QStringList Frm综合月报表C::选定房屋性质() const { return reports::monthly_b::勾选代号(List1); }

void Frm综合月报表C::Combo1_Click() { 范围.Combo1_Click(); }
void Frm综合月报表C::Check3_Click() { 范围.Check3_Click(); }
void Frm综合月报表C::Option1_Click(int index) { 范围.Option1_Click(index); }
void Frm综合月报表C::Check4_Click() { 范围.Check4_Click(); }
void Frm综合月报表C::Check5_Click() { 范围.Check5_Click(); }
void Frm综合月报表C::Check7_Click() { reports::monthly_b::全部勾选(List1, Check7->isChecked()); }
void Frm综合月报表C::Check8_Click() { 范围.Check8_Click(); }
void Frm综合月报表C::TreeView1_NodeClick(QTreeWidgetItem* node) { 范围.TreeView1_NodeClick(node); }
void Frm综合月报表C::TreeView1_NodeCheck(QTreeWidgetItem* node) { 范围.TreeView1_NodeCheck(node); }
void Frm综合月报表C::加载室号(QTreeWidgetItem* building) { 范围.读取单元(building); }
void Frm综合月报表C::Option4_Click(int index) { 范围.Option4_Click(index); }
void Frm综合月报表C::Command9_Click() { 范围.Command9_Click(); }
报表选择 Frm综合月报表C::当前选择() const { return 范围.当前选择(); }

void Frm综合月报表C::Option3_Click(int index) {
  Frame1->setEnabled(index == 0);
  Frame8->setEnabled(index == 1);
}

void Frm综合月报表C::Command5_Click() {
  范围.选择楼室();
  const QPoint at = Frame7->isVisible() ? Frame1->mapTo(body(), QPoint(0, 0)) : QPoint(Picture3->width(), 0);
  Frame2->move(at.x(), std::max(0, at.y() - Frame2->height() + Frame1->height() - Command5->height()));
  Frame2->show();
  Frame2->raise();
}

void Frm综合月报表C::Command6_Click(int) { Frame2->hide(); }

void Frm综合月报表C::设置可用(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{Picture6, Frame7, Picture3, Command1, Command13, Command10})
    w->setEnabled(on);
}

void Frm综合月报表C::Command1_Click() {
  if (running_) return;
  FlexGrid& g = *MSFlexGrid1;
  Image1_Click(1);
  Image2_Click(1);
  Command10->hide();
  Frame2->hide();
  const 报表选择 s = 当前选择();
  const QString grouping = reports::monthly_b::分组名(s);
  if (!grouping.isEmpty()) BT(grouping);
  g.setRows(3);
  选中行 = 0;
  if (grouping.isEmpty()) return;
  if (const auto problem = 检查选择(s, 选定房屋性质())) {
    MsgBox(problem->消息, problem->按钮, problem->标题);
    return;
  }
  running_ = true;
  设置可用(false);
  std::optional<WaitCursor> wait(std::in_place);
  g.setRedraw(false);
  try {
    setPanelText(7, "正在从数据库获得数据,稍等...");
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const reports::monthly_c::报表结果 result = reports::monthly_c::运行报表(数据库连接, s, [this](const QString& status, int value, int maximum) {
      setPanelText(7, status);
      ProgressBar1->setRange(0, std::max(maximum, 1));
      ProgressBar1->setValue(std::min(value, std::max(maximum, 1)));
    });
    const int lines = result.表格.行数();
    g.setRows(3 + lines + 1);
    auto write = [&g](int row, const 报表行& line) {
      g.setTextMatrix(row, 0, QString::number(row - 2));
      g.setTextMatrix(row, 1, line.名称);
      g.setCellAlignment(row, 1, FlexGrid::flexAlignLeftCenter);
      for (int c = 2; c < kColumns; ++c) g.setTextMatrix(row, c, line.文本(c));
    };
    for (int i = 0; i < lines; ++i) write(3 + i, result.表格.行(i));
    write(3 + lines, result.合计);
    g.setTextMatrix(3 + lines, 1, "合计");
    g.setTextMatrix(3 + lines, kColumns - 1, QString());
    g.setRow(3 + lines);
    // Column [1] as wide as its longest group text.
    const QFontMetrics fm(g.font());
    int widest = g.ColWidth(1);
    for (int r = 3; r < g.Rows(); ++r) widest = std::max(widest, (fm.horizontalAdvance(g.TextMatrix(r, 1)) + 12) * 15);
    g.setColWidth(1, widest);
    上次选择 = s;
    上次分组 = grouping;
  } catch (...) {
    g.setRows(3);
    g.setRedraw(true);
    wait.reset();
    running_ = false;
    设置可用(true);
    const QString text = currentExceptionText();
    setPanelText(7, QString());
    MsgBox(text, vbOKOnly | vbCritical, 程序名());
    return;
  }
  g.setRedraw(true);
  running_ = false;
  设置可用(true);
  setPanelText(7, "统计完成");
}

// ------------------------------------------------------------------ drill-down

void Frm综合月报表C::MSFlexGrid1_Click() {
  FlexGrid& g = *MSFlexGrid1;
  if (g.Rows() <= 3) return;
  const int row = g.Row(), col = g.Col();
  if (row < 3) return;
  if (row == g.Rows() - 1) {
    Command10->hide();
    return;
  }
  g.setRedraw(false);
  if (选中行 > 0 && 选中行 < g.Rows())
    for (int c = 2; c <= g.Cols() - 2; ++c) g.setCellBackColor(选中行, c, palette().color(QPalette::Base));
  for (int c = 2; c <= g.Cols() - 2; ++c) g.setCellBackColor(row, c, QColor(192, 192, 255));
  选中行 = row;
  g.setRedraw(true);
  g.setRow(row);
  g.setCol(col);
  if (!可列明细(col) || !上次选择) {
    Command10->hide();
    return;
  }
  Command10->setProperty("Tag", col);
  const QRect cell = g.cellRect(row, col);
  const QPoint at = g.viewport()->mapTo(body(), cell.topLeft());
  Command10->setGeometry(at.x(), at.y(), Command10->width(), std::max(cell.height(), 12));
  Command10->show();
  Command10->raise();
}

void Frm综合月报表C::Command10_Click() {
  FlexGrid& g = *MSFlexGrid1;
  if (!上次选择 || g.Rows() <= 3) return;
  const int row = g.Row(), column = Command10->property("Tag").toInt();
  if (row < 3 || row >= g.Rows() - 1) return;
  const QString key = g.TextMatrix(row, kColumns - 1);
  // By unit the opening balances stand in the unit's first line.
  bool withOpening = true;
  if (上次选择->日常分组 == 报表分组::单元) {
    const QString unit = key.section('/', 0, 0);
    for (int r = 3; r < row && withOpening; ++r)
      if (g.TextMatrix(r, kColumns - 1).section('/', 0, 0) == unit) withOpening = false;
  }
  setPanelText(7, "正在从数据库获得数据,稍等...");
  单元格明细 detail;
  try {
    WaitCursor wait;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    detail = 列出明细(数据库连接, *上次选择, key, column, Option5[0]->isChecked(), withOpening);
  } catch (...) {
    setPanelText(7, QString());
    MsgBox(currentExceptionText(), vbOKOnly | vbCritical, 程序名());
    return;
  }
  setPanelText(7, "正在列表从数据库获得的数据,稍等...");
  FlexGrid& d = *MSFlexGrid2;
  d.setRedraw(false);
  d.setRows(1);
  d.setCols(10);
  d.setFixedRows(1);
  d.setFixedCols(0);
  d.setFormatString(k明细表头);
  // The item names as the tree shows them.
  std::unordered_map<QString, QString> names;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    if (键(n).startsWith('X')) names[键(n).mid(1)] = n->text(0);
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < TreeView2->topLevelItemCount(); ++i) walk(TreeView2->topLevelItem(i));
  d.setRows(1 + int(detail.行.size()) + 1);
  ProgressBar1->setRange(0, std::max<int>(1, int(detail.行.size())));
  int r = 0;
  for (const 明细行& line : detail.行) {
    ++r;
    ProgressBar1->setValue(std::min(r, ProgressBar1->maximum()));
    const auto it = names.find(line.项目代号);
    d.setRowTexts(r, {QString::number(r), line.地点, line.年月,
                      line.项目代号.isEmpty() ? line.项目 : (it != names.end() ? it->second : QString()),
                      line.金额.rounded(2).toString2(), 日期文本(line.日期[0]), 日期文本(line.日期[1]),
                      日期文本(line.日期[2]), 日期文本(line.日期[3]), 日期文本(line.日期[4])});
  }
  const int total = r + 1;
  d.setRowTexts(total, {QString::number(total), "合计", "合计", "合计", detail.合计.rounded(2).toString2(),
                        detail.日期合计[0].rounded(2).toString2(), detail.日期合计[1].rounded(2).toString2(),
                        detail.日期合计[2].rounded(2).toString2(), detail.日期合计[3].rounded(2).toString2(),
                        detail.日期合计[4].rounded(2).toString2()});
  d.setMergeCol(1, true);
  d.setMergeRow(total, true);
  自动列宽(d, *this);
  d.setRedraw(true);
  const QRect grid = MSFlexGrid1->geometry();
  const int top = Label1[0]->geometry().top();
  Picture1->setGeometry(grid.left(), top, grid.width(), grid.bottom() - top + Picture4->height());
  Picture1->show();
  Picture1->raise();
  for (QWidget* w : std::initializer_list<QWidget*>{Frame4, Frame5, Frame6, Frame7}) w->setEnabled(false);
  Command10->hide();
}

void Frm综合月报表C::Command12_Click() {
  Picture1->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Frame4, Frame5, Frame6, Frame7}) w->setEnabled(true);
}

void Frm综合月报表C::Command11_Click() {
  auto* w = static_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Tag = QDate::currentDate().toString("yyyy-MM-dd");
  w->Config(*MSFlexGrid2, "详细信息", "详细信息");
  w->Text1[0]->setText(QDir(QCoreApplication::applicationDirPath()).filePath("详细信息.xlsx"));
  windowRegistry().show(w, OpenHow::Front);
}

// ------------------------------------------------------------------ panels

void Frm综合月报表C::Image1_Click(int index) {
  if (index == 0) {
    Picture6->show();
    Picture6->raise();
    Image1->setText("隐\n藏\n条\n件");
    Image2_Click(1);
    Frame2->hide();
  } else {
    Picture6->hide();
    Image1->setText("显\n示\n条\n件");
  }
  布置浮动面板();
}

void Frm综合月报表C::Image2_Click(int index) {
  if (index == 0) {
    Frame7->show();
    Image2->setText("▼ 隐藏统计设置");
    Image1_Click(1);
  } else {
    Frame7->hide();
    Image2->setText("▲ 显示统计设置");
  }
  布置浮动面板();
}

void Frm综合月报表C::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void Frm综合月报表C::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Frame2->hide();
  Command10->hide();
  布置浮动面板();
}

void Frm综合月报表C::布置浮动面板() {
  const QRect grid = MSFlexGrid1->geometry();
  if (!Frame3->isHidden()) {
    Frame3->move(grid.left() + std::max(0, (grid.width() - Frame3->width()) / 2),
                 grid.top() + std::max(0, (grid.height() - Frame3->height()) / 2));
    Frame3->raise();
  }
  if (!Picture1->isHidden()) {
    const int top = Label1[0]->geometry().top();
    Picture1->setGeometry(grid.left(), top, grid.width(), grid.bottom() - top + Picture4->height());
    Picture1->raise();
  }
  if (!Frame2->isHidden()) Frame2->raise();
}

// ------------------------------------------------------------------ output

void Frm综合月报表C::Command13_Click() {
  Frame3->show();
  布置浮动面板();
}

void Frm综合月报表C::Command7_Click() { Frame3->hide(); }

void Frm综合月报表C::Command3_Click() {
  const QString file = filedialog::getOpenFileName(this, QString(), QCoreApplication::applicationDirPath(),
                                                   "Excel文件 (*.xlsx)");
  if (!file.isEmpty()) Text2->setText(file);
}

void Frm综合月报表C::Command8_Click() {
  const QString path = Text2->text();
  if (path.isEmpty()) {
    MsgBox("请输入输出文件名", vbInformation, "系统提示");
    return;
  }
  const std::optional<报表月份> month = 报表月份::of(Text1->text());
  if (!month) {
    MsgBox("统计年月非法！", vbExclamation, "系统提示");
    return;
  }
  reports::monthly_b::实收表抬头 head;
  head.统计年月 = month->M;
  head.标题 = Text3[0]->text();
  head.收费项目名称 = 上次选择 ? 上次选择->收费项目名称.join("、") : QString();
  head.实收表编号 = Text3[2]->text();
  // The heading of the grouping the grid was run with.
  head.分组标题 = 分组标题(上次分组.isEmpty() ? reports::monthly_b::分组名(当前选择()) : 上次分组);
  QString error;
  bool ok = false;
  {
    WaitCursor wait;
    ok = reports::monthly_c::写入实收表(path, *MSFlexGrid1, head, &error);
  }
  if (!ok) {
    MsgBox("输出到Excel失败，文件未改动: " + error, vbCritical, 程序名());
    return;
  }
  Frame3->hide();
  if (Check1->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void Frm综合月报表C::Command2_Click() {
  QString error;
  if (!reports::monthly_b::保存报表编号(编号文件, {Text3[1]->text(), Text3[2]->text()}, &error))
    MsgBox("保存编号失败: " + error, vbCritical, 程序名());
}
