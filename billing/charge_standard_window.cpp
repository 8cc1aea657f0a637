/*
 * Edits the charge standards of one lease contract and the receivables generated from them. A
 * charge item picked in Combo3 lists its segments in MSFlexGrid1; a segment picked there is read
 * into 当前时段_ and the editor, its amount is worked out and its receivables are listed in
 * MSFlexGrid2. Both lists keep the database ID of a row in a hidden last column, and the methods
 * that write find their record through it. The caption of Command1 holds the mode: while it reads
 * k取消 a save adds a segment, otherwise it updates the selected one. The contract's tags must be
 * set before Form_Activate, which reads them.
 */
#include "billing/charge_standard_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "billing/receivable_generation.h"
#include "billing/receivable_rules.h"
#include "billing/form_controls.h"
#include "common/grid_procedures.h"
#include "common/input_filters.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "platform/bill_push.h"
#include "platform/platform_lookups.h"
#include "property/property_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace billing;
using namespace billing::form;
using twips::px;

namespace {

const QString k系统提示 = QStringLiteral("系统提示");
// These two captions of Command1 are also the window's state. Command1_Click, Command4_Click and
// the handler of the start date compare the button's text with them, so the caption may not be
// changed without changing the mode.
const QString k新增 = QStringLiteral("新增下一个时段");
const QString k取消 = QStringLiteral("取消新增时段");
// Column 13 is the unnamed last column of MSFlexGrid2's format string. It holds the ZJ_ID of the
// stored receivable and is empty in a row added by hand until that row is saved.
constexpr int k应收列ID = 13;

// The monthly standard of a daily price per area: area × price × 365 / 12,
// exact, written as plain text of fifteen significant digits. A product no
// amount could hold throws std::out_of_range (Money::kOutOfRange).
QString 面积日价月额(const QString& area, const QString& price) {
  // Both factors are scaled integers with ten decimals, so the product carries the scale twice.
  // Area 120 and price 2 become 1.2e12 and 2e10; times 365 that is 8.76e24, and divided by 1e10 ×
  // 1e10 × 12 it gives 7300. Nothing is rounded before the final division.
  constexpr int kDecimals = 10;
  const __int128 a = decimal::leading(area, kDecimals), p = decimal::leading(price, kDecimals);
  __int128 n = 0;
  // The builtin returns true when the product does not fit 128 bits, so an oversized input ends in
  // the exception and not in a wrapped number. The check runs on both multiplications, since the
  // factor 365 can overflow a product that still fitted.
  if (__builtin_mul_overflow(a, p, &n) || __builtin_mul_overflow(n, __int128(365), &n))
    throw std::out_of_range(Money::kOutOfRange);
  // The scale is read back from "1" by the same function that read the operands, so it follows
  // kDecimals if that is changed.
  const __int128 scale = decimal::leading(QStringLiteral("1"), kDecimals);
  return decimal::significant(n, scale * scale * 12, 15);
}

}  // namespace

frm收费标准设置::frm收费标准设置(QWidget* parent) : ChildWindow(contracts::k收费标准窗口, parent) {
  setCaption("收费设置");
  // 9 points in the program's face: the places below are laid out for it.
  QFont f = font();
  f.setPointSize(9);
  setFont(f);
  buildUi();
  resize(px(18435), px(10830) + 24);
}

