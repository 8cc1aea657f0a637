#include "vouchers/income_voucher_window.h"
#include "vouchers/voucher_print_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "common/grid_printer.h"
#include "common/session.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace vouchers;

namespace {

const QString kTitle = QStringLiteral("系统提示");
// A failed export: the error's number (when it has one) and its description.
const QString k导出错误 = QStringLiteral("错误码: %1 错误描述: %2");
const QString kListFormat =
    "序|<凭证编号           |<生成日期   |<摘  要                          |<收款方式  |>借方金额   |>贷方金额   "
    "|<交审日期|^打印|^状态  |<制单人|";
const QString kAttachFormat =
    "<序  |<票据簿    |<票据      |<付款人      |<开票日期      |>金额        |>税额        |>收入        ||||";
const QColor kTransferColour(255, 255, 128);
const QColor kVoidColour(255, 200, 200);

QString money2(const std::optional<Money>& m) { return m ? m->toString2() : QString(); }

// The day a date box holds: year, month and day joined by "-" or "/", the
// month and day with or without their leading zero; invalid otherwise.
QDate 日期框值(const QString& text) {
  for (const char* form : {"yyyy-M-d", "yyyy/M/d"}) {
    const QDate d = QDate::fromString(text.trimmed(), form);
    if (d.isValid()) return d;
  }
  return {};
}

// Columns 0 to `last` grow (never shrink) to the texts of the rows below the
// heading in the grid's font plus 90 twips.
void 加宽列(FlexGrid& g, int last) {
  const QFontMetrics fm(g.font());
  for (int c = 0; c <= last && c < g.Cols(); ++c)
    for (int r = 1; r < g.Rows(); ++r) {
      const int w = fm.horizontalAdvance(g.TextMatrix(r, c)) * FlexGrid::kTwipsPerPixel + 90;
      if (w > g.ColWidth(c)) g.setColWidth(c, w);
    }
}

}  // namespace

