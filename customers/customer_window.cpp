/*
 * Shows one office's customers in a list and edits one of them in a floating panel over it.
 * Choosing an office in Combo5 fills MSFlexGrid1, whose zero-width columns carry companyCode, the
 * attribute and the row key that other handlers read back. Picture3_Tag tells Command2_Click
 * whether to enter or change, and 编辑客户ID and 更名客户ID hold the key being worked on. A rename runs in
 * its own frame and may then be carried into contracts and parking registrations. When 中台推送开关 is
 * on, a save also asks for a 中台 number, which Command15 can ask for again.
 */
#include "customers/customer_window.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/blanks.h"
#include "common/session.h"
#include "common/office_list.h"
#include "common/office_locator.h"
#include "customers/customer_record.h"
#include "customers/customer_rename.h"
#include "platform/customer_code.h"
#include "platform/platform_lookups.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/connect.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

namespace {

constexpr int kTwips = FlexGrid::kTwipsPerPixel;
const QColor kGrey(0xE0, 0xE0, 0xE0);
// Shown in the number boxes while numbering is automatic. 新增客户 ignores the typed number in that
// case, so this text does not reach the table.
const QString kAutoNumber = QStringLiteral("<保存时自动生成编号>");
const QString kTitle = QStringLiteral("系统提示");

// The text of a list item up to its first blank (the whole text without one).
QString codeOf(const QString& item) {
  // Codes must hold no blank for this to work: "S-0003 重要" gives "S-0003". Office and attribute
  // entries are both read this way.
  const int blank = item.indexOf(' ');
  return blank < 0 ? item : item.left(blank);
}

// A colour text of the attribute lists: a whole number (red + 256 × green +
// 65536 × blue), also in the "&H" hexadecimal form; &H80000005 is the
// system window colour.
QColor colourOf(const QString& text) {
  QString t = text.trimmed();
  qint64 n = 0;
  bool ok = false;
  if (t.startsWith("&H", Qt::CaseInsensitive)) {
    t = t.mid(2);
    if (t.endsWith('&')) t.chop(1);
    n = t.toLongLong(&ok, 16);
  } else {
    n = t.toLongLong(&ok);
  }
  // &H80000005 is larger than 0xFFFFFF and so ends here, like an empty, negative or unreadable
  // text: all take the base colour of the palette.
  if (!ok || n < 0 || n > 0xFFFFFF) return QApplication::palette().color(QPalette::Base);
  // The lowest byte is red: 255 gives pure red, 65280 gives (0, 255, 0) and 16711680 gives pure
  // blue.
  return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

QLineEdit* lineEdit(QWidget* parent, const QString& name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

QPlainTextEdit* multiLine(QWidget* parent, const QString& name) {
  auto* e = new QPlainTextEdit(parent);
  e->setObjectName(name);
  e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  e->setTabChangesFocus(true);
  // Three lines high, so the panel keeps to its size.
  e->setFixedHeight(e->fontMetrics().lineSpacing() * 3 + 2 * e->frameWidth() + 8);
  return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

// The small box beside an attribute list that shows the attribute's colour.
QLabel* colourSwatch(QWidget* parent, const QString& name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setFixedSize(20, 20);
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::Box);
  return l;
}

QComboBox* combo(QWidget* parent, const QString& name, bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(editable);
  return c;
}

}  // namespace

// Only builds the widgets and connects them; office list, column headings and attribute lists are
// filled by Form_Load.
frm客户信息::frm客户信息(QWidget* parent) : ChildWindow("frm客户信息", parent) {
  setCaption("客户信息");
  buildUi();
}

// ---------------------------------------------------------------------------
// Layout

void frm客户信息::buildUi() {
  // Builds top row, list, bottom bar and panel, then sets the starting states, the column lengths
  // and the handlers. The order matters: the frame builders create the boxes that the later steps
  // use, and the handlers are connected last, so setting the states here runs none of them.
  auto* outer = new QVBoxLayout(body());
  outer->setContentsMargins(3, 3, 3, 0);
  outer->setSpacing(3);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("项目关键字", body()));
  Text28 = lineEdit(body(), "Text28");
  Text28->setFixedWidth(120);
  top->addWidget(Text28);
  Command27 = button(body(), "Command27", "定位");
  top->addWidget(Command27);
  Combo5 = combo(body(), "Combo5", false);
  Combo5->setMinimumWidth(220);
  top->addWidget(Combo5);
  top->addStretch(1);
  outer->addLayout(top);

  // The list is placed by the window's resize (from the top 510, down to the
  // bottom bar, across the window); the layout keeps its room free.
  MSFlexGrid1 = new FlexGrid(body());
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->move(45 / kTwips, 510 / kTwips);
  outer->addStretch(1);

  Picture1 = new QWidget(body());
  Picture1->setObjectName("Picture1");
  Picture1->setFixedHeight(480 / kTwips);
  auto* bar = new QHBoxLayout(Picture1);
  bar->setContentsMargins(3, 2, 3, 2);
  bar->addWidget(new QLabel("定位客户", Picture1));
  Text13 = lineEdit(Picture1, "Text13");
  Text13->setFixedWidth(160);
  bar->addWidget(Text13);
  Command4 = button(Picture1, "Command4", "查询");
  bar->addWidget(Command4);
  bar->addStretch(1);
  Command1 = button(Picture1, "Command1", "新增");
  Command14 = button(Picture1, "Command14", "修改");
  Command3 = button(Picture1, "Command3", "删除");
  Command6 = button(Picture1, "Command6", "退出");
  for (QPushButton* b : {Command1, Command14, Command3, Command6}) bar->addWidget(b);
  outer->addWidget(Picture1);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  // The floating detail panel, over the list.
  Picture3 = new QFrame(body());
  Picture3->setObjectName("Picture3");
  Picture3->setFrameShape(QFrame::Panel);
  Picture3->setFrameShadow(QFrame::Raised);
  Picture3->setAutoFillBackground(true);
  // Laid out so that every caption keeps its full width; the panel is never
  // smaller than its classic 8565 × 8775 twips.
  auto* panel = new QVBoxLayout(Picture3);
  panel->setContentsMargins(2, 2, 6, 6);
  panel->setSpacing(6);
  titleStrip = new QWidget(Picture3);
  titleStrip->setObjectName("titleStrip");
  titleStrip->setAutoFillBackground(true);
  QPalette strip = titleStrip->palette();
  strip.setColor(QPalette::Window, QColor(0x1F, 0x4E, 0x79));
  strip.setColor(QPalette::WindowText, Qt::white);
  titleStrip->setPalette(strip);
  auto* stripRow = new QHBoxLayout(titleStrip);
  stripRow->setContentsMargins(8, 1, 2, 1);
  stripRow->addWidget(new QLabel("客户详细信息", titleStrip));
  stripRow->addStretch(1);
  Image4 = new QToolButton(titleStrip);
  Image4->setObjectName("Image4");
  Image4->setText("✕");
  Image4->setAutoRaise(true);
  Image4->setFixedSize(22, 22);
  stripRow->addWidget(Image4);
  panel->addWidget(titleStrip);

  auto* kindRow = new QHBoxLayout;
  kindRow->setContentsMargins(8, 0, 0, 0);
  kindRow->setSpacing(10);
  kindRow->addWidget(new QLabel("客户类型：", Picture3));
  Option1[0] = new QRadioButton("单位", Picture3);
  Option1[0]->setObjectName("Option1(0)");
  Option1[0]->setChecked(true);
  Option1[1] = new QRadioButton("个人", Picture3);
  Option1[1]->setObjectName("Option1(1)");
  Check1 = new QCheckBox("采用自动编号", Picture3);
  Check1->setObjectName("Check1");
  kindRow->addWidget(Option1[0]);
  kindRow->addWidget(Option1[1]);
  kindRow->addSpacing(20);
  kindRow->addWidget(Check1);
  kindRow->addStretch(1);
  panel->addLayout(kindRow);

  // The three frames share one place and lie on top of each other: each
  // hides the ones behind it; the place is as large as the largest of them.
  auto* body3 = new QHBoxLayout;
  body3->setContentsMargins(6, 0, 0, 0);
  body3->setSpacing(6);
  auto* frames = new QStackedLayout;
  frames->setStackingMode(QStackedLayout::StackAll);
  Frame1 = new QGroupBox("单位客户", Picture3);
  Frame1->setObjectName("Frame1");
  buildCompanyFrame();
  Frame3 = new QGroupBox("个人客户", Picture3);
  Frame3->setObjectName("Frame3");
  buildPersonFrame();
  Frame2 = new QGroupBox("更名处理", Picture3);
  Frame2->setObjectName("Frame2");
  buildRenameFrame();
  for (QGroupBox* f : {Frame1, Frame3, Frame2}) {
    // A frame without a filled background would let the boxes of the frame behind show through.
    f->setAutoFillBackground(true);
    frames->addWidget(f);
  }
  Frame2->hide();
  Frame3->hide();
  body3->addLayout(frames, 1);

  auto* buttons = new QVBoxLayout;
  buttons->setContentsMargins(0, 10, 0, 0);
  buttons->setSpacing(10);
  Command2 = button(Picture3, "Command2", "确定");
  Command5 = button(Picture3, "Command5", "更名处理");
  Command15 = button(Picture3, "Command15", "重新获取中台客户编号");
  Command12 = button(Picture3, "Command12", "关闭");
  for (QPushButton* b : {Command2, Command5, Command15, Command12}) {
    b->setMinimumHeight(30);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  body3->addLayout(buttons);
  panel->addLayout(body3, 1);
  Picture3->resize(panel->sizeHint().expandedTo(QSize(8565 / kTwips, 8775 / kTwips)));
  // A child of the panel outside its layouts: Command13_Click can place it over the other boxes,
  // and it moves and disappears with the panel.
  MonthView1 = new QCalendarWidget(Picture3);
  MonthView1->setObjectName("MonthView1");
  MonthView1->resize(260, 180);
  MonthView1->hide();
  Picture3->hide();

  // Design-time states.
  Command1->setEnabled(false);
  Command14->setEnabled(false);
  Command3->setEnabled(false);
  Command2->setEnabled(false);
  Text29->setReadOnly(true);
  Text30->setReadOnly(true);
  Text31->setReadOnly(true);

  // Every box that fills a column takes at most the column's length.
  const std::pair<QLineEdit*, const char*> customerColumns[] = {
      {Text20, "客户编号"}, {Text19, "客户编号"}, {Text21, "客户编号"},  {Text29, "companyCode"},
      {Text30, "companyCode"}, {Text31, "companyCode"}, {Text1, "客户名称"}, {Text14, "客户名称"},
      {Text22, "客户名称"},  {Text2, "简称"},         {Text3, "客户名称_Eng"}, {Text4, "注册资金"},
      {Text5, "企业代码"},   {Text6, "法人代表"},     {Text7, "注册地址"},     {Text9, "员工人数"},
      {Text10, "联系电话"},  {Text15, "联系电话"},    {Text11, "联系人"},      {Text26, "税号"},
      {Text27, "账号"},      {Text32, "开票地址及电话"}, {Text16, "身份证号码"}};
  for (const auto& [box, column] : customerColumns) boundToColumn(box, "客户信息", column);
  boundToColumn(Combo1, "客户信息", "公司性质");
  boundToColumn(Combo2, "客户信息", "行业");
  boundToColumn(Text23, "客户信息变更", "新客户名称");
  boundToColumn(Text24, "客户信息变更", "新英文名称");
  boundToColumn(Combo7, "客户信息变更", "新客户类别");

  // Handlers.
  onComboClick(Combo5, this, [this] {
    if (Combo5->currentIndex() >= 0) Combo5_Click();
  });
  on(Command27, &QPushButton::clicked, this, [this](auto&&...) { Command27_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](auto&&...) { Command4_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this](auto&&...) { MSFlexGrid1_Click(); });
  on(MSFlexGrid1, &FlexGrid::DblClick, this, [this](auto&&...) { MSFlexGrid1_DblClick(); });
  on(Command14, &QPushButton::clicked, this, [this](auto&&...) { Command14_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](auto&&...) { Command3_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](auto&&...) { closeWindow(); });
  // A switch toggles both buttons, one off and one on; reacting to the one turned on shows the
  // frame once.
  on(Option1[0], &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(0); });
  on(Option1[1], &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(1); });
  on(Image4, &QToolButton::clicked, this, [this](auto&&...) { Image4_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](auto&&...) { Command12_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](auto&&...) { Command1_Click(); });
  // toggled also fires when the code ticks the box, so Check1_Click tests Picture3_Tag itself.
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  onComboClick(Combo3, this, [this] { Combo3_Click(); });
  onComboClick(Combo4, this, [this] { Combo4_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](auto&&...) { Command2_Click(); });
  on(Command15, &QPushButton::clicked, this, [this](auto&&...) { Command15_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](auto&&...) { Command5_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this](auto&&...) { MSFlexGrid2_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](auto&&...) { Command13_Click(); });
  on(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) { MonthView1_DateClick(d); });
  // A date typed in another short form is shown as stored.
  on(Text25, &QLineEdit::editingFinished, this, [this] {
    const QDate d = 解析变更日期(Text25->text());
    // 2025/3/1 becomes 2025-03-01; a text that cannot be read stays for the user to correct.
    if (d.isValid()) Text25->setText(d.toString("yyyy-MM-dd"));
  });
  on(Command10, &QPushButton::clicked, this, [this](auto&&...) { Command10_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](auto&&...) { Command7_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](auto&&...) { Command8_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](auto&&...) { Command11_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](auto&&...) { Command9_Click(); });

  // eventFilter needs these for different things: the two keyword boxes for a click that restarts
  // a search, the panel and its title strip for dragging, body() for the resize that places list
  // and panel.
  for (QObject* o : {static_cast<QObject*>(Text13), static_cast<QObject*>(Text28),
                     static_cast<QObject*>(Picture3), static_cast<QObject*>(titleStrip),
                     static_cast<QObject*>(body())})
    o->installEventFilter(this);
  // Enter moves on as Tab does in the entry boxes of the panel.
  for (QLineEdit* e : Picture3->findChildren<QLineEdit*>())
    if (e->objectName().startsWith("Text")) e->installEventFilter(this);
}

