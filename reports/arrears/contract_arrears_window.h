// 欠收与溢收: for one office, a choice of its buildings and of charge items,
// the arrears (first page) and the collections (second page) per contract
// and item for a cut-off month or a month range, against a collection
// cut-off date. A line's 明细 lists the receivable rows behind it with the
// values of the run that wrote the line; the arrears page can show subtotals
// per contract; 输出EXCEL exports the grid on screen.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <optional>

#include "reports/arrears/contract_arrears.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frm欠收与溢收汇总 : public ChildWindow {
 public:
  frm欠收与溢收汇总();

  void Form_Load() override;
  void Combo1_Click();
  void Option1_Click(int index);
  void Command1_Click();  // 统计确定, arrears
  void Command3_Click();  // 统计确定, collections
  void Check6_Click();    // 显示欠费小计
  void Command5_Click();  // 输出EXCEL, arrears
  void Command11_Click(); // 输出EXCEL, collections
  void Grid1_Click(int row, int col);
  void Grid2_Click(int row, int col);
  void Grid3_Click(int row, int col);
  void Grid4_Click(int row, int col);
  // The details, opened by the clicks above on the current row of their grid.
  void Command7_Click();   // Grid1's, into Grid3
  void Command12_Click();  // Grid4's, into Grid5
  void Command9_Click();   // Grid2's, into Grid6
  void Command8_Click();   // 关闭 the arrears detail
  void Command13_Click();  // 关闭 the subtotal view's detail
  void Command14_Click();  // 关闭 the collections detail
  // A detail panel's title, close button and grid for its present size.
  void Picture3_Resize();
  void Picture4_Resize();
  void Picture5_Resize();

  // The remembered highlighted row of Grid1 … Grid4 (index 0 … 3); 0 for none.
  int 高亮行(int grid) const { return highlighted_[grid]; }

  QComboBox* Combo1;
  std::array<QRadioButton*, 2> Option1{};
  QLineEdit *Text1, *Text2, *Text3, *Text4, *Text13;
  QCheckBox *Check8, *Check3;
  QTabWidget* SSTab1;
  QListWidget *List1, *List2, *List3;
  QCheckBox *Check1, *Check2, *Check4, *Check5, *Check6;
  FlexGrid *Grid1, *Grid2, *Grid3, *Grid4, *Grid5, *Grid6;
  QWidget *Picture1, *Picture2, *Picture3, *Picture4, *Picture5;
  QPushButton *Command1, *Command3, *Command5, *Command6, *Command8, *Command10, *Command11, *Command13, *Command14,
      *Command27;
  // Hidden: the details' own buttons.
  QPushButton *Command7, *Command12, *Command9;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Both runs: check the boxes, read, fill; a failure is reported and the
  // grid keeps what it showed. Returns the values of a successful run.
  std::optional<reports::arrears::欠收条件> 统计(reports::arrears::欠收类别 kind, QListWidget* buildings,
                                                 FlexGrid* grid, const QString& where);
  // The detail of the clicked line of `source` into `detail`, shown in
  // `panel` over the source, for the period the window's boxes hold now;
  // false after a failure (reported under `reportAs` when it is given).
  bool 明细(reports::arrears::欠收类别 kind, FlexGrid* source, int row, FlexGrid* detail, QWidget* panel,
            const QString& reportAs);
  // The period of the boxes as they stand, unchecked: a month that reads as
  // one is taken as "YYYYMM", any other text as typed; a date that does not
  // read as one counts as none.
  reports::arrears::欠收条件 当前期间() const;
  void 高亮(FlexGrid* grid, int index, int row);
  QWidget* 明细面板(const QString& name, const QString& title, const QString& gridName, const QString& format,
                    const QString& closeName, FlexGrid*& grid, QPushButton*& close);
  void 准备汇总网格(FlexGrid* grid);

  std::array<int, 4> highlighted_{};
  property::管理处定位器* 定位器_ = nullptr;
};