frm收入凭证::frm收入凭证() : ChildWindow("frm收入凭证") {
  setCaption("收入凭证");
  QFont f = font();  // the program's face, at 9 points
  f.setPointSize(9);
  setFont(f);
  buildLayout();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});
  on(Command7, &QPushButton::clicked, this, [this](bool) { ShouDataToGrid1(); });
  for (int i = 0; i < 2; ++i) on(Command10[size_t(i)], &QToolButton::clicked, this, [this, i](bool) { Command10_Click(i); });
  on(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
  onComboClick(ImageCombo1, this, [this] { ImageCombo1_Click(); });
  on(Option1[1], &QRadioButton::toggled, this, [this](bool) { Option1_Click(); });
  // An income build stays with a changed cut-off day: its save numbers the
  // voucher by the day shown then.
  on(DTPicker1, &QDateEdit::dateChanged, this, [this](QDate) {
    if (transfer_) 清空草稿();
  });
  on(DTPicker2, &QDateEdit::dateChanged, this, [this](QDate) { 清空草稿(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  for (int i = 0; i < 4; ++i) on(Command1[size_t(i)], &QPushButton::clicked, this, [this, i](bool) { Command1_Click(i); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
}

void frm收入凭证::buildLayout() {
  // The shared drop-down calendar of the two date boxes, hidden until asked for.
  MonthView1 = withName(new QCalendarWidget(body()), "MonthView1");
  MonthView1->setGridVisible(true);
  MonthView1->hide();
  // Gaps of 45 twips: the list, the sheet and the command frame 45 twips
  // from the window's right edge and from each other; the sheet and the
  // frame stand directly on the status bar.
  auto* root = new QVBoxLayout(body());
  root->setContentsMargins(3, 3, 3, 0);
  root->setSpacing(3);
  auto* filter = new QHBoxLayout;
  filter->addWidget(new QLabel("查询条件："));
  const QStringList captions{"默认", "未提交审批", "审批中", "审批通过", "审批未通过"};
  const QStringList tips{"本月生成的凭证，以及未提交或审批中的凭证", "未提交、未作废的凭证", "已提交、尚未审批的凭证",
                         "生成日期在日期范围内、审批通过的凭证", "生成日期在日期范围内、审批未通过的凭证"};
  for (int i = 0; i < 5; ++i) {
    Option4[size_t(i)] = withName(new QRadioButton(captions[i]), QString("Option4(%1)").arg(i));
    Option4[size_t(i)]->setToolTip(tips[i]);
    filter->addWidget(Option4[size_t(i)]);
  }
  Option4[0]->setChecked(true);
  filter->addSpacing(12);
  filter->addWidget(new QLabel("日期范围"));
  for (int i = 0; i < 2; ++i) {
    Text11[size_t(i)] = withName(new QLineEdit, QString("Text11(%1)").arg(i));
    Text11[size_t(i)]->setFixedWidth(100);
    filter->addWidget(Text11[size_t(i)]);
    Command10[size_t(i)] = withName(new QToolButton, QString("Command10(%1)").arg(i));
    Command10[size_t(i)]->setArrowType(Qt::DownArrow);
    Command10[size_t(i)]->setToolTip("日历");
    filter->addWidget(Command10[size_t(i)]);
  }
  Command7 = withName(new QPushButton("刷新"), "Command7");
  filter->addWidget(Command7);
  filter->addStretch();
  filter->addWidget(new QLabel("图例："));
  auto* legend = withName(new QLabel("转帐凭证"), "Label1(11)");
  legend->setContentsMargins(4, 0, 4, 0);
  legend->setAutoFillBackground(true);
  legend->setStyleSheet("background-color: rgb(255, 255, 128);");
  filter->addWidget(legend);
  root->addLayout(filter);

  MSFlexGrid1 = withName(new FlexGrid, "MSFlexGrid1");
  root->addWidget(MSFlexGrid1, 1);

  auto* lower = new QHBoxLayout;
  lower->setSpacing(3);
  // The sheet and the command frame keep their height at the foot; the list
  // takes what the window gains or loses.
  root->addLayout(lower, 0);

  // The sheet.
  Picture1 = withName(new QWidget, "Picture1");
  auto* sheet = new QVBoxLayout(Picture1);
  // The attachment list ends 30 twips inside the sheet's right edge.
  sheet->setContentsMargins(0, 0, 2, 0);
  lower->addWidget(Picture1, 1);
  auto* head = new QHBoxLayout;
  for (int i = 0; i < 6; ++i) Label5[size_t(i)] = withName(new QLabel, QString("Label5(%1)").arg(i));
  head->addWidget(new QLabel("凭证编号"));
  head->addWidget(Label5[0]);
  head->addSpacing(16);
  head->addWidget(new QLabel("生成日期"));
  head->addWidget(Label5[1]);
  head->addSpacing(16);
  head->addWidget(new QLabel("收款部门"));
  head->addWidget(Label5[2]);
  head->addSpacing(16);
  head->addWidget(new QLabel("收款方式"));
  head->addWidget(Label5[3]);
  head->addSpacing(16);
  head->addWidget(new QLabel("交审日期"));
  head->addWidget(Label5[4]);
  head->addSpacing(16);
  head->addWidget(new QLabel("附件数量"));
  head->addWidget(Label5[5]);
  head->addStretch();
  sheet->addLayout(head);
  auto* g = new QGridLayout;
  // The paper voucher: 序 and five columns, seven line rows and the total row (8).
  const QStringList heads{"序", "摘      要", "科目代码", "科目名称", "借方金额", "贷方金额"};
  for (int c = 0; c < heads.size(); ++c) {
    auto* h = new QLabel(heads[c]);
    h->setAlignment(Qt::AlignCenter);
    g->addWidget(h, 0, c);
  }
  for (int i = 1; i <= 8; ++i) g->addWidget(new QLabel(QString::number(i)), i, 0, Qt::AlignCenter);
  auto box = [](const QString& name, bool right) {
    auto* e = withName(new QLineEdit, name);
    e->setReadOnly(true);
    if (right) e->setAlignment(Qt::AlignRight);
    return e;
  };
  for (int i = 0; i < 7; ++i) {
    Text1[size_t(i)] = box(QString("Text1(%1)").arg(i), false);
    Text2[size_t(i)] = box(QString("Text2(%1)").arg(i), false);
    Text3[size_t(i)] = box(QString("Text3(%1)").arg(i), false);
    g->addWidget(Text1[size_t(i)], i + 1, 1);
    g->addWidget(Text2[size_t(i)], i + 1, 2);
    g->addWidget(Text3[size_t(i)], i + 1, 3);
  }
  for (int i = 0; i < 8; ++i) {
    Text4[size_t(i)] = box(QString("Text4(%1)").arg(i), true);
    Text5[size_t(i)] = box(QString("Text5(%1)").arg(i), true);
    g->addWidget(Text4[size_t(i)], i + 1, 4);
    g->addWidget(Text5[size_t(i)], i + 1, 5);
  }
  g->addWidget(withName(new QLabel("合计："), "Text1(7)"), 8, 1, 1, 3);
  g->setColumnStretch(1, 3);
  g->setColumnStretch(3, 2);
  sheet->addLayout(g);
  auto* foot = new QHBoxLayout;
  const QStringList pageCaptions{"<<", "<", ">", ">>"};
  for (int i = 0; i < 4; ++i) {
    Command1[size_t(i)] = withName(new QPushButton(pageCaptions[i]), QString("Command1(%1)").arg(i));
    Command1[size_t(i)]->setEnabled(false);
    foot->addWidget(Command1[size_t(i)]);
  }
  Label3 = withName(new QLabel("第 0 张 共 0 张"), "Label3");
  foot->addWidget(Label3);
  foot->addStretch();
  Label4 = withName(new QLabel("制单人"), "Label4");
  foot->addWidget(Label4);
  Label6[0] = withName(new QLabel("总计：0.00"), "Label6(0)");
  Label6[1] = withName(new QLabel("总计：0.00"), "Label6(1)");
  foot->addWidget(Label6[1]);
  foot->addWidget(Label6[0]);
  Command12 = withName(new QPushButton("导出凭证"), "Command12");
  foot->addWidget(Command12);
  sheet->addLayout(foot);
  MSFlexGrid3 = withName(new FlexGrid, "MSFlexGrid3");
  // The receipts of the voucher: the heading and at least three rows.
  MSFlexGrid3->setMinimumHeight(4 * MSFlexGrid3->verticalHeader()->defaultSectionSize() + 2 * MSFlexGrid3->frameWidth() +
                                MSFlexGrid3->horizontalScrollBar()->sizeHint().height());
  sheet->addWidget(MSFlexGrid3, 1);
  MSFlexGrid2 = withName(new FlexGrid(Picture1), "MSFlexGrid2");
  MSFlexGrid2->setCols(36);
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->hide();

  // The command frame.
  auto* frame = Frame1 = withName(new QFrame, "Frame1");
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFixedWidth(260);
  lower->addWidget(frame);
  auto* f = new QGridLayout(frame);
  Option1[0] = withName(new QRadioButton("收入凭证"), "Option1(0)");
  Option1[1] = withName(new QRadioButton("转帐凭证"), "Option1(1)");
  Option1[0]->setChecked(true);
  f->addWidget(Option1[0], 0, 0);
  f->addWidget(Option1[1], 0, 1);
  // The income rows and, over them in transfer mode, the transfer month.
  auto* incomeRows = withName(new QWidget, "IncomeRows");
  auto* ir = new QGridLayout(incomeRows);
  ir->setContentsMargins(0, 0, 0, 0);
  ir->addWidget(new QLabel("收款方式"), 0, 0);
  ImageCombo1 = withName(new QComboBox, "ImageCombo1");
  ir->addWidget(ImageCombo1, 0, 1);
  ir->addWidget(new QLabel("截止日期"), 1, 0);
  DTPicker1 = withName(new QDateEdit, "DTPicker1");
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  DTPicker1->setCalendarPopup(true);
  ir->addWidget(DTPicker1, 1, 1);
  Label1_7 = withName(new QLabel("手续费费率"), "Label1(7)");
  Text6 = withName(new QLineEdit("0"), "Text6");
  Text6->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*\\.?[0-9]*"), Text6));
  Text6->setMaxLength(12);
  ir->addWidget(Label1_7, 2, 0);
  ir->addWidget(Text6, 2, 1);
  f->addWidget(incomeRows, 1, 0, 1, 2);
  Picture2 = withName(new QFrame, "Picture2");
  Picture2->setStyleSheet("QFrame#Picture2 { background-color: rgb(255, 255, 128); }");
  auto* p2 = new QHBoxLayout(Picture2);
  p2->addWidget(new QLabel("转帐年月"));
  DTPicker2 = withName(new QDateEdit, "DTPicker2");
  DTPicker2->setDisplayFormat("yyyy年MM月");
  DTPicker2->setCalendarPopup(true);
  p2->addWidget(DTPicker2);
  f->addWidget(Picture2, 1, 0, 1, 2);
  Picture2->hide();
  auto button = [](const QString& caption, const QString& name, bool on) {
    auto* b = withName(new QPushButton(caption), name);
    b->setEnabled(on);
    return b;
  };
  Command2 = button("获取数据", "Command2", true);
  Command3 = button("确定", "Command3", false);
  Command6 = button("凭证打印", "Command6", false);
  Command8 = button("附件打印", "Command8", false);
  Command4 = button("提交审核", "Command4", false);
  Command5 = button("作废", "Command5", false);
  Command9 = button("导出附件", "Command9", false);
  Command11 = button("退出", "Command11", true);
  f->addWidget(Command2, 5, 0);
  f->addWidget(Command3, 5, 1);
  f->addWidget(Command6, 6, 0);
  f->addWidget(Command8, 6, 1);
  f->addWidget(Command4, 7, 0);
  f->addWidget(Command5, 7, 1);
  f->addWidget(Command9, 8, 0);
  f->addWidget(Command11, 8, 1);
  // The attachment export's progress, shown while it runs.
  ProgressBar1 = withName(new QProgressBar, "ProgressBar1");
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();
  f->addWidget(ProgressBar1, 9, 0, 1, 2);
  f->setRowStretch(10, 1);
}

void frm收入凭证::Form_Load() {
  WaitCursor wait;
  const QString today = Clock::today().toString("yyyy-MM-dd");
  Text11[0]->setText(today);
  Text11[1]->setText(today);
  {
    const QSignalBlocker b1(DTPicker1), b2(DTPicker2);
    DTPicker1->setDate(Clock::today());
    DTPicker2->setDate(Clock::today());
  }
  Command9->setEnabled(false);
  {
    // The connection opened anew with its own settings, its time-out kept;
    // when that fails the open one stays.
    QString error;
    Database fresh = Database::open(数据库连接.connection(), &error);
    if (fresh.isOpen()) {
      fresh.setStatementTimeout(数据库连接.statementTimeout());
      数据库连接 = fresh;
    }
  }
  收费方式刷新();
  MSFlexGrid1->setFormatString(kListFormat);
  MSFlexGrid1->setFixedCols(1);  // 序
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterBottom);
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setColWidth(MSFlexGrid1->Cols() - 1, 0);
  重置附件表();
  MSFlexGrid3->setRows(1);
  显示页(0);
  写页缓冲();
  ShouDataToGrid1();
}

void frm收入凭证::收费方式刷新() {
  const QSignalBlocker block(ImageCombo1);
  ImageCombo1->clear();
  methods_ = 读取收款方式(数据库连接);
  收费方式费率.assign(1, Money());
  // Pictures: a method with a fee, one without, and the entry for all without.
  const QIcon withFee = style()->standardIcon(QStyle::SP_DialogApplyButton),
              noFee = style()->standardIcon(QStyle::SP_DialogNoButton), all = style()->standardIcon(QStyle::SP_DirIcon);
  for (const 收款方式项& m : methods_) {
    const QString key = m.手续费 ? QString("%1*%2*%3*1").arg(m.ID).arg(m.科目代号, m.科目名称) : QString("%1***0").arg(m.ID);
    ImageCombo1->addItem(m.手续费 ? withFee : noFee, m.名称, key);
    收费方式费率.push_back(m.费率);
  }
  ImageCombo1->addItem(all, "全部无手续费方式", "***2");
  ImageCombo1->setCurrentIndex(-1);
  ImageCombo1_Click();
}

void frm收入凭证::ImageCombo1_Click() {
  // An income build stays: its save stores the method shown then.
  if (transfer_) 清空草稿();
  Label1_7->setEnabled(false);
  Text6->setEnabled(false);
  Text6->setReadOnly(false);
  {
    const QSignalBlocker b(Text6);
    Text6->setText("0");
  }
  Text6->setProperty("Tag", QString());
  ImageCombo1->setProperty("Tag", QString());
  const int i = ImageCombo1->currentIndex();
  if (i < 0) return;
  const QString key = ImageCombo1->itemData(i).toString();
  if (key.endsWith('2')) {
    ImageCombo1->setProperty("Tag", "全部");
    return;
  }
  if (!key.endsWith('1')) return;
  const 收款方式项& m = methods_[size_t(i)];
  Label1_7->setEnabled(true);
  const QSignalBlocker b(Text6);
  const Money& rate = 收费方式费率[size_t(i) + 1];
  if (!rate.isZero()) {
    Text6->setText(rate.toPlainString());
    Text6->setReadOnly(true);
    Label1_7->setText("手续费费率");
  } else {
    Text6->setProperty("Tag", "0");
    Text6->clear();
    Label1_7->setText("手续费费用");
  }
  Text6->setEnabled(true);
  ImageCombo1->setProperty("Tag", m.科目代号 + "*" + m.科目名称);
}

void frm收入凭证::Option1_Click() {
  清空草稿();
  Picture2->setVisible(Option1[1]->isChecked());
  if (QWidget* rows = findChild<QWidget*>("IncomeRows")) rows->setVisible(!Option1[1]->isChecked());
  if (Option1[1]->isChecked()) DTPicker2->setDate(Clock::today());
}

void frm收入凭证::清空草稿() {
  // Only an unsaved build is dropped; a stored voucher on the sheet stays.
  if (!income_ && !transfer_) return;
  // An owner-based transfer build stays: its save takes the date as it then
  // stands.
  if (transfer_ && ownerTransfer_) return;
  income_.reset();
  transfer_.reset();
  Command3->setEnabled(false);
}

void frm收入凭证::ShouDataToGrid1() {
  列表条件 filter = 列表条件::默认;
  for (int i = 0; i < 5; ++i)
    if (Option4[size_t(i)]->isChecked()) filter = 列表条件(i);
  QDate from, to;
  if (filter == 列表条件::审批通过 || filter == 列表条件::审批未通过) {
    // Only a box without any text is empty; blanks are no date.
    const QString a = Text11[0]->text(), b = Text11[1]->text();
    if (a.isEmpty()) return void(MsgBox("起始日期不能为空！", vbInformation, kTitle));
    if (b.isEmpty()) return void(MsgBox("结束日期不能为空！", vbInformation, kTitle));
    from = 日期框值(a);
    to = 日期框值(b);
    if (!from.isValid() || !to.isValid()) return void(MsgBox("日期格式输入不正确！", vbInformation, kTitle));
    if (from > to) return void(MsgBox("结束日期不能小于起始日期！", vbInformation, kTitle));
  }
  const auto rows = 读取凭证列表(数据库连接, 当前部门编号, filter, Clock::today(), from, to);
  // The list is drawn once, when it is filled.
  MSFlexGrid1->setUpdatesEnabled(false);
  MSFlexGrid1->setRows(1);
  for (const 凭证状态行& r : rows) 列表行(r);
  加宽列(*MSFlexGrid1, 10);
  MSFlexGrid1->setUpdatesEnabled(true);
  // A reload leaves no voucher chosen: hand-in and voiding wait for a click.
  Command4->setEnabled(false);
  Command5->setEnabled(false);
}

void frm收入凭证::列表行(const 凭证状态行& r) {
  const int row = MSFlexGrid1->Rows();
  MSFlexGrid1->AddItem({QString::number(row), r.凭证编号, r.凭证日期.toString("yyyy-MM-dd"), r.摘要, r.收款方式,
                        money2(r.借方金额), money2(r.金额),
                        r.交审日期.isValid() ? r.交审日期.toString("yyyy-MM-dd") : QString(), r.打印 ? "√" : "",
                        r.状态, r.制单人, QString::number(r.ID)});
  MSFlexGrid1->setRowData(row, r.转帐);
  if (r.状态 == "已作废") MSFlexGrid1->setCellBackColor(row, 9, kVoidColour);
  if (r.转帐 != 0) MSFlexGrid1->setCellBackColor(row, 1, kTransferColour);
  // The two amounts sit at the right and top of their cells, every other cell
  // at the left, vertically centred (the heading's centring included).
  for (int c = 0; c + 1 < MSFlexGrid1->Cols(); ++c)
    MSFlexGrid1->setCellAlignment(row, c,
                                  c == 5 || c == 6 ? FlexGrid::flexAlignRightTop : FlexGrid::flexAlignLeftCenter);
  MSFlexGrid1->setRow(row);
}

void frm收入凭证::Command2_Click() {
  Command9->setEnabled(false);
  if (Option1[0]->isChecked()) return 收入凭证数据获取();
  MSFlexGrid3->setRows(1);
  WaitCursor wait;
  预收转帐数据获取();
}

void frm收入凭证::预收转帐数据获取() {
  // A build that fails leaves nothing to save.
  income_.reset();
  transfer_.reset();
  Command3->setEnabled(false);
  ownerTransfer_ = false;
  transfer_ = 生成转帐凭证(数据库连接, 当前部门编号, DTPicker2->date());
  pages_ = transfer_->页;
  attachments_.clear();
  transferShown_ = true;
  storedShown_ = false;
  显示新凭证();
}

void frm收入凭证::收入凭证数据获取() {
  const int i = ImageCombo1->currentIndex();
  if (i < 0) return void(MsgBox("请选择收款方式！", vbInformation, kTitle));
  收入凭证输入 in;
  in.部门编号 = 当前部门编号;
  in.截止日期 = DTPicker1->date();
  const QString key = ImageCombo1->itemData(i).toString();
  if (key.endsWith('2')) {
    for (int k = 0; k + 1 < ImageCombo1->count(); ++k)
      if (ImageCombo1->itemData(k).toString().endsWith('0')) in.收款方式 << ImageCombo1->itemText(k);
    // No method without a fee: there is nothing the entry stands for.
    if (in.收款方式.isEmpty()) return void(MsgBox("没有无手续费的收款方式，无法获取数据", vbOKOnly, QString()));
  } else {
    in.收款方式 << ImageCombo1->itemText(i);
  }
  if (key.endsWith('1')) {
    if (Text6->text().trimmed().isEmpty()) {
      MsgBox("请输入【" + ImageCombo1->itemText(i) + "】的手续费率！\n【提醒】本次不计算手续费，请输入0！", vbInformation,
             kTitle);
      Text6->setFocus();
      return;
    }
    in.计手续费 = true;
    in.方式名称 = ImageCombo1->itemText(i);
    in.手续费科目代号 = methods_[size_t(i)].科目代号;
    in.手续费科目名称 = methods_[size_t(i)].科目名称;
    in.手续费 = Money::parseOrZero(Text6->text());
    in.按金额 = !Text6->property("Tag").toString().isEmpty();
  }
  // The hourglass from the read until the sheet and its list are filled; it
  // is down before any box.
  std::optional<WaitCursor> wait(std::in_place);
  std::optional<QString> refusal;
  {
    // The build runs as long as it takes; a wait for another workstation's
    // lock stays bounded.
    StatementTimeoutLift lift(数据库连接);
    transfer_.reset();
    try {
      income_ = 生成收入凭证(数据库连接, in);
    } catch (const 凭证缺科目& e) {
      // The sheet is left empty: nothing can be saved or stamped.
      income_ = 收入凭证草稿{};
      income_->输入 = in;
      refusal = QString::fromUtf8(e.what());
    } catch (...) {
      // A statement that fails ends the build with its own description;
      // the sheet, its pages and the list stay as they were.
      const QString text = currentExceptionText();
      wait.reset();
      MsgBox(text, vbOKOnly, QString());
      return;
    }
  }
  pages_ = income_->页;
  attachments_ = income_->附件;
  transferShown_ = false;
  storedShown_ = false;
  显示新凭证();
  wait.reset();
  if (refusal) MsgBox(*refusal, vbExclamation, kTitle);
}

void frm收入凭证::显示新凭证() {
  number_.clear();
  const Money total = income_ ? income_->合计 : transfer_->合计;
  写页缓冲();
  // A transfer build without lines leaves the totals' tags as they were.
  if (!transferShown_ || !pages_.empty()) Label6[0]->setProperty("Tag", total.toPlainString());
  if (transferShown_ && !pages_.empty()) Label6[1]->setProperty("Tag", total.toPlainString());
  // An income build has no debit total: Label6(1) keeps what it showed.
  if (pages_.empty()) {
    Label6[0]->setText(transferShown_ ? "贷方总计：0.00" : "总计：0.00");
    if (transferShown_) Label6[1]->setText("借方总计：0.00");
    // An empty build leaves the number field as it was.
  } else {
    Label6[0]->setText((transferShown_ ? "贷方总计：" : "总计：") + total.toString2());
    if (transferShown_) Label6[1]->setText("借方总计：" + total.toString2());
    Label5[0]->setText("-01");
  }
  // Right after a transfer build a line shows 0.00 on its other side; paging
  // shows that side blank. A new income voucher has no debit side: its debit
  // boxes stay empty until a page button shows a page.
  显示页(pages_.empty() ? 0 : 1, transferShown_);
  if (!transferShown_)
    for (QLineEdit* e : Text4) e->clear();
  // A transfer build has no attachment list and leaves the sheet's count; an
  // income build's list starts again from the grid's own layout.
  if (!transferShown_) {
    重置附件表();
    显示附件(attachments_, income_->附件张数);
  }
  Command3->setEnabled(!pages_.empty());
  for (QPushButton* b : {Command5, Command4, Command6, Command8}) b->setEnabled(false);
}

void frm收入凭证::显示页(int page, bool otherSideZero) {
  page_ = page;
  const int count = int(pages_.size());
  for (QPushButton* b : Command1) b->setEnabled(count > 0);
  Label3->setText(QString("第 %1 张 共 %2 张").arg(count ? page : 0).arg(count));
  Money debit, credit;
  for (int i = 0; i < 7; ++i) {
    const 凭证行* l = page >= 1 && page <= count && size_t(i) < pages_[size_t(page - 1)].size()
                          ? &pages_[size_t(page - 1)][size_t(i)]
                          : nullptr;
    Text1[size_t(i)]->setText(l ? l->摘要 : QString());
    Text2[size_t(i)]->setText(l ? l->科目代号 : QString());
    Text3[size_t(i)]->setText(l ? l->科目名称 : QString());
    // An amount the page does not hold shows blank (all 0.00 when an income
    // voucher has no page at all; an empty transfer build stays blank); a
    // stored voucher's lines hold 0 for an empty side (see MSFlexGrid1_Click).
    const QString blank = count || (transferShown_ && !storedShown_) ? QString() : QString("0.00");
    const QString other = l && otherSideZero ? QString("0.00") : blank;
    Text4[size_t(i)]->setText(l && l->借方 ? l->借方->toString2() : other);
    Text5[size_t(i)]->setText(l && l->贷方 ? l->贷方->toString2() : other);
    // A text longer than its box shows its beginning.
    for (QLineEdit* e : {Text1[size_t(i)], Text2[size_t(i)], Text3[size_t(i)]}) e->setCursorPosition(0);
    if (l && l->借方) debit += *l->借方;
    if (l && l->贷方) credit += *l->贷方;
  }
  const bool emptyBuild = !count && transferShown_ && !storedShown_;
  Text4[7]->setText(emptyBuild ? QString() : debit.toString2());
  Text5[7]->setText(emptyBuild ? QString() : credit.toString2());
  if (count) {
    const QString suffix = QString("-%1").arg(page, 2, 10, QChar('0'));
    Label5[0]->setText(number_ + suffix);
    // The page on view is the buffer's current row.
    if (page >= 1 && page < MSFlexGrid2->Rows()) MSFlexGrid2->setRow(page);
    Command1[1]->setProperty("Tag", QString::number(page));
    Command1[2]->setProperty("Tag", QString::number(count));
  }
}

void frm收入凭证::写页缓冲() {
  // A voucher without lines keeps one empty page row.
  const int count = int(pages_.size());
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setRows(1 + std::max(count, 1));
  auto amount = [](const std::optional<Money>& m) { return m ? m->toPlainString() : QString(); };
  for (int p = 0; p < count; ++p) {
    const int row = p + 1;
    MSFlexGrid2->setTextMatrix(row, 0, number_);
    const 凭证页& page = pages_[size_t(p)];
    for (int k = 1; k <= 7 && size_t(k) <= page.size(); ++k) {
      const 凭证行& l = page[size_t(k - 1)];
      MSFlexGrid2->setTextMatrix(row, k, l.摘要);
      MSFlexGrid2->setTextMatrix(row, k + 7, l.科目代号);
      MSFlexGrid2->setTextMatrix(row, k + 14, l.科目名称);
      MSFlexGrid2->setTextMatrix(row, k + 21, amount(l.贷方));
      MSFlexGrid2->setTextMatrix(row, k + 28, amount(l.借方));
    }
  }
  if (count) MSFlexGrid2->setRow(std::clamp(page_, 1, count));
}

void frm收入凭证::Command1_Click(int index) {
  const int count = int(pages_.size());
  if (!count) return;
  int p = page_;
  switch (index) {
    case 0: p = 1; break;
    case 1: p = std::max(1, p - 1); break;
    case 2: p = std::min(count, p + 1); break;
    default: p = count; break;
  }
  显示页(p);
}

void frm收入凭证::重置附件表() {
  MSFlexGrid3->setFormatString(kAttachFormat);
  for (int c = 0; c < MSFlexGrid3->Cols(); ++c) MSFlexGrid3->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  for (int c = 8; c < 12; ++c) MSFlexGrid3->setColWidth(c, 0);
}

void frm收入凭证::显示附件(const std::vector<附件行>& rows, int count) {
  // The list is drawn once, when it is filled.
  MSFlexGrid3->setUpdatesEnabled(false);
  MSFlexGrid3->setRows(1);
  Money a, t;
  int n = 0;
  for (const 附件行& r : rows) {
    ++n;
    MSFlexGrid3->AddItem({QString::number(n), r.票据簿, r.票据, r.付款人, r.开票日期, r.金额.toString2(),
                          r.税额.toString2(), r.收入().toString2(), r.开票人, r.收款人, r.收款日期, r.ID});
    MSFlexGrid3->setCellBackColor(n, 2, QColor(240, 240, 200));
    a += r.金额.rounded(2);
    t += r.税额.rounded(2);
  }
  if (n) MSFlexGrid3->AddItem({"", "合计", "", "", "", a.toString2(), t.toString2(), (a - t).toString2(), "", "", "", ""});
  // Only the shown columns grow; 8 to 11 stay hidden.
  加宽列(*MSFlexGrid3, 7);
  MSFlexGrid3->setUpdatesEnabled(true);
  Label5[5]->setText(QString::number(count));
}

void frm收入凭证::Command3_Click() {
  Command9->setEnabled(true);
  if (Option1[0]->isChecked()) 收入凭证确定();
  else 预收转帐确定();
}

// Both saves do nothing while a saved voucher is on the sheet, and store
// only a build of their own mode.
void frm收入凭证::收入凭证确定() { 保存凭证(); }

void frm收入凭证::预收转帐确定() { 保存凭证(); }

void frm收入凭证::保存凭证() {
  if (Command5->isEnabled()) return;
  if (!income_ && !transfer_) return;
  if (pages_.empty()) return;  // nothing was built (or the build was refused)
  WaitCursor wait;
  制单信息 who{当前部门编号, 当前姓名, Clock::now()};
  保存结果 r;
  try {
    if (income_) {
      if (Option1[1]->isChecked()) return;
      r = 保存收入凭证(数据库连接, *income_, ImageCombo1->currentText(), who, DTPicker1->date());
    } else {
      if (Option1[0]->isChecked() && !ownerTransfer_) return;
      r = 保存转帐凭证(数据库连接, *transfer_, who, ownerTransfer_);
    }
  } catch (const 已被占用& e) {
    // An income voucher names the change itself; a transfer voucher says
    // which of its rows went elsewhere.
    MsgBox(income_ ? QString::fromUtf8(e.what())
                   : QString("凭证保存失败，请重新保存：%1").arg(QString::fromUtf8(e.what())),
           vbExclamation, kTitle);
    return;
  } catch (const DbError& e) {
    MsgBox("凭证保存失败，请重新保存\n" + 用户可读说明(e), vbExclamation, kTitle);
    return;
  }
  凭证状态行 row;
  row.ID = r.ID;
  row.凭证编号 = r.凭证编号;
  row.凭证日期 = r.凭证日期;
  row.摘要 = pages_.empty() || pages_[0].empty() ? QString() : pages_[0][0].摘要;
  row.收款方式 = income_ ? ImageCombo1->currentText() : QString();
  row.金额 = income_ ? income_->合计 : transfer_->合计;
  if (transfer_) row.借方金额 = transfer_->合计;
  row.状态 = "未提交";
  row.制单人 = 当前姓名.trimmed();
  row.转帐 = transfer_ ? 1 : 0;
  列表行(row);
  加宽列(*MSFlexGrid1, 10);
  number_ = r.凭证编号;
  // The number goes into every page of the buffer, and before the page on
  // view; the lines stay as drawn.
  for (int p = 1; p < MSFlexGrid2->Rows() && p <= int(pages_.size()); ++p) MSFlexGrid2->setTextMatrix(p, 0, number_);
  Label5[0]->setText(number_ + Label5[0]->text());
  // The day of the save, also on an owner-based transfer dated by its month.
  Label5[1]->setText(who.时刻.date().toString("yyyy-MM-dd"));
  Label5[2]->setText(当前部门名称.trimmed());
  Label5[4]->clear();
  // The preparer stays as shown (凭证打印 stays off until the voucher is
  // clicked in the list, which shows its preparer); a transfer save leaves
  // the payment method too.
  if (!transfer_) Label5[3]->setText(row.收款方式);
  income_.reset();
  transfer_.reset();
  Command3->setEnabled(false);
  Command5->setEnabled(true);
  Command4->setEnabled(true);
}

void frm收入凭证::MSFlexGrid1_Click() {
  WaitCursor wait;
  MSFlexGrid3->setRows(1);
  const int row = MSFlexGrid1->Row();
  if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
  // A failed read ends the load where it stands and names the error.
  try {
    加载凭证(row);
  } catch (...) {
    MsgBox(currentExceptionText(), vbOKOnly);
  }
}

void frm收入凭证::加载凭证(int row) {
  // The steps run in this order; a failure ends the load where it stands,
  // and what was filled before it stays (buttons not yet set keep theirs).
  const qint64 id = MSFlexGrid1->TextMatrix(row, 11).toLongLong();
  const QString number = MSFlexGrid1->TextMatrix(row, 1);
  std::vector<凭证行> lines;
  Money debitTotal, creditTotal;
  {
    Query q = 数据库连接.query(
        "SELECT 摘要, 科目代号, 科目名称, 贷方金额, 借方金额 FROM 收入凭证明细 WHERE 凭证ID = ? ORDER BY ID", {id});
    while (q.next()) {
      // An empty amount of a stored line is shown as 0.00 and counts 0.
      凭证行 l{q.text(0), q.text(1), q.text(2), Money(), Money()};
      if (!q.isNull("贷方金额")) l.贷方 = q.money("贷方金额");
      if (!q.isNull("借方金额")) l.借方 = q.money("借方金额");
      creditTotal += *l.贷方;
      debitTotal += *l.借方;
      lines.push_back(l);
    }
  }
  // The page buffer now holds the stored voucher: a build on the sheet is gone.
  income_.reset();
  transfer_.reset();
  attachments_.clear();
  storedShown_ = true;
  transferShown_ = MSFlexGrid1->RowData(row) != 0;
  number_ = number;
  pages_ = 分页(lines, std::nullopt);
  page_ = pages_.empty() ? 0 : 1;
  写页缓冲();
  // The sheet and its totals.
  Label6[0]->setText("贷方总计：" + creditTotal.toString2());
  Label6[1]->setText("借方总计：" + debitTotal.toString2());
  if (!lines.empty()) {
    Label6[0]->setProperty("Tag", creditTotal.toPlainString());
    Label6[1]->setProperty("Tag", debitTotal.toPlainString());
  }
  显示页(pages_.empty() ? 0 : 1);
  // A voucher without lines still names itself, not the voucher shown before.
  if (pages_.empty()) Label5[0]->setText(number_);
  // The header is the list row's, as the list shows it.
  Label5[1]->setText(MSFlexGrid1->TextMatrix(row, 2));
  Label5[2]->setText(当前部门名称);
  Label5[3]->setText(MSFlexGrid1->TextMatrix(row, 4));
  Label5[4]->setText(MSFlexGrid1->TextMatrix(row, 7));
  Label4->setText("制单人：" + MSFlexGrid1->TextMatrix(row, 10));
  // The receipts that carry the voucher's number, as its collection,
  // refund or exchange voucher.
  {
    Query c = 数据库连接.query(
        "SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 = ? OR 退票凭证编号 = ? OR 内换凭证编号 = ?",
        {number_, number_, number_});
    Label5[5]->setText(c.next() ? QString::number(c.value(0).toLongLong()) : QString("0"));
  }
  const bool open = MSFlexGrid1->TextMatrix(row, 9) == "未提交";
  Command4->setEnabled(open);
  Command5->setEnabled(open);
  // The clicked row is selected up to the column before the hidden key.
  MSFlexGrid1->setCol(1);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 2);
  // An income voucher lists its receipts and counts them instead; a
  // transfer voucher covers receivables and has no attachment list.
  if (!transferShown_) {
    Query a = 数据库连接.query(
        "SELECT 票据本编号, 票据编号, 付款人, 开票日期, 金额, 税额, 开票人, 收款人, 收款日期, ID FROM 收入凭证附件清单 "
        "WHERE 凭证ID = ? ORDER BY ID",
        {id});
    int count = 0;
    std::vector<附件行> rows;
    while (a.next()) {
      附件行 r;
      r.票据簿 = a.text(0);
      r.票据 = a.text(1);
      r.付款人 = a.text(2);
      r.开票日期 = a.text(3);
      r.金额 = a.money("金额");
      r.税额 = a.money("税额");
      r.开票人 = a.text(6);
      r.收款人 = a.text(7);
      r.收款日期 = a.text(8);
      r.ID = a.text(9);
      // A run "first-last" stands for every receipt in it.
      const QString numbers = r.票据.section('(', 0, 0);
      if (numbers.contains('-'))
        r.张数 = int(numbers.section('-', 1, 1).toLongLong() - numbers.section('-', 0, 0).toLongLong() + 1);
      count += std::max(1, r.张数);
      rows.push_back(r);
    }
    attachments_ = std::move(rows);
    // The list starts again from the grid's own layout.
    重置附件表();
    显示附件(attachments_, count);
  }
  Command3->setEnabled(false);
  Command6->setEnabled(true);
  Command8->setEnabled(true);
  Command9->setEnabled(true);
}

void frm收入凭证::Command4_Click() {
  const int row = MSFlexGrid1->Row();
  if (row < 1) return;
  if (!提交审核(数据库连接, MSFlexGrid1->TextMatrix(row, 11).toLongLong(), Clock::today())) {
    MsgBox("该凭证已被其他工作站提交或作废，请刷新后查看！", vbInformation, kTitle);
  } else {
    MSFlexGrid1->setTextMatrix(row, 9, "审核中");
    MSFlexGrid1->setTextMatrix(row, 7, Clock::today().toString("yyyy-MM-dd"));
  }
  Command4->setEnabled(false);
  Command5->setEnabled(false);
}

void frm收入凭证::Command5_Click() {
  const int row = MSFlexGrid1->Row();
  if (row < 1) return;
  if (MsgBox("是否确认要作废 " + MSFlexGrid1->TextMatrix(row, 1) + " ？", vbYesNo + vbInformation) != vbYes) return;
  if (!作废凭证(数据库连接, MSFlexGrid1->TextMatrix(row, 11).toLongLong(), Clock::today())) {
    MsgBox("该凭证已被其他工作站提交或作废，请刷新后查看！", vbInformation, kTitle);
  } else {
    MSFlexGrid1->setTextMatrix(row, 9, "已作废");
    MSFlexGrid1->setCellBackColor(row, 9, kVoidColour);
  }
  Command4->setEnabled(false);
  Command5->setEnabled(false);
}

void frm收入凭证::Command6_Click() {
  ChildWindow* w = windowRegistry().get("frm收款凭证打印New");
  if (!w) return;
  const int row = MSFlexGrid1->Row();
  w->Tag = row >= 1 ? MSFlexGrid1->TextMatrix(row, 11) : QString();
  if (auto* p = dynamic_cast<frm收款凭证打印New*>(w)) {
    const QString number = Label5[0]->text();
    p->Label5[0]->setText(number.contains('-') ? number.section('-', 0, 0) : number);
    for (size_t i = 1; i < Label5.size(); ++i) p->Label5[i]->setText(Label5[i]->text());
    p->Label4->setText(Label4->text());
    p->Label6[0]->setText(Label6[0]->text());
    p->Label6[1]->setText(Label6[1]->text());
    p->Label6_1_Tag = row >= 1 ? QString::number(MSFlexGrid1->RowData(row)) : "0";
  }
  windowRegistry().show(w, OpenHow::Front);
  if (auto* p = dynamic_cast<frm收款凭证打印New*>(w)) p->Form_Activate();
}

void frm收入凭证::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm收入凭证::Command8_Click() {
  // The title is column 1 of the list's current row, whatever row that is.
  const QString number = MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 1);
  网格打印(*MSFlexGrid3, 1, number + "凭证附件清单", QString(), true, 1, QString());
}

// The voucher list's current row, or 0 when the list is empty.
int frm收入凭证::当前列表行() const {
  const int r = MSFlexGrid1->Row();
  return MSFlexGrid1->Rows() > 1 && r >= 1 && r < MSFlexGrid1->Rows() ? r : 0;
}

bool frm收入凭证::内换票据检查(const QString& 票据编号) const {
  return vouchers::内换票据检查(数据库连接, 票据编号, DTPicker1->date());
}

QString frm收入凭证::导出路径(const QString& 默认名) {
  // An existing workbook of the name is replaced without a question.
  const QString chosen = filedialog::getSaveFileName(this, QString(), 默认名, "电子表 (*.xls *.xlsx)", false);
  return chosen.isEmpty() ? QString() : 导出文件名(chosen);
}

void frm收入凭证::Command12_Click() {
  const int row = 当前列表行();
  if (row == 0) return;
  if (MsgBox("您确定要导出凭证吗？", vbQuestion | vbYesNo, kTitle) != vbYes) return;
  const QString path = 导出路径("收入凭证_" + MSFlexGrid1->TextMatrix(row, 1));
  if (path.isEmpty()) return void(MsgBox("您取消了导出操作！", vbInformation, kTitle));
  QString error;
  int number = -1;
  try {
    const std::vector<凭证导出行> lines =
        读取凭证明细(数据库连接, MSFlexGrid1->TextMatrix(row, MSFlexGrid1->Cols() - 1).toLongLong());
    if (lines.empty()) return void(MsgBox("无凭证数据导出！", vbInformation, kTitle));
    const 凭证导出抬头 head{MSFlexGrid1->TextMatrix(row, 1), Label5[1]->text(), Label5[2]->text(),
                           Label5[3]->text(),           Label5[4]->text(), Label5[5]->text()};
    bool written = false;
    {
      // The hourglass while the workbook is written; the box comes after it.
      WaitCursor wait;
      written = 导出凭证(path, head, lines, &error);
    }
    if (written) return void(MsgBox("凭证导出成功！", vbInformation, kTitle));
  } catch (const DbError& e) {
    error = 用户可读说明(e);
    number = e.number();
  }
  MsgBox(errorBoxText(k导出错误, number, error), vbInformation, kTitle);
}

void frm收入凭证::Command9_Click() {
  FlexGrid* g = MSFlexGrid3;
  if (g->Rows() <= 1) return;
  const int row = 当前列表行();
  const QString number = row ? MSFlexGrid1->TextMatrix(row, 1) : QString();
  const QString path = 导出路径("凭证附件清单_" + number);
  if (path.isEmpty()) return void(MsgBox("您取消了导出操作！", vbInformation, kTitle));
  // The frame, the sheet and the list wait while the export runs.
  const std::vector<QWidget*> locked{Frame1, Picture1, MSFlexGrid1};
  for (QWidget* c : locked) c->setEnabled(false);
  // The grid as shown: every column but the four hidden ones at its end.
  const int n = g->Cols() - 4;
  std::vector<QStringList> cells;
  std::vector<int> widths;
  for (int c = 0; c < n; ++c) widths.push_back(g->ColWidth(c));
  ProgressBar1->setRange(0, g->Rows());
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  QApplication::processEvents();
  for (int r = 0; r < g->Rows(); ++r) {
    if (r > 0) ProgressBar1->setValue(r);
    QStringList line;
    for (int c = 0; c < n; ++c) line << g->TextMatrix(r, c);
    cells.push_back(line);
  }
  // The grid's current cell is the last one read.
  g->setRow(g->Rows() - 1);
  g->setCol(n - 1);
  const QDate made = QDate::fromString(row ? MSFlexGrid1->TextMatrix(row, 2).left(10) : QString(), "yyyy-MM-dd");
  QString error;
  if (导出附件清单(path, number, made.isValid() ? made.toString("yyyy-MM-dd") : QString(), cells, widths, &error))
    MsgBox("凭证附件清单导出成功!", vbInformation, kTitle);
  else MsgBox(errorBoxText(k导出错误, -1, error), vbInformation, kTitle);
  ProgressBar1->hide();
  for (QWidget* c : locked) c->setEnabled(true);
}

void frm收入凭证::转帐凭证数据获取() {
  income_.reset();
  ownerTransfer_ = true;
  transfer_ = 生成业主转帐凭证(数据库连接, 当前部门编号, DTPicker2->date());
  pages_ = transfer_->页;
  attachments_.clear();
  transferShown_ = true;
  storedShown_ = false;
  number_.clear();
  page_ = pages_.empty() ? 0 : 1;
  写页缓冲();
  // Without lines the totals' tags keep what they held.
  if (!pages_.empty()) {
    Label6[0]->setProperty("Tag", transfer_->合计.toPlainString());
    Label6[1]->setProperty("Tag", transfer_->合计.toPlainString());
  }
  Label6[0]->setText("贷方总计：" + transfer_->合计.toString2());
  Label6[1]->setText("借方总计：" + transfer_->合计.toString2());
  显示页(pages_.empty() ? 0 : 1);
  // Nothing to move: the credit boxes and total show 0.00, the rest stays empty.
  if (pages_.empty())
    for (QLineEdit* e : Text5) e->setText("0.00");
  // The attachment list and the count beside it stay as shown.
  Command3->setEnabled(!pages_.empty());
  for (QPushButton* b : {Command5, Command4, Command6, Command8}) b->setEnabled(false);
}

void frm收入凭证::转帐凭证确定() {
  if (!transfer_ || !ownerTransfer_) return;
  // The number's month and the voucher's date follow the transfer date as it
  // stands now; the lines stay those of the build.
  if (!Command5->isEnabled()) transfer_->转帐月份 = DTPicker2->date();
  保存凭证();
}

// ---- the date boxes' calendar ------------------------------------------------------------------

void frm收入凭证::Command10_Click(int index) {
  QLineEdit* box = Text11[size_t(index)];
  MonthView1->adjustSize();
  const QPoint below = box->mapTo(body(), QPoint(box->width(), box->height()));
  MonthView1->move(below.x() - MonthView1->width(), below.y() + 1);
  const QDate shown = 日期框值(box->text());
  if (shown.isValid()) MonthView1->setSelectedDate(shown);
  MonthView1_Tag = index;
  MonthView1->setVisible(!MonthView1->isVisible());
  MonthView1->raise();
}

void frm收入凭证::MonthView1_DateClick(const QDate& day) {
  Text11[size_t(MonthView1_Tag)]->setText(day.toString("yyyy-MM-dd"));
  MonthView1->hide();
}
