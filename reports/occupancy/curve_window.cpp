/*
 * Builds the curve statistics window, checks the chosen dates and areas, runs the day-by-day
 * sampling and lets the user browse the result. 运行 plots each day as it is sampled and handles
 * pending events in between, so the window stays usable during a run; running_, cancel_ and
 * closeAfterRun_ keep a close request from pulling the window away under it. Entry 0 of Combo2 is
 * blank, which makes an entry's index equal to its sample number and to its slot in 值_. The
 * buttons, the timer and the dragged cursor all browse by changing that index, and Combo2_Click
 * shows the outcome.
 */
#include "reports/occupancy/curve_window.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProxyStyle>
#include <QStatusBar>
#include <cmath>

#include "common/print_output.h"
#include "common/office_list.h"
#include "common/session.h"
#include "toolkit/print/painter_canvas.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

namespace reports::occupancy {

namespace {

// The picture of a browsing button: 0 first, 1 previous, 2 next, 3 last.
QIcon 导航图标(int which) {
  QPixmap pix(9, 9);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // 0 and 1 point left, 2 and 3 point right; the bar added at the tip below tells a jump to the
  // end from a single step.
  const bool left = which < 2;
  const QPolygonF arrow = left ? QPolygonF{{7.5, 0.5}, {7.5, 8.5}, {2.5, 4.5}} : QPolygonF{{1.5, 0.5}, {1.5, 8.5}, {6.5, 4.5}};
  p.drawPolygon(arrow);
  if (which == 0) p.drawRect(QRectF(0.5, 0.5, 1.5, 8));
  if (which == 3) p.drawRect(QRectF(7, 0.5, 1.5, 8));
  return QIcon(pix);
}
constexpr double kTwipsPerPixel = 画布图框::kTwipsPerPixel;

// The small "…" button at the right end of the office box draws its caption
// with a narrow margin, so that it stays within the box's end.
class 窄边按钮样式 : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    return m == PM_ButtonMargin ? 2 : QProxyStyle::pixelMetric(m, o, w);
  }
};

// Enter on the date list chooses its entry again.
class 日期列表 : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> onEnter;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Covers both the main and the keypad Enter. Without a handler the key goes on to the normal
    // combo box behaviour.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnter) {
      onEnter();
      return;
    }
    QComboBox::keyPressEvent(e);
  }
};
}  // namespace

// ---- the picture box ----

// Lines and points drawn with round ends; dotted pens draw solid.
曲线图框::曲线图框(QWidget* parent)
    : 画布图框(parent, chart::kBackground, 图框笔法{Qt::RoundCap, Qt::RoundCap, false}) {
  canvas_.设纸张({units::twipsToMm(chart::kPictureWidth), units::twipsToMm(chart::kPictureHeight)});
  setObjectName("Picture1");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  // Move events must arrive with no button held too, because Picture1_MouseMove uses them for the
  // pointer shape and the position panel.
  setMouseTracking(true);
}

// The cursor is painted over the picture, so moving, hiding or recolouring it takes a repaint only
// and leaves the drawn curves alone.
void 曲线图框::设光标X(double x) {
  cursorX_ = x;
  update();
}
void 曲线图框::设光标可见(bool on) {
  cursorVisible_ = on;
  update();
}
void 曲线图框::设光标色(const QColor& c) {
  cursorColour_ = c;
  update();
}

void 曲线图框::画上层(QPainter& g) {
  const QRect inner = contentsRect();
  g.translate(inner.topLeft());
  // The cursor line runs from -45 to 6195 twips; the clip keeps it off the sunken frame.
  g.setClipRect(QRect(QPoint(0, 0), inner.size()));
  if (cursorVisible_) {
    g.setPen(QPen(cursorColour_, 1));
    const double x = cursorX_ / kTwipsPerPixel;
    g.drawLine(QPointF(x, -45 / kTwipsPerPixel), QPointF(x, 6195 / kTwipsPerPixel));
  }
}

void 曲线图框::mousePressEvent(QMouseEvent* e) {
  // Subtracting the frame's left edge puts x on the same scale as the cursor position and the
  // chart constants.
  if (onDown) runGuarded(objectName(), [&] { onDown((e->position().x() - contentsRect().left()) * kTwipsPerPixel); });
}
void 曲线图框::mouseMoveEvent(QMouseEvent* e) {
  if (onMove) runGuarded(objectName(), [&] { onMove((e->position().x() - contentsRect().left()) * kTwipsPerPixel); });
}
void 曲线图框::mouseReleaseEvent(QMouseEvent* e) {
  if (onUp) runGuarded(objectName(), [&] { onUp((e->position().x() - contentsRect().left()) * kTwipsPerPixel); });
}

