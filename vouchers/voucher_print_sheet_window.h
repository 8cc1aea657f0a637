// 收款凭证打印 (frm收款凭证打印): the older print window of the income and
// transfer vouchers, on sheets (张) of seven lines, each with its own total
// and its own number: the voucher number up to its first "-" and the sheet
// number. It answers the same hand-over as frm收款凭证打印New; no menu or
// window opens it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>

#include "toolkit/print/painter_canvas.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"
#include "vouchers/voucher_preview.h"
#include "vouchers/voucher_print_sheet.h"

class frm收款凭证打印 : public ChildWindow {
 public:
  frm收款凭证打印();
  // Reloads the voucher into the sheet store and shows sheet 1.
  void Form_Activate();
  void Command1_Click();           // 打印
  void Command2_Click();           // 打印设置
  void Command4_Click(int index);  // <, >, |<, >|
  void ShowCertificate(int sheet);
  // Draws sheet `sheet` on the printer and starts a new printer page.
  void PrintCertificate(Canvas& printer, int sheet);

  vouchers::凭证预览页* Picture1;
  FlexGrid* MSFlexGrid2;  // sheet store, hidden: row k is sheet k
  std::array<QPushButton*, 4> Command4{};
  QLabel* Label1;
  QPushButton *Command2, *Command1, *Command3;
  std::array<QLabel*, 6> Label5{};
  QLabel* Label4;
  std::array<QLabel*, 2> Label6{};
  QString Label6_1_Tag;

  int 当前张() const { return Command4[0]->property("Tag").toString().toInt(); }
  int 张数() const { return Label1->property("Tag").toString().toInt(); }
  vouchers::凭证交接 交接() const;
  vouchers::七行张 张(int k) const;

  std::function<bool(const DrawFunction&)> 打印输出;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  bool activating_ = false;
};
