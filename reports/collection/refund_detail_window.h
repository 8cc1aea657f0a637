// frm收退款明细统计 "收退款明细统计": the receipts-and-refunds detail of one
// office, the twin of the daily collection report. The conditions (office,
// collection dates, charge items by display name, payment method) sit in a
// panel that can be hidden; 统计 fills the list; 输出 hands it to the Excel
// export dialog.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm收退款明细统计 : public ChildWindow {
 public:
  frm收退款明细统计();

  void Form_Load() override;
  void Command1_Click(int index);
  void Label6_Click();
  void 收退款统计();

  QWidget *Picture4, *Picture2;
  QLabel *Label6, *Label5;
  QGroupBox *Frame1, *Frame2;
  QComboBox *Combo1, *Combo2;
  QCheckBox* Check2;
  QTreeWidget* TreeView1;
  QDateEdit *DTPicker1, *DTPicker2;
  std::array<QPushButton*, 3> Command1{};
  FlexGrid* MSFlexGrid1;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
