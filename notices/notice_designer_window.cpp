/*
 * Runs a window for laying out printed notices: a white page of texts, barcodes and lines,
 * measured in millimetres, with a toolbar, floating panels and a right-click menu. The page widget
 * paints the layout model 页 and turns mouse positions into millimetres for the window's handlers.
 * Those handlers change the model and then call 刷新, which rebuilds the lists, moves the selection
 * squares and repaints. Selections are held as uids with 0 for none, and looked up again when
 * needed. Form_Load has to fill the lists before List8_Click can load a format, and both end by
 * taking the snapshot that unsaved changes are judged against.
 */
#include "notices/notice_designer_window.h"
#include "toolkit/ui/twips.h"

#include <QTimer>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRectF>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/session.h"
#include "notices/legacy_designer.h"
#include "notices/notice_formats.h"
#include "toolkit/db/database.h"
#include "toolkit/print/canvas.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"

using namespace notices;

namespace {

// Painting, hit testing and the placing of the squares share this factor, so they agree on where
// an element stands. At 96 dpi it is 96 / 25.4, about 3.78, and a page 100 mm wide takes 378
// pixels. Without a primary screen 96 dpi is assumed.
double 每毫米像素() {
  const double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96.0;
  return dpi / 25.4;
}

const QStringList k单据字段表 = {"单据年月", "合同编号", "合同名称", "客户编号", "客户名称", "业主编号", "业主名称",
                               "起租日期", "终止日期", "中止日期", "座落",     "面积",     "单据付款日期"};
const QStringList k管理处字段 = {"区域名称", "办公地点", "联系电话", "收款单位", "收款银行", "收款账号"};
// Paired by index with k类型名称: 类型列表 counts over the codes and reads the name at the same index, so
// an entry added to one list needs its partner in the other.
const QStringList k类型代号 = {"T", "YYYY", "MM", "DD", "N", "C", "L4", "R2", "XZ"};
const QStringList k类型名称 = {"字符", "年份", "月份", "日期", "数字", "货币", "前四位", "后两位", "房屋性质"};
// The entries of the field-type list: "C\t货币", or padded "C      货币".
QStringList 类型列表(bool 补空格) {
  QStringList out;
  // leftJustified pads to 7 characters but does not cut, so a padded code has to stay shorter than
  // 7: otherwise no blank would follow it and 类型代号 could not split the entry.
  for (qsizetype i = 0; i < k类型代号.size(); ++i)
    out << (补空格 ? k类型代号[i].leftJustified(7, ' ') : k类型代号[i] + "\t") + k类型名称[i];
  return out;
}
// The code of an entry: its text before the tab or the first blank.
QString 类型代号(const QString& entry) { return entry.section(QRegularExpression("[\t ]"), 0, 0); }
// Charge-item captions for a format that names its items by display name. List8_Click chooses
// between this list, taken from the parameters, and the longer one below by the format's flag.
const QStringList k项目字段按显示名 = {"收费项目名称", "项目应收年月", "本月应收", "日期范围", "显示单价", "显示实耗数"};
const QStringList k项目字段按代号 = {"收费项目名称", "项目应收年月", "本月应收", "单价",     "实耗数",
                                     "上次抄见数",   "本次抄见数",   "日期范围", "账期",     "费用说明",
                                     "固定补贴金额", "分摊数",       "附加费率", "附加费",   "表具种类",
                                     "表具编号",     "车位编号",     "车库编号", "牌照号",   "停车证编号"};
const QStringList k明细字段 = {"明细项目代号", "明细项目名称", "明细应收年月", "明细本月应收", "明细日期范围", "表具种类",
                               "表具编号",     "上月抄见数",   "本月抄见数",   "实耗数",       "单价",         "倍率",
                               "固定补贴金额", "附加费率",     "附加费",       "分摊数",       "备注",         "说明",
                               "车位编号",     "车库编号",     "牌照号",       "停车证编号",   "账期"};

// The picture of a toolbar button, by its key: a sheet of paper, a letter,
// a stroke, a form, a price list, a building, a sum, the capital 大, a
// calendar, a disk, a magnifier, a page with a pen, a door, a list, bars.
QIcon 工具栏图标(const QString& key) {
  // The coordinates below are laid out for this 20 × 20 square. A key that matches no branch gives
  // a fully transparent icon, not an error.
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPen ink(QColor(40, 60, 110), 1.4);
  p.setPen(ink);
  // The size is set in pixels, so that a letter fills the same part of the 20-pixel square
  // whatever the screen's dpi.
  const auto letters = [&](const QString& text, int size) {
    QFont f = p.font();
    f.setPixelSize(size);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, text);
  };
  if (key == "ZhiZhang") {
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 12, 16);
    p.drawLine(12, 2, 16, 6);
  } else if (key == "Caption") {
    letters("A", 15);
  } else if (key == "Line") {
    p.setPen(QPen(QColor(40, 60, 110), 2));
    p.drawLine(3, 17, 17, 3);
  } else if (key == "Fields") {
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(2, 3, 16, 14);
    for (int y : {7, 11, 15}) p.drawLine(5, y, 15, y);
  } else if (key == "Item") {
    letters("¥", 15);
  } else if (key == "Inf") {
    p.setBrush(QColor(200, 215, 235));
    p.drawRect(5, 4, 10, 14);
    for (int y : {7, 11}) p.drawLine(8, y, 12, y);
  } else if (key == "HJ") {
    letters("Σ", 15);
  } else if (key == "DX") {
    letters("大", 14);
  } else if (key == "DYRQ") {
    p.setBrush(Qt::white);
    p.drawRect(3, 4, 14, 13);
    p.fillRect(QRectF(3, 4, 14, 4), QColor(190, 60, 50));
    p.drawPoint(8, 12);
    p.drawPoint(12, 12);
  } else if (key == "SAVE") {
    p.setBrush(QColor(70, 100, 170));
    p.drawRect(3, 3, 14, 14);
    p.fillRect(QRectF(6, 3.7, 8, 5), Qt::white);
  } else if (key == "PR") {
    p.drawEllipse(3, 3, 10, 10);
    p.setPen(QPen(QColor(40, 60, 110), 2.5));
    p.drawLine(12, 12, 17, 17);
  } else if (key == "Change") {
    p.setBrush(Qt::white);
    p.drawRect(3, 2, 11, 15);
    p.setPen(QPen(QColor(190, 120, 30), 2));
    p.drawLine(9, 15, 17, 7);
  } else if (key == "Exit") {
    p.drawRect(4, 2, 9, 16);
    p.drawLine(11, 10, 18, 10);
    p.drawLine(15, 7, 18, 10);
    p.drawLine(15, 13, 18, 10);
  } else if (key == "mxQD") {
    for (int y : {5, 10, 15}) {
      p.drawPoint(4, y);
      p.drawLine(7, y, 17, y);
    }
  } else if (key == "Bar") {
    for (int x : {3, 6, 7, 10, 13, 14, 16}) p.drawLine(x, 3, x, 17);
  }
  return QIcon(pm);
}

// A made-up picture that stands for a barcode on the page; it encodes nothing of the element. The
// seed is fixed, so the bars come out the same on each run.
QImage 样本条码() {
  QImage img(183, 59, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  quint32 seed = 0x2545F491u;
  int x = 6;
  // Bars begin left of x = 177 and are at most 3 pixels wide, so the last one ends by x = 179,
  // inside the 183-pixel picture.
  while (x < 177) {
    // The unsigned product wraps at 32 bits, which is well defined. The remainder by 3 gives 0 to
    // 2, so a bar is 1 to 3 pixels wide, and the gap after it likewise.
    seed = seed * 1103515245u + 12345u;
    const int w = 1 + int((seed >> 16) % 3);
    p.fillRect(x, 4, w, 44, Qt::black);
    x += w + 1 + int((seed >> 20) % 3);
  }
  p.setFont(QFont("monospace", 7));
  p.drawText(QRect(0, 47, 183, 12), Qt::AlignCenter, "0123456789012");
  return img;
}

}  // namespace

// ---- the page -------------------------------------------------------------------

namespace {
// The elements of the page from back to front, as they cover one another: a
// later element lies over an earlier one (an element placed or added goes in
// front), and the barcode pictures over every text.
std::vector<const 版面元素*> 叠放次序(const 版面& page) {
  // The result points into the page's own lists: it must not be kept once an element has been
  // added or removed.
  std::vector<const 版面元素*> out;
  // Lines are left out here: paintEvent draws them beneath everything else, and presses find them
  // through 版面's 选线 instead.
  for (int kind = 1; kind <= 10; ++kind) {
    if (kind == k线) continue;
    for (const 版面元素& e : page.列表[kind]) out.push_back(&e);
  }
  // Texts sort before barcodes, and within either group the smaller uid comes first. With a
  // barcode of uid 5 and a text of uid 9 the order is 9, 5: the barcode is painted last and lies
  // on top although it is older.
  std::stable_sort(out.begin(), out.end(), [](const 版面元素* a, const 版面元素* b) {
    const bool barA = a->类别 == k条码, barB = b->类别 == k条码;
    if (barA != barB) return barB;
    return a->uid < b->uid;
  });
  return out;
}
}  // namespace

