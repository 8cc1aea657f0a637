// frm大业主收款处理: layout, start-up, the office list and its locator, the
// charge-item tree, the list conditions and the payer's open rows (step 1),
// and the receipt line with its cell editor (step 2).
#include "collection/large_owner_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "collection/receipt_lines.h"
#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/office_locator.h"
#include "common/payment_methods.h"
#include "common/session.h"
#include "property/house_natures.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {

// Places a drop-down of the condition panel under its box, as wide as the
// box and its button (wider when it needs to be), down to the panel's foot.
void 下拉于(QWidget* popup, QWidget* box, QWidget* button) {
  QWidget* panel = popup->parentWidget();
  const QPoint at = box->mapTo(panel, QPoint(0, box->height() + 1));
  const int right = button->mapTo(panel, QPoint(button->width(), 0)).x();
  const QSize hint = popup->sizeHint();
  const int w = std::max(right - at.x(), hint.width());
  const int h = std::max(panel->height() - at.y() - 4, std::min(hint.height(), 200));
  popup->setGeometry(std::min(at.x(), std::max(0, panel->width() - w)), at.y(), w, h);
}


const QString kTitle = QStringLiteral("系统提示");
const QColor k到期底色(249, 243, 214);

QString 首段(const QString& text) { return text.section(' ', 0, 0, QString::SectionSkipEmpty); }

QFrame* 浮动面板(QWidget* parent, const QString& name, int wTwips, int hTwips) {
  auto* f = named<QFrame>(parent, name);
  f->setFrameShape(QFrame::Box);
  f->setAutoFillBackground(true);
  f->resize(wTwips / 15, hTwips / 15);
  f->hide();
  return f;
}

}  // namespace

