/*
 * Shows an office's buildings and units as a coloured map on which units are picked, one to be
 * split or several to be merged. Combo1_Click reads the map and fills 楼宇数组 and 单元格数组. A pick lays
 * a mark over its cell, and the mark's Tag is an index into 单元格数组, so marks are cleared before the
 * map is read again. The split and merge panels copy what they need from the marks, lock the map
 * while open and write through 保存; 面板完成 then clears, redraws and unlocks.
 */
#include "property/property_source_window.h"

#include "property/building_editor_window.h"
#include "property/unit_editor_window.h"
#include "toolkit/ui/enter_moves_focus.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

#include "common/authorised_offices.h"
#include "common/grid_procedures.h"
#include "common/session.h"
#include "common/input_filters.h"
#include "property/map_widgets.h"
#include "property/property_common.h"
#include "property/unit_split_merge.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace property;
using namespace property::地图窗体;

namespace {

// The classic colour number (red + 256 × green + 65536 × blue; system colours
// from &H80000000 on) as a colour. The system window colour is the palette's
// base colour.
QColor fromColourNumber(qint64 n) {
  // System colours are not told apart: each number from this bound on gives the palette's base
  // colour. Below it the three low bytes count, so 65535 is red 255, green 255, blue 0, a yellow.
  if (n >= 0x80000000LL) return QApplication::palette().color(QPalette::Base);
  return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// Lies above the bound in fromColourNumber, so it comes out as the palette's base colour.
constexpr qint64 kSystemWindowColour = 0x80000005LL;
constexpr int kButtonHeight = 28;

QLineEdit* edit(QWidget* parent, const QString& name, int x, int y, int w, bool readOnly = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, w, 22);
  e->setReadOnly(readOnly);
  return e;
}

// Takes its size in twips, whereas edit takes pixels, which is why edit's callers convert with px
// themselves. A panel starts hidden and is shown when its button or mark is clicked.
QFrame* panel(QWidget* parent, const QString& name, int wTwips, int hTwips) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameStyle(QFrame::Panel | QFrame::Raised);
  f->setLineWidth(2);
  f->resize(px(wTwips), px(hTwips));
  f->setAutoFillBackground(true);
  f->hide();
  return f;
}

// The error box of a failed save: the number, a blank and the description,
// under the program's name.
void showSaveError() {
  // Is handed no exception and asks for the current one, so it has to be called from within a
  // catch block, as 保存 does.
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
}

}  // namespace

frm房源信息::frm房源信息() : ChildWindow("frm房源信息") {
  setCaption("房源信息");
  // 宋体, 9 points; where the workstation lacks that face the program's
  // own font stands in.
  QFont f = font();
  f.setFamilies({QStringLiteral("宋体"), f.family()});
  f.setPointSize(9);
  setFont(f);
  buildLayout();
  // Sized after buildLayout because a resize of the body runs Form_Resize, which uses the map, the
  // bar, the legends and the panels without checking that they exist.
  resize(px(15240), px(9495) + 24);
}

