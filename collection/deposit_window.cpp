#include "collection/deposit_window.h"

#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QFile>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "collection/deposit.h"
#include "collection/deposit_layout.h"
#include "collection/deposit_receipt_books.h"
#include "collection/receipt_lines.h"
#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/office_locator.h"
#include "common/payment_methods.h"
#include "property/property_common.h"
#include "toolkit/settings/settings.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

namespace {

const QString kTitle = QStringLiteral("系统提示");
const QColor kMatch(255, 229, 153);
const QColor kFound(217, 233, 253);
constexpr int kKeyRole = Qt::UserRole;

QString 首段(const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  return blank < 0 ? text : text.left(blank);
}

QString 值文本(const Query& q, const QString& field) {
  if (q.isNull(field)) return {};
  const QVariant v = q.value(field);
  if (field == "起租日期" || field == "终止日期") {
    const QDate d = q.date(field);
    return d.isValid() ? d.toString("yyyy-MM-dd") : v.toString();
  }
  if (field == "面积" || field == "合同金额") return q.money(field).toPlainString();
  return v.toString();
}

}  // namespace

frm押金处理::frm押金处理() : ChildWindow("frm押金处理") {
  setCaption("押金处理");
  buildLayout();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  onComboClick(Combo3, this, [this] { Combo3_Click(); });
  onNodeClick(TreeView4, this, [this](QTreeWidgetItem* n) { TreeView4_NodeClick(n); });
  on(Command21, &QPushButton::clicked, this, [this](bool) { Command21_Click(); });
  on(Command27, &QPushButton::clicked, this, [this](bool) { Command27_Click(); });
  on(Command17, &QPushButton::clicked, this, [this](bool) { Command17_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command18, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Check6, &QCheckBox::toggled, this, [this](bool) { Check6_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  MSFlexGrid1->setSpaceTicks(1);
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command16, &QPushButton::clicked, this, [this](bool) { Command16_Click(); });
  // Every pick of a book, also of the one already chosen, reads its numbers.
  on(Combo5, &QComboBox::activated, this, [this](int) { Combo5_Click(); });
  Text4->installEventFilter(this);
}

namespace {

// The window's design, in twips.
constexpr int kLeft = 15, kTop = 30;    // the tree and the top row
constexpr int kRowLeft = 60;            // the first control of the top row
constexpr int kText4Width = 1200;       // the office keyword box
constexpr int kFrame10Width = 9000;     // the contract, deposit and collection column
constexpr int kFrame5Height = 3000;     // the receipt panel
constexpr int kGap = 60;                // between the controls of a row
constexpr int kInnerLeft = 60;          // the grids' left inside their frames

}  // namespace

void frm押金处理::buildLayout() {
  QWidget* b = body();
  // The top row: the office locator and the office list; the tree below it
  // with its search bar.
  Label6_0 = named<QLabel>(b, "Label6(0)", "项目关键字");
  Text4 = named<QLineEdit>(b, "Text4");
  Text4->setMaxLength(50);
  Command27 = named<QPushButton>(b, "Command27", "定位");
  Combo3 = named<QComboBox>(b, "Combo3");
  TreeView4 = named<QTreeWidget>(b, "TreeView4");
  TreeView4->setHeaderHidden(true);
  Picture4 = named<QWidget>(b, "Picture4");
  Label定位 = new QLabel("定位", Picture4);
  Combo9 = named<QComboBox>(Picture4, "Combo9");
  Combo9->addItem("按客户名称");
  Label值 = new QLabel("值", Picture4);
  Text13 = named<QLineEdit>(Picture4, "Text13");
  Text13->setMaxLength(100);
  Command21 = named<QPushButton>(Picture4, "Command21", "查询");

  // The contract: its boxes in two columns.
  Frame10 = named<QGroupBox>(b, "Frame10", "合同信息");
  auto* g = new QGridLayout(Frame10);
  const std::vector<std::pair<int, QString>> boxes = {{12, "座    落"}, {11, "客户名称"}, {10, "合同编号"},
                                                      {0, "租赁面积"},  {1, "合同金额"},  {2, "承租期 从"},
                                                      {3, "至"},        {4, "原对应合同编号"}};
  for (size_t i = 0; i < boxes.size(); ++i) {
    auto* e = withName(new QLineEdit, QString("Text2(%1)").arg(boxes[i].first));
    e->setReadOnly(true);
    Text2[boxes[i].first] = e;
    const int row = int(i) / 2, col = (int(i) % 2) * 2;
    g->addWidget(new QLabel(boxes[i].second), row, col);
    g->addWidget(e, row, col + 1);
  }

  Frame3 = named<QGroupBox>(b, "Frame3", "押金列表");
  MSFlexGrid1 = named<FlexGrid>(Frame3, "MSFlexGrid1");
  勾选.建立(this);
  MSFlexGrid1->setFormatString(
      "<序|<收|<项目               |<应收年月|>应收金额|<对应科目       |拆分|备注                                        ||");
  Command20 = named<QPushButton>(Frame3, "Command20", "收款情况查询");

  // The status and refund panels, over the deposit list and the frames
  // below it when they are shown.
  建立收款情况面板();
  建立退款面板();

  // The receipt panel, shown over the lower part of the deposit list.
  Frame5 = named<QGroupBox>(b, "Frame5", "票据");
  auto* f5 = new QGridLayout(Frame5);
  MSFlexGrid2 = withName(new FlexGrid, "MSFlexGrid2");
  MSFlexGrid2->setFormatString("<项  目               |<摘  要                |^单位|>数量|>单价|>金额||<对应科目|");
  f5->addWidget(MSFlexGrid2, 0, 0, 1, 6);
  Combo7 = withName(new QComboBox, "Combo7");
  Combo6 = withName(new QComboBox, "Combo6");
  Text1[1] = withName(new QLineEdit("0.00"), "Text1(1)");
  Text1[1]->setReadOnly(true);
  f5->addWidget(new QLabel("收款人"), 1, 0);
  f5->addWidget(Combo7, 1, 1);
  f5->addWidget(new QLabel("开票人"), 1, 2);
  f5->addWidget(Combo6, 1, 3);
  f5->addWidget(new QLabel("票据合计金额"), 1, 4);
  f5->addWidget(Text1[1], 1, 5);
  f5->setRowStretch(0, 1);
  Frame5->hide();

  Frame4 = named<QGroupBox>(b, "Frame4", "收费处理");
  auto* f4rows = new QVBoxLayout(Frame4);
  auto* f4 = new QHBoxLayout;
  auto* f4b = new QHBoxLayout;
  // Three rows: the collection's values, the receipt, and the buttons.
  auto* f4c = new QHBoxLayout;
  f4rows->addLayout(f4);
  f4rows->addLayout(f4b);
  f4rows->addLayout(f4c);
  Combo1 = withName(new QComboBox, "Combo1");
  DTPicker1 = withName(new QDateEdit, "DTPicker1");
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  DTPicker1->setCalendarPopup(true);
  Text1[0] = withName(new QLineEdit("0.00"), "Text1(0)");
  Text1[0]->setReadOnly(true);
  Text1[0]->setAlignment(Qt::AlignRight);
  Text1[0]->setMinimumWidth(QFontMetrics(Text1[0]->font()).horizontalAdvance("000000000.00") + 12);
  f4->addWidget(new QLabel("收款方式"));
  f4->addWidget(Combo1);
  f4->addWidget(new QLabel("收款日期"));
  f4->addWidget(DTPicker1);
  f4->addWidget(new QLabel("合计金额"));
  f4->addWidget(Text1[0]);
  Combo2 = withName(new QComboBox, "Combo2");
  Combo5 = withName(new QComboBox, "Combo5");
  Combo8 = withName(new QComboBox, "Combo8");
  // Wide enough for a type name, a book number and a receipt number.
  for (auto [list, chars] : {std::pair{Combo2, 14}, std::pair{Combo5, 16}, std::pair{Combo8, 10}}) {
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(chars);
  }
  Label票据簿 = withName(new QLabel("票据簿"), "Label票据簿");
  Label票据 = withName(new QLabel("票据"), "Label票据");
  Check6 = withName(new QCheckBox("无需打印票据"), "Check6");
  f4b->addWidget(new QLabel("票据类型"));
  f4b->addWidget(Combo2);
  f4b->addWidget(Label票据簿);
  f4b->addWidget(Combo5);
  f4b->addWidget(Label票据);
  f4b->addWidget(Combo8);
  f4->addStretch(1);
  f4b->addStretch(1);
  Command17 = withName(new QPushButton("票据信息"), "Command17");
  Command18 = withName(new QPushButton("关闭"), "Command18");
  Command1 = withName(new QPushButton("收款确定"), "Command1");
  Command16 = withName(new QPushButton("票据打印"), "Command16");
  f4c->addWidget(Check6);
  f4c->addStretch(1);
  f4c->addWidget(Command1);
  f4c->addWidget(Command16);
  f4c->addWidget(Command17);
  Command2 = withName(new QPushButton("退款处理"), "Command2");
  f4c->addWidget(Command2);
  f4c->addWidget(Command18);

  // The panels that lie over others hide what they cover.
  for (QWidget* f : std::initializer_list<QWidget*>{Frame5, Frame8, Frame1, Picture1}) f->setAutoFillBackground(true);
  按设计摆放();
  // The design's size; the window maximises itself whenever it is activated.
  resize(twips::px(19200), twips::px(11400));
  body()->installEventFilter(this);
}

// The fixed places of the design; the sizes that follow the window are set
// by Form_Resize.
void frm押金处理::按设计摆放() {
  using namespace deposit_layout;
  using twips::px;
  // The top row. The locator's button has room for either caption.
  for (QWidget* w : std::initializer_list<QWidget*>{Label6_0, Text4, Command27, Combo3}) 自身大小(w);
  Text4->resize(px(kText4Width), Text4->height());
  Command27->setText("下一个");
  const int locatorWidth = Command27->sizeHint().width();
  Command27->setText("定位");
  Command27->resize(std::max(Command27->width(), locatorWidth), Command27->height());
  const int rowBottom = 横排({Label6_0, Text4, Command27, Combo3}, px(kRowLeft), px(kTop), px(kGap), QWIDGETSIZE_MAX);
  TreeView4->setGeometry(px(kLeft), rowBottom + px(kGap), px(3000), px(3000));

  // The tree's search bar; its box and button follow the bar's width.
  for (QWidget* w : std::initializer_list<QWidget*>{Label定位, Combo9, Label值, Text13, Command21}) 自身大小(w);
  Command21->setText("下一个");
  const int searchWidth = Command21->sizeHint().width();
  Command21->setText("查询");
  Command21->resize(std::max(Command21->width(), searchWidth), Command21->height());
  const int barHeight = 横排({Label定位, Combo9, Label值, Text13, Command21}, 0, 0, px(kGap), QWIDGETSIZE_MAX);
  Picture4->resize(px(3000), barHeight);

  // The right column: as wide as the collection frame's rows need where the
  // design's width does not hold them.
  int column = px(kFrame10Width);
  for (QGroupBox* f : {Frame10, Frame4, Frame5}) column = std::max(column, f->minimumSizeHint().width());
  Frame10->setGeometry(px(kLeft), px(kTop), column, Frame10->sizeHint().height());
  Frame4->setGeometry(px(kLeft), px(3000), column, Frame4->sizeHint().height());
  Frame5->setGeometry(px(kLeft), px(3000), column,
                      std::max(px(kFrame5Height), Frame5->minimumSizeHint().height()));
  for (QGroupBox* f : {Frame10, Frame4, Frame5}) f->layout()->activate();
  Frame3->setGeometry(px(kLeft), Frame10->y() + Frame10->height() + px(kGap), column, px(3000));

  // Inside the deposit list: its button above the grid.
  自身大小(Command20);
  Command20->move(px(kInnerLeft), 框内顶(Frame3));
  MSFlexGrid1->setGeometry(px(kInnerLeft), Command20->y() + Command20->height() + px(kGap), px(3000), px(3000));

  // The status and refund panels: their rows above grids of one size.
  Frame8->setGeometry(Frame3->geometry());
  Frame1->setGeometry(Frame3->geometry());
  for (QWidget* w : std::initializer_list<QWidget*>{Option3[3], Option3[2], Label1[23], Label1[22], Label1[21],
                                                     Label1[20], Command19, Label合计, Text3, Command5, Command4,
                                                     Command3})
    自身大小(w);
  Text3->resize(px(1500), Text3->height());
  const int right = column - px(kInnerLeft);
  const int bar8 = 横排({Option3[3], Option3[2], Label1[23], Label1[22], Label1[21], Label1[20], Command19},
                        px(kInnerLeft), 框内顶(Frame8), px(kGap), right);
  const int bar1 = 横排({Label合计, Text3, Command5, Command4, Command3}, px(kInnerLeft), 框内顶(Frame1), px(kGap), right);
  const int gridTop = std::max(bar8, bar1) + px(kGap);
  MSFlexGrid3->setGeometry(px(kInnerLeft), gridTop, px(3000), px(3000));
  MSFlexGrid4->setGeometry(MSFlexGrid3->geometry());

  // The conversion panel: its heading and button above its grid.
  for (QWidget* w : std::initializer_list<QWidget*>{Label请选择, Command7}) 自身大小(w);
  const int headRow = 横排({Label请选择, Command7}, 0, 0, px(kGap), QWIDGETSIZE_MAX);
  MSFlexGrid5->setGeometry(0, headRow + 2, px(3000), px(3000));
  Picture1->setGeometry(MSFlexGrid4->x(), MSFlexGrid4->y(), px(3000), px(3000));
}

bool frm押金处理::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body() && event->type() == QEvent::Resize) Form_Resize();
  if (watched == Text4 && event->type() == QEvent::MouseButtonPress) Text4_Click();
  return ChildWindow::eventFilter(watched, event);
}

