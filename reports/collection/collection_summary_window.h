// frm收款汇总表 "收款汇总表": the collection summary of the chosen offices,
// charge items and payment method over a range of collection dates, in one of
// three grouping modes, exported and printed; 明细 on an item row opens the
// single collections behind it over the summary, exported in turn.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <functional>

#include "reports/collection/collection_summary.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm收款汇总表 : public ChildWindow {
 public:
  frm收款汇总表();

  void Form_Load() override;
  void Command1_Click(int index);
  void 汇总数据获取();
  void MSFlexGrid1_Click();
  void MSFlexGrid2_Click();
  void 打开明细();       // the detail list of the summary's current row, over the summary
  void 明细数据获取();   // fills the detail list
  void 追加授权管理处();  // the offices granted to the user, after the department's
  void Command3_Click();
  void Command4_Click();

  QWidget* Picture2;
  std::array<QPushButton*, 4> Command1{};
  QGroupBox *Frame1, *Frame2, *Frame3;
  QCheckBox *Check1, *Check2;
  QListWidget* List1;
  QTreeWidget* TreeView1;
  QComboBox *Combo4, *Combo2;
  QDateEdit *DTPicker1, *DTPicker2;
  FlexGrid *MSFlexGrid1, *MSFlexGrid2;
  QPushButton *Command3, *Command4;

  // Prints the summary; replaced by tests. True when the job was printed.
  std::function<bool(FlexGrid&, const QString& title, const QString& subtitle)> 打印器;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // `停在`: see 汇总管理处列表.
  reports::collection::汇总条件 当前条件(int* 停在 = nullptr) const;
  reports::collection::汇总条件 上次条件_;
  int 汇总选中行_ = 0;
  int 明细选中行_ = 0;
};
