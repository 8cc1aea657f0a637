#include "collection/front_desk_window.h"
#include "collection/receipt_lines.h"
#include "toolkit/settings/settings.h"
#include "collection/scan_to_pay.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include "billing/receivable_split_window.h"
#include "common/blanks.h"
#include "common/office_list.h"
#include "common/session.h"
#include "platform/platform_lookups.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/tab_stops.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {

// Design widths of the right-hand frames (3345 and 7605 twips) and the gap
// between them (45 twips).
constexpr int kPayerKindWidth = twips::px(3345);
constexpr int kPayerFrameWidth = twips::px(7605);
constexpr int kGap = twips::px(45);

const QColor k应收底色(249, 243, 214);
const QColor k选中底色(0, 192, 192);
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// A display box: read only, on the button face.
QLineEdit* display(QWidget* parent, const QString& name) {
  QLineEdit* e = named<QLineEdit>(parent, name);
  e->setReadOnly(true);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, p.color(QPalette::Button));
  e->setPalette(p);
  return e;
}

// The built receipt lines and the totals as they stand, to be put back when
// a tick cannot be carried out (an amount beyond the range).
class LinesSnapshot {
 public:
  LinesSnapshot(FlexGrid* lines, const std::array<QLineEdit*, 6>& totals) : lines_(lines), totals_(totals) {
    row_ = lines->Row();
    for (int r = 0; r < lines->Rows(); ++r) {
      texts_.push_back(lines->RowTexts(r));
      data_.push_back(lines->RowData(r));
      std::vector<QColor> colors;
      for (int c = 0; c < lines->Cols(); ++c) colors.push_back(lines->CellBackColor(r, c));
      colors_.push_back(std::move(colors));
    }
    for (QLineEdit* e : totals) shown_ << (e ? e->text() : QString());
  }
  void restore() const {
    lines_->setRows(int(texts_.size()));
    for (int r = 1; r < int(texts_.size()); ++r) {
      lines_->setRowTexts(r, texts_[size_t(r)]);
      lines_->setRowData(r, data_[size_t(r)]);
      for (int c = 0; c < int(colors_[size_t(r)].size()); ++c) lines_->setCellBackColor(r, c, colors_[size_t(r)][size_t(c)]);
    }
    if (row_ < lines_->Rows()) lines_->setRow(row_);
    for (size_t i = 0; i < totals_.size(); ++i)
      if (totals_[i]) totals_[i]->setText(shown_[qsizetype(i)]);
  }

 private:
  FlexGrid* lines_;
  std::array<QLineEdit*, 6> totals_;
  int row_ = 0;
  std::vector<QStringList> texts_;
  std::vector<qint64> data_;
  std::vector<std::vector<QColor>> colors_;
  QStringList shown_;
};

QDateEdit* datePicker(QWidget* parent, const QString& name) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(name);
  d->setDisplayFormat("yyyy-MM-dd");
  d->setCalendarPopup(true);
  return d;
}

// The node pictures, by their position in the picture list.
QIcon nodeIcon(int position) {
  static QHash<int, QIcon> cache;
  if (cache.contains(position)) return cache.value(position);
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (position) {
    case 图片楼宇:  // a house
      p.setBrush(QColor(70, 110, 170));
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygon({{1, 8}, {8, 1}, {15, 8}}));
      p.drawRect(3, 8, 10, 7);
      break;
    case 图片业户:
    case 图片租户:  // a person
      p.setBrush(position == 图片业户 ? QColor(40, 130, 60) : QColor(180, 110, 30));
      p.setPen(Qt::NoPen);
      p.drawEllipse(5, 1, 6, 6);
      p.drawRoundedRect(2, 8, 12, 7, 3, 3);
      break;
    case 图片车位组:  // a house with a car
      p.setBrush(QColor(70, 110, 170));
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygon({{1, 7}, {8, 1}, {15, 7}}));
      p.setBrush(QColor(200, 60, 60));
      p.drawRoundedRect(3, 9, 10, 5, 2, 2);
      break;
    case 图片车位:  // cars
      p.setBrush(QColor(200, 60, 60));
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(1, 3, 9, 5, 2, 2);
      p.drawRoundedRect(6, 9, 9, 5, 2, 2);
      break;
    case 图片合同:  // a red dot
      p.setBrush(QColor(220, 0, 0));
      p.setPen(Qt::NoPen);
      p.drawEllipse(4, 4, 8, 8);
      break;
    case 图片履行中:  // a closed red book
      p.setBrush(QColor(190, 20, 20));
      p.setPen(Qt::NoPen);
      p.drawRect(3, 1, 10, 14);
      break;
    case 图片已中止:  // an open book
      p.setBrush(QColor(130, 130, 130));
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygon({{1, 3}, {8, 5}, {8, 15}, {1, 13}}));
      p.drawPolygon(QPolygon({{15, 3}, {8, 5}, {8, 15}, {15, 13}}));
      break;
    default:
      break;
  }
  p.end();
  return cache[position] = QIcon(pm);
}

QString keyOf(const QTreeWidgetItem* n) { return n ? n->data(0, kKeyRole).toString() : QString(); }
QString tagOf(const QTreeWidgetItem* n) { return n ? n->data(0, kTagRole).toString() : QString(); }

// The busy pointer for the lifetime of the guard.
struct Hourglass {
  explicit Hourglass(bool on = true) : on_(on) {
    if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Hourglass() {
    if (on_) QApplication::restoreOverrideCursor();
  }
  bool on_;
};

// The grid hidden while it fills, shown again at the end.
struct HiddenWhileFilling {
  explicit HiddenWhileFilling(FlexGrid* g) : g_(g) { g_->setRedraw(false); }
  ~HiddenWhileFilling() { g_->setRedraw(true); }
  FlexGrid* g_;
};

}  // namespace

Frm前台收款处理::Frm前台收款处理(QWidget* parent) : ChildWindow("frm前台收款处理", parent) {
  setCaption("日常收款处理");
  QFont f = font();  // the program's face, at nine points
  f.setPointSize(9);
  setFont(f);
  buildUi();
  resize(1280, 800);
  拆分处理 = [this](int row) { 打开拆分(row); };
}

// The 拆分 cell: the split dialog on the row; a stored split rewrites the
// row's amount and appends one unticked row per part.
void Frm前台收款处理::打开拆分(int row) {
  FlexGrid* g = MSFlexGrid1;
  const int last = g->Cols() - 1;
  auto* dialog = new frm应收金额调整;
  dialog->Form_Load();
  const QString entry = Combo3->currentText();
  dialog->设置拆分行(g->TextMatrix(row, 2), g->TextMatrix(row, 3), g->TextMatrix(row, 4), g->TextMatrix(row, 5),
                     g->TextMatrix(row, last - 1), g->TextMatrix(row, last).toLongLong(),
                     entry.left(entry.indexOf(' ')), QString());
  dialog->拆分完成 = [this, dialog, g, row, last] {
    g->setTextMatrix(row, 4, dialog->新金额().toPlainString());
    for (const auto& part : dialog->部分行()) {
      const int r = g->Rows();
      g->setRows(r + 1);
      g->setRowTexts(r, {QString::number(r), QString(), g->TextMatrix(row, 2), g->TextMatrix(row, 3), part.金额,
                         g->TextMatrix(row, 5), QString(), QStringLiteral("拆分")});
      g->setTextMatrix(r, last - 1, g->TextMatrix(row, last - 1));
      g->setTextMatrix(r, last, QString::number(part.ZJ_ID));
      g->setCellPicture(r, 1, 勾选.图(false));
      g->setCellPictureAlignment(r, 1, FlexGrid::flexAlignCenterCenter);
      g->setRowData(r, 0);
      g->setRow(r);
    }
  };
  dialog->showModal();
}