// Creates the widgets first and connects their signals last, so that setting them up does not run
// handlers that rely on widgets still to be made.
void frm房源信息::buildLayout() {
  QWidget* b = body();
  b->installEventFilter(this);

  // Top strip: the office locator, the office list and the legends.
  Label1_0 = label(b, "项目关键字", 4, 10, "Label1(0)");
  Text13 = edit(b, "Text13", 70, 6, 96);
  Command27 = button(b, "Command27", "定位", 168, 5, 40, 24);
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(px(3150), 6, px(3765), 22);

  Picture9 = new QFrame(b);
  Picture9->setObjectName("Picture9");
  Picture9->setGeometry(px(7035), 4, 600, 26);
  {
    int x = label(Picture9, "图例", 0, 6)->width() + 4;
    // Changes only the order of drawing. The number itself is the slot in Picture2 and Label2 and
    // the value of 单元状况, and Combo1_Click looks colours up by it, so slots and names must keep
    // following that enumeration.
    static const int order[] = {0, 5, 1, 2, 3, 4};
    static const char* const names[] = {"保留用房", "未出租", "已出租", "装修中", "异常", "业主自用"};
    for (int i : order) {
      QLabel* box = 图例框(Picture9, QString("Picture2(%1)").arg(i), x, 7, 状况颜色(static_cast<单元状况>(i)));
      Picture2[size_t(i)] = box;
      x += box->width() + 2;
      Label2[size_t(i)] = label(Picture9, names[i], x, 6, QString("Label2(%1)").arg(i));
      x += Label2[size_t(i)]->width() + 6;
    }
  }
  Picture3 = new QFrame(b);
  Picture3->setObjectName("Picture3");
  // Lies in the same place as Picture9; Check2_Click shows one of the two and hides the other.
  Picture3->setGeometry(px(7035), 4, 600, 26);
  Picture3->hide();
  {
    const int x = label(Picture3, "图例", 0, 6)->width() + 4;
    QLabel* none = 图例框(Picture3, "Picture8(0)", x, 7, fromColourNumber(kSystemWindowColour));
    // The colour number is kept as a property because yanse works with numbers, not with the
    // painted colour. This entry must stay first: yanse starts from Picture8[0] without checking
    // that there is one.
    none->setProperty("颜色", kSystemWindowColour);
    Picture8.push_back(none);
    Label3.push_back(label(Picture3, "无", x + none->width() + px(55), 6, "Label3(0)"));
  }

  // The map.
  MSFlexGrid1 = 新建地图网格(b, {px(60), px(510)}, 状况颜色(单元状况::保留用房));

  // The button bar.
  Picture1 = new QFrame(b);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Command3 = button(Picture1, "Command3", "添加/修改楼域信息", 8, 7, 124, kButtonHeight);
  Command4 = button(Picture1, "Command4", "添加/修改单元信息", 136, 7, 124, kButtonHeight);
  Check2 = new QCheckBox("按业主属性显示", Picture1);
  Check2->setObjectName("Check2");
  Check2->setGeometry(270, 9, 120, 24);
  Command1 = button(Picture1, "Command1", "单元拆分", 396, 7, 80, kButtonHeight);
  Command5 = button(Picture1, "Command5", "单元合并", 480, 7, 80, kButtonHeight);
  Command2 = button(Picture1, "Command2", "撤销单元选择", 564, 7, 100, kButtonHeight);
  Command8 = button(Picture1, "Command8", "关闭", 0, 7, 72, kButtonHeight);

  // The unit information panel.
  Picture4 = panel(b, "Picture4", 5655, 2385);
  label(Picture4, "单元名称", 10, 12);
  label(Picture4, "租赁面积", 10, 36);
  label(Picture4, "层次", 210, 36);
  label(Picture4, "客户", 10, 60);
  // The order is that of the label numbers, not of the places on the panel: 6 is the unit's name
  // in the top row, 0 its area, 2 its floor and 1 the customer. Picture7_MouseUp writes by these
  // numbers.
  const QRect l4[] = {{80, 36, 120, 18}, {80, 60, 280, 36}, {250, 36, 110, 18}, {10, 122, 120, 18},
                      {150, 122, 140, 18}, {10, 100, 350, 18}, {80, 12, 280, 18}};
  for (int i = 0; i < 7; ++i) {
    Label4[size_t(i)] = new QLabel(Picture4);
    Label4[size_t(i)]->setObjectName(QString("Label4(%1)").arg(i));
    Label4[size_t(i)]->setGeometry(l4[i]);
  }
  // The unit mark after the area: "M" with a smaller raised "2".
  面积单位M = label(Picture4, "M", 0, 36);
  // The x of both marks is provisional; Picture7_MouseUp places them once the width of the area
  // text is known.
  面积单位2 = label(Picture4, "2", 0, 32);
  {
    QFont small = 面积单位2->font();
    // A font sized in pixels reports a point size of -1, and setPointSize needs a value above
    // zero.
    small.setPointSize(std::max(1, small.pointSize() - 3));
    面积单位2->setFont(small);
    面积单位2->adjustSize();
  }
  Label4[1]->setWordWrap(true);
  Label4[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Command7 = button(Picture4, "Command7", "关闭", 296, 124, 70, 26);

  // The split panel.
  Picture6 = panel(b, "Picture6", 5535, 5235);
  label(Picture6, "所选的需拆分单元", 6, 13);
  // Read-only, as this box and the area box next to it also carry data: Command1_Click puts the
  // unit's S_ID and the owner's number in their Tags, and Command10_Click reads them back.
  Text2[0] = edit(Picture6, "Text2(0)", px(1830), px(150), 70, true);
  label(Picture6, "面积", px(4140) - 30, 13);
  Text2[1] = edit(Picture6, "Text2(1)", px(4140), px(150), 80, true);
  MSFlexGrid3 = new FlexGrid(Picture6);
  MSFlexGrid3->setObjectName("MSFlexGrid3");
  MSFlexGrid3->setGeometry(px(90), px(570), px(3495), px(3795));
  // The closing "|" opens a fourth column without a title, into which Command10_Click writes the
  // ids of the new units.
  MSFlexGrid3->setFormatString("<序  |<单元编号      |>面积        |");
  // One edit box serves the whole split list: MSFlexGrid3_Click lays it over the current cell, and
  // Text4_Change copies its text into that cell.
  Text4 = new QLineEdit(Picture6);
  Text4->setObjectName("Text4");
  {
    QPalette p = Text4->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 255));
    Text4->setPalette(p);
  }
  Text4->setFrame(false);
  Text4->hide();
  Text4->installEventFilter(this);
  Label1_17 = label(Picture6, "剩余面积：", px(3690), px(660), "Label1(17)");
  Label1_17->setStyleSheet("color: rgb(128, 0, 0);");
  Label1_17->setMinimumWidth(110);
  Command10 = button(Picture6, "Command10", "确定", px(3900), px(2250), 80, 30);
  Command11 = button(Picture6, "Command11", "取消", px(3900), px(2910), 80, 30);
  label(Picture6, "拆分面积合计", 6, px(4620) + 3);
  Text3[0] = edit(Picture6, "Text3(0)", px(1350), px(4620), 70, true);
  label(Picture6, "拆分日期", px(3420) - 52, px(4620) + 3);
  Text3[1] = edit(Picture6, "Text3(1)", px(3420), px(4620), 90);

  // The merge panel.
  Picture5 = panel(b, "Picture5", 7845, 4515);
  label(Picture5, "所选合并单元", px(180), px(180), "Label1(4)");
  MSFlexGrid2 = new FlexGrid(Picture5);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  MSFlexGrid2->setGeometry(px(105), px(420), px(2685), px(3975));
  // The untitled last column keeps the S_ID of each unit to be merged; Form_Load gives it no
  // width.
  MSFlexGrid2->setFormatString("<单元号      |>面积        |");
  label(Picture5, "合并后的新单元编号", px(4680) - 112, px(255) + 3);
  Text1[0] = edit(Picture5, "Text1(0)", px(4680), px(255), 120);
  label(Picture5, "层次", px(3360) - 28, px(735) + 3);
  Text1[1] = edit(Picture5, "Text1(1)", px(3360), px(735), 44);
  label(Picture5, "面积", px(4500) - 28, px(735) + 3);
  Text1[2] = edit(Picture5, "Text1(2)", px(4500), px(735), 56);
  label(Picture5, "合并日期", px(6330) - 52, px(735) + 3);
  Text1[3] = edit(Picture5, "Text1(3)", px(6330), px(735), 90);
  label(Picture5, "业主名称", px(3750) - 52, px(1215) + 3);
  Text1[4] = edit(Picture5, "Text1(4)", px(3750), px(1215), 200, true);
  enterMovesFocus({Text1[0], Text1[1], Text1[2], Text1[3], Text3[1]});
  boundToColumn(Text1[0], "室表", "室");
  boundToColumn(Text1[1], "室表", "层次");
  // The merge's area box takes every key; 确定 refuses a text that is no area.
  label(Picture5, "备注", px(3390) - 28, px(1695) + 3);
  Text1_5 = new QTextEdit(Picture5);
  Text1_5->setObjectName("Text1(5)");
  Text1_5->setGeometry(px(3390), px(1695), px(4275), px(1230));
  Check1 = new QCheckBox("合并设备设施", Picture5);
  Check1->setObjectName("Check1");
  Check1->setGeometry(px(3420), px(3000), 120, 24);
  Command6 = button(Picture5, "Command6", "确定", px(6150), px(3240), 80, 30);
  Command9 = button(Picture5, "Command9", "取消", px(6150), px(3780), 80, 30);

  // The template of a mark.
  建立标记模板(b, Picture7, Label6);

  // Nothing can be edited or picked before a map is drawn. Combo1_Click opens the two editor
  // buttons, and picking opens the other three.
  Command3->setEnabled(false);
  Command4->setEnabled(false);
  Command1->setEnabled(false);
  Command5->setEnabled(false);
  Command2->setEnabled(false);

  // The marks go first, since their indexes point into the cell array that Combo1_Click is about
  // to replace.
  onComboClick(Combo1, this, [this] {
    清除选择();
    Combo1_Click();
  });
  on(Check2, &QCheckBox::toggled, this, [this](bool) { Check2_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] { MSFlexGrid1_Scroll(); });
  on(MSFlexGrid1, &FlexGrid::LostFocus, this, [this] { MSFlexGrid1_LostFocus(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  // The office locator connects the keyword box and its button itself.
  定位器 = new property::管理处定位器(Text13, Command27, Combo1, "定位");
  on(MSFlexGrid3, &FlexGrid::Click, this, [this] { MSFlexGrid3_Click(); });
  on(Text4, &QLineEdit::textChanged, this, [this](const QString&) { Text4_Change(); });
}

bool frm房源信息::eventFilter(QObject* o, QEvent* e) {
  if (o == body() && e->type() == QEvent::Resize) {
    runGuarded("Form_Resize", [this] { Form_Resize(); });
  } else if (o == Text4 && e->type() == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent*>(e)->text();
    // Keys without text, such as the arrows, skip the handler and go straight to the box.
    if (!t.isEmpty()) {
      int key = t.at(0).unicode();
      const bool enter = key == 13 || key == 10;
      // Both line-end codes become 13, so Text4_KeyPress has a single value to compare with.
      if (enter) key = 13;
      runGuarded("Text4", [&] { Text4_KeyPress(key); });
      // The handler refuses a key by setting it to 0. Returning true keeps the event from the box;
      // Enter is held back as well, because it has already moved the editor on.
      if (key == 0 || enter) return true;
    }
  }
  return ChildWindow::eventFilter(o, e);
}

// Entries read as code, blank, name, as 加载授权管理处 builds them: "03 东区" gives "03". A code containing
// a blank would be cut short. With no entry chosen the result is empty.
QString frm房源信息::管理处代号() const { return Combo1->currentText().section(' ', 0, 0); }

// ---- loading -------------------------------------------------------------

void frm房源信息::Form_Load() {
  // The user's building scope is fetched here and kept; redraws and the editors use this copy
  // rather than reading it again.
  楼域范围列表 = 装载地图窗口(this, Text13, Combo1, [this] { Form_Activate(); }, false);
  if (!专项审核权限) 加载授权管理处();
  // Hides the S_IDs from the user while Command6_Click can still read them from the grid.
  MSFlexGrid2->setColWidth(MSFlexGrid2->Cols() - 1, 0);

  property::地图窗体::加载属性图例("业主属性", Picture3, Picture8, Label3, "Picture8", "Label3", 0, fromColourNumber);
  // Besides placing the widgets this draws the map when an office is already current, so the
  // attribute colours that yanse looks up have to be loaded by now.
  Form_Resize();
}

// The offices granted to the user, appended to the office list: the
// commercial ones, in the order of the granted list.
void frm房源信息::加载授权管理处() {
  读取授权管理处(数据库连接, 当前工号);
  // QComboBox selects the first item added to an empty list and signals the change. Blocking the
  // signals keeps the filling of the list from starting a redraw.
  const QSignalBlocker block(Combo1);
  // The granted list counts from 1 and its upper bound is included.
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) Combo1->addItem(o.GYD_DH + " " + o.Gyd_name);
  }
}

