#include "contracts/contract_window.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/attachments.h"
#include "common/authorised_offices.h"
#include "common/input_filters.h"
#include "common/office_list.h"
#include "common/session.h"
#include "contracts/contract_approval.h"
#include "contracts/contract_attachments.h"
#include "contracts/contract_entry.h"
#include "contracts/contract_text.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "property/unit_list_window.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

using namespace contracts;

namespace {

using twips::px;
QRect R(int left, int top, int width, int height) { return twips::rect(left, top, width, height); }
const QString k尚未提供 = QStringLiteral("尚未提供");
const QColor k面板色(197, 201, 250);

QLabel* label(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setMinimumWidth(b->fontMetrics().horizontalAdvance(text) + 24);
  return b;
}

// A button at its design place and size.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(r);
  return b;
}

// A button whose action this window does not offer yet: it stays disabled.
void notYet(QAbstractButton* b) {
  b->setEnabled(false);
  b->setToolTip(k尚未提供);
}

QToolButton* calendarButton(QWidget* parent, const QString& name, const QRect& r) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText("…");
  b->setGeometry(r);
  return b;
}

void paintBack(QWidget* w, const QColor& c, QPalette::ColorRole role = QPalette::Base) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

// A plain panel of the box's colour behind a text box, a little larger than
// the box, following it wherever the layout puts it. A panel whose box is
// bottom-aligned with it grows upwards only.
class 底板跟随 : public QObject {
 public:
  底板跟随(QWidget* box, QWidget* panel, bool bottomAligned)
      : QObject(box), box_(box), panel_(panel), bottomAligned_(bottomAligned) {
    box->installEventFilter(this);
    place();
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == box_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)) place();
    return QObject::eventFilter(o, e);
  }

 private:
  void place() {
    const QRect g = box_->geometry();
    panel_->setGeometry(bottomAligned_ ? g.adjusted(-2, -3, 2, 0) : g.adjusted(-2, -2, 2, 2));
    panel_->stackUnder(box_);
  }
  QWidget* box_;
  QWidget* panel_;
  bool bottomAligned_;
};

}  // namespace

Frm合同信息::Frm合同信息(QWidget* parent) : ChildWindow("Frm合同信息", parent) {
  setCaption("合同信息");
  buildUi();
  // The design: the list panel and the contract panel side by side; the
  // window maximises itself as it becomes active.
  resize(px(15300), px(10800));
}

