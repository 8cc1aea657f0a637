#include "contracts/closeout/renewal_window.h"

#include <QGridLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <algorithm>

#include "billing/receivable_generation.h"
#include "common/office_list.h"
#include "common/office_locator.h"
#include "common/session.h"
#include "contracts/closeout/closeout.h"
#include "contracts/closeout/renewal.h"
#include "property/building_scope.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/maximise.h"
#include "contracts/closeout/window_support.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace closeout;

namespace {

const QString k系统提示 = QStringLiteral("系统提示");

}  // namespace

frm合同续签处理::frm合同续签处理(QWidget* parent) : ChildWindow("frm合同续签处理", parent) {
  setCaption("合同续签处理");
  buildUi();
  resize(1200, 700);
}

namespace {

using twips::px;

// The picture of a calendar button: a small page of a calendar, 16 × 16.
QIcon 日历图标() {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(QColor(64, 64, 64));
  g.setBrush(Qt::white);
  g.drawRect(1, 2, 13, 12);
  g.fillRect(2, 3, 12, 3, QColor(192, 0, 0));
  for (int x = 4; x <= 11; x += 3)
    for (int y = 8; y <= 12; y += 2) g.drawPoint(x, y);
  return QIcon(p);
}

// A caption as wide as its text, standing at (x, y) in a row of the given height.
QLabel* 标签(QWidget* parent, const QString& name, const QString& text, int x, int y, int height) {
  auto* l = withName(new QLabel(text, parent), name);
  l->setGeometry(x, y, l->fontMetrics().horizontalAdvance(text) + 2, height);
  return l;
}

// The width a push button needs for the longest of its captions, and at least the given width.
int 按钮宽(QWidget* b, const QStringList& captions, int least) {
  int need = 0;
  for (const QString& c : captions) need = std::max(need, b->fontMetrics().horizontalAdvance(c));
  return std::max(least, need + b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + 8);
}

}  // namespace

