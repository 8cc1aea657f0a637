#include "receipts/receipt_designer_window.h"

#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "collection/receipt_lines.h"
#include "common/input_filters.h"
#include "common/print_output.h"
#include "common/reopen_connection.h"
#include "common/session.h"
#include "receipts/receipt_recording.h"
#include "toolkit/print/painter_canvas.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"

using namespace receipts;

namespace {
QString mm(double v) { return QString::number(float(v), 'g', 7); }
double number(const QString& s) { return collection::前导数值(s).toDouble(); }
QString yesNo(bool b) { return b ? "是" : "否"; }

// Twips on the paper in millimetres (1440 twips to the inch).
constexpr float twipsMm(double twips) { return float(twips * 25.4 / 1440); }
// Where a new text or data field starts: the templates' place (330 and 240
// twips from the paper's left and top) and the data-field template's width
// (570 twips); a new line copies the template segment from (600, 330) to
// (3690, 330) twips, pen width 1.
constexpr float k模板左 = twipsMm(330), k模板上 = twipsMm(240), k模板宽 = twipsMm(570);
const 格式线 k模板线{0, twipsMm(600), twipsMm(330), twipsMm(3690), twipsMm(330), 1};
// A pen width typed as a number: whole, halves to even (1.5 and 2.5 give 2),
// at least 1.
int 线宽(double v) { return std::max(1, int(std::nearbyint(std::clamp(v, 0.0, 32767.0)))); }
// The end-point handles: 85 twips square.
constexpr double k端点边长 = 85 * 25.4 / 1440;
const QString k新文字 = QStringLiteral("请输入文本");

// A text just added shows the template's caption until its text is edited.
QString 文字标题(const 格式文字& t) { return t.ID == 0 && t.内容 == k新文字 ? QStringLiteral("请输入文字内容") : t.内容; }
}  // namespace

namespace receipts {

设计纸张::设计纸张(QWidget* parent) : QWidget(parent) {}

double 设计纸张::每毫米像素() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return (s ? s->logicalDotsPerInch() : 96.0) / 25.4;
}

std::vector<double> 设计纸张::网格线(double 间距, double 长度) {
  std::vector<double> out;
  if (!(间距 > 0) || !(长度 > 0)) return out;
  // Each line at a multiple of the spacing, so that no sum drifts; a
  // multiple within a millionth of a millimetre of the length still counts.
  for (long i = 1;; ++i) {
    const double at = double(i) * 间距;
    if (at > 长度 + 1e-6) break;
    out.push_back(at);
  }
  return out;
}

void 设计纸张::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const double k = 每毫米像素();
  // Grid and origin mark in the button-face colour.
  p.setPen(palette().color(QPalette::Button));
  // A spacing finer than a pixel draws no grid.
  if (网格 && 网格宽 * k >= 1 && 网格高 * k >= 1) {
    for (double y : 网格线(网格高, std::min(纸高, (height() + 1) / k)))
      p.drawLine(QPointF(0, y * k), QPointF(width(), y * k));
    for (double x : 网格线(网格宽, std::min(纸宽, (width() + 1) / k)))
      p.drawLine(QPointF(x * k, 0), QPointF(x * k, height()));
  }
  p.drawText(QPointF(0, p.fontMetrics().ascent()), " 0,0");
  if (!格式) return;
  for (const 格式线& l : 格式->线) {
    p.setPen(QPen(Qt::black, std::max(1, l.W)));
    p.drawLine(QPointF(l.X1 * k, l.Y1 * k), QPointF(l.X2 * k, l.Y2 * k));
  }
}

}  // namespace receipts

frm自定义票据格式设置::frm自定义票据格式设置(QWidget* parent) : ChildWindow(k格式设计窗口, parent) {
  setCaption("自定义票据格式设置");
  buildUi();
  重新连接 = 重新打开数据库连接;
}

