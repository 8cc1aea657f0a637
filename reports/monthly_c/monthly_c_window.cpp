#include "reports/monthly_c/monthly_c_window.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "common/office_list.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "property/house_natures.h"
#include "reports/charge_item_tree.h"
#include "reports/monthly_b/monthly_b_sheet.h"
#include "reports/monthly_c/report_c_sheet.h"
#include "toolkit/db/database.h"
#include "toolkit/print/canvas.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::monthly_c;
using reports::monthly_b::点击标签;
using reports::monthly_b::全部列表框;
using reports::monthly_b::尺寸变化;
using reports::monthly_b::按钮组;
using reports::monthly_b::勾选项;

namespace {

// Keeps a widget at the top left corner of another one (its sibling).
class 跟随 : public QObject {
 public:
  跟随(QWidget* target, QWidget* follower) : QObject(target), target_(target), follower_(follower) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == target_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
      follower_->adjustSize();
      follower_->move(target_->geometry().topLeft() + QPoint(-12, -2));
      follower_->raise();
    }
    return false;
  }

 private:
  QWidget* target_;
  QWidget* follower_;
};

// The detail panel follows the mouse while a button is held on its free area.
class 拖动 : public QObject {
 public:
  explicit 拖动(QWidget* panel) : QObject(panel), panel_(panel) { panel->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != panel_) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        dragging_ = true;
        start_ = m->position().toPoint();
        return true;
      case QEvent::MouseMove:
        if (dragging_) panel_->move(panel_->pos() + m->position().toPoint() - start_);
        return dragging_;
      case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
      default: return false;
    }
  }

 private:
  QWidget* panel_;
  bool dragging_ = false;
  QPoint start_;
};

QString 键(const QTreeWidgetItem* n) { return n->data(0, Qt::UserRole).toString(); }

struct 分组表头 {
  const char* 名;
  int 空格;
};
constexpr 分组表头 k分组表头[] = {{"按小区统计", 11}, {"按街坊统计", 8},      {"按门牌统计", 25}, {"按室号统计", 27},
                                  {"按小区统计_车位", 11}, {"按车库_车位", 19}, {"按车主_车位", 0}};

const QString k表头0 = QStringLiteral(
    "|本期|本期|本期|本期|本期|本期实收数|本期实收数|本期实收数|本期实收数|本期实收数|本期实收数|预收转入|预收余额|"
    "累计实收数|累计实收数|累计实收数|累计实收数|本期回收率|本期回收率|本期回收率|累计回收率|累计回收率|累计回收率|"
    "本期欠收数|本期欠收数|本期欠收数|账面累计实收|账面累计实收|账面累计实收|累计溢收|收欠费|当月欠收|");
const QStringList k表头1{"当月应收",   "当月调整", "当年累计应收", "旧欠应收", "应收合计   ", "收当月",   "收当年",
                         "收旧欠",     "预收",     "当月税额",     "实收合计", "预收转入",    "预收余额", "当年累计数",
                         "当年累计税额", "旧欠累计数", "历年退款累计", "当月",   "当年",        "旧欠",     "当年",
                         "旧欠",       "累计",     "当年",         "旧欠",     "欠收合计",    " 实收",    " 税额",
                         " 合计",      "累计溢收", "收欠费",       "当月欠收"};

const QString k明细表头 = QStringLiteral(
    "序     |地址/车位               |年月        |项目                         |金额         |收款日期        |"
    "结账日期        |调整日期        |补打日期        |退款日期        ");

QString 日期文本(const QString& stored) { return stored.left(10); }

// The picture of the detail button: three dots.
QIcon 明细图标() {
  QPixmap pix(7, 7);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (int i = 0; i < 3; ++i) p.drawRect(i * 3, 5, 1, 1);
  return QIcon(pix);
}

}  // namespace