// Every control of the window stands where the design puts it (twips) or,
// where the design leaves it open, at the toolkit's own sizes; Form_Resize
// then fits the tree, the frames and the bottom strip to the window.
void frm合同续签处理::buildUi() {
  QWidget* b = body();
  b->installEventFilter(this);

  // The top row: the office locator and the office list (left edge 3060),
  // as high as the list, standing just above the tree (top 480).
  auto* keyCaption = withName(new QLabel("项目关键字", b), "Label1(0)");
  Text28 = withName(new QLineEdit(b), "Text28");
  Command27 = withName(new QPushButton("定位", b), "Command27");
  Combo1 = withName(new QComboBox(b), "Combo1");
  const int rowH = Combo1->sizeHint().height();
  const int rowTop = std::max(0, px(480) - rowH - 3);
  keyCaption->setGeometry(px(60), rowTop, keyCaption->fontMetrics().horizontalAdvance(keyCaption->text()) + 2, rowH);
  const int locW = 按钮宽(Command27, {"定位", "下一个"}, px(735));
  Command27->setGeometry(px(3060) - 4 - locW, rowTop, locW, rowH);
  const int keyLeft = keyCaption->geometry().right() + 4;
  Text28->setGeometry(keyLeft, rowTop, std::max(0, Command27->x() - 3 - keyLeft), rowH);
  Combo1->setGeometry(px(3060), rowTop, px(1500), rowH);

  TreeView1 = withName(new QTreeWidget(b), "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(false);
  TreeView1->setGeometry(px(60), px(480), px(5000), px(7000));

  // The old contract: its details, the charge plan, the reconciliation at the bottom.
  Frame1 = withName(new QGroupBox("原合同信息", b), "Frame1");
  Frame1->setGeometry(px(5280), px(45), px(10860), px(7000));
  const int fw = Frame1->width();
  const int editH = Text28->sizeHint().height();
  const int textH = Frame1->fontMetrics().height() + 2;
  const char* captions[] = {"合同编号", "客户名称", "合同起始日期", "合同终止日期", "租赁天数", "座落"};
  const int colW = (fw - 16) / 3;
  int y = textH + 6;
  for (int i = 0; i < 6; ++i) {
    const int col = i % 3, row = i / 3;
    // The caption column is as wide as the longer of its two captions.
    const int capW = std::max(Frame1->fontMetrics().horizontalAdvance(captions[col]),
                              Frame1->fontMetrics().horizontalAdvance(captions[col + 3])) + 4;
    const int x = 8 + col * colW, top = y + row * (editH + 6);
    标签(Frame1, QString("Label1(%1)").arg(i == 5 ? 15 : i + 2), captions[i], x, top, editH);
    Text1[size_t(i)] = withName(new QLineEdit(Frame1), QString("Text1(%1)").arg(i));
    Text1[size_t(i)]->setReadOnly(true);
    Text1[size_t(i)]->setGeometry(x + capW + 4, top, colW - capW - 12, editH);
  }
  y += 2 * (editH + 6);
  标签(Frame1, "Label1(14)", "收费标准", 8, y, textH);
  y += textH + 2;
  MSFlexGrid1 = withName(new FlexGrid(Frame1), "MSFlexGrid1");
  MSFlexGrid1->setFormatString(
      "<序 |<项目            |<设置时段            |<计费方式            |>收费标准    |>减免天数  |>时段总金额      ||");
  MSFlexGrid1->setFixedCols(1);
  MSFlexGrid1->setGeometry(8, y, fw - 16, px(2400));
  y += MSFlexGrid1->height() + 6;
  QLabel* listCaption = 标签(Frame1, "Label1(7)", "应收账款信息", 8, y, textH);
  const QString note = "说明：在应收账款信息的处理列中，数据核对后全部打勾的数据才能做续签处理。";
  Label2 = 标签(Frame1, "Label2", note, listCaption->geometry().right() + 8, y, textH);
  Label2->setStyleSheet("color: red;");
  // The tolerance takes the rest of the row.
  Label1_16 = withName(new QLabel(Frame1), "Label1(16)");
  Label1_16->setStyleSheet("color: rgb(0,0,192);");
  Label1_16->setGeometry(Label2->geometry().right() + 8, y, std::max(0, fw - 8 - Label2->geometry().right() - 8), textH);
  Label1_16->hide();
  y += textH + 2;
  MSFlexGrid2 = withName(new FlexGrid(Frame1), "MSFlexGrid2");
  MSFlexGrid2->setFormatString(
      "<序 |<收费项目          |<结账时段          |>自动计算应收金额  |>生成应收      |>实收金额      |>差额        |<处理 ||");
  MSFlexGrid2->setFixedCols(1);
  MSFlexGrid2->setGeometry(8, y, fw - 16, px(2000));

  // The successor's fields, three to a row; the frame as high as they need.
  Frame2 = withName(new QGroupBox("续签合同信息", b), "Frame2");
  auto* f2 = new QGridLayout(Frame2);
  const char* fields[] = {"续签合同编号", "续签起租日期", "续签终止日期", "合同金额",
                          "续签日期",     "本方经办人",   "对方经办人",   "租赁天数"};
  // Each box takes what is typed, whole (blanks around a date included); the
  // confirmation judges it.
  for (int i = 0; i < 8; ++i) {
    Text4[size_t(i)] = withName(new QLineEdit(Frame2), QString("Text4(%1)").arg(i));
    f2->addWidget(new QLabel(fields[i], Frame2), i / 3, (i % 3) * 2);
    f2->addWidget(Text4[size_t(i)], i / 3, (i % 3) * 2 + 1);
  }
  for (int c : {1, 3, 5}) f2->setColumnStretch(c, 1);
  for (int i : {1, 2, 4}) Text4[size_t(i)]->setPlaceholderText("yyyy-mm-dd");
  // A calendar button at the right end of each date box.
  const auto calendarButton = [&](int box, const QString& name) {
    auto* t = withName(new QToolButton(Frame2), name);
    t->setIcon(日历图标());
    f2->addWidget(t, box / 3, (box % 3) * 2 + 1, Qt::AlignRight);
    connect(t, &QToolButton::clicked, this, [this, box] { 日历(box); });
    return t;
  };
  Command13 = calendarButton(1, "Command13");
  Command5 = calendarButton(2, "Command5");
  Command6 = calendarButton(4, "Command6");
  // Each date box shows a whole date beside its calendar button.
  for (auto [box, button] : {std::pair{1, Command13}, std::pair{2, Command5}, std::pair{4, Command6}}) {
    QLineEdit* t = Text4[size_t(box)];
    t->setTextMargins(0, 0, button->sizeHint().width(), 0);
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance("yyyy-mm-dd0") + button->sizeHint().width() + 12);
  }
  Frame2->setGeometry(px(5280), px(7000), px(10845), Frame2->sizeHint().height());
  MonthView1 = withName(new QCalendarWidget(b), "MonthView1");
  MonthView1->resize(280, 190);
  MonthView1->hide();
  connect(MonthView1, &QCalendarWidget::activated, this, [this] { MonthView1_DateDblClick(); });

  for (auto [g, c] : {std::pair{MSFlexGrid1, 7}, {MSFlexGrid1, 8}, {MSFlexGrid2, 8}, {MSFlexGrid2, 9}}) g->setColWidth(c, 0);

  // The bottom strip: the contract locator, the actual end date and the
  // buttons, in one row.
  Picture1 = withName(new QWidget(b), "Picture1");
  auto* locCaption = withName(new QLabel("合同定位", Picture1), "Label3");
  Text13 = withName(new QLineEdit(Picture1), "Text13");
  Combo6 = withName(new QComboBox(Picture1), "Combo6");
  Combo6->addItem("按合同名称");
  Command4 = withName(new QPushButton("查询", Picture1), "Command4");
  const int buttonH = Command4->sizeHint().height();
  const int stripH = std::max(px(555), buttonH + 8);
  Picture1->setGeometry(0, px(8000), px(16000), stripH);
  const int by = (stripH - buttonH) / 2, ey = (stripH - editH) / 2;
  locCaption->setGeometry(px(60), by, locCaption->fontMetrics().horizontalAdvance(locCaption->text()) + 2, buttonH);
  Text13->setGeometry(locCaption->geometry().right() + 1 + 4, ey, px(1500), editH);
  int x = Text13->geometry().right() + 1 + 4;
  Combo6->setGeometry(x, (stripH - Combo6->sizeHint().height()) / 2, Combo6->sizeHint().width(), Combo6->sizeHint().height());
  x = Combo6->geometry().right() + 4;
  const int buttonW = 按钮宽(Command4, {"查询", "下一个", "数据核对", "续签确定", "退出"}, px(1095));
  Command4->setGeometry(x, by, buttonW, buttonH);
  x = Command4->geometry().right() + px(240);
  x = 标签(Picture1, "Label1(9)", "原合同实际中止日期", x, by, buttonH)->geometry().right() + 4;
  DTPicker1 = withName(new QDateEdit(Picture1), "DTPicker1");
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setGeometry(x, (stripH - DTPicker1->sizeHint().height()) / 2, DTPicker1->sizeHint().width(),
                         DTPicker1->sizeHint().height());
  x = DTPicker1->geometry().right() + px(240);
  // Two captions of the bottom strip that lie outside its visible area, and a box nothing uses.
  for (auto [name, text] : {std::pair{"Label1(58)", "定位"}, std::pair{"Label1(59)", "值"}})
    withName(new QLabel(text, Picture1), name)->hide();
  withName(new QLineEdit(b), "Text3")->hide();
  Command1 = withName(new QPushButton("数据核对", Picture1), "Command1");
  Command1->setGeometry(x, by, buttonW, buttonH);
  // 续签确定 and 退出 follow the strip's right end (Form_Resize).
  Command3 = withName(new QPushButton("续签确定", Picture1), "Command3");
  Command3->setGeometry(x + buttonW + 4, by, buttonW, buttonH);
  Command2 = withName(new QPushButton("退出", Picture1), "Command2");
  Command2->setGeometry(Command3->geometry().right() + 4, by, buttonW, buttonH);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  Text28->installEventFilter(this);
  Text13->installEventFilter(this);
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { TreeView1_NodeClick(i); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command27, &QPushButton::clicked, this, [this] { Command27_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
  connect(Text4[2], &QLineEdit::returnPressed, this, [this] { Text4_2_Enter(); });
  connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
}

// The layout at the window's inner size (above the status bar), in twips of
// the design; each step stands on its own, and one that would give a
// negative size is left out.
void frm合同续签处理::Form_Resize() {
  const int W = body()->width(), H = body()->height();
  if (const int w = W - Frame1->width() - Combo1->x() - px(100); w >= 0) Combo1->resize(w, Combo1->height());
  if (const int h = H - Picture1->height() - Combo1->height() - px(100); h >= 0)
    TreeView1->resize(TreeView1->width(), h);
  if (const int w = W - Frame1->width() - px(150); w >= 0) TreeView1->resize(w, TreeView1->height());
  Picture1->setGeometry(Picture1->x(), TreeView1->y() + TreeView1->height(), W, Picture1->height());
  Frame1->move(TreeView1->x() + TreeView1->width() + px(30), Frame1->y());
  if (const int h = H - Picture1->height() - Frame2->height() - px(100); h >= 0)
    Frame1->resize(Frame1->width(), h);
  Frame2->move(Frame1->x(), Frame1->y() + Frame1->height());
  if (const int h = Frame1->height() - MSFlexGrid2->y() - px(100); h >= 0)
    MSFlexGrid2->resize(MSFlexGrid2->width(), h);
  Command2->move(Picture1->width() - 2 * Command2->width(), Command2->y());
  Command3->move(Command2->x() - Command2->width() - px(100), Command3->y());
}

void frm合同续签处理::MSFlexGrid1_Click() {
  // The clicked plan row is selected across its visible columns.
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 3);
}

void frm合同续签处理::Form_Load() {
  Text28->clear();
  Frame2->setEnabled(false);
  租赁合同类型编号 = 读取租赁合同类型编号(数据库连接);
  {
    const QSignalBlocker block(Combo1);
    for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限)) Combo1->addItem(o.列表文本());
    Combo1->setCurrentIndex(-1);
  }
  楼域范围列表 = property::员工楼域(数据库连接, 当前工号);
  MSFlexGrid1->setRows(1);
  MSFlexGrid2->setRows(1);
  DTPicker1->setDate(Clock::today());
  MonthView1->setSelectedDate(Clock::today());
}