void Frm前台收款处理::buildUi() {
  QWidget* b = body();
  auto* root = new QVBoxLayout(b);
  root->setContentsMargins(4, 4, 4, 0);
  root->setSpacing(3);
  auto* columns = new QHBoxLayout;
  root->addLayout(columns, 1);

  // ---- left column: office, display choice, trees ----------------------------
  auto* left = new QVBoxLayout;
  columns->addLayout(left, 1);
  auto* top = new QHBoxLayout;
  Label6_0 = named<QLabel>(b, "Label6(0)", "项目关键字");
  Text11 = named<QLineEdit>(b, "Text11");
  Text11->setFixedWidth(90);
  Command28 = named<QPushButton>(b, "Command28", "定位");
  Command28->setMinimumWidth(0);
  Command28->setFixedWidth(Command28->fontMetrics().horizontalAdvance("定位") + 24);
  // The office list takes what the payer tree leaves of the row.
  Combo3 = named<QComboBox>(b, "Combo3");
  Combo3->setMinimumWidth(60);
  Combo3->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Combo3->setMinimumContentsLength(4);
  top->addWidget(Label6_0);
  top->addWidget(Text11);
  top->addWidget(Command28);
  top->addWidget(Combo3, 1);
  left->addLayout(top);
  auto* kind = new QHBoxLayout;
  Label5 = named<QLabel>(b, "Label5", "收款对象");
  Picture8 = new QFrame(b);
  Picture8->setObjectName("Picture8");
  {
    auto* h = new QHBoxLayout(Picture8);
    h->setContentsMargins(0, 0, 0, 0);
    Option4 = named<QRadioButton>(Picture8, "Option4", "显示座落");
    Option5 = named<QRadioButton>(Picture8, "Option5", "显示合同编号");
    Option4->setChecked(true);
    h->addWidget(Option4);
    h->addWidget(Option5);
  }
  kind->addWidget(Label5);
  kind->addSpacing(6);
  kind->addWidget(Picture8);
  kind->addStretch(1);
  left->addLayout(kind);
  auto* trees = new QGridLayout;
  TreeView1 = new QTreeWidget(b);
  TreeView2 = new QTreeWidget(b);
  TreeView4 = new QTreeWidget(b);
  int n = 0;
  for (QTreeWidget* t : {TreeView1, TreeView2, TreeView4}) {
    t->setObjectName(n == 0 ? "TreeView1" : n == 1 ? "TreeView2" : "TreeView4");
    t->setHeaderHidden(true);
    t->setUniformRowHeights(true);
    t->hide();
    trees->addWidget(t, 0, 0);
    ++n;
  }
  left->addLayout(trees, 1);

  // ---- right column: payer, receivables, collection ---------------------------
  // The payer frames and the payer-kind frame keep their design widths at
  // every window width, as the receipt panel over the receivables does; the
  // payer tree on the left takes the rest.
  auto* rightHost = new QWidget(b);
  rightHost->setFixedWidth(kPayerFrameWidth + kGap + kPayerKindWidth);
  auto* right = new QVBoxLayout(rightHost);
  right->setContentsMargins(0, 0, 0, 0);
  columns->addWidget(rightHost);
  auto* band = new QHBoxLayout;
  band->setSpacing(kGap);
  right->addLayout(band);
  auto* payer = new QGridLayout;
  band->addLayout(payer, 1);
  auto textRow = [](QGridLayout* g, int row, int col, QLabel* l, QLineEdit* e, int span = 1) {
    g->addWidget(l, row, col);
    g->addWidget(e, row, col + 1, 1, span);
  };
  Frame1 = named<QGroupBox>(b, "Frame1", "业户概要信息");
  {
    auto* g = new QGridLayout(Frame1);
    for (int i = 0; i <= 4; ++i) Text2[size_t(i)] = display(Frame1, QString("Text2(%1)").arg(i));
    textRow(g, 0, 0, named<QLabel>(Frame1, "Label11(0)", "业户地址"), Text2[0], 3);
    textRow(g, 1, 0, named<QLabel>(Frame1, "Label11(1)", "业户名称"), Text2[1]);
    textRow(g, 1, 2, named<QLabel>(Frame1, "Label11(2)", "房屋性质"), Text2[2]);
    textRow(g, 2, 0, named<QLabel>(Frame1, "Label11(3)", "联系电话"), Text2[3]);
    g->addWidget(Text2[4], 2, 3);
    Command11 = named<QPushButton>(Frame1, "Command11", "多业户收费");
    Command11->setEnabled(false);
    g->addWidget(Command11, 0, 4);
  }
  Frame2 = named<QGroupBox>(b, "Frame2", "租赁户信息");
  {
    auto* g = new QGridLayout(Frame2);
    for (int i = 0; i <= 3; ++i) Text3[size_t(i)] = display(Frame2, QString("Text3(%1)").arg(i));
    textRow(g, 0, 0, named<QLabel>(Frame2, "Label4(0)", "租赁户地址"), Text3[0], 3);
    textRow(g, 1, 0, named<QLabel>(Frame2, "Label4(1)", "租赁户名称"), Text3[1]);
    textRow(g, 1, 2, named<QLabel>(Frame2, "Label4(2)", "房屋性质"), Text3[2]);
    textRow(g, 2, 0, named<QLabel>(Frame2, "Label4(3)", "联系电话"), Text3[3]);
  }
  Frame9 = named<QGroupBox>(b, "Frame9", "车主（车位产权人）信息");
  {
    auto* g = new QGridLayout(Frame9);
    for (int i = 5; i <= 9; ++i) Text2[size_t(i)] = display(Frame9, QString("Text2(%1)").arg(i));
    textRow(g, 0, 0, named<QLabel>(Frame9, "Label11(5)", "车主（车位产权人）"), Text2[5]);
    textRow(g, 0, 2, named<QLabel>(Frame9, "Label11(6)", "车库名称"), Text2[6]);
    textRow(g, 1, 0, named<QLabel>(Frame9, "Label11(7)", "车位编号"), Text2[7]);
    textRow(g, 1, 2, named<QLabel>(Frame9, "Label11(8)", "车 牌 号"), Text2[8]);
    textRow(g, 2, 0, named<QLabel>(Frame9, "Label11(9)", "联系电话"), Text2[9]);
    Command26 = named<QPushButton>(Frame9, "Command26", "合并收费");
    Command26->setEnabled(false);
    g->addWidget(Command26, 2, 3);
  }
  Frame10 = named<QGroupBox>(b, "Frame10", "租赁客户信息");
  {
    auto* g = new QGridLayout(Frame10);
    for (int i = 10; i <= 13; ++i) Text2[size_t(i)] = display(Frame10, QString("Text2(%1)").arg(i));
    textRow(g, 0, 0, named<QLabel>(Frame10, "Label11(10)", "合同编号"), Text2[10]);
    Label3 = named<QLabel>(Frame10, "Label3", "合同状态");
    textRow(g, 0, 2, Label3, Text2[13]);
    textRow(g, 1, 0, named<QLabel>(Frame10, "Label11(11)", "客      户"), Text2[11], 3);
    textRow(g, 2, 0, named<QLabel>(Frame10, "Label11(12)", "座      落"), Text2[12], 2);
    Command222 = named<QPushButton>(Frame10, "Command222", "合并收费");
    Command222->setEnabled(false);
    g->addWidget(Command222, 2, 3);
  }
  for (QGroupBox* fr : {Frame1, Frame2, Frame9, Frame10}) {
    fr->setFixedHeight(118);
    fr->hide();
    payer->addWidget(fr, 0, 0);
  }
  Frame7 = named<QGroupBox>(b, "Frame7", "收款对象选择");
  Frame7->setFixedWidth(kPayerKindWidth);
  {
    auto* v = new QVBoxLayout(Frame7);
    Option3[0] = named<QRadioButton>(Frame7, "Option3(0)", "本区域业户");
    Option3[1] = named<QRadioButton>(Frame7, "Option3(1)", "客户停车收费");
    Option3[4] = named<QRadioButton>(Frame7, "Option3(4)", "租赁客户");
    Option3[4]->setChecked(true);
    for (int i : {0, 1, 4}) v->addWidget(Option3[size_t(i)]);
    oneTabStop({Option3[0], Option3[1], Option3[4]});
  }
  Frame7->setFixedHeight(118);
  band->addWidget(Frame7);

  Frame3 = named<QGroupBox>(b, "Frame3", "应收列表");
  {
    auto* v = new QVBoxLayout(Frame3);
    auto* h = new QHBoxLayout;
    Check1 = new QCheckBox("全部已到期的应收账", Frame3);
    Check1->setObjectName("Check1");
    Option1[0] = named<QRadioButton>(Frame3, "Option1(0)", "按项目排序");
    Option1[1] = named<QRadioButton>(Frame3, "Option1(1)", "按应收年月排序");
    Option1[0]->setChecked(true);
    Command20 = named<QPushButton>(Frame3, "Command20", "收款情况");
    Command20->setEnabled(false);
    h->addWidget(Check1);
    h->addSpacing(12);
    h->addWidget(Option1[0]);
    h->addWidget(Option1[1]);
    h->addStretch(1);
    h->addWidget(Command20);
    v->addLayout(h);
    MSFlexGrid1 = new FlexGrid(Frame3);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    v->addWidget(MSFlexGrid1, 1);
    勾选.建立(Frame3);
  }
  right->addWidget(Frame3, 1);
  Frame4 = named<QGroupBox>(b, "Frame4", "收费处理");
  {
    auto* h = new QHBoxLayout(Frame4);
    Text1[0] = named<QLineEdit>(Frame4, "Text1(0)");
    for (int i = 1; i <= 5; ++i) Text1[size_t(i)] = named<QLineEdit>(b, QString("Text1(%1)").arg(i));
    for (QLineEdit* e : Text1) e->installEventFilter(this);
    for (int i = 0; i <= 3; ++i) {
      Text1[size_t(i)]->setAlignment(Qt::AlignRight);
      Text1[size_t(i)]->setReadOnly(true);
      Text1[size_t(i)]->setText("0.00");
    }
    Text1[0]->setFixedWidth(130);
    Command36 = named<QPushButton>(Frame4, "Command36", "押金收款处理");
    Command27 = named<QPushButton>(Frame4, "Command27", "下一步    票据信息");
    Command18 = named<QPushButton>(Frame4, "Command18", "退出日常收费");
    h->addWidget(named<QLabel>(Frame4, "Label1(35)", "合计金额"));
    h->addWidget(Text1[0]);
    h->addStretch(1);
    h->addWidget(Command36);
    h->addWidget(Command27);
    h->addWidget(Command18);
  }
  right->addWidget(Frame4);

  // ---- search bar and status bar ------------------------------------------------
  Picture40 = new QFrame(b);
  Picture40->setObjectName("Picture40");
  Picture40->setFrameStyle(QFrame::Panel | QFrame::Raised);
  {
    auto* h = new QHBoxLayout(Picture40);
    h->setContentsMargins(6, 4, 6, 4);
    Label1_59 = named<QLabel>(Picture40, "Label1(59)", "合同关键字");
    Text13 = named<QLineEdit>(Picture40, "Text13");
    Text13->setMinimumWidth(240);
    Command21 = named<QPushButton>(Picture40, "Command21", "查询");
    h->addWidget(Label1_59);
    h->addWidget(Text13);
    h->addWidget(Command21);
    Combo9 = named<QComboBox>(Picture40, "Combo9");
    Label1_58 = named<QLabel>(Picture40, "Label1(58)", "定位");
    Combo9->hide();
    Label1_58->hide();
    h->addStretch(1);
  }
  root->addWidget(Picture40);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  Picture4 = buildReceiptPanel();
  Picture7 = buildScanPanel();
  buildTitlePanel();
  connectCollection();
  connectOtherCharges();
  connectMerge();
  buildEInvoice();
  // The e-invoice roads are offered only when their procedures are present.
  Option2[0]->setEnabled(bool(全电发票处理));
  Check8->setEnabled(bool(全电发票销账处理));

  for (int i : {0, 1, 4})
    on(Option3[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Option3_Click(i);
    });
  on(Option4, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option4_Click();
  });
  on(Option5, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option5_Click();
  });
  for (int i : {0, 1})
    on(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Option1_Click(i);
    });
  // Picking the office already chosen changes office again, as any pick does.
  onComboClick(Combo3, this, [this] { Combo3_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  MSFlexGrid1->setSpaceTicks(1);
  onNodeClick(TreeView1, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  onNodeClick(TreeView2, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
  onNodeClick(TreeView4, this, [this](QTreeWidgetItem* n) { TreeView4_NodeClick(n); });
  on(Command21, &QPushButton::clicked, this, [this](bool) { Command21_Click(); });
  on(Command27, &QPushButton::clicked, this, [this](bool) { Command27_Click(); });
  on(Image4, &QToolButton::clicked, this, [this](bool) { Image4_Click(); });
  on(Command18, &QPushButton::clicked, this, [this](bool) { Command18_Click(); });
  on(Command36, &QPushButton::clicked, this, [this](bool) { Command36_Click(); });
  Text13->installEventFilter(this);
  // The locator's pick of the office already chosen is a pick all the same.
  定位器 = new property::管理处定位器(Text11, Command28,
                                     property::管理处定位器::列表接口{
                                         [this] { return Combo3->count(); },
                                         [this](int i) { return Combo3->itemText(i); },
                                         [this](int i) {
                                           if (Combo3->currentIndex() == i)
                                             Combo3_Click();
                                           else
                                             Combo3->setCurrentIndex(i);
                                         }},
                                     "定位");
}

QFrame* Frm前台收款处理::buildReceiptPanel() {
  auto* p = new QFrame(body());
  p->setObjectName("Picture4");
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setAutoFillBackground(true);
  p->hide();
  auto* v = new QVBoxLayout(p);
  auto* title = new QHBoxLayout;
  title->addWidget(named<QLabel>(p, "Label1(38)", "票据详细信息"));
  title->addStretch(1);
  Image4 = new QToolButton(p);
  Image4->setObjectName("Image4");
  Image4->setText("×");
  title->addWidget(Image4);
  v->addLayout(title);
  auto* g = new QGridLayout;
  Combo2 = named<QComboBox>(p, "Combo2");
  // The design entries, none chosen, until an office's types replace them.
  Combo2->addItems({"税控发票", "非税控发票", "收据", k不记录票据信息});
  Combo2->setCurrentIndex(-1);
  Combo5 = named<QComboBox>(p, "Combo5");
  Combo8 = named<QComboBox>(p, "Combo8");
  auto* l18 = Label1_18 = named<QLabel>(p, "Label1(18)", "票据簿");
  auto* l19 = Label1_19 = named<QLabel>(p, "Label1(19)", "票据");
  for (QWidget* w : std::initializer_list<QWidget*>{Combo5, Combo8, l18, l19}) w->setEnabled(false);
  Combo5->setMinimumWidth(140);
  Combo8->setMinimumWidth(85);
  // Long receipt types and books do not widen the lists past the panel's
  // design width (the layout would then draw "票据" over the book list); a
  // list widens its drop-down to its entries when it opens.
  for (QComboBox* c : {Combo2, Combo5, Combo8}) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(4);
  }
  // The office's receipt types ("01 增值税普通发票") show whole.
  Combo2->setMinimumWidth(Combo2->fontMetrics().horizontalAdvance("01 增值税普通发票") + 32);
  g->addWidget(named<QLabel>(p, "Label1(24)", "票据类型"), 0, 0);
  g->addWidget(Combo2, 0, 1);
  g->addWidget(l18, 0, 2);
  g->addWidget(Combo5, 0, 3);
  g->addWidget(l19, 0, 4);
  g->addWidget(Combo8, 0, 5);
  Text10 = named<QLineEdit>(p, "Text10");
  Text10->setFixedWidth(75);
  auto* locate = named<QLabel>(p, "Label2(0)", "定位票据");
  locate->setStyleSheet("color: rgb(255, 0, 0)");
  g->addWidget(locate, 0, 6);
  g->addWidget(Text10, 0, 7);
  for (int i = 0; i <= 4; ++i) Text5[size_t(i)] = named<QLineEdit>(p, QString("Text5(%1)").arg(i));
  Combo11 = named<QComboBox>(p, "Combo11");
  Check9 = new QCheckBox("事业单位", p);
  Check9->setObjectName("Check9");
  Check9->setEnabled(false);
  g->addWidget(named<QLabel>(p, "Label7(3)", "付款人"), 1, 0);
  g->addWidget(Text5[0], 1, 1, 1, 3);
  g->addWidget(Combo11, 1, 4);
  g->addWidget(Check9, 1, 5);
  Command29 = named<QPushButton>(p, "Command29", "发票抬头库");
  g->addWidget(Command29, 1, 6, 1, 2);
  g->addWidget(named<QLabel>(p, "Label7(2)", "纳税人识别号"), 2, 0);
  g->addWidget(Text5[1], 2, 1, 1, 3);
  // Beside the taxpayer number, in red; usable only for an other-charges
  // receipt.
  Check4 = named<QCheckBox>(p, "Check4", "开具无付款人关联信息票据");
  Check4->setStyleSheet("color: rgb(255, 0, 0)");
  Check4->setEnabled(false);
  g->addWidget(Check4, 2, 4, 1, 4);
  g->addWidget(named<QLabel>(p, "Label7(13)", "地址、电话"), 3, 0);
  g->addWidget(Text5[2], 3, 1, 1, 5);
  g->addWidget(named<QLabel>(p, "Label7(12)", "开户行及账号"), 4, 0);
  g->addWidget(Text5[3], 4, 1, 1, 5);
  // The code and number of an e-invoice issued elsewhere, in pink over the
  // address row while 已开全电发票销账 is ticked.
  Picture14 = new QFrame(p);
  Picture14->setObjectName("Picture14");
  Picture14->setAutoFillBackground(true);
  {
    QPalette pink = Picture14->palette();
    pink.setColor(QPalette::Window, QColor(255, 192, 192));
    Picture14->setPalette(pink);
  }
  auto* wh = new QHBoxLayout(Picture14);
  wh->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 2; ++i) {
    Text17[size_t(i)] = named<QLineEdit>(Picture14, QString("Text17(%1)").arg(i));
    Text17[size_t(i)]->setMaxLength(20);
  }
  wh->addWidget(named<QLabel>(Picture14, "Label2(1)", "发票代码"));
  wh->addWidget(Text17[0]);
  wh->addWidget(named<QLabel>(Picture14, "Label2(2)", "发票号码"));
  wh->addWidget(Text17[1]);
  Picture14->hide();
  g->addWidget(Picture14, 3, 0, 1, 8);
  v->addLayout(g);
  Check6 = new QCheckBox("无需打印票据", p);
  Check6->setObjectName("Check6");
  Check2 = new QCheckBox(" 预开票据", p);
  Check2->setObjectName("Check2");
  Command15[0] = named<QPushButton>(p, "Command15(0)", "增行");
  Command15[1] = named<QPushButton>(p, "Command15(1)", "删行");
  Check8 = named<QCheckBox>(p, "Check8", "已开全电发票销账");
  // The line buttons stand under the lines (see buildEInvoice), the ways a
  // receipt is made beside the receipt date.
  Command2 = named<QPushButton>(p, "Command2", "添加其它项目");
  Command15[0]->setEnabled(false);
  Command15[1]->setEnabled(false);
  MSFlexGrid2 = new FlexGrid(p);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  v->addWidget(MSFlexGrid2, 1);
  // The item picker over the lines, and the office's whole item tree.
  TreeView3 = new QTreeWidget(p);
  TreeView3->setObjectName("TreeView3");
  TreeView3->setHeaderHidden(true);
  TreeView3->hide();
  TreeView5 = new QTreeWidget(p);
  TreeView5->setObjectName("TreeView5");
  TreeView5->setHeaderHidden(true);
  TreeView5->hide();
  buildOtherCharges(p);
  v->insertWidget(v->indexOf(MSFlexGrid2), Picture1);
  auto* totals = new QGridLayout;
  totals->addWidget(named<QLabel>(p, "Label7(14)", "备注"), 0, 0);
  totals->addWidget(Text5[4], 0, 1, 1, 5);
  const char* captions[] = {"价税合计", "收入合计", "税额合计"};
  const int labels[] = {5, 4, 2};
  for (int i = 1; i <= 3; ++i) {
    Text1[size_t(i)]->setParent(p);
    totals->addWidget(named<QLabel>(p, QString("Label1(%1)").arg(labels[i - 1]), QString::fromUtf8(captions[i - 1])), 1,
                      (i - 1) * 2);
    totals->addWidget(Text1[size_t(i)], 1, (i - 1) * 2 + 1);
  }
  DTPicker1 = datePicker(p, "DTPicker1");
  DTPicker2 = datePicker(p, "DTPicker2");
  Combo1 = named<QComboBox>(p, "Combo1");
  Combo6 = named<QComboBox>(p, "Combo6");
  Combo7 = named<QComboBox>(p, "Combo7");
  totals->addWidget(named<QLabel>(p, "Label1(6)", "收款日期"), 2, 0);
  totals->addWidget(DTPicker1, 2, 1);
  totals->addWidget(named<QLabel>(p, "Label1(3)", "收款方式"), 2, 2);
  totals->addWidget(Combo1, 2, 3);
  // The invoice kind of whatever this panel collects: ticked receivables
  // and other charges alike.
  auto* kinds = new QHBoxLayout;
  Option2[0] = named<QRadioButton>(p, "Option2(0)", "全电发票");
  Option2[1] = named<QRadioButton>(p, "Option2(1)", "纸质发票");
  Option2[1]->setChecked(true);
  Picture12 = new QFrame(p);
  Picture12->setObjectName("Picture12");
  auto* kh = new QHBoxLayout(Picture12);
  kh->setContentsMargins(0, 0, 0, 0);
  Option6 = named<QRadioButton>(Picture12, "Option6", "普票");
  Option7 = named<QRadioButton>(Picture12, "Option7", "专票");
  Option6->setChecked(true);
  // Each pair is a choice of its own (the panel's other options are nested
  // in it and would otherwise share in it).
  for (auto pair : {std::pair<QRadioButton*, QRadioButton*>{Option2[0], Option2[1]}, {Option6, Option7}}) {
    auto* group = new QButtonGroup(p);
    group->addButton(pair.first);
    group->addButton(pair.second);
  }
  kh->addWidget(Option6);
  kh->addWidget(Option7);
  kinds->addWidget(Option2[0]);
  kinds->addWidget(Option2[1]);
  kinds->addSpacing(12);
  kinds->addWidget(Picture12);
  kinds->addStretch(1);
  totals->addLayout(kinds, 2, 4, 1, 2);
  Text1[4]->setParent(p);
  Text1[5]->setParent(p);
  // The e-invoice's delivery: its band caption shares the row's first cell.
  auto* delivery = new QHBoxLayout;
  delivery->setContentsMargins(0, 0, 0, 0);
  delivery->addWidget(named<QLabel>(p, "Label1(37)", "电子发票附加信息："));
  delivery->addWidget(named<QLabel>(p, "Label1(36)", "移动电话号码"));
  totals->addLayout(delivery, 3, 0);
  totals->addWidget(Text1[4], 3, 1);
  totals->addWidget(named<QLabel>(p, "Label1(32)", "邮箱地址"), 3, 2);
  totals->addWidget(Text1[5], 3, 3, 1, 3);
  totals->addWidget(named<QLabel>(p, "Label6(3)", "开票日期"), 4, 0);
  totals->addWidget(DTPicker2, 4, 1);
  totals->addWidget(named<QLabel>(p, "Label6(1)", "开票人"), 4, 2);
  totals->addWidget(Combo6, 4, 3);
  totals->addWidget(named<QLabel>(p, "Label6(2)", "收款人"), 4, 4);
  totals->addWidget(Combo7, 4, 5);
  // The ways a receipt is made, under the receipt date.
  auto* made = new QHBoxLayout;
  made->setContentsMargins(0, 0, 0, 0);
  for (QWidget* c : std::initializer_list<QWidget*>{Check2, Check6, Check8}) made->addWidget(c);
  made->addStretch(1);
  totals->addLayout(made, 5, 1, 1, 5);
  v->addLayout(totals);
  auto* actions = new QHBoxLayout;
  Command10 = named<QPushButton>(p, "Command10", "扫码收款");
  Command10->setEnabled(false);
  Command1 = named<QPushButton>(p, "Command1", "收款确定");
  Command4 = named<QPushButton>(p, "Command4", "开具其他收费项目票据");
  Command16 = named<QPushButton>(p, "Command16", "票据打印");
  // 收款确定 hands a daily collection to printing; the button itself
  // serves the other-charges receipt (see Check6_Click).
  Command16->setEnabled(false);
  Command17 = named<QPushButton>(p, "Command17", "数据重新推送");
  Command22 = named<QPushButton>(p, "Command22", "开票项目设置");
  Command3 = named<QPushButton>(p, "Command3", "已开票据查询");
  Command3->setVisible(windowRegistry().has("frm票据查询New"));
  actions->addWidget(Command4);
  actions->addWidget(Command3);
  actions->addWidget(Command22);
  actions->addWidget(Command17);
  actions->addStretch(1);
  actions->addWidget(Command16);
  actions->addWidget(Command10);
  actions->addWidget(Command1);
  v->addLayout(actions);
  MSFlexGrid2->setFormatString(
      "<项目                     |<摘要                                  |^单位   |>数量    |>单价          |>金额          "
      "|>税率 |>税额        ||<对应科目         |||||||");
  keepTabStopsAsRead(p);  // from the receipt type down to 收款确定
  return p;
}

// ---- loading ---------------------------------------------------------------------

void Frm前台收款处理::Form_Load() {
  票据行数 = 200;
  发票最大行数 = 7;
  Option7->setChecked(true);
  {
    // Shown, not chosen: 事业单位 stays locked until the cashier picks a kind.
    QSignalBlocker block(Combo11);
    Combo11->clear();
    Combo11->addItems({"单位", "个人"});
    Combo11->setCurrentIndex(0);
  }
  Check9->setChecked(true);
  TreeView4->show();
  TreeView4->raise();
  Frame10->show();
  Frame10->raise();
  Hourglass busy;
  Text11->clear();
  Command21->setText("查询");
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setColWidth(8, 45);
  for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  for (int c = 11; c <= 16; ++c) MSFlexGrid2->setColWidth(c, 0);
  MSFlexGrid2->setCellBackColor(0, 8, QColor(255, 0, 0));
  MSFlexGrid1->setFormatString(
      "<序  |<收|<项目               |<应收年月|>应收金额|<对应科目       |^拆分|<备注                                        "
      "|||");
  MSFlexGrid1->setRows(2);
  MSFlexGrid1->setFixedCols(2);
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  for (int c = 8; c <= 10; ++c) MSFlexGrid1->setColWidth(c, 0);
  DTPicker1->setDate(Clock::today());
  DTPicker2->setDate(Clock::today());
  清空收款对象信息();
  加载管理处列表();
  管理处部门代号 = 当前部门编号;
  if (!专项审核权限) 追加授权管理处();
  收款方式列表刷新();
  if (Combo1->count() > 0) {
    if (Combo1->currentIndex() == 0) Combo1_Click();
    else Combo1->setCurrentIndex(0);
  }
  用户楼域范围 = property::楼域范围列表(数据库连接, 当前工号);
  Command1->setEnabled(!专项审核权限);
  Command4->setEnabled(!专项审核权限);
  获取扫码支付接口设置();
}

void Frm前台收款处理::获取扫码支付接口设置() { 扫码支付接口地址 = collection::扫码支付接口地址(数据库连接); }

void Frm前台收款处理::加载管理处列表() {
  QSignalBlocker block(Combo3);
  Combo3->clear();
  try {
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo3->addItem(o.列表文本());
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("错误号：%1\n错误描述：%2", number, text), vbInformation);
  }
  Combo3->setCurrentIndex(-1);
}