// The layout, from the window's inner size: the tree and its search bar take
// the width the right column leaves; the collection frame stands at the
// foot, the receipt panel above it, the deposit list between the contract and
// the collection frame; the status and refund panels reach down to the foot.
void frm押金处理::Form_Resize() {
  using namespace deposit_layout;
  using twips::px;
  const int W = body()->width(), H = body()->height();
  置宽(TreeView4, W - Frame10->width() - px(60));
  置高(TreeView4, H - Combo1->height() - Picture4->height() - px(190));
  置宽(Combo3, TreeView4->width() - Combo3->x());
  Frame10->move(TreeView4->x() + TreeView4->width() + px(40), Combo3->y());
  Frame4->move(Frame10->x(), H - Frame4->height() - px(60));
  Frame5->move(Frame10->x(), Frame4->y() - Frame5->height() - px(60));
  Frame3->move(Frame10->x(), Frame3->y());
  置宽(Frame3, Frame10->width());
  置高(Frame3, Frame4->y() - Frame3->y() - px(60));
  置高(MSFlexGrid1, Frame3->height() - MSFlexGrid1->y() - px(90));
  置宽(MSFlexGrid1, Frame3->width() - MSFlexGrid1->x() - px(45));
  Picture4->setGeometry(TreeView4->x(), TreeView4->y() + TreeView4->height(), TreeView4->width(), Picture4->height());
  // (A top row taller than a list can bring the bar a pixel or two past the foot.)
  if (Picture4->y() + Picture4->height() > H) Picture4->move(Picture4->x(), std::max(0, H - Picture4->height()));
  置宽(Text13, Picture4->width() - Text13->x() - Command21->width() - px(10));
  Command21->move(Text13->x() + Text13->width(), Command21->y());
  Frame8->move(Frame3->x(), Frame3->y());
  置宽(Frame8, Frame3->width());
  置高(Frame8, H - Frame8->y() - px(60));
  置宽(MSFlexGrid3, Frame8->width() - MSFlexGrid3->x() - px(45));
  置高(MSFlexGrid3, Frame8->height() - MSFlexGrid3->y() - px(90));
  Frame1->setGeometry(Frame8->geometry());
  MSFlexGrid4->resize(MSFlexGrid3->size());
  // A conversion under way keeps the collection frame in view.
  if (转换模式()) 转换面板布置(px(400));
}