void frm收费标准设置::buildUi() {
  // The panels are laid out in twips on their own body, inside a scroll area
  // that takes the window's room; 关闭 stands at the top right of the window.
  QWidget* outer = body();
  fixedPanels = new QScrollArea(outer);
  fixedPanels->setObjectName("fixedPanels");
  fixedPanels->setFrameShape(QFrame::NoFrame);
  fixedPanels->setWidgetResizable(true);
  panelBody = new QWidget;
  panelBody->setObjectName("panelBody");
  fixedPanels->setWidget(panelBody);
  panelBody->installEventFilter(this);
  QWidget* b = panelBody;
  b->setMinimumSize(px(15400), px(9300));
  // ---- top band ----------------------------------------------------------
  Label2[0] = make<QLabel>(b, "Label2(0)", "合同信息", R(120, 90, 780, 255));
  Text2 = make<QLabel>(b, "Text2", "", R(960, 90, 14000, 255));
  Label2[1] = make<QLabel>(b, "Label2(1)", "收费项目", R(120, 450, 780, 255));
  Combo3 = new QComboBox(b);
  twips::place(Combo3, "Combo3", R(960, 420, 2600, 300));
  struct Pair { int caption; const char* text; int left; };
  Label1[6] = make<QLabel>(b, "Label1(6)", "时段金额", R(3700, 450, 780, 255));
  Label6[0] = make<QLabel>(b, "Label6(0)", "0.00", R(4500, 450, 1300, 255));
  Label1[5] = make<QLabel>(b, "Label1(5)", "时段天(月)数", R(5850, 450, 1100, 255));
  Label6[1] = make<QLabel>(b, "Label6(1)", "0.00", R(6970, 450, 800, 255));
  Label1[3] = make<QLabel>(b, "Label1(3)", "合计金额", R(7850, 450, 780, 255));
  Text6 = make<QLabel>(b, "Text6", "", R(8650, 450, 1300, 255));
  Label1[2] = make<QLabel>(b, "Label1(2)", "总天(月)数", R(10000, 450, 950, 255));
  Label3 = make<QLabel>(b, "Label3", "", R(10970, 450, 800, 255));
  labSetup[0] = make<QLabel>(b, "labSetup(0)", "已设置的收费项目", R(11900, 450, 1500, 255));
  Combo4 = new QComboBox(b);
  twips::place(Combo4, "Combo4", R(13450, 420, 2600, 300));
  Command15 = make<QPushButton>(outer, "Command15", "关闭", R(16200, 390, 1000, 360));
  {
    auto* row = new QHBoxLayout(outer);
    row->setContentsMargins(0, 0, 6, 0);
    row->setSpacing(4);
    row->addWidget(fixedPanels, 1);
    auto* side = new QVBoxLayout;
    // The top margin is the height the button was placed at, which keeps it level with the charge
    // item row. It has to be read here, before the layout takes over the button's position.
    side->setContentsMargins(0, Command15->y(), 0, 0);
    side->addWidget(Command15);
    side->addStretch(1);
    row->addLayout(side);
  }
  for (QLabel* l : {Label6[0], Label6[1], Text6, Label3}) {
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  // ---- segment list and editor -------------------------------------------
  Frame1 = make<QGroupBox>(b, "Frame1", "收费标准明细", R(60, 810, 9165, 8325));
  MSFlexGrid1 = new FlexGrid(Frame1);
  twips::place(MSFlexGrid1, "MSFlexGrid1", R(90, 240, 9015, 2625));
  // The column order is a contract with 时段列表行, which supplies the cells. Column 2, the end date,
  // is read back by Combo3_Click, and the text's closing separator makes the unnamed column 14
  // that holds the segment's ID for 当前时段ID.
  MSFlexGrid1->setFormatString(
      "<序|<起始日期    |<终止日期    |<收费方式                     |>金额    |>减免月份|减免天数|>计费间隔|<计费日期|>账期|>"
      "滞纳金|打印月数|打印起始月|首月独立|");
  MSFlexGrid1->setFixedCols(1);
  Frame2_0 = make<QGroupBox>(Frame1, "Frame2(0)", "", R(90, 2790, 9015, 5505));

  Frame3 = make<QGroupBox>(Frame2_0, "Frame3", "时段与收费方式设置", R(60, 120, 8895, 700));
  // One caption for the date line: its blanks lie under the first date box
  // and its button, "至" shows between them and the second date box.
  labSetup[4] = make<QLabel>(Frame3, "labSetup(4)", "从                             至", R(120, 300, 2280, 255));
  Text4[0] = box(Frame3, "Text4(0)", R(420, 270, 1170, 300));
  Command3[0] = make<QToolButton>(Frame3, "Command3(0)", "…", R(1590, 270, 300, 300));
  Text4[1] = box(Frame3, "Text4(1)", R(2400, 270, 1300, 300));
  Command3[1] = make<QToolButton>(Frame3, "Command3(1)", "…", R(3700, 270, 300, 300));
  日期行标题对齐(labSetup[4], Command3[0], Text4[1], font());
  Option1[0] = make<QRadioButton>(Frame3, "Option1(0)", "根据固定价格收费", R(4500, 285, 2000, 270));
  Option1[1] = make<QRadioButton>(Frame3, "Option1(1)", "根据使用数量收费", R(6600, 285, 2000, 270));

  Frame2_2 = make<QGroupBox>(Frame2_0, "Frame2(2)", "根据固定价格收费", R(60, 870, 4000, 2200));
  Label1[0] = make<QLabel>(Frame2_2, "Label1(0)", "收费标准", R(120, 330, 800, 255));
  Text1[0] = box(Frame2_2, "Text1(0)", R(960, 300, 1500, 300));
  Label1[10] = make<QLabel>(Frame2_2, "Label1(10)", "单价", R(120, 720, 800, 255));
  Text8 = box(Frame2_2, "Text8", R(960, 690, 1000, 300));
  Check4 = make<QCheckBox>(Frame2_2, "Check4", "按单价×建筑面积×365/12", R(960, 1010, 2950, 270));
  Check2 = make<QCheckBox>(Frame2_2, "Check2", "按天计费", R(960, 1310, 1500, 270));
  Label1[1] = make<QLabel>(Frame2_2, "Label1(1)", "说    明", R(120, 1670, 800, 255));
  Text1[1] = box(Frame2_2, "Text1(1)", R(960, 1640, 2900, 300));

  Frame2_1 = make<QGroupBox>(Frame2_0, "Frame2(1)", "根据使用数量收费", R(4140, 870, 4815, 2200));
  Option2 = make<QRadioButton>(Frame2_1, "Option2", "按抄见数×单价", R(120, 270, 1900, 270));
  Option4 = make<QRadioButton>(Frame2_1, "Option4", "单价×实际发生数", R(2300, 270, 2300, 270));
  Option3 = make<QRadioButton>(Frame2_1, "Option3", "单价×租赁面积×数量", R(120, 570, 2180, 270));
  Check1 = make<QCheckBox>(Frame2_1, "Check1", "数量为租赁天数", R(2300, 570, 2000, 270));
  Label5[1] = make<QLabel>(Frame2_1, "Label5(1)", "单价", R(120, 930, 500, 255));
  Text3[0] = box(Frame2_1, "Text3(0)", R(650, 900, 1200, 300));
  Label5[0] = make<QLabel>(Frame2_1, "Label5(0)", "单位", R(2000, 930, 500, 255));
  Combo1 = new QComboBox(Frame2_1);
  Combo1->setEditable(true);
  回车下一控件(Combo1);
  twips::place(Combo1, "Combo1", R(2500, 900, 1400, 300));
  Label5[3] = make<QLabel>(Frame2_1, "Label5(3)", "附加费项目", R(120, 1320, 950, 255));
  Combo2 = new QComboBox(Frame2_1);
  twips::place(Combo2, "Combo2", R(1080, 1290, 1800, 300));
  Label5[4] = make<QLabel>(Frame2_1, "Label5(4)", "费率", R(2950, 1320, 400, 255));
  Text3[2] = box(Frame2_1, "Text3(2)", R(3350, 1290, 900, 300));
  Label5[5] = make<QLabel>(Frame2_1, "Label5(5)", "%", R(4280, 1320, 200, 255));
  Label5[2] = make<QLabel>(Frame2_1, "Label5(2)", "说明", R(120, 1710, 500, 255));
  Text3[1] = box(Frame2_1, "Text3(1)", R(650, 1680, 3600, 300));

  Frame5 = make<QGroupBox>(Frame2_0, "Frame5", "其它设置", R(60, 3120, 8895, 1200));
  // One entry describes a caption, its box and an optional unit label; unit -1 means none. The box
  // number is the index in Text5 that loading, saving and the key filter use, so an entry may move
  // on the screen but must keep its number.
  struct Field { int box, label, left, width; const char* caption; int unit; const char* unitText; int row; };
  for (const Field& x : {Field{0, 5, 120, 900, "减免月份", -1, "", 0}, Field{1, 6, 2050, 450, "计费间隔", 8, "月", 0},
                         Field{2, 9, 3750, 450, "计费日期", 10, "日", 0}, Field{3, 11, 5400, 450, "账期", 12, "天", 0},
                         Field{4, 13, 6750, 600, "滞纳金", 14, "‰", 0}, Field{5, 1, 120, 900, "减免天数", -1, "", 1},
                         Field{6, 3, 2050, 450, "打印月份数", 2, "月", 1}, Field{7, 15, 3900, 900, "打印起始月份", -1, "", 1}}) {
    const int top = 300 + x.row * 420;
    // A caption gets 190 twips per character plus 60. For 计费间隔 that is 4 × 190 + 60 = 820, so with
    // left 2050 the box starts at 2870 and, being 450 wide, puts its unit label at 2870 + 450 + 30
    // = 3350.
    const int captionWidth = QString::fromUtf8(x.caption).size() * 190 + 60;
    labSetup[size_t(x.label)] =
        make<QLabel>(Frame5, QString("labSetup(%1)").arg(x.label), QString::fromUtf8(x.caption), R(x.left, top + 30, captionWidth, 255));
    Text5[size_t(x.box)] = box(Frame5, QString("Text5(%1)").arg(x.box), R(x.left + captionWidth, top, x.width, 300));
    if (x.unit >= 0)
      labSetup[size_t(x.unit)] = make<QLabel>(Frame5, QString("labSetup(%1)").arg(x.unit), QString::fromUtf8(x.unitText),
                                              R(x.left + captionWidth + x.width + 30, top + 30, 250, 255));
  }
  Check3 = make<QCheckBox>(Frame5, "Check3", "首月独立生成", R(6750, 750, 1600, 270));

  Label1[4] = make<QLabel>(Frame2_0, "Label1(4)", "1、如果采用按自然月份计费，在计费日期中输入“1”", R(60, 4380, 5200, 240));
  Label1[7] = make<QLabel>(Frame2_0, "Label1(7)", "2、如果在本时段中有多个月份要减免的话，请输入减免月", R(60, 4640, 5200, 240));
  Label1[8] = make<QLabel>(Frame2_0, "Label1(8)", "份，并用“，”号隔开。在减免天数中输入具体的减", R(60, 4900, 5200, 240));
  Label1[9] = make<QLabel>(Frame2_0, "Label1(9)", "免天，用“，”号隔开。整月减免请输入“0”", R(60, 5160, 5200, 240));
  Command1 = make<QPushButton>(Frame2_0, "Command1", k新增, R(5300, 4700, 1420, 420));
  Command2 = make<QPushButton>(Frame2_0, "Command2", "删除一个时段", R(6750, 4700, 1200, 420));
  Command4 = make<QPushButton>(Frame2_0, "Command4", "存盘[&S]", R(8000, 4700, 950, 420));

  // ---- receivable side ---------------------------------------------------
  Frame4 = make<QGroupBox>(b, "Frame4", "应收帐款列表", R(9240, 810, 6075, 8325));
  Label4[0] = make<QLabel>(Frame4, "Label4(0)", "本时段", R(90, 270, 2800, 255));
  Label4[1] = make<QLabel>(Frame4, "Label4(1)", "总金额", R(2940, 270, 3060, 255));
  MSFlexGrid2 = new FlexGrid(Frame4);
  twips::place(MSFlexGrid2, "MSFlexGrid2", R(90, 570, 5775, 5505));
  // Code below addresses these columns by number: 2 is the charge month, 4 to 6 the amount, price
  // and quantity, 8 the collection date, 11 the refund date, 12 the check result and 13 the ID. A
  // column inserted here shifts those numbers.
  MSFlexGrid2->setFormatString(
      "^序  |<应收年月|<收费年月|<起止日期     |>收费金额 |>单价   |>数量(天)|说明          |<收费日期|<票据簿编号|<票据编号|"
      "退款日期|核对结果|");
  MSFlexGrid2->setFixedCols(1);
  Picture2 = new QWidget(Frame4);
  twips::place(Picture2, "Picture2", R(90, 6120, 2250, 360));
  Label7 = make<QLabel>(Picture2, "Label7", "精度", R(0, 60, 450, 255));
  Option5[0] = make<QRadioButton>(Picture2, "Option5(0)", "元", R(480, 45, 570, 270));
  Option5[1] = make<QRadioButton>(Picture2, "Option5(1)", "角", R(1065, 45, 570, 270));
  Option5[2] = make<QRadioButton>(Picture2, "Option5(2)", "分", R(1650, 45, 570, 270));
  Picture1 = new QWidget(Frame4);
  twips::place(Picture1, "Picture1", R(90, 6500, 7300, 420));
  // The buttons are set side by side with a gap of 20 twips: the first is 1100 wide, so the second
  // starts at 1120, and that one is 950 wide, so the third starts at 2090. The last one ends at
  // 6420, inside the 7300 of Picture1.
  int left = 0;
  for (auto [ptr, name, text, width] :
       {std::tuple{&Command6, "Command6", "生成应收帐", 1100}, std::tuple{&Command9, "Command9", "应收核对", 950},
        std::tuple{&Command10, "Command10", "新增", 650}, std::tuple{&Command8, "Command8", "保存", 650},
        std::tuple{&Command7, "Command7", "删除", 650}, std::tuple{&Command11, "Command11", "输出EXCEL", 1050},
        std::tuple{&Command5, "Command5", "数据重新推送", 1250}}) {
    *ptr = make<QPushButton>(Picture1, QString::fromUtf8(name), QString::fromUtf8(text), R(left, 0, width, 400));
    left += width + 20;
  }
  // The edit box is a child of the grid's viewport, so the rectangle from viewportCellRect can be
  // used for it as it is. Command12 belongs to Frame4 instead, and its position has to be mapped
  // before use.
  Text7 = new QLineEdit(MSFlexGrid2->viewport());
  Text7->setObjectName("Text7");
  Text7->setFrame(false);
  Command12 = new QToolButton(Frame4);
  Command12->setObjectName("Command12");
  Command12->setText("…");
  Command12->setToolTip("应收年月生成");
  Picture3 = new QFrame(Frame4);
  Picture3->setObjectName("Picture3");
  Picture3->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture3->setAutoFillBackground(true);
  Picture3->setGeometry(R(0, 0, 3400, 1800));
  Label9 = make<QLabel>(Picture3, "Label9", "  应收年月生成", R(0, 0, 3400, 300));
  Label9->setAutoFillBackground(true);
  Label8 = make<QLabel>(Picture3, "Label8", "应收年月", R(120, 420, 800, 255));
  Text9 = box(Picture3, "Text9", R(1000, 390, 1200, 300));
  Label10 = make<QLabel>(Picture3, "Label10", "支付月份数", R(120, 810, 900, 255));
  Text10 = box(Picture3, "Text10", R(1000, 780, 700, 300));
  Label11 = make<QLabel>(Picture3, "Label11", "月", R(1750, 810, 250, 255));
  Label12 = make<QLabel>(Picture3, "Label12", "应收年月样式：YYYYMM；支付月份数：3；", R(120, 1140, 3200, 255));
  Command13 = make<QPushButton>(Picture3, "Command13", "生成", R(1200, 1410, 900, 330));
  Command14 = make<QPushButton>(Picture3, "Command14", "关闭", R(2250, 1410, 900, 330));

  MonthView1 = new QCalendarWidget(b);
  MonthView1->setObjectName("MonthView1");
  MonthView1->setGeometry(0, 0, 260, 180);
  // The narrowest panels in which the receivable frame still holds its
  // button bar and the top row's right-hand list stays clear of the totals:
  // a narrower window scrolls the panels.
  b->setMinimumWidth(std::max({b->minimumWidth(), Frame4->x() + px(40) + Picture1->width() + px(45) + px(45),
                               Label3->geometry().right() + 1 + px(130) + labSetup[0]->width() + px(45) +
                                   Combo4->width() + px(90)}));

  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  // ---- initial states ----------------------------------------------------
  for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame4, Frame2_1, Check1, Command4, Command7, Command8})
    w->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Text7, Command12, Picture3, MonthView1}) w->hide();
  // The handlers are connected further down, so these two settings do not run 方式切换. The enabled
  // states set above must therefore already suit them: with the fixed price chosen, Frame2_1 and
  // Check1 start disabled.
  Option1[0]->setChecked(true);
  Option2->setChecked(true);

  // ---- input -------------------------------------------------------------
  for (QLineEdit* e : {Text1[0], Text3[0], Text3[2]}) 设置数字小数输入过滤(e);
  Text8->installEventFilter(this);  // filtered only while the price per area is ticked
  // 减免月份 and 减免天数 take digits, "," and Backspace only; other keys,
  // Enter included, are dropped without a word (eventFilter).
  for (QLineEdit* e : {Text5[0], Text5[5]}) {
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    e->installEventFilter(this);
  }

  // ---- handlers ----------------------------------------------------------
  onComboClick(Combo3, this, [this] {
    // Index -1 means that no item is chosen, and then there is nothing to load.
    if (Combo3->currentIndex() >= 0) Combo3_Click();
  });
  // The activated signal comes from a choice by the user and not from code, so Form_Activate can
  // empty and refill this list without switching the charge item.
  on(Combo4, &QComboBox::activated, this, [this](int) { Combo4_Click(); });
  on(Command15, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command9, &QPushButton::clicked, this, [this](bool) { Command9_Click(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command11, &QPushButton::clicked, this, [this](bool) { Command11_Click(); });
  on(Command12, &QToolButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { Picture3->hide(); });
  for (int i = 0; i < 2; ++i)
    on(Command3[size_t(i)], &QToolButton::clicked, this, [this, i](bool) { Command3_Click(i); });
  on(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) { MonthView1_DateClick(d); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  // The edit box is placed over a cell when the cell is clicked and does not move with the rows.
  // Hiding it on a scroll keeps it from standing over a different cell; text not yet confirmed
  // with Enter is not written to the list.
  on(MSFlexGrid2, &FlexGrid::Scroll, this, [this] { Text7->hide(); });
  // A change of choice emits toggled twice, from the button that goes off and from the one that
  // goes on. The second run does no harm, because 方式切换 derives the states afresh from the buttons.
  for (QRadioButton* o : {Option1[0], Option1[1], Option2, Option3, Option4})
    on(o, &QRadioButton::toggled, this, [this](bool) { 方式切换(); });
  on(Check2, &QCheckBox::toggled, this, [this](bool ticked) { labSetup[5]->setText(ticked ? "减免天数" : "减免月数"); });
  // While a segment is being added, its start date proposes the first month to print: 2024-03-15
  // puts 202403 into Text5[7]. Text that is not yet a date leaves the box as it is, and outside
  // the adding mode nothing is proposed.
  on(Text4[0], &QLineEdit::textChanged, this, [this](const QString& t) {
    if (Command1->text() != k取消) return;
    const std::optional<QDate> d = property::解析日期(t);
    if (d) Text5[7]->setText(d->toString("yyyyMM"));
  });
  on(Text8, &QLineEdit::textChanged, this, [this](const QString& t) {
    // While Check4 is ticked, a change of the unit price replaces the standard in Text1[0] with
    // the calculated one. If the product overflows, the standard is emptied, so that no earlier
    // amount stays beside a price it was not calculated from.
    if (!Check4->isChecked()) return;
    try {
      Text1[0]->setText(面积日价月额(MSFlexGrid1_Tag, t));
    } catch (const std::out_of_range&) {
      Text1[0]->clear();
      MsgBox(Money::kOutOfRange, vbInformation, k系统提示);
    }
  });
  // Enter in the list's edit box writes the cell; other keys are filtered
  // in the amount columns.
  Text7->installEventFilter(this);
  on(Text7, &QLineEdit::returnPressed, this, [this] {
    int key = vbKeyReturn;
    Text7_KeyPress(key);
  });
}

// ---- hand-over, load and activation -------------------------------------------

void frm收费标准设置::接收合同(const contracts::收费标准交接& h) {
  Text2->setText(h.租赁期限说明);
  Text2->resize(Text2->sizeHint().width(), Text2->height());  // sized to its text
  Text2_Tag = h.合同编号;
  Label2_0_Tag = h.合同ID;
  MSFlexGrid1_Tag = h.租赁面积;
  Combo3_Tag = h.管理处代号;
  // A window that is already showing may get no new activation when another contract is handed to
  // it, so the load is started here. It comes last because Form_Activate queries with the contract
  // number set above. On a first opening showEvent does this instead.
  if (isLoaded() && isVisible()) Form_Activate();
}

void frm收费标准设置::Form_Load() {
  Command5->setEnabled(false);
  Combo1->clear();
  for (const QString& u : 计量单位数组) Combo1->addItem(u.trimmed());
  Combo2->clear();
  // Index 0 stands for no surcharge. 编辑内容 takes a surcharge from index 1 upwards, and ClearControl
  // returns to 0, so this entry has to stay the first.
  Combo2->addItem("无");
  {
    // Qt selects the first entry by itself when an item is added to an empty combo box. Without
    // the blocker that would look like a choice and load an item's segments in the middle of the
    // filling; the index is set back to -1 before the signals return.
    const QSignalBlocker block(Combo3);
    Combo3->clear();
    for (const 收费项目信息& r : 收费项目数组) {
      const QString text = r.DH.trimmed() + " " + r.XM.trimmed();
      Combo2->addItem(text, r.ID);
      Combo3->addItem(text);
    }
    Combo3->setCurrentIndex(-1);
  }
  Combo2->setCurrentIndex(0);
  MSFlexGrid1->clearRows();
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  // Width 0 hides the ID column. 列表宽度 passes over columns of width 0, so a hidden column does not
  // come back when rows are added.
  MSFlexGrid1->setColWidth(MSFlexGrid1->Cols() - 1, 0);
  MSFlexGrid2->clearRows();
  for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  MSFlexGrid2->setColWidth(12, 0);
  MSFlexGrid2->setColWidth(k应收列ID, 0);
  // Index 1 is 角, so amounts are counted at that precision until the user picks another.
  Option5[1]->setChecked(true);
  MonthView1->setSelectedDate(Clock::today());
}

void frm收费标准设置::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub && sub->mdiArea()) {
    // A window can be shown more than once, while the connection lasts as long as the window. The
    // flag prevents a second connection, which would load everything twice on one activation.
    if (!activateHooked_) {
      activateHooked_ = true;
      QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* w) {
        if (w == sub) runGuarded(objectName(), [this] { Form_Activate(); });
      });
      sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                                 Qt::WindowCloseButtonHint));
    }
    // If the subwindow is not active yet, the signal connected above runs Form_Activate when it
    // becomes so. If it is active already, that signal may have gone by, and the direct call below
    // does the work.
    if (sub->mdiArea()->activeSubWindow() != sub) return;  // activation follows
  }
  runGuarded(objectName(), [this] { Form_Activate(); });
}