// The offices granted to the user that are not commercial follow the
// department's offices; nothing is checked for repetition.
void Frm前台收款处理::追加授权管理处() {
  QSignalBlocker block(Combo3);
  const int chosen = Combo3->currentIndex();
  for (const 管理处信息& o : 授权非商用管理处(数据库连接, 当前工号)) Combo3->addItem(o.列表文本());
  Combo3->setCurrentIndex(chosen);
}

void Frm前台收款处理::票据类型刷新() {
  {
    // Filled quietly: the first entry added would otherwise count as chosen
    // while it is still the last one.
    QSignalBlocker block(Combo2);
    Combo2->clear();
    for (const 列表项& e : 票据类型列表(数据库连接, 管理处部门代号)) Combo2->addItem(e.文本, e.数据);
    Combo2->setCurrentIndex(-1);
  }
  // A workstation may name its usual type in ZPDYPJLX.INI of the data folder.
  const std::optional<QString> preset = collection::预选票据类型(settings::dataPath("ZPDYPJLX.INI"));
  if (!preset) {
    Combo2->setCurrentIndex(0);
    return;
  }
  for (int i = 0; i < Combo2->count(); ++i)
    if (Combo2->itemText(i) == *preset) {
      Combo2->setCurrentIndex(i);
      return;
    }
}

