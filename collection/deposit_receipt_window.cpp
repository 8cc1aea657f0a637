#include "collection/deposit_receipt_window.h"

#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "collection/deposit_layout.h"
#include "collection/deposit_receipt_books.h"
#include "common/authorised_offices.h"
#include "common/office_locator.h"
#include "common/payment_methods.h"
#include "common/session.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

namespace {

const QString kTitle = QStringLiteral("系统提示");
const QString k商用 = QStringLiteral("商用物业");
const QString k住宅 = QStringLiteral("住宅物业");
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

QString 首段(const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  return blank < 0 ? text : text.left(blank);
}
QString 余段(const QString& text) {
  const qsizetype blank = text.indexOf(' ');
  return blank < 0 ? QString() : text.mid(blank + 1);
}

}  // namespace

frm押金收款处理::frm押金收款处理() : ChildWindow("frm押金收款处理") {
  setCaption("押金收款处理");
  buildLayout();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  onNodeClick(TreeView1, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  // Every pick, also of the entry already chosen, reads the books or the
  // numbers again.
  on(Combo3, &QComboBox::activated, this, [this](int) { Combo3_Click(); });
  on(Combo5, &QComboBox::activated, this, [this](int) { Combo5_Click(); });
  Text2->installEventFilter(this);
  Text4->installEventFilter(this);
  Text3->installEventFilter(this);
}

namespace {

// The window's design, in twips.
constexpr int kPicture1Width = 4650;   // the office and payer panel
constexpr int kPicture4Width = 10650;  // the receipt panel
constexpr int kMargin = 60;            // between a panel's edge and its controls
constexpr int kTreeLeft = 40;          // the payer tree and its search bar

}  // namespace

void frm押金收款处理::buildLayout() {
  QWidget* b = body();
  // The title bar along the top.
  auto* title = named<QLabel>(b, "Picture5", "押金收款处理");
  QFont f = title->font();
  f.setPointSize(f.pointSize() + 4);
  f.setBold(true);
  title->setFont(f);
  title->setIndent(twips::px(120));
  Picture5 = title;

  // The left panel: the office, the payer tree and its search bar.
  Picture1 = named<QWidget>(b, "Picture1");
  Frame1 = named<QGroupBox>(Picture1, "Frame1", "选择管理处");
  auto* f1 = new QGridLayout(Frame1);
  Combo1 = withName(new QComboBox, "Combo1");
  Text4 = withName(new QLineEdit, "Text4");
  Text4->setMaxLength(50);
  Command5 = withName(new QPushButton("定位"), "Command5");
  f1->addWidget(new QLabel("管理处"), 0, 0);
  f1->addWidget(Combo1, 0, 1, 1, 2);
  f1->addWidget(new QLabel("项目关键字"), 1, 0);
  f1->addWidget(Text4, 1, 1);
  f1->addWidget(Command5, 1, 2);
  Label12 = named<QLabel>(Picture1, "Label12", "物业性质");
  Label12->hide();
  Label1_3 = named<QLabel>(Picture1, "Label1(3)", "选择合同");
  TreeView1 = named<QTreeWidget>(Picture1, "TreeView1");
  TreeView1->setHeaderHidden(true);
  Picture9 = named<QWidget>(Picture1, "Picture9");
  auto* p9 = new QHBoxLayout(Picture9);
  p9->setContentsMargins(0, 0, 0, 0);
  Label13 = withName(new QLabel("合同定位"), "Label13");
  Text2 = withName(new QLineEdit, "Text2");
  Text2->setMaxLength(100);
  Command8 = withName(new QPushButton("查询"), "Command8");
  p9->addWidget(Label13);
  p9->addWidget(Text2, 1);
  p9->addWidget(Command8);

  // The main panel with the receipt panel; the bottom bar below it.
  Picture2 = named<QWidget>(b, "Picture2");
  Picture4 = named<QGroupBox>(Picture2, "Picture4", "押金收款票据详细信息");
  auto* g = new QGridLayout(Picture4);
  const std::vector<std::pair<QString, int>> payer = {{"付款人", 100}, {"税号", 50}, {"地址", 200}, {"账号", 100},
                                                      {"备注", 200}};
  for (int i = 0; i < 5; ++i) {
    Text5[i] = withName(new QLineEdit, QString("Text5(%1)").arg(i));
    Text5[i]->setMaxLength(payer[size_t(i)].second);
    g->addWidget(new QLabel(payer[size_t(i)].first), i, 0);
    g->addWidget(Text5[i], i, 1, 1, 3);
  }
  Combo3 = withName(new QComboBox, "Combo3");
  Combo5 = withName(new QComboBox, "Combo5");
  Combo8 = withName(new QComboBox, "Combo8");
  Combo2 = withName(new QComboBox, "Combo2");
  Combo6 = withName(new QComboBox, "Combo6");
  Combo7 = withName(new QComboBox, "Combo7");
  auto picker = [](const QString& n) {
    auto* d = withName(new QDateEdit, n);
    d->setDisplayFormat("yyyy-MM-dd");
    d->setCalendarPopup(true);
    return d;
  };
  DTPicker1 = picker("DTPicker1");
  DTPicker2 = picker("DTPicker2");
  Text1_1 = withName(new QLineEdit("0.00"), "Text1(1)");
  Text1_1->setReadOnly(true);
  Text1_1->setAlignment(Qt::AlignRight);
  const std::vector<std::pair<QString, QWidget*>> rest = {
      {"票据类型", Combo3}, {"票据簿", Combo5},     {"票据编号", Combo8}, {"收款方式", Combo2},
      {"开票人", Combo6},   {"收款人", Combo7},     {"开票日期", DTPicker1}, {"收款日期", DTPicker2},
      {"合计", Text1_1}};
  for (size_t i = 0; i < rest.size(); ++i) {
    const int row = 5 + int(i) / 2, col = (int(i) % 2) * 2;
    g->addWidget(new QLabel(rest[i].first), row, col);
    g->addWidget(rest[i].second, row, col + 1);
  }
  建立押金项目表(g);
  // The print format: the fixed format is the only one offered, so the
  // choice is not shown.
  Label1_1 = withName(new QLabel("打印格式"), "Label1(1)");
  Option1 = withName(new QRadioButton("固定格式"), "Option1");
  Option3 = withName(new QRadioButton("自定义格式"), "Option3");
  for (QWidget* hidden : std::initializer_list<QWidget*>{Label1_1, Option1, Option3}) hidden->hide();
  Check6 = withName(new QCheckBox("无需打印收据"), "Check6");
  Command4 = withName(new QPushButton("确定收款"), "Command4");
  // Beside the total, the last of the receipt boxes.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Check6);
  buttons->addWidget(Command4);
  g->addLayout(buttons, 5 + int(rest.size() - 1) / 2, 2, 1, 2);
  // Both columns of lists share the width, so no list or date is clipped.
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  Picture3 = named<QWidget>(b, "Picture3");
  Command1 = named<QPushButton>(Picture3, "Command1", "退出");
  ProgressBar1 = named<QProgressBar>(Picture3, "ProgressBar1");
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setValue(0);
  建立收据页();
  按设计摆放();
  // The design's size; the window maximises itself whenever it is activated.
  resize(twips::px(19200), twips::px(11400));
  body()->installEventFilter(this);
}

// The fixed places and sizes of the design; what follows the window's size
// is set by Form_Resize.
void frm押金收款处理::按设计摆放() {
  using namespace deposit_layout;
  using twips::px;
  Picture5->resize(px(3000), Picture5->sizeHint().height() + px(120));
  const int panel = std::max(px(kPicture1Width), Frame1->minimumSizeHint().width() + 2 * px(kMargin));
  Picture1->resize(panel, px(6000));
  Frame1->setGeometry(px(kMargin), px(30), panel - 2 * px(kMargin), Frame1->sizeHint().height());
  自身大小(Label12);
  Label12->move(px(kMargin), Frame1->y() + Frame1->height() + px(kMargin));
  自身大小(Label1_3);
  Label1_3->move(px(kMargin), Label12->y() + Label12->height() + px(30));
  TreeView1->setGeometry(px(kTreeLeft), Label1_3->y() + Label1_3->height() + px(30), panel - 2 * px(kTreeLeft),
                         px(3000));
  Picture9->setGeometry(px(kTreeLeft), px(3000), panel - 2 * px(kTreeLeft), Picture9->sizeHint().height());

  // The receipt panel: as wide as its rows need where the design's width does
  // not hold them, as tall as they are at least; the deposit lines take its
  // width from edge to edge.
  const QMargins m = Picture4->layout()->contentsMargins();
  Picture4->layout()->setContentsMargins(px(kMargin), m.top(), px(kMargin), m.bottom());
  Picture4->resize(std::max(px(kPicture4Width), Picture4->minimumSizeHint().width()),
                   Picture4->minimumSizeHint().height());
  Picture4->layout()->activate();

  // The bottom bar: the exit button above the progress bar.
  自身大小(Command1);
  Command1->move(0, px(30));
  ProgressBar1->setGeometry(px(kMargin), Command1->y() + Command1->height() + px(30), px(3000), px(120));
  Picture3->resize(px(3000), ProgressBar1->y() + ProgressBar1->height() + px(30));
}

// The layout, from the window's inner size W × H: the title bar along the
// top and the left panel below it keep their sizes; the main panel takes the
// rest above the bottom bar, the receipt panel halfway down it.
void frm押金收款处理::Form_Resize() {
  using namespace deposit_layout;
  using twips::px;
  const int W = body()->width(), H = body()->height();
  // The docked bars.
  Picture5->setGeometry(0, 0, W, Picture5->height());
  Picture1->move(0, Picture5->height());
  置高(Picture1, H - Picture5->height());

  Picture2->move(Picture1->width(), Picture5->height());
  置宽(Picture2, W - Picture1->width() - px(30));
  置高(Picture2, H - Picture5->height() - Picture3->height());
  置宽(Picture3, W - Picture1->width() - px(30));
  Picture3->move(Picture2->x(), Picture5->height() + Picture2->height());
  置高(TreeView1, H - Picture5->height() - TreeView1->y() - px(45) - Picture9->height());
  Picture4->move(px(10), (Picture2->height() - Picture4->height()) / 2);
  置宽(ProgressBar1, Picture3->width() - 2 * ProgressBar1->x());
  Command1->move((Picture3->width() - Command1->width()) / 2, Command1->y());
  Picture6->setGeometry(0, 0, W, H);
  Picture9->move(px(40), TreeView1->y() + TreeView1->height());
}

// The receipt page in the middle of the preview layer.
void frm押金收款处理::Picture6_Resize() {
  Picture7->move((Picture6->width() - Picture7->width()) / 2, (Picture6->height() - Picture7->height()) / 2);
}

void frm押金收款处理::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
  // The deposit items are checked each time the window becomes active.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
      sub && sub->mdiArea() && !property("押金检查").toBool()) {
    setProperty("押金检查", true);
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
      if (w == sub) QTimer::singleShot(0, this, [this] { 激活检查(); });
    });
  }
  QTimer::singleShot(0, this, [this] { 激活检查(); });
}

