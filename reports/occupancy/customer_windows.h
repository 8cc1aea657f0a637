// frmrpt客户信息统计 "客户信息统计" (the customer list) and frmrpt客户分类统计
// "客户分类统计" (customers and leased area by industry): the office tree in a
// condition panel over the grid, 统计 / 输出 / 退出 below it.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::occupancy {

class 客户统计窗口 : public ChildWindow {
 public:
  客户统计窗口(const QString& name, const QString& caption);

  void Form_Load() override;
  void Form_Resize();
  void Picture1_Resize();
  void cmdTJ_Click();
  void cmdsubExit_Click();
  virtual void Check1_Click() = 0;
  virtual void Command5_Click() = 0;
  virtual void cmdExcel_Click() = 0;

  // The codes of the ticked offices, in tree order.
  QStringList 选中管理处() const;
  // Sets the grid's layout from a format string; the blanks after a heading
  // widen its column and are not part of the heading.
  void 设置格式(const QString& format);

  FlexGrid* GridKH;
  QWidget* Picture1;
  QPushButton *cmdTJ, *cmdExcel, *cmdExit;
  QFrame* showPic;
  QWidget* Picture3;
  QLabel* Label2;
  QLabel* Label3;
  std::array<QLabel*, 6> Label1{};
  QTreeWidget* TreeView1;
  QCheckBox* Check1;
  QPushButton *Command5, *cmdsubExit;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // Places the grid's top left corner (twips); the resize keeps it there.
  void 设置表格位置(int left, int top);
  // Shows the workbook dialog for the grid.
  void 输出(const QString& title);
  // Shades the cells of a data row from column 1 on when its number is even.
  void 隔行着色(int row, int number);

 private:
  int gridLeft_ = 45 / 15, gridTop_ = 105 / 15;
};

class frmrpt客户信息统计 : public 客户统计窗口 {
 public:
  frmrpt客户信息统计();
  void Check1_Click() override;
  void Check2_Click();
  void Command5_Click() override;
  void cmdExcel_Click() override;

  QListWidget* List1;
  QCheckBox* Check2;
  QGroupBox* Frame2;
  std::array<QRadioButton*, 6> Option1{};

  static const QString kLayoutDesign, kLayoutWithOffice, kLayoutWithoutOffice;
};

class frmrpt客户分类统计 : public 客户统计窗口 {
 public:
  frmrpt客户分类统计();
  void Check1_Click() override;
  void Command5_Click() override;
  void cmdExcel_Click() override;

  QCheckBox* Check3;

  static const QString kLayoutDesign, kLayoutWithOffice, kLayoutWithoutOffice;
};

}  // namespace reports::occupancy
