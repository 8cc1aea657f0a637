/*
 * Shows the units of an office as a clickable coloured map, with one class serving both the status
 * window and the unit list by the kind given at construction. Choosing an office runs
 * Combo1_Click, which fills 地图 and paints the grid; recolouring, statistics boards, the detail
 * panel and picking then read that map. Picks live in three parallel vectors, Picture7, Label6 and
 * 所选单元, used from index 1, and 标记就位 realigns them after a rebuild, a scroll or a change of the
 * grid's height. Form_Load must finish before a resize may lay out the window or build the map.
 */
#include "property/status_map_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "common/grid_procedures.h"
#include "common/session.h"
#include "property/map_widgets.h"
#include "property/property_common.h"
#include "property/unit_list_window.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace property::状态图;
using namespace property::地图窗体;

namespace {

// A colour number of the attribute tables as a colour; a number that is no
// colour (empty, negative, a system colour) shows as the window background.
QColor attributeColour(qint64 n) {
  const QColor c = 颜色号(n);
  return c.isValid() ? c : QApplication::palette().color(QPalette::Window);
}

// A statistics board keeps its drawing in a picture (AutoRedraw).
class BoardBox : public QFrame {
 public:
  using QFrame::QFrame;
  // Stays null until 绘饼图 has drawn the board; until then only the frame is painted.
  QPixmap image;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    if (image.isNull()) return;
    QPainter p(this);
    // The offset of 2 matches the image made in 绘饼图, which is 4 pixels smaller than the board each
    // way, so the frame stays visible.
    p.drawPixmap(2, 2, image);
  }
};

constexpr int kButtonHeight = 27;
const QColor kHighlight(0, 0, 192);  // &H00C00000
const QColor kValueBack(255, 224, 192);  // &H00C0E0FF

}  // namespace

单元地图窗口::单元地图窗口(const QString& name, 地图窗口 kind) : ChildWindow(name), kind_(kind) {
  setCaption(kind == 地图窗口::房产状态 ? "房产状态" : "房源一览表");
  QFont face = font();  // the program's face, at nine points
  face.setPointSize(9);
  setFont(face);
  buildLayout();
  // A resize event caused by this may reach Form_Resize through the event filter; it returns at
  // once there, because loaded_ is not yet set.
  resize(px(16995), px(9495) + 24);
}

