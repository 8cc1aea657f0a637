// 收款通知单格式设置: the older notice layout designer, opened by name only.
// It is the designer of 付款通知单格式设置 with its own parameters: the
// formats of the user's department, layouts read from and saved to the
// format's files only, a new name registered in 通知单类型 by name alone,
// toolbar keys that toggle their panels, shown as pictures, no barcode
// button, and an element-file text panel that saves the text as it stands
// into the format chosen in the list. Closing it saves nothing and asks
// nothing: what was not saved is gone.
#pragma once

#include "notices/notice_designer_window.h"
#include "notices/notice_formats.h"

namespace notices {
inline const QString k收款版面设计窗口 = QStringLiteral("frm收款通知单格式设置");
设计器参数 收款设计器参数();
}  // namespace notices

class frm收款通知单格式设置 : public frm付款通知单格式设置 {
 public:
  explicit frm收款通知单格式设置(QWidget* parent = nullptr);

  // Saves under the name in Text1: refuses a name unusable as a file name,
  // registers a name the format list does not hold (and lists it), then
  // replaces the format's paper file and element file, in that order,
  // without asking. The toolbar's save runs it.
  void 保存数据();
  void 保存通知单布局() override { 保存数据(); }

  // Every element line of the last layout loaded, shown or not.
  std::vector<notices::通知单元素信息> 格式元素表;
  QString 已载入格式;  // the format the page was loaded from ("" before any)

 protected:
  void 读取格式列表() override;
  // After the window's resize: the status bar's first panel as wide as the
  // window less 5975 twips (left as it was when the window is narrower).
  bool eventFilter(QObject* o, QEvent* e) override;
  void 载入纸张与元素(const QString& name) override;
  QString 名称问题(const QString& name) const override { return notices::版面文件名问题(name); }
};