// The white sheet itself. It owns no layout data: it reads the window's 页 to paint and to find
// what was pressed, and hands the press, move and release on to the window. pressed_ remembers
// between press and release what was hit, so that the moves reach the right handler.
class 设计页面 : public QWidget {
 public:
  explicit 设计页面(frm付款通知单格式设置* w, QWidget* parent) : QWidget(parent), w_(w) {
    setObjectName("picPrint");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Without tracking, move events arrive only while a button is held, so a move belongs to a
    // press.
    setMouseTracking(false);
  }
  bool 网格 = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const double s = 每毫米像素();
    const 版面& page = w_->页;
    if (网格) {
      p.setPen(QPen(parentWidget()->palette().color(QPalette::Button), 0));  // the viewport's own colour
      // A line every 5 mm, with 1 mm ticks across it every 10 mm; the edges of the page get none.
      // A page 54.2 mm long gets ten lines, at 5 to 50 mm.
      for (double y = 5; y < page.页长; y += 5) {
        p.drawLine(QPointF(0, y * s), QPointF(page.页宽 * s, y * s));
        for (double x = 10; x < page.页宽; x += 10) p.drawLine(QPointF(x * s, (y - 0.5) * s), QPointF(x * s, (y + 0.5) * s));
      }
    }
    p.setPen(QPen(Qt::black, 1));
    // Drawn before the elements, so a text or a barcode covers a line that crosses it.
    for (const 版面元素& l : page.列表[k线]) p.drawLine(QPointF(l.x1 * s, l.y1 * s), QPointF(l.x2 * s, l.y2 * s));
    // Built at the first paint and then reused. It draws text, which needs the running
    // application, so it cannot be a global built at program start.
    static const QImage bar = 样本条码();
    for (const 版面元素* ep : 叠放次序(page)) {
      const 版面元素& e = *ep;
      const QRectF r(e.左 * s, e.上 * s, e.宽 * s, e.高 * s);
      if (e.类别 == k条码) {
        p.drawImage(r, bar);
        continue;
      }
      QFont f(installedFontFamily(e.字体));
      // Qt refuses a point size of 0 or less, so an element without a size is shown at the
      // template size. The editor and the font dialog make the same substitution.
      f.setPointSizeF(e.字号 > 0 ? e.字号 : k模板字号);
      p.setFont(f);
      p.setPen(Qt::black);
      // A text longer than its box is drawn past the edge, not cut off.
      p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, e.标题);
      // The frame marks a member of the picked group. It is drawn one pixel short because a
      // rectangle outline otherwise falls one pixel outside its right and bottom edges.
      if (e.加框) p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // The selection frame and the line handles are the window's PicFocus
    // and PicPoint squares, children of the page.
  }

  void mousePressEvent(QMouseEvent* e) override {
    const double s = 每毫米像素();
    const double x = e->position().x() / s, y = e->position().y() / s;
    pressed_ = 0;
    moved_ = false;
    // Line handles first, then elements (front-most last drawn), then the page.
    // A press on a handle is the handle's: within its square as it stands.
    if (w_->线手柄可见 && w_->页.查找(w_->选中线)) {
      // Counted down because 放置标记 raises the squares in rising order: on a short line, where they
      // overlap, the press goes to the one seen on top.
      for (int i = 2; i >= 0; --i) {
        // The squares let the mouse through, so the press arrives here, and their geometry is
        // compared in the page's own pixels.
        const QWidget* h = w_->PicPoint[size_t(i)];
        if (!h->isHidden() && h->geometry().contains(e->position().toPoint())) {
          pressed_ = 2;
          w_->手柄按下(i, x, y);
          return;
        }
      }
    }
    const std::vector<const 版面元素*> order = 叠放次序(w_->页);
    // From front to back, so that of overlapping elements the visible one is taken.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const 版面元素& el = **it;
      // An element narrower or lower than 1 mm is tested as 1 mm, so one with an empty caption can
      // still be hit.
      if (QRectF(el.左, el.上, std::max(el.宽, 1.0), std::max(el.高, 1.0)).contains(x, y)) {
        pressed_ = 1;
        // The window gets the uid and not the element: a right press may open a menu whose 删除
        // removes the element, after which el and the pointers in order are no longer valid. Hence
        // also the return straight after the call.
        const quint64 uid = el.uid;
        w_->元素按下(uid, e->button(), e->modifiers(), x, y);
        return;
      }
    }
    // Nothing was hit and pressed_ stays 0, which lets the release run picPrint_Click.
    w_->页面按下(e->button(), x, y);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const double s = 每毫米像素();
    moved_ = true;
    if (pressed_ == 1) w_->元素移动(e->position().x() / s, e->position().y() / s);
    if (pressed_ == 2) w_->手柄移动(e->position().x() / s, e->position().y() / s);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    // Noted before it is reset: a release counts as a click on the page only if the press hit no
    // element and no handle. Otherwise the end of a drag would clear the selection just made.
    const int was = pressed_;
    pressed_ = 0;
    w_->松开();
    if (was == 0) w_->picPrint_Click();
  }

 private:
  frm付款通知单格式设置* w_;
  int pressed_ = 0;  // 1 element, 2 line handle
  bool moved_ = false;
};

// ---- a tool panel ---------------------------------------------------------------

// The height of the gradient strip across a panel's top, in pixels.
constexpr int k标题条高 = 28;

// A floating tool window inside the viewport, hidden when built. Its owner puts widgets into 内容;
// the gradient strip is painted by the panel under the title label. A press that reaches the panel
// itself starts a drag.
class 工具面板 : public QFrame {
 public:
  工具面板(const QString& name, const QString& title, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 1, 4, 4);
    auto* strip = new QHBoxLayout;
    标题 = new QLabel(title);
    标题->setObjectName("Label10");
    标题->setStyleSheet("color: white; font-weight: bold;");
    标题->setFixedHeight(k标题条高);  // on the strip, the contents below it
    strip->addWidget(标题);
    strip->addStretch();
    v->addLayout(strip);
    内容 = new QVBoxLayout;
    v->addLayout(内容, 1);
    hide();
  }
  QLabel* 标题;
  QVBoxLayout* 内容;
  // When false, a press is dropped before 按下前置 is looked at, so such a panel is not brought to the
  // front by a press either.
  bool 可拖动 = true;
  bool 按下前置 = true;  // a press brings the panel to the front
  // The title strip runs down the left edge, its text read top to bottom.
  void 竖标题() {
    // There is no way back from this state. The hidden label goes on supplying the text and font
    // that paintEvent draws down the strip.
    竖_ = true;
    标题->hide();
    auto* v = static_cast<QVBoxLayout*>(layout());
    // The left margin of 28 keeps the contents clear of the strip, which covers x = 1 to 22.
    v->setContentsMargins(28, 4, 4, 4);
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    if (竖_) {
      QLinearGradient g(0, 0, 0, height());
      g.setColorAt(0, QColor(0, 51, 153));
      g.setColorAt(1, QColor(120, 160, 230));
      p.fillRect(QRect(1, 1, 22, height() - 2), g);
      QFont f = 标题->font();
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      const QFontMetrics fm(f);
      int y = 6 + fm.ascent();
      for (const QChar c : 标题->text()) {
        // Centred on x = 12, the middle of the strip, character by character; y is the baseline,
        // hence the start at the font's ascent.
        p.drawText(QPoint(12 - fm.horizontalAdvance(c) / 2, y), QString(c));
        y += fm.height();
      }
      return;
    }
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(0, 51, 153));
    g.setColorAt(1, QColor(120, 160, 230));
    p.fillRect(QRect(1, 1, width() - 2, k标题条高), g);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (!可拖动) return;
    drag_ = true;
    grab_ = e->position().toPoint();
    if (按下前置) raise();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // Positions are relative to the panel, which moves along with the pointer. A panel at x = 100
    // gripped at 10 with the pointer now at 15 goes to 105, and the pointer is then at 10 within
    // it again.
    if (drag_) move(pos() + e->position().toPoint() - grab_);
  }
  void mouseReleaseEvent(QMouseEvent*) override { drag_ = false; }

 private:
  bool drag_ = false;
  bool 竖_ = false;
  QPoint grab_;
};

// ---- the window -----------------------------------------------------------------

std::function<std::optional<QFont>(const QFont&)> frm付款通知单格式设置::字体对话框 =
    [](const QFont& initial) -> std::optional<QFont> {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, initial, nullptr, "字体", QFontDialog::ScalableFonts);
  // On a cancel getFont still returns a font, so ok is what tells a choice from a cancel. The
  // empty result makes 设置字体_Click leave the element as it is.
  if (!ok) return std::nullopt;
  return f;
};

// The choices that set this designer apart from others built on the same window class. What is not
// assigned here keeps the default of 设计器参数.
设计器参数 notices::付款设计器参数() {
  设计器参数 p;
  p.窗口名 = k版面设计窗口;
  p.标题 = QStringLiteral("付款知单格式设置");
  p.单据字段 = k单据字段表;
  p.管理处字段 = k管理处字段;
  p.按显示名项目字段 = k项目字段按显示名;
  p.选择按钮 = QStringLiteral("通知书");
  p.条码按钮 = false;  // barcodes come only from a stored layout
  p.编辑器随按下元素 = true;
  p.编辑器得焦点全选 = true;
  p.面板按下前置 = false;  // only the toolbar brings a panel to the front
  p.标题不拖面板 = true;
  p.激活最大化 = false;  // activation only redraws the grid
  p.空选也放置 = true;   // 选择 with no entry chosen places an element with an empty caption
  p.类型提示保留选择 = true;  // the type panel opens on the type chosen last
  return p;
}