void frm合同续签处理::清空文本框() {
  for (QLineEdit* t : Text1) t->clear();
  for (QLineEdit* t : Text4) t->clear();
  Text13->clear();
}

void frm合同续签处理::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  Frame1->setTitle("原合同信息");
  清空文本框();
  MonthView1->hide();
  Frame2->setEnabled(false);
  MSFlexGrid1->setRows(1);
  MSFlexGrid2->setRows(1);
  const QString office = Combo1->currentText().section(' ', 0, 0);
  差额基数 = 读取差额基数(数据库连接, office);
  Label1_16->setText("差额基数：" + 差额基数.toString2());
  Label1_16->setVisible(差额基数 != Money());
  if (楼域范围列表.empty()) {
    MsgBox("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！", vbInformation, k系统提示);
    return;
  }
  // The tree is emptied once the list has been read: a read that fails
  // keeps the contracts shown.
  const std::vector<续签合同项> list = 可续签合同列表(数据库连接, office, 楼域范围列表);
  TreeView1->hide();
  TreeView1->clear();
  for (const 续签合同项& c : list) {
    auto* n = new QTreeWidgetItem(TreeView1, {c.合同编号 + " " + c.对方单位});
    n->setData(0, Qt::UserRole, "H" + c.合同编号);  // the node key
    n->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
  }
  TreeView1->show();
}

