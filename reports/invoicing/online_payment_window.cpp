#include "reports/invoicing/online_payment_window.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSet>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/office_list.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace reports::invoicing;

namespace {
const QString kTitle = "系统提示";

// The program's face at the size and weight a control asks for.
QFont 字体(double points, bool bold = false) {
  QFont f = QApplication::font();
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}
}  // namespace

frm线上收费查询::frm线上收费查询() : ChildWindow("frm线上收费查询") {
  setCaption("线上收费查询");
  QWidget* b = body();
  auto* v = new QVBoxLayout(b);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);

  Picture5 = named<QWidget>(b, "Picture5");
  Picture5->setFixedHeight(630 / FlexGrid::kTwipsPerPixel);
  auto* top = new QHBoxLayout(Picture5);
  Label1[9] = named<QLabel>(Picture5, "Label1(9)", "线上收费查询");
  Label1[9]->setFont(字体(12, true));
  top->addWidget(Label1[9]);
  top->addStretch(1);
  Label1[5] = named<QLabel>(Picture5, "Label1(5)", "查询列表排序方式");
  top->addWidget(Label1[5]);
  const char* orders[] = {"按收费日期升序", "按收费日期降序", "按收费项目", "按地址"};
  for (int i = 0; i < 4; ++i) {
    Option1[size_t(i)] = named<QRadioButton>(Picture5, QString("Option1(%1)").arg(i), orders[i]);
    top->addWidget(Option1[size_t(i)]);
  }
  Option1[3]->setChecked(true);
  v->addWidget(Picture5);

  auto* middle = new QHBoxLayout;
  Picture1 = named<QWidget>(b, "Picture1");
  Picture1->setFixedWidth(3960 / FlexGrid::kTwipsPerPixel);
  auto* left = new QVBoxLayout(Picture1);
  left->setContentsMargins(4, 0, 4, 0);
  Label1[0] = named<QLabel>(Picture1, "Label1(0)", "收费日期范围");
  left->addWidget(Label1[0]);
  auto* dates = new QHBoxLayout;
  DTPicker1 = named<QDateEdit>(Picture1, "DTPicker1");
  DTPicker2 = named<QDateEdit>(Picture1, "DTPicker2");
  Label1[1] = named<QLabel>(Picture1, "Label1(1)", "至");
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setDisplayFormat("yyyy-MM-dd");
    d->setCalendarPopup(true);
  }
  dates->addWidget(DTPicker1, 1);
  dates->addWidget(Label1[1]);
  dates->addWidget(DTPicker2, 1);
  left->addLayout(dates);
  auto* head = new QHBoxLayout;
  Label1[2] = named<QLabel>(Picture1, "Label1(2)", "选择管理项目");
  head->addWidget(Label1[2]);
  head->addStretch(1);
  Check1 = named<QCheckBox>(Picture1, "Check1", "全选");
  head->addWidget(Check1);
  left->addLayout(head);
  TreeView1 = named<QTreeWidget>(Picture1, "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(false);
  left->addWidget(TreeView1, 1);
  middle->addWidget(Picture1);

  Picture2 = named<QWidget>(b, "Picture2");
  auto* gridBox = new QVBoxLayout(Picture2);
  gridBox->setContentsMargins(0, 0, 4, 0);
  Picture4 = named<QWidget>(Picture2, "Picture4");
  auto* titleBox = new QHBoxLayout(Picture4);
  titleBox->setContentsMargins(0, 0, 0, 0);
  Label1[7] = named<QLabel>(Picture4, "Label1(7)", "线上收费查询");
  Label1[7]->setFont(字体(10.5, true));
  titleBox->addStretch(1);
  titleBox->addWidget(Label1[7]);
  titleBox->addStretch(1);
  gridBox->addWidget(Picture4);
  MSFlexGrid1 = named<FlexGrid>(Picture2, "MSFlexGrid1");
  MSFlexGrid1->setFont(字体(9));
  gridBox->addWidget(MSFlexGrid1, 1);
  // The grid panel and, below it, the button bar, both right of the
  // condition panel, which runs down to the status bar.
  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  right->addWidget(Picture2, 1);
  middle->addLayout(right, 1);
  v->addLayout(middle, 1);

  // 查询 and 导出Excel from the left, 退出 as far from the right edge; the
  // progress bar runs across the bar, in the buttons' place while they are hidden.
  Picture3 = named<QWidget>(b, "Picture3");
  auto* bar = new QHBoxLayout(Picture3);
  bar->setContentsMargins(4, 2, 4, 2);
  Command3 = named<QPushButton>(Picture3, "Command3", "查询");
  Command2 = named<QPushButton>(Picture3, "Command2", "导出Excel");
  Command1 = named<QPushButton>(Picture3, "Command1", "退出");
  bar->addWidget(Command3);
  bar->addWidget(Command2);
  bar->addStretch(1);
  bar->addWidget(Command1);
  ProgressBar1 = named<QProgressBar>(Picture3, "ProgressBar1");
  ProgressBar1->hide();
  Picture3->installEventFilter(this);
  right->addWidget(Picture3);

  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  for (QRadioButton* o : Option1)
    on(o, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) Option1_Click();
    });
  QObject::connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  resize(1100, 650);
}

