#include "reports/monthly/monthly_report_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QSignalBlocker>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "common/authorised_offices.h"
#include "common/blanks.h"
#include "common/office_list.h"
#include "common/print_output.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "property/office_building_tree.h"
#include "reports/monthly/monthly_matrix.h"
#include "reports/monthly/monthly_source.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace reports::monthly;

namespace {

constexpr int px(int twips) { return twips / 15; }

// The code of an office or charge item entry: the text before its first
// blank, trimmed.
QString 代码(const QString& text) { return text.section(' ', 0, 0).trimmed(); }

QListWidgetItem* 勾选项(QListWidget* list, const QString& text, qint64 data = 0) {
  auto* item = new QListWidgetItem(text, list);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  item->setData(Qt::UserRole, data);
  return item;
}

// A building's address: each (地址n, 字n) pair whose address is set gives the
// address and its suffix; a pair without address gives nothing.
QString 楼宇文本(const Query& q) {
  QString text;
  for (int i = 1; i <= 4; ++i) {
    const QString n = QString::number(i);
    if (q.isNull("地址" + n)) continue;
    text += q.text("地址" + n) + q.text("字" + n);
  }
  return text;
}

// The length of a column for ordering, a NULL before every text (the empty
// one included) on both engines.
QString 空值在前长度(const QString& column) { return "COALESCE(" + 数据库连接.dialect().length(column) + ", -1)"; }

// The number a failure has as a run-time error: an amount beyond what the
// program holds is an overflow (6), a division by zero is 11; a database
// error, or any other failure, has no run-time number of its own (0).
int 运行时错误号() {
  try {
    throw;
  } catch (const std::out_of_range&) {
    return 6;
  } catch (const std::domain_error&) {
    return 11;
  } catch (...) {
    return 0;
  }
}

// The standard message text of a run-time error number; a number without
// one of its own is an application-defined error.
QString 运行时错误文本(int number) {
  switch (number) {
    case 5: return "无效的过程调用或参数";
    case 6: return "溢出";
    case 7: return "内存不足";
    case 9: return "下标越界";
    case 11: return "除数为零";
    case 13: return "类型不匹配";
    case 91: return "对象变量或 With 块变量未设置";
    case 94: return "无效使用 Null";
    default: return "应用程序定义的错误或对象定义的错误";
  }
}

}  // namespace