void frm合同续签处理::TreeView1_NodeClick(QTreeWidgetItem* node) {
  MSFlexGrid1->setRows(1);
  MSFlexGrid2->setRows(1);
  for (QLineEdit* t : Text4) t->clear();
  数据已核对 = false;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) TreeView1->topLevelItem(i)->setBackground(0, QBrush());
  if (!node) return;
  node->setBackground(0, QColor(0, 192, 192));
  const std::optional<续签原合同> c = 读取续签原合同(数据库连接, node->data(0, Qt::UserRole).toString().mid(1));
  if (!c) return;
  Text1[0]->setText(c->合同编号);
  原合同面积_ = c->面积.toPlainString();
  Text1[1]->setText(c->对方单位);
  Text1[2]->setText(日期文本(c->起租日期));
  Text1[3]->setText(日期文本(c->终止日期));
  Text1[4]->setText(QString::number(c->租赁天数()));
  Text1[5]->setText(c->座落);
  if (c->对应续约合同编号.isEmpty()) {
    Command1->setEnabled(true);
    Command3->setEnabled(true);
    Frame1->setTitle("原合同信息");
  } else {
    Text4[0]->setText(c->对应续约合同编号);
    显示续签合同信息(c->对应续约合同编号);
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    Frame2->setEnabled(false);
    Frame1->setTitle("原合同信息(有续签合同未生效)");
  }
  int n = 0;
  const QSet<qint64> noStandard = 无收费标准时段(数据库连接, c->合同编号);
  for (const billing::收费时段& s : 读取结账时段(数据库连接, c->合同编号)) {
    const int r = MSFlexGrid1->AddItem(
        {QString::number(++n), s.收费项目名称, 日期文本(s.起始日期) + " 至 " + 日期文本(s.终止日期), 计算方式文本(s),
         noStandard.contains(s.ID) ? QString() : 收费标准(s).toString(3), s.减免天数.isEmpty() ? "0" : s.减免天数,
         总金额(s) ? 总金额(s)->toString2() : QString(), s.收费项目代号, QString::number(s.ID)});
    适配行宽(MSFlexGrid1, r, MSFlexGrid1->Cols() - 3);
  }
}

