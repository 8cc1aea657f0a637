// 收款凭证打印 (frm收款凭证打印New): the income or transfer voucher handed over
// by the income-voucher window as 核算凭证 sheets of thirty lines a page,
// previewed page by page and printed on the printer or into a PDF file. The
// caller sets the voucher's ID in Tag and the printed header texts in the
// hidden labels, then shows the window; every activation reads them again.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <array>
#include <functional>
#include <vector>

#include "toolkit/print/painter_canvas.h"
#include "toolkit/ui/child_window.h"
#include "vouchers/voucher_preview.h"
#include "vouchers/voucher_print_sheet.h"

class frm收款凭证打印New : public ChildWindow {
 public:
  frm收款凭证打印New();
  void Form_Load() override;
  // Reloads the voucher named by Tag and shows its first page.
  void Form_Activate();
  void Command1_Click();           // 打印
  void Command2_Click();           // 打印设置
  void Command4_Click(int index);  // <, >, |<, >|
  void ShowCertificate(int PageNo);
  // Draws page PageNo on the printer and starts a new printer page.
  void PrintCertificate(Canvas& printer, int PageNo);

  QScrollArea* Picture3;
  vouchers::凭证预览页* Picture1;
  QFrame* Picture2;
  std::array<QPushButton*, 4> Command4{};
  QLabel* Label1;
  QPushButton *Command2, *Command1, *Command3;
  // Hand-over carriers (hidden); the tag of Label6(1) is Label6_1_Tag.
  std::array<QLabel*, 6> Label5{};
  QLabel* Label4;
  std::array<QLabel*, 2> Label6{};
  QString Label6_1_Tag;

  const std::vector<vouchers::凭证打印行>& 凭证行数组() const { return lines_; }
  int 每页行数 = 30;
  int 总页数 = 0;
  int 当前页 = 0;
  vouchers::凭证交接 交接() const;

  // Where a print job goes: the printer after its dialog (which also offers
  // a PDF file). Returns true when the whole job was handed over; a failure
  // has been reported. Tests replace it.
  std::function<bool(const DrawFunction&)> 打印输出;

  void LayoutPage();
  // 取消 at the right end of the bottom bar, mirroring 打印设置's place.
  void 放置取消();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::vector<vouchers::凭证打印行> lines_;
  QWidget* 页面区_ = nullptr;  // the page and the room below it
  QSpacerItem* 取消位_ = nullptr;  // the room 取消 takes at the right
  bool hooked_ = false;
  bool activating_ = false;
};