void frm房源信息::Form_Activate() { 最大化显示(this); }

void frm房源信息::Form_Resize() {
  QWidget* b = body();
  // Each step stands on its own: a size that would turn negative is skipped.
  Picture5->hide();
  Picture4->hide();
  // An open split panel survives the resize and keeps its lock. It works on its own copy of the
  // unit, so it does not need the marks that are cleared further down.
  if (Picture6->isHidden()) {
    // A resize closes the merge panel; the window must not stay locked.
    MSFlexGrid1->setEnabled(true);
    Picture1->setEnabled(true);
    Combo1->setEnabled(选择数() == 0);
  }
  const int barHeight = px(615);
  Picture1->setGeometry(0, b->height() - barHeight, b->width(), barHeight);
  const int w = b->width() - MSFlexGrid1->x() - 2;
  const int h = b->height() - MSFlexGrid1->y() - barHeight - 2;
  if (w >= 0) MSFlexGrid1->resize(w, MSFlexGrid1->height());
  if (h >= 0) MSFlexGrid1->resize(MSFlexGrid1->width(), h);
  // Must come before the redraw at the end, because Combo1_Click lays out the units over the
  // number of columns the grid has then.
  设置地图列数(MSFlexGrid1, w);
  const int legendWidth = b->width() - Picture3->x() - 2;
  if (legendWidth > 0) {
    Picture3->resize(legendWidth, Picture3->height());
    Picture9->resize(legendWidth, Picture9->height());
  }
  // 关闭 ends 120 twips short of the bar's inner right edge.
  Command8->move(Picture1->contentsRect().right() + 1 - Command8->width() - px(120), Command8->y());
  MSFlexGrid1->update();
  // The marks sit at the pixel places of the old layout, and a cell's index changes with the
  // number of columns, so both marks and map are made anew.
  if (Combo1->currentIndex() >= 0) {
    清除选择();
    Combo1_Click();
  }
}

