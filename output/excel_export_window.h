// The export of a caller's grid to an Excel worksheet ("输出到Excel表").
//
// Calling:
//   auto* w = static_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
//   w->Tag = "2024年1月";                      // the subtitle, may stay empty
//   w->Config(*MSFlexGrid1, "收款汇总", "收款汇总统计表");
//   windowRegistry().show(w, OpenHow::Front);  // or Modal
// The dialog writes the workbook and closes itself.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <functional>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frmToExcel : public ChildWindow {
 public:
  explicit frmToExcel(QWidget* parent = nullptr);

  // The grid being exported (the caller's; read at export time, never changed).
  QPointer<FlexGrid> Grid;

  QToolBar* Toolbar1;
  QToolButton* 输出按钮;
  QToolButton* 退出按钮;
  std::array<QLabel*, 3> Label1{};
  std::array<QLineEdit*, 3> Text1{};  // file, title, sheet name
  QToolButton* Command1;
  QCheckBox* Check1;
  FlexGrid* Grid1;  // the column chooser: row 0 headings, row 1 "√" when exported
  QFrame* Shape1;   // the frame round the chooser

  // Sets the dialog up for `MGrid`: the chooser from its headings, the title
  // and the sheet name.
  void Config(FlexGrid& MGrid, const QString& TableName, const QString& Title);
  // The same, but every column of `MGrid` is offered ticked at its own width,
  // also a hidden one (width 0, often without a heading).
  void ConfigAllColumns(FlexGrid& MGrid, const QString& TableName, const QString& Title);
  // Writes the workbook; true when it was saved. The reason of a failure is
  // kept in lastError().
  bool To_Execl(FlexGrid* Grid);
  const QString& lastError() const { return lastError_; }

  // Handlers.
  void Toolbar1_ButtonClick(const QString& key);
  void Command1_Click();
  void Grid1_Click();
  void Grid1_DblClick();

  // Shows a saved workbook (the desktop's program for .xlsx files); tests
  // replace it.
  static std::function<void(const QString&)>& 显示工作簿();

 private:
  QString lastError_;
};