// The successor's fields as stored; Text4(0), which holds its number, is the caller's.
void frm合同续签处理::显示续签合同信息(const QString& 合同编号) {
  const std::optional<续签合同信息> s = 读取续签合同信息(数据库连接, 合同编号);
  if (!s) return;
  Text4[1]->setText(日期文本(s->起租日期));
  Text4[2]->setText(日期文本(s->终止日期));
  Text4[4]->setText(日期文本(s->续签日期));
  Text4[3]->setText(s->合同金额 ? s->合同金额->toString2() : QString());
  Text4[5]->setText(s->签约人);
  Text4[6]->setText(s->对方签约人);
  Text4[7]->clear();
}

// The database server's date; a failure is shown and gives no date.
std::optional<QDate> frm合同续签处理::读取服务器日期() { return 服务器日期(); }

std::optional<Money> frm合同续签处理::总金额(const billing::收费时段& s) const {
  return 时段总金额(s, Money::parseOrZero(原合同面积_));
}

QString frm合同续签处理::核对收费时段(qint64 时段ID) {
  const std::optional<billing::收费时段> s = billing::读取收费时段(数据库连接, 时段ID);
  if (!s) return {};
  const std::optional<核对行> r = closeout::核对收费时段(数据库连接, *s, Money::parseOrZero(原合同面积_));
  if (!r) return 时段无法计算文本(*s);
  const int row = MSFlexGrid2->AddItem({QString::number(MSFlexGrid2->Rows()), r->项目名称,
                                        日期文本(r->起始日期) + " 至 " + 日期文本(r->终止日期), r->应收.toString2(),
                                        r->生成应收.toString2(), r->实收.toString2(), r->差额().toString2(),
                                        r->处理(差额基数), r->项目代号, QString::number(r->时段ID)});
  适配行宽(MSFlexGrid2, row, MSFlexGrid2->Cols() - 3);
  return {};
}

