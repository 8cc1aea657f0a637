// 内部凭证换税控发票处理: gathers receipts already issued to one payer and
// replaces them by one new invoice. The search panel finds the department's
// open receipts; a receipt shown can be added to the exchange list, whose
// lines merge into the new invoice; 换票确定 cancels each marked tax invoice
// by a red invoice, issues or records the new invoice and stamps the
// replaced receipts. The tax-control window writes its result into the Tag
// property of Command5.
#pragma once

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
#include <map>
#include <vector>

#include "invoicing/exchange.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/tick_pictures.h"

inline const QString k内部凭证换票窗口 = QStringLiteral("frm内部凭证换税控发票处理");

class frm百旺增值税发票打印;

class frm内部凭证换税控发票处理 : public ChildWindow {
 public:
  frm内部凭证换税控发票处理();

  void Form_Load() override;
  void 部门管理处列表刷新();
  void Check1_Click();
  void Combo6_Click();
  void Combo2_Click();
  void Combo3_Click();
  void Command12_Click();  // 票据检索
  void Command1_Click();   // 检索
  void Command10_Click();  // customer picker
  void Combo5_Click();
  void TreeView2_NodeClick(QTreeWidgetItem* node);
  void Command14_Click();
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void Command3_Click();  // 添加至换票列表中
  void Command2_Click();  // 移除票据
  void Command4_Click();  // 移除全部票据
  void Command5_Click();  // 换票确定
  void MSFlexGrid2_Click();
  void List1_Click();
  void List2_Click();
  void List3_Click();
  void Label2_Click();
  void 清空新票据信息();
  void 清空原票据信息();
  // The panels' sizes follow the window's: the lower panel at its foot, the
  // upper one above it, and within them the lists and the settings area.
  void Picture1_Resize();
  void Picture3_Resize();
  void Picture4_Resize();
  void Picture5_Resize();

  // The panels and the decoration that follows them.
  QWidget *Picture1 = nullptr, *Picture3 = nullptr, *Picture4 = nullptr, *Picture5 = nullptr, *Picture7 = nullptr;
  QFrame *Shape1_0 = nullptr, *Shape1_1 = nullptr, *Shape3 = nullptr;

  // Search panel
  QFrame* Picture2 = nullptr;
  勾选图片 负票图片;  // Image1, Image2 in Picture2: the 负票红冲 pictures of MSFlexGrid2 (hidden)
  QComboBox* Combo1 = nullptr;
  QDateEdit *DTPicker1 = nullptr, *DTPicker2 = nullptr;
  std::array<QRadioButton*, 4> Option1{};
  std::array<QLineEdit*, 4> Text1{};
  std::array<QString, 4> Text1_Tag;
  QComboBox* Combo4 = nullptr;
  QPushButton *Command10 = nullptr, *Command1 = nullptr, *Command11 = nullptr;
  QPushButton* Image3 = nullptr;  // the search panel's close mark
  // Customer picker
  QFrame* Picture6 = nullptr;
  QComboBox* Combo5 = nullptr;
  QTreeWidget* TreeView2 = nullptr;
  QLabel* Label1_35 = nullptr;
  QString Label1_35_Tag;
  QPushButton *Command14 = nullptr, *Command13 = nullptr;
  QPushButton* Image4 = nullptr;  // the picker's close mark
  // Found receipts and the one on display
  QPushButton *Command12 = nullptr, *Command6 = nullptr;
  QLabel* Label2 = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  std::array<QLineEdit*, 11> Text2{};
  QString Text2_0_Tag;  // the type flag of the receipt on display
  FlexGrid* MSFlexGrid1 = nullptr;
  QPushButton *Command3 = nullptr, *Command2 = nullptr, *Command4 = nullptr;
  // Exchange list
  QCheckBox* Check3 = nullptr;
  FlexGrid* MSFlexGrid2 = nullptr;
  QLineEdit* Text8 = nullptr;
  QPushButton *Command8 = nullptr, *Command9 = nullptr;
  QListWidget *List2 = nullptr, *List3 = nullptr;
  // New invoice
  std::array<QLineEdit*, 8> Text7{};
  FlexGrid* MSFlexGrid3 = nullptr;
  QComboBox *Combo6 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
  QLineEdit* Text3 = nullptr;
  QString Text3_Tag;
  QPushButton* Command7 = nullptr;
  QListWidget* List1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QDateEdit* DTPicker3 = nullptr;
  QPushButton* Command5 = nullptr;

