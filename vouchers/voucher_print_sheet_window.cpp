/*
 * Shows a voucher as seven-line sheets, leafs through them and prints them all in one job. The
 * hidden grid is the store between reading and drawing: Form_Activate writes sheet k into row k, 张
 * reads it back, and preview and printer both draw from that. The header texts come from hidden
 * labels at each drawing. The current sheet and the sheet count are kept in the "Tag" properties
 * of Command4[0] and Label1, which have to be set before the buttons are used.
 */
#include "vouchers/voucher_print_sheet_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "common/print_output.h"
#include "common/session.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

using namespace vouchers;

frm收款凭证打印::frm收款凭证打印() : ChildWindow("frm收款凭证打印") {
  setCaption("收款凭证打印");
  auto* v = new QVBoxLayout(body());
  // The preview at left 210 and top 240 twips, as designed.
  v->setContentsMargins(210 / 15, 240 / 15, 210 / 15, v->contentsMargins().bottom());
  Picture1 = new 凭证预览页(body());
  Picture1->setObjectName("Picture1");
  // The frame is 190 mm wide, so a page of 191 mm keeps its right-hand rule in view.
  Picture1->设大小(191, 119);
  Picture1->单页高 = 119;
  v->addWidget(Picture1, 0, Qt::AlignLeft | Qt::AlignTop);
  MSFlexGrid2 = named<FlexGrid>(body(), "MSFlexGrid2");
  // One column for the sheet number and five groups of seven, one group for each field of a line.
  MSFlexGrid2->setCols(36);
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->hide();
  auto* bar = new QHBoxLayout;
  const QStringList captions{"<", ">", "|<", ">|"};
  for (int i = 0; i < 4; ++i) Command4[size_t(i)] = named<QPushButton>(body(), QString("Command4(%1)").arg(i), captions[i]);
  // The bar shows first, previous, next and last in that order, while the indices stay those
  // Command4_Click decides by.
  for (int i : {2, 0, 1, 3}) bar->addWidget(Command4[size_t(i)]);
  Label1 = named<QLabel>(body(), "Label1", "Label1");
  Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance("第 999 张 共 999 张") + 4);  // room for the page texts
  bar->addWidget(Label1);
  Command2 = named<QPushButton>(body(), "Command2", "打印设置");
  Command1 = named<QPushButton>(body(), "Command1", "打印");
  Command3 = named<QPushButton>(body(), "Command3", "取消");
  for (QPushButton* b : {Command2, Command1, Command3}) bar->addWidget(b);
  // The window has no resize handling: a larger window leaves every control
  // where it was, the room it gains stays empty at the right and the foot.
  bar->addStretch(1);
  v->addLayout(bar);
  v->addStretch(1);
  // These labels are in no layout and stay hidden; they only carry the header texts that 交接
  // collects.
  for (int i = 0; i < 6; ++i) Label5[size_t(i)] = named<QLabel>(body(), QString("Label5(%1)").arg(i));
  Label4 = named<QLabel>(body(), "Label4");
  for (int i = 0; i < 2; ++i) Label6[size_t(i)] = named<QLabel>(body(), QString("Label6(%1)").arg(i));
  for (QLabel* l : Label5) l->hide();
  Label4->hide();
  for (QLabel* l : Label6) l->hide();

  for (int i = 0; i < 4; ++i) on(Command4[size_t(i)], &QPushButton::clicked, this, [this, i](bool) { Command4_Click(i); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  // The print job is held in a member, so the drawing can be sent elsewhere without a change to
  // Command1_Click.
  打印输出 = [this](const DrawFunction& draw) {
    return print_output::run(PrintTarget::ask(this, windowTitle()), [](Canvas&) { return true; }, draw);
  };
}

void frm收款凭证打印::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // The build is queued so that it runs once the show event is finished.
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm收款凭证打印::changeEvent(QEvent* e) {
  ChildWindow::changeEvent(e);
  if (isFormActivation(e))
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

vouchers::凭证交接 frm收款凭证打印::交接() const {
  凭证交接 h;
  h.凭证编号 = Label5[0]->text();
  h.凭证日期 = Label5[1]->text();
  h.核算单位 = Label5[2]->text();
  h.收款方式 = Label5[3]->text();
  h.交单日期 = Label5[4]->text();
  h.附件张数 = Label5[5]->text();
  h.制单人 = Label4->text();
  // The indices run crosswise: Label6(1) holds the debit total and Label6(0) the credit total.
  h.借方总计 = Label6[1]->text();
  h.贷方总计 = Label6[0]->text();
  h.转帐标记 = Label6_1_Tag;
  return h;
}

void frm收款凭证打印::Form_Activate() {
  // Calls that arrive during a build are dropped. Any other activation reads the voucher again and
  // goes back to sheet 1.
  if (activating_) return;
  activating_ = true;
  runGuarded(windowName(), [this] {
    const std::vector<七行张> sheets = 分七行张(读取凭证打印行(数据库连接, Tag), Label5[0]->text());
    // Going down to the heading row first drops the rows of the voucher shown before, so none of
    // its texts stay in the new ones.
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setRows(int(sheets.size()) + 1);
    for (int k = 1; k <= int(sheets.size()); ++k) {
      const 七行张& z = sheets[size_t(k - 1)];
      MSFlexGrid2->setTextMatrix(k, 0, z.张号);
      for (int p = 1; p <= 7; ++p) {
        const auto& r = z.行[size_t(p - 1)];
        // Place 3 of a sheet goes to columns 3, 10, 17, 24 and 31, with credit before debit. 张
        // reads by the same offsets, so both must be changed together.
        MSFlexGrid2->setTextMatrix(k, p, r.摘要);
        MSFlexGrid2->setTextMatrix(k, p + 7, r.科目代号);
        MSFlexGrid2->setTextMatrix(k, p + 14, r.科目名称);
        MSFlexGrid2->setTextMatrix(k, p + 21, r.贷方);
        MSFlexGrid2->setTextMatrix(k, p + 28, r.借方);
      }
    }
    const int n = int(sheets.size());
    Label1->setText(QString("第 1 张 共 %1张").arg(n));
    // There is at least one sheet, even for a voucher without lines, and leafing makes sense only
    // from two on.
    for (QPushButton* b : Command4) b->setEnabled(n >= 2);
    Command4[0]->setProperty("Tag", QStringLiteral("1"));
    Label1->setProperty("Tag", QString::number(n));
    ShowCertificate(1);
  });
  activating_ = false;
}

vouchers::七行张 frm收款凭证打印::张(int k) const {
  七行张 z;
  z.行.resize(7);
  // Row 0 is the heading, so valid sheets start at 1. Any other number outside the grid gives
  // seven empty places, which draw as a blank frame.
  if (k < 1 || k >= MSFlexGrid2->Rows()) return z;
  z.张号 = MSFlexGrid2->TextMatrix(k, 0);
  for (int p = 1; p <= 7; ++p) {
    auto& r = z.行[size_t(p - 1)];
    r.摘要 = MSFlexGrid2->TextMatrix(k, p);
    r.科目代号 = MSFlexGrid2->TextMatrix(k, p + 7);
    r.科目名称 = MSFlexGrid2->TextMatrix(k, p + 14);
    r.贷方 = MSFlexGrid2->TextMatrix(k, p + 21);
    r.借方 = MSFlexGrid2->TextMatrix(k, p + 28);
  }
  return z;
}

void frm收款凭证打印::ShowCertificate(int sheet) {
  Picture1->Cls();
  画七行收款凭证(Picture1->画布(), 交接(), 张(sheet), true);
  Picture1->update();
}

void frm收款凭证打印::Command4_Click(int index) {
  int current = 当前张();
  const int n = 张数();
  // Previous stops at 1 and next at n; at either end the same sheet is simply drawn again.
  switch (index) {
    case 0: if (current > 1) --current; break;
    case 1: if (n > current) ++current; break;
    case 2: current = 1; break;
    case 3: current = n; break;
    default: return;
  }
  Command4[0]->setProperty("Tag", QString::number(current));
  Label1->setText(QString("第 %1 张 共 %2 张").arg(current).arg(n));
  ShowCertificate(current);
}

void frm收款凭证打印::PrintCertificate(Canvas& printer, int sheet) {
  // Paper takes the same grid row as the preview, so what is printed is what was read at the last
  // activation.
  画七行收款凭证(printer, 交接(), 张(sheet), false);
  printer.NewPage();
}

void frm收款凭证打印::Command1_Click() {
  const int n = 张数();
  // The count is taken before the print dialog opens and fixes how many sheets the job draws,
  // whichever one is on screen.
  if (n < 1) return;
  打印输出([this, n](Canvas& c) {
    for (int k = 1; k <= n; ++k) {
      // A sheet that fails is given up with its error; its page is ended all
      // the same, so the next sheet starts on a page of its own.
      try {
        PrintCertificate(c, k);
      } catch (const std::exception& e) {
        // The exception has skipped the NewPage at the end of PrintCertificate, so the page is
        // ended here and the loop goes on with sheet k + 1.
        MsgBox(QString::fromUtf8(e.what()));
        c.NewPage();
      }
    }
  });
}

void frm收款凭证打印::Command2_Click() {
  try {
    // The dialog works on the printer object itself, not on a copy of its settings.
    QPageSetupDialog dialog(&print_output::currentPrinter(), this);
    print_output::runDialog(dialog);
  } catch (...) {
    // A failed or cancelled setup leaves the printer as it was.
  }
}
