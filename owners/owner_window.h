// The owner window: the owners of one management office with their area
// today, and its floating panels: the owner record, the units an owner holds
// (with the unit tree of the office), and the charge standards of an owner
// account (with the department tree).
#pragma once

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "owners/department_list.h"
#include "owners/owner_standards.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class Frm业主信息 : public ChildWindow {
 public:
  explicit Frm业主信息(QWidget* parent = nullptr);

  void Form_Load() override;

  // ---- window ------------------------------------------------------------
  QLineEdit* Text13;       // office keyword
  QPushButton* Command27;  // 定位
  QComboBox* Combo1;       // offices
  QFrame* Picture1;        // toolbar
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command6, *Command5;
  FlexGrid* MSFlexGrid1;   // owners
  // ---- owner panel ---------------------------------------------------------
  QFrame* Picture4;
  std::vector<QLabel*> Label1;  // indexed as named
  std::array<QLineEdit*, 6> Text1{};
  QCheckBox* Check1;       // 采用自动编号
  QComboBox* Combo2;       // attribute
  QLabel* Label2;          // swatch
  QPushButton *Command8, *Command9;
  QString Command8_Tag;    // "新增" or "修改"
  QToolButton* Image1;
  // ---- holdings panel --------------------------------------------------------
  QFrame* Picture2;
  QString Picture2_Tag;    // the owner code shown
  FlexGrid* MSFlexGrid2;
  std::array<QLineEdit*, 9> Text2{};
  qint64 Text2_2_Tag = 0;  // the unit picked or loaded last
  std::array<QToolButton*, 9> Command20{};  // 3 … 8
  QCalendarWidget* MonthView2;
  int MonthView2_Tag = 0;
  QCheckBox *Check2, *Check3;
  bool Check2_Tag = false;  // 可出租 as loaded or picked
  QPushButton *Command10, *Command11, *Command22, *Command7, *Command12;
  QToolButton* Command21;  // unit picker
  QFrame* Picture6;        // band over the transfer row
  QToolButton* Image2;
  // ---- unit tree panel ----------------------------------------------------
  QFrame* Picture5;
  QTreeWidget* TreeView1;
  QToolButton* Image4;
  // ---- standards panel -----------------------------------------------------
  QFrame* Picture3;
  qint64 Picture3_Tag = 0;  // the owner account
  FlexGrid* MSFlexGrid3;
  QComboBox *Combo3, *Combo4;
  QLineEdit *Text3, *Text4, *Text5, *Text6, *Text7;
  QCheckBox* Check4;
  std::array<QRadioButton*, 3> Option1{};
  QPushButton *Command16, *Command17, *Command18, *Command19;
  QToolButton *Command13, *Command14, *Command15;
  QLabel* 停止日期标签;
  QTreeWidget* TreeView2;
  QCalendarWidget* MonthView1;
  int MonthView1_Tag = 0;
  QToolButton* Image3;

  // ---- form-level data ---------------------------------------------------
  QStringList 属性颜色表;

  QString 选定管理处() const;

  // ---- handlers ------------------------------------------------------------
  void Combo1_Click();
  void MSFlexGrid1_Click();
  void Command1_Click();
  void Check1_Click();
  void Combo2_Click();
  void Command2_Click();
  void Command8_Click();
  void Command9_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  // holdings
  void Command6_Click();
  void MSFlexGrid2_Click();
  void Command10_Click();
  void Command21_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command20_Click(int index);
  void MonthView2_DateClick(const QDate& d);
  void Text2_Change(int index);
  void Command22_Click();
  void Command11_Click();
  void Command12_Click();
  // standards
  void Command7_Click();
  void MSFlexGrid3_Click();
  void Command16_Click();
  void Command17_Click();
  void Command18_Click();
  void Command19_Click();
  void Command13_Click();
  void TreeView2_NodeClick(QTreeWidgetItem* node);
  void Command14_Click();
  void Command15_Click();
  void MonthView1_DateClick(const QDate& d);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void buildUi();
  QFrame* buildOwnerPanel();
  QFrame* buildHoldingsPanel();
  QFrame* buildStandardsPanel();
  void 列出部门();
  void 列出下级部门(const QString& 上级);
  void 列出授权管理处();
  void 居中(QWidget* panel);
  void 工具栏可用(bool enabled);
  void 填写业主行(int row, qint64 业主ID);
  void 刷新产业();
  QString 总面积文本() const;
  void 填写标准行(int row, const owners::收费标准行& s);
  void 选择标准行();
  property::管理处定位器* 定位器 = nullptr;
  // The current departments of the department tree, in display order.
  std::vector<owners::部门信息> 部门列表;
};
