// The refund voucher panel of the registration window: a stored fee line is
// refunded as an approved claim with its payment voucher, or its stored
// voucher is shown.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/session.h"
#include "common/amount_in_words.h"
#include "renovation/refund.h"
#include "renovation/refund_voucher.h"
#include "renovation/refund_voucher_window.h"
#include "renovation/registration_window.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

void frm装修登记::buildRefundPanel() {
  Picture2 = named<QFrame>(body(), "Picture2");
  Picture2->setFrameShape(QFrame::Box);
  Picture2->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(Picture2);
  auto* title = named<QLabel>(Picture2, "Label1(15)", "退款凭证");
  QFont f = title->font();
  f.setBold(true);
  f.setPointSize(12);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  v->addWidget(title);
  auto* head = new QHBoxLayout;
  head->addWidget(named<QLabel>(Picture2, "Label1(18)", "凭证编号"));
  Label1_19 = named<QLabel>(Picture2, "Label1(19)");
  head->addWidget(Label1_19, 1);
  head->addWidget(named<QLabel>(Picture2, "Label1(20)", "报销类型"));
  Option2[0] = named<QRadioButton>(Picture2, "Option2(0)", "预算");
  Option2[1] = named<QRadioButton>(Picture2, "Option2(1)", "非预算");
  head->addWidget(Option2[0]);
  head->addWidget(Option2[1]);
  v->addLayout(head);
  auto* g = new QGridLayout;
  const char* captions[] = {"摘  要", "科目代号", "科目名称", "借方金额"};
  for (int i = 0; i < 4; ++i) {
    g->addWidget(new QLabel(captions[i], Picture2), 0, i);
    Text3[size_t(i)] = named<QLineEdit>(Picture2, QString("Text3(%1)").arg(i));
    g->addWidget(Text3[size_t(i)], 1, i);
  }
  // Six further voucher lines of four cells each; nothing fills them.
  for (int i = 0; i < 24; ++i) {
    Text4[size_t(i)] = named<QLineEdit>(Picture2, QString("Text4(%1)").arg(i));
    Text4[size_t(i)]->setEnabled(false);  // display only
    g->addWidget(Text4[size_t(i)], 2 + i / 4, i % 4);
  }
  Text3[0]->setMaxLength(200);
  Text3[1]->setMaxLength(50);
  Text3[3]->setAlignment(Qt::AlignRight);
  Text3[3]->setMaxLength(20);
  v->addLayout(g);
  auto* who = new QHBoxLayout;
  who->addWidget(named<QLabel>(Picture2, "Label1(24)", "收款人"));
  Text5 = named<QLineEdit>(Picture2, "Text5");
  Text5->setMaxLength(50);
  who->addWidget(Text5, 1);
  who->addWidget(named<QLabel>(Picture2, "Label1(25)", "付款方式：现金"));
  Label1_23 = named<QLabel>(Picture2, "Label1(23)", "制单人：");
  who->addWidget(Label1_23);
  v->addLayout(who);
  v->addWidget(named<QLabel>(Picture2, "Label1(16)", "相关情况说明"));
  Text6 = named<QPlainTextEdit>(Picture2, "Text6");
  Text6->setMaximumHeight(70);
  v->addWidget(Text6);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(named<QLabel>(Picture2, "Label1(17)", "退款日期"));
  DTPicker1 = named<QDateEdit>(Picture2, "DTPicker1");
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  DTPicker1->setCalendarPopup(true);
  bottom->addWidget(DTPicker1);
  bottom->addStretch();
  Command6 = named<QPushButton>(Picture2, "Command6", "确定");
  Command15 = named<QPushButton>(Picture2, "Command15", "凭证打印");
  Command14 = named<QPushButton>(Picture2, "Command14", "关闭/取消");
  for (QPushButton* p : {Command6, Command15, Command14}) bottom->addWidget(p);
  v->addLayout(bottom);
  Command15->setEnabled(false);
  Picture2->resize(Picture2->sizeHint().expandedTo(QSize(620, 300)));
  Picture2->hide();

  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { Command14_Click(); });
  on(Command15, &QPushButton::clicked, this, [this](bool) { Command15_Click(); });
  offered_ << Command10;
}