void frm收费标准设置::Form_Activate() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    if (!sub->isMaximized()) sub->showMaximized();
  Combo4->clear();
  for (const contracts::收费项目条目& i : contracts::读取合同收费项目(数据库连接, Text2_Tag)) Combo4->addItem(i.文本());
  Combo4->setCurrentIndex(-1);
  // A settlement date on the contract, whatever its value, closes the contract for changes here.
  // NULL and a contract not found both count as not settled.
  const QVariant settled = 数据库连接.scalar("SELECT 结账日期 FROM 合同信息 WHERE 合同编号 = ?", {Text2_Tag});
  已结账 = settled.isValid() && !settled.isNull();
  if (!已结账)
    for (QPushButton* c : {Command1, Command9, Command10}) c->setEnabled(true);
  结账锁定();
  // Returning to the window with an item chosen reads that item again, so changes made elsewhere
  // show up. Combo3_Click clears the editor first, which means that entries not yet saved do not
  // survive a switch to another window and back.
  if (!Combo3->currentText().isEmpty()) Combo3_Click();
}

// This method disables and never enables, so it works as the last step: a method that switches
// some of these buttons on according to its own rules calls it afterwards. MSFlexGrid2_Click does
// not call it and tests 已结账 itself.
void frm收费标准设置::结账锁定() {
  if (!已结账) return;
  for (QPushButton* c : {Command1, Command2, Command4, Command6, Command7, Command8, Command9, Command10})
    c->setEnabled(false);
}