// Builds the widgets but does not fill the format list: 读取格式列表 is virtual, and a derived
// designer's version cannot be reached from a base constructor. Form_Load does that later.
frm付款通知单格式设置::frm付款通知单格式设置(QWidget* parent, const 设计器参数& 参数)
    : ChildWindow(参数.窗口名, parent), 参数(参数) {
  setCaption(参数.标题);
  buildUi();
}

工具面板* frm付款通知单格式设置::新面板(const QString& name, const QString& title, QSize size) {
  auto* p = new 工具面板(name, title, PicBOX);
  // The sizes come in twips, 15 to a pixel at 96 dpi: 2925 × 3765 becomes 195 × 251 pixels. The
  // panel is a child of PicBOX, so its position shares the page's coordinates.
  p->resize(size.width() / 15, size.height() / 15);
  return p;
}

void frm付款通知单格式设置::buildUi() {
  auto* v = new QVBoxLayout(body());
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);

  menuBar = new QMenuBar;
  右键 = menuBar->addMenu("右键");
  编辑文字 = 右键->addAction("编辑文字");
  右键->addSeparator();
  设置字体 = 右键->addAction("设置字体");
  设置类型 = 右键->addAction("设置类型");
  设置对应项目 = 右键->addAction("设置对应项目");
  右键->addSeparator();
  删除 = 右键->addAction("删除");
  右键->addSeparator();
  Grid = 右键->addAction("网格");
  Grid->setObjectName("Grid");
  Grid->setCheckable(true);
  Grid->setChecked(true);
  右键->addSeparator();
  取消 = 右键->addAction("取消");
  // These two start disabled; a right press on an element switches them through 准备右键菜单, according
  // to the element's kind.
  编辑文字->setEnabled(false);
  设置类型->setEnabled(false);
  格式 = menuBar->addMenu("格式");
  QMenu* 对齐 = 格式->addMenu("对齐");
  左对齐 = 对齐->addAction("左对齐");
  右对齐 = 对齐->addAction("右对齐");
  上对齐 = 对齐->addAction("上对齐");
  下对齐 = 对齐->addAction("下对齐");
  v->addWidget(menuBar);

  Toolbar1 = new QToolBar;
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // The key serves as the action's object name, picks its icon and is what Toolbar1_ButtonClick
  // branches on, so a renamed key must change in all three places. An empty key with an empty tip
  // makes a separator; an empty key with a tip leaves the button out.
  const std::vector<std::pair<QString, QString>> buttons = {
      {"ZhiZhang", "打印纸张设置"}, {"Caption", "文字输入"}, {"Line", "划线"},       {"Fields", "单据字段"},
      {"Item", "收费项目"},         {"Inf", "管理处信息"},   {"HJ", "合计字段"},     {"DX", "大写字段"},
      {"DYRQ", "打印日期字段"},     {参数.条码按钮 ? "Bar" : "", "条码"}, {"", ""},   {"SAVE", "保存"},
      {"PR", "预览"},               {"", ""},                {"Change", "编辑配置文件"}, {"", ""},
      {"Exit", "退出设置"},         {"mxQD", "明细清单"}};
  for (const auto& [key, tip] : buttons) {
    if (key.isEmpty()) {
      if (!tip.isEmpty()) continue;  // a button this designer does not offer
      Toolbar1->addSeparator();
      continue;
    }
    QAction* a = Toolbar1->addAction(tip);
    a->setObjectName(key);
    a->setToolTip(tip);
    a->setIcon(工具栏图标(key));
    // The key is copied into the handler: a reference would point into this function's local
    // table, which is gone by the time a button is pressed.
    QObject::connect(a, &QAction::triggered, this, [this, key = key] { Toolbar1_ButtonClick(key); });
  }
  v->addWidget(Toolbar1);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(6, 0, 6, 0);
  row->addWidget(new QLabel("通知单格式"));
  Text1 = new QLineEdit;
  Text1->setObjectName("Text1");
  Text1->setMaximumWidth(260);
  Command9 = new QPushButton(参数.选择按钮);
  Command9->setObjectName("Command9");
  row->addWidget(Text1);
  row->addWidget(Command9);
  row->addStretch();
  v->addLayout(row);

  // The viewport stands under the format box at the size Form_Resize gives it.
  PicBOX = new QWidget(body());
  PicBOX->setObjectName("PicBOX");
  PicBOX->setAutoFillBackground(true);
  PicBOX->setBackgroundRole(QPalette::Button);
  // PicBOX is not in the layout. The stretch takes up the space beneath the rows, so that they
  // stay at the top and Form_Resize can place PicBOX under them.
  v->addStretch(1);
  // Two pointers to one widget: 页面_ keeps the type that has 网格, picPrint is used where a plain
  // widget will do.
  picPrint = 页面_ = new 设计页面(this, PicBOX);
  picPrint->resize(8985 / 15, 3075 / 15);
  HScroll1 = new QScrollBar(Qt::Horizontal, PicBOX);
  VScroll1 = new QScrollBar(Qt::Vertical, PicBOX);
  HScroll1->hide();
  VScroll1->hide();
  Text2 = new QLineEdit(picPrint);
  Text2->setObjectName("Text2");
  Text2->setFrame(false);
  // The editor is as large as its element: its own margins would push the
  // first characters out of sight.
  Text2->setTextMargins(-2, 0, -2, 0);
  Text2->hide();
  const auto 方块 = [this](const QString& name) {
    auto* m = new QWidget(picPrint);
    m->setObjectName(name);
    m->setAutoFillBackground(true);
    QPalette pal = m->palette();
    pal.setColor(QPalette::Window, Qt::black);
    m->setPalette(pal);
    // Presses go through a square to the page, which decides whether a line handle was meant.
    m->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = int(std::lround(k标记 * 每毫米像素()));
    m->resize(side, side);
    m->hide();
    return m;
  };
  for (int k = 0; k < int(PicFocus.size()); ++k) PicFocus[size_t(k)] = 方块(QString("PicFocus(%1)").arg(k));
  for (int k = 0; k < int(PicPoint.size()); ++k) PicPoint[size_t(k)] = 方块(QString("PicPoint(%1)").arg(k));

  List8 = new QListWidget(body());
  List8->setObjectName("List8");
  List8->hide();
  // Hidden lists that mirror the page's elements by kind; 刷新登记表 refills them.
  for (int k = 0; k < int(List6.size()); ++k) {
    List6[size_t(k)] = new QListWidget(body());
    List6[size_t(k)]->setObjectName(QString("List6(%1)").arg(k));
    List6[size_t(k)]->hide();
  }

  auto list = [](const QString& name) {
    auto* l = new QListWidget;
    l->setObjectName(name);
    return l;
  };
  // The cast holds because these frames are made by 新面板, which creates a 工具面板; a plain QFrame must
  // not be passed.
  auto 内容 = [](QFrame* f) { return static_cast<工具面板*>(f)->内容; };
  // The handler is told the index of the button in the captions, so the order of the captions
  // decides what a press does.
  auto buttonsRow = [内容](QFrame* p, const QStringList& captions, const std::function<void(int)>& click) {
    auto* h = new QHBoxLayout;
    for (int i = 0; i < captions.size(); ++i) {
      auto* b = new QPushButton(captions[i]);
      QObject::connect(b, &QPushButton::clicked, p, [click, i] { click(i); });
      h->addWidget(b);
    }
    内容(p)->addLayout(h);
  };
  PicDanju = 新面板("PicDanju", "单据字段", {2925, 3765});
  内容(PicDanju)->addWidget(List1 = list("List1"));
  // 选择 leaves the panel open, so several fields can be placed one after another. 取消 hides it.
  buttonsRow(PicDanju, {"选择", "取消"}, [this](int i) { i == 0 ? 放置字段(k单据字段, List1, {}) : PicDanju->hide(); });
  PicGLC = 新面板("PicGLC", "管理处信息", {3165, 3765});
  内容(PicGLC)->addWidget(List2 = list("List2"));
  buttonsRow(PicGLC, {"选择", "取消"}, [this](int i) { i == 0 ? 放置字段(k管理处信息, List2, "T") : PicGLC->hide(); });
  PicXM = 新面板("PicXM", "收费项目", {2925, 3765});
  内容(PicXM)->addWidget(List3 = list("List3"));
  buttonsRow(PicXM, {"选择", "取消"}, [this](int i) { i == 0 ? 放置字段(k收费项目字段, List3, {}) : PicXM->hide(); });
  picmxQD = 新面板("picmxQD", "明细项目", {2925, 3765});
  内容(picmxQD)->addWidget(List9 = list("List9"));
  buttonsRow(picmxQD, {"选择", "取消"}, [this](int i) { i == 0 ? 放置字段(k明细项目, List9, {}) : picmxQD->hide(); });
  PicLine = 新面板("PicLine", "划线列表", {3165, 3765});
  内容(PicLine)->addWidget(List4 = list("List4"));
  buttonsRow(PicLine, {"划线", "删除线", "取消"}, [this](int i) { Command5_Click(i); });
  // Also a click on the entry already chosen, and the arrow keys.
  onListClick(List4, this, [this] { List4_Click(); });
  PicType = 新面板("PicType", "字段类型", {2250, 3675});
  内容(PicType)->addWidget(List5 = list("List5"));
  const QStringList 确定按钮 = 参数.确定面板有取消 ? QStringList{"确定", "取消"} : QStringList{"确定"};
  buttonsRow(PicType, 确定按钮, [this](int i) { i == 0 ? Command6_Click() : PicType->hide(); });
  PicDyXm = 新面板("PicDyXm", 参数.对应项目标题, {2925, 3765});
  内容(PicDyXm)->addWidget(List7 = list("List7"));
  buttonsRow(PicDyXm, 确定按钮, [this](int i) { i == 0 ? Command7_Click() : PicDyXm->hide(); });
  PicZhiZhang = 新面板("PicZhiZhang", "纸张尺寸设置", {2415, 1485});
  {
    // Placed by hand: under the strip the panel holds two lines and the
    // buttons, with no room for a layout's spacing.
    auto at = [](QWidget* w, int left, int top, int width, int height) {
      w->setGeometry(twips::rect(left, top, width, height));
    };
    for (int i = 0; i < 2; ++i) {
      auto* caption = new QLabel(i == 0 ? "宽" : "长", PicZhiZhang);
      caption->setObjectName(QString("Label7(%1)").arg(i));
      // A press on a caption is the caption's, as one on the title is.
      if (参数.标题不拖面板) caption->setAttribute(Qt::WA_NoMousePropagation);
      at(caption, 150, 465 + i * 330, 300, 300);
      Text3[i] = new QLineEdit("0", PicZhiZhang);
      Text3[i]->setObjectName(QString("Text3(%1)").arg(i));
      at(Text3[i], 480, 465 + i * 330, 1800, 300);
    }
    const QStringList captions = 参数.纸张面板有取消 ? QStringList{"确定", "取消"} : QStringList{"确定"};
    for (int i = 0; i < captions.size(); ++i) {
      auto* b = new QPushButton(captions[i], PicZhiZhang);
      // In twips within a panel 2415 wide: a single button at 757 is centred, (2415 - 900) / 2.
      // Two stand at 240 and 1275, which leaves 240 free on either side.
      at(b, captions.size() == 1 ? 757 : 240 + i * 1035, 1125, 900, 315);
      QObject::connect(b, &QPushButton::clicked, PicZhiZhang,
                       [this, i] { i == 0 ? Command1_Click() : PicZhiZhang->hide(); });
    }
  }
  PicTxt = 新面板("PicTxt", "编辑配置文件", {7200, 4800});
  内容(PicTxt)->addWidget(Text4 = new QPlainTextEdit);
  Text4->setObjectName("Text4");
  buttonsRow(PicTxt, {"保存", 参数.文本面板退出}, [this](int i) { Command8_Click(i); });
  // The detail-list and element-file panels stay where they are.
  static_cast<工具面板*>(picmxQD)->可拖动 = false;
  static_cast<工具面板*>(PicTxt)->可拖动 = false;
  if (参数.类型面板竖标题) static_cast<工具面板*>(PicType)->竖标题();
  for (QFrame* f : {PicDanju, PicGLC, PicXM, picmxQD, PicLine, PicType, PicDyXm, PicZhiZhang, PicTxt}) {
    if (!参数.面板按下前置) static_cast<工具面板*>(f)->按下前置 = false;
    // The title takes the press itself: the panel moves by its bare strip.
    if (参数.标题不拖面板) static_cast<工具面板*>(f)->标题->setAttribute(Qt::WA_NoMousePropagation);
  }

  QObject::connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  // A format is loaded on a click, also on the one already current, and on
  // the arrow keys.
  onListClick(List8, this, [this] { List8_Click(); });
  // The bar counts millimetres. A value of 20 at 96 dpi puts the page's left edge at -75 pixels;
  // the vertical position is kept.
  QObject::connect(HScroll1, &QScrollBar::valueChanged, this,
                   [this](int v) { picPrint->move(int(-v * 每毫米像素()), picPrint->y()); });
  QObject::connect(VScroll1, &QScrollBar::valueChanged, this,
                   [this](int v) { picPrint->move(picPrint->x(), int(-v * 每毫米像素())); });
  // Every change of the text, also the one 编辑文字 makes when it opens the
  // editor over an element.
  QObject::connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
  // Nothing has to be taken over here: Text2_Change has already put each change into the element.
  QObject::connect(Text2, &QLineEdit::returnPressed, this, [this] { Text2->hide(); });
  QObject::connect(编辑文字, &QAction::triggered, this, [this] { 编辑文字_Click(); });
  QObject::connect(设置字体, &QAction::triggered, this, [this] { 设置字体_Click(); });
  QObject::connect(设置类型, &QAction::triggered, this, [this] { 设置类型_Click(); });
  QObject::connect(设置对应项目, &QAction::triggered, this, [this] { 设置对应项目_Click(); });
  QObject::connect(删除, &QAction::triggered, this, [this] { 删除_Click(); });
  QObject::connect(Grid, &QAction::triggered, this, [this] { Grid_Click(); });
  QObject::connect(取消, &QAction::triggered, this, [this] { 取消_Click(); });
  QObject::connect(左对齐, &QAction::triggered, this, [this] { 对齐_Click(版面::左对齐); });
  QObject::connect(右对齐, &QAction::triggered, this, [this] { 对齐_Click(版面::右对齐); });
  QObject::connect(上对齐, &QAction::triggered, this, [this] { 对齐_Click(版面::上对齐); });
  QObject::connect(下对齐, &QAction::triggered, this, [this] { 对齐_Click(版面::下对齐); });

  // Installed after the page, scroll bars and panels exist: a resize event on PicBOX or the body
  // runs code that uses them.
  PicBOX->installEventFilter(this);
  Text2->installEventFilter(this);
  body()->installEventFilter(this);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  resize(1000, 680);
}