Frm综合月报表C::Frm综合月报表C() : ChildWindow("frm综合月报表C") {
  setCaption("综合月报表C(营改增)");
  // The regions stand where the window's resize puts them (布置): the two
  // panels open over the report grid, which keeps its place and size.
  QWidget* b = body();

  // The left strip with its toggle, and the selection panel.
  QVBoxLayout* strip = reports::monthly_b::建左条(*this, b, 255 / 15);
  Image1 = withName(new 点击标签(Picture3, [this] { Image1_Click(Picture6->isHidden() ? 0 : 1); }), "Image1");
  Image1->setFrameShape(QFrame::Box);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setCursor(Qt::PointingHandCursor);
  strip->addStretch(1);
  strip->addWidget(Image1);
  strip->addStretch(1);

  QVBoxLayout* panel = 建选择面板(*this, b, "请选择管理项目", "请选择收费项目");
  Frame6 = 全部列表框(Picture6, "Frame6", "请选择房屋性质", Check7, "Check7", List1, "List1");
  // The item and nature frames keep their heights at the panel's foot, 90
  // twips apart; the office frame takes the rest of the panel's height.
  Frame4->setFixedHeight(4500 / 15);
  Frame6->setFixedHeight(2250 / 15);
  panel->setSpacing(twips::px(90));
  panel->setContentsMargins(4, 2, 4, twips::px(90));
  panel->addWidget(Frame5, 1);
  panel->addWidget(Frame4, 0);
  panel->addWidget(Frame6, 0);
  Picture6->hide();

  // The report area: title, grid, settings panel, button bar.
  auto* right = new QVBoxLayout;
  建标题与网格(*this, b, right, "综合月报表(营改增)");
  // The title and the grid stand by themselves, not in a layout.
  while (right->count() > 0) delete right->takeAt(0);
  delete right;

  Frame7 = named<QGroupBox>(b, "Frame7");
  auto* f7 = new QHBoxLayout(Frame7);
  f7->setContentsMargins(18, 6, 6, 6);
  Frame1 = named<QGroupBox>(Frame7, "Frame1", "   日常收费统计范围设置");
  填日常范围(*this, {"按管理处(小区)统计", "按街坊(业委会)统计", "按楼(门牌号)统计", "按单元(室)统计"},
             {"按管理处", "按房屋性质", "按收费项目"})
      ->setContentsMargins(6, 14, 6, 6);
  // The sub-groupings in a box, joined to its left edge by a bracket: the
  // four sides, the bracket's upright, its three arms and its stem.
  Picture2->layout()->setContentsMargins(18, 3, 3, 3);
  for (int i = 0; i < 9; ++i) {
    auto* line = named<QFrame>(Picture2, QString("Line1(%1)").arg(i));
    line->setFrameShape(QFrame::Box);
    line->setFrameShadow(QFrame::Plain);
    Line1[size_t(i)] = line;
  }
  new 尺寸变化(Picture2, [this] {
    const int w = Picture2->width(), h = Picture2->height();
    int centre[3];
    for (int i = 0; i < 3; ++i) centre[i] = Option6[size_t(i)]->geometry().center().y();
    Line1[0]->setGeometry(0, 0, w, 1);
    Line1[1]->setGeometry(0, h - 1, w, 1);
    Line1[2]->setGeometry(0, 0, 1, h);
    Line1[3]->setGeometry(w - 1, 0, 1, h);
    Line1[4]->setGeometry(8, centre[0], 1, std::max(1, centre[2] - centre[0] + 1));
    for (int i = 0; i < 3; ++i) Line1[size_t(5 + i)]->setGeometry(8, centre[i], 8, 1);
    Line1[8]->setGeometry(0, centre[1], 8, 1);
  });
  f7->addWidget(Frame1);

  Frame8 = named<QGroupBox>(Frame7, "Frame8", "   停车收费统计范围设置");
  填停车范围(*this)->setContentsMargins(6, 14, 6, 6);
  f7->addWidget(Frame8);

  // The scope buttons stand over the frame captions (which leave room for
  // them), outside the frames, so that a disabled frame keeps its button.
  Option3[0] = named<QRadioButton>(Frame7, "Option3(0)");
  Option3[1] = named<QRadioButton>(Frame7, "Option3(1)");
  new 跟随(Frame1, Option3[0]);
  new 跟随(Frame8, Option3[1]);

  f7->addWidget(建年月框(*this));
  f7->addStretch(1);
  Frame7->setFixedHeight(std::max(2955 / 15, Frame7->sizeHint().height()));

  Picture4 = 建按钮条(
      *this, b, "Picture4",
      [this](QWidget* bar) {
        Image2 = withName(new 点击标签(bar, [this] { Image2_Click(Frame7->isHidden() ? 0 : 1); }), "Image2");
        Image2->setCursor(Qt::PointingHandCursor);
        return Image2;
      },
      "统计确定", "输出Excel");
  Picture4->setFixedHeight(975 / 15);
  // The panels and the strips cover the grid where they stand over it.
  for (QWidget* w : std::initializer_list<QWidget*>{Picture3, Picture6, Frame7, Picture4})
    w->setAutoFillBackground(true);
  // The bar runs across the strip less 30 twips; 退出 stands 300 twips in
  // from the strip's right edge.
  if (auto* bar = qobject_cast<QGridLayout*>(Picture4->layout())) {
    const QMargins m = bar->contentsMargins();
    bar->setContentsMargins(twips::px(15), m.top(), twips::px(15), m.bottom());
    bar->removeWidget(ProgressBar1);
    bar->addWidget(ProgressBar1, 1, 0, 1, 6);
    bar->setColumnMinimumWidth(5, std::max(0, twips::px(300) - twips::px(15) - bar->horizontalSpacing()));
  }

  // The small picture button over a clicked cell, 165 twips wide.
  Command10 = named<QPushButton>(b, "Command10");
  Command10->setIcon(明细图标());
  Command10->setIconSize(QSize(7, 7));
  Command10->setFixedWidth(165 / 15);
  Command10->hide();

  // Floating: the building and unit picker, the output frame, the detail panel.
  建楼室选择框(*this, b, 6945 / 15);
  建输出框(*this, b);

  Picture1 = named<QWidget>(b, "Picture1");
  new 拖动(Picture1);
  Picture1->setAutoFillBackground(true);
  建明细面板按钮(*this);
  MSFlexGrid2 = named<FlexGrid>(Picture1, "MSFlexGrid2");
  MSFlexGrid2->setMergeCells(FlexGrid::flexMergeFree);
  // The design places: the order options at the top left, the grid below
  // them; Picture1_Resize does the rest.
  for (QWidget* w : std::initializer_list<QWidget*>{Option5[0], Option5[1], Label1[1], Command11, Command12})
    w->adjustSize();
  Option5[0]->move(twips::px(120), twips::px(120));
  Option5[1]->move(Option5[0]->geometry().right() + twips::px(120), Option5[0]->y());
  Command11->move(Command11->x(), twips::px(90));
  Command12->move(Command12->x(), twips::px(90));
  Label1[1]->move(Label1[1]->x(), twips::px(120));
  MSFlexGrid2->move(twips::px(120),
                    std::max(Command12->geometry().bottom(), Option5[0]->geometry().bottom()) + twips::px(90));
  new 尺寸变化(Picture1, [this] { Picture1_Resize(); });
  Picture1->resize(12465 / 15, 8985 / 15);
  Picture1_Resize();
  Picture1->hide();

  g3_ = 按钮组(this, Option3);
  g1_ = 按钮组(this, Option1);
  g6_ = 按钮组(this, Option6);
  g4_ = 按钮组(this, Option4);
  g2_ = 按钮组(this, Option2);
  g5_ = 按钮组(this, Option5);
  接上范围(范围, *this, g1_, g4_, "加载室号");
  // The design state.
  置设计状态(*this);
  Option5[1]->setChecked(true);
  Image1_Click(1);
  Image2_Click(1);

  接通共用信号(this, g3_, g1_, g4_);
  // A click in the property types (an arrow key too), or a tick changed in
  // them, keeps the building or unit choice for the next opening of the
  // picker.
  on(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { List1_Click(); });
  onListClick(List1, this, [this] { List1_Click(); });
  on(Check7, &QCheckBox::toggled, this, [this](bool) { Check7_Click(); });
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
    if (!*范围.代码勾选) TreeView1_NodeCheck(n);
  });
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] { Command10->hide(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] {
    MSFlexGrid2->setCol(0);
    MSFlexGrid2->setColSel(MSFlexGrid2->Cols() - 1);
  });
  编号文件 = reports::monthly_b::报表编号文件();
  resize(1280, 760);
}

