#include "common/error_message_and_centring.h"

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/msgbox.h"

void 显示错误信息(int 错误号, const QString& 过程名, const QString&) {
  MsgBox(QString::number(错误号) + u' ' + 过程名, vbOKOnly);
}

void 窗体居中(ChildWindow& 窗体) { 窗体.centreInMainWindow(); }