void frm押金收款处理::激活检查() {
  if (已关闭_) return;
  if (押金项目检查()) return;
  已关闭_ = true;
  closeWindow();
}

bool frm押金收款处理::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body() && event->type() == QEvent::Resize) Form_Resize();
  if (watched == Picture6 && event->type() == QEvent::Resize) Picture6_Resize();
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == Text2) Text2_Click();
    if (watched == Text4) Text4_Click();
  }
  // A double click in the item tree where no node stands: the item clicked
  // last is taken all the same.
  if (TreeView2 && watched == TreeView2->viewport() && event->type() == QEvent::MouseButtonDblClick &&
      !TreeView2->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
    TreeView2_DblClick();
  if (watched == Text3 && event->type() == QEvent::FocusOut) Text3_LostFocus();
  if (watched == Text3 && event->type() == QEvent::FocusIn) Text3_GotFocus();
  if (watched == Text3 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Text3_KeyPress(13);
      return true;
    }
  }
  return ChildWindow::eventFilter(watched, event);
}

bool frm押金收款处理::押金项目检查() {
  if (数据库连接.exists("SELECT 1 FROM SETUPSFXM WHERE 收费类别 = ?", {QStringLiteral("押金")})) return true;
  MsgBox("系统未设置收费类别为【押金】的收费项目！\n\n请先去设置收费类别为【押金】的收费项目！", vbInformation, kTitle);
  return false;
}

