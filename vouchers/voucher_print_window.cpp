#include "vouchers/voucher_print_window.h"

#include <QEvent>
#include <algorithm>
#include <exception>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/print_output.h"
#include "common/session.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

using namespace vouchers;

frm收款凭证打印New::frm收款凭证打印New() : ChildWindow("frm收款凭证打印New") {
  setCaption("收款凭证打印");
  auto* v = new QVBoxLayout(body());
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  Picture3 = named<QScrollArea>(body(), "Picture3");
  Picture3->setBackgroundRole(QPalette::Dark);
  Picture3->setAlignment(Qt::AlignCenter);
  Picture3->verticalScrollBar()->setObjectName("VScroll1");
  Picture3->horizontalScrollBar()->setObjectName("HScroll1");
  // Both bars stay in place and are enabled only when the page needs them.
  Picture3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Picture3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  页面区_ = new QWidget;
  Picture1 = new 凭证预览页(页面区_);
  Picture1->setObjectName("Picture1");
  Picture1->设大小(210, 297);
  Picture1->move(0, 0);
  Picture3->setWidget(页面区_);
  Picture3->installEventFilter(this);
  LayoutPage();
  // Steps of the bars: a line of the sheet, and a tenth of the page.
  Picture3->verticalScrollBar()->setSingleStep(int(凭证预览页::每毫米像素() * k凭证行高));
  // The viewport 10 twips from the left and top, 30 twips narrower than the
  // window and 45 twips above the bottom bar.
  auto* viewport = new QHBoxLayout;
  viewport->setContentsMargins(10 / 15, 10 / 15, 30 / 15 - 10 / 15, 45 / 15 - 10 / 15);
  viewport->addWidget(Picture3);
  v->addLayout(viewport, 1);

  Picture2 = named<QFrame>(body(), "Picture2");
  auto* bar = new QHBoxLayout(Picture2);
  const QStringList captions{"<", ">", "|<", ">|"};
  for (int i = 0; i < 4; ++i)
    Command4[size_t(i)] = named<QPushButton>(Picture2, QString("Command4(%1)").arg(i), captions[i]);
  for (int i : {2, 0, 1, 3}) bar->addWidget(Command4[size_t(i)]);
  Label1 = named<QLabel>(Picture2, "Label1", "第 00 页 共 00 页");
  bar->addWidget(Label1);
  Command2 = named<QPushButton>(Picture2, "Command2", "打印设置");
  Command1 = named<QPushButton>(Picture2, "Command1", "打印");
  Command3 = named<QPushButton>(Picture2, "Command3", "取消");
  for (QPushButton* b : {Command2, Command1}) bar->addWidget(b);
  bar->addStretch(1);
  // 取消 stands as far from the bar's right end as 打印设置 from its left
  // (placed on every resize of the bar); the room it needs is kept free, so
  // in a bar too narrow for that it stands right after 打印.
  取消位_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  bar->addItem(取消位_);
  Picture2->installEventFilter(this);
  v->addWidget(Picture2);

  for (int i = 0; i < 6; ++i) Label5[size_t(i)] = named<QLabel>(body(), QString("Label5(%1)").arg(i));
  Label4 = named<QLabel>(body(), "Label4");
  for (int i = 0; i < 2; ++i) Label6[size_t(i)] = named<QLabel>(body(), QString("Label6(%1)").arg(i));
  for (QLabel* l : Label5) l->hide();
  Label4->hide();
  for (QLabel* l : Label6) l->hide();

  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  for (int i = 0; i < 4; ++i) on(Command4[size_t(i)], &QPushButton::clicked, this, [this, i](bool) { Command4_Click(i); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });

  打印输出 = [this](const DrawFunction& draw) {
    return print_output::run(PrintTarget::ask(this, windowTitle()), [](Canvas&) { return true; }, draw);
  };
}

void frm收款凭证打印New::Form_Load() {}

// The page in the viewport: centred when it fits; otherwise from the top,
// the vertical bar reaching 45 mm past the page's bottom (the bar's range is
// the page height less the viewport's, plus the horizontal bar and 45 mm).
void frm收款凭证打印New::LayoutPage() {
  const QSize page = Picture1->size();
  const int viewport = Picture3->contentsRect().height();
  const int below = page.height() > viewport ? int(45 * 凭证预览页::每毫米像素() + 0.5) : 0;
  页面区_->setFixedSize(page.width(), page.height() + below);
  // A new layout starts again from the top of the page.
  Picture3->verticalScrollBar()->setValue(0);
}

