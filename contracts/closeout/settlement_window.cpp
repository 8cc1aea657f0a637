#include "contracts/closeout/settlement_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QKeyEvent>
#include <ranges>
#include <vector>

#include "billing/receivable_generation.h"
#include "collection/front_desk.h"
#include "collection/posting.h"
#include "collection/receipt_lines.h"
#include "common/office_list.h"
#include "common/office_locator.h"
#include "common/session.h"
#include "platform/platform_lookups.h"
#include "platform/settlement_push.h"
#include "property/building_scope.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/maximise.h"
#include "contracts/closeout/window_support.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/errors.h"
#include "toolkit/clock/clock.h"

using namespace closeout;
using twips::px;

namespace {

const QString k系统提示 = QStringLiteral("系统提示");

// The ticked check box of a segment to settle, 13 × 12 pixels.
const QPixmap& 勾选框() {
  static const QPixmap box = [] {
    QPixmap p(13, 12);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(QColor(64, 64, 64));
    g.drawRect(0, 0, 12, 11);
    g.setPen(QPen(Qt::black, 2));
    g.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 8), QPoint(10, 3)}));
    return p;
  }();
  return box;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
  return withName(new QPushButton(caption, parent), name);
}

}  // namespace

frm合同中止结账处理::frm合同中止结账处理(QWidget* parent) : ChildWindow("frm合同中止结账处理", parent) {
  setCaption("合同中止结账处理");
  buildUi();
  resize(1234, 700);
}

frm合同中止结账处理::~frm合同中止结账处理() = default;