frm大业主收款处理::frm大业主收款处理() : ChildWindow("frm大业主收款处理") {
  setCaption("大业主收款处理");
  显示工作簿 = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
  buildLayout();
  buildStep1();
  buildStep2();
  buildOptions();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});

  onComboClick(Combo3, this, [this] { Combo3_Click(); });
  on(Command27, &QPushButton::clicked, this, [this](bool) { Command27_Click(); });
  on(Command18, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command17, &QPushButton::clicked, this, [this](bool) { Command17_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { Picture3->hide(); });
  on(Image3, &QPushButton::clicked, this, [this](bool) { Picture3->hide(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Picture4->hide(); });
  on(Image4, &QPushButton::clicked, this, [this](bool) { Picture4->hide(); });
  // A pressed look: a single-line border while the mouse is down.
  on(Image4, &QPushButton::pressed, this, [this] { Image4->setFlat(false); });
  on(Image4, &QPushButton::released, this, [this] { Image4->setFlat(true); });
  on(Command5, &QPushButton::clicked, this, [this](bool) {
    下拉于(List1, Text2[1], Command5);
    List1->setVisible(!List1->isVisible());
    List1->raise();
  });
  // A click on an entry, the one already current too, and a move by the
  // arrow keys take the entry.
  onListClick(List1, this, [this] {
    const QListWidgetItem* i = List1->currentItem();
    if (!i) return;
    Text2[1]->setText(i->text());
    List1->hide();
  });
  on(Command4, &QPushButton::clicked, this, [this](bool) {
    下拉于(MonthView1, Text2[2], Command4);
    MonthView1->setVisible(!MonthView1->isVisible());
    MonthView1->raise();
  });
  on(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) {
    Text2[2]->setText(d.toString("yyyyMM"));
    MonthView1->hide();
  });
  on(Command6, &QPushButton::clicked, this, [this](bool) {
    下拉于(TreeView3, Text2[3], Command6);
    TreeView3->setVisible(!TreeView3->isVisible());
    TreeView3->raise();
    if (Text2[3]->text().isEmpty()) return;
    for (QTreeWidgetItemIterator it(TreeView3); *it; ++it) {
      if ((*it)->text(0) != Text2[3]->text()) continue;
      TreeView3->setCurrentItem(*it);
      TreeView3->scrollToItem(*it);
      break;
    }
  });
  onNodeClick(TreeView3, this, [this](QTreeWidgetItem* n) { TreeView3_NodeClick(n); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  MSFlexGrid1->setSpaceTicks(1);
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  Text13->installEventFilter(this);
  Text4->installEventFilter(this);
  Text10->installEventFilter(this);
  Text1[1]->installEventFilter(this);
  for (QLabel* l : Label2) l->installEventFilter(this);
}

void frm大业主收款处理::buildLayout() {
  auto* root = new QVBoxLayout(body());
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  auto* top = withName(new QFrame, "Picture1(1)");
  top->setFixedHeight(495 / 15);
  auto* th = new QHBoxLayout(top);
  th->setContentsMargins(6, 2, 6, 2);
  th->addWidget(withName(new QLabel("项目关键字"), "Label6(0)"));
  Text13 = withName(new QLineEdit, "Text13");
  Text13->setMaximumWidth(160);
  Command27 = withName(new QPushButton("定位"), "Command27");
  Combo3 = withName(new QComboBox, "Combo3");
  Combo3->setMinimumWidth(240);
  Command18 = withName(new QPushButton("退出"), "Command18");
  th->addWidget(Text13);
  th->addWidget(Command27);
  th->addWidget(Combo3);
  th->addStretch(1);
  th->addWidget(Command18);
  勾选.建立(top);
  root->addWidget(top);

  auto* middle = new QHBoxLayout;
  // The list area ends 45 twips short of the window's right edge.
  middle->setContentsMargins(0, 0, 45 / 15, 0);
  middle->setSpacing(0);
  Picture1_0 = withName(new QFrame, "Picture1(0)");
  Picture1_0->setFixedWidth(3105 / 15);
  auto* lv = new QVBoxLayout(Picture1_0);
  Command2 = withName(new QPushButton("第一步   应收清单"), "Command2");
  Command17 = withName(new QPushButton("第二步    票据信息"), "Command17");
  for (QPushButton* b : {Command2, Command17}) {
    b->setFixedSize(1980 / 15, 345 / 15);
    b->setEnabled(false);
    lv->addWidget(b, 0, Qt::AlignHCenter);
  }
  lv->addStretch(1);
  middle->addWidget(Picture1_0);

  Picture2 = withName(new QWidget, "Picture2");
  auto* pv = new QVBoxLayout(Picture2);
  pv->setContentsMargins(3, 3, 3, 3);
  auto* heading = new QHBoxLayout;
  for (int i : {0, 1, 2, 9, 10}) Label1[size_t(i)] = withName(new QLabel, QString("Label1(%1)").arg(i));
  Label1[0]->setText("应收列表");
  Label1[1]->setText("勾选合计金额：");
  Label1[2]->setText("0.00");
  Label1[10]->setText("合计金额：");
  Label1[9]->setText("0.00");
  for (QLabel* total : {Label1[2], Label1[9]}) total->setMinimumWidth(110);
  Label2[0] = withName(new QLabel("<u>导出勾选清单</u>"), "Label2(0)");
  Label2[1] = withName(new QLabel("<u>导出清单</u>"), "Label2(1)");
  for (QLabel* l : Label2) l->setCursor(Qt::PointingHandCursor);
  heading->addWidget(Label1[0]);
  heading->addSpacing(12);
  heading->addWidget(Label2[0]);
  heading->addWidget(Label2[1]);
  heading->addStretch(1);
  heading->addWidget(Label1[1]);
  heading->addWidget(Label1[2]);
  heading->addSpacing(24);
  heading->addWidget(Label1[10]);
  heading->addWidget(Label1[9]);
  pv->addLayout(heading);
  MSFlexGrid1 = new FlexGrid(Picture2);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  pv->addWidget(MSFlexGrid1, 1);
  middle->addWidget(Picture2, 1);
  root->addLayout(middle, 1);
  auto* bottom = withName(new QFrame, "Picture1(2)");
  bottom->setFixedHeight(2);
  root->addWidget(bottom);
}

void frm大业主收款处理::buildStep1() {
  Picture3 = 浮动面板(body(), "Picture3", 6195, 5745);
  auto* g = new QGridLayout(Picture3);
  Label1[5] = withName(new QLabel("<b>应收列表条件</b>"), "Label1(5)");
  g->addWidget(Label1[5], 0, 0, 1, 2);
  Image3 = withName(new QPushButton("×"), "Image3");
  Image3->setFlat(true);
  g->addWidget(Image3, 0, 2, Qt::AlignRight);
  Option3[0] = withName(new QRadioButton("租赁户（单位）"), "Option3(0)");
  Option3[1] = withName(new QRadioButton("业主（房东）"), "Option3(1)");
  g->addWidget(Option3[0], 1, 0, 1, 2);
  g->addWidget(Option3[1], 1, 2);
  const char* checks[4] = {"业户名称", "房屋性质", "截止日期", "全部已到期的应收账"};
  for (int i = 0; i < 4; ++i) Check1[size_t(i)] = withName(new QCheckBox(checks[i]), QString("Check1(%1)").arg(i));
  for (int i = 0; i < 4; ++i) Text2[size_t(i)] = withName(new QLineEdit, QString("Text2(%1)").arg(i));
  for (int i = 1; i < 4; ++i) Text2[size_t(i)]->setReadOnly(true);
  Command5 = withName(new QPushButton("▼"), "Command5");
  Command6 = withName(new QPushButton("▼"), "Command6");
  Command4 = withName(new QPushButton("▼"), "Command4");
  g->addWidget(Check1[0], 2, 0);
  g->addWidget(Text2[0], 2, 1, 1, 2);
  g->addWidget(Check1[1], 3, 0);
  g->addWidget(Text2[1], 3, 1);
  g->addWidget(Command5, 3, 2);
  Label1[7] = withName(new QLabel("收费项目"), "Label1(7)");
  Label1[8] = withName(new QLabel("(必选)"), "Label1(8)");
  auto* itemLabel = new QHBoxLayout;
  itemLabel->addWidget(Label1[7]);
  itemLabel->addWidget(Label1[8]);
  g->addLayout(itemLabel, 4, 0);
  g->addWidget(Text2[3], 4, 1);
  g->addWidget(Command6, 4, 2);
  g->addWidget(Check1[2], 5, 0);
  g->addWidget(Text2[2], 5, 1);
  g->addWidget(Command4, 5, 2);
  g->addWidget(Check1[3], 6, 0, 1, 3);
  Command12 = withName(new QPushButton("确定"), "Command12");
  Command14 = withName(new QPushButton("退出"), "Command14");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command12);
  buttons->addWidget(Command14);
  g->addLayout(buttons, 7, 0, 1, 3);
  g->setRowStretch(8, 1);
  // The drop-downs float over the panel, just below their boxes.
  List1 = named<QListWidget>(Picture3, "List1");
  TreeView3 = named<QTreeWidget>(Picture3, "TreeView3");
  TreeView3->setHeaderHidden(true);
  MonthView1 = named<QCalendarWidget>(Picture3, "MonthView1");
  for (QWidget* w : std::initializer_list<QWidget*>{List1, TreeView3, MonthView1}) w->hide();
}

void frm大业主收款处理::buildStep2() {
  Picture4 = 浮动面板(body(), "Picture4", 10725, 7605);
  auto* g = new QGridLayout(Picture4);
  Image4 = withName(new QPushButton("×"), "Image4");
  Image4->setFlat(true);
  g->addWidget(Image4, 0, 4, Qt::AlignRight | Qt::AlignTop);
  int row = 0;
  Combo1 = withName(new QComboBox, "Combo1");
  DTPicker1 = withName(new QDateEdit, "DTPicker1");
  DTPicker2 = withName(new QDateEdit, "DTPicker2");
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setDisplayFormat("yyyy-MM-dd");
    d->setCalendarPopup(true);
  }
  g->addWidget(new QLabel("收款方式"), row, 0);
  g->addWidget(Combo1, row, 1);
  g->addWidget(new QLabel("收款日期"), row, 2);
  g->addWidget(DTPicker1, row, 3);
  ++row;
  Combo2 = withName(new QComboBox, "Combo2");
  Combo2->addItems({"税控发票", "非税控发票", "收据", "不记录票据信息"});
  Check6 = withName(new QCheckBox("无需打印票据"), "Check6");
  Label1[4] = withName(new QLabel("票据类型"), "Label1(24)");
  g->addWidget(Label1[4], row, 0);
  g->addWidget(Combo2, row, 1);
  g->addWidget(Check6, row, 2, 1, 2);
  ++row;
  Combo5 = withName(new QComboBox, "Combo5");
  Combo8 = withName(new QComboBox, "Combo8");
  Label1[3] = withName(new QLabel("票据簿"), "Label1(18)");
  Label1[6] = withName(new QLabel("票据"), "Label1(19)");
  g->addWidget(Label1[3], row, 0);
  g->addWidget(Combo5, row, 1);
  g->addWidget(Label1[6], row, 2);
  g->addWidget(Combo8, row, 3);
  ++row;
  Text10 = withName(new QLineEdit, "Text10");
  g->addWidget(withName(new QLabel("定位票据"), "Label3"), row, 0);
  g->addWidget(Text10, row, 1);
  ++row;
  const char* buyer[5] = {"付款人", "税   号", "地   址", "账   号", "备注"};
  // As long as the receipt's columns take them.
  const int lengths[5] = {200, 50, 200, 200, 500};
  for (int i = 0; i < 5; ++i) {
    Text5[size_t(i)] = withName(new QLineEdit, QString("Text5(%1)").arg(i));
    Text5[size_t(i)]->setMaxLength(lengths[i]);
    g->addWidget(new QLabel(buyer[i]), row, 0);
    g->addWidget(Text5[size_t(i)], row, 1, 1, 3);
    ++row;
  }
  g->addWidget(new QLabel("票据详细信息"), row++, 0, 1, 4);
  MSFlexGrid2 = new FlexGrid(Picture4);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  // the heading, the one line and a horizontal scroll bar
  MSFlexGrid2->setMinimumHeight(4 * MSFlexGrid2->fontMetrics().height() + 24);
  g->addWidget(MSFlexGrid2, row++, 0, 1, 4);
  Text4 = named<QLineEdit>(MSFlexGrid2, "Text4");
  Text4->setStyleSheet("QLineEdit { background: rgb(192, 192, 255); }");
  Text4->hide();
  const char* totals[3] = {"价税合计", "收入合计", "税额合计"};
  auto* th = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    Text1[size_t(i)] = withName(new QLineEdit, QString("Text1(%1)").arg(i));
    Text1[size_t(i)]->setAlignment(Qt::AlignRight);
  }
  Text1[0]->hide();
  for (int i = 1; i <= 3; ++i) {
    th->addWidget(new QLabel(totals[i - 1]));
    th->addWidget(Text1[size_t(i)]);
  }
  g->addLayout(th, row++, 0, 1, 4);
  Combo7 = withName(new QComboBox, "Combo7");
  Combo6 = withName(new QComboBox, "Combo6");
  g->addWidget(new QLabel("收款人"), row, 0);
  g->addWidget(Combo7, row, 1);
  g->addWidget(new QLabel("开票人"), row, 2);
  g->addWidget(Combo6, row, 3);
  ++row;
  g->addWidget(new QLabel("开票日期"), row, 0);
  g->addWidget(DTPicker2, row, 1);
  ++row;
  Label8 = withName(new QLabel, "Label8");
  Label8->setStyleSheet("QLabel { color: rgb(192, 0, 0); }");
  Label8->setWordWrap(true);
  Label8->hide();
  Command9 = withName(new QPushButton("重新入账"), "Command9");
  Command9->hide();
  auto* bh = new QHBoxLayout;
  bh->addWidget(Label8, 1);
  bh->addWidget(Command9);
  Command1 = withName(new QPushButton("收款确定"), "Command1");
  Command3 = withName(new QPushButton("退出"), "Command3");
  bh->addWidget(Command1);
  bh->addWidget(Command3);
  g->addLayout(bh, row, 0, 1, 4);
}

