/*
 * Runs the window that lists payment notices for an office, a format and a month, generates them
 * from ticked contracts or parking registrations, and previews, prints, deletes and itemises them.
 * Choosing an office, format or mode empties the trees and the list; Command4 then reads both
 * again, the ticks feed Command2, and the list is refreshed after a run. The hidden last column of
 * the list holds the notice's ID, through which a row is read into 数据. 绘制内容 joins that data with
 * 版面 and the office's fields, so preview and printer draw from the same content. The switches in
 * 方式, fixed at construction, choose between variants of many steps.
 */
#include "notices/payment_notice_window.h"

#include <charconv>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/office_list.h"
#include "notices/legacy_designer.h"
#include "notices/notice_formats.h"
#include "common/session.h"
#include "property/building_scope.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/grid_fit.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "common/grid_printer.h"
#include "common/print_output.h"
#include "output/excel_export_window.h"
#include "toolkit/settings/settings.h"
#include "toolkit/clock/clock.h"

using namespace notices;

// ---- the tree --------------------------------------------------------------

void 通知树::clear() {
  // Deleting or changing items can emit itemChanged, which is wired to 子节点联动; busy_ makes that
  // handler return at once. nodes_ holds plain pointers to the items, so it has to be emptied
  // together with the tree or it would keep pointers to deleted nodes.
  busy_ = true;
  tree_->clear();
  nodes_.clear();
  busy_ = false;
}

// Appends the node to the tree and to nodes_ in call order. That order is the node's 1-based
// position, and 子节点联动 relies on it, so a parent has to be added first and its descendants right
// after it. The key and the tag travel in the item's user data; new nodes start unticked.
QTreeWidgetItem* 通知树::add(QTreeWidgetItem* parent, const QString& key, const QString& text, const QString& tag) {
  busy_ = true;
  auto* n = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
  n->setText(0, text);
  n->setData(0, Qt::UserRole, key);
  n->setData(0, Qt::UserRole + 1, tag);
  n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
  n->setCheckState(0, Qt::Unchecked);
  nodes_.push_back(n);
  busy_ = false;
  return n;
}

// Positions count from 1, so 0 is free to mean that the node is not in nodes_. The search is
// linear, and the result changes when an earlier node is removed.
int 通知树::position(QTreeWidgetItem* n) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i] == n) return int(i) + 1;
  return 0;
}

// The key's first letter tells the kinds of node apart: H is a contract and W a parking
// registration, the two kinds that can be billed. The tag carries 座落 for a contract and 客户编号 for a
// registration.
QString 通知树::key(QTreeWidgetItem* n) { return n->data(0, Qt::UserRole).toString(); }
QString 通知树::tag(QTreeWidgetItem* n) { return n->data(0, Qt::UserRole + 1).toString(); }

// Ticks a node from code. With busy_ set the change does not cascade to the children, so callers
// such as Check3_Click decide about every node themselves.
void 通知树::tick(QTreeWidgetItem* n, bool on) {
  busy_ = true;
  n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  busy_ = false;
}

QTreeWidgetItem* 通知树::find(const QString& k) const {
  for (QTreeWidgetItem* n : nodes_)
    if (key(n) == k) return n;
  return nullptr;
}

// Takes a 1-based position, which must exist. The pointer leaves nodes_ before the item is
// deleted, and deleting a QTreeWidgetItem also takes it out of its tree. Later nodes move down by
// one, so a caller with several positions has to start at the highest.
void 通知树::remove(int position) {
  busy_ = true;
  QTreeWidgetItem* n = nodes_[size_t(position - 1)];
  nodes_.erase(nodes_.begin() + position - 1);
  delete n;  // registration nodes have no children
  busy_ = false;
}

// Passes a node's tick to the run of positions from its first to its last child. For a building at
// 1 with 履行中合同 at 2, contracts at 3 to 5 and 已中止合同 at 6, ticking 1 ticks 2 to 6; contracts under
// node 6 stand after the last child and keep their ticks. Children that are not found give
// position 0, which ends the loop at once.
void 通知树::子节点联动(QTreeWidgetItem* n) {
  if (busy_ || n->childCount() == 0) return;
  const int first = position(n->child(0));
  const int last = position(n->child(n->childCount() - 1));
  const bool on = ticked(n);
  for (int p = first; p <= last && p >= 1; ++p) tick(node(p), on);
}

// ---- the window ------------------------------------------------------------

namespace {
QPushButton* button(const QString& caption, QWidget* parent, const QString& name) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}
QLabel* label(const QString& caption, QWidget* parent, const QString& name) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  return l;
}
// Design sizes are in twips, 15 to the pixel, so 5145 gives 343 pixels.
constexpr int kPaneWidth = 5145 / 15;
// Columns are separated by a bar and a leading < aligns to the left. The closing bar adds a column
// without a heading, which takes the notice's ID. The lease list thus has 6 columns and the
// parking list 5, and the cells built in 通知单列表 must keep that order.
const QString kListFormat = "<序 |<坐落      |<客户姓名          |>合计金额    |<账单日期     |";
const QString kParkingFormat = "<序 |<车主                          |>合计金额    |<账单日期     |";
const QString kMissingFormat =
    "<序     |<合同编号                                   |<客户编号     |<客户名称                                      "
    "|<类别               |<项目                ";
}  // namespace

namespace {
// The switch settings of the window when it is opened with the plain constructor. Switches not set
// here keep the defaults of 通知窗口方式; another caller can pass its own set to the second constructor.
通知窗口方式 付款方式() {
  通知窗口方式 m;
  m.日历截止月 = false;
  m.失败不刷新 = true;
  m.失败留进度条 = true;
  m.失败留等待面板 = true;
  m.进度经过全部节点 = true;
  m.列表表头居中 = true;
  m.缺失表头居中 = true;
  // Messages, the list's count, the status, the zoom, two empty panels, the
  // date and the time.
  m.状态栏 = {"", "", "", "", "", "", "{日期}", "{时间}"};
  m.预览自定滚动条 = true;
  m.横条拖动重画 = false;
  m.回全尺寸调整预览区 = true;
  m.加宽定明细位置 = true;
  m.列表宽按表头 = true;  // the heading strings size the list's columns; the pane keeps its width
  m.明细按设计位置 = true;
  m.保存格式无动作 = true;
  m.明细筛选提示 = false;
  m.无格式编辑空名 = true;
  m.无控制框 = true;
  m.预览区右距 = int(std::lround(45 / 15.0));  // the preview area ends 45 twips short of the right edge
  // Makes 读入通知单 carry part of the previous notice's data over into the next one; see there.
  m.另一类数据保留 = true;
  return m;
}
}  // namespace

frm付款通知单打印::frm付款通知单打印(QWidget* parent) : frm付款通知单打印(k通知单打印窗口, 付款方式(), parent) {}