// ---- the window ----

void 曲线统计窗口::放置(QWidget* w, double left, double top, double width, double height) {
  // Takes twips, relative to the widget's parent; each number is rounded to whole pixels on its
  // own.
  w->setGeometry(int(std::lround(left / kTwipsPerPixel)), int(std::lround(top / kTwipsPerPixel)),
                 int(std::lround(width / kTwipsPerPixel)), int(std::lround(height / kTwipsPerPixel)));
}

曲线统计窗口::曲线统计窗口(const QString& name, const QString& caption, const 曲线图设置& settings)
    : ChildWindow(name), 设置_(settings) {
  setCaption(caption);
  QWidget* b = body();
  QFont font(installedFontFamily(QStringLiteral("微软雅黑")));
  font.setPointSize(9);
  b->setFont(font);
  b->setMinimumSize(int(10980 / kTwipsPerPixel), int(7305 / kTwipsPerPixel));

  Picture1 = new 曲线图框(b);
  放置(Picture1, 30, 420, chart::kPictureWidth, chart::kPictureHeight);
  Label1[18] = named<QLabel>(b, "Label1(18)", "区域选择");
  放置(Label1[18], 60, 120, 780, 255);
  Text3 = named<QLineEdit>(b, "Text3");
  放置(Text3, 840, 30, 3975, 330);
  Command4 = named<QPushButton>(b, "Command4", "…");
  放置(Command4, 4530, 75, 285, 255);  // to the right end of Text3
  // Built from the style's name, so the proxy gets a base style of its own; given the
  // application's style object, it would take ownership of it. setStyle does not take ownership
  // either, hence the button as parent.
  auto* narrow = new 窄边按钮样式(QApplication::style()->name());
  narrow->setParent(Command4);
  Command4->setStyle(narrow);
  Combo1 = named<QListWidget>(b, "Combo1");
  放置(Combo1, 840, 405, 3975, 3450);
  Combo1->hide();

  Label1[0] = named<QLabel>(b, "Label1(0)", "起始日期");
  放置(Label1[0], 9570, 315, 1335, 255);
  Text1[0] = named<QLineEdit>(b, "Text1(0)");
  放置(Text1[0], 9540, 600, 1335, 330);
  Label1[1] = named<QLabel>(b, "Label1(1)", "截止日期");
  放置(Label1[1], 9570, 1035, 1335, 255);
  Text1[1] = named<QLineEdit>(b, "Text1(1)");
  放置(Text1[1], 9540, 1290, 1335, 330);

  Frame1[0] = named<QGroupBox>(b, "Frame1(0)");
  放置(Frame1[0], 9555, 1665, 1335, 900);
  // The two options are children of the frame, so their positions count from its corner.
  Option1[0] = named<QRadioButton>(Frame1[0], "Option1(0)", "按面积");
  放置(Option1[0], 150, 180, 1100, 270);
  Option1[1] = named<QRadioButton>(Frame1[0], "Option1(1)", "按套数");
  放置(Option1[1], 150, 500, 1100, 270);
  Option1[0]->setChecked(true);

  Command1 = named<QPushButton>(b, "Command1", "统计");
  放置(Command1, 9540, 3900, 1335, 345);
  Command2 = named<QPushButton>(b, "Command2", "打印");
  放置(Command2, 9540, 4290, 1335, 345);
  // Picture buttons: first, previous, next, last; drawn, as no caption fits
  // their 15 pixels.
  const char* tips[4] = {"第一个", "上一个", "下一个", "最后一个"};
  const double lefts[4] = {9540, 9780, 10380, 10620};
  for (int i = 0; i < 4; ++i) {
    Command3[i] = named<QToolButton>(b, QString("Command3(%1)").arg(i));
    Command3[i]->setIcon(导航图标(i));
    Command3[i]->setIconSize(QSize(9, 9));
    Command3[i]->setToolTip(QString::fromUtf8(tips[i]));
    放置(Command3[i], lefts[i], 4710, 225, 255);
  }
  Label2 = named<QLabel>(b, "Label2");
  Label2->setAlignment(Qt::AlignCenter);
  放置(Label2, 10020, 4710, 345, 255);
  auto* dates = new 日期列表(b);
  Combo2 = withName<QComboBox>(dates, "Combo2");
  放置(Combo2, 9540, 5040, 1335, 330);
  Label1[2] = named<QLabel>(b, "Label1(2)");
  放置(Label1[2], 9540, 5505, 1335, 255);
  Text2 = named<QLineEdit>(b, "Text2");
  放置(Text2, 9495, 5760, 1380, 330);
  ProgressBar1 = named<QProgressBar>(b, "ProgressBar1");
  放置(ProgressBar1, 30, 6690, 9405, 225);
  ProgressBar1->hide();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);

  // Connected only after the controls are filled in, so the initial settings above run no handler.
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Combo1, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { Combo1_ItemCheck(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  dates->onEnter = [this] { runGuarded("Combo2", [this] { Combo2_Click(); }); };
  for (int i = 0; i < 4; ++i) {
    // Qt sends released before clicked. A short click makes one step; holding previous or next for
    // about a second adds timer steps at 300, 600 and 900 ms, and the click on release makes one
    // more.
    on(Command3[i], &QToolButton::clicked, this, [this, i](bool) { Command3_Click(i); });
    on(Command3[i], &QToolButton::pressed, this, [this, i] { Command3_MouseDown(i); });
    on(Command3[i], &QToolButton::released, this, [this, i] { Command3_MouseUp(i); });
  }
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { runGuarded("Timer1", [this] { Timer1_Timer(); }); });
  Picture1->onDown = [this](double x) { Picture1_MouseDown(x); };
  Picture1->onMove = [this](double x) { Picture1_MouseMove(x); };
  Picture1->onUp = [this](double x) { Picture1_MouseUp(x); };
  resize(int(10980 / kTwipsPerPixel), int(7305 / kTwipsPerPixel));
}