void frm大业主收款处理::buildOptions() {
  Picture5 = 浮动面板(body(), "Picture5", 4695, 3015);
  auto* v = new QVBoxLayout(Picture5);
  auto* title = new QHBoxLayout;
  title->addWidget(withName(new QLabel("<b>票据金额与清单金额不符处理选项</b>"), "Label7(0)"), 1);
  Image5 = withName(new QPushButton("×"), "Image5");
  Image5->setFlat(true);
  title->addWidget(Image5);
  v->addLayout(title);
  const char* options[3] = {"票据金额按清单金额", "所勾选应收按票据金额进行修正",
                            "自动进行应收与票据金额进行匹配（局部调整）"};
  auto* group1 = new QWidget;
  auto* g1 = new QVBoxLayout(group1);
  g1->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    Option1[size_t(i)] = withName(new QRadioButton(options[i]), QString("Option1(%1)").arg(i));
    g1->addWidget(Option1[size_t(i)]);
  }
  auto* picture6 = withName(new QFrame, "Picture6");
  auto* g2 = new QHBoxLayout(picture6);
  g2->setContentsMargins(24, 0, 0, 0);
  Option2[0] = withName(new QRadioButton("平均处理"), "Option2(0)");
  Option2[1] = withName(new QRadioButton("局部调整"), "Option2(1)");
  for (QRadioButton* o : Option2) {
    o->setEnabled(false);
    g2->addWidget(o);
  }
  g1->insertWidget(2, picture6);
  // Each row of options is a group of its own: Option2 lies inside the
  // widget of Option1, and the radio buttons' own exclusivity would take
  // them all as one row.
  auto* row1 = new QButtonGroup(Picture5);
  for (QRadioButton* o : Option1) row1->addButton(o);
  auto* row2 = new QButtonGroup(Picture5);
  for (QRadioButton* o : Option2) row2->addButton(o);
  v->addWidget(group1);
  auto* bh = new QHBoxLayout;
  Command7 = withName(new QPushButton("确定"), "Command7");
  Command8 = withName(new QPushButton("取消"), "Command8");
  bh->addStretch(1);
  bh->addWidget(Command7);
  bh->addWidget(Command8);
  v->addLayout(bh);
  // A choice of an option, by the cashier or by the window, and a click on
  // the option already chosen: the sub-options are disabled, and under
  // Option1(1) unchosen and enabled again.
  auto option1Click = [this](int i) {
    for (QRadioButton* o : Option2) o->setEnabled(false);
    if (i != 1) return;
    全不选(Option2[0]);
    for (QRadioButton* o : Option2) o->setEnabled(true);
  };
  for (int i = 0; i < 3; ++i) {
    on(Option1[size_t(i)], &QRadioButton::toggled, this, [option1Click, i](bool on) {
      if (on) option1Click(i);
    });
    on(Option1[size_t(i)], &QRadioButton::clicked, this, [option1Click, i](bool) { option1Click(i); });
  }
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Image5, &QPushButton::clicked, this, [this](bool) { Image5_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { 重新入账(); });
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  on(Check6, &QCheckBox::toggled, this, [this](bool) { Check6_Click(); });
  onComboClick(Combo5, this, [this] { 未用票号列表刷新(); });
}