// Builds the controls first and connects the signals last, so that setting initial states such as
// the checked options runs no handler. The lists are filled later, in Form_Load. Most blocks
// depend on the order of creation: the panels without a layout place are created after the main
// controls and float over them.
frm付款通知单打印::frm付款通知单打印(const QString& name, const 通知窗口方式& how, QWidget* parent)
    : ChildWindow(name, parent), 方式(how) {
  setCaption("付费通知单打印");
  QWidget* b = body();
  tree1_ = 通知树(nullptr);

  // Top band.
  auto* top = new QWidget(b);
  auto* topRow = new QHBoxLayout(top);
  topRow->setContentsMargins(4, 4, 4, 4);
  Label1[1] = label("区域", top, "Label1(1)");
  Combo2 = new QComboBox(top);
  Combo2->setObjectName("Combo2");
  Combo2->setMinimumWidth(170);
  Command29 = button("◀", top, "Command29");
  Command28 = button("▶", top, "Command28");
  for (QPushButton* p : {Command29, Command28}) p->setFixedWidth(28);
  Option1[0] = new QRadioButton("租赁费用", top);
  Option1[0]->setObjectName("Option1(0)");
  Option1[1] = new QRadioButton("停车费用", top);
  Option1[1]->setObjectName("Option1(1)");
  Option1[0]->setChecked(true);
  // Parking mode can be chosen just where the switch allows it; lease mode is the one checked at
  // the start.
  Option1[1]->setEnabled(方式.停车通知);
  Label1[0] = label("通知单格式", top, "Label1(0)");
  Combo1 = new QComboBox(top);
  Combo1->setObjectName("Combo1");
  Combo1->setMinimumWidth(150);
  Label5 = label("通知单付款日期", top, "Label5");
  DTPicker1 = new QDateEdit(top);
  DTPicker1->setObjectName("DTPicker1");
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  DTPicker1->setCalendarPopup(true);
  Label2 = label("", top, "Label2");
  Label2->setStyleSheet("color: rgb(0,0,192)");
  topRow->addWidget(Label1[1]);
  topRow->addWidget(Combo2);
  topRow->addWidget(Command29);
  topRow->addWidget(Command28);
  topRow->addSpacing(10);
  // The address line stands either here, before the options, or at the end of the band. In both
  // places it takes the stretch, so it absorbs the spare width.
  if (方式.地址在选项前) topRow->addWidget(Label2, 1);
  topRow->addWidget(Option1[0]);
  topRow->addWidget(Option1[1]);
  topRow->addSpacing(10);
  topRow->addWidget(Label1[0]);
  topRow->addWidget(Combo1);
  Command11 = button("格式编辑", top, "Command11");
  topRow->addWidget(Command11);
  topRow->addSpacing(10);
  topRow->addWidget(Label5);
  topRow->addWidget(DTPicker1);
  Label5->setVisible(方式.付款日期);
  DTPicker1->setVisible(方式.付款日期);
  topRow->addSpacing(10);
  if (!方式.地址在选项前) topRow->addWidget(Label2, 1);

  // Left pane: the tab strip over three panels.
  auto* left = new QWidget(b);
  left->setObjectName("LeftPane");
  left->setFixedWidth(kPaneWidth + 8);
  auto* leftCol = new QVBoxLayout(left);
  // The panels end 45 twips above the tab strip's bottom edge.
  leftCol->setContentsMargins(2, 0, 2, int(std::lround(45 / 15.0)));
  leftCol->setSpacing(0);
  TabStrip1 = new QTabBar(left);
  TabStrip1->setObjectName("TabStrip1");
  TabStrip1->addTab("通知单");
  // TabStrip1_Click goes by this data and not by the caption, because Option1_Click renames the
  // second tab with the mode.
  TabStrip1->setTabData(0, "T");
  TabStrip1->addTab("租赁合同选择");
  TabStrip1->setTabData(1, "X");
  panes_ = new QStackedWidget(left);
  leftCol->addWidget(TabStrip1);
  leftCol->addWidget(panes_, 1);

  Picture3 = new QWidget;
  Picture3->setObjectName("Picture3");
  {
    auto* g = new QGridLayout(Picture3);
    g->setContentsMargins(2, 4, 2, 2);
    Label3 = label("楼域", Picture3, "Label3");
    Combo3 = new QComboBox(Picture3);
    Combo3->setObjectName("Combo3");
    Label4 = label("车库", Picture3, "Label4");
    Combo4 = new QComboBox(Picture3);
    Combo4->setObjectName("Combo4");
    // The garage choice starts hidden since the window opens in lease mode; Option1_Click swaps it
    // with the building choice.
    Label4->hide();
    Combo4->hide();
    MSFlexGrid1 = new FlexGrid(Picture3);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    g->addWidget(Label3, 0, 0);
    g->addWidget(Combo3, 0, 1);
    g->addWidget(Label4, 1, 0);
    g->addWidget(Combo4, 1, 1);
    g->addWidget(MSFlexGrid1, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);
  }
  Picture1 = new QWidget;
  Picture1->setObjectName("Picture1");
  {
    auto* v = new QVBoxLayout(Picture1);
    v->setContentsMargins(2, 4, 2, int(std::lround(45 / 15.0)));
    v->setSpacing(60 / 15);
    Check3 = new QCheckBox("全选", Picture1);
    Check3->setObjectName("Check3");
    TreeView1 = new QTreeWidget(Picture1);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    Frame1 = new QGroupBox("对应收费项目", Picture1);
    Frame1->setObjectName("Frame1");
    auto* fv = new QVBoxLayout(Frame1);
    List1 = new QListWidget(Frame1);
    List1->setObjectName("List1");
    List1->setFixedHeight(90);
    fv->addWidget(List1);
    v->addWidget(Check3);
    v->addWidget(TreeView1, 1);
    v->addWidget(Frame1);
  }
  Picture5 = new QWidget;
  Picture5->setObjectName("Picture5");
  {
    auto* v = new QVBoxLayout(Picture5);
    v->setContentsMargins(2, 4, 2, int(std::lround(45 / 15.0)));
    v->setSpacing(60 / 15);
    auto* row = new QHBoxLayout;
    Check1 = new QCheckBox("相同车主合并", Picture5);
    Check1->setObjectName("Check1");
    Command5 = button("选择全部车主", Picture5, "Command5");
    row->addWidget(Check1);
    row->addStretch(1);
    row->addWidget(Command5);
    TreeView2 = new QTreeWidget(Picture5);
    TreeView2->setObjectName("TreeView2");
    TreeView2->setHeaderHidden(true);
    Frame2 = new QGroupBox("对应收费项目", Picture5);
    Frame2->setObjectName("Frame2");
    auto* fv = new QVBoxLayout(Frame2);
    List2 = new QListWidget(Frame2);
    List2->setObjectName("List2");
    List2->setFixedHeight(90);
    fv->addWidget(List2);
    v->addLayout(row);
    v->addWidget(TreeView2, 1);
    v->addWidget(Frame2);
  }
  List3 = new QListWidget(b);
  List3->setObjectName("List3");
  List3->hide();
  panes_->addWidget(Picture3);
  panes_->addWidget(Picture1);
  panes_->addWidget(Picture5);
  // From here on both wrappers work on real widgets. They have to be bound before the connections
  // below, whose handlers go through them.
  tree1_ = 通知树(TreeView1);
  tree2_ = 通知树(TreeView2);

  // Preview area (the page is drawn by the notice printer).
  PicBOX = new QScrollArea(b);
  PicBOX->setObjectName("PicBOX");
  PicBOX->setFrameShape(QFrame::StyledPanel);
  PicBOX->setBackgroundRole(QPalette::Dark);
  PicBOX->setAlignment(Qt::AlignCenter);
  picPrint = new 通知单预览页;
  // The sheet has no size until Combo1_Click loads a format's paper size.
  picPrint->设大小(0, 0);
  picPrint->setToolTip("单击切换 100% / 50%");
  PicBOX->setWidget(picPrint);
  PicBOX->setWidgetResizable(false);
  if (方式.预览自定滚动条) {
    // The sheet stands in the area's viewport where 设置滚动条 puts it.
    PicBOX->takeWidget();
    // The area's own bars are switched off because HScroll1 and VScroll1 take their place,
    // counting in millimetres instead of pixels.
    PicBOX->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PicBOX->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* area = PicBOX->viewport();
    // Once taken out of the scroll area, the sheet is no longer positioned by it. As a child of
    // the viewport it moves freely and is clipped at the viewport's edges.
    picPrint->setParent(area);
    // Giving a widget a new parent hides it, so it has to be shown again.
    picPrint->show();
    HScroll1 = new QScrollBar(Qt::Horizontal, area);
    HScroll1->setObjectName("HScroll1");
    VScroll1 = new QScrollBar(Qt::Vertical, area);
    VScroll1->setObjectName("VScroll1");
    HScroll1->hide();
    VScroll1->hide();
    // Pixels per millimetre. The bars' values are millimetres, so a value of 20 puts the sheet's
    // edge 20 * s pixels outside the area, to the left or above.
    const double s = 预览页::每毫米像素();
    on(HScroll1, &QScrollBar::valueChanged, this,
       [this, s](int v) { picPrint->move(int(std::lround(-v * s)), picPrint->y()); });
    if (方式.横条拖动重画) on(HScroll1, &QScrollBar::sliderMoved, this, [this](int) { ToPictrue(); });
    on(VScroll1, &QScrollBar::valueChanged, this,
       [this, s](int v) { picPrint->move(picPrint->x(), int(std::lround(-v * s))); });
    // The viewport's size changes reach PicBOX_Resize through eventFilter.
    area->installEventFilter(this);
  }

  auto* middle = new QHBoxLayout;
  middle_ = middle;
  middle->setContentsMargins(0, 0, 方式.预览区右距, 0);
  // The preview area starts 60 twips right of the tab strip (which stands 2
  // pixels inside its pane).
  middle->setSpacing(60 / 15 - 2);
  middle->addWidget(left);
  middle->addWidget(PicBOX, 1);

  // Bottom strip.
  Picture2 = new QWidget(b);
  Picture2->setObjectName("Picture2");
  auto* bottom = new QVBoxLayout(Picture2);
  bottom->setContentsMargins(4, 4, 4, 4);
  // Two empty rows that placeBottomStrip looks up as items 0 and 1 of this layout. They have to
  // exist before it runs, and nothing may be inserted in front of them.
  bottom->addLayout(new QHBoxLayout);
  bottom->addLayout(new QHBoxLayout);
  Label1[15] = label("应收年月", Picture2, "Label1(15)");
  Text5[0] = new QLineEdit(Picture2);
  Text5[0]->setObjectName("Text5(0)");
  Text5[0]->setFixedWidth(70);
  Check2 = new QCheckBox("本月应打印客户", Picture2);
  Check2->setObjectName("Check2");
  Check2->setChecked(true);
  Command4 = button("合同筛选", Picture2, "Command4");
  Command10 = button("应收帐可能未生成的客户", Picture2, "Command10");
  Command2 = button("通知单生成", Picture2, "Command2");
  const QStringList nav = {"|<", "<", ">", ">|"};
  for (int i = 0; i < 4; ++i) {
    // The index is the meaning Command6_Click works with: 0 first, 1 previous, 2 next, 3 last.
    Command6[size_t(i)] = button(nav[i], Picture2, QString("Command6(%1)").arg(i));
    Command6[size_t(i)]->setFixedWidth(34);
  }
  Command3 = button("打印", Picture2, "Command3");
  Command7 = button("显示明细", Picture2, "Command7");
  Command16 = button("通知单删除", Picture2, "Command16");
  Command9 = button("退出", Picture2, "Command9");
  // Called after the last button is created, since it adds up the size hints of the whole strip.
  placeBottomStrip();

  auto* col = new QVBoxLayout(b);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  col->addWidget(top);
  col->addLayout(middle, 1);
  col->addWidget(Picture2);

  // Panels laid over the window.
  Picture4 = new QFrame(b);
  Picture4->setObjectName("Picture4");
  Picture4->setFrameShape(QFrame::Panel);
  Picture4->setFrameShadow(QFrame::Raised);
  Picture4->setAutoFillBackground(true);
  {
    auto* v = new QVBoxLayout(Picture4);
    MSFlexGrid2 = new FlexGrid(Picture4);
    MSFlexGrid2->setObjectName("MSFlexGrid2");
    auto* row = new QHBoxLayout;
    Label1[2] = label("请核对以上数据", Picture4, "Label1(2)");
    if (方式.设计尺寸面板) Label1[2]->setStyleSheet("color: rgb(128,0,0)");
    Command12 = button("关闭", Picture4, "Command12");
    row->addWidget(Label1[2]);
    row->addStretch(1);
    row->addWidget(Command12);
    v->addWidget(MSFlexGrid2, 1);
    v->addLayout(row);
  }
  Picture4->hide();
  Picture7 = label("正在生成付款通知单，请稍等......", b, "Picture7");
  Picture7->setFrameShape(QFrame::Box);
  Picture7->setAlignment(Qt::AlignCenter);
  Picture7->setAutoFillBackground(true);
  Picture7->resize(320, 60);
  Picture7->hide();

  // The raw text of the chosen format's layout file.
  PicTxt = new QFrame(b);
  PicTxt->setObjectName("PicTxt");
  PicTxt->setFrameShape(QFrame::Panel);
  PicTxt->setFrameShadow(QFrame::Raised);
  PicTxt->setAutoFillBackground(true);
  {
    auto* v = new QVBoxLayout(PicTxt);
    if (方式.设计尺寸面板) {  // the gradient strip across the editor's top
      auto* strip = new QWidget(PicTxt);
      strip->setObjectName("PicTxtStrip");
      strip->setFixedHeight(22);
      strip->setStyleSheet(
          "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(0,51,153), stop:1 rgb(120,160,230));");
      v->addWidget(strip);
    }
    Text4 = new QPlainTextEdit(PicTxt);
    Text4->setObjectName("Text4");
    Text4->setLineWrapMode(方式.编辑框折行 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (方式.编辑框折行) Text4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QHBoxLayout;
    Command8[0] = button("保存", PicTxt, "Command8(0)");
    Command8[1] = button("退出", PicTxt, "Command8(1)");
    row->addStretch(1);
    row->addWidget(Command8[0]);
    row->addWidget(Command8[1]);
    v->addWidget(Text4, 1);
    v->addLayout(row);
  }
  // 5355 by 5235 twips are 357 by 349 pixels.
  if (方式.设计尺寸面板) PicTxt->resize(5355 / 15, 5235 / 15);
  else PicTxt->resize(520, 320);
  PicTxt->hide();

  // The detail pane, laid over the preview area and the bottom strip.
  PicMX = new QFrame(b);
  PicMX->setObjectName("PicMX");
  PicMX->setFrameShape(QFrame::Panel);
  PicMX->setAutoFillBackground(true);
  {
    auto* v = new QVBoxLayout(PicMX);
    Label9 = label("付费通知书费用清单", PicMX, "Label9");
    Label9->setAlignment(Qt::AlignCenter);
    QFont f = Label9->font();
    f.setPointSize(14);
    f.setBold(true);
    Label9->setFont(f);
    Label8 = label("尊敬的租户，贵司本期具体情况如下", PicMX, "Label8");
    MSFlexGrid3 = new FlexGrid(PicMX);
    MSFlexGrid3->setObjectName("MSFlexGrid3");
    Text1 = new QPlainTextEdit(PicMX);
    Text1->setObjectName("Text1");
    Text1->setFixedHeight(90);
    PicmxAction = new QWidget(PicMX);
    PicmxAction->setObjectName("PicmxAction");
    auto* bar = new QHBoxLayout(PicmxAction);
    bar->setContentsMargins(0, 0, 0, 0);
    Label7 = label("收费项目", PicmxAction, "Label7");
    Text2 = new QLineEdit(PicmxAction);
    Text2->setObjectName("Text2");
    Text2->setMinimumWidth(220);
    Command18 = button("…", PicmxAction, "Command18");
    Command18->setFixedWidth(30);
    Command19 = button("筛选", PicmxAction, "Command19");
    Command14 = button("保存格式", PicmxAction, "Command14");
    // The button is enabled both where it saves the footer and where a click is accepted without
    // effect; Command14_Click tells the two apart.
    Command14->setEnabled(方式.保存明细尾部 || 方式.保存格式无动作);
    if (!方式.保存明细尾部 && !方式.保存格式无动作) Command14->setToolTip("明细清单尾部由收款通知打印保存");
    Command13 = button("打印明细", PicmxAction, "Command13");
    Command15 = button("导出明细", PicmxAction, "Command15");
    Command17 = button("关闭", PicmxAction, "Command17");
    bar->addWidget(Label7);
    bar->addWidget(Text2);
    bar->addWidget(Command18);
    bar->addWidget(Command19);
    bar->addStretch(1);
    // The four buttons at the right stand 20 twips apart, 300 in from the
    // bar's right edge.
    auto* right = new QHBoxLayout;
    right->setSpacing(int(std::lround(20 / 15.0)));
    right->setContentsMargins(0, 0, 300 / 15, 0);
    for (QPushButton* p : {Command14, Command13, Command15, Command17}) right->addWidget(p);
    bar->addLayout(right);
    v->addWidget(Label9);
    // Payer line, grid and footer have a layout of their own, so that 明细定位 can indent them without
    // moving the title or the button bar.
    明细内容 = new QVBoxLayout;
    明细内容->setContentsMargins(0, 0, 0, 0);
    明细内容->setSpacing(0);
    // A layout may report a negative spacing when it has none of its own; 6 pixels stand in for
    // it.
    const int gap = v->spacing() >= 0 ? v->spacing() : 6;
    明细内容->addWidget(Label8);
    明细内容->addSpacing(gap);
    明细内容->addWidget(MSFlexGrid3, 1);
    明细尾部间距 = new QSpacerItem(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    明细内容->addSpacerItem(明细尾部间距);
    明细内容->addWidget(Text1);
    v->addLayout(明细内容, 1);
    v->addWidget(PicmxAction);
  }
  if (方式.明细按设计位置) {
    // The controls keep the places the layout would not give them: the
    // title, the payer line and the grid one under the other, the footer box
    // at its own height.
    delete PicMX->layout();  // the controls stay
    // Deleting the outer layout also deleted the nested one and its spacer, so both pointers are
    // cleared. 明细定位 uses them and is therefore reached just where 明细按设计位置 is off.
    明细内容 = nullptr;
    明细尾部间距 = nullptr;
    const int in = PicMX->frameWidth();
    Label9->setGeometry(in, in + 8, Label9->width(), Label9->sizeHint().height());
    // bottom() is the last pixel row inside a rectangle, so adding 7 leaves 6 free rows between
    // the title and this line. The grid below follows the same rule.
    Label8->setGeometry(in, Label9->geometry().bottom() + 7, Label8->sizeHint().width(), Label8->sizeHint().height());
    MSFlexGrid3->move(in, Label8->geometry().bottom() + 7);
    Text1->setFixedHeight(60);
    PicmxAction->resize(PicmxAction->width(), PicmxAction->sizeHint().height());
    // Without a layout the button bar does not follow the panel's size; eventFilter calls 明细栏定位 on
    // each resize instead.
    PicMX->installEventFilter(this);
  }
  PicMX->hide();
  List3->setParent(b);
  // A click toggles one entry and leaves the others selected, which lets List3_Click collect
  // several items.
  List3->setSelectionMode(QAbstractItemView::MultiSelection);
  List3->setFixedSize(240, 160);
  List3->hide();

  // Messages, the list position, the status and the zoom, then the user.
  addStatusBarPanels(方式.状态栏);
  // A child of the status bar that is not added to its layout, so it can lie over the panels. 勾选合同
  // gives it its place before showing it.
  ProgressBar1 = new QProgressBar(statusBar());
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setFixedWidth(方式.进度条宽);
  if (方式.进度条盖住首栏) ProgressBar1->setFixedHeight(int(std::lround(165 / 15.0)));
  ProgressBar1->hide();

  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  // activated fires when the user picks an entry, also the same one again, but not when code
  // changes the index. Refilling the list therefore reads no notices.
  on(Combo3, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo3_Click(); });
  on(Combo4, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo4_Click(); });
  // toggled fires for the button switched off as well; testing on leaves one call for a change of
  // mode.
  on(Option1[0], &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(0); });
  on(Option1[1], &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(1); });
  on(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
  // A click on the tab already selected is a click on the strip as well: it
  // brings that tab's pane of the current mode to the front.
  on(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index >= 0 && index == TabStrip1->currentIndex()) TabStrip1_Click();
  });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command16, &QPushButton::clicked, this, [this](bool) { Command16_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Check3, &QCheckBox::toggled, this, [this](bool) { Check3_Click(); });
  // itemChanged reports changes of text and icon as well as of ticks. busy_ and the childCount
  // test in 子节点联动 keep building the tree from cascading.
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeCheck(n); });
  on(TreeView2, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) { TreeView2_NodeCheck(n); });
  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
  on(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int, int) { MSFlexGrid1_Click(); });
  on(MSFlexGrid2, &QTableWidget::cellClicked, this, [this](int, int) { MSFlexGrid2_Click(); });
  for (int i = 0; i < 4; ++i)
    on(Command6[size_t(i)], &QPushButton::clicked, this, [this, i](bool) { Command6_Click(i); });
  // onClick is a plain callback and not a signal connected through on, so the guard is put around
  // it here.
  picPrint->onClick = [this] { runGuarded(windowName(), [this] { picPrint_Click(); }); };
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command8[0], &QPushButton::clicked, this, [this](bool) { Command8_Click(0); });
  on(Command8[1], &QPushButton::clicked, this, [this](bool) { Command8_Click(1); });
  on(List3, &QListWidget::itemSelectionChanged, this, [this] { List3_Click(); });
  on(Command19, &QPushButton::clicked, this, [this](bool) { Command19_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { Command14_Click(); });
  on(Command15, &QPushButton::clicked, this, [this](bool) { Command15_Click(); });
  on(Command17, &QPushButton::clicked, this, [this](bool) { Command17_Click(); });
  on(Command18, &QPushButton::clicked, this, [this](bool) { Command18_Click(); });
  // Hiding or showing the left panel gives the detail pane, shown or not,
  // the preview area's new left and width.
  const auto paneToPreview = [this] {
    // Hiding or showing the left pane merely marks the layout as outdated. It is activated at
    // once, since otherwise PicBOX would still report its old geometry below.
    if (QLayout* l = body()->layout()) l->activate();
    const QRect box = PicBOX->geometry();
    PicMX->setGeometry(box.x(), PicMX->y(), box.width(), PicMX->height());
  };
  // Widening places the grid, the payer line and the footer box again.
  on(Command29, &QPushButton::clicked, this, [this, left, paneToPreview](bool) {
    // Both toggles set the margins to 0; the next resize, handled in event, puts the right margin
    // back where the switches ask for one.
    middle_->setContentsMargins(0, 0, 0, 0);
    left->hide();
    paneToPreview();
    if (方式.明细按设计位置) 明细设计定位();
    else if (方式.加宽定明细位置) 明细定位();
    Command29->hide();
    Command29->setEnabled(false);
    Command28->show();
    Command28->setEnabled(true);
  });
  on(Command28, &QPushButton::clicked, this, [this, left, paneToPreview](bool) {
    middle_->setContentsMargins(0, 0, 0, 0);
    left->show();
    paneToPreview();
    Command28->hide();
    Command28->setEnabled(false);
    Command29->show();
    Command29->setEnabled(true);
  });
}

