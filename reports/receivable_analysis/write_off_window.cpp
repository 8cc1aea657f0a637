#include "reports/receivable_analysis/write_off_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "common/grid_procedures.h"
#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/session.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "reports/charge_item_tree.h"
#include "reports/receivable_analysis/write_off_status.h"
#include "reports/report_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace reports::receivable_analysis;

namespace {

constexpr int px(int twips) { return twips / 15; }

QRect tw(int l, int t, int w, int h) { return QRect(px(l), px(t), px(w), px(h)); }

// A month box's number: the value of its text rounded to a whole number, 0
// for a text that is not a number.
int 月数(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (ok) return qRound(v);
  return int(reports::开头数字(text.trimmed()));
}

}  // namespace

frm租金收缴情况::frm租金收缴情况() : ChildWindow("frm租金收缴情况") {
  setCaption("应收帐销帐情况");
  QWidget* b = body();
  Label2 = named<QLabel>(b, "Label2", "应收帐款销帐情况表");
  Label2->setAlignment(Qt::AlignCenter);
  QFont title = Label2->font();
  title.setFamily(QStringLiteral("黑体"));
  title.setPointSizeF(10.5);
  Label2->setFont(title);
  Label2->setGeometry(tw(15, 45, 13275, 255));
  Grid1 = named<FlexGrid>(b, "Grid1");
  Grid1->setGeometry(tw(15, 300, 13275, 9060));
  Grid1->setFormatString("<序   |<合同编号/座落                |<客户名称            |");
  Grid1->setRows(1);
  ProgressBar1 = named<QProgressBar>(b, "ProgressBar1");
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setGeometry(tw(15, 9390, 13320, 195));
  Picture1 = named<QWidget>(b, "Picture1");
  Picture1->setGeometry(tw(0, 9690, 13770, 405));
  Picture1->installEventFilter(this);
  cmdTJ = named<QPushButton>(Picture1, "cmdTJ", "统计");
  cmdExcel = named<QPushButton>(Picture1, "cmdExcel", "输出");
  cmdExit = named<QPushButton>(Picture1, "cmdExit", "退出");
  cmdTJ->setGeometry(tw(9000, 30, 1065, 345));
  cmdExcel->setGeometry(tw(10050, 30, 1065, 345));
  cmdExit->setGeometry(tw(11130, 30, 1065, 345));

  Picture2 = named<QWidget>(b, "Picture2");
  Picture2->setAutoFillBackground(true);
  Picture2->setGeometry(tw(4380, 2070, 7705, 6075));
  auto* Picture5 = named<QWidget>(Picture2, "Picture5");
  Picture5->setAutoFillBackground(true);
  QPalette bar = Picture5->palette();
  bar.setColor(QPalette::Window, QColor(58, 84, 158));
  bar.setColor(QPalette::WindowText, Qt::white);
  Picture5->setPalette(bar);
  Picture5->setGeometry(0, 0, Picture2->width(), px(315));  // the panel's title bar, as wide as the panel
  Label4 = named<QLabel>(Picture5, "Label4", "统计条件");
  Label4->setGeometry(tw(90, 30, 795, 225));
  Label3 = named<QLabel>(Picture2, "Label3", "区域");
  Label3->setGeometry(tw(60, 360, 615, 255));
  Check2 = named<QCheckBox>(Picture2, "Check2", "全选");
  Check2->setGeometry(px(3240), px(360), px(675) + 8, 18);
  TreeView2 = named<QTreeWidget>(Picture2, "TreeView2");
  TreeView2->setHeaderHidden(true);
  TreeView2->setGeometry(tw(60, 630, 3795, 5295));
  Label5 = named<QLabel>(Picture2, "Label5", "收费项目");
  Label5->setGeometry(tw(3960, 360, 855, 255));
  // The area list's 全选 ends a little before the caption of the item list.
  {
    const int w = Check2->sizeHint().width();
    Check2->setGeometry(std::min(px(3240), Label5->x() - 8 - w), px(360), w, 18);
  }
  Check3 = named<QCheckBox>(Picture2, "Check3", "全选");
  // The item list's 全选 ends at the list's right edge, above the list.
  Check3->setGeometry(px(3960 + 3615) - Check3->sizeHint().width(), px(360), Check3->sizeHint().width(), 18);
  TreeView1 = named<QTreeWidget>(Picture2, "TreeView1");
  TreeView1->setGeometry(tw(3960, 630, 3615, 2805));
  Label1[1] = named<QLabel>(Picture2, "Label1(1)", "条 件");
  Label1[1]->setGeometry(tw(4140, 3630, 420, 255));
  Combo3 = named<QComboBox>(Picture2, "Combo3");
  Combo3->addItems(时段列表(false, true));
  Combo3->setGeometry(px(4650), px(3570), px(2865), 24);
  Label1[0] = named<QLabel>(Picture2, "Label1(0)", "年 份");
  Label1[0]->setGeometry(tw(4170, 4095, 420, 255));
  Text1 = named<QLineEdit>(Picture2, "Text1");
  Text1->setGeometry(tw(4650, 4020, 2865, 375));
  Label1[3] = named<QLabel>(Picture2, "Label1(3)", "月 份");
  Label1[3]->setGeometry(tw(4170, 4530, 420, 255));
  txtsMon = named<QLineEdit>(Picture2, "txtsMon");
  txtsMon->setGeometry(tw(4650, 4470, 1215, 375));
  Label1[4] = named<QLabel>(Picture2, "Label1(4)", "至");
  Label1[4]->setGeometry(tw(5970, 4500, 180, 255));
  txteMon = named<QLineEdit>(Picture2, "txteMon");
  txteMon->setGeometry(tw(6270, 4470, 1245, 375));
  Check1 = named<QCheckBox>(Picture2, "Check1", "显示收款日期");
  Check1->hide();
  Check4 = named<QCheckBox>(Picture2, "Check4", "按月统计");
  Check4->hide();
  on(Check4, &QCheckBox::clicked, this, [this](bool) { Check4_Click(); });
  Command5 = named<QPushButton>(Picture2, "Command5", "统计");
  Command5->setGeometry(tw(5730, 5550, 885, 375));
  Command4 = named<QPushButton>(Picture2, "Command4", "退出");
  Command4->setGeometry(tw(6630, 5550, 885, 375));
  // A caption a pixel short of its text in the program's font gets its width.
  for (QLabel* l : Picture2->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->width() < l->sizeHint().width()) l->resize(l->sizeHint().width(), l->height());
  Picture2->hide();

  reports::连接收费项目树(TreeView1, Check3);
  property::启用子节点联动(TreeView2);
  on(Check2, &QCheckBox::toggled, this, [this](bool ticked) { property::全部勾选(TreeView2, ticked); });
  onComboClick(Combo3, this, [this] { Combo3_Click(); });
  on(cmdTJ, &QPushButton::clicked, this, [this](bool) { cmdTJ_Click(); });
  on(cmdExcel, &QPushButton::clicked, this, [this](bool) { cmdExcel_Click(); });
  on(cmdExit, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  resize(px(13770), px(10410) + 24);
}

void frm租金收缴情况::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm租金收缴情况::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    Text1->setText(QString::number(Clock::today().year()));
    Combo3->setCurrentIndex(0);
    Combo3_Click();
    楼域范围串 = property::楼域范围列表(数据库连接, 当前工号);
    // The department's offices (every commercial one with the special audit
    // right) with the buildings of the user's scope, then those granted.
    property::管理处楼宇树选项 o = 区域树选项(true);
    o.来源 = property::管理处来源::部门管理项目;
    o.部门编号 = 当前部门编号;
    o.专项审核权限 = 专项审核权限;
    property::填充管理处楼宇树(TreeView2, 数据库连接, o);
    if (!专项审核权限) 添加授权管理处节点();
    reports::填充收费项目树(TreeView1, 数据库连接);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("出现一个错误：(%1)%2", number, text), vbOKOnly);
    setPanelText(6, "存在错误！");
    Form_Resize();
    return;
  }
  QApplication::restoreOverrideCursor();
  Form_Resize();
}