// ---- the map ---------------------------------------------------------------

void frm房源信息::Combo1_Click() {
  // Reads and draws the map of the current office. It leaves the marks alone, so a caller has to
  // clear them first.
  if (Combo1->currentIndex() < 0) return;
  FlexGrid* g = MSFlexGrid1;
  // The map reaches down to the button bar.
  const int h = body()->height() - g->y() - Picture1->height() - 2;
  if (h > 0) g->resize(g->width(), h);
  // Emptied before anything is read, so that a user without a building scope sees an empty map and
  // not the last office's. 单元格数组 may then hold old cells, but MSFlexGrid1_Click returns on a grid
  // without rows before it looks at them.
  g->setRows(0);
  楼宇数组.assign(1, {});
  try {
    if (!楼域范围列表.isEmpty()) {
      const bool byOwner = Check2->isChecked();
      const 单元地图 map = 单元地图::生成(数据库连接, 管理处代号(), 楼域范围列表, Clock::now(),
                                         g->Cols(), byOwner);
      单元格数组 = map.单元格数组();
      楼宇数组 = map.楼宇数组();
      // Belongs with 单元格数组: a row and column turn into an index with this width, so both have to
      // come from the same map.
      mapCols_ = map.列数();
      QColor legend[6];
      // Colours are taken from the legend boxes because MSFlexGrid1_Click later compares a cell's
      // colour with the box of 未出租.
      for (int i = 0; i < 6; ++i) legend[i] = backOf(Picture2[size_t(i)]);
      绘制地图(g, map.行(), 楼宇标题颜色(), 状况颜色(单元状况::保留用房),
               [&](const 地图格& cell) -> std::optional<QColor> {
                 if (!cell.有背景) return std::nullopt;
                 return byOwner ? fromColourNumber(yanse(cell.业主属性).toLongLong()) : legend[int(cell.状况)];
               });
    }
  } catch (...) {
    // Leaves before the editor buttons are enabled, so they stay as they were before the failed
    // read.
    地图生成失败(g);
    return;
  }
  // Also reached when the scope list is empty: the editors can be opened even though no map was
  // drawn.
  Command3->setEnabled(true);
  Command4->setEnabled(true);
}

void frm房源信息::Check2_Click() {
  Picture3->setVisible(Check2->isChecked());
  Picture9->setVisible(!Check2->isChecked());
  // Lets the switched legend appear at once, before reading and drawing the map keeps the event
  // loop busy.
  QApplication::processEvents();
  清除选择();
  Combo1_Click();
}