void frm付款通知单打印::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

// Watches the detail pane and the preview viewport for size changes. The event is passed on to the
// base class afterwards, so both widgets still handle it themselves.
bool frm付款通知单打印::eventFilter(QObject* watched, QEvent* e) {
  if (watched == PicMX && e->type() == QEvent::Resize && 方式.明细按设计位置) 明细栏定位();
  if (HScroll1 && watched == PicBOX->viewport() && e->type() == QEvent::Resize)
    runGuarded(windowName(), [this] { PicBOX_Resize(); });
  return ChildWindow::eventFilter(watched, e);
}

// Places the two bars along the right and bottom edges, each 5 mm short of the corner, and centres
// the sheet. 设置滚动条 then decides which bars are needed. All sizes are handled in millimetres and
// turned into pixels at the end.
void frm付款通知单打印::PicBOX_Resize() {
  if (!HScroll1) return;
  const double s = 预览页::每毫米像素();
  const QWidget* area = PicBOX->viewport();
  const double W = area->width() / s, H = area->height() / s;
  const int barV = VScroll1->sizeHint().width(), barH = HScroll1->sizeHint().height();
  VScroll1->setGeometry(area->width() - barV, 0, barV, std::max(0, int(std::lround((H - 5) * s))));
  HScroll1->setGeometry(0, area->height() - barH, std::max(0, int(std::lround((W - 5) * s))), barH);
  const double w = picPrint->宽毫米(), h = picPrint->高毫米();
  // A sheet 100 mm wide in an area of 180 mm gets its left edge at 40 mm. For a sheet larger than
  // the area the value is negative, which 设置滚动条 corrects to 0.
  picPrint->move(int(std::lround((W - w) / 2 * s)), int(std::lround((H - h) / 2 * s)));
  设置滚动条();
}

// Shows the bars for the sides on which the sheet does not fit and centres it on the others.
// Example: a sheet of 210 by 297 in an area of 214 by 200 needs the vertical bar; 214 - 7 = 207 is
// less than 210, so the horizontal bar comes too. The ranges are 0 to 104 and 0 to 3.
void frm付款通知单打印::设置滚动条() {
  if (!HScroll1) return;
  const double s = 预览页::每毫米像素();
  const QWidget* area = PicBOX->viewport();
  const double W = area->width() / s, H = area->height() / s;
  const double w = picPrint->宽毫米(), h = picPrint->高毫米();
  double left = (W - w) / 2, top = (H - h) / 2;
  bool horizontal = w > W, vertical = h > H;
  // A bar along one edge takes room from the other side: the sheet keeps its
  // place only where it still fits beside it.
  if (!horizontal && h > H && W - 7 < w) horizontal = true;
  if (!vertical && w > W && H - 8 < h) vertical = true;
  const auto range = [](QScrollBar* bar, double overhang) {
    // Without the block, setValue would run the valueChanged handlers and move the sheet; its
    // place is set once, at the end.
    QSignalBlocker block(bar);
    // The 7 mm on top of the overhang let the sheet scroll clear of the bar lying across its far
    // edge.
    bar->setRange(0, int(std::nearbyint(overhang + 7)));
    bar->setValue(0);
    bar->show();
    bar->raise();
  };
  if (horizontal) {
    left = 0;
    range(HScroll1, w - W);
  } else {
    HScroll1->hide();
  }
  if (vertical) {
    top = 0;
    range(VScroll1, h - H);
  } else {
    VScroll1->hide();
  }
  picPrint->move(int(std::lround(left * s)), int(std::lround(top * s)));
  // A bar on its own takes the full length of its edge, as no corner has to be kept free. With
  // both shown, the shorter lengths from PicBOX_Resize remain.
  if (horizontal && !vertical) HScroll1->resize(area->width(), HScroll1->height());
  if (vertical && !horizontal) VScroll1->resize(VScroll1->width(), area->height());
}

// The base class handles the event first, so the layouts are worked out on the new size. Errors of
// the activation are caught here and shown in a box, with their number when they have one: -1
// stands for none.
bool frm付款通知单打印::event(QEvent* e) {
  const bool r = ChildWindow::event(e);
  if (e->type() == QEvent::WindowActivate) {
    try {
      Form_Activate();
    } catch (...) {
      int number = -1;
      const QString text = currentExceptionText(&number);
      showError((number >= 0 ? QString::number(number) + "\n" : QString()) + "出现" + text + "错误");
    }
  }
  if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
    // The pane's limit and the strip's wrapping both depend on the window's width, so they are
    // checked again on each resize and when the window is shown.
    fitListPane();
    placeBottomStrip();
  }
  if (e->type() == QEvent::Resize && middle_) {
    auto* pane = findChild<QWidget*>("LeftPane");
    int left = middle_->contentsMargins().left();
    // With this switch a resize puts the preview back beside the column of the hidden pane: a pane
    // of 351 pixels gives a left margin of 351 plus the row's spacing.
    if (方式.缩放回左栏位 && pane && pane->isHidden()) left = pane->width() + middle_->spacing();
    // Restores the right margin that Command28 and Command29 set to 0. With neither switch set the
    // margins stay as they are.
    if (方式.缩放回左栏位 || 方式.预览区右距 > 0) middle_->setContentsMargins(left, 0, 方式.预览区右距, 0);
  }
  return r;
}

// Widens the left pane to the list's visible columns, within a lower limit of 351 pixels and an
// upper one of a third of the window. If 420 pixels are needed, a window of 1500 gives 420, one of
// 1200 gives 400, and one of 900 gives 351, since the lower limit wins. Two of the switches keep
// the pane's width fixed.
void frm付款通知单打印::fitListPane() {
  auto* pane = findChild<QWidget*>("LeftPane");
  if (!pane || !MSFlexGrid1 || 方式.列表宽按表头 || 方式.左栏定宽) return;
  int columns = 0;
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c)
    if (!MSFlexGrid1->isColumnHidden(c)) columns += MSFlexGrid1->columnWidth(c);
  const int frame = 2 * MSFlexGrid1->frameWidth() + MSFlexGrid1->verticalScrollBar()->sizeHint().width();
  // What the pane takes up beside the grid. It is measured on the current geometry, so the sum
  // uses at least 4 in case the layout has not been worked out yet.
  const int margins = pane->width() - MSFlexGrid1->width();
  const int want = std::max(kPaneWidth + 8, std::min(columns + frame + std::max(margins, 4), width() / 3));
  // Setting an unchanged width is skipped, so that a resize does not ask for another layout each
  // time.
  if (pane->width() != want) pane->setFixedWidth(want);
}

// Puts the strip's controls on one row, or on two when the window is narrower than their size
// hints together. It can be called at any time: it returns when the rows are not there or already
// stand as wanted.
void frm付款通知单打印::placeBottomStrip() {
  auto* rows = Picture2 ? qobject_cast<QVBoxLayout*>(Picture2->layout()) : nullptr;
  if (!rows || rows->count() < 2) return;
  auto* row1 = qobject_cast<QHBoxLayout*>(rows->itemAt(0)->layout());
  auto* row2 = qobject_cast<QHBoxLayout*>(rows->itemAt(1)->layout());
  if (!row1 || !row2) return;
  // The month, its tick and the list's buttons; then moving, printing and 退出.
  const std::vector<QWidget*> first = {Label1[15], Text5[0], Check2, Command4, Command10, Command2};
  std::vector<QWidget*> second(Command6.begin(), Command6.end());
  for (QWidget* w :
       {static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command7), static_cast<QWidget*>(Command16)})
    second.push_back(w);
  int oneRow = Command9->sizeHint().width() + 40;
  for (const std::vector<QWidget*>* ws : {&first, static_cast<const std::vector<QWidget*>*>(&second)})
    for (QWidget* w : *ws) oneRow += w->sizeHint().width() + row1->spacing();
  const bool wrap = width() > 0 && width() < oneRow;  // the strip spans the window
  // The second row has items exactly when the strip is wrapped, so comparing that with wrap shows
  // whether anything has to change. An empty first row means the strip has not been filled yet.
  if (row1->count() > 0 && wrap == (row2->count() > 0)) return;
  for (QHBoxLayout* row : {row1, row2})
    while (QLayoutItem* item = row->takeAt(0)) delete item;  // the widgets stay, their places go
  for (QWidget* w : first) row1->addWidget(w);
  QHBoxLayout* rest = wrap ? row2 : row1;
  if (wrap) row1->addStretch(1);
  for (QWidget* w : second) rest->addWidget(w);
  // The stretch before the last button pushes 退出 to the right edge.
  rest->addStretch(1);
  rest->addWidget(Command9);
}

// A printer object made without arguments stands for the system's default printer. It is asked on
// each activation, so a default changed in the meantime shows up.
void frm付款通知单打印::Form_Activate() {
  QPrinter printer;
  setPanelText(0, "默认打印机：" + printer.printerName());
}