void frm大业主收款处理::全不选(QRadioButton* 任一) {
  QButtonGroup* row = 任一->group();
  row->setExclusive(false);
  for (QAbstractButton* b : row->buttons()) b->setChecked(false);
  row->setExclusive(true);
}

void frm大业主收款处理::面板布局() {
  // A panel is never smaller than its contents need (the receipt line keeps
  // its row visible whatever the font).
  for (QFrame* p : {Picture3, Picture4, Picture5}) p->resize(p->size().expandedTo(p->minimumSizeHint()));
  const QRect area(Picture2->mapTo(body(), QPoint(0, 0)), Picture2->size());
  const int left = area.left() + int((area.width() - Picture4->width()) / 2.5);
  const int top = area.top() + (area.height() - Picture4->height()) / 3;
  Picture4->move(std::max(0, left), std::max(0, top));
  Picture3->move(Picture4->pos());
  Picture5->move(Picture4->x() + (Picture4->width() - Picture5->width()) / 2,
                 Picture4->y() + (Picture4->height() - Picture5->height()) / 2);
}

void frm大业主收款处理::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  面板布局();
}

bool frm大业主收款处理::eventFilter(QObject* o, QEvent* e) {
  if (o == Text13 && e->type() == QEvent::MouseButtonPress) {
    Text13->clear();
    Command27->setText("定位");
  } else if ((o == Label2[0] || o == Label2[1]) && e->type() == QEvent::MouseButtonRelease) {
    Label2_Click(o == Label2[0] ? 0 : 1);
    return true;
  } else if (o == Text1[1] && e->type() == QEvent::FocusOut) {
    runGuarded("Text1(1)", [this] { Text1_LostFocus(1); });
  } else if ((o == Text4 || o == Text10) && e->type() == QEvent::FocusIn) {
    QTimer::singleShot(0, static_cast<QLineEdit*>(o), &QLineEdit::selectAll);
  } else if ((o == Text4 || o == Text10) && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (o == Text4) Text4_Enter();
      else Text10_Enter();
      return true;
    }
  }
  return ChildWindow::eventFilter(o, e);
}

