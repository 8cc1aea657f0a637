#include "owners/owner_billing_window.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/print_output.h"
#include "common/session.h"
#include "notices/notice_preview.h"
#include "notices/notice_printer.h"
#include "property/office_building_tree.h"
#include "toolkit/print/painter_canvas.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace owners;

namespace {

const QColor k终止色(255, 192, 192);
const QColor k迁出字色(128, 64, 64);
const QColor k迁出底色(255, 255, 0);
constexpr int k键 = Qt::UserRole;      // "Y…" / "Z…"
constexpr int k面积 = Qt::UserRole + 1;  // a holding's area
constexpr int k序号 = Qt::UserRole + 2;  // the order a holding node was added in

QString codeOf(const QString& entry) {
  const qsizetype blank = entry.indexOf(' ');
  return blank < 0 ? entry : entry.left(blank);
}
void 提示(const QString& text) { MsgBox(text, vbOKOnly); }
// Twips and the screen's pixels (1440 twips to the inch).
double 缇(int pixels) { return pixels * 1440.0 / (预览页::每毫米像素() * 25.4); }
int 像素(double twips) { return int(std::lround(twips * 预览页::每毫米像素() * 25.4 / 1440.0)); }
// A box's text as typed: an empty box is the empty text, never NULL.
QString 原文(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// The trees' two pictures: 1 an owner (a person), 2 a holding (a house).
QIcon 节点图(int index) {
  static QIcon icons[2];
  QIcon& icon = icons[index == 1 ? 0 : 1];
  if (!icon.isNull()) return icon;
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  if (index == 1) {
    p.setBrush(QColor(40, 130, 60));
    p.drawEllipse(5, 1, 6, 6);
    p.drawRoundedRect(2, 8, 12, 7, 3, 3);
  } else {
    p.setBrush(QColor(70, 110, 170));
    p.drawPolygon(QPolygon({{1, 8}, {8, 1}, {15, 8}}));
    p.drawRect(3, 8, 10, 7);
  }
  p.end();
  icon = QIcon(pm);
  return icon;
}

QTreeWidgetItem* 业主节点(const QString& code, const QString& name, bool ended) {
  auto* n = new QTreeWidgetItem({code + " " + name});
  n->setIcon(0, 节点图(1));
  n->setData(0, k键, "Y" + code);
  n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
  n->setCheckState(0, Qt::Unchecked);
  if (ended) n->setBackground(0, k终止色);
  return n;
}

}  // namespace

frm业主应收管理::frm业主应收管理(QWidget* parent) : ChildWindow("frm业主应收管理", parent) {
  setCaption("业主应收管理");
  buildUi();
  resize(1200, 760);
}

void frm业主应收管理::buildUi() {
  QWidget* b = body();
  Label1.assign(12, nullptr);
  auto* root = new QVBoxLayout(b);
  root->setContentsMargins(4, 4, 4, 0);
  auto* top = new QHBoxLayout;
  Label1[0] = named<QLabel>(b, "Label1(0)", "项目关键字");
  Text13 = named<QLineEdit>(b, "Text13");
  Text13->setFixedWidth(120);
  Command27 = named<QPushButton>(b, "Command27", "定位");
  Combo1 = named<QComboBox>(b, "Combo1");
  Combo1->setMinimumWidth(260);
  Command5 = named<QPushButton>(b, "Command5", "退出");
  // 退出 stands right after the office list, where the window's resizing
  // leaves it.
  for (QWidget* w : std::initializer_list<QWidget*>{Label1[0], Text13, Command27, Combo1, Command5}) top->addWidget(w);
  top->addStretch(1);
  root->setSpacing(0);
  root->addLayout(top);
  root->addSpacing(4);
  TabStrip1 = named<QTabBar>(b, "TabStrip1");
  for (const char* t : {"应收管理", "通知单打印", "催缴单打印"}) TabStrip1->addTab(QString::fromUtf8(t));
  TabStrip1->setExpanding(false);
  root->addWidget(TabStrip1);
  // The two panels end 6 px (90 twips) short of the right edge and 9 px
  // (135 twips) above the status bar.
  面板 = new QStackedWidget(b);
  面板->setContentsMargins(0, 0, 2, 0);
  面板->addWidget(buildReceivables(面板));
  面板->addWidget(buildNotices(面板));
  root->addWidget(面板, 1);
  root->addSpacing(9);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "", "{日期}", "{时间}"});

  // A pick from the list loads the office, also the office already chosen.
  on(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(Check2, &QCheckBox::toggled, this, [this](bool) { Check2_Click(); });
  on(Check3, &QCheckBox::toggled, this, [this](bool) { Check3_Click(); });
  on(Check4, &QCheckBox::toggled, this, [this](bool) { Check4_Click(); });
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
    if (!正在勾选) TreeView1_NodeCheck(n);
  });
  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  // A pick, also of the entry already chosen, reloads the format's items.
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  on(检索生成按钮, &QAction::triggered, this, [this](bool) { 业主通知单生成(); });
  on(打印按钮, &QAction::triggered, this, [this](bool) { 通知单打印(); });
  on(Label5, &QToolButton::clicked, this, [this](bool) { 左栏->setCurrentWidget(Picture5); });
  on(Label2[0], &QToolButton::clicked, this, [this](bool) { 翻页(0); });
  on(Label3[0], &QToolButton::clicked, this, [this](bool) { 翻页(1); });
  on(Label3[1], &QToolButton::clicked, this, [this](bool) { 翻页(2); });
  on(Label2[1], &QToolButton::clicked, this, [this](bool) { 翻页(3); });
  定位器 =
      new property::管理处定位器(Text13, Command27,
                                 {[this] { return Combo1->count(); }, [this](int i) { return Combo1->itemText(i); },
                                  [this](int i) {
                                    Combo1->setCurrentIndex(i);
                                    Combo1_Click();
                                  }},
                                 "定位");
}

