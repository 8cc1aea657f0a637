#include "notices/intermediate/intermediate_notice_window.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/twips.h"

namespace {
通知窗口方式 中间版方式() {
  通知窗口方式 m;
  m.版面只用文件 = true;
  m.载入计时 = true;
  m.付款日期 = false;
  m.停车通知 = true;
  m.明细标题取付款人 = true;
  m.格式按部门 = true;
  m.生成确认 = false;
  m.生成等待面板 = false;
  m.无应打印客户简短提示 = true;
  // The due segments are read by a contract filter with 本月应打印客户
  // ticked only; the lease run bills from those of the last such filter.
  m.应打印只随勾选 = true;
  m.应打印未读报错 = true;
  // The contract and owner trees offer the rows without a payment date;
  // the generation bills the open ones among them.
  m.树只看收款日期 = true;
  m.明细随列表 = true;
  m.汇总分单价 = false;
  m.物业明细横线 = false;
  m.车库提示回格式 = true;
  m.合并移除前面同户 = true;
  m.无明细项目取全部 = true;
  m.无月数不取 = true;
  m.期间只用至 = true;
  m.空代号留空 = true;
  m.进度条宽 = 6900 / 15;
  // The lease run advances the bar at every node of the tree, ticked or not.
  m.进度经过全部节点 = true;
  m.进度条盖住首栏 = true;
  m.编辑框折行 = true;
  m.左栏定宽 = true;
  m.缩放回左栏位 = true;
  m.状态栏 = {"", "", "", "", "", "", "{日期}", "{时间}"};
  m.明细按钮无动作 = true;
  m.列表点击回全尺寸 = false;
  m.失败不刷新 = true;
  m.设计尺寸面板 = true;
  m.打印前预览首张 = false;
  m.收款信息字段 = false;
  m.列表表头居中 = true;
  m.列表只按格式 = true;
  m.写通用格式 = false;
  m.列表宽按表头 = true;
  m.合同树展开 = false;
  m.车主树展开 = false;
  // The trees offer a payer by its rows' empty payment date and notice alone.
  m.树只看收款日期 = true;
  m.缺失表头居中 = true;
  m.预览自定滚动条 = true;
  m.回全尺寸调整预览区 = true;
  m.格式选择显示比例 = false;
  m.打印错误只示描述 = true;
  m.打印读取错误带号码 = true;
  m.打印页数上限 = 32767;
  m.另一类数据保留 = true;
  // With no format chosen the editor opens the folder's own Print.INI.
  m.无格式编辑空名 = true;
  // 保存 writes the editor's text as it stands, then reads the layout back.
  m.编辑保存先检查 = false;
  return m;
}
}  // namespace

frmPrint收款通知打印::frmPrint收款通知打印(QWidget* parent)
    : frm付款通知单打印(k付费通知单打印窗口, 中间版方式(), parent) {
  setCaption("付费通知单打印");
  setPanelText(1, "共有 0 张单据,显示第 0 张");
  setPanelText(2, "就绪");
  // The printer's panel is the widest of the bar.
  QStatusBar* bar = statusBar();
  const QList<QLabel*> panels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  if (!panels.isEmpty()) {
    bar->removeWidget(panels.front());
    bar->insertWidget(0, panels.front(), 4);
    panels.front()->show();
  }

  // The controls at their design places, no layout over them.
  using twips::px;
  QWidget* b = body();
  delete b->layout();  // the controls stay where they are put below
  middle_ = nullptr;
  const auto free = [](QWidget* w) {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  };

  // The tab strip's place holds the tab bar and, over it, the three panes at
  // left 30, top 1020, 5145 wide; their heights follow the window.
  左栏 = findChild<QWidget*>("LeftPane");
  delete 左栏->layout();
  free(左栏);
  左栏->setGeometry(twips::rect(15, 615, 5295, 7320));
  TabStrip1->setGeometry(0, 0, 左栏->width(), TabStrip1->sizeHint().height());
  panes_->setGeometry(px(30) - 左栏->x(), px(1020) - 左栏->y(), px(5145), px(7320) - px(1020 - 615) - px(45));
  // Inside a pane: the charge items' frame 45 twips above the pane's bottom
  // edge, the tree ending 60 twips above the frame, the list 30 above the
  // bottom.
  for (QWidget* pane : {Picture1, Picture5}) {
    auto* v = static_cast<QVBoxLayout*>(pane->layout());
    const QMargins m = v->contentsMargins();
    v->setContentsMargins(m.left(), m.top(), m.right(), px(45));
    v->setSpacing(px(60));
  }
  {
    QLayout* g = Picture3->layout();
    const QMargins m = g->contentsMargins();
    g->setContentsMargins(m.left(), m.top(), m.right(), px(30));
  }
  PicBOX->setGeometry(twips::rect(5370, 630, 9420, 6675));

  // The top strip: Picture6 with the two toggle buttons at one place, and
  // 格式编辑 at their design places; the lists and options between them.
  QWidget* top = Combo2->parentWidget();
  delete top->layout();
  Picture6 = new QWidget(top);
  Picture6->setObjectName("Picture6");
  {
    // Its bottom edge 30 twips into the tab strip's top: kept in the top strip.
    const QRect r = twips::rect(4950, 270, 405, 375);
    Picture6->setGeometry(r.x(), r.y(), r.width(), std::min(r.height(), px(615) - r.y()));
  }
  for (QPushButton* p : {Command29, Command28}) {
    p->setParent(Picture6);
    free(p);
    // Designed 75 twips above the box's top edge: kept inside the box.
    const QRect r = twips::rect(0, -75, 375, 345);
    p->setGeometry(r.x(), std::max(0, r.y()), r.width(), r.height());
  }
  Command29->show();
  Command28->hide();
  Picture6->show();
  free(Command11);
  Command11->setGeometry(twips::rect(12000, 210, 975, 315));
  摆放顶栏();

  b->installEventFilter(this);
  QObject::disconnect(Command29, &QPushButton::clicked, nullptr, nullptr);
  QObject::disconnect(Command28, &QPushButton::clicked, nullptr, nullptr);
  on(Command29, &QPushButton::clicked, this, [this](bool) { Command29_Click(); });
  on(Command28, &QPushButton::clicked, this, [this](bool) { Command28_Click(); });
  // The size the design gives: the preview box's right edge 45 twips in, the
  // command bar under the tab strip.
  resize(px(5370 + 9420 + 45), px(615 + 7320 + 540) + statusBar()->sizeHint().height());
  Form_Resize();
}

