#include "renovation/refund_voucher_window.h"

#include "common/print_output.h"
#include "renovation/refund_voucher.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"

using namespace renovation;

frm装修退款凭证::frm装修退款凭证() : ChildWindow("frm装修退款凭证") {
  setCaption("装修退款凭证");
  QWidget* b = body();
  auto* page = twips::place(new 划线页(b, 退款凭证线表), "Picture1", twips::rect(120, 120, k退款凭证宽, k退款凭证高));
  for (std::size_t i = 0; i < 退款凭证格表.size(); ++i) {
    const 退款凭证格& g = 退款凭证格表[i];
    QLabel* l = twips::place(new QLabel(g.文字, page), QString("Label1(%1)").arg(i),
                             twips::rect(g.left, g.top, g.width, g.height));
    QFont f = l->font();
    f.setPointSizeF(g.字号);
    f.setBold(g.粗体);
    l->setFont(f);
    Label1[i] = l;
  }
  Label1[0]->setAlignment(Qt::AlignCenter);
  Label1[6]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Command1 = twips::place(new QPushButton("打印", b), "Command1", twips::rect(6720, 4440, 1200, 420));
  Command2 = twips::place(new QPushButton("关闭", b), "Command2", twips::rect(8040, 4440, 1200, 420));
  b->setMinimumSize(twips::px(k退款凭证宽 + 240), twips::px(4980));
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
}

std::array<QString, 12> frm装修退款凭证::凭证文字() const {
  std::array<QString, 12> out;
  for (std::size_t i = 0; i < Label1.size(); ++i) out[i] = Label1[i]->text();
  return out;
}

void frm装修退款凭证::Command1_Click() {
  const std::array<QString, 12> texts = 凭证文字();
  // A cancelled choice prints nothing; a failing printer is reported.
  print_output::run(
      PrintTarget::ask(this, windowTitle()), [](Canvas&) { return true; }, [&](Canvas& c) { 绘制退款凭证(c, texts); });
}

void frm装修退款凭证::Command2_Click() { closeWindow(); }