Frm月报表New::Frm月报表New(const 月报表版式& 版式) : ChildWindow(版式.窗口名), 版式_(版式) {
  setCaption("月报表");
  QWidget* b = body();
  auto* lblNY = named<QLabel>(b, "lblNY", "统计年月");
  lblNY->setGeometry(6, 10, 60, 20);
  for (int i = 0; i < 2; ++i) {
    txtNY[i] = new QLineEdit(b);
    txtNY[i]->setObjectName(QString("txtNY(%1)").arg(i));
    txtNY[i]->setGeometry(66 + i * 78, 8, 74, 24);
    txtNY[i]->installEventFilter(this);
  }
  auto button = [&](QPushButton*& p, const QString& name, const QString& caption, int x, int w) {
    p = new QPushButton(caption, b);
    p->setObjectName(name);
    p->setGeometry(x, 7, w, 26);
  };
  button(cmd统计, "cmd统计", "统计(&T)", 232, 82);
  button(cmd打印, "cmd打印", "打印(&P)", 318, 82);
  button(Command1, "Command1", "字体设置(&F)", 404, 104);
  button(Command2, "Command2", "打印设置(&S)", 512, 104);
  button(Command3, "Command3", "退出", 620, 70);
  ProgressBar1 = new QProgressBar(b);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setGeometry(698, 9, 180, 22);
  auto* lblTitle = named<QLabel>(b, "lblTitle", "打印标题");
  lblTitle->setGeometry(6, 42, 60, 20);
  txt标题 = new QLineEdit(b);
  txt标题->setObjectName("txt标题");
  txt标题->setGeometry(66, 40, 600, 24);

  SSTab1 = new QTabWidget(b);
  SSTab1->setObjectName("SSTab1");
  SSTab1->setGeometry(6, 72, 700, 420);
  auto page = [&](QWidget*& p, const QString& name, const QString& caption) {
    p = new QWidget;
    p->setObjectName(name);
    p->installEventFilter(this);
    SSTab1->addTab(p, caption);
  };
  page(Picture2, "Picture2", "按单元统计");
  page(Picture3, "Picture3", "按楼统计");
  page(Picture4, "Picture4", "按管理项目统计");

  auto grid = [&](FlexGrid*& g, const QString& name, QWidget* parent, const QString& 序标题) {
    g = new FlexGrid(parent);
    g->setObjectName(name);
    g->setFormatString(月报表格式(序标题));
    g->setRows(1);
    g->move(px(2910), px(30));
    // The release counts over the whole grid: its cells, and its fixed rows
    // and columns, which lie in views of their own over the cells.
    g->viewport()->installEventFilter(this);
    for (QAbstractItemView* fixed : g->findChildren<QAbstractItemView*>()) fixed->viewport()->installEventFilter(this);
  };
  // The unit and building pages open alike: the office locator, the office and "选择楼".
  auto officeHead = [&](QWidget* page, int i, const QString& text, const QString& command) {
    (new QLabel("项目关键字", page))->setGeometry(0, 4, 120, 18);
    auto* keyword = named<QLineEdit>(page, text);
    keyword->setGeometry(0, 22, 116, 24);
    auto* locate = named<QPushButton>(page, command, "定位");
    locate->setGeometry(120, 21, 64, 26);
    cbo小区[i] = named<QComboBox>(page, QString("cbo小区(%1)").arg(i));
    cbo小区[i]->setGeometry(0, 52, 184, 24);
    (new QLabel("选择楼", page))->setGeometry(0, 80, 120, 18);
    return std::pair{keyword, locate};
  };
  // The unit page.
  std::tie(Text13, Command27) = officeHead(Picture2, 0, "Text13", "Command27");
  cbo楼 = named<QComboBox>(Picture2, "cbo楼");
  cbo楼->setGeometry(0, 98, 184, 24);
  (new QLabel("选择单元", Picture2))->setGeometry(0, 126, 120, 18);
  lst单元 = named<QListWidget>(Picture2, "lst单元");
  lst单元->setGeometry(0, 144, 184, 200);
  grid(Grd单元, "Grd单元", Picture2, 版式_.单元序标题);
  // The building page.
  std::tie(Text14, Command28) = officeHead(Picture3, 1, "Text14", "Command28");
  lst楼 = named<QListWidget>(Picture3, "lst楼");
  lst楼->setGeometry(0, 98, 184, 200);
  grid(Grd楼, "Grd楼", Picture3, 版式_.楼序标题);
  // The project page.
  List1 = new QListWidget(Picture4);
  List1->setObjectName("List1");
  List1->setGeometry(0, 2, 184, 300);
  grid(MSFlexGrid1, "MSFlexGrid1", Picture4, 版式_.项目序标题);

  Frame1 = new QGroupBox("选择收费项目", b);
  Frame1->setObjectName("Frame1(0)");
  Frame1->setGeometry(712, 72, 200, 420);
  List3 = new QListWidget(Frame1);
  List3->setObjectName("List3");
  List3->setGeometry(8, 22, 184, 340);
  Check1 = new QCheckBox("全选", Frame1);
  Check1->setObjectName("Check1");
  Check1->setGeometry(8, 368, 120, 22);

  if (版式_.按钮在右栏) 布置右栏();

  // A found office is chosen and its page's lists are filled for it, also
  // when it is the office already chosen.
  auto 定位列表 = [this](int i) {
    QComboBox* combo = cbo小区[size_t(i)];
    return property::管理处定位器::列表接口{[combo] { return combo->count(); },
                                           [combo](int k) { return combo->itemText(k); },
                                           [this, combo, i](int k) {
                                             if (combo->currentIndex() == k)
                                               cbo小区_Click(i);
                                             else
                                               combo->setCurrentIndex(k);
                                           }};
  };
  定位器0_ = new property::管理处定位器(Text13, Command27, 定位列表(0));
  定位器1_ = new property::管理处定位器(Text14, Command28, 定位列表(1));

  on(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
  on(cmd统计, &QPushButton::clicked, this, [this](bool) { cmd统计_Click(); });
  on(cmd打印, &QPushButton::clicked, this, [this](bool) { cmd打印_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  for (int i = 0; i < 2; ++i)
    onComboClick(cbo小区[i], this, [this, i] { cbo小区_Click(i); });
  onComboClick(cbo楼, this, [this] { cbo楼_Click(); });
  on(lst楼, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { 勾选规则(lst楼, it); });
  on(lst单元, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { 勾选规则(lst单元, it); });
  // The tooltip follows the current line, whether clicked or reached by the keys.
  onListClick(lst楼, this, [this] {
    if (const QListWidgetItem* it = lst楼->currentItem()) lst楼->setToolTip(it->text());
  });
  报表字体 = font();
  resize(960, 600);
}

// The older layout: the print title alone in the top strip, the tab below
// it, and under the charge items a panel with the months, the buttons and
// the progress bar; "全选" stands in the panel's caption line.
void Frm月报表New::布置右栏() {
  body()->findChild<QLabel*>("lblTitle")->setGeometry(px(45), px(60), px(900), 20);
  txt标题->setGeometry(px(990), px(30), 600, px(375));
  SSTab1->move(px(45), px(435));
  Frame1->setGeometry(Frame1->x(), px(420), px(2385), 420);
  Check1->setParent(Frame1);
  Check1->setGeometry(px(1500), 0, px(800), 20);
  List3->setGeometry(px(90), px(300), px(2175), px(2910));
  Picture1 = named<QWidget>(Frame1, "Picture1");
  Picture1->setGeometry(px(90), px(3270), px(2205), px(3165));
  auto* label = body()->findChild<QLabel*>("lblNY");
  label->setParent(Picture1);
  label->setGeometry(0, 0, 80, 18);
  for (int i = 0; i < 2; ++i) {
    txtNY[i]->setParent(Picture1);
    txtNY[i]->setGeometry(i * 74, 20, 70, 24);
  }
  int y = 50;
  for (QPushButton* b : {cmd统计, cmd打印, Command1, Command2, Command3}) {
    b->setParent(Picture1);
    b->setGeometry(0, y, px(2205), 26);
    y += 28;
  }
  ProgressBar1->setParent(Picture1);
  ProgressBar1->setGeometry(0, y + 2, px(2205), 18);
  // The pickers stand at their places in the tab control, 2850 twips wide
  // from 45 twips in; a page starts 30 twips in and 390 down, under the tabs.
  auto at = [](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left - 30), px(top - 390), px(width), height);
  };
  auto caption = [](QWidget* page, const QString& text) {
    for (QLabel* l : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->text() == text) return l;
    return static_cast<QLabel*>(nullptr);
  };
  for (QWidget* page : {Picture2, Picture3}) {
    const int i = page == Picture2 ? 0 : 1;
    QLineEdit* keyword = i == 0 ? Text13 : Text14;
    QPushButton* locate = i == 0 ? Command27 : Command28;
    if (QLabel* l = caption(page, "项目关键字")) at(l, 45, 510, 975, 20);
    at(keyword, 1035, 480, 1005, px(375));
    at(locate, 2055, 480, 825, px(345));
    at(cbo小区[size_t(i)], 45, 930, 2850, cbo小区[size_t(i)]->height());
    if (QLabel* l = caption(page, "选择楼")) at(l, 45, 1380, 2850, 18);
  }
  at(cbo楼, 45, 1650, 2850, cbo楼->height());
  if (QLabel* l = caption(Picture2, "选择单元")) at(l, 45, 2130, 2850, 18);
  at(lst单元, 45, 2400, 2850, lst单元->height());
  at(lst楼, 45, 1650, 2850, lst楼->height());
  at(List1, 45, 480, 2850, List1->height());
}

void Frm月报表New::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  if (版式_.激活时最大化) 激活时最大化(this);
}