void Frm合同信息::buildUi() {
  // Every control stands where the window's design puts it, in twips; the
  // list panel, the contract panel and the bottom bar follow the window's
  // size by the resize rules (Form_Resize and the panels' own).
  QWidget* b = body();
  Label1.assign(32, nullptr);

  // Top line: the office locator and the office list.
  Label1[15] = label(b, "Label1(15)", "项目关键字");
  Label1[15]->setGeometry(R(120, 105, 1050, 300));
  Text28 = new QLineEdit(b);
  Text28->setObjectName("Text28");
  Text28->setGeometry(R(1200, 105, 1500, 300));
  Command35 = button(b, "Command35", "定位", R(2760, 83, 900, 345));
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(R(3720, 90, 3900, 330));
  // The list panel's buttons, 20 twips right of the office list.
  Picture6 = new QWidget(b);
  Picture6->setObjectName("Picture6");
  Picture6->setGeometry(R(7640, 83, 1020, 345));
  Command29 = new QToolButton(Picture6);
  Command29->setObjectName("Command29");
  Command29->setArrowType(Qt::LeftArrow);
  Command29->setGeometry(R(0, 0, 345, 345));
  Command28 = new QToolButton(Picture6);
  Command28->setObjectName("Command28");
  Command28->setArrowType(Qt::RightArrow);
  Command28->setGeometry(R(0, 0, 345, 345));
  Label7 = label(Picture6, "Label7", "隐藏");
  Label7->setGeometry(R(405, 23, 600, 300));

  // The list panel: the contract list above the status options.
  Picture5 = new QWidget(b);
  Picture5->setObjectName("Picture5");
  Picture5->setGeometry(R(0, 480, 5100, 6000));
  TreeView1 = new QTreeWidget(Picture5);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(false);
  TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TreeView1->header()->setStretchLastSection(false);
  TreeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  TreeView1->setGeometry(R(0, 0, 5055, 4980));
  Picture11 = new QWidget(Picture5);
  Picture11->setObjectName("Picture11");
  Picture11->setGeometry(R(0, 4980, 5100, 1020));
  Frame2 = new QGroupBox("合同状态", Picture11);
  Frame2->setObjectName("Frame2");
  Frame2->setGeometry(R(0, 0, 5055, 1020));
  {
    // Two rows of four; the third column holds the longest caption.
    const int lefts[] = {120, 1230, 2340, 3780}, widths[] = {1080, 1080, 1380, 1140};
    for (int i = 0; i < 状态选项数; ++i) {
      Option2[size_t(i)] = new QRadioButton(状态选项标题(状态选项(i)), Frame2);
      Option2[size_t(i)]->setObjectName(QString("Option2(%1)").arg(i));
      Option2[size_t(i)]->setGeometry(R(lefts[i % 4], 270 + 360 * (i / 4), widths[i % 4], 360));
    }
  }

  // The contract panel, centred in its place beside the list.
  Picture2 = new QWidget(b);
  Picture2->setObjectName("Picture2");
  Picture2->setGeometry(R(5100, 480, 10000, 6000));
  buildContractPanel();

  // The bottom bar.
  Picture1 = new QFrame(b);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture1->setGeometry(R(0, 6480, 15100, 600));
  Command1 = button(Picture1, "Command1", "新增", R(120, 128, 900, 345));
  Command2 = button(Picture1, "Command2", "确定", R(1080, 128, 900, 345));
  // Wide enough for its other caption, 流转情况.
  Command9 = button(Picture1, "Command9", "提交", R(2040, 128, 1200, 345));
  Command3 = button(Picture1, "Command3", "删除", R(3300, 128, 900, 345));
  Command30 = button(Picture1, "Command30", "合同文本生成", R(4260, 128, 1500, 345));
  Label9 = label(Picture1, "Label9", "合同定位");
  Label9->setGeometry(R(6120, 150, 900, 300));
  Text13 = new QLineEdit(Picture1);
  Text13->setObjectName("Text13");
  Text13->setGeometry(R(7020, 150, 2100, 300));
  Command4 = button(Picture1, "Command4", "查询", R(9180, 128, 900, 345));
  Command6 = button(Picture1, "Command6", "退出", R(13000, 128, 900, 345));
  Command10 = button(Picture1, "Command10", "作废", R(10200, 128, 900, 345));
  Command10->hide();
  // Beyond the bar's visible area.
  Combo6 = new QComboBox(Picture1);
  Combo6->setObjectName("Combo6");
  Combo6->addItems({"按合同名称", "按合同单元"});
  Combo6->setGeometry(R(10200, 900, 1500, 330));
  Combo6->hide();
  for (QPushButton* x : {Command1, Command2, Command9, Command3, Command10}) notYet(x);
  Command30->setEnabled(false);  // until a contract is shown
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});

  Picture13 = new QFrame(this);
  Picture13->setObjectName("Picture13");
  Picture13->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture13->setAutoFillBackground(true);
  {
    auto* h = new QHBoxLayout(Picture13);
    h->setContentsMargins(24, 16, 24, 16);
    Label11 = label(Picture13, "Label11", "正在作续签合同继承处理，请稍等......");
    h->addWidget(Label11);
  }
  Picture13->hide();

  for (QWidget* w : std::initializer_list<QWidget*>{b, Picture1, Picture2, Picture3, Picture5})
    w->installEventFilter(this);
  // Handlers.
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  for (int i = 0; i < 状态选项数; ++i)
    on(Option2[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Option2_Click(i);
    });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  onComboClick(Combo6, this, [this] { Combo6_Click(); });
  on(Command29, &QToolButton::clicked, this, [this](bool) { Command29_Click(); });
  on(Command28, &QToolButton::clicked, this, [this](bool) { Command28_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  // 合同文本生成: the boxes as they show now, handed to the contract text dialog.
  on(Command30, &QPushButton::clicked, this, [this](bool) {
    合同打印字段 = {QString(), 文本(1), 文本(2), 文本(3), 文本(4), 文本(5), 文本(8), 文本(6), 文本(7)};
    windowRegistry().open("frm合同打印", OpenHow::Modal);
  });
  onNodeClick(TreeView1, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command20, &QPushButton::clicked, this, [this](bool) { Command20_Click(); });
  on(Command22, &QPushButton::clicked, this, [this](bool) { Command22_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(VScroll1, &QScrollBar::valueChanged, this, [this](int) { VScroll1_Change(); });
  on(横向滚动, &QScrollBar::valueChanged, this,
     [this](int v) { Picture7->move(Picture4->contentsRect().left() - v, Picture7->y()); });
  Text13->installEventFilter(this);
  // A hit chooses the office, the one already chosen included: the list is
  // loaded again either way.
  定位器 = new property::管理处定位器(Text28, Command35,
                                      property::管理处定位器::列表接口{[this] { return Combo1->count(); },
                                                                       [this](int i) { return Combo1->itemText(i); },
                                                                       [this](int i) {
                                                                         {
                                                                           QSignalBlocker block(Combo1);
                                                                           Combo1->setCurrentIndex(i);
                                                                         }
                                                                         Combo1_Click();
                                                                       }},
                                      "定位");
  启用录入();
}

// The entry side of the window: new contracts, the save and delete, the
// unit and customer panels, the lease-term calendar.
void Frm合同信息::启用录入() {
  for (QPushButton* x : {Command1, Command2, Command3, Command9, Command7}) x->setToolTip({});
  Command1->setEnabled(true);
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command27, &QPushButton::clicked, this, [this](bool) { Command27_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command18, &QPushButton::clicked, this, [this](bool) { Command18_Click(); });
  on(Command19, &QPushButton::clicked, this, [this](bool) { Command19_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(Command17, &QPushButton::clicked, this, [this](bool) { Command17_Click(); });
  on(Command21, &QPushButton::clicked, this, [this](bool) { Command21_Click(); });
  on(Command23, &QPushButton::clicked, this, [this](bool) { Command23_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this](auto&&...) { MSFlexGrid2_Click(); });
  on(Command16, &QPushButton::clicked, this, [this](bool) { Command16_Click(); });
  for (int i = 0; i < 2; ++i)
    on(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Option1_Click(i);
    });
  on(MSFlexGrid3, &FlexGrid::Click, this, [this](auto&&...) { MSFlexGrid3_Click(); });
  on(Command24, &QPushButton::clicked, this, [this](bool) { Command24_Click(); });
  on(Command25, &QPushButton::clicked, this, [this](bool) { Command25_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { 日期按钮_Click(6); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { 日期按钮_Click(7); });
  on(Command15, &QToolButton::clicked, this, [this](bool) { 日期按钮_Click(11); });
  on(Command26, &QToolButton::clicked, this, [this](bool) { 日期按钮_Click(14); });
  on(Command12, &QToolButton::clicked, this, [this](bool) { 日期按钮_Click(12); });
  on(MonthView1, &QCalendarWidget::activated, this, [this](QDate d) { MonthView1_DateDblClick(d); });
  for (int i : {6, 7})
    on(Text1[size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString&) { Text1_Change(i); });
  for (int i = 0; i <= 16; ++i)
    if (i != 8) Text1[size_t(i)]->installEventFilter(this);
  Text1_8->installEventFilter(this);
  设置金额输入过滤(Text1[4], 4);
  设置金额输入过滤(Text1[5], 2);
}

QWidget* Frm合同信息::buildContractPanel() {
  Picture3 = new QFrame(Picture2);
  Picture3->setObjectName("Picture3");
  Picture3->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture3->setGeometry(R(0, 30, 9795, 9000));

  for (int i = 0; i <= 16; ++i) {
    if (i == 8) continue;
    Text1[size_t(i)] = new QLineEdit(Picture3);
    Text1[size_t(i)]->setObjectName(QString("Text1(%1)").arg(i));
    // The contract's own fields are lavender; the status frame's keep the
    // window's colour.
    if (i <= 10 || i == 13) paintBack(Text1[size_t(i)], k面板色);
  }
  Text1_8 = new QPlainTextEdit(Picture3);
  Text1_8->setObjectName("Text1(8)");
  paintBack(Text1_8, k面板色);
  const std::pair<int, const char*> columns[] = {
      {0, "合同名称"}, {1, "合同编号"}, {2, "对方单位"}, {3, "座落"}, {9, "对方签约人"}, {10, "签约人"},
      {15, "中止原因"}, {16, "存档合同编号"}};
  for (auto [i, c] : columns) boundToColumn(Text1[size_t(i)], "合同信息", QString::fromUtf8(c));

  auto L = [&](QWidget* parent, int i, const QString& t, const QRect& r) {
    QLabel* l = Label1[size_t(i)] = label(parent, QString("Label1(%1)").arg(i), t);
    l->setGeometry(r);
    return l;
  };
  auto box = [&](int i, const QRect& r) { Text1[size_t(i)]->setGeometry(r); };
  // The contract's name, number and tenant.
  L(Picture3, 31, "合同名称", R(120, 90, 840, 300));
  box(0, R(1020, 90, 8640, 300));
  L(Picture3, 0, "合同编号", R(120, 480, 840, 300));
  box(1, R(1020, 480, 3600, 300));
  Check1 = new QCheckBox("采用自动编号", Picture3);
  Check1->setObjectName("Check1");
  Check1->setGeometry(R(4800, 450, 1560, 360));
  box(13, R(6420, 480, 3240, 300));
  L(Picture3, 1, "承租方", R(120, 870, 840, 300));
  box(2, R(1020, 870, 7080, 300));
  Command16 = button(Picture3, "Command16", "选择客户", R(8280, 848, 1380, 345));
  // The lease term.
  L(Picture3, 2, "承租期 从", R(120, 1260, 900, 300));
  box(6, R(1020, 1260, 1500, 300));
  Command13 = button(Picture3, "Command13", "…", R(2565, 1260, 360, 300));
  L(Picture3, 3, "至", R(3030, 1260, 240, 300));
  box(7, R(3330, 1260, 1500, 300));
  Command14 = button(Picture3, "Command14", "…", R(4875, 1260, 360, 300));
  L(Picture3, 17, "共承租  天", R(5400, 1260, 2700, 300));
  paintBack(Label1[17], QColor(128, 0, 0), QPalette::WindowText);
  // Units, area and amount.
  Command5 = button(Picture3, "Command5", "租赁单元信息", R(120, 1628, 1500, 345));
  L(Picture3, 12, "承租单元", R(1740, 1650, 840, 300));
  box(3, R(2640, 1650, 7020, 300));
  Command7 = button(Picture3, "Command7", "租赁费用设置", R(120, 2018, 1500, 345));
  L(Picture3, 13, "租赁面积", R(1740, 2040, 840, 300));
  box(4, R(2640, 2040, 1400, 300));
  L(Picture3, 14, "平方米", R(4100, 2040, 600, 300));
  L(Picture3, 4, "合同金额", R(4800, 2040, 840, 300));
  box(5, R(5700, 2040, 1500, 300));
  L(Picture3, 5, "元", R(7260, 2040, 240, 300));
  Command20 = button(Picture3, "Command20", "支付方式设置", R(8040, 2018, 1620, 345));
  notYet(Command7);  // until the charge-standard window is there
  Command20->setEnabled(false);  // no step of the window enables it
  // The clauses, their template button below their caption, and the
  // signatories (their rows follow the panel's height: Picture3_Resize).
  L(Picture3, 6, "主要条款", R(120, 2430, 840, 300));
  Text1_8->setGeometry(R(2640, 2430, 7020, 2400));
  Command17 = button(Picture3, "Command17", "主要条款保存为模板", R(120, 4500, 2400, 345));
  L(Picture3, 7, "承租方签字人", R(120, 4920, 1260, 300));
  box(9, R(1440, 4920, 3060, 300));
  L(Picture3, 8, "本方经办人", R(4800, 4920, 1050, 300));
  box(10, R(5940, 4920, 3720, 300));
  // The panels behind the contract's own boxes; the signatories' boxes sit
  // on the bottom of theirs.
  {
    const std::pair<int, int> panels[] = {{21, 0}, {22, 1}, {23, 2}, {24, 6}, {25, 7},
                                          {26, 3}, {27, 4}, {28, 5}, {29, 9}, {30, 10}};
    for (auto [li, ti] : panels) {
      QLabel* back = Label1[size_t(li)] = label(Picture3, QString("Label1(%1)").arg(li), {});
      back->setAutoFillBackground(true);
      paintBack(back, k面板色, QPalette::Window);
      new 底板跟随(Text1[size_t(ti)], back, li >= 29);
    }
  }

  // The attached files: the strip of cells, 添加 above 删除 at the right.
  Frame3 = new QGroupBox("合同资料", Picture3);
  Frame3->setObjectName("Frame3");
  Frame3->setGeometry(R(135, 5310, 9525, 1095));
  Picture4 = new QFrame(Frame3);
  Picture4->setObjectName("Picture4");
  Picture4->setFrameStyle(QFrame::Box | QFrame::Plain);
  Picture4->setGeometry(R(60, 255, 8715, 825));
  // The cells of a row reach beyond the strip's width; the strip shows them
  // in parts, moved sideways by its lower scroll bar.
  Picture4->setProperty("viewport", true);
  {
    QPalette p = Picture4->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    Picture4->setPalette(p);
    Picture4->setAutoFillBackground(true);
  }
  const QRect strip = Picture4->contentsRect();
  VScroll1 = new QScrollBar(Qt::Vertical, Picture4);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setGeometry(strip.right() + 1 - px(285), strip.top(), px(285), std::min(px(795), strip.height()));
  Picture7 = new QWidget(Picture4);
  Picture7->setObjectName("Picture7");
  Picture7->setAutoFillBackground(true);
  paintBack(Picture7, k面板色, QPalette::Window);
  Picture7->setGeometry(strip.left(), strip.top(), px(8415), px(705));
  横向滚动 = new QScrollBar(Qt::Horizontal, Picture4);
  横向滚动->setObjectName("附件横向滚动");
  {
    const int top = strip.top() + px(60 + 555) + 1;
    横向滚动->setGeometry(strip.left(), top, VScroll1->x() - strip.left(), strip.bottom() + 1 - top);
  }
  横向滚动->hide();
  VScroll1->raise();
  横向滚动->raise();
  auto* img = new QLabel(Picture7);
  img->setObjectName("Image1(0)");
  img->setScaledContents(true);
  img->hide();
  Image1.push_back(img);
  Label3.push_back(nullptr);
  Label3[0] = 文件标签(0);
  Command11 = button(Frame3, "Command11", "添加", R(8880, 195, 585, 435));
  Command8 = button(Frame3, "Command8", "删除", R(8880, 630, 585, 405));

  // The status of the contract.
  Frame1 = new QGroupBox("合同状态信息", Picture3);
  Frame1->setObjectName("Frame1");
  Frame1->setGeometry(R(135, 6450, 9525, 1860));
  for (int i : {11, 12, 14, 15, 16}) {
    Text1[size_t(i)]->setParent(Frame1);
    Text1[size_t(i)]->show();
  }
  Command15 = calendarButton(Frame1, "Command15", R(2295, 300, 285, 300));
  Command26 = calendarButton(Frame1, "Command26", R(4935, 300, 285, 300));
  Command12 = calendarButton(Frame1, "Command12", R(7575, 300, 285, 300));
  L(Frame1, 9, "签订日期", R(120, 300, 840, 300));
  box(11, R(960, 300, 1320, 300));
  L(Frame1, 19, "生效日期", R(2760, 300, 840, 300));
  box(14, R(3600, 300, 1320, 300));
  L(Frame1, 10, "中止日期", R(5400, 300, 840, 300));
  box(12, R(6240, 300, 1320, 300));
  L(Frame1, 16, "正式合同编号", R(120, 690, 1200, 300));
  box(16, R(1320, 690, 1900, 300));
  L(Frame1, 20, "中止原因", R(3360, 690, 840, 300));
  box(15, R(4200, 690, 5205, 300));
  L(Frame1, 11, "合同状态：", R(120, 1080, 1000, 300));
  L(Frame1, 18, {}, R(1140, 1080, 1800, 300));
  paintBack(Label1[18], Qt::blue, QPalette::WindowText);
  Check2 = new QCheckBox("签定即生效", Frame1);
  Check2->setObjectName("Check2");
  Check2->setGeometry(R(4920, 1050, 1380, 360));
  Command18 = button(Frame1, "Command18", "合同生效", R(6420, 1058, 1320, 345));
  Command19 = button(Frame1, "Command19", "合同中止提交", R(7860, 1058, 1545, 345));
  Label10 = label(Frame1, "Label10", "说明：");
  Label10->setGeometry(R(120, 1470, 9285, 300));
  paintBack(Label10, Qt::red, QPalette::WindowText);

  // The payment terms, over the fields while they are open.
  Picture12 = new 支付方式面板(Picture3);
  Picture12->resize(std::min(Picture12->width(), Picture3->width() - px(60)), Picture12->height());
  Picture12->设置合同来源([this] { return 支付方式合同{Text1[1]->text(), Text1_1_Tag, Text1[7]->text()}; });

  // The units of the contract, over the fields while it is open.
  Picture8 = new QFrame(Picture3);
  Picture8->setObjectName("Picture8");
  Picture8->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture8->setAutoFillBackground(true);
  {
    auto* pv = new QVBoxLayout(Picture8);
    MSFlexGrid2 = new FlexGrid(Picture8);
    MSFlexGrid2->setObjectName("MSFlexGrid2");
    pv->addWidget(MSFlexGrid2, 1);
    auto* h = new QHBoxLayout;
    Command21 = button(Picture8, "Command21", "单元选择");
    Command23 = button(Picture8, "Command23", "删除单元");
    Command23->setEnabled(false);  // until a unit row is clicked
    Command22 = button(Picture8, "Command22", "关闭");
    h->addWidget(Command21);
    h->addWidget(Command23);
    h->addStretch(1);
    h->addWidget(Command22);
    pv->addLayout(h);
  }
  Picture8->hide();
  Picture9 = buildCustomerPanel();
  Picture9->hide();
  Picture10 = new QFrame(Picture3);
  Picture10->setObjectName("Picture10");
  Picture10->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture10->setAutoFillBackground(true);
  {
    auto* pv = new QVBoxLayout(Picture10);
    MSFlexGrid1 = new FlexGrid(Picture10);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setFormatString("<序|<部门|<审批人|<日期|<意见|<同意");
    MSFlexGrid1->setRows(1);
    int c = 0;
    for (int twips : {600, 2000, 1000, 1800, 2800, 800}) MSFlexGrid1->setColWidth(c++, twips);
    for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
    pv->addWidget(MSFlexGrid1, 1);
    auto* h = new QHBoxLayout;
    Command27 = button(Picture10, "Command27", "关闭");
    h->addStretch(1);
    h->addWidget(Command27);
    pv->addLayout(h);
  }
  Picture10->setGeometry(R(30, 0, 9705, 3795));
  Picture10->hide();
  MonthView1 = new QCalendarWidget(Picture3);
  MonthView1->setObjectName("MonthView1");
  MonthView1->setLocale(QLocale(QLocale::Chinese, QLocale::China));
  MonthView1->setSelectedDate(Clock::today());
  MonthView1->setFixedSize(MonthView1->sizeHint());
  MonthView1->hide();
  return Picture3;
}
QFrame* Frm合同信息::buildCustomerPanel() {
  auto* panel = new QFrame(Picture3);
  panel->setObjectName("Picture9");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(panel);
  MSFlexGrid3 = new FlexGrid(panel);
  MSFlexGrid3->setObjectName("MSFlexGrid3");
  v->addWidget(MSFlexGrid3, 1);
  auto* h = new QHBoxLayout;
  Text2 = new QLineEdit(panel);
  Text2->setObjectName("Text2");
  boundToColumn(Text2, "客户信息", "客户名称");
  h->addWidget(Text2, 1);
  Option1[0] = new QRadioButton("按编号排序", panel);
  Option1[1] = new QRadioButton("按名称排序", panel);
  for (int i = 0; i < 2; ++i) {
    Option1[size_t(i)]->setObjectName(QString("Option1(%1)").arg(i));
    h->addWidget(Option1[size_t(i)]);
  }
  Command24 = button(panel, "Command24", "确定");
  Command25 = button(panel, "Command25", "关闭");
  h->addWidget(Command24);
  h->addWidget(Command25);
  v->addLayout(h);
  return panel;
}

QLabel* Frm合同信息::文件标签(int i) {
  auto* l = new QLabel(Picture7);
  l->setObjectName(QString("Label3(%1)").arg(i));
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignCenter);
  QFont f = l->font();
  f.setPixelSize(11);
  l->setFont(f);
  l->setAutoFillBackground(true);
  // The normal colours of a file cell, as a click on another cell leaves it.
  l->setBackgroundRole(QPalette::Base);
  l->setForegroundRole(QPalette::Text);
  l->setFrameStyle(QFrame::Box | QFrame::Plain);
  l->resize(px(765), px(555));
  l->installEventFilter(this);
  l->hide();
  return l;
}

// The caption of a file cell: the name, shortened in its middle where it
// would need more than the cell's two lines (the tooltip keeps it whole).
static QString 单元格文本(const QLabel* cell, const QString& name) {
  const QFontMetrics fm(cell->font());
  const QRect box(0, 0, cell->width() - 4, 10000);
  auto fits = [&](const QString& t) {
    return fm.boundingRect(box, Qt::TextWordWrap | Qt::AlignCenter, t).height() <= cell->height() - 4;
  };
  if (fits(name)) return name;
  for (int w = 2 * box.width(); w > 0; w -= 4) {
    const QString t = fm.elidedText(name, Qt::ElideMiddle, w);
    if (fits(t)) return t;
  }
  return fm.elidedText(name, Qt::ElideRight, box.width());
}

void Frm合同信息::Form_Load() {
  setPanelText(1, 当前姓名);
  setPanelText(3, 当前部门名称);
  setPanelText(5, 当前岗位名称);
  Text28->clear();
  窗体部门编号 = 当前部门编号;
  // The offices granted to the user come first, then the department's (or,
  // with the special-audit right, every commercial office alone); an office
  // in both lists is listed twice. None is chosen.
  {
    QSignalBlocker block(Combo1);
    Combo1->clear();
    if (!专项审核权限) 列出授权管理处();
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo1->addItem(o.列表文本());
    Combo1->setCurrentIndex(-1);
  }
  楼域范围串 = property::楼域范围列表(数据库连接, 当前工号);
  // 履行中 is chosen and its click runs, whether or not it was chosen before.
  {
    QSignalBlocker block(Option2[0]);
    Option2[0]->setChecked(true);
  }
  Option2_Click(0);
  settings::dataSubfolder("Temp");
  MSFlexGrid2->setCols(6);
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setFixedRows(1);
  MSFlexGrid2->setFixedCols(0);
  MSFlexGrid2->setRowTexts(0, {"序", "楼域", "单元名称", "面积", "", ""});
  for (int c = 0; c < 6; ++c) MSFlexGrid2->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  for (int c = 0; c < 3; ++c) MSFlexGrid2->setColAlignment(c, FlexGrid::flexAlignLeftCenter);
  MSFlexGrid2->setColAlignment(3, FlexGrid::flexAlignRightCenter);
  const int widths[] = {500, 3600, 1500, 1100, 0, 0};
  for (int c = 0; c < 6; ++c) MSFlexGrid2->setColWidth(c, widths[c]);
  MSFlexGrid3->setCols(4);
  MSFlexGrid3->setRows(1);
  MSFlexGrid3->setFixedRows(1);
  MSFlexGrid3->setFixedCols(0);
  MSFlexGrid3->setRowTexts(0, {"序", "客户编号", "客户名称", ""});
  const int customerWidths[] = {500, 1500, 3600, 0};
  for (int c = 0; c < 4; ++c) {
    MSFlexGrid3->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
    MSFlexGrid3->setColAlignment(c, FlexGrid::flexAlignLeftCenter);
    MSFlexGrid3->setColWidth(c, customerWidths[c]);
  }
  {
    QSignalBlocker block0(Option1[0]), block1(Option1[1]), blockCheck(Check1);
    Option1[0]->setChecked(true);
    Check1->setChecked(false);
  }
  Check2->setChecked(true);
  MonthView1->setSelectedDate(Clock::today());
  Command1->setText("新增");
  Command29->setVisible(true);
  Command29->setEnabled(true);
  Command28->setVisible(false);
  Command28->setEnabled(false);
  清空合同信息();
  清空附件();
  // Nothing to enter into until an office's list is loaded.
  Command1->setEnabled(false);
  Picture2->setEnabled(false);
  Picture3->setEnabled(false);
  markLoaded();
}

// Appends the commercial offices granted to the user, in the order of the
// granted list.
void Frm合同信息::列出授权管理处() {
  const QSignalBlocker block(Combo1);
  读取授权管理处(数据库连接, 当前工号);
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) Combo1->addItem(o.GYD_DH + " " + o.Gyd_name);
  }
}

QString Frm合同信息::文本(int i) const { return i == 8 ? Text1_8->toPlainText() : Text1[size_t(i)]->text(); }

void Frm合同信息::清空合同信息() {
  载入合同编号.clear();
  for (int i = 0; i <= 16; ++i)
    if (i == 8)
      Text1_8->clear();
    else
      Text1[size_t(i)]->clear();
  Text2->clear();
  Text1_1_Tag.clear();
  Text1_2_Tag.clear();
  Label1[17]->setText("共承租  天");
  Label1[18]->clear();
  Picture8->hide();
  Picture9->hide();
  MonthView1->hide();
  MSFlexGrid2->setRows(1);
  // 确定 and 删除单元 keep their state: the display and 新增 set them.
  for (QAbstractButton* x :
       std::initializer_list<QAbstractButton*>{Command3, Command5, Command7, Command20, Command8, Command9, Command10,
                                               Command11, Command16, Command18, Command19})
    x->setEnabled(false);
  for (QWidget* x : std::initializer_list<QWidget*>{Command12, Command15, Command26}) x->hide();
  Command21->show();
  Command23->show();
  Command9->setText("提交");
  // The approval trail stays open until its 关闭 is pressed.
  Picture12->清空文本();
}

状态选项 Frm合同信息::当前选项() const {
  for (int i = 0; i < 状态选项数; ++i)
    if (Option2[size_t(i)]->isChecked()) return 状态选项(i);
  return 状态选项::全部;
}

void Frm合同信息::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  刷新合同列表();
}

void Frm合同信息::刷新合同列表() {
  if (Combo1->currentIndex() < 0) return;
  const QString item = Combo1->currentText();
  const qsizetype blank = item.indexOf(' ');
  选定管理处代号 = blank < 0 ? item : item.left(blank);
  选定管理处名称 = blank < 0 ? QString() : item.mid(blank + 1);
  清空合同信息();
  if (楼域范围串.isEmpty()) {
    MsgBox("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！", vbInformation, "系统提示");
    return;
  }
  const auto rows = 读取合同列表(数据库连接, 选定管理处代号, 楼域范围串, 当前选项());
  TreeView1->hide();
  TreeView1->clear();
  const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const 合同列表行& r : rows) {
    auto* n = new QTreeWidgetItem(TreeView1, {r.节点文本()});
    n->setData(0, Qt::UserRole, "H" + r.合同编号);
    n->setIcon(0, icon);
    if (r.已中止) n->setForeground(0, QColor(255, 0, 0));
  }
  TreeView1->show();
  Picture2->setEnabled(true);
  Command1->setEnabled(true);
  Picture3->setEnabled(false);
}

void Frm合同信息::Option2_Click(int) {
  Label10->hide();
  刷新合同列表();
}

void Frm合同信息::Text13_Click() {
  Text13->clear();
  Command4->setText("查询");
  定位序号 = 0;
}

// The search reads the keyword alone; choosing how to search only takes the
// user back to the keyword.
void Frm合同信息::Combo6_Click() {
  if (Text13->text().isEmpty()) return;
  Text13->setFocus();
  Text13->selectAll();
}

void Frm合同信息::Command4_Click() {
  if (Text13->text().trimmed().isEmpty()) {
    MsgBox("请输入合同定位条件！", vbInformation, "系统提示");
    Text13->setFocus();
    return;
  }
  const QString key = Text13->text().trimmed();
  const int count = TreeView1->topLevelItemCount();
  const int start = Command4->text() == "查询" ? 1 : 定位序号 + 1;
  for (int i = start; i <= count; ++i) {
    QTreeWidgetItem* n = TreeView1->topLevelItem(i - 1);
    if (!n->text(0).contains(key, Qt::CaseSensitive)) continue;
    TreeView1->setCurrentItem(n);
    Command4->setText("下一个");
    定位序号 = i;
    显示合同(n);
    return;
  }
  if (定位序号 != 0) {
    for (int i = 0; i < count; ++i)
      if (TreeView1->topLevelItem(i)->text(0).contains(key, Qt::CaseSensitive))
        TreeView1->topLevelItem(i)->setBackground(0, Qt::white);
    if (QTreeWidgetItem* n = TreeView1->topLevelItem(定位序号 - 1)) n->setSelected(false);
    定位序号 = 0;
    Command4->setText("查询");
    MsgBox("合同定位结束！", vbInformation, "系统提示");
  } else {
    MsgBox("未能定位到您所查询的合同信息！", vbInformation, "系统提示");
  }
  Text13->setFocus();
}

void Frm合同信息::Command29_Click() {
  Picture5->hide();
  // The contract panel from the left edge, as high as the list panel, the
  // inner width less 30 twips.
  if (const int width = body()->width() - px(30); width >= 0)
    Picture2->setGeometry(0, Picture2->y(), width, Picture5->height());
  Command28->setVisible(true);
  Command28->setEnabled(true);
  Command29->setVisible(false);
  Command29->setEnabled(false);
  Label7->setText("展开");
}

void Frm合同信息::Command28_Click() {
  Picture5->show();
  if (const int width = body()->width() - Picture5->width(); width >= 0)
    Picture2->setGeometry(Picture5->x() + Picture5->width(), Picture2->y(), width, Picture2->height());
  Command29->setVisible(true);
  Command29->setEnabled(true);
  Command28->setVisible(false);
  Command28->setEnabled(false);
  Label7->setText("隐藏");
}

void Frm合同信息::Command6_Click() { closeWindow(); }

void Frm合同信息::TreeView1_NodeClick(QTreeWidgetItem* node) { 显示合同(node); }

void Frm合同信息::显示合同(QTreeWidgetItem* node) {
  Picture3->setEnabled(true);
  清空合同信息();
  const std::vector<int> editable = 可编辑字段(当前选项());
  for (int i = 0; i <= 16; ++i) {
    const bool edit = std::find(editable.begin(), editable.end(), i) != editable.end();
    if (i == 8)
      Text1_8->setReadOnly(!edit);
    else
      Text1[size_t(i)]->setReadOnly(!edit);
  }
  const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
  std::optional<合同记录> r;
  if (key.startsWith('H')) r = 读取合同(数据库连接, key.mid(1));
  if (r) {
    // A contract shown leaves the entry of a new one; a node whose contract
    // is gone leaves 新增/取消 as it was.
    Command1->setText("新增");
    const auto date = [](const QDate& d) { return property::日期文本(d); };
    Text1[0]->setText(r->合同名称);
    Text1[1]->setText(r->合同编号);
    载入合同编号 = r->合同编号;
    Text1_1_Tag = QString::number(r->ID);
    Text1_2_Tag = r->客户编号;
    Text1[2]->setText(r->对方单位);
    Text1[3]->setText(r->座落);
    Text1[4]->setText(r->面积文本);
    Text1[5]->setText(r->合同金额文本);
    Text1[6]->setText(date(r->起租日期));
    Text1[7]->setText(date(r->终止日期));
    if (r->起租日期.isValid() && r->终止日期.isValid())
      Label1[17]->setText(QString("共承租 %1 天").arg(r->起租日期.daysTo(r->终止日期) + 1));
    Text1_8->setPlainText(r->主要条款);
    Text1[9]->setText(r->对方签约人);
    Text1[10]->setText(r->签约人);
    Text1[11]->setText(date(r->合同签订日期));
    Text1[14]->setText(date(r->合同生效日期));
    Text1[12]->setText(date(r->合同中止日期));
    Text1[15]->setText(r->中止原因);
    Text1[16]->setText(r->存档合同编号);

    const 操作状态 s = 显示规则(*r, Clock::today());
    Command15->setVisible(s.日历按钮 == 15);
    Command26->setVisible(s.日历按钮 == 26);
    Command12->setVisible(s.日历按钮 == 12);
    Command18->setText(s.Command18标题);
    Command18->setEnabled(s.Command18);
    本窗已签订 = false;
    Command19->setEnabled(s.Command19);
    Command9->setText(s.Command9标题);
    Label1[18]->setText(s.状态文本);
    Command5->setEnabled(true);
    Command30->setEnabled(true);
    Command7->setEnabled(收费标准可交接());
    // The attachments are kept here; the other actions are not offered yet.
    Command11->setEnabled(s.编辑按钮);
    Command8->setEnabled(s.编辑按钮);
    Command2->setEnabled(s.Command2);
    Command3->setEnabled(s.Command3);
    Command10->setEnabled(s.Command10);
    Command9->setEnabled(s.Command9);
    Command16->setEnabled(s.编辑按钮);
    Command21->setVisible(s.单元按钮可见);
    Command23->setVisible(s.单元按钮可见);
    Picture3_Tag = s.续签原合同;
    Label10->setText(s.说明);
    Label10->setVisible(!Label10->text().isEmpty());
    附件列表(r->ID);
    单元列表(r->ID);
  }
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
    TreeView1->topLevelItem(i)->setBackground(0, QBrush());
  if (node) node->setBackground(0, QColor(0, 192, 192));
}

void Frm合同信息::单元列表(qint64 合同ID) {
  MSFlexGrid2->setRows(1);
  int n = 0;
  for (const 合同单元行& u : 读取合同单元(数据库连接, 合同ID, Clock::today())) {
    ++n;
    MSFlexGrid2->AddItem({QString::number(n), u.楼域, u.单元名称, u.面积, QString::number(u.单元ID),
                          QString::number(u.行ID)});
  }
}

void Frm合同信息::Command5_Click() {
  if (Text1[6]->text().isEmpty()) {
    MsgBox("请输入承租期范围！", vbInformation, "提示“");
    return;
  }
  Picture8->resize(std::min(620, Picture3->width() - 8), 300);
  下拉放置(Picture8, Command5);
}

// Shows a drop-down panel just below its button, right edges aligned, kept
// inside the contract panel.
void Frm合同信息::下拉放置(QWidget* panel, QWidget* button) {
  const QRect b(button->mapTo(Picture3, QPoint(0, 0)), button->size());
  const int x = std::clamp(b.right() + 1 - panel->width(), 0, std::max(0, Picture3->width() - panel->width()));
  const int y = std::min(b.bottom() + 1, std::max(0, Picture3->height() - panel->height()));
  panel->move(x, y);
  panel->show();
  panel->raise();
}

void Frm合同信息::Command22_Click() {
  std::vector<单元列表项> rows;
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
    rows.push_back({MSFlexGrid2->TextMatrix(r, 1), MSFlexGrid2->TextMatrix(r, 2), MSFlexGrid2->TextMatrix(r, 3)});
  Text1[3]->setText(座落文本(rows));
  Text1[4]->setText(面积合计(rows).toPlainString());
  Picture8->hide();
}

// ---- attachments ----------------------------------------------------------

namespace {
// The error number the common file dialog raises when the user cancels it.
constexpr int 对话框取消错误号 = 32755;
}  // namespace

void Frm合同信息::清空附件() {
  清空附件格(Label3, Image1);
  图片附件ID.clear();
  文件附件ID.clear();
  图片附件数 = 文件附件数 = 0;
  滚动设置(0);
  选定附件类别.clear();
}

void Frm合同信息::放置附件(QLabel* cell, int n) {
  cell->move(px(60 + 814 * (n % 14)), px(60 + 600 * (n / 14)));
  cell->show();
  cell->raise();
  横向设置();
}

// The strip's inner panel is as wide as its cells reach (at least its own
// 8415 twips); where that is wider than the strip shows, the lower scroll bar
// moves it sideways.
void Frm合同信息::横向设置() {
  int right = px(8415);
  for (QLabel* c : Image1)
    if (!c->isHidden()) right = std::max(right, c->x() + c->width() + px(60));
  for (QLabel* c : Label3)
    if (!c->isHidden()) right = std::max(right, c->x() + c->width() + px(60));
  const int view = VScroll1->x() - Picture4->contentsRect().left();
  const bool wider = right > px(8415);
  Picture7->resize(right, Picture7->height());
  QSignalBlocker block(横向滚动);
  横向滚动->setRange(0, wider ? std::max(0, right - view) : 0);
  横向滚动->setPageStep(view);
  横向滚动->setSingleStep(px(814));
  横向滚动->setVisible(wider);
  Picture7->move(Picture4->contentsRect().left() - 横向滚动->value(), Picture7->y());
}

void Frm合同信息::滚动设置(int cells) {
  const int r = cells > 0 ? (cells - 1) / 14 : 0;
  QSignalBlocker block(VScroll1);
  VScroll1->setRange(0, r);
  VScroll1->setValue(0);
  VScroll1->setEnabled(r > 0);
  Picture7->resize(Picture7->width(), px((r + 1) * 705));
  Picture7->move(Picture7->x(), Picture4->contentsRect().top());
  横向设置();
}

void Frm合同信息::VScroll1_Change() {
  Picture7->move(Picture7->x(), Picture4->contentsRect().top() - px(690 * VScroll1->value()));
}

// The copy of an attachment: the file of its name in the data folder's Temp.
// Attachments of one name share it; it holds the bytes written last.
static QString 附件副本路径(const QString& 名称) {
  return QDir(settings::dataPath("Temp")).absoluteFilePath(文件名(名称));
}

void Frm合同信息::附件列表(qint64 合同ID) {
  清空附件();
  // Taken back however the listing ends, a database error included.
  WaitCursor hourglass;
  const std::vector<合同附件> rows = 读取附件列表(数据库连接, 合同ID);
  for (const 合同附件& a : rows) {
    // Each listing writes every attachment's copy afresh; a copy that cannot
    // be written has shown its box, and the cell is shown all the same.
    const QString copy = 附件副本路径(a.名称);
    if (QFileInfo(copy).isFile()) QFile::remove(copy);
    二进制字段存为文件(数据库连接, {"合同信息附件", "ID", a.ID, "附件"}, copy);
    if (a.类别 == 附件类别图片) {
      if (图片附件数 > 0) {
        auto* img = new QLabel(Picture7);
        img->setObjectName(QString("Image1(%1)").arg(图片附件数));
        img->setScaledContents(true);
        Image1.push_back(img);
      }
      QLabel* img = Image1[size_t(图片附件数)];
      img->resize(px(765), px(555));
      img->setPixmap(QPixmap(copy));
      img->setProperty("path", copy);
      img->setToolTip(a.名称);
      图片附件ID.push_back(a.ID);
      ++图片附件数;
    } else {
      if (文件附件数 > 0) Label3.push_back(文件标签(文件附件数));
      QLabel* l = Label3[size_t(文件附件数)];
      l->setText(单元格文本(l, a.名称));
      l->setToolTip(a.名称);
      l->setProperty("path", copy);
      文件附件ID.push_back(a.ID);
      ++文件附件数;
    }
  }
  int n = 0;
  for (int i = 0; i < 图片附件数; ++i) 放置附件(Image1[size_t(i)], n++);
  for (int i = 0; i < 文件附件数; ++i) {
    Label3[size_t(i)]->setBackgroundRole(QPalette::Base);
    Label3[size_t(i)]->setForegroundRole(QPalette::Text);
    放置附件(Label3[size_t(i)], n++);
  }
  滚动设置(n);
}

void Frm合同信息::Command11_Click() {
  const qint64 id = Text1_1_Tag.toLongLong();
  // The file is chosen in the save form of the dialog; giving it up is
  // reported as the dialog's cancel error.
  const QString path = filedialog::getSaveFileName(this, {}, {}, "文件 (*)", false);
  if (path.isEmpty()) {
    MsgBox(errorBoxText("%1 %2", 对话框取消错误号, "已选择“取消”。"), vbInformation, 程序名());
    return;
  }
  附件操作结果 r;
  try {
    r = 添加附件(数据库连接, id, path);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
    return;
  }
  if (r.结果 == 附件操作结果::文件不可读) {
    MsgBox(r.说明, vbInformation, "写图像数据出错!");
    return;
  }
  if (r.结果 != 附件操作结果::完成) {
    MsgBox(r.说明, vbInformation);
    return;
  }
  const QString name = 文件名(path);
  文件附件ID.push_back(r.ID);
  // The copy in Temp; the row stays stored when it cannot be written, and is
  // shown at the next listing.
  const QString copy = 附件副本路径(name);
  if (QFileInfo(copy).isFile()) QFile::remove(copy);
  if (!QFileInfo(copy).dir().exists() || !QFile::copy(path, copy)) {
    文件附件ID.pop_back();
    const bool folder = QFileInfo(copy).dir().exists();
    MsgBox(errorBoxText("%1 %2", folder ? 75 : 76, folder ? "路径/文件访问错误" : "路径未找到"), vbInformation,
           程序名());
    return;
  }
  if (文件附件数 > 0) Label3.push_back(文件标签(文件附件数));
  QLabel* l = Label3[size_t(文件附件数)];
  l->setText(单元格文本(l, name));
  l->setToolTip(name);
  l->setProperty("path", copy);
  // The scroll bar is set again at the next listing.
  放置附件(l, 图片附件数 + 文件附件数);
  ++文件附件数;
}

void Frm合同信息::Label3_Click(int index) {
  if (index < 0 || index >= 文件附件数) return;
  for (QLabel* l : Label3) {
    l->setBackgroundRole(QPalette::Base);
    l->setForegroundRole(QPalette::Text);
  }
  选定附件类别 = 附件类别文件;
  选定附件ID = 文件附件ID[size_t(index)];
  选定附件序号 = index;
  Label3[size_t(index)]->setBackgroundRole(QPalette::Highlight);
  Label3[size_t(index)]->setForegroundRole(QPalette::Base);
}

void Frm合同信息::Label3_DblClick(int index) {
  if (index < 0 || index >= 文件附件数) return;
  // The copy the listing wrote; when it is missing nothing opens.
  const QString copy = Label3[size_t(index)]->property("path").toString();
  if (!copy.isEmpty() && QFileInfo(copy).isFile()) 打开文件(copy);
}

void Frm合同信息::Command8_Click() {
  if (选定附件类别.isEmpty()) return;
  // The question names the attachment's copy in Temp, folder and all.
  const QString copy = Label3[size_t(选定附件序号)]->property("path").toString();
  if (MsgBox("确认要删除" + QDir::toNativeSeparators(copy) + "文件？", vbYesNo) != vbYes) return;
  // An attachment deleted meanwhile elsewhere is simply gone from the list.
  const 附件操作结果 r = 删除附件(数据库连接, Text1_1_Tag.toLongLong(), 选定附件ID);
  if (r.结果 == 附件操作结果::合同状态已变) {
    MsgBox(r.说明, vbInformation);
    Command11->setEnabled(false);
    Command8->setEnabled(false);
    return;
  }
  // The copy in Temp stays. The labels after the deleted one move up by one.
  if (Label3.size() == 1) {
    QLabel* l = Label3[0];
    l->clear();
    l->setToolTip({});
    l->setProperty("path", QString());
    l->hide();
    文件附件ID.clear();
    文件附件数 = 0;
  } else {
    const size_t at = size_t(选定附件序号);
    for (size_t k = at + 1; k < Label3.size(); ++k) {
      Label3[k - 1]->setText(Label3[k]->text());
      Label3[k - 1]->setToolTip(Label3[k]->toolTip());
      Label3[k - 1]->setProperty("path", Label3[k]->property("path"));
      if (k < 文件附件ID.size()) 文件附件ID[k - 1] = 文件附件ID[k];
    }
    Label3[at]->setBackgroundRole(QPalette::Base);
    Label3[at]->setForegroundRole(QPalette::Text);
    delete Label3.back();
    Label3.pop_back();
    if (!文件附件ID.empty()) 文件附件ID.pop_back();
    --文件附件数;
  }
  选定附件类别.clear();
  // The file labels are placed again from the first cell.
  for (int i = 0; i < 文件附件数; ++i) 放置附件(Label3[size_t(i)], i);
  滚动设置(文件附件数);
}

// ---- entry and save -----------------------------------------------------------

bool Frm合同信息::新增模式() const { return Command1->text() == "取消"; }

void Frm合同信息::Command1_Click() {
  if (新增模式()) {
    Command1->setText("新增");
    Text1[0]->setReadOnly(true);
    清空合同信息();
    Picture3->setEnabled(false);
    return;
  }
  Command1->setText("取消");
  清空合同信息();
  Text1_1_Tag.clear();
  Text1[1]->setText(Check1->isChecked() ? "<保存时自动生成编号>" : "<请输入合同编号>");
  Text1[1]->setReadOnly(Check1->isChecked());
  Picture3->setEnabled(true);
  Text1[0]->setReadOnly(false);
  Text1[5]->setReadOnly(false);
  Text1[0]->setFocus();
  for (QPushButton* x : {Command2, Command5, Command16}) x->setEnabled(true);
  Text1_8->setPlainText(读取条款模板());
}

void Frm合同信息::Check1_Click() {
  if (!新增模式()) return;
  if (Check1->isChecked()) {
    Text1[1]->setText("<保存时自动生成编号>");
    Text1[1]->setReadOnly(true);
  } else {
    Text1[1]->clear();
    Text1[1]->setReadOnly(false);
  }
}

void Frm合同信息::Command17_Click() {
  if (MsgBox("确认要把当前的主要条款内容保存为模块？", vbQuestion | vbYesNo, "系统提示") != vbYes) return;
  if (!保存条款模板(Text1_8->toPlainText()))
    MsgBox("主要条款模板文件无法写入：" + settings::dataPath("主要条款.TXT"), vbInformation, "系统提示");
}

void Frm合同信息::Command2_Click() {
  const auto refuse = [](const QString& text) { MsgBox(text, vbInformation, "系统提示"); };
  if (Text1[0]->text().trimmed().isEmpty()) return refuse("合同名称不能为空，请填写合同名称！");
  const bool automatic = 新增模式() && Check1->isChecked();
  // A new contract's number of blanks alone would be stored as an empty
  // number; a change does not write the number.
  const QString typed = Text1[1]->text();
  if (!automatic && (typed.isEmpty() || typed == "<请输入合同编号>" || (新增模式() && typed.trimmed().isEmpty()))) {
    MsgBox("请输入合同编号");
    return;
  }
  if (Text1[2]->text().isEmpty()) return refuse("请选择客户！");
  if (Text1[3]->text().isEmpty()) return refuse("请选择承租单元！");
  if (Text1[4]->text().isEmpty()) return refuse("承租面积不能为空，请确认单元面积！");
  const std::optional<QDate> start = property::解析日期(Text1[6]->text());
  const std::optional<QDate> end = property::解析日期(Text1[7]->text());
  if (!start || !end) return refuse("请输入正确合同的起止日期！");
  if (Combo1->currentIndex() < 0 || 选定管理处代号.isEmpty()) return;
  合同录入 r;
  std::vector<int> unsaved;
  for (int row = 1; row < MSFlexGrid2->Rows(); ++row) {
    if (!MSFlexGrid2->TextMatrix(row, 5).isEmpty()) continue;
    unsaved.push_back(row);
    r.新单元.push_back(MSFlexGrid2->TextMatrix(row, 4).toLongLong());
  }
  if (MSFlexGrid2->Rows() <= 1) return refuse("未选择合同对应的单元信息，请选择对应单元！");
  // An area or amount that is no number is refused where the row would be
  // written, after the number and unit checks; nothing is written.
  r.面积 = Money::parse(Text1[4]->text());
  r.面积无效 = !r.面积;
  if (!Text1[5]->text().isEmpty()) {
    r.合同金额 = Money::parse(Text1[5]->text());
    r.合同金额无效 = !r.合同金额;
  }

  QString name = Text1[0]->text().trimmed();
  name.remove("\r\n");
  // The box shows the name as written once the checks before the write
  // have passed.
  const auto trimName = [this, name] { Text1[0]->setText(name); };
  r.合同名称 = name;
  r.合同编号 = Text1[1]->text();
  r.对方单位 = Text1[2]->text();
  r.客户编号 = Text1_2_Tag;
  r.座落 = Text1[3]->text();
  r.起租日期 = *start;
  r.终止日期 = *end;
  r.主要条款 = Text1_8->toPlainText();
  r.对方签约人 = Text1[9]->text();
  r.签约人 = Text1[10]->text();
  r.管理处代号 = 选定管理处代号;
  const bool isNew = 新增模式();
  std::optional<qint64> id;
  if (!isNew) id = Text1_1_Tag.toLongLong();
  合同保存结果 saved;
  try {
    saved = 保存合同(数据库连接, r, id, automatic, Clock::today());
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    trimName();
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
    return;
  }
  // The number made shows in its box from then on, whatever stops the save
  // after it.
  if (automatic && !saved.合同编号.isEmpty()) Text1[1]->setText(saved.合同编号);
  switch (saved.状态) {
    case 合同保存状态::已保存: trimName(); break;
    case 合同保存状态::面积无效:
    case 合同保存状态::合同金额无效:
      trimName();
      MsgBox(保存拒绝信息(saved), vbInformation, "系统提示");
      return;
    case 合同保存状态::编号重复:
    case 合同保存状态::单元已出租:
    case 合同保存状态::单元已变更:
      MsgBox(保存拒绝信息(saved));
      return;
    default:
      MsgBox(保存拒绝信息(saved), vbInformation, "系统提示");
      return;
  }
  Text1_1_Tag = QString::number(saved.ID);
  for (size_t i = 0; i < unsaved.size() && i < saved.单元行ID.size(); ++i)
    MSFlexGrid2->setTextMatrix(unsaved[i], 5, QString::number(saved.单元行ID[i]));
  for (QAbstractButton* x : std::initializer_list<QAbstractButton*>{Command8, Command11, Command5}) x->setEnabled(true);
  Command20->setEnabled(false);
  Command7->setEnabled(收费标准可交接());
  Command21->show();
  Command23->show();
  if (isNew) {
    auto* n = new QTreeWidgetItem(TreeView1, {saved.合同编号 + " " + Text1[2]->text().trimmed()});
    n->setData(0, Qt::UserRole, "H" + saved.合同编号);
    n->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    TreeView1->setCurrentItem(n);
    显示合同(n);
  }
  Command1->setText("新增");
}

void Frm合同信息::Command3_Click() {
  const qint64 id = Text1_1_Tag.toLongLong();
  // The contract as loaded: a number typed over it since names no contract.
  const QString number = 载入合同编号;
  if (MsgBox("确定要删除合同编号为 " + number + " 的合同信息吗？", vbYesNo) != vbYes) return;
  const 合同删除状态 s = 删除合同(数据库连接, id, number);
  if (s == 合同删除状态::有收费标准) {
    MsgBox(删除拒绝信息(s), vbInformation, "提醒！");
    return;
  }
  if (s == 合同删除状态::合同状态已变) {
    MsgBox(删除拒绝信息(s), vbInformation, "系统提示");
    return;
  }
  MsgBox("删除操作完成！");
  刷新合同列表();
}

// ---- units ------------------------------------------------------------------

void Frm合同信息::单元序号() {
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r) MSFlexGrid2->setTextMatrix(r, 0, QString::number(r));
}

