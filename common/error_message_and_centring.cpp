#include "common/error_message_and_centring.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/msgbox.h"

void 显示错误信息(int 错误号, const QString& 过程名, const QString&) {
  MsgBox(QString::number(错误号) + u' ' + 过程名, vbOKOnly);
}

void 窗体居中(ChildWindow& 窗体) {
  // Marks the window as one that centres itself (its first placement keeps
  // it centred) and places a top-level window.
  窗体.centreInMainWindow();
  // Inside the main window: half the difference of the widths and of the
  // heights, so a window larger than the client area gets a negative left
  // or top.
  auto* sub = qobject_cast<QMdiSubWindow*>(窗体.parentWidget());
  if (!sub || !sub->mdiArea()) return;
  const QSize client = sub->mdiArea()->viewport()->size();
  sub->move((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2);
}
