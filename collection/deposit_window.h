// frm押金处理 (收费管理 → 押金处理): a commercial office's lease contracts in
// a tree by building; a chosen contract shows its data and its open deposits
// together with those of the contracts it renewed.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "collection/deposit_receipt_books.h"
#include "collection/deposit.h"
#include "collection/deposit_claims.h"
#include "collection/deposit_collection.h"
#include "collection/deposit_receipt_lines.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/tick_pictures.h"

class frm押金处理 : public ChildWindow {
 public:
  frm押金处理();
  void Form_Load() override;

  void Combo3_Click();
  void TreeView4_NodeClick(QTreeWidgetItem* node);
  void 显示节点(QTreeWidgetItem* node);
  void Command21_Click();  // 查询 / 下一个
  void Command27_Click();  // 定位 / 下一个
  void Text4_Click();
  void Command17_Click();  // 票据信息 / 关闭票据信息
  void AddOldContract(const QString& 合同编号);
  void 读取票据类型();
  void Check6_Click();  // 无需打印票据
  void 读取票据簿();
  void Combo5_Click();
  void 读取空白票据();
  // What the selected receipt-type entry asks of a book; nullopt for
  // "不记录票据信息" (no receipt is recorded, so no book is offered).
  std::optional<collection::票据簿条件> 选定票据条件() const;

  // Collection: ticks build the receipt lines; 收款确定 records the rows with
  // their receipt (无需打印票据 and a book and number) or without one
  // ("不记录票据信息").
  void MSFlexGrid1_Click();
  void MSFlexGrid5_Click();
  void 勾选应收(FlexGrid* g);
  bool 生成票据明细(FlexGrid* g, int row, bool add);
  bool 生成转换票据明细(int row, bool add) { return 生成票据明细(MSFlexGrid5, row, add); }
  void Command1_Click();   // 收款确定
  void 收款确定();
  bool 已勾选(int row) const { return 已勾选(MSFlexGrid1, row); }
  bool 已勾选(const FlexGrid* g, int row) const;
  bool 选定税控票据() const;
  bool 选定不记录票据() const;
  void 显示票据明细();
  void 清除勾选行(FlexGrid* g);
  // The checks before ticked receivables are collected or converted: the
  // month of the collection date is open, a payment method is chosen, and a
  // receipt is chosen when it is recorded without printing. Shows the first
  // refusal and returns false.
  bool 收款条件检查();
  std::vector<qint64> 勾选应收ID(const FlexGrid* g) const;
  // The collection as the boxes and lines stand, for the rows given.
  collection::押金收款 收款内容(const std::vector<qint64>& ids) const;
  std::vector<collection::押金开票行> 票据行;
  // After a collection or conversion the window is ready for the next one:
  // the collected rows leave their grid, lines and totals are reset, and
  // (unless told otherwise) the status text is cleared.
  void 收款完成复位(FlexGrid* g, bool 清除状态 = true);
  void 标记已退行();

  // 票据打印: a receipt in a custom format is printed by the receipt printer,
  // which records it; the ticked rows (and, for a conversion, the refund)
  // are recorded on it only after the print came back. Nothing is written
  // before.
  void Command16_Click();
  // A database error of a collection, a conversion or their print: its
  // number, a blank and its description, titled with the program's name.
  static void 收款错误框(int number, const QString& text);
  void 报告收款错误();
  bool 选定自定义格式() const;
  void 打印并记录(bool 转换);
  bool 待打印转换 = false;  // the print waiting on 票据打印 is a conversion's
  // The rows of a conversion written at once without a receipt, waiting for
  // one to be printed: 票据打印 then only records the printed number on them.
  std::vector<qint64> 已收待打印;
  // Collected or converted rows written without a receipt wait for one to
  // be printed; the question offers the print at once.
  void 等待补打(const std::vector<qint64>& ids, bool 转换);
  void 补打票据();
  // Shows the receipt printer for the window's lines; "book,number" of the
  // receipt it printed and recorded, empty when nothing was printed.
  QStringList 显示打印机();
  // Any other receipt type: the invoice sheet, shown empty; it records nothing.
  void 显示发票单();
  // Shows `refused` when it is not empty; otherwise prints and puts the
  // printed book and number into s. False when nothing was printed.
  bool 打印票据(collection::押金收款& s, const QString& refused);
  // After the print: the ticked rows (and, for a conversion, its claim) are
  // recorded on the printed receipt in one transaction; the grid loses them
  // and the receipt panel is cleared. A failure names the printed receipt.
  void 票据最终处理(collection::押金收款& s, const collection::押金报销& refund, bool 转换);
  QPushButton* Command16;
  // Shows the receipt printer or the invoice sheet (modal); tests answer in
  // its place.
  std::function<void(ChildWindow*)> 显示票据打印窗口;

