#include "reports/collection/daily_report_window.h"
#include "reports/collection/report_panels.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>
#include <algorithm>

#include "common/office_list.h"
#include "common/session.h"
#include "property/office_building_tree.h"
#include "reports/charge_item_tree.h"
#include "reports/collection/collected_money.h"
#include "reports/collection/daily_report.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace reports;
using namespace reports::collection;

namespace {

// Widens columns from..to to their texts plus `margin` twips; never narrows.
// With `numberedOnly` only the collection and refund rows (numbered in
// column 0) count, not the closing rows.
void 加宽列(FlexGrid* g, int from, int to, int margin, bool numberedOnly) {
  const QFontMetrics fm(g->font());
  for (int c = from; c <= to; ++c)
    for (int r = 1; r < g->Rows(); ++r) {
      if (numberedOnly && g->TextMatrix(r, 0).isEmpty()) continue;
      const int w = fm.horizontalAdvance(g->TextMatrix(r, c)) * FlexGrid::kTwipsPerPixel + margin;
      if (w > g->ColWidth(c)) g->setColWidth(c, w);
    }
}
}  // namespace

frm收款日报表::frm收款日报表() : ChildWindow("frm收款日报表") {
  setCaption("收款日报表统计");
  QWidget* b = body();
  // The panels are made in a row, then placed by Form_Resize and Label6_Click
  // from the window's size; only the condition frame's upper part keeps a
  // layout of its own.
  auto* h = new QHBoxLayout;
  fv_ = 添加管理处选择面板(b, h, "隐藏条件", 250, {Picture4, Picture2, Label6, Frame1, Text13, Command27, Combo1});
  添加收费项目面板(Frame1, fv_, "Label1(2)", 1, Check2, TreeView1);
  auto* Picture1 = named<QWidget>(Frame1, "Picture1");
  auto* grid = new QGridLayout(Picture1);
  grid->setContentsMargins(0, 0, 0, 0);
  添加日期方式行(Picture1, grid, "收款日期", DTPicker1, DTPicker2, Combo2);
  grid->addWidget(named<QLabel>(Picture1, "Label7", "收款人"), 3, 0);
  Combo3 = named<QComboBox>(Picture1, "Combo3");
  grid->addWidget(Combo3, 3, 1);
  添加统计按钮(Picture1, grid, 4, Command1);
  Picture1_ = Picture1;

  auto* right = new QVBoxLayout;
  MSFlexGrid1 = 添加报表清单(b, right, "收款日报表明细", "收费清单", 日报网格格式(), Label5, Frame2);
  h->addLayout(right, 1);
  delete h;  // the row only gathered the panels
  delete Picture2->layout();
  delete Frame2->layout();
  // The tree and the panel under it follow the frame's height.
  fv_->removeWidget(TreeView1);
  fv_->addStretch(1);
  Picture1->resize(Picture1->sizeHint());
  b->installEventFilter(this);

  // A hit runs the office selection, also on the entry already chosen.
  定位器_ = new property::管理处定位器(Text13, Command27,
                                       property::管理处定位器::列表接口{[this] { return Combo1->count(); },
                                                                        [this](int i) { return Combo1->itemText(i); },
                                                                        [this](int i) {
                                                                          if (Combo1->currentIndex() == i)
                                                                            Combo1_Click();
                                                                          else Combo1->setCurrentIndex(i);
                                                                        }});
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  for (int i = 0; i < 3; ++i) on(Command1[i], &QPushButton::clicked, this, [this, i](bool) { Command1_Click(i); });
  竖排切换文字(Label6);
  Label6->installEventFilter(this);
  连接收费项目树(TreeView1, Check2);
  resize(1000, 620);
}

void frm收款日报表::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm收款日报表::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  Text13->clear();
  MSFlexGrid1->setRows(1);
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  DTPicker1->setDate(Clock::today());
  DTPicker2->setDate(Clock::today());
  try {
    // The department's offices, then the granted ones (an office that is
    // both comes twice); none chosen.
    QSignalBlocker block(Combo1);
    Combo1->clear();
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo1->addItem(o.列表文本());
    Combo1->setCurrentIndex(-1);
    所选部门代号 = 当前部门编号;
    if (!专项审核权限) 追加授权管理处();
    Combo1->setCurrentIndex(-1);
    填充收费项目树(TreeView1, 数据库连接);
    填充收款方式(Combo2, 数据库连接);
  } catch (...) {
    报告统计错误("%1 %2");
  }
}

void frm收款日报表::追加授权管理处() { Combo1->addItems(授权管理处条目()); }

bool frm收款日报表::eventFilter(QObject* o, QEvent* e) {
  if (o == Label6 && e->type() == QEvent::MouseButtonRelease) Label6_Click();
  if (o == body() && e->type() == QEvent::Resize) Form_Resize();
  return ChildWindow::eventFilter(o, e);
}

namespace {
int 缇(int pixels) { return pixels * twips::kPerPixel; }
}  // namespace

