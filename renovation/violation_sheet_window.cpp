// The sheet panel of the violation window: the violation sheet drawn at its
// size, scrolled by VScroll2, printed by "打印" and left by "退出".
#include <QPrintDialog>
#include <QStyle>

#include "common/print_output.h"
#include "common/session.h"
#include "renovation/violation_sheet.h"
#include "renovation/violation_window.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"

using namespace renovation;

namespace {
constexpr int kToolbar = 630;  // twips

// On screen the sheet keeps the program's font at the sheet's sizes; the
// printed page is drawn in the sheet's own font.
QFont sheetFont(const QFont& base, double size, bool bold) {
  QFont f(base);
  f.setPointSizeF(size);
  f.setBold(bold);
  return f;
}
}  // namespace

void frm装修违章处理::buildSheet() {
  // The panel is the size of the window's designed client area.
  Picture4 = twips::place(new QFrame(body()), "Picture4", twips::rect(0, 0, 12165, 9195));
  Picture4->setAutoFillBackground(true);
  Picture4->hide();
  Toolbar1 = new QToolBar(Picture4);
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setGeometry(0, 0, twips::px(12165), twips::px(kToolbar));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Toolbar1->setAutoFillBackground(true);
  for (auto [key, icon] : {std::pair{"打印", QStyle::SP_DialogSaveButton}, std::pair{"退出", QStyle::SP_DialogCloseButton}}) {
    QAction* a = Toolbar1->addAction(style()->standardIcon(icon), key);
    Toolbar1->widgetForAction(a)->setFocusPolicy(Qt::StrongFocus);
    const QString k = key;
    on(a, &QAction::triggered, this, [this, k](bool) { Toolbar1_ButtonClick(k); });
  }
  Picture5 = twips::place(new 划线页(Picture4, 处理单线表), "Picture5", twips::rect(180, 600, k处理单宽, k处理单高));
  for (std::size_t i = 0; i < 处理单标题.size(); ++i) {
    const 处理单格& h = 处理单标题[i];
    QLabel* l = twips::place(new QLabel(h.文字, Picture5), QString("Label4(%1)").arg(i),
                             twips::rect(h.left, h.top, h.width, h.height));
    l->setFont(sheetFont(font(), h.字号, true));
    Label4[i] = l;
  }
  Label4[10]->setAlignment(Qt::AlignCenter);
  for (std::size_t i = 0; i < 处理单值格.size(); ++i) {
    const 处理单格& v = 处理单值格[i];
    QLabel* l = twips::place(new QLabel(Picture5), QString("Label5(%1)").arg(i), twips::rect(v.left, v.top, v.width, v.height));
    l->setFont(sheetFont(font(), v.字号, false));
    l->setStyleSheet("color: blue");
    Label5[i] = l;
  }
  for (std::size_t i = 0; i < 处理单文字框.size(); ++i) {
    const 处理单格& b = 处理单文字框[i];
    auto* t = twips::place(new QPlainTextEdit(Picture5), QString("Text6(%1)").arg(i),
                           twips::rect(b.left, b.top, b.width, b.height));
    t->setFont(sheetFont(font(), b.字号, false));
    t->setFrameShape(QFrame::NoFrame);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setStyleSheet("QPlainTextEdit { color: blue; background: white; }");
    Text6[i] = t;
  }
  Toolbar1->raise();  // the sheet's top margin runs under the tool bar
  VScroll2 = named<QScrollBar>(Picture4, "VScroll2");
  VScroll2->setOrientation(Qt::Vertical);
  VScroll2->setSingleStep(300);
  VScroll2->setPageStep(3000);
  on(VScroll2, &QScrollBar::valueChanged, this, [this](int) { VScroll2_Change(); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { Command14_Click(); });
}

// The scroll bar stands beside the sheet, as high as the panel below the
// tool bar.
void frm装修违章处理::放置处理单() {
  const int inner = Picture4->height() * twips::kPerPixel;
  VScroll2->setGeometry(twips::rect(180 + k处理单宽, kToolbar + 10, 285, std::max(0, inner - kToolbar)));
  VScroll2->setRange(0, 处理单滚动上限(inner, kToolbar));
  VScroll2->setValue(0);
  VScroll2_Change();
}

void frm装修违章处理::VScroll2_Change() {
  Picture5->move(twips::px(180), twips::px(处理单顶(kToolbar, VScroll2->value())));
}

void frm装修违章处理::Command14_Click() {
  放置处理单();
  Picture4->show();
  Picture4->raise();
  // The company line takes the name and is sized to it from its left edge.
  QLabel* company = Label4[10];
  company->setText(公司名称);
  company->adjustSize();
  company->move(twips::px(处理单标题[10].left), twips::px(处理单标题[10].top));
  Label5[0]->setText(DTPicker1->date().toString("yyyy-MM-dd"));
  Label5[1]->setText(DTPicker2->date().toString("yyyy-MM-dd"));
  Label5[2]->setText(Combo1->currentText());
  Label5[3]->setText(Combo3->currentText());
  Label5[4]->setText(Combo2->currentText());
  Label5[5]->setText({});
  Text6[0]->setPlainText(Text1->toPlainText());
  Text6[1]->setPlainText(Text4->toPlainText());
  Text6[2]->setPlainText(Text2->toPlainText());
  Text6[3]->setPlainText(Text3->toPlainText());
  // Until the next resize the sheet scrolls by up to half its height.
  VScroll2->setMaximum(k处理单高 / 2);
  VScroll2->setValue(0);
  VScroll2_Change();
  Toolbar1->widgetForAction(Toolbar1->actions().first())->setFocus();
}

违章处理单 frm装修违章处理::处理单内容() const {
  违章处理单 s;
  s.公司 = Label4[10]->text();
  s.公司左 = Label4[10]->x() * twips::kPerPixel;
  for (std::size_t i = 0; i < Label5.size(); ++i) s.值[i] = Label5[i]->text();
  for (std::size_t i = 0; i < Text6.size(); ++i) s.文字[i] = Text6[i]->toPlainText();
  return s;
}

void frm装修违章处理::Toolbar1_ButtonClick(const QString& key) {
  if (key == "打印") {
    const 违章处理单 sheet = 处理单内容();
    const double 字高 = QFontMetrics(font()).height() * twips::kPerPixel;
    // A cancelled dialog prints nothing, and a failing printer ends the
    // printing as quietly.
    const std::optional<PrintTarget> target = print_output::choose(this, windowTitle());
    if (!target) return;
    if (target->kind == PrintTarget::Printer) {
      QPrintDialog setup(&print_output::currentPrinter(), this);
      if (print_output::runDialog(setup) != QDialog::Accepted) return;
    }
    try {
      print_output::runAsSetUp(*target, [](Canvas&) { return true; },
                               [&](Canvas& c) { 绘制违章处理单(c, sheet, 字高); }, true);
    } catch (...) {
    }
  } else if (key == "退出") {
    Picture4->hide();
  }
}