void 单元地图窗口::buildLayout() {
  QWidget* b = body();
  b->installEventFilter(this);
  const bool list = kind_ == 地图窗口::房源一览表;

  Label1_0 = label(b, "项目关键字", list ? px(165) : px(195), list ? px(150) : px(120), "Label1(0)");
  Text13 = new QLineEdit(b);
  Text13->setObjectName("Text13");
  Text13->setGeometry(list ? px(1125) : px(1155), px(90), px(1125), px(375));
  Command27 = button(b, "Command27", "定位", list ? px(2265) : px(2280), list ? px(90) : px(105), 52, 25);
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(list ? px(3120) : px(3150), list ? px(90) : px(75), list ? px(3075) : px(3765), 25);

  // The status legend: the boxes are the one source of the status colours.
  Picture12 = new QFrame(b);
  Picture12->setObjectName("Picture12");
  Picture12->setGeometry(list ? px(8415) : px(7035), list ? px(60) : px(45), list ? px(7875) : px(8940), px(435));
  label(Picture12, "图例", 2, 8, "Label2(5)");
  {
    // The status window's boxes and captions stand at their design places
    // (twips); the unit list's six run on from the caption.
    struct Box { int index; const char* caption; int label; int boxLeft, captionLeft; };
    // The order of the entries is the order on screen, while index and label are the positions in
    // Picture2 and Label2. Label2 therefore keeps null at 5 and 6, and in the unit list at 8 too,
    // so check before using an entry found by number.
    static const Box boxes[] = {{0, "保留用房", 0, 525, 1125}, {5, "自用", 7, 1995, 2595},
                                {1, "未出租", 1, 3090, 3675},  {2, "已出租", 2, 4335, 4920},
                                {6, "出售", 8, 5565, 6165},    {3, "装修中", 3, 6630, 7230},
                                {4, "异常", 4, 7890, 8490}};
    Picture2.assign(list ? 6 : 7, nullptr);
    Label2.assign(9, nullptr);
    int x = 35;
    for (const Box& bx : boxes) {
      if (list && bx.index == 6) continue;
      // The status window starts afresh from a fixed place for each box; the unit list lets x run
      // on, so a wider caption pushes the rest to the right.
      if (!list) x = px(bx.boxLeft);
      QLabel* box = 图例框(Picture12, QString("Picture2(%1)").arg(bx.index), x, 9, 图例颜色(bx.index));
      Picture2[size_t(bx.index)] = box;
      x = list ? x + box->width() + 3 : px(bx.captionLeft);
      Label2[size_t(bx.label)] = label(Picture12, bx.caption, x, 8, QString("Label2(%1)").arg(bx.label));
      x += Label2[size_t(bx.label)]->width() + 12;
    }
    // The strip shrinks or grows to its last caption here, before makeStrip copies its geometry
    // for the attribute legends.
    if (list) Picture12->resize(x, Picture12->height());
  }
  // The attribute legends lie over the status legend while their view is on.
  auto makeStrip = [&](const QString& name, std::vector<QLabel*>& boxes, std::vector<QLabel*>& captions,
                       const QString& boxName, const QString& captionName) {
    auto* strip = new QFrame(b);
    strip->setObjectName(name);
    // Without a filled background the status legend underneath would show through.
    strip->setAutoFillBackground(true);
    strip->setGeometry(Picture12->geometry());
    label(strip, "图例", 2, 8);
    // Box 0 stands for units without the attribute; the colour search in 属性颜色 therefore starts at
    // 1.
    QLabel* none = 图例框(strip, boxName + "(0)", 35, 9, QApplication::palette().color(QPalette::Window));
    boxes.push_back(none);
    captions.push_back(label(strip, "无", none->x() + none->width() + px(55), 8, captionName + "(0)"));
    strip->hide();
    return strip;
  };
  Picture8 = makeStrip("Picture8", Picture9, Label7, "Picture9", "Label7");
  Picture10 = makeStrip("Picture10", Picture11, Label8, "Picture11", "Label8");

  MSFlexGrid1 = 新建地图网格(b, {px(30), px(510)}, 图例颜色(0));

  // The statistics panel.
  Picture5 = new QFrame(b);
  Picture5->setObjectName("Picture5");
  Picture5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Picture5->resize(px(16995), list ? px(3735) : px(3975));
  Picture5->installEventFilter(this);
  {
    auto* board = new BoardBox(Picture5);
    board->setObjectName("Picture6(0)");
    board->setFrameStyle(QFrame::Box | QFrame::Plain);
    board->setGeometry(list ? px(60) : px(45), px(60), px(3405), list ? px(3345) : px(3555));
    setBack(board, QApplication::palette().color(QPalette::Window));
    // Board 0 is kept for the life of the window: it shows the first building and gives further
    // boards their size, frame and palette.
    Picture6.push_back(board);
    auto* g = new FlexGrid(board);
    g->setObjectName("MSFlexGrid2(0)");
    MSFlexGrid2.push_back(g);
    auto* image = new QLabel(board);
    image->setObjectName("Image2(0)");
    image->hide();
    Image2.push_back(image);
  }
  FlatScrollBar1 = new QScrollBar(Qt::Horizontal, Picture5);
  FlatScrollBar1->setObjectName("FlatScrollBar1");
  FlatScrollBar1->setGeometry(2, Picture5->height() - 20, Picture5->width() - 6, 17);
  FlatScrollBar1->setEnabled(false);
  Picture5->hide();

  // The highlight box.
  auto* highlight = new 抬键框(b);
  highlight->setObjectName("Picture3");
  highlight->resize(px(615), px(435));
  setBack(highlight, kHighlight);
  highlight->onUp = [this](抬键框*, Qt::MouseButton button) {
    if (button == Qt::LeftButton) Picture3_Click();
  };
  Picture3 = highlight;
  Label3 = new QLabel(Picture3);
  Label3->setObjectName("Label3");
  Label3->setStyleSheet("color: white;");
  // Clicks on the text must reach the highlight box below it, whose onUp opens the detail panel.
  Label3->setAttribute(Qt::WA_TransparentForMouseEvents);
  Picture3->hide();

  // The marker template.
  建立标记模板(b, Picture7, Label6);

  // The unit detail panel (the unit list adds its contract lines).
  Picture4 = new QFrame(b);
  Picture4->setObjectName("Picture4");
  Picture4->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture4->setLineWidth(2);
  Picture4->setAutoFillBackground(true);
  Picture4->resize(list ? px(6555) : px(5655), list ? px(6135) : px(3045));
  Picture4->hide();
  Label4.assign(list ? 12 : 8, nullptr);
  for (size_t i = 0; i < Label4.size(); ++i) {
    auto* v = new QLabel(Picture4);
    v->setObjectName(QString("Label4(%1)").arg(i));
    setBack(v, kValueBack);
    Label4[i] = v;
  }
  Label4[1]->setWordWrap(true);
  Label4[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (!list) {
    label(Picture4, "单元", 10, 12);
    Label4[7]->setGeometry(70, 10, 290, 20);
    label(Picture4, "租赁面积", 10, 38);
    Label4[0]->setGeometry(70, 36, 90, 20);
    平方米(Picture4, 164, 38);
    label(Picture4, "层次", 200, 38);
    Label4[2]->setGeometry(240, 36, 120, 20);
    label(Picture4, "客户", 10, 64);
    Label4[1]->setGeometry(70, 62, 290, 36);
    Label4[5]->setGeometry(10, 102, 350, 20);
    Label4[3]->setGeometry(10, 126, 150, 20);
    Label4[4]->setGeometry(170, 126, 190, 20);
    label(Picture4, "业主", 10, 152);
    Label4[6]->setGeometry(70, 150, 290, 20);
  }
  Command7 = button(Picture4, "Command7", "关闭", Picture4->width() - 82, Picture4->height() - 34, 72, 26);

  // The bottom bar.
  Picture1 = new QFrame(b);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture1->resize(px(16995), px(615));
  Command9 = button(Picture1, "Command9", "统计信息", list ? px(210) : px(195), px(180), 96, kButtonHeight);
  Label2_6 = label(Picture1, "显示按", px(1800), px(195), "Label2(6)");
  static const char* const views[] = {"房源状态", "业主属性", "租户属性"};
  static const int viewLefts[] = {2430, 3600, 4800};
  for (int i = 0; i < 3; ++i) {
    Option1[size_t(i)] = new QRadioButton(views[i], Picture1);
    Option1[size_t(i)]->setObjectName(QString("Option1(%1)").arg(i));
    Option1[size_t(i)]->setGeometry(px(viewLefts[i]), 10, 76, 22);
  }
  // Checked before the signals are connected, so no map build is started from the constructor.
  Option1[0]->setChecked(true);
  Command1 = button(Picture1, "Command1", "选择房源", px(6210), px(150), 90, kButtonHeight);
  Command2 = button(Picture1, "Command2", "房源选择确定", px(7620), px(150), 96, kButtonHeight);
  Label1_4 = label(Picture1, "【提示】鼠标单击选择，再次鼠标单击取消选择。鼠标右键单击可查看面积。", px(9120), px(240),
                   "Label1(4)");
  Label1_4->setStyleSheet("color: blue;");
  Command8 = button(Picture1, "Command8", "关闭", 0, 7, 72, kButtonHeight);
  Command1->hide();
  Command1->setEnabled(false);
  Command2->hide();
  Command2->setEnabled(false);
  Label1_4->hide();
  Command9->setEnabled(false);

  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  for (int i = 0; i < 3; ++i)
    on(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool checked) {
      // toggled is also emitted by the button being switched off; only the one switched on may
      // change the view.
      if (checked) Option1_Click(i);
    });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] { MSFlexGrid1_Scroll(); });
  on(MSFlexGrid1, &FlexGrid::LostFocus, this, [this] { MSFlexGrid1_LostFocus(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(FlatScrollBar1, &QScrollBar::valueChanged, this, [this](int) { FlatScrollBar1_Change(); });
  // A hit builds the office's map, also when that office is already chosen.
  定位器 = new property::管理处定位器(Text13, Command27,
                                      property::管理处定位器::列表接口{[this] { return Combo1->count(); },
                                                                       [this](int i) { return Combo1->itemText(i); },
                                                                       [this](int i) {
                                                                         // Setting the index a combo box already has emits no
                                                                         // change, so the build is called directly in that
                                                                         // case.
                                                                         if (i == Combo1->currentIndex())
                                                                           Combo1_Click();
                                                                         else Combo1->setCurrentIndex(i);
                                                                       }},
                                      "定位");
}

bool 单元地图窗口::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    // Form_Resize lays out the controls by the size of the body, so it is the body's resize that
    // counts, not the window's own.
    if (o == body()) runGuarded("Form_Resize", [this] { Form_Resize(); });
    else if (o == Picture5) runGuarded("Picture5_Resize", [this] { Picture5_Resize(); });
  }
  return ChildWindow::eventFilter(o, e);
}