QFrame* frm业主应收管理::buildReceivables(QWidget* parent) {
  Picture1 = named<QFrame>(parent, "Picture1");
  // The owner tree ends 3 px (45 twips) above the items strip, the grid
  // 3 px short of the panel's right and bottom edges.
  auto* h = new QHBoxLayout(Picture1);
  h->setContentsMargins(2, 2, 3, 3);
  auto* left = new QVBoxLayout;
  left->setSpacing(3);
  auto* head = new QHBoxLayout;
  Label1[1] = named<QLabel>(Picture1, "Label1(1)", "业主列表");
  Check1 = named<QCheckBox>(Picture1, "Check1", "选择全部");
  head->addWidget(Label1[1]);
  head->addStretch(1);
  head->addWidget(Check1);
  left->addLayout(head);
  TreeView1 = named<QTreeWidget>(Picture1, "TreeView1");
  TreeView1->setHeaderHidden(true);
  left->addWidget(TreeView1, 1);
  Picture2 = named<QFrame>(Picture1, "Picture2");
  {
    auto* v = new QVBoxLayout(Picture2);
    v->setContentsMargins(0, 0, 0, 0);
    auto* hh = new QHBoxLayout;
    Label1[2] = named<QLabel>(Picture2, "Label1(2)", "收费项目");
    Check2 = named<QCheckBox>(Picture2, "Check2", "选择全部");
    hh->addWidget(Label1[2]);
    hh->addStretch(1);
    hh->addWidget(Check2);
    v->addLayout(hh);
    List1 = named<QListWidget>(Picture2, "List1");
    List1->setFixedHeight(140);
    v->addWidget(List1);
    auto* months = new QHBoxLayout;
    Label1[3] = named<QLabel>(Picture2, "Label1(3)", "收费年月范围  从");
    Text1[0] = named<QLineEdit>(Picture2, "Text1(0)");
    Label1[4] = named<QLabel>(Picture2, "Label1(4)", "至");
    Text1[1] = named<QLineEdit>(Picture2, "Text1(1)");
    for (QLineEdit* t : Text1) t->setFixedWidth(70);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1[3], Text1[0], Label1[4], Text1[1]}) months->addWidget(w);
    months->addStretch(1);
    v->addLayout(months);
    auto* buttons = new QHBoxLayout;
    Command1 = named<QPushButton>(Picture2, "Command1", "应收生成");
    Command2 = named<QPushButton>(Picture2, "Command2", "应收查看");
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    v->addLayout(buttons);
  }
  left->addWidget(Picture2);
  auto* leftBox = new QWidget(Picture1);
  leftBox->setLayout(left);
  leftBox->setFixedWidth(330);
  h->addWidget(leftBox);
  auto* right = new QVBoxLayout;
  Label1[5] = named<QLabel>(Picture1, "Label1(5)", "应收列表");
  right->addWidget(Label1[5]);
  MSFlexGrid1 = named<FlexGrid>(Picture1, "MSFlexGrid1");
  right->addWidget(MSFlexGrid1, 1);
  h->addLayout(right, 1);
  return Picture1;
}