void frm合同中止结账处理::buildUi() {
  QWidget* b = body();
  b->installEventFilter(this);
  // Placed in twips of the design, as the resize handler lays them out.
  auto at = [](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left / 15, top / 15, width / 15, height / 15);
  };
  auto* keywordCaption = new QLabel("项目关键字", b);
  keywordCaption->move(4, 9);
  keywordCaption->adjustSize();
  Text13 = withName(new QLineEdit(b), "Text13");
  Text13->setGeometry(keywordCaption->geometry().right() + 4, 5, 72, 24);
  Command27 = button(b, "Command27", "定位");
  Command27->setGeometry(Text13->geometry().right() + 2, 4, 44, 26);
  Combo1 = withName(new QComboBox(b), "Combo1");
  Combo1->setGeometry(Command27->geometry().right() + 4, 5, 120, 24);
  auto* treeCaption = new QLabel("已中止的合同", b);
  treeCaption->move(60 / 15, 38);
  treeCaption->adjustSize();
  TreeView1 = withName(new QTreeWidget(b), "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(false);
  at(TreeView1, 60, 840, 5145, 7995);

  // ---- header and segments ----------------------------------------------------
  Frame1 = withName(new QGroupBox(b), "Frame1");
  at(Frame1, 5280, 60, 10845, 3645);
  auto* hdr = new QGridLayout(Frame1);
  const char* captions[] = {"合同编号", "客户名称", "合同起始日期", "合同中止日期", "租赁天数"};
  for (int i = 0; i < 5; ++i) {
    Text1[size_t(i)] = withName(new QLineEdit(Frame1), QString("Text1(%1)").arg(i));
  }
  // The contract number is the clicked contract's: the receivables rewritten
  // are that contract's.
  Text1[0]->setReadOnly(true);
  hdr->addWidget(new QLabel(captions[0], Frame1), 0, 0);
  hdr->addWidget(Text1[0], 0, 1);
  hdr->addWidget(new QLabel(captions[1], Frame1), 0, 2);
  hdr->addWidget(Text1[1], 0, 3, 1, 3);
  Command1 = button(Frame1, "Command1", "结账");
  hdr->addWidget(Command1, 0, 6);
  for (int i = 2; i < 5; ++i) {
    hdr->addWidget(new QLabel(captions[i], Frame1), 1, (i - 2) * 2);
    hdr->addWidget(Text1[size_t(i)], 1, (i - 2) * 2 + 1);
  }
  Command2 = button(Frame1, "Command2", "退出");
  hdr->addWidget(Command2, 1, 6);
  MSFlexGrid1 = withName(new FlexGrid(Frame1), "MSFlexGrid1");
  MSFlexGrid1->setFormatString(
      "<序  |<项目            |<设置时段                  |<计费方式                  |>收费标准  |>减免天数|>时段总金额  |^需结账||");
  MSFlexGrid1->setFixedCols(1);
  hdr->addWidget(MSFlexGrid1, 2, 0, 1, 7);

  Label结账清单 = new QLabel("结账清单", b);
  Label结账清单->move(px(5280 + 60), px(4050) - 17);
  Label结账清单->adjustSize();
  MSFlexGrid2 = withName(new FlexGrid(b), "MSFlexGrid2");
  at(MSFlexGrid2, 5265, 4050, 10845, 1935);
  MSFlexGrid2->setFormatString(
      "<序  |<收费项目          |<结账时段                  |>应收金额    |>生成应收    |>实收金额    |>差额        |<处理  |");
  MSFlexGrid2->setFixedCols(1);
  Text3 = withName(new QLineEdit(MSFlexGrid2->viewport()), "Text3");
  Text3->setStyleSheet("background-color: rgb(192,192,255);");
  Text3->hide();

  // ---- receipt and refund panels -----------------------------------------------
  // The panels lie on the tab area, 2415 twips high; the bottom row of
  // buttons stands on the strip below them.
  TabStrip1 = withName(new QTabWidget(b), "TabStrip1");
  at(TabStrip1, 5280, 5985, 10845, 3285);
  const int panelBottom = px(3285 - 340 - 2415);
  Picture1 = withName(new QWidget, "Picture1");
  auto* p1 = new QGridLayout(Picture1);
  p1->setContentsMargins(4, 4, 4, panelBottom);
  Combo2 = withName(new QComboBox(Picture1), "Combo2");
  Combo5 = withName(new QComboBox(Picture1), "Combo5");
  Combo8 = withName(new QComboBox(Picture1), "Combo8");
  Combo3 = withName(new QComboBox(Picture1), "Combo3");
  Check6 = withName(new QCheckBox("不打印票据", Picture1), "Check6");
  // Room for a whole receipt type ("01 增值税普通发票"), filled only once an office is chosen.
  Combo2->setMinimumWidth(Combo2->fontMetrics().horizontalAdvance("01 增值税普通发票") + 36);
  // The entries it holds until the first office choice fills it; none chosen.
  Combo2->addItems({"税控发票", "非税控发票", "收据", "不记录票据信息"});
  Combo2->setCurrentIndex(-1);
  p1->addWidget(new QLabel("票据类型", Picture1), 0, 0);
  p1->addWidget(Combo2, 0, 1);
  p1->addWidget(Check6, 0, 2);
  Label1_18 = withName(new QLabel("票据簿", Picture1), "Label1(18)");
  Label1_19 = withName(new QLabel("票据", Picture1), "Label1(19)");
  p1->addWidget(Label1_18, 0, 3);
  p1->addWidget(Combo5, 0, 4);
  p1->addWidget(Label1_19, 0, 5);
  p1->addWidget(Combo8, 0, 6);
  p1->addWidget(new QLabel("收款方式", Picture1), 0, 7);
  p1->addWidget(Combo3, 0, 8);
  MSFlexGrid3 = withName(new FlexGrid(Picture1), "MSFlexGrid3");
  MSFlexGrid3->setFormatString("<项  目    |<摘  要                              |^单位|>数量|>单价|>金额      ||<对应科目  |");
  p1->addWidget(MSFlexGrid3, 1, 0, 1, 9);
  TabStrip1->addTab(Picture1, "收款及票据打印处理");

  Picture2 = withName(new QWidget, "Picture2");
  auto* p2 = new QGridLayout(Picture2);
  p2->setContentsMargins(4, 4, 4, panelBottom);
  p2->addWidget(new QLabel("报销类型：非预算", Picture2), 0, 0);
  p2->addWidget(new QLabel("报销类别：结账退款", Picture2), 0, 1);
  p2->addWidget(new QLabel("付款方式：转账-网上银行", Picture2), 0, 2);
  Command5 = button(Picture2, "Command5", "收款银行信息");
  p2->addWidget(Command5, 0, 3);
  p2->addWidget(new QLabel("退款方式", Picture2), 0, 4);
  Combo4 = withName(new QComboBox(Picture2), "Combo4");
  p2->addWidget(Combo4, 0, 5);
  p2->addWidget(new QLabel("制单人", Picture2), 0, 6);
  Combo9 = withName(new QComboBox(Picture2), "Combo9");
  Combo9->setEditable(true);
  Combo9->lineEdit()->setMaxLength(50);
  p2->addWidget(Combo9, 0, 7);
  MSFlexGrid4 = withName(new FlexGrid(Picture2), "MSFlexGrid4");
  MSFlexGrid4->setFormatString("<序  |<摘要                                    |<科目编号  |<科目名称        |>借方金额    |");
  MSFlexGrid4->setFixedCols(1);
  p2->addWidget(MSFlexGrid4, 1, 0, 1, 8);
  TabStrip1->addTab(Picture2, "退款凭证");

  // ---- bank panel ------------------------------------------------------------------
  Picture3 = withName(new QFrame(b), "Picture3");
  Picture3->setFrameStyle(QFrame::Box | QFrame::Raised);
  Picture3->setAutoFillBackground(true);
  auto* p3 = new QGridLayout(Picture3);
  p3->addWidget(new QLabel("收款银行信息", Picture3), 0, 0, 1, 2);
  const char* bank[] = {"开户名称", "开户银行", "银行账号"};
  const int lengths[] = {200, 200, 100};
  for (int i = 0; i < 3; ++i) {
    Text2[size_t(i)] = withName(new QLineEdit(Picture3), QString("Text2(%1)").arg(i));
    Text2[size_t(i)]->setMaxLength(lengths[i]);
    p3->addWidget(new QLabel(bank[i], Picture3), i + 1, 0);
    p3->addWidget(Text2[size_t(i)], i + 1, 1);
  }
  Command6 = button(Picture3, "Command6", "保存");
  Command7 = button(Picture3, "Command7", "关闭");
  auto* bb = new QHBoxLayout;
  bb->addWidget(Command6);
  bb->addWidget(Command7);
  p3->addLayout(bb, 4, 0, 1, 2);
  // The hidden columns: item code and segment ID of the segment list, the
  // segment ID of the settlement list, the item codes of the line grids.
  for (auto [g, c] : {std::pair{MSFlexGrid1, 8}, {MSFlexGrid1, 9}, {MSFlexGrid2, 8}, {MSFlexGrid3, 8}, {MSFlexGrid4, 5}})
    g->setColWidth(c, 0);
  p3->setContentsMargins(6, 4, 6, 4);
  p3->setVerticalSpacing(2);
  at(Picture3, 420, 2715, 4905, 1980);
  Picture3->hide();

  // ---- bottom row --------------------------------------------------------------------
  Command9 = button(b, "Command9", "数据重新推送");
  Command4 = button(b, "Command4", "票据打印");
  Check1 = withName(new QCheckBox("退款凭证采用一事一报格式", b), "Check1");
  Command8 = button(b, "Command8", "凭证打印");
  Command3 = button(b, "Command3", "结账确定");
  for (QPushButton* p : {Command9, Command4, Command8, Command3})
    p->resize(std::max(px(1275), p->sizeHint().width()), px(345));
  Check1->resize(Check1->sizeHint().width(), 20);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  Text13->installEventFilter(this);
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { TreeView1_NodeClick(i); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  connect(Command8, &QPushButton::clicked, this, [this] { runGuarded("Command8", [this] { Command8_Click(); }); });
  connect(Command27, &QPushButton::clicked, this, [this] { Command27_Click(); });
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  connect(Check6, &QCheckBox::toggled, this, [this] { Check6_Click(); });
  onComboClick(Combo5, this, [this] { Combo5_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command7, &QPushButton::clicked, Picture3, &QWidget::hide);
  connect(MSFlexGrid2, &QTableWidget::cellClicked, this, [this] { MSFlexGrid2_Click(); });
  connect(Text3, &QLineEdit::returnPressed, this, [this] { Text3_Enter(); });
}

void frm合同中止结账处理::Form_Load() {
  Text13->clear();
  Command9->setEnabled(false);
  Command3->setEnabled(false);
  Command8->setEnabled(false);  // enabled once the settlement has stored a refund claim
  if (默认票据类型文件.isEmpty()) 默认票据类型文件 = settings::dataPath("ZPDYPJLX.INI");
  结账部门编号 = 当前部门编号;
  楼域范围列表 = property::员工楼域(数据库连接, 当前工号);
  for (const auto& m : collection::收款方式列表(数据库连接)) {
    Combo3->addItem(m.文本, m.数据);
    Combo4->addItem(m.文本, m.数据);
  }
  对应科目();
  Combo9->setEditText(当前姓名);
  const QSignalBlocker block(Combo1);
  for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限)) Combo1->addItem(o.列表文本());
  Combo1->setCurrentIndex(-1);
}

