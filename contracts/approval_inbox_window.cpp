#include "contracts/approval_inbox_window.h"
#include "contracts/contract_register.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/attachments.h"
#include "common/grid_procedures.h"
#include "common/session.h"
#include "contracts/approval_decision.h"
#include "contracts/contract_approval.h"
#include "contracts/contract_attachments.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/grid_fit.h"
#include "toolkit/print/canvas.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

using namespace contracts;
using twips::px;

namespace {

QRect R(int left, int top, int width, int height) { return twips::rect(left, top, width, height); }

const QColor k页面色(197, 201, 250);
const QColor k意见色(255, 247, 230);
const QString k系统提示 = QStringLiteral("系统提示");
constexpr int kKeyRole = Qt::UserRole;
constexpr int kMarkRole = Qt::UserRole + 1;
// File and picture tiles.
constexpr int kTileStep = 814;
constexpr int kTilesPerRow = 14;

void paintBack(QWidget* w, const QColor& c, QPalette::ColorRole role = QPalette::Base) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(r);
  return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(r);
  return b;
}

审批岗位 当前审批岗位() { return {当前部门编号, 当前岗位代号, 当前姓名}; }

}  // namespace

Frm合同会签::Frm合同会签(QWidget* parent) : ChildWindow("Frm合同会签", parent) {
  setCaption("合同会签");
  buildUi();
  resize(px(17250), px(11010));
}

Frm合同会签::~Frm合同会签() = default;