QString frm房源信息::yanse(const QString& BH) const {
  // Starts from the colour of 无, which therefore stands for each attribute missing from the
  // legend. Should two entries carry the same Tag, the later one counts.
  qint64 colour = Picture8[0]->property("颜色").toLongLong();
  for (size_t i = 1; i < Picture8.size(); ++i)
    if (Picture8[i]->property("Tag").toString() == BH) colour = Picture8[i]->property("颜色").toLongLong();
  return QString::number(colour);
}

// Takes marks off from the last one down, so none has to be renumbered. The loop ends because each
// removal lowers 选择数.
void frm房源信息::QingKongPic() {
  while (选择数() > 0) 移除标记(Picture7, Label6, 选择数());
}

void frm房源信息::清除选择() {
  QingKongPic();
  Command1->setEnabled(false);
  Command5->setEnabled(false);
  // While a split or merge panel is open the office list stays locked, as the panel still has to
  // save into the building picked under that office.
  if (Picture6->isHidden() && Picture5->isHidden()) Combo1->setEnabled(true);
}

// ---- picking ---------------------------------------------------------------

const 单元格信息& frm房源信息::标记单元(int i) const {
  // Takes a mark number from 1 to 选择数(), index 0 being the template. The reference points into
  // 单元格数组 and must not be kept across Combo1_Click, which replaces the array.
  const size_t index = size_t(Picture7[size_t(i)]->property("Tag").toString().toLongLong());
  return 单元格数组[index];
}

void frm房源信息::合计所选面积() {
  // Added up afresh on each call, so the same method serves after a pick and after a removal;
  // without marks the total is zero.
  Money sum;
  for (int i = 1; i <= 选择数(); ++i) sum += 标记单元(i).建筑面积;
  setPanelText(6, "所选面积合计：" + sum.toString2());
}

void frm房源信息::设置拆分合并按钮() {
  Command1->setEnabled(选择数() == 1);
  Command5->setEnabled(选择数() >= 2);
}

void frm房源信息::MSFlexGrid1_Click() {
  Picture6->hide();
  Picture5->hide();
  FlexGrid* g = MSFlexGrid1;
  if (g->Rows() == 0) return;
  const int r = g->Row(), c = g->Col();
  const QColor back = g->CellBackColor(r, c);
  // Whether a unit can be picked is read from its colour: it must be that of 未出租, in a cell with
  // text that is no building title. In the owner view colours stand for the owner's attribute, so
  // nothing can be picked there.
  const bool pickable = !Check2->isChecked() && back != 楼宇标题颜色() && !g->TextMatrix(r, c).isEmpty() &&
                        back == backOf(Picture2[1]);
  if (pickable) {
    // Cells are stored row by row: on a map of 12 columns, row 3 and column 5 give 3 × 12 + 5 =
    // 41.
    const size_t index = size_t(r) * size_t(mapCols_) + size_t(c);
    const QString owner = 单元格数组[index].业主编号;
    if (选择数() > 0) {
      if (g->RowData(r) != 所选楼域) {
        MsgBox("两个不同楼域的单元，不能合并");
        return;
      }
      if (owner != 所选业主) {
        MsgBox("两个不同业主的产业，不能合并");
        return;
      }
    } else {
      // The first pick fixes the building and owner that later picks must match. Clearing the
      // marks does not reset them, so a split panel left open during a resize still knows its
      // building; the next first pick overwrites them.
      所选楼域 = qint32(g->RowData(r));
      所选业主 = owner;
    }
    Combo1->setEnabled(false);
    const QRect cell = g->cellRect(r, c);
    // The mark is a child of the body, not of the grid, so the cell's place is converted to body
    // coordinates. The index goes into the mark's Tag, from which 标记单元 finds the unit.
    添加标记(body(), Picture7, Label6, g->TextMatrix(r, c), QRect(g->mapTo(body(), cell.topLeft()), cell.size()),
             QString::number(index), [this](int i, Qt::MouseButton button) { Picture7_MouseUp(i, button); });
    合计所选面积();
    设置拆分合并按钮();
    Command2->setEnabled(true);
  }
  // From the first click on, one notch of the wheel moves the map by one row.
  if (!滚轮已挂接) {
    挂接滚轮(g);
    滚轮已挂接 = true;
  }
  滚轮网格 = g;
}

void frm房源信息::MSFlexGrid1_Scroll() {
  // Marks do not move with the grid: after a scroll they would lie over other units, so the
  // selection is dropped.
  清除选择();
  MSFlexGrid1->update();
}

void frm房源信息::MSFlexGrid1_LostFocus() {
  // The flag pairs this with the hook set in MSFlexGrid1_Click: the wheel is released once, and
  // the next click on the map hooks it again.
  if (!滚轮已挂接) return;
  解除滚轮(MSFlexGrid1);
  滚轮已挂接 = false;
}

