// frm收款日报表 "收款日报表统计": the daily collection report of one office.
// The conditions (office with its locator, collection dates, charge items,
// payment method and cashier) sit in a panel that can be hidden; 统计 fills
// the list with collections, refunds and the closing rows; 输出 hands the list
// to the Excel export dialog.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

namespace property {
class 管理处定位器;
}

class frm收款日报表 : public ChildWindow {
 public:
  frm收款日报表();

  void Form_Load() override;
  void Combo1_Click();
  void Command1_Click(int index);
  void Label6_Click();
  void 收款日报统计();
  void 加载收款人列表();
  void 追加授权管理处();  // the offices granted to the user, after the department's
  void Form_Resize();

  QWidget *Picture4, *Picture2;
  QLabel *Label6, *Label5;
  QGroupBox *Frame1, *Frame2;
  QLineEdit* Text13;
  QPushButton* Command27;
  QComboBox *Combo1, *Combo2, *Combo3;
  QCheckBox* Check2;
  QTreeWidget* TreeView1;
  QDateEdit *DTPicker1, *DTPicker2;
  std::array<QPushButton*, 3> Command1{};
  FlexGrid* MSFlexGrid1;

  QString 所选部门代号;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void 放置清单(int left, int width, int gridLess, int gridLower);
  property::管理处定位器* 定位器_ = nullptr;
  QVBoxLayout* fv_ = nullptr;   // the condition frame's upper part
  QWidget* Picture1_ = nullptr;  // the panel under the tree
};