void frm大业主收款处理::Form_Load() {
  激活时最大化(this);
  WaitCursor busy;
  DTPicker1->setDate(Clock::today());
  DTPicker2->setDate(Clock::today());
  Text13->clear();
  MSFlexGrid2->setCols(16);
  MSFlexGrid2->setFormatString("项  目|摘  要|单位|数量|单价|金额|税率|税额||对应科目||||||");
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setColWidth(8, 30);
  for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  for (int c = 12; c <= 15; ++c) MSFlexGrid2->setColWidth(c, 0);
  MSFlexGrid2->setCellBackColor(0, 8, QColor(255, 0, 0));
  MSFlexGrid1->setFormatString("<序  |<收|<地址" + QString(59, ' ') + "|<姓名（名称）" + QString(10, ' ') +
                               "|<收费项目" + QString(15, ' ') + "|<应收年月   |>应收金额       |<对应科目" +
                               QString(26, ' ') + "|||||");
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setFixedCols(2);
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  for (int c = 9; c <= 12; ++c) MSFlexGrid1->setColWidth(c, 0);
  清空录入框();
  管理处列表刷新();
  办理部门编号 = 当前部门编号;
  收款方式列表刷新();
  刷新房屋性质();
  面板布局();
}

void frm大业主收款处理::管理处列表刷新() {
  QSignalBlocker block(Combo3);
  Combo3->clear();
  for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
    Combo3->addItem(o.列表文本());
  Combo3->setCurrentIndex(-1);
}

QString frm大业主收款处理::选定管理处() const { return 首段(Combo3->currentText()); }