QFrame* frm业主应收管理::buildNotices(QWidget* parent) {
  Picture3 = named<QFrame>(parent, "Picture3");
  // The left column and the preview end 3 px short of the panel's bottom,
  // the preview 3 px short of its right edge.
  auto* v = new QVBoxLayout(Picture3);
  v->setContentsMargins(2, 2, 3, 3);
  auto* bar = new QHBoxLayout;
  Toolbar1 = named<QToolBar>(Picture3, "Toolbar1");
  检索生成按钮 = Toolbar1->addAction("通知单检索及生成");
  打印按钮 = Toolbar1->addAction("通知单打印");
  bar->addWidget(Toolbar1);
  Label1[7] = named<QLabel>(Picture3, "Label1(7)", "选择通知单格式");
  Combo2 = named<QComboBox>(Picture3, "Combo2");
  Combo2->setMinimumWidth(180);
  bar->addWidget(Label1[7]);
  bar->addWidget(Combo2);
  bar->addSpacing(20);
  auto page = [&](const QString& name, const QString& text) {
    auto* t = named<QToolButton>(Picture3, name);
    t->setText(text);
    t->setAutoRaise(true);
    return t;
  };
  Label2[0] = page("Label2(0)", "第一份");
  Label3[0] = page("Label3(0)", "上一份");
  Label4 = named<QLabel>(Picture3, "Label4", "共 0 份第 0 份");
  Label3[1] = page("Label3(1)", "下一份");
  Label2[1] = page("Label2(1)", "最后");
  for (QWidget* w : std::initializer_list<QWidget*>{Label2[0], Label3[0], Label4, Label3[1], Label2[1]})
    bar->addWidget(w);
  bar->addStretch(1);
  v->addLayout(bar);

  auto* h = new QHBoxLayout;
  auto* leftBox = new QWidget(Picture3);
  leftBox->setFixedWidth(330);
  auto* left = new QVBoxLayout(leftBox);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(3);
  左栏 = new QStackedWidget(leftBox);
  Picture5 = named<QFrame>(左栏, "Picture5");
  {
    auto* pv = new QVBoxLayout(Picture5);
    pv->setContentsMargins(0, 0, 0, 0);
    auto* hh = new QHBoxLayout;
    Label1[6] = named<QLabel>(Picture5, "Label1(6)", "业主列表");
    Check3 = named<QCheckBox>(Picture5, "Check3", "选择全部");
    hh->addWidget(Label1[6]);
    hh->addStretch(1);
    hh->addWidget(Check3);
    pv->addLayout(hh);
    TreeView2 = named<QTreeWidget>(Picture5, "TreeView2");
    TreeView2->setHeaderHidden(true);
    pv->addWidget(TreeView2, 1);
  }
  Picture6 = named<QFrame>(左栏, "Picture6");
  {
    auto* pv = new QVBoxLayout(Picture6);
    pv->setContentsMargins(0, 0, 0, 0);
    auto* hh = new QHBoxLayout;
    Label1[11] = named<QLabel>(Picture6, "Label1(11)", "通知单列表");
    Label5 = named<QToolButton>(Picture6, "Label5");
    Label5->setText(" 隐藏 ");
    Label5->setAutoRaise(true);
    hh->addWidget(Label1[11]);
    hh->addStretch(1);
    hh->addWidget(Label5);
    pv->addLayout(hh);
    MSFlexGrid2 = named<FlexGrid>(Picture6, "MSFlexGrid2");
    pv->addWidget(MSFlexGrid2, 1);
  }
  左栏->addWidget(Picture5);
  左栏->addWidget(Picture6);
  left->addWidget(左栏, 1);
  Picture4 = named<QFrame>(leftBox, "Picture4");
  {
    auto* pv = new QVBoxLayout(Picture4);
    pv->setContentsMargins(0, 0, 0, 0);
    auto* hh = new QHBoxLayout;
    Label1[9] = named<QLabel>(Picture4, "Label1(9)", "收费项目");
    Check4 = named<QCheckBox>(Picture4, "Check4", "全选");
    hh->addWidget(Label1[9]);
    hh->addStretch(1);
    hh->addWidget(Check4);
    pv->addLayout(hh);
    List2 = named<QListWidget>(Picture4, "List2");
    List2->setFixedHeight(120);
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    pv->addWidget(List2);
    auto* mh = new QHBoxLayout;
    Label1[8] = named<QLabel>(Picture4, "Label1(8)", "收费年月");
    Text2 = named<QLineEdit>(Picture4, "Text2");
    Text2->setFixedWidth(70);
    Command3 = named<QPushButton>(Picture4, "Command3", "通知单检索");
    mh->addWidget(Label1[8]);
    mh->addWidget(Text2);
    mh->addStretch(1);
    mh->addWidget(Command3);
    pv->addLayout(mh);
  }
  left->addWidget(Picture4);
  h->addWidget(leftBox);
  PicBOX = named<QScrollArea>(Picture3, "PicBOX");
  PicBOX->setBackgroundRole(QPalette::Dark);
  PicBOX->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PicBOX->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QWidget* area = PicBOX->viewport();
  picPrint = named<通知单预览页>(area, "picPrint");
  picPrint->设大小(纸宽, 纸长);
  VScroll1 = new QScrollBar(Qt::Vertical, area);
  VScroll1->setObjectName("VScroll1");
  HScroll1 = new QScrollBar(Qt::Horizontal, area);
  HScroll1->setObjectName("HScroll1");
  VScroll1->hide();
  HScroll1->hide();
  // The bars move the page over the area.
  on(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { picPrint->move(像素(-v), picPrint->y()); });
  on(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { picPrint->move(picPrint->x(), 像素(-v)); });
  area->installEventFilter(this);
  h->addWidget(PicBOX, 1);
  v->addLayout(h, 1);
  return Picture3;
}

// ---- loading ----------------------------------------------------------------------

void frm业主应收管理::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

bool frm业主应收管理::event(QEvent* e) {
  const bool r = ChildWindow::event(e);
  if (e->type() == QEvent::WindowActivate) {
    // A failure (no printer to ask, say) is shown and the panel keeps its text.
    try {
      Form_Activate();
    } catch (...) {
      int number = -1;
      const QString text = currentExceptionText(&number);
      MsgBox((number > 0 ? QString::number(number) + "\n" : QString()) + "出现" + text + "错误", vbOKOnly);
    }
  }
  return r;
}

