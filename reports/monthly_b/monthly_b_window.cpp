#include "reports/monthly_b/monthly_b_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionGroupBox>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "common/office_list.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "reports/charge_item_tree.h"
#include "reports/monthly_b/drill_down.h"
#include "reports/monthly_b/monthly_b_sheet.h"
#include "reports/monthly_b/window_parts.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::monthly_b;

namespace {

// The detail panel: the mouse on its free area drags it.
class 拖动面板 : public QFrame {
 public:
  std::function<void(const QPoint&)> down, move;
  std::function<void()> up;
  using QFrame::QFrame;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (down) down(e->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (move) move(e->position().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (up) up();
  }
};

// An option button kept on a frame's top border, over the blanks that begin
// the frame's title (its right edge where the title's text begins, 105 twips
// in from the frame's edge where the blanks leave that much room), whenever
// the frame moves or changes size.
class 边框选项 : public QObject {
 public:
  边框选项(QWidget* frame, QWidget* option) : QObject(frame), frame_(frame), option_(option) {
    frame->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (o == frame_ && (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show)) {
      option_->resize(option_->sizeHint());
      auto* box = static_cast<QGroupBox*>(frame_);
      QStyleOptionGroupBox opt;
      opt.initFrom(box);
      opt.text = box->title();
      opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
      const int blanks = box->title().size() - box->title().trimmed().size();
      const int textStart = label.left() + box->fontMetrics().horizontalAdvance(QString(blanks, ' '));
      const int x = std::min(105 / 15, textStart - option_->width());
      option_->move(frame_->pos() + QPoint(x, label.center().y() - option_->height() / 2));
      option_->raise();
    }
    return false;
  }