QDate frm合同中止结账处理::今天() const { return 结账日.isValid() ? 结账日 : Clock::today(); }

int frm合同中止结账处理::今年() const { return 今天().year(); }

namespace closeout {
std::optional<QDate> 服务器日期() {
  try {
    const QDate d = dbvalue::date(数据库连接.scalar("SELECT CURRENT_DATE"));
    if (d.isValid()) return d;
  } catch (const DbError& e) {
    MsgBox("错误号：" + QString::number(e.number()) + "\n错误描述：" + e.description(), vbInformation, "提示");
  }
  return std::nullopt;
}
}  // namespace closeout

std::optional<QDate> frm合同中止结账处理::读取服务器日期() { return 服务器日期(); }

void frm合同中止结账处理::清空() {
  for (QLineEdit* t : Text1) t->clear();
  当前结账合同.reset();
  结账清单.clear();
  edited_.clear();
  编辑摘要_.clear();
  清空票据行();
  MSFlexGrid1->setRows(1);
  MSFlexGrid2->setRows(1);
  MSFlexGrid3->setRows(1);
  MSFlexGrid4->setRows(1);
  marks_ = {};
  TabStrip1->setTabIcon(0, {});
  TabStrip1->setTabIcon(1, {});
  Text3->hide();
  已确定 = false;
  推送_.reset();
  for (QPushButton* p : {Command9, Command3, Command4, Command8}) p->setEnabled(false);
  Command4->setProperty("Tag", QString());
  Command8->setProperty("Tag", QString());
  Picture2->setProperty("Tag", QString());
}

// Every text box of the window but the keyword.
void frm合同中止结账处理::清空文本框() {
  for (QLineEdit* t : Text1) t->clear();
  for (QLineEdit* t : Text2) t->clear();
  Text3->clear();
  Text3->hide();
}

void frm合同中止结账处理::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  管理处代号 = Combo1->currentText().section(' ', 0, 0);
  中台推送开启 = 读取中台推送开关(数据库连接, 管理处代号);
  const 管理处部门 d = 读取管理处部门(数据库连接, 管理处代号);
  结账部门编号 = d.部门编号;
  管理处部门类别代号 = d.类别代号;
  填充票据类型();
  if (结账部门编号.isEmpty()) {
    MsgBox("管理处对应的部门没有设置，请检查！", vbInformation, k系统提示);
    return;
  }
  清空文本框();
  // The segments and the settlement list of the contract shown go with it;
  // its receipt and voucher lines, and the tabs' marks, stay on show until
  // the next contract click or 结账. 票据打印, 凭证打印 and 数据重新推送
  // keep their state; 结账确定 goes off, as the header it would book to is
  // gone.
  当前结账合同.reset();
  结账清单.clear();
  edited_.clear();
  编辑摘要_.clear();
  清空票据行();
  for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) g->setRows(1);
  Command3->setEnabled(false);
  if (楼域范围列表.empty()) {
    MsgBox("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！", vbExclamation | vbInformation, 程序名());
    return;
  }
  TreeView1->clear();
  for (const 待结账合同& c : 可结账合同列表(数据库连接, 管理处代号, 楼域范围列表)) {
    auto* n = new QTreeWidgetItem(TreeView1, {c.合同编号 + " " + c.对方单位});
    n->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    n->setData(0, Qt::UserRole, c.合同编号);
    n->setData(0, Qt::UserRole + 1, c.合同状态);
  }
  TabStrip1->setCurrentIndex(0);
}