bool frm业主应收管理::eventFilter(QObject* watched, QEvent* e) {
  if (watched == PicBOX->viewport() && e->type() == QEvent::Resize) PicBOX_Resize();
  return ChildWindow::eventFilter(watched, e);
}

void frm业主应收管理::PicBOX_Resize() {
  const QWidget* area = PicBOX->viewport();
  const double SW = 缇(area->width()), SH = 缇(area->height());
  const double W = 缇(picPrint->width()), H = 缇(picPrint->height());
  VScroll1->setGeometry(area->width() - VScroll1->sizeHint().width(), 0, VScroll1->sizeHint().width(),
                        std::max(0, 像素(SH - 5)));
  HScroll1->setGeometry(0, area->height() - HScroll1->sizeHint().height(), std::max(0, 像素(SW - 5)),
                        HScroll1->sizeHint().height());
  picPrint->move(像素((SW - W) / 2), 像素((SH - H) / 2));
  预览区调整();
}

void frm业主应收管理::预览区调整() {
  const QWidget* area = PicBOX->viewport();
  const double SW = 缇(area->width()), SH = 缇(area->height());
  const double W = 缇(picPrint->width()), H = 缇(picPrint->height());
  double left = (SW - W) / 2, top = (SH - H) / 2;
  const auto show = [](QScrollBar* bar, double maximum) {
    QSignalBlocker block(bar);
    bar->setMinimum(0);
    bar->setValue(0);
    bar->setMaximum(int(std::clamp(std::round(maximum), -32768.0, 32767.0)));
    bar->show();
    bar->raise();
  };
  if (W > SW || (H > SH && SW - 7 < W)) {
    left = 0;
    show(HScroll1, W - SW + 7);
  } else {
    HScroll1->hide();
  }
  if (H > SH || (W > SW && SH - 8 < H)) {
    top = 0;
    show(VScroll1, H - SH + 7);
  } else {
    VScroll1->hide();
  }
  picPrint->move(像素(left), 像素(top));
  if (!HScroll1->isHidden() && VScroll1->isHidden()) HScroll1->resize(area->width(), HScroll1->height());
  if (!VScroll1->isHidden() && HScroll1->isHidden()) VScroll1->resize(VScroll1->width(), area->height());
}

void frm业主应收管理::Form_Activate() {
  QPrinter printer;
  setPanelText(6, "默认打印机：" + printer.printerName());
}

void frm业主应收管理::Form_Load() {
  // The window has no control box: 退出 closes it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->setWindowFlags(sub->windowFlags() &
                        ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
  setPanelText(1, 当前姓名);
  setPanelText(3, 当前部门名称);
  setPanelText(5, 当前岗位名称);
  Text13->clear();
  {
    QSignalBlocker block(Combo1);
    // Element k is item k; without an office the table keeps its one empty
    // element.
    管理处资料表.assign(1, {});
    Combo1->clear();
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) {
      Query q = 数据库连接.query("SELECT GYD_DZ, GYD_TEL FROM 设置管理处 WHERE GYD_DH = ?", {o.GYD_DH});
      const bool found = q.next();
      添加管理处({o.GYD_DH, o.Gyd_name, found ? q.text(0) : QString(), found ? q.text(1) : QString()});
    }
    if (!专项审核权限) 授权管理处加载();
    Combo1->setCurrentIndex(-1);
  }
  MSFlexGrid1->setFormatString(
      "序   |<业主                                  |<收费项目                    |<年月     |>收费标准|>面积      "
      "|>金额        |<说明                                   ||||");
  MSFlexGrid1->setRows(1);
  for (int c = 8; c < 12; ++c) MSFlexGrid1->setColWidth(c, 0);
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  MSFlexGrid2->setFormatString("序  |<业主                        |>合计金额    ||");
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setColWidth(3, 0);
  MSFlexGrid2->setColWidth(4, 0);
  List1->clear();
  for (const 收费项目信息& item : 收费项目数组) {
    auto* it = new QListWidgetItem(item.DH.trimmed() + " " + item.XM.trimmed(), List1);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  获取自定义打印格式();
  const QString month = Clock::today().toString("yyyyMM");
  Text1[0]->setText(month);
  Text1[1]->setText(month);
  Text2->setText(month);
  for (QPushButton* x : {Command1, Command2, Command3}) x->setEnabled(false);
  打印按钮->setEnabled(false);
  左栏->setCurrentWidget(Picture5);
  面板->setCurrentWidget(Picture1);
  TabStrip1->setCurrentIndex(0);
  markLoaded();
}

void frm业主应收管理::添加管理处(const 管理处资料& r) {
  Combo1->addItem(r.GYD_DH + " " + r.Gyd_name);
  const size_t k = size_t(Combo1->count() - 1);
  if (管理处资料表.size() <= k) 管理处资料表.resize(k + 1);
  管理处资料表[k] = r;
}

