// frm大业主收款处理 (收费管理 → 大额收款处理): one payment of a lessee company
// or an owner settles many of its open receivable rows of one charge item in
// one office. Step 1 lists the payer's open rows with their ticks; step 2
// shows the one receipt line with its VAT, the receipt type, book, number and
// staff; "收款确定" reconciles the amount with the list and issues the
// receipt (tax-control window, custom receipt printer, or a number the
// cashier names), then records it and posts the rows in one transaction.
#pragma once

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "collection/large_owner.h"
#include "collection/posting.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/tick_pictures.h"

class FlexGrid;

class frm大业主收款处理 : public ChildWindow {
 public:
  frm大业主收款处理();
  void Form_Load() override;
  // Closing with a receipt issued but not recorded asks first.
  void QueryUnload(bool& cancel) override;

  // ---- window values shared by the steps
  std::vector<collection::收费项目税控信息> 收费项目税控数组;
  QString 办理部门编号;
  Money 当前项目税率;  // a fraction: 0.06 for 6 %
  QString 当前项目对应科目, 当前应税科目, 当前SKDH, 当前SKXM;
  std::vector<collection::大业主应收行> 清单;  // the rows of MSFlexGrid1, in grid order
  std::vector<collection::匹配应收信息> 匹配应收数组;
  std::vector<collection::金额分组信息> 金额分组数组;  // reset by each confirmation; only 查找分组金额 reads it
  QStringList 开票结果数组;

  // A receipt issued whose recording failed: kept on screen until it is
  // recorded (重新入账) so it is never lost from sight.
  std::optional<collection::大业主收款记录> 待入账;

  // ---- office, tree, pickers
  void 管理处列表刷新();
  void Combo3_Click();
  void Command27_Click();
  void 收费项目设置刷新();
  void TreeView3_NodeClick(QTreeWidgetItem* node);
  void 刷新房屋性质();
  void 收款方式列表刷新();
  void 清空录入框();
  QString 选定管理处() const;

  // ---- step 1: the list
  void Command2_Click();
  void Command12_Click();
  void MSFlexGrid1_Click();
  bool 已勾选(int row) const;
  void 勾选合计刷新();

  // ---- step 2: the receipt line
  void Command17_Click();
  void 开票行生成();
  Money 查找当前税率(const QString& DH);
  void MSFlexGrid2_Click();
  void Text4_Enter();
  void Text1_LostFocus(int Index);
  void 行合计刷新();
  void 增值税计算(int& row);

  // ---- receipt type, book and number
  void 票据类型列表刷新();
  void 开票人员列表刷新();
  void Combo2_Click();
  void Check6_Click();
  void 票据簿列表刷新();
  void 未用票号列表刷新();
  void Text10_Enter();

  // ---- confirmation, matching and issue
  void Command1_Click();
  void Command7_Click();
  void Command8_Click();
  void Image5_Click();
  void 票据开具处理();
  void 重新入账();
  collection::不符处理方式 当前处理方式(bool* chosen) const;
  // The record of this collection from the step-2 controls and the matched
  // rows; empty book and number until the receipt is known.
  collection::大业主收款记录 收款记录() const;
  // Records and posts; on failure says why (naming an issued receipt) and
  // keeps it pending when `已开具`.
  bool 入账(collection::大业主收款记录 记录, bool 已开具);
  bool 收款票据保存(bool 已开具);
  bool 自定义票据应收处理();
  void 收款完成复位();

  // ---- export
  void Label2_Click(int Index);
  void 导出勾选清单(const QString& 文件名);
  void 导出清单(const QString& 文件名);
  QString 导出文件名;  // the file last chosen, offered again
  // Shows a written workbook (the desktop's spreadsheet viewer by default).
  std::function<void(const QString&)> 显示工作簿;

  // How the tax-control window and the receipt printer are shown (modal by
  // default); tests drive them through these.
  std::function<void(ChildWindow*)> 显示增值税发票窗口;
  std::function<void(ChildWindow*)> 显示票据打印窗口;

  // ---- controls
  QLineEdit* Text13;
  QPushButton *Command27, *Command18;
  QComboBox* Combo3;
  QWidget* Picture1_0;
  QPushButton *Command2, *Command17;
  QWidget* Picture2;
  std::array<QLabel*, 11> Label1{};
  std::array<QLabel*, 2> Label2{};
  FlexGrid* MSFlexGrid1;
  勾选图片 勾选;  // Image1, Image2 in Picture1(1): the tick pictures of MSFlexGrid1 (hidden)

  QFrame* Picture3;  // step 1
  std::array<QRadioButton*, 2> Option3{};
  std::array<QCheckBox*, 4> Check1{};
  std::array<QLineEdit*, 4> Text2{};
  QPushButton *Command5, *Command6, *Command4, *Command12, *Command14, *Image3;
  QListWidget* List1;
  QTreeWidget* TreeView3;
  QCalendarWidget* MonthView1;

  QFrame* Picture4;  // step 2
  QPushButton *Command1, *Command3, *Image4;
  QComboBox *Combo1, *Combo2, *Combo5, *Combo8, *Combo6, *Combo7;
  QCheckBox* Check6;
  QLineEdit* Text10;
  std::array<QLineEdit*, 4> Text1{};
  std::array<QLineEdit*, 5> Text5{};
  QLineEdit* Text4;
  QDateEdit *DTPicker1, *DTPicker2;
  FlexGrid* MSFlexGrid2;
  QLabel* Label8;         // the pending receipt
  QPushButton* Command9;  // 重新入账

  QFrame* Picture5;  // mismatch options
  std::array<QRadioButton*, 3> Option1{};
  std::array<QRadioButton*, 2> Option2{};
  QPushButton *Command7, *Command8, *Image5;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildLayout();
  void buildStep1();
  void buildStep2();
  void buildOptions();
  void 面板布局();
  // Leaves no option of the row of `任一` chosen.
  static void 全不选(QRadioButton* 任一);
  void 导出(const QString& 文件名, bool 仅勾选);
};