void frm自定义票据格式设置::buildUi() {
  auto* v = new QVBoxLayout(body());
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  // The left panel at the window's left edge; the viewport from 5250 twips
  // across and 60 down to 45 twips before the window's right edge.
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, twips::px(45), 0);
  top->setSpacing(twips::px(5250 - 5205));
  Picture1 = named<QWidget>(body(), "Picture1");
  Picture1->setFixedWidth(twips::px(5205));
  auto* left = new QVBoxLayout(Picture1);
  left->setContentsMargins(0, 0, 0, 0);
  TabStrip1 = named<QTabWidget>(Picture1, "TabStrip1");
  left->addWidget(TabStrip1);
  // Each tab shows one frame with its own caption.
  auto framed = [](const QString& name, const QString& caption) {
    auto* w = new QWidget;
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* frame = named<QGroupBox>(w, name, caption);
    outer->addWidget(frame);
    return std::pair{w, frame};
  };
  auto page = [this, framed](const QString& tab, const QString& frameName, const QString& caption, FlexGrid** grid,
                             const QString& gridName, const QString& format,
                             std::vector<std::pair<QPushButton**, QString>> buttons) {
    auto [w, frame] = framed(frameName, caption);
    auto* l = new QVBoxLayout(frame);
    *grid = named<FlexGrid>(frame, gridName);
    (*grid)->setFormatString(format);
    (*grid)->setRows(1);
    l->addWidget(*grid, 1);
    auto* h = new QHBoxLayout;
    for (auto& [b, caption] : buttons) {
      *b = named<QPushButton>(frame, caption.section('|', 0, 0), caption.section('|', 1));
      h->addWidget(*b);
    }
    h->addStretch(1);
    l->addLayout(h);
    TabStrip1->addTab(w, tab);
  };
  page("画线", "Frame1", "画线", &MSFlexGrid1, "MSFlexGrid1", "^序|>X1    |>Y1    |>X2    |>Y2    |>线宽|",
       {{&Command1, "Command1|画线"}, {&Command2, "Command2|删除线"}});
  page("文字", "Frame2", "文字", &MSFlexGrid2, "MSFlexGrid2",
       "^序|<内容              |>L     |>T     |<字体   |>字号|^粗体|",
       {{&Command3, "Command3|添加"}, {&Command4, "Command4|删除"}});
  page("票据内容", "Frame3", "票据内容", &MSFlexGrid3, "MSFlexGrid3",
       "^序|<内容      |>L     |>T     |>W     |>行|<字体   |>字号|^粗体|",
       {{&Command5, "Command5|添加"}, {&Command6, "Command6|删除"}});
  page("插入图片", "Frame4", "图片", &MSFlexGrid4, "MSFlexGrid4", "^序|<图片     |>L   |>T   |>W   |>H   ",
       {{&Command8, "Command8|添加"}, {&Command7, "Command7|删除"}});
  // The last column of the element lists holds the stored row's ID and is
  // hidden; the picture list stores nothing and shows all its columns.
  for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3}) g->setColWidth(g->Cols() - 1, 0);
  for (QPushButton* b : {Command2, Command4, Command6}) b->setEnabled(false);

  auto [settingsPage, settings] = framed("Frame5", "页面大小");
  auto* f = new QFormLayout(settings);
  f->addRow(named<QLabel>(settings, "Label7", "所有尺寸单位：MM"));
  Text3 = named<QLineEdit>(settings, "Text3", "290");
  Text4 = named<QLineEdit>(settings, "Text4", "210");
  Text9 = named<QLineEdit>(settings, "Text9");
  Text9->setMaxLength(20);
  Check2 = named<QCheckBox>(settings, "Check2", "需使用票据管理");
  Text10 = named<QLineEdit>(settings, "Text10", "100");
  设置数字输入过滤(Text10);
  Command10 = named<QPushButton>(settings, "Command10", "确定");
  Command10->setEnabled(false);
  Check1 = named<QCheckBox>(settings, "Check1", "显示网格");
  Check1->setChecked(true);
  Text5 = named<QLineEdit>(settings, "Text5", "10");
  Text6 = named<QLineEdit>(settings, "Text6", "5");
  f->addRow("高", Text3);
  f->addRow("宽", Text4);
  f->addRow("票据类别编号", Text9);
  f->addRow(Check2);
  f->addRow("票据份数", Text10);
  f->addRow(Command10);
  f->addRow(Check1);
  f->addRow("宽", Text5);
  f->addRow("高", Text6);
  TabStrip1->addTab(settingsPage, "页面设置");

  Text1 = named<QLineEdit>(MSFlexGrid1->viewport(), "Text1");
  Text2 = named<QLineEdit>(MSFlexGrid2->viewport(), "Text2");
  Text8 = named<QLineEdit>(MSFlexGrid3->viewport(), "Text8");
  for (QLineEdit* e : {Text1, Text2, Text8}) e->hide();
  // The font buttons stand at the right end of a font cell (and, for the
  // fields, of the 内容 cell, where they open the names).
  Command15 = new QToolButton(MSFlexGrid2->viewport());
  Command15->setObjectName("Command15");
  Command16 = new QToolButton(MSFlexGrid3->viewport());
  Command16->setObjectName("Command16");
  for (QToolButton* b : {Command15, Command16}) {
    b->setText("…");
    b->hide();
  }
  // The field names open over the 内容 cell, inside the page's frame.
  List1 = named<QListWidget>(MSFlexGrid3->parentWidget(), "List1");
  List1->addItems(字段名称());
  List1->resize(120, 200);
  List1->hide();
  top->addWidget(Picture1, 0, Qt::AlignLeft);  // at the left also while the paper is hidden

  Picture3 = named<QScrollArea>(body(), "Picture3");
  // Both bars stand along the viewport's edges, enabled only while the
  // paper does not fit; the paper's place is set by 纸张尺寸调整.
  Picture3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Picture3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Picture3->setBackgroundRole(QPalette::Dark);
  Picture4 = new 设计纸张;
  Picture4->installEventFilter(this);  // a click on the bare paper clears the selection
  Picture4->setObjectName("Picture4");
  // The paper's labels would otherwise take the scroll area's dark role and
  // draw their text in the bright colour that contrasts with it.
  Picture4->setBackgroundRole(QPalette::Base);
  Picture4->setForegroundRole(QPalette::Text);
  Picture4->格式 = &格式;
  // The paper lies on a sheet that reaches 45 mm (and a scroll bar) beyond
  // it along an axis where it does not fit: the scroll range beyond the paper.
  纸张底_ = new QWidget;
  纸张底_->setObjectName("纸张底");
  Picture4->setParent(纸张底_);
  Picture4->move(0, 0);
  Picture3->setWidget(纸张底_);
  Picture3->installEventFilter(this);
  for (int k = 0; k < 2; ++k) {
    QFrame* h = new QFrame(Picture4);
    h->setObjectName(QString("Picture5(%1)").arg(k));
    h->setAutoFillBackground(true);
    QPalette pal = h->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    h->setPalette(pal);
    h->setBackgroundRole(QPalette::Window);  // not the paper's white role
    const int side = std::max(3, int(k端点边长 * 设计纸张::每毫米像素() + 0.5));
    h->resize(side, side);
    h->setCursor(Qt::SizeAllCursor);
    h->installEventFilter(this);
    h->hide();
    Picture5[size_t(k)] = h;
  }
  Text7 = named<QLineEdit>(Picture4, "Text7");
  Text7->installEventFilter(this);
  Text7->hide();
  on(Text7, &QLineEdit::textChanged, this, [this](const QString&) { Text7_Change(); });
  // Its height is the window's less the bottom bar, the status bar and 45
  // twips, from 60 twips down: it reaches 15 twips under the bar's top edge,
  // so it is laid over the room the layout leaves it rather than into it.
  auto* viewport = new QVBoxLayout;
  viewport->setContentsMargins(0, twips::px(60), 0, 0);
  视口位_ = new QWidget(body());
  视口位_->setObjectName("视口位");
  视口位_->installEventFilter(this);
  viewport->addWidget(视口位_);
  top->addLayout(viewport, 1);
  v->addLayout(top, 1);

  // The bottom bar, 615 twips high, with its separator along its top.
  Picture2 = named<QWidget>(body(), "Picture2");
  Picture2->setFixedHeight(twips::px(615));
  Picture2->installEventFilter(this);
  Line1 = named<QFrame>(Picture2, "Line1");
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);
  Line1->setGeometry(0, 0, 0, 2);
  v->addWidget(Picture2);
  auto* bar = new QHBoxLayout(Picture2);
  bar->setContentsMargins(6, 4, 6, 2);
  bar->addWidget(named<QLabel>(Picture2, "Label1", "自定义格式名称"));
  Combo2 = named<QComboBox>(Picture2, "Combo2");
  Combo2->setEditable(true);
  // The list holds the stored formats alone, entry for entry with 格式ID_: a
  // name typed and ended with Enter is not added to it.
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->setMinimumWidth(200);
  Combo2->lineEdit()->setMaxLength(100);
  // Enter after a typed name is no pick from the list, though Qt reports a
  // name that matches an entry as one.
  Combo2->installEventFilter(this);
  Combo2->lineEdit()->installEventFilter(this);
  bar->addWidget(Combo2);
  Command9 = named<QPushButton>(Picture2, "Command9", "新增格式");
  Command11 = named<QPushButton>(Picture2, "Command11", "删除格式");
  Command11->setEnabled(false);
  Command12 = named<QPushButton>(Picture2, "Command12", "刷新");
  Command13 = named<QPushButton>(Picture2, "Command13", "保存格式");
  Command14 = named<QPushButton>(Picture2, "Command14", "退出");
  for (QPushButton* b : {Command9, Command11, Command12, Command13}) bar->addWidget(b);
  bar->addStretch(1);
  bar->addWidget(Command14);
  addSessionStatusBar();

  on(Combo2, &QComboBox::activated, this, [this](int) { Combo2_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  // A pick by the arrow keys names the field as a click does.
  onListClick(List1, this, [this] { List1_Click(); });
  on(Command15, &QToolButton::clicked, this, [this](bool) { Command15_Click(); });
  on(Command16, &QToolButton::clicked, this, [this](bool) { Command16_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { 纸张尺寸调整(); });
  const std::pair<FlexGrid*, QLineEdit*> editors[] = {{MSFlexGrid1, Text1}, {MSFlexGrid2, Text2}, {MSFlexGrid3, Text8}};
  for (auto [grid, editor] : editors) {
    on(grid, &FlexGrid::Click, this, [this, grid, editor] { 打开编辑(grid, editor); });
    editor->installEventFilter(this);
    on(editor, &QLineEdit::returnPressed, this, [this, grid, editor] {
      const int row = grid->Row(), col = grid->Col();
      单元格修改(grid, row, col, editor->text());
      // Enter walks on to the next cell (from a text's T or a field's 行 to
      // the font button on 字体); on a line's 线宽 the editor stays.
      if (grid != MSFlexGrid1 || col < 5) {
        grid->setRow(row);
        grid->setCol(col + 1);
        打开编辑(grid, editor);
      }
    });
  }
  on(TabStrip1, &QTabWidget::currentChanged, this, [this](int) { 隐藏端点(); });
  // As large as the work area allows: an A4 sheet needs the room.
  resize(1400, 900);
}

void frm自定义票据格式设置::Form_Load() {
  列出格式();
  if (Combo2->count() > 0) {
    Combo2->setCurrentIndex(0);
    Combo2_Click();
  } else {
    Combo2->setEditText({});
    Command9_Click();
  }
}

void frm自定义票据格式设置::列出格式(const QString& select) {
  Combo2->clear();
  格式ID_.clear();
  try {
    for (const 票据格式& f : 部门格式列表(数据库连接, 当前部门编号)) {
      Combo2->addItem(f.格式名称, f.ID);
      格式ID_.push_back(f.ID);
    }
  } catch (const DbError& e) {
    MsgBox(用户可读说明(e));
  }
  if (!select.isEmpty()) Combo2->setCurrentIndex(Combo2->findText(select));
}

void frm自定义票据格式设置::Combo2_Click() {
  // A name typed and ended with Enter leaves the design as it is (saving a
  // new format under a stored name is refused).
  if (名称框回车_) return;
  Picture1->setEnabled(false);
  Picture3->hide();
  已刷新 = false;
}

std::optional<票据格式> frm自定义票据格式设置::读取所选格式(int i) {
  try {
    return 读取格式(数据库连接, Combo2->itemData(i).toLongLong());
  } catch (const DbError& e) {
    MsgBox(用户可读说明(e));
    return std::nullopt;
  }
}

void frm自定义票据格式设置::Command12_Click() {
  隐藏端点();
  for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Text8, List1, Command15, Command16}) w->hide();
  Command9->setText("新增格式");
  const int i = Combo2->currentIndex();
  if (i < 0 || Combo2->currentText() != Combo2->itemText(i)) return;
  const std::optional<票据格式> f = 读取所选格式(i);
  if (!f) return;
  格式 = *f;
  删除 = {};
  Text3->setText(mm(格式.高));
  Text4->setText(mm(格式.宽));
  Text9->setText(格式.编号字);
  Check2->setChecked(格式.票据管理);
  Text10->setText(QString::number(格式.份数));
  Command11->setEnabled(true);
  TabStrip1->setCurrentIndex(0);
  清除格式();
  线列表();
  文字列表();
  内容列表();
  纸张尺寸调整();
  Command10->setEnabled(true);
  Picture1->setEnabled(true);
  Picture3->show();
  已刷新 = true;
}