void frm押金处理::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}


void frm押金处理::Form_Load() {
  WaitCursor wait;
  Text4->clear();
  Command21->setText("查询");
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setColWidth(8, 0);
  MSFlexGrid1->setColWidth(9, 0);
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setColWidth(6, 0);
  MSFlexGrid2->setColWidth(8, 0);
  DTPicker1->setDate(Clock::today());
  setPanelText(6, QString());
  读取商用管理处();
  管理处部门代号 = 当前部门编号;
  if (!专项审核权限) 填充授权管理处();
  读取收款方式();
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  楼域范围列表 = property::楼域范围列表(数据库连接, 当前工号);
  // Until an office is chosen the type list holds its four starting entries:
  // each stands for the books it names.
  Combo2->clear();
  Combo2->addItem("税控发票", "C:1:");
  Combo2->addItem("非税控发票", "C:0:发票");
  Combo2->addItem("收据", "C:0:收据");
  Combo2->addItem("不记录票据信息", "N");
  Combo2->setCurrentIndex(0);
  Check6->setChecked(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Label票据簿, Label票据, Combo5, Combo8, Command16}) w->setEnabled(false);
}

void frm押金处理::读取商用管理处() {
  // The department's commercial offices (every commercial office with the
  // special-audit right). A failed read is said in a box and the window goes
  // on loading.
  const QSignalBlocker block(Combo3);
  Combo3->clear();
  try {
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo3->addItem(o.列表文本());
  } catch (...) {
    报告读取错误();
  }
  Combo3->setCurrentIndex(-1);
}