// ------------------------------------------------------------------ loading

void Frm综合月报表C::Form_Load() {
  reports::monthly_b::载入窗口(
      *this,
      [this] {
        reports::填充收费项目树(TreeView2, 数据库连接, true);
        // Category nodes, keyed "L" + the category: bold blue on a light
        // blue ground. The nodes of this tree carry no pictures.
        for (int i = 0; i < TreeView2->topLevelItemCount(); ++i) {
          QTreeWidgetItem* category = TreeView2->topLevelItem(i);
          category->setData(0, Qt::UserRole, "L" + 键(category).mid(1));
          category->setIcon(0, QIcon());
          for (int k = 0; k < category->childCount(); ++k) category->child(k)->setIcon(0, QIcon());
          QFont f = category->font(0);
          f.setBold(true);
          category->setFont(0, f);
          category->setForeground(0, QColor(0, 0, 255));
          category->setBackground(0, QColor(230, 240, 250));
        }
        List1->blockSignals(true);
        List1->clear();
        for (const property::房屋性质信息& n : property::读取房屋性质(数据库连接, property::房屋性质顺序::按代号与性质))
          勾选项(List1, n.列表文本())->setData(Qt::UserRole, n.FWXZ_ID);
        List1->blockSignals(false);
      },
      {List1});
  // A report number read back loses the blanks after it too.
  for (QLineEdit* box : {Text3[1], Text3[2]}) {
    QString text = box->text();
    while (text.endsWith(' ')) text.chop(1);
    box->setText(text);
  }
}

