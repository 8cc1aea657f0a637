#include "receipts/receipt_printer_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "collection/deposit_window.h"
#include "collection/front_desk_window.h"
#include "collection/large_owner_window.h"
#include "collection/receipt_lines.h"
#include "invoicing/exchange_window.h"
#include "common/print_output.h"
#include "common/program_exit.h"
#include "common/reopen_connection.h"
#include "common/session.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace receipts;

namespace receipts {

const std::vector<调用方>& 调用方表() {
  static const std::vector<调用方> table{
      {"前台收款", "frm前台收款处理", "Command16", true},
      {"内换票处理", "frm内部凭证换税控发票处理", "Command5", true},
      {"大业主收款", "frm大业主收款处理", "Command1", false},
      {"押金处理", "frm押金处理", "Command16", true},
      // Reached by no window of the system: the caller passes its window.
      {"调换票处理", QString(), "Command4", true},
      // No result button: a confirmed print leaves the window open.
      {"装修登记", QString(), QString(), false},
  };
  return table;
}

const 调用方* 查找调用方(const QString& tag) {
  for (const 调用方& c : 调用方表())
    if (c.名称 == tag) return &c;
  return nullptr;
}

票据预览页::票据预览页(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  // Its own roles, not the dark ones of the scroll area it sits in.
  setBackgroundRole(QPalette::Window);
  setForegroundRole(QPalette::WindowText);
}

double 票据预览页::每毫米像素() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return (s ? s->logicalDotsPerInch() : 96.0) / 25.4;
}

void 票据预览页::设置(票据页* page) {
  page_ = page;
  for (QLineEdit* e : 框) delete e;
  框.clear();
  const double k = 每毫米像素();
  resize(int(page->宽 * k + 0.5), int(page->高 * k + 0.5));
  for (size_t i = 0; i < page->框.size(); ++i) {
    const 页面框& b = page->框[i];
    auto* e = new QLineEdit(this);
    e->setObjectName(b.族 == 字段族::票据字段 ? "Text1(" + b.标签 + ")" : b.标签);
    e->setFrame(false);
    e->setStyleSheet("QLineEdit { background: rgb(236, 244, 250); padding: 0; }");
    e->setFont(deviceFont(b.字体));
    e->setGeometry(int(b.L * k), int(b.T * k), std::max(8, int(b.W * k)), std::max(8, int(b.H * k + 0.5)));
    const bool right = b.右对齐 || (b.族 != 字段族::票据字段 && b.族 != 字段族::项目 && b.族 != 字段族::摘要 &&
                                    b.族 != 字段族::计量单位);
    e->setAlignment(right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    e->setText(b.文本);
    QObject::connect(e, &QLineEdit::textEdited, this, [this, i](const QString& t) { page_->框[i].文本 = t; });
    e->show();
    框.push_back(e);
  }
  update();
}

void 票据预览页::刷新() {
  if (!page_) return;
  for (size_t i = 0; i < 框.size() && i < page_->框.size(); ++i) {
    框[i]->setText(page_->框[i].文本);
    // A box the loader right-aligned shows so.
    if (page_->框[i].右对齐) 框[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
}

void 票据预览页::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (!page_) return;
  QPainter p(this);
  const double k = 每毫米像素();
  for (const 格式线& l : page_->线) {
    p.setPen(QPen(Qt::black, std::max(1, l.W)));
    p.drawLine(QPointF(l.X1 * k, l.Y1 * k), QPointF(l.X2 * k, l.Y2 * k));
  }
  for (const 页面文字& t : page_->文字) {
    const QFont f = deviceFont(t.字体);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(t.L * k, t.T * k + QFontMetricsF(f).ascent()), t.内容);
  }
}

}  // namespace receipts