void frm合同续签处理::Command1_Click() {
  数据已核对 = true;
  MSFlexGrid2->setRows(1);
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    MSFlexGrid1->setRow(r);
    const QString problem = 核对收费时段(MSFlexGrid1->TextMatrix(r, MSFlexGrid1->Cols() - 1).toLongLong());
    if (!problem.isEmpty()) {
      // A segment that cannot be counted leaves no reconciliation at all.
      MSFlexGrid2->setRows(1);
      数据已核对 = false;
      MsgBox(problem, vbInformation, "系统提示");
      return;
    }
  }
  Frame2->setEnabled(true);
  Text4[4]->setText(Clock::today().toString("yyyy-MM-dd"));
}

void frm合同续签处理::日历(int box) {
  QLineEdit* t = Text4[size_t(box)];
  const QPoint at = t->mapTo(body(), QPoint(0, 0));
  MonthView1->move(at.x(), at.y() - MonthView1->height());
  MonthView1->setVisible(MonthView1->isHidden());
  MonthView1->raise();
  MonthView1_Tag = QString::number(box);
}

void frm合同续签处理::MonthView1_DateDblClick() {
  if (MonthView1_Tag == "1" || MonthView1_Tag == "2" || MonthView1_Tag == "4")
    Text4[size_t(MonthView1_Tag.toInt())]->setText(MonthView1->selectedDate().toString("yyyy-MM-dd"));
  MonthView1->hide();
}

void frm合同续签处理::Text4_2_Enter() {
  // Read as the confirmation reads them.
  const QDate from = 续签输入日期(Text4[1]->text());
  const QDate to = 续签输入日期(Text4[2]->text());
  if (!from.isValid() || !to.isValid()) {
    MsgBox("日期输入不正确，请按照例[2012-01-01]输入！", vbInformation, "提醒");
    return;
  }
  Text4[7]->setText(QString::number(from.daysTo(to) + 1));
}