void Frm合同会签::buildUi() {
  QWidget* b = body();
  // Below the page's width the window scrolls instead of cutting the page.
  b->setMinimumSize(px(5370) + px(9795) + 4 + px(30), px(60) + 300 + px(450));
  b->installEventFilter(this);
  Label1.assign(31, nullptr);

  TreeView1 = new QTreeWidget(b);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(R(45, 75, 5265, 10170));
  // 微软雅黑 as this machine has it (the CJK sans face).
  QFont treeFont = TreeView1->font();
  treeFont.setFamily(installedFontFamily(QStringLiteral("微软雅黑")));
  treeFont.setPointSize(9);
  TreeView1->setFont(treeFont);
  Picture2 = new QWidget(b);
  Picture2->setObjectName("Picture2");
  Picture2->setGeometry(R(5370, 60, 11115, 10185));
  Picture2->installEventFilter(this);

  // ---- the page ------------------------------------------------------------
  Picture3 = new QFrame(Picture2);
  Picture3->setObjectName("Picture3");
  Picture3->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture3->setGeometry(2, 4, px(9795), px(9435));
  Picture3->installEventFilter(this);
  QFont pageFont = Picture3->font();
  pageFont.setPixelSize(12);
  Picture3->setFont(pageFont);

  // The coloured bars behind the value boxes.
  struct Bar { int index, l, t, w, h; };
  for (const Bar& r : {Bar{21, 990, 60, 8160, 300}, Bar{22, 1020, 810, 6510, 300}, Bar{23, 1020, 1215, 8655, 300},
                       Bar{24, 1020, 1620, 4305, 300}, Bar{26, 6240, 1620, 1785, 300}, Bar{27, 1260, 2040, 1650, 300},
                       Bar{28, 3270, 2040, 1650, 300}, Bar{29, 1050, 5055, 2070, 300}, Bar{30, 4680, 5055, 2070, 300}}) {
    QLabel* l = label(Picture3, QString("Label1(%1)").arg(r.index), {}, R(r.l, r.t, r.w, r.h));
    l->setAutoFillBackground(true);
    paintBack(l, k页面色, QPalette::Window);
    Label1[size_t(r.index)] = l;
  }
  struct Caption { int index; const char* text; int l, t, w; };
  for (const Caption& c : {Caption{0, "合同编号", 240, 870, 720}, Caption{1, "对方单位", 240, 1260, 720},
                           Caption{12, "合同类型", 225, 1650, 720}, Caption{4, "合同金额", 5445, 1650, 720},
                           Caption{5, "元", 8070, 1635, 180}, Caption{2, "合同期   从", 300, 2055, 900},
                           Caption{3, "至", 3000, 2070, 180}, Caption{6, "主要条款", 120, 2490, 720},
                           Caption{7, "对方签字人", 120, 5115, 900}, Caption{8, "本方经办人", 3720, 5115, 900}})
    Label1[size_t(c.index)] =
        label(Picture3, QString("Label1(%1)").arg(c.index), QString::fromUtf8(c.text), R(c.l, c.t, c.w, 270));
  Label1[16] = label(Picture3, "Label1(16)", "对方单位是合格供方", R(7725, 825, 1620, 255));
  {
    QFont f = Label1[16]->font();
    f.setFamily(installedFontFamily(QStringLiteral("微软雅黑")));
    f.setPointSize(9);
    f.setBold(true);
    Label1[16]->setFont(f);
    paintBack(Label1[16], QColor(0, 128, 0), QPalette::WindowText);
    Label1[16]->hide();
  }
  Label1[17] = label(Picture3, "Label1(17)", {}, R(5160, 2100, 2000, 300));
  paintBack(Label1[17], QColor(128, 64, 0), QPalette::WindowText);

  struct Box {
    int index, l, t, w, h;
  };
  for (const Box& x : {Box{0, 960, 90, 8145, 270}, Box{1, 1080, 855, 6450, 240}, Box{2, 1020, 1245, 8640, 240},
                       Box{3, 1080, 1650, 4245, 210}, Box{4, 6300, 1650, 1665, 210}, Box{5, 1260, 2070, 1590, 240},
                       Box{6, 3330, 2070, 1590, 210}, Box{8, 1110, 5085, 2010, 225}, Box{9, 4740, 5085, 2010, 210}}) {
    auto* e = new QLineEdit(Picture3);
    e->setObjectName(QString("Text1(%1)").arg(x.index));
    e->setReadOnly(true);
    e->setFrame(false);
    e->setGeometry(R(x.l, x.t, x.w, x.h));
    paintBack(e, k页面色);
    Text1[size_t(x.index)] = e;
  }
  Text1[0]->setAlignment(Qt::AlignCenter);
  {
    QFont f = Text1[0]->font();
    f.setBold(true);
    f.setPixelSize(14);
    Text1[0]->setFont(f);
  }
  Text1[0]->setText("<请输入合同名称>");
  Text1[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Text1_7 = new QPlainTextEdit(Picture3);
  Text1_7->setObjectName("Text1(7)");
  Text1_7->setReadOnly(true);
  Text1_7->setGeometry(R(1020, 2460, 8655, 2385));
  Text1_7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  paintBack(Text1_7, k页面色);
  for (int i : {5, 6}) on(Text1[size_t(i)], &QLineEdit::textChanged, this, [this, i](auto&&...) { Text1_Change(i); });

  Command7 = button(Picture3, "Command7", "租赁单元信息", R(8370, 1620, 1305, 315));
  Command16 = button(Picture3, "Command16", "租赁费用信息", R(8370, 2010, 1305, 315));

  // Attachments.
  Frame3 = new QGroupBox("合同资料或附件", Picture3);
  Frame3->setObjectName("Frame3");
  Frame3->setGeometry(R(225, 6240, 9525, 1515));
  paintBack(Frame3, QColor(128, 0, 0), QPalette::WindowText);
  Picture4 = new QFrame(Frame3);
  Picture4->setObjectName("Picture4");
  Picture4->setGeometry(R(60, 255, 9405, 945));
  VScroll1 = new QScrollBar(Qt::Vertical, Picture4);
  VScroll1->setObjectName("VScroll1");
  // 30 twips shorter than designed, so that its lower arrow lies inside the viewport.
  VScroll1->setGeometry(R(9090, 0, 285, 945));
  VScroll1->setTracking(false);  // the canvas follows the value, not the thumb being dragged
  Picture7 = new QWidget(Picture4);
  Picture7->setObjectName("Picture7");
  Picture7->setAutoFillBackground(true);
  paintBack(Picture7, k页面色, QPalette::Window);
  Picture7->setGeometry(R(0, 0, 9105, 705));
  VScroll1->raise();
  on(VScroll1, &QScrollBar::valueChanged, this, [this](auto&&...) { VScroll1_Change(); });
  auto* img = new QLabel(Picture7);
  img->setObjectName("Image1(0)");
  img->setScaledContents(true);
  img->setGeometry(R(90, 60, 765, 555));
  img->hide();
  Image1.push_back(img);
  Label3.push_back(文件标签(0));

  // The approver's opinion.
  Frame1 = new QGroupBox("您的审批意见", Picture3);
  Frame1->setObjectName("Frame1");
  Frame1->setGeometry(R(120, 7830, 9525, 1515));
  Text1_10 = new QPlainTextEdit(Frame1);
  Text1_10->setObjectName("Text1(10)");
  Text1_10->setGeometry(R(60, 240, 9390, 1185));
  paintBack(Text1_10, k意见色);

  // Units, dropped down under their button.
  Picture8 = new QFrame(Picture3);
  Picture8->setObjectName("Picture8");
  Picture8->setFrameStyle(QFrame::Box | QFrame::Plain);
  Picture8->setAutoFillBackground(true);
  Picture8->setGeometry(R(8280, 3180, 9585, 3885));
  MSFlexGrid2 = new FlexGrid(Picture8);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  MSFlexGrid2->setGeometry(R(30, 30, 9525, 3360));
  Command22 = button(Picture8, "Command22", "关闭", R(8055, 3450, 1305, 315));
  Picture8->hide();

  // Charge segments over the receivable rows of the one clicked.
  Picture6 = new QFrame(Picture3);
  Picture6->setObjectName("Picture6");
  Picture6->setFrameStyle(QFrame::Box | QFrame::Plain);
  Picture6->setAutoFillBackground(true);
  Picture6->setGeometry(R(90, 2325, 9585, 7065));
  {
    QFont gridFont = Picture6->font();
    gridFont.setFamily(installedFontFamily(QStringLiteral("微软雅黑")));
    gridFont.setPointSize(9);
    MSFlexGrid3 = new FlexGrid(Picture6);
    MSFlexGrid3->setObjectName("MSFlexGrid3");
    MSFlexGrid3->setGeometry(R(30, 30, 9495, 2415));
    MSFlexGrid3->setFont(gridFont);
    MSFlexGrid4 = new FlexGrid(Picture6);
    MSFlexGrid4->setObjectName("MSFlexGrid4");
    MSFlexGrid4->setGeometry(R(30, 2760, 9525, 3735));
    MSFlexGrid4->setFont(gridFont);
  }
  Label2 = label(Picture6, "Label2", "应收帐款列表", R(150, 2505, 1080, 255));
  paintBack(Label2, QColor(128, 0, 0), QPalette::WindowText);
  Label4 = label(Picture6, "Label4", {}, R(7530, 2520, 1905, 195));
  paintBack(Label4, QColor(0, 0, 192), QPalette::WindowText);
  Command5 = button(Picture6, "Command5", "关闭", R(8340, 6540, 1200, 315));
  Picture6->hide();

  // The steps answered so far.
  Picture10 = new QFrame(Picture3);
  Picture10->setObjectName("Picture10");
  Picture10->setFrameStyle(QFrame::Box | QFrame::Plain);
  Picture10->setAutoFillBackground(true);
  Picture10->setGeometry(R(0, 2565, 9705, 3795));
  MSFlexGrid1 = new FlexGrid(Picture10);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->setGeometry(R(30, 30, 9615, 3225));
  Command27 = button(Picture10, "Command27", "关闭", R(7710, 3330, 1200, 315));
  Picture10->hide();

  // ---- bottom bar ----------------------------------------------------------
  Picture1 = new QFrame(b);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(0, px(10245), px(17250), px(450));
  Picture1->installEventFilter(this);
  Check1 = new QCheckBox("显示已经审批的合同", Picture1);
  Check1->setObjectName("Check1");
  Check1->setGeometry(R(60, 120, 1995, 255));
  // The caption is read whole in the program's face.
  Check1->resize(std::max(Check1->width(), Check1->sizeHint().width()), Check1->height());
  Picture5 = new QWidget(Picture1);
  Picture5->setObjectName("Picture5");
  // Borderless: its last 15 twips, below the bar's edge, are cut off.
  Picture5->setGeometry(R(5160, 60, 6465, 450 - 60));
  Command2 = button(Picture5, "Command2", "同意", R(120, 30, 1320, 345));
  Command3 = button(Picture5, "Command3", "保存审批意见", R(1500, 30, 1320, 345));
  Command1 = button(Picture5, "Command1", "不同意", R(2880, 30, 1320, 345));
  Command9 = button(Picture5, "Command9", "他人审批情况", R(4800, 30, 1320, 345));
  Command6 = button(Picture1, "Command6", "退出", R(0, 90, 1200, 345));  // in line with the group's buttons
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  // ---- handlers ------------------------------------------------------------
  on(Check1, &QCheckBox::toggled, this, [this](auto&&...) { Check1_Click(); });
  // A click on a node; the keyboard's Enter on a node does the same.
  onNodeClick(TreeView1, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  on(Command2, &QPushButton::clicked, this, [this](auto&&...) { Command2_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](auto&&...) { Command1_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](auto&&...) { Command3_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](auto&&...) { Command7_Click(); });
  on(Command22, &QPushButton::clicked, this, [this](auto&&...) { Command22_Click(); });
  on(Command16, &QPushButton::clicked, this, [this](auto&&...) { Command16_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](auto&&...) { Command5_Click(); });
  on(MSFlexGrid3, &FlexGrid::Click, this, [this](auto&&...) { MSFlexGrid3_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](auto&&...) { Command9_Click(); });
  on(Command27, &QPushButton::clicked, this, [this](auto&&...) { Command27_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](auto&&...) { Command6_Click(); });
}

QLabel* Frm合同会签::文件标签(int i) {
  auto* l = new QLabel(Picture7);
  l->setObjectName(QString("Label3(%1)").arg(i));
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignCenter);
  QFont f = l->font();
  f.setPixelSize(11);
  l->setFont(f);
  l->setAutoFillBackground(true);
  l->setFrameStyle(QFrame::Box | QFrame::Plain);
  l->setGeometry(R(4974, 60, 765, 555));
  l->installEventFilter(this);
  l->hide();
  return l;
}

void Frm合同会签::Form_Load() {
  settings::dataSubfolder("Temp");
  setPanelText(1, 当前姓名);
  setPanelText(3, 当前部门名称);
  setPanelText(5, 当前岗位名称);
  MSFlexGrid1->setFormatString(
      "<序|<部门                       |<审批人  |<日期                     |<意见                                 "
      "          |<同意");
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setFixedCols(1);
  MSFlexGrid2->setFormatString("<序|<楼域                               |<单元名称          |>面积    ||");
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setFixedCols(0);
  MSFlexGrid3->setFormatString(
      "<序|<收费项目名称|<起始日期    |<终止日期    |<收费方式                     |>金额    |>减免月份|减免天数|>计费间隔|"
      "<计费日期|>账期|>滞纳金|打印月数|打印起始月|首月独立|");
  MSFlexGrid3->setFixedCols(1);
  MSFlexGrid3->setRows(2);
  MSFlexGrid4->setFormatString(
      "<序|<收费月份|<起止日期     |>收费金额 |>单价   |>数量(天)|说明          |<收费日期|<票据簿编号|<票据编号|退款日期|"
      "核对结果|");
  MSFlexGrid4->setFixedCols(1);
  MSFlexGrid4->setRows(2);
  清空附件();
  markLoaded();
}

// ---- the inbox ---------------------------------------------------------------

QString Frm合同会签::节点键(const QTreeWidgetItem* node) {
  return node ? node->data(0, kKeyRole).toString() : QString();
}

int Frm合同会签::节点标记(const QTreeWidgetItem* node) { return node ? node->data(0, kMarkRole).toInt() : 0; }

QTreeWidgetItem* Frm合同会签::节点(const QString& key) const {
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = TreeView1->topLevelItem(i);
    if (节点键(top) == key) return top;
    for (int c = 0; c < top->childCount(); ++c)
      if (节点键(top->child(c)) == key) return top->child(c);
  }
  return nullptr;
}