// ---- loading -------------------------------------------------------------

namespace {
// A read of the window's load that failed: said, and the window opens
// without what it could not read. Called inside the catch handler.
void 装载失败(const QString& table) {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(table + "：" + errorBoxText("%2 %1", number, text), vbInformation, 程序名());
}
}  // namespace

void 单元地图窗口::Form_Load() {
  楼域范围列表 = 装载地图窗口(this, Text13, Combo1, [this] { Form_Activate(); }, true, 装载失败);
  加载属性图例("业主属性", Picture8, Picture9, Label7, "Picture9", "Label7");
  加载属性图例("客户属性", Picture10, Picture11, Label8, "Picture11", "Label8");
  // Set only after the scope list and both legends are read: from here on Form_Resize does its
  // work, and the call below makes the first map build if an office is already chosen.
  loaded_ = true;
  Form_Resize();
}

void 单元地图窗口::加载属性图例(const QString& table, QFrame* strip, std::vector<QLabel*>& boxes,
                                std::vector<QLabel*>& captions, const QString& boxName, const QString& captionName) {
  // Caught per table, so a legend that cannot be read does not stop the other one from loading.
  try {
    property::地图窗体::加载属性图例(table, strip, boxes, captions, boxName, captionName, -1, attributeColour);
  } catch (...) {
    装载失败(table);
  }
}