frm自定义票据打印::frm自定义票据打印(QWidget* parent) : ChildWindow(k票据打印窗口, parent) {
  setCaption("自定义票据打印");
  buildUi();
  查找窗口 = [](const QString& name) -> QWidget* { return windowRegistry().instance(name); };
  重新连接 = 重新打开数据库连接;
  前台数据来源 = [this]() -> std::optional<前台收款数据> {
    if (Tag == "大业主收款") return 获取大业主收款数据();
    if (Tag == "押金处理") return 押金处理数据();
    if (Tag == "内换票处理") return 获取内换票处理数据();
    if (Tag == "调换票处理") return 获取调换票处理数据();
    auto* desk = dynamic_cast<Frm前台收款处理*>(查找窗口("frm前台收款处理"));
    if (!desk) return std::nullopt;
    前台收款数据 d;
    d.票据类型 = desk->Combo2->currentText();
    d.收款方式 = desk->Combo1->currentText();
    d.收款日期 = desk->DTPicker1->date();
    d.预开 = desk->Check2->isChecked();
    d.税额合计 = desk->Text1[3]->text();
    FlexGrid* g = desk->MSFlexGrid2;
    for (int r = 1; r < g->Rows(); ++r) {
      QStringList cells;
      for (int c = 0; c < 12; ++c) cells << (c < g->Cols() ? g->TextMatrix(r, c) : QString());
      d.行.push_back({cells, g->RowData(r) == 1});
    }
    d.付款人 = desk->Text5[0]->text();
    d.地址 = desk->Text5[2]->text();
    d.备注 = desk->Text5[4]->text();
    if (desk->Option3[0]->isChecked()) d.户名 = desk->Text2[1]->text();
    else if (desk->Option3[4]->isChecked()) d.户名 = desk->Text2[11]->text();
    else if (desk->Option3[1]->isChecked()) d.户名 = desk->Text2[5]->text();
    collection::付款人种类 kind;
    QString id;
    desk->付款人关联(&kind, &id);
    switch (kind) {
      case collection::付款人种类::合同: d.合同编号 = id; break;
      case collection::付款人种类::业户: d.ZH_ID = id; break;
      case collection::付款人种类::车位登记: d.DJ_ID = id; break;
      case collection::付款人种类::车位产权: d.CW_ID = id; break;
      case collection::付款人种类::无: break;
    }
    d.开票人 = 当前姓名;
    return d;
  };
  打印输出 = [this](const 票据页& page) {
    const std::optional<PrintTarget> target = print_output::choose(this, "票据打印", "票据" + 本次票据编号);
    if (!target) return false;
    // The printer prints as 选择打印机 set it up: no print dialog of its own.
    return print_output::runAsSetUp(
        *target, [](Canvas&) { return true; }, [&page](Canvas& c) { 打印票据页(c, page); }, false);
  };
}