void 曲线统计窗口::Form_Load() {
  // The second panel shows where the pointer is over the chart; the loading
  // writes no user, department or post into the bar.
  addStatusBarPanels({"", "", "{日期}", "{时间}"});
  // The client area, the status bar included, keeps its height; the controls
  // above the bar keep room down to the progress bar's foot.
  const int client = int(7305 / kTwipsPerPixel);
  const int bar = statusBar() ? statusBar()->sizeHint().height() : 0;
  const int foot = ProgressBar1->geometry().bottom() + 1;
  body()->setMinimumHeight(std::max(foot, client - bar));
  resize(width(), std::max(foot, client - bar) + bar);
  centreInMainWindow();
  const QDate today = Clock::today();
  // The default range runs from 1 January of the current year to today.
  Text1[0]->setText(QString::number(today.year()) + "-01-01");
  Text1[1]->setText(today.toString("yyyy-MM-dd"));
}

void 曲线统计窗口::报告错误() {
  // Reads the exception being handled, so call this from inside a catch block, as Command1_Click
  // and Command2_Click do.
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("%1 %2", number, text));
}

QDate 曲线统计窗口::读日期(const QString& text) {
  const QString t = text.trimmed();
  // Returns an invalid date for anything refused: empty or overlong text, a form not listed, or a
  // year before 1753. "2024-1-5", "2024/01/05" and "20240105" all give the same day.
  if (t.size() > 10) return {};
  for (const char* form : {"yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyyMMdd"}) {
    const QDate d = QDate::fromString(t, form);
    if (d.isValid() && d.year() >= 1753 && d.year() <= 9999) return d;
  }
  return {};
}

void 曲线统计窗口::Command4_Click() {
  Combo1->setVisible(!Combo1->isVisible());
  // The list lies over the chart and must be brought to the front to be seen whole.
  if (Combo1->isVisible()) Combo1->raise();
}

void 曲线统计窗口::Combo1_ItemCheck() {
  QStringList texts;
  // Rebuilt from nothing at each change, so unticking needs no handling of its own. An entry "01
  // X" adds "01" to 选中_ and its full text to Text3; the chart title uses the text, the check
  // before a run uses the codes.
  选中_.clear();
  for (int i = 0; i < Combo1->count(); ++i) {
    const QListWidgetItem* it = Combo1->item(i);
    if (it->checkState() != Qt::Checked) continue;
    texts << it->text();
    选中_ << it->text().section(' ', 0, 0);
  }
  Text3->setText(texts.join(", "));
}

