/*
 * Shows energy consumption as shares in a pie, month on month as curves and year on year as bars.
 * A shared base window builds the controls and the preview panel; each derived window checks its
 * conditions, has the figures counted, fills MSFlexGrid1 and draws. That grid is the shared state:
 * the charts, the preview, the printed page and the workbook are all built from its texts and row
 * colours, so it has to be filled first. Printing and export take their picture from the preview's
 * chart box, which Command4_Click draws when it opens the panel.
 */
#include "energy/energy_chart_windows.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

#include "common/office_list.h"
#include "common/print_output.h"
#include "common/session.h"
#include "energy/meter_binding.h"
#include "energy/meter_register.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

namespace energy {

namespace {

const QString kTitle = QStringLiteral("系统提示");
const QString kBusy = QStringLiteral("正在分析,请稍等......");
const QColor kPanelBack(224, 224, 224);
// Pixels times 15 give the twips of the printed page: a band 28 pixels high becomes 420.
constexpr int kTwips = 15;

void 提示(const QString& text) { MsgBox(text, vbInformation, kTitle); }

QString blanks(int n) { return QString(n, ' '); }

// The Qt parent owns the new widget, so callers keep a plain pointer and do not delete it.
template <class W>
W* make(QWidget* parent, const QString& name) {
  auto* w = new W(parent);
  w->setObjectName(name);
  return w;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QColor& colour, int x, int y,
              double points = 9, bool bold = false) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  // The program's font at the design's size.
  QFont f = QApplication::font();
  f.setPointSizeF(points);
  f.setBold(bold);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  // Sized only after text and font are set; the base constructor reads this width when it fits
  // Picture5 around Label3.
  l->adjustSize();
  l->move(twips::px(x), twips::px(y));
  return l;
}

void 底色(QWidget* w, const QColor& c) {
  // A plain child widget lets its parent show through unless it fills its own background, so the
  // palette colour alone would not be seen.
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

// A condition frame's caption in dark blue on the panel's colour; a check
// box inside keeps its own black text.
void 条件框色(QGroupBox* frame) {
  QPalette p = frame->palette();
  p.setColor(QPalette::WindowText, QColor(0, 0, 192));
  frame->setPalette(p);
}
// Needed because a child inherits its parent's palette: without it a check box would take on the
// blue that 条件框色 gives the frame.
void 黑字色(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  w->setPalette(p);
}

// Kind 1 is a square, used for the tree's root; the others are circles, and 4 is also struck
// through by a line.
QPixmap 树图标(int n) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  const QColor colours[] = {QColor(70, 110, 200), QColor(0, 150, 60), QColor(60, 170, 220), QColor(160, 160, 160)};
  // Kinds count from 1, and one out of range takes the nearest colour: 0 gets the first, 7 the
  // fourth.
  g.setBrush(colours[std::clamp(n - 1, 0, 3)]);
  g.setPen(Qt::black);
  if (n == 1)
    g.drawRect(2, 3, 12, 10);
  else
    g.drawEllipse(2, 2, 12, 12);
  if (n == 4) g.drawLine(4, 4, 12, 12);
  return pm;
}

// Notes an Enter pressed in a drop-down list's edit field until the key
// has been handled.
class 回车标记 : public QObject {
 public:
  using QObject::QObject;
  bool 按下 = false;

 protected:
  // Only watches: the base filter returns false, so the key still reaches the box or its edit
  // field and is handled as usual.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        按下 = true;
        // The zero timer fires when control is back in the event loop, after the key press and the
        // signals it sets off are done. A handler of those signals therefore still sees the mark,
        // and a later mouse choice does not.
        QTimer::singleShot(0, this, [this] { 按下 = false; });
      }
    }
    return QObject::eventFilter(o, e);
  }
};

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The buffer writes straight into bytes, so whatever save puts out is what the function returns.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

// ---- the preview panel -------------------------------------------------------

预览面板::预览面板(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  底色(this, kPanelBack);
}

void 预览面板::mousePressEvent(QMouseEvent* e) {
  // Only the panel's own surface (its title bar included) takes hold of it;
  // a press on a caption, the close picture, the page's title band, the pie
  // or the grid is theirs and moves nothing.
  if (childAt(e->position().toPoint())) {
    e->ignore();
    return;
  }
  dragging_ = true;
  // Kept in the panel's own coordinates; mouseMoveEvent measures the drag from this point.
  grab_ = e->position().toPoint();
}
void 预览面板::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const QPoint at = e->position().toPoint();
  // The panel follows the pointer, so the local position returns to grab_ after each step and just
  // the new offset is added. Grabbed at (50, 10) with the pointer now at (57, 10), the panel moves
  // 7 pixels right.
  move(pos() + at - grab_);
}
void 预览面板::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }
void 预览面板::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  // Empty until the window sets it, which happens after the window has given the panel its first
  // size.
  if (onResize) onResize();
}

// ---- the shared frame ----------------------------------------------------------