// The tree's options: the buildings of the user's scope; the department's
// own offices show the picture of a group (that of the charge categories)
// and their buildings that of an item, the granted offices the other way round.
property::管理处楼宇树选项 frm租金收缴情况::区域树选项(bool 本部门) const {
  property::管理处楼宇树选项 o;
  o.限楼域范围 = true;
  o.楼域范围列表 = 楼域范围串;
  const QIcon group = style()->standardIcon(QStyle::SP_DirIcon), item = style()->standardIcon(QStyle::SP_FileIcon);
  o.管理处图标 = 本部门 ? group : item;
  o.楼宇图标 = 本部门 ? item : group;
  return o;
}

// The commercial offices granted to the user, with their buildings, after
// the department's; an office the tree already holds is not added again.
void frm租金收缴情况::添加授权管理处节点() {
  读取授权管理处(数据库连接, 当前工号);
  property::管理处楼宇树选项 o = 区域树选项(false);
  o.来源 = property::管理处来源::授权列表;
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& g = 授权管理处列表[size_t(i)];
    if (g.商用物业 == 1 && !property::查找节点(TreeView2, "Q" + g.GYD_DH) && !o.授权管理处.contains(g.GYD_DH))
      o.授权管理处 << g.GYD_DH;
  }
  if (o.授权管理处.isEmpty()) return;
  // Built aside and moved over; a failure part-way keeps the offices read
  // before it.
  QTreeWidget granted;
  const auto moveOver = [&] {
    while (granted.topLevelItemCount() > 0) TreeView2->addTopLevelItem(granted.takeTopLevelItem(0));
  };
  try {
    property::填充管理处楼宇树(&granted, 数据库连接, o);
  } catch (...) {
    moveOver();
    throw;
  }
  moveOver();
}