void frm自定义票据格式设置::Command9_Click() {
  if (新增中()) {
    Command12_Click();
    return;
  }
  Command9->setText("取消新增");
  Command11->setEnabled(false);
  Command10->setEnabled(false);
  TabStrip1->setCurrentIndex(4);
  Text3->setText("290");
  Text4->setText("210");
  Text9->clear();
  // The elements shown stay in the lists as they are: those stored keep
  // their own rows, the ones added from here on go to the new format.
  格式.ID = 0;
  格式.部门编号 = 当前部门编号;
  删除 = {};
  纸张尺寸调整();
  Picture1->setEnabled(true);
  Picture3->show();
}

void frm自定义票据格式设置::Command10_Click() {
  if (!已刷新 || 格式.ID == 0) return;
  格式.高 = number(Text3->text());
  格式.宽 = number(Text4->text());
  格式.编号字 = Text9->text();
  try {
    数据库连接.exec("UPDATE 票据自定义格式 SET 高 = ?, 宽 = ?, 编号字 = ? WHERE ID = ?", {格式.高, 格式.宽, 格式.编号字, 格式.ID});
  } catch (const DbError& e) {
    MsgBox(用户可读说明(e));
  }
  纸张尺寸调整();
}

void frm自定义票据格式设置::Command13_Click() {
  票据格式 f = 格式;
  const bool adding = 新增中();
  bool loaded = adding;
  if (adding) {
    f.ID = 0;
    f.格式名称 = Combo2->currentText();
    f.部门编号 = 当前部门编号;
  } else {
    // Only the picked format, loaded with 刷新, is written over.
    const int i = Combo2->currentIndex();
    const bool picked = i >= 0 && Combo2->currentText() == Combo2->itemText(i);
    f.格式名称 = picked ? Combo2->itemText(i) : Combo2->currentText();
    f.ID = picked ? Combo2->itemData(i).toLongLong() : -1;
    loaded = picked && 已刷新 && 格式.ID == f.ID;
  }
  f.高 = number(Text3->text());
  f.宽 = number(Text4->text());
  f.编号字 = Text9->text();
  f.票据管理 = Check2->isChecked();
  f.份数 = int(number(Text10->text()));
  const QString refused = 格式保存检查(f, Text10->text().trimmed().isEmpty(), loaded);
  if (!refused.isEmpty()) {
    MsgBox(refused);
    return;
  }
  const 格式保存结果 r = 保存格式(数据库连接, f, 删除);
  if (!r.成功) {
    // A lost connection is opened again, without a message, for the next
    // try; any other failure says its description. The edits stay.
    if (r.连接中断) {
      if (重新连接) 重新连接();
    } else {
      MsgBox(r.消息);
    }
    return;
  }
  // The fields' reminders come after the lines and texts are saved: a stored
  // format without fields ends there, any other is checked for a payer.
  const bool payer = std::any_of(f.内容.begin(), f.内容.end(),
                                 [](const 格式内容& c) { return c.内容 == "付款人" || c.内容 == "地址" || c.内容 == "户名"; });
  if (!adding && f.内容.empty()) MsgBox("提醒：\n您还没有设置任何票据内容");
  else if (!payer) MsgBox("您没有设置付款人的字段，完整的票据应该有付款人的字段");
  列出格式(f.格式名称);
  Command12_Click();
}