void frm房源信息::Picture7_MouseUp(int Index, Qt::MouseButton Button) {
  // The left button takes a mark away; any other button shows the information panel for its unit.
  if (Index < 1 || Index > 选择数()) return;
  QFrame* mark = Picture7[size_t(Index)];
  if (Button == Qt::LeftButton) {
    // The panel may be describing the very unit whose mark is about to go.
    Picture4->hide();
    // The later marks keep their places and move up one in the numbering.
    移除标记(Picture7, Label6, Index);
    Command1->setEnabled(选择数() < 2 && 选择数() > 0);
    Command5->setEnabled(选择数() >= 2);
    if (选择数() == 0) {
      Command2->setEnabled(false);
      Command1->setEnabled(false);
      Command5->setEnabled(false);
    }
    合计所选面积();
    return;
  }
  Picture4->move(面板位置(mark->geometry(), Picture4->size(), body()->size(), 0));
  const 单元格信息& u = 标记单元(Index);
  Label4[6]->setText(u.室);
  Label4[0]->setText(u.建筑面积.toPlainString());
  // Puts the unit sign two pixels behind the text: with the label at 80 and a text 46 wide, the
  // "M" starts at 128.
  const int after = Label4[0]->x() + Label4[0]->fontMetrics().horizontalAdvance(Label4[0]->text()) + 2;
  面积单位M->move(after, 面积单位M->y());
  面积单位2->move(after + 面积单位M->width(), 面积单位2->y());
  Label4[1]->setText(u.客户名称);
  Label4[5]->setText("【客户编号】  " + u.客户编号);
  Label4[2]->setText(u.层次);
  Label4[3]->setText(u.装修标志 ? "正在装修中" : "");
  // The first condition that holds decides. A unit with a customer reads 单元已出租 even while it is
  // being decorated; the label beside it still says 正在装修中.
  Label4[4]->setText(!u.可出租标志 ? "单元不可出租"
                     : !u.客户名称.isEmpty() ? "单元已出租"
                     : u.装修标志 ? "单元装修之中"
                                  : "单元可出租");
  Picture4->show();
  Picture4->raise();
}

void frm房源信息::Command2_Click() { 清除选择(); }
void frm房源信息::Command7_Click() { Picture4->hide(); }
void frm房源信息::Command8_Click() { closeWindow(); }

// ---- the locator -----------------------------------------------------------

void frm房源信息::Command27_Click() { 定位器->定位(); }

void frm房源信息::Text13_Click() { 定位器->重置(); }

// ---- the editors -------------------------------------------------------------

void frm房源信息::Command3_Click() {
  std::vector<楼域项> buildings;
  for (const 楼宇信息& b : 楼宇数组) buildings.push_back({b.DZ, b.L_ID});
  frm楼域信息编辑* w = 准备楼域信息编辑(管理处代号(), 楼域范围列表, buildings);
  if (!w) {
    MsgBox("楼域信息编辑窗口不可用");
    return;
  }
  windowRegistry().show(w, OpenHow::Modal);
  // The editor may have changed buildings, so the marks are dropped and the map is read again from
  // the database.
  清除选择();
  Combo1_Click();
}

void frm房源信息::Command4_Click() {
  if (!windowRegistry().has("frm单元信息编辑")) {
    MsgBox("单元信息编辑窗口不可用");
    return;
  }
  打开单元信息编辑(管理处代号(), 楼域范围列表);
  清除选择();
  Combo1_Click();
}

// ---- panels ------------------------------------------------------------------

void frm房源信息::面板打开(QFrame* p) {
  const QWidget* b = body();
  p->move((b->width() - p->width()) / 2, (b->height() - p->height()) / 2);
  // With map, bar and office list locked, the picks cannot change beneath the open panel. 面板关闭
  // lifts all three locks.
  MSFlexGrid1->setEnabled(false);
  Picture1->setEnabled(false);
  Combo1->setEnabled(false);
  p->show();
  p->raise();
}

// Runs the save and returns true only if it threw nothing. After a failure the panel normally
// stays open with its entries, so the user can correct them and try again. On success closing the
// panel is left to the caller, which may still need its contents.
bool frm房源信息::保存(QFrame* panel, const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const 单元写入拒绝& e) {
    // The handler for a refusal stands before the general one, which would otherwise show it as an
    // error with a number.
    MsgBox(e.提示());
    // The unit was split, merged or deleted from another screen: the pick is
    // stale, so the panel closes and the map shows what is stored now.
    if (e.why() == 单元写入拒绝::单元已变更) 面板完成(panel);
  } catch (...) {
    showSaveError();
  }
  return false;
}

// After a save (or a save refused because the units changed elsewhere): the
// panel closes and the map shows what is stored now.
void frm房源信息::面板完成(QFrame* p) {
  // Hidden before the marks are cleared, because 清除选择 keeps the office list locked as long as it
  // sees an open panel. The map is redrawn still locked and released last.
  p->hide();
  清除选择();
  Combo1_Click();
  面板关闭(p);
}

// Also serves the cancel buttons, which leave the marks on the map although the office list opens
// again. Choosing another office clears them before its map is read.
void frm房源信息::面板关闭(QFrame* p) {
  p->hide();
  MSFlexGrid1->setEnabled(true);
  Picture1->setEnabled(true);
  Combo1->setEnabled(true);
}

// ---- split -------------------------------------------------------------------