void 单元地图窗口::Form_Activate() { 最大化显示(this); }

// Only the unit list's build asks for this day; the status window passes the current moment
// instead.
QDate 单元地图窗口::地图日期() const { return Clock::today(); }

void 单元地图窗口::地图高度(bool withStatistics) {
  const QWidget* b = body();
  // With a body 600 high, the grid starting at 34 and a bottom bar of 41, the grid gets 600 - 34 -
  // 41 - 2 = 523.
  int h = b->height() - MSFlexGrid1->y() - Picture1->height() - 2;
  if (withStatistics) h -= Picture5->height();
  // A window too low for the grid leaves it a row high rather than negative.
  MSFlexGrid1->resize(MSFlexGrid1->width(), std::max(h, 24));
}

void 单元地图窗口::Form_Resize() {
  if (!loaded_) return;
  QWidget* b = body();
  // The panels were placed for the old size, so they are closed rather than moved.
  Picture5->hide();
  Picture3->hide();
  Picture4->hide();
  // The caption is also the state: Command9_Click opens the statistics only when it reads 统计信息.
  // Wherever the panel is hidden, the caption has to be set back with it.
  Command9->setText("统计信息");
  Picture1->setGeometry(0, b->height() - Picture1->height(), b->width(), Picture1->height());
  // Uses the new position of the bottom bar, so the bar must be placed first.
  Picture5->setGeometry(0, Picture1->y() - Picture5->height(), b->width(), Picture5->height());
  const int w = b->width() - MSFlexGrid1->x() - 2;
  if (w > 0) MSFlexGrid1->resize(w, MSFlexGrid1->height());
  地图高度(false);
  设置地图列数(MSFlexGrid1, w);
  Command8->move(Picture1->width() - Command8->width() - 8, Command8->y());
  // The status legend stands at its design place where the window is wide
  // enough; on a narrower screen it moves left to end at the right edge, and
  // the office list gives up the room it would cover.
  {
    const bool list = kind_ == 地图窗口::房源一览表;
    const int designLeft = list ? px(8415) : px(7035);
    const int designComboWidth = list ? px(3075) : px(3765);
    // The lower bound protects the office list: left is at least its x + 64, so the width given to
    // it below, left - 4 - x, cannot fall under 60.
    const int left = std::max(Combo1->x() + 60 + 4, std::min(designLeft, b->width() - Picture12->width() - 2));
    Picture12->move(left, Picture12->y());
    Combo1->resize(std::min(designComboWidth, left - 4 - Combo1->x()), Combo1->height());
  }
  // The attribute legends run from 5520 twips at the top to 30 twips short
  // of the right edge, over the status legend.
  const int legendWidth = b->width() - px(5520) - px(30);
  if (legendWidth > 0) {
    Picture8->setGeometry(px(5520), 0, legendWidth, Picture8->height());
    Picture10->setGeometry(px(5520), 0, legendWidth, Picture10->height());
  }
  MSFlexGrid1->update();
  // The number of columns follows the width, and the cell index is row × columns + column, so a
  // map laid out for the old width no longer fits and is built again.
  if (Combo1->currentIndex() >= 0) Combo1_Click();
}

// ---- the map build -----------------------------------------------------------

void 单元地图窗口::Combo1_Click() {
  Picture3->hide();
  Picture5->hide();
  Command9->setText("统计信息");
  FlexGrid* g = MSFlexGrid1;
  try {
    // Checking Option1[0] emits toggled when another view was on, and Option1_Click(0) would start
    // this build a second time from within; the flag makes it return at once.
    正在生成 = true;
    Option1[0]->setChecked(true);
    Picture8->hide();
    Picture10->hide();
    地图高度(false);
    g->setRows(0);
    const bool list = kind_ == 地图窗口::房源一览表;
    // Without a scope the status window stops with a message, while the unit list goes on below to
    // an empty map.
    if (!list && 楼域范围列表.isEmpty()) {
      MsgBox("尚未设置对应的楼域范围，请设置楼域范围！", vbInformation, 程序名());
      return;
    }
    // One blank record each replaces the figures of the previous office, so board 0 still has
    // something to show when no office is chosen.
    地图.楼栋统计数组.assign(1, {});
    地图.房源楼栋统计数组.assign(1, {});
    if (Combo1->currentIndex() < 0) return;
    if (list && 楼域范围列表.isEmpty()) {
      地图 = 状态地图{};
      Command1->setEnabled(true);
      Command9->setEnabled(true);
      正在生成 = false;
      标记就位();
      return;
    }
    // This count goes into 地图.列数, by which clicks and marks later turn a cell into its index.
    const int cols = std::max(1, g->Cols());
    地图 = list ? 生成房源一览表(数据库连接, 管理处代号(), 楼域范围列表, 地图日期(), cols)
                : 生成房产状态(数据库连接, 管理处代号(), 楼域范围列表, Clock::now(), cols);
    // Colours are read from the legend boxes themselves, because picking and 标记就位 recognise a
    // vacant unit by comparing its cell with box 1. A cell with box -1 gets no colour of its own.
    绘制地图(g, 地图.行, 标题颜色(), backOf(Picture2[0]), [this](const 地图格& cell) -> std::optional<QColor> {
      if (cell.颜色框 >= 0 && size_t(cell.颜色框) < Picture2.size() && Picture2[size_t(cell.颜色框)])
        return backOf(Picture2[size_t(cell.颜色框)]);
      return std::nullopt;
    }, list);
  } catch (...) {
    地图生成失败(g);
    return;
  }
  Command1->setEnabled(true);
  Command9->setEnabled(true);
  正在生成 = false;
  // Runs once the new map is complete, since it looks up each pick there and drops those no longer
  // vacant.
  标记就位();
}