void frm自定义票据格式设置::纸张尺寸调整() {
  const double k = 设计纸张::每毫米像素();
  Picture4->网格 = Check1->isChecked();
  Picture4->网格宽 = number(Text5->text());
  Picture4->网格高 = number(Text6->text());
  Picture4->纸宽 = number(Text4->text());
  Picture4->纸高 = number(Text3->text());
  Picture4->resize(std::max(1, int(Picture4->纸宽 * k + 0.5)), std::max(1, int(Picture4->纸高 * k + 0.5)));
  QScrollBar* across = Picture3->horizontalScrollBar();
  QScrollBar* down = Picture3->verticalScrollBar();
  // The inner size takes in the strips under the bars; a paper that does
  // not fit scrolls 45 mm (and a bar) beyond its edge.
  const QSize inner = Picture3->size() - QSize(2 * Picture3->frameWidth(), 2 * Picture3->frameWidth());
  const QSize view = Picture3->viewport()->size();
  const int extra = int(std::nearbyint(45 * k));
  const bool tall = Picture4->height() > inner.height(), wide = Picture4->width() > inner.width();
  const int downMax = tall ? Picture4->height() - inner.height() + across->sizeHint().height() + extra : 0;
  const int acrossMax = wide ? Picture4->width() - inner.width() + down->sizeHint().width() + extra : 0;
  纸张底_->resize(view.width() + acrossMax, view.height() + downMax);
  Picture4->move(wide ? 0 : (inner.width() - Picture4->width()) / 2, tall ? 0 : (inner.height() - Picture4->height()) / 2);
  across->setEnabled(wide);
  down->setEnabled(tall);
  // A new layout starts scrolled back to the paper's top-left corner.
  across->setValue(0);
  down->setValue(0);
  Picture4->update();
}

void frm自定义票据格式设置::图片列表() {
  const int i = Combo2->currentIndex();
  if (i < 0) return;
  const std::optional<票据格式> f = 读取所选格式(i);
  if (!f) return;
  MSFlexGrid1->setRows(1);
  int r = 0;
  for (const 格式线& l : f->线)
    MSFlexGrid1->AddItem(
        {QString::number(++r), mm(l.X1), mm(l.X2), mm(l.Y1), mm(l.Y2), QString::number(l.W), QString()});
}

QLabel* frm自定义票据格式设置::新标签(bool field) {
  auto* l = new QLabel(Picture4);
  // A field in blue on light grey-blue; a text in the window's text colour
  // on the window's background.
  l->setStyleSheet(field ? "QLabel { color: blue; background: rgb(210, 234, 236); }"
                         : "QLabel { color: palette(window-text); background: palette(window); }");
  l->installEventFilter(this);
  l->setCursor(Qt::SizeAllCursor);
  l->show();
  return l;
}

void frm自定义票据格式设置::放置标签(QLabel* l, double L, double T, double W, const QString& font, double size, bool bold,
                                    bool field) {
  CanvasFont cf;
  cf.name = font;
  cf.size = size > 0 ? size : 9;
  cf.bold = bold;
  l->setFont(deviceFont(cf));
  l->adjustSize();
  const double k = 设计纸张::每毫米像素();
  l->move(int(L * k + 0.5), int(T * k + 0.5));
  // A field's height follows its font, also while its caption is empty.
  if (field) l->resize(std::max(4, int(W * k + 0.5)), std::max(l->height(), l->fontMetrics().height()));
}

// Every element off the paper, highest first; the delete buttons off.
void frm自定义票据格式设置::清除格式() {
  for (auto* family : {&Label2, &Label4}) {
    while (!family->empty()) {
      delete family->back();
      family->pop_back();
    }
  }
  for (QPushButton* b : {Command2, Command4, Command6}) b->setEnabled(false);
  Picture4->update();
}

// The loaded format's lines, texts and fields into their lists and onto the
// paper, one family each.
void frm自定义票据格式设置::线列表() {
  显示网格(MSFlexGrid1);
  Picture4->update();
}