void frm自定义票据打印::buildUi() {
  auto* v = new QVBoxLayout(body());
  v->setContentsMargins(0, 0, 0, 0);
  Picture1 = named<QScrollArea>(body(), "Picture1");
  Picture1->setBackgroundRole(QPalette::Dark);
  // Both bars stand along the area's edges, enabled only while the page
  // does not fit; the page lies on a sheet the size of what they scroll.
  Picture1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Picture1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  页面底_ = new QWidget;
  页面底_->setObjectName("页面底");
  Picture2 = new 票据预览页(页面底_);
  Picture2->setObjectName("Picture2");
  页面底_->resize(Picture2->size());
  Picture1->setWidget(页面底_);
  // The preview area ends 45 twips before the window's right edge.
  auto* area = new QHBoxLayout;
  area->setContentsMargins(0, 0, twips::px(45), 0);
  area->addWidget(Picture1);
  v->addLayout(area, 1);
  Picture3 = named<QFrame>(body(), "Picture3");
  auto* bar = new QHBoxLayout(Picture3);
  Command3 = named<QPushButton>(Picture3, "Command3", "选择打印机");
  Label2 = named<QLabel>(Picture3, "Label2", "所选打印机：");
  Command4 = named<QPushButton>(Picture3, "Command4", "票据选择");
  Command1 = named<QPushButton>(Picture3, "Command1", "打印");
  Command1->setEnabled(false);
  Command2 = named<QPushButton>(Picture3, "Command2", "退出");
  bar->addWidget(Command3);
  bar->addWidget(Label2, 1);
  bar->addWidget(Command4);
  bar->addWidget(Command1);
  bar->addWidget(Command2);
  v->addWidget(Picture3);
  addStatusBarPanels({"部门", "岗位", "", "", "{日期}", "{时间}"});

  Picture4 = named<QFrame>(body(), "Picture4");
  Picture4->setFrameShape(QFrame::Box);
  Picture4->setAutoFillBackground(true);
  auto* g = new QGridLayout(Picture4);
  g->addWidget(named<QLabel>(Picture4, "Label4", "请选择票据编号"), 0, 0, 1, 2);
  g->addWidget(named<QLabel>(Picture4, "Label5", "票据簿编号"), 1, 0);
  Combo1 = named<QComboBox>(Picture4, "Combo1");
  g->addWidget(Combo1, 1, 1);
  g->addWidget(named<QLabel>(Picture4, "Label6", "票据编号"), 2, 0);
  Combo2 = named<QComboBox>(Picture4, "Combo2");
  g->addWidget(Combo2, 2, 1);
  Command5 = named<QPushButton>(Picture4, "Command5", "确定");
  Command6 = named<QPushButton>(Picture4, "Command6", "作废票据");
  Command6->hide();
  Command6->setEnabled(false);
  auto* h = new QHBoxLayout;
  h->addWidget(Command6);
  h->addStretch(1);
  h->addWidget(Command5);
  g->addLayout(h, 3, 0, 1, 2);
  Picture4->resize(320, 130);
  Picture4->hide();

  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  onComboClick(Combo1, this, [this] { 票据编号列表(); });
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  resize(900, 560);
}

QString frm自定义票据打印::票据过滤() const { return property("票据过滤").toString().trimmed(); }
QString frm自定义票据打印::格式部门() const {
  const QString d = property("格式部门").toString();
  return d.isEmpty() ? 当前部门编号 : d;
}

// The page in the preview area as the layout is loaded: centred across (or
// down) where it fits beside the bar, else at the area's edge with the bar
// scrolling over the rest from 0. A later resize moves neither.
void frm自定义票据打印::页面放置() {
  if (!isVisible()) {
    待放置_ = true;  // placed once the window is shown at its size
    return;
  }
  待放置_ = false;
  const int frame = Picture1->frameWidth();
  const QSize inner = Picture1->size() - QSize(2 * frame, 2 * frame);
  const QSize view = Picture1->viewport()->size();
  const QSize bars(Picture1->verticalScrollBar()->sizeHint().width(),
                   Picture1->horizontalScrollBar()->sizeHint().height());
  const QSize page = Picture2->size();
  const bool across = inner.width() - bars.width() >= page.width();
  const bool down = inner.height() - bars.height() >= page.height();
  Picture2->move(across ? (inner.width() - page.width()) / 2 : 0, down ? (inner.height() - page.height()) / 2 : 0);
  // A bar scrolls as far as the page is larger than the area's inner size:
  // at its end the page's last strip lies under the other bar.
  页面底_->resize(across ? view.width() : std::max(view.width(), page.width() - bars.width()),
                  down ? view.height() : std::max(view.height(), page.height() - bars.height()));
  Picture1->horizontalScrollBar()->setEnabled(!across);
  Picture1->verticalScrollBar()->setEnabled(!down);
  Picture1->horizontalScrollBar()->setValue(0);
  Picture1->verticalScrollBar()->setValue(0);
}

void frm自定义票据打印::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  if (待放置_) 页面放置();
}

void frm自定义票据打印::Form_Load() {
  Label2->setText("所选打印机：" + print_output::currentPrinter().printerName());
  激活();
}

