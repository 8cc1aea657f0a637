// The completion panel of the registration window: ticking the finished
// units, finishing them, and finishing the registration once none is open.
#include <QEvent>
#include <algorithm>

#include "common/session.h"
#include "property/property_common.h"
#include "renovation/completion.h"
#include "renovation/registration_window.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

bool frm装修登记::eventFilter(QObject* o, QEvent* e) {
  // The panel follows the areas it covers when the window is resized.
  if (o == MSFlexGrid1 && (e->type() == QEvent::Resize || e->type() == QEvent::Move) && !Picture5->isHidden())
    放完工面板();
  return ChildWindow::eventFilter(o, e);
}

void frm装修登记::buildCompletion() {
  MSFlexGrid1->installEventFilter(this);
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command22, &QPushButton::clicked, this, [this](bool) { Command22_Click(); });
  on(Check3, &QCheckBox::toggled, this, [this](bool) { Check3_Click(); });
  on(MSFlexGrid4, &FlexGrid::Click, this, [this] { MSFlexGrid4_Click(); });
  on(Command21, &QPushButton::clicked, this, [this](bool) { Command21_Click(); });
  offered_ << Command3;
}

// The completion panel lies over the right side's fee and attachment areas,
// from the fee list's caption to the foot of the attachments.
void frm装修登记::放完工面板() {
  const QWidget* caption = body()->findChild<QWidget*>("Label1(11)");
  const int top = caption ? caption->y() : MSFlexGrid1->y();
  const int bottom = std::max(ListView1->geometry().bottom(), Command5->geometry().bottom());
  Picture5->setGeometry(MSFlexGrid1->x(), top, MSFlexGrid1->width(), std::max(0, bottom - top + 1));
}

void frm装修登记::Command3_Click() {
  // The panel always offers the units of the registration shown.
  if (unitsOf_ != 当前登记ID()) 加载单元(当前登记ID());
  放完工面板();
  Picture5->show();
  Picture5->raise();
}

void frm装修登记::Command22_Click() { Picture5->hide(); }

void frm装修登记::Check3_Click() {
  FlexGrid* g = MSFlexGrid4;
  for (int row = 1; row < g->Rows(); ++row) {
    if (!g->TextMatrix(row, 4).isEmpty()) continue;  // finished
    g->setCellPicture(row, 1, Image[Check3->isChecked() ? 2 : 1]);
    g->setCellPictureAlignment(row, 1, FlexGrid::flexAlignCenterCenter);
  }
}

void frm装修登记::MSFlexGrid4_Click() {
  FlexGrid* g = MSFlexGrid4;
  const int row = g->Row();
  if (g->Rows() <= 1 || row < 1 || !g->TextMatrix(row, 4).isEmpty()) return;
  g->setCellPicture(row, 1, Image[勾选图(g, row, 1) == 1 ? 2 : 1]);
  g->setCellPictureAlignment(row, 1, FlexGrid::flexAlignCenterCenter);
}

void frm装修登记::Command21_Click() {
  const qint64 id = 当前登记ID();
  if (id == 0) return;
  const QDate picked = DTPicker2->date();
  if (MsgBox("确认所选单元装修完工日期为：" + property::日期文本(picked) + "？", vbYesNo) != vbYes) return;
  std::vector<qint64> rows;
  if (unitsOf_ == id)
    for (int row = 1; row < MSFlexGrid4->Rows(); ++row)
      if (勾选图(MSFlexGrid4, row, 1) == 2) rows.push_back(MSFlexGrid4->TextMatrix(row, 6).toLongLong());
  int open = 0;
  {
    WaitCursor busy;
    open = 完工单元(数据库连接, id, rows, picked);
  }
  if (open != 0) return;
  if (未结费用数(数据库连接, id) > 0 &&
      MsgBox("如未进行装修相关费用处理，请先进行相关费用处理\r\n是否要继续作装修结束处理？", vbYesNo) != vbYes)
    return;
  if (!结束登记(数据库连接, id, Clock::today())) {
    MsgBox("该登记又有未完工的单元，没有结束，请重新选择");
    return;
  }
  // The registration's node moves under 装修结束, whichever node is selected.
  QTreeWidgetItem* node = nullptr;
  for (const char* letter : {"K", "Y"})
    if (!node) node = 节点(letter + QString::number(id));
  QTreeWidgetItem* finished = 节点("装修结束");
  if (node && node->parent() && finished && node->parent() != finished) {
    node->parent()->removeChild(node);
    finished->addChild(node);
    TreeView1->setCurrentItem(node);
  }
  Picture5->hide();
}
