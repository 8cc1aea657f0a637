#include "notices/intermediate/intermediate_notice_window.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QStatusBar>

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
  m.列表宽按表头 = true;
  m.合同树展开 = false;
  m.车主树展开 = false;
  m.地址在选项前 = true;
  m.缺失表头居中 = true;
  m.预览自定滚动条 = true;
  m.回全尺寸调整预览区 = true;
  m.格式选择显示比例 = false;
  m.打印错误只示描述 = true;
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
}

void frmPrint收款通知打印::showEvent(QShowEvent* e) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->property("无控制框").toBool()) {
    sub->setProperty("无控制框", true);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }
  frm付款通知单打印::showEvent(e);
}