void frm装修登记::Command10_Click() {
  FlexGrid* g = MSFlexGrid1;
  const int row = g->Row();
  if (row < 1 || row >= g->Rows() || g->TextMatrix(row, 11).isEmpty()) return;
  Query q = 数据库连接.query("SELECT 退款日期, 退款支付凭证编号, 退款说明 FROM 装修收款 WHERE ID = ?",
                             {g->TextMatrix(row, 11).toLongLong()});
  if (q.next()) {
    if (q.isNull("退款支付凭证编号")) {
      const QString code = g->TextMatrix(row, 2);
      Text3[2]->clear();
      for (size_t i = 0; i < 项目科目代号表.size(); ++i)
        if (项目科目代号表[i] == code) {
          Text3[2]->setText(项目科目名称表[i]);
          break;
        }
      Text3[1]->setText(code);
      Text3[3]->setText(g->TextMatrix(row, 5));
      Text3[0]->setText("退" + g->TextMatrix(row, 1));
      Label1_23->setText("制单人：" + 当前姓名);
      Label1_19->setText("<保存时自动获取>");
      Text5->setText(Text1[2]->text());
      Text6->clear();
      Option2[0]->setChecked(true);
      Command15->setEnabled(false);
      Command6->setEnabled(true);
      DTPicker1->setDate(Clock::today());
      DTPicker1->setEnabled(true);
    } else {
      Text6->setPlainText(q.text("退款说明"));
      DTPicker1->setDate(q.date("退款日期"));
      DTPicker1->setEnabled(false);
      Command15->setEnabled(true);
      Command6->setEnabled(false);
      显示凭证(q.text("退款支付凭证编号"));
    }
  }
  Picture2->show();
  Picture2->raise();
}

void frm装修登记::显示凭证(const QString& 凭证编号) {
  // The account name is looked up on its own, so a claim line whose account
  // is not in the chart still shows.
  Query q = 数据库连接.query(
      "SELECT c.凭证编号, c.报销类型, c.制单人, c.报销人, d.科目代号, d.摘要, d.金额, k.科目名称 FROM 报销单表 c "
      "INNER JOIN 报销单明细 d ON d.报销单ID = c.报销单ID LEFT JOIN 财务科目 k ON d.科目代号 = k.科目代号 "
      "WHERE c.凭证编号 = ? ORDER BY d.ID",
      {凭证编号});
  if (!q.next()) return;
  Text3[0]->setText(q.text("摘要"));
  Text3[1]->setText(q.text("科目代号"));
  Text3[2]->setText(q.text("科目名称"));
  Text3[3]->setText(q.money("金额").toString2());
  Label1_19->setText(q.text("凭证编号"));
  (q.text("报销类型") == "预算" ? Option2[0] : Option2[1])->setChecked(true);
  Text5->setText(q.text("报销人"));
  Label1_23->setText("制单人：" + q.text("制单人"));
}

void frm装修登记::Command6_Click() {
  FlexGrid* g = MSFlexGrid1;
  const int row = g->Row();
  if (row < 1 || row >= g->Rows() || g->TextMatrix(row, 11).isEmpty()) return;
  退款录入 in;
  in.收款ID = g->TextMatrix(row, 11).toLongLong();
  in.部门编号 = 当前部门编号;
  in.岗位类别编号 = 当前岗位类别编号;
  in.姓名 = 当前姓名;
  in.工号 = 当前工号;
  in.预算 = Option2[0]->isChecked();
  in.摘要 = Text3[0]->text();
  in.科目代号 = Text3[1]->text();
  in.报销人 = Text5->text();
  in.说明 = Text6->toPlainText();
  in.金额 = Text3[3]->text();
  in.退款日期 = DTPicker1->date();
  in.现在 = Clock::now();
  退款结果 r;
  {
    WaitCursor busy;
    r = 保存退款(数据库连接, in);
  }
  if (!r.已保存()) {
    MsgBox(r.拒绝);
    return;
  }
  Command6->setEnabled(false);
  Command15->setEnabled(true);
  Label1_19->setText(r.凭证编号);
  g->setTextMatrix(row, 10, "OK");
}

void frm装修登记::Command15_Click() {
  auto* w = dynamic_cast<frm装修退款凭证*>(windowRegistry().get("frm装修退款凭证"));
  if (!w) return;
  const std::optional<Money> amount = Money::parse(Text3[3]->text().trimmed());
  const QString texts[6] = {Text5->text(),
                            DTPicker1->date().toString("yyyy-MM-dd"),
                            Text3[0]->text(),
                            amount ? amount->toString2() : Text3[3]->text(),
                            金额大写Var(Text3[3]->text()),
                            "No." + Label1_19->text()};
  for (size_t i = 0; i < k退款凭证值格.size(); ++i) w->Label1[size_t(k退款凭证值格[i])]->setText(texts[i]);
  windowRegistry().show(w, OpenHow::Modal);
}

void frm装修登记::Command14_Click() { Picture2->hide(); }