void frm自定义票据打印::激活() {
  if (已激活_) return;
  已激活_ = true;
  try {
    if (!票据过滤().isEmpty()) 票据簿列表();
    if (Tag == "前台收款" || Tag == "大业主收款" || Tag == "押金处理" || Tag == "内换票处理" || Tag == "调换票处理")
      获取前台收款数据();
    else if (Tag == "装修登记") 获取装修票据数据();
  } catch (const DbError& e) {
    MsgBox(用户可读说明(e), vbOKOnly);
    行数不足 = true;  // nothing can be printed from a half-read layout
  }
  if (票据过滤().isEmpty() && !行数不足 && 查找调用方(Tag) && 格式已载入) Command1->setEnabled(true);
}

bool frm自定义票据打印::初始化(const QString& PJLB) {
  // With a book filter the layout is found by its name alone (the
  // department's own first, should two departments use the name); without
  // one among the department's own layouts.
  const std::optional<票据格式> f = 票据过滤().isEmpty() ? 读取格式(数据库连接, PJLB, 格式部门())
                                                        : 读取格式按名称(数据库连接, PJLB, 格式部门());
  if (!f) return false;
  票据管理 = f->票据管理;
  编号字 = f->编号字;
  页 = 生成票据页(*f);
  Picture2->设置(&页);
  格式已载入 = true;
  页面放置();
  return true;
}

void frm自定义票据打印::获取前台收款数据() {
  const std::optional<前台收款数据> d = 前台数据来源 ? 前台数据来源() : std::nullopt;
  if (!d) return;
  // The exchange windows name the layout as it stands; the large-owner
  // window's entry is the category code and the layout's name.
  const QString name = Tag == "内换票处理" || Tag == "调换票处理" ? d->票据类型
                       : Tag == "大业主收款"                    ? d->票据类型.section(' ', 1, 1)
                                                                : 格式名称Of(d->票据类型);
  if (!初始化(name)) {
    MsgBox(k未找到格式, vbOKOnly);
    行数不足 = true;
    return;
  }
  数据 = 装载前台收款数据(页, *d);
  Picture2->刷新();
  if (数据.行数不足) {
    MsgBox(k行数不足, vbOKOnly);
    行数不足 = true;
    Command1->setEnabled(false);
  }
}

std::optional<前台收款数据> frm自定义票据打印::获取大业主收款数据() const {
  auto* w = dynamic_cast<frm大业主收款处理*>(查找窗口 ? 查找窗口("frm大业主收款处理") : nullptr);
  if (!w) return std::nullopt;
  前台收款数据 d;
  d.来源 = 票据来源::大业主收款;
  d.票据类型 = w->Combo2->currentText();
  d.收款方式 = w->Combo1->currentText();
  d.收款日期 = w->DTPicker1->date();
  d.开票日期 = w->DTPicker2->date();
  d.税额合计 = w->Text1[3]->text();
  FlexGrid* g = w->MSFlexGrid2;
  for (int r = 1; r < g->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < 12; ++c) cells << (c < g->Cols() ? g->TextMatrix(r, c) : QString());
    d.行.push_back({cells, g->RowData(r) == 1});
  }
  d.付款人 = w->Text5[0]->text();
  d.户名 = d.付款人;
  d.地址 = w->Text5[2]->text();
  d.备注 = w->Text5[4]->text();
  d.开票人 = 当前姓名;
  return d;
}