  // Window values
  std::vector<QString> 类型代号表, 类型名称表;
  QString 楼域范围列表;
  std::vector<exchange::收费项目税控信息> 收费项目税控数组 = std::vector<exchange::收费项目税控信息>(1);
  QString 原票据收款方式;
  // The receipts found, by the key of their node.
  std::map<QString, exchange::票据键> 票据节点;
  // Red invoices issued whose recording failed: recorded first by the next
  // 换票确定 instead of being issued again.
  std::vector<exchange::负票记录> 待记录负票;
  // The new invoice's lines as merged (the grid shows them).
  std::vector<exchange::新票行> 新票明细;
  // Where ZPDYPJLX.INI is read from (the program's folder).
  QString 默认类型文件;
  // Shows the tax-control window modally; tests replace it.
  std::function<void(frm百旺增值税发票打印*)> 显示税控窗口;
  // Shows the custom receipt printer modally; tests replace it.
  std::function<void(ChildWindow*)> 显示票据打印窗口;
  // The receipt of a row of the exchange list, as the search found it.
  exchange::票据键 列表键(int row) const;
  // Takes a number of the row's red-invoice book (column 8) for the row's
  // replaced invoice and records it cancelled with the invoice's lines
  // (exchange::获取负票编号, the amount from column 5, the payer from
  // Text7(0), the date from DTPicker3); the number replaces the row's mark
  // in column 7, so the confirmation issues no red invoice for the row.
  void 获取负票编号(int row);

  // The tax settings of a charge item: its rate as a fraction (0.06 for
  // 6 %), or 0 when the item is not listed; a listed item's texts go into the
  // current-item values, which keep the last listed item's otherwise.
  Money 查找当前税率(const QString& DH);
  Money 当前项目税率;
  QString 当前应税科目, 当前SKDH, 当前SKXM, 当前对应科目;
  // The amount-based tax of row `row` of MSFlexGrid3 at the current rate:
  // the rate, the tax held in the amount and the current tax-control codes.
  void 增值税计算(int& row);
  // Sets the columns of each grid that has stored design widths in
  // proportion to them, over the grid's width.
  void 自适应宽度();
  std::map<FlexGrid*, std::vector<int>> 设计列宽;  // twips per column
  // Lists only the buildings of the office chosen in Combo5 in TreeView2
  // (once per office), without their contracts.
  void 业户列表();
  QString TreeView2_Tag;  // the Combo5 index whose buildings are listed
  QString Command14_Tag;  // the customer code of the contract chosen in the picker

 private:
  void buildUi();
  // Lays the panels out over the window's inner area.
  void 布置();
  void 显示新票明细();
  // Shows a search panel at its own size at `at` (kept inside the window).
  void 弹出面板(QWidget* panel, const QPoint& at);
  bool 并入票据明细(const QString& 票据编号, const QString& 入库单编号);
  void 重新并入();
  bool 已标记(int row) const;
  void 设置标记(int row, bool marked);
  void 隐藏编辑框();
  exchange::开票人信息 开票人() const;
  // The tax-control window filled with the common inputs, or nullptr.
  frm百旺增值税发票打印* 税控窗口();
  QString 显示并取结果(frm百旺增值税发票打印* w);
  // Red invoices of the marked rows; false when the exchange stops.
  bool 负票处理(bool 不打印);
  // The next number of the book key, filed at once; Text3 shows it and its
  // key is Text3's. False, after its message, when it could not be filed.
  bool 无管理收据编号获取(const QString& 入库单编号);
  void 待记录负票提示();
  int 编辑列_ = 0;
};