  // 收款情况查询: the contract's deposits with their collection state.
  void Command20_Click();
  void Command19_Click();
  QPushButton* Command20;
  QGroupBox* Frame8;
  FlexGrid* MSFlexGrid3;
  std::map<int, QRadioButton*> Option3;
  std::map<int, QLabel*> Label1;
  QPushButton* Command19;

  // Refund: the paid deposits, ticked ones refunded as one approved claim.
  void Command2_Click();  // 退款处理
  void MSFlexGrid4_Click();
  void Command4_Click();  // 退款确定
  void Command3_Click();  // 关闭
  bool 退款勾选(int row) const;
  std::vector<collection::已收押金> 勾选已收押金() const;
  // The claim for the ticked paid deposits: the user's department, post and
  // name, the window's date and the time now.
  collection::押金报销 退款内容() const;
  std::vector<collection::押金科目汇总信息> 押金科目汇总;
  QPushButton* Command2;
  QGroupBox* Frame1;
  FlexGrid* MSFlexGrid4;
  QLineEdit* Text3;
  QLabel* Label合计;
  QPushButton* Command4;
  QPushButton* Command3;

  // Conversion: ticked paid deposits pay the contract's open receivables of
  // the same total.
  void Command5_Click();  // 押金转换 / 取消转换
  void Command7_Click();  // 转换确定
  void 转换确定();
  bool 转换模式() const { return Command5->text() == "取消转换"; }
  QPushButton* Command5;
  QWidget* Picture1;
  FlexGrid* MSFlexGrid5;
  QPushButton* Command7;
  QLabel* Label请选择;

  // The tree's nodes in tree order (depth first), as the search walks them.
  std::vector<QTreeWidgetItem*> 树节点() const;
  static QString 节点键(const QTreeWidgetItem* node);

  QString 管理处部门代号;
  QString 楼域范围列表;
  int 查询位置 = 0;
  QStringList 原合同列表;

  // The layout: the tree and its search bar take the width the right column
  // leaves, the frames of the column follow the window's height.
  void Form_Resize();
  QLabel* Label6_0;
  QLineEdit* Text4;
  QPushButton* Command27;
  QComboBox* Combo3;
  QTreeWidget* TreeView4;
  QWidget* Picture4;
  QComboBox* Combo9;
  QLabel* Label定位;
  QLabel* Label值;
  QLineEdit* Text13;
  QPushButton* Command21;
  QGroupBox* Frame10;
  std::map<int, QLineEdit*> Text2;
  QGroupBox* Frame3;
  FlexGrid* MSFlexGrid1;
  勾选图片 勾选;  // Image1, Image2: the tick pictures of the window's grids (hidden)
  QGroupBox* Frame5;
  FlexGrid* MSFlexGrid2;
  QComboBox* Combo7;
  QComboBox* Combo6;
  std::map<int, QLineEdit*> Text1;
  QGroupBox* Frame4;
  QComboBox* Combo1;
  QDateEdit* DTPicker1;
  QComboBox* Combo2;
  QComboBox* Combo5;
  QComboBox* Combo8;
  QLabel* Label票据簿;
  QLabel* Label票据;
  QCheckBox* Check6;
  QPushButton* Command17;
  QPushButton* Command18;
  QPushButton* Command1;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void 按设计摆放();
  void 建立收款情况面板();
  void 建立退款面板();
  void 建立转换面板();
  // The conversion's arrangement of the refund panel (see Command5_Click).
  void 转换面板布置(int gridMargin);
  void 填充应收表(FlexGrid* g, const std::vector<collection::未收押金>& rows);
  void 读取商用管理处();
  void 填充授权管理处();
  void 报告读取错误();
  void 读取收款方式();
  void 读取部门人员();
  void 填充合同树(const QString& office);
  void 重置面板();
};