void Frm前台收款处理::收款方式列表刷新() {
  // A list that cannot be read is reported and the window goes on loading.
  std::vector<列表项> methods;
  try {
    methods = 收款方式列表(数据库连接);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("错误号：%1\n错误描述：%2", number, text), vbInformation);
    return;
  }
  Combo1->clear();
  for (const 列表项& e : methods) Combo1->addItem(e.文本, e.数据);
  Combo1->setCurrentIndex(默认收款方式(methods));
  Combo10->clear();
  for (const 列表项& e : methods) Combo10->addItem(e.文本, e.数据);
  Combo10->setCurrentIndex(默认收款方式(methods));
}

void Frm前台收款处理::开票人员刷新() {
  const QStringList staff = 开票人员(数据库连接, 管理处部门代号);
  for (QComboBox* c : {Combo6, Combo7}) {
    c->clear();
    c->addItems(staff);
    c->setCurrentIndex(staff.isEmpty() ? -1 : 0);
    for (int i = 0; i < staff.size(); ++i)
      if (staff[i].trimmed() == 当前姓名.trimmed()) {
        c->setCurrentIndex(i);
        break;
      }
  }
}

void Frm前台收款处理::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
  放置收据面板();
}

void Frm前台收款处理::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  放置收据面板();
}

// The receipt panel lies over the receivables and the collection frame.
void Frm前台收款处理::放置收据面板() {
  if (Picture7) Picture7->setGeometry(body()->rect());
  if (!Picture4 || !Frame3) return;
  const QPoint topLeft = Frame3->mapTo(body(), QPoint(0, 0));
  const QPoint bottom = Frame4->mapTo(body(), QPoint(0, Frame4->height()));
  // The receipt panel keeps its design width (10995 twips); the status panel
  // takes the receivables frame's place and width and reaches down to 60
  // twips above the foot of the window's client area.
  Picture4->setGeometry(topLeft.x(), topLeft.y(), 10995 / 15, std::max(200, bottom.y() - topLeft.y()));
  if (Picture6)
    Picture6->setGeometry(topLeft.x(), topLeft.y(), Frame3->width(), std::max(0, body()->height() - topLeft.y() - 4));
  // The merge panels cover the receivables frame.
  for (QFrame* p : {Picture3, Picture5})
    if (p) p->setGeometry(QRect(topLeft, Frame3->size()));
}