bool frm付款通知单格式设置::eventFilter(QObject* o, QEvent* e) {
  // One resize leads to the next: Form_Resize gives PicBOX its new size, and the event this causes
  // runs picPrint_Resize, which centres the page or shows the scroll bars.
  if (o == body() && e->type() == QEvent::Resize) runGuarded(windowName(), [this] { Form_Resize(); });
  if (o == PicBOX && e->type() == QEvent::Resize) picPrint_Resize();
  // After the focus arrives, so that a click into the editor does not place
  // the cursor over the selection.
  if (o == Text2 && e->type() == QEvent::FocusIn && 参数.编辑器得焦点全选)
    QTimer::singleShot(0, Text2, [this] { Text2->selectAll(); });
  return ChildWindow::eventFilter(o, e);
}

void frm付款通知单格式设置::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  if (参数.激活最大化) 激活时最大化(this);
  Form_Activate();
}

// Fills the lists and sets up the empty page. List1 and List2 are added to without being cleared,
// so a second run would list their entries twice.
void frm付款通知单格式设置::Form_Load() {
  程序目录 = settings::dataDir();
  List2->addItems(参数.管理处字段);
  List1->addItems(参数.单据字段);
  List5->clear();
  List5->addItems(类型列表(参数.类型列表补空格));
  List8->clear();
  try {
    读取格式列表();
  } catch (const std::exception&) {
    // The text is taken inside the handler, while the exception is still the current one. Formats
    // read before the failure stay in the list.
    int number = -1;
    const QString text = currentExceptionText(&number);
    if (!参数.载入错误不报) MsgBox(errorBoxText("%1 %2", number, text));
  }
  // No format is current: the list taking the focus by the keyboard then
  // chooses none (and so loads none) of its own.
  List8->setCurrentIndex(QModelIndex());
  选中元素组.clear();
  // The page before a format is chosen: 8985 × 3075 twips.
  页.页宽 = 8985 / 56.69;
  页.页长 = 3075 / 56.69;
  picPrint_Resize();
  // Comes last, so that the empty page counts as unchanged.
  记下版面();
}

void frm付款通知单格式设置::读取格式列表() {
  Query q = 数据库连接.query("SELECT 类型名称, 按显示名 FROM 通知单类型 ORDER BY 类型名称");
  while (q.next()) {
    auto* item = new QListWidgetItem(q.text("类型名称"), List8);
    // The flag travels with the list entry, where 格式按显示名 reads it. NULL counts as 0, a format
    // whose charge items go by code.
    item->setData(Qt::UserRole, q.isNull("按显示名") ? 0 : int(q.integer("按显示名")));
  }
}

void frm付款通知单格式设置::记下版面() {
  // The snapshot holds the records as a save would be given them, not the page's elements, so
  // selection frames and the like need not be compared.
  记下的记录_ = 页.记录();
  // The size texts are kept as typed: a changed width counts as a change even before 确定 applies it
  // to the page.
  记下的纸张_[0] = Text3[0]->text();
  记下的纸张_[1] = Text3[1]->text();
}

bool frm付款通知单格式设置::有未存改动() const {
  return 页.记录() != 记下的记录_ || Text3[0]->text() != 记下的纸张_[0] || Text3[1]->text() != 记下的纸张_[1];
}