void Frm月报表New::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  Text13->clear();
  Text14->clear();
  const QString month = Clock::today().toString("yyyyMM");
  txtNY[0]->setText(month);
  txtNY[1]->setText(month);
  for (FlexGrid* g : {Grd单元, Grd楼, MSFlexGrid1}) {
    g->setRows(1);
    for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }
  SSTab1->setCurrentIndex(0);
  SSTab1_Click(0);
  // The offices: the department's, then those granted to the employee (an
  // office that is both comes twice). Filling the lists chooses no office,
  // so no building or unit is listed until the user chooses one.
  {
    const QSignalBlocker quiet0(cbo小区[0]), quiet1(cbo小区[1]);
    for (QComboBox* c : cbo小区) c->clear();
    List1->clear();
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) 添加管理处(o.列表文本());
    if (!专项审核权限) 添加授权管理处();
    for (QComboBox* c : cbo小区) c->setCurrentIndex(-1);
  }
  规则中_ = true;
  lst楼->clear();
  cbo楼->blockSignals(true);
  cbo楼->clear();
  cbo楼->blockSignals(false);
  lst单元->clear();
  规则中_ = false;
  List3->clear();
  Query q = 数据库连接.query("SELECT DH, XM FROM SetupSFXM ORDER BY DH");
  while (q.next()) 勾选项(List3, q.text("DH") + " " + q.text("XM"));
  Form_Resize();
}

void Frm月报表New::添加管理处(const QString& line) {
  for (QComboBox* c : cbo小区) c->addItem(line);
  勾选项(List1, line);
}

// The commercial offices granted to the employee, after the department's.
void Frm月报表New::添加授权管理处() {
  读取授权管理处(数据库连接, 当前工号);
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) 添加管理处(o.GYD_DH + " " + o.Gyd_name);
  }
}