void 曲线统计窗口::Command1_Click() {
  Combo1->hide();
  Picture1->设光标可见(false);
  Label2->clear();
  // Runs before the checks, so it also happens when the input is then refused.
  统计前();
  if (!读日期(Text1[0]->text()).isValid()) {
    MsgBox("起始日期非法");
    Text1[0]->setFocus();
    return;
  }
  if (!读日期(Text1[1]->text()).isValid()) {
    MsgBox("截止日期非法");
    Text1[1]->setFocus();
    return;
  }
  // Equal dates pass and give a run of one day, so a range that gets through has at least one
  // sample.
  if (读日期(Text1[0]->text()) > 读日期(Text1[1]->text())) {
    MsgBox("起始日期大于截止日期！");
    return;
  }
  if (选中_.isEmpty()) {
    MsgBox("未选择任何区域,请至少选择一个区域");
    Combo1->show();
    Combo1->raise();
    return;
  }
  ProgressBar1->show();
  // 运行 handles events while it works; with the button enabled, a second click would start another
  // run inside the first.
  Command1->setEnabled(false);
  bool failed = false;
  try {
    计算();
  } catch (...) {
    报告错误();
    failed = true;
  }
  Command1->setEnabled(true);
  ProgressBar1->hide();
  // A run that failed leaves the dates sampled so far, and the one the user
  // chose meanwhile, as they are; a finished run chooses the blank entry.
  if (!failed && Combo2->count() > 0) {
    // Setting the index it already has makes the combo box send no signal, so the handler is
    // called directly in that case.
    if (Combo2->currentIndex() == 0) Combo2_Click();
    else Combo2->setCurrentIndex(0);
  }
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    // Deferred to the event loop, so that the window closes after this handler has returned and
    // not while it is still running.
    QTimer::singleShot(0, this, [this] { closeWindow(); });
  }
}

void 曲线统计窗口::QueryUnload(bool& cancel) {
  // A close request can arrive in the middle of a run, through the events handled in 运行. Refusing
  // it for now keeps alive the members that the loop is still using.
  if (running_) {
    // The run stops after the day it is sampling; the window then closes.
    cancel_ = true;
    closeAfterRun_ = true;
    cancel = true;
  }
}

void 曲线统计窗口::坐标绘制() {
  const QDate start = 读日期(Text1[0]->text());
  const QDate end = 读日期(Text1[1]->text());
  绘制坐标(Picture1->画布(), Text3->text() + 设置_.标题后缀, 设置_, start, end, Picture1->ScaleWidth());
  const int n = int(start.daysTo(end)) + 1;
  // One slot more than there are days, so sample i sits at index i and slot 0 stays unused. The
  // size comes from the date boxes, while 运行 writes up to its own n, so the two must describe the
  // same range.
  值_.assign(std::size_t(std::max(n, 0) + 1), 0.0);
  Picture1->update();
}

bool 曲线统计窗口::运行(const QDate& start, int n,
                        const std::function<std::pair<double, double>(const QDate&)>& sample,
                        const std::function<void()>& beforeTable) {
  Picture1->Cls();
  {
    const QSignalBlocker block(Combo2);
    Combo2->clear();
    Combo2->addItem(QString());
    // Adding the first entry to an empty combo box selects it. Undoing that leaves nothing chosen
    // during the run, unless the user picks a date meanwhile.
    Combo2->setCurrentIndex(-1);
  }
  坐标绘制();
  // Both flags are set before events are handled, so a close request in that first round is
  // noticed and the loop ends before sampling a day.
  running_ = true;
  cancel_ = false;
  QApplication::processEvents();
  // n must be at least 1. For 365 days the step is 8440 / 365, about 23.12 twips.
  xStep_ = float(chart::kPlotWidth / n);
  ProgressBar1->setRange(1, n);
  ProgressBar1->setValue(1);
  曲线绘制器 plot;
  std::vector<double> actual, theoretical;
  actual.reserve(std::size_t(n));
  theoretical.reserve(std::size_t(n));
  QDate day = start;
  // Clears running_ on every way out from here: the end of the run, a cancel or an exception from
  // sample. If it stayed set, QueryUnload would go on refusing to close the window.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{running_};
  for (int i = 1; i <= n; ++i) {
    if (cancel_) return false;
    // The pair holds the theoretical value first and the actual one second.
    const auto [theo, act] = sample(day);
    // The same single-precision values go to the curves, the table and 值_, so the figures shown
    // agree with each other.
    const float t = float(theo), a = float(act);
    // The theoretical curve has the wider pen and goes first, so the thin actual line stays
    // visible where the two meet.
    plot.绘点(Picture1->画布(), 设置_, false, i, xStep_, t);
    plot.绘点(Picture1->画布(), 设置_, true, i, xStep_, a);
    theoretical.push_back(t);
    actual.push_back(a);
    {
      const QSignalBlocker block(Combo2);
      Combo2->addItem(day.toString("yyyy-MM-dd"));
    }
    // Stored before events are handled below, since the user may already choose the date just
    // added.
    值_[std::size_t(i)] = a;
    day = day.addDays(1);
    Picture1->update();
    QApplication::processEvents();
    ProgressBar1->setValue(i);
  }
  // Reached only when the last day has been sampled; a cancelled run gets neither this call nor a
  // table.
  if (beforeTable) beforeTable();
  绘制数字表(Picture1->画布(), 设置_, summarize(actual), summarize(theoretical));
  Picture1->update();
  return true;
}