bool frm收款凭证打印New::eventFilter(QObject* o, QEvent* e) {
  if (o == Picture3 && e->type() == QEvent::Resize) LayoutPage();
  if (o == Picture2 && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)) 放置取消();
  return ChildWindow::eventFilter(o, e);
}

void frm收款凭证打印New::放置取消() {
  const int margin = Command2->x();
  const int spacing = std::max(0, Picture2->layout()->spacing());
  const QSize size = Command3->sizeHint();
  if (取消位_->sizeHint().width() != size.width() + spacing) {
    取消位_->changeSize(size.width() + spacing, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    Picture2->layout()->invalidate();
  }
  const int x = std::max(Picture2->width() - margin - size.width(), Command1->geometry().right() + 1 + spacing);
  Command3->setGeometry(x, Command2->y(), size.width(), Command2->height());
}

void frm收款凭证打印New::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub && sub->mdiArea() && !hooked_) {
    hooked_ = true;
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
      if (w == sub) QTimer::singleShot(0, this, [this] { Form_Activate(); });
    });
  }
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm收款凭证打印New::changeEvent(QEvent* e) {
  ChildWindow::changeEvent(e);
  // A top-level window (no main window around it) activates by itself.
  if (!qobject_cast<QMdiSubWindow*>(parentWidget()) && isFormActivation(e))
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

vouchers::凭证交接 frm收款凭证打印New::交接() const {
  凭证交接 h;
  h.凭证编号 = Label5[0]->text();
  h.凭证日期 = Label5[1]->text();
  h.核算单位 = Label5[2]->text();
  h.收款方式 = Label5[3]->text();
  h.交单日期 = Label5[4]->text();
  h.附件张数 = Label5[5]->text();
  h.制单人 = Label4->text();
  h.借方总计 = Label6[1]->text();
  h.贷方总计 = Label6[0]->text();
  h.转帐标记 = Label6_1_Tag;
  return h;
}

void frm收款凭证打印New::Form_Activate() {
  if (activating_) return;
  activating_ = true;
  runGuarded(windowName(), [this] {
    lines_.clear();
    总页数 = 0;
    当前页 = 0;
    Picture1->Cls();
    Label1->setText("第 00 页 共 00 页");
    lines_ = 读取凭证打印行(数据库连接, Tag);
    每页行数 = 30;
    总页数 = 凭证页数(int(lines_.size()), 每页行数);
    const bool paged = int(lines_.size()) > 每页行数;
    for (QPushButton* b : Command4) b->setEnabled(paged);
    if (!lines_.empty()) {
      当前页 = 1;
      ShowCertificate(1);
    }
  });
  activating_ = false;
}

void frm收款凭证打印New::ShowCertificate(int PageNo) {
  Picture1->Cls();
  if (PageNo < 1 || PageNo > 总页数) return;
  画收款凭证页(Picture1->画布(), 交接(), lines_, PageNo, true);
  Label1->setText(QString("第 %1 页 共 %2 页").arg(PageNo, 2, 10, QChar('0')).arg(总页数, 2, 10, QChar('0')));
  Picture1->update();
}

void frm收款凭证打印New::Command4_Click(int index) {
  if (总页数 < 1) return;
  switch (index) {
    case 0: 当前页 = std::max(1, 当前页 - 1); break;
    case 1: 当前页 = std::min(总页数, 当前页 + 1); break;
    case 2: 当前页 = 1; break;
    case 3: 当前页 = 总页数; break;
    default: return;
  }
  ShowCertificate(当前页);
}

void frm收款凭证打印New::PrintCertificate(Canvas& printer, int PageNo) {
  画收款凭证页(printer, 交接(), lines_, PageNo, false);
  printer.NewPage();
}

void frm收款凭证打印New::Command1_Click() {
  if (lines_.empty()) return;  // a voucher without lines has no page to print
  打印输出([this](Canvas& c) {
    for (int p = 1; p <= 总页数; ++p) {
      // A page that fails is given up with its error; its page is ended all
      // the same, so the next page is not drawn over it.
      try {
        PrintCertificate(c, p);
      } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()));
        try {
          c.NewPage();
        } catch (const std::exception&) {
          // A device that cannot take the page break fails the next page
          // too, which reports it in its turn.
        }
      }
    }
  });
}

void frm收款凭证打印New::Command2_Click() {
  try {
    QPageSetupDialog dialog(&print_output::currentPrinter(), this);
    print_output::runDialog(dialog);
  } catch (...) {
    // A failed or cancelled setup leaves the printer as it was.
  }
}