void Frm合同信息::Command21_Click() {
  for (int r = MSFlexGrid2->Rows() - 1; r >= 1; --r)
    if (MSFlexGrid2->TextMatrix(r, 5).isEmpty()) MSFlexGrid2->RemoveItem(r);
  // The saved rows keep their numbers, and 删除单元 its state.
  auto* map = dynamic_cast<frm房源一览表*>(windowRegistry().open("frm房源一览表"));
  if (!map) return;
  QPointer<Frm合同信息> self(this);
  property::设置房源选择接收者([self](const std::vector<选定单元信息>& units) {
    if (self) self->追加选定单元(units);
  });
  if (!map->进入房源选择(Text1[6]->text().trimmed(), Combo1->currentText())) return;
  map->activateWindow();
  map->raise();
}

void Frm合同信息::追加选定单元(const std::vector<选定单元信息>& units) {
  // Each appended unit becomes the list's current row.
  for (const 选定单元信息& u : units)
    MSFlexGrid2->setRow(MSFlexGrid2->AddItem({QString::number(MSFlexGrid2->Rows()), u.楼域, u.单元名称,
                                              u.面积.toPlainString(), QString::number(u.单元ID), QString()}));
  windowRegistry().show(this, OpenHow::Front);
}

void Frm合同信息::MSFlexGrid2_Click() {
  if (MSFlexGrid2->Rows() <= 1 || MSFlexGrid2->Row() < 1) return;
  MSFlexGrid2->setCol(0);
  MSFlexGrid2->setColSel(MSFlexGrid2->Cols() - 1);
  Command23->setEnabled(true);
}