void Frm合同会签::待审批列表() { 填充审批树(false); }

void Frm合同会签::已审批列表() { 填充审批树(true); }

void Frm合同会签::填充审批树(bool 已审批) {
  const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
  auto add = [](QTreeWidgetItem* item, const QString& key, const QString& text, const QIcon& icon) {
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    item->setIcon(0, icon);
    return item;
  };
  try {
    // The tree is emptied once its rows are read: a failing read keeps it.
    const std::vector<审批箱合同> rows = 读取审批箱(数据库连接, 当前审批岗位(), 已审批);
    TreeView1->clear();
    TreeView1->hide();
    QTreeWidgetItem* root = add(new QTreeWidgetItem(TreeView1), "Z", "租赁合同", folder);
    int k = 0;
    QString previous;
    bool any = false;
    QTreeWidgetItem* department = nullptr;
    // A node key stands once in the tree: a second row of a contract ends
    // the fill there.
    QSet<QString> keys{"Z"};
    for (const 审批箱合同& c : rows) {
      if (keys.contains("H" + c.合同编号)) throw std::runtime_error("关键字在集合中不唯一");
      QTreeWidgetItem* parent = root;
      if (c.部门编号.isEmpty()) {
        ++k;
        root->setText(0, QString("租赁合同 (共%1份)").arg(k));
      } else {
        if (!any || c.部门编号 != previous) {
          if (keys.contains("B" + c.部门编号)) throw std::runtime_error("关键字在集合中不唯一");
          keys.insert("B" + c.部门编号);
          department = add(new QTreeWidgetItem(TreeView1), "B" + c.部门编号, {}, folder);
          previous = c.部门编号;
          any = true;
          k = 1;
        }
        parent = department;
        department->setText(0, QString("%1 %2(共%3份)").arg(c.部门编号, c.部门名称).arg(k));
        ++k;
      }
      keys.insert("H" + c.合同编号);
      QTreeWidgetItem* node = add(new QTreeWidgetItem(parent), "H" + c.合同编号, c.合同编号 + " " + c.对方单位, file);
      node->setData(0, kMarkRole, c.决策权 ? 1 : 0);
    }
  } catch (...) {
    TreeView1->show();
    MsgBox(currentExceptionText(), vbInformation, 程序名());
    return;
  }
  TreeView1->show();
}

