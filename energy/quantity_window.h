// The quantity window frm使用数量输入 (menu 能耗管理 → 使用数量输入): the used
// quantities of contract charges billed by quantity, for an office, a charge
// item and a month; typed into the grid, saved, billed into receivables,
// deleted with their open receivable, printed and exported. The work itself
// is in quantity_entries.h.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <vector>

#include "energy/quantity_entries.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm使用数量输入 : public ChildWindow {
 public:
  frm使用数量输入();
  void Form_Load() override;

  void Combo1_Click();  // office
  void 使用数量显示();  // fills the grid
  void Command7_Click(int index);  // month back / forward
  void MSFlexGrid1_Click();
  void Text2_Enter();
  void Command1_Click();  // 存盘
  void Command4_Click();  // 生成应收帐
  void Command5_Click();  // 删除
  void Command2_Click();  // 打印
  void Command3_Click();  // 输出至Excel
  void Command6_Click();  // 退出
  void Form_Resize();

  energy::数量选择 选择() const;
  std::vector<energy::数量行> 行集() const;
  QString 抬头() const;
  int 小数() const;

  QComboBox* Combo1;
  QComboBox* CbLou;
  QComboBox* Combo2;
  QLineEdit* Text1;
  std::array<QToolButton*, 2> Command7{};
  std::array<QRadioButton*, 3> Option1{};
  QCheckBox* Check1;
  FlexGrid* MSFlexGrid1;
  QLineEdit* Text2;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void 打开编辑(int row, int col);
  void 写回行(int row, const energy::数量行& r);

  QString scope_;
  energy::项目列表 items_;
  int editCol_ = 0;
  QWidget* topStrip_ = nullptr;
};
