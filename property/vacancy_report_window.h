// The vacant units report 空置单元明细表: the ticked offices' vacant units on
// a day and the units whose contract ends within a number of days, with the
// unit details named in SXX.INI, exported through the Excel dialog.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frmRpt空置单元明细表 : public ChildWindow {
 public:
  frmRpt空置单元明细表();

  void Form_Load() override;
  void Form_Activate();
  void Form_Resize();
  void Check1_Click();
  void Command1_Click();  // 统计
  void Command2_Click();  // 导出EXCEL
  void Command3_Click();  // 退出

  QGroupBox* Frame1;
  QCheckBox* Check1;
  QListWidget* List1;
  QFrame* Picture1;
  QDateEdit* DTPicker1;
  QLineEdit* Text1;
  QPushButton *Command1, *Command2, *Command3;
  QLabel* Label2;
  FlexGrid* Grid1;

  QStringList 单元详细名称;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void 列出管理项目();
  void 设置明细表头();
  bool loaded_ = false;
};