 private:
  QWidget* frame_;
  QWidget* option_;
};


const QColor k明细间隔色(208, 218, 250);

QString 竖排(const QString& text) { return text.split(QString(), Qt::SkipEmptyParts).join('\n'); }

struct 分组表头 {
  const char* 名;
  const char* 标题;
  int 空格;
};
constexpr 分组表头 k分组表头[] = {
    {"按小区统计", "管理项目", 11},     {"按街坊统计", "街坊（业委会）", 8}, {"按门牌统计", "门牌号", 25},
    {"按室号统计", "室号", 27},         {"按小区统计_车位", "管理项目", 11}, {"按车库_车位", "车库", 19},
    {"按车主_车位", "车库/车位/车主（产权人）/牌照号", 0},
};

const QStringList k表头0{"本期",       "本期",       "本期",       "本期",       "本期",       "本期实收数",
                         "本期实收数", "本期实收数", "本期实收数", "本期实收数", "预收转入",   "预收余额",
                         "累计实收数", "累计实收数", "累计实收数", "本期回收率", "本期回收率", "本期回收率",
                         "累计回收率", "本期欠收数", "本期欠收数", "本期欠收数", "账面累计实收", "累计溢收",
                         "收欠费",     "当月欠收"};
const QStringList k表头1{"当月应收", "当月调整",   "当年累计应收", "旧欠应收",     "合计应收", "收当月",
                         "收当年",   "收旧欠",     "预收",         "实收合计",     "预收转入", "预收余额",
                         "当年累计数", "旧欠累计数", "历年退款累计", "当月",       "当年",     "旧欠",
                         "累计回收率", "当年",     "旧欠",         "欠收合计",     "账面累计实收", "累计溢收",
                         "收欠费",   "当月欠收"};

}  // namespace

Frm综合月报表B::Frm综合月报表B() : ChildWindow("frm综合月报表B") {
  setCaption("综合月报表");
  // Every control stands where the window's design puts it, in twips; the
  // regions follow the window's size by the resize rules (布置).
  QWidget* b = body();

  // The left strip and the left panel.
  建左条(*this, b, twips::px(315));
  Label6 = withName(new 点击标签(Picture3, [this] { Label6_Click(); }), "Label6");
  Label6->setFrameShape(QFrame::Box);
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setText(竖排("隐藏条件"));
  Label6->setCursor(Qt::PointingHandCursor);
  建选择面板(*this, b, "选择管理项目", "选择收费项目");
  Picture6->hide();
  new 尺寸变化(Picture6, [this] { Picture6_Resize(); });

  // The report title and grid.
  auto column = std::make_unique<QVBoxLayout>();
  建标题与网格(*this, b, column.get(), "综合月报表");
  while (column->count() > 0) delete column->takeAt(0);

  // The condition strip: the daily and parking scopes, the month and the
  // report numbers.
  Frame7 = named<QGroupBox>(b, "Frame7");
  Frame1 = named<QGroupBox>(Frame7, "Frame1", "   日常收费统计范围设置");
  Option3[0] = named<QRadioButton>(Frame7, "Option3(0)");
  填日常范围(*this, {"按管理项目", "按街坊(业委会)", "按楼(门牌号)", "按单元(室)"}, {"按管理项目", "按性质", "按项目"});
  Frame8 = named<QGroupBox>(Frame7, "Frame8", "   停车收费统计范围设置");
  Option3[1] = named<QRadioButton>(Frame7, "Option3(1)");
  填停车范围(*this);
  QWidget* monthBox = 建年月框(*this);

  Picture5 = 建按钮条(
      *this, b, "Picture5",
      [this](QWidget* bar) {
        Label2 = withName(new 点击标签(bar, [this] { Label2_Click(); }), "Label2");
        Label2->setText("显示选择条件");
        Label2->setCursor(Qt::PointingHandCursor);
        return Label2;
      },
      "统计", "输出");

  // Floating: the building and unit panel, the output frame.
  建楼室选择框(*this, b, twips::px(7095));
  建输出框(*this, b);

  // The drill-down button over a clicked cell and the detail panel.
  Command10 = named<QPushButton>(b, "Command10", "…");
  Command10->setFixedWidth(22);
  Command10->hide();
  auto* panel1 = new 拖动面板(b);
  Picture1 = withName(panel1, "Picture1");
  panel1->setFrameShape(QFrame::Box);
  panel1->setAutoFillBackground(true);
  建明细面板按钮(*this);
  Option5[1]->setChecked(true);
  MSFlexGrid2 = named<FlexGrid>(Picture1, "MSFlexGrid2");
  MSFlexGrid2->setMergeCells(FlexGrid::flexMergeFree);
  MSFlexGrid2->setFormatString(
      "序 |地址/车位               |建筑面积|年月   |项目              |金额     |收款日期    |结账日期    |调整日期    "
      "|补打日期    |退款日期    ");
  for (int c = 0; c < MSFlexGrid2->Cols(); ++c)  // the blanks only set the first widths
    MSFlexGrid2->setTextMatrix(0, c, MSFlexGrid2->TextMatrix(0, c).trimmed());
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setFixedCols(1);  // the line numbers
  Picture1->hide();
  panel1->down = [this](const QPoint& at) { Picture1_MouseDown(at); };
  panel1->move = [this](const QPoint& at) { Picture1_MouseMove(at); };
  panel1->up = [this] { Picture1_MouseUp(); };

  按设计摆放(monthBox);

  // Option groups: each its own exclusive set.
  g3_ = 按钮组(this, Option3);
  g1_ = 按钮组(this, Option1);
  g6_ = 按钮组(this, Option6);
  g4_ = 按钮组(this, Option4);
  g2_ = 按钮组(this, Option2);
  置设计状态(*this);

  接通共用信号(this, g3_, g1_, g4_);
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
    if (!treeByCode_) TreeView1_NodeCheck(n);
  });
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] { MSFlexGrid1_Scroll(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  编号文件 = 报表编号文件();
  // The design's inner area, 20940 by 12015 twips.
  resize(twips::px(20940), twips::px(12015));
}

namespace {

// Takes a container's layout off, leaving its controls where they are
// placed by hand.
void 取下布局(QWidget* w) { delete w->layout(); }

// A control at a design position (twips), at its own size or the given one.
void 摆放(QWidget* w, int left, int top, int width = -1, int height = -1) {
  const QSize hint = w->sizeHint();
  w->setGeometry(twips::px(left), twips::px(top), width < 0 ? hint.width() : twips::px(width),
                 height < 0 ? hint.height() : twips::px(height));
}

}  // namespace

// The controls inside the panels, at the places of the window's design.
void Frm综合月报表B::按设计摆放(QWidget* monthBox) {
  for (QWidget* w : std::initializer_list<QWidget*>{Picture3, Picture6, Frame5, Frame4, Frame1, Picture2, Frame8,
                                                    Frame9, Picture5, Frame2, Picture1})
    取下布局(w);

  // The left strip: the label written downwards inside its border, as tall
  // as its four characters need where the design's 825 twips do not hold them.
  摆放(Label6, 30, 150, 195, 825);
  Label6->resize(std::max(Label6->width(), Label6->sizeHint().width()),
                 std::max(Label6->height(), Label6->sizeHint().height()));

  // The report title, centred over the grid by every layout.
  摆放(Label1[0], 0, 45, 2100, 300);

  // The left panel: the office list above the charge-item tree.
  for (QGroupBox* f : {Frame5, Frame4}) f->setGeometry(twips::px(60), twips::px(40), twips::px(3615), twips::px(3000));
  // The 全部 boxes stand over the lists' tops, as tall as their text needs.
  for (QCheckBox* all : {Check3, Check6}) {
    摆放(all, 2850, 30);
    all->resize(all->width(), std::min(all->height(), twips::px(300)));
  }
  摆放(Combo1, 90, 330, 3375, 2600);
  摆放(TreeView2, 90, std::max(240, (Check6->y() + Check6->height()) * twips::kPerPixel), 3435, 2700);

  // The condition strip.
  Frame7->setFixedHeight(twips::px(2955));
  for (QWidget* w : std::initializer_list<QWidget*>{Label1[2], Text1, Frame10}) w->setParent(Frame7);
  List3->setParent(Frame7);
  delete monthBox;
  摆放(Frame1, 120, 300, 3465, 2490);
  摆放(Frame8, 3600, 300, 3465, 2490);
  摆放(List3, 3600, 540, 3345, 885);
  摆放(Label1[2], 7275, 570);
  摆放(Text1, 8055, 510, 1320, 375);
  摆放(Frame10, 7110, 1200, 2595, 1575);
  // The charge kind's buttons on the frames' top borders, 105 twips in from
  // their edges, short of the titles' texts.
  new 边框选项(Frame1, Option3[0]);
  new 边框选项(Frame8, Option3[1]);
  for (int i = 0; i < 4; ++i) 摆放(Option1[size_t(i)], 150, 480 + 390 * i);
  摆放(Check4, 2115, 1260);
  摆放(Command5, 1200, 1980, 1905, 345);
  摆放(Picture2, 2100, 270, 1305, 945);
  for (int i = 0; i < 3; ++i) 摆放(Option6[size_t(i)], 90, 30 + 300 * i);
  for (int i = 0; i < 3; ++i) 摆放(Option4[size_t(i)], 150, 300 + 270 * i);
  摆放(Command9, 1710, 1140, -1, 345);
  摆放(Check5, 90, 1185);
  摆放(Frame9, 90, 1410, 3255, 1035);
  for (int i = 0; i < 3; ++i) 摆放(Option2[size_t(i)], 150, 255 + 255 * i, 3000, 255);
  for (QWidget* w : std::initializer_list<QWidget*>{List3, Option3[0], Option3[1]}) w->raise();

  // The bottom bar.
  Picture5->setFixedHeight(twips::px(585));
  // The label above the progress bar (at 480 twips), where the design's 270
  // twips leave its text too little room.
  摆放(Label2, 240, 270);
  Label2->move(Label2->x(), std::min(Label2->y(), twips::px(480) - Label2->height()));
  ProgressBar1->setMinimumHeight(0);
  ProgressBar1->setMaximumHeight(QWIDGETSIZE_MAX);
  摆放(Command1, 9390, 90, 900, 345);
  摆放(Command13, 10440, 90, 900, 345);
  摆放(Command4, 11460, 90, 900, 345);

  // The building and unit panel.
  Frame2->setGeometry(0, twips::px(990), twips::px(3750), twips::px(7095));
  摆放(List2, 90, 315, 3585, 6045);
  摆放(TreeView1, 90, 315, 3585, 6075);
  摆放(Check8, 120, 6660);
  摆放(Command6[0], 1455, 6555, 1035, 345);
  摆放(Command6[1], 2565, 6555, 1035, 345);

  // The detail panel: its title and buttons along the top, the detail grid
  // below them (sized whenever the panel is laid out over the report grid).
  摆放(Label1[1], 120, 150);
  摆放(Option5[0], 3000, 150);
  摆放(Option5[1], 4500, 150);
  摆放(Command11, 6300, 90, 1200, 345);
  摆放(Command12, 7650, 90, 900, 345);
  摆放(MSFlexGrid2, 50, 500, 9000, 4000);
}

// ------------------------------------------------------------------ loading

void Frm综合月报表B::Unload() {
  try {
    for (const char* table : {"Danju", "QCB"}) 数据库连接.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbCritical, 程序名());
  }
}