void frm房源信息::Command1_Click() {
  if (选择数() < 1) return;
  const 单元格信息& u = 标记单元(1);
  // Everything the split needs is copied into the panel here, so Command10_Click does not go back
  // to the marks.
  Text2[0]->setText(Label6[1]->text());
  Text2[0]->setProperty("Tag", QString::number(u.S_ID));
  Text2[1]->setText(u.建筑面积.toPlainString());
  Text2[1]->setProperty("Tag", u.业主编号);
  Text3[1]->setText(日期文本(Clock::today()));
  Text3[0]->setText("0.00");
  面板打开(Picture6);
  FlexGrid* g = MSFlexGrid3;
  // The floor has no box on this panel; it travels in the grid's Tag and goes into the split data
  // from there.
  g->setProperty("Tag", u.层次);
  // Leaves the header and one row. That row is then blanked because it may still hold the last
  // split's entries, including the id in the fourth column.
  g->setRows(2);
  for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(1, c, "");
  g->setTextMatrix(1, 0, ">");
  g->setRow(1);
  g->setCol(1);
  // Set before the call, since MSFlexGrid3_Click first writes a number into the row remembered
  // here.
  拆分当前行 = 1;
  MSFlexGrid3_Click();
}

void frm房源信息::MSFlexGrid3_Click() {
  FlexGrid* g = MSFlexGrid3;
  // The row being left gets its number back in place of the ">". The check covers a remembered row
  // that no longer exists.
  if (拆分当前行 < g->Rows()) g->setTextMatrix(拆分当前行, 0, QString::number(拆分当前行));
  // The number cell takes what 室 holds; the area cell is filtered by key.
  Text4->setMaxLength(32767);
  if (g->Col() == 1) boundToColumn(Text4, "室表", "室");
  const QRect cell = g->cellRect(g->Row(), g->Col());
  Text4->setGeometry(QRect(g->mapTo(Picture6, cell.topLeft()), cell.size()));
  Text4->show();
  Text4->raise();
  // Setting the text runs Text4_Change, which writes to the grid's current cell. That is already
  // the new cell, so it gets its own text back and the old one is not touched.
  Text4->setText(g->TextMatrix(g->Row(), g->Col()));
  Text4->setFocus();
  // Comes after the numbering above, so a click within the same row ends with the ">" and not the
  // number.
  g->setTextMatrix(g->Row(), 0, ">");
  拆分当前行 = g->Row();
}

void frm房源信息::Text4_Change() {
  FlexGrid* g = MSFlexGrid3;
  // The cell follows each keystroke, so there is no separate step to take over an entry and
  // Command10_Click can read the grid directly.
  if (g->Row() >= 0 && g->Col() >= 0) g->setTextMatrix(g->Row(), g->Col(), Text4->text());
}

void frm房源信息::Text4_KeyPress(int& KeyAscii) {
  FlexGrid* g = MSFlexGrid3;
  if (KeyAscii != vbKeyReturn) {
    // Typed keys are filtered in the area column only. A result of 0 makes eventFilter swallow the
    // key.
    if (g->Col() == 2) KeyAscii = 数字小数输入过滤(KeyAscii, Text4);
    return;
  }
  if (g->Col() == 1) {
    // Enter in the last row adds an empty one: with two rows, header included, and row 1 current,
    // 2 equals 1 + 1 and the grid grows to three. Command10_Click counts on this open row at the
    // end.
    if (g->Rows() == 拆分当前行 + 1) g->setRows(g->Rows() + 1);
    g->setCol(2);
    MSFlexGrid3_Click();
  } else if (g->Col() == 2) {
    QStringList areas;
    // All rows are added again, so changing an area further up also corrects the total. Empty rows
    // count as nothing.
    for (int r = 1; r < g->Rows(); ++r) areas << g->TextMatrix(r, 2);
    const std::optional<Money> sum = 面积合计(areas);
    Text3[0]->setText(sum ? sum->toString2() : QString());
    // What remains is the unit's area less the total as shown (two
    // decimals). Both are areas of at most what a Money holds and not
    // negative: the difference cannot overflow.
    Label1_17->setText("剩余面积：" + (sum ? (Money::parseOrZero(Text2[1]->text()) -
                                               Money::parseOrZero(Text3[0]->text()))
                                                  .toString2()
                                         : QString()));
    Label1_17->adjustSize();
    // Goes on in the open row at the end, even if the area just entered was in an earlier row.
    g->setRow(g->Rows() - 1);
    g->setCol(1);
    MSFlexGrid3_Click();
  }
}