void Frm合同会签::Check1_Click() {
  if (Check1->isChecked()) {
    已审批列表();
    for (QPushButton* b : {Command1, Command2, Command3}) b->setEnabled(false);
  } else {
    for (QPushButton* b : {Command1, Command2, Command3}) b->setEnabled(true);
    待审批列表();
  }
}

void Frm合同会签::Form_Activate() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
  待审批列表();
}

void Frm合同会签::TreeView1_NodeClick(QTreeWidgetItem* node) {
  清空合同信息();
  清空附件();
  const QString key = 节点键(node);
  if (key.startsWith("H")) {
    try {
      合同信息显示(key.mid(1));
    } catch (...) {
      int number = -1;
      const QString text = currentExceptionText(&number);
      QApplication::restoreOverrideCursor();
      // What was filled before the failure stays on the page.
      MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
    }
  }
  // An open charges panel follows the node: the new contract's segments
  // and the rows of its first one, or nothing.
  if (Picture6->isVisible()) {
    Command16_Click();
    if (MSFlexGrid3->Rows() <= 1) {
      MSFlexGrid4->setRows(1);
      return;
    }
    MSFlexGrid3->setRow(1);
    MSFlexGrid3_Click();
  }
}

// ---- the contract shown ------------------------------------------------------

QString Frm合同会签::合同编号() const { return Text1[1]->text().trimmed(); }

void Frm合同会签::清空合同信息() {
  for (QLineEdit* e : Text1)
    if (e) e->clear();
  Text1_7->clear();
  Text1_10->clear();
  Label1[17]->clear();
  Label1[16]->hide();
  MSFlexGrid2->setRows(1);
}