bool Frm前台收款处理::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text13 && event->type() == QEvent::MouseButtonPress) Text13_Click();
  if (watched == Text4 && event->type() == QEvent::FocusIn) Text4->selectAll();
  if (event->type() == QEvent::FocusOut)
    for (size_t i = 0; i < Text1.size(); ++i)
      if (watched == Text1[i]) Text1_LostFocus(int(i));
  return ChildWindow::eventFilter(watched, event);
}

QIcon Frm前台收款处理::节点图片(int position) { return nodeIcon(position); }

QString Frm前台收款处理::选定管理处() const {
  const QString entry = Combo3->currentText();
  const qsizetype blank = entry.indexOf(' ');
  return Combo3->currentIndex() < 0 ? QString() : blank < 0 ? entry : entry.left(blank);
}

int Frm前台收款处理::当前种类() const {
  if (Option3[0]->isChecked()) return 1;
  if (Option3[1]->isChecked()) return 2;
  return 3;
}

QTreeWidget* Frm前台收款处理::收款对象树(int kind) const {
  return kind == 1 ? TreeView1 : kind == 2 ? TreeView2 : TreeView4;
}

const std::vector<QTreeWidgetItem*>& Frm前台收款处理::节点顺序(QTreeWidget* tree) const {
  return 节点顺序_[tree == TreeView1 ? 0 : tree == TreeView2 ? 1 : 2];
}

void Frm前台收款处理::清空收款对象信息() {
  for (QLineEdit* e : Text1) e->clear();
  for (size_t i = 0; i < Text2.size(); ++i) {
    Text2[i]->clear();
    Text2_Tag[i].clear();
  }
  for (size_t i = 0; i < Text3.size(); ++i) {
    Text3[i]->clear();
    Text3_Tag[i].clear();
  }
  for (QLineEdit* e : Text5) e->clear();
}

// ---- office and payer kind ---------------------------------------------------------

void Frm前台收款处理::Combo3_Click() {
  if (Combo3->count() == 0 || Combo3->currentIndex() < 0) {
    管理处部门代号.clear();
    return;
  }
  Hourglass busy;
  QApplication::processEvents();
  换管理处复位();
  const QString office = 选定管理处();
  中台推送开关 = 读取中台推送开关(数据库连接, office);
  管理处部门代号 = collection::管理处部门代号(数据库连接, office);
  if (管理处部门代号.isEmpty()) {
    QApplication::restoreOverrideCursor();
    busy.on_ = false;
    MsgBox("管理处对应的部门没有设置，请检查！", vbInformation, "系统提示");
    return;
  }
  票据类型刷新();
  加载定额票据簿();
  开票人员刷新();
  加载收费项目税控信息();
  Command21->setText("查询");
  const int kind = 当前种类();
  显示收款对象树(kind);
  Label1_59->setText(kind == 1 ? "业户关键字" : kind == 2 ? "车位关键字" : "合同关键字");
  清空收款对象信息();
}

// The rows listed, the receipt lines and the open panels belong to the
// office left: none of them stays to be collected on a receipt of another
// office's department.
void Frm前台收款处理::换管理处复位() {
  if (Check3->isChecked()) Check3->setChecked(false);
  if (其他收费模式()) 复位为日常模式("0");
  纸质发票复位();
  MSFlexGrid1->setRows(1);
  MSFlexGrid2->setRows(1);
  日常收费处理中 = false;
  for (QWidget* c : std::initializer_list<QWidget*>{TreeView3, Text4, Command8}) c->hide();
  for (QFrame* f : {Picture4, Picture2, Picture6, Picture10, Picture3, Picture5}) f->hide();
  for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
}