void frm业主应收管理::授权管理处加载() {
  读取授权管理处(数据库连接, 当前工号);
  // Not compared with the department's offices: one that is both is listed
  // twice.
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) 添加管理处({o.GYD_DH, o.Gyd_name, o.GYD_DZ, o.GYD_TEL});
  }
}

void frm业主应收管理::TabStrip1_Click() {
  // Both notice tabs show the notice panel.
  面板->setCurrentWidget(TabStrip1->currentIndex() == 0 ? static_cast<QWidget*>(Picture1) : Picture3);
}

// ---- owners and holdings ---------------------------------------------------------------

void frm业主应收管理::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  const QString office = codeOf(Combo1->currentText());
  // The owners in the order the database gives them.
  Query q = 数据库连接.query("SELECT 业主编号, 业主姓名, 终止 FROM 业主信息 WHERE 区域 = ?", {office});
  正在勾选 = true;
  TreeView1->hide();
  TreeView1->clear();
  TreeView2->clear();
  while (q.next()) {
    const QString code = q.text(0), name = q.text(1);
    const bool ended = q.boolean("终止");
    TreeView1->addTopLevelItem(业主节点(code, name, ended));
    TreeView2->addTopLevelItem(业主节点(code, name, ended));
  }
  TreeView1->show();
  正在勾选 = false;
  Command1->setEnabled(TreeView1->topLevelItemCount() > 0);
  Command2->setEnabled(true);
  面板->setCurrentWidget(Picture1);
  TabStrip1->setCurrentIndex(0);
  左栏->setCurrentWidget(Picture5);
  Command3->setEnabled(true);
  MSFlexGrid2->setRows(1);
  业主通知单表.assign(1, {});
  打印按钮->setEnabled(false);
  更新页码();
}

void frm业主应收管理::加载产业(QTreeWidgetItem* owner) {
  const QString code = owner->data(0, k键).toString().mid(1);
  const Dialect& d = 数据库连接.dialect();
  const QString dz = d.concat({"COALESCE(l.地址1, '')", "COALESCE(l.字1, '')", "COALESCE(l.地址2, '')",
                               "COALESCE(l.字2, '')", "COALESCE(l.地址3, '')", "COALESCE(l.字3, '')",
                               "COALESCE(l.地址4, '')", "COALESCE(l.字4, '')"});
  Query q = 数据库连接.query(
      QString("SELECT a.ZH_ID, %1 AS DZ, s.室, a.说明, c.面积 FROM 业主产业 c INNER JOIN 室表 s ON s.S_ID = c.S_ID "
              "INNER JOIN 楼表 l ON l.L_ID = s.L_ID INNER JOIN 业主表 a ON a.S_ID = c.S_ID AND a.业主编号 = c.业主编号 "
              "WHERE c.业主编号 = ? ORDER BY 2, %2, s.室")
          .arg(dz, d.length("s.室")),
      {code});
  正在勾选 = true;
  while (q.next()) {
    const bool out = q.text("说明") == "迁出";
    auto* n = new QTreeWidgetItem({q.text("DZ") + q.text("室") + (out ? " [已转入]" : "")});
    n->setIcon(0, 节点图(2));
    n->setData(0, k键, "Z" + q.text("ZH_ID"));
    n->setData(0, k面积, Money::fromVariant(q.value("面积")).toPlainString());
    n->setData(0, k序号, ++产业节点序号);
    n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
    n->setCheckState(0, Qt::Unchecked);
    if (out) {
      n->setForeground(0, k迁出字色);
      n->setBackground(0, k迁出底色);
    }
    owner->addChild(n);
  }
  正在勾选 = false;
  owner->setExpanded(true);
}

void frm业主应收管理::TreeView1_NodeClick(QTreeWidgetItem* node) {
  if (node && node->data(0, k键).toString().startsWith('Y') && node->childCount() == 0) 加载产业(node);
}

void frm业主应收管理::TreeView1_NodeCheck(QTreeWidgetItem* node) {
  if (!node || !node->data(0, k键).toString().startsWith('Y')) return;
  if (node->childCount() == 0) 加载产业(node);
  正在勾选 = true;
  for (int i = 0; i < node->childCount(); ++i) node->child(i)->setCheckState(0, node->checkState(0));
  正在勾选 = false;
}

void frm业主应收管理::设勾选(QTreeWidget* tree, QTreeWidgetItem* node, bool on) {
  Q_UNUSED(tree);
  node->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  for (int i = 0; i < node->childCount(); ++i) 设勾选(tree, node->child(i), on);
}

void frm业主应收管理::Check1_Click() {
  正在勾选 = true;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) 设勾选(TreeView1, TreeView1->topLevelItem(i), Check1->isChecked());
  正在勾选 = false;
}
void frm业主应收管理::Check3_Click() {
  for (int i = 0; i < TreeView2->topLevelItemCount(); ++i) 设勾选(TreeView2, TreeView2->topLevelItem(i), Check3->isChecked());
}
void frm业主应收管理::Check2_Click() {
  for (int i = 0; i < List1->count(); ++i) List1->item(i)->setCheckState(Check2->isChecked() ? Qt::Checked : Qt::Unchecked);
}
void frm业主应收管理::Check4_Click() {
  if (Check4->isChecked()) List2->selectAll();
  else List2->clearSelection();
}