// ---- browsing the dates ----

void 曲线统计窗口::Combo2_Click() {
  const int k = Combo2->currentIndex();
  // Covers both the blank entry and no entry at all. Text2 keeps the value it last showed.
  if (k <= 0) {
    Picture1->设光标可见(false);
    Label2->clear();
    return;
  }
  Text2->setText(设置_.格式(样本值(k)));
  // Sample 1 lies on the value axis at 450; with a step of 23.12, sample 21 lies at 450 + 20 ×
  // 23.12 = 912.4.
  Picture1->设光标X((k - 1) * xStep_ + chart::kAxisLeft);
  Picture1->设光标可见(true);
  Label2->setText(QString::number(k));
}

void 曲线统计窗口::Command3_Click(int index) {
  const int count = Combo2->count();
  const int now = Combo2->currentIndex();
  switch (index) {
    case 0:
      // The first date is entry 1, because entry 0 is blank.
      if (count > 1) Combo2->setCurrentIndex(1);
      break;
    case 1:
      // Stepping back from the first date reaches the blank entry, and from there no entry; at -1
      // it stops.
      if (now >= 0) Combo2->setCurrentIndex(now - 1);
      break;
    case 2:
      if (now < count - 1) Combo2->setCurrentIndex(now + 1);
      break;
    case 3:
      if (count > 0) Combo2->setCurrentIndex(count - 1);
      break;
    default: break;
  }
}

void 曲线统计窗口::Command3_MouseDown(int index) {
  // Only previous and next repeat while held. Tag keeps the button's index for Timer1_Timer, which
  // replays it as a click.
  if (index != 1 && index != 2) return;
  Timer1->setProperty("Tag", index);
  Timer1->start();
}

void 曲线统计窗口::Command3_MouseUp(int) { Timer1->stop(); }

void 曲线统计窗口::Timer1_Timer() { Command3_Click(Timer1->property("Tag").toInt()); }

void 曲线统计窗口::Picture1_MouseDown(double x) {
  const double cx = Picture1->光标X();
  // A cursor at 910 can be grabbed from 894 to 926, both included.
  if (x >= cx - chart::kCursorGrab && x <= cx + chart::kCursorGrab) {
    Picture1->设光标色(chart::kCursorDrag);
    dragging_ = true;
  }
}

void 曲线统计窗口::Picture1_MouseMove(double x) {
  setPanelText(1, "X1=" + QString::number(Picture1->光标X()) + " X=" + QString::number(x));
  if (dragging_) {
    // Held back at the value axis only; a drag past the right end is cut back to the last date
    // when dropped.
    Picture1->设光标X(std::max(x, chart::kAxisLeft));
    return;
  }
  const double cx = Picture1->光标X();
  Picture1->setCursor(std::abs(x - cx) <= chart::kCursorGrab ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void 曲线统计窗口::Picture1_MouseUp(double) {
  if (!dragging_) return;
  dragging_ = false;
  Picture1->设光标色(chart::kCursorRest);
  // With the blank at 0, count - 1 is the last date's index. Before a first run the list is empty,
  // so this passes -1 and no date is chosen.
  const std::optional<int> k = 光标落点(Picture1->光标X(), xStep_, Combo2->count() - 1);
  if (!k) return;
  // Dropped within the date already chosen, the index does not change and no signal follows; the
  // direct call moves the cursor back onto its sample.
  if (Combo2->currentIndex() == *k) Combo2_Click();
  else Combo2->setCurrentIndex(*k);
}

void 曲线统计窗口::打印(QPrinter& printer) {
  const QImage image = Picture1->图像();
  // Makes (0, 0) the corner of the paper instead of the printable area; it has to be set before
  // painting begins.
  printer.setFullPage(true);
  printOn(printer, [&](Canvas& c) { c.PaintPicture(image, 0, 0); });
}

void 曲线统计窗口::Command2_Click() {
  const std::optional<PrintTarget> where = print_output::choose(this, windowTitle());
  if (!where) return;
  try {
    if (where->kind == PrintTarget::Printer) {
      QPrinter printer;  // the default printer, no dialog
      打印(printer);
    } else {
      const QImage image = Picture1->图像();
      print_output::run(*where, [](Canvas&) { return true; }, [&](Canvas& c) { c.PaintPicture(image, 0, 0); });
    }
  } catch (...) {
    报告错误();
  }
}

}  // namespace reports::occupancy
