// frm考核统计 "考核统计": for a department, the chosen charge items and a
// report year-month, the advance-collection matrix (tab 预收) or the year's
// collections per item by billing period (tab 实收); the grid in front goes
// to the Excel export.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <optional>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frm考核统计 : public ChildWindow {
 public:
  frm考核统计();

  void Form_Load() override;
  void Command1_Click();  // 统计
  void Command2_Click();  // 输出Excel
  void Text1_LostFocus();
  // Empties every cell from (row, col) to the last row and column.
  static void 清空网格单元(FlexGrid& grid, int row, int col);

  QLabel* Label1;
  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox* Combo1;
  QTabWidget* SSTab1;
  FlexGrid* MSFlexGrid2;  // 预收
  FlexGrid* MSFlexGrid1;  // 实收
  std::array<QGroupBox*, 2> Frame1{};  // 0 统计年月范围, 1 收费项目
  QCheckBox* Check3;
  QListWidget* Combo2;
  QWidget* Picture1;
  QLineEdit* Text1;
  QPushButton *Command1, *Command2, *Command3;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Form_Resize();
  void 放置网格();
  // Writes the fixed cells of the matrix for the year in Text1.
  void 标注矩阵();
  void 统计矩阵(const QString& 部门, const QString& 年月);
  void 统计项目(const QString& 部门, const QString& 年月);

  property::管理处定位器* 定位器_ = nullptr;
  // The year the matrix headings show (none before the first labelling).
  std::optional<QString> 矩阵年份_;
};