void Frm综合月报表B::Form_Load() {
  载入窗口(*this, [this] {
    reports::填充收费项目树(TreeView2, 数据库连接);
    Label1[0]->setText("综合月报表");
  });
}

// ------------------------------------------------------------------ headings

void Frm综合月报表B::BT(const QString& grouping) {
  FlexGrid& g = *MSFlexGrid1;
  const 分组表头* h = &k分组表头[0];
  for (const 分组表头& x : k分组表头)
    if (grouping == x.名) h = &x;
  const QString title = QString::fromUtf8(h->标题);
  g.setFixedCols(0);
  g.setCols(1);
  g.setRows(3);
  g.setRows(4);
  g.setFixedRows(3);
  g.setTextMatrix(3, 0, QString());
  g.setFormatString("序号|<" + title + QString(h->空格, ' ') + "|" + k表头0.join('|') + "|");
  // Row 0 of column 1 shows the title alone, so it merges with row 1.
  g.setTextMatrix(0, 1, title);
  g.setTextMatrix(1, 0, "序号");
  g.setTextMatrix(1, 1, title);
  g.setFixedCols(2);
  for (int c = 2; c <= 27; ++c) g.setTextMatrix(1, c, k表头1[c - 2]);
  for (int c = 0; c <= 27; ++c) g.setTextMatrix(2, c, "[" + QString::number(c) + "]");
  g.setColWidth(28, 0);
  QFont f = g.font();
  const int width = QFontMetrics(f).horizontalAdvance("累计回收率率") * 15 + 90;
  for (int c = 2; c <= 27; ++c) g.setColWidth(c, width);
  for (int c = 0; c <= 28; ++c) g.setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  g.setColAlignment(1, FlexGrid::flexAlignLeftCenter);
  g.setMergeRow(0, true);
  for (int c : {0, 1, 12, 13, 20, 24, 25, 26, 27}) g.setMergeCol(c, true);
}

