// frm租金收缴情况 "应收帐销帐情况": the conditions panel (buildings of the
// user's scope, charge items, a year and a period) and the write-off status
// of the contracts month by month, exported to Excel.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "property/office_building_tree.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm租金收缴情况 : public ChildWindow {
 public:
  frm租金收缴情况();

  void Form_Load() override;
  void cmdTJ_Click();
  void Command4_Click();
  void Command5_Click();  // 统计: the statistics run
  void cmdExcel_Click();
  void Combo3_Click();
  void Check4_Click();  // 按月统计: months in place of the periods
  void Form_Resize();

  QLabel* Label2;
  FlexGrid* Grid1;
  QProgressBar* ProgressBar1;
  QWidget* Picture1;
  QPushButton *cmdTJ, *cmdExcel, *cmdExit;
  QWidget* Picture2;
  QLabel *Label3, *Label4, *Label5;
  QCheckBox *Check1, *Check2, *Check3, *Check4;
  QTreeWidget *TreeView1, *TreeView2;
  std::array<QLabel*, 5> Label1{};
  QComboBox* Combo3;
  QLineEdit *Text1, *txtsMon, *txteMon;
  QPushButton *Command5, *Command4;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Adds the offices granted to the user, with their buildings, to TreeView2.
  void 添加授权管理处节点();
  property::管理处楼宇树选项 区域树选项(bool 本部门) const;
  QString 楼域范围串;  // the L_ID of the user's building scope, read once at loading
};
