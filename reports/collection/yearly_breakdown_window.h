// frm项目实收年度汇总统计 "项目实收年度汇总统计": per chosen office, one column
// per billing year of the receivable rows collected in a range of days and not
// refunded, with 实收合计 and 实收小计; "…" on a cell opens the units behind it
// over the grid. Both grids export to Excel.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm项目实收年度汇总统计 : public ChildWindow {
 public:
  frm项目实收年度汇总统计();

  void Form_Load() override;
  void Command1_Click();  // 统计
  void Command2_Click();  // 导出EXCEL
  void MSFlexGrid1_Click();
  void Command4_Click();  // …
  void Command5_Click();  // 关闭
  void Command6_Click();  // 导出明细
  void Form_Resize();      // lays out the panel, the title and the grid
  void Picture2_Resize();  // lays out the detail panel
  void 加载管理处与收费项目();  // the department's offices and the current charge items
  void 追加授权管理处();        // the offices granted to the user, after the department's

  QCheckBox *Check1, *Check2;
  QListWidget* List1;
  QTreeWidget* TreeView1;
  QDateEdit *DTPicker1, *DTPicker2;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
  QLabel *Label2, *Label5;
  FlexGrid *MSFlexGrid1, *MSFlexGrid2;
  QWidget* Picture2;
  QGroupBox* Frame1;
  QWidget* Picture1;

 private:
  QVBoxLayout* fv_ = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