// Sets the starting state and fills the office and format lists without choosing an entry. Since
// both start at -1, 筛选条件有效 makes the user choose before anything is read. An error ends the
// loading with a box, and what was filled before it stays.
void frm付款通知单打印::Form_Load() {
  if (方式.无控制框)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
      sub->setWindowFlags(sub->windowFlags() &
                          ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
  try {
    程序目录 = settings::dataDir();
    DTPicker1->setDate(Clock::today());
    Command7->setEnabled(false);
    Text5[0]->setText(Clock::today().toString("yyyyMM"));
    panes_->setCurrentWidget(Picture3);
    for (QPushButton* p : {Command10, Command2, Command3, Command16}) p->setEnabled(false);
    for (QPushButton* p : Command6) p->setEnabled(false);

    QElapsedTimer loading;
    loading.start();
    const Database& db = 数据库连接;
    {
      // Blocked while filling, so that adding the first entry and resetting the index do not count
      // as the user's choice.
      QSignalBlocker block(Combo2);
      Combo2->clear();
      for (const 管理处信息& o : 读取部门管理处(db, 当前部门编号, false)) Combo2->addItem(o.列表文本());
      Combo2->setCurrentIndex(-1);
    }
    {
      QSignalBlocker block(Combo1);
      Combo1->clear();
      if (方式.格式按部门) {
        // The entry's data is 1 for a format that lists its items by display name and 0 for one
        // that lists them by code; 按显示名() reads it back. The formats come from the department's
        // assignments here, and from the whole table in the other branch.
        for (const 部门格式& f : 部门格式列表(db, 当前部门编号, 专项审核权限))
          Combo1->addItem(f.类型名称, f.按显示名 != 0 ? 1 : 0);
      } else {
        Query q = db.query(方式.格式按表序 ? "SELECT 类型名称, 按显示名 FROM 通知单类型 ORDER BY ID"
                                           : "SELECT 类型名称, 按显示名 FROM 通知单类型 ORDER BY ID DESC, 类型名称");
        while (q.next()) Combo1->addItem(q.text("类型名称"), q.boolean("按显示名") ? 1 : 0);
      }
      Combo1->setCurrentIndex(-1);
    }
    QStringList scope;
    for (qint64 id : property::员工楼域(db, 当前工号)) scope << QString::number(id);
    // The employee's buildings as comma-separated IDs. 楼域列表 and 合同列表 pass them on, so both are
    // bound to the same scope.
    楼域范围列表 = scope.join(",");
    QElapsedTimer afterScope;
    afterScope.start();

    resetList();
    Label2->clear();
    Command29->show();
    Command29->setEnabled(true);
    Command28->hide();
    Command28->setEnabled(false);
    MSFlexGrid2->setFormatString(kMissingFormat);
    // One row is the heading alone; Command10_Click adds the customers.
    MSFlexGrid2->setRows(1);
    if (方式.缺失表头居中)
      for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
    MSFlexGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (方式.载入计时) {
      auto seconds = [](const QElapsedTimer& t) { return QString::number(float(t.elapsed() / 1000.0), 'g', 7); };
      setPanelText(2, seconds(loading));
      setPanelText(3, seconds(afterScope));
    }
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    // The number shown is 0 for an error that does not come from the database.
    MsgBox(QString("出现一个错误：(%1)%2")
               .arg(dynamic_cast<const DbError*>(&e) ? dynamic_cast<const DbError*>(&e)->number() : 0)
               .arg(dynamic_cast<const DbError*>(&e) ? dynamic_cast<const DbError*>(&e)->description()
                                                     : QString::fromUtf8(e.what())),
           vbOKOnly);
    setPanelText(0, "存在错误！");
  }
}

// An office entry begins with its code, followed by a blank, so the part before the first blank is
// the code. With no office chosen the result is empty, which the list functions take as nothing to
// read.
QString frm付款通知单打印::管理处代号() const {
  if (Combo2->currentIndex() < 0) return {};
  return Combo2->currentText().section(' ', 0, 0);
}

// Without a chosen format the answer is false, as for a format listed by code.
bool frm付款通知单打印::按显示名() const { return Combo1->currentIndex() >= 0 && Combo1->currentData().toInt() == 1; }

QStringList frm付款通知单打印::项目列表(QListWidget* list) const {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Empties the list down to its heading row and sets it up for the current mode. The order matters:
// the format string sets the columns up, so own widths and the hidden ID column have to follow it.
void frm付款通知单打印::resetList() {
  MSFlexGrid1->setRows(1);
  const QString& own = 租赁模式() ? 方式.租赁列表表头 : 方式.停车列表表头;
  MSFlexGrid1->setFormatString(!own.isEmpty() ? own : 租赁模式() ? kListFormat : kParkingFormat);
  if (方式.列表表头居中)
    for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  if (!方式.列表宽按表头) {
    // Widths that fill the pane (twips); the key column stays hidden.
    const std::vector<int> widths = 租赁模式() ? std::vector<int>{400, 1000, 1550, 1000, 1200}
                                               : std::vector<int>{400, 2650, 1000, 1200};
    // The lease widths add up to 5150 twips, about 343 pixels, the pane's basic width. The ID
    // column is not among them.
    for (size_t c = 0; c < widths.size(); ++c) MSFlexGrid1->setColWidth(int(c), widths[c]);
  }
  // A width of 0 hides the ID from view; 当前通知ID still reads it from the cell.
  MSFlexGrid1->setColWidth(MSFlexGrid1->Cols() - 1, 0);
  if (!方式.列表宽按表头) widenColumnsToText(*MSFlexGrid1);  // the headings whole
  fitListPane();
}

void frm付款通知单打印::clearTrees() {
  tree1_.clear();
  tree2_.clear();
}

// Changing the office drops everything read for the previous one, fills the building or garage
// list for the mode and loads the office's details that 绘制内容 hands to the printer.
void frm付款通知单打印::Combo2_Click() {
  clearTrees();
  resetList();
  picPrint->Cls();
  if (租赁模式()) 楼域列表();
  else 车库列表();
  // Emptied before the query, so that with no office, or one without a record, the notices do not
  // carry the previous office's address and bank account.
  区域名称.clear();
  办公地点.clear();
  联系电话.clear();
  收款单位.clear();
  收款银行.clear();
  收款账号.clear();
  const QString code = 管理处代号();
  if (code.isEmpty()) return;
  Query q = 数据库连接.query(
      "SELECT GYD_Name, GYD_DZ, GYD_TEL, 单位名称, 开户银行, 银行账号 FROM 设置管理处 WHERE GYD_DH = ?", {code});
  if (q.next()) {
    区域名称 = q.text("GYD_Name");
    办公地点 = q.text("GYD_DZ");
    联系电话 = q.text("GYD_TEL");
    收款单位 = q.text("单位名称");
    收款银行 = q.text("开户银行");
    收款账号 = q.text("银行账号");
  }
}

void frm付款通知单打印::楼域列表() {
  Combo3->clear();
  // No office chosen: the list stays empty and nothing is read.
  if (管理处代号().isEmpty()) return;
  for (const property::范围楼宇& b : property::范围内楼宇(数据库连接, 管理处代号(), 楼域范围列表))
    Combo3->addItem(b.地址);  // the address alone: the list keeps no L_ID
  Combo3->setCurrentIndex(-1);
}

void frm付款通知单打印::车库列表() {
  Combo4->clear();
  if (管理处代号().isEmpty()) return;
  const Dialect& d = 数据库连接.dialect();
  // Ordering by length first puts numeric codes in their natural order: 2 comes before 10, where
  // plain text order would reverse them.
  Query q = 数据库连接.query("SELECT 车库编号, 车库名 FROM 车库名 WHERE 管理处 = ? ORDER BY " + d.length("车库编号") +
                                 ", 车库编号",
                             {管理处代号()});
  while (q.next()) Combo4->addItem(q.text("车库编号") + " " + q.text("车库名"));
  // No garage is chosen after loading. An entry starts with the garage's code, which 通知单列表 cuts
  // off at the first blank.
  Combo4->setCurrentIndex(-1);
}

// Loads a format in order: layout elements, paper size, then the charge items. The lists and the
// sheet are emptied first, as they belong to the previous format. List1 is cleared too, so a
// format whose layout is missing leaves no items behind and a later filter reports that.
void frm付款通知单打印::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  clearTrees();
  resetList();
  picPrint->Cls();
  List1->clear();
  const QString name = Combo1->currentText();
  // Where the list does not enable the detail button itself, the format's name decides: it must
  // contain 能耗费.
  if (!方式.列表后预览 && !方式.明细随列表) Command7->setEnabled(name.contains("能耗费"));
  const Database& db = 数据库连接;
  // A step that fails ends the choice; what was loaded before it stays.
  try {
    // The layout comes from the database unless the switch demands files; when the database has
    // none for this name, the format's file in the program folder is read instead.
    if (方式.版面只用文件 || !读取数据库格式(db, name, 版面)) {
      const QString path = 布局文件(程序目录, name);
      // A name that would lead out of the program folder is treated like a missing file, so no
      // path outside it is opened.
      if (格式名称越出目录(name) || !QFileInfo::exists(path)) {
        MsgBox("未找到" + name + "Print.INI,请设置这个格式\n你不能打印单据", vbOKOnly, QString());
        Command3->setEnabled(false);
        return;
      }
      版面.元素.clear();
      读取布局文件值(path, 版面.元素);
      const QString paper = 纸张文件(程序目录, name);
      if (!QFileInfo::exists(paper)) {
        MsgBox("收费通知单纸张尺寸未设置\n将采用默认的100mm×100mm尺寸纸张", vbOKOnly, QString());
        // Writes the default size into the missing paper file, so the reading below takes the
        // usual path and the question does not come up again next time.
        if (!textfile::writeText(paper, "100,100\r\n")) throw 版面载入错误("路径/文件访问错误");
      }
      读取纸张文件(paper, 版面);
    }
    // A size the page cannot take is refused as the page would refuse it.
    const double most = QWIDGETSIZE_MAX / 预览页::每毫米像素();
    // Qt limits a widget's side to QWIDGETSIZE_MAX pixels, converted to millimetres above. Because
    // the conditions are stated positively and negated as a whole, a value that is not a number
    // fails as well: every comparison with it is false.
    if (!(版面.纸宽 >= 0 && 版面.纸宽 <= most && 版面.纸长 >= 0 && 版面.纸长 <= most))
      throw 版面载入错误("无效的属性值");
    // A new format starts at full size, so that picPrint_Click halves the sheet on the next click.
    预览比例 = 100;
    if (方式.格式选择显示比例) setPanelText(3, "100%");
    picPrint->设大小(版面.纸宽, 版面.纸长);
    PicBOX_Resize();
    Command3->setEnabled(true);
    const QStringList entries = 按显示名() ? 读取格式显示名称(db, name) : 读取格式项目条目(db, name);
    {
      // Refilling the item list is no click on it: the detail filter keeps
      // the items chosen before.
      const QSignalBlocker keep(List3);
      // The three lists show the same entries: List1 for contracts, List2 for parking, List3 for
      // the filter of the detail pane.
      for (QListWidget* l : {List1, List2, List3}) l->clear();
      for (QListWidget* l : {List1, List2, List3}) l->addItems(entries);
    }
    // Detail rows are read only where detail-line fields are drawn.
    if (按显示名() && 方式.画明细项目) 显示明细项目列表 = 读取显示明细项目(db, name);
  } catch (const 版面载入错误& e) {
    // Both handlers leave what was loaded before the failing step: an error while reading the
    // items, for instance, keeps the new layout and its paper size.
    MsgBox(e.description(), vbOKOnly | vbCritical, QString());
  } catch (const DbError& e) {
    MsgBox(e.description(), vbOKOnly | vbCritical, QString());
  }
}

// Switches between leases and parking. Captions and choices change here; the pane behind the tabs
// does not, as that is the work of TabStrip1_Click.
void frm付款通知单打印::Option1_Click(int index) {
  const bool parking = index == 1;
  TabStrip1->setTabText(1, parking ? "车主选择" : "租赁合同选择");
  Command4->setText(parking ? "车主筛选" : "合同筛选");
  Label3->setVisible(!parking);
  Combo3->setVisible(!parking);
  Label4->setVisible(parking);
  Combo4->setVisible(parking);
  if (parking) {
    if (方式.停车收起明细) PicMX->hide();
    Command7->setText("显示明细");
  }
  // Runs the office choice again, because it fills the building list or the garage list according
  // to the mode.
  Combo2_Click();
  clearTrees();
  resetList();
  picPrint->Cls();
}

void frm付款通知单打印::TabStrip1_Click() {
  if (TabStrip1->tabData(TabStrip1->currentIndex()).toString() == "T") panes_->setCurrentWidget(Picture3);
  else panes_->setCurrentWidget(租赁模式() ? Picture1 : Picture5);
}

// Reads the charge segments due in the month into 应打印标准数组, which generation uses later, and
// returns their contract numbers quoted and joined. Without charge items it says so and returns an
// empty text, with the array left empty.
QString frm付款通知单打印::应打印合同() {
  应打印标准数组.clear();
  // Records that a filter has asked for the due segments, even if none are found; Command2_Click
  // tells an empty result from one not read yet by it.
  应打印已读 = true;
  if (List1->count() == 0) {
    MsgBox(Combo1->currentText() + "未设置对应收费项目", vbOKOnly, QString());
    return {};
  }
  应打印标准数组 = notices::应打印合同(数据库连接, 管理处代号(), 项目筛选::从列表(按显示名(), 项目列表(List1)),
                                     Text5[0]->text());
  QStringList out;
  for (const auto& e : 应打印标准数组) out << "'" + e.合同编号 + "'";
  return out.join(",");
}

// Builds the contract tree: for each building in scope a node with two groups, contracts in force
// and ended ones. With 本月应打印客户 ticked it shows the contracts due in the month, and when there are
// none it reports that and leaves the tree empty.
void frm付款通知单打印::合同列表() {
  tree1_.clear();
  if (管理处代号().isEmpty()) return;
  if (List1->count() == 0) {
    MsgBox(Combo1->currentText() + "格式没有设置对应的收费项目", vbOKOnly, QString());
    return;
  }
  const QString P = Text5[0]->text();
  // The due segments are read by every filter, for the office, format and
  // month shown, so that generation never works from another filter's list;
  // where they follow the tick, a tree without it keeps the last ones read.
  const QString due = 方式.应打印只随勾选 && !Check2->isChecked() ? QString() : 应打印合同();
  QStringList dueContracts;
  if (Check2->isChecked()) {
    if (due.isEmpty()) {
      if (方式.无应打印客户简短提示) MsgBox(P + "没有要打印的客户", vbOKOnly, QString());
      else MsgBox(P + "没有要打印的客户！", vbInformation, "系统提示");
      return;
    }
    for (const auto& e : 应打印标准数组) dueContracts << e.合同编号;
  }
  const 项目筛选 items = 项目筛选::从列表(按显示名(), 项目列表(List1));
  const QString today = Clock::today().toString("yyyyMMdd");
  TreeView1->setUpdatesEnabled(false);
  for (const property::范围楼宇& b : property::范围内楼宇(数据库连接, 管理处代号(), 楼域范围列表)) {
    const QString L = QString::number(b.L_ID);
    QTreeWidgetItem* building = tree1_.add(nullptr, "L" + L, b.地址);
    // Setting an icon also emits itemChanged, here without busy_. It does no harm because the node
    // has no children yet; setting it after the contracts were added would pass the unticked state
    // on to them.
    building->setIcon(0, 合同树图片(1));
    QTreeWidgetItem* inForce = tree1_.add(building, "L" + L + " LX", "履行中合同");
    inForce->setIcon(0, 合同树图片(8));
    const auto contracts =
        读取待通知合同(数据库连接, b.L_ID, items, P, Check2->isChecked() ? &dueContracts : nullptr, 方式.树只看收款日期);
    for (const 待通知合同& c : contracts) {
      if (c.已中止) continue;
      QString text = c.合同编号 + " " + c.对方单位;
      // Dates written as yyyyMMdd compare as text in calendar order. The end date itself counts: a
      // contract that ends on 20240630 is marked on that day already.
      if (c.终止日期.isValid() && c.终止日期.toString("yyyyMMdd") <= today) text += " [已超期]";
      // The key joins the contract and the building, for example HA-12@7 for contract A-12 in
      // building 7, so a contract in two buildings gets two different keys. 勾选合同 takes the number
      // out again.
      tree1_.add(inForce, "H" + c.合同编号 + "@" + L, text, c.座落)->setIcon(0, 合同树图片(7));
    }
    QTreeWidgetItem* ended = tree1_.add(building, "Z" + L + " ZZ", "已中止合同");
    ended->setIcon(0, 合同树图片(13));
    // A second pass over the same result, so that the ended contracts follow their own group node
    // in nodes_ and the positions of the two groups do not mix.
    for (const 待通知合同& c : contracts)
      if (c.已中止)
        tree1_.add(ended, "H" + c.合同编号 + "@" + L, c.合同编号 + " " + c.对方单位, c.座落)->setIcon(0, 合同树图片(7));
    if (方式.合同树展开) {
      building->setExpanded(true);
      inForce->setExpanded(true);
      ended->setExpanded(true);
    }
  }
  TreeView1->setUpdatesEnabled(true);
  Command2->setEnabled(true);
}

// Builds the tree of garages and their parking registrations for the office, month and items. The
// items are checked before the tree is cleared, so a format without items leaves the old tree
// standing.
void frm付款通知单打印::车主列表() {
  if (List2->count() == 0) {
    MsgBox("格式没有设置对应的收费项目", vbOKOnly, QString());
    return;
  }
  const 项目筛选 items = 项目筛选::从列表(按显示名(), 项目列表(List2));
  QStringList quoted;
  // Each value becomes an SQL text literal; a single quote inside it is doubled, so a'b turns into
  // 'a''b'.
  for (const QString& v : items.值) quoted << "'" + QString(v).replace("'", "''") + "'";
  通知项目列表 = quoted.join(",");
  const auto rows = 读取待通知车位(数据库连接, 管理处代号(), items, Text5[0]->text(), 方式.树只看收款日期);
  tree2_.clear();
  QString garage;
  QTreeWidgetItem* g = nullptr;
  bool first = true;
  for (const 待通知车位& r : rows) {
    // A new garage node starts whenever the number differs from the row before, so the rows must
    // arrive grouped by garage. The flag first covers an empty number in the first row, which
    // would equal the initial empty text and leave g null.
    if (first || r.车库编号 != garage) {
      g = tree2_.add(nullptr, "K" + r.车库编号, r.车库名);
      g->setIcon(0, 车主树图片(3));
      g->setExpanded(方式.车主树展开);
      garage = r.车库编号;
      first = false;
    }
    // 停车生成 reads the owner's name back from this text, between the closing bracket and 牌照：. A
    // change to the wording has to be made in both places.
    tree2_
        .add(g, "W" + QString::number(r.登记ID), "[" + r.车位编号 + "] " + r.车主姓名 + " 牌照：" + r.牌照号,
             r.客户编号)
        ->setIcon(0, 车主树图片(4));
  }
}

// Checks month, office and format in that order and reports the first one that fails. For the last
// two a switch decides whether the focus moves to the control in question.
bool frm付款通知单打印::筛选条件有效() {
  if (!有效月份(Text5[0]->text())) {
    MsgBox("应收年月不正确！", vbInformation, "系统提示");
    Text5[0]->setFocus();
    return false;
  }
  if (Combo2->currentIndex() < 0) {
    MsgBox("请选择区域！", vbInformation, "系统提示");
    if (!方式.缺选不移焦点) Combo2->setFocus();
    return false;
  }
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择格式！", vbInformation, "系统提示");
    if (!方式.缺选不移焦点) Combo1->setFocus();
    return false;
  }
  return true;
}