void Frm合同会签::合同信息显示(const QString& 编号) {
  Query q = 数据库连接.query(
      "SELECT 合同信息.ID, 合同信息.合同编号, 合同信息.合同名称, 合同信息.对方单位, 合同信息.是否是合格供方, "
      "合同信息.合同金额, 合同信息.起租日期, 合同信息.终止日期, 合同信息.主要条款, 合同信息.对方签约人, 合同信息.签约人, "
      "合同类型.合同类型 AS 合同类型名称 FROM 合同信息 "
      "INNER JOIN 合同类型 ON 合同信息.合同类型 = 合同类型.合同类型编号 WHERE 合同信息.合同编号 = ?",
      {编号});
  if (!q.next()) return;
  const qint64 id = q.integer("ID");
  auto date = [&](const char* column) {
    return q.isNull(column) ? QString() : q.date(column).toString("yyyy-MM-dd");
  };
  Text1[0]->setText(q.text("合同名称"));
  Text1[1]->setText(q.text("合同编号"));
  Text1_1_Tag = QString::number(id);
  Text1[2]->setText(q.text("对方单位"));
  Text1[3]->setText(q.text("合同类型名称"));
  Text1[4]->setText(q.isNull("合同金额") ? QString("0.00") : q.money("合同金额").toString2());
  Text1[5]->setText(date("起租日期"));
  Text1[6]->setText(date("终止日期"));
  Text1_7->setPlainText(q.text("主要条款"));
  Text1[8]->setText(q.text("对方签约人"));
  Text1[9]->setText(q.text("签约人"));
  Label1[16]->setVisible(!q.isNull("是否是合格供方") && q.boolean("是否是合格供方"));
  Text1_10->setFocus();
  单元列表(id);
  附件列表(id);
  审批列表(编号);
}

void Frm合同会签::Text1_Change(int index) {
  if (index != 5 && index != 6) return;
  const QDate from = QDate::fromString(Text1[5]->text().trimmed(), "yyyy-MM-dd");
  const QDate to = QDate::fromString(Text1[6]->text().trimmed(), "yyyy-MM-dd");
  if (!from.isValid() || !to.isValid()) return;
  Label1[17]->setText(QString("共 %1 天").arg(from.daysTo(to) + 1));
  Label1[17]->adjustSize();
}

// The unit rows of the contract whose end date is open or not after today
// (the day's start: a row ending later that day is not listed); the columns
// keep the widths of the list's heading.
void Frm合同会签::单元列表(qint64 合同ID) {
  MSFlexGrid2->setRows(1);
  int n = 0;
  for (const 合同单元行& u : 读取合同单元(数据库连接, 合同ID, QDateTime(Clock::today(), QTime(0, 0))))
    MSFlexGrid2->AddItem(
        {QString::number(++n), u.楼域, u.单元名称, u.面积, QString::number(u.单元ID), QString::number(u.行ID)});
}

void Frm合同会签::审批列表(const QString& 编号) {
  const std::vector<流转记录> rows = 读取流转情况(数据库连接, 编号);
  MSFlexGrid1->setRows(1);
  int n = 0;
  for (const 流转记录& r : rows) {
    // The post holder stands in only for an approver that is NULL; the
    // decision shows once the step has both its date and its flag.
    // The moment of the answer as the workstation shows a date and time: the
    // date alone at midnight.
    QString 日期 = r.日期;
    if (const QDateTime at = QDateTime::fromString(r.日期, "yyyy-MM-dd HH:mm:ss"); at.isValid() && at.time() == QTime(0, 0))
      日期 = at.date().toString("yyyy-MM-dd");
    MSFlexGrid1->AddItem({QString::number(++n), r.部门, r.登记审批人.value_or(r.岗位员工), 日期, r.意见,
                          r.同意已填 ? r.同意 : QString()});
    if (r.部门编号 == 当前部门编号 && r.岗位编号 == 当前岗位代号) Text1_10->setPlainText(r.意见);
  }
  MSFlexGrid1->setColAlignment(3, FlexGrid::flexAlignLeftCenter);
}

// ---- attachments ---------------------------------------------------------------

void Frm合同会签::清空附件() {
  清空附件格(Label3, Image1);
  {
    QSignalBlocker block(VScroll1);
    VScroll1->setRange(0, 0);
    VScroll1->setValue(0);
  }
  VScroll1->setEnabled(false);
  Picture7->setGeometry(0, 0, Picture7->width(), px(705));
  // The copies of the files stay in the folder; the list names those shown.
  临时文件.clear();
}