// ------------------------------------------------------------------ headings

void Frm综合月报表C::BT(const QString& grouping) {
  FlexGrid& g = *MSFlexGrid1;
  int blanks = 11;
  for (const 分组表头& x : k分组表头)
    if (grouping == x.名) blanks = x.空格;
  const QString title = 分组标题(grouping);
  g.setFixedCols(0);
  g.setCols(1);
  g.setRows(3);
  g.setRows(4);
  g.setFixedRows(3);
  g.setTextMatrix(3, 0, QString());
  g.setFormatString("序号|" + title + QString(blanks, ' ') + k表头0);
  g.setTextMatrix(1, 0, "序号");
  g.setTextMatrix(1, 1, title);
  g.setFixedCols(2);
  for (int c = 2; c <= 33; ++c) g.setTextMatrix(1, c, k表头1[c - 2]);
  for (int c = 0; c < kColumns; ++c) g.setTextMatrix(2, c, "[" + QString::number(c) + "]");
  g.setColWidth(kColumns - 1, 0);
  // The amount columns are as wide as "累计回收率率" in the window's own
  // font, 微软雅黑 9 pt in normal weight, and 90 twips.
  int width = 0;
  {
    QFont measure(installedFontFamily(QStringLiteral("微软雅黑")));
    measure.setPointSize(9);
    measure.setWeight(QFont::Normal);
    width = int(std::lround(QFontMetricsF(measure).horizontalAdvance(QStringLiteral("累计回收率率")) * 15 + 90));
  }
  for (int c = 2; c <= 33; ++c) g.setColWidth(c, width);
  for (int c = 0; c < kColumns; ++c) g.setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  g.setMergeRow(0, true);
  for (int c : {0, 1, 13, 14, 31, 32, 33}) g.setMergeCol(c, true);
}

// ------------------------------------------------------------------ scope

QStringList Frm综合月报表C::选定房屋性质() const { return reports::monthly_b::勾选代号(List1); }

