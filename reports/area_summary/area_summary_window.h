// The two area summary windows on one frame: the condition panel (offices,
// charge items, the month, 统计/输出/退出) shown and hidden by the strip on
// the left, the summary grid with its title and progress bar, the "…" button
// that opens a cell's detail list over the grid, and the output panel that
// writes the month's sheet into a workbook. The detail lists take the charge
// items of the run that filled the grid; they and the workbook take the month
// the picker shows when they are asked for.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>

#include "reports/area_summary/summary_calculators.h"
#include "reports/area_summary/summary_run.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class 区域汇总窗口 : public ChildWindow {
 public:
  区域汇总窗口(reports::area_summary::报表 kind, const QString& name, const QString& caption);

  void Form_Load() override;
  void Label6_Click();       // shows or hides the condition panel
  void Form_Resize();
  void Picture6_Resize();    // the condition panel's frames and buttons
  void Picture2_Resize();    // the detail grid in its panel
  // Appends the commercial offices granted to the user to the office list.
  void 添加授权管理处();
  void Command1_Click();     // 统计
  void BT(const QString& 方式);
  std::vector<reports::area_summary::项目汇总> 统计New(const reports::area_summary::汇总范围& range,
                                                       const reports::area_summary::统计月份& month);
  void MSFlexGrid1_Click();  // highlights the project, places "…"
  void Command2_Click();     // the cell's detail list
  void Command11_Click();    // the list to the export dialog
  void Command12_Click();    // 关闭
  void Command13_Click();    // 输出: the output panel
  void Command3_Click();     // 浏览
  void Command8_Click();     // 确定: writes the sheet
  void Command7_Click();     // 取消

  // The selection turned into office and item codes; an incomplete one is
  // refused with its message (empty result). Both keep the ticked items in
  // 选定收费项目 / 选定收费项目名称.
  QStringList 查询语句A();
  QStringList 查询语句();

  reports::area_summary::报表 kind() const { return kind_; }

  QWidget *Picture3, *Picture6, *Picture1, *Picture2;
  QLabel* Label6;
  QGroupBox *Frame5, *Frame4, *Frame3;
  QListWidget* Combo1;
  QCheckBox *Check3, *Check6, *Check1;
  QTreeWidget* TreeView2;
  std::array<QLabel*, 5> Label1{};
  QLabel* Label2 = nullptr;  // the date line (contract position summary)
  QDateEdit* DTPicker1;
  QPushButton *Command1, *Command13, *Command4, *Command2, *Command11, *Command12, *Command3, *Command8, *Command7;
  FlexGrid *MSFlexGrid1, *MSFlexGrid2;
  QProgressBar* ProgressBar1;
  std::array<QRadioButton*, 2> Option5{};
  QLineEdit *Text2, *Text1;

  QStringList 选定收费项目;
  QString 选定收费项目名称;
  int 选中行 = 0;

  // The items of the run the grid shows.
  QStringList 运行收费项目() const { return runItems_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The window's layout on a resize, or on a toggle of the condition panel.
  void 排列(bool toggling);
  void 添加管理处(const QString& text);
  QWidget* 明细标题栏 = nullptr;  // the detail panel's title, order and buttons
  QStringList 勾选管理处() const;

  reports::area_summary::报表 kind_;
  QStringList runItems_;
};

class Frm综合月明细汇总表 : public 区域汇总窗口 {
 public:
  Frm综合月明细汇总表();
};

class Frm明细汇总表 : public 区域汇总窗口 {
 public:
  Frm明细汇总表();
};