// Reads the notices that exist already, then the contracts or owners that can be ticked, and
// enables the buttons that work on them.
void frm付款通知单打印::Command4_Click() {
  if (!筛选条件有效()) return;
  通知单列表();
  if (租赁模式()) {
    合同列表();
    // Three nodes are a single building with its two group nodes and no contract, so there is
    // nothing to generate.
    Command2->setEnabled(tree1_.count() != 3);
  } else {
    车主列表();
    Command2->setEnabled(tree2_.count() > 0);
  }
  // With no notice to show, the window moves on to the tab where contracts or owners are ticked.
  if (MSFlexGrid1->Rows() <= 1) TabStrip1->setCurrentIndex(1);
  Command10->setEnabled(true);
}

// Switching on ticks the contract nodes and leaves buildings and groups alone; switching off
// clears every node, including group nodes ticked by hand.
void frm付款通知单打印::Check3_Click() {
  const bool on = Check3->isChecked();
  for (int p = 1; p <= tree1_.count(); ++p) {
    QTreeWidgetItem* n = tree1_.node(p);
    if (!on) tree1_.tick(n, false);
    else if (通知树::key(n).startsWith('H')) tree1_.tick(n, true);
  }
}

void frm付款通知单打印::Command5_Click() {
  // The button's caption is the state: it names what the next click does, is read here and is
  // swapped at the end. Changing the caption text means changing both places.
  const bool all = Command5->text() == "选择全部车主";
  for (int p = 1; p <= tree2_.count(); ++p) {
    QTreeWidgetItem* n = tree2_.node(p);
    if (!all) tree2_.tick(n, false);
    else if (通知树::key(n).startsWith('W')) tree2_.tick(n, true);
  }
  Command5->setText(all ? "全部不选" : "选择全部车主");
}

// Both trees pass a user's tick on to the children; ticks set by code are stopped by busy_.
void frm付款通知单打印::TreeView1_NodeCheck(QTreeWidgetItem* n) { tree1_.子节点联动(n); }
void frm付款通知单打印::TreeView2_NodeCheck(QTreeWidgetItem* n) { tree2_.子节点联动(n); }

// Shows the address kept in the contract's tag. A click on a building or a group clears the line.
void frm付款通知单打印::TreeView1_NodeClick(QTreeWidgetItem* n) {
  Label2->clear();
  if (n && 通知树::key(n).startsWith('H')) Label2->setText("座落：" + 通知树::tag(n));
}

void frm付款通知单打印::showError(const QString& text) { MsgBox(text, vbOKOnly, QString()); }