bool frm收费标准设置::eventFilter(QObject* o, QEvent* e) {
  if (o == panelBody && e->type() == QEvent::Resize) layOutPanels();
  // Every key but Enter goes through the filter, control keys too (Ctrl+V
  // is refused as any other key that is no digit).
  if (o == Text8 && e->type() == QEvent::KeyPress && Check4->isChecked()) {
    const int c = 按键字符码(static_cast<QKeyEvent*>(e));
    if (c != 0 && c != vbKeyReturn && 数字小数输入过滤(c, Text8) == 0) return true;
  }
  if ((o == Text5[0] || o == Text5[5]) && e->type() == QEvent::KeyPress) {
    const int c = 按键字符码(static_cast<QKeyEvent*>(e));
    // Returning true swallows the key before the box sees it. Code 0, a key without a character,
    // is let through to the base class.
    if (c != 0 && !(c >= '0' && c <= '9') && c != ',' && c != vbKeyBack) return true;
  }
  if (o == Text7 && e->type() == QEvent::KeyPress) {
    const int key = 按键字符码(static_cast<QKeyEvent*>(e));
    // Columns 4 to 6 are the amount, the price and the quantity; the other columns take free text.
    // Enter is let through here because returnPressed has to reach Text7_KeyPress.
    const int c = MSFlexGrid2->Col();
    if (key != 0 && key != vbKeyReturn && c >= 4 && c <= 6 && 数字小数输入过滤(key, Text7) == 0) return true;
  }
  return ChildWindow::eventFilter(o, e);
}

// Only the texts and the surcharge are reset. The option buttons and tick boxes keep their state,
// so a new segment starts with the way of charging that was last shown, and 编辑内容 reads it from
// there.
void frm收费标准设置::ClearControl() {
  for (QLineEdit* e : {Text4[0], Text4[1], Text1[0], Text1[1], Text8, Text3[0], Text3[1], Text3[2], Text7, Text9, Text10})
    e->clear();
  for (QLineEdit* e : Text5) e->clear();
  Combo2->setCurrentIndex(0);
  Combo1->setEditText("");
}

// Returns 0 when no data row is selected; row 0 is the heading. A last cell that holds no number
// gives 0 as well, since toLongLong returns 0 for it. The methods that save or delete treat 0 as
// nothing to do.
qint64 frm收费标准设置::当前时段ID() const {
  if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return 0;
  return MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), MSFlexGrid1->Cols() - 1).toLongLong();
}

// The index of the chosen button is the precision itself: 0 for 元, 1 for 角, 2 for 分. It is handed
// on to the amount calculations and to the display of the segment's amount, so the order of the
// three buttons matters.
int frm收费标准设置::精度() const {
  for (int i = 2; i >= 0; --i)
    if (Option5[size_t(i)]->isChecked()) return i;
  return 0;
}

Money frm收费标准设置::租赁面积() const { return 前导金额(MSFlexGrid1_Tag); }

// Columns grow and do not shrink here. The needed width is the text in pixels converted to twips
// plus a margin of 90, and it is applied when it exceeds the present width. A column of width 0 is
// hidden on purpose and is skipped.
void frm收费标准设置::列表宽度(FlexGrid* g, int row, int lastCol) {
  const QFontMetrics fm(font());
  for (int c = 0; c <= lastCol; ++c) {
    const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * FlexGrid::kTwipsPerPixel + 90;
    if (g->ColWidth(c) > 0 && w > g->ColWidth(c)) g->setColWidth(c, w);
  }
}

// ---- the charge item ------------------------------------------------------------

void frm收费标准设置::Combo3_Click() {
  // The cursor sits in an optional so that the failure path can end it early, before its message
  // box. On the normal path it lasts until the method returns.
  std::optional<WaitCursor> wait(std::in_place);
  ClearControl();
  MSFlexGrid1->clearRows();
  MSFlexGrid2->clearRows();
  MSFlexGrid2->setColWidth(12, 0);
  Command7->setEnabled(false);
  Command8->setEnabled(false);
  Command9->setText("应收核对");
  Text7->hide();
  Frame4->setEnabled(false);
  // Forgetting the segment of the former item matters because Command8_Click saves receivables
  // against 当前时段_. Until a segment of the new item is read, it then has nothing to save to.
  当前时段_.reset();

  // A failure ends the load: the rows listed so far stay and the list is
  // drawn again, no total is set and no segment goes into the editor.
  auto failed = [&] {
    MSFlexGrid1->setRedraw(true);
    wait.reset();  // the pointer is back before the box
    MsgBox(currentExceptionText(), vbOKOnly, k系统提示);
  };
  std::vector<时段设置> segments;
  try {
    segments = 读取项目时段(数据库连接, Text2_Tag, 项目代号(Combo3->currentText()));
    Text6->clear();
    MSFlexGrid1->setRedraw(false);
    int n = 0;
    for (const 时段设置& s : segments) {
      const int row = MSFlexGrid1->AddItem(时段列表行(s, ++n));
      列表宽度(MSFlexGrid1, row, 13);
    }
    网格隔行着色(*MSFlexGrid1, qint16(MSFlexGrid1->Rows()));
    MSFlexGrid1->setRedraw(true);
    写合计(segments);
  } catch (...) {
    failed();
    return;
  }

  if (segments.empty()) {
    // An item without segments goes straight into the adding mode: the save button is on, while
    // deleting and generating are off because there is no stored segment they could act on.
    Command1->setText(k取消);
    Command4->setEnabled(true);
    Command2->setEnabled(false);
    Command6->setEnabled(false);
    Frame4->setEnabled(false);
  } else {
    // The first listed segment that ends today or later is opened. Without the dashes the dates
    // compare as plain text: on 20240615 a segment ending 20240531 is passed over and one ending
    // 20240630 is taken. If they have all ended, none is opened and the editor stays empty.
    const QString today = Clock::today().toString("yyyyMMdd");
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
      const QString end = MSFlexGrid1->TextMatrix(r, 2).remove('-');
      if (!end.isEmpty() && end >= today) {
        MSFlexGrid1->setRow(r);
        MSFlexGrid1_Click();
        break;
      }
    }
  }
  Frame2_0->setEnabled(true);
  Frame1->setEnabled(true);
  结账锁定();
}

void frm收费标准设置::写合计(const std::vector<时段设置>& segments) {
  const 项目合计 t = 项目时段合计(segments, 租赁面积(), 精度());
  Text6->setText(t.金额.toString2());
  Label3->setText(QString::number(t.天数));
}

void frm收费标准设置::设置项目合计() { 写合计(读取项目时段(数据库连接, Text2_Tag, 项目代号(Combo3->currentText()))); }

void frm收费标准设置::Combo4_Click() {
  // The lookup works because both lists use the same text for an item. Setting the index in Combo3
  // counts as a choice there, and its handler loads the segments.
  const int i = Combo3->findText(Combo4->currentText(), Qt::MatchExactly);
  if (i >= 0) Combo3->setCurrentIndex(i);  // an unchanged choice loads nothing
}

// ---- the segment editor -----------------------------------------------------------

void frm收费标准设置::方式切换() {
  // The states are derived from the buttons alone, so the method may run at any time and as often
  // as it likes. Disabling a group does not clear it: its entries are still there when the user
  // switches back.
  Frame2_2->setEnabled(Option1[0]->isChecked());
  Frame2_1->setEnabled(Option1[1]->isChecked());
  Check1->setEnabled(Option3->isChecked());
}

