// The comprehensive monthly report B window (frm综合月报表B, "综合月报表"):
// offices and charge items on the left panel, the grouping, the month and
// the report numbers in the condition strip under the grid, the run with its
// 合计 line, and the month's sheet written into a workbook.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>
#include <optional>

#include "reports/monthly_b/report_run.h"
#include "reports/monthly_b/scope_panel.h"
#include "reports/monthly_b/window_parts.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class Frm综合月报表B : public ChildWindow, public reports::monthly_b::月报控件 {
 public:
  Frm综合月报表B();

  void Form_Load() override;
  // Drops the scratch tables Danju and QCB when they exist.
  void Unload() override;
  void BT(const QString& grouping);
  void Command1_Click();  // 统计
  void Combo1_Click();
  void Check3_Click();
  void Option1_Click(int index);
  void Option3_Click(int index);
  void Option4_Click(int index);
  void Check4_Click();
  void Command5_Click();
  void Command6_Click(int index);
  void Check8_Click();
  void Command9_Click();
  void Check5_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void TreeView1_NodeCheck(QTreeWidgetItem* node);
  void 读取单元(QTreeWidgetItem* building);
  void Label2_Click();
  void Label6_Click();
  void Command13_Click();  // 输出: the output frame
  void Command3_Click();   // 浏览
  void Command8_Click();   // 确定: writes the sheet
  void Command7_Click();   // 取消
  void Command2_Click();   // 保存编号
  // The cell drill-down: a click on a report line offers Command10 on a
  // cell with a detail list; Command10 lists it in the panel Picture1.
  void MSFlexGrid1_Click();
  void MSFlexGrid1_Scroll();
  void Command10_Click();
  void MSFlexGrid2_Click();
  void Command11_Click();  // 输出Excel
  void Command12_Click();  // 关闭
  void Picture1_MouseDown(const QPoint& at);
  void Picture1_MouseMove(const QPoint& at);
  void Picture1_MouseUp();

  // The window's choices as the statements read them.
  reports::monthly_b::报表选择 当前选择() const;
  // The checks with their message boxes; false when refused.
  bool 检查并提示(const reports::monthly_b::报表选择& s);
  // The key list and the receivable rows of the window's choices, each after
  // the checks; empty when a check refused or no grouping is chosen.
  // 查询语句 also keeps the space owners' rows in 产权人查询语句 when they
  // are counted.
  reports::monthly_b::报表语句 查询语句A();
  reports::monthly_b::报表语句 查询语句();
  reports::monthly_b::报表语句 产权人查询语句;

  // The controls it has alike with report C are in 月报控件.
  QWidget* Picture5;
  QLabel *Label6, *Label2;

  // Kept by every check of a selection.
  QStringList 所选管理处;
  QStringList 所选收费项目;
  QString 所选收费项目名称;
  QStringList 所选楼室;
  // Where the report numbers are kept (综合月报表.INI in the program folder).
  QString 编号文件;
  int 选择面板方式 = 0;  // 2 buildings, 3 units; 0 before the first opening
  int 上次选中行 = 0;    // the report line last highlighted, 0 none
  bool 面板拖动中 = false;
  int 拖动起点X = 0, 拖动起点Y = 0;  // where in Picture1 the drag began, in twips
  // The selection of the last completed run: its lines' detail lists are
  // made with its month, grouping and scope.
  std::optional<reports::monthly_b::报表选择> 运行选择;
  bool 单元已勾选 = false;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void 布置();  // the window's resize
  void Picture6_Resize();
  void 按设计摆放(QWidget* monthBox);
  void 布置浮动面板();
  void 详细面板随网格();
  void 设置选中(QButtonGroup* group, QRadioButton* button, bool on);
  QStringList 勾选管理处() const;

  QButtonGroup *g3_, *g1_, *g6_, *g4_, *g2_;
  bool treeByCode_ = false;  // ticks set by code run no tree handler
  bool firstLayout_ = true;
  // The shared scope handlers, wired to the controls on first use.
  reports::monthly_b::范围面板& 范围() const;
  mutable reports::monthly_b::范围面板 范围_;
};