QWidget* frm客户信息::buildCompanyFrame() {
  auto* g = new QGridLayout(Frame1);
  g->setContentsMargins(8, 6, 8, 6);
  g->setVerticalSpacing(5);
  Text20 = lineEdit(Frame1, "Text20");
  Text29 = lineEdit(Frame1, "Text29");
  Text1 = lineEdit(Frame1, "Text1");
  Text2 = lineEdit(Frame1, "Text2");
  Text3 = lineEdit(Frame1, "Text3");
  Combo3 = combo(Frame1, "Combo3", false);
  Label9[0] = colourSwatch(Frame1, "Label9(0)");
  Combo1 = combo(Frame1, "Combo1", true);
  Combo2 = combo(Frame1, "Combo2", true);
  Text4 = lineEdit(Frame1, "Text4");
  Text5 = lineEdit(Frame1, "Text5");
  Text6 = lineEdit(Frame1, "Text6");
  Text7 = lineEdit(Frame1, "Text7");
  Text26 = lineEdit(Frame1, "Text26");
  Text27 = lineEdit(Frame1, "Text27");
  Text32 = lineEdit(Frame1, "Text32");
  Text9 = lineEdit(Frame1, "Text9");
  Text10 = lineEdit(Frame1, "Text10");
  Text11 = lineEdit(Frame1, "Text11");
  Text8 = multiLine(Frame1, "Text8");
  Text12 = multiLine(Frame1, "Text12");
  auto* attribute = new QHBoxLayout;
  attribute->addWidget(Combo3, 1);
  attribute->addWidget(Label9[0]);
  // Next free grid row, shared by pair and the single rows below; each of them must raise it by
  // one, or two rows land on top of each other.
  int r = 0;
  auto pair = [&](const char* l1, QWidget* w1, const char* l2, QWidget* w2) {
    g->addWidget(new QLabel(l1, Frame1), r, 0);
    g->addWidget(w1, r, 1);
    if (w2) {
      g->addWidget(new QLabel(l2, Frame1), r, 2);
      g->addWidget(w2, r, 3);
    }
    ++r;
  };
  pair("客户编号", Text20, "对应中台编号", Text29);
  g->addWidget(new QLabel("单位名称", Frame1), r, 0);
  // r++ hands over the present row and then moves on; the last two numbers are the spans, one row
  // and three columns.
  g->addWidget(Text1, r++, 1, 1, 3);
  pair("简    称", Text2, "英文名称", Text3);
  g->addWidget(new QLabel("客户属性", Frame1), r, 0);
  g->addLayout(attribute, r, 1);
  g->addWidget(new QLabel("单位性质", Frame1), r, 2);
  g->addWidget(Combo1, r++, 3);
  pair("所处行业", Combo2, "注册资金", Text4);
  pair("企业代码", Text5, "法人代表", Text6);
  g->addWidget(new QLabel("注册地址", Frame1), r, 0);
  g->addWidget(Text7, r++, 1, 1, 3);
  pair("企业税号", Text26, "开户银行", Text27);
  g->addWidget(new QLabel("地址电话", Frame1), r, 0);
  g->addWidget(Text32, r++, 1, 1, 3);
  g->addWidget(new QLabel("主营范围", Frame1), r, 0, Qt::AlignTop);
  g->addWidget(Text8, r++, 1, 1, 3);
  pair("员工人数", Text9, "联系电话", Text10);
  pair("联系人", Text11, nullptr, nullptr);
  g->addWidget(new QLabel("备    注", Frame1), r, 0, Qt::AlignTop);
  g->addWidget(Text12, r++, 1, 1, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  return Frame1;
}

QWidget* frm客户信息::buildPersonFrame() {
  auto* f = new QFormLayout(Frame3);
  f->setContentsMargins(8, 6, 8, 6);
  Text19 = lineEdit(Frame3, "Text19");
  Text30 = lineEdit(Frame3, "Text30");
  Text14 = lineEdit(Frame3, "Text14");
  Text15 = lineEdit(Frame3, "Text15");
  Text16 = lineEdit(Frame3, "Text16");
  Combo4 = combo(Frame3, "Combo4", false);
  Label9[1] = colourSwatch(Frame3, "Label9(1)");
  Text17 = multiLine(Frame3, "Text17");
  Text18 = multiLine(Frame3, "Text18");
  auto* attribute = new QHBoxLayout;
  attribute->addWidget(Combo4, 1);
  attribute->addWidget(Label9[1]);
  f->addRow("客户编号", Text19);
  f->addRow("对应中台编号", Text30);
  f->addRow("客户姓名", Text14);
  f->addRow("联系电话", Text15);
  f->addRow("身份证号", Text16);
  f->addRow("客户属性", attribute);
  f->addRow("主营范围", Text17);
  f->addRow("备    注", Text18);
  return Frame3;
}

QWidget* frm客户信息::buildRenameFrame() {
  auto* v = new QVBoxLayout(Frame2);
  v->setContentsMargins(8, 6, 8, 6);
  auto* f = new QFormLayout;
  Text31 = lineEdit(Frame2, "Text31");
  Text21 = lineEdit(Frame2, "Text21");
  Text21->setEnabled(false);
  Text22 = lineEdit(Frame2, "Text22");
  Text22->setEnabled(false);
  Text23 = lineEdit(Frame2, "Text23");
  Text24 = lineEdit(Frame2, "Text24");
  Text25 = lineEdit(Frame2, "Text25");
  Command13 = button(Frame2, "Command13", "…");
  Command13->setFixedWidth(28);
  Combo7 = combo(Frame2, "Combo7", true);
  Combo7->addItems({"单位", "个人"});
  auto* date = new QHBoxLayout;
  date->addWidget(Text25, 1);
  date->addWidget(Command13);
  f->addRow("对应中台编号", Text31);
  f->addRow("客户编号", Text21);
  f->addRow("客户名称", Text22);
  f->addRow("新客户名称", Text23);
  f->addRow("新英文名称", Text24);
  f->addRow("变更日期", date);
  f->addRow("客户类别", Combo7);
  v->addLayout(f);
  v->addWidget(new QLabel("对应合同列表", Frame2));
  MSFlexGrid2 = new FlexGrid(Frame2);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  // The sixth column has no heading: it carries the contract's key for Command8_Click. Column 1
  // holds the tick picture.
  MSFlexGrid2->setFormatString("序 |^选择|<合同编号     |<合同名称                       |<承租方                             |");
  MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(MSFlexGrid2, 1);
  勾选.建立(Frame2);
  Picture2 = new QWidget(Frame2);
  Picture2->setObjectName("Picture2");
  auto* strip = new QHBoxLayout(Picture2);
  strip->setContentsMargins(0, 0, 0, 0);
  Command10 = button(Picture2, "Command10", "再次更名");
  Command7 = button(Picture2, "Command7", "保存");
  Command8 = button(Picture2, "Command8", "修改合同承租方");
  Command11 = button(Picture2, "Command11", "修改停车登记客户");
  Command9 = button(Picture2, "Command9", "退出更名");
  for (QPushButton* b : {Command10, Command7, Command8, Command11, Command9}) strip->addWidget(b);
  v->addWidget(Picture2);
  return Frame2;
}

// ---------------------------------------------------------------------------
// Opening, office list, customer list

void frm客户信息::Form_Load() {
  // Panels count from 0, so 1, 3 and 5 are the places of {姓名}, {部门} and {岗位} set up in buildUi.
  setPanelText(1, 当前姓名);
  setPanelText(3, 当前部门名称);
  setPanelText(5, 当前岗位名称);
  Text28->clear();
  Text29->clear();
  Text30->clear();
  Text31->clear();
  Text32->clear();
  清空文本框();
  Combo1->clear();
  Combo1->addItems({"国有企业", "集体企业", "联营企业", "股份合作制企业", "私营企业", "个体户", "合伙企业",
                    "有限责任公司", "股份有限公司"});
  Combo1->setCurrentIndex(-1);
  Combo2->clear();
  Combo2->addItems({"制造业", "建筑业", "房地产业", "批发和零售业", "软件和信息技术服务业", "纺织业",
                    "住宿和餐饮业", "金融业"});
  Combo2->setCurrentIndex(-1);

  {
    // Without the block, filling the list would make the first office current and could start
    // Combo5_Click before the grid below has its columns.
    const QSignalBlocker block(Combo5);
    Combo5->clear();
    for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
      Combo5->addItem(o.列表文本());
    Combo5->setCurrentIndex(-1);
  }
  Frame1->show();
  Frame3->hide();

  // Twelve columns: 0 to 8 are shown, 9 holds companyCode, 10 the attribute's code and 11 the
  // customer's key. The fixed column numbers used throughout the window follow this order, so a
  // column put in between shifts those behind it.
  MSFlexGrid1->setFormatString(
      "序   |<客户编号   |<客户名称                                      |<客户类别|<联系人  |"
      "<联系电话                 |<纳税税号               |<开户银行及账号                |^履行中合同|||");
  MSFlexGrid1->setFixedCols(1);
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexGrid1->setRows(1);
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  for (int c : {9, 10, 11}) MSFlexGrid1->setColWidth(c, 0);

  填充属性列表();
  载入日期 = Clock::today();
  MonthView1->setSelectedDate(载入日期);
}

QString frm客户信息::当前管理处() const { return codeOf(Combo5->currentText()); }

void frm客户信息::Combo5_Click() {
  if (Combo5->currentIndex() < 0) return;
  // Read for each chosen office and kept, so a later save or rename knows whether to ask for a 中台
  // number.
  中台推送开关 = 读取中台推送开关(数据库连接, 当前管理处());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor puts the cursor back also when 显示客户列表 throws.
  struct Restore { ~Restore() { QApplication::restoreOverrideCursor(); } } restore;
  显示客户列表();
  // An entry stores the chosen office as 区域, so adding becomes possible here. The selected row is
  // gone with the old list, hence the other two are switched off.
  Command1->setEnabled(true);
  Command3->setEnabled(false);
  Command14->setEnabled(false);
  Picture3->hide();
}

void frm客户信息::加宽列(FlexGrid* grid, int row, int fromCol, int toCol) {
  // Measured in the grid's own font; the grid shows a text whole in its
  // width and 95 twips.
  const QFontMetrics fm(grid->font());
  for (int c = fromCol; c <= toCol; ++c) {
    // The main grid's columns from 9 on are hidden by a width of 0; widening one would bring its
    // data into view.
    if (grid->ColWidth(c) == 0 && grid == MSFlexGrid1 && c >= 9) continue;
    // Pixels times kTwips gives twips, the unit of ColWidth; a column grows for a longer text and
    // does not shrink again.
    const int need = fm.horizontalAdvance(grid->TextMatrix(row, c)) * kTwips + 95;
    if (need > grid->ColWidth(c)) grid->setColWidth(c, need);
  }
}

void frm客户信息::显示客户列表() {
  const std::vector<客户列表行> rows = 读取客户列表(数据库连接, 当前管理处());
  MSFlexGrid1->setRedraw(false);
  MSFlexGrid1->setRows(1);
  for (const 客户列表行& k : rows) {
    // The count before adding is the new row's index: with the heading alone it is 1, so the first
    // customer gets row 1 and number 1.
    const int r = MSFlexGrid1->Rows();
    MSFlexGrid1->setRows(r + 1);
    MSFlexGrid1->setRowTexts(r, {QString::number(r), k.客户编号, k.客户名称, k.客户类别, k.联系人, k.联系电话,
                                 k.税号, k.账号, k.有合同 ? QStringLiteral("有合同") : QString(), k.companyCode,
                                 k.客户属性, QString::number(k.ID)});
    if (r % 2 == 0) MSFlexGrid1->setRowBackColor(r, kGrey, 1);
    加宽列(MSFlexGrid1, r, 0, 8);
  }
  MSFlexGrid1->setRedraw(true);
}

// Finds the grid row by key, since rows move when the list is read again. Returns -1 when the
// customer is not listed; callers test for more than 0 because row 0 is the heading.
int frm客户信息::列表行(qint64 ID) const {
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (MSFlexGrid1->TextMatrix(r, 11) == QString::number(ID)) return r;
  return -1;
}

void frm客户信息::填充属性列表() {
  // 属性颜色 runs parallel to the entries of both lists: index 0 belongs to "无" and has the window
  // colour, and every row read below appends one entry to all three. 涂色 relies on the equal
  // positions.
  属性颜色 = {"&H80000005"};
  const QSignalBlocker b3(Combo3), b4(Combo4);
  Combo3->clear();
  Combo4->clear();
  Combo3->addItem("无");
  Combo4->addItem("无");
  Query q = 数据库连接.query("SELECT 编号, 性质, 颜色 FROM 客户属性 ORDER BY 编号");
  while (q.next()) {
    const QString text = q.text("编号") + " " + q.text("性质");
    Combo3->addItem(text);
    Combo4->addItem(text);
    属性颜色 << q.text("颜色");
  }
}

void frm客户信息::清空文本框() {
  // Covers the whole window, not just the panel. The name test leaves out edit boxes inside other
  // widgets.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (e->objectName().startsWith("Text")) e->clear();
  for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>()) e->clear();
}