// ---- colouring views -----------------------------------------------------------

void 单元地图窗口::Option1_Click(int Index) {
  if (正在生成) return;
  if (Index == 0) {
    Picture8->hide();
    Picture10->hide();
    // Going back to the status view reads the office again instead of recolouring, so changes
    // saved meanwhile show up.
    Combo1_Click();
  } else if (Index == 1) {
    Picture8->show();
    Picture8->raise();
    Picture10->hide();
    显示状态(1);
  } else if (Index == 2) {
    Picture8->hide();
    Picture10->show();
    Picture10->raise();
    显示状态(2);
  }
}

void 单元地图窗口::显示状态(int Index) {
  FlexGrid* g = MSFlexGrid1;
  // Hidden while the cells change, so that the grid is not repainted cell by cell.
  g->setVisible(false);
  const QColor white = backOf(Picture2[0]);
  const int cols = g->Cols();
  // Row 0 is passed over as the header of the first building; later headers are known by the
  // colour of their first cell.
  for (int r = 1; r < g->Rows(); ++r) {
    if (g->CellBackColor(r, 0) == 标题颜色()) continue;
    for (int c = 0; c < cols; ++c) {
      g->setCellBackColor(r, c, white);
      // The same index as in 布置; it holds as long as the grid has the column count the map was
      // built with.
      const size_t k = size_t(r) * size_t(cols) + size_t(c);
      if (k >= 单元格数组().size()) continue;
      const 单元格信息& u = 单元格数组()[k];
      if (Index == 1) {
        // A unit without an owner number keeps the white set above; the tenant view treats the
        // customer number the same way.
        if (!u.业主编号.isEmpty()) g->setCellBackColor(r, c, attributeColour(YeZhuYanse(u.业主属性).toLongLong()));
      } else if (!u.客户编号.isEmpty()) {
        g->setCellBackColor(r, c, attributeColour(KeHuYanse(u.客户属性).toLongLong()));
      }
    }
  }
  g->setVisible(true);
}

QString 单元地图窗口::属性颜色(const std::vector<QLabel*>& boxes, const QString& code) const {
  // White is 255 + 256 × 255 + 65536 × 255 = 16777215. It is the answer for an empty code, an
  // unknown code and a code whose number is no colour.
  const QString fallback = QString::number(颜色号(backOf(Picture2[0])));
  if (code.isEmpty()) return fallback;
  for (size_t i = 1; i < boxes.size(); ++i)
    if (boxes[i]->property("Tag").toString() == code) {
      const qint64 n = boxes[i]->property("颜色").toLongLong();
      return 颜色号(n).isValid() ? QString::number(n) : fallback;
    }
  return fallback;
}

QString 单元地图窗口::YeZhuYanse(const QString& code) const { return 属性颜色(Picture9, code); }
QString 单元地图窗口::KeHuYanse(const QString& code) const { return 属性颜色(Picture11, code); }

// ---- statistics ------------------------------------------------------------------