// ------------------------------------------------------------------ scope

// The shared scope handlers, on this window's controls and state.
范围面板& Frm综合月报表B::范围() const {
  范围面板& p = 范围_;
  if (!p.Combo1) {
    auto* self = const_cast<Frm综合月报表B*>(this);
    接上范围(p, *self, g1_, g4_, "读取单元");
    p.已勾选 = &self->单元已勾选;
    p.选择方式 = &self->选择面板方式;
    p.代码勾选 = &self->treeByCode_;
  }
  return p;
}

QStringList Frm综合月报表B::勾选管理处() const { return 范围().勾选管理处(); }

void Frm综合月报表B::设置选中(QButtonGroup* group, QRadioButton* button, bool on) {
  范围面板::设置选中(group, button, on);
}

void Frm综合月报表B::Combo1_Click() { 范围().Combo1_Click(); }
void Frm综合月报表B::Check3_Click() { 范围().Check3_Click(); }
void Frm综合月报表B::Option1_Click(int index) { 范围().Option1_Click(index); }

void Frm综合月报表B::Option3_Click(int index) {
  Frame1->setEnabled(index == 0);
  Frame8->setEnabled(index == 1);
}

void Frm综合月报表B::Check4_Click() { 范围().Check4_Click(); }

void Frm综合月报表B::Command5_Click() {
  范围().选择楼室();
  // The panel opens at the condition strip's left edge, at its own top.
  Frame2->move(Frame7->x(), Frame2->y());
  Frame2->show();
  Frame2->raise();
}

void Frm综合月报表B::Command6_Click(int) { Frame2->hide(); }
void Frm综合月报表B::Check8_Click() { 范围().Check8_Click(); }
void Frm综合月报表B::TreeView1_NodeClick(QTreeWidgetItem* node) { 范围().TreeView1_NodeClick(node); }
void Frm综合月报表B::TreeView1_NodeCheck(QTreeWidgetItem* node) { 范围().TreeView1_NodeCheck(node); }
void Frm综合月报表B::读取单元(QTreeWidgetItem* building) { 范围().读取单元(building); }
void Frm综合月报表B::Option4_Click(int index) { 范围().Option4_Click(index); }
void Frm综合月报表B::Command9_Click() { 范围().Command9_Click(); }
void Frm综合月报表B::Check5_Click() { 范围().Check5_Click(); }

