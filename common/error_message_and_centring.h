// The message box of trapped errors, and the centring of a window in the main
// window.
#pragma once

#include <QString>

class ChildWindow;

// Shows "<number> <procedure>" (for example "91 Form_Load") with an OK button
// under the application title, and returns when it is closed. The caller's
// caption is accepted for the callers' sake and not shown.
void 显示错误信息(int 错误号, const QString& 过程名, const QString& 窗体标题);

// Places the window in the middle of the main window's client area; a window
// larger than the area gets a negative position.
void 窗体居中(ChildWindow& 窗体);