bool Frm月报表New::DateCheck() {
  auto refuse = [this](int box) {
    MsgBox("非法年月设置", vbOKOnly, "月报表");
    txtNY[box]->setFocus();
    return false;
  };
  const QString first = txtNY[0]->text(), last = txtNY[1]->text();
  if (first.size() != 6) return refuse(0);
  if (last.size() != 6) return refuse(1);
  if (!年月有效(first)) return refuse(0);
  if (!年月有效(last)) return refuse(1);
  if (last.toInt() < first.toInt()) {
    txtNY[0]->setText(last);
    txtNY[1]->setText(first);
  }
  return true;
}

void Frm月报表New::Err_Msg(int number, const QString& procedure) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  // The box names the error by its number's standard text, not by the
  // failing operation's own description.
  MsgBox(procedure + "出错" + QChar(10) + "错误为：" + 运行时错误文本(number), vbOKOnly, "dede");
}

void Frm月报表New::SSTab1_Click(int tab) {
  if (SSTab1->currentIndex() != tab) SSTab1->setCurrentIndex(tab);
  QWidget* shown = SSTab1->widget(tab);
  if (shown) shown->raise();
  if (版式_.换页处理消息) QApplication::processEvents();
}

QStringList Frm月报表New::勾选收费项目() const {
  QStringList codes;
  for (int i = 0; i < List3->count(); ++i)
    if (List3->item(i)->checkState() == Qt::Checked) codes << 代码(List3->item(i)->text());
  return codes;
}

void Frm月报表New::cmd统计_Click() {
  if (!DateCheck()) return;
  QElapsedTimer clock;
  clock.start();
  setPanelText(6, "正在统计...");
  const int tab = SSTab1->currentIndex();
  SSTab1_Click(tab);
  if (tab == 0) {
    // The unit page makes no report; the status line is left as it is.
    MsgBox("商用物业无法按单元进行统计！", vbInformation, "系统提示");
    return;
  }
  if (tab == 1) 按楼统计();
  else 按小区统计();
  // Whether the run made its report, stopped at one of its messages or ended
  // in its error box, the status line gives the time it took.
  setPanelText(6, "统计完成!耗时" + QString::number(clock.elapsed() / 1000.0, 'g', 7) + "秒");
}

bool Frm月报表New::按小区统计() {
  if (版式_.写工作表) {
    工作表名 = "ZJTJ_" + Clock::now().toString("yyyyMMddHHmmss");
    // A table left under this name goes first.
    try {
      删除工作表(数据库连接, 工作表名);
    } catch (...) {
      const int number = 运行时错误号();
      Err_Msg(number, "按小区统计");
      MSFlexGrid1->setRows(2);
      for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setTextMatrix(1, c, QString());
      return false;
    }
  }
  if (勾选收费项目().isEmpty()) {
    MsgBox("请选择收费项目！", vbInformation, "系统提示");
    return true;
  }
  bool any = false;
  for (int i = 0; i < List1->count(); ++i) any = any || List1->item(i)->checkState() == Qt::Checked;
  if (!any && 版式_.无管理项目提示) {
    MsgBox("请选择管理项目！", vbInformation, "系统提示");
    return true;
  }
  if (!any) {
    布置月份(MSFlexGrid1, 月份序列(txtNY[0]->text().toInt(), txtNY[1]->text().toInt()));
    ProgressBar1->setValue(100);
    // The matrix's error box: the number of a missing table, a blank and the
    // description, naming the table this run formed.
    MsgBox("-2147217865 统计表" + 工作表名 + "不存在：没有勾选的管理项目", vbInformation, 程序名());
    return false;
  }
  return 运行月报(MSFlexGrid1, false, "按小区统计");
}

bool Frm月报表New::按楼统计() {
  if (版式_.写工作表) 工作表名 = "ZJTJ" + Clock::now().toString("yyyyMMddHHmmss");
  bool any = false;
  for (int i = 1; i < lst楼->count(); ++i) any = any || lst楼->item(i)->checkState() == Qt::Checked;
  const bool older = 版式_.较早楼页提示;
  if (!any) {
    if (older) MsgBox("请选择楼号", vbOKOnly, "月报表");
    else MsgBox("请选择楼号！", vbInformation, "系统提示");
    return true;
  }
  if (勾选收费项目().isEmpty()) {
    if (older) MsgBox("请选择收费项目", vbOKOnly, 程序名());
    else MsgBox("请选择收费项目！", vbInformation, "系统提示");
    return true;
  }
  return 运行月报(Grd楼, true, "按楼统计");
}

void Frm月报表New::布置月份(FlexGrid* grid, const std::vector<int>& months) {
  grid->setRows(1);
  auto six = [](int m) { return QString("%1").arg(m, 6, 10, QChar('0')); };
  int n = 0;
  for (int m : months) grid->AddItem({QString::number(++n), six(m)});
  grid->AddItem({QString::number(n + 1), six(下一月(months.back()))});
}