// Checks the input, generates the notices for the ticked nodes and reads the list again. The wait
// pointer is set once and taken back on each way out, by 生成后刷新 on success and by 生成失败 otherwise; a
// new exit in between would have to do the same.
void frm付款通知单打印::Command2_Click() {
  if (方式.生成确认 && MsgBox("您确定要生成付款通知单吗？", vbYesNo | vbQuestion, "系统提示") != vbYes) return;
  const QString P = Text5[0]->text();
  if (!有效月份(P)) {
    MsgBox("年月非法！", vbInformation, "系统提示");
    return;
  }
  if (Combo2->currentIndex() < 0) {
    MsgBox("请确定区域！", vbInformation, "系统提示");
    return;
  }
  // List1 serves for parking as well, since Combo1_Click fills the item lists with the same
  // entries.
  const 项目筛选 items = 项目筛选::从列表(按显示名(), 项目列表(List1));
  if (items.值.isEmpty()) {
    MsgBox("“" + Combo1->currentText() + "”格式未设置对应收费项目！", vbInformation, "系统提示");
    return;
  }
  QStringList quoted;
  for (const QString& v : items.值) quoted << "'" + QString(v).replace("'", "''") + "'";
  通知项目列表 = quoted.join(",");

  setPanelText(2, "正在生成单据,请稍等...");
  if (方式.生成等待面板) {
    Picture7->move((body()->width() - Picture7->width()) / 2, (body()->height() - Picture7->height()) / 2);
    Picture7->show();
    Picture7->raise();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The run blocks the event loop, so the panel is painted at once; a normal update would wait
  // until the work is over.
  if (方式.生成等待面板) Picture7->repaint();
  const 通知格式 f{Combo1->currentText(), 方式.日历截止月, 方式.无月数不取, 方式.写通用格式};
  try {
    if (租赁模式()) {
      // The due segments as the last contract filter read them: a month
      // typed since then takes its window from the filter's segments.
      const QStringList contracts = 勾选合同();
      // Contracts are ticked but no filter has read their due segments, so the run ends with error
      // 9 before anything is generated. With nothing ticked the run goes on.
      if (方式.应打印未读报错 && !应打印已读 && !contracts.isEmpty()) {
        生成失败(9, "下标越界");
        return;
      }
      // One transaction for the run: every notice with its stamped rows, or none.
      生成租赁通知(数据库连接, contracts, 应打印标准数组, P, f);
      if (方式.进度经过全部节点) {
        // Every node was passed, ticked or not: the bar stands at the last.
        ProgressBar1->setValue(std::max(tree1_.count(), 1));
      } else {
        // The bar stands at the last contract node that was ticked.
        for (int p = tree1_.count(); p >= 1; --p) {
          QTreeWidgetItem* n = tree1_.node(p);
          if (通知树::key(n).startsWith('H') && 通知树::ticked(n)) {
            ProgressBar1->setValue(p);
            break;
          }
        }
      }
    } else {
      停车生成(Check1->isChecked());
    }
    // The refresh runs under the same trap: a list that cannot be read again
    // ends the run with its box and the pointer back.
    生成后刷新();
  } catch (const DbError& e) {
    // An error of the database is shown with its number and a description for the user; the
    // handler below takes every other standard exception.
    生成失败(e);
    return;
  } catch (const std::exception&) {  // an amount out of range, say: the same box, the pointer back
    int number = -1;
    const QString text = currentExceptionText(&number);
    生成失败(number, text);
    return;
  }
  if (方式.生成等待面板) {  // the bar stays over the status bar at 0
    ProgressBar1->setValue(0);
    Picture7->hide();
  }
  if (方式.生成确认) MsgBox("付款通知单生成完毕！", vbInformation, "系统提示");
}

// Collects the numbers of the ticked contracts in tree order and, on the way, sets up and shows
// the progress bar. Group nodes count towards the bar's range but yield no contract.
QStringList frm付款通知单打印::勾选合同() {
  const int count = tree1_.count();
  // A range from 0 to 0 would turn the bar into a moving busy indicator, so an empty tree still
  // counts as one step.
  ProgressBar1->setRange(0, std::max(count, 1));
  ProgressBar1->setValue(1);
  // Over the first panel, its left edge at the panel's and centred on the
  // bar; the panels keep their places.
  QStatusBar* bar = statusBar();
  const auto panels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  const int h = std::min(ProgressBar1->sizeHint().height(), bar->height());
  ProgressBar1->setGeometry(panels.isEmpty() ? 0 : panels.front()->geometry().left(), (bar->height() - h) / 2,
                            ProgressBar1->width(), h);
  ProgressBar1->show();
  ProgressBar1->raise();
  QStringList contracts;
  for (int p = 1; p <= count; ++p) {
    QTreeWidgetItem* n = tree1_.node(p);
    const QString key = 通知树::key(n);
    // Drops the leading H and what follows the @: HA-12@7 gives A-12.
    if (key.startsWith('H') && 通知树::ticked(n)) contracts << key.mid(1).section('@', 0, 0);
  }
  return contracts;
}

void frm付款通知单打印::生成失败(const DbError& e) {
  生成失败(QString::number(e.number()) + "\n出现" + 用户可读说明(e) + "错误");
}

void frm付款通知单打印::生成失败(int number, const QString& description) {
  // An error of the program has no number (-1): the box shows no meaningless one.
  生成失败((number >= 0 ? QString::number(number) + "\n" : QString()) + "出现" + description + "错误");
}

// The common end of a failed run. The pointer is restored before the box opens, so the user does
// not answer it with the wait pointer. Switches decide whether the panel and the bar stay and
// whether the list is read again after the box.
void frm付款通知单打印::生成失败(const QString& text) {
  QApplication::restoreOverrideCursor();
  if (!方式.失败留等待面板) Picture7->hide();
  if (方式.生成等待面板 && !方式.失败留进度条) ProgressBar1->hide();
  if (!方式.失败不刷新) setPanelText(2, "就绪");
  showError(text);
  if (!方式.失败不刷新) 通知单列表();
}

void frm付款通知单打印::生成后刷新() {
  setPanelText(2, "正在刷新列表......");
  通知单列表();
  // Restored after the list has been read: if reading throws, this line is skipped and 生成失败
  // restores the pointer instead, so it happens once in either case.
  QApplication::restoreOverrideCursor();
  setPanelText(2, "就绪");
}

// Bills the ticked parking registrations, one notice per group from 停车分组, and takes the billed
// ones off the tree. nodes and positions run in parallel: entry i of one belongs to entry i of the
// other, and the groups refer to registrations by that index.
void frm付款通知单打印::停车生成(bool 合并) {
  if (tree2_.count() == 0) return;
  std::vector<车位节点> nodes;
  std::vector<int> positions;  // tree position of each registration node
  for (int p = 1; p <= tree2_.count(); ++p) {
    QTreeWidgetItem* n = tree2_.node(p);
    const QString key = 通知树::key(n);
    if (!key.startsWith('W')) continue;
    const QString text = n->text(0);
    const qsizetype a = text.indexOf(']');
    const qsizetype b = text.indexOf("牌照：");
    // Cuts the owner out of the node's text: [B12] Owner 牌照：X1 gives Owner. Without the plate mark
    // the length is -1, which takes the rest of the text.
    const QString owner = text.mid(a + 1, b < 0 ? -1 : b - a - 1).trimmed();
    nodes.push_back({key.mid(1).toLongLong(), owner, 通知树::tag(n), 通知树::ticked(n)});
    positions.push_back(p);
  }
  const auto groups = 停车分组(nodes, 合并);
  // The items the generation took from the format list beside the contracts.
  const 项目筛选 items = 项目筛选::从列表(按显示名(), 项目列表(List1));
  std::vector<int> gone;
  const auto takeOff = [&] {
    // From the highest position down, since each removal moves the later nodes by one: with 3 and
    // 7, taking 3 first would turn 7 into 6. Duplicates are dropped, as a registration can be
    // noted both as billed and as standing above one.
    std::sort(gone.rbegin(), gone.rend());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    for (int p : gone) tree2_.remove(p);
  };
  try {
    // Each group is generated by its own call, and its nodes are noted after that call returns. A
    // failure at the third group thus leaves the first two noted for removal and the others in the
    // tree.
    for (const 停车通知组& g : groups) {
      生成停车通知(数据库连接, g, 管理处代号(), items, Text5[0]->text(),
                   {.名称 = Combo1->currentText(), .写通用格式 = 方式.写通用格式});
      for (int i : g.节点) gone.push_back(positions[size_t(i)]);
      // The payer's unticked registrations above the ticked one leave the
      // tree too, unbilled (they come back with the next filter).
      if (合并 && 方式.合并移除前面同户)
        for (int i = 0; i < g.节点.front(); ++i)
          if (nodes[size_t(i)].车主 == g.车主 && nodes[size_t(i)].客户编号 == g.客户编号)
            gone.push_back(positions[size_t(i)]);
    }
  } catch (...) {
    takeOff();  // the registrations billed before the failure are off the tree
    // Passed on to Command2_Click, which shows the error and restores the pointer.
    throw;
  }
  setPanelText(2, "正在保存数据......");
  takeOff();
}

void frm付款通知单打印::生成() { 停车生成(false); }
void frm付款通知单打印::合并生成() { 停车生成(true); }

// Reads the notices for the chosen building or garage and fills the list. Without such a choice it
// returns and leaves the list as it stands; with a choice but no notices the list is emptied down
// to its heading.
void frm付款通知单打印::通知单列表() {
  const bool lease = 租赁模式();
  std::vector<通知列表行> rows;
  if (lease) {
    if (Combo3->currentIndex() < 0) return;
    // A building's notices are those whose 座落 holds its address.
    rows = 读取租赁通知列表(数据库连接, 管理处代号(), Text5[0]->text(), Combo1->currentText(), Combo3->currentText(),
                            std::nullopt, 方式.列表只按格式);
  } else {
    if (Combo4->currentIndex() < 0) return;
    rows = 读取停车通知列表(数据库连接, 管理处代号(), Combo4->currentText().section(' ', 0, 0), Text5[0]->text());
  }
  // Entry 0 is an empty one for the heading row, so that a grid row's number is also its index
  // here; 绘制内容 relies on that.
  通知单行数组.assign(1, {});
  MSFlexGrid1->setUpdatesEnabled(false);
  resetList();
  for (size_t i = 0; i < rows.size(); ++i) {
    const 通知列表行& r = rows[i];
    QStringList cells{QString::number(i + 1), r.显示座落};
    // A notice without an amount shows an empty cell, not a zero.
    const QString amount = !r.本月应收 ? QString() : lease ? r.本月应收->toString2() : r.本月应收->toPlainString();
    if (lease) cells << r.客户姓名;
    cells << amount;
    // The ID goes last, into the hidden column; the cells before it have to match the headings of
    // the mode.
    cells << (r.生成日期.isValid() ? r.生成日期.toString("yyyy-MM-dd") : QString()) << QString::number(r.ID);
    MSFlexGrid1->AddItem(cells);
    通知单行数组.push_back(r.r);
  }
  if (!方式.列表宽按表头) widenColumnsToText(*MSFlexGrid1);  // addresses, names and amounts whole
  MSFlexGrid1->setUpdatesEnabled(true);
  if (lease) {  // the notices of one address stand under one 坐落 cell
    MSFlexGrid1->setMergeCells(FlexGrid::flexMergeRestrictColumns);
    MSFlexGrid1->setMergeCol(1, true);
  }
  fitListPane();
  if (!rows.empty()) {
    // Makes the first notice the current one, so that 当前通知ID and the buttons work without a click
    // in the list.
    MSFlexGrid1->setRow(1);
    setPanelText(1, QString("共有 %1 张单据,显示第 1 张").arg(rows.size()));
    for (QPushButton* p : Command6) p->setEnabled(true);
    if (方式.列表后预览 || 方式.明细随列表) Command7->setEnabled(true);
    if (方式.列表后预览) {
      picPrint->Cls();
      if (读取通知单数据()) ToPictrue();
    }
  }
}

// Asks for a format before a building or garage is listed. In the variant with a title the focus
// moves to the given control after the message; in the plain one it stays.
bool frm付款通知单打印::格式已选(QWidget* focus) {
  if (Combo1->currentIndex() >= 0) return true;
  if (!方式.无格式提示带标题) {
    MsgBox(方式.无格式提示, vbOKOnly, QString());
    return false;
  }
  MsgBox(方式.无格式提示, vbInformation, "系统提示");
  focus->setFocus();
  return false;
}

void frm付款通知单打印::Combo3_Click() {
  if (格式已选(Combo1)) 通知单列表();
}

void frm付款通知单打印::Combo4_Click() {
  if (格式已选(方式.车库提示回格式 ? static_cast<QWidget*>(Combo1) : Combo4)) 通知单列表();
}

// The ID of the list's current row, or empty when the list has no notice or the heading is
// current. Callers test for empty before turning it into a number.
QString frm付款通知单打印::当前通知ID() const {
  if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return {};
  return MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), MSFlexGrid1->Cols() - 1);
}

// Reads the current notice into 数据 and tells whether that worked. Errors are shown here as number
// and description, so the callers need no message of their own.
bool frm付款通知单打印::读取通知单数据() {
  数据.明细标志 = false;
  const QString id = 当前通知ID();
  if (id.isEmpty()) return false;
  try {
    // 读入通知单 builds a new value and the assignment comes last, so an error while reading leaves the
    // previous data in place, apart from the flag cleared above.
    数据 = 读入通知单(id.toLongLong());
    return true;
  } catch (...) {
    int number = 0;
    const QString text = currentExceptionText(&number);
    MsgBox(QString::number(number) + "|" + text, vbOKOnly, QString());
    return false;
  }
}

notices::通知单数据 frm付款通知单打印::读入通知单(qint64 id) const {
  const bool byName = 按显示名();
  notices::通知单数据 d = notices::读取通知单数据(数据库连接, id, byName, 显示明细项目列表, 读取方式());
  // With this switch the part that belongs to the other kind of format is taken over from the
  // notice read before: 应收 for a format by display name, 项目 and 明细 for one by code.
  if (方式.另一类数据保留) {
    if (byName) {
      d.应收 = 数据.应收;
    } else {
      d.项目 = 数据.项目;
      d.明细 = 数据.明细;
    }
  }
  return d;
}

// Translates the window's switches into those of the reading functions, which know nothing of the
// window.
通知单读取方式 frm付款通知单打印::读取方式() const {
  通知单读取方式 how;
  how.分单价 = 方式.汇总分单价;
  how.无明细项目取全部 = 方式.无明细项目取全部;
  how.期间只用至 = 方式.期间只用至;
  how.空代号留空 = 方式.空代号留空;
  how.无行留空组 = 方式.无行留空组;
  return how;
}

// Gathers what the drawing needs for the current row. The result points into 版面, 通知单行数组 and 数据
// instead of copying them, so it has to be used before any of these is changed or read again.
notices::通知单绘制内容 frm付款通知单打印::绘制内容() const {
  通知单绘制内容 c;
  c.元素 = &版面.元素;
  c.按显示名 = 按显示名();
  c.List1 = 项目列表(List1);
  const int r = MSFlexGrid1->Row();
  // A row outside the array, the heading included, sets no list record.
  if (r >= 1 && size_t(r) < 通知单行数组.size()) c.列表记录 = &通知单行数组[size_t(r)];
  if (!方式.条码无号码) c.通知单号码 = 当前通知ID();
  c.付款日期 = DTPicker1->date();
  c.区域名称 = 区域名称;
  c.办公地点 = 办公地点;
  c.联系电话 = 联系电话;
  c.收款单位 = 收款单位;
  c.收款银行 = 收款银行;
  c.收款账号 = 收款账号;
  c.数据 = &数据;
  c.图片目录 = 程序目录;
  c.画明细项目 = 方式.画明细项目;
  c.汇总分单价 = 方式.汇总分单价;
  c.物业明细横线 = 方式.物业明细横线;
  c.项目数值原样 = 方式.项目数值原样;
  c.错误中止 = 方式.绘制错误中止;
  // Where the variant has no payee fields, the values set above are emptied again, and likewise
  // the payment date becomes an invalid date.
  if (!方式.收款信息字段) {
    c.收款单位.clear();
    c.收款银行.clear();
    c.收款账号.clear();
  }
  if (!方式.付款日期) c.付款日期 = QDate();
  return c;
}

// Draws the current notice on the sheet, with BL 1 for the full-size sheet and 2 for the halved
// one. The caller has to clear the sheet and set its size first. On success 未画出 keeps what the
// drawing reports as left out.
void frm付款通知单打印::画预览(int BL) {
  预览画布& page = picPrint->画布();
  page.ScaleMode(ScaleUnit::Millimeters);
  try {
    const 绘制结果 r = PrintSource(page, BL, 绘制内容());
    未画出 = r.未画出;
  } catch (...) {
    // The sheet keeps the elements drawn before the one that failed.
    未画出.clear();
    picPrint->update();
    MsgBox(currentExceptionText(), vbOKOnly, QString());
    return;
  }
  picPrint->update();
}

void frm付款通知单打印::ToPictrue() { 画预览(1); }

// Brings a halved sheet back to the format's size; at any other scale nothing happens. It does not
// draw, so the caller does that afterwards.
void frm付款通知单打印::回到全尺寸() {
  if (预览比例 != 50) return;
  picPrint->设大小(版面.纸宽, 版面.纸长);
  预览比例 = 100;
  setPanelText(3, "100%");
  if (方式.回全尺寸调整预览区) 调整预览区();
}

// Shows the clicked notice. The sheet is cleared first, so it stays blank when there is nothing to
// draw.
void frm付款通知单打印::MSFlexGrid1_Click() {
  picPrint->Cls();
  if (MSFlexGrid1->Rows() <= 1) return;
  if (方式.列表点击回全尺寸) 回到全尺寸();
  Command16->setEnabled(true);
  setPanelText(1, QString("共有 %1 张单据,显示第 %2 张").arg(MSFlexGrid1->Rows() - 1).arg(MSFlexGrid1->Row()));
  // Emptied before reading: if the read fails, 数据 keeps its old content, and the previous notice's
  // total would otherwise let that notice be drawn for this row.
  数据.合计文本.clear();
  // A read that failed has said so and leaves the total empty.
  读取通知单数据();
  // A notice with a total of zero is not drawn; the user is told that the customer has nothing to
  // pay for the month.
  if (!Money::parseOrZero(数据.合计文本).isZero()) {
    ToPictrue();
  } else {
    MsgBox("所选客户本期【" + Text5[0]->text() + "】无缴费数据！", vbInformation, "系统提示");
  }
}