QStringList frm业主应收管理::勾选业主(QTreeWidget* tree) const {
  QStringList out;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->checkState(0) == Qt::Checked) out << tree->topLevelItem(i)->data(0, k键).toString().mid(1);
  return out;
}

QStringList frm业主应收管理::选定项目() const {
  QStringList out;
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->checkState() == Qt::Checked) out << codeOf(List1->item(i)->text());
  return out;
}

QString frm业主应收管理::项目条目(const QString& code) const {
  for (int i = 0; i < List1->count(); ++i)
    if (codeOf(List1->item(i)->text()) == code) return List1->item(i)->text();
  return {};
}

QString frm业主应收管理::业主文本(const QTreeWidget* tree, const QString& code) const {
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->data(0, k键).toString() == "Y" + code) return tree->topLevelItem(i)->text(0);
  return code;
}

// ---- receivables ------------------------------------------------------------------------

void frm业主应收管理::Command1_Click() {
  MSFlexGrid1->setRows(1);
  const QString problem = 年月范围问题(Text1[0]->text(), Text1[1]->text());
  if (!problem.isEmpty()) return 提示(problem);
  // The ticked holdings in the order their nodes were added (an owner's
  // holdings come into the tree when it is first ticked or opened).
  std::vector<std::pair<qint64, 选定产业>> ticked;
  bool anyTicked = false;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* o = TreeView1->topLevelItem(i);
    anyTicked = anyTicked || o->checkState(0) == Qt::Checked;
    for (int k = 0; k < o->childCount(); ++k) {
      QTreeWidgetItem* z = o->child(k);
      if (z->checkState(0) != Qt::Checked) continue;
      anyTicked = true;
      ticked.push_back({z->data(0, k序号).toLongLong(),
                        {z->data(0, k键).toString().mid(1).toLongLong(), o->data(0, k键).toString().mid(1),
                         Money::parseOrZero(z->data(0, k面积).toString()), z->text(0) + "  " + o->text(0)}});
    }
  }
  if (!anyTicked) return 提示("请选择业主");
  std::stable_sort(ticked.begin(), ticked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<选定产业> holdings;
  for (auto& [order, h] : ticked) holdings.push_back(std::move(h));
  const QStringList items = 选定项目();
  if (items.isEmpty()) return 提示("请选择收费项目");
  const int a = 年月数(Text1[0]->text()), b = 年月数(Text1[1]->text());
  const int first = std::min(a, b), last = std::max(a, b);
  WaitCursor wait;
  应收生成结果 r;
  if (!runGuarded(windowName(), [&] {
        应收标准表 = 读取应收标准(数据库连接, holdings, items, first, last);
        r = 生成业主应收(数据库连接, 应收标准表, first, last);
      }))
    return;
  MSFlexGrid1->setUpdatesEnabled(false);
  // A per-area amount shows two decimals, a fixed one as the standard has it.
  for (const 应收生成行& row : r.行) {
    const int n = MSFlexGrid1->Rows();
    MSFlexGrid1->AddItem({QString::number(n), row.业主, 项目条目(row.DH), row.年月, row.JE.toPlainString(),
                          row.面积.toPlainString(),
                          row.说明.isEmpty() ? row.金额.toPlainString() : row.金额.toString2(), row.说明, row.业主编号,
                          row.DH, row.收费部门, QString::number(row.ZH_ID)});
  }
  MSFlexGrid1->setUpdatesEnabled(true);
}

void frm业主应收管理::Command2_Click() {
  // Any ticked node passes the check; the owners listed are the ticked owner
  // nodes (a holding's key names an account, not an owner).
  bool anyTicked = false;
  for (int i = 0; i < TreeView1->topLevelItemCount() && !anyTicked; ++i) {
    QTreeWidgetItem* o = TreeView1->topLevelItem(i);
    anyTicked = o->checkState(0) == Qt::Checked;
    for (int k = 0; k < o->childCount() && !anyTicked; ++k) anyTicked = o->child(k)->checkState(0) == Qt::Checked;
  }
  if (!anyTicked) return 提示("请选择业主");
  const QStringList owners = 勾选业主(TreeView1);
  const QStringList items = 选定项目();
  if (items.isEmpty()) return 提示("请选择收费项目");
  std::vector<业主应收行> rows;
  if (!runGuarded(windowName(), [&] { rows = 列出业主应收(数据库连接, owners, items, Text1[0]->text(), Text1[1]->text()); }))
    return;
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setUpdatesEnabled(false);
  for (const 业主应收行& r : rows) {
    const QString area = 数字文本(r.实耗数);
    MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), 业主文本(TreeView1, r.业主编号), 项目条目(r.ZJ_LX), r.ZJ_CNY,
                          数字文本(r.单价), area == "0" ? QString() : area, 数字文本(r.ZJ_JE), r.费用说明, {}, {}, {},
                          QString::number(r.ZJ_ID)});
  }
  MSFlexGrid1->setUpdatesEnabled(true);
}