void frm收费标准设置::接收方可用(bool on) {
  Command6->setEnabled(on);
  Frame4->setEnabled(on);
}

void frm收费标准设置::MSFlexGrid1_Click() {
  MSFlexGrid2->setColWidth(12, 0);
  Command9->setText("应收核对");
  Command12->hide();
  Command5->setEnabled(false);
  // The rows waiting for another push belong to the segment that was shown until now. Command5
  // sends the rows of the visible list, so both the memory and the button are reset when a segment
  // is loaded.
  待推送行_.clear();
  if (MSFlexGrid1->Rows() <= 1) return;
  ClearControl();
  // The segment is read from the database and not from the list's cells, so the editor shows the
  // present state. A row deleted by someone else since the listing is noticed here, and the method
  // stops with the editor empty.
  当前时段_ = 读取时段设置(数据库连接, 当前时段ID());
  if (!当前时段_) {
    MsgBox("该收费时段已被删除，请重新选择收费项目！", vbInformation, k系统提示);
    return;
  }
  const 时段设置& s = *当前时段_;
  auto date = [](const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); };
  Text4[0]->setText(date(s.起始日期));
  Text4[1]->setText(date(s.终止日期));
  // A stored segment has no field for the fixed price: it is the case in which none of the three
  // quantity flags is set. Should more than one be set, the order of the tests below decides,
  // readings first, then area.
  if (!s.按抄见数 && !s.按面积 && !s.按数量) {
    Option1[0]->setChecked(true);
    Text1[0]->setText(s.固定金额为空 ? QString() : s.固定金额.toString2());
    Text8->setText(s.单价为空 ? QString() : s.单价.toString4());
    Text1[1]->setText(s.说明);
    Check2->setChecked(s.按天计费);
  } else {
    Option1[1]->setChecked(true);
    if (s.按抄见数) Option2->setChecked(true);
    else if (s.按面积) {
      Option3->setChecked(true);
      Check1->setChecked(s.按天计费);
    } else Option4->setChecked(true);
    Text3[0]->setText(s.单价为空 ? QString() : s.单价.toString4());
    Text3[1]->setText(s.说明);
    Combo1->setEditText(s.计量单位);
    int surcharge = 0;
    // The search starts at 1 to pass over the entry for no surcharge. If the stored code is empty
    // or not in the list, the index stays 0 and that entry is shown.
    for (int i = 1; i < Combo2->count() && !s.附加费项目代号.isEmpty(); ++i)
      if (项目代号(Combo2->itemText(i)) == s.附加费项目代号) {
        surcharge = i;
        break;
      }
    Combo2->setCurrentIndex(surcharge);
    if (!s.附加费项目代号.isEmpty() && s.附加费费率.isValid() && !s.附加费费率.isNull())
      Text3[2]->setText(Money::fromVariant(s.附加费费率).toString2());
  }
  auto text = [](const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : Money::fromVariant(v).toPlainString(); };
  Text5[0]->setText(s.减免月份);
  // As stored: only a NULL leaves the box empty, a stored 0 shows as 0.
  Text5[1]->setText(s.计费间隔为空 ? QString() : QString::number(s.计费间隔));
  Text5[2]->setText(s.计费日期为空 ? QString() : QString::number(s.计费日期));
  Text5[3]->setText(text(s.账期));
  Text5[4]->setText(text(s.滞纳金费率));
  Text5[5]->setText(s.减免天数);
  Text5[6]->setText(text(s.通知单打印月份数));
  // This comes after the start date has been filled in. When an adding is cancelled, the caption
  // is still k取消 at that point and the date's handler proposes a month; the stored value written
  // here replaces it.
  Text5[7]->setText(s.通知单打印起始月份);
  Check3->setChecked(s.首月独立);

  Command1->setText(k新增);
  Command2->setEnabled(true);
  Command4->setEnabled(true);
  // The amount goes first because 应收帐列表 compares the sum of the receivables with the text of
  // Label6[0]. In the other order the comparison would run against the amount of the segment shown
  // before.
  时段金额计算();
  应收帐列表();
  Command7->setEnabled(false);
  Command8->setEnabled(false);
  // Receivables can be generated for a fixed price, or for a charge by quantity with Check1
  // ticked, where the quantity is the number of days. For the rest the button and the list are
  // disabled.
  接收方可用(Option1[0]->isChecked() || (Option1[1]->isChecked() && Check1->isChecked()));
  结账锁定();
}

void frm收费标准设置::时段金额计算() {
  // The zeros are written first so that the early returns leave them standing: with no segment
  // loaded, or a way of charging that 计价 rejects, no amount of an earlier segment remains on the
  // screen.
  Label6[0]->setText("0.00");
  Label6[1]->setText("0.00");
  if (!当前时段_) return;
  const 收费方式类别 k = 当前时段_->类别();
  if (!计价(k)) return;
  const 时段金额结果 r = 时段金额(*当前时段_, 租赁面积(), 精度());
  Label6[0]->setText(r.金额.toString(精度()));
  Label6[1]->setText(QString::number(r.数量));
}

void frm收费标准设置::Command1_Click() {
  if (Command1->text() == k新增) {
    Command1->setText(k取消);
    Command2->setEnabled(false);
    Command4->setEnabled(true);
    ClearControl();
    Text4[0]->setFocus();
    Command7->setEnabled(false);
    Command8->setEnabled(false);
    // A segment that is being added has no ID yet, so there is nothing its receivables could be
    // attached to.
    Frame4->setEnabled(false);
    结账锁定();
  } else {
    // Cancelling reads the selected segment again, which restores the editor and sets the caption
    // back to k新增. With an empty list MSFlexGrid1_Click returns early, and the window stays in the
    // adding mode.
    MSFlexGrid1_Click();
  }
}

// Collects the editor as typed, without judging it; the texts are tested later in 检查时段录入. The
// fields of both ways of charging are filled, and 按固定价格 tells which of them count.
时段录入 frm收费标准设置::编辑内容() const {
  时段录入 in;
  in.起始日期 = Text4[0]->text();
  in.终止日期 = Text4[1]->text();
  in.按固定价格 = Option1[0]->isChecked();
  in.收费标准 = Text1[0]->text();
  in.固定单价 = Text8->text();
  in.固定说明 = Text1[1]->text();
  in.按天计费 = Check2->isChecked();
  in.数量 = Option2->isChecked()   ? 时段录入::抄见数
            : Option3->isChecked() ? 时段录入::面积
            : Option4->isChecked() ? 时段录入::实际数量
                                   : 时段录入::未选;
  in.数量为租赁天数 = Check1->isChecked();
  in.单价 = Text3[0]->text();
  in.计量单位 = Combo1->currentText();
  in.数量说明 = Text3[1]->text();
  in.附加费项目 = Combo2->currentIndex() > 0 ? Combo2->currentText() : QString();
  in.附加费费率 = Text3[2]->text();
  in.减免月份 = Text5[0]->text();
  in.计费间隔 = Text5[1]->text();
  in.计费日期 = Text5[2]->text();
  in.账期 = Text5[3]->text();
  in.滞纳金费率 = Text5[4]->text();
  in.减免天数 = Text5[5]->text();
  in.打印月份数 = Text5[6]->text();
  in.打印起始月份 = Text5[7]->text();
  in.首月独立 = Check3->isChecked();
  in.收费项目 = Combo3->currentText();
  return in;
}

void frm收费标准设置::Command4_Click() {
  const bool adding = Command1->text() == k取消;
  const 时段检查结果 c = 检查时段录入(编辑内容(), Text2_Tag, adding);
  // The months and days are put back in the form the check returns, even if the check then fails
  // for another reason. A box the user left empty stays empty.
  if (!Text5[0]->text().isEmpty()) Text5[0]->setText(c.减免月份);
  if (!Text5[5]->text().isEmpty()) Text5[5]->setText(c.减免天数);
  if (!c.值) {
    MsgBox(c.消息, c.按钮, c.标题);
    // The check names the faulty field by its object name, for example one like "Text5(0)" given
    // in buildUi. Renaming a control there without the check would lose the focus without any
    // message.
    if (!c.焦点.isEmpty())
      if (auto* w = findChild<QWidget*>(c.焦点)) w->setFocus();
    return;
  }
  // ID 0 tells 保存时段 to add a segment. That is why the next line stops a save outside the adding
  // mode when no row is selected: it would otherwise create a segment instead of changing one.
  const qint64 id = adding ? 0 : 当前时段ID();
  if (!adding && id == 0) return;
  const 时段保存结果 r = 保存时段(数据库连接, *c.值, id);
  if (r.结果 != 时段保存结果::已保存) {
    MsgBox(r.说明, vbInformation, k系统提示);
    return;
  }
  // A new segment goes to the end of the list, a stored one keeps its row;
  // the next load of the item orders them by start date again.
  当前时段_ = 读取时段设置(数据库连接, r.ID);
  if (!当前时段_) return;
  int row = MSFlexGrid1->Row();
  if (adding) {
    row = MSFlexGrid1->AddItem(QStringList());
    MSFlexGrid1->setRow(row);
  }
  // The cells include the ID in the last column. From here on 当前时段ID finds a newly added segment,
  // which the calls below depend on.
  const QStringList cells = 时段列表行(*当前时段_, row);
  for (int c = 0; c < int(cells.size()); ++c) MSFlexGrid1->setTextMatrix(row, c, cells[c]);
  列表宽度(MSFlexGrid1, row, 13);
  设置项目合计();
  应收帐列表();
  接收方可用(Option1[0]->isChecked() || (Option1[1]->isChecked() && Check1->isChecked()));
  时段金额计算();
  Command1->setText(k新增);
  Command2->setEnabled(true);
  if (Combo4->findText(Combo3->currentText(), Qt::MatchExactly) < 0) Combo4->addItem(Combo3->currentText());
  结账锁定();
}