void frm租金收缴情况::Combo3_Click() {
  const auto [first, last] = 时段月份(Combo3->currentIndex());
  txtsMon->setText(first);
  txteMon->setText(last);
}

// The period list gives way to the twelve months while 按月统计 is ticked,
// and to the seven periods again when it is cleared. The months still follow
// the chosen entry by its place in the list.
void frm租金收缴情况::Check4_Click() {
  const QSignalBlocker quiet(Combo3);
  Combo3->clear();
  Combo3->addItems(时段列表(Check4->isChecked()));
  Combo3->setCurrentIndex(-1);
}

void frm租金收缴情况::cmdTJ_Click() {
  // Centred in the client area, the status bar's strip included.
  const QWidget* b = body();
  const int clientH = b->height() + (statusBar() && !statusBar()->isHidden() ? statusBar()->height() : 0);
  Picture2->move((b->width() - Picture2->width()) / 2, (clientH - Picture2->height()) / 2);
  Picture2->show();
  Picture2->raise();
}

void frm租金收缴情况::Command4_Click() { Picture2->hide(); }

void frm租金收缴情况::Command5_Click() {
  QElapsedTimer clock;
  clock.start();
  销帐条件 c;
  for (const QString& id : property::勾选楼宇(TreeView2)) c.楼.push_back(id.toLongLong());
  if (c.楼.empty()) {
    MsgBox("请选择统计区域！", vbInformation, "提示");
    return;
  }
  if (txteMon->text().size() > 2 || txtsMon->text().size() > 2) {
    MsgBox("月份格式不正确，请重新输入(例：01)", vbInformation, "提醒");
    return;
  }
  c.年 = Text1->text();
  c.起始月 = 月数(txtsMon->text());
  c.结束月 = 月数(txteMon->text());
  if (c.结束月 < c.起始月) {
    MsgBox("起始年月不能大于结束年月", vbInformation, "提醒");
    return;
  }
  c.项目代号 = reports::读取勾选收费项目(TreeView1).代号;
  if (c.项目代号.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return;
  }
  setPanelText(6, "正在统计，稍等......");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    Grid1->setRedraw(false);
    Grid1->setFixedCols(0);
    Grid1->setRows(1);
    Grid1->setFormatString(销帐表头(c.起始月, c.结束月));
    const std::vector<销帐行> rows = 销帐情况(数据库连接, c);
    int n = 0;
    for (const 销帐行& r : rows) Grid1->AddItem(销帐行文本(r, ++n));
    if (n > 0) {
      Grid1->AddItem(销帐金额行文本(rows));
      Grid1->AddItem(销帐收缴率行文本(rows));
    }
    Grid1->setRedraw(true);
    Picture2->hide();
    自动列宽2(*Grid1, *this);
    Grid1->setFixedCols(3);
    setPanelText(6, "统计完成!耗时" + QString::number(clock.elapsed() / 1000.0, 'g', 7) + "秒");
  } catch (...) {
    Grid1->setRedraw(true);
    QApplication::restoreOverrideCursor();
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbOKOnly);
    return;
  }
  QApplication::restoreOverrideCursor();
}

void frm租金收缴情况::cmdExcel_Click() {
  reports::网格输出到Excel(*Grid1, "年收缴情况统计表", "年收缴情况统计表",
                           "统计时段：" + Text1->text() + "年" + Combo3->currentText(), OpenHow::Modal);
}

bool frm租金收缴情况::eventFilter(QObject* o, QEvent* e) {
  if (o == Picture1 && e->type() == QEvent::Resize) {
    const int W = Picture1->width();
    cmdExit->move(W - px(120) - cmdExit->width(), cmdExit->y());
    cmdExcel->move(cmdExit->x() - px(20) - cmdExcel->width(), cmdExcel->y());
    cmdTJ->move(cmdExcel->x() - px(20) - cmdTJ->width(), cmdTJ->y());
  }
  return ChildWindow::eventFilter(o, e);
}

void frm租金收缴情况::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Form_Resize();
}

// Title and grid as wide as the window less 20 twips, the grid down to the
// progress bar and the button bar at the bottom. Each step that would come
// out negative is skipped and the next one still made.
void frm租金收缴情况::Form_Resize() {
  const int W = body()->width(), H = body()->height();
  if (const int width = W - px(20); width >= 0) {
    Label2->resize(width, Label2->height());
    Grid1->resize(width, Grid1->height());
  }
  if (const int gridH = H - Grid1->y() - ProgressBar1->height() - Picture1->height(); gridH >= 0)
    Grid1->resize(Grid1->width(), gridH);
  ProgressBar1->setGeometry(ProgressBar1->x(), Grid1->y() + Grid1->height(), Label2->width(), ProgressBar1->height());
  Picture1->setGeometry(0, ProgressBar1->y() + ProgressBar1->height(), W, Picture1->height());
}