bool frm线上收费查询::eventFilter(QObject* o, QEvent* e) {
  if (o == Picture3 && e->type() == QEvent::Resize) {
    const int left = 4;
    ProgressBar1->setGeometry(left, 2, std::max(0, Picture3->width() - 2 * left), std::max(0, Picture3->height() - 4));
  }
  return ChildWindow::eventFilter(o, e);
}

void frm线上收费查询::网格初始化() {
  FlexGrid& g = *MSFlexGrid1;
  g.setFormatString(线上收费网格格式());
  g.setRows(1);
  g.setFixedCols(1);
  // The blanks after a heading widen its column; they are not part of it.
  for (int c = 0; c < g.Cols(); ++c) {
    g.setTextMatrix(0, c, g.TextMatrix(0, c).trimmed());
    g.setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  }
  g.setColWidth(g.Cols() - 1, 0);
  g.setMergeCells(FlexGrid::flexMergeFree);
  for (int c = 0; c < g.Cols(); ++c) g.setMergeCol(c, c == 1 || c == 2 || c == 3 || c == 7);
}

void frm线上收费查询::Form_Load() {
  WaitCursor wait;
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "线上收费查询", "{日期}", "{时间}"});
  // The office tree ends a status bar's height above the foot of its panel.
  if (QLayout* l = Picture1->layout()) l->setContentsMargins(4, 0, 4, statusBar()->sizeHint().height());
  DTPicker1->setDate(Clock::today().addMonths(-1));
  DTPicker2->setDate(Clock::today());
  填充管理处();
  网格初始化();
}

void frm线上收费查询::填充管理处() {
  TreeView1->clear();
  try {
    // The department's offices, then the granted ones; the tree holds each
    // office once, where it first comes.
    QSet<QString> listed;
    for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限)) {
      if (listed.contains(o.GYD_DH)) continue;
      listed.insert(o.GYD_DH);
      auto* node = new QTreeWidgetItem(TreeView1, QStringList{o.列表文本()});
      node->setData(0, Qt::UserRole, "L" + o.GYD_DH);
      node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
      node->setCheckState(0, Qt::Unchecked);
    }
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("错误码: %1 错误描述: %2", number, text), vbInformation, kTitle);
  }
}

void frm线上收费查询::Check1_Click() {
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
    TreeView1->topLevelItem(i)->setCheckState(0, Check1->isChecked() ? Qt::Checked : Qt::Unchecked);
}

QStringList frm线上收费查询::选中管理处() const {
  QStringList codes;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* n = TreeView1->topLevelItem(i);
    if (n->checkState(0) == Qt::Checked) codes << n->data(0, Qt::UserRole).toString().mid(1);
  }
  return 去重管理处代号(codes);  // an office ticked under both its entries counts once
}

void frm线上收费查询::Command3_Click() {
  if (DTPicker1->date() > DTPicker2->date()) {
    MsgBox("开始日期不能大于终止日期，请重新选择！", vbInformation, kTitle);
    DTPicker1->setFocus();
    return;
  }
  查询线上收费();
}

void frm线上收费查询::Option1_Click() { Command3_Click(); }

void frm线上收费查询::MSFlexGrid1_Click() {
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
}

void frm线上收费查询::查询线上收费() {
  线上收费条件 c;
  c.管理处 = 选中管理处();
  if (c.管理处.isEmpty()) {
    MsgBox("请选择小区！", vbInformation, kTitle);
    return;
  }
  c.起始 = DTPicker1->date();
  c.终止 = DTPicker2->date();
  for (int i = 0; i < 4; ++i)
    if (Option1[size_t(i)]->isChecked()) c.排序 = 线上排序(i);
  WaitCursor wait;
  std::vector<线上收费行> rows;
  try {
    rows = reports::invoicing::查询线上收费(数据库连接, c);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("错误码: %1 错误描述: %2", number, text), vbInformation, kTitle);
    return;
  }
  const QFontMetrics fm(MSFlexGrid1->font());
  填充线上收费网格(*MSFlexGrid1, rows, &fm);
}

void frm线上收费查询::Command2_Click() {
  if (MSFlexGrid1->Rows() <= 1) return;
  for (QPushButton* p : {Command1, Command2, Command3}) p->hide();
  const QString chosen = filedialog::getSaveFileName(this, "导出Excel",
                                                     "线上收费查询_" + Clock::today().toString("yyyyMMdd"),
                                                     "电子表 (*.xls *.xlsx)");
  if (!chosen.isEmpty()) 导出工作簿(chosen);
  for (QPushButton* p : {Command3, Command2, Command1}) p->show();
}

void frm线上收费查询::导出工作簿(const QString& chosen) {
  const QString path = 线上收费文件名(chosen);
  const int n = MSFlexGrid1->Rows();
  ProgressBar1->setRange(0, n);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  QApplication::processEvents();
  QString error;
  const bool ok = 导出线上收费工作簿(*MSFlexGrid1, Label1[7]->text(), DTPicker1->date(), DTPicker2->date(), path,
                                    &error, [this](int i) { ProgressBar1->setValue(i); });
  // The rows are read cell by cell: the current cell ends on the last one read.
  MSFlexGrid1->setRow(n - 1);
  MSFlexGrid1->setCol(7);
  if (ok)
    MsgBox("线上收费查询表导出成功!", vbInformation, kTitle);
  else
    MsgBox("线上收费查询表导出失败：" + error, vbInformation, kTitle);
  ProgressBar1->hide();
}