void frm收费标准设置::Command2_Click() {
  const qint64 id = 当前时段ID();
  if (id == 0) return;
  const QString from = Text4[0]->text(), to = Text4[1]->text();
  if (MsgBox("是否要删除从" + from + "至" + to + "时段的设置？", vbYesNo) != vbYes) return;
  if (MSFlexGrid2->Rows() > 1 &&
      MsgBox("删除从" + from + "至" + to + "时段的设置，将删除该时段的应收帐\n确认要删除？", vbYesNo) != vbYes)
    return;
  const QString collected = "该时段的应收已经存在收款记录，不能删除应收帐及时段设置。";
  // This first look spares the user a deletion that must be refused. 删除时段 can still report a
  // collection or a missing segment, since another user may act between the two steps, and its
  // result decides.
  if (时段已有收款(数据库连接, id)) {
    MsgBox(collected, vbOKOnly);
    return;
  }
  // The segment's deletion is not pushed to the middle platform (only the
  // generation and the deletion of one row are).
  const 时段删除结果 r = 删除时段(数据库连接, id);
  if (r.结果 == 时段删除结果::已有收款) {
    MsgBox(collected, vbOKOnly);
    return;
  }
  if (r.结果 == 时段删除结果::时段不存在) {
    MsgBox("该收费时段已被删除，请重新选择收费项目！", vbInformation, k系统提示);
    return;
  }
  // The rows of a failed push are gone with the segment.
  清理待推送();
  const int removed = MSFlexGrid1->Row();
  // Two rows are the heading and the one segment being removed. The list is then empty, and the
  // mode changes to adding, as it does for an item without segments.
  if (MSFlexGrid1->Rows() <= 2) {
    MSFlexGrid1->clearRows();
    Command1->setText(k取消);
  } else {
    MSFlexGrid1->RemoveItem(removed);
    // The first column is a running number and not a key, so it is written again: after the second
    // of three segments is removed, the remaining two read 1 and 2.
    for (int row = 1; row < MSFlexGrid1->Rows(); ++row) MSFlexGrid1->setTextMatrix(row, 0, QString::number(row));
  }
  设置项目合计();
  if (MSFlexGrid1->Rows() <= 1) {
    Text6->setText("0.00");
    Label3->clear();
  }
  ClearControl();
  当前时段_.reset();
  Command2->setEnabled(false);
  Command4->setEnabled(false);
  MSFlexGrid2->clearRows();
  Command7->setEnabled(false);
  Command8->setEnabled(false);
  Frame4->setEnabled(false);
}

// The two date buttons share one calendar, and its tag records which box the chosen day goes to. A
// click while the calendar is open closes it, whichever button opened it. Positions are mapped to
// panelBody because that is the calendar's parent.
void frm收费标准设置::Command3_Click(int i) {
  if (MonthView1->isVisible()) {
    MonthView1->hide();
    return;
  }
  const QPoint below = Command3[size_t(i)]->mapTo(panelBody, QPoint(0, Command3[size_t(i)]->height()));
  const QPoint boxLeft = Text4[size_t(i)]->mapTo(panelBody, QPoint(0, 0));
  MonthView1->move(boxLeft.x(), below.y());
  MonthView1_Tag = QString::number(i);
  MonthView1->show();
  MonthView1->raise();
}

void frm收费标准设置::MonthView1_DateClick(const QDate& d) {
  Text4[MonthView1_Tag == "1" ? 1 : 0]->setText(d.toString("yyyy-MM-dd"));
  MonthView1->hide();
}

// ---- receivable list ---------------------------------------------------------------

void frm收费标准设置::显示应收行(const std::vector<应收列表行>& rows, const std::vector<生成行>* generated) {
  MSFlexGrid2->setRedraw(false);
  MSFlexGrid2->clearRows();
  int n = 0;
  for (const 应收列表行& r : rows) {
    QStringList cells = 应收列表单元(r, ++n);
    // After a generation the new rows are passed in as well, and a listed row with the same ZJ_ID
    // gets its cells adjusted from them. Without them the rows appear as they were read.
    if (generated) {
      const auto g =
          std::find_if(generated->begin(), generated->end(), [&](const 生成行& x) { return x.ZJ_ID == r.ZJ_ID; });
      if (g != generated->end()) 生成行单元(cells, g->行.区间.首月, r.金额, r.单价);
    }
    const int row = MSFlexGrid2->AddItem(cells);
    // Row data 0 means unchanged since the last load or save. Text7_KeyPress sets 1 when a cell is
    // written, and Command8_Click saves the rows marked in this way.
    MSFlexGrid2->setRowData(row, 0);
    列表宽度(MSFlexGrid2, row, 11);
  }
  网格隔行着色(*MSFlexGrid2, qint16(MSFlexGrid2->Rows()));
  MSFlexGrid2->setRedraw(true);
  if (MSFlexGrid2->Rows() > 1) MSFlexGrid2->setRow(MSFlexGrid2->Rows() - 1);
}

void frm收费标准设置::应收帐列表() {
  const qint64 id = 当前时段ID();
  if (id == 0) return;
  const WaitCursor wait;
  Command7->setEnabled(false);
  Command8->setEnabled(false);
  Text7->hide();
  const std::vector<应收列表行> rows = 读取时段应收(数据库连接, id);
  显示应收行(rows);
  // The count is padded to three digits, so 7 receivables show as [007].
  Label4[0]->setText(QString("生成了[%1]份应收帐").arg(int(rows.size()), 3, 10, QChar('0')));
  const Money segment = 前导金额(Label6[0]->text());
  const 应收核对结果 c = 核对应收(rows, segment);
  if (c.相符) Label4[1]->setText("总金额:" + c.合计.toString2());
  else Label4[1]->setText("总金额:" + c.合计.toString2() + "与该时段金额不符！");
  标记不符(!c.相符);
  Label4[1]->move(Label4[0]->x() + Label4[0]->sizeHint().width(), Label4[0]->y());
  Label4[1]->resize(Label4[1]->sizeHint());
}

void frm收费标准设置::标记不符(bool red) {
  // The label's own colour in every state of the frame, red for a mismatch.
  QPalette p = Label4[0]->palette();
  if (red)
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      p.setColor(g, QPalette::WindowText, Qt::red);
  Label4[1]->setPalette(p);
  Label4[1]->resize(Label4[1]->sizeHint());
}

// A filled column 8 is a collection date, and one such row is enough to block a new generation.
// This judges the list on the screen; 生成应收帐 reports collections found in the database separately.
bool frm收费标准设置::不能删除() const {
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
    if (!MSFlexGrid2->TextMatrix(r, 8).isEmpty()) return true;
  return false;
}