// ---------------------------------------------------------------------------
// Searching and locating

void frm客户信息::Command4_Click() {
  // The caption of Command4 carries the search state: "查询" starts at row 1, "下一个" goes on behind
  // the last hit in 查询位置. After a hit in row 3 the next press searches from row 4.
  const QString keyword = Text13->text();
  if (keyword.isEmpty()) {
    MsgBox("请输入定位客户关键字！", vbInformation, kTitle);
    Text13->setFocus();
    return;
  }
  const int start = Command4->text() == u"查询" ? 1 : 查询位置 + 1;
  for (int r = start; r < MSFlexGrid1->Rows(); ++r) {
    QStringList cells;
    for (int c : {2, 4, 5, 6, 7, 8}) cells << MSFlexGrid1->TextMatrix(r, c);
    // The comma between cells keeps a keyword from matching across the end of one cell and the
    // start of the next, unless it holds a comma itself.
    if (cells.join(",").contains(keyword, Qt::CaseSensitive)) {
      Command4->setText("下一个");
      查询位置 = r;
      MSFlexGrid1->setTopRow(r);
      MSFlexGrid1->setRow(r);
      // Setting the row in code is followed by the click handler by hand, which marks the whole
      // row and enables 修改 and 删除.
      MSFlexGrid1_Click();
      return;
    }
  }
  // An earlier hit means the end of the list was reached, and the next press starts over; 0 means
  // that no row matched at all.
  if (查询位置 != 0) {
    查询位置 = 0;
    Command4->setText("查询");
    MsgBox("定位结束！", vbInformation, kTitle);
  } else {
    MsgBox("未能定位到您所查询的信息！", vbInformation, kTitle);
  }
}