void frm付款通知单格式设置::QueryUnload(bool& cancel) {
  if (!参数.退出询问 || !有未存改动()) return;
  // 否 leaves cancel untouched: the window closes and the changes are dropped.
  const int answer = MsgBox("通知单格式已修改，是否保存？", vbYesNoCancel + vbQuestion, "系统提示");
  if (answer == vbCancel) {
    cancel = true;
  } else if (answer == vbYes) {
    cancel = !保存并报错() || 有未存改动();  // a save that was refused or declined keeps the window open
  }
}

// Goes by the entry current in List8, not by the name typed in Text1. With no current entry the
// format counts as one by code.
bool frm付款通知单格式设置::格式按显示名() const {
  const QListWidgetItem* item = List8->currentItem();
  return item && item->data(Qt::UserRole).toInt() != 0;
}

// To be called after a change to the model or the selection; nothing else keeps lists, squares and
// picture in step. The repaint is only requested here and happens when control is back in the
// event loop.
void frm付款通知单格式设置::刷新() {
  刷新登记表();
  放置标记();
  picPrint->update();
}

void frm付款通知单格式设置::放置标记() {
  const double s = 每毫米像素();
  const std::array<QRectF, 8> marks = 选择标记();
  for (size_t i = 0; i < marks.size(); ++i) {
    const QRectF& m = marks[i];
    QWidget* f = PicFocus[i];
    f->setGeometry(QRectF(m.x() * s, m.y() * s, m.width() * s, m.height() * s).toRect());
    f->setVisible(选择标记可见);
    // Raised above the page's other children, which include the text editor.
    if (选择标记可见) f->raise();
  }
  // There are eight marks for nine squares; the ninth has no place of its own and is kept hidden.
  PicFocus[8]->hide();
  // Looked up by uid at each call, so a line deleted in the meantime gives null and its handles
  // disappear.
  const 版面元素* l = 线手柄可见 ? 页.查找(选中线) : nullptr;
  const double h = k标记 * s;
  for (size_t i = 0; i < PicPoint.size(); ++i) {
    QWidget* p = PicPoint[i];
    if (!l) {
      p->hide();
      continue;
    }
    // Handle 0 is the start, 1 the middle, 2 the end, the numbering 手柄按下 uses too. For a line from
    // (10, 20) to (50, 20) handle 1 is centred on (30, 20).
    const QPointF c = i == 0 ? QPointF(l->x1, l->y1)
                      : i == 1 ? QPointF((l->x1 + l->x2) / 2, (l->y1 + l->y2) / 2)
                               : QPointF(l->x2, l->y2);
    p->setGeometry(QRectF(c.x() * s - h / 2, c.y() * s - h / 2, h, h).toRect());
    p->show();
    p->raise();
  }
}

void frm付款通知单格式设置::刷新登记表() {
  // Entry k names the kind shown in List6(k), so the order fixes which list is which, and List6
  // must not have more lists than there are entries here.
  static constexpr int kinds[] = {k单据字段, k管理处信息, k文字,     k收费项目字段, k打印日期字段,
                                  k合计字段, k大写金额字段, k条码, k明细项目};
  for (size_t k = 0; k < List6.size(); ++k) {
    QListWidget* l = List6[k];
    if (!l) continue;
    l->clear();
    for (const 版面元素& e : 页.列表[kinds[k]]) {
      auto* item = new QListWidgetItem(
          kinds[k] == k条码 ? QStringLiteral("条码") : 参数.登记表留原文 ? e.登记标题 : e.标题, l);
      // Carries the element's number, since the text shown need not be unique.
      item->setData(Qt::UserRole, e.编号);
    }
  }
}

void frm付款通知单格式设置::Form_Activate() {
  页面_->网格 = Grid->isChecked();
  刷新();
}

void frm付款通知单格式设置::Grid_Click() {
  拖动中 = false;
  // The menu item has already switched its check mark by the time it reports the click, so
  // Form_Activate reads the new state.
  Form_Activate();
}

void frm付款通知单格式设置::picPrint_Resize() {
  const double s = 每毫米像素();
  // Brings the widget to the size of 页. Call it after 页宽 or 页长 changes: the repaint alone does not
  // alter the widget's size.
  picPrint->resize(int(std::lround(页.页宽 * s)), int(std::lround(页.页长 * s)));
  const double W = PicBOX->width() / s, H = PicBOX->height() / s;
  const int bar = 16;
  VScroll1->setGeometry(PicBOX->width() - bar, 0, bar, std::max(0, int(PicBOX->height() - 5 * s)));
  HScroll1->setGeometry(0, PicBOX->height() - bar, std::max(0, int(PicBOX->width() - 5 * s)), bar);
  double left = 0, top = 0;
  // The page needs 7 mm to spare to be centred. In a viewport 200 mm wide a page of 158.5 starts
  // at 20.75 mm; a page of 210 gets a bar running from 0 to 17, the hidden 10 mm plus the 7.
  if (W - 7 >= 页.页宽) {
    left = (W - 页.页宽) / 2;
    HScroll1->hide();
  } else {
    // Silenced because resetting the bar would run its handler and move the page, whose position
    // is set once below. The value goes back to 0, so a resize returns the view to the page's left
    // edge.
    HScroll1->blockSignals(true);
    HScroll1->setRange(0, int(std::lround(页.页宽 - W + 7)));
    HScroll1->setValue(0);
    HScroll1->blockSignals(false);
    HScroll1->show();
  }
  if (H - 7 >= 页.页长) {
    top = (H - 页.页长) / 2;
    VScroll1->hide();
  } else {
    VScroll1->blockSignals(true);
    VScroll1->setRange(0, int(std::lround(页.页长 - H + 7)));
    VScroll1->setValue(0);
    VScroll1->blockSignals(false);
    VScroll1->show();
  }
  picPrint->move(int(left * s), int(top * s));
  HScroll1->raise();
  VScroll1->raise();
}

void frm付款通知单格式设置::Form_Resize() {
  using twips::px;
  QWidget* b = body();
  // The rows must be laid out before Command9's position is read, otherwise PicBOX would be placed
  // by the old one.
  if (QLayout* l = b->layout()) l->activate();
  const int W = b->width();
  const int H = b->height() + (statusBar() ? statusBar()->height() : 0);
  const int top = Command9->geometry().bottom() + 3;
  PicBOX->move(px(90), top);
  // 90 twips are left free on either side. When the window is too small for that, the width is
  // left as it was rather than made negative; the height below is treated likewise.
  if (const int w = W - px(180); w >= 0) PicBOX->resize(w, PicBOX->height());
  // Its bottom edge stays above the status bar.
  if (const int h = std::min(H - px(1185), b->height() - top); h >= 0) PicBOX->resize(PicBOX->width(), h);
}

void frm付款通知单格式设置::Command9_Click() {
  // Text1 and List8 have to share the body's coordinates, hence the mapping; the list opens 6
  // pixels below the box.
  const QPoint at = Text1->mapTo(body(), QPoint(0, Text1->height() + 6));
  List8->setGeometry(at.x(), at.y(), std::max(Text1->width(), 220), 240);
  // The same button opens and closes the list, and its caption follows if the parameters give a
  // second one.
  List8->setVisible(!List8->isVisible());
  List8->raise();
  if (!参数.选择按钮隐藏.isEmpty()) Command9->setText(List8->isVisible() ? 参数.选择按钮隐藏 : 参数.选择按钮);
}

void frm付款通知单格式设置::List8_Click() {
  QListWidgetItem* item = List8->currentItem();
  if (!item) return;
  const QString name = item->text();
  // Saving goes by this box, so choosing a format also makes it the target of the next save.
  Text1->setText(name);
  // The model and the uids pointing into it are cleared together, before anything that can fail: a
  // failed read must not leave elements of the former format under the new name.
  页.清空();
  通知单元素数组.clear();
  当前元素 = 0;
  选中线 = 0;
  选中元素组.clear();
  选择标记可见 = 线手柄可见 = false;
  拖动中 = false;
  Text2->hide();
  List3->clear();
  List9->clear();
  刷新线列表();
  Form_Activate();
  try {
    // The charge items are read first: a read that fails leaves List7 as
    // it was.
    if (格式按显示名()) {
      List3->addItems(参数.按显示名项目字段);
      // The charge items a tied field names in a display-name format: the
      // display names, as the notice printer matches them.
      const QStringList items = 项目词表(数据库连接, true);
      List7->clear();
      List7->addItems(items);
    } else {
      List3->addItems(k项目字段按代号);
      const QStringList items = 项目词表(数据库连接, false);
      List7->clear();
      // An extra first row for no item at all. Command7_Click relies on it: in a format by code,
      // row 0 clears the tag.
      List7->addItem("00 无");
      List7->addItems(items);
    }
    if (!参数.明细字段仅按显示名 || 格式按显示名()) List9->addItems(k明细字段);
    载入纸张与元素(name);
  } catch (const std::exception&) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text));
  }
  // Filled again because the lines have come in with the elements since the call above.
  刷新线列表();
  List8->hide();
  if (!参数.选择按钮隐藏.isEmpty()) Command9->setText(参数.选择按钮);
  // Taken after the load, also after one that failed part way, so what is on the page now counts
  // as unchanged.
  记下版面();
  刷新();
}