void frm收费标准设置::Command6_Click() {
  const qint64 id = 当前时段ID();
  if (id == 0) return;
  if (MsgBox("您确定要生成应收账吗？", vbQuestion | vbYesNo, k系统提示) != vbYes) return;
  const int p = 精度();
  const QString refused = "已经做过收费处理，不能重新生成应收帐！\n您可以用手工处理方式添加或删除应收帐！";
  // An empty optional means that the platform was told nothing, while a value lists exactly the
  // rows it was told are being deleted. 生成应收帐 receives it, and the push that restores rows after a
  // refusal uses it.
  std::optional<std::vector<qint64>> pushed;
  if (MSFlexGrid2->Rows() > 1) {
    if (MsgBox("已经生成了应收帐数据，是否要重新生成？", vbQuestion | vbYesNo, k系统提示) != vbYes) return;
    if (不能删除()) {
      MsgBox(refused, vbInformation, k系统提示);
      return;
    }
    // The platform hears of the deletion first; the rows go only when it
    // accepted it, and only when they are still the rows it was told of.
    if (读取中台推送开关(数据库连接, Combo3_Tag)) {
      std::vector<qint64> ids;
      // Rows without an ID are not stored yet, so the platform cannot be told about them.
      for (int row = 1; row < MSFlexGrid2->Rows(); ++row)
        if (const qint64 zj = MSFlexGrid2->TextMatrix(row, k应收列ID).toLongLong()) ids.push_back(zj);
      if (!删除推送(ids, "数据推送失败，不能删除应收账并重新生成！\n\n请重新做一次生成应收账操作！")) return;
      pushed = ids;
    }
  }
  const 生成结果 r = 生成应收帐(数据库连接, id, 租赁面积(), p, pushed, MSFlexGrid1_Tag);
  // Collected or changed since the listing, or a segment that cannot be
  // walked: nothing was deleted, and the platform, told of their deletion,
  // gets the rows back as they stand.
  if ((r.状态 == 生成状态::已有收款 || r.状态 == 生成状态::应收已变 || r.状态 == 生成状态::时段无效) && pushed &&
      !pushed->empty())
    推送(*pushed);
  switch (r.状态) {
    case 生成状态::已生成: break;
    case 生成状态::已有收款: MsgBox(refused, vbInformation, k系统提示); 应收帐列表(); return;
    case 生成状态::应收已变:
      MsgBox("该时段的应收帐已被他人改动，请重新查看后再生成应收帐！", vbInformation, k系统提示);
      应收帐列表();
      return;
    case 生成状态::时段无效: MsgBox(时段问题文本(r.问题), vbInformation, k系统提示); return;
    case 生成状态::时段不存在: MsgBox("该收费时段已被删除，请重新选择收费项目！", vbInformation, k系统提示); return;
  }
  显示应收行(读取时段应收(数据库连接, id), &r.行);
  Label4[0]->setText(QString("本时段生成了 %1 份应收帐").arg(r.行.size()));
  Label4[1]->setText("总计金额：" + r.合计.toString2());
  标记不符(false);
  Label4[1]->move(Label4[0]->x() + Label4[0]->sizeHint().width(), Label4[0]->y());
  Label4[1]->resize(Label4[1]->sizeHint());
  // With the push switched off nothing can be waiting to be sent, so the memory of failed rows is
  // emptied and the button for sending again goes off.
  if (!读取中台推送开关(数据库连接, Combo3_Tag)) {
    MsgBox("应收账生成完毕！", vbInformation, k系统提示);
    待推送行_.clear();
    Command5->setEnabled(false);
    return;
  }
  std::vector<qint64> ids;
  for (const 生成行& row : r.行) ids.push_back(row.ZJ_ID);
  if (推送(ids)) MsgBox("应收账生成完毕！\n数据推送成功！", vbInformation, k系统提示);
  else MsgBox("应收账生成完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！", vbInformation, k系统提示);
}

应收推送来源 frm收费标准设置::推送来源() const {
  return {项目代号(Combo3->currentText()), Text2_Tag, Label2_0_Tag.toLongLong()};
}

bool frm收费标准设置::推送(const std::vector<qint64>& ids) {
  const 账单推送结果 push = 应收数据推送(数据库连接, QString(), ids, 推送来源());
  if (!push.提示().isEmpty()) MsgBox(push.提示(), vbInformation, k系统提示);
  if (!push.发送错误().isEmpty()) MsgBox(push.发送错误());
  // What failed before and was sent now is settled by this push; what
  // failed now waits with the rest.
  if (push.成功()) {
    std::erase_if(待推送行_, [&](qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
  } else {
    for (qint64 id : ids)
      if (std::find(待推送行_.begin(), 待推送行_.end(), id) == 待推送行_.end()) 待推送行_.push_back(id);
  }
  清理待推送();
  return push.成功();
}

// Marks the rows deleted on the platform before they are deleted here; when
// the platform does not accept it, says why and nothing is deleted.
bool frm收费标准设置::删除推送(const std::vector<qint64>& ids, const QString& 失败消息) {
  const 账单推送结果 push = 应收数据推送(数据库连接, 推送删除操作, ids, 推送来源());
  if (push.成功()) return true;
  if (!push.提示().isEmpty()) MsgBox(push.提示(), vbInformation, k系统提示);
  if (!push.发送错误().isEmpty()) MsgBox(push.发送错误());
  MsgBox(失败消息, vbInformation, k系统提示);
  return false;
}

// Drops waiting rows that no longer exist in the database and then sets the button by what is
// left. Calling it after a push or a deletion keeps the button and the memory in step.
void frm收费标准设置::清理待推送() {
  std::erase_if(待推送行_, [](qint64 id) { return !数据库连接.exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {id}); });
  Command5->setEnabled(!待推送行_.empty());
}

void frm收费标准设置::Command5_Click() {
  const WaitCursor wait;
  // The retry sends every listed row, first to last, as it now stands.
  std::vector<qint64> ids;
  for (int row = 1; row < MSFlexGrid2->Rows(); ++row)
    if (const qint64 zj = MSFlexGrid2->TextMatrix(row, k应收列ID).toLongLong()) ids.push_back(zj);
  if (推送(ids)) {
    待推送行_.clear();
    Command5->setEnabled(false);
    MsgBox("数据重新推送成功！", vbInformation, k系统提示);
  } else {
    MsgBox("数据重新推送失败！\n请点击【数据重新推送】按钮！", vbInformation, k系统提示);
  }
}

void frm收费标准设置::MSFlexGrid2_Click() {
  Command12->hide();
  Picture3->hide();
  if (MSFlexGrid2->Rows() <= 1) return;
  const int row = MSFlexGrid2->Row(), col = MSFlexGrid2->Col();
  if (row < 1) return;
  // A collected receivable is read only: neither the edit box nor saving and deleting are offered
  // for it.
  if (!MSFlexGrid2->TextMatrix(row, 8).isEmpty()) {
    Text7->hide();
    Command7->setEnabled(false);
    Command8->setEnabled(false);
    return;
  }
  // The button for generating months is laid over the sequence cell of the clicked row, slightly
  // smaller than the cell. The grid's coordinates are mapped to Frame4, the button's parent.
  const QRect seq = MSFlexGrid2->cellRect(row, 0);
  Command12->setGeometry(QRect(MSFlexGrid2->mapTo(Frame4, seq.topLeft()), seq.size() - QSize(px(5), px(5))));
  Command12->show();
  Command12->raise();
  const QString month = MSFlexGrid2->TextMatrix(row, 2);
  // The first four and last two characters give the month as the query wants it, so 2024-03
  // becomes 202403. A row added by hand has no month yet and can be edited without this check.
  if (!month.isEmpty() && 月份已封帐(数据库连接, 当前部门编号, month.left(4) + month.right(2))) {
    MsgBox("该月已封帐,不能做任何处理!", vbInformation, "提醒");
    Text7->hide();
    Command7->setEnabled(false);
    Command8->setEnabled(false);
    return;
  }
  Command7->setEnabled(!已结账);
  Command8->setEnabled(!已结账);
  // The sequence number is not editable, and neither is a row with a refund date. Such a row keeps
  // its buttons, and it is the edit box alone that is withheld.
  if (col == 0 || !MSFlexGrid2->TextMatrix(row, 11).isEmpty()) {
    Text7->clear();
    Text7->hide();
    return;
  }
  const QRect cell = MSFlexGrid2->viewportCellRect(row, col);
  // A cell without a visible area, such as one in a hidden column, gets no edit box.
  if (cell.width() <= 0 || cell.height() <= 0) return;
  Text7->setGeometry(cell);
  Text7->setText(MSFlexGrid2->TextMatrix(row, col));
  Text7->show();
  Text7->selectAll();
  Text7->setFocus();
}

// Enter stores the text, marks the row as changed and moves one column to the right, where the
// click handler applies its rules again and reopens the box. From column 3 it goes to 4; from 11
// it reaches 12, which is not for entry, and the changes are saved.
void frm收费标准设置::Text7_KeyPress(int& KeyAscii) {
  if (KeyAscii != vbKeyReturn) return;
  const int row = MSFlexGrid2->Row(), col = MSFlexGrid2->Col();
  MSFlexGrid2->setTextMatrix(row, col, Text7->text());
  MSFlexGrid2->setRowData(row, 1);
  if (col <= 11) {
    MSFlexGrid2->setCol(col + 1);
    if (col + 1 == 12) {
      Text7->hide();
      Command8_Click();
    } else {
      MSFlexGrid2_Click();
    }
  } else {
    Text7->hide();
  }
}

void frm收费标准设置::Command10_Click() {
  const int last = MSFlexGrid2->Rows() - 1;
  // A last row that is unmarked and has no ID is one that was added and left blank. It is used
  // again, so repeated clicks do not pile up empty rows.
  const bool reuse = last >= 1 && MSFlexGrid2->RowData(last) == 0 && MSFlexGrid2->TextMatrix(last, k应收列ID).isEmpty();
  // Rows() counts the heading, so before the insertion it equals the next running number: with
  // three receivables it is 4.
  if (!reuse) MSFlexGrid2->AddItem({QString::number(MSFlexGrid2->Rows())});
  MSFlexGrid2->setRow(MSFlexGrid2->Rows() - 1);
  MSFlexGrid2->setCol(1);
  MSFlexGrid2_Click();
}

void frm收费标准设置::Command8_Click() {
  std::vector<应收编辑行> marked;
  // Remembers the list row of each marked record, in the same order, so that the IDs returned by
  // the save can be written back to the right places.
  std::vector<int> listRows;
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
    if (MSFlexGrid2->RowData(r) != 1) continue;
    auto cell = [&](int c) { return MSFlexGrid2->TextMatrix(r, c); };
    marked.push_back({r, cell(k应收列ID).toLongLong(), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8),
                      cell(9), cell(10)});
    listRows.push_back(r);
  }
  if (marked.empty()) return;
  const QString problem = 检查应收编辑(marked);
  if (!problem.isEmpty()) {
    MsgBox(problem, vbInformation, k系统提示);
    return;
  }
  if (!当前时段_) return;
  const WaitCursor wait;
  const 应收保存结果 r = 保存应收编辑(数据库连接, 当前部门编号, *当前时段_, marked, Text5[3]->text(), Text5[4]->text());
  if (r.结果 != 应收保存结果::已保存) {
    MsgBox(r.说明, vbInformation, k系统提示);
    return;
  }
  // A row added by hand gets its ID here. Without it the next save would take the row for a new
  // one again, and Command7_Click could not delete it.
  for (size_t i = 0; i < listRows.size(); ++i)
    MSFlexGrid2->setTextMatrix(listRows[i], k应收列ID, QString::number(r.新ID[i]));
  Money total;
  for (int row = 1; row < MSFlexGrid2->Rows(); ++row) {
    // The sum runs over the whole list and not just the saved rows, because it is compared with
    // the amount of the whole segment. The same pass clears the marks, now that the changes are
    // stored.
    total += 前导金额(MSFlexGrid2->TextMatrix(row, 4));
    MSFlexGrid2->setRowData(row, 0);
  }
  const int rows = MSFlexGrid2->Rows() - 1;
  Label4[0]->setText(QString("本时段生成了 %1 份应收帐").arg(rows));
  const bool agrees = total == 前导金额(Label6[0]->text());
  Label4[1]->setText("总计金额：" + total.toString2() + (agrees ? "" : " 与时段应收金额不符，请核对！"));
  标记不符(!agrees);
  Label4[1]->resize(Label4[1]->sizeHint());
  MsgBox("保存成功！", vbInformation, k系统提示);
}