bool Frm月报表New::运行月报(FlexGrid* grid, bool 按楼, const QString& procedure) {
  月报范围 scope;
  scope.收费项目 = 勾选收费项目();
  scope.按楼 = 按楼;
  if (按楼) {
    for (int i = 1; i < lst楼->count(); ++i)
      if (lst楼->item(i)->checkState() == Qt::Checked) scope.楼 << lst楼->item(i)->data(Qt::UserRole).toLongLong();
  } else {
    for (int i = 0; i < List1->count(); ++i)
      if (List1->item(i)->checkState() == Qt::Checked) scope.管理处 << 代码(List1->item(i)->text());
    // An office ticked under both of its entries is reported once.
    scope.管理处 = 去重管理处代号(scope.管理处);
  }
  // The building page's matrix widens to every row, the project page's to
  // the closing row only.
  return 填写月报(grid, 按楼, procedure, [&](const std::vector<int>&) {
    if (!版式_.写工作表) return 月报输入{读取应收分组(数据库连接, scope), {}, {}};
    建立工作表(数据库连接, 工作表名, scope);
    return 月报输入{{}, {}, 工作表名};
  });
}

bool Frm月报表New::填写月报(FlexGrid* grid, bool 按月适宽, const QString& procedure, const 月报读取& 读取) {
  const std::vector<int> months = 月份序列(txtNY[0]->text().toInt(), txtNY[1]->text().toInt());
  ProgressBar1->setValue(0);
  布置月份(grid, months);
  // The month rows are laid out: the bar is full until the figures move it.
  ProgressBar1->setValue(100);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    const 月报输入 输入 = 读取(months);
    const bool done = 按月适宽 ? 统计(*grid, 输入) : 小区统计(*grid, 输入);
    if (done) QApplication::restoreOverrideCursor();
    return done;
  } catch (...) {
    const int number = 运行时错误号();
    grid->setRedraw(true);
    Err_Msg(number, procedure);
    grid->setRows(2);
    for (int c = 0; c < grid->Cols(); ++c) grid->setTextMatrix(1, c, QString());
    return false;
  }
}

bool Frm月报表New::小区统计(FlexGrid& MyGrid, const 月报输入& 输入) { return 写入矩阵(MyGrid, 输入, false); }

bool Frm月报表New::统计(FlexGrid& MyGrid, const 月报输入& 输入) { return 写入矩阵(MyGrid, 输入, true); }

// With a work table the matrix reads its rows first and drops it last, also
// when the table is empty or the matrix stopped in its error box (the older
// copy: only after figures were made); a failure reading or dropping it ends
// the run in that box.
bool Frm月报表New::写入矩阵(FlexGrid& grid, const 月报输入& 输入, bool 按月适宽) {
  if (输入.工作表.isEmpty()) return 计算矩阵(grid, 输入, 按月适宽);
  try {
    月报输入 读出;
    读出.起始值 = 输入.起始值;
    读出.应收 = 读取工作表(数据库连接, 输入.工作表);
    const bool done = 计算矩阵(grid, 读出, 按月适宽);
    if (!版式_.只在算出后删工作表 || (done && !读出.应收.empty())) 删除工作表(数据库连接, 输入.工作表);
    return done;
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    grid.setRedraw(true);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
    return false;
  }
}