// The receipt of a deposit collection or conversion: the deposit window's
// receipt lines (item, months, count, unit price, amount, account, item
// code), its contract's customer and location.
std::optional<前台收款数据> frm自定义票据打印::押金处理数据() const {
  auto* w = dynamic_cast<frm押金处理*>(查找窗口 ? 查找窗口("frm押金处理") : nullptr);
  if (!w) return std::nullopt;
  前台收款数据 d;
  d.票据类型 = w->Combo2->currentText();
  d.收款方式 = w->Combo1->currentText();
  d.收款日期 = w->DTPicker1->date();
  for (const collection::押金开票行& l : w->票据行)
    d.行.push_back({{l.项目.trimmed(), l.摘要, l.单位, QString::number(l.数量), l.单价, l.金额.toString2(), QString(),
                     QString(), QString(), l.对应科目, l.项目代号, QString()},
                    true});
  d.付款人 = collection::押金付款人(w->Text2.at(11)->text());
  d.地址 = w->Text2.at(12)->text();
  d.合同编号 = w->Text2.at(10)->text();
  d.开票人 = w->Combo6->currentText().isEmpty() ? 当前姓名 : w->Combo6->currentText();
  return d;
}

std::optional<前台收款数据> frm自定义票据打印::获取内换票处理数据() const {
  auto* w = dynamic_cast<frm内部凭证换税控发票处理*>(查找窗口 ? 查找窗口(k内部凭证换票窗口) : nullptr);
  if (!w) return std::nullopt;
  前台收款数据 d;
  d.来源 = 票据来源::内换票处理;
  d.票据类型 = w->Combo2->currentText();
  d.收款方式 = "现金";
  d.收款日期 = Clock::today();
  d.税额合计 = w->Text7[6]->text();
  // The new invoice's lines in the order the line loader reads them: item,
  // summary, unit, quantity, price, amount, rate, tax, -, account, item
  // code, taxable account. They replace receipts, so none is a daily one.
  FlexGrid* g = w->MSFlexGrid3;
  for (int r = 1; r < g->Rows(); ++r) {
    QStringList cells;
    for (int c : {1, 2, 3, 4, 5, 6, 7, 8, -1, 9, 11, 10}) cells << (c >= 0 && c < g->Cols() ? g->TextMatrix(r, c) : QString());
    d.行.push_back({cells, false});
  }
  d.付款人 = w->Text7[0]->text();
  if (w->MSFlexGrid2->Rows() > 1) {
    // The payer links of the first replaced receipt, as the other roads write them.
    const exchange::票据键 k = w->列表键(1);
    d.合同编号 = k.合同编号;
    if (k.ZH_ID) d.ZH_ID = QString::number(*k.ZH_ID);
    if (k.DJ_ID) d.DJ_ID = QString::number(*k.DJ_ID);
    if (k.CW_ID) d.CW_ID = QString::number(*k.CW_ID);
  }
  d.开票人 = 当前姓名;
  return d;
}

std::optional<前台收款数据> frm自定义票据打印::获取调换票处理数据() const {
  QWidget* w = 调换票窗口;
  auto* g = w ? w->findChild<FlexGrid*>("MSFlexGrid3") : nullptr;
  if (!g) return std::nullopt;
  // The row number, rounded half to even.
  const int row = int(std::nearbyint(collection::前导数值(Picture1->property("Tag").toString()).toDouble()));
  if (row < 0 || row >= g->Rows()) return std::nullopt;
  前台收款数据 d;
  // Lines and fields are shown as the grid has them, as for an exchange.
  d.来源 = 票据来源::内换票处理;
  d.票据类型 = g->TextMatrix(row, 0);
  d.收款方式 = "现金";
  d.收款日期 = Clock::today();
  // Eight columns per line from column 9: item, summary, unit, quantity,
  // price, amount and two not shown; an empty item ends the lines.
  for (int c = 9; c <= g->Cols() - 8; c += 8) {
    if (g->TextMatrix(row, c).isEmpty()) break;
    QStringList cells;
    for (int k = 0; k < 12; ++k) cells << (k < 6 ? g->TextMatrix(row, c + k) : QString());
    d.行.push_back({cells, false});
  }
  const auto* payer = w->findChild<QLineEdit*>("Text3(6)");
  d.付款人 = payer ? payer->text() : QString();
  d.开票人 = 当前姓名;
  return d;
}