void 单元地图窗口::Command9_Click() {
  if (Command9->text() != "统计信息") {
    Picture5->hide();
    地图高度(false);
    Command9->setText("统计信息");
    标记就位();
    return;
  }
  // Boards of the previous opening go first, as another office may have fewer buildings. The three
  // vectors shrink together to keep their indexes equal.
  while (Picture6.size() > 1) {
    delete Picture6.back();  // its grid and image go with it
    Picture6.pop_back();
    MSFlexGrid2.pop_back();
    Image2.pop_back();
  }
  Picture5->show();
  Picture5->raise();
  地图高度(true);
  // At least 1, because both arrays hold a blank record when there is no building; fill(0) relies
  // on that.
  const size_t n = kind_ == 地图窗口::房产状态 ? 地图.楼栋统计数组.size() : 地图.房源楼栋统计数组.size();
  auto fill = [this](size_t i) {
    const 统计板 s = kind_ == 地图窗口::房产状态 ? 统计板数据(地图.楼栋统计数组[i]) : 统计板数据(地图.房源楼栋统计数组[i]);
    FlexGrid* g = MSFlexGrid2[i];
    const bool list = kind_ == 地图窗口::房源一览表;
    g->setGeometry(-2, list ? px(1950) : px(1860), px(3435), list ? px(1395) : px(1665));
    g->setFormatString("房源状态 |>建筑面积    |>百分比     ");
    // Row 0 is the heading, so 统计行数() must give one row more than there are classes: six for the
    // five of the status window, five for the four of the unit list.
    g->setRows(统计行数());
    g->setFixedRows(1);
    g->setRowHeight(-1, 265);
    for (size_t r = 0; r < s.分类.size(); ++r) {
      g->setTextMatrix(int(r) + 1, 0, s.分类[r].名称);
      g->setTextMatrix(int(r) + 1, 1, 分类面积文本(s, s.分类[r]));
      g->setTextMatrix(int(r) + 1, 2, 分类比例文本(s.分类[r]));
    }
  };
  fill(0);
  QFrame* first = Picture6[0];
  for (size_t i = 1; i < n; ++i) {
    auto* board = new BoardBox(Picture5);
    board->setObjectName(QString("Picture6(%1)").arg(i));
    board->setFrameStyle(first->frameStyle());
    board->setPalette(first->palette());
    board->setAutoFillBackground(true);
    // Boards stand side by side with a gap of 4: at a width of 227, board 2 starts 462 to the
    // right of the first.
    board->setGeometry(first->x() + (first->width() + 4) * int(i), first->y(), first->width(), first->height());
    auto* g = new FlexGrid(board);
    g->setObjectName(QString("MSFlexGrid2(%1)").arg(i));
    auto* image = new QLabel(board);
    image->setObjectName(QString("Image2(%1)").arg(i));
    image->hide();
    Picture6.push_back(board);
    MSFlexGrid2.push_back(g);
    Image2.push_back(image);
    board->show();
    fill(i);
    g->show();
    g->lower();
  }
  for (size_t i = 0; i < Picture6.size(); ++i) 绘饼图(int(i));
  const int highest = int(Picture6.size()) - 1;
  // A bar left scrolled by the last opening moves every board, the first
  // one among them, back as it returns to 0; a bar already at 0 leaves the
  // boards where they were just placed.
  if (highest >= 5) {
    // Up to five boards need no scrolling. With eight, highest is 7 and the bar runs from 0 to 3,
    // where boards 3 to 7 are in view.
    FlatScrollBar1->setRange(0, highest - 4);
    FlatScrollBar1->setValue(0);
    FlatScrollBar1->setEnabled(true);
  } else {
    FlatScrollBar1->setEnabled(false);
  }
  FlatScrollBar1->raise();
  Command9->setText("关闭统计信息");
  标记就位();
}

void 单元地图窗口::绘饼图(int index) {
  const size_t i = size_t(index);
  if (i >= Picture6.size()) return;
  const 统计板 s = kind_ == 地图窗口::房产状态
                       ? (i < 地图.楼栋统计数组.size() ? 统计板数据(地图.楼栋统计数组[i]) : 统计板{})
                       : (i < 地图.房源楼栋统计数组.size() ? 统计板数据(地图.房源楼栋统计数组[i]) : 统计板{});
  // The cast holds because the boards put into Picture6 are made as BoardBox, here and in
  // buildLayout.
  auto* board = static_cast<BoardBox*>(Picture6[i]);
  QPixmap image(board->size() - QSize(4, 4));
  image.fill(QApplication::palette().color(QPalette::Window));
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // 绘制统计板 measures in twips, 15 to the pixel. The font is scaled down as well, so its size is
    // given as 12 × 15 to come out 12 pixels high.
    p.scale(1.0 / 15, 1.0 / 15);
    QFont f = font();
    f.setPixelSize(12 * 15);
    p.setFont(f);
    绘制统计板(p, s, QColor(192, 64, 0));
  }
  board->image = image;
  Image2[i]->setPixmap(image);
  board->show();
  board->update();
}

void 单元地图窗口::FlatScrollBar1_Change() {
  QFrame* first = Picture6[0];
  // Positions are worked out from the index and the bar's value, not from where a board stands, so
  // repeated scrolling adds up no error. At value 2, board 2 is at the left end.
  for (size_t i = 0; i < Picture6.size(); ++i)
    Picture6[i]->move(px(30) + (first->width() + 4) * (int(i) - FlatScrollBar1->value()), Picture6[i]->y());
}

void 单元地图窗口::Picture5_Resize() {
  FlatScrollBar1->setGeometry(FlatScrollBar1->x(), Picture5->height() - 20,
                              std::max(20, body()->width() - FlatScrollBar1->x() - 4), 17);
}