void frm自定义票据格式设置::文字列表() {
  for (const 格式文字& t : 格式.文字) {
    QLabel* l = 新标签(false);
    l->setObjectName(QString("Label2(%1)").arg(Label2.size() + 1));
    l->setText(文字标题(t));
    放置标签(l, t.L, t.T, 0, t.字体, t.字号, t.粗体, false);
    Label2.push_back(l);
  }
  显示网格(MSFlexGrid2);
}

void frm自定义票据格式设置::内容列表() {
  for (const 格式内容& c : 格式.内容) {
    QLabel* l = 新标签(true);
    l->setObjectName(QString("Label4(%1)").arg(Label4.size() + 1));
    l->setText(c.内容);
    放置标签(l, c.L, c.T, c.W, c.字体, c.字号, c.粗体, true);
    Label4.push_back(l);
  }
  显示网格(MSFlexGrid3);
}

// One family's list from the elements: a row each, the stored row's ID last.
void frm自定义票据格式设置::显示网格(FlexGrid* grid) {
  auto id = [](qint64 v) { return v ? QString::number(v) : QString(); };
  // Filled out of sight and shown once.
  grid->setRedraw(false);
  grid->setRows(1);
  int r = 0;
  if (grid == MSFlexGrid1)
    for (const 格式线& l : 格式.线)
      grid->AddItem({QString::number(++r), mm(l.X1), mm(l.Y1), mm(l.X2), mm(l.Y2), QString::number(l.W), id(l.ID)});
  if (grid == MSFlexGrid2)
    for (const 格式文字& t : 格式.文字)
      grid->AddItem({QString::number(++r), t.内容, mm(t.L), mm(t.T), t.字体, mm(t.字号), yesNo(t.粗体), id(t.ID)});
  if (grid == MSFlexGrid3)
    for (const 格式内容& c : 格式.内容)
      grid->AddItem({QString::number(++r), c.内容, mm(c.L), mm(c.T), mm(c.W), QString::number(c.行), c.字体,
                     mm(c.字号), yesNo(c.粗体), id(c.ID)});
  grid->setRedraw(true);
}

void frm自定义票据格式设置::打开编辑(FlexGrid* grid, QLineEdit* editor) {
  // Only the clicked grid's own editor and font button go; the field-name
  // list and the other pages' tools stay until the selection is cleared.
  editor->hide();
  if (grid == MSFlexGrid2) Command15->hide();
  if (grid == MSFlexGrid3) Command16->hide();
  const int row = grid->Row(), col = grid->Col();
  if (grid == MSFlexGrid1) {
    Command2->setEnabled(row > 0);
    if (row > 0) 显示端点();
  }
  if (grid == MSFlexGrid2) Command4->setEnabled(row > 0);
  if (grid == MSFlexGrid3) Command6->setEnabled(row > 0);
  // The element of the clicked row is bordered; the borders of rows clicked
  // before stay until the selection is cleared.
  if (grid == MSFlexGrid2 && row > 0 && size_t(row) <= Label2.size()) 加框(Label2[size_t(row - 1)], true);
  if (grid == MSFlexGrid3 && row > 0 && size_t(row) <= Label4.size()) 加框(Label4[size_t(row - 1)], true);
  if (row < 1 || col < 1 || col >= grid->Cols() - 1) return;
  const QRect cell = grid->viewportCellRect(row, col);
  // 字体, 字号 and 粗体 (and a field's 内容) take the font button.
  const bool fontButton = (grid == MSFlexGrid3 && (col == 1 || col >= 6)) || (grid == MSFlexGrid2 && col >= 4);
  if (fontButton) {
    QToolButton* b = grid == MSFlexGrid3 ? Command16 : Command15;
    const int width = std::max(18, cell.height());
    b->setGeometry(cell.right() - width + 1, cell.top(), width, cell.height());
    b->show();
    b->raise();
    return;
  }
  editor->setGeometry(cell);
  editor->setText(grid->TextMatrix(row, col));
  editor->show();
  if (editor != Text1) editor->raise();
  editor->setFocus();
  editor->selectAll();
}

void frm自定义票据格式设置::加框(QLabel* l, bool on) {
  l->setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  l->setLineWidth(1);
  // A text sizes itself to its caption, border included.
  if (std::find(Label2.begin(), Label2.end(), l) != Label2.end()) l->adjustSize();
}

void frm自定义票据格式设置::清除选择() {
  隐藏端点();
  Text7->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Text8, List1, Command15, Command16}) w->hide();
  for (QLabel* l : Label2) 加框(l, false);
  for (QLabel* l : Label4) 加框(l, false);
  for (QPushButton* b : {Command2, Command4, Command6}) b->setEnabled(false);
}

// A field's font button: on 内容 it opens or closes the names, below the
// cell when the list fits there, else above it; elsewhere the font dialog.
void frm自定义票据格式设置::Command16_Click() {
  const int row = MSFlexGrid3->Row();
  if (row < 1 || row >= MSFlexGrid3->Rows()) return;
  if (MSFlexGrid3->Col() != 1) {
    字体对话框(MSFlexGrid3, row, 6);
    return;
  }
  if (List1->isVisible()) {
    List1->hide();
    return;
  }
  QWidget* frame = List1->parentWidget();
  const QRect inView = MSFlexGrid3->viewportCellRect(row, 1);
  const QRect cell(MSFlexGrid3->viewport()->mapTo(frame, inView.topLeft()), inView.size());
  const int below = cell.bottom() + 1;
  List1->setGeometry(cell.left(),
                     below + List1->height() <= frame->height() - twips::px(30) ? below : cell.top() - List1->height(),
                     cell.width(), List1->height());
  List1->show();
  List1->raise();
}

void frm自定义票据格式设置::Command15_Click() {
  const int row = MSFlexGrid2->Row();
  if (row >= 1 && row < MSFlexGrid2->Rows()) 字体对话框(MSFlexGrid2, row, 4);
}

// The font dialog on the cells 字体, 字号 and 粗体 from `faceCol`: face, size
// and bold come back into them and into the element; Cancel leaves them.
void frm自定义票据格式设置::字体对话框(FlexGrid* grid, int row, int faceCol) {
  QFont font(grid->TextMatrix(row, faceCol));
  font.setPointSizeF(std::max(1.0, number(grid->TextMatrix(row, faceCol + 1))));
  font.setBold(grid->TextMatrix(row, faceCol + 2) == "是");
  QFontDialog dialog(font, this);
  if (print_output::runDialog(dialog) != QDialog::Accepted) return;
  const QFont chosen = dialog.currentFont();
  单元格修改(grid, row, faceCol, chosen.family());
  单元格修改(grid, row, faceCol + 1, mm(chosen.pointSizeF()));
  单元格修改(grid, row, faceCol + 2, chosen.bold() ? "是" : "否");
}

