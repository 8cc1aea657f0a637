// frm月分析报表 "综合月分析报表": per contract of one office, for a statistics
// month and the ticked charge items, the arrears carried in by age, the
// month's receivable, the collections by age, the advances and balances,
// with each contract's three totals and the grand total; exported to Excel.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frm月分析报表 : public ChildWindow {
 public:
  frm月分析报表();

  void Form_Load() override;
  void Combo1_Click();
  void Check2_Click();
  void Label6_Click();
  void Command1_Click();  // 统计
  void Command2_Click();  // 输出
  void Form_Resize();
  // Unloads the window as 退出 does (nothing calls it).
  void 关闭窗口() { closeWindow(); }
  // Appends the commercial offices granted to the user to Combo1.
  void 添加授权管理处();

  QWidget* Picture4;
  QLabel* Label6;
  QGroupBox* Frame1;
  std::array<QLabel*, 5> Label1{};
  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox* Combo1;
  QCheckBox* Check2;
  QTreeWidget* TreeView1;
  QWidget* Picture1;
  QLabel* labYueBaobiao;
  QLineEdit* Text1;
  QPushButton *Command1, *Command2, *Command3;
  QGroupBox* Frame2;
  QLabel* Label2;
  FlexGrid* Grid1;

  // The item codes of the last run, each in single quotes, joined by commas.
  QString 收费项目代码串;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void 加宽列(int row);
  property::管理处定位器* 定位器_ = nullptr;
};