void Frm合同信息::Command23_Click() {
  if (MsgBox("确定要删除该单元吗？", vbYesNo) != vbYes) return;
  // The heading row, like a unit not saved yet, has nothing to delete.
  const int row = MSFlexGrid2->Row();
  if (row < 1 || row >= MSFlexGrid2->Rows()) return;
  const QString saved = MSFlexGrid2->TextMatrix(row, 5);
  if (saved.isEmpty()) return;
  if (!删除合同单元行(数据库连接, Text1_1_Tag.toLongLong(), saved.toLongLong())) {
    MsgBox("该合同已提交、中止、作废或已被删除，不能删除该单元！", vbInformation, "系统提示");
    return;
  }
  MSFlexGrid2->RemoveItem(row);
  单元序号();
  Command23->setEnabled(false);
}

// ---- customers --------------------------------------------------------------

void Frm合同信息::Command16_Click() {
  列出客户(0);
  Picture9->resize(std::min(560, Picture3->width() - 8), 300);
  下拉放置(Picture9, Command16);
}

void Frm合同信息::列出客户(int sort) {
  MSFlexGrid3->setRows(1);
  MSFlexGrid3->setRedraw(false);
  const std::vector<合同客户> rows = 读取合同客户(数据库连接, 选定管理处代号, sort);
  int n = 0;
  // The columns keep their widths; a long name is cut as the cell shows it.
  for (const auto& c : rows) MSFlexGrid3->AddItem({QString::number(++n), c.客户编号, c.客户名称, QString()});
  MSFlexGrid3->setRedraw(true);
}