void frm大业主收款处理::Combo3_Click() {
  if (Combo3->currentIndex() < 0) {
    办理部门编号.clear();
    return;
  }
  办理部门编号 = 管理处部门代号(数据库连接, 选定管理处());
  if (办理部门编号.isEmpty()) {
    MsgBox("管理处对应的部门没有设置，请检查！", vbInformation, kTitle);
    return;
  }
  票据类型列表刷新();
  开票人员列表刷新();
  WaitCursor busy;
  收费项目设置刷新();
  清空录入框();
  Command2->setEnabled(true);
  Command17->setEnabled(true);
}

void frm大业主收款处理::Command27_Click() {
  const int i = 定位下一个管理处(Combo3, Command27, Text13, kTitle);
  if (i < 0) return;
  if (i == Combo3->currentIndex()) Combo3_Click();
  else Combo3->setCurrentIndex(i);
}

void frm大业主收款处理::收费项目设置刷新() {
  收费项目税控数组.clear();
  TreeView3->clear();
  if (Combo3->currentIndex() < 0) return;
  // Every item in use, deposits included; the categories start collapsed.
  收费项目税控数组 = 收费项目税控列表(数据库连接, 选定管理处(), true);
  QTreeWidgetItem* category = nullptr;
  QString running;
  for (size_t i = 0; i < 收费项目税控数组.size(); ++i) {
    const 收费项目税控信息& item = 收费项目税控数组[i];
    if (!category || item.收费类别 != running) {
      running = item.收费类别;
      category = new QTreeWidgetItem(TreeView3, {running});
      category->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
      category->setData(0, Qt::UserRole, "L" + running);
    }
    auto* node = new QTreeWidgetItem(category, {item.DH + " " + item.XM});
    node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    node->setData(0, Qt::UserRole, "X" + item.DH);
    node->setData(0, Qt::UserRole + 1, int(i));
  }
}

void frm大业主收款处理::TreeView3_NodeClick(QTreeWidgetItem* node) {
  if (!node || node->data(0, Qt::UserRole).toString().startsWith('L')) return;
  Text2[3]->setText(node->text(0));
  TreeView3->hide();
  const size_t i = size_t(node->data(0, Qt::UserRole + 1).toInt());
  if (i < 收费项目税控数组.size()) 当前项目对应科目 = 收费项目税控数组[i].对应科目;
}

void frm大业主收款处理::刷新房屋性质() {
  List1->clear();
  for (const property::房屋性质信息& n : property::读取房屋性质(数据库连接)) List1->addItem(n.列表文本());
}