void frm自定义票据打印::获取装修票据数据() {
  if (!初始化(Picture3->property("Tag").toString())) {
    MsgBox(k未找到格式, vbOKOnly);
    行数不足 = true;
    return;
  }
  数据 = {};
  数据.头.收款方式 = "现金";
  // A recorded receipt carries its day.
  数据.头.开票日期 = 数据.头.收款日期 = Clock::today();
}

void frm自定义票据打印::票据簿列表() {
  // The books are those the user's department holds or shares, whichever
  // department's layout is printed.
  const std::vector<簿项> books = 打印票据簿(数据库连接, 当前部门编号, 票据过滤());
  {
    QSignalBlocker b1(Combo1), b2(Combo2);
    Combo1->clear();
    Combo2->clear();
    for (const 簿项& b : books) Combo1->addItem(b.文本, b.入库单编号);
  }
  if (Combo1->count() > 0) {
    Combo1->setCurrentIndex(0);
    票据编号列表();
  }
}

void frm自定义票据打印::票据编号列表() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The list is emptied once the numbers have been read: a failed read
  // keeps what it showed.
  std::vector<号项> numbers;
  try {
    numbers = 打印票据号(数据库连接, Combo1->currentData().toString());
  } catch (const DbError& e) {
    QApplication::restoreOverrideCursor();
    MsgBox(用户可读说明(e), vbOKOnly);
    return;
  }
  {
    QSignalBlocker b(Combo2);
    Combo2->clear();
  }
  for (const 号项& n : numbers) Combo2->addItem(n.票据编号, n.ID);
  QApplication::restoreOverrideCursor();
  if (Combo2->count() == 0) {
    Command6->setEnabled(false);
    本次票据编号.clear();
  } else {
    Combo2->setCurrentIndex(0);
    Combo2_Click();
  }
}

void frm自定义票据打印::Combo2_Click() {
  if (Combo2->currentIndex() < 0) return;
  本次票据编号 = Combo2->currentText();
  Command6->setEnabled(true);
}

void frm自定义票据打印::Command3_Click() {
  QPrintDialog dialog(&print_output::currentPrinter(), this);
  print_output::runDialog(dialog);
  Label2->setText("选择打印机：" + print_output::currentPrinter().printerName());
}

void frm自定义票据打印::Command4_Click() {
  const QPoint barTop = Picture3->mapTo(body(), QPoint(0, 0));
  const QPoint button = Command4->mapTo(body(), QPoint(0, 0));
  Picture4->move(button.x() + Command4->width() - Picture4->width(), barTop.y() - Picture4->height());
  Picture4->show();
  Picture4->raise();
}

void frm自定义票据打印::Command5_Click() {
  if (Combo2->currentIndex() < 0) {
    MsgBox("请确定票据编号", vbOKOnly);
    return;
  }
  Picture4->hide();
  if (!行数不足) Command1->setEnabled(true);
}

void frm自定义票据打印::Command6_Click() {
  if (Combo2->currentIndex() < 0) return;
  if (MsgBox("确认要作废" + Combo2->currentText() + " 这张单据", vbYesNo) == vbNo) return;
  if (!票据作废()) return;
  票据编号列表();
}

bool frm自定义票据打印::票据作废() {
  const 作废结果 r =
      作废票据号(数据库连接, Combo2->currentData().toLongLong(), 当前工号, Clock::now(), false, 重新连接);
  if (r.状态 == 作废状态::无法连接) {
    MsgBox("由于无法登录服务器，收款数据将不能保存。\n请记住本票据的编号，等本系统恢复运行后作废该票据，切记！", vbOKOnly);
    MsgBox("【提醒】本系统将自动退出！等服务器或网络正常后再使用本系统。", vbOKOnly);
    退出程序();
    return false;
  }
  // A number voided meanwhile keeps the void it has; the list shows it gone.
  if (r.状态 == 作废状态::数据库错误) MsgBox(r.说明, vbOKOnly);
  return true;
}

