#include "collection/deposit_window.h"

#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QFile>
#include <QVBoxLayout>
#include <functional>

#include "collection/deposit.h"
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
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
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
  on(TreeView4, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView4_NodeClick(n); });
  on(TreeView4, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* n, int) { TreeView4_NodeClick(n); });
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

void frm押金处理::buildLayout() {
  auto* root = new QHBoxLayout(body());
  auto* left = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  top->addWidget(withName(new QLabel("项目关键字"), "Label6(0)"));
  Text4 = withName(new QLineEdit, "Text4");
  Text4->setMaxLength(50);
  top->addWidget(Text4);
  Command27 = withName(new QPushButton("定位"), "Command27");
  top->addWidget(Command27);
  left->addLayout(top);
  Combo3 = withName(new QComboBox, "Combo3");
  left->addWidget(Combo3);
  TreeView4 = withName(new QTreeWidget, "TreeView4");
  TreeView4->setHeaderHidden(true);
  left->addWidget(TreeView4, 1);
  Picture4 = withName(new QWidget, "Picture4");
  auto* p4 = new QHBoxLayout(Picture4);
  p4->setContentsMargins(0, 0, 0, 0);
  p4->addWidget(new QLabel("定位"));
  Combo9 = withName(new QComboBox, "Combo9");
  Combo9->addItem("按客户名称");
  p4->addWidget(Combo9);
  p4->addWidget(new QLabel("值"));
  Text13 = withName(new QLineEdit, "Text13");
  Text13->setMaxLength(100);
  p4->addWidget(Text13, 1);
  Command21 = withName(new QPushButton("查询"), "Command21");
  p4->addWidget(Command21);
  left->addWidget(Picture4);
  auto* leftBox = new QWidget;
  leftBox->setLayout(left);
  leftBox->setMinimumWidth(320);
  // The tree takes the width the contract and deposit panels leave: they
  // keep theirs when the window is resized.
  root->addWidget(leftBox, 1);

  auto* right = new QVBoxLayout;
  Frame10 = withName(new QGroupBox("合同信息"), "Frame10");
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
  right->addWidget(Frame10);

  Frame3 = withName(new QGroupBox("押金列表"), "Frame3");
  auto* f3 = new QVBoxLayout(Frame3);
  MSFlexGrid1 = withName(new FlexGrid, "MSFlexGrid1");
  MSFlexGrid1->setFormatString(
      "<序|<收|<项目               |<应收年月|>应收金额|<对应科目       |拆分|备注                                        ||");
  f3->addWidget(MSFlexGrid1, 1);
  Command20 = withName(new QPushButton("收款情况查询"), "Command20");
  auto* f3buttons = new QHBoxLayout;
  f3buttons->addWidget(Command20);
  f3buttons->addStretch(1);
  f3->addLayout(f3buttons);
  right->addWidget(Frame3, 1);
  建立收款情况面板(right);
  建立退款面板(right);

  Frame5 = withName(new QGroupBox("票据"), "Frame5");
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
  Frame5->hide();
  right->addWidget(Frame5);

  Frame4 = withName(new QGroupBox("收费处理"), "Frame4");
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
  right->addWidget(Frame4);
  root->addLayout(right, 0);
}

void frm押金处理::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

bool frm押金处理::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text4 && event->type() == QEvent::MouseButtonPress) Text4_Click();
  return ChildWindow::eventFilter(watched, event);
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
  排列面板();
  原合同列表.clear();
  Text2[4]->clear();
  票据行.clear();
  MSFlexGrid2->setRows(1);
  MSFlexGrid1->setRows(1);
  Text1[0]->clear();
}

void frm押金处理::排列面板() {
  const bool status = Frame8->isVisibleTo(this), refund = Frame1->isVisibleTo(this);
  Frame3->setVisible(!status && !refund);
  const bool covered = status || (refund && !转换模式());
  Frame4->setVisible(!covered);
  Frame5->setVisible(!covered && Command17->text() != "票据信息");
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
    // The conversion grid shows an item without a name as an empty cell.
    const QString item = g == MSFlexGrid5 && r.项目.isEmpty() ? QString() : r.项目 + "  ";
    const QStringList texts = {
        QString::number(row), QString(), item,   r.应收年月, r.有金额 ? r.应收金额.toString2() : QString(),
        r.对应科目,           "…",       r.备注, r.项目代号, QString::number(r.ZJ_ID)};
    g->setRowTexts(row, texts);
    g->setCellPicture(row, 1, FlexGrid::tickBox(false));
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
  const std::optional<QString> preset = collection::预选票据类型(settings::dataPath("ZPDYPJLX.INI"));
  if (!preset) {
    Combo2->setCurrentIndex(0);
    return;
  }
  Combo2->setCurrentIndex(preset->isEmpty() ? 0 : Combo2->findText(*preset, Qt::MatchExactly | Qt::MatchCaseSensitive));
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
  // A receipt recorded without printing needs no print.
  if (on) Command16->setEnabled(false);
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
  Combo8->clear();
  QString failure;
  {
    WaitCursor wait;
    try {
      for (const auto& [number, id] : collection::读取空白票据号(数据库连接, book)) Combo8->addItem(number, id);
    } catch (...) {
      failure = currentExceptionText();
    }
  }
  if (!failure.isEmpty()) return void(MsgBox(failure));
  if (Combo8->count() > 0) Combo8->setCurrentIndex(0);
}