void frm收费标准设置::Command7_Click() {
  const int row = MSFlexGrid2->Row();
  if (row < 1 || row >= MSFlexGrid2->Rows()) return;
  // The office's push switch is read before anything else is asked.
  const bool pushes = 读取中台推送开关(数据库连接, Combo3_Tag);
  // The row's month as "YYYYMM"; a row added by hand has none, and any
  // closing of the department refuses it.
  const QString month = MSFlexGrid2->TextMatrix(row, 2);
  if (月份已封帐(数据库连接, 当前部门编号, month.left(4) + month.right(2))) {
    MsgBox("该月已封帐,不能收款!", vbInformation, k系统提示);
    return;
  }
  if (MsgBox("确认要删除" + MSFlexGrid2->TextMatrix(row, 3) + " 的金额为：" + MSFlexGrid2->TextMatrix(row, 4) + "的应收帐？",
             vbQuestion | vbYesNo, k系统提示) != vbYes)
    return;
  const qint64 zj = MSFlexGrid2->TextMatrix(row, k应收列ID).toLongLong();
  // ID 0 is a row that was never saved, so there is nothing in the database or on the platform to
  // delete.
  if (zj == 0) return;
  const qint64 segment = 当前时段ID();
  // The row must still belong to this segment and be uncollected. If that fails, the second query
  // tells a row that exists, which is reported, from one that is already gone, which ends the
  // method silently.
  if (!数据库连接.exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND 收费时段ID = ? AND " + 应收未收条件(), {zj, segment})) {
    if (数据库连接.exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {zj}))
      MsgBox("该应收账已经有收款记录，不能删除！", vbInformation, k系统提示);
    return;
  }
  if (pushes) {
    // The platform is told first, and a refusal there ends the method with the database unchanged.
    if (!删除推送({zj}, "应收账删除数据推送失败，请重新做删除操作！")) return;
  }
  const 应收删除结果 r = 删除应收(数据库连接, 当前部门编号, segment, zj);
  if (r == 应收删除结果::已收款 || r == 应收删除结果::已封帐) {
    // Collected, or its month closed, between the check and the deletion:
    // the platform gets the row back as it stands.
    if (pushes) 推送({zj});
    MsgBox(r == 应收删除结果::已封帐 ? "该月已封帐,不能收款!" : "该应收账已经有收款记录，不能删除！", vbInformation,
           k系统提示);
    return;
  }
  Command7->setEnabled(false);
  Command8->setEnabled(false);
  // Loading the segment again brings the list, its total and the comparison with the segment's
  // amount up to date after the deletion.
  MSFlexGrid1_Click();
}

void frm收费标准设置::Command11_Click() {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Config(*MSFlexGrid2, "应收帐款明细", "应收帐款明细");
  windowRegistry().show(w, OpenHow::Front);
}

void frm收费标准设置::Command12_Click() {
  Picture3->move(Command12->x() + Command12->width() + px(15), Command12->y());
  Picture3->setVisible(!Picture3->isVisible());
  Picture3->raise();
}

void frm收费标准设置::Command13_Click() {
  if (MSFlexGrid2->Rows() <= 1) return;
  if (Text9->text().trimmed().isEmpty()) {
    MsgBox("请输入应收年月！", vbInformation, k系统提示);
    Text9->setFocus();
    return;
  }
  if (Text10->text().trimmed().isEmpty()) {
    MsgBox("请输入支付月份数！", vbInformation, k系统提示);
    Text10->setFocus();
    return;
  }
  const QString month = Text9->text().trimmed();
  // Adding a first day lets the date parser judge the month: 202403 passes as 20240301, while
  // 202413 fails. The length is tested separately so that the text has the full year and month.
  if (month.size() != 6 || !QDate::fromString(month + "01", "yyyyMMdd").isValid()) {
    MsgBox("应收年月有误（YYYYMM），请核对！", vbInformation, k系统提示);
    Text9->setFocus();
    return;
  }
  if (MsgBox("确定要生成应收年月吗？", vbQuestion | vbYesNo, k系统提示) != vbYes) return;
  // Months are assigned from the selected row down to the end of the list, and the rows above keep
  // theirs. With no row selected the first data row is the start.
  const int from = std::max(1, MSFlexGrid2->Row());
  std::vector<qint64> ids;
  for (int r = from; r < MSFlexGrid2->Rows(); ++r) ids.push_back(MSFlexGrid2->TextMatrix(r, k应收列ID).toLongLong());
  写入应收年月(数据库连接, ids, 应收年月序列(month, 前导整数(Text10->text()), int(ids.size())));
  Picture3->hide();
  应收帐列表();
  Command12->hide();
}

// ---- layout ------------------------------------------------------------------------

void frm收费标准设置::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  layOutPanels();
}

// Runs when the window or the panel body changes size. It takes its measures from the controls as
// they stand, so the order counts: the frames first, then the grid inside Frame4, then the bars
// placed below that grid.
void frm收费标准设置::layOutPanels() {
  const int W = panelBody->width(), H = panelBody->height();
  const int frameHeight = H - Frame1->y() - px(90);
  // Below this height the frames keep their last size. The editor Frame2_0 has a fixed height and
  // sits at the bottom of Frame1, and the segment list gets what remains above it.
  if (frameHeight > Frame2_0->height() + 60) {
    Frame1->resize(Frame1->width(), frameHeight);
    Frame2_0->move(Frame2_0->x(), Frame1->height() - Frame2_0->height() - px(45));
    MSFlexGrid1->resize(MSFlexGrid1->width(), std::max(30, Frame2_0->y() - MSFlexGrid1->y() - px(45)));
    Frame4->resize(std::max(200, W - Frame4->x() - px(45)), frameHeight);
  }
  // The precision choice and the buttons are 2250 and 7300 twips wide. They share a line when
  // Frame4 is wider than the 9550 they need together; otherwise the buttons go below, and the grid
  // gives up the height of a second line.
  const bool sideBySide = Picture2->width() + Picture1->width() < Frame4->width();
  int gridHeight = Frame4->height() - MSFlexGrid2->y() - Picture1->height() - px(80);
  if (!sideBySide) gridHeight -= Picture2->height();
  if (gridHeight > 30) MSFlexGrid2->resize(std::max(30, Frame4->width() - MSFlexGrid2->x() - px(45)), gridHeight);
  Picture2->move(Picture2->x(), MSFlexGrid2->y() + MSFlexGrid2->height() + px(35));
  if (sideBySide) Picture1->move(Picture2->x() + Picture2->width() + px(10), Picture2->y());
  else Picture1->move(px(40), Picture2->y() + Picture2->height() + px(20));
  Label4[1]->move(Label4[0]->x() + Label4[0]->sizeHint().width(), Label4[0]->y());
  // 关闭 stands beside the panels, 6 px from the window's edge and 4 px from
  // them, so the list ends at the panels' right edge.
  Combo4->move(W - Combo4->width(), Combo4->y());
  labSetup[0]->move(Combo4->x() - labSetup[0]->width() - px(40), labSetup[0]->y());
}