// Appends the commercial offices granted to the user; an office that the
// department holds too comes twice. The grants are read without a box of
// their own: when they cannot be read, none is appended.
void frm押金处理::填充授权管理处() {
  const QSignalBlocker block(Combo3);
  try {
    读取授权管理处(数据库连接, 当前工号);
  } catch (...) {
    return;
  }
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) Combo3->addItem(管理处信息{o.GYD_DH, o.Gyd_name}.列表文本());
  }
  Combo3->setCurrentIndex(-1);
}

void frm押金处理::报告读取错误() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox("错误号：" + QString::number(number < 0 ? 0 : number) + "\n错误描述：" + text, vbInformation);
}

void frm押金处理::读取收款方式() {
  Combo1->clear();
  try {
    for (const 收款方式信息& m : ::读取收款方式(数据库连接)) Combo1->addItem(m.收款方式, m.ID);
  } catch (...) {
    报告读取错误();
  }
}

void frm押金处理::Combo3_Click() {
  if (Combo3->currentIndex() < 0) return;
  const QString office = 首段(Combo3->currentText());
  管理处部门代号 = ::管理处部门代号(数据库连接, office);
  if (管理处部门代号.isEmpty()) {
    MsgBox("管理处对应的部门没有设置，请检查！", vbInformation, kTitle);
    return;
  }
  读取票据类型();
  读取部门人员();
  填充合同树(office);
}