void frm客户信息::Text13_Click() {
  // A click in the box is taken as a new keyword, so the search begins at the top again.
  Command4->setText("查询");
  查询位置 = 0;
}

void frm客户信息::Command27_Click() {
  const int k = 定位下一个管理处(Combo5, Command27, Text28, kTitle);
  if (k < 0) return;
  // The found office is listed afresh, also when it is the one chosen.
  if (k == Combo5->currentIndex()) Combo5_Click();
  else Combo5->setCurrentIndex(k);
}

void frm客户信息::Text28_Click() {
  Text28->clear();
  Command27->setText("定位");
}

// ---------------------------------------------------------------------------
// Rows, loading, deleting

void frm客户信息::MSFlexGrid1_Click() {
  if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return;
  Picture3->hide();
  Command14->setEnabled(true);
  Command3->setEnabled(true);
  const int r = MSFlexGrid1->Row();
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setRowSel(r);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
}

void frm客户信息::MSFlexGrid1_DblClick() {
  if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return;
  Picture3->hide();
  Command14_Click();
}

// Opens the panel on the customer of the chosen row, read afresh from the database, as the grid
// holds only part of the record. It is also the way back from a rename: Command7_Click and
// Command15_Click call it to load the new name. It works on the current grid row, so that row must
// still be the renamed customer's.
void frm客户信息::Command14_Click() {
  if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return;
  // 修改客户 does not write category or number, so neither can be chosen during a change.
  Option1[0]->setEnabled(false);
  Option1[1]->setEnabled(false);
  Check1->setEnabled(false);
  Picture3_Tag = ("Edit");
  Frame1->show();
  Frame2->hide();
  Command15->setEnabled(false);

  const qint64 id = MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 11).toLongLong();
  QString companyCode;
  const std::optional<客户资料> c = 读取客户(数据库连接, id, &companyCode);
  // A customer deleted at another workstation: the fields stay, and a save
  // reports that the customer is not found.
  编辑客户ID = c ? id : 0;
  if (c) {
    // Kept for Command2_Click, which needs it when the attribute is missing from the list.
    加载的属性 = c->客户属性;
    if (c->单位) {
      Option1[0]->setChecked(true);
      // setChecked reports a change only when the button was off, so the frame is brought forward
      // by a direct call.
      Option1_Click(0);
      Frame3->hide();
      Text20->setText(c->客户编号);
      Text29->setText(companyCode);
      Text1->setText(c->客户名称);
      Text2->setText(c->简称);
      Text3->setText(c->客户名称_Eng);
      Combo1->setCurrentText(c->公司性质);
      Combo2->setCurrentText(c->行业);
      Text4->setText(c->注册资金);
      Text5->setText(c->企业代码);
      Text6->setText(c->法人代表);
      Text7->setText(c->注册地址);
      Text26->setText(c->税号);
      Text27->setText(c->账号);
      Text32->setText(c->开票地址及电话);
      Text8->setPlainText(c->主营范围);
      Text9->setText(c->员工人数);
      Text10->setText(c->联系电话);
      Text11->setText(c->联系人);
      Text12->setPlainText(c->备注);
      选择属性(Combo3, c->客户属性);
    } else {
      Option1[1]->setChecked(true);
      Option1_Click(1);
      Frame1->hide();
      Text19->setText(c->客户编号);
      Text30->setText(companyCode);
      Text14->setText(c->客户名称);
      Text15->setText(c->联系电话);
      Text16->setText(c->身份证号码);
      Text17->setPlainText(c->主营范围);
      Text18->setPlainText(c->备注);
      选择属性(Combo4, c->客户属性);
    }
  }
  // The number of a stored customer never changes.
  Text20->setReadOnly(true);
  Text19->setReadOnly(true);
  Picture3->show();
  Picture3->raise();
  Command2->setEnabled(true);
  Command3->setEnabled(true);
  Command5->setEnabled(true);
}