能耗图表窗体::能耗图表窗体(const 图表窗体名称& n) : ChildWindow(n.窗体), random_(进程随机源()) {
  setCaption(n.标题);
  QWidget* b = body();
  QFont f = QApplication::font();
  f.setPointSizeF(9);
  b->setFont(f);
  Picture1 = make<QWidget>(b, "Picture1");
  底色(Picture1, n.条件底色);
  Label1_0 = label(Picture1, "Label1(0)", n.条件标题, QColor(128, 0, 0), 195, 135, 12, true);
  // The combo boxes and Command3 get no place here. 条件框 places the first two boxes, 年月条件 the
  // period boxes and the button; a window that does not call 年月条件 must place those itself, as the
  // year-on-year one does.
  Combo1 = make<QComboBox>(Picture1, "Combo1");
  Combo2 = make<QComboBox>(Picture1, "Combo2");
  Combo3 = make<QComboBox>(Picture1, "Combo3");
  Combo4 = make<QComboBox>(Picture1, "Combo4");
  Combo5 = make<QComboBox>(Picture1, "Combo5");
  // The year and month boxes take typing; a typed text is not added to their lists.
  for (QComboBox* c : {Combo3, Combo4, Combo5}) {
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
  }
  Command3 = make<QPushButton>(Picture1, "Command3");

  Picture2 = make<QFrame>(b, "Picture2");
  Picture2->setFrameStyle(QFrame::Box | QFrame::Plain);
  Picture5 = make<QFrame>(Picture2, "Picture5");
  Label3 = label(Picture5, "Label3", n.图表标题, QColor(128, 0, 0), 0, 45, 12, true);
  Label3->move(40, twips::px(45));
  // Forty pixels are left on either side of the caption, and the box is at least 390 twips, or 26
  // pixels, high.
  Picture5->resize(Label3->width() + 80, std::max(twips::px(390), Label3->y() + Label3->height() + 2));
  Picture6 = new 能耗图框(Picture2, Qt::white);
  Picture6->setObjectName("Picture6");
  // One label serves two messages: 显示忙 gives it the counting text, 写出工作簿 the export text, and both
  // fit its size to the words.
  Label2 = label(Picture2, "Label2", kBusy, QColor(192, 0, 0), 210, 75, 10.5);
  Label2->hide();

  Picture3 = make<QFrame>(b, "Picture3");
  Picture3->setFrameStyle(QFrame::Box | QFrame::Plain);
  MSFlexGrid1 = make<FlexGrid>(Picture3, "MSFlexGrid1");
  MSFlexGrid1->setFont(f);
  Picture4 = make<QWidget>(b, "Picture4");
  底色(Picture4, n.条件底色);
  Command4 = make<QPushButton>(Picture4, "Command4");
  Command4->setText("打印预览/导出Excel");
  Command4->setGeometry(twips::rect(795, 105, 1905, 345));
  Command2 = make<QPushButton>(Picture4, "Command2");
  Command2->setText("导出Excel");
  Command2->setGeometry(twips::rect(3675, 105, 1125, 345));
  // Hidden, yet its left edge still counts: 布局 uses it as the gap to the right of the exit button.
  Command2->hide();
  Command1 = make<QPushButton>(Picture4, "Command1");
  Command1->setText("退出");
  Command1->setGeometry(twips::rect(11340, 105, 1170, 345));

  面板 = new 预览面板(b);
  面板->setObjectName(n.预览面板);
  面板->hide();
  auto* strip = new QWidget(面板);
  底色(strip, QColor(170, 200, 245));
  strip->setGeometry(1, 1, twips::px(12600) - 2, 26);
  // childAt passes over a widget with this attribute, so a press on the strip counts as a press on
  // the panel itself and can drag it.
  strip->setAttribute(Qt::WA_TransparentForMouseEvents);
  面板标题 = label(面板, n.面板标题名, "打印预览/导出", Qt::black, 105, 75);
  Image1_0 = label(面板, "Image1(0)", "✕", Qt::black, 12030, 60, 11, true);
  Image1_0->setFixedSize(twips::px(465), twips::px(255) + 4);
  Image1_0->setAlignment(Qt::AlignCenter);
  Image1_0->setCursor(Qt::PointingHandCursor);
  // A label has no click signal; eventFilter makes one out of the press and release on it.
  Image1_0->installEventFilter(this);
  Command6 = make<QPushButton>(面板, "Command6");
  Command6->setText("导出Excel");
  Command6->setGeometry(QRect(QPoint(twips::px(n.导出位置.x()), twips::px(n.导出位置.y())),
                              QSize(twips::px(1020), twips::px(315))));
  Command5 = make<QPushButton>(面板, "Command5");
  Command5->setText("打印");
  Command5->setGeometry(QRect(QPoint(twips::px(n.打印位置.x()), twips::px(n.打印位置.y())),
                              QSize(twips::px(1020), twips::px(315))));
  页标题带 = make<QFrame>(面板, n.页标题带);
  底色(页标题带, kPanelBack);
  页标题带->setGeometry(twips::rect(n.标题带.x(), n.标题带.y(), n.标题带.width(), n.标题带.height()));
  页标题 = label(页标题带, n.页标题, n.图表标题, QColor(128, 0, 0), n.标题位置.x(), n.标题位置.y(), 12, true);
  预览图 = new 能耗图框(面板, QColor(255, 255, 255));
  预览图->setObjectName(n.预览图);
  预览图->setGeometry(twips::rect(120, 930, 12300, 4830));
  MSFlexGrid2 = make<FlexGrid>(面板, "MSFlexGrid2");
  MSFlexGrid2->setFont(f);
  面板->resize(twips::px(12600), twips::px(8925));
  // From here on a change of the panel's height refits the preview grid below the chart.
  面板->onResize = [this] { 布置预览网格(); };

  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "", "{日期}", "{时间}"});
  // Installed once the controls exist, because 布局 touches nearly all of them and runs on each
  // resize of the body from now on.
  b->installEventFilter(this);

  onComboClick(Combo1, this, [this] {
    if (Combo1->currentIndex() >= 0) 种类改变();
  });
  onComboClick(Combo2, this, [this] {
    if (Combo2->currentIndex() >= 0) 管理处改变();
  });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  resize(1240, 760);
}

bool 能耗图表窗体::eventFilter(QObject* o, QEvent* e) {
  if (o == body() && e->type() == QEvent::Resize) 布局();
  // Maximised as it opens; afterwards it keeps the size the user gives it.
  if (o == body() && e->type() == QEvent::Show && 打开时最大化() && !已最大化_)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      // Set before the queued call, so a second Show event cannot ask for maximising again. The
      // call is queued because the sub-window is still being shown at this point.
      已最大化_ = true;
      QMetaObject::invokeMethod(sub, &QMdiSubWindow::showMaximized, Qt::QueuedConnection);
    }
  if (o == Image1_0) {
    if (e->type() == QEvent::MouseButtonPress) Image1_0->setFrameStyle(QFrame::Box | QFrame::Plain);
    if (e->type() == QEvent::MouseButtonRelease) {
      Image1_0->setFrameStyle(QFrame::NoFrame);
      // Counts as a click only when the button is let go over the picture; sliding off first
      // leaves the panel open.
      if (Image1_0->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) Image1_Click();
    }
  }
  return ChildWindow::eventFilter(o, e);
}

void 能耗图表窗体::布局() {
  // Every step on its own: a size that comes out negative is skipped.
  const int W = body()->width(), H = body()->height();
  const int panel = twips::px(3960), bar = twips::px(540);
  Picture1->setGeometry(0, 0, panel, H);
  // The chart gets two thirds of the height above the button bar: with H 736 and the bar 36
  // pixels, 700 * 2 / 3 - 1 gives 465.
  const int chartH = (H - bar) * 2 / 3 - 1;
  if (chartH > 0 && W > panel) Picture2->setGeometry(panel, 0, W - panel, chartH);
  // Measured from the height Picture2 really has, not from chartH, so the grid still fits under
  // the chart when the step above was skipped. With the figures above, the grid is 736 - 465 - 36
  // - 1 = 234 high.
  const int gridTop = Picture2->height() + 1;
  const int gridH = H - Picture2->height() - bar - 1;
  if (gridH > 0 && W > panel) Picture3->setGeometry(panel, gridTop, W - panel, gridH);
  Picture4->setGeometry(panel, Picture3->y() + Picture3->height(), std::max(0, W - panel), bar);
  Picture5->move(std::max(0, (Picture2->width() - Picture5->width()) / 2), 2);
  const int inner = Picture2->width() - 2;
  // A ratio of 1 or more fills the width but for 4 pixels; a smaller one is taken of the inner
  // width, so 0.5 of 900 gives 450, centred below.
  const int boxW = 图框宽比例() >= 1 ? inner - 4 : int(inner * 图框宽比例());
  const int boxTop = Picture5->y() + Picture5->height() + 1;
  if (boxW > 0 && Picture2->height() - boxTop > 2)
    Picture6->setGeometry((Picture2->width() - boxW) / 2, boxTop, boxW, Picture2->height() - boxTop - 2);
  // Keeps Command1 as far from the right edge as the hidden Command2 is from the left: a bar of
  // 960, a button of 78 and a left edge of 245 put it at 637. A bar too narrow for that leaves it
  // where it was.
  const int exitLeft = Picture4->width() - Command1->width() - Command2->x();
  if (exitLeft > 0) Command1->move(exitLeft, Command1->y());
  if (Picture3->width() > 3 && Picture3->height() > 3)
    MSFlexGrid1->setGeometry(1, 1, Picture3->width() - 3, Picture3->height() - 3);
}

void 能耗图表窗体::布置预览网格() {
  const int top = 预览图->y() + 预览图->height() + 2;
  // The chart keeps its height and the grid takes the rest. At the designed height of 595 the
  // chart ends at 384, the grid starts at 386 and 205 pixels remain; with nothing left the grid
  // keeps its old place.
  const int h = 面板->height() - 2 - top - 2;
  if (h <= 0) return;
  MSFlexGrid2->setGeometry(预览图->x(), top, 预览图->width(), h);
}

void 能耗图表窗体::年月列表初始化() {
  // Filling a box changes its current item, so the three stay silent until today's year and month
  // are in them.
  const QSignalBlocker b3(Combo3), b4(Combo4), b5(Combo5);
  Combo3->clear();
  for (int y = 1996; y <= 2079; ++y) Combo3->addItem(QString::number(y));
  Combo4->clear();
  Combo5->clear();
  for (int m = 1; m <= 12; ++m) Combo4->addItem(两位月份(m));
  for (int m = 1; m <= 12; ++m) Combo5->addItem(两位月份(m));
  const QDate today = Clock::today();
  // In an editable box this sets the edit text and does not move the list's index, which is why
  // the period is read back with currentText throughout.
  Combo3->setCurrentText(QString::number(today.year()));
  Combo4->setCurrentText(两位月份(today.month()));
  Combo5->setCurrentText(两位月份(today.month()));
}