void Frm前台收款处理::Option3_Click(int index) {
  if (index == 2 || index == 3) {
    Command20_Click();
    return;
  }
  MSFlexGrid1->setRows(1);
  MSFlexGrid2->setRows(1);
  MSFlexGrid3->setRows(1);
  for (QTreeWidget* t : {TreeView1, TreeView2, TreeView4}) t->hide();
  for (QGroupBox* f : {Frame1, Frame9, Frame10}) f->hide();
  for (size_t i = 0; i < Text2.size(); ++i) {
    Text2[i]->clear();
    Text2_Tag[i].clear();
  }
  Picture6->hide();
  const int kind = index == 0 ? 1 : index == 1 ? 2 : 3;
  Label1_59->setText(kind == 1 ? "业户关键字" : kind == 2 ? "车位关键字" : "合同关键字");
  显示收款对象树(kind);
  QTreeWidget* tree = 收款对象树(kind);
  tree->show();
  tree->raise();
  QGroupBox* f = kind == 1 ? Frame1 : kind == 2 ? Frame9 : Frame10;
  f->show();
  f->raise();
  Picture8->setVisible(kind == 3);
  if (kind == 3) {
    Combo9->clear();
    Combo9->addItems({"按客户名称", "按单元名称"});
  }
  Label5->setText("收款对象:" + Option3[size_t(index)]->text());
}

void Frm前台收款处理::Option4_Click() {
  if (Option4->isChecked() && Option3[4]->isChecked()) 显示收款对象树(3);
}

void Frm前台收款处理::Option5_Click() {
  if (Option5->isChecked() && Option3[4]->isChecked()) 显示收款对象树(3);
}

// ---- trees ---------------------------------------------------------------------------

void Frm前台收款处理::显示收款对象树(int kind) {
  if (Combo3->count() == 0 || Combo3->currentIndex() < 0) {
    MsgBox("请选择管理处！", vbInformation, "系统提示");
    Combo3->setFocus();
    return;
  }
  QTreeWidget* tree = 收款对象树(kind);
  const QString marker = QString::number(Combo3->currentIndex());
  const bool byPlace = Option4->isChecked();
  const size_t k = size_t(kind - 1);
  if (树标记[k] == marker && (kind != 3 || 合同树显示座落 == byPlace)) return;
  const QString office = 选定管理处();
  std::vector<树节点> nodes;
  {
    Hourglass busy(kind != 3);
    nodes = kind == 1 ? 业户树(数据库连接, office)
            : kind == 2 ? 车位树(数据库连接, office)
                        : 合同树(数据库连接, office, 用户楼域范围, byPlace, Clock::today());
    填充树(tree, nodes);
  }
  if (kind != 1) {
    tree->show();
    tree->raise();
  }
  if (kind == 3 && tree->topLevelItemCount() > 0 && 节点顺序_[2].size() > 1) tree->topLevelItem(0)->setExpanded(true);
  树标记[k] = marker;
  if (kind == 3) 合同树显示座落 = byPlace;
}

void Frm前台收款处理::填充树(QTreeWidget* tree, const std::vector<树节点>& nodes) {
  const size_t k = size_t(tree == TreeView1 ? 0 : tree == TreeView2 ? 1 : 2);
  tree->clear();
  节点顺序_[k].clear();
  节点表_[k].clear();
  QStringList duplicates;
  tree->setUpdatesEnabled(false);
  添加节点(tree, nodes, &duplicates);
  tree->setUpdatesEnabled(true);
  if (!duplicates.isEmpty())
    MsgBox("以下收款对象的关键字重复，未列入：\n" + duplicates.join("\n"), vbInformation, "系统提示");
}

// Adds the nodes in order. A node whose key the tree already holds (data
// breaking the uniqueness of garage numbers or contract numbers), or whose
// parent is missing, is left out and named in `duplicates`; the rest go on.
void Frm前台收款处理::添加节点(QTreeWidget* tree, const std::vector<树节点>& nodes, QStringList* duplicates) {
  const size_t k = size_t(tree == TreeView1 ? 0 : tree == TreeView2 ? 1 : 2);
  QHash<QString, QTreeWidgetItem*>& byKey = 节点表_[k];
  for (const 树节点& n : nodes) {
    QTreeWidgetItem* parent = nullptr;
    if (!n.上级键.isEmpty()) {
      parent = byKey.value(n.上级键);
      if (!parent) {
        duplicates->append(n.文本);
        continue;
      }
    }
    if (byKey.contains(n.键)) {
      duplicates->append(n.文本);
      continue;
    }
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, n.文本);
    item->setIcon(0, nodeIcon(n.图片));
    item->setData(0, kKeyRole, n.键);
    item->setData(0, kTagRole, n.标记);
    byKey.insert(n.键, item);
    节点顺序_[k].push_back(item);
  }
}

// The resets at the start of a node click (1 owners, 2 parking, 3 contracts).
void Frm前台收款处理::点击复位(int tree) {
  for (QFrame* p : {Picture4, Picture6, Picture2}) p->hide();
  Text4->hide();
  Command8->hide();
  MSFlexGrid1->setRows(1);
  MSFlexGrid2->setRows(1);
  if (tree != 3) MSFlexGrid3->setRows(1);
  if (tree != 1) Text1[0]->clear();
  Text1[1]->clear();
  if (tree == 1) {
    Text1[4]->clear();
    Text1[5]->clear();
    for (QLineEdit* e : Text5) e->clear();
    for (QLineEdit* e : Text2) e->clear();
  }
  if (tree == 2) {
    Text2_Tag[5].clear();
    Text2_Tag[9].clear();
  }
  Check4->setEnabled(false);
  Check4->setChecked(false);
  Check3->setChecked(false);
  if (tree == 2) Command16->setEnabled(false);
  // The lines of an other-charge receipt are gone with the grid: leaving the
  // mode asks nothing.
  if (其他收费模式()) Command4_Click();
}

void Frm前台收款处理::高亮(QTreeWidget* tree) {
  const QBrush base = tree->palette().brush(QPalette::Base);
  for (QTreeWidgetItem* n : 节点顺序(tree)) n->setBackground(0, base);
  const QList<QTreeWidgetItem*> chosen = tree->selectedItems();
  if (!chosen.isEmpty()) chosen.first()->setBackground(0, k选中底色);
}

void Frm前台收款处理::TreeView1_NodeClick(QTreeWidgetItem* node) {
  点击复位(1);
  if (TreeView1->topLevelItemCount() == 0) return;
  Command16->setEnabled(false);
  if (!node) return;
  const QString key = keyOf(node);
  if (key.startsWith('$') && node->childCount() == 0) {
    QStringList skipped;
    添加节点(TreeView1, 业户单元(数据库连接, key.mid(1).toLongLong(), key), &skipped);
    node->setExpanded(true);
    if (!skipped.isEmpty())
      MsgBox("以下收款对象的关键字重复，未列入：\n" + skipped.join("\n"), vbInformation, "系统提示");
  } else if (key.startsWith('@')) {
    const QString id = key.mid(key.indexOf(' ') + 1);
    const auto o = 读取业户(数据库连接, id.toLongLong());
    if (Picture3->isVisible()) {
      if (o) 合并列表加业户(o->地址 + " " + o->姓名, id.toLongLong());
    } else {
      if (o) {
        Text2_Tag[0] = id;
        Text2[0]->setText(o->地址);
        Text2[1]->setText(o->姓名);
        Text2[2]->setText(o->房屋性质);
        Text2[3]->setText(o->移动电话);
        Text2[4]->setText(o->固定电话);
      }
      Frame1->show();
      Frame1->raise();
      Frame2->hide();
      业户节点类别_ = '@';
      业户节点ID_ = Text2_Tag[0];
      业户应收列表(Text2_Tag[0], QString());
      Command11->setEnabled(true);
    }
  } else if (key.startsWith('#')) {
    const QString id = key.mid(1);
    if (const auto z = 读取租赁户(数据库连接, id.toLongLong())) {
      Text3_Tag[0] = id;
      Text3_Tag[1] = QString::number(z->ZH_ID);
      Text3[0]->setText(z->地址);
      Text3[1]->setText(z->名称);
      Text3[2]->setText(z->房屋性质);
      Text3[3]->setText(z->联系电话);
    }
    Frame2->show();
    Frame2->raise();
    Frame1->hide();
    业户节点类别_ = '#';
    业户节点ID_ = Text3_Tag[0];
    业户应收列表(Text3_Tag[1], Text3_Tag[0]);
  }
  for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
  Check1->setChecked(false);
  高亮(TreeView1);
}