void frm付款通知单打印::Command6_Click(int index) {
  picPrint->Cls();
  回到全尺寸();
  const int rows = MSFlexGrid1->Rows();
  if (rows <= 1) return;
  const int n = rows - 1;
  int r = MSFlexGrid1->Row();
  // The target stays within 1 and n. With 5 notices, previous on row 1 stays on 1 and next on row
  // 5 stays on 5; next from the heading goes to row 1.
  r = index == 0 ? 1 : index == 1 ? (r < 2 ? 1 : r - 1) : index == 2 ? (r < n ? r + 1 : n) : n;
  MSFlexGrid1->setRow(r);
  setPanelText(1, QString("共有 %1 张单据,显示第 %2 张").arg(n).arg(r));
  if (读取通知单数据()) ToPictrue();
}

// Switches between full and half size and draws the data already read, without asking the
// database. A format of 210 by 297 mm is shown at 105 by 148.5.
void frm付款通知单打印::picPrint_Click() {
  picPrint->Cls();
  if (预览比例 == 100) {
    picPrint->设大小(版面.纸宽 / 2, 版面.纸长 / 2);
    预览比例 = 50;
    画预览(2);
    setPanelText(3, "50%");
  } else {
    picPrint->设大小(版面.纸宽, 版面.纸长);
    预览比例 = 100;
    画预览(1);
    setPanelText(3, "100%");
  }
  // The new size may need other bars or none, and the sheet has to be placed again.
  设置滚动条();
}

void frm付款通知单打印::Command3_Click() {
  if (MSFlexGrid1->Rows() <= 1) return;
  ToPrint();
}

// Prints the listed notices to a preview, a printer or a PDF file. One notice is one row of the
// list, and page numbers in the printer dialog are row numbers. The run moves the list's current
// row and leaves 数据 holding the last notice it read.
void frm付款通知单打印::ToPrint() {
  const int n = MSFlexGrid1->Rows() - 1;
  if (方式.打印页数上限 > 0 && n > 方式.打印页数上限) {
    MsgBox(QStringLiteral("溢出"), vbOKOnly, QString());
    return;
  }
  // Preview, a printer or a PDF file; the printer's dialog gives the range,
  // a PDF file and the preview take every notice of the list.
  const std::optional<PrintTarget> where =
      print_output::choose(this, "付款通知单打印", Combo1->currentText() + Text5[0]->text());
  if (!where) return;
  // device points at the shared printer or, for a file, at the one owned by pdf below. pdf is
  // declared outside the branches so that it lives until the run is over.
  QPrinter* device = &print_output::currentPrinter();
  std::unique_ptr<QPrinter> pdf;
  int from = 1, to = n;
  if (where->kind == PrintTarget::Printer) {
    QPrinter& printer = *device;
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setMinMax(1, n);
    // The dialog opens on all pages, whatever range the last run took.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, n);
    printer.setCollateCopies(true);
    if (print_output::runDialog(dialog) != QDialog::Accepted) return;
    if (printer.printRange() == QPrinter::PageRange) {
      // Keeps the typed range within the list: with 8 notices, pages 3 to 20 become 3 to 8, and a
      // start of 0 becomes 1.
      from = std::max(1, printer.fromPage());
      to = std::min(n, printer.toPage());
    }
  } else if (where->kind == PrintTarget::PdfFile) {
    pdf = print_output::pdfPrinter(where->pdfFile);
    // A PDF page takes the format's paper size; without a usable size the printer object keeps its
    // own.
    if (版面.纸宽 > 0 && 版面.纸长 > 0)
      pdf->setPageSize(QPageSize(QSizeF(版面.纸宽, 版面.纸长), QPageSize::Millimeter));
    device = pdf.get();
  }
  // The first notice of the range in the preview.
  if (方式.打印前预览首张) {
    if (方式.打印回到全尺寸) 回到全尺寸();
    picPrint->Cls();
    MSFlexGrid1->setRow(std::clamp(from, 1, n));
    // Two ways to deal with a first notice that cannot be read: here the run ends, while in the
    // other branch 读取通知单数据 shows its message and the run goes on.
    if (方式.打印错误只示描述) {
      // A first notice that cannot be read ends the run before any page, in
      // the run's own box.
      if (const QString id = 当前通知ID(); !id.isEmpty()) {
        try {
          数据 = 读入通知单(id.toLongLong());
        } catch (...) {
          MsgBox(currentExceptionText(), vbOKOnly, QString());
          return;
        }
        ToPictrue();
      }
    } else if (读取通知单数据()) {
      ToPictrue();
    }
  }

  打印结果 result;
  QString 错误描述;  // what ended the run, when a page could not be read
  int 错误号 = 0;
  // Draws the range on whatever canvas it is given, so the preview and the real devices share one
  // path. For each row the callback makes it current, reads the notice and returns the content,
  // whose pointers stay valid until the next row is read.
  auto drawRange = [&](Canvas& canvas) {
    result = 打印通知单(
        canvas, from, to,
        [&](int row) {
          try {
            MSFlexGrid1->setRow(row);
            const QString id = 当前通知ID();
            if (id.isEmpty()) throw std::runtime_error("通知单列表中没有这一行");
            数据 = 读入通知单(id.toLongLong());
          } catch (...) {
            // The text is kept here for the message at the end, before the exception goes on to
            // 打印通知单, whose result may word the problem differently.
            错误描述 = currentExceptionText(&错误号);
            throw;
          }
          return 绘制内容();
        },
        方式.打印线宽);
  };
  if (where->kind == PrintTarget::Preview) {
    auto dialog = createPrintPreview(device, drawRange, this);
    print_output::runDialog(*dialog);
    // The preview ends here; the abort and the closing message below belong to printer and file.
    return;
  }
  const auto run = [&] {
    PainterCanvas canvas(device);
    try {
      drawRange(canvas);
    } catch (...) {
      // Drops the unfinished document, then hands the error to the box below. This has to happen
      // while the canvas still exists.
      canvas.KillDoc();
      throw;
    }
  };
  // A printer that cannot start or a printing error: its description, with
  // an OK button only.
  try {
    run();
  } catch (...) {
    MsgBox(currentExceptionText(), vbOKOnly, QString());
    return;
  }
  // The run can also end early without an exception, reported through result. The switches choose
  // the text: number and description, the description alone, or the problem named by the result.
  if (!result.完成) {
    const QString text = 方式.打印读取错误带号码 ? QString::number(错误号) + "|" + 错误描述
                         : 方式.打印错误只示描述  ? 错误描述
                                                  : result.问题;
    MsgBox(text, vbOKOnly, QString());
  }
}

namespace {
// A paper size as the shortest text of its single-precision value.
QString 单精度文本(double mm) {
  // The shortest text that still reads back as the same float: 210 gives 210, and 99.1 stays 99.1
  // instead of showing the digits its binary value would add as a double. 32 characters hold any
  // float in this form.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, float(mm)).ptr;
  return QString::fromLatin1(text, int(end - text));
}
}  // namespace

// Compares the printer's printable area with the format's paper size and tells the user what to
// set when they differ. Neither size is changed.
void frm付款通知单打印::刷新() {
  picPrint->Cls();
  QPrinter& printer = print_output::currentPrinter();
  const QSizeF mm = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
  // Single-precision numbers, compared exactly.
  if (float(mm.width()) != float(版面.纸宽) || float(mm.height()) != float(版面.纸长)) {
    MsgBox(QString("打印机的纸张规格与通知单纸张设置规格不同\n请把打印机纸张设置为宽=%1mm 长=%2mm规格\n"
                   "(预览没有影响，你在打印时在打印对话框里进行设置)")
               .arg(单精度文本(版面.纸宽), 单精度文本(版面.纸长)),
           vbOKOnly, 程序名());
  }
  PicBOX->setEnabled(true);
}

// Deletes the current notice after a confirmation that names the customer, then reads the list
// again. If the deletion throws, the list and the sheet stay as they were.
void frm付款通知单打印::Command16_Click() {
  if (MSFlexGrid1->Rows() <= 1) return;
  const int r = std::max(1, MSFlexGrid1->Row());
  // The name stands in column 2 of the lease list and in column 1 of the parking list.
  const QString name = MSFlexGrid1->TextMatrix(r, 租赁模式() ? 2 : 1);
  if (MsgBox("确定要删除客户【" + name + "】的通知单吗？", vbYesNo | vbInformation, "提醒！") != vbYes) return;
  const QString id = MSFlexGrid1->TextMatrix(r, MSFlexGrid1->Cols() - 1);
  if (id.isEmpty()) return;
  删除通知(数据库连接, id.toLongLong());
  // The deleted notice no longer stands on the preview.
  picPrint->Cls();
  通知单列表();
}

// Lists the customers whose receivables for the month may not have been generated, in a panel over
// the window. It goes by the office, month and items on the screen and leaves the notices alone.
void frm付款通知单打印::Command10_Click() {
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setUpdatesEnabled(false);
  if (List1->count() == 0) {
    if (方式.缺项目简短提示) MsgBox(Combo1->currentText() + "格式未设置对应收费项目", vbOKOnly, QString());
    else MsgBox("【" + Combo1->currentText() + "】格式没有设置对应收费项目！", vbInformation, "系统提示");
    MSFlexGrid2->setUpdatesEnabled(true);
    return;
  }
  const auto rows =
      应收帐可能未生成(数据库连接, 管理处代号(), Text5[0]->text(), 按显示名(), 项目列表(List1), 方式.缺失按合同排序);
  for (size_t i = 0; i < rows.size(); ++i)
    MSFlexGrid2->AddItem({QString::number(i + 1), rows[i].合同编号, rows[i].客户编号, rows[i].客户名称, rows[i].类别,
                          rows[i].项目});
  MSFlexGrid2->setUpdatesEnabled(true);
  if (方式.设计尺寸面板) {
    // The panel's bottom edge meets the top of the bottom strip. The design size is 757 by 433
    // pixels; the other variant takes half the window's height, but at least 200 pixels, and
    // nearly its full width.
    Picture4->setGeometry(4, Picture2->y() - 6495 / 15, 11355 / 15, 6495 / 15);
  } else {
    const int h = std::max(200, body()->height() / 2);
    Picture4->setGeometry(4, Picture2->y() - h, body()->width() - 8, h);
  }
  Picture4->show();
  Picture4->raise();
}

// Stretches the selection from the first column to the last, so that a click marks the whole row.
void frm付款通知单打印::MSFlexGrid2_Click() {
  MSFlexGrid2->setCol(0);
  MSFlexGrid2->setColSel(MSFlexGrid2->Cols() - 1);
}

void frm付款通知单打印::Command12_Click() { Picture4->hide(); }
void frm付款通知单打印::Command9_Click() { closeWindow(); }

// ---- the layout file as text -------------------------------------------------

void frm付款通知单打印::Command11_Click() {
  // Right-aligned with the button, 15 twips under it.
  const QPoint at = Command11->mapTo(body(), QPoint(0, 0));
  // Placed before the visibility test, on each click, because the button may have moved with the
  // window since the editor was last open.
  PicTxt->move(at.x() + Command11->width() - PicTxt->width(), at.y() + Command11->height() + 1);
  if (PicTxt->isVisible()) {
    PicTxt->hide();
    return;
  }
  const WaitCursor wait;  // until the file is read or found missing
  const QString name = Combo1->currentText();
  const QString path = 布局文件(程序目录, name);
  // Without a format the editor opens the folder's own Print.INI, where there is one.
  const bool bare = name.isEmpty() && 方式.无格式编辑空名;
  // An empty name passes just where the switch allows it; any other name has to stay inside the
  // program folder. In both cases the file must exist, since the editor does not create one.
  if ((!bare && (name.isEmpty() || 格式名称越出目录(name))) || !QFileInfo::exists(path)) {
    MsgBox("未找到" + name + "Print.INI,请设置这个格式\n你无法修改格式文件", vbOKOnly, QString());
    return;
  }
  QString text;
  for (QString line : textfile::readLines(path)) {
    // The editor gets lines that end in a plain line feed, whatever ending the file uses.
    if (line.endsWith('\r')) line.chop(1);
    text += line + "\n";
  }
  Text4->setPlainText(text);
  PicTxt->show();
  PicTxt->raise();
}