// Reads the exception being handled, so it has to be called from a catch block, directly or
// through 统计失败. A negative number is shown as 0.
void 能耗图表窗体::报错(const QString& separator) {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox("错误号: " + QString::number(number < 0 ? 0 : number) + separator + "错误描述: " + text, vbInformation, kTitle);
}

void 能耗图表窗体::读取表具类型() {
  {
    // The blocker ends with this inner scope: the filling is silent, while the choice of the first
    // kind further down, from -1 to 0, makes the box emit its index change.
    const QSignalBlocker block(Combo1);
    Combo1->clear();
    try {
      for (const 表具类型行& k : energy::读取表具类型(数据库连接, true)) Combo1->addItem(k.表具类型, k.ID);
    } catch (...) {
      // The kinds read so far stay, with none chosen.
      Combo1->setCurrentIndex(-1);
      报错();
      return;
    }
    Combo1->setCurrentIndex(-1);
  }
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void 能耗图表窗体::读取管理处列表() {
  const QSignalBlocker block(Combo2);
  Combo2->clear();
  try {
    // The offices that belong to the user's department.
    for (const 管理处信息& o : 读取所属管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo2->addItem(o.列表文本());
  } catch (...) {
    报错();
  }
  // Also reached after a failed read. No office is preselected, and the counts return at once
  // until the user picks one.
  Combo2->setCurrentIndex(-1);
}

// The format is the MSFlexGrid heading form: | parts the columns, and ^, < or > before a caption
// centres its column or aligns it left or right.
void 能耗图表窗体::网格表头(FlexGrid* g, const QString& format) {
  // Back to the heading row alone, so setting a heading also drops the results of an earlier
  // count.
  g->setRows(1);
  g->setFormatString(format);
  for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
}

// Column 0 is left out and keeps the plain background. Code that needs a row's colour therefore
// reads it from column 1.
void 能耗图表窗体::行着色(int row, const QColor& c) {
  for (int col = 1; col < MSFlexGrid1->Cols(); ++col) MSFlexGrid1->setCellBackColor(row, col, c);
}

void 能耗图表窗体::显示忙(bool on) {
  Label2->setText(kBusy);
  Label2->adjustSize();
  Label2->setVisible(on);
  Label2->raise();
}

bool 能耗图表窗体::月份越界(int first, int last) {
  // True means refused: the message has been shown, the busy label is down and the focus is on the
  // first month, so the caller just returns. The range matters beyond the wording, as 能耗同比统计
  // stores month m at index m - 1.
  if (first >= 1 && first <= 12 && last >= 1 && last <= 12) return false;
  提示("月份必须在01至12之间!");
  显示忙(false);
  Combo4->setFocus();
  return true;
}

void 能耗图表窗体::条件框(const QString& frameTitle, int frameHeight, const QString& checkText, int checkWidth) {
  QWidget* p = Picture1;
  Label1_2 = label(p, "Label1(2)", "表具类型", QColor(0, 0, 192), 330, 735);
  Combo1->setGeometry(twips::rect(1140, 675, 2640, 375));
  Label1_3 = label(p, "Label1(3)", "管理处", QColor(0, 0, 192), 495, 1125);
  Combo2->setGeometry(twips::rect(1125, 1110, 2640, 375));
  Frame1 = make<QGroupBox>(p, "Frame1");
  Frame1->setTitle(frameTitle);
  Frame1->setGeometry(twips::rect(165, 1575, 3660, frameHeight));
  // The box's meaning depends on the window: 含负载损耗, which is passed to the count, in the pie
  // window, and 全选 for the attribute list in the trend windows.
  Check1 = make<QCheckBox>(Frame1, "Check1");
  Check1->setText(checkText);
  Check1->setGeometry(twips::rect(105, 255, checkWidth, 255));
  Check1->resize(std::max(Check1->width(), Check1->sizeHint().width()), Check1->height());  // the whole caption
  条件框色(Frame1);
  黑字色(Check1);
}

// All places are offsets from top, so a window with taller frames above just passes a larger one:
// 6720 puts the months at 7230 and the button at 7890. The labels are handed back for the caller's
// own members.
能耗图表窗体::年月标签 能耗图表窗体::年月条件(const QString& yearCaption, const QString& monthCaption,
                                              const QString& button, int top) {
  QWidget* p = Picture1;
  年月标签 l;
  l.年度 = label(p, "Label1(1)", yearCaption, QColor(0, 0, 192), 330, top + 60);
  Combo3->setGeometry(twips::rect(1140, top, 2640, 375));
  l.月份 = label(p, "Label1(4)", monthCaption, QColor(0, 0, 192), 330, top + 570);
  Combo4->setGeometry(twips::rect(1140, top + 510, 1050, 375));
  l.至 = label(p, "Label1(5)", "至", QColor(0, 0, 192), 2325, top + 570);
  Combo5->setGeometry(twips::rect(2730, top + 510, 1050, 375));
  Command3->setText(button);
  Command3->setGeometry(twips::rect(1095, top + 1170, 1620, 375));
  return l;
}

// Returns nothing, so that a handler can write return 月份有误(...) and refuse and leave in one step.
// Taking the busy label down does no harm where it was not yet up.
void 能耗图表窗体::月份有误(const QString& text) {
  提示(text);
  显示忙(false);
  Combo4->setFocus();
}

void 能耗图表窗体::两网格表头(const QString& format) {
  网格表头(MSFlexGrid1, format);
  网格表头(MSFlexGrid2, format);
}

void 能耗图表窗体::随机着色(int row, int range) {
  const int colour = 随机序号(random_, range);
  // The index is stored as well as the colour, because the pie looks its colour up in colours_ by
  // this number; the curves and bars read the cell colour instead.
  MSFlexGrid1->setRowData(row, colour);
  行着色(row, colours_[colour]);
}

void 能耗图表窗体::重绘(能耗图框* box) {
  // The box keeps all that was drawn on it, so a new chart would otherwise land on top of the old
  // one. 绘制 is the derived window's own drawing and serves both the window's chart and the
  // preview's.
  box->Cls();
  绘制(box);
}

void 能耗图表窗体::Command4_Click() {
  // Needs at least one result row below the heading, and does nothing while the panel is already
  // open.
  if (MSFlexGrid1->Rows() <= 1 || 面板->isVisible()) return;
  // Four fifths of the height above the status bar, centred in the whole
  // inner height, the status bar's included.
  const int H = body()->height(), W = body()->width();
  const int inner = H + (statusBar() && !statusBar()->isHidden() ? statusBar()->height() : 0);
  面板->resize(面板->width(), std::max(1, H * 4 / 5));
  面板->move((W - 面板->width()) / 2, (inner - 面板->height()) / 2);
  FlexGrid* g = MSFlexGrid2;
  g->setRedraw(false);
  // The counts, texts and colours of the result; the widths stay the load's.
  g->setRows(MSFlexGrid1->Rows());
  g->setCols(MSFlexGrid1->Cols());
  for (int r = 0; r < MSFlexGrid1->Rows(); ++r)
    for (int c = 0; c < MSFlexGrid1->Cols(); ++c) {
      // Copied cell by cell from the result grid, which stays the source; printing later reads
      // this copy, while the workbook reads the result grid.
      g->setTextMatrix(r, c, MSFlexGrid1->TextMatrix(r, c));
      if (r > 0) g->setCellBackColor(r, c, c == 0 ? QColor() : MSFlexGrid1->CellBackColor(r, c));
    }
  调整预览网格();
  g->setRedraw(true);
  布置预览网格();
  // Drawn anew rather than copied, since the preview box has its own size and the chart is laid
  // out from that.
  重绘(预览图);
  面板->show();
  面板->raise();
}

void 能耗图表窗体::Image1_Click() { 面板->hide(); }

图表工作簿 能耗图表窗体::网格工作簿(const QString& title, const QString& period, int textColumns) const {
  图表工作簿 b;
  b.标题 = title;
  b.管理处行 = " 管理处: " + 项目名称(Combo2->currentText());
  b.期间行 = period;
  // The trend windows pass 2 and 3, the number of columns ahead of their first month.
  b.文本列数 = textColumns;
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) b.表头 << MSFlexGrid1->TextMatrix(0, c);
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    // Entry i of 行 and of 行色 both belong to grid row i + 1; code that changes one list later, as
    // the pie's 工作簿 does, relies on that.
    b.行.push_back(MSFlexGrid1->RowTexts(r));
    b.行色.push_back(MSFlexGrid1->CellBackColor(r, 1));
  }
  return b;
}