void frm大业主收款处理::收款方式列表刷新() {
  Combo1->clear();
  for (const 收款方式信息& m : 读取收款方式(数据库连接, 收款方式顺序::读取顺序)) Combo1->addItem(m.收款方式, m.ID);
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void frm大业主收款处理::清空录入框() {
  for (QLineEdit* e : Text1) e->clear();
  for (QLineEdit* e : Text2) e->clear();
  for (QLineEdit* e : Text5) e->clear();
}

// ---- step 1 ----------------------------------------------------------------------------

void frm大业主收款处理::Command2_Click() {
  Picture3->show();
  Picture3->raise();
  Text2[0]->clear();
  Text2[1]->clear();
  Text2[3]->clear();
  Text2[2]->setText(Clock::today().toString("yyyyMM"));
  Picture5->hide();
  Picture4->hide();
  Picture4->setEnabled(true);
}

void frm大业主收款处理::Command12_Click() {
  大业主清单条件 k;
  k.管理处 = 选定管理处();
  k.类型 = Option3[0]->isChecked() ? 大业主类型::租赁户 : 大业主类型::业主;
  if (Check1[0]->isChecked()) k.名称 = Text2[0]->text();
  if (Check1[1]->isChecked()) {
    if (Text2[1]->text().isEmpty()) {
      MsgBox("请选择房屋性质");
      return;
    }
    k.房屋性质 = 首段(Text2[1]->text());
  }
  if (Text2[3]->text().isEmpty()) {
    MsgBox("请选择收费项目");
    return;
  }
  k.收费项目 = 首段(Text2[3]->text());
  if (Check1[2]->isChecked()) {
    if (Text2[2]->text().isEmpty()) {
      MsgBox("输入截止年月");
      return;
    }
    k.截止年月 = Text2[2]->text();
  }
  k.仅勾选已到期 = Check1[3]->isChecked();
  std::vector<大业主应收行> rows;
  {
    WaitCursor busy;
    try {
      rows = 大业主应收清单(数据库连接, k, Clock::today().toString("yyyyMM"));
    } catch (const DbError& e) {
      MsgBox(用户可读说明(e), vbInformation, kTitle);
      return;
    }
  }
  清单 = std::move(rows);
  FlexGrid* g = MSFlexGrid1;
  g->setRedraw(false);
  g->setRows(1);
  Money total, ticked;
  const QFontMetrics fm(g->font());
  for (size_t i = 0; i < 清单.size(); ++i) {
    const 大业主应收行& e = 清单[i];
    const int r = int(i) + 1;
    g->setRows(r + 1);
    g->setRowTexts(r, {QString::number(r), QString(), e.地址, e.名称, e.项目名称, e.应收年月, e.金额.toPlainString(),
                       e.对应科目, e.合同编号, e.ZH_ID, e.FWXZ_DH, e.ZJ_LX, QString::number(e.ZJ_ID)});
    g->setCellPicture(r, 1, 勾选.图(e.勾选));
    g->setCellPictureAlignment(r, 1, FlexGrid::flexAlignCenterCenter);
    g->setRowData(r, e.勾选 ? 1 : 0);
    total += e.金额;
    if (e.勾选) ticked += e.金额;
    if (e.已到期) g->setRowBackColor(r, k到期底色, 1);
    for (int c = 0; c <= 8; ++c) {
      const int need = (fm.horizontalAdvance(g->TextMatrix(r, c)) * 15) + 90;
      if (need > g->ColWidth(c)) g->setColWidth(c, need);
    }
  }
  g->setRedraw(true);
  Label1[2]->setText(ticked.toString2());
  Label1[9]->setText(total.toString2());
  Label1[0]->setProperty("Tag", Text2[3]->text());
  Picture3->hide();
}

bool frm大业主收款处理::已勾选(int row) const { return MSFlexGrid1->RowData(row) == 1; }

void frm大业主收款处理::勾选合计刷新() {
  Money ticked;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (已勾选(r)) ticked += 前导数值(MSFlexGrid1->TextMatrix(r, 6));
  Label1[2]->setText(ticked.toString2());
}

void frm大业主收款处理::MSFlexGrid1_Click() {
  FlexGrid* g = MSFlexGrid1;
  if (g->Rows() <= 1) return;
  const int r = g->Row();
  if (r < 1) return;
  Picture4->hide();
  g->setCol(1);
  当前项目税率 = 查找当前税率(g->TextMatrix(r, 11));
  const bool tick = !已勾选(r);
  g->setRowData(r, tick ? 1 : 0);
  g->setCellPicture(r, 1, 勾选.图(tick));
  if (size_t(r - 1) < 清单.size()) 清单[size_t(r - 1)].勾选 = tick;
  勾选合计刷新();
}

// ---- step 2: the receipt line ----------------------------------------------------------

void frm大业主收款处理::Command17_Click() {
  if (MSFlexGrid1->Rows() <= 1) {
    MsgBox("请先建立应收账清单", vbInformation, kTitle);
    return;
  }
  for (QLineEdit* e : Text5) e->clear();
  开票行生成();
  Text5[0]->setText(MSFlexGrid1->TextMatrix(1, 3));
  面板布局();
  Picture4->show();
  Picture4->raise();
}

Money frm大业主收款处理::查找当前税率(const QString& DH) {
  for (const 收费项目税控信息& item : 收费项目税控数组) {
    if (item.DH != DH) continue;
    当前应税科目 = item.应税科目;
    当前SKDH = item.税控商品编码;
    当前SKXM = item.税控项目名称;
    当前项目对应科目 = item.对应科目;
    return 税率分数(item.税率);
  }
  return Money();
}

void frm大业主收款处理::开票行生成() {
  FlexGrid* g = MSFlexGrid2;
  g->setRows(2);
  g->setRow(1);
  for (int c = 0; c < g->Cols(); ++c) g->setTextMatrix(1, c, {});
  const QString item = Label1[0]->property("Tag").toString();
  const QString code = 首段(item);
  g->setTextMatrix(1, 0, item.section(' ', 1, 1, QString::SectionSkipEmpty));
  g->setTextMatrix(1, 3, "1");
  g->setTextMatrix(1, 4, Label1[2]->text());
  g->setTextMatrix(1, 5, Label1[2]->text());
  g->setTextMatrix(1, 10, code);
  g->setCellBackColor(1, 8, QColor(255, 0, 0));
  g->setRowData(1, 1);
  行合计刷新();
  const QFontMetrics fm(g->font());
  for (int c = 0; c <= 9; ++c) {
    if (c == 8) continue;
    const int need = fm.horizontalAdvance(g->TextMatrix(1, c)) * 15 + 180;
    if (need > g->ColWidth(c)) g->setColWidth(c, need);
  }
}

// The line's rate, tax and net amounts from its amount (quantity 1), on the
// exact rate of the item; then the three totals.
void frm大业主收款处理::行合计刷新() {
  FlexGrid* g = MSFlexGrid2;
  if (g->Rows() < 2) return;
  当前项目税率 = 查找当前税率(g->TextMatrix(1, 10));
  收费项目税控信息 item;
  item.DH = g->TextMatrix(1, 10);
  item.XM = g->TextMatrix(1, 0);
  item.税率 = 当前项目税率.mul(Money::fromInt(100));
  const 过账开票行 l = 大业主开票行(前导数值(g->TextMatrix(1, 5)), item);
  g->setTextMatrix(1, 6, l.税率.toString2());
  g->setTextMatrix(1, 7, l.税额.toString2());
  g->setTextMatrix(1, 9, 当前项目对应科目);
  g->setTextMatrix(1, 11, 当前应税科目);
  g->setTextMatrix(1, 12, 当前SKDH);
  g->setTextMatrix(1, 13, 当前SKXM);
  g->setTextMatrix(1, 14, l.不含税单价);
  g->setTextMatrix(1, 15, l.不含税金额.toString2());
  Text1[1]->setText(l.金额->toString2());
  Text1[3]->setText(l.税额.toString2());
  Text1[2]->setText((*l.金额 - l.税额).toString2());
}

// The rate and the VAT held in the amount of a line, and the line's tax codes.
void frm大业主收款处理::增值税计算(int& row) {
  FlexGrid* g = MSFlexGrid2;
  g->setTextMatrix(row, 6, 当前项目税率.toString2());
  g->setTextMatrix(row, 7, 含税额(前导数值(g->TextMatrix(row, 5)), 当前项目税率).toString2());
  g->setTextMatrix(row, 12, 当前SKDH);
  g->setTextMatrix(row, 13, 当前SKXM);
}

void frm大业主收款处理::MSFlexGrid2_Click() {
  FlexGrid* g = MSFlexGrid2;
  Text4->hide();
  if (g->Rows() <= 1) return;
  const int c = g->Col();
  if (c == 1) Text4->setMaxLength(20);
  if (c != 1 && c != 4 && c != 5) return;
  Text4->setGeometry(g->viewportCellRect(g->Row(), c).translated(g->viewport()->mapTo(g, QPoint(0, 0))));
  Text4->setText(g->TextMatrix(g->Row(), c));
  Text4->show();
  Text4->raise();
  Text4->setFocus();
}

// 价税合计 takes an amount only: any other text is answered and emptied.
void frm大业主收款处理::Text1_LostFocus(int Index) {
  if (Index != 1) return;
  QLineEdit* box = Text1[size_t(Index)];
  if (box->text().isEmpty()) return;
  bool number = false;
  box->text().trimmed().toDouble(&number);
  if (number) return;
  MsgBox("只能输入金额", vbYesNo | vbInformation);
  box->clear();
}

void frm大业主收款处理::Text4_Enter() {
  FlexGrid* g = MSFlexGrid2;
  const int r = g->Row(), c = g->Col();
  Text4->hide();
  if (r < 1 || r >= g->Rows()) return;
  if (c == 4 || c == 5) {
    // Amounts must be amounts: the matching and the posting read them.
    const std::optional<Money> v = Money::parse(Text4->text());
    if (!v || v->isNegative()) {
      MsgBox("只能输入金额", vbInformation, kTitle);
      return;
    }
    g->setTextMatrix(r, c, Text4->text());
    if (c == 4) g->setTextMatrix(r, 5, v->mul(前导数值(g->TextMatrix(r, 3))).toString2());
    else g->setTextMatrix(r, 4, Text4->text());
    当前项目税率 = 查找当前税率(g->TextMatrix(r, 10));
    int row = r;
    增值税计算(row);
    g->setTextMatrix(r, 11, 当前应税科目);
    收费项目税控信息 item;
    item.税率 = 当前项目税率.mul(Money::fromInt(100));
    const 过账开票行 l = 大业主开票行(前导数值(g->TextMatrix(r, 4)), item);
    g->setTextMatrix(r, 14, l.不含税单价);
    g->setTextMatrix(r, 15, l.不含税金额.toString2());
    Text1[1]->setText(前导数值(g->TextMatrix(r, 5)).toString2());
    Text1[3]->setText(前导数值(g->TextMatrix(r, 7)).toString2());
    Text1[2]->setText((前导数值(Text1[1]->text()) - 前导数值(Text1[3]->text())).toString2());
    return;
  }
  g->setTextMatrix(r, c, Text4->text());
}