// The receipt types without a fixed face value by their code, the
// department's own formats, and last the choice to record no receipt.
void frm合同中止结账处理::填充票据类型() {
  const QSignalBlocker block(Combo2);
  Combo2->clear();
  Query types = 数据库连接.query("SELECT 票据类型代号, 票据类型 FROM 票据类型 WHERE 定额 = 0 ORDER BY 票据类型代号");
  while (types.next()) Combo2->addItem(types.text("票据类型代号") + " " + types.text("票据类型"));
  Query formats =
      数据库连接.query("SELECT 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? ORDER BY ID", {结账部门编号});
  while (formats.next()) Combo2->addItem(formats.text("格式名称"));
  Combo2->addItem(collection::k不记录票据信息);
  int chosen = Combo2->count() > 0 ? 0 : -1;
  if (const std::optional<QString> preset = collection::预选票据类型(默认票据类型文件)) chosen = Combo2->findText(*preset);
  Combo2->setCurrentIndex(chosen);
  Combo2_Click();
}

void frm合同中止结账处理::Combo2_Click() {
  {
    const QSignalBlocker b5(Combo5), b8(Combo8);
    Combo5->clear();
    Combo8->clear();
  }
  // Only the last entry records no receipt; with no entry chosen the panel
  // offers the receipt controls as for any type.
  const bool none = Combo2->currentIndex() >= 0 && Combo2->currentIndex() == Combo2->count() - 1;
  if (none) {
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, Label1_18, Label1_19, Combo5, Combo8, Check6})
      w->setEnabled(false);
    return;
  }
  Check6->setEnabled(true);
  const QSignalBlocker b(Check6);
  Check6->setChecked(false);
  Check6_Click();
}

void frm合同中止结账处理::Check6_Click() {
  const bool ticked = Check6->isChecked();
  Command4->setEnabled(!ticked);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1_18, Label1_19, Combo5, Combo8}) w->setEnabled(ticked);
  if (!ticked) return;
  const QSignalBlocker b5(Combo5);
  Combo5->clear();
  Combo8->clear();
  const QString type = Combo2->currentText().section(' ', 0, 0);
  QStringList books;
  try {
    结账票据簿(数据库连接, 结账部门编号, type, books);
  } catch (...) {
    // The books read before the failure stay listed.
    int number = -1;
    const QString text = currentExceptionText(&number);
    Combo5->addItems(books);
    Combo5->setCurrentIndex(-1);
    MsgBox(errorBoxText("%2 %1", number, text), vbInformation, 程序名());
    return;
  }
  Combo5->addItems(books);
  Combo5->setCurrentIndex(-1);
}

void frm合同中止结账处理::Combo5_Click() {
  if (Combo5->currentIndex() < 0) {
    Combo8->clear();
    return;
  }
  std::vector<collection::列表项> numbers;
  std::optional<QString> failed;
  {
    WaitCursor wait;
    try {
      numbers = collection::可用票据号(数据库连接, Combo5->currentText().section(' ', 0, 0));
    } catch (...) {
      failed = currentExceptionText();
    }
  }
  // The pointer is back before the error shows; the numbers listed before
  // a failed read stay.
  if (failed) {
    MsgBox(*failed);
    return;
  }
  Combo8->clear();
  for (const auto& n : numbers) Combo8->addItem(n.文本, n.数据);
  Combo8->setCurrentIndex(Combo8->count() > 0 ? 0 : -1);
}

void frm合同中止结账处理::对应科目() { 科目对照表 = 读取科目对照表(数据库连接); }

void frm合同中止结账处理::Command4_Click() {
  MsgBox("无发票打印接口，票据打印功能无法使用！\n\n请选择无需打印票据选项！", vbInformation, k系统提示);
}

void frm合同中止结账处理::TreeView1_NodeClick(QTreeWidgetItem* node) {
  清空();
  if (!node) return;
  TreeView1->setCurrentItem(node);
  // The chosen node is highlighted last, after a refusal too.
  const auto highlight = [this, node] {
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) TreeView1->topLevelItem(i)->setBackground(0, QBrush());
    node->setBackground(0, QColor(0, 192, 192));
  };
  const QString no = node->data(0, Qt::UserRole).toString();
  if (中止审批中(node->data(0, Qt::UserRole + 1).toString())) {
    MsgBox("合同【" + no + "】\n处于中止签报流转状态，不允许结账处理！");
    highlight();
    return;
  }
  当前结账合同 = 读取结账合同(数据库连接, no);
  if (!当前结账合同) {
    highlight();
    return;
  }
  const 结账合同& c = *当前结账合同;
  Text1[0]->setText(c.合同编号);
  Text1[1]->setText(c.对方单位);
  Text1[2]->setText(日期文本(c.起租日期));
  Text1[3]->setText(日期文本(c.合同中止日期));
  Text1[4]->setText(QString::number(c.租赁天数()));
  int n = 0;
  const QSet<qint64> noStandard = 无收费标准时段(数据库连接, c.合同编号);
  for (const billing::收费时段& s : 读取结账时段(数据库连接, c.合同编号)) {
    const int r = MSFlexGrid1->AddItem({QString::number(++n), s.收费项目代号 + " " + s.收费项目名称,
                                        日期文本(s.起始日期) + " 至 " + 日期文本(s.终止日期), 计算方式文本(s),
                                        noStandard.contains(s.ID) ? QString() : 收费标准(s).toString(3),
                                        s.减免天数.isEmpty() ? "0" : s.减免天数, 总金额文本(s, c.面积), QString(),
                                        s.收费项目代号, QString::number(s.ID)});
    MSFlexGrid1->setCellPicture(r, 7, 勾选框());
    MSFlexGrid1->setCellPictureAlignment(r, 7, FlexGrid::flexAlignCenterCenter);
    适配行宽(MSFlexGrid1, r);
  }
  Text2[0]->setText(c.对方单位);
  const std::optional<收款银行> b = 读取收款银行(数据库连接, c.对方单位);
  Text2[1]->setText(b ? b->开户银行 : QString());
  Text2[2]->setText(b ? b->银行帐号 : QString());
}