void frm客户信息::选择属性(QComboBox* box, const QString& 编号) {
  if (编号.isEmpty()) {
    box->setCurrentIndex(0);
    return;
  }
  for (int i = 1; i < box->count(); ++i) {
    if (codeOf(box->itemText(i)) == 编号) {
      box->setCurrentIndex(i);
      return;
    }
  }
  // An attribute that no longer exists: no entry is shown, and a save keeps
  // the stored attribute.
  box->setCurrentIndex(-1);
}

void frm客户信息::Command3_Click() {
  if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return;
  const int r = MSFlexGrid1->Row();
  if (MsgBox("确定要删除 " + MSFlexGrid1->TextMatrix(r, 1) + " 的客户信息吗？", vbExclamation | vbYesNo, "提醒") !=
      vbYes)
    return;
  // The key comes from the hidden column 11. A customer that is already gone is treated like a
  // deleted one: either way the list is read again without it.
  const 客户删除结果 result = 删除客户(数据库连接, MSFlexGrid1->TextMatrix(r, 11).toLongLong());
  if (result.状态 == 客户删除状态::仍被引用) {
    MsgBox(客户删除拒绝信息(result), vbExclamation, "提醒");
    return;
  }
  MsgBox("删除操作完成！");
  显示客户列表();
}

// ---------------------------------------------------------------------------
// Panel handling

void frm客户信息::Option1_Click(int index) {
  // Hiding all three first ends a rename view as well; index 0 then shows the company frame, any
  // other the person frame.
  Frame1->hide();
  // The frames lie on top of each other: each hides the ones behind it.
  for (QGroupBox* f : {Frame1, Frame2, Frame3}) f->setAutoFillBackground(true);
  Frame2->hide();
  Frame3->hide();
  if (index == 0) {
    Frame1->show();
    Frame1->raise();
  } else {
    Frame3->move(Frame1->pos());
    Frame3->show();
    Frame3->raise();
  }
}

void frm客户信息::Image4_Click() {
  Picture3->hide();
  MSFlexGrid1->setEnabled(true);
}

void frm客户信息::Command12_Click() {
  Picture3->hide();
  MSFlexGrid1->setEnabled(true);
  MSFlexGrid2->setRows(1);
  // Command5_Click switches most of these off for a rename; closing the panel has to give them
  // back. The emptied contract list is filled again by the next Command5_Click.
  for (QPushButton* b : {Command1, Command2, Command3, Command5, Command6, Command12, Command14}) b->setEnabled(true);
}

void frm客户信息::Command1_Click() {
  // Must be set before Check1_Click runs, which does nothing in any other state.
  Picture3_Tag = ("Add");
  编辑客户ID = 0;
  加载的属性.clear();
  Frame1->show();
  Frame2->hide();
  Option1[0]->setEnabled(true);
  Option1[1]->setEnabled(true);
  Check1->setEnabled(true);
  // The customer type stays as it was chosen last; its frame stays in front.
  Check1->setChecked(true);
  清空文本框();
  // Called directly because setChecked reports nothing when the box was ticked already, and 清空文本框
  // has just emptied the number boxes.
  Check1_Click();
  for (QPushButton* b : {Command5, Command3, Command14, Command15}) b->setEnabled(false);
  Command2->setEnabled(true);
  MSFlexGrid2->setRows(1);
  Picture3->show();
  Picture3->raise();
}

