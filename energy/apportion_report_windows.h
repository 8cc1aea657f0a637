// The report windows on billed master-meter differences (商用统计报表 →
// 能耗分摊情况表 and 能耗分摊汇总统计). They only read; the figures come from
// apportion_reports.h.
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frm能耗分摊情况表 : public ChildWindow {
 public:
  frm能耗分摊情况表();
  void Form_Load() override;
  void Command1_Click();  // 统计
  void MSFlexGrid1_Click();
  void Command4_Click();  // 输出EXCEL
  void Label6_Click();
  // Lays the window out from its inner width and height.
  void Form_Resize();
  // Appends the commercial offices granted to the user to the office list.
  void 授权管理处添加();

  QWidget* Picture2;  // the strip at the left edge, with Label6
  QLabel* Label6;
  QWidget* Picture3;  // the condition panel
  QWidget* Picture1;  // the bar under the master list
  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox* Combo1;
  FlexGrid* MSFlexGrid1;
  QComboBox* Combo2;
  QDateEdit* DTPicker1;
  QPushButton* Command1;
  QPushButton* Command4;
  QPushButton* Command3;
  QLabel* Label5;
  FlexGrid* MSFlexGrid2;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QString 月份() const;
  property::管理处定位器* locator_ = nullptr;
  QLabel* keywordLabel_ = nullptr;
};

class frm能耗分摊汇总统计 : public ChildWindow {
 public:
  frm能耗分摊汇总统计();
  void Form_Load() override;
  void Command1_Click();  // 统计
  void MSFlexGrid1_Click();
  void Command3_Click();  // 关闭明细
  void Command4_Click();  // 输出EXCEL
  // Appends the commercial offices granted to the user to the office list.
  void 授权管理处添加();

  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox* Combo1;
  QComboBox* Combo2;
  QDateEdit* DTPicker1;
  QPushButton* Command1;
  QPushButton* Command4;
  QPushButton* Command3;
  QPushButton* Command2;
  QLabel* Label5;
  FlexGrid* MSFlexGrid1;
  FlexGrid* MSFlexGrid2;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QString 月份() const;
  property::管理处定位器* locator_ = nullptr;
};