void frmPrint收款通知打印::摆放顶栏() {
  QWidget* top = Combo2->parentWidget();
  const int strip = twips::px(615);
  const auto at = [strip](QWidget* w, int x, int width) {
    const int h = w->sizeHint().height();
    w->setGeometry(x, std::max(0, (strip - h) / 2), std::max(0, width), h);
  };
  const auto natural = [](QWidget* w) { return std::max(w->minimumWidth(), w->sizeHint().width()); };
  // The office and the two fee kinds left of the toggle box.
  int right = Picture6->x() - 4;
  for (QRadioButton* o : {Option1[1], Option1[0]}) {
    at(o, right - natural(o), natural(o));
    right = o->x() - 4;
  }
  at(Label1[1], 4, Label1[1]->sizeHint().width());
  const int comboLeft = Label1[1]->geometry().right() + 5;
  Combo2->setMinimumWidth(0);
  at(Combo2, comboLeft, right - 4 - comboLeft);
  // The format's label and list end before 格式编辑.
  right = Command11->x() - 4;
  for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Label1[0])}) {
    at(w, right - natural(w), natural(w));
    right = w->x() - 4;
  }
  // The contract's location between the toggle box and the format.
  const int labelLeft = Picture6->geometry().right() + 5;
  at(Label2, labelLeft, Label1[0]->x() - 10 - labelLeft);
  top->setGeometry(0, 0, std::max(top->width(), Command11->geometry().right() + 5), strip);
}

void frmPrint收款通知打印::Form_Resize() {
  using twips::px;
  QWidget* b = body();
  const int W = b->width(), H = b->height();
  QWidget* top = Combo2->parentWidget();
  top->setGeometry(0, 0, std::max(W, Command11->geometry().right() + 5), px(615));
  // The command bar docked at the bottom, 540 twips high (its buttons take a
  // second row where the window is too narrow for one).
  placeBottomStrip();
  const int h2 = std::max(px(540), Picture2->layout() ? Picture2->layout()->sizeHint().height() : 0);
  Picture2->setGeometry(0, std::max(0, H - h2), W, h2);
  // 1. The tab strip down to the command bar.
  if (const int h = H - Picture2->height() - 左栏->y(); h >= 0) 左栏->resize(左栏->width(), h);
  // 2. and 3. The preview box 60 twips right of the tab strip, 45 in from the
  // right edge.
  PicBOX->move(左栏->x() + 左栏->width() + px(60), PicBOX->y());
  if (const int w = W - PicBOX->x() - px(45); w >= 0) PicBOX->resize(w, PicBOX->height());
  // 4. Down to the command bar.
  if (const int h = H - Picture2->height() - PicBOX->y(); h >= 0) PicBOX->resize(PicBOX->width(), h);
  // 5. to 7. The three panes end 45 twips above the tab strip's bottom edge.
  const int paneTop = 左栏->y() + panes_->y();
  if (const int h = 左栏->y() + 左栏->height() - paneTop - px(45); h >= 0) {
    panes_->resize(panes_->width(), h);
    // Each pane, in front or behind, at the place the others share.
    for (QWidget* pane : {Picture1, Picture3, Picture5}) pane->setGeometry(0, 0, panes_->width(), h);
  }
}

void frmPrint收款通知打印::Command29_Click() {
  左栏->hide();  // TabStrip1 with Picture1, Picture5 and Picture3
  PicBOX->setGeometry(twips::px(10), PicBOX->y(), body()->width(), PicBOX->height());
  Command28->show();
  Command28->setEnabled(true);
  Command29->hide();
  Command29->setEnabled(false);
}

void frmPrint收款通知打印::Command28_Click() {
  左栏->show();
  PicBOX->setGeometry(左栏->x() + 左栏->width(), PicBOX->y(), body()->width() - 左栏->width(), PicBOX->height());
  Command28->hide();
  Command28->setEnabled(false);
  Command29->show();
  Command29->setEnabled(true);
}

bool frmPrint收款通知打印::eventFilter(QObject* watched, QEvent* e) {
  if (watched == body() && e->type() == QEvent::Resize) runGuarded(windowName(), [this] { Form_Resize(); });
  return frm付款通知单打印::eventFilter(watched, e);
}

void frmPrint收款通知打印::showEvent(QShowEvent* e) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->property("无控制框").toBool()) {
    sub->setProperty("无控制框", true);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }
  frm付款通知单打印::showEvent(e);
}
