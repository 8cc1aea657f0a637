// frmRpt月应收帐款分析 "月应收帐款分析": the aging table of one office's
// receivables at a report month, per ticked charge item, with the rows behind
// each figure listed on request ("…") and both grids exported to Excel.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <optional>
#include <vector>

#include "reports/receivable_analysis/receivable_aging.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frmRpt月应收帐款分析 : public ChildWindow {
 public:
  frmRpt月应收帐款分析();

  void Form_Load() override;
  void Command1_Click();  // 统计: shows the conditions
  void Command2_Click();  // 输出
  void Command4_Click();  // 取消
  void Command5_Click();  // 确定: the statistics run
  void Command6_Click();  // …: the rows behind the current cell
  void Command7_Click();  // 输出 of the list
  void Command8_Click();  // 关闭 of the list
  void Grid1_Click();
  // Lays the table out for the ticked items; false when none is ticked (the
  // table is left as it is).
  bool 布置分析表格();
  // Appends the commercial offices granted to the user to Combo1.
  void 添加授权管理处();
  // Lists in Grid2 the rows due under the payment terms that make the
  // report month a payment month (11 columns), with a total line.
  void 支付月明细统计(const QString& 管理处, const QStringList& 项目代号, int 遍数 = 0);
  bool isCurrentMonth(int 首月, const QString& ym, int 周期) const {
    return reports::receivable_analysis::isCurrentMonth(首月, ym, 周期);
  }

  std::array<QLabel*, 6> Label1{};
  FlexGrid* Grid1;
  QWidget* Picture1;
  QPushButton *Command1, *Command2, *Command3, *Command6;
  QWidget* Picture2;
  QLabel* Label2;
  QComboBox* Combo1;
  QLineEdit* Text13;
  QPushButton* Command27;
  QDateEdit* DTPicker1;
  QTreeWidget* TreeView1;
  QCheckBox* Check1;
  QPushButton *Command5, *Command4;
  QWidget* Picture4;
  QLabel* Label3;
  FlexGrid* Grid2;
  QWidget* Picture5;
  QPushButton *Command7, *Command8;

  // The records of the last payment-terms listing, in grid order.
  std::vector<reports::receivable_analysis::支付月记录> 明细记录表;

  // The row highlighted in the table (0: none yet).
  int 高亮行() const { return 高亮行_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString 管理处名称() const;
  QString 统计年月文本() const;
  // The office, month and ticked items of the conditions panel; none, after
  // its message, when no office is chosen or no item ticked.
  std::optional<reports::receivable_analysis::账龄条件> 读取条件();
  void Form_Resize();
  void Picture4_Resize();

  property::管理处定位器* 定位器_ = nullptr;
  int 高亮行_ = 0;
};