void Frm合同会签::附件列表(qint64 合同ID) {
  清空附件();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct CursorRestore {
    ~CursorRestore() { QApplication::restoreOverrideCursor(); }
  } restore;
  struct 附件行 {
    qint64 id;
    QVariant 名称;
    QString 类别;
  };
  std::vector<附件行> rows;
  {
    Query q = 数据库连接.query("SELECT ID, 名称, 类别 FROM 合同信息附件 WHERE 合同ID = ? ORDER BY ID", {合同ID});
    while (q.next()) rows.push_back({q.integer("ID"), q.value("名称"), q.text("类别")});
  }
  int p = 0, f = 0;
  for (const 附件行& row : rows) {
    // A file stored without a name cannot be given a tile: the listing ends
    // here, and no tile of the contract is shown.
    if (row.名称.isNull()) throw std::runtime_error("无效使用 Null：附件没有名称");
    const QString name = dbvalue::text(row.名称);
    // Each attachment gets a file of its own, even when two share a name.
    // The copy an earlier showing left is deleted first; one that cannot be
    // deleted (another program holds it open) ends the listing here.
    const 二进制字段 field{"合同信息附件", "ID", row.id, "附件"};
    if (const QString old = ::附件临时文件(field, name); !old.isEmpty() && QFileInfo::exists(old) && !QFile::remove(old))
      throw std::runtime_error(("路径/文件访问错误：" + old).toStdString());
    const QString path = 二进制字段存为临时文件(数据库连接, field, name);
    if (!path.isEmpty()) 临时文件.push_back(path);
    if (row.类别 == 附件类别图片) {
      QPixmap picture;
      if (path.isEmpty() || !picture.load(path))
        throw std::runtime_error(("无效图片：" + name).toStdString());
      if (p > 0) {
        auto* img = new QLabel(Picture7);
        img->setObjectName(QString("Image1(%1)").arg(p));
        img->setScaledContents(true);
        img->resize(Image1[0]->size());
        img->hide();
        Image1.push_back(img);
      }
      QLabel* img = Image1[size_t(p)];
      img->setPixmap(picture);
      img->setProperty("path", path);
      img->setToolTip(name);
      ++p;
    } else {
      if (f > 0) Label3.push_back(文件标签(f));
      QLabel* l = Label3[size_t(f)];
      l->setText(name);
      l->setToolTip(name);
      l->setProperty("path", path);
      l->setBackgroundRole(QPalette::Base);
      l->setForegroundRole(QPalette::Text);
      ++f;
    }
  }
  // One flow, the pictures first: fourteen tiles to a row, rows 600 twips
  // apart.
  int n = 0, r = 0;
  auto place = [&](QLabel* tile) {
    tile->show();
    tile->raise();
    int left = (n - kTilesPerRow * r) * kTileStep + 60;
    if (left > 10680) {
      ++r;
      left = 60;
    }
    tile->move(px(left), px(600 * r + 60));
    ++n;
  };
  for (int i = 0; i < p; ++i) place(Image1[size_t(i)]);
  for (int i = 0; i < f; ++i) place(Label3[size_t(i)]);
  {
    QSignalBlocker block(VScroll1);
    VScroll1->setRange(0, r);
    VScroll1->setValue(0);
  }
  VScroll1->setEnabled(r > 0);
  Picture7->setGeometry(0, 0, Picture7->width(), px((r + 1) * 705));
}

QString Frm合同会签::文件名(const QString& path) { return path.mid(path.lastIndexOf('\\') + 1); }

void Frm合同会签::VScroll1_Change() { Picture7->move(0, -px(690 * VScroll1->value())); }

void Frm合同会签::Label3_Click(int index) {
  if (index < 0 || index >= int(Label3.size())) return;
  for (QLabel* l : Label3) {
    l->setBackgroundRole(QPalette::Base);
    l->setForegroundRole(QPalette::Text);
  }
  Label3[size_t(index)]->setBackgroundRole(QPalette::Highlight);
  Label3[size_t(index)]->setForegroundRole(QPalette::Base);
}

void Frm合同会签::Label3_DblClick(int index) {
  if (index < 0 || index >= int(Label3.size())) return;
  Label3_Click(index);
  const QString path = Label3[size_t(index)]->property("path").toString();
  if (!path.isEmpty() && QFile::exists(path)) 打开文件(path);
}

// ---- answers -------------------------------------------------------------------

void Frm合同会签::决定后更新() {
  // Only a contract node selected is taken out of the tree.
  QTreeWidgetItem* node = TreeView1->currentItem();
  if (node && 节点键(node).startsWith("H")) {
    QTreeWidgetItem* parent = node->parent();
    delete node;
    if (parent) {
      if (parent->childCount() == 0) {
        delete parent;
      } else {
        const QString text = parent->text(0);
        const int cut = text.indexOf('(');
        parent->setText(0, (cut < 0 ? text : text.left(cut)) + QString(" (共%1份)").arg(parent->childCount()));
      }
    }
    // No node stands selected for a page that shows nothing.
    TreeView1->setCurrentItem(nullptr);
    TreeView1->clearSelection();
  }
  // The header and the units go; the attachment tiles stay until the next
  // node click clears them.
  清空合同信息();
}

void Frm合同会签::Command2_Click() {
  if (MsgBox("确定要审批通过该合同吗？", vbYesNo | vbQuestion, k系统提示) != vbYes) return;
  const 审批结果 r = 同意合同(数据库连接, 合同编号(), 当前审批岗位(), Text1_10->toPlainText(), Clock::now());
  if (r.结果 != 审批结果::完成 && r.结果 != 审批结果::未选合同) MsgBox(审批结果说明(r.结果), vbInformation, k系统提示);
  // An empty tree leaves the page as it is.
  if (TreeView1->topLevelItemCount() == 0) return;
  决定后更新();
}

void Frm合同会签::Command1_Click() {
  if (MsgBox("确定要审批不通过该合同吗？", vbYesNo | vbQuestion, k系统提示) != vbYes) return;
  if (Text1_10->toPlainText().trimmed().isEmpty()) {
    MsgBox("请输入您的审批意见！", vbInformation, k系统提示);
    Text1_10->setFocus();
    return;
  }
  const 审批结果 r = 不同意合同(数据库连接, 合同编号(), 当前审批岗位(), Text1_10->toPlainText(), Clock::now());
  if (r.结果 != 审批结果::完成 && r.结果 != 审批结果::未选合同) MsgBox(审批结果说明(r.结果), vbInformation, k系统提示);
  决定后更新();
}

void Frm合同会签::Command3_Click() {
  const 审批结果 r = 保存审批意见(数据库连接, 合同编号(), 当前审批岗位(), Text1_10->toPlainText());
  // With no contract shown there is nothing to save, and the save is done.
  if (r.结果 == 审批结果::完成 || r.结果 == 审批结果::未选合同) {
    MsgBox("保存审批意见完成！");
  } else {
    MsgBox(审批结果说明(r.结果), vbInformation, k系统提示);
  }
}