void Frm合同信息::Option1_Click(int index) { 列出客户(index); }

void Frm合同信息::MSFlexGrid3_Click() {
  const int row = MSFlexGrid3->Row();
  if (MSFlexGrid3->Rows() <= 1 || row < 1) return;
  Text2->setText(MSFlexGrid3->TextMatrix(row, 2));
  Text2_Tag = MSFlexGrid3->TextMatrix(row, 1);
  MSFlexGrid3->setCol(0);
  MSFlexGrid3->setColSel(MSFlexGrid3->Cols() - 1);
}

void Frm合同信息::Command24_Click() {
  for (int r = 1; r < MSFlexGrid3->Rows(); ++r)
    if (MSFlexGrid3->TextMatrix(r, 1) == Text2_Tag && MSFlexGrid3->TextMatrix(r, 2) == Text2->text()) {
      Text1[2]->setText(Text2->text());
      Text1_2_Tag = Text2_Tag;
      Picture9->hide();
      return;
    }
  MsgBox("未找到您所选择的客户，请核对输入或选择的客户名称是否正确!");
}

void Frm合同信息::Command25_Click() { Picture9->hide(); }

// ---- dates ------------------------------------------------------------------

void Frm合同信息::日期按钮_Click(int index) {
  QLineEdit* box = Text1[size_t(index)];
  // The lease dates open it below their box, the status dates above theirs.
  const bool above = index == 11 || index == 12 || index == 14;
  const QPoint at = box->mapTo(Picture3, QPoint(0, above ? -MonthView1->height() : box->height()));
  MonthView1->move(std::min(at.x(), std::max(0, Picture3->width() - MonthView1->width())), std::max(0, at.y()));
  MonthView1->setVisible(!MonthView1->isVisible());
  MonthView1->raise();
  MonthView1_Tag = index;
}