void frm付款通知单格式设置::载入纸张与元素(const QString& name) {
  QVariant w, h;
  Query q = 数据库连接.query("SELECT 纸宽, 纸长 FROM 通知单类型 WHERE 类型名称 = ?", {name});
  if (q.next()) {
    w = q.value("纸宽");
    h = q.value("纸长");
  }
  // A name that cannot serve as a file name gets an empty path, so no path is ever built from it.
  纸张尺寸 paper = 决定纸张(w, h, 格式名称问题(name).isEmpty() ? 纸张文件(程序目录, name) : QString());
  if (!paper.问题.isEmpty()) {
    // Shown at 100 × 100 until a size is set here and saved.
    MsgBox(paper.问题, vbExclamation, "系统提示");
    paper.宽 = paper.长 = 100;
  }
  // The boxes and the page get the same figures, the 100 × 100 fallback included, so a save
  // without further typing stores what is shown.
  Text3[0]->setText(QString::number(paper.宽));
  Text3[1]->setText(QString::number(paper.长));
  页.页宽 = paper.宽;
  页.页长 = paper.长;
  picPrint_Resize();
  Form_Activate();
  // Stored rows win: the element file is looked at only when the database has no layout for the
  // name.
  if (有布局行(数据库连接, name)) {
    for (const 通知单元素信息& r : 读取通知单布局(数据库连接, name)) {
      通知单元素数组.push_back(r);
      页.载入(r);
    }
  } else if (格式名称问题(name).isEmpty() && QFileInfo::exists(布局文件(程序目录, name))) {
    const 布局文件内容 file = 读取布局文件(布局文件(程序目录, name));
    for (const 通知单元素信息& r : file.元素) {
      通知单元素数组.push_back(r);
      页.载入(r, true);
    }
    // Complete lines have been loaded by now; the message lists the numbers of the others, joined
    // into one text.
    if (!file.错行.empty()) {
      QStringList lines;
      for (int n : file.错行) lines << QString::number(n);
      MsgBox(QStringLiteral("%1Print.INI 第 %2 行不是完整的版面元素，未载入。").arg(name, lines.join("、")),
             vbExclamation, "系统提示");
    }
  }
}

void frm付款通知单格式设置::刷新线列表() {
  List4->clear();
  // The line's number goes along with the entry: deleting and selecting find the line by it, not
  // by its row.
  for (const 版面元素& l : 页.列表[k线]) {
    auto* item = new QListWidgetItem("线" + QString::number(l.编号), List4);
    item->setData(Qt::UserRole, l.编号);
  }
}

void frm付款通知单格式设置::显示面板(QFrame* p) {
  if (参数.面板切换) {
    切换面板(p);
    return;
  }
  // A fixed place in the viewport, about 312 pixels from the left at 96 dpi. In this mode a panel
  // that was dragged away returns here at each press of its button.
  p->move(int(82.55 * 每毫米像素()), int(0.529 * 每毫米像素()));
  p->show();
  p->raise();
}

void frm付款通知单格式设置::切换面板(QFrame* p) {
  if (p->isVisible()) {
    p->hide();
    return;
  }
  // The mark is kept on the panel itself, so panels remember separately whether they were placed.
  if (!p->property("已放置").toBool()) {  // the first time at its place; later where it was left
    p->move(int(82.55 * 每毫米像素()), int(0.529 * 每毫米像素()));
    p->setProperty("已放置", true);
  }
  p->show();
  p->raise();
}

void frm付款通知单格式设置::靠当前元素(QFrame* p) {
  const 版面元素* e = 当前();
  const double s = 每毫米像素();
  // Places the panel at the element's top right corner. Page and panel are both children of
  // PicBOX, so the page's offset, scrolling included, is simply added. Without a current element
  // the panel stays put.
  if (e) p->move(picPrint->x() + int((e->左 + e->宽) * s), picPrint->y() + int(e->上 * s));
}

void frm付款通知单格式设置::旁置面板(QFrame* p, bool 前置) {
  靠当前元素(p);
  p->show();
  if (前置) p->raise();
}

void frm付款通知单格式设置::Toolbar1_ButtonClick(const QString& key) {
  if (参数.需先选格式 && Text1->text().trimmed().isEmpty()) {
    MsgBox("请先选择通知单格式！", vbInformation, "系统提示");
    Text1->setFocus();
    return;
  }
  if (key == "Exit") {
    closeWindow();
  } else if (key == "ZhiZhang") {
    显示面板(PicZhiZhang);
  } else if (key == "Fields") {
    显示面板(PicDanju);
  } else if (key == "Item") {
    显示面板(PicXM);
  } else if (key == "mxQD") {
    显示面板(picmxQD);
  } else if (key == "Line") {
    显示面板(PicLine);
  } else if (key == "Inf") {
    显示面板(PicGLC);
  } else if (key == "Change") {
    显示面板(PicTxt);
    // With panels that toggle, this press may just have closed it, and then there is nothing to
    // fill.
    if (!PicTxt->isVisible()) return;
    if (!参数.文本面板缺文件保留) Text4->clear();
    const QString path = 布局文件(程序目录, Text1->text());
    const bool readable = 名称问题(Text1->text()).isEmpty() || (参数.文本面板缺文件保留 && Text1->text().isEmpty());
    if (readable && QFileInfo::exists(path)) {
      QString text;
      for (QString line : textfile::readLines(path)) {
        // A carriage return left on the line is taken off first, so that the ending added next is
        // not doubled.
        if (line.endsWith('\r')) line.chop(1);
        text += line + "\r\n";
      }
      Text4->setPlainText(text);
    }
  } else if (key == "Caption" || key == "HJ" || key == "DX" || key == "DYRQ" || key == "Bar") {
    int kind = k文字;
    QString caption, tag;
    if (key == "Caption") {
      caption = "请输入文字";
    } else if (key == "HJ") {
      kind = k合计字段, caption = "合计金额", tag = "C";
    } else if (key == "DX") {
      kind = k大写金额字段, caption = "合计金额(大写)", tag = "C";
    } else if (key == "DYRQ") {
      kind = k打印日期字段, caption = 今日日期文本(), tag = "T";
    } else {
      kind = k条码, caption = "条码", tag = "T";
    }
    版面元素& e = 页.添加(kind, caption, tag);
    // Set after the adding, which is what gives the element its number: the third text gets 文字3.
    if (key == "Caption") e.标记 = "文字" + QString::number(e.编号);
    当前元素 = e.uid;
    // Has to come before 刷新, which places the squares around the box stored here.
    FocusMov(e);
    选择标记可见 = true;
    刷新();
    if (key == "Caption") 编辑文字_Click();
  } else if (key == "SAVE") {
    if (!保存并报错()) return;
    if (参数.保存提示) MsgBox("通知单设置数据已保存！", vbInformation, "系统提示");
  }
}

bool frm付款通知单格式设置::保存并报错() {
  try {
    保存通知单布局();
  } catch (const std::exception&) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text));
    return false;
  }
  // True means that no exception came through. A save may also end early after showing a message
  // of its own, which is why QueryUnload looks at 有未存改动 as well.
  return true;
}

void frm付款通知单格式设置::保存通知单布局() {
  // Typing another name before saving stores the layout under that name; the entry chosen in the
  // list plays no part.
  const QString name = Text1->text();
  const bool added = notices::保存通知单布局(数据库连接, name, Text3[0]->text(), Text3[1]->text(), 页.记录());
  // A name the list does not hold is appended, also when another workstation
  // stored the format meanwhile.
  if (List8->findItems(name, Qt::MatchExactly).isEmpty()) {
    auto* item = new QListWidgetItem(name, List8);
    // A newly registered format goes by code, flag 0. One that was already in the table has its
    // flag read, or its charge items would be offered by the wrong names until the list is next
    // read.
    item->setData(
        Qt::UserRole,
        added ? 0
              : int(dbvalue::integer(数据库连接.scalar("SELECT 按显示名 FROM 通知单类型 WHERE 类型名称 = ?", {name}))));
  }
}

void frm付款通知单格式设置::放置字段(int kind, QListWidget* list, const QString& tag) {
  // No current entry gives an empty caption; the parameter decides whether that places an empty
  // element or nothing.
  const QString caption = list->currentItem() && list->currentRow() >= 0 ? list->currentItem()->text() : QString();
  if (caption.isEmpty() && !参数.空选也放置) return;  // nothing chosen: nothing to place
  版面元素& e = 页.添加(kind, caption, tag);
  当前元素 = e.uid;
  FocusMov(e);
  选择标记可见 = true;
  刷新();
  if (kind == k单据字段) {
    if (caption == "房屋性质") {
      // This field has one fitting type, so it is set here and the type panel is not shown.
      e.标记 = "XZ";
      return;
    }
    if (参数.类型面板先靠元素) 靠当前元素(PicType);
    MsgBox("请设置对应打印格式");
    // Clears the choice made for an earlier field, so that it is not taken for this one by a quick
    // 确定.
    if (!参数.类型提示保留选择) List5->setCurrentRow(-1);
    旁置面板(PicType);
  }
}