void frm自定义票据格式设置::List1_Click() {
  if (!List1->currentItem()) return;
  单元格修改(MSFlexGrid3, MSFlexGrid3->Row(), 1, List1->currentItem()->text());
  List1->hide();
}

void frm自定义票据格式设置::单元格修改(FlexGrid* grid, int row, int col, const QString& text) {
  const size_t i = size_t(row - 1);
  if (grid == MSFlexGrid1 && i < 格式.线.size()) {
    // The line takes its two end points and its width from its row's cells.
    grid->setTextMatrix(row, col, text);
    格式线& l = 格式.线[i];
    double* values[] = {&l.X1, &l.Y1, &l.X2, &l.Y2};
    for (int c = 1; c <= 4; ++c) *values[c - 1] = number(grid->TextMatrix(row, c));
    l.W = 线宽(number(grid->TextMatrix(row, 5)));
    Picture4->update();
  } else if (grid == MSFlexGrid2 && i < 格式.文字.size()) {
    格式文字& t = 格式.文字[i];
    switch (col) {
      case 1: t.内容 = text; break;
      case 2: t.L = number(text); break;
      case 3: t.T = number(text); break;
      case 4: t.字体 = text; break;
      case 5: t.字号 = number(text); break;
      case 6: t.粗体 = text == "是"; break;
    }
    // Enter in the editor (内容, L, T) gives the element its 内容 as caption;
    // the font dialog leaves the caption as it is.
    if (col >= 1 && col <= 3) Label2[i]->setText(t.内容);
    放置标签(Label2[i], t.L, t.T, 0, t.字体, t.字号, t.粗体, false);
  } else if (grid == MSFlexGrid3 && i < 格式.内容.size()) {
    格式内容& c = 格式.内容[i];
    switch (col) {
      case 1: c.内容 = text; break;
      case 2: c.L = number(text); break;
      case 3: c.T = number(text); break;
      case 4: c.W = number(text); break;
      case 5: c.行 = int(std::nearbyint(std::clamp(number(text), -32768.0, 32767.0))); break;
      case 6: c.字体 = text; break;
      case 7: c.字号 = number(text); break;
      case 8: c.粗体 = text == "是"; break;
    }
    Label4[i]->setText(c.内容);
    放置标签(Label4[i], c.L, c.T, c.W, c.字体, c.字号, c.粗体, true);
  } else {
    return;
  }
  // The cell keeps the text as typed.
  grid->setTextMatrix(row, col, text);
}

void frm自定义票据格式设置::Command1_Click() {
  格式.线.push_back(k模板线);
  const 格式线& l = 格式.线.back();
  MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), mm(l.X1), mm(l.Y1), mm(l.X2), mm(l.Y2),
                        QString::number(l.W), QString()});
  Picture4->update();
  // The new line is chosen as a click on its row chooses it.
  MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
  MSFlexGrid1->setCol(0);
  打开编辑(MSFlexGrid1, Text1);
}

// A new text or field: its row appended and its element added on top, the
// other rows and elements as they were (their borders and the delete buttons
// included).
void frm自定义票据格式设置::Command3_Click() {
  const 格式文字 t{0, k新文字, k模板左, k模板上, "宋体", 9, false};
  格式.文字.push_back(t);
  QLabel* l = 新标签(false);
  l->setObjectName(QString("Label2(%1)").arg(Label2.size() + 1));
  l->setText(文字标题(t));
  放置标签(l, t.L, t.T, 0, t.字体, t.字号, t.粗体, false);
  l->raise();
  Label2.push_back(l);
  MSFlexGrid2->AddItem(
      {QString::number(MSFlexGrid2->Rows()), t.内容, mm(t.L), mm(t.T), t.字体, mm(t.字号), yesNo(t.粗体), QString()});
  // The new row is current and clicked, in the column that was current.
  MSFlexGrid2->setRow(MSFlexGrid2->Rows() - 1);
  打开编辑(MSFlexGrid2, Text2);
}

void frm自定义票据格式设置::Command5_Click() {
  const 格式内容 c{0, "请选择票据内容", k模板左, k模板上, k模板宽, 1, "宋体", 9, false};
  格式.内容.push_back(c);
  QLabel* l = 新标签(true);
  l->setObjectName(QString("Label4(%1)").arg(Label4.size() + 1));
  l->setText(c.内容);
  放置标签(l, c.L, c.T, c.W, c.字体, c.字号, c.粗体, true);
  // Sized to its caption until its W is applied.
  l->adjustSize();
  l->raise();
  Label4.push_back(l);
  MSFlexGrid3->AddItem({QString::number(MSFlexGrid3->Rows()), c.内容, mm(c.L), mm(c.T), mm(c.W), QString::number(c.行),
                        c.字体, mm(c.字号), yesNo(c.粗体), QString()});
  MSFlexGrid3->setRow(MSFlexGrid3->Rows() - 1);
  // The new field's 内容 cell is current, with the font button that opens
  // the field names.
  MSFlexGrid3->setCol(1);
  打开编辑(MSFlexGrid3, Text8);
}

void frm自定义票据格式设置::Command2_Click() {
  const int r = MSFlexGrid1->Row();
  if (r < 1 || size_t(r) > 格式.线.size()) return;
  if (MsgBox("确认要删除第" + QString::number(r) + "条线段？", vbYesNo) != vbYes) return;
  // A stored line leaves the database at once, as text and content elements do.
  if (const qint64 ID = 格式.线[size_t(r - 1)].ID) {
    try {
      删除格式线(数据库连接, ID);
    } catch (const DbError& e) {
      MsgBox("删除没有完成：" + 用户可读说明(e), vbExclamation, "系统提示");
      return;
    }
  }
  格式.线.erase(格式.线.begin() + (r - 1));
  // The rows below move up with their cells as typed; each line from the
  // deleted row on is drawn from its row. The texts and fields on the paper
  // and in their lists stay as they are.
  删去网格行(MSFlexGrid1, r);
  Picture4->update();
  清除选择();
}