void Frm合同信息::MonthView1_DateDblClick(const QDate& d) {
  if (MonthView1_Tag <= 0 || MonthView1_Tag > 16 || MonthView1_Tag == 8) return;
  Text1[size_t(MonthView1_Tag)]->setText(d.toString("yyyy-MM-dd"));
  MonthView1->hide();
  Text1[16]->setFocus();
}

void Frm合同信息::Text1_Change(int index) {
  if (index != 6 && index != 7) return;
  if (const std::optional<QString> t = 承租天数文本(Text1[6]->text(), Text1[7]->text())) Label1[17]->setText(*t);
}

void Frm合同信息::Text1_GotFocus(int index) {
  if (index == 8) QTimer::singleShot(0, Text1_8, &QPlainTextEdit::selectAll);
  else QTimer::singleShot(0, Text1[size_t(index)], &QLineEdit::selectAll);
  if (Command9->text() != "提交") {
    Command13->hide();
    Command14->hide();
  } else if (index == 6) {
    Command13->show();
    Command14->hide();
  } else if (index == 7) {
    Command13->hide();
    Command14->show();
  }
}

// ---- approval ---------------------------------------------------------------

void Frm合同信息::Command9_Click() {
  const QString number = Text1[1]->text();
  if (Command9->text() != "提交") {
    审批列表(number);
    Picture10->move(2, std::max(0, Picture3->contentsRect().height() - Picture10->height() - px(45)));
    Picture10->show();
    Picture10->raise();
    return;
  }
  if (MsgBox("您确定要提交当前合同吗？", vbYesNo | vbQuestion, "系统提示") != vbYes) return;
  const 提交结果 r = 提交合同(数据库连接, number, Clock::today());
  if (r.状态 == 提交状态::无流转路径) {
    默认审批通过();
    return;
  }
  if (r.状态 == 提交状态::合同状态已变) {
    MsgBox(提交拒绝信息(), vbInformation, "系统提示");
    return;
  }
  Command9->setText("流转信息");
  MsgBox("当前合同提交完成！", vbInformation, "系统提示");
}