// fromCol is the first column holding figures; those before it keep the alignment of the heading
// laid out at load.
void 能耗图表窗体::预览右对齐(int fromCol) {
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
    for (int c = fromCol; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setCellAlignment(r, c, FlexGrid::flexAlignRightCenter);
  // Centres the headings afresh, including those of columns that Command4_Click has just added.
  for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
}

void 能耗图表窗体::Command6_Click() {
  if (MSFlexGrid1->Rows() <= 1) return;
  // 写出工作簿 lets waiting events run, so the buttons that could start a count or open the preview in
  // the middle of an export are switched off. Both branches below come back to the line that
  // switches them on.
  for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(false);
  // The dialog does not ask about an existing file: the workbook is saved
  // under its own extension, and the save asks before it replaces one.
  const QString chosen =
      filedialog::getSaveFileName(this, "导出Excel", 导出默认名(), "电子表(*.xls);;电子表(*.xlsx)", false);
  if (chosen.isEmpty())
    提示("您取消了导出操作！");
  else
    导出到(导出文件(chosen));
  for (QPushButton* b : {Command2, Command3, Command4}) b->setEnabled(true);
}

// Takes the book by value: the caller supplies texts and colours, and the picture is added here to
// this copy.
void 能耗图表窗体::写出工作簿(const QString& path, 图表工作簿 book) {
  Label2->setText("正在导出数据，请稍等......");
  Label2->adjustSize();
  Label2->show();
  // The export keeps the event loop from running, so the message has to be painted now or it would
  // not be seen.
  QApplication::processEvents();
  导出后当前格();
  // Taken from the preview's chart, not the window's, so the sheet shows the chart in the
  // preview's size.
  book.图片 = png(预览图->图像());
  // The chart goes into the sheet by way of the clipboard, which the export
  // leaves empty: what the user had put on it is gone afterwards.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
  // The save asks before it replaces a workbook of that name; declined, the
  // export ends there.
  if (QFileInfo::exists(path) &&
      MsgBox("此位置中已经存在名为“" + QFileInfo(path).fileName() + "”的文件。是否替换该文件？",
             vbYesNo | vbExclamation, kTitle) != vbYes) {
    显示忙(false);
    MsgBox(errorBoxText("错误号: %1错误描述: %2", 1004, "文件已存在，未替换：" + path), vbInformation, kTitle);
    return;
  }
  QString error;
  const bool ok = 写入图表工作簿(path, book, &error);
  // Taken down before either message, since a message box stays up until it is answered.
  显示忙(false);
  // A workbook that cannot be saved: the number the spreadsheet gives a save
  // it cannot make, as when a replacement is declined.
  if (ok)
    提示(导出成功消息());
  else
    MsgBox(errorBoxText("错误号: %1错误描述: %2", 1004, error), vbInformation, kTitle);
}

图表页 能耗图表窗体::打印页() const {
  图表页 p;
  // Places on the panel are in pixels and are scaled to twips here, as are those of the title and
  // the chart.
  p.标题带顶 = 页标题带->y() * kTwips;
  p.标题带高 = 页标题带->height() * kTwips;
  p.标题 = 页标题->text();
  p.标题字体 = CanvasFont{页标题->font().family(), 12, true};
  // Replaces the family just read from the label, so the page's title does not depend on the font
  // the screen uses.
  p.标题字体.name = QStringLiteral("微软雅黑");
  p.标题顶 = 页标题->y() * kTwips;
  p.图 = 预览图->图像();
  p.图宽 = 预览图->width() * kTwips;
  p.图顶 = 预览图->y() * kTwips;
  p.图高 = 预览图->height() * kTwips;
  const FlexGrid* g = MSFlexGrid2;
  // Cells are placed from the grid's own corner, not the page's: columns 600 and 4000 wide put the
  // third cell at 4600. Each row starts again at 0 and lies below the heights added up so far.
  double top = 0;
  for (int r = 0; r < g->Rows(); ++r) {
    std::vector<页格> row;
    double left = 0;
    // Row heights and column widths go in as the grid gives them, without the factor used for the
    // panel's pixels.
    const double h = g->RowHeight(r);
    for (int c = 0; c < g->Cols(); ++c) {
      页格 cell;
      cell.文字 = g->TextMatrix(r, c);
      cell.字体 = CanvasFont{QStringLiteral("微软雅黑"), 9, g->CellFontBold(r, c)};
      cell.左 = left;
      cell.顶 = top;
      cell.宽 = g->ColWidth(c);
      cell.高 = h;
      left += cell.宽;
      row.push_back(cell);
    }
    top += h;
    p.格.push_back(row);
  }
  return p;
}

void 能耗图表窗体::Command5_Click() {
  // Gathered before the printer is asked for, so the drawing works from one finished copy and not
  // from the live controls.
  const 图表页 page = 打印页();
  print_output::run(
      PrintTarget::ask(this, windowTitle()),
      [](Canvas& c) {
        // The check shows its own message before it answers false, so the reason is known to the
        // user by then.
        if (纸张可用(c)) return true;
        提示("打印机纸张设置出错!");
        return false;
      },
      [&](Canvas& c) { 图表页打印(c, page); });
}

// ---- the consumption-share window ----------------------------------------------

namespace {
// Heading for both grids at load. 饼图网格列设置 later puts the counted months into the result grid's
// heading, while the preview keeps the widths set from this one.
QString 布局A() {
  return "^序" + blanks(4) + "|<表具属性" + blanks(46) + "|>起始月份耗量" + blanks(4) + "|>能耗占比" + blanks(4);
}
图表窗体名称 占比名称() {
  // Window, captions, the preview panel's controls, colour and design places.
  return {"frm能耗分析统计图表", "能耗分析统计图表", "能耗分析统计条件设置", "能耗分析统计饼图", "Picture7", "Picture8", "Label5", "Picture9", QColor(192, 255, 192), QRect(4575, 420, 3525, 450), QPoint(720, 75), QPoint(9495, 510), QPoint(10950, 510)};
}
}  // namespace

frm能耗分析统计图表::frm能耗分析统计图表() : 能耗图表窗体(占比名称()) {
  条件框("请勾选表具", 5025, "含负载损耗", 1500);
  TreeView1 = make<QTreeWidget>(Frame1, "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(twips::rect(75, 560, 3480, 4320));
  const 年月标签 l = 年月条件("统计年度", "统计月份", "开始统计", 6720);
  Label1_1 = l.年度;
  Label1_4 = l.月份;
  Label1_5 = l.至;
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    // The root is never ticked.
    if (item->data(0, Qt::UserRole).toString() == "Root" && item->checkState(0) != Qt::Unchecked) {
      // Unticking the root would raise itemChanged again, so the signal is held back while it is
      // done.
      const QSignalBlocker b(TreeView1);
      item->setCheckState(0, Qt::Unchecked);
    }
  });
}

void frm能耗分析统计图表::Form_Load() {
  生成饼图颜色表();
  统计网格初始化();
  预览网格初始化();
  年月列表初始化();
  读取表具类型();
  读取管理处列表();
  // No office is chosen yet, so this leaves the tree with its root alone, named after the kind in
  // Combo1. It has to come after both lists are read.
  Combo2_Click();
  布局();
}