void frm客户信息::Check1_Click() {
  // While a stored customer is shown, the number boxes must keep its number.
  if (Picture3_Tag != u"Add") return;
  const bool automatic = Check1->isChecked();
  for (QLineEdit* box : {Text20, Text19}) {
    box->setText(automatic ? kAutoNumber : QString());
    box->setReadOnly(automatic);
  }
}

void frm客户信息::涂色(int which) {
  QComboBox* box = which == 0 ? Combo3 : Combo4;
  const int i = box->currentIndex();
  // Entry 0 serves for "无", for no selection (-1) and for a position beyond the colours. With
  // three attributes read, 属性颜色 has four entries and index 3 is the last valid one.
  const QString colour = i >= 1 && i < 属性颜色.size() ? 属性颜色[i] : 属性颜色.value(0);
  QPalette p = Label9[which]->palette();
  p.setColor(QPalette::Window, colourOf(colour));
  Label9[which]->setPalette(p);
}

void frm客户信息::Combo3_Click() { 涂色(0); }
void frm客户信息::Combo4_Click() { 涂色(1); }

// ---------------------------------------------------------------------------
// Saving

QString frm客户信息::面板编号框文本() const { return Option1[0]->isChecked() ? Text20->text() : Text19->text(); }

void frm客户信息::显示保存错误() {
  MsgBox(错误说明(true), vbInformation, 程序名());
}

QString frm客户信息::错误说明(bool numberFirst) {
  // -1 stands for no number until currentExceptionText sets one. It looks at the exception being
  // handled, so this must be called inside a catch block.
  int number = -1;
  const QString text = currentExceptionText(&number);
  // An error without a number of its own (our own refusals, an engine code
  // that is not a number) shows its description alone.
  return errorBoxText(numberFirst ? "%1 %2" : "%2 %1", number, text);
}