void frm押金处理::读取部门人员() {
  Combo7->clear();
  Combo6->clear();
  Query q = 数据库连接.query(
      "SELECT E.姓名 FROM 岗位信息new P JOIN 员工档案 E ON P.工号 = E.工号 WHERE P.职能部门代号 = ? ORDER BY P.岗位代号",
      {管理处部门代号});
  while (q.next()) {
    Combo7->addItem(q.text("姓名"));
    Combo6->addItem(q.text("姓名"));
  }
  if (Combo7->count() == 0) return;
  Combo7->setCurrentIndex(0);
  Combo6->setCurrentIndex(0);
  for (int i = 0; i < Combo7->count(); ++i) {
    if (Combo7->itemText(i).trimmed() == 当前姓名.trimmed()) {
      Combo7->setCurrentIndex(i);
      Combo6->setCurrentIndex(i);
      break;
    }
  }
}

void frm押金处理::填充合同树(const QString& office) {
  WaitCursor wait;
  TreeView4->clear();
  // Without a building scope the user sees no building.
  if (楼域范围列表.isEmpty()) return;
  const QString today = Clock::today().toString("yyyyMMdd");
  const QString joins =
      "FROM 合同信息 H JOIN 合同单元信息 U ON H.ID = U.合同ID JOIN 室表 S ON U.单元ID = S.S_ID "
      "JOIN 合同类型 T ON H.合同类型 = T.合同类型编号 WHERE S.L_ID = ? ";
  // The buildings are read whole first: one statement is iterated at a time.
  for (const auto& [lid, 地址] : property::范围内楼宇(数据库连接, office, 楼域范围列表)) {
    const QString l = QString::number(lid);
    auto* building = new QTreeWidgetItem(TreeView4, {地址});
    building->setData(0, kKeyRole, "L" + l);
    auto* running = new QTreeWidgetItem(building, {"履行中合同"});
    running->setData(0, kKeyRole, "L" + l + " LX");
    Query c = 数据库连接.query("SELECT DISTINCT H.合同编号, H.对方单位, H.终止日期 " + joins +
                                   "AND H.合同中止日期 IS NULL ORDER BY H.合同编号",
                               {lid});
    while (c.next()) {
      QString text = c.text("合同编号") + " " + c.text("对方单位");
      const QDate end = c.date("终止日期");
      if (end.isValid() && end.toString("yyyyMMdd") <= today) text += " [已超期]";
      auto* n = new QTreeWidgetItem(running, {text});
      n->setData(0, kKeyRole, "H" + c.text("合同编号") + "L" + l);
    }
    auto* ended = new QTreeWidgetItem(building, {"已中止合同"});
    ended->setData(0, kKeyRole, "Z" + l + " ZZ");
    Query z = 数据库连接.query("SELECT DISTINCT H.合同编号, H.对方单位 " + joins +
                                   "AND T.合同类型 = ? AND H.合同中止日期 IS NOT NULL ORDER BY H.合同编号",
                               {lid, QStringLiteral("租赁合同")});
    while (z.next()) {
      auto* n = new QTreeWidgetItem(ended, {z.text("合同编号") + " " + z.text("对方单位")});
      n->setData(0, kKeyRole, "H" + z.text("合同编号") + "L" + l);
    }
  }
  TreeView4->show();
  TreeView4->raise();
  if (TreeView4->topLevelItemCount() > 0) TreeView4->topLevelItem(0)->setExpanded(true);
}