void frm能耗分析统计图表::统计网格初始化() { 网格表头(MSFlexGrid1, 布局A()); }

void frm能耗分析统计图表::预览网格初始化() { 网格表头(MSFlexGrid2, 布局A()); }

void frm能耗分析统计图表::生成饼图颜色表() { colours_ = 颜色表生成(random_, 颜色相近判断); }

bool frm能耗分析统计图表::颜色相近判断(int r, int g, int b, const std::vector<QColor>& filled) {
  return 颜色相近检查(r, g, b, filled, 近色规则::饼图);
}

void frm能耗分析统计图表::Combo2_Click() {
  // Setting the check state of the new nodes would otherwise raise itemChanged for every one of
  // them.
  const QSignalBlocker block(TreeView1);
  TreeView1->clear();
  auto* root = new QTreeWidgetItem(TreeView1, {Combo1->currentText()});
  root->setData(0, Qt::UserRole, "Root");
  root->setIcon(0, 树图标(1));
  root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
  root->setCheckState(0, Qt::Unchecked);
  // Without both a kind and an office the tree stays at its bare root; a failed read ends the same
  // way.
  if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0) return;
  std::vector<能耗表具> meters;
  try {
    meters = 读取能耗表具树(数据库连接, 管理处代码(), Combo1->currentText());
  } catch (...) {
    报错();
    return;
  }
  QHash<QString, QTreeWidgetItem*> byKey{{"Root", root}};
  for (const 能耗表具& m : meters) {
    // Finds parents among the nodes made so far, so a parent has to come before its children in
    // meters. One whose parent is not found hangs directly under the root.
    QTreeWidgetItem* parent = byKey.value(上级节点键(m, meters), root);
    auto* node = new QTreeWidgetItem(parent, {m.节点文本()});
    // Three roles travel with a node: its key, which tells the root apart, then the meter number
    // and the level, which Command3_Click sorts by and checks.
    node->setData(0, Qt::UserRole, m.键());
    node->setData(0, Qt::UserRole + 1, m.电表编号);
    node->setData(0, Qt::UserRole + 2, m.层级);
    node->setIcon(0, 树图标(m.图标()));
    // With the automatic tristate on, ticking a parent would tick its children too, and the rule
    // that ticks must share one level would refuse nearly every such choice.
    node->setFlags((node->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
    node->setCheckState(0, Qt::Unchecked);
    // The first meter with a key keeps it: a later one with the same key still gets a node but is
    // not used as a parent.
    if (!byKey.contains(m.键())) byKey.insert(m.键(), node);
  }
  root->setExpanded(true);
  TreeView1->expandAll();
}

void frm能耗分析统计图表::饼图网格列设置(int first, int last) {
  // Months 3 to 5 head the third column 03月至05月耗量.
  网格表头(MSFlexGrid1, "^序" + blanks(2) + "|<表具属性" + blanks(46) + "|>" + 两位月份(first) + "月至" +
                            两位月份(last) + "月耗量" + blanks(8) + "|>耗量占比%" + blanks(8));
}

void frm能耗分析统计图表::Command3_Click() {
  if (Combo2->currentIndex() < 0) return;
  面板->hide();
  // The meter nodes in the order they were added, the root skipped.
  std::vector<QTreeWidgetItem*> nodes;
  // A std::function because the lambda calls itself; a parent is noted before its children.
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* it) {
    for (int i = 0; i < it->childCount(); ++i) {
      nodes.push_back(it->child(i));
      walk(it->child(i));
    }
  };
  if (TreeView1->topLevelItemCount() > 0) walk(TreeView1->topLevelItem(0));
  // By level first, then by number compared as text, so 10 comes before 9. A level of 0 or less is
  // treated as INT_MAX and goes last.
  std::stable_sort(nodes.begin(), nodes.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    const int la = a->data(0, Qt::UserRole + 2).toInt(), lb = b->data(0, Qt::UserRole + 2).toInt();
    const int ka = la > 0 ? la : INT_MAX, kb = lb > 0 ? lb : INT_MAX;
    if (ka != kb) return ka < kb;
    return QString::compare(a->data(0, Qt::UserRole + 1).toString(), b->data(0, Qt::UserRole + 1).toString(),
                            Qt::CaseSensitive) < 0;
  });
  std::optional<int> level;
  QStringList ticked;
  for (QTreeWidgetItem* n : nodes) {
    if (n->checkState(0) != Qt::Checked) continue;
    const int l = n->data(0, Qt::UserRole + 2).toInt();
    // The first ticked node sets the level and any other level ends the count, before anything on
    // the window but the preview has changed.
    if (level && *level != l) {
      提示("勾选的表具存在不同层级，请重新勾选表具，必须是同级勾选！");
      return;
    }
    level = l;
    ticked << n->data(0, Qt::UserRole + 1).toString();
  }
  if (!level) {
    提示("请勾选表具，必须是同级勾选！");
    return;
  }
  // Stored only once the ticks have passed; 能耗饼图统计 takes the meters from this member.
  勾选表具列表 = ticked;
  const int first = 月份数值(Combo4->currentText()), last = 月份数值(Combo5->currentText());
  // Equal months are allowed here, since shares can be taken of a single month, unlike in the
  // month-on-month window.
  if (first > last) return 月份有误("截至月份必须大于或等于开始月份!");
  显示忙(true);
  WaitCursor wait;
  饼图网格列设置(first, last);
  能耗饼图统计();
  // Runs after a failed count as well: the grid then has no result rows, and the clearing inside
  // removes the previous pie.
  重绘(Picture6);
}

void frm能耗分析统计图表::能耗饼图统计() {
  FlexGrid* g = MSFlexGrid1;
  g->hide();
  g->setRows(1);
  std::vector<占比行> rows;
  try {
    rows = 能耗占比统计(数据库连接, {管理处代码(), Combo1->currentText(), Combo3->currentText(), Combo4->currentText(),
                                    Combo5->currentText(), 勾选表具列表, Check1->isChecked()});
  } catch (...) {
    g->show();
    显示忙(false);
    报错();
    return;
  }
  for (const 占比行& r : rows) {
    // Rows() counts the heading, so before the row is added it is exactly the next serial number:
    // 1 for the first row.
    const int row = g->AddItem({QString::number(g->Rows()), r.表具属性, 数量文本(r.耗量),
                                !r.合计 && r.万分比 ? 占比文本(*r.万分比) : QString()});
    // The total and rows without a share get no colour, in step with the empty share text above.
    if (!r.合计 && r.万分比) 随机着色(row, 191);
  }
  g->show();
  显示忙(false);
}

// Mode 1 goes with the chart on the window, 2 with the preview's box.
void frm能耗分析统计图表::绘制(能耗图框* box) { 能耗饼图绘制(box, box == Picture6 ? 1 : 2); }

void frm能耗分析统计图表::能耗饼图绘制(能耗图框* box, int mode) {
  box->Cls();
  std::vector<饼块> rows;
  // Stops before the last row, which holds the total: with five rows, the heading, three meters
  // and the total, rows 1 to 3 are drawn.
  for (int r = 1; r <= MSFlexGrid1->Rows() - 2; ++r) {
    const QString share = MSFlexGrid1->TextMatrix(r, 3);
    // An empty share is drawn as 0. The index stored by 随机着色 is held within 0 to 199, so colours_
    // must have at least 200 entries.
    rows.push_back({share.isEmpty() ? 0 : 占比数值(share), MSFlexGrid1->TextMatrix(r, 1), share,
                    colours_[std::clamp<qint64>(MSFlexGrid1->RowData(r), 0, 199)]});
  }
  energy::能耗饼图绘制(box->画布(), box->ScaleWidth(), mode, rows);
  box->update();
  Picture6->show();
}

// The preview grid keeps the widths and alignments it was given at load.
void frm能耗分析统计图表::调整预览网格() {}