// In twips of the window above the status bar; a step whose size would come
// out negative is left out.
void frm收款日报表::Form_Resize() {
  const int W = 缇(body()->width()), H = 缇(body()->height());
  Picture4->setGeometry(0, 0, Picture4->sizeHint().width(), body()->height());
  Picture2->setGeometry(Picture4->width(), 0, Picture2->width(), body()->height());
  if (const int h = H - 60; h > 0) Frame1->setGeometry(0, 0, Picture2->width(), twips::px(h));
  fv_->activate();
  const QMargins m = fv_->contentsMargins();
  const int treeTop = Check2->geometry().bottom() + 1 + fv_->spacing();
  const int width = Frame1->width() - m.left() - m.right();
  if (const int h = 缇(Frame1->height()) - 缇(treeTop) - 缇(Picture1_->height()) - 100; h > 0)
    TreeView1->setGeometry(m.left(), treeTop, width, twips::px(h));
  Picture1_->setGeometry(m.left(), TreeView1->y() + TreeView1->height(), width, Picture1_->height());
  // The title and the list right of the strip and the condition panel.
  const int left = Picture4->width() + Picture2->width();
  放置清单(left, W - 缇(left) - 20, 110, 240);
}

// The title at `left` (pixels), `width` twips wide, the list frame under it
// down to the status bar, and the list inside the frame less the margins.
void frm收款日报表::放置清单(int left, int width, int gridLess, int gridLower) {
  if (width > 0) Label5->setGeometry(left, 0, twips::px(width), Label5->sizeHint().height());
  Frame2->move(Label5->x(), Label5->y() + Label5->height());
  if (width > 0) Frame2->resize(Label5->width(), Frame2->height());
  if (const int h = 缇(body()->height()) - 缇(Label5->height()) - 50; h > 0)
    Frame2->resize(Frame2->width(), twips::px(h));
  // The list stands just under the frame's caption; where the lower margin
  // would take it below the frame's edge, it ends inside the frame.
  QStyleOptionGroupBox o;
  o.initFrom(Frame2);
  o.text = Frame2->title();
  o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect caption = Frame2->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, Frame2);
  MSFlexGrid1->move(twips::px(50), caption.bottom() + 1);
  if (const int w = 缇(Frame2->width()) - gridLess; w > 0) MSFlexGrid1->resize(twips::px(w), MSFlexGrid1->height());
  if (const int h = 缇(Frame2->height()) - gridLower; h > 0)
    MSFlexGrid1->resize(MSFlexGrid1->width(), std::min(twips::px(h), Frame2->height() - MSFlexGrid1->y() - 1));
}

void frm收款日报表::Combo1_Click() {
  if (Combo1->count() == 0 || Combo1->currentIndex() < 0) {
    所选部门代号.clear();
    return;
  }
  const QString office = Combo1->currentText().section(' ', 0, 0).trimmed();
  所选部门代号 = 管理处部门(数据库连接, office);
  if (所选部门代号.isEmpty()) {
    MsgBox("管理处对应的部门没有设置，请检查！", vbInformation, "系统提示");
    return;
  }
  加载收款人列表();
}

void frm收款日报表::加载收款人列表() {
  Combo3->clear();
  Combo3->addItem("选择全部");
  Query q = 数据库连接.query(
      "SELECT e.姓名 FROM 岗位信息new g INNER JOIN 员工档案 e ON g.工号 = e.工号 WHERE g.职能部门代号 = ? "
      "ORDER BY g.岗位代号",
      {所选部门代号});
  while (q.next()) Combo3->addItem(q.text("姓名"));
  Combo3->setCurrentIndex(0);
}

void frm收款日报表::Label6_Click() {
  const bool hide = Label6->text() != "显示条件";
  Picture2->setVisible(!hide);
  Label6->setText(hide ? "显示条件" : "隐藏条件");
  // The title and the list start after the strip, or after the strip and
  // the panel shown again.
  const int left = Picture4->width() + (hide ? 0 : Picture2->width());
  放置清单(left, 缇(body()->width()) - 缇(left) - 20, 100, 200);
}

void frm收款日报表::Command1_Click(int index) {
  if (index == 0) {
    收款日报统计();
  } else if (index == 1) {
    日报输出(*MSFlexGrid1, Combo1, DTPicker1, DTPicker2);
  } else {
    closeWindow();
  }
}

void frm收款日报表::收款日报统计() {
  if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) return;
  if (DTPicker1->date() > DTPicker2->date()) {
    MsgBox("收款日期起始日期不能大于终止日期，请重新选择！", vbOKOnly | vbInformation | vbCritical, 程序名());
    return;
  }
  const 勾选收费项目 items = 读取勾选收费项目(TreeView1);
  if (items.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return;
  }
  日报条件 c;
  c.管理处 = Combo1->currentText().section(' ', 0, 0).trimmed();
  c.起始 = DTPicker1->date();
  c.终止 = DTPicker2->date();
  c.收费项目 = items.代号;
  if (Combo2->currentIndex() == 0)
    for (int i = 1; i < Combo2->count(); ++i) c.收款方式 << Combo2->itemText(i);
  else
    c.收款方式 << Combo2->currentText();
  // No cashier list (the office has no department): every cashier.
  if (Combo3->currentIndex() > 0) c.收款人 = Combo3->currentText();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setPanelText(6, "请稍候，正在进行统计...");
  try {
    const 日报结果 r = reports::collection::收款日报统计(数据库连接, c);
    填充日报网格(*MSFlexGrid1, r);
    加宽列(MSFlexGrid1, 1, 4, 95, true);
    // The other columns only as far as a text would otherwise show cut.
    加宽列(MSFlexGrid1, 5, MSFlexGrid1->Cols() - 1, 90, false);
    setPanelText(6, "统计完成，请核对！");
  } catch (...) {
    setPanelText(6, QString());
    QApplication::restoreOverrideCursor();
    报告统计错误();
    return;
  }
  QApplication::restoreOverrideCursor();
}