QString frm押金处理::节点键(const QTreeWidgetItem* node) { return node ? node->data(0, kKeyRole).toString() : QString(); }

std::vector<QTreeWidgetItem*> frm押金处理::树节点() const {
  std::vector<QTreeWidgetItem*> out;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    out.push_back(n);
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < TreeView4->topLevelItemCount(); ++i) walk(TreeView4->topLevelItem(i));
  return out;
}

void frm押金处理::重置面板() {
  // A print waiting for the lines emptied here would print a receipt for
  // none of the rows collected.
  Command16->setEnabled(false);
  Frame8->hide();
  // Another contract ends a conversion being prepared.
  if (转换模式()) Command5_Click();
  Frame1->hide();
  原合同列表.clear();
  Text2[4]->clear();
  票据行.clear();
  MSFlexGrid2->setRows(1);
  MSFlexGrid1->setRows(1);
  Text1[0]->clear();
}

void frm押金处理::TreeView4_NodeClick(QTreeWidgetItem* node) {
  // A failed read is said in a plain box, with the error's description.
  try {
    显示节点(node);
  } catch (...) {
    MsgBox(currentExceptionText());
  }
}

void frm押金处理::显示节点(QTreeWidgetItem* node) {
  if (!node) return;
  重置面板();
  const QString key = 节点键(node);
  if (!key.startsWith('H')) return;
  const QString no = 首段(node->text(0));
  Query q = 数据库连接.query("SELECT 座落, 对方单位, 合同编号, 面积, 合同金额, 起租日期, 终止日期 FROM 合同信息 "
                             "WHERE 合同编号 = ?",
                             {no});
  if (q.next()) {
    Text2[12]->setText(值文本(q, "座落"));
    Text2[11]->setText(值文本(q, "对方单位"));
    Text2[10]->setText(值文本(q, "合同编号"));
    Text2[0]->setText(值文本(q, "面积"));
    Text2[1]->setText(值文本(q, "合同金额"));
    Text2[2]->setText(值文本(q, "起租日期"));
    Text2[3]->setText(值文本(q, "终止日期"));
  } else {
    // The contract was removed meanwhile: show no stale contract.
    for (auto& [i, box] : Text2) box->clear();
    return;
  }
  AddOldContract(Text2[10]->text());
  Text2[4]->setText(原合同列表.join(","));
  填充应收表(MSFlexGrid1, collection::读取未收押金(数据库连接, Text2[10]->text(), 原合同列表));
}