// ------------------------------------------------------------------ statements

报表选择 Frm综合月报表B::当前选择() const { return 范围().当前选择(); }

bool Frm综合月报表B::检查并提示(const 报表选择& s) {
  所选管理处 = s.管理处;
  if (!s.管理处.isEmpty()) {
    所选收费项目 = s.收费项目;
    所选收费项目名称 = s.收费项目名称.join("、");
  }
  // The buildings or units in scope are kept once offices, items and month
  // have passed, also when none is chosen.
  if (!s.管理处.isEmpty() && !s.收费项目.isEmpty() && 报表月份::of(s.统计年月) && s.种类 == 收费种类::日常 &&
      (s.日常分组 == 报表分组::楼 || s.日常分组 == 报表分组::单元))
    所选楼室 = s.楼室;
  if (const auto problem = 检查选择(s)) {
    MsgBox(problem->消息, problem->按钮, problem->标题);
    return false;
  }
  return true;
}

报表语句 Frm综合月报表B::查询语句A() {
  const 报表选择 s = 当前选择();
  if (!检查并提示(s)) return {};
  return 键列表语句(数据库连接.dialect(), s);
}

报表语句 Frm综合月报表B::查询语句() {
  const 报表选择 s = 当前选择();
  if (!检查并提示(s)) return {};
  if (s.种类 == 收费种类::停车 && s.车位分组 && s.方式 != 统计方式::租用户)
    产权人查询语句 = 产权人语句(数据库连接.dialect(), s);
  return 应收语句(数据库连接.dialect(), s);
}

// ------------------------------------------------------------------ the run

void Frm综合月报表B::Command1_Click() {
  FlexGrid& g = *MSFlexGrid1;
  Command10->hide();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  运行选择.reset();
  const 报表选择 s = 当前选择();
  const QString grouping = 分组名(s);
  BT(grouping.isEmpty() ? "按小区统计" : grouping);
  g.setRows(3);
  if (查询语句A().isEmpty() || 查询语句().isEmpty()) return;
  // The lines this run writes are listed with its month, grouping and scope,
  // also when it fails.
  运行选择 = s;
  上次选中行 = 0;
  std::optional<WaitCursor> wait(std::in_place);
  g.setRedraw(false);
  报表结果 result;
  try {
    运行报表(
        数据库连接, s,
        [this](const QString& status, int value, int maximum) {
          setPanelText(7, status);
          // A status alone (fetching, or done without rows) leaves the bar.
          if (maximum <= 0) return;
          ProgressBar1->setRange(0, maximum);
          ProgressBar1->setValue(std::min(value, maximum));
        },
        result);
    填写报表网格(g, result);
  } catch (...) {
    // The lines and figures written before the failure stay.
    填写报表行(g, result.表格);
    g.setRedraw(true);
    wait.reset();
    const QString text = currentExceptionText();
    MsgBox(text, vbOKOnly);
    return;
  }
  g.setRedraw(true);
  Label6_Click();
  Label2_Click();
  setPanelText(7, "统计完成");
}

// ------------------------------------------------------------------ panels

// The regions, in pixels of the body (the window's inside above its status
// bar): H − S the body's height, W its width, B the bottom bar's height, P3
// the left strip's width, P6 the left panel's, F7 the condition strip's.
namespace {
struct 区域 {
  int HS, W, B, P3, P6, F7;
};
}  // namespace

void Frm综合月报表B::Label6_Click() {
  const 区域 r{body()->height(), body()->width(), Picture5->height(), Picture3->width(), Picture6->width(),
             Frame7->height()};
  const bool show = Picture6->isHidden();
  Picture6->setVisible(show);
  FlexGrid& g = *MSFlexGrid1;
  if (show) {
    Label6->setText(竖排("隐藏条件"));
    Frame2->hide();
    g.setGeometry(r.P6 + r.P3, g.y(), std::max(0, r.W - r.P3 - r.P6), g.height());
  } else {
    Label6->setText(竖排("显示条件"));
    g.setGeometry(r.P3, g.y(), std::max(0, r.W - r.P3), g.height());
  }
  // The title (its text centred), the condition strip and the detail panel
  // take the grid's left edge and width.
  for (QWidget* w : std::initializer_list<QWidget*>{Label1[0], Frame7, Picture1})
    w->setGeometry(g.x(), w->y(), g.width(), w->height());
  Frame4->setEnabled(true);
  Frame5->setEnabled(true);
  Frame7->setEnabled(true);
  布置浮动面板();
}

