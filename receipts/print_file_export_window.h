// frm打印文件导出 "打印文件导出": receipts prepared for an outside
// receipt-printing program. One receipt typed on the invoice page (single
// mode) or a batch handed over by the caller (batch mode, five grid rows a
// receipt) is written into a copy of the template workbook; after printing,
// the receipt numbers the print went onto are chosen from the department's
// books, spoiled ones voided, and the printed numbers recorded.
//
// Opened by name only. A caller sets PJLX/PJLXMC, Tag ("前台收款" or
// "装修登记"), the mode and, for a batch, 批量票据数组, empties the tag of its
// print button (frm前台收款处理.Command16, frm装修登记.Command9), shows the
// window modally and then reads that tag (empty: cancelled). A batch is
// handed over in the process-wide 批量票据数组.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <functional>
#include <vector>

#include "receipts/print_file_export.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class frm打印文件导出 : public ChildWindow {
 public:
  frm打印文件导出();

  // What the caller sets before showing the window.
  QString PJLX, PJLXMC;
  void 设为批量模式(bool 批量);
  bool 批量模式() const;
  // The result for the caller: "book,number,ID" (single) or "批处理完成"
  // (batch); handed to 回传 with the caller's tag when the work is done. By
  // default 回传 writes it into the tag of the open caller's print button.
  QString 打印结果回传;
  std::function<void(const QString& 调用者, const QString& 结果)> 回传;
  // Opens the print file with its program; replaced by tests.
  std::function<void(const QString& path)> 打开文件;
  // Opens 数据库连接 anew before a single receipt's number is recorded.
  std::function<void()> 重新连接;
  QString 导出文件路径;  // the last print file written

  void Form_Load() override;
  void Form_Activate();  // batch mode: the grid is built from 批量票据数组

  // The settings file in the data folder.
  static QString 设置文件();

  bool 导出文件();
  bool To_Excel();  // the page's receipt into the print file
  bool ToExcel();   // the batch's receipts, as the grid shows them
  void Command8_Click();   // 设置
  void Command6_Click();   // 浏览 (template)
  void Command3_Click();   // 浏览 (folder)
  void Command7_Click();   // 保存
  void Command4_Click();   // 生成导出文件
  void Command5_Click();   // 浏览导出文件
  void Command1_Click();   // 处理结束
  void Combo1_Click();
  void List4_Click();
  void Command12_Click();  // 票据作废
  void Command10_Click();  // 确定
  void Command13_Click();  // 批打印票据完成
  void MSFlexGrid1_Click();
  void 付款方确认();        // Picture9(0)
  void 票据确认();          // Picture9(5)
  void List6_Click();

  receipts::单张票据 页面票据() const;
  // Draw the payer panel onto Picture10, the receipt panel onto Picture12,
  // and give the picture drawn.
  QPixmap PrintTopicture10();
  QPixmap PrintTopicture12();
  void DataToPicture8(int k);
  void DataToPicture11(int k);

  // The invoice page.
  QLabel* 开票日期;
  QLineEdit *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11, *Text13, *Text14;
  std::array<QLineEdit*, 15> Text12{};
  std::array<QRadioButton*, 2> Option1{};
  QToolButton *Picture3, *Picture4, *Picture5;
  QListWidget *List1, *List2, *List3, *List4, *List5, *List6;
  // The button bar.
  QPushButton *Command8, *Command4, *Command5, *Command1, *Command13, *Command9;
  // The settings panel.
  QFrame* Picture2;
  std::array<QLineEdit*, 2> Text1{};
  QPushButton *Command6, *Command3, *Command7, *Command2;
  // The completion panel.
  QFrame* Picture6;
  QComboBox* Combo1;
  QLineEdit *Text16, *Text2;
  QPushButton *Command11, *Command12, *Command10;
  QLabel* 剩余张数;
  // The batch panel with its grid and the two edit panels.
  QFrame* Picture7;
  FlexGrid* MSFlexGrid1;
  QFrame *Picture8, *Picture11;
  std::array<QLineEdit*, 5> Text15{};
  std::array<QLineEdit*, 2> Text17{};
  std::array<QToolButton*, 7> Picture9{};
  QLabel *Picture10, *Picture12;  // the drawing surfaces, hidden

 protected:
  // A click on the window's background closes the page's drop-down lists.
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void 可用票据簿列表();
  // Refills `list` with the chosen book's free numbers; false (the list as
  // it was, the error shown) when they cannot be read.
  bool 空白票据列表(QListWidget* list);
  // Drops `list` `gap` pixels under `under`, or above it when below it the
  // list would pass `limit` (the window's height when 0); hides it when shown.
  void 放下(QListWidget* list, QWidget* under, int limit = 0, int gap = 2);
  void 隐藏面板下拉();
  void 完成(const QString& 结果);
  QString 当前票据簿() const;
  std::vector<receipts::批量明细格> 网格明细() const;  // the grid's sequence numbers and lines
  // Shows why the print file was not written (a fill that failed says
  // nothing); false.
  bool 打印文件未写(const QString& error, receipts::打印文件失败 kind, bool 填写中 = false);

  int 续编起始行 = 0;      // the first receipt the next numbering starts with
  bool 已编号 = false;      // numbers handed to the batch ("pclok")
  bool 批量_ = false;
  int 编辑票据 = -1;        // the receipt an edit panel is open for
  bool 填写空白票据 = false;  // a list of free receipts is being filled
};