// The deposit grid and the conversion grid list receivable rows alike.
void frm押金处理::填充应收表(FlexGrid* g, const std::vector<collection::未收押金>& rows) {
  g->setVisible(false);
  g->setRows(1);
  const QFontMetrics fm(g->font());
  for (const auto& r : rows) {
    const int row = g->Rows();
    g->setRows(row + 1);
    // An item without a name shows as an empty cell.
    const QString item = r.项目.isEmpty() ? QString() : r.项目 + "  ";
    const QStringList texts = {
        QString::number(row), QString(), item,   r.应收年月, r.有金额 ? r.应收金额.toString2() : QString(),
        r.对应科目,           "…",       r.备注, r.项目代号, QString::number(r.ZJ_ID)};
    g->setRowTexts(row, texts);
    g->setCellPicture(row, 1, 勾选.图(false));
    g->setCellPictureAlignment(row, 1, FlexGrid::flexAlignCenterCenter);
    g->setRowData(row, r.ZJ_ID);
    for (int c = 2; c <= 7; ++c) {
      const int need = fm.horizontalAdvance(texts[c]) * FlexGrid::kTwipsPerPixel + 150;
      if (need > g->ColWidth(c)) g->setColWidth(c, need);
    }
  }
  g->setVisible(true);
}

void frm押金处理::AddOldContract(const QString& 合同编号) {
  for (const QString& c : collection::续签原合同链(数据库连接, 合同编号))
    if (!原合同列表.contains(c)) 原合同列表 << c;
}

void frm押金处理::Command21_Click() {
  const QString wanted = Text13->text().trimmed();
  const std::vector<QTreeWidgetItem*> nodes = 树节点();
  // Every node contains the empty text: an empty search finds the first node.
  auto matches = [&](QTreeWidgetItem* n) { return n->text(0).contains(wanted); };
  for (QTreeWidgetItem* n : nodes)
    if (matches(n)) n->setBackground(0, kMatch);
  // A position left over from another office's tree starts the search again.
  if (查询位置 > int(nodes.size())) 查询位置 = 0;
  const bool first = Command21->text() == "查询";
  const size_t from = first ? 0 : size_t(查询位置);
  auto setBold = [](QTreeWidgetItem* n, bool b) {
    QFont f = n->font(0);
    f.setBold(b);
    n->setFont(0, f);
  };
  for (size_t i = from; i < nodes.size(); ++i) {
    if (!matches(nodes[i])) continue;
    if (!first && 查询位置 > 0) setBold(nodes[size_t(查询位置) - 1], false);
    QTreeWidgetItem* hit = nodes[i];
    TreeView4->setCurrentItem(hit);
    hit->setBackground(0, kFound);
    setBold(hit, true);
    Command21->setText("下一个");
    查询位置 = int(i) + 1;
    TreeView4_NodeClick(hit);
    return;
  }
  if (查询位置 != 0) {
    for (QTreeWidgetItem* n : nodes)
      if (matches(n)) n->setBackground(0, Qt::white);
    setBold(nodes[size_t(查询位置) - 1], false);
    查询位置 = 0;
    Command21->setText("查询");
    MsgBox("查询结束！", vbInformation, 程序名());
  } else {
    MsgBox("未能定位到您所查询的客户信息！", vbInformation, 程序名());
  }
}

void frm押金处理::Command27_Click() {
  const int k = 定位下一个管理处(Combo3, Command27, Text4, kTitle);
  if (k < 0) return;
  if (Combo3->currentIndex() == k)
    Combo3_Click();
  else
    Combo3->setCurrentIndex(k);
}

void frm押金处理::Text4_Click() {
  Text4->clear();
  Command27->setText("定位");
}

void frm押金处理::Command17_Click() {
  if (Command17->text() == "票据信息") {
    Command17->setText("关闭票据信息");
    Frame5->show();
    Frame5->raise();
  } else {
    Frame5->hide();
    Command17->setText("票据信息");
  }
}