// A stored element is deleted from the database at once; when that fails the
// row and its element stay.
bool frm自定义票据格式设置::立即删除(bool 文字, qint64 ID) {
  if (!ID) return true;
  try {
    删除格式元素(数据库连接, 文字, ID);
    return true;
  } catch (const DbError& e) {
    MsgBox("删除没有完成：" + 用户可读说明(e), vbExclamation, "系统提示");
    return false;
  }
}

// The rows below `row` move up one row with their cells as they stand (序
// stays with its place) and the last row goes.
void frm自定义票据格式设置::删去网格行(FlexGrid* grid, int row) {
  for (int r = row; r + 1 < grid->Rows(); ++r)
    for (int c = 1; c < grid->Cols(); ++c) grid->setTextMatrix(r, c, grid->TextMatrix(r + 1, c));
  grid->setRows(std::max(1, grid->Rows() - 1));
}

void frm自定义票据格式设置::Command4_Click() {
  const int r = MSFlexGrid2->Row();
  if (r < 1 || size_t(r) > 格式.文字.size()) return;
  if (MsgBox("确认要删除[" + 格式.文字[size_t(r - 1)].内容 + "]这段文字？", vbYesNo) != vbYes) return;
  if (!立即删除(true, 格式.文字[size_t(r - 1)].ID)) return;
  格式.文字.erase(格式.文字.begin() + (r - 1));
  // The rows below move up: the last element goes, and each element from
  // the deleted row on is drawn again from its row; those above stay as
  // they are.
  delete Label2.back();
  Label2.pop_back();
  for (size_t i = size_t(r - 1); i < 格式.文字.size(); ++i) {
    const 格式文字& t = 格式.文字[i];
    Label2[i]->setText(t.内容);
    放置标签(Label2[i], t.L, t.T, 0, t.字体, t.字号, t.粗体, false);
  }
  删去网格行(MSFlexGrid2, r);
  清除选择();
}

void frm自定义票据格式设置::Command6_Click() {
  const int r = MSFlexGrid3->Row();
  if (r < 1 || size_t(r) > 格式.内容.size()) return;
  if (MsgBox("确认要删除[" + 格式.内容[size_t(r - 1)].内容 + "]这个票据内容？", vbYesNo) != vbYes) return;
  if (!立即删除(false, 格式.内容[size_t(r - 1)].ID)) return;
  格式.内容.erase(格式.内容.begin() + (r - 1));
  delete Label4.back();
  Label4.pop_back();
  for (size_t i = size_t(r - 1); i < 格式.内容.size(); ++i) {
    const 格式内容& c = 格式.内容[i];
    Label4[i]->setText(c.内容);
    放置标签(Label4[i], c.L, c.T, c.W, c.字体, c.字号, c.粗体, true);
  }
  删去网格行(MSFlexGrid3, r);
  清除选择();
}

void frm自定义票据格式设置::元素移到(bool texts, int index, double L, double T) {
  const double k = 设计纸张::每毫米像素();
  FlexGrid* grid = texts ? MSFlexGrid2 : MSFlexGrid3;
  QLineEdit* editor = texts ? Text2 : Text8;
  QLabel* label = nullptr;
  if (texts && size_t(index) < 格式.文字.size()) {
    格式.文字[size_t(index)].L = float(L);
    格式.文字[size_t(index)].T = float(T);
    label = Label2[size_t(index)];
  } else if (!texts && size_t(index) < 格式.内容.size()) {
    格式.内容[size_t(index)].L = float(L);
    格式.内容[size_t(index)].T = float(T);
    label = Label4[size_t(index)];
  } else {
    return;
  }
  label->move(int(std::lround(float(L) * k)), int(std::lround(float(T) * k)));
  const int row = index + 1;
  if (row < grid->Rows()) {
    grid->setTextMatrix(row, 2, mm(float(L)));
    grid->setTextMatrix(row, 3, mm(float(T)));
    editor->setText(grid->TextMatrix(grid->Row(), grid->Col()));
  }
}

void frm自定义票据格式设置::显示端点() {
  const int row = MSFlexGrid1->Row();
  if (row < 1 || size_t(row) > 格式.线.size()) return;
  const 格式线& l = 格式.线[size_t(row - 1)];
  const double k = 设计纸张::每毫米像素();
  const QPointF ends[2] = {{l.X1, l.Y1}, {l.X2, l.Y2}};
  for (int i = 0; i < 2; ++i) {
    QFrame* h = Picture5[size_t(i)];
    h->move(int((ends[i].x() - k端点边长 / 2) * k + 0.5), int((ends[i].y() - k端点边长 / 2) * k + 0.5));
    h->show();
    h->raise();
  }
}

void frm自定义票据格式设置::隐藏端点() {
  for (QFrame* h : Picture5)
    if (h) h->hide();
}

void frm自定义票据格式设置::端点移到(int k, QPoint pixels) {
  const int row = MSFlexGrid1->Row();
  if (k < 0 || k > 1 || row < 1 || size_t(row) > 格式.线.size()) return;
  const double perMm = 设计纸张::每毫米像素();
  QFrame* h = Picture5[size_t(k)];
  h->move(pixels);
  格式线& l = 格式.线[size_t(row - 1)];
  // Held as the paper's single-precision millimetres.
  const double x = float(pixels.x() / perMm + k端点边长 / 2), y = float(pixels.y() / perMm + k端点边长 / 2);
  (k == 0 ? l.X1 : l.X2) = x;
  (k == 0 ? l.Y1 : l.Y2) = y;
  for (int c = 1; c <= 4; ++c) {
    const double v[] = {l.X1, l.Y1, l.X2, l.Y2};
    MSFlexGrid1->setTextMatrix(row, c, mm(v[c - 1]));
  }
  if (Text1->isVisible()) Text1->setText(MSFlexGrid1->TextMatrix(row, MSFlexGrid1->Col()));
  Picture4->update();
}