void Frm合同信息::默认审批通过() {
  if (MsgBox("合同类型【租赁合同】的合同流转路径未设置，是否默认为审批通过？", vbYesNo | vbQuestion, "系统提示") !=
      vbYes)
    return;
  if (contracts::默认审批通过(数据库连接, Text1[1]->text(), Clock::today()).状态 != 提交状态::已通过) {
    MsgBox(提交拒绝信息(), vbInformation, "系统提示");
    return;
  }
  Command9->setText("流转信息");
  // The signing button follows the dates the panel shows.
  if (!Text1[11]->text().isEmpty()) {
    Command18->setText("合同生效");
    if (Text1[14]->text().isEmpty())
      Command26->show();
    else if (Text1[12]->text().isEmpty())
      Command12->show();
  } else {
    Command18->setText("合同签订");
    Command15->show();
  }
  MsgBox("当前合同提交完成！", vbInformation, "系统提示");
}

void Frm合同信息::审批列表(const QString& 合同编号) {
  MSFlexGrid1->setRows(1);
  int n = 0;
  for (const 流转记录& r : 读取流转情况(数据库连接, 合同编号))
    MSFlexGrid1->AddItem({QString::number(++n), r.部门, r.审批人, r.日期, r.意见, r.同意});
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setColAlignment(c, FlexGrid::flexAlignLeftCenter);
}

void Frm合同信息::Command27_Click() { Picture10->hide(); }

中止签报录入 Frm合同信息::中止签报录入值() const {
  中止签报录入 r;
  r.合同名称 = Text1[0]->text();
  r.合同编号 = Text1[1]->text();
  r.对方单位 = Text1[2]->text();
  r.中止日期 = Text1[12]->text();
  r.中止原因 = Text1[15]->text();
  r.管理处代号 = 选定管理处代号;
  r.部门编号 = 窗体部门编号;
  r.拟稿人 = 当前姓名;
  r.用户代号 = 当前工号;
  return r;
}

// ---- the hand-off to the charge standards ----------------------------------

bool Frm合同信息::收费标准可交接() const { return windowRegistry().has(k收费标准窗口); }

void Frm合同信息::Command7_Click() {
  ChildWindow* target = windowRegistry().get(k收费标准窗口);
  auto* receiver = dynamic_cast<收费标准交接接收方*>(target);
  if (!receiver) return;
  receiver->接收合同(收费标准交接值());
  windowRegistry().show(target, OpenHow::Front);
}

// ---- signing, effect and termination ----------------------------------------