void Frm综合月报表C::Combo1_Click() { 范围.Combo1_Click(); }
void Frm综合月报表C::Check3_Click() { 范围.Check3_Click(); }
void Frm综合月报表C::Option1_Click(int index) { 范围.Option1_Click(index); }
void Frm综合月报表C::Check4_Click() { 范围.Check4_Click(); }
void Frm综合月报表C::Check5_Click() { 范围.Check5_Click(); }
void Frm综合月报表C::List1_Click() { *范围.已勾选 = true; }
void Frm综合月报表C::Check7_Click() { reports::monthly_b::全部勾选(List1, Check7->isChecked()); }
void Frm综合月报表C::Check8_Click() { 范围.Check8_Click(); }
void Frm综合月报表C::TreeView1_NodeClick(QTreeWidgetItem* node) { 范围.TreeView1_NodeClick(node); }
void Frm综合月报表C::TreeView1_NodeCheck(QTreeWidgetItem* node) { 范围.TreeView1_NodeCheck(node); }
void Frm综合月报表C::加载室号(QTreeWidgetItem* building) { 范围.读取单元(building); }
void Frm综合月报表C::Option4_Click(int index) { 范围.Option4_Click(index); }
void Frm综合月报表C::Command9_Click() { 范围.Command9_Click(); }
报表选择 Frm综合月报表C::当前选择() const {
  报表选择 s = 范围.当前选择();
  // Every ticked entry, an office listed twice and ticked under both twice:
  // the statements take the codes in their IN lists, so it counts once.
  s.管理处 = reports::monthly_b::勾选代号(Combo1);
  return s;
}

报表语句 Frm综合月报表C::查询语句A() {
  const 报表选择 s = 当前选择();
  if (const auto problem = 检查并记下(s, 选定房屋性质(), true, *this)) {
    MsgBox(problem->消息, problem->按钮, problem->标题);
    return {};
  }
  return reports::monthly_b::键列表语句(数据库连接.dialect(), s, true);
}

报表语句 Frm综合月报表C::查询语句() {
  const 报表选择 s = 当前选择();
  if (const auto problem = 检查并记下(s, 选定房屋性质(), false, *this)) {
    MsgBox(problem->消息, problem->按钮, problem->标题);
    return {};
  }
  if (s.种类 == reports::monthly_b::收费种类::停车 && s.方式 != 统计方式::租用户)
    产权人查询语句 = 产权人应收查询语句(数据库连接.dialect(), s);
  return 应收查询语句(数据库连接.dialect(), s);
}

void Frm综合月报表C::Option3_Click(int index) {
  Frame1->setEnabled(index == 0);
  Frame8->setEnabled(index == 1);
}

void Frm综合月报表C::Command5_Click() {
  范围.选择楼室();
  // Above the button, its left edge in line with the daily scope's frame.
  Frame2->move(Frame7->x() + Frame1->x(), Frame7->y() - Frame2->height() + Frame1->height() - Command5->height());
  Frame2->show();
  Frame2->raise();
}

void Frm综合月报表C::Command6_Click(int) { Frame2->hide(); }

void Frm综合月报表C::设置可用(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{Picture6, Frame7, Picture3, Command1, Command13, Command10})
    w->setEnabled(on);
}

void Frm综合月报表C::Command1_Click() {
  if (running_) return;
  FlexGrid& g = *MSFlexGrid1;
  Image1_Click(1);
  Image2_Click(1);
  Command10->hide();
  const 报表选择 s = 当前选择();
  const QString grouping = reports::monthly_b::分组名(s);
  if (!grouping.isEmpty()) BT(grouping);
  g.setRows(3);
  // The checks come first; without a grouping the run then stops silently.
  if (查询语句A().isEmpty()) return;
  选中行 = 0;
  if (查询语句().isEmpty()) return;
  running_ = true;
  设置可用(false);
  std::optional<WaitCursor> wait(std::in_place);
  g.setRedraw(false);
  try {
    setPanelText(7, "正在从数据库获得数据,稍等...");
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const reports::monthly_c::报表结果 result = reports::monthly_c::运行报表(数据库连接, s, [this](const QString& status, int value, int maximum) {
      setPanelText(7, status);
      // Only a pass over rows drives the bar: while a statement runs, and
      // after one that brought nothing, it shows what it showed.
      if (maximum <= 0) return;
      ProgressBar1->setRange(0, maximum);
      ProgressBar1->setValue(std::min(value, maximum));
    });
    const int lines = result.表格.行数();
    g.setRows(3 + lines + 1);
    auto write = [&g](int row, const 报表行& line) {
      g.setTextMatrix(row, 0, QString::number(row - 2));
      g.setTextMatrix(row, 1, line.名称);
      for (int c = 2; c < kColumns; ++c) g.setTextMatrix(row, c, line.文本(c));
    };
    for (int i = 0; i < lines; ++i) write(3 + i, result.表格.行(i));
    write(3 + lines, result.合计);
    g.setTextMatrix(3 + lines, 1, "合计");
    g.setTextMatrix(3 + lines, kColumns - 1, QString());
    g.setRow(3 + lines);
    上次选择 = s;
  } catch (...) {
    g.setRows(3);
    g.setRedraw(true);
    wait.reset();
    running_ = false;
    设置可用(true);
    const QString text = currentExceptionText();
    setPanelText(7, QString());
    MsgBox(text, vbOKOnly | vbCritical, 程序名());
    return;
  }
  g.setRedraw(true);
  running_ = false;
  设置可用(true);
  setPanelText(7, "统计完成");
}

