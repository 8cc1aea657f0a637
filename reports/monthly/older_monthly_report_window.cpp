#include "reports/monthly/older_monthly_report_window.h"

#include "common/session.h"
#include "reports/monthly/monthly_source.h"
#include "toolkit/clock/clock.h"
#include "toolkit/ui/msgbox.h"

using namespace reports::monthly;

namespace {

月报表版式 较早版式() {
  月报表版式 v;
  v.窗口名 = "Frm月报表";
  v.单元序标题 = "序1";
  v.楼序标题 = "序2";
  v.项目序标题 = "序3";
  v.按钮在右栏 = true;
  v.较早楼页提示 = true;
  v.无管理项目提示 = false;
  v.无计费月为错 = true;
  v.较早规则 = true;
  v.激活时最大化 = false;
  v.换页处理消息 = false;
  v.只在算出后删工作表 = true;
  return v;
}

}  // namespace

Frm月报表::Frm月报表() : Frm月报表New(较早版式()) {
  // The unit grid's 收缴率 column starts one blank wider than the others'.
  QString format = 月报表格式("序1");
  format.replace("|>收缴率  |", "|>收缴率   |");
  Grd单元->setFormatString(format);
  Grd单元->setRows(1);
  STab->setObjectName("STab");
  // The print font starts as 微软雅黑 at 9 points, whatever the window's own.
  报表字体 = QFont("微软雅黑", 9);
}

bool Frm月报表::按单元统计(const QStringList& 房屋性质) {
  // The run's work table is named first, also for a run that stops at a check.
  工作表名 = "ZJTJ_" + Clock::now().toString("yyyyMMddHHmmss");
  if (lst单元->count() == 0) return false;  // no building chosen yet
  单元统计范围 scope;
  scope.楼 = cbo楼->currentData().toLongLong();
  scope.全部单元 = lst单元->item(0)->checkState() == Qt::Checked;
  for (int i = 1; i < lst单元->count(); ++i)
    if (lst单元->item(i)->checkState() == Qt::Checked) scope.单元 << lst单元->item(i)->data(Qt::UserRole).toLongLong();
  if (!scope.全部单元 && scope.单元.isEmpty()) {
    MsgBox("请确定室号", vbOKOnly, "月报表");
    return false;
  }
  for (const QString& code : 房屋性质)
    if (!code.trimmed().isEmpty()) scope.房屋性质 << code.trimmed();
  if (scope.房屋性质.isEmpty()) {
    MsgBox("请选定房屋性质", vbInformation, 程序名());
    return false;
  }
  scope.收费项目 = 勾选收费项目();
  if (scope.收费项目.isEmpty()) {
    MsgBox("请选择收费项目", vbOKOnly, 程序名());
    return false;
  }
  // The owners' amounts of each month are read first, then their
  // receivables are copied into the work table; the matrix adds its figures
  // to those amounts and drops the table.
  return 填写月报(Grd单元, true, "按单元统计", [&](const std::vector<int>& months) {
    月报输入 输入;
    输入.起始值 = 业主期初数字(数据库连接, scope, months);
    建立业主工作表(数据库连接, 工作表名, scope);
    输入.工作表 = 工作表名;
    return 输入;
  });
}