void frm押金收款处理::Form_Load() {
  WaitCursor wait;
  DTPicker1->setDate(Clock::today());
  DTPicker2->setDate(Clock::today());
  Text2->clear();
  Text4->clear();
  Option1->setChecked(true);
  // Filling the list runs no type choice.
  Combo3->blockSignals(true);
  Combo3->clear();
  Query t = 数据库连接.query("SELECT 票据类型代号, 票据类型 FROM 票据类型 WHERE 类别 = ? AND 定额 = 0 ORDER BY " +
                                 数据库连接.dialect().length("票据类型代号") + ", 票据类型代号",
                             {QStringLiteral("收据")});
  while (t.next()) Combo3->addItem(t.text("票据类型代号") + " " + t.text("票据类型"));
  Combo3->setCurrentIndex(-1);
  Combo3->blockSignals(false);
  禁用收款面板();
  读取管理处();
  管理处部门代号 = 当前部门编号;
  if (!专项审核权限) 填充授权管理处();
  读取押金项目();
  读取收款方式();
  Check6->setChecked(false);
}

void frm押金收款处理::读取管理处() {
  // The current offices of every kind: all of them with the special-audit
  // right, otherwise those of the user's department. A failed read is said
  // in a box; the list keeps what it got and the window goes on loading.
  const QSignalBlocker block(Combo1);
  try {
    填充管理处();
  } catch (...) {
    报告读取错误();
  }
  Combo1->setCurrentIndex(-1);
}

