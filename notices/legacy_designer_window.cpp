#include "notices/legacy_designer_window.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>

#include "common/session.h"
#include "notices/legacy_designer.h"
#include "notices/notice_formats.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/twips.h"

using namespace notices;

设计器参数 notices::收款设计器参数() {
  设计器参数 p;
  p.窗口名 = k收款版面设计窗口;
  p.标题 = QStringLiteral("收款通知单格式设置");
  p.单据字段 = {"单据年月", "合同编号", "合同名称", "客户编号", "客户名称", "业主编号",
                "业主名称", "起租日期", "终止日期", "中止日期", "座落",     "面积"};
  p.管理处字段 = {"区域名称", "办公地点", "联系电话"};
  p.按显示名项目字段 = {"收费项目名称", "项目应收年月", "本月应收", "日期范围"};
  p.明细字段仅按显示名 = true;
  p.条码按钮 = false;
  p.需先选格式 = false;
  p.面板切换 = true;
  p.选择按钮 = QStringLiteral("选择");
  p.选择按钮隐藏 = QStringLiteral("隐藏");
  p.确定面板有取消 = false;
  p.纸张面板有取消 = false;
  p.空选也放置 = true;
  p.类型空选清标记 = true;
  p.修饰键不换当前元素 = true;
  p.右键不换当前元素 = true;
  p.组拖同名不动 = true;
  p.载入错误不报 = true;
  p.类型提示保留选择 = true;
  p.类型面板先靠元素 = true;
  p.类型面板找到不前置 = true;
  p.文本面板缺文件保留 = true;
  p.登记表留原文 = true;
  p.类型面板竖标题 = true;
  p.面板按下前置 = false;
  p.对应项目标题 = QStringLiteral("对应项目");
  p.文本面板退出 = QStringLiteral("退出");
  p.保存提示 = false;
  p.类型列表补空格 = true;
  p.编辑器得焦点全选 = true;
  return p;
}

frm收款通知单格式设置::frm收款通知单格式设置(QWidget* parent) : frm付款通知单格式设置(parent, 收款设计器参数()) {
  // The first panel of the status bar widens with the window (its width is
  // set on every resize), the others keep theirs.
  if (QStatusBar* bar = statusBar()) {
    const QList<QLabel*> panels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < panels.size(); ++i) {
      bar->removeWidget(panels[i]);
      bar->insertWidget(int(i), panels[i], i == 0 ? 1 : 0);
      panels[i]->show();
    }
  }
  // Its barcode template is 2475 × 345 twips.
  页.条码大小 = QSizeF(2475 / 56.69, 345 / 56.69);
  // The element menu and the alignment menu open only as pop-ups.
  menuBar->hide();
  // The alignment menu also holds the two spacing items, never shown and
  // without an action.
  if (QMenu* align = 左对齐 ? qobject_cast<QMenu*>(左对齐->parent()) : nullptr)
    for (const char* caption : {"相同水平距离", "相同垂直距离"}) {
      QAction* a = align->addAction(QString::fromUtf8(caption));
      a->setObjectName(QString::fromUtf8(caption));
      a->setVisible(false);
    }
}

bool frm收款通知单格式设置::eventFilter(QObject* o, QEvent* e) {
  const bool done = frm付款通知单格式设置::eventFilter(o, e);
  if (o == body() && e->type() == QEvent::Resize)
    if (QStatusBar* bar = statusBar()) {
      const QList<QLabel*> panels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
      // At most that wide: a fixed width would keep the window from being
      // made narrower again.
      if (const int w = body()->width() - twips::px(5975); !panels.isEmpty() && w >= 0) {
        panels.front()->setMinimumWidth(0);
        panels.front()->setMaximumWidth(w);
      }
    }
  return done;
}

void frm收款通知单格式设置::读取格式列表() {
  for (const 部门格式& f : 部门格式列表(数据库连接, 当前部门编号, 专项审核权限)) {
    // The flag as a whole number: set reads as -1, not set as 0.
    auto* item = new QListWidgetItem(f.类型名称, List8);
    item->setData(Qt::UserRole, f.按显示名 != 0 ? -1 : 0);
  }
}

void frm收款通知单格式设置::载入纸张与元素(const QString& name) {
  已载入格式 = name;
  格式元素表.clear();
  文件版面 f;
  if (const QString problem = 版面文件名问题(name); !problem.isEmpty()) {
    f.问题 << QStringLiteral("“%1”不能用作文件名（%2），它的版面文件无法读取。").arg(name, problem);
  } else {
    f = 读取文件版面(程序目录, name);
  }
  Text3[0]->setText(f.宽文本);
  Text3[1]->setText(f.长文本);
  页.页宽 = f.宽;
  页.页长 = f.长;
  picPrint_Resize();
  Form_Activate();
  格式元素表 = f.元素;
  for (const 通知单元素信息& r : 格式元素表) 页.载入(r);
  if (格式按显示名())
    if (const QString left = 无显示名称项目提示(数据库连接); !left.isEmpty()) f.问题 << left;
  if (!f.问题.isEmpty()) MsgBox(f.问题.join("\n"), vbExclamation, "系统提示");
}

void frm收款通知单格式设置::保存数据() {
  const QString name = Text1->text();
  if (const QString problem = 版面文件名问题(name); !problem.isEmpty()) {
    MsgBox(problem, vbExclamation, "系统提示");
    Text1->setFocus();
    return;
  }
  // A name already listed is saved over without asking; the paper texts go
  // to the file as typed (the printers refuse a size that is not a number).
  const bool listed = !List8->findItems(name, Qt::MatchExactly).isEmpty();
  std::vector<通知单元素信息> records = 页.记录();
  // Lines of the loaded file that the page does not show stay in the file.
  if (name == 已载入格式)
    for (const 通知单元素信息& r : 格式元素表)
      if (r.iYesNo == 0 || r.iIndex < 1 || r.iIndex > 10) records.push_back(r);
  // A text the file cannot hold refuses the save before anything is written.
  QString elements;
  try {
    elements = 元素文件文本(records);
  } catch (const 版面文件错误& e) {
    MsgBox(QString::fromStdString(e.what()), vbExclamation, "系统提示");
    return;
  }
  // A name the list does not hold is registered first; the row stays (and
  // the name stays listed) when a file then cannot be written. A name the
  // list holds writes no row.
  if (!listed) {
    登记格式名称(数据库连接, name);
    auto* item = new QListWidgetItem(name, List8);
    item->setData(Qt::UserRole, 0);
  }
  try {
    写入版面文件(程序目录, name, Text3[0]->text(), Text3[1]->text(), elements);
  } catch (const 版面文件错误& e) {
    MsgBox(QString::fromStdString(e.what()), vbExclamation, "系统提示");
    return;
  }
  已载入格式 = name;
  记下版面();
}