void frm房源信息::Command10_Click() {
  FlexGrid* g = MSFlexGrid3;
  std::vector<拆分列表行> rows;
  // Row 0 is the header. The open last row is handed to the check too and left out only when the
  // new units are gathered.
  for (int r = 1; r < g->Rows(); ++r) rows.push_back({g->TextMatrix(r, 1), g->TextMatrix(r, 2)});
  QStringList numbers;
  if (const QString msg = 检查拆分列表(rows, &numbers); !msg.isEmpty()) {
    MsgBox(msg);
    return;
  }
  // A differing total does not rule the split out, unlike the other checks here: the user may
  // confirm it and go on.
  if (Money::parse(Text2[1]->text()) != Money::parse(Text3[0]->text())) {
    if (MsgBox("拆分后的面积合计与需拆分单元的面积不同，请核对\n\n请确认是否要继续进行下去？", vbYesNo) == vbNo) return;
  }
  // Only an emptied box takes today; blanks are no date.
  if (Text3[1]->text().isEmpty()) Text3[1]->setText(日期文本(Clock::today()));
  const std::optional<QDate> day = 解析日期(Text3[1]->text());
  if (!day) {
    MsgBox("拆分日期非法");
    return;
  }
  const Database& db = 数据库连接;
  // This check only chooses the message; the split checks again under the
  // unit lock.
  if (const QString taken = 已有当前单元(db, 所选楼域, numbers); !taken.isEmpty()) {
    MsgBox(taken + "编号已经存在，请输入其他的单元编号");
    return;
  }
  // Filled from the panel's boxes, their Tags and 所选楼域, not from the marks, which a resize may
  // have cleared in the meantime.
  单元拆分 s;
  s.楼域 = 所选楼域;
  s.旧单元ID = qint32(Text2[0]->property("Tag").toString().toLongLong());
  s.旧室 = Text2[0]->text();
  s.业主编号 = Text2[1]->property("Tag").toString();
  s.层次 = g->property("Tag").toString();
  s.拆分日期 = *day;
  // Stops before the last row, the open one. Written as i + 1 because size() - 1 would wrap round
  // on an empty list. Reading the area without a test relies on 检查拆分列表 having refused rows whose
  // area is no number.
  for (size_t i = 0; i + 1 < rows.size(); ++i) s.新单元.push_back({rows[i].室, *读取面积(rows[i].面积, "面积").值});
  std::vector<qint32> ids;
  if (!保存(Picture6, [&] { ids = 执行单元拆分(db, s); })) return;
  // Row 0 is the header, so the first new id goes into row 1.
  for (size_t i = 0; i < ids.size(); ++i) g->setTextMatrix(int(i) + 1, 3, QString::number(ids[i]));
  面板完成(Picture6);
}

void frm房源信息::Command11_Click() { 面板关闭(Picture6); }

// ---- merge -------------------------------------------------------------------

void frm房源信息::Command5_Click() {
  FlexGrid* g = MSFlexGrid2;
  // Keeps the header only; the units of the last merge go.
  g->setRows(1);
  Money sum;
  const int last = g->Cols() - 1;
  for (int i = 1; i <= 选择数(); ++i) {
    const 单元格信息& u = 标记单元(i);
    QStringList texts(g->Cols());
    texts[0] = Label6[size_t(i)]->text();
    texts[1] = u.建筑面积.toPlainString();
    texts[last] = QString::number(u.S_ID);
    g->AddItem(texts);
    sum += u.建筑面积;
    // Written once per unit with the same owner each time, since MSFlexGrid1_Click admits no
    // second owner to a selection.
    Text1[4]->setText(u.业主姓名);
    Text1[4]->setProperty("Tag", u.业主编号);
  }
  // The number, floor, remark and the equipment tick keep what the last
  // merge left in them.
  Text1[2]->setText(sum.toString2());
  Text1[3]->setText(日期文本(Clock::today()));
  面板打开(Picture5);
}

void frm房源信息::Command6_Click() {
  if (Text1[0]->text().trimmed().isEmpty()) {
    MsgBox("请输入新的单元编号");
    return;
  }
  const std::optional<QDate> day = 解析日期(Text1[3]->text());
  // An emptied date box is refused here, whereas the split fills in today.
  if (!day) {
    MsgBox("请输入合法的设置日期");
    return;
  }
  const Database& db = 数据库连接;
  // This check only chooses the message; the merge checks again under the
  // unit lock.
  if (!已有当前单元(db, 所选楼域, {Text1[0]->text()}).isEmpty()) {
    MsgBox(Text1[0]->text() + "编号已经存在，请输入其他的单元编号");
    return;
  }
  // The box was filled with the units' total but can be overtyped. What it holds now is what gets
  // saved, and it is not compared with that total.
  const 数值输入 area = 读取面积(Text1[2]->text(), "面积");
  if (!area.值) {
    // A blank box gives neither value nor message, so it needs a text of its own.
    MsgBox(area.错误.isEmpty() ? QString("请输入合法的面积") : area.错误);
    return;
  }
  // QTextEdit has no length limit of its own, so the remark is measured against its column before
  // the save.
  if (const QString why = 超长提示(Text1_5->toPlainText(), "室表", "备注", "备注"); !why.isEmpty()) {
    MsgBox(why);
    return;
  }
  FlexGrid* g = MSFlexGrid2;
  单元合并 m;
  m.楼域 = 所选楼域;
  m.新室 = Text1[0]->text();
  m.层次 = Text1[1]->text();
  m.备注 = Text1_5->toPlainText();
  m.面积 = *area.值;
  m.合并日期 = *day;
  m.业主姓名 = Text1[4]->text();
  m.业主编号 = Text1[4]->property("Tag").toString();
  m.合并设备 = Check1->isChecked();
  // Passed separately because the merge date comes from the user and may be another day.
  m.今天 = Clock::today();
  // Reads the old units back from the grid, ids from the hidden last column, starting below the
  // header.
  for (int r = 1; r < g->Rows(); ++r)
    m.旧单元.push_back({qint32(g->TextMatrix(r, g->Cols() - 1).toLongLong()), g->TextMatrix(r, 0)});
  if (!保存(Picture5, [&] { 执行单元合并(db, m); })) return;
  面板完成(Picture5);
}

void frm房源信息::Command9_Click() { 面板关闭(Picture5); }
