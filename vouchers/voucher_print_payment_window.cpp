#include "vouchers/voucher_print_payment_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

#include "common/print_output.h"
#include "common/session.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

using namespace vouchers;

namespace {
const QString k未找到 = QStringLiteral("没有找到要打印的报销单或其核算单位！");

// The window's own report of a failure: the error's description with an OK
// button; the window stays open.
void 报告错误(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    MsgBox(currentExceptionText(), vbOKOnly);
  }
}
}  // namespace

frm财务凭证打印::frm财务凭证打印() : ChildWindow("frm财务凭证打印") {
  setCaption("财务凭证打印");
  auto* v = new QVBoxLayout(body());
  预览区 = new QScrollArea(body());
  预览区->setBackgroundRole(QPalette::Dark);
  预览区->setAlignment(Qt::AlignCenter);
  Picture1 = new 凭证预览页;
  Picture1->setObjectName("Picture1");
  Picture1->设大小(191, 119);
  Picture1->单页高 = 119;
  预览区->setWidget(Picture1);
  预览区->setMinimumSize(Picture1->width() + 24, Picture1->height() + 8);
  v->addWidget(预览区, 1);
  auto* bar = new QHBoxLayout;
  const QStringList captions{"<", ">", "|<", ">|"};
  for (int i = 0; i < 4; ++i) Command4[size_t(i)] = named<QPushButton>(body(), QString("Command4(%1)").arg(i), captions[i]);
  for (int i : {2, 0, 1, 3}) bar->addWidget(Command4[size_t(i)]);
  Label1 = named<QLabel>(body(), "Label1");
  bar->addWidget(Label1);
  bar->addStretch(1);
  Command2 = named<QPushButton>(body(), "Command2", "打印设置");
  Command1 = named<QPushButton>(body(), "Command1", "打印");
  Command3 = named<QPushButton>(body(), "Command3", "取消");
  for (QPushButton* b : {Command2, Command1, Command3}) bar->addWidget(b);
  v->addLayout(bar);

  for (int i = 0; i < 4; ++i)
    on(Command4[size_t(i)], &QPushButton::clicked, this, [this, i](bool) { 报告错误([&] { Command4_Click(i); }); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { 报告错误([&] { Command1_Click(); }); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });

  打印输出 = [this](const DrawFunction& draw) {
    return print_output::run(PrintTarget::ask(this, windowTitle()), [](Canvas&) { return true; }, draw);
  };
}

void frm财务凭证打印::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm财务凭证打印::changeEvent(QEvent* e) {
  ChildWindow::changeEvent(e);
  if (isFormActivation(e))
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm财务凭证打印::Form_Activate() {
  if (activating_) return;
  activating_ = true;
  报告错误([this] {
    claims_.clear();
    pages_.clear();
    当前页 = 页数 = 0;
    Picture1->Cls();
    if (Tag == "报销支付确认") {
      // The payment confirmation list's ticked claims of one kind of payment.
      const QString kind = Command1->property("Tag").toString();
      if (kind != "现金" && kind != "网上银行") return;
      for (qint64 id : 报销单ID数组)
        if (std::optional<付款凭证> v = 读取付款凭证(数据库连接, id)) claims_.push_back(*v);
      if (claims_.empty()) return;
      for (int c = 0; c < int(claims_.size()); ++c)
        for (int s = 0; s < claims_[size_t(c)].张数(); ++s) pages_.emplace_back(c, s);
      页数 = int(pages_.size());
      当前页 = 1;
      for (QPushButton* b : Command4) b->setEnabled(true);
      Label1->setVisible(true);
      Label1->setText(QString("第 %1 张 共 %2 张").arg(当前页).arg(页数));
      ShowCertificate();
      return;
    }
    if (Tag != "报销单" && Tag != "支付确认清单") return;
    bool ok = false;
    const qint64 id = Command4[1]->property("Tag").toString().trimmed().toLongLong(&ok);
    std::optional<付款凭证> v;
    if (ok) v = 读取付款凭证(数据库连接, id);
    if (!v) {
      // The sheet stops where the claim's values begin, and the failure is
      // the window's own box.
      for (QPushButton* b : Command4) b->setEnabled(false);
      Label1->hide();
      画付款凭证格式(Picture1->画布());
      Picture1->update();
      MsgBox(k未找到, vbOKOnly);
      return;
    }
    claims_.push_back(*v);
    for (int c = 0; c < int(claims_.size()); ++c)
      for (int s = 0; s < claims_[size_t(c)].张数(); ++s) pages_.emplace_back(c, s);
    页数 = int(pages_.size());
    当前页 = 1;
    // A claim of more than seven lines pages through its sheets.
    const bool paged = 页数 > 1;
    for (QPushButton* b : Command4) b->setEnabled(paged);
    Label1->setVisible(paged);
    Label1->setText(QString("第 %1 张 共 %2 张").arg(当前页).arg(页数));
    ShowCertificate();
  });
  activating_ = false;
}

// Every sheet drawn reads its claim again: an approval decided since the
// window opened shows on the next sheet drawn and on the print.
const 付款凭证& frm财务凭证打印::页凭证(int page) {
  const int c = pages_[size_t(page - 1)].first;
  std::optional<付款凭证> v = 读取付款凭证(数据库连接, claims_[size_t(c)].报销单ID);
  if (!v) throw std::runtime_error(k未找到.toStdString());
  claims_[size_t(c)] = std::move(*v);
  return claims_[size_t(c)];
}

void frm财务凭证打印::ShowCertificate() {
  Picture1->Cls();
  if (当前页 < 1 || 当前页 > 页数) return;
  const int s = pages_[size_t(当前页 - 1)].second;
  try {
    画付款凭证(Picture1->画布(), 页凭证(当前页), s);
  } catch (...) {
    // The sheet stops where the claim's values begin.
    画付款凭证格式(Picture1->画布());
    Picture1->update();
    throw;
  }
  Picture1->update();
}

void frm财务凭证打印::Command4_Click(int index) {
  if (页数 < 1) return;
  switch (index) {
    case 0: if (当前页 > 1) --当前页; break;
    case 1: if (页数 > 当前页) ++当前页; break;
    case 2: 当前页 = 1; break;
    case 3: 当前页 = 页数; break;
    default: return;
  }
  Label1->setText(QString("第 %1 张 共 %2 张").arg(当前页).arg(页数));
  ShowCertificate();
}

void frm财务凭证打印::PrintCertificate(Canvas& printer, int page) {
  if (page < 1 || page > int(pages_.size())) return;
  const int s = pages_[size_t(page - 1)].second;
  画付款凭证(printer, 页凭证(page), s);
  printer.NewPage();
}

void frm财务凭证打印::Command1_Click() {
  if (claims_.empty()) return;
  const std::vector<付款凭证> claims = claims_;
  const bool printed = 打印输出([this](Canvas& c) {
    for (int p = 1; p <= 页数; ++p) PrintCertificate(c, p);
  });
  // A job given up or failed (the print run shows its failure) stamps nothing.
  if (!printed) return;
  std::vector<qint64> ids;
  for (const 付款凭证& v : claims) ids.push_back(v.报销单ID);
  记录凭证打印日期(数据库连接, ids, 打印日期.isValid() ? 打印日期 : Clock::today());
}

void frm财务凭证打印::Command2_Click() {
  try {
    QPageSetupDialog dialog(&print_output::currentPrinter(), this);
    print_output::runDialog(dialog);
  } catch (...) {
    // A failed or cancelled setup leaves the printer as it was.
  }
}