void Frm前台收款处理::TreeView2_NodeClick(QTreeWidgetItem* node) {
  点击复位(2);
  if (!node) return;
  const QString key = keyOf(node), tag = tagOf(node);
  QTreeWidgetItem* garage = node->parent() ? node->parent()->parent() : nullptr;
  if (key.startsWith('D')) {
    if (const auto r = 读取车位登记(数据库连接, tag.toLongLong())) {
      Text2_Tag[5] = tag;
      Text2[5]->setText(r->车主姓名);
      Text5[0]->setText(r->车主姓名);
      Text2[6]->setText(garage ? garage->text(0) : QString());
      Text2[7]->setText(r->车位编号);
      Text2[8]->setText(r->牌照号);
      Text2_Tag[9] = "登记";
      Text2[9]->setText(r->联系电话);
    }
    // With the parking list open the registration joins it, and nothing is
    // listed or highlighted.
    if (Picture5->isVisible()) {
      合并列表加车位(key.mid(1).toLongLong());
      return;
    }
    MSFlexGrid1->setEnabled(true);
    车位应收列表(tag, "登记");
  } else if (key.startsWith('Q')) {
    if (const auto r = 读取车位产权(数据库连接, tag.toLongLong())) {
      const QString text = node->text(0);
      const qsizetype from = text.indexOf("车位："), to = text.indexOf(" 车牌：");
      Text2[5]->setText(r->产权人);
      Text2[6]->setText(garage ? garage->text(0) : QString());
      Text2[7]->setText(from >= 0 && to > from ? text.mid(from + 3, to - from - 3) : QString());
      Text2[8]->setText(r->车牌号);
      Text2[9]->setText(r->联系电话);
      Text5[0]->setText(Text2[5]->text());
    }
    Text2_Tag[5] = tag;
    Text2_Tag[9] = "产权";
    MSFlexGrid1->setEnabled(true);
    车位应收列表(tag, "产权");
  }
  高亮(TreeView2);
}

void Frm前台收款处理::TreeView4_NodeClick(QTreeWidgetItem* node) {
  点击复位(3);
  if (!node) return;
  const QString key = keyOf(node);
  // Outside the merge mode a node that is no contract leaves no contract
  // chosen.
  auto emptyPanel = [this] {
    if (Picture3->isVisible()) return;
    Text1[0]->clear();
    for (int i : {10, 11, 12}) Text2[size_t(i)]->clear();
  };
  if (key.startsWith('H')) {
    if (Picture3->isVisible()) {
      合并列表加合同(node);
      return;
    }
    const QString tag = tagOf(node);
    const qsizetype cut = tag.indexOf("$$");
    Text2[10]->setText(cut < 0 ? QString() : tag.mid(cut + 2));
    Text2[11]->setText(node->text(0).split(' ').value(1));
    Text2[13]->clear();
    Text2[12]->setText(cut < 0 ? tag : tag.left(cut));
    Text5[0]->setText(Text2[11]->text());
    Text5[2]->setText(Text2[12]->text());
    if (const auto c = 读取客户开票资料(数据库连接, Text2[10]->text())) {
      Text5[1]->setText(c->税号);
      Text5[3]->setText(c->账号);
      if (c->开票地址及电话) Text5[2]->setText(*c->开票地址及电话);
    }
    合同应收列表(Text2[10]->text());
    // With the tree showing contract numbers, a customer holding several
    // contracts of the group may tick them together.
    if (Option5->isChecked() && node->parent()) 显示客户合同(node->parent()->text(0));
  } else if (key.startsWith('@')) {
    if (node->childCount() > 0) {
      emptyPanel();
    } else {
      const QString parentKey = keyOf(node->parent());
      const qint64 building = parentKey.mid(1).section(' ', 0, 0).toLongLong();
      QStringList skipped;
      添加节点(TreeView4, 中止合同(数据库连接, building, node->text(0), Option4->isChecked(), key), &skipped);
      if (!skipped.isEmpty())
        MsgBox("以下收款对象的关键字重复，未列入：\n" + skipped.join("\n"), vbInformation, "系统提示");
    }
  } else {
    emptyPanel();
  }
  for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
  高亮(TreeView4);
}

// ---- receivables ---------------------------------------------------------------------

void Frm前台收款处理::合同应收列表(const QString& 合同编号) { 列出应收(应收种类::合同, {合同编号}); }

void Frm前台收款处理::业户应收列表(const QString& 业户ID, const QString& 租赁户ID) {
  if (业户节点类别_ == '@')
    列出应收(应收种类::业户, {业户ID});
  else if (业户节点类别_ == '#')
    列出应收(应收种类::租赁户, {租赁户ID});
  else
    MSFlexGrid1->setRows(1);
}

void Frm前台收款处理::车位应收列表(const QString& ids, const QString& kind) {
  try {
    const QStringList list = ids.split(',', Qt::SkipEmptyParts);
    // No space chosen yet (a change of order before any parking click).
    if (list.isEmpty()) throw std::runtime_error("没有选择车位，不能列出应收数据");
    列出应收(kind == "登记" ? 应收种类::车位登记 : 应收种类::车位产权, list);
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MSFlexGrid1->setRedraw(true);
    MsgBox(errorBoxText("错误号：%1\n错误描述：%2", number, text), vbInformation);
  }
}

void Frm前台收款处理::列出应收(应收种类 kind, const QStringList& payer) {
  const bool contract = kind == 应收种类::合同;
  const bool owner = kind == 应收种类::业户 || kind == 应收种类::租赁户;
  Hourglass busy(!contract);
  {
    HiddenWhileFilling hidden(MSFlexGrid1);
    const std::vector<应收行> rows = 读取应收(数据库连接, kind, payer, Option1[1]->isChecked());
    MSFlexGrid1->setRows(1);
    追加应收行(rows, owner ? 底色::项目分组 : 底色::到期, contract || owner ? 0 : 2, contract ? 150 : owner ? 90 : 600);
  }
  if (!contract) MSFlexGrid2->setRows(1);
}

// Appends rows to MSFlexGrid1, unticked. Rows are shaded by item in bands
// (the first item shaded, the next plain, …) or when due, as `shading` says;
// columns from firstWide to 7 widen to their texts plus the margin. The
// item and the amount show trimmed and "0.00", or as stored (asStored).
void Frm前台收款处理::追加应收行(const std::vector<应收行>& rows, 底色 shading, int firstWide, int margin,
                                 bool asStored) {
  FlexGrid* g = MSFlexGrid1;
  const QFontMetrics fm(g->font());
  const QDate today = Clock::today();
  bool shade = false;
  QString previous;
  int n = g->Rows() - 1;
  for (const 应收行& r : rows) {
    const int row = g->Rows();
    g->setRows(row + 1);
    ++n;
    const QStringList cells{QString::number(n),
                            QString(),
                            asStored           ? r.项目
                            : r.项目.isEmpty() ? QString()
                                               : r.项目.trimmed() + "  ",
                            r.应收年月,
                            !r.金额    ? QString()
                            : asStored ? r.金额->toPlainString()
                                       : r.金额->toString2(),
                            r.对应科目,
                            QStringLiteral("…"),
                            r.备注,
                            r.合并开票 ? "1" : "0",
                            r.收费项目代号,
                            QString::number(r.ZJ_ID)};
    g->setRowTexts(row, cells);
    g->setCellPicture(row, 1, 勾选.图(false));
    g->setCellPictureAlignment(row, 1, FlexGrid::flexAlignCenterCenter);
    g->setRowData(row, 0);
    if (shading != 底色::到期) {
      if (r.项目 != previous && (shading == 底色::项目带 || !r.项目.isEmpty())) shade = !shade;
      if (shading == 底色::项目带 || !r.项目.isEmpty()) previous = r.项目;
      if (shade)
        for (int c = 1; c <= 10; ++c) g->setCellBackColor(row, c, k应收底色);
    } else if (已到期(r.应收年月, today)) {
      for (int c = 2; c <= 10; ++c) g->setCellBackColor(row, c, k应收底色);
    }
    for (int c = firstWide; c <= 7; ++c) {
      const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * 15 + margin;
      if (w > g->ColWidth(c)) g->setColWidth(c, w);
    }
  }
  // The last row appended is the current one, as when each became current
  // in turn; moving there once spares a selection update per row.
  if (!rows.empty()) g->setRow(g->Rows() - 1);
}

bool Frm前台收款处理::已勾选(int row) const {
  return row > 0 && row < MSFlexGrid1->Rows() && MSFlexGrid1->RowData(row) == 1;
}

// The sum of the ticked rows' amounts.
void Frm前台收款处理::合计勾选() {
  Money total;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (已勾选(r)) total = total + Money::parseOrZero(MSFlexGrid1->TextMatrix(r, 4));
  Text1[0]->setText(total.toString2());
}