void frm自定义票据打印::票据打印() {
  if (打印输出) 打印输出(页);
}

void frm自定义票据打印::Command1_Click() {
  if (Command1->text() == "打印") {
    票据记录 rec;
    rec.自编号 = !票据管理;
    rec.编号字 = 编号字;
    if (票据管理) {
      if (Combo2->currentIndex() < 0) {
        MsgBox("请确定票据编号", vbOKOnly);
        return;
      }
      rec.票据ID = Combo2->currentData().toLongLong();
      // A number this window printed on before, chosen again, is printed on
      // once more.
      if (std::find(已记录号.begin(), 已记录号.end(), rec.票据ID) != 已记录号.end()) rec.已记录ID = rec.票据ID;
    }
    rec.部门编号 = 当前部门编号;
    rec.当前姓名 = 当前姓名;
    rec.头 = 数据.头;
    rec.付款人框 = 票据字段文本(页, "付款人");
    if (票据管理) {
      rec.地址框 = 票据字段文本(页, "地址");
      rec.备注框 = 票据字段文本(页, "备注");
    }
    rec.行 = 数据.行;
    const 记录结果 r = 记录票据(数据库连接, rec);
    if (r.状态 != 记录状态::已记录) {
      MsgBox(r.消息, vbOKOnly);
      if (票据管理 && r.状态 == 记录状态::票据号已用) 票据编号列表();
      return;
    }
    已记录 = r;
    if (票据管理) 已记录号.push_back(r.ID);
    本次票据编号 = r.票据编号;
    if (!票据管理) {
      写票据字段(页, "票据编号", r.票据编号);
      Picture2->刷新();
    }
  }
  票据打印();
  if (MsgBox("是否正常打印票据了？", vbYesNo) != vbYes) {
    if (票据管理) {
      MsgBox("请确认打印机处于正常，并处理作废的票据后，根据打印机上的票据编号选择票据，然后进行打印", vbOKOnly);
      // The spoilt number stays chosen, to be voided from the panel.
      Command6->show();
      Command6->setEnabled(true);
      Command1->setEnabled(false);
      Command4_Click();
    } else {
      MsgBox("请确认打印机处于正常,然后按[重新打印]按钮", vbOKOnly);
      Command1->setText("重新打印");
    }
    return;
  }
  // A caller without a result button ("装修登记") gets nothing back, and the
  // window stays open.
  const 调用方* caller = 查找调用方(Tag);
  if (!caller || caller->结果按钮.isEmpty()) return;
  if (已记录) 结果回传(已记录->入库单编号 + "," + 已记录->票据编号);
  closeWindow();
}

void frm自定义票据打印::结果回传(const QString& text) {
  const 调用方* c = 查找调用方(Tag);
  if (!c || c->结果按钮.isEmpty()) return;
  QWidget* w = c->窗口.isEmpty() ? 调换票窗口.data() : 查找窗口 ? 查找窗口(c->窗口) : nullptr;
  QPushButton* button = w ? w->findChild<QPushButton*>(c->结果按钮) : nullptr;
  if (button) button->setProperty("Tag", text);
}

void frm自定义票据打印::Command2_Click() {
  if (Command1->text() == "重新打印" && 已记录) {
    if (MsgBox("确认不再重新打印票据？\r\n如果您选择[是]，系统将自动作废该票据", vbYesNo) != vbYes) return;
    const 作废结果 r = 作废自编号票据(数据库连接, 编号字, 已记录->票据编号, 当前姓名, Clock::today());
    if (r.状态 == 作废状态::数据库错误) {
      MsgBox(r.消息, vbOKOnly);
      return;
    }
  }
  const 调用方* c = 查找调用方(Tag);
  if (c && c->退出时清空) 结果回传(QString());
  closeWindow();
}