void Frm合同信息::Command18_Click() {
  const QString number = Text1[1]->text();
  const 操作人 who{窗体部门编号, 当前工号};
  // The predecessor the note line names, ended on the lease start shown.
  const 续签来源 renewed{Picture3_Tag, property::解析日期(Text1[6]->text()).value_or(QDate())};
  if (Command18->text() == "合同签订") {
    const std::optional<QDate> signedOn = property::解析日期(Text1[11]->text());
    if (!signedOn) {
      MsgBox("请输入正确的签订日期！", vbInformation, "系统提示");
      Text1[11]->setFocus();
      return;
    }
    const QString archive = Text1[16]->text();
    if (archive.isEmpty()) {
      MsgBox("请输入正式合同编号！", vbInformation, "系统提示");
      Text1[16]->setFocus();
      return;
    }
    if (Check2->isChecked()) {
      if (MsgBox("您确定要签订当前合同并且立即生效吗？", vbYesNo | vbQuestion, "系统提示") != vbYes) return;
      const 生效结果 r =
          续签进度([&] { return 签订合同(数据库连接, number, *signedOn, archive, true, who, 本窗已签订, renewed); });
      if (r.状态 != 生命周期状态::成功) {
        MsgBox(状态已变信息(), vbInformation, "系统提示");
        return;
      }
      Text1[14]->setText(Text1[11]->text());
      已生效显示();
      MsgBox("当前合同签订成功，并且立即生效！", vbInformation, "系统提示");
    } else {
      if (MsgBox("您确定要签订当前合同吗？", vbYesNo | vbQuestion, "系统提示") != vbYes) return;
      if (签订合同(数据库连接, number, *signedOn, archive, false, who, 本窗已签订).状态 != 生命周期状态::成功) {
        MsgBox(状态已变信息(), vbInformation, "系统提示");
        return;
      }
      本窗已签订 = true;
      Command15->hide();
      Command12->hide();
      Command26->show();
      MsgBox("当前合同签订成功！", vbInformation, "系统提示");
    }
    return;
  }
  if (MsgBox("您确定要生效当前合同吗？", vbYesNo | vbQuestion, "系统提示") != vbYes) return;
  const std::optional<QDate> effective = property::解析日期(Text1[14]->text());
  if (!effective) {
    MsgBox("请输入正确的生效日期！", vbInformation, "系统提示");
    Text1[14]->setFocus();
    return;
  }
  const 生效结果 r =
      续签进度([&] { return 合同生效(数据库连接, number, *effective, Text1[16]->text(), who, renewed); });
  if (r.状态 != 生命周期状态::成功) {
    MsgBox(状态已变信息(), vbInformation, "系统提示");
    return;
  }
  已生效显示();
  MsgBox("当前合同生效成功！", vbInformation, "系统提示");
}

// A contract just put into effect: only the termination date's calendar is
// left, and no second signing or effect. The status line and the list keep
// what they showed until the contract is shown again.
void Frm合同信息::已生效显示() {
  Command15->hide();
  Command26->hide();
  Command12->show();
  Command18->setEnabled(false);
}

// Runs a step that may hand a renewed contract over, with the progress panel
// shown (and painted) while a renewal is shown.
生效结果 Frm合同信息::续签进度(const std::function<生效结果()>& step) {
  if (Picture3_Tag.isEmpty()) return step();
  Picture13->adjustSize();
  Picture13->move((width() - Picture13->width()) / 2, (height() - Picture13->height()) / 2);
  Picture13->show();
  Picture13->raise();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  struct Hide {
    QWidget* w;
    ~Hide() { w->hide(); }
  } hide{Picture13};
  return step();
}

void Frm合同信息::Command19_Click() {
  const QString number = Text1[1]->text();
  const QString text = Text1[12]->text().trimmed();
  const std::optional<QDate> endsOn = text.isEmpty() ? std::nullopt : property::解析日期(text);
  if (!endsOn) {
    MsgBox("中止日期不能为空，或日期非法！", vbInformation, "系统提示");
    Text1[12]->setFocus();
    return;
  }
  if (MsgBox("您确定要中止本合同的履行吗？\n\n合同中止提交后，需经审批才能生效！", vbYesNo | vbQuestion, "系统提示") !=
      vbYes)
    return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  中止提交结果 r;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
      ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    r = 合同中止提交(数据库连接, 中止签报录入值(), *endsOn, Clock::now());
  }
  if (r.状态 != 生命周期状态::成功) {
    MsgBox(状态已变信息(), vbInformation, "系统提示");
    return;
  }
  MsgBox("合同【" + number + "】中止提交成功，请等待审批！", vbInformation, "系统提示");
  for (QWidget* x : std::initializer_list<QWidget*>{Command15, Command26, Command12}) x->hide();
  Command1->setText("新增");
  for (QAbstractButton* x : std::initializer_list<QAbstractButton*>{Command2, Command9, Command3, Command10, Command18,
                                                                     Command19, Command8, Command11, Command16})
    x->setEnabled(false);
}

// ---- events -----------------------------------------------------------------

// The window's layout, run whenever its inner area changes size: the list
// panel down to the bottom bar, the list's buttons beside the office list,
// the contract panel beside the list. Each step stands alone: one that would
// give a size below zero is left out.
void Frm合同信息::Form_Resize() {
  const int W = body()->width(), H = body()->height();
  // The bottom bar is aligned to the bottom edge, across the whole width.
  Picture1->setGeometry(0, H - Picture1->height(), W, Picture1->height());
  if (const int h = H - Picture1->height() - Picture5->y(); h >= 0)
    Picture5->resize(Picture5->width(), h);
  Picture6->move(Combo1->x() + Combo1->width() + px(20), Picture6->y());
  if (const int w = W - Picture5->width(); w >= 0)
    Picture2->setGeometry(Picture5->x() + Picture5->width(), Picture5->y(), w, Picture5->height());
}

// 退出 ends 90 twips plus 新增's left offset short of the bar's right edge.
void Frm合同信息::Picture1_Resize() {
  const int right = Picture1->contentsRect().right() + 1;
  const int inset = Command1->x() - Picture1->contentsRect().left();
  Command6->move(right - px(90) - inset - Command6->width(), Command6->y());
}

// The contract panel keeps its width, centred, 30 twips from the top and
// 60 twips shorter than its place. Where the place is narrower than the
// panel, the panel starts at its left edge.
void Frm合同信息::Picture2_Resize() {
  const int x = std::max(0, (Picture2->width() - Picture3->width()) / 2);
  const int h = Picture2->height() - px(60);
  Picture3->setGeometry(x, px(30), Picture3->width(), h >= 0 ? h : Picture3->height());
}

// From the panel's foot up: 合同状态信息 45 twips above it, 合同资料 45 twips
// above that, the signatories 90 twips above 合同资料, the template button
// 60 twips above their captions and the clauses down to 90 twips above them.
void Frm合同信息::Picture3_Resize() {
  const int foot = Picture3->contentsRect().bottom() + 1;
  Frame1->move(Frame1->x(), foot - px(45) - Frame1->height());
  Frame3->move(Frame3->x(), Frame1->y() - px(45) - Frame3->height());
  // The signatories' boxes stand on the foot of their panels, which follow
  // the boxes; their captions are centred on them.
  const int rowTop = Frame3->y() - px(90) - Text1[9]->height();
  for (QLineEdit* e : {Text1[9], Text1[10]}) e->move(e->x(), rowTop);
  for (QLabel* l : {Label1[7], Label1[8]}) l->move(l->x(), rowTop + (Text1[9]->height() - l->height()) / 2);
  const int captions = std::min(Label1[7]->y(), Label1[8]->y());
  Command17->move(Command17->x(), captions - px(60) - Command17->height());
  if (const int h = rowTop - px(90) - Text1_8->y(); h >= 0) Text1_8->resize(Text1_8->width(), h);
}

// The status options at the list panel's foot, the list above them.
void Frm合同信息::Picture5_Resize() {
  if (Picture5->width() <= 0) return;
  Picture11->move(Picture11->x(), Picture5->height() - Picture11->height());
  if (const int w = Picture5->width() - px(45); w >= 0) TreeView1->resize(w, TreeView1->height());
  if (const int h = Picture11->y() - TreeView1->y(); h >= 0) TreeView1->resize(TreeView1->width(), h);
}

void Frm合同信息::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // The window maximises itself whenever it becomes the active window.
  激活时最大化(this);
}

bool Frm合同信息::eventFilter(QObject* o, QEvent* e) {
  // The layout steps, as the window or one of its panels changes size.
  if (e->type() == QEvent::Resize) {
    if (o == body()) Form_Resize();
    else if (o == Picture1) Picture1_Resize();
    else if (o == Picture2) Picture2_Resize();
    else if (o == Picture3) Picture3_Resize();
    else if (o == Picture5) Picture5_Resize();
  }
  if (e->type() == QEvent::MouseButtonPress && o == Text13) runGuarded("Text13", [this] { Text13_Click(); });
  if (e->type() == QEvent::FocusIn)
    for (int i = 0; i <= 16; ++i)
      if (o == (i == 8 ? static_cast<QObject*>(Text1_8) : Text1[size_t(i)]))
        runGuarded(o->objectName(), [this, i] { Text1_GotFocus(i); });
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    for (size_t i = 0; i < Label3.size(); ++i)
      if (o == Label3[i]) {
        const int index = int(i);
        if (e->type() == QEvent::MouseButtonPress)
          runGuarded(Label3[i]->objectName(), [this, index] { Label3_Click(index); });
        else
          runGuarded(Label3[i]->objectName(), [this, index] { Label3_DblClick(index); });
        return true;
      }
  }
  return ChildWindow::eventFilter(o, e);
}

// 支付方式设置: the panel of the contract's payment terms, hanging from the
// button's right edge.
void Frm合同信息::Command20_Click() {
  Picture12->填充收费项目();
  Picture12->支付方式列表(Text1_1_Tag);
  const QRect b(Command20->mapTo(Picture3, QPoint(0, 0)), Command20->size());
  Picture12->move(b.right() + 1 - Picture12->width(), b.bottom() + 1);
  Picture12->show();
  Picture12->raise();
}

contracts::收费标准交接 Frm合同信息::收费标准交接值() const {
  const QString office = Combo1->currentText();
  const qsizetype blank = office.indexOf(' ');
  return {contracts::租赁期限说明(文本(2), 文本(6), 文本(7), 文本(4)), 文本(1), Text1_1_Tag, 文本(4),
          blank < 0 ? office : office.left(blank)};
}