void frm业主应收管理::应收生成(int NY, const QString& YZBH, const QString& YZMC) {
  差额结果 r;
  if (!runGuarded(windowName(), [&] { r = 生成差额应收(数据库连接, 应收标准表, 选定项目(), NY, YZBH); })) return;
  for (const 差额行& d : r.行)
    MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), YZMC, 项目条目(d.DH), d.年月, d.JE.toPlainString(),
                          d.面积.isZero() ? QString() : d.面积.toPlainString(), d.差额.toPlainString(), d.费用说明, {},
                          {}, {}, QString::number(d.ZJ_ID)});
}

// ---- formats ------------------------------------------------------------------------------

void frm业主应收管理::获取自定义打印格式() {
  QSignalBlocker block(Combo2);
  Combo2->clear();
  打印格式表 = 读取打印格式(数据库连接, 当前部门编号, 当前部门名称, windowName());
  // The entries carry no item data: the display-name flag stays 0.
  for (const 打印格式信息& f : 打印格式表) Combo2->addItem(f.格式名称, 0);
  if (打印格式表.empty()) 打印格式表.assign(1, {});  // element 0 is there with no format
  Combo2->setCurrentIndex(-1);
  if (Combo2->count() == 1) {
    Combo2->setCurrentIndex(0);
    Combo2_Click();
  }
}

bool frm业主应收管理::按显示名() const { return Combo2->currentIndex() >= 0 && Combo2->currentData().toInt() != 0; }

void frm业主应收管理::Combo2_Click() {
  const int k = Combo2->currentIndex();
  if (k < 0 || k >= int(打印格式表.size())) return;
  // The ID's value rounded, halves to even.
  读取格式详细(qint32(std::nearbyint(打印格式表[size_t(k)].ID.toDouble())));
}

void frm业主应收管理::读取格式详细(qint32 ID) {
  格式项目表.assign(1, {});
  runGuarded(windowName(), [&] {
    格式项目表 = 读取打印项(数据库连接, ID);
    // The notice format of the same name gives the items, the elements and the page.
    const QString name = Combo2->currentText();
    List2->clear();
    const QStringList entries =
        按显示名() ? notices::读取格式显示名称(数据库连接, name) : notices::读取格式项目条目(数据库连接, name);
    // The notice gathers every item of its format: the list shows them, it
    // offers no choice.
    List2->addItems(entries);
    通知单元素表 = notices::读取通知单布局(数据库连接, name);
    纸宽 = 210;
    纸长 = 297;
    Query q = 数据库连接.query("SELECT 纸宽, 纸长 FROM 通知单类型 WHERE 类型名称 = ?", {name});
    if (q.next()) {
      const double w = Money::fromVariant(q.value(0)).toDouble(), l = Money::fromVariant(q.value(1)).toDouble();
      if (w > 0 && l > 0) {
        纸宽 = w;
        纸长 = l;
      }
    }
    picPrint->设大小(纸宽, 纸长);
    picPrint->画布().设纸张({纸宽, 纸长});
    PicBOX_Resize();  // the page of the format's paper takes its place
  });
}

// ---- notices ------------------------------------------------------------------------------

void frm业主应收管理::列出通知单(const std::vector<业主通知单>& list) {
  MSFlexGrid2->setRows(1);
  业主通知单表.assign(1, {});
  for (const 业主通知单& n : list) {
    业主通知单表.push_back(n);
    MSFlexGrid2->AddItem({QString::number(MSFlexGrid2->Rows()),
                          n.业主编号 + " " + n.业主名称,
                          n.本月应收文本(),
                          {},
                          QString::number(n.ID)});
  }
  if (list.empty()) {
    打印按钮->setEnabled(false);
    picPrint->Cls();
  } else {
    打印按钮->setEnabled(true);
    MSFlexGrid2->setRow(1);
    MSFlexGrid2_Click();
  }
  左栏->setCurrentWidget(Picture6);
}

void frm业主应收管理::Command3_Click() {
  const QStringList owners = 勾选业主(TreeView2);
  if (owners.isEmpty()) return 提示("请选业主");
  std::vector<业主通知单> list;
  if (!runGuarded(windowName(),
                  [&] { list = 检索业主通知单(数据库连接, owners, 原文(Text2->text()), 原文(Combo2->currentText())); }))
    return;
  列出通知单(list);
}