void frm合同中止结账处理::标记(int tab) {
  marks_[size_t(tab)] = true;
  TabStrip1->setTabIcon(tab, style()->standardIcon(QStyle::SP_DialogApplyButton));
}

QString frm合同中止结账处理::项目摘要(size_t i) const {
  const 结账行& l = 结账清单[i];
  const QString period = 编辑摘要_[i] ? l.时段文本()
                                    : 日期文本(l.起始日期) + "至" + 日期文本(l.时段终止日期);
  return l.处理() == 处理方式::补收 ? 补收摘要(period, l.项目名称) : 退款摘要(period, l.项目名称);
}

void frm合同中止结账处理::Command1_Click() {
  if (!当前结账合同) {
    // No segment to settle: the result grids and the tabs' marks are
    // cleared, and nothing is computed.
    for (FlexGrid* g : {MSFlexGrid2, MSFlexGrid3, MSFlexGrid4}) g->setRows(1);
    marks_ = {};
    TabStrip1->setTabIcon(0, {});
    TabStrip1->setTabIcon(1, {});
    Command4->setProperty("Tag", QString());
    Command8->setProperty("Tag", QString());
    return;
  }
  // The header as it stands: a customer or a termination date typed over the
  // contract's is the one the settlement works with.
  const std::optional<QDate> end = property::解析日期(Text1[3]->text());
  if (!end) {
    MsgBox("合同中止日期不是有效的日期，请核对！", vbInformation, k系统提示);
    Text1[3]->setFocus();
    return;
  }
  当前结账合同->合同中止日期 = *end;
  当前结账合同->对方单位 = Text1[1]->text();
  Text3->hide();
  marks_ = {};
  TabStrip1->setTabIcon(0, {});
  TabStrip1->setTabIcon(1, {});
  已确定 = false;
  // A push still pending for the settlement confirmed before stays with
  // 数据重新推送.
  // The listed segments whose box is ticked, each as it stands now.
  std::vector<billing::收费时段> segments;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    if (MSFlexGrid1->CellPicture(r, 7).cacheKey() != 勾选框().cacheKey()) continue;
    if (std::optional<billing::收费时段> s =
            billing::读取收费时段(数据库连接, MSFlexGrid1->TextMatrix(r, 9).toLongLong()))
      segments.push_back(*s);
  }
  结账计算结果 computed = 结账计算(数据库连接, segments, 当前结账合同->合同中止日期, 当前结账合同->面积);
  if (!computed.问题.isEmpty()) {
    结账清单.clear();
    edited_.clear();
    编辑摘要_.clear();
    清空票据行();
    显示结账();
    Command3->setEnabled(false);
    MsgBox(computed.问题, vbInformation, k系统提示);
    return;
  }
  结账清单 = std::move(computed.行);
  edited_.assign(结账清单.size(), false);
  编辑摘要_.assign(结账清单.size(), false);
  排列票据行();
  Command4->setProperty("Tag", QString());
  Command8->setProperty("Tag", QString());
  const bool confirmable = Command3->isEnabled(), printable = Command4->isEnabled();
  显示结账();
  if (marks_[0]) TabStrip1->setCurrentIndex(0);
  else if (marks_[1]) TabStrip1->setCurrentIndex(1);
  if (结账清单.empty()) {
    // Nothing settled: the buttons stay as the contract left them.
    Command3->setEnabled(confirmable);
    Command4->setEnabled(printable);
    return;
  }
  // With back-charges and 不打印票据 ticked, printing is offered and the
  // confirmation waits.
  const bool print = marks_[0] && Check6->isChecked() && Check6->isEnabled();
  Command4->setEnabled(print);
  Command3->setEnabled(!print);
}

void frm合同中止结账处理::清空票据行() {
  收款行序_.clear();
  退款行序_.clear();
}

void frm合同中止结账处理::排列票据行() {
  清空票据行();
  for (size_t i = 0; i < 结账清单.size(); ++i) {
    if (结账清单[i].处理() == 处理方式::补收) 收款行序_.push_back(i);
    else if (结账清单[i].处理() == 处理方式::退款) 退款行序_.emplace_back(i, int(退款行序_.size()) + 1);
  }
}

void frm合同中止结账处理::随编辑调整票据行(size_t line, 处理方式 before, 处理方式 after) {
  if (before == after) return;  // an update: the line keeps its place
  if (before == 处理方式::补收) std::erase(收款行序_, line);
  if (before == 处理方式::退款) std::erase_if(退款行序_, [line](const auto& e) { return e.first == line; });
  if (after == 处理方式::补收) 收款行序_.push_back(line);
  // A new refund line is numbered by the row it takes.
  if (after == 处理方式::退款) 退款行序_.emplace_back(line, int(退款行序_.size()) + 1);
}