QString frm能耗分析统计图表::导出默认名() const {
  return "能耗分析饼图数据" + Combo3->currentText() + "年" + Combo4->currentText() + "至" + Combo5->currentText() + "月";
}

void frm能耗分析统计图表::能耗饼图导出(const QString& path) { 写出工作簿(path, 工作簿()); }

图表工作簿 frm能耗分析统计图表::工作簿() const {
  图表工作簿 b = 网格工作簿("能耗统计分析饼图数据",
                           " 分析年度: " + Combo3->currentText() + "年    月份: " + Combo4->currentText() + " 至 " +
                               Combo5->currentText() + " 月",
                           -1);
  // Rows without a share (a total of 0) and 合计 get no fill.
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (r == MSFlexGrid1->Rows() - 1 || MSFlexGrid1->TextMatrix(r, 3).isEmpty()) b.行色[size_t(r - 1)].reset();
  return b;
}

// ---- the trend windows -----------------------------------------------------------

能耗趋势窗体::能耗趋势窗体(const 图表窗体名称& n) : 能耗图表窗体(n) {
  QWidget* p = Picture1;
  条件框("表具属性选择", 2385, "全选", 660);
  List1 = make<QListWidget>(Frame1, "List1");
  List1->setGeometry(twips::rect(75, 540, 3510, 1740));
  层级框 = make<QGroupBox>(p, "Frame2");
  层级框->setTitle("表具层级选择");
  层级框->setGeometry(twips::rect(165, 4095, 3660, 1440));
  条件框色(层级框);
  // Single choice, unlike the ticked list above: 月度统计 counts the level of this list's current
  // item.
  层级表 = make<QListWidget>(层级框, "List2");
  层级表->setGeometry(twips::rect(75, 300, 3495, 1050));
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
}

