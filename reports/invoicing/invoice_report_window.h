// frm开票数据统计 "开票数据统计": the invoicing detail report of one office.
// The selection panel (office with its locator, charge items, receipt
// types, issue dates, payment method, unpaid pre-issued receipts only) can be
// hidden; 统计 fills the report, 筛选 opens the payer panel whose 确定 lists
// one payer's lines over the report, and both lists go to the Excel dialog.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "reports/invoicing/invoice_detail.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frm开票数据统计 : public ChildWindow {
 public:
  frm开票数据统计();

  void Form_Load() override;
  void Form_Resize();
  void Label6_Click();
  void Check1_Click();
  void Combo1_Click() {}
  void Command1_Click(int index);
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void 开票统计();

  // The selection the controls hold now (no checks).
  reports::invoicing::开票条件 条件() const;
  const std::vector<reports::invoicing::开票明细行>& 明细() const { return 明细_; }

  QWidget *Picture4, *Picture2, *Picture1, *Picture3;
  QFrame* Shape1;
  QLabel *Label6, *Label5, *Label1_1;
  QGroupBox *Frame1, *Frame2;
  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox *Combo1, *Combo2;
  QCheckBox *Check1, *Check2, *Check3;
  QTreeWidget *TreeView1, *TreeView2;
  QDateEdit *DTPicker1, *DTPicker2;
  std::array<QPushButton*, 4> Command1{};
  QLineEdit* Text1;
  QPushButton *Command2, *Command3, *Command4;
  FlexGrid *MSFlexGrid1, *MSFlexGrid2;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  static constexpr int kPanelWidth = 4500;  // the selection panel, twips
  QString 日期范围() const;
  int 状态栏高() const;
  // The title over the grid area from `left` (pixels) to the window's right
  // edge, then its frame and the grids under it.
  void 放置标题(int left);
  property::管理处定位器* 定位器_ = nullptr;
  std::vector<reports::invoicing::开票明细行> 明细_;
};