void Frm综合月报表B::Label2_Click() {
  const 区域 r{body()->height(), body()->width(), Picture5->height(), Picture3->width(), Picture6->width(),
             Frame7->height()};
  const bool show = Frame7->isHidden();
  Frame7->setVisible(show);
  FlexGrid& g = *MSFlexGrid1;
  if (show) {
    Label2->setText("隐藏条件");
    Picture6_Resize();
    Frame7->move(Frame7->x(), r.HS - r.B - r.F7);
    Frame7->raise();
    g.resize(g.width(), std::max(0, r.HS - r.B - r.F7 - twips::px(400)));
  } else {
    Label2->setText("显示条件");
    g.resize(g.width(), std::max(0, r.HS - r.B - twips::px(400)));
  }
  Label2->adjustSize();
  布置浮动面板();
}

// The condition strip beside the left panel, or beside the strip when the
// panel is hidden.
void Frm综合月报表B::Picture6_Resize() {
  const int W = body()->width(), P3 = Picture3->width(), P6 = Picture6->width();
  if (!Picture6->isHidden()) Frame7->setGeometry(P6 + P3, Frame7->y(), std::max(0, W - P3 - P6), Frame7->height());
  else Frame7->setGeometry(P3, Frame7->y(), std::max(0, W - P3), Frame7->height());
}

void Frm综合月报表B::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  布置();
}

// Every layout of the window shows the left panel and hides the condition
// strip; a minimised window is laid out again when it is restored.
void Frm综合月报表B::布置() {
  if (isMinimized() && !firstLayout_) return;
  firstLayout_ = false;
  const 区域 r{body()->height(), body()->width(), Picture5->height(), Picture3->width(), Picture6->width(),
             Frame7->height()};
  const int rest = std::max(0, r.HS - r.B);
  // The docked bars: the bottom bar across the window, the left strip down
  // to it.
  Picture5->setGeometry(0, rest, r.W, r.B);
  Picture3->setGeometry(0, 0, r.P3, rest);
  // The left panel's two frames share its height.
  const int F5 = rest / 2;
  Frame5->setGeometry(Frame5->x(), twips::px(40), Frame5->width(), F5);
  Combo1->resize(Combo1->width(), std::max(0, F5 - Combo1->y() - twips::px(50)));
  // (Within the panel: the design's arithmetic ends a twip below it.)
  const int top4 = rest - F5 + twips::px(100);
  Frame4->setGeometry(Frame4->x(), top4, Frame4->width(), std::max(0, std::min(rest - F5 - twips::px(100), rest - top4)));
  TreeView2->resize(TreeView2->width(), std::max(0, Frame4->height() - twips::px(60) - TreeView2->y()));
  Picture6->setGeometry(r.P3, 0, r.P6, rest);
  Picture6->show();
  Frame7->setGeometry(Frame7->x(), r.HS - r.F7, std::max(0, r.W - Frame7->x() - twips::px(30)), r.F7);
  Frame7->move(r.P3, Frame7->y());
  Frame7->hide();
  // (Within the bar: 480 and 145 twips reach 40 below its foot.)
  ProgressBar1->setGeometry(0, twips::px(480), r.W, std::min(twips::px(145), r.B - twips::px(480)));
  FlexGrid& g = *MSFlexGrid1;
  g.setGeometry(r.P3 + r.P6, twips::px(375), std::max(0, r.W - r.P3 - r.P6), std::max(0, rest - twips::px(400)));
  // The title keeps its width (the design's, or the grid's since the left
  // panel was last toggled) and stands centred over the grid.
  QLabel* title = Label1[0];
  title->move((g.width() - title->width()) / 2 + g.x(), title->y());
  Picture1->setGeometry(g.x(), Picture1->y(), g.width(), Picture1->height());
  布置浮动面板();
}

// The detail panel over the report grid, the detail grid inside it 100
// twips narrower and 550 twips lower than the panel.
void Frm综合月报表B::详细面板随网格() {
  Picture1->setGeometry(MSFlexGrid1->geometry());
  MSFlexGrid2->resize(std::max(0, Picture1->width() - twips::px(100)), std::max(0, Picture1->height() - twips::px(550)));
}