void frm付款通知单格式设置::Command5_Click(int index) {
  if (index == 0) {
    std::vector<int> used;
    // The list holds the numbers in use, because 刷新线列表 runs after a line is drawn, deleted or
    // loaded.
    for (int i = 0; i < List4->count(); ++i) used.push_back(List4->item(i)->data(Qt::UserRole).toInt());
    划线(最小空号(used));
  } else if (index == 1) {
    QListWidgetItem* item = List4->currentItem();
    if (!item || List4->currentRow() < 0) return;
    const int n = item->data(Qt::UserRole).toInt();
    for (const 版面元素& l : 页.列表[k线]) {
      if (l.编号 == n) {
        // Compared while the line still exists; the handles of another chosen line stay visible.
        if (l.uid == 选中线) 线手柄可见 = false;
        页.删除(l.uid);
        // The loop must stop here: the deletion changes the list it is walking through.
        break;
      }
    }
    刷新线列表();
    刷新();
  } else {
    PicLine->hide();
  }
}

void frm付款通知单格式设置::划线(int n) {
  页.划线(n);
  // The new line needs its entry first, because choosing the entry is what selects the line and
  // shows its handles.
  刷新线列表();
  for (int i = 0; i < List4->count(); ++i)
    if (List4->item(i)->data(Qt::UserRole).toInt() == n) 选线条目(i);
}

void frm付款通知单格式设置::选线条目(int row) {
  // Choosing another entry runs the list's click itself.
  if (List4->currentRow() == row) List4_Click();
  else List4->setCurrentRow(row);
}

void frm付款通知单格式设置::List4_Click() {
  QListWidgetItem* item = List4->currentItem();
  if (!item || List4->currentRow() < 0) return;
  const int n = item->data(Qt::UserRole).toInt();
  // The handles' first square keeps the number of the line chosen last.
  PicPoint[0]->setProperty("Tag", QString::number(n));
  for (const 版面元素& l : 页.列表[k线]) {
    if (l.编号 == n) {
      选中线 = l.uid;
      线手柄可见 = true;
    }
  }
  // The panel closes on a choice, so that the line and its handles are not covered. Selecting a
  // line on the page comes through here too.
  PicLine->hide();
  刷新();
}

void frm付款通知单格式设置::Command1_Click() {
  const double w = 开头数值(Text3[0]->text()), h = 开头数值(Text3[1]->text());
  // A size of 0 is taken where a 0 was typed; a negative size, or one larger
  // than a page can be shown, is not.
  static const QRegularExpression number(QStringLiteral("^\\s*\\+?(\\d|\\.\\d)"));
  // Qt limits a widget to QWIDGETSIZE_MAX pixels a side, at 96 dpi some 4.4 million millimetres.
  const double most = QWIDGETSIZE_MAX / 每毫米像素();
  const auto usable = [&](const QString& text, double v) {
    return number.match(text).hasMatch() && v >= 0 && v <= most;
  };
  // Both sizes have to be usable: with 210 and abc the page keeps its former width as well as its
  // length.
  if (usable(Text3[0]->text(), w) && usable(Text3[1]->text(), h)) {
    页.页宽 = w;
    页.页长 = h;
  }
  PicZhiZhang->hide();
  textfile::writeText(QDir(程序目录).filePath("ZhiZhang.INI"), Text3[0]->text() + "," + Text3[1]->text() + "\r\n");
  picPrint_Resize();
  刷新();
}

void frm付款通知单格式设置::Command6_Click() {
  版面元素* e = 页.查找(当前元素);
  // The tag takes the code alone: from an entry of C, a tab and 货币 it becomes C. No redraw
  // follows, since the tag is not painted.
  if (e && List5->currentRow() >= 0) e->标记 = 类型代号(List5->currentItem()->text());
  else if (e && 参数.类型空选清标记) e->标记.clear();
  PicType->hide();
}

void frm付款通知单格式设置::Command7_Click() {
  版面元素* e = 页.查找(当前元素);
  const int row = List7->currentRow();
  // Row 0 means two things: in a format by code it is 00 无 and clears the tag, in a display-name
  // format it is a real item.
  const bool none = 格式按显示名() ? row < 0 : row <= 0;
  if (e) {
    // What follows the first underscore is the tied item. 本月应收 tied to 水费 reads 本月应收_水费; tied to
    // 电费 afterwards, it is cut at 4 and becomes 本月应收_电费, not a chain of both.
    const int cut = int(e->标题.indexOf('_'));
    if (none) {
      e->标记.clear();
      if (cut >= 0) e->标题 = e->标题.left(cut);
    } else {
      const QString item = List7->item(row)->text();
      e->标记 = item;
      e->标题 = (cut >= 0 ? e->标题.left(cut) : e->标题) + "_" + item;
    }
    // The caption's length has changed, so the box is measured again before it is painted.
    页.量(*e);
  }
  PicDyXm->hide();
  刷新();
}

void frm付款通知单格式设置::保存数据() {
  const QString name = Text1->text();
  if (const QString problem = 格式名称问题(name); !problem.isEmpty()) {
    MsgBox(problem);
    return;
  }
  try {
    // A text the file cannot hold refuses the export before anything is written.
    QString lines;
    for (const 通知单元素信息& e : 页.记录()) lines += 布局文件行(e) + "\r\n";
    // The list stands for the table here: a name found in it is not registered a second time.
    if (List8->findItems(name, Qt::MatchExactly).isEmpty()) {
      登记格式名称(数据库连接, name);
      auto* item = new QListWidgetItem(name, List8);
      item->setData(Qt::UserRole, 0);
    }
    // The second write is tried only after the first has succeeded.
    if (!textfile::writeText(纸张文件(程序目录, name), Text3[0]->text() + "," + Text3[1]->text() + "\r\n") ||
        !textfile::writeText(布局文件(程序目录, name), lines))
      MsgBox(QStringLiteral("无法写入 %1 的版面文件，未保存。").arg(name), vbExclamation, "系统提示");
  } catch (const std::invalid_argument& e) {
    // This handler has to stand ahead of the one for std::exception, which would catch the same
    // error and show it with a number.
    MsgBox(QString::fromStdString(e.what()), vbExclamation, "系统提示");
  } catch (const std::exception&) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text));
  }
}

void frm付款通知单格式设置::Command8_Click(int index) {
  if (index == 1) {
    PicTxt->hide();
    return;
  }
  if (index != 0) return;  // the panel has two buttons only
  // Into the element file of the format chosen in the list, line by line as
  // the text stands, whatever name the panel was filled from; with no format
  // chosen nothing is written. The chosen format is loaded again, as it now
  // stands in its files.
  const QString text = Text4->toPlainText();
  // currentRow is tested too, so that without a chosen row nothing is written or loaded.
  const QListWidgetItem* chosen = List8->currentRow() >= 0 ? List8->currentItem() : nullptr;
  if (!text.isEmpty() && chosen) {
    const QString name = chosen->text();
    if (const QString problem = 名称问题(name); !problem.isEmpty()) {
      MsgBox(problem);
      return;
    }
    if (!textfile::writeText(布局文件(程序目录, name), 编辑文本为文件(text))) {
      MsgBox(QStringLiteral("无法写入 %1Print.INI，未保存。").arg(name), vbExclamation, "系统提示");
      return;
    }
  }
  // An empty text writes nothing but still reloads the format, and unsaved changes on the page go
  // with the reload.
  if (chosen) List8_Click();
}

// ---- element commands --------------------------------------------------------------

void frm付款通知单格式设置::编辑文字_Click() {
  拖动中 = false;
  const 版面元素* e = 当前();
  // A barcode shows a picture instead of its caption, so there is no text to edit.
  if (!e || e->类别 == k条码) return;
  const double s = 每毫米像素();
  QFont f(installedFontFamily(e->字体));
  f.setPointSizeF(e->字号 > 0 ? e->字号 : k模板字号);
  Text2->setFont(f);
  // If the text differs from what the editor held, Text2_Change runs inside this call and measures
  // the element anew. The geometry is therefore read afterwards.
  Text2->setText(e->标题);
  // The editor covers the element exactly.
  Text2->setGeometry(int(e->左 * s), int(e->上 * s), int(std::lround(e->宽 * s)), int(std::lround(e->高 * s)));
  Text2->show();
  Text2->raise();
  Text2->setFocus();
  Text2->selectAll();
}

void frm付款通知单格式设置::Text2_Change() {
  // The text goes to the element current now, not to one remembered from the opening. Whoever
  // changes 当前元素 while the editor is open redirects the typing.
  版面元素* e = 页.查找(当前元素);
  if (!e || e->类别 == k条码) return;
  e->标题 = Text2->text();
  // The order matters: measuring sets the new width, which the selection box and then the editor
  // take over.
  页.量(*e);
  FocusMov(*e);
  Text2->resize(int(std::lround(e->宽 * 每毫米像素())), Text2->height());
  刷新();
}

void frm付款通知单格式设置::设置字体_Click() {
  拖动中 = false;
  // A barcode takes the font too: its picture keeps its size, and the layout
  // stores the font with it.
  版面元素* e = 页.查找(当前元素);
  if (!e) return;
  QFont initial(e->字体);
  initial.setPointSizeF(e->字号 > 0 ? e->字号 : k模板字号);
  if (const std::optional<QFont> f = 字体对话框(initial)) {
    e->字体 = f->family();
    e->字号 = f->pointSizeF();
    页.量(*e);
    刷新();
  }
}

