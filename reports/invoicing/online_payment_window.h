// frm线上收费查询 "线上收费查询": the receivables of lease contracts paid
// online in a range of paid dates, over the ticked offices, in one of four
// orders, with a total; 导出Excel writes the list to a workbook.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>

#include "reports/invoicing/online_payments.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm线上收费查询 : public ChildWindow {
 public:
  frm线上收费查询();

  void Form_Load() override;
  void Form_Resize();
  void Picture1_Resize();
  void Check1_Click();
  void Command3_Click();
  void Option1_Click();
  void MSFlexGrid1_Click();
  void Command2_Click();
  void 查询线上收费();
  void 导出工作簿(const QString& chosen);

  // The codes of the checked offices, in tree order.
  QStringList 选中管理处() const;

  QWidget *Picture5, *Picture1, *Picture2, *Picture4, *Picture3;
  std::array<QLabel*, 10> Label1{};
  std::array<QRadioButton*, 4> Option1{};
  QDateEdit *DTPicker1, *DTPicker2;
  QCheckBox* Check1;
  QTreeWidget* TreeView1;
  FlexGrid* MSFlexGrid1;
  QPushButton *Command3, *Command2, *Command1;
  QProgressBar* ProgressBar1;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  int 状态栏高() const;
  void 网格初始化();
  // The offices of the user's department (every commercial office with the
  // special-audit right).
  void 填充管理处();
  // The commercial offices granted to the user, after the department's; an
  // office the tree already holds is not added again.
  void 追加授权管理处();
  void 添加管理处节点(const QString& code, const QString& text);
};