// ---- interaction -----------------------------------------------------------------

const 单元格信息& 单元地图窗口::单元(int cellIndex) const {
  // Answers a negative index, so the caller gets blank fields instead of a read outside the map.
  static const 单元格信息 empty;
  return cellIndex >= 0 ? 单元格数组()[size_t(cellIndex)] : empty;
}

QPoint 单元地图窗口::单元位置(qint32 单元ID) const {
  const int cols = 地图.列数;
  // Id 0 is what a blank record holds, so it must not match anything.
  if (单元ID == 0) return QPoint(-1, -1);
  // The reverse of the index rule: entry 34 of a 10-column map is column 34 % 10 = 4, row 34 / 10
  // = 3.
  for (const auto& [k, u] : 单元格数组())
    if (u.单元ID == 单元ID) return QPoint(int(k) % cols, int(k) / cols);
  return QPoint(-1, -1);
}

void 单元地图窗口::MSFlexGrid1_Click() {
  Picture3->hide();
  Picture4->hide();
  FlexGrid* g = MSFlexGrid1;
  const int r = g->Row(), c = g->Col();
  // Clicks on headers and blank cells do nothing more; the old highlight and panel are already
  // gone by then.
  if (g->Rows() > 0 && r >= 0 && c >= 0 && g->CellBackColor(r, c) != 标题颜色() && !g->TextMatrix(r, c).isEmpty()) {
    const int cell = r * 地图.列数 + c;
    // The highlight and the marks are children of the body, so the cell's place is converted from
    // grid to body coordinates.
    const QRect rect(g->mapTo(body(), g->cellRect(r, c).topLeft()), g->cellRect(r, c).size());
    if (选择模式()) {
      const 单元格信息& u = 单元(cell);
      bool picked = false;
      for (int i = 1; i <= 选择数(); ++i) picked = picked || 所选单元[size_t(i)].单元ID == u.单元ID;
      // The test reads the painted colour, so only a cell shown as vacant can be picked. The id
      // check keeps a unit from being picked and summed twice.
      if (g->CellBackColor(r, c) == backOf(Picture2[1]) && u.单元ID != 0 && !picked) {
        添加标记(body(), Picture7, Label6, g->TextMatrix(r, c), rect, QString::number(u.单元ID),
                 [this](int index, Qt::MouseButton button) { Picture7_MouseUp(index, button); });
        // Must follow 添加标记 directly: mark i and 所选单元[i] have to describe the same unit.
        所选单元.push_back(u);
        合计所选面积();
      }
    } else {
      Picture3->setGeometry(rect);
      Label3->setText(g->TextMatrix(r, c));
      Label3->adjustSize();
      Label3->move((Picture3->width() - Label3->width()) / 2, (Picture3->height() - Label3->height()) / 2);
      // Picture3_Click reads this index back to find the unit for the panel.
      Picture3->setProperty("Tag", QString::number(cell));
      Picture3->show();
      Picture3->raise();
    }
  }
  // From the first click on, one notch of the wheel moves the map by one row.
  if (!滚轮已挂接) {
    挂接滚轮(g);
    滚轮已挂接 = true;
  }
  滚轮网格 = g;
}

void 单元地图窗口::填写单元面板(const 单元格信息& r) {
  Label4[0]->setText(r.建筑面积.toPlainString());
  Label4[1]->setText(r.客户名称);
  Label4[5]->setText("【客户编号】  " + r.客户编号);
  Label4[2]->setText(r.层次);
  Label4[3]->setText(r.装修中 ? "正在装修中" : "");
  QString state;
  // The order decides: a unit that is not lettable is never called let, and one with both a
  // customer name and renovation reads 单元已出租. Without either it reads 单元可出租.
  if (!r.可出租) state = r.业主编号.isEmpty() ? "单元不可出租" : "业主自用";
  else if (!r.客户名称.isEmpty()) state = "单元已出租";
  else if (r.装修中) state = "单元装修之中";
  else state = "单元可出租";
  Label4[4]->setText(state);
  Label4[6]->setText(r.业主姓名);
  Label4[7]->setText(r.室);
}

void 单元地图窗口::放置面板(const QRect& a, int extraDrop) {
  Picture4->move(面板位置(a, Picture4->size(), body()->size(), extraDrop));
}

void 单元地图窗口::Picture3_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  放置面板(Picture3->geometry(), 0);
  填写单元面板(单元(Picture3->property("Tag").toString().toInt()));
  Picture4->show();
  Picture4->raise();
  QApplication::restoreOverrideCursor();
}

void 单元地图窗口::Command1_Click() {
  // The caption tells whether picking is on. Switching it off drops the picks made so far.
  if (Command1->text() == "选择房源") {
    Command1->setText("取消房源选择");
    Command2->setEnabled(true);
    Picture3->hide();
    Label1_4->show();
  } else {
    Command1->setText("选择房源");
    Command2->setEnabled(false);
    清除标记();
    Label1_4->hide();
  }
}