bool Frm月报表New::计算矩阵(FlexGrid& grid, const 月报输入& 输入, bool 按月适宽) {
  // The month rows are the grid's rows between the heading and the trailing
  // row, each read by its month; the run stops at a month that is no number.
  std::vector<int> months;
  int 非数字行 = -1;
  for (int r = 1; r < grid.Rows() - 1; ++r) {
    bool ok = false;
    const double m = grid.TextMatrix(r, 1).trimmed().toDouble(&ok);
    if (!ok || m < std::numeric_limits<int>::min() || m > std::numeric_limits<int>::max()) {
      非数字行 = r - 1;
      break;
    }
    months.push_back(int(std::lround(m)));
  }
  // Month rows from `from` on that show only the owners' amounts given for
  // them, with the grid's own ordinal and month.
  auto 仅起始值行 = [&](size_t from, std::vector<月报行>& out) {
    for (size_t i = from; i < 输入.起始值.size() && int(i) + 2 < grid.Rows(); ++i) {
      月报行 r;
      r.序号 = grid.TextMatrix(int(i) + 1, 列::序);
      r.月份 = grid.TextMatrix(int(i) + 1, 列::年月);
      r.值[历年欠] = 输入.起始值[i][历年欠].rounded(2);
      r.值[收历年] = 输入.起始值[i][收历年].rounded(2);
      r.仅起始值 = true;
      out.push_back(r);
    }
  };
  // Texts are measured in the report font, which the font dialog sets.
  const QFontMetrics fm(报表字体);
  auto fit = [&](int r) {
    for (int c = 0; c < grid.Cols(); ++c) {
      // text + 100 twips, up to whole pixels (the grid keeps pixels)
      const int w = (fm.horizontalAdvance(grid.TextMatrix(r, c)) +
                     (100 + FlexGrid::kTwipsPerPixel - 1) / FlexGrid::kTwipsPerPixel) *
                    FlexGrid::kTwipsPerPixel;
      if (w > grid.ColWidth(c)) grid.setColWidth(c, w);
    }
  };
  // The rows are computed before the grid is touched; month rows (and the
  // closing row, the last of them) go in with their widths.
  // The project page's grid is not repainted until the whole run is in; the
  // building page's repaints as it goes.
  auto write = [&](const std::vector<月报行>& rows, bool closing) {
    if (!按月适宽) grid.setRedraw(false);
    for (int r = 0; r < int(rows.size()); ++r) {
      for (int c = 列::年月; c < 列数; ++c) grid.setTextMatrix(r + 1, c, rows[size_t(r)].文本(c));
      if (rows[size_t(r)].仅起始值) continue;  // not reached by the matrix
      if (按月适宽 || (closing && r == int(rows.size()) - 1)) fit(r + 1);
    }
    if (!按月适宽) grid.setRedraw(true);
  };
  // Only the project page's matrix shows its progress.
  std::function<void(int)> progress;
  if (!按月适宽) progress = [this](int v) { ProgressBar1->setValue(v); };
  try {
    if (非数字行 >= 0) {
      std::vector<月报行> done;
      // Without receivables the run ends before it reads a month.
      if (输入.应收.empty()) {
        仅起始值行(0, done);
        write(done, false);
        return true;
      }
      // The rows before it are made; the others keep only what was given.
      if (const auto rows = 月报矩阵(输入.应收, months, progress, 输入.起始值, 版式_.无计费月为错, 版式_.较早规则)) done = *rows;
      if (!months.empty() && !done.empty()) done.pop_back();  // no closing row
      仅起始值行(size_t(非数字行), done);
      throw 月报矩阵失败(13, "类型不匹配", std::move(done));
    }
    const auto rows = 月报矩阵(输入.应收, months, progress, 输入.起始值, 版式_.无计费月为错, 版式_.较早规则);
    if (!按月适宽) ProgressBar1->setValue(100);
    if (rows) write(*rows, true);
    return true;
  } catch (const 月报矩阵失败& e) {
    // The matrix reports its own failure: the month rows computed before it
    // keep their figures, the others only their month; no closing row.
    write(e.已算, false);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    MsgBox(QString::number(e.错误号) + " " + e.说明, vbInformation, 程序名());
    return false;
  }
}

void Frm月报表New::cbo小区_Click(int index) {
  QComboBox* combo = cbo小区[index];
  规则中_ = true;
  if (index == 1) {
    lst楼->clear();
    勾选项(lst楼, "(所有)");
  } else {
    cbo楼->blockSignals(true);
    cbo楼->clear();
    cbo楼->blockSignals(false);
    lst单元->clear();
  }
  规则中_ = false;
  if (combo->currentIndex() < 0) return;
  const QString office = 代码(combo->currentText());
  try {
    QStringList order;
    for (const QString& column : {QString("地址1"), QString("地址2"), QString("地址3"), QString("地址4")})
      order << 空值在前长度(column) << column;
    Query q = 数据库连接.query(
        "SELECT L_ID, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4 FROM 楼表 WHERE 管理处 = ? ORDER BY " +
            order.join(", ") + ", L_ID",
        {office});
    规则中_ = true;
    cbo楼->blockSignals(true);
    while (q.next()) {
      if (index == 1)
        勾选项(lst楼, 楼宇文本(q), q.integer("L_ID"));
      else
        cbo楼->addItem(楼宇文本(q), q.integer("L_ID"));
    }
    cbo楼->setCurrentIndex(-1);
    cbo楼->blockSignals(false);
    规则中_ = false;
  } catch (...) {
    规则中_ = false;
    cbo楼->blockSignals(false);
    Err_Msg(运行时错误号(), "cbo小区_Click");
  }
}

void Frm月报表New::cbo楼_Click() {
  规则中_ = true;
  lst单元->clear();
  勾选项(lst单元, "(所有)");
  规则中_ = false;
  if (cbo楼->currentIndex() < 0) return;
  try {
    Query q =
        数据库连接.query("SELECT S_ID, 室, 字 FROM 室表 WHERE L_ID = ? ORDER BY " + 空值在前长度("室") + ", 室, S_ID",
                         {cbo楼->currentData().toLongLong()});
    规则中_ = true;
    while (q.next()) 勾选项(lst单元, q.isNull("室") ? QString() : q.text("室") + q.text("字"), q.integer("S_ID"));
    规则中_ = false;
  } catch (...) {
    规则中_ = false;
    Err_Msg(运行时错误号(), "cbo楼_Click");
  }
}