void frm合同中止结账处理::显示结账(bool 适配列宽) {
  MSFlexGrid2->setRows(1);
  MSFlexGrid3->setRows(1);
  MSFlexGrid4->setRows(1);
  for (size_t i = 0; i < 结账清单.size(); ++i) {
    const 结账行& l = 结账清单[i];
    const QString state = 已确定 ? QStringLiteral("完成") : 处理文本(l.处理());
    // An amount typed over the computed one shows as typed, in its shortest form.
    const QString due = edited_[i] ? l.应收.toPlainString() : l.应收.toString2();
    const int r = MSFlexGrid2->AddItem({QString::number(i + 1), l.项目文本(), l.时段文本(), due, l.生成应收.toString2(),
                                        l.实收.toString2(), l.差额().toString2(), state, QString::number(l.时段ID)});
    if (适配列宽) 适配行宽(MSFlexGrid2, r);
  }
  for (size_t i : 收款行序_) {
    const 结账行& l = 结账清单[i];
    const 科目对照信息 k = 查找科目(科目对照表, l.项目代号);
    const int line =
        MSFlexGrid3->AddItem({l.项目名称, 项目摘要(i), "", "", "", l.差额().toString2(), "", k.对应科目, l.项目代号});
    if (适配列宽) 适配行宽(MSFlexGrid3, line);
    标记(0);
  }
  for (const auto& [i, no] : 退款行序_) {
    const 结账行& l = 结账清单[i];
    const 科目对照信息 k = 查找科目(科目对照表, l.项目代号);
    const int line = MSFlexGrid4->AddItem(
        {QString::number(no), 项目摘要(i), k.对应科目, k.科目名称, l.差额().toString2(), l.项目代号});
    if (适配列宽) 适配行宽(MSFlexGrid4, line);
    标记(1);
  }
  // The buttons are 结账's and the confirmation's to set: an edit leaves them.
}

void frm合同中止结账处理::MSFlexGrid2_Click() {
  if (MSFlexGrid2->Rows() <= 1 || 已确定) return;
  if (MSFlexGrid2->Col() != 3) {
    Text3->hide();
    return;
  }
  const QRect cell = MSFlexGrid2->viewportCellRect(MSFlexGrid2->Row(), 3);
  Text3->setGeometry(cell);
  Text3->setText(MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), 3));
  Text3->show();
  Text3->setFocus();
  Text3->selectAll();
}

void frm合同中止结账处理::Text3_Enter() {
  const int row = MSFlexGrid2->Row();
  if (row < 1 || size_t(row) > 结账清单.size()) return;
  if (Text3->text().isEmpty()) {
    MsgBox("请输入金额！");
    return;
  }
  // Blanks around a number are allowed; blanks alone are no number.
  const QString typed = Text3->text().trimmed();
  const std::optional<Money> due = typed.isEmpty() ? std::nullopt : Money::parse(typed);
  if (!due || *due < Money()) {
    MsgBox("输入内容有误，请核对！");
    return;
  }
  结账行& line = 结账清单[size_t(row - 1)];
  const 处理方式 before = line.处理();
  line.应收 = *due;
  edited_[size_t(row - 1)] = true;
  // A line the edit brings in names the settlement period; a line it only
  // updates keeps its description.
  if (line.处理() != before && line.处理() != 处理方式::无) 编辑摘要_[size_t(row - 1)] = true;
  随编辑调整票据行(size_t(row - 1), before, line.处理());
  // The columns keep their widths: an edit does not fit them.
  显示结账(false);
  if (row + 1 < MSFlexGrid2->Rows()) {
    MSFlexGrid2->setRow(row + 1);
    MSFlexGrid2->setCol(3);
    MSFlexGrid2_Click();
  } else {
    MSFlexGrid2->setRow(row);
    Text3->hide();
  }
}

void frm合同中止结账处理::Command5_Click() {
  const QPoint at = Command5->mapTo(body(), QPoint(Command5->width(), 0));
  Picture3->move(at.x() - Picture3->width(), at.y() - Picture3->height());
  Picture3->show();
  Picture3->raise();
}

void frm合同中止结账处理::Command6_Click() {
  const 收款银行 b{Text2[0]->text(), Text2[1]->text(), Text2[2]->text()};
  if (b.对方单位.isEmpty() || b.开户银行.isEmpty() || b.银行帐号.isEmpty()) {
    MsgBox("收款银行信息不完整，请核对！", vbInformation, k系统提示);
    Text2[0]->setFocus();
    return;
  }
  if (读取收款银行(数据库连接, b.对方单位) &&
      MsgBox("收款人【\n" + b.对方单位 + "】\n的银行账号信息已经存在，是否要用当前的信息替换？", vbYesNo | vbQuestion,
             k系统提示) != vbYes) {
    MsgBox("收款银行信息已保存！", vbInformation, k系统提示);
    return;
  }
  保存收款银行(数据库连接, b);
  MsgBox("收款银行信息已保存！", vbInformation, k系统提示);
}