void 单元地图窗口::合计所选面积() {
  Money sum;
  for (int i = 1; i <= 选择数(); ++i) sum += 所选单元[size_t(i)].建筑面积;
  setPanelText(6, "所选面积合计：" + sum.toString2());
}

void 单元地图窗口::移除标记(int k) {
  // Qualified because the member of the same name hides the free function.
  property::地图窗体::移除标记(Picture7, Label6, k);
  // The same index goes from all three vectors, and later picks move down by one; code removing
  // several must therefore run from the last to the first.
  所选单元.erase(所选单元.begin() + k);
}

void 单元地图窗口::清除标记() {
  while (选择数() > 0) 移除标记(选择数());
}

void 单元地图窗口::Picture7_MouseUp(int Index, Qt::MouseButton Button) {
  // Turns away index 0, the template, and an index that no longer has a pick.
  if (Index < 1 || Index > 选择数()) return;
  if (Button == Qt::LeftButton) {
    Picture4->hide();
    移除标记(Index);
    合计所选面积();
    return;
  }
  // Any button but the left one shows the panel, filled from the copy kept with the pick, and
  // leaves the pick in place.
  放置面板(Picture7[size_t(Index)]->geometry(), 0);
  填写单元面板(所选单元[size_t(Index)]);
  Picture4->show();
  Picture4->raise();
}

void 单元地图窗口::标记就位() {
  // Picks follow their units: over the unit's cell of the map on screen, or
  // dropped when the unit is no longer shown vacant there.
  FlexGrid* g = MSFlexGrid1;
  // Counted before any pick is dropped, so losing the last one still brings the total in the
  // status bar down to zero.
  const int picked = 选择数();
  // Runs backwards because 移除标记 shifts the picks after i.
  for (int i = picked; i >= 1; --i) {
    const QPoint at = 单元位置(所选单元[size_t(i)].单元ID);
    // The bounds are tested before the colour, as the grid may have fewer rows than the map after
    // its rows were cleared.
    const bool vacant = at.x() >= 0 && at.y() < g->Rows() && at.x() < g->Cols() &&
                        g->CellBackColor(at.y(), at.x()) == backOf(Picture2[1]);
    if (!vacant) {
      移除标记(i);
      continue;
    }
    // Takes the unit's data from the new map, so the total and the handover use the area as last
    // read.
    所选单元[size_t(i)] = 单元(at.y() * 地图.列数 + at.x());
    const QRect cell = g->viewportCellRect(at.y(), at.x());
    const QRect shown = g->viewport()->rect();
    QFrame* mark = Picture7[size_t(i)];
    // A cell scrolled out of view only hides its mark; the unit stays picked and the mark returns
    // when the cell does.
    if (cell.isNull() || !shown.intersects(cell) || !g->isVisible()) {
      mark->hide();
      continue;
    }
    mark->setGeometry(QRect(g->cellRect(at.y(), at.x()).topLeft() + g->geometry().topLeft(), cell.size()));
    Label6[size_t(i)]->move((mark->width() - Label6[size_t(i)]->width()) / 2,
                            (mark->height() - Label6[size_t(i)]->height()) / 2);
    mark->show();
    mark->raise();
  }
  // The total is said again for the picks held; without any the status bar
  // keeps what it says.
  if (picked > 0) 合计所选面积();
}

void 单元地图窗口::Command2_Click() {
  std::vector<选定单元信息>& out = ::选定单元数组;
  // The list is replaced, not added to; confirming without picks leaves it empty.
  out.clear();
  for (int i = 1; i <= 选择数(); ++i) {
    const 单元格信息& u = 所选单元[size_t(i)];
    out.push_back({u.楼宇地址, Label6[size_t(i)]->text(), u.单元ID, u.建筑面积});
  }
  // The map goes first, so that the contract window the units go to is the
  // window in front afterwards, not whichever window the closing map would
  // hand the focus to.
  const property::房源选择接收者 r = property::房源选择接收者当前();
  closeWindow();
  if (r) r(out);
}

void 单元地图窗口::Command27_Click() { 定位器->定位(); }
void 单元地图窗口::Text13_Click() { 定位器->重置(); }

void 单元地图窗口::MSFlexGrid1_Scroll() {
  // The highlight does not move with the cells, so it is taken away, whereas the marks are placed
  // anew.
  Picture3->hide();
  MSFlexGrid1->update();
  标记就位();
}

void 单元地图窗口::MSFlexGrid1_LostFocus() {
  if (!滚轮已挂接) return;
  解除滚轮(MSFlexGrid1);
  // Clearing the flag lets the next click on the map attach the wheel again.
  滚轮已挂接 = false;
}

void 单元地图窗口::Command7_Click() { Picture4->hide(); }
void 单元地图窗口::Command8_Click() { closeWindow(); }