// "(所有)" first: ticking it ticks every entry, unticking it unticks every
// entry; changing any other entry unticks "(所有)".
void Frm月报表New::勾选规则(QListWidget* list, QListWidgetItem* item) {
  if (规则中_ || list->count() <= 1) return;
  规则中_ = true;
  if (item == list->item(0)) {
    for (int i = 1; i < list->count(); ++i) list->item(i)->setCheckState(item->checkState());
  } else {
    list->item(0)->setCheckState(Qt::Unchecked);
  }
  规则中_ = false;
}

void Frm月报表New::Check1_Click() {
  const Qt::CheckState s = Check1->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < List3->count(); ++i) List3->item(i)->setCheckState(s);
}

QString Frm月报表New::打印标题() const {
  // The current charge item without its two-character code.
  const QListWidgetItem* item = List3->currentItem();
  const QString name = item ? 去首尾空格(item->text().mid(2)) : QString();
  return name + "月表报";
}

QString Frm月报表New::打印副标题() const {
  return "统计范围：" + txt标题->text() + " 统计性质：" + SSTab1->tabText(SSTab1->currentIndex()) +
         " 统计日期：" + txtNY[0]->text() + " - " + txtNY[1]->text();
}

bool Frm月报表New::打印网格(FlexGrid& grid) {
  // The title names the current charge item; without one nothing is printed.
  const QListWidgetItem* item = List3->currentItem();
  if (!item || item->text().size() < 2) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    MsgBox(errorBoxText("%1 %2", 5, "无效的过程调用或参数"), vbInformation, 程序名());
    return false;
  }
  try {
    报表打印参数 p;
    p.ReportTitle = 打印标题();
    p.SubTitle = 打印副标题();
    p.BodyFontName = 报表字体.family();
    p.BodyFontSize = float(报表字体.pointSizeF());
    p.SampleWidth = float(QFontMetrics(报表字体).horizontalAdvance("测试123") * FlexGrid::kTwipsPerPixel);
    p.LineAboveLast = true;
    p.CellGap = p.SampleWidth / 9;
    p.RowLines = true;
    if (打印器) return 打印器(grid, p);
    int rowsPerPage = 0;
    return 报表打印(grid, p.ReportTitle, p.SubTitle, p.BodyFontName, p.BodyFontSize, p.SampleWidth, rowsPerPage,
                    p.LineAboveLast, p.CellGap, p.RowLines, PrintTarget::ask(this));
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
    return false;
  }
}

bool Frm月报表New::按小区打印() { return 打印网格(*MSFlexGrid1); }
bool Frm月报表New::按楼打印() { return 打印网格(*Grd楼); }
bool Frm月报表New::按单元打印() { return 打印网格(*Grd单元); }

void Frm月报表New::cmd打印_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setPanelText(6, "正在输出到打印机...");
  const int tab = SSTab1->currentIndex();
  const bool printed = tab == 0 ? 按单元打印() : tab == 1 ? 按楼打印() : 按小区打印();
  setPanelText(6, printed ? "输出到打印机完成" : QString());
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void Frm月报表New::Command1_Click() {
  QFontDialog dialog(报表字体, this);
  dialog.setWindowTitle("字体");
  // The dialog gives the report font its name and size; the rest of the font
  // (weight, slant) stays as it was.
  if (print_output::runDialog(dialog) == QDialog::Accepted) {
    const QFont chosen = dialog.selectedFont();
    报表字体.setFamily(chosen.family());
    报表字体.setPointSizeF(chosen.pointSizeF());
  }
}

void Frm月报表New::Command2_Click() {
  QPageSetupDialog dialog(&print_output::currentPrinter(), this);
  print_output::runDialog(dialog);
}

void Frm月报表New::Grid_MouseUp(FlexGrid* grid, Qt::MouseButton button) {
  if (button != Qt::RightButton) return;
  if (MsgBox("是否要输出到Execl文件?", vbYesNo, 程序名()) != vbYes) return;
  auto* w = static_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  w->Config(*grid, "", "");
  windowRegistry().show(w, OpenHow::Front);
}