// ------------------------------------------------------------------ drill-down

void Frm综合月报表C::MSFlexGrid1_Click() {
  FlexGrid& g = *MSFlexGrid1;
  if (!reports::monthly_b::标出报表行(g, 选中行, palette().color(QPalette::Base), Command10)) return;
  const int row = g.Row(), col = g.Col();
  if (!可列明细(col) || !上次选择) {
    Command10->hide();
    return;
  }
  Command10->setProperty("Tag", col);
  // The grid's left and top plus the cell's, both in the grid's own
  // coordinates.
  const QRect cell = g.cellRect(row, col);
  const QPoint at = g.mapTo(body(), cell.topLeft());
  Command10->setGeometry(at.x(), at.y(), Command10->width(), cell.height());
  Command10->show();
  Command10->raise();
}

std::unordered_map<QString, QString> 列表项目名称(const QTreeWidget& tree) {
  std::unordered_map<QString, QString> names;
  std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* n) {
    names[键(n).mid(1)] = n->text(0);
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i));
  return names;
}

void Frm综合月报表C::Command10_Click() {
  FlexGrid& g = *MSFlexGrid1;
  if (!上次选择 || g.Rows() <= 3) return;
  const int row = g.Row(), column = Command10->property("Tag").toInt();
  if (row < 3 || row >= g.Rows() - 1) return;
  const QString key = g.TextMatrix(row, kColumns - 1);
  // By unit the opening balances stand in the unit's first line.
  bool withOpening = true;
  if (上次选择->日常分组 == 报表分组::单元) {
    const QString unit = key.section('/', 0, 0);
    for (int r = 3; r < row && withOpening; ++r)
      if (g.TextMatrix(r, kColumns - 1).section('/', 0, 0) == unit) withOpening = false;
  }
  setPanelText(7, "正在从数据库获得数据,稍等...");
  单元格明细 detail;
  // The hourglass stays until the panel is shown.
  std::optional<WaitCursor> wait;
  try {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wait.emplace();
    // The run's choices, with the month as it stands in 统计年月 now.
    报表选择 listing = *上次选择;
    listing.统计年月 = Text1->text();
    detail = 列出明细(数据库连接, listing, key, column, Option5[0]->isChecked(), withOpening, 选定房屋性质代号);
  } catch (...) {
    wait.reset();
    setPanelText(7, QString());
    MsgBox(currentExceptionText(), vbOKOnly | vbCritical, 程序名());
    return;
  }
  setPanelText(7, "正在列表从数据库获得的数据,稍等...");
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  FlexGrid& d = *MSFlexGrid2;
  d.setRedraw(false);
  d.setRows(1);
  d.setCols(10);
  d.setFixedRows(1);
  d.setFixedCols(0);
  d.setFormatString(k明细表头);
  const std::unordered_map<QString, QString> names = 列表项目名称(*TreeView2);
  d.setRows(1 + int(detail.行.size()) + 1);
  // The bar counts the receivable lines, then the opening lines; without
  // any it keeps what it showed.
  const int receivables =
      int(std::count_if(detail.行.begin(), detail.行.end(), [](const 明细行& l) { return !l.期初; }));
  if (receivables > 0) {
    ProgressBar1->setRange(0, receivables);
    ProgressBar1->setValue(0);
  }
  // The opening lines start the bar again, counted by themselves.
  bool openingStarted = false;
  int r = 0;
  for (const 明细行& line : detail.行) {
    ++r;
    if (line.期初 && !openingStarted) {
      openingStarted = true;
      ProgressBar1->setRange(0, int(detail.行.size()) - receivables);
      ProgressBar1->setValue(0);
    }
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    const auto it = names.find(line.项目代号);
    d.setRowTexts(r, {QString::number(r), line.地点, line.年月,
                      line.项目代号.isEmpty() ? line.项目 : (it != names.end() ? it->second : QString()),
                      line.金额为空 ? QString() : line.金额.rounded(2).toString2(), 日期文本(line.日期[0]),
                      日期文本(line.日期[1]), 日期文本(line.日期[2]), 日期文本(line.日期[3]), 日期文本(line.日期[4])});
  }
  const int total = r + 1;
  d.setRowTexts(total, {QString::number(total), "合计", "合计", "合计", detail.合计.rounded(2).toString2(),
                        detail.日期合计[0].rounded(2).toString2(), detail.日期合计[1].rounded(2).toString2(),
                        detail.日期合计[2].rounded(2).toString2(), detail.日期合计[3].rounded(2).toString2(),
                        detail.日期合计[4].rounded(2).toString2()});
  d.setMergeCol(1, true);
  d.setMergeRow(total, true);
  d.setRedraw(true);
  const QRect grid = MSFlexGrid1->geometry();
  const int top = Label1[0]->geometry().top();
  Picture1->setGeometry(grid.left(), top, grid.width(), grid.height() + Picture4->height());
  Picture1->show();
  Picture1->raise();
  for (QWidget* w : std::initializer_list<QWidget*>{Frame4, Frame5, Frame6, Frame7}) w->setEnabled(false);
  wait.reset();
}