void Frm综合月报表B::布置浮动面板() {
  if (!Frame3->isHidden()) Frame3->raise();
  if (!Picture1->isHidden()) Picture1->raise();
  if (!Frame2->isHidden()) Frame2->raise();
}

// ------------------------------------------------------------------ output

void Frm综合月报表B::Command13_Click() {
  居中于网格(Frame3, *MSFlexGrid1);
  Frame3->show();
}

void Frm综合月报表B::Command7_Click() { Frame3->hide(); }

// One entry, "Excel文件 *.XLS"; the workbooks this report writes are
// offered with it. A dialog that fails is reported and Text2 keeps its text.
void Frm综合月报表B::Command3_Click() {
  try {
    浏览输出文件(this, Text2, QStringLiteral("Excel文件 *.XLS (*.XLS *.xls *.xlsx)"));
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbCritical, 程序名());
  }
}

void Frm综合月报表B::Command8_Click() {
  const QString path = Text2->text();
  if (path.isEmpty()) {
    MsgBox("请输入输出文件名", vbOKOnly, 程序名());
    return;
  }
  // The month box as it stands names the sheet and gives the date line; the
  // data are the grid's.
  实收表抬头 head;
  head.统计年月 = Text1->text();
  head.标题 = Text3[0]->text();
  head.收费项目名称 = 所选收费项目名称;
  head.实收表编号 = Text3[2]->text();
  if (Option3[0]->isChecked()) {
    const QStringList titles{"小区（项目）", "街坊（业委会）", "门牌号", "室号"};
    for (int i = 0; i < 4; ++i)
      if (Option1[size_t(i)]->isChecked()) head.分组标题 = titles[i];
  } else {
    const QStringList titles{"小区（项目）", "车库", "车库/车位/车主（产权人）/牌照号"};
    for (int i = 0; i < 3; ++i)
      if (Option4[size_t(i)]->isChecked()) head.分组标题 = titles[i];
  }
  QString error;
  bool ok = false;
  {
    WaitCursor wait;
    ok = 写入实收表(path, *MSFlexGrid1, head, &error);
  }
  if (!ok) {
    MsgBox(error, vbCritical, 程序名());  // the description alone: the failure has no number
    return;
  }
  Frame3->hide();
  if (Check1->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void Frm综合月报表B::Command2_Click() { 保存编号(*this, 编号文件); }

// ------------------------------------------------------------------ drill-down

void Frm综合月报表B::MSFlexGrid1_Click() {
  FlexGrid& g = *MSFlexGrid1;
  if (!标出报表行(g, 上次选中行, g.palette().color(QPalette::Base), Command10)) return;
  const int C = g.Col(), R = g.Row();
  if (!有明细(C) || !运行选择) {
    Command10->hide();
    return;
  }
  const QRect cell = g.viewportCellRect(R, C);
  const QPoint at = g.viewport()->mapTo(body(), cell.topLeft());
  Command10->setGeometry(at.x(), at.y(), Command10->width(), cell.height());
  Command10->show();
  Command10->raise();
}

void Frm综合月报表B::MSFlexGrid1_Scroll() { Command10->hide(); }

void Frm综合月报表B::Command10_Click() {
  FlexGrid& g = *MSFlexGrid1;
  const int R = g.Row(), C = g.Col();
  if (!运行选择 || R < 3 || R >= g.Rows() - 1 || !有明细(C)) return;
  QStringList keys;
  for (int r = 3; r < g.Rows() - 1; ++r) keys << g.TextMatrix(r, 28);
  const QString openingKey = 期初键(*运行选择, keys, R - 3);
  FlexGrid& d = *MSFlexGrid2;
  std::optional<WaitCursor> wait;
  try {
    setPanelText(7, "正在从数据库获得数据,稍等...");
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wait.emplace();
    // The kind, grouping and month as the window shows them now, the scope
    // lists of the last run.
    const 报表选择 now = 当前选择();
    明细选择 sel;
    sel.种类 = now.种类;
    sel.日常分组 = now.日常分组;
    sel.车位分组 = now.车位分组;
    sel.统计年月 = now.统计年月;
    sel.管理处 = 所选管理处;
    sel.收费项目 = 所选收费项目;
    sel.楼室 = 所选楼室;
    sel.首选管理处 = now.管理处.value(0);
    单元格明细 m;
    // Lines are written as they are read: a row that fails leaves those before it.
    auto 写明细行 = [&d](const 明细行& l) {
      QStringList cells{QString::number(d.Rows()), l.地址, l.面积, l.年月, l.项目, l.金额.toString2()};
      for (const QString& date : l.日期) cells << date;
      const int row = d.AddItem(cells);
      // A column widens to the texts of its lines and never narrows.
      const QFontMetrics fm(d.font());
      for (int c = 0; c < d.Cols(); ++c) {
        const int w = fm.horizontalAdvance(d.TextMatrix(row, c)) * FlexGrid::kTwipsPerPixel + 150;
        if (w > d.ColWidth(c)) d.setColWidth(c, w);
      }
      if (row % 2 == 0)
        for (int c = 2; c < d.Cols(); ++c) d.setCellBackColor(row, c, k明细间隔色);
    };
    try {
      列出明细(数据库连接, sel, g.TextMatrix(R, 28), g.TextMatrix(R, 1), openingKey, C,
               Option5[0]->isChecked() ? 明细排序::按年月 : 明细排序::按项目, m);
    } catch (...) {
      if (m.已打开) {
        setPanelText(7, "正在列表从数据库获得的数据,稍等...");
        d.setRedraw(false);
        d.setRows(1);
        for (const 明细行& l : m.行) 写明细行(l);
      }
      throw;
    }
    // The bar counts the receivable rows; the opening items, when there are
    // any, start it again and count themselves.
    if (m.应收行数 > 0) {
      ProgressBar1->setRange(0, int(m.应收行数));
      ProgressBar1->setValue(0);
    }
    setPanelText(7, "正在列表从数据库获得的数据,稍等...");
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    d.setRedraw(false);
    d.setRows(1);
    const size_t openings = m.行.size() - m.应收行数;
    for (size_t i = 0; i < m.行.size(); ++i) {
      if (i == m.应收行数) {
        ProgressBar1->setRange(0, int(openings));
        ProgressBar1->setValue(0);
      }
      写明细行(m.行[i]);
      ProgressBar1->setValue(int(i < m.应收行数 ? i + 1 : i - m.应收行数 + 1));
    }
    QStringList total{QString::number(d.Rows()), "合计", "合计", "合计", "合计", m.金额合计.toString2()};
    for (const Money& t : m.日期合计) total << t.toString2();
    const int last = d.AddItem(total);
    d.setMergeCol(1, true);
    d.setMergeCol(2, true);
    d.setMergeRow(last, true);
    d.setRow(last);
    d.setRedraw(true);
    详细面板随网格();
    Picture1->show();
    Picture1->raise();
    Frame4->setEnabled(false);
    Frame5->setEnabled(false);
    Frame7->setEnabled(false);
  } catch (...) {
    d.setRedraw(true);
    wait.reset();
    MsgBox(currentExceptionText(), vbOKOnly);
  }
}

void Frm综合月报表B::MSFlexGrid2_Click() {
  FlexGrid& d = *MSFlexGrid2;
  d.setCol(0);
  d.setColSel(d.Cols() - 1);
}

void Frm综合月报表B::Command11_Click() {
  // Every column offered with the detail grid's heading, alignment and width.
  reports::网格输出到Excel(*MSFlexGrid2, "详细列表", " 详细列表", "统计日期：" + Clock::today().toString("yyyy-MM-dd"),
                           OpenHow::Modal);
  windowRegistry().show(this, OpenHow::Front);
}

void Frm综合月报表B::Command12_Click() { Picture1->hide(); }

void Frm综合月报表B::Picture1_MouseDown(const QPoint& at) {
  面板拖动中 = true;
  拖动起点X = at.x() * FlexGrid::kTwipsPerPixel;
  拖动起点Y = at.y() * FlexGrid::kTwipsPerPixel;
}

void Frm综合月报表B::Picture1_MouseMove(const QPoint& at) {
  if (!面板拖动中) return;
  const int dx = (at.x() * FlexGrid::kTwipsPerPixel - 拖动起点X) / FlexGrid::kTwipsPerPixel;
  const int dy = (at.y() * FlexGrid::kTwipsPerPixel - 拖动起点Y) / FlexGrid::kTwipsPerPixel;
  Picture1->move(Picture1->x() + dx, Picture1->y() + dy);
}

void Frm综合月报表B::Picture1_MouseUp() { 面板拖动中 = false; }