void frm合同中止结账处理::Command3_Click() {
  if (!当前结账合同 || 已确定 || 结账清单.empty()) return;
  if (MsgBox("一旦结账确定，数据将不能做任何修改了，请核对结账数据！\n\n您确定继续做结账确定处理吗？", vbYesNo | vbQuestion,
             k系统提示) != vbYes)
    return;
  bool 补收 = false, 退款 = false;
  for (const 结账行& l : 结账清单) {
    补收 = 补收 || l.处理() == 处理方式::补收;
    退款 = 退款 || l.处理() == 处理方式::退款;
  }
  // The last entry records no receipt; no entry chosen is not the last.
  const bool noReceipt = Combo2->currentIndex() >= 0 && Combo2->currentIndex() == Combo2->count() - 1;
  if (补收) {
    if (Combo3->currentIndex() < 0) {
      MsgBox("请选择收款方式！", vbInformation, k系统提示);
      Combo3->setFocus();
      return;
    }
    if (!noReceipt) {
      if (!Check6->isChecked()) {
        MsgBox("请先打印票据！", vbInformation, k系统提示);
        return;
      }
      if (Combo5->currentIndex() < 0) {
        MsgBox("请选择票据簿！", vbInformation, k系统提示);
        Combo5->setFocus();
        return;
      }
      if (Combo8->currentIndex() < 0) {
        MsgBox("请选择票据！", vbInformation, k系统提示);
        Combo8->setFocus();
        return;
      }
    }
  }
  if (退款) {
    if (Combo4->currentIndex() < 0) {
      MsgBox("请选择收款方式！", vbInformation, k系统提示);
      return;
    }
    if (Text2[0]->text().isEmpty() || Text2[1]->text().isEmpty() || Text2[2]->text().isEmpty()) {
      MsgBox("收款银行信息不完整，请核对！", vbInformation, k系统提示);
      Text2[0]->setFocus();
      return;
    }
    if (Combo9->currentText().isEmpty()) {
      MsgBox("制单人未输入！", vbInformation, k系统提示);
      Combo9->setFocus();
      return;
    }
  }

  结账确定录入 in;
  in.合同 = *当前结账合同;
  in.合同.对方单位 = Text1[1]->text();
  in.部门编号 = 结账部门编号;
  in.部门类别代号 = 管理处部门类别代号;
  in.行 = 结账清单;
  in.收款方式 = Combo3->currentText();
  in.退款方式 = Combo4->currentText();
  in.制单人 = Combo9->currentText();
  in.姓名 = 当前姓名;
  in.工号 = 当前工号;
  // The day of the confirmation, also for a window opened the day before.
  const QDateTime now = Clock::now();
  in.今天 = 结账日.isValid() ? 结账日 : now.date();
  // The claim is dated and numbered by the server's day; without it the
  // confirmation stops (the failure has been shown).
  if (退款) {
    const std::optional<QDate> server = 读取服务器日期();
    if (!server) return;
    in.报销日期 = *server;
  }
  in.现在 = QDateTime(in.今天, now.time());
  if (补收 && !noReceipt) {
    结账票据 p{Combo5->currentText().section(' ', 0, 0), Combo8->currentText(), Combo8->currentData().toLongLong(), {}};
    for (size_t i : 收款行序_)
        p.行.push_back({结账清单[i].项目名称, 项目摘要(i), 查找科目(科目对照表, 结账清单[i].项目代号).对应科目,
                       结账清单[i].项目代号, 结账清单[i].差额()});
    in.票据 = p;
  }
  if (退款) {
    结账报销 c{Check1->isChecked(), Text2[0]->text(), Text2[1]->text(), Text2[2]->text(), {}};
    for (size_t i : 退款行序_ | std::views::keys)
        c.行.push_back({项目摘要(i), 查找科目(科目对照表, 结账清单[i].项目代号).对应科目, 结账清单[i].差额()});
    in.报销 = c;
  }

  // A refused confirmation leaves the push still pending from before.
  auto push = std::make_unique<结账推送>();
  结账结果 r;
  try {
    WaitCursor wait;
    r = 结账确定(数据库连接, in, push.get());
  } catch (const DbError& e) {
    MsgBox("结账未完成，数据未做任何修改：\n" + e.description(), vbInformation, k系统提示);
    return;
  }
  if (r.状态 != 结账状态::已结账) {
    MsgBox(结账结果文本(r), vbInformation, k系统提示);
    return;
  }
  推送_ = std::move(push);
  已确定 = true;
  if (r.报销单ID > 0) {
    // The refund grid keeps the number its claim was given.
    MSFlexGrid4->setProperty("Tag", r.报销单编号);
    Picture2->setProperty("Tag", QString::number(r.报销单ID));
    Command8->setProperty("Tag", QStringLiteral("OK"));
    Command8->setEnabled(true);
  }
  显示结账();
  // A stored refund line keeps the key of its claim line in its hidden column.
  for (int i = 1; i < MSFlexGrid4->Rows() && size_t(i) <= r.报销明细ID.size(); ++i)
    MSFlexGrid4->setTextMatrix(i, 5, QString::number(r.报销明细ID[size_t(i - 1)]));
  Command3->setEnabled(false);
  // Once the outcome has been told, the settled contract leaves the tree.
  const auto removeNode = qScopeGuard([this] {
    if (QTreeWidgetItem* node = TreeView1->currentItem()) delete node;
  });
  // The settlement's own outcome is told without an icon; the outcome of
  // its report to the platform, like the retry's, with the information icon.
  if (!中台推送开启) {
    MsgBox("结帐处理完成，请核对合同信息中对应的应收帐款信息！", vbOKOnly, k系统提示);
    return;
  }
  推送_->开始();
  const 结账推送::结果 p = 推送_->推送(数据库连接);
  if (!p.成功() && !p.推送.提示().isEmpty()) MsgBox(p.推送.提示(), vbInformation, k系统提示);
  if (!p.成功() && !p.推送.发送错误().isEmpty()) MsgBox(p.推送.发送错误());
  if (p.失败 == 结账推送::步骤::删除) {
    Command9->setEnabled(true);
    MsgBox("结帐处理完成！\n删除应收账数据推送失败！\n请点击【数据重新推送】按钮！", vbInformation, k系统提示);
  } else if (p.失败 == 结账推送::步骤::差额) {
    Command9->setEnabled(true);
    MsgBox("结帐处理完成！\n应收账差额数据推送失败！\n请点击【数据重新推送】按钮！", vbInformation, k系统提示);
  } else {
    Command9->setEnabled(false);
    MsgBox("应收账生成完毕！\n数据推送成功！", vbInformation, k系统提示);
  }
}