void frm付款通知单格式设置::设置类型_Click() {
  拖动中 = false;
  const 版面元素* e = 当前();
  if (!e) return;
  // Cleared first, so that a tag matching no entry shows no choice instead of that of an earlier
  // element.
  List5->setCurrentRow(-1);
  for (int i = 0; i < List5->count(); ++i) {
    if (类型代号(List5->item(i)->text()) == e->标记) {
      List5->setCurrentRow(i);
      break;
    }
  }
  旁置面板(PicType, !参数.类型面板找到不前置 || List5->currentRow() < 0);
}

void frm付款通知单格式设置::设置对应项目_Click() {
  拖动中 = false;
  const 版面元素* e = 当前();
  if (!e) return;
  // The entries carry no number of their own (0): a tag that begins with no
  // number other than 0 selects the first entry, any other selects none.
  List7->setCurrentRow(开头数值(e->标记) == 0 && List7->count() ? 0 : -1);
  旁置面板(PicDyXm);
}

void frm付款通知单格式设置::删除_Click() {
  拖动中 = false;
  if (当前元素 && 页.删除(当前元素)) {
    // Taken out of the group as well, so that a later alignment or group drag does not get the uid
    // of an element that is gone.
    std::erase(选中元素组, 当前元素);
    当前元素 = 0;
    选择标记可见 = false;
  }
  刷新();
}

// A right press on a barcode starts a drag before the menu opens; this ends it.
void frm付款通知单格式设置::取消_Click() { 拖动中 = false; }

void frm付款通知单格式设置::对齐_Click(版面::对齐方式 how) {
  if (选中元素组.empty()) return;  // nothing picked: nothing changes, a drag under way included
  页.对齐(选中元素组, 当前元素, how);
  拖动中 = false;
  刷新();
}

// ---- mouse ----------------------------------------------------------------------

void frm付款通知单格式设置::FocusMov(const 版面元素& e) { 标记框_ = QRectF(e.左, e.上, e.宽, e.高); }

std::array<QRectF, 8> frm付款通知单格式设置::选择标记() const {
  std::array<QRectF, 8> out{};
  // The squares lie outside the box and touch it: corners first, then the middles of top, right,
  // left and bottom. For a box at (10, 20) sized 30 × 6 and a square of side m, the first is at
  // (10 - m, 20 - m) and the right middle at (40, 23 - m / 2).
  const double w = k标记, h = k标记, L = 标记框_.x(), T = 标记框_.y(), W = 标记框_.width(), H = 标记框_.height();
  const QPointF at[8] = {{L - w, T - h},         {L + W, T - h},         {L - w, T + H},
                         {L + W, T + H},         {L + W / 2 - w / 2, T - h}, {L + W, T + H / 2 - h / 2},
                         {L - w, T + H / 2 - h / 2}, {L + W / 2 - w / 2, T + H}};
  for (int i = 0; i < 8; ++i) out[i] = QRectF(at[i], QSizeF(w, h));
  return out;
}

// A right press sets only the items its kind's row names; every other item
// keeps the state an earlier press gave it.
void frm付款通知单格式设置::准备右键菜单(int kind) {
  编辑文字->setEnabled(kind == k文字);
  设置类型->setEnabled(kind == k单据字段);
  switch (kind) {
    case k单据字段: 设置对应项目->setVisible(false); break;
    case k管理处信息:
    case k文字: 设置对应项目->setEnabled(false); break;
    case k收费项目字段:
      设置对应项目->setVisible(true);
      设置对应项目->setEnabled(true);
      break;
    case k明细项目:
      设置对应项目->setVisible(false);
      设置对应项目->setEnabled(false);
      break;
    default:  // print date, totals, bar code: 编辑文字 and 设置类型 only
      break;
  }
  if (kind == k文字 || kind == k收费项目字段 || kind == k明细项目) 删除->setEnabled(true);
  if (kind == k文字) 设置字体->setEnabled(true);
}

void frm付款通知单格式设置::元素按下(quint64 uid, Qt::MouseButton button, Qt::KeyboardModifiers mods, double x, double y) {
  版面元素* e = 页.查找(uid);
  if (!e) return;
  const bool bar = e->类别 == k条码;
  const bool 修饰键 = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Barcodes and document fields become current on whatever press. For other kinds a right press
  // does so if the element is framed, a left press if no modifier is held; the two parameters can
  // lift these conditions.
  const bool 换当前 = bar || e->类别 == k单据字段 ||
                     (button == Qt::RightButton ? e->加框 || !参数.右键不换当前元素
                                                : !修饰键 || !参数.修饰键不换当前元素);
  if (换当前) {
    if (!参数.编辑器随按下元素 && uid != 当前元素) Text2->hide();  // the editor belongs to the element it was opened on
    当前元素 = uid;
  }
  if (button == Qt::RightButton) {
    QMenu* menu = 右键;
    // A member of the picked group gets the alignment menu; the item states of the other menu are
    // then left alone.
    if (e->加框) menu = 格式;
    else 准备右键菜单(e->类别);
    if (bar) {
      拖动中 = true;
      拖动起点X = x - e->左;
      拖动起点Y = y - e->上;
      FocusMov(*e);
      选择标记可见 = true;
      picPrint->setCursor(Qt::SizeAllCursor);
    }
    上次菜单 = menu;
    刷新();
    // exec waits until the menu closes, and its commands may have deleted the element: e must not
    // be used after it.
    if (弹出菜单) menu->exec(QCursor::pos());
    return;
  }
  if (!bar && 修饰键) {
    if (!e->加框) 选中元素组.push_back(uid);  // a member is listed once
    e->加框 = true;
    // Picking for the group is not the start of a drag, so moving the mouse with the button still
    // down shifts nothing.
    拖动中 = false;
    刷新();
    return;
  }
  拖动中 = true;
  拖动起点X = x - e->左;
  拖动起点Y = y - e->上;
  FocusMov(*e);
  选择标记可见 = true;
  picPrint->setCursor(Qt::SizeAllCursor);
  刷新();
}

void frm付款通知单格式设置::元素移动(double x, double y) {
  if (!拖动中) return;
  版面元素* e = 页.查找(当前元素);
  if (!e) return;
  // The shift since the last move, with the grip kept. An element at 30 pressed at 35 has a grip
  // of 5; with the pointer at 42 the shift is 42 - 5 - 30 = 7, which brings it to 37.
  const double dx = x - 拖动起点X - e->左, dy = y - 拖动起点Y - e->上;
  // A barcode moves alone; an element of another kind is dragged with the picked group passed
  // along.
  if (e->类别 == k条码)
    页.拖动(当前元素, dx, dy, {});
  else 页.拖动(当前元素, dx, dy, 选中元素组, 参数.组拖同名不动);
  FocusMov(*e);
  刷新();
}

void frm付款通知单格式设置::松开() {
  拖动中 = false;
  picPrint->unsetCursor();
  // No handle held: without this reset 手柄移动 could go on with the handle of an earlier press.
  手柄_ = -1;
}

void frm付款通知单格式设置::页面按下(Qt::MouseButton button, double x, double y) {
  if (button == Qt::RightButton) return;
  // Tells picPrint_Click, which runs when this press is released, whether a line was hit. If so,
  // the handles just shown stay.
  线条已选中 = false;
  const 版面元素* l = 页.选线(x, y);
  if (!l) return;
  for (int i = 0; i < List4->count(); ++i) {
    if (List4->item(i)->data(Qt::UserRole).toInt() == l->编号) {
      选线条目(i);
      break;
    }
  }
  线条已选中 = true;
}

void frm付款通知单格式设置::picPrint_Click() {
  if (!线条已选中) 线手柄可见 = false;
  选择标记可见 = false;
  Text2->hide();
  // The frames come off before the group is emptied, since the group is the record of which
  // elements carry one. A uid that is no longer found is passed over.
  for (quint64 id : 选中元素组)
    if (版面元素* e = 页.查找(id)) e->加框 = false;
  选中元素组.clear();
  刷新();
}

void frm付款通知单格式设置::手柄按下(int handle, double x, double y) {
  const 版面元素* l = 页.查找(选中线);
  if (!l) return;
  拖动中 = true;
  手柄_ = handle;
  const QPointF c = handle == 0 ? QPointF(l->x1, l->y1)
                    : handle == 2 ? QPointF(l->x2, l->y2)
                                  : QPointF((l->x1 + l->x2) / 2, (l->y1 + l->y2) / 2);
  // The distance from the handle's centre to the pointer. Subtracted again in 手柄移动, it keeps the
  // handle from jumping to the pointer at the first move.
  手柄起点X_ = x - c.x();
  手柄起点Y_ = y - c.y();
}

void frm付款通知单格式设置::手柄移动(double x, double y) {
  版面元素* l = 页.查找(选中线);
  // The line is looked up anew at each move; without a drag, a line or a held handle nothing
  // happens.
  if (!拖动中 || !l || 手柄_ < 0) return;
  版面::拖线手柄(*l, 手柄_, x - 手柄起点X_, y - 手柄起点Y_);
  刷新();
}