void frm押金处理::读取票据类型() {
  Combo2->clear();
  Query t = 数据库连接.query("SELECT 票据类型代号, 票据类型 FROM 票据类型 WHERE 定额 = 0 ORDER BY 票据类型代号");
  while (t.next()) Combo2->addItem(t.text("票据类型代号") + " " + t.text("票据类型"), "T:" + t.text("票据类型代号"));
  Query f = 数据库连接.query(
      "SELECT 编号字, 格式名称, 部门编号 FROM 票据自定义格式 WHERE 票据管理 = 1 ORDER BY ID");
  // A format's entry keeps the department that owns it: the receipt printer
  // looks the layout up there.
  while (f.next()) Combo2->addItem(f.text("编号字") + " " + f.text("格式名称"), "F:" + f.text("部门编号"));
  Query own = 数据库连接.query(
      "SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? AND 票据管理 = 0 ORDER BY ID", {管理处部门代号});
  while (own.next()) Combo2->addItem(own.text("编号字") + " " + own.text("格式名称"), "F:" + 管理处部门代号);
  Combo2->addItem("不记录票据信息", "N");
  // The workstation's usual type is the first field of ZPDYPJLX.INI: its
  // first line up to a comma, blanks and case as written. Without the file,
  // or with an empty one, the first entry is the default; a field that no
  // entry equals chooses none.
  const QString path = settings::dataPath("ZPDYPJLX.INI");
  const QStringList lines = QFile::exists(path) ? textfile::readLines(path) : QStringList();
  if (lines.isEmpty()) {
    Combo2->setCurrentIndex(0);
    return;
  }
  Combo2->setCurrentIndex(Combo2->findText(lines.front().section(',', 0, 0), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

std::optional<collection::票据簿条件> frm押金处理::选定票据条件() const {
  collection::票据簿条件 c;
  c.打印字段齐全 = true;
  c.每次领用一项 = true;
  if (Combo2->currentIndex() < 0) {
    c.税控 = false;
    return c;
  }
  const QString data = Combo2->currentData().toString();
  if (data == "N") return std::nullopt;
  // The first entry stands for the tax-control invoice: every tax-control
  // book, whatever its type; any other entry offers books without tax control.
  if (Combo2->currentIndex() == 0) {
    c.税控 = true;
    return c;
  }
  c.税控 = false;
  if (data.startsWith("T:")) {
    c.类型代号 = data.mid(2);
  } else if (data.startsWith("F:")) {
    // A format of our own prints on plain receipt paper.
    c.类别 = QStringLiteral("收据");
  } else if (data.startsWith("C:")) {
    c.类别 = data.split(':').value(2);
  }
  return c;
}

void frm押金处理::Check6_Click() {
  const bool on = Check6->isChecked();
  // Ticked, the receipt is recorded at once and 票据打印 has nothing to do;
  // cleared, the receipt is printed.
  Command16->setEnabled(!on);
  for (QWidget* w : std::initializer_list<QWidget*>{Label票据簿, Label票据, Combo5, Combo8}) w->setEnabled(on);
  if (on && 选定票据条件()) 读取票据簿();
}

void frm押金处理::读取票据簿() {
  const std::optional<collection::票据簿条件> c = 选定票据条件();
  const QSignalBlocker block(Combo5);
  Combo5->clear();
  try {
    // A failure part-way keeps the books read before it.
    if (c)
      collection::读取押金票据簿(数据库连接, 当前部门编号, *c,
                                 [this](const collection::票据簿& b) { Combo5->addItem(b.列表文本()); });
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(QString::number(number < 0 ? 0 : number) + " " + text, vbInformation, 程序名());
  }
  Combo5->setCurrentIndex(-1);
}

void frm押金处理::Combo5_Click() { 读取空白票据(); }

void frm押金处理::读取空白票据() {
  const QString text = Combo5->currentText();
  const QString book = text.contains(' ') ? collection::列表代码(text) : QString();
  // The numbers are read before the list is emptied: a read that fails
  // leaves the numbers offered as they were.
  std::vector<std::pair<QString, qint64>> numbers;
  QString failure;
  {
    WaitCursor wait;
    try {
      numbers = collection::读取空白票据号(数据库连接, book);
    } catch (...) {
      failure = currentExceptionText();
    }
  }
  if (!failure.isEmpty()) return void(MsgBox(failure));
  Combo8->clear();
  for (const auto& [number, id] : numbers) Combo8->addItem(number, id);
  if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
}