// Checks the name, collects the boxes of the chosen customer type and then enters or changes by
// Picture3_Tag. A refused number or name leaves the panel open with what was typed; everything
// thrown on the way is shown by 显示保存错误. The database work comes before the 中台 request, so a failed
// request does not undo the stored customer.
void frm客户信息::Command2_Click() {
  try {
    if (MsgBox("您确定要保存客户信息吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
    const bool company = Option1[0]->isChecked();
    QLineEdit* nameBox = company ? Text1 : Text14;
    QLineEdit* numberBox = company ? Text20 : Text19;
    QLineEdit* codeBox = company ? Text29 : Text30;
    // Only an empty box is no name; one of blanks is cleaned to NULL.
    if (nameBox->text().isEmpty()) {
      MsgBox(company ? "单位名称不能为空,请填写单位名称！" : "客户姓名不能为空,请填写客户姓名！", vbInformation, "提示！");
      return;
    }
    客户资料 r;
    r.单位 = company;
    r.客户编号 = numberBox->text();
    r.客户名称 = nameBox->text();
    QComboBox* attribute = company ? Combo3 : Combo4;
    const int ai = attribute->currentIndex();
    // Three cases: an entry above 0 gives its code, 0 ("无") clears the attribute, and -1 means
    // that the stored code had no entry in the list, so the loaded one is written back unchanged.
    r.客户属性 = ai > 0 ? codeOf(attribute->currentText()) : ai == 0 ? QString() : 加载的属性;
    if (company) {
      r.简称 = Text2->text();
      r.客户名称_Eng = Text3->text();
      r.公司性质 = Combo1->currentText();
      r.行业 = Combo2->currentText();
      r.注册资金 = Text4->text();
      r.企业代码 = Text5->text();
      r.法人代表 = Text6->text();
      r.注册地址 = Text7->text();
      r.主营范围 = Text8->toPlainText();
      r.员工人数 = Text9->text();
      r.联系电话 = Text10->text();
      r.联系人 = Text11->text();
      r.备注 = Text12->toPlainText();
      r.税号 = Text26->text();
      r.账号 = Text27->text();
      r.开票地址及电话 = Text32->text();
    } else {
      r.联系电话 = Text15->text();
      r.身份证号码 = Text16->text();
      r.主营范围 = Text17->toPlainText();
      r.备注 = Text18->toPlainText();
    }

    if (Picture3_Tag == u"Add") {
      r.区域 = 当前管理处();
      const 新增客户结果 saved = 新增客户(数据库连接, r, Check1->isChecked(), 当前姓名, Clock::today());
      if (saved.状态 == 客户保存状态::编号重复) {
        MsgBox("已经存在相同编号的客户信息，请重新输入客户编号！", vbInformation, 程序名());
        return;
      }
      if (saved.状态 == 客户保存状态::编号为空) {
        MsgBox("客户编号不能为空,请填写客户编号！", vbInformation, 程序名());
        numberBox->setFocus();
        return;
      }
      // Both boxes now show what was stored, because the 中台 request below takes number and name
      // from them.
      nameBox->setText(清理客户名称(nameBox->text()));
      numberBox->setText(saved.客户编号);

      QString code;
      const std::optional<客户资料> stored = 读取客户(数据库连接, saved.ID, &code);
      // The customer is appended at the end whatever its number; the order of 读取客户列表 returns when
      // the office is listed again.
      const int row = MSFlexGrid1->Rows();
      MSFlexGrid1->setRows(row + 1);
      if (stored)
        MSFlexGrid1->setRowTexts(row, {QString::number(row), stored->客户编号, stored->客户名称,
                                       stored->单位 ? "单位" : "个人", stored->联系人, stored->联系电话, stored->税号,
                                       stored->账号, QString(), QString(), stored->客户属性,
                                       QString::number(saved.ID)});
      if (row % 2 == 0) MSFlexGrid1->setRowBackColor(row, kGrey, 1);
      加宽列(MSFlexGrid1, row, 1, 8);

      if (!中台推送开关) {
        MsgBox("客户信息保存完成！", vbInformation, kTitle);
        Picture3->hide();
        MSFlexGrid1->setEnabled(true);
        return;
      }
      中台编号获取成功 = false;
      if (获取中台客户编号(numberBox->text(), nameBox->text(), codeBox->text())) {
        MsgBox("客户信息保存完成！\n获取中台客户编号成功！", vbInformation, kTitle);
        Picture3->hide();
        MSFlexGrid1->setEnabled(true);
      } else {
        MsgBox("客户信息保存完成！\n获取中台客户编号失败！\n请点击【重新获取中台客户编号】按钮！", vbInformation, kTitle);
        // The customer is stored by now, so the panel stays open to ask for the number again. The
        // tag tells Command15_Click to take the boxes of the customer type.
        Command15->setEnabled(true);
        Command15_Tag = ("Add");
      }
      return;
    }

    // 编辑客户ID is 0 when the customer was gone on loading; no row has that key, which ends here too.
    if (修改客户(数据库连接, 编辑客户ID, r) == 客户保存状态::未找到) {
      MsgBox("未找到您要修改的客户资料，如果要新增客户信息请点击新增按钮！", vbInformation, "提示！");
      return;
    }
    const int row = 列表行(编辑客户ID);
    const std::optional<客户资料> stored = 读取客户(数据库连接, 编辑客户ID);
    // Number, name and category are not written by a change, so their cells stay. The values come
    // from the row read back, not from the boxes.
    if (row > 0 && stored) {
      MSFlexGrid1->setTextMatrix(row, 4, stored->联系人);
      MSFlexGrid1->setTextMatrix(row, 5, stored->联系电话);
      MSFlexGrid1->setTextMatrix(row, 10, stored->客户属性);
      MSFlexGrid1->setTextMatrix(row, 6, stored->税号);
      MSFlexGrid1->setTextMatrix(row, 7, stored->账号);
    }
    Picture3->hide();
    MSFlexGrid1->setEnabled(true);
  } catch (...) {
    显示保存错误();
  }
}

// Returns whether the number was obtained and keeps the same answer in 中台编号获取成功. A message appears
// here for a missing address and for an absent reply not reported yet; the caller gives its own
// success or failure message.
bool frm客户信息::获取中台客户编号(const QString& 客户编号, const QString& 客户名称, const QString& 中台编号) {
  const 中台编号请求结果 r = 获取中台编号(数据库连接, 当前管理处(), 客户编号, 客户名称, 中台编号, 中台请求超时秒);
  if (r.结果 == 中台编号结果::未配置地址) MsgBox("没有配置中台客户获取接口地址！", vbInformation, kTitle);
  else if (r.无回复 && !r.错误已提示) MsgBox(r.错误);
  中台编号获取成功 = r.成功();
  return 中台编号获取成功;
}

void frm客户信息::Command15_Click() {
  中台编号获取成功 = false;
  // Command15_Tag was set by the save that failed to get a number: "Add" reads the boxes of the
  // entry, "更名" those of the rename frame, and any other value does nothing.
  const QString tag = Command15_Tag;
  bool ok = false;
  if (tag == u"Add") {
    const bool company = Option1[0]->isChecked();
    ok = company ? 获取中台客户编号(Text20->text(), Text1->text(), Text29->text())
                 : 获取中台客户编号(Text19->text(), Text14->text(), Text30->text());
  } else if (tag == u"更名") {
    ok = 获取中台客户编号(Text21->text(), Text23->text(), Text31->text());
  } else {
    return;
  }
  if (!ok) {
    MsgBox("重新获取中台客户编号失败！\n请点击【重新获取中台客户编号】按钮！", vbInformation, kTitle);
    Command15->setEnabled(true);
    return;
  }
  MsgBox("重新获取中台客户编号成功！", vbInformation, kTitle);
  if (tag == u"Add") {
    Picture3->hide();
    MSFlexGrid1->setEnabled(true);
  } else {
    Frame2->hide();
    Command14_Click();
  }
}

// ---------------------------------------------------------------------------
// Renaming

void frm客户信息::Command5_Click() {
  // Command12 (关闭) is not in this list, so the panel can still be closed; Command9_Click and
  // Command12_Click enable the buttons again.
  for (QPushButton* b : {Command1, Command2, Command3, Command5, Command6, Command14}) b->setEnabled(false);
  for (QLineEdit* e : {Text21, Text22, Text23, Text24, Text25}) e->clear();
  MSFlexGrid2->setRows(1);
  已有更名记录 = false;
  if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return;
  const int row = MSFlexGrid1->Row();
  const int last = MSFlexGrid1->Cols() - 1;
  Text21->setText(MSFlexGrid1->TextMatrix(row, 1));
  // With twelve columns last is 11, the key, and last - 2 is 9, companyCode.
  Text31->setText(MSFlexGrid1->TextMatrix(row, last - 2));
  更名客户ID = MSFlexGrid1->TextMatrix(row, last).toLongLong();
  // The grid is locked because the chosen row must stay put: Command7_Click ends in
  // Command14_Click, which loads whatever row is current.
  MSFlexGrid1->setEnabled(false);

  const std::optional<客户更名记录> latest = 读取最近更名(数据库连接, 更名客户ID);
  // Without history the present name is the old name and 保存 is offered. With history the last
  // rename is shown and 再次更名 must be pressed before another can be saved.
  if (!latest) {
    Text22->setText(MSFlexGrid1->TextMatrix(row, 2));
    Command7->show();
    Command10->hide();
  } else {
    Text22->setText(latest->原客户名称);
    Text23->setText(latest->新客户名称);
    Text24->setText(latest->新英文名称);
    Text25->setText(latest->变更日期.isValid() ? latest->变更日期.toString("yyyy-MM-dd") : QString());
    const int i = Combo7->findText(latest->新客户类别, Qt::MatchExactly);
    if (i >= 0) Combo7->setCurrentIndex(i);
    已有更名记录 = true;
    Command10->show();
    Command7->hide();
  }

  for (const 客户合同& c : 读取客户合同(数据库连接, Text21->text())) {
    const int r = MSFlexGrid2->Rows();
    MSFlexGrid2->setRows(r + 1);
    MSFlexGrid2->setRowTexts(r, {QString::number(r), QString(), c.合同编号, c.合同名称, c.对方单位,
                                 QString::number(c.ID)});
    // The tick has no other record than this picture; MSFlexGrid2_Click and Command8_Click read
    // the state back from it.
    MSFlexGrid2->setCellPicture(r, 1, 勾选.图(false));
    MSFlexGrid2->setCellPictureAlignment(r, 1, FlexGrid::flexAlignCenterCenter);
    加宽列(MSFlexGrid2, r, 1, MSFlexGrid2->Cols() - 2);
  }
  // A width of 1 twip keeps the key column out of sight.
  MSFlexGrid2->setColWidth(MSFlexGrid2->Cols() - 1, 1);
  Frame2->move(Frame1->pos());
  Frame2->show();
  Frame2->raise();
}

void frm客户信息::MSFlexGrid2_Click() {
  const int r = MSFlexGrid2->Row();
  if (MSFlexGrid2->Rows() <= 1 || r < 1 || MSFlexGrid2->Col() != 1) return;
  // Pictures are told apart by cacheKey, which copies of one pixmap share: a key other than that
  // of the empty box means ticked.
  const bool ticked = MSFlexGrid2->CellPicture(r, 1).cacheKey() != 勾选.图(false).cacheKey();
  MSFlexGrid2->setCellPicture(r, 1, 勾选.图(!ticked));
  MSFlexGrid2->setCellPictureAlignment(r, 1, FlexGrid::flexAlignCenterCenter);
}

void frm客户信息::Command13_Click() {
  if (MonthView1->isVisible()) {
    MonthView1->hide();
    return;
  }
  // Button position in the panel's coordinates, since the calendar is the panel's child. right()
  // is the last pixel inside: a button at 300 with width 28 has right() 327, so a calendar 260
  // wide starts at 68 and both share their right edge.
  const QRect b(Command13->mapTo(Picture3, QPoint(0, 0)), Command13->size());
  MonthView1->move(b.right() + 1 - MonthView1->width(), b.bottom() + 1 + 90 / kTwips);
  // The calendar keeps the day it was left on (the day the window was
  // loaded, until another is picked).
  MonthView1->show();
  MonthView1->raise();
}

void frm客户信息::MonthView1_DateClick(const QDate& d) {
  Text25->setText(d.toString("yyyy-MM-dd"));
  MonthView1->hide();
  Text25->setFocus();
}

void frm客户信息::Command10_Click() {
  // The last new name becomes the old name of the next rename; new name, English name and date are
  // emptied for it.
  Text22->setText(Text23->text());
  Text23->clear();
  Text24->clear();
  Text25->clear();
  Command10->hide();
  Command7->show();
  Text23->setFocus();
}

// Checks that customer, name, date and category are filled, writes the rename and then, if 中台推送开关
// is on, asks for the 中台 number under the new name. An unreadable date is found by 保存客户更名, whose
// exception is shown here and leaves the frame open.
void frm客户信息::Command7_Click() {
  if (更名客户ID == 0) {
    MsgBox("尚未选择客户！", vbInformation, "提醒");
    return;
  }
  if (去首尾空格(Text23->text()).isEmpty()) {
    MsgBox("请输入新客户名称！", vbInformation, "提醒");
    Text23->setFocus();
    return;
  }
  if (去首尾空格(Text25->text()).isEmpty()) {
    MsgBox("请输入变更日期，注意变更日期不能小于上次变更的日期！", vbInformation, "提醒");
    Text25->setFocus();
    return;
  }
  // The category is stored as it stands in the box, blanks and all.
  if (Combo7->currentText().isEmpty()) {
    MsgBox("请选择客户类别！", vbInformation, "提醒");
    return;
  }
  // The name goes back into its box trimmed and without its CR LF pairs
  // before the write, whether the write lands or not; the write trims it
  // once more.
  Text23->setText(去首尾空格(Text23->text()).remove(QStringLiteral("\r\n")));
  const QString name = 清理新客户名称(Text23->text());
  try {
    保存客户更名(数据库连接, 更名客户ID, Text25->text(), Text22->text(), name, Text24->text(), Combo7->currentText());
  } catch (...) {
    MsgBox(错误说明(false), vbInformation, 程序名());
    return;
  }
  const int row = 列表行(更名客户ID);
  if (row > 0) MSFlexGrid1->setTextMatrix(row, 2, name);
  // From here on Command8_Click may carry the name into contracts.
  已有更名记录 = true;

  if (!中台推送开关) {
    MsgBox("客户更名保存完成！", vbInformation, kTitle);
  } else if (获取中台客户编号(Text21->text(), Text23->text(), Text31->text())) {
    MsgBox("客户更名保存完成！\n获取中台客户编号成功！", vbInformation, kTitle);
  } else {
    MsgBox("客户更名保存完成！\n获取中台客户编号失败！\n请点击【重新获取中台客户编号】按钮！", vbInformation, kTitle);
    // The rename itself is stored. Returning here keeps Frame2 and its boxes, from which
    // Command15_Click repeats the request.
    Command15_Tag = ("更名");
    Command15->setEnabled(true);
    return;
  }
  Frame2->hide();
  Command14_Click();
}

void frm客户信息::Command8_Click() {
  if (去首尾空格(Text23->text()).isEmpty()) {
    MsgBox("尚未设置新的客户名称，无法修改合同信息！", vbInformation, "提醒");
    return;
  }
  // Needs a rename on record, either found by Command5_Click or saved by Command7_Click.
  if (!已有更名记录) {
    MsgBox("客户信息变更不成功或尚未进行变更处理！", vbInformation, "提示");
    return;
  }
  if (MSFlexGrid2->Rows() <= 1) return;
  QList<qint64> ids;
  const int idCol = MSFlexGrid2->Cols() - 1;
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
    if (勾选.是勾选图(MSFlexGrid2->CellPicture(r, 1)))
      ids << MSFlexGrid2->TextMatrix(r, idCol).toLongLong();
  if (ids.isEmpty()) {
    MsgBox("未选择要更改承租方(客户名称)的对应合同！", vbInformation, "提醒");
    return;
  }
  修改合同承租方(数据库连接, ids, Text23->text());
  MsgBox("合同信息中的承租方名称变更成功！");
}

void frm客户信息::Command11_Click() {
  // Registrations are found by the customer's number, so an empty one has nothing to match.
  if (去首尾空格(Text21->text()).isEmpty()) {
    MsgBox("无法进行车位登记客户信息的修改！");
    return;
  }
  if (去首尾空格(Text23->text()).isEmpty()) {
    MsgBox("尚未设置新的客户名称，无法修改车位登记客户名称！", vbInformation, "提醒");
    return;
  }
  if (MsgBox("确定要进行车位登记客户名称的修改吗？", vbYesNo, "变更提醒") != vbYes) return;
  修改停车登记客户(数据库连接, Text21->text(), Text23->text());
  MsgBox("车位登记客户名称修改完成！");
}

void frm客户信息::Command9_Click() {
  // Command5_Click left the frame behind in place, so hiding Frame2 brings the customer's own
  // frame back.
  Frame2->hide();
  for (QPushButton* b : {Command1, Command2, Command3, Command5, Command6, Command12, Command14}) b->setEnabled(true);
  MSFlexGrid1->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Window events

void frm客户信息::居中面板() {
  const QSize inner = body()->size();
  // The list: the inner width less its left less 45 twips, the inner height
  // less the bottom bar and its top; a size that cannot be had is skipped.
  const int listWidth = inner.width() - MSFlexGrid1->x() - 45 / kTwips;
  const int listHeight = inner.height() - Picture1->height() - MSFlexGrid1->y();
  if (listWidth > 0 && listHeight > 0) MSFlexGrid1->resize(listWidth, listHeight);
  // Kept at 0 or more, so in a window smaller than the panel its title strip and upper left corner
  // stay reachable.
  Picture3->move(std::max(0, (inner.width() - Picture3->width()) / 2),
                 std::max(0, (inner.height() - Picture3->height()) / 2));
}

void frm客户信息::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  居中面板();
}

void frm客户信息::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // A list window maximises itself whenever it becomes the active window.
  激活时最大化(this);
}

bool frm客户信息::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize && o == body()) 居中面板();
  if (e->type() == QEvent::MouseButtonPress) {
    if (o == Text13) runGuarded("Text13", [this] { Text13_Click(); });
    if (o == Text28) runGuarded("Text28", [this] { Text28_Click(); });
  }
  const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                     e->type() == QEvent::MouseButtonRelease;
  if (mouse && (o == Picture3 || o == titleStrip)) {
    auto* m = static_cast<QMouseEvent*>(e);
    // A press on the title strip arrives in the strip's coordinates; both cases are turned into
    // panel coordinates so that one drag rule serves.
    const QPoint inPanel = o == Picture3 ? m->position().toPoint()
                                         : titleStrip->mapTo(Picture3, m->position().toPoint());
    if (e->type() == QEvent::MouseButtonPress) {
      拖动中 = true;
      按下X = inPanel.x() * kTwips;
      按下Y = inPanel.y() * kTwips;
      return true;
    }
    if (e->type() == QEvent::MouseMove && 拖动中) {
      // The panel moves by the distance from the pressed point: pressed at x 100 and now at 110
      // moves it 10 pixels, after which the pointer is at 100 in the panel again. The pressed
      // point therefore stays unchanged during a drag.
      Picture3->move(Picture3->pos() + QPoint((inPanel.x() * kTwips - 按下X) / kTwips,
                                              (inPanel.y() * kTwips - 按下Y) / kTwips));
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      拖动中 = false;
      return true;
    }
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Acts as Tab for single-line boxes in the panel. Multi-line boxes are no QLineEdit, so Enter
    // starts a new line there.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(o) &&
        Picture3->isAncestorOf(static_cast<QWidget*>(o))) {
      focusNextChild();
      return true;
    }
  }
  return ChildWindow::eventFilter(o, e);
}
