// The voucher window frm收入凭证 (menu 收费管理 → 收入凭证获取): the
// department's vouchers under five filters, the income mode (receipts up to
// a cut-off day, for one payment method or all methods without fee) and the
// transfer mode (a month's advance receipts), the voucher sheet paged seven
// lines a page with its attachment list, hand-in, voiding, printing and the
// two exports. The work itself is in voucher_book.h.
#pragma once

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <optional>
#include <vector>

#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_export.h"

class frm收入凭证 : public ChildWindow {
 public:
  frm收入凭证();
  void Form_Load() override;
  // The window fills the work area whenever it becomes active.
  void showEvent(QShowEvent* e) override;

  void 收费方式刷新();
  void ShouDataToGrid1();
  void ImageCombo1_Click();
  void Option1_Click();
  void Command2_Click();  // 获取数据
  void Command3_Click();  // 确定
  // The builds and saves behind 获取数据 and 确定, in income and transfer mode
  // (the income voucher up to the cut-off day for the chosen method).
  void 收入凭证数据获取();
  void 预收转帐数据获取();
  void 收入凭证确定();
  void 预收转帐确定();
  void Command4_Click();  // 提交审核
  void Command5_Click();  // 作废
  void Command6_Click();  // 凭证打印
  void Command8_Click();  // 附件打印
  void Command9_Click();  // 导出附件
  void Command12_Click();  // 导出凭证
  void Command1_Click(int index);  // first, previous, next, last page
  void MSFlexGrid1_Click();
  void Command10_Click(int index);  // opens or closes the calendar under Text11(index)
  void MonthView1_DateClick(const QDate& day);

  // The owner-based transfer voucher, offered by no control.
  void 转帐凭证数据获取();
  void 转帐凭证确定();

  std::array<QRadioButton*, 5> Option4{};
  std::array<QLineEdit*, 2> Text11{};
  std::array<QToolButton*, 2> Command10{};
  QCalendarWidget* MonthView1;
  int MonthView1_Tag = 0;  // the date box the calendar serves
  QPushButton* Command7;
  FlexGrid* MSFlexGrid1;
  std::array<QRadioButton*, 2> Option1{};
  QComboBox* ImageCombo1;
  QDateEdit* DTPicker1;
  QLabel* Label1_7;
  QLineEdit* Text6;
  QFrame* Picture2;
  QDateEdit* DTPicker2;
  QPushButton *Command2, *Command3, *Command4, *Command5, *Command6, *Command8, *Command9, *Command11, *Command12;
  std::array<QPushButton*, 4> Command1{};
  std::array<QLineEdit*, 7> Text1{}, Text2{}, Text3{};
  std::array<QLineEdit*, 8> Text4{}, Text5{};
  QLabel* Label3;
  std::array<QLabel*, 6> Label5{};
  QLabel* Label4;
  std::array<QLabel*, 2> Label6{};
  FlexGrid* MSFlexGrid3;
  // The sheet's page buffer, never shown: a row per page (row 0 the
  // heading), cell 0 the voucher number, cells 1-7 the summaries, 8-14 the
  // account codes, 15-21 the account names, 22-28 the credit and 29-35 the
  // debit amounts of the page's seven lines.
  FlexGrid* MSFlexGrid2;
  QWidget* Picture1;  // the sheet panel
  QFrame* Frame1;
  QProgressBar* ProgressBar1;

  // What the sheet shows: the pages and the attachment rows.
  const std::vector<vouchers::凭证页>& 页() const { return pages_; }
  const std::vector<vouchers::附件行>& 附件() const { return attachments_; }
  int 当前页() const { return page_; }

 private:
  void buildLayout();
  void 显示页(int page, bool otherSideZero = false);
  void 显示新凭证();  // a build's pages, totals and list on the sheet
  void 加载凭证(int row);  // the stored voucher of list row `row` onto the sheet
  void 显示附件(const std::vector<vouchers::附件行>& rows, int count);
  void 保存凭证();  // the save behind 确定, without its export button
  void 重置附件表();  // the attachment grid's headings and widths as it was laid out
  void 写页缓冲();  // the pages on the sheet into the page buffer, cell 0 the number shown
  void 清空草稿();  // a setting changed: the build no longer belongs to it
  void 列表行(const vouchers::凭证状态行& r);
  int 当前列表行() const;
  QString 导出路径(const QString& 默认名);
  // The check of an internally exchanged receipt against the cut-off day
  // DTPicker1 shows; no command runs it yet.
  bool 内换票据检查(const QString& 票据编号) const;

  std::vector<vouchers::收款方式项> methods_;
  // The rate of each method, indexed like the list's entries from 1 (element
  // 0 is never filled); a method without a fee keeps its rate too.
  std::vector<Money> 收费方式费率;
  std::optional<vouchers::收入凭证草稿> income_;
  std::optional<vouchers::转帐凭证草稿> transfer_;
  bool ownerTransfer_ = false;
  std::vector<vouchers::凭证页> pages_;
  std::vector<vouchers::附件行> attachments_;
  int page_ = 0;
  QString number_;  // the voucher number shown, empty while unsaved
  bool transferShown_ = false;
  bool storedShown_ = false;  // the sheet shows a stored voucher, not a build
};