void frm业主应收管理::业主通知单生成() {
  if (List2->count() == 0 || Combo2->currentIndex() < 0) return 提示("请选择通知单格式");
  QStringList entries;
  for (int i = 0; i < List2->count(); ++i) entries << List2->item(i)->text();
  QStringList codes;
  if (!runGuarded(windowName(), [&] { codes = 通知项目代号(数据库连接, entries, 按显示名()); })) return;
  if (codes.isEmpty()) return 提示("显示名称对应收费项目未设置，请先设置对应收费项目");
  const QStringList owners = 勾选业主(TreeView2);
  if (owners.isEmpty()) return 提示("请选业主");
  通知生成结果 r;
  {
    WaitCursor wait;
    if (!runGuarded(windowName(), [&] {
          r = 生成业主通知单(数据库连接, 当前部门编号, 原文(Text2->text()), codes, owners, Combo2->currentText());
        }))
      return;
  }
  for (业主通知单& n : r.通知单) {
    const QString text = 业主文本(TreeView2, n.业主编号);
    const qsizetype blank = text.indexOf(' ');
    n.业主名称 = blank < 0 ? text : text.mid(blank + 1);
  }
  列出通知单(r.通知单);
}

void frm业主应收管理::MSFlexGrid2_Click() {
  picPrint->Cls();
  if (MSFlexGrid2->Rows() <= 1) return;
  通知单数据读取();
  // The layout elements are placed in millimetres, the page's unit.
  picPrint->画布().ScaleMode(ScaleUnit::Millimeters);
  const QString problem = PrintSource(picPrint->画布(), 1);
  if (!problem.isEmpty()) MsgBox(problem, vbOKOnly);
  picPrint->update();
}

void frm业主应收管理::通知单数据读取() {
  if (MSFlexGrid2->Rows() <= 1) return;
  // A failed gathering is reported, and the lines gathered before are kept.
  // Without a chosen format there is no flag to say how the lines are read.
  if (Combo2->currentIndex() < 0) {
    MsgBox("381|无效的属性数组索引", vbOKOnly);
    return;
  }
  try {
    // The notice is the one named in the last column of the current row.
    const QString cell = MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), MSFlexGrid2->Cols() - 1).trimmed();
    bool ok = false;
    const qint64 ID = cell.toLongLong(&ok);
    if (!ok) throw std::runtime_error("类型不匹配");
    通知单数据 = 读取业主通知数据(数据库连接, ID, 按显示名());
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1|%2", number, text), vbOKOnly);
  }
}

QString frm业主应收管理::PrintSource(Canvas& Source, int BL) {
  const int row = MSFlexGrid2->Row();
  const int office = 当前管理处();
  业主通知绘制内容 c;
  c.元素 = &通知单元素表;
  c.通知单 = row >= 1 && row < int(业主通知单表.size()) ? &业主通知单表[size_t(row)] : nullptr;
  c.管理处 = office >= 0 && office < int(管理处资料表.size()) ? &管理处资料表[size_t(office)] : nullptr;
  c.数据 = &通知单数据;
  if (Combo2->currentIndex() >= 0) c.按显示名 = 按显示名();
  else c.按显示名.reset();
  return owners::PrintSource(Source, BL, c);
}

void frm业主应收管理::通知单打印() {
  const int row = MSFlexGrid2->Row();
  if (MSFlexGrid2->Rows() <= 1 || row < 1) return;
  QPrinter& printer = print_output::currentPrinter();
  printer.setPageSize(QPageSize(QSizeF(纸宽, 纸长), QPageSize::Millimeter));
  const std::optional<PrintTarget> where = print_output::choose(this, "业主通知单", "业主通知单");
  if (!where) return;
  if (where->kind == PrintTarget::Preview) {
    auto dialog = createPrintPreview(
        &printer,
        [this](Canvas& c) {
          c.ScaleMode(ScaleUnit::Millimeters);
          PrintSource(c, 1);
        },
        this);
    print_output::runDialog(*dialog);
    return;
  }
  std::unique_ptr<QPrinter> pdf;
  QPrinter* device = &printer;
  if (where->kind == PrintTarget::PdfFile) {
    pdf = print_output::pdfPrinter(where->pdfFile);
    device = pdf.get();
  } else {
    QPrintDialog dialog(&printer, this);
    if (print_output::runDialog(dialog) != QDialog::Accepted) return;
  }
  runGuarded(windowName(), [&] {
    PainterCanvas canvas(device);
    canvas.ScaleMode(ScaleUnit::Millimeters);
    const QString problem = PrintSource(canvas, 1);
    if (!problem.isEmpty()) {
      canvas.KillDoc();
      MsgBox(problem, vbOKOnly);
      return;
    }
    canvas.EndDoc();
  });
}

void frm业主应收管理::翻页(int which) {
  const int n = MSFlexGrid2->Rows() - 1;
  if (n < 1) return;
  int row = std::clamp(MSFlexGrid2->Row(), 1, n);
  switch (which) {
    case 0: row = 1; break;
    case 1: row = std::max(1, row - 1); break;
    case 2: row = std::min(n, row + 1); break;
    default: row = n; break;
  }
  MSFlexGrid2->setRow(row);
  MSFlexGrid2_Click();
  // Only the page labels count the notices: a search or a generation leaves
  // the count as it stood.
  更新页码();
}

void frm业主应收管理::更新页码() {
  const int n = MSFlexGrid2->Rows() - 1;
  const int k = n < 1 ? 0 : std::clamp(MSFlexGrid2->Row(), 1, n);
  Label4->setText(QString("共 %1 份第 %2 份").arg(n).arg(k));
}