// The numeric cells' editors: every key goes through the decimal filter but
// Ctrl+C and Ctrl+V; a text's 内容 and the font names are typed freely.
bool frm自定义票据格式设置::编辑键(QLineEdit* editor, QKeyEvent* key) {
  // Keys that type nothing (Tab, Delete, the arrows) are no key press.
  const int first = 按键字符码(key);
  if (first == 0) return false;
  const int col = editor == Text1 ? MSFlexGrid1->Col() : editor == Text2 ? MSFlexGrid2->Col() : MSFlexGrid3->Col();
  const bool numeric = editor == Text1 || (editor == Text2 && (col == 2 || col == 3 || col == 5)) ||
                       (editor == Text8 && col != 1 && col != 6);
  if (!numeric) return false;
  QList<int> codes{first};
  // A key that types several characters at once: each of them is a key.
  const QString typed = key->text();
  if (!typed.isEmpty() && typed.front().unicode() == first)
    for (qsizetype i = 1; i < typed.size(); ++i) codes << typed[i].unicode();
  for (int code : codes) {
    if (code == 3 || code == 22) continue;
    if (数字小数输入过滤(code, editor) == 0) return true;
  }
  return false;
}

bool frm自定义票据格式设置::eventFilter(QObject* o, QEvent* e) {
  if (Combo2 && (o == Combo2 || o == Combo2->lineEdit()) && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !名称框回车_) {
      名称框回车_ = true;
      QTimer::singleShot(0, this, [this] { 名称框回车_ = false; });
    }
    return ChildWindow::eventFilter(o, e);
  }
  if (Picture2 && o == Picture2 && Line1 && e->type() == QEvent::Resize) {
    // It runs to the bar's right edge (and 30 twips beyond, out of sight: a
    // child is drawn only inside the bar, and the layout check holds every
    // control inside its parent).
    Line1->setGeometry(0, 0, Picture2->width(), 2);
    return ChildWindow::eventFilter(o, e);
  }
  if (o == 视口位_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) {
    Picture3->setGeometry(视口位_->geometry().adjusted(0, 0, 0, twips::px(60) - twips::px(45)));
    return ChildWindow::eventFilter(o, e);
  }
  if (o == Picture3 && e->type() == QEvent::Resize) {
    纸张尺寸调整();
    return ChildWindow::eventFilter(o, e);
  }
  if ((o == Text1 || o == Text2 || o == Text8) && e->type() == QEvent::KeyPress)
    return 编辑键(static_cast<QLineEdit*>(o), static_cast<QKeyEvent*>(e)) || ChildWindow::eventFilter(o, e);
  if (o == Picture5[0] || o == Picture5[1]) {
    auto* h = static_cast<QFrame*>(o);
    auto* me = static_cast<QMouseEvent*>(e);
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        拖动_ = h;
        抓点_ = me->position().toPoint();
        return true;
      case QEvent::MouseMove:
        if (拖动_ == h) 端点移到(o == Picture5[0] ? 0 : 1, h->mapToParent(me->position().toPoint()) - 抓点_);
        return true;
      case QEvent::MouseButtonRelease:
        if (拖动_ == h) 拖动_ = nullptr;
        return true;
      default: return ChildWindow::eventFilter(o, e);
    }
  }
  if (o == Picture4) {
    if (e->type() == QEvent::MouseButtonPress) 清除选择();
    return ChildWindow::eventFilter(o, e);
  }
  if (o == Text7 && e->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Text7->hide();
      return true;
    }
    return ChildWindow::eventFilter(o, e);
  }
  auto* label = qobject_cast<QLabel*>(o);
  if (!label || label->parent() != Picture4) return ChildWindow::eventFilter(o, e);
  auto* me = static_cast<QMouseEvent*>(e);
  const auto t = std::find(Label2.begin(), Label2.end(), label);
  const auto f = std::find(Label4.begin(), Label4.end(), label);
  const bool texts = t != Label2.end();
  if (!texts && f == Label4.end()) return ChildWindow::eventFilter(o, e);
  const int index = texts ? int(t - Label2.begin()) : int(f - Label4.begin());
  // Pointer positions on an element are twips (15 to the pixel), taken as
  // millimetres at 48.6 twips each.
  const auto pointerMm = [me] { return me->position() * 15.0 / 48.6; };
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      // Any button grabs the element; its row becomes the current one.
      拖动_ = label;
      抓点毫米_ = pointerMm();
      (texts ? MSFlexGrid2 : MSFlexGrid3)->setRow(index + 1);
      return true;
    case QEvent::MouseMove:
      if (拖动_ == label) {
        const double L = texts ? 格式.文字[size_t(index)].L : 格式.内容[size_t(index)].L;
        const double T = texts ? 格式.文字[size_t(index)].T : 格式.内容[size_t(index)].T;
        const QPointF at = pointerMm();
        元素移到(texts, index, L + at.x() - 抓点毫米_.x(), T + at.y() - 抓点毫米_.y());
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (拖动_ == label) 拖动_ = nullptr;
      return true;
    case QEvent::MouseButtonDblClick:
      if (texts) 打开纸上编辑(index);
      return true;
    default:
      return ChildWindow::eventFilter(o, e);
  }
}

// The on-paper editor over text element `index`: what is typed becomes its
// caption and its 内容 cell at once.
void frm自定义票据格式设置::打开纸上编辑(int index) {
  if (size_t(index) >= Label2.size()) return;
  QLabel* l = Label2[size_t(index)];
  MSFlexGrid2->setRow(index + 1);
  Text7->setGeometry(l->geometry());
  {
    QSignalBlocker quiet(Text7);
    Text7->setText(l->text());
  }
  Text7->show();
  Text7->raise();
  Text7->setFocus();
  Text7->selectAll();
}

void frm自定义票据格式设置::Text7_Change() {
  const int row = MSFlexGrid2->Row();
  if (row < 1 || size_t(row) > 格式.文字.size()) return;
  QLabel* l = Label2[size_t(row - 1)];
  格式.文字[size_t(row - 1)].内容 = Text7->text();
  l->setText(Text7->text());
  l->adjustSize();
  const double k = 设计纸张::每毫米像素();
  Text7->resize(l->width() + int(std::lround(3 * k)), Text7->height());
  MSFlexGrid2->setTextMatrix(row, 1, Text7->text());
  Text2->setText(MSFlexGrid2->TextMatrix(row, MSFlexGrid2->Col()));
}