void frm押金收款处理::填充授权管理处() {
  // Appended as granted, not compared with the offices already listed: an
  // office that is both the department's and granted comes twice. A granted
  // office takes the tree of its own kind. The grants are read without a
  // box of their own: when they cannot be read, none is appended.
  const QSignalBlocker block(Combo1);
  try {
    读取授权管理处(数据库连接, 当前工号);
  } catch (...) {
    return;
  }
  for (size_t i = 1; i < 授权管理处列表.size(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[i];
    Combo1->addItem(o.GYD_DH + " " + o.Gyd_name, int(o.商用物业));
  }
  Combo1->setCurrentIndex(-1);
}

void frm押金收款处理::报告读取错误() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox("错误码: " + QString::number(number < 0 ? 0 : number) + " 错误描述: " + text, vbInformation, kTitle);
}

void frm押金收款处理::填充管理处() {
  QString sql = "SELECT GYD_DH, GYD_Name, 商用物业 FROM 设置管理处 WHERE 商用物业 IN (0, 1, 2) AND 终止日期 IS NULL";
  QVariantList params;
  if (!专项审核权限) {
    sql += " AND 对应部门代号 = ?";
    params << 当前部门编号;
  }
  sql += " ORDER BY " + 数据库连接.dialect().length("GYD_DH") + ", GYD_DH";
  Query q = 数据库连接.query(sql, params);
  Combo1->clear();
  while (q.next()) Combo1->addItem(q.text("GYD_DH") + " " + q.text("GYD_Name"), int(q.integer("商用物业")));
}

void frm押金收款处理::读取收款方式() {
  try {
    const std::vector<收款方式信息> methods = ::读取收款方式(数据库连接);
    Combo2->clear();
    // Only 现金 is chosen for the user (the last one, with several);
    // without it no method is chosen.
    int cash = -1;
    for (const 收款方式信息& m : methods) {
      Combo2->addItem(m.收款方式, m.ID);
      if (m.收款方式 == "现金") cash = Combo2->count() - 1;
    }
    Combo2->setCurrentIndex(cash);
  } catch (...) {
    报告读取错误();
  }
}

void frm押金收款处理::读取部门人员(const QString& 部门) {
  Combo6->clear();
  Combo7->clear();
  Combo6->addItem(当前姓名);
  Combo7->addItem(当前姓名);
  Query q = 数据库连接.query(
      "SELECT E.姓名 FROM 岗位信息new P JOIN 员工档案 E ON P.工号 = E.工号 WHERE P.职能部门代号 = ? AND E.姓名 <> ? "
      "ORDER BY P.岗位代号",
      {部门, 当前姓名});
  while (q.next()) {
    Combo6->addItem(q.text("姓名"));
    Combo7->addItem(q.text("姓名"));
  }
  Combo6->setCurrentIndex(0);
  Combo7->setCurrentIndex(0);
}