void frm合同中止结账处理::Command9_Click() {
  // With nothing due the sequence sends nothing and succeeds.
  const 结账推送::结果 p = 推送_ ? 推送_->推送(数据库连接) : 结账推送::结果{};
  if (!p.成功() && !p.推送.提示().isEmpty()) MsgBox(p.推送.提示(), vbInformation, k系统提示);
  if (!p.成功() && !p.推送.发送错误().isEmpty()) MsgBox(p.推送.发送错误());
  if (p.失败 == 结账推送::步骤::删除) {
    MsgBox("删除应收账数据推送失败！\n请点击【数据重新推送】按钮！", vbInformation, k系统提示);
    return;
  }
  if (p.失败 == 结账推送::步骤::差额) {
    MsgBox("差额数据推送失败！\n请点击【数据重新推送】按钮！", vbInformation, k系统提示);
    return;
  }
  Command9->setEnabled(false);
  MsgBox("数据重新推送成功！", vbInformation, k系统提示);
}

void frm合同中止结账处理::Command8_Click() {
  const QString id = Picture2->property("Tag").toString();
  if (id.isEmpty()) return;
  WindowRegistry& reg = windowRegistry();
  const QString name = Check1->isChecked() ? QStringLiteral("frm一事一报凭证打印") : QStringLiteral("frm财务凭证打印");
  ChildWindow* w = reg.get(name);
  if (!w) {
    MsgBox("凭证打印窗口尚未提供。", vbInformation, k系统提示);
    return;
  }
  if (Check1->isChecked()) {
    w->Tag = id;
    reg.show(w, OpenHow::Modal);
    return;
  }
  w->Tag = QStringLiteral("报销单");
  if (QWidget* b = w->findChild<QWidget*>("Command1")) b->setProperty("Tag", QString());
  if (QWidget* b = w->findChild<QWidget*>("Command4(1)")) b->setProperty("Tag", id);
  reg.show(w, OpenHow::Modal);
}

void frm合同中止结账处理::Command27_Click() {
  const int k = 定位下一个管理处(Combo1, Command27, Text13, k系统提示);
  if (k < 0) return;
  // The office choice runs for the entry found, also when it is already chosen.
  if (k == Combo1->currentIndex()) Combo1_Click();
  else Combo1->setCurrentIndex(k);
}

// The layout at the window's inner size, in twips of the design: the panels
// at the bottom, the lists growing with the height, the frame against the
// right edge or at a third of the width.
void frm合同中止结账处理::Form_Resize() {
  const int W = body()->width(), H = body()->height();
  // A size that would come out negative leaves that control as it was.
  const auto setHeight = [](QWidget* w, int h) {
    if (h >= 0) w->resize(w->width(), h);
  };
  const auto setWidth = [](QWidget* w, int width) {
    if (width >= 0) w->resize(width, w->height());
  };
  TabStrip1->move(TabStrip1->x(), H - TabStrip1->height() - px(45));
  const int panelTop = TabStrip1->y() + px(340);
  setHeight(MSFlexGrid2, TabStrip1->y() - MSFlexGrid2->y() - px(60));
  setHeight(TreeView1, H - TreeView1->y() - px(45));
  const int frameLeft = 2 * Frame1->width() >= W ? W - Frame1->width() - px(45) : W / 3;
  Frame1->move(frameLeft, Frame1->y());
  TabStrip1->move(Frame1->x(), TabStrip1->y());
  MSFlexGrid2->move(Frame1->x(), MSFlexGrid2->y());
  Label结账清单->move(Frame1->x() + px(60), Label结账清单->y());
  setWidth(TreeView1, Frame1->x() - TreeView1->x() - px(45));
  const int panelLeft = TabStrip1->x() + px(45);
  Command3->move(panelLeft + px(9090), panelTop + px(2520));
  Command8->move(Command3->x() - px(1440), Command3->y());
  Command4->move(Command8->x() - px(1320), Command3->y());
  Command9->move(Command4->x() - Command9->width() - px(105), Command3->y());
  Check1->move(Command8->x() - px(7200), Command8->y() + px(90));
  for (QWidget* w : std::initializer_list<QWidget*>{Command9, Command4, Check1, Command8, Command3}) w->raise();
  setWidth(Combo1, TreeView1->width() - Combo1->x());
}

bool frm合同中止结账处理::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body() && event->type() == QEvent::Resize) runGuarded("Form_Resize", [this] { Form_Resize(); });
  if (watched == Text13 && event->type() == QEvent::MouseButtonPress) {
    Text13->clear();
    Command27->setText("定位");
  }
  return ChildWindow::eventFilter(watched, event);
}

void frm合同中止结账处理::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}
