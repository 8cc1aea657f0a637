/*
 * Builds a white sheet of labels and input boxes that looks like a printed invoice, with a row of
 * buttons below it. The constructor creates the controls first, then places them in the sheet's
 * grid, and connects the handlers last. The sheet has a fixed size and stands outside the window's
 * layout, so resizeEvent keeps it centred. Typing in the first box is mirrored in the machine
 * number label; the other boxes have no handler.
 */
#include "invoicing/mock_invoice_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

frm票据打印::frm票据打印() : ChildWindow("frm票据打印") {
  setCaption("票据打印");
  QWidget* b = body();
  Picture1 = named<QFrame>(b, "Picture1");
  Picture1->setFrameShape(QFrame::Box);
  // Without auto-fill the white set in the palette below would not be painted, and the window's
  // own background would show through.
  Picture1->setAutoFillBackground(true);
  QPalette p = Picture1->palette();
  p.setColor(QPalette::Window, Qt::white);
  Picture1->setPalette(p);
  for (int i = 1; i <= 17; ++i) {
    // There is no Text13, so Text[13] stays null; code that walks the array must skip it as well
    // as index 0.
    if (i == 13) continue;
    Text[size_t(i)] = named<QLineEdit>(Picture1, QString("Text%1").arg(i));
  }
  const QStringList samples = {"6F2B-91C4-77A0-35D8", "00012345", "", "壹佰元整", "100.00"};
  for (int i = 0; i < 5; ++i) Label1[size_t(i)] = named<QLabel>(Picture1, QString("Label1(%1)").arg(i), samples[i]);
  Text[14]->setText("dede费1-12月");

  auto* g = new QGridLayout(Picture1);
  auto* title = new QLabel("晴廊市通用机打发票", Picture1);
  QFont f = title->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.4);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  g->addWidget(title, 0, 0, 1, 4);
  auto* stub = new QLabel("存  根  联", Picture1);
  stub->setAlignment(Qt::AlignCenter);
  g->addWidget(stub, 1, 0, 1, 4);
  g->addWidget(new QLabel("发票代码", Picture1), 2, 0);
  g->addWidget(new QLabel("133010900001", Picture1), 2, 1);
  g->addWidget(new QLabel("发票号码", Picture1), 2, 2);
  g->addWidget(new QLabel("00012345", Picture1), 2, 3);
  g->addWidget(new QLabel("开票日期", Picture1), 3, 0);
  g->addWidget(Text[16], 3, 1);
  g->addWidget(new QLabel("付款单位（个人）", Picture1), 3, 2);
  g->addWidget(Text[15], 3, 3);
  g->addWidget(new QLabel("税 控 码", Picture1), 4, 0);
  g->addWidget(Label1[0], 4, 1);
  g->addWidget(new QLabel("机打号码", Picture1), 4, 2);
  g->addWidget(Label1[1], 4, 3);
  const QStringList heads = {"经营项目", "单价", "数量", "金  额"};
  for (int c = 0; c < 4; ++c) g->addWidget(new QLabel(heads[c], Picture1), 5, c);
  for (int line = 0; line < 3; ++line)
    for (int c = 0; c < 4; ++c) g->addWidget(Text[size_t(1 + line * 4 + c)], 6 + line, c);
  g->addWidget(new QLabel("备注", Picture1), 9, 0);
  g->addWidget(Text[14], 9, 1, 1, 3);
  g->addWidget(new QLabel("合计金额（大写）", Picture1), 10, 0);
  g->addWidget(Label1[3], 10, 1);
  g->addWidget(new QLabel("￥", Picture1), 10, 2);
  g->addWidget(Label1[4], 10, 3);
  g->addWidget(new QLabel("收款单位", Picture1), 11, 0);
  g->addWidget(new QLabel("税务登记号", Picture1), 11, 2);
  g->addWidget(new QLabel("机器编码", Picture1), 12, 0);
  g->addWidget(new QLabel("开户银行及账号", Picture1), 12, 2);
  g->addWidget(new QLabel("收 款 人", Picture1), 13, 0);
  g->addWidget(new QLabel("开 票 人", Picture1), 13, 2);
  g->addWidget(Text[17], 13, 3);
  // The size must be fixed before the bottom layout is built, because the spacing there is taken
  // from the sheet's height.
  Picture1->setFixedSize(640, 460);

  Combo1 = named<QComboBox>(b, "Combo1");
  Combo2 = named<QComboBox>(b, "Combo2");
  Command1 = named<QPushButton>(b, "Command1", "打印发票");
  Command2 = named<QPushButton>(b, "Command2", "关 闭");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("请选择票据本", b));
  bottom->addWidget(Combo1);
  bottom->addWidget(Combo2);
  bottom->addStretch();
  bottom->addWidget(Command1);
  bottom->addWidget(Command2);
  auto* v = new QVBoxLayout(b);
  // Picture1 is not in this layout, so empty space is kept for it: 460 + 10 = 470, which is where
  // the sheet ends when its top is at 10.
  v->addSpacing(Picture1->height() + 10);
  v->addStretch();
  v->addLayout(bottom);
  Picture1->move(10, 10);

  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  // Connected after the sample texts are set, so the sample number stays on show until Text1 is
  // first changed.
  on(Text[1], &QLineEdit::textChanged, this, [this](const QString&) { Text1_Change(); });
  // Resizing comes last because resizeEvent uses Picture1, which must exist by then.
  resize(700, 540);
}

// Answers with a message and prints nothing; the two combo boxes are not read.
void frm票据打印::Command1_Click() { MsgBox("未设置"); }

void frm票据打印::Command2_Click() { closeWindow(); }

// Copies the text as it stands, so emptying Text1 empties the label too and does not bring the
// sample back.
void frm票据打印::Text1_Change() { Label1[1]->setText(Text[1]->text()); }

// Moves the sheet sideways and keeps its top. With a body 700 wide, x is (700 - 640) / 2 = 30; a
// body narrower than 640 gives a negative x and cuts the sheet on both sides.
void frm票据打印::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Picture1->move((body()->width() - Picture1->width()) / 2, Picture1->y());
}