void frm押金收款处理::禁用收款面板() {
  Picture4->setProperty("tag", QString());
  Picture4->setEnabled(false);
}

void frm押金收款处理::清除付款人(bool 押金行) {
  选定业户ID = 0;
  选定房屋性质.clear();
  选定合同编号.clear();
  for (auto& [i, box] : Text5) box->clear();
  if (押金行)
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
      for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setTextMatrix(r, c, QString());
  Text1_1->clear();
  Combo5->setCurrentIndex(-1);
  Combo8->setCurrentIndex(-1);
}

void frm押金收款处理::Combo1_Click() {
  if (Combo1->currentIndex() < 0 || Combo1->currentText().isEmpty()) return;
  const QString office = 首段(Combo1->currentText());
  管理处部门代号 = ::管理处部门代号(数据库连接, office);
  if (管理处部门代号.isEmpty()) {
    // The previous office's tree, payer and lines stay; 确定收款 refuses
    // while the office has no department.
    MsgBox("管理处对应的部门没有设置，请检查！", vbInformation, kTitle);
    return;
  }
  读取部门人员(管理处部门代号);
  // The deposit lines already typed stay; the payer goes, with the total.
  清除付款人(false);
  禁用收款面板();
  Text2->clear();
  if (Combo1->currentData().toInt() == 1) {
    Label1_3->setText("选择合同");
    Label12->setText(k商用);
    Label13->setText("合同定位");
    读取合同树(office);
  } else {
    Label1_3->setText("选择业户");
    Label12->setText(k住宅);
    Label13->setText("业户定位");
    读取业户树(office);
  }
  Label12->show();
}

void frm押金收款处理::读取合同树(const QString& office) {
  const QString index = QString::number(Combo1->currentIndex());
  if (TreeView1->property("tag").toString() == index) return;
  // Without a building scope every building of the office is listed.
  const QString scope = property::楼域范围列表(数据库连接, 当前工号);
  WaitCursor wait;
  TreeView1->clear();
  TreeView1->setVisible(false);
  const QString today = Clock::today().toString("yyyyMMdd");
  // The buildings are read whole first: one statement is iterated at a time.
  for (const auto& [lid, 地址] : property::范围内楼宇(数据库连接, office, scope, true)) {
    const QString l = QString::number(lid);
    auto* building = new QTreeWidgetItem(TreeView1, {地址});
    building->setData(0, kKeyRole, "L" + l);
    auto* running = new QTreeWidgetItem(building, {"履行中合同"});
    running->setData(0, kKeyRole, "L" + l + " LX");
    Query c = 数据库连接.query(
        "SELECT DISTINCT H.合同编号, H.对方单位, H.终止日期, H.座落 FROM 合同信息 H "
        "JOIN 合同单元信息 U ON H.ID = U.合同ID JOIN 室表 S ON U.单元ID = S.S_ID "
        "JOIN 合同类型 T ON H.合同类型 = T.合同类型编号 WHERE S.L_ID = ? AND T.合同类型 = ? "
        "AND H.合同中止日期 IS NULL AND H.流转结束日期 IS NOT NULL AND H.流转通过 = 1 ORDER BY H.合同编号",
        {lid, QStringLiteral("租赁合同")});
    while (c.next()) {
      QString text = c.text("合同编号") + " " + c.text("对方单位");
      const QDate end = c.date("终止日期");
      if (end.isValid() && end.toString("yyyyMMdd") <= today) text += " [已超期]";
      auto* n = new QTreeWidgetItem(running, {text});
      n->setData(0, kKeyRole, "H" + c.text("合同编号") + "L" + l);
      n->setData(0, kTagRole, c.text("座落"));
    }
  }
  if (TreeView1->topLevelItemCount() > 0) TreeView1->topLevelItem(0)->setExpanded(true);
  TreeView1->setVisible(true);
  TreeView1->setProperty("tag", index);
}