void Frm前台收款处理::MSFlexGrid1_Click() {
  FlexGrid* g = MSFlexGrid1;
  const int row = g->Row();
  if (row <= 0 || g->Rows() <= 1 || g->TextMatrix(row, 10).isEmpty()) return;
  Picture4->hide();
  if (合同合并) 合同合并->hide();
  if (其他收费模式()) {
    if (MSFlexGrid2->Rows() <= 1) {
      Picture1->hide();
    } else {
      if (MsgBox("您是否要放弃处理其他项目收费票据处理？", vbInformation | vbYesNo, "系统提示") != vbYes) return;
      if (MsgBox("您是否要保存处理其他项目收费票据处理数据？", vbInformation | vbYesNo, "系统提示") == vbYes)
        票据保存();
      // The totals stay as the lines left them; the next line built works
      // them out afresh.
      MSFlexGrid2->setRows(1);
      Text4->hide();
      Picture1->hide();
    }
  }
  if (g->Col() == 6) {
    g->setCol(1);
    if (已勾选(row)) {
      MsgBox("您已经选择了该行作收款，不能拆分！\n先取消选择，然后再作拆分");  // OK only, under the program's title
      return;
    }
    if (拆分处理) 拆分处理(row);
    return;
  }
  g->setCol(1);
  查找当前税率(g->TextMatrix(row, 9));
  const bool tick = !已勾选(row);
  const bool merged = g->TextMatrix(row, 8) == "1";
  日常收费处理中 = true;
  // Without a receipt ("不记录票据信息", the last type) no line is built.
  const bool noReceipt = Combo2->count() > 0 && Combo2->currentIndex() == Combo2->count() - 1;
  // A line or a total that would lie beyond the range of amounts leaves the
  // row as it was, and the lines and totals with it.
  const LinesSnapshot before(MSFlexGrid2, Text1);
  bool done = true;
  try {
    if (!noReceipt) {
      const QString item = g->TextMatrix(row, 2).trimmed(), amount = g->TextMatrix(row, 4);
      // The builders and the summaries see the row in its new state.
      g->setRowData(row, tick ? 1 : 0);
      int line = 0;
      done = merged ? 合并开票行处理(row, tick, line) : 按价开票行处理(row, tick, line);
      if (done && line > 0) {
        if (merged) 项目摘要处理(item, amount, line);
        else 摘要处理(item, amount, line);
      }
    }
    if (done) {
      g->setRowData(row, tick ? 1 : 0);
      合计勾选();
    }
  } catch (const std::out_of_range&) {
    // The builder's own error box; the lines go back as they were.
    before.restore();
    int number = -1;
    const QString text = currentExceptionText(&number);
    if (merged)
      MsgBox("发票项目建立出错！\n" + errorBoxText("错误代码：%1，错误描述：%2", number, text), vbInformation,
             "系统提示");
    else MsgBox(errorBoxText("%1 %2", number, text), vbInformation, QCoreApplication::applicationName());
    done = false;
  }
  if (!done) g->setRowData(row, tick ? 0 : 1);
  if (noReceipt) {
    if (done) g->setCellPicture(row, 1, 勾选.图(tick));
    return;
  }
  if (done) {
    g->setCellPicture(row, 1, 勾选.图(tick));
    if (tick) Command2->setEnabled(true);
  }
  if (!tick && MSFlexGrid2->Rows() <= 1) Command2->setEnabled(false);
}

void Frm前台收款处理::清除勾选结果() {
  for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
  MSFlexGrid2->setRows(1);
  日常收费处理中 = false;
}

void Frm前台收款处理::Option1_Click(int) {
  if (Option3[4]->isChecked())
    合同应收列表(Text2[10]->text());
  else if (Option3[0]->isChecked())
    业户应收列表(业户节点类别_ == '#' ? Text3_Tag[1] : Text2_Tag[0], 业户节点类别_ == '#' ? Text3_Tag[0] : QString());
  else if (Option3[1]->isChecked())
    车位应收列表(Text2_Tag[5], Text2_Tag[9]);
  // The rebuilt list shows every row unticked: the total and the receipt
  // lines of the old ticks go with them.
  清除勾选结果();
}

void Frm前台收款处理::Check1_Click() {
  FlexGrid* g = MSFlexGrid1;
  const int rows = g->Rows();
  const QDate today = Clock::today();
  try {
    // Each due row (every row, when clearing) becomes the current one in
    // turn; only a row not yet in the wanted state is clicked.
    const bool checked = Check1->isChecked();
    for (int r = 1; r < rows; ++r) {
      if (checked && !已到期(g->TextMatrix(r, 3), today)) continue;
      g->setRow(r);
      g->setCol(1);
      if (checked != 已勾选(r)) MSFlexGrid1_Click();
    }
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, QCoreApplication::applicationName());
  }
}

// ---- finding a payer -----------------------------------------------------------------

void Frm前台收款处理::Text13_Click() {
  客户查询位置 = 0;
  Command21->setText("查询");
}

void Frm前台收款处理::Command21_Click() {
  if (Combo3->count() == 0 || Combo3->currentIndex() < 0) {
    MsgBox("请选择管理处！", vbInformation, "系统提示");
    Combo3->setFocus();
    return;
  }
  const int kind = 当前种类();
  QTreeWidget* tree = 收款对象树(kind);
  const std::vector<QTreeWidgetItem*> nodes = 节点顺序(tree);
  const int count = int(nodes.size());
  // Only blanks are trimmed: a full-width space typed around the keyword is part of it.
  const QString keyword = 去首尾空格(Text13->text());
  const bool continuing = Command21->text() == "下一个";
  for (int pos = continuing ? 客户查询位置 + 1 : 1; pos <= count; ++pos) {
    QTreeWidgetItem* n = nodes[size_t(pos - 1)];
    // An empty keyword is found in every text but an empty one.
    if (n->text(0).isEmpty() || !n->text(0).contains(keyword, Qt::CaseSensitive)) continue;
    if (continuing && 客户查询位置 >= 1) nodes[size_t(客户查询位置 - 1)]->setSelected(false);
    tree->setCurrentItem(n);
    n->setSelected(true);
    tree->scrollToItem(n);
    Command21->setText("下一个");
    客户查询位置 = pos;
    if (kind == 1)
      TreeView1_NodeClick(n);
    else if (kind == 2)
      TreeView2_NodeClick(n);
    else
      TreeView4_NodeClick(n);
    return;
  }
  if (客户查询位置 != 0) {
    // A position recorded in another tree (the payer kind changed, or the
    // office was changed) may lie past the nodes now shown: the search then
    // reports it and keeps its state.
    if (客户查询位置 > count) {
      MsgBox("9 下标越界", vbInformation, QCoreApplication::applicationName());
      return;
    }
    nodes[size_t(客户查询位置 - 1)]->setSelected(false);
    客户查询位置 = 0;
    Command21->setText("查询");
    MsgBox("查询结束！", vbInformation, "系统提示");
  } else {
    MsgBox("未能定位到您所查询的客户信息！", vbInformation, "系统提示");
  }
}

// ---- panels and leaving -----------------------------------------------------------------

void Frm前台收款处理::Command27_Click() {
  Command17->setEnabled(false);
  推送入库单编号.clear();
  推送发票号码.clear();
  if (Combo3->currentText().isEmpty()) {
    MsgBox("请选择管理处！", vbInformation, "系统提示");
    Combo3->setFocus();
    return;
  }
  if (合同合并) 合同合并->hide();
  放置收据面板();
  Picture4->show();
  Picture4->raise();
  Picture14->hide();
  if (Check8->isChecked()) Check8->setChecked(false);
  QStringList months;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (已勾选(r)) months << MSFlexGrid1->TextMatrix(r, 3);
  所选应收年月 = months.join(",");
  // The receipt panel opens on the fully digital e-invoice: its receipt
  // type, 专票, and no printing. Chosen again, the option still takes
  // those back.
  if (Option2[0]->isChecked()) Option2_Click(0);
  else Option2[0]->setChecked(true);
  // The special panels follow the lines after the choice: the option's own
  // lease-period step would otherwise hide the construction-service panel
  // of a single "03" line again.
  全电发票面板准备();
}

void Frm前台收款处理::Image4_Click() {
  Picture4->hide();
  Picture10->hide();
  // An e-invoice request that failed leaves its lines to be requested again
  // or given up: closing the panel gives them up.
  if (!Command39->isEnabled()) return;
  MSFlexGrid2->setRows(1);
  日常收费处理中 = false;
  for (int i = 0; i <= 3; ++i) {
    Text5[size_t(i)]->clear();
    Text1[size_t(i)]->clear();
  }
}

void Frm前台收款处理::Command18_Click() { closeWindow(); }

void Frm前台收款处理::Command36_Click() {
  if (MsgBox("您确定要做押金收款操作吗？", vbQuestion | vbYesNo, "系统提示") != vbYes) return;
  if (!closeWindow()) return;
  if (windowRegistry().has("frm押金收款处理")) windowRegistry().open("frm押金收款处理", OpenHow::Front);
}