void frm合同续签处理::Command3_Click() {
  const QString old = Text1[0]->text();
  if (MsgBox("您确定要为合同\n【" + old + " " + Text1[1]->text() + "】\n做续签处理吗？", vbYesNo | vbQuestion, k系统提示) != vbYes)
    return;
  if (MsgBox("您确定设置原合同\n实际中止日期是【" + DTPicker1->date().toString("yyyy-MM-dd") + "】吗？", vbYesNo | vbQuestion,
             k系统提示) != vbYes) {
    DTPicker1->setFocus();
    return;
  }
  bool reconciled = true;
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r) reconciled = reconciled && MSFlexGrid2->TextMatrix(r, 7) == "√";
  if (!数据已核对) {
    MsgBox("在做合同续签之前请先做数据核对，以确保数据准确！", vbInformation, k系统提示);
    Command1->setFocus();
    return;
  }
  if (!reconciled) {
    MsgBox("应收帐款列表中有应收帐款尚未处理完成，无法进行续签！", vbInformation, k系统提示);
    for (QLineEdit* t : Text4) t->clear();
    MonthView1->hide();
    Frame2->setEnabled(false);
    return;
  }
  const 续签录入 in{old, Text4[0]->text(), Text4[1]->text(), Text4[2]->text(), Text4[3]->text(), Text4[4]->text(),
                  Text4[5]->text(), Text4[6]->text(), DTPicker1->date(), 租赁合同类型编号};
  const 续签检查 check = 检查续签录入(in);
  if (check != 续签检查::通过) {
    MsgBox(续签检查文本(check), vbInformation, k系统提示);
    const int focus = check == 续签检查::编号为空 || check == 续签检查::编号过长 ? 0
                      : check == 续签检查::起租日期无效                          ? 1
                      : check == 续签检查::终止早于起始                          ? 2
                                                                                  : -1;
    if (focus >= 0) Text4[size_t(focus)]->setFocus();
    return;
  }
  bool taken = false;
  try {
    taken = 续签合同编号已存在(数据库连接, in.续签合同编号);
  } catch (...) {
    // The look-up failed: the window stays as it was.
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbOKOnly, 程序名());
    return;
  }
  if (taken) {
    MsgBox(续签状态文本(续签状态::编号已存在), vbInformation, k系统提示);
    Text4[0]->setFocus();
    return;
  }
  setPanelText(6, "正在进行处理，请稍等...");
  续签结果 r;
  try {
    WaitCursor wait;
    try {
      r = 生成续签合同(数据库连接, in);
    } catch (const DbError& e) {
      // Rolled back: the box comes before the pointer and the panel are restored.
      MsgBox(QString::number(e.number()) + " " + e.description());
      throw;
    }
  } catch (const DbError&) {
    setPanelText(6, "处理完成！");
    Frame2->setEnabled(false);
    return;
  }
  setPanelText(6, "处理完成！");
  if (r.状态 != 续签状态::已续签) {
    MsgBox(续签状态文本(r.状态), vbInformation, k系统提示);
    // A number taken meanwhile is refused as one found before the work;
    // any other failed creation closes the successor fields.
    if (r.状态 == 续签状态::编号已存在) Text4[0]->setFocus();
    else Frame2->setEnabled(false);
    return;
  }
  MsgBox(续签状态文本(r.状态), vbInformation, k系统提示);
  Frame2->setEnabled(false);
}

void frm合同续签处理::Command4_Click() {
  const QString key = Text13->text().trimmed();
  if (key.isEmpty()) {
    MsgBox("请输入合同定位条件！", vbInformation, k系统提示);
    Text13->setFocus();
    return;
  }
  const int from = Command4->text() == "查询" ? 0 : 合同定位序号;
  for (int i = from; i < TreeView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* n = TreeView1->topLevelItem(i);
    if (n->text(0).contains(key)) {
      TreeView1->setCurrentItem(n);
      Command4->setText("下一个");
      合同定位序号 = i + 1;
      TreeView1_NodeClick(n);
      return;
    }
  }
  if (合同定位序号 != 0) {
    // The run is over: the matches lose their marking and the last hit its selection.
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
      QTreeWidgetItem* n = TreeView1->topLevelItem(i);
      if (n->text(0).contains(key)) n->setBackground(0, Qt::white);
    }
    if (QTreeWidgetItem* last = TreeView1->topLevelItem(合同定位序号 - 1)) last->setSelected(false);
    合同定位序号 = 0;
    Command4->setText("查询");
    MsgBox("合同定位结束！", vbOKOnly, k系统提示);
  } else {
    MsgBox("未能定位到您所查询的合同信息！", vbOKOnly, k系统提示);
  }
  Text13->setFocus();
}

void frm合同续签处理::Command27_Click() {
  const int k = 定位下一个管理处(Combo1, Command27, Text28, k系统提示);
  if (k < 0) return;
  // The office found is chosen afresh, also when it is the one chosen.
  if (k == Combo1->currentIndex()) Combo1_Click();
  else Combo1->setCurrentIndex(k);
}

bool frm合同续签处理::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body() && event->type() == QEvent::Resize) Form_Resize();
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == Text28) {
      Text28->clear();
      Command27->setText("定位");
    } else if (watched == Text13) {
      Text13->clear();
      Command4->setText("查询");
      合同定位序号 = 0;
    }
  }
  return ChildWindow::eventFilter(watched, event);
}

void frm合同续签处理::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}