void frm押金收款处理::读取业户树(const QString& office) {
  const QString index = QString::number(Combo1->currentIndex());
  if (TreeView1->property("tag").toString() == index) return;
  WaitCursor wait;
  TreeView1->clear();
  TreeView1->setVisible(false);
  const Dialect& d = 数据库连接.dialect();
  Query b = 数据库连接.query("SELECT L_ID, " + property::楼宇地址SQL() + " AS 地址 FROM 楼表 WHERE 管理处 = ? ORDER BY " +
                                 d.length("地址1") + ", 地址1, " + d.length("地址2") + ", 地址2, " + d.length("地址3") +
                                 ", 地址3, " + d.length("地址4") + ", 地址4",
                             {office});
  // The buildings are read whole first: one statement is iterated at a time.
  std::vector<std::pair<qint64, QString>> buildings;
  while (b.next()) buildings.emplace_back(b.integer("L_ID"), b.text("地址"));
  for (const auto& [lid, 地址] : buildings) {
    const QString l = QString::number(lid);
    auto* building = new QTreeWidgetItem(TreeView1, {地址});
    building->setData(0, kKeyRole, "L" + l);
    Query u = 数据库连接.query(
        "SELECT S.S_ID, S.室, S.字, S.房屋性质, Z.姓名, Z.ZH_ID FROM 室表 S LEFT JOIN 业主表 Z ON Z.S_ID = S.S_ID "
        "AND Z.说明 = ? WHERE S.L_ID = ? ORDER BY " + d.length("S.室") + ", S.室, Z.ZH_ID",
        {QStringLiteral("新进户"), lid});
    while (u.next()) {
      const bool owned = !u.isNull("ZH_ID");
      auto* n = new QTreeWidgetItem(building, {u.text("室") + u.text("字") + " " + u.text("姓名")});
      n->setData(0, kKeyRole, "L" + l + "S" + QString::number(u.integer("S_ID")) + "Z" +
                                  (owned ? QString::number(u.integer("ZH_ID")) : QString()));
      n->setData(0, kTagRole, u.text("房屋性质"));
    }
  }
  if (TreeView1->topLevelItemCount() > 0) TreeView1->topLevelItem(0)->setExpanded(true);
  TreeView1->setVisible(true);
  TreeView1->setProperty("tag", index);
}

QString frm押金收款处理::节点键(const QTreeWidgetItem* node) { return node ? node->data(0, kKeyRole).toString() : QString(); }

std::vector<QTreeWidgetItem*> frm押金收款处理::树节点() const {
  std::vector<QTreeWidgetItem*> out;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    out.push_back(n);
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) walk(TreeView1->topLevelItem(i));
  return out;
}

void frm押金收款处理::TreeView1_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  清除付款人();
  const QString key = 节点键(node);
  bool highlight = true;
  if (Label12->text() == k商用) {
    if (key.startsWith('H')) {
      选定合同编号 = 首段(node->text(0));
      Picture4->setProperty("tag", 选定合同编号);
      QString name = 余段(node->text(0));
      if (const qsizetype bracket = name.indexOf('['); bracket >= 0) name = name.left(bracket);
      Text5[0]->setText(name);
      Text5[2]->setText(node->data(0, kTagRole).toString());
      Query c = 数据库连接.query(
          "SELECT K.税号, K.账号 FROM 客户信息 K JOIN 合同信息 H ON H.客户编号 = K.客户编号 WHERE H.合同编号 = ?",
          {选定合同编号});
      if (c.next()) {
        Text5[1]->setText(c.text("税号"));
        Text5[3]->setText(c.text("账号"));
      }
      Picture4->setEnabled(true);
    } else {
      禁用收款面板();
    }
  } else if (Label12->text() == k住宅) {
    const qsizetype z = key.indexOf('Z');
    if (!key.contains('S') || z < 0) {
      禁用收款面板();
      highlight = false;
    } else if (key.endsWith('Z')) {
      MsgBox("空户头，不能收押金！", vbInformation, kTitle);
      禁用收款面板();
    } else {
      选定业户ID = key.mid(z + 1).toInt();
      Text5[0]->setText(余段(node->text(0)));
      选定房屋性质 = node->data(0, kTagRole).toString();
      Text5[2]->setText((node->parent() ? node->parent()->text(0) : QString()) + 首段(node->text(0)));
      Picture4->setProperty("tag", QString::number(选定业户ID));
      Picture4->setEnabled(true);
    }
  } else {
    禁用收款面板();
  }
  if (!highlight) return;
  const QBrush base = TreeView1->palette().base();
  for (QTreeWidgetItem* n : 树节点()) n->setBackground(0, base);
  node->setBackground(0, QColor(0, 192, 192));
}