// The title in the middle, 关闭 50 twips from the right edge with 输出Excel
// 40 twips before it, and the grid across the panel at its left margin on
// both sides and down to 200 twips from the foot.
void Frm综合月报表C::Picture1_Resize() {
  const int width = Picture1->width(), height = Picture1->height();
  Label1[1]->move((width - Label1[1]->width()) / 2, Label1[1]->y());
  Command12->move(width - Command12->width() - twips::px(50), Command12->y());
  Command11->move(Command12->x() - Command11->width() - twips::px(40), Command11->y());
  FlexGrid& g = *MSFlexGrid2;
  g.resize(std::max(0, width - 2 * g.x()), std::max(0, height - g.y() - twips::px(200)));
}

void Frm综合月报表C::Command12_Click() {
  Picture1->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Frame4, Frame5, Frame6, Frame7}) w->setEnabled(true);
}

void Frm综合月报表C::Command11_Click() {
  auto* w = static_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Tag = Clock::today().toString("yyyy-MM-dd");
  w->Config(*MSFlexGrid2, "详细信息", "详细信息");
  w->Text1[0]->setText(QDir(QCoreApplication::applicationDirPath()).filePath("详细信息.XLS"));
  windowRegistry().show(w, OpenHow::Front);
}

// ------------------------------------------------------------------ panels

void Frm综合月报表C::Image1_Click(int index) {
  if (index == 0) {
    Picture6->show();
    Picture6->raise();
    Picture3->move(Picture6->x() + Picture6->width(), Picture3->y());
    Picture3->raise();
    Image1->setText("隐\n藏\n条\n件");
    Image2_Click(1);
    Frame2->hide();
  } else {
    Picture6->hide();
    Picture3->move(twips::px(15), Picture3->y());
    Image1->setText("显\n示\n条\n件");
  }
  布置浮动面板();
}