bool Frm月报表New::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    for (FlexGrid* g : {MSFlexGrid1, Grd楼, Grd单元}) {
      const QObject* view = o->parent();
      if (o == g->viewport() || (view && view->parent() == g && qobject_cast<const QAbstractItemView*>(view)))
        Grid_MouseUp(g, static_cast<QMouseEvent*>(e)->button());
    }
  }
  // A month box selects its whole text when it takes the focus, by the
  // keyboard or by a click, so typing a month replaces the one shown; a
  // click into the box that has the focus places the cursor as usual.
  for (QLineEdit* box : txtNY) {
    if (o != box) continue;
    if (e->type() == QEvent::MouseButtonPress && !box->hasFocus()) {
      box->setFocus(Qt::MouseFocusReason);
      box->selectAll();
      return true;
    }
    if (e->type() == QEvent::FocusIn) QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  if (e->type() == QEvent::Resize)
    for (QWidget* p : {Picture2, Picture3, Picture4})
      if (o == p) 布置页面(p);
  return ChildWindow::eventFilter(o, e);
}

void Frm月报表New::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Form_Resize();
}

// The controls follow the window: the print title and the tab to the right
// edge, the charge items 95 twips from it, every page to the bottom. A size
// that would come out negative leaves that control as it is.
void Frm月报表New::Form_Resize() {
  const int W = body()->width(), H = body()->height();
  if (版式_.按钮在右栏) {
    // The tab fills the window down to the status bar and leaves 2500 twips
    // on the right, where the charge-item panel stands 2430 twips from the
    // right edge.
    if (W - txt标题->x() - px(50) > 0) txt标题->resize(W - txt标题->x() - px(50), txt标题->height());
    if (H - SSTab1->y() > 0) SSTab1->resize(SSTab1->width(), H - SSTab1->y());
    if (W - px(2500) > 0) SSTab1->resize(W - px(2500), SSTab1->height());
    if (W - px(2430) > 0) Frame1->move(W - px(2430), Frame1->y());
    if (H - Frame1->y() > 0) Frame1->resize(Frame1->width(), H - Frame1->y());
    for (QWidget* p : {Picture2, Picture3, Picture4}) 布置页面(p);
    return;
  }
  // Each step on its own: a size that would be negative is skipped, the
  // steps after it still run; the charge items stand where they are in
  // their frame.
  if (W - txt标题->x() - px(50) > 0) txt标题->resize(W - txt标题->x() - px(50), txt标题->height());
  if (H - SSTab1->y() > 0) SSTab1->resize(SSTab1->width(), H - SSTab1->y());
  if (W - Frame1->width() - 3 * SSTab1->x() > 0)
    SSTab1->resize(W - Frame1->width() - 3 * SSTab1->x(), SSTab1->height());
  Frame1->move(W - Frame1->width() - px(95), Frame1->y());
  if (H - Frame1->y() > 0) Frame1->resize(Frame1->width(), H - Frame1->y());
}

// Inside a page: the list to the bottom, the grid to the bottom and the
// right edge, 150 twips in. A page of this window measures the tab less 550
// twips in height and less three times its 90-twip left in width.
void Frm月报表New::布置页面(QWidget* page) {
  if (版式_.按钮在右栏) {
    // The older layout measures from the tab control: the grids 480 twips
    // less high than it and 150 twips short of its right edge, the lists
    // down to its bottom. A page starts 30 twips in and 390 down; this
    // toolkit's tabs are taller, so a height that would run past the page's
    // bottom (hiding a scroll bar) ends there.
    const int tabH = SSTab1->height(), tabW = SSTab1->width();
    const auto fit = [page](QWidget* w, int height) { return std::min(height, page->height() - w->y()); };
    for (QListWidget* l : {lst单元, lst楼, List1})
      if (l->parentWidget() == page && tabH - (l->y() + px(390)) > 0)
        l->resize(l->width(), fit(l, tabH - (l->y() + px(390))));
    for (FlexGrid* g : {Grd单元, Grd楼, MSFlexGrid1}) {
      if (g->parentWidget() != page) continue;
      if (tabH - px(480) > 0) g->resize(g->width(), fit(g, tabH - px(480)));
      if (tabW - (g->x() + px(30)) - px(150) > 0) g->resize(tabW - (g->x() + px(30)) - px(150), g->height());
    }
    return;
  }
  const int H = std::min(page->height(), SSTab1->height() - px(550));
  const int W = std::min(page->width(), SSTab1->width() - 3 * px(90));
  for (QListWidget* l : {lst单元, lst楼, List1})
    if (l->parentWidget() == page && H - l->y() > 0) l->resize(l->width(), H - l->y());
  for (FlexGrid* g : {Grd单元, Grd楼, MSFlexGrid1}) {
    if (g->parentWidget() != page) continue;
    if (H - px(150) > 0) g->resize(g->width(), H - px(150));
    if (W - g->x() - px(150) > 0) g->resize(W - g->x() - px(150), g->height());
  }
}