void frm押金收款处理::Command8_Click() {
  if (Combo1->currentIndex() < 0) return;
  const QString wanted = Text2->text().trimmed();
  if (wanted.isEmpty()) {
    MsgBox("请输入定位条件！", vbInformation, kTitle);
    Text2->setFocus();
    return;
  }
  const std::vector<QTreeWidgetItem*> nodes = 树节点();
  // A position kept from another office's tree goes on from there: past the
  // end of a smaller tree nothing more is found and the search ends.
  const size_t from = Command8->text() == "查询" ? 0 : size_t(查询位置);
  for (size_t i = from; i < nodes.size(); ++i) {
    if (!nodes[i]->text(0).contains(wanted)) continue;
    TreeView1->setCurrentItem(nodes[i]);
    Command8->setText("下一个");
    查询位置 = int(i) + 1;
    TreeView1_NodeClick(nodes[i]);
    return;
  }
  if (查询位置 != 0) {
    for (QTreeWidgetItem* n : nodes)
      if (n->text(0).contains(wanted)) n->setBackground(0, QColor(255, 255, 255));
    if (size_t(查询位置) <= nodes.size()) nodes[size_t(查询位置) - 1]->setSelected(false);
    查询位置 = 0;
    Command8->setText("查询");
    MsgBox("定位结束！", vbInformation, kTitle);
  } else {
    MsgBox("未能定位到您所查询的信息！", vbInformation, kTitle);
  }
}

void frm押金收款处理::Text2_Click() {
  Text2->clear();
  Command8->setText("查询");
  查询位置 = 0;
}

void frm押金收款处理::Command5_Click() {
  const int k = 定位下一个管理处(Combo1, Command5, Text4, kTitle);
  if (k < 0) return;
  if (Combo1->currentIndex() == k)
    Combo1_Click();
  else
    Combo1->setCurrentIndex(k);
}

void frm押金收款处理::Text4_Click() {
  Text4->clear();
  Command5->setText("定位");
}

void frm押金收款处理::Combo3_Click() {
  if (Combo3->currentText().isEmpty()) return;
  Combo5->clear();
  Combo8->clear();
  读取票据簿(collection::列表代码(Combo3->currentText()));
}

void frm押金收款处理::读取票据簿(const QString& 类型代号) {
  if (Combo3->currentIndex() < 0) {
    MsgBox("请选择票据类型！", vbInformation, kTitle);
    return;
  }
  collection::票据簿条件 c;
  c.类型代号 = 类型代号;
  c.须有空白票据 = true;
  Combo5->clear();
  for (const collection::票据簿& b : collection::读取押金票据簿(数据库连接, 管理处部门代号, c))
    Combo5->addItem(b.列表文本());
  Combo5->setCurrentIndex(-1);
  if (Combo5->count() > 0) {
    Combo5->setCurrentIndex(0);
    Combo5_Click();
  }
}

void frm押金收款处理::Combo5_Click() {
  if (Combo5->currentText().isEmpty()) return;
  读取空白票据(collection::列表代码(Combo5->currentText()));
}

void frm押金收款处理::读取空白票据(const QString& 入库单编号) {
  // The numbers are read before the list is emptied: a read that fails
  // leaves the numbers offered as they were.
  std::vector<std::pair<QString, qint64>> numbers;
  QString failure;
  {
    WaitCursor wait;
    try {
      numbers = collection::读取空白票据号(数据库连接, 入库单编号);
    } catch (...) {
      int number = -1;
      const QString text = currentExceptionText(&number);
      failure = "错误号: " + QString::number(number < 0 ? 0 : number) + " 错误描述: " + text;
    }
  }
  if (!failure.isEmpty()) return void(MsgBox(failure, vbInformation, kTitle));
  Combo8->clear();
  for (const auto& [number, id] : numbers) Combo8->addItem(number, id);
  Combo8->setCurrentIndex(Combo8->count() > 0 ? 0 : -1);
}
