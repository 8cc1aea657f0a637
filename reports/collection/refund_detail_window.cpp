/*
 * Builds the window, fills its choices on load and runs the report from them. The constructor gets
 * its widgets from the shared panel helpers, and Form_Load fills the office, item and method
 * lists. 统计 goes through 收退款统计, which checks the choices, gathers them into a 收退款条件 and passes the
 * resulting rows to the grid.
 */
#include "reports/collection/refund_detail_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/office_list.h"
#include "common/session.h"
#include "reports/charge_item_tree.h"
#include "reports/collection/refund_detail_report.h"
#include "reports/collection/report_panels.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

using namespace reports;
using namespace reports::collection;

frm收退款明细统计::frm收退款明细统计() : ChildWindow("frm收退款明细统计") {
  setCaption("收退款明细统计");
  QWidget* b = body();
  auto* h = new QHBoxLayout(b);
  h->setContentsMargins(2, 2, 2, 2);
  // This window has no office locator; the two pointers only fill the helper's slots and are not
  // used afterwards.
  QLineEdit* noLocator = nullptr;
  QPushButton* noLocate = nullptr;
  QVBoxLayout* fv = 添加管理处选择面板(b, h, "隐藏条件", 250,
                                       {Picture4, Picture2, Label6, Frame1, noLocator, noLocate, Combo1}, false);
  添加收费项目面板(Frame1, fv, "Label1(2)", 1, Check2, TreeView1);
  auto* Picture1 = named<QWidget>(Frame1, "Picture1");
  auto* grid = new QGridLayout(Picture1);
  grid->setContentsMargins(0, 0, 0, 0);
  添加日期方式行(Picture1, grid, "收款日期", DTPicker1, DTPicker2, Combo2);
  添加统计按钮(Picture1, grid, 3, Command1);
  fv->addWidget(Picture1);

  auto* right = new QVBoxLayout;
  MSFlexGrid1 = 添加报表清单(b, right, "收退款明细统计", "清单", 收退款网格格式(), Label5, Frame2);
  h->addLayout(right, 1);

  for (int i = 0; i < 3; ++i) on(Command1[i], &QPushButton::clicked, this, [this, i](bool) { Command1_Click(i); });
  竖排切换文字(Label6);
  // A QLabel has no clicked signal, so eventFilter picks up the mouse release instead.
  Label6->installEventFilter(this);
  连接收费项目树(TreeView1, Check2);
  resize(1000, 620);
}

void frm收退款明细统计::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm收退款明细统计::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  MSFlexGrid1->setRows(1);
  DTPicker1->setDate(Clock::today());
  DTPicker2->setDate(Clock::today());
  try {
    // Always the department's own offices.
    QSignalBlocker block(Combo1);
    Combo1->clear();
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, false)) Combo1->addItem(o.列表文本());
    // Adding to an empty combo box selects its first entry; this undoes it, and 统计 does nothing
    // until an office is picked.
    Combo1->setCurrentIndex(-1);
    填充显示名称树(TreeView1, 数据库连接);
    填充收款方式(Combo2, 数据库连接);
  } catch (...) {
    // As the daily report's load: the number, a blank, the description.
    报告统计错误("%1 %2");
  }
}

bool frm收退款明细统计::eventFilter(QObject* o, QEvent* e) {
  if (o == Label6 && e->type() == QEvent::MouseButtonRelease) Label6_Click();
  return ChildWindow::eventFilter(o, e);
}

void frm收退款明细统计::Label6_Click() {
  // The label's text is the only record of the state: "显示条件" means the panel is hidden now. The
  // layout then gives or takes the list's width by itself.
  const bool hide = Label6->text() != "显示条件";
  Picture2->setVisible(!hide);
  Label6->setText(hide ? "显示条件" : "隐藏条件");
}

void frm收退款明细统计::Command1_Click(int index) {
  if (index == 0) {
    收退款统计();
  } else if (index == 1) {
    日报输出(*MSFlexGrid1, Combo1, DTPicker1, DTPicker2);
  } else {
    closeWindow();
  }
}

void frm收退款明细统计::收退款统计() {
  if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) return;
  if (DTPicker1->date() > DTPicker2->date()) {
    MsgBox("收款日期起始日期不能大于终止日期，请重新选择！", vbOKOnly, 程序名());
    return;
  }
  收退款条件 c;
  // The item nodes carry display names; one may stand in two categories.
  for (const QString& name : 读取勾选收费项目(TreeView1).代号)
    if (!c.显示名称.contains(name)) c.显示名称 << name;
  if (c.显示名称.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return;
  }
  // With 选择全部 alone in the list there is no method to pass on, and an empty method list matches
  // nothing.
  if (Combo2->count() <= 1) {
    MsgBox(errorBoxText("%1%2", 9, "下标越界"), vbInformation, 程序名());
    return;
  }
  // The office code is the text before the first blank: "012 东区" gives "012".
  c.管理处 = Combo1->currentText().section(' ', 0, 0).trimmed();
  c.起始 = DTPicker1->date();
  c.终止 = DTPicker2->date();
  // Entry 0 stands for all methods and is replaced by the real entries from 1 on: 选择全部, 现金, 刷卡
  // passes 现金 and 刷卡.
  if (Combo2->currentIndex() == 0)
    for (int i = 1; i < Combo2->count(); ++i) c.收款方式 << Combo2->itemText(i);
  else
    c.收款方式 << Combo2->currentText();
  try {
    // The rows are computed before the grid is touched, so a failing query leaves the previous
    // list standing.
    填充收退款网格(*MSFlexGrid1, 收退款明细统计(数据库连接, c));
  } catch (...) {
    报告统计错误();
  }
}