// ---- panels --------------------------------------------------------------------

void Frm合同会签::Command7_Click() {
  Picture8->move(Command7->x() + Command7->width() - Picture8->width(), Command7->y() + Command7->height());
  Picture8->show();
  Picture8->raise();
}

void Frm合同会签::Command22_Click() { Picture8->hide(); }

namespace {

// A decimal as stored, in its shortest exact text ("1500", "0.5"); "" for NULL.
QString plain(const Query& q, const char* column) {
  return q.isNull(column) ? QString() : q.money(column).toPlainString();
}

// The charging method of a segment and the column its amount comes from.
std::pair<QString, const char*> 收费方式(const Query& q) {
  auto isTrue = [&](const char* c) { return !q.isNull(c) && q.boolean(c); };
  auto isFalse = [&](const char* c) { return !q.isNull(c) && !q.boolean(c); };
  if (isFalse("按抄见数") && isFalse("按面积") && isFalse("按数量")) {
    if (isFalse("按天计费")) return {"每月按固定标准收费", "固定金额"};
    return {"每一个计费间隔按固定标准×实际天数收费", "固定金额"};
  }
  if (isTrue("按抄见数")) return {"按抄见数×单价收费", "单价"};
  if (isTrue("按面积")) {
    if (isFalse("按天计费")) return {"按租赁面积×单价×数量收费", "单价"};
    return {"每一个计费间隔按单价×租赁面积×实际天数收费", "单价"};
  }
  if (isTrue("按数量")) return {"按实际发生数×单价收费", "单价"};
  return {{}, nullptr};
}

// Widens columns 0 … last to the texts of one row (plus a margin), never
// narrowing them.
void 按行加宽(FlexGrid& grid, int row, int last, const QFontMetrics& fm) {
  for (int c = 0; c <= last; ++c) {
    const int need = fm.horizontalAdvance(grid.TextMatrix(row, c)) * twips::kPerPixel + 90;
    if (need > grid.ColWidth(c)) grid.setColWidth(c, need);
  }
}

// A date-time as the workstation shows it: the date alone at midnight.
QString 日期时间(const Query& q, const char* column) {
  if (q.isNull(column)) return {};
  const QDateTime dt = q.dateTime(column);
  return dt.time() == QTime(0, 0) ? dt.date().toString("yyyy-MM-dd") : dt.toString("yyyy-MM-dd HH:mm:ss");
}

}  // namespace

void Frm合同会签::Command16_Click() {
  // The segments of the contract number exactly as the header shows it.
  Query q = 数据库连接.query(
      "SELECT ID, 合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, 按抄见数, 单价, "
      "计量单位, 固定金额, 说明, 收款方式, 附加费项目代号, 附加费项目名称, 附加费费率, 减免月份, 减免天数, 计费间隔, "
      "计费日期, 账期, 滞纳金费率, 通知单打印起始月份, 通知单打印月份数, 首月独立 FROM 合同收费标准设置 "
      "WHERE 合同编号 = ? ORDER BY 起始日期",
      {Text1[1]->text()});
  MSFlexGrid3->hide();
  MSFlexGrid3->setRows(1);
  const QFontMetrics fm(font());
  int n = 0;
  while (q.next()) {
    const auto [method, amountColumn] = 收费方式(q);
    const QString amount = amountColumn && !q.isNull(amountColumn) ? q.money(amountColumn).toString(3) : QString();
    const int row = MSFlexGrid3->AddItem(
        {QString::number(++n), q.text("收费项目名称"),
         q.isNull("起始日期") ? QString() : q.date("起始日期").toString("yyyy-MM-dd"),
         q.isNull("终止日期") ? QString() : q.date("终止日期").toString("yyyy-MM-dd"), method, amount,
         q.text("减免月份"), q.text("减免天数"), q.isNull("计费间隔") ? QString() : q.text("计费间隔") + "月",
         q.text("计费日期"), q.isNull("账期") ? QString() : q.text("账期") + "天",
         q.isNull("滞纳金费率") ? QString("0") : plain(q, "滞纳金费率"), q.text("通知单打印月份数"),
         q.text("通知单打印起始月份"), !q.isNull("首月独立") && q.boolean("首月独立") ? "是" : "否", q.text("ID")});
    按行加宽(*MSFlexGrid3, row, 14, fm);
  }
  网格隔行着色(*MSFlexGrid3, qint16(MSFlexGrid3->Rows()));
  MSFlexGrid3->setCol(1);
  MSFlexGrid3->show();
  MSFlexGrid3->setLeftCol(1);
  Picture6->move(Command16->x() + Command16->width() - Picture6->width(), Command16->y() + Command16->height());
  Picture6->resize(Picture6->width(), std::max(0, Picture3->height() - Picture6->y() - px(50)));
  MSFlexGrid4->resize(MSFlexGrid4->width(),
                      std::max(0, Picture6->height() - MSFlexGrid4->y() - Command5->height() - px(120)));
  Command5->move(Command5->x(), MSFlexGrid4->y() + MSFlexGrid4->height() + px(30));
  Picture6->show();
  Picture6->raise();
}