// Saves the edited layout text (index 0) or closes the editor (index 1). Saving leaves the editor
// open and does not redraw the sheet; the new elements show with the next drawing.
void frm付款通知单打印::Command8_Click(int index) {
  if (index == 1) {
    PicTxt->hide();
    return;
  }
  const QString content = 编辑文本为文件(Text4->toPlainText());
  // An emptied editor is not written, so a layout file cannot be blanked this way.
  if (content.isEmpty()) return;
  const QString name = Combo1->currentText();
  const QString path = 布局文件(程序目录, name);
  std::vector<通知单元素信息> elements;
  if (方式.编辑保存先检查) {
    // The text is checked before it is written: a layout that does not read
    // back as whole elements is refused and the file stays as it was.
    try {
      // Parsed into a separate vector, so a faulty text changes neither the file nor the layout in
      // use.
      读取布局文本值(content, elements);
    } catch (const 版面载入错误& e) {
      MsgBox(e.description() + "\n格式文件未保存", vbOKOnly | vbCritical, QString());
      return;
    }
  }
  // A name that leads out of the program's folder is written nowhere.
  if (格式名称越出目录(name) || !textfile::writeText(path, content)) {
    MsgBox(name + "Print.INI 无法写入", vbOKOnly | vbCritical, QString());
    return;
  }
  if (方式.编辑保存先检查) {
    // Taken over after the file was written: if writing fails, the window keeps drawing with the
    // old layout.
    版面.元素 = elements;
    return;
  }
  // The file as written is read back: the elements before a line that
  // cannot be read stay, and the line's fault is shown.
  版面.元素.clear();
  try {
    读取布局文件值(path, 版面.元素);
  } catch (const 版面载入错误& e) {
    MsgBox(e.description(), vbOKOnly | vbCritical, QString());
  }
}

// ---- the detail pane --------------------------------------------------------

void frm付款通知单打印::Command7_Click() {
  if (方式.明细按钮无动作) return;
  if (方式.明细按设计位置) {
    // Over the preview area and the bottom strip; with the left panel (or
    // its tab strip) shown, as wide as the window less it, plus 20 twips.
    const QRect box = PicBOX->geometry();
    const QWidget* left =
        方式.明细宽按标签条 ? static_cast<QWidget*>(TabStrip1) : findChild<QWidget*>("LeftPane");
    // With a left pane of 351 pixels in a body of 1200 the detail pane is 1200 - 351 + 1 = 850
    // wide, as 20 twips round to 1 pixel. With the pane hidden it takes the preview area's width.
    const int width =
        left && left->isVisible() ? body()->width() - left->width() + int(std::lround(20 / 15.0)) : box.width();
    PicMX->setGeometry(box.x(), box.y(), width, box.height() + Picture2->height());
    PicMX->show();
    PicMX->raise();
    // The title spans the panel and is centred in it, so its width has to follow the panel's. The
    // grid and the footer are placed next, also from the panel's new size.
    Label9->setGeometry(PicMX->frameWidth(), Label9->y(), PicMX->width(), Label9->height());
    明细设计定位();
    显示明细清单();
    return;
  }
  // Over the preview area and the bottom strip beside the left panel.
  const QRect box = PicBOX->geometry();
  const int width = 方式.明细宽按标签条 && TabStrip1->isVisible()
                        ? body()->width() - TabStrip1->width() + int(std::lround(20 / 15.0))
                        : box.width();
  // bottom() is the last row inside the strip, hence the 1 added to get the height down to its
  // lower edge.
  PicMX->setGeometry(box.x(), box.y(), width, Picture2->geometry().bottom() - box.y() + 1);
  PicMX->show();
  PicMX->raise();
  if (方式.加宽定明细位置) 明细定位();
  显示明细清单();
}

// The detail grid 400 twips in from the panel's left edge and 800 narrower
// than the panel, the payer line and the footer box on its left, the footer
// 50 twips under the grid.
void frm付款通知单打印::明细定位() {
  // Child positions count from inside the panel's border, its width from
  // outside it.
  const int border = PicMX->width() - PicMX->contentsRect().width();
  // 400 twips round to 27 pixels and 800 to 53.
  const int in = int(std::lround(400 / 15.0)), narrower = int(std::lround(800 / 15.0));
  const QMargins outer = PicMX->layout()->contentsMargins();
  // The outer layout's margins and the border take room already, so they are deducted here. With a
  // border of 2 and margins of 9 this gives 18 on the left and 15 on the right; a panel of 600
  // then has a grid of 600 - 2 - 18 - 18 - 15 = 547, which is 53 less.
  明细内容->setContentsMargins(std::max(0, in - outer.left()), 0, std::max(0, narrower - in - border - outer.right()),
                               0);
  明细尾部间距->changeSize(0, int(std::lround(50 / 15.0)), QSizePolicy::Minimum, QSizePolicy::Fixed);
  // A spacer whose size was changed has no effect until its layout is invalidated; activating the
  // outer layout then applies both changes at once.
  明细内容->invalidate();
  if (QLayout* l = PicMX->layout()) l->activate();
}

// The grid 400 twips in from the panel's left edge, 800 narrower than the
// panel and as high as the panel less its top and 2,000 twips; the payer
// line and the footer box on its left, the footer 50 twips under it and as
// wide as the grid.
void frm付款通知单打印::明细设计定位() {
  const auto tw = [](int twips) { return int(std::lround(twips / 15.0)); };
  const int left = PicMX->frameWidth() + tw(400);
  // 800 twips are 53 pixels and 2000 are 133. A panel of 850 by 700 standing at y 40 gives a grid
  // 797 wide and 700 - 40 - 133 = 527 high. Panels too small for that give 0 instead of a negative
  // size.
  MSFlexGrid3->setGeometry(left, MSFlexGrid3->y(), std::max(0, PicMX->width() - tw(800)),
                           std::max(0, PicMX->height() - PicMX->y() - tw(2000)));
  Label8->move(left, Label8->y());
  // Reads the grid's new geometry, so it has to come after the grid is placed.
  Text1->setGeometry(left, MSFlexGrid3->y() + MSFlexGrid3->height() + tw(50), MSFlexGrid3->width(), Text1->height());
}

// The bar along the panel's bottom edge, as wide as the panel.
void frm付款通知单打印::明细栏定位() {
  const QRect in = PicMX->contentsRect();
  const int h = PicmxAction->height();
  // The 1 makes up for bottom() being the last row inside the panel, so the bar ends exactly on
  // the border's inner edge.
  PicmxAction->setGeometry(in.x(), in.bottom() + 1 - h, in.width(), h);
  PicmxAction->show();
}

// Fills the detail pane for the current notice: first the footer text stored for the format, then
// the headings, then the rows. Footer text typed but not saved is replaced by the stored one.
void frm付款通知单打印::显示明细清单() {
  Text1->clear();
  Text1->setPlainText(读取明细尾部(明细尾部文件(程序目录, Combo1->currentText())));
  // In this variant the grid keeps the rows shown before when no notice is current; otherwise it
  // is reduced to its headings.
  if (方式.明细无通知保留 && 当前通知ID().isEmpty()) return;
  MSFlexGrid3->setRows(1);
  MSFlexGrid3->setCols(1);
  MSFlexGrid3->setFormatString(租赁模式() ? 方式.租赁明细表头 : 方式.停车明细表头);
  MSFlexGrid3->setRowHeight(0, 460);
  for (int c = 0; c < MSFlexGrid3->Cols(); ++c) MSFlexGrid3->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  // The headings and the footer show before the rows are read: the
  // window's pending events are handled once.
  QApplication::processEvents();
  // Asked again here because the events just handled may have changed the list.
  if (当前通知ID().isEmpty()) return;
  填充明细清单();
}

// Reads the charge lines of the current notice into the grid. The caller must have made sure that
// there is a notice. The filter applies when Text2 has text and items were chosen in List3, so
// emptying Text2 lifts it.
void frm付款通知单打印::填充明细清单() {
  const bool lease = 租赁模式();
  // A grid still in the other mode's layout takes this mode's first.
  if (MSFlexGrid3->Cols() != (lease ? 14 : 5)) {
    // The number of columns tells the mode: 14 for leases and 5 for parking. The heading strings
    // in 方式 have to yield these counts, or the grid would be set up again on each fill.
    MSFlexGrid3->setRows(1);
    MSFlexGrid3->setFormatString(lease ? 方式.租赁明细表头 : 方式.停车明细表头);
    MSFlexGrid3->setRowHeight(0, 460);
  }
  // Text typed into the filter box without a choice in the list filters
  // nothing: every row is listed.
  const bool filter = !Text2->text().isEmpty() && !明细筛选项目列表.isEmpty();
  if (方式.明细筛选提示 && !Text2->text().isEmpty() && 明细筛选项目列表.isEmpty())
    setPanelText(2, "未在收费项目列表中选择项目，列出全部明细");
  const 明细清单 list = 读取明细清单(数据库连接, 当前通知ID().toLongLong(), lease, 按显示名(),
                                     filter ? 明细筛选项目列表 : QStringList(), 方式.明细联车位);
  MSFlexGrid3->setRedraw(false);
  MSFlexGrid3->setRows(1);
  const QFontMetrics fm(font());
  const int pad = lease ? 180 : 500;
  for (size_t i = 0; i < list.行.size(); ++i) {
    QStringList cells{QString::number(i + 1)};
    cells << list.行[i];
    const int r = MSFlexGrid3->AddItem(cells);
    for (int c = 0; c < MSFlexGrid3->Cols() && c < cells.size(); ++c) {
      // The text's width in pixels becomes twips, plus padding: 40 pixels in lease mode give 40 *
      // 15 + 180 = 780. Columns are widened where needed and not narrowed, so headings stay
      // readable.
      const int w = fm.horizontalAdvance(MSFlexGrid3->TextMatrix(r, c)) * 15 + pad;
      if (w > MSFlexGrid3->ColWidth(c)) MSFlexGrid3->setColWidth(c, w);
    }
  }
  if (list.有合计) {
    // The total row has a cell for every column, with the caption in column 1 and the sum in the
    // last one, whichever mode is shown.
    QStringList cells(MSFlexGrid3->Cols());
    cells[1] = "总计";
    cells.last() = list.合计;
    MSFlexGrid3->AddItem(cells);
  }
  MSFlexGrid3->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  // Equal neighbouring cells are joined in columns 1 and 2 alone; the setting is written for every
  // column so that nothing remains from the other mode.
  for (int c = 0; c < MSFlexGrid3->Cols(); ++c) MSFlexGrid3->setMergeCol(c, c == 1 || c == 2);
  MSFlexGrid3->setRedraw(true);
}

// Builds the filter anew from the selected entries. For a format by code the entry is split at its
// first blank: W01 水费 filters by W01 and shows 水费. By display name the whole entry serves for
// both. Text2 is just the display; the filter takes its values from 明细筛选项目列表.
void frm付款通知单打印::List3_Click() {
  Text2->clear();
  明细筛选项目列表.clear();
  QStringList names;
  for (int i = 0; i < List3->count(); ++i) {
    QListWidgetItem* it = List3->item(i);
    if (!it->isSelected()) continue;
    const QString entry = it->text();
    if (按显示名()) {
      明细筛选项目列表 << entry;
      names << entry;
    } else {
      明细筛选项目列表 << entry.section(' ', 0, 0);
      names << entry.section(' ', 1);
    }
  }
  Text2->setText(names.join(","));
}

void frm付款通知单打印::Command19_Click() {
  if (方式.筛选收起项目列表) List3->hide();
  // With no current notice the grid stays as it is, since 填充明细清单 needs an ID.
  if (当前通知ID().isEmpty()) return;
  填充明细清单();
}

// Prints the grid as it stands, filter included, with the pane's title and payer line. The last
// argument names the format's footer.
void frm付款通知单打印::Command13_Click() {
  const bool reminder = 方式.打印明细提醒;
  if (MsgBox("确定要打印明细清单吗？", vbYesNo | (reminder ? vbInformation : vbQuestion),
             reminder ? "提醒" : "系统提示") != vbYes)
    return;
  网格打印(*MSFlexGrid3, 1, Label9->text(), Label8->text(), false, 0, Combo1->currentText() + "明细清单尾部");
}

void frm付款通知单打印::Command14_Click() {
  // Without the switch a click does nothing, even where the button is enabled; without a format
  // there is no file name to save under.
  if (!方式.保存明细尾部 || Combo1->currentText().isEmpty()) return;
  if (!保存明细尾部(明细尾部文件(程序目录, Combo1->currentText()), Text1->toPlainText()))
    MsgBox(Combo1->currentText() + "明细清单尾部.INI 无法写入", vbOKOnly | vbExclamation, QString());
}

void frm付款通知单打印::Command15_Click() {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  // The list's current row; with no notice listed that is its heading row.
  const int r = MSFlexGrid1->Rows() > 1 ? std::max(1, MSFlexGrid1->Row()) : 0;
  // Column 2 holds the customer's name in lease mode. In parking mode the switch selects column 1,
  // the owner.
  const QString title = MSFlexGrid1->TextMatrix(r, !租赁模式() && 方式.明细标题取付款人 ? 1 : 2) + "明细清单";
  w->ConfigAllColumns(*MSFlexGrid3, "客户信息一览表", title);
  w->Tag.clear();
  windowRegistry().show(w, OpenHow::Modal);
}

void frm付款通知单打印::Command17_Click() { PicMX->hide(); }

// Opens or closes the item list. It lines up with the left edge of Text2 and stands above the
// button bar, and is raised because it belongs to the window's body and would otherwise lie behind
// the detail pane.
void frm付款通知单打印::Command18_Click() {
  if (List3->isVisible()) {
    List3->hide();
    return;
  }
  const QPoint at = Text2->mapTo(body(), QPoint(0, 0));
  const QPoint bar = PicmxAction->mapTo(body(), QPoint(0, 0));
  List3->move(at.x(), bar.y() - List3->height() + 6);  // 90 twips over the bar
  List3->show();
  List3->raise();
}