void 能耗趋势窗体::全选(QCheckBox* box, QListWidget* list) {
  // With nothing to tick, the box is put back to unticked, silently, or its toggled signal would
  // lead straight back here.
  if (list->count() == 0) {
    const QSignalBlocker b(box);
    box->setChecked(false);
    return;
  }
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(box->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void 能耗趋势窗体::Check1_Click() { 全选(Check1, List1); }

// Gives the ticked attribute codes, or nothing when the count must not start. Missing attributes
// bring a message; a missing office or level ends it silently.
std::optional<QStringList> 能耗趋势窗体::开始条件() {
  if (Combo2->currentIndex() < 0) return std::nullopt;
  // The open preview shows the previous result and would no longer match the grid.
  面板->hide();
  const QStringList attrs = 勾选属性();
  if (attrs.isEmpty()) {
    提示("请勾选表具属性!");
    return std::nullopt;
  }
  if (层级表->count() == 0 || !层级表->currentItem()) return std::nullopt;
  return attrs;
}

月度结果 能耗趋势窗体::月度统计(const QString& year, int first, int last) const {
  // Two things must be in place: a current item in 层级表, which 开始条件 makes sure of, and 属性编号列表,
  // which Command3_Click stores before it counts.
  return 能耗月度统计(数据库连接, {管理处代码(),
                                   Combo1->currentText(),
                                   {year},
                                   Combo4->currentText(),
                                   Combo5->currentText(),
                                   first,
                                   last,
                                   层级表->currentItem()->data(Qt::UserRole).toInt(),
                                   属性编号列表});
}

void 能耗趋势窗体::统计失败() {
  // Before the message, which would otherwise leave the busy text standing until it is answered.
  显示忙(false);
  报错();
}

// The level list keeps the levels of the kind in force when an office was
// last chosen, until an office is chosen again.
void 能耗趋势窗体::种类改变() { 读取表具属性(); }

void 能耗趋势窗体::管理处改变() { 读取表具层级(); }

// The list is emptied once its query is open: a query that cannot be opened
// leaves the list as it was; one that fails while it is read keeps the items
// added so far.
void 能耗趋势窗体::读取表具属性() {
  try {
    const Dialect& d = 数据库连接.dialect();
    // The codes are text, so they are sorted by length first: 2 then comes before 10, which plain
    // text order would turn round.
    Query q = 数据库连接.query("SELECT 编号, 属性, 业户表 FROM 表具属性设置 WHERE 表具种类 = ? ORDER BY " +
                                    d.length("编号") + ", 编号",
                                {Combo1->currentText()});
    List1->clear();
    while (q.next()) {
      // A null flag counts as no tenant meter.
      const bool tenants = !q.isNull("业户表") && q.boolean("业户表");
      // The code comes first, followed by a blank, because 勾选属性 cuts it back out of this text with
      // 项目代码.
      auto* item = new QListWidgetItem(q.text("编号") + " " + q.text("属性") + (tenants ? "【单元表具】" : ""), List1);
      item->setData(Qt::UserRole, tenants ? 1 : 0);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  } catch (...) {
    报错();
  }
}

void 能耗趋势窗体::读取表具层级() {
  try {
    Query q = 数据库连接.query("SELECT DISTINCT 类型 FROM 电表设置 WHERE 种类 = ? AND 管理处 = ? AND 类型 IS NOT NULL "
                                "ORDER BY 类型",
                                {Combo1->currentText(), 管理处代码()});
    层级表->clear();
    while (q.next()) {
      const QString l = QString::number(q.integer("类型"));
      auto* item = new QListWidgetItem(l + " 第" + l + "层级表具", 层级表);
      // The number itself is kept beside the caption, so 月度统计 does not have to read it out of the
      // text.
      item->setData(Qt::UserRole, int(q.integer("类型")));
    }
  } catch (...) {
    报错();  // the levels shown or read so far stay
    return;
  }
  // Chooses the first level at once, so that 开始条件 finds a current item without a click by the
  // user. After a failed read this is not reached.
  if (层级表->count() > 0) 层级表->setCurrentRow(0);
}

QStringList 能耗趋势窗体::勾选属性() const {
  QStringList codes;
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->checkState() == Qt::Checked) codes << 项目代码(List1->item(i)->text());
  return codes;
}

// The year-on-year window uses this sequence as it stands and adds its year list through 年月选项初始化;
// the month-on-month window has its own.
void 能耗趋势窗体::Form_Load() {
  结果网格初始化();
  预览网格初始化();
  年月选项初始化();
  读取表具类型();
  读取管理处();
  colours_ = 颜色表生成(random_, rule_);
  布局();
}

// Five columns without a year column, six with one. It is the heading at load; 月份网格初始化 replaces it
// in the result grid at each count.
QString 能耗趋势窗体::汇总表头() const {
  return "^序" + blanks(2) + "|<表具属性" + blanks(46) + (有年度列() ? "|^同比年度" + blanks(8) : QString()) +
         "|^起始月份" + blanks(4) + "|^截止月份" + blanks(4) + "|>能耗数量" + blanks(4);
}

void 能耗趋势窗体::结果网格初始化() { 网格表头(MSFlexGrid1, 汇总表头()); }

void 能耗趋势窗体::预览网格初始化() { 网格表头(MSFlexGrid2, 汇总表头()); }

void 能耗趋势窗体::年月选项初始化() { 年月列表初始化(); }

void 能耗趋势窗体::读取管理处() { 读取管理处列表(); }

void 能耗趋势窗体::月份网格初始化(int first, int last) {
  const bool yearColumn = 有年度列();
  QString f = "^序" + blanks(2) + "|<表具属性" + blanks(yearColumn ? 45 : 46);
  if (yearColumn) f += "|^同比年度" + blanks(8);
  // One column a month: 3 to 5 adds 03月能耗, 04月能耗 and 05月能耗, making five columns, or six with the
  // year. The rows filled in afterwards must hold their values in this order.
  for (int m = first; m <= last; ++m) f += "|>" + 两位月份(m) + "月能耗" + blanks(8);
  网格表头(MSFlexGrid1, f);
}

QStringList 能耗趋势窗体::月份列表() const {
  QStringList months;
  const int from = 有年度列() ? 3 : 2;
  // The months are cut from the headings, 03 out of 03月能耗, not read from the boxes, so a chart
  // drawn later still matches the grid after the user has changed the boxes.
  for (int c = from; c < MSFlexGrid1->Cols(); ++c) months << MSFlexGrid1->TextMatrix(0, c).left(2);
  return months;
}

// ---- month on month ------------------------------------------------------------

namespace {
图表窗体名称 环比名称() {
  // Window, captions, the preview panel's controls, colour and design places.
  return {"frm能耗环比分析图表", "能耗环比分析图表", "能耗环比分析条件设置", "能耗环比分析趋势图", "Picture8", "Picture9", "Label6", "Picture10", QColor(192, 255, 192), QRect(3915, 465, 4965, 450), QPoint(1245, 45), QPoint(9555, 510), QPoint(10950, 510), "Label5"};
}
}  // namespace

void frm能耗环比分析图表::Form_Load() {
  统计网格初始化();
  预览网格初始化();
  年月列表初始化();
  读取表具类型();
  读取管理处列表();
  生成曲线颜色表();
  布局();
}

void frm能耗环比分析图表::统计网格初始化() { 结果网格初始化(); }

void frm能耗环比分析图表::环比网格列设置(int first, int last) { 月份网格初始化(first, last); }

void frm能耗环比分析图表::生成曲线颜色表() { colours_ = 颜色表生成(random_, 颜色相近判断); }

bool frm能耗环比分析图表::颜色相近判断(int r, int g, int b, const std::vector<QColor>& filled) {
  return 颜色相近检查(r, g, b, filled, 近色规则::趋势);
}

frm能耗环比分析图表::frm能耗环比分析图表() : 能耗趋势窗体(环比名称()) {
  List2 = 层级表;
  const 年月标签 l = 年月条件("环比年度", "环比月份", "开始分析", 5700);
  Label1_1 = l.年度;
  Label1_4 = l.月份;
  Label1_5 = l.至;
}

void frm能耗环比分析图表::Command3_Click() {
  const std::optional<QStringList> ticked = 开始条件();
  if (!ticked) return;
  显示忙(true);
  const int first = 月份数值(Combo4->currentText()), last = 月份数值(Combo5->currentText());
  // The message for equal or reversed months comes first, so the span below is at least 2 when it
  // is tested.
  if (first >= last) return 月份有误("环比截至月份必须大于环比开始月份!");
  // Months 5 and 6 span two and are refused; 5 to 7 span three and pass.
  if (last - first + 1 < 3) return 月份有误("环比月份数必须是连续三个月及以上的能耗数据!");
  if (月份越界(first, last)) return;
  属性编号列表 = *ticked;
  // Has to come before the rows: it empties the grid and makes the month columns they fill.
  环比网格列设置(first, last);
  try {
    能耗环比统计(first, last);
  } catch (...) {
    // Leaves before the drawing, so a failed count does not replace the chart.
    return 统计失败();
  }
  重绘(Picture6);
}

void frm能耗环比分析图表::能耗环比统计(int 起始月, int 截止月) {
  const 月度结果 res = 月度统计(Combo3->currentText(), 起始月, 截止月);
  // Kept as a member because the curves are scaled by it, and the preview draws them again long
  // after the count.
  最大耗量 = res.最大耗量;
  WaitCursor wait;
  FlexGrid* g = MSFlexGrid1;
  g->hide();
  g->setRows(1);
  // One year was asked for, so the first list is the whole result.
  for (const 月度行& r : res.年度行.front()) {
    QStringList texts{QString::number(g->Rows()), r.显示名(true)};
    for (const Money& v : r.月耗量) texts << 数量文本(v);
    g->AddItem(texts);
  }
  for (int row = 1; row < g->Rows(); ++row) 随机着色(row, 181);
  g->show();
  显示忙(false);
}

void frm能耗环比分析图表::绘制(能耗图框* box) { 能耗环比曲线绘制(box); }

void frm能耗环比分析图表::能耗环比曲线绘制(能耗图框* box) {
  box->Cls();
  std::vector<曲线行> rows;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    曲线行 row;
    // The values are read back from the grid's texts, from column 2 on, past the serial number and
    // the name.
    for (int c = 2; c < MSFlexGrid1->Cols(); ++c) row.值.push_back(前导数值(MSFlexGrid1->TextMatrix(r, c)).toDouble());
    row.颜色 = MSFlexGrid1->CellBackColor(r, 1);
    rows.push_back(row);
  }
  // The drawing reads the grid cell by cell and leaves it on the last one.
  if (MSFlexGrid1->Rows() > 1) {
    MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
    MSFlexGrid1->setCol(MSFlexGrid1->Cols() - 1);
  }
  // 月份列表 starts at the same column as the values read above, so value i of a row belongs to month
  // i. 几何 describes the latest drawing, and opening the preview replaces it.
  几何 = 能耗环比趋势图绘制(box->画布(), box->ScaleWidth(), box->ScaleHeight(), 月份列表(), rows, 最大耗量.toDouble());
  box->update();
}

void frm能耗环比分析图表::调整预览网格() { 预览右对齐(2); }

QString frm能耗环比分析图表::导出默认名() const {
  return "能耗环比数据" + Combo3->currentText() + "年" + Combo4->currentText() + "至" + Combo5->currentText() + "月";
}

void frm能耗环比分析图表::能耗环比导出(const QString& path) { 写出工作簿(path, 工作簿()); }

图表工作簿 frm能耗环比分析图表::工作簿() const {
  return 网格工作簿("能耗环比分析趋势数据",
                    " 环比年度: " + Combo3->currentText() + "年   月份: " + Combo4->currentText() + " 至 " +
                        Combo5->currentText() + " 月",
                    2);
}

// ---- year on year --------------------------------------------------------------

namespace {
图表窗体名称 同比名称() {
  // Window, captions, the preview panel's controls, colour and design places.
  return {"frm能耗同比分析图表", "能耗同比分析图表", "能耗同比分析条件设置", "能耗同比分析直方图", "Picture7", "Picture8", "Label5", "Picture9", QColor(255, 224, 192), QRect(4650, 450, 3315, 450), QPoint(555, 45), QPoint(9465, 525), QPoint(10935, 525)};
}
// Indexed by the distance from the chosen year less 1, so the number of captions has to match the
// loop in Combo3_Click.
const char* const kEarlier[] = {"前一年度", "前二年度", "前三年度", "前四年度"};
}  // namespace

frm能耗同比分析图表::frm能耗同比分析图表() : 能耗趋势窗体(同比名称()) {
  List3 = 层级表;
  // In this window List2 and Frame2 are the names of the list and frame for the earlier years, so
  // the shared level list and its frame give them up.
  List3->setObjectName("List3");
  层级框->setObjectName("Frame3");
  QWidget* p = Picture1;
  Frame2 = make<QGroupBox>(p, "Frame2");
  Frame2->setTitle("同比年度");
  Frame2->setGeometry(twips::rect(165, 5655, 3660, 2070));
  Label1_6 = label(Frame2, "Label1(6)", "当年年度", Qt::black, 330, 270);
  // Done before the geometry is set, since a place is relative to the parent and the new parent is
  // the frame.
  Combo3->setParent(Frame2);
  Combo3->setGeometry(twips::rect(1095, 225, 2310, 375));
  Check2 = make<QCheckBox>(Frame2, "Check2");
  Check2->setText("全选");
  Check2->setGeometry(twips::rect(120, 540, 765, 255));
  List2 = make<QListWidget>(Frame2, "List2");
  List2->setGeometry(twips::rect(90, 825, 3450, 1170));
  Label1_4 = label(p, "Label1(4)", "同比月份", QColor(0, 0, 192), 510, 8010);
  Combo4->setGeometry(twips::rect(1335, 7980, 750, 375));
  Label1_5 = label(p, "Label1(5)", "至", QColor(0, 0, 192), 2130, 8010);
  Combo5->setGeometry(twips::rect(2385, 7980, 750, 375));
  Command3->setText("开始分析");
  Command3->setGeometry(twips::rect(1095, 8595, 1620, 375));
  // Shifts the exit button: 布局 takes this hidden button's left edge, now 262 pixels, as the gap to
  // the right of Command1.
  Command2->move(twips::px(3930), Command2->y());
  // The chart area's title box at its designed size, its caption within it.
  Picture5->resize(twips::px(4995), twips::px(390));
  Label3->setGeometry(twips::rect(1350, 45, 2175, 330));
  // The frames' captions are blue; the check boxes inside keep black text.
  条件框色(Frame2);
  黑字色(Check2);
  // A year chosen from the list rebuilds the earlier years; a typed one does
  // not, also when Enter confirms a typed year that the list holds.
  auto* enter = new 回车标记(this);
  // The key may reach the box or its edit field, so both are watched.
  Combo3->installEventFilter(enter);
  Combo3->lineEdit()->installEventFilter(enter);
  // activated comes from the user's choice and not from text set in code, so the load has to call
  // Combo3_Click itself.
  on(Combo3, &QComboBox::activated, this, [this, enter](int) {
    if (!enter->按下) Combo3_Click();
  });
  // It opens at its designed client area, the status bar included.
  resize(twips::px(18645), twips::px(10815));
  on(Check2, &QCheckBox::toggled, this, [this](bool) { Check2_Click(); });
}

// The period boxes, then the earlier years of the year shown.
void frm能耗同比分析图表::年月选项初始化() {
  能耗趋势窗体::年月选项初始化();
  Combo3_Click();
}

void frm能耗同比分析图表::Combo3_Click() {
  List2->clear();
  const int y = 月份数值(Combo3->currentText());
  for (int k = 1; k <= 4; ++k) {
    // For 2024 the list reads 2023 to 2020, with 2023 alone ticked. The year stands first,
    // followed by a blank, so Command3_Click can cut it out again with 项目代码.
    auto* item = new QListWidgetItem(QString::number(y - k) + " " + kEarlier[k - 1], List2);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(k == 1 ? Qt::Checked : Qt::Unchecked);
  }
}

void frm能耗同比分析图表::Check2_Click() { 全选(Check2, List2); }

void frm能耗同比分析图表::Command3_Click() {
  const std::optional<QStringList> ticked = 开始条件();
  if (!ticked) return;
  QStringList earlier;
  for (int i = 0; i < List2->count(); ++i)
    if (List2->item(i)->checkState() == Qt::Checked) earlier << 项目代码(List2->item(i)->text());
  if (earlier.isEmpty()) {
    提示("请勾选以前年度!");
    return;
  }
  显示忙(true);
  // The months are compared as typed ("3.4" after "3.2" is refused); the
  // grid's month columns take them rounded.
  if (前导数值(Combo4->currentText()) > 前导数值(Combo5->currentText()))
    return 月份有误("同比截至月份必须大于或等于同比开始月份!");
  const int first = 月份数值(Combo4->currentText()), last = 月份数值(Combo5->currentText());
  if (月份越界(first, last)) return;
  属性编号列表 = *ticked;
  月份网格初始化(first, last);
  // Entry 0 is the year in the box and the ticked earlier years follow, nearest first. The list
  // offers four, so there are at most five, and the position is also the index into 同比数据.
  同比年度数组 = QStringList{Combo3->currentText()} + earlier;
  WaitCursor wait;
  // Reset here because 能耗同比统计 only ever raises it: after the loop it is the maximum over all the
  // years, and one scale fits every bar.
  最大耗量 = Money();
  try {
    for (int k = 0; k < 同比年度数组.size(); ++k) 能耗同比统计(first, last, k, 同比年度数组[k]);
  } catch (...) {
    return 统计失败();
  }
  能耗同比结果填表(first, last);
  // With a maximum of zero there is nothing to scale the bars by, so a message takes the place of
  // the drawing; the grid is filled either way.
  if (!最大耗量.isZero()) {
    重绘(Picture6);
  } else {
    提示("无画直方图统计数据!");
  }
  显示忙(false);
}

void frm能耗同比分析图表::能耗同比统计(int 起始月, int 截止月, int 年度序号, const QString& 年度) {
  const 月度结果 res = 月度统计(年度, 起始月, 截止月);
  if (res.最大耗量 > 最大耗量) 最大耗量 = res.最大耗量;
  // Keeps the index within the five lists, 0 for the chosen year and 1 to 4 for the earlier ones.
  if (年度序号 < 0 || 年度序号 > 4) return;
  std::vector<同比记录>& list = 同比数据[size_t(年度序号)];
  list.clear();
  for (const 月度行& r : res.年度行.front()) {
    同比记录 rec;
    // True is passed for the chosen year alone, the first row of each group in the grid.
    rec.属性名称 = r.显示名(年度序号 == 0);
    rec.统计年度 = 年度;
    // The result counts from the first month asked for, the record from January: starting at month
    // 3, value 0 goes to index 2.
    for (int m = 起始月; m <= 截止月; ++m) rec.月耗量[size_t(m - 1)] = r.月耗量[size_t(m - 起始月)];
    list.push_back(rec);
  }
}

void frm能耗同比分析图表::能耗同比结果填表(int 起始月, int 截止月) {
  FlexGrid* g = MSFlexGrid1;
  g->hide();
  g->setRows(1);
  // Only lists filled by this count are read; an earlier count with more years may have left rows
  // in the later ones.
  const size_t lists = size_t(std::min<qsizetype>(同比年度数组.size(), 5));
  for (size_t i = 0; i < 同比数据[0].size(); ++i)
    for (size_t k = 0; k < lists; ++k) {
      // A year with fewer rows than the chosen one is passed over, without leaving a gap in the
      // serial numbers.
      if (i >= 同比数据[k].size()) continue;
      const 同比记录& rec = 同比数据[k][i];
      QStringList texts{QString::number(g->Rows()), rec.属性名称, rec.统计年度};
      for (int m = 起始月; m <= 截止月; ++m) texts << 数量文本(rec.月耗量[size_t(m - 1)]);
      g->AddItem(texts);
    }
  for (int row = 1; row < g->Rows(); ++row) 随机着色(row, 191);
  g->show();
}

void frm能耗同比分析图表::绘制(能耗图框* box) {
  std::vector<直方行> rows;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    直方行 row;
    row.年度 = MSFlexGrid1->TextMatrix(r, 2);
    // Passed on as the texts shown in the grid, starting after the serial number, the name and the
    // year.
    for (int c = 3; c < MSFlexGrid1->Cols(); ++c) row.值 << MSFlexGrid1->TextMatrix(r, c);
    row.颜色 = MSFlexGrid1->CellBackColor(r, 1);
    rows.push_back(row);
  }
  // The scale follows 最大耗量 of the last count, not the rows handed over, so the window's chart and
  // the preview's are scaled alike.
  刻度上限 = 能耗同比直方图绘制(box->画布(), box->ScaleWidth(), box->ScaleHeight(), 月份列表(), rows, 最大耗量.toDouble());
  box->update();
}

// The preview's columns keep the widths of the summary heading laid out at
// load; only columns beyond it take the result's.
void frm能耗同比分析图表::调整预览网格() { 预览右对齐(3); }

QString frm能耗同比分析图表::导出默认名() const {
  return "能耗年度同比数据" + Combo4->currentText() + "至" + Combo5->currentText() + "月";
}

图表工作簿 frm能耗同比分析图表::工作簿() const {
  // The period line names the months alone; the years stand in the third column, one of the 3
  // ahead of the months.
  return 网格工作簿("能耗年度同比分析数据", " 同比月份: " + Combo4->currentText() + " 至 " + Combo5->currentText() + " 月", 3);
}

}  // namespace energy