void Frm合同会签::MSFlexGrid3_Click() {
  const QString key = MSFlexGrid3->Rows() > 1 && MSFlexGrid3->Row() >= 1
                          ? MSFlexGrid3->TextMatrix(MSFlexGrid3->Row(), MSFlexGrid3->Cols() - 1).trimmed()
                          : QString();
  if (key.isEmpty()) {
    MSFlexGrid4->setRows(1);
    return;
  }
  Query q = 数据库连接.query(
      "SELECT ZJ_ID, 收费通知ID, 收费时段ID, 合同编号, ZJ_LX, ZJ_CNY, 日期范围, 表具编号, 上次抄见数, ZJ_Skrq, "
      "票据入库单编号, 本次抄见数, 抄表日期, 实耗数, 单价, ZJ_Je, 欠收, 费用说明 AS 说明, 发票号码, 收滞纳金费率, ZJ_TKRQ "
      "FROM WYZJ WHERE 收费时段ID = ? ORDER BY ZJ_CNY",
      {key.toLongLong()});
  MSFlexGrid4->hide();
  MSFlexGrid4->setRows(1);
  const QFontMetrics fm(font());
  int n = 0;
  while (q.next()) {
    const QString month = q.text("ZJ_CNY");
    const int row = MSFlexGrid4->AddItem({QString::number(++n), month.left(4) + "-" + month.right(2),
                                          q.text("日期范围"), plain(q, "ZJ_Je"), plain(q, "单价"), plain(q, "实耗数"),
                                          q.text("说明"), 日期时间(q, "ZJ_Skrq"), q.text("票据入库单编号"),
                                          q.text("发票号码"), 日期时间(q, "ZJ_TKRQ"), QString(), q.text("ZJ_ID")});
    MSFlexGrid4->setRow(row);
    按行加宽(*MSFlexGrid4, row, 10, fm);
  }
  Label4->setText(QString("生成了%1份应收帐").arg(MSFlexGrid4->Rows() - 1));
  网格隔行着色(*MSFlexGrid4, qint16(MSFlexGrid4->Rows()));
  MSFlexGrid4->setCol(1);
  MSFlexGrid4->show();
  MSFlexGrid4->setLeftCol(1);
}

void Frm合同会签::Command5_Click() { Picture6->hide(); }

void Frm合同会签::Command9_Click() {
  Picture10->move(px(30), Picture3->height() - Picture10->height() - px(45));
  Picture10->show();
  Picture10->raise();
}

void Frm合同会签::Command27_Click() { Picture10->hide(); }

void Frm合同会签::Command6_Click() { closeWindow(); }

// ---- layout and events ---------------------------------------------------------

void Frm合同会签::Form_Resize() {
  QWidget* b = body();
  // The bottom bar is aligned to the bottom edge, across the whole width.
  Picture1->setGeometry(0, b->height() - Picture1->height(), b->width(), Picture1->height());
  // A size that would be negative is not set; the next statement still runs.
  const int treeHeight = b->height() - Picture1->height() - Picture2->y();
  if (treeHeight >= 0) TreeView1->resize(TreeView1->width(), treeHeight);
  const int width = b->width() - Picture2->x() - px(30);
  if (width >= 0) Picture2->resize(width, Picture2->height());
  Picture2->resize(Picture2->width(), TreeView1->height());
}

void Frm合同会签::Picture1_Resize() {
  Picture5->move((Picture1->width() - Picture5->width()) / 2, Picture5->y());
  Command6->move(Picture1->width() - Command6->width() - px(300), Command6->y());
}

void Frm合同会签::Picture2_Resize() {
  // A height that would be negative is not set: the page keeps its last.
  const int height = Picture2->height() - px(60);
  Picture3->setGeometry((Picture2->width() - Picture3->width()) / 2, px(30), Picture3->width(),
                        height >= 0 ? height : Picture3->height());
}

void Frm合同会签::Picture3_Resize() {
  const int h = Picture3->height();
  Frame1->move(Frame1->x(), h - Frame1->height() - px(45));
  Frame3->move(Frame3->x(), Frame1->y() - Frame3->height() - px(45));
  QLabel* bar = Label1[29];
  bar->move(bar->x(), Frame3->y() - bar->height() - px(90));
  Label1[30]->move(Label1[30]->x(), bar->y());
  for (QLineEdit* e : {Text1[8], Text1[9]}) e->move(e->x(), bar->y() + (bar->height() - e->height()) / 2);
  for (QLabel* l : {Label1[7], Label1[8]}) l->move(l->x(), bar->y() + (bar->height() - l->height()) / 2);
  // A page too short for the clauses keeps their last height.
  const int clauses = bar->y() - Text1_7->y() - px(120);
  if (clauses >= 0) Text1_7->resize(Text1_7->width(), clauses);
}

bool Frm合同会签::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (o == body()) {
      Form_Resize();
    } else if (o == Picture2) {
      Picture2_Resize();
    } else if (o == Picture3) {
      Picture3_Resize();
    } else if (o == Picture1) {
      Picture1_Resize();
    }
  }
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

void Frm合同会签::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // The inbox is filled again whenever the window becomes the active one.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub && sub->mdiArea()) {
    if (!activationHooked_) {
      activationHooked_ = true;
      QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
        if (w == sub) runGuarded(windowName(), [this] { Form_Activate(); });
      });
      runGuarded(windowName(), [this] { Form_Activate(); });
    }
  } else {
    runGuarded(windowName(), [this] { Form_Activate(); });
  }
}