void Frm综合月报表C::Image2_Click(int index) {
  if (index == 0) {
    Frame7->show();
    Frame7->raise();
    Picture4->move(Picture4->x(), Frame7->y() - Picture4->height());
    Image2->setText("▼ 隐藏统计设置");
    Image1_Click(1);
  } else {
    Frame7->hide();
    Picture4->move(Picture4->x(), body()->height() - Picture4->height());
    Image2->setText("▲ 显示统计设置");
  }
  布置浮动面板();
}

void Frm综合月报表C::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void Frm综合月报表C::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  布置();
}

// Every resize shows the grid with both panels and the picker closed, and
// centres the detail panel in the window at the size it has. The body is the
// window's inside above the status bar.
void Frm综合月报表C::布置() {
  const int width = body()->width(), height = body()->height();
  Frame2->hide();
  Picture3->setGeometry(twips::px(15), 0, Picture3->width(), height);
  Picture6->setGeometry(twips::px(30), 0, Picture6->width(), height);
  Picture6->hide();
  const int left = Picture3->x() + Picture3->width();
  Frame7->setGeometry(left, height - Frame7->height(), std::max(0, width - left - twips::px(30)), Frame7->height());
  Frame7->hide();
  Image1->setText("显\n示\n条\n件");
  Picture4->setGeometry(left, height - Picture4->height(), std::max(0, width - left), Picture4->height());
  Image2->setText("▲ 显示统计设置");
  FlexGrid& g = *MSFlexGrid1;
  const int gridTop = twips::px(555);
  g.setGeometry(left + twips::px(30), gridTop, std::max(0, width - left - 2 * twips::px(30)),
                std::max(0, Picture4->y() - gridTop - twips::px(90)));
  Label1[0]->adjustSize();
  Label1[0]->move((g.width() - Label1[0]->width()) / 2 + g.x(), std::max(0, (gridTop - Label1[0]->height()) / 2));
  Picture1->move((width - Picture1->width()) / 2, (this->height() - Picture1->height()) / 2 - body()->y());
  布置浮动面板();
}

void Frm综合月报表C::布置浮动面板() {
  if (!Frame3->isHidden()) {
    // Centred on the report grid.
    const QRect grid = MSFlexGrid1->geometry();
    Frame3->move(grid.left() + (grid.width() - Frame3->width()) / 2, grid.top() + (grid.height() - Frame3->height()) / 2);
    Frame3->raise();
  }
  if (!Picture1->isHidden()) Picture1->raise();
  if (!Frame2->isHidden()) Frame2->raise();
}

// ------------------------------------------------------------------ output

void Frm综合月报表C::Command13_Click() {
  Frame3->show();
  布置浮动面板();
}

void Frm综合月报表C::Command7_Click() { Frame3->hide(); }

void Frm综合月报表C::Command3_Click() {
  reports::monthly_b::浏览输出文件(this, Text2,
                                   QStringLiteral("Excel文件 *.XLS (*.XLS *.xls);;Excel文件 *.XLSX (*.XLSX *.xlsx)"));
}

void Frm综合月报表C::Command8_Click() {
  const QString path = Text2->text();
  if (path.isEmpty()) {
    MsgBox("请输入输出文件名", vbInformation, "系统提示");
    return;
  }
  // The sheet and its date line take the month as it stands in 统计年月.
  reports::monthly_b::实收表抬头 head;
  head.统计年月 = Text1->text();
  head.标题 = Text3[0]->text();
  head.收费项目名称 = 选定收费项目名称.join("、");
  head.实收表编号 = Text3[2]->text();
  // The heading of the grouping the window's options stand on now.
  head.分组标题 = 分组标题(reports::monthly_b::分组名(当前选择()));
  QString error;
  bool ok = false;
  {
    WaitCursor wait;
    ok = reports::monthly_c::写入实收表(path, *MSFlexGrid1, head, &error);
  }
  if (!ok) {
    MsgBox(error, vbCritical, 程序名());  // the description alone: the failure has no number
    return;
  }
  Frame3->hide();
  if (Check1->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void Frm综合月报表C::Command2_Click() { reports::monthly_b::保存编号(*this, 编号文件); }
