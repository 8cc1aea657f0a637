/*
 * Builds the payment request sheet of the claim whose id stands in Tag and shows it on a page that
 * is dragged about inside a dark viewport. Show and activation events queue Form_Activate, which
 * measures one approval line on the page's canvas, builds sheet_ from the database and redraws.
 * The font size buttons and the printer work from the sheet_ already built, so neither reads the
 * database again.
 */
#include "vouchers/voucher_print_request_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "common/print_output.h"
#include "common/session.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"

using namespace vouchers;

namespace {
constexpr double kMinReason = 6, kMaxReason = 24;
const QString k未找到 = QStringLiteral("没有找到要打印的报销单，付款申请书为空！");
}  // namespace

frm一事一报凭证打印::frm一事一报凭证打印() : ChildWindow("frm一事一报凭证打印") {
  setCaption("一事一报凭证打印");
  auto* v = new QVBoxLayout(body());
  v->setContentsMargins(2, 24, 3, 0);
  Picture1 = named<QWidget>(body(), "Picture1");
  Picture1->setBackgroundRole(QPalette::Dark);
  Picture1->setAutoFillBackground(true);
  Picture1->installEventFilter(this);
  Picture1->setProperty("viewport", true);  // shows the page in parts: the page is dragged about in it
  v->addWidget(Picture1, 1);
  Picture3 = new 凭证预览页(Picture1);
  Picture3->setObjectName("Picture3");
  Picture3->设大小(210, 297);
  Picture3->setCursor(Qt::SizeAllCursor);
  Picture3->installEventFilter(this);
  const double px = 凭证预览页::每毫米像素();
  for (int i = 0; i < 2; ++i) {
    Command3[size_t(i)] = named<QPushButton>(Picture3, QString("Command3(%1)").arg(i), i == 0 ? "<" : ">");
    // The buttons are children of the page and travel with it when it is dragged. Their tops lie
    // 4.7 mm apart; the height is cut off, not rounded, so that rounding cannot make the upper one
    // reach into the lower.
    Command3[size_t(i)]->setGeometry(int(std::lround(37.0 * px)), int(std::lround((i == 0 ? 158.8 : 163.5) * px)),
                                     int(std::lround(5.0 * px)), int(4.7 * px));  // one above the other, not over it
  }
  Picture2 = named<QFrame>(body(), "Picture2");
  Picture2->setFixedHeight(33);
  // Both buttons at their designed places in the bar: 7920 and 9780 twips
  // from its left, 90 from its top, 1275 × 345 twips.
  Command1 = named<QPushButton>(Picture2, "Command1", "打印");
  Command2 = named<QPushButton>(Picture2, "Command2", "关闭");
  Command1->setGeometry(7920 / 15, 90 / 15, 1275 / 15, 345 / 15);
  Command2->setGeometry(9780 / 15, 90 / 15, 1275 / 15, 345 / 15);
  // At 15 twips to the pixel the right button starts at 652 and is 85 wide, so the bar keeps at
  // least 737 pixels.
  Picture2->setMinimumWidth(Command2->geometry().right() + 1);
  v->addWidget(Picture2);
  addStatusBarPanels({""});  // the bar stands empty: nothing is written into it

  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  for (int i = 0; i < 2; ++i) on(Command3[size_t(i)], &QPushButton::clicked, this, [this, i](bool) { Command3_Click(i); });
}

void frm一事一报凭证打印::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // showEvent can run more than once; hooked_ keeps the area's signal from being connected again
  // each time.
  if (sub && sub->mdiArea() && !hooked_) {
    hooked_ = true;
    QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
      if (w == sub) QTimer::singleShot(0, this, [this] { Form_Activate(); });
    });
  }
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm一事一报凭证打印::changeEvent(QEvent* e) {
  ChildWindow::changeEvent(e);
  // Inside an MDI subwindow the activation arrives through the signal connected in showEvent, so
  // this path serves the window standing on its own.
  if (!qobject_cast<QMdiSubWindow*>(parentWidget()) && isFormActivation(e))
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm一事一报凭证打印::Form_Activate() {
  // activating_ drops a call that arrives during a build, as when the message box gives the
  // activation back. The Tag is noted before the build starts, so a build that fails is not
  // repeated until Tag changes.
  if (activating_ || (已生成 && builtTag_ == Tag)) return;
  activating_ = true;
  runGuarded(windowName(), [this] {
    已生成 = true;
    builtTag_ = Tag;
    bool ok = false;
    const qint64 id = Tag.trimmed().toLongLong(&ok);
    // The height of one approval line: 黑体 10.5 as the page measures it.
    预览画布& c = Picture3->画布();
    c.清除();
    CanvasFont f;
    f.name = "黑体";
    f.size = 10.5;
    c.Font(f);
    const double h = c.TextHeight("审");
    sheet_ = 构建付款申请书(数据库连接, ok ? id : -1, h);
    // Pages lie under each other with 5 mm between them: two pages make 297 * 2 + 5 = 599 mm.
    Picture3->设大小(210, 297 * sheet_.页数 + 5 * (sheet_.页数 - 1));
    页居中();
    重画();
    if (!sheet_.found) MsgBox(k未找到, vbInformation, "系统提示");
  });
  activating_ = false;
}

void frm一事一报凭证打印::重画() {
  Picture3->Cls();
  画付款申请书(Picture3->画布(), sheet_, 理由字号, false);
  Picture3->update();
}

void frm一事一报凭证打印::页居中() {
  // The top goes back to 0 as well, so a resize of the viewport also undoes a vertical drag.
  Picture3->move((Picture1->width() - Picture3->width()) / 2, 0);
}

void frm一事一报凭证打印::Command3_Click(int index) {
  // From 11.25 the steps down are 10.25 to 6.25 and then the limit 6; going up again from there
  // gives 7, 8 and so on.
  理由字号 = std::clamp(理由字号 + (index == 0 ? -1.0 : 1.0), kMinReason, kMaxReason);
  重画();
}

void frm一事一报凭证打印::Command1_Click() {
  // A claim that was not found prints the sheet as it stands: its fixed
  // texts and rules.
  const 付款申请书 sheet = sheet_;
  const double size = 理由字号;
  // Sheet and size are captured by value, so the drawing does not depend on what the window holds
  // by then.
  print_output::run(PrintTarget::ask(this, windowTitle()), [](Canvas&) { return true; },
                    [sheet, size](Canvas& c) { 画付款申请书(c, sheet, size, true); });
}

bool frm一事一报凭证打印::eventFilter(QObject* o, QEvent* e) {
  if (o == Picture1 && e->type() == QEvent::Resize) {
    页居中();
  } else if (o == Picture3) {
    const double px = 凭证预览页::每毫米像素();
    if (e->type() == QEvent::MouseButtonPress) {
      const QPointF p = static_cast<QMouseEvent*>(e)->position() / px;
      拖动中 = true;
      拖动起点X = p.x();
      拖动起点Y = p.y();
    } else if (e->type() == QEvent::MouseMove && 拖动中) {
      const QPointF p = static_cast<QMouseEvent*>(e)->position() / px;
      // The mouse position is relative to the page, which moves itself. Pressed at 50 mm and now
      // read at 53, the page moves 3 mm and the pointer reads 50 again, so the starting point must
      // stay unchanged during the drag.
      Picture3->move(Picture3->pos() + QPoint(int(std::lround((p.x() - 拖动起点X) * px)),
                                              int(std::lround((p.y() - 拖动起点Y) * px))));
    } else if (e->type() == QEvent::MouseButtonRelease) {
      拖动中 = false;
    }
  }
  return ChildWindow::eventFilter(o, e);
}
