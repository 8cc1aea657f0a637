// Small pieces the invoicing settings windows share.
#pragma once

#include <QLineEdit>
#include <QString>

#include "invoicing/tax_settings.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/named.h"

namespace invoicing {

// Centres the window on the screen.
void 居中于屏幕(ChildWindow& w);
// A window without a control box: its frame in the work area shows no
// system menu, no minimise, maximise or close button; it closes through its
// own buttons (or with the main window).
void 无关闭框(ChildWindow* w);
// Closes the process-wide connection and opens it again from 连接字符串,
// with the statement time-out it had; without a string, or when the new one
// cannot be opened, the connection stays as it was.
void 重新连接数据库();
// "错误码: " + number + " 错误描述: " + text of the exception being handled,
// in an information box titled "系统提示".
void 显示系统错误();
// Makes a password box: masked, nothing can be copied, cut or dragged out of
// it, and no context menu; the input method shows no clear text either.
void 设为密码框(QLineEdit* box);
// The text before / after the first blank (the whole text when it has none
// / empty).
QString 空格前(const QString& s);
QString 空格后(const QString& s);
// The text after the first blank; a text without a blank is taken whole.
QString 空格后或全文(const QString& s);
// The refusals both key windows share (blank identifier, blank password, no
// protection on this workstation): shows the message, puts the focus in the
// box concerned and returns true; false for any other result.
bool 钥匙保存被拒(钥匙保存结果 r, QLineEdit* 标识框, QLineEdit* 密码框);

}  // namespace invoicing
